// Loading the built-in system libraries by name: which names find them, how
// loads are counted, what a library that is switched off or a stale handle
// gives.
#include <platform/core/fileops.h>
#include <platform/draw/sysinfo.h>
#include <platform/resources/library.h>
#include <platform/resources/module.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the built-in library uxtheme.dll is found, counted and freed through LoadLibraryW,
// GetModuleHandleW, GetProcAddress and FreeLibrary. Load counts belong to the process, not to a
// test, so a test has to free the library as often as it loaded it. SetUp and TearDown reset the
// system facts around the body, and TearDown first looks the library up again to catch a load that
// was left behind.
class LibraryLoader : public ::testing::Test {
 protected:
  void SetUp() override { QsResetSystemFacts(); }
  void TearDown() override {
    EXPECT_EQ(GetModuleHandleW(u"uxtheme.dll"), nullptr) << "a test left the library loaded";
    QsResetSystemFacts();
  }
};

TEST_F(LibraryLoader, NullNameIsTheProgram) { EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetInstanceHandle()); }

TEST_F(LibraryLoader, NamesFindTheLibraryByItsFileName) {
  // Held through the whole table: GetModuleHandleW finds only loaded libraries, and the loads in
  // the loop then just move the count from 1 to 2 and back.
  HMODULE first = LoadLibraryW(u"UxTheme.dll");
  ASSERT_NE(first, nullptr);
  struct Case {
    const char16_t* name;
    bool found;
  };
  // "uxtheme." already has a dot, so no ".dll" is added and it matches nothing; the empty name
  // turns into ".dll", which no library is called.
  const Case cases[] = {
      {u"uxtheme.dll", true},
      {u"UXTHEME.DLL", true},
      {u"uxtheme", true},                               // ".dll" is implied
      {u"C:\\Windows\\System32\\uxtheme.dll", true},    // only the file name counts
      {u"/usr/lib/UxTheme.dll", true},
      {u"uxtheme.exe", false},
      {u"uxtheme.", false},
      {u"theme.dll", false},
      {u"", false},
      {u"lumireel.qsm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.name).ToUtf8());
    EXPECT_EQ(GetModuleHandleW(c.name), c.found ? first : nullptr);
    HMODULE again = LoadLibraryW(c.name);
    EXPECT_EQ(again, c.found ? first : nullptr);
    // Only a load that succeeded raised the count, so only that one is paid back.
    if (again != nullptr) {
      EXPECT_TRUE(FreeLibrary(again));
    } else {
      EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
  }
  EXPECT_TRUE(FreeLibrary(first));
}

TEST_F(LibraryLoader, EachLoadIsTakenBackOnceAndTheLastUnmaps) {
  HMODULE a = LoadLibraryW(u"uxtheme.dll");
  HMODULE b = LoadLibraryW(u"uxtheme.dll");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ(GetModuleHandleW(u"uxtheme.dll"), a) << "one load is left";
  EXPECT_NE(GetProcAddress(a, "IsAppThemed"), nullptr);
  // Both loads gave the same handle, so freeing it twice takes the count from 2 to 0.
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ(GetModuleHandleW(u"uxtheme.dll"), nullptr);
  // The handle is stale now.
  EXPECT_FALSE(FreeLibrary(a));
  // The last free cleared the module in the library table, so the old handle is compared with the
  // table and matches no entry.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GetProcAddress(a, "IsAppThemed"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(LibraryLoader, FunctionsAreFoundByTheirExactNames) {
  HMODULE m = LoadLibraryW(u"uxtheme.dll");
  ASSERT_NE(m, nullptr);
  for (const char* name : {"OpenThemeData", "CloseThemeData", "DrawThemeBackground", "IsAppThemed"})
    EXPECT_NE(GetProcAddress(m, name), nullptr) << name;
  // The comparison is exact: another case, a longer name and the empty name all miss.
  for (const char* name : {"openthemedata", "OpenThemeDataEx", "", "GetThemeColor"}) {
    EXPECT_EQ(GetProcAddress(m, name), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  }
  // 1 >> 16 is 0, so the value counts as an ordinal and is never read as a string.
  EXPECT_EQ(GetProcAddress(m, reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(1))), nullptr) << "an ordinal";
  EXPECT_EQ(GetProcAddress(m, nullptr), nullptr);
  // The program is a live module but has no entry in the library table, so the handle is refused
  // before the name matters.
  EXPECT_EQ(GetProcAddress(AfxGetInstanceHandle(), "IsAppThemed"), nullptr) << "the program is no library";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(FreeLibrary(m));
}

TEST_F(LibraryLoader, ALibrarySwitchedOffDoesNotLoadButALoadedCopyStays) {
  QsSetVisualStyles(QS_VISUAL_STYLES_ABSENT);
  // Cleared so that the error read below must come from this load.
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(u"uxtheme.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);

  QsSetVisualStyles(QS_VISUAL_STYLES_CLASSIC);
  HMODULE m = LoadLibraryW(u"uxtheme.dll");
  ASSERT_NE(m, nullptr);
  QsSetVisualStyles(QS_VISUAL_STYLES_ABSENT);
  // The installed check runs only while the count is 0. Here it goes from 1 to 2, hence the two
  // frees below.
  EXPECT_EQ(LoadLibraryW(u"uxtheme.dll"), m) << "already in the process";
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_TRUE(FreeLibrary(m));
}

TEST_F(LibraryLoader, TheLibraryIsAModuleInThePlatformsFile) {
  HMODULE m = LoadLibraryW(u"uxtheme.dll");
  ASSERT_NE(m, nullptr);
  WCHAR path[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(m, path, MAX_PATH), 0u);
  const std::string file = CString(path).ToUtf8();
  // The loader registers the library with the address of one of its own variables, so the path is
  // that of the object holding the loader.
  EXPECT_NE(file.find("libqsplatform.so"), std::string::npos) << file;
  EXPECT_EQ(FindResourceW(m, MAKEINTRESOURCEW(1), RT_BITMAP), nullptr) << "it has no resources";
  EXPECT_TRUE(FreeLibrary(m));
}

}  // namespace
