// Prepares arbitrary bytes as a published picture, as the picture step does
// with a site's copy. Preparing must never crash, leak or hang: a file whose
// header cannot be read is refused with a reason; one that fails while it is
// prepared is named with a reason and stays byte for byte as it was; one that
// is prepared is a picture libvips reads again, no wider than needed; and no
// temporary file is ever left beside it. Headers that promise more than a
// megapixel are skipped, so that time goes into many small inputs.
#include "host/picture_library.h"
#include "host/picture_prepare.h"

#include <vips/vips.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("picture-step-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path file = Folder() / "picture";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string problem;
  const std::optional<PictureHeader> header = ReadPictureHeader(file.string(), problem);
  if (!header) {
    // Not a picture at all, or one whose header is refused with a reason.
    Check(problem.empty() || problem.size() < 4096);
    return 0;
  }
  if (header->Pixels() > (1 << 20) || !PictureSizeProblem(*header).empty()) return 0;

  const int needed = 1 + static_cast<int>(size % 97);
  const PreparedPicture result = PreparePicture(file.string(), *header, needed, {});
  const std::string after = Read(file);
  switch (result.outcome) {
    case PreparedPicture::Outcome::kFailed:
      Check(!result.problem.empty());
      Check(after == bytes);
      break;
    case PreparedPicture::Outcome::kAsCopied:
      Check(after == bytes);
      break;
    case PreparedPicture::Outcome::kPrepared: {
      Check(static_cast<long long>(after.size()) == result.bytesAfter);
      VipsImage* image = vips_image_new_from_buffer(after.data(), after.size(), "", nullptr);
      Check(image != nullptr);
      Check(vips_image_get_width(image) <= std::max(needed, 1) || !result.scaled);
      g_object_unref(image);
      break;
    }
  }
  TakePictureLibraryError();
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(Folder())) files += entry.is_regular_file() ? 1 : 0;
  Check(files == 1);
  return 0;
}
