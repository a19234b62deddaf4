#include "host/picture_library.h"

#include <vips/vips.h>
// After vips.h, which it needs.
#include <vips/vector.h>

#include <mutex>

namespace {

void DropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

bool StartPictureLibrary() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    if (vips_init("qshost") != 0) return;
    g_log_set_handler("VIPS", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO),
                      DropMessage, nullptr);
    vips_cache_set_max(0);
    vips_cache_set_max_mem(0);
    vips_cache_set_max_files(0);
    vips_block_untrusted_set(TRUE);
    vips_concurrency_set(1);
    // No run-time compiled inner loops: the compiler's code memory is freed
    // without a lock, and pictures scaled on several threads at once then
    // crash the process now and then. The plain loops are as correct and
    // little slower for scaling down.
    vips_vector_set_enabled(FALSE);
    started = true;
  });
  return started;
}

std::string TakePictureLibraryError() {
  std::string text = vips_error_buffer();
  vips_error_clear();
  // One line: the library ends each message with a line break.
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
