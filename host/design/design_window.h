// The design window: "Quillsite - NAME.qsp", the host's main window while
// `qshost design` runs. A menu bar (File: New slideshow, Save, Save As...,
// Publish..., Preview, Quit; Edit: Undo, Redo, Delete, Properties...), a
// toolbar with the module's button (its bitmap, its text as the tooltip, its
// description in the status bar while the pointer is on it), the breakpoint
// list (Default and the widths the project stores or the user adds), the
// page (host/design/page_view.h) and a status bar.
//
// Every change goes through the session (host/design/design_session.h), so
// Undo and Redo reach back to the state the window opened with and the title
// shows "*" while the document differs from the file. The window holds the
// document's lock from opening to closing: no other command changes the file
// meanwhile. Closing with unsaved changes asks "Save changes to NAME.qsp?".
#pragma once

#include "host/design/design_session.h"
#include "host/design/live_objects.h"
#include "host/design/page_view.h"
#include "host/project_session.h"

#include <platform/platform.h>

#include <memory>
#include <string>

class CDesignWindow : public CWnd, private PageHost {
 public:
  struct Setup {
    std::string projectPath;
    std::string modulePath;  // for Publish and Preview, which publish as `qshost publish` does
    std::vector<std::string> hostOptions;  // options to give that qshost (--drive ...)
  };
  // Throws CommandError as ProjectEdit and LoadObject do.
  CDesignWindow(const LoadedModule& module, Setup setup);
  ~CDesignWindow() override;

  // Makes the window, shows it and makes it the application's main window.
  // Throws CommandError (status 1) when it cannot be made.
  void Open();

  const DesignSession& Session() const { return m_session; }
  HWND PageWindow() const { return m_page.GetSafeHwnd(); }
  // Page points to the page view's client points, scrolled into view (CPageView).
  bool ShowPagePoints(std::vector<POINT>& points, std::string& why) { return m_page.ShowPagePoints(points, why); }
  // The message the last Save, Publish or Preview gave, empty when it went well.
  const std::string& LastError() const { return m_lastError; }

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  void OnDestroy();
  void OnSetFocus(CWnd* oldWnd);
  LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // PageHost.
  std::vector<RECT> ObjectRects() const override;
  int SelectedObject() const override { return m_session.Selected(); }
  void SelectObject(int object) override;
  void DrawObject(size_t object, HDC dc, const RECT& rect) override;
  SIZE MinimumSize(size_t object) const override { return m_objects.MinimumSize(object); }
  void PreviewRect(size_t object, const RECT& rect) override { m_objects.Move(object, rect); }
  void CommitRect(size_t object, const RECT& rect) override;
  bool Placing() const override;
  SIZE NewObjectMinimumSize() const override { return m_newMinimum; }
  void PlaceObject(const RECT& rect) override;
  void DeleteSelected() override;
  void OpenProperties() override;

  void MakeMenu();
  void MakeToolbar();
  void MakeBreakpointList();
  void Layout();
  // After every change, undo or redo: the live objects, the title, the page.
  void Changed();
  void ShowSelection();
  void FillBreakpoints();
  void ChooseBreakpoint();
  void AddBreakpoint();
  bool Save();
  bool SaveAs();
  void Publish(bool preview);
  // True when the window may close: nothing unsaved, or the user said what to do with it.
  bool MayClose();

  const LoadedModule& m_module;
  Setup m_setup;
  std::unique_ptr<ProjectEdit> m_edit;  // the lock, and the document as the file holds it
  DesignSession m_session;
  LiveObjects m_objects;
  std::uint64_t m_loadedRevision = 0;
  SIZE m_newMinimum{0, 0};
  std::vector<LONG> m_breakpoints;  // the list's entries after Default
  std::string m_lastError;

  CMenu m_menu;
  HACCEL m_accelerators = nullptr;
  CToolBarCtrl m_toolbar;
  CBitmap m_toolbarBitmap;
  CString m_toolbarText;
  CString m_description;
  CStatic m_breakpointLabel;
  CComboBox m_breakpointList;
  CEdit m_breakpointWidth;
  CButton m_addBreakpoint;
  CPageView m_page;
  CStatusBarCtrl m_status;
  CWnd* m_previousMain = nullptr;
};
