// Properties: the host's "edit this object" command.
//
// The two-page property sheet is not built yet, so this opens nothing and
// leaves the object as it is; `qshost set` and `qshost add` edit the stored
// settings meanwhile.
#include "extension/extension.h"

void CQuillsiteExtension::Properties(HWND) {}
