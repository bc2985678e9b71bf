/*
 * Normalizes a typed list in one scan, recording its star count, piece count and invalid pieces
 * along the way. readList produces a ListReading that TypedList::apply moves into place, so the
 * reading can be made apart from the box that keeps it. separatorAt and fullWidthDigitAt recognize
 * the multi-byte UTF-8 separators and digits byte by byte. The remaining functions build captions
 * and messages from a TypedList's counts.
 */
#include "merge/list_reading.h"
#include "engine/text_excerpt.h"

#include "engine/number_list.h"

#include <algorithm>
#include <utility>

namespace zorvane::merge {

namespace {

// Length in bytes of the separator starting at `i`, or 0 when none starts there.
std::size_t separatorAt(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    switch (s[i]) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case ',':
    case ';':
        return 1;
    default:
        break;
    }
    // The three-byte forms need two more bytes after i, so a shorter tail is never a separator.
    if (i + 2 >= s.size()) {
        return 0;
    }
    // U+3000 ideographic space: E3 80 80.
    if (byte(i) == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) {
        return 3;
    }
    // U+FF0C "，" and U+FF1B "；": EF BC 8C and EF BC 9B.
    if (byte(i) == 0xEF && byte(i + 1) == 0xBC && (byte(i + 2) == 0x8C || byte(i + 2) == 0x9B)) {
        return 3;
    }
    return 0;
}

// The digit 0 ... 9 of a full-width digit "０" ... "９" (EF BC 90 ... EF BC 99) starting at `i`,
// or -1.
int fullWidthDigitAt(std::string_view s, std::size_t i) {
    if (i + 2 >= s.size() || static_cast<unsigned char>(s[i]) != 0xEF ||
        static_cast<unsigned char>(s[i + 1]) != 0xBC) {
        return -1;
    }
    const unsigned char last = static_cast<unsigned char>(s[i + 2]);
    return last >= 0x90 && last <= 0x99 ? last - 0x90 : -1;
}

} // namespace

ListReading readList(std::string_view typed) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    ListReading r;
    // Nothing grows the text but the space after the last piece.
    r.normalized.reserve(typed.size() + 1);
    std::size_t i = 0;
    const std::size_t n = typed.size();
    while (i < n) {
        if (const std::size_t sep = separatorAt(typed, i); sep > 0) {
            i += sep;
            continue;
        }
        // Only checked where a piece would start; a mark inside a piece stays part of that piece.
        if (typed.substr(i).starts_with(kByteOrderMark)) {
            i += kByteOrderMark.size();
            continue;
        }
        const std::size_t start = r.normalized.size();
        bool digitsOnly = true;
        while (i < n && separatorAt(typed, i) == 0) {
            // A full-width digit becomes one ASCII digit, so "１２" is a two-star piece made from
            // six input bytes.
            if (const int digit = fullWidthDigitAt(typed, i); digit >= 0) {
                r.normalized.push_back(static_cast<char>('0' + digit));
                i += 3;
                continue;
            }
            digitsOnly = digitsOnly && typed[i] >= '0' && typed[i] <= '9';
            r.normalized.push_back(typed[i]);
            ++i;
        }
        const std::size_t length = r.normalized.size() - start;
        // The first piece sets the star count even when it is not all digits, and that piece is
        // then invalid itself.
        if (r.count == 0) {
            r.firstLength = static_cast<int>(length);
        }
        // For "123 45 ６７８" this gives "123 45 678 " with count 3, firstLength 3, and 45 as the one
        // invalid piece.
        if (!digitsOnly || static_cast<int>(length) != r.firstLength) {
            ++r.invalid;
            if (r.invalidPieces.size() < kInvalidPiecesKept) {
                r.invalidPieces.emplace_back(r.normalized, start, length);
            }
        }
        r.normalized.push_back(' ');
        ++r.count;
    }
    return r;
}

void TypedList::apply(ListReading reading) {
    text_ = std::move(reading.normalized);
    count_ = reading.count;
    invalid_ = reading.invalid;
    invalidPieces_ = std::move(reading.invalidPieces);
    // An empty reading keeps the earlier star count, so a cleared box keeps the star count its
    // last pieces gave it.
    if (reading.count > 0) {
        stars_ = reading.firstLength;
    }
}

std::string TypedList::numbers() const {
    if (invalid_ == 0) {
        return text_;
    }
    std::string kept;
    kept.reserve(text_.size());
    std::size_t at = 0;
    while (at < text_.size()) {
        const std::size_t end = text_.find(' ', at); // every piece ends with its space
        const std::string_view piece(text_.data() + at, end - at);
        // Applies the same test readList used, against the kept star count.
        if (static_cast<int>(piece.size()) == stars_ &&
            std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            kept.append(piece);
            kept.push_back(' ');
        }
        at = end + 1;
    }
    return kept;
}

std::string boxCountCaption(int count, int invalid) {
    // count includes the invalid pieces, so 4 pieces with 1 invalid give the caption for 3.
    std::string caption = countCaption(count - invalid);
    if (invalid > 0) {
        caption += "（另有" + std::to_string(invalid) + "个无效）";
    }
    return caption;
}

std::string invalidPiecesText(const TypedList& list, std::size_t limit) {
    std::string text;
    const std::vector<std::string>& pieces = list.invalidPieces();
    const std::size_t shown = std::min(limit, pieces.size());
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i == 0 ? "" : " ") + textExcerpt(pieces[i], 20);
    }
    // Compares against the full invalid count rather than the kept examples, so "…" also appears
    // when more than kInvalidPiecesKept were found.
    if (static_cast<std::size_t>(list.invalid()) > shown) {
        text += " …";
    }
    return text;
}

std::string unreadPiecesMessage(const TypedList& list, std::string_view where,
                                std::string_view action, std::size_t shown) {
    if (list.invalid() == 0) {
        return {};
    }
    return std::string(where) + " 中有 " + std::to_string(list.invalid()) + " 个不是 " +
           std::to_string(list.stars()) + " 位数字的号码，不参与" + std::string(action) + "：" +
           invalidPiecesText(list, shown);
}

bool resultActionsAllowed(std::string_view resultText) {
    const std::size_t space = resultText.find(' ');
    // Empty text, text without a space, or text starting with one allows no action.
    if (space == std::string_view::npos || space == 0) {
        return false;
    }
    // Characters, not bytes: UTF-8 continuation bytes do not start a character.
    int characters = 0;
    for (char c : resultText.substr(0, space)) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    // Counting characters makes "第1期" count as 3, not as its UTF-8 byte length.
    return characters <= 5;
}

} // namespace zorvane::merge
