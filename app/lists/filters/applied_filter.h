#pragma once
// One filter in force, as a list controller keeps it (one entry per chip):
// the filter's field name, the value as shown, and, for a filter holding
// several values, the one value this chip stands for.

#include <QString>
#include <QVariant>

struct AppliedFilter {
    QString key;   // "status", "business_name", "lead_stage"…
    QString label; // the value as shown
    QVariant value; // invalid for a single-valued filter

    friend bool operator==(const AppliedFilter &, const AppliedFilter &) = default;
};

// Small screens: key and label with "_" as blanks and each word capitalised,
// joined by ": " (the label alone when the key is empty). "lead_stage" and
// "NEW LEAD" give Lead Stage: New Lead.
QString appliedFilterChipText(const QString &key, const QString &label);

// Desktop: key and label with "_" as blanks, upper-cased, joined by " : "
// (also when the key is empty). "lead_stage" and "New Lead" give
// LEAD STAGE : NEW LEAD.
QString dtAppliedFilterChipText(const QString &key, const QString &label);
