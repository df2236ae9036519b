// The start-up figures read from strace's output: every thread's calls counted once up to
// the swap counter's line for swap 1, the probe's own calls on its log left out, and only
// the opens that succeeded counted as files, also when strace splits a call in two.
#include "FirstSwapTrace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace bench {
namespace {

const std::string kLog = "/run/swaps";

FirstSwapTrace Read(const std::string& text) {
  std::istringstream trace(text);
  return ReadUntilFirstSwap(trace, kLog);
}

// Start-up of two threads: the draw log's window line goes to the log before the first swap.
const char* const kStartUp =
    "100 execve(\"/bin/demo\", [\"demo\"], 0x7ffd /* 9 vars */) = 0\n"
    "100 openat(AT_FDCWD, \"/etc/ld.so.cache\", O_RDONLY|O_CLOEXEC) = 3\n"
    "100 openat(AT_FDCWD, \"/lib/libmissing.so\", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)\n"
    "100 openat(AT_FDCWD, \"/run/swaps\", O_WRONLY|O_CREAT|O_TRUNC|O_APPEND|O_CLOEXEC, 0644) = 4\n"
    "100 write(4, \"window 2097153 1293 none 1096456\"..., 40) = 40\n"
    "101 openat(AT_FDCWD, \"/sys/devices/system/cpu/online\", O_RDONLY|O_CLOEXEC <unfinished ...>\n"
    "100 openat(AT_FDCWD, \"/usr/share/absent\", O_RDONLY <unfinished ...>\n"
    "101 <... openat resumed>)             = 5\n"
    "100 <... openat resumed>)             = -1 ENOENT (No such file or directory)\n"
    "100 --- SIGCHLD {si_signo=SIGCHLD, si_code=CLD_EXITED} ---\n"
    "101 +++ exited with 0 +++\n"
    "100 write(3, \"1 2\\n\", 4) = 4\n"
    "100 getpid()                          = 100\n";

TEST(FirstSwapTrace, CountsEveryThreadsCallsOnceAndOnlySuccessfulOpensAsFiles) {
  const FirstSwapTrace trace = Read(std::string(kStartUp) + "100 write(4, \"1 10964913744887\\n\", 17) = 17\n" +
                                    "100 openat(AT_FDCWD, \"/after\", O_RDONLY) = 6\n");
  EXPECT_TRUE(trace.reachedFirstSwap);
  // execve, four opens of the program's (the log's is the probe's), one write and getpid.
  EXPECT_EQ(trace.systemCalls, 7);
  EXPECT_EQ(trace.callsByName.at("openat"), 4);
  EXPECT_EQ(trace.callsByName.count("write"), 1U);
  EXPECT_EQ(trace.filesOpened, (std::vector<std::string>{"/etc/ld.so.cache", "/sys/devices/system/cpu/online"}));
}

TEST(FirstSwapTrace, TheFirstSwapSplitByAnotherThreadStillEndsTheCount) {
  const FirstSwapTrace trace = Read(std::string(kStartUp) + "100 write(4, \"1 1096491374\\n\", 13 <unfinished ...>\n" +
                                    "102 futex(0x7f, FUTEX_WAKE_PRIVATE, 1) = 0\n" + "100 <... write resumed>) = 13\n");
  EXPECT_TRUE(trace.reachedFirstSwap);
  EXPECT_EQ(trace.systemCalls, 7);
}

TEST(FirstSwapTrace, AProgramThatNeverSwapsIsSaidToHaveNotReachedIt) {
  // Swap lines that other files receive, and the log's later swaps, are not swap 1 to the log.
  const FirstSwapTrace trace = Read(std::string(kStartUp) + "100 write(4, \"12 1096491374\\n\", 14) = 14\n");
  EXPECT_FALSE(trace.reachedFirstSwap);
  EXPECT_EQ(trace.systemCalls, 7);
}

}  // namespace
}  // namespace bench
