// Reads arbitrary bytes as a module's .res stream, and every dialog template
// and dialog initialisation block it indexes, as the platform does when a
// module registers and a dialog starts. The readers must never crash or read
// outside the bytes, and whatever they accept must be self-consistent: every
// entry's data lies inside the stream.
#include <platform/resources/dialog_template.h>
#include <platform/resources/module.h>

#include "platform/resources/resource_index.h"

#include <cstdlib>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that any read past the end is caught.
  const std::vector<BYTE> bytes(data, data + size);
  qs::ResourceIndex index;
  if (!index.Parse(bytes.data(), bytes.size())) {
    Check(index.Entries().empty());
  }
  for (const HRSRC__& entry : index.Entries()) {
    Check(entry.data >= bytes.data() && entry.data + entry.size <= bytes.data() + bytes.size());
    if (!entry.type.isNumber) continue;
    if (entry.type.number == 5) {
      DialogTemplate dialog;
      if (!QsParseDialogTemplate(entry.data, entry.size, dialog)) Check(dialog.items.empty());
    } else if (entry.type.number == 240) {
      std::vector<DlgInitEntry> init;
      if (!QsParseDlgInit(entry.data, entry.size, init)) Check(init.empty());
    }
  }
  // The two readers also face raw bytes directly.
  DialogTemplate dialog;
  QsParseDialogTemplate(bytes.data(), bytes.size(), dialog);
  std::vector<DlgInitEntry> init;
  QsParseDlgInit(bytes.data(), bytes.size(), init);
  return 0;
}
