/* Runs two commands in turn, A B A B ..., as whole processes with their output thrown away, and
 * prints the median wall time, CPU time, minor page faults and peak memory of each, and the
 * median of the pairwise ratios A/B.
 *
 *   side_by_side RUNS COMMAND_A ... -- COMMAND_B ...
 *
 * One unpaired warm-up run of each comes first. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Each field holds one run: wall and CPU time in milliseconds, minor page faults, and peak
   resident size divided by 1024. */
typedef struct {
    double wall, cpu, faults, rss;
} sample;

/* The command runs once as a child process, with its standard output sent to /dev/null. wait4
   returns the child's own resource use. Wall time spans the fork, exec and wait. */
static sample run(char** argv) {
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execvp(argv[0], argv);
        /* The child reaches this point only if execvp fails. _exit skips the stdio flushing that
           plain exit would run in the child. */
        _exit(127);
    }
    int status;
    struct rusage ru;
    wait4(pid, &status, 0, &ru);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    /* A nonzero exit, an exec failure (127) or a death by signal stops the whole comparison with
       status 1. */
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
        exit(1);
    }
    sample s;
    /* The nanosecond difference may be negative; added to the whole seconds in milliseconds, the
       total still comes out right. */
    s.wall = (double)(t1.tv_sec - t0.tv_sec) * 1e3 + (double)(t1.tv_nsec - t0.tv_nsec) / 1e6;
    s.cpu = (double)(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
            (double)(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    s.faults = (double)ru.ru_minflt;
    s.rss = (double)ru.ru_maxrss / 1024.0;
    return s;
}

static int compare(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double median(double* v, int n) {
    qsort(v, (size_t)n, sizeof *v, compare);
    /* The array is sorted in place. An even count averages the two middle values: 1, 2, 3, 9 gives
       2.5. */
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: side_by_side RUNS COMMAND_A ... -- COMMAND_B ...\n");
        return 2;
    }
    int runs = atoi(argv[1]);
    char** a = argv + 2;
    char** b = NULL;
    /* Each "--" becomes NULL, which ends command A's argument list at the first one. B starts
       after the last "--" and ends at the NULL that closes argv. */
    for (int i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            argv[i] = NULL;
            b = argv + i + 1;
        }
    }
    /* atoi returns 0 for a non-numeric count, so such a count is rejected here along with a
       missing or empty command B. */
    if (runs < 1 || !b || !*b) return 2;
    double* v[2][4];
    double* ratio[3];
    for (int k = 0; k < 4; ++k) {
        v[0][k] = calloc((size_t)runs, sizeof(double));
        v[1][k] = calloc((size_t)runs, sizeof(double));
    }
    for (int k = 0; k < 3; ++k) ratio[k] = calloc((size_t)runs, sizeof(double));
    /* These warm-up samples are discarded. */
    run(a);
    run(b);
    for (int i = 0; i < runs; ++i) {
        sample s[2] = {run(a), run(b)};
        for (int c = 0; c < 2; ++c) {
            v[c][0][i] = s[c].wall;
            v[c][1][i] = s[c].cpu;
            v[c][2][i] = s[c].faults;
            v[c][3][i] = s[c].rss;
        }
        ratio[0][i] = s[0].wall / s[1].wall;
        /* When B used no measurable CPU, the ratio is recorded as 0 instead of dividing by zero. */
        ratio[1][i] = s[1].cpu > 0 ? s[0].cpu / s[1].cpu : 0;
        ratio[2][i] = s[0].faults / s[1].faults;
    }
    printf("%-8s %10s %10s %10s %10s\n", "", "wall ms", "cpu ms", "faults", "peak MB");
    /* The first row is command A and the second is command B. */
    const char* names[2] = {"program", "floor"};
    for (int c = 0; c < 2; ++c) {
        printf("%-8s %10.3f %10.3f %10.0f %10.1f\n", names[c], median(v[c][0], runs),
               median(v[c][1], runs), median(v[c][2], runs), median(v[c][3], runs));
    }
    printf("%-8s %10.2f %10.2f %10.2f\n", "ratio", median(ratio[0], runs), median(ratio[1], runs),
           median(ratio[2], runs));
    return 0;
}
