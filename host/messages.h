// The one form of qshost's messages on standard error:
//   qshost COMMAND: 'NAME': what is wrong
//   qshost COMMAND: warning: 'NAME': what will not be as meant
// NAME (a file, option, setting or slideshow) is quoted, and every text goes
// out through Printable, so a document's text cannot steer the terminal.
// Per-file lines go to standard output unless -q/--quiet asked for none.
#pragma once

#include <string>

// The command whose messages follow ("publish"); empty before one is chosen.
void SetMessageCommand(const std::string& command);
void SetQuiet(bool quiet);
bool Quiet();

// "qshost COMMAND: 'NAME': WHAT" (no name part when name is empty), no newline.
std::string ErrorLine(const std::string& name, const std::string& what);
std::string WarningLine(const std::string& name, const std::string& what);

// Print one line on standard error.
void ReportError(const std::string& name, const std::string& what);
void Warn(const std::string& name, const std::string& what);
// A line about one file (copied, written), on standard output unless quiet.
void FileLine(const std::string& text);
