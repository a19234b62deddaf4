/*
 * Runs InterpretOpen against a real temporary folder, since its answers depend on which files and
 * folders exist. The fixture makes the folder with one subfolder and two small files, and removes
 * it afterwards. Each row of the table gives typed text, flags and a default extension, and the
 * choice that comes back is turned into a short sentence, so one string comparison covers its
 * kind, folder, names and reason.
 */
#include "platform/commdlg/open_choice.h"

#include <platform/commdlg/commdlg.h>
#include <platform/core/fileops.h>

#include "platform/commdlg/native_paths.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/testing/test_support.h"

namespace {

using qs::commdlg::InterpretOpen;
using qs::commdlg::OpenChoice;

class OpenChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the name it chose in place of the X's.
    char pattern[] = "/tmp/qs-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    ASSERT_EQ(::mkdir((m_dir + "/pics").c_str(), 0755), 0);
    // The stream is a temporary that closes at the end of the statement, so the file is written
    // out before a test looks at it.
    std::ofstream(m_dir + "/pics/a.jpg") << "x";
    std::ofstream(m_dir + "/b.png") << "x";
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0); }
  std::string m_dir;
};

// Says a choice in words, with `base` shortened to "~" because the temporary folder has another
// name on each run. A path outside `base` stays whole, as the parent folder does in the ".." row.
std::string Describe(const OpenChoice& c, const std::string& base) {
  auto rel = [&](const std::string& p) { return p.compare(0, base.size(), base) == 0 ? "~" + p.substr(base.size()) : p; };
  switch (c.kind) {
    case OpenChoice::kNothing: return "nothing";
    case OpenChoice::kNavigate: return "go " + rel(c.folder);
    case OpenChoice::kSetPattern: return "show " + c.pattern.ToUtf8() + " in " + rel(c.folder);
    // The number is the place of the reason in OpenChoice::Reason, so "refuse 2" is
    // kSeveralFolders and "refuse 5" kPathMissing. Reordering that enum changes what the rows must
    // expect.
    case OpenChoice::kRefuse: return "refuse " + std::to_string(c.reason);
    case OpenChoice::kAccept: {
      std::string out = "take " + rel(c.folder) + ":";
      for (const auto& n : c.names) out += " " + n.ToUtf8();
      return out;
    }
  }
  return "?";
}

TEST_F(OpenChoiceTest, WhatOpenDoesWithTheTypedText) {
  // Holds OFN_NOVALIDATE as well, so rows using it skip the character check; the row with "y*.jpg"
  // passes OFN_ALLOWMULTISELECT alone to have the check made on one of several names.
  const DWORD multi = OFN_ALLOWMULTISELECT | OFN_NOVALIDATE | OFN_HIDEREADONLY;
  const DWORD single = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // The same folder in the module's form, for the row that types an absolute path.
  const std::string module = QsModulePath(CString::FromUtf8(m_dir)).ToUtf8();
  const struct {
    std::u16string typed;
    DWORD flags;
    const char16_t* defExt;
    std::string outcome;
  } cases[] = {
      {u"", single, nullptr, "nothing"},
      {u"  ", single, nullptr, "nothing"},
      {u"pics", single, nullptr, "go ~/pics"},
      {u"pics\\", single, nullptr, "go ~/pics"},
      {u"..", single, nullptr, "go " + qs::commdlg::DirName(m_dir)},
      {CString::FromUtf8(module + "\\pics").Str().data(), single, nullptr, "go ~/pics"},  // an absolute module path
      {u"*.png", single, nullptr, "show *.png in ~"},
      {u"pics\\*.gif", single, nullptr, "show *.gif in ~/pics"},
      {u"nowhere\\*.gif", single, nullptr, "refuse 5"},
      {u"b.png", single, nullptr, "take ~: b.png"},
      {u"pics\\a.jpg", single, nullptr, "take ~/pics: a.jpg"},
      {u"new name.jpg", single, nullptr, "take ~: new name.jpg"},  // need not exist
      {u"new name", single, u"png", "take ~: new name.png"},
      {u"\"b.png\"", single, nullptr, "take ~: b.png"},
      {u"\"b.png\" \"c.png\"", single, nullptr, "refuse 1"},
      {u"\"b.png\" \"c.png\"", multi, nullptr, "take ~: b.png c.png"},
      {u"\"b.png\" \"pics\\a.jpg\"", multi, nullptr, "refuse 2"},
      {u"a<b.jpg", single, nullptr, "refuse 3"},
      {u"a<b.jpg", multi, nullptr, "take ~: a<b.jpg"},  // OFN_NOVALIDATE takes it as typed
      {u"\"x.jpg\" \"y*.jpg\"", OFN_ALLOWMULTISELECT, nullptr, "refuse 3"},
      {u"missing.jpg", single | OFN_FILEMUSTEXIST, nullptr, "refuse 4"},
      {u"nowhere\\x.jpg", single | OFN_PATHMUSTEXIST, nullptr, "refuse 5"},
      {u"nowhere\\x.jpg", single, nullptr, "take ~/nowhere: x.jpg"},
      {u"Q:\\pics\\x.jpg", single, nullptr, "refuse 5"},  // a drive no folder stands for
      {u"\"a.jpg\" \"Q:\\b.jpg\"", multi, nullptr, "refuse 5"},
  };
  for (const auto& c : cases) {
    const OpenChoice got = InterpretOpen(m_dir, c.typed.c_str(), c.flags, c.defExt);
    EXPECT_EQ(Describe(got, m_dir), c.outcome) << CString(c.typed.c_str()).ToUtf8();
  }
}

}  // namespace
