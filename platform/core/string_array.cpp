// CStringArray: a growable array of CStrings with checked indexes.
#include <platform/core/archive.h>
#include <platform/core/collections.h>
#include <platform/core/exceptions.h>

#include "platform/core/allocating.h"

#include <algorithm>
#include <new>
#include <stdexcept>

using qs::Allocating;

CStringArray::~CStringArray() = default;

void CStringArray::CheckIndex(INT_PTR index) const {
  if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
}

void CStringArray::SetSize(INT_PTR newSize, INT_PTR) {
  if (newSize < 0) AfxThrowInvalidArgException();
  Allocating([&] { m_items.resize(static_cast<size_t>(newSize)); });
}

const CString& CStringArray::GetAt(INT_PTR index) const {
  CheckIndex(index);
  return m_items[static_cast<size_t>(index)];
}

CString& CStringArray::ElementAt(INT_PTR index) {
  CheckIndex(index);
  return m_items[static_cast<size_t>(index)];
}

void CStringArray::SetAt(INT_PTR index, LPCWSTR value) {
  CheckIndex(index);
  m_items[static_cast<size_t>(index)] = value;
}

void CStringArray::SetAtGrow(INT_PTR index, LPCWSTR value) {
  if (index < 0) AfxThrowInvalidArgException();
  // Copied first: value may point into an element that growing moves.
  CString copy(value);
  if (index >= GetSize()) SetSize(index + 1);
  m_items[static_cast<size_t>(index)] = std::move(copy);
}

INT_PTR CStringArray::Add(LPCWSTR value) { return Add(CString(value)); }

INT_PTR CStringArray::Add(const CString& value) {
  CString copy(value);
  Allocating([&] { m_items.push_back(std::move(copy)); });
  return GetSize() - 1;
}

void CStringArray::InsertAt(INT_PTR index, LPCWSTR value, INT_PTR count) {
  if (index < 0 || count <= 0) AfxThrowInvalidArgException();
  CString copy(value);
  Allocating([&] {
    // Inserting past the end grows the array first, as the class library does.
    if (index > GetSize()) m_items.resize(static_cast<size_t>(index));
    m_items.insert(m_items.begin() + index, static_cast<size_t>(count), copy);
  });
}

void CStringArray::RemoveAt(INT_PTR index, INT_PTR count) {
  if (index < 0 || count < 0 || index > GetSize() || count > GetSize() - index) AfxThrowInvalidArgException();
  m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
}

void CStringArray::Copy(const CStringArray& source) {
  if (this != &source) Allocating([&] { m_items = source.m_items; });
}

INT_PTR CStringArray::Append(const CStringArray& source) {
  const INT_PTR first = GetSize();
  // A copy first, so that appending an array to itself doubles it.
  std::vector<CString> more;
  Allocating([&] {
    more = source.m_items;
    m_items.insert(m_items.end(), more.begin(), more.end());
  });
  return first;
}

void CStringArray::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive.WriteCount(static_cast<DWORD_PTR>(m_items.size()));
    for (const CString& item : m_items) archive << item;
    return;
  }
  const DWORD_PTR count = archive.ReadCount();
  // Every stored string takes at least one byte: a larger count is a cut or
  // damaged stream, reported before anything is reserved for it.
  if (count > archive.BytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile);
  // Read into a fresh array so that a failure leaves the content as it was.
  std::vector<CString> items;
  Allocating([&] { items.reserve(static_cast<size_t>(std::min<DWORD_PTR>(count, 1024))); });
  for (DWORD_PTR i = 0; i < count; ++i) {
    CString item;
    archive >> item;
    Allocating([&] { items.push_back(std::move(item)); });
  }
  m_items.swap(items);
}
