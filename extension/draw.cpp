// The placeholder the host's page editor shows for a slideshow: a thin grey
// frame with the module's name centred in it. It shows neither images nor
// settings, so every slideshow looks the same in the editor.
#include "extension/extension.h"

void CQuillsiteExtension::Draw(HDC hdc, const RECT* rect) {
  // Without a context or a rectangle there is nowhere to draw.
  if (hdc == nullptr || rect == nullptr) return;
  // The host's rectangle is never written; DrawText works on this copy.
  CRect rc(rect);

  // A wrapper for the call only: the context stays the host's.
  CDC* pDC = CDC::FromHandle(hdc);
  pDC->Draw3dRect(&rc, RGB(128, 128, 128), RGB(128, 128, 128));

  LOGFONTW lf{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* pOldFont = pDC->SelectObject(&font);
  const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);

  pDC->DrawText(u"Lumireel", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

  // The context goes back as it came: colour, mode, then font.
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(pOldFont);
  font.DeleteObject();
}
