// A probe of the GUI thread's lateness, loaded into the real program by the
// benchmark (LD_PRELOAD) and started with the application object, so that
// the program itself stays as it ships. It does nothing unless
// PERCIVA_STALL_PROBE names a file.
//
// On the GUI thread, a 5 ms timer writes one line per turn:
//     tick END_NS GAP_NS CPU_NS WAIT_NS OTHERS_NS
// END_NS: CLOCK_MONOTONIC at the turn; GAP_NS: since the previous turn;
// CPU_NS: the GUI thread's CPU time in that gap; WAIT_NS: the time in that
// gap that the thread stood ready while other programs (or the CPU quota of
// its control group) held the CPU; OTHERS_NS: the CPU time of the program's
// other threads in that gap (with a quota they take from the GUI thread's
// share). A gap over 5 ms is the event loop's
// lateness: the thread was busy, blocked, or kept from a CPU.
//
// Once the main window has been shown and the program has settled (the GUI
// thread used less than a tenth of the last 300 ms), it writes where the
// controls the benchmark presses are, in the screen's pixels:
//     widget NAME X Y WIDTH HEIGHT
// (the page control's tabs as "tab:CAPTION"), then "ready END_NS".

#include "cpuwait.h"
#include "probeout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using perciva::bench::WaitForCpu;

long long nanoseconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

class Probe : public QObject {
public:
    explicit Probe(int fd) : QObject(QCoreApplication::instance()), out_(fd)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &Probe::tick);
        last_ = nanoseconds(CLOCK_MONOTONIC);
        lastCpu_ = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
        lastWait_ = waitForCpu_.nanoseconds();
        lastProgram_ = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        timer_.start();
    }

private:
    void write(const std::string &line) const
    {
        for (std::size_t at = 0; at < line.size();) {
            const ssize_t n = ::write(out_, line.data() + at, line.size() - at);
            if (n <= 0)
                return;
            at += std::size_t(n);
        }
    }

    void tick()
    {
        const long long now = nanoseconds(CLOCK_MONOTONIC);
        const long long cpu = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
        const long long wait = waitForCpu_.nanoseconds();
        const long long program = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        char line[160];
        std::snprintf(line, sizeof line, "tick %lld %lld %lld %lld %lld\n", now, now - last_,
                      cpu - lastCpu_, wait - lastWait_,
                      (program - lastProgram_) - (cpu - lastCpu_));
        write(line);
        if (!placed_)
            tellPlaces();
        // The next gap starts after this turn's own writing.
        last_ = nanoseconds(CLOCK_MONOTONIC);
        lastCpu_ = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
        lastWait_ = waitForCpu_.nanoseconds();
        lastProgram_ = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    }

    void tellWidget(const QString &name, QWidget *w, QRect r) const
    {
        const QPoint at = w->mapToGlobal(r.topLeft());
        char line[256];
        std::snprintf(line, sizeof line, "widget %s %d %d %d %d\n", name.toUtf8().constData(),
                      at.x(), at.y(), r.width(), r.height());
        write(line);
    }

    // Where the controls are, once the main window is on the screen.
    void tellPlaces()
    {
        QWidget *window = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == QLatin1String("Form1"))
                window = top;
        if (!window)
            return;
        const long long now = nanoseconds(CLOCK_MONOTONIC);
        const long long cpu = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
        if (shownAt_ == 0 || (now - shownAt_ >= 300000000LL && cpu - cpuAtShown_ > 30000000LL)) {
            shownAt_ = now;
            cpuAtShown_ = cpu;
            return;
        }
        if (now - shownAt_ < 300000000LL)
            return;
        placed_ = true;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty())
                continue;
            tellWidget(w->objectName(), w, w->rect());
            if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
                QTabBar *bar = tabs->tabBar();
                for (int i = 0; i < bar->count(); ++i)
                    tellWidget(QStringLiteral("tab:") + bar->tabText(i), bar, bar->tabRect(i));
            }
        }
        char line[64];
        std::snprintf(line, sizeof line, "ready %lld\n", nanoseconds(CLOCK_MONOTONIC));
        write(line);
    }

    int out_;
    WaitForCpu waitForCpu_; // made on the GUI thread, which it reads
    QTimer timer_;
    long long last_ = 0, lastCpu_ = 0, lastWait_ = 0, lastProgram_ = 0;
    long long shownAt_ = 0, cpuAtShown_ = 0;
    bool placed_ = false;
};

void startProbe()
{
    const int fd = openProbeOutput("PERCIVA_STALL_PROBE");
    if (fd < 0)
        return;
    new Probe(fd); // the application object owns it
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
