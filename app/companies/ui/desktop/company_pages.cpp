/*
 * Sets the page id, title and arguments for opening company pages and sends them through push to
 * pushShellPage; the open functions drop the result push returns.
 */
#include "app/companies/ui/desktop/company_pages.h"

#include "app/home/shell/shell_page_push.h"

using namespace Qt::StringLiterals;

namespace CompanyPages {

bool push(const QString &pageId, const QString &title, const QVariantMap &args)
{
    return pushShellPage(pageId, title, args);
}

void openCompanyProfile(qint64 id, const QString &name, bool isMaster)
{
    push(companyProfile, name, {{u"id"_s, id}, {u"isMaster"_s, isMaster}});
}

void openListDetail(qint64 listId, const QString &listName)
{
    // A list without a name still needs a title for its page.
    push(listDetail, listName.isEmpty() ? u"List Records"_s : listName, {{u"listId"_s, listId}});
}

void openAddCompany(const QVariantMap &args)
{
    push(addCompany, u"Add New Company"_s, args);
}

void openImport()
{
    push(importLanding, u"Import Companies"_s);
}

} // namespace CompanyPages
