// CArchive: reads or writes values on a CFile in the class library's archive
// forms (little-endian; see docs/archive-format.md for the byte forms of
// strings and counts).
//
//   CMemFile file;
//   CArchive ar(&file, CArchive::store);
//   ar << DWORD(100) << CString(u"Arial");
//   ar.Close();
//
// A value read from a storing archive throws CArchiveException writeOnly (4),
// one written to a loading archive throws readOnly (2), both with the file's
// name. A value that the stream cannot hold in full throws endOfFile (3); a
// length larger than what is left in the stream throws endOfFile before any
// memory is reserved for it.
#pragma once

#include <platform/core/cstring.h>
#include <platform/core/file.h>

#include <vector>

class QS_API CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
  // Flushes a storing archive that was not closed.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_mode & load) != 0; }
  BOOL IsStoring() const { return (m_mode & load) == 0; }
  CFile* GetFile() const { return m_file; }

  // Storing: writes what is buffered to the file.
  void Flush();
  // Flushes and detaches from the file; the file stays open.
  void Close();
  // Detaches without flushing.
  void Abort();

  // Raw bytes. Read returns how many were read (fewer at the end of the stream).
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  // Reads exactly count bytes or throws endOfFile.
  void EnsureRead(void* buffer, UINT count);
  // Bytes that a loading archive can still deliver.
  ULONGLONG BytesLeft() const;

  // Element counts of the collections.
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR count);

  CArchive& operator<<(BYTE v);
  CArchive& operator<<(WORD v);
  CArchive& operator<<(SHORT v);
  CArchive& operator<<(LONG v);
  CArchive& operator<<(DWORD v);
  CArchive& operator<<(LONGLONG v);
  CArchive& operator<<(ULONGLONG v);
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);
  CArchive& operator<<(bool v);
  CArchive& operator<<(char v);
  CArchive& operator<<(WCHAR v);
  CArchive& operator<<(const CString& v);

  CArchive& operator>>(BYTE& v);
  CArchive& operator>>(WORD& v);
  CArchive& operator>>(SHORT& v);
  CArchive& operator>>(LONG& v);
  CArchive& operator>>(DWORD& v);
  CArchive& operator>>(LONGLONG& v);
  CArchive& operator>>(ULONGLONG& v);
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);
  CArchive& operator>>(bool& v);
  CArchive& operator>>(char& v);
  CArchive& operator>>(WCHAR& v);
  CArchive& operator>>(CString& v);

  // Narrow strings: bytes read as Windows-1252. Storing a narrow string is
  // offered for tests and old documents; the module always stores Unicode.
  void WriteNarrowString(const std::string& bytes);

 private:
  void CheckLoading();
  void CheckStoring();
  void FillBuffer(UINT atLeast);

  CFile* m_file;
  UINT m_mode;
  std::vector<BYTE> m_buffer;
  size_t m_bufferPos = 0;   // loading: next unread byte; storing: bytes pending
  size_t m_bufferEnd = 0;   // loading: bytes held
  bool m_closed = false;
};

// String length prefix of the Unicode form: FF FE FF, then the length escapes.
QS_API void AfxWriteStringLength(CArchive& archive, ULONGLONG length, BOOL unicode);
// Returns the length and whether the text that follows is UTF-16.
QS_API ULONGLONG AfxReadStringLength(CArchive& archive, BOOL& unicode);
