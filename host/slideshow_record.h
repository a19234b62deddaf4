// The slideshow record as the host reads and writes it itself (for `show` and
// `set`): the one place outside the module that knows its layout
// (docs/record-format.md). Writing gives exactly the bytes the module's
// Serialize writes for the same settings.
#pragma once

#include <platform/platform.h>

#include <utility>
#include <vector>

struct SlideshowRecord {
  DWORD version = 100;
  LONG id = 0;
  LONG navOffsetX = 5;
  LONG navOffsetY = 40;
  LONG navSize = 32;
  LONG interval = 3000;
  LONG spareValue = 800;
  std::vector<CString> images;  // ImageRecord texts
  DWORD captionText = 0xFFFFFF;
  DWORD captionBack = 0;
  LONG responsiveCaption = 1;
  CString fontFamily = CString(u"Arial");
  LONG captionFontSize = 10;
  LONG captionAlign = 1;
  LONG captionPadding = 10;
  DWORD navigation = 0xFFFFFF;
  LONG paginationFontSize = 8;
  LONG paginationPadding = 10;
  DWORD pagination = 0xFFFFFF;
  std::vector<std::pair<CString, CString>> breakpoints{{CString(u"-1"), CString(u"10|32|5|")}};

  // Throws the archive's exceptions (CArchiveException* and others).
  void Read(CArchive& archive);
  void Write(CArchive& archive) const;

  static SlideshowRecord FromBytes(const std::vector<BYTE>& bytes);
  std::vector<BYTE> ToBytes() const;
};

// The page width a breakpoint entry's key stands for: a positive number
// written as such ("768"); 0 for the default entry "-1" and for keys that
// name no page width ("0768", "abc").
int BreakpointWidth(const CString& key);
// Every page width some of the records keep an entry for, widest first (the
// order the page's rules need).
std::vector<int> StoredBreakpoints(const std::vector<SlideshowRecord>& records);
