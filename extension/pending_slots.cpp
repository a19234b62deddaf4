// Weak definitions of the operations whose real definitions live in other
// folders, so that the module links while those folders are being filled.
// A real (strong) definition replaces each of them at link time.
#include "extension/extension.h"

#define PENDING __attribute__((weak))

PENDING void CQuillsiteExtension::Draw(HDC, const RECT*) {}
PENDING void CQuillsiteExtension::Properties(HWND) {}
