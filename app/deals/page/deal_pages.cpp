/*
 * Each opener ends in one call to the shell's page push and differs only in the page name, the
 * title and the arguments.
 */
#include "app/deals/page/deal_pages.h"

#include "app/home/shell/shell_page_push.h"

using namespace Qt::StringLiterals;

namespace DealPages {

bool push(const QString &pageId, const QString &title, const QVariantMap &args)
{
    return pushShellPage(pageId, title, args);
}

void openDealProfile(qint64 dealId, const QString &dealName)
{
    push(DealPageIds::dealProfile, dealName, {{u"dealId"_s, dealId}});
}

void openDealListDetail(qint64 listId, const QString &listName)
{
    // A list without a name still needs a title, so it gets a general one.
    push(DealPageIds::dealListDetail, listName.isEmpty() ? u"List Records"_s : listName, {{u"listId"_s, listId}});
}

void openAddDeal(const QVariantMap &args)
{
    push(DealPageIds::addDeal, u"Create New Deal"_s, args);
}

} // namespace DealPages
