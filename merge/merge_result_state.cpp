/*
 * Tracks which inputs the result on show was made from, so status() can tell whether it still
 * matches the current boxes and conversion options. now_ follows every edit. A Source snapshot
 * from mergeSource or conversionSource is taken when a result is made and handed back through
 * shown().
 */
#include "merge/merge_result_state.h"

#include <utility>

namespace zorvane::merge {

namespace {

// A text not at hand cannot vouch for the result, so it differs from everything.
bool sameText(const std::shared_ptr<const std::string>& made,
              const std::shared_ptr<const std::string>& now) {
    // Equal pointers skip the string compare; retyped identical text makes a new pointer but still
    // compares equal.
    return made != nullptr && now != nullptr && (made == now || *made == *now);
}

} // namespace

MergeResultState::MergeResultState() {
    now_.a = std::make_shared<const std::string>();
    // A and B start out sharing one empty string.
    now_.b = now_.a;
    conversionChanged(ConversionOptions());
}

// A null text matches nothing, so a result that used this list reads Stale until listTyped
// supplies the text.
void MergeResultState::listEdited(List which) {
    (which == List::A ? now_.a : now_.b).reset();
}

void MergeResultState::listTyped(List which, std::string text) {
    auto& list = which == List::A ? now_.a : now_.b;
    list = std::make_shared<const std::string>(std::move(text));
}

void MergeResultState::conversionChanged(const ConversionOptions& options) {
    now_.chosen = options.conversion();
    now_.groups = options.checkedGroups();
    now_.hits = options.checkedHits();
}

MergeResultState::Source MergeResultState::mergeSource() const {
    Source source;
    source.a = now_.a;
    source.b = now_.b;
    return source;
}

MergeResultState::Source MergeResultState::conversionSource() const {
    Source source = now_;
    // A conversion reads only A, so B is dropped and status() compares the chosen conversion,
    // groups and hits instead.
    source.conversion = true;
    source.b.reset();
    return source;
}

void MergeResultState::shown(Source source) {
    shown_ = std::move(source);
    hasResult_ = true;
}

void MergeResultState::cleared() {
    shown_ = Source();
    hasResult_ = false;
}

ResultStatus MergeResultState::status() const {
    if (!hasResult_) {
        return ResultStatus::None;
    }
    bool same = sameText(shown_.a, now_.a);
    if (shown_.conversion) {
        same = same && shown_.chosen == now_.chosen && shown_.groups == now_.groups &&
               shown_.hits == now_.hits;
    } else {
        same = same && sameText(shown_.b, now_.b);
    }
    return same ? ResultStatus::Current : ResultStatus::Stale;
}

std::string_view MergeResultState::note() const {
    if (status() != ResultStatus::Stale) {
        return {};
    }
    return shown_.conversion ? kStaleConversionNote : kStaleMergeNote;
}

} // namespace zorvane::merge
