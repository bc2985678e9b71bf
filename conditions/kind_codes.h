#pragma once
// The names of the kind codes a condition row carries. Each kind's definition lists the codes
// its builder writes; condition_kinds.h says whether a code is known.

namespace zorvane {

namespace kind {
constexpr int kBankerPaired = 101;     // 胆码 with 配 digits
constexpr int kBankerCounted = 102;    // 胆码 with 出次 counts (and 计重)
constexpr int kBankerAlone = 103;      // 胆码 alone
constexpr int kPositionCompound = 201; // 定位胆 复式
constexpr int kPositionHits = 202;     // 定位胆 定位 (plain, 两码合, 两码差, 两码跨)
constexpr int kRepeat = 301;           // 重号
constexpr int kConsecutive = 401;      // 连号
constexpr int kBigSmall = 501;         // 大小
constexpr int kOddEven = 601;          // 单双
constexpr int kSum = 701;              // 和值
constexpr int kSumTail = 801;          // 合尾
constexpr int kSpan = 901;             // 跨度
constexpr int kShape = 1001;           // 异形态
} // namespace kind

} // namespace zorvane
