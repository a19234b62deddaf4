// File-system services in the module's path form: "\" separates folders on the
// way in; paths handed back use "\". On this system "/" also separates folders.
#pragma once

#include <platform/core/types.h>

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Copies a regular file; with failIfExists FALSE an existing destination is
// replaced, unless it is read-only (ERROR_ACCESS_DENIED, left as it was). The
// copy is made through QsAtomicFile: complete or not at all.
QS_API BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists);
// Creates one folder; FALSE when it exists already or cannot be made.
QS_API BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
QS_API DWORD GetFileAttributesW(LPCWSTR path);
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x01u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_NORMAL 0x80u

// Last error of the calling thread, as the kernel services set it.
QS_API DWORD GetLastError();
QS_API void SetLastError(DWORD error);
#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_WRITE_FAULT 29u
#define ERROR_READ_FAULT 30u
#define ERROR_GEN_FAILURE 31u
#define ERROR_DISK_FULL 112u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_INVALID_NAME 123u
#define ERROR_FILE_EXISTS 80u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_FILE_TOO_LARGE 223u

// Path form conversions at the system boundary.
class CString;
// A module path as a native path: "\" becomes "/". A path on a drive
// ("C:\Pictures\Beach.JPG", "D:" ...) resolves through the drive table below;
// on a drive the table does not hold it names nothing and gives an empty
// text, so the file services fail with ERROR_PATH_NOT_FOUND.
QS_API CString QsNativePath(LPCWSTR modulePath);
// A native path to the module's form ("/" becomes "\").
QS_API CString QsModulePath(LPCWSTR nativePath);

// The drive table: documents from the desktop builder name files on drives
// this system does not have; the host says which native folder stands for
// each. FALSE unless the letter is A to Z (either case) and the folder an
// absolute native path; an empty folder removes the drive.
QS_API BOOL QsMapDrive(WCHAR letter, LPCWSTR nativeFolder);
// The native folder of a drive, empty when it is not mapped.
QS_API CString QsDriveFolder(WCHAR letter);
