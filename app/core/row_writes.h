#pragma once

// The optimistic writes of a list's rows (a day of working hours, a switch,
// a status) go one after another per row. A write shows its change at once,
// then waits for the writes of its row begun before it, so that its body is
// built from the record they left (their answers stored, or their changes
// taken back) and never sends an earlier edit's old value back; on a
// failure it takes back only its own change. Rows are told apart by id;
// writes of different rows do not wait for each other.
//
//   RowWrites::Turn turn = m_dayWrites.begin(day.id); // before the first wait
//   co_await turn.ready();
//   ... build the body from the row as it is now, send, store or take back ...
//   // the turn ends when it goes out of scope, and the next write of the row starts

#include "platform/router/pending_result.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <functional>
#include <memory>

class RowWrites
{
    struct State
    {
        // The newest write of each row that has not ended.
        QHash<qint64, std::shared_ptr<platform::PendingResult>> last;
        QHash<qint64, int> running;
        int total = 0;
        std::function<void()> changed;
    };

public:
    // `changed` runs whenever a write begins or ends (a busy flag follows
    // running()); never after this object is gone.
    explicit RowWrites(std::function<void()> changed = {});
    ~RowWrites();
    RowWrites(const RowWrites &) = delete;
    RowWrites &operator=(const RowWrites &) = delete;

    // One write of a row, from its begin until it goes.
    class Turn
    {
    public:
        Turn(Turn &&other) noexcept = default;
        Turn &operator=(Turn &&) = delete;
        ~Turn();
        // Completes once every write of the row begun before this one ended.
        QCoro::Task<void> ready();
        // Whether no write of the row has begun since this one: a refused
        // write that is not the newest leaves the row to the later ones.
        bool isNewest() const { return m_state && m_state->last.value(m_row) == m_mine; }

    private:
        friend class RowWrites;
        Turn() = default;
        std::shared_ptr<State> m_state;
        qint64 m_row = 0;
        std::shared_ptr<platform::PendingResult> m_before;
        std::shared_ptr<platform::PendingResult> m_mine;
    };

    Turn begin(qint64 row);
    // Writes begun and not ended (waiting ones too): of any row, of `row`.
    int running() const { return m_state->total; }
    bool isWriting(qint64 row) const { return m_state->running.value(row) > 0; }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
