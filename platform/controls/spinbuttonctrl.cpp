// CSpinButtonCtrl: the class library's face of "msctls_updown32".
#include <platform/controls/spinbuttonctrl.h>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(UPDOWN_CLASSW, nullptr, style, rect, parent, id);
}

void CSpinButtonCtrl::SetRange(short lower, short upper) {
  // The message wants the upper limit in the low word and the lower in the high word, the reverse
  // of the parameter order.
  SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const DWORD range = GetRange();
  // Each half goes through short to get its sign back: a lower limit of -5 travels as 0xFFFB and
  // would otherwise read as 65531.
  lower = static_cast<short>(HIWORD(range));
  upper = static_cast<short>(LOWORD(range));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

int CSpinButtonCtrl::SetPos(int pos) {
  // Only 16 bits travel each way, and the former position is sign-extended from the low word.
  // Positions outside the range of a short need SetPos32.
  return static_cast<short>(
      LOWORD(static_cast<std::uintptr_t>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(pos), 0)))));
}

int CSpinButtonCtrl::SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(pos))); }

// Hands on the whole reply, high word included, without the narrowing to a signed 16-bit value
// that SetPos does.
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }

int CSpinButtonCtrl::GetPos32(BOOL* error) const {
  return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  // A null buddy is sent as a null window handle. The reply is the former buddy's handle, wrapped
  // as a CWnd below.
  const LRESULT old = SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy != nullptr ? buddy->GetSafeHwnd() : nullptr));
  return CWnd::FromHandle(reinterpret_cast<HWND>(old));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

BOOL CSpinButtonCtrl::SetAccel(int count, UDACCEL* accel) {
  // The array's length travels only as count, so accel must hold at least that many entries; the
  // same goes for the buffer given to GetAccel.
  return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}

UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accel) const {
  return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}
