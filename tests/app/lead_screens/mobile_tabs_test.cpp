// The three tabs of the small-screen lead detail against the loopback
// backend: what they show and the requests their actions send.

#include "tests/app/lead_screens/mobile_fixture.h"

#include "app/lead_screens/mobile/lead_activity_logs_tab.h"
#include "app/lead_screens/mobile/lead_allocation_tab.h"
#include "app/lead_screens/mobile/lead_log_entry_view.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lead_screens/mobile/lead_overview_tab.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"

#include <QApplication>
#include <QMouseEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

// ---- Overview ---------------------------------------------------------------

TEST_F(MobileLeadTest, OverviewOfAnEmptyLeadShowsOnlyTheFixedParts)
{
    startLeads();
    // Written by hand instead of with leadRecord(), whose name and email would fill the Basic
    // Information rows. The record has a deletion date but no "deleted" flag, so the date alone
    // must not bring up the "Deleted On" row.
    answerLead(QJsonObject{{QStringLiteral("id"), 42}, {QStringLiteral("city"), QStringLiteral("Not Available")},
                           {QStringLiteral("deleted_on"), QStringLiteral("2024-01-02T10:00:00Z")}});
    LeadDetailsScreen *screen = openAndLoad(42);
    LeadOverviewTab *tab = screen->overviewTab();
    // The pictures of what is missing: no company, no contact, no activity,
    // no partner, no log; and the allocation toolbar's own icons.
    const QList<std::pair<QObject *, const char *>> icons{
        {tab, "building"}, {tab, "person"}, {tab, "activity"}, {tab, "plus"},
        {screen->allocationTab(), "groups"}, {screen->allocationTab(), "plus"},
        {screen->allocationTab(), "checklist"}, {screen->allocationTab(), "remove_circle"},
        {screen->activityTab(), "history"}};
    // The icon's name is streamed into the failure, since one expectation serves the whole list.
    for (const auto &[root, name] : icons)
        EXPECT_NE(test_support::findIcon(root, QString::fromLatin1(name)), nullptr) << name;
    // The list is compared in order, so this fixes both which sections an empty lead has and their
    // sequence. A section without rows, such as Basic Information here, still keeps its title.
    EXPECT_EQ(tab->sectionTitles(),
              (QStringList{"Data Highlights", "Business Information", "Basic Information", "Professional Details",
                           "Social Media Links", "Technologies", "Lead Engagement", "Financial Information",
                           "Retail Information", "Associated Company", "Associated Contacts"}));
    // "Deleted On" only for a deleted lead; a stored "Not Available" hides like an empty field.
    EXPECT_EQ(tab->rowCaptions(QStringLiteral("Data Highlights")), QStringList{QStringLiteral("Deleted")});
    // A record with no "deleted" key reads as "No"; the row does not vanish as other empty fields
    // do.
    EXPECT_EQ(tab->rowValue(QStringLiteral("Data Highlights"), QStringLiteral("Deleted")), QStringLiteral("No"));
    EXPECT_TRUE(tab->rowCaptions(QStringLiteral("Basic Information")).isEmpty());
    // The record has no "business_info" at all, yet each switch must exist and be off. The
    // assertion stops the test before a missing switch would be dereferenced.
    for (const auto &[label, key] : LeadOverviewTab::businessSwitches()) {
        ASSERT_NE(tab->businessSwitch(key), nullptr) << key.toStdString();
        EXPECT_FALSE(tab->businessSwitch(key)->isOn());
    }
    EXPECT_EQ(tab->companyCardText(), QStringLiteral("No company associated"));
    EXPECT_EQ(tab->contactCardText(), QStringLiteral("No contact associated"));
    EXPECT_EQ(tab->sectionActionText(QStringLiteral("Associated Company")), QStringLiteral("Add"));
    EXPECT_EQ(tab->sectionActionText(QStringLiteral("Basic Information")), QStringLiteral("Edit"));
    // Data Highlights cannot be edited, so it has no action widget at all, not one with an empty
    // text.
    EXPECT_EQ(tab->sectionAction(QStringLiteral("Data Highlights")), nullptr);
    EXPECT_EQ(tab->activityState(), QStringLiteral("empty"));
}

TEST_F(MobileLeadTest, OverviewRowsCardsAndBadge)
{
    startLeads();
    // The ids 9 and 5 in these paths are the ones the record below names as its company and
    // contact. Both replies are registered before the screen opens, because the tab asks for them
    // as part of showing the lead.
    backend.answer("GET", QStringLiteral("/companies/9/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("id"), 9}, {QStringLiteral("name"), QString()},
                                                      {QStringLiteral("company_name"), QStringLiteral("Acme")},
                                                      {QStringLiteral("website"), QStringLiteral("acme.io")}}));
    backend.answer("GET", QStringLiteral("/contacts/5/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("id"), 5}, {QStringLiteral("name"), QStringLiteral(" ")},
                                                      {QStringLiteral("mobile_phone"), QString()},
                                                      {QStringLiteral("corporate_phone"), QStringLiteral("123")}}));
    // Each field probes one display rule: an upper-case status, a proper timestamp, a text that is
    // no date, a true "deleted" flag and a single business flag.
    answerLead(leadRecord(42, {{QStringLiteral("email_status"), QStringLiteral("VERIFIED")},
                               {QStringLiteral("created_on"), QStringLiteral("2024-03-05T14:07:00Z")},
                               {QStringLiteral("updated_at"), QStringLiteral("yesterday")},
                               {QStringLiteral("deleted"), true},
                               {QStringLiteral("deleted_on"), QStringLiteral("2024-03-06T08:00:00Z")},
                               {QStringLiteral("associated_company"), 9},
                               {QStringLiteral("associated_contact"), 5},
                               {QStringLiteral("business_info"), QJsonObject{{QStringLiteral("pan_shared"), true}}}}));
    LeadOverviewTab *tab = openAndLoad(42)->overviewTab();
    EXPECT_EQ(tab->rowCaptions(QStringLiteral("Data Highlights")),
              (QStringList{"Created On", "Updated At", "Deleted", "Deleted On"}));
    // The timestamp 2024-03-05T14:07:00Z becomes "Mar 05, 2024, 14:07": the hour stays as stored
    // and is shown in 24-hour form.
    EXPECT_EQ(tab->rowValue(QStringLiteral("Data Highlights"), QStringLiteral("Created On")),
              QStringLiteral("Mar 05, 2024, 14:07"));
    // A value that cannot be read as a date is shown as it came, so the reader still sees what the
    // backend holds.
    EXPECT_EQ(tab->rowValue(QStringLiteral("Data Highlights"), QStringLiteral("Updated At")), QStringLiteral("yesterday"));
    // The badge changes "VERIFIED" to "Verified", so the letter case of the stored status does not
    // reach the screen.
    EXPECT_EQ(tab->emailBadgeText(), QStringLiteral("Verified"));
    EXPECT_TRUE(tab->businessSwitch(QStringLiteral("pan_shared"))->isOn());
    // `name` present but empty wins over `company_name`; an empty mobile phone hides the phone row.
    EXPECT_EQ(tab->companyCardText(), QString());
    EXPECT_EQ(tab->rowCaptions(QStringLiteral("Associated Company")), QStringList{QStringLiteral("Website")});
    // The contact's name is one space, which counts as no name. The company's name above is truly
    // empty and stays an empty text, so the two cards treat a blank name differently.
    EXPECT_EQ(tab->contactCardText(), QStringLiteral("Not Available"));
    // The corporate phone "123" is not used as a substitute: the mobile phone key is present, and
    // its empty value settles the matter.
    EXPECT_TRUE(tab->rowCaptions(QStringLiteral("Associated Contacts")).isEmpty());
    // A linked contact turns the section's action into "Edit", where the company section of an
    // empty lead offers "Add".
    EXPECT_EQ(tab->sectionActionText(QStringLiteral("Associated Contacts")), QStringLiteral("Edit"));
}

TEST_F(MobileLeadTest, ASwitchSendsItsOneFlagAndShowsTheReloadedValue)
{
    startLeads();
    answerLead(leadRecord(42));
    LeadDetailsScreen *screen = openAndLoad(42);
    // These replies are registered after the first load, so the lead opens with the flag off. The
    // changed record can reach the screen only through a second request, which is how the test
    // tells a reload from a switch that flips by itself.
    backend.answer("POST", QStringLiteral("/records/42/update_business_stage/"),
                   loopback::Answer::json(QJsonObject{}));
    backend.answer("GET", QStringLiteral("/records/42/"),
                   loopback::Answer::json(leadRecord(42, {{QStringLiteral("business_info"),
                                                           QJsonObject{{QStringLiteral("no_show"), true}}}})));
    screen->overviewTab()->businessSwitch(QStringLiteral("no_show"))->click();
    // Until the reload the switch shows the record's value.
    EXPECT_FALSE(screen->overviewTab()->businessSwitch(QStringLiteral("no_show"))->isOn());
    // The switch is looked up again at each poll, so the check holds even if the reload builds a
    // new one.
    ASSERT_TRUE(waitUntil([&] { return screen->overviewTab()->businessSwitch(QStringLiteral("no_show"))->isOn(); }));
    const auto posts = backend.requestsTo("POST", QStringLiteral("/records/42/update_business_stage/"));
    ASSERT_EQ(posts.size(), 1);
    // The raw bytes are compared, so any further flag in the body would fail. QJsonObject keeps
    // its keys sorted, which makes "lead_id" before "no_show" a stable order to rely on.
    EXPECT_EQ(posts.first().body, QByteArray(R"({"lead_id":42,"no_show":true})"));
    // The message is waited for because nothing here fixes whether it appears before or after the
    // reloaded value.
    EXPECT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("Updated successfully")); }));
}

TEST_F(MobileLeadTest, ContactPickerLinksTheChosenIdNotAName)
{
    startLeads();
    answerLead(leadRecord(42));
    LeadOverviewTab *tab = openAndLoad(42)->overviewTab();
    // The two contacts share the full name "Sam Lee" and differ by id alone, so a lookup by label
    // could not tell which of them was picked.
    const QJsonArray contacts{QJsonObject{{QStringLiteral("id"), 11}, {QStringLiteral("name"), QStringLiteral("Sam")},
                                          {QStringLiteral("last_name"), QStringLiteral("Lee")}},
                              QJsonObject{{QStringLiteral("id"), 12}, {QStringLiteral("name"), QStringLiteral("Sam")},
                                          {QStringLiteral("last_name"), QStringLiteral("Lee")}}};
    backend.answer("GET", QStringLiteral("/contacts/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("results"), contacts}}));
    backend.answer("PATCH", QStringLiteral("/records/42/"), loopback::Answer::json(QJsonObject{}));
    // Not run to its end with runTask(): the test has to go on and choose in the sheet while the
    // association is still pending.
    tab->associateContact();
    UnifiedPickerBottomSheet *sheet = nullptr;
    // The lambda also stores the sheet it finds. Finding it is not enough, since the sheet can
    // exist before its first page of contacts has arrived, so the two rows are awaited as well.
    ASSERT_TRUE(waitUntil([&] {
        sheet = window->findChild<UnifiedPickerBottomSheet *>();
        return sheet && sheet->loadedLabels().size() == 2;
    }));
    const auto page = backend.requestsTo("GET", QStringLiteral("/contacts/")).last();
    // The picker asks for the first page of twenty, newest first; the minus sign makes the
    // ordering descending.
    EXPECT_EQ(page.rawQuery, QStringLiteral("page=1&page_size=20&ordering=-createdAt"));
    EXPECT_EQ(sheet->loadedLabels(), (QStringList{"Sam Lee", "Sam Lee"}));
    // Picks the second of the two namesakes. Code that went back from the name to a contact would
    // meet 11 first and send the wrong id.
    sheet->rowFor(12)->click();
    sheet->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("Contact assigned successfully")); }));
    const auto patches = backend.requestsTo("PATCH", QStringLiteral("/records/42/"));
    ASSERT_EQ(patches.size(), 1);
    // The whole object is compared, so the request may carry the contact's id and nothing else of
    // the lead.
    EXPECT_EQ(patches.first().jsonObject(), (QJsonObject{{QStringLiteral("contact_id"), 12}}));
    // One request comes from openAndLoad() and the second from the reload after linking. It is
    // awaited, as it may follow the toast.
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/records/42/")) == 2; }));
}

TEST_F(MobileLeadTest, CompanyLinkOutcomes)
{
    startLeads();
    answerLead(leadRecord(42));
    LeadOverviewTab *tab = openAndLoad(42)->overviewTab();
    // An empty choice ends the task quietly: no request goes out and no toast appears, neither for
    // success nor for failure.
    runTask(tab->linkCompany({}));
    EXPECT_EQ(backend.countOf("PATCH", QStringLiteral("/records/42/")), 0);
    EXPECT_TRUE(toasts().isEmpty());

    // The refusal's own text is "no", while the toast expected below is the tab's general wording.
    backend.answer("PATCH", QStringLiteral("/records/42/"), loopback::Answer::detail(400, QStringLiteral("no")));
    runTask(tab->linkCompany({7}));
    // That the PATCH is still the last request also shows that no reload follows a refused link.
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{QStringLiteral("associated_company"), 7}}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Failed to assign company")));
    EXPECT_EQ(overlay->layerCount(), 0); // the progress dialog is gone
}

// ---- Allocation -------------------------------------------------------------

namespace {

// Extras are applied after the two fixed keys, so a case can override the partner id or the name
// as well as add fields.
QJsonObject assignment(qint64 partnerId, const QString &business, QJsonObject extra = {})
{
    QJsonObject map{{QStringLiteral("partner_id"), partnerId}, {QStringLiteral("business_name"), business}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

TEST_F(MobileLeadTest, PartnerCardsReadTheirAssignment)
{
    startLeads();
    struct Case {
        const char *what;
        QJsonObject map;
        // "title" and "assigned" are not captions of rows: they select title() and assignedText()
        // below, and any other text is looked up with rowValue().
        QString caption;
        QString value;
    };
    // Several pairs separate a missing key from an empty one. A missing "assigned_at" gives no
    // text at all, while an empty one gives "Assigned: N/A". "viewed" is translated when it is a
    // boolean, shown as it is when it is text, and "N/A" when missing.
    const QList<Case> cases{
        {"business name before partner name",
         {{QStringLiteral("business_name"), QStringLiteral("Biz")}, {QStringLiteral("partner_name"), QStringLiteral("P")}},
         QStringLiteral("title"), QStringLiteral("Biz")},
        {"no name key", {}, QStringLiteral("title"), QStringLiteral("Unknown Partner")},
        {"no status", {}, QStringLiteral("Status"), QStringLiteral("N/A")},
        {"status in_progress", {{QStringLiteral("status"), QStringLiteral("in_progress")}}, QStringLiteral("Status"),
         QStringLiteral("In Progress")},
        {"viewed true", {{QStringLiteral("viewed"), true}}, QStringLiteral("Viewed"), QStringLiteral("Yes")},
        {"viewed as text", {{QStringLiteral("viewed"), QStringLiteral("maybe")}}, QStringLiteral("Viewed"),
         QStringLiteral("maybe")},
        {"viewed missing", {}, QStringLiteral("Viewed"), QStringLiteral("N/A")},
        {"empty assigned_at", {{QStringLiteral("assigned_at"), QString()}}, QStringLiteral("assigned"),
         QStringLiteral("Assigned: N/A")},
        {"no assigned_at", {}, QStringLiteral("assigned"), QString()},
        {"empty remark hidden", {{QStringLiteral("remark"), QString()}}, QStringLiteral("Remark"), QString()},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, as the cases share one expectation.
        SCOPED_TRACE(c.what);
        PartnerAssignmentCard card(c.map, false, false);
        const QString shown = c.caption == u"title"      ? card.title()
                              : c.caption == u"assigned" ? card.assignedText()
                                                         : card.rowValue(c.caption);
        EXPECT_EQ(shown, c.value);
    }
    // The colour is looked up with the raw status "in_progress", not with the label "In Progress"
    // that the row shows. Passing the label to getStatusColor() would be a different lookup.
    PartnerAssignmentCard progress({{QStringLiteral("status"), QStringLiteral("in_progress")}}, false, false);
    EXPECT_EQ(progress.badgeColor(QStringLiteral("Status")), getStatusColor(QStringLiteral("in_progress")));
}

// The partner a card unassigns: its `partner_id`; the row's own `id` only
// when the row names no partner id at all. A null partner id names none.
TEST(PartnerAssignmentCardIds, ThePartnerIdAlone)
{
    // An id of 0 means that no partner is named. The null case shows the difference from a missing
    // key: with id 5 and a null "partner_id" the result is 0, and only without the key does the
    // row's 5 count. An id sent as the text "12" is read as the number 12.
    const struct { const char *what; QJsonObject row; qint64 id; } cases[] = {
        {"partner id", {{QStringLiteral("id"), 5}, {QStringLiteral("partner_id"), 11}}, 11},
        {"partner id as text", {{QStringLiteral("partner_id"), QStringLiteral("12")}}, 12},
        {"null partner id", {{QStringLiteral("id"), 5}, {QStringLiteral("partner_id"), QJsonValue()}}, 0},
        {"no partner id", {{QStringLiteral("id"), 5}}, 5},
        {"nothing", {}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PartnerAssignmentCard::partnerIdOf(c.row), c.id) << c.what;
}

TEST_F(MobileLeadTest, UnassignReportsEachPartnersOutcome)
{
    startLeads();
    // Three partners let one refusal fall between two successes, so both the count and the name in
    // the messages can be checked.
    answerLead(leadRecord(42, {{QStringLiteral("partner_assignments"),
                                QJsonArray{assignment(1, QStringLiteral("Alpha")), assignment(2, QStringLiteral("Beta")),
                                           assignment(3, QStringLiteral("Gamma"))}}}));
    LeadDetailsScreen *screen = openAndLoad(42);
    // The allocation page is brought to the front first, because the taps below are mouse events
    // sent to its cards.
    screen->tabBar()->setCurrentIndex(1);
    LeadAllocationTab *tab = screen->allocationTab();
    ASSERT_EQ(tab->cards().size(), 3);
    // The reply depends on the request's body: partner 2 is refused with 400 and the others get an
    // empty success. The handler stays in force until another one is set for the same path.
    backend.handle("DELETE", QStringLiteral("/records/unassign_partners_from_lead/"),
                   [](const loopback::RecordedRequest &request) {
                       return request.jsonObject().value(QStringLiteral("partner_id")).toInteger() == 2
                                  ? loopback::Answer::detail(400, QStringLiteral("not assigned"))
                                  : loopback::Answer::noContent();
                   });
    // Cards are picked by a tap, in selection mode only (the tapped card is redrawn under the tap).
    const auto tap = [&](qint64 id) {
        // The cards are fetched anew for each tap, so no pointer from before a redraw is used. The
        // return ends the lambda at the first match, and running past the loop means that the
        // partner has no card, which is reported as a failure.
        for (PartnerAssignmentCard *card : tab->cards()) {
            if (card->partnerId() == id)
                return QTest::mouseClick(card, Qt::LeftButton);
        }
        ADD_FAILURE() << "no card for partner " << id;
    };
    // Outside selection mode a tap on a card selects nothing.
    tap(1);
    EXPECT_TRUE(tab->selectedPartnerIds().isEmpty());
    tab->toggleSelectionMode();
    // A tap on a selected card takes it out again, and a later tap puts it at the end. Step by
    // step: 3 gives {3}, 1 gives {3,1}, 2 gives {3,1,2}, 1 gives {3,2}, and the last 1 gives
    // {3,2,1}.
    for (qint64 id : {3, 1, 2, 1, 1})
        tap(id);
    EXPECT_EQ(tab->selectedPartnerIds(), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(tab->selectedCountText(), QStringLiteral("3 selected"));
    runTask(tab->unassignSelectedPartners());

    QList<qint64> sent;
    // Each partner has a request of its own, and each request must name the lead as well as the
    // partner.
    for (const auto &request : backend.requestsTo("DELETE", QStringLiteral("/records/unassign_partners_from_lead/"))) {
        EXPECT_EQ(request.jsonObject().value(QStringLiteral("lead_id")).toInteger(), 42);
        sent.append(request.jsonObject().value(QStringLiteral("partner_id")).toInteger());
    }
    // Requests go out in the order of selection, not of the cards. Partner 1 comes after the
    // refused partner 2, so one refusal does not stop the rest.
    EXPECT_EQ(sent, (QList<qint64>{3, 2, 1}));
    // Three selected less one refused gives the 2 in the message. The refused partner is told
    // apart by its business name, not by its id.
    EXPECT_TRUE(toasts().contains(QStringLiteral("2 partner(s) unassigned successfully")));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Failed to unassign Beta")));
    // The first load and one reload make two: the lead is fetched once after the whole batch, not
    // after each partner.
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/records/42/")), 2);
    // The refused one stays selected for another try.
    EXPECT_TRUE(tab->isSelectionMode());
    EXPECT_EQ(tab->selectedPartnerIds(), QList<qint64>{2});

    // The second attempt has partner 2 alone, and this time it succeeds. The lead's reply still
    // lists all three assignments, so the selection cannot have emptied merely because a card
    // vanished.
    backend.handle("DELETE", QStringLiteral("/records/unassign_partners_from_lead/"),
                   [](const loopback::RecordedRequest &) { return loopback::Answer::noContent(); });
    runTask(tab->unassignSelectedPartners());
    // Selection mode ends once no partner is left over from the attempt; the earlier partial
    // failure kept it on.
    EXPECT_FALSE(tab->isSelectionMode());
    EXPECT_TRUE(tab->selectedPartnerIds().isEmpty());
}

// Picking cards in selection mode marks them where they stand: the cards
// stay and so does the list where the reader scrolled it.
TEST_F(MobileLeadTest, PickingAllocationCardsKeepsTheCardsAndTheListsPlace)
{
    startLeads();
    QJsonArray assignments;
    // Eight cards are meant to overflow the 800-pixel window. The wait on the scroll bar's range
    // below confirms that they do.
    for (int id = 1; id <= 8; ++id)
        assignments.append(assignment(id, QStringLiteral("Partner %1").arg(id)));
    answerLead(leadRecord(42, {{QStringLiteral("partner_assignments"), assignments}}));
    LeadDetailsScreen *screen = openAndLoad(42);
    screen->tabBar()->setCurrentIndex(1);
    LeadAllocationTab *tab = screen->allocationTab();
    tab->toggleSelectionMode();
    // Entering selection mode can change the layout, so pending events are handled before the
    // scroll range is measured.
    QCoreApplication::processEvents();
    QScrollBar *bar = static_cast<QScrollArea *>(tab->scrollArea())->verticalScrollBar();
    // With a range of zero the bar could not move, and the later checks of its place would pass
    // without proving anything.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "the list has nothing to scroll";
    // The middle is chosen so that a jump to either end would show.
    const int place = bar->maximum() / 2;
    bar->setValue(place);
    // Holds the widgets themselves, so the comparisons below ask for the very same cards, not for
    // equal ones.
    const QList<PartnerAssignmentCard *> before = tab->cards();
    // The ids are toggled: 5 gives {5}, 6 gives {5,6}, and the second 5 leaves {6}.
    for (qint64 id : {5, 6, 5}) {
        tab->togglePartnerSelection(id);
        // processEvents() alone does not deliver deferred deletions posted at this level. Sending
        // them explicitly makes any card dropped with deleteLater() disappear before the
        // comparison.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(tab->cards(), before);
    EXPECT_EQ(bar->value(), place);
    EXPECT_EQ(tab->selectedPartnerIds(), QList<qint64>{6});
    // The mark on each card must agree with the tab's own list: 6 is marked, while 5, selected and
    // released again, is not.
    for (PartnerAssignmentCard *card : tab->cards())
        EXPECT_EQ(card->isSelected(), card->partnerId() == 6) << card->title().toStdString();

    // Leaving selection mode clears the marks, and it must do so on the same cards and without
    // moving the list.
    tab->toggleSelectionMode();
    QCoreApplication::processEvents();
    EXPECT_EQ(tab->cards(), before);
    EXPECT_EQ(bar->value(), place);
    for (PartnerAssignmentCard *card : tab->cards())
        EXPECT_FALSE(card->isSelected());

    // A reload that drops the last assignment redraws the cards in place.
    assignments.removeLast();
    // Works on a copy of the controller's lead and hands it straight to the tab, so neither the
    // backend nor the controller takes part in this step. The controller must hold a lead here,
    // which openAndLoad() has seen to.
    LeadDetails reloaded = *leads().leadDetails();
    reloaded.partnerAssignments = assignments;
    tab->setLead(reloaded);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Eight less the removed one. The halfway place is expected to fit within the shorter list
    // too, so the bar has no reason to move.
    EXPECT_EQ(tab->cards().size(), 7);
    EXPECT_EQ(bar->value(), place);
}

TEST_F(MobileLeadTest, AssignPartnersSendsTheChosenIdsAndReloads)
{
    startLeads();
    answerLead(leadRecord(42));
    LeadAllocationTab *tab = openAndLoad(42)->allocationTab();
    EXPECT_TRUE(tab->showsEmptyState());
    backend.answer("PUT", QStringLiteral("/records/bulk_assign_partners/"), loopback::Answer::json(QJsonObject{}));
    // Replaces the lead's reply after the first load, so the two partners can reach the tab only
    // through a reload.
    backend.answer("GET", QStringLiteral("/records/42/"),
                   loopback::Answer::json(leadRecord(42, {{QStringLiteral("partner_assignments"),
                                                           QJsonArray{assignment(5, QStringLiteral("Five")),
                                                                      assignment(6, QStringLiteral("Six"))}}})));
    runTask(tab->assignChosenPartners({5, 6}));
    // The last request being a GET shows that the lead was asked for again after the PUT.
    EXPECT_EQ(backend.lastRequest().method, QByteArray("GET"));
    const auto put = backend.requestsTo("PUT", QStringLiteral("/records/bulk_assign_partners/"));
    ASSERT_EQ(put.size(), 1);
    // Both keys hold arrays, even for the single lead, because the endpoint takes several leads at
    // once.
    EXPECT_EQ(put.first().jsonObject(), (QJsonObject{{QStringLiteral("lead_ids"), QJsonArray{42}},
                                                     {QStringLiteral("partners_id"), QJsonArray{5, 6}}}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("2 partner(s) assigned successfully")));
    // Waits for the cards, since they depend on the reloaded lead being applied and not merely
    // requested.
    ASSERT_TRUE(waitUntil([&] { return tab->cards().size() == 2; }));

    // The same path now refuses. The count of two at the end is the first load plus the reload
    // after the successful assignment.
    backend.answer("PUT", QStringLiteral("/records/bulk_assign_partners/"), loopback::Answer::detail(500, QStringLiteral("x")));
    runTask(tab->assignChosenPartners({7}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Failed to assign partners")));
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/records/42/")), 2); // no reload after a refusal
}

// ---- Activity logs ----------------------------------------------------------

TEST_F(MobileLeadTest, LogsShowOldestFirstUnderDaySeparators)
{
    startLeads();
    // The stray spaces and the capitals differ from the "ada admin" in the log on purpose: the
    // comparison must ignore both. The name is static and outlives the screen, so it is cleared at
    // the end of the test.
    SessionCache::userName = QStringLiteral("  Ada Admin ");
    // The days are taken from the clock so that "TODAY" and "YESTERDAY" apply whenever the test
    // runs. These timestamps carry no zone, so they name local time like the date they are built
    // from.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    // The log is given newest first, while the tab is expected to show it the other way round.
    answerLead(leadRecord(42), QJsonArray{
        logEntry(QStringLiteral("custom_log"), today + QStringLiteral("T10:00:00"), QStringLiteral("ada admin"),
                 {{QStringLiteral("custom_log_message"), QStringLiteral("Called back")}}),
        logEntry(QStringLiteral("lead_updated"), today + QStringLiteral("T09:00:00"), QStringLiteral("Bob")),
        logEntry(QStringLiteral("lead_created"), yesterday + QStringLiteral("T09:00:00"), QString()),
        logEntry(QStringLiteral("lead_created"), QStringLiteral("2023-01-05T09:00:00Z"), QStringLiteral("Bob")),
    });
    LeadDetailsScreen *screen = openAndLoad(42);
    LeadActivityLogsTab *tab = screen->activityTab();
    // Four entries make three labels, because the two of today share one separator.
    EXPECT_EQ(tab->dayLabels(), (QStringList{"JAN 05, 2023", "YESTERDAY", "TODAY"}));
    // The log was loaded before the tab first showed: it opens at the newest entry.
    screen->tabBar()->setCurrentIndex(2);
    QScrollBar *bar = tab->scrollArea()->verticalScrollBar();
    // Both conditions are needed: before the layout is done the value and the maximum are both 0,
    // and their equality alone would pass too early.
    EXPECT_TRUE(waitUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));
    const auto entries = tab->entryViews();
    // In display order, 0 is Bob in 2023, 1 the nameless entry of yesterday, 2 Bob today at 09:00
    // and 3 the user's own at 10:00.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.at(1)->avatarText(), QStringLiteral("U")); // nameless performer
    // The colour is derived from the empty name itself, not from the "U" that the avatar shows in
    // its place.
    EXPECT_EQ(entries.at(1)->avatarColor(), lead_mobile::paletteColor(QString()));
    EXPECT_FALSE(entries.at(2)->isOwn());
    EXPECT_TRUE(entries.at(3)->isOwn());
    // The user's own entries are signed "You" in place of the performer's name.
    EXPECT_EQ(entries.at(3)->authorText(), QStringLiteral("You"));
    EXPECT_EQ(entries.at(3)->tagText(), QStringLiteral("Custom Log"));
    EXPECT_EQ(entries.at(3)->descriptionHtml(), QStringLiteral("Called back"));

    // With nobody's name known, the empty user name equals the empty performer. A plain comparison
    // would then claim each nameless entry as the user's own, so an empty name must match none.
    SessionCache::userName.clear();
    EXPECT_FALSE(lead_mobile::isOwnEntry(LeadLog::fromJson(logEntry(QStringLiteral("x"), today, QString())),
                                         SessionCache::userName));
}

TEST_F(MobileLeadTest, AFailedLogLoadShowsItsReasonAndNoneOfThePreviousLeadsEntries)
{
    startLeads();
    answerLead(leadRecord(42), QJsonArray{
        logEntry(QStringLiteral("lead_updated"), QStringLiteral("2024-01-02T09:00:00Z"), QStringLiteral("Bob")),
        logEntry(QStringLiteral("lead_created"), QStringLiteral("2024-01-01T09:00:00Z"), QStringLiteral("Bob")),
    });
    // Gives the controller a log of two entries first; without it there would be nothing to leak
    // into the next lead's screen.
    LeadDetailsScreen *first = openAndLoad(42);
    EXPECT_EQ(first->activityTab()->entryViews().size(), 2);
    EXPECT_EQ(first->overviewTab()->activityState(), QStringLiteral("entries"));

    // Lead 43's log fails: the controller keeps lead 42's log, which is not
    // lead 43's to show.
    answerLead(leadRecord(43));
    // Overrides the empty log that answerLead() has just registered, as the log path is the same
    // for all leads.
    backend.answer("GET", QStringLiteral("/records/get_lead_logs/"), loopback::Answer::detail(500, QStringLiteral("boom")));
    // Opening lead 43 goes back from lead 42's page first, so `first` is not used from here on.
    // The wait inside openAndLoad() still succeeds, because it asks for the end of the loading and
    // not for a log.
    LeadDetailsScreen *second = openAndLoad(43);
    EXPECT_EQ(leads().logsError(), QStringLiteral("boom"));
    EXPECT_TRUE(second->activityTab()->entryViews().isEmpty());
    // Told as the failure it is, never as "No Activity Logs".
    EXPECT_FALSE(second->activityTab()->showsEmptyState());
    // The tab shows the backend's own reason, the same text that the controller keeps.
    EXPECT_EQ(second->activityTab()->shownError(), QStringLiteral("boom"));
    // The overview has a separate state for this, so a failed load is not taken for an empty log
    // there either.
    EXPECT_EQ(second->overviewTab()->activityState(), QStringLiteral("failed"));
    // Lead 42's failure is not lead 43's: its own tabs never read it.
    EXPECT_EQ(leads().logsFailureOf(42), std::nullopt);
    second->tabBar()->setCurrentIndex(2);
    saveShot(window.get(), QStringLiteral("mobile_activity_after_a_failed_load.png"));

    // Once lead 43's own log loads, it shows.
    backend.answer("GET", QStringLiteral("/records/get_lead_logs/"), loopback::Answer::json(QJsonArray{
        logEntry(QStringLiteral("lead_created"), QStringLiteral("2024-02-01T09:00:00Z"), QStringLiteral("Cy"))}));
    // Fetches through the controller without touching the screen, so both tabs have to pick up the
    // change by themselves and drop the error.
    runTask(leads().fetchLeadLogs(43));
    EXPECT_EQ(second->activityTab()->entryViews().size(), 1);
    EXPECT_EQ(second->overviewTab()->activityState(), QStringLiteral("entries"));
}

// A log reload with a new entry adds its row: the rows already shown stay,
// and so does the overview's recent-activity list where the reader left it.
TEST_F(MobileLeadTest, TheOverviewsActivityListKeepsItsRowsAndScrollAcrossALogReload)
{
    startLeads();
    QJsonArray log;
    // The day is padded to two digits with zeros, so 1 gives "2024-01-01T09:00:00Z"; an unpadded
    // day would not be a valid ISO date.
    for (int day = 1; day <= 8; ++day)
        log.append(logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-01-%1T09:00:00Z").arg(day, 2, 10, QChar(u'0')),
                            QStringLiteral("Bob"), {{QStringLiteral("custom_log_message"), QStringLiteral("Call %1").arg(day)}}));
    answerLead(leadRecord(42), log);
    LeadOverviewTab *overview = openAndLoad(42)->overviewTab();
    ASSERT_EQ(overview->activityState(), QStringLiteral("entries"));
    // The pointer is kept to check after the reload that the list itself has not been replaced,
    // since a new list would start with a scroll position of its own.
    QScrollArea *list = overview->activityList();
    ASSERT_NE(list, nullptr);
    QScrollBar *bar = list->verticalScrollBar();
    // The list must overflow, or else the unchanged scroll value at the end would say nothing.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "the list has nothing to scroll";
    const int place = bar->maximum() / 2;
    bar->setValue(place);
    // These rows are remembered by pointer to tell a kept row from a rebuilt one with the same
    // text.
    const QList<lead_mobile::LeadLogEntryView *> before = list->findChildren<lead_mobile::LeadLogEntryView *>();
    ASSERT_EQ(before.size(), 8);

    // The whole log is sent again with a ninth entry added, as the endpoint returns full logs; the
    // tab has to find out by itself what is new.
    log.append(logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-01-09T09:00:00Z"), QStringLiteral("Bob"),
                        {{QStringLiteral("custom_log_message"), QStringLiteral("Call 9")}}));
    backend.answer("GET", QStringLiteral("/records/get_lead_logs/"), loopback::Answer::json(log));
    runTask(leads().fetchLeadLogs(42));
    // Carries out pending deletions, so that a row being replaced is no longer counted among the
    // list's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(overview->activityList(), list);
    EXPECT_EQ(overview->activityEntryCount(), 9);
    const QList<lead_mobile::LeadLogEntryView *> after = list->findChildren<lead_mobile::LeadLogEntryView *>();
    // The old pointers are compared but never dereferenced, so a row that was deleted shows up as
    // a failed check, not as a crash.
    for (lead_mobile::LeadLogEntryView *row : before)
        EXPECT_TRUE(after.contains(row));
    EXPECT_EQ(bar->value(), place);
}

// The activity tab's conversation keeps its rows, where the reader left it
// and a message being typed across a log reload that brings a new entry.
TEST_F(MobileLeadTest, TheActivityTabKeepsItsPlaceAndTheTypedMessageAcrossALogReload)
{
    startLeads();
    QJsonArray log;
    // Counts down from 12, so this log is newest first, and twelve entries are enough to make the
    // conversation scroll.
    for (int day = 12; day >= 1; --day)
        log.append(logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-01-%1T09:00:00Z").arg(day, 2, 10, QChar(u'0')),
                            QStringLiteral("Bob"), {{QStringLiteral("custom_log_message"), QStringLiteral("Call %1").arg(day)}}));
    answerLead(leadRecord(42), log);
    LeadDetailsScreen *screen = openAndLoad(42);
    screen->tabBar()->setCurrentIndex(2);
    LeadActivityLogsTab *tab = screen->activityTab();
    QScrollBar *bar = tab->scrollArea()->verticalScrollBar();
    // The conversation opens at its newest entry, at the bottom, so that is the place the reload
    // starts from.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));
    const QList<lead_mobile::LeadLogEntryView *> before = tab->entryViews();
    ASSERT_EQ(before.size(), 12);

    // The new entry goes in front, in keeping with the newest-first order of the reply.
    log.prepend(logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-01-13T09:00:00Z"), QStringLiteral("Bob"),
                         {{QStringLiteral("custom_log_message"), QStringLiteral("Call 13")}}));
    backend.answer("GET", QStringLiteral("/records/get_lead_logs/"), loopback::Answer::json(log));
    // The helper receives the field, a half-written message and the action to run in between.
    // runTask() finishes the reload before the action returns, so the state is compared after the
    // new entry has arrived.
    EXPECT_TRUE(keepsPlace({.field = tab->messageField(),
                            .typed = QStringLiteral("half a"),
                            .reload = [&] { runTask(leads().fetchLeadLogs(42)); }}));
    // Twelve rows and the new one make thirteen, and each of the twelve must be the same widget as
    // before.
    const QList<lead_mobile::LeadLogEntryView *> after = tab->entryViews();
    EXPECT_EQ(after.size(), 13);
    for (lead_mobile::LeadLogEntryView *row : before)
        EXPECT_TRUE(after.contains(row));
    // The days run from old to new, so the separator of the added entry is the last one.
    EXPECT_EQ(tab->dayLabels().last(), QStringLiteral("JAN 13, 2024"));
}

TEST_F(MobileLeadTest, CustomLogIsTrimmedPostedAndTheLogReloaded)
{
    startLeads();
    answerLead(leadRecord(42));
    LeadActivityLogsTab *tab = openAndLoad(42)->activityTab();
    EXPECT_TRUE(tab->showsEmptyState());

    // A message of nothing but spaces is empty once trimmed: the user is told so and nothing is
    // sent.
    tab->messageField()->setText(QStringLiteral("   "));
    runTask(tab->submitCustomLog());
    EXPECT_TRUE(toasts().contains(QStringLiteral("Please enter a message")));
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/records/custom_log/")), 0);

    backend.answer("POST", QStringLiteral("/records/custom_log/"), loopback::Answer::json(QJsonObject{}, 201));
    // The new log is registered before the message is submitted, because the reload belongs to the
    // same task.
    backend.answer("GET", QStringLiteral("/records/get_lead_logs/"),
                   loopback::Answer::json(QJsonArray{logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-01-01T00:00:00Z"),
                                                              QStringLiteral("Bob"),
                                                              {{QStringLiteral("custom_log_message"), QStringLiteral("hi")}})}));
    // The spaces around the text are there to be removed: the request below must carry "hi".
    tab->messageField()->setText(QStringLiteral("  hi  "));
    runTask(tab->submitCustomLog());
    const auto posts = backend.requestsTo("POST", QStringLiteral("/records/custom_log/"));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().jsonObject(),
              (QJsonObject{{QStringLiteral("lead_id"), 42}, {QStringLiteral("message"), QStringLiteral("hi")}}));
    // The field is emptied after a success, whereas the refused message further down stays in it.
    EXPECT_TRUE(tab->messageField()->text().isEmpty());
    EXPECT_TRUE(toasts().contains(QStringLiteral("Custom log added successfully")));
    // The single entry is the one from the reloaded log. If the tab also added the typed message
    // by itself, there would be two.
    EXPECT_EQ(tab->entryViews().size(), 1);

    // After a refusal the text "again" must stay for another attempt, and the submitting flag must
    // be lowered, or the composer would remain busy.
    backend.answer("POST", QStringLiteral("/records/custom_log/"), loopback::Answer::detail(400, QStringLiteral("Too long")));
    tab->messageField()->setText(QStringLiteral("again"));
    runTask(tab->submitCustomLog());
    EXPECT_EQ(tab->messageField()->text(), QStringLiteral("again"));
    EXPECT_FALSE(tab->isSubmitting());
}

TEST_F(MobileLeadTest, ScreenshotsOfTheThreeTabs)
{
    startLeads();
    // Matches the performer of the second log entry, so the activity picture shows an entry of the
    // user's own beside one by somebody else.
    SessionCache::userName = QStringLiteral("Ada Admin");
    // Fills several sections of the overview and one partner card, so that the pictures show rows,
    // switches and a badge and not the empty states.
    answerLead(leadRecord(42, {{QStringLiteral("title"), QStringLiteral("CTO")},
                               {QStringLiteral("seniority"), QStringLiteral("Senior")},
                               {QStringLiteral("mobile_phone"), QStringLiteral("+91 98765 43210")},
                               {QStringLiteral("company"), QStringLiteral("Analytical Engines")},
                               {QStringLiteral("created_on"), QStringLiteral("2024-03-05T14:07:00Z")},
                               {QStringLiteral("email_status"), QStringLiteral("verified")},
                               {QStringLiteral("verified"), true},
                               {QStringLiteral("business_info"), QJsonObject{{QStringLiteral("lead_stage"), QStringLiteral("qualified")},
                                                                            {QStringLiteral("pan_shared"), true}}},
                               {QStringLiteral("partner_assignments"),
                                QJsonArray{assignment(1, QStringLiteral("Alpha Partners"),
                                                      {{QStringLiteral("status"), QStringLiteral("in_progress")},
                                                       {QStringLiteral("assigned_at"), QStringLiteral("2024-03-01T09:30:00Z")},
                                                       {QStringLiteral("viewed"), true}})}}}),
               QJsonArray{logEntry(QStringLiteral("lead_created"), QStringLiteral("2024-03-05T14:07:00Z"), QStringLiteral("Bob")),
                          logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-03-06T10:00:00Z"), QStringLiteral("Ada Admin"),
                                   {{QStringLiteral("custom_log_message"), QStringLiteral("Called back, keen on a demo")}})});
    LeadDetailsScreen *screen = openAndLoad(42);
    saveShot(window.get(), QStringLiteral("mobile_overview.png"));
    // Scrolled: the short title shows in the bar and the open content has faded out under it.
    QScrollBar *overviewBar = screen->overviewTab()->scrollArea()->verticalScrollBar();
    // setValue() limits the value to the bar's range, so the header checks below also depend on an
    // overview long enough to scroll the title out.
    overviewBar->setValue(450);
    saveShot(window.get(), QStringLiteral("mobile_overview_scrolled.png"));
    EXPECT_TRUE(screen->header()->showsTitle());
    // The cast gives null if the content carries no effect or one of another kind, which the
    // assertion catches before the effect is read.
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(screen->header()->content()->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->isEnabled());
    // An exact zero is expected: the content must be fully gone under the short title, not just
    // nearly transparent.
    EXPECT_EQ(fade->opacity(), 0.0);
    overviewBar->setValue(0);
    screen->tabBar()->setCurrentIndex(1);
    saveShot(window.get(), QStringLiteral("mobile_allocation.png"));
    screen->tabBar()->setCurrentIndex(2);
    saveShot(window.get(), QStringLiteral("mobile_activity.png"));
    // Going through the three tabs must not have thrown the screen out of its loaded state.
    EXPECT_EQ(screen->state(), LeadDetailsScreen::State::Profile);
    // The composer casts a soft shadow upward over the list: it darkens
    // towards the composer's top border, white at the band's far edge.
    auto *composer = screen->activityTab()->findChild<QWidget *>(QStringLiteral("logComposer"));
    ASSERT_NE(composer, nullptr);
    QCoreApplication::processEvents();
    // The composer is drawn into an image, and the loops below use the image's own size because it
    // can differ from the widget's on a scaled display.
    const QImage drawn = composer->grab().toImage();
    const int x = drawn.width() / 2;
    // The band's far edge may fade out to the page's own white.
    int top = 0;
    while (top < drawn.height() && drawn.pixelColor(x, top) == QColor(Qt::white))
        ++top;
    // Then runs down through the band and the border to the next pure white row. For example,
    // shading from row 2 and a strip starting at row 14 give top 2 and white 14, a distance of 12.
    int white = top; // the first row of the white strip, under its border
    while (white < drawn.height() && drawn.pixelColor(x, white) != QColor(Qt::white))
        ++white;
    // If nothing is shaded, both counters reach the image's height and the distance is 0. A
    // distance above 3 also keeps the row read below inside the band, beneath its first row.
    ASSERT_GT(white - top, 3) << "no band above the strip";
    // Row white - 1 is the border, so white - 2 is the band's lowest row. It must be darker than
    // the band's first row by more than 4 steps of lightness, so a barely visible difference does
    // not pass for a shadow.
    EXPECT_LT(drawn.pixelColor(x, white - 2).lightness() + 4, drawn.pixelColor(x, top).lightness());
}

// The three tab views follow a sideways drag as well as the tab bar, and the
// bar follows the drag.
TEST_F(MobileLeadTest, TheTabViewsFollowASwipeAndTheTabBar)
{
    startLeads();
    answerLead(leadRecord(42));
    LeadDetailsScreen *screen = openAndLoad(42);
    SwipeTabView *views = screen->tabViews();
    ASSERT_NE(views, nullptr);
    // The view under the drag is fixed beforehand, as currentView() may name another one once the
    // swipe takes effect.
    QWidget *on = views->currentView();
    // The events are sent straight to the widget and handled at once. As in Qt's own events, a
    // move names no changed button but keeps the left one held, and the release holds none.
    const auto drag = [](QWidget *target, QPoint from, QPoint to) {
        const auto send = [target](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // The way is covered in five equal steps, so the view sees a gradual drag. With a view 390
        // wide, the drag from x = 370 to x = 20 passes 300, 230, 160 and 90 before it ends at 20.
        for (int i = 1; i <= 5; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    };
    const int y = 20;
    drag(on, QPoint(on->width() - 20, y), QPoint(20, y)); // to the left: the next view
    // The index is read after the animations have ended, when the view has come to rest on a page.
    settleAnimations();
    EXPECT_EQ(views->currentIndex(), 1);
    // The bar has to follow a change that began in the views; the step below checks the opposite
    // direction.
    EXPECT_EQ(screen->tabBar()->currentIndex(), 1);
    screen->tabBar()->setCurrentIndex(2);
    settleAnimations();
    EXPECT_EQ(views->currentIndex(), 2);
    EXPECT_EQ(views->currentView(), screen->activityTab());
}

// The overview and the allocation tab keep the place read across the lead's
// reload while they are shown: a field changed, one partner more, and the
// overview's recent entries across a log that brings one more.
TEST_F(MobileLeadTest, TheOverviewAndAllocationTabsKeepTheirPlaceAcrossTheLeadsReload)
{
    startLeads();
    QJsonArray assignments;
    for (int id = 1; id <= 8; ++id)
        assignments.append(assignment(id, QStringLiteral("Partner %1").arg(id)));
    QJsonArray log;
    for (int day = 1; day <= 4; ++day)
        log.append(logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-01-%1T09:00:00Z").arg(day, 2, 10, QChar(u'0')),
                            QStringLiteral("Bob"), {{QStringLiteral("custom_log_message"), QStringLiteral("Call %1").arg(day)}}));
    // The record takes its own copy of the assignments, as Qt's JSON types are values; a later
    // change to the array does not reach it by itself.
    QJsonObject record = leadRecord(42, {{QStringLiteral("partner_assignments"), assignments}});
    answerLead(record, log);
    LeadDetailsScreen *screen = openAndLoad(42);
    // Registers the current record and log again before fetching, since the backend holds the
    // replies as they were when registered. The two fetches are started together and awaited
    // through the controller's loading flags.
    const auto reload = [&] {
        answerLead(record, log);
        leads().fetchLeadById(42);
        leads().fetchLeadLogs(42);
        ASSERT_TRUE(waitUntil([&] { return !leads().isLoadingDetails() && !leads().isLoadingLogs(); }));
    };
    const struct {
        const char *name;
        int tab;
        // A std::function because each case brings a lambda of a different type.
        std::function<void()> change;
    } cases[] = {
        {"overview, a field changed", 0, [&] { record.insert(QStringLiteral("city"), QStringLiteral("Pune")); }},
        {"overview, one log entry more", 0, [&] {
             log.prepend(logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-01-09T09:00:00Z"), QStringLiteral("Bob"),
                                  {{QStringLiteral("custom_log_message"), QStringLiteral("Call 9")}}));
         }},
        {"allocation, one partner more", 1, [&] {
             // The array has to be put back into the record, because the record still holds the
             // earlier eight partners.
             assignments.append(assignment(9, QStringLiteral("Partner 9")));
             record.insert(QStringLiteral("partner_assignments"), assignments);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The tab concerned must be the one shown, and it must have come to rest, before its place
        // is noted.
        screen->tabBar()->setCurrentIndex(c.tab);
        settleAnimations();
        // The change is made inside the reload action, so the helper can note the place while the
        // screen still shows the old data.
        EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] {
                                    c.change();
                                    reload();
                                }}));
    }
}
