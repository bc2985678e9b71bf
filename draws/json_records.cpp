#include "draws/json_records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace zorvane::draws::importing {

namespace {

// JSON nested deeper than this is refused before it is parsed: a history needs three levels.
constexpr int kDeepestJson = 16;
// A record with more fields than this is no record of a draw.
constexpr std::size_t kMostFields = 256;

files::Failure refusal(std::string reason) {
    return files::Failure{0, std::move(reason), -1};
}

// How deep the arrays and objects of `text` nest, looked at before parsing so that a deep
// document is refused at once; stops counting past `limit`.
int jsonDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Collects the records of a JSON document as it is parsed, without building the document: the
// objects of the top-level array, or of the first member array of the top-level object that
// holds any. A field's value is its text: a string as it is, a number as written, an array of
// plain values joined by commas ([1,2,3,4,5]); an object inside a record is no value.
class RecordCollector {
public:
    using json = nlohmann::json;

    std::vector<std::string> header;
    std::vector<std::vector<std::string>> records;
    std::size_t errorByte = 0;
    bool tooManyFields = false;

    bool null() { return value(""); }
    bool boolean(bool v) { return value(v ? "true" : "false"); }
    bool number_integer(json::number_integer_t v) { return value(std::to_string(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return value(std::to_string(v)); }
    bool number_float(json::number_float_t, const json::string_t& written) {
        return value(written);
    }
    bool string(json::string_t& v) { return value(v); }
    bool binary(json::binary_t&) { return value(""); }

    bool start_object(std::size_t) {
        if (recordsDepth_ > 0 && depth() == recordsDepth_) { // an element of the records' array
            records.emplace_back();
            inRecord_ = true;
        }
        stack_.push_back(false);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        if (inRecord_ && depth() == recordsDepth_) {
            inRecord_ = false;
        }
        return true;
    }
    bool key(json::string_t& name) {
        if (!inRecord_ || depth() != recordsDepth_ + 1) {
            return true;
        }
        const auto found = columns_.find(name);
        if (found != columns_.end()) {
            field_ = found->second;
            return true;
        }
        if (header.size() == kMostFields) {
            tooManyFields = true;
            return false;
        }
        field_ = header.size();
        columns_.emplace(name, field_);
        header.push_back(name);
        return true;
    }
    bool start_array(std::size_t) {
        const bool topArray = stack_.empty();
        const bool memberArray = depth() == 1 && !stack_[0] && !taken_;
        if (topArray || memberArray) {
            recordsDepth_ = depth() + 1;
            recordsBefore_ = records.size();
        } else if (inRecord_ && depth() == recordsDepth_ + 1) {
            joining_ = true;
            joined_.clear();
        }
        stack_.push_back(true);
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        if (joining_ && depth() == recordsDepth_ + 1) {
            joining_ = false;
            set(joined_);
        } else if (depth() + 1 == recordsDepth_) {
            taken_ = records.size() > recordsBefore_;
            recordsDepth_ = 0;
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        errorByte = position;
        return false;
    }

private:
    std::size_t depth() const { return stack_.size(); }

    bool value(const std::string& text) {
        if (joining_ && depth() == recordsDepth_ + 2) {
            if (!joined_.empty()) {
                joined_ += ',';
            }
            joined_ += text;
        } else if (inRecord_ && depth() == recordsDepth_ + 1) {
            set(text);
        }
        return true;
    }
    void set(const std::string& text) {
        std::vector<std::string>& record = records.back();
        if (record.size() <= field_) {
            record.resize(field_ + 1);
        }
        record[field_] = text;
    }

    std::vector<bool> stack_;      // true: an array
    std::size_t recordsDepth_ = 0; // the depth of the records' array once inside it; 0 outside
    std::size_t recordsBefore_ = 0;
    bool inRecord_ = false;
    bool taken_ = false;
    bool joining_ = false;
    std::string joined_;
    std::size_t field_ = 0;
    std::unordered_map<std::string, std::size_t> columns_;
};

} // namespace

files::Result<JsonRecords> jsonRecords(std::string_view text) {
    if (jsonDepth(text, kDeepestJson) > kDeepestJson) {
        return refusal("JSON 嵌套超过" + std::to_string(kDeepestJson) + "层，不是开奖记录");
    }
    RecordCollector collector;
    if (!nlohmann::json::sax_parse(text, &collector)) {
        if (collector.tooManyFields) {
            return refusal("JSON 记录的字段超过" + std::to_string(kMostFields) +
                           "个，不是开奖记录");
        }
        std::size_t line = 1;
        for (std::size_t i = 0; i + 1 < collector.errorByte && i < text.size(); ++i) {
            line += text[i] == '\n' ? 1 : 0;
        }
        return refusal("不是有效的 JSON（第" + std::to_string(line) + "行附近有错）");
    }
    if (collector.records.empty()) {
        return refusal("JSON 中没有由对象组成的数组，读不出开奖记录");
    }
    JsonRecords out{std::move(collector.header), std::move(collector.records)};
    for (std::vector<std::string>& record : out.records) {
        record.resize(out.header.size());
    }
    return out;
}

bool looksLikeJson(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '[' || text[first] == '{');
}

} // namespace zorvane::draws::importing
