// qshost info [--bitmap FILE.png]: what the module tells the host about itself.
#include "host/command.h"
#include "host/module_loader.h"

#include <platform/platform.h>

#include <cstdio>

namespace {

// Checks all arguments before loading the module, so a usage mistake is reported even when the
// module cannot be loaded. A --bitmap without a file name falls into the usage error too; if it is
// given twice, the last one counts.
int RunInfo(CommandContext& context) {
  std::string bitmapPath;
  for (size_t i = 0; i < context.args.size(); ++i) {
    if (context.args[i] == "--bitmap" && i + 1 < context.args.size()) {
      bitmapPath = context.args[++i];
    } else {
      throw CommandError{kExitUsage, "usage: qshost info [--bitmap FILE.png]"};
    }
  }
  auto module = LoadedModule::Load(context.modulePath);
  // Declared after the module and therefore destroyed before it, while the module is still held.
  LoadedModule::ObjectPtr object = module->CreateObject();
  int width = 0, height = 0;
  object->GetMinimumSize(width, height);
  std::printf("module:       %s\n", module->Path().c_str());
  std::printf("caption:      %s\n", module->ToolbarText().c_str());
  std::printf("description:  %s\n", module->Description().c_str());
  std::printf("version:      %d\n", object->GetVersion());
  std::printf("minimum size: %d x %d\n", width, height);

  if (!bitmapPath.empty()) {
    HBITMAP bitmap = module->ToolbarBitmap();
    if (bitmap == nullptr) throw CommandError{kExitFailure, "the module gave no toolbar bitmap"};
    BITMAP info{};
    // The size is copied into info now because it is printed after the bitmap has been deleted.
    GetObjectW(bitmap, sizeof(info), &info);
    const BOOL saved = QsSaveBitmapPng(bitmap, bitmapPath.c_str());
    // The bitmap is released here, ahead of the check on the saved result, so the failing path
    // frees it as well.
    DeleteObject(bitmap);
    if (!saved) throw CommandError{kExitFailure, bitmapPath + ": cannot write the picture"};
    std::printf("toolbar bitmap: %dx%d, %d bits, written to %s\n", info.bmWidth, info.bmHeight, info.bmBitsPixel,
                bitmapPath.c_str());
  }
  return kExitOk;
}

const CommandRegistration infoCommand{"info", "[--bitmap FILE.png]",
                                      "caption, description, version and minimum size of the module", &RunInfo};

}  // namespace
