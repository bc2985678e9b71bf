#include "engine/worker_pool.h"

#include <algorithm>
#include <memory>

namespace zorvane {

struct WorkerPool::Batch {
    std::size_t left = 0;
    std::vector<std::exception_ptr> errors;
    std::condition_variable done;
};

namespace {
thread_local const WorkerPool* tCurrentPool = nullptr;

// A build without threads (WebAssembly without shared memory) starts no worker: every batch runs
// on the caller, in task order.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif
} // namespace

WorkerPool::WorkerPool(int workers) {
    if (!kThreadsAvailable) {
        return;
    }
    threads_.reserve(static_cast<std::size_t>(std::max(workers, 1)));
    try {
        for (int i = 0; i < std::max(workers, 1); ++i) {
            threads_.emplace_back([this] { workerLoop(); });
        }
    } catch (...) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) {
            t.join();
        }
        throw;
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

bool WorkerPool::onWorkerThread() const {
    return tCurrentPool == this;
}

void WorkerPool::runTask(Task& task) {
    std::exception_ptr error;
    try {
        task.work();
    } catch (...) {
        error = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    if (error) {
        task.batch->errors[task.index] = error;
    }
    if (--task.batch->left == 0) {
        task.batch->done.notify_all();
    }
}

void WorkerPool::workerLoop() {
    tCurrentPool = this;
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !inner_.empty() || !outer_.empty(); });
            std::deque<Task>& queue = !inner_.empty() ? inner_ : outer_;
            if (queue.empty()) {
                return; // stopping, and nothing left to run
            }
            task = std::move(queue.front());
            queue.pop_front();
        }
        runTask(task);
    }
}

void WorkerPool::runAll(std::vector<std::function<void()>> tasks) {
    if (tasks.empty()) {
        return;
    }
    if (threads_.empty()) {
        std::exception_ptr first;
        for (auto& task : tasks) {
            try {
                task();
            } catch (...) {
                if (!first) {
                    first = std::current_exception();
                }
            }
        }
        if (first) {
            std::rethrow_exception(first);
        }
        return;
    }
    Batch batch;
    batch.left = tasks.size();
    batch.errors.resize(tasks.size());
    const bool nested = onWorkerThread();
    {
        std::lock_guard lock(mutex_);
        std::deque<Task>& queue = nested ? inner_ : outer_;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            queue.push_back(Task{std::move(tasks[i]), &batch, i});
        }
    }
    wake_.notify_all();
    std::unique_lock lock(mutex_);
    while (batch.left > 0) {
        if (nested && !inner_.empty()) {
            // Inner tasks never wait for outer ones, so running one here always makes progress.
            Task task = std::move(inner_.front());
            inner_.pop_front();
            lock.unlock();
            runTask(task);
            lock.lock();
            continue;
        }
        batch.done.wait(lock, [&] { return batch.left == 0 || (nested && !inner_.empty()); });
    }
    lock.unlock();
    for (const std::exception_ptr& e : batch.errors) {
        if (e) {
            std::rethrow_exception(e);
        }
    }
}

WorkerPool& sharedWorkerPool() {
    static std::mutex creating;
    static std::unique_ptr<WorkerPool> pool;
    std::lock_guard lock(creating);
    if (!pool) {
        pool = std::make_unique<WorkerPool>(kPoolWorkers);
    }
    return *pool;
}

} // namespace zorvane
