/*
 * Builds the number list of a scheme. The settings are checked against the row count, then the
 * rows are generated with the conditionKinds table, keeping no per-row sets, and the text is
 * returned. Every failure comes back as a files::Failure with 0; the text and file entry points
 * first read the scheme, and listOf passes on any read failure.
 */
#include "editing/scheme_list.h"

#include "conditions/condition_kinds.h"
#include "editing/editor.h"
#include "engine/generation.h"

#include <exception>

namespace zorvane::editing {

namespace {

files::Result<std::string> listOf(const SchemeReading& reading) {
    if (!reading.ok()) {
        return reading.failure();
    }
    return schemeList(*reading);
}

} // namespace

files::Result<std::string> schemeList(const Scheme& scheme) {
    // Checking first returns a settings problem as a Failure rather than as an exception from
    // generate.
    if (std::string problem = optionsProblem(scheme.options, scheme.rows.size());
        !problem.empty()) {
        return files::Failure{0, std::move(problem)};
    }
    try {
        return zorvane::generate(scheme.rows, scheme.options, conditionKinds(), RowSets::Dropped)
            .text();
    } catch (const std::exception& e) {
        return files::Failure{0, runFailureMessage(scheme.rows, e)};
    }
}

files::Result<std::string> schemeListOfText(std::string_view text) {
    return listOf(readScheme(text, conditionKinds()));
}

files::Result<std::string> schemeListOfFile(const std::string& path) {
    return listOf(readSchemeFile(path, conditionKinds()));
}

} // namespace zorvane::editing
