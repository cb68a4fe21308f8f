#include "app/linkedin/ui/linkedin_lead_chat_dialog.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/overlay/custom_text_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The lead's picture cut to a circle; the initials on the grey disc while
// there is no picture, while it loads and when it cannot be loaded.
class LeadChatAvatar : public QWidget
{
public:
    LeadChatAvatar(const QString &initials, const QString &pictureUrl, QWidget *parent)
        : QWidget(parent), m_url(pictureUrl), m_initials(new LinkedinSimpleAvatar(initials, this))
    {
        setObjectName(u"chatAvatar"_s);
        setFixedSize(LinkedinSimpleAvatar::kSize, LinkedinSimpleAvatar::kSize);
        if (!m_url.isEmpty()) {
            connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this](const QString &url) {
                if (url == m_url)
                    refresh();
            });
        }
        refresh();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap picture = m_url.isEmpty() ? QPixmap() : NetworkImageCache::instance().pixmap(m_url);
        if (picture.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.setClipPath(circle);
        p.drawPixmap(rect(), picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    }

private:
    void refresh()
    {
        const bool picture = !m_url.isEmpty() && !NetworkImageCache::instance().pixmap(m_url).isNull();
        m_initials->setVisible(!picture);
        update();
    }

    QString m_url;
    LinkedinSimpleAvatar *m_initials;
};

// The header's "LinkedIn" button: outlined, with the briefcase. It has no
// action yet, so it shows disabled.
QPushButton *leadChatLinkedinButton(QWidget *parent)
{
    auto *button = new QPushButton(u"LinkedIn"_s, parent);
    button->setObjectName(u"chatLinkedin"_s);
    button->setProperty("outlined", true);
    button->setStyleSheet(u"QPushButton{padding:5px 12px;font-size:13px;font-weight:600;}"_s);
    app_icon::setIcon(button, u"briefcase"_s, 16, QColor(0x21, 0x96, 0xF3));
    button->setEnabled(false);
    return button;
}

} // namespace

QString LinkedinLeadChatDialog::subLine(const LinkedinLeadModel &lead)
{
    for (const std::optional<QString> &text : {lead.rawUnipileData.headline, lead.title, lead.company}) {
        if (text && !text->isEmpty())
            return *text;
    }
    return {};
}

LinkedinLeadChatDialog::LinkedinLeadChatDialog(const LinkedinLeadModel &lead, QWidget *parent)
    : DialogContent(parent), m_ctrl(new LinkedInLeadChatController(lead, this))
{
    setObjectName(u"leadChatDialog"_s);
    setMinimumSize(480, 560);
    setMaximumSize(540, 680);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(18, 14, 12, 12);
    header->setSpacing(10);
    header->addWidget(new LeadChatAvatar(linkedinInitials(lead.fullName.value_or(u"?"_s)),
                                         lead.rawUnipileData.profilePictureUrl.value_or(QString()), this));
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    auto *name = linkedinPlainLabel(lead.fullName.value_or(u"—"_s), u"font-weight:700;font-size:15px;color:#1B1B1B;"_s, this);
    name->setObjectName(u"chatName"_s);
    names->addWidget(name);
    if (const QString sub = subLine(lead); !sub.isEmpty()) {
        // One grey line, cut with "…" where it is longer than its place.
        auto *line = new ElidedLabel(sub, this);
        line->setObjectName(u"chatSubLine"_s);
        line->setStyleSheet(u"color:#677489;font-size:12px;"_s);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        names->addWidget(line);
    }
    header->addLayout(names, 1);
    header->addWidget(leadChatLinkedinButton(this));
    auto *more = new QToolButton(this);
    more->setObjectName(u"chatMore"_s);
    more->setToolTip(u"More"_s);
    more->setAutoRaise(true);
    app_icon::setIcon(more, u"more_vertical"_s, 18, QColor(0x67, 0x74, 0x89));
    more->setEnabled(false);
    header->addWidget(more);
    auto *close = new QPushButton(this);
    close->setObjectName(u"chatClose"_s);
    close->setToolTip(u"Close"_s);
    app_icon::setIcon(close, u"close"_s, 18, QColor(0x64, 0x74, 0x8B));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, [this] { finish(); });
    header->addWidget(close);
    column->addLayout(header);
    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    column->addWidget(divider);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    auto *host = new QWidget(m_scroll);
    host->setObjectName(u"chatMessages"_s);
    m_list = new QVBoxLayout(host);
    m_list->setContentsMargins(16, 12, 16, 12);
    m_list->setSpacing(8);
    m_list->addStretch(1);
    m_rows = std::make_unique<LinkedinKeyedRows>(m_list, 0);
    m_scroll->setWidget(host);
    column->addWidget(m_scroll, 1);

    auto *inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(16, 8, 16, 6);
    inputRow->setSpacing(8);
    m_input = new QLineEdit(this);
    m_input->setObjectName(u"chatInput"_s);
    m_input->setPlaceholderText(u"Write a message…"_s);
    m_input->setFixedHeight(38);
    m_input->setStyleSheet(u"QLineEdit{border:1px solid #E2E8F0;border-radius:8px;padding:0 10px;}"_s);
    connect(m_input, &QLineEdit::textChanged, this, [this] { refreshSend(); });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { [[maybe_unused]] auto sending = send(); });
    inputRow->addWidget(m_input, 1);
    m_send = new QPushButton(u"Send"_s, this);
    m_send->setObjectName(u"chatSend"_s);
    m_send->setFixedSize(76, 38);
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;font-weight:600;}"
                          "QPushButton:disabled{background:#CBD5E1;}"_s);
    connect(m_send, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto sending = send(); });
    inputRow->addWidget(m_send);
    column->addLayout(inputRow);
    auto *done = new CustomTextButton(u"Close"_s, [this] { finish(); }, this);
    done->setObjectName(u"chatDone"_s);
    column->addWidget(done, 0, Qt::AlignHCenter);

    connect(this, &DialogContent::finished, m_ctrl, &LinkedInLeadChatController::close);
    m_ctrl->messages.watch(this, [this] { showMessages(); });
    m_ctrl->isLoading.watch(this, [this] { showMessages(); });
    m_ctrl->loadFailure.watch(this, [this] { showMessages(); });
    m_ctrl->isSending.watch(this, [this] { refreshSend(); });
    showMessages();
    refreshSend();
    m_ctrl->start();
}

LinkedinLeadChatDialog::~LinkedinLeadChatDialog()
{
    m_ctrl->close();
}

void LinkedinLeadChatDialog::refreshSend()
{
    const bool sending = m_ctrl->isSending();
    setButtonBusy(m_send, sending, u"Send"_s);
    m_send->setEnabled(!sending && !m_input->text().trimmed().isEmpty());
}

void LinkedinLeadChatDialog::showMessages()
{
    QWidget *host = m_scroll->widget();
    // The list's state: the first load, a failure or no messages take the
    // list's place; otherwise the bubbles, kept by message.
    QString state;
    if (m_ctrl->isLoading())
        state = u"loading"_s;
    else if (m_ctrl->messages.isEmpty() && m_ctrl->loadFailure())
        state = u"failed:"_s + *m_ctrl->loadFailure();
    else if (m_ctrl->messages.isEmpty())
        state = u"empty"_s;
    if (state != m_stateShown) {
        if (m_stateView) {
            m_stateView->hide();
            m_stateView->deleteLater();
        }
        m_stateShown = state;
        if (state == u"loading") {
            auto *spinner = new LoadingSpinner(host);
            spinner->setDiameter(28);
            m_stateView = spinner;
        } else if (state.startsWith(u"failed:")) {
            const QPointer<LinkedInLeadChatController> ctrl(m_ctrl);
            m_stateView = dtSectionFailureFor(u"messages"_s, m_ctrl->loadFailure(), [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto loading = ctrl->loadMessages(true);
            });
        } else if (state == u"empty") {
            auto *none = linkedinPlainLabel(u"No messages yet.\nStart the conversation below."_s,
                                            u"color:#94A3B8;font-size:13px;"_s, host);
            none->setObjectName(u"chatEmpty"_s);
            none->setAlignment(Qt::AlignCenter);
            m_stateView = none;
        }
        if (m_stateView)
            m_list->insertWidget(0, m_stateView, 1, Qt::AlignCenter);
    }
    if (!state.isEmpty()) {
        m_rows->clear();
        return;
    }
    const QList<LinkedInChatMessage> messages = m_ctrl->messages.values();
    QList<LinkedinKeyedRows::Key> keys;
    keys.reserve(messages.size());
    for (const LinkedInChatMessage &m : messages)
        keys.append({m.id ? u"id:"_s + *m.id : (m.isMe ? u"mine:"_s : u"lead:"_s) + m.text,
                     m.text + u'\n' + m.timeLabel()});
    const auto make = [&messages, host](qsizetype i) -> QWidget * {
        const LinkedInChatMessage &message = messages.at(i);
        auto *bubble = new QFrame(host);
        bubble->setObjectName(message.isMe ? u"bubbleMine"_s : u"bubbleLead"_s);
        bubble->setMaximumWidth(360);
        bubble->setStyleSheet(
            u"QFrame#%1{background:%2;border-radius:12px;border-%3-radius:3px;}"_s.arg(
                bubble->objectName(), message.isMe ? u"#E0E7FF"_s : u"#F1F5F9"_s,
                message.isMe ? u"bottom-right"_s : u"bottom-left"_s));
        auto *lines = new QVBoxLayout(bubble);
        lines->setContentsMargins(12, 8, 12, 6);
        lines->setSpacing(2);
        auto *text = linkedinPlainLabel(message.text, u"color:#1B1B1B;font-size:13px;background:transparent;"_s, bubble);
        text->setWordWrap(true);
        lines->addWidget(text);
        lines->addWidget(linkedinPlainLabel(message.timeLabel(), u"color:#94A3B8;font-size:10px;background:transparent;"_s,
                                            bubble),
                         0, message.isMe ? Qt::AlignRight : Qt::AlignLeft);
        return bubble;
    };
    const auto side = [&messages](qsizetype i) -> Qt::Alignment {
        return messages.at(i).isMe ? Qt::AlignRight : Qt::AlignLeft;
    };
    m_rows->show(keys, make, {}, side);
    // A poll leaves the reader where they are; the first history and a send
    // go to the newest message.
    if (m_toEnd) {
        m_toEnd = false;
        linkedinScrollToEnd(m_scroll);
    }
}

QCoro::Task<void> LinkedinLeadChatDialog::send()
{
    const QString text = m_input->text();
    if (text.trimmed().isEmpty() || m_ctrl->isSending())
        co_return;
    QPointer<LinkedinLeadChatDialog> self(this);
    m_input->clear();
    m_toEnd = true;
    const bool sent = co_await m_ctrl->sendMessage(text);
    if (!self || sent)
        co_return;
    // The text comes back so that nothing typed is lost.
    if (m_input->text().isEmpty())
        m_input->setText(text);
    customSnackBar(this, u"Failed to send message. Please try again."_s, ToastType::failed);
}

QCoro::Task<void> LinkedinLeadChatDialog::show(QWidget *context, LinkedinLeadModel lead)
{
    co_await presentDialog(context, new LinkedinLeadChatDialog(lead));
}
