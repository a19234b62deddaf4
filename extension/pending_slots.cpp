// Weak definitions of the operations whose real definitions live in other
// folders, so that the module links while those folders are being filled.
// A real (strong) definition replaces each of them at link time.
#include "extension/extension.h"

#define PENDING __attribute__((weak))

PENDING void CQuillsiteExtension::Draw(HDC, const RECT*) {}
PENDING void CQuillsiteExtension::Properties(HWND) {}
PENDING CString CQuillsiteExtension::GetHtml(LPCWSTR) { return CString(); }
PENDING CString CQuillsiteExtension::GetHeaderHtml() { return CString(); }
PENDING int CQuillsiteExtension::CopyFiles(LPCWSTR, LPCWSTR) { return 1; }
PENDING void CQuillsiteExtension::SetSiteStructure(LPCWSTR) {}
PENDING int CQuillsiteExtension::GetAssetCount() { return 0; }
PENDING CString CQuillsiteExtension::GetAssetFileName(int) { return CString(); }
PENDING void CQuillsiteExtension::SetAssetFileName(int, LPCWSTR) {}
PENDING CString CQuillsiteExtension::GetDocumentReadyScript() { return CString(); }
PENDING void CQuillsiteExtension::SetPublishFolders(CStringArray&) {}
PENDING void CQuillsiteExtension::SetRootFolder(LPCWSTR) {}
PENDING void CQuillsiteExtension::SetSharedFolder(LPCWSTR) {}
PENDING CString CQuillsiteExtension::GetCSS() { return CString(); }
PENDING void CQuillsiteExtension::IncludeFonts(CStringArray&) {}
PENDING CString CQuillsiteExtension::GetBreakPointCSS(int, int, int, int) { return CString(); }
PENDING CString CQuillsiteExtension::GetPublishRoot(LPCWSTR) { return CString(); }
PENDING CString CQuillsiteExtension::GetPublishSubFolder(LPCWSTR) { return CString(); }
PENDING CString CQuillsiteExtension::GetSharedFolder() { return CString(); }
PENDING CString CQuillsiteExtension::PrepareImagesFolder(LPCWSTR, LPCWSTR) { return CString(); }
PENDING CXmlElement::~CXmlElement() {}
PENDING CXmlDocument::CXmlDocument() : m_pCurrent(&m_root) {}
PENDING CXmlDocument::~CXmlDocument() {}
