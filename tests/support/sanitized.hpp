// UNITREV_SANITIZED is defined in builds with AddressSanitizer, which make a conversion many
// times slower: tests over the whole corpus cut their work there.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define UNITREV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNITREV_SANITIZED 1
#endif
#endif
