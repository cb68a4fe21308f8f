// The desktop deal page: what it shows while deals load, the About save
// with its reload and message, and the business record body.

#include "tests/app/deals/deals_fixture.h"

#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"

#include <QPushButton>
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

} // namespace
