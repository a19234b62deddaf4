// ShellExecuteW: the desktop's opener, or a record of the request when
// running headless.
#include <platform/commdlg/shell.h>
#include <platform/commdlg/shell_requests.h>

#include <platform/core/crt.h>
#include <platform/core/fileops.h>

#include "platform/backends/headless/headless_backend.h"
#include "platform/commdlg/detached_process.h"
#include "platform/commdlg/native_paths.h"

#include <sys/stat.h>

namespace {

std::vector<qs::automation::ShellRequest>& Requests() {
  static auto* requests = new std::vector<qs::automation::ShellRequest>;
  return *requests;
}

HINSTANCE Result(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// "scheme://..." or "mailto:...": handed on as it is, never looked up as a file.
bool IsWebAddress(const CString& text) {
  if (CString(text.Left(7)).CompareNoCase(u"mailto:") == 0) return true;
  int i = 0;
  while (i < text.GetLength() && ((text[i] >= u'a' && text[i] <= u'z') || (text[i] >= u'A' && text[i] <= u'Z'))) ++i;
  return i >= 2 && text.Mid(i, 3) == u"://";
}

// The native path of the file, and whether it (or its folder) exists. A
// path on a drive that is not mapped names no folder at all.
INT_PTR LocateFile(const CString& file, const CString& directory, std::string& target) {
  std::string base = qs::commdlg::CurrentFolder();
  if (!directory.IsEmpty() && !qs::commdlg::ResolveModulePath(base, directory, base)) return SE_ERR_PNF;
  if (!qs::commdlg::ResolveModulePath(base, file, target)) return SE_ERR_PNF;
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return 42;
  return qs::commdlg::IsFolder(qs::commdlg::DirName(target)) ? SE_ERR_FNF : SE_ERR_PNF;
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCommand) {
  qs::automation::ShellRequest request;
  request.operation = operation;
  request.file = file;
  request.parameters = parameters;
  request.directory = directory;
  request.showCommand = showCommand;

  INT_PTR result = 42;
  std::string target;
  if (!request.operation.IsEmpty() && request.operation.CompareNoCase(u"open") != 0) {
    result = SE_ERR_NOASSOC;
  } else if (request.file.IsEmpty()) {
    result = SE_ERR_FNF;
  } else if (IsWebAddress(request.file)) {
    target = request.file.ToUtf8();
  } else {
    result = LocateFile(request.file, request.directory, target);
  }
  request.target = CString::FromUtf8(target);

  if (qs::backend::CurrentHeadless() != nullptr) {
    request.result = result;
    Requests().push_back(request);
    return Result(result);
  }
  if (result > 32 && !qs::commdlg::StartDetached({"xdg-open", target})) result = SE_ERR_NOASSOC;
  return Result(result);
}

namespace qs::automation {

std::vector<ShellRequest> ShellRequests() { return Requests(); }
void ClearShellRequests() { Requests().clear(); }

}  // namespace qs::automation
