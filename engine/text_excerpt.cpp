/*
 * Checks UTF-8 one sequence at a time and builds short printable excerpts. textExcerpt walks the
 * text with utf8SequenceLength, copies well-formed multibyte sequences, turns each invalid byte
 * into U+FFFD and each ASCII control byte into a space, and appends an ellipsis when text remains
 * after maxCharacters characters.
 */
#include "engine/text_excerpt.h"

namespace zorvane {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";    // U+2026

} // namespace

std::size_t utf8SequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Rejects overlong three-byte forms, and with the next line surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // At least 0x90 after F0 rejects overlong four-byte forms; at most 0x8F after F4 caps at
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string textExcerpt(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Checked before reading: a text of exactly maxCharacters characters gets no ellipsis, and
        // maxCharacters 0 with any text gives "…" alone.
        if (characters == maxCharacters) {
            out += kEllipsis;
            break;
        }
        const std::size_t length = utf8SequenceLength(text.substr(i));
        if (length == 0) {
            out += kReplacement;
            // Skipping one byte lets the next byte start a sequence again.
            i += 1;
        } else if (length == 1) {
            const auto c = static_cast<unsigned char>(text[i]);
            out += c < 0x20 || c == 0x7F ? ' ' : text[i];
            i += 1;
        } else {
            out += text.substr(i, length);
            i += length;
        }
        ++characters;
    }
    return out;
}

} // namespace zorvane
