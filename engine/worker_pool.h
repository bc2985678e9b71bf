#pragma once
// A bounded pool of worker threads, started once and reused by every run: the rows of a
// generation run and the chunks of a parallel filter are both tasks on it.
//
// Tasks are taken in the order they were handed in, so rows start in row order and a new one
// starts as soon as a worker frees up. A task may itself hand in a batch and wait for it (a
// parallel filter inside a row): a worker that waits runs queued tasks of such inner batches
// meanwhile, so waiting never ties up the pool.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvane {

class WorkerPool {
public:
    // Starts `workers` threads; throws std::system_error when one cannot be started.
    explicit WorkerPool(int workers);
    ~WorkerPool(); // lets the running tasks finish, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int workers() const { return static_cast<int>(threads_.size()); }

    // Runs every task on the pool and returns when all have finished. When tasks threw, the
    // first exception in task order is rethrown after all have finished. Called from a task of
    // this pool, the batch goes before waiting outer tasks and the caller helps run it.
    void runAll(std::vector<std::function<void()>> tasks);

private:
    struct Batch;
    struct Task {
        std::function<void()> work;
        Batch* batch;
        std::size_t index;
    };

    void workerLoop();
    void runTask(Task& task);
    bool onWorkerThread() const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> outer_; // tasks handed in from outside the pool
    std::deque<Task> inner_; // tasks handed in by running tasks: taken first
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// The pool every generation run and parallel filter shares: five workers, started on first use.
// Throws std::system_error when its threads cannot be started (a later call tries again).
WorkerPool& sharedWorkerPool();

constexpr int kPoolWorkers = 5;

} // namespace zorvane
