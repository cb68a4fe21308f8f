// The outreach sheet as a user sees it: its default choice, the password it
// sends, one request per sheet, and what happens on each answer.

#include "tests/app/lead_finder/lead_finder_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/lead_finder/outreach_sheet.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QAbstractButton>
#include <QScopeGuard>
#include <QDir>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {
// Drives the outreach sheet in a shown window: each test opens it for run 7 through openSheet(),
// acts on it, and then reads the request that reached the loopback backend and the toasts. Where a
// test has to act while the request is still out, the answer is delayed and clock.step() releases
// it. That is how the double click and the sheet closed too early are tested.
const QString kOutreach = u"/find-leads/runs/7/outreach/"_s;
}

class OutreachSheetTest : public LeadFinderTest
{
protected:
    // Runs the opening animation to its end before looking the sheet up, so callers start with it
    // at rest. The result is null when no sheet is found, so callers assert on it before use.
    OutreachSheet *openSheet(bool askPassword)
    {
        window->resize(420, 860);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        OutreachSheet::open(window.get(), 7, askPassword, 0.5);
        settleAnimations();
        return window->findChild<OutreachSheet *>();
    }
};

TEST_F(OutreachSheetTest, OpensOnBothWithoutAPasswordFieldWhenNoneIsSet)
{
    OutreachSheet *sheet = openSheet(false);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selectedType(), OutreachType::both);
    EXPECT_TRUE(sheet->optionButton(OutreachType::both)->isChecked());
    EXPECT_EQ(sheet->passwordField(), nullptr);
    // Each option's icon sits on its tinted square.
    for (const auto &[type, icon] : {std::pair{OutreachType::email, u"mail"_s}, std::pair{OutreachType::linkedin, u"linkedin"_s},
                                     std::pair{OutreachType::both, u"sparkle"_s}})
        EXPECT_TRUE(test_support::findIcon(sheet->optionButton(type), icon)) << icon.toStdString();
    sheet->optionButton(OutreachType::linkedin)->click();
    EXPECT_EQ(sheet->selectedType(), OutreachType::linkedin);
    EXPECT_FALSE(sheet->optionButton(OutreachType::both)->isChecked());
    // The two looks change over 180 ms, not at once.
    EXPECT_LT(sheet->selectedLook(OutreachType::linkedin), 1.0);
    EXPECT_GT(sheet->selectedLook(OutreachType::both), 0.0);
    settleAnimations();
    // Exact values are meant here: once settled, each look has to stand on its end point, not near
    // it.
    EXPECT_EQ(sheet->selectedLook(OutreachType::linkedin), 1.0);
    EXPECT_EQ(sheet->selectedLook(OutreachType::both), 0.0);
    EXPECT_EQ(sheet->selectedLook(OutreachType::email), 0.0);
    saveShot(*window, u"f26"_s, u"outreach_sheet"_s);

    backend.answer("POST", kOutreach, Answer::json(QJsonObject{}, 202));
    // The sheet may be deleted once it closes. A QPointer turns null then, where the plain pointer
    // would dangle.
    QPointer<OutreachSheet> watched(sheet);
    runTask(sheet->submit());
    // Compares the whole body, so an extra field fails as well. With no password asked for, the
    // key is still sent, as an empty string.
    EXPECT_EQ(bodyOf(backend.lastRequest()),
              (QJsonObject{{u"outreach_type"_s, u"linkedin"_s}, {u"password"_s, u""_s}, {u"from_email"_s, false}}));
    EXPECT_TRUE(toastTexts().contains(u"Outreach started successfully"_s));
    settleAnimations();
    // Deleted or merely hidden both count as closed. The null test comes first so that isVisible()
    // is not called through a null pointer.
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());
}

TEST_F(OutreachSheetTest, SendsTheTrimmedPasswordOnceAndStaysOpenOnRefusal)
{
    backend.answer("POST", kOutreach, findLeadsDelayed(Answer::detail(403, u"Incorrect outreach password"_s), 500));
    OutreachSheet *sheet = openSheet(true);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->passwordField(), nullptr);
    sheet->passwordField()->setText(u"  s3cret  "_s);
    sheet->startButton()->click();
    // Lands while the first answer is still held back, so it must not send a second request.
    sheet->startButton()->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kOutreach) == 1; }));
    clock.step(500);
    ASSERT_TRUE(waitUntil([&] { return !sheet->isSubmitting(); }));
    // Counted again after the answer, to catch a second request that was only put off until the
    // first had ended.
    EXPECT_EQ(backend.countOf("POST", kOutreach), 1);
    const QJsonObject sent = bodyOf(backend.requestsTo("POST", kOutreach).first());
    EXPECT_EQ(sent.value(u"password"_s).toString(), u"s3cret"_s);
    EXPECT_EQ(sent.value(u"outreach_type"_s).toString(), u"both"_s);
    // The server's own text is not shown; the sheet keeps what was typed.
    EXPECT_TRUE(toastTexts().contains(u"Failed to start outreach"_s));
    EXPECT_FALSE(toastTexts().contains(u"Incorrect outreach password"_s));
    EXPECT_TRUE(sheet->isVisible());
    // Trimming applies to the request alone; the field keeps its spaces.
    EXPECT_EQ(sheet->passwordField()->text(), u"  s3cret  "_s);
}

// A sheet closed while its request runs still tells how it ended, in the
// window: the user moved on, the outcome is not lost.
TEST_F(OutreachSheetTest, ASheetClosedWhileItsRequestRunsStillTellsTheOutcome)
{
    DesktopToasts::setMainWindow(window.get());
    // Runs on every way out, including a failed ASSERT, so the toasts never keep a pointer to a
    // window that goes away with the fixture.
    const auto unset = qScopeGuard([] { DesktopToasts::setMainWindow(nullptr); });
    backend.answer("POST", kOutreach, findLeadsDelayed(Answer::json(QJsonObject{}), 500));
    OutreachSheet *sheet = openSheet(false);
    ASSERT_NE(sheet, nullptr);
    sheet->startButton()->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kOutreach) == 1; }));
    // The request has been seen by now, so it really is under way when the sheet closes. The
    // pointer is not used after this, as closing may delete the sheet.
    CustomBottomSheet::close(sheet);
    settleAnimations();
    clock.step(500);
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() >= 1; }));
    TestClock::flush();
    TestClock::flush();
    // Compares the whole list, so a second toast for the same outcome fails too.
    EXPECT_TRUE(waitUntil([&] { return toastTexts() == QStringList{u"Outreach started successfully"_s}; }))
        << toastTexts().join(u", "_s).toStdString();
}
