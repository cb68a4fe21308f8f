/*
 * Builds the widgets of the AI chat for desktop and small screens, with a flag choosing the look.
 * ChatConversationView::follow takes the full message list, chatShownMessages adds date chips, and
 * chatShownBubble turns each entry into a row of avatar, text, optional workflow card and time.
 * chatComposer ties a text field to the controller's messageController in both directions, so a
 * prompt picked in chatEmptyState reaches the controller through the composer it is given. The
 * builders return widgets without a parent, which the caller has to place in a layout or otherwise
 * own.
 */
#include "app/workflows/chat/chat_workflow_parts.h"
#include "app/ui_kit/widgets/eased_scroll.h"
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
using namespace chat_parts;

namespace {

// Must stay in step with kChatPromptIcons: chatEmptyState reads both lists with the same index, so
// a seventh prompt without a seventh icon would read past the end on small screens.
const QStringList kChatPrompts{u"Welcome email on new contact"_s, u"Notify on deal won"_s, u"WhatsApp follow-up after 1 day"_s,
                               u"Alert on overdue tasks"_s, u"Round-robin assignment"_s, u"LinkedIn invite on engagement"_s};
// The small screen's suggestion tiles lead with these icons, prompt by prompt.
const QStringList kChatPromptIcons{u"business_mail"_s, u"alarm"_s,        u"whatsapp"_s,
                                   u"calender_icon"_s, u"multi_person"_s, u"linkedin"_s};


// Gives the local time of day, or an empty string for a missing time, on which chatBubble leaves
// the time label out.
QString chatTime(const std::optional<QDateTime> &when)
{
    if (!when)
        return {};
    // Hour and minute in the locale's order, without seconds.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // "HH:mm:ss" becomes "HH:mm" and "h:mm:ss AP" becomes "h:mm AP". A format without seconds
    // passes unchanged.
    format.remove(u":ss"_s).remove(u".ss"_s);
    return QLocale().toString(when->toLocalTime().time(), format);
}

// Two looks for one role: the small screens use the shared avatar widget, the desktop a coloured
// tile. Both get the same object name, so code that looks up the avatar by name need not know the
// screen.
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
    // QPushButton works out its size from its own text and icon and ignores a layout placed inside
    // it. These cards hold only child widgets, so the size has to come from the layout.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        // A minimum width of 0 lets the card shrink with a narrow row. Its height never falls
        // below what the content needs or the minimum set on the button.
        return {0, std::max(minimumHeight(), layout() ? layout()->minimumSize().height() : 0)};
    }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        // The larger of the two heights wins: with a minimum of 64, content that needs 78 at this
        // width gives 78, and content that needs 50 gives 64.
        return std::max(minimumHeight(), layout() ? layout()->totalHeightForWidth(width) : 0);
    }
};

// The card of a workflow an AI reply created; opens it when its id is known.
QWidget *chatCreatedCard(const WorkflowChatMessageModel &message, bool smallScreen)
{
    // Only the small-screen card can change height with its width, because its name may wrap to a
    // second line. The desktop card keeps every text on one elided line and does with the plain
    // button.
    QPushButton *card = smallScreen ? new ChatCardButton : new QPushButton;
    card->setObjectName(u"workflowCreatedCard"_s);
    card->setMaximumWidth(640);
    card->setMinimumHeight(64);
    // Without an id the card is still shown, but the arrow cursor tells that a click leads
    // nowhere; the click handler returns early for the same case.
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
        // The name's own width is ignored by the layout, so a long name wraps and is cut within
        // the card instead of widening it.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Lets a press on the name through to the button beneath; the label would otherwise be the
        // one to receive the mouse events.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(name);
        QLabel *active = wf_ui::pill(u"Active"_s, QColor(0xFF009056), Qt::white, 10, 11);
        // Pins the pill to its full height, so a tight layout cannot squeeze it under the two-line
        // name.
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
    // Copied for the click handler: message is a reference that may no longer be valid when the
    // user clicks.
    const std::optional<QString> id = message.workflowId;
    const QString title = message.workflowName.value_or(QString());
    QObject::connect(card, &QPushButton::clicked, card, [id, title, smallScreen] {
        if (!id)
            return;
        if (smallScreen) {
            // With no router the click does nothing. The fromChat argument tells the opened page
            // where it was reached from, as the last argument of the desktop call does.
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
        // A wrapping QLabel would otherwise choose its own compromise between width and height.
        // Measuring each line between hard breaks gives the width at which nothing needs to wrap.
        int widest = 0;
        for (const QString &line : text().split(u'\n'))
            widest = std::max(widest, fontMetrics().horizontalAdvance(line));
        // The padding, and the margin the selectable text's layout keeps on
        // either side.
        const QMargins padding = contentsMargins();
        // With a widest line of 100 and margins of 12 on either side this gives 100 + 24 + 8 + 1 =
        // 133. A line of 700 would give 733 and is held at 640, where it wraps.
        const int width = std::min(widest + padding.left() + padding.right() + 2 * 4 + 1, 640);
        // The height belongs to the width just chosen, so text that wraps at 640 reports all of
        // its lines.
        return {width, heightForWidth(width)};
    }
};

// Lays out one message: the user's on the right with the avatar last, the other roles on the left
// with the avatar first. Everything but the avatar sits in one column, so name, text, card and
// time share an edge.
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
    // The AI's text is a touch lighter on the small screens' translucent bubble.
    const QColor aiText = smallScreen ? QColor(0xFF2A2A2A) : kChatDark;
    wf_ui::textLook(text, 14, 400, message.isUser() ? Qt::white : aiText);
    text->setObjectName(u"messageText"_s);
    text->setWordWrap(true);
    // No more than its own width (at most 640): a fixed maximum would let
    // the row stretch a short message to the full 640.
    text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The nearly square bottom corner lies on the avatar's side, right for the user and left for
    // the AI, and the widest curve lies opposite.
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
    // The text is offered the space first, but its Maximum policy stops it at its size hint; the
    // stretch beside it takes the rest and pushes the bubble to its side.
    textRow->addWidget(text, 10);
    if (!message.isUser())
        textRow->addStretch();
    column->addLayout(textRow);
    // The workflow's name alone decides whether a card appears. A reply with a name but no id gets
    // a card that cannot be opened.
    if (!message.isUser() && message.workflowName)
        column->addWidget(chatCreatedCard(message, smallScreen));
    const QString time = chatTime(message.createdOn);
    if (!time.isEmpty())
        column->addWidget(wf_ui::label(time, 10, 400, kChatGrey), 0, message.isUser() ? Qt::AlignRight : Qt::AlignLeft);
    if (message.isUser()) {
        row->addStretch(1);
        // The column and the empty stretch share the row 4 to 1, so of 500 free pixels the
        // bubble's column gets about 400 and a long message never spans the full row.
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




// Pairs every message with the text of its date chip, empty when there is none. Chips depend on
// the message before, so this needs the whole list in order and not just the new messages.
QList<ChatShownMessage> chatShownMessages(const QList<WorkflowChatMessageModel> &messages, bool smallScreen)
{
    QList<ChatShownMessage> shown;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const WorkflowChatMessageModel &m = messages[i];
        ChatShownMessage item{m, {}};
        if (smallScreen && m.createdOn) {
            // The first message with a time at index 0 gets a chip, and later ones get one when
            // the day changes: times on 5, 5 and 6 March give chip, none, chip. A message without
            // a time gets none, nor does the one right after it.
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
    // Without a chip the bubble is returned bare, so an undated row has no extra wrapper around
    // it.
    if (shown.dateChip.isEmpty())
        return chatBubble(shown.message, smallScreen);
    auto *box = new QWidget;
    box->setObjectName(u"datedMessage"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // The same 12 pixels as between the rows of the conversation, so a chip sits as far from its
    // message as from the one above.
    column->setSpacing(12);
    QLabel *chip = wf_ui::pill(shown.dateChip, QColor(0xE2, 0xE8, 0xF0, 128), kChatGrey, 10, 11);
    chip->setObjectName(u"dateChip"_s);
    column->addWidget(chip, 0, Qt::AlignHCenter);
    column->addWidget(chatBubble(shown.message, smallScreen));
    return box;
}

} // namespace

// Brings the end of the conversation into view over 300 ms, once laid out.
void chat_parts::chatScrollToEnd(QScrollArea *scroll)
{
    if (!scroll)
        return;
    // The call below runs later, when the view may already be closed, so the pointer is tested
    // again inside it.
    QPointer<QScrollArea> guard(scroll);
    // Queued, because bubbles added just now have no geometry yet: a direct call would take the
    // old scroll range and stop above the newest message.
    QMetaObject::invokeMethod(scroll, [guard] {
        if (guard)
            eased_scroll::toEnd(guard, 300);
    }, Qt::QueuedConnection);
}

// The welcome text and the six prompts; a prompt fills the composer.
QWidget *chat_parts::chatEmptyState(QPlainTextEdit *composer, bool focusComposer)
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
    // The box takes all the width up to its maximum of 520; only what is left beyond that goes to
    // the stretches on both sides and centres it.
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
    // The prompts may still be on screen after the composer was destroyed; a click then does
    // nothing.
    QPointer<QPlainTextEdit> target(composer);
    for (qsizetype i = 0; i < kChatPrompts.size(); ++i) {
        const QString prompt = kChatPrompts.at(i);
        auto *row = new QPushButton;
        row->setObjectName(u"chatPrompt"_s);
        row->setMinimumHeight(40);
        row->setStyleSheet(u"QPushButton { background: white; border: 1px solid #E2E8F0; border-radius: 8px; text-align: left; }"_s);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(12, 0, 12, 0);
        // focusComposer also tells the two layouts apart: when it is false the rows carry icons
        // and the introduction has its fixed line break.
        if (!focusComposer)
            rowLayout->addWidget(app_icon::view(kChatPromptIcons.at(i), 18, kChatGrey));
        rowLayout->addWidget(wf_ui::label(prompt, 13, 500, QColor(0xFF2A2A2A)), 1);
        rowLayout->addWidget(app_icon::view(u"arrow_right_small"_s, 16, kChatGrey));
        QObject::connect(row, &QPushButton::clicked, row, [target, prompt, focusComposer] {
            if (!target)
                return;
            // Replaces whatever was typed. For a field made by chatComposer the change signal
            // carries the prompt on to messageController, so nothing has to be set there.
            target->setPlainText(prompt);
            // Setting the text leaves the cursor at the start; moving it lets the user go on
            // typing after the prompt.
            target->moveCursor(QTextCursor::End);
            if (focusComposer)
                target->setFocus();
        });
        column->addWidget(row);
    }
    column->addStretch();
    return wf_ui::scroll(content);
}

QPlainTextEdit *chat_parts::chatComposer(ChatWorkflowController &ctrl, const QString &hint, QWidget *owner)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(u"chatComposer"_s);
    edit->setPlaceholderText(hint);
    edit->setFrameShape(QFrame::NoFrame);
    // One line high when empty, growing with its text up to five lines
    // (wrapped lines count), then it scrolls.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() + 16);
    // Below five lines the field is as high as its text: no scroll bar.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Set before the change signal is connected, so taking over a kept draft does not write it
    // back to the controller.
    edit->setPlainText(ctrl.messageController());
    // The composer and the controller's text follow each other.
    QObject::connect(edit, &QPlainTextEdit::textChanged, owner, [edit, &ctrl] {
        // This test and its counterpart in the watcher end the echo: typing sets the controller,
        // the watcher finds equal text and stops. Without it each key press would set the field's
        // text again and throw the cursor to the end.
        if (ctrl.messageController() != edit->toPlainText())
            ctrl.messageController.set(edit->toPlainText());
        // A QPlainTextEdit's document reports its height in lines, not pixels, with wrapped lines
        // counted.
        const int shown = int(edit->document()->size().height());
        const int lines = std::clamp(shown, 1, 5);
        // With a line spacing of 17, an empty field is 17 + 16 = 33 high and three lines give 67.
        // Eight lines are held at five, 101, and the scroll bar may then appear.
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 16);
        edit->setVerticalScrollBarPolicy(shown > 5 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    });
    ctrl.messageController.watch(edit, [edit](const QString &text) {
        // Covers changes that come from the controller, such as the clearing on send and the text
        // given back after a failed one.
        if (edit->toPlainText() != text) {
            edit->setPlainText(text);
            edit->moveCursor(QTextCursor::End);
        }
    });
    return edit;
}

// The send button draws the app's send icon: blue, grey while no chat is open,
// white on the round blue button of small screens.
QPushButton *chat_parts::chatSendButton(bool small)
{
    const auto pixmap = [](const QColor &tint) { return app_icon::pixmap(u"send_icon"_s, 20, tint); };
    auto *send = new QPushButton;
    send->setObjectName(u"chatSend"_s);
    send->setAccessibleName(u"Send"_s);
    QIcon icon;
    icon.addPixmap(pixmap(small ? Qt::white : QColor(0x21, 0x96, 0xF3)), QIcon::Normal);
    // An explicit disabled picture keeps Qt from deriving its own greyed one. On small screens
    // both states are white, so there the icon does not change when the button is disabled.
    icon.addPixmap(pixmap(small ? Qt::white : QColor(0x67, 0x74, 0x89)), QIcon::Disabled);
    send->setIcon(icon);
    send->setIconSize(QSize(20, 20));
    app_icon::markIcon(send, u"send_icon"_s);
    // The radius of 22 in the style below is half of 44, which makes the small-screen button a
    // circle; the two have to change together.
    send->setFixedSize(small ? 44 : 36, small ? 44 : 36);
    send->setCursor(Qt::PointingHandCursor);
    send->setStyleSheet(small ? u"QPushButton { background: #2196F3; border: none; border-radius: 22px; padding: 0; }"_s
                              : u"QPushButton { background: transparent; border: none; padding: 0; }"_s);
    return send;
}

// The failed list load with Retry (which loads the list again), while no
// chat is held to show; null otherwise.
QWidget *chat_parts::chatListFailure(ChatWorkflowController &ctrl)
{
    // The test is on chatList and not on filteredChats, so a search without hits does not bring up
    // the failure panel. The result is a snapshot: the caller has to ask again when one of these
    // three values changes.
    if (ctrl.isLoading() || !ctrl.chatListFailure() || !ctrl.chatList.isEmpty())
        return nullptr;
    // The panel can outlive the controller, so Retry goes through a guarded pointer and does
    // nothing once the controller is gone.
    const QPointer<ChatWorkflowController> self(&ctrl);
    auto *panel = new DtSectionFailure(u"chats"_s, [self] {
        if (self)
            [[maybe_unused]] auto loading = self->getChatList();
    });
    panel->setObjectName(u"chatListFailure"_s);
    // The reason is certain to be present here, as the test at the top has returned otherwise.
    panel->setReason(*ctrl.chatListFailure());
    return panel;
}

// Builds the scrolling column once, empty but for the typing bubble and a stretch that keeps short
// conversations at the top. Messages come in later through follow.
ChatConversationView::ChatConversationView(bool smallScreen) : m_small(smallScreen)
{
    auto *content = new QWidget;
    content->setObjectName(u"chatMessages"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    m_typing = chatTyping(smallScreen);
    column->addWidget(m_typing);
    column->addStretch();
    // The first function gives a row's key, the message id, and the second builds the widget for
    // it. Ids therefore have to differ within one conversation. The screen size is captured by
    // value because the builder runs long after this constructor.
    m_rows.emplace(column, [](const ChatShownMessage &shown) { return shown.message.id; },
                   [smallScreen](const ChatShownMessage &shown) { return chatShownBubble(shown, smallScreen); });
    m_scroll = wf_ui::scroll(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

// Expects the complete conversation on each call, not only what is new, because the date chips are
// worked out from neighbouring messages.
void ChatConversationView::follow(const QList<WorkflowChatMessageModel> &messages, bool typing)
{
    m_rows->update(chatShownMessages(messages, m_small));
    m_typing->setVisible(typing);
}

WorkflowTypingDots::WorkflowTypingDots(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"typingDots"_s);
    // Room for three dots of 7 pixels placed 13 apart: 3 + 2 * 13 + 7 + 3 = 39 wide and 2.5 + 7 +
    // 2.5 = 12 high. The numbers in paintEvent must match.
    setFixedSize(39, 12);
    // Owned by the widget, so the endless animation ends with it and cannot call into a destroyed
    // object.
    auto *cycle = new QVariantAnimation(this);
    cycle->setStartValue(0.0);
    // The values 0 and 1 give the same opacities, since dotOpacity wraps around at 1, so the loop
    // restarts without a visible jump.
    cycle->setEndValue(1.0);
    cycle->setDuration(900);
    cycle->setLoopCount(-1);
    connect(cycle, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        update();
    });
    platform::Clock::startAnimation(cycle);
}

// Opacity of dot i at cycle position v, moving between 0.3 and 1.0 and back once per cycle. The
// dots are a third of a cycle apart, 300 of the 900 ms.
double WorkflowTypingDots::dotOpacity(int i, double v)
{
    // The phase runs from -0.5 to 0.5 and the dot is brightest at 0. At v = 0, dot 0 has phase
    // -0.5, level 0 and opacity 0.3; dot 1 has phase -0.167, level 0.667 and opacity about 0.77.
    // Dividing by 3.0 matters, as an integer division would give every dot the same phase.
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
        // The dots start at x = 3, 16 and 29, the last one ending at 36, which leaves the same 3
        // pixels free on the right.
        painter.drawEllipse(QRectF(3 + i * 13, 2.5, 7, 7));
    }
}
