/*
 * Puts the business pages on the shell's page stack through one push() helper and takes the top
 * page off again.
 */
#include "app/business/desktop/business_pages.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_page_push.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

using namespace Qt::StringLiterals;

namespace BusinessPages {

bool push(const QString &pageId, const QString &title, const QVariantMap &args)
{
    return pushShellPage(pageId, title, args);
}

// An account without a name gets the title "Business"; the page receives the id in its arguments
// under "id".
void openProfile(qint64 id, const QString &name)
{
    push(profile, name.isEmpty() ? u"Business"_s : name, {{u"id"_s, id}});
}

void openAddBusiness()
{
    push(addBusiness, u"Add Business"_s);
}

void close()
{
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    if (nav && nav->canPop()) {
        nav->pop();
        return;
    }
    if (platform::Router *router = platform::Router::instance())
        router->back();
}

} // namespace BusinessPages
