#include "app/teams/desktop/assigned_leads_body.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/panels/page_states.h"

#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace assigned_leads {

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

} // namespace assigned_leads

namespace {

struct AssignedLeadsColumn {
    QString label;
    QString key;
    int stretch;
};

const QList<AssignedLeadsColumn> &assignedLeadsColumns()
{
    static const QList<AssignedLeadsColumn> columns{
        {u"Name"_s, u"name"_s, 3},         {u"Stage"_s, u"stage"_s, 2},       {u"Industry"_s, u"industry"_s, 3},
        {u"Revenue"_s, u"revenue"_s, 2},   {u"Location"_s, u"location"_s, 3}, {u"Created On"_s, u"created"_s, 3},
    };
    return columns;
}

// One cell: a line of the value as typed, cut with "…"; "—" when blank.
QLabel *assignedLeadsText(const QString &text, bool bold = false)
{
    auto *label = new ElidedLabel(text.trimmed().isEmpty() ? u"—"_s : text.trimmed());
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(u"leadCell"_s);
    label->setStyleSheet(bold ? u"font-weight:600;color:#111827;font-size:12px;"_s : u"color:#4B5563;font-size:12px;"_s);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// A column's sort button: its label (semibold, 11 px, in its colour), cut
// with "…" where the column's share is too narrow for it, then the sort mark.
class AssignedLeadsSortButton : public PaintedTextButton
{
public:
    AssignedLeadsSortButton(const QString &label, const QColor &color) : PaintedTextButton(label)
    {
        QPalette ink = palette();
        ink.setColor(QPalette::ButtonText, color);
        setPalette(ink);
        QFont shown = font();
        shown.setPixelSize(11);
        shown.setWeight(QFont::DemiBold);
        setFont(shown);
    }

    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(label()) + 4 + iconSize().width(),
                std::max(fontMetrics().height(), iconSize().height()) + 4};
    }

    // The label as it is painted: cut to the room the sort mark leaves.
    QString shownLabel() const
    {
        const int room = width() - iconSize().width() - 6;
        return room > 0 ? fontMetrics().elidedText(label(), Qt::ElideRight, room) : label();
    }

protected:
    // The label at the left, the sort mark just after it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QString shown = shownLabel();
        const int textWidth = fontMetrics().horizontalAdvance(shown);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(QRect(0, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shown);
        const QSize mark = iconSize();
        const int x = std::max(0, std::min(textWidth + 4, width() - mark.width()));
        icon().paint(&painter, QRect(x, (height() - mark.height()) / 2, mark.width(), mark.height()));
    }
};

} // namespace

AssignedLeadMiniAvatar::AssignedLeadMiniAvatar(const QString &name, QWidget *parent)
    : QWidget(parent), m_initials(name.trimmed() == u"—" ? u"?"_s : dtAvatarInitials(name))
{
    setObjectName(u"leadMiniAvatar"_s);
    setFixedSize(30, 30);
}

void AssignedLeadMiniAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient ground(circle.topLeft(), circle.bottomRight());
    ground.setColorAt(0, QColor(0x60A5FA));
    ground.setColorAt(1, QColor(0x1D4ED8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawEllipse(circle);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_initials);
}

AssignedLeadsBody::AssignedLeadsBody(AssignedLeadsSource source, QWidget *parent)
    : QWidget(parent), m_source(std::move(source)), m_page(std::max(1, m_source.page)),
      m_pageSize(std::max(1, m_source.pageSize))
{
    setObjectName(u"assignedLeads"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    auto *rowsHolder = new QWidget;
    m_rows = new QVBoxLayout(rowsHolder);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addWidget(rowsHolder);
    column->addStretch(1);
    m_footer = new DtTableFooter(
        m_total, m_pageSize, m_page, [this](int size) { choosePageSize(size); },
        [this](int page) { choosePage(page); }, 20);
    column->addWidget(m_footer);
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    outer->addWidget(scroll);
    if (alive()) {
        m_source.leads->watch(this, [this] { rebuild(); });
        m_source.count->watch(this, [this] { rebuild(); });
        m_source.loading->watch(this, [this] { rebuild(); });
        if (m_source.failure)
            m_source.failure->watch(this, [this] { rebuild(); });
    }
    rebuild();
}

void AssignedLeadsBody::choosePage(int page)
{
    m_page = std::max(1, page);
    m_footer->setCurrentPage(m_page);
    if (m_source.loadPage && alive())
        m_source.loadPage(m_page, m_pageSize);
    else
        rebuild();
}

void AssignedLeadsBody::choosePageSize(int size)
{
    if (size == m_pageSize)
        return;
    m_page = dtPageAfterSizeChange(m_page, m_pageSize, size, m_total());
    m_pageSize = size;
    m_footer->setPageSize(size);
    m_footer->setCurrentPage(m_page);
    if (m_source.loadPage && alive())
        m_source.loadPage(m_page, m_pageSize);
    else
        rebuild();
}

void AssignedLeadsBody::sortBy(const QString &key)
{
    const DtSort next = dtNextSort({m_sortKey, m_ascending}, key);
    m_sortKey = next.key;
    m_ascending = next.ascending;
    rebuild();
}

QList<Lead> AssignedLeadsBody::pageRows() const
{
    if (!alive())
        return {};
    const QList<Lead> rows = assigned_leads::sorted(m_source.leads->values(), m_sortKey, m_ascending);
    // The server sends one page at a time; otherwise the page is cut here.
    if (m_source.loadPage)
        return rows;
    const qsizetype start = qsizetype(m_page - 1) * m_pageSize;
    if (start >= rows.size())
        return {};
    return rows.mid(start, m_pageSize);
}

QList<qint64> AssignedLeadsBody::shownIds() const
{
    QList<qint64> ids;
    for (const Lead &lead : pageRows())
        ids.append(lead.id);
    return ids;
}

void AssignedLeadsBody::rebuild()
{
    const bool held = alive() && !m_source.leads->isEmpty();
    // A row's own button may start this (an unassign): its widgets go later.
    // While a page loads without rows the place waits for them.
    const ColumnRefill refill(m_rows, alive() && m_source.loading->value() && !held ? ColumnRefill::Placeholder
                                                                                  : ColumnRefill::Rows);
    if (alive() && m_source.loading->value() && !held) {
        m_state = u"loading"_s;
        m_footer->hide();
        QWidget *loading = pageLoadingView({.diameter = 32});
        loading->setObjectName(u"assignedLeadsLoading"_s);
        loading->setMinimumHeight(240);
        m_rows->addWidget(loading);
        return;
    }
    if (alive() && !m_source.loading->value() && m_source.failure && !m_source.failure->value().isEmpty()) {
        // No rows of an earlier load and no total beside the failure.
        m_state = u"failed"_s;
        m_footer->hide();
        auto *failure = new DtSectionFailure(u"assigned leads"_s, [this] {
            if (!alive())
                return;
            if (m_source.loadPage)
                m_source.loadPage(m_page, m_pageSize);
            else if (m_source.reload)
                m_source.reload();
        });
        failure->setObjectName(u"assignedLeadsFailure"_s);
        failure->setReason(m_source.failure->value());
        m_rows->addWidget(failure);
        return;
    }
    m_footer->show();
    const int count = alive() ? m_source.count->value() : 0;
    m_total.set(count >= 1 ? count : (held ? int(m_source.leads->size()) : 0));
    m_footer->setCurrentPage(m_page);
    if (!held) {
        m_state = u"empty"_s;
        QWidget *empty = pageMessageView({.picture = PagePicture{.svg = u"assets/svg/inbox.svg"_s, .size = 48},
                                          .text = u"No leads assigned"_s,
                                          .textColor = QColor(0x6B, 0x72, 0x80)});
        empty->setObjectName(u"assignedLeadsEmpty"_s);
        empty->setMinimumHeight(240);
        m_rows->addWidget(empty);
        return;
    }
    m_state = u"table"_s;
    auto *card = new QWidget;
    card->setObjectName(u"assignedLeadsCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#assignedLeadsCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *table = new QVBoxLayout(card);
    table->setContentsMargins(0, 0, 0, 0);
    table->setSpacing(0);
    auto *header = new QWidget;
    header->setObjectName(u"assignedLeadsHeader"_s);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(40);
    header->setStyleSheet(u"#assignedLeadsHeader{background:#F9FAFB;border-top-left-radius:10px;"
                          "border-top-right-radius:10px;}"_s);
    auto *headerLine = new QHBoxLayout(header);
    headerLine->setContentsMargins(12, 0, 12, 0);
    for (const AssignedLeadsColumn &c : assignedLeadsColumns()) {
        const bool current = c.key == m_sortKey;
        const QColor ink = current ? QColor(0xFF2196F3) : QColor(0xFF6B7280);
        auto *button = new AssignedLeadsSortButton(c.label, ink);
        app_icon::setIcon(button, current ? (m_ascending ? u"arrow_up"_s : u"arrow_down"_s) : u"sort"_s, 12, ink);
        button->setObjectName(u"leadsSort_"_s + c.key);
        button->setCursor(Qt::PointingHandCursor);
        // The columns share the row; a label too wide for its share is cut.
        button->setMinimumWidth(0);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setToolTip(c.label);
        connect(button, &QAbstractButton::clicked, this, [this, key = c.key] { sortBy(key); });
        headerLine->addWidget(button, c.stretch);
    }
    headerLine->addSpacing(36);
    table->addWidget(header);
    for (const Lead &lead : pageRows()) {
        auto *row = new QWidget;
        row->setFixedHeight(52);
        row->setObjectName(u"leadRow_%1"_s.arg(lead.id));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(u"#leadRow_%1{border-bottom:1px solid #F1F5F9;}"_s.arg(lead.id));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 0, 12, 0);
        auto *nameCell = new QWidget;
        auto *nameLine = new QHBoxLayout(nameCell);
        nameLine->setContentsMargins(0, 0, 0, 0);
        const QString name = assigned_leads::fullName(lead);
        if (m_source.gradientAvatar)
            nameLine->addWidget(new AssignedLeadMiniAvatar(name));
        else
            nameLine->addWidget(new DtAvatar(name, QString(), 28));
        nameLine->addWidget(assignedLeadsText(name, true), 1);
        line->addWidget(nameCell, 3);
        line->addWidget(assignedLeadsText(lead.leadStage), 2);
        line->addWidget(assignedLeadsText(lead.industry), 3);
        line->addWidget(assignedLeadsText(lead.annualRevenue), 2);
        line->addWidget(assignedLeadsText(assigned_leads::location(lead)), 3);
        line->addWidget(assignedLeadsText(assigned_leads::fmtDate(lead.createdOn)), 3);
        auto *actions = new QToolButton;
        actions->setObjectName(u"leadActions_%1"_s.arg(lead.id));
        app_icon::setIcon(actions, u"more_vertical"_s, 18, QColor(0xFF6B7280));
        actions->setToolTip(u"Actions"_s);
        actions->setFixedWidth(36);
        actions->setPopupMode(QToolButton::InstantPopup);
        actions->setStyleSheet(u"QToolButton{border:none;background:transparent;font-size:16px;color:#6B7280;}"
                               "QToolButton::menu-indicator{image:none;}"_s);
        auto *menu = new QMenu(actions);
        menu->setStyleSheet(u"QMenu::item{color:#EF4444;}"_s);
        QAction *unassign = menu->addAction(u"Unassign lead"_s);
        unassign->setData(u"unassign"_s);
        connect(unassign, &QAction::triggered, this, [this, lead] {
            [[maybe_unused]] auto asking = confirmAndUnassign(lead);
        });
        actions->setMenu(menu);
        line->addWidget(actions);
        table->addWidget(row);
    }
    m_rows->addWidget(card);
}

QCoro::Task<void> AssignedLeadsBody::confirmAndUnassign(Lead lead)
{
    const QPointer<AssignedLeadsBody> self(this);
    const DtBulkDeleteTexts texts{u"Unassign lead?"_s, m_source.question.arg(assigned_leads::fullName(lead))};
    const bool yes = co_await dtConfirmDelete(this, texts, DtConfirmLook::FilledButton, u"unassignLeadDialog"_s,
                                              u"Unassign"_s);
    if (!self || !yes || !self->alive())
        co_return;
    const auto unassign = m_source.unassign;
    const ActionResult done = co_await unassign(lead.id);
    if (!self)
        co_return;
    // A page the unassign emptied while other pages hold leads gives way to
    // the last page there is, loaded again where the server pages.
    if (done.ok() && alive() && pageRows().isEmpty() && m_source.count->value() > 0) {
        m_page = std::clamp((m_source.count->value() + m_pageSize - 1) / m_pageSize, 1, m_page);
        m_footer->setCurrentPage(m_page);
        if (m_source.loadPage)
            m_source.loadPage(m_page, m_pageSize);
        else
            rebuild();
    }
    emit outcome(done.ok() ? u"Lead unassigned"_s : u"Failed to unassign lead. Please try again."_s);
}
