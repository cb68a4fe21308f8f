// The plain rules of the contact screens: paging maths, the contacts
// table's sort keys and dates, the business-card reading and the
// lead-capture form's fill and phone, and the assignee filter entry.

#include "app/contact_screens/contact_filter_drawers.h"
#include "app/contact_screens/contact_us_data.h"
#include "app/contact_screens/contacts_screen_desktop.h"
#include "app/contact_screens/contacts_table.h"
#include "app/contact_screens/ocr_service.h"
#include "app/contacts/contact_filter_controller.h"
#include "app/lists/table/dt_table_footer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a row holding just what the sort rules read. The assignments are filler objects with
// partner_id 0, 1, 2 and so on, because the tests care about how many there are. Without a third
// argument createdOn stays a null string.
ContactData contact(qint64 id, int assignments = 0, const QString &created = {})
{
    ContactData c;
    c.id = id;
    for (int i = 0; i < assignments; ++i)
        c.partnerAssignments.append(QJsonObject{{u"partner_id"_s, i}});
    c.createdOn = created;
    return c;
}

// Reduces sorted rows to their ids, so one comparison checks the whole order and a failure shows
// it.
QList<qint64> ids(const QList<ContactData> &rows)
{
    QList<qint64> out;
    for (const ContactData &row : rows)
        out.append(row.id);
    return out;
}

} // namespace

TEST(ContactPagingTest, PageCountsAndTheFirstRowKeptAcrossPageSizes)
{
    // No records still make one page, so a pager has a page to stand on. 45 rows by 20 round up to
    // 3 pages, and 250000 by 20 would be 12500 but stops at the cap of 9999.
    EXPECT_EQ(contactPageCount(0, 20), 1);
    EXPECT_EQ(contactPageCount(45, 20), 3);
    EXPECT_EQ(contactPageCount(250000, 20), 9999);
    // page, old size, new size, total → new page
    struct Case { int page, from, to; qint64 total; int expected; };
    // The first row on show decides the new page. Page 7 by 20 starts at index 120, and 120 / 100
    // gives the second page. Page 6 by 20 starts at index 100, the third page by 50, but 90 rows
    // fill only two pages, so the result is held to 2; with 500 rows it stays 3.
    for (const Case &c : {Case{3, 20, 50, 1000, 1}, Case{7, 20, 100, 1000, 2}, Case{2, 20, 50, 30, 1},
                          Case{6, 20, 50, 90, 2}, Case{6, 20, 50, 500, 3}})
        EXPECT_EQ(dtPageAfterSizeChange(c.page, c.from, c.to, c.total), c.expected)
            << c.page << "@" << c.from << "→" << c.to << " of " << c.total;
}

TEST(ContactTableRulesTest, SortKeysCountAssignmentsAsNumbersAndDatesAsStoredText)
{
    // Ten against two tells numbers from text: compared as text, "10" would come before "2" and
    // the ascending order would be 3, 1, 2.
    const QList<ContactData> rows{contact(1, 10), contact(2, 2), contact(3, 0)};
    EXPECT_EQ(ids(sortedContacts(rows, {u"assigned"_s, true})), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(ids(sortedContacts(rows, {u"assigned"_s, false})), (QList<qint64>{1, 2, 3}));
    // Created On compares the text: a later day written with an offset sorts by its characters.
    const QList<ContactData> dated{contact(1, 0, u"2025-03-05T09:00:00+05:00"_s), contact(2, 0, u"2025-03-05T08:00:00Z"_s),
                                   contact(3, 0, u"2024-12-31T23:00:00Z"_s)};
    // 09:00 at +05:00 is 04:00 UTC, so by real time contact 1 would come before contact 2. The
    // expected order has it last, as "09" follows "08".
    EXPECT_EQ(ids(sortedContacts(dated, {u"created"_s, true})), (QList<qint64>{3, 2, 1}));
    // A key the sorter doesn't know leaves the rows in the order they came.
    EXPECT_EQ(ids(sortedContacts(dated, {u"unknown"_s, true})), (QList<qint64>{1, 2, 3}));

    // The expected text is worked out through local time, so the test holds in whatever zone it
    // runs. "Mar" can stay fixed, since no zone offset moves 5 March out of the month.
    const QDateTime local = QDateTime(QDate(2025, 3, 5), QTime(9, 7), Qt::UTC).toLocalTime();
    EXPECT_EQ(contactDateTimeText(u"2025-03-05T09:07:00Z"_s),
              u"%1 Mar, 2025, %2"_s.arg(local.date().day()).arg(local.toString(u"HH:mm"_s)));
    // Text that can't be read as a date is shown unchanged, while an empty value becomes a dash.
    EXPECT_EQ(contactDateTimeText(u"soon"_s), u"soon"_s);
    EXPECT_EQ(contactDateTimeText(QString()), u"—"_s);
}

TEST(CardReadingTest, PicksFieldsOutOfCardTexts)
{
    // An empty optional says the parser must leave that field unset, which is a different result
    // from an empty string.
    struct Case {
        const char *what;
        QString text;
        std::optional<QString> firstName, lastName, title, company, address;
    };
    // The rows after the first pin the limits of the reading. A three-word first line gives no
    // name and is taken as the company, "Leader" counts as a title through the "lead" inside it, a
    // company as far down as line seven is not picked up, and of two address-like lines the
    // earlier one wins.
    const QList<Case> cases{
        {"two-word name, company and title", u"Asha Rao\nSales Director\nNorthwind Traders\n12 Harbour Road"_s,
         u"Asha"_s, u"Rao"_s, u"Sales Director"_s, u"Northwind Traders"_s, u"12 Harbour Road"_s},
        {"three-word name is no name line", u"John Michael Smith\nacme.example\n+91 98765 43210"_s, std::nullopt,
         std::nullopt, std::nullopt, u"John Michael Smith"_s, u"+91 98765 43210"_s},
        {"lead inside a word", u"Senior Team Leader\n2024 edition"_s, std::nullopt, std::nullopt, u"Senior Team Leader"_s, std::nullopt,
         std::nullopt},
        {"company on the seventh line", u"1 a\n2 b\n3 c\n4 d\n5 e\n6 f\nContoso"_s, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
        {"suite before the street", u"Suite 400\n12 Main Street"_s, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, u"Suite 400"_s},
    };
    for (const Case &c : cases) {
        const CardData card = OcrService::parseCardText(c.text);
        EXPECT_EQ(card.firstName, c.firstName) << c.what;
        EXPECT_EQ(card.lastName, c.lastName) << c.what;
        EXPECT_EQ(card.title, c.title) << c.what;
        EXPECT_EQ(card.company, c.company) << c.what;
        EXPECT_EQ(card.address, c.address) << c.what;
        // The whole text is kept as read, line breaks included, whatever fields were found in it.
        EXPECT_EQ(card.fullData, c.text) << c.what;
    }
    // The address has to be cut out of a line with a label before it, and the profile link is
    // recognised without a scheme.
    const CardData card = OcrService::parseCardText(u"mail: sam@northwind.example\nlinkedin.com/in/sam-r"_s);
    EXPECT_EQ(card.email, u"sam@northwind.example"_s);
    EXPECT_EQ(card.linkedin, u"linkedin.com/in/sam-r"_s);
    // A phone that wasn't found is written as an explicit null. Were the key left out, value()
    // would return Undefined, which doesn't equal Null.
    EXPECT_EQ(card.toJson().value(u"phone"_s), QJsonValue(QJsonValue::Null));
}

TEST(CardReadingTest, FillsTheLeadCaptureForm)
{
    CardData card;
    card.firstName = u"Asha"_s;
    card.lastName = u"Rao"_s;
    card.website = u"other.example"_s;
    // The trailing line break is there to be trimmed: otherInformation below ends at "acme".
    card.fullData = u"Asha Rao\nhttps://www.acme-labs.io\nasha at acme\n"_s;
    card.phone = u"0091 98765 43210"_s;
    contact_us::CardFill fill = contact_us::fillFromCard(card, u"+91"_s);
    EXPECT_EQ(fill.fullName, u"Asha Rao"_s);
    EXPECT_EQ(fill.companyUrl, u"www.acme-labs.io"_s); // the "www." line wins over the recognised site
    EXPECT_EQ(fill.phoneNumber, u"9876543210"_s);       // "00" and the code cut, ten digits left
    EXPECT_FALSE(fill.dialCode);
    EXPECT_EQ(fill.otherInformation, u"Asha Rao\nhttps://www.acme-labs.io\nasha at acme"_s);

    struct Case { QString phone; QString dialCode; QString number; std::optional<QString> newCode; };
    // The first number begins with 91 too, but it has just ten digits, so nothing is cut. The
    // second has twelve and loses the form's own code.
    for (const Case &c : {Case{u"9123456789"_s, u"+91"_s, u"9123456789"_s, std::nullopt},   // a national number
                          Case{u"+91 91234 56789"_s, u"+91"_s, u"9123456789"_s, u"+91"_s},
                          Case{u"+44 20 7946 0958"_s, u"+91"_s, u"442079460958"_s, u"+44"_s},
                          Case{u"+4420 7946 0958"_s, u"+44"_s, u"2079460958"_s, u"+4420"_s}}) {
        CardData phoneCard;
        phoneCard.phone = c.phone;
        fill = contact_us::fillFromCard(phoneCard, c.dialCode);
        EXPECT_EQ(fill.phoneNumber, c.number) << c.phone.toStdString();
        EXPECT_EQ(fill.dialCode, c.newCode) << c.phone.toStdString();
    }
    // No website and no "www." line: a domain on a line without "@".
    CardData plain;
    // northwind.com stands on the line with the "@" and is passed over, so the site comes from the
    // middle of the second line.
    plain.fullData = u"sam@northwind.com\nvisit northwind.io today"_s;
    EXPECT_EQ(contact_us::fillFromCard(plain, u"+91"_s).companyUrl, u"northwind.io"_s);
}

TEST(LeadCaptureRulesTest, PhoneAsSentAndTheEmailCheck)
{
    // A blank number gives an empty result and not a bare "+91".
    EXPECT_EQ(contact_us::fullPhone(u"  "_s, u"+91"_s), QString());
    // Without a chosen code +91 is used, and the dash is dropped. The next check passes a code
    // without its plus sign, which is added.
    EXPECT_EQ(contact_us::fullPhone(u"98765-43210"_s, std::nullopt), u"+919876543210"_s);
    EXPECT_EQ(contact_us::fullPhone(u"2079460958"_s, u"44"_s), u"+442079460958"_s);
    EXPECT_EQ(contact_us::validateEmail(QString()), u"Please enter email"_s);
    EXPECT_EQ(contact_us::validateEmail(u"sam@"_s), u"Please enter a valid email"_s);
    EXPECT_EQ(contact_us::validateEmail(u"sam@northwind.example"_s), std::nullopt);
}

TEST(ContactFilterRulesTest, AssigneesWithoutANestedUserAreSentByTheirOwnId)
{
    // The two ids differ on purpose: 5 belongs to the outer record and 50 to the user inside it,
    // so the request shows which one was taken.
    const QJsonObject nested{{u"id"_s, 5}, {u"user"_s, QJsonObject{{u"id"_s, 50}, {u"name"_s, u"Nested"_s}}}};
    const QJsonObject flat{{u"id"_s, 20}, {u"name"_s, u"Rita Sales"_s}, {u"email"_s, u"rita@team.example"_s}};
    ContactFilterController filter;
    filter.selectedAssignedUsers.assignAll({contact_filters::assigneeEntry(nested), contact_filters::assigneeEntry(flat)});
    // The ids keep the order of selection, joined by a comma that is percent-encoded as %2C.
    EXPECT_EQ(filter.generateFilterParams(), u"&assigned_to_user=50%2C20"_s);
    filter.calculateAppliedFilters();
    // An assertion, because the next line reads index 1 and would go out of range on a shorter
    // list.
    ASSERT_EQ(filter.appliedFilters.size(), 2);
    EXPECT_EQ(filter.appliedFilters[1].label, u"Rita Sales"_s);

    // The search is local, over name and e-mail; only page 1 has records.
    const QList<QJsonObject> records{nested, flat};
    EXPECT_EQ(contact_filters::assigneePage(records, 1, u"TEAM.EX"_s), QList<QJsonObject>{flat});
    EXPECT_TRUE(contact_filters::assigneePage(records, 2, QString()).isEmpty());
}
