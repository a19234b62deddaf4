#include "host/publish_plan.h"

#include "host/host_paths.h"

#include <algorithm>
#include <cctype>
#include <fstream>

const std::vector<std::string>& PublishFolderTable() {
  static const std::vector<std::string> table = {"gif|images", "jpg|images", "jpeg|images", "png|images",
                                                 "webp|images"};
  return table;
}

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The text after the last "\" of a module path: the name the copy gets.
std::string FileNameOf(const CString& modulePath) {
  return modulePath.Mid(modulePath.ReverseFind(u'\\') + 1).ToUtf8();
}

// Compares two files piece by piece, so that large pictures are never held
// in memory whole.
enum class Comparison { Same, Different, NoDestination };
Comparison CompareFiles(std::ifstream& source, const std::string& destinationPath) {
  std::ifstream destination(destinationPath, std::ios::binary);
  if (!destination) return Comparison::NoDestination;
  char a[64 * 1024], b[64 * 1024];
  for (;;) {
    source.read(a, sizeof a);
    destination.read(b, sizeof b);
    const std::streamsize n = source.gcount();
    if (n != destination.gcount() || !std::equal(a, a + n, b)) return Comparison::Different;
    if (n == 0 || source.eof() || destination.eof()) {
      return source.eof() && destination.eof() && !source.bad() && !destination.bad() ? Comparison::Same
                                                                                      : Comparison::Different;
    }
  }
}

}  // namespace

std::string SubFolderFor(const std::string& fileName, const std::vector<std::string>& table) {
  const auto dot = fileName.rfind('.');
  if (dot == std::string::npos || dot + 1 == fileName.size()) return {};
  const std::string extension = Lower(fileName.substr(dot + 1));
  std::string folder;
  for (const std::string& entry : table) {
    const std::string lowered = Lower(entry);
    const auto bar = lowered.find('|');
    const std::string key = lowered.substr(0, bar);
    if (key == extension) folder = bar == std::string::npos ? std::string() : lowered.substr(bar + 1);
  }
  return folder;
}

void PlanCopies(std::vector<PlannedCopy>& plan, const std::string& objectId, const std::vector<CString>& images,
                const std::vector<CString>& thumbnails, const std::string& outDir,
                const std::vector<std::string>& table) {
  auto add = [&](const CString& modulePath) {
    if (modulePath.IsEmpty()) return;
    const std::string typed = modulePath.ToUtf8();
    if (LooksLikeWebAddress(typed)) return;
    const std::string name = FileNameOf(modulePath);
    // The module copies nothing that is not a plain file name.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return;
    const std::string folder = SubFolderFor(name, table);
    PlannedCopy copy;
    copy.source = ToNativePath(modulePath);
    copy.destination = outDir + "/" + (folder.empty() ? "" : folder + "/") + name;
    copy.objectId = objectId;
    for (PlannedCopy& earlier : plan) {
      if (earlier.destination != copy.destination || earlier.superseded) continue;
      if (earlier.source == copy.source) return;
      earlier.superseded = true;
    }
    plan.push_back(copy);
  };
  // CopyFiles takes each record's image, then its thumbnail.
  for (size_t i = 0; i < std::max(images.size(), thumbnails.size()); ++i) {
    if (i < images.size()) add(images[i]);
    if (i < thumbnails.size()) add(thumbnails[i]);
  }
}

CopyOutcome CheckCopy(const PlannedCopy& copy) {
  if (copy.superseded) return CopyOutcome::Superseded;
  std::ifstream source(copy.source, std::ios::binary);
  if (!source) return CopyOutcome::SourceMissing;
  return CompareFiles(source, copy.destination) == Comparison::Same ? CopyOutcome::Copied : CopyOutcome::NotCopied;
}
