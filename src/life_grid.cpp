// The board's rule and its text. Every operation walks the fixed array in
// place: nothing is allocated and nothing outside the board is touched.
#include "life/life_grid.h"

#include <algorithm>

namespace life {

namespace {
constexpr int START_ROW = 10;
constexpr int START_FIRST_COL = 25;
constexpr int START_LAST_COL = 34;
}  // namespace

void LifeGrid::set_start() {
  for (int row = 0; row < STORED_ROWS; ++row) {
    std::fill(std::begin(cells[row]), std::end(cells[row]), 0);
  }
  for (int col = START_FIRST_COL; col <= START_LAST_COL; ++col) {
    cells[START_ROW][col] = 1;
  }
}

int LifeGrid::live_neighbours(int row, int col) const {
  int sum = 0;
  for (int r = row - 1; r <= row + 1; ++r) {
    for (int c = col - 1; c <= col + 1; ++c) {
      sum += cells[r][c];
    }
  }
  return sum - cells[row][col];
}

void LifeGrid::advance() {
  // Every count must see the old generation, so the new one is built aside.
  // Only its interior is ever written or read.
  int next[STORED_ROWS][STORED_COLS];
  for (int row = 1; row <= GRID_ROWS; ++row) {
    for (int col = 1; col <= GRID_COLS; ++col) {
      const int neighbours = live_neighbours(row, col);
      if (neighbours == 2) {
        next[row][col] = cells[row][col];
      } else {
        next[row][col] = neighbours == 3 ? 1 : 0;
      }
    }
  }
  for (int row = 1; row <= GRID_ROWS; ++row) {
    std::copy(&next[row][1], &next[row][GRID_COLS + 1], &cells[row][1]);
  }
}

LifeGrid::Text LifeGrid::render() const {
  Text text{};
  char* out = text.data();
  for (int row = 1; row <= GRID_ROWS; ++row) {
    out = std::fill_n(out, MARGIN, ' ');
    for (int col = 1; col <= GRID_COLS; ++col) {
      *out++ = cells[row][col] == 1 ? '#' : ' ';
    }
    *out++ = '\n';
  }
  *out = '\n';
  return text;
}

}  // namespace life
