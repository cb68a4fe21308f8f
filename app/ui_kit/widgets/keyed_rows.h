#pragma once

// The rows of a column kept by key across reloads. update() takes the
// records in their new order: the row of a record that did not change stays
// as it is, a changed one is brought up to date in place (when the page says
// how) or made again, a new record gets a row, and the rows of records gone
// are removed. So a row keeps its focus, caret and selection, and the column
// its scroll position, however often the list is set again: a new row shows
// as it is placed, and the scroll areas around the column hold their place
// while it is laid out again (scroll_hold.h).
//
//   KeyedRows<qint64, Schedule> cards(column, &Schedule::key, [this](const Schedule &s) { return card(s); });
//   controller.schedules.watch(this, [this] { cards.update(m_controller.schedules()); });
//
// A record is compared with its own operator==, which must say whether its
// row still shows it: a record type without one does not compile. What a
// row shows besides the record (a selection mark) belongs in the record
// type, as in SelectableRow.

#include "app/ui_kit/widgets/scroll_hold.h"

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <concepts>
#include <functional>
#include <utility>

// A record as a list shows it while it may be selecting: its row is made
// again, or refreshed, when the record, the selecting or the mark changes.
template <typename Record>
struct SelectableRow {
    Record record;
    bool selecting = false;
    bool selected = false;
    friend bool operator==(const SelectableRow &, const SelectableRow &) = default;
};

template <typename Key, typename Record>
class KeyedRows
{
    static_assert(std::equality_comparable<Record>,
                  "KeyedRows compares records to keep their rows: give the record type an operator==");

public:
    using KeyOf = std::function<Key(const Record &)>;
    using Make = std::function<QWidget *(const Record &)>;
    // Brings `row` up to date from the record it showed to the changed one;
    // false: make it again.
    using Refresh = std::function<bool(QWidget *row, const Record &was, const Record &now)>;

    // The rows go into `layout` from `firstIndex` on (what stands before,
    // such as a header, and after, such as a stretch, stays in place).
    KeyedRows(QBoxLayout *layout, KeyOf keyOf, Make make, Refresh refresh = {}, int firstIndex = 0)
        : m_layout(layout), m_keyOf(std::move(keyOf)), m_make(std::move(make)), m_refresh(std::move(refresh))
        , m_firstIndex(firstIndex)
    {
    }

    void setKeyOf(KeyOf keyOf) { m_keyOf = std::move(keyOf); }
    void setMake(Make make) { m_make = std::move(make); }
    void setRefresh(Refresh refresh) { m_refresh = std::move(refresh); }
    void setFirstIndex(int index) { m_firstIndex = index; }

    void update(const QList<Record> &records)
    {
        const ScrollHold hold(m_layout->parentWidget());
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
                if (!(was.record == record) && !(m_refresh && m_refresh(row, was.record, record))) {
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
        if (m_layout->indexOf(row) != index) {
            m_layout->removeWidget(row);
            m_layout->insertWidget(index, row);
        }
        // At once, not on the layout's next turn, when the column is laid out.
        if (row->isHidden() && !row->testAttribute(Qt::WA_WState_ExplicitShowHide))
            row->show();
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
    int m_firstIndex;
    QList<Entry> m_entries;
};
