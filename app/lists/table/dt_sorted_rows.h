#pragma once

// A list page's rows ordered by one key: stable, so rows with equal keys keep
// the order the server gave them.

#include <QList>

#include <algorithm>

template <typename Row, typename Key>
QList<Row> dtSortedRows(QList<Row> rows, Key key, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
    return rows;
}
