// Loads an extension module file and resolves its five exports. Objects are
// reached only through IQuillsiteExtension (host/extension_interface.h).
#pragma once

#include "host/extension_interface.h"

#include <memory>
#include <string>

class LoadedModule {
 public:
  // Loads the module at a native path; throws CommandError (status 1) with a
  // one-line message when the file cannot be loaded or lacks an export.
  static std::unique_ptr<LoadedModule> Load(const std::string& nativePath);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  // An object that the module deletes when the handle goes.
  struct ObjectDeleter {
    DeleteExtensionObjectFn deleteFn;
    void operator()(IQuillsiteExtension* object) const { deleteFn(object); }
  };
  using ObjectPtr = std::unique_ptr<IQuillsiteExtension, ObjectDeleter>;

  // Throws CommandError when the module yields no object.
  ObjectPtr CreateObject() const;
  std::string Description() const;  // UTF-8
  std::string ToolbarText() const;  // UTF-8
  // The caller owns the bitmap (DeleteObject).
  HBITMAP ToolbarBitmap() const;
  const std::string& Path() const { return m_path; }

 private:
  LoadedModule() = default;
  std::string m_path;
  void* m_handle = nullptr;
  CreateExtensionObjectFn m_create = nullptr;
  DeleteExtensionObjectFn m_delete = nullptr;
  GetDescriptionFn m_description = nullptr;
  GetToolbarTextFn m_toolbarText = nullptr;
  GetToolbarBitmapFn m_toolbarBitmap = nullptr;
};

// The module qshost loads without --module: lumireel.qsm beside the running
// program, as in a build tree, else the one in the installed tree's private
// folder, found relative to the program (bin/../lib/lumireel), so an installed
// tree works wherever it is unpacked.
std::string DefaultModulePath();
// The same choice for a program in programDir (no trailing slash). When
// neither file exists, the installed location, which the load failure names.
std::string ModulePathFor(const std::string& programDir);
