// qshost publish PROJECT --out DIR [--breakpoints 768,480] [--site-xml FILE]
//
// Publishes the project's page as the web-site builder does: every slideshow
// is loaded from its record, told the site's folders, asked for its page code
// per breakpoint and for the default breakpoint, and then copies its pictures
// into DIR. The page is DIR/index.html.
#include "host/command.h"
#include "host/host_paths.h"
#include "host/module_loader.h"
#include "host/project_session.h"
#include "host/publish_plan.h"
#include "host/record_settings.h"
#include "host/site_page.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace {

constexpr const char* kUsage = "PROJECT --out DIR [--breakpoints 768,480] [--site-xml FILE]";
constexpr const char* kPageName = "index.html";

struct PublishOptions {
  std::string project;
  std::string outDir;
  std::vector<int> breakpoints;
  std::string siteXmlFile;
};

std::vector<int> ParseBreakpoints(const std::string& text) {
  std::vector<int> result;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    LONG value = 0;
    if (!ParseNumber(text.substr(start, comma - start), value) || value <= 0) {
      throw CommandError{kExitUsage, "--breakpoints takes page widths in pixels, e.g. 768,480"};
    }
    if (std::find(result.begin(), result.end(), value) == result.end()) result.push_back(value);
    start = comma + 1;
  }
  return result;
}

PublishOptions ParseOptions(const std::vector<std::string>& args) {
  PublishOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--out" || arg == "--breakpoints" || arg == "--site-xml") {
      if (!hasValue) throw CommandError{kExitUsage, arg + " needs a value"};
      const std::string& value = args[++i];
      if (arg == "--out") options.outDir = value;
      if (arg == "--breakpoints") options.breakpoints = ParseBreakpoints(value);
      if (arg == "--site-xml") options.siteXmlFile = value;
    } else if (arg.rfind("--", 0) == 0 || !options.project.empty()) {
      throw CommandError{kExitUsage, "unexpected argument '" + arg + "' (usage: qshost publish " + kUsage + ")"};
    } else {
      options.project = arg;
    }
  }
  if (options.project.empty() || options.outDir.empty()) {
    throw CommandError{kExitUsage, std::string("usage: qshost publish ") + kUsage};
  }
  while (options.outDir.size() > 1 && options.outDir.back() == '/') options.outDir.pop_back();
  return options;
}

std::string ReadSiteXml(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandError{kExitUsage, path + ": cannot read the site structure"};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The title the site structure gives the page, else the page's own name.
std::string PageTitle(const std::string& siteXml) {
  static const std::regex pageTag(R"(<page\b[^>]*>)");
  static const std::regex url(R"re(\burl\s*=\s*"([^"]*)")re");
  static const std::regex title(R"re(\btitle\s*=\s*"([^"]*)")re");
  for (auto it = std::sregex_iterator(siteXml.begin(), siteXml.end(), pageTag); it != std::sregex_iterator(); ++it) {
    const std::string tag = it->str();
    std::smatch m;
    if (std::regex_search(tag, m, url) && m[1] == kPageName && std::regex_search(tag, m, title)) return m[1];
  }
  return "index";
}

CString ModuleFolder(const std::string& nativeDir) {
  CString folder = QsModulePath(CString::FromUtf8(AbsoluteNativePath(nativeDir)));
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != u'\\') folder += u'\\';
  return folder;
}

// Loads one object from its record and hands it the site, then collects its
// page code: each breakpoint's rules first, then, with the default breakpoint
// selected again, markup, script, style sheet and fonts.
SlideshowPageCode BuildPageCode(IQuillsiteExtension& object, const ProjectObject& stored,
                                const PublishOptions& options, const CString& siteXml, CStringArray& fonts,
                                const std::string& projectPath) {
  try {
    CMemFile file(stored.record.data(), static_cast<UINT>(stored.record.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    const std::string why = e->GetErrorText().ToUtf8();
    e->Delete();
    throw CommandError{kExitUsage,
                       projectPath + ": the slideshow record of '" + stored.elementId + "' cannot be read (" + why + ")"};
  }
  object.Move(&stored.rect);

  CStringArray folders;
  for (const std::string& entry : PublishFolderTable()) folders.Add(CString::FromUtf8(entry));
  object.SetPublishFolders(folders);
  object.SetRootFolder(ModuleFolder(options.outDir));
  // The page lies in the root itself, so picture addresses start at the root.
  object.SetSharedFolder(u"");
  object.SetSiteStructure(siteXml);

  SlideshowPageCode code;
  code.elementId = stored.elementId;
  code.width = stored.rect.right - stored.rect.left;
  for (int breakpoint : options.breakpoints) {
    object.LoadBreakpointData(breakpoint, 0);
    code.breakpointCss.emplace_back(breakpoint, object.GetBreakPointCSS(0, 0, breakpoint, 0));
  }
  object.LoadBreakpointData(-1, 0);
  code.html = object.GetHtml(u"");
  code.header = object.GetHeaderHtml();
  code.css = object.GetCSS();
  code.documentReady = object.GetDocumentReadyScript();
  object.IncludeFonts(fonts);
  return code;
}

void PrepareOutputFolder(const std::string& outDir) {
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error || !std::filesystem::is_directory(outDir)) {
    throw CommandError{kExitFailure, "cannot create the output folder " + outDir + ": " +
                                         (error ? error.message() : std::string("not a folder"))};
  }
}

int RunPublish(CommandContext& context) {
  const PublishOptions options = ParseOptions(context.args);
  const ProjectDocument doc = OpenProject(options.project);
  std::set<std::string> ids;
  for (const ProjectObject& stored : doc.objects) {
    if (!IsElementId(stored.elementId) || !ids.insert(stored.elementId).second) {
      throw CommandError{kExitUsage, options.project + ": element ids must be unique identifiers ('" +
                                         stored.elementId + "')"};
    }
  }
  const std::string siteXmlText = options.siteXmlFile.empty()
                                      ? std::string("<site><page title=\"index\" url=\"") + kPageName + "\"/></site>"
                                      : ReadSiteXml(options.siteXmlFile);
  const CString siteXml = CString::FromUtf8(siteXmlText);
  PrepareOutputFolder(options.outDir);

  auto module = LoadedModule::Load(context.modulePath);
  std::vector<LoadedModule::ObjectPtr> objects;
  SitePage page;
  page.title = PageTitle(siteXmlText);
  CStringArray fonts;
  std::vector<PlannedCopy> plan;
  for (const ProjectObject& stored : doc.objects) {
    objects.push_back(module->CreateObject());
    IQuillsiteExtension& object = *objects.back();
    page.objects.push_back(BuildPageCode(object, stored, options, siteXml, fonts, options.project));

    // Which files the slideshow will copy: its assets, and the thumbnails of its records.
    std::vector<CString> images, thumbnails;
    for (int i = 0; i < object.GetAssetCount(); ++i) images.push_back(object.GetAssetFileName(i));
    for (const CString& record : ReadRecord(stored, options.project).images) {
      CString thumbnail;
      AfxExtractSubString(thumbnail, record, 1, u'|');
      thumbnails.push_back(thumbnail);
    }
    PlanCopies(plan, stored.elementId, images, thumbnails, options.outDir, PublishFolderTable());
  }

  const std::string pagePath = options.outDir + "/" + kPageName;
  const std::string failure = WriteFileReplacing(pagePath, RenderPage(page));
  if (!failure.empty()) throw CommandError{kExitFailure, "cannot write " + pagePath + ": " + failure};
  std::printf("wrote %s\n", pagePath.c_str());

  const CString root = ModuleFolder(options.outDir);
  for (auto& object : objects) object->CopyFiles(root, u"");

  size_t copied = 0;
  std::vector<std::string> problems;
  for (const PlannedCopy& copy : plan) {
    switch (CheckCopy(copy)) {
      case CopyOutcome::Copied:
        ++copied;
        std::printf("copied %s -> %s\n", copy.source.c_str(), copy.destination.c_str());
        break;
      case CopyOutcome::Superseded:
        std::fprintf(stderr, "qshost publish: warning: %s (%s) is replaced in the site by a later file of the same name\n",
                     copy.source.c_str(), copy.objectId.c_str());
        break;
      case CopyOutcome::SourceMissing:
        problems.push_back("missing image " + copy.source + " (slideshow " + copy.objectId + ")");
        break;
      case CopyOutcome::NotCopied:
        problems.push_back("could not copy " + copy.source + " -> " + copy.destination);
        break;
    }
  }
  std::string fontList;
  for (INT_PTR i = 0; i < fonts.GetSize(); ++i) fontList += (i ? ", " : "") + fonts[i].ToUtf8();
  std::printf("published %s: %zu slideshow%s, %zu file%s copied%s%s\n", pagePath.c_str(), doc.objects.size(),
              doc.objects.size() == 1 ? "" : "s", copied, copied == 1 ? "" : "s",
              fontList.empty() ? "" : ", fonts: ", fontList.c_str());
  for (const std::string& problem : problems) std::fprintf(stderr, "qshost publish: %s\n", problem.c_str());
  if (!problems.empty()) {
    throw CommandError{kExitFailure, std::to_string(problems.size()) + " file" + (problems.size() == 1 ? "" : "s") +
                                         " not published; " + pagePath + " was written but shows gaps"};
  }
  return kExitOk;
}

const CommandRegistration publishCommand{"publish", kUsage, "write the project's page and its pictures into DIR",
                                         &RunPublish};

}  // namespace
