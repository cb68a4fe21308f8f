/*
 * Decides which built-in templates a gallery shows and how many columns its grid has. The desktop
 * and small-screen searches share one filter, which tests the category first and then a text match
 * that each of them supplies. Results keep the catalogue order.
 */
#include "app/workflows/templates/workflow_template_filters.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The list is built once and returned by reference. Its order defines the tab indexes, so moving
// an entry changes which category an index means.
const QList<WorkflowGalleryTab> &workflowGalleryTabs()
{
    static const QList<WorkflowGalleryTab> tabs{{u"All"_s, u"all"_s},
                                                {u"Deals"_s, u"Deals"_s},
                                                {u"Contacts"_s, u"Contacts"_s},
                                                {u"Leads"_s, u"Leads"_s},
                                                {u"Outreach"_s, u"Outreach"_s}};
    return tabs;
}

// Both sides are compared in lower case. The key "Outreach" also accepts a template of category
// "LinkedIn" or "Meetings", while the key "Deals" accepts only "Deals".
bool workflowTemplateInCategory(const WorkflowTemplateModel &workflowTemplate, const QString &categoryKey)
{
    const QString key = categoryKey.toLower();
    const QString category = workflowTemplate.category.toLower();
    if (key == u"all")
        return true;
    if (key == u"outreach")
        return category == u"outreach" || category == u"linkedin" || category == u"meetings";
    return category == key;
}

namespace {

// `matches` receives the query already in lower case and must lower the fields it compares. It is
// not called for an empty query, which keeps the whole category. The query is not trimmed, so a
// single space matches only texts that contain a space.
template <class Matches>
QList<WorkflowTemplateModel> workflowTemplatesWhere(const QString &categoryKey, const QString &query, Matches matches)
{
    const QString q = query.toLower();
    QList<WorkflowTemplateModel> out;
    for (const WorkflowTemplateModel &t : WorkflowTemplateModel::sampleTemplates()) {
        if (workflowTemplateInCategory(t, categoryKey) && (q.isEmpty() || matches(t, q)))
            out.append(t);
    }
    return out;
}

} // namespace

QList<WorkflowTemplateModel> workflowDesktopTemplates(const QString &categoryKey, const QString &query)
{
    return workflowTemplatesWhere(categoryKey, query, [](const WorkflowTemplateModel &t, const QString &q) {
        return t.name.toLower().contains(q) || t.description.toLower().contains(q) || t.category.toLower().contains(q);
    });
}

// The category text is not searched here: "deals" finds a template only if its name, description
// or one of its tags contains the word.
QList<WorkflowTemplateModel> workflowSmallTemplates(const QString &categoryKey, const QString &query)
{
    return workflowTemplatesWhere(categoryKey, query, [](const WorkflowTemplateModel &t, const QString &q) {
        return t.name.toLower().contains(q) || t.description.toLower().contains(q)
               || std::any_of(t.tags.cbegin(), t.tags.cend(), [&q](const QString &tag) { return tag.toLower().contains(q); });
    });
}

// Each limit belongs to the wider layout: 699 gives 2 columns, 700 and 1099 give 3, and 1100 gives
// 4.
int workflowTemplateGridColumns(int width)
{
    if (width < 700)
        return 2;
    return width < 1100 ? 3 : 4;
}
