// Loads arbitrary bytes as a qshost project document, and every object's
// record as the host reads it for `show` and `set`. Loading may fail only
// with the loader's own errors; it must never crash, hang or reserve memory
// that the input does not justify. A document that loads must write and load
// again to the same objects, and a record that loads must write and load
// again to the same bytes.
#include "host/project_document.h"
#include "host/record_settings.h"
#include "host/slideshow_record.h"

#include <cstdlib>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameObjects(const ProjectDocument& a, const ProjectDocument& b) {
  if (a.objects.size() != b.objects.size()) return false;
  for (size_t i = 0; i < a.objects.size(); ++i) {
    const ProjectObject &x = a.objects[i], &y = b.objects[i];
    if (x.elementId != y.elementId || x.record != y.record || x.rect.left != y.rect.left ||
        x.rect.top != y.rect.top || x.rect.right != y.rect.right || x.rect.bottom != y.rect.bottom) {
      return false;
    }
  }
  return true;
}

void CheckRecord(const std::vector<BYTE>& bytes) {
  SlideshowRecord record;
  try {
    record = SlideshowRecord::FromBytes(bytes);
  } catch (CException* e) {
    e->Delete();
    return;
  }
  // What `show` prints of it must be computable for any stored value.
  for (const SettingInfo& setting : AllSettings()) (void)SettingValue(record, setting);
  const std::vector<BYTE> once = record.ToBytes();
  Check(SlideshowRecord::FromBytes(once).ToBytes() == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProjectDocument doc;
  try {
    doc = ProjectDocument::FromBytes(std::vector<BYTE>(data, data + size), "fuzz.qsp");
  } catch (const DocumentError& e) {
    Check(e.file == "fuzz.qsp" && !e.what.empty());
    return 0;
  }
  const std::vector<BYTE> once = doc.ToBytes();
  const ProjectDocument again = ProjectDocument::FromBytes(once, "again.qsp");
  Check(SameObjects(doc, again) && again.ToBytes() == once);
  for (const ProjectObject& object : doc.objects) CheckRecord(object.record);
  return 0;
}
