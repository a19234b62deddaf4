/*
 * Carries commands from their words to a project document and back: opens and saves it, edits it
 * under a lock, picks the slideshow meant and makes image records from the command line. Document
 * errors are thrown again as CommandError, with the usage exit code for reading and the failure
 * code for saving. A ProjectEdit locks before it reads, and its Save first makes sure that the
 * path still names the locked file, keeping the changes under another name if not.
 */
#include "host/project_session.h"

#include "host/host_paths.h"
#include "host/messages.h"
#include "host/page_text_checks.h"

#include "extension/image_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

ProjectDocument OpenProject(const std::string& path) {
  try {
    return ProjectDocument::Load(path);
  } catch (const DocumentError& e) {
    throw CommandError{kExitUsage, e.what, e.file};
  }
}

void SaveProject(const ProjectDocument& doc, const std::string& path, QsAtomicFile::Existing existing) {
  try {
    doc.Save(path, existing);
  } catch (const DocumentError& e) {
    throw CommandError{kExitFailure, e.what, e.file};
  }
}

// The lock is taken before the body reads through its descriptor, so the document read is the very
// file that was locked, even if the path is given to another file in between.
ProjectEdit::ProjectEdit(const std::string& path) : m_path(path), m_lock(std::make_unique<DocumentLock>(path)) {
  try {
    doc = ProjectDocument::Read(m_lock->Descriptor(), path);
  } catch (const DocumentError& e) {
    throw CommandError{kExitUsage, e.what, e.file};
  }
}

namespace {

// "d.recovered.qsp" beside "d.qsp", or the first of "d.recovered-2.qsp", ...
// that is free; written only where nothing is.
std::string SaveRecovery(const ProjectDocument& doc, const std::string& path, std::string& why) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot counts only inside the last path component and not as its first character after a slash:
  // "/a.b/d" has no extension and becomes "/a.b/d.recovered.qsp", and "/a/.qsp" becomes
  // "/a/.qsp.recovered.qsp".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string stem = hasExtension ? path.substr(0, dot) : path;
  const std::string extension = hasExtension ? path.substr(dot) : std::string(".qsp");
  for (int n = 1; n < 1000; ++n) {
    const std::string name = stem + ".recovered" + (n == 1 ? std::string() : "-" + std::to_string(n)) + extension;
    try {
      doc.Save(name, QsAtomicFile::failIfExists);
      return name;
    } catch (const DocumentError& e) {
      why = e.what;
      // Goes by the wording of ProjectDocument::Save, so the two must stay in step. A taken name
      // leads to the next number; another error, such as a full disk, ends the search.
      if (e.what.find("already exists") == std::string::npos) break;
    }
  }
  // Empty when nothing was saved; `why` then holds the last reason.
  return std::string();
}

}  // namespace

void ProjectEdit::Save() {
  // The path must still name the file that was locked and read: a document
  // moved, replaced or removed meanwhile is somebody else's now.
  struct stat locked {}, named {};
  const bool lockedKnown = fstat(m_lock->Descriptor(), &locked) == 0;
  const bool exists = stat(m_path.c_str(), &named) == 0;
  // Device and inode together identify a file, whatever its name. Being unable to find out counts
  // as a mismatch, so that a stranger's file is not overwritten.
  if (!lockedKnown || !exists || locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
    std::string why;
    const std::string recovery = SaveRecovery(doc, m_path, why);
    const std::string what = std::string(exists ? "was replaced by another file" : "was removed") +
                             " after it was opened, so it was not saved";
    throw CommandError{kExitFailure,
                       what + (recovery.empty() ? "; the changes could not be kept either (" + why + ")"
                                                : "; the changes are kept in '" + recovery + "'"),
                       m_path};
  }
  SaveProject(doc, m_path);
  // A save by rename leaves the lock on the file that was replaced.
  struct stat saved {};
  // A save in place keeps the inode and with it the lock. After a rename the path names a new
  // file, which is locked here; without this, the next Save would take its own earlier result for
  // somebody else's file. The new lock is made before the old one is let go.
  if (stat(m_path.c_str(), &saved) == 0 && (saved.st_dev != locked.st_dev || saved.st_ino != locked.st_ino)) {
    m_lock = std::make_unique<DocumentLock>(m_path);
  }
}

SlideshowRecord ReadRecord(const ProjectObject& object, const std::string& path) {
  try {
    return SlideshowRecord::FromBytes(object.record);
  } catch (CException* e) {
    // The exception is caught by pointer and belongs to the handler, which must delete it before
    // throwing its own.
    e->Delete();
    throw CommandError{kExitUsage, "damaged slideshow record in object '" + object.elementId + "'", path};
  }
}

// The reference points into doc.objects and is valid only until objects are added or removed. If
// an id occurs twice, the first object wins.
ProjectObject& PickObject(ProjectDocument& doc, const std::string& wanted, const std::string& path) {
  if (doc.objects.empty()) throw CommandError{kExitUsage, "the project holds no slideshow", path};
  if (wanted.empty()) return doc.objects.front();
  for (ProjectObject& object : doc.objects) {
    if (object.elementId == wanted) return object;
  }
  throw CommandError{kExitFailure, "no object with this element id in " + path, wanted};
}

const OptionSpec kObjectOption{"object", 0, "ID", "the slideshow with this element id (default: the first)"};
const OptionSpec kBreakpointOption{"breakpoint", 0, "N",
                                   "the breakpoint (page width in pixels) whose values to use; -1, the default"};

// ParseImageArguments tells these options apart by name, so a new one needs a branch there as
// well.
const std::vector<OptionSpec>& ImageOptions() {
  static const std::vector<OptionSpec> options = {
      {"thumbnail", 0, "FILE", "the next IMAGE's thumbnail (default: the image itself)"},
      {"title", 0, "TEXT", "the next IMAGE's title (default: its file name without extension)"},
      {"description", 0, "TEXT", "the next IMAGE's description"},
  };
  return options;
}

std::string ObjectOf(const CommandLine& line) {
  const std::string id = line.Value("object");
  // An empty id means the first slideshow to PickObject, so an empty --object is refused here
  // instead of silently picking that one.
  if (line.Has("object") && id.empty()) throw CommandError{kExitUsage, "needs an element id", "--object"};
  return id;
}

LONG BreakpointOf(const CommandLine& line) {
  if (!line.Has("breakpoint")) return -1;
  return static_cast<LONG>(ReadWholeNumber("--breakpoint", line.Value("breakpoint"), -1, INT32_MAX));
}

// Takes "pic_1" but not "1pic", "a-b" or an empty string. The casts matter: the ctype functions
// are undefined for negative char values, which bytes beyond ASCII can be.
bool IsElementId(const std::string& id) {
  return !id.empty() && !std::isdigit(static_cast<unsigned char>(id[0])) &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

namespace {

// Cuts at the last separator of either kind, then at the last dot: "photos/a.b.jpg" gives "a.b".
std::string TitleFromFileName(const std::string& path) {
  std::string name = path;
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return name;
}

}  // namespace

// Options apply to the next IMAGE alone. With the words d.qsp --title Sea a.jpg b.jpg, the first
// record is titled "Sea" and the second "b", from its file name. An option given before the
// project operand carries over to the first image.
std::vector<CString> ParseImageArguments(const CommandLine& line) {
  std::vector<CString> records;
  std::string thumbnail, title, description;
  // haveTitle tells an empty --title, which is kept empty, from none given, which takes the file
  // name.
  bool haveTitle = false, project = true;
  const OptionSpec* pending = nullptr;  // the last image option not yet followed by an IMAGE
  for (const CommandWord& word : line.Words()) {
    if (word.option != nullptr) {
      const std::string name = word.option->name;
      if (name == "thumbnail") thumbnail = word.text;
      if (name == "title") title = word.text, haveTitle = true;
      if (name == "description") description = word.text;
      if (name == "thumbnail" || name == "title" || name == "description") pending = word.option;
      continue;
    }
    if (project) {  // the first operand is the project itself
      project = false;
      continue;
    }
    const std::string& arg = word.text;
    // Fields are joined with "|" and nothing is escaped: a bar in any of them
    // would move the rest of the text into the next field.
    for (const std::string* text : std::initializer_list<const std::string*>{&arg, &thumbnail, &title, &description}) {
      if (text->find('|') != std::string::npos) {
        throw CommandError{kExitUsage, "an image, thumbnail, title or description cannot hold '|'", *text};
      }
    }
    for (const std::string* file : {&arg, static_cast<const std::string*>(&thumbnail)}) {
      // Checked as typed, before ToModulePath changes the form. A file that cannot be read yet
      // brings only a warning; the record is made all the same.
      if (!file->empty() && !LooksLikeWebAddress(*file) && access(file->c_str(), R_OK) != 0) {
        Warn(*file, "does not exist (yet); publishing will report it");
      }
    }
    ImageRecord record;
    record.file = ToModulePath(arg);
    if (!thumbnail.empty()) record.thumbnail = ToModulePath(thumbnail);
    record.title = CString::FromUtf8(haveTitle ? title : TitleFromFileName(arg));
    record.description = CString::FromUtf8(description);
    for (const PageTextHazard& hazard : FindPageTextHazards(record)) {
      Warn(hazard.text, "the " + hazard.field + " of '" + arg + "' " + hazard.Explanation());
    }
    records.push_back(record.Join());
    // Cleared so that one image's texts do not pass to the next.
    thumbnail.clear(), title.clear(), description.clear();
    haveTitle = false;
    pending = nullptr;
  }
  // An image option after the last IMAGE would have no effect, so it is refused.
  if (pending != nullptr) {
    throw CommandError{kExitUsage, "must be followed by an IMAGE", std::string("--") + pending->name};
  }
  return records;
}
