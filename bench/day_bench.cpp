// Resident memory over a day of lessons, on the offscreen platform with Qt's
// own file dialogs (the program's QtDialogs; only the port settings, the
// error box and the messages are answered by the benchmark).
//
// - BM_DialogOpens/W/N: LOAD's Open dialog opened and cancelled W times to
//   warm up, then N times. Counters: resident KiB gained per open over the N;
//   whether the accessibility bridge was on (bench/run measures it in the X
//   server with the accessibility bus, as on a desktop with a screen reader).
// - BM_SchoolDay/W/N: the window connected to a pseudo-terminal whose other
//   end answers as the machine ("ok" for whatever it reads). Each round is an
//   EXECUTE of the worked example chosen in the Open dialog, a LOAD of it
//   chosen the same way, and four jogs (right, left, down, up; each waits
//   for the machine's answer). W rounds warm up, then N. Counters: resident
//   bytes after the warm-up and at the end, and the growth in MiB; the heap
//   in use gained over the N rounds and what of it the LOG holds (what
//   emptying the log frees), in MiB, and the log's lines.
//     day_bench [--benchmark_filter=...]

#include "machineside.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <atomic>
#include <malloc.h>
#include <memory>
#include <thread>

using namespace perciva;
using namespace perciva::bench;
using namespace perciva::testing;

namespace {

// Bytes of the heap in use (glibc's count, every arena).
double heapInUse()
{
    return double(mallinfo2().uordblks);
}

// Qt's dialogs; the port settings name the pseudo-terminal, an error box or
// a message is noted and answered at once.
class DayDialogs : public QtDialogs, public PortDialogs {
public:
    QString device;
    QStringList shown;

    std::optional<SerialSettings> portSettings(const SerialSettings &) override
    {
        SerialSettings settings;
        settings.device = device;
        return settings;
    }
    ErrorChoice errorBox(const QString &title, const QString &message) override
    {
        shown << title + QStringLiteral(": ") + message;
        return ErrorChoice::Continue;
    }
    void showMessage(const QString &text) override { shown << text; }
};

// The window with Qt's dialogs, shown.
struct Window {
    DayDialogs dialogs;
    TForm1 form{dialogs};
    TFrame2 &f = *form.Frame21;

    Window()
    {
        dialogs.setParent(&form);
        f.setAbortAction([this] { dialogs.shown << QStringLiteral("abort"); });
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("the main window was not exposed");
    }
};

// Answers the next file dialog once it shows: the file chosen, or (an empty
// path) cancelled.
void answerFileDialog(const QString &path)
{
    auto answer = std::make_shared<std::function<void()>>();
    *answer = [path, answer] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(1, *answer);
            return;
        }
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept(); // as Open does
        }
        *answer = nullptr; // ends the cycle
    };
    QTimer::singleShot(0, *answer);
}

void BM_DialogOpens(benchmark::State &state)
{
    const int warmUp = int(state.range(0));
    const int opens = int(state.range(1));
    for (auto _ : state) {
        Window w;
        w.f.PageControl1->setCurrentWidget(w.f.TabSheet1);
        // The file dialog drawn ahead at the first turn to another tab first:
        // the work done ahead gives memory back as it ends, which would
        // count for the dialogs opened meanwhile.
        if (!QTest::qWaitFor([&] { return w.f.ahead().pending() == 0; }, 10000)) {
            state.SkipWithError("the work done ahead did not end");
            break;
        }
        // Where the accessibility bus is asked for, its bridge up first.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") &&
            !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) {
            state.SkipWithError("the accessibility bridge did not come up");
            break;
        }
        // Each LOAD from the event loop, as the program runs it: what the
        // dialog leaves to be deleted later goes when control is back there.
        auto openTimes = [&](int count) {
            QEventLoop loop;
            std::function<void()> next = [&] {
                if (count-- == 0)
                    return loop.quit();
                answerFileDialog(QString());
                QTest::mouseClick(w.f.SpeedButton3, Qt::LeftButton);
                QTimer::singleShot(0, &loop, next);
            };
            QTimer::singleShot(0, &loop, next);
            loop.exec();
        };
        openTimes(warmUp);
        const double before = residentBytes();
        openTimes(opens);
        const double after = residentBytes();
        if (!w.dialogs.shown.isEmpty())
            state.SkipWithError(w.dialogs.shown.first().toUtf8().constData());
        state.counters["rss_before"] = before;
        state.counters["rss_after"] = after;
        state.counters["kib_per_open"] = (after - before) / 1024 / opens;
        state.counters["accessibility"] = QAccessible::isActive() ? 1 : 0;
    }
}
BENCHMARK(BM_DialogOpens)->Args({20, 300})->Args({5, 20})->Iterations(1)->Unit(benchmark::kSecond);

// The machine's side: reads whatever the program sends and answers each
// read with "ok".
class Machine {
public:
    explicit Machine(const Pty &pty) : fd_(pty.master()), thread_([this] { run(); }) {}
    ~Machine()
    {
        stop_ = true;
        thread_.join();
    }

private:
    void run()
    {
        char buffer[1 << 16];
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            if (::read(fd_, buffer, sizeof buffer) > 0) {
                const char ok[] = "ok\r\n";
                [[maybe_unused]] const ssize_t n = ::write(fd_, ok, sizeof ok - 1);
            }
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_SchoolDay(benchmark::State &state)
{
    const int warmUp = int(state.range(0));
    const int rounds = int(state.range(1));
    const QString example = QString::fromUtf8(PERCIVA_WORKED_EXAMPLE);
    for (auto _ : state) {
        Pty pty;
        Machine machine(pty);
        Window w;
        TFrame2 &f = w.f;
        w.dialogs.device = pty.path;
        f.PageControl1->setCurrentWidget(f.TabSheet3);
        // What the first turn to the tab gets ready ahead, done first (as
        // for the dialogs above).
        if (!QTest::qWaitFor([&] { return f.ahead().pending() == 0; }, 10000)) {
            state.SkipWithError("the work done ahead did not end");
            break;
        }
        QTest::mouseClick(f.Button8, Qt::LeftButton); // READY: connected
        const QList<QAbstractButton *> jogs{f.Button4, f.Button5, f.Button7, f.Button6};
        bool ok = true;
        auto round = [&] {
            f.PageControl1->setCurrentWidget(f.TabSheet1);
            answerFileDialog(example);
            QTest::mouseClick(f.ToggleBox1, Qt::LeftButton); // EXECUTE
            answerFileDialog(example);
            QTest::mouseClick(f.SpeedButton3, Qt::LeftButton); // LOAD
            f.PageControl1->setCurrentWidget(f.TabSheet3);
            for (QAbstractButton *jog : jogs) {
                // The machine's answer to EXECUTE or the last jog ends the wait.
                ok = ok && runLoopUntil([&] { return !f.Panel2->isVisible() && jog->isEnabled(); }, 10000);
                QTest::mouseClick(jog, Qt::LeftButton);
            }
        };
        for (int i = 0; i < warmUp && ok; ++i)
            round();
        runLoopUntil([&] { return !f.Panel2->isVisible(); }, 10000);
        const double before = residentBytes();
        const double heapBefore = heapInUse();
        for (int i = 0; i < rounds && ok; ++i)
            round();
        runLoopUntil([&] { return !f.Panel2->isVisible(); }, 10000);
        const double after = residentBytes();
        const double heapAfter = heapInUse();
        const int logLines = f.Memo2->document()->blockCount();
        // What of the heap's growth the log holds: what emptying it frees.
        f.Memo2->clear();
        QCoreApplication::processEvents();
        state.counters["heap_growth_mib"] = (heapAfter - heapBefore) / (1 << 20);
        state.counters["log_mib"] = (heapAfter - heapInUse()) / (1 << 20);
        state.counters["log_lines"] = logLines;
        if (!ok)
            state.SkipWithError("the machine's answer did not end the wait");
        else if (!w.dialogs.shown.isEmpty())
            state.SkipWithError(w.dialogs.shown.first().toUtf8().constData());
        else if (logLines < rounds)
            state.SkipWithError("EXECUTE logged less than a line a round");
        state.counters["rss_before"] = before;
        state.counters["rss_after"] = after;
        state.counters["growth_mib"] = (after - before) / (1 << 20);
    }
}
BENCHMARK(BM_SchoolDay)->Args({50, 450})->Args({5, 20})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
