#include "host/whole_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What a file of `size` bytes, or a FIFO or a folder, reads as under a limit of 8 bytes.
TEST(WholeFile, ReadsRegularFilesUpToTheLimit) {
  char pattern[] = "/tmp/whole-file-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  mkfifo((dir / "fifo").c_str(), 0600);
  fs::create_directory(dir / "folder");
  const struct {
    const char* name;
    int size;  // of a regular file; -1 for the entry made above
    WholeFileRead result;
  } cases[] = {
      {"empty", 0, WholeFileRead::kRead},
      {"short", 5, WholeFileRead::kRead},
      {"at the limit", 8, WholeFileRead::kRead},
      {"over the limit", 9, WholeFileRead::kTooLarge},
      {"fifo", -1, WholeFileRead::kNotRegular},
      {"folder", -1, WholeFileRead::kFolder},
  };
  for (const auto& c : cases) {
    const fs::path path = dir / c.name;
    if (c.size >= 0) std::ofstream(path, std::ios::binary) << std::string(static_cast<size_t>(c.size), 'x');
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0) << c.name;
    std::vector<BYTE> bytes;
    EXPECT_EQ(ReadWholeFile(fd, 8, bytes), c.result) << c.name;
    if (c.result == WholeFileRead::kRead) {
      EXPECT_EQ(bytes, std::vector<BYTE>(static_cast<size_t>(c.size), 'x')) << c.name;
    }
    close(fd);
  }
  fs::remove_all(dir);
}

}  // namespace
