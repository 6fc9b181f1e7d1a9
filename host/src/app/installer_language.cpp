#include "app/installer_language.hpp"

#include "system/installer_language.hpp"

namespace tallyra {

namespace {

// The length of the valid UTF-8 sequence starting at `at`, or 0.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const auto continuation = [&](std::size_t i) {
        return at + i < text.size() && (byte(i) & 0xC0U) == 0x80U;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80U) {
        return 1;
    }
    if (lead >= 0xC2U && lead <= 0xDFU) {
        return continuation(1) ? 2 : 0;
    }
    if (lead >= 0xE0U && lead <= 0xEFU) {
        if (!continuation(1) || !continuation(2) || (lead == 0xE0U && byte(1) < 0xA0U) ||
            (lead == 0xEDU && byte(1) >= 0xA0U)) { // overlong or a surrogate
            return 0;
        }
        return 3;
    }
    if (lead >= 0xF0U && lead <= 0xF4U) {
        if (!continuation(1) || !continuation(2) || !continuation(3) ||
            (lead == 0xF0U && byte(1) < 0x90U) || (lead == 0xF4U && byte(1) >= 0x90U)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

// UTF-16 code units of the text decoded, each byte of a broken sequence
// counting as one U+FFFD.
std::size_t utf16_units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence_length(text, at);
        units += length == 4 ? 2 : 1;
        at += length == 0 ? 1 : length;
    }
    return units;
}

std::string_view without_line_end(std::string_view text) {
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::optional<std::string> installer_language_in(std::string_view content) {
    std::string_view value = without_line_end(content);
    if (utf16_units(value) > kMaxLanguageUnits) {
        return std::nullopt;
    }
    value = value.substr(0, value.find('\0'));
    // No character outside ASCII lower-cases to one of these letters, so
    // ASCII lower-casing (free of the locale) decides exactly as full Unicode
    // lower-casing would.
    std::string lower;
    for (const char c : value) {
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    if (lower == "nl" || lower == "en") {
        return lower;
    }
    return std::nullopt;
}

std::optional<std::string> installer_language(const std::filesystem::path& file) {
    const auto text = system::installer_language_text(file);
    return text ? installer_language_in(*text) : std::nullopt;
}

} // namespace tallyra
