// The extended error that CommDlgExtendedError reports: one per thread, set
// by each common dialog as it ends.
#pragma once

#include <platform/core/types.h>

namespace qs::commdlg {

void SetExtendedError(DWORD error);

}  // namespace qs::commdlg
