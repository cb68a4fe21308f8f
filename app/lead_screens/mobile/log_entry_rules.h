#pragma once

// The rules of the chat-like activity logs that read names and timestamps
// only, shared by every record's log (no record type needed).

#include <QColor>
#include <QDate>
#include <QString>

namespace lead_mobile {

// True when `userName` is not blank and equals `performer`, both trimmed
// and compared in lower case.
bool isOwnName(const QString &performer, const QString &userName);
// The first character of the name in upper case; "U" for an empty name.
QString avatarLetter(const QString &name);
// One of eight colours picked by the name's first character; the first
// colour for an empty name.
QColor paletteColor(const QString &name);
// "TODAY", "YESTERDAY" or "MMM dd, yyyy" in upper case, from the
// timestamp's own calendar date; empty when it does not parse.
QString logDayLabel(const QString &timestamp, QDate today);

} // namespace lead_mobile
