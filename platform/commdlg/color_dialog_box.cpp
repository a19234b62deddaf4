// The colour dialog: layout and behaviour.
#include "platform/commdlg/color_dialog_box.h"

#include <platform/controls/button.h>
#include <platform/controls/edit.h>
#include <platform/controls/static.h>
#include <platform/core/crt.h>

#include "platform/commdlg/color_spectrum.h"
#include "platform/commdlg/color_swatches.h"

#include <algorithm>

namespace qs::commdlg {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr short kHalf = 150;  // the left half's width, dialog units
// The full width, both halves. The template is always made this wide, and OnInit narrows the
// window when only the left half is to show.
constexpr short kFull = 298;

// An edit box and the largest number it takes; ES_NUMBER lets no minus sign be typed, so the
// smallest is 0.
struct NumberBox {
  int id;
  int max;
};
// ShowNumbers pairs these with its values by index and takes the first three as hue, saturation
// and luminosity and the last three as red, green and blue, so the order must stay.
constexpr NumberBox kNumberBoxes[] = {
    {kColorHue, kHueCount - 1}, {kColorSat, kSatMax}, {kColorLum, kLumMax},
    {kColorRed, 255},           {kColorGreen, 255},   {kColorBlue, 255},
};

// The controls of the right half, hidden until the dialog is full.
constexpr int kRightHalf[] = {kColorSpectrum, kColorLumBar, kColorCurrent, kColorHue, kColorSat, kColorLum,
                              kColorRed, kColorGreen, kColorBlue, kColorAdd};

// The first match wins when a colour is there twice; -1 means none.
int IndexOf(const COLORREF* colors, int count, COLORREF c) {
  for (int i = 0; i < count; ++i)
    if (colors[i] == c) return i;
  return -1;
}

}  // namespace

// The order of the Add calls is the tab order, and each label comes right before its control
// because a label's mnemonic moves the focus to the control that follows it.
DialogTemplateWriter ColorDialogTemplate(bool withHelp) {
  DialogTemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | kDsModalFrame | kDs3dLook, u"Color", kFull, 188);
  // Left half: the swatches and the buttons.
  t.Add(u"Static", u"&Basic colors:", -1, kChild, 4, 4, 140, 9);
  t.Add(kSwatchesClass, u"", kColorBasic, kChild | WS_TABSTOP | WS_GROUP, 4, 14, 140, 86);
  t.Add(u"Static", u"&Custom colors:", -1, kChild, 4, 106, 140, 9);
  t.Add(kSwatchesClass, u"", kColorCustom, kChild | WS_TABSTOP | WS_GROUP, 4, 116, 140, 28);
  t.Add(u"Button", u"&Define Custom Colors >>", kColorMix, kChild | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 4, 150,
        140, 14);
  t.Add(u"Button", u"OK", IDOK, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 4, 170, 44, 14);
  t.Add(u"Button", u"Cancel", IDCANCEL, kChild | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 52, 170, 44, 14);
  if (withHelp) t.Add(u"Button", u"&Help", kColorHelp, kChild | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 100, 170, 44, 14);
  // Right half: the spectrum, the luminosity bar, the sample and the boxes.
  t.Add(kSpectrumClass, u"", kColorSpectrum, kChild, 152, 4, 118, 116, WS_EX_CLIENTEDGE);
  t.Add(kLumBarClass, u"", kColorLumBar, kChild, 274, 4, 20, 116);
  t.Add(kSampleClass, u"", kColorCurrent, kChild, 152, 124, 40, 26, WS_EX_CLIENTEDGE);
  t.Add(u"Static", u"Color|Sol&id", -1, kChild | SS_CENTER, 152, 152, 40, 9);
  const struct {
    const char16_t* label;
    int id;
    short x, y;
  } boxes[] = {
      {u"Hu&e:", kColorHue, 194, 124},   {u"&Sat:", kColorSat, 194, 138},     {u"&Lum:", kColorLum, 194, 152},
      {u"&Red:", kColorRed, 240, 124},   {u"&Green:", kColorGreen, 240, 138}, {u"Bl&ue:", kColorBlue, 240, 152},
  };
  for (const auto& b : boxes) {
    t.Add(u"Static", b.label, -1, kChild | SS_RIGHT | SS_CENTERIMAGE, b.x, b.y, 24, 12);
    // The columns just meet: the hue label starts at 194, its box runs from 220 to 240, and the
    // red label starts at 240.
    t.Add(u"Edit", u"", b.id, kChild | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL, b.x + 26,
          b.y, 20, 12);
  }
  t.Add(u"Button", u"&Add to Custom Colors", kColorAdd, kChild | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 152, 170,
        142, 14);
  return t;
}

// The dialog edits its own copy of the sixteen custom colours, so Cancel leaves the caller's array
// untouched. Without an array they all start white.
ColorDialogBox::ColorDialogBox(CHOOSECOLORW& cc) : m_cc(cc) {
  for (int i = 0; i < 16; ++i) m_custom[i] = cc.lpCustColors != nullptr ? cc.lpCustColors[i] : RGB(255, 255, 255);
}

HWND ColorDialogBox::Item(int id) const { return GetDlgItem(m_dialog, id); }

HWND ColorDialogBox::OnInit(HWND dialog) {
  // Item looks controls up through m_dialog, so this has to be set before anything below.
  m_dialog = dialog;
  SendMessageW(Item(kColorBasic), QS_SWM_SETCOLORS, MAKEWPARAM(kBasicColumns, kBasicRows),
               reinterpret_cast<LPARAM>(kBasicColors));
  SendMessageW(Item(kColorCustom), QS_SWM_SETCOLORS, MAKEWPARAM(8, 2), reinterpret_cast<LPARAM>(m_custom));
  for (const auto& box : kNumberBoxes) SendMessageW(Item(box.id), EM_LIMITTEXT, 3, 0);

  m_full = (m_cc.Flags & CC_FULLOPEN) != 0;
  // The button only opens the right half, so it is disabled when that is open already or the
  // caller forbids it.
  if (m_full || (m_cc.Flags & CC_PREVENTFULLOPEN) != 0) EnableWindow(Item(kColorMix), FALSE);
  if (!m_full) {
    for (int id : kRightHalf) ShowWindow(Item(id), SW_HIDE);
    // The dialog narrows to its left half.
    FitWidthTo(kColorMix);
  }

  // The mask drops the top byte, which would keep the colour from matching a swatch below.
  const COLORREF start = (m_cc.Flags & CC_RGBINIT) != 0 ? (m_cc.rgbResult & 0xFFFFFF) : RGB(0, 0, 0);
  // As a swatch colour it fills all six boxes and leaves the grids alone; their selection is set
  // next.
  SetColor(start, RgbToHls(start), kFromSwatch);
  const int basic = IndexOf(kBasicColors, kBasicColumns * kBasicRows, start);
  if (basic >= 0) {
    SendMessageW(Item(kColorBasic), QS_SWM_SETSEL, static_cast<WPARAM>(basic), 0);
  } else {
    // The custom colours are searched only when no basic one matches, so at most one grid gets a
    // selection here.
    const int custom = IndexOf(m_custom, 16, start);
    if (custom >= 0) SendMessageW(Item(kColorCustom), QS_SWM_SETSEL, static_cast<WPARAM>(custom), 0);
  }
  return Item(kColorBasic);
}

// Each colour change passes through here, and source tells which control it came from. Both forms
// are passed because converting back can lose what was set: at luminosity 0 the colour is black
// for any hue, and the hue could not be found again from it.
void ColorDialogBox::SetColor(COLORREF rgb, Hls hls, Source source) {
  m_rgb = rgb;
  m_hls = hls;
  if (source != kFromSwatch) {
    // A colour set by hand no longer is the swatch that was picked.
    for (int id : {kColorBasic, kColorCustom}) {
      const LRESULT sel = SendMessageW(Item(id), QS_SWM_GETSEL, 0, 0);
      if (sel >= 0 && static_cast<COLORREF>(SendMessageW(Item(id), QS_SWM_GETCOLOR, static_cast<WPARAM>(sel), 0)) != rgb)
        SendMessageW(Item(id), QS_SWM_SETSEL, static_cast<WPARAM>(-1), 0);
    }
  }
  const WPARAM hueSat = MAKEWPARAM(static_cast<WORD>(m_hls.hue), static_cast<WORD>(m_hls.sat));
  // The spectrum is not told of a position it has just reported itself.
  if (source != kFromSpectrum) SendMessageW(Item(kColorSpectrum), QS_PKM_SETHLS, hueSat, m_hls.lum);
  SendMessageW(Item(kColorLumBar), QS_PKM_SETHLS, hueSat, m_hls.lum);
  SendMessageW(Item(kColorCurrent), QS_SAM_SETCOLOR, m_rgb, 0);
  ShowNumbers(source);
}

// Typing in the red box rewrites only hue, saturation and luminosity; a pick in the spectrum or a
// swatch rewrites all six.
void ColorDialogBox::ShowNumbers(Source source) {
  const int values[] = {m_hls.hue, m_hls.sat, m_hls.lum, GetRValue(m_rgb), GetGValue(m_rgb), GetBValue(m_rgb)};
  // SetWindowTextW makes an edit box send EN_CHANGE before it returns. Without the flag OnCommand
  // would take that for typing and call TypedNumber again.
  m_updating = true;
  for (int i = 0; i < 6; ++i) {
    // The boxes the user is typing into keep what was typed.
    if ((source == kFromRgb && i >= 3) || (source == kFromHls && i < 3)) continue;
    CString text;
    text.Format(u"%d", values[i]);
    SetWindowTextW(Item(kNumberBoxes[i].id), text);
  }
  m_updating = false;
}

// Reads the box, holds the number to its limit and sets the colour from it. The id must be one
// from kNumberBoxes; OnCommand passes just those six.
void ColorDialogBox::TypedNumber(int id) {
  const NumberBox* box = std::find_if(std::begin(kNumberBoxes), std::end(kNumberBoxes),
                                      [id](const NumberBox& b) { return b.id == id; });
  WCHAR text[8] = {0};
  GetWindowTextW(Item(id), text, 8);
  // An emptied box reads as 0, so clearing the red box takes the red out at once.
  int value = _wtoi(text);
  // Typing 300 into the red box turns it into 255, in the box as well as in the colour.
  if (value > box->max) {
    value = box->max;
    CString clamped;
    clamped.Format(u"%d", value);
    m_updating = true;
    SetWindowTextW(Item(id), clamped);
    // New text puts the caret at the start; this moves it to the end, where the user was typing.
    SendMessageW(Item(id), EM_SETSEL, static_cast<WPARAM>(clamped.GetLength()), clamped.GetLength());
    m_updating = false;
  }
  // Relies on the ids: red, green and blue are numbered from kColorRed up, the other three below
  // it.
  if (id >= kColorRed) {
    BYTE r = GetRValue(m_rgb), g = GetGValue(m_rgb), b = GetBValue(m_rgb);
    (id == kColorRed ? r : id == kColorGreen ? g : b) = static_cast<BYTE>(value);
    const COLORREF rgb = RGB(r, g, b);
    SetColor(rgb, RgbToHls(rgb), kFromRgb);
  } else {
    // The two parts not typed come from m_hls, not from m_rgb, so they do not drift by rounding.
    Hls hls = m_hls;
    (id == kColorHue ? hls.hue : id == kColorSat ? hls.sat : hls.lum) = value;
    SetColor(HlsToRgb(hls), hls, kFromHls);
  }
}

void ColorDialogBox::FitWidthTo(int id) {
  // As wide as the control's right edge plus the dialog's left margin (that
  // of the Define button).
  RECT control{}, mix{}, window{}, client{};
  GetWindowRect(Item(id), &control);
  GetWindowRect(Item(kColorMix), &mix);
  GetWindowRect(m_dialog, &window);
  GetClientRect(m_dialog, &client);
  // The window rectangles are in screen coordinates, so the client area's left edge is brought
  // into them too.
  POINT origin{0, 0};
  ClientToScreen(m_dialog, &origin);
  // If the control ends 210 pixels from the client's left edge and the Define button starts at 6,
  // the client area becomes 216 wide.
  const int clientWidth = (control.right - origin.x) + (mix.left - origin.x);
  // The borders' share of the width; a client rectangle starts at 0, so its right edge is its
  // width.
  const int frame = (window.right - window.left) - client.right;
  MoveWindow(m_dialog, window.left, window.top, clientWidth + frame, window.bottom - window.top, TRUE);
}

void ColorDialogBox::Expand() {
  if (m_full) return;
  m_full = true;
  FitWidthTo(kColorAdd);
  for (int id : kRightHalf) ShowWindow(Item(id), SW_SHOW);
  // The focus moves on before the Define button is disabled, as a disabled window that holds the
  // focus gets no keys.
  SetFocus(Item(kColorHue));
  EnableWindow(Item(kColorMix), FALSE);
}

// Returns true for each id it knows, even when the notification is one it does not act on.
bool ColorDialogBox::OnCommand(WORD id, WORD code) {
  switch (id) {
    case IDOK:
      // OK is the one path that writes the colour and the custom set back, so colours added before
      // a Cancel are dropped.
      m_cc.rgbResult = m_rgb;
      if (m_cc.lpCustColors != nullptr) std::copy(m_custom, m_custom + 16, m_cc.lpCustColors);
      m_result = IDOK;
      return true;
    case IDCANCEL:
      m_result = IDCANCEL;
      return true;
    case kColorMix:
      if (code == BN_CLICKED) Expand();
      return true;
    case kColorBasic:
    case kColorCustom:
      if (code == QS_SWN_PICKED) {
        const HWND grid = Item(id);
        const LRESULT cell = SendMessageW(grid, QS_SWM_GETSEL, 0, 0);
        if (cell < 0) return true;
        // The other grid gives up its selection, so that the two show a single pick between them.
        SendMessageW(Item(id == kColorBasic ? kColorCustom : kColorBasic), QS_SWM_SETSEL, static_cast<WPARAM>(-1), 0);
        if (id == kColorCustom) m_nextCustom = static_cast<int>(cell);
        const COLORREF c = static_cast<COLORREF>(SendMessageW(grid, QS_SWM_GETCOLOR, static_cast<WPARAM>(cell), 0));
        SetColor(c, RgbToHls(c), kFromSwatch);
      }
      return true;
    case kColorSpectrum:
      if (code == QS_PKN_CHANGED) {
        const LRESULT v = SendMessageW(Item(kColorSpectrum), QS_PKM_GETVALUE, 0, 0);
        // The value holds hue in the low word and saturation in the high word; the spectrum has no
        // luminosity, so the present one is kept.
        const Hls hls{LOWORD(v), HIWORD(v), m_hls.lum};
        SetColor(HlsToRgb(hls), hls, kFromSpectrum);
      }
      return true;
    case kColorLumBar:
      if (code == QS_PKN_CHANGED) {
        const Hls hls{m_hls.hue, m_hls.sat, static_cast<int>(SendMessageW(Item(kColorLumBar), QS_PKM_GETVALUE, 0, 0))};
        SetColor(HlsToRgb(hls), hls, kFromLumBar);
      }
      return true;
    case kColorAdd:
      if (code == BN_CLICKED) {
        // Into the custom cell last picked, else the next in turn.
        m_custom[m_nextCustom] = m_rgb;
        SendMessageW(Item(kColorCustom), QS_SWM_SETCOLOR, static_cast<WPARAM>(m_nextCustom), m_rgb);
        // The cells are used in a ring: after cell 15 comes cell 0 again, over what was there.
        m_nextCustom = (m_nextCustom + 1) % 16;
      }
      return true;
    case kColorHue:
    case kColorSat:
    case kColorLum:
    case kColorRed:
    case kColorGreen:
    case kColorBlue:
      // Only changes made by the user count; texts written by ShowNumbers or by the clamp come in
      // with m_updating set.
      if (code == EN_CHANGE && !m_updating) TypedNumber(id);
      return true;
    default: return false;
  }
}

}  // namespace qs::commdlg
