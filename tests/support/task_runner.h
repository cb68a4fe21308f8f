#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <type_traits>

// Thrown by runTask when the task did not finish in time (the test has been
// marked failed already).
class TaskTimeout : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace task_runner_detail {

template <class T>
struct Outcome
{
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
    QPointer<QEventLoop> loop;
};

// Awaits the task and leaves its result in the shared outcome. The outcome is
// shared so that a task that finishes after a timeout still has somewhere to
// write.
template <class T>
QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value = true;
        } else {
            outcome->value.emplace(co_await task);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    if (outcome->loop)
        outcome->loop->quit();
}

} // namespace task_runner_detail

// Spins the event loop until the task finishes and gives its result; an
// exception of the task is rethrown here. When the task is still running
// after `timeout`, the test fails with a message naming the caller's line and
// TaskTimeout is thrown.
template <class T>
T runTask(QCoro::Task<T> &&task, std::chrono::milliseconds timeout = std::chrono::seconds(30),
          std::source_location where = std::source_location::current())
{
    auto outcome = std::make_shared<task_runner_detail::Outcome<T>>();
    QEventLoop loop;
    outcome->loop = &loop;
    auto driver = task_runner_detail::drive<T>(std::move(task), outcome);
    if (!outcome->done) {
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(timeout);
        loop.exec();
    }
    outcome->loop = nullptr;
    if (!outcome->done) {
        const std::string message = "runTask: the task did not finish within "
            + std::to_string(timeout.count()) + " ms";
        ADD_FAILURE_AT(where.file_name(), int(where.line())) << message;
        throw TaskTimeout(message);
    }
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

inline void runTask(QCoro::Task<void> &&task, std::chrono::milliseconds timeout = std::chrono::seconds(30),
                    std::source_location where = std::source_location::current())
{
    runTask<void>(std::move(task), timeout, where);
}

// Spins the event loop until the condition holds; false when it still does
// not after `timeout`.
bool waitUntil(const std::function<bool()> &condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));
