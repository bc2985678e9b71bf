/* Floor of the five-star full list: every five-digit number and a space, written through one
 * 64 KiB buffer. */
#include "floor_common.h"

int main(void) {
    for (unsigned v = 0; v < FLOOR_NUMBERS; ++v) {
        floor_record(v);
    }
    floor_flush();
    return 0;
}
