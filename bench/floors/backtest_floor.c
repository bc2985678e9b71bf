/* Floor of a five-star backtest of one row (2大3小) over a history file of lines "LABEL DIGITS":
 * the row's set made in one plain pass, the file read into one buffer sized from the file, and
 * per line the draw looked up and "LABEL<TAB>DIGITS<TAB>hit|miss" written through one 64 KiB
 * buffer, then the summary line. */
#include "floor_common.h"

#include <fcntl.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    static floor_set row;
    unsigned covered = 0;
    int d[5] = {0, 0, 0, 0, 0};
    for (unsigned v = 0; v < FLOOR_NUMBERS; ++v) {
        int big = 0;
        for (int k = 0; k < 5; ++k) big += d[k] >= 5;
        if (big == 2) {
            row.w[v / 64] |= UINT64_C(1) << (v % 64);
            ++covered;
        }
        for (int k = 4; k >= 0 && ++d[k] == 10; --k) d[k] = 0;
    }
    int fd = open(argv[1], O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) return 1;
    char* text = malloc((size_t)st.st_size + 1);
    size_t size = 0;
    for (ssize_t n; (n = read(fd, text + size, (size_t)st.st_size + 1 - size)) > 0;) size += (size_t)n;
    close(fd);
    unsigned long draws = 0, hits = 0;
    for (size_t at = 0; at < size;) {
        const char* line = text + at;
        const char* end = memchr(line, '\n', size - at);
        size_t length = end ? (size_t)(end - line) : size - at;
        at += length + 1;
        const char* space = memchr(line, ' ', length);
        if (!space || line + length - space - 1 != 5) continue;
        const char* digits = space + 1;
        unsigned v = 0;
        for (int k = 0; k < 5; ++k) v = v * 10 + (unsigned)(digits[k] - '0');
        int hit = (row.w[v / 64] >> (v % 64)) & 1;
        floor_text(line, (size_t)(space - line));
        floor_text("\t", 1);
        floor_text(digits, 5);
        floor_text(hit ? "\thit\n" : "\tmiss\n", hit ? 5 : 6);
        ++draws;
        hits += (unsigned long)hit;
    }
    floor_text("summary\t", 8);
    floor_decimal(hits);
    floor_text("/", 1);
    floor_decimal(draws);
    floor_text("\t", 1);
    floor_decimal(covered);
    floor_text("/100000\n", 8);
    floor_flush();
    free(text);
    return 0;
}
