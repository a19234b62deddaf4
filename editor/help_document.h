// The help document: a PDF beside the module file, named like the module with
// its suffix replaced by ".pdf" (C:\Ext\Lumireel.qsm64 has C:\Ext\Lumireel.pdf).
// Help on either page of the property sheet opens it through the shell; a
// missing document opens nothing and says nothing.
#pragma once

#include <platform/platform.h>

// The document for a module file: its suffix (".qsm64", ".qsm" or ".uqsm",
// in any case) replaced by ".pdf". Only the end of the path is replaced, so
// Lumireel.qsm64 gives Lumireel.pdf, never Lumireel.pdf64, and a folder
// named "x.qsm" keeps its name. Empty when the path ends in none of the
// host's module suffixes.
CString HelpDocumentPath(LPCWSTR modulePath);

// Asks the shell to open the document beside this module's own file; the
// result is not looked at.
void OpenHelpDocument();

// For the pages' notification handlers: opens the document when the
// notification is the sheet's Help button (PSN_HELP); a null header is none.
void OpenHelpDocumentOnHelp(const NMHDR* header);
