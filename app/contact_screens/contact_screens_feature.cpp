/*
 * Connects the contact screens to the rest of the program at start-up. Registration provides the
 * controllers, installs the hooks through which contact code reaches the home controller, and then
 * registers builders for the shell pages and the app routes. The builders run when a page is
 * wanted, so arguments and the user's role are read at that time. Both master contact pages go
 * through the same role check and fall back to the same refusal page.
 */
#include "app/contact_screens/contact_screens_feature.h"
#include "app/contact_screens/profile/contact_profile_screen_desktop.h"
#include "app/contact_screens/profile/mobile/contact_profile_mobile.h"

#include "app/auth/access/access_controller.h"
#include "app/contact_screens/contact_screen_links.h"
#include "app/contact_screens/add_contact_screen.h"
#include "app/contact_screens/add_new_contact_screen_desktop.h"
#include "app/contact_screens/contact_list_detail_screen_desktop.h"
#include "app/contact_screens/contact_us_data.h"
#include "app/contact_screens/contacts_screen_desktop.h"
#include "app/contact_screens/forms_screen_desktop.h"
#include "app/contact_screens/master_contacts_screen.h"
#include "app/contact_screens/master_contacts_screen_desktop.h"
#include "app/contacts/add_contact_controller.h"
#include "app/contacts/contact_list_controller.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/shell_pages.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The contact controllers' way to the home controller, which they cannot
// name: saves and deletions grow the counts and reload what is shown, and
// the saved-list page's call-field changes are sent.
void installHomeHooks()
{
    // The hooks are filled in place on a shared object. Each looks up the home controller when it
    // is called, so they can be installed before one is registered.
    ContactListHooks &lists = ContactListHooks::current();
    lists.refreshContacts = [] {
        if (auto *home = platform::Locator::instance().tryFind<HomeController>())
            home->refreshContacts();
    };
    // The value is taken by copy because this lambda is a coroutine and its parameters must
    // outlast a suspension. Without a home controller the result is false, so the caller can tell
    // that nothing was sent.
    lists.updateContactStatus = [](qint64 contactId, QString value, bool isCallStatus) -> QCoro::Task<bool> {
        auto *home = platform::Locator::instance().tryFind<HomeController>();
        if (!home)
            co_return false;
        co_return co_await home->updateContactStatus(contactId, value, isCallStatus);
    };
    ContactFormHooks &form = ContactFormHooks::current();
    form.contactCreated = [] {
        // A contact made in the form counts in both totals: 41 in all and 7 manual become 42 and
        // 8. Without a home controller there is nothing to count.
        if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
            home->allContactsCount.set(home->allContactsCount() + 1);
            home->manualContactsCount.set(home->manualContactsCount() + 1);
        }
    };
    form.homeContactNames = [] {
        QStringList names;
        auto *home = platform::Locator::instance().tryFind<HomeController>();
        if (!home)
            return names;
        for (const ContactData &contact : home->allContacts)
            names.append(contact.name);
        // The device's address book is only a fallback for when no contacts are loaded; names from
        // the two sources are never mixed.
        if (names.isEmpty())
            for (const platform::DeviceContact &contact : home->contactBook)
                names.append(contact.displayName);
        return names;
    };
}

// Master contacts are the Master Admin's, by the sidebar and by route.
bool masterAllowed()
{
    // The role is asked at every call, so a page opened after a change of role gets the new
    // answer.
    return AccessController::ensureRegistered().role() == UserRole::masterAdmin;
}

// The page is made without a parent, like the pages it stands in for.
QWidget *masterOnlyPage()
{
    auto *page = new QWidget;
    page->setObjectName(u"masterContactsRefused"_s);
    auto *column = new QVBoxLayout(page);
    auto *label = new QLabel(u"Master contacts are available to Master Admins only."_s, page);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(u"color:#677489;font-size:14px;"_s);
    column->addWidget(label);
    return page;
}

} // namespace

// This has to run before any of these pages is opened by id or route, since the lookups have no
// builder for them until then.
void registerContactScreensFeature()
{
    DependencyCatalog::provide<MyContactsController>();
    DependencyCatalog::provide<ContactListController>();
    DependencyCatalog::provide<MasterContactsController>();
    DependencyCatalog::provide<AddContactController>();
    installHomeHooks();
    registerContactProfileMobilePages();

    ShellPages::registerPage(ContactPageIds::contacts, [](const QVariantMap &) { return new ContactsScreenDesktop; });
    ShellPages::registerPage(ContactPageIds::forms, [](const QVariantMap &) { return new FormsScreenDesktop; });
    ShellPages::registerPage(ContactPageIds::addContact,
                             [](const QVariantMap &) { return new AddNewContactScreenDesktop; });
    ShellPages::registerPage(ContactPageIds::contactListDetail, [](const QVariantMap &args) {
        // QVariant turns a missing or unreadable "listId" into 0, so the page is still built, with
        // list id 0.
        return new ContactListDetailScreenDesktop(args.value(u"listId"_s).toLongLong());
    });
    ShellPages::registerPage(ContactPageIds::contactProfile, [](const QVariantMap &args) {
        return new ContactProfileScreenDesktop(args.value(u"id"_s).toLongLong(), args.value(u"isFromMaster"_s).toBool());
    });
    // The return type is spelled out because the two branches return different pointer types, from
    // which a lambda cannot deduce one.
    ShellPages::registerPage(ContactPageIds::masterContacts, [](const QVariantMap &) -> QWidget * {
        if (!masterAllowed())
            return masterOnlyPage();
        return new MasterContactsScreenDesktop;
    });

    AppPages::registerPage(u"/add-new-contact"_s, [](const QVariantMap &args) { return new AddContactScreen(args); });
    // The route repeats the role check because it does not pass through the shell page's builder
    // above.
    AppPages::registerPage(u"/master-contacts"_s, [](const QVariantMap &) -> QWidget * {
        if (!masterAllowed())
            return masterOnlyPage();
        return new MasterContactsScreen;
    });
    AppPages::registerPage(u"/contact-us-data"_s,
                           [](const QVariantMap &) { return new ContactUsData(ContactUsData::Options{}); });
}
