// What a pick's wait costs: with the pointer still, the wait should sleep
// between a few timer wake-ups a second; with the pointer moving over the
// work area, the target's edits should follow every movement. Each run holds
// a real pick waiting on the offscreen platform for the first point (one
// second of wall time, or as many milliseconds as the pointer-still
// benchmark's argument says), then ends it with a double press.
//
// Counters: cpu_share = process CPU time / wall time during the wait;
// wakeups_per_s = events the application handled per second; follows_per_s =
// changes of the X edit per second; moves_per_s = pointer movements per
// second. "Spinning" is the same wait written as a loop that never blocks,
// for comparison.

#include "fixture.h"

#include <QCursor>
#include <QTabWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace perciva;
using namespace perciva::testing;

namespace {

double seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

class EventCounter : public QObject {
public:
    long events = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++events;
        return false;
    }
};

struct WaitCost {
    double cpuShare = 0;
    double wakeupsPerSecond = 0;
    double followsPerSecond = 0;
    double movesPerSecond = 0;
};

// A pick that waits for `waitMs` with the pointer over the work area, moved
// one millimetre every `moveEveryMs` (0: still).
WaitCost measurePickWait(int waitMs, int moveEveryMs)
{
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    p.dialogs.inputAnswers.push_back(QStringLiteral("1"));
    QCursor::setPos(f.Shape1->mapToGlobal(QPoint(100, 100)));

    EventCounter counter;
    long follows = 0;
    long moves = 0;
    QObject::connect(f.xtrou, &QLineEdit::textChanged, [&] { ++follows; });
    QTimer mover;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        ++moves;
        QCursor::setPos(f.Shape1->mapToGlobal(QPoint(100 + 2 * int(moves % 100), 100)));
    });

    WaitCost cost;
    double cpu0 = 0, wall0 = 0;
    p.dialogs.onMessage = [&](const QString &) {
        QTimer::singleShot(0, [&] {
            // The wait has begun.
            cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
            wall0 = seconds(CLOCK_MONOTONIC);
            follows = 0;
            QCoreApplication::instance()->installEventFilter(&counter);
            if (moveEveryMs > 0)
                mover.start(moveEveryMs);
            QTimer::singleShot(waitMs, [&] {
                mover.stop();
                const double wall = seconds(CLOCK_MONOTONIC) - wall0;
                cost.cpuShare = (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / wall;
                cost.wakeupsPerSecond = double(counter.events) / wall;
                cost.followsPerSecond = double(follows) / wall;
                cost.movesPerSecond = double(moves) / wall;
                QCoreApplication::instance()->removeEventFilter(&counter);
                QTest::mousePress(f.Shape1, Qt::LeftButton);
                QTest::mousePress(f.Shape1, Qt::LeftButton);
            });
        });
    };
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    return cost;
}

void report(benchmark::State &state, const WaitCost &c)
{
    state.counters["cpu_share"] = c.cpuShare;
    state.counters["wakeups_per_s"] = c.wakeupsPerSecond;
    state.counters["follows_per_s"] = c.followsPerSecond;
    state.counters["moves_per_s"] = c.movesPerSecond;
}

// Argument: how long the first point is waited for, in milliseconds.
void BM_PickWaitPointerStill(benchmark::State &state)
{
    for (auto _ : state)
        report(state, measurePickWait(int(state.range(0)), 0));
}
BENCHMARK(BM_PickWaitPointerStill)
    ->Arg(3000)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The pointer moved by a timer every 8 ms (125 moves a second).
void BM_PickWaitPointerMoving(benchmark::State &state)
{
    for (auto _ : state)
        report(state, measurePickWait(1000, int(state.range(0))));
}
BENCHMARK(BM_PickWaitPointerMoving)->Arg(8)->Iterations(3)->Unit(benchmark::kMillisecond);

// The comparison: a wait that handles pending events without ever blocking.
void BM_SpinningWaitForComparison(benchmark::State &state)
{
    for (auto _ : state) {
        const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double wall0 = seconds(CLOCK_MONOTONIC);
        long passes = 0;
        while (seconds(CLOCK_MONOTONIC) - wall0 < 1.0) {
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(QCursor::pos());
            ++passes;
        }
        const double wall = seconds(CLOCK_MONOTONIC) - wall0;
        state.counters["cpu_share"] = (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / wall;
        state.counters["passes_per_s"] = double(passes) / wall;
    }
}
BENCHMARK(BM_SpinningWaitForComparison)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
