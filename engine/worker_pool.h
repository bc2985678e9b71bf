#pragma once
// The pool of worker threads that the rows of a generation run and the chunks of a parallel
// filter share. Threads cost more than they save on small work and on a machine with fewer
// cores than tasks, so the pool runs a batch on as many threads as pay and no more:
//
// - at most `concurrency()` tasks of one batch run at once, the caller counting as one of them
//   (it runs tasks of its own batch instead of waiting idle);
// - threads are started only when a batch needs them, never at start-up;
// - a batch handed in from inside a running task runs inline, in order, on that task's thread:
//   a row already running on the pool is never cut into further tasks;
// - a build without threads (ZORVANE_THREADS off, or WebAssembly without pthreads) and a pool of
//   concurrency 1 run every task inline, in order, on the caller's thread.
//
// Tasks of a batch are taken in index order, so rows start in row order and the next one starts
// as soon as a place frees up.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// The build decides whether there are threads; WebAssembly without pthreads has none.
#ifndef ZORVANE_THREADS
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ZORVANE_THREADS 0
#else
#define ZORVANE_THREADS 1
#endif
#endif

namespace zorvane {

// The upper bound on tasks of one batch running at once (rows of a run, chunks of a filter).
constexpr int kPoolWorkers = 5;

// Whether this build can start threads at all.
constexpr bool kHaveThreads = ZORVANE_THREADS != 0;

// How many cores this process may run on (its CPU affinity where the system tells), at least 1.
int usableCores();

class WorkerPool {
public:
    // A pool that runs at most `concurrency` tasks of a batch at once (clamped to 1 ...
    // kPoolWorkers; always 1 without threads). No thread starts until a batch needs one.
    explicit WorkerPool(int concurrency);
    ~WorkerPool(); // lets the running tasks finish, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int concurrency() const { return concurrency_; }
    // How many tasks a batch of `tasks` handed in from this thread would run at once.
    int concurrencyFor(std::size_t tasks) const;

    // Runs task(0) ... task(count - 1) and returns when all have finished. When tasks threw, the
    // first exception in task order is rethrown after all have finished. When no thread can be
    // started the tasks run on the caller's thread.
    void runEach(std::size_t count, const std::function<void(std::size_t)>& task);

    // The same for a list of tasks.
    void runAll(std::vector<std::function<void()>> tasks);

    // True on a thread that is running a task of any pool (nested batches run inline there).
    static bool insideTask();

private:
    struct State;
    int concurrency_;
    std::unique_ptr<State> state_; // threads, queue and lock; only in a build with threads
};

// The pool every generation run and parallel filter shares: sized to the usable cores, at most
// kPoolWorkers; created on first use.
WorkerPool& sharedWorkerPool();

} // namespace zorvane
