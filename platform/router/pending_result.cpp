/*
 * Lets coroutines park on a shared state until resolve() stores the value and schedules them. Any
 * number may wait, each through its own wait() call.
 */
#include "platform/router/pending_result.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

struct PendingResult::Awaiter
{
    std::shared_ptr<PendingResult> state;

    bool await_ready() const noexcept { return state->resolved_; }
    void await_suspend(std::coroutine_handle<> waiter) { state->waiters_.push_back(waiter); }
    QVariant await_resume() const { return state->value_; }
};

std::shared_ptr<PendingResult> PendingResult::create()
{
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<PendingResult>(new PendingResult);
}

void PendingResult::resolve(const QVariant &value)
{
    if (resolved_)
        return;
    // Flag and value are set before a waiter is resumed, since await_resume() reads the value.
    resolved_ = true;
    value_ = value;
    const auto waiters = std::exchange(waiters_, {});
    for (const std::coroutine_handle<> waiter : waiters) {
        // Without an application object there is no event loop to queue on, so the waiter runs
        // inside this call.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
        else
            waiter.resume();
    }
}

QCoro::Task<QVariant> PendingResult::wait()
{
    // The frame keeps the state alive for as long as it waits.
    Awaiter awaiter{shared_from_this()};
    co_return co_await awaiter;
}

} // namespace platform
