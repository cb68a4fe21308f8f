#pragma once

#include <QString>

// Case-blind text helpers for filtering and sorting many rows. Both take a
// quick path for text that is all ASCII (most names and titles) and fall back
// to Qt's full Unicode rules otherwise, with the same result either way.
namespace platform::text {

// `text` in lower case, as QString::toLower() gives it.
QString lowered(const QString &text);

// Whether `text` contains `loweredNeedle` ignoring case; the needle is given
// lowered already (see lowered()), so one needle serves many rows. An empty
// needle is contained in every text.
bool containsLowered(const QString &text, const QString &loweredNeedle);

} // namespace platform::text
