// For host tests that drive the built module: a new object loaded with image
// records, as `qshost publish` loads one from its document.
#pragma once

#include "host/module_loader.h"
#include "host/slideshow_record.h"

#include <vector>

namespace qshost_test {

inline LoadedModule& Module() {
  static std::unique_ptr<LoadedModule> module = LoadedModule::Load(LUMIREEL_BIN_DIR "/lumireel.qsm");
  return *module;
}

inline LoadedModule::ObjectPtr SlideshowWith(const std::vector<CString>& images) {
  LoadedModule::ObjectPtr object = Module().CreateObject();
  CMemFile file;
  CArchive store(&file, CArchive::store);
  object->Serialize(store);
  store.Close();
  SlideshowRecord record = SlideshowRecord::FromBytes(file.Data());
  record.images = images;
  const std::vector<BYTE> bytes = record.ToBytes();
  CMemFile stored(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive load(&stored, CArchive::load);
  object->Serialize(load);
  load.Close();
  return object;
}

}  // namespace qshost_test
