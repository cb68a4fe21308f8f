// The small-screen invitations: the card's texts and colours, the tabs'
// rows and states, the chrome that follows selection, the bulk delete, and
// the send-invite dialog's address rule and bodies.

#include "tests/app/invitations/invitations_fixture.h"
#include "tests/support/shown_icons.h"
#include "tests/support/swipe.h"
#include "tests/support/shown_text.h"
#include "tests/support/keeps_place.h"
#include "tests/support/test_clock.h"

#include "app/core/env_settings.h"
#include "app/invitations/mobile/invites_screen.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/controls/vertical_channel_buttons.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/widgets/removable_chip.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/overlay/overlay_host.h"
#include "platform/plugins/clipboard_plugin.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

// The window is 420 by 860 for the tests in this file, a narrow portrait size that the base
// fixture takes through its constructor. A test that needs other dimensions resizes the window
// itself, as the swipe test does.
class InvitationSmallScreensTest : public InvitationsWindowTest
{
protected:
    InvitationSmallScreensTest() : InvitationsWindowTest(QSize(420, 860)) {}
};

TEST_F(InvitationSmallScreensTest, CardTexts)
{
    // The list answer is registered before started(), so that a load begun while starting already
    // finds it. This page holds no invitations, because the cards below are built straight from
    // their rows.
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 0, 0)));
    started();
    struct CardCase {
        InviteRow row;
        QString title, inviter, date, status;
        bool resend;
    };
    // Each row leaves out fields to reach a fallback. A null type gives the title "Url", an email
    // row without an address gives "No email", and a missing inviter gives "No inviter name". The
    // status is shown with one capital whatever its case, so "PENDING" becomes "Pending", and of
    // these rows that one alone offers Resend. The completed row takes its date from signup_date
    // and says "Joined" instead of "Invited".
    const QList<CardCase> cases = {
        {{{u"id"_s, u"1"_s}, {u"type"_s, QString()}, {u"status"_s, u"opened"_s}, {u"date"_s, u"05/03/2024"_s}},
         u"Url"_s, u"Invited by No inviter name"_s, u"Invited 05/03/2024"_s, u"Status: Opened"_s, false},
        {{{u"id"_s, u"2"_s}, {u"type"_s, u"email"_s}, {u"status"_s, u"PENDING"_s}, {u"inviter_name"_s, u"Sam"_s}},
         u"No email"_s, u"Invited by Sam"_s, u"Invited "_s, u"Status: Pending"_s, true},
        {{{u"id"_s, u"3"_s}, {u"type"_s, u"WhatsApp"_s}, {u"phone"_s, u"98765"_s}, {u"status"_s, u"completed"_s},
          {u"signup_date"_s, u"06/03/2024"_s}},
         u"-98765"_s, u"Invited by No inviter name"_s, u"Joined 06/03/2024"_s, u"Status: Completed"_s, false},
        {{{u"id"_s, u"x"_s}, {u"status"_s, QString()}}, u"Url"_s, u"Invited by No inviter name"_s, u"Invited "_s,
         u"Status: "_s, false},
    };
    for (const CardCase &c : cases) {
        // The card has no parent and is never shown, so the checks read its texts through getters
        // and need no window.
        InviteListItem card(c.row);
        EXPECT_EQ(card.title(), c.title);
        EXPECT_EQ(card.inviterLine(), c.inviter);
        EXPECT_EQ(card.dateLine(), c.date);
        EXPECT_EQ(card.statusText(), c.status);
        EXPECT_EQ(card.offersResend(), c.resend) << c.title.toStdString();
    }
    // An address and an inviter as typed, markup included.
    {
        InviteListItem card({{u"id"_s, u"5"_s}, {u"type"_s, u"email"_s}, {u"email"_s, test_support::kMarkupValue},
                             {u"inviter_name"_s, test_support::kMarkupValue}, {u"status"_s, u"pending"_s}});
        // A widget that is never shown is not polished on its own, so this is asked for before the
        // labels are examined.
        card.ensurePolished();
        const QList<QLabel *> shown = test_support::labelsShowing(&card, u"Mk"_s);
        // Two labels must match, one for the address and one for the inviter. The count also keeps
        // the loop below from passing on an empty list.
        EXPECT_EQ(shown.size(), 2);
        for (QLabel *label : shown)
            EXPECT_TRUE(test_support::shownText(label).contains(test_support::kMarkupValue))
                << test_support::shownText(label).toStdString();
    }
    // The colour lookup accepts either case: "Expired" is passed with a capital and "opened"
    // without one.
    EXPECT_EQ(InviteListItem::statusColorOf(u"Expired"_s), QColor(0xDB0000));
    EXPECT_EQ(InviteListItem::statusColorOf(u"opened"_s), QColor(0x677489));

    // A long press selects; a card without an id does nothing.
    InvitesController &c = InvitesController::findOrPut();
    // The card is a temporary that dies at the end of the statement. The selection outlives it
    // because it is kept in the controller, where the row's text id "1" arrives as the number 1.
    InviteListItem(cases.at(0).row).longPress();
    EXPECT_TRUE(c.isSelectionMode());
    EXPECT_EQ(c.selectedInviteIds(), (QList<qint64>{1}));
    // The id "x" is not a number. The selection must stay {1}, without gaining a 0 for the failed
    // conversion.
    InviteListItem(cases.at(3).row).longPress();
    EXPECT_EQ(c.selectedInviteIds(), (QList<qint64>{1}));
}

// "Copy" on a card without the web application's address tells why nothing
// was copied.
TEST_F(InvitationSmallScreensTest, CopyWithoutTheWebAppAddressSaysWhy)
{
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 0, 0)));
    started();
    // The setting is given no value at all, which is not the same as an empty string.
    EnvSettings::setValue(u"WEB_APP_URL"_s, std::nullopt);
    // Created with new because adding it to the window's layout hands ownership to the window,
    // which deletes it.
    auto *card = new InviteListItem({{u"id"_s, u"1"_s}, {u"type"_s, u"email"_s}, {u"invite_code"_s, u"X1"_s}});
    window->layout()->addWidget(card);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    card->copyLink();
    // Comparing the whole list proves that this is the one toast so far. The later check uses
    // contains(), since this toast may still be up by then.
    EXPECT_EQ(toastTexts(), QStringList{u"Could not copy the invite link: the web application's address is not set"_s});

    // The empty list's "Invite Users" says why there is nothing to share.
    auto *screen = new InvitesScreen;
    window->layout()->addWidget(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->tabContent()->shownState() == u"empty"_s; }));
    // The button is looked up by its visible text, and the comparison goes through
    // shownMnemonicText so that it works on the text as the user sees it.
    QAbstractButton *invite = nullptr;
    for (QAbstractButton *button : screen->findChildren<QAbstractButton *>())
        if (test_support::shownMnemonicText(button->text()) == u"Invite Users"_s)
            invite = button;
    ASSERT_TRUE(invite);
    invite->click();
    EXPECT_TRUE(toastTexts().contains(u"Could not share the invite link: the web application's address is not set"_s));
}

// The card's "more" opens a bottom sheet with a drag handle, "Copy" and
// "Delete"; "Copy" puts the invitation's own sign-up link on the clipboard.
TEST_F(InvitationSmallScreensTest, MoreOptionsSheetCopiesTheInvitationsOwnLink)
{
    // Keeps the last text in a member, so the test can read what was copied without touching the
    // system clipboard.
    class Clipboard final : public platform::ClipboardPlugin
    {
    public:
        QString copied;
        void setText(const QString &text) override { copied = text; }
        QString text() const override { return copied; }
    };
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 0, 0)));
    started();
    auto clipboard = std::make_shared<Clipboard>();
    // Registered before the copy is pressed, so that the copy reaches this object. The test keeps
    // its own shared pointer to read the result afterwards.
    registry.registerPlugin<platform::ClipboardPlugin>(clipboard);
    // The address ends in a slash on purpose. The expected link has a single slash before "auth",
    // so joining the two parts must not double it.
    EnvSettings::setValue(u"WEB_APP_URL"_s, u"https://app.example.com/"_s);
    auto *card = new InviteListItem({{u"id"_s, u"1"_s}, {u"type"_s, u"email"_s}, {u"invite_code"_s, u"OWN1"_s}});
    window->layout()->addWidget(card);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *more = card->findChild<QPushButton *>(u"more"_s);
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(test_support::findIcon(more, u"more_vertical"_s));
    more->click();
    QPushButton *copy = nullptr;
    // The sheet is not necessarily there when click() returns, so the test polls the window's
    // children. The lambda stores the button it finds, which is then used below.
    ASSERT_TRUE(waitUntil([&] { return (copy = window->findChild<QPushButton *>(u"copy"_s)) != nullptr; }));
    EXPECT_NE(window->findChild<QWidget *>(u"sheetDragHandle"_s), nullptr) << "the sheet's drag handle";
    auto *remove = window->findChild<QPushButton *>(u"delete"_s);
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(test_support::findIcon(copy, u"copy"_s));
    EXPECT_TRUE(test_support::findIcon(remove, u"delete"_s));
    // The sheet has to come to rest before the picture is taken and its button is pressed.
    settleAnimations();
    saveShot(*window, u"invitations"_s, u"invite_card_options"_s);
    copy->click();
    ASSERT_TRUE(waitUntil([&] { return !clipboard->copied.isEmpty(); }));
    EXPECT_EQ(clipboard->copied, u"https://app.example.com/auth/signup?invite_code=OWN1"_s);
    EXPECT_TRUE(toastTexts().contains(u"Invite link copied to clipboard"_s));
}

TEST_F(InvitationSmallScreensTest, TabsChromeAndBulkDelete)
{
    // The third row is given the status "Opened" so that the pending tab has something to leave
    // out. Qt's JSON containers are values: the array and the object are copies, and each change
    // must be written back into its parent.
    QJsonObject page = invitationsPage(1, 3, 3);
    QJsonArray results = page.value(u"results"_s).toArray();
    QJsonObject odd = results.at(2).toObject();
    odd.insert(u"status"_s, u"Opened"_s);
    results.replace(2, odd);
    page.insert(u"results"_s, results);
    // One answer serves every tab, so the reply to the pending tab's load still contains the
    // opened row. The drop from three cards to two therefore has to come from the application's
    // own filtering.
    backend.answer("GET", u"/invitation/"_s, Answer::json(page));
    InvitesController &c = started();
    auto *screen = new InvitesScreen;
    window->layout()->addWidget(screen);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(waitUntil([&] { return screen->tabContent()->shownState() == u"list"_s; }));
    EXPECT_EQ(screen->tabContent()->cards().size(), 3);
    EXPECT_TRUE(screen->addButton()->isVisible());
    EXPECT_TRUE(test_support::findIcon(screen->addButton(), u"plus"_s)) << "a white plus on the add button";
    saveShot(*window, u"invitations"_s, u"invites_small"_s);

    // The tab's work waits for its slide to come to rest.
    c.toggleSelectionMode();
    screen->tabStrip()->pill(1)->click();
    EXPECT_TRUE(screen->tabViews()->isSettling());
    EXPECT_TRUE(c.isSelectionMode()) << "nothing happens while the slide runs";
    EXPECT_EQ(c.currentStatus(), QString());
    settleAnimations();
    EXPECT_FALSE(c.isSelectionMode());
    // Both conditions are needed: rows must have arrived and the load must be over before the
    // cards are counted.
    ASSERT_TRUE(waitUntil([&] { return !c.pendingInvites.isEmpty() && !c.isLoading(); }));
    EXPECT_EQ(screen->tabContent()->cards().size(), 2) << "a row that is not pending stays out of the pending tab";
    EXPECT_EQ(c.currentStatus(), u"Pending"_s);

    // This call is a toggle, so it depends on the mode being off here, as was checked after the
    // slide.
    c.toggleSelectionMode();
    c.toggleInviteSelection(1);
    EXPECT_FALSE(screen->addButton()->isVisible());
    EXPECT_EQ(screen->tabContent()->selectedCount()->text(), u"1 Selected"_s);
    EXPECT_TRUE(test_support::findIcon(screen->tabContent(), u"delete"_s)) << "the selection bar's Delete";
    EXPECT_TRUE(test_support::findIcon(screen->tabContent()->cards().at(0), u"more_vertical"_s));
    EXPECT_TRUE(test_support::findIcon(screen->tabContent()->cards().at(0), u"refresh"_s)) << "a pending card's Resend";
    backend.answer("POST", u"/invitation/bulk_delete/"_s, Answer::json(QJsonObject{}));
    // deleteSelected() gets as far as the confirm dialog without being driven. The task is held
    // while the button is pressed and is run to its end afterwards; running it first would wait
    // for a confirmation that nobody gives.
    auto deleting = screen->tabContent()->deleteSelected();
    QPushButton *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = window->findChild<QPushButton *>(u"confirmDelete"_s)) != nullptr; }));
    ASSERT_NE(confirm, nullptr);
    settleAnimations();
    confirm->click();
    runTask(std::move(deleting));
    // The ids go out as JSON numbers, and only the selected invitation is named.
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/bulk_delete/"_s).last().body, R"({"ids":[1]})");
    EXPECT_FALSE(c.isSelectionMode());

    c.toggleSelectionMode();
    c.toggleInviteSelection(2);
    // The tab is changed by a direct call instead of a tap on the strip, and the selection must
    // end here too once the slide has settled.
    screen->changeTab(2);
    settleAnimations();
    EXPECT_FALSE(c.isSelectionMode()) << "a change of tab ends the selection";
    EXPECT_TRUE(c.selectedInviteIds.isEmpty());
}

// Back while a delete is out takes the route's controller: the tab reads
// nothing of it when the (refused) answer comes.
TEST_F(InvitationSmallScreensTest, ABulkDeleteOutWhenTheControllerGoesReadsNothingOfIt)
{
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 2, 2)));
    InvitesController &c = started();
    // The tab is used without the screen around it, so the later removal of the controller
    // concerns this widget alone.
    auto *tab = new InviteTabContent(0);
    window->layout()->addWidget(tab);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s; }));
    c.toggleSelectionMode();
    c.toggleInviteSelection(1);
    // The 300 ms delay holds the refusal back long enough for the controller to be removed while
    // the request is still unanswered.
    backend.answer("POST", u"/invitation/bulk_delete/"_s,
                   Answer::detail(500, u"Refused"_s).withDelay(std::chrono::milliseconds(300)));
    auto deleting = tab->deleteSelected();
    QPushButton *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = window->findChild<QPushButton *>(u"confirmDelete"_s)) != nullptr; }));
    settleAnimations();
    confirm->click();
    // Waiting until the backend has counted the request makes sure that the removal below falls
    // between the request and its answer.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/invitation/bulk_delete/"_s) == 1; }));
    // The QPointer turns null when the controller is destroyed, which may happen later than
    // remove(). From then on the reference c dangles and must not be used.
    QPointer<InvitesController> held(&c);
    platform::Locator::instance().remove<InvitesController>();
    ASSERT_TRUE(waitUntil([&] { return held.isNull(); }));
    // Runs the delete through to its refused answer. Without this the toast check would pass
    // simply because nothing had come back yet.
    runTask(std::move(deleting));
    for (const QString &text : {u"Failed to delete selected invites"_s, u"Failed to delete invites"_s})
        EXPECT_FALSE(toastTexts().contains(text)) << "nothing is told from a controller that is gone";
}

TEST_F(InvitationSmallScreensTest, SendDialog)
{
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 0, 0)));
    InvitesController &c = started();
    // The rule is pinned as it behaves: a one-letter ending and text after the address pass, as
    // does a subdomain, while a plus or underscore before the @ and a dash in the domain do not.
    const QList<std::pair<const char16_t *, bool>> rule{{u"a.b@x.c", true},        {u"ann@x.com and more", true},
                                                         {u"a+b@x.com", false},    {u"a_b@x.com", false},
                                                         {u"ann@my-co.com", false}, {u"ann@mail.x.co", true}};
    for (const auto &[text, ok] : rule)
        EXPECT_EQ(SendInviteDialog::followsAddressRule(QString::fromUtf16(text)), ok) << QString::fromUtf16(text).toStdString();

    // The dialog lives on the stack and is never shown; its methods are called directly. It must
    // therefore survive its own finished signal, since nothing else owns it.
    SendInviteDialog dialog;
    // The modes are the kit's vertical channel buttons, the chosen one marked;
    // the number is the kit's phone field with its country box.
    EXPECT_NE(dynamic_cast<VerticalEmailButton *>(dialog.emailModeButton()), nullptr);
    EXPECT_NE(dynamic_cast<VerticalWhatsAppButton *>(dialog.whatsappModeButton()), nullptr);
    EXPECT_TRUE(dialog.emailModeButton()->isSelected());
    EXPECT_NE(dialog.phoneInput()->dialCodeBox(), nullptr);
    EXPECT_EQ(dialog.dialCode(), u"91"_s);
    EXPECT_NE(test_support::findIcon(&dialog, u"close"_s), nullptr);
    // Two different addresses become chips in the order they were entered. The third entry repeats
    // the first and is refused, so the list stays at two.
    dialog.emailField()->setText(u"a@x.io"_s);
    dialog.addEmail();
    dialog.emailField()->setText(u"b@x.io"_s);
    dialog.addEmail();
    dialog.emailField()->setText(u"a@x.io"_s);
    dialog.addEmail();
    EXPECT_EQ(dialog.chips(), (QStringList{u"a@x.io"_s, u"b@x.io"_s}));
    EXPECT_EQ(dialog.emailField()->text(), u"a@x.io"_s) << "a repeated address stays in the field";
    dialog.setMode(InviteInputType::whatsapp);
    EXPECT_TRUE(dialog.whatsappModeButton()->isSelected());
    EXPECT_FALSE(dialog.emailModeButton()->isSelected());
    // Nine digits are too few and ten are enough, with the dial code 91 kept apart from the number
    // and not counted.
    dialog.phoneField()->setText(u"987654321"_s);
    EXPECT_FALSE(dialog.canSendInvite());
    dialog.phoneField()->setText(u"9876543210"_s);
    EXPECT_TRUE(dialog.canSendInvite());
    dialog.setMode(InviteInputType::email);
    EXPECT_EQ(dialog.chips().size(), 2) << "the other mode keeps what was typed";
    // Only a chip's close mark removes its address; a click on the address
    // itself keeps it.
    dialog.emailField()->setText(u"c@x.io"_s);
    dialog.addEmail();
    // Looks the chip up afresh on each call, by its label text, since the chips share one object
    // name. No pointer is kept across a removal, and null tells the wait below that the chip is
    // gone.
    const auto chipOf = [&dialog](const QString &address) -> RemovableChip * {
        for (auto *chip : dialog.findChildren<RemovableChip *>(u"chip"_s))
            if (chip->label()->text() == address)
                return chip;
        return nullptr;
    };
    ASSERT_NE(chipOf(u"c@x.io"_s), nullptr);
    QTest::mouseClick(chipOf(u"c@x.io"_s)->label(), Qt::LeftButton);
    // Lets queued events run before the count, so that a removal triggered by the click could not
    // slip past the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.chips().size(), 3);
    chipOf(u"c@x.io"_s)->closeButton()->click();
    // The chip widget may outlast the click on its close mark for a moment, so the test waits
    // until it is no longer among the dialog's children.
    ASSERT_TRUE(waitUntil([&] { return chipOf(u"c@x.io"_s) == nullptr; }));
    EXPECT_EQ(dialog.chips(), (QStringList{u"a@x.io"_s, u"b@x.io"_s}));

    backend.answer("POST", u"/invitation/"_s, Answer::detail(400, u"bad"_s));
    // Starts as a valid value so that the change can be seen: finished delivers an invalid
    // QVariant, and isValid() turns false only if the signal was really sent.
    QVariant closed = u"open"_s;
    QObject::connect(&dialog, &DialogContent::finished, [&](const QVariant &result) { closed = result; });
    runTask(dialog.invite());
    // The full phone number typed earlier is still in the other mode, yet the body carries only
    // the addresses, because the mode at the time of sending decides.
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/"_s).last().body, R"({"emails":["a@x.io","b@x.io"]})");
    EXPECT_FALSE(closed.isValid()) << "the dialog closes whatever the outcome";
    // The message is built from the status code 400; the server's own text "bad" does not appear
    // in it.
    EXPECT_EQ(c.errorMessage(), u"Failed to send invitations: 400"_s);
}

// A sideways swipe changes the tab as a tap does (the strip follows, the
// pending list loads); the search row floats over the cards and keeps the
// focus and caret through the reload it starts; a card whose row did not
// change is not made again.
TEST_F(InvitationSmallScreensTest, TabsSwipeAndTheSearchKeepsItsPlace)
{
    // Put in place before the controller and screen exist. The search waits on this clock, so the
    // test decides when the typed text leads to a request.
    platform::ManualClock clock;
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 12, 12)));
    InvitesController &c = started();
    window->resize(400, 760);
    auto *screen = new InvitesScreen;
    window->layout()->addWidget(screen);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(waitUntil([&] { return screen->tabContent()->shownState() == u"list"_s; }));
    InviteTabContent *all = screen->tabContent();
    EXPECT_TRUE(all->showsSearch());
    ASSERT_NE(all->searchHeader(), nullptr) << "the search is a floating header";

    const auto listCount = [&] { return backend.countOf("GET", u"/invitation/"_s); };
    EXPECT_TRUE(keepsPlace({.field = all->searchBar()->lineEdit(),
                            .typed = u"a"_s,
                            .reload = [&] {
                                // The count is taken before the clock moves. The wait can then end
                                // only on a request made by this search, not on one from the first
                                // load.
                                const int before = listCount();
                                clock.advance(1000);
                                waitUntil([&] { return listCount() > before && !c.isLoading(); });
                            }}));
    EXPECT_TRUE(all->showsSearch());
    // A refresh that brings one invitation more, and a pick in selection mode.
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 13, 13)));
    // Nothing is typed this time. The list really changes under the field, from 12 invitations to
    // 13, and the field must still keep its place.
    EXPECT_TRUE(keepsPlace({.field = all->searchBar()->lineEdit(), .reload = [&] {
                                runTask(c.refreshInvites());
                                ASSERT_TRUE(waitUntil([&] { return !c.isLoading(); }));
                            }}))
        << "a refresh";
    c.toggleSelectionMode();
    EXPECT_TRUE(keepsPlace({.page = all, .reload = [&] { c.toggleInviteSelection(5); }})) << "a pick";
    c.clearInviteSelection();
    c.toggleSelectionMode();
    // Selection mode on and a pick redraw the cards' badges, not the cards.
    ASSERT_TRUE(waitUntil([&] { return !all->cards().isEmpty(); }));
    // Only the pointer is compared later and it is not dereferenced, so the check would fail
    // cleanly even if the card had been replaced.
    InviteListItem *first = all->cards().at(0);
    c.toggleSelectionMode();
    c.toggleInviteSelection(1);
    EXPECT_EQ(all->cards().at(0), first) << "an unchanged row keeps its card";
    c.clearInviteSelection();

    swipeToNext(screen->tabViews()->currentView());
    EXPECT_EQ(screen->currentTab(), 1);
    EXPECT_EQ(c.currentStatus(), u"Pending"_s);
    EXPECT_TRUE(c.searchController().isEmpty()) << "a change of tab empties the search";
    ASSERT_TRUE(waitUntil([&] { return !c.pendingInvites.isEmpty() && !c.isLoading(); })) << "the swiped-to tab loads";
    // The object name carries the tab's index, which shows that tabContent() now returns the
    // second tab's widget and no longer the one held in all.
    EXPECT_EQ(screen->tabContent()->objectName(), u"inviteTab1"_s);
}
