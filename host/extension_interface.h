// The host's own declaration of an extension object's interface: 39 virtual
// operations in slot order. The host calls an object only through this table,
// so this file, not any header of a module, is the contract. Operations a
// module does not implement give neutral results there.
#pragma once

#include <platform/platform.h>

// Calls are made by position in the table, so the order and the signatures must match the module's
// own. An operation inserted before GetHtml, for example, would shift GetHtml and all that follow
// by one slot, and calls would reach the wrong code without a compile error. CString, CStringArray
// and CArchive cross this boundary too, so both sides must agree on their layout.
class IQuillsiteExtension {
 public:
  // An object made by the module's create export is meant to go back through its delete export,
  // which keeps allocation and release on the same side.
  virtual ~IQuillsiteExtension() = default;                            //  0 (never deleted by the host directly)
  virtual int GetVersion() = 0;                                        //  1
  virtual void Draw(HDC hdc, const RECT* rect) = 0;                    //  2
  virtual void Properties(HWND owner) = 0;                             //  3
  // The markup may still contain "$ID$", which is replaced by the element's id when the page is
  // rendered.
  virtual CString GetHtml(LPCWSTR text) = 0;                           //  4
  virtual CString GetHeaderHtml() = 0;                                 //  5
  // The second parameter stays although it is unused, because removing it would change the call.
  virtual int CopyFiles(LPCWSTR folder, LPCWSTR unused) = 0;           //  6
  virtual void Move(const RECT* rect) = 0;                             //  7
  // As in MFC, the archive itself is either loading or storing, so one operation serves both
  // directions.
  virtual void Serialize(CArchive& archive) = 0;                       //  8
  virtual int UseDIV() = 0;                                            //  9
  virtual void GetMinimumSize(int& width, int& height) = 0;            // 10
  virtual CString GetStartofPageHTML() = 0;                            // 11
  virtual CString GetBeginOfBodyHTML() = 0;                            // 12
  virtual CString GetEndOfBodyHTML() = 0;                              // 13
  virtual void IncludeResource(CStringArray& resources) = 0;           // 14
  virtual void SetSiteStructure(LPCWSTR xml) = 0;                      // 15
  virtual void SetID(int id) = 0;                                      // 16
  virtual int GetURLCount() = 0;                                       // 17
  virtual int IncludePngFix() = 0;                                     // 18
  virtual CString GetURL(int index) = 0;                               // 19
  virtual void SetURL(int index, LPCWSTR url) = 0;                     // 20
  virtual CString GetUniqueName() = 0;                                 // 21
  virtual int GetAssetCount() = 0;                                     // 22
  // Indexes start at 0, and FindFirstPicture checks GetAssetCount before it asks for asset 0.
  virtual CString GetAssetFileName(int index) = 0;                     // 23
  virtual void SetAssetFileName(int index, LPCWSTR fileName) = 0;      // 24
  virtual CString GetDocumentReadyScript() = 0;                        // 25
  virtual void SetUniqueName(LPCWSTR name) = 0;                        // 26
  virtual CString GetBkColor() = 0;                                    // 27
  // Entries have the form "jpg|images", a file extension and its folder. Set them before GetHtml,
  // whose picture addresses depend on them.
  virtual void SetPublishFolders(CStringArray& folders) = 0;           // 28
  virtual void SetStyleSheet(LPCWSTR styleSheet) = 0;                  // 29
  virtual void SetRootFolder(LPCWSTR folder) = 0;                      // 30
  virtual void SetSharedFolder(LPCWSTR text) = 0;                      // 31
  virtual CString GetBkImage() = 0;                                    // 32
  virtual CString GetTheme() = 0;                                      // 33
  virtual CString GetCSS() = 0;                                        // 34
  virtual void IncludeFonts(CStringArray& fonts) = 0;                  // 35
  virtual int GetDisplayMode() = 0;                                    // 36
  virtual void LoadBreakpointData(int breakpoint, int unused) = 0;     // 37
  // Only the third argument is named, but all four are part of the signature.
  virtual CString GetBreakPointCSS(int, int, int breakpoint, int) = 0; // 38
};

// The module's exports, as the host resolves them by name.
extern "C" {
using CreateExtensionObjectFn = IQuillsiteExtension* (*)();
using DeleteExtensionObjectFn = void (*)(IQuillsiteExtension*);
using GetDescriptionFn = int (*)(LPWSTR buffer, DWORD size);
using GetToolbarTextFn = int (*)(LPWSTR buffer, DWORD size);
using GetToolbarBitmapFn = HBITMAP (*)();
}
