// qshost draw PROJECT [--object ID] [--size WxH] --out FILE.png
//
// Shows a slideshow as the builder's page editor does: the page background
// is painted white, the object loaded from its record draws itself into its
// rectangle, and the picture is written as PNG. The picture is the object's
// rectangle (its size from the project, or --size, else 240x120).
#include "host/command.h"
#include "host/module_loader.h"
#include "host/project_session.h"

#include <platform/platform.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kUsage = "PROJECT [--object ID] [--size WxH] --out FILE.png";
constexpr int kMaxSide = 16384;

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

DrawOptions ParseOptions(const std::vector<std::string>& args) {
  DrawOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--out" || arg == "--size") {
      if (i + 1 >= args.size()) throw CommandError{kExitUsage, arg + " needs a value"};
      const std::string& value = args[++i];
      if (arg == "--out") {
        options.out = value;
      } else if (!ParseSize(value, options.size)) {
        throw CommandError{kExitUsage, "--size takes WIDTHxHEIGHT in pixels (1 to 16384), e.g. 240x120"};
      }
    } else if (arg.rfind("--", 0) == 0 || !options.project.empty()) {
      throw CommandError{kExitUsage, std::string("usage: qshost draw ") + kUsage};
    } else {
      options.project = arg;
    }
  }
  if (options.project.empty() || options.out.empty()) {
    throw CommandError{kExitUsage, std::string("usage: qshost draw ") + kUsage};
  }
  return options;
}

// The editor's off-screen page: a memory context with a bitmap of the picture's size.
class PageSurface {
 public:
  PageSurface(int width, int height) : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateCompatibleBitmap(m_dc, width, height)) {
    if (m_dc == nullptr || m_bitmap == nullptr) throw CommandError{kExitFailure, "cannot make a picture of that size"};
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
  // "--object ID" is the project session's option; the rest are this command's.
  std::vector<std::string> args, objectArgs;
  for (size_t i = 0; i < context.args.size(); ++i) {
    if (context.args[i] == "--object" && i + 1 < context.args.size()) {
      objectArgs = {context.args[i], context.args[i + 1]};
      ++i;
    } else {
      args.push_back(context.args[i]);
    }
  }
  const DrawOptions options = ParseOptions(args);
  ProjectDocument doc = OpenProject(options.project);
  const ProjectObject& stored = PickObject(doc, objectArgs, options.project);

  auto module = LoadedModule::Load(context.modulePath);
  LoadedModule::ObjectPtr object = module->CreateObject();
  try {
    CMemFile file(stored.record.data(), static_cast<UINT>(stored.record.size()));
    CArchive ar(&file, CArchive::load);
    object->Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    const std::string why = e->GetErrorText().ToUtf8();
    e->Delete();
    throw CommandError{kExitUsage, options.project + ": the slideshow record of '" + stored.elementId +
                                       "' cannot be read (" + why + ")"};
  }
  object->Move(&stored.rect);

  SIZE size = options.size;
  if (size.cx == 0) {
    const LONG w = stored.rect.right - stored.rect.left, h = stored.rect.bottom - stored.rect.top;
    size = (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide) ? SIZE{w, h} : SIZE{240, 120};
  }
  PageSurface page(size.cx, size.cy);
  const RECT where{0, 0, size.cx, size.cy};
  object->Draw(page.dc(), &where);
  if (!QsSaveDCPng(page.dc(), options.out.c_str())) {
    throw CommandError{kExitFailure, options.out + ": cannot write the picture"};
  }
  std::printf("%s: %ldx%ld, object '%s'\n", options.out.c_str(), static_cast<long>(size.cx),
              static_cast<long>(size.cy), stored.elementId.c_str());
  return kExitOk;
}

const CommandRegistration drawCommand{"draw", kUsage, "picture of a slideshow as the page editor shows it", &RunDraw};

}  // namespace
