#include "host/host_paths.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

std::string AbsoluteNativePath(const std::string& typed) {
  if (!typed.empty() && typed[0] == '/') return typed;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof(cwd)) == nullptr) return typed;
  std::string path = cwd;
  std::string rest = typed;
  while (rest.rfind("./", 0) == 0) rest.erase(0, 2);
  if (rest.empty() || rest == ".") return path;
  return path + (path.back() == '/' ? "" : "/") + rest;
}

bool LooksLikeWebAddress(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("http:") != std::string::npos || lower.find("https:") != std::string::npos;
}

CString ToModulePath(const std::string& typed) {
  if (LooksLikeWebAddress(typed)) return CString::FromUtf8(typed);
  return QsModulePath(CString::FromUtf8(AbsoluteNativePath(typed)));
}

std::string ToNativePath(const CString& modulePath) { return QsNativePath(modulePath).ToUtf8(); }

std::string ColorText(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

bool ParseColorText(const std::string& text, COLORREF& colour) {
  std::string hex = text.rfind('#', 0) == 0 ? text.substr(1) : text;
  if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); })) {
    return false;
  }
  const unsigned long rgb = std::stoul(hex, nullptr, 16);
  colour = RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
  return true;
}
