// CFile: a binary file on disk. CMemFile: the same interface over a buffer in
// memory that grows as it is written. File names use the module's path form
// ("\" separators are accepted and mean "/" here).
#pragma once

#include <platform/core/cstring.h>
#include <platform/core/exceptions.h>
#include <platform/core/object.h>

#include <vector>

class QS_API CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile();
  // Opens or throws CFileException.
  CFile(LPCWSTR fileName, UINT openFlags);
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE on failure; fills *error when given.
  virtual BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG length);
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  virtual void Close();
  virtual void Abort();
  // The name as given to Open.
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;
  bool IsOpen() const { return m_fd >= 0; }

 protected:
  CString m_strFileName;

 private:
  int m_fd = -1;
};

class QS_API CMemFile : public CFile {
 public:
  explicit CMemFile(UINT growBytes = 1024);
  // Reads and writes the given bytes (copied in); growBytes 0 fixes the size.
  CMemFile(const BYTE* buffer, UINT size, UINT growBytes = 0);
  ~CMemFile() override;

  BOOL Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG length) override;
  ULONGLONG GetPosition() const override;
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }

  // The bytes written so far (the whole length).
  const std::vector<BYTE>& Data() const { return m_data; }

 private:
  std::vector<BYTE> m_data;
  size_t m_position = 0;
  UINT m_growBytes;
};
