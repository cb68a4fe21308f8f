#include "app/deals/deal_options.h"

using namespace Qt::StringLiterals;

namespace deal_options {

namespace {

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

QMap<QString, QString> valueByLabel(const QList<DropdownOptionModel> &options)
{
    QMap<QString, QString> map;
    for (const DropdownOptionModel &option : options)
        map.insert(option.label, option.value);
    return map;
}

QString valueFor(const QString &label, const QList<DropdownOptionModel> &options)
{
    return valueByLabel(options).value(label, label);
}

QStringList labels(const QList<DropdownOptionModel> &options)
{
    QStringList out;
    for (const DropdownOptionModel &option : options)
        out.append(option.label);
    return out;
}

} // namespace deal_options
