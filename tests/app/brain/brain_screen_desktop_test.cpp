// The desktop brain page and the desktop profile editor: the tab rules, the
// save button's tabs, loads on tab choice, the card grid, and the profile
// editor's create-then-update path. Writes screenshots when asked to.

#include "tests/app/brain/brain_fixture.h"

#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/brain/desktop/brain_tabs_desktop.h"
#include "app/brain/desktop/icp_detail_screen_desktop.h"
#include "app/brain/icp_detail_desktop_controller.h"
#include "app/lists/table/dt_page_chrome.h"

#include <QDir>
#include <QLineEdit>

using namespace Qt::StringLiterals;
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
    const QString dir = qEnvironmentVariable("RIVEVAD_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    settleAnimations();
    widget->grab().save(dir + u"/"_s + name + u".png"_s);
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
};

} // namespace

TEST_F(BrainDesktopTest, TabsSaveButtonAndLoads)
{
    BrainController &brain = startBrain();
    auto *page = new BrainScreenDesktop;
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    TestClock::flush();
    EXPECT_EQ(page->selectedTab(), 0);
    EXPECT_FALSE(page->showsSaveButton());
    auto *strip = page->findChild<DtTabStrip *>(u"brainTabStrip"_s);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->pills().first()->badgeText(), u"2"_s);
    EXPECT_FALSE(strip->pills().at(3)->showsBadge()); // no knowledge sections
    brainShot(window.get(), u"brain_icp_tab"_s);

    for (int tab : {1, 2, 3, 4}) {
        page->selectTab(tab);
        EXPECT_TRUE(page->showsSaveButton()) << tab;
        EXPECT_TRUE(page->findChild<BrainPrimaryButton *>(u"brainSaveConfiguration"_s)->isVisible());
    }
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
    brainShot(window.get(), u"icp_detail"_s);
}

TEST_F(BrainDesktopTest, QuestionnaireSendsEveryAnswer)
{
    BrainController &brain = startBrain();
    backend.answer("POST", u"/leads/user-icps/questionnaire/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, u"seg"_s}, {u"question"_s, u"Which?"_s},
                                                       {u"type"_s, u"multiselect"_s}, {u"options"_s, QJsonArray{u"SMB"_s}}},
                                           QJsonObject{{u"id"_s, u"buyer"_s}, {u"question"_s, u"Who?"_s}}}));
    backend.answer("POST", u"/leads/user-icps/generate-from-questionnaire/"_s,
                   Answer::json(QJsonObject{{u"icp"_s, QJsonObject{{u"name"_s, u"Q"_s}}}}));
    showBrainQuestionnaireDialog(window.get(), brain);
    auto *dialog = window->findChild<QWidget *>(u"brainQuestionnaireDialog"_s);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit *>(u"questionnaireIndustry"_s)->setText(u"  SaaS "_s);
    dialog->findChild<BrainPrimaryButton *>(u"questionnaireContinue"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<BrainPrimaryButton *>(u"questionnaireGenerate"_s) != nullptr; }));
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"industry").toString(), u"SaaS"_s);
    QList<QLineEdit *> answers = dialog->findChildren<QLineEdit *>();
    answers.removeIf([](QLineEdit *e) { return e->objectName() == u"questionnaireIndustry"; });
    ASSERT_EQ(answers.size(), 1);
    answers.first()->setText(u"  The CFO  "_s);
    dialog->findChild<BrainPrimaryButton *>(u"questionnaireGenerate"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/leads/user-icps/generate-from-questionnaire/"_s) == 1; }));
    const QJsonArray sent = backend.lastRequest().jsonObject().value(u"answers").toArray();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].toObject().value(u"answer"), QJsonValue(QJsonArray()));
    EXPECT_EQ(sent[1].toObject().value(u"answer").toString(), u"The CFO"_s);
}
