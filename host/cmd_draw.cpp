// qshost draw PROJECT [--object ID] [--size WxH] --out FILE.png|-
//
// Shows a slideshow as the builder's page editor does: the page background
// is painted white, the object loaded from its record draws itself into its
// rectangle, and the picture is written as PNG. The picture is the object's
// rectangle (its size from the project, or --size, else 240x120). Its sides
// are 1 to 16384 pixels and its raster at most 256 MiB (4 bytes a pixel, so
// 8192x8192 at most); the PNG is written row by row from that raster, to
// standard output for "--out -".
#include "host/command.h"
#include "host/host_paths.h"
#include "host/module_loader.h"
#include "host/named_file.h"
#include "host/object_record.h"
#include "host/project_session.h"

#include <platform/platform.h>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kUsage = "PROJECT [--object ID] [--size WxH] --out FILE.png|-";
constexpr int kMaxSide = 16384;
constexpr long long kMaxRasterBytes = 256ll << 20;
constexpr long long kBytesPerPixel = 4;

// A picture whose raster would not fit the stated limit is refused, rather
// than taking the machine's memory.
void CheckRasterSize(SIZE size, const std::string& where) {
  const long long bytes = static_cast<long long>(size.cx) * size.cy * kBytesPerPixel;
  if (bytes > kMaxRasterBytes) {
    // Exact figures: a rounded "256 MiB" would read as within the limit.
    throw CommandError{kExitUsage,
                       std::to_string(size.cx) + "x" + std::to_string(size.cy) + " needs " + std::to_string(bytes) +
                           " bytes of raster; qshost draws at most " + std::to_string(kMaxRasterBytes) +
                           " (256 MiB, " + std::to_string(kMaxRasterBytes / kBytesPerPixel) +
                           " pixels, e.g. 8192x8192)",
                       where};
  }
}

struct DrawOptions {
  std::string project;
  std::string out;
  SIZE size{0, 0};  // 0 x 0: not given
};

bool ParseSize(const std::string& text, SIZE& size) {
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  auto number = [](const std::string& digits, LONG& value) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    value = std::stoi(digits);
    return value > 0 && value <= kMaxSide;
  };
  return number(text.substr(0, x), size.cx) && number(text.substr(x + 1), size.cy);
}

bool EndsWithPng(const std::string& name) {
  if (name.size() < 4) return false;
  std::string suffix = name.substr(name.size() - 4);
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".png";
}

DrawOptions ParseOptions(const CommandLine& line) {
  DrawOptions options;
  options.project = line.Operands().front();
  options.out = line.Value("out");
  if (options.out.empty()) throw CommandError{kExitUsage, "is required (FILE.png, or - for standard output)", "--out", true};
  if (options.out != "-" && !EndsWithPng(options.out)) {
    throw CommandError{kExitUsage, "draw writes PNG: the name must end in .png (or be - for standard output)",
                       options.out};
  }
  if (line.Has("size") && !ParseSize(line.Value("size"), options.size)) {
    throw CommandError{kExitUsage, "takes WIDTHxHEIGHT in pixels (1 to 16384), e.g. 240x120, not '" +
                                       line.Value("size") + "'",
                       "--size"};
  }
  return options;
}

// The picture on standard output: written to a private temporary file, whole,
// then copied, so a failure shows before any byte reaches the pipe.
void WritePngToStandardOutput(HDC dc) {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/qshost-draw-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) throw CommandError{kExitFailure, std::string("cannot make a temporary file: ") + std::strerror(errno), name};
  close(fd);
  std::string why;
  const bool saved = QsSaveDCPng(dc, name.c_str(), &why);
  // Read back through the one reader, like every file read by name.
  NamedFile written(name, FileKind::kPicture);
  std::vector<BYTE> bytes;
  const bool read = saved && written.ReadAll(bytes);
  std::remove(name.c_str());
  if (!saved) throw CommandError{kExitFailure, "cannot write the picture: " + why, "-"};
  if (!read) throw CommandError{kExitFailure, "cannot read the picture back: " + written.Why(), name};
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    throw CommandError{kExitFailure, std::string("cannot write the picture: ") + std::strerror(errno), "-"};
  }
}

// The editor's off-screen page: a memory context with a bitmap of the picture's size.
class PageSurface {
 public:
  PageSurface(int width, int height) : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateCompatibleBitmap(m_dc, width, height)) {
    if (m_dc == nullptr || m_bitmap == nullptr) throw CommandError{kExitFailure, "cannot make a picture of that size", std::to_string(width) + "x" + std::to_string(height)};
    m_old = SelectObject(m_dc, m_bitmap);
    const RECT page{0, 0, width, height};
    FillRect(m_dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~PageSurface() {
    if (m_old != nullptr) SelectObject(m_dc, m_old);
    if (m_bitmap != nullptr) DeleteObject(m_bitmap);
    if (m_dc != nullptr) DeleteDC(m_dc);
  }
  PageSurface(const PageSurface&) = delete;
  PageSurface& operator=(const PageSurface&) = delete;
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old = nullptr;
};

int RunDraw(CommandContext& context) {
  const DrawOptions options = ParseOptions(context.line);
  if (options.size.cx != 0) CheckRasterSize(options.size, "--size");
  ProjectDocument doc = OpenProject(options.project);
  const ProjectObject& stored = PickObject(doc, ObjectOf(context.line), options.project);

  auto module = LoadedModule::Load(context.modulePath);
  LoadedModule::ObjectPtr object = module->CreateObject();
  LoadObject(*object, stored, options.project);

  SIZE size = options.size;
  if (size.cx == 0) {
    // Stored edges may be anything; their difference is taken in 64 bits.
    const long long w = static_cast<long long>(stored.rect.right) - stored.rect.left;
    const long long h = static_cast<long long>(stored.rect.bottom) - stored.rect.top;
    size = (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide) ? SIZE{static_cast<LONG>(w), static_cast<LONG>(h)}
                                                              : SIZE{240, 120};
    CheckRasterSize(size, stored.elementId);
  }
  PageSurface page(size.cx, size.cy);
  const RECT where{0, 0, size.cx, size.cy};
  object->Draw(page.dc(), &where);
  if (options.out == "-") {
    WritePngToStandardOutput(page.dc());
    return kExitOk;
  }
  std::string why;
  if (!QsSaveDCPng(page.dc(), options.out.c_str(), &why)) {
    throw CommandError{kExitFailure, "cannot write the picture: " + why, options.out};
  }
  std::printf("%s: %ldx%ld, object '%s'\n", Printable(options.out).c_str(), static_cast<long>(size.cx),
              static_cast<long>(size.cy), Printable(stored.elementId).c_str());
  return kExitOk;
}

const CommandRegistration drawCommand{
    {"draw", kUsage, "picture of a slideshow as the page editor shows it",
     {kObjectOption,
      {"size", 0, "WxH", "the picture's size in pixels (default: the object's rectangle, else 240x120)"},
      {"out", 0, "FILE.png", "where to write the PNG; - writes it to standard output"}},
     1, 1, "", &RunDraw}};

}  // namespace
