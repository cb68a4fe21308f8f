#include "app/partners/desktop/partner_assigned_leads.h"

#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/partners/partners_controller.h"
#include "app/ui_kit/iso_date.h"
#include "app/lists/table/dt_selection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace partner_leads {

QString fullName(const Lead &lead)
{
    const QString name = (lead.name + u' ' + lead.lastName).trimmed();
    return name.isEmpty() ? u"—"_s : name;
}

QString fmtDate(const QString &iso)
{
    if (iso.trimmed().isEmpty())
        return u"—"_s;
    const auto parsed = IsoDate::parse(iso);
    return parsed ? parsed->instant().toLocalTime().toString(u"dd MMM yyyy, HH:mm"_s) : iso;
}

QString location(const Lead &lead)
{
    QStringList parts;
    for (const QString &part : {lead.city, lead.state, lead.country}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(u", "_s);
}

QList<Lead> sorted(QList<Lead> leads, const QString &key, bool ascending)
{
    std::function<QString(const Lead &)> text;
    if (key == u"name")
        text = [](const Lead &l) { return fullName(l).toLower(); };
    else if (key == u"stage")
        text = [](const Lead &l) { return l.leadStage; };
    else if (key == u"industry")
        text = [](const Lead &l) { return l.industry; };
    else if (key == u"revenue")
        text = [](const Lead &l) { return l.annualRevenue; };
    else if (key == u"location")
        text = [](const Lead &l) { return location(l); };
    else if (key == u"created")
        text = [](const Lead &l) { return l.createdOn; };
    else
        return leads;
    std::stable_sort(leads.begin(), leads.end(), [&](const Lead &a, const Lead &b) {
        return ascending ? text(a) < text(b) : text(b) < text(a);
    });
    return leads;
}

} // namespace partner_leads

namespace {

struct PartnerLeadsColumn {
    QString label;
    QString key;
    int stretch;
};

const QList<PartnerLeadsColumn> &partnerLeadsColumns()
{
    static const QList<PartnerLeadsColumn> columns{
        {u"Name"_s, u"name"_s, 3},         {u"Stage"_s, u"stage"_s, 2},       {u"Industry"_s, u"industry"_s, 3},
        {u"Revenue"_s, u"revenue"_s, 2},   {u"Location"_s, u"location"_s, 3}, {u"Created On"_s, u"created"_s, 3},
    };
    return columns;
}

QLabel *partnerLeadsText(const QString &text, bool bold = false)
{
    auto *label = new QLabel(text.trimmed().isEmpty() ? u"—"_s : text.trimmed());
    label->setStyleSheet(bold ? u"font-weight:600;color:#111827;font-size:12px;"_s : u"color:#4B5563;font-size:12px;"_s);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

PartnerAssignedLeadsBody::PartnerAssignedLeadsBody(PartnersController &controller, qint64 partnerId, QWidget *parent)
    : QWidget(parent), m_ctrl(controller), m_partnerId(partnerId)
{
    setObjectName(u"partnerAssignedLeads"_s);
    m_pageSize = m_ctrl.assignedLeadsPageSize;
    m_page = m_ctrl.assignedLeadsPage;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    auto *rowsHolder = new QWidget;
    m_rows = new QVBoxLayout(rowsHolder);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addWidget(rowsHolder);
    column->addStretch(1);
    m_footer = new DtTableFooter(
        m_ctrl.assignedLeadsCount, m_pageSize, m_page, [this](int size) { choosePageSize(size); },
        [this](int page) { choosePage(page); }, 20);
    column->addWidget(m_footer);
    m_ctrl.assignedLeads.watch(this, [this] { rebuild(); });
    m_ctrl.assignedLeadsCount.watch(this, [this] { rebuild(); });
    m_ctrl.isAssignedLeadsLoading.watch(this, [this] { rebuild(); });
    rebuild();
}

void PartnerAssignedLeadsBody::choosePage(int page)
{
    m_page = std::max(1, page);
    m_footer->setCurrentPage(m_page);
    [[maybe_unused]] auto loading = m_ctrl.fetchAssignedLeads(m_partnerId, m_page, m_pageSize);
}

void PartnerAssignedLeadsBody::choosePageSize(int size)
{
    if (size == m_pageSize)
        return;
    m_page = dtPageAfterSizeChange(m_page, m_pageSize, size, m_ctrl.assignedLeadsCount());
    m_pageSize = size;
    m_footer->setPageSize(size);
    m_footer->setCurrentPage(m_page);
    [[maybe_unused]] auto loading = m_ctrl.fetchAssignedLeads(m_partnerId, m_page, m_pageSize);
}

void PartnerAssignedLeadsBody::sortBy(const QString &key)
{
    const DtSort next = dtNextSort({m_sortKey, m_ascending}, key);
    m_sortKey = next.key;
    m_ascending = next.ascending;
    rebuild();
}

QList<qint64> PartnerAssignedLeadsBody::shownIds() const
{
    QList<qint64> ids;
    for (const Lead &lead : partner_leads::sorted(m_ctrl.assignedLeads(), m_sortKey, m_ascending))
        ids.append(lead.id);
    return ids;
}

QString PartnerAssignedLeadsBody::shownState() const
{
    return m_state;
}

void PartnerAssignedLeadsBody::rebuild()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_ctrl.isAssignedLeadsLoading() && m_ctrl.assignedLeads.isEmpty()) {
        m_state = u"loading"_s;
        auto *spinner = new QLabel(u"Loading…"_s);
        spinner->setAlignment(Qt::AlignCenter);
        m_rows->addWidget(spinner);
        return;
    }
    if (m_ctrl.assignedLeads.isEmpty()) {
        m_state = u"empty"_s;
        auto *empty = new QLabel(u"No leads assigned"_s);
        empty->setObjectName(u"partnerLeadsEmpty"_s);
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(u"color:#6B7280;font-size:14px;padding:40px;"_s);
        m_rows->addWidget(empty);
        return;
    }
    m_state = u"table"_s;
    auto *card = new QWidget;
    card->setObjectName(u"partnerLeadsCard"_s);
    card->setStyleSheet(u"#partnerLeadsCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *table = new QVBoxLayout(card);
    table->setContentsMargins(0, 0, 0, 0);
    table->setSpacing(0);
    auto *header = new QWidget;
    header->setFixedHeight(40);
    header->setStyleSheet(u"background:#F9FAFB;"_s);
    auto *headerLine = new QHBoxLayout(header);
    headerLine->setContentsMargins(12, 0, 12, 0);
    for (const PartnerLeadsColumn &c : partnerLeadsColumns()) {
        const bool current = c.key == m_sortKey;
        auto *button = new QPushButton(c.label + (current ? (m_ascending ? u" ↑"_s : u" ↓"_s) : u" ⇅"_s));
        button->setObjectName(u"leadsSort_"_s + c.key);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(current ? u"text-align:left;color:#2196F3;font-weight:600;font-size:11px;border:none;"_s
                                      : u"text-align:left;color:#6B7280;font-weight:600;font-size:11px;border:none;"_s);
        connect(button, &QPushButton::clicked, this, [this, key = c.key] { sortBy(key); });
        headerLine->addWidget(button, c.stretch);
    }
    headerLine->addSpacing(36);
    table->addWidget(header);
    for (const Lead &lead : partner_leads::sorted(m_ctrl.assignedLeads(), m_sortKey, m_ascending)) {
        auto *row = new QWidget;
        row->setFixedHeight(52);
        row->setObjectName(u"leadRow_%1"_s.arg(lead.id));
        row->setStyleSheet(u"#leadRow_%1{border-bottom:1px solid #F1F5F9;}"_s.arg(lead.id));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 0, 12, 0);
        auto *nameCell = new QWidget;
        auto *nameLine = new QHBoxLayout(nameCell);
        nameLine->setContentsMargins(0, 0, 0, 0);
        nameLine->addWidget(new DtAvatar(partner_leads::fullName(lead), QString(), 28));
        nameLine->addWidget(partnerLeadsText(partner_leads::fullName(lead), true), 1);
        line->addWidget(nameCell, 3);
        line->addWidget(partnerLeadsText(lead.leadStage), 2);
        line->addWidget(partnerLeadsText(lead.industry), 3);
        line->addWidget(partnerLeadsText(lead.annualRevenue), 2);
        line->addWidget(partnerLeadsText(partner_leads::location(lead)), 3);
        line->addWidget(partnerLeadsText(partner_leads::fmtDate(lead.createdOn)), 3);
        auto *actions = new QToolButton;
        actions->setObjectName(u"leadActions_%1"_s.arg(lead.id));
        actions->setText(u"⋮"_s);
        actions->setToolTip(u"Actions"_s);
        actions->setFixedWidth(36);
        actions->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(actions);
        QAction *unassign = menu->addAction(u"Unassign lead"_s);
        connect(unassign, &QAction::triggered, this, [this, lead] {
            [[maybe_unused]] auto asking = confirmAndUnassign(lead);
        });
        actions->setMenu(menu);
        line->addWidget(actions);
        table->addWidget(row);
    }
    m_rows->addWidget(card);
}

QCoro::Task<void> PartnerAssignedLeadsBody::confirmAndUnassign(Lead lead)
{
    const QPointer<PartnerAssignedLeadsBody> self(this);
    const DtBulkDeleteTexts texts{
        u"Unassign lead?"_s,
        u"Remove \"%1\" from this partner's assigned leads?"_s.arg(partner_leads::fullName(lead))};
    const bool yes = co_await dtConfirmDelete(this, texts, DtConfirmLook::FilledButton, u"unassignLeadDialog"_s,
                                              u"Unassign"_s);
    if (!self || !yes)
        co_return;
    const bool done = co_await m_ctrl.unassignLeadFromPartner(lead.id, m_partnerId);
    if (!self)
        co_return;
    emit outcome(done ? u"Lead unassigned"_s : u"Failed to unassign lead. Please try again."_s);
}
