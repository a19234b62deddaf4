// Reads arbitrary bytes as the edit script of `qshost edit --script`, and as
// a key step's name. The reader may only refuse with its own error (status 2,
// naming the script and the line), never crash, hang or take time or memory
// out of proportion to the text; the steps it gives come in line order,
// within the text. Whatever the text holds, the messages that quote it are
// printed through Printable, whose output must hold no control character,
// no bidirectional control and no line or paragraph separator.
#include "host/command.h"
#include "host/edit_script.h"
#include "host/host_paths.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckPrintable(const std::string& text) {
  const std::string shown = Printable(text);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    Check(c >= 0x20 && c != 0x7F);
    if (c == 0xC2 && i + 1 < shown.size()) {
      const auto next = static_cast<unsigned char>(shown[i + 1]);
      Check(next < 0x80 || next > 0x9F);
    }
    if (c == 0xE2 && i + 2 < shown.size()) {
      const auto b1 = static_cast<unsigned char>(shown[i + 1]), b2 = static_cast<unsigned char>(shown[i + 2]);
      Check(!(b1 == 0x80 && ((b2 >= 0xAA && b2 <= 0xAE) || b2 == 0xA8 || b2 == 0xA9)));
      Check(!(b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  try {
    const std::vector<EditStep> steps = ParseEditScript(text, "fuzz.txt");
    int previous = 0;
    for (const EditStep& step : steps) {
      Check(step.line > previous && static_cast<size_t>(step.line) <= lines);
      previous = step.line;
      Check(!step.verb.empty());
      if (step.kind == EditStep::kFiles) Check(!step.files.empty());
      if (step.kind == EditStep::kSelectRows || step.kind == EditStep::kDoubleClickRow) Check(!step.rows.empty());
    }
  } catch (const CommandError& e) {
    Check(e.status == kExitUsage && e.name == "fuzz.txt");
    Check(e.message.rfind("line ", 0) == 0);
    Check(std::strtoul(e.message.c_str() + 5, nullptr, 10) <= lines);
    CheckPrintable(e.message);
  }
  unsigned key = 0, modifiers = 0;
  if (ParseKeyName(text, key, modifiers)) Check(key != 0);
  CheckPrintable(text);
  return 0;
}
