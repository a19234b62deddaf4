// For common-dialog tests: pictures of what a user sees, written to the
// build's screenshots folder (screenshots/commdlg/).
#pragma once

#include "testing/ui_test_support.h"

#include <filesystem>
#include <string>

namespace qs::testing {

inline void CommonDialogShot(HWND window, const char* name) {
  const std::filesystem::path folder = std::filesystem::path(QS_SCREENSHOT_DIR) / "commdlg";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  EXPECT_TRUE(qs::automation::SaveScreenshot(window, path.c_str())) << path;
}

}  // namespace qs::testing
