#include "draws/text_decoding.h"

#include "engine/text_excerpt.h"
#include "files/file_io.h"

#include <cerrno>
#include <cstddef>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <iconv.h>
#endif
#include <optional>

namespace zorvane::draws {

namespace {

files::Failure refusal(std::string reason) {
    return files::Failure{0, std::move(reason), -1};
}

std::size_t lineAt(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

std::string hexByte(unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// A byte no text holds: NUL and the C0 controls other than tab, line ends, vertical tab and
// form feed, and DEL.
bool isControl(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') || c == 0x7F;
}

std::optional<files::Failure> binaryProblem(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isControl(c)) {
            return refusal("是二进制数据，不是文本（第" + std::to_string(lineAt(text, i)) +
                           "行有控制字节 " + hexByte(c) + "）");
        }
    }
    return std::nullopt;
}

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t utf8SequenceAt(std::string_view s, std::size_t i) {
    return utf8SequenceLength(s.substr(i));
}

// Where the first byte that is not UTF-8 is; npos when all are.
std::size_t firstNonUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = utf8SequenceAt(s, i);
        if (n == 0) {
            return i;
        }
        i += n;
    }
    return std::string_view::npos;
}

// How many UTF-8 Chinese characters (three bytes, E3..E9 first) `line` holds, and the longest
// run of them. GBK text is rarely well-formed UTF-8 this way: three bytes at a time, and not
// twice in a row.
struct Utf8Evidence {
    std::size_t characters = 0;
    std::size_t longestRun = 0;
};

Utf8Evidence utf8Evidence(std::string_view line) {
    Utf8Evidence evidence;
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        const std::size_t n = c >= 0x80 ? utf8SequenceAt(line, i) : 1;
        if (n == 3 && c >= 0xE3 && c <= 0xE9) {
            ++evidence.characters;
            evidence.longestRun = std::max(evidence.longestRun, ++run);
            i += 3;
        } else {
            run = 0;
            i += n == 0 ? 1 : n;
        }
    }
    return evidence;
}

// Text that is UTF-8 in part: a line of well-formed UTF-8 Chinese beside a line that is not
// UTF-8, or a line not UTF-8 holding a run of UTF-8 Chinese. Gives the reason.
std::optional<files::Failure> mixedProblem(std::string_view text) {
    std::size_t utf8Line = 0, otherLine = 0;
    std::size_t line = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view l = text.substr(start, end - start);
        const Utf8Evidence evidence = utf8Evidence(l);
        if (firstNonUtf8(l) == std::string_view::npos) {
            if (utf8Line == 0 && evidence.characters >= 2) {
                utf8Line = line;
            }
        } else {
            if (evidence.longestRun >= 3) {
                return refusal("混用了多种编码：第" + std::to_string(line) +
                               "行一部分是 UTF-8，一部分不是；请把整个文件另存为 UTF-8 后再读入");
            }
            if (otherLine == 0) {
                otherLine = line;
            }
        }
        if (utf8Line != 0 && otherLine != 0) {
            return refusal("混用了多种编码：第" + std::to_string(utf8Line) + "行是 UTF-8，第" +
                           std::to_string(otherLine) +
                           "行不是；请把整个文件另存为一种编码后再读入");
        }
        start = end + 1;
        ++line;
    }
    return std::nullopt;
}

#ifdef __EMSCRIPTEN__
// The page's engine decodes with the browser's own tables (TextDecoder, as strict as iconv with
// `fatal`) instead of carrying the C library's, which would more than double its download. Gives
// the UTF-8 text, or, at a byte it cannot read, the text before it and `badAt` set.
// clang-format off
EM_JS(char*, decodeWithHost,
      (const char* bytes, std::size_t size, const char* label, std::size_t* outSize, int* badAt), {
          const input = HEAPU8.subarray(bytes, bytes + size);
          let text;
          HEAP32[badAt >> 2] = 0;
          try {
              text = new TextDecoder(UTF8ToString(label), {fatal : true}).decode(input);
          } catch (e) {
              text = new TextDecoder(UTF8ToString(label)).decode(input);
              const at = text.indexOf("\uFFFD");
              text = text.slice(0, at < 0 ? text.length : at);
              HEAP32[badAt >> 2] = 1;
          }
          const length = lengthBytesUTF8(text);
          const out = _malloc(length + 1);
          stringToUTF8(text, out, length + 1);
          HEAPU32[outSize >> 2] = length;
          return out;
      });
// clang-format on

files::Result<std::string> convert(std::string_view bytes, const char* from, const char* name) {
    std::size_t size = 0;
    int bad = 0;
    char* decoded = decodeWithHost(bytes.data(), bytes.size(), from, &size, &bad);
    std::string out(decoded, size);
    std::free(decoded);
    if (bad != 0) {
        return refusal("第" + std::to_string(lineAt(out, out.size())) + "行有既不是 UTF-8 也不是 " +
                       name + " 的字节，可能混用了多种编码或不是文本");
    }
    return out;
}
#else
// `bytes` converted from `from` to UTF-8 by the C library; on a byte it cannot read, the line of
// the text converted so far where it stopped.
files::Result<std::string> convert(std::string_view bytes, const char* from, const char* name) {
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return refusal(std::string("无法按 ") + name + " 解码：系统不支持这种编码");
    }
    std::string out(bytes.size() + bytes.size() / 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t used = 0;
    std::optional<files::Failure> failure;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (done != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        const std::size_t line = lineAt(std::string_view(out.data(), used), used);
        failure =
            refusal(errno == EINVAL ? std::string("在末尾（第") + std::to_string(line) +
                                          "行）有不完整的 " + name + " 字符"
                                    : "第" + std::to_string(line) + "行有既不是 UTF-8 也不是 " +
                                          name + " 的字节，可能混用了多种编码或不是文本");
        break;
    }
    iconv_close(cd);
    if (failure) {
        return *failure;
    }
    out.resize(used);
    return out;
}
#endif

// UTF-16 without a byte order mark: about every other byte zero, as ASCII and digits are in it.
bool looksLikeUtf16(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 1024);
    std::size_t zeros = 0;
    for (char c : head) {
        zeros += c == '\0' ? 1 : 0;
    }
    return head.size() >= 4 && zeros * 3 >= head.size() && zeros * 3 <= head.size() * 2;
}

} // namespace

bool isUtf8(std::string_view text) {
    return firstNonUtf8(text) == std::string_view::npos;
}

std::string withAsciiForms(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A plain loop: find_first_of would call memchr once a byte.
        std::size_t next = i;
        while (next < text.size() && text[next] != '\xE3' && text[next] != '\xEF') {
            ++next;
        }
        if (next == text.size()) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, next - i));
        i = next;
        const std::string_view rest = text.substr(i);
        char ascii = 0;
        if (rest.size() >= 3) {
            const auto b1 = static_cast<unsigned char>(rest[1]);
            const auto b2 = static_cast<unsigned char>(rest[2]);
            if (rest[0] == '\xEF' && b1 == 0xBC && b2 >= 0x90 && b2 <= 0x99) {
                ascii = static_cast<char>('0' + (b2 - 0x90));
            } else if (rest.starts_with("\uFF0C") || rest.starts_with("\u3001")) {
                ascii = ',';
            } else if (rest.starts_with("\uFF1B")) {
                ascii = ';';
            } else if (rest.starts_with("\uFF5C")) {
                ascii = '|';
            } else if (rest.starts_with("\uFF0D")) {
                ascii = '-';
            } else if (rest.starts_with("\u3000")) {
                ascii = ' ';
            }
        }
        if (ascii != 0) {
            out += ascii;
            i += 3;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

files::Result<DecodedText> decodeText(std::string_view bytes, Encoding encoding) {
    DecodedText decoded;
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (littleEndian || bytes.starts_with("\xFE\xFF")) {
        files::Result<std::string> text =
            convert(bytes.substr(2), littleEndian ? "UTF-16LE" : "UTF-16BE", "UTF-16");
        if (!text) {
            return text.failure();
        }
        if (auto problem = binaryProblem(*text)) {
            return *problem;
        }
        decoded.encoding = "UTF-16";
        decoded.text = withAsciiForms(*text);
        return decoded;
    }
    if (looksLikeUtf16(bytes)) {
        return refusal("像是没有字节顺序标记的 UTF-16 文本，请另存为 UTF-8 或带标记的 UTF-16 "
                       "后再读入");
    }
    if (auto problem = binaryProblem(bytes)) {
        return *problem;
    }
    const bool marked = bytes.starts_with(files::kByteOrderMark);
    const std::string_view body = marked ? bytes.substr(3) : bytes;
    if (encoding != Encoding::Gb18030) {
        const std::size_t bad = firstNonUtf8(body);
        if (bad == std::string_view::npos) {
            decoded.encoding = "UTF-8";
            decoded.text = withAsciiForms(body);
            return decoded;
        }
        if (encoding == Encoding::Utf8 || marked) {
            return refusal("第" + std::to_string(lineAt(body, bad)) + "行不是有效的 UTF-8 文本" +
                           (marked ? "（文件开头标明是 UTF-8），可能混用了多种编码" : ""));
        }
        if (auto problem = mixedProblem(body)) {
            return *problem;
        }
    }
    files::Result<std::string> text = convert(body, "GB18030", "GB18030");
    if (!text) {
        return text.failure();
    }
    decoded.encoding = "GB18030";
    decoded.text = withAsciiForms(*text);
    return decoded;
}

} // namespace zorvane::draws
