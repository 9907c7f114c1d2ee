// The worker's side of the page's terminal (web/protocol.md sets out what
// passes between them). The lines the page sends are kept by web_worker.js
// until the program asks for one, as a terminal keeps what is typed ahead;
// reading one suspends the program (Asyncify), so the worker waits for it
// without blocking anything and without shared memory.
#include "platform/web_console.h"

#include <emscripten.h>

namespace {

// One message to the page, which shows the text at once.
// NOLINTNEXTLINE: the macro defines a JavaScript function.
EM_JS(void, post_output, (const char* text, std::size_t length),
      { postMessage({output : UTF8ToString(text, length)}); });

// A board, in a message of its own: the page draws it on a cleared screen,
// and knows it from the game's words without reading it.
// NOLINTNEXTLINE: the macro defines a JavaScript function.
EM_JS(void, post_board, (const char* text, std::size_t length),
      { postMessage({board : UTF8ToString(text, length)}); });

// NOLINTNEXTLINE: the macro defines a JavaScript function.
EM_JS(void, post_end, (), { postMessage({ended : true}); });

// The next line the page sends (web_worker.js), or what of it fits in `size`
// bytes: its length, or -1 when the input has ended.
// NOLINTNEXTLINE: the macro defines a JavaScript function.
EM_ASYNC_JS(int, next_line, (char* buffer, int size), { return await lifeReadLine(buffer, size); });

constexpr int LINE_BUFFER = 1 << 12;

}  // namespace

namespace life {

void WebConsole::end_run() { post_end(); }

void WebConsole::write(std::string_view text) { post_output(text.data(), text.size()); }

void WebConsole::show_board(std::string_view board) { post_board(board.data(), board.size()); }

WebConsole::TypedLines::int_type WebConsole::TypedLines::underflow() {
  line_.resize(LINE_BUFFER + 1);
  const int length = next_line(line_.data(), LINE_BUFFER);
  if (length <= 0) {
    return traits_type::eof();
  }
  setg(line_.data(), line_.data(), line_.data() + length);
  return traits_type::to_int_type(line_.front());
}

}  // namespace life
