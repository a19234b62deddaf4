// Helpers shared by the platform's tests: readable CStrings in failure
// messages, exceptions caught as the owning pointers they are thrown as, and
// byte vectors written by hand.
#pragma once

#include <platform/core/archive.h>
#include <platform/core/cstring.h>
#include <platform/core/exceptions.h>
#include <platform/core/file.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

namespace qs_test {

struct ExceptionDeleter {
  void operator()(CException* e) const {
    if (e != nullptr) e->Delete();
  }
};
template <typename E>
using Caught = std::unique_ptr<E, ExceptionDeleter>;

// The exception of type E* that f throws, or null when it throws none.
template <typename E, typename F>
Caught<E> CatchAs(F&& f) {
  try {
    f();
  } catch (E* e) {
    return Caught<E>(e);
  }
  return Caught<E>();
}

inline std::vector<BYTE> Bytes(std::initializer_list<int> values) {
  std::vector<BYTE> out;
  for (int v : values) out.push_back(static_cast<BYTE>(v));
  return out;
}

// What a storing archive writes when store runs on it.
inline std::vector<BYTE> Stored(const std::function<void(CArchive&)>& store) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
  }
  return file.Data();
}

// Runs load on a loading archive over the given bytes.
inline void Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& load) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  load(ar);
}

inline CString LoadString(const std::vector<BYTE>& bytes) {
  CString s;
  Load(bytes, [&](CArchive& ar) { ar >> s; });
  return s;
}

}  // namespace qs_test
