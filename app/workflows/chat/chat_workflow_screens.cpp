#include "app/workflows/chat/chat_workflow_screens.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/workflows/analysis/workflow_analysis_widgets.h"
#include "app/workflows/chat/chat_workflow_controller.h"
#include "app/workflows/workflow_open.h"


#include "platform/clock/clock.h"
#include "platform/router/router.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor kChatGrey(0xFF677489);
const QColor kChatDark(0xFF1B1B1B);
const QStringList kChatPrompts{u"Welcome email on new contact"_s, u"Notify on deal won"_s, u"WhatsApp follow-up after 1 day"_s,
                               u"Alert on overdue tasks"_s, u"Round-robin assignment"_s, u"LinkedIn invite on engagement"_s};
// The small screen's suggestion tiles lead with these icons, prompt by prompt.
const QStringList kChatPromptIcons{u"business_mail"_s, u"alarm"_s,        u"whatsapp"_s,
                                   u"calender_icon"_s, u"multi_person"_s, u"linkedin"_s};
const QString kChatDeleteText = u"Are you sure you want to delete this chat? This action cannot be undone."_s;

// Brings the end of the conversation into view over 300 ms, once laid out.
void chatScrollToEnd(QScrollArea *scroll)
{
    if (!scroll)
        return;
    QPointer<QScrollArea> guard(scroll);
    QMetaObject::invokeMethod(scroll, [guard] {
        if (!guard)
            return;
        QScrollBar *bar = guard->verticalScrollBar();
        auto *slide = new QPropertyAnimation(bar, "value", bar);
        slide->setDuration(300);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->setStartValue(bar->value());
        slide->setEndValue(bar->maximum());
        platform::Clock::startAnimation(slide, QAbstractAnimation::DeleteWhenStopped);
    }, Qt::QueuedConnection);
}

QString chatTime(const std::optional<QDateTime> &when)
{
    if (!when)
        return {};
    // Hour and minute in the locale's order, without seconds.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    format.remove(u":ss"_s).remove(u".ss"_s);
    return QLocale().toString(when->toLocalTime().time(), format);
}

QWidget *chatAvatar(bool user, bool smallScreen)
{
    QWidget *avatar = nullptr;
    if (smallScreen) {
        // The shared round avatar: the user's initial, the AI's blue icon.
        CircularCommonWidget::Params params;
        params.radius = 15;
        params.name = user ? u"You"_s : u"AI"_s;
        if (!user) {
            params.iconPath = u"assets/svg/ai_icon.svg"_s;
            params.iconColor = QColor(0xFF2196F3);
            params.iconSize = 16;
        }
        avatar = new CircularCommonWidget(params);
    } else {
        avatar = wf_ui::tile(user ? u"person"_s : u"ai_icon"_s, user ? QColor(0xFF334155) : QColor(0xFF2196F3),
                             Qt::white, 30, 16, 15);
    }
    avatar->setObjectName(user ? u"userAvatar"_s : u"aiAvatar"_s);
    return avatar;
}

// A clickable card as tall as its content needs at its width.
class ChatCardButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return {0, std::max(minimumHeight(), layout() ? layout()->minimumSize().height() : 0)};
    }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        return std::max(minimumHeight(), layout() ? layout()->totalHeightForWidth(width) : 0);
    }
};

// The card of a workflow an AI reply created; opens it when its id is known.
QWidget *chatCreatedCard(const WorkflowChatMessageModel &message, bool smallScreen)
{
    QPushButton *card = smallScreen ? new ChatCardButton : new QPushButton;
    card->setObjectName(u"workflowCreatedCard"_s);
    card->setMaximumWidth(640);
    card->setMinimumHeight(64);
    card->setCursor(message.workflowId ? Qt::PointingHandCursor : Qt::ArrowCursor);
    card->setStyleSheet(u"QPushButton#workflowCreatedCard { background: #E8F5E9; border: 1px solid %1; border-radius: 10px; text-align: left; }"_s
                            // Desktop: the check's green at 40 %; small screens: a darker green at 40 %.
                            .arg(smallScreen ? u"rgba(46,125,50,0.4)"_s : u"rgba(0,144,86,0.4)"_s));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(wf_ui::tile(u"check_mark"_s, QColor(0xFF009056), Qt::white, 28, 16, 14));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *heading = wf_ui::elided(u"WORKFLOW CREATED & ACTIVATED"_s, 10, 700, QColor(0xFF009056));
    // Inside the styled button the palette is not used: the colour as a style rule too.
    heading->setStyleSheet(u"QLabel { color: #009056; }"_s);
    texts->addWidget(heading);
    if (smallScreen) {
        // The name on at most two lines, the pill under it: the heading
        // keeps the row's width.
        auto *name = new StyledText(message.workflowName.value_or(QString()),
                                    TextStyle::make(QFont::DemiBold, 13, kChatDark));
        name->setObjectName(u"createdWorkflowName"_s);
        name->setMaxLines(2);
        name->setOverflow(TextOverflow::Ellipsis);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(name);
        QLabel *active = wf_ui::pill(u"Active"_s, QColor(0xFF009056), Qt::white, 10, 11);
        active->setMinimumHeight(active->sizeHint().height());
        texts->addWidget(active, 0, Qt::AlignLeft);
        row->addLayout(texts, 1);
    } else {
        QLabel *name = wf_ui::elided(message.workflowName.value_or(QString()), 13, 600, kChatDark);
        name->setObjectName(u"createdWorkflowName"_s);
        texts->addWidget(name);
        row->addLayout(texts, 1);
        row->addWidget(wf_ui::pill(u"Active"_s, QColor(0xFF009056), Qt::white, 10, 11));
    }
    row->addWidget(app_icon::view(smallScreen ? u"arrow_right_small"_s : u"visit_icon"_s, 16, QColor(0xFF009056)));
    const std::optional<QString> id = message.workflowId;
    const QString title = message.workflowName.value_or(QString());
    QObject::connect(card, &QPushButton::clicked, card, [id, title, smallScreen] {
        if (!id)
            return;
        if (smallScreen) {
            if (platform::Router *router = platform::Router::instance())
                router->toNamed(u"/workflow-analysis-details"_s, {{u"workflowId"_s, *id}, {u"fromChat"_s, true}});
        } else {
            openWorkflowAnalysis(*id, title, true);
        }
    });
    return card;
}

// A message's wrapped text: as wide as its longest line (up to a bubble's
// 640), narrower where the row has less room, wrapping then.
class ChatBubbleText : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        int widest = 0;
        for (const QString &line : text().split(u'\n'))
            widest = std::max(widest, fontMetrics().horizontalAdvance(line));
        const int width = std::min(widest + 28, 640);
        return {width, heightForWidth(width)};
    }
};

QWidget *chatBubble(const WorkflowChatMessageModel &message, bool smallScreen)
{
    auto *box = new QWidget;
    box->setObjectName(message.isUser() ? u"userMessage"_s : u"aiMessage"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    if (smallScreen)
        column->addWidget(wf_ui::label(message.isUser() ? u"You"_s : u"AI Assistant"_s, 11, 600, kChatGrey),
                          0, message.isUser() ? Qt::AlignRight : Qt::AlignLeft);
    auto *text = new ChatBubbleText(message.content);
    wf_ui::textLook(text, 14, 400, message.isUser() ? Qt::white : kChatDark);
    text->setObjectName(u"messageText"_s);
    text->setWordWrap(true);
    text->setMaximumWidth(640);
    text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QString radius = smallScreen ? (message.isUser() ? u"border-top-left-radius: 12px; border-top-right-radius: 12px; border-bottom-right-radius: 4px; border-bottom-left-radius: 24px;"_s
                                                           : u"border-top-left-radius: 12px; border-top-right-radius: 12px; border-bottom-left-radius: 4px; border-bottom-right-radius: 24px;"_s)
                                       : u"border-radius: 12px;"_s;
    const QString fill = message.isUser() ? u"#2196F3"_s : (smallScreen ? u"rgba(226,232,240,0.4)"_s : u"#F1F5F9"_s);
    text->setStyleSheet(u"QLabel { background: %1; padding: 10px 12px; %2 }"_s.arg(fill, radius));
    // In a row of its own (not aligned), so that a wrapped text gets its height.
    auto *textRow = new QHBoxLayout;
    textRow->setContentsMargins(0, 0, 0, 0);
    if (message.isUser())
        textRow->addStretch();
    textRow->addWidget(text, 10);
    if (!message.isUser())
        textRow->addStretch();
    column->addLayout(textRow);
    if (!message.isUser() && message.workflowName)
        column->addWidget(chatCreatedCard(message, smallScreen));
    const QString time = chatTime(message.createdOn);
    if (!time.isEmpty())
        column->addWidget(wf_ui::label(time, 10, 400, kChatGrey), 0, message.isUser() ? Qt::AlignRight : Qt::AlignLeft);
    if (message.isUser()) {
        row->addStretch(1);
        row->addLayout(column, 4);
        row->addWidget(chatAvatar(true, smallScreen), 0, Qt::AlignTop);
    } else {
        row->addWidget(chatAvatar(false, smallScreen), 0, Qt::AlignTop);
        // A small screen's created-workflow card takes the whole row.
        const bool wholeRow = smallScreen && message.workflowName;
        row->addLayout(column, 4);
        if (!wholeRow)
            row->addStretch(1);
    }
    return box;
}

QWidget *chatTyping(bool smallScreen)
{
    auto *box = new QWidget;
    box->setObjectName(u"typingBubble"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(chatAvatar(false, smallScreen), 0, Qt::AlignTop);
    auto *bubble = new QFrame;
    bubble->setObjectName(u"typingBox"_s);
    // Small screens: the AI bubble's fill, its bottom-left corner almost square.
    bubble->setStyleSheet(smallScreen ? u"QFrame#typingBox { background: rgba(226,232,240,0.4); border-radius: 12px; "
                                        "border-bottom-left-radius: 2px; }"_s
                                      : u"QFrame#typingBox { background: #F1F5F9; border-radius: 12px; }"_s);
    auto *inner = new QHBoxLayout(bubble);
    inner->setContentsMargins(12, 10, 12, 10);
    inner->addWidget(new WorkflowTypingDots);
    row->addWidget(bubble);
    row->addStretch();
    return box;
}

// The welcome text and the six prompts; a prompt fills the composer.
QWidget *chatEmptyState(QPlainTextEdit *composer, bool focusComposer)
{
    auto *content = new QWidget;
    content->setObjectName(u"chatEmptyState"_s);
    auto *outer = new QHBoxLayout(content);
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    auto *box = new QWidget;
    box->setMaximumWidth(520);
    box->setLayout(column);
    outer->addStretch();
    outer->addWidget(box, 1);
    outer->addStretch();
    column->addStretch();
    column->addWidget(wf_ui::tile(u"ai_icon"_s, QColor(0xFF2196F3), Qt::white, 56, 28, 28), 0, Qt::AlignHCenter);
    QLabel *title = wf_ui::label(u"Build automations with AI"_s, 18, 700, kChatDark);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // Small screens break the line after "I'll".
    const QString introText = focusComposer
        ? u"Describe your automation in plain English, I'll build and activate it instantly"_s
        : u"Describe your automation in plain English, I'll\nbuild and activate it instantly"_s;
    QLabel *intro = wf_ui::label(introText, 13, 400, kChatGrey);
    intro->setAlignment(Qt::AlignCenter);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addWidget(wf_ui::label(u"TRY THESE"_s, 11, 700, kChatGrey));
    QPointer<QPlainTextEdit> target(composer);
    for (qsizetype i = 0; i < kChatPrompts.size(); ++i) {
        const QString prompt = kChatPrompts.at(i);
        auto *row = new QPushButton;
        row->setObjectName(u"chatPrompt"_s);
        row->setMinimumHeight(40);
        row->setStyleSheet(u"QPushButton { background: white; border: 1px solid #E2E8F0; border-radius: 8px; text-align: left; }"_s);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(12, 0, 12, 0);
        if (!focusComposer)
            rowLayout->addWidget(app_icon::view(kChatPromptIcons.at(i), 18, kChatGrey));
        rowLayout->addWidget(wf_ui::label(prompt, 13, 500, QColor(0xFF2A2A2A)), 1);
        rowLayout->addWidget(app_icon::view(u"arrow_right_small"_s, 16, kChatGrey));
        QObject::connect(row, &QPushButton::clicked, row, [target, prompt, focusComposer] {
            if (!target)
                return;
            target->setPlainText(prompt);
            target->moveCursor(QTextCursor::End);
            if (focusComposer)
                target->setFocus();
        });
        column->addWidget(row);
    }
    column->addStretch();
    return wf_ui::scroll(content);
}

QPlainTextEdit *chatComposer(ChatWorkflowController &ctrl, const QString &hint, QWidget *owner)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(u"chatComposer"_s);
    edit->setPlaceholderText(hint);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 2 + 16);
    edit->setPlainText(ctrl.messageController());
    // The composer and the controller's text follow each other.
    QObject::connect(edit, &QPlainTextEdit::textChanged, owner, [edit, &ctrl] {
        if (ctrl.messageController() != edit->toPlainText())
            ctrl.messageController.set(edit->toPlainText());
        const int lines = std::clamp(int(edit->document()->lineCount()), 1, 5);
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * std::max(2, lines) + 16);
    });
    ctrl.messageController.watch(edit, [edit](const QString &text) {
        if (edit->toPlainText() != text) {
            edit->setPlainText(text);
            edit->moveCursor(QTextCursor::End);
        }
    });
    return edit;
}

// The send button draws the app's send icon: blue, grey while no chat is open,
// white on the round blue button of small screens.
QPushButton *chatSendButton(bool small)
{
    const auto pixmap = [](const QColor &tint) { return app_icon::pixmap(u"send_icon"_s, 20, tint); };
    auto *send = new QPushButton;
    send->setObjectName(u"chatSend"_s);
    send->setAccessibleName(u"Send"_s);
    QIcon icon;
    icon.addPixmap(pixmap(small ? Qt::white : QColor(0x21, 0x96, 0xF3)), QIcon::Normal);
    icon.addPixmap(pixmap(small ? Qt::white : QColor(0x67, 0x74, 0x89)), QIcon::Disabled);
    send->setIcon(icon);
    send->setIconSize(QSize(20, 20));
    app_icon::markIcon(send, u"send_icon"_s);
    send->setFixedSize(small ? 44 : 36, small ? 44 : 36);
    send->setCursor(Qt::PointingHandCursor);
    send->setStyleSheet(small ? u"QPushButton { background: #2196F3; border: none; border-radius: 22px; padding: 0; }"_s
                              : u"QPushButton { background: transparent; border: none; padding: 0; }"_s);
    return send;
}

// One message as the conversation shows it: on small screens, the day's
// chip above the first message of each day.
struct ChatShownMessage {
    WorkflowChatMessageModel message;
    QString dateChip;
    bool operator==(const ChatShownMessage &) const = default;
};

QList<ChatShownMessage> chatShownMessages(const QList<WorkflowChatMessageModel> &messages, bool smallScreen)
{
    QList<ChatShownMessage> shown;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const WorkflowChatMessageModel &m = messages[i];
        ChatShownMessage item{m, {}};
        if (smallScreen && m.createdOn) {
            const std::optional<QDateTime> previous = i > 0 ? messages[i - 1].createdOn : std::nullopt;
            const bool sameDay = i > 0 && (!previous || previous->date() == m.createdOn->date());
            if (!sameDay)
                item.dateChip = chatDateLabel(*m.createdOn);
        }
        shown.append(item);
    }
    return shown;
}

QWidget *chatShownBubble(const ChatShownMessage &shown, bool smallScreen)
{
    if (shown.dateChip.isEmpty())
        return chatBubble(shown.message, smallScreen);
    auto *box = new QWidget;
    box->setObjectName(u"datedMessage"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QLabel *chip = wf_ui::pill(shown.dateChip, QColor(0xE2, 0xE8, 0xF0, 128), kChatGrey, 10, 11);
    chip->setObjectName(u"dateChip"_s);
    column->addWidget(chip, 0, Qt::AlignHCenter);
    column->addWidget(chatBubble(shown.message, smallScreen));
    return box;
}

} // namespace

// The open chat's messages, each bubble kept while its message is unchanged,
// and the typing bubble at the end while a reply is awaited. Only the page
// scrolls it, where a chat opens and after a send.
class ChatConversationView : public QWidget
{
public:
    explicit ChatConversationView(bool smallScreen) : m_small(smallScreen)
    {
        auto *content = new QWidget;
        content->setObjectName(u"chatMessages"_s);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(12);
        m_typing = chatTyping(smallScreen);
        column->addWidget(m_typing);
        column->addStretch();
        m_rows.emplace(column, [](const ChatShownMessage &shown) { return shown.message.id; },
                       [smallScreen](const ChatShownMessage &shown) { return chatShownBubble(shown, smallScreen); });
        m_scroll = wf_ui::scroll(content);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_scroll);
    }

    void follow(const QList<WorkflowChatMessageModel> &messages, bool typing)
    {
        m_rows->update(chatShownMessages(messages, m_small));
        m_typing->setVisible(typing);
    }

    QScrollArea *scroll() const { return m_scroll; }

private:
    bool m_small;
    QWidget *m_typing = nullptr;
    QScrollArea *m_scroll = nullptr;
    std::optional<KeyedRows<QString, ChatShownMessage>> m_rows;
};

WorkflowTypingDots::WorkflowTypingDots(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"typingDots"_s);
    setFixedSize(39, 12);
    auto *cycle = new QVariantAnimation(this);
    cycle->setStartValue(0.0);
    cycle->setEndValue(1.0);
    cycle->setDuration(900);
    cycle->setLoopCount(-1);
    connect(cycle, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        update();
    });
    platform::Clock::startAnimation(cycle);
}

double WorkflowTypingDots::dotOpacity(int i, double v)
{
    const double phase = std::fmod(v + i / 3.0, 1.0) - 0.5;
    const double level = std::clamp(1.0 - 2.0 * std::abs(phase), 0.0, 1.0);
    return 0.3 + 0.7 * level;
}

void WorkflowTypingDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QColor dot = kChatGrey;
        dot.setAlphaF(dotOpacity(i, m_value));
        painter.setBrush(dot);
        painter.drawEllipse(QRectF(3 + i * 13, 2.5, 7, 7));
    }
}

// ---- Desktop ------------------------------------------------------------------

ChatWorkflowScreenDesktop::ChatWorkflowScreenDesktop(QWidget *parent) : QWidget(parent), m_ctrl(ChatWorkflowController::findOrPut())
{
    setObjectName(u"ChatWorkflowScreenDesktop"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    QFrame *left = wf_ui::card(QColor(0xFFE5E7EB), 0);
    left->setFixedWidth(300);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(12, 0, 12, 12);
    leftColumn->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->addWidget(app_icon::view(u"chat"_s, 18, QColor(0xFF2196F3)));
    header->addWidget(wf_ui::label(u"Workflow Chat"_s, 15, 700, kChatDark), 1);
    auto *headerBox = new QWidget;
    headerBox->setFixedHeight(56);
    headerBox->setLayout(header);
    leftColumn->addWidget(headerBox);
    // The header's thin bottom rule, across the pane.
    auto *headerRule = new QFrame;
    headerRule->setObjectName(u"leftHeaderRule"_s);
    headerRule->setFixedHeight(1);
    headerRule->setStyleSheet(u"QFrame#leftHeaderRule { background: #E5E7EB; border: none; }"_s);
    leftColumn->addWidget(headerRule);
    auto *create = new PrimaryButton(u"New Chat"_s);
    create->setPrefix(app_icon::view(u"plus"_s, 16, Qt::white));
    create->setObjectName(u"newChat"_s);
    create->setTextColor(Qt::white);
    create->setFixedButtonHeight(42);
    create->setAction([this] {
        [](QPointer<ChatWorkflowScreenDesktop> self, QPointer<ChatWorkflowController> ctrl) -> QCoro::Task<void> {
            co_await ctrl->createChat();
            if (self && ctrl && !ctrl->chatList.isEmpty())
                co_await ctrl->getChatDetail(ctrl->chatList.at(0).id);
        }(this, m_ctrl.pointer());
    });
    leftColumn->addWidget(create);
    m_listHost = new QVBoxLayout;
    leftColumn->addLayout(m_listHost, 1);
    row->addWidget(left);

    auto *right = new QWidget;
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    auto *detailHeader = new QFrame;
    detailHeader->setObjectName(u"chatDetailHeader"_s);
    detailHeader->setStyleSheet(u"QFrame#chatDetailHeader { background: white; border-bottom: 1px solid #E5E7EB; }"_s);
    auto *detailRow = new QHBoxLayout(detailHeader);
    detailRow->setContentsMargins(16, 10, 16, 10);
    detailRow->addWidget(wf_ui::tile(u"sparkle"_s, QColor(0xFF2196F3), Qt::white, 34, 18, 17));
    auto *detailTexts = new QVBoxLayout;
    detailTexts->addWidget(wf_ui::label(u"AI Workflow Builder"_s, 14, 700, kChatDark));
    detailTexts->addWidget(wf_ui::elided(u"Describe your automation in plain English \u2014 I'll build and activate it instantly"_s, 12, 400, kChatGrey));
    detailRow->addLayout(detailTexts, 1);
    rightColumn->addWidget(detailHeader);
    m_conversationHost = new QVBoxLayout;
    rightColumn->addLayout(m_conversationHost, 1);

    auto *composerBox = new QFrame;
    composerBox->setStyleSheet(u"QFrame#composerBox { background: white; border-top: 1px solid #E5E7EB; }"_s);
    composerBox->setObjectName(u"composerBox"_s);
    auto *composerColumn = new QVBoxLayout(composerBox);
    composerColumn->setContentsMargins(16, 10, 16, 8);
    auto *field = new QFrame;
    field->setObjectName(u"composerField"_s);
    field->setStyleSheet(u"QFrame#composerField { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    auto *fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(10, 4, 6, 4);
    m_composer = chatComposer(*m_ctrl, u"Describe your workflow automation\u2026 (e.g. \"Send email when deal closes\")"_s, this);
    m_composer->setStyleSheet(u"QPlainTextEdit { background: transparent; }"_s);
    m_composer->installEventFilter(this);
    fieldRow->addWidget(m_composer, 1);
    QPushButton *send = chatSendButton(false);
    connect(send, &QPushButton::clicked, this, [this] { this->send(); });
    m_sendButton = send;
    fieldRow->addWidget(send, 0, Qt::AlignBottom);
    composerColumn->addWidget(field);
    composerColumn->addWidget(wf_ui::label(u"Press Enter to send  \u00B7  Shift + Enter for new line"_s, 11, 400, kChatGrey));
    rightColumn->addWidget(composerBox);
    row->addWidget(right, 1);

    makeStates();
    auto list = [this] { rebuildList(); };
    m_ctrl->filteredChats.watch(this, [this] {
        rebuildList();
        openFirstWhenNeeded();
    });
    m_ctrl->isLoading.watch(this, list);
    m_ctrl->chatListFailure.watch(this, list);
    m_ctrl->chatDetail.watch(this, [this] {
        rebuildList();
        rebuildConversation();
    });
    m_ctrl->isDetailLoading.watch(this, [this] { rebuildConversation(); });
    // The end comes into view where a chat opens and after a send, never on another change.
    m_ctrl->scrollRequests.watch(this, [this] { chatScrollToEnd(m_conversationView->scroll()); });
    rebuildList();
    rebuildConversation();
    QMetaObject::invokeMethod(this, [this] { openFirstWhenNeeded(); }, Qt::QueuedConnection);
}

void ChatWorkflowScreenDesktop::openFirstWhenNeeded()
{
    if (m_ctrl->filteredChats.isEmpty())
        return;
    if (m_ctrl->chatDetail()) {
        for (const WorkflowChatModel &chat : m_ctrl->filteredChats)
            if (chat.id == m_ctrl->chatDetail()->id)
                return;
    }
    [[maybe_unused]] auto opening = m_ctrl->getChatDetail(m_ctrl->filteredChats.at(0).id);
}

void ChatWorkflowScreenDesktop::send()
{
    if (m_ctrl->chatDetail())
        [[maybe_unused]] auto sending = m_ctrl->sendMessage(m_ctrl->chatDetail()->id);
}

bool ChatWorkflowScreenDesktop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_composer && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            send();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The failed list load with Retry (which loads the list again), while no
// chat is held to show; null otherwise.
QWidget *chatListFailure(ChatWorkflowController &ctrl)
{
    if (ctrl.isLoading() || !ctrl.chatListFailure() || !ctrl.chatList.isEmpty())
        return nullptr;
    const QPointer<ChatWorkflowController> self(&ctrl);
    auto *panel = new DtSectionFailure(u"chats"_s, [self] {
        if (self)
            [[maybe_unused]] auto loading = self->getChatList();
    });
    panel->setObjectName(u"chatListFailure"_s);
    panel->setReason(*ctrl.chatListFailure());
    return panel;
}

} // namespace

// One chat of the desktop list, marked while it is the open one.
struct ChatListEntry {
    WorkflowChatModel chat;
    bool selected = false;
    bool operator==(const ChatListEntry &) const = default;
};

ChatWorkflowScreenDesktop::~ChatWorkflowScreenDesktop() = default;

QWidget *ChatWorkflowScreenDesktop::makeListRow(const WorkflowChatModel &chat, bool selected)
{
    auto *rowButton = new QPushButton;
    rowButton->setObjectName(u"chatRow"_s);
    rowButton->setProperty("selected", selected);
    rowButton->setCursor(Qt::PointingHandCursor);
    rowButton->setMinimumHeight(52);
    rowButton->setStyleSheet(selected ? u"QPushButton { background: rgba(33,150,243,0.08); border: none; border-radius: 8px; text-align: left; }"_s
                                      : u"QPushButton { background: transparent; border: none; border-radius: 8px; text-align: left; }"
                                        " QPushButton:hover { background: #F8FAFC; }"_s);
    auto *rowLayout = new QHBoxLayout(rowButton);
    rowLayout->setContentsMargins(10, 6, 6, 6);
    rowLayout->addWidget(app_icon::view(u"flow_chart"_s, 16, selected ? QColor(0xFF2196F3) : QColor(0xFF6C757D)));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *title = wf_ui::elided(chat.title.isEmpty() ? u"Untitled chat"_s : chat.title, 13, selected ? 600 : 500,
                                  selected ? QColor(0xFF2196F3) : kChatDark);
    title->setObjectName(u"chatTitle"_s);
    texts->addWidget(title);
    const QString date = chat.updatedAt ? chat.formattedUpdatedAt() : chat.formattedCreatedAt();
    if (!date.isEmpty())
        texts->addWidget(wf_ui::label(date, 11, 400, kChatGrey));
    rowLayout->addLayout(texts, 1);
    auto *remove = new QToolButton;
    remove->setObjectName(u"deleteChat"_s);
    app_icon::setIcon(remove, u"delete"_s, 16, QColor(0xFFDB0000));
    remove->setAutoRaise(true);
    remove->setStyleSheet(u"QToolButton { color: #DB0000; border: none; }"_s);
    remove->setVisible(false);
    rowLayout->addWidget(remove);
    rowButton->setAttribute(Qt::WA_Hover);
    const QString id = chat.id;
    connect(rowButton, &QPushButton::clicked, this, [this, id] {
        if (!m_ctrl->chatDetail() || m_ctrl->chatDetail()->id != id)
            [[maybe_unused]] auto opening = m_ctrl->getChatDetail(id);
    });
    QPointer<QWidget> context(this);
    connect(remove, &QToolButton::clicked, this, [this, id, context] {
        [](QPointer<QWidget> context, QPointer<ChatWorkflowController> ctrl, QString id) -> QCoro::Task<void> {
            const bool confirmed = co_await dtConfirmDelete(context.data(), DtBulkDeleteTexts{u"Delete Chat"_s, kChatDeleteText},
                                                            DtConfirmLook::TextButtons, u"chatDeleteConfirm"_s);
            if (confirmed && context && ctrl)
                [[maybe_unused]] auto deleting = ctrl->deleteChat(id);
        }(context, m_ctrl.pointer(), id);
    });
    // The delete icon shows while the pointer is over the row.
    struct Hover : QObject {
        QWidget *icon;
        explicit Hover(QWidget *i, QObject *parent) : QObject(parent), icon(i) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Enter || e->type() == QEvent::HoverEnter)
                icon->show();
            else if (e->type() == QEvent::Leave || e->type() == QEvent::HoverLeave)
                icon->hide();
            return false;
        }
    };
    rowButton->installEventFilter(new Hover(remove, rowButton));
    return rowButton;
}

void ChatWorkflowScreenDesktop::makeStates()
{
    m_listStates = new QStackedWidget;
    m_listLoading = wf_ui::spinnerBox();
    m_listStates->addWidget(m_listLoading);
    m_listEmpty = wf_ui::centredText(u"No chats yet. Start a new workflow chat."_s);
    m_listStates->addWidget(m_listEmpty);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addStretch();
    m_listRows = std::make_unique<KeyedRows<QString, ChatListEntry>>(
        column, [](const ChatListEntry &entry) { return entry.chat.id; },
        [this](const ChatListEntry &entry) { return makeListRow(entry.chat, entry.selected); });
    m_listScroll = wf_ui::scroll(content);
    m_listStates->addWidget(m_listScroll);
    m_listHost->addWidget(m_listStates, 1);

    m_conversationStates = new QStackedWidget;
    m_detailLoading = wf_ui::spinnerBox();
    m_conversationStates->addWidget(m_detailLoading);
    m_emptyConversation = chatEmptyState(m_composer, true);
    m_conversationStates->addWidget(m_emptyConversation);
    m_conversationView = new ChatConversationView(false);
    m_conversationStates->addWidget(m_conversationView);
    m_conversationHost->addWidget(m_conversationStates, 1);
}

void ChatWorkflowScreenDesktop::rebuildList()
{
    if (m_listFailure) {
        m_listStates->removeWidget(m_listFailure);
        m_listFailure->deleteLater();
        m_listFailure = nullptr;
    }
    const QString openId = m_ctrl->chatDetail() ? m_ctrl->chatDetail()->id : QString();
    QList<ChatListEntry> entries;
    for (const WorkflowChatModel &chat : m_ctrl->filteredChats)
        entries.append({chat, chat.id == openId});
    m_listRows->update(entries);
    if (m_ctrl->isLoading() && m_ctrl->chatList.isEmpty()) {
        m_listStates->setCurrentWidget(m_listLoading);
    } else if ((m_listFailure = chatListFailure(*m_ctrl))) {
        m_listStates->addWidget(m_listFailure);
        m_listStates->setCurrentWidget(m_listFailure);
    } else if (m_ctrl->filteredChats.isEmpty()) {
        m_listStates->setCurrentWidget(m_listEmpty);
    } else {
        m_listStates->setCurrentWidget(m_listScroll);
    }
}

void ChatWorkflowScreenDesktop::rebuildConversation()
{
    m_sendButton->setEnabled(m_ctrl->chatDetail().has_value());
    const std::optional<WorkflowChatDetailModel> &chat = m_ctrl->chatDetail();
    if (m_ctrl->isDetailLoading() && !chat) {
        m_conversationStates->setCurrentWidget(m_detailLoading);
    } else if (chat && !chat->messages.isEmpty()) {
        m_conversationView->follow(chat->messages, m_ctrl->isDetailLoading());
        m_conversationStates->setCurrentWidget(m_conversationView);
    } else {
        m_conversationStates->setCurrentWidget(m_emptyConversation);
    }
}

QScrollArea *ChatWorkflowScreenDesktop::conversationScroll() const
{
    return m_conversationView->scroll();
}

// ---- Small screens ----------------------------------------------------------------

ChatWorkflowScreen::ChatWorkflowScreen(QWidget *parent) : QWidget(parent), m_ctrl(ChatWorkflowController::findOrPut())
{
    setObjectName(u"ChatWorkflowScreen"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"Workflow Chat"_s;
    bar.showBackButton = true;
    layout->addWidget(new CustomAppBar(bar, this));

    // The states and the list are made once: the search field keeps its
    // text, caret and focus, the list its scroll position, across reloads.
    m_states = new QStackedWidget;
    m_loading = wf_ui::spinnerBox();
    m_states->addWidget(m_loading);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 80);
    column->setSpacing(8);
    QPointer<ChatWorkflowController> c(m_ctrl.pointer());
    auto *search = new InlineSearchBar(m_ctrl->searchController, [c](const QString &text) {
        if (c)
            c->onSearchChanged(text);
    }, u"Search"_s);
    search->setObjectName(u"chatSearch"_s);
    m_search = search;
    column->addWidget(search);
    EmptyStateWidget::Options options;
    options.imagePath = u"assets/svg/flow_chart.svg"_s;
    options.description = u"Start a new workflow chat to get things going."_s;
    options.borderColor = QColor(0xFFE2E8F0);
    auto *empty = new EmptyStateWidget(u"No Chats Yet"_s, options);
    empty->setObjectName(u"chatsEmpty"_s);
    m_empty = empty;
    column->addWidget(empty);
    column->addStretch();
    m_rows = std::make_unique<KeyedRows<QString, WorkflowChatModel>>(
        column, [](const WorkflowChatModel &chat) { return chat.id; },
        [this](const WorkflowChatModel &chat) { return makeRow(chat); }, KeyedRows<QString, WorkflowChatModel>::Refresh{}, 2);
    m_content = wf_ui::scroll(content);
    m_states->addWidget(m_content);
    layout->addWidget(m_states, 1);

    auto *fab = new QPushButton(this);
    fab->setObjectName(u"newChatButton"_s);
    fab->setToolTip(u"New chat"_s);
    fab->setFixedSize(56, 56);
    fab->setStyleSheet(u"QPushButton { background: #2196F3; border-radius: 28px; }"_s);
    app_icon::setIcon(fab, u"add_message"_s, 24, Qt::white);
    connect(fab, &QPushButton::clicked, this, [this] {
        [](QPointer<ChatWorkflowScreen> self, QPointer<ChatWorkflowController> ctrl) -> QCoro::Task<void> {
            co_await ctrl->createChat();
            if (!self || !ctrl || ctrl->chatList.isEmpty())
                co_return;
            [[maybe_unused]] auto opening = ctrl->getChatDetail(ctrl->chatList.at(0).id);
            if (platform::Router *router = platform::Router::instance())
                router->toNamed(u"/workflow-chat-details"_s);
        }(this, m_ctrl.pointer());
    });
    m_fab = fab;
    auto follow = [this] { rebuild(); };
    m_ctrl->isLoading.watch(this, follow);
    m_ctrl->chatListFailure.watch(this, follow);
    m_ctrl->filteredChats.watch(this, follow);
    m_ctrl->chatList.watch(this, follow);
    rebuild();
}

ChatWorkflowScreen::~ChatWorkflowScreen() = default;

void ChatWorkflowScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButton();
}

void ChatWorkflowScreen::placeButton()
{
    m_fab->move(width() - 72, height() - 72);
    m_fab->raise();
}

QWidget *ChatWorkflowScreen::makeRow(const WorkflowChatModel &chat)
{
    auto *card = new QPushButton;
    card->setObjectName(u"chatListRow"_s);
    card->setMinimumHeight(64);
    card->setStyleSheet(u"QPushButton { background: white; border: 1px solid rgba(226,232,240,0.5); border-radius: 4px; text-align: left; }"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 14, 10);
    row->addWidget(wf_ui::tile(u"flow_chart"_s, QColor(0xFFF1F5F9), kChatGrey, 40, 17, 20));
    auto *texts = new QVBoxLayout;
    texts->addWidget(wf_ui::elided(chat.title, 14, 600, kChatDark));
    QString subtitle = chat.lastMessage.value_or(QString());
    if (subtitle.isEmpty() && chat.createdOn)
        subtitle = ReadableDateExtension::toRelativeTime(chat.createdOn->toString(Qt::ISODate));
    if (!subtitle.isEmpty()) {
        QLabel *sub = wf_ui::elided(subtitle, 12, 400, kChatGrey);
        sub->setObjectName(u"chatSubtitle"_s);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    row->addWidget(app_icon::view(u"arrow_right_small"_s, 18, kChatGrey));
    const QString id = chat.id;
    connect(card, &QPushButton::clicked, this, [this, id] {
        [[maybe_unused]] auto opening = m_ctrl->getChatDetail(id);
        if (platform::Router *router = platform::Router::instance())
            router->toNamed(u"/workflow-chat-details"_s);
    });
    return card;
}

void ChatWorkflowScreen::rebuild()
{
    m_fab->setVisible(!m_ctrl->isLoading());
    placeButton();
    if (m_failure) {
        m_states->removeWidget(m_failure);
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    m_rows->update(m_ctrl->filteredChats());
    m_search->setVisible(!m_ctrl->chatList.isEmpty());
    m_empty->setVisible(m_ctrl->filteredChats.isEmpty());
    if (m_ctrl->isLoading()) {
        m_states->setCurrentWidget(m_loading);
    } else if ((m_failure = chatListFailure(*m_ctrl))) {
        m_states->addWidget(m_failure);
        m_states->setCurrentWidget(m_failure);
    } else {
        m_states->setCurrentWidget(m_content);
    }
}

ChatWorkflowDetailsScreen::ChatWorkflowDetailsScreen(QWidget *parent) : QWidget(parent), m_ctrl(ChatWorkflowController::findOrPut())
{
    setObjectName(u"ChatWorkflowDetailsScreen"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeBar());
    m_states = new QStackedWidget;
    m_loading = wf_ui::spinnerBox();
    m_states->addWidget(m_loading);
    m_conversationView = new ChatConversationView(true);
    m_states->addWidget(m_conversationView);
    layout->addWidget(m_states, 1);
    auto *input = new QFrame;
    input->setObjectName(u"chatInputRow"_s);
    input->setStyleSheet(u"QFrame#chatInputRow { background: white; border-top: 1px solid #EEEEEE; }"_s);
    auto *inputRow = new QHBoxLayout(input);
    inputRow->setContentsMargins(12, 8, 12, 8);
    m_composer = chatComposer(*m_ctrl, u"Describe your workflow..."_s, this);
    m_composer->setStyleSheet(u"QPlainTextEdit { background: #F5F5F5; border-radius: 18px; padding: 4px 10px; }"_s);
    inputRow->addWidget(m_composer, 1);
    QPushButton *send = chatSendButton(true);
    connect(send, &QPushButton::clicked, this, [this] {
        if (m_ctrl->chatDetail())
            [[maybe_unused]] auto sending = m_ctrl->sendMessage(m_ctrl->chatDetail()->id);
    });
    inputRow->addWidget(send, 0, Qt::AlignBottom);
    layout->addWidget(input);
    // The empty conversation's prompts fill the composer, so it comes after it.
    m_emptyConversation = chatEmptyState(m_composer, false);
    m_states->addWidget(m_emptyConversation);
    auto follow = [this] { rebuild(); };
    m_ctrl->chatDetail.watch(this, follow);
    m_ctrl->isDetailLoading.watch(this, follow);
    // The end comes into view where a chat opens and after a send, never on another change.
    m_ctrl->scrollRequests.watch(this, [this] { chatScrollToEnd(m_conversationView->scroll()); });
    rebuild();
    chatScrollToEnd(m_conversationView->scroll());
}

QScrollArea *ChatWorkflowDetailsScreen::conversationScroll() const
{
    return m_conversationView->scroll();
}

QWidget *ChatWorkflowDetailsScreen::makeBar()
{
    auto *bar = new QFrame;
    bar->setObjectName(u"chatDetailsBar"_s);
    bar->setStyleSheet(u"QFrame#chatDetailsBar { background: white; border-bottom: 1px solid #EEEEEE; }"_s);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    auto *back = new QToolButton;
    back->setObjectName(u"chatBack"_s);
    back->setAccessibleName(u"Back"_s);
    app_icon::setIcon(back, u"back"_s, 22, QColor(0xFF1E9BE1));
    back->setAutoRaise(true);
    back->setStyleSheet(u"QToolButton { border: none; }"_s);
    connect(back, &QToolButton::clicked, this, [] {
        if (platform::Router *router = platform::Router::instance())
            router->back();
    });
    row->addWidget(back);
    row->addWidget(wf_ui::tile(u"flow_chart"_s, QColor(0xFFF1F5F9), kChatGrey, 34, 15, 17));
    auto *titles = new QVBoxLayout;
    m_title = wf_ui::elided(u"Workflow Chat"_s, 15, 600, kChatDark);
    m_title->setObjectName(u"chatTitle"_s);
    titles->addWidget(m_title);
    m_updated = wf_ui::elided(QString(), 11, 400, kChatGrey);
    m_updated->setObjectName(u"chatUpdated"_s);
    titles->addWidget(m_updated);
    row->addLayout(titles, 1);

    auto *menuButton = new QToolButton;
    menuButton->setObjectName(u"chatMenu"_s);
    app_icon::setIcon(menuButton, u"more_vertical"_s, 20, kChatDark);
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // The icon alone says there is a menu: no arrow beside it. The entry's
    // text is red like its icon.
    menuButton->setStyleSheet(u"QToolButton::menu-indicator{image:none;width:0;}"_s);
    auto *menu = new QMenu(menuButton);
    menu->setStyleSheet(u"QMenu::item { color: #DB0000; }"_s);
    QAction *remove = menu->addAction(u"Delete"_s);
    app_icon::setIcon(remove, u"delete"_s, 18, QColor(0xFFDB0000));
    remove->setObjectName(u"delete"_s);
    QPointer<ChatWorkflowDetailsScreen> self(this);
    connect(remove, &QAction::triggered, this, [self] {
        [](QPointer<ChatWorkflowDetailsScreen> self) -> QCoro::Task<void> {
            if (!self || !self->m_ctrl->chatDetail())
                co_return;
            const QString id = self->m_ctrl->chatDetail()->id;
            QPointer<ChatWorkflowController> ctrl = self->m_ctrl.pointer();
            const bool confirmed = co_await dtConfirmDelete(self.data(), DtBulkDeleteTexts{u"Delete Chat"_s, kChatDeleteText},
                                                            DtConfirmLook::TextButtons, u"chatDeleteConfirm"_s);
            if (!confirmed || !ctrl)
                co_return;
            [[maybe_unused]] auto deleting = ctrl->deleteChat(id);
            if (platform::Router *router = platform::Router::instance())
                router->back();
        }(self);
    });
    menuButton->setMenu(menu);
    m_menuButton = menuButton;
    row->addWidget(menuButton);
    return bar;
}

void ChatWorkflowDetailsScreen::rebuild()
{
    const std::optional<WorkflowChatDetailModel> &chat = m_ctrl->chatDetail();
    m_title->setText(chat && !chat->title.isEmpty() ? chat->title : u"Workflow Chat"_s);
    const bool updated = chat && chat->updatedAt;
    m_updated->setText(updated ? u"Last updated "_s + ReadableDateExtension::toRelativeTime(chat->updatedAt->toString(Qt::ISODate))
                               : QString());
    m_updated->setVisible(updated);
    m_menuButton->setVisible(chat && !chat->messages.isEmpty());

    if (m_ctrl->isDetailLoading() && !chat) {
        m_states->setCurrentWidget(m_loading);
    } else if (!chat || chat->messages.isEmpty()) {
        m_states->setCurrentWidget(m_emptyConversation);
    } else {
        m_conversationView->follow(chat->messages, m_ctrl->isDetailLoading());
        m_states->setCurrentWidget(m_conversationView);
    }
}
