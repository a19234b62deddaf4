// qshost show PROJECT: every stored setting, image record and breakpoint entry.
#include "host/command.h"
#include "host/host_paths.h"
#include "host/project_session.h"
#include "host/record_settings.h"

#include <cstdio>

namespace {

int RunShow(CommandContext& context) {
  if (context.args.size() != 1) throw CommandError{kExitUsage, "usage: qshost show PROJECT"};
  const std::string path = context.args.front();
  ProjectDocument doc = OpenProject(path);
  std::printf("%s: %zu object%s\n", path.c_str(), doc.objects.size(), doc.objects.size() == 1 ? "" : "s");
  for (const ProjectObject& object : doc.objects) {
    const SlideshowRecord record = ReadRecord(object, path);
    std::printf("\nslideshow %s at %d,%d %dx%d (record version %u)\n", object.elementId.c_str(),
                object.rect.left, object.rect.top, object.rect.right - object.rect.left,
                object.rect.bottom - object.rect.top, record.version);
    std::printf("settings:\n");
    for (const SettingInfo& s : AllSettings()) {
      std::printf("  %-22s %-12s %s\n", s.name, SettingValue(record, s).c_str(), s.meaning);
    }
    std::printf("images: %zu\n", record.images.size());
    for (size_t i = 0; i < record.images.size(); ++i) {
      CString fields[4];
      for (int f = 0; f < 4; ++f) AfxExtractSubString(fields[f], record.images[i], f, u'|');
      auto show = [](const CString& p) { return p.IsEmpty() ? std::string("-") : ToNativePath(p); };
      std::printf("  %zu. %s\n", i + 1, show(fields[0]).c_str());
      if (!fields[1].IsEmpty()) std::printf("     thumbnail:   %s\n", show(fields[1]).c_str());
      std::printf("     title:       %s\n", fields[2].ToUtf8().c_str());
      if (!fields[3].IsEmpty()) std::printf("     description: %s\n", fields[3].ToUtf8().c_str());
    }
    std::printf("breakpoints: %zu (caption font size | arrow size | arrow offset)\n", record.breakpoints.size());
    for (const auto& [key, value] : record.breakpoints) {
      std::printf("  %-6s %s\n", key.ToUtf8().c_str(), value.ToUtf8().c_str());
    }
  }
  return kExitOk;
}

const CommandRegistration showCommand{"show", "PROJECT", "print every setting, image and breakpoint entry",
                                      &RunShow};

}  // namespace
