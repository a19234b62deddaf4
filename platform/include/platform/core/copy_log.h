// The copies CopyFileW has completed in this process. A caller that must know
// whether a file arrived (the publisher, after the module copied its
// pictures) asks here with one look at each file instead of reading both
// again: a copy counts while it is the very file that was written, of the
// size and modification time it had then, and its source is still the file
// it was read from, unchanged since (same file, size, modification and change
// times). Anything else is not known here, and the caller compares contents.
#pragma once

#include <platform/core/types.h>

#include <sys/stat.h>

// Notes that `copy` (the written file, before it was put in place) holds the
// whole of `source` as it was then.
QS_API void QsNoteCompletedCopy(const struct stat& source, const struct stat& copy);
// True when `copy` is a regular file noted as the complete copy of `source`,
// and neither has changed since.
QS_API bool QsIsCompletedCopy(const struct stat& source, const struct stat& copy);
