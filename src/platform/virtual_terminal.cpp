// Read the mode, add the one bit beside the others, fall back when refused,
// and restore exactly once. Output that is no console (a file, a pipe) is
// left alone: escape sequences are written to it as they are.
#include "platform/virtual_terminal.h"

namespace life {

VirtualTerminal::VirtualTerminal(ConsoleModes& modes) : modes_(modes) {
  const std::optional<std::uint32_t> mode = modes_.get();
  if (!mode) {
    return;
  }
  if ((*mode & VIRTUAL_TERMINAL_PROCESSING) != 0) {
    return;  // already reading them: nothing to change or put back
  }
  if (modes_.set(*mode | VIRTUAL_TERMINAL_PROCESSING)) {
    original_mode_ = *mode;
    restore_pending_ = true;
  } else {
    clearing_ = Clearing::ConsoleApi;
  }
}

// The console's ending runs on a thread of its own, and may meet the
// program's own end: whichever comes first puts the mode back.
void VirtualTerminal::restore() {
  if (restore_pending_.exchange(false)) {
    modes_.set(original_mode_);
  }
}

}  // namespace life
