// CMemFile: the CFile interface over bytes held in memory. It grows as it is
// written unless it was made over a fixed buffer (growBytes 0), where writing
// past the end is an exhausted allocation, as in the class library.
#include <platform/core/file.h>

#include "platform/core/allocating.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

using qs::Allocating;

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes) {}

// The bytes are copied in, so the caller's buffer is not used afterwards. A null buffer is
// accepted only together with size 0.
CMemFile::CMemFile(const BYTE* buffer, UINT size, UINT growBytes) : m_growBytes(growBytes) {
  if (buffer == nullptr && size > 0) AfxThrowInvalidArgException();
  if (size > 0) Allocating([&] { m_data.assign(buffer, buffer + size); });
}

CMemFile::~CMemFile() = default;

BOOL CMemFile::Open(LPCWSTR fileName, UINT, CFileException* error) {
  // A memory file has no name to open.
  if (error != nullptr) {
    error->m_cause = CFileException::genericException;
    error->m_lOsError = -1;
    error->m_strFileName = fileName;
  }
  return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  // A seek may have left the position past the end, so this test also keeps the subtraction below
  // from wrapping. It comes before the null check: at the end, even a null buffer just reads 0
  // bytes.
  if (count == 0 || m_position >= m_data.size()) return 0;
  if (buffer == nullptr) AfxThrowInvalidArgException();
  const size_t n = std::min<size_t>(count, m_data.size() - m_position);
  std::memcpy(buffer, m_data.data() + m_position, n);
  m_position += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  if (buffer == nullptr) AfxThrowInvalidArgException();
  const size_t end = m_position + count;
  // Only growth needs a nonzero m_growBytes; its amount is not used. After a seek past the end the
  // gap is zero-filled: with 4 bytes held, position 6 and count 2, end is 8 and bytes 4 and 5
  // become zero. A throw leaves the position where it was.
  if (end > m_data.size()) {
    if (m_growBytes == 0) AfxThrowMemoryException();
    Allocating([&] { m_data.resize(end); });
  }
  std::memcpy(m_data.data() + m_position, buffer, count);
  m_position = end;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  long long base;
  switch (from) {
    case begin: base = 0; break;
    case current: base = static_cast<long long>(m_position); break;
    case end: base = static_cast<long long>(m_data.size()); break;
    default: AfxThrowInvalidArgException();
  }
  // The upper bound is tested by subtraction, since base + offset could overflow. Landing past the
  // end is allowed; landing before the start is not: with 10 bytes, -3 from the end gives 7, while
  // -11 throws.
  if (offset < 0 ? base + offset < 0 : offset > static_cast<long long>(SIZE_MAX >> 1) - base)
    AfxThrowFileException(CFileException::badSeek);
  m_position = static_cast<size_t>(base + offset);
  return m_position;
}

ULONGLONG CMemFile::GetLength() const { return m_data.size(); }

void CMemFile::SetLength(ULONGLONG length) {
  if (length > m_data.size() && m_growBytes == 0) AfxThrowMemoryException();
  Allocating([&] { m_data.resize(static_cast<size_t>(length)); });
  // Shrinking pulls the position back to the new end; growing leaves it alone.
  m_position = std::min(m_position, m_data.size());
}

ULONGLONG CMemFile::GetPosition() const { return m_position; }

void CMemFile::Close() {
  m_data.clear();
  // clear() alone would keep the capacity allocated.
  m_data.shrink_to_fit();
  m_position = 0;
}
