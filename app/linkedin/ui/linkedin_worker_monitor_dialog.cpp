#include "app/linkedin/ui/linkedin_worker_monitor_dialog.h"

#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LinkedinWorkerMonitorDialog::LinkedinWorkerMonitorDialog(const LinkedinLeadModel &lead, QWidget *parent)
    : DialogContent(parent), m_ctrl(new LeadWorkerMonitorController(lead, this))
{
    setObjectName(u"workerMonitorDialog"_s);
    setMinimumWidth(460);
    setMaximumSize(540, 680);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(new LinkedinMiniAvatar(lead.fullName.value_or(u"?"_s),
                                             lead.rawUnipileData.profilePictureUrl.value_or(QString()), 40, false, this));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(linkedinPlainLabel(u"Live Worker Monitor"_s, u"font-weight:700;font-size:15px;"_s, this));
    titles->addWidget(linkedinPlainLabel(lead.fullName.value_or(u"-"_s), u"color:#677489;"_s, this));
    header->addLayout(titles, 1);
    auto *close = new QPushButton(u"✕"_s, this);
    close->setObjectName(u"monitorClose"_s);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { finish(); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    column->addLayout(m_body, 1);

    auto *refresh = new QPushButton(u"Refresh"_s, this);
    refresh->setObjectName(u"monitorRefresh"_s);
    refresh->setFixedHeight(38);
    refresh->setStyleSheet(u"QPushButton{background:#1B1B1B;color:white;border:none;border-radius:8px;font-weight:600;}"_s);
    connect(refresh, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto f = m_ctrl->fetchStatus(false); });
    column->addWidget(refresh);
    auto *skip = new QPushButton(u"»  Skip Next"_s, this);
    skip->setObjectName(u"monitorSkip"_s);
    skip->setFixedHeight(38);
    skip->setStyleSheet(u"QPushButton{background:white;color:#334155;border:1px solid #CBD5E1;border-radius:8px;}"
                        "QPushButton:disabled{color:#94A3B8;}"_s);
    connect(skip, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto s = m_ctrl->skipNext(); });
    column->addWidget(skip);
    auto *hint = linkedinPlainLabel(u"Skip the upcoming action and continue with the next step"_s,
                                    u"color:#94A3B8;font-size:11px;"_s, this);
    hint->setObjectName(u"monitorSkipHint"_s);
    column->addWidget(hint, 0, Qt::AlignHCenter);

    const auto refreshSkip = [this, skip, hint] {
        const bool idle = m_ctrl->status() && m_ctrl->status()->isIdle();
        skip->setVisible(!idle);
        hint->setVisible(!idle);
        skip->setEnabled(!m_ctrl->skipping());
    };
    connect(this, &DialogContent::finished, m_ctrl, &LeadWorkerMonitorController::close);
    m_ctrl->status.watch(this, [this, refreshSkip] {
        refreshSkip();
        rebuild();
    });
    m_ctrl->loading.watch(this, [this] { rebuild(); });
    m_ctrl->failed.watch(this, [this] { rebuild(); });
    m_ctrl->remaining.watch(this, [this] {
        if (auto *pill = findChild<QLabel *>(u"countdownPill"_s)) {
            pill->setVisible(m_ctrl->remaining() >= 1);
            pill->setText(lead_worker::formatCountdown(m_ctrl->remaining()));
        }
    });
    m_ctrl->skipping.watch(this, refreshSkip);
    rebuild();
    m_ctrl->start();
}

LinkedinWorkerMonitorDialog::~LinkedinWorkerMonitorDialog()
{
    m_ctrl->close();
}

void LinkedinWorkerMonitorDialog::rebuild()
{
    while (QLayoutItem *item = m_body->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (m_ctrl->loading()) {
        auto *spinner = new LoadingSpinner(this);
        spinner->setDiameter(28);
        m_body->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    const auto &status = m_ctrl->status();
    if (m_ctrl->failed() || !status) {
        auto *failed = linkedinPlainLabel(u"Failed to load worker status"_s, u"color:#94A3B8;"_s, this);
        failed->setObjectName(u"monitorFailed"_s);
        m_body->addWidget(failed, 0, Qt::AlignCenter);
        return;
    }
    const QColor colour = status->isIdle() ? QColor(0x94, 0xA3, 0xB8) : lead_worker::statusColor(status->uiState);
    auto *card = new QFrame(this);
    card->setObjectName(u"statusCard"_s);
    QColor fill = colour, border = colour;
    fill.setAlphaF(0.08f);
    border.setAlphaF(0.2f);
    card->setStyleSheet(u"QFrame#statusCard{background:%1;border:1px solid %2;border-radius:10px;}"_s.arg(
        fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    auto *lines = new QVBoxLayout(card);
    QString stateText = status->uiState;
    if (status->isIdle()) {
        stateText = stateText.toUpper();
    } else {
        // Each word capitalised.
        QStringList words = stateText.split(u' ');
        for (QString &word : words)
            if (!word.isEmpty())
                word[0] = word[0].toUpper();
        stateText = words.join(u' ');
    }
    auto *pill = linkedinPlainLabel(u"● "_s + stateText,
                                    u"background:%1;color:white;border-radius:9px;padding:2px 10px;font-weight:600;"_s.arg(
                                        colour.name()),
                                    card);
    pill->setObjectName(u"statePill"_s);
    lines->addWidget(pill, 0, Qt::AlignLeft);
    if (!status->statusMessage.isEmpty())
        lines->addWidget(linkedinPlainLabel(status->statusMessage, u"color:#334155;border:none;"_s, card));
    m_body->addWidget(card);
    if (status->nextTask) {
        auto *action = new QFrame(this);
        action->setObjectName(u"actionCard"_s);
        action->setStyleSheet(u"QFrame#actionCard{border:1px solid #E2E8F0;border-radius:10px;}"_s);
        auto *rows = new QVBoxLayout(action);
        auto *top = new QHBoxLayout;
        top->addWidget(linkedinPlainLabel(status->nextTask->label, u"font-weight:600;border:none;"_s, action), 1);
        auto *countdown = linkedinPlainLabel(lead_worker::formatCountdown(m_ctrl->remaining()),
                                             u"background:#DBEAFE;color:#2563EB;border-radius:9px;padding:2px 8px;"_s,
                                             action);
        countdown->setObjectName(u"countdownPill"_s);
        countdown->setVisible(m_ctrl->remaining() >= 1);
        top->addWidget(countdown);
        rows->addLayout(top);
        for (const auto &[name, value] : {std::pair{u"Dispatched at"_s, lead_worker::formatTime(status->nextTask->dispatchedAt)},
                                          std::pair{u"Scheduled at"_s, lead_worker::formatTime(status->nextTask->firesAt)},
                                          std::pair{u"Worker state"_s, status->nextTask->workerState}}) {
            auto *row = new QHBoxLayout;
            row->addWidget(linkedinPlainLabel(name, u"color:#677489;border:none;"_s, action));
            row->addStretch();
            row->addWidget(linkedinPlainLabel(value, u"color:#1B1B1B;border:none;"_s, action));
            rows->addLayout(row);
        }
        m_body->addWidget(action);
    }
    if (!status->upNext.isEmpty()) {
        m_body->addWidget(linkedinPlainLabel(u"UP NEXT"_s, u"color:#94A3B8;font-size:11px;font-weight:700;"_s, this));
        for (const LeadWorkerTask &task : status->upNext) {
            QString text = task.label;
            if (task.secondsRemaining >= 1)
                text += u"  ·  "_s + lead_worker::formatUpNextTime(task.secondsRemaining);
            auto *tile = linkedinPlainLabel(text, u"color:#334155;"_s, this);
            tile->setObjectName(u"upNextTile"_s);
            m_body->addWidget(tile);
        }
    }
    m_body->addStretch();
}

QCoro::Task<void> LinkedinWorkerMonitorDialog::show(QWidget *context, LinkedinLeadModel lead)
{
    co_await presentDialog(context, new LinkedinWorkerMonitorDialog(lead));
}
