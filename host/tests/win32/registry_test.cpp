// Reading the installer's language value: only plain text of at most 15
// characters, only from the program's own (64-bit) registry view. The values
// are written under a key of the tests' own.

#include "system/win32/registry.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tallyra::win32 {
namespace {

constexpr const wchar_t* kKey = L"Software\\ORVO\\tallyra-test";

class RegistryText : public ::testing::Test {
protected:
    void TearDown() override {
        for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
            RegDeleteKeyExW(HKEY_LOCAL_MACHINE, kKey, view, 0);
        }
    }
    static void write(DWORD type, const std::wstring& data, REGSAM view = KEY_WOW64_64KEY) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE | view,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The data as stored, terminator included (two for a list of texts).
        const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
        EXPECT_EQ(RegSetValueExW(key, L"Language", 0, type,
                                 reinterpret_cast<const BYTE*>(data.c_str()), bytes),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static std::optional<std::string> read() {
        return read_short_text(HKEY_LOCAL_MACHINE, kKey, L"Language");
    }
};

TEST_F(RegistryText, ReadsPlainTextAsItIs) {
    const std::vector<std::pair<std::wstring, std::string>> cases = {
        {L"nl", "nl"},
        {L"NL", "NL"},
        {L"nl ", "nl "},
        {L"", ""},
        {L"Nederlands", "Nederlands"},
        {L"fifteen-chars!!", "fifteen-chars!!"},
        {L"caf\u00e9", "caf\xc3\xa9"},
        {std::wstring(1, wchar_t(0xD800)) + L"x", "\xef\xbf\xbdx"}, // unpaired surrogate
    };
    for (const auto& [stored, expected] : cases) {
        write(REG_SZ, stored);
        EXPECT_EQ(read(), expected) << expected;
    }
}

TEST_F(RegistryText, RefusesLongTextOtherTypesAndAMissingValue) {
    EXPECT_EQ(read(), std::nullopt) << "no key";
    write(REG_SZ, L"sixteen-chars!!!");
    EXPECT_EQ(read(), std::nullopt) << "16 characters";
    write(REG_EXPAND_SZ, L"nl");
    EXPECT_EQ(read(), std::nullopt) << "expandable text";
    write(REG_MULTI_SZ, std::wstring(L"nl") + L'\0');
    EXPECT_EQ(read(), std::nullopt) << "list of texts";
    write(REG_BINARY, L"nl");
    EXPECT_EQ(read(), std::nullopt) << "bytes";
}

TEST_F(RegistryText, IgnoresAValueOnlyIn32BitView) {
    write(REG_SZ, L"nl", KEY_WOW64_32KEY);
    EXPECT_EQ(read(), std::nullopt);
}

} // namespace
} // namespace tallyra::win32
