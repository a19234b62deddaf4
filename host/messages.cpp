/*
 * Builds each message as one escaped line and prints it, errors and warnings to standard error,
 * file lines to standard output. The command name and the quiet flag are state for the whole
 * process, set once the command line is read; Line reads the name at each call, so messages before
 * that carry none.
 */
#include "host/messages.h"

#include "host/host_paths.h"

#include <cstdio>

namespace {

std::string& CommandName() {
  static std::string name;
  return name;
}

bool& QuietFlag() {
  static bool quiet = false;
  return quiet;
}

std::string Line(const char* kind, const std::string& name, const std::string& what) {
  std::string line = CommandName().empty() ? std::string("qshost: ") : "qshost " + CommandName() + ": ";
  line += kind;
  if (!name.empty()) line += "'" + name + "': ";
  // Escapes the joined line, so a newline inside a name shows as \x0A and the message stays one
  // line; callers add the real newline afterwards.
  return Printable(line + what);
}

}  // namespace

void SetMessageCommand(const std::string& command) { CommandName() = command; }
void SetQuiet(bool quiet) { QuietFlag() = quiet; }
bool Quiet() { return QuietFlag(); }

std::string ErrorLine(const std::string& name, const std::string& what) { return Line("", name, what); }
std::string WarningLine(const std::string& name, const std::string& what) { return Line("warning: ", name, what); }

void ReportError(const std::string& name, const std::string& what) {
  std::fprintf(stderr, "%s\n", ErrorLine(name, what).c_str());
}

void Warn(const std::string& name, const std::string& what) {
  std::fprintf(stderr, "%s\n", WarningLine(name, what).c_str());
}

void FileLine(const std::string& text) {
  if (!Quiet()) std::printf("%s\n", Printable(text).c_str());
}
