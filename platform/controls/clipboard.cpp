#include "platform/controls/clipboard.h"

namespace qs::controls {
namespace {

std::u16string& Text() {
  static auto* text = new std::u16string;  // kept to the end: a window destroyed at exit may copy
  return *text;
}

}  // namespace

void SetClipboardText(std::u16string text) { Text() = std::move(text); }
const std::u16string& ClipboardText() { return Text(); }

}  // namespace qs::controls
