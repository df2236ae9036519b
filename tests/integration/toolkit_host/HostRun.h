// What the toolkit host checks share: the run's settings from the environment, waiting for
// what a person would see, and what the host said on its output.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace hosttest {

// The variable's value, or "" when it is not set.
std::string Env(const char* name);
// Asks `done` every 20 ms until it holds or `timeout` has passed; whether it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
// The host's standard output and error so far (OGL_TEST_OUTPUT).
std::string Said();

}  // namespace hosttest
