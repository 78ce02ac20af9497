// A file-size limit (ulimit -f) fails a write instead of ending the program, so an atomic write
// removes its temporary file and TILLORA.pos stays as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "app/termination_signals.h"
#include "platform/file_io.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

TEST(FileSizeLimit, AWritePastTheLimitFailsAndLeavesNoTemporaryFile) {
    testing::TempDir dir;
    const auto file = dir.path() / "TILLORA.pos";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TerminationSignals::install();
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            platform::writeFileAtomically(file, std::string(100000, 'x'));
        } catch (const std::runtime_error&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace tillsetup
