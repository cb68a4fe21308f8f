/*
 * Puts a window, a page registry and canned backend answers around a contact screens test, on top
 * of what HomeTest sets up. The request handlers read `contacts` and `savedLists` when a request
 * arrives, so a test fills them before the load it wants to see, which for the home contacts means
 * before startHome(). Opening a profile through the registry ends in a fake page that leaves its
 * arguments in `openedProfiles`. The registry and the hooks are shared by the whole process, so
 * they are cleared both before and after a test.
 */
#pragma once

// The contact screens tests' fixture: the home tests' data layer (stores,
// plug-ins, a signed-in user, the loopback backend), a shown window with its
// overlay layer and toasts, a registered page stack, a fake profile page
// that records how it was opened, and a backend serving a given set of
// contacts and saved contact lists page by page.

#include "tests/app/home/home_fixture.h"

#include "app/contact_screens/contact_screen_links.h"
#include "app/contact_screens/contact_screens_feature.h"
#include "app/contacts/add_contact_controller.h"
#include "app/contacts/contact_list_controller.h"
#include "app/contacts/contact_lists_controllers.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"
#include "tests/support/keeps_place.h"

#include <QTableView>
#include <QVBoxLayout>

// `order` serves as the id too, so the options of one list need different orders.
inline QJsonObject callOption(const QString &value, const QString &label, int order)
{
    return {{QStringLiteral("id"), order},     {QStringLiteral("value"), value},
            {QStringLiteral("label"), label},  {QStringLiteral("order"), order},
            {QStringLiteral("color"), QStringLiteral("#2E7D32")}, {QStringLiteral("is_hidden"), false}};
}

// The record count is only stated here; no records are made to go with it.
inline QJsonObject savedContactList(qint64 id, const QString &name, int records)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("list_name"), name}, {QStringLiteral("record_count"), records}};
}

// A contact's log of `count` notes, as "/contacts/get_contact_logs/" answers it.
inline QJsonObject contactNoteLogs(int count)
{
    QJsonArray logs;
    // The day runs from 01 to 08 and starts again, as the pattern has room for one digit: entry 7
    // falls on the 8th and entry 8 on the 1st. Past eight notes the timestamps are therefore no
    // longer in rising order.
    for (int i = 0; i < count; ++i)
        logs.append(QJsonObject{
            {QStringLiteral("action"), QStringLiteral("note_added")},
            {QStringLiteral("timestamp"), QStringLiteral("2025-03-0%1T10:00:00Z").arg(1 + i % 8)},
            {QStringLiteral("extra_info"), QJsonObject{{QStringLiteral("message"), QStringLiteral("Entry %1").arg(i)}}},
            {QStringLiteral("performed_by"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("Sam")}}}});
    return QJsonObject{{QStringLiteral("logs"), logs}};
}

// One row of a page's keepsPlace table: `make` opens or readies the page and
// says what to check.
struct KeepsPlaceRow
{
    const char *what;
    // A function, so the page is opened when the row is run and not when the table of rows is
    // built.
    std::function<KeepsPlace()> make;
};

class ContactScreensTest : public HomeTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        openPageWindow(QSize(1280, 820));
        ShellPages::clear();
        ContactListHooks::current() = {};
        ContactFormHooks::current() = {};
        // The fake profile first: the feature's own page does not replace it.
        ShellPages::registerPage(ContactPageIds::contactProfile, [this](const QVariantMap &args) {
            // The lambda holds `this`, so the registration must not outlive the fixture; TearDown
            // clears the registry.
            openedProfiles.append(args);
            return new QWidget;
        });
        registerContactScreensFeature();
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());

        // startHome() waits for the call statuses to arrive, so without this answer it would wait
        // until it timed out.
        backend.answer("GET", QStringLiteral("/contacts/call_status/"),
                       loopback::Answer::json(QJsonArray{callOption(QStringLiteral("CONNECTED"), QStringLiteral("Connected"), 1),
                                                         callOption(QStringLiteral("BUSY"), QStringLiteral("Busy"), 2)}));
        backend.answer("GET", QStringLiteral("/contacts/call_remark/"),
                       loopback::Answer::json(QJsonArray{callOption(QStringLiteral("LATER"), QStringLiteral("Later"), 1)}));
        backend.handle("GET", QStringLiteral("/contacts/"), [this](const loopback::RecordedRequest &request) {
            // A missing or unreadable page number becomes 0 and is raised to 1. A missing
            // page_size also becomes 1, which gives a single contact per page.
            const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
            const int size = qMax(1, request.queryValue(QStringLiteral("page_size")).toInt());
            // With 45 contacts by 20, page 3 starts at index 40 and gets the last 5; a page past
            // the end gets none. The answer still carries the full count of 45.
            const QList<QJsonObject> slice = contacts.mid(qsizetype(page - 1) * size, size);
            return loopback::Answer::json(contactPage(slice, int(contacts.size())));
        });
        backend.handle("GET", QStringLiteral("/lists/"), [this](const loopback::RecordedRequest &request) {
            const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
            QJsonArray results;
            // Saved lists come 20 to a page whatever size the request asks for.
            for (const QJsonObject &list : savedLists.mid(qsizetype(page - 1) * 20, 20))
                results.append(list);
            return loopback::Answer::json(QJsonObject{{QStringLiteral("count"), int(savedLists.size())},
                                                      {QStringLiteral("results"), results}});
        });
    }

    void TearDown() override
    {
        // The window goes first, so its pages are destroyed while the registry, the hooks and the
        // base fixture's objects still exist.
        window.reset();
        ShellPages::clear();
        ContactListHooks::current() = {};
        ContactFormHooks::current() = {};
        DesktopToasts::setMainWindow(nullptr);
        HomeTest::TearDown();
    }

    // The home controller as the "/home" binding starts it, its first loads ended.
    HomeController &startHome()
    {
        // A second call returns the controller that is already there and doesn't start another.
        auto &home = platform::Locator::instance().findOrPut<HomeController>([] { return std::make_unique<HomeController>(); });
        // Both conditions are needed: the contacts and the call statuses come from separate
        // requests and may end in either order.
        waitUntil([&] { return !home.isAllContactsLoading() && !home.callStatusOptions.isEmpty(); });
        QTest::qWait(20);
        return home;
    }


    QList<loopback::RecordedRequest> requestsTo(const QString &path) const
    {
        // Returns copies in the order received, so a test can count the requests before and after
        // a step.
        QList<loopback::RecordedRequest> found;
        for (const auto &request : backend.requests())
            if (request.path == path)
                found.append(request);
        return found;
    }


    static void clickCell(DtFrozenTableShell *shell, int row, int column)
    {
        // The table is drawn by two views over one model, so the index needs no shift: with two
        // frozen columns, column 1 is clicked in the frozen view and column 2 in the scrolling
        // one.
        QTableView *view = column < shell->options().frozenColumns ? shell->frozenView() : shell->scrollView();
        const QModelIndex index = shell->model()->index(row, column);
        // A cell outside the viewport has its rectangle outside too, and the click would miss it,
        // so it is scrolled in and pending events are run first.
        view->scrollTo(index);
        QCoreApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }

    static int columnOf(const DtTableModel *model, const QString &key)
    {
        // Finding a column by key keeps tests working when columns move. An unknown key gives -1,
        // which is no valid column for clickCell().
        for (int c = 0; c < model->columns(); ++c)
            if (model->columnInfo(c).key == key)
                return c;
        return -1;
    }

    // Closes every drawer and sheet over the page.
    void closeLayers()
    {
        platform::OverlayHost::of(window.get())->closeAllLayers();
        // Waits for the closing animations, so the next step doesn't meet a layer that is still on
        // its way out.
        settleAnimations();
    }

    void shot(const QString &name)
    {
        saveSettledShot(*window, QStringLiteral("contacts"), name);
    }

    QList<QJsonObject> contacts;
    QList<QJsonObject> savedLists;
    QList<QVariantMap> openedProfiles;
};
