/*
 * Keeps one flag byte per number of a width, indexed by its value, and combines lists by flipping
 * bits. Callers set bits with mark or markAll, fold one bit into another with intersect or
 * subtract, then read the survivors back with countWith or list. intersect and subtract clear the
 * `with` bit everywhere, so that bit is free again for the next operand. list copies each
 * surviving record from a table of every number of the width written out once, so no number is
 * formatted on its own.
 */
#include "engine/number_set.h"

#include <cstring>

namespace zorvane {

namespace {
constexpr std::array<std::size_t, kMaxIndexedWidth + 1> kPowersOfTen = {1,     10,     100,    1000,
                                                                        10000, 100000, 1000000};
} // namespace

// width_ is declared before flags_, so it is already clamped to 1 ... 6 when it indexes
// kPowersOfTen; width 3 gives 1000 zero flags.
NumberSet::NumberSet(int width)
    : width_(std::clamp(width, 1, kMaxIndexedWidth)), flags_(kPowersOfTen[width_], 0) {}

void NumberSet::mark(std::string_view list, Flags flag) {
    // forEachNumber visits only tokens of exactly width_ digits, so every value is below 10^width_
    // and indexes flags_ in range.
    forEachNumber(list, width_,
                  [&](int v, const char*) { flags_[static_cast<std::size_t>(v)] |= flag; });
}

void NumberSet::markAll(Flags flag) {
    for (Flags& f : flags_) {
        f |= flag;
    }
}

void NumberSet::intersect(Flags flag, Flags with) {
    for (Flags& f : flags_) {
        // With flag kIn and with kOther, a number marked kIn but not kOther loses kIn; every
        // number then loses kOther.
        if ((f & with) == 0) {
            f &= static_cast<Flags>(~flag);
        }
        f &= static_cast<Flags>(~with);
    }
}

void NumberSet::subtract(Flags flag, Flags with) {
    for (Flags& f : flags_) {
        if ((f & with) != 0) {
            f &= static_cast<Flags>(~flag);
        }
        f &= static_cast<Flags>(~with);
    }
}

std::size_t NumberSet::countWith(Flags wanted, Flags unwanted) const {
    std::size_t hits = 0;
    for (Flags f : flags_) {
        hits += ((f & wanted) == wanted && (f & unwanted) == 0) ? 1 : 0;
    }
    return hits;
}

namespace {
// Records are copied eight bytes at a time (one move instruction); the bytes past a record are
// overwritten by the next one or cut off at the end.
constexpr std::size_t kCopy = 8;

// Every number of a width written out once, ascending, plus kCopy bytes of slack: records are
// copied from here. Each width's table is made on its first use only.
std::string writeAllNumbers(int w) {
    const std::size_t record = static_cast<std::size_t>(w) + 1;
    // A record is the digits and one space: width 2 gives 100 records of 3 bytes, 300 bytes, plus
    // kCopy bytes of slack.
    std::string out(kPowersOfTen[static_cast<std::size_t>(w)] * record + kCopy, ' ');
    std::array<char, kMaxIndexedWidth + 1> text{};
    text.fill('0');
    text[static_cast<std::size_t>(w)] = ' ';
    char* const last = text.data() + w - 1;
    // Stops once only the slack is left, after exactly 10^w records, so the slack stays spaces.
    for (std::size_t o = 0; o + kCopy < out.size(); o += record) {
        std::copy_n(text.data(), record, out.data() + o);
        // Adds one to the last digit and carries leftward: "09 " becomes "10 ".
        for (char* c = last; c >= text.data(); --c) { // odometer step
            if (++*c <= '9') {
                break;
            }
            *c = '0';
        }
    }
    return out;
}

const std::string& writtenNumbers(int width) {
    switch (width) {
    case 1: {
        static const std::string t = writeAllNumbers(1);
        return t;
    }
    case 2: {
        static const std::string t = writeAllNumbers(2);
        return t;
    }
    case 3: {
        static const std::string t = writeAllNumbers(3);
        return t;
    }
    case 4: {
        static const std::string t = writeAllNumbers(4);
        return t;
    }
    case 5: {
        static const std::string t = writeAllNumbers(5);
        return t;
    }
    // width_ is clamped to 1 ... 6, so only width 6 reaches this case.
    default: {
        static const std::string t = writeAllNumbers(6);
        return t;
    }
    }
}
} // namespace

std::string NumberSet::list(Flags wanted, Flags unwanted) const {
    const std::size_t record = static_cast<std::size_t>(width_) + 1;
    const std::size_t hits = countWith(wanted, unwanted);
    const std::string& all = writtenNumbers(width_);
    // When every number passes, the table's prefix already is the answer.
    if (hits == flags_.size()) {
        return all.substr(0, hits * record);
    }
    std::string out(hits * record + kCopy, ' ');
    char* o = out.data();
    const char* from = all.data();
    for (Flags f : flags_) {
        if ((f & wanted) == wanted && (f & unwanted) == 0) {
            // Eight bytes are copied though a record has at most seven; the extra bytes are
            // overwritten by the next record, and both out and the table have kCopy bytes of
            // slack, so the last copy stays in bounds.
            std::memcpy(o, from, kCopy);
            o += record;
        }
        from += record;
    }
    // Cuts off the slack and any bytes spilled past the last record.
    out.resize(hits * record);
    return out;
}

} // namespace zorvane
