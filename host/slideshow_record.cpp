/*
 * Converts a slideshow record to and from its archived bytes, and works out which page widths its
 * breakpoints name. FromBytes and ToBytes wrap Read and Write in a memory archive. Read and Write
 * must list the fields in the same order, because nothing in the bytes names them.
 */
#include "host/slideshow_record.h"

#include "host/record_settings.h"

#include <set>
#include <string>

namespace {

// A count as the collections write it: 16-bit below 0xFFFF, then the escapes.
void WriteCount(CArchive& ar, size_t count) { ar.WriteCount(static_cast<DWORD_PTR>(count)); }

}  // namespace

void SlideshowRecord::Read(CArchive& ar) {
  ar >> version >> id >> navOffsetX >> navOffsetY >> navSize >> interval >> spareValue;
  DWORD_PTR count = ar.ReadCount();
  // A stored text takes at least one byte, so a larger count cannot be genuine; this ends a
  // damaged record before the loop starts.
  if (count > ar.BytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile);
  images.clear();
  for (DWORD_PTR i = 0; i < count; ++i) {
    CString text;
    ar >> text;
    images.push_back(text);
  }
  ar >> captionText >> captionBack >> responsiveCaption >> fontFamily >> captionFontSize >> captionAlign >>
      captionPadding >> navigation >> paginationFontSize >> paginationPadding >> pagination;
  count = ar.ReadCount();
  if (count > ar.BytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile);
  // A new record already holds the "-1" entry, which must not survive when the stored list lacks
  // it.
  breakpoints.clear();
  for (DWORD_PTR i = 0; i < count; ++i) {
    CString key, value;
    ar >> key >> value;
    // A key stored twice keeps its later value, as the module's map does.
    bool replaced = false;
    // The later value goes into the earlier place: keys 768, 480, 768 leave 768 first, with its
    // second value.
    for (auto& entry : breakpoints) {
      if (entry.first == key) {
        entry.second = value;
        replaced = true;
      }
    }
    if (!replaced) breakpoints.emplace_back(key, value);
  }
}

void SlideshowRecord::Write(CArchive& ar) const {
  ar << version << id << navOffsetX << navOffsetY << navSize << interval << spareValue;
  WriteCount(ar, images.size());
  for (const CString& text : images) ar << text;
  ar << captionText << captionBack << responsiveCaption << fontFamily << captionFontSize << captionAlign
     << captionPadding << navigation << paginationFontSize << paginationPadding << pagination;
  WriteCount(ar, breakpoints.size());
  for (const auto& entry : breakpoints) ar << entry.first << entry.second;
}

SlideshowRecord SlideshowRecord::FromBytes(const std::vector<BYTE>& bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  SlideshowRecord record;
  record.Read(ar);
  ar.Close();
  return record;
}

std::vector<BYTE> SlideshowRecord::ToBytes() const {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    Write(ar);
    // The archive buffers its output, so it has to be closed before the file's bytes are taken.
    ar.Close();
  }
  return file.Data();
}

int BreakpointWidth(const CString& key) {
  LONG value = 0;
  const std::string text = key.ToUtf8();
  // Writing the number back catches other spellings: "0768" parses as 768 but comes back as "768",
  // so it gives 0.
  if (!ParseNumber(text, value) || value <= 0 || std::to_string(value) != text) return 0;
  return value;
}

std::vector<int> StoredBreakpoints(const std::vector<SlideshowRecord>& records) {
  std::set<int> widths;
  for (const SlideshowRecord& record : records) {
    for (const auto& entry : record.breakpoints) {
      // A result of 0 counts as false, so keys that name no width are skipped.
      if (const int width = BreakpointWidth(entry.first)) widths.insert(width);
    }
  }
  // The set drops duplicates and sorts upwards; reading it backwards gives widest first.
  return std::vector<int>(widths.rbegin(), widths.rend());
}
