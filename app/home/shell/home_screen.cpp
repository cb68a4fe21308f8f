/*
 * Builds the home page in two steps: it walks a fixed list of type names to register the
 * controllers, then constructs the shell as its only child. Two names have typed registration
 * code; the others go one by one through the binding steps. The list's order is the creation
 * order, so a type must stand after whatever it needs while being created.
 */
#include "app/home/shell/home_screen.h"

#include "app/auth/access/access_controller.h"
#include "app/core/api_service.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/desktop_home_screen.h"

#include "platform/locator/locator.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

HomeScreen::HomeScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"homeScreen"_s);
    // Must come before the shell is constructed, because the shell and its tabs rely on these
    // controllers.
    registerControllers();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_shell = new DesktopHomeScreen(this);
    layout->addWidget(m_shell);
}

const QStringList &HomeScreen::registrationOrder()
{
    // Built on the first call and kept for the whole run, which makes returning a reference valid.
    static const QStringList order{
        u"ApiService"_s,           u"AccessController"_s,    u"CompaniesController"_s,
        u"MyContactsController"_s, u"ContactListController"_s, u"MyCompaniesController"_s,
        u"CompanyListController"_s, u"LeadsController"_s,     u"MyLeadsController"_s,
        u"LeadListController"_s,   u"DealsController"_s,     u"MyDealsController"_s,
        u"DealListController"_s,   u"HomeController"_s,      u"BottomNavController"_s,
        u"DashboardController"_s,  u"TaskController"_s,
    };
    return order;
}

void HomeScreen::registerControllers()
{
    auto &locator = platform::Locator::instance();
    for (const QString &type : registrationOrder()) {
        if (type == u"ApiService") {
            // Checked first so that an instance put there earlier stays in use.
            if (!locator.isRegistered<ApiService>())
                locator.put(std::make_unique<ApiService>());
        } else if (type == u"AccessController") {
            // The role is needed for the whole run, not only on this page.
            AccessController::ensureRegistered();
        } else {
            // The features provide the rest by name (DependencyCatalog); a
            // type whose feature is not built yet is skipped.
            runBindingSteps({eagerUnlessRegistered(type)}, {}, u"HomeScreen"_s);
        }
    }
}
