// The command line of the user programs: the tests choose a layout and, where no input can
// reach the program (the headless backend), ask for one redraw that changes nothing.
#pragma once

namespace userprograms {

struct ProgramOptions {
  bool anchored = false;     // --anchored: a view anchored to all four edges, not aligned
  unsigned redrawAfter = 0;  // --redraw-after MS: every view redrawn once, MS after start
};

// Reads the switches into Options(); `layouts` says whether --anchored is one of them. A
// wrong command line is said on standard error, with the usage, and gives false.
bool ReadOptions(int argc, char** argv, bool layouts);
// What ReadOptions read, for the form's constructor.
const ProgramOptions& Options();

}  // namespace userprograms
