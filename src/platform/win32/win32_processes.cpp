/*
 * Runs, lists, ends and shell-opens programs. runAndWait first looks for a registered builtin,
 * which runs inside this process; otherwise findProgram turns the name into a file and
 * CreateProcessW starts it. A request with input goes through startWithInput, which sets up a
 * filled pipe, an output file and a restricted set of inherited handles. The wait is cut into
 * short slices so that the caller's keepWaiting can abandon it. Builtins must be registered before
 * the run that needs them.
 */
#include "platform/win32/win32_processes.h"

#include <windows.h>
// after windows.h, which they need
#include <shellapi.h>
#include <tlhelp32.h>

#include <cwctype>
#include <vector>

#include "platform/command_line.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {
namespace {

// Between two calls of keepWaiting, as the station image polls.
constexpr DWORD kPollMilliseconds = 15;
// How long terminate waits for the process to be gone, so a snapshot taken next misses it.
constexpr DWORD kTerminateWaitMilliseconds = 2000;

// A colon counts too, so "C:tool.exe" is a path and not a bare name.
bool isBareName(const std::string& file) {
    return file.find_first_of("\\/:") == std::string::npos;
}

// Registration and lookup both build their key here, so "Tool.EXE" and "tool" meet at the key
// "tool". Only ".exe" is dropped: "tool.v2" keeps its ending.
std::wstring builtinKey(const std::string& name) {
    std::filesystem::path path(widen(name));
    if (_wcsicmp(path.extension().c_str(), L".exe") == 0) {
        path.replace_extension();
    }
    std::wstring key = path.filename().native();
    for (wchar_t& c : key) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    return key;
}

std::wstring systemFolder(UINT (*query)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = query(folder, MAX_PATH);
    // On success the length excludes the ending zero; a result of MAX_PATH or more is the size a
    // larger buffer would need, with the text not delivered.
    return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(folder, length);
}

// This wrapper and the next give systemFolder a plain function pointer. In a 32-bit build the API
// functions have the __stdcall convention, so their addresses would not fit that parameter.
UINT windowsFolder(LPWSTR buffer, UINT size) {
    return GetWindowsDirectoryW(buffer, size);
}

UINT systemDirectory(LPWSTR buffer, UINT size) {
    return GetSystemDirectoryW(buffer, size);
}

// The command line a program started by the shell gets: its file quoted, then the parameters.
std::wstring commandLine(const ProgramRequest& request) {
    std::string line = "\"" + request.file + "\"";
    if (!request.parameters.empty()) {
        line += " " + request.parameters;
    }
    return widen(line);
}

// A pipe that already holds the whole input, with no writer left: the program reads the input
// and then end of file, and no write of ours can wait on it.
UniqueHandle inputPipe(const std::string& text) {
    // Nobody reads the pipe while it is being filled, so a text larger than the size requested for
    // it below could block the write forever.
    if (text.size() > kMaxProgramInput) {
        return {};
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, static_cast<DWORD>(kMaxProgramInput))) {
        return {};
    }
    UniqueHandle reader(readEnd);
    // Closed when this function returns, before any program is started. The write end is
    // inheritable, and a copy left open in the program would keep it from ever seeing end of file.
    const UniqueHandle writer(writeEnd);
    DWORD written = 0;
    // Empty input writes nothing, and the program meets end of file at its first read. A short
    // write counts as failure, so a program is never started on half its input.
    if (!text.empty() &&
        (!WriteFile(writeEnd, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
         written != text.size())) {
        return {};
    }
    return reader;
}

// The file that takes a program's standard output: `outputFile` made anew, never through a link
// at its name, or NUL when none is given. Inheritable; null when it cannot be opened.
UniqueHandle outputHandle(const std::string& outputFile) {
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    if (!outputFile.empty()) {
        const std::wstring name = widen(outputFile);
        const DWORD attributes = GetFileAttributesW(name.c_str());
        // An existing plain file is deleted first. A link, a directory or a file that cannot be
        // deleted makes the whole call fail.
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            ((attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
             !DeleteFileW(name.c_str()))) {
            return {};
        }
        // CREATE_NEW fails if something has appeared at the name since the deletion, instead of
        // opening it. Other processes may read the file while the program writes.
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // CreateFileW reports failure as INVALID_HANDLE_VALUE, which is not null; it is turned
        // into null because startWithInput tests for that.
        return UniqueHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
    }
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inheritable, OPEN_EXISTING, 0, nullptr);
    return UniqueHandle(nul == INVALID_HANDLE_VALUE ? nullptr : nul);
}

// Starts the program with its standard input read from `input` and its output going to
// `outputFile`, or nowhere, as the output of a program that a windowed program starts does.
// Only those handles are inherited.
bool startWithInput(const std::wstring& program, std::wstring& line, const wchar_t* folder,
                    const std::string& input, const std::string& outputFile,
                    PROCESS_INFORMATION& process) {
    // These handles close when this function returns; a started program keeps its own inherited
    // copies.
    const UniqueHandle reader = inputPipe(input);
    const UniqueHandle output = outputHandle(outputFile);
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inheritable, OPEN_EXISTING, 0, nullptr);
    const UniqueHandle nowhere(nul == INVALID_HANDLE_VALUE ? nullptr : nul);
    if (!reader || !output || !nowhere) {
        return false;
    }
    SIZE_T size = 0;
    // This first call is expected to fail: it only reports in size how many bytes the list for one
    // attribute takes.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> storage(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        return false;
    }
    // The attribute list stores a pointer to this array, not a copy, so the array must live until
    // the list is deleted. Each handle in it must be inheritable, or CreateProcessW fails.
    HANDLE inherited[] = {reader.get(), output.get(), nowhere.get()};
    STARTUPINFOEXW startup{};
    // The size is that of the extended structure, which goes together with
    // EXTENDED_STARTUPINFO_PRESENT below. Without that flag the attribute list would be ignored.
    startup.StartupInfo.cb = sizeof(startup);
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = reader.get();
    startup.StartupInfo.hStdOutput = output.get();
    startup.StartupInfo.hStdError = nowhere.get();
    startup.lpAttributeList = attributes;
    // The program is not started if the handle list could not be set. Inheritance must still be
    // TRUE for the call; the list then narrows it to the three handles. The command line is passed
    // as a writable buffer because CreateProcessW may change it.
    const bool started =
        UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                  sizeof(inherited), nullptr, nullptr) &&
        CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                       EXTENDED_STARTUPINFO_PRESENT, nullptr, folder, &startup.StartupInfo,
                       &process);
    // Needed whether or not the program started, and before storage is freed.
    DeleteProcThreadAttributeList(attributes);
    return started;
}

}  // namespace

std::optional<std::wstring> findProgram(const std::string& file, const std::string& directory) {
    // A path is only checked: it must exist and not be a directory. It gets no ".exe" and is not
    // searched for elsewhere.
    if (!isBareName(file)) {
        const DWORD attributes = GetFileAttributesW(widen(file).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return std::nullopt;
        }
        return widen(file);
    }
    std::wstring searchPath;
    if (!directory.empty()) {
        searchPath = widen(directory) + L";";
    }
    // Passing an explicit list keeps SearchPathW from using its default places, such as the
    // current directory and PATH.
    searchPath += systemFolder(systemDirectory) + L";" + systemFolder(windowsFolder);
    wchar_t found[MAX_PATH] = {};
    const DWORD length =
        SearchPathW(searchPath.c_str(), widen(file).c_str(), L".exe", MAX_PATH, found, nullptr);
    // As with the folder calls, 0 means not found and MAX_PATH or more means the buffer was too
    // small.
    if (length == 0 || length >= MAX_PATH) {
        return std::nullopt;
    }
    return std::wstring(found, length);
}

// A second registration under the same key replaces the first.
void Win32Processes::registerBuiltin(const std::string& name, BuiltinProgram program) {
    builtins_[builtinKey(name)] = std::move(program);
}

// The pointer leads into the map, where it stays valid while other builtins are added.
const BuiltinProgram* Win32Processes::findBuiltin(const std::string& file) const {
    if (!isBareName(file)) {
        return nullptr;  // a program named by its path is that file
    }
    const auto it = builtins_.find(builtinKey(file));
    return it == builtins_.end() ? nullptr : &it->second;
}

RunOutcome Win32Processes::runAndWait(const ProgramRequest& request,
                                      const KeepWaiting& keepWaiting) {
    // A builtin wins over a file of the same bare name. It gets just the split parameters and
    // keepWaiting; the request's directory, input and output file are not used, and polling is
    // left to it.
    if (const BuiltinProgram* builtin = findBuiltin(request.file)) {
        return {true, true, (*builtin)(splitWindowsCommandLine(request.parameters), keepWaiting)};
    }
    const std::optional<std::wstring> program = findProgram(request.file, request.directory);
    // An empty outcome is returned when the program is not found or cannot be started. Past the
    // start, the first member is true, and the second tells whether the exit code is real.
    if (!program) {
        return {};
    }
    std::wstring line = commandLine(request);
    const std::wstring directory = widen(request.directory);
    // Null lets the program start in this process's current directory; an empty string is not a
    // valid directory for the call.
    const wchar_t* folder = directory.empty() ? nullptr : directory.c_str();
    PROCESS_INFORMATION process{};
    if (request.input) {
        if (!startWithInput(*program, line, folder, *request.input, request.outputFile, process)) {
            return {};
        }
    } else {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(program->c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder, &startup, &process)) {
            return {};
        }
    }
    const UniqueHandle processHandle(process.hProcess);
    const UniqueHandle threadHandle(process.hThread);
    // Returns as soon as the process ends, so keepWaiting is asked only after a full slice of 15
    // ms has passed with the process still running.
    while (WaitForSingleObject(process.hProcess, kPollMilliseconds) == WAIT_TIMEOUT) {
        if (!keepWaiting()) {
            // Without endedWhenAbandoned the program goes on running after this returns, and only
            // our handles to it are closed.
            if (request.endedWhenAbandoned && TerminateProcess(process.hProcess, 1)) {
                // Gone when this returns, so that its files are free.
                WaitForSingleObject(process.hProcess, kTerminateWaitMilliseconds);
            }
            return {true, false, -1};
        }
    }
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(process.hProcess, &exitCode)) {
        return {true, false, -1};
    }
    // An exit code of 0xFFFFFFFF becomes -1 here; the second member tells it from the -1 of an
    // abandoned run.
    return {true, true, static_cast<int>(exitCode)};
}

std::vector<ProcessEntry> Win32Processes::snapshot() const {
    std::vector<ProcessEntry> processes;
    const UniqueHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // A failed snapshot gives an empty list, not an error.
    if (snap.get() == INVALID_HANDLE_VALUE) {
        return processes;
    }
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is filled in.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snap.get(), &entry); more;
         more = Process32NextW(snap.get(), &entry)) {
        processes.push_back({entry.th32ProcessID, narrow(entry.szExeFile)});
    }
    return processes;
}

bool Win32Processes::terminate(std::uint32_t pid, std::uint32_t exitCode) {
    // SYNCHRONIZE is asked for besides the right to terminate, because the wait below needs it.
    const UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    if (!process || !TerminateProcess(process.get(), exitCode)) {
        return false;
    }
    // TerminateProcess only begins the ending, hence the wait. Its result is not looked at: true
    // means that Windows accepted the request.
    WaitForSingleObject(process.get(), kTerminateWaitMilliseconds);
    return true;
}

bool Win32Processes::shellOpen(const ProgramRequest& request) {
    const std::wstring file = widen(request.file);
    const std::wstring parameters = widen(request.parameters);
    const std::wstring directory = widen(request.directory);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // Asks for the process handle, suppresses error dialogs, and makes the call finish its work
    // before returning, so the calling thread needs no message loop afterwards.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = directory.empty() ? nullptr : directory.c_str();
    info.nShow = SW_HIDE;
    if (!ShellExecuteExW(&info)) {
        return false;
    }
    // The shell can succeed without starting a process, for instance by handing the file to a
    // running one, and then gives no handle.
    if (info.hProcess != nullptr) {
        CloseHandle(info.hProcess);
    }
    return true;
}

}  // namespace tillsetup::platform::win32
