// qshost publish PROJECT --out DIR [--breakpoints 768,480] [--site-xml FILE] [--any-file]
//                [--pictures web|original] [--jpeg-quality N] [-q]
//
// Publishes the project's page as the web-site builder does: every slideshow
// is loaded from its record, told the site's folders, asked for its page code
// per breakpoint and for the default breakpoint, and then copies its pictures
// into DIR. The page is DIR/index.html. Only regular files that are web
// pictures are published (any regular file with --any-file), and every
// picture the page shows must be in the site afterwards. The copied pictures
// are then prepared for the page (host/picture_step.h): scaled to what the
// page shows, upright, without location and camera tags; with
// --pictures original they stay byte for byte as the designer's files.
#include "host/command.h"
#include "host/host_paths.h"
#include "host/module_loader.h"
#include "host/object_record.h"
#include "host/picture_needs.h"
#include "host/picture_size.h"
#include "host/picture_step.h"
#include "host/progress_line.h"
#include "host/project_session.h"
#include "host/publish_checks.h"
#include "host/publish_plan.h"
#include "host/record_settings.h"
#include "host/site_page.h"
#include "host/site_structure.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kUsage =
    "PROJECT --out DIR [--breakpoints 768,480] [--site-xml FILE] [--any-file] [--pictures web|original] "
    "[--jpeg-quality N] [-q]";
constexpr const char* kPageName = "index.html";

struct PublishOptions {
  std::string project;
  std::string outDir;
  std::vector<int> breakpoints;
  std::string siteXmlFile;
  bool anyFile = false;  // publish regular files that are not web pictures too
  bool originalPictures = false;  // --pictures original: no picture step
  PictureEncoding encoding;
  bool quiet = false;  // no line per file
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
    if (arg == "--out" || arg == "--breakpoints" || arg == "--site-xml" || arg == "--pictures" ||
        arg == "--jpeg-quality") {
      if (!hasValue) throw CommandError{kExitUsage, arg + " needs a value"};
      const std::string& value = args[++i];
      if (arg == "--out") options.outDir = value;
      if (arg == "--breakpoints") options.breakpoints = ParseBreakpoints(value);
      if (arg == "--site-xml") options.siteXmlFile = value;
      if (arg == "--pictures") {
        if (value != "web" && value != "original") {
          throw CommandError{kExitUsage, "--pictures takes web (prepared for the page, the default) or original"};
        }
        options.originalPictures = value == "original";
      }
      if (arg == "--jpeg-quality") {
        LONG quality = 0;
        if (!ParseNumber(value, quality) || quality < 1 || quality > 100) {
          throw CommandError{kExitUsage, "--jpeg-quality takes a quality from 1 to 100"};
        }
        options.encoding.jpegQuality = static_cast<int>(quality);
      }
    } else if (arg == "--any-file") {
      options.anyFile = true;
    } else if (arg == "-q" || arg == "--quiet") {
      options.quiet = true;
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
  PictureNeeds needs;
  std::string firstPictureFile;  // the site file of the first slide's picture
  for (const ProjectObject& stored : doc.objects) {
    objects.push_back(module->CreateObject());
    IQuillsiteExtension& object = *objects.back();
    page.objects.push_back(BuildPageCode(object, stored, options, siteXml, fonts, options.project));
    if (!page.firstPicture) {
      page.firstPicture = FindFirstPicture(stored.elementId, page.objects.back().html, object);
      if (page.firstPicture) firstPictureFile = plan.DestinationOf(object.GetAssetFileName(0));
    }
    // Which files the slideshow will copy: its assets, and the thumbnails of its records.
    const std::vector<CString> records = ReadRecord(stored, options.project).images;
    plan.AddSlideshow(stored.elementId, object, records);
    needs.AddSlideshow(plan, page.objects.back().width, records);
  }

  // Nothing is published while one source may not be.
  std::vector<std::string> refused = RefusedSources(plan.Copies(), options.anyFile);
  if (!options.originalPictures) {
    for (std::string& line : PicturesRefusedForPreparing(plan.Copies())) refused.push_back(std::move(line));
  }
  if (!refused.empty()) {
    for (const std::string& line : refused) std::fprintf(stderr, "qshost publish: %s\n", Printable(line).c_str());
    const bool pictures = std::any_of(refused.begin(), refused.end(),
                                      [](const std::string& line) { return line.rfind("not a web picture", 0) == 0; });
    throw CommandError{kExitFailure, std::to_string(refused.size()) + " file" + (refused.size() == 1 ? "" : "s") +
                                         " refused; nothing was published" +
                                         (pictures ? " (--any-file publishes files that are not web pictures)" : "")};
  }

  PrepareOutputFolder(options.outDir);
  for (auto& object : objects) object->CopyFiles(root, u"");

  size_t copied = 0;
  std::vector<std::string> problems;
  std::set<std::string> explained;  // site files whose absence a problem already names
  std::unordered_set<std::string> arrived;  // site files found holding their source's content
  std::vector<PictureJob> pictureJobs;
  std::unordered_map<std::string, std::string> sourceOf;  // site file -> the designer's file
  for (const PlannedCopy& copy : plan.Copies()) {
    switch (CheckCopy(copy)) {
      case CopyOutcome::Copied:
        ++copied;
        arrived.insert(copy.destination);
        pictureJobs.push_back(PictureJob{copy.destination, needs.WidthFor(copy.destination)});
        sourceOf[copy.destination] = copy.source;
        if (!options.quiet) {
          std::printf("copied %s -> %s\n", Printable(copy.source).c_str(), Printable(copy.destination).c_str());
        }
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
        problems.push_back("could not copy " + copy.source + " -> " + copy.destination + ": " + CopyFailureReason(copy));
        explained.insert(copy.destination);
        break;
    }
  }

  if (!options.originalPictures) {
    std::vector<PictureReport> reports;
    {
      ProgressLine progress("preparing pictures", options.quiet);
      reports = PreparePictures(pictureJobs, options.encoding,
                                [&](size_t done, size_t total) { progress.Show(done, total); });
    }
    for (const PictureReport& report : reports) {
      const std::string& file = report.job.siteFile;
      if (report.prepared.outcome == PreparedPicture::Outcome::kFailed) {
        // A picture that cannot be prepared leaves the site, since its copy
        // would publish what preparing takes out of it.
        std::remove(file.c_str());
        problems.push_back("cannot prepare the picture " + sourceOf[file] + " (" + file + "): " +
                           report.prepared.problem + "; it is not published");
        explained.insert(file);
        arrived.erase(file);
      } else if (report.prepared.outcome == PreparedPicture::Outcome::kPrepared && !options.quiet) {
        std::printf("prepared %s: %s\n", Printable(file).c_str(), DescribePreparedPicture(report.prepared).c_str());
      }
      if (file == firstPictureFile && page.firstPicture && report.prepared.outcome != PreparedPicture::Outcome::kFailed) {
        page.firstPicture->size = PictureSize{report.prepared.width, report.prepared.height};
      }
    }
    std::printf("%s\n", SummarizePictures(reports).c_str());
  }

  // Written once the pictures are what the site holds: the first picture's box has their size.
  const std::string pagePath = options.outDir + "/" + kPageName;
  const std::string html = RenderPage(page);
  const std::string failure = WriteFileReplacing(pagePath, html);
  if (!failure.empty()) throw CommandError{kExitFailure, "cannot write " + pagePath + ": " + failure};
  if (!options.quiet) std::printf("wrote %s\n", pagePath.c_str());

  for (const std::string& address : PicturesMissingFromSite(html, options.outDir, arrived)) {
    if (explained.count(SiteFileOf(address, options.outDir)) == 0) {
      problems.push_back("the page shows " + address + ", which is not in the site");
    }
  }
  std::string fontList;
  for (INT_PTR i = 0; i < fonts.GetSize(); ++i) fontList += (i ? ", " : "") + fonts[i].ToUtf8();
  std::printf("published %s: %zu slideshow%s, %zu file%s copied%s%s\n", pagePath.c_str(), doc.objects.size(),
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
