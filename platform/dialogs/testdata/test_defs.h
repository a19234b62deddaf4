/* The style constants dialog_tests.rc uses, with the system's values. Only
   the resource compiler reads this file; code takes them from the platform's
   headers. */
#ifndef QS_DIALOG_TEST_DEFS_H
#define QS_DIALOG_TEST_DEFS_H

#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_FIXEDSYS 0x0008L

#define BS_PUSHBUTTON 0x0L
#define BS_DEFPUSHBUTTON 0x1L
#define BS_GROUPBOX 0x7L
#define BS_OWNERDRAW 0xBL
#define SS_LEFT 0x0L
#define SS_CENTER 0x1L
#define SS_RIGHT 0x2L
#define SS_CENTERIMAGE 0x200L
#define ES_AUTOHSCROLL 0x80L
#define CBS_DROPDOWNLIST 0x3L
#define CBS_SORT 0x100L
#define LVS_REPORT 0x1
#define LVS_SHOWSELALWAYS 0x8
#define LVS_NOSORTHEADER 0x8000
#define UDS_SETBUDDYINT 0x2
#define UDS_ALIGNRIGHT 0x4
#define UDS_AUTOBUDDY 0x10
#define UDS_ARROWKEYS 0x20
#define UDS_NOTHOUSANDS 0x80

#define IDOK 1
#define IDCANCEL 2
#define IDC_STATIC (-1)

#define RT_DLGINIT 240
#define DLGINIT_CB_ADDSTRING 0x0403

#define LANG_ENGLISH 0x09
#define SUBLANG_ENGLISH_US 0x01

#endif
