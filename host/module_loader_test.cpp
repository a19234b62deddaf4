#include "host/module_loader.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A build tree has the module beside qshost; an installed tree has it in the
// private folder; a tree with neither names the installed place in its error.
TEST(ModuleLoader, FindsTheModuleBesideTheProgramElseInTheInstalledFolder) {
  char pattern[] = "/tmp/module-path-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  const fs::path bin = root / "bin";
  const fs::path privateFolder = (bin / LUMIREEL_MODULE_DIR_FROM_PROGRAM).lexically_normal();
  const struct {
    const char* name;
    bool beside;
    bool inPrivateFolder;
    fs::path expected;
  } cases[] = {
      {"build tree", true, false, bin / "lumireel.qsm"},
      {"both", true, true, bin / "lumireel.qsm"},
      {"installed tree", false, true, privateFolder / "lumireel.qsm"},
      {"neither", false, false, privateFolder / "lumireel.qsm"},
  };
  for (const auto& c : cases) {
    fs::remove_all(root);
    fs::create_directories(bin);
    fs::create_directories(privateFolder);
    if (c.beside) std::ofstream(bin / "lumireel.qsm") << "x";
    if (c.inPrivateFolder) std::ofstream(privateFolder / "lumireel.qsm") << "x";
    EXPECT_EQ(ModulePathFor(bin.string()), c.expected.string()) << c.name;
  }
  EXPECT_EQ(privateFolder.string().find(".."), std::string::npos);
  fs::remove_all(root);
}

}  // namespace
