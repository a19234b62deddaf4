// Failures are heap objects derived from CException, thrown as pointers and
// released by the catcher with Delete():
//
//   try { ... } catch (CArchiveException* e) { int cause = e->m_cause; e->Delete(); }
#pragma once

#include <platform/core/cstring.h>
#include <platform/core/object.h>

class QS_API CException : public CObject {
 public:
  ~CException() override;
  // Frees the exception object.
  virtual void Delete();
  // A one-line description for people; returns FALSE when there is none.
  virtual BOOL GetErrorMessage(LPWSTR buffer, UINT maxChars, UINT* helpContext = nullptr) const;
  virtual CString GetErrorText() const;

  // FALSE for the one preallocated exception that reports an exhausted
  // allocation: Delete() leaves it alone.
  BOOL m_bAutoDelete = TRUE;

 protected:
  CException() = default;
};

class QS_API CArchiveException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    readOnly = 2,    // a value written to a loading archive
    endOfFile = 3,   // the stream ended before a value was complete
    writeOnly = 4,   // a value read from a storing archive
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
    bufferFull = 8,
  };
  explicit CArchiveException(int cause = none, LPCWSTR fileName = nullptr);
  CString GetErrorText() const override;

  int m_cause;
  CString m_strFileName;
};

class QS_API CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };
  explicit CFileException(int cause = none, LONG osError = -1, LPCWSTR fileName = nullptr);
  CString GetErrorText() const override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class QS_API CInvalidArgException : public CException {
 public:
  CInvalidArgException() = default;
  CString GetErrorText() const override;
};

class QS_API CMemoryException : public CException {
 public:
  CMemoryException() = default;
  CString GetErrorText() const override;
};

class QS_API CNotSupportedException : public CException {
 public:
  CNotSupportedException() = default;
  CString GetErrorText() const override;
};

[[noreturn]] QS_API void AfxThrowArchiveException(int cause, LPCWSTR fileName = nullptr);
[[noreturn]] QS_API void AfxThrowFileException(int cause, LONG osError = -1, LPCWSTR fileName = nullptr);
[[noreturn]] QS_API void AfxThrowInvalidArgException();
[[noreturn]] QS_API void AfxThrowMemoryException();
[[noreturn]] QS_API void AfxThrowNotSupportedException();
