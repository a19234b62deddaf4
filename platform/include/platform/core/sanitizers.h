// Whether this code is built for AddressSanitizer (or MemorySanitizer): the
// pools and whole-word reads that make the library fast hide blocks and
// bytes from those tools, so under them each block is a plain heap block and
// every read stays inside what it reads.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QS_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define QS_UNDER_SANITIZER 1
#endif
#endif
#ifndef QS_UNDER_SANITIZER
#define QS_UNDER_SANITIZER 0
#endif
