/*
 * Finds the option that belongs to a stored value and turns it into a label, a colour or a picker
 * entry, and turns picked text back into a value. Values are matched regardless of case and the
 * first match wins, while shown text must match exactly. Choices copies the texts it needs when it
 * is built, so it does not depend on the option list afterwards; valueFor and shownFor build a
 * fresh one for each call.
 */
#include "app/deals/deal_options.h"

using namespace Qt::StringLiterals;

namespace deal_options {

namespace {

// The result points into `options`, so it holds only while that list lives unchanged.
const DropdownOptionModel *find(const QString &value, const QList<DropdownOptionModel> &options)
{
    for (const DropdownOptionModel &option : options)
        if (option.value.compare(value, Qt::CaseInsensitive) == 0)
            return &option;
    return nullptr;
}

} // namespace

QString labelOf(const QString &value, const QList<DropdownOptionModel> &options)
{
    if (value.isEmpty())
        return u"N/A"_s;
    const DropdownOptionModel *option = find(value, options);
    return option ? option->label : value;
}

QColor colorOf(const QString &value, const QList<DropdownOptionModel> &options)
{
    const QColor grey(0x9E, 0x9E, 0x9E);
    if (value.isEmpty())
        return grey;
    const DropdownOptionModel *option = find(value, options);
    return option ? option->color() : grey;
}

Choices::Choices(const QList<DropdownOptionModel> &options)
{
    QStringList taken;
    for (const DropdownOptionModel &option : options) {
        QString shown = option.label;
        // Checked against the texts already given out, so the first option of a label keeps it
        // plain.
        if (taken.contains(shown))
            shown = option.label + u" ("_s + option.value + u')';
        taken.append(shown);
        m_items.append({shown, option.value});
    }
}

QStringList Choices::keys() const
{
    QStringList out;
    for (const auto &[shown, value] : m_items)
        out.append(shown);
    return out;
}

QString Choices::value(const QString &shown, const QString &fallback) const
{
    for (const auto &[text, value] : m_items) {
        if (text == shown)
            return value;
    }
    return fallback;
}

QString Choices::shownFor(const QString &value) const
{
    for (const auto &[text, stored] : m_items) {
        if (stored.compare(value, Qt::CaseInsensitive) == 0)
            return text;
    }
    return value;
}

Choices valueByLabel(const QList<DropdownOptionModel> &options)
{
    return Choices(options);
}

QString valueFor(const QString &label, const QList<DropdownOptionModel> &options)
{
    return Choices(options).value(label, label);
}

QString shownFor(const QString &value, const QList<DropdownOptionModel> &options)
{
    return Choices(options).shownFor(value);
}

QStringList labels(const QList<DropdownOptionModel> &options)
{
    // Repeated labels stay as they are here; only Choices adds the value in brackets.
    QStringList out;
    for (const DropdownOptionModel &option : options)
        out.append(option.label);
    return out;
}

} // namespace deal_options
