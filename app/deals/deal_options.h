#pragma once

// The look-ups over a deal option list (stages, pipelines, priorities,
// referral sources, types): screens show and hold an option's label, bodies
// carry its value.

#include "app/core/dropdown_option_model.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

namespace deal_options {

// "N/A" for an empty value; else the label of the first option whose value
// equals it regardless of case; else the value itself.
QString labelOf(const QString &value, const QList<DropdownOptionModel> &options);
// The colour of that option; grey #9E9E9E for an empty value, no match or
// an unreadable colour.
QColor colorOf(const QString &value, const QList<DropdownOptionModel> &options);
// label → value, a later option with the same label winning.
QMap<QString, QString> valueByLabel(const QList<DropdownOptionModel> &options);
// The value for a chosen label; the label itself when no option carries it.
QString valueFor(const QString &label, const QList<DropdownOptionModel> &options);
QStringList labels(const QList<DropdownOptionModel> &options);

} // namespace deal_options
