// The Host object: what it registers, and that its parts go in the order
// their lifetimes need, whatever the caller does.

#include "app/config.hpp"
#include "app/host.hpp"
#include "fakes.hpp"
#include "temp_folder.hpp"

#include <chrono>
#include <gtest/gtest.h>

namespace tallyra {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

class HostTest : public ::testing::Test {
protected:
    // The fake shell stays reachable after the host took it over.
    Host::MakeShell fake_shell() {
        return [this] {
            auto shell = std::make_unique<testing::FakeShell>(host_config());
            std::filesystem::create_directories(folder / "run");
            shell->runtime_folder = folder / "run";
            shell->config_folder = folder / "config";
            fake = shell.get();
            return shell;
        };
    }

    testing::TempFolder folder;
    testing::FakeShell* fake = nullptr;
};

TEST_F(HostTest, StartsThroughTheShellAndAnswersItsCommands) {
    Host host(fake_shell());
    EXPECT_EQ(host.run(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "run/exit-event")) << "the start-up hook ran";
    fake->clipboard = "12";
    EXPECT_EQ(fake->command("read_clipboard").value(), json("12"));
    fake->window.fire(WindowEvent::moved({5, 5}));
    EXPECT_TRUE(host.placement().placement_dirty) << "the placement follows the window";
}

TEST_F(HostTest, AFailureBeforeStartUpIsFatalAndStartsNothing) {
    Host host(fake_shell(), [] { return Status(Error{ErrorCode::failed, "injected"}); });
    EXPECT_THROW(host.run(), FatalError);
    EXPECT_FALSE(std::filesystem::exists(folder / "run/exit-event"));
}

// The fallback thread would post to a shell that is gone; the host stops it
// first, at once.
TEST_F(HostTest, EndsItsThreadsBeforeItsShellAndPromptly) {
    const auto started = Clock::now();
    {
        Host host(fake_shell());
        EXPECT_EQ(host.run(), 0);
    }
    EXPECT_LT(Clock::now() - started, FallbackShow::delay);
}

} // namespace
} // namespace tallyra
