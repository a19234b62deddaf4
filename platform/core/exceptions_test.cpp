/*
 * Provokes each throw helper through CatchAs, which hands back the exception so that its cause,
 * file name, system error and text can be read after the throw. The second test needs no throw: it
 * builds a file exception directly and has its message written into buffers of two sizes.
 */
#include <platform/core/exceptions.h>

#include "platform/testing/test_support.h"

using qs_test::CatchAs;

namespace {

TEST(Exceptions, ThrowHelpersThrowOwnedPointersWithTheirDetails) {
  auto archive = CatchAs<CArchiveException>([] { AfxThrowArchiveException(CArchiveException::readOnly, u"\\d\\a.qsp"); });
  // Each ASSERT on a result ends the test before the lines that dereference it.
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->m_cause, CArchiveException::readOnly);
  EXPECT_EQ(archive->m_strFileName, CString(u"\\d\\a.qsp"));

  auto file = CatchAs<CFileException>([] { AfxThrowFileException(CFileException::diskFull, 28, u"x.jpg"); });
  ASSERT_TRUE(file);
  EXPECT_EQ(file->m_cause, CFileException::diskFull);
  EXPECT_EQ(file->m_lOsError, 28);
  EXPECT_EQ(file->GetErrorText(), CString(u"disk full: x.jpg"));

  // Each is caught as its base too, as a catcher of any platform failure would.
  auto any = CatchAs<CException>([] { AfxThrowInvalidArgException(); });
  ASSERT_TRUE(any);
  EXPECT_NE(dynamic_cast<CInvalidArgException*>(any.get()), nullptr);
  EXPECT_EQ(any->GetErrorText(), CString(u"invalid argument"));

  auto memory = CatchAs<CMemoryException>([] { AfxThrowMemoryException(); });
  ASSERT_TRUE(memory);
  EXPECT_EQ(memory->GetErrorText(), CString(u"out of memory"));
  EXPECT_TRUE(CatchAs<CNotSupportedException>([] { AfxThrowNotSupportedException(); }));
}

TEST(Exceptions, ErrorMessageIsCutToTheBuffer) {
  const CFileException e(CFileException::fileNotFound, 2, u"a.png");
  WCHAR buffer[64];
  // Starts at 99 so that the 0 expected below proves the call wrote it.
  UINT help = 99;
  EXPECT_TRUE(e.GetErrorMessage(buffer, 64, &help));
  EXPECT_EQ(CString(buffer), CString(u"file not found: a.png"));
  EXPECT_EQ(help, 0u);
  // Five units hold four characters and the terminator, so "file not found: a.png" becomes "file";
  // a cut message still counts as success.
  EXPECT_TRUE(e.GetErrorMessage(buffer, 5));
  EXPECT_EQ(CString(buffer), CString(u"file"));
}

}  // namespace
