// Plain Win32 file calls: the folder holds only the files the frame hook writes.
#include "CheckFiles.h"

#include <windows.h>

// Builds paths next to the running program and clears old captures there, so that leftovers are
// not mistaken for new frames. The cut comes after the last separator: C:\a\check.exe with x gives
// C:\a\x.
std::string BesideThisProgram(const std::string& name) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  folder.erase(folder.find_last_of("\\/") + 1);
  return folder + name;
}

std::string EmptyCaptureFolder() {
  const std::string folder = BesideThisProgram("demo-frames");
  CreateDirectoryA(folder.c_str(), nullptr);
  WIN32_FIND_DATAA found{};
  // The trailing * also matches the .ppm.part files of unfinished saves.
  const HANDLE search = FindFirstFileA((folder + "\\*.ppm*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileA((folder + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found) != FALSE);
    FindClose(search);
  }
  return folder;
}
