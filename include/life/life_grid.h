// The Game of Life board: 20 by 60 cells inside a dead border, the one
// starting pattern, the generation rule and the board written out as text.
#pragma once

#include <array>
#include <cstddef>

namespace life {

inline constexpr int GRID_ROWS = 20;
inline constexpr int GRID_COLS = 60;

class LifeGrid {
 public:
  // Each drawn row: a margin of five spaces, one character per cell, a line end.
  static constexpr std::size_t MARGIN = 5;
  static constexpr std::size_t LINE_LENGTH = MARGIN + GRID_COLS + 1;
  // All rows, then one empty line below the board.
  static constexpr std::size_t TEXT_LENGTH = (GRID_ROWS * LINE_LENGTH) + 1;
  using Text = std::array<char, TEXT_LENGTH>;

  // Empties the whole board, border included, and lays the starting line.
  void set_start();
  // Live cells among the eight around an interior cell (rows 1-20, cols 1-60).
  [[nodiscard]] int live_neighbours(int row, int col) const;
  // Replaces the interior by the next generation.
  void advance();
  // The board as it is drawn, without the clearing of the screen.
  [[nodiscard]] Text render() const;

  // Direct access for tests and tools; rows 0-21 and cols 0-61 include the border.
  [[nodiscard]] int cell(int row, int col) const { return cells[row][col]; }
  void set_cell(int row, int col, int state) { cells[row][col] = state; }

 private:
  static constexpr int STORED_ROWS = GRID_ROWS + 2;
  static constexpr int STORED_COLS = GRID_COLS + 2;

  // 0 is dead, 1 is live. The border stays 0 so that edge cells need no bounds
  // tests; zeroed here too so that no path can ever read an unset cell.
  int cells[STORED_ROWS][STORED_COLS]{};
};

}  // namespace life
