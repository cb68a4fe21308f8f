#pragma once

// The rows of a list kept by key, in the form some pages call: sync() is
// KeyedRows::update with the page's own key, sameness, maker and follow-up
// given at each call. A record that did not change keeps its row (and
// whatever the user has in it) and `follow` brings the row's small state (a
// selection) in line; a changed record gets a new row, a new record adds a
// row, a gone one removes its row, and the rows follow the records' order.
// A key that comes twice gets a row for each time.

#include "app/ui_kit/widgets/keyed_rows.h"

#include <QBoxLayout>
#include <QList>
#include <QWidget>

#include <utility>

template <class Record, class Row>
class KeyedRowSync
{
public:
    // The rows stand in `layout` from `first` on.
    explicit KeyedRowSync(QBoxLayout *layout, int first = 0)
        : m_rows(layout, {}, {}, {}, first)
    {
        // Sameness is the caller's, given to sync(); a row is kept only
        // through the refresh below.
        m_rows.setSame({});
    }

    // `key(record)` names a record, `same(a, b)` tells whether its row still
    // shows it, `make(record)` builds a row and `follow(row, record)` brings
    // a kept row's small state in line.
    template <class Key, class Same, class Make, class Follow>
    void sync(const QList<Record> &records, Key key, Same same, Make make, Follow follow)
    {
        m_rows.setKeyOf([&key](const Record &record) { return qint64(key(record)); });
        m_rows.setMake([&make](const Record &record) -> QWidget * { return make(record); });
        m_rows.setRefresh([&same, &follow](QWidget *row, const Record &was, const Record &now) {
            if (!same(was, now))
                return false;
            follow(static_cast<Row *>(row), now);
            return true;
        });
        m_rows.update(records);
        // The callbacks hold this call's arguments: none outlives it.
        m_rows.setKeyOf({});
        m_rows.setMake({});
        m_rows.setRefresh({});
        for (QWidget *row : m_rows.rows())
            if (row)
                row->show();
    }

    void clear() { m_rows.clear(); }

    QList<Row *> rows() const
    {
        QList<Row *> shown;
        for (QWidget *row : m_rows.rows())
            if (row)
                shown.append(static_cast<Row *>(row));
        return shown;
    }
    qsizetype size() const { return m_rows.size(); }

private:
    KeyedRows<qint64, Record> m_rows;
};
