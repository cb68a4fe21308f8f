#pragma once

// The rows of a column kept by key across reloads: a row whose key and
// version stay is left as it is (its focus, its pressed switch, its place
// under the scroll bar), a row whose version changed is refreshed in place
// when the page can (else made anew), a new key adds a row and a gone key
// takes its row away. The column's other items (a header, a stretch) stay
// where they are.
//
//   m_rows.show(keys, [&](qsizetype i) { return new Card(list.at(i)); });

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;

class LinkedinKeyedRows
{
public:
    struct Key
    {
        QString id;      // who the row is
        QString version; // what it shows; another version is another look
        bool operator==(const Key &) const = default;
    };

    // The rows go into `column` from its item `first` on.
    explicit LinkedinKeyedRows(QBoxLayout *column, int first = 0) : m_column(column), m_first(first) {}

    // Shows one row a key, in order; answers whether anything changed.
    // `refresh` (optional) brings a kept row up to a new version.
    bool show(const QList<Key> &keys, const std::function<QWidget *(qsizetype index)> &make,
              const std::function<void(QWidget *row, qsizetype index)> &refresh = {},
              const std::function<Qt::Alignment(qsizetype index)> &alignment = {});
    // Takes every row away.
    void clear();

    bool isEmpty() const { return m_keys.isEmpty(); }
    qsizetype size() const { return m_keys.size(); }
    QWidget *row(qsizetype index) const;
    QList<QWidget *> rows() const;

private:
    QBoxLayout *m_column;
    int m_first;
    QList<Key> m_keys;
    QList<QPointer<QWidget>> m_rows;
};
