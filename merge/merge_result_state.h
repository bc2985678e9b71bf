#pragma once
// Whether the result on show in the merge tool (组合结果) is still what its inputs give. A
// merge reads lists A and B; a conversion reads list A, the chosen conversion and its boxes (the
// position groups and 中出 counts). Once either has put a result on show, changing what it read
// makes the result stale: it stays, marked, until the next merge or conversion. A change that
// brings the inputs back to what the result was made from makes it current again. Changes to what
// a result does not read (B after a conversion, the conversion boxes after a merge) leave it
// current.
//
// Use, from any front end:
//   - tell every change of the inputs: listEdited() as soon as a box's text changes, listTyped()
//     with the text once it is at hand (at once, or after a pause for a long paste; until then
//     the list counts as changed), conversionChanged() after every change of the conversion's
//     settings;
//   - take the source when the work starts (mergeSource() or conversionSource(), after reading
//     the boxes) and hand it to shown() when its result is put on show, so that a change made
//     while a conversion runs marks its result at once;
//   - cleared() when the result box is emptied;
//   - draw status(): Current as usual, Stale greyed with note(), None for an empty box.
// The class holds the texts shared, not copied, between the inputs and the source of the result.

#include "merge/conversion_options.h"
#include "merge/star_conversion.h"

#include <memory>
#include <string>
#include <string_view>

namespace zorvane::merge {

enum class List { A, B };

enum class ResultStatus {
    None,    // no merge or conversion result on show
    Current, // the inputs are what the result was made from
    Stale,   // what the result read has changed since
};

inline constexpr std::string_view kStaleMergeNote = "A组或B组已改变，请重新合并";
inline constexpr std::string_view kStaleConversionNote = "A组或转换设置已改变，请重新转换";

class MergeResultState {
public:
    // What one result is made from: the texts and settings it read.
    class Source {
    private:
        friend class MergeResultState;
        bool conversion = false; // else a merge
        std::shared_ptr<const std::string> a;
        std::shared_ptr<const std::string> b; // not read by a conversion
        Conversion chosen = kDefaultConversion;
        GroupChoice groups;
        HitChoice hits;
    };

    // Both boxes empty, the conversion settings of a fresh ConversionOptions, no result.
    MergeResultState();

    // The text of box `which` has changed; it counts as changed until listTyped() gives it.
    void listEdited(List which);
    // The text of box `which` as it stands now, as typed (before any reading).
    void listTyped(List which, std::string text);
    // The conversion's settings as they stand now.
    void conversionChanged(const ConversionOptions& options);

    // What a merge started now reads (the operation itself is no input: another one is another
    // merge), and what a conversion started now reads.
    Source mergeSource() const;
    Source conversionSource() const;

    // The result made from `source` is on show.
    void shown(Source source);
    // The result box was emptied.
    void cleared();

    ResultStatus status() const;
    // What a stale result's note says (it names what the result read); empty unless stale.
    std::string_view note() const;

private:
    // The inputs as they stand; a list is null while its text is not at hand.
    Source now_;
    Source shown_;
    bool hasResult_ = false;
};

} // namespace zorvane::merge
