// The import-table entry through which a module calls a function of another DLL.
#pragma once

#include <windows.h>

// The slot of `function` (imported by name from `library`, any case) in `module`'s import
// address table; nothing when the module does not import it that way.
void** FindImportSlot(HMODULE module, const char* library, const char* function);

// Points the slot at `replacement`; gives the function it pointed at before, or nothing
// when the page cannot be made writable.
void* ReplaceImport(void** slot, void* replacement);
