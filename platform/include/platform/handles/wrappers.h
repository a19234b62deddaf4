// Temporary class-library wrappers. FromHandle (CWnd, CDC, CGdiObject and its
// kinds) gives, for a handle no owning wrapper holds, a temporary wrapper
// that owns nothing: the same pointer for the same handle until the handle
// goes or the temporary wrappers are freed. The message loop frees them when
// it is idle outside every modal loop (as the class library does), so a
// pointer from FromHandle stays good for the length of one message, and for
// the whole of a modal loop started while handling it.
#pragma once

#include <platform/core/types.h>

QS_API void QsFreeTemporaryWrappers();
// Temporary wrappers alive now, of every kind: a test's way to see them go.
QS_API int QsTemporaryWrapperCount();
