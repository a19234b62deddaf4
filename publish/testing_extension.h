// Test helpers for the publishing operations: an extension whose protected
// folder operations are callable, and a scratch folder on disk seen both in
// native form and in the module's "\" form.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "extension/extension.h"

class TestingExtension : public CQuillsiteExtension {
 public:
  using CQuillsiteExtension::GetPublishRoot;
  using CQuillsiteExtension::GetPublishSubFolder;
  using CQuillsiteExtension::GetSharedFolder;
  using CQuillsiteExtension::PrepareImagesFolder;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumireel-publish-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    m_native = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_native, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Native() const { return m_native; }
  // The folder in module form with a closing "\": "/tmp/x" gives "\tmp\x\".
  CString Module() const { return QsModulePath(CString::FromUtf8(m_native.string())) + u"\\"; }
  // A path below the folder in module form; `relative` uses "\" as the module does.
  CString Module(const char* relative) const { return Module() + CString::FromUtf8(relative); }

  void Write(const std::string& relative, const std::string& content) const {
    const auto path = m_native / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(m_native / relative); }
  bool IsFolder(const std::string& relative) const {
    return std::filesystem::is_directory(m_native / relative);
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(m_native / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path m_native;
};
