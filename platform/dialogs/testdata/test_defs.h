/* The style constants dialog_tests.rc uses, with the system's values: the
   module's resource constants and the few more these dialogs need. Only the
   resource compiler reads this file; code takes them from the platform's
   headers. */
#ifndef QS_DIALOG_TEST_DEFS_H
#define QS_DIALOG_TEST_DEFS_H

#include "winres_defs.h"

#define BS_OWNERDRAW 0xBL
#define SS_CENTER 0x1L
#define SS_RIGHT 0x2L
#define IDC_STATIC (-1)

#endif
