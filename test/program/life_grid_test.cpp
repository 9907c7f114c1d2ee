// The board: its starting pattern, the generation rule at every neighbour
// count, edges that do not wrap, the long-run cycle and the drawn text.
#include "life/life_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "populations.h"

namespace life {
namespace {

using Cells = std::set<std::pair<int, int>>;

// Scans rows 1 to 20 and columns 1 to 60 only, so a live border cell never shows in the result;
// tests that care about the border call border_is_dead as well. Being a set, the result compares
// equal whatever order the cells were added in.
Cells live_cells(const LifeGrid& grid) {
  Cells live;
  for (int row = 1; row <= GRID_ROWS; ++row) {
    for (int col = 1; col <= GRID_COLS; ++col) {
      if (grid.cell(row, col) == 1) {
        live.emplace(row, col);
      }
    }
  }
  return live;
}

// All four bounds are inclusive: (10, 25, 10, 34) gives the ten cells of one row, and (1, 1, 2, 2)
// gives four.
Cells rectangle(int top, int left, int bottom, int right) {
  Cells cells;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      cells.emplace(row, col);
    }
  }
  return cells;
}

LifeGrid empty_grid_with(const Cells& live) {
  LifeGrid grid;
  grid.set_start();
  // live_cells hands back its own set, so clearing cells on the grid does not disturb the loop.
  // Only board cells are cleared here; the border relies on set_start having wiped it.
  for (const auto& [row, col] : live_cells(grid)) {
    grid.set_cell(row, col, 0);
  }
  for (const auto& [row, col] : live) {
    grid.set_cell(row, col, 1);
  }
  return grid;
}

// The border is the ring at rows 0 and 21 and columns 0 and 61, just outside what live_cells
// reads.
bool border_is_dead(const LifeGrid& grid) {
  for (int col = 0; col <= GRID_COLS + 1; ++col) {
    if (grid.cell(0, col) != 0 || grid.cell(GRID_ROWS + 1, col) != 0) {
      return false;
    }
  }
  for (int row = 0; row <= GRID_ROWS + 1; ++row) {
    if (grid.cell(row, 0) != 0 || grid.cell(row, GRID_COLS + 1) != 0) {
      return false;
    }
  }
  return true;
}

TEST(LifeGridStart, IsTenCellsInRowTenWithADeadBorder) {
  LifeGrid grid;
  // Whatever was on the board before is wiped, border included.
  grid.set_cell(0, 0, 1);
  // One border corner and the board's opposite corner, neither of them in the starting row, so
  // both must be gone after set_start.
  grid.set_cell(20, 60, 1);
  grid.set_start();
  EXPECT_EQ(live_cells(grid), rectangle(10, 25, 10, 34));
  EXPECT_TRUE(border_is_dead(grid));
}

// The end cells, columns 25 and 34, have one neighbour each and die. The eight between them have
// two and stay, and above and below each of those a cell with three is born: 3 rows of 8.
TEST(LifeGridStart, FirstGenerationIsASolidBlockOfTwentyFour) {
  LifeGrid grid;
  grid.set_start();
  grid.advance();
  EXPECT_EQ(live_cells(grid), rectangle(9, 26, 11, 33));
}

TEST(LifeGridStart, RunsThroughItsPopulationsIntoAFifteenGenerationCycle) {
  const auto& populations = test::POPULATIONS;
  LifeGrid grid;
  grid.set_start();
  std::vector<Cells> generations;
  for (std::size_t generation = 0; generation <= 17; ++generation) {
    // Generation 0 is the starting pattern itself, so the board advances 17 times for 18 recorded
    // generations.
    if (generation > 0) {
      grid.advance();
    }
    const Cells live = live_cells(grid);
    // The table may be shorter than the run; generations past its end are held only by the checks
    // below.
    if (generation < populations.size()) {
      EXPECT_EQ(live.size(), populations[generation]) << "population of generation " << generation;
    }
    // The pattern stays well clear of the board's edges, so the cycle does not depend on how edges
    // are treated.
    for (const auto& [row, col] : live) {
      EXPECT_TRUE(row >= 6 && row <= 14 && col >= 22 && col <= 37)
          << "generation " << generation << " has a live cell at " << row << "," << col;
    }
    EXPECT_TRUE(border_is_dead(grid)) << "generation " << generation;
    generations.push_back(live);
  }
  EXPECT_EQ(generations[17], generations[2]);
  // Generation 17 matching generation 2 would also hold for a cycle of 1, 3 or 5; no earlier match
  // makes the length exactly 15.
  for (std::size_t generation = 3; generation < 17; ++generation) {
    EXPECT_NE(generations[generation], generations[2]) << "generation " << generation;
  }
}

// The cell at the centre, in each state, with 0 to 8 live neighbours.
struct RuleCase {
  int state;
  int neighbours;
  int next_state;
};

// GoogleTest finds this by argument type, so it has to stay in the same namespace as RuleCase.
void PrintTo(const RuleCase& rule, std::ostream* out) {
  *out << (rule.state == 1 ? "live" : "dead") << " with " << rule.neighbours;
}

class LifeGridRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LifeGridRule, DecidesTheCentreCellByItsNeighbourCount) {
  const RuleCase rule = GetParam();
  const std::vector<std::pair<int, int>> around = {{9, 29},  {9, 30},  {9, 31},  {10, 29},
                                                   {10, 31}, {11, 29}, {11, 30}, {11, 31}};
  // Takes the first so many positions of the list, which limits neighbours to 0 to 8.
  Cells live(around.begin(), around.begin() + rule.neighbours);
  if (rule.state == 1) {
    live.emplace(10, 30);
  }
  LifeGrid grid = empty_grid_with(live);
  // Checks the setup before the rule: a live centre must not count itself, so {1, 3, 1} puts four
  // cells on the board and still expects 3.
  ASSERT_EQ(grid.live_neighbours(10, 30), rule.neighbours);
  grid.advance();
  EXPECT_EQ(grid.cell(10, 30), rule.next_state)
      << "a cell in state " << rule.state << " with " << rule.neighbours << " live neighbours";
}

INSTANTIATE_TEST_SUITE_P(EveryCount, LifeGridRule,
                         ::testing::Values(RuleCase{0, 0, 0}, RuleCase{0, 1, 0}, RuleCase{0, 2, 0},
                                           RuleCase{0, 3, 1}, RuleCase{0, 4, 0}, RuleCase{0, 5, 0},
                                           RuleCase{0, 6, 0}, RuleCase{0, 7, 0}, RuleCase{0, 8, 0},
                                           RuleCase{1, 0, 0}, RuleCase{1, 1, 0}, RuleCase{1, 2, 1},
                                           RuleCase{1, 3, 1}, RuleCase{1, 4, 0}, RuleCase{1, 5, 0},
                                           RuleCase{1, 6, 0}, RuleCase{1, 7, 0},
                                           RuleCase{1, 8, 0}));

// Patterns against each edge and in a corner. Were the board to wrap, cells
// would also come alive along the opposite edge.
struct EdgeCase {
  const char* name;
  Cells before;
  Cells after;
};

void PrintTo(const EdgeCase& edge, std::ostream* out) { *out << edge.name; }

class LifeGridEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LifeGridEdge, SeesOnlyNeighboursInsideTheBoard) {
  LifeGrid grid = empty_grid_with(GetParam().before);
  grid.advance();
  EXPECT_EQ(live_cells(grid), GetParam().after);
  EXPECT_TRUE(border_is_dead(grid));
}

// In "Top", (1, 30) survives with two neighbours and (2, 30) is born with three. (0, 30) also has
// three but lies on the border, so it must stay dead. In the corner cases three cells of a square
// bring the fourth alive.
INSTANTIATE_TEST_SUITE_P(
    Blinkers, LifeGridEdge,
    ::testing::Values(EdgeCase{"Top", rectangle(1, 29, 1, 31), rectangle(1, 30, 2, 30)},
                      EdgeCase{"Bottom", rectangle(20, 29, 20, 31), rectangle(19, 30, 20, 30)},
                      EdgeCase{"Left", rectangle(9, 1, 11, 1), rectangle(10, 1, 10, 2)},
                      EdgeCase{"Right", rectangle(9, 60, 11, 60), rectangle(10, 59, 10, 60)},
                      EdgeCase{"TopLeft", Cells{{1, 1}, {1, 2}, {2, 1}}, rectangle(1, 1, 2, 2)},
                      EdgeCase{"BottomRight", Cells{{20, 60}, {20, 59}, {19, 60}},
                               rectangle(19, 59, 20, 60)}),
    [](const ::testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

// A final line end adds no extra entry: "a\n" gives one line, "a\n\n" gives "a" and an empty one.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(LifeGridDraw, WritesTwentyFullRowsAndAnEmptyLine) {
  LifeGrid grid;
  grid.set_start();
  const LifeGrid::Text text = grid.render();
  const std::string drawn(text.begin(), text.end());
  ASSERT_EQ(drawn.back(), '\n');
  const std::vector<std::string> lines = lines_of(drawn);
  // Stops the test on a wrong count, since the checks below index up to lines[20].
  ASSERT_EQ(lines.size(), 21U);
  const std::string blank_row(65, ' ');
  for (std::size_t row = 0; row < 20; ++row) {
    // Index 9 is board row 10. After a margin of 5 come 24 dead cells, ten live ones in columns 25
    // to 34, and 26 dead ones, 65 characters in all.
    const std::string expected =
        row == 9 ? std::string(5 + 24, ' ') + std::string(10, '#') + std::string(26, ' ')
                 : blank_row;
    EXPECT_EQ(lines[row], expected) << "row " << row + 1;
  }
  EXPECT_EQ(lines[20], "");
}

}  // namespace
}  // namespace life
