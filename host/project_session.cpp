#include "host/project_session.h"

#include "host/host_paths.h"

#include "extension/image_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

ProjectDocument OpenProject(const std::string& path) {
  try {
    return ProjectDocument::Load(path);
  } catch (const DocumentError& e) {
    throw CommandError{kExitUsage, e.message};
  }
}

void SaveProject(const ProjectDocument& doc, const std::string& path, QsAtomicFile::Existing existing) {
  try {
    doc.Save(path, existing);
  } catch (const DocumentError& e) {
    throw CommandError{kExitFailure, e.message};
  }
}

ProjectEdit::ProjectEdit(const std::string& path) : m_path(path), m_lock(std::make_unique<DocumentLock>(path)) {
  try {
    doc = ProjectDocument::Read(m_lock->Descriptor(), path);
  } catch (const DocumentError& e) {
    throw CommandError{kExitUsage, e.message};
  }
}

namespace {

// "d.recovered.qsp" beside "d.qsp", or the first of "d.recovered-2.qsp", ...
// that is free; written only where nothing is.
std::string SaveRecovery(const ProjectDocument& doc, const std::string& path, std::string& why) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string stem = hasExtension ? path.substr(0, dot) : path;
  const std::string extension = hasExtension ? path.substr(dot) : std::string(".qsp");
  for (int n = 1; n < 1000; ++n) {
    const std::string name = stem + ".recovered" + (n == 1 ? std::string() : "-" + std::to_string(n)) + extension;
    try {
      doc.Save(name, QsAtomicFile::failIfExists);
      return name;
    } catch (const DocumentError& e) {
      why = e.message;
      if (e.message.find("already exists") == std::string::npos) break;
    }
  }
  return std::string();
}

}  // namespace

void ProjectEdit::Save() const {
  // The path must still name the file that was locked and read: a document
  // moved, replaced or removed meanwhile is somebody else's now.
  struct stat locked {}, named {};
  const bool lockedKnown = fstat(m_lock->Descriptor(), &locked) == 0;
  const bool exists = stat(m_path.c_str(), &named) == 0;
  if (!lockedKnown || !exists || locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
    std::string why;
    const std::string recovery = SaveRecovery(doc, m_path, why);
    const std::string what = std::string(exists ? "was replaced by another file" : "was removed") +
                             " after it was opened, so it was not saved";
    throw CommandError{kExitFailure, m_path + ": " + what +
                                         (recovery.empty() ? "; the changes could not be kept either (" + why + ")"
                                                           : "; the changes are kept in " + recovery)};
  }
  SaveProject(doc, m_path);
}

SlideshowRecord ReadRecord(const ProjectObject& object, const std::string& path) {
  try {
    return SlideshowRecord::FromBytes(object.record);
  } catch (CException* e) {
    e->Delete();
    throw CommandError{kExitUsage, path + ": damaged slideshow record in object '" + object.elementId + "'"};
  }
}

ProjectObject& PickObject(ProjectDocument& doc, std::vector<std::string>& args, const std::string& path) {
  std::string wanted;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--object") {
      if (i + 1 >= args.size()) throw CommandError{kExitUsage, "--object needs an element id"};
      wanted = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  }
  if (doc.objects.empty()) throw CommandError{kExitUsage, path + ": the project holds no slideshow"};
  if (wanted.empty()) return doc.objects.front();
  for (ProjectObject& object : doc.objects) {
    if (object.elementId == wanted) return object;
  }
  throw CommandError{kExitFailure, path + ": no object with the element id '" + wanted + "'"};
}

bool IsElementId(const std::string& id) {
  return !id.empty() && !std::isdigit(static_cast<unsigned char>(id[0])) &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

namespace {

std::string TitleFromFileName(const std::string& path) {
  std::string name = path;
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return name;
}

}  // namespace

std::vector<CString> ParseImageArguments(const std::vector<std::string>& args) {
  std::vector<CString> records;
  std::string thumbnail, title, description;
  bool haveTitle = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--thumbnail" || arg == "--title" || arg == "--description") {
      if (i + 1 >= args.size()) throw CommandError{kExitUsage, arg + " needs a value and an IMAGE after it"};
      const std::string& value = args[++i];
      if (arg == "--thumbnail") thumbnail = value;
      if (arg == "--title") title = value, haveTitle = true;
      if (arg == "--description") description = value;
      continue;
    }
    if (arg.rfind("--", 0) == 0) throw CommandError{kExitUsage, "unknown option " + arg};
    for (const std::string* file : {&arg, static_cast<const std::string*>(&thumbnail)}) {
      if (!file->empty() && !LooksLikeWebAddress(*file) && access(file->c_str(), R_OK) != 0) {
        std::fprintf(stderr, "qshost: warning: %s does not exist (yet); publishing will report it\n",
                     file->c_str());
      }
    }
    // Fields are joined with "|" and nothing is escaped: a bar in any of them
    // would move the rest of the text into the next field.
    for (const std::string* text : std::initializer_list<const std::string*>{&arg, &thumbnail, &title, &description}) {
      if (text->find('|') != std::string::npos) {
        throw CommandError{kExitUsage, "an image, thumbnail, title or description cannot hold '|': '" + *text + "'"};
      }
    }
    ImageRecord record;
    record.file = ToModulePath(arg);
    if (!thumbnail.empty()) record.thumbnail = ToModulePath(thumbnail);
    record.title = CString::FromUtf8(haveTitle ? title : TitleFromFileName(arg));
    record.description = CString::FromUtf8(description);
    records.push_back(record.Join());
    thumbnail.clear(), title.clear(), description.clear();
    haveTitle = false;
  }
  if (!thumbnail.empty() || haveTitle || !description.empty()) {
    throw CommandError{kExitUsage, "--thumbnail, --title and --description must be followed by an IMAGE"};
  }
  return records;
}
