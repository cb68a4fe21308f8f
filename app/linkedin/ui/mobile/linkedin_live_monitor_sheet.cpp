#include "app/linkedin/ui/mobile/linkedin_live_monitor_sheet.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"

#include "app/linkedin/ui/linkedin_parts.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "app/ui_kit/forms/page_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace linkedin_mobile;

namespace live_monitor {

QString checkedTime(const QDateTime &at)
{
    const QDateTime local = at.toLocalTime();
    const int hour = local.time().hour();
    return QString::number(hour % 12 == 0 ? 12 : hour % 12) + u':'
           + QStringLiteral("%1").arg(local.time().minute(), 2, 10, QChar(u'0')) + (hour < 12 ? u" AM"_s : u" PM"_s);
}

QString upNextIcon(const QString &taskName)
{
    const QString name = taskName.toLower();
    const auto has = [&name](std::initializer_list<QStringView> words) {
        return std::any_of(words.begin(), words.end(), [&name](QStringView word) { return name.contains(word); });
    };
    if (has({u"invite", u"connect"}))
        return u"person_add"_s;
    if (has({u"enrich", u"profile"}))
        return u"ai_icon"_s;
    if (has({u"dm", u"message", u"opening"}))
        return u"chat"_s;
    if (has({u"comment"}))
        return u"comment"_s;
    if (has({u"like"}))
        return u"thumb_up"_s;
    return u"thunder"_s;
}

} // namespace live_monitor

LiveWorkerMonitorSheet::LiveWorkerMonitorSheet(const LinkedinLeadModel &lead, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"liveWorkerMonitorSheet"_s);
    m_ctrl = new LeadWorkerMonitorController(lead, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    CircularCommonWidget::Params avatar;
    avatar.radius = 18;
    avatar.name = lead.fullNameText();
    avatar.imageUrl = lead.rawUnipileData.profilePictureUrl.value_or(QString());
    header->addWidget(new CircularCommonWidget(avatar, this));
    auto *titles = new QVBoxLayout;
    titles->addWidget(text(u"Live Worker Monitor"_s, u"font-size:16px;font-weight:600;color:#1B1B1B;"_s, this));
    titles->addWidget(elidedText(lead.fullName.value_or(u"-"_s), u"font-size:12px;color:#677489;"_s, this));
    header->addLayout(titles, 1);
    auto *close = new QPushButton(this);
    close->setObjectName(u"liveMonitorClose"_s);
    close->setFlat(true);
    close->setToolTip(u"Close"_s);
    app_icon::setIcon(close, u"close"_s, 18, QColor(0x67, 0x74, 0x89));
    close->setStyleSheet(u"QPushButton{border:none;background:transparent;}"_s);
    connect(close, &QPushButton::clicked, this, [this] { CustomBottomSheet::close(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(CustomDivider::line(QColor(0xEE, 0xEE, 0xEE), 1, this));

    auto *inner = new QWidget;
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(10);
    column->addWidget(verticalScroll(inner, this), 1);

    m_actions = new QWidget(this);
    auto *actions = new QVBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    // The kit's primary button, dark.
    auto *refresh = new PrimaryButton(u"Refresh"_s, m_actions);
    refresh->setObjectName(u"liveMonitorRefresh"_s);
    refresh->setColor(QColor(0x1B, 0x1B, 0x1B));
    refresh->setTextColor(Qt::white);
    refresh->setFixedButtonHeight(42);
    refresh->setAction([this] { [[maybe_unused]] auto f = m_ctrl->refreshNow(); });
    actions->addWidget(refresh);
    auto *skip = new QPushButton(u"Skip Next"_s, m_actions);
    skip->setObjectName(u"liveMonitorSkip"_s);
    auto *skipSpinner = new LoadingSpinner(skip);
    skipSpinner->setObjectName(u"skipSpinner"_s);
    skipSpinner->setDiameter(14);
    skipSpinner->setColor(QColor(0x33, 0x41, 0x55));
    skipSpinner->hide();
    skip->setFixedHeight(42);
    skip->setStyleSheet(u"QPushButton{background:white;color:#334155;border:1px solid #CBD5E1;border-radius:8px;}"
                        "QPushButton:disabled{color:#94A3B8;}"_s);
    connect(skip, &QPushButton::clicked, this, [this] {
        if (!m_ctrl->skipping())
            [[maybe_unused]] auto s = m_ctrl->skipNext();
    });
    actions->addWidget(skip);
    m_skip = skip;
    m_skipHint = text(u"Skip the upcoming action and continue with the next step"_s, u"font-size:11px;color:#94A3B8;"_s,
                      m_actions);
    actions->addWidget(m_skipHint, 0, Qt::AlignHCenter);
    column->addWidget(m_actions);

    m_ctrl->status.watch(this, [this] {
        refreshActions();
        rebuild();
    });
    m_ctrl->loading.watch(this, [this] {
        refreshActions();
        rebuild();
    });
    m_ctrl->failed.watch(this, [this] { rebuild(); });
    m_ctrl->skipping.watch(this, [this] { refreshActions(); });
    // The countdown ticks on the pill of the card on show (a poll's new
    // card, never the one it replaced).
    m_ctrl->remaining.watch(this, [this] {
        if (m_countdown) {
            m_countdown->setVisible(m_ctrl->remaining() >= 1);
            m_countdown->setText(lead_worker::formatCountdown(m_ctrl->remaining()));
        }
    });
    refreshActions();
    rebuild();
    m_ctrl->start();
}

LiveWorkerMonitorSheet::~LiveWorkerMonitorSheet()
{
    m_ctrl->close();
}

bool LiveWorkerMonitorSheet::showsSkip() const
{
    return !m_skip->isHidden();
}

void LiveWorkerMonitorSheet::refreshActions()
{
    // While loading only the spinner shows; an idle worker has nothing to skip.
    m_actions->setVisible(!m_ctrl->loading());
    const bool idle = m_ctrl->status() && m_ctrl->status()->isIdle();
    m_skip->setVisible(!idle);
    m_skipHint->setVisible(!idle);
    const bool skipping = m_ctrl->skipping();
    auto *skip = static_cast<QPushButton *>(m_skip);
    skip->setEnabled(!skipping);
    // While skipping a small spinner takes the icon's place before the label.
    if (skipping)
        skip->setIcon(QIcon());
    else
        app_icon::setIcon(skip, u"skip_next"_s, 16, QColor(0x33, 0x41, 0x55));
    auto *spinner = skip->findChild<LoadingSpinner *>(u"skipSpinner"_s);
    spinner->setVisible(skipping);
    if (skipping) {
        const int textWidth = skip->fontMetrics().horizontalAdvance(skip->text());
        spinner->move((skip->width() - textWidth) / 2 - 22, (skip->height() - 14) / 2);
    }
}

void LiveWorkerMonitorSheet::rebuild()
{
    // A poll brings a new check time on every tick: the reader keeps the place.
    const ColumnRefill refill(m_body, m_ctrl->loading() ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    m_countdown = nullptr;
    QWidget *inner = m_body->parentWidget();
    if (m_ctrl->loading()) {
        m_state = u"loading"_s;
        auto *spinner = new LoadingSpinner(inner);
        spinner->setDiameter(28);
        m_body->addStretch();
        m_body->addWidget(spinner, 0, Qt::AlignCenter);
        m_body->addStretch();
        return;
    }
    const auto &status = m_ctrl->status();
    if (m_ctrl->failed() || !status) {
        m_state = u"failed"_s;
        m_body->addStretch();
        m_body->addWidget(app_icon::view(u"wifi_off"_s, 28, QColor(0x94, 0xA3, 0xB8), inner), 0, Qt::AlignCenter);
        auto *failed = text(u"Failed to load worker status"_s, u"color:#94A3B8;"_s, inner);
        failed->setObjectName(u"liveMonitorFailed"_s);
        m_body->addWidget(failed, 0, Qt::AlignCenter);
        m_body->addStretch();
        return;
    }
    m_state = u"status"_s;
    const bool idle = status->isIdle();
    const QColor colour = idle ? QColor(0x94, 0xA3, 0xB8) : lead_worker::statusColor(status->uiState);
    auto *statusCard = new QFrame(inner);
    statusCard->setObjectName(u"liveMonitorStatus"_s);
    statusCard->setStyleSheet(idle ? u"QFrame#liveMonitorStatus{background:#F3F4F6;border:1px solid #E5E7EB;border-radius:10px;}"_s
                             : u"QFrame#liveMonitorStatus{background:%1;border:1px solid %2;border-radius:10px;}"_s.arg(
                                   css(widget_style::withOpacity(colour, 0.08)), css(widget_style::withOpacity(colour, 0.2))));
    auto *lines = new QVBoxLayout(statusCard);
    const QString stateText = idle ? status->uiState.toUpper() : StringCasingExtension::capitalizeWords(status->uiState);
    auto *pillText = text(stateText, u"background:transparent;color:%1;font-weight:600;"_s.arg(idle ? u"#6B7280"_s : u"white"_s));
    pillText->setObjectName(u"liveMonitorState"_s);
    QWidget *pill = icon_text::row(u"dot"_s, 7, idle ? QColor(0x6B, 0x72, 0x80) : QColor(Qt::white), pillText, 5, statusCard);
    pill->setObjectName(u"liveMonitorStatePill"_s);
    pill->setContentsMargins(10, 2, 10, 2);
    pill->setStyleSheet(u"QWidget#liveMonitorStatePill{background:%1;border-radius:9px;}"_s.arg(idle ? u"#E5E7EB"_s : css(colour)));
    keepPillRound(pill, 9);
    lines->addWidget(pill, 0, Qt::AlignLeft);
    if (!status->statusMessage.isEmpty())
        lines->addWidget(text(StringCasingExtension::capitalizeWords(status->statusMessage),
                              u"color:#334155;border:none;background:transparent;"_s, statusCard));
    m_body->addWidget(statusCard);
    if (status->checkedAt) {
        auto *checked = text(u"Checked at "_s + live_monitor::checkedTime(*status->checkedAt),
                             u"font-size:11px;color:#94A3B8;"_s, inner);
        checked->setObjectName(u"liveMonitorChecked"_s);
        m_body->addWidget(checked);
    }
    if (status->nextTask) {
        QFrame *action = linkedin_mobile::card(inner, 10);
        action->setObjectName(u"liveMonitorAction"_s);
        auto *rows = new QVBoxLayout(action);
        auto *top = new QHBoxLayout;
        top->addWidget(text(status->nextTask->label, u"font-weight:600;border:none;"_s, action), 1);
        auto *countdown = text(lead_worker::formatCountdown(m_ctrl->remaining()),
                               u"background:#DBEAFE;color:#2563EB;border-radius:9px;padding:2px 8px;"_s, action);
        countdown->setObjectName(u"liveMonitorCountdown"_s);
        keepPillRound(countdown, 9);
        countdown->setVisible(m_ctrl->remaining() >= 1);
        m_countdown = countdown;
        top->addWidget(countdown);
        rows->addLayout(top);
        const auto shown = [](const QString &value) {
            return value.isEmpty() || value == u"—" ? u"-"_s : StringCasingExtension::capitalizeWords(value);
        };
        for (const auto &[name, value] :
             {std::pair{u"Dispatched at"_s, shown(status->nextTask->dispatchedAt ? lead_worker::formatTime(status->nextTask->dispatchedAt) : QString())},
              std::pair{u"Scheduled at"_s, shown(status->nextTask->firesAt ? lead_worker::formatTime(status->nextTask->firesAt) : QString())},
              std::pair{u"Worker State"_s, shown(status->nextTask->workerState)}}) {
            auto *row = new QHBoxLayout;
            row->addWidget(text(name, u"color:#677489;border:none;"_s, action));
            row->addStretch();
            row->addWidget(text(value, u"color:#1B1B1B;border:none;"_s, action));
            rows->addLayout(row);
        }
        m_body->addWidget(action);
    }
    if (!status->upNext.isEmpty()) {
        m_body->addWidget(text(u"UP NEXT"_s, u"color:#94A3B8;font-size:11px;font-weight:700;"_s, inner));
        for (const LeadWorkerTask &task : status->upNext) {
            auto *tile = new QWidget(inner);
            tile->setObjectName(u"liveMonitorUpNext"_s);
            auto *row = new QHBoxLayout(tile);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(app_icon::circle(live_monitor::upNextIcon(task.taskName), 15, QColor(0x67, 0x74, 0x89),
                                            QColor(0xF1, 0xF5, 0xF9), 28, tile));
            auto *texts = new QVBoxLayout;
            texts->addWidget(text(task.label, u"color:#334155;"_s, tile));
            if (task.secondsRemaining >= 1)
                texts->addWidget(text(lead_worker::formatUpNextTime(task.secondsRemaining), u"font-size:11px;color:#94A3B8;"_s, tile));
            row->addLayout(texts, 1);
            m_body->addWidget(tile);
        }
    }
    m_body->addStretch();
}

QCoro::Task<void> LiveWorkerMonitorBottomSheet::show(QWidget *context, LinkedinLeadModel lead)
{
    // The kit's handle at the top, then the monitor's own header.
    CustomSheetHeading heading;
    heading.dragHandle = true;
    heading.titleRow = false;
    auto showing = CustomBottomSheet::showCustom(new LiveWorkerMonitorSheet(lead), context, QString(), 0.88, heading);
    co_await showing;
}
