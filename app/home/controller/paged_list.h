#pragma once

#include <QList>

#include <algorithm>

// Page `page` (counted from 1) of `items`, `pageSize` a page; empty for a
// page below 1 or one that starts at or past the end.
template <typename T>
QList<T> pageOf(const QList<T> &items, int page, int pageSize)
{
    if (page < 1 || pageSize < 1)
        return {};
    const qsizetype start = qsizetype(page - 1) * pageSize;
    if (start >= items.size())
        return {};
    return items.mid(start, std::min<qsizetype>(pageSize, items.size() - start));
}
