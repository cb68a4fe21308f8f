// The setup tabs inside the workspace against the sample backend: its senders
// listed and one added, the automation switched, a warm-up sent and the
// templates listed.

#include "tests/app/pelmora/setup/pelmora_setup_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/pelmora/ui/pelmora_setup_tabs.h"
#include "app/pelmora/ui/pelmora_v2_screen.h"
#include "app/pelmora/ui/setup/pelmora_add_sender_screen.h"
#include "app/pelmora/ui/setup/pelmora_setup_pages.h"
#include "app/pelmora/ui/setup/pelmora_template_screens.h"
#include "app/pelmora/ui/tabs/setup_settings_tab.h"
#include "app/pelmora/ui/tabs/setup_spam_protection_tab.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QCheckBox>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

// Walks one workspace through its setup tabs in a single test, so each step starts from what the
// last one left on the sample backend. openWorkspace() must run first, because it registers the
// pages the tabs need and waits for the first loads.
class PelmoraSetupSampleTest : public OnSampleBackend<PelmoraSetupTest>
{
protected:
    void TearDown() override
    {
        // The tabs and the opener are set through static calls and belong to no fixture object, so
        // they are reset here, before the base class tears down what it owns.
        PelmoraSetupTabs::clear();
        PelmoraLeadEmail::setOpener({});
        OnSampleBackend<PelmoraSetupTest>::TearDown();
    }

    PelmoraV2Screen *openWorkspace()
    {
        registerPelmoraSetupPages();
        auto *screen = show(new PelmoraV2Screen(window.get()));
        PelmoraV2Controller *c = screen->controller();
        // Waits for all three loads, since a card count taken halfway through one would give a
        // wrong baseline. A timeout is recorded as a failure, but the screen is still returned.
        EXPECT_TRUE(waitUntil([&] { return !c->isLoading() && !c->isSendersLoading() && !c->isTemplatesLoading(); }));
        return screen;
    }
};

TEST_F(PelmoraSetupSampleTest, ASignedInUserWorksTheSetupTabs)
{
    PelmoraV2Screen *screen = openWorkspace();
    PelmoraV2Controller *c = screen->controller();
    screen->selectTab(4);
    QWidget *senders = screen->pages()->currentWidget();
    // The baseline is read from the cards, so the test asks only for three or more senders and for
    // one more after the add.
    const qsizetype seeded = senders->findChildren<QFrame *>(u"senderCard"_s).size();
    EXPECT_EQ(seeded, c->senders().size());
    EXPECT_GE(seeded, 3);
    shoot(u"workspace_senders"_s);

    senders->findChild<QToolButton *>(u"addSenderButton"_s)->click();
    auto *editor = pushed<PelmoraV2AddSenderScreen>();
    ASSERT_TRUE(editor);
    type(editor, u"resendEmail"_s, u"new-sender@acme.example"_s);
    editor->findChild<PrimaryButton *>(u"addSenderSubmit"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Sender added successfully"_s); }));
    ASSERT_TRUE(waitUntil([&] { return senders->findChildren<QFrame *>(u"senderCard"_s).size() == seeded + 1; }));

    screen->selectTab(6);
    auto *settings = qobject_cast<PelmoraV2SettingsTab *>(screen->pages()->currentWidget());
    ASSERT_TRUE(settings);
    // A missing config counts as switched off, so the click is then expected to leave it active.
    const bool wasActive = c->config() && c->config()->active;
    settings->findChild<QCheckBox *>(u"automationSwitch"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !settings->isSaving(); }));
    EXPECT_EQ(c->config()->active, !wasActive);
    shoot(u"workspace_settings"_s);

    screen->selectTab(7);
    auto *spam = qobject_cast<PelmoraV2SpamProtectionTab *>(screen->pages()->currentWidget());
    ASSERT_TRUE(spam);
    ASSERT_TRUE(spam->selectedSender());
    // Both addresses are well formed, so both count as valid. Validity says nothing about
    // delivery: one of the two still fails in the send.
    type(spam, u"warmupRecipients"_s, u"seed@inbox.example, bounce@mail.invalid"_s);
    EXPECT_EQ(spam->validCount(), 2);
    runTask(spam->send());
    EXPECT_TRUE(toastTexts().contains(u"Sent 1, failed 1"_s));
    shoot(u"workspace_spam"_s);

    screen->selectTab(5);
    QWidget *templatesTab = screen->pages()->currentWidget();
    QTest::mouseClick(templatesTab->findChild<QFrame *>(u"navMyTemplates"_s), Qt::LeftButton);
    auto *list = pushed<PelmoraV2MyTemplatesScreen>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->findChildren<QFrame *>(u"templateCard"_s).size(), c->templates().size());
    // Without this, the comparison above would also pass with no cards and no templates.
    EXPECT_FALSE(c->templates().isEmpty());
    shoot(u"workspace_my_templates"_s);
}
