#pragma once
// Names of the kernel objects through which other processes reach a running
// Tallyra, in the namespace of the Windows logon session ("Local\").

namespace tallyra::win32 {

// Set by installers (tallyra-exit-event.exe): the running program ends.
inline constexpr const wchar_t* kExitEventName = L"Local\\ORVO.tallyra.Exit";

// Owned by the running instance for its whole life; waiting for it waits for
// that instance to end.
inline constexpr const wchar_t* kInstanceMutexName = L"Local\\nl.orvo.tallyra.instance";

} // namespace tallyra::win32
