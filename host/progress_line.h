// How far a long task has come, as one line on standard error that is
// rewritten in place ("preparing pictures 37/120"), and cleared once the task
// is done so that what follows starts on a clean line. Only on a terminal:
// where standard error is a file or a pipe, or when told to be quiet, it
// writes nothing.
#pragma once

#include <cstddef>
#include <string>

class ProgressLine {
 public:
  ProgressLine(std::string label, bool quiet);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Show(size_t done, size_t total);

 private:
  std::string m_label;
  bool m_enabled;
  bool m_shown = false;
};
