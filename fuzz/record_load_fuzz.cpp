// Loads arbitrary bytes as a slideshow record. Loading may fail only with the
// archive's exceptions; it must never crash, hang or reserve memory that the
// input does not justify. A record that loads must store and load again to the
// same bytes.
#include "extension/extension.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<BYTE> Store(CQuillsiteExtension& object) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  object.Serialize(ar);
  ar.Close();
  return file.Data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CQuillsiteExtension object;
  try {
    CMemFile file(data, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  const std::vector<BYTE> once = Store(object);
  CQuillsiteExtension again;
  CMemFile file(once.data(), static_cast<UINT>(once.size()));
  CArchive ar(&file, CArchive::load);
  again.Serialize(ar);
  if (Store(again) != once) std::abort();
  return 0;
}
