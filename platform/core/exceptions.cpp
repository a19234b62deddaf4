// The platform's exceptions and the Afx helpers that throw them.
#include <platform/core/exceptions.h>

#include <platform/core/crt.h>

#include <new>

CException::~CException() = default;

// Ends the life of a caught exception, so the caller must not touch it afterwards. An object that
// is not to be freed this way needs m_bAutoDelete off, as the reserve exception below has.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// The result tells whether there is a text, not whether it fitted: a cut message still gives TRUE.
// A null buffer or a size of zero just skips the copy.
BOOL CException::GetErrorMessage(LPWSTR buffer, UINT maxChars, UINT* helpContext) const {
  if (helpContext != nullptr) *helpContext = 0;
  const CString text = GetErrorText();
  // lstrcpynW counts the closing zero in its limit, so at most maxChars - 1 units are copied. The
  // limit is an int, and a size above 0x7FFFFFFF would turn negative without the clamp.
  if (buffer != nullptr && maxChars > 0) lstrcpynW(buffer, text, static_cast<int>(maxChars > 0x7FFFFFFF ? 0x7FFFFFFF : maxChars));
  return text.IsEmpty() ? FALSE : TRUE;
}

// The text for exceptions that do not supply their own.
CString CException::GetErrorText() const { return CString(u"an unknown error occurred"); }

namespace {

// Adds the name only when there is one, so that no message ends in a bare colon: "disk full" with
// x.jpg becomes "disk full: x.jpg".
CString WithFileName(LPCWSTR message, const CString& fileName) {
  CString text(message);
  if (!fileName.IsEmpty()) {
    text += u": ";
    text += fileName;
  }
  return text;
}

}  // namespace

CArchiveException::CArchiveException(int cause, LPCWSTR fileName) : m_cause(cause), m_strFileName(fileName) {}

CString CArchiveException::GetErrorText() const {
  // Stays in place for a cause the switch does not list, so an unexpected number still gives a
  // message.
  LPCWSTR message = u"an unknown error occurred in archive";
  switch (m_cause) {
    case none: message = u"no error occurred in archive"; break;
    case readOnly: message = u"tried to write to an archive opened for loading"; break;
    case endOfFile: message = u"end of file reached in archive"; break;
    case writeOnly: message = u"tried to read from an archive opened for storing"; break;
    case badIndex: message = u"archive has an invalid format"; break;
    case badClass: message = u"archive holds an object of an unexpected class"; break;
    case badSchema: message = u"archive holds an object of another version"; break;
    case bufferFull: message = u"archive buffer is full"; break;
    default: break;
  }
  return WithFileName(message, m_strFileName);
}

CFileException::CFileException(int cause, LONG osError, LPCWSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

// The text depends on the cause and the name alone; m_lOsError is left for callers that want the
// system's own code.
CString CFileException::GetErrorText() const {
  LPCWSTR message = u"an unknown file error occurred";
  switch (m_cause) {
    case none: message = u"no file error occurred"; break;
    case fileNotFound: message = u"file not found"; break;
    case badPath: message = u"path is invalid"; break;
    case tooManyOpenFiles: message = u"too many open files"; break;
    case accessDenied: message = u"access denied"; break;
    case invalidFile: message = u"file is not open"; break;
    case removeCurrentDir: message = u"cannot remove the current folder"; break;
    case directoryFull: message = u"folder is full"; break;
    case badSeek: message = u"seek outside the file"; break;
    case hardIO: message = u"hardware input/output error"; break;
    case sharingViolation: message = u"sharing violation"; break;
    case lockViolation: message = u"lock violation"; break;
    case diskFull: message = u"disk full"; break;
    case endOfFile: message = u"end of file reached"; break;
    default: break;
  }
  return WithFileName(message, m_strFileName);
}

CString CInvalidArgException::GetErrorText() const { return CString(u"invalid argument"); }
CString CMemoryException::GetErrorText() const { return CString(u"out of memory"); }
CString CNotSupportedException::GetErrorText() const { return CString(u"operation not supported"); }

// Like the other helpers, throws a pointer to a heap object. Handlers must catch a pointer, and
// whoever catches it has to release it.
void AfxThrowArchiveException(int cause, LPCWSTR fileName) { throw new CArchiveException(cause, fileName); }

void AfxThrowFileException(int cause, LONG osError, LPCWSTR fileName) {
  throw new CFileException(cause, osError, fileName);
}

void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }

namespace {
// Made when the library loads, for the moment when memory is exhausted and
// not even an exception object can be allocated.
CMemoryException* const g_reserveMemoryException = [] {
  auto* e = new CMemoryException();
  // This one object serves every throw that finds no memory, so a handler's Delete() must leave it
  // alive for the next.
  e->m_bAutoDelete = FALSE;
  return e;
}();
}  // namespace

void AfxThrowMemoryException() {
  // A plain new would throw std::bad_alloc on failure, which handlers for CException pointers do
  // not catch.
  CMemoryException* e = new (std::nothrow) CMemoryException();
  // Both branches have the same pointer type, so handlers need not know which object they got.
  throw e != nullptr ? e : g_reserveMemoryException;
}

void AfxThrowNotSupportedException() { throw new CNotSupportedException(); }
