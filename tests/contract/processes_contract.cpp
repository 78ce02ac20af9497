/*
 * Checks running a program and waiting for it: exit codes, splitting of parameters, working
 * folder, search for bare names, giving up the wait, built-in tools, and standard input and
 * output. The child is a program the fixture installs for each test; the first word of its
 * parameters tells it what to do, and it reports through its exit code or a file. The callback
 * passed to runAndWait() is asked repeatedly while the program runs and ends the wait by returning
 * false.
 */
#include <chrono>

#include "contract/child_program.h"
#include "contract/contract_test.h"

namespace tillsetup::contract {
namespace {

using platform::KeepWaiting;
using platform::RunOutcome;

// Never gives up, so a started program is waited for until it ends by itself; use it only with
// children that do end.
const KeepWaiting kAlwaysWait = [] { return true; };

class Processes : public ContractTest {
protected:
    std::string child = station->installChild("child.exe");

    // `what` holds the action and its arguments in one string, split later by the rules tested
    // below, so paths that may contain blanks have to be quoted in it.
    RunOutcome runChild(const std::string& what, const std::string& directory = {}) {
        return os().processes().runAndWait({child, childParameters(what), directory}, kAlwaysWait);
    }
    // The arguments the child received for `parameters`, one per entry.
    std::vector<std::string> argumentsFor(const std::string& parameters) {
        // The child writes each argument it received on a line of its own to this file, which is
        // then read back.
        const std::string out = at("args.txt");
        const RunOutcome outcome = runChild("args \"" + out + "\" " + parameters);
        EXPECT_TRUE(outcome.finished);
        std::vector<std::string> lines;
        const std::string text = read(out);
        std::size_t start = 0;
        // Each round takes the text up to the next line end: "a\nb\n" gives "a" and "b". An empty
        // argument is an empty line and is kept, so "\nx\n" gives "" and "x"; text after the last
        // line end is dropped.
        for (std::size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
};

TEST_F(Processes, ExitCodeComesBack) {
    // 0 to 255 is the range a POSIX exit status can carry, so these values hold on every host.
    for (const int code : {0, 3, 255}) {
        SCOPED_TRACE(code);
        const RunOutcome outcome = runChild("exit " + std::to_string(code));
        EXPECT_TRUE(outcome.started);
        EXPECT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.exitCode, code);
    }
}

TEST_F(Processes, WindowsExitCodeKeepsAll32Bits) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    // 1056 is 4 * 256 + 32: a code cut to eight bits would come back as 32.
    EXPECT_EQ(runChild("exit 1056").exitCode, 1056);
}

// Backslashes are special only in front of a quote. There each pair becomes one, and an odd one
// left over makes the quote literal: a\\"b c" gives a\b c, while a\\\"b gives a\"b. A doubled
// quote inside quotes gives one quote, and a quote left open runs to the end of the text.
TEST_F(Processes, ParametersAreSplitByTheWindowsRules) {
    const struct {
        const char* parameters;
        std::vector<std::string> arguments;
    } rows[] = {
        {"a b\t c", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"-p\"k!rom!sa\" x", {"-pk!rom!sa", "x"}},
        {"a\\b c\\\\d", {"a\\b", "c\\\\d"}},
        {"\\\"quoted\\\"", {"\"quoted\""}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"\" x", {"", "x"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"open end", {"open end"}},
        {"caf\xC3\xA9 D\xC3\xA9mo", {"caf\xC3\xA9", "D\xC3\xA9mo"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.parameters);
        EXPECT_EQ(argumentsFor(row.parameters), row.arguments);
    }
}

// The child is told how many characters stand before the path in the argument it receives: 2 for
// "-o", 5 for "/DIR=". Quotes are not counted, as they are gone once the parameters are split.
TEST_F(Processes, DrivePathsInArgumentsReachTheProgram) {
    std::filesystem::create_directories(station->host(at("With Blank")));
    const struct {
        int prefix;  // characters before the path
        std::string argument;
        std::string file;
    } rows[] = {{0, at("plain.txt"), "plain.txt"},
                {2, "-o" + at("switch.txt"), "switch.txt"},
                {5, "/DIR=" + at("dir.txt"), "dir.txt"},
                {0, "\"" + at("With Blank\\quoted.txt") + "\"", "With Blank\\quoted.txt"},
                {2, "-o\"" + at("With Blank\\switch.txt") + "\"", "With Blank\\switch.txt"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.argument);
        // The path is inside an argument and not a parameter of its own, yet the file has to
        // appear at the place the drive path stands for.
        EXPECT_EQ(runChild("touch " + std::to_string(row.prefix) + " " + row.argument).exitCode, 0);
        EXPECT_TRUE(exists(at(row.file)));
    }
}

// The child gets a relative name, so the file lands in whatever folder it was started in.
TEST_F(Processes, ProgramStartsInTheRequestedFolder) {
    std::filesystem::create_directories(station->host(at("Work")));
    EXPECT_TRUE(runChild("touch 0 here.txt", at("Work")).finished);
    EXPECT_TRUE(exists(at("Work\\here.txt")));
}

// The name is given without its extension and in another case, and the folder to find it in is the
// working folder of the request.
TEST_F(Processes, BareNameIsFoundInTheWorkingFolder) {
    station->installChild("finder.exe");
    const RunOutcome outcome =
        os().processes().runAndWait({"FINDER", childParameters("exit 5"), at("")}, kAlwaysWait);
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, 5);
}

TEST_F(Processes, BareNameIsFoundInSystem32ThenInWindows) {
    // The process id keeps the name apart from real programs in the system folders and from other
    // runs.
    const std::string name = "tillsetup-contract-" + std::to_string(currentProcessId()) + ".exe";
    for (const std::string folder : {"C:\\Windows\\System32\\", "C:\\Windows\\"}) {
        SCOPED_TRACE(folder);
        const std::filesystem::path file = station->host(folder + name);
        std::filesystem::copy_file(currentProgram(), file);
        const RunOutcome outcome =
            os().processes().runAndWait({name, childParameters("exit 6"), at("")}, kAlwaysWait);
        // Removed before the next round: a copy left in System32 could be found while the one in
        // Windows is being tested, and hide a failure there.
        std::filesystem::remove(file);
        EXPECT_EQ(outcome.exitCode, 6);
    }
}

// The built-in would return 1 and the program returns 9, so the exit code tells which of the two
// ran.
TEST_F(Processes, ProgramNamedByItsPathWinsOverABuiltin) {
    os().processes().registerBuiltin("sc", [](const auto&, const KeepWaiting&) { return 1; });
    const std::string program = station->installChild("sc.exe");
    EXPECT_EQ(
        os().processes().runAndWait({program, childParameters("exit 9"), ""}, kAlwaysWait).exitCode,
        9);
}

TEST_F(Processes, ImageRunsAScriptWithoutItsRunBit) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    write(at("tool.exe"), "#!/bin/sh\nexit 7\n");
    EXPECT_EQ(os().processes().runAndWait({at("tool.exe"), "", ""}, kAlwaysWait).exitCode, 7);
}

// Tries a full path and a bare name, as the two are looked up in different ways. A missing program
// shows as `started` being false.
TEST_F(Processes, MissingProgramIsNotStarted) {
    for (const std::string& file : {at("missing.exe"), std::string("no-such-program-here")}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(os().processes().runAndWait({file, "", ""}, kAlwaysWait).started);
    }
}

// 400 ms at about 15 ms each would make some 26 calls; the limit of 8 leaves room for a slow
// machine.
TEST_F(Processes, WaitKeepsAskingWhileTheProgramRuns) {
    int asked = 0;
    const RunOutcome outcome =
        os().processes().runAndWait({child, childParameters("sleep 400"), ""}, [&] {
            ++asked;
            return true;
        });
    EXPECT_TRUE(outcome.finished);
    // Polled about every 15 ms: far more than a handful of times in 400 ms.
    EXPECT_GE(asked, 8);
}

TEST_F(Processes, WaitIsGivenUpWhenTheCallerStopsWaiting) {
    int asked = 0;
    const auto begin = std::chrono::steady_clock::now();
    // The callback answers true twice and false at the third call, so `asked` has to stop at
    // exactly 3.
    const RunOutcome outcome = os().processes().runAndWait(
        {child, childParameters("sleep 3000"), ""}, [&] { return ++asked < 3; });
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(asked, 3);
    // The child sleeps for 3 seconds, so returning within 2 shows that the wait did not last until
    // its end.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(2000));
    // Giving up the wait leaves this child running, so the test has to end it.
    endPrograms("child.exe");
}

// A program that is ended when no longer waited for (7-Zip on a stop) is gone when the wait
// returns, long before it would have ended.
TEST_F(Processes, AProgramEndedWhenAbandonedIsGoneWhenTheWaitReturns) {
    // Has a file name of its own, so that the search by name further down can only find this
    // child.
    const std::string ended = station->installChild("ended.exe");
    platform::ProgramRequest request{ended, childParameters("sleep 30000"), ""};
    request.endedWhenAbandoned = true;
    int asked = 0;
    const auto begin = std::chrono::steady_clock::now();
    const RunOutcome outcome = os().processes().runAndWait(request, [&] { return ++asked < 3; });
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.finished);
    // Checked without any further wait: the program has to be gone already when runAndWait()
    // returns.
    EXPECT_TRUE(programsNamed("ended.exe").empty());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    endPrograms("ended.exe");
}

// Registered in lower case without an extension and called as "Contract-Tool.EXE", so both case
// and ".exe" are ignored in the match. The handler gets the arguments already split, with the
// quotes removed.
TEST_F(Processes, RegisteredBuiltinRunsInsteadOfAProgram) {
    std::vector<std::string> received;
    os().processes().registerBuiltin(
        "contract-tool", [&](const std::vector<std::string>& arguments, const KeepWaiting&) {
            received = arguments;
            return 42;
        });
    const RunOutcome outcome =
        os().processes().runAndWait({"Contract-Tool.EXE", "a \"b c\"", ""}, kAlwaysWait);
    EXPECT_EQ(outcome.exitCode, 42);
    EXPECT_EQ(received, (std::vector<std::string>{"a", "b c"}));
}

// What a program should not show on its command line (a password) reaches it on its input.
TEST_F(Processes, InputReachesTheProgramOnItsStandardInput) {
    // Input with a line end, without one, empty, and of exactly the greatest length allowed. The
    // file has to match byte for byte, so nothing may be added or cut.
    const std::string rows[] = {"k!rom!sa\n", "two\nlines without end", "",
                                std::string(platform::kMaxProgramInput, 'x')};
    for (const std::string& input : rows) {
        // Shortens the trace, as the last input is far too long to print.
        SCOPED_TRACE(input.substr(0, 20));
        const RunOutcome outcome = os().processes().runAndWait(
            {child, childParameters("stdin \"" + at("in.txt") + "\""), "", input}, kAlwaysWait);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(read(at("in.txt")), input);
    }
}

// A listing a program prints is read from the file named for its output, made anew; a link at
// that name is never written through, and then nothing starts.
TEST_F(Processes, OutputGoesToTheNamedFileAndNeverThroughALink) {
    // The old content is longer than the new one, so a file that was overwritten but not emptied
    // first would keep a tail of it.
    write(at("out.txt"), "an older and longer content");
    const RunOutcome outcome = os().processes().runAndWait(
        {child, childParameters("echo"), "", "Size = 42\n", at("out.txt")}, kAlwaysWait);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(read(at("out.txt")), "Size = 42\n");

    CONTRACT_UNLESS_WINE_GAP();
    write(at("kept.txt"), "kept");
    station->link(at("link.txt"), at("kept.txt"), false);
    EXPECT_FALSE(
        os().processes()
            .runAndWait({child, childParameters("echo"), "", "x", at("link.txt")}, kAlwaysWait)
            .started);
    EXPECT_EQ(read(at("kept.txt")), "kept");
}

// One byte above the limit that the input test still gets through. The whole request is refused
// rather than the input cut, and the missing file confirms that no child ran.
TEST_F(Processes, InputLongerThanTheLimitStartsNothing) {
    const std::string input(platform::kMaxProgramInput + 1, 'x');
    EXPECT_FALSE(
        os().processes()
            .runAndWait({child, childParameters("stdin \"" + at("in.txt") + "\""), "", input},
                        kAlwaysWait)
            .started);
    EXPECT_FALSE(exists(at("in.txt")));
}

TEST_F(Processes, ProgramSeesTheImageInItsEnvironment) {
    CONTRACT_ONLY_WHERE_LISTED(*station);
    EXPECT_TRUE(runChild("env TILLSETUP_IMAGE " + at("env.txt")).finished);
    // The child writes the value of the variable followed by a line end, hence the added "\n".
    EXPECT_EQ(read(at("env.txt")), station->image()->root().string() + "\n");
}

}  // namespace
}  // namespace tillsetup::contract
