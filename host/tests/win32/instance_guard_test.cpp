// One instance per logon, between real processes (instance-probe.exe).

#include "process.hpp"
#include "system/win32/kernel_names.hpp"

#include <gtest/gtest.h>

namespace tallyra::win32 {
namespace {

using testing::kPatience;
using testing::Process;

// Whether an instance is ready for hand-overs, within the patience.
bool instance_window_appears() {
    const ULONGLONG deadline = GetTickCount64() + kPatience;
    while (FindWindowExW(HWND_MESSAGE, nullptr, L"nl.orvo.tallyra.instance", nullptr) == nullptr) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        Sleep(10);
    }
    return true;
}

DWORD run_probe() {
    Process probe(L"instance-probe.exe", L"");
    return probe.wait(kPatience);
}

TEST(InstanceGuard, ALaterStartHandsOverToTheInstanceAndEnds) {
    Process instance(L"instance-probe.exe", L"");
    ASSERT_TRUE(instance_window_appears());
    EXPECT_EQ(run_probe(), 0u);
    EXPECT_EQ(instance.wait(kPatience), 10u) << "the instance got no hand-over";
}

TEST(InstanceGuard, AStartAfterAnInstanceDiedBecomesTheInstance) {
    UniqueHandle kept; // keeps the mutex, so the next start finds it abandoned
    {
        Process dying(L"instance-probe.exe", L"");
        ASSERT_TRUE(instance_window_appears());
        kept.reset(OpenMutexW(SYNCHRONIZE, FALSE, kInstanceMutexName));
        ASSERT_TRUE(kept);
    } // terminated
    Process successor(L"instance-probe.exe", L"");
    ASSERT_TRUE(instance_window_appears());
    EXPECT_EQ(run_probe(), 0u);
    EXPECT_EQ(successor.wait(kPatience), 10u);
}

} // namespace
} // namespace tallyra::win32
