#pragma once

// The LinkedIn pages' form of the kit's KeyedRows: a row is named by an id
// and a version (what it shows), made from its index in the list shown, and
// may be placed to one side (chat bubbles). A row whose key and version stay
// is left as it is, one whose version changed is refreshed in place when the
// page can (else made anew), a new key adds a row and a gone key takes its
// row away.
//
//   m_rows.show(keys, [&](qsizetype i) { return new Card(list.at(i)); });

#include "app/ui_kit/widgets/keyed_rows.h"

#include <QBoxLayout>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class LinkedinKeyedRows
{
public:
    struct Key
    {
        QString id;      // who the row is
        QString version; // what it shows; another version is another look
        bool operator==(const Key &) const = default;
    };
    using Make = std::function<QWidget *(qsizetype index)>;
    using Refresh = std::function<void(QWidget *row, qsizetype index)>;
    using Align = std::function<Qt::Alignment(qsizetype index)>;

    // The rows go into `column` from its item `first` on.
    explicit LinkedinKeyedRows(QBoxLayout *column, int first = 0)
        : m_column(column)
        , m_rows(
              column, [](const Row &row) { return row.key.id; },
              [this](const Row &row) { return m_make(row.index); },
              [this](QWidget *widget, const Row &, const Row &now) {
                  if (!m_refresh)
                      return false;
                  m_refresh(widget, now.index);
                  return true;
              },
              first)
    {
    }

    // Shows one row a key, in order. `refresh` (optional) brings a kept row
    // up to a new version; `alignment` (optional) places each row.
    void show(const QList<Key> &keys, const Make &make, const Refresh &refresh = {}, const Align &alignment = {})
    {
        QList<Row> rows;
        rows.reserve(keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i)
            rows.append({keys.at(i), i});
        m_make = make;
        m_refresh = refresh;
        m_rows.update(rows);
        m_make = {};
        m_refresh = {};
        if (!alignment)
            return;
        const QList<QWidget *> shown = m_rows.rows();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QLayoutItem *item = m_column->itemAt(m_column->indexOf(shown.at(i)));
            if (item && item->alignment() != alignment(i))
                m_column->setAlignment(shown.at(i), alignment(i));
        }
    }
    // Takes every row away.
    void clear() { m_rows.clear(); }

    bool isEmpty() const { return m_rows.isEmpty(); }
    qsizetype size() const { return m_rows.size(); }
    QList<QWidget *> rows() const
    {
        QList<QWidget *> out;
        for (QWidget *row : m_rows.rows())
            if (row)
                out.append(row);
        return out;
    }

private:
    struct Row
    {
        Key key;
        qsizetype index = 0;
        // The index is where the row stands, not what it shows.
        bool operator==(const Row &other) const { return key == other.key; }
    };

    QBoxLayout *m_column;
    Make m_make;
    Refresh m_refresh;
    KeyedRows<QString, Row> m_rows;
};
