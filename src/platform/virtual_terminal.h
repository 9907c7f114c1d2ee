// Asking a Windows console to read escape sequences, and putting its mode
// back when the program is done, or is ended by Ctrl+C or by closing the
// console. The decisions are kept apart from the Windows calls so that they
// can be tested anywhere.
//
// Nothing here has a destructor that does anything: the console's ending is
// handled on a thread of its own, at any moment, even while the program ends,
// so the state it reaches lives in static storage and is never torn down.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace life {

// The console mode bit that makes a console read escape sequences.
inline constexpr std::uint32_t VIRTUAL_TERMINAL_PROCESSING = 0x0004;

// What a console output offers: its mode, and a way to change it.
class ConsoleModes {
 public:
  ConsoleModes(const ConsoleModes&) = delete;
  ConsoleModes& operator=(const ConsoleModes&) = delete;

  // The mode, or nothing when the output is not a console at all.
  virtual std::optional<std::uint32_t> get() = 0;
  // False when the console refuses the mode.
  virtual bool set(std::uint32_t mode) = 0;

 protected:
  ConsoleModes() = default;
  // Never deleted through this interface, so a console's modes may have no
  // destructor to run at all.
  ~ConsoleModes() = default;
};

enum class Clearing : std::uint8_t {
  EscapeSequence,  // the screen is cleared by writing escape sequences
  ConsoleApi,      // the console cannot read them: its own API clears it
};

class VirtualTerminal {
 public:
  // Adds escape-sequence reading to a console's mode, keeping its other bits.
  explicit VirtualTerminal(ConsoleModes& modes);
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  [[nodiscard]] Clearing clearing() const { return clearing_; }
  // Puts back the mode the console had; any later call, from any thread,
  // does nothing. Called when the program is done, and when the console
  // ends it (Ctrl+C, Ctrl+Break, the console closing), whichever is first.
  void restore();

 private:
  ConsoleModes& modes_;
  std::uint32_t original_mode_ = 0;
  // Set once the mode is changed; taken by the one restore that happens.
  std::atomic<bool> restore_pending_ = false;
  Clearing clearing_ = Clearing::EscapeSequence;
};

// The console's ending may reach the terminal at any moment, even after the
// program's own end: there must be no destructor for it to race with.
static_assert(std::is_trivially_destructible_v<VirtualTerminal>);

}  // namespace life
