#include "app/companies/ui/desktop/company_list_detail_screen_desktop.h"

#include "app/companies/company_tab_controllers.h"
#include "app/companies/ui/desktop/company_pages.h"
#include "app/contact_screens/contact_list_detail_screen_desktop.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_shell.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace records = company_list_records;

namespace company_list_detail {

constexpr int kRowHeight = 52;
constexpr int kTableWidth = 1100;

QString orDash(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty() ? u"—"_s : *text;
}

QWidget *message(const QString &text, bool withGlyph)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->addStretch();
    if (withGlyph)
        column->addWidget(dtGlyphView(DtGlyph::BulletList, QColor(0xCB, 0xD5, 0xE1), 64, panel), 0, Qt::AlignHCenter);
    auto *label = new QLabel(text, panel);
    label->setObjectName(u"message"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(dtFont(14, 500));
    label->setStyleSheet(u"color:#677489;"_s);
    column->addWidget(label);
    column->addStretch();
    return panel;
}

QString sortText(const CompanyListRecord &record, const QString &key)
{
    const CompanyRecordData data = record.recordData.value_or(CompanyRecordData());
    if (key == u"name")
        return data.companyName.value_or(QString()).toLower();
    if (key == u"email")
        return data.email.value_or(QString()).toLower();
    if (key == u"contact")
        return data.contactPerson.value_or(QString()).toLower();
    if (key == u"addedAt")
        return record.addedAt.value_or(QString());
    return {};
}

} // namespace company_list_detail

using company_list_detail::orDash;

QString records::shownName(const CompanyListRecord &record)
{
    return orDash(record.recordData ? record.recordData->companyName : std::nullopt);
}

QList<CompanyListRecord> records::sorted(QList<CompanyListRecord> list, const DtSort &sort)
{
    static const QStringList keys{u"name"_s, u"email"_s, u"contact"_s, u"addedAt"_s};
    if (!keys.contains(sort.key))
        return list;
    std::stable_sort(list.begin(), list.end(), [&](const CompanyListRecord &a, const CompanyListRecord &b) {
        const int order = QString::compare(company_list_detail::sortText(a, sort.key),
                                           company_list_detail::sortText(b, sort.key), Qt::CaseSensitive);
        return sort.ascending ? order < 0 : order > 0;
    });
    return list;
}

qint64 records::companyIdOf(const CompanyListRecord &record)
{
    return record.recordData ? record.recordData->id : record.objectId;
}

CompanyListDetailScreenDesktop::CompanyListDetailScreenDesktop(qint64 listId, QWidget *parent)
    : QWidget(parent), m_listId(listId)
{
    setObjectName(u"CompanyListDetailScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(ground);

    // Every opening starts from a new controller and an empty search.
    platform::Locator &locator = platform::Locator::instance();
    locator.remove<CompanyListDetailController>();
    auto owned = std::make_unique<CompanyListDetailController>();
    m_ctrl = owned.get();
    locator.put(std::move(owned));

    auto *header = new DtListHeader(u"List Records"_s, u"View All Records in this List"_s, {}, this);
    auto *toolbar = new DtSearchToolbar(
        m_ctrl->searchQuery,
        [this](const QString &text) {
            m_page = 1;
            m_ctrl->onSearchChanged(text);
        },
        u"Search by name, email, phone, designation"_s, [] {}, [this] { refresh(); }, this);

    m_selectionBar = new DtSelectionBar(0, [this] { m_selected.clear(); }, {}, this);
    m_selectionBar->deleteButton()->hide();

    m_model = new DtRowTableModel<CompanyListRecord>(this);
    // The page sorts every matching record before it takes a page, so the
    // table keeps the order it is given.
    const auto keepOrder = [](const CompanyListRecord &, const CompanyListRecord &) { return false; };
    QList<DtColumn<CompanyListRecord>> columns;
    columns.append({.key = u"select"_s, .width = 44, .kind = DtCellKind::Check, .padding = 0});
    DtColumn<CompanyListRecord> name{.key = u"name"_s, .label = u"Name"_s, .width = 260, .kind = DtCellKind::Avatar};
    name.text = [](const CompanyListRecord &r) { return records::shownName(r); };
    name.color = [](const CompanyListRecord &) { return dtColor(kAccent); };
    name.weight = 600;
    name.lessThan = keepOrder;
    name.onClick = [this](const CompanyListRecord &r) { openRecord(r); };
    columns.append(name);
    DtColumn<CompanyListRecord> email{.key = u"email"_s, .label = u"Email"_s, .width = 280};
    email.text = [](const CompanyListRecord &r) { return orDash(r.recordData ? r.recordData->email : std::nullopt); };
    email.lessThan = keepOrder;
    columns.append(email);
    DtColumn<CompanyListRecord> contact{.key = u"contact"_s, .label = u"Contact Person"_s, .width = 180};
    contact.text = [](const CompanyListRecord &r) {
        return orDash(r.recordData ? r.recordData->contactPerson : std::nullopt);
    };
    contact.lessThan = keepOrder;
    columns.append(contact);
    DtColumn<CompanyListRecord> added{.key = u"addedAt"_s, .label = u"Added At"_s, .width = 180};
    added.text = [](const CompanyListRecord &r) { return contact_list_records::addedAtText(r.addedAt); };
    added.lessThan = keepOrder;
    columns.append(added);
    columns.append({.key = u"space"_s, .width = company_list_detail::kTableWidth - 44 - 260 - 280 - 180 - 180});
    m_model->setColumns(columns);
    m_model->setSortHandler([this](const QString &key) { onSort(key); });
    m_model->setSelection([this](const CompanyListRecord &r) { return m_selected().contains(r.id); },
                          [this](const CompanyListRecord &r) { toggleSelection(r.id); });
    m_model->setToggleAllHandler([this](bool select) { toggleAllOnPage(select); });

    m_area = new QStackedWidget(this);
    m_loading = new DtListShimmer(m_rowsPerPage, true);
    m_empty = company_list_detail::message(u"No companies in this list"_s, true);
    m_emptyPage = company_list_detail::message(u"No companies on this page"_s, false);
    m_table = new DtTableShell(m_model, company_list_detail::kTableWidth, company_list_detail::kRowHeight);
    m_failed = new DtLoadErrorPanel(u"this list"_s, [this] {
        if (m_ctrl)
            m_ctrl->fetchCompanyListDetail(m_listId);
    });
    for (QWidget *state : {m_loading, m_empty, m_emptyPage, static_cast<QWidget *>(m_table), static_cast<QWidget *>(m_failed)})
        m_area->addWidget(state);

    m_footer = new DtTableFooter(
        m_total, m_rowsPerPage, m_page, [this](int size) { setRowsPerPage(size); },
        [this](int page) { setPage(page); }, 24, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(12);
    auto *headerBox = new QWidget(this);
    auto *headerRow = new QVBoxLayout(headerBox);
    headerRow->setContentsMargins(24, 0, 24, 0);
    headerRow->addWidget(header);
    column->addWidget(headerBox);
    column->addWidget(toolbar);
    column->addWidget(m_selectionBar);
    column->addWidget(m_area, 1);
    column->addWidget(m_footer);

    m_ctrl->listDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->loadError.watch(this, [this] { rebuild(); });
    m_ctrl->filteredRecords.watch(this, [this] { rebuild(); });
    m_selected.watch(this, [this] {
        m_selectionBar->setCount(int(m_selected.size()));
        m_selectionBar->setVisible(!m_selected.isEmpty());
        m_model->refreshSelection();
    });
    m_selectionBar->hide();
    rebuild();
    m_ctrl->fetchCompanyListDetail(m_listId);
}

CompanyListDetailScreenDesktop::~CompanyListDetailScreenDesktop() = default;

QList<CompanyListRecord> CompanyListDetailScreenDesktop::pageRecords() const
{
    if (!m_ctrl)
        return {};
    const QList<CompanyListRecord> sorted = records::sorted(m_ctrl->filteredRecords.values(), m_sort);
    const qsizetype first = qsizetype(m_page - 1) * m_rowsPerPage;
    return first < sorted.size() ? sorted.mid(first, m_rowsPerPage) : QList<CompanyListRecord>();
}

QString CompanyListDetailScreenDesktop::shownState() const
{
    const QWidget *shown = m_area->currentWidget();
    if (shown == m_loading)
        return u"loading"_s;
    if (shown == m_empty)
        return u"empty"_s;
    if (shown == m_emptyPage)
        return u"emptyPage"_s;
    if (shown == m_failed)
        return u"failed"_s;
    return u"table"_s;
}

void CompanyListDetailScreenDesktop::rebuild()
{
    const qsizetype count = m_ctrl ? m_ctrl->filteredRecords.size() : 0;
    const std::optional<QString> failure = m_ctrl ? m_ctrl->loadError() : std::nullopt;
    m_total.set(int(dtFooterTotalShown(count, failure.has_value())));
    m_footer->setPageSize(m_rowsPerPage);
    m_footer->setCurrentPage(m_page);
    if (m_ctrl && m_ctrl->isLoading() && !m_ctrl->listDetail()) {
        m_area->setCurrentWidget(m_loading);
        return;
    }
    if (failure && !(m_ctrl && m_ctrl->isLoading())) {
        m_failed->setReason(*failure);
        m_area->setCurrentWidget(m_failed);
        return;
    }
    if (count == 0) {
        m_model->setRows({});
        m_area->setCurrentWidget(m_empty);
        return;
    }
    const QList<CompanyListRecord> page = pageRecords();
    m_model->setRows(page);
    m_model->setSort(m_sort);
    m_area->setCurrentWidget(page.isEmpty() ? m_emptyPage : static_cast<QWidget *>(m_table));
}

void CompanyListDetailScreenDesktop::onSort(const QString &key)
{
    m_sort = dtNextSort(m_sort, key);
    rebuild();
}

void CompanyListDetailScreenDesktop::setPage(int page)
{
    m_page = qMax(1, page);
    rebuild();
}

void CompanyListDetailScreenDesktop::setRowsPerPage(int rowsPerPage)
{
    if (rowsPerPage == m_rowsPerPage || rowsPerPage <= 0)
        return;
    const qint64 total = m_ctrl ? m_ctrl->filteredRecords.size() : 0;
    m_page = qMax(1, dtPageAfterSizeChange(m_page, m_rowsPerPage, rowsPerPage, total));
    m_rowsPerPage = rowsPerPage;
    rebuild();
}

void CompanyListDetailScreenDesktop::toggleSelection(qint64 recordId)
{
    if (!m_selected.removeOne(recordId))
        m_selected.add(recordId);
}

void CompanyListDetailScreenDesktop::toggleAllOnPage(bool select)
{
    QList<qint64> ids = m_selected();
    for (const CompanyListRecord &record : pageRecords()) {
        if (select && !ids.contains(record.id))
            ids.append(record.id);
        else if (!select)
            ids.removeAll(record.id);
    }
    m_selected.assignAll(ids);
}

void CompanyListDetailScreenDesktop::refresh()
{
    m_page = 1;
    m_selected.clear();
    rebuild();
    if (m_ctrl)
        m_ctrl->fetchCompanyListDetail(m_listId);
}

void CompanyListDetailScreenDesktop::openRecord(const CompanyListRecord &record)
{
    const qint64 companyId = records::companyIdOf(record);
    if (companyId == 0)
        return;
    CompanyPages::openCompanyProfile(companyId, records::shownName(record));
}
