// The ids of the common dialogs' controls, by the names the system gives
// them, for a program (or a test) that reaches into a common dialog: the open
// dialog's "File name" box is edt1, the colour dialog's Blue box COLOR_BLUE.
// The dialogs themselves are built with these ids. Not in platform.h: the
// short lower-case names would stand in everyone's way.
#pragma once

// The open dialog.
#define chx1 0x0410  // "Open as read-only"
#define stc2 0x0441  // "Files of type:"
#define stc3 0x0442  // "File name:"
#define stc4 0x0443  // "Look in:"
#define lst1 0x0460  // the files
#define cmb1 0x0470  // the types
#define cmb2 0x0471  // the folders of "Look in"
#define edt1 0x0480  // the name

// The colour dialog.
#define COLOR_LUMSCROLL 702  // the luminosity bar
#define COLOR_HUE 703
#define COLOR_SAT 704
#define COLOR_LUM 705
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708
#define COLOR_CURRENT 709    // the sample
#define COLOR_RAINBOW 710    // the hue and saturation spectrum
#define COLOR_ADD 712        // "Add to Custom Colors"
#define COLOR_MIX 719        // "Define Custom Colors >>"
#define COLOR_BOX1 720       // the basic colours
#define COLOR_CUSTOM1 721    // the custom colours
