// Asking a Windows console to read escape sequences, and putting its mode
// back when the program is done. The decisions are kept apart from the
// Windows calls so that they can be tested anywhere.
#pragma once

#include <cstdint>
#include <optional>

namespace life {

// The console mode bit that makes a console read escape sequences.
inline constexpr std::uint32_t VIRTUAL_TERMINAL_PROCESSING = 0x0004;

// What a console output offers: its mode, and a way to change it.
class ConsoleModes {
 public:
  ConsoleModes() = default;
  ConsoleModes(const ConsoleModes&) = delete;
  ConsoleModes& operator=(const ConsoleModes&) = delete;
  virtual ~ConsoleModes() = default;

  // The mode, or nothing when the output is not a console at all.
  virtual std::optional<std::uint32_t> get() = 0;
  // False when the console refuses the mode.
  virtual bool set(std::uint32_t mode) = 0;
};

enum class Clearing {
  EscapeSequence,  // the screen is cleared by writing escape sequences
  ClearCommand,    // the console cannot read them: the command processor clears it
};

class VirtualTerminal {
 public:
  // Adds escape-sequence reading to a console's mode, keeping its other bits.
  explicit VirtualTerminal(ConsoleModes& modes);
  ~VirtualTerminal() { restore(); }
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  [[nodiscard]] Clearing clearing() const { return clearing_; }
  // Puts back the mode the console had; any later call does nothing.
  void restore();

 private:
  ConsoleModes& modes_;
  std::optional<std::uint32_t> changed_from_;
  Clearing clearing_ = Clearing::EscapeSequence;
};

}  // namespace life
