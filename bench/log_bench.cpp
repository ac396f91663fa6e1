// The receive path's log: appending a reply costs the same whether the log
// holds a thousand lines or a hundred thousand, with the reader at the end
// or scrolled back. Re-setting the whole text, for comparison, grows with
// the log.
//     log_bench [--benchmark_filter=...]

#include "machinelink.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

struct Log {
    QPlainTextEdit edit;
    explicit Log(int lines)
    {
        edit.resize(1218, 632);
        edit.show();
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("ok %1\n").arg(i);
        edit.setPlainText(text);
    }
};

void appendAtTheEnd(benchmark::State &state)
{
    Log log(int(state.range(0)));
    QScrollBar *bar = log.edit.verticalScrollBar();
    bar->setValue(state.range(1) ? bar->maximum() : 0);
    const QString reply = QStringLiteral("ok\n");
    for (auto _ : state)
        perciva::machine::appendAtEnd(log.edit, reply);
    state.SetLabel(state.range(1) ? "reader at the end" : "reader scrolled back");
}

void resetTheWholeText(benchmark::State &state)
{
    Log log(int(state.range(0)));
    const QString reply = QStringLiteral("ok\n");
    for (auto _ : state)
        log.edit.setPlainText(log.edit.toPlainText() + reply);
}

} // namespace

BENCHMARK(appendAtTheEnd)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(resetTheWholeText)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
