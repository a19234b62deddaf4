// qshost info [--bitmap FILE.png]: what the module tells the host about itself.
#include "host/command.h"
#include "host/module_loader.h"

#include <platform/platform.h>

#include <cstdio>

namespace {

int RunInfo(CommandContext& context) {
  const std::string bitmapPath = context.line.Value("bitmap");
  // Value gives an empty string here, the same as when the option is absent. Without this check an
  // empty file name would skip the picture silently and still return success.
  if (context.line.Has("bitmap") && bitmapPath.empty()) throw CommandError{kExitUsage, "needs FILE.png", "--bitmap"};
  auto module = LoadedModule::Load(context.modulePath);
  // Declared after module and so destroyed before it, which matters because the object's code
  // lives in the module.
  LoadedModule::ObjectPtr object = module->CreateObject();
  int width = 0, height = 0;
  object->GetMinimumSize(width, height);
  std::printf("module:       %s\n", module->Path().c_str());
  std::printf("caption:      %s\n", module->ToolbarText().c_str());
  std::printf("description:  %s\n", module->Description().c_str());
  std::printf("version:      %d\n", object->GetVersion());
  std::printf("minimum size: %d x %d\n", width, height);

  if (!bitmapPath.empty()) {
    // The caller owns this bitmap and has to delete it.
    HBITMAP bitmap = module->ToolbarBitmap();
    if (bitmap == nullptr) throw CommandError{kExitFailure, "the module gave no toolbar bitmap", module->Path()};
    BITMAP info{};
    // The size is read while the bitmap exists, since it is printed after the bitmap has been
    // deleted.
    GetObjectW(bitmap, sizeof(info), &info);
    // The result is kept so that the bitmap is deleted once, before the throw, whether or not the
    // picture was written.
    const BOOL saved = QsSaveBitmapPng(bitmap, bitmapPath.c_str());
    DeleteObject(bitmap);
    if (!saved) throw CommandError{kExitFailure, "cannot write the picture", bitmapPath};
    std::printf("toolbar bitmap: %dx%d, %d bits, written to %s\n", info.bmWidth, info.bmHeight, info.bmBitsPixel,
                bitmapPath.c_str());
  }
  return kExitOk;
}

// The two zeros allow no operands, where edit has 1, 1 for its PROJECT.
const CommandRegistration infoCommand{{"info",
                                       "[--bitmap FILE.png]",
                                       "caption, description, version and minimum size of the module",
                                       {{"bitmap", 0, "FILE.png", "also write the module's toolbar bitmap as PNG"}},
                                       0,
                                       0,
                                       "",
                                       &RunInfo}};

}  // namespace
