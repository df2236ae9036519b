// Walks the PE import descriptors: the lookup table (OriginalFirstThunk) keeps the names
// after the loader has filled the address table (FirstThunk) beside it.
#include "ImportSlot.h"

#include <cstring>

namespace {

template <class T>
T* At(BYTE* base, DWORD offset) {
  return reinterpret_cast<T*>(base + offset);
}

void** FindInDescriptor(BYTE* base, const IMAGE_IMPORT_DESCRIPTOR& descriptor, const char* function) {
  if (descriptor.OriginalFirstThunk == 0) return nullptr;
  auto* names = At<IMAGE_THUNK_DATA>(base, descriptor.OriginalFirstThunk);
  auto* slots = At<IMAGE_THUNK_DATA>(base, descriptor.FirstThunk);
  for (; names->u1.AddressOfData != 0; ++names, ++slots) {
    if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
    const auto* byName = At<IMAGE_IMPORT_BY_NAME>(base, static_cast<DWORD>(names->u1.AddressOfData));
    if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
      return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

}  // namespace

void** FindImportSlot(HMODULE module, const char* library, const char* function) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = At<IMAGE_NT_HEADERS>(base, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress); descriptor->Name != 0;
       ++descriptor) {
    if (lstrcmpiA(At<const char>(base, descriptor->Name), library) != 0) continue;
    if (void** slot = FindInDescriptor(base, *descriptor, function)) return slot;
  }
  return nullptr;
}

void* ReplaceImport(void** slot, void* replacement) {
  DWORD protection = 0;
  if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection) == FALSE) return nullptr;
  void* previous = *slot;
  *slot = replacement;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
  return previous;
}
