// The diagnostic line of a program that a signal stops (Ctrl-C, a termination request).
#pragma once

namespace plat {

// Installs the handlers that write "ogl: interrupted" or "ogl: terminated" and then let the
// signal end the process as it would have.
void ReportInterruptions();

}  // namespace plat
