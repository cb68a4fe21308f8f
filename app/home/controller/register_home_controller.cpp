/*
 * Connects HomeController, the notification start-up and the web view to the rest of the
 * application by handing out callbacks. Registration runs no fetch itself: each callback looks its
 * controller up when it is called. Some callbacks create HomeController when it is missing, while
 * others do nothing without it. The contact hooks are written into the shared HomeNeighbours,
 * which HomeController reads.
 */
#include "app/home/controller/register_home_controller.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_list_controller.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/core/app_pages.h"
#include "app/core/application.h"
#include "app/core/route_bindings.h"
#include "app/home/controller/home_controller.h"
#include "app/home/controller/home_lead_form_sources.h"
#include "app/home/notifications/notification_service.h"
#include "app/home/web_view/web_view_screen.h"
#include "app/lists/customization/option_list_refetch.h"
#include "app/lists/sheets/create_list_bottom_sheet.h"

#include "platform/locator/locator.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The contact controllers HomeController reloads and patches, when the
// screen that uses them has registered them.
void installContactHooks()
{
    HomeNeighbours &neighbours = HomeNeighbours::current();
    neighbours.fetchMyContacts = [] {
        auto *mine = platform::Locator::instance().tryFind<MyContactsController>();
        if (!mine)
            return false;
        // The outcome is not waited for, so true means that the fetch was started, not that it
        // worked.
        [[maybe_unused]] auto loading = mine->fetchMyContacts();
        return true;
    };
    neighbours.fetchContactLists = [] {
        auto *lists = platform::Locator::instance().tryFind<ContactListController>();
        if (!lists)
            return false;
        [[maybe_unused]] auto loading = lists->fetchContactLists();
        return true;
    };
    neighbours.patchMyContact = [](qint64 contactId, const ContactData::Changes &changes) {
        auto *mine = platform::Locator::instance().tryFind<MyContactsController>();
        if (!mine)
            return;
        // The change is made on a copy of the rows and published with one assignAll(). When no row
        // has the id, the observed list is not touched at all.
        QList<ContactData> rows = mine->contacts.values();
        for (ContactData &row : rows) {
            if (row.id == contactId) {
                row = row.copyWith(changes);
                mine->contacts.assignAll(std::move(rows));
                return;
            }
        }
    };
    neighbours.patchOpenContact = [](qint64 contactId, const ContactData::Changes &changes) {
        auto *open = platform::Locator::instance().tryFind<ContactDetailController>();
        // The order of the tests matters: the controller must exist before its contact is read,
        // and a contact must be open before its id is compared.
        if (!open || !open->contactDetails() || open->contactDetails()->id != contactId)
            return;
        open->contactDetails.set(open->contactDetails()->copyWith(changes));
    };
}

} // namespace

void registerHomeControllerFeature()
{
    DependencyCatalog::provide<HomeController>();
    installContactHooks();

    Application::setNotificationStartup(NotificationService::startupSteps());

    HomeControllerSeam seam;
    seam.findOrCreate = [] {
        HomeController::ensureRegistered();
    };
    // Unlike the contact hooks above, this waits for the fetch, so whoever awaits the seam resumes
    // only after the contacts were read.
    seam.fetchContacts = []() -> QCoro::Task<void> {
        auto &home =
            HomeController::ensureRegistered();
        auto reading = home.fetchContacts();
        co_await reading;
    };
    Application::setHomeControllerSeam(std::move(seam));

    // Both option reloads look for HomeController without creating it; when none is registered,
    // the customization causes no request here.
    OptionListRefetch::setRefetch(CustomizationSubCategory::callStatus, [] {
        if (auto *home = platform::Locator::instance().tryFind<HomeController>())
            [[maybe_unused]] auto loading = home->fetchCallStatusFromApi();
    });
    OptionListRefetch::setRefetch(CustomizationSubCategory::callRemark, [] {
        if (auto *home = platform::Locator::instance().tryFind<HomeController>())
            [[maybe_unused]] auto loading = home->fetchCallRemarkFromApi();
    });

    LeadFormSources::install(std::make_shared<HomeLeadFormSources>());

    CreateListBottomSheet::setCreator([](QString description, QString name, QString kind) -> QCoro::Task<ListCreation> {
        auto &home =
            HomeController::ensureRegistered();
        // The controller can be destroyed while the request is pending, so it is read afterwards
        // only through this guarded pointer.
        QPointer<HomeController> alive(&home);
        auto creating = home.createList(description, name, kind);
        const bool created = co_await creating;
        // The error text is empty both on success and when the controller is gone; only a failure
        // with a living controller carries its errorMessage().
        co_return ListCreation{created, created || !alive ? QString() : alive->errorMessage()};
    });

    AppPages::registerPage(u"/web-view"_s, [](const QVariantMap &args) {
        // An argument that is missing from the map becomes an empty text.
        return new WebViewScreen(args.value(u"url"_s).toString(), args.value(u"title"_s).toString());
    });
}
