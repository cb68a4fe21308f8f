// The desktop deal page: what it shows while deals load, the About save
// with its reload and message, and the business record body and the blank
// business name it refuses, in the drawer and in the small-screen sheet.
// The walk shows the add-deal page with chosen contacts, the deal page and
// its refused Business Record drawer at 1280 x 720.

#include "tests/app/deals/deals_fixture.h"

#include "app/deals/page/add_deal_screen_desktop.h"
#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_walk.h"
#include "tests/support/page_window.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

QJsonObject fullDeal(qint64 id)
{
    return QJsonObject{
        {u"id"_s, id}, {u"deal_name"_s, u"Big summer deal"_s}, {u"deal_amount"_s, 5000}, {u"deal_stage"_s, u"won"_s},
        {u"pipeline"_s, u"sales"_s}, {u"closed_date"_s, u"2025-03-05T00:00:00Z"_s},
        {u"partners_data"_s, QJsonObject{{u"id"_s, 3}, {u"user_name"_s, u"Priya Nair"_s}, {u"business_name"_s, u"Nair Co"_s}}},
        {u"business_record_data"_s, QJsonObject{{u"id"_s, 9}, {u"business_name"_s, u"Acme"_s}, {u"city"_s, u"Pune"_s},
                                                {u"user"_s, QJsonObject{{u"name"_s, u"Ana"_s}, {u"email"_s, u"ana@acme.example"_s}}}}},
        {u"contact_data"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Ana"_s}, {u"email"_s, u"ana@acme.example"_s}}},
    };
}

class DealProfileTest : public DealsTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        DealsTest::SetUp();
        backend.answer("GET", u"/deals/deal_stage/"_s, Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1)}));
        backend.answer("GET", u"/deals/pipeline/"_s, Answer::json(QJsonArray{dealOption(u"sales"_s, u"Sales"_s, 1)}));
        backend.answer("GET", u"/deals/7/"_s, Answer::json(fullDeal(7)));
        backend.answer("GET", u"/deals/get_deal_logs/"_s,
                       Answer::json(QJsonObject{{u"deal_id"_s, 7}, {u"logs"_s, QJsonArray{QJsonObject{
                           {u"action"_s, u"deal_created"_s}, {u"deal_name"_s, u"Big summer deal"_s},
                           {u"timestamp"_s, u"2025-01-02T10:00:00Z"_s},
                           {u"performed_by"_s, QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Sam Lee"_s}}}}}}}));
        openPageWindow(QSize(1400, 860));
        startDeals();
    }

    void TearDown() override
    {
        closePageWindow();
        DealsTest::TearDown();
    }

    DealProfileScreenDesktop *open(qint64 id)
    {
        auto *page = new DealProfileScreenDesktop(id);
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page;
    }

    void shot(const QString &name)
    {
        saveSettledShot(*window, u"deals"_s, u"deal_"_s + name);
    }


    DealsController &deals() { return platform::Locator::instance().find<DealsController>(); }
};

TEST_F(DealProfileTest, AnotherDealOpenedWhileOneIsHeldShowsTheSpinner)
{
    DealProfileScreenDesktop *a = open(7);
    ASSERT_TRUE(waitUntil([&] { return a->state() == u"deal" && !deals().isLoadingLogs(); }));
    shot(u"profile"_s);
    EXPECT_EQ(dealInitials(u"big summer deal"_s), u"BS"_s);
    backend.answer("GET", u"/deals/8/"_s, Answer::json(fullDeal(8)).withDelay(std::chrono::milliseconds(300)));
    delete a;
    DealProfileScreenDesktop *b = open(8);
    EXPECT_EQ(b->state(), u"loading"_s);
    ASSERT_TRUE(waitUntil([&] { return b->state() == u"deal"; }));
    EXPECT_EQ(deals().currentDealId(), 8);
}

TEST_F(DealProfileTest, AboutSaveSendsTheFormReloadsAndSaysSo)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(fullDeal(7)));
    const auto detailsBefore = backend.requestsTo("GET", u"/deals/7/"_s).size();
    page->openAboutDrawer();
    auto *drawer = window->findChild<QWidget *>(u"Edit About Deal"_s);
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit About Deal"_s)) != nullptr; }));
    shot(u"about_drawer"_s);
    EXPECT_EQ(deals().dealNameController(), u"Big summer deal"_s);
    deals().dealAmountController.set(u"1,500"_s);
    auto *header = drawer->findChild<EditDrawerHeader *>();
    ASSERT_TRUE(header);
    // The form's amount field holds what it showed at opening; type the new one.
    for (DrawerTextField *field : drawer->findChildren<DrawerTextField *>())
        if (field->hint() == u"Enter Amount (optional)")
            field->setText(u"1,500"_s);
    QMetaObject::invokeMethod(header->actionButton(), "click");
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/deals/7/"_s).size() == 1; }));
    const QJsonObject body = backend.requestsTo("PUT", u"/deals/7/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"deal_name"_s), u"Big summer deal"_s);
    EXPECT_EQ(body.value(u"deal_amount"_s).toInteger(), 1500);
    EXPECT_EQ(body.value(u"deal_stage"_s), u"won"_s);
    EXPECT_EQ(body.value(u"partners"_s), u"Priya Nair"_s);
    EXPECT_FALSE(body.contains(u"status"_s));
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/deals/7/"_s).size() > detailsBefore; }));
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Deal updated successfully"_s); }));
}

TEST_F(DealProfileTest, ABusinessRecordSaveSendsClearedFieldsEmpty)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    backend.answer("PUT", u"/deals/7/"_s, Answer::detail(400, u"bad"_s));
    page->openBusinessRecordDrawer();
    QWidget *drawer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(u"Edit Business Record"_s)) != nullptr; }));
    for (DrawerTextField *field : drawer->findChildren<DrawerTextField *>())
        if (field->hint() == u"Enter City")
            field->setText(QString());
    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/deals/7/"_s).size() == 1; }));
    const QJsonObject record =
        backend.requestsTo("PUT", u"/deals/7/"_s).first().jsonObject().value(u"business_record_data"_s).toObject();
    EXPECT_EQ(record.keys().size(), 11);
    EXPECT_EQ(record.value(u"city"_s), u""_s);
    EXPECT_EQ(record.value(u"business_name"_s), u"Acme"_s);
    EXPECT_FALSE(record.contains(u"email"_s)); // the owner's e-mail is not sent
    // The failure names the reason and the drawer stays.
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to update deal (400)"_s); }));
}

TEST_F(DealProfileTest, ABlankBusinessNameIsRefusedUnderTheFieldInTheDrawerAndTheSheet)
{
    DealProfileScreenDesktop *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
    backend.answer("PUT", u"/deals/7/"_s, Answer::json(fullDeal(7)));
    struct Editor
    {
        const char *kind;
        QSize window;
        std::function<void()> open;
    };
    const Editor editors[] = {
        {"drawer", QSize(1280, 720), [&] { page->openBusinessRecordDrawer(); }},
        {"sheet", QSize(400, 760), [&] { [](QWidget *context) -> QCoro::Task<void> {
             co_await showDealBusinessRecordSheet(context, 7, [] {});
         }(window.get()); }},
    };
    for (const auto &[kind, size, openEditor] : editors) {
        SCOPED_TRACE(kind);
        window->resize(size);
        openEditor();
        QWidget *editor = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<QWidget *>(u"Edit Business Record"_s)) != nullptr; }));
        DrawerTextField *name = nullptr;
        for (DrawerTextField *field : editor->findChildren<DrawerTextField *>())
            if (field->hint() == u"Enter Business Name")
                name = field;
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), u"Acme"_s);
        name->setText(u"   "_s);
        const QString refusal = u"Please fill all required fields"_s;
        const qsizetype refusalsBefore = toastTexts().count(refusal);
        QMetaObject::invokeMethod(editor->findChild<EditDrawerHeader *>()->actionButton(), "click");
        EXPECT_EQ(name->shownError(), u"Please enter business name"_s);
        EXPECT_EQ(toastTexts().count(refusal), refusalsBefore + 1);
        settleAnimations();
        shot(u"business_record_refused_"_s + QString::fromLatin1(kind));
        EXPECT_EQ(backend.countOf("PUT", u"/deals/7/"_s), 0);
        closeDesktopEditDrawer(editor);
        ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"Edit Business Record"_s) == nullptr; }));
    }
}

TEST_F(DealProfileTest, TheDealPagesReadWholeAt1280x720)
{
    QJsonArray contacts;
    for (const QString &name : {u"Alexandra Montgomery-Fitzgerald"_s, u"Ben Okafor"_s, u"Cleo Martin"_s})
        contacts.append(QJsonObject{{u"id"_s, int(contacts.size()) + 1}, {u"name"_s, name}});
    backend.answer("GET", u"/contacts/"_s, Answer::json(QJsonObject{{u"count"_s, 3}, {u"results"_s, contacts}}));
    const QSize desktop(1280, 720);
    walkPages(*window, u"deals"_s,
              {{"add_deal_with_contacts", desktop, [&]() -> QWidget * {
                    auto *page = show(new AddDealScreenDesktop);
                    EXPECT_TRUE(waitUntil([&] { return page->contactField()->items().size() == 3; }));
                    deals().selectedContacts.assignAll({u"Alexandra Montgomery-Fitzgerald"_s, u"Cleo Martin"_s});
                    // Down to the contacts, under the fold at this size.
                    QCoreApplication::processEvents();
                    if (auto *area = page->findChild<QScrollArea *>())
                        area->ensureWidgetVisible(page->contactField(), 0, 60);
                    return page;
                }},
               {"deal_profile", desktop, [&]() -> QWidget * {
                    DealProfileScreenDesktop *page = open(7);
                    EXPECT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
                    return page;
                }},
               {"business_record_refused", desktop, [&]() -> QWidget * {
                    DealProfileScreenDesktop *page = open(7);
                    EXPECT_TRUE(waitUntil([&] { return page->state() == u"deal"; }));
                    page->openBusinessRecordDrawer();
                    QWidget *drawer = nullptr;
                    EXPECT_TRUE(waitUntil(
                        [&] { return (drawer = window->findChild<QWidget *>(u"Edit Business Record"_s)) != nullptr; }));
                    if (!drawer)
                        return page;
                    for (DrawerTextField *field : drawer->findChildren<DrawerTextField *>())
                        if (field->hint() == u"Enter Business Name")
                            field->setText(QString());
                    QMetaObject::invokeMethod(drawer->findChild<EditDrawerHeader *>()->actionButton(), "click");
                    return page;
                }}},
              {}, [&] {
                  if (QWidget *drawer = window->findChild<QWidget *>(u"Edit Business Record"_s))
                      closeDesktopEditDrawer(drawer);
              });
}

} // namespace
