#include "host/project_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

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

[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw DocumentError{path + ": " + what}; }

std::vector<BYTE> ReadWholeFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) Fail(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) Fail(path, "is a folder, not a project document");
  if (static_cast<size_t>(st.st_size) > kMaxDocumentBytes) Fail(path, "too large to be a project document");
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, std::strerror(errno));
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<BYTE> Encode(const ProjectDocument& doc) {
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

}  // namespace

ProjectDocument ProjectDocument::Load(const std::string& path) {
  std::vector<BYTE> bytes = ReadWholeFile(path);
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

void ProjectDocument::Save(const std::string& path) const {
  const std::vector<BYTE> bytes = Encode(*this);
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = folder + "/." + base + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) Fail(path, std::string("cannot write in its folder: ") + std::strerror(errno));
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = errno;
      close(fd);
      unlink(temp.c_str());
      Fail(path, std::string("cannot write: ") + std::strerror(err));
    }
    written += static_cast<size_t>(n);
  }
  // A document is replaced only by a complete copy on disk.
  if (fsync(fd) != 0 || close(fd) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    Fail(path, std::string("cannot write: ") + std::strerror(err));
  }
  // The replacement keeps the old document's permissions; a new one gets the usual ones.
  struct stat old {};
  if (stat(path.c_str(), &old) == 0) {
    chmod(temp.c_str(), old.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temp.c_str(), 0666 & ~mask);
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    Fail(path, std::string("cannot replace the document: ") + std::strerror(err));
  }
}
