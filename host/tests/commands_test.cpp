// The commands: installer_language's value rules, open_orvo's address, the
// clipboard read, and the names the handler answers.

#include "app/commands.hpp"
#include "app/config.hpp"
#include "app/installer_language.hpp"
#include "fakes.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace tallyra {
namespace {

using nlohmann::json;
using testing::TempFolder;
using testing::write_file;

// content is the whole file text; answer is the expected language, or empty when the content must
// be refused.
struct LanguageCase {
    std::string content;
    std::optional<std::string> answer;
};

// The cases show these rules: one trailing \n or \r\n is dropped, and the text is cut at the first
// zero. What remains must lower-case to exactly nl or en, with no other trimming. The length
// counts the whole value: "en", a zero and twelve digits make 15 units and pass, while thirteen
// digits make 16 and fail.
TEST(InstallerLanguage, AnswersOnlyNlOrEnAfterLowerCasing) {
    const std::vector<LanguageCase> cases = {
        {"nl", "nl"},
        {"en", "en"},
        {"NL", "nl"},
        {"En", "en"},
        {"nL\n", "nl"},
        {"EN\r\n", "en"},
        {std::string("nl\0de", 5), "nl"},                // up to the first zero
        {std::string("en\0", 3) + "123456789012", "en"}, // 15 units in all
        {std::string("en\0", 3) + "1234567890123", {}},  // 16: too long for the value
        {"nl\n\n", {}},                                  // one line end only is the file's
        {"nl ", {}},
        {" nl", {}},
        {"\tEN", {}},
        {"de", {}},
        {"Nederlands", {}},
        {"English", {}},
        {"", {}},
        {"\n", {}},
        {"n", {}},
        {"nld", {}},
        {"\xEF\xBC\xAE\xEF\xBC\xAC", {}}, // full-width N L
        {"\xEF\xBB\xBFnl", {}},           // a byte-order mark is not trimmed
        {"n\xC3\xABl", {}},
        {"\xFF\xFE", {}},
        {"nl\xFF", {}},
        {std::string(200, 'n'), {}},
    };
    for (const LanguageCase& c : cases) {
        // Dumping with replace turns invalid bytes into replacement characters, so the failure
        // message can print every case.
        EXPECT_EQ(installer_language_in(c.content), c.answer)
            << json(c.content).dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

TEST(InstallerLanguage, CountsCodeUnitsAsTheInstallerStoresThem) {
    // "nl", a zero and seven characters of two units each (outside the basic
    // plane) make 17 units; with six of them, 15 fit.
    const std::string emoji = "\xF0\x9F\x98\x80";
    std::string seven;
    for (int i = 0; i < 7; ++i) {
        seven += emoji;
    }
    // Each of these characters is four UTF-8 bytes but two units, so the 31 bytes here are not
    // what is counted.
    EXPECT_EQ(installer_language_in(std::string("nl\0", 3) + seven), std::nullopt);
    EXPECT_EQ(installer_language_in(std::string("nl\0", 3) + seven.substr(4)), "nl");
}

// This checks the file rules, not the content. A missing file, one over the size limit (two
// letters plus 100 line ends), a folder, and a named pipe are each refused, the pipe without
// blocking.
TEST(InstallerLanguage, ReadsOnlyASmallRegularFile) {
    TempFolder folder;
    const auto file = folder / "language";
    EXPECT_EQ(installer_language(file), std::nullopt) << "missing";
    write_file(file, "EN\n");
    EXPECT_EQ(installer_language(file), "en");
    write_file(file, "en" + std::string(100, '\n'));
    EXPECT_EQ(installer_language(file), std::nullopt) << "too large";
    EXPECT_EQ(installer_language(folder.path()), std::nullopt) << "a folder";
    const auto pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(installer_language(pipe), std::nullopt) << "a pipe (and no hang)";
}

class CommandHandler : public ::testing::Test {
protected:
    void SetUp() override {
        write_file(language_file, "NL\n");
        shell.register_single_instance([](Shell&, const auto&, const auto&) {});
        // Commands gets the shell, the placement store, and settings made of an address and the
        // language file's path. The file is read on each call, as removing it later shows.
        shell.register_command_handler(
            Commands(shell, placement, {"https://orvo.example/", language_file}));
        shell.register_startup_hook([](Shell&) { return Status{}; });
    }
    Result<json> invoke(const std::string& name) { return shell.command(name); }

    // folder is declared first so that it exists when language_file is built from it.
    TempFolder folder;
    std::filesystem::path language_file = folder / "language";
    testing::FakeShell shell{host_config()};
    PlacementStore placement;
};

// Each answer is checked against its effect. The language is "nl" from the file, then null once
// the file is gone. open_orvo opens the configured address. fit_to_monitor records one resize and
// marks the placement dirty.
TEST_F(CommandHandler, AnswersTheCommands) {
    EXPECT_EQ(invoke("installer_language").value(), json("nl"));
    std::filesystem::remove(language_file);
    EXPECT_EQ(invoke("installer_language").value(), json(nullptr));

    EXPECT_EQ(invoke("open_orvo").value(), json(nullptr));
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://orvo.example/"});

    EXPECT_EQ(invoke("fit_to_monitor").value(), json(nullptr));
    EXPECT_EQ(shell.window.changes, std::vector<std::string>{"set_size 700x700"});
    EXPECT_TRUE(placement.placement_dirty);
}

TEST_F(CommandHandler, ReadClipboardAnswersOnceTheClipboardHas) {
    // An empty clipboard text answers "" while no text answers null, so the page can tell the two
    // apart.
    const std::vector<std::pair<std::optional<std::string>, json>> cases = {
        {"(2+3)*4", json("(2+3)*4")},
        {"", json("")},
        {std::nullopt, json(nullptr)}, // no text on the clipboard
    };
    for (const auto& [text, answer] : cases) {
        shell.clipboard = text;
        EXPECT_EQ(invoke("read_clipboard").value(), answer) << answer;
    }
}

TEST_F(CommandHandler, SaveTextFileTakesATextAndAPlainFileName) {
    // The fake shell has no save dialog: a well-formed call is answered "error".
    EXPECT_EQ(
        shell.command("save_text_file", {{"text", "1;2\r\n"}, {"name", "Tallyra history.csv"}})
            .value(),
        json("error"));
    // Refused calls include missing or non-string fields, and names that are empty, '..', contain
    // a separator or a zero byte, or are 256 characters long. Text of 16 << 20 = 16777216 bytes
    // plus one is refused too.
    const std::vector<json> refused = {
        nullptr,
        {{"text", "x"}},
        {{"name", "a.csv"}},
        {{"text", 1}, {"name", "a.csv"}},
        {{"text", "x"}, {"name", ""}},
        {{"text", "x"}, {"name", "../a.csv"}},
        {{"text", "x"}, {"name", "folder\\a.csv"}},
        {{"text", "x"}, {"name", std::string("a\0b", 3)}},
        {{"text", "x"}, {"name", ".."}},
        {{"text", "x"}, {"name", std::string(256, 'a')}},
        {{"text", std::string((std::size_t{16} << 20) + 1, 'x')}, {"name", "a.csv"}},
    };
    for (const auto& args : refused) {
        const auto result = shell.command("save_text_file", args);
        ASSERT_FALSE(result.ok()) << args.dump().substr(0, 80);
        EXPECT_EQ(result.error().code, ErrorCode::invalid_argument);
    }
}

TEST_F(CommandHandler, RefusesOtherNamesExactly) {
    // The error message repeats the name exactly as sent. The checks after the loop confirm that
    // no refusal resized the window or opened an address.
    for (const std::string name : {"Installer_Language", "installer_language ", "fit_to_monitor\n",
                                   "Read_Clipboard", "exit", ""}) {
        const auto result = invoke(name);
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_EQ(result.error().code, ErrorCode::unknown) << name;
        EXPECT_EQ(result.error().message, "unknown command: " + name);
    }
    EXPECT_TRUE(shell.window.changes.empty());
    EXPECT_TRUE(shell.opened.empty());
}

TEST(OpenUri, TakesOnlyHttpsAddresses) {
    testing::FakeShell shell{host_config()};
    // Plain http, file, javascript, an empty text and a bare host name are all refused. The
    // configured maker address must pass, so a change to another scheme fails this test.
    for (const std::string refused :
         {"http://orvo.nl/", "file:///etc/passwd", "javascript:alert(1)", "", "orvo.nl"}) {
        EXPECT_FALSE(shell.open_uri(refused).ok()) << refused;
    }
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(shell.open_uri(command_settings().maker_address).ok())
        << "the built-in address is an https one";
}

} // namespace
} // namespace tallyra
