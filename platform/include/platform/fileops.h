// File-system services in the module's path form: "\" separates folders on the
// way in; paths handed back use "\". On this system "/" also separates folders.
#pragma once

#include <platform/types.h>

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Copies a file; with failIfExists FALSE an existing destination is replaced.
// The copy is written beside the destination and renamed into place.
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
#define ERROR_INVALID_NAME 123u
#define ERROR_FILE_EXISTS 80u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_FILENAME_EXCED_RANGE 206u

// Path form conversions at the system boundary.
class CString;
// "C:\a\b" style module path to a native path ("\" becomes "/").
QS_API CString QsNativePath(LPCWSTR modulePath);
// A native path to the module's form ("/" becomes "\").
QS_API CString QsModulePath(LPCWSTR nativePath);
