// The platform's seams hold only if includes keep to them:
// - backend sources see no platform header but the type-free one of key
//   codes and text (X11's headers define Bool, None, Status, Window and
//   Font, which would clash), and nothing outside the X11 backend's folder
//   (its tests there aside) sees an X header;
// - each floor of the platform (core; handles, resources; draw and the
//   backends; ui; controls; dialogs; common dialogs and the theme library;
//   automation on top) includes only from its own floor and those below;
//   the window layer's records (ui/window_record.h) are seen only inside ui/;
// - one root for quoted includes: every "..." include names a file by its path
//   from the repository's root, so "controls/color_picker.h" (the module's) and
//   "platform/controls/control_kit.h" (the platform's) cannot be taken for each
//   other; public platform headers are <platform/...>;
// - the platform never includes module or host code; the module and the host
//   reach the platform's private files only for its test support, in tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(LUMIREEL_SOURCE_DIR);

std::vector<std::string> Includes(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#include", 0) == 0) out.push_back(line);
  }
  return out;
}

bool Names(const std::string& include, const std::string& path) { return include.find(path) != std::string::npos; }

// The file named by a quoted include ("" when the include uses brackets).
std::string QuotedTarget(const std::string& line) {
  const auto open = line.find('"');
  if (open == std::string::npos) return "";
  const auto close = line.find('"', open + 1);
  return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

bool IsSource(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool IsTestCode(const std::string& rel) {
  return rel.find("_test.cpp") != std::string::npos || rel.find("test_support.h") != std::string::npos;
}

// Every C++ source of the repository, as a path from its root. The resource
// scripts' headers under testdata/ are read by windres with its own -I.
std::vector<std::string> RepositorySources() {
  std::vector<std::string> out;
  for (const char* top : {"platform", "extension", "codegen", "publish", "editor", "controls", "res", "host",
                          "tools", "bench", "fuzz", "tests"}) {
    if (!fs::exists(kRoot / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      const std::string rel = fs::relative(entry.path(), kRoot).generic_string();
      if (rel.find("/testdata/") != std::string::npos || rel.find("node_modules/") != std::string::npos) continue;
      out.push_back(rel);
    }
  }
  return out;
}

TEST(BackendSeam, IncludesKeepToTheirSide) {
  const fs::path platform = kRoot / "platform";
  int backendFiles = 0;
  for (const auto& entry : fs::recursive_directory_iterator(platform)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    const std::string rel = fs::relative(entry.path(), platform).generic_string();
    const bool backend = rel.rfind("backends/", 0) == 0 && rel.find("_test.cpp") == std::string::npos;
    const bool x11 = rel.rfind("backends/x11/", 0) == 0;
    backendFiles += backend ? 1 : 0;
    for (const std::string& line : Includes(entry.path())) {
      if (backend && !Names(line, "<platform/core/keys_and_text.h>")) {
        EXPECT_EQ(line.find("<platform/"), std::string::npos) << rel << ": " << line;
      }
      if (!x11) {
        EXPECT_EQ(line.find("<X11/"), std::string::npos) << rel << ": " << line;
      }
    }
  }
  EXPECT_GE(backendFiles, 4) << "the backend sources were found";
  // What both sides share declares no platform type.
  const std::vector<std::string> shared = Includes(platform / "include/platform/core/keys_and_text.h");
  EXPECT_FALSE(shared.empty());
  for (const std::string& line : shared) {
    EXPECT_TRUE(line.find('"') == std::string::npos && line.find("platform/") == std::string::npos) << line;
  }
}

// The platform's floors, bottom up; a folder's sources (and its public
// headers, include/platform/FOLDER/) include nothing from a higher floor.
// Backends sit beside the drawing floor, under the window layer.
int FloorOf(const std::string& folder) {
  static const struct {
    const char* folder;
    int floor;
  } kFloors[] = {
      {"core", 0},     {"handles", 1},  {"resources", 1}, {"draw", 2},    {"backends", 2},
      {"ui", 3},       {"controls", 4}, {"dialogs", 5},   {"commdlg", 6}, {"uxtheme", 6},
      {"automation", 7},
  };
  for (const auto& f : kFloors) {
    if (folder == f.folder) return f.floor;
  }
  return -1;
}

// The platform folder a source or an include names: "ui" for
// "platform/ui/window_record.h", <platform/ui/window.h>, "ui/cwnd.cpp" and
// "include/platform/ui/window.h"; empty for anything else.
std::string FolderOf(std::string path) {
  for (const char* prefix : {"include/platform/", "platform/"}) {
    if (StartsWith(path, prefix)) {
      path = path.substr(std::string(prefix).size());
      break;
    }
  }
  const auto slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The path an include names, quoted or bracketed.
std::string IncludedPath(const std::string& line) {
  const auto open = line.find_first_of("\"<");
  if (open == std::string::npos) return "";
  const auto close = line.find_first_of("\">", open + 1);
  return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

TEST(LayerSeams, EachFloorIncludesOnlyWhatIsBelowIt) {
  const fs::path platform = kRoot / "platform";
  int checked = 0, recordIncludes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(platform)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    const std::string rel = fs::relative(entry.path(), platform).generic_string();
    // Tests and the test support stand above everything they try.
    if (IsTestCode(rel) || StartsWith(rel, "testing/") || rel == "include/platform/platform.h") continue;
    const std::string folder = FolderOf(rel);
    const int floor = FloorOf(folder);
    ASSERT_GE(floor, 0) << rel << ": a folder of no floor (add it to kFloors)";
    for (const std::string& line : Includes(entry.path())) {
      const std::string included = IncludedPath(line);
      if (!StartsWith(included, "platform/")) continue;
      if (Names(included, "platform/ui/window_record.h")) {
        ++recordIncludes;
        EXPECT_EQ(folder, "ui") << rel << ": the window records are the window layer's own: " << line;
      }
      const int target = FloorOf(FolderOf(included));
      if (target < 0) continue;  // platform/platform.h
      ++checked;
      EXPECT_LE(target, floor) << rel << " (" << folder << ") climbs to " << FolderOf(included) << ": " << line;
    }
  }
  EXPECT_GT(checked, 100) << "the platform's sources were found";
  EXPECT_GT(recordIncludes, 0);
}

TEST(IncludeRoots, QuotedIncludesArePathsFromTheRepositoryRoot) {
  const std::vector<std::string> sources = RepositorySources();
  ASSERT_FALSE(sources.empty());
  for (const std::string& rel : sources) {
    for (const std::string& line : Includes(kRoot / rel)) {
      const std::string target = QuotedTarget(line);
      if (target.empty()) continue;
      EXPECT_TRUE(fs::is_regular_file(kRoot / target)) << rel << ": " << line;
      EXPECT_EQ(target.find(".."), std::string::npos) << rel << ": " << line;
    }
  }
}

TEST(IncludeRoots, ThePlatformAndItsUsersKeepToTheirOwnFiles) {
  int platformFiles = 0, moduleAndHostFiles = 0;
  for (const std::string& rel : RepositorySources()) {
    const bool inPlatform = StartsWith(rel, "platform/");
    bool moduleOrHost = false;
    for (const char* top : {"extension/", "codegen/", "publish/", "editor/", "controls/", "res/", "host/"}) {
      moduleOrHost = moduleOrHost || StartsWith(rel, top);
    }
    platformFiles += inPlatform ? 1 : 0;
    moduleAndHostFiles += moduleOrHost ? 1 : 0;
    for (const std::string& line : Includes(kRoot / rel)) {
      const std::string target = QuotedTarget(line);
      if (target.empty()) continue;
      if (inPlatform) {
        EXPECT_TRUE(StartsWith(target, "platform/")) << rel << " includes module or host code: " << line;
      }
      if (moduleOrHost && StartsWith(target, "platform/")) {
        EXPECT_TRUE(StartsWith(target, "platform/testing/") && IsTestCode(rel))
            << rel << " reaches a private platform file: " << line;
      }
    }
  }
  EXPECT_GT(platformFiles, 0);
  EXPECT_GT(moduleAndHostFiles, 0);
}

// Test support is no part of the library: it lives in platform/testing/,
// never beside the sources the library is built from.
TEST(IncludeRoots, PlatformTestSupportLivesInTesting) {
  int supportFiles = 0;
  for (const std::string& rel : RepositorySources()) {
    if (!StartsWith(rel, "platform/") || rel.find("test_support") == std::string::npos) continue;
    ++supportFiles;
    EXPECT_TRUE(StartsWith(rel, "platform/testing/")) << rel;
  }
  EXPECT_GT(supportFiles, 0);
}

}  // namespace
