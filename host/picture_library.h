// libvips as the host uses it to prepare pictures: started once per process,
// with its operation cache off (each picture is read once, and a cache would
// keep every picture of a site open), loaders it does not trust with outside
// files blocked, and its warnings kept off the terminal, since the host names
// a bad picture itself.
#pragma once

#include <string>

// Starts the library on the first call; false when it cannot start.
// Thread-safe.
bool StartPictureLibrary();

// The threads libvips itself runs for one picture.
void SetPictureLibraryThreads(int threads);

// The library's error messages since the last call, on one line, and
// forgets them. The messages are the process's, not a thread's: read them
// where one picture is prepared at a time.
std::string TakePictureLibraryError();
