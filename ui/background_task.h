#pragma once
// Work the windows do off the GUI thread: a job runs on Qt's thread pool and its outcome (the
// value, or the text of the exception it threw) is handed to the owner on the GUI thread. A job
// started while another runs replaces it: the older one's outcome is dropped, and so is that of
// a job the owner dropped because what it worked on has changed. The task waits for every job
// still running when it goes, so a job may use what its owner holds.
//
//     BackgroundTask<Result> task_{this, [this](Outcome<Result> outcome) { show(outcome); }};
//     task_.start([copy = ...] { return compute(copy); });

#include "ui/outcome.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace zorvane::ui {

// Reports a job's progress in percent, from the worker thread.
using ProgressReport = std::function<void(int percent)>;

template <class T> class BackgroundTask {
public:
    using Deliver = std::function<void(Outcome<T>)>;

    // `owner` receives the outcomes on its thread and should hold the task as a member.
    BackgroundTask(QObject* owner, Deliver deliver) : owner_(owner), deliver_(std::move(deliver)) {}
    ~BackgroundTask() {
        for (QFuture<Outcome<T>>& job : jobs_) {
            job.waitForFinished();
        }
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Calls `progress` on the owner's thread as the current job reports it.
    void onProgress(std::function<void(int percent)> progress) { progress_ = std::move(progress); }

    // Runs `job` on the pool: a callable taking nothing or a ProgressReport and giving a T, or
    // an Outcome<T> when it refuses its input in words of its own.
    template <class Job> void start(Job job) {
        const std::uint64_t ticket = ++current_;
        prune();
        QFuture<Outcome<T>> future =
            QtConcurrent::run([job = std::move(job)](QPromise<Outcome<T>>& promise) mutable {
                promise.setProgressRange(0, 100);
                promise.addResult(runGuarded(job, promise));
            });
        auto* watcher = new QFutureWatcher<Outcome<T>>(owner_);
        QObject::connect(watcher, &QFutureWatcherBase::finished, owner_, [this, watcher, ticket] {
            watcher->deleteLater();
            prune(); // before the result is taken, which leaves the future unfinished
            if (ticket == current_) {
                running_ = false;
                deliver_(watcher->future().takeResult());
            }
        });
        QObject::connect(watcher, &QFutureWatcherBase::progressValueChanged, owner_,
                         [this, ticket](int percent) {
                             if (ticket == current_ && progress_) {
                                 progress_(percent);
                             }
                         });
        watcher->setFuture(future);
        jobs_.push_back(future);
        running_ = true;
    }

    // The job running now delivers nothing.
    void drop() {
        ++current_;
        running_ = false;
    }

    // A job whose outcome is still awaited.
    bool running() const { return running_; }

private:
    template <class Job> static Outcome<T> runGuarded(Job& job, QPromise<Outcome<T>>& promise) {
        try {
            auto value = [&] {
                if constexpr (std::is_invocable_v<Job&, const ProgressReport&>) {
                    const ProgressReport report = [&promise](int percent) {
                        promise.setProgressValue(percent);
                    };
                    return job(report);
                } else {
                    return job();
                }
            }();
            if constexpr (std::is_same_v<decltype(value), Outcome<T>>) {
                return value;
            } else {
                return Outcome<T>{std::move(value), {}};
            }
        } catch (const std::bad_alloc&) {
            return Outcome<T>::failed("内存不足");
        } catch (const std::exception& e) {
            return Outcome<T>::failed(QString::fromUtf8(e.what()));
        } catch (...) {
            return Outcome<T>::failed("未知错误");
        }
    }

    // Forgets the jobs that have ended; the others are waited for at the end.
    void prune() {
        std::erase_if(jobs_, [](const QFuture<Outcome<T>>& job) { return job.isFinished(); });
    }

    QObject* owner_;
    Deliver deliver_;
    std::function<void(int)> progress_;
    std::vector<QFuture<Outcome<T>>> jobs_;
    std::uint64_t current_ = 0;
    bool running_ = false;
};

} // namespace zorvane::ui
