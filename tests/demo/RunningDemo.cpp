// The shared demo run of RunningDemo.
#include "RunningDemo.h"

namespace demotest {

std::unique_ptr<DemoRun> RunningDemo::run_;

void RunningDemo::SetUpTestSuite() { run_ = std::make_unique<DemoRun>(DemoExecutable(), "1,11"); }

void RunningDemo::TearDownTestSuite() { run_.reset(); }

std::optional<Image> RunningDemo::Frame(std::uint64_t number) {
  // The wait comes first, so a capture is read only once that many swaps were seen; ten seconds
  // without them gives nothing.
  if (!run_->WaitForSwaps(number, std::chrono::seconds(10))) return std::nullopt;
  return run_->Capture(number);
}

}  // namespace demotest
