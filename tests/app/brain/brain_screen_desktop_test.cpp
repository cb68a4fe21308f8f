// The desktop brain page and the desktop profile editor: the tab rules, the
// save button's tabs, loads on tab choice, the card grid, and the profile
// editor's create-then-update path. Writes screenshots when asked to.

#include "tests/app/brain/brain_fixture.h"

#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/brain/desktop/tabs/brain_conversation_tab.h"
#include "app/brain/desktop/tabs/brain_icp_dialogs.h"
#include "app/brain/desktop/icp_detail_screen_desktop.h"
#include "app/brain/icp_detail_desktop_controller.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_row_menu.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "app/ui_kit/skeletons/skeleton_view.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "tests/support/shown_text.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QApplication>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

QJsonObject brainIcpJson(qint64 id, const QString &name, bool isDefault = false)
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name},
                       {u"description"_s, u"Companies like %1"_s.arg(name)},
                       {u"is_default"_s, isDefault},
                       {u"data"_s, QJsonObject{{u"firmographic"_s, QJsonObject{{u"industries"_s, QJsonArray{u"SaaS"_s}},
                                                                             {u"employeesMin"_s, 50},
                                                                             {u"employeesMax"_s, 500},
                                                                             {u"revenueMin"_s, 5},
                                                                             {u"revenueMax"_s, 50}}},
                                               {u"personas"_s, QJsonArray{QJsonObject{{u"name"_s, u"CFO"_s}}}},
                                               {u"keep"_s, u"me"_s}}}};
}

void brainShot(QWidget *widget, const QString &name)
{
    settleAnimations();
    saveShot(*widget, u"brain"_s, name);
}

class BrainDesktopTest : public BrainTest
{
protected:
    void SetUp() override
    {
        BrainTest::SetUp();
        backend.answer("GET", u"/leads/user-icps/"_s,
                       Answer::json(QJsonArray{brainIcpJson(1, u"Mid-market SaaS"_s, true), brainIcpJson(2, u"Fintech"_s)}));
    }

    // The desktop page in the window once both ICPs have loaded; null if they never do.
    BrainScreenDesktop *openLoadedPage(BrainController &brain)
    {
        auto *page = new BrainScreenDesktop;
        window->layout()->addWidget(page);
        if (!waitUntil([&] { return brain.userIcps.size() == 2; }))
            return nullptr;
        TestClock::flush();
        return page;
    }
};

} // namespace

TEST_F(BrainDesktopTest, TabsSaveButtonAndLoads)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->selectedTab(), 0);
    EXPECT_FALSE(page->showsSaveButton());
    auto *strip = page->findChild<DtTabStrip *>(u"brainTabStrip"_s);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->pills().first()->badgeText(), u"2"_s);
    EXPECT_FALSE(strip->pills().at(3)->showsBadge()); // no knowledge sections
    // The create menu's plus and down arrow, the stop keywords' sparkles.
    for (const QString &icon : {u"plus"_s, u"arrow_down"_s, u"sparkle"_s, u"groups"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    brainShot(window.get(), u"brain_icp_tab"_s);

    for (int tab : {1, 2, 3, 4}) {
        page->selectTab(tab);
        EXPECT_TRUE(page->showsSaveButton()) << tab;
        EXPECT_TRUE(page->findChild<BrainPrimaryButton *>(u"brainSaveConfiguration"_s)->isVisible());
    }
    EXPECT_TRUE(test_support::findIcon(page->findChild<BrainPrimaryButton *>(u"brainSaveConfiguration"_s), u"save"_s));
    page->selectTab(5);
    EXPECT_FALSE(page->showsSaveButton());

    backend.answer("GET", u"/api/sdr/stage-prompts"_s, Answer::json(QJsonObject{{u"PITCH"_s, u"p"_s}}));
    page->selectTab(4);
    ASSERT_TRUE(waitUntil([&] { return brain.stagePrompts().has_value(); }));
    page->selectTab(4);
    page->selectTab(0);
    page->selectTab(4);
    TestClock::flush();
    EXPECT_EQ(backend.countOf("GET", u"/api/sdr/stage-prompts"_s), 1);

    const qsizetype plans = backend.countOf("GET", u"/ai-sdr/leads/"_s);
    page->selectTab(5);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/leads/"_s) == plans + 1 && !brain.isLoadingLeadPlans(); }));
    page->selectTab(0);
    page->selectTab(5);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/leads/"_s) == plans + 2; }));

    // The knowledge banner's link brings the Onboarding tab.
    page->selectTab(3);
    brainShot(window.get(), u"brain_knowledge_tab"_s);
    // The knowledge cards' headers, drop zone and upload and crawl buttons.
    for (const QString &icon : {u"document"_s, u"globe"_s, u"cloud_upload"_s, u"upload"_s, u"forward_arrow"_s, u"info"_s})
        EXPECT_TRUE(test_support::findIcon(window.get(), icon)) << icon.toStdString();
    brain.goToOnboardingTab();
    EXPECT_EQ(page->selectedTab(), 1);
    brainShot(window.get(), u"brain_onboarding_tab"_s);
    page->selectTab(2);
    brainShot(window.get(), u"brain_identity_tab"_s);
    page->selectTab(4);
    brainShot(window.get(), u"brain_conversation_tab"_s);
}

TEST(BrainDesktopKitTest, GridColumnsAndRoleColours)
{
    struct Case {
        qreal width;
        int columns;
        qreal cardWidth;
    };
    for (const Case &c : {Case{300, 1, 300}, Case{1000, 2, 492}, Case{2000, 5, 387.2}}) {
        EXPECT_EQ(brain_kit::gridColumns(c.width), c.columns) << c.width;
        EXPECT_NEAR(brain_kit::gridCardWidth(c.width), c.cardWidth, 0.01) << c.width;
    }
    EXPECT_EQ(brain_kit::roleColor(u"ChAmPiOn"_s), QColor(0x00, 0x90, 0x56));
    EXPECT_EQ(brain_kit::roleColor(u" champion"_s), brain_kit::blue);
    EXPECT_EQ(brain_kit::roleColor(u"Budget Controller"_s), QColor(0xE6, 0x51, 0x00));

    EXPECT_EQ(brainTemplateVariables(u"Hi {{first_name}} at {{company}}, {{first_name}}"_s),
              (QStringList{u"first_name"_s, u"company"_s}));
    EXPECT_EQ(brainTemplateVariables(u"{{ first_name }} {single} {{a-b}} {{{x}}}"_s), QStringList{u"x"_s});
    EXPECT_EQ(brainTemplateSample(u"Hi {{first_name}} {{other}}"_s), u"Hi Alex {{other}}"_s);
}

// With no LinkedIn agent the header offers "Connect LinkedIn" with its plus.
TEST_F(BrainDesktopTest, NoAgentOffersConnectLinkedinWithItsPlus)
{
    startBrain({});
    auto *page = new BrainScreenDesktop;
    window->layout()->addWidget(page);
    TestClock::flush();
    auto *connect = page->findChild<QPushButton *>(u"brainConnectLinkedin"_s);
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->text(), u"Connect LinkedIn"_s);
    EXPECT_TRUE(test_support::findIcon(connect, u"plus"_s));
    // While agents load, the header shows the sweeping placeholder in its place.
    BrainController &brain = *platform::Locator::instance().tryFind<BrainController>();
    brain.isLoading.set(true);
    TestClock::flush();
    auto *loading = page->findChild<SkeletonView *>(u"brainAgentLoading"_s);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->size(), QSize(300, 48));
    EXPECT_EQ(page->findChild<QPushButton *>(u"brainConnectLinkedin"_s), nullptr);
}

// Agents that failed to load are told with Retry, not offered as a LinkedIn to connect.
TEST_F(BrainDesktopTest, FailedAgentLoadIsToldWithRetryNotAsConnect)
{
    backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::detail(500, u"agents down"_s));
    auto owned = std::make_unique<BrainController>();
    BrainController &brain = *owned;
    platform::Locator::instance().put(std::move(owned));
    ASSERT_TRUE(waitUntil([&] { return !brain.isLoading(); }));
    auto *page = new BrainScreenDesktop;
    window->layout()->addWidget(page);
    TestClock::flush();
    EXPECT_EQ(page->findChild<QPushButton *>(u"brainConnectLinkedin"_s), nullptr);
    ASSERT_TRUE(page->findChild<QWidget *>(u"brainAgentsFailure"_s));

    answerAgents({brainAgentJson(1, u"Ann"_s)});
    page->findChild<QPushButton *>(u"brainAgentsRetry"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !brain.agents.isEmpty() && !brain.isLoading(); }));
    TestClock::flush();
    EXPECT_EQ(page->findChild<QWidget *>(u"brainAgentsFailure"_s), nullptr);
    EXPECT_EQ(brain.selectedAgent()->agentName, u"Ann"_s);
}

TEST_F(BrainDesktopTest, IcpListShowsPlaceholderCardsWhileLoadingAndANoticeWhenEmpty)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    brain.userIcps.assignAll({});
    brain.isLoadingIcps.set(true);
    TestClock::flush();
    auto *skeleton = page->findChild<SkeletonView *>(u"brainIcpSkeleton"_s);
    ASSERT_NE(skeleton, nullptr);
    settleAnimations();
    // The cards of the earlier list are gone, not left drawn under the placeholder.
    for (QFrame *stale : page->findChildren<QFrame *>(u"icpCard"_s))
        EXPECT_FALSE(stale->isVisible());
    EXPECT_EQ(skeleton->skeletonLayout().countNamed(u"icpCardSkeleton"_s), 2 * brain_kit::gridColumns(skeleton->width()))
        << "two rows of placeholder cards";
    brainShot(window.get(), u"brain_icp_loading"_s);
    brain.isLoadingIcps.set(false);
    TestClock::flush();
    EXPECT_EQ(page->findChild<SkeletonView *>(u"brainIcpSkeleton"_s), nullptr);
    auto *notice = page->findChild<QLabel *>(u"brainEmptyIcps"_s);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), u"No ICPs yet. Run the Onboarding chat to generate them, or click Create ICP to add one."_s);
    EXPECT_TRUE(test_support::findIcon(notice->parentWidget(), u"info"_s));

    // A failed load shows the failure with Retry, not the notice.
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::detail(500, u"down"_s));
    runTask(brain.fetchUserIcps());
    TestClock::flush();
    EXPECT_EQ(page->findChild<QLabel *>(u"brainEmptyIcps"_s), nullptr);
    auto *failure = page->findChild<DtSectionFailure *>();
    ASSERT_NE(failure, nullptr);
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonArray{brainIcpJson(1, u"Back"_s)}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 1; }));
}

TEST_F(BrainDesktopTest, NewProfileIsCreatedOnceThenUpdated)
{
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    UserIcpModel draft;
    draft.name = u"Digital Health"_s;
    draft.firmographic.industries = {u"Health & Wellness"_s};
    IcpDetailScreenDesktop page(draft);
    IcpDetailDesktopController &ctrl = page.controller();
    EXPECT_TRUE(ctrl.isNew());
    EXPECT_FALSE(ctrl.isDirty());
    EXPECT_TRUE(runTask(ctrl.deleteIcp())); // nothing stored, nothing sent
    runTask(ctrl.toggleDefault());
    EXPECT_EQ(backend.countOf("PATCH", u"/leads/user-icps/0/"_s), 0);

    ctrl.addTag(ctrl.techStack, u" AWS "_s);
    EXPECT_TRUE(ctrl.isDirty());
    backend.answer("POST", u"/leads/user-icps/"_s, Answer::json(brainIcpJson(9, u"Digital Health"_s), 201));
    ASSERT_TRUE(runTask(ctrl.save()));
    const QJsonObject created = backend.requestsTo("POST", u"/leads/user-icps/"_s).first().jsonObject();
    EXPECT_EQ(created.value(u"is_default"), QJsonValue(false));
    EXPECT_EQ(created.value(u"data").toObject().value(u"techStack").toArray(), QJsonArray{u"AWS"_s});
    EXPECT_EQ(ctrl.id(), 9);
    EXPECT_FALSE(ctrl.isNew());
    EXPECT_FALSE(ctrl.isDirty());

    ctrl.nameController.set(QString());
    EXPECT_EQ(ctrl.title(), u"Untitled ICP"_s);
    backend.answer("PATCH", u"/leads/user-icps/9/"_s, Answer::json(brainIcpJson(9, u"x"_s)));
    ASSERT_TRUE(runTask(ctrl.save()));
    const QJsonObject updated = backend.requestsTo("PATCH", u"/leads/user-icps/9/"_s).last().jsonObject();
    EXPECT_FALSE(updated.contains(u"is_default"));
    EXPECT_EQ(updated.value(u"name").toString(), u"Untitled ICP"_s);
    EXPECT_EQ(backend.countOf("POST", u"/leads/user-icps/"_s), 1);
}

// A save of a stored profile sends it as stored but for what the user
// changed, down to one tag list or one key of the firmographic block.
TEST_F(BrainDesktopTest, ProfileSaveSendsOnlyTheChangedKeysOfItsData)
{
    startBrain();
    const QJsonObject stored = brainIcpJson(9, u"Stored"_s);
    const QJsonObject storedData = stored.value(u"data").toObject();
    struct Case {
        const char *name;
        std::function<void(IcpDetailDesktopController &)> edit;
        QJsonObject data;
    };
    QJsonObject withPain = storedData;
    withPain.insert(u"painPoints"_s, QJsonArray{u"churn"_s});
    QJsonObject withIndustry = storedData;
    QJsonObject firmographic = storedData.value(u"firmographic").toObject();
    firmographic.insert(u"industries"_s, QJsonArray{u"SaaS"_s, u"Retail"_s});
    withIndustry.insert(u"firmographic"_s, firmographic);
    const QList<Case> cases{
        {"a tag list", [](IcpDetailDesktopController &c) { c.addTag(c.painPoints, u"churn"_s); }, withPain},
        {"an industry", [](IcpDetailDesktopController &c) { c.addTag(c.industries, u"Retail"_s); }, withIndustry},
        {"the name only", [](IcpDetailDesktopController &c) { c.nameController.set(u"Renamed"_s); }, storedData},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IcpDetailScreenDesktop page(UserIcpModel::fromJson(StoredRecord::fromAnswer(stored)));
        c.edit(page.controller());
        backend.answer("PATCH", u"/leads/user-icps/9/"_s, Answer::json(stored));
        ASSERT_TRUE(runTask(page.controller().save()));
        const QJsonObject body = backend.requestsTo("PATCH", u"/leads/user-icps/9/"_s).last().jsonObject();
        EXPECT_EQ(body.value(u"data").toObject(), c.data);
        EXPECT_EQ(body.value(u"description").toString(), stored.value(u"description").toString());
    }
}

TEST_F(BrainDesktopTest, UnreadableCreateAdoptsTheNewId)
{
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    IcpDetailScreenDesktop page(UserIcpModel{});
    IcpDetailDesktopController &ctrl = page.controller();
    backend.answer("POST", u"/leads/user-icps/"_s, Answer::raw("ok", "text/plain", 201));
    backend.answer("GET", u"/leads/user-icps/"_s,
                   Answer::json(QJsonArray{brainIcpJson(1, u"a"_s), brainIcpJson(2, u"b"_s), brainIcpJson(7, u"new"_s)}));
    ASSERT_TRUE(runTask(ctrl.save()));
    EXPECT_EQ(ctrl.id(), 7);
    EXPECT_FALSE(ctrl.isNew());
    runTask(ctrl.save());
    EXPECT_EQ(backend.countOf("POST", u"/leads/user-icps/"_s), 1);
    EXPECT_EQ(backend.countOf("PATCH", u"/leads/user-icps/7/"_s), 1);
}

TEST_F(BrainDesktopTest, ProfilePageLooks)
{
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    auto *page = new IcpDetailScreenDesktop(brain.userIcps.at(0));
    window->layout()->addWidget(page);
    TestClock::flush();
    EXPECT_EQ(page->controller().firmographicRevenueEmployees(), u"$5M–$50M revenue · 50–500 employees"_s);
    // The tag sections' marks, the committee's add mark and the save button's picture.
    for (const QString &icon : {u"layers"_s, u"trending_up"_s, u"dollar"_s, u"alert_circle"_s, u"shield"_s, u"plus"_s, u"save"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    brainShot(window.get(), u"icp_detail"_s);
}

TEST_F(BrainDesktopTest, BlankProfilePageShowsItsEmptyCards)
{
    startBrain();
    auto *page = new IcpDetailScreenDesktop(UserIcpModel{});
    window->layout()->addWidget(page);
    TestClock::flush();
    for (const QString &icon : {u"globe"_s, u"groups"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"No filters configured"_s));
    EXPECT_TRUE(texts.contains(u"No personas yet"_s));
    EXPECT_TRUE(texts.contains(u"Add roles Rivevad should speak to in this ICP"_s));
    brainShot(window.get(), u"icp_detail_blank"_s);
}

namespace {

QStringList brainChipTexts(QWidget *root, const QString &name, bool selectedOnly)
{
    QStringList out;
    for (BrainChoiceChip *chip : root->findChildren<BrainChoiceChip *>(name))
        if (!selectedOnly || chip->isSelected())
            out.append(chip->label());
    return out;
}

QPlainTextEdit *brainEdit(QWidget *root, const QString &name)
{
    auto *field = root->findChild<BrainTextField *>(name);
    return field ? field->textEdit() : nullptr;
}

} // namespace

TEST_F(BrainDesktopTest, QuestionnaireStepsCountsAndSendsEveryAnswer)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    backend.answer("POST", u"/leads/user-icps/questionnaire/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, u"seg"_s}, {u"question"_s, u"Which?"_s},
                                                       {u"type"_s, u"MultiSelect"_s},
                                                       {u"options"_s, QJsonArray{u"SMB"_s, u"Mid-market"_s}}},
                                           QJsonObject{{u"id"_s, u"buyer"_s}, {u"question"_s, u"Who?"_s}}}));
    backend.answer("POST", u"/leads/user-icps/generate-from-questionnaire/"_s,
                   Answer::json(QJsonObject{{u"icp"_s, QJsonObject{{u"name"_s, u"Q"_s}}}}));
    showBrainQuestionnaireDialog(window.get(), brain);
    auto *dialog = window->findChild<QWidget *>(u"brainQuestionnaireDialog"_s);
    ASSERT_NE(dialog, nullptr);
    auto crumbs = [dialog] {
        QList<bool> active;
        for (QLabel *crumb : dialog->findChildren<QLabel *>(u"questionnaireCrumb"_s))
            if (crumb->isVisibleTo(dialog))
                active.append(crumb->property("active").toBool());
        return active;
    };
    TestClock::flush();
    EXPECT_EQ(crumbs(), (QList<bool>{true, false, false}));
    EXPECT_TRUE(dialog->findChild<QAbstractButton *>(u"questionnaireClose"_s));
    EXPECT_TRUE(dialog->findChild<QPushButton *>(u"questionnaireCancel"_s));
    EXPECT_EQ(brainChipTexts(dialog, u"questionnaireIndustryChip"_s, false).size(), 12);
    for (BrainChoiceChip *chip : dialog->findChildren<BrainChoiceChip *>(u"questionnaireIndustryChip"_s))
        if (chip->label() == u"Logistics & Supply Chain")
            EXPECT_EQ(chip->text(), u"Logistics && Supply Chain"_s) << "drawn with its ampersand";

    // "Continue" follows the text: blank keeps it off; a chip's label, trimmed,
    // selects that chip; another case does not.
    auto *proceed = dialog->findChild<BrainPrimaryButton *>(u"questionnaireContinue"_s);
    QPlainTextEdit *industry = brainEdit(dialog, u"questionnaireIndustry"_s);
    ASSERT_TRUE(industry);
    EXPECT_FALSE(proceed->isEnabledLook());
    industry->setPlainText(u"   "_s);
    EXPECT_FALSE(proceed->isEnabledLook());
    proceed->click();
    EXPECT_EQ(backend.countOf("POST", u"/leads/user-icps/questionnaire/"_s), 0);
    industry->setPlainText(u"fintech"_s);
    EXPECT_TRUE(brainChipTexts(dialog, u"questionnaireIndustryChip"_s, true).isEmpty());
    EXPECT_TRUE(proceed->isEnabledLook());
    industry->setPlainText(u" Fintech "_s);
    EXPECT_EQ(brainChipTexts(dialog, u"questionnaireIndustryChip"_s, true), QStringList{u"Fintech"_s});
    for (BrainChoiceChip *chip : dialog->findChildren<BrainChoiceChip *>(u"questionnaireIndustryChip"_s))
        if (chip->label() == u"B2B SaaS")
            chip->click();
    EXPECT_EQ(industry->toPlainText(), u"B2B SaaS"_s);
    settleAnimations();
    saveShot(*window, u"brain"_s, u"questionnaire_industry"_s);
    EXPECT_TRUE(dialog->geometry().bottom() <= window->height()) << "the dialog fits its window";
    EXPECT_TRUE(test_support::findIcon(proceed, u"arrow_right_small"_s)) << "Continue's chevron";
    EXPECT_TRUE(test_support::findIcon(dialog->findChild<QWidget *>(u"questionnaireBreadcrumb"_s), u"arrow_right_small"_s));
    EXPECT_EQ(proceed->label(), u"Continue"_s);

    proceed->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<BrainPrimaryButton *>(u"questionnaireGenerate"_s) != nullptr; }));
    TestClock::flush();
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"industry").toString(), u"B2B SaaS"_s);
    EXPECT_EQ(crumbs(), (QList<bool>{true, true, false}));
    auto *answered = dialog->findChild<QLabel *>(u"questionnaireAnswered"_s);
    auto *generate = dialog->findChild<BrainPrimaryButton *>(u"questionnaireGenerate"_s);
    EXPECT_EQ(answered->text(), u"0/2 answered"_s);
    EXPECT_FALSE(generate->isEnabledLook()) << "nothing answered yet";
    EXPECT_TRUE(test_support::findIcon(dialog->findChild<QPushButton *>(u"questionnaireBack"_s), u"arrow_left"_s));
    EXPECT_TRUE(test_support::findIcon(generate, u"sparkle"_s));

    // A chip counts while chosen; a blank answer never does.
    auto option = [dialog](const QString &label) {
        for (BrainChoiceChip *chip : dialog->findChildren<BrainChoiceChip *>(u"questionnaireOption"_s))
            if (chip->label() == label)
                return chip;
        return static_cast<BrainChoiceChip *>(nullptr);
    };
    option(u"Mid-market"_s)->click();
    EXPECT_EQ(answered->text(), u"1/2 answered"_s);
    EXPECT_TRUE(generate->isEnabledLook());
    option(u"Mid-market"_s)->click();
    EXPECT_EQ(answered->text(), u"0/2 answered"_s);
    EXPECT_FALSE(generate->isEnabledLook());
    QPlainTextEdit *answer = brainEdit(dialog, u"questionnaireAnswer"_s);
    ASSERT_TRUE(answer);
    answer->setPlainText(u"  "_s);
    EXPECT_FALSE(generate->isEnabledLook());
    answer->setPlainText(u"  The CFO\nand the CRO  "_s);
    EXPECT_EQ(answered->text(), u"1/2 answered"_s);
    option(u"SMB"_s)->click();
    option(u"Mid-market"_s)->click();
    EXPECT_EQ(answered->text(), u"2/2 answered"_s);
    settleAnimations();
    saveShot(*window, u"brain"_s, u"questionnaire_questions"_s);

    generate->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/leads/user-icps/generate-from-questionnaire/"_s) == 1; }));
    const QJsonArray sent = backend.lastRequest().jsonObject().value(u"answers").toArray();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].toObject().value(u"answer"), QJsonValue(QJsonArray{u"SMB"_s, u"Mid-market"_s}));
    EXPECT_EQ(sent[1].toObject().value(u"answer").toString(), u"The CFO\nand the CRO"_s);
}

TEST_F(BrainDesktopTest, QuestionnaireCancelAndCloseLeaveNothingOpen)
{
    BrainController &brain = startBrain();
    for (const QString &control : {u"questionnaireCancel"_s, u"questionnaireClose"_s}) {
        showBrainQuestionnaireDialog(window.get(), brain);
        auto *dialog = window->findChild<QWidget *>(u"brainQuestionnaireDialog"_s);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QAbstractButton *>(control)->click();
        settleAnimations();
        TestClock::flush();
        EXPECT_EQ(platform::OverlayHost::of(window.get())->layerCount(), 0) << control.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// At 1280 × 720: the agent selector keeps its own readable look, the
// onboarding introduction shows whole, and the chat dialog fits the window
// with its question field and send button inside it.
TEST_F(BrainDesktopTest, OnboardingTabAndChatFitTheWindow)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);

    auto *selector = page->findChild<LinkedinAgentSelectorDesktop *>();
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->objectName(), u"linkedinAgentSelector"_s) << "its style sheet names it";
    EXPECT_GE(drawnContrast(*selector), 3.0);
    QImage face = selector->grab().toImage();
    EXPECT_GT(qGray(face.pixel(face.width() / 2, 2)), 200) << "a white field, not a blue fill";

    page->selectTab(1);
    TestClock::flush();
    settleAnimations();
    auto *intro = page->findChild<QLabel *>(u"onboardingIntro"_s);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->text().endsWith(u"walk you through what I found."_s));
    EXPECT_GE(intro->height(), intro->heightForWidth(intro->width())) << "the wrapped introduction shows whole";
    auto *start = page->findChild<QPushButton *>(u"onboardingStart"_s);
    ASSERT_TRUE(start);
    EXPECT_TRUE(textFitsButton(*start)) << start->text().toStdString();
    EXPECT_GE(drawnContrast(*start), 3.0);
    EXPECT_EQ(app_icon::iconNameOf(start), u"sparkle"_s);
    saveShot(*window, u"brain"_s, u"onboarding_tab_1280x720"_s);

    start->click();
    auto *dialog = window->findChild<QWidget *>(u"brainOnboardChatDialog"_s);
    ASSERT_TRUE(dialog);
    settleAnimations();
    const QRect inWindow(dialog->mapTo(window.get(), QPoint(0, 0)), dialog->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << "dialog " << inWindow.height() << " high";
    EXPECT_GE(inWindow.height(), window->height() - 2 * 20) << "as tall as the window allows";
    for (const QString &name : {u"chatSend"_s, u"chatFinalize"_s}) {
        auto *button = dialog->findChild<QPushButton *>(name);
        ASSERT_TRUE(button) << name.toStdString();
        const QRect box(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(inWindow.contains(box)) << name.toStdString();
    }
    saveShot(*window, u"brain"_s, u"onboarding_chat_1280x720"_s);
}

// The ICP page's "Default" button and the persona dialog: help lines, fields
// of several lines, coloured role chips in the order picked, the close icon
// and "Cancel" leaving the profile as it was.
TEST_F(BrainDesktopTest, PersonaDialogAndDefaultButtonRead)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    auto *page = new IcpDetailScreenDesktop(brain.userIcps.at(1));
    window->layout()->addWidget(page);
    TestClock::flush();
    auto *star = page->findChild<QPushButton *>(u"icpDefault"_s);
    ASSERT_TRUE(star);
    EXPECT_TRUE(textFitsButton(*star)) << star->text().toStdString();
    EXPECT_GE(drawnContrast(*star), 3.0);
    EXPECT_EQ(app_icon::iconNameOf(star), page->controller().isDefault() ? u"star_filled"_s : u"star"_s);
    EXPECT_TRUE(test_support::findIcon(page, u"dot"_s)) << "the save state's dot";
    saveShot(*window, u"brain"_s, u"icp_detail_1280x720"_s);

    IcpDetailDesktopController &ctrl = page->controller();
    const qsizetype before = ctrl.personas.size();
    for (const QString &control : {u"brainDialogCancel"_s, u"brainDialogClose"_s}) {
        page->showPersonaDialog(-1);
        auto *dialog = window->findChild<QWidget *>(u"brainPersonaDialog"_s);
        ASSERT_TRUE(dialog);
        brainEdit(dialog, u"personaDescription"_s)->setPlainText(u"typed"_s);
        dialog->findChild<QAbstractButton *>(control)->click();
        settleAnimations();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ctrl.personas.size(), before) << control.toStdString();
        EXPECT_FALSE(ctrl.isDirty());
    }

    page->showPersonaDialog(-1);
    auto *dialog = window->findChild<QWidget *>(u"brainPersonaDialog"_s);
    ASSERT_TRUE(dialog);
    QStringList help;
    for (QLabel *line : dialog->findChildren<QLabel *>(u"personaHelp"_s))
        help.append(line->text());
    EXPECT_EQ(help, (QStringList{u"How should Rivevad find this persona? Either provide job titles that match this persona, or describe it in plain English."_s,
                                 u"Select the roles this persona plays in the buying process"_s}));
    EXPECT_TRUE(dialog->findChildren<QCheckBox *>().isEmpty());
    EXPECT_EQ(brainChipTexts(dialog, u"personaRole"_s, false),
              (QStringList{u"Technical Buyer"_s, u"Blocker"_s, u"Decision Maker"_s, u"Budget Controller"_s,
                           u"Champion"_s, u"Influencer"_s}));
    QPlainTextEdit *description = brainEdit(dialog, u"personaDescription"_s);
    QPlainTextEdit *value = brainEdit(dialog, u"personaValue"_s);
    ASSERT_TRUE(description && value);
    const int oneLine = description->fontMetrics().lineSpacing();
    EXPECT_GE(description->height(), 2 * oneLine) << "at least two lines";
    description->setPlainText(u"a\nb\nc\nd\ne\nf\ng"_s);
    EXPECT_LE(description->height(), 5 * oneLine + 26) << "at most five lines";

    auto *save = dialog->findChild<BrainPrimaryButton *>(u"personaSave"_s);
    EXPECT_FALSE(save->isEnabledLook());
    brainEdit(dialog, u"personaName"_s)->setPlainText(u"   "_s);
    EXPECT_FALSE(save->isEnabledLook());
    brainEdit(dialog, u"personaName"_s)->setPlainText(u" VP Sales "_s);
    EXPECT_TRUE(save->isEnabledLook());
    auto role = [dialog](const QString &name) {
        for (BrainChoiceChip *chip : dialog->findChildren<BrainChoiceChip *>(u"personaRole"_s))
            if (chip->label() == name)
                return chip;
        return static_cast<BrainChoiceChip *>(nullptr);
    };
    role(u"Champion"_s)->click();
    role(u"Blocker"_s)->click();
    role(u"Champion"_s)->click();
    role(u"Champion"_s)->click();
    EXPECT_EQ(brainChipTexts(dialog, u"personaRole"_s, true), (QStringList{u"Blocker"_s, u"Champion"_s}));
    settleAnimations();
    saveShot(*window, u"brain"_s, u"persona_dialog_1280x720"_s);
    EXPECT_TRUE(window->rect().contains(QRect(dialog->mapTo(window.get(), QPoint(0, 0)), dialog->size())));
    save->click();
    ASSERT_EQ(ctrl.personas.size(), before + 1);
    const IcpPersona added = ctrl.personas.at(ctrl.personas.size() - 1);
    EXPECT_EQ(added.name, u"VP Sales"_s);
    EXPECT_EQ(added.roles, (QStringList{u"Blocker"_s, u"Champion"_s}));
    EXPECT_TRUE(added.id.startsWith(u"p-"_s));
}

namespace {

QStringList brainTagTexts(QWidget *input)
{
    QStringList out;
    // The chips of a rebuild; those it replaced go first.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (BrainTagChip *chip : input->findChildren<BrainTagChip *>())
        out.append(chip->toolTip());
    return out;
}

} // namespace

// The firmographic dialog edits industries and headquarters as chips, so an
// entry holding a comma stays whole; what the user leaves alone goes back as
// it is stored.
TEST_F(BrainDesktopTest, FirmographicDialogKeepsEntriesWholeAndUntouchedValuesAsStored)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    UserIcpModel icp = brain.userIcps.at(0);
    icp.firmographic.industries = {u"Health, Wellness & Fitness"_s, u"SaaS"_s};
    icp.firmographic.hq = {u"Bonaire, Sint Eustatius and Saba"_s};
    icp.firmographic.revenueMin = 2.5;
    icp.firmographic.revenueMax = 1234567.891;
    icp.firmographic.employeesMin = 50;
    icp.firmographic.employeesUnlimited = true;
    auto *page = new IcpDetailScreenDesktop(icp);
    window->layout()->addWidget(page);
    TestClock::flush();
    IcpDetailDesktopController &ctrl = page->controller();
    const IcpFirmographic stored = ctrl.firmographic();

    auto openDialog = [&] {
        page->showFirmographicDialog();
        settleAnimations();
        return window->findChild<BrainDialogShell *>(u"brainFirmographicDialog"_s);
    };
    // Saved untouched: every value as it was.
    BrainDialogShell *dialog = openDialog();
    ASSERT_TRUE(dialog);
    auto *industries = dialog->findChild<BrainTagInput *>(u"firmographicIndustries"_s);
    auto *hq = dialog->findChild<BrainTagInput *>(u"firmographicHq"_s);
    ASSERT_TRUE(industries && hq);
    EXPECT_EQ(brainTagTexts(industries), (QStringList{u"Health, Wellness & Fitness"_s, u"SaaS"_s}));
    EXPECT_EQ(brainTagTexts(hq), QStringList{u"Bonaire, Sint Eustatius and Saba"_s});
    QStringList notes;
    for (QLabel *note : dialog->findChildren<QLabel *>(u"firmographicNote"_s))
        notes.append(note->text());
    EXPECT_EQ(notes, (QStringList{u"Leave empty if not restricted"_s, u"Leave empty if not restricted"_s}));
    auto *revMin = dialog->findChild<QLineEdit *>(u"firmographicRevenueMin"_s);
    auto *empMin = dialog->findChild<QLineEdit *>(u"firmographicEmployeesMin"_s);
    ASSERT_TRUE(revMin && empMin);
    EXPECT_EQ(revMin->text(), u"2.5"_s);
    ASSERT_TRUE(revMin->findChild<QLabel *>(u"amountPrefix"_s));
    EXPECT_EQ(revMin->findChild<QLabel *>(u"amountPrefix"_s)->text(), u"$ "_s);
    EXPECT_FALSE(empMin->findChild<QLabel *>(u"amountPrefix"_s)) << "head counts carry no prefix";
    EXPECT_TRUE(dialog->closeIcon());
    saveShot(*window, u"brain"_s, u"firmographic_dialog_1280x720"_s);
    dialog->findChild<BrainPrimaryButton *>(u"firmographicSave"_s)->click();
    settleAnimations();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ctrl.firmographic().toJson(), stored.toJson());

    // Edited: a chip added and one removed, the others whole.
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    industries = dialog->findChild<BrainTagInput *>(u"firmographicIndustries"_s);
    industries->input()->setText(u"  Food & Beverages, Retail "_s);
    industries->submit();
    EXPECT_EQ(brainTagTexts(industries),
              (QStringList{u"Health, Wellness & Fitness"_s, u"SaaS"_s, u"Food & Beverages, Retail"_s}));
    for (BrainTagChip *chip : industries->findChildren<BrainTagChip *>())
        if (chip->toolTip() == u"SaaS"_s)
            chip->findChild<QAbstractButton *>(u"brainTagChipRemove"_s)->click();
    EXPECT_EQ(brainTagTexts(industries), (QStringList{u"Health, Wellness & Fitness"_s, u"Food & Beverages, Retail"_s}));
    dialog->findChild<QLineEdit *>(u"firmographicEmployeesMax"_s)->setText(u"1,000"_s);
    dialog->findChild<BrainPrimaryButton *>(u"firmographicSave"_s)->click();
    settleAnimations();
    EXPECT_EQ(ctrl.industries(), (QStringList{u"Health, Wellness & Fitness"_s, u"Food & Beverages, Retail"_s}));
    EXPECT_EQ(ctrl.hq(), QStringList{u"Bonaire, Sint Eustatius and Saba"_s});
    EXPECT_EQ(ctrl.revenueMax(), 1234567.891);
    EXPECT_EQ(ctrl.employeesMin(), 50);
    EXPECT_EQ(ctrl.employeesMax(), 0) << "an unreadable head count is 0";
    EXPECT_TRUE(ctrl.employeesUnlimited());
    const QJsonObject written = ctrl.writtenData().value(u"firmographic"_s).toObject();
    EXPECT_EQ(written.value(u"industries"_s).toArray(),
              (QJsonArray{u"Health, Wellness & Fitness"_s, u"Food & Beverages, Retail"_s}));
}

// The conversation stages as badges, the stage preview's progress circle
// before its text, and the template preview's variable chips: blue for a
// name with a sample value, grey for one without.
TEST_F(BrainDesktopTest, ConversationStagesAndTheirPreviews)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    TestClock clock;
    backend.answer("GET", u"/api/sdr/stage-prompts"_s, Answer::json(QJsonObject{{u"PITCH"_s, u"Pitch it"_s}}));
    page->selectTab(4);
    ASSERT_TRUE(waitUntil([&] { return brain.stagePrompts().has_value(); }));
    TestClock::flush();
    QStringList badges;
    for (QLabel *badge : page->findChildren<QLabel *>(u"stageBadge"_s))
        badges.append(badge->text());
    EXPECT_EQ(badges, (QStringList{u"OPENING"_s, u"PITCH"_s, u"FOLLOW UP"_s}));
    EXPECT_EQ(page->findChildren<QLabel *>(u"stageDefault"_s).size(), 3);
    // The previews' AI icon; the opening's modes: a check circle on the chosen one.
    for (const QString &icon : {u"ai_icon"_s, u"circle_check"_s, u"circle"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    saveShot(*window, u"brain"_s, u"conversation_tab_1280x720"_s);

    backend.answer("POST", u"/api/sdr/stage-prompts/preview"_s,
                   Answer::json(QJsonObject{{u"message"_s, u"Hi Alex, quick one."_s}}).withDelay(300ms));
    page->findChild<QWidget *>(u"stage_PITCH"_s)->findChild<QPushButton *>(u"stagePreview"_s)->click();
    auto *dialog = window->findChild<QWidget *>(u"brainPreviewDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(test_support::labelsShowing(dialog, u"PITCH preview"_s).isEmpty());
    EXPECT_TRUE(dialog->findChild<QWidget *>(u"brainPreviewLoading"_s));
    EXPECT_FALSE(dialog->findChild<QLabel *>(u"brainPreviewEmpty"_s)) << "never the empty line first";
    ASSERT_TRUE(stepUntil(clock, [&] { return dialog->findChild<QLabel *>(u"brainPreviewText"_s) != nullptr; }, 50));
    EXPECT_EQ(dialog->findChild<QLabel *>(u"brainPreviewText"_s)->text(), u"Hi Alex, quick one."_s);
    platform::OverlayHost::of(window.get())->closeLayerOf(dialog);
    settleAnimations();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A refused preview says so, with Retry, and never reads "No preview available.".
    backend.answer("POST", u"/api/sdr/stage-prompts/preview"_s, Answer::detail(500, u"preview down"_s));
    page->findChild<QWidget *>(u"stage_FOLLOW_UP"_s)->findChild<QPushButton *>(u"stagePreview"_s)->click();
    dialog = window->findChild<QWidget *>(u"brainPreviewDialog"_s);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(stepUntil(clock, [&] { return dialog->findChild<QWidget *>(u"brainPreviewFailure"_s) != nullptr; }, 50));
    EXPECT_TRUE(test_support::labelsShowing(dialog, u"No preview available."_s).isEmpty());
    platform::OverlayHost::of(window.get())->closeLayerOf(dialog);
    settleAnimations();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    brain.openingMode.set(1);
    brain.openingTemplateController.set(u"Hi {{first_name}} at {{company}}, {{First_name}} {{first_name}}"_s);
    page->findChild<QWidget *>(u"stage_OPENING"_s)->findChild<QPushButton *>(u"stagePreview"_s)->click();
    dialog = window->findChild<QWidget *>(u"brainPreviewDialog"_s);
    ASSERT_TRUE(dialog);
    settleAnimations();
    EXPECT_FALSE(test_support::labelsShowing(dialog, u"Opening preview"_s).isEmpty());
    EXPECT_EQ(dialog->findChild<QLabel *>(u"brainPreviewText"_s)->text(), u"Hi Alex at Northwind, {{First_name}} Alex"_s);
    QStringList chips;
    QList<bool> known;
    for (QLabel *chip : dialog->findChildren<QLabel *>(u"brainPreviewVariable"_s)) {
        chips.append(chip->text());
        known.append(chip->property("hasSample").toBool());
    }
    EXPECT_EQ(chips, (QStringList{u"{{first_name}}"_s, u"{{company}}"_s, u"{{First_name}}"_s}));
    EXPECT_EQ(known, (QList<bool>{true, true, false}));
    saveShot(*window, u"brain"_s, u"template_preview_1280x720"_s);
}

// Every plan card: avatar, status, "#id · View contact", its own
// "Regenerate" and its steps by stage name; names show as typed.
TEST_F(BrainDesktopTest, LeadPlanCardsShowEveryLeadWithItsSteps)
{
    window->resize(1280, 720);
    QJsonObject first = leadJson(1, 1, u"chitchat_active"_s);
    first.insert(u"full_name"_s, test_support::kMarkupValue);
    first.insert(u"title"_s, u"VP Sales"_s);
    first.insert(u"company"_s, u"Acme"_s);
    first.insert(u"crm_record_id"_s, 55);
    first.insert(u"message_phase"_s, 7);
    first.insert(u"lead_plan"_s, QJsonArray{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    QJsonObject second{{u"id"_s, 2}, {u"agent"_s, 1}};
    backend.answer("GET", u"/ai-sdr/leads/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{first, second}}, {u"next"_s, QJsonValue()}}));
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    page->selectTab(5);
    ASSERT_TRUE(waitUntil([&] { return brain.leadPlanLeads.size() == 2 && !brain.isLoadingLeadPlans(); }));
    TestClock::flush();
    auto *one = page->findChild<QWidget *>(u"leadPlan_1"_s);
    auto *two = page->findChild<QWidget *>(u"leadPlan_2"_s);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(test_support::shownText(one->findChild<QLabel *>(u"leadPlanName"_s)), test_support::kMarkupValue);
    EXPECT_TRUE(test_support::labelsShowing(one, u"Mk"_s).size() == 1);
    EXPECT_EQ(one->findChild<QLabel *>(u"leadPlanStatus"_s)->text(), u"chitchat active"_s);
    EXPECT_TRUE(one->findChild<QPushButton *>(u"leadPlanViewContact"_s));
    EXPECT_FALSE(test_support::labelsShowing(one, u"#55 · "_s).isEmpty());
    QStringList steps;
    for (QLabel *label : one->findChildren<QLabel *>(u"leadPlanStepLabel"_s))
        steps.append(label->text());
    EXPECT_EQ(steps, (QStringList{u"RAPPORT"_s, u"DISCOVERY"_s, u"PITCH"_s, u"CLOSE"_s, u"FOLLOW-UP · CURRENT"_s,
                                  u"STEP 6"_s}));
    EXPECT_EQ(two->findChild<QLabel *>(u"leadPlanInitial"_s)->text(), u"?"_s);
    EXPECT_EQ(two->findChild<QLabel *>(u"leadPlanName"_s)->text(), u"Unknown"_s);
    EXPECT_FALSE(two->findChild<QLabel *>(u"leadPlanStatus"_s));
    EXPECT_FALSE(two->findChild<QPushButton *>(u"leadPlanViewContact"_s));
    EXPECT_TRUE(two->findChildren<QWidget *>(u"leadPlanStep"_s).isEmpty());
    saveShot(*window, u"brain"_s, u"lead_plans_1280x720"_s);
    bool routeTile = false;
    for (QWidget *tile : page->findChildren<QWidget *>(u"brainSectionTile"_s))
        routeTile = routeTile || (tile->isVisible() && test_support::findIcon(tile, u"route"_s));
    EXPECT_TRUE(routeTile) << "the lead plans header leads with the route";

    // Regenerating one plan turns every card's control into the ring.
    backend.answer("POST", u"/api/sdr/leads/2/regenerate-plan"_s, Answer::json(QJsonObject{}).withDelay(5s));
    two->findChild<QPushButton *>(u"leadPlanRegenerate"_s)->click();
    TestClock::flush();
    EXPECT_EQ(brain.selectedLeadPlanLead()->id, 2);
    EXPECT_TRUE(brain.isRegeneratingPlan());
    QList<QPushButton *> controls = page->findChildren<QPushButton *>(u"leadPlanRegenerate"_s);
    ASSERT_EQ(controls.size(), 2);
    for (QPushButton *control : controls)
        EXPECT_TRUE(control->property("busy").toBool());
}

// The onboarding chat's header avatar, the picked-question strip that its
// close mark clears, and the typing mark while the first words are awaited.
TEST_F(BrainDesktopTest, OnboardingChatPicksAQuestionAndWaitsForTheAnswer)
{
    window->resize(1280, 720);
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    agent.insert(u"company_website"_s, u"https://www.acme.io"_s);
    BrainController &brain = startBrain({agent});
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    TestClock clock;
    backend.answer("POST", u"/onboarding/kickoff"_s,
                   Answer::json(QJsonObject{{u"greeting"_s, u"I looked at acme.io."_s},
                                            {u"follow_up_questions"_s, QJsonArray{u"Who buys?"_s, u"What do we sell?"_s}}}));
    backend.answer("POST", u"/onboarding/chat"_s, Answer::stream({sseDelta(u"CFOs."_s), kSseDone}, 400ms));
    page->selectTab(1);
    TestClock::flush();
    page->findChild<QPushButton *>(u"onboardingStart"_s)->click();
    auto *dialog = window->findChild<QWidget *>(u"brainOnboardChatDialog"_s);
    ASSERT_TRUE(dialog);
    auto *avatar = dialog->findChild<QWidget *>(u"chatHeaderAvatar"_s);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->size(), QSize(36, 36));
    EXPECT_EQ(dialog->findChild<QToolButton *>(u"chatClose"_s)->toolTip(), u"Close"_s);
    // While Lunqis researches: a small progress circle above the line.
    auto *researching = dialog->findChild<LoadingSpinner *>(u"kickoffSpinner"_s);
    ASSERT_TRUE(researching);
    EXPECT_EQ(researching->size(), QSize(20, 20));
    QLabel *note = nullptr;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->text().startsWith(u"Lunqis is researching "_s))
            note = label;
    ASSERT_TRUE(note);
    dialog->layout()->activate();
    EXPECT_LT(researching->mapTo(dialog, QPoint(0, researching->height())).y(), note->mapTo(dialog, QPoint()).y() + 1);
    ASSERT_TRUE(stepUntil(clock, [&] { return !dialog->findChildren<QPushButton *>(u"chatQuestion"_s).isEmpty(); }, 20));
    // The greeting stands alone in its bubble, without the persona beside it.
    auto *greeting = dialog->findChild<QLabel *>(u"chatGreeting"_s);
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->text(), u"I looked at acme.io."_s);
    EXPECT_TRUE(greeting->parentWidget()->findChildren<BrainPersonaAvatar *>().isEmpty());
    auto *strip = dialog->findChild<QWidget *>(u"chatPickedStrip"_s);
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->isVisibleTo(dialog));
    dialog->findChildren<QPushButton *>(u"chatQuestion"_s).at(0)->click();
    TestClock::flush();
    EXPECT_TRUE(strip->isVisibleTo(dialog));
    EXPECT_EQ(dialog->findChild<ElidedLabel *>(u"chatPickedText"_s)->text(), u"Who buys?"_s);
    // The picked question ends in a check mark, the others in an arrow.
    EXPECT_TRUE(test_support::findIcon(dialog->findChildren<QPushButton *>(u"chatQuestion"_s).at(0), u"check_mark"_s));
    EXPECT_TRUE(test_support::findIcon(dialog->findChildren<QPushButton *>(u"chatQuestion"_s).at(1), u"forward_arrow"_s));
    settleAnimations();
    saveShot(*window, u"brain"_s, u"onboarding_chat_picked_1280x720"_s);
    strip->findChild<QAbstractButton *>(u"chatUnpick"_s)->click();
    TestClock::flush();
    EXPECT_FALSE(strip->isVisibleTo(dialog));

    dialog->findChildren<QPushButton *>(u"chatQuestion"_s).at(1)->click();
    TestClock::flush();
    dialog->findChild<QPushButton *>(u"chatSend"_s)->click();
    TestClock::flush();
    EXPECT_FALSE(strip->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->findChild<QWidget *>(u"chatTyping"_s)) << "the persona and a progress circle";
    ASSERT_TRUE(stepUntil(clock, [&] { return !dialog->findChild<QWidget *>(u"chatTyping"_s); }, 50));
    auto *finalize = dialog->findChild<QPushButton *>(u"chatFinalize"_s);
    ASSERT_TRUE(stepUntil(clock, [&] { return finalize->isEnabled(); }, 50));
    EXPECT_FALSE(dialog->findChild<QWidget *>(u"chatFinalizing"_s)->isVisibleTo(dialog));
    backend.answer("POST", u"/onboarding/finalize"_s, Answer::detail(500, u"down"_s).withDelay(300ms));
    finalize->click();
    TestClock::flush();
    EXPECT_FALSE(finalize->isEnabled());
    EXPECT_TRUE(dialog->findChild<QWidget *>(u"chatFinalizing"_s)->isVisibleTo(dialog)) << "the circle stands for the icon";
}

// The "Create ICP" menu: four rows, each with its icon tile, a bold title
// over a grey description, 320 to 360 wide; the last opens the templates.
TEST_F(BrainDesktopTest, CreateIcpMenuRowsAndTheTemplateDialog)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    auto *create = page->findChild<QToolButton *>(u"brainCreateIcp"_s);
    ASSERT_TRUE(create);
    create->click();
    auto *menu = window->findChild<DtRowMenu *>();
    ASSERT_TRUE(menu);
    TestClock::flush();
    EXPECT_GE(menu->width(), 320);
    EXPECT_LE(menu->width(), 360);
    // The button sits at the right edge: the menu slides left to stay whole.
    const QRect shown(menu->mapTo(window.get(), QPoint(0, 0)), menu->size());
    EXPECT_LE(shown.right(), window->width() - 1);
    EXPECT_GT(shown.top(), create->mapTo(window.get(), QPoint(0, create->height())).y());
    const QList<std::pair<QString, QString>> expected{
        {u"Create blank ICP"_s, u"Start from scratch and fill in details manually."_s},
        {u"Build from a questionnaire"_s, u"Answer a few industry-specific questions; AI finds your exact ICP."_s},
        {u"Generate with AI"_s, u"Rivevad drafts an ICP from your onboarding chat."_s},
        {u"Start from a template"_s, u"Pick a pre-built ICP for SaaS, eCom, Fintech & more."_s}};
    const QStringList rowIcons{u"plus"_s, u"document"_s, u"ai-generate"_s, u"grid_rounded"_s};
    ASSERT_EQ(menu->rows().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QAbstractButton *row = menu->rows().at(i);
        EXPECT_EQ(row->findChild<QLabel *>(u"title"_s)->text(), expected[i].first);
        EXPECT_TRUE(row->findChild<QLabel *>(u"title"_s)->styleSheet().contains(u"font-weight:700"_s));
        EXPECT_EQ(row->findChild<QLabel *>(u"description"_s)->text(), expected[i].second);
        auto *tile = row->findChild<QWidget *>(u"brainIconTile"_s);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(test_support::findIcon(tile, rowIcons[i])) << expected[i].first.toStdString();
    }
    brainShot(window.get(), u"brain_create_icp_menu"_s);

    menu->rows().last()->click();
    auto *dialog = window->findChild<QWidget *>(u"brainTemplateDialog"_s);
    ASSERT_TRUE(dialog);
    TestClock::flush();
    const QList<QPushButton *> cards = dialog->findChildren<QPushButton *>(u"brainTemplateCard"_s);
    ASSERT_EQ(cards.size(), 6);
    for (int i = 0; i < cards.size(); ++i) {
        const BrainIcpTemplate &shown = brainIcpTemplates().at(i);
        EXPECT_EQ(cards[i]->findChild<QLabel *>(u"brainTemplateName"_s)->text(), shown.name);
        auto *tile = cards[i]->findChild<QWidget *>(u"brainIconTile"_s);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->property("accent").value<QColor>(), shown.accent);
        EXPECT_TRUE(test_support::findIcon(tile, shown.icon)) << shown.name.toStdString();
    }
    EXPECT_EQ(cards[0]->width(), cards[1]->width()) << "two cards of equal width a row";
    settleAnimations();
    // The dialog stands on its own white surface.
    const QImage surface = dialog->grab().toImage();
    EXPECT_EQ(surface.pixelColor(dialog->width() / 2, 8), QColor(Qt::white));
    // Every description shows whole: each card is as tall as its wrapped text.
    for (QPushButton *card : cards) {
        auto *description = card->findChild<QLabel *>(u"brainTemplateDescription"_s);
        EXPECT_GE(description->height(), description->heightForWidth(description->width())) << description->text().toStdString();
    }
    brainShot(window.get(), u"brain_template_dialog"_s);
    dialog->findChild<QPushButton *>(u"templateCancel"_s)->click();
    settleAnimations();
    TestClock::flush();
    EXPECT_EQ(platform::OverlayHost::of(window.get())->layerCount(), 0);
}

TEST(BrainIcpTemplates, ADraftCarriesTheNameDescriptionAndIndustriesOnly)
{
    const QList<BrainIcpTemplate> &all = brainIcpTemplates();
    ASSERT_EQ(all.size(), 6);
    const auto health = std::find_if(all.begin(), all.end(), [](const BrainIcpTemplate &t) { return t.name == u"Digital Health"; });
    ASSERT_NE(health, all.end());
    const UserIcpModel draft = brainIcpTemplateToDraft(*health);
    EXPECT_EQ(draft.id, 0);
    EXPECT_EQ(draft.description, u"HIPAA-regulated healthcare platforms, 50–2k employees."_s);
    EXPECT_EQ(draft.firmographic.industries, QStringList{u"Health & Wellness"_s});
    EXPECT_TRUE(draft.firmographic.hq.isEmpty());
    EXPECT_EQ(draft.firmographic.revenueMin, 0);
    EXPECT_EQ(draft.firmographic.employeesMax, 0);
    EXPECT_FALSE(draft.isDefault);
    EXPECT_EQ(all.at(0).accent, all.at(5).accent);
}

// The AI dialog: its field grows to ten lines; it ends with "Cancel" and
// "Generate ICP", which is busy and off while any draft is being made.
TEST_F(BrainDesktopTest, AiGenerateDialogEndsWithCancelAndGenerate)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    brain.isGeneratingIcp.set(true);
    showBrainAiGenerateDialog(window.get(), brain);
    auto *dialog = window->findChild<QWidget *>(u"brainAiGenerateDialog"_s);
    ASSERT_TRUE(dialog);
    TestClock::flush();
    auto *generate = dialog->findChild<BrainPrimaryButton *>(u"aiGenerateSubmit"_s);
    ASSERT_TRUE(generate);
    EXPECT_TRUE(generate->isBusy());
    EXPECT_FALSE(generate->isEnabledLook());
    brain.isGeneratingIcp.set(false);
    EXPECT_FALSE(generate->isBusy());
    EXPECT_TRUE(generate->isEnabledLook());
    EXPECT_EQ(generate->label(), u"Generate ICP"_s);
    EXPECT_TRUE(test_support::findIcon(generate, u"sparkle"_s));
    auto *cancel = dialog->findChild<QPushButton *>(u"aiGenerateCancel"_s);
    ASSERT_TRUE(cancel);
    EXPECT_LT(cancel->mapTo(dialog, QPoint()).x(), generate->mapTo(dialog, QPoint()).x());

    auto *field = dialog->findChild<BrainTextField *>(u"aiGenerateDescription"_s);
    ASSERT_TRUE(field);
    const auto heightWith = [&](int lines) {
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text.append(u"line %1"_s.arg(i));
        field->textEdit()->setPlainText(text.join(u'\n'));
        QApplication::processEvents();
        // The height the field sets its editor to (the dialog lays it out
        // on a later turn).
        return field->textEdit()->maximumHeight();
    };
    // One after the other: the order a comparison reads its sides in is the
    // compiler's.
    const int eight = heightWith(8);
    const int ten = heightWith(10);
    const int fourteen = heightWith(14);
    EXPECT_GT(ten, eight) << "grows past eight lines";
    EXPECT_EQ(fourteen, ten) << "stops at ten";
    brainShot(window.get(), u"brain_ai_generate_dialog"_s);
    cancel->click();
    settleAnimations();
    TestClock::flush();
    EXPECT_EQ(platform::OverlayHost::of(window.get())->layerCount(), 0);
}

// Long outside texts on the ICP cards, tiles and chips are cut with "…"; the
// card's menu reads Edit and a red Delete; the tips come after their rest.
TEST_F(BrainDesktopTest, CardsTilesAndChipsCutLongTextsAndTipSoon)
{
    window->resize(1280, 720);
    QJsonObject wordy = brainIcpJson(1, u"Mid-market SaaS companies selling to regulated enterprise buyers in Europe"_s, true);
    wordy.insert(u"description"_s, u"Companies that sell software to finance, insurance and health buyers, "
                                   "with a security review in every deal, a long procurement cycle and a champion "
                                   "in the platform team who needs proof before the budget moves."_s);
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonArray{wordy, brainIcpJson(2, u"Fintech"_s)}));
    TestClock clock;
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    settleAnimations();
    QWidget *card = nullptr;
    for (QWidget *shown : page->findChildren<QWidget *>(u"icpCard"_s))
        if (shown->isVisible() && shown->property("icpId").toLongLong() == 1)
            card = shown;
    ASSERT_TRUE(card);
    auto *name = card->findChild<ElidedLabel *>(u"icpCardName"_s);
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->isCut());
    EXPECT_TRUE(name->shownText().endsWith(u"…"_s));
    auto *description = card->findChild<ElidedLabel *>(u"icpCardDescription"_s);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->shownText().count(u'\n'), 1) << "two lines";
    EXPECT_TRUE(description->shownText().endsWith(u"…"_s));

    // A reload that brings the profiles back unchanged keeps their cards.
    const QPointer<QWidget> kept(card);
    runTask(brain.fetchUserIcps());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisible());

    // The persona count's tip comes after 300 ms of rest.
    auto *persons = card->findChild<QLabel *>(u"icpCardPersons"_s);
    QToolTip::hideText();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(persons, &enter);
    clock.step(250);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == u"CFO"_s);
    clock.step(60);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), u"CFO"_s);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(persons, &leave);

    card->findChild<QToolButton *>(u"icpCardMenu"_s)->click();
    auto *menu = window->findChild<DtRowMenu *>();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->rows().size(), 2);
    EXPECT_EQ(menu->rows().at(0)->text(), u"Edit"_s);
    EXPECT_EQ(menu->rows().at(1)->text(), u"Delete"_s);
    EXPECT_EQ(menu->rows().at(1)->height(), 40);
    EXPECT_TRUE(menu->rows().at(1)->findChild<QLabel *>(u"title"_s)->styleSheet().contains(u"#db0000"_s));
    menu->rows().at(1)->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"brainDeleteIcp"_s) != nullptr; }))
        << "Delete asks first";
    QWidget *asking = window->findChild<QWidget *>(u"brainDeleteIcp"_s);
    for (QAbstractButton *button : asking->findChildren<QAbstractButton *>())
        if (button->text() == u"Cancel")
            button->click();
    settleAnimations();
    TestClock::flush();
    EXPECT_EQ(backend.countOf("DELETE", u"/leads/user-icps/1/"_s), 0);

    // A stop keyword's chip: cut to 280, a 13-point close icon in its
    // colour, its tip after 400 ms.
    const QString phrase = u"please take me off every list you keep about our company and its people"_s;
    brain.stopKeywords.assignAll({phrase});
    TestClock::flush();
    BrainTagChip *chip = nullptr;
    for (BrainTagChip *shown : page->findChildren<BrainTagChip *>())
        if (shown->toolTip() == phrase)
            chip = shown;
    ASSERT_TRUE(chip);
    settleAnimations();
    EXPECT_LE(chip->width(), 280);
    EXPECT_TRUE(chip->findChild<ElidedLabel *>(u"brainTagChipText"_s)->isCut());
    EXPECT_EQ(chip->findChild<QToolButton *>(u"brainTagChipRemove"_s)->iconSize(), QSize(13, 13));
    QToolTip::hideText();
    QApplication::sendEvent(chip, &enter);
    clock.step(350);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == phrase);
    clock.step(60);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), phrase);
    QApplication::sendEvent(chip, &leave);

    // Knowledge tiles keep one line each; an empty list's hint is centred.
    page->selectTab(3);
    TestClock::flush();
    brain.webLinks.assignAll({BrainTextMap{{u"url"_s, u"https://www.acme.io/pricing/enterprise/compare-every-plan-and-add-on-in-one-table"_s},
                                           {u"label"_s, u"Pricing of every plan and add-on, with the enterprise terms and the volume discounts"_s}}});
    settleAnimations();
    auto *title = page->findChild<ElidedLabel *>(u"brainTileTitle"_s);
    auto *subtitle = page->findChild<ElidedLabel *>(u"brainTileSubtitle"_s);
    ASSERT_TRUE(title && subtitle);
    EXPECT_TRUE(title->isCut());
    EXPECT_TRUE(subtitle->isCut());
    EXPECT_FALSE(title->shownText().contains(u'\n'));
    QWidget *hint = page->findChild<QWidget *>(u"brainEmptyHint"_s);
    ASSERT_TRUE(hint) << "no documents yet";
    EXPECT_TRUE(hint->findChild<QLabel *>()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(hint->layout()->contentsMargins(), QMargins(0, 4, 0, 4));
    brainShot(window.get(), u"brain_knowledge_cut"_s);
}
