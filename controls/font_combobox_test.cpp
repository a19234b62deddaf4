/*
 * Attaches a plain combo box to a CFontCombobox and compares the list it fills with a direct
 * enumeration of the same fonts. The fixture makes the parent window and the bare box; the test
 * enumerates first, sees that the box is still empty, then subclasses it, which sets off the
 * filling. The expected count comes from the enumeration, so it holds whatever else the machine
 * has installed, but the test fonts must be there.
 */
#include "controls/font_combobox.h"

#include "controls/test_fonts.h"
#include "res/resource.h"
#include "platform/testing/ui_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Enumerated {
  std::string name;
  DWORD type;
  BYTE charSet;
};

// `context` carries the address of the caller's vector. A nonzero result keeps the enumeration
// going; 0 would end it after the first font.
int CALLBACK Collect(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM context) {
  reinterpret_cast<std::vector<Enumerated>*>(context)->push_back({CString(lf->lfFaceName).ToUtf8(), type, lf->lfCharSet});
  return 1;
}

class FontCombobox : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Style", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 300, 200,
                                nullptr, nullptr));
    // As the Style page's template makes it.
    combo = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT,
                            10, 10, 150, 160, parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FONT_FAMILY)),
                            nullptr, nullptr);
    ASSERT_NE(combo, nullptr);
  }
  void TearDown() override {
    fonts.DestroyWindow();
    parent.DestroyWindow();
    UiTest::TearDown();
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < fonts.GetCount(); ++i) {
      CString text;
      fonts.GetLBText(i, text);
      items.push_back(text.ToUtf8());
    }
    return items;
  }

  CWnd parent;
  HWND combo = nullptr;
  CFontCombobox fonts;
};

TEST_F(FontCombobox, ListsTheTrueTypeTextFamiliesOnceEachInAlphabeticalOrderWhenAttached) {
  std::vector<Enumerated> enumerated;
  EnumFontsW(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&enumerated));
  // What the machine offers, test fonts included, in the order it reports them.
  int qualifying = 0;
  bool symbol = false, raster = false;
  for (const Enumerated& e : enumerated) {
    if (e.type == TRUETYPE_FONTTYPE && e.charSet != SYMBOL_CHARSET) ++qualifying;
    symbol |= e.name == "Lumireel Symbol" && e.type == TRUETYPE_FONTTYPE && e.charSet == SYMBOL_CHARSET;
    raster |= e.name == "Lumireel Bitmap" && e.type == RASTER_FONTTYPE;
  }
  ASSERT_TRUE(symbol) << "the symbol test font is installed";
  ASSERT_TRUE(raster) << "the raster test font is installed";
  // This name arrives last, so finding it first in the box shows that the box sorted it. Comparing
  // by character code would also put it last, since 'a' (0x61) follows 'A' (0x41).
  ASSERT_EQ(enumerated.back().name, "aardvark Sans") << "reported last, after the capitals";

  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0) << "empty until attached";
  ASSERT_TRUE(fonts.SubclassWindow(combo));
  const std::vector<std::string> items = Items();
  EXPECT_EQ(static_cast<int>(items.size()), qualifying);
  EXPECT_EQ(items.front(), "aardvark Sans") << "the box sorts, ignoring case";
  // Strictly less, so a family listed twice fails too: equal neighbours compare as 0.
  for (size_t i = 1; i < items.size(); ++i) {
    EXPECT_LT(lstrcmpiW(CString::FromUtf8(items[i - 1]), CString::FromUtf8(items[i])), 0) << items[i - 1] << " / " << items[i];
  }
  for (const char* listed : {"Arial", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
    EXPECT_NE(std::find(items.begin(), items.end(), listed), items.end()) << listed;
  }
  // Both fonts were seen in the enumeration above, so their absence here means they were filtered
  // out, not that they were never installed.
  for (const char* left : {"Lumireel Symbol", "Lumireel Bitmap"}) {
    EXPECT_EQ(std::find(items.begin(), items.end(), left), items.end()) << left;
  }
  EXPECT_EQ(fonts.GetCurSel(), CB_ERR) << "nothing selected: the page chooses";
}

}  // namespace
