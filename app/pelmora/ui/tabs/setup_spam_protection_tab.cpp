#include "app/pelmora/ui/tabs/setup_spam_protection_tab.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/pelmora/ui/setup/pelmora_setup_logic.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QHideEvent>
#include <QPointer>
#include <QShowEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kSpamLabel = u"font-size:13px;font-weight:600;color:#374151;border:none;"_s;
const QString kSpamNote = u"font-size:12px;color:#6B7280;border:none;"_s;

int spamWhole(const QJsonValue &value)
{
    return value.isDouble() ? int(std::trunc(value.toDouble())) : 0;
}

QIcon spamMailIcon()
{
    return app_icon::icon(u"mail"_s, 18, Qt::white);
}

QLabel *spamNote(const QString &text, QWidget *parent)
{
    QLabel *note = pelmora_setup::label(text, kSpamNote, parent);
    note->setWordWrap(true);
    return note;
}

} // namespace

const QString PelmoraV2SpamProtectionTab::kDefaultSubject = u"Quick favor — did this land in your inbox?"_s;
const QString PelmoraV2SpamProtectionTab::kDefaultBody =
    u"Hi,\n\nWe just set up a new outreach mailbox and want to make sure it reaches your inbox. If this landed in Spam or "
    "the Promotions tab, please mark it Not Spam, and hit Reply with a short note. Thanks!\n\n— Team Tolvenark"_s;

PelmoraV2SpamProtectionTab::PelmoraV2SpamProtectionTab(PelmoraV2Controller &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"pelmoraSpamProtectionTab"_s);
    m_column = pelmora_setup::scrollColumn(this, u"warmupScroll"_s, QMargins(16, 16, 16, 96));
    QWidget *inner = m_column->parentWidget();

    m_resultsCard = pelmora_setup::card(inner, u"warmupResults"_s);
    new QVBoxLayout(m_resultsCard);
    m_resultsCard->hide();
    m_column->addWidget(m_resultsCard);

    QFrame *form = pelmora_setup::card(inner, u"warmupForm"_s);
    auto *stack = new QVBoxLayout(form);
    stack->setContentsMargins(16, 14, 16, 16);
    stack->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->addWidget(app_icon::view(u"shield"_s, 22, QColor(0x21, 0x96, 0xF3), form), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->addWidget(pelmora_setup::label(u"Spam Protection — warmup"_s, u"font-size:15px;font-weight:700;color:#1F2937;border:none;"_s, form));
    titles->addWidget(spamNote(u"Send warmup emails to friendly inboxes — ask them to mark Not Spam and reply. Improves your "
                               "domain's inbox placement."_s,
                               form));
    head->addLayout(titles, 1);
    stack->addLayout(head);
    stack->addWidget(pelmora_setup::divider(form));

    stack->addWidget(pelmora_setup::label(u"Recipients"_s, kSpamLabel, form));
    m_recipients = new AppTextField(u"friend@gmail.com\ncolleague@outlook.com, partner@yahoo.com"_s, form);
    m_recipients->setObjectName(u"warmupRecipients"_s);
    m_recipients->setKeyboardType(AppTextField::KeyboardType::Multiline);
    m_recipients->setLines(4, 5);
    m_recipients->setRadius(8);
    stack->addWidget(m_recipients);
    m_count = pelmora_setup::label(u"0 valid"_s, u"font-size:12px;font-weight:600;color:#16A34A;border:none;"_s, form);
    m_count->setObjectName(u"warmupValidCount"_s);
    stack->addWidget(m_count);
    stack->addWidget(spamNote(u"Paste seed email addresses — comma or newline separated. Ask these people to mark Not Spam & reply."_s, form));

    stack->addWidget(pelmora_setup::label(u"Sender"_s, kSpamLabel, form));
    m_senderBox = new QPushButton(form);
    m_senderBox->setObjectName(u"warmupSender"_s);
    m_senderBox->setCursor(Qt::PointingHandCursor);
    m_senderBox->setStyleSheet(u"QPushButton{border:1px solid #E2E8F0;border-radius:8px;background:#FFFFFF;}"_s);
    m_senderBox->setMinimumHeight(44); // a field's height: the box draws no text of its own
    // The chosen sender's text, cut with "…" where the box ends, then the
    // down arrow.
    auto *senderRow = new QHBoxLayout(m_senderBox);
    senderRow->setContentsMargins(12, 10, 12, 10);
    senderRow->setSpacing(8);
    m_senderText = pelmora_setup::label(QString(), QString(), m_senderBox);
    m_senderText->setObjectName(u"warmupSenderText"_s);
    m_senderText->setAttribute(Qt::WA_TransparentForMouseEvents);
    senderRow->addWidget(m_senderText, 1);
    senderRow->addWidget(app_icon::view(u"arrow_down"_s, 16, QColor(0x64, 0x74, 0x8B), m_senderBox));
    connect(m_senderBox, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickSender(); });
    stack->addWidget(m_senderBox);
    stack->addWidget(spamNote(u"Mailbox the warmup emails are sent from."_s, form));

    stack->addWidget(pelmora_setup::label(u"Subject"_s, kSpamLabel, form));
    m_subject = new AppTextField(kDefaultSubject, form);
    m_subject->setObjectName(u"warmupSubject"_s);
    m_subject->setRadius(8);
    m_subject->setText(kDefaultSubject);
    stack->addWidget(m_subject);
    stack->addWidget(pelmora_setup::label(u"Body"_s, kSpamLabel, form));
    m_body = new AppTextField(QString(), form);
    m_body->setObjectName(u"warmupBody"_s);
    m_body->setKeyboardType(AppTextField::KeyboardType::Multiline);
    m_body->setLines(6, 8);
    m_body->setRadius(8);
    m_body->setText(kDefaultBody);
    stack->addWidget(m_body);
    stack->addWidget(spamNote(u"Plain text — line breaks are sent as HTML."_s, form));
    m_column->addWidget(form);
    m_column->addStretch(1);

    m_sendButton = new QPushButton(u"Send warmup"_s, this);
    m_sendButton->setObjectName(u"warmupSend"_s);
    m_sendButton->setCursor(Qt::PointingHandCursor);
    m_sendButton->setIcon(spamMailIcon());
    app_icon::markIcon(m_sendButton, u"mail"_s);
    m_sendButton->setMinimumSize(160, 48);
    m_sendButton->setStyleSheet(u"QPushButton{background:#2196F3;color:#FFFFFF;border:none;border-radius:24px;font-size:14px;font-weight:600;padding:0 18px;}"
                                "QPushButton:disabled{background:#90CAF9;}"_s);
    m_sendSpinner = pelmora_setup::spinner(m_sendButton, 16, Qt::white);
    m_sendSpinner->move(18, 16);
    m_sendSpinner->hide();
    connect(m_sendButton, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto sending = send(); });

    pelmora_setup::onTextChanged(m_recipients, this, [this] { onRecipientsChanged(); });
    // The first choice is made from the list as it stands when the tab comes
    // on screen (the workspace makes its tabs ahead: the first showing is the
    // tab's start) and again each time it is shown anew; a list that arrives
    // while the tab is on screen selects nothing on its own: the user picks.
    chooseFirstSender();
}

void PelmoraV2SpamProtectionTab::chooseFirstSender()
{
    const QList<PelmoraV2Sender> &senders = m_ctrl.senders();
    for (const PelmoraV2Sender &s : senders) {
        if (s.isActive) {
            m_sender = s;
            break;
        }
    }
    if (!m_sender && !senders.isEmpty())
        m_sender = senders.first();
    showSender();
}

void PelmoraV2SpamProtectionTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_sendButton->adjustSize();
    m_sendButton->move(width() - m_sendButton->width() - 20, height() - m_sendButton->height() - 20);
    m_sendButton->raise();
}

void PelmoraV2SpamProtectionTab::onRecipientsChanged()
{
    // Each inbox gets one message: repeats are dropped, and the count says how many.
    const pelmora_setup::Recipients recipients = pelmora_setup::parseRecipients(m_recipients->text());
    m_validCount = int(recipients.valid.size());
    m_count->setText(pelmora_setup::recipientsCountText(recipients));
}

void PelmoraV2SpamProtectionTab::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Another workspace tab is shown (not the window minimised).
    if (!event->spontaneous())
        m_leftTab = true;
}

void PelmoraV2SpamProtectionTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_leftTab) {
        m_leftTab = false;
        startOver();
    } else if (!m_shown && !m_sender) {
        chooseFirstSender();
    }
    m_shown = true;
}

void PelmoraV2SpamProtectionTab::startOver()
{
    // Coming back to the tab starts over: the defaults, no last result and
    // a fresh first sender; a send still on its way is not shown.
    ++m_visit;
    m_recipients->setText(QString());
    m_subject->setText(kDefaultSubject);
    m_body->setText(kDefaultBody);
    m_result.reset();
    showResult();
    m_sender.reset();
    chooseFirstSender();
    onRecipientsChanged();
}

void PelmoraV2SpamProtectionTab::selectSender(const PelmoraV2Sender &sender)
{
    m_sender = sender;
    showSender();
}

void PelmoraV2SpamProtectionTab::showSender()
{
    const QString look = u"font-size:14px;border:none;background:transparent;color:%1;"_s;
    if (!m_sender) {
        m_senderText->setText(u"Select a sender"_s);
        m_senderText->setStyleSheet(look.arg(u"#9CA3AF"_s));
        return;
    }
    m_senderText->setText(pelmora_setup::senderDisplay(m_sender->email, m_sender->senderType, m_sender->isActive));
    m_senderText->setStyleSheet(look.arg(m_sender->isActive ? u"#1F2937"_s : u"#9CA3AF"_s));
}

QCoro::Task<void> PelmoraV2SpamProtectionTab::pickSender()
{
    const QList<PelmoraV2Sender> senders = m_ctrl.senders();
    if (senders.isEmpty())
        co_return;
    const QPointer<PelmoraV2SpamProtectionTab> alive(this);
    CustomBottomSheet::SingleOptions<PelmoraV2Sender> options;
    options.heightFactor = 0.5;
    options.titleColor = [](const PelmoraV2Sender &s) { return s.isActive ? QColor(0x1F, 0x29, 0x37) : QColor(0x9C, 0xA3, 0xAF); };
    auto picking = CustomBottomSheet::showSingle<PelmoraV2Sender>(
        this, [](const PelmoraV2Sender &s) { return pelmora_setup::senderDisplay(s.email, s.senderType, s.isActive); },
        senders, u"Select sender"_s, options);
    const std::optional<PelmoraV2Sender> picked = co_await picking;
    if (alive && picked)
        selectSender(*picked);
}

QCoro::Task<void> PelmoraV2SpamProtectionTab::send()
{
    if (m_sending)
        co_return;
    const QStringList recipients = pelmora_setup::parseValidRecipients(m_recipients->text());
    if (recipients.isEmpty()) {
        pelmora_setup::toast(window(), u"Add at least one valid recipient"_s, ToastType::warning);
        co_return;
    }
    if (!m_sender) {
        pelmora_setup::toast(window(), u"Select a sender"_s, ToastType::warning);
        co_return;
    }
    const QPointer<PelmoraV2SpamProtectionTab> alive(this);
    const int visit = m_visit;
    m_sending = true;
    m_sendButton->setEnabled(false);
    m_sendButton->setIcon(QIcon());
    m_sendSpinner->show();
    const LoadResult<QJsonObject> answer =
        co_await m_ctrl.sendWarmup(m_sender->id, recipients, m_subject->text().trimmed(), m_body->text());
    if (!alive) {
        // Left meanwhile: a failed send is still told, in the window.
        if (!answer.ok())
            pelmora_setup::toast(nullptr, u"Failed to send warmup"_s, ToastType::failed);
        co_return;
    }
    m_sending = false;
    m_sendSpinner->hide();
    m_sendButton->setIcon(spamMailIcon());
    app_icon::markIcon(m_sendButton, u"mail"_s);
    m_sendButton->setEnabled(true);
    if (visit != m_visit)
        co_return;
    if (!answer.ok()) {
        pelmora_setup::toast(window(), u"Failed to send warmup"_s, ToastType::failed);
        co_return;
    }
    m_result = answer.value();
    showResult();
    const int sent = spamWhole(answer.value().value(u"sent"_s));
    const int failed = spamWhole(answer.value().value(u"failed"_s));
    if (failed != 0)
        pelmora_setup::toast(window(), u"Sent %1, failed %2"_s.arg(QString::number(sent),
                                                                   QString::number(failed)), ToastType::warning);
    else
        pelmora_setup::toast(window(), u"Warmup sent to %1 inbox%2"_s.arg(QString::number(sent),
                                                                          sent == 1 ? QString() : u"es"_s),
                             ToastType::success);
}

void PelmoraV2SpamProtectionTab::showResult()
{
    auto *stack = static_cast<QVBoxLayout *>(m_resultsCard->layout());
    clearLayoutNow(stack);
    if (!m_result) {
        m_resultsCard->hide();
        return;
    }
    stack->setContentsMargins(16, 12, 16, 12);
    stack->setSpacing(8);
    const QJsonObject &r = *m_result;
    auto *head = new QHBoxLayout;
    head->addWidget(pelmora_setup::label(u"Results"_s, u"font-size:15px;font-weight:700;color:#1F2937;border:none;"_s, m_resultsCard), 1);
    auto *pills = new QVBoxLayout;
    auto *pillRow = new QHBoxLayout;
    pillRow->addWidget(pelmora_setup::iconPill(u"check_mark"_s, u"Sent %1"_s.arg(spamWhole(r.value(u"sent"_s))), u"#16A34A"_s,
                                               u"#DCFCE7"_s, m_resultsCard, u"warmupSentPill"_s));
    pillRow->addWidget(pelmora_setup::iconPill(u"alert_circle"_s, u"Failed %1"_s.arg(spamWhole(r.value(u"failed"_s))), u"#DC2626"_s,
                                               u"#FEE2E2"_s, m_resultsCard, u"warmupFailedPill"_s));
    pills->addLayout(pillRow);
    const QString via = r.value(u"via"_s).toString();
    if (!via.isEmpty()) {
        QLabel *viaPill = pelmora_setup::pill(u"via "_s + via, u"#6B7280"_s, u"#F3F4F6"_s, m_resultsCard);
        viaPill->setObjectName(u"warmupViaPill"_s);
        pills->addWidget(viaPill, 0, Qt::AlignRight);
    }
    head->addLayout(pills);
    stack->addLayout(head);
    stack->addWidget(pelmora_setup::divider(m_resultsCard));
    for (const QJsonValue &entry : r.value(u"results"_s).toArray()) {
        const QJsonObject e = entry.toObject();
        const bool ok = e.value(u"success"_s).toBool(false);
        auto *row = new QHBoxLayout;
        QWidget *badge = app_icon::circle(ok ? u"check_mark"_s : u"close"_s, 12, ok ? QColor(0x16, 0xA3, 0x4A) : QColor(0xDC, 0x26, 0x26),
                                          ok ? QColor(0xDC, 0xFC, 0xE7) : QColor(0xFE, 0xE2, 0xE2), 20, m_resultsCard);
        badge->setObjectName(ok ? u"warmupRowOk"_s : u"warmupRowFailed"_s);
        row->addWidget(badge);
        QLabel *to = pelmora_setup::label(e.value(u"to"_s).toString(), u"font-size:13px;color:#1F2937;border:none;"_s, m_resultsCard);
        to->setObjectName(u"warmupRowTo"_s);
        to->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(to, 1);
        row->addWidget(pelmora_setup::label(e.value(u"via"_s).toString(), u"font-size:11px;color:#9CA3AF;border:none;"_s, m_resultsCard));
        stack->addLayout(row);
    }
    m_resultsCard->show();
}
