// qshost new PROJECT [IMAGE...], qshost place PROJECT [IMAGE...] and
// qshost add PROJECT IMAGE...
#include "host/command.h"
#include "host/host_paths.h"
#include "host/module_loader.h"
#include "host/object_record.h"
#include "host/project_session.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace {

// A new slideshow's record, as the module writes it for a new object.
std::vector<BYTE> NewObjectRecord(const LoadedModule& module, int id) {
  LoadedModule::ObjectPtr object = module.CreateObject();
  object->SetID(id);
  return StoreObject(*object);
}

// Takes "--id ID" out of args.
std::string TakeElementId(std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--id") continue;
    if (i + 1 >= args.size()) throw CommandError{kExitUsage, "--id needs an element id"};
    std::string id = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    if (!IsElementId(id)) {
      throw CommandError{kExitUsage, "element id '" + id + "' must be letters, digits and '_', not starting with a digit"};
    }
    return id;
  }
  return std::string();
}

// A new slideshow object with default settings and the given images.
ProjectObject NewSlideshow(const LoadedModule& module, const std::string& elementId, int id,
                           const std::vector<CString>& images) {
  ProjectObject object;
  object.elementId = elementId;
  object.rect = RECT{0, 0, 480, 360};
  SlideshowRecord record = SlideshowRecord::FromBytes(NewObjectRecord(module, id));
  record.images = images;
  object.record = record.ToBytes();
  return object;
}

int RunNew(CommandContext& context) {
  std::vector<std::string> args = context.args;
  bool force = false;
  for (auto it = args.begin(); it != args.end();) {
    if (*it == "--force") {
      force = true;
      it = args.erase(it);
    } else {
      ++it;
    }
  }
  std::string elementId = TakeElementId(args);
  if (args.empty()) throw CommandError{kExitUsage, "usage: qshost new PROJECT [--id ID] [IMAGE...]"};
  const std::string path = args.front();
  args.erase(args.begin());
  struct stat st {};
  const bool exists = lstat(path.c_str(), &st) == 0;
  if (!force && exists) throw CommandError{kExitFailure, path + ": already exists (use --force to replace it)"};
  const std::vector<CString> images = ParseImageArguments(args);
  if (elementId.empty()) elementId = "Lumireel1";

  auto module = LoadedModule::Load(context.modulePath);
  ProjectDocument doc;
  doc.objects.push_back(NewSlideshow(*module, elementId, 1, images));
  if (!force) {
    // Made in place only if nobody made it meanwhile.
    try {
      SaveProject(doc, path, QsAtomicFile::failIfExists);
    } catch (const CommandError& e) {
      throw CommandError{e.status, e.message + (e.message.find("already exists") != std::string::npos
                                                    ? " (use --force to replace it)" : "")};
    }
  } else {
    // A replaced document waits for whoever is changing it.
    std::unique_ptr<DocumentLock> lock;
    struct stat target {};
    if (exists && stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
      lock = std::make_unique<DocumentLock>(path);
    }
    SaveProject(doc, path);
  }
  std::printf("created %s: one slideshow (%s) with %zu image%s\n", Printable(path).c_str(), Printable(elementId).c_str(), images.size(),
              images.size() == 1 ? "" : "s");
  return kExitOk;
}

int RunPlace(CommandContext& context) {
  std::vector<std::string> args = context.args;
  std::string elementId = TakeElementId(args);
  if (args.empty()) throw CommandError{kExitUsage, "usage: qshost place PROJECT [--id ID] [IMAGE...]"};
  const std::string path = args.front();
  args.erase(args.begin());
  ProjectEdit edit(path);
  ProjectDocument& doc = edit.doc;
  const std::vector<CString> images = ParseImageArguments(args);
  auto taken = [&doc](const std::string& id) {
    return std::any_of(doc.objects.begin(), doc.objects.end(),
                       [&id](const ProjectObject& o) { return o.elementId == id; });
  };
  if (elementId.empty()) {
    for (size_t n = doc.objects.size() + 1; elementId.empty() || taken(elementId); ++n) {
      elementId = "Lumireel" + std::to_string(n);
    }
  } else if (taken(elementId)) {
    throw CommandError{kExitUsage, path + ": an object with the element id '" + elementId + "' is there already"};
  }

  auto module = LoadedModule::Load(context.modulePath);
  doc.objects.push_back(NewSlideshow(*module, elementId, static_cast<int>(doc.objects.size()) + 1, images));
  edit.Save();
  std::printf("placed slideshow %s in %s with %zu image%s (%zu objects in all)\n", Printable(elementId).c_str(), Printable(path).c_str(),
              images.size(), images.size() == 1 ? "" : "s", doc.objects.size());
  return kExitOk;
}

int RunAdd(CommandContext& context) {
  std::vector<std::string> args = context.args;
  if (args.size() < 2) throw CommandError{kExitUsage, "usage: qshost add PROJECT [--object ID] IMAGE..."};
  const std::string path = args.front();
  args.erase(args.begin());
  ProjectEdit edit(path);
  ProjectObject& object = PickObject(edit.doc, args, path);
  const std::vector<CString> images = ParseImageArguments(args);
  if (images.empty()) throw CommandError{kExitUsage, "no IMAGE given"};
  SlideshowRecord record = ReadRecord(object, path);
  record.images.insert(record.images.end(), images.begin(), images.end());
  object.record = record.ToBytes();
  edit.Save();
  std::printf("added %zu image%s to %s (%zu in all)\n", images.size(), images.size() == 1 ? "" : "s",
              Printable(object.elementId).c_str(), record.images.size());
  return kExitOk;
}

const CommandRegistration newCommand{
    "new", "PROJECT [--force] [--id ID] [[--thumbnail F] [--title T] [--description D] IMAGE]...",
    "create a project holding one slideshow with default settings", &RunNew};
const CommandRegistration placeCommand{"place", "PROJECT [--id ID] [[--thumbnail F] [--title T] IMAGE]...",
                                       "put another slideshow with default settings on the page", &RunPlace};
const CommandRegistration addCommand{"add", "PROJECT [--object ID] [[--thumbnail F] [--title T] IMAGE]...",
                                     "append images to a slideshow", &RunAdd};

}  // namespace
