// CString in archives. Storing always writes the Unicode form: the marker
// FF FE FF, the length escapes, then UTF-16LE units. Loading also accepts the
// narrow form of older documents: the same length escapes without the marker
// and one Windows-1252 byte per character. A length that the stream cannot
// hold is reported as endOfFile before any memory is reserved for it.
#include <platform/core/archive.h>

#include <algorithm>
#include <climits>
#include <new>

#include "platform/core/codepage.h"

void AfxWriteStringLength(CArchive& archive, ULONGLONG length, BOOL unicode) {
  if (unicode) {
    archive << static_cast<BYTE>(0xFF);
    archive << static_cast<WORD>(0xFFFE);
  }
  if (length < 0xFF) {
    archive << static_cast<BYTE>(length);
    return;
  }
  archive << static_cast<BYTE>(0xFF);
  // 0xFFFE is the Unicode marker and 0xFFFF the next escape, so a 16-bit
  // length stops below them.
  if (length < 0xFFFE) {
    archive << static_cast<WORD>(length);
    return;
  }
  archive << static_cast<WORD>(0xFFFF);
  if (length < 0xFFFFFFFFu) {
    archive << static_cast<DWORD>(length);
    return;
  }
  archive << static_cast<DWORD>(0xFFFFFFFFu);
  archive << length;
}

ULONGLONG AfxReadStringLength(CArchive& archive, BOOL& unicode) {
  unicode = FALSE;
  BYTE b;
  archive >> b;
  if (b < 0xFF) return b;
  WORD w;
  archive >> w;
  if (w == 0xFFFE) {
    // The Unicode marker: the length escapes start again.
    unicode = TRUE;
    archive >> b;
    if (b < 0xFF) return b;
    archive >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD d;
  archive >> d;
  if (d < 0xFFFFFFFFu) return d;
  ULONGLONG q;
  archive >> q;
  return q;
}

CArchive& CArchive::operator<<(const CString& v) {
  const std::u16string_view units = v.Str();
  AfxWriteStringLength(*this, units.size(), TRUE);
  BYTE chunk[4096];
  size_t i = 0;
  while (i < units.size()) {
    size_t n = 0;
    for (; n + 2 <= sizeof chunk && i < units.size(); ++i) {
      chunk[n++] = static_cast<BYTE>(units[i] & 0xFF);
      chunk[n++] = static_cast<BYTE>(units[i] >> 8);
    }
    Write(chunk, static_cast<UINT>(n));
  }
  return *this;
}

CArchive& CArchive::operator>>(CString& v) {
  BOOL unicode = FALSE;
  const ULONGLONG length = AfxReadStringLength(*this, unicode);
  const ULONGLONG left = BytesLeft();
  if (unicode ? length > left / 2 : length > left) AfxThrowArchiveException(CArchiveException::endOfFile);
  // A CString holds at most INT_MAX units.
  if (length > static_cast<ULONGLONG>(INT_MAX)) AfxThrowMemoryException();
  CString text;
  LPWSTR out = text.GetBufferSetLength(static_cast<int>(length));
  BYTE chunk[4096];
  size_t done = 0;
  const size_t unitBytes = unicode ? 2 : 1;
  while (done < length) {
    const size_t units = std::min<size_t>(static_cast<size_t>(length) - done, sizeof chunk / unitBytes);
    EnsureRead(chunk, static_cast<UINT>(units * unitBytes));
    for (size_t k = 0; k < units; ++k) {
      out[done + k] = unicode ? static_cast<WCHAR>(chunk[2 * k] | (chunk[2 * k + 1] << 8))
                              : qs::Windows1252ToUnit(chunk[k]);
    }
    done += units;
  }
  v = std::move(text);
  return *this;
}

void CArchive::WriteNarrowString(const std::string& bytes) {
  AfxWriteStringLength(*this, bytes.size(), FALSE);
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}
