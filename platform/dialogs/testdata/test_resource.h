/* Ids of the platform's own test dialogs (dialog_tests.rc), shared by the
   resource script and the tests that open them. */
#ifndef QS_DIALOG_TEST_RESOURCE_H
#define QS_DIALOG_TEST_RESOURCE_H

/* Dialogs */
#define IDD_SAMPLE 100
#define IDD_PAGE_TEXT 101
#define IDD_PAGE_NUMBERS 102
#define IDD_SYSTEM_FONT 103

/* "Sample": one of every standard control */
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_COUNT_SPIN 1003
#define IDC_KIND 1004
#define IDC_ITEMS 1005
#define IDC_ADD 1006
#define IDC_SWATCH 1007
#define IDC_VIEWS 1008

/* Page "Text" */
#define IDC_TITLE 1101
#define IDC_ALIGN 1102

/* Page "Numbers" */
#define IDC_WIDTH 1201
#define IDC_WIDTH_SPIN 1202
#define IDC_HEIGHT 1203
#define IDC_HEIGHT_SPIN 1204

#endif
