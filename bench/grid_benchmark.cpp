// The work of one generation: computing the next board and composing its
// drawing, on the real starting pattern as it runs through its cycle.
#include <benchmark/benchmark.h>

#include "life/life_grid.h"

namespace {

void BM_Advance(benchmark::State& state) {
  life::LifeGrid grid;
  grid.set_start();
  for (auto _ : state) {
    grid.advance();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Advance);

void BM_Render(benchmark::State& state) {
  life::LifeGrid grid;
  grid.set_start();
  grid.advance();
  for (auto _ : state) {
    life::LifeGrid::Text text = grid.render();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Render);

void BM_AdvanceAndRender(benchmark::State& state) {
  life::LifeGrid grid;
  grid.set_start();
  for (auto _ : state) {
    grid.advance();
    life::LifeGrid::Text text = grid.render();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_AdvanceAndRender);

}  // namespace

BENCHMARK_MAIN();
