// The passwords the program holds never reach a core file or a debugger of the same user.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/host.h"

namespace tillsetup {
namespace {

TEST(MemoryDumps, TheProcessIsNotDumpableAndItsCoreLimitIsZero) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        keepMemoryOutOfDumps();
        rlimit core{};
        ::getrlimit(RLIMIT_CORE, &core);
        const bool kept =
            ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && core.rlim_cur == 0 && core.rlim_max == 0;
        ::_exit(kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1) << "the test itself is left alone";
}

}  // namespace
}  // namespace tillsetup
