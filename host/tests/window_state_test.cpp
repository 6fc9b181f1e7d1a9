// window.json: the exact text written, the reading rules, and what the file
// system may have put in the file's place.

#include "app/window_state.hpp"
#include "temp_folder.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace tallyra {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// The exact text state_text gives for typical(): x and y as plain integers, width and height with
// a ".0", the defaults maximized false and an empty monitors object, then v, all in member order
// on one line.
constexpr const char* kTypical =
    R"({"x":100,"y":80,"width":700.0,"height":700.0,"maximized":false,"monitors":{},"v":2})";

// Matches kTypical member for member; maximized and monitors stay at their defaults, which
// kTypical shows as false and {}.
State typical() {
    State state;
    state.x = 100;
    state.y = 80;
    state.width = 700;
    state.height = 700;
    state.v = 2;
    return state;
}

TEST(StateText, IsOneCompactLineInMemberOrder) {
    EXPECT_EQ(state_text(typical()), kTypical);

    State state = typical();
    state.x = -1920;
    state.y = -4;
    state.width = 812.5;
    // NaN has no JSON form and is written as null, which the reading rules below refuse for width
    // and height, so such a record is written but does not read back.
    state.height = std::nan("");
    state.maximized = true;
    state.monitors["\\\\.\\DISPLAY1@0,0 1920x1080"] = {700, 716};
    state.monitors["HDMI-1@-1920,0 1920x1080"] = {1e-3, 900.25};
    // The 0xFF byte is not valid UTF-8: the expected text keeps the valid é bytes (C3 A9) and puts
    // EF BF BD, U+FFFD in UTF-8, where 0xFF stood.
    state.monitors["caf\xC3\xA9\xFF"] = {1, 2}; // a device name that is not all UTF-8
    // Monitors come out sorted by key bytes, whatever the insertion order: 'H' (0x48) before '\\'
    // (0x5C) before 'c' (0x63). Each backslash of a key is doubled in the text, and 1e-3 is
    // written as 0.001.
    EXPECT_EQ(state_text(state),
              R"({"x":-1920,"y":-4,"width":812.5,"height":null,"maximized":true,"monitors":{)"
              R"("HDMI-1@-1920,0 1920x1080":[0.001,900.25],)"
              R"("\\\\.\\DISPLAY1@0,0 1920x1080":[700.0,716.0],)"
              "\"caf\xC3\xA9\xEF\xBF\xBD\":[1.0,2.0]},\"v\":2}");
}

// Exact equality after a write and a read: both ends of the 32-bit range must survive, and so must
// a double that has no short decimal form.
TEST(StateText, ReadsBackAsTheSameRecord) {
    State state = typical();
    state.x = -2147483648;
    state.y = 2147483647;
    // 0.1 + 0.2 gives 0.30000000000000004, not 0.3, so the writer must keep every digit needed to
    // read back the same double.
    state.width = 0.1 + 0.2;
    state.monitors["DP-2@3840,0 2560x1440"] = {1234.5, 700};
    EXPECT_EQ(parse_state(state_text(state)), state);
}

// One input text and whether parse_state must accept it.
struct ReadCase {
    const char* text;
    bool valid;
};

// The accepted forms: an object with the required members x, y, width and height and maximized, an
// optional monitors and v, and other members of any shape; or an array of exactly seven values in
// that order with monitors and v last. Refused: a BOM, trailing text, trailing commas, comments,
// repeated names at any depth, x or y outside the 32-bit range or with a fraction, width as null
// or overflowing (1e400), non-boolean maximized, monitors other than an object of two-number
// arrays, v outside 0 to 4294967295 or fractional, and invalid UTF-8 names. Width 0 and height -5
// are accepted.
TEST(ReadingRules, AcceptOnlyWhatTheFormatAllows) {
    const std::vector<ReadCase> cases = {
        {kTypical, true},
        {" \n\t{\"x\":1,\"y\":2,\"width\":3,\"height\":4,\"maximized\":true}\r\n ", true},
        {R"({"x":1,"y":2,"width":3.5,"height":4,"maximized":false,"extra":{"a":[1,2]}})", true},
        {R"([1,2,3,4,false,{"k":[5,6]},2])", true},
        {R"({"x":-2147483648,"y":2147483647,"width":0,"height":-5,"maximized":false})", true},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"v":4294967295})", true},
        // not one object or seven-value array
        {"", false},
        {"   ", false},
        {"\x01\x02\xff\xfe", false},
        {"null", false},
        {"700", false},
        {R"("window")", false},
        {R"([1,2,3,4,false,{}])", false},
        {R"([1,2,3,4,false,{},2,0])", false},
        {"\xEF\xBB\xBF{\"x\":1,\"y\":2,\"width\":3,\"height\":4,\"maximized\":false}", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false} {})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false} // note)", false},
        // required members
        {R"({"y":2,"width":3,"height":4,"maximized":false})", false},
        {R"({"x":1,"y":2,"width":3,"height":4})", false},
        {R"({"x":1,"y":2,"height":4,"maximized":false})", false},
        // members given twice, at any depth
        {R"({"x":1,"x":1,"y":2,"width":3,"height":4,"maximized":false})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"monitors":{"a":[1,2],"a":[1,2]}})",
         false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"extra":{"b":0,"b":0}})", false},
        // types and ranges
        {R"({"x":2147483648,"y":2,"width":3,"height":4,"maximized":false})", false},
        {R"({"x":-2147483649,"y":2,"width":3,"height":4,"maximized":false})", false},
        {R"({"x":1.0,"y":2,"width":3,"height":4,"maximized":false})", false},
        {R"({"x":"1","y":2,"width":3,"height":4,"maximized":false})", false},
        {R"({"x":1,"y":2,"width":"3","height":4,"maximized":false})", false},
        {R"({"x":1,"y":2,"width":null,"height":4,"maximized":false})", false},
        {R"({"x":1,"y":2,"width":1e400,"height":4,"maximized":false})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":0})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"monitors":[]})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"monitors":null})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"monitors":{"a":[1]}})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"monitors":{"a":[1,"2"]}})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"v":-1})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"v":4294967296})", false},
        {R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"v":2.0})", false},
        {"{\"x\":1,\"y\":2,\"width\":3,\"height\":4,\"maximized\":false,\"\xff\":0}", false},
    };
    // The text goes into the failure message so that a failing case names itself.
    for (const ReadCase& c : cases) {
        EXPECT_EQ(parse_state(c.text).has_value(), c.valid) << c.text;
    }
}

// Members may come in any order. A missing monitors gives an empty map, a missing v gives 0, and
// the unknown "note" is skipped.
TEST(ReadingRules, DefaultMonitorsAndVersionAndIgnoreOtherMembers) {
    const auto state =
        parse_state(R"({"maximized":true,"height":600,"width":500,"y":-7,"x":20,"note":"hi"})");
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->x, 20);
    EXPECT_EQ(state->y, -7);
    EXPECT_EQ(state->width, 500);
    EXPECT_EQ(state->height, 600);
    EXPECT_TRUE(state->maximized);
    EXPECT_TRUE(state->monitors.empty());
    EXPECT_EQ(state->v, 0U);
}

// Both texts nest far deeper than any record needs. The test passes only if parse_state returns
// instead of running out of stack.
TEST(ReadingRules, SurviveHostileNesting) {
    const std::string deep_array = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(parse_state(deep_array).has_value());
    std::string deep_member = R"({"x":1,"y":2,"width":3,"height":4,"maximized":false,"extra":)";
    for (int i = 0; i < 50000; ++i) {
        deep_member += R"({"a":)";
    }
    // "0" is the innermost value, 50000 braces close the "a" objects and the last brace closes the
    // record. The text is well formed, with every required member, so only its depth can make
    // parse_state refuse it.
    deep_member += "0" + std::string(50000, '}') + "}";
    EXPECT_FALSE(parse_state(deep_member).has_value());
}

// Only a regular file is read. A missing path, a symbolic link (even one pointing to a good file),
// a folder, a pipe, an oversized file and binary bytes all give nothing.
TEST(PlacementFile, IsReadOnlyFromARegularFileOfSensibleSize) {
    TempFolder folder;
    const auto file = folder / "window.json";
    EXPECT_FALSE(read_placement_file(file).has_value()) << "missing";

    write_file(file, kTypical);
    EXPECT_EQ(read_placement_file(file), typical());

    const auto link = folder / "link.json";
    std::filesystem::create_symlink(file, link);
    EXPECT_FALSE(read_placement_file(link).has_value()) << "a symbolic link";

    const auto inner = folder / "folder.json";
    std::filesystem::create_directory(inner);
    EXPECT_FALSE(read_placement_file(inner).has_value()) << "a folder";

    const auto pipe = folder / "pipe.json";
    // No writer ever opens the pipe, so a plain open for reading would block. The call returning
    // at all is part of the check.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(read_placement_file(pipe).has_value()) << "a pipe (and no hang)";

    const auto huge = folder / "huge.json";
    // Spaces are valid JSON whitespace, so only a size limit can refuse this file.
    write_file(huge, std::string(kTypical) + std::string(1 << 20, ' '));
    EXPECT_FALSE(read_placement_file(huge).has_value()) << "a megabyte";

    const auto binary = folder / "binary.json";
    // The literal is split so that \x7f stops before "E": a hex escape takes every hex digit that
    // follows, and E is one. The explicit length 8 keeps the \x00 byte in the string.
    write_file(binary, std::string("\x7f"
                                   "ELF\x02\x01\x01\x00",
                                   8) +
                           std::string(200, '\0'));
    EXPECT_FALSE(read_placement_file(binary).has_value()) << "binary";
}

// Writing creates missing parent folders and replaces the old file. It also replaces a symbolic
// link with a regular file, leaving the link's target as it was, and replaces an empty folder
// standing at the path.
TEST(PlacementFile, IsWrittenWholeAndReplacesWhatStoodInItsPlace) {
    TempFolder folder;
    const auto file = folder / "config/nl.orvo.tallyra/window.json";
    write_placement_file(file, typical());
    EXPECT_EQ(read_file(file), kTypical) << "creates the folders";

    State moved = typical();
    moved.x = 5;
    write_placement_file(file, moved);
    EXPECT_EQ(read_placement_file(file), moved) << "replaces the old file";

    const auto target = folder / "elsewhere.txt";
    write_file(target, "keep me");
    std::filesystem::remove(file);
    std::filesystem::create_symlink(target, file);
    write_placement_file(file, typical());
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(read_file(file), kTypical);
    EXPECT_EQ(read_file(target), "keep me") << "the link's target is left alone";

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    write_placement_file(file, typical());
    EXPECT_EQ(read_file(file), kTypical) << "an empty folder gives way";

    // Counts every entry in the parent folder: anything written beside window.json and not removed
    // or renamed would raise the count above 1.
    const auto entries = std::distance(std::filesystem::directory_iterator(file.parent_path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

} // namespace
} // namespace tallyra
