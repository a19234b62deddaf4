// Registering modules, reading their resources and their file names.
#include <platform/core/cstring.h>
#include <platform/core/fileops.h>
#include <platform/resources/module.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "platform/resources/res_stream_builder.h"

namespace {

using qs_test::ResStreamBuilder;

// Checks the module registry against the running test binary: modules are registered with
// hand-built resource streams, then queried through the resource and file name calls. Registration
// finds the shared object or program that holds the given address, so passing this variable gives
// each record the test program's own path and load address. The registry is process-wide and
// outlives each test, so a test unregisters the modules it adds, mostly through a scoped wrapper.
int g_symbolInThisProgram = 0;

// A module registered for one test and unregistered after it.
class RegisteredModule {
 public:
  // The handle is null when the address lies in no loaded object; the destructor may still pass it
  // on, since unregistering null does nothing.
  explicit RegisteredModule(const std::vector<BYTE>& res)
      : m_handle(QsRegisterModule(&g_symbolInThisProgram, res.data(), res.size())) {}
  ~RegisteredModule() { QsUnregisterModule(m_handle); }
  HINSTANCE get() const { return m_handle; }

 private:
  HINSTANCE m_handle;
};

std::u16string ProgramPathInModuleForm() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  // readlink writes no terminating zero, so the length must come from its result. A failure gives
  // an empty path, which the size assertion in the file name test catches.
  std::string native(buffer, static_cast<size_t>(n > 0 ? n : 0));
  std::u16string path(native.begin(), native.end());  // test paths are ASCII
  for (char16_t& c : path)
    if (c == u'/') c = u'\\';
  return path;
}

TEST(ModuleRegistryTest, RegisteredResourcesAreFoundLoadedAndSized) {
  // Seven bytes, so the stream adds one byte of padding; the size reported below must be 7, not 8.
  const std::vector<BYTE> data = {0x28, 0, 0, 0, 7, 7, 7};
  RegisteredModule module(ResStreamBuilder().Add(WORD{2}, WORD{32552}, data).Add(WORD{24}, WORD{2}, {'<', '/'}).Bytes());
  ASSERT_NE(module.get(), nullptr);

  HRSRC bitmap = FindResourceW(module.get(), MAKEINTRESOURCEW(32552), RT_BITMAP);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(SizeofResource(module.get(), bitmap), data.size());
  HGLOBAL loaded = LoadResource(module.get(), bitmap);
  ASSERT_NE(loaded, nullptr);
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
  EXPECT_EQ(std::vector<BYTE>(bytes, bytes + data.size()), data);

  // The last error tells which key failed: here the type exists but the name does not, while the
  // dialog lookup below fails on the type.
  EXPECT_EQ(FindResourceW(module.get(), MAKEINTRESOURCEW(32553), RT_BITMAP), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(FindResourceW(module.get(), MAKEINTRESOURCEW(32552), RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
}

TEST(ModuleRegistryTest, TheRegistrationKeepsItsOwnCopyOfTheBytes) {
  std::vector<BYTE> res = ResStreamBuilder().Add(WORD{10}, WORD{1}, {1, 2, 3, 4}).Bytes();
  HINSTANCE module = QsRegisterModule(&g_symbolInThisProgram, res.data(), res.size());
  // Overwriting before releasing matters: shrink_to_fit is only a request, so the changed bytes
  // expose a borrowed pointer even if the memory stays allocated.
  std::fill(res.begin(), res.end(), 0xEE);
  res.clear();
  res.shrink_to_fit();
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(10));
  ASSERT_NE(found, nullptr);
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 4), (std::vector<BYTE>{1, 2, 3, 4}));
  QsUnregisterModule(module);
}

TEST(ModuleRegistryTest, HandlesOfAnUnregisteredModuleAreRefused) {
  HINSTANCE module;
  HRSRC found;
  {
    RegisteredModule registered(ResStreamBuilder().Add(WORD{10}, WORD{1}, {1}).Bytes());
    // Both handles are kept past the scope on purpose. Leaving it deletes the record and its
    // index, so from then on they point to freed memory.
    module = registered.get();
    found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(10));
    ASSERT_NE(found, nullptr);
  }
  // Only compared against the live modules, never read.
  EXPECT_EQ(LoadResource(module, found), nullptr);
  EXPECT_EQ(SizeofResource(module, found), 0u);
  EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(10)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  WCHAR buffer[8];
  EXPECT_EQ(GetModuleFileNameW(module, buffer, 8), 0u);
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
}

TEST(ModuleRegistryTest, ADamagedStreamGivesAModuleWithoutResources) {
  std::vector<BYTE> res = ResStreamBuilder().Add(WORD{2}, WORD{1}, {1, 2, 3, 4}).Add(WORD{2}, WORD{2}, {5}).Bytes();
  // The second entry takes 36 bytes: a 32-byte header, one data byte and three of padding.
  // Removing six leaves 30, less than its header size claims, so parsing fails.
  res.resize(res.size() - 6);  // cuts into the second entry
  RegisteredModule module(res);
  ASSERT_NE(module.get(), nullptr) << "the module still loads";
  // The first entry is intact, yet it is not found: the index takes over its entries only after
  // the whole stream has parsed.
  EXPECT_EQ(FindResourceW(module.get(), MAKEINTRESOURCEW(1), RT_BITMAP), nullptr);
}

TEST(ModuleRegistryTest, AnAddressOutsideEveryObjectRegistersNothing) {
  int onTheStack = 0;
  // The stack belongs to no loaded object, so the address lookup fails before a record is created.
  EXPECT_EQ(QsRegisterModule(&onTheStack, nullptr, 0), nullptr);
}

TEST(ModuleRegistryTest, TheProgramIsAModuleWithoutResources) {
  HINSTANCE program = AfxGetInstanceHandle();
  ASSERT_NE(program, nullptr);
  // The program is the default when no resource handle is set, so this relies on earlier tests
  // having put the handle back.
  EXPECT_EQ(AfxGetResourceHandle(), program);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_BITMAP), nullptr);
  EXPECT_EQ(FindResourceW(program, MAKEINTRESOURCEW(1), RT_BITMAP), nullptr);
  QsUnregisterModule(program);  // refused: the program stays
  EXPECT_EQ(AfxGetInstanceHandle(), program);
  WCHAR buffer[MAX_PATH];
  EXPECT_GT(GetModuleFileNameW(program, buffer, MAX_PATH), 0u);
}

TEST(ModuleRegistryTest, FileNameIsTheObjectsPathInModuleFormTruncatedLikeTheSystem) {
  RegisteredModule module(ResStreamBuilder().Bytes());
  const std::u16string expected = ProgramPathInModuleForm();
  // The cases with sizes 4 and 1 must truncate, which needs a path longer than that.
  ASSERT_GT(expected.size(), 4u);
  ASSERT_EQ(expected[0], u'\\');
  const DWORD length = static_cast<DWORD>(expected.size());

  // A buffer of exactly the path length has no room for the zero, so it loses one unit, yet it
  // returns the same number as a full copy. Only the last error separates the two. With size 4,
  // three units and the zero are written and 4 is returned.
  struct Case {
    DWORD size;
    DWORD result;
    size_t copied;  // units before the terminating zero
    DWORD lastError;
  } cases[] = {
      {length + 10, length, expected.size(), ERROR_SUCCESS},
      {length + 1, length, expected.size(), ERROR_SUCCESS},
      {length, length, expected.size() - 1, ERROR_INSUFFICIENT_BUFFER},
      {4, 4, 3, ERROR_INSUFFICIENT_BUFFER},
      {1, 1, 0, ERROR_INSUFFICIENT_BUFFER},
  };
  for (const Case& c : cases) {
    // The buffer is larger than any size passed in, so the check one past the zero stays in range
    // and a '#' there shows where writing stopped.
    std::u16string buffer(length + 16, u'#');
    // A leftover error value, so the cases that fit prove that the call itself resets the last
    // error on success.
    SetLastError(12345);
    EXPECT_EQ(GetModuleFileNameW(module.get(), buffer.data(), c.size), c.result) << "size " << c.size;
    EXPECT_EQ(buffer.substr(0, c.copied), expected.substr(0, c.copied)) << "size " << c.size;
    EXPECT_EQ(buffer[c.copied], u'\0') << "size " << c.size;
    EXPECT_EQ(buffer[c.copied + 1], u'#') << "nothing written past the zero, size " << c.size;
    EXPECT_EQ(GetLastError(), c.lastError) << "size " << c.size;
  }
  WCHAR untouched = u'#';
  EXPECT_EQ(GetModuleFileNameW(module.get(), &untouched, 0), 0u);
  EXPECT_EQ(untouched, u'#');
  // A null module is the program, which here is the same file.
  std::u16string program(length + 1, u'#');
  EXPECT_EQ(GetModuleFileNameW(nullptr, program.data(), length + 1), length);
  EXPECT_EQ(program.substr(0, length), expected);
}

TEST(ModuleRegistryTest, AttachFailureIsReportedForTheModulesAddresses) {
  RegisteredModule module(ResStreamBuilder().Bytes());
  // The latest registration with the same load address answers, which is the module just made; its
  // flag starts out false.
  EXPECT_FALSE(QsModuleAttachFailed(&g_symbolInThisProgram));
  QsSetModuleAttachFailed(module.get());
  EXPECT_TRUE(QsModuleAttachFailed(&g_symbolInThisProgram));
  // A function's address resolves to the same load address as the variable's, and that address is
  // what the records are matched on.
  EXPECT_TRUE(QsModuleAttachFailed(reinterpret_cast<const void*>(&ProgramPathInModuleForm)))
      << "any address inside the same object";
  int onTheStack = 0;
  EXPECT_FALSE(QsModuleAttachFailed(&onTheStack));
  QsSetModuleAttachFailed(nullptr);  // ignored
}

}  // namespace
