// The slot fitting is computed in closed form: fitting a hole whose size is
// near 2^31 millimetres costs the same as fitting one that is a millimetre
// too wide.

#include "platemath.h"

#include <benchmark/benchmark.h>

using perciva::plate::fitAxis;

static void BM_FitAxis(benchmark::State &state)
{
    const std::int64_t excess = state.range(0);
    for (auto _ : state) {
        auto fit = fitAxis(10, 260 + excess, 270);
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(BM_FitAxis)->Arg(1)->Arg(1000)->Arg(2147483647 - 260);

static void BM_FitAxisBeyondTheEdge(benchmark::State &state)
{
    for (auto _ : state) {
        auto fit = fitAxis(2147483647, 2147483647, 270);
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(BM_FitAxisBeyondTheEdge);

BENCHMARK_MAIN();
