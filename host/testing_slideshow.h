// For host tests that drive the built module: a new object loaded with image
// records, as `qshost publish` loads one from its document.
#pragma once

#include "host/module_loader.h"
#include "host/object_record.h"
#include "host/slideshow_record.h"

#include <vector>

namespace qshost_test {

inline LoadedModule& Module() {
  static std::unique_ptr<LoadedModule> module = LoadedModule::Load(LUMIREEL_BIN_DIR "/lumireel.qsm");
  return *module;
}

inline LoadedModule::ObjectPtr SlideshowWith(const std::vector<CString>& images) {
  LoadedModule::ObjectPtr object = Module().CreateObject();
  SlideshowRecord record = SlideshowRecord::FromBytes(StoreObject(*object));
  record.images = images;
  LoadRecord(*object, record.ToBytes());
  return object;
}

}  // namespace qshost_test
