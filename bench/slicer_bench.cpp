// The SLICER tab on the offscreen platform.
//
// Fitting: "OK" on a job with both holes and the circle open: a typical job
// (one hole too wide, one too high, one starting beyond the work area)
// against the same job with values near 2^31 (or -2^31 where a value must
// fit). The fitting changes the same edits in both, and each run types the
// job's values back first.
//
// Repaint: the SLICER tab repainted after LOAD of a file whose end marker is
// missing and whose eleventh line is 4 MB long (a bad file a pupil may pick).
//     slicer_bench [--benchmark_filter=...]

#include "fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>

using namespace perciva;
using namespace perciva::testing;

namespace {

// X, Y, X2, Y2, Z of hole slot 1, hole slot 2 and the circle.
using Job = std::array<std::array<const char *, 5>, 3>;

const Job kTypicalJob{{{"30", "40", "245", "20", "3"},
                       {"100", "160", "60", "10", "2"},
                       {"200", "10", "80", "40", "4"}}};
const Job kExtremeJob{{{"30", "-2147483000", "2147483647", "2147483000", "3"},
                       {"-2147483648", "2147483647", "2147483647", "2147483647", "2"},
                       {"200", "-2147483648", "2147483647", "2147483647", "4"}}};

void fitJob(benchmark::State &state, const Job &job)
{
    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    QTest::mouseClick(f.new_, Qt::LeftButton);
    f.openCircle(); // what DRAW A CIRCLE does before its pick
    const QList<SlotControls> rows{f.slotHole1(), f.slotHole2(), f.slotCircle()};
    for (auto _ : state) {
        for (int s = 0; s < 3; ++s)
            for (int e = 0; e < 5; ++e)
                rows[s].edits()[e]->setText(QString::fromLatin1(job[s][e]));
        f.ok->click();
    }
    if (!p.dialogs.errors.isEmpty())
        state.SkipWithError(p.dialogs.errors.first().toUtf8().constData());
    // The last run's fitting moved the first hole's X2 (a check that it ran).
    if (f.xtroufin->text() == QLatin1String(job[0][2]))
        state.SkipWithError("OK fitted nothing");
}

void BM_FitTypicalJob(benchmark::State &state)
{
    fitJob(state, kTypicalJob);
}
BENCHMARK(BM_FitTypicalJob)->Unit(benchmark::kMicrosecond);

void BM_FitExtremeJob(benchmark::State &state)
{
    fitJob(state, kExtremeJob);
}
BENCHMARK(BM_FitExtremeJob)->Unit(benchmark::kMicrosecond);

// Argument: the long line's length in bytes.
void BM_SlicerRepaintAfterLongLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.tavex");
    QByteArray bytes;
    for (const char *line : {"0", "0", "0", "270", "150", "0", "0", "0", "0", "0"})
        bytes += QByteArray(line) + '\n';
    bytes += QByteArray(qsizetype(state.range(0)), '7') + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the job file");
        return;
    }
    file.close();

    Program p;
    TFrame2 &f = p.f;
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    p.dialogs.fileAnswers.push_back(path);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (!p.dialogs.errors.isEmpty() || f.Memo1->toPlainText().isEmpty()) {
        state.SkipWithError("LOAD did not reach the memo");
        return;
    }
    for (auto _ : state)
        f.TabSheet1->repaint();
}
BENCHMARK(BM_SlicerRepaintAfterLongLoad)
    ->Arg(4000000)
    ->Arg(400000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
