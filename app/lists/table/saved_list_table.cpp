/*
 * Turns a saved list's optional texts into cell text and names the sortable columns.
 */
#include "app/lists/table/saved_list_table.h"

#include "app/ui_kit/iso_date.h"

using namespace Qt::StringLiterals;

QString savedListTimeText(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return u"—"_s;
    const auto parsed = IsoDate::parse(*text);
    if (!parsed)
        return *text;
    return IsoDate::format(parsed->local(), u"yyyy-MM-dd HH:mm");
}

QString savedListTextOrDash(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty() ? u"—"_s : *text;
}

bool saved_list_detail::knownSortKey(const QString &key)
{
    // Each key needs a matching branch in sortText or less; a key absent here leaves the lists in
    // loaded order.
    static const QStringList keys{u"name"_s, u"description"_s, u"count"_s, u"createdBy"_s, u"createdOn"_s, u"updated"_s};
    return keys.contains(key);
}
