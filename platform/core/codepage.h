// Windows-1252, the narrow code page of the documents and of narrow text
// passed to CString. It is Latin-1 except for 0x80-0x9F, where it holds
// typographic characters; the five bytes it leaves undefined there map to the
// control code of the same value, so every byte reads as some unit.
#pragma once

#include <platform/core/types.h>

namespace qs {

WCHAR Windows1252ToUnit(BYTE b);

}  // namespace qs
