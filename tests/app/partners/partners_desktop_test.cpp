/*
 * Drives the desktop screens for partners, and some shared parts of the team and business ones,
 * against a loopback backend, checking what is shown and what is sent. A typical test sets the
 * backend's answers, makes a screen, puts it in the fixture's window and waits for a named state
 * such as "table", "empty" or "failed" before it looks inside. The controllers come from a shared
 * locator, so a screen and its test see the same lists, form values and flags, and some tests
 * change those directly. Answers have to be in place before the screen or the Retry click that
 * asks for them. Two tests need no window and call the rule and drawer functions directly with
 * hand-made values.
 */
#include "tests/support/shown_icons.h"
#include "tests/app/partners/partners_fixture.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/partners/desktop/add_partner_screen_desktop.h"
#include "app/business/desktop/add_business_screen_desktop.h"
#include "app/business/business_controller.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/partners/desktop/partner_assigned_leads.h"
#include "app/partners/desktop/partner_filter_drawer.h"
#include "app/business/business_controller.h"
#include "app/business/desktop/business_filter_drawer.h"
#include "app/teams/desktop/team_filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "platform/locator/locator.h"
#include "tests/support/form_fields.h"
#include "tests/support/keeps_place.h"
#include "tests/support/stored_fixture.h"
#include "app/teams/desktop/assigned_leads_body.h"
#include "app/partners/desktop/partner_list_detail_screen_desktop.h"
#include "app/partners/desktop/partner_personal_details_drawer.h"
#include "app/partners/desktop/partner_profile_screen_desktop.h"
#include "app/partners/desktop/partners_desktop_rules.h"
#include "app/partners/desktop/partners_screen_desktop.h"
#include "app/partners/partner_list_controllers.h"

#include "app/auth/access/access_controller.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/core/app_pages.h"
#include "app/home/shell/shell_pages.h"
#include "app/partners/partners_feature.h"
#include "app/ui_kit/styled_text.h"

#include "tests/support/shown_text.h"

#include <QApplication>
#include <QTableView>
#include <QLineEdit>
#include <QLabel>
#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Makes a partner with just the fields the sorting checks read. Without a notStarted value the
// status counts are left unset, which is a different case from a count of zero.
Partner partnersDesktopRow(qint64 id, const QString &contact, std::optional<qint64> notStarted)
{
    Partner partner;
    partner.id = id;
    partner.contact = contact;
    if (notStarted)
        partner.statusCounts = PartnerStatusCounts{std::nullopt, notStarted};
    return partner;
}

// Reduces sorted rows to their ids, so that an order can be compared in one assertion and a
// failure prints a short list of numbers.
QList<qint64> partnersDesktopIds(const QList<Partner> &rows)
{
    QList<qint64> ids;
    for (const Partner &row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace

// Checks the pure helpers behind the table, with no window or backend. Three rows are enough,
// since their contacts and counts are picked so that each wrong way of sorting would give another
// order.
TEST(PartnersDesktopRules, TypeColoursSortingAndDates)
{
    // The text colours the type badges are expected to have. Matching goes by a part of the type
    // and ignores case: "Tech Solutions" gives blue and "REFERRAL" green, while an empty type
    // falls to grey.
    const QColor blue(0x1D, 0x4E, 0xD8), green(0x15, 0x80, 0x3D), amber(0xB4, 0x53, 0x09), grey(0x58, 0x58, 0x58);
    struct Case {
        QString type;
        QColor text;
    };
    for (const Case &c : {Case{u"Tech Solutions"_s, blue}, Case{u"REFERRAL"_s, green}, Case{u"Reseller"_s, amber},
                          Case{QString(), grey}})
        EXPECT_EQ(partners_desktop::typeColors(c.type).text, c.text) << c.type.toStdString();

    // The contacts differ in case on purpose. By code point "B" comes before "a" and "a" before
    // "b", which gives the ids 2, 3, 1; a sort that ignored case would put row 3 first.
    const QList<Partner> rows{partnersDesktopRow(1, u"b"_s, 3), partnersDesktopRow(2, u"B"_s, std::nullopt),
                              partnersDesktopRow(3, u"a"_s, 1)};
    // Ascending by status, the row without counts comes first (id 2), then the one with 1 not
    // started (id 3), then the one with 3 (id 1).
    EXPECT_EQ(partnersDesktopIds(partners_desktop::sortedPartners(rows, u"status"_s, true)), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(partnersDesktopIds(partners_desktop::sortedPartners(rows, u"phone"_s, true)), (QList<qint64>{2, 3, 1}))
        << "phone order is case-sensitive";
    // A creation date that can't be read as a date is shown as it came, and an empty one becomes a
    // dash, so the column has something in it in both cases.
    EXPECT_EQ(partners_desktop::createdText(u"soon"_s), u"soon"_s);
    EXPECT_EQ(partners_desktop::createdText(QString()), u"—"_s);
}

// Walks one screen through paging, selection and the lists tab. The steps build on each other: the
// partner selected on page 1 is what the later select-all checks must leave alone, and the loaded
// rows grow from 20 to 40 to 45 as pages are chosen.
TEST_F(PartnersWindowTest, PagesAndTheHeaderTickActOnTheShownPage)
{
    // The lists tab has its own request. It is answered with no lists here, so the tab's empty
    // state can be checked at the end.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    auto *page = new PartnersScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    PartnersController &controller = platform::Locator::instance().find<PartnersController>();
    // Waits for the rows and for the loading flag together, because the rows are replaced by hand
    // below and a load still running could write over them.
    ASSERT_TRUE(waitUntil([&] { return controller.partners.size() == 20 && !controller.isLoading(); }));
    PartnersTabBase *tab = page->tab(0);
    EXPECT_EQ(tab->shownState(), u"table"_s);
    // A partner with leads to work shows its count and the info icon.
    QList<Partner> rows = controller.partners();
    rows[0].statusCounts = PartnerStatusCounts{.inProgress = 2, .notStarted = 1};
    rows[0].type = u"Technology"_s;
    rows[1].type = u"Referral partner"_s;
    rows[0].ndaSigned = true;
    controller.partners.assignAll(rows);
    shot(u"partners_desktop.png"_s);
    // findChild looks at descendants and leaves out the widget it is called on, so the cast covers
    // the case where the table is itself the frozen shell.
    if (auto *shell = tab->table()->findChild<DtFrozenTableShell *>(); shell || (shell = qobject_cast<DtFrozenTableShell *>(tab->table()))) {
        // Scrolled fully right for one picture and then back to 0, so that the later checks start
        // from the unscrolled table.
        shell->horizontalBar()->setValue(shell->horizontalBar()->maximum());
        shot(u"partners_desktop_right.png"_s);
        shell->horizontalBar()->setValue(0);
    }
    // The lists tab beside it, with two saved lists, the first selected.
    PartnerListController &lists = platform::Locator::instance().find<PartnerListController>();
    LeadList first;
    first.id = 7;
    first.name = u"Channel partners in a region with a rather long name to cut"_s;
    first.description = u"Resellers"_s;
    first.recordCount = 12;
    LeadList second;
    second.id = 8;
    second.name = u"Referrals"_s;
    // The lists are put straight into the controller, with no request, and list 7 is then selected
    // by its id. Both are undone after the picture: the selection is cleared first and then the
    // lists, so nothing stays selected from a list that is gone.
    lists.partnerLists.assignAll(QList<LeadList>{first, second});
    lists.toggleListSelection(7);
    page->switchTab(1);
    shot(u"partner_lists_desktop.png"_s);
    lists.clearSelection();
    lists.partnerLists.assignAll(QList<LeadList>{});
    page->switchTab(0);
    EXPECT_TRUE(test_support::findIcon(page, u"info"_s)) << "the Status Count's info icon";
    // The card's rule runs down both sides of the tab's body too.
    if (auto *card = page->findChild<QWidget *>(u"partnersCard"_s)) {
        // Samples the outermost pixel column on the left and on the right at half height, where
        // the tab's body is. A body drawn over the card's edge would cover the rule there.
        // Comparing name() compares "#rrggbb" and leaves alpha out.
        const QImage drawn = card->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2).name(), QColor(0xE5E7EB).name());
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 1, drawn.height() / 2).name(), QColor(0xE5E7EB).name());
    } else {
        ADD_FAILURE() << "no partners card";
    }

    // Selected by partner id, not by row. The ids start at 1 on the first page, so id 3 stands at
    // row index 2, the row the colour check reads.
    controller.togglePartnerSelection(3); // on page 1
    // The selected partner is tinted where its name stands; its other
    // columns keep the zebra fill (white on the even row 2).
    if (auto *shell = tab->table()->findChild<DtFrozenTableShell *>(); shell || (shell = qobject_cast<DtFrozenTableShell *>(tab->table()))) {
        // Lets the repaint caused by the selection run before pixels are read.
        QApplication::processEvents();
        // Reads the fill of row 2 in a given view. The point is 3 pixels in from the cell's top
        // left corner, to land on the background and not on the cell's edge or its content.
        const auto fill = [shell](QTableView *view, int column) {
            const QRect cell = view->visualRect(view->model()->index(2, column));
            return view->viewport()->grab().toImage().pixelColor(cell.left() + 3, cell.top() + 3).name();
        };
        // The name column lives in the frozen view and the others in the scrolling view, so the
        // tint and the zebra fill are read from two different table views that show the same row.
        EXPECT_EQ(fill(shell->frozenView(), 0), QColor(0xEFF6FF).name());
        EXPECT_EQ(fill(shell->scrollView(), 3), QColor(Qt::white).name());
    }
    // Choosing a page adds its partners to those already loaded: 20 become 40 here. The wait
    // therefore looks at isLoadingMore, not at the first load's flag.
    tab->choosePage(2);
    ASSERT_TRUE(waitUntil([&] { return controller.partners.size() == 40 && !controller.isLoadingMore(); }));
    // The header tick works on the 20 rows of page 2. With partner 3 from page 1 that makes 21
    // selected, and the second toggle takes the same 20 away again, leaving 3.
    tab->toggleAllShown();
    EXPECT_EQ(controller.selectedPartnerIds.size(), 21);
    tab->toggleAllShown();
    EXPECT_EQ(controller.selectedPartnerIds(), QList<qint64>{3}) << "page 1's choice stays";

    // 45 partners at 20 a page leave five on page 3, ids 41 to 45. shownIds gives that slice,
    // while the controller holds the whole 45.
    tab->choosePage(3);
    ASSERT_TRUE(waitUntil([&] { return controller.partners.size() == 45 && !controller.isLoadingMore(); }));
    EXPECT_EQ(tab->shownIds(), (QList<qint64>{41, 42, 43, 44, 45}));
    // Changing the page size goes back to page 1. On page 3 at 50 a page the view would otherwise
    // begin at row 101, past the 45 there are.
    tab->choosePageSize(50);
    EXPECT_EQ(tab->page(), 1);
    tab->choosePageSize(20);
    // Page 4 at 20 a page begins at row 61, past the end. The text must speak of this page, not
    // say that there are no partners.
    tab->choosePage(4);
    EXPECT_EQ(tab->emptyText(), u"No partners on this page"_s);

    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->tab(1)->shownState() == u"empty"_s; }));
    EXPECT_EQ(page->tab(1)->emptyText(), u"No partner lists yet"_s);
    EXPECT_TRUE(test_support::findIcon(page->tab(1), u"bullet_list"_s)) << "the large list picture";
}

namespace {

// The filter drawers of the partner, team and business pages.
struct FilterDrawer {
    const char *what;
    std::function<QWidget *()> make;
};

// The factories are shared by the two tests below, so a drawer added here is covered by both. Each
// call of make gives a new widget without a parent; the caller puts it in the window and deletes
// it before going on to the next.
const std::vector<FilterDrawer> &filterDrawers()
{
    static const std::vector<FilterDrawer> drawers{
        {"partners", [] { return new PartnerFilterBody; }},
        {"team members", [] { return new TeamFilterBody; }},
        {"business accounts", [] { return new BusinessFilterBody; }},
    };
    return drawers;
}

} // namespace

// The countries coming in while a filter drawer is open change its Country
// row only: a filter being typed keeps its focus, caret and text.
TEST_F(PartnersWindowTest, FilterDrawersKeepWhatIsTypedWhileTheCountriesLoad)
{
    // Registers the country controller if none is there yet. The reload below writes to this same
    // object, which is how the open drawer hears of new countries.
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    for (const FilterDrawer &drawer : filterDrawers()) {
        QWidget *body = drawer.make();
        window->layout()->addWidget(body);
        window->show();
        auto *first = body->findChild<FilterTextRow *>();
        ASSERT_NE(first, nullptr) << drawer.what;
        // The drawer fits; the countries show in the Country row's list.
        EXPECT_TRUE(keepsPlace({.field = first->lineEdit(),
                                .typed = u"Ad"_s,
                                .reload = [&] { countries.countries.assignAll({u"Atlantis"_s, u"India"_s}); },
                                .scrolls = false,
                                .landed = [&] { return countries.countries.values().contains(u"Atlantis"_s); }}))
            << drawer.what;
        // Runs the deletions that deleteLater has queued, which ordinary event processing may
        // leave waiting. Without it the findChild below could return a Country row that has
        // already been replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (auto *row = body->findChild<FilterCsvMultiSelectRow *>())
            EXPECT_TRUE(row->localPage(1, {}).contains(u"Atlantis"_s)) << drawer.what << ": the Country row follows";
        // Takes the drawer out of the window before the next one is made, so the two never share
        // the layout. When an assertion ends the test early, the window still owns the drawer and
        // deletes it.
        delete body;
    }
}

// "Clear All" empties the rows a filter drawer has, where they stand: the
// drawer stays open with the same rows.
TEST_F(PartnersWindowTest, FilterDrawersClearAllEmptiesTheRowsTheyHave)
{
    for (const FilterDrawer &drawer : filterDrawers()) {
        QWidget *body = drawer.make();
        window->layout()->addWidget(body);
        window->show();
        // A QPointer turns null when its widget is deleted. That tells a row that was emptied in
        // place from one that was thrown away and made again, which a plain pointer could not do.
        const QPointer<FilterTextRow> first = body->findChild<FilterTextRow *>();
        ASSERT_TRUE(first) << drawer.what;
        QTest::keyClicks(first->lineEdit(), u"Ad"_s);
        // Counted before the click, so that the check afterwards catches rows added or lost by
        // clearing, not just a change to the first one.
        const qsizetype rowCount = body->findChildren<FilterTextRow *>().size();
        auto *clearAll = body->findChild<QPushButton *>(u"clearAll"_s);
        ASSERT_TRUE(clearAll) << drawer.what;
        clearAll->click();
        // The wait ends when the row is empty or when it is gone, so a rebuilt drawer doesn't run
        // into the timeout. The flush of deferred deletions and the assertion after it then tell
        // which of the two happened.
        EXPECT_TRUE(waitUntil([&] { return !first || first->lineEdit()->text().isEmpty(); })) << drawer.what;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(first) << drawer.what << ": the row stays";
        EXPECT_EQ(body->findChildren<FilterTextRow *>().size(), rowCount) << drawer.what;
        delete body;
    }
}

// Covers a partners table that has loaded and holds nothing. It differs from the page past the end
// in the test above, which has rows elsewhere and words its text differently.
TEST_F(PartnersWindowTest, NoPartnersShowsTheHandshakeOverItsLine)
{
    // Empties the backend before the screen is made, since the screen asks for its partners on
    // opening. Set later, it would not touch the first answer.
    rows = 0;
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    auto *page = new PartnersScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    PartnersTabBase *tab = page->tab(0);
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"empty"_s; }));
    EXPECT_EQ(tab->emptyText(), u"No partners yet"_s);
    QWidget *icon = qobject_cast<QWidget *>(test_support::findIcon(page, u"handshake"_s));
    ASSERT_TRUE(icon);
    // isVisible is true only when the widget and its parents up to the window are shown. An icon
    // that exists in a hidden part of the screen would be found above but fail here.
    EXPECT_TRUE(icon->isVisible());
    shot(u"partners_desktop_empty.png"_s);
}

// Takes three lists through the states of one screen: list 4 has records, list 6 loads without any
// and list 5 is refused at first. "empty" means that the list holds nothing and "page-empty" that
// the chosen page lies past its end; the inbox picture belongs to the first alone.
TEST_F(PartnersWindowTest, ListDetailShowsTheInboxWhenTheListIsEmpty)
{
    QJsonArray records;
    for (int i = 1; i <= 3; ++i)
        records.append(QJsonObject{{u"id"_s, i}, {u"object_id"_s, 100 + i},
                                   {u"record_data"_s, QJsonObject{{u"name"_s, u"Partner %1"_s.arg(i)}}}});
    backend.answer("GET", u"/lists/4/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Resellers"_s}, {u"list_records"_s, records}}));
    // Refused now and answered properly further down, so the same list can go from the failure to
    // its table through Retry.
    backend.answer("GET", u"/lists/5/"_s, Answer::detail(500, u"Server error"_s));
    auto *page = new PartnerListDetailScreenDesktop(4);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    shot(u"partner_list_detail_table.png"_s);
    EXPECT_TRUE(test_support::findIcon(page, u"download"_s)) << "Export's download picture";
    // Three records fit on page 1, so page 2 is past the end.
    page->choosePage(2);
    EXPECT_EQ(page->shownState(), u"page-empty"_s);
    auto *inbox = qobject_cast<QWidget *>(test_support::findIcon(page, u"inbox"_s));
    ASSERT_TRUE(inbox);
    // The picture is part of the screen in both cases and is hidden here, so finding it proves
    // nothing. isVisibleTo asks whether it would show when the page does, whatever the window's
    // own state.
    EXPECT_FALSE(inbox->isVisibleTo(page)) << "a page past the end has its line alone";
    // Deleted so that the next list's screen stands alone in the window and its pictures aren't
    // overlaid or squeezed by this one.
    delete page;

    // A list that loads with no records has the inbox over the line.
    backend.answer("GET", u"/lists/6/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 6}, {u"list_name"_s, u"Empty"_s}, {u"list_records"_s, QJsonArray()}}));
    page = new PartnerListDetailScreenDesktop(6);
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"empty"_s; }));
    inbox = qobject_cast<QWidget *>(test_support::findIcon(page, u"inbox"_s));
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(inbox->isVisibleTo(page));
    EXPECT_FALSE(test_support::labelsShowing(page, u"No records in this list"_s).isEmpty());
    shot(u"partner_list_detail_empty.png"_s);
    delete page;

    // A refused load says so with Retry, never that the list is empty; Retry
    // asks again and shows the records.
    page = new PartnerListDetailScreenDesktop(5);
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"failed"_s; }));
    // The label with the empty text may exist and be hidden, so each one found is asked whether it
    // shows. Finding none passes as well.
    for (QLabel *said : test_support::labelsShowing(page, u"No records in this list"_s))
        EXPECT_FALSE(said->isVisibleTo(page)) << "no empty fact beside a failed load";
    auto *failure = page->findChild<DtSectionFailure *>(u"partnerListDetailFailure"_s);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->isVisibleTo(page));
    shot(u"partner_list_detail_failed.png"_s);
    // Replaces the refusal and must come before the click, because Retry sends its request for the
    // address again.
    backend.answer("GET", u"/lists/5/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 5}, {u"list_name"_s, u"Later"_s}, {u"list_records"_s, records}}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
}

// Follows a profile from loading, through its cards and the e-mail link, to the leads tab and an
// unassign there. The leads are paged by the server, 25 in two pages, so the controller holds one
// page of them at a time and the total comes from the answer's count.
TEST_F(PartnersWindowTest, ProfileLeadsPageFromTheServerAndUnassign)
{
    // Long enough to be cut in the profile card, so that the shown text and the stored address
    // differ and a mix-up between them would be seen.
    const QString kLongEmail = u"ann.lee.partnerships.lead@northern-distribution-partners.example"_s;
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7},
                                            {u"leads_count"_s, 25},
                                            {u"status_counts"_s, QJsonObject{{u"in_progress"_s, 2}}},
                                            {u"user"_s, QJsonObject{{u"first_name"_s, u"Ann"_s},
                                                                    {u"last_name"_s, u"Lee"_s},
                                                                    {u"email"_s, kLongEmail}}}}));
    // Plays the server's paging with 20 leads a page. Page 1 gives ids 1 to 20; page 2 runs from
    // 21 to the smaller of 25 and 40, so 21 to 25. The count is 25 on both pages.
    backend.handle("GET", u"/records/"_s, [](const loopback::RecordedRequest &request) {
        const int page = request.queryValue(u"page"_s).toInt();
        QJsonArray leads;
        for (int id = (page - 1) * 20 + 1; id <= std::min(25, page * 20); ++id)
            leads.append(QJsonObject{{u"id"_s, id}, {u"name"_s, u"Lead %1"_s.arg(id)}});
        return Answer::json(QJsonObject{{u"count"_s, 25}, {u"results"_s, leads}});
    });
    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s, Answer::noContent());
    // The controller is made ahead of the screen so that it can hold another partner's details, id
    // 3, when the screen for partner 7 opens. The screen must not take those for its own.
    PartnersController &controller = PartnersController::findOrPut();
    PartnerDetails other;
    other.id = 3;
    controller.partnerDetail.set(other); // left from an earlier profile
    auto *page = new PartnerProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    // Checked straight after show, before any waiting lets the answer in. A screen that took the
    // left-over details as loaded would already say "profile".
    EXPECT_EQ(page->shownState(), u"loading"_s);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    shot(u"partner_profile.png"_s);
    // About's info icon, the tab pills' pictures, the section and side card headings.
    page->grab();
    for (const QString &icon : {u"info"_s, u"dashboard"_s, u"groups"_s, u"insights"_s, u"person"_s, u"briefcase"_s,
                                u"fingerprint"_s, u"chart_donut"_s})
        EXPECT_NE(test_support::findIcon(page, icon), nullptr) << icon.toStdString();
    // Each value row leads its caption with a small grey icon.
    for (const auto &[field, icon] : {std::pair{u"field_Created On"_s, u"calender"_s}, {u"field_Email"_s, u"mail"_s},
                                      {u"field_Zip Code"_s, u"location"_s}, {u"field_NDA Signed"_s, u"verified"_s}})
        EXPECT_NE(test_support::findIcon(page->findChild<QWidget *>(field), icon), nullptr) << field.toStdString();
    for (const QString &icon : {u"info"_s})
        EXPECT_NE(test_support::findIcon(page, icon), nullptr) << icon.toStdString();
    // The address under the name is one blue line in its card: too wide for
    // it, it ends in "…" and the tooltip holds it whole.
    auto *email = page->findChild<ElidedLabel *>(u"profileEmailLink"_s);
    // The checks below hold two texts apart: shownText is what fits in the card, cut with an
    // ellipsis, while text, the tooltip and the accessible name keep the full address.
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->maxLines(), 1);
    EXPECT_TRUE(email->isCut());
    EXPECT_TRUE(email->shownText().endsWith(QChar(0x2026))) << email->shownText().toStdString();
    EXPECT_FALSE(email->shownText().contains(u'\n'));
    EXPECT_EQ(email->text(), kLongEmail);
    EXPECT_EQ(email->toolTip(), kLongEmail);
    EXPECT_EQ(email->accessibleName(), kLongEmail);
    EXPECT_EQ(email->palette().color(QPalette::WindowText), QColor(0x2196F3));
    // The card is found as the label's grandparent, so this depends on the label lying in one
    // widget between itself and the card. Another level of nesting would make the checks measure
    // the wrong widget.
    QWidget *profileCard = email->parentWidget()->parentWidget();
    // The label's position is relative to its own parent, so it is mapped into the card's
    // coordinates before asking whether the card contains it.
    const QRect inCard(email->mapTo(profileCard, QPoint(0, 0)), email->size());
    EXPECT_TRUE(profileCard->rect().contains(inCard));
    auto *copy = page->findChild<QToolButton *>(u"copyEmail"_s);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(profileCard->rect().contains(QRect(copy->mapTo(profileCard, QPoint(0, 0)), copy->size())));
    // A click hands the mail app the address itself.
    QTest::mouseClick(email, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !launcher->attempts.isEmpty(); }));
    // The link is built from the whole address. If it were built from the shown text it would end
    // in an ellipsis and reach nobody.
    EXPECT_EQ(launcher->attempts.first().url, u"mailto:"_s + kLongEmail);

    // Leaves the leads tab and comes back to it. The request count below must still be 1, so a
    // second visit uses what was loaded by the first.
    page->switchTab(1);
    page->switchTab(0);
    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"table"_s; }));
    EXPECT_EQ(backend.countOf("GET", u"/records/"_s), 1) << "asked for once per opening";
    page->leadsBody()->choosePage(2);
    // Five, not 25: a page of leads replaces the one before, unlike the partners table, where
    // pages add up. That is why index 0 of assignedLeads is lead 21 further down.
    ASSERT_TRUE(waitUntil([&] { return controller.assignedLeads.size() == 5; }));
    EXPECT_EQ(page->leadsBody()->shownIds().first(), 21);
    // A partner's leads wear the table's 28 avatar, not the member page's circle.
    const auto avatars = page->leadsBody()->findChildren<DtAvatar *>();
    ASSERT_EQ(avatars.size(), 5);
    EXPECT_EQ(avatars.first()->size(), QSize(28, 28));
    EXPECT_TRUE(page->leadsBody()->findChildren<AssignedLeadMiniAvatar *>().isEmpty());
    shot(u"partner_profile_leads.png"_s);

    // The call has already begun when it returns, since the dialog appears before runTask is
    // reached. It then waits for the dialog's answer, so the task is kept here, the button is
    // clicked and runTask sees it through to the end. Running it before the click would leave it
    // waiting.
    auto unassign = page->leadsBody()->confirmAndUnassign(controller.assignedLeads[0]);
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"unassignLeadDialog"_s)) != nullptr; }));
    // The button is picked by its text because the dialog has others, and a click on the wrong one
    // would end the task without unassigning.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == u"Unassign"_s)
            button->click();
    }
    runTask(std::move(unassign));
    // One fewer than the server's 25, though the controller holds just the rows of page 2.
    EXPECT_EQ(controller.assignedLeadsCount(), 24);
    EXPECT_EQ(page->message(), u"Lead unassigned"_s);
}

// An unassign that empties the partner's last page of leads (the server
// pages them) asks for the page before, never reading "No leads assigned"
// over a footer that counts leads elsewhere.
TEST_F(PartnersWindowTest, AnUnassignThatEmptiesAPageLoadsThePageBefore)
{
    // 21 leads at 20 a page put a single one on page 2. Both handlers share this number by
    // reference, so after the delete the server counts 20 and page 2 would come back without rows.
    int held = 21;
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7}, {u"user"_s, QJsonObject{{u"first_name"_s, u"Ann"_s}}}}));
    backend.handle("GET", u"/records/"_s, [&held](const loopback::RecordedRequest &request) {
        const int page = request.queryValue(u"page"_s).toInt();
        QJsonArray leads;
        for (int id = (page - 1) * 20 + 1; id <= std::min(held, page * 20); ++id)
            leads.append(QJsonObject{{u"id"_s, id}, {u"name"_s, u"Lead %1"_s.arg(id)}});
        return Answer::json(QJsonObject{{u"count"_s, held}, {u"results"_s, leads}});
    });
    // The stored number goes down with the request itself, so a reload that follows the delete
    // sees the new total, as it would from a real server.
    backend.handle("DELETE", u"/records/unassign_partners_from_lead/"_s, [&held](const loopback::RecordedRequest &) {
        --held;
        return Answer::noContent();
    });
    PartnersController &controller = PartnersController::findOrPut();
    auto *page = new PartnerProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"table"_s; }));
    page->leadsBody()->choosePage(2);
    // Waits for the ids and not for the "table" state, which page 1 was already in before page 2
    // was asked for.
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody()->shownIds() == QList<qint64>{21}; }));
    auto unassign = page->leadsBody()->confirmAndUnassign(controller.assignedLeads[0]);
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"unassignLeadDialog"_s)) != nullptr; }));
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == u"Unassign"_s)
            button->click();
    runTask(std::move(unassign));
    // Looked at as soon as the unassign ends, when the page before may still be on its way. The
    // empty text must not show even for that moment.
    EXPECT_NE(page->leadsBody()->shownState(), u"empty"_s);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody()->shownIds().size() == 20; }));
    EXPECT_EQ(page->leadsBody()->page(), 1);
    EXPECT_EQ(page->leadsBody()->shownState(), u"table"_s);
    // The last request shows that page 1 was asked for again, so its 20 rows are a fresh answer
    // and not rows kept from the first visit.
    EXPECT_EQ(backend.requestsTo("GET", u"/records/"_s).last().queryValue(u"page"_s), u"1"_s);
}

// A refused page of leads shows no rows of the page before and no footer,
// but the failure with Retry, which asks for that page again.
TEST_F(PartnersWindowTest, ARefusedLeadsPageShowsTheFailureWithRetry)
{
    backend.answer("GET", u"/partners/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}, {u"user"_s, QJsonObject{{u"first_name"_s, u"Ann"_s}}}}));
    // Read by the handler each time it is called, so setting it to false later lets the same
    // request through without a new handler. Page 1 is answered in both cases, which gives the
    // table rows that a refused page 2 must clear away.
    bool refuse = true;
    backend.handle("GET", u"/records/"_s, [&](const loopback::RecordedRequest &request) {
        const int page = request.queryValue(u"page"_s).toInt();
        if (page == 2 && refuse)
            return Answer::detail(503, u"leads down"_s);
        QJsonArray leads;
        for (int id = (page - 1) * 20 + 1; id <= std::min(25, page * 20); ++id)
            leads.append(QJsonObject{{u"id"_s, id}, {u"name"_s, u"Lead %1"_s.arg(id)}});
        return Answer::json(QJsonObject{{u"count"_s, 25}, {u"results"_s, leads}});
    });
    auto *page = new PartnerProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"table"_s; }));
    page->leadsBody()->choosePage(2);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody()->shownState() == u"failed"_s; }));
    auto *failure = page->leadsBody()->findChild<DtSectionFailure *>(u"assignedLeadsFailure"_s);
    ASSERT_TRUE(failure);
    // The panel gives a general reason for the 503. The detail in the answer, "leads down", is not
    // what the user reads.
    EXPECT_EQ(failure->reason(), u"Server error"_s);
    EXPECT_FALSE(page->leadsBody()->findChild<QWidget *>(u"leadCell"_s)) << "no rows of page 1 beside it";
    // The footer would offer page numbers and a count beside a table that has no rows to go with
    // them.
    EXPECT_FALSE(page->leadsBody()->footer()->isVisibleTo(page->leadsBody()));
    shot(u"partner_profile_leads_failed.png"_s);

    refuse = false;
    failure->retryButton()->click();
    // Three requests are page 1, the refused page 2 and page 2 again. Waiting for the count and
    // for the loading flag makes sure that the retry was sent and has been answered before the
    // state is read.
    ASSERT_TRUE(waitUntil([&] {
        return backend.countOf("GET", u"/records/"_s) == 3 && !PartnersController::findOrPut().isAssignedLeadsLoading();
    }));
    EXPECT_EQ(page->leadsBody()->shownState(), u"table"_s);
    EXPECT_EQ(page->leadsBody()->shownIds().first(), 21);
    EXPECT_EQ(backend.requestsTo("GET", u"/records/"_s).last().queryValue(u"page"_s), u"2"_s);
}

// Puts text with markup in it in the places an answer can carry it, including a status count that
// should be a number, and checks that the labels show its tags as letters. A label that read the
// text as rich text would drop the tags and print the word in bold.
TEST_F(PartnersWindowTest, ProfileShowsOutsideTextAsTyped)
{
    using test_support::kMarkupValue;
    backend.answer("GET", u"/partners/8/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 8},
                                            {u"leads_count"_s, 1},
                                            {u"business_name"_s, kMarkupValue},
                                            {u"status_counts"_s, QJsonObject{{u"open"_s, kMarkupValue}}},
                                            {u"user"_s, QJsonObject{{u"name"_s, kMarkupValue}}}}));
    backend.answer("GET", u"/records/"_s,
                   Answer::json(QJsonObject{
                       {u"count"_s, 1}, {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, kMarkupValue}}}}}));
    auto *page = new PartnerProfileScreenDesktop(8);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    shot(u"partner_profile_markup.png"_s);
    // Names the labels whose shown text is the value and nothing more. Returning object names lets
    // the test say which fields have it, and a failure prints the ones that did.
    const auto exactly = [](QWidget *root) {
        QStringList names;
        for (QLabel *label : test_support::labelsShowing(root, kMarkupValue))
            if (test_support::shownText(label) == kMarkupValue)
                names.append(label->objectName());
        return names;
    };
    // Collects labels that show the word without its tags around it, which is the sign that the
    // tags were taken as formatting. An empty result is the good one, and a failure prints the
    // texts.
    const auto bold = [](QWidget *root) {
        QStringList found;
        for (QLabel *label : test_support::labelsShowing(root, u"Mk"_s))
            if (!test_support::shownText(label).contains(u"<b>Mk</b>"_s))
                found.append(test_support::shownText(label));
        return found;
    };
    const QStringList shown = exactly(page);
    for (const QString &name : {u"profileName"_s, u"profileBusiness"_s, u"statusValue"_s})
        EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " in " << shown.join(u", ").toStdString();
    EXPECT_EQ(bold(page), QStringList());
    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->leadsBody() && page->leadsBody()->shownState() == u"table"_s; }));
    // One lead carries the value, so exactly one label in the leads table shows it.
    EXPECT_EQ(exactly(page->leadsBody()).size(), 1);
    EXPECT_EQ(bold(page), QStringList());
}

// The breakdown lists the statuses in the order the server wrote them, not
// sorted by name.
TEST_F(PartnersWindowTest, StatusBreakdownKeepsTheServersOrder)
{
    // Written as raw text because QJsonObject keeps its keys sorted. Built that way, the answer
    // would reach the screen as "", in_progress, new, won, and the server's order would be lost
    // before the test began.
    backend.answer("GET", u"/partners/8/"_s,
                   Answer::raw(R"({"id":8,"status_counts":{"won":1,"new":4,"in_progress":2,"":3}})", "application/json"));
    auto *page = new PartnerProfileScreenDesktop(8);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    QStringList rows;
    // Names and values are gathered in one pass, so each name is followed by its own count and the
    // comparison covers the pairing as well as the order. A status with an empty name keeps its
    // row and its count of 3.
    for (const QLabel *label : page->findChild<QWidget *>(u"statusBreakdown"_s)->findChildren<QLabel *>())
        if (label->objectName() == u"statusKey" || label->objectName() == u"statusValue")
            rows.append(test_support::shownText(label));
    EXPECT_EQ(rows, (QStringList{u"Won"_s, u"1"_s, u"New"_s, u"4"_s, u"In Progress"_s, u"2"_s, QString(), u"3"_s}));
}

// A saved edit makes again only the cards whose data changed: the columns
// keep where they were scrolled and the new value shows.
TEST_F(PartnersWindowTest, ASavedEditKeepsTheColumnsWhereTheyAreScrolled)
{
    // The same partner with another name. Everything but the name stays equal between the two
    // answers, so the status card has no reason to be made again.
    const auto partner = [](const QString &name) {
        return QJsonObject{{u"id"_s, 8}, {u"leads_count"_s, 2},
                           {u"status_counts"_s, QJsonObject{{u"new"_s, 1}, {u"won"_s, 1}, {u"lost"_s, 0},
                                                            {u"in_progress"_s, 3}, {u"stalled"_s, 2}}},
                           {u"user"_s, QJsonObject{{u"name"_s, name}, {u"email"_s, u"ann@example.com"_s}}}};
    };
    backend.answer("GET", u"/partners/8/"_s, Answer::json(partner(u"Ann Lee"_s)));
    backend.answer("PUT", u"/partners/8/"_s, Answer::json(partnerRowJson(8)));
    // A low window, so that the columns are taller than it and have a scroll position to keep.
    window->resize(1280, 380);
    auto *page = new PartnerProfileScreenDesktop(8);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    QCoreApplication::processEvents();
    // Held by a QPointer, so it turns null if the card is deleted and made again. The check at the
    // end is then about this very widget and not about a new one that looks the same.
    const QPointer<QWidget> breakdown = page->findChild<QWidget *>(u"statusBreakdown"_s);
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                EXPECT_TRUE(saveNameEdit(
                                    page, [&] { page->editPersonalDetails(); }, u"partnerPersonalDetailsForm"_s,
                                    u"contactPerson"_s, u"Ann Lee-Khan"_s, [&] {
                                        backend.answer("GET", u"/partners/8/"_s,
                                                       Answer::json(partner(u"Ann Lee-Khan"_s)));
                                    }));
                            }}));
    // One edit sends one save.
    EXPECT_EQ(backend.requestsTo("PUT", u"/partners/8/"_s).size(), 1);
    EXPECT_TRUE(breakdown && breakdown->isVisible()) << "an unchanged card stays as it is";
    shot(u"partner_profile_after_edit.png"_s);
}

// The personal details drawer opens over the profile with the partner's
// values in its fields.
TEST_F(PartnersWindowTest, PersonalDetailsDrawerShowsThePartnersValues)
{
    backend.answer("GET", u"/partners/9/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 9},
                                            {u"country"_s, u"India"_s},
                                            {u"user"_s, QJsonObject{{u"name"_s, u"Ravi Kumar"_s},
                                                                    {u"email"_s, u"ravi@example.com"_s},
                                                                    {u"contact"_s, u"+919876543210"_s},
                                                                    {u"nda_signed"_s, true}}}}));
    auto *page = new PartnerProfileScreenDesktop(9);
    ASSERT_TRUE(openPersonalDetails(page, [&] { page->editPersonalDetails(); }, u"partnerPersonalDetailsForm"_s));
    // Texts are collected from the whole window because the drawer lies over the profile. Labels
    // and buttons are read apart, since a button's caption is not a QLabel. The check is for the
    // title, the action button and the two agreements.
    QStringList shown;
    for (const QLabel *label : window->findChildren<QLabel *>())
        shown.append(test_support::shownText(label));
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        shown.append(button->text());
    for (const QString &text : {u"Edit Personal Details"_s, u"UPDATE"_s, u"NDA Signed"_s, u"Partnership Agreement"_s})
        EXPECT_TRUE(shown.contains(text)) << text.toStdString();
    shot(u"partner_personal_details_drawer.png"_s);
}

// The drawer read at its foot keeps what is typed while the countries
// arrive, a save the server refuses tells why and a save refused by its
// checks shows the e-mail's message.
TEST_F(PartnersWindowTest, PersonalDetailsDrawerKeepsWhatIsTypedAcrossItsRefills)
{
    backend.answer("GET", u"/partners/9/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 9},
                                            {u"user"_s, QJsonObject{{u"name"_s, u"Ravi Kumar"_s},
                                                                    {u"email"_s, u"ravi@example.com"_s}}}}));
    // Low enough that the form has to scroll, so that a refill which moved it would be noticed.
    window->resize(1280, 380);
    auto *page = new PartnerProfileScreenDesktop(9);
    QWidget *form = openPersonalDetails(page, [&] { page->editPersonalDetails(); }, u"partnerPersonalDetailsForm"_s);
    ASSERT_TRUE(form);
    // The checks run one after the other on the same open form, so each begins with what the one
    // before has typed and shown.
    for (const auto &[what, check] : personalDetailsRefills(form, u"phone"_s, u"/partners/9/"_s))
        EXPECT_TRUE(keepsPlace(check)) << what;
}

// A drawer closed by its barrier while its save runs: a save that went
// through still shows on the profile, and one the server refused is told.
TEST_F(PartnersWindowTest, PersonalDetailsClosedWhileSavingStillReloadsOrTells)
{
    // The partner as the server holds it. The helper is given the drawer's opener, the form's
    // name, the field to change and the address of the save, and drives the closing and both
    // outcomes.
    const QJsonObject partner{{u"id"_s, 9},
                              {u"user"_s, QJsonObject{{u"name"_s, u"Noor Ali"_s}, {u"email"_s, u"noor@example.com"_s}}}};
    auto *page = new PartnerProfileScreenDesktop(9);
    checkClosedWhileSaving(page, [&] { page->editPersonalDetails(); }, u"partnerPersonalDetailsForm"_s,
                           u"contactPerson"_s, u"/partners/9/"_s, partner);
}

// The partner's edit form and its personal details drawer each save one
// touched field and send every other key they send as the partner stores it
// (the person's keys read from "user").
TEST_F(PartnersWindowTest, EachPartnerFormSendsWhatItDidNotTouchAsStored)
{
    using namespace stored_fixture;
    // The stored values are awkward on purpose: spaces around the name, a padded state and a null
    // agreement. A form that trimmed them, or turned null into false, would change data the user
    // never touched, and the comparison would show it.
    const QJsonObject partner = record({
        {u"id"_s, 9},
        {u"group_name"_s, u"Partner"_s},
        {u"type"_s, u"Referral"_s},
        {u"country"_s, u"India"_s},
        {u"state"_s, padded()},
        {u"city"_s, u"Pune"_s},
        {u"user"_s, QJsonObject{{u"name"_s, u" Ravi Kumar "_s}, {u"email"_s, u"ravi@example.com"_s},
                                {u"contact"_s, u"+919876543210"_s}, {u"nda_signed"_s, QJsonValue::Null},
                                {u"partnership_agreement"_s, true}}},
    });
    // Says where a sent key is found in the stored record when the two differ. The form sends
    // "phone" at the top level, for one, while the record has it as "contact" inside "user".
    const StoredAt storedAt{{u"contactPerson"_s, {u"user"_s, u"name"_s}},
                            {u"email"_s, {u"user"_s, u"email"_s}},
                            {u"phone"_s, {u"user"_s, u"contact"_s}},
                            {u"nda_signed"_s, {u"user"_s, u"nda_signed"_s}},
                            {u"partnership_agreement"_s, {u"user"_s, u"partnership_agreement"_s}},
                            {u"role"_s, {u"group"_s}}};
    backend.answer("GET", u"/partners/9/"_s, Answer::json(partner));
    backend.answer("PUT", u"/partners/9/"_s, Answer::json(partner));
    // Gives an empty request when nothing was sent, since last() must not be called on an empty
    // list.
    const auto lastPut = [&] {
        const auto puts = backend.requestsTo("PUT", u"/partners/9/"_s);
        return puts.isEmpty() ? loopback::RecordedRequest{} : puts.last();
    };

    PartnersController &partners = PartnersController::findOrPut();
    // The edit form is tested through its controller alone: filled from the record, one field
    // changed, then saved. No screen is needed, because the controller builds what is sent.
    partners.prefillFromPartnerDetail(PartnerDetails::fromJson(StoredRecord::fromAnswer(partner)));
    partners.cityController.set(u"Nagpur"_s);
    ASSERT_TRUE(runTask(partners.savePartner(9)));
    EXPECT_TRUE(sentPartKeepsStored(lastPut(), partner, {{u"city"_s, u"Nagpur"_s}}, storedAt)) << "edit form";

    auto *page = new PartnerProfileScreenDesktop(9);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    page->editPersonalDetails();
    QWidget *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = window->findChild<QWidget *>(u"partnerPersonalDetailsForm"_s)) != nullptr; }));
    retype(form->findChild<DrawerTextField *>(u"email"_s), u"ravi@kumar.example"_s);
    form->findChild<EditDrawerHeader *>()->actionButton()->click();
    // The second PUT is the drawer's; the first came from the edit form above. Without waiting for
    // it, lastPut would still give the earlier request.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/partners/9/"_s) == 2; }));
    EXPECT_TRUE(sentPartKeepsStored(lastPut(), partner, {{u"email"_s, u"ravi@kumar.example"_s}}, storedAt))
        << "personal details drawer";
}

// Checks how the drawer turns a partner into field values and those values back into a request
// body. Most of it is about the phone number, which is shown as a dial code and a number but
// stored as one text.
TEST(PartnerDrawer, FirstValuesAndBody)
{
    PartnerDetails details;
    details.user.firstName = u"Ann"_s;
    details.user.lastName = u"Lee"_s;
    // A name of blanks counts as missing, so the contact person is put together from the first and
    // last name.
    details.user.name = u"  "_s;
    details.user.contact = u"+919876543210"_s;
    // The 44 is the code to fall back on. It isn't used here, since the stored number starts with
    // +91 and splits into 91 and 9876543210.
    partner_drawer::Values values = partner_drawer::initialValues(details, u"44"_s, QString());
    EXPECT_EQ(values.contactPerson, u"Ann Lee"_s);
    EXPECT_EQ(values.dialCode, u"91"_s);
    EXPECT_EQ(values.number, u"9876543210"_s);
    EXPECT_FALSE(values.country);

    details.user.contact = u"9876543210"_s;
    values = partner_drawer::initialValues(details, u"44"_s, QString());
    // The body needs the stored record to send an untouched field exactly as it was. The stored
    // number has no code, and without this the 44 shown beside it could end up in front of it.
    values.stored = StoredRecord::fromAnswer(
        {{u"user"_s, QJsonObject{{u"contact"_s, u"9876543210"_s}, {u"nda_signed"_s, false}}}});
    EXPECT_EQ(values.dialCode, u"44"_s) << "the detected country's code";
    // Left alone, the number goes back as stored; retyped, behind the code shown.
    EXPECT_EQ(partner_drawer::body(values).sentKeys().value(u"phone"_s), u"9876543210"_s);
    // The field is marked as edited along with its new number. The mark is what makes the body
    // join code and number: 44 and 9123456780 are sent as +449123456780.
    values.number = u"9123456780"_s;
    values.edited.mark(u"phone"_s);
    EXPECT_EQ(partner_drawer::body(values).sentKeys().value(u"phone"_s), u"+449123456780"_s);
    // A stored number that no dial code splits from is shown whole and goes
    // back untouched, not behind a second code.
    values.number = u"+49 555 10138"_s;
    EXPECT_EQ(partner_drawer::body(values).sentKeys().value(u"phone"_s), u"+49 555 10138"_s);
    values.number.clear();
    // value() of a key that isn't there is undefined, which equals neither an empty text nor
    // false. The checks for phone and nda_signed therefore prove that both keys are sent, while
    // country, which was never set, is left out.
    const QJsonObject body = partner_drawer::body(values).sentKeys();
    EXPECT_EQ(body.value(u"phone"_s), u""_s); // cleared: sent cleared
    EXPECT_FALSE(body.contains(u"country"_s));
    EXPECT_EQ(body.value(u"nda_signed"_s), false);

    // The server's own detail is shown when the body can be read as JSON. A body of another kind,
    // such as an HTML error page, gives the general text and isn't shown to the user.
    ApiResponse refused;
    refused.statusCode = 400;
    refused.body = R"({"detail":"Email taken"})";
    EXPECT_EQ(partner_drawer::saveErrorText(refused), u"Email taken"_s);
    refused.body = "<html>oops</html>";
    EXPECT_EQ(partner_drawer::saveErrorText(refused), u"Failed to update partner"_s);
    // Blanks around the address are allowed, but the part after the @ needs a dot.
    EXPECT_TRUE(partner_drawer::isEmailAddress(u" ann@example.com "_s));
    EXPECT_FALSE(partner_drawer::isEmailAddress(u"ann@example"_s));
}

// The desktop add forms' phone box shows the code the form holds, also when
// the code changes after the form opened (the detected country arriving),
// so the number is saved with the code the user saw.
TEST_F(PartnersWindowTest, AddFormsPhoneBoxFollowsTheHeldDialCode)
{
    backend.answer("GET", u"/business/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    // One row for each add form: how to open it and the controller values behind its phone box.
    // The values are pointers into controllers that outlive the form.
    struct Form {
        const char *what;
        std::function<QWidget *()> open;
        platform::Rx<std::optional<QString>> *dialCode;
        platform::RxString *number;
    };
    PartnersController &partners = PartnersController::findOrPut();
    BusinessController &business = BusinessController::findOrPut();
    const QList<Form> forms{
        {"partner", [] { return new AddPartnerScreenDesktop; }, &partners.phoneDialCode, &partners.phoneController},
        {"business", [] { return new AddBusinessScreenDesktop; }, &business.phoneDialCode, &business.formPhoneNumber},
    };
    for (const Form &f : forms) {
        QWidget *form = f.open();
        window->layout()->addWidget(form);
        window->show();
        auto *phone = form->findChild<PhoneNumberField *>();
        ASSERT_NE(phone, nullptr) << f.what;
        // Set after the form is open, so the box has to follow the change and can't just read the
        // code once when it is made. The controller holds the bare digits and the box puts the
        // plus in front.
        f.dialCode->set(std::nullopt);
        EXPECT_EQ(phone->dialCodeText(), u"+91"_s) << f.what << ": none held shows India's";
        f.dialCode->set(u"44"_s);
        EXPECT_EQ(phone->dialCodeText(), u"+44"_s) << f.what;
        f.number->set(u"7700900123"_s);
        EXPECT_EQ(phone->number(), u"7700900123"_s) << f.what;
        delete form;
    }
}

// Follows the add form from opening to a refused save. The fields live in the controller, so the
// test sets them there and reads the result from the form's boxes.
TEST_F(PartnersWindowTest, AddPartnerFormChecksItsFields)
{
    backend.answer("GET", u"/business/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    PartnersController &controller = PartnersController::findOrPut();
    controller.emailController.set(u"left@over.example"_s); // from an earlier visit
    auto *form = new AddPartnerScreenDesktop;
    window->layout()->addWidget(form);
    window->show();
    EXPECT_TRUE(controller.emailController().isEmpty()) << "each opening starts empty";
    shot(u"add_partner_desktop.png"_s);
    // Business Name, Business Type and Country are searchable dropdowns.
    SearchableDropdownField<QString> *type = form->picker(u"Business Type"_s);
    ASSERT_NE(type, nullptr);
    // With nothing chosen, shownText gives the hint, so the text alone can't tell a hint from a
    // choice. showsHint is what tells them apart.
    EXPECT_EQ(type->shownText(), u"Solution"_s) << "the hint";
    EXPECT_TRUE(type->showsHint());
    type->open();
    ASSERT_NE(type->panel(), nullptr);
    type->panel()->setQuery(u"tech"_s);
    EXPECT_EQ(type->panel()->shownLabels(), QStringList{u"Technology"_s});
    // The row number counts the rows left by the search, so 0 is "Technology" here and not the
    // first type in the full list.
    type->panel()->pickShownRow(0);
    EXPECT_EQ(controller.selectedType(), u"Technology"_s);
    EXPECT_EQ(type->shownText(), u"Technology"_s);
    ASSERT_NE(form->picker(u"Business Name"_s), nullptr);
    EXPECT_EQ(form->picker(u"Business Name"_s)->shownText(), u"eg: Norvale Pvt Ltd"_s);
    ASSERT_NE(form->picker(u"Country"_s), nullptr);
    EXPECT_EQ(form->picker(u"Country"_s)->shownText(), u"eg: India"_s);
    // Takes the choice back, so that the checks further down start without a type.
    controller.selectedType.set(std::nullopt);

    // The agreements' blue tick boxes flip their flags, the label included.
    auto *nda = form->findChild<QPushButton *>(u"partnerNda"_s);
    ASSERT_NE(nda, nullptr);
    EXPECT_TRUE(test_support::findIcon(nda, u"checkbox_off"_s));
    nda->click();
    EXPECT_TRUE(controller.ndaSigned());
    EXPECT_TRUE(test_support::findIcon(nda, u"checkbox_on"_s));
    nda->click();
    EXPECT_FALSE(controller.ndaSigned());

    struct Case {
        QString email, password, field, message;
    };
    // Each row breaks one rule: a domain ending of one letter, a password of five characters, and
    // six blanks, which are long enough but count as no password at all. The spaces around the
    // first address are not what is wrong with it.
    const Case cases[] = {
        {u" ann@example.c "_s, u"secret1"_s, u"Email"_s, u"Enter a valid email"_s},
        {u"ann@example.com"_s, u"12345"_s, u"Password"_s, u"Password must be at least 6 characters"_s},
        {u"ann@example.com"_s, u"      "_s, u"Password"_s, u"Password is required"_s},
    };
    for (const Case &c : cases) {
        controller.emailController.set(c.email);
        controller.passwordController.set(c.password);
        EXPECT_EQ(AddPartnerScreenDesktop::validate(controller).value(c.field), c.message) << c.email.toStdString();
    }
    // Everything but the business name is filled in, so the save can only be stopped by that
    // field. No POST may go out when a check fails.
    controller.emailController.set(u"ann@example.com"_s);
    controller.passwordController.set(u"secret1"_s);
    controller.contactPersonController.set(u"Ann"_s);
    controller.selectedType.set(u"Technology"_s);
    EXPECT_FALSE(runTask(form->save()));
    EXPECT_EQ(form->shownError(u"Business Name"_s), u"Business name is required"_s);
    EXPECT_EQ(backend.countOf("POST", u"/partners/"_s), 0);

    // A field in error wears the red border; the others keep theirs.
    controller.emailController.set(u"ann@example.c"_s);
    EXPECT_FALSE(runTask(form->save()));
    auto *email = form->findChild<QLineEdit *>(u"fieldEmail"_s);
    auto *person = form->findChild<QLineEdit *>(u"fieldContactPerson"_s);
    ASSERT_TRUE(email && person);
    // The mark is a property on the box. The contact person was filled in, so its box must stay
    // unmarked, which shows that errors are set field by field.
    EXPECT_TRUE(email->property("error").toBool());
    EXPECT_FALSE(person->property("error").toBool());
    EXPECT_EQ(email->palette().color(QPalette::PlaceholderText).name(), QColor(0x677489).name()) << "the hint's grey";
    shot(u"add_partner_desktop_errors.png"_s);
    controller.emailController.set(u"ann@example.com"_s);
    // The save still fails, because the business name is missing. What is checked is that the
    // e-mail's mark goes at the next attempt and doesn't wait for the whole form to be right.
    EXPECT_FALSE(runTask(form->save()));
    EXPECT_FALSE(email->property("error").toBool()) << "mended, the mark goes";
}

// What is typed at the foot of the add form stays where it is while the
// countries and the business accounts arrive in their pickers and a save
// refused by its checks shows the fields' messages.
TEST_F(PartnersWindowTest, AddPartnerFormKeepsWhatIsTypedAcrossItsRefills)
{
    backend.answer("GET", u"/business/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    window->resize(1280, 380);
    auto *form = new AddPartnerScreenDesktop;
    window->layout()->addWidget(form);
    window->show();
    // City is the box that is typed in for the three rounds below. Each round adds to it, and no
    // round may lose what the earlier ones left.
    auto *city = form->findChild<QLineEdit *>(u"fieldCity"_s);
    auto &countries = platform::Locator::instance().find<CountryController>();
    // The landed condition makes sure that the new countries have reached the picker. Without it,
    // the box would seem to keep its place simply because nothing had arrived yet.
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = city,
                            .typed = u"Pune"_s,
                            .reload = [&] { countries.countries.assignAll({u"Atlantis"_s, u"India"_s}); },
                            .at = 1,
                            .landed = [&] { return form->picker(u"Country"_s)->items().contains(u"Atlantis"_s); }}))
        << "the countries arriving";
    // The first answer had no accounts, so the name in this one appears in the picker only after
    // the fetch below has been answered.
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 3}, {u"business_name"_s, u"Acme"_s}}}}}));
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = city,
                            .typed = u" East"_s,
                            .reload = [&] { runTask(BusinessController::findOrPut().fetchBusiness()); },
                            .at = 1,
                            .landed = [&] { return form->picker(u"Business Name"_s)->items().contains(u"Acme"_s); }}))
        << "the business accounts arriving";
    EXPECT_TRUE(keepsPlace({.page = form, .field = city, .typed = u"s"_s, .reload = [&] {
                                EXPECT_FALSE(runTask(form->save()));
                            }, .at = 1}))
        << "a save refused by its checks";
}

// Builds the page through the registries, the way the shell does, to check that the role decides
// between the screen and the refusal.
TEST_F(PartnersWindowTest, PagesFollowTheRoleTheSidebarChecks)
{
    // The registries are shared by the whole test program. Emptying them first makes sure that the
    // pages found below come from this registration, and emptying them at the end leaves nothing
    // for other tests.
    ShellPages::clear();
    AppPages::clearPages();
    registerPartnersFeature();
    EXPECT_TRUE(AppPages::hasPage(u"/partners"_s));
    EXPECT_TRUE(AppPages::hasPage(u"/add-new-partner"_s));
    AccessController &access = AccessController::ensureRegistered();
    // The role is set before create is called, since the widget is picked for the role at that
    // moment. A partner gets the refusal and an admin the screen itself.
    access.role.set(UserRole::partner);
    std::unique_ptr<QWidget> denied(ShellPages::create(u"PartnersScreenDesktop"_s, u"Partners"_s));
    EXPECT_EQ(denied->objectName(), u"partnersDenied"_s);
    access.role.set(UserRole::admin);
    std::unique_ptr<QWidget> page(ShellPages::create(u"PartnersScreenDesktop"_s, u"Partners"_s));
    EXPECT_EQ(page->objectName(), PartnersScreenDesktop::kPageId);
    page.reset();
    ShellPages::clear();
    AppPages::clearPages();
}

// A refused profile says so with Retry, not "Partner not found"; a long value
// is cut after three lines with "Read more".
TEST_F(PartnersWindowTest, ARefusedProfileShowsItsFailureAndLongValuesClamp)
{
    // The first load is refused so that the screen has a failure to show. The same address is
    // answered properly before Retry is clicked.
    backend.answer("GET", u"/partners/9/"_s, Answer::detail(500, u"profile down"_s));
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    auto *page = new PartnerProfileScreenDesktop(9);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"failed"_s; }));
    auto *failed = page->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->title(), u"Could not load partner"_s);

    // The phrase has 23 characters, so twelve of them make 276, or 275 once the last space is
    // trimmed: far more than three lines in its column.
    const QString address = u"Unit 4, Harbour Works, "_s.repeated(12).trimmed();
    backend.answer("GET", u"/partners/9/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 9}, {u"address"_s, address}, {u"user"_s, QJsonObject{{u"name"_s, u"Ann"_s}}}}));
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    // Whether the text is cut depends on the width it gets, so the layout has to run before the
    // value is asked.
    QCoreApplication::processEvents();
    QWidget *field = page->findChild<QWidget *>(u"field_Address"_s);
    ASSERT_NE(field, nullptr);
    auto *value = field->findChild<ClampedTextReadMore *>(u"fieldValue"_s);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->isClamped());
    EXPECT_TRUE(value->showsLink());
    EXPECT_TRUE(value->shownText().endsWith(u"…"_s));
}

// A long business name keeps to one line in the profile card, cut with "…",
// and leaves the card the width of its column: the tiles stay inside it.
TEST_F(PartnersWindowTest, ALongBusinessNameIsCutInsideTheProfileCard)
{
    const QString kLong = u"Northern Distribution Partners International Holdings Limited"_s;
    backend.answer("GET", u"/partners/9/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 9}, {u"business_name"_s, kLong},
                                            {u"user"_s, QJsonObject{{u"name"_s, u"Ann Lee"_s}}}}));
    auto *page = new PartnerProfileScreenDesktop(9);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    // Drawing the page once makes the pending layout happen, so the widths and the cut text below
    // are the final ones.
    page->grab();
    auto *label = page->findChild<ElidedLabel *>(u"profileBusiness"_s);
    ASSERT_NE(label, nullptr);
    // The grandparent again, as for the e-mail in the profile test. The name's minimum width must
    // not push this card past 280, which is what an uncut label would do.
    QWidget *card = label->parentWidget()->parentWidget();
    EXPECT_LE(card->width(), 280);
    EXPECT_TRUE(card->rect().contains(QRect(label->mapTo(card, QPoint(0, 0)), label->size())));
    EXPECT_TRUE(label->isCut());
    EXPECT_EQ(label->text(), kLong);
    EXPECT_EQ(label->toolTip(), kLong);
    // The tiles have no name to find them by, so they are known by the start of their tooltip.
    // Hidden ones are passed over, since their place in the card has no meaning.
    for (QWidget *tile : card->findChildren<QWidget *>()) {
        if (tile->isVisibleTo(card) && tile->toolTip().startsWith(u"WhatsApp"_s))
            EXPECT_TRUE(card->rect().contains(QRect(tile->mapTo(card, QPoint(0, 0)), tile->size())));
    }
}

// The partners' table and a saved list's keep the reader's place when they
// are refreshed and the answer differs (a partner more, records renamed).
TEST_F(PartnersWindowTest, DesktopTablesKeepTheReadersPlaceAcrossARefresh)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    window->resize(1280, 560);
    auto *page = new PartnersScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    PartnersController &controller = platform::Locator::instance().find<PartnersController>();
    ASSERT_TRUE(waitUntil([&] { return controller.partners.size() == 20 && !controller.isLoading(); }));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // One partner more in the backend, so the refreshed answer is not
                                // the same as the one shown and the table really has something to
                                // take in.
                                ++rows;
                                // An ASSERT inside this lambda leaves the lambda and not the test,
                                // so the place is still compared after a failed refresh.
                                ASSERT_TRUE(clickShownRefresh(page));
                                ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));
                            }}))
        << "the partners";
    delete page;

    // Read by the handler on each request, so setting it before the refresh renames the 30 records
    // without a new answer. The ids stay the same, which means that the rows are the same ones
    // under new names.
    QString suffix;
    backend.handle("GET", u"/lists/4/"_s, [&](const loopback::RecordedRequest &) {
        QJsonArray records;
        for (int i = 1; i <= 30; ++i)
            records.append(QJsonObject{{u"id"_s, i}, {u"object_id"_s, 100 + i},
                                       {u"record_data"_s, QJsonObject{{u"name"_s, u"Partner %1"_s.arg(i) + suffix}}}});
        return Answer::json(QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Resellers"_s}, {u"list_records"_s, records}});
    });
    auto *detail = new PartnerListDetailScreenDesktop(4);
    window->layout()->addWidget(detail);
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"table"_s; }));
    EXPECT_TRUE(keepsPlace({.page = detail, .reload = [&] {
                                suffix = u" (renamed)"_s;
                                detail->refresh();
                                // The state is "table" before and after the refresh, so it can't
                                // tell when the answer is in. The wait looks for the new names on
                                // the screen instead.
                                ASSERT_TRUE(waitUntil([&] {
                                    return keeps_place_detail::shownTexts(detail, nullptr).join(u' ').contains(u"(renamed)"_s);
                                }));
                            }}))
        << "a saved list";
}
