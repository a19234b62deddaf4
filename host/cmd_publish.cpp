// qshost publish PROJECT --out DIR [--breakpoints LIST|none] [--site-xml FILE] [--title TEXT] [--any-file]
//                [--pictures web|original] [--jpeg-quality N]
//
// Publishes the project's page as the web-site builder does: every slideshow
// is loaded from its record, told the site's folders, asked for its page code
// per breakpoint and for the default breakpoint, and then copies its pictures
// into DIR. The page is DIR/index.html. The breakpoints are those the
// slideshows store entries for, unless --breakpoints names others. Only
// regular files that are web pictures are published (any regular file with
// --any-file), and every picture the page shows must be in the site afterwards.
// The copied pictures are then prepared for the page (host/picture_step.h):
// scaled to what the page shows, upright, without location and camera tags;
// with --pictures original they stay byte for byte as the designer's files.
#include "host/command.h"
#include "host/first_picture.h"
#include "host/host_paths.h"
#include "host/messages.h"
#include "host/module_loader.h"
#include "host/object_record.h"
#include "host/page_text_checks.h"
#include "host/picture_file.h"
#include "host/picture_header.h"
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

#include <platform/core/file_loan.h>

#include <unistd.h>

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
    "PROJECT --out DIR [--breakpoints LIST|none] [--site-xml FILE] [--title TEXT] [--any-file] "
    "[--pictures web|original] [--jpeg-quality N]";
constexpr const char* kPageName = "index.html";

struct PublishOptions {
  std::string project;
  std::string outDir;
  bool breakpointsGiven = false;  // --breakpoints replaces what the slideshows store
  std::vector<int> breakpoints;
  std::string siteXmlFile;
  std::string title;
  bool anyFile = false;  // publish regular files that are not web pictures too
  bool originalPictures = false;  // --pictures original: no picture step
  PictureEncoding encoding;
};

std::vector<int> ParseBreakpoints(const std::string& text) {
  std::vector<int> result;
  if (text == "none") return result;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const int value = static_cast<int>(ReadWholeNumber("--breakpoints", text.substr(start, comma - start), 1, INT_MAX));
    if (std::find(result.begin(), result.end(), value) == result.end()) result.push_back(value);
    start = comma + 1;
  }
  return result;
}

PublishOptions ParseOptions(const CommandLine& line) {
  PublishOptions options;
  options.project = line.Operands().front();
  options.outDir = line.Value("out");
  if (options.outDir.empty()) throw CommandError{kExitUsage, "is required (the folder to publish into)", "--out", true};
  options.breakpointsGiven = line.Has("breakpoints");
  if (options.breakpointsGiven) options.breakpoints = ParseBreakpoints(line.Value("breakpoints"));
  options.siteXmlFile = line.Value("site-xml");
  options.title = line.Value("title");
  options.anyFile = line.Has("any-file");
  if (line.Has("pictures")) {
    const std::string pictures = line.Value("pictures");
    if (pictures != "web" && pictures != "original") {
      throw CommandError{kExitUsage, "takes web (prepared for the page, the default) or original", "--pictures", true};
    }
    options.originalPictures = pictures == "original";
  }
  if (line.Has("jpeg-quality")) {
    options.encoding.jpegQuality = static_cast<int>(ReadWholeNumber("--jpeg-quality", line.Value("jpeg-quality"), 1, 100));
  }
  while (options.outDir.size() > 1 && options.outDir.back() == '/') options.outDir.pop_back();
  return options;
}

// The key of a stored entry as a page width, or 0 when it is none: the
// default breakpoint's "-1", and keys the object never looks up ("0768").
bool StoresEntryFor(const SlideshowRecord& record, int breakpoint) {
  return std::any_of(record.breakpoints.begin(), record.breakpoints.end(),
                     [breakpoint](const auto& entry) { return BreakpointWidth(entry.first) == breakpoint; });
}

// The title --title gives, else the site structure's, else the project's name.
std::string PageTitle(const PublishOptions& options, const SiteStructure& site) {
  if (!options.title.empty()) return options.title;
  const SitePageEntry* page = site.FindPage(kPageName);
  if (page != nullptr && !page->title.empty()) return page->title;
  return std::filesystem::path(options.project).stem().string();
}

// What will not show as meant: the page still goes out, with one warning each.
void WarnAboutThePage(const std::vector<SlideshowRecord>& records, const ProjectDocument& doc,
                      const std::vector<int>& breakpoints) {
  for (size_t n = 0; n < records.size(); ++n) {
    const SlideshowRecord& record = records[n];
    const std::string& id = doc.objects[n].elementId;
    if (record.images.empty()) Warn(id, "the slideshow has no images; the page shows an empty frame with two arrows");
    for (size_t i = 0; i < record.images.size(); ++i) {
      const ImageRecord image = ImageRecord::Split(record.images[i]);
      for (const PageTextHazard& hazard : FindPageTextHazards(image)) {
        Warn(hazard.text, "the " + hazard.field + " of image " + std::to_string(i + 1) + " ('" +
                              ToNativePath(image.file) + "') of slideshow '" + id + "' " + hazard.Explanation());
      }
    }
    for (int breakpoint : breakpoints) {
      if (!StoresEntryFor(record, breakpoint)) {
        Warn(id, "stores no entry for breakpoint " + std::to_string(breakpoint) +
                     ", so the fixed rule of that breakpoint hides its thumbnail row below " +
                     std::to_string(breakpoint) + " px");
      }
    }
  }
}

// With --pictures original nothing is prepared, so a picture larger than the
// picture step would take goes out as it is: every visitor loads all of it.
void WarnAboutPicturesOverTheLimit(const std::vector<PlannedCopy>& copies, const CheckedSources& sources) {
  std::unordered_set<std::string> warned;
  for (const PlannedCopy& copy : copies) {
    const NamedFile* file = sources.Source(copy.source);
    if (file == nullptr || !file->ok() || warned.count(copy.source) != 0) continue;
    const NamedFile::Use use = file->Open();
    if (!use.ok()) continue;
    // A PNG or a JPEG is one frame, whose size its own header library reads
    // at a fraction of what opening it in libvips costs.
    unsigned char signature[kPictureSignatureBytes];
    const ssize_t got = pread(use.fd(), signature, sizeof signature, 0);
    const PictureFormat format = PictureFormatOf(signature, got > 0 ? static_cast<size_t>(got) : 0);
    if (format == PictureFormat::kPng || format == PictureFormat::kJpeg) {
      const std::optional<PictureSize> size = ReadPictureSizeFrom(use.fd());
      if (!size || 1LL * size->width * size->height <= kMaxPicturePixels) continue;
    }
    std::string problem;
    const std::optional<PictureHeader> header = ReadPictureHeaderFrom(use.fd(), problem);
    if (!header || header->Pixels() <= kMaxPicturePixels) continue;
    warned.insert(copy.source);
    Warn(copy.source, std::to_string(header->width) + " x " + std::to_string(header->height) +
                          " pixels, more than the " + std::to_string(kMaxPicturePixels / 1'000'000) +
                          " megapixels the picture step prepares; published as it is (slideshow '" +
                          copy.objectId + "')");
  }
}

// Loads one object from its record and hands it the site, then collects its
// page code: each breakpoint's rules first, then, with the default breakpoint
// selected again, markup, script, style sheet and fonts.
SlideshowPageCode BuildPageCode(IQuillsiteExtension& object, const ProjectObject& stored,
                                const PublishOptions& options, const std::vector<int>& breakpoints,
                                const CString& siteXml, CStringArray& fonts, const std::string& projectPath) {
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
  for (int breakpoint : breakpoints) {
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
    throw CommandError{kExitFailure,
                       "cannot create the output folder: " + (error ? error.message() : std::string("not a folder")),
                       outDir};
  }
}

int RunPublish(CommandContext& context) {
  const PublishOptions options = ParseOptions(context.line);
  // The site in the module's form; refused before anything is read or written when it cannot be said so.
  const CString root = ToModuleFolder(options.outDir);
  const ProjectDocument doc = OpenProject(options.project);
  std::set<std::string> ids;
  std::vector<SlideshowRecord> records;
  for (const ProjectObject& stored : doc.objects) {
    if (!IsElementId(stored.elementId) || !ids.insert(stored.elementId).second) {
      throw CommandError{kExitUsage, "element ids must be unique identifiers ('" + stored.elementId + "')",
                         options.project};
    }
    records.push_back(ReadRecord(stored, options.project));
  }
  // A family that cannot stand between the style sheet's quotes could end
  // the sheet and start a script in the page: such a document is refused.
  bool badFont = false;
  for (size_t n = 0; n < doc.objects.size(); ++n) {
    const CString& family = records[n].fontFamily;
    if (FitsStyleSheet(family)) continue;
    ReportError(doc.objects[n].elementId, "its font family '" + family.ToUtf8() + "' " + kFontFamilyRule +
                                              " (qshost set --object " + doc.objects[n].elementId +
                                              " font-family=NAME changes it)");
    badFont = true;
  }
  if (badFont) throw CommandError{kExitFailure, "nothing was published", options.project};

  SiteStructureFile siteFile;
  if (options.siteXmlFile.empty()) {
    siteFile.text = "<site><page title=\"" + EscapeMarkupText(PageTitle(options, SiteStructure())) + "\" url=\"" +
                    kPageName + "\"/></site>";
    siteFile.site = ParseSiteStructure(siteFile.text);
  } else {
    try {
      siteFile = ReadSiteStructureFile(options.siteXmlFile);
    } catch (const SiteStructureError& e) {
      const std::string prefix = options.siteXmlFile + ": ";
      const bool named = e.message.rfind(prefix, 0) == 0;
      throw CommandError{kExitUsage, named ? e.message.substr(prefix.size()) : e.message, options.siteXmlFile};
    }
  }
  const CString siteXml = CString::FromUtf8(siteFile.text);
  const std::vector<int> breakpoints = options.breakpointsGiven ? options.breakpoints : StoredBreakpoints(records);

  auto module = LoadedModule::Load(context.modulePath);
  std::vector<LoadedModule::ObjectPtr> objects;
  SitePage page;
  page.title = PageTitle(options, siteFile.site);
  CStringArray fonts;
  PublishPlan plan(options.outDir, PublishFolderTable());
  PictureNeeds needs;
  std::string firstPictureFile;  // the site file of the first slide's picture
  for (size_t n = 0; n < doc.objects.size(); ++n) {
    const ProjectObject& stored = doc.objects[n];
    objects.push_back(module->CreateObject());
    IQuillsiteExtension& object = *objects.back();
    page.objects.push_back(BuildPageCode(object, stored, options, breakpoints, siteXml, fonts, options.project));
    // Which files the slideshow will copy: its assets, and the thumbnails of its records.
    plan.AddSlideshow(stored.elementId, object, records[n].images);
    needs.AddSlideshow(plan, page.objects.back().width, records[n].images);
  }

  // Every source is opened once, here, and checked; what is read or copied
  // of it later comes from that open file. Nothing is published while one
  // source may not be.
  const CheckedSources sources(plan.Copies(), options.anyFile);
  std::vector<RefusedSource> refused = sources.Refused();
  if (!options.originalPictures) {
    for (RefusedSource& r : PicturesRefusedForPreparing(plan.Copies(), sources)) refused.push_back(std::move(r));
  }
  if (!refused.empty()) {
    bool pictures = false;
    for (const RefusedSource& r : refused) {
      ReportError(r.file, r.why + " (slideshow '" + r.objectId + "')");
      pictures = pictures || r.why.rfind("not a web picture", 0) == 0;
    }
    throw CommandError{kExitFailure, std::to_string(refused.size()) + " file" + (refused.size() == 1 ? "" : "s") +
                                         " refused; nothing was published" +
                                         (pictures ? " (--any-file publishes files that are not web pictures)" : "")};
  }
  WarnAboutThePage(records, doc, breakpoints);
  if (options.originalPictures) WarnAboutPicturesOverTheLimit(plan.Copies(), sources);

  for (size_t i = 0; i < objects.size() && !page.firstPicture; ++i) {
    page.firstPicture = FindFirstPicture(page.objects[i].elementId, page.objects[i].html, *objects[i],
                                         [&sources](const std::string& path) { return sources.Source(path); });
    if (page.firstPicture) firstPictureFile = plan.DestinationOf(objects[i]->GetAssetFileName(0));
  }

  PrepareOutputFolder(options.outDir);
  // The module copies by name; the loan has CopyFileW copy from the files
  // checked above instead, exactly as large as they were then.
  QsFileLoan loan;
  sources.LendTo(loan);
  for (auto& object : objects) object->CopyFiles(root, u"");

  size_t copied = 0;
  struct Problem {
    std::string name, what;
  };
  std::vector<Problem> problems;
  std::set<std::string> explained;  // site files whose absence a problem already names
  std::unordered_set<std::string> arrived;  // site files found holding their source's content
  std::vector<PictureJob> pictureJobs;
  std::unordered_map<std::string, std::string> sourceOf;  // site file -> the designer's file
  for (const PlannedCopy& copy : plan.Copies()) {
    const NamedFile& source = *sources.Source(copy.source);
    switch (CheckCopy(copy, source)) {
      case CopyOutcome::Copied:
        ++copied;
        arrived.insert(copy.destination);
        pictureJobs.push_back(PictureJob{copy.destination, needs.WidthFor(copy.destination)});
        sourceOf[copy.destination] = copy.source;
        FileLine("copied " + copy.source + " -> " + copy.destination);
        break;
      case CopyOutcome::Superseded:
        Warn(copy.source, "(slideshow '" + copy.objectId + "') is replaced in the site by a later file of the same name");
        break;
      case CopyOutcome::SourceMissing: {
        const std::string drive = UnmappedDriveOf(copy.source);
        problems.push_back({copy.source, "missing image (slideshow '" + copy.objectId + "'" +
                                             (drive.empty() ? "" : "; " + drive + ", see qshost --drive") + ")"});
        explained.insert(copy.destination);
        break;
      }
      case CopyOutcome::NotCopied:
        problems.push_back({copy.source, "could not copy to " + copy.destination + ": " + CopyFailureReason(copy, source, loan)});
        explained.insert(copy.destination);
        break;
    }
  }

  std::string pictureSummary;
  if (!options.originalPictures) {
    std::vector<PictureReport> reports;
    {
      ProgressLine progress("preparing pictures", Quiet());
      reports = PreparePictures(pictureJobs, options.encoding,
                                [&](size_t done, size_t total) { progress.Show(done, total); });
    }
    for (const PictureReport& report : reports) {
      const std::string& file = report.job.siteFile;
      if (report.prepared.outcome == PreparedPicture::Outcome::kFailed) {
        // A picture that cannot be prepared leaves the site, since its copy
        // would publish what preparing takes out of it.
        std::remove(file.c_str());
        problems.push_back({sourceOf[file], "cannot prepare the picture (" + report.prepared.problem +
                                                "); it is not published"});
        explained.insert(file);
        arrived.erase(file);
        continue;
      }
      if (report.prepared.outcome == PreparedPicture::Outcome::kPrepared) {
        FileLine("prepared " + file + ": " + DescribePreparedPicture(report.prepared));
      }
      if (file == firstPictureFile && page.firstPicture) {
        page.firstPicture->size = PictureSize{report.prepared.width, report.prepared.height};
      }
    }
    pictureSummary = SummarizePictures(reports);
  }

  // Written once the pictures are what the site holds: the first picture's box has their size.
  const std::string pagePath = options.outDir + "/" + kPageName;
  const std::string html = RenderPage(page);
  const std::string failure = WriteFileReplacing(pagePath, html);
  if (!failure.empty()) throw CommandError{kExitFailure, "cannot write the page: " + failure, pagePath};
  FileLine("wrote " + pagePath);

  for (const std::string& address : PicturesMissingFromSite(html, options.outDir, arrived)) {
    if (explained.count(SiteFileOf(address, options.outDir)) == 0) {
      problems.push_back({address, "the page shows this picture, which is not in the site"});
    }
  }
  for (const Problem& problem : problems) ReportError(problem.name, problem.what);
  if (!problems.empty()) {
    throw CommandError{kExitFailure,
                       std::to_string(problems.size()) + " file" + (problems.size() == 1 ? "" : "s") +
                           " not published; the page was written but shows gaps",
                       pagePath};
  }
  std::string fontList;
  for (INT_PTR i = 0; i < fonts.GetSize(); ++i) fontList += (i ? ", " : "") + fonts[i].ToUtf8();
  std::printf("%s\n", Printable("published " + pagePath + ": " + std::to_string(doc.objects.size()) + " slideshow" +
                                (doc.objects.size() == 1 ? "" : "s") + ", " + std::to_string(copied) + " file" +
                                (copied == 1 ? "" : "s") + " copied" +
                                (pictureSummary.empty() ? "" : ", " + pictureSummary) +
                                (fontList.empty() ? "" : ", fonts: ") + fontList)
                          .c_str());
  return kExitOk;
}

constexpr const char* kDetails =
    "Breakpoints: without --breakpoints the page gets a @media rule for every breakpoint a\n"
    "slideshow of the page stores values for (set --breakpoint N, edit --breakpoint N), widest\n"
    "first; a slideshow that stores nothing for one of them has its thumbnail row hidden below\n"
    "that width, which a warning says. The page's title is --title, else the site structure's,\n"
    "else the project file's name. Warnings (exit 0) name what will not show as meant: an empty\n"
    "slideshow, a title or file name holding '\"'.\n"
    "Pictures: by default each copied PNG, JPEG, GIF and WebP is prepared for the page in its own\n"
    "name and format: scaled down (never up) to twice the width the page shows it at (a slide:\n"
    "the slideshow's width; a thumbnail: its share of the row), turned upright from its EXIF\n"
    "orientation, without GPS position, camera, serial-number and owner tags, maker notes, previews\n"
    "and comments (the colour profile, copyright and artist stay), and encoded again: JPEG\n"
    "progressive at quality 82 (--jpeg-quality), PNG lossless at the strongest compression, WebP\n"
    "at the same quality, GIF and WebP animations with every frame. SVG stays as it is, and so\n"
    "does a picture whose prepared form is not smaller when it needed no turn and lost no tag.\n"
    "A picture over 64 megapixels, or one that cannot be read, is refused by name (exit 1).\n"
    "--pictures original publishes the files byte for byte.";

const CommandRegistration publishCommand{
    {"publish", kUsage, "write the project's page and its pictures into DIR",
     {{"out", 0, "DIR", "the folder to publish into (required); the page is DIR/index.html"},
      {"breakpoints", 0, "LIST", "page widths (768,480) for @media rules instead of the stored ones; none: no rules"},
      {"site-xml", 0, "FILE", "the site structure (XML) handed to the slideshows; its page title is used"},
      {"title", 0, "TEXT", "the page's title (default: the site structure's, else the project's name)"},
      {"any-file", 0, nullptr, "publish regular files that are not web pictures too"},
      {"pictures", 0, "web|original",
       "web (the default): pictures prepared for the page; original: published byte for byte"},
      {"jpeg-quality", 0, "N", "quality of prepared JPEG and WebP pictures, 1 to 100 (default 82)"}},
     1, 1, kDetails, &RunPublish}};

}  // namespace
