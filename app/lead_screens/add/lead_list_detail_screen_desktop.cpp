#include "app/lead_screens/add/lead_list_detail_screen_desktop.h"

#include "app/lead_screens/add/lead_list_records.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/leads/lead_list_controller.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_shell.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "platform/locator/locator.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace records = LeadListRecords;

namespace {

constexpr int kRowHeight = 52;
constexpr int kTableWidth = 1301;

// The header's download mark: an arrow into a tray.
QIcon downloadIcon(const QColor &color)
{
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(18, 6), QPointF(18, 22));
    painter.drawPolyline(QList<QPointF>{{11, 16}, {18, 23}, {25, 16}});
    painter.drawPolyline(QList<QPointF>{{7, 24}, {7, 30}, {29, 30}, {29, 24}});
    return QIcon(pixmap);
}

// A centred message, with an inbox mark above it when `inbox` is set.
class AreaMessage : public QWidget
{
public:
    AreaMessage(const QString &text, bool inbox, QWidget *parent = nullptr) : QWidget(parent), m_inbox(inbox)
    {
        auto *column = new QVBoxLayout(this);
        column->addStretch();
        if (inbox)
            column->addSpacing(64);
        auto *label = new QLabel(text, this);
        label->setObjectName(u"message"_s);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(dtFont(14, 500));
        label->setStyleSheet(u"color:#677489;"_s);
        column->addWidget(label);
        column->addStretch();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_inbox)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(dtColor(kMuted), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QLabel *label = findChild<QLabel *>(u"message"_s);
        const QPointF c(width() / 2.0, (label ? label->geometry().top() : height() / 2) - 40);
        // A tray with a notch, under an open top.
        QPainterPath tray;
        tray.moveTo(c + QPointF(-22, 0));
        tray.lineTo(c + QPointF(-9, 0));
        tray.lineTo(c + QPointF(-6, 6));
        tray.lineTo(c + QPointF(6, 6));
        tray.lineTo(c + QPointF(9, 0));
        tray.lineTo(c + QPointF(22, 0));
        tray.lineTo(c + QPointF(22, 16));
        tray.lineTo(c + QPointF(-22, 16));
        tray.closeSubpath();
        painter.drawPath(tray);
        painter.drawPolyline(QList<QPointF>{c + QPointF(-22, 0), c + QPointF(-14, -16), c + QPointF(14, -16),
                                            c + QPointF(22, 0)});
    }

private:
    bool m_inbox;
};

} // namespace

LeadListDetailScreenDesktop::LeadListDetailScreenDesktop(qint64 listId, QWidget *parent)
    : QWidget(parent), m_listId(listId)
{
    setObjectName(u"LeadListDetailScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(ground);

    // Every opening starts from a new controller and an empty search.
    platform::Locator &locator = platform::Locator::instance();
    locator.remove<LeadListDetailController>();
    auto owned = std::make_unique<LeadListDetailController>();
    m_ctrl = owned.get();
    locator.put(std::move(owned));

    auto *exportButton = new DtSecondaryButton(downloadIcon(dtColor(kAccent)), u"Export"_s, [] {});
    exportButton->setObjectName(u"export"_s);
    auto *header = new DtListHeader(u"List Records"_s, u"View All Records in this List"_s, {exportButton}, this);

    auto *toolbar = new DtSearchToolbar(
        m_ctrl->searchText, [this](const QString &text) { m_ctrl->onSearchChanged(text); },
        u"Search by name, email, phone, designation"_s, [] {}, [this] { refresh(); }, this);

    m_selectionBar = new DtSelectionBar(0, [this] { clearSelection(); }, {}, this);
    m_selectionBar->deleteButton()->hide();

    m_model = new DtRowTableModel<ListRecord>(this);
    // The page sorts every matching entry before it takes a page, so the
    // table keeps the order it is given: its sortable columns compare equal.
    const auto keepOrder = [](const ListRecord &, const ListRecord &) { return false; };
    QList<DtColumn<ListRecord>> columns;
    columns.append({.key = u"select"_s, .width = 44, .kind = DtCellKind::Check, .padding = 0});
    DtColumn<ListRecord> name{.key = records::kSortName, .label = u"Name"_s, .width = 240,
                              .kind = DtCellKind::Avatar};
    name.text = [](const ListRecord &r) { return records::shownName(r); };
    name.color = [](const ListRecord &) { return dtColor(kAccent); };
    name.weight = 500;
    name.lessThan = keepOrder;
    name.onClick = [this](const ListRecord &r) { openRecord(r); };
    columns.append(name);
    const auto textColumn = [&](const QString &key, const QString &label, int width,
                                std::function<QString(const ListRecord &)> text) {
        DtColumn<ListRecord> column{.key = key, .label = label, .width = width};
        column.text = std::move(text);
        column.lessThan = keepOrder;
        columns.append(column);
    };
    const auto data = [](const ListRecord &r) { return r.recordData.value_or(RecordData()); };
    textColumn(records::kSortCompany, u"Company"_s, 200,
               [data](const ListRecord &r) { return records::cellText(data(r).companyName); });
    textColumn(records::kSortEmail, u"Email"_s, 280,
               [data](const ListRecord &r) { return records::cellText(data(r).email); });
    textColumn(records::kSortPhone, u"Phone"_s, 160,
               [data](const ListRecord &r) { return records::cellText(data(r).phone); });
    textColumn(records::kSortAddedAt, u"Added At"_s, 170,
               [](const ListRecord &r) { return records::formatAddedAt(r.addedAt); });
    // The free space at the end of the row.
    columns.append({.key = u"space"_s, .width = kTableWidth - 44 - 240 - 200 - 280 - 160 - 170});
    m_model->setColumns(columns);
    m_model->setSortHandler([this](const QString &key) { onSort(key); });
    m_model->setSelection([this](const ListRecord &r) { return m_selected().contains(r.id); },
                          [this](const ListRecord &r) { toggleSelection(r.id); });
    m_model->setToggleAllHandler([this](bool select) { toggleAllOnPage(select); });

    m_area = new QStackedWidget(this);
    m_loading = new DtListShimmer(m_rowsPerPage, true);
    m_empty = new AreaMessage(u"No leads in this list"_s, true);
    m_emptyPage = new AreaMessage(u"No leads on this page"_s, false);
    m_table = new DtTableShell(m_model, kTableWidth, kRowHeight);
    m_failed = new DtLoadErrorPanel(u"this list"_s, [this] {
        if (m_ctrl)
            m_ctrl->fetchLeadListDetail(m_listId);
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

    m_ctrl->leadListDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->loadError.watch(this, [this] { rebuild(); });
    m_ctrl->searchText.watch(this, [this] { rebuild(); });
    m_selected.watch(this, [this] {
        m_selectionBar->setCount(int(m_selected.size()));
        m_selectionBar->setVisible(!m_selected.isEmpty());
        m_model->refreshSelection();
    });
    m_selectionBar->hide();
    rebuild();
    m_ctrl->fetchLeadListDetail(m_listId);
}

LeadListDetailScreenDesktop::~LeadListDetailScreenDesktop() = default;

QList<ListRecord> LeadListDetailScreenDesktop::sortedRecords() const
{
    if (!m_ctrl)
        return {};
    return records::sorted(m_ctrl->filteredRecords(), m_sort.key, m_sort.ascending);
}

QList<ListRecord> LeadListDetailScreenDesktop::pageRecords() const
{
    return records::pageSlice(sortedRecords(), m_page, m_rowsPerPage);
}

QString LeadListDetailScreenDesktop::shownState() const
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

void LeadListDetailScreenDesktop::rebuild()
{
    const QList<ListRecord> matching = m_ctrl ? m_ctrl->filteredRecords() : QList<ListRecord>();
    const std::optional<QString> failure = m_ctrl ? m_ctrl->loadError() : std::nullopt;
    m_total.set(int(dtFooterTotalShown(matching.size(), failure.has_value())));
    m_footer->setPageSize(m_rowsPerPage);
    m_footer->setCurrentPage(m_page);
    if (m_ctrl && m_ctrl->isLoading() && !m_ctrl->leadListDetail()) {
        m_area->setCurrentWidget(m_loading);
        return;
    }
    if (failure && !(m_ctrl && m_ctrl->isLoading())) {
        m_failed->setReason(*failure);
        m_area->setCurrentWidget(m_failed);
        return;
    }
    if (matching.isEmpty()) {
        m_model->setRows({});
        m_area->setCurrentWidget(m_empty);
        return;
    }
    const QList<ListRecord> page = records::pageSlice(records::sorted(matching, m_sort.key, m_sort.ascending),
                                                      m_page, m_rowsPerPage);
    m_model->setRows(page);
    m_model->setSort(m_sort);
    m_area->setCurrentWidget(page.isEmpty() ? m_emptyPage : static_cast<QWidget *>(m_table));
}

void LeadListDetailScreenDesktop::onSort(const QString &key)
{
    m_sort = dtNextSort(m_sort, key);
    rebuild();
}

void LeadListDetailScreenDesktop::setPage(int page)
{
    m_page = qMax(1, page);
    rebuild();
}

void LeadListDetailScreenDesktop::setRowsPerPage(int rowsPerPage)
{
    if (rowsPerPage == m_rowsPerPage || rowsPerPage <= 0)
        return;
    const qint64 total = m_ctrl ? m_ctrl->filteredRecords().size() : 0;
    m_page = qMax(1, dtPageAfterSizeChange(m_page, m_rowsPerPage, rowsPerPage, total));
    m_rowsPerPage = rowsPerPage;
    rebuild();
}

void LeadListDetailScreenDesktop::toggleSelection(qint64 entryId)
{
    if (!m_selected.removeOne(entryId))
        m_selected.add(entryId);
}

void LeadListDetailScreenDesktop::toggleAllOnPage(bool select)
{
    QList<qint64> ids = m_selected();
    for (const ListRecord &record : pageRecords()) {
        if (select && !ids.contains(record.id))
            ids.append(record.id);
        else if (!select)
            ids.removeAll(record.id);
    }
    m_selected.assignAll(ids);
}

void LeadListDetailScreenDesktop::clearSelection()
{
    m_selected.clear();
}

void LeadListDetailScreenDesktop::refresh()
{
    m_page = 1;
    m_selected.clear();
    rebuild();
    if (m_ctrl)
        m_ctrl->fetchLeadListDetail(m_listId);
}

void LeadListDetailScreenDesktop::openRecord(const ListRecord &record)
{
    const qint64 leadId = records::leadIdOf(record);
    if (leadId == 0)
        return;
    LeadPages::openLeadProfile(leadId, records::displayName(record));
}
