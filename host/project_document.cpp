#include "host/project_document.h"

#include "host/whole_file.h"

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
// Nothing a page holds comes near this; a larger file is not one of ours.
constexpr size_t kMaxDocumentBytes = 512u * 1024 * 1024;
constexpr DWORD kMaxObjects = 100000;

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

std::vector<BYTE> ReadDocumentBytes(int fd, const std::string& path) {
  std::vector<BYTE> bytes;
  switch (ReadWholeFile(fd, kMaxDocumentBytes, bytes)) {
    case WholeFileRead::kRead: return bytes;
    case WholeFileRead::kFolder: Fail(path, "is a folder, not a project document");
    case WholeFileRead::kNotRegular: Fail(path, "not a regular file, so not a project document");
    case WholeFileRead::kTooLarge: Fail(path, "too large to be a project document");
    case WholeFileRead::kFailed: break;
  }
  Fail(path, std::strerror(errno));
}

}  // namespace

std::vector<BYTE> ProjectDocument::ToBytes() const {
  const ProjectDocument& doc = *this;
  CMemFile file;
  {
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
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(crc >> (8 * i)));
  return bytes;
}

ProjectDocument ProjectDocument::Load(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail(path, std::strerror(errno));
  try {
    ProjectDocument doc = Read(fd, path);
    close(fd);
    return doc;
  } catch (...) {
    close(fd);
    throw;
  }
}

ProjectDocument ProjectDocument::Read(int fd, const std::string& path) { return FromBytes(ReadDocumentBytes(fd, path), path); }

ProjectDocument ProjectDocument::FromBytes(const std::vector<BYTE>& bytes, const std::string& path) {
  if (bytes.size() < sizeof(kSignature) || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    Fail(path, bytes.empty() ? "empty file, not a project document" : "not a project document (unknown signature)");
  }
  if (bytes.size() < sizeof(kSignature) + 12) Fail(path, "truncated project document");

  ProjectDocument doc;
  try {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size() - 4));
    CArchive ar(&file, CArchive::load);
    BYTE signature[sizeof(kSignature)];
    ar.EnsureRead(signature, sizeof(signature));
    DWORD version = 0, count = 0;
    ar >> version >> count;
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
      if (size > ar.BytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile);
      object.record.resize(size);
      ar.EnsureRead(object.record.data(), size);
      doc.objects.push_back(std::move(object));
    }
    if (ar.BytesLeft() != 0) Fail(path, "damaged project document (unexpected bytes after the last object)");
    ar.Close();
  } catch (CArchiveException* e) {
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

void ProjectDocument::Save(const std::string& path, QsAtomicFile::Existing existing) const {
  const std::vector<BYTE> bytes = ToBytes();
  // A document is replaced only by a complete copy on disk.
  QsAtomicFile file;
  if (!file.Open(path.c_str(), existing, 0666)) {
    Fail(path, file.Error() == EEXIST ? std::string("already exists") : "cannot save: " + file.ErrorText());
  }
  if (!file.Write(bytes.data(), bytes.size()) || !file.Commit(QsAtomicFile::flushToDisk)) {
    Fail(path, "cannot save: " + file.ErrorText() + "; the document is as it was");
  }
}
