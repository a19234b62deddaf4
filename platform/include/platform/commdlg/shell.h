// Opening a document the way the desktop does. ShellExecuteW with the verb
// "open" (or none, the default verb) hands a file or a web address to the
// desktop's opener, `xdg-open`, which starts the program associated with it;
// nothing waits for that program. A file is given in the module's form and,
// when relative, taken from `directory` (or the current folder); it must
// exist. With the headless backend nothing is started: the request is only
// recorded (see <platform/commdlg/shell_requests.h>) and answered as a
// desktop would answer it. Parameters are recorded and not passed on: a
// document takes none.
//
// The result is greater than 32 on success; otherwise one of the SE_ERR_
// codes: the file is missing (SE_ERR_FNF) or its folder is (SE_ERR_PNF), the
// verb is not "open" or nothing could start the opener (SE_ERR_NOASSOC).
#pragma once

#include <platform/core/types.h>

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

QS_API HINSTANCE ShellExecuteW(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                               LPCWSTR directory, INT showCommand);
