/*
 * Turns company records into the cells, the sort order and the row actions of a table, holding the
 * rows and the selection by reference only. The constructor builds the columns once from the
 * actions it is given, and clicks go back out through those callbacks. companySortText serves both
 * the column definitions and sortedCompanies, so a column's key must be the same string in both.
 * Shown text and sort text are kept apart: an empty field shows as a dash but is compared as an
 * empty string.
 */
#include "app/companies/ui/desktop/company_table.h"

#include "app/companies/companies_controller.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/iso_date.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace company_table_detail {

// Added to the width of each scrolling column in columns(); the last one gets kTailGap as well. A
// change here must be carried into company_table::kScrollWidth, which is a fixed number and not
// summed from the columns.
constexpr int kGap = 15;
constexpr int kTailGap = 12;

// Text made of blanks alone counts as missing and gives the dash too; other text comes back
// untrimmed.
QString orDash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"—"_s : text;
}

// Without a creator this is an empty string, which the Created By column shows as a dash and an
// ascending sort puts before the names.
QString creatorName(const CompanyData &company)
{
    return company.createdBy ? company.createdBy->name : QString();
}

// A company's mark in its row: the favicon cropped to the circle once it has
// loaded; before that, without one and when it failed, the name's first
// letter in blue on a pale blue circle.
void paintCompanyAvatar(QPainter &painter, const QRectF &square, const QString &name, const QString &faviconUrl)
{
    // The URL is tested first, so the cache is not asked about a company without one. A null
    // pixmap means there is no picture to crop yet, and the row falls through to the letter.
    if (!faviconUrl.isEmpty() && !NetworkImageCache::instance().pixmap(faviconUrl).isNull()) {
        paintDtAvatar(painter, square, name, faviconUrl);
        return;
    }
    const QColor blue = dtColor(kAccent);
    QColor ground = blue;
    ground.setAlphaF(0.12f);
    // The name is painted with the same painter right after the avatar, so the pen, brush, font
    // and antialiasing set here have to be undone by restore().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawEllipse(square);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(blue);
    painter.drawText(square, Qt::AlignCenter, companyInitial(name));
    painter.restore();
}

} // namespace company_table_detail

using namespace company_table_detail;

QString companyInitial(const QString &name)
{
    // Must come first: at(0) below needs at least one character.
    if (name.isEmpty())
        return u"?"_s;
    // A character outside the basic plane takes two code units.
    return name.left(name.at(0).isHighSurrogate() ? 2 : 1).toUpper();
}

QString companyDateText(const QDateTime &time)
{
    if (!time.isValid())
        return u"—"_s;
    // The fields as the time was read: a UTC time shows its UTC day.
    const QDate date = time.date();
    return u"%1 %2, %3"_s.arg(QString::number(date.day()), IsoDate::monthAbbreviation(qBound(1, date.month(), 12)),
                              QString::number(date.year()));
}

// Lower-casing makes the order ignore case, so "acme" and "Acme" compare equal. "created" has no
// entry, because sortedCompanies and that column's lessThan compare the times themselves. A new
// text column needs its key here; without it its rows all compare equal and sorting leaves them
// where they are.
QString companySortText(const CompanyData &c, const QString &key)
{
    if (key == u"name")
        return c.companyName.toLower();
    if (key == u"industry")
        return c.industry.toLower();
    if (key == u"contactPerson")
        return c.contactPerson.toLower();
    if (key == u"website")
        return c.website.toLower();
    if (key == u"technology")
        return c.technologies.toLower();
    if (key == u"employees")
        return c.employees.toLower();
    if (key == u"country")
        return c.companyCountry.toLower();
    if (key == u"annualRevenue")
        return c.annualRevenue.toLower();
    if (key == u"source")
        return c.source.toLower();
    if (key == u"createdBy")
        return creatorName(c).toLower();
    return {};
}

// Sorts its own copy, so the caller's list keeps the order it was loaded in and can be sorted
// afresh under another key.
QList<CompanyData> sortedCompanies(QList<CompanyData> rows, const DtSort &sort)
{
    if (sort.key.isEmpty())
        return rows;
    // Descending swaps the two sides instead of negating `less`: std::stable_sort needs a strict
    // comparison, and a negated one would have equal rows each claim to come first. Equal rows
    // therefore keep their incoming order both ways: two companies of one country stay in the same
    // sequence after the direction flips.
    std::stable_sort(rows.begin(), rows.end(), [&](const CompanyData &a, const CompanyData &b) {
        const bool less = sort.key == u"created" ? a.createdOn < b.createdOn
                                                : companySortText(a, sort.key) < companySortText(b, sort.key);
        const bool greater = sort.key == u"created" ? b.createdOn < a.createdOn
                                                   : companySortText(b, sort.key) < companySortText(a, sort.key);
        return sort.ascending ? less : greater;
    });
    return rows;
}

// `rows` and `selected` are kept as references and must outlive the table. m_actions is filled
// before the body runs, as columns() reads canDelete and viewOnly from it; both flags are settled
// from then on.
CompanyTable::CompanyTable(platform::RxList<CompanyData> &rows, platform::RxList<qint64> &selected,
                           CompanyTableActions actions, const DtHeaderLook &header, QWidget *parent)
    : DtRecordTable(parent), m_rows(rows), m_selected(selected), m_actions(std::move(actions))
{
    setObjectName(u"companyTable"_s);
    m_model->setColumns(columns());
    // Selection goes by company id, not by row position, so a tick stays with its company when the
    // rows are sorted or paged. `toggle` is called without a check and must be set, unlike `open`.
    m_model->setSelection([this](const CompanyData &c) { return m_selected.values().contains(c.id); },
                          [this](const CompanyData &c) { m_actions.toggle(c.id); });
    m_model->setToggleAllHandler(
        [this](bool selectAll) { dtSelectShown(m_selected, shownIds(), selectAll, m_actions.clear); });
    layOut({.frozenWidth = company_table::kFrozenWidth,
            .scrollWidth = company_table::kScrollWidth,
            .rowHeight = company_table::kRowHeight,
            .headerHeight = company_table::kHeaderHeight,
            .header = header});
    followRows(m_rows, m_selected);
}

// Changes the model's sort only; the owner of the rows has to put them in the same order itself,
// as MasterCompaniesScreenDesktop::onSort does.
void CompanyTable::setSort(const DtSort &sort)
{
    m_model->setSort(sort);
}

// The company is taken by value because the coroutine outlives the click that started it: the row
// it came from may be replaced while the dialog is open.
QCoro::Task<void> CompanyTable::confirmDelete(CompanyData company)
{
    const DtBulkDeleteTexts texts = m_actions.rowDeleteCountsOne
        ? dtBulkDeleteTexts(1, u"companies"_s, u"company"_s)
        : DtBulkDeleteTexts{u"Delete company?"_s,
                            u"Are you sure you want to delete this company? This action cannot be undone."_s};
    // Named first: a lambda made inside the co_await would be destroyed twice.
    const std::function<QCoro::Task<bool>()> ask = [this, texts] {
        return dtConfirmDelete(this, texts, DtConfirmLook::FilledButton, u"companyDeleteConfirm"_s);
    };
    // deleteSelected takes no id and works on the selection, which is why the selection and this
    // company's id are handed over together with it.
    auto deleting = deleteRowWhenConfirmed(m_selected, company.id, ask, m_actions.deleteSelected,
                                           dtDeleteTexts(1, u"companies"_s, u"company"_s));
    co_await deleting;
}

// The widths must add up to the constants in company_table: 44 + 267 = 311 for the frozen part,
// and 1640 for the ten data columns plus 137 for the actions = 1777 for the scrolling part.
QList<DtColumn<CompanyData>> CompanyTable::columns()
{
    using Column = DtColumn<CompanyData>;
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 44, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Name"_s, .width = company_table::kFrozenWidth - 44,
                .kind = DtCellKind::Custom};
    name.sortText = [](const CompanyData &c) { return companySortText(c, u"name"_s); };
    name.text = [](const CompanyData &c) { return orDash(c.companyName); };
    name.paint = [](QPainter &painter, const QRect &cell, const CompanyData &c, const DtCellState &) {
        // Avatar and text share the cell by fixed offsets: the circle spans 12 to 40 pixels from
        // the left, the name starts at 50, and the 20 taken off the width leaves about ten free at
        // the right edge.
        const QRectF avatar(cell.left() + 12, cell.center().y() - 13.5, 28, 28);
        paintCompanyAvatar(painter, avatar, c.companyName, CompaniesController::getFaviconUrl(c.website));
        const QRect text(int(avatar.right()) + 10, cell.top(), cell.right() - int(avatar.right()) - 20, cell.height());
        paintDtCellText(painter, text, orDash(c.companyName), dtColor(kAccent), 600, Qt::AlignLeft, 13);
    };
    name.onClick = [this](const CompanyData &c) {
        if (m_actions.open)
            m_actions.open(c);
    };
    list.append(name);

    // Builds a plain text column. The dash is added for display only, while sorting reads the
    // field again through companySortText, so `key` must be one that function knows.
    const auto textColumn = [](const QString &key, const QString &label, int width,
                               std::function<QString(const CompanyData &)> text) {
        Column column{.key = key, .label = label, .width = width + kGap};
        column.text = [text = std::move(text)](const CompanyData &c) { return orDash(text(c)); };
        column.sortText = [key](const CompanyData &c) { return companySortText(c, key); };
        return column;
    };
    list.append(textColumn(u"industry"_s, u"Industry"_s, 150, [](const CompanyData &c) { return c.industry; }));
    list.append(textColumn(u"contactPerson"_s, u"Contact Person"_s, 170, [](const CompanyData &c) { return c.contactPerson; }));
    list.append(textColumn(u"website"_s, u"Company Website"_s, 200, [](const CompanyData &c) { return c.website; }));
    list.append(textColumn(u"technology"_s, u"Technology"_s, 170, [](const CompanyData &c) { return c.technologies; }));
    list.append(textColumn(u"employees"_s, u"Employees"_s, 110, [](const CompanyData &c) { return c.employees; }));
    list.append(textColumn(u"country"_s, u"Country"_s, 130, [](const CompanyData &c) { return c.companyCountry; }));
    list.append(textColumn(u"annualRevenue"_s, u"Annual Revenue"_s, 140, [](const CompanyData &c) { return c.annualRevenue; }));
    list.append(textColumn(u"source"_s, u"Source"_s, 120, [](const CompanyData &c) { return c.source; }));
    list.append(textColumn(u"createdBy"_s, u"Created By"_s, 150, [](const CompanyData &c) { return creatorName(c); }));
    Column created{.key = u"created"_s, .label = u"Created On"_s, .width = 150 + kGap};
    created.text = [](const CompanyData &c) { return companyDateText(c.createdOn); };
    // Compares the times, as the shown text would put "10 Jan, 2024" before "5 Jan, 2023".
    created.lessThan = [](const CompanyData &a, const CompanyData &b) { return a.createdOn < b.createdOn; };
    list.append(created);

    // The last column carries the tail gap: 110 + 15 + 12 = 137. View and Edit differ in glyph and
    // label alone; both call `open`.
    Column actions{.key = u"actions"_s, .label = u"Actions"_s, .width = 110 + kGap + kTailGap,
                   .kind = DtCellKind::Actions};
    // "Edit" opens the company's page, where its sections are edited.
    actions.actions = {{m_actions.viewOnly ? DtGlyph::View : DtGlyph::Edit, m_actions.viewOnly ? u"View"_s : u"Edit"_s,
                        QColor(0x67, 0x74, 0x89), [this](const CompanyData &c) {
                            if (m_actions.open)
                                m_actions.open(c);
                        }}};
    // The click handler drops the returned task; confirmDelete runs on by itself and reports its
    // own outcome.
    if (m_actions.canDelete)
        actions.actions.append({DtGlyph::Delete, u"Delete"_s, QColor(0xDB, 0x00, 0x00),
                                [this](const CompanyData &c) { confirmDelete(c); }});
    list.append(actions);
    return list;
}
