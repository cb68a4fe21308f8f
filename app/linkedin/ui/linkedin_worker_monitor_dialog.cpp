#include "app/linkedin/ui/linkedin_worker_monitor_dialog.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"

#include "app/ui_kit/widgets/elided_label.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kMonitorIndigo(0x63, 0x66, 0xF1);
const QColor kMonitorMuted(0x67, 0x74, 0x89);
const QColor kMonitorInk(0x1B, 0x1B, 0x1B);

QLabel *monitorText(const QString &text, const QString &style, QWidget *parent, const QString &name = {})
{
    QLabel *label = linkedinPlainLabel(text, style, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// One line cut with an ellipsis, whole in its tooltip.
ElidedLabel *monitorElided(const QString &text, const QString &style, QWidget *parent, const QString &name)
{
    auto *label = new ElidedLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(style);
    label->setToolTip(text);
    return label;
}

QPushButton *monitorIconButton(const QString &iconName, const QString &tip, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    app_icon::setIcon(button, iconName, 18, kMonitorMuted);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(30, 30);
    button->setStyleSheet(u"QPushButton{background:transparent;border:none;border-radius:15px;padding:0;}"
                          "QPushButton:hover{background:#F1F5F9;}"_s);
    return button;
}


// Takes the widgets out of `layout` and out of the dialog (so that no
// search finds them any more) and deletes them once their events are done:
// a click may be what rebuilt them.
void monitorClear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

// A row that toggles the technical details on a click.
class MonitorDetailsHeader : public QWidget
{
public:
    MonitorDetailsHeader(std::function<void()> onClick, QWidget *parent) : QWidget(parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

WorkerCountdownRing::WorkerCountdownRing(int diameter, QWidget *parent) : QWidget(parent), m_diameter(diameter)
{
    setObjectName(u"countdownRing"_s);
    setFixedSize(diameter, diameter);
}

void WorkerCountdownRing::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void WorkerCountdownRing::setText(const QString &text, const QString &caption)
{
    m_text = text;
    m_caption = caption;
    update();
}

void WorkerCountdownRing::setIdle(bool idle)
{
    m_idle = idle;
    update();
}

QSize WorkerCountdownRing::sizeHint() const
{
    return {m_diameter, m_diameter};
}

void WorkerCountdownRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = 8;
    const QRectF ring = QRectF(rect()).adjusted(stroke / 2 + 1, stroke / 2 + 1, -stroke / 2 - 1, -stroke / 2 - 1);
    painter.setPen(QPen(m_idle ? QColor(0xE2, 0xE8, 0xF0) : QColor(0xE0, 0xE7, 0xFF), stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(ring);
    if (!m_idle && m_progress > 0) {
        painter.setPen(QPen(kMonitorIndigo, stroke, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -int(std::lround(m_progress * 360 * 16)));
    }
    if (m_text.isEmpty())
        return;
    QFont big = font();
    big.setPixelSize(24);
    big.setWeight(QFont::Bold);
    QFont small = font();
    small.setPixelSize(9);
    small.setWeight(QFont::DemiBold);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    const QFontMetrics bigMetrics(big), smallMetrics(small);
    const int gap = 2;
    const int block = bigMetrics.height() + gap + smallMetrics.height();
    const int top = (height() - block) / 2;
    painter.setPen(kMonitorInk);
    painter.setFont(big);
    painter.drawText(QRect(0, top, width(), bigMetrics.height()), Qt::AlignCenter, m_text);
    painter.setPen(kMonitorMuted);
    painter.setFont(small);
    painter.drawText(QRect(0, top + bigMetrics.height() + gap, width(), smallMetrics.height()), Qt::AlignCenter,
                     m_caption);
}

LinkedinWorkerMonitorDialog::LinkedinWorkerMonitorDialog(const LinkedinLeadModel &lead, QWidget *parent)
    : DialogContent(parent), m_ctrl(new LeadWorkerMonitorController(lead, this, LeadWorkerMonitorKind::dialog))
{
    setObjectName(u"workerMonitorDialog"_s);
    setFixedWidth(kWidth);
    setMaximumHeight(680);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 16, 18);
    column->setSpacing(14);

    // Header: dot, title, the lead and company, the clock, refresh and close.
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *dot = new QWidget(this);
    dot->setObjectName(u"monitorDot"_s);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(u"QWidget#monitorDot{background:#2196F3;border-radius:4px;}"_s);
    auto *dotColumn = new QVBoxLayout;
    dotColumn->setContentsMargins(0, 7, 0, 0);
    dotColumn->addWidget(dot);
    dotColumn->addStretch();
    header->addLayout(dotColumn);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(monitorText(u"Live Worker Monitor"_s, u"font-weight:700;font-size:15px;color:#1B1B1B;"_s, this,
                                  u"monitorTitle"_s));
    QString who = lead.fullName && !lead.fullName->trimmed().isEmpty() ? *lead.fullName : u"—"_s;
    if (lead.company && !lead.company->trimmed().isEmpty())
        who += u" · "_s + *lead.company;
    titles->addWidget(monitorElided(who, u"color:#677489;font-size:12px;"_s, this, u"monitorLead"_s));
    header->addLayout(titles, 1);
    m_clock = monitorText(QString(), u"color:#677489;font-size:12px;font-family:monospace;"_s, this, u"monitorClock"_s);
    header->addWidget(m_clock);
    auto *refresh = monitorIconButton(u"refresh"_s, u"Refresh"_s, u"monitorRefresh"_s, this);
    connect(refresh, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto f = m_ctrl->fetchStatus(true); });
    header->addWidget(refresh);
    auto *close = monitorIconButton(u"close"_s, u"Close"_s, u"monitorClose"_s, this);
    connect(close, &QPushButton::clicked, this, [this] { finish(); });
    header->addWidget(close);
    column->addLayout(header);

    m_panel = new QVBoxLayout;
    m_panel->setSpacing(0);
    column->addLayout(m_panel);
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(12);
    column->addLayout(m_sections);

    // "&&" shows one "&" (a single one would mark a shortcut).
    m_skip = new QPushButton(u"Skip && unblock lead"_s, this);
    m_skip->setObjectName(u"monitorSkip"_s);
    m_skip->setProperty("outlined", true);
    app_icon::setIcon(m_skip, u"skip_next"_s, 16, QColor(0x21, 0x96, 0xF3));
    m_skip->setToolTip(u"Revoke the next queued task and unblock this lead"_s);
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setStyleSheet(u"QPushButton{padding:9px 16px;font-size:14px;font-weight:600;}"_s);
    auto *spinner = new LoadingSpinner(m_skip);
    spinner->setObjectName(u"skipSpinner"_s);
    spinner->setDiameter(14);
    spinner->hide();
    connect(m_skip, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto s = m_ctrl->skipNext(); });
    column->addWidget(m_skip);
    // Room the dialog has beyond its content goes below it, never into the
    // header (whose dot column would otherwise take a share and part the
    // title from its lead line).
    column->addStretch(1);

    connect(this, &DialogContent::finished, m_ctrl, &LeadWorkerMonitorController::close);
    m_ctrl->summary.watch(this, [this] { rebuild(); });
    m_ctrl->loading.watch(this, [this] { rebuild(); });
    m_ctrl->failed.watch(this, [this] { rebuild(); });
    m_ctrl->remaining.watch(this, [this] { updateCountdown(); });
    m_ctrl->skipping.watch(this, [this] { rebuild(); });
    rebuild();
    m_ctrl->start();
}

LinkedinWorkerMonitorDialog::~LinkedinWorkerMonitorDialog()
{
    m_ctrl->close();
}

void LinkedinWorkerMonitorDialog::rebuild()
{
    showClock();
    rebuildPanel();
    rebuildSections();
    const auto &status = m_ctrl->summary();
    const bool skippable = status && status->hasNextTask();
    m_skip->setVisible(skippable);
    const bool skipping = m_ctrl->skipping();
    m_skip->setEnabled(!skipping);
    auto *spinner = m_skip->findChild<LoadingSpinner *>(u"skipSpinner"_s);
    if (skipping)
        m_skip->setIcon(QIcon());
    else
        app_icon::setIcon(m_skip, u"skip_next"_s, 16, QColor(0x21, 0x96, 0xF3));
    spinner->setVisible(skipping);
    if (skipping) {
        // In the icon's place, before the label.
        const int textWidth = m_skip->fontMetrics().horizontalAdvance(m_skip->text());
        const int width = m_skip->width() > 0 ? m_skip->width() : kWidth - 36;
        spinner->move((width - textWidth) / 2 - 24, (std::max(m_skip->height(), 38) - 14) / 2);
    }
}

void LinkedinWorkerMonitorDialog::updateCountdown()
{
    auto *ring = findChild<WorkerCountdownRing *>(u"countdownRing"_s);
    const auto &status = m_ctrl->summary();
    if (!ring || !status || !status->hasNextTask())
        return;
    showCountdown(*ring, *status);
    showClock();
}

void LinkedinWorkerMonitorDialog::showCountdown(WorkerCountdownRing &ring, const LeadWorkerSummary &status)
{
    ring.setText(lead_worker::formatRingCountdown(m_ctrl->remaining()), u"UNTIL NEXT RUN"_s);
    ring.setProgress(lead_worker::ringProgress(status.secondsRemaining, m_ctrl->remaining()));
}

void LinkedinWorkerMonitorDialog::showClock()
{
    m_clock->setText(lead_worker::formatClock(platform::Clock::currentDateTime()));
}

void LinkedinWorkerMonitorDialog::rebuildPanel()
{
    monitorClear(m_panel);
    const auto &status = m_ctrl->summary();
    QWidget *panel = nullptr;
    if (m_ctrl->loading()) {
        auto *box = new QWidget(this);
        box->setObjectName(u"monitorLoading"_s);
        box->setMinimumHeight(120);
        auto *v = new QVBoxLayout(box);
        auto *spinner = new LoadingSpinner(box);
        spinner->setDiameter(28);
        v->addWidget(spinner, 0, Qt::AlignCenter);
        panel = box;
    } else if (m_ctrl->failed() || !status) {
        panel = errorPanel();
    } else if (status->hasNextTask()) {
        panel = nextTaskCard(*status);
    } else {
        panel = idleBody();
    }
    m_panel->addWidget(panel);
}

QWidget *LinkedinWorkerMonitorDialog::errorPanel()
{
    auto *box = new QFrame(this);
    box->setObjectName(u"monitorError"_s);
    box->setStyleSheet(u"QFrame#monitorError{background:#FEF2F2;border:1px solid #FECACA;border-radius:12px;}"_s);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(16, 18, 16, 18);
    v->setSpacing(10);
    v->addWidget(app_icon::view(u"alert_circle"_s, 28, QColor(0xDC, 0x26, 0x26), box), 0, Qt::AlignHCenter);
    auto *text = monitorText(u"Could not load worker status."_s, u"color:#991B1B;font-size:14px;font-weight:500;"_s,
                             box, u"monitorErrorText"_s);
    text->setAlignment(Qt::AlignCenter);
    v->addWidget(text);
    auto *retry = new QPushButton(u"Retry"_s, box);
    retry->setObjectName(u"monitorRetry"_s);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto f = m_ctrl->fetchStatus(true); });
    v->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

QWidget *LinkedinWorkerMonitorDialog::nextTaskCard(const LeadWorkerSummary &status)
{
    auto *card = new QFrame(this);
    card->setObjectName(u"nextTaskCard"_s);
    card->setStyleSheet(u"QFrame#nextTaskCard{background:#EEF2FF;border:1px solid #E0E7FF;border-radius:14px;}"_s);
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(10);
    const QColor colour = lead_worker::statusColor(status.uiState);
    QColor tint = colour;
    tint.setAlphaF(0.14f);
    auto *pillText = monitorText(status.uiState.toUpper(),
                                 u"background:transparent;color:%1;border:none;font-size:11px;font-weight:700;"_s.arg(
                                     colour.darker(115).name()),
                                 nullptr, u"statePill"_s);
    QWidget *pill = icon_text::row(u"dot"_s, 8, colour.darker(115), pillText, 5, card);
    pill->setObjectName(u"statePillBox"_s);
    pill->setContentsMargins(12, 3, 12, 3);
    pill->setStyleSheet(u"QWidget#statePillBox{background:%1;border-radius:10px;}"_s.arg(tint.name(QColor::HexArgb)));
    keepPillRound(pill, 10);
    v->addWidget(pill, 0, Qt::AlignHCenter);
    auto *ring = new WorkerCountdownRing(132, card);
    v->addWidget(ring, 0, Qt::AlignHCenter);
    const QString title = !status.label.isEmpty()           ? status.label
                          : !status.statusMessage.isEmpty() ? status.statusMessage
                                                            : u"—"_s;
    auto *titleLabel = monitorText(title, u"color:#1B1B1B;font-size:15px;font-weight:600;"_s, card, u"taskTitle"_s);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    v->addWidget(titleLabel);
    if (!status.statusMessage.isEmpty()) {
        auto *message = monitorText(status.statusMessage, u"color:#677489;font-size:13px;"_s, card, u"statusMessage"_s);
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        v->addWidget(message);
    }
    if (status.firesAt) {
        auto *fires = new QFrame(card);
        fires->setObjectName(u"firesAtPill"_s);
        fires->setStyleSheet(u"QFrame#firesAtPill{background:white;border:1px solid #E0E7FF;border-radius:12px;}"_s);
        keepPillRound(fires, 12);
        auto *row = new QHBoxLayout(fires);
        row->setContentsMargins(10, 3, 12, 3);
        row->setSpacing(6);
        row->addWidget(app_icon::view(u"clock"_s, 14, kMonitorIndigo, fires));
        row->addWidget(monitorText(u"Fires at "_s + lead_worker::formatClock(*status.firesAt),
                                   u"color:#4338CA;font-size:12px;font-weight:500;border:none;background:transparent;"_s,
                                   fires, u"firesAtText"_s));
        v->addWidget(fires, 0, Qt::AlignHCenter);
    }
    // The ring's text and fill follow the countdown.
    showCountdown(*ring, status);
    return card;
}

QWidget *LinkedinWorkerMonitorDialog::idleBody()
{
    auto *box = new QWidget(this);
    box->setObjectName(u"monitorIdle"_s);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(10);
    auto *ring = new WorkerCountdownRing(96, box);
    ring->setObjectName(u"idleRing"_s);
    ring->setIdle(true);
    v->addWidget(ring, 0, Qt::AlignHCenter);
    auto *title = monitorText(u"Drummel is idle"_s, u"color:#1B1B1B;font-size:15px;font-weight:600;"_s, box,
                              u"idleTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto *line = monitorText(u"Nothing is scheduled for this lead right now. New activity will appear here in real time."_s,
                             u"color:#677489;font-size:13px;"_s, box, u"idleText"_s);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    v->addWidget(line);
    return box;
}

void LinkedinWorkerMonitorDialog::rebuildSections()
{
    if (m_queued)
        m_sections->removeWidget(m_queued);
    monitorClear(m_sections);
    const auto &status = m_ctrl->summary();
    if (status && status->hasNextTask())
        m_sections->addWidget(detailsBox(*status));
    const bool queued = status && !status->alsoQueued.isEmpty();
    if (m_queued) {
        m_sections->addWidget(m_queued);
        m_queued->setVisible(queued);
    }
    if (queued)
        showQueued(*status);
}

QWidget *LinkedinWorkerMonitorDialog::detailsBox(const LeadWorkerSummary &status)
{
    auto *box = new QFrame(this);
    box->setObjectName(u"detailsBox"_s);
    box->setStyleSheet(u"QFrame#detailsBox{background:#F8FAFC;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *head = new MonitorDetailsHeader(
        [this] {
            m_detailsExpanded = !m_detailsExpanded;
            rebuild();
        },
        box);
    head->setObjectName(u"detailsToggle"_s);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(14, 10, 14, 10);
    headRow->addWidget(monitorText(m_detailsExpanded ? u"Hide technical details"_s : u"Show technical details"_s,
                                   u"color:#334155;font-size:13px;font-weight:500;"_s, head, u"detailsToggleText"_s));
    headRow->addStretch();
    headRow->addWidget(app_icon::view(m_detailsExpanded ? u"arrow_up"_s : u"arrow_down"_s, 16, kMonitorMuted, head));
    v->addWidget(head);
    if (m_detailsExpanded) {
        auto *rows = new QVBoxLayout;
        rows->setContentsMargins(14, 0, 14, 12);
        rows->setSpacing(6);
        const auto clockOr = [](const std::optional<QDateTime> &at) {
            return at ? lead_worker::formatClock(*at) : u"—"_s;
        };
        for (const auto &[label, value] : {std::pair{u"Dispatched at"_s, clockOr(status.dispatchedAt)},
                                           std::pair{u"Fires at"_s, clockOr(status.firesAt)},
                                           std::pair{u"Worker state"_s, status.workerState}}) {
            auto *row = new QHBoxLayout;
            row->addWidget(monitorText(label, u"color:#677489;font-size:12px;"_s, box));
            row->addStretch();
            row->addWidget(monitorText(value, u"color:#1B1B1B;font-size:12px;font-family:monospace;"_s, box,
                                       u"detail_"_s + label));
            rows->addLayout(row);
        }
        v->addLayout(rows);
    }
    return box;
}

void LinkedinWorkerMonitorDialog::showQueued(const LeadWorkerSummary &status)
{
    if (!m_queued) {
        m_queued = new QWidget(this);
        m_queued->setObjectName(u"alsoQueued"_s);
        auto *v = new QVBoxLayout(m_queued);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        m_queuedHeading = monitorText(QString(), u"color:#94A3B8;font-size:11px;font-weight:700;"_s, m_queued,
                                      u"alsoQueuedHeading"_s);
        v->addWidget(m_queuedHeading);
        m_queuedArea = linkedinRowsArea(m_queued, &m_queuedRows);
        m_queuedArea->setObjectName(u"alsoQueuedArea"_s);
        m_queuedRows->setSpacing(6);
        v->addWidget(m_queuedArea);
        m_sections->addWidget(m_queued);
    }
    m_queuedHeading->setText(u"ALSO QUEUED  ·  "_s + QString::number(status.alsoQueued.size()));
    QWidget *host = m_queuedArea->widget();
    monitorClear(m_queuedRows);
    int position = 2;
    for (const LeadWorkerQueuedTask &task : status.alsoQueued) {
        auto *row = new QFrame(host);
        row->setObjectName(u"queuedRow"_s);
        row->setStyleSheet(u"QFrame#queuedRow{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
        row->setFixedHeight(40);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(10, 0, 12, 0);
        h->setSpacing(10);
        auto *badge = monitorText(QString::number(position++),
                                  u"background:#EEF2FF;color:#4338CA;border:none;border-radius:5px;font-size:11px;"
                                  "font-weight:700;"_s,
                                  row, u"queuedPosition"_s);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(22, 22);
        h->addWidget(badge);
        const QString name = !task.label.isEmpty() ? task.label : !task.taskName.isEmpty() ? task.taskName : u"Queued task"_s;
        h->addWidget(monitorElided(name, u"color:#1B1B1B;font-size:13px;border:none;"_s, row, u"queuedName"_s), 1);
        h->addWidget(monitorText(lead_worker::formatRingCountdown(task.secondsRemaining),
                                 u"color:#677489;font-size:12px;border:none;"_s, row, u"queuedTime"_s));
        m_queuedRows->addWidget(row);
        row->show();
    }
    m_queuedArea->setFixedHeight(std::min<int>(int(status.alsoQueued.size()), 4) * 46);
}

QCoro::Task<void> LinkedinWorkerMonitorDialog::show(QWidget *context, LinkedinLeadModel lead)
{
    co_await presentDialog(context, new LinkedinWorkerMonitorDialog(lead));
}
