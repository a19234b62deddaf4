// Extension modules in the resource chain: linking, lookup order, clean-up.
#include <platform/resources/module.h>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/resources/res_stream_builder.h"

namespace {

using qs_test::ResStreamBuilder;

// Drives the resource chain with modules built in memory: a stream is registered as a module, an
// extension record is initialised for it, and a library made from that record links itself in at
// the head. The tests then compare the chain order or the module a lookup returns. Registry, chain
// head and resource handle are process-wide, so the fixture undoes changes to them before the next
// test. Modules register with this variable's address, so their records share one path and load
// address.
int g_anchor = 0;

// Registers hand-made modules and leaves the chain as it found it.
class ModuleChainTest : public testing::Test {
 protected:
  ~ModuleChainTest() override {
    // Frees the libraries that Attach allocated and that are still linked. A library a test
    // already deleted has unlinked itself, and a record no longer initialised returns at once.
    for (AFX_EXTENSION_MODULE& state : m_states) AfxTermExtensionModule(state, FALSE);
    for (HINSTANCE m : m_modules) QsUnregisterModule(m);
    AfxSetResourceHandle(AfxGetInstanceHandle());
  }

  HINSTANCE Register(const ResStreamBuilder& res) {
    const auto& bytes = res.Bytes();
    // The registry copies the bytes, so the builder may be a temporary that dies after this call.
    HINSTANCE m = QsRegisterModule(&g_anchor, bytes.data(), bytes.size());
    m_modules.push_back(m);
    return m;
  }
  // Module records outlive the test body, so the fixture can clean up.
  AFX_EXTENSION_MODULE& NewState() { return m_states.emplace_back(); }
  // An extension module as its entry starts it: record, then one library.
  CDynLinkLibrary* Attach(AFX_EXTENSION_MODULE& state, HINSTANCE module, BOOL system = FALSE) {
    // The library's constructor copies both handles out of the record, so the record has to be
    // filled first.
    EXPECT_TRUE(AfxInitExtensionModule(state, module));
    return new CDynLinkLibrary(state, system);
  }
  static std::vector<CDynLinkLibrary*> Chain() {
    std::vector<CDynLinkLibrary*> chain;
    for (CDynLinkLibrary* l = QsFirstDynLinkLibrary(); l != nullptr; l = l->m_pNextDLL) chain.push_back(l);
    return chain;
  }

  std::vector<HINSTANCE> m_modules;
  // A deque, because tests hold references to earlier records while adding more; a vector could
  // move its elements as it grows and leave those references dangling.
  std::deque<AFX_EXTENSION_MODULE> m_states;
};

ResStreamBuilder WithBitmap(WORD id, BYTE marker) {
  ResStreamBuilder b;
  b.Add(WORD{2}, id, {marker});
  return b;
}

TEST_F(ModuleChainTest, InitFillsTheRecordAndRefusesANullModule) {
  HINSTANCE module = Register(ResStreamBuilder());
  AFX_EXTENSION_MODULE& state = NewState();
  // The null module is refused before any field is written, so the same record can still be
  // initialised below.
  EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
  EXPECT_FALSE(state.bInitialized);
  ASSERT_TRUE(AfxInitExtensionModule(state, module));
  EXPECT_TRUE(state.bInitialized);
  EXPECT_EQ(state.hModule, module);
  EXPECT_EQ(state.hResource, module);
  EXPECT_TRUE(AfxInitExtensionModule(state, module)) << "a second start of the same module succeeds";
}

TEST_F(ModuleChainTest, LibrariesLinkAtTheHeadAndUnlinkWhenDeleted) {
  AFX_EXTENSION_MODULE &a = NewState(), &b = NewState(), &c = NewState();
  CDynLinkLibrary* la = Attach(a, Register(ResStreamBuilder()));
  CDynLinkLibrary* lb = Attach(b, Register(ResStreamBuilder()));
  CDynLinkLibrary* lc = Attach(c, Register(ResStreamBuilder()));
  EXPECT_EQ(la->m_hModule, a.hModule);
  EXPECT_EQ(la->m_hResource, a.hResource);
  EXPECT_EQ(Chain(), (std::vector<CDynLinkLibrary*>{lc, lb, la}));
  // lb sits in the middle, so its removal patches lc's next pointer; deleting lc afterwards
  // patches the chain head instead.
  delete lb;
  EXPECT_EQ(Chain(), (std::vector<CDynLinkLibrary*>{lc, la}));
  delete lc;
  EXPECT_EQ(Chain(), (std::vector<CDynLinkLibrary*>{la}));
}

TEST_F(ModuleChainTest, LookupPrefersTheApplicationThenTheChainThenSystemModules) {
  AFX_EXTENSION_MODULE &older = NewState(), &newer = NewState(), &system = NewState();
  HINSTANCE mOlder = Register(WithBitmap(1, 0).Add(WORD{2}, WORD{2}, {0}));
  HINSTANCE mNewer = Register(WithBitmap(1, 1).Add(WORD{5}, std::u16string(u"PAGE"), {1}));
  HINSTANCE mSystem = Register(WithBitmap(1, 2).Add(WORD{2}, WORD{3}, {2}));
  HINSTANCE mApp = Register(WithBitmap(4, 3));
  Attach(older, mOlder);
  Attach(newer, mNewer);
  Attach(system, mSystem, TRUE);  // at the head of the chain, yet searched last

  // Bitmap 1 is in all three linked modules. The chain runs system, newer, older, but the first
  // pass skips system modules, so newer answers.
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(1), RT_BITMAP), mNewer)
      << "the most recently linked module that is not a system module";
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(2), RT_BITMAP), mOlder);
  EXPECT_EQ(AfxFindResourceHandle(u"page", RT_DIALOG), mNewer);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(3), RT_BITMAP), mSystem);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4), RT_BITMAP), AfxGetInstanceHandle())
      << "a module outside the chain is not searched: the application's resource handle";

  // The application's resources win over every module's.
  AfxSetResourceHandle(mApp);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(4), RT_BITMAP), mApp);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(1), RT_BITMAP), mNewer);
  // A miss returns the current resource handle, not null, so the result alone does not tell a
  // caller that the resource exists.
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(99), RT_BITMAP), mApp);
}

TEST_F(ModuleChainTest, TermRemovesOnlyItsOwnModulesLibraries) {
  AFX_EXTENSION_MODULE &a = NewState(), &b = NewState();
  HINSTANCE ma = Register(WithBitmap(7, 0));
  HINSTANCE mb = Register(WithBitmap(7, 1));
  CDynLinkLibrary* a1 = Attach(a, ma);
  CDynLinkLibrary* b1 = Attach(b, mb);
  // A second library on the same record, placed so that a's libraries stand on both sides of b's.
  CDynLinkLibrary* a2 = new CDynLinkLibrary(a);
  EXPECT_EQ(Chain(), (std::vector<CDynLinkLibrary*>{a2, b1, a1}));
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(7), RT_BITMAP), ma);

  AfxTermExtensionModule(a, FALSE);
  EXPECT_EQ(Chain(), (std::vector<CDynLinkLibrary*>{b1}));
  EXPECT_FALSE(a.bInitialized);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(7), RT_BITMAP), mb);
  AfxTermExtensionModule(a, FALSE);  // a second term has nothing left to do
  EXPECT_EQ(Chain(), (std::vector<CDynLinkLibrary*>{b1}));
}

TEST_F(ModuleChainTest, TermWithAllRemovesEveryLibrary) {
  AFX_EXTENSION_MODULE &a = NewState(), &b = NewState();
  Attach(a, Register(ResStreamBuilder()));
  Attach(b, Register(ResStreamBuilder()));
  // With the second argument TRUE the owner check is skipped, so b's record also deletes a's
  // library.
  AfxTermExtensionModule(b, TRUE);
  EXPECT_TRUE(Chain().empty());
}

TEST_F(ModuleChainTest, AnUnregisteredModuleLeftInTheChainIsSkipped) {
  AFX_EXTENSION_MODULE &a = NewState(), &b = NewState();
  HINSTANCE ma = Register(WithBitmap(8, 0));
  Attach(a, ma);
  HINSTANCE mb = Register(WithBitmap(8, 1));
  Attach(b, mb);
  // Unloaded without its detach: the chain still names it, lookups must not.
  QsUnregisterModule(mb);
  // mb was registered last, so this drops its handle from the clean-up list. Its library is still
  // freed by the fixture, which matches on the stored handle without reading the module.
  m_modules.pop_back();
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(8), RT_BITMAP), ma);
}

}  // namespace
