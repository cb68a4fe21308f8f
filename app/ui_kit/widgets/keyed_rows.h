#pragma once

// The rows of a column kept by key across reloads. update() takes the
// records in their new order: the row of a record that did not change stays
// as it is, a changed one is brought up to date in place (when the page says
// how) or made again, a new record gets a row, and the rows of records gone
// are removed. So a row keeps its focus, caret and selection, and the column
// its scroll position, however often the list is set again.
//
//   KeyedRows<qint64, Schedule> cards(column, &Schedule::key, [this](const Schedule &s) { return card(s); });
//   controller.schedules.watch(this, [this] { cards.update(m_controller.schedules()); });
//
// A record type without operator== passes how two are compared.

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <concepts>
#include <functional>
#include <utility>

template <typename Key, typename Record>
class KeyedRows
{
public:
    using KeyOf = std::function<Key(const Record &)>;
    using Make = std::function<QWidget *(const Record &)>;
    // Brings `row` up to date from the record it showed to the changed one;
    // false: make it again.
    using Refresh = std::function<bool(QWidget *row, const Record &was, const Record &now)>;
    using Same = std::function<bool(const Record &, const Record &)>;

    // The rows go into `layout` from `firstIndex` on (what stands before,
    // such as a header, and after, such as a stretch, stays in place).
    KeyedRows(QBoxLayout *layout, KeyOf keyOf, Make make, Refresh refresh = {}, int firstIndex = 0)
        : m_layout(layout), m_keyOf(std::move(keyOf)), m_make(std::move(make)), m_refresh(std::move(refresh))
        , m_firstIndex(firstIndex)
    {
        if constexpr (std::equality_comparable<Record>)
            m_same = [](const Record &a, const Record &b) { return a == b; };
    }

    void setKeyOf(KeyOf keyOf) { m_keyOf = std::move(keyOf); }
    void setMake(Make make) { m_make = std::move(make); }
    void setSame(Same same) { m_same = std::move(same); }
    void setRefresh(Refresh refresh) { m_refresh = std::move(refresh); }
    void setFirstIndex(int index) { m_firstIndex = index; }

    void update(const QList<Record> &records)
    {
        QList<Entry> old = std::move(m_entries);
        m_entries.clear();
        QHash<Key, QList<qsizetype>> oldAt;
        for (qsizetype i = 0; i < old.size(); ++i)
            oldAt[old[i].key].append(i);
        for (const Record &record : records) {
            const Key key = m_keyOf(record);
            QWidget *row = nullptr;
            QList<qsizetype> &candidates = oldAt[key];
            while (!row && !candidates.isEmpty()) {
                Entry &was = old[candidates.takeFirst()];
                if (!was.row)
                    continue;
                row = was.row;
                was.row = nullptr;
                if (!(m_same && m_same(was.record, record)) && !(m_refresh && m_refresh(row, was.record, record))) {
                    drop(row);
                    row = nullptr;
                    break;
                }
            }
            if (!row)
                row = m_make(record);
            place(row, m_firstIndex + int(m_entries.size()));
            m_entries.append(Entry{key, record, row});
        }
        for (Entry &gone : old)
            if (gone.row)
                drop(gone.row);
    }

    // Removes every row.
    void clear() { update({}); }

    // The row of the first record with that key; null when none shows.
    QWidget *row(const Key &key) const
    {
        for (const Entry &entry : m_entries)
            if (entry.key == key)
                return entry.row;
        return nullptr;
    }
    QList<QWidget *> rows() const
    {
        QList<QWidget *> out;
        for (const Entry &entry : m_entries)
            out.append(entry.row);
        return out;
    }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    struct Entry {
        Key key;
        Record record;
        QPointer<QWidget> row;
    };

    void place(QWidget *row, int index)
    {
        if (m_layout->indexOf(row) == index)
            return;
        m_layout->removeWidget(row);
        m_layout->insertWidget(index, row);
    }

    void drop(QWidget *row)
    {
        m_layout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }

    QBoxLayout *m_layout;
    KeyOf m_keyOf;
    Make m_make;
    Refresh m_refresh;
    Same m_same;
    int m_firstIndex;
    QList<Entry> m_entries;
};
