// The small-screen add and edit deal page: what it refuses, the create body
// for a contact, the edit that fills from the deal and sends what was chosen
// over the stored deal (tags only when chosen), and the tag suggestion panel.

#include "tests/support/shown_icons.h"
#include "tests/app/deals/deals_fixture.h"

#include "app/core/session_cache.h"
#include "app/deals/deal_form.h"
#include "app/deals/mobile/add_deal_screen.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the add and edit deal page through its opener, in a small window over a loopback backend.
// The form's values live in the shared DealsController, so the tests set them there, call save()
// on the page and then read the error texts, the requests that reached the backend and the outcome
// the opener returned. Order matters: answers and stored deals are set before the step that reads
// them, and form values after open(), because opening the page starts the shared fields over.
class AddDealScreenTest : public DealsTest
{
protected:
    void SetUp() override
    {
        DealsTest::SetUp();
        // Options pair an id with a name: the form holds "Won" or "Sales", while the request
        // carries "won" or "sales". The answers stand before startDeals so that its loads can find
        // them.
        backend.answer("GET", u"/deals/deal_stage/"_s, Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1)}));
        backend.answer("GET", u"/deals/pipeline/"_s, Answer::json(QJsonArray{dealOption(u"sales"_s, u"Sales"_s, 1)}));
        backend.answer("GET", u"/tags/autocomplete/"_s,
                       Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}, {u"tag_name"_s, u"Hot"_s}}}));
        window = std::make_unique<QWidget>();
        window->resize(400, 760);
        // Installed on the window before any page is opened, so that overlays have a host there.
        platform::OverlayHost::install(window.get());
        window->show();
        startDeals();
    }
    void TearDown() override
    {
        // The window takes its pages down while the controllers they use still exist.
        window.reset();
        DealsTest::TearDown();
    }
    DealsController &deals() { return platform::Locator::instance().find<DealsController>(); }

    // The page the opener shows, and the opener's outcome.
    AddDealScreen *open(const QVariantMap &args, std::shared_ptr<std::optional<bool>> outcome)
    {
        // The values are passed as parameters instead of captures: a coroutine keeps its
        // parameters in its own frame, while captures would die with this temporary lambda at the
        // first suspension. The task starts at once and runs on after its handle is dropped, and
        // the shared pointer keeps the outcome alive for it.
        [](QWidget *context, QVariantMap args, std::shared_ptr<std::optional<bool>> outcome) -> QCoro::Task<void> {
            *outcome = co_await DealScreens::openAddDeal(context, args);
        }(window.get(), args, outcome);
        AddDealScreen *page = nullptr;
        // A fatal check can't be used in a function that returns a value, so a page that never
        // comes is reported here and returned as null; callers must check it before use.
        EXPECT_TRUE(waitUntil([&] { return (page = window->findChild<AddDealScreen *>()) != nullptr; }));
        return page;
    }

    // Fills the choices the form insists on and leaves out the owner and the deal's name, which
    // each test sets to suit its case.
    void chooseEverythingButOwner()
    {
        deals().selectedPipeline.set(u"Sales"_s);
        deals().selectedStatus.set(u"Active"_s);
        // One text serves all four fields. For the stage it names the option answered in SetUp, so
        // it can be turned into that option's id.
        for (auto *value : {&deals().selectedDealType, &deals().selectedPriority, &deals().selectedReferralSource,
                            &deals().selectedDealStage})
            value->set(u"Won"_s);
        deals().closedDateController.set(u"05-03-2026"_s);
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(AddDealScreenTest, FromAContactItRefusesGapsThenSendsThePartnerAndTheContact)
{
    // Leftovers of an earlier form, planted so that the checks after opening can show they are
    // cleared.
    deals().dealNameController.set(u"left over"_s);
    deals().selectedTagNames.assignAll({u"Old"_s});
    auto outcome = std::make_shared<std::optional<bool>>();
    AddDealScreen *page = open({{u"contact_id"_s, 12}, {u"contact_name"_s, u"Ana"_s}, {u"partner_id"_s, 7},
                                {u"from_contact_profile"_s, true}},
                               outcome);
    ASSERT_TRUE(page);
    // Every shared field starts over; the contact is chosen.
    EXPECT_TRUE(deals().dealNameController().isEmpty());
    EXPECT_TRUE(deals().selectedTagNames.isEmpty());
    EXPECT_EQ(deals().selectedContacts(), QStringList{u"Ana"_s});

    // A refused save returns false and marks every gap at once, so the user doesn't meet the
    // errors one at a time.
    EXPECT_FALSE(runTask(page->save()));
    EXPECT_EQ(page->errorOf(u"Pipeline"_s), u"Please select pipeline"_s);
    EXPECT_EQ(page->errorOf(u"Closed Date"_s), u"Please select closed date"_s);
    EXPECT_EQ(page->errorOf(u"Status"_s), u"Please select status"_s);
    EXPECT_EQ(page->nameField()->shownError(), u"please Enter deal name"_s);

    saveShot(*window, u"deals"_s, u"add_deal_small_errors.png"_s);

    // A blank name and an amount that is not whole are refused too.
    chooseEverythingButOwner();
    // Only spaces, so a check for an empty text alone would let it through.
    page->nameField()->setText(u"   "_s);
    EXPECT_FALSE(runTask(page->save()));
    page->nameField()->setText(u" Renewal "_s);
    deals().dealNameController.set(u" Renewal "_s);
    // An amount with a fraction is refused, not rounded.
    deals().dealAmountController.set(u"12.5"_s);
    EXPECT_FALSE(runTask(page->save()));
    EXPECT_EQ(page->amountField()->shownError(), deal_form::kAmountError);
    // None of the refusals so far may have reached the backend; the errors come from the form
    // itself.
    EXPECT_TRUE(backend.requestsTo("POST", u"/deals/"_s).isEmpty());

    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(90), 201));
    // An empty amount is allowed, unlike a wrong one, and travels as null in the body below.
    deals().dealAmountController.set(QString());
    // The status is asked for like every other choice.
    deals().selectedStatus.set(std::nullopt);
    EXPECT_FALSE(runTask(page->save()));
    EXPECT_EQ(page->errorOf(u"Status"_s), u"Please select status"_s);
    EXPECT_TRUE(backend.requestsTo("POST", u"/deals/"_s).isEmpty());
    deals().selectedStatus.set(u"On Hold"_s);
    // The error goes as soon as a value is chosen, without waiting for another save.
    EXPECT_TRUE(page->errorOf(u"Status"_s).isEmpty());
    EXPECT_TRUE(runTask(page->save()));
    const auto posts = backend.requestsTo("POST", u"/deals/"_s);
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject body = posts.first().jsonObject();
    // The spaces around " Renewal " are trimmed on the way out.
    EXPECT_EQ(body.value(u"deal_name"_s), u"Renewal"_s);
    EXPECT_EQ(body.value(u"pipeline"_s), u"sales"_s);
    // Partner 7 from the opening arguments fills both the partner and the owner, while
    // "partner_id" is taken from the session, which has none here.
    EXPECT_EQ(body.value(u"partners"_s).toInteger(), 7);
    EXPECT_EQ(body.value(u"deal_owner"_s).toInteger(), 7);
    EXPECT_TRUE(body.value(u"partner_id"_s).isNull()); // no partner id of the session
    EXPECT_EQ(body.value(u"contact_id"_s).toInteger(), 12);
    EXPECT_EQ(body.value(u"contacts"_s).toArray(), (QJsonArray{u"Ana"_s}));
    EXPECT_TRUE(body.value(u"deal_amount"_s).isNull());
    EXPECT_EQ(body.value(u"status"_s), u"On Hold"_s);
    // The chosen day is sent as a timestamp in UTC, marked by the closing Z.
    EXPECT_TRUE(body.value(u"closed_date"_s).toString().endsWith(u'Z'));
    // A successful save closes the page, and only then does the opener's task get its result, so
    // it has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); }));
    EXPECT_EQ(*outcome, std::optional<bool>(true));
    // The new deal goes to the front of the list, with the id 90 that the backend answered.
    EXPECT_EQ(deals().deals().first().id, 90);
}

TEST_F(AddDealScreenTest, WithoutAPartnerTheSessionPartnerOwnsTheDeal)
{
    // Set before the page opens. With no partner in the arguments, this id has to fill all three
    // keys checked at the end.
    SessionCache::partnerId = 57;
    auto outcome = std::make_shared<std::optional<bool>>();
    AddDealScreen *page = open({{u"contact_id"_s, 12}, {u"from_contact_profile"_s, true}}, outcome);
    ASSERT_TRUE(page);
    chooseEverythingButOwner();
    deals().dealNameController.set(u"Renewal"_s);
    deals().selectedDealOwner.set(u"Someone"_s); // ignored for a contact's deal
    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(91), 201));
    EXPECT_TRUE(runTask(page->save()));
    const QJsonObject body = backend.requestsTo("POST", u"/deals/"_s).first().jsonObject();
    for (const QString &key : {u"partners"_s, u"deal_owner"_s, u"partner_id"_s})
        EXPECT_EQ(body.value(key).toInteger(), 57) << key.toStdString();
}

TEST_F(AddDealScreenTest, AnEditFillsFromTheDealAndSendsTagsOnlyWhenChosen)
{
    QJsonObject row = dealRow(40);
    row.insert(u"pipeline"_s, u"sales"_s);
    row.insert(u"closed_date"_s, u"2026-03-05T00:00:00Z"_s);
    row.insert(u"partners_data"_s, QJsonObject{{u"id"_s, 2}, {u"user_name"_s, u"Owner A"_s}});
    row.insert(u"business_record_data"_s, QJsonObject{{u"id"_s, 6}, {u"business_name"_s, u"Acme"_s}, {u"status"_s, u"Inactive"_s}});
    // The deal is placed in the controller's list, and the page is opened with nothing but its id.
    deals().deals.assignAll({DealModel::fromJson(StoredRecord::fromAnswer(row))});
    deals().selectedTagNames.assignAll({u"Old"_s});
    auto outcome = std::make_shared<std::optional<bool>>();
    AddDealScreen *page = open({{u"id"_s, 40}}, outcome);
    ASSERT_TRUE(page);
    EXPECT_EQ(deals().dealNameController(), u"Deal 40"_s);
    EXPECT_EQ(deals().selectedPipeline(), std::optional<QString>(u"Sales"_s));
    EXPECT_EQ(deals().selectedDealOwner(), std::optional<QString>(u"Owner A"_s));
    // The amount of 40000 comes from the stored row and is held as plain digits, the form in which
    // the field is edited.
    EXPECT_EQ(deals().dealAmountController(), u"40000"_s);
    EXPECT_TRUE(deals().selectedTagNames.isEmpty());
    // The deal stores the id "sales", and the picker has to show the matching name.
    EXPECT_EQ(page->picker(u"Pipeline"_s)->shownText(), u"Sales"_s);
    // This text comes from the deal's business record. It is only shown: the request below carries
    // no status.
    EXPECT_EQ(page->picker(u"Status"_s)->shownText(), u"Inactive"_s);

    for (auto *value : {&deals().selectedDealType, &deals().selectedPriority, &deals().selectedReferralSource,
                        &deals().selectedDealStage})
        value->set(u"Won"_s);
    backend.answer("PUT", u"/deals/40/"_s, Answer::json(row));
    EXPECT_TRUE(runTask(page->save()));
    const auto puts = backend.requestsTo("PUT", u"/deals/40/"_s);
    // The body is then compared whole, so a key too many fails as surely as a missing one. The
    // stage goes out as the id "won", while the type, priority and referral source keep the text
    // "Won".
    ASSERT_EQ(puts.size(), 1);
    // The four choices made, every other key of the form as the deal stores
    // it: no "company_id": "" of a new deal, no status or closing date
    // rebuilt from what the form shows, no tags.
    EXPECT_EQ(puts.first().jsonObject(),
              (QJsonObject{{u"deal_name"_s, u"Deal 40"_s}, {u"pipeline"_s, u"sales"_s}, {u"priority"_s, u"Won"_s},
                           {u"referral_source"_s, u"Won"_s}, {u"type"_s, u"Won"_s}, {u"deal_stage"_s, u"won"_s},
                           {u"deal_amount"_s, 40000}, {u"closed_date"_s, u"2026-03-05T00:00:00Z"_s}}));

    // The old page must be gone as well, because open() returns the first page it finds and could
    // otherwise hand back the one just saved.
    ASSERT_TRUE(waitUntil([&] { return outcome->has_value() && !window->findChild<AddDealScreen *>(); }));
    // A second edit with a new tag creates it first and sends both ids.
    auto again = std::make_shared<std::optional<bool>>();
    page = open({{u"id"_s, 40}}, again);
    ASSERT_TRUE(page);
    for (auto *value : {&deals().selectedDealType, &deals().selectedPriority, &deals().selectedReferralSource,
                        &deals().selectedDealStage})
        value->set(u"Won"_s);
    // "hot" differs from the known "Hot" only in case, so it takes the existing id 3; "Fresh" is
    // unknown and must be created, which gives it id 8. The request then carries [3, 8].
    deals().selectedTagNames.assignAll({u"hot"_s, u"Fresh"_s});
    backend.answer("POST", u"/tags/bulk-create/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 8}, {u"tag_name"_s, u"Fresh"_s}}}, 201));
    EXPECT_TRUE(runTask(page->save()));
    const auto bulk = backend.requestsTo("POST", u"/tags/bulk-create/"_s);
    ASSERT_EQ(bulk.size(), 1);
    const auto second = backend.requestsTo("PUT", u"/deals/40/"_s);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.last().jsonObject().value(u"tag_ids"_s).toArray(), (QJsonArray{3, 8}));
}

TEST_F(AddDealScreenTest, TheTagPanelOffersExistingTagsAndCreatesOnlyNewNames)
{
    auto outcome = std::make_shared<std::optional<bool>>();
    AddDealScreen *page = open({}, outcome);
    ASSERT_TRUE(page);
    // The known tags must have arrived first; until then "HOT" would look like a new name.
    ASSERT_TRUE(waitUntil([&] { return !deals().allTags.isEmpty(); }));
    // The closing date's field carries the calendar that opens its picker.
    EXPECT_TRUE(test_support::findIcon(page, u"calender"_s));
    // Matching ignores case: "HOT" finds "Hot", so there is one row to pick and no offer to create
    // a double.
    page->typeTag(u"HOT"_s);
    EXPECT_TRUE(page->suggestionPanel()->isVisible());
    EXPECT_EQ(page->suggestionPanel()->findChildren<QPushButton *>(u"tagRow"_s).size(), 1);
    EXPECT_EQ(page->suggestionPanel()->findChild<QPushButton *>(u"createTagRow"_s), nullptr);
    EXPECT_TRUE(test_support::findIcon(page, u"arrow_up"_s)) << "the open panel's toggle";

    page->typeTag(u"Fresh"_s);
    auto *create = page->suggestionPanel()->findChild<QPushButton *>(u"createTagRow"_s);
    ASSERT_TRUE(create);
    EXPECT_EQ(create->text(), u"Create \"Fresh\""_s);
    EXPECT_EQ(app_icon::iconNameOf(create), u"plus"_s);
    if (auto *area = page->findChild<QScrollArea *>()) {
        // Widgets waiting for deleteLater are removed now, so that rows already replaced don't
        // show up in the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        area->ensureWidgetVisible(create);
        saveShot(*window, u"deals"_s, u"add_deal_small_new_tag.png"_s);
    }
    create->click();
    ASSERT_TRUE(waitUntil([&] { return deals().selectedTagNames().contains(u"Fresh"_s); }));
    // Choosing a tag closes the panel and empties the input, which leaves the field ready for the
    // next name.
    EXPECT_FALSE(deals().showTagSuggestions());
    EXPECT_TRUE(page->tagInput()->text().isEmpty());
    // The chosen tag's chip leaves by its close icon; the closed panel's toggle points down.
    EXPECT_TRUE(test_support::findIcon(page, u"close"_s));
    EXPECT_TRUE(test_support::findIcon(page, u"arrow_down"_s));
    // The chip is at least twice its corner radius high, or its ends come out square.
    QCoreApplication::processEvents();
    const QList<QWidget *> chips = page->findChildren<QWidget *>(u"chip"_s);
    ASSERT_FALSE(chips.isEmpty());
    for (QWidget *chip : chips)
        EXPECT_GE(chip->height(), 28);
    page->typeTag(u"HOT"_s);
    // The tag is listed but not chosen yet, so its row has no check; after the click below the
    // same row must have one.
    EXPECT_FALSE(test_support::findIcon(page->suggestionPanel(), u"check"_s));
    page->suggestionPanel()->findChild<QPushButton *>(u"tagRow"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return deals().selectedTagNames().size() == 2; }));
    // The name is typed again to bring the suggestions back, this time with the tag among the
    // chosen ones.
    page->typeTag(u"HOT"_s);
    EXPECT_TRUE(test_support::findIcon(page->suggestionPanel(), u"check"_s)) << "a chosen tag's row is checked";

    // A negative number must still give a usable index: % in C++ keeps the minus sign, so -7 has
    // to be wrapped up to reach 3.
    EXPECT_EQ(AddDealScreen::tagColorIndex(-7), 3);
    EXPECT_EQ(AddDealScreen::tagColorIndex(12), 2);
    EXPECT_EQ(AddDealScreen::tagColor(u"Fresh"_s), AddDealScreen::tagColor(u"Fresh"_s));

    // Back leaves without a result.
    auto *back = page->findChild<QAbstractButton *>(u"backButton"_s);
    if (back) {
        back->click();
        ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); }));
        // False is a result in its own right: the empty optional means that the opener hasn't
        // returned yet.
        EXPECT_EQ(*outcome, std::optional<bool>(false));
    }
}

// The tag being typed keeps its field, caret and the form's scroll while the
// suggestions, the chosen tags' chips and the contacts' chips are drawn again.
TEST_F(AddDealScreenTest, TheTagBeingTypedKeepsItsPlaceWhileTheChipsChange)
{
    auto outcome = std::make_shared<std::optional<bool>>();
    AddDealScreen *page = open({}, outcome);
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return !deals().allTags.isEmpty(); }));
    auto *area = page->findChild<QScrollArea *>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(keepsPlace({.field = page->tagInput(),
                            .typed = u"Ho"_s,
                            .reload = [&] {
                                // Both lists change while the text is being typed, and each change
                                // redraws chips in the form around the field.
                                deals().selectedContacts.add(u"Ana"_s);
                                deals().selectedTagNames.add(u"Hot"_s);
                                // Lets the redraw happen within the reload, so the place is
                                // compared after it and not before.
                                QCoreApplication::processEvents();
                            }}));
}

} // namespace

// An edit whose deal cannot be read says so in the form's place with Retry,
// and nothing saves a blank form over the deal; Retry fills the form.
TEST_F(AddDealScreenTest, AFailedDealLoadOffersRetryAndNoSave)
{
    backend.answer("GET", u"/deals/41/"_s, Answer::detail(500, u"Deals are down"_s));
    auto outcome = std::make_shared<std::optional<bool>>();
    // Deal 41 isn't put in the controller's list, so the page has to ask the backend for it and
    // meets the failure set above.
    AddDealScreen *page = open({{u"id"_s, 41}}, outcome);
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->body()->failed(); }));
    EXPECT_EQ(page->body()->failurePanel()->title(), u"Could not load the deal"_s);
    EXPECT_EQ(page->body()->failurePanel()->reason(), u"Deals are down"_s);
    EXPECT_FALSE(page->saveButton()->isEnabled());
    // A disabled button doesn't stop a direct call, so save() has to refuse by itself as well, and
    // no PUT may go out.
    EXPECT_FALSE(runTask(page->save()));
    EXPECT_TRUE(backend.requestsTo("PUT", u"/deals/41/"_s).isEmpty());
    settleAnimations();
    saveShot(*window, u"sections"_s, u"deal_edit_failed_400"_s);

    // Replaces the failing answer for the same path before Retry asks again.
    backend.answer("GET", u"/deals/41/"_s, Answer::json(dealRow(41)));
    page->body()->failurePanel()->retryButton()->click();
    // Waits for both signs of recovery: the failure panel has gone and saving is possible again.
    ASSERT_TRUE(waitUntil([&] { return !page->body()->failed() && page->saveButton()->isEnabled(); }));
    EXPECT_EQ(deals().dealNameController(), u"Deal 41"_s);
}

// The owner picker says "No data found" only after a load that worked; a
// refused one says it failed, with why.
TEST_F(AddDealScreenTest, TheOwnerPickerTellsAFailedLoadFromNoOwners)
{
    auto outcome = std::make_shared<std::optional<bool>>();
    AddDealScreen *page = open({}, outcome);
    ASSERT_TRUE(page);
    // With no owners held, the picker has to load them and so meets each answer below.
    deals().dealOwnerOptions.clear();
    struct Case {
        Answer answer;
        QString said;
    };
    // A refusal passes on the backend's own reason, an unreadable answer gets a fixed sentence,
    // and only an empty list that was really received counts as no data.
    const QList<Case> cases = {
        {Answer::detail(500, u"owners down"_s), u"Failed to load owners: owners down"_s},
        {Answer::raw("not json", "text/plain"), u"Failed to load owners: The server's answer could not be read."_s},
        {Answer::json(QJsonArray{}), u"No data found"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        backend.answer("GET", u"/partners/"_s, c.answer);
        runTask(page->pickOwner());
        QStringList said;
        // Bars from an earlier case may still be on the window, so all messages are gathered and
        // the expected one has to be among them.
        for (const PlainSnackBar *bar : window->findChildren<PlainSnackBar *>())
            said.append(bar->message());
        EXPECT_TRUE(said.contains(c.said)) << said.join(u'|').toStdString();
    }
}

// The contact picker tells a failed load of the contacts from none.
TEST_F(AddDealScreenTest, TheContactPickerTellsAFailedLoadFromNoContacts)
{
    auto outcome = std::make_shared<std::optional<bool>>();
    AddDealScreen *page = open({}, outcome);
    ASSERT_TRUE(page);
    backend.answer("GET", u"/contacts/"_s, Answer::detail(500, u"contacts down"_s));
    // The load is run to its end first, so the picker meets a failure that has already happened.
    runTask(HomeController::ensureRegistered().getContactData());
    runTask(page->pickContacts());
    QStringList said;
    for (const PlainSnackBar *bar : window->findChildren<PlainSnackBar *>())
        said.append(bar->message());
    // Both halves are needed: the message for an empty list must be absent and the failure must be
    // named. The second check looks for part of a message, so the reason that follows it is left
    // open.
    EXPECT_FALSE(said.contains(u"No contacts available"_s)) << said.join(u'|').toStdString();
    EXPECT_FALSE(said.filter(u"Failed to load contacts"_s).isEmpty()) << said.join(u'|').toStdString();
}
