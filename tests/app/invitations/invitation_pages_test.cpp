// The desktop invitation pages: the table's states, tabs, paging on demand,
// chips, sorting and deletes; the send-invite page's four tabs with their
// bodies and rules; the export; and the role check of the pages.

#include "tests/support/fake_paths.h"
#include "tests/app/invitations/invitations_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/app_look.h"
#include "app/ui_kit/widgets/removable_chip.h"
#include "tests/support/qt_printers.h"
#include "tests/support/readability.h"
#include "tests/support/shown_icons.h"
#include "tests/support/readable_page.h"
#include "tests/support/test_clock.h"

#include "app/auth/access/access_controller.h"
#include "app/bulk_import/export_delivery.h"
#include "app/core/box_store.h"
#include "app/core/env_settings.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/invitations/desktop/invites_screen_desktop.h"
#include "app/invitations/desktop/send_invite_screen_desktop.h"
#include "app/invitations/invitations_feature.h"
#include "app/invitations/invite_export_helper.h"
#include "app/invitations/invite_link.h"
#include "app/invitations/mobile/invites_screen.h"
#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/overlay/overlay_host.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/paths_plugin.h"
#include "platform/stores/key_value_store.h"

#include <chrono>
#include <QScopeGuard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Keeps the copied text in memory, so the link test can read it back without touching the system
// clipboard.
class InvitesClipboard final : public platform::ClipboardPlugin
{
public:
    QString copied;
    void setText(const QString &text) override { copied = text; }
    QString text() const override { return copied; }
};

} // namespace

class InvitationPagesTest : public InvitationsWindowTest
{
protected:


    // Answers pages of 20 out of `total` invitations by the page asked for.
    void servePages(int total)
    {
        // With a total of 45, page 1 starts at 1 and holds 20, page 3 starts at 41 and holds 5,
        // and page 4 would start at 61, where the clamp turns -15 into 0. The total is captured by
        // value because the handler outlives this call.
        backend.handle("GET", u"/invitation/"_s, [total](const loopback::RecordedRequest &request) {
            const int page = request.queryValue(u"page"_s).toInt();
            const int first = (page - 1) * 20 + 1;
            const int size = std::clamp(total - first + 1, 0, 20);
            return Answer::json(invitationsPage(first, size, total));
        });
    }
};

TEST_F(InvitationPagesTest, TableStatesTabsAndPagesLoadedOnDemand)
{
    servePages(45);
    auto *page = show(new InvitesScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    EXPECT_EQ(page->model()->rowCount(), 20);
    QCoreApplication::processEvents();
    saveShot(*window, u"invitations"_s, u"invites_desktop"_s);

    // Only page 1 is loaded so far, so going to page 3 has to fetch pages 2 and 3 as well. That
    // gives 45 invitations, three list requests in all and five rows on the last page.
    page->choosePage(3);
    ASSERT_TRUE(waitUntil([&] { return InvitesController::findOrPut().allInvites.size() == 45; }));
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    EXPECT_EQ(page->model()->rowCount(), 5);
    EXPECT_EQ(listRequests().size(), 3);

    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return !InvitesController::findOrPut().pendingInvites.isEmpty(); }));
    EXPECT_TRUE(listRequests().last().rawQuery.endsWith(u"status=Pending"_s));
    // Changing the tab goes back to page 1; page 3 of the old tab may not exist in the new one.
    EXPECT_EQ(page->page(), 1);
    EXPECT_EQ(InvitesController::findOrPut().currentStatus(), u"Pending"_s);

    // What the drawer's rows take narrows the table only on Apply: a drawer
    // closed by its barrier leaves the rows and the chips as they were.
    page->choosePage(2);
    const int shownRows = page->model()->rowCount();
    InvitesController &ctrl = InvitesController::findOrPut();
    // Opens the drawer and sets the controller's filter fields as its rows would, without applying
    // them. The returned body lets the caller either close the drawer or press Apply.
    const auto typeIntoDrawer = [&] {
        // Not awaited: the drawer has to stay open while the test works in it.
        [[maybe_unused]] auto drawer = showInviteFilterDrawerDesktop(page);
        auto *body = window->findChild<InviteFilterBody *>();
        ctrl.filterEmailController.set(u"person1@"_s);
        ctrl.filterStatus.set(u"pending"_s);
        return body;
    };
    ASSERT_TRUE(closeFilterDrawer(typeIntoDrawer()));
    settleAnimations();
    EXPECT_EQ(page->model()->rowCount(), shownRows);
    EXPECT_TRUE(ctrl.appliedFilters.isEmpty());
    EXPECT_EQ(page->shownState(), u"table"_s);

    // Applied, the filter leaves fewer rows than the page start.
    typeIntoDrawer()->findChild<FilterDrawerHeader *>()->applyButton()->click();
    // The e-mail and the status count as one applied filter each.
    EXPECT_EQ(ctrl.appliedFilters.size(), 2);
    ASSERT_TRUE(waitUntil([&] { return page->emptyText()->text() == u"No invites on this page"_s; }));
    settleAnimations();
}

// A refresh that brings one more invitation keeps the reader's place in the
// table.
TEST_F(InvitationPagesTest, ARefreshKeepsTheReadersPlace)
{
    servePages(45);
    // A low window leaves too little height for the page's 20 rows, which gives the table a scroll
    // position to keep.
    window->resize(1280, 480);
    auto *page = show(new InvitesScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // The handler has to change before the refresh, so that the reload
                                // brings 46 invitations instead of the same 45.
                                servePages(46);
                                runTask(InvitesController::findOrPut().refreshInvites());
                                ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
                            }}));
}

// The tab strip is the one the user pressed, its choice moved eased; an
// empty list shows its mail picture, an empty page of a longer list its
// text alone.
TEST_F(InvitationPagesTest, TabsStayOneStripAndTheEmptyListShowsItsPicture)
{
    servePages(0);
    auto *page = show(new InvitesScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"empty"_s; }));
    EXPECT_EQ(page->emptyText()->text(), u"No invites yet"_s);
    // The icon may exist and yet be hidden, so finding it is not enough; it has to be visible too.
    const auto shownMail = [page] {
        auto *mail = qobject_cast<QWidget *>(test_support::findIcon(page, u"mail"_s));
        return mail && mail->isVisible();
    };
    EXPECT_TRUE(shownMail()) << "the empty list's mail picture";
    QCoreApplication::processEvents();
    saveShot(*window, u"invitations"_s, u"invites_desktop_empty"_s);

    // The pointers are kept to be compared after the tap. Equal pointers show that the strip was
    // moved and not built anew, which a check of its index alone would miss.
    const QList<DtTabStrip *> strips = page->findChildren<DtTabStrip *>();
    ASSERT_EQ(strips.size(), 1);
    strips.first()->pills().at(2)->click();
    ASSERT_TRUE(waitUntil([&] { return InvitesController::findOrPut().currentStatus() == u"Completed"_s; }));
    settleAnimations();
    EXPECT_EQ(page->findChildren<DtTabStrip *>(), strips) << "a tap keeps the strip";
    EXPECT_EQ(strips.first()->currentIndex(), 2);
    page->switchTab(1);
    EXPECT_EQ(strips.first()->currentIndex(), 1) << "a tab the page chooses moves the same strip";

    // The first tab was loaded while the server had no invitations. Switching back may show that
    // empty list again, so the refresh makes sure the 45 are read.
    servePages(45);
    page->switchTab(0);
    runTask(InvitesController::findOrPut().refreshInvites());
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    // Page 2 is chosen before the filter, so the few rows that match end before the page starts.
    // The list is then not empty, only this page of it. The fields are applied directly here,
    // without the drawer.
    page->choosePage(2);
    InvitesController::findOrPut().filterEmailController.set(u"person1@"_s);
    InvitesController::findOrPut().filterStatus.set(u"pending"_s);
    InvitesController::findOrPut().calculateAppliedFilters();
    ASSERT_TRUE(waitUntil([&] { return page->emptyText()->text() == u"No invites on this page"_s; }));
    EXPECT_FALSE(shownMail()) << "an empty page shows its text alone";
}

TEST_F(InvitationPagesTest, AFailedLoadShowsInTheTablesPlaceWithRetry)
{
    servePages(45);
    auto *page = show(new InvitesScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 45"_s);

    // Takes the place of the paging handler, so the next read of the list fails although the first
    // one succeeded.
    backend.answer("GET", u"/invitation/"_s, Answer::detail(500, u"down"_s));
    runTask(InvitesController::findOrPut().refreshInvites());
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"error"_s; }));
    EXPECT_EQ(page->loadErrorPanel()->title(), u"Could not load invites"_s);
    // The footer does not keep the 45 of the last good load: the failed refresh drops the count to
    // 0 along with the rows.
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 0"_s);
    QCoreApplication::processEvents();
    saveShot(*window, u"invitations"_s, u"invites_desktop_failed"_s);

    // The server has to work again before the click, or the retry would only bring the error back.
    servePages(45);
    page->loadErrorPanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 45"_s);
}

// The chip and sorting rules are static functions that take plain values, so they are checked
// without a window or a server.
TEST(InviteTableRules, ChipsAndSorting)
{
    using invite_chips::statusChip;
    using invite_chips::typeChip;
    EXPECT_EQ(typeChip(u"Bulk WhatsApp"_s).label, u"WhatsApp"_s);
    EXPECT_EQ(typeChip(u"link"_s).label, u"Link"_s);
    // QColor built from an RGB number ignores the alpha bits and is opaque, so six hex digits are
    // enough for these comparisons.
    EXPECT_EQ(typeChip(u"link"_s).fill, QColor(0xF1F5F9));
    // A missing type reads as an e-mail invitation and, below, a blank status as a pending one, so
    // a chip never comes out without a label.
    EXPECT_EQ(typeChip(QString()).label, u"Email"_s);
    EXPECT_EQ(statusChip(u"accepted"_s).label, u"Accepted"_s);
    EXPECT_EQ(statusChip(u"accepted"_s).text, QColor(0x15803D));
    EXPECT_EQ(statusChip(u"reopened"_s).text, QColor(0x1D4ED8));
    EXPECT_EQ(statusChip(u"expired"_s).text, QColor(0xB91C1C));
    EXPECT_EQ(statusChip(u" "_s).label, u"Pending"_s);
    EXPECT_EQ(invite_chips::humanise(u"PENDING"_s), u"Pending"_s);

    // Row 2 is the awkward one: its open count is not a number and it has no signup date. The
    // other two rows have both, in opposite order to their ids.
    const QList<InviteRow> rows{{{u"id"_s, u"1"_s}, {u"open_count"_s, u"3"_s}, {u"signup_date"_s, u"2024-03-02T00:00:00Z"_s}},
                                {{u"id"_s, u"2"_s}, {u"open_count"_s, u"x"_s}},
                                {{u"id"_s, u"3"_s}, {u"open_count"_s, u"1"_s}, {u"signup_date"_s, u"2024-03-01T00:00:00Z"_s}}};
    const auto ids = [](const QList<InviteRow> &sorted) {
        QStringList out;
        for (const InviteRow &r : sorted)
            out.append(r.value(u"id"_s));
        return out;
    };
    // Ascending, the count "x" comes before 1 and 3, so unreadable counts lead the list. The
    // signup sort below treats the missing date the same way: row 2, then 1 March, then 2 March.
    EXPECT_EQ(ids(InvitesScreenDesktop::sortedRows(rows, u"openCount"_s, true)), (QStringList{u"2"_s, u"3"_s, u"1"_s}));
    EXPECT_EQ(ids(InvitesScreenDesktop::sortedRows(rows, u"signup"_s, true)), (QStringList{u"2"_s, u"3"_s, u"1"_s}));
    // Descending is the exact reverse, which puts the row without a date last.
    EXPECT_EQ(ids(InvitesScreenDesktop::sortedRows(rows, u"signup"_s, false)), (QStringList{u"1"_s, u"3"_s, u"2"_s}));
}

TEST_F(InvitationPagesTest, EmailAndWhatsAppTabs)
{
    servePages(2);
    backend.answer("POST", u"/invitation/"_s, Answer::json(QJsonObject{}, 201));
    auto *page = show(new SendInviteScreenDesktop);
    auto *email = qobject_cast<EmailInviteTab *>(page->content());
    ASSERT_NE(email, nullptr);
    // The tab bar: envelope, chat bubble, link and person.
    for (const QString &icon : {u"mail"_s, u"chat"_s, u"link"_s, u"person"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    const QList<std::pair<const char16_t *, bool>> addresses{
        {u"a.b_c%d+e-f@sub.example.co", true}, {u"x@y.c", false}, {u"a b@x.com", false}, {u"ax.com", false},
        {u"a@xcom", false}, {u"  ann@x.io  ", false}};
    for (const auto &[text, valid] : addresses)
        EXPECT_EQ(EmailInviteTab::isValidEmail(QString::fromUtf16(text)), valid) << QString::fromUtf16(text).toStdString();

    // The send button reads whole and the add button shows its mark.
    settleAnimations();
    saveShot(*window, u"invitations"_s, u"send_invite_email"_s);
    auto *invite = email->findChild<PrimaryButton *>();
    ASSERT_NE(invite, nullptr);
    // The button is made of several widgets, so its caption is found by its text in order to
    // measure the font and the room it has.
    QLabel *caption = nullptr;
    for (QLabel *label : invite->findChildren<QLabel *>())
        if (label->text() == u"Invite"_s)
            caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_LE(QFontInfo(caption->font()).pixelSize(), 20);
    EXPECT_TRUE(textFitsLabel(*caption));
    auto *add = email->findChild<QPushButton *>(u"addEmail"_s);
    ASSERT_NE(add, nullptr);
    email->field()->setText(u"ann@x.io"_s);
    EXPECT_FALSE(add->icon().isNull());
    EXPECT_TRUE(test_support::findIcon(add, u"add_circle"_s)) << "the add button's circled plus";
    EXPECT_GE(drawnContrast(*add), 3.0);
    // At the address field's right end, inside its border.
    EXPECT_EQ(add->parentWidget(), email->field());
    EXPECT_LE(add->mapTo(email->field(), QPoint(add->width(), 0)).x(), email->field()->width());

    email->addCurrent();
    // The same address in capitals is not taken for a duplicate: both spellings become chips, and
    // both are sent below.
    email->field()->setText(u"ANN@x.io"_s);
    email->addCurrent();
    email->field()->setText(u"not valid"_s);
    EXPECT_EQ(email->chips(), (QStringList{u"ann@x.io"_s, u"ANN@x.io"_s}));
    auto *chip = email->findChild<RemovableChip *>(u"chip"_s);
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(test_support::findIcon(chip->closeButton(), u"close"_s)) << "a chip's close mark";
    ASSERT_TRUE(waitUntil([&] { return chip->isVisible() && chip->height() > 0; }));
    EXPECT_GE(chip->height(), 24) << "a chip is high enough for its round ends";
    // The click lands on the label and not on the close button, so the chip has to stay.
    QTest::mouseClick(chip->label(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(email->chips().size(), 2) << "a click on the address keeps it";
    saveShot(*window, u"invitations"_s, u"send_invite_chips"_s);
    runTask(email->send());
    // The body is compared as raw text, so the key, the order of the addresses and their spelling
    // are all fixed.
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/"_s).last().body, R"({"emails":["ann@x.io","ANN@x.io"]})");
    EXPECT_TRUE(email->chips().isEmpty());
    // Text that is no valid address neither blocks the send nor goes out with it; it stays in the
    // field for the user to correct.
    EXPECT_EQ(email->field()->text(), u"not valid"_s);
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"2 invites sent"_s); }));

    // Leaving a tab drops what it held.
    email->field()->setText(u"bo@x.io"_s);
    email->addCurrent();
    page->selectTab(2);
    page->selectTab(0);
    // The tab is read through content() again because the earlier pointer belongs to the tab that
    // was left.
    EXPECT_TRUE(qobject_cast<EmailInviteTab *>(page->content())->chips().isEmpty());

    page->selectTab(1);
    auto *whatsapp = qobject_cast<WhatsAppInviteTab *>(page->content());
    ASSERT_NE(whatsapp, nullptr);
    whatsapp->field()->setText(u"98765 4321"_s);
    EXPECT_FALSE(whatsapp->canSend()) << "nine digits";
    // Pasted text keeps its digits, blanks and hyphens; the rest is dropped.
    whatsapp->field()->clear();
    whatsapp->field()->insert(u"+91 (98765) 432-10"_s);
    EXPECT_EQ(whatsapp->field()->text(), u"91 98765 432-10"_s);
    whatsapp->field()->setText(u"98765-43210"_s);
    EXPECT_TRUE(whatsapp->canSend());
    // The dial code is set without its plus sign and sent with one, while the hyphen of
    // "98765-43210" is taken out of the phone. The two go out as separate fields.
    whatsapp->setDialCode(u"1876"_s);
    runTask(whatsapp->send());
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/"_s).last().body,
              R"({"phone":"9876543210","country_code":"+1876"})");
    EXPECT_TRUE(whatsapp->field()->text().isEmpty());
}

// A send whose tab was left while it was out still tells its failure, in
// the window: the user moved on, the refusal is not lost. One that went out
// needs no word.
TEST_F(InvitationPagesTest, ASendOfALeftTabStillTellsItsFailure)
{
    DesktopToasts::setMainWindow(window.get()); // where a toast of no page goes
    // The main window is a static setting. The guard clears it even when an ASSERT returns early,
    // so no later test sends its toasts to a destroyed window.
    const auto unset = qScopeGuard([] { DesktopToasts::setMainWindow(nullptr); });
    servePages(2);
    auto *page = show(new SendInviteScreenDesktop);
    // A failed ASSERT in here leaves only the lambda, not the test, which is also why the lambda
    // returns nothing.
    const auto sendAndLeave = [&] {
        page->selectTab(0);
        auto *email = qobject_cast<EmailInviteTab *>(page->content());
        ASSERT_NE(email, nullptr);
        email->field()->setText(u"ann@x.io"_s);
        email->addCurrent();
        // The lambda runs twice against one server, so it waits for one POST more than before and
        // not for a fixed count.
        const int posts = backend.countOf("POST", u"/invitation/"_s);
        // Started but not awaited: the tab has to be left while the answer is still on its way.
        [[maybe_unused]] auto sending = email->send();
        page->selectTab(2); // the e-mail tab goes
        // Three waits in order: the request arrived, every answer went out, and the controller has
        // finished with it. Checking for toasts any earlier could pass only because nothing had
        // happened yet.
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/invitation/"_s) == posts + 1; }));
        ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
        ASSERT_TRUE(waitUntil([&] { return !InvitesController::findOrPut().isSending(); }));
    };
    // The delay holds the answer back long enough for the tab to be gone when it comes.
    backend.answer("POST", u"/invitation/"_s, Answer::json(QJsonObject{}, 201).withDelay(std::chrono::milliseconds(150)));
    sendAndLeave();
    // A toast that is still queued gets its chance to appear before the test claims there is none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(toastTexts().filter(u"invite sent"_s).isEmpty()) << toastTexts().join(u'|').toStdString();

    backend.answer("POST", u"/invitation/"_s, Answer::detail(500, u"no"_s).withDelay(std::chrono::milliseconds(150)));
    sendAndLeave();
    EXPECT_TRUE(waitUntil([&] { return !toastTexts().filter(u"Failed to send invitations"_s).isEmpty(); }))
        << toastTexts().join(u'|').toStdString();
}

// The WhatsApp tab keeps the number typed while its send is refused (the
// e-mail tab takes a typed address into its chips as it sends), and the
// saved lists keep the search and the place read across the search's answer.
TEST_F(InvitationPagesTest, SendTabsKeepWhatIsTypedAcrossTheirRefills)
{
    TestClock clock; // the list search's quiet ends when the check steps it
    servePages(2);
    // Builds an answer of `count` lists with ids from 1 up. Two different counts let a test tell
    // the second answer from the first.
    const auto savedLists = [](int count) {
        QJsonArray lists;
        for (int id = 1; id <= count; ++id)
            lists.append(QJsonObject{{u"id"_s, id}, {u"list_name"_s, u"List %1"_s.arg(id)}, {u"record_count"_s, id}});
        return Answer::json(QJsonObject{{u"results"_s, lists}});
    };
    backend.answer("GET", u"/lists/"_s, savedLists(20));
    auto *page = show(new SendInviteScreenDesktop);
    const auto refusedSend = [&](const std::function<QCoro::Task<void>()> &send) {
        // `send` is captured by copy because the parameter is gone when the outer lambda returns,
        // while this callback runs later. The rest are locals of the test and outlive it.
        return [&, send] {
            backend.answer("POST", u"/invitation/"_s, Answer::detail(400, u"Refused"_s));
            // Counted anew on each run, so the check asks for a new toast and is not satisfied by
            // an older one.
            const qsizetype told = toastTexts().size();
            runTask(send());
            ASSERT_GT(toastTexts().size(), told);
        };
    };
    page->selectTab(1);
    auto *whatsapp = qobject_cast<WhatsAppInviteTab *>(page->content());
    ASSERT_NE(whatsapp, nullptr);
    // Taken before the first send, so that `landed` turns true only once the refusal has been
    // shown.
    const qsizetype beforeWhatsApp = toastTexts().size();
    // The tab fits; the refusal shows in a toast.
    EXPECT_TRUE(keepsPlace({.field = whatsapp->field(),
                            .typed = u"9876543210"_s,
                            .reload = refusedSend([&] { return whatsapp->send(); }),
                            .scrolls = false,
                            .landed = [&] { return toastTexts().size() > beforeWhatsApp; }}))
        << "the WhatsApp tab";
    page->selectTab(3);
    auto *lists = qobject_cast<InviteFromListTab *>(page->content());
    ASSERT_NE(lists, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lists->shownState() == u"lists"_s; }));
    QCoreApplication::processEvents();
    // One list more than before: the size of 21 is what proves below that the search's answer was
    // taken in.
    backend.answer("GET", u"/lists/"_s, savedLists(21));
    EXPECT_TRUE(keepsPlace({.page = lists,
                            .field = lists->findChild<QLineEdit *>(u"search"_s),
                            .typed = u"Li"_s,
                            .reload = [&] {
                                const qsizetype asked = backend.countOf("GET", u"/lists/"_s);
                                // Typing alone sends nothing until the quiet time has passed on
                                // the test clock; without this step the wait below would run out.
                                clock.step(350);
                                ASSERT_TRUE(waitUntil([&] {
                                    return backend.countOf("GET", u"/lists/"_s) > asked && lists->lists().size() == 21;
                                }));
                            }}))
        << "the saved lists' search";
}

TEST_F(InvitationPagesTest, SavedListTabAndLinkTab)
{
    servePages(2);
    // The ids come once as a number and once as text, and the second list has no name. Both have
    // to be read as lists, with ids 4 and 9.
    backend.answer("GET", u"/lists/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Hot"_s}, {u"record_count"_s, 1}},
                                                                     QJsonObject{{u"id"_s, u"9"_s}, {u"record_count"_s, 5}}}}}));
    auto *page = show(new SendInviteScreenDesktop);
    page->selectTab(3);
    auto *lists = qobject_cast<InviteFromListTab *>(page->content());
    ASSERT_NE(lists, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lists->shownState() == u"lists"_s; }));
    // The full query of an untouched tab, with contacts as the kind and an empty search. Further
    // down the same string is checked for companies.
    EXPECT_EQ(backend.requestsTo("GET", u"/lists/"_s).last().rawQuery,
              u"ordering=-createdAt&all=false&source_model=lead.Contact&search="_s);
    ASSERT_EQ(lists->lists().size(), 2);
    EXPECT_EQ(lists->lists().at(1).id, 9);
    EXPECT_TRUE(lists->findChild<QWidget *>(u"list_9"_s) != nullptr);
    QCoreApplication::processEvents();
    saveShot(*window, u"invitations"_s, u"invites_send_list"_s);
    EXPECT_TRUE(test_support::findIcon(lists, u"search"_s)) << "the list search's magnifier";
    EXPECT_NE(dynamic_cast<DtChevronComboBox *>(lists->findChild<QComboBox *>(u"kind"_s)), nullptr)
        << "the Type dropdown draws the kit's chevron";

    // A tap anywhere on a row picks it, as its radio does; the rows stay the
    // same widgets, parted by a divider.
    QWidget *hot = lists->findChild<QWidget *>(u"list_4"_s);
    // Both row pointers are kept: the checks after the tap use these same widgets, so a rebuilt
    // list would not pass.
    QWidget *other = lists->findChild<QWidget *>(u"list_9"_s);
    ASSERT_TRUE(hot && other);
    // The click goes to the row widget itself, near its left edge and at half its height, and not
    // to the radio button.
    QTest::mouseClick(hot, Qt::LeftButton, {}, QPoint(20, hot->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return lists->selectedId() == 4; }));
    EXPECT_TRUE(hot->findChild<QRadioButton *>()->isChecked());
    EXPECT_FALSE(other->findChild<QRadioButton *>()->isChecked());
    EXPECT_EQ(lists->findChild<QWidget *>(u"list_4"_s), hot);
    // The divider belongs to the lower row, so the first row hides its own. isVisibleTo() asks
    // about the divider within its row, whatever the state of the window.
    EXPECT_FALSE(hot->findChild<QWidget *>(u"listDivider"_s)->isVisibleTo(hot));
    EXPECT_TRUE(other->findChild<QWidget *>(u"listDivider"_s)->isVisibleTo(other));
    other->findChild<QRadioButton *>()->click();
    ASSERT_TRUE(waitUntil([&] { return lists->selectedId() == 9; }));
    EXPECT_FALSE(hot->findChild<QRadioButton *>()->isChecked());
    // A change of kind clears the selection and the lists of the old kind.
    backend.answer("GET", u"/lists/"_s, Answer::detail(500, u"boom"_s));
    // The failing answer is in place before this call because choosing a kind loads the lists at
    // once.
    lists->chooseKind(3);
    // Checked before any answer arrives: the old choice goes with the change of kind and does not
    // wait for the new lists.
    EXPECT_FALSE(lists->selectedId().has_value());
    ASSERT_TRUE(waitUntil([&] { return lists->shownState() == u"error"_s; }));
    // The box names the status code and not the server's own text "boom".
    EXPECT_EQ(lists->boxText(), u"Server error (500)"_s);

    backend.answer("GET", u"/lists/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Firms"_s}, {u"record_count"_s, 5}}}}}));
    // The blanks around the word are trimmed before it is sent, as the query below shows, and a
    // search also leads out of the error state.
    lists->onSearchChanged(u" firms "_s);
    ASSERT_TRUE(waitUntil([&] { return lists->shownState() == u"lists"_s; }));
    EXPECT_EQ(backend.requestsTo("GET", u"/lists/"_s).last().rawQuery,
              u"ordering=-createdAt&all=false&source_model=lead.Company&search=firms"_s);
    lists->select(4);
    // A reload under way leaves the picked list sendable.
    auto reloading = lists->fetch();
    // Checked while the reload is still out: its task is kept unfinished until the next line runs
    // it to the end.
    EXPECT_TRUE(lists->sendButton()->hasAction());
    runTask(std::move(reloading));
    // The reloaded answer still holds list 4, so the choice survives it.
    ASSERT_EQ(lists->selectedId(), 4);
    backend.answer("POST", u"/invitation/"_s, Answer::json(QJsonObject{}, 201));
    runTask(lists->send());
    // The kind chosen above decides list_type. The number of the list alone would not tell the
    // server whether it holds contacts or companies.
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/"_s).last().body, R"({"list_id":4,"list_type":"company"})");
    EXPECT_FALSE(lists->selectedId().has_value());

    // The link tab: the setting, the stored code, encoded; copied whole.
    auto clipboard = std::make_shared<InvitesClipboard>();
    registry.registerPlugin<platform::ClipboardPlugin>(clipboard);
    EnvSettings::setValue(u"WEB_APP_URL"_s, u"https://app.example.com/"_s);
    // The ampersand is the point of this code: unencoded, it would end the invite_code value at
    // "A". The setting's trailing slash must not be doubled in the link either.
    BoxStore::store().setString(BoxKeys::invitationCode, u"A&B"_s);
    page->selectTab(2);
    auto *link = qobject_cast<InviteLinkTab *>(page->content());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->link(), u"https://app.example.com/auth/signup?invite_code=A%26B"_s);
    link->copy();
    EXPECT_EQ(clipboard->copied, link->link());
    // Any other scheme gives an empty address, so a wrong setting leads to no link instead of one
    // that would run as script.
    EnvSettings::setValue(u"WEB_APP_URL"_s, u"javascript:alert(1)"_s);
    EXPECT_TRUE(defaultInviteUrl().isEmpty()) << "only an http(s) address is shared";
}

TEST_F(InvitationPagesTest, ExportAndTheRoleCheck)
{
    servePages(2);
    QTemporaryDir dir;
    // Sends the export into the temporary directory, which is removed with its files when the test
    // ends.
    auto paths = std::make_shared<FakeDownloadsPaths>();
    paths->downloads = dir.path();
    registry.registerPlugin<platform::PathsPlugin>(paths);
    // Answers the export's question with yes at once, so no dialog has to be clicked. The hook is
    // static and is put back before the roles are checked.
    ExportDelivery::setConfirm([](QWidget *, QString, QString, QString) -> QCoro::Task<std::optional<bool>> { co_return true; });
    backend.answer("GET", u"/invitation/export/"_s, Answer::raw("PK-xlsx-bytes", "application/octet-stream"));
    auto *page = show(new InvitesScreenDesktop);
    page->model(); // the page is on screen
    InvitesController::findOrPut().searchText.set(u"ann"_s);
    runTask(InviteExportHelper::exportInvites(page));
    // A search is set, yet the request carries no query: the export covers all invitations and not
    // just those found.
    EXPECT_TRUE(backend.requestsTo("GET", u"/invitation/export/"_s).last().rawQuery.isEmpty());
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.at(0).startsWith(u"invitations_"_s) && files.at(0).endsWith(u".xlsx"_s));
    // From here the export fails. The message gives the status code and not the server's "boom".
    backend.answer("GET", u"/invitation/export/"_s, Answer::detail(500, u"boom"_s));
    runTask(InviteExportHelper::exportInvites(page));
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Export failed (500)."_s); }));
    ExportDelivery::setConfirm({});

    AccessController::ensureRegistered().role.set(UserRole::subAdmin);
    EXPECT_FALSE(invitationsAllowed());
    AccessController::ensureRegistered().role.set(UserRole::admin);
    EXPECT_TRUE(invitationsAllowed());
}

// Every invitation page, the desktop ones at 1280 x 720 and the small-screen
// list and send dialog on a phone: nothing cut or faint.
TEST_F(InvitationPagesTest, InvitationPagesReadWhole)
{
    servePages(45);
    backend.answer("GET", u"/lists/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Hot leads of the quarter"_s},
                                                                                  {u"record_count"_s, 12}}}}}));
    // Each call opens a fresh send page, so no tab inherits what an earlier one left behind.
    const auto sendTab = [this](int tab) {
        auto *page = show(new SendInviteScreenDesktop);
        page->selectTab(tab);
        return page;
    };
    // `open` builds the page, and `ready` tells when its content has arrived. Without the second,
    // a picture could be taken of a page that is still loading.
    struct Page {
        const char *name;
        QSize size;
        std::function<QWidget *()> open;
        std::function<bool(QWidget *)> ready;
    };
    const auto shown = [](QWidget *) { return true; };
    const QSize desktop(1280, 720), phone(400, 760);
    const QList<Page> pages{
        {"invites_desktop", desktop, [this] { return show(new InvitesScreenDesktop); },
         [](QWidget *page) { return static_cast<InvitesScreenDesktop *>(page)->shownState() == u"table"_s; }},
        {"invite_filter", desktop,
         [this] {
             auto *page = show(new InvitesScreenDesktop);
             [[maybe_unused]] auto drawer = showInviteFilterDrawerDesktop(page);
             return page;
         },
         [this](QWidget *) { return window->findChild<InviteFilterBody *>() != nullptr; }},
        {"send_email", desktop, [&] { return sendTab(0); }, shown},
        {"send_whatsapp", desktop, [&] { return sendTab(1); }, shown},
        {"send_link", desktop, [&] { return sendTab(2); }, shown},
        {"send_list", desktop, [&] { return sendTab(3); },
         [](QWidget *page) {
             auto *lists = qobject_cast<InviteFromListTab *>(static_cast<SendInviteScreenDesktop *>(page)->content());
             return lists && lists->shownState() == u"lists"_s;
         }},
        {"invites_small", phone, [this] { return show(new InvitesScreen); },
         [](QWidget *page) { return static_cast<InvitesScreen *>(page)->tabContent()->shownState() == u"list"_s; }},
        {"send_dialog_small", phone,
         [this] {
             auto *screen = show(new InvitesScreen);
             screen->addButton()->click();
             return screen;
         },
         [this](QWidget *) { return window->findChild<SendInviteDialog *>() != nullptr; }},
    };
    for (const Page &p : pages) {
        const QString name = QString::fromLatin1(p.name);
        // Sets the window's size and look for this page alone; the scope ends with each pass of
        // the loop.
        AppLookScope look(*window, p.size);
        QWidget *page = p.open();
        ASSERT_TRUE(waitUntil([&] { return p.ready(page); })) << p.name;
        settleAnimations();
        QCoreApplication::processEvents();
        saveShot(*window, u"invitations"_s, name);
        // Compared as text with an empty string, so a failure prints which parts were cut or
        // faint.
        EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << p.name;
        // The window is shared by all entries, and a page left in it would be searched for
        // unreadable parts together with the next one.
        delete page;
        // The dialog and the drawer may outlive the page they were opened from. One left behind
        // would satisfy the next entry's `ready` too early.
        if (auto *dialog = window->findChild<SendInviteDialog *>())
            delete dialog;
        if (auto *filter = window->findChild<InviteFilterBody *>())
            closeFilterDrawer(filter);
        settleAnimations();
    }
}

// The page goes while its delete question is open: answering deletes
// nothing and reads nothing of the page.
TEST_F(InvitationPagesTest, ARowDeleteAnsweredAfterThePageWentDoesNothing)
{
    servePages(3);
    backend.answer("POST", u"/invitation/bulk_delete/"_s, Answer::json(QJsonObject{}));
    auto *page = show(new InvitesScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    // The task is kept and not awaited, since it is suspended on the question until a button is
    // clicked.
    auto deleting = page->deleteRow(2);
    QWidget *dialog = waitForVisible<QWidget>(u"dtConfirmBulkDelete"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(InvitesController::findOrPut().selectedInviteIds.isEmpty()) << "a row's delete ticks nothing";
    // Deletes the page under the suspended task. The dialog must not be a child of the page, as
    // its button is clicked next.
    delete page;
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"delete"_s), Qt::LeftButton);
    // The task has to run to its end without the page. A task that stayed suspended would be a
    // failure as well, not just one that sent the delete.
    runTask(std::move(deleting));
    EXPECT_EQ(backend.countOf("POST", u"/invitation/bulk_delete/"_s), 0);

    // The same with the page kept: the row goes.
    auto *again = show(new InvitesScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return again->shownState() == u"table"_s; }));
    // Rows the user ticked stay ticked through a row's delete, and the
    // outcome is told.
    InvitesController &c = InvitesController::findOrPut();
    // Rows 1 and 3 are ticked but row 2 is deleted, so a delete that used the ticks would show
    // itself in the ids sent.
    c.toggleInviteSelection(1);
    c.toggleInviteSelection(3);
    auto kept = again->deleteRow(2);
    QWidget *second = waitForVisible<QWidget>(u"dtConfirmBulkDelete"_s);
    ASSERT_NE(second, nullptr);
    // The pointer turns null if the dialog is destroyed, so the wait further down may ask about it
    // whether it was deleted or only hidden.
    const QPointer<QWidget> closing(second);
    QTest::mouseClick(second->findChild<QPushButton *>(u"delete"_s), Qt::LeftButton);
    runTask(std::move(kept));
    EXPECT_EQ(backend.countOf("POST", u"/invitation/bulk_delete/"_s), 1);
    // Only the row's own id is sent, as an array of one to the same address that bulk deletes use.
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/bulk_delete/"_s).last().jsonObject().value(u"ids"_s).toArray(),
              (QJsonArray{2}));
    EXPECT_EQ(c.selectedInviteIds.values(), (QList<qint64>{1, 3}));
    EXPECT_TRUE(toastTexts().contains(u"Invite deleted successfully"_s));

    // A refused delete says so; the ticks stay.
    ASSERT_TRUE(waitUntil([&] { return !closing || !closing->isVisible(); })) << "the first question has gone";
    // The earlier dialog had to be gone before this point because every question has the same
    // object name, and the next wait could otherwise find the old one.
    backend.answer("POST", u"/invitation/bulk_delete/"_s, Answer::detail(500, u"down"_s));
    // This time a ticked row is the one refused, so its tick is seen to survive too.
    auto refused = again->deleteRow(1);
    QWidget *third = waitForVisible<QWidget>(u"dtConfirmBulkDelete"_s);
    ASSERT_NE(third, nullptr);
    QTest::mouseClick(third->findChild<QPushButton *>(u"delete"_s), Qt::LeftButton);
    runTask(std::move(refused));
    // Here the server's own text is part of the message, unlike in the export's failure.
    EXPECT_TRUE(toastTexts().contains(u"Failed to delete invite: down"_s)) << toastTexts().join(u'|').toStdString();
    EXPECT_EQ(c.selectedInviteIds.values(), (QList<qint64>{1, 3}));
}
