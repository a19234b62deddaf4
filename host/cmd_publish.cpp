// qshost publish PROJECT --out DIR [--breakpoints 768,480] [--site-xml FILE] [--any-file]
//
// Publishes the project's page as the web-site builder does: every slideshow
// is loaded from its record, told the site's folders, asked for its page code
// per breakpoint and for the default breakpoint, and then copies its pictures
// into DIR. The page is DIR/index.html. Only regular files that are web
// pictures are published (any regular file with --any-file), and every
// picture the page shows must be in the site afterwards.
#include "host/command.h"
#include "host/first_picture.h"
#include "host/host_paths.h"
#include "host/module_loader.h"
#include "host/object_record.h"
#include "host/project_session.h"
#include "host/publish_checks.h"
#include "host/publish_plan.h"
#include "host/record_settings.h"
#include "host/site_page.h"
#include "host/site_structure.h"

#include <platform/core/file_loan.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_set>

namespace {

constexpr const char* kUsage = "PROJECT --out DIR [--breakpoints 768,480] [--site-xml FILE] [--any-file]";
constexpr const char* kPageName = "index.html";

struct PublishOptions {
  std::string project;
  std::string outDir;
  std::vector<int> breakpoints;
  std::string siteXmlFile;
  bool anyFile = false;  // publish regular files that are not web pictures too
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
    } else if (arg == "--any-file") {
      options.anyFile = true;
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

// The title the site structure gives the page, else the page's own name.
std::string PageTitle(const SiteStructure& site) {
  const SitePageEntry* page = site.FindPage(kPageName);
  return page != nullptr && !page->title.empty() ? page->title : "index";
}

// Loads one object from its record and hands it the site, then collects its
// page code: each breakpoint's rules first, then, with the default breakpoint
// selected again, markup, script, style sheet and fonts.
SlideshowPageCode BuildPageCode(IQuillsiteExtension& object, const ProjectObject& stored,
                                const PublishOptions& options, const CString& siteXml, CStringArray& fonts,
                                const std::string& projectPath) {
  LoadObject(object, stored, projectPath);

  CStringArray folders;
  for (const std::string& entry : PublishFolderTable()) folders.Add(CString::FromUtf8(entry));
  object.SetPublishFolders(folders);
  object.SetRootFolder(ToModuleFolder(options.outDir));
  // The page lies in the root itself, so picture addresses start at the root.
  object.SetSharedFolder(u"");
  object.SetSiteStructure(siteXml);

  SlideshowPageCode code;
  code.elementId = stored.elementId;
  // Stored edges may be anything: a width that is no sensible size leaves it to the page.
  const long long width = static_cast<long long>(stored.rect.right) - stored.rect.left;
  code.width = width > 0 && width <= INT_MAX ? static_cast<int>(width) : 0;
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
  // The site in the module's form; refused before anything is read or written when it cannot be said so.
  const CString root = ToModuleFolder(options.outDir);
  const ProjectDocument doc = OpenProject(options.project);
  std::set<std::string> ids;
  for (const ProjectObject& stored : doc.objects) {
    if (!IsElementId(stored.elementId) || !ids.insert(stored.elementId).second) {
      throw CommandError{kExitUsage, options.project + ": element ids must be unique identifiers ('" +
                                         stored.elementId + "')"};
    }
  }
  // A family that cannot stand between the style sheet's quotes could end
  // the sheet and start a script in the page: such a document is refused.
  std::vector<std::string> badFonts;
  for (const ProjectObject& stored : doc.objects) {
    const CString family = ReadRecord(stored, options.project).fontFamily;
    if (!FitsStyleSheet(family)) {
      badFonts.push_back("slideshow " + stored.elementId + ": its font family '" + family.ToUtf8() + "' " +
                         kFontFamilyRule + "; change it with qshost set " + options.project + " --object " +
                         stored.elementId + " font-family=NAME");
    }
  }
  if (!badFonts.empty()) {
    for (const std::string& line : badFonts) std::fprintf(stderr, "qshost publish: %s\n", Printable(line).c_str());
    throw CommandError{kExitFailure, "nothing was published"};
  }

  SiteStructureFile siteFile;
  if (options.siteXmlFile.empty()) {
    siteFile.text = std::string("<site><page title=\"index\" url=\"") + kPageName + "\"/></site>";
    siteFile.site = ParseSiteStructure(siteFile.text);
  } else {
    try {
      siteFile = ReadSiteStructureFile(options.siteXmlFile);
    } catch (const SiteStructureError& e) {
      throw CommandError{kExitUsage, e.message};
    }
  }
  const CString siteXml = CString::FromUtf8(siteFile.text);

  auto module = LoadedModule::Load(context.modulePath);
  std::vector<LoadedModule::ObjectPtr> objects;
  SitePage page;
  page.title = PageTitle(siteFile.site);
  CStringArray fonts;
  PublishPlan plan(options.outDir, PublishFolderTable());
  for (const ProjectObject& stored : doc.objects) {
    objects.push_back(module->CreateObject());
    IQuillsiteExtension& object = *objects.back();
    page.objects.push_back(BuildPageCode(object, stored, options, siteXml, fonts, options.project));
    // Which files the slideshow will copy: its assets, and the thumbnails of its records.
    plan.AddSlideshow(stored.elementId, object, ReadRecord(stored, options.project).images);
  }

  // Every source is opened once, here, and checked; what is read or copied
  // of it later comes from that open file. Nothing is published while one
  // source may not be.
  const CheckedSources sources(plan.Copies(), options.anyFile);
  const std::vector<std::string>& refused = sources.Refused();
  if (!refused.empty()) {
    for (const std::string& line : refused) std::fprintf(stderr, "qshost publish: %s\n", Printable(line).c_str());
    const bool pictures = std::any_of(refused.begin(), refused.end(),
                                      [](const std::string& line) { return line.rfind("not a web picture", 0) == 0; });
    throw CommandError{kExitFailure, std::to_string(refused.size()) + " file" + (refused.size() == 1 ? "" : "s") +
                                         " refused; nothing was published" +
                                         (pictures ? " (--any-file publishes files that are not web pictures)" : "")};
  }

  for (size_t i = 0; i < objects.size() && !page.firstPicture; ++i) {
    page.firstPicture = FindFirstPicture(page.objects[i].elementId, page.objects[i].html, *objects[i],
                                         [&sources](const std::string& path) { return sources.Source(path); });
  }

  PrepareOutputFolder(options.outDir);
  const std::string pagePath = options.outDir + "/" + kPageName;
  const std::string html = RenderPage(page);
  const std::string failure = WriteFileReplacing(pagePath, html);
  if (!failure.empty()) throw CommandError{kExitFailure, "cannot write " + pagePath + ": " + failure};
  std::printf("wrote %s\n", Printable(pagePath).c_str());

  // The module copies by name; the loan has CopyFileW copy from the files
  // checked above instead, exactly as large as they were then.
  QsFileLoan loan;
  sources.LendTo(loan);
  for (auto& object : objects) object->CopyFiles(root, u"");

  size_t copied = 0;
  std::vector<std::string> problems;
  std::set<std::string> explained;  // site files whose absence a problem already names
  std::unordered_set<std::string> arrived;  // site files found holding their source's content
  for (const PlannedCopy& copy : plan.Copies()) {
    const NamedFile& source = *sources.Source(copy.source);
    switch (CheckCopy(copy, source)) {
      case CopyOutcome::Copied:
        ++copied;
        arrived.insert(copy.destination);
        std::printf("copied %s -> %s\n", Printable(copy.source).c_str(), Printable(copy.destination).c_str());
        break;
      case CopyOutcome::Superseded:
        std::fprintf(stderr, "qshost publish: warning: %s (%s) is replaced in the site by a later file of the same name\n",
                     Printable(copy.source).c_str(), Printable(copy.objectId).c_str());
        break;
      case CopyOutcome::SourceMissing: {
        const std::string drive = UnmappedDriveOf(copy.source);
        problems.push_back("missing image " + copy.source + " (slideshow " + copy.objectId +
                           (drive.empty() ? "" : "; " + drive + ", see qshost --drive") + ")");
        explained.insert(copy.destination);
        break;
      }
      case CopyOutcome::NotCopied:
        problems.push_back("could not copy " + copy.source + " -> " + copy.destination + ": " + CopyFailureReason(copy, source, loan));
        explained.insert(copy.destination);
        break;
    }
  }
  for (const std::string& address : PicturesMissingFromSite(html, options.outDir, arrived)) {
    if (explained.count(SiteFileOf(address, options.outDir)) == 0) {
      problems.push_back("the page shows " + address + ", which is not in the site");
    }
  }
  std::string fontList;
  for (INT_PTR i = 0; i < fonts.GetSize(); ++i) fontList += (i ? ", " : "") + fonts[i].ToUtf8();
  std::printf("published %s: %zu slideshow%s, %zu file%s copied%s%s\n", Printable(pagePath).c_str(), doc.objects.size(),
              doc.objects.size() == 1 ? "" : "s", copied, copied == 1 ? "" : "s",
              fontList.empty() ? "" : ", fonts: ", Printable(fontList).c_str());
  for (const std::string& problem : problems) std::fprintf(stderr, "qshost publish: %s\n", Printable(problem).c_str());
  if (!problems.empty()) {
    throw CommandError{kExitFailure, std::to_string(problems.size()) + " file" + (problems.size() == 1 ? "" : "s") +
                                         " not published; " + pagePath + " was written but shows gaps"};
  }
  return kExitOk;
}

const CommandRegistration publishCommand{"publish", kUsage, "write the project's page and its pictures into DIR",
                                         &RunPublish};

}  // namespace
