/*
 * Starts programs of the build as child processes for the tests. The child reads a pipe whose
 * write end the Process keeps, writes standard output to the test's own, and writes standard error
 * to a temporary file. close_input drops the write end so the child reaches the end of its input.
 * wait reports the exit code, or STILL_ACTIVE. The destructor terminates a child still running and
 * deletes the error file, which errors() reads at any time before that.
 */
#include "process.hpp"

#include <array>
#include <filesystem>
#include <stdexcept>

namespace tallyra::win32::testing {

namespace {

std::wstring temporary_file() {
    std::array<wchar_t, MAX_PATH> folder{};
    std::array<wchar_t, MAX_PATH> file{};
    GetTempPathW(MAX_PATH, folder.data());
    // With 0 as the unique number, GetTempFileNameW creates an empty file of a fresh name. The
    // constructor later opens it again with CREATE_ALWAYS.
    GetTempFileNameW(folder.data(), L"tly", 0, file.data());
    return file.data();
}

} // namespace

std::wstring beside_this_program(const std::wstring& program) {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    std::wstring folder(path.data(), length);
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the program name is
    // returned on its own.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + program;
}

Process::Process(const std::wstring& program, const std::wstring& arguments) {
    // Inheritable, so both the pipe's read end and the error file's handle pass to the child.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inheritable, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
    const UniqueHandle child_input(read_end);
    input_.reset(write_end);
    // The write end is made non-inheritable. Otherwise the child would hold a write handle of its
    // own, and close_input could never end its input.
    SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);

    errors_file_ = temporary_file();
    // This handle closes when the constructor returns; the child keeps its inherited copy.
    const UniqueHandle errors(CreateFileW(errors_file_.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                          CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read_end;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = errors.get();
    const std::wstring path =
        std::filesystem::path(program).is_absolute() ? program : beside_this_program(program);
    // The path is quoted so a folder with spaces still gives the child the right first argument.
    std::wstring command_line = L"\"" + path + L"\" " + arguments;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &info)) {
        throw std::runtime_error("cannot start the program");
    }
    // The thread handle is not needed, so it is closed at once. The process handle is kept for
    // wait and termination.
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
}

Process::~Process() {
    // A zero-timeout wait tells whether the test left the child running.
    if (wait(0) == STILL_ACTIVE) {
        TerminateProcess(process_.get(), 1);
        // Waits for the termination to finish, up to the patience, before the error file is
        // deleted.
        WaitForSingleObject(process_.get(), kPatience);
    }
    DeleteFileW(errors_file_.c_str());
}

std::string Process::errors() const {
    // The share flags let the file be read while the child may still hold it open for writing.
    const UniqueHandle file(CreateFileW(errors_file_.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
    std::string text;
    std::array<char, 4096> buffer{};
    DWORD read = 0;
    // The loop stops at end of file or on a failed read. A file that will not open yields an empty
    // string.
    while (file &&
           ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) &&
           read > 0) {
        text.append(buffer.data(), read);
    }
    return text;
}

void Process::close_input() {
    input_.reset();
}

DWORD Process::wait(DWORD timeout_ms) {
    // Only the wait is used, not its result. The exit code query decides, and it reports
    // STILL_ACTIVE while the child runs.
    WaitForSingleObject(process_.get(), timeout_ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

} // namespace tallyra::win32::testing
