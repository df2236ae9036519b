// Marks the package's public API, which a shared build of the libraries exports while it
// hides every other symbol; a static build leaves it without effect.
#pragma once

#if defined(__ELF__)
#define OGLSCENE_API __attribute__((visibility("default")))
#else
#define OGLSCENE_API
#endif
