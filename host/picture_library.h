// libvips as the host uses it to prepare pictures: started once per process,
// with its operation cache off (each picture is read once, and a cache would
// keep every picture of a site open), loaders it does not trust with outside
// files blocked, its warnings kept off the terminal, since the host names a
// bad picture itself, and one of its worker threads per picture: the host
// prepares several pictures at once instead, and with more threads on one
// picture a read error in one of them can go unnoticed by the others, so
// that a damaged file would pass as prepared.
#pragma once

#include <string>

// Starts the library on the first call; false when it cannot start.
// Thread-safe.
bool StartPictureLibrary();

// The library's error messages since the last call, on one line, and
// forgets them. The messages are the process's, not a thread's: read them
// where one picture is prepared at a time.
std::string TakePictureLibraryError();
