// A client of the backend whose connection another client cuts: it shows a window and waits
// in the loop, where the lost connection has to end it with status 1.
#pragma once

#include <string>
#include <string_view>

namespace x11check {

inline constexpr std::string_view kLosingClientArgument = "--losing-client";
inline constexpr std::string_view kLosingClientTitle = "x11check losing client";

// Runs the client; returns only if the connection was never lost.
int RunLosingClient();

// The path of this program, to start it again as the losing client.
void SetProgramPath(std::string path);
const std::string& ProgramPath();

}  // namespace x11check
