// The small-screen add-note page with its associations and the small contact
// tile's "Custom Remark" entry, against the loopback backend.

#include "tests/app/contact_screens/screens_fixture.h"
#include "tests/support/shown_text.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"
#include "tests/support/keeps_place.h"

#include "app/contact_screens/contact_list_tile.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/contact_screens/profile/mobile/add_note_page.h"
#include "app/core/api_path.h"
#include "app/core/user_messages.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/sheets/update_remark_bottom_sheet.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/priority_dropdown.h"
#include "platform/locator/locator.h"

#include <algorithm>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using loopback::Answer;
using add_note::NoteKind;

namespace {

// Drives the add-note page the way a user does: associate() goes through the kind chooser and a
// picker, and chipTexts() reads the result back from the page. The chosen records live in a
// controller held by the process-wide locator, so TearDown removes it to give the next test an
// empty choice.
class AddNotePageTest : public ContactScreensTest
{
protected:
    void TearDown() override
    {
        // Done before the base class tears down. Left registered, the controller would carry its
        // chosen records into the next test.
        platform::Locator::instance().remove<AddNoteController>();
        ContactScreensTest::TearDown();
    }

    template <class Sheet>
    Sheet *newest() const
    {
        // Children are listed in the order they were added, so among sheets with the same parent
        // the last is the one opened latest. Gives null when no such sheet is open.
        const auto sheets = window->findChildren<Sheet *>();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }

    // Opens the kind chooser, takes row `row`, and in the picker that opens
    // ticks `ids` and confirms.
    void associate(AddNotePage *page, int row, const QList<int> &ids)
    {
        page->associationButton()->click();
        ASSERT_TRUE(settleAnimations());
        PickListSheet *chooser = newest<PickListSheet>();
        // A failed ASSERT returns from this helper only, not from the calling test, and it needs
        // the helper to return void.
        ASSERT_NE(chooser, nullptr);
        // The row numbers passed to associate() follow this order: 0 contacts, 1 leads, 2 deals, 3
        // teams, 4 partners.
        EXPECT_EQ(chooser->shownLabels(), (QStringList{u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Teams"_s, u"Partners"_s}));
        // The chooser offers the same rows each time, so one picture of it is enough.
        if (row == 0)
            saveShot(*window, u"add_note"_s, u"add_note_kind_chooser"_s);
        chooser->row(row)->click();
        UnifiedPickerBottomSheet *picker = nullptr;
        // The picker appears some time after the click and then loads its first page, so it is
        // looked up again on each try. The wait also needs at least one loaded label, so a kind
        // answered with an empty list would time out here.
        ASSERT_TRUE(waitUntil([&] {
            picker = newest<UnifiedPickerBottomSheet>();
            return picker && !picker->isLoading() && !picker->loadedLabels().isEmpty();
        }));
        for (int id : ids)
            picker->rowFor(id)->click();
        settleAnimations();
        saveShot(*window, u"add_note"_s, u"add_note_picker_"_s + QString::number(row));
        // The pointer becomes null when the sheet is destroyed. Waiting for that keeps newest()
        // from returning this old picker when the next kind is opened.
        QPointer<UnifiedPickerBottomSheet> open(picker);
        picker->confirmButton()->click();
        ASSERT_TRUE(waitUntil([&] { return open.isNull(); }));
        settleAnimations();
    }

    // Keeps the order of chips(), which the tests rely on when they close a chip by its position.
    QStringList chipTexts(AddNotePage *page) const
    {
        QStringList texts;
        for (AppFilterChip *chip : page->chips())
            texts.append(chip->label());
        return texts;
    }
};

TEST_F(AddNotePageTest, EveryKindIsPickedFromItsPagesAndTheStoredNoteNamesThem)
{
    contacts = {QJsonObject{{u"id"_s, 31}, {u"name"_s, u"Augusta Ada King"_s}},
                QJsonObject{{u"id"_s, 32}, {u"email"_s, u"bo@example.com"_s}}};
    // A lead with a login user is named by it on its chip, by its own name in the picker.
    backend.answer("GET", u"/records/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 41}, {u"name"_s, u"Row name"_s},
                                                                                  {u"user"_s, QJsonObject{{u"full_name"_s, u"Lee Lead"_s}}}}}}}));
    // The deals answer a bare list.
    backend.answer("GET", u"/deals/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 51}, {u"deal_name"_s, u"Pilot"_s}},
                                           QJsonObject{{u"id"_s, 52}, {u"deal_name"_s, u"Renewal"_s}}}));
    // Teams and partners share one path and differ by query alone: user_group_exclude=Partner asks
    // for teams, and other requests get the partner. The team is named through its user, the
    // partner by business_name.
    backend.handle("GET", u"/partners/"_s, [](const loopback::RecordedRequest &request) {
        if (request.queryValue(u"user_group_exclude"_s) == u"Partner"_s)
            return Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 61}, {u"user"_s, QJsonObject{{u"name"_s, u"Tia Team"_s}}}}}}});
        return Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 71}, {u"business_name"_s, u"Acme Partners"_s}}}}});
    });
    backend.answer("POST", u"/contacts/custom_log/"_s, Answer::json(QJsonObject{{u"success"_s, true}}, 201));

    AppLookScope look(*window, QSize(400, 760));
    auto *page = show(new AddNotePage({{u"contactId"_s, 7}}));
    // With nothing chosen the label shows its prompt and the badge is hidden rather than showing
    // 0.
    EXPECT_EQ(page->associationLabel()->text(), u"Associated with"_s);
    EXPECT_FALSE(page->badge()->isVisibleTo(page));
    EXPECT_TRUE(page->chips().isEmpty());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    page->editor()->setPlainText(u" \n  "_s); // blank: still nothing to save
    EXPECT_FALSE(page->saveButton()->isEnabled());

    // One record of each kind is taken except for deals, where two are taken to show that one kind
    // can hold several chips.
    associate(page, 0, {31});
    associate(page, 1, {41});
    associate(page, 2, {51, 52});
    associate(page, 3, {61});
    associate(page, 4, {71});
    // Long names are cut to ten characters and three dots: "Augusta Ada King" becomes "Augusta
    // Ad..." and "Acme Partners" becomes "Acme Partn...". The lead's chip shows its login user's
    // name, not "Row name". The chips follow the order of the kinds.
    EXPECT_EQ(chipTexts(page), (QStringList{u"Contact : Augusta Ad..."_s, u"Leads : Lee Lead"_s, u"Deals : Pilot"_s,
                                            u"Deals : Renewal"_s, u"Teams : Tia Team"_s, u"Partners : Acme Partn..."_s}));
    // The label names each chosen kind once, so two deals still give one "Deal".
    EXPECT_EQ(page->associationLabel()->text(), u"Contact, Lead, Deal, Team, Partner"_s);
    // The badge counts records and not kinds: 1 + 1 + 2 + 1 + 1 = 6.
    EXPECT_EQ(page->badge()->text(), u"6"_s);

    // Each kind asked its own list for page 1 of 20, without a search.
    const QList<std::pair<QString, QString>> asked{
        {u"/records/"_s, u"page=1&page_size=20"_s},
        {u"/deals/"_s, u"page=1&page_size=20"_s},
        {u"/partners/"_s, u"user_group_exclude=Partner&from_source=teams&page=1&page_size=20"_s},
        {u"/partners/"_s, u"user_group=Partner&page=1&page_size=20"_s}};
    for (const auto &[path, query] : asked) {
        const auto sent = requestsTo(path);
        // The raw query is compared as text, so the order of the parameters counts as well. One
        // match is enough because /partners/ receives both the teams' and the partners' request.
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const auto &r) { return r.rawQuery == query; }))
            << path.toStdString() << " " << query.toStdString();
    }
    const auto contactPages = requestsTo(u"/contacts/"_s);
    EXPECT_TRUE(std::any_of(contactPages.begin(), contactPages.end(),
                            [](const auto &r) { return r.rawQuery == u"page=1&page_size=20"_s; }));

    saveShot(*window, u"add_note"_s, u"add_note_associations"_s);
    // Joined into one string so that a failure prints the names of the parts that cannot be read.
    EXPECT_EQ(unreadableParts(*window).join(u"; "_s).toStdString(), std::string());

    // Closing the second deals chip drops the second deal.
    page->chips().at(3)->removeButton()->click();
    QCoreApplication::processEvents();
    // The chips stood as contact 0, lead 1, Pilot 2 and Renewal 3, so closing number 3 leaves
    // Pilot and takes the badge from 6 to 5.
    EXPECT_EQ(chipTexts(page).filter(u"Deals"_s), QStringList{u"Deals : Pilot"_s});
    EXPECT_EQ(page->badge()->text(), u"5"_s);

    // Reopening a picker starts from its choice.
    page->associationButton()->click();
    ASSERT_TRUE(settleAnimations());
    newest<PickListSheet>()->row(1)->click();
    UnifiedPickerBottomSheet *leads = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        leads = newest<UnifiedPickerBottomSheet>();
        return leads && !leads->isLoading() && !leads->loadedLabels().isEmpty();
    }));
    // The picker lists the lead by its own name although its chip reads "Lee Lead". The two texts
    // come from different fields of the same record.
    EXPECT_EQ(leads->loadedLabels(), QStringList{u"Row name"_s});
    // The tick comes from the choice confirmed earlier, since nothing has been clicked in this
    // newly opened picker.
    EXPECT_EQ(leads->selectedIds(), QList<qint64>{41});
    QPointer<UnifiedPickerBottomSheet> open(leads);
    // Left by the close button and not by confirm, so the choice must stay as it was.
    leads->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return open.isNull(); }));
    EXPECT_EQ(chipTexts(page).filter(u"Leads"_s), QStringList{u"Leads : Lee Lead"_s}); // closing changes nothing
    // Chip 1 is the only lead. Removing it takes "Lead" out of the label and leaves the stored
    // note with an empty leads list.
    page->chips().at(1)->removeButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->associationLabel()->text(), u"Contact, Deal, Team, Partner"_s);

    // Blanks at both ends and a line break inside, to show what is trimmed and what is kept in the
    // stored message.
    page->editor()->setPlainText(u"  Follow up\nnext week "_s);
    ASSERT_TRUE(page->saveButton()->isEnabled());
    // Runs the save to its end, so the request has been recorded by the time it is looked up.
    runTask(page->save());
    const auto stored = requestsTo(u"/contacts/custom_log/"_s);
    ASSERT_EQ(stored.size(), 1);
    const QJsonObject body = stored.first().jsonObject();
    EXPECT_EQ(body.value(u"contact_id"_s).toInteger(), 7);
    // The note is stored as markup: the outer blanks are trimmed, the text is wrapped in a
    // paragraph and the line break becomes <br>.
    EXPECT_EQ(body.value(u"message"_s).toString(), u"<p>Follow up<br>next week</p>"_s);
    EXPECT_EQ(body.value(u"associated_contacts"_s).toArray(), QJsonArray{31});
    EXPECT_EQ(body.value(u"associated_leads"_s).toArray(), QJsonArray());
    // Deal 52 was removed by its chip, so 51 alone is sent. Removing a chip changes what is stored
    // and not just what is shown.
    EXPECT_EQ(body.value(u"associated_deals"_s).toArray(), QJsonArray{51});
    EXPECT_EQ(body.value(u"associated_teams"_s).toArray(), QJsonArray{61});
    EXPECT_EQ(body.value(u"associated_partners"_s).toArray(), QJsonArray{71});
    // The field order is checked on the raw bytes because a QJsonObject sorts its keys and no
    // longer shows the order in which they were sent.
    const QByteArray raw = stored.first().body;
    EXPECT_LT(raw.indexOf("\"message\""), raw.indexOf("\"associated_contacts\""));
    EXPECT_LT(raw.indexOf("\"associated_teams\""), raw.indexOf("\"associated_partners\""));
}

TEST_F(AddNotePageTest, ARefusedNoteStaysAndAnEmptyChoiceSendsFiveEmptyLists)
{
    backend.answer("POST", u"/contacts/custom_log/"_s, Answer::json(QJsonObject{{u"detail"_s, u"Contact is archived"_s}}, 400));
    // Collects the messages shown to the user, so the test can compare their texts. It has to
    // exist before the save that produces one.
    RecordingUserMessages told;
    auto *page = show(new AddNotePage({{u"contactId"_s, 7}}));
    page->editor()->setPlainText(u"Call back"_s);
    runTask(page->save());
    // The user is told the server's own "detail" text and not a general error.
    EXPECT_EQ(told.texts(), QStringList{u"Contact is archived"_s});
    EXPECT_EQ(page->editor()->toPlainText(), u"Call back"_s);
    EXPECT_TRUE(page->saveButton()->isEnabled()); // saving ended: it can be tried again
    const QJsonObject body = requestsTo(u"/contacts/custom_log/"_s).first().jsonObject();
    // A missing key gives an undefined value, which is not equal to an empty array. The comparison
    // therefore needs each of the five lists to be present in the body, even with nothing chosen.
    for (const QString &key : {u"associated_contacts"_s, u"associated_leads"_s, u"associated_deals"_s,
                               u"associated_teams"_s, u"associated_partners"_s})
        EXPECT_EQ(body.value(key), QJsonValue(QJsonArray())) << key.toStdString();

    // Without its contact the page has nowhere to store the note: SAVE says
    // so, and nothing is sent.
    delete page;
    auto *none = show(new AddNotePage({}));
    none->editor()->setPlainText(u"Call back"_s);
    // SAVE is enabled by the text alone. The missing contact is noticed on the click and not
    // before.
    ASSERT_TRUE(none->saveButton()->isEnabled());
    // The refused note above already went to this address, so the count is compared with its value
    // before the click and not with zero.
    const qsizetype sentBefore = requestsTo(u"/contacts/custom_log/"_s).size();
    none->saveButton()->click();
    // The recorder still holds the refusal from the first page, so the new text is looked for
    // among the messages instead of being compared with the whole list.
    ASSERT_TRUE(waitUntil([&] { return told.texts().contains(u"No contact to save this note to"_s); }));
    EXPECT_EQ(requestsTo(u"/contacts/custom_log/"_s).size(), sentBefore);
    EXPECT_EQ(none->editor()->toPlainText(), u"Call back"_s);
}

// The note being typed keeps its field, caret and the page's and the chips'
// scroll while the chosen records' chips are drawn again: a chip gone, and
// one more read from the foot.
TEST_F(AddNotePageTest, TheNoteBeingTypedKeepsItsPlaceWhileTheChipsChange)
{
    AppLookScope look(*window, QSize(400, 640));
    auto *page = show(new AddNotePage({{u"contactId"_s, 7}}));
    // Looked up once the page is shown, so the changes below go to the controller that the page
    // draws its chips from, without opening a picker.
    AddNoteController &ctrl = platform::Locator::instance().find<AddNoteController>();
    // A reference to the live choice and not a copy. Its ids and names are parallel lists:
    // position i in both belongs to the same record, so a change to one needs the same change to
    // the other.
    AddNoteController::Associations &chosen = ctrl.associations(NoteKind::contacts);
    QList<qint64> ids;
    QList<QString> names;
    // Forty names, with ids 100 to 139, make far more chips than fit at once, so the chips have a
    // scroll position to keep.
    for (int i = 0; i < 40; ++i) {
        ids.append(100 + i);
        names.append(u"Contact number %1"_s.arg(i));
    }
    chosen.ids.assignAll(ids);
    chosen.names.assignAll(names);
    EXPECT_TRUE(keepsPlace({.field = page->editor(), .typed = u"Call back"_s, .reload = [&] {
                                // Position 39 is the last of the forty, so id 139 and its name go
                                // together and 39 chips remain.
                                ctrl.removeAt(NoteKind::contacts, 39);
                            }}));
    EXPECT_TRUE(keepsPlace({.field = page->editor(), .typed = u" soon"_s, .reload = [&] {
                                // Id and name are added one after the other to keep the lists
                                // paired, which brings the count back to forty. The typed text
                                // goes on from the first round, as the caret should still be in
                                // the field.
                                chosen.ids.add(200);
                                chosen.names.add(u"Zed"_s);
                            },
                            .at = 1}));
}

TEST_F(AddNotePageTest, AChoiceMadeInASearchKeepsItsNameAfterTheFirstPageReloads)
{
    // A search finds only Zed (99) and the plain page holds only Ann (1), so neither answer
    // contains both records that are chosen in the end.
    backend.handle("GET", u"/contacts/"_s, [](const loopback::RecordedRequest &request) {
        const bool searching = request.hasQueryItem(u"search"_s);
        return Answer::json(QJsonObject{{u"results"_s, QJsonArray{searching ? QJsonObject{{u"id"_s, 99}, {u"name"_s, u"Zed"_s}}
                                                                             : QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Ann"_s}}}}});
    });
    // No page is shown in this test, so the controller is registered by hand. The lookup on the
    // next line depends on it.
    AddNoteBinding::dependencies();
    AddNoteController &ctrl = platform::Locator::instance().find<AddNoteController>();
    (void)runTask(ctrl.loadPage(NoteKind::contacts, 1, u"ze"_s));
    // The search result is still loaded at this point, so the name for 99 can be read from its
    // record.
    ctrl.confirm(NoteKind::contacts, {99});
    (void)runTask(ctrl.loadPage(NoteKind::contacts, 1, QString())); // replaces the loaded records
    // Ann's name comes from the page now loaded. Zed is no longer in it, so his name has to come
    // from the earlier choice. Without that the chip would lose its name as soon as the search was
    // cleared.
    ctrl.confirm(NoteKind::contacts, {1, 99});
    EXPECT_EQ(ctrl.associations(NoteKind::contacts).names.values(), (QList<QString>{u"Ann"_s, u"Zed"_s}));
    // Takes position 0 out of both lists, so Zed's id and name still match afterwards.
    ctrl.removeAt(NoteKind::contacts, 0);
    EXPECT_EQ(ctrl.associations(NoteKind::contacts).ids.values(), QList<qint64>{99});
    EXPECT_EQ(ctrl.associations(NoteKind::contacts).names.values(), QList<QString>{u"Zed"_s});
}

TEST(AddNoteRules, AddressesLabelsAndChips)
{
    // A search holding "&" and a blank is one encoded query value, for every kind.
    const QList<std::pair<NoteKind, QString>> addresses{
        {NoteKind::contacts, u"/contacts/?page=2&page_size=20&search=a%26b%20c"_s},
        {NoteKind::leads, u"/records/?page=2&page_size=20&search=a%26b%20c"_s},
        {NoteKind::deals, u"/deals/?page=2&page_size=20&search=a%26b%20c"_s},
        {NoteKind::teams, u"/partners/?user_group_exclude=Partner&from_source=teams&page=2&page_size=20&search=a%26b%20c"_s},
        {NoteKind::partners, u"/partners/?user_group=Partner&page=2&page_size=20&search=a%26b%20c"_s}};
    // The expected address goes through ApiPath::backend() too, so the table holds only the part
    // that pageAddress() decides: path, fixed filters, page, size and search.
    for (const auto &[kind, address] : addresses)
        EXPECT_EQ(add_note::pageAddress(kind, 2, u"a&b c"_s), ApiPath::backend(address));

    // The label is what the picker shows for a record and the chip is the name used after it was
    // chosen. They are separate because the two can differ for one record.
    struct Case {
        NoteKind kind;
        QJsonObject record;
        QString label;
        QString chip;
    };
    // Each row settles which field wins. A null contact name falls through to the email. With both
    // a row name and a user name, a contact is "Row" in the picker and "User" on its chip. A lead
    // with an empty user shows its company in the picker but "Unknown" on the chip. A number as
    // deal name is shown as text, and a team takes its user's full name in both places.
    const QList<Case> cases{
        {NoteKind::contacts, {{u"name"_s, QJsonValue()}, {u"email"_s, u"a@b.c"_s}}, u"a@b.c"_s, u"a@b.c"_s},
        {NoteKind::contacts, {{u"name"_s, u"Row"_s}, {u"user"_s, QJsonObject{{u"name"_s, u"User"_s}}}}, u"Row"_s, u"User"_s},
        {NoteKind::leads, {{u"user"_s, QJsonObject{}}, {u"company_name"_s, u"Acme"_s}}, u"Acme"_s, u"Unknown"_s},
        {NoteKind::deals, {{u"deal_name"_s, 42}}, u"42"_s, u"42"_s},
        {NoteKind::teams, {{u"name"_s, u"Row"_s}, {u"user"_s, QJsonObject{{u"full_name"_s, u"Full"_s}}}}, u"Full"_s, u"Full"_s},
        {NoteKind::partners, {{u"email"_s, u"p@x.io"_s}}, u"p@x.io"_s, u"p@x.io"_s},
        {NoteKind::partners, {}, u"Unknown"_s, u"Unknown"_s},
    };
    for (const Case &c : cases) {
        // Adds the record to the failure text, as the rows have no names of their own.
        SCOPED_TRACE(QJsonDocument(c.record).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(add_note::pickerLabel(c.kind, c.record), c.label);
        EXPECT_EQ(add_note::chipName(c.kind, c.record), c.chip);
    }
    // Sixteen characters are cut after the tenth, "Sixteen ch", and get three dots, while the nine
    // of "Nine char" stay whole. The kind in front does not count towards the length.
    EXPECT_EQ(add_note::chipText(NoteKind::contacts, u"Sixteen chars ab"_s), u"Contact : Sixteen ch..."_s);
    EXPECT_EQ(add_note::chipText(NoteKind::leads, u"Nine char"_s), u"Leads : Nine char"_s);
}

// ---------------------------------------------------------------- contact tile

TEST_F(ContactScreensTest, TheTilesCustomRemarkOpensTheRemarkSheetAndSavesTheRemark)
{
    startHome();
    RecordingUserMessages told;
    backend.answer("PUT", u"/contacts/update_remarks/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    AppLookScope look(*window, QSize(400, 760));
    auto *list = show(new QWidget);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(12, 12, 12, 12);
    // This contact has no remark, which is why the sheet opened from its tile must start with an
    // empty field.
    const ContactData plain = ContactData::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 12}, {u"name"_s, u"Ada"_s},
                                                                {u"last_name"_s, u"Lovelace"_s},
                                                                {u"mobile_phone"_s, u"9820011223"_s},
                                                                {u"call_status"_s, u"NOT_STARTED"_s}}));
    auto *tile = new ContactListTile(plain, {});
    column->addWidget(tile);
    // A second tile with a stored remark, so the pictures show both states side by side. The
    // checks below use the first tile.
    column->addWidget(new ContactListTile(
        ContactData::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 13}, {u"name"_s, u"Grace"_s}, {u"email"_s, u"grace@example.com"_s},
                                          {u"call_remark"_s, u"LATER"_s}, {u"remarks"_s, u"Prefers mornings"_s}})),
        {}));
    column->addStretch(1);
    QCoreApplication::processEvents();

    // The tile hands out its picker as a more general type, so it is cast before its menu entries
    // can be read. A picker of another kind would stop the test here.
    auto *remark = qobject_cast<PriorityDropdown *>(tile->callRemarkPicker());
    ASSERT_NE(remark, nullptr);
    QStringList entries;
    for (const auto &entry : remark->menuEntries())
        entries.append(entry.label);
    EXPECT_TRUE(entries.contains(u"Later"_s));
    EXPECT_TRUE(entries.contains(u"Custom Remark"_s));
    auto *status = qobject_cast<PriorityDropdown *>(tile->callStatusPicker());
    for (const auto &entry : status->menuEntries())
        EXPECT_NE(entry.label, u"Custom Remark"_s); // the remark picker's alone
    // Both pickers offer "Add" also to a role that may not change option
    // lists elsewhere.
    PriorityDropdown::setAddOptionOpener([](QWidget *, const QString &, const QString &) -> QCoro::Task<> { co_return; });
    // Adding is refused by the general rule, yet an opener is set. The tile's pickers must offer
    // the entry in spite of the refusal.
    PriorityDropdown::setAddAllowed([] { return false; });
    for (PriorityDropdown *picker : {remark, status}) {
        const auto offered = picker->menuEntries();
        // Found by its value and not by its label, so the check does not depend on the wording.
        EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                                [](const auto &entry) { return entry.value == PriorityDropdown::kAddValue; }))
            << picker->objectName().toStdString();
    }
    remark->openMenu();
    ASSERT_TRUE(settleAnimations());
    saveShot(*window, u"add_note"_s, u"contact_tile_remark_menu"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "_s).toStdString(), std::string());

    // Both hooks are static and would otherwise stay in force for later tests.
    PriorityDropdown::setAddAllowed({});
    PriorityDropdown::setAddOptionOpener({});

    // Takes the "Custom Remark" entry directly instead of clicking in the menu. The task ends
    // while the sheet is still open, so the sheet can be looked up afterwards.
    runTask(remark->choose(PriorityDropdown::kExtraValue));
    ASSERT_TRUE(settleAnimations());
    auto *sheet = window->findChild<UpdateRemarkBottomSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->field()->toPlainText().isEmpty());
    EXPECT_TRUE(requestsTo(u"/contacts/update_call_status/"_s).isEmpty()); // no value was picked
    sheet->field()->setPlainText(u"  Call after lunch "_s);
    saveShot(*window, u"add_note"_s, u"contact_tile_remark_sheet"_s);
    sheet->saveButton()->click();
    // The click returns before the request is sent, so its arrival is waited for.
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(u"/contacts/update_remarks/"_s).isEmpty(); }));
    // The whole body is compared, so an extra field would fail as well. The blanks around the
    // typed remark are gone.
    EXPECT_EQ(requestsTo(u"/contacts/update_remarks/"_s).first().jsonObject(),
              (QJsonObject{{u"contact_id"_s, 12}, {u"remark"_s, u"Call after lunch"_s}}));
    // Waited for separately because the success text can follow only after the server has
    // answered.
    ASSERT_TRUE(waitUntil([&] { return told.texts().contains(u"Remark updated successfully"_s); }));
}

// A tile shows the contact's name, the line under it and the remark as
// typed: a name written as markup is not drawn as markup.
TEST_F(ContactScreensTest, TheTileShowsTheContactsTextsAsTyped)
{
    using test_support::kMarkupValue;
    startHome();
    AppLookScope look(*window, QSize(400, 760));
    auto *list = show(new QWidget);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(12, 12, 12, 12);
    // The same markup goes into the name and the email, so the subtitle is tested along with the
    // name. The remark holds "&", which Qt can take as the mark of a shortcut letter.
    auto *tile = new ContactListTile(
        ContactData::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 21}, {u"name"_s, kMarkupValue},
                                          {u"email"_s, kMarkupValue + u"@example.com"_s}, {u"remarks"_s, u"R&D call"_s}})),
        {});
    column->addWidget(tile);
    column->addStretch(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(test_support::shownText(tile->findChild<QLabel *>(u"name"_s)), kMarkupValue);
    EXPECT_EQ(test_support::shownText(tile->findChild<QLabel *>(u"subtitle"_s)), kMarkupValue + u"@example.com"_s);
    // Name and subtitle must both be found. With no match the loop below would have nothing to
    // check and would pass.
    EXPECT_TRUE(test_support::labelsShowing(tile, u"Mk"_s).size() >= 2);
    for (QLabel *label : test_support::labelsShowing(tile, u"Mk"_s))
        EXPECT_TRUE(test_support::shownText(label).contains(u"<b>"_s)); // never "Mk" alone, in bold
    auto *remark = tile->findChild<QPushButton *>(u"remark"_s);
    ASSERT_NE(remark, nullptr);
    // The remark's text is drawn by a label inside the button, so it is read from there and not
    // from the button's own text.
    EXPECT_EQ(test_support::shownText(remark->findChild<QLabel *>(u"remarkText"_s)), u"R&D call"_s); // no shortcut letter
    saveShot(*window, u"add_note"_s, u"contact_tile_markup_name"_s);
}

// Long texts keep the tile inside a small screen: the name wraps to two
// lines and is cut there, the line under it and the remark are cut on one
// line, each with an ellipsis.
TEST_F(ContactScreensTest, ATilesLongTextsAreCutToItsWidth)
{
    startHome();
    AppLookScope look(*window, QSize(400, 760));
    auto *list = show(new QWidget);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(12, 12, 12, 12);
    // Four times eleven letters give 44 without a blank, so there is no word boundary at which the
    // address could be wrapped.
    const QString longWord = QString(u"Bartholomew"_s).repeated(4);
    auto *tile = new ContactListTile(
        ContactData::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 22}, {u"name"_s, u"Maximilian Alexander Bartholomew"_s},
                                          {u"last_name"_s, u"von Hohenzollern-Sigmaringen the Third of Many"_s},
                                          {u"email"_s, longWord + u"@a-very-long-company-domain.example"_s},
                                          {u"remarks"_s, u"Call back after the quarterly review; "_s.repeated(3)}})),
        {});
    column->addWidget(tile);
    column->addStretch(1);
    QCoreApplication::processEvents();
    // Long texts must not push the tile wider than the list that holds it.
    EXPECT_LE(tile->geometry().right(), list->width());
    for (const char *name : {"name", "subtitle", "remarkText"}) {
        // Looked up as a plain label by its object name and then cast, since only the eliding kind
        // can tell whether its text was cut.
        auto *label = qobject_cast<ElidedLabel *>(tile->findChild<QLabel *>(QString::fromLatin1(name)));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->isCut()) << name;
        // The label's right edge is mapped into the tile's coordinates first, because the label
        // may sit inside another widget and its own position would then not be comparable with the
        // tile's width.
        EXPECT_LE(label->mapTo(tile, QPoint(label->width(), 0)).x(), tile->width()) << name;
    }
    auto *name = qobject_cast<ElidedLabel *>(tile->findChild<QLabel *>(u"name"_s));
    // The shown text carries a line break where the name was wrapped, so one break means two
    // lines. Together with isCut() above this shows that the name uses its second line before it
    // is cut.
    EXPECT_EQ(name->shownText().count(u'\n'), 1); // two lines
    saveShot(*window, u"add_note"_s, u"contact_tile_long_texts"_s);
}

} // namespace
