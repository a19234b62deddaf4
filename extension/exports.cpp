// The five free functions the host resolves by name.
#include "extension/extension.h"
#include "res/resource.h"

#include <new>

namespace {

// Copies as lstrcpynW does and answers the text's length, or the buffer size
// when the text does not fit (compared unsigned, as the host expects).
int CopyToHostBuffer(const CString& text, LPWSTR buffer, DWORD size) {
  if (buffer != nullptr && size > 0) {
    const int room = size > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(size);
    lstrcpynW(buffer, text, room);
  }
  const DWORD length = static_cast<DWORD>(text.GetLength());
  return static_cast<int>(length > size ? size : length);
}

}  // namespace

extern "C" {

CQuillsiteExtension* CreateExtensionObject() {
  try {
    return new (std::nothrow) CQuillsiteExtension;
  } catch (CMemoryException* e) {
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

void DeleteExtensionObject(CQuillsiteExtension* object) { delete object; }

int GetDescription(LPWSTR buffer, DWORD size) {
  const CString text(u"Implements a responsive image slideshow with thumbnails");
  return CopyToHostBuffer(text, buffer, size);
}

int GetToolbarText(LPWSTR buffer, DWORD size) {
  const CString text(u"Lumireel");
  return CopyToHostBuffer(text, buffer, size);
}

HBITMAP GetToolbarBitmap() {
  LPCWSTR name = MAKEINTRESOURCEW(IDB_TOOLBAR);
  HINSTANCE instance = AfxFindResourceHandle(name, RT_BITMAP);
  return LoadBitmapW(instance, name);
}

}  // extern "C"
