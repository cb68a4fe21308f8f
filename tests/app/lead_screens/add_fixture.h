#pragma once

// The add-lead and saved-list page tests' fixture: the lead tests' (stores,
// plug-ins, a signed-in user, the loopback backend, the packaged country
// list), the plug-ins HomeController starts with, a window with the overlay
// layer and the page stack, and lead form sources whose contacts, companies
// and sheet answers the test sets.

#include "tests/app/home/home_fixture.h"
#include "tests/app/leads/leads_fixture.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/add/add_lead_screen.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/leads/lead_form_sources.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QVBoxLayout>

class FakeLeadFormSources final : public LeadFormSources
{
public:
    QList<LeadContactOption> contactList;
    QList<LeadCompanyOption> companyList;
    std::chrono::milliseconds companiesDelay{0};
    // What the sheets answer: an index into the options shown (matched by
    // label), or the indexes of the labels given.
    QString pickOneLabel;
    QStringList pickManyLabels;
    QStringList lastOptions;

    std::optional<QString> contactsFailed;

    QList<LeadContactOption> contacts() const override { return contactList; }
    std::optional<QString> contactsFailure() const override { return contactsFailed; }
    QCoro::Task<QList<LeadCompanyOption>> companies() override
    {
        if (companiesDelay.count() > 0)
            co_await QCoro::sleepFor(companiesDelay);
        co_return companyList;
    }
    QCoro::Task<std::optional<qsizetype>> pickOne(QWidget *, QString, QStringList options) override
    {
        lastOptions = options;
        const qsizetype index = options.indexOf(pickOneLabel);
        co_return index < 0 ? std::nullopt : std::optional<qsizetype>(index);
    }
    QCoro::Task<std::optional<QList<qsizetype>>> pickMany(QWidget *, QString, QStringList options,
                                                           QList<qsizetype>) override
    {
        lastOptions = options;
        QList<qsizetype> picked;
        for (const QString &label : pickManyLabels)
            picked.append(options.indexOf(label));
        co_return picked;
    }
};

class AddScreensTest : public LeadsTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        LeadsTest::SetUp();
        HomeNeighbours::current() = HomeNeighbours();
        AutoUpdateService::reset();
        registry.registerPlugin<platform::PermissionsPlugin>(permissions);
        registry.registerPlugin<platform::DeviceContactsPlugin>(deviceContacts);
        backend.answer("GET", QStringLiteral("/contacts/"), loopback::Answer::json(contactPage({}, 0)));

        openPageWindow(QSize(1280, 860));
        ShellPages::clear();
        sources = std::make_shared<FakeLeadFormSources>();
        LeadFormSources::install(sources);
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    }

    void TearDown() override
    {
        LeadFormSources::install(nullptr);
        ShellPages::clear();
        DesktopToasts::setMainWindow(nullptr);
        platform::Locator::instance().reset();
        window.reset();
        HomeNeighbours::current() = HomeNeighbours();
        AutoUpdateService::reset();
        LeadsTest::TearDown();
    }

    // "/home" under "/add-new-lead", as a caller opens it by name, in the
    // small-screen page column.
    void routeAddNewLead()
    {
        router = std::make_unique<platform::Router>(
            QList<platform::RouteDefinition>{
                {QStringLiteral("/home"), {}, [](const QVariantMap &) { return new QLabel(QStringLiteral("home")); }},
                {QStringLiteral("/add-new-lead"), {}, [](const QVariantMap &args) { return new AddLeadScreen(args); }},
            },
            &pages);
        router->setTransitionDuration(0);
        platform::Router::setInstance(router.get());
        router->offAllNamed(QStringLiteral("/home"));
        pages.resize(360, 724);
    }

    DesktopNavController &nav() { return platform::Locator::instance().find<DesktopNavController>(); }

    // Pushes `page` on the page stack and shows it in the window.
    template <class Page>
    Page *showPage(Page *page, const QString &title)
    {
        nav().push(page, title);
        window->layout()->addWidget(page);
        window->show();
        QCoreApplication::processEvents();
        return page;
    }


    QStringList snackTexts() const
    {
        QStringList texts;
        for (const PlainSnackBar *bar : window->findChildren<PlainSnackBar *>())
            texts.append(bar->message());
        return texts;
    }

    // Opens a dropdown and picks the first shown row whose label holds `label`.
    static void pick(SearchableDropdownBox *box, const QString &label)
    {
        box->open();
        ASSERT_NE(box->panel(), nullptr) << "the dropdown did not open";
        box->panel()->setQuery(label);
        ASSERT_FALSE(box->panel()->shownLabels().isEmpty()) << label.toStdString();
        box->panel()->pickShownRow(0);
    }

    // Saves what `what` (the window) shows as add_<name>.png.
    void saveShot(const QString &name, QWidget *what = nullptr)
    {
        ::saveSettledShot(what ? *what : *window, QStringLiteral("leads"), QStringLiteral("add_%1").arg(name));
    }

    std::shared_ptr<FakeLeadFormSources> sources;
    std::shared_ptr<FakePermissions> permissions = std::make_shared<FakePermissions>();
    std::shared_ptr<FakeDeviceContacts> deviceContacts = std::make_shared<FakeDeviceContacts>();
};
