// qshost new PROJECT [IMAGE...], qshost place PROJECT [IMAGE...] and
// qshost add PROJECT IMAGE...
#include "host/command.h"
#include "host/host_paths.h"
#include "host/module_loader.h"
#include "host/object_record.h"
#include "host/project_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include <algorithm>
#include <cstdio>

namespace {

// A new slideshow's record, as the module writes it for a new object.
std::vector<BYTE> NewObjectRecord(const LoadedModule& module, int id) {
  // The id is set before StoreObject runs, so the bytes returned describe an object that already
  // carries it.
  LoadedModule::ObjectPtr object = module.CreateObject();
  object->SetID(id);
  return StoreObject(*object);
}

// The --id the user gave, checked; empty when none.
std::string ElementIdOption(const CommandLine& line) {
  // Empty tells the callers to choose an id themselves: RunNew takes Lumireel1, RunPlace searches
  // for an unused one. An id that was given but fails the check throws instead of falling back to
  // a default.
  if (!line.Has("id")) return std::string();
  const std::string id = line.Value("id");
  if (!IsElementId(id)) {
    throw CommandError{kExitUsage, "an element id must be letters, digits and '_', not starting with a digit", id};
  }
  return id;
}

// A new slideshow object with default settings and the given images.
ProjectObject NewSlideshow(const LoadedModule& module, const std::string& elementId, int id,
                           const std::vector<CString>& images) {
  ProjectObject object;
  object.elementId = elementId;
  // Publishing takes right minus left as the slideshow's page width, so a new one is 480 px wide
  // until its edges change.
  object.rect = RECT{0, 0, 480, 360};
  // The module's own bytes are decoded, only the image list is replaced, and the result is encoded
  // again, so every other setting keeps the module's default.
  SlideshowRecord record = SlideshowRecord::FromBytes(NewObjectRecord(module, id));
  record.images = images;
  object.record = record.ToBytes();
  return object;
}

// What a symbolic link holds, as written.
std::string LinkTarget(const std::string& path) {
  // readlink writes no terminating zero and returns the byte count, so the string is cut to that
  // count; a failure (-1) gives an empty string.
  std::string target(PATH_MAX, '\0');
  const ssize_t n = readlink(path.c_str(), target.data(), target.size());
  target.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return target;
}

int RunNew(CommandContext& context) {
  const bool force = context.line.Has("force");
  std::string elementId = ElementIdOption(context.line);
  const std::string path = context.line.Operands().front();
  struct stat st {};
  const bool named = lstat(path.c_str(), &st) == 0;
  // A symbolic link leads to the document, as in every save: one that leads
  // nowhere yet is where the new document is made.
  const std::string linkTarget = named && S_ISLNK(st.st_mode) ? LinkTarget(path) : std::string();
  // S_ISLNK must read what lstat stored before stat overwrites st. stat follows the link, so it
  // fails here when the target cannot be reached, and its errno is tested next, with no call in
  // between that could change it.
  const bool dangling = named && S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0;
  // ENOENT means the target is merely absent and can be created. Other errors, such as a loop of
  // links, stop the command even with --force.
  if (dangling && errno != ENOENT) {
    throw CommandError{kExitFailure, "is a symbolic link that leads nowhere: " + std::string(std::strerror(errno)), path};
  }
  const bool exists = named && !dangling;
  if (!force && exists) throw CommandError{kExitFailure, "already exists (use --force to replace it)", path};
  const std::vector<CString> images = ParseImageArguments(context.line);
  if (elementId.empty()) elementId = "Lumireel1";

  auto module = LoadedModule::Load(context.modulePath);
  ProjectDocument doc;
  doc.objects.push_back(NewSlideshow(*module, elementId, 1, images));
  if (!force) {
    // Made in place only if nobody made it meanwhile.
    try {
      SaveProject(doc, path, QsAtomicFile::failIfExists);
    } catch (const CommandError& e) {
      // The name the user typed does exist, as a link, so the message names the target that could
      // not be made.
      if (dangling) {
        throw CommandError{e.status, "is a symbolic link to '" + linkTarget + "', which cannot be made: " + e.message,
                           path};
      }
      // The hint depends on the words "already exists" in the message from SaveProject; if that
      // wording changes, the hint disappears without an error.
      throw CommandError{e.status,
                         e.message + (e.message.find("already exists") != std::string::npos ? " (use --force to replace it)"
                                                                                            : ""),
                         e.name};
    }
  } else {
    // A replaced document waits for whoever is changing it.
    std::unique_ptr<DocumentLock> lock;
    struct stat target {};
    // The lock is taken only for an existing regular file, judged after following links; a
    // dangling link has exists false and skips it. Because lock is declared outside this if, it is
    // held until SaveProject has returned.
    if (exists && stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
      lock = std::make_unique<DocumentLock>(path);
    }
    SaveProject(doc, path);
  }
  std::printf("created %s%s: one slideshow (%s) with %zu image%s\n", Printable(path).c_str(),
              dangling ? Printable(" (at " + linkTarget + ", where the link leads)").c_str() : "",
              Printable(elementId).c_str(), images.size(), images.size() == 1 ? "" : "s");
  return kExitOk;
}

int RunPlace(CommandContext& context) {
  std::string elementId = ElementIdOption(context.line);
  const std::string path = context.line.Operands().front();
  ProjectEdit edit(path);
  ProjectDocument& doc = edit.doc;
  const std::vector<CString> images = ParseImageArguments(context.line);
  auto taken = [&doc](const std::string& id) {
    return std::any_of(doc.objects.begin(), doc.objects.end(),
                       [&id](const ProjectObject& o) { return o.elementId == id; });
  };
  if (elementId.empty()) {
    // Counting starts one past the number of objects and goes up until an id is unused. With
    // Lumireel1 and Lumireel3 on the page, n starts at 3, Lumireel3 is taken, and Lumireel4 is
    // chosen; the gap at 2 is not filled.
    for (size_t n = doc.objects.size() + 1; elementId.empty() || taken(elementId); ++n) {
      elementId = "Lumireel" + std::to_string(n);
    }
  } else if (taken(elementId)) {
    throw CommandError{kExitUsage, "an object with this element id is in " + path + " already", elementId};
  }

  auto module = LoadedModule::Load(context.modulePath);
  // The size is read before the push, so the third object gets id 3. doc refers to edit.doc, which
  // is what makes edit.Save() include the new object.
  doc.objects.push_back(NewSlideshow(*module, elementId, static_cast<int>(doc.objects.size()) + 1, images));
  edit.Save();
  std::printf("placed slideshow %s in %s with %zu image%s (%zu objects in all)\n", Printable(elementId).c_str(), Printable(path).c_str(),
              images.size(), images.size() == 1 ? "" : "s", doc.objects.size());
  return kExitOk;
}

int RunAdd(CommandContext& context) {
  const std::string path = context.line.Operands().front();
  ProjectEdit edit(path);
  // This must stay a reference into edit.doc: with a copy, the new record assigned below would
  // never reach the saved document.
  ProjectObject& object = PickObject(edit.doc, ObjectOf(context.line), path);
  const std::vector<CString> images = ParseImageArguments(context.line);
  SlideshowRecord record = ReadRecord(object, path);
  record.images.insert(record.images.end(), images.begin(), images.end());
  // record is a separate decoded value, so the appended images count only once it is encoded back
  // into the object.
  object.record = record.ToBytes();
  edit.Save();
  std::printf("added %zu image%s to %s (%zu in all)\n", images.size(), images.size() == 1 ? "" : "s",
              Printable(object.elementId).c_str(), record.images.size());
  return kExitOk;
}

// begin() and end() come from two calls, so ImageOptions() has to return a reference to one and
// the same container. The constants below call this during static initialization, when globals of
// other source files may not be constructed yet.
std::vector<OptionSpec> With(std::vector<OptionSpec> options) {
  options.insert(options.end(), ImageOptions().begin(), ImageOptions().end());
  return options;
}

constexpr const char* kImageDetails =
    "Each IMAGE is a picture file or a web address; --thumbnail, --title and --description\n"
    "apply to the IMAGE after them. Files are stored as absolute paths without . and ..";

const CommandRegistration newCommand{
    {"new", "PROJECT [--force] [--id ID] [[--thumbnail F] [--title T] [--description D] IMAGE]...",
     "create a project holding one slideshow with default settings",
     With({{"force", 0, nullptr, "replace PROJECT when it exists"},
           {"id", 0, "ID", "the slideshow's element id (default: Lumireel1)"}}),
     1, kAnyNumber, kImageDetails, &RunNew}};
const CommandRegistration placeCommand{
    {"place", "PROJECT [--id ID] [[--thumbnail F] [--title T] [--description D] IMAGE]...",
     "put another slideshow with default settings on the page",
     With({{"id", 0, "ID", "the new slideshow's element id (default: the next free LumireelN)"}}), 1, kAnyNumber,
     kImageDetails, &RunPlace}};
// The minimum is two operands, PROJECT and at least one IMAGE, whereas new and place accept
// PROJECT alone and then make an empty slideshow.
const CommandRegistration addCommand{
    {"add", "PROJECT [--object ID] [[--thumbnail F] [--title T] [--description D] IMAGE]...",
     "append images to a slideshow", With({kObjectOption}), 2, kAnyNumber, kImageDetails, &RunAdd}};

}  // namespace
