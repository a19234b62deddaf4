#include <platform/core/atomic_file.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>
#include <fcntl.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qs-atomic-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    QsAtomicFile::UseNamedTemporariesForTesting(false);
    ASSERT_EQ(std::system(("chmod -R u+w '" + m_dir + "' && rm -rf '" + m_dir + "'").c_str()), 0);
  }
  std::string At(const std::string& name) const { return m_dir + "/" + name; }
  void Put(const std::string& name, const std::string& content, mode_t mode = 0644) const {
    std::ofstream(At(name), std::ios::binary) << content;
    chmod(At(name).c_str(), mode);
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(At(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    DIR* d = opendir(m_dir.c_str());
    while (const dirent* e = readdir(d)) {
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    }
    closedir(d);
    return names;
  }
  static mode_t Mode(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode;
  }
  // Runs f in a child process and returns its exit status, or 128 + the signal that ended it.
  static int InChild(const std::function<int()>& f) {
    const pid_t pid = fork();
    if (pid == 0) _exit(f());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string m_dir;
};

TEST_F(AtomicFile, ReplacesWholeKeepingPermissionsAndLeavesNothingElse) {
  Put("doc", "old content", 0640);
  std::string text;
  ASSERT_EQ(QsWriteWholeFile(At("doc").c_str(), "new", 3, QsAtomicFile::flushToDisk, 0666, &text), 0) << text;
  EXPECT_EQ(Get("doc"), "new");
  EXPECT_EQ(Mode(At("doc")) & 07777, 0640u);

  const mode_t mask = umask(022);
  ASSERT_EQ(QsWriteWholeFile(At("fresh").c_str(), "x", 1, QsAtomicFile::noFlush, 0666), 0);
  umask(mask);
  EXPECT_EQ(Mode(At("fresh")) & 07777, 0644u);
  EXPECT_EQ(Names(), (std::set<std::string>{"doc", "fresh"}));

  // Nothing is in place until Commit; Discard leaves the old file.
  QsAtomicFile file;
  ASSERT_TRUE(file.Open(At("doc").c_str()));
  ASSERT_TRUE(file.Write("half", 4));
  EXPECT_EQ(Get("doc"), "new");
  file.Discard();
  EXPECT_EQ(Get("doc"), "new");
  EXPECT_EQ(Names(), (std::set<std::string>{"doc", "fresh"}));
}

TEST_F(AtomicFile, WritesThroughASymbolicLinkAndKeepsIt) {
  mkdir(At("real").c_str(), 0755);
  Put("real/doc.qsp", "old");
  ASSERT_EQ(symlink("real/doc.qsp", At("link.qsp").c_str()), 0);
  ASSERT_EQ(symlink("link.qsp", At("link2.qsp").c_str()), 0);
  ASSERT_EQ(QsWriteWholeFile(At("link2.qsp").c_str(), "new", 3), 0);
  EXPECT_TRUE(S_ISLNK(Mode(At("link.qsp"))));
  EXPECT_TRUE(S_ISLNK(Mode(At("link2.qsp"))));
  EXPECT_EQ(Get("real/doc.qsp"), "new");

  // A dangling link gets its file made.
  ASSERT_EQ(symlink("real/later.qsp", At("dangling").c_str()), 0);
  ASSERT_EQ(QsWriteWholeFile(At("dangling").c_str(), "made", 4), 0);
  EXPECT_EQ(Get("real/later.qsp"), "made");
  EXPECT_TRUE(S_ISLNK(Mode(At("dangling"))));

  ASSERT_EQ(symlink("loop", At("loop").c_str()), 0);
  EXPECT_EQ(QsWriteWholeFile(At("loop").c_str(), "x", 1), ELOOP);
}

TEST_F(AtomicFile, RefusesWhatItMayNotReplace) {
  Put("readonly", "keep", 0444);
  mkdir(At("folder").c_str(), 0755);
  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0644), 0);
  Put("exists", "keep");
  struct Case {
    const char* name;
    QsAtomicFile::Existing existing;
    int error;
    const char* text;
  } cases[] = {
      {"readonly", QsAtomicFile::replaceExisting, EACCES, "read-only (no permission to write it)"},
      {"folder", QsAtomicFile::replaceExisting, EISDIR, "is a folder"},
      {"fifo", QsAtomicFile::replaceExisting, EINVAL, "not a regular file"},
      {"exists", QsAtomicFile::failIfExists, EEXIST, "File exists"},
      {"missing/x", QsAtomicFile::replaceExisting, ENOENT, "No such file or directory"},
  };
  for (const Case& c : cases) {
    QsAtomicFile file;
    EXPECT_FALSE(file.Open(At(c.name).c_str(), c.existing)) << c.name;
    EXPECT_EQ(file.Error(), c.error) << c.name;
    EXPECT_EQ(file.ErrorText(), c.text) << c.name;
  }
  EXPECT_EQ(Get("readonly"), "keep");
  EXPECT_EQ(Get("exists"), "keep");
  EXPECT_TRUE(S_ISFIFO(Mode(At("fifo"))));
  EXPECT_EQ(Names(), (std::set<std::string>{"readonly", "folder", "fifo", "exists"}));

  QsAtomicFile file;
  ASSERT_TRUE(file.Open(At("new").c_str(), QsAtomicFile::failIfExists));
  ASSERT_TRUE(file.Write("n", 1));
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(Get("new"), "n");
}

// Over the file-size limit the write fails with a reason instead of killing
// the process, and the temporary goes; for unnamed and named temporaries alike.
TEST_F(AtomicFile, FileSizeLimitIsAnErrorNotADeath) {
  Put("doc", "old");
  for (bool named : {false, true}) {
    const int status = InChild([&] {
      QsAtomicFile::UseNamedTemporariesForTesting(named);
      const rlimit limit{1000, 1000};
      setrlimit(RLIMIT_FSIZE, &limit);
      const std::string big(5000, 'x');
      std::string text;
      const int error = QsWriteWholeFile(At("doc").c_str(), big.data(), big.size(), QsAtomicFile::flushToDisk, 0666, &text);
      return error == EFBIG && text == "file too large (over the file-size limit)" ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "named " << named;
    EXPECT_EQ(Get("doc"), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"doc"}));
  }
}

// A writer killed half-way leaves the old file; an unnamed temporary leaves
// nothing, a named one is removed by the next writer in that folder.
TEST_F(AtomicFile, KilledWriterLeavesTheOldFileAndNoTemporary) {
  Put("doc", "old");
  for (bool named : {false, true}) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      QsAtomicFile::UseNamedTemporariesForTesting(named);
      QsAtomicFile file;
      if (!file.Open(At("doc").c_str()) || !file.Write("half of the new", 15)) _exit(1);
      (void)!write(ready[1], "r", 1);
      for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(Get("doc"), "old");
    EXPECT_EQ(Names().size(), named ? 2u : 1u);

    // The next writer is a new process, as the next qshost command would be.
    EXPECT_EQ(InChild([&] { return QsWriteWholeFile(At("doc").c_str(), "new", 3); }), 0);
    EXPECT_EQ(Get("doc"), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"doc"})) << "named " << named;
    Put("doc", "old");
  }
}

// A file that was not there when the writer started but is by its commit
// is replaced, unless the writer was told to keep an existing file; for
// unnamed and named temporaries alike, and nothing else is left.
TEST_F(AtomicFile, ATargetThatAppearsMeanwhileIsReplacedOrKept) {
  for (bool named : {false, true}) {
    QsAtomicFile::UseNamedTemporariesForTesting(named);
    for (QsAtomicFile::Existing existing : {QsAtomicFile::replaceExisting, QsAtomicFile::failIfExists}) {
      QsAtomicFile file;
      ASSERT_TRUE(file.Open(At("late").c_str(), existing));
      ASSERT_TRUE(file.Write("mine", 4));
      Put("late", "theirs");
      const bool replacing = existing == QsAtomicFile::replaceExisting;
      EXPECT_EQ(file.Commit(QsAtomicFile::noFlush), replacing) << "named " << named;
      EXPECT_EQ(file.Error(), replacing ? 0 : EEXIST) << "named " << named;
      EXPECT_EQ(Get("late"), replacing ? "mine" : "theirs") << "named " << named;
      EXPECT_EQ(Names(), (std::set<std::string>{"late"})) << "named " << named;
      ASSERT_EQ(unlink(At("late").c_str()), 0);
    }
  }
}

// WriteFrom takes a file from where it stands to its end: in the kernel, or
// read through when the file shows no size (as /proc's do); a failed read is
// told apart from a failed write.
TEST_F(AtomicFile, WriteFromCopiesTheRestOfAFile) {
  std::string big(200 * 1024 + 3, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 37 + 1);
  Put("source", big);
  const std::string cmdline = [] {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  ASSERT_FALSE(cmdline.empty());
  struct Case {
    std::string from;
    off_t skip;
    std::string expected;
  } cases[] = {
      {At("source"), 0, big},
      {At("source"), 5, big.substr(5)},
      {"/proc/self/cmdline", 0, cmdline},
  };
  for (const Case& c : cases) {
    const int in = open(c.from.c_str(), O_RDONLY);
    ASSERT_GE(in, 0) << c.from;
    ASSERT_EQ(lseek(in, c.skip, SEEK_SET), c.skip);
    QsAtomicFile file;
    int readError = -1;
    ASSERT_TRUE(file.Open(At("copy").c_str()));
    EXPECT_TRUE(file.WriteFrom(in, &readError)) << c.from;
    EXPECT_EQ(readError, 0) << c.from;
    EXPECT_TRUE(file.Commit(QsAtomicFile::noFlush));
    close(in);
    EXPECT_TRUE(Get("copy") == c.expected) << c.from;
  }

  const int writeOnly = open(At("source").c_str(), O_WRONLY);
  ASSERT_GE(writeOnly, 0);
  QsAtomicFile file;
  int readError = 0;
  ASSERT_TRUE(file.Open(At("copy").c_str()));
  EXPECT_FALSE(file.WriteFrom(writeOnly, &readError));
  EXPECT_EQ(readError, EBADF);
  EXPECT_FALSE(file.Commit());
  close(writeOnly);
  EXPECT_TRUE(Get("copy") == cmdline);  // the last copy stays
  EXPECT_EQ(Names(), (std::set<std::string>{"copy", "source"}));
}

// A temporary whose writer still lives is not touched, even by a writer that
// looks through the folder.
TEST_F(AtomicFile, LiveWritersTemporaryStays) {
  QsAtomicFile::UseNamedTemporariesForTesting(true);
  QsAtomicFile mine;
  ASSERT_TRUE(mine.Open(At("a").c_str()));
  ASSERT_TRUE(mine.Write("a", 1));
  EXPECT_EQ(InChild([&] { return QsWriteWholeFile(At("b").c_str(), "b", 1); }), 0);
  ASSERT_TRUE(mine.Commit());
  EXPECT_EQ(Get("a"), "a");
  EXPECT_EQ(Names(), (std::set<std::string>{"a", "b"}));
}

}  // namespace
