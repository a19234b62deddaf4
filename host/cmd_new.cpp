// qshost new PROJECT [IMAGE...]   and   qshost add PROJECT IMAGE...
#include "host/command.h"
#include "host/module_loader.h"
#include "host/project_session.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

// A new slideshow's record, as the module writes it for a new object.
std::vector<BYTE> NewObjectRecord(const LoadedModule& module, int id) {
  LoadedModule::ObjectPtr object = module.CreateObject();
  object->SetID(id);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  object->Serialize(ar);
  ar.Close();
  return file.Data();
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
  if (args.empty()) throw CommandError{kExitUsage, "usage: qshost new PROJECT [IMAGE...]"};
  const std::string path = args.front();
  args.erase(args.begin());
  struct stat st {};
  if (!force && stat(path.c_str(), &st) == 0) {
    throw CommandError{kExitFailure, path + ": already exists (use --force to replace it)"};
  }
  const std::vector<CString> images = ParseImageArguments(args);

  auto module = LoadedModule::Load(context.modulePath);
  ProjectObject object;
  object.elementId = "Lumireel1";
  object.rect = RECT{0, 0, 480, 360};
  SlideshowRecord record = SlideshowRecord::FromBytes(NewObjectRecord(*module, 1));
  record.images = images;
  object.record = record.ToBytes();

  ProjectDocument doc;
  doc.objects.push_back(std::move(object));
  SaveProject(doc, path);
  std::printf("created %s: one slideshow (%s) with %zu image%s\n", path.c_str(), doc.objects[0].elementId.c_str(),
              images.size(), images.size() == 1 ? "" : "s");
  return kExitOk;
}

int RunAdd(CommandContext& context) {
  std::vector<std::string> args = context.args;
  if (args.size() < 2) throw CommandError{kExitUsage, "usage: qshost add PROJECT [--object ID] IMAGE..."};
  const std::string path = args.front();
  args.erase(args.begin());
  ProjectDocument doc = OpenProject(path);
  ProjectObject& object = PickObject(doc, args, path);
  const std::vector<CString> images = ParseImageArguments(args);
  if (images.empty()) throw CommandError{kExitUsage, "no IMAGE given"};
  SlideshowRecord record = ReadRecord(object, path);
  record.images.insert(record.images.end(), images.begin(), images.end());
  object.record = record.ToBytes();
  SaveProject(doc, path);
  std::printf("added %zu image%s to %s (%zu in all)\n", images.size(), images.size() == 1 ? "" : "s",
              object.elementId.c_str(), record.images.size());
  return kExitOk;
}

const CommandRegistration newCommand{
    "new", "PROJECT [--force] [[--thumbnail F] [--title T] [--description D] IMAGE]...",
    "create a project holding one slideshow with default settings", &RunNew};
const CommandRegistration addCommand{"add", "PROJECT [--object ID] [[--thumbnail F] [--title T] IMAGE]...",
                                     "append images to a slideshow", &RunAdd};

}  // namespace
