// Tells the benchmark when a program has settled, so that its resident memory
// is read once its start's work is done. Loaded (LD_PRELOAD) into the real
// program and into the yardstick windows alike, so that all are read the
// same way, and started with the application object; the program itself
// stays as it ships. It does nothing unless PERCIVA_SETTLED_PROBE names a
// file.
//
// It looks at each turn of a 10 ms timer for a shown top-level window, then
// writes one line and, where there is work done ahead, a second:
//     shown ahead NS      the program does work ahead (an object named
//                         "ahead" with a caughtUp() signal, frame/ahead.h)
//     shown none NS       it does none: it has settled once shown
//     caught-up NS        the work done ahead has ended (the first time)
// NS: CLOCK_MONOTONIC in nanoseconds.

#include "probeout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

long long now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

class Probe : public QObject {
    Q_OBJECT
public:
    explicit Probe(int fd) : QObject(QCoreApplication::instance()), out_(fd)
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &Probe::look);
        timer_.start();
    }

public slots:
    void caughtUp()
    {
        if (!caught_)
            write("caught-up");
        caught_ = true;
    }

private:
    void write(const char *what) const
    {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%s %lld\n", what, now());
        if (n > 0 && ::write(out_, line, std::size_t(n)) != n)
            std::fprintf(stderr, "settledprobe: could not write\n");
    }

    void look()
    {
        QWidget *shown = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                shown = top;
        if (!shown)
            return;
        timer_.stop();
        QObject *ahead = shown->findChild<QObject *>(QStringLiteral("ahead"));
        if (!ahead || !connect(ahead, SIGNAL(caughtUp()), this, SLOT(caughtUp()))) {
            write("shown none");
            return;
        }
        write("shown ahead");
    }

    int out_;
    QTimer timer_;
    bool caught_ = false;
};

void startProbe()
{
    const int fd = openProbeOutput("PERCIVA_SETTLED_PROBE");
    if (fd < 0)
        return;
    new Probe(fd); // the application object owns it
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
#include "settledprobe.moc"
