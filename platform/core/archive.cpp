// CArchive: a buffered reader or writer of little-endian values on a CFile.
// A storing archive collects bytes in its buffer and hands them to the file
// when the buffer fills, on Flush, on Close and when it is destroyed. A
// loading archive reads ahead into its buffer; Flush and Close give the
// unread bytes back to the file by seeking, so the file's position is where
// the archive stopped.
#include <platform/core/archive.h>

#include <algorithm>
#include <cstring>

namespace {

// A floor on the buffer whatever size the caller asks for, so that the values of up to 8 bytes
// written by PutLE always fit into an emptied buffer.
constexpr size_t kMinBuffer = 512;

// Sends the lowest byte first by shifting, so the stored form does not depend on the machine's
// byte order: 0xABCD with bytes = 2 goes out as CD AB. bytes must not exceed 8, the size of raw.
template <typename T>
void PutLE(CArchive& ar, T value, int bytes) {
  BYTE raw[8];
  const auto bits = static_cast<ULONGLONG>(value);
  for (int i = 0; i < bytes; ++i) raw[i] = static_cast<BYTE>(bits >> (8 * i));
  ar.Write(raw, static_cast<UINT>(bytes));
}

// Reverses PutLE. EnsureRead throws before any bits are assembled, so an operator>> that meets the
// end of the file leaves its target unchanged.
ULONGLONG GetLE(CArchive& ar, int bytes) {
  BYTE raw[8];
  ar.EnsureRead(raw, static_cast<UINT>(bytes));
  ULONGLONG bits = 0;
  // Each byte is widened before the shift; as a plain int it could not be shifted by 32 or more.
  for (int i = 0; i < bytes; ++i) bits |= static_cast<ULONGLONG>(raw[i]) << (8 * i);
  return bits;
}

}  // namespace

// The file is borrowed: the archive neither closes nor deletes it, so it must stay alive until
// Close, Abort or the destructor has run. A negative bufferSize becomes 0 before the cast, which
// would otherwise make it a huge size_t, and 0 is then raised to 512.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*) : m_file(file), m_mode(mode) {
  if (file == nullptr) AfxThrowInvalidArgException();
  const size_t size = std::max(kMinBuffer, static_cast<size_t>(bufferSize > 0 ? bufferSize : 0));
  try {
    m_buffer.resize(size);
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
}

CArchive::~CArchive() {
  // Close and Abort leave m_file null, so nothing is done twice. With bNoFlushOnDelete, pending
  // stored bytes are dropped, and a loading archive leaves the file past its read-ahead.
  if (m_file == nullptr || (m_mode & bNoFlushOnDelete) != 0) return;
  // A destructor must not throw: a failed final write is lost here, which is
  // why callers that care call Close themselves.
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
}

// The null test comes first because the next one asks m_file for its path. The cause names the
// mode the archive is in, so reading from a storing archive reports writeOnly.
void CArchive::CheckLoading() {
  if (m_file == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
  if (IsStoring()) AfxThrowArchiveException(CArchiveException::writeOnly, m_file->GetFilePath());
}

void CArchive::CheckStoring() {
  if (m_file == nullptr) AfxThrowArchiveException(CArchiveException::genericException);
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly, m_file->GetFilePath());
}

void CArchive::Flush() {
  if (m_file == nullptr) return;
  if (IsStoring()) {
    const size_t pending = m_bufferPos;
    m_bufferPos = 0;  // a failed write is reported once, not repeated
    if (pending > 0) m_file->Write(m_buffer.data(), static_cast<UINT>(pending));
  } else {
    // With 12 bytes read ahead and 4 consumed, unread is 8 and the file goes back from 12 to 4.
    // The cast precedes the minus because negating a size_t would wrap.
    const size_t unread = m_bufferEnd - m_bufferPos;
    m_bufferPos = m_bufferEnd = 0;
    if (unread > 0) m_file->Seek(-static_cast<LONGLONG>(unread), CFile::current);
  }
}

// If Flush throws, m_file stays set and the destructor calls Close again. Flush has emptied the
// buffer by then, so the second pass moves no bytes.
void CArchive::Close() {
  if (m_file == nullptr) return;
  Flush();
  m_file = nullptr;
  m_closed = true;
}

// Drops pending bytes without writing them and does not seek back over a read-ahead. Later reads
// and writes throw genericException because m_file is null.
void CArchive::Abort() {
  m_file = nullptr;
  m_bufferPos = m_bufferEnd = 0;
  m_closed = true;
}

void CArchive::FillBuffer(UINT atLeast) {
  // Keep what is unread, then read until atLeast bytes are held or the file ends.
  const size_t unread = m_bufferEnd - m_bufferPos;
  if (m_bufferPos > 0 && unread > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_bufferPos, unread);
  m_bufferPos = 0;
  m_bufferEnd = unread;
  // An atLeast of 0 counts as 1, and the cap at the buffer's size keeps the loop from waiting for
  // bytes it has no room for.
  const size_t want = std::min<size_t>(std::max<size_t>(atLeast, 1), m_buffer.size());
  while (m_bufferEnd < want) {
    // Asks for all the free room, not just what is wanted; this is where the read-ahead comes
    // from.
    const UINT n = m_file->Read(m_buffer.data() + m_bufferEnd, static_cast<UINT>(m_buffer.size() - m_bufferEnd));
    if (n == 0) break;
    m_bufferEnd += n;
  }
}

// Returns less than count only when the file has ended. The direction is checked before the count,
// so even an empty read from a storing archive throws.
UINT CArchive::Read(void* buffer, UINT count) {
  CheckLoading();
  if (count == 0) return 0;
  if (buffer == nullptr) AfxThrowInvalidArgException();
  BYTE* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_bufferPos == m_bufferEnd) {
      const UINT want = count - done;
      // The buffer is empty here, so the file's position is the archive's own and reading past the
      // buffer keeps the bytes in order.
      if (want >= m_buffer.size()) {
        // Large reads go straight to the caller's memory.
        const UINT n = m_file->Read(out + done, want);
        if (n == 0) break;
        done += n;
        continue;
      }
      FillBuffer(1);
      if (m_bufferEnd == 0) break;
    }
    const size_t n = std::min<size_t>(count - done, m_bufferEnd - m_bufferPos);
    std::memcpy(out + done, m_buffer.data() + m_bufferPos, n);
    m_bufferPos += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::Write(const void* buffer, UINT count) {
  CheckStoring();
  if (count == 0) return;
  if (buffer == nullptr) AfxThrowInvalidArgException();
  const BYTE* in = static_cast<const BYTE*>(buffer);
  // With a 512-byte buffer holding 510 bytes, a 4-byte write exceeds the 2 free: the 510 go to the
  // file and the 4 start the buffer again. A write that exactly fills the buffer stays there until
  // the next one or a Flush.
  if (count > m_buffer.size() - m_bufferPos) {
    Flush();
    // Earlier bytes have already reached the file through Flush, so writing directly cannot
    // overtake them.
    if (count >= m_buffer.size()) {
      m_file->Write(in, count);
      return;
    }
  }
  std::memcpy(m_buffer.data() + m_bufferPos, in, count);
  m_bufferPos += count;
}

// Bytes that did arrive are already consumed and copied to buffer when this throws. The exception
// carries no file name.
void CArchive::EnsureRead(void* buffer, UINT count) {
  if (Read(buffer, count) < count) AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The file's position lies beyond the read-ahead, so the unread buffer bytes are added back. A
// position past the end counts as nothing left instead of wrapping round.
ULONGLONG CArchive::BytesLeft() const {
  if (m_file == nullptr || IsStoring()) return 0;
  const ULONGLONG length = m_file->GetLength();
  const ULONGLONG position = m_file->GetPosition();
  return (m_bufferEnd - m_bufferPos) + (length > position ? length - position : 0);
}

DWORD_PTR CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD d;
  *this >> d;
  if (d != 0xFFFFFFFFu) return d;
  ULONGLONG q;
  *this >> q;
  return static_cast<DWORD_PTR>(q);
}

// A count equal to an escape value must take the next wider form, or ReadCount would mistake it
// for the escape: 0xFFFE is stored as FE FF, but 0xFFFF as FF FF followed by FF FF 00 00.
void CArchive::WriteCount(DWORD_PTR count) {
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (count < 0xFFFFFFFFu) {
    *this << static_cast<DWORD>(count);
    return;
  }
  *this << static_cast<DWORD>(0xFFFFFFFFu);
  *this << static_cast<ULONGLONG>(count);
}

CArchive& CArchive::operator<<(BYTE v) { PutLE(*this, v, 1); return *this; }
CArchive& CArchive::operator<<(WORD v) { PutLE(*this, v, 2); return *this; }
CArchive& CArchive::operator<<(SHORT v) { PutLE(*this, static_cast<WORD>(v), 2); return *this; }
CArchive& CArchive::operator<<(LONG v) { PutLE(*this, static_cast<DWORD>(v), 4); return *this; }
CArchive& CArchive::operator<<(DWORD v) { PutLE(*this, v, 4); return *this; }
CArchive& CArchive::operator<<(LONGLONG v) { PutLE(*this, static_cast<ULONGLONG>(v), 8); return *this; }
CArchive& CArchive::operator<<(ULONGLONG v) { PutLE(*this, v, 8); return *this; }
CArchive& CArchive::operator<<(bool v) { PutLE(*this, static_cast<BYTE>(v ? 1 : 0), 1); return *this; }
CArchive& CArchive::operator<<(char v) { PutLE(*this, static_cast<BYTE>(v), 1); return *this; }
CArchive& CArchive::operator<<(WCHAR v) { PutLE(*this, static_cast<WORD>(v), 2); return *this; }

// The bit pattern is copied, not converted, so a value comes back exactly: 1.0f is stored as 00 00
// 80 3F.
CArchive& CArchive::operator<<(float v) {
  DWORD bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutLE(*this, bits, 4);
  return *this;
}

CArchive& CArchive::operator<<(double v) {
  ULONGLONG bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutLE(*this, bits, 8);
  return *this;
}

CArchive& CArchive::operator>>(BYTE& v) { v = static_cast<BYTE>(GetLE(*this, 1)); return *this; }
CArchive& CArchive::operator>>(WORD& v) { v = static_cast<WORD>(GetLE(*this, 2)); return *this; }
CArchive& CArchive::operator>>(SHORT& v) { v = static_cast<SHORT>(static_cast<WORD>(GetLE(*this, 2))); return *this; }
CArchive& CArchive::operator>>(LONG& v) { v = static_cast<LONG>(static_cast<DWORD>(GetLE(*this, 4))); return *this; }
CArchive& CArchive::operator>>(DWORD& v) { v = static_cast<DWORD>(GetLE(*this, 4)); return *this; }
CArchive& CArchive::operator>>(LONGLONG& v) { v = static_cast<LONGLONG>(GetLE(*this, 8)); return *this; }
CArchive& CArchive::operator>>(ULONGLONG& v) { v = GetLE(*this, 8); return *this; }
// Storing writes only 0 or 1, but any nonzero byte loads as true.
CArchive& CArchive::operator>>(bool& v) { v = GetLE(*this, 1) != 0; return *this; }
CArchive& CArchive::operator>>(char& v) { v = static_cast<char>(static_cast<BYTE>(GetLE(*this, 1))); return *this; }
CArchive& CArchive::operator>>(WCHAR& v) { v = static_cast<WCHAR>(GetLE(*this, 2)); return *this; }

CArchive& CArchive::operator>>(float& v) {
  const auto bits = static_cast<DWORD>(GetLE(*this, 4));
  std::memcpy(&v, &bits, sizeof v);
  return *this;
}

CArchive& CArchive::operator>>(double& v) {
  const ULONGLONG bits = GetLE(*this, 8);
  std::memcpy(&v, &bits, sizeof v);
  return *this;
}
