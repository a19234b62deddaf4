/*
 * Checks the order in which windows get their messages, from creation through sending and posting
 * to destruction, and what is left once a window has gone. The tests make small windows, act on
 * them and compare the recorded messages with an expected sequence. Where a test needs its own
 * answer to a message, it installs a handler through Extra(), which sets a flag for the messages
 * it takes over. The last test feeds hand-made records to the sequence checker itself, so that the
 * other tests can rely on its verdict.
 */
#include "platform/testing/ui_test_support.h"

#include <vector>

using qs::testing::ExpectSequence;
using qs::testing::Extra;
using qs::testing::ForgetMessages;
using qs::testing::In;
using qs::testing::MakeChild;
using qs::testing::MakeTop;
using qs::testing::Only;

namespace {

using WindowMessages = qs::testing::UiTest;

TEST_F(WindowMessages, CreateThenDestroyChildrenFirstWithNcDestroyLast) {
  HWND top = MakeTop(u"top", RECT{0, 0, 200, 100});
  HWND a = MakeChild(top, u"a", RECT{0, 0, 50, 20}, 1);
  MakeChild(a, u"a1", RECT{0, 0, 10, 10}, 2);
  MakeChild(top, u"b", RECT{60, 0, 110, 20}, 3);
  ExpectSequence(Only{{WM_NCCREATE}, {WM_CREATE}},
                 {In("top", {WM_NCCREATE}), In("top", {WM_CREATE}), In("a", {WM_NCCREATE}), In("a", {WM_CREATE}),
                  In("a1", {WM_NCCREATE}), In("a1", {WM_CREATE}), In("b", {WM_NCCREATE}), In("b", {WM_CREATE})});
  ASSERT_TRUE(DestroyWindow(top));
  // Each child is finished, with its own children, before the next one starts: a gets WM_DESTROY,
  // a1 goes completely, a gets WM_NCDESTROY, and only then does b begin. The top window's two
  // messages enclose all of this.
  ExpectSequence(Only{{WM_DESTROY}, {WM_NCDESTROY}},
                 {In("top", {WM_DESTROY}), In("a", {WM_DESTROY}), In("a1", {WM_DESTROY}), In("a1", {WM_NCDESTROY}),
                  In("a", {WM_NCDESTROY}), In("b", {WM_DESTROY}), In("b", {WM_NCDESTROY}),
                  In("top", {WM_NCDESTROY})});
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(a));
}

TEST_F(WindowMessages, RefusedCreationGivesNoWindow) {
  const int before = QsWindowCount();
  // Each message has its own value for refusal: 0 stops creation at WM_NCCREATE, -1 at WM_CREATE.
  for (const LRESULT refusal : {LRESULT{0}, LRESULT{-1}}) {
    Extra() = [&](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
      const bool refuse = refusal == 0 ? m == WM_NCCREATE : m == WM_CREATE;
      *handled = refuse;
      return refusal;
    };
    EXPECT_EQ(MakeTop(u"refused", RECT{0, 0, 10, 10}), nullptr) << refusal;
    // The record is already in the handle table when either message is sent, so an unchanged count
    // shows that a refused window was taken out again.
    EXPECT_EQ(QsWindowCount(), before);
  }
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(WindowMessages, SendIsSynchronousAndReentrant) {
  HWND top = MakeTop(u"top", RECT{0, 0, 10, 10});
  std::vector<WPARAM> seen;
  Extra() = [&](HWND w, UINT m, WPARAM wp, LPARAM, bool* handled) -> LRESULT {
    if (m != WM_USER) return 0;
    *handled = true;
    seen.push_back(wp);
    // A handler sending to its own window gets the answer before going on.
    const LRESULT inner = wp < 3 ? SendMessageW(w, WM_USER, wp + 1, 0) : 0;
    // Worked from the inside out: 3 answers 30, 2 answers 20 + 30 = 50, and 1 answers 10 + 50 =
    // 60.
    return static_cast<LRESULT>(wp) * 10 + inner;
  };
  EXPECT_EQ(SendMessageW(top, WM_USER, 1, 0), 10 + 20 + 30);
  // The value is noted before the inner send, so the outermost call comes first.
  EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2, 3}));
  DestroyWindow(top);
  EXPECT_EQ(SendMessageW(top, WM_USER, 1, 0), 0);
}

TEST_F(WindowMessages, PostedMessagesComeInOrderAndGoWithTheirWindow) {
  HWND one = MakeTop(u"one", RECT{0, 0, 10, 10});
  HWND two = MakeTop(u"two", RECT{20, 0, 30, 10});
  // Messages left from creating the windows are handled first, so that the queue then holds only
  // what the test posts.
  qs::automation::PumpUntilIdle();
  ForgetMessages();
  EXPECT_TRUE(PostMessageW(one, WM_USER, 1, 0));
  EXPECT_TRUE(PostMessageW(two, WM_USER, 2, 0));
  EXPECT_TRUE(PostMessageW(one, WM_USER, 3, 0));
  ExpectSequence({}, "posting calls nothing");
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, two, 0, 0, PM_REMOVE));  // a filter takes that window's first
  // Message 1 was posted earlier but belongs to the other window, so the filter passes over it.
  EXPECT_EQ(msg.wParam, 2u);
  DestroyWindow(one);
  // Message 2 was taken out above, and DestroyWindow dropped 1 and 3, so no WM_USER is left for
  // any window.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE)) << "one's messages went with it";
  EXPECT_FALSE(PostMessageW(one, WM_USER, 0, 0));
  DestroyWindow(two);
}

// A window object that deletes itself when its window goes.
class SelfDeleting : public CWnd {
 public:
  explicit SelfDeleting(bool* deleted) : m_deleted(deleted) {}
  // The flag belongs to the test and must outlive the object, since it is written while the object
  // is being destroyed.
  ~SelfDeleting() override { *m_deleted = true; }
  // The object must come from new, and nothing may touch its members after this call.
  void PostNcDestroy() override { delete this; }

 private:
  bool* m_deleted;
};

TEST_F(WindowMessages, WindowObjectMayDeleteItselfAtNcDestroy) {
  bool deleted = false;
  auto* wnd = new SelfDeleting(&deleted);
  ASSERT_TRUE(wnd->CreateEx(0, AfxRegisterWndClass(0), u"self", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
  HWND h = wnd->m_hWnd;
  EXPECT_EQ(CWnd::FromHandlePermanent(h), wnd);
  // From here on wnd points to a deleted object, so the checks below use only the saved handle and
  // the flag.
  DestroyWindow(h);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

// The one checker of the window tests fails for each way a sequence can
// differ, and only then.
TEST(MessageSequence, MatchesOnlyWhatTheTableSays) {
  using qs::testing::ExpectedMessage;
  using qs::testing::NoteFields;
  using qs::testing::Notified;
  using qs::testing::RecordedMessage;
  using qs::testing::SequenceIs;
  using qs::testing::wparam;
  RecordedMessage changed{"parent", WM_NOTIFY, 7, 0, {}};
  // The mask says which fields the notification carries. Width is not among them, so the case that
  // expects Width(0) must fail and not match a field that merely happens to be zero.
  changed.note.has = NoteFields::kCode | NoteFields::kItem;
  changed.note.code = LVN_ITEMCHANGED;
  changed.note.item = 2;
  const std::vector<RecordedMessage> got{{"a", WM_SETFOCUS, 0, 0, {}},
                                         {"b", WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), 0, {}},
                                         changed};
  // Each row is compared with the same three recorded messages. The failing rows differ in one
  // respect, such as receiver, parameter, order or number, so a check that the checker skipped
  // would show up under that row's name.
  const struct {
    const char* what;
    std::vector<ExpectedMessage> expected;
    bool matches;
  } cases[] = {
      {"the same", {In("a", {WM_SETFOCUS}), {WM_COMMAND, wparam, MAKEWPARAM(5, BN_CLICKED)},
                    Notified(LVN_ITEMCHANGED).Item(2)}, true},
      {"fields not named are not checked", {{WM_SETFOCUS}, {WM_COMMAND}, {WM_NOTIFY}}, true},
      {"another receiver", {In("b", {WM_SETFOCUS}), {WM_COMMAND}, {WM_NOTIFY}}, false},
      {"another wParam", {{WM_SETFOCUS}, {WM_COMMAND, wparam, MAKEWPARAM(6, BN_CLICKED)}, {WM_NOTIFY}}, false},
      {"another code", {{WM_SETFOCUS}, {WM_COMMAND}, Notified(LVN_INSERTITEM)}, false},
      {"another item", {{WM_SETFOCUS}, {WM_COMMAND}, Notified(LVN_ITEMCHANGED).Item(3)}, false},
      {"a field the notification does not carry", {{WM_SETFOCUS}, {WM_COMMAND}, Notified(LVN_ITEMCHANGED).Width(0)},
       false},
      {"another order", {{WM_COMMAND}, {WM_SETFOCUS}, {WM_NOTIFY}}, false},
      {"one missing", {{WM_SETFOCUS}, {WM_COMMAND}}, false},
      {"one more", {{WM_SETFOCUS}, {WM_COMMAND}, {WM_NOTIFY}, {WM_NOTIFY}}, false},
      {"none", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<bool>(SequenceIs(got, c.expected)), c.matches) << c.what;
  // The row with no expectations fails because three messages came. Two empty sequences are the
  // case where an empty table must match.
  EXPECT_TRUE(SequenceIs({}, {})) << "nothing came, nothing expected";
}

}  // namespace
