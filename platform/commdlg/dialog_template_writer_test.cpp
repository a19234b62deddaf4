/*
 * Writes a small dialog template and parses it back, so that the writer and QsParseDialogTemplate
 * must agree on the layout.
 */
#include "platform/commdlg/dialog_template_writer.h"

#include <platform/resources/dialog_template.h>
#include <platform/ui/window.h>

#include <gtest/gtest.h>

#include "platform/testing/test_support.h"

namespace {

using qs::commdlg::DialogTemplateWriter;

TEST(DialogTemplateWriterTest, ReadsBackAsTheResourceCompilerWouldWriteIt) {
  DialogTemplateWriter w(WS_POPUP | WS_CAPTION | qs::commdlg::kDsModalFrame, u"Open", 280, 164);
  w.Add(u"Static", u"Look &in:", -1, WS_CHILD | WS_VISIBLE, 7, 6, 40, 8);
  w.Add(u"SysListView32", u"", 1120, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 24, 266, 95, WS_EX_CLIENTEDGE);
  w.Add(u"Button", u"&Open", 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 222, 126, 50, 14);

  DialogTemplate t;
  ASSERT_TRUE(QsParseDialogTemplate(static_cast<const BYTE*>(w.Template()), w.Size(), t));
  // kDsSetFont was not passed in; the constructor adds it, as it always writes the font fields.
  EXPECT_EQ(t.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | qs::commdlg::kDsModalFrame | qs::commdlg::kDsSetFont));
  EXPECT_EQ(t.title, u"Open");
  EXPECT_EQ(t.cx, 280);
  EXPECT_EQ(t.cy, 164);
  EXPECT_TRUE(t.hasFont);
  EXPECT_EQ(t.pointSize, 8);
  EXPECT_EQ(t.faceName, u"MS Shell Dlg");
  // The writer patches this count into the header after each Add.
  ASSERT_EQ(t.items.size(), 3u);
  // An id of -1 is stored as a DWORD of all ones and has to come back signed.
  EXPECT_EQ(t.items[0].id, -1);
  EXPECT_EQ(t.items[0].windowClass.text, u"Static");
  EXPECT_EQ(t.items[0].title.text, u"Look &in:");
  EXPECT_EQ(t.items[1].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(t.items[1].windowClass.text, u"SysListView32");
  EXPECT_EQ(t.items[1].cy, 95);
  EXPECT_EQ(t.items[2].id, 1);
  EXPECT_EQ(t.items[2].title.text, u"&Open");
  // The dialog manager needs a DWORD-aligned template.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w.Template()) % 4, 0u);
}

}  // namespace
