/* The style and resource constants that lumireel.rc uses, with the numeric
   values the system defines for them. Only the resource compiler reads this
   file; code takes the same constants from the platform headers. */
#ifndef LUMIREEL_WINRES_DEFS_H
#define LUMIREEL_WINRES_DEFS_H

/* Window styles */
#define WS_POPUP          0x80000000L
#define WS_CHILD          0x40000000L
#define WS_VISIBLE        0x10000000L
#define WS_DISABLED       0x08000000L
#define WS_CAPTION        0x00C00000L
#define WS_BORDER         0x00800000L
#define WS_VSCROLL        0x00200000L
#define WS_HSCROLL        0x00100000L
#define WS_SYSMENU        0x00080000L
#define WS_GROUP          0x00020000L
#define WS_TABSTOP        0x00010000L

/* Dialog styles */
#define DS_SETFONT        0x0040L
#define DS_MODALFRAME     0x0080L
#define DS_FIXEDSYS       0x0008L

/* List view */
#define LVS_REPORT        0x0001
#define LVS_SINGLESEL     0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_NOSORTHEADER  0x8000

/* Up-down (spin) */
#define UDS_SETBUDDYINT   0x0002
#define UDS_ALIGNRIGHT    0x0004
#define UDS_AUTOBUDDY     0x0010
#define UDS_ARROWKEYS     0x0020
#define UDS_NOTHOUSANDS   0x0080

/* Combo box */
#define CBS_DROPDOWNLIST  0x0003L
#define CBS_SORT          0x0100L

/* Edit */
#define ES_LEFT           0x0000L
#define ES_AUTOHSCROLL    0x0080L

/* Static */
#define SS_LEFT           0x00000000L
#define SS_CENTERIMAGE    0x00000200L

/* Button */
#define BS_PUSHBUTTON     0x00000000L
#define BS_DEFPUSHBUTTON  0x00000001L
#define BS_GROUPBOX       0x00000007L

/* Dialog box command ids */
#define IDOK              1
#define IDCANCEL          2

/* Resource types and fixed ids */
#define RT_MANIFEST       24
#define RT_DLGINIT        240
#define ISOLATIONAWARE_MANIFEST_RESOURCE_ID 2
#define VS_VERSION_INFO   1

/* Version block */
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VOS_NT_WINDOWS32  0x00040004L
#define VFT_DLL           0x00000002L
#define VFT2_UNKNOWN      0x00000000L

/* Languages */
#define LANG_ENGLISH      0x09
#define SUBLANG_ENGLISH_US 0x01

/* Dialog initialisation data names the list messages by their original
   16-bit numbers; the dialog code maps them to today's CB_ADDSTRING. */
#define DLGINIT_CB_ADDSTRING 0x0403

#endif
