// The rules behind the add-lead forms and the saved-list detail page:
// ordering, paging and naming of list entries; company and contact choices
// kept by id; the form checks.

#include "app/lead_screens/add/lead_form_picks.h"
#include "app/lead_screens/add/lead_list_records.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace records = LeadListRecords;
namespace picks = LeadFormPicks;

namespace {

// The three ids of an entry never coincide: entry 3 has id 3, objectId 503 and a record data id of
// 1003. An expected number therefore tells which of them the code under test read.
ListRecord entry(qint64 id, std::optional<QString> name, std::optional<QString> company = std::nullopt,
                 std::optional<QString> addedAt = std::nullopt)
{
    RecordData data;
    data.id = 1000 + id;
    data.name = std::move(name);
    data.companyName = std::move(company);
    ListRecord record;
    record.id = id;
    record.objectId = 500 + id;
    record.recordData = data;
    record.addedAt = std::move(addedAt);
    return record;
}

// Keeps the list's order, so comparing its result checks the order as well as which entries are
// there.
QList<qint64> idsOf(const QList<ListRecord> &list)
{
    QList<qint64> ids;
    for (const ListRecord &record : list)
        ids.append(record.id);
    return ids;
}

} // namespace

TEST(LeadListRecordsTest, SortsByEachKeyAndReversesForDescending)
{
    const QList<ListRecord> list{
        entry(1, u"bob"_s, u"Zeta"_s, u"2024-03-02T10:00:00Z"_s),
        entry(2, u"Alice"_s, std::nullopt, u"2024-01-05T10:00:00Z"_s),
        entry(3, std::nullopt, u"acme"_s, std::nullopt), // shown as "Unknown"
        entry(4, u"carol"_s, u"Beta"_s, u"2024-02-01T10:00:00Z"_s),
    };
    struct Case {
        QString key;
        bool ascending;
        QList<qint64> expected;
    };
    // Nameless entry 3 comes first by name, so the sort uses the empty name and not the "Unknown"
    // that is shown, which would put it last. For companies, "acme" comes before "Beta" only
    // because letter case is ignored. No two entries tie on a key, so these cases say nothing
    // about the order of equals.
    const QList<Case> cases{
        {QString(), true, {1, 2, 3, 4}},               // the server's order
        {records::kSortName, true, {3, 2, 1, 4}},       // nameless first, letter case ignored
        {records::kSortName, false, {4, 1, 2, 3}},
        {records::kSortCompany, true, {2, 3, 4, 1}},    // none counts as ""
        {records::kSortAddedAt, true, {3, 2, 4, 1}},    // ISO texts order by time
        {records::kSortAddedAt, false, {1, 4, 2, 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(records::sorted(list, c.key, c.ascending)), c.expected) << c.key.toStdString();
}

TEST(LeadListRecordsTest, PageSliceCutsAtTheEndAndIsEmptyPastIt)
{
    QList<ListRecord> list;
    // With 20 to a page, 45 entries make pages 1-20, 21-40 and 41-45.
    for (int i = 1; i <= 45; ++i)
        list.append(entry(i, u"n%1"_s.arg(i)));
    // Pages count from 1, so page 1 starts at the first entry.
    EXPECT_EQ(idsOf(records::pageSlice(list, 1, 20)).first(), 1);
    EXPECT_EQ(records::pageSlice(list, 3, 20).size(), 5);
    EXPECT_EQ(idsOf(records::pageSlice(list, 3, 20)).first(), 41);
    EXPECT_TRUE(records::pageSlice(list, 4, 20).isEmpty());
    // Page 0 gives an empty slice too, and does not fall back to the first page.
    EXPECT_TRUE(records::pageSlice(list, 0, 20).isEmpty());
}

TEST(LeadListRecordsTest, NamesDatesAndLeadIds)
{
    // Each part is trimmed by itself before the two are joined by one space; trimming only the
    // joined text would leave the inner blanks.
    ListRecord full = entry(1, u"  Ann "_s);
    full.recordData->lastName = u" Lee "_s;
    EXPECT_EQ(records::displayName(full), u"Ann Lee"_s);

    // A name of blanks counts as missing, so the record's str is used in its place.
    ListRecord fromStr = entry(2, u"  "_s);
    fromStr.recordData->str = u"Display text"_s;
    EXPECT_EQ(records::displayName(fromStr), u"Display text"_s);

    // With nothing to name it, displayName stays empty and only shownName puts in the placeholder.
    // Callers that need to know whether there is a name must ask the former.
    ListRecord none;
    EXPECT_EQ(records::displayName(none), QString());
    EXPECT_EQ(records::shownName(none), u"Unknown"_s);

    // Missing and empty dates both give the dash, while a text that is no date is passed through
    // unchanged.
    EXPECT_EQ(records::formatAddedAt(std::nullopt), u"—"_s);
    EXPECT_EQ(records::formatAddedAt(u""_s), u"—"_s);
    EXPECT_EQ(records::formatAddedAt(u"last week"_s), u"last week"_s);
    // The result is day, month, year. The input has no zone, so the expected day is the same in
    // whatever time zone the test runs.
    EXPECT_EQ(records::formatAddedAt(u"2024-03-05T12:00:00"_s), u"05/03/2024"_s); // local time as written

    // The object id wins (500 + 3); once it is zero the id in the record data is used (1000 + 3).
    // With neither, the answer is 0.
    ListRecord byObject = entry(3, u"x"_s);
    EXPECT_EQ(records::leadIdOf(byObject), 503);
    byObject.objectId = 0;
    EXPECT_EQ(records::leadIdOf(byObject), 1003);
    ListRecord nothing;
    EXPECT_EQ(records::leadIdOf(nothing), 0);
}

TEST(LeadFormPicksTest, RecordsSharingANameStayApartById)
{
    // The input is neither sorted nor trimmed; the choices come out by name, and the two called
    // Acme are both kept.
    const QList<LeadCompanyOption> companies{{7, u"Acme"_s}, {3, u" beta "_s}, {9, u"Acme"_s}, {4, u"  "_s}};
    const QList<picks::Choice> choices = picks::companyChoices(companies);
    ASSERT_EQ(choices.size(), 3); // the blank name is left out
    // The id goes into the label only where names collide, while the name itself stays plain.
    EXPECT_EQ(choices.at(0), (picks::Choice{7, u"Acme"_s, u"Acme (#7)"_s}));
    EXPECT_EQ(choices.at(1), (picks::Choice{9, u"Acme"_s, u"Acme (#9)"_s}));
    EXPECT_EQ(choices.at(2), (picks::Choice{3, u"beta"_s, u"beta"_s}));

    const QList<LeadContactOption> contacts{{1, u"Sam"_s}, {2, u"Sam"_s}, {3, u"Kim"_s}};
    // The second argument lists the ids already picked. Collisions are judged among the contacts
    // still offered.
    const QList<picks::Choice> open = picks::contactChoices(contacts, {2});
    ASSERT_EQ(open.size(), 2); // the picked one is not offered again
    EXPECT_EQ(open.at(0).id, 3);
    EXPECT_EQ(open.at(1).id, 1);
    EXPECT_EQ(open.at(1).label, u"Sam"_s); // its namesake is picked: no id needed
}

TEST(LeadFormPicksTest, PickedContactsAddAndRemoveById)
{
    LeadForm form;
    const QList<LeadContactOption> known{{1, u"Sam"_s}, {2, u"Sam"_s}, {3, u"Kim"_s}};
    picks::addPickedContact(form, {2, u"Sam"_s}, known);
    picks::addPickedContact(form, {3, u"Kim"_s}, known);
    picks::addPickedContact(form, {2, u"Sam"_s}, known); // once
    picks::addPickedContact(form, {1, u"Sam"_s}, known);
    // Ids and names are parallel lists in the order of picking. The second add of id 2 is dropped,
    // yet id 1 gets in although its name is already there.
    EXPECT_EQ(form.selectedContactIds(), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(form.selectedContactNames(), (QList<QString>{u"Sam"_s, u"Kim"_s, u"Sam"_s}));

    // Both lists must lose the same position: the first Sam goes and the last stays, which
    // matching by name could not tell apart.
    picks::removePickedContact(form, 2, known);
    EXPECT_EQ(form.selectedContactIds(), (QList<qint64>{3, 1}));
    EXPECT_EQ(form.selectedContactNames(), (QList<QString>{u"Kim"_s, u"Sam"_s}));

    // A prefilled lead may name ids without names: the loaded contacts name them.
    LeadForm prefilled;
    prefilled.selectedContactIds.assignAll({3, 42});
    const QList<LeadContactOption> shown = picks::pickedContacts(prefilled, known);
    // An id the loaded contacts don't know still gets a row with a made-up name, so the user can
    // see it and take it off.
    EXPECT_EQ(shown, (QList<LeadContactOption>{{3, u"Kim"_s}, {42, u"Contact #42"_s}}));
    picks::removePickedContact(prefilled, 42, known);
    EXPECT_EQ(prefilled.selectedContactIds(), (QList<qint64>{3}));
    EXPECT_EQ(prefilled.buildBody().toJsonObject().value(u"associated_contact_ids").toArray().size(), 1);
}

TEST(LeadFormPicksTest, EmailChecks)
{
    // An empty optional means the text passes; otherwise it holds the exact message for that form.
    struct Case {
        QString text;
        std::optional<QString> desktop;
        std::optional<QString> mobile;
    };
    const QList<Case> cases{
        {u"   "_s, u"Email is required"_s, u"Please enter your email"_s},
        {u"  ann@example.com  "_s, std::nullopt, std::nullopt}, // trimmed before the pattern
        {u"ann@example"_s, u"Enter a valid email"_s, u"Please enter a valid email"_s},
        {u"ann@example.c"_s, u"Enter a valid email"_s, std::nullopt}, // the desktop wants two letters
        {u"an n@example.com"_s, u"Enter a valid email"_s, u"Please enter a valid email"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(picks::validateDesktopEmail(c.text), c.desktop) << c.text.toStdString();
        EXPECT_EQ(picks::validateMobileEmail(c.text), c.mobile) << c.text.toStdString();
    }
    // requiredText keeps the message and returns the check, which is then called with the field's
    // text. Blanks count as empty.
    EXPECT_EQ(picks::requiredText(u"First name is required"_s)(u"  "_s), u"First name is required"_s);
    EXPECT_EQ(picks::dialDigits(u"+ 91"_s), u"91"_s);
}
