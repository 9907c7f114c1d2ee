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
    changed_from_ = *mode;
  } else {
    clearing_ = Clearing::ClearCommand;
  }
}

void VirtualTerminal::restore() {
  if (changed_from_) {
    modes_.set(*changed_from_);
    changed_from_.reset();
  }
}

}  // namespace life
