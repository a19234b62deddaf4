/*
 * Checks the suffix rule of HelpDocumentPath on a table of module paths, with an empty document
 * where nothing should be opened. Only strings are compared, so no document has to exist and no
 * shell is called.
 */
#include "editor/help_document.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpDocumentPathTest, TheModuleSuffixBecomesPdf) {
  const struct {
    LPCWSTR module;
    LPCWSTR document;
  } cases[] = {
      {u"C:\\Ext\\Lumireel.qsm64", u"C:\\Ext\\Lumireel.pdf"},  // not Lumireel.pdf64
      {u"C:\\Ext\\Lumireel.qsm", u"C:\\Ext\\Lumireel.pdf"},
      {u"C:\\Ext\\Lumireel.uqsm", u"C:\\Ext\\Lumireel.pdf"},
      {u"\\home\\me\\build\\bin\\lumireel.qsm", u"\\home\\me\\build\\bin\\lumireel.pdf"},
      {u"C:\\Ext\\LUMIREEL.QSM", u"C:\\Ext\\LUMIREEL.pdf"},      // file names ignore case there
      {u"C:\\a.qsm\\b.uqsm\\Lumireel.qsm", u"C:\\a.qsm\\b.uqsm\\Lumireel.pdf"},  // folders keep their names
      {u"C:\\Ext\\Lumireel.dll", u""},                          // not a module name: nothing to open
      {u"C:\\Ext\\Lumireel.qsm.bak", u""},
      {u"", u""},
  };
  for (const auto& c : cases) {
    // The module path in the message tells which row failed.
    EXPECT_EQ(HelpDocumentPath(c.module).ToUtf8(), CString(c.document).ToUtf8()) << CString(c.module).ToUtf8();
  }
  // The function turns null into an empty string first, so it ends like the empty path in the
  // table.
  EXPECT_TRUE(HelpDocumentPath(nullptr).IsEmpty());
}

}  // namespace
