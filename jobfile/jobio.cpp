#include "jobio.h"

#include "errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace perciva::jobfile {

namespace {

// What the error box says of a job file, in the program's language.
QString tr(const char *text)
{
    return QCoreApplication::translate("perciva::jobfile", text);
}

// `status`, where given, is all the status line says ("%1": the path).
[[noreturn]] void fail(const char *what, const QString &path, const QString &reason,
                       const QString &status = {})
{
    // The path as the system writes it (backslashes on Windows).
    const QString shown = QDir::toNativeSeparators(path);
    FileError error(tr("%1 \"%2\": %3").arg(tr(what), shown, reason).toStdString());
    if (!status.isEmpty()) {
        error.status = status.arg(shown).toStdString();
        error.statusIsWhole = true;
    }
    throw error;
}

QString notAJobFile(const QString &kind)
{
    return tr("it is %1, not a regular file").arg(kind);
}

#ifdef Q_OS_UNIX
// What a file of this mode is, when it is not a regular file; empty for one.
QString kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return tr("a folder");
    if (S_ISFIFO(mode))
        return tr("a named pipe (FIFO)");
    if (S_ISCHR(mode))
        return tr("a character device");
    if (S_ISBLK(mode))
        return tr("a block device");
    if (S_ISSOCK(mode))
        return tr("a socket");
    return tr("a special file");
}

// Opened for reading without waiting: opening a named pipe waits for a
// writer, reading a device may never end. The path is looked at before
// opening and the open file again after, in case the path changed between.
void openRegularFile(QFile &file, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) == 0 && !S_ISREG(before.st_mode))
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to open file"), path, notAJobFile(kindOf(before.st_mode)));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to open file"), path, qt_error_string(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to open file"), path, qt_error_string(error));
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to open file"), path, notAJobFile(kindOf(opened.st_mode)));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to open file"), path, file.errorString());
    }
}

// Whether the save writes the file itself rather than a temporary file
// beside it: the open file is the one at the path.
bool rewritesInPlace(const QSaveFile &file, const QString &path)
{
    struct stat opened {}, named {};
    return ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}
#else
void openRegularFile(QFile &file, const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to open file"), path,
             notAJobFile(info.isDir() ? tr("a folder") : tr("a special file")));
    if (!file.open(QIODevice::ReadOnly))
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to open file"), path, file.errorString());
}

// Qt falls back on writing the file in place on Unix only.
bool rewritesInPlace(const QSaveFile &, const QString &) { return false; }
#endif

} // namespace

std::string readJobFile(const QString &path)
{
    const QByteArray bytes = readJobBytes(path);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QByteArray readJobBytes(const QString &path)
{
    QFile file(path);
    openRegularFile(file, path);
    // Read one byte beyond the limit to tell a large file from one that is
    // exactly at it, and from one that grows while it is read.
    const QByteArray bytes = file.read(kMaxJobFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to read file"), path, file.errorString());
    if (bytes.size() > kMaxJobFileBytes)
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to read file"), path,
             tr("larger than %1 bytes, not a job file").arg(kMaxJobFileBytes));
    return bytes;
}

bool writeJobFile(const QString &path, std::string_view bytes)
{
    const bool replaces = QFileInfo::exists(path);
    QSaveFile file(path);
    // The new bytes go to a temporary file beside the old one, which takes
    // its place once they are all written. Where the folder refuses that
    // temporary file but the file itself may be written (a shared folder),
    // the file is rewritten in place instead.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write (a full disk, a file-size limit)
    // shows here: through Qt's write buffer it would go unnoticed and a
    // truncated file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to create file"), path, file.errorString());
    const bool inPlace = rewritesInPlace(file, path);
    const auto failed = [&] {
        if (!inPlace)
            fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to write file"), path, file.errorString());
        fail(QT_TRANSLATE_NOOP("perciva::jobfile", "Unable to write file"), path,
             file.errorString() + tr(" (its folder may not be written to, so the file was "
                                     "rewritten in place and may now be incomplete)"),
             tr("SAVE failed part way: \"%1\" may now be incomplete"));
    };
    // Write the rest after a short write: the next write names the reason.
    for (std::string_view rest = bytes; !rest.empty();) {
        const qint64 written = file.write(rest.data(), qint64(rest.size()));
        if (written <= 0)
            failed();
        rest.remove_prefix(std::size_t(written));
    }
    // Leaving without commit() discards the new bytes and keeps the old file
    // (written in place, there is nothing left to keep).
    if (!file.commit())
        failed();
    return replaces;
}

} // namespace perciva::jobfile
