#include "process.hpp"

#include <array>
#include <stdexcept>

namespace tallyra::win32::testing {

namespace {

std::wstring beside_this_program(const std::wstring& program) {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    std::wstring folder(path.data(), length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + program;
}

} // namespace

Process::Process(const std::wstring& program, const std::wstring& arguments) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inheritable, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
    const UniqueHandle child_input(read_end);
    input_.reset(write_end);
    SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read_end;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const std::wstring path = beside_this_program(program);
    std::wstring command_line = L"\"" + path + L"\" " + arguments;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &info)) {
        throw std::runtime_error("cannot start the program");
    }
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
}

Process::~Process() {
    if (wait(0) == STILL_ACTIVE) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), kPatience);
    }
}

void Process::close_input() {
    input_.reset();
}

DWORD Process::wait(DWORD timeout_ms) {
    WaitForSingleObject(process_.get(), timeout_ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

} // namespace tallyra::win32::testing
