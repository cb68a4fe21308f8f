/*
 * Drives a member's profile page against a scripted backend and checks what it shows, what it asks
 * the server for and what stays in place when it redraws. The helpers build leads, answer the
 * unassign dialog and open the page on its leads tab. A test registers its answers before the step
 * that requests them, then waits for shownState() to change before looking at widgets. The page
 * and the tests share one TeamsController, so details and leads set or removed there are what the
 * page draws. Request counts add up over a whole test, which is how reloads and unneeded loads are
 * told apart.
 */
#include "tests/app/teams/teams_fixture.h"

#include "app/lists/panels/text_content_dialog.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/shown_text.h"

#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/teams/desktop/assigned_leads_body.h"
#include "app/lists/table/dt_avatar.h"
#include "app/teams/desktop/team_profile_screen_desktop.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/plugins/clipboard_plugin.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
using test_support::kMarkupValue;

namespace {

// Stands in for the system clipboard and keeps each text written to it, in order, so a test can
// check both the content and the number of copies.
class TeamProfileClipboard final : public platform::ClipboardPlugin
{
public:
    QStringList written;
    void setText(const QString &text) override { written.append(text); }
    // On an empty list the index is -1, for which value() returns an empty string, so reading
    // before any write is allowed.
    QString text() const override { return written.value(written.size() - 1); }
};

// Builds one row of the /records/ answer. Revenue is text and may be left out, in which case it is
// sent as an empty string.
QJsonObject teamProfileLead(qint64 id, const QString &name, const QString &revenue = {})
{
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"annual_revenue"_s, revenue}, {u"country"_s, u"Norway"_s}};
}

// The labels under `root` that draw a value's "Mk" in bold: a name taken
// for markup.
QStringList teamProfileMarkupShown(QWidget *root)
{
    QStringList found;
    for (QLabel *label : test_support::labelsShowing(root, u"Mk"_s)) {
        // Tags that are still readable in the shown text mean that the label drew them as typed.
        // If they are gone, the label took them as formatting and is reported with its object
        // name, so a failed comparison says which one it was.
        if (!test_support::shownText(label).contains(u"<b>Mk</b>"_s))
            found.append(label->objectName() + u": "_s + test_support::shownText(label));
    }
    return found;
}

// Presses the dialog button reading `text` once the dialog shows, and waits
// for the dialog to go.
bool teamProfilePress(QWidget *window, const QString &text)
{
    QPushButton *found = nullptr;
    // The dialog opens asynchronously, so dialog and button are looked up afresh on each try. If
    // several buttons read `text`, the last one found is pressed.
    const bool shown = waitUntil([&] {
        QWidget *dialog = window->findChild<QWidget *>(u"unassignLeadDialog"_s);
        if (!dialog)
            return false;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == text)
                found = button;
        return found != nullptr;
    });
    if (!found)
        return false;
    found->click();
    // Waiting for the dialog to go matters to callers that open another one: both have the same
    // object name, and a lookup could otherwise find the old one.
    return shown && waitUntil([&] { return window->findChild<QWidget *>(u"unassignLeadDialog"_s) == nullptr; });
}

// Member 7's profile in `window`, on its assigned leads once their table
// shows; null when either does not come.
TeamProfileScreenDesktop *openMemberLeads(QWidget *window)
{
    // The caller must have registered answers for /partners/7/ and /records/ beforehand. The tab
    // is switched only after the profile shows, and leadsBody() is tested for null before its
    // state is read.
    auto *page = new TeamProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    if (!waitUntil([&] { return page->shownState() == u"profile"_s; }))
        return nullptr;
    page->switchTab(1);
    if (!waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"table"_s; }))
        return nullptr;
    return page;
}

} // namespace

// A member the server does not give: a crossed-out person above the line.
// One with no leads: the inbox above "No leads assigned".
TEST_F(TeamsWindowTest, MemberProfileNotFoundAndNoLeads)
{
    backend.answer("GET", u"/partners/9/"_s, Answer::detail(404, u"Not found."_s));
    TeamsController &controller = TeamsController::findOrPut();
    // The controller is shared, so details left in it are cleared first; the page then has no
    // member to show but the one the server refuses.
    controller.teamDetails.set(std::nullopt);
    auto *missing = new TeamProfileScreenDesktop(9);
    window->layout()->addWidget(missing);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return missing->shownState() == u"missing"_s; }));
    auto *picture = missing->findChild<QLabel *>(u"pagePicture"_s);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->isVisibleTo(missing));
    // The asset path tells which picture was chosen, and the non-null pixmap below shows that it
    // was really loaded.
    EXPECT_EQ(picture->property("asset").toString(), u"assets/svg/person_off.svg"_s);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(missing->findChild<QLabel *>(u"pageMessageText"_s)->text(), u"Team member not found"_s);
    saveShot(*window, u"f33"_s, u"team_profile_not_found"_s);
    // Deleting the widget also takes it out of the window's layout, so the next page stands there
    // alone.
    delete missing;

    backend.answer("GET", u"/partners/8/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 8}, {u"user"_s, QJsonObject{{u"name"_s, u"Ida"_s}}}}));
    // The leads request succeeds with an empty list. That has to end in "empty", a different state
    // from the "failed" of a refused request.
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    auto *page = new TeamProfileScreenDesktop(8);
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"empty"_s; }));
    QWidget *empty = page->leadsBody()->findChild<QWidget *>(u"assignedLeadsEmpty"_s);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->findChild<QLabel *>(u"pagePicture"_s)->property("asset").toString(), u"assets/svg/inbox.svg"_s);
    EXPECT_EQ(empty->findChild<QLabel *>(u"pageMessageText"_s)->text(), u"No leads assigned"_s);
    settleAnimations();
    saveShot(*window, u"f33"_s, u"team_profile_no_leads"_s);
}

// A refused leads load is never "No leads assigned": the failure with Retry
// stands in the table's place with no footer, and Retry loads them again.
TEST_F(TeamsWindowTest, MemberLeadsRefusedShowTheFailureWithRetry)
{
    backend.answer("GET", u"/partners/8/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 8}, {u"user"_s, QJsonObject{{u"name"_s, u"Ida"_s}}}}));
    // The server's own words, "leads down", are not what the reader sees: for this 500 the reason
    // shown is "Server error".
    backend.answer("GET", u"/records/"_s, Answer::detail(500, u"leads down"_s));
    auto *page = new TeamProfileScreenDesktop(8);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"failed"_s; }));
    auto *failure = page->leadsBody()->findChild<DtSectionFailure *>(u"assignedLeadsFailure"_s);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), u"Could not load assigned leads"_s);
    EXPECT_EQ(failure->reason(), u"Server error"_s);
    // The empty notice must not exist at all, whereas the footer exists and is only hidden.
    EXPECT_FALSE(page->leadsBody()->findChild<QWidget *>(u"assignedLeadsEmpty"_s));
    EXPECT_FALSE(page->leadsBody()->footer()->isVisibleTo(page->leadsBody()));
    settleAnimations();
    saveShot(*window, u"f33"_s, u"team_profile_leads_failed"_s);

    // The good answer has to be in place before Retry is clicked, or the second load would be
    // refused like the first.
    backend.answer("GET", u"/records/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Lee"_s}}}}}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody()->shownState() == u"table"_s; }));
    EXPECT_EQ(page->leadsBody()->shownIds(), QList<qint64>{4});
}

// The breakdown lists the counts in the order the answer wrote them, not
// in the sorted order of a parsed object.
TEST_F(TeamsWindowTest, MemberStatusBreakdownKeepsTheAnswersOrder)
{
    // The answer is written as raw text because QJsonObject sorts its keys: built that way, the
    // order would be NOT_STARTED, done, in_progress before the answer was even sent.
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::raw(R"({"id":7,"status_counts":{"in_progress":3,"NOT_STARTED":0,"done":1},"user":{}})",
                               "application/json"));
    auto *page = new TeamProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    QWidget *breakdown = page->findChild<QWidget *>(u"statusBreakdown"_s);
    ASSERT_NE(breakdown, nullptr);
    QStringList shown;
    // Key and value are separate labels in one row. Going two parents up from the key reaches the
    // row, so each count is read next to its own key and not from the first row.
    for (QLabel *key : breakdown->findChildren<QLabel *>(u"statusKey"_s))
        shown.append(key->text() + u' ' + key->parentWidget()->parentWidget()->findChild<QLabel *>(u"statusValue"_s)->text());
    // The keys are also made readable, whatever their case: "NOT_STARTED" becomes "Not Started". A
    // count of 0 is still listed.
    EXPECT_EQ(shown, (QStringList{u"In Progress 3"_s, u"Not Started 0"_s, u"Done 1"_s}));
}

// One long pass over the page: loading, Overview, copy and mail, the leads table, then an unassign
// that is refused, cancelled and finally accepted. The steps build on each other, since the two
// leads and the request counts carry over.
TEST_F(TeamsWindowTest, MemberProfileShowsItsOwnDetailsAndUnassigns)
{
    // The fake is registered before the page is built, and the shared pointer is kept so the test
    // can read what the page wrote.
    auto clipboard = std::make_shared<TeamProfileClipboard>();
    registry.registerPlugin<platform::ClipboardPlugin>(clipboard);
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7},
                                            {u"leads_count"_s, 2},
                                            {u"business_name"_s, u"Fjord Traders"_s},
                                            {u"created_on"_s, u"yesterday"_s},
                                            {u"status_counts"_s, QJsonObject{{u"in_progress"_s, 3}}},
                                            {u"user"_s, QJsonObject{{u"name"_s, u"Noor Ali"_s},
                                                                    {u"email"_s, u"noor@example.com"_s},
                                                                    {u"contact"_s, u"+44 7700 900123"_s}}}}));
    backend.answer("GET", u"/records/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 2},
                                            {u"results"_s, QJsonArray{teamProfileLead(31, u"Lee"_s),
                                                                      teamProfileLead(32, u"Kim"_s)}}}));
    TeamsController &controller = TeamsController::findOrPut();
    // Member 3 stands in the shared controller when page 7 opens. The page must compare ids and
    // show its loading state, not another member's details.
    TeamDetails other;
    other.id = 3;
    controller.teamDetails.set(other); // left from an earlier profile
    auto *page = new TeamProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    // Read straight after show(), before a wait lets the answer arrive, so the page is still
    // loading here.
    EXPECT_EQ(page->shownState(), u"loading"_s);
    auto *spinner = page->findChild<LoadingSpinner *>(u"pageSpinner"_s);
    ASSERT_TRUE(spinner) << "a plain centred spinner, never the earlier member";
    EXPECT_TRUE(spinner->isVisibleTo(page));
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    settleAnimations();
    saveShot(*window, u"f33"_s, u"team_profile"_s);

    // The profile card, About, Record Info and the breakdown.
    EXPECT_EQ(page->findChild<QLabel *>(u"profileName"_s)->text(), u"Noor Ali"_s);
    QWidget *avatar = page->findChild<QWidget *>(u"profileAvatar"_s);
    EXPECT_EQ(avatar->accessibleName(), u"NA"_s);
    {
        // Under the white ring a soft shadow fades out: darker next to the
        // ring than a few pixels further down, and never a hard edge.
        const QImage image = avatar->grab().toImage();
        const int x = image.width() / 2;
        // Lightness runs from 0 to 255, and 250 and above counts as white, which leaves room for
        // slight rounding at the edges.
        const auto light = [&](int y) { return QColor(image.pixel(x, y)).lightness(); };
        // Down from the middle: the coloured disc, the white ring, then the
        // shadow on the white card.
        int y = image.height() / 2;
        // The first loop leaves the coloured disc and the second leaves the white ring, so y ends
        // on the first shaded row. With no shade it stops on the last row, where the final check
        // compares a pixel with itself and fails.
        while (y < image.height() - 1 && light(y) < 250)
            ++y;
        while (y < image.height() - 1 && light(y) >= 250)
            ++y;
        EXPECT_GT(image.height(), 88) << "room for the shadow round the 88 px ring";
        EXPECT_LT(light(y), 250) << "a shade under the ring";
        EXPECT_LT(light(y), light(image.height() - 1)) << "that fades out further down";
    }
    EXPECT_EQ(page->findChild<QLabel *>(u"profileBusiness"_s)->text(), u"Fjord Traders"_s);
    EXPECT_FALSE(test_support::labelsShowing(page, u"About"_s).isEmpty());
    QWidget *created = page->findChild<QWidget *>(u"recordInfo"_s)->findChild<QWidget *>(u"field_Created On"_s);
    EXPECT_EQ(created->findChild<QLabel *>(u"fieldValue"_s)->text(), u"yesterday"_s); // no date: as received
    QWidget *breakdown = page->findChild<QWidget *>(u"statusBreakdown"_s);
    EXPECT_TRUE(breakdown->findChild<QLabel *>(u"statusKey"_s)->text().endsWith(u"In Progress"_s));
    EXPECT_EQ(breakdown->findChild<QLabel *>(u"statusValue"_s)->text(), u"3"_s);
    // About's person, the business, the mail and call discs, the pencil of Edit and the status flag.
    page->grab();
    for (const QString &icon : {u"person"_s, u"company"_s, u"mail"_s, u"call"_s, u"edit"_s, u"flag"_s, u"dashboard"_s,
                                u"groups"_s, u"fingerprint"_s, u"chart_pie"_s})
        EXPECT_NE(test_support::findIcon(page, icon), nullptr) << icon.toStdString();
    // The Overview's three cards: the icon in its tinted square and a divider
    // under each header strip.
    EXPECT_EQ(page->findChildren<QWidget *>(u"sectionIconSquare"_s).size(), 3);
    EXPECT_EQ(page->findChildren<QFrame *>(u"sectionDivider"_s).size(), 3);

    {
        // An available action's disc stands on a soft shadow in its colour:
        // under the red mail disc the picture is tinted red and fades out.
        auto *mailTile = page->findChild<QToolButton *>(u"tile_Email"_s);
        // The disc and its shadow are both part of the button's icon, so they are measured in the
        // icon's picture and not on the page.
        const QImage disc = mailTile->icon().pixmap(mailTile->iconSize()).toImage();
        const int x = disc.width() / 2;
        int y = disc.height() / 2;
        // The disc is fully opaque, so going down from its middle, the first pixel with an alpha
        // below 255 lies just outside it.
        while (y < disc.height() - 1 && qAlpha(disc.pixel(x, y)) == 255)
            ++y;
        // fromRgba() keeps the pixel's alpha. The QColor constructor that takes a QRgb ignores it
        // and would report the shadow as opaque.
        const QColor under = QColor::fromRgba(disc.pixel(x, y));
        EXPECT_GT(under.alpha(), 0) << "a shade under the disc";
        EXPECT_GT(under.red(), under.blue()) << "in the disc's own red";
        EXPECT_LT(qAlpha(disc.pixel(x, disc.height() - 1)), under.alpha()) << "fading out";
    }

    page->findChild<QToolButton *>(u"copyEmail"_s)->click();
    // Comparing the whole list shows that one click writes once, and writes nothing but the
    // address.
    EXPECT_EQ(clipboard->written, QStringList{u"noor@example.com"_s});
    EXPECT_EQ(page->message(), u"Copied"_s);
    page->findChild<QToolButton *>(u"tile_Email"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !launcher->attempts.isEmpty(); }));
    EXPECT_TRUE(launcher->urls().first().startsWith(u"mailto:noor@example.com"_s));

    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"table"_s; }));
    settleAnimations();
    saveShot(*window, u"f33"_s, u"team_profile_leads"_s);
    EXPECT_EQ(page->leadsBody()->footer()->totalText(), u"Total Results: 2"_s);
    // In the narrow middle column the total keeps a gap after the page size.
    DtTableFooter *footer = page->leadsBody()->footer();
    const QList<QLabel *> totals = test_support::labelsShowing(footer, u"Total Results"_s);
    // An assertion, because first() below may not be called on an empty list.
    ASSERT_EQ(totals.size(), 1);
    // QRect::right() is left + width - 1. With a picker at 0 and 100 wide, right() is 99, so the
    // total must start at 111 or later, which leaves 11 free pixels.
    EXPECT_GE(totals.first()->geometry().left(), footer->sizePicker()->geometry().right() + 12);
    // Each lead wears the member page's 30 gradient circle of initials.
    const auto minis = page->leadsBody()->findChildren<AssignedLeadMiniAvatar *>();
    ASSERT_EQ(minis.size(), 2);
    EXPECT_EQ(minis.first()->initials(), u"L"_s);
    EXPECT_EQ(minis.first()->size(), QSize(30, 30));
    EXPECT_TRUE(page->leadsBody()->findChildren<DtAvatar *>().isEmpty());
    // Initials come from the first two words, so "ann lee smith" gives "AL" and not "AS". A dash
    // or blanks have no letter to offer and give "?".
    for (const auto &[name, initials] : {std::pair{u"—"_s, u"?"_s}, {u"  "_s, u"?"_s}, {u"ann lee smith"_s, u"AL"_s}})
        EXPECT_EQ(AssignedLeadMiniAvatar(name).initials(), initials) << name.toStdString();
    // A header label wider than its share is cut with "…", never clipped.
    for (QAbstractButton *sort : page->leadsBody()->findChildren<QAbstractButton *>()) {
        // The search returns all the buttons in the body, so the sort buttons are picked out by
        // their object name.
        if (!sort->objectName().startsWith(u"leadsSort_"_s))
            continue;
        // The tooltip holds the full label, so the painted text can be compared with it: either it
        // is the same or it ends in "…".
        const QString label = sort->toolTip();
        const QString shown = test_support::paintedTexts(sort).join(QString());
        EXPECT_TRUE(shown == label || shown.endsWith(u"…"_s)) << shown.toStdString();
        // The text as painted, together with the sort icon, has to fit in the button's width.
        EXPECT_LE(sort->fontMetrics().horizontalAdvance(shown) + sort->iconSize().width(), sort->width())
            << label.toStdString();
    }
    // The sorted column's label is drawn in blue, the others in grey.
    if (auto *byName = page->leadsBody()->findChild<QAbstractButton *>(u"leadsSort_name"_s)) {
        // The click replaces the header, so `byName` must not be used after this point.
        byName->click();
        QCoreApplication::processEvents();
        // processEvents() does not carry out deferred deletes, so they are sent explicitly.
        // Otherwise the lookups below could find the old buttons by the same names.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the header of the rows before
        auto *sorted = page->leadsBody()->findChild<QAbstractButton *>(u"leadsSort_name"_s);
        auto *other = page->leadsBody()->findChild<QAbstractButton *>(u"leadsSort_stage"_s);
        ASSERT_TRUE(sorted && other);
        // A new button may not have been styled yet. Polishing applies its style, so that the
        // palette read below holds the final colours.
        sorted->ensurePolished();
        other->ensurePolished();
        EXPECT_EQ(sorted->palette().color(QPalette::ButtonText).name(), u"#2196f3"_s);
        EXPECT_EQ(other->palette().color(QPalette::ButtonText).name(), u"#6b7280"_s);
    } else {
        ADD_FAILURE() << "no Name sort button";
    }
    // The sort marks and each row's menu dots.
    for (const QString &icon : {u"sort"_s, u"more_vertical"_s})
        EXPECT_NE(test_support::findIcon(page->leadsBody(), icon), nullptr) << icon.toStdString();

    // A refusal leaves the lead and says so; a cancel asks nothing.
    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s,
                   Answer::json(QJsonObject{{u"detail"_s, u"no"_s}}, 400));
    // The call opens the dialog and hands back a task that is still waiting for the reply. The
    // button is pressed first and the task run to its end afterwards; the other way round, nothing
    // would answer the dialog.
    auto refused = page->leadsBody()->confirmAndUnassign(controller.assignedLeads[0]);
    ASSERT_TRUE(teamProfilePress(window.get(), u"Unassign"_s));
    runTask(std::move(refused));
    EXPECT_EQ(page->message(), u"Failed to unassign lead. Please try again."_s);
    EXPECT_EQ(controller.assignedLeads.size(), 2);
    auto cancelled = page->leadsBody()->confirmAndUnassign(controller.assignedLeads[0]);
    ASSERT_TRUE(teamProfilePress(window.get(), u"Cancel"_s));
    runTask(std::move(cancelled));
    // The refused attempt sent the single DELETE; the cancelled one added none.
    EXPECT_EQ(backend.countOf("DELETE", u"/records/unassign_partners_from_lead/"_s), 1);

    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s, Answer::noContent());
    auto unassign = page->leadsBody()->confirmAndUnassign(controller.assignedLeads[0]);
    // This time the dialog is held open to read its question, which must name the lead, before the
    // helper presses the button.
    QLabel *question = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QWidget *dialog = window->findChild<QWidget *>(u"unassignLeadDialog"_s);
        return dialog && (question = dialog->findChild<QLabel *>(u"text"_s));
    }));
    EXPECT_EQ(question->text(), u"Are you sure you want to unassign \"Lee\" from this team member?"_s);
    ASSERT_TRUE(teamProfilePress(window.get(), u"Unassign"_s));
    runTask(std::move(unassign));
    EXPECT_EQ(page->message(), u"Lead unassigned"_s);
    // The row goes and the count drops from 2 to 1, while the check further down shows that the
    // leads were not fetched again for it.
    EXPECT_EQ(page->leadsBody()->shownIds(), QList<qint64>{32});
    EXPECT_EQ(controller.assignedLeadsCount(), 1);
    // Leaving the tab and coming back must use the leads already held, so the GET count stays at
    // 1.
    page->switchTab(0);
    page->switchTab(1);
    EXPECT_EQ(backend.countOf("GET", u"/records/"_s), 1); // loaded once
}

// A tab switch changes the middle column alone (the side columns keep where
// they were scrolled), and a reload or a saved edit makes again only the
// cards whose data changed: every column keeps its place.
TEST_F(TeamsWindowTest, ATabSwitchAndASavedEditKeepTheColumnsWhereTheyAreScrolled)
{
    // Not const, because the record is changed twice below and served again to imitate edits on
    // the server.
    QJsonObject member{{u"id"_s, 7}, {u"leads_count"_s, 2},
                       {u"status_counts"_s, QJsonObject{{u"new"_s, 1}, {u"won"_s, 1}, {u"lost"_s, 0},
                                                        {u"in_progress"_s, 3}, {u"stalled"_s, 2}}},
                       {u"user"_s, QJsonObject{{u"name"_s, u"Noor Khan"_s}, {u"email"_s, u"noor@example.com"_s}}}};
    backend.answer("GET", u"/partners/7/"_s, Answer::json(member));
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    // The low window makes the content overflow. A column that fits has no scroll range and could
    // not show a lost position.
    window->resize(1280, 380);
    auto *page = new TeamProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    QCoreApplication::processEvents();
    auto *slot = page->findChild<QWidget *>(u"profileMiddleSlot"_s);
    ASSERT_NE(slot, nullptr);
    std::vector<QScrollArea *> sides;
    // Collects the scroll areas outside the middle slot that have something to scroll. The middle
    // one is left out since a tab switch is meant to replace its content.
    for (QScrollArea *area : page->findChildren<QScrollArea *>())
        if (!slot->isAncestorOf(area) && area->verticalScrollBar()->maximum() > 0)
            sides.push_back(area);
    ASSERT_FALSE(sides.empty()) << "a side column to scroll";
    for (QScrollArea *side : sides)
        EXPECT_TRUE(keepsPlace({.page = side,
                                .reload = [&] {
                                    // Goes to the leads tab and back. Events are processed in
                                    // between so that the other tab is really laid out before the
                                    // return.
                                    page->switchTab(1);
                                    QCoreApplication::processEvents();
                                    page->switchTab(0);
                                },
                                .landed = [&] { return page->tabIndex() == 0; }}));
    // A reload that brings a changed count.
    member[u"leads_count"_s] = 3;
    // The changed record has to be registered again for the next GET to deliver it.
    backend.answer("GET", u"/partners/7/"_s, Answer::json(member));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] { runTask(TeamsController::findOrPut().fetchTeamById(7)); }}));
    // One GET for opening the page and one for the fetch above; the tab switches added none.
    EXPECT_EQ(backend.countOf("GET", u"/partners/7/"_s), 2);

    backend.answer("PUT", u"/partners/7/"_s, Answer::json(teamRowJson(7)));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // The last callback swaps in the renamed member for the reload
                                // that follows the save. The page then has changed data to draw,
                                // which is what could move the columns.
                                EXPECT_TRUE(saveNameEdit(
                                    page, [&] { page->editPersonalDetails(); }, u"teamPersonalDetailsForm"_s,
                                    u"name"_s, u"Noor Ali Khan"_s, [&] {
                                        member[u"user"_s] = QJsonObject{{u"name"_s, u"Noor Ali Khan"_s},
                                                                        {u"email"_s, u"noor@example.com"_s}};
                                        backend.answer("GET", u"/partners/7/"_s, Answer::json(member));
                                    }));
                            }}));
    // The save brought exactly one more GET, the reload that picks up the new name.
    EXPECT_EQ(backend.countOf("GET", u"/partners/7/"_s), 3);
}

// All 45 leads arrive in one answer, and pages and order are worked out from them. With 20 to a
// page, that gives 1 to 20, 21 to 40 and 41 to 45.
TEST_F(TeamsWindowTest, MemberLeadsPageAndSortOnTheClient)
{
    QJsonArray leads;
    for (int id = 1; id <= 45; ++id)
        leads.append(teamProfileLead(id, u"Lead %1"_s.arg(id), u"%1M"_s.arg(id)));
    backend.answer("GET", u"/partners/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}, {u"leads_count"_s, 45}}));
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 45}, {u"results"_s, leads}}));
    auto *page = openMemberLeads(window.get());
    ASSERT_NE(page, nullptr);
    AssignedLeadsBody *body = page->leadsBody();
    EXPECT_EQ(body->shownIds().size(), 20);
    body->choosePage(3);
    EXPECT_EQ(body->shownIds(), (QList<qint64>{41, 42, 43, 44, 45}));
    body->choosePageSize(50); // the first row of page 3 (the 41st) is on page 1 of 50
    EXPECT_EQ(body->page(), 1);
    EXPECT_EQ(body->shownIds().size(), 45);
    // Revenue sorts as text: "10M" before "2M"; a second tap turns it round.
    body->sortBy(u"revenue"_s);
    // As text, "10M" comes before "1M" because a digit sorts before the letter M, so 10, 11 and 12
    // lead the list. Turned round, "9M" is the highest text and 9 comes first.
    EXPECT_EQ(body->shownIds().mid(0, 3), (QList<qint64>{10, 11, 12}));
    body->sortBy(u"revenue"_s);
    EXPECT_EQ(body->shownIds().first(), 9);
    EXPECT_EQ(body->footer()->totalText(), u"Total Results: 45"_s);
    EXPECT_EQ(backend.countOf("GET", u"/records/"_s), 1) << "paging and sorting ask for nothing";
}

// An unassign that empties the last page of the member's leads steps back
// to the page before, which has leads, rather than showing none there.
TEST_F(TeamsWindowTest, AnUnassignThatEmptiesAPageStepsBackOne)
{
    // With 20 to a page, 21 leads leave one alone on page 2, so removing it empties that page.
    QJsonArray leads;
    for (int id = 1; id <= 21; ++id)
        leads.append(teamProfileLead(id, u"Lead %1"_s.arg(id)));
    backend.answer("GET", u"/partners/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}, {u"leads_count"_s, 21}}));
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 21}, {u"results"_s, leads}}));
    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s, Answer::noContent());
    auto *page = openMemberLeads(window.get());
    ASSERT_NE(page, nullptr);
    AssignedLeadsBody *body = page->leadsBody();
    body->choosePage(2);
    ASSERT_EQ(body->shownIds(), QList<qint64>{21});
    // Only the id is filled in, and that is enough for the right row to be removed.
    Lead last;
    last.id = 21;
    auto unassign = body->confirmAndUnassign(last);
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"unassignLeadDialog"_s)) != nullptr; }));
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == u"Unassign"_s)
            button->click();
    runTask(std::move(unassign));
    // Page 2 no longer exists with 20 leads left, so page 1 is shown, full, and the total follows.
    EXPECT_EQ(body->page(), 1);
    EXPECT_EQ(body->shownState(), u"table"_s);
    EXPECT_EQ(body->shownIds().size(), 20);
    EXPECT_EQ(body->footer()->totalText(), u"Total Results: 20"_s);
}

// An unassign from the assigned-leads table draws its rows again where the
// reader has them: the middle column keeps its place.
TEST_F(TeamsWindowTest, AnUnassignKeepsTheLeadsTableWhereItIsRead)
{
    // Twenty leads fit on a single page, so the unassign changes the rows without a step to
    // another page, which would move the view for a different reason.
    QJsonArray leads;
    for (int id = 1; id <= 20; ++id)
        leads.append(teamProfileLead(id, u"Lead %1"_s.arg(id), u"%1M"_s.arg(id)));
    backend.answer("GET", u"/partners/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}, {u"leads_count"_s, 20}}));
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 20}, {u"results"_s, leads}}));
    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s, Answer::noContent());
    window->resize(1280, 720);
    auto *page = openMemberLeads(window.get());
    ASSERT_NE(page, nullptr);
    auto &controller = TeamsController::findOrPut();
    // The task is run to its end inside the callback, so the rows are already redrawn when the
    // position is compared. A failing ASSERT_TRUE in there leaves only the lambda, not the test.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                auto unassign = page->leadsBody()->confirmAndUnassign(controller.assignedLeads[0]);
                                ASSERT_TRUE(teamProfilePress(window.get(), u"Unassign"_s));
                                runTask(std::move(unassign));
                            }}));
    EXPECT_EQ(page->leadsBody()->shownIds().size(), 19);
}

// The same markup value is put in each outside text the page draws, even as a status count, where
// a number is usual. It must appear letter for letter and never as formatting.
TEST_F(TeamsWindowTest, MemberProfileShowsOutsideTextAsTyped)
{
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7},
                                            {u"leads_count"_s, 1},
                                            {u"business_name"_s, kMarkupValue},
                                            {u"country"_s, kMarkupValue},
                                            {u"status_counts"_s, QJsonObject{{u"open"_s, kMarkupValue}}},
                                            {u"user"_s, QJsonObject{{u"name"_s, kMarkupValue},
                                                                    {u"custom_last_login"_s, kMarkupValue},
                                                                    {u"email"_s, u"mk@example.com"_s}}}}));
    backend.answer("GET", u"/records/"_s,
                   Answer::json(QJsonObject{
                       {u"count"_s, 1},
                       {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, kMarkupValue},
                                                             {u"industry"_s, kMarkupValue}}}}}));
    auto *page = new TeamProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    settleAnimations();
    saveShot(*window, u"f33"_s, u"team_profile_markup"_s);
    // Collects the object names of the widgets that show the value whole, so that a failure prints
    // which ones did and the three most visible can be checked by name.
    QStringList exact;
    for (QLabel *label : test_support::labelsShowing(page, kMarkupValue))
        if (test_support::shownText(label) == kMarkupValue)
            exact.append(label->objectName());
    // Overview's values are painted whole (up to three lines, then cut).
    for (auto *clamped : page->findChildren<ClampedTextReadMore *>())
        if (clamped->shownText() == kMarkupValue)
            exact.append(clamped->objectName());
    // The card's name, business, About's name and country, Overview's name,
    // business and country, Last Login twice, the breakdown's value.
    EXPECT_GE(exact.size(), 9) << exact.join(u", ").toStdString();
    EXPECT_TRUE(exact.contains(u"profileName"_s));
    EXPECT_TRUE(exact.contains(u"profileBusiness"_s));
    EXPECT_TRUE(exact.contains(u"statusValue"_s));
    // This check also covers labels where the value is only part of the text, which the exact
    // comparison above passes over.
    EXPECT_EQ(teamProfileMarkupShown(page), QStringList());

    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"table"_s; }));
    // Labels are built per tab, so the leads table needs its own check after the switch.
    EXPECT_EQ(test_support::labelsShowing(page->leadsBody(), kMarkupValue).size(), 2); // name and industry
    EXPECT_EQ(teamProfileMarkupShown(page), QStringList());
}
