// The platform's seams hold only if includes keep to them:
// - backend sources see no platform header (X11's headers define Bool, None,
//   Status, Window and Font, which would clash), and nothing outside the X11
//   backend's folder (its tests there aside) sees an X header;
// - the window layer's records (ui/window_record.h) are seen only inside
//   ui/; the floors above reach the layer through its headers;
// - automation sits on top: nothing of the library below it includes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Includes(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#include", 0) == 0) out.push_back(line);
  }
  return out;
}

bool IsSource(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

bool IsTest(const std::string& rel) { return rel.find("_test.cpp") != std::string::npos; }

bool Names(const std::string& include, const std::string& path) { return include.find(path) != std::string::npos; }

TEST(BackendSeam, IncludesKeepToTheirSide) {
  const fs::path platform = fs::path(LUMIREEL_SOURCE_DIR) / "platform";
  int backendFiles = 0;
  for (const auto& entry : fs::recursive_directory_iterator(platform)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    const std::string rel = fs::relative(entry.path(), platform).generic_string();
    const bool backend = rel.rfind("backends/", 0) == 0 && rel.find("_test.cpp") == std::string::npos;
    const bool x11 = rel.rfind("backends/x11/", 0) == 0;
    backendFiles += backend ? 1 : 0;
    for (const std::string& line : Includes(entry.path())) {
      if (backend) {
        EXPECT_EQ(line.find("<platform/"), std::string::npos) << rel << ": " << line;
      }
      if (!x11) {
        EXPECT_EQ(line.find("<X11/"), std::string::npos) << rel << ": " << line;
      }
    }
  }
  EXPECT_GE(backendFiles, 4) << "the backend sources were found";
}

TEST(LayerSeams, RecordsStayInUiAndNothingBelowIncludesAutomation) {
  const fs::path platform = fs::path(LUMIREEL_SOURCE_DIR) / "platform";
  int recordIncludes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(platform)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    const std::string rel = fs::relative(entry.path(), platform).generic_string();
    const bool inUi = rel.rfind("ui/", 0) == 0;
    const bool atTop = rel.rfind("automation/", 0) == 0 || rel.rfind("include/platform/automation/", 0) == 0 ||
                       rel.rfind("testing/", 0) == 0 || rel == "include/platform/platform.h" || IsTest(rel);
    for (const std::string& line : Includes(entry.path())) {
      if (Names(line, "ui/window_record.h")) {
        ++recordIncludes;
        EXPECT_TRUE(inUi) << rel << ": " << line;
      }
      if (!atTop) {
        EXPECT_FALSE(Names(line, "\"automation/") || Names(line, "<platform/automation/")) << rel << ": " << line;
      }
    }
  }
  EXPECT_GT(recordIncludes, 0) << "the window layer's sources were found";
}

}  // namespace
