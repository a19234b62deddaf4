// Resource ids of the module: dialog templates, the toolbar bitmap, the icon
// groups and the controls of each template. Shared by the resource script and
// the code that loads those resources, so both always agree on the numbers.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// --- Templates, bitmap and icons ---
#define IDD_STYLE                   32550  // property page "Style"
#define IDD_IMAGES                  32551  // property page "Images"
#define IDB_TOOLBAR                 32552  // 16x16 toolbar picture handed to the host
#define IDD_IMAGE                   32553  // modal dialog "Image"
#define IDI_LUMIREEL                31013  // the module's own icon
#define IDI_PREVIOUS                31717  // "previous slide" arrow
#define IDI_NEXT                    31718  // "next slide" arrow

// --- Page "Images" (IDD_IMAGES) ---
#define IDC_IMAGE_LIST              287
#define IDC_ADD_IMAGE               1239
#define IDC_EDIT_IMAGE              5013
#define IDC_REMOVE_IMAGE            1347
#define IDC_REMOVE_ALL              303
#define IDC_MOVE_UP                 291
#define IDC_MOVE_DOWN               292

// --- Dialog "Image" (IDD_IMAGE) ---
#define IDC_IMAGE_FILE              285
#define IDC_BROWSE_FILE             128
#define IDC_IMAGE_THUMBNAIL         288
#define IDC_BROWSE_THUMBNAIL        129
#define IDC_IMAGE_TITLE             286
#define IDC_IMAGE_DESCRIPTION       287

// --- Page "Style" (IDD_STYLE) ---
#define IDC_PAGINATION_COLOR        158
#define IDC_PAGINATION_FONT_SIZE    5046
#define IDC_PAGINATION_PADDING      146
#define IDC_SPIN_PAGINATION_PADDING 5093
#define IDC_NAVIGATION_COLOR        157
#define IDC_NAV_SIZE                1074
#define IDC_SPIN_NAV_SIZE           5076
#define IDC_NAV_OFFSET_X            1079
#define IDC_SPIN_NAV_OFFSET_X       5081
#define IDC_NAV_OFFSET_Y            147
#define IDC_SPIN_NAV_OFFSET_Y       5094
#define IDC_INTERVAL                148
#define IDC_SPIN_INTERVAL           5095
#define IDC_CAPTION_BACK_COLOR      160
#define IDC_FONT_FAMILY             5043
#define IDC_CAPTION_TEXT_COLOR      151
#define IDC_CAPTION_PADDING         1077
#define IDC_SPIN_CAPTION_PADDING    5079
#define IDC_CAPTION_FONT_SIZE       5042
#define IDC_CAPTION_ALIGN           5044
