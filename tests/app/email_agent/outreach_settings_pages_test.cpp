// The three automation settings pages as a user works them: switches, time
// and date picks, the counter, chips and counts, and what each save sends;
// edits survive moving between the pages.

#include "app/lists/panels/circular_avatars.h"
#include "tests/support/keeps_place.h"
#include "tests/app/email_agent/email_agent_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/email_agent/mobile/outreach_settings_screens.h"
#include "app/email_agent/outreach_settings_controller.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/chip_input_field.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QCheckBox>
#include <QCoro/QCoroSignal>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

// The tests drive real pages inside the fixture's window and read the results from three sides:
// the widgets, the controller behind them and the body of the PATCH.
class OutreachPagesTest : public EmailAgentWindowTest
{
protected:
    static inline const QString kRecord = u"/hiring-outreach-settings/7/"_s;

    // All three answers are set before findOrPut(), which starts the loading. LinkedIn is not
    // connected unless a test asks for it, and a PATCH succeeds with a bare id unless a test sets
    // another answer.
    OutreachSettingsController &loaded(const char *record, bool linkedin = false)
    {
        const QJsonObject object = QJsonDocument::fromJson(QByteArray(record)).object();
        backend.answer("GET", u"/hiring-outreach-settings/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{object}}}));
        backend.answer("GET", u"/hiring-outreach-settings/integrations_status/"_s,
                       Answer::json(QJsonObject{{u"linkedin"_s, QJsonObject{{u"connected"_s, linkedin}}}}));
        backend.answer("PATCH", kRecord, Answer::json(QJsonObject{{u"id"_s, 7}}));
        OutreachSettingsController &c = OutreachSettingsController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !c.isLoading(); }));
        return c;
    }

    template <class Page>
    Page *show()
    {
        // Adding the page to the layout makes the window its parent, so the window deletes it at
        // the end. A test that needs it gone sooner deletes it or holds it in a unique_ptr; a
        // deleted widget takes itself out of its parent.
        auto *page = new Page;
        window->resize(420, 900);
        window->layout()->addWidget(page);
        window->show();
        page->show(); // a second page joins a window already shown
        return page;
    }

    void shoot(const QString &name)
    {
        QTest::qWait(5);
        saveShot(*window, u"f29"_s, name);
    }

    void TearDown() override
    {
        outreach_pages::setTimePickerForTests({});
        outreach_pages::setDatePickerForTests({});
        EmailAgentWindowTest::TearDown();
    }

    // Only for use once a PATCH has gone out: last() needs a list that is not empty. The tests
    // wait for the success toast first.
    QByteArray lastPatch() const { return backend.requestsTo("PATCH", kRecord).last().body; }
};

TEST_F(OutreachPagesTest, DiscoveryFrequencySwitchTimeAndSave)
{
    OutreachSettingsController &c = loaded(R"({"id": 7, "discovery_enabled": true, "discovery_time": "09:00:00"})");
    auto *page = show<DiscoveryFrequencyScreen>();
    auto *status = page->findChild<QLabel *>(u"discoveryStatus"_s);
    auto *timeField = page->findChild<QPushButton *>(u"discoveryTimeField"_s);
    // The pointers are checked before use, as a renamed object would otherwise crash the run
    // instead of failing this test.
    ASSERT_TRUE(status && timeField);
    EXPECT_TRUE(status->text().contains(u"running daily at 9:00 AM"_s));
    for (const QString &icon : {u"dot"_s, u"clock"_s, u"info"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    shoot(u"email_discovery_frequency"_s);

    page->findChild<QCheckBox *>(u"discoverySwitch"_s)->click();
    // The switch writes to the controller at once, without a save, and the status text follows it.
    EXPECT_FALSE(c.discoveryEnabled());
    EXPECT_TRUE(status->text().contains(u"Daily discovery is turned off"_s));
    EXPECT_FALSE(timeField->isEnabled()) << "the time is dimmed while discovery is off";
    // Back on before the time is picked: click() does nothing on a disabled button.
    page->findChild<QCheckBox *>(u"discoverySwitch"_s)->click();
    ASSERT_TRUE(timeField->isEnabled());

    // Stands in for the time dialog and answers at once with 19:30, which the page shows as "7:30
    // PM". An empty optional is the other possible answer, for a picker that gives no time.
    outreach_pages::setTimePickerForTests([](QWidget *) -> QCoro::Task<std::optional<QTime>> { co_return QTime(19, 30); });
    timeField->click();
    // The pick comes back through a coroutine, so it is waited for rather than read straight after
    // the click.
    ASSERT_TRUE(waitUntil([&] { return c.discoveryTime() == u"7:30 PM"_s; }));
    EXPECT_TRUE(timeField->text().contains(u"7:30 PM"_s));
    EXPECT_TRUE(status->text().contains(u"running daily at 7:30 PM"_s));

    page->findChild<PrimaryButton *>(u"discoveryActionsPrimary"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Discovery settings saved"_s); }));
    // The picked time goes out as "19:30", without seconds, while an untouched one would go back
    // in its stored form "09:00:00".
    EXPECT_EQ(lastPatch(), R"({"discovery_enabled":true,"discovery_time":"19:30"})");

    // An edit not saved stays when the page is opened again.
    page->findChild<QCheckBox *>(u"discoverySwitch"_s)->click();
    // The edit has to live in the controller. The page that made it is gone, and the new page must
    // show the switch off although the record was last saved with it on.
    delete page;
    auto *again = show<DiscoveryFrequencyScreen>();
    EXPECT_FALSE(again->findChild<QCheckBox *>(u"discoverySwitch"_s)->isChecked());
}

TEST_F(OutreachPagesTest, OutreachScheduleCounterWindowAndLinkedin)
{
    OutreachSettingsController &c = loaded(R"({"id": 7, "outreach_enabled": true, "max_emails_per_day": 1,
        "send_linkedin": true, "email_send_window_start": "09:00", "email_send_window_end": "17:00"})");
    auto *page = show<OutreachScheduleScreen>();
    // The card exists but is hidden, which is why findChild() still returns it. isVisibleTo() asks
    // whether it would show together with the window, so the answer does not depend on the window
    // being on screen.
    EXPECT_FALSE(page->findChild<QFrame *>(u"linkedinToggleCard"_s)->isVisibleTo(window.get()))
        << "no LinkedIn switch while LinkedIn is not connected";
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"LinkedIn not connected"_s));
    auto *value = page->findChild<QLabel *>(u"outreachMaxValue"_s);
    // The count starts at 1, its lowest value, so the label must still read 1 after this press.
    page->findChild<QPushButton *>(u"outreachDecrement"_s)->click();
    EXPECT_EQ(value->text(), u"1"_s);
    page->findChild<QPushButton *>(u"outreachIncrement"_s)->click();
    EXPECT_EQ(value->text(), u"2"_s);
    // The picked 6:15 is shown as "6:15 AM" and has to be sent as "06:15", with the hour padded to
    // two digits.
    outreach_pages::setTimePickerForTests([](QWidget *) -> QCoro::Task<std::optional<QTime>> { co_return QTime(6, 15); });
    page->findChild<QPushButton *>(u"windowStartField"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return c.emailWindowStart() == u"6:15 AM"_s; }));
    shoot(u"email_outreach_schedule"_s);

    page->findChild<PrimaryButton *>(u"scheduleActionsPrimary"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Outreach settings saved"_s); }));
    EXPECT_EQ(lastPatch(), R"({"outreach_enabled":true,"send_linkedin":true,"max_emails_per_day":2,"email_send_window_start":"06:15","email_send_window_end":"17:00"})")
        << "the hidden LinkedIn switch still saves its value";
}

TEST_F(OutreachPagesTest, LinkedinConnectedShowsItsSwitch)
{
    // The record has nothing but its id, so what is checked here comes from the integration status
    // alone.
    loaded(R"({"id": 7})", true);
    auto *page = show<OutreachScheduleScreen>();
    auto *linkedinCard = page->findChild<QFrame *>(u"linkedinToggleCard"_s);
    ASSERT_TRUE(linkedinCard);
    EXPECT_TRUE(linkedinCard->isVisibleTo(window.get()));
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"LinkedIn connected"_s));
    EXPECT_TRUE(texts.contains(u"Active"_s));
    EXPECT_TRUE(test_support::findIcon(page, u"dot"_s)) << "the Active badge's green dot";
    shoot(u"email_outreach_schedule_linkedin"_s);
    // A white card like the outreach switch's, not text on the page's grey.
    const QImage card = linkedinCard->grab().toImage();
    // Four pixels below the top edge, halfway across, should be the card's own background. Without
    // one, the grey of the page would be read here.
    EXPECT_EQ(card.pixelColor(card.width() / 2, 4), QColor(Qt::white));
    auto *badge = page->findChild<QWidget *>(u"outreachActiveBadge"_s);
    ASSERT_TRUE(badge);
    EXPECT_LE(badge->height(), 26) << "the Active badge is a pill, not as high as the card";
    // Without a picture: the blue person on a pale blue circle.
    auto *avatar = page->findChild<QFrame *>(u"linkedinStatusCard"_s)->findChild<CircularCommonWidget *>();
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->shows(), CircularCommonWidget::Shows::Person);
    // Sampled three pixels under the top of the avatar, on the circle and above the person drawn
    // in its middle.
    const QColor ring = avatar->grab().toImage().pixelColor(avatar->width() / 2, 3);
    // The differences of the three channels are added up and must stay below 12, which leaves room
    // for smoothing at the edge. A colour off by 3 in each channel gives 9 and passes; one off by
    // 4 in each gives 12 and fails.
    EXPECT_LT(std::abs(ring.red() - 0xE3) + std::abs(ring.green() - 0xF2) + std::abs(ring.blue() - 0xFD), 12)
        << "the circle is pale blue, not the card's green: " << ring.name().toStdString();
}

// While discovery is off its whole time block, label and field, is dimmed.
// The schedule's time rows take a tap anywhere on them; the LinkedIn block
// stands under an indented divider only while LinkedIn is connected.
TEST_F(OutreachPagesTest, DimmedBlockWholeRowTapsAndTheLinkedinDivider)
{
    OutreachSettingsController &c = loaded(R"({"id": 7, "discovery_enabled": false, "discovery_time": "09:00:00"})", true);
    auto *discovery = show<DiscoveryFrequencyScreen>();
    // The field's parent holds the label as well, so an opacity effect found there covers both.
    QWidget *block = discovery->findChild<QPushButton *>(u"discoveryTimeField"_s)->parentWidget();
    // The cast gives null both when there is no effect and when it is of another kind, so the
    // assertion below covers the two cases.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(block->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isEnabled());
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.4);
    shoot(u"email_discovery_off"_s);
    discovery->findChild<QCheckBox *>(u"discoverySwitch"_s)->click();
    // The effect is switched off, not removed. That keeps this pointer good after the click and
    // lets the same effect serve the next switch.
    EXPECT_FALSE(effect->isEnabled()) << "drawn at full strength while on";
    // Takes the first page out of the window before the next one joins it. The effect pointer must
    // not be used after this.
    delete discovery;

    auto *page = show<OutreachScheduleScreen>();
    // The status comes from a request of its own, so it is waited for apart from the settings
    // record.
    ASSERT_TRUE(waitUntil([&] { return c.linkedinConnected(); }));
    EXPECT_TRUE(page->findChild<QFrame *>(u"linkedinDivider"_s)->isVisibleTo(window.get()));
    // Set straight on the controller: the open page has to follow the change without being opened
    // again.
    c.linkedinConnected.set(false);
    EXPECT_FALSE(page->findChild<QFrame *>(u"linkedinDivider"_s)->isVisibleTo(window.get()));
    outreach_pages::setTimePickerForTests([](QWidget *) -> QCoro::Task<std::optional<QTime>> { co_return QTime(8, 45); });
    QWidget *row = page->findChild<QWidget *>(u"windowEndFieldRow"_s);
    ASSERT_NE(row, nullptr);
    // Lets the pending layout run, since the click position is worked out from the row's width.
    QCoreApplication::processEvents();
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 6)); // on the title
    ASSERT_TRUE(waitUntil([&] { return c.emailWindowEnd() == u"8:45 AM"_s; }));
}

// A picker still open when the settings controller goes sets nothing.
TEST_F(OutreachPagesTest, APickerThatOutlivesTheControllerSetsNothing)
{
    loaded(R"({"id": 7, "discovery_enabled": true, "discovery_time": "09:00:00"})");
    auto *page = show<DiscoveryFrequencyScreen>();
    auto *gate = new QObject;
    outreach_pages::setTimePickerForTests([gate](QWidget *) -> QCoro::Task<std::optional<QTime>> {
        co_await qCoro(gate, &QObject::destroyed);
        co_return QTime(19, 30);
    });
    page->findChild<QPushButton *>(u"discoveryTimeField"_s)->click();
    // The controller is taken away while the picker is still waiting. The result is checked
    // because the test would prove nothing if no controller had been registered.
    EXPECT_TRUE(platform::Locator::instance().remove<OutreachSettingsController>());
    // Objects handed to deleteLater() are not reliably deleted by processEvents(); sending the
    // deferred deletes by hand makes sure they have been carried out before the pick arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete gate; // the pick arrives after the controller is gone
    QCoreApplication::processEvents();
    // With the controller gone there is no value left to compare. The test passes by getting here:
    // a resumed handler that still used the controller would touch freed memory.
    SUCCEED();
}

TEST_F(OutreachPagesTest, SearchFiltersCountsChipsDatesAndSave)
{
    // An empty filters object, so the counts start at none and the save below can hold only what
    // this test sets.
    OutreachSettingsController &c = loaded(R"({"id": 7, "advanced_search_settings": {}})");
    auto *page = show<SearchFiltersScreen>();
    auto *advancedCount = page->findChild<QLabel *>(u"advancedSectionCount"_s);
    ASSERT_TRUE(advancedCount);
    EXPECT_EQ(advancedCount->text(), u"No filters applied"_s);
    // Each section its own picture: a business briefcase, a rising trend line, an outlined work case.
    const std::pair<const char16_t *, const char16_t *> sectionIcons[] = {
        {u"advancedSection", u"briefcase_filled"}, {u"fundingSection", u"trending_up"}, {u"jobSection", u"briefcase"}};
    for (const auto &[section, icon] : sectionIcons) {
        // The object names are put together from the table, for example "advancedSection" and
        // "Header" to "advancedSectionHeader". Looking for the icon inside that header keeps a
        // picture from another section from passing.
        auto *header = page->findChild<QWidget *>(QString::fromUtf16(section) + u"Header"_s);
        ASSERT_TRUE(header) << QString::fromUtf16(section).toStdString();
        EXPECT_TRUE(test_support::findIcon(header, QString::fromUtf16(icon))) << QString::fromUtf16(icon).toStdString();
    }

    auto *domains = page->findChild<ChipInputField *>(u"companyDomainsChips"_s);
    ASSERT_TRUE(domains);
    QTest::keyClicks(domains->findChild<QLineEdit *>(), u" acme.com "_s);
    domains->submit();
    QTest::keyClicks(domains->findChild<QLineEdit *>(), u"acme.com"_s);
    domains->submit();
    // The first entry is trimmed and the second is then the same domain, so one chip remains and
    // the section counts one filter.
    EXPECT_EQ(domains->values(), QStringList{u"acme.com"_s});
    EXPECT_EQ(advancedCount->text(), u"1 filters applied"_s);
    auto *name = page->findChild<AppTextField *>(u"companyNameInput"_s)->findChild<QLineEdit *>();
    QTest::keyClicks(name, u"Ac"_s);
    // The name reaches the controller as it is typed, with no submit, and the count goes up to 2
    // along with it.
    EXPECT_EQ(c.companyName(), u"Ac"_s);
    EXPECT_EQ(advancedCount->text(), u"2 filters applied"_s);

    // The funding section opens from its header and stays open.
    auto *fundingHeader = page->findChild<QPushButton *>(u"fundingSectionHeader"_s);
    auto *fundingFrom = page->findChild<QPushButton *>(u"fundingDateFromField"_s);
    // The field is already there while its section is closed, only hidden, so it can be looked up
    // before the header is pressed.
    EXPECT_FALSE(fundingFrom->isVisibleTo(window.get()));
    fundingHeader->click();
    EXPECT_TRUE(fundingFrom->isVisibleTo(window.get()));
    // The fifth of March tells day and month apart: the controller must hold "05/03/2025", day
    // first.
    outreach_pages::setDatePickerForTests([](QWidget *) -> QCoro::Task<std::optional<QDate>> { co_return QDate(2025, 3, 5); });
    fundingFrom->click();
    ASSERT_TRUE(waitUntil([&] { return c.fundingDateFrom() == u"05/03/2025"_s; }));
    EXPECT_EQ(page->findChild<QLabel *>(u"fundingSectionCount"_s)->text(), u"1 filters applied"_s);
    // Set on the controller instead of typed, to show that a save sends what the controller holds,
    // wherever the value came from.
    c.revenueMin.set(u"$10M"_s);
    shoot(u"email_search_filters"_s);

    page->findChild<PrimaryButton *>(u"filtersActionsPrimary"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Filters saved"_s); }));
    // Parsed here because QJsonObject gives its keys in alphabetical order. The list expected
    // below is in that order, which need not be the order in the body.
    const QJsonObject sent = QJsonDocument::fromJson(lastPatch()).object().value(u"advanced_search_settings"_s).toObject();
    // The record held no filters: what the user set goes, nothing else.
    EXPECT_EQ(sent.keys(), (QStringList{u"company_domains"_s, u"company_name"_s, u"funding_date_from"_s, u"revenue_min"_s}));
    EXPECT_EQ(sent.value(u"company_domains"_s).toArray(), QJsonArray{u"acme.com"_s});
    EXPECT_EQ(sent.value(u"company_name"_s).toString(), u"Ac"_s);
    EXPECT_EQ(sent.value(u"revenue_min"_s).toString(), u"$10M"_s);

    // The second button is Reset. It has to empty the text field on the page as well as the value
    // behind it, or the old name would still be seen.
    page->findChild<PrimaryButton *>(u"filtersActionsSecondary"_s)->click();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(advancedCount->text(), u"No filters applied"_s);
    EXPECT_TRUE(c.fundingExpanded()) << "Reset keeps the open sections";
}

// A settings record that cannot be read: each page shows the failure with
// Retry in place of its fields and its save, and Retry brings them back. A
// status that cannot be read says so instead of "LinkedIn not connected".
TEST_F(OutreachPagesTest, AFailedLoadOffersRetryInsteadOfABlankForm)
{
    // The two requests fail with different reasons, so a panel that showed the wrong one would be
    // noticed.
    backend.answer("GET", u"/hiring-outreach-settings/"_s, Answer::detail(500, u"Settings are down"_s));
    backend.answer("GET", u"/hiring-outreach-settings/integrations_status/"_s, Answer::detail(503, u"Status is down"_s));
    OutreachSettingsController &c = OutreachSettingsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading(); }));
    // The three pages are different types, so each is opened through a function that returns a
    // plain QWidget and one loop can check them all.
    const struct {
        const char *name;
        std::function<QWidget *()> open;
    } pages[] = {{"discovery", [this] { return show<DiscoveryFrequencyScreen>(); }},
                 {"schedule", [this] { return show<OutreachScheduleScreen>(); }},
                 {"filters", [this] { return show<SearchFiltersScreen>(); }}};
    for (const auto &shown : pages) {
        SCOPED_TRACE(shown.name);
        // Deletes the page at the end of each pass, so the next one has the window to itself.
        std::unique_ptr<QWidget> page(shown.open());
        auto *body = page->findChild<DtLoadedSection *>(u"outreachSettingsBody"_s);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->failed());
        EXPECT_EQ(body->failurePanel()->title(), u"Could not load the settings"_s);
        EXPECT_EQ(body->failurePanel()->reason(), u"Settings are down"_s);
        // The pages share one controller, and saving from an unfilled form would send values that
        // the user did not choose.
        for (const PrimaryButton *button : page->findChildren<PrimaryButton *>())
            EXPECT_FALSE(button->isVisible()) << "nothing saves a blank form";
    }

    std::unique_ptr<QWidget> schedule(show<OutreachScheduleScreen>());
    settleAnimations();
    saveShot(*window, u"sections"_s, u"outreach_settings_failed_420"_s);
    // Set before Retry is pressed, so that the second load succeeds. The status answer is left at
    // 503, because its failure should still show afterwards.
    backend.answer("GET", u"/hiring-outreach-settings/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 7}}}}}));
    auto *body = schedule->findChild<DtLoadedSection *>(u"outreachSettingsBody"_s);
    body->failurePanel()->retryButton()->click();
    // Both conditions are needed: the panel could go away as soon as the new load starts, while
    // the record is not there yet.
    ASSERT_TRUE(waitUntil([&] { return !body->failed() && !c.isLoading(); }));
    EXPECT_EQ(c.settingsId, 7);
    QStringList titles;
    // The panel for the settings may still exist, hidden, so only those that would show are
    // collected. What is left is the status panel alone.
    for (const DtSectionFailure *panel : schedule->findChildren<DtSectionFailure *>())
        if (panel->isVisibleTo(schedule.get()))
            titles.append(panel->title());
    EXPECT_EQ(titles, QStringList{u"Could not load the LinkedIn status"_s});
    for (const QLabel *label : schedule->findChildren<QLabel *>())
        EXPECT_NE(label->text(), u"LinkedIn not connected"_s);
}

// Each settings page keeps the reader's place (and the company name as
// typed) while it is refilled: a refused save told, the LinkedIn status
// arriving.
TEST_F(OutreachPagesTest, EachPageKeepsItsPlaceWhileItIsRefilled)
{
    OutreachSettingsController &c = loaded(R"({"id": 7, "outreach_enabled": true, "discovery_enabled": true,
        "max_emails_per_day": 3, "advanced_search_settings": {}})");
    // Turns one of the controller's saves into a reload step that the server refuses. The member
    // pointer is captured by value, because the parameter is gone by the time the step runs; the
    // controller is captured by reference and outlives the steps.
    const auto refused = [&](QCoro::Task<void> (OutreachSettingsController::*save)()) {
        return [&c, save, this] {
            backend.answer("PATCH", kRecord, Answer::detail(400, u"Refused"_s));
            runTask((c.*save)());
        };
    };
    const struct {
        const char *name;
        std::function<QWidget *()> open;
        const char *field;
        std::function<void()> reload;
        // Tells whether the reload ends in a failure toast. Fetching the status shows none, so the
        // schedule page has no such sign to wait for.
        bool toast;
    } pages[] = {
        {"discovery", [this] { return show<DiscoveryFrequencyScreen>(); }, nullptr,
         refused(&OutreachSettingsController::saveDiscoveryFrequency), true},
        {"schedule", [this] { return show<OutreachScheduleScreen>(); }, nullptr,
         [&] {
             // loaded() answered that LinkedIn is not connected. The change to connected makes the
             // LinkedIn block appear on the open page, which could push what the reader was
             // looking at.
             backend.answer("GET", u"/hiring-outreach-settings/integrations_status/"_s,
                            Answer::json(QJsonObject{{u"linkedin"_s, QJsonObject{{u"connected"_s, true}}}}));
             runTask(c.fetchIntegrationsStatus());
         },
         false},
        {"filters", [this] { return show<SearchFiltersScreen>(); }, "companyNameInput",
         refused(&OutreachSettingsController::saveFilters), true},
    };
    for (const auto &shown : pages) {
        SCOPED_TRACE(shown.name);
        // Earlier passes leave the same text behind, so the toasts are counted before the reload.
        // If one is already there, only a second shows that this page's save was refused; asking
        // whether the text is there would be true at once.
        const qsizetype told = toastTexts().count(u"Failed to save. Please try again."_s);
        std::unique_ptr<QWidget> page(shown.open());
        // After open(), because show() sets the height to 900. At 420 the page is taller than the
        // window and has to scroll.
        window->resize(420, 420);
        settleAnimations();
        // Only the filters page names a field. For the other two this stays null and just the
        // scroll position is checked.
        auto *field = shown.field ? page->findChild<AppTextField *>(QString::fromLatin1(shown.field)) : nullptr;
        KeepsPlace check{.page = page.get(), .reload = shown.reload, .at = 1};
        if (field) {
            // The helper needs the line edit inside the field, since that is what holds the typed
            // text.
            check.field = field->editor();
            check.typed = u"Acme"_s;
        }
        if (shown.toast)
            check.landed = [&] { return toastTexts().count(u"Failed to save. Please try again."_s) > told; };
        EXPECT_TRUE(keepsPlace(check));
    }
}
