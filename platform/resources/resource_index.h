// The resources of one module, indexed from its standard binary .res stream:
// a sequence of entries, each a header (data size, header size, type, name,
// language and flags) followed by its data, every entry DWORD-aligned.
// The index points into the bytes it was built from; they must outlive it.
#pragma once

#include <platform/core/types.h>

#include <string>
#include <vector>

namespace qs {

// A resource type or name: a 16-bit number or a text.
struct ResourceKey {
  bool isNumber = true;
  WORD number = 0;
  std::u16string text;

  // From the form callers pass: MAKEINTRESOURCE(n), "#n" (the number n), or a text.
  static ResourceKey From(LPCWSTR nameOrId);
  // Numbers match equal numbers; texts match ignoring letter case.
  bool Matches(const ResourceKey& other) const;
};

}  // namespace qs

// What an HRSRC points to: one entry of a module's index.
struct HRSRC__ {
  qs::ResourceKey type;
  qs::ResourceKey name;
  WORD language = 0;
  WORD memoryFlags = 0;
  const BYTE* data = nullptr;
  DWORD size = 0;
};

namespace qs {

class ResourceIndex {
 public:
  // Indexes a .res stream. A stream that is truncated or malformed anywhere
  // gives false and leaves the index empty: no entry of a damaged stream is
  // trusted. The leading empty entry that marks the format is not indexed.
  bool Parse(const BYTE* bytes, size_t size);

  // The first entry, in stream order, whose type and name match; null if none.
  const HRSRC__* Find(const ResourceKey& type, const ResourceKey& name) const;
  bool HasType(const ResourceKey& type) const;
  // True when the handle is one of this index's entries (it is not read).
  bool Owns(HRSRC handle) const;

  const std::vector<HRSRC__>& Entries() const { return m_entries; }

 private:
  std::vector<HRSRC__> m_entries;
};

}  // namespace qs
