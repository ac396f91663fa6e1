// The machine link as the machine meets it: the program connected to a real
// pseudo-terminal on the offscreen platform, the machine's side played by
// threads on the master end. Each benchmark runs once and reports counters;
// bench/run runs each in a process of its own (resident memory is the
// process's) and compares what it reports.
//
// - BM_LogTake/N: the machine replies as fast as the program takes it,
//   N/2 MiB into a fresh window, then N MiB into another, twice. Counters:
//   the seconds each took at best (less the GUI thread's waits for a CPU
//   that other programs held), the rate of the larger in bytes per second.
// - BM_LogDay/M: M MB of replies as fast as taken (330 MB is a day at line
//   rate), with the CONTROL tab shown; then the LOG tab is shown. Counters:
//   resident bytes at start, after the replies and after showing the tab;
//   the milliseconds showing the tab took (less the GUI thread's waits for a
//   CPU that other programs held).
// - BM_LogStall/S/P: P MiB of replies as fast as taken with the LOG tab shown,
//   then S seconds at line rate (11,520 bytes a second), during which a 1 ms
//   timer notes the longest gap between two turns of the event loop, less
//   the time the GUI thread waited for a CPU held by other programs (also:
//   the GUI thread's CPU time in that gap, the longest gap on the clock).
// - BM_Execute/K/B: EXECUTE of a job file of B bytes (K 0: ordinary job
//   lines; 1: empty lines) to a pseudo-terminal that is read as fast as it
//   fills, against a plain write of the same framed bytes to the same
//   pseudo-terminal before and after. The bytes on the wire are checked.
//     machine_bench [--benchmark_filter=...]

#include "filebytes.h"
#include "machineside.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <ctime>

using namespace perciva;
using namespace perciva::bench;
using namespace perciva::testing;

namespace {

constexpr double kLineRate = 11520; // bytes a second at 115200 baud, 8N1

// Whether the log's last lines show the machine's last reply.
bool logShowsEnd(TFrame2 &f)
{
    QTextBlock block = f.Memo2->document()->lastBlock();
    for (int i = 0; i < 3 && block.isValid(); ++i, block = block.previous())
        if (block.text().contains(QLatin1String(Talk::kEndLine)))
            return true;
    return false;
}

// The machine sends `lines` replies as fast as they are taken; true once the
// log shows the last. `seconds` receives the time from the first byte offered
// to the last reply shown, less the time the GUI thread stood ready while
// other programs held the CPU.
bool talkUntilShown(TFrame2 &f, const Pty &pty, qint64 lines, double *seconds = nullptr)
{
    const WaitForCpu waitForCpu;
    const double waitedBefore = waitForCpu.seconds();
    const Clock::time_point start = Clock::now();
    Talk talk(pty, lines);
    const int timeoutMs = int(std::max<qint64>(120000, talk.bytes() / 50)); // 50 kB/s at least
    const bool shown = runLoopUntil([&] { return talk.done() && logShowsEnd(f); }, timeoutMs);
    if (seconds)
        *seconds = secondsBetween(start, Clock::now()) - (waitForCpu.seconds() - waitedBefore);
    return shown;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

qint64 linesIn(double bytes)
{
    return qint64(bytes / Talk::kLineBytes);
}

// Seconds to take `mebibytes` into the log of a fresh, connected window.
double take(benchmark::State &state, double mebibytes)
{
    Pty pty;
    Program p;
    connectTo(p, pty);
    double seconds = 0;
    if (!talkUntilShown(p.f, pty, linesIn(mebibytes * 1024 * 1024), &seconds))
        state.SkipWithError("the log did not show the last reply in time");
    return seconds;
}

void BM_LogTake(benchmark::State &state)
{
    const double mebibytes = double(state.range(0));
    for (auto _ : state) {
        // Each twice, alternately, the faster counting: what a busy machine
        // adds is not the program's.
        double half = take(state, mebibytes / 2);
        double whole = take(state, mebibytes);
        half = std::min(half, take(state, mebibytes / 2));
        whole = std::min(whole, take(state, mebibytes));
        state.counters["seconds_half"] = half;
        state.counters["seconds_whole"] = whole;
        state.counters["bytes_per_second"] = linesIn(mebibytes * 1024 * 1024) * Talk::kLineBytes / whole;
        state.counters["growth"] = whole / half;
    }
}
BENCHMARK(BM_LogTake)->Arg(64)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond);

void BM_LogDay(benchmark::State &state)
{
    const double megabytes = double(state.range(0));
    for (auto _ : state) {
        Pty pty;
        Program p;
        TFrame2 &f = p.f;
        f.PageControl1->setCurrentWidget(f.TabSheet3);
        connectTo(p, pty);
        QCoreApplication::processEvents();
        const double atStart = residentBytes();
        if (!talkUntilShown(f, pty, linesIn(megabytes * 1e6))) {
            state.SkipWithError("the log did not show the last reply in time");
            return;
        }
        QCoreApplication::processEvents();
        const double afterReplies = residentBytes();

        const WaitForCpu waitForCpu;
        const double waitedBefore = waitForCpu.seconds();
        QElapsedTimer shown;
        shown.start();
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        p.form.repaint();
        QCoreApplication::processEvents();
        const double showMs = double(shown.nsecsElapsed()) / 1e6 -
                              (waitForCpu.seconds() - waitedBefore) * 1000;
        const double afterShow = residentBytes();

        state.counters["rss_start"] = atStart;
        state.counters["rss_after_replies"] = afterReplies;
        state.counters["rss_after_show"] = afterShow;
        state.counters["rss_ratio"] = std::max(afterReplies, afterShow) / atStart;
        state.counters["tab_show_ms"] = showMs;
    }
}
BENCHMARK(BM_LogDay)->Arg(330)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond);

void BM_LogStall(benchmark::State &state)
{
    const double seconds = double(state.range(0));
    const double prefillMebibytes = double(state.range(1));
    for (auto _ : state) {
        Pty pty;
        Program p;
        TFrame2 &f = p.f;
        connectTo(p, pty);
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        if (!talkUntilShown(f, pty, linesIn(prefillMebibytes * 1024 * 1024))) {
            state.SkipWithError("the log did not show the first replies in time");
            return;
        }

        // A gap counts what the program did between two turns (working, or
        // blocked in a call), not the time the thread stood ready while
        // other programs had the CPU.
        const WaitForCpu waitForCpu;
        double longestMs = 0, longestWallMs = 0, longestCpuMs = 0;
        long turns = 0;
        Clock::time_point last;
        double lastCpu = 0, lastWait = 0;
        auto startGap = [&] {
            last = Clock::now();
            lastCpu = threadCpuSeconds();
            lastWait = waitForCpu.seconds();
        };
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double wallMs = secondsBetween(last, Clock::now()) * 1000;
            const double cpuMs = (threadCpuSeconds() - lastCpu) * 1000;
            const double gapMs = wallMs - (waitForCpu.seconds() - lastWait) * 1000;
            if (gapMs > longestMs) {
                longestMs = gapMs;
                longestCpuMs = cpuMs;
            }
            longestWallMs = std::max(longestWallMs, wallMs);
            ++turns;
            startGap();
        });
        ticker.start();
        startGap();
        Talk talk(pty, linesIn(seconds * kLineRate), kLineRate);
        const bool shown = runLoopUntil([&] { return talk.done() && logShowsEnd(f); },
                                        int(seconds * 1000) + 60000);
        ticker.stop();
        if (!shown) {
            state.SkipWithError("the log did not show the last reply in time");
            return;
        }
        state.counters["longest_gap_ms"] = longestMs;
        state.counters["longest_gap_cpu_ms"] = longestCpuMs;
        state.counters["longest_wall_gap_ms"] = longestWallMs;
        state.counters["turns_per_second"] = double(turns) / seconds;
    }
}
BENCHMARK(BM_LogStall)->Args({10, 8})->Args({2, 1})->Iterations(1)->Unit(benchmark::kSecond);

// A job file of at most `size` bytes: ordinary job lines (the values and
// markers of a saved job, over and over) or empty lines.
QByteArray jobFile(bool emptyLines, qint64 size)
{
    if (emptyLines)
        return QByteArray(size, '\n');
    const QByteArray job = workedExample();
    QByteArray bytes;
    while (bytes.size() + job.size() <= size)
        bytes += job;
    for (const QByteArray &line : job.split('\n'))
        if (bytes.size() + line.size() + 1 <= size)
            bytes += line + '\n';
    return bytes;
}

// Each line of the file with its comma, as the machine receives it.
QByteArray framed(const QByteArray &file)
{
    QByteArray bytes;
    bytes.reserve(file.size() + 1);
    qsizetype start = 0;
    while (start < file.size()) {
        const qsizetype end = file.indexOf('\n', start);
        bytes += file.mid(start, end - start) + ',';
        start = end + 1;
    }
    return bytes;
}

// Seconds for a plain write of `bytes` to the program's end of the line
// until the machine has read the last.
double plainWrite(const Pty &pty, Drain &drain, const QByteArray &bytes)
{
    drain.expect(bytes);
    const Clock::time_point start = Clock::now();
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(pty.slave(), bytes.constData() + at, size_t(bytes.size() - at));
        if (n > 0)
            at += n;
    }
    while (!drain.complete())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return secondsBetween(start, drain.completedAt());
}

void BM_Execute(benchmark::State &state)
{
    const bool emptyLines = state.range(0) == 1;
    const QByteArray file = jobFile(emptyLines, state.range(1));
    const QByteArray wire = framed(file);
    QTemporaryDir dir;
    const QString path = dir.filePath("job.tavex");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
        state.SkipWithError("cannot write the job file");
        return;
    }
    out.close();

    for (auto _ : state) {
        Pty pty;
        Drain drain(pty);
        Program p;
        TFrame2 &f = p.f;
        f.PageControl1->setCurrentWidget(f.TabSheet3);
        connectTo(p, pty);
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        QCoreApplication::processEvents();

        const double before = plainWrite(pty, drain, wire);

        drain.expect(wire);
        p.dialogs.fileAnswers.push_back(path);
        p.dialogs.questionAnswers = {true}; // a file of that size is no job
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(f.ToggleBox1, Qt::LeftButton);
        if (!runLoopUntil([&] { return drain.complete(); }, 900000)) {
            state.SkipWithError("EXECUTE did not send the whole file in time");
            return;
        }
        const double execute = secondsBetween(start, drain.completedAt());
        if (drain.differs() || !p.dialogs.errors.isEmpty()) {
            state.SkipWithError("EXECUTE sent other bytes than the framed lines");
            return;
        }
        QCoreApplication::processEvents();

        const double after = plainWrite(pty, drain, wire);
        const double plain = (before + after) / 2;
        state.counters["execute_seconds"] = execute;
        state.counters["plain_seconds"] = plain;
        state.counters["ratio"] = execute / plain;
        state.counters["wire_bytes"] = double(wire.size());
    }
}
BENCHMARK(BM_Execute)
    ->Args({0, 4 << 20})
    ->Args({1, 4 << 20})
    ->Args({0, 256 << 10})
    ->Args({1, 256 << 10})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
