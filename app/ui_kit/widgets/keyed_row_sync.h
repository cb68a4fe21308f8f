#pragma once

// The rows of a list kept by key: a record that did not change keeps its
// row (and whatever the user has in it), a new record adds a row, a gone
// one removes its row, and the rows follow the records' order. A key that
// comes twice gets a row for each time.

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

template <class Record, class Row>
class KeyedRowSync
{
public:
    // The rows stand in `layout` from `first` on.
    explicit KeyedRowSync(QBoxLayout *layout, int first = 0) : m_layout(layout), m_first(first) {}

    // `key(record)` names a record, `same(a, b)` tells whether its row still
    // shows it, `make(record)` builds a row and `follow(row, record)` brings
    // a kept row's small state (a selection) in line.
    template <class Key, class Same, class Make, class Follow>
    void sync(const QList<Record> &records, Key key, Same same, Make make, Follow follow)
    {
        QHash<std::pair<qint64, int>, Entry> old;
        for (Entry &entry : m_entries)
            old.insert(entry.key, std::move(entry));
        m_entries.clear();
        QHash<qint64, int> seen;
        for (const Record &record : records) {
            const qint64 id = key(record);
            const std::pair<qint64, int> k{id, seen[id]++};
            auto it = old.find(k);
            Entry entry;
            if (it != old.end() && it->row && same(it->record, record)) {
                entry = std::move(*it);
                old.erase(it);
                entry.record = record;
                follow(entry.row.data(), record);
            } else {
                entry = Entry{k, record, QPointer<Row>(make(record))};
            }
            const int at = m_first + int(m_entries.size());
            if (m_layout->indexOf(entry.row.data()) != at) {
                m_layout->removeWidget(entry.row.data());
                m_layout->insertWidget(at, entry.row.data());
            }
            entry.row->show();
            m_entries.append(std::move(entry));
        }
        for (Entry &gone : old)
            drop(gone.row.data());
    }

    void clear()
    {
        for (Entry &entry : m_entries)
            drop(entry.row.data());
        m_entries.clear();
    }

    QList<Row *> rows() const
    {
        QList<Row *> shown;
        for (const Entry &entry : m_entries)
            if (entry.row)
                shown.append(entry.row.data());
        return shown;
    }
    qsizetype size() const { return m_entries.size(); }

private:
    struct Entry {
        std::pair<qint64, int> key;
        Record record;
        QPointer<Row> row;
    };

    void drop(Row *row)
    {
        if (!row)
            return;
        m_layout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }

    QBoxLayout *m_layout;
    int m_first;
    QList<Entry> m_entries;
};
