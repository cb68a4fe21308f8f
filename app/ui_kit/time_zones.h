#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// One choice of the time-zone pickers: the IANA identifier and its label
// "(GMT+05:30) Asia/Kolkata".
struct TimeZoneEntry {
    QString id;
    QString label;
};

// Every location of the time-zone database (341, with "Factory"), ascending
// by identifier. Built on first use with the offsets in effect then, summer
// time included; kept for the run.
const QList<TimeZoneEntry> &kTimeZones();

// The identifiers of kTimeZones, in the same order.
const QList<QString> &timeZoneIds();

// The entry of `id` in kTimeZones; nullptr when it has none.
const TimeZoneEntry *findTimeZone(QStringView id);

// The label of `id` at the moment `at`: "(GMT", the sign, two-digit hours,
// ":", two-digit minutes, ") " and the identifier with blanks for "_".
QString timeZoneLabel(const QString &id, const QDateTime &at);
