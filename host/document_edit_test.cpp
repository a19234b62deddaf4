// Changing a document as users and accidents do it: several commands at
// once, a command killed half-way, links, read-only files and the file-size
// limit. Nothing is lost, nothing half-written stays.
#include "host/project_document.h"
#include "host/project_session.h"
#include "host/qshost_test_support.h"
#include "host/slideshow_record.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace qshost_test;

class DocumentEdit : public QsHostTest {
 protected:
  // Starts qshost ARGS with stdout and stderr going to files named after `tag`.
  pid_t Start(const std::vector<std::string>& args, const std::string& tag) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (dir / (tag + ".out")).string(), err = (dir / (tag + ".err")).string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string program = std::string(LUMIREEL_BIN_DIR) + "/qshost";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string Output(const std::string& tag, const char* which = ".err") { return ReadFile(dir / (tag + which)); }
  SlideshowRecord Record() { return SlideshowRecord::FromBytes(ProjectDocument::Load(project).objects.at(0).record); }
  // Every name in the folder but the test's own output files.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".out" && entry.path().extension() != ".err") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Four writers at once, each changing its own setting, round after round:
// every change survives, as each command reads only after the one before
// it has saved.
TEST_F(DocumentEdit, ConcurrentWritersLoseNoChange) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  const char* settings[] = {"interval", "caption-padding", "pagination-padding", "spare-value"};
  const char* names[] = {"w0", "w1", "w2", "w3"};
  for (int round = 1; round <= 15; ++round) {
    std::vector<pid_t> writers;
    for (int w = 0; w < 4; ++w) {
      writers.push_back(Start({"set", project, std::string(settings[w]) + "=" + std::to_string(round * 10 + w)},
                              names[w]));
    }
    for (int w = 0; w < 4; ++w) {
      ASSERT_EQ(Wait(writers[w]), 0) << Output(names[w]);
      EXPECT_EQ(Output(names[w], ".out"), "set 1 value in Lumireel1\n");
    }
    const SlideshowRecord r = Record();
    ASSERT_EQ(r.interval, round * 10 + 0) << "round " << round;
    ASSERT_EQ(r.captionPadding, round * 10 + 1) << "round " << round;
    ASSERT_EQ(r.paginationPadding, round * 10 + 2) << "round " << round;
    ASSERT_EQ(r.spareValue, round * 10 + 3) << "round " << round;
  }
}

// A writer that finds the document in use says so after a second, and gives
// up after the timeout with the document as it was; one that gets the lock in
// time goes on.
TEST_F(DocumentEdit, SecondWriterWaitsWithAMessageAndGivesUpAfterTheTimeout) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  const std::string before = ReadFile(project);
  int holder = open(project.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);

  setenv("QSHOST_LOCK_TIMEOUT", "1.2", 1);
  const Outcome r = Qshost("set " + project + " interval=1");
  unsetenv("QSHOST_LOCK_TIMEOUT");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("qshost set: '" + project + "': waiting for another program to finish changing it...\n"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find(project + "': still being changed by another program after 1.2 seconds; nothing was changed"),
            std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(project), before);

  const pid_t waiter = Start({"set", project, "interval=77"}, "waiter");
  // Released once the waiter has said it waits.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Output("waiter").find("waiting") == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the second writer never said it waits";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(holder);
  EXPECT_EQ(Wait(waiter), 0) << Output("waiter");
  EXPECT_EQ(Record().interval, 77);
}

// kill -9 at moments spread over the second half of a command that saves a
// large document, where the writing is: the document is always the old one
// or the new one, and what a killed save left is gone after the next save.
TEST_F(DocumentEdit, KilledSavesLeaveTheOldOrTheNewDocumentAndNoTemporaries) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  {
    ProjectDocument doc = ProjectDocument::Load(project);
    SlideshowRecord record = SlideshowRecord::FromBytes(doc.objects[0].record);
    for (int i = 0; i < 20000; ++i) {
      record.images.push_back(CString::FromUtf8("\\pictures\\holiday\\2024\\summer\\picture-" + std::to_string(i) +
                                                ".jpg||Picture " + std::to_string(i) + "|"));
    }
    doc.objects[0].record = record.ToBytes();
    doc.Save(project);
  }
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(Wait(Start({"set", project, "interval=0"}, "timed")), 0);
  const auto whole = std::chrono::steady_clock::now() - started;

  LONG previous = 0;
  int completed = 0;
  constexpr int kRounds = 30;
  // The kill comes after a delay that follows the outcomes: earlier after a save that
  // finished, later after one that was cut off, so the kills keep landing inside the
  // save however loaded the machine is.
  auto delay = std::chrono::duration_cast<std::chrono::microseconds>(whole) * 6 / 10;
  for (int round = 1; round <= kRounds; ++round) {
    const pid_t writer = Start({"set", project, "interval=" + std::to_string(round)}, "killed");
    std::this_thread::sleep_for(delay);
    kill(writer, SIGKILL);
    Wait(writer);
    const SlideshowRecord r = Record();
    ASSERT_TRUE(r.interval == previous || r.interval == round) << "round " << round << ": " << r.interval;
    ASSERT_EQ(r.images.size(), 20000u);
    const bool finished = r.interval == round;
    completed += finished;
    delay = finished ? delay * 7 / 10 : delay * 11 / 10;
    previous = r.interval;
    // At most what one killed save can leave: its temporary, until the next save removes it.
    ASSERT_LE(Names().size(), 2u) << "round " << round;
  }
  ASSERT_EQ(Qshost("set " + project + " interval=5").status, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"p.qsp"});
  EXPECT_EQ(Record().interval, 5);
  // Not every kill came too late (or the test shows nothing).
  EXPECT_LT(completed, kRounds);
}

TEST_F(DocumentEdit, ALinkStaysALinkAndAReadOnlyDocumentIsRefused) {
  fs::create_directories(dir / "real");
  const std::string real = (dir / "real" / "doc.qsp").string(), link = (dir / "link.qsp").string();
  ASSERT_EQ(Qshost("new " + real).status, 0);
  fs::create_symlink("real/doc.qsp", link);
  ASSERT_EQ(Qshost("set " + link + " interval=1234").status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(SlideshowRecord::FromBytes(ProjectDocument::Load(real).objects[0].record).interval, 1234);

  fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = ReadFile(real);
  for (const std::string& command : {"set " + link + " interval=1", "add " + real + " x.jpg", "place " + real,
                                     "new --force " + real}) {
    const Outcome r = Qshost(command);
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_NE(r.err.find(".qsp': cannot save: read-only (no permission to write it)"), std::string::npos) << command << ": " << r.err;
    EXPECT_EQ(ReadFile(real), before) << command;
  }
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(real, fs::perms::owner_write, fs::perm_options::add);
}

// `new` on a symbolic link that leads nowhere yet makes the document where
// it leads, as a save through a link writes its target; one that cannot lead
// anywhere is named with the reason.
TEST_F(DocumentEdit, NewThroughADanglingLinkMakesItsTarget) {
  const std::string link = (dir / "link.qsp").string();
  fs::create_symlink("made.qsp", link);
  Outcome r = Qshost("new " + link);
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(r.out, "created " + link + " (at made.qsp, where the link leads): one slideshow (Lumireel1) with 0 images\n");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ProjectDocument::Load((dir / "made.qsp").string()).objects.size(), 1u);
  r = Qshost("new " + link);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "qshost new: '" + link + "': already exists (use --force to replace it)\n");

  const std::string nowhere = (dir / "nowhere.qsp").string(), loop = (dir / "loop.qsp").string();
  fs::create_symlink("no/such/folder/x.qsp", nowhere);
  fs::create_symlink("loop.qsp", loop);
  const std::pair<std::string, std::string> refused[] = {
      {nowhere, "is a symbolic link to 'no/such/folder/x.qsp', which cannot be made: cannot save: No such file or directory"},
      {loop, "is a symbolic link that leads nowhere: Too many levels of symbolic links"},
  };
  for (const auto& [path, why] : refused) {
    r = Qshost("new " + path);
    EXPECT_EQ(r.status, 1) << path;
    EXPECT_EQ(r.err, "qshost new: '" + path + "': " + why + "\n");
  }
}

// A document moved away, replaced or removed while a command had it open is
// not saved over (or made again): the command's result goes to a recovery
// file beside it, which the one line names.
TEST_F(DocumentEdit, ADocumentReplacedOrRemovedWhileOpenIsNotSavedOver) {
  const std::string other = (dir / "other.qsp").string();
  ASSERT_EQ(Qshost("new " + other + " --id Other").status, 0);
  const std::string replacement = ReadFile(other);
  const struct {
    const char* what;
    bool replace;
    const char* recovery;
  } cases[] = {
      {"was replaced by another file", true, "p.recovered.qsp"},
      {"was removed", false, "p.recovered-2.qsp"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Qshost("new --force " + project).status, 0);
    ASSERT_EQ(Qshost("new --force " + other + " --id Other").status, 0);
    ProjectEdit edit(project);
    edit.doc.objects[0].elementId = "Edited";
    if (c.replace) {
      fs::rename(other, project);
    } else {
      fs::remove(project);
    }
    try {
      edit.Save();
      ADD_FAILURE() << c.what << ": saved";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.status, 1);
      EXPECT_EQ(e.name, project);
      EXPECT_EQ(e.message, std::string(c.what) + " after it was opened, so it was not saved; the changes are kept in '" +
                               (dir / c.recovery).string() + "'");
    }
    EXPECT_EQ(ProjectDocument::Load((dir / c.recovery).string()).objects.at(0).elementId, "Edited") << c.what;
    if (c.replace) {
      EXPECT_EQ(ReadFile(project), replacement);
    } else {
      EXPECT_FALSE(fs::exists(project));
    }
  }
}

// A document with another hard link is written in place, so both names
// show the change; a read-only one is refused. Neither leaves a file behind.
TEST_F(DocumentEdit, AHardLinkedDocumentIsWrittenInPlace) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  const std::string second = (dir / "second.qsp").string();
  ASSERT_EQ(link(project.c_str(), second.c_str()), 0);
  struct stat before {};
  ASSERT_EQ(stat(project.c_str(), &before), 0);
  for (const std::string& command : {"set " + project + " interval=4321", "add " + second + " x.jpg"}) {
    const Outcome r = Qshost(command);
    EXPECT_EQ(r.status, 0) << command << ": " << r.err;
  }
  struct stat after {};
  ASSERT_EQ(stat(second.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  const SlideshowRecord record = SlideshowRecord::FromBytes(ProjectDocument::Load(second).objects[0].record);
  EXPECT_EQ(record.interval, 4321);
  EXPECT_EQ(record.images.size(), 1u);
  EXPECT_EQ(ReadFile(project), ReadFile(second));
  EXPECT_EQ(Names(), (std::vector<std::string>{"p.qsp", "second.qsp"}));

  fs::permissions(project, fs::perms::owner_read);
  const std::string kept = ReadFile(project);
  const Outcome r = Qshost("set " + second + " interval=1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("second.qsp': cannot save: read-only (no permission to write it); the document is as it was"),
            std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(project), kept);
  EXPECT_EQ(Names(), (std::vector<std::string>{"p.qsp", "second.qsp"}));
  fs::permissions(project, fs::perms::owner_write, fs::perm_options::add);
}

// Past the file-size limit a save or a publication says "file too large",
// exits 1 and leaves no partial file.
TEST_F(DocumentEdit, FileSizeLimitIsReportedAndLeavesNoPartialFile) {
  std::string images;
  for (int i = 0; i < 60; ++i) images += " https://example.invalid/picture-" + std::to_string(i) + ".jpg";
  ASSERT_EQ(Qshost("new " + project + images).status, 0);
  const std::string before = ReadFile(project);
  ASSERT_GT(before.size(), 4096u);
  const std::string limited = "ulimit -f 4; exec " + std::string(LUMIREEL_BIN_DIR) + "/qshost ";
  for (const std::string& args : {"set " + project + " interval=1", "publish " + project + " --out " + dir.string()}) {
    const fs::path err = dir / "limited.err";
    const int raw = std::system(("sh -c '" + limited + args + "' >/dev/null 2>" + err.string()).c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << args << ": " << raw;
    EXPECT_NE(ReadFile(err).find("file too large"), std::string::npos) << args << ": " << ReadFile(err);
    EXPECT_EQ(ReadFile(project), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"p.qsp"}) << args;
  }
}

}  // namespace

namespace {

using namespace qshost_test;
using DocumentEditSavedTwice = QsHostTest;

// An edit that saves and goes on (the design window) keeps the document: its
// lock moves to the file the save put in place, and it may save again.
TEST_F(DocumentEditSavedTwice, TheLockFollowsTheSavedFileAndASecondSaveGoesThrough) {
  ASSERT_EQ(Qshost("new " + project).status, 0);
  ProjectEdit edit(project);
  edit.doc.objects[0].rect = RECT{10, 0, 490, 360};
  edit.Save();
  setenv("QSHOST_LOCK_TIMEOUT", "0", 1);
  const Outcome other = Qshost("set " + project + " interval=1");
  unsetenv("QSHOST_LOCK_TIMEOUT");
  EXPECT_EQ(other.status, 1) << "another writer still finds the document in use\n" << other.err;
  edit.doc.objects[0].rect = RECT{20, 0, 500, 360};
  ASSERT_NO_THROW(edit.Save());
  EXPECT_EQ(ProjectDocument::Load(project).objects.at(0).rect.left, 20);
  EXPECT_FALSE(fs::exists(dir / "p.recovered.qsp"));
}

}  // namespace
