/*
 * Turns a project document into bytes and back, and replaces the file on disk without losing the
 * old or the new content when a save fails. Load and Read both end in FromBytes, which takes apart
 * field by field what ToBytes wrote, so the two must change together. Save starts from the bytes
 * of ToBytes and goes one of two ways: a new file put in place of the old one, or, for a document
 * with several hard links, writing over it with a complete copy beside it. What is wrong is
 * reported by Fail as a DocumentError.
 */
#include "host/project_document.h"

#include "host/named_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr char kSignature[8] = {'Q', 'S', 'P', 'R', 'O', 'J', '\r', '\n'};
constexpr DWORD kFormatVersion = 1;
// Bounds the count read from a file, so that a damaged one is refused before the loop over the
// objects starts.
constexpr DWORD kMaxObjects = 100000;

// The common reflected CRC-32, a byte at a time. The table is built once, on the first call; entry
// i is what eight single-bit steps make of the byte i.
DWORD Crc32(const BYTE* data, size_t size) {
  static const std::array<DWORD, 256> table = [] {
    std::array<DWORD, 256> t{};
    for (DWORD i = 0; i < 256; ++i) {
      DWORD c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  DWORD crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw DocumentError{path, what}; }

std::vector<BYTE> ReadDocumentBytes(NamedFile file) {
  std::vector<BYTE> bytes;
  if (!file.ReadAll(bytes)) Fail(file.Path(), file.Why());
  return bytes;
}

}  // namespace

std::vector<BYTE> ProjectDocument::ToBytes() const {
  const ProjectDocument& doc = *this;
  CMemFile file;
  {
    // The archive has its own scope and is closed before the memory file's data is taken, so that
    // nothing it still buffers is missing from the bytes or the checksum.
    CArchive ar(&file, CArchive::store);
    ar.Write(kSignature, sizeof(kSignature));
    ar << kFormatVersion << static_cast<DWORD>(doc.objects.size());
    for (const ProjectObject& object : doc.objects) {
      ar << CString::FromUtf8(object.elementId);
      ar << object.rect.left << object.rect.top << object.rect.right << object.rect.bottom;
      ar << static_cast<DWORD>(object.record.size());
      ar.Write(object.record.data(), static_cast<UINT>(object.record.size()));
    }
    ar.Close();
  }
  std::vector<BYTE> bytes = file.Data();
  const DWORD crc = Crc32(bytes.data(), bytes.size());
  // Lowest byte first, whatever the machine's byte order: 0x12345678 is appended as 78 56 34 12.
  // FromBytes puts it together the same way.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(crc >> (8 * i)));
  return bytes;
}

ProjectDocument ProjectDocument::Load(const std::string& path) {
  return FromBytes(ReadDocumentBytes(NamedFile(path, FileKind::kDocument)), path);
}

ProjectDocument ProjectDocument::Read(int fd, const std::string& path) {
  return FromBytes(ReadDocumentBytes(NamedFile(fd, path, FileKind::kDocument)), path);
}

ProjectDocument ProjectDocument::FromBytes(const std::vector<BYTE>& bytes, const std::string& path) {
  if (bytes.size() < sizeof(kSignature) || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    Fail(path, bytes.empty() ? "empty file, not a project document" : "not a project document (unknown signature)");
  }
  // After the 8 bytes of signature come at least version, count and checksum, 4 bytes each: a
  // document without objects has exactly 20. This check also keeps the size() - 4 below from
  // wrapping round.
  if (bytes.size() < sizeof(kSignature) + 12) Fail(path, "truncated project document");

  ProjectDocument doc;
  try {
    // The checksum's four bytes are left out of the archive's view, so that BytesLeft() counts
    // object data alone and must reach 0 after the last object.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size() - 4));
    CArchive ar(&file, CArchive::load);
    BYTE signature[sizeof(kSignature)];
    ar.EnsureRead(signature, sizeof(signature));
    DWORD version = 0, count = 0;
    ar >> version >> count;
    // Fail throws a DocumentError by value, which the handlers below, taking pointers to archive
    // exceptions, let through unchanged.
    if (version != kFormatVersion) Fail(path, "project document version " + std::to_string(version) + " is not supported");
    if (count > kMaxObjects) Fail(path, "damaged project document (object count " + std::to_string(count) + ")");
    for (DWORD i = 0; i < count; ++i) {
      ProjectObject object;
      CString id;
      ar >> id;
      object.elementId = id.ToUtf8();
      ar >> object.rect.left >> object.rect.top >> object.rect.right >> object.rect.bottom;
      DWORD size = 0;
      ar >> size;
      // Compared with what is left before the resize: a damaged size could otherwise ask for up to
      // 4 GB of memory before the read fails.
      if (size > ar.BytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile);
      object.record.resize(size);
      ar.EnsureRead(object.record.data(), size);
      doc.objects.push_back(std::move(object));
    }
    if (ar.BytesLeft() != 0) Fail(path, "damaged project document (unexpected bytes after the last object)");
    ar.Close();
  } catch (CArchiveException* e) {
    // The cause is read before Delete(), which ends the exception's life. This handler stands
    // before the one for CException, its base class, which would otherwise take these exceptions
    // too.
    const bool truncated = e->m_cause == CArchiveException::endOfFile;
    e->Delete();
    Fail(path, truncated ? "truncated project document" : "damaged project document");
  } catch (CException* e) {
    std::string text = e->GetErrorText().ToUtf8();
    e->Delete();
    Fail(path, "damaged project document (" + text + ")");
  }
  // The checksum last: a cut file is reported as truncated above, a file
  // changed in place as damaged here.
  DWORD stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<DWORD>(bytes[bytes.size() - 4 + i]) << (8 * i);
  if (stored != Crc32(bytes.data(), bytes.size() - 4)) Fail(path, "damaged project document (checksum mismatch)");
  return doc;
}

namespace {

// pwrite of everything, retrying on EINTR; 0 or the errno.
int WriteAllAt(int fd, const std::vector<BYTE>& bytes) {
  // pwrite may take fewer bytes than it was given; the next round goes on from there.
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

std::string ErrorText(int error) {
  return error == EFBIG ? std::string("file too large (over the file-size limit)") : std::strerror(error);
}

}  // namespace

std::string ProjectDocument::SavingFileOf(const std::string& path) { return path + ".saving"; }

void ProjectDocument::Save(const std::string& path, QsAtomicFile::Existing existing) const {
  const std::vector<BYTE> bytes = ToBytes();
  struct stat st {};
  // stat follows a symbolic link, so the link count is that of the document itself. With
  // failIfExists this branch is skipped, and an existing file is refused below.
  if (existing == QsAtomicFile::replaceExisting && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_nlink > 1) {
    SaveInPlace(bytes, path, st);
    return;
  }
  // A document is replaced only by a complete copy on disk.
  QsAtomicFile file;
  if (!file.Open(path.c_str(), existing, 0666)) {
    Fail(path, file.Error() == EEXIST ? std::string("already exists") : "cannot save: " + file.ErrorText());
  }
  if (!file.Write(bytes.data(), bytes.size()) || !file.Commit(QsAtomicFile::flushToDisk)) {
    Fail(path, "cannot save: " + file.ErrorText() + "; the document is as it was");
  }
}

// A document with several hard links is one file under several names; a
// rename would leave the other names on the old one. So it is written in
// place, after a complete copy has reached the disk beside it: a save cut
// short leaves a document whose checksum shows the damage, and the copy.
void ProjectDocument::SaveInPlace(const std::vector<BYTE>& bytes, const std::string& path,
                                  const struct stat& named) const {
  const std::string saving = SavingFileOf(path);
  QsAtomicFile copy;
  if (!copy.Open(saving.c_str(), QsAtomicFile::replaceExisting, 0600) || !copy.Write(bytes.data(), bytes.size()) ||
      !copy.Commit(QsAtomicFile::flushToDisk)) {
    Fail(path, "cannot save: " + saving + ": " + copy.ErrorText() + "; the document is as it was");
  }
  // Only the superuser may write a file nobody may write; the document's
  // permissions say no to them as well.
  const bool readOnly = access(path.c_str(), W_OK) != 0 || (geteuid() == 0 && (named.st_mode & 0222) == 0);
  // Opened without O_TRUNC, because the old content must survive until the file's identity is
  // checked. O_NONBLOCK keeps the open from waiting if a FIFO has taken the name meanwhile.
  const int fd = readOnly ? -1 : open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  struct stat opened {};
  // Device and inode must be those Save found under this name; EAGAIN stands below for a file that
  // differs.
  if (fd < 0 || fstat(fd, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
    const int error = fd < 0 ? (readOnly ? EACCES : errno) : EAGAIN;
    if (fd >= 0) close(fd);
    // Nothing has been written over the document yet, so the copy is of no use.
    unlink(saving.c_str());
    Fail(path, "cannot save: " +
                   (error == EACCES ? std::string("read-only (no permission to write it)")
                                    : error == EAGAIN ? std::string("it was replaced while it was saved")
                                                      : ErrorText(error)) +
                   "; the document is as it was");
  }
  int error = WriteAllAt(fd, bytes);
  // A shorter document leaves the old one's tail behind: 900 bytes written over 1000 leave 100 to
  // cut off. The checksum is looked for in the last four bytes, so the length must be exact.
  if (error == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  close(fd);
  if (error != 0) {
    // The document may now be half written, so the copy stays and the message names it.
    Fail(path, "cannot save in place: " + ErrorText(error) + "; the whole new document is in " + saving);
  }
  // Only after fsync has succeeded: until then the copy may be the only whole document on disk.
  unlink(saving.c_str());
}
