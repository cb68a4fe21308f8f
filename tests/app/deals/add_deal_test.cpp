// The desktop add-deal page: what it refuses and how it marks it, the body
// it sends with the shown dial code and the contact it was opened for, the
// contacts picked through its search drop-down, and how Close leaves it.

#include "tests/app/deals/deals_fixture.h"
#include "tests/support/shown_icons.h"
#include "tests/support/keeps_place.h"

#include "app/core/desktop_nav_controller.h"
#include "app/deals/page/add_deal_screen_desktop.h"
#include "app/home/controller/home_controller.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"

#include <QAbstractButton>
#include <QToolButton>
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
    AddDealScreenDesktop *openPage(const QVariantMap &args = {}) { return show(new AddDealScreenDesktop(args)); }
    AddDealScreenDesktop *show(AddDealScreenDesktop *page)
    {
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page;
    }
    // Every required choice and the closing date.
    void chooseEveryOption()
    {
        for (auto *value : {&deals().selectedDealOwner, &deals().selectedDealStage, &deals().selectedPipeline,
                            &deals().selectedPriority, &deals().selectedDealType, &deals().selectedReferralSource})
            value->set(u"Won"_s);
        deals().closedDateController.set(u"01-02-2026"_s);
    }
    std::unique_ptr<QWidget> window;
};

TEST_F(AddDealTest, TheBodyCarriesTheShownDialCodeAndTheContact)
{
    deals().dealNameController.set(u"left over"_s);
    AddDealScreenDesktop *page = openPage({{u"contact_id"_s, 12}, {u"contact_name"_s, u"Ana"_s}});
    EXPECT_TRUE(deals().dealNameController().isEmpty()); // the shared form starts over
    saveShot(*window, u"deals"_s, u"add_deal.png"_s);

    runTask(page->save());
    EXPECT_TRUE(backend.requestsTo("POST", u"/deals/"_s).isEmpty());
    EXPECT_TRUE(page->missing().contains(u"Deal Owner"_s));
    // Nothing but the outlines says what is missing.
    for (const QLabel *label : page->findChildren<QLabel *>())
        EXPECT_FALSE(label->isVisible() && label->text().startsWith(u"Choose"_s)) << label->text().toStdString();

    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(90), 201));
    backend.answer("POST", u"/tags/bulk-create/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 5}, {u"tag_name"_s, u"Hot"_s}}}, 201));
    page->nameField()->setText(u" New deal "_s);
    page->amountField()->setText(u"2,500"_s);
    page->phoneField()->setNumber(u"9876543210"_s);
    page->tagsField()->setText(u"Hot, ,hot "_s);
    chooseEveryOption();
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

// A picker lists the options in the list's order, every one of them: two
// options of one label stay apart, and the second can be chosen and sent.
TEST_F(AddDealTest, PickersKeepTheOptionsOrderAndEveryOption)
{
    backend.answer("GET", u"/deals/pipeline/"_s,
                   Answer::json(QJsonArray{dealOption(u"z"_s, u"Zeta"_s, 1), dealOption(u"a"_s, u"Alpha"_s, 2),
                                           dealOption(u"z2"_s, u"Zeta"_s, 3)}));
    ASSERT_TRUE(runTask(deals().fetchPipelines()).ok());
    AddDealScreenDesktop *page = openPage();
    SearchableDropdownBox *pipeline = nullptr;
    for (SearchableDropdownBox *box : page->findChildren<SearchableDropdownBox *>())
        if (box->shownText() == u"Select Pipeline"_s)
            pipeline = box;
    ASSERT_NE(pipeline, nullptr);
    pipeline->open();
    ASSERT_NE(pipeline->panel(), nullptr);
    EXPECT_EQ(pipeline->panel()->shownLabels(), (QStringList{u"Zeta"_s, u"Alpha"_s, u"Zeta (z2)"_s}));
    saveShot(*window, u"deals"_s, u"add_deal_pipeline_picker.png"_s);
    pipeline->panel()->pickShownRow(2);
    EXPECT_EQ(deals().selectedPipeline(), u"Zeta (z2)"_s);

    for (auto *value : {&deals().selectedDealOwner, &deals().selectedDealStage, &deals().selectedPriority,
                        &deals().selectedDealType, &deals().selectedReferralSource})
        value->set(u"Won"_s);
    deals().closedDateController.set(u"01-02-2026"_s);
    page->nameField()->setText(u"Deal"_s);
    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(90), 201));
    runTask(page->save());
    const auto posts = backend.requestsTo("POST", u"/deals/"_s);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().jsonObject().value(u"pipeline"_s), u"z2"_s);
}

// While the create runs Save is disabled, grey and turning its spinner; the
// failure leaves it ready again with every value kept.
TEST_F(AddDealTest, SaveWaitsWithItsSpinnerWhileTheCreateRuns)
{
    AddDealScreenDesktop *page = openPage();
    QAbstractButton *save = page->saveButton();
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(page->saveShowsSpinner());
    backend.answer("POST", u"/deals/"_s, Answer::detail(500, u"down"_s).withDelay(std::chrono::milliseconds(400)));
    page->nameField()->setText(u"Renewal"_s);
    chooseEveryOption();
    auto saving = page->save();
    ASSERT_TRUE(waitUntil([&] { return deals().isCreating(); }));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(page->saveShowsSpinner());
    // A press while it runs sends nothing more.
    QTest::mouseClick(save, Qt::LeftButton);
    window->resize(1280, 720);
    saveShot(*window, u"deals"_s, u"add_deal_saving.png"_s);
    runTask(std::move(saving));
    EXPECT_EQ(backend.requestsTo("POST", u"/deals/"_s).size(), 1);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(page->saveShowsSpinner());
    EXPECT_EQ(deals().dealNameController(), u"Renewal"_s);
}

// The controller gone while the create runs (a sign-out, say): Save is
// ready again and says that nothing was created, then and at the next press.
TEST_F(AddDealTest, SaveAnswersAgainAfterItsControllerWentDuringTheCreate)
{
    AddDealScreenDesktop *page = openPage();
    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(90), 201).withDelay(std::chrono::milliseconds(300)));
    page->nameField()->setText(u"Renewal"_s);
    chooseEveryOption();
    auto saving = page->save();
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("POST", u"/deals/"_s).isEmpty(); }));
    platform::Locator::instance().remove<DealsController>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runTask(std::move(saving));
    const auto failuresTold = [&] {
        qsizetype told = 0;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            told += card->message() == u"Operation failed"_s;
        return told;
    };
    EXPECT_EQ(failuresTold(), 1);
    runTask(page->save());
    EXPECT_EQ(failuresTold(), 2) << "the next press is not swallowed";
    EXPECT_EQ(backend.requestsTo("POST", u"/deals/"_s).size(), 1);
}

QStringList captions(const AddDealScreenDesktop &page)
{
    QStringList shown;
    for (const DrawerFieldLabel *label : page.findChildren<DrawerFieldLabel *>())
        shown.append(label->caption());
    return shown;
}

// The captions and hints the form shows, in its order.
TEST_F(AddDealTest, TheFormReadsInItsOrderWithItsHints)
{
    AddDealScreenDesktop *page = openPage();
    EXPECT_EQ(captions(*page), (QStringList{u"Deal Name"_s, u"Select Pipeline"_s, u"Deal Owner"_s, u"Deal Type"_s,
                                            u"Amount"_s, u"Closed Date"_s, u"Referral Source"_s, u"Deal Stage"_s,
                                            u"Priority"_s, u"Product Tags"_s, u"Phone"_s, u"Company"_s, u"Contact"_s}));
    QStringList hints;
    for (const DrawerPickerField<QString> *field : page->requiredChoices())
        hints.append(field->shownText());
    EXPECT_EQ(hints, (QStringList{u"Select Pipeline"_s, u"Search for partners"_s, u"Select Deal Type"_s,
                                  u"Select Referral Source"_s, u"Select Deal Stage"_s, u"Select Priority"_s}));
    EXPECT_EQ(page->nameField()->hint(), u"eg: Lifetime opportunity deal"_s);
    EXPECT_EQ(page->amountField()->hint(), u"eg: 2000"_s);
    EXPECT_EQ(page->tagsField()->hint(), u"Select or type to create tags…"_s);
    EXPECT_EQ(page->dateField()->shownText(), u"Select Closed Date"_s);
    // The date box draws its calendar once it has painted.
    page->dateField()->grab();
    EXPECT_TRUE(test_support::findIcon(page->dateField(), u"calender"_s));
}

// No outline before the first save; after a refused one every empty
// required choice and the empty date are red, and each mark goes as soon
// as its value is there.
TEST_F(AddDealTest, AFailedSaveOutlinesWhatIsStillEmpty)
{
    AddDealScreenDesktop *page = openPage();
    const auto marked = [&] {
        QList<bool> marks;
        for (const DrawerPickerField<QString> *field : page->requiredChoices())
            marks.append(field->hasError());
        marks.append(page->dateField()->hasError());
        return marks;
    };
    EXPECT_EQ(marked(), QList<bool>(7, false));
    page->nameField()->setText(u"Renewal"_s);
    deals().selectedPipeline.set(u"Won"_s);
    runTask(page->save());
    EXPECT_TRUE(backend.requestsTo("POST", u"/deals/"_s).isEmpty());
    EXPECT_EQ(marked(), (QList<bool>{false, true, true, true, true, true, true}));
    window->resize(1280, 720);
    saveShot(*window, u"deals"_s, u"add_deal_marked.png"_s);

    deals().selectedDealOwner.set(u"Won"_s);
    deals().closedDateController.set(u"01-02-2026"_s);
    EXPECT_EQ(marked(), (QList<bool>{false, false, true, true, true, true, false}));
    deals().selectedDealOwner.set(std::nullopt);
    EXPECT_TRUE(page->requiredChoices().at(1)->hasError());
}

// Close leaves the page whichever way it was opened: popped when it was
// pushed, and the whole stack closed when the page took its place.
TEST_F(AddDealTest, CloseLeavesThePageEvenWhenTheStackCannotGoBack)
{
    platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    auto &nav = platform::Locator::instance().find<DesktopNavController>();
    const auto closeOf = [](AddDealScreenDesktop *page) {
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
            if (button->text() == u"Close"_s)
                return button;
        return static_cast<QAbstractButton *>(nullptr);
    };
    auto *alone = new AddDealScreenDesktop;
    nav.replace(alone, u"Create New Deal"_s);
    ASSERT_FALSE(nav.canPop());
    ASSERT_TRUE(closeOf(alone));
    // The header's Close is the label alone, the desktop's text button.
    EXPECT_TRUE(qobject_cast<CustomTextButton *>(closeOf(alone)));
    closeOf(alone)->click();
    EXPECT_TRUE(nav.entries.isEmpty());

    nav.replace(new QWidget, u"Deals"_s);
    auto *pushed = new AddDealScreenDesktop;
    nav.push(pushed, u"Create New Deal"_s);
    closeOf(pushed)->click();
    ASSERT_EQ(nav.entries.size(), 1);
    EXPECT_EQ(nav.pageTitleValue(), u"Deals"_s);
}

QStringList chipLabels(const AddDealScreenDesktop &page)
{
    QStringList labels;
    for (const AppFilterChip *chip : page.contactChips())
        labels.append(chip->label());
    return labels;
}

TEST_F(AddDealTest, ContactsArePickedThroughTheSearchAndSentByName)
{
    QJsonArray contacts;
    for (const char *name : {" Cleo ", "ana", "Ben", "Cleo", ""})
        contacts.append(QJsonObject{{u"id"_s, int(contacts.size()) + 1}, {u"name"_s, QString::fromUtf8(name)}});
    backend.answer("GET", u"/contacts/"_s, Answer::json(QJsonObject{{u"count"_s, 5}, {u"results"_s, contacts}}));
    // Until the first page of contacts answers.
    auto *page = new AddDealScreenDesktop;
    DrawerPickerField<QString> *field = page->contactField();
    EXPECT_EQ(field->shownText(), u"Loading contacts…"_s);
    EXPECT_FALSE(field->isInteractive());
    show(page);

    // Trimmed, blank and repeated names dropped, sorted without regard to case.
    ASSERT_TRUE(waitUntil([&] { return !field->items().isEmpty(); }));
    EXPECT_EQ(field->items(), (QStringList{u"ana"_s, u"Ben"_s, u"Cleo"_s}));
    EXPECT_EQ(field->shownText(), u"Search and select contact"_s);
    const auto pick = [&](const QString &query, const QString &expected) {
        field->open();
        ASSERT_TRUE(field->panel());
        field->panel()->setQuery(query);
        ASSERT_EQ(field->panel()->shownLabels(), QStringList{expected});
        field->panel()->pickShownRow(0);
    };
    pick(u"cle"_s, u"Cleo"_s);
    pick(u"AN"_s, u"ana"_s);
    // The chips keep the order chosen; the drop-down offers only the rest
    // and shows no value of its own.
    EXPECT_EQ(chipLabels(*page), (QStringList{u"Cleo"_s, u"ana"_s}));
    EXPECT_EQ(field->items(), QStringList{u"Ben"_s});
    EXPECT_EQ(field->shownText(), u"Search and select contact"_s);

    page->contactChips().first()->removeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return chipLabels(*page) == QStringList{u"ana"_s}; }));
    EXPECT_EQ(field->items(), (QStringList{u"Ben"_s, u"Cleo"_s}));

    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(91), 201));
    page->nameField()->setText(u"Renewal"_s);
    chooseEveryOption();
    runTask(page->save());
    const auto posts = backend.requestsTo("POST", u"/deals/"_s);
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject body = posts.first().jsonObject();
    EXPECT_EQ(body.value(u"contacts"_s).toArray(), (QJsonArray{u"ana"_s}));
    EXPECT_TRUE(body.value(u"contact_id"_s).isNull());
}

} // namespace

// What is typed at the foot of the form stays, and so does the place, while
// the form refills: pipelines and contacts arrive, a refused save marks
// what is missing, a picked contact shows its chip.
TEST_F(AddDealTest, TheFormKeepsTheReadersPlaceWhileItRefills)
{
    window->resize(1280, 520);
    AddDealScreenDesktop *page = openPage();
    QWidget *tags = page->tagsField()->editor();
    HomeController &home = HomeController::ensureRegistered();
    const auto contact = [](qint64 id, const QString &name) {
        ContactData row;
        row.id = id;
        row.name = name;
        return row;
    };
    SearchableDropdownField<QString> *contacts = page->findChild<DrawerPickerField<QString> *>(u"dealContacts"_s);
    ASSERT_TRUE(contacts);
    const struct {
        const char *name;
        std::function<void()> reload;
        std::function<bool()> landed;
    } reloads[] = {
        {"pipelines arriving",
         [&] {
             backend.answer("GET", u"/deals/pipeline/"_s, Answer::json(QJsonArray{dealOption(u"a"_s, u"Alpha"_s, 1)}));
             runTask(deals().fetchPipelines());
         },
         [&] { return deals().pipelineValueByLabel().keys().contains(u"Alpha"_s); }},
        {"contacts arriving", [&] { home.allContacts.assignAll({contact(1, u"Ana"_s), contact(2, u"Bea"_s)}); },
         [&] { return contacts->items().contains(u"Bea"_s); }},
        {"a refused save", [&] { runTask(page->save()); }, [&] { return !page->missing().isEmpty(); }},
        {"a contact picked", [&] { deals().selectedContacts.add(u"Ana"_s); }, {}},
    };
    for (const auto &r : reloads) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(keepsPlace({.page = page, .field = tags, .typed = u"Ho"_s, .reload = r.reload, .at = 1,
                                .landed = r.landed}));
    }
}
