#include "app/linkedin/ui/linkedin_keyed_rows.h"

#include <QBoxLayout>

namespace {

void linkedinKeyedRowsRetire(QWidget *row)
{
    if (!row)
        return;
    row->hide();
    row->deleteLater();
}

} // namespace

bool LinkedinKeyedRows::show(const QList<Key> &keys, const std::function<QWidget *(qsizetype index)> &make,
                             const std::function<void(QWidget *row, qsizetype index)> &refresh,
                             const std::function<Qt::Alignment(qsizetype index)> &alignment)
{
    bool alive = true;
    for (const QPointer<QWidget> &row : m_rows)
        alive = alive && row;
    if (alive && keys == m_keys)
        return false;

    // The kept rows by id; a repeated id is told apart by its place among
    // its equals.
    QHash<QString, QList<qsizetype>> was;
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        was[m_keys.at(i).id].append(i);
    QList<QPointer<QWidget>> rows;
    rows.reserve(keys.size());
    QList<bool> reused(m_rows.size(), false);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QList<qsizetype> &same = was[keys.at(i).id];
        QWidget *row = nullptr;
        while (!same.isEmpty() && !row) {
            const qsizetype at = same.takeFirst();
            if (!m_rows.at(at))
                continue;
            if (m_keys.at(at).version == keys.at(i).version) {
                row = m_rows.at(at);
            } else if (refresh) {
                row = m_rows.at(at);
                refresh(row, i);
            } else {
                continue;
            }
            reused[at] = true;
        }
        if (!row)
            row = make(i);
        rows.append(row);
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (!reused.at(i))
            linkedinKeyedRowsRetire(m_rows.at(i));
    // Put the rows in their order; a row already in its place is not moved.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QWidget *row = rows.at(i);
        const int at = m_first + int(i);
        const Qt::Alignment align = alignment ? alignment(i) : Qt::Alignment();
        QLayoutItem *there = m_column->itemAt(at);
        if (there && there->widget() == row && there->alignment() == align)
            continue;
        m_column->removeWidget(row);
        m_column->insertWidget(at, row, 0, align);
        row->show();
    }
    m_keys = keys;
    m_rows = rows;
    return true;
}

void LinkedinKeyedRows::clear()
{
    for (const QPointer<QWidget> &row : m_rows) {
        if (row)
            m_column->removeWidget(row);
        linkedinKeyedRowsRetire(row);
    }
    m_rows.clear();
    m_keys.clear();
}

QWidget *LinkedinKeyedRows::row(qsizetype index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).data() : nullptr;
}

QList<QWidget *> LinkedinKeyedRows::rows() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &row : m_rows)
        if (row)
            out.append(row);
    return out;
}
