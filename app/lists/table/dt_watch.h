#pragma once

// A way to follow one observable field of a controller without naming its
// type: the kit pieces that redraw on a change of fields their page picks
// hold these.

#include <QObject>

#include <functional>

// Lets `changed` run each time the field it was made for changes, while
// `owner` lives.
using DtWatch = std::function<void(QObject *owner, std::function<void()> changed)>;

// The watch of `field` (an Rx or RxList of any kind).
template <typename Field>
DtWatch dtWatch(Field &field)
{
    return [&field](QObject *owner, std::function<void()> changed) { field.watch(owner, std::move(changed)); };
}
