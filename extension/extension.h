// CQuillsiteExtension: one slideshow placed on a page. The host drives it only
// through the virtual operations below, by slot: their order is the contract
// with the host and must match the host's own declaration of the interface
// (host/extension_interface.h). Operations whose work lives in another folder
// are defined there (codegen/, publish/, editor/).
#pragma once

#include <platform/platform.h>

#include "publish/xml_document.h"

// Keeps one slideshow's settings in memory and carries them from defaults through the project
// record to the host's calls. The constructor fills them through SetDefaults; Serialize then saves
// or replaces those that belong to the record. Position, current breakpoint, site structure and
// the publish, root and shared folders stay outside the record, so loading leaves them as they
// were. The free functions at the end create and delete the object inside this module.
class CFolderPathOnce;

#define LUMIREEL_EXPORT __attribute__((visibility("default")))

class LUMIREEL_EXPORT CQuillsiteExtension {
 public:
  CQuillsiteExtension();
  // Under the Itanium C++ ABI a virtual destructor takes two table entries, so these slot numbers
  // count declarations, not raw entries.
  virtual ~CQuillsiteExtension();                                      //  0
  virtual int GetVersion();                                            //  1
  // Right and bottom are exclusive: for {10, 20, 230, 110} the tests expect the frame's last
  // column at 229 and last row at 109. They also require the context's font, colours and
  // background mode to come back unchanged.
  virtual void Draw(HDC hdc, const RECT* rect);                        //  2
  virtual void Properties(HWND owner);                                 //  3
  virtual CString GetHtml(LPCWSTR text);                               //  4
  virtual CString GetHeaderHtml();                                     //  5
  virtual int CopyFiles(LPCWSTR folder, LPCWSTR unused);               //  6
  virtual void Move(const RECT* rect);                                 //  7
  // Loading merges into m_mapBreakpoints, so the "-1" entry filed at construction survives when
  // the stream has no such key.
  virtual void Serialize(CArchive& archive);                           //  8
  virtual int UseDIV();                                                //  9
  virtual void GetMinimumSize(int& width, int& height);                // 10
  virtual CString GetStartofPageHTML();                                // 11
  virtual CString GetBeginOfBodyHTML();                                // 12
  virtual CString GetEndOfBodyHTML();                                  // 13
  virtual void IncludeResource(CStringArray& resources);               // 14
  virtual void SetSiteStructure(LPCWSTR xml);                          // 15
  virtual void SetID(int id);                                          // 16
  virtual int GetURLCount();                                           // 17
  virtual int IncludePngFix();                                         // 18
  virtual CString GetURL(int index);                                   // 19
  virtual void SetURL(int index, LPCWSTR url);                         // 20
  virtual CString GetUniqueName();                                     // 21
  virtual int GetAssetCount();                                         // 22
  virtual CString GetAssetFileName(int index);                         // 23
  virtual void SetAssetFileName(int index, LPCWSTR fileName);          // 24
  virtual CString GetDocumentReadyScript();                            // 25
  virtual void SetUniqueName(LPCWSTR name);                            // 26
  virtual CString GetBkColor();                                        // 27
  virtual void SetPublishFolders(CStringArray& folders);               // 28
  virtual void SetStyleSheet(LPCWSTR styleSheet);                      // 29
  virtual void SetRootFolder(LPCWSTR folder);                          // 30
  virtual void SetSharedFolder(LPCWSTR text);                          // 31
  virtual CString GetBkImage();                                        // 32
  virtual CString GetTheme();                                          // 33
  virtual CString GetCSS();                                            // 34
  virtual void IncludeFonts(CStringArray& fonts);                      // 35
  virtual int GetDisplayMode();                                        // 36
  virtual void LoadBreakpointData(int breakpoint, int unused);         // 37
  virtual CString GetBreakPointCSS(int, int, int breakpoint, int);     // 38

  CQuillsiteExtension(const CQuillsiteExtension&) = delete;
  CQuillsiteExtension& operator=(const CQuillsiteExtension&) = delete;

  // --- The slideshow's settings, in declaration order ---
  CStringArray m_arrImages;          // ImageRecord texts: file|thumbnail|title|description
  RECT m_rcPosition;
  int m_nID;
  int m_nNavOffsetX;                 // percent
  int m_nNavOffsetY;                 // percent
  int m_nNavSize;                    // pixels
  int m_nInterval;                   // milliseconds; 0 or less = no autoplay
  // Still stored, between the interval and the images; dropping it from the record would shift
  // every later value by four bytes.
  int m_nSpareValue;
  int m_bResponsiveCaption;
  COLORREF m_clrCaptionText;
  CString m_strFontFamily;
  int m_nCaptionFontSize;            // points
  int m_nCaptionAlign;               // 0 left, 1 center, 2 right, else center
  int m_nCaptionPadding;             // pixels
  COLORREF m_clrNavigation;
  COLORREF m_clrPagination;
  int m_nPaginationFontSize;         // points
  int m_nPaginationPadding;          // pixels
  // Declared after the pagination fields but stored right after m_clrCaptionText: declaration
  // order is not record order.
  COLORREF m_clrCaptionBack;
  int m_nBreakpoint;
  CMapStringToString m_mapBreakpoints;
  CXmlDocument m_xmlSiteStructure;
  CStringArray m_arrPublishFolders;  // "ext|folder"
  CString m_strRootFolder;
  CString m_strSharedFolder;

 protected:
  // Calls StoreBreakpointData last, so a new setting's default must be assigned before that call.
  // Images and position are left alone.
  void SetDefaults();
  void StoreBreakpointData();
  CString GetPublishRoot(LPCWSTR fallback);
  CString GetPublishSubFolder(LPCWSTR path);
  CString GetSharedFolder();
  // With `made`, a folder already made in this publication is not made again.
  CString PrepareImagesFolder(LPCWSTR root, LPCWSTR path, CFolderPathOnce* made = nullptr);
};

// The five exports, with plain names.
extern "C" {
// Answers null when memory runs out: nothrow covers the object itself, the catches cover
// allocations its constructor makes.
LUMIREEL_EXPORT CQuillsiteExtension* CreateExtensionObject();
LUMIREEL_EXPORT void DeleteExtensionObject(CQuillsiteExtension* object);
LUMIREEL_EXPORT int GetDescription(LPWSTR buffer, DWORD size);
// A result below size means the whole text fitted. "Lumireel" has 8 characters: size 9 gives 8 and
// the full text, while size 5 writes "Lumi" plus the terminator and gives 5. Size 0 writes nothing
// and gives 0.
LUMIREEL_EXPORT int GetToolbarText(LPWSTR buffer, DWORD size);
// Loads a new bitmap on each call, which the caller must release with DeleteObject.
LUMIREEL_EXPORT HBITMAP GetToolbarBitmap();
}
