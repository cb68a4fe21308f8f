#pragma once

// The look-ups over a deal option list (stages, pipelines, priorities,
// referral sources, types): screens show and hold an option's label, bodies
// carry its value.

#include "app/core/dropdown_option_model.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QString>

#include <utility>

namespace deal_options {

// "N/A" for an empty value; else the label of the first option whose value
// equals it regardless of case; else the value itself.
QString labelOf(const QString &value, const QList<DropdownOptionModel> &options);
// The colour of that option; grey #9E9E9E for an empty value, no match or
// an unreadable colour.
QColor colorOf(const QString &value, const QList<DropdownOptionModel> &options);
// The options as a picker lists them: in the list's order, every one, each
// under the text it shows. A label a former option already has is shown
// with the option's value in brackets ("Won (won2)"), so that two options of
// one label stay apart and each can be chosen.
class Choices
{
public:
    explicit Choices(const QList<DropdownOptionModel> &options);

    // The shown texts, in the list's order.
    QStringList keys() const;
    // The value of the option shown as `shown`; `fallback` when none is.
    QString value(const QString &shown, const QString &fallback = QString()) const;
    // The text of the first option whose value equals `value` regardless of
    // case; the value itself when none has it.
    QString shownFor(const QString &value) const;

private:
    QList<std::pair<QString, QString>> m_items; // shown text, value
};

Choices valueByLabel(const QList<DropdownOptionModel> &options);
// The value for a chosen text; the text itself when no option carries it.
QString valueFor(const QString &label, const QList<DropdownOptionModel> &options);
// The text a picker shows for a stored value (see Choices::shownFor).
QString shownFor(const QString &value, const QList<DropdownOptionModel> &options);
QStringList labels(const QList<DropdownOptionModel> &options);

} // namespace deal_options
