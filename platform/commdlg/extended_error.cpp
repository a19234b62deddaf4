/*
 * Holds one error code per thread, zero at first; reading it does not clear it.
 */
#include "platform/commdlg/extended_error.h"

#include <platform/commdlg/commdlg.h>

namespace {

thread_local DWORD t_error = 0;

}  // namespace

namespace qs::commdlg {

void SetExtendedError(DWORD error) { t_error = error; }

}  // namespace qs::commdlg

DWORD CommDlgExtendedError() { return t_error; }
