#include "test_hooks.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyra::test_hooks {

namespace {

std::string_view variable(const char* name) {
    const char* value =
        std::getenv(name); // NOLINT(concurrency-mt-unsafe): read before threads start
    return value != nullptr ? value : "";
}

} // namespace

ShellConfig apply(ShellConfig config) {
    if (const auto path = variable("TALLYRA_TEST_SCRIPT"); !path.empty()) {
        std::ifstream file{std::string(path)};
        if (!file) {
            throw std::runtime_error("cannot read the test script " + std::string(path));
        }
        config.test.extra_user_scripts.emplace_back(std::istreambuf_iterator<char>(file),
                                                    std::istreambuf_iterator<char>());
    }
    config.test.hold_page_requests = variable("TALLYRA_TEST_HOLD_PAGE") == "1";
    config.test.console_to_stdout = true;
    config.test.check_loop_thread = true;
    return config;
}

bool fail_startup() {
    return variable("TALLYRA_TEST_FAIL") == "startup";
}

} // namespace tallyra::test_hooks
