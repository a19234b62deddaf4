/*
 * Holds the host's own record code to the bytes the built module produces, so a layout or default
 * changed on one side alone fails here. The first tests compare bytes with a loaded module, or cut
 * them short to check the exception; the last covers breakpoint keys and needs no module.
 */
#include "host/slideshow_record.h"

#include "host/module_loader.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<LoadedModule> Module() { return LoadedModule::Load(LUMIREEL_BIN_DIR "/lumireel.qsm"); }

// Loads the bytes into a new module object and stores them again, so equal output shows that the
// module understood each field the record wrote.
std::vector<BYTE> RoundTripThroughModule(const LoadedModule& module, const std::vector<BYTE>& bytes) {
  LoadedModule::ObjectPtr object = module.CreateObject();
  {
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    object->Serialize(ar);
  }
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  object->Serialize(ar);
  ar.Close();
  return out.Data();
}

TEST(SlideshowRecord, DefaultsAreExactlyWhatTheModuleWritesForANewObject) {
  auto module = Module();
  LoadedModule::ObjectPtr object = module->CreateObject();
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  object->Serialize(ar);
  ar.Close();
  EXPECT_EQ(file.Data(), SlideshowRecord{}.ToBytes());
}

TEST(SlideshowRecord, WritesTheBytesTheModuleWritesForTheSameSettings) {
  SlideshowRecord r;
  // Unusual values are deliberate here: negative, zero and large numbers, an alignment beyond 0 to
  // 2, empty text parts and characters outside ASCII must all come through unchanged.
  r.id = 7, r.navOffsetX = -1, r.navOffsetY = 150, r.navSize = 9999, r.interval = 0, r.spareValue = 1;
  r.images = {CString(u"\\p\\a.jpg|\\p\\ta.jpg|A title|A description"), CString(u"https://x.invalid/b.png|||"),
              CString(u"\\p\\\u00fcml\u00e4ut.png||\U0001F600|")};
  r.captionText = 0x00112233, r.captionBack = 0xFF000000, r.responsiveCaption = 0;
  r.fontFamily = CString(u"Times New Roman");
  r.captionFontSize = 17, r.captionAlign = 5, r.captionPadding = 0, r.navigation = 0x0000FF;
  r.paginationFontSize = 160, r.paginationPadding = 99, r.pagination = 0x00FF00;
  r.breakpoints.emplace_back(CString(u"768"), CString(u"8|40|2|"));
  r.breakpoints.emplace_back(CString(u"480"), CString(u"6|20|1|"));
  const std::vector<BYTE> bytes = r.ToBytes();
  EXPECT_EQ(RoundTripThroughModule(*Module(), bytes), bytes);

  const SlideshowRecord back = SlideshowRecord::FromBytes(bytes);
  EXPECT_EQ(back.ToBytes(), bytes);
  EXPECT_EQ(back.images.size(), 3u);
  // Two entries were added to the default "-1" one.
  EXPECT_EQ(back.breakpoints.size(), 3u);
}

TEST(SlideshowRecord, ATruncatedRecordThrowsEndOfFile) {
  SlideshowRecord r;
  r.images = {CString(u"a|b|c|d")};
  const std::vector<BYTE> bytes = r.ToBytes();
  // The cuts fall at the start, inside the version, inside the image count and in the last
  // breakpoint text. Seven 4-byte fields fill 28 bytes, so 29 leaves half of the 16-bit count.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{29}, bytes.size() - 1}) {
    std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    try {
      SlideshowRecord::FromBytes(part);
      ADD_FAILURE() << "no exception at " << cut;
    } catch (CArchiveException* e) {
      EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
      // The exception is thrown by pointer, so the catcher has to release it.
      e->Delete();
    }
  }
}

}  // namespace

namespace {

// Publish and the design window's breakpoint list take the same widths.
TEST(StoredBreakpoints, OnlyKeysThatArePageWidthsWidestFirst) {
  const struct {
    const char16_t* key;
    // The width expected for the key, 0 where it names none. "0768" and "+480" parse as numbers
    // but are not written the plain way.
    int width;
  } keys[] = {{u"-1", 0}, {u"768", 768}, {u"0768", 0}, {u"0", 0}, {u"abc", 0}, {u"480", 480}, {u"+480", 0}};
  for (const auto& k : keys) EXPECT_EQ(BreakpointWidth(CString(k.key)), k.width) << CString(k.key).ToUtf8();
  SlideshowRecord first, second;
  first.breakpoints.push_back({CString(u"480"), CString(u"8|24|5|")});
  first.breakpoints.push_back({CString(u"0768"), CString(u"8|24|5|")});
  second.breakpoints.push_back({CString(u"1024"), CString(u"8|24|5|")});
  second.breakpoints.push_back({CString(u"480"), CString(u"9|24|5|")});
  // 480 is in both records but listed once; "0768" and each record's default "-1" add nothing.
  EXPECT_EQ(StoredBreakpoints({first, second}), (std::vector<int>{1024, 480}));
}

}  // namespace
