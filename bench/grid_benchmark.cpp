// The work of one generation: computing the next board and composing its
// drawing, on the real starting pattern as it runs through its cycle.
#include <benchmark/benchmark.h>

#include <string_view>

#include "life/console.h"
#include "life/life_grid.h"

namespace {

// A console that takes the drawing and throws it away.
class DiscardingConsole final : public life::Console {
 public:
  void write(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void show_board(std::string_view board) override { benchmark::DoNotOptimize(board.data()); }
  std::istream& input() override { return nothing_; }

 private:
  std::istream nothing_{nullptr};
};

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

void BM_AdvanceAndDraw(benchmark::State& state) {
  life::LifeGrid grid;
  DiscardingConsole console;
  grid.set_start();
  for (auto _ : state) {
    grid.advance();
    grid.draw(console);
  }
}
BENCHMARK(BM_AdvanceAndDraw);

}  // namespace

BENCHMARK_MAIN();
