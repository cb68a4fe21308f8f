/*
 * Turns partner and lead list data into what the tables show: ordered rows, chip colours and cell
 * texts. Both sort functions map a column key to a value taken from the row and leave the ordering
 * to dtSortedRows(). The text helpers give unreadable dates back as they came, so odd data stays
 * visible.
 */
#include "app/partners/desktop/partners_desktop_rules.h"

#include "app/lists/table/dt_sorted_rows.h"
#include "app/teams/desktop/teams_screen_desktop.h"

#include "app/ui_kit/iso_date.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace partners_desktop {

// The first match wins, so the order of the tests matters: "Tech Reseller" is blue, not amber.
// "referr" covers both "referrer" and "referral". The fallback shares its fill and border with
// "solution" and differs only in the text colour.
ChipColors typeColors(const QString &type)
{
    const QString lower = type.toLower();
    if (lower.contains(u"tech"))
        return {QColor(0xDB, 0xEA, 0xFE), QColor(0xBF, 0xDB, 0xFE), QColor(0x1D, 0x4E, 0xD8)};
    if (lower.contains(u"solution"))
        return {QColor(0xF1, 0xF5, 0xF9), QColor(0xE2, 0xE8, 0xF0), QColor(0x47, 0x55, 0x69)};
    if (lower.contains(u"agency") || lower.contains(u"reseller"))
        return {QColor(0xFE, 0xF3, 0xC7), QColor(0xFD, 0xE6, 0x8A), QColor(0xB4, 0x53, 0x09)};
    if (lower.contains(u"referr"))
        return {QColor(0xDC, 0xFC, 0xE7), QColor(0xBB, 0xF7, 0xD0), QColor(0x15, 0x80, 0x3D)};
    return {QColor(0xF1, 0xF5, 0xF9), QColor(0xE2, 0xE8, 0xF0), QColor(0x58, 0x58, 0x58)};
}

// byText takes a plain function pointer, so the lambdas given to it cannot capture anything. Names
// and similar texts are lower-cased to ignore case; phone and creation date are compared as raw
// text.
QList<Partner> sortedPartners(QList<Partner> rows, const QString &key, bool ascending)
{
    const auto byText = [&](QString (*text)(const Partner &)) { return dtSortedRows(rows, text, ascending); };
    if (key == u"name")
        return byText([](const Partner &p) { return p.name.toLower(); });
    if (key == u"company")
        return byText([](const Partner &p) { return p.businessName.toLower(); });
    if (key == u"email")
        return byText([](const Partner &p) { return p.email.toLower(); });
    if (key == u"type")
        return byText([](const Partner &p) { return p.type.toLower(); });
    if (key == u"country")
        return byText([](const Partner &p) { return p.country.toLower(); });
    if (key == u"phone")
        return byText([](const Partner &p) { return p.contact; });
    if (key == u"created")
        return byText([](const Partner &p) { return p.createdOn; });
    // A missing count sorts as 0 and so ties with a real zero.
    if (key == u"leads")
        return dtSortedRows(rows, [](const Partner &p) { return p.leadsCount.value_or(0); }, ascending);
    if (key == u"status")
        return dtSortedRows(
            rows, [](const Partner &p) { return p.statusCounts ? p.statusCounts->total() : 0; }, ascending);
    return rows;
}

// Absent optional texts sort as empty strings, together with the ones that are really empty.
QList<LeadList> sortedLists(QList<LeadList> rows, const QString &key, bool ascending)
{
    const auto byText = [&](QString (*text)(const LeadList &)) { return dtSortedRows(rows, text, ascending); };
    if (key == u"name")
        return byText([](const LeadList &l) { return l.name.toLower(); });
    if (key == u"description")
        return byText([](const LeadList &l) { return l.description.value_or(QString()).toLower(); });
    if (key == u"createdBy")
        return byText([](const LeadList &l) { return l.creatorName.value_or(QString()).toLower(); });
    if (key == u"createdOn")
        return byText([](const LeadList &l) { return l.createdOn.value_or(QString()); });
    if (key == u"updated")
        return byText([](const LeadList &l) { return l.updatedAt.value_or(QString()); });
    if (key == u"count")
        return dtSortedRows(rows, [](const LeadList &l) { return l.recordCount; }, ascending);
    return rows;
}

QString createdText(const QString &iso)
{
    return teams_desktop::createdText(iso); // one date form for the member pages
}

// An instant of 10:00 UTC reads 15:30 on a machine set to UTC+05:30.
QString listDateText(const std::optional<QString> &iso)
{
    if (!iso || iso->trimmed().isEmpty())
        return u"—"_s;
    const auto parsed = IsoDate::parse(*iso);
    return parsed ? parsed->instant().toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s) : *iso;
}

// Only the blank test trims; other text keeps its outer spaces.
QString dash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"—"_s : text;
}

} // namespace partners_desktop
