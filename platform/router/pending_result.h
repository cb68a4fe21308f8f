#pragma once
// A value that arrives later, for coroutines to await: the router's and the
// overlay's "...ForResult" calls are built on it.
//
//   auto pending = PendingResult::create();
//   ...                        // elsewhere, once: pending->resolve(value);
//   const QVariant value = co_await pending->wait();
//
// Waiters resume on the event-loop turn after resolve(), never inside it, so
// whoever resolves (a route being popped, a drawer closing) finishes its own
// work before the awaiting code runs.

#include <QVariant>

#include <QCoroTask>

#include <coroutine>
#include <memory>
#include <vector>

namespace platform {

class PendingResult : public std::enable_shared_from_this<PendingResult>
{
public:
    static std::shared_ptr<PendingResult> create();
    Q_DISABLE_COPY_MOVE(PendingResult)

    // The first call sets the value; later calls are ignored.
    void resolve(const QVariant &value = {});
    bool isResolved() const { return resolved_; }
    const QVariant &value() const { return value_; }

    // Completes with the resolved value (at once when already resolved).
    QCoro::Task<QVariant> wait();

private:
    PendingResult() = default;
    struct Awaiter;

    bool resolved_ = false;
    QVariant value_;
    std::vector<std::coroutine_handle<>> waiters_;
};

} // namespace platform
