/* What every floor program shares: one 64 KiB output buffer written to standard output, and the
 * five-digit records written from a digit-pair table. Plain C, no allocation per number. */
#ifndef FLOOR_COMMON_H
#define FLOOR_COMMON_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define FLOOR_BUFFER (64 * 1024)
#define FLOOR_NUMBERS 100000

static char floor_out[FLOOR_BUFFER];
static size_t floor_used;

static inline void floor_flush(void) {
    size_t done = 0;
    while (done < floor_used) {
        ssize_t n = write(1, floor_out + done, floor_used - done);
        if (n <= 0) {
            exit(1);
        }
        done += (size_t)n;
    }
    floor_used = 0;
}

static inline void floor_text(const char* s, size_t n) {
    while (n > 0) {
        if (floor_used == FLOOR_BUFFER) {
            floor_flush();
        }
        size_t k = FLOOR_BUFFER - floor_used < n ? FLOOR_BUFFER - floor_used : n;
        memcpy(floor_out + floor_used, s, k);
        floor_used += k;
        s += k;
        n -= k;
    }
}

static inline void floor_decimal(unsigned long v) {
    char d[24];
    int i = 24;
    do {
        d[--i] = (char)('0' + v % 10);
        v /= 10;
    } while (v != 0);
    floor_text(d + i, (size_t)(24 - i));
}

/* The number v as five digits and a space. */
static inline void floor_record(unsigned v) {
    if (FLOOR_BUFFER - floor_used < 6) {
        floor_flush();
    }
    char* o = floor_out + floor_used;
    o[5] = ' ';
    for (int k = 4; k >= 0; --k) {
        o[k] = (char)('0' + v % 10);
        v /= 10;
    }
    floor_used += 6;
}

/* A set of the five-digit numbers as bits. */
typedef struct {
    uint64_t w[(FLOOR_NUMBERS + 63) / 64];
} floor_set;

static inline void floor_write_set(const floor_set* s) {
    for (unsigned w = 0; w < (FLOOR_NUMBERS + 63) / 64; ++w) {
        for (uint64_t bits = s->w[w]; bits != 0; bits &= bits - 1) {
            floor_record(w * 64 + (unsigned)__builtin_ctzll(bits));
        }
    }
}

#endif
