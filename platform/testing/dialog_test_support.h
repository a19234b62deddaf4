// For dialog tests: the platform's test dialogs (dialogs/testdata) linked
// into the resource chain as a module of their own, an owner window to open
// them from, and screenshots written where a person can look at them
// (pixels are read with the controls' Picture).
#pragma once

#include "platform/testing/ui_test_support.h"

#include "platform/testing/control_test_support.h"

#include "platform/dialogs/testdata/test_resource.h"

#include <filesystem>
#include <memory>
#include <string>

extern const unsigned char g_dialogTestResources[];
extern const std::size_t g_dialogTestResourcesSize;

namespace qs::testing {

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    static int anchor = 0;
    m_module = QsRegisterModule(&anchor, g_dialogTestResources, g_dialogTestResourcesSize);
    ASSERT_NE(m_module, nullptr);
    ASSERT_TRUE(AfxInitExtensionModule(m_state, m_module));
    m_library = std::make_unique<CDynLinkLibrary>(m_state);
    m_owner = MakeTop(u"Owner", RECT{40, 40, 640, 520}, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    ASSERT_NE(m_owner, nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_owner);
    m_library.reset();
    AfxTermExtensionModule(m_state);
    QsUnregisterModule(m_module);
    UiTest::TearDown();
  }

  // The owner as the class library sees it.
  CWnd* Owner() const { return CWnd::FromHandle(m_owner); }
  HWND OwnerHandle() const { return m_owner; }

 private:
  HINSTANCE m_module = nullptr;
  AFX_EXTENSION_MODULE m_state;
  std::unique_ptr<CDynLinkLibrary> m_library;
  HWND m_owner = nullptr;
};

// Writes the window's picture to the build's screenshots folder.
inline void SaveShot(HWND window, const char* name) {
  std::filesystem::create_directories(QS_SCREENSHOT_DIR);
  const std::string path = std::string(QS_SCREENSHOT_DIR) + "/" + name;
  EXPECT_TRUE(qs::automation::SaveScreenshot(window, path.c_str())) << path;
}

}  // namespace qs::testing
