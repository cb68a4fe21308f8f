// The desktop add-deal page: what it refuses, and the body it sends with
// the shown dial code and the contact it was opened for.

#include "tests/app/deals/deals_fixture.h"

#include "app/deals/page/add_deal_screen_desktop.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

class AddDealTest : public DealsTest
{
protected:
    void SetUp() override
    {
        DealsTest::SetUp();
        backend.answer("GET", u"/deals/deal_stage/"_s, Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1)}));
        window = std::make_unique<QWidget>();
        window->resize(1280, 860);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        platform::OverlayHost::install(window.get());
        startDeals();
    }
    void TearDown() override
    {
        window.reset();
        DealsTest::TearDown();
    }
    DealsController &deals() { return platform::Locator::instance().find<DealsController>(); }
    std::unique_ptr<QWidget> window;
};

TEST_F(AddDealTest, TheBodyCarriesTheShownDialCodeAndTheContact)
{
    deals().dealNameController.set(u"left over"_s);
    auto *page = new AddDealScreenDesktop({{u"contact_id"_s, 12}, {u"contact_name"_s, u"Ana"_s}});
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(deals().dealNameController().isEmpty()); // the shared form starts over
    saveShot(*window, u"deals"_s, u"add_deal.png"_s);

    runTask(page->save());
    EXPECT_TRUE(backend.requestsTo("POST", u"/deals/"_s).isEmpty());
    EXPECT_TRUE(page->missing().contains(u"Deal Owner"_s));

    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(90), 201));
    backend.answer("POST", u"/tags/bulk-create/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 5}, {u"tag_name"_s, u"Hot"_s}}}, 201));
    page->nameField()->setText(u" New deal "_s);
    page->amountField()->setText(u"2,500"_s);
    page->phoneField()->setNumber(u"9876543210"_s);
    page->tagsField()->setText(u"Hot, ,hot "_s);
    for (auto *value : {&deals().selectedDealOwner, &deals().selectedDealStage, &deals().selectedPipeline,
                        &deals().selectedPriority, &deals().selectedDealType, &deals().selectedReferralSource})
        value->set(u"Won"_s);
    deals().closedDateController.set(u"01-02-2026"_s);
    runTask(page->save());
    const auto posts = backend.requestsTo("POST", u"/deals/"_s);
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject body = posts.first().jsonObject();
    EXPECT_EQ(body.value(u"deal_name"_s), u"New deal"_s);
    EXPECT_EQ(body.value(u"deal_stage"_s), u"won"_s);
    EXPECT_EQ(body.value(u"deal_amount"_s).toInteger(), 2500);
    EXPECT_EQ(body.value(u"phone"_s), u"+919876543210"_s);
    EXPECT_EQ(body.value(u"contact_id"_s).toInteger(), 12);
    EXPECT_EQ(body.value(u"contacts"_s).toArray(), (QJsonArray{u"Ana"_s}));
    EXPECT_TRUE(body.value(u"partner_id"_s).isNull());
    EXPECT_FALSE(body.contains(u"status"_s));
    // Two typed names, one new tag: it is created first.
    EXPECT_EQ(backend.requestsTo("POST", u"/tags/bulk-create/"_s).size(), 1);
    EXPECT_EQ(body.value(u"tags"_s).toArray(), (QJsonArray{5, 5}));
}

} // namespace
