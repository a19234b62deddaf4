// qshost show PROJECT: every stored setting, image record and breakpoint entry.
#include "host/command.h"
#include "host/host_paths.h"
#include "host/project_session.h"
#include "host/record_settings.h"

#include "extension/image_record.h"

#include <cstdio>

namespace {

// Reads and prints without saving. Each record is decoded just before its object is printed, so if
// a later one throws, the objects before it are already on standard output.
int RunShow(CommandContext& context) {
  const std::string path = context.line.Operands().front();
  ProjectDocument doc = OpenProject(path);
  std::printf("%s: %zu object%s\n", Printable(path).c_str(), doc.objects.size(), doc.objects.size() == 1 ? "" : "s");
  for (const ProjectObject& object : doc.objects) {
    const SlideshowRecord record = ReadRecord(object, path);
    // Stored edges may be anything; the size is their difference in 64 bits.
    // Every text from the document goes out through Printable: a title must not steer the terminal.
    std::printf("\nslideshow %s at %d,%d %lldx%lld (record version %u)\n", Printable(object.elementId).c_str(),
                object.rect.left, object.rect.top, static_cast<long long>(object.rect.right) - object.rect.left,
                static_cast<long long>(object.rect.bottom) - object.rect.top, record.version);
    std::printf("settings:\n");
    for (const SettingInfo& s : AllSettings()) {
      // The column widths are minimums: a longer value pushes the meaning to the right and is not
      // cut.
      std::printf("  %-22s %-12s %s\n", s.name, Printable(SettingValue(record, s)).c_str(), s.meaning);
    }
    std::printf("images: %zu\n", record.images.size());
    for (size_t i = 0; i < record.images.size(); ++i) {
      const ImageRecord image = ImageRecord::Split(record.images[i]);
      // The dash can only appear for the image's file, because the thumbnail is printed only when
      // it is not empty.
      auto show = [](const CString& p) { return p.IsEmpty() ? std::string("-") : Printable(ToNativePath(p)); };
      std::printf("  %zu. %s\n", i + 1, show(image.file).c_str());
      if (!image.thumbnail.IsEmpty()) std::printf("     thumbnail:   %s\n", show(image.thumbnail).c_str());
      // The title line is printed even when the title is empty, unlike the thumbnail and
      // description lines, so each image has at least a file line and a title line.
      std::printf("     title:       %s\n", Printable(image.title.ToUtf8()).c_str());
      if (!image.description.IsEmpty()) std::printf("     description: %s\n", Printable(image.description.ToUtf8()).c_str());
    }
    std::printf("breakpoints: %zu (caption font size | arrow size | arrow offset)\n", record.breakpoints.size());
    // Key and value are both text and are printed as stored, without being split into the three
    // numbers that the heading names.
    for (const auto& [key, value] : record.breakpoints) {
      std::printf("  %-6s %s\n", Printable(key.ToUtf8()).c_str(), Printable(value.ToUtf8()).c_str());
    }
  }
  return kExitOk;
}

// One operand is both the minimum and the maximum; RunShow takes front() without checking for an
// empty list.
const CommandRegistration showCommand{
    {"show", "PROJECT", "print every setting, image and breakpoint entry", {}, 1, 1, "", &RunShow}};

}  // namespace
