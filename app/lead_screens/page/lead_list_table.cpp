/*
 * Binds the shared saved-list table, selection bar, sorting and deletion prompt to lead lists. The
 * functions and constructors forward to their generic counterparts; what is supplied here is the
 * pair of fields to read, the wording, the sizes and the page a list opens.
 */
#include "app/lead_screens/page/lead_list_table.h"

#include "app/lead_screens/lead_screen_links.h"

using namespace Qt::StringLiterals;

namespace {

// Sorting and the table use this one description, so both read a list's name and creator from the
// same members.
const SavedListFields<LeadList> kLeadListFields{.name = &LeadList::name, .creator = &LeadList::creatorName};

} // namespace

QString leadListTimeText(const std::optional<QString> &text)
{
    return savedListTimeText(text);
}

QList<LeadList> sortedLeadLists(QList<LeadList> lists, const DtSort &sort)
{
    return sortedSavedLists(std::move(lists), sort, kLeadListFields);
}

QCoro::Task<void> confirmDeleteSelectedLists(QWidget *context, LeadListController &controller)
{
    return confirmDeleteSelectedSavedLists(context, controller, u"lead lists"_s, u"lead list"_s);
}

LeadListTable::LeadListTable(LeadListController &controller, int page, int pageSize, QWidget *parent)
    : SavedListTable(controller,
                     {.fields = kLeadListFields,
                      .lists = &LeadListController::leadLists,
                      .plural = u"lead lists"_s,
                      .singular = u"lead list"_s,
                      .noListsText = u"No lead lists on this page"_s,
                      .headerHeight = 40,
                      .selectWidth = 44,
                      .leadingActions = {},
                      .deleteColor = dt_style::dtColor(dt_style::kDanger),
                      .openDetail =
                          [](const LeadList &list) {
                              // A list without a name still needs a title for its detail page, so
                              // it opens as "List Records".
                              LeadPages::openLeadListDetail(list.id, list.name.isEmpty() ? u"List Records"_s : list.name);
                          }},
                     page, pageSize, parent)
{
}

LeadListSelectionBar::LeadListSelectionBar(LeadListController &controller, QWidget *parent)
    : SavedListSelectionBar(controller, u"lead lists"_s, u"lead list"_s, parent)
{
}
