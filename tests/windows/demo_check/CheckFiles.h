// Where the check finds the frame hook and keeps the frames it captures: beside its own
// program, so that a failed run leaves its pictures where the build is.
#pragma once

#include <string>

// The Windows path of `name` in the folder of this program.
std::string BesideThisProgram(const std::string& name);

// The folder demo-frames beside this program, made if need be and emptied of the files a
// previous run left; its path.
std::string EmptyCaptureFolder();
