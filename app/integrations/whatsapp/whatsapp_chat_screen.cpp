#include "app/integrations/whatsapp/whatsapp_chat_screen.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/eased_scroll.h"
#include "app/ui_kit/widgets/growing_text_field.h"

#include "app/integrations/ui/integration_page_frame.h"
#include "app/integrations/whatsapp/whatsapp_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kWhatsAppChatBlue{0x21, 0x96, 0xF3};
const QColor kWhatsAppChatGrey{0xE2, 0xE8, 0xF0};
const QColor kWhatsAppChatMuted{0x86, 0x86, 0x86};

QLabel *whatsappChatLabel(const QString &text, const QColor &color, qreal px)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText); // incoming texts are never markup
    label->setWordWrap(true);
    label->setFont(widget_style::uiFont(px));
    label->setStyleSheet(u"color: %1; background: transparent;"_s.arg(color.name(QColor::HexArgb)));
    return label;
}

// One bubble: right and blue when outbound, left and grey when incoming.
QWidget *whatsappChatBubble(const WhatsAppMessage &message)
{
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(12, 4, 12, 4);
    auto *bubble = new QWidget;
    bubble->setObjectName(u"whatsappBubble"_s);
    bubble->setAttribute(Qt::WA_StyledBackground);
    bubble->setMaximumWidth(420);
    bubble->setStyleSheet(u"#whatsappBubble { background: %1; border-radius: 12px; }"_s.arg(
        (message.isOutbound ? kWhatsAppChatBlue : kWhatsAppChatGrey).name()));
    auto *layout = new QVBoxLayout(bubble);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(4);
    QLabel *text = whatsappChatLabel(message.text, message.isOutbound ? QColor(Qt::white) : widget_style::kDarkGrey, 14);
    text->setObjectName(u"whatsappBubbleText"_s);
    layout->addWidget(text);
    auto *meta = new QHBoxLayout;
    meta->addStretch(1);
    meta->addWidget(whatsappChatLabel(message.timeLabel(),
                                      message.isOutbound ? widget_style::withOpacity(Qt::white, 0.7) : kWhatsAppChatMuted, 11));
    if (message.isOutbound) {
        const QString status = message.status.toLower();
        QString mark;
        QColor color = kWhatsAppChatMuted;
        if (status == u"failed"_s) {
            mark = u"alert_circle"_s;
            color = widget_style::kErrorRed;
        } else if (status == u"read"_s) {
            mark = u"double_check"_s;
            color = Qt::white;
        } else if (status == u"delivered"_s) {
            mark = u"double_check"_s;
        } else if (status == u"sent"_s || status == u"send"_s) {
            mark = u"check_mark"_s;
        }
        if (!mark.isEmpty()) {
            QLabel *markLabel = app_icon::view(mark, 14, color);
            markLabel->setObjectName(u"whatsappStatus_"_s + status);
            meta->addWidget(markLabel);
        }
    }
    layout->addLayout(meta);
    if (message.isOutbound)
        rowLayout->addStretch(1);
    rowLayout->addWidget(bubble);
    if (!message.isOutbound)
        rowLayout->addStretch(1);
    return row;
}

} // namespace

WhatsAppChatScreen::WhatsAppChatScreen(WhatsAppController &controller, QWidget *parent) : QWidget(parent), m_ctrl(controller)
{
    QVBoxLayout *layout = integrationPageColumn(this, Qt::white);

    // The template button, a ring while the templates load.
    auto *action = new QStackedWidget;
    action->setFixedSize(40, 40);
    auto *plus = new QToolButton;
    plus->setObjectName(u"whatsappTemplates"_s);
    plus->setAutoRaise(true);
    plus->setToolTip(u"Templates"_s);
    app_icon::setIcon(plus, u"plus"_s, 22, kWhatsAppChatBlue);
    auto *ring = new LoadingSpinner;
    ring->setColor(kWhatsAppChatBlue);
    ring->setDiameter(18);
    action->addWidget(plus);
    action->addWidget(ring);
    QPointer<WhatsAppController> ctrl(&controller);
    connect(plus, &QToolButton::clicked, this, [this, ctrl] {
        if (ctrl)
            ctrl->chooseTemplate(this);
    });
    action->setCurrentIndex(controller.isTemplateLoading() ? 1 : 0);
    controller.isTemplateLoading.watch(action, [action](bool busy) { action->setCurrentIndex(busy ? 1 : 0); });

    CustomAppBar::Params bar;
    bar.title = controller.contactName();
    bar.showBackButton = true;
    bar.centerTitle = false;
    bar.actions = {action};
    layout->addWidget(new CustomAppBar(bar));

    // The messages, or their placeholder during the first load.
    m_area = new QStackedWidget;
    m_area->addWidget(new WhatsAppChatShimmer);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_list = new QWidget;
    m_list->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 8, 0, 8);
    m_listLayout->setSpacing(0);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    m_area->addWidget(m_scroll);
    // A first load that failed says so, with Retry, instead of showing an
    // empty conversation.
    m_failed = new DtLoadErrorPanel(u"the conversation"_s, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->loadMessages();
    });
    m_failed->setObjectName(u"whatsappChatFailure"_s);
    m_area->addWidget(m_failed);
    layout->addWidget(m_area, 1);
    const auto followState = [this] {
        const std::optional<QString> failure = m_ctrl.loadFailure();
        if (m_ctrl.isLoading()) {
            m_area->setCurrentIndex(0);
        } else if (failure && m_ctrl.messages.isEmpty()) {
            m_failed->setReason(*failure);
            m_area->setCurrentWidget(m_failed);
        } else {
            m_area->setCurrentWidget(m_scroll);
        }
    };
    followState();
    controller.isLoading.watch(this, followState);
    controller.loadFailure.watch(this, followState);
    controller.messages.watch(this, followState);
    syncBubbles();
    controller.messages.watch(this, [this] { syncBubbles(); });
    controller.scrollRequests.watch(this, [this] { scrollToNewest(); });

    // The composer.
    auto *composerBar = new QWidget;
    auto *composerLayout = new QHBoxLayout(composerBar);
    composerLayout->setContentsMargins(12, 8, 12, 12);
    // One line when empty, growing with its text up to three.
    m_composer = new GrowingTextField(3);
    m_composer->setObjectName(u"whatsappComposer"_s);
    m_composer->setPlaceholderText(u"Type a message"_s);
    m_composer->setFont(widget_style::uiFont(14));
    // The field sits clear on a rounded pill: a text edit's own background
    // fills its square viewport, corners and all.
    m_composer->setStyleSheet(u"GrowingTextField { background: transparent; border: none; }"_s);
    m_composer->viewport()->setAutoFillBackground(false);
    m_composer->setPlainText(controller.messageInput());
    m_composer->setReadOnly(controller.isTemplateApplied());
    connect(m_composer, &QTextEdit::textChanged, this, [this] {
        if (m_composer->toPlainText() != m_ctrl.messageInput())
            m_ctrl.messageInput.set(m_composer->toPlainText());
    });
    controller.messageInput.watch(m_composer, [this](const QString &text) {
        if (m_composer->toPlainText() != text)
            m_composer->setPlainText(text);
    });
    controller.isTemplateApplied.watch(m_composer, [this](bool applied) { m_composer->setReadOnly(applied); });
    auto *send = new QToolButton;
    send->setObjectName(u"whatsappSend"_s);
    send->setAutoRaise(true);
    send->setToolTip(u"Send"_s);
    app_icon::setIcon(send, u"send_icon"_s, 24, kWhatsAppChatBlue);
    connect(send, &QToolButton::clicked, this, [ctrl] {
        if (ctrl)
            ctrl->sendMessage();
    });
    // Enter starts a new line; Ctrl+Enter sends.
    auto *submit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), m_composer);
    submit->setContext(Qt::WidgetShortcut);
    connect(submit, &QShortcut::activated, this, [ctrl] {
        if (ctrl)
            ctrl->sendMessage();
    });
    auto *pill = new QFrame;
    pill->setObjectName(u"whatsappComposerPill"_s);
    pill->setStyleSheet(u"#whatsappComposerPill { background: #E2E8F0; border-radius: 18px; }"_s);
    auto *pillLayout = new QHBoxLayout(pill);
    // One line stands taller than twice the radius, so the ends are round.
    pillLayout->setContentsMargins(12, 4, 12, 4);
    pillLayout->addWidget(m_composer);
    pill->setMinimumHeight(36);
    composerLayout->addWidget(pill, 1);
    composerLayout->addWidget(send, 0, Qt::AlignBottom);
    layout->addWidget(composerBar);
}

QStringList WhatsAppChatScreen::bubbleTexts() const
{
    QStringList texts;
    for (const QLabel *label : m_list->findChildren<QLabel *>(u"whatsappBubbleText"_s))
        texts.append(label->text());
    return texts;
}

void WhatsAppChatScreen::syncBubbles()
{
    // Message by message: an unchanged message keeps its bubble, a changed
    // one (a send that failed) gets a new one in its place, and bubbles past
    // the list go. Oldest first under the stretch on top, so a short
    // conversation sits at the bottom.
    const QList<WhatsAppMessage> &now = m_ctrl.messages.values();
    const auto drop = [](QWidget *bubble) {
        bubble->hide();
        bubble->setParent(nullptr); // out of the list at once
        bubble->deleteLater();
    };
    while (m_bubbles.size() > now.size()) {
        drop(m_bubbles.takeLast());
        m_built.removeLast();
    }
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (i < m_built.size() && m_built.at(i) == now.at(i))
            continue;
        QWidget *bubble = whatsappChatBubble(now.at(i));
        m_listLayout->insertWidget(int(i) + 1, bubble);
        bubble->show();
        if (i < m_bubbles.size()) {
            drop(m_bubbles.at(i));
            m_bubbles[i] = bubble;
            m_built[i] = now.at(i);
        } else {
            m_bubbles.append(bubble);
            m_built.append(now.at(i));
        }
    }
}

void WhatsAppChatScreen::scrollToNewest()
{
    // After the new bubbles are laid out, and only while the list is on
    // screen: an eased scroll of 200 ms to the newest message.
    QPointer<QScrollArea> scroll(m_scroll);
    QTimer::singleShot(0, this, [scroll] {
        if (scroll && scroll->isVisible())
            eased_scroll::toEnd(scroll, 200);
    });
}
