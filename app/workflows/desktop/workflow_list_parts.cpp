/*
 * Turns a workflow's name, description, status text and timestamps into the small painted pieces
 * of the desktop list. Name and description pick an icon through an ordered keyword table, while
 * the status goes through workflow_status::kindOf to give the badge and the toggle their label and
 * colours. Both can take a new status while on screen: setStatus() derives everything again, then
 * asks for a new layout and a repaint. The grid measures and positions its cells with one routine,
 * so the height it reports matches the placement it makes.
 */
#include "app/workflows/desktop/workflow_list_parts.h"

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/workflows/list/workflow_list_model.h"

#include "platform/clock/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

struct WorkflowIconRow
{
    // An initializer_list refers to its words without owning them. They stay valid because each
    // row is brace-initialised in place inside the static table; rows built in a local variable
    // and copied out would be left pointing at a dead array.
    std::initializer_list<const char16_t *> keywords;
    WorkflowIconSpec spec;
};

// Row order is priority. "Email new leads" contains both "email" (first row) and "lead" (sixth
// row) and gets the email icon. Keywords must be lower case, since they are compared with
// lower-cased text.
const std::array<WorkflowIconRow, 7> &workflowIconRows()
{
    static const std::array<WorkflowIconRow, 7> rows{{
        {{u"email", u"drip", u"newsletter", u"mail"}, {WorkflowIconKind::email, QColor(0xFFFEE2E2), QColor(0xFFEA4335)}},
        {{u"task", u"todo", u"reminder"}, {WorkflowIconKind::task, QColor(0xFFDCFCE7), QColor(0xFF15803D)}},
        {{u"deal", u"closed won", u"opportunity", u"pipeline"},
         {WorkflowIconKind::deal, QColor(0xFFEDE9FE), QColor(0xFF8B5CF6)}},
        {{u"notification", u"alert", u"notify"},
         {WorkflowIconKind::notification, QColor(0xFFDBEAFE), QColor(0xFF3B82F6)}},
        {{u"chat", u"message", u"dm", u"reply"}, {WorkflowIconKind::chat, QColor(0xFFCFFAFE), QColor(0xFF06B6D4)}},
        {{u"contact", u"lead", u"crm", u"customer"},
         {WorkflowIconKind::contact, QColor(0xFFE0F2FE), QColor(0xFF0EA5E9)}},
        {{u"campaign", u"follow", u"outreach", u"sequence"},
         {WorkflowIconKind::campaign, QColor(0xFFFFEDD5), QColor(0xFFF97316)}},
    }};
    return rows;
}

} // namespace

WorkflowIconSpec workflowIconSpec(const QString &name, const QString &description)
{
    const QString text = (name + u' ' + description).toLower();
    for (const WorkflowIconRow &row : workflowIconRows()) {
        for (const char16_t *keyword : row.keywords) {
            if (text.contains(QStringView(keyword)))
                return row.spec;
        }
    }
    return {WorkflowIconKind::bolt, QColor(0xFFFEF3C7), QColor(0xFFF59E0B)};
}

QString workflowIconName(WorkflowIconKind kind)
{
    // There is no default branch, so a compiler that checks enum switches can point out a new kind
    // that has no name here. The bolt, and a value outside the enum, reach the return below.
    switch (kind) {
    case WorkflowIconKind::email: return u"email"_s;
    case WorkflowIconKind::task: return u"task"_s;
    case WorkflowIconKind::deal: return u"deal"_s;
    case WorkflowIconKind::notification: return u"notification"_s;
    case WorkflowIconKind::chat: return u"chat"_s;
    case WorkflowIconKind::contact: return u"contact"_s;
    case WorkflowIconKind::campaign: return u"campaign"_s;
    case WorkflowIconKind::bolt: break;
    }
    return u"bolt"_s;
}

// The picture drawn for each kind of workflow.
static QString workflowIconPicture(WorkflowIconKind kind)
{
    switch (kind) {
    case WorkflowIconKind::email: return u"mail"_s;
    case WorkflowIconKind::task: return u"circle_check"_s;
    case WorkflowIconKind::deal: return u"handshake"_s;
    case WorkflowIconKind::notification: return u"bell"_s;
    case WorkflowIconKind::chat: return u"chat"_s;
    case WorkflowIconKind::contact: return u"person"_s;
    case WorkflowIconKind::campaign: return u"megaphone"_s;
    case WorkflowIconKind::bolt: break;
    }
    return u"thunder"_s;
}

// The spec is worked out once, here. A workflow whose name or description changes needs a new icon
// widget.
WorkflowLeadingIcon::WorkflowLeadingIcon(const QString &name, const QString &description, QWidget *parent)
    : QWidget(parent), m_spec(workflowIconSpec(name, description))
{
    setFixedSize(36, 36);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("iconKind", workflowIconName(m_spec.kind));
    app_icon::markIcon(this, workflowIconPicture(m_spec.kind));
}

void WorkflowLeadingIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_spec.background);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    // An 18 px picture inset by 9 px on each side is centred in the 36 px tile: 9 + 18 + 9 = 36.
    app_icon::paint(p, QRectF(9, 9, 18, 18), workflowIconPicture(m_spec.kind), m_spec.icon);
}

// ---- Status -----------------------------------------------------------------------

WorkflowStatusBadge::WorkflowStatusBadge(const QString &status, QWidget *parent) : QWidget(parent)
{
    // The label can be set before the font because nothing is measured here; sizeHint() measures
    // the label with the current font whenever it is asked.
    setStatus(status);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WorkflowStatusBadge::setStatus(const QString &status)
{
    switch (workflow_status::kindOf(status)) {
    case workflow_status::Kind::active:
        m_label = u"Active"_s, m_background = QColor(0xFFDCFCE7), m_text = QColor(0xFF15803D);
        break;
    case workflow_status::Kind::paused:
        m_label = u"Paused"_s, m_background = QColor(0xFFFEF3C7), m_text = QColor(0xFFB45309);
        break;
    case workflow_status::Kind::draft:
        m_label = u"Draft"_s, m_background = QColor(0xFFEFF6FF), m_text = QColor(0xFF1D4ED8);
        break;
    }
    // The label's width changes with the status and the size policy is Fixed, so the layout has to
    // ask for the size hint again. Without this a longer label would keep the width of the shorter
    // one.
    updateGeometry();
    update();
}

QSize WorkflowStatusBadge::sizeHint() const
{
    // The 28 px are 18 before the text, where the dot sits, and 10 after it. They go with the
    // offsets in paintEvent(): the dot is centred at x = 10 with radius 3, and the text starts at
    // 18.
    return {fontMetrics().horizontalAdvance(m_label) + 28, 22};
}

void WorkflowStatusBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    // The pill takes the hinted width and not the widget's, so a layout that gives the badge more
    // room does not stretch it.
    const QRectF pill(0, 0, sizeHint().width(), height());
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setBrush(m_text);
    p.drawEllipse(QPointF(10, pill.center().y()), 3, 3);
    p.setPen(m_text);
    p.drawText(pill.adjusted(18, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

WorkflowMiniSwitch::WorkflowMiniSwitch(bool on, QWidget *parent) : QWidget(parent), m_on(on), m_position(on ? 1 : 0)
{
    setFixedSize(30, 16);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WorkflowMiniSwitch::setOn(bool on)
{
    if (on == m_on)
        return;
    // The state flips at once and only the knob travels, so isOn() and the track colour already
    // show the new state while position() is still on its way.
    m_on = on;
    if (!m_slide) {
        m_slide = new QVariantAnimation(this);
        m_slide->setDuration(160);
        connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_position = value.toReal();
            update();
        });
    }
    // The slide starts from where the knob stands, not from the opposite end. Switched back at
    // position 0.4, it runs from 0.4 to 0 without a jump, still over the full 160 ms.
    m_slide->stop();
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(on ? 1.0 : 0.0);
    platform::Clock::startAnimation(m_slide);
}

void WorkflowMiniSwitch::setOnColor(const QColor &color)
{
    m_onColor = color;
    update();
}

void WorkflowMiniSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_on ? m_onColor : QColor(0xFFCBD5E1));
    const QRectF track(rect());
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    p.setBrush(Qt::white);
    const qreal knob = track.height() - 4;
    // The knob is 16 - 4 = 12 px wide and can travel 30 - 12 - 4 = 14 px. Its left edge goes from
    // 2 to 16, which leaves a 2 px margin at both ends.
    const qreal x = 2 + m_position * (track.width() - knob - 4);
    p.drawEllipse(QRectF(x, 2, knob, knob));
}

WorkflowStatusToggle::WorkflowStatusToggle(const QString &status, QWidget *parent) : QAbstractButton(parent)
{
    // The switch is created in its final state, so the setStatus() call below finds it unchanged
    // and a new toggle appears without sliding. It also has to exist before sizeHint() is used,
    // which reads its width.
    m_switch = new WorkflowMiniSwitch(workflow_status::kindOf(status) == workflow_status::Kind::active, this);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Medium);
    setFont(f);
    setStatus(status);
    m_switch->move(0, (sizeHint().height() - m_switch->height()) / 2);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The switch follows the status passed in; nothing in this class moves it on a click. Whoever
// handles the click changes the workflow, and the new status comes back through here.
void WorkflowStatusToggle::setStatus(const QString &status)
{
    const auto kind = workflow_status::kindOf(status);
    m_inert = kind == workflow_status::Kind::draft;
    switch (kind) {
    case workflow_status::Kind::active: m_label = u"Running"_s, m_color = QColor(0xFF15803D); break;
    case workflow_status::Kind::paused: m_label = u"Paused"_s, m_color = QColor(0xFFB45309); break;
    case workflow_status::Kind::draft: m_label = u"Not deployed"_s, m_color = QColor(0xFF677489); break;
    }
    m_switch->setOn(kind == workflow_status::Kind::active);
    // A draft's toggle lets its clicks through to the card or row below.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_inert);
    if (m_inert)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    updateGeometry();
    update();
}

bool WorkflowStatusToggle::isOn() const
{
    return m_switch->isOn();
}

QSize WorkflowStatusToggle::sizeHint() const
{
    // The label starts 8 px after the 30 px switch, at x = 38, the same offset paintEvent() uses;
    // 2 px are left over at the end.
    return {m_switch->width() + 8 + fontMetrics().horizontalAdvance(m_label) + 2, 24};
}

void WorkflowStatusToggle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(m_color);
    p.drawText(QRect(m_switch->width() + 8, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

// ---- Flow preview -------------------------------------------------------------------

namespace {

class WorkflowFlowChip : public QWidget
{
public:
    WorkflowFlowChip(const QString &label, const QColor &dot, QWidget *parent) : QWidget(parent), m_label(label), m_dot(dot)
    {
        QFont f = font();
        f.setPixelSize(11);
        setFont(f);
        // The 24 px are 17 before the label, which holds the dot, and 7 after it. The size is
        // fixed, so any spare width in the preview goes to the connectors.
        setFixedSize(fontMetrics().horizontalAdvance(label) + 24, 22);
        setObjectName(u"flowChip"_s);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0xFFE2E8F0));
        p.setBrush(Qt::white);
        // The half-pixel inset puts the 1 px outline on pixel centres and keeps it inside the
        // widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(m_dot);
        p.drawEllipse(QPointF(10, height() / 2.0), 3, 3);
        p.setPen(QColor(0xFF334155));
        p.drawText(rect().adjusted(17, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }

private:
    QString m_label;
    QColor m_dot;
};

class WorkflowDashedConnector : public QWidget
{
public:
    explicit WorkflowDashedConnector(QWidget *parent) : QWidget(parent)
    {
        setMinimumWidth(6);
        setFixedHeight(22);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0xFFCBD5E1), 1));
        const int y = height() / 2;
        // A dash starts every 6 px and ends 3 px further on, cut at the right edge. At width 20
        // the dashes start at 0, 6, 12 and 18, and the last one ends at 20.
        for (int x = 0; x < width(); x += 6)
            p.drawLine(x, y, std::min(x + 3, width()), y);
    }
};

} // namespace

WorkflowFlowPreview::WorkflowFlowPreview(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const std::array<std::pair<QString, QColor>, 4> chips{{{u"Trigger"_s, QColor(0xFFF97316)},
                                                           {u"Condition"_s, QColor(0xFF8B5CF6)},
                                                           {u"Action"_s, QColor(0xFF0891B2)},
                                                           {u"End"_s, QColor(0xFF94A3B8)}}};
    // A connector goes before every chip except the first, so four chips get three connectors.
    for (std::size_t i = 0; i < chips.size(); ++i) {
        if (i > 0)
            row->addWidget(new WorkflowDashedConnector(this), 1);
        row->addWidget(new WorkflowFlowChip(chips[i].first, chips[i].second, this));
    }
}

// ---- Grid -----------------------------------------------------------------------

WorkflowGridMetrics workflowGridMetrics(qreal width, qreal minCellWidth, qreal spacing)
{
    // n cells with n - 1 gaps fit while n * (min + spacing) <= width + spacing. For width 1100,
    // minimum 340 and spacing 14 this is 1114 / 354 = 3.1, so 3 columns of (1100 - 28) / 3 = 357.3
    // px.
    int columns = int(std::floor((width + spacing) / (minCellWidth + spacing)));
    // The lower bound keeps the division below away from zero. A grid narrower than one minimum
    // cell gets a single column as wide as itself.
    columns = std::clamp(columns, 1, 6);
    return {columns, (width - (columns - 1) * spacing) / columns};
}

WorkflowResponsiveGrid::WorkflowResponsiveGrid(qreal minCellWidth, QWidget *parent)
    : QWidget(parent), m_minCellWidth(minCellWidth)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Only stores the cell and asks for a new layout; the cell is positioned by the next resize.
// setCells() places its cells straight away.
void WorkflowResponsiveGrid::addCell(QWidget *cell)
{
    cell->setParent(this);
    m_cells.append(cell);
    cell->show();
    updateGeometry();
}

void WorkflowResponsiveGrid::setCells(const QList<QWidget *> &cells)
{
    m_cells = cells;
    for (QWidget *cell : cells) {
        // Setting a parent hides a widget and takes its focus, so a cell that already lives here
        // is left alone. New cells come in hidden, hence the show() below.
        if (cell->parentWidget() != this)
            cell->setParent(this);
        cell->show();
    }
    updateGeometry();
    // New cells need not change the grid's size, and then no resize event would come to position
    // them.
    place(width(), true);
}

// Walks the rows once for both jobs: with apply false it only measures, with apply true it also
// moves the cells. Returns the bottom of the last row without a gap after it, or 0 when there are
// no cells.
int WorkflowResponsiveGrid::place(int width, bool apply) const
{
    constexpr qreal spacing = 14;
    const WorkflowGridMetrics metrics = workflowGridMetrics(width, m_minCellWidth, spacing);
    int y = 0;
    int total = 0;
    for (int start = 0; start < m_cells.size(); start += metrics.columns) {
        int rowHeight = 0;
        const int end = std::min<int>(start + metrics.columns, m_cells.size());
        for (int i = start; i < end; ++i) {
            QWidget *cell = m_cells.at(i);
            const int h = cell->hasHeightForWidth() ? cell->heightForWidth(int(metrics.cellWidth))
                                                    : cell->sizeHint().height();
            // The tallest cell sets the height of its row, and the others are stretched to it
            // below, so cards side by side end level.
            rowHeight = std::max(rowHeight, h);
        }
        for (int i = start; i < end && apply; ++i) {
            const qreal x = (i - start) * (metrics.cellWidth + spacing);
            m_cells.at(i)->setGeometry(QRectF(x, y, metrics.cellWidth, rowHeight).toRect());
        }
        total = y + rowHeight;
        y += rowHeight + int(spacing);
    }
    return total;
}

int WorkflowResponsiveGrid::heightForWidth(int width) const
{
    return place(width, false);
}

QSize WorkflowResponsiveGrid::sizeHint() const
{
    // With no width yet, the height is measured for one column at the minimum cell width.
    const int w = width() > 0 ? width() : int(m_minCellWidth);
    return {int(m_minCellWidth), place(w, false)};
}

void WorkflowResponsiveGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(event->size().width(), true);
}

// ---- Texts -----------------------------------------------------------------------

QString workflowTimeAgo(const std::optional<QDateTime> &when, const QDateTime &now)
{
    if (!when)
        return u"—"_s;
    // secsTo() compares instants, so the two times may be in different time zones. The divisions
    // below round down: 119 seconds is "1m ago" and 7199 seconds is "1h ago".
    const qint64 seconds = when->secsTo(now);
    if (seconds < 60)
        return u"just now"_s;
    if (seconds < 3600)
        return QString::number(seconds / 60) + u"m ago"_s;
    if (seconds < 86400)
        return QString::number(seconds / 3600) + u"h ago"_s;
    if (seconds < 30 * 86400)
        return QString::number(seconds / 86400) + u"d ago"_s;
    return workflowDateText(when);
}

QString workflowDateText(const std::optional<QDateTime> &when)
{
    if (!when)
        return u"—"_s;
    return when->toLocalTime().toString(u"dd/MM/yyyy"_s);
}
