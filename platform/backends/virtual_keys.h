// The window layer's virtual-key codes, for backends, which may not include
// the layer's headers. The values are the layer's own (VK_RETURN is 0x0D);
// a test holds them to <platform/ui/input.h>.
#pragma once

namespace qs::backend::vk {

constexpr unsigned kBack = 0x08, kTab = 0x09, kClear = 0x0C, kReturn = 0x0D;
constexpr unsigned kShift = 0x10, kControl = 0x11, kMenu = 0x12, kPause = 0x13, kCapital = 0x14;
constexpr unsigned kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24;
constexpr unsigned kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr unsigned kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E, kHelp = 0x2F;
constexpr unsigned kLWin = 0x5B, kRWin = 0x5C, kApps = 0x5D;
constexpr unsigned kNumpad0 = 0x60;  // to kNumpad0 + 9
constexpr unsigned kMultiply = 0x6A, kAdd = 0x6B, kSeparator = 0x6C, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F;
constexpr unsigned kF1 = 0x70;  // to kF1 + 11 (F12)
constexpr unsigned kNumLock = 0x90, kScroll = 0x91;
constexpr unsigned kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE, kOem2 = 0xBF;
constexpr unsigned kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE, kOem102 = 0xE2;
// A key that types a character with no key of its own.
constexpr unsigned kPacket = 0xE7;

}  // namespace qs::backend::vk
