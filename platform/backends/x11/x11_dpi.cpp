#include "platform/backends/x11/x11_dpi.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qs::backend::x11 {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Below and above these no screen is: a value outside is a typing error.
constexpr double kLowest = 24, kHighest = 960;

}  // namespace

int DpiFromResources(const char* resources) {
  if (resources == nullptr) return 0;
  std::string_view rest(resources);
  int found = 0;
  while (!rest.empty()) {
    // Without a final newline end is npos: the line takes all that is left and rest becomes empty,
    // which ends the loop.
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi") continue;
    const std::string value(Trim(line.substr(colon + 1)));
    char* stop = nullptr;
    const double dpi = std::strtod(value.c_str(), &stop);
    // The number must fill the whole value, so "96dpi" is skipped. The negated range test also
    // turns away NaN.
    if (value.empty() || stop == nullptr || *stop != '\0' || !(dpi >= kLowest && dpi <= kHighest)) continue;
    found = static_cast<int>(std::lround(dpi));  // the last one holds, as the resource database merges
  }
  return found;
}

int DpiFromSize(int pixels, int millimetres) {
  if (pixels <= 0 || millimetres <= 0) return 96;
  const double dpi = pixels * 25.4 / millimetres;
  if (!(dpi >= kLowest && dpi <= kHighest)) return 96;
  return static_cast<int>(std::lround(dpi));
}

}  // namespace qs::backend::x11
