/*
 * Chains the writes of a row: begin() takes the row's newest unfinished result as the one to wait
 * for and puts its own in that place. The Turn's destructor resolves it, which lets the next write
 * go on.
 */
#include "app/core/row_writes.h"

RowWrites::RowWrites(std::function<void()> changed)
{
    m_state->changed = std::move(changed);
}

RowWrites::~RowWrites()
{
    // Writes still out end later, with no one to tell.
    m_state->changed = nullptr;
}

RowWrites::Turn RowWrites::begin(qint64 row)
{
    Turn turn;
    turn.m_state = m_state;
    turn.m_row = row;
    turn.m_before = m_state->last.value(row);
    turn.m_mine = platform::PendingResult::create();
    m_state->last.insert(row, turn.m_mine);
    ++m_state->running[row];
    ++m_state->total;
    if (m_state->changed)
        m_state->changed();
    return turn;
}

QCoro::Task<void> RowWrites::Turn::ready()
{
    if (m_before)
        co_await m_before->wait();
}

RowWrites::Turn::~Turn()
{
    if (!m_state)
        return; // moved from
    m_mine->resolve();
    // A later write may hold the entry by now: with A then B begun, A's end must leave B's for C
    // to wait on.
    if (m_state->last.value(m_row) == m_mine)
        m_state->last.remove(m_row);
    if (--m_state->running[m_row] == 0)
        m_state->running.remove(m_row);
    --m_state->total;
    if (m_state->changed)
        m_state->changed();
}
