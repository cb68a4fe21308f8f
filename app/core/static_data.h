#pragma once

#include <QStringList>

// The fixed pick lists of the registration wizard. Readers copy them (the
// registration controller filters its copies by the typed search text); the
// lists themselves never change. Duplicates are part of the data as served
// to users and are kept.
class StaticData
{
public:
    StaticData() = delete;

    static const QStringList &industries();
    static const QStringList &roles();
};
