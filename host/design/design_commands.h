// The design window's command and control ids: the menu's items, the
// accelerators and the toolbar button send these.
#pragma once

enum DesignCommand : unsigned {
  ID_FILE_NEW_SLIDESHOW = 0xE100,
  ID_FILE_SAVE = 0xE103,
  ID_FILE_SAVE_AS = 0xE104,
  ID_FILE_PUBLISH = 0xE110,
  ID_FILE_PREVIEW = 0xE111,
  ID_APP_EXIT = 0xE141,
  ID_EDIT_UNDO = 0xE12B,
  ID_EDIT_REDO = 0xE12C,
  ID_EDIT_DELETE = 0xE120,
  ID_EDIT_PROPERTIES = 0xE130,
};

enum DesignControl : unsigned {
  IDC_DESIGN_TOOLBAR = 0xE800,
  IDC_DESIGN_STATUS = 0xE801,
  IDC_DESIGN_PAGE = 0xE900,
  IDC_DESIGN_BREAKPOINTS = 0xE901,
  IDC_DESIGN_BREAKPOINT_WIDTH = 0xE902,
  IDC_DESIGN_ADD_BREAKPOINT = 0xE903,
};
