#include "engine/worker_pool.h"

#include <algorithm>
#include <exception>

#if ZORVANE_THREADS
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

#if defined(__linux__)
#include <sched.h>
#endif

namespace zorvane {

namespace {

// Set while this thread runs a task of a batch that runs on several threads.
thread_local bool tInsideTask = false;

// Runs every task on this thread, in order; the first failure is rethrown after all have run.
void runInline(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::exception_ptr first;
    for (std::size_t i = 0; i < count; ++i) {
        try {
            task(i);
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

} // namespace

int usableCores() {
    if constexpr (!kHaveThreads) {
        return 1;
    }
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(CPU_COUNT(&set), 1);
    }
#endif
#if ZORVANE_THREADS
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
#else
    return 1;
#endif
}

bool WorkerPool::insideTask() {
    return tInsideTask;
}

int WorkerPool::concurrencyFor(std::size_t tasks) const {
    if (tInsideTask || tasks <= 1) {
        return 1;
    }
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(concurrency_), tasks));
}

void WorkerPool::runAll(std::vector<std::function<void()>> tasks) {
    runEach(tasks.size(), [&tasks](std::size_t i) { tasks[i](); });
}

#if ZORVANE_THREADS

namespace {

struct Batch {
    const std::function<void(std::size_t)>* task = nullptr;
    std::size_t count = 0;
    std::size_t next = 0; // the next task to hand out
    std::size_t left = 0; // tasks not finished
    int active = 0;       // tasks running now
    int limit = 1;        // at most this many at once
    std::vector<std::exception_ptr> errors;
    std::condition_variable done; // a task of this batch finished

    bool canTake() const { return next < count && active < limit; }
};

} // namespace

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Batch*> open; // batches with tasks not yet handed out
    std::vector<std::thread> threads;
    bool stopping = false;

    // Hands out the next task of `batch`; the lock is held.
    std::size_t take(Batch& batch) {
        const std::size_t i = batch.next++;
        ++batch.active;
        if (batch.next == batch.count) {
            open.erase(std::find(open.begin(), open.end(), &batch));
        }
        return i;
    }

    // Runs task `i` of `batch` with the lock released, then records its end.
    void run(std::unique_lock<std::mutex>& lock, Batch& batch, std::size_t i) {
        lock.unlock();
        std::exception_ptr error;
        const bool wasInside = tInsideTask;
        tInsideTask = true;
        try {
            (*batch.task)(i);
        } catch (...) {
            error = std::current_exception();
        }
        tInsideTask = wasInside;
        lock.lock();
        batch.errors[i] = error;
        --batch.active;
        --batch.left;
        batch.done.notify_all();
    }

    void workerLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            const auto ready =
                std::find_if(open.begin(), open.end(), [](Batch* b) { return b->canTake(); });
            if (ready != open.end()) {
                Batch& batch = **ready;
                run(lock, batch, take(batch));
                continue;
            }
            if (stopping) {
                return;
            }
            wake.wait(lock);
        }
    }

    // Starts threads until there are `wanted`; stops quietly when the system refuses one.
    void growTo(std::size_t wanted) {
        while (threads.size() < wanted) {
            try {
                threads.emplace_back([this] { workerLoop(); });
            } catch (...) {
                return; // fewer helpers: the caller runs what they cannot
            }
        }
    }
};

WorkerPool::WorkerPool(int concurrency)
    : concurrency_(std::clamp(concurrency, 1, kPoolWorkers)), state_(std::make_unique<State>()) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    for (std::thread& t : state_->threads) {
        t.join();
    }
}

void WorkerPool::runEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    const int limit = concurrencyFor(count);
    if (limit <= 1) {
        runInline(count, task);
        return;
    }
    Batch batch;
    batch.task = &task;
    batch.count = count;
    batch.left = count;
    batch.limit = limit;
    batch.errors.resize(count);
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.open.push_back(&batch);
    s.growTo(static_cast<std::size_t>(concurrency_ - 1));
    lock.unlock();
    s.wake.notify_all();
    lock.lock();
    // The caller is one of the batch's runners: it takes tasks until none is left to take.
    while (batch.left > 0) {
        if (batch.canTake()) {
            s.run(lock, batch, s.take(batch));
        } else {
            batch.done.wait(lock);
        }
    }
    lock.unlock();
    for (const std::exception_ptr& e : batch.errors) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
}

#else // no threads: every batch runs inline

struct WorkerPool::State {};

WorkerPool::WorkerPool(int) : concurrency_(1) {}

WorkerPool::~WorkerPool() = default;

void WorkerPool::runEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    runInline(count, task);
}

#endif

WorkerPool& sharedWorkerPool() {
    static WorkerPool pool(std::min(usableCores(), kPoolWorkers));
    return pool;
}

} // namespace zorvane
