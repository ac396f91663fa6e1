#pragma once
// For tests that feed the program what a hostile user or a broken USB stick
// would: a watchdog that ends the test when a handler never returns, a check
// that the window still answers, named pipes, and small file systems
// mounted for one test (full, or read-only) under a folder that refuses a
// save.

#include "filebytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace perciva::testing {

// Ends the test process, naming what hung, unless it is destroyed first.
// The bound is generous: it tells a hang from a slow machine, it measures
// nothing.
class Watchdog {
public:
    explicit Watchdog(QString what, std::chrono::seconds bound = std::chrono::seconds(60))
        : what_(what.toStdString()), thread_([this, bound] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, bound, [this] { return finished_; })) {
                  std::fprintf(stderr, "FAIL: %s did not return within %lld s\n", what_.c_str(),
                               static_cast<long long>(bound.count()));
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// Whether the event loop still turns: a queued call runs.
inline bool windowAnswers()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; }, 10000);
}

inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A small tmpfs mounted on an empty folder for the life of the object, where
// the system lets this process mount one (root, mostly). ok() tells whether
// it is there; why() says why not.
class SmallFileSystem {
public:
    SmallFileSystem(const QString &folder, int kilobytes)
        : folder_(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QStringLiteral("cannot mount a small tmpfs here (%1): it needs root")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool ok() const { return mounted_; }
    QString why() const { return why_; }

    // From now on nothing can be written to it.
    bool makeReadOnly()
    {
        return ::mount("tmpfs", folder_.constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
    QString why_;
};

// Fills the folder's file system with one more file until no byte fits.
inline void fillUp(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    while (filler.write("f", 1) > 0) {
    }
}

// A folder on a stick that refuses a save: made so for the object's life,
// after `old` is written to `path` in it. "read-only" takes the write
// permission away from the folder and the file, or, for root, who writes
// through any permission, mounts a small file system and makes it
// read-only; "full" mounts a small file system and fills it up; "gone"
// leaves the folder as it is (the test takes it away). skipReason() says
// why, when the system refuses the mount; ready() whether the folder is
// otherwise as asked.
class RefusingFolder {
public:
    RefusingFolder(const QString &kind, const QString &folder, const QString &path,
                   const QByteArray &old)
    {
        if (kind == "gone") {
            ready_ = true;
        } else if (kind == "read-only" && ::geteuid() != 0) {
            // Neither the folder nor the file: a writable file would be
            // rewritten in place.
            ready_ = writeBytes(path, old) && QFile::setPermissions(path, QFile::ReadOwner)
                     && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            fileSystem_.emplace(folder, 16);
            if (!fileSystem_->ok()) {
                skipReason_ = fileSystem_->why();
                return;
            }
            ready_ = writeBytes(path, old);
            if (kind == "full")
                fillUp(folder);
            else
                ready_ = ready_ && fileSystem_->makeReadOnly();
        }
    }

    bool ready() const { return ready_; }
    QString skipReason() const { return skipReason_; }

private:
    std::optional<SmallFileSystem> fileSystem_;
    bool ready_ = false;
    QString skipReason_;
};

} // namespace perciva::testing
