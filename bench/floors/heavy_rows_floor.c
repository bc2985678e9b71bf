/* Floor of a heavy ten-row five-star request with 反集: ten plain passes over the 100000 numbers,
 * each a plain test of the digits into a set; the sets folded in row order (kept rows
 * intersected, dropped rows subtracted), the complement taken, the result written through one
 * 64 KiB buffer. */
#include "floor_common.h"

/* Each test is given the five digits of a number, most significant first, and returns nonzero when
   that number belongs to the row. */
typedef int (*test_fn)(const int d[5]);

static int big_count(const int d[5]) {
    int n = 0;
    for (int k = 0; k < 5; ++k) n += d[k] >= 5;
    return n;
}
static int odd_count(const int d[5]) {
    int n = 0;
    for (int k = 0; k < 5; ++k) n += d[k] & 1;
    return n;
}
static int two_big(const int d[5]) { return big_count(d) == 2; }
/* This is true for exactly three odd digits with the first or the third digit odd. For example,
   13500 passes: 1, 3 and 5 are odd and d[0] is odd. */
static int three_odd(const int d[5]) { return odd_count(d) == 3 && ((d[0] & 1) || (d[2] & 1)); }
static int pair_sum(const int d[5]) {
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            int s = d[i] + d[j];
            if (s == 5 || s == 9 || s == 13) return 1;
        }
    return 0;
}
static int span3(const int d[5]) {
    int lo = 9, hi = 0;
    for (int k = 0; k < 5; ++k) {
        lo = d[k] < lo ? d[k] : lo;
        hi = d[k] > hi ? d[k] : hi;
    }
    return hi - lo == 3;
}
static int convex(const int d[5]) { return d[2] > d[0] && d[2] > d[4]; }
static int pair_tail(const int d[5]) {
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) {
            int t = (d[i] + d[j]) % 10;
            /* Only pairs whose earlier digit is 5, 7 or 9 count. For example, 5 then 8 sums to 13,
               whose tail 3 gives a hit. */
            if ((t == 1 || t == 3) && (d[i] == 5 || d[i] == 7 || d[i] == 9)) return 1;
        }
    return 0;
}
static int has12(const int d[5]) {
    int one = 0, two = 0;
    for (int k = 0; k < 5; ++k) {
        one += d[k] == 1;
        two += d[k] == 2;
    }
    return one >= 1 && two >= 1;
}
static int positional(const int d[5]) { return d[0] == 1 && d[2] == 3 && d[4] == 5; }
/* Adding 10 keeps the difference non-negative before the modulo. For example, d[1]=1 and d[3]=7
   give (1-7+10)%10 = 4. */
static int difference(const int d[5]) { return (d[1] - d[3] + 10) % 10 == 4; }
static int run2(const int d[5]) {
    for (int k = 0; k + 1 < 5; ++k)
        if (d[k + 1] == d[k] + 1 && d[k] == 4) return 1;
    return 0;
}

int main(void) {
    static const test_fn tests[10] = {two_big, three_odd, pair_sum,   span3,      convex,
                                      pair_tail, has12,   positional, difference, run2};
    /* A kept row narrows the running set by intersection. A row marked 0 here is added to the
       union of dropped numbers instead. */
    static const int kept[10] = {1, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    static floor_set row, running, dropped;
    /* This stays 0 until the first kept row. That row is copied rather than ANDed, because running
       starts all zero and ANDing would leave it empty. */
    int restricted = 0;
    for (int r = 0; r < 10; ++r) {
        /* The row is reused across passes and bits are only ORed in, so it must be cleared first. */
        memset(&row, 0, sizeof row);
        int d[5] = {0, 0, 0, 0, 0};
        for (unsigned v = 0; v < FLOOR_NUMBERS; ++v) {
            row.w[v / 64] |= (uint64_t)(tests[r](d) != 0) << (v % 64);
            /* This steps d like a base-ten odometer, so d always holds the digits of the next v.
               For example, after 00019 comes 00020. */
            for (int k = 4; k >= 0 && ++d[k] == 10; --k) d[k] = 0;
        }
        for (unsigned w = 0; w < (FLOOR_NUMBERS + 63) / 64; ++w) {
            if (!kept[r]) {
                dropped.w[w] |= row.w[w];
            } else if (!restricted) {
                running.w[w] = row.w[w];
            } else {
                running.w[w] &= row.w[w];
            }
        }
        restricted |= kept[r];
    }
    for (unsigned w = 0; w < (FLOOR_NUMBERS + 63) / 64; ++w) {
        /* The result is the complement of (kept intersection minus dropped union). If no row were
           kept, running would stay zero and every number would be written. */
        running.w[w] = ~(running.w[w] & ~dropped.w[w]);
    }
    /* 100000 = 1562*64 + 32, so the complement set the top 32 bits of the last word, past 99999.
       Clearing them keeps floor_write_set from writing numbers at or above 100000. */
    running.w[FLOOR_NUMBERS / 64] &= (UINT64_C(1) << (FLOOR_NUMBERS % 64)) - 1;
    floor_write_set(&running);
    floor_flush();
    return 0;
}
