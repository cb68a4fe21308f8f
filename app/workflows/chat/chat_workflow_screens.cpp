/*
 * Builds the workflow chat pages: one desktop page with the list and the conversation side by
 * side, and for small screens a list page and a conversation page. Each page takes its controller
 * from findOrPut() and holds no chat data of its own: clicks and keys call the controller, and
 * watches on its values call the rebuild methods, which read them again and pick what to show. The
 * widgets for each state are made once and switched in a stack; only the failed list panel is made
 * anew on a rebuild. A constructor therefore has to make its states before it adds the watches and
 * runs the first rebuild. Calls that wait run as coroutines holding QPointers, since the page can
 * be gone when they resume.
 */
#include "app/workflows/chat/chat_workflow_screens.h"
#include "app/workflows/chat/chat_workflow_parts.h"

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
#include "app/ui_kit/widgets/soft_shadow.h"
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

// A white bar with a soft shadow falling upwards over what stands above it;
// the shadow's room is kept at its top.
class ChatShadowedBar : public QFrame
{
public:
    ChatShadowedBar() { setAttribute(Qt::WA_OpaquePaintEvent, false); }
    // The height of the strip at the top that belongs to the shadow. A layout on this bar has to
    // add it to its own top margin, or its contents would stand in the shadow instead of on the
    // white.
    QMargins shadowRoom() const { return kShadow.room(); }

protected:
    // Paints the shadow first and the white card over it, so only the part falling outside the
    // card stays visible. The card reaches the bottom edge, which leaves no room for a shadow
    // below it, and the strip above it is left unfilled apart from the shadow.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QMargins room = kShadow.room();
        // The card runs past the sides so only the upward fall shows.
        const QRectF card = QRectF(rect()).adjusted(-room.left() - 1, room.top(), room.right() + 1, 0);
        kShadow.paint(painter, card, 0);
        painter.fillRect(card, Qt::white);
    }

private:
    static inline const SoftShadow kShadow{QColor(0, 0, 0), 0x14, {0, -2}, 8};
};

} // namespace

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
    // A layout cannot be given a fixed height, so the header row is wrapped in a widget that can.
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
    // The coroutine lambda captures nothing and takes its pointers as parameters: a coroutine
    // keeps copies of its parameters, while captures would be gone with the temporary lambda at
    // the first wait. Page and controller are tested again after the wait because either may have
    // been deleted meanwhile. The chat opened is the first of the unfiltered chatList, so a search
    // text cannot hide it.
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
    // The rule names the object because labels are QFrames too: a plain QFrame rule would also
    // draw the border and the background on each label inside.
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
    // Key presses of the composer pass through eventFilter() first, which turns a plain Enter into
    // a send.
    m_composer->installEventFilter(this);
    fieldRow->addWidget(m_composer, 1);
    QPushButton *send = chatSendButton(false);
    // Inside this constructor the name send means the button, so the method has to be called
    // through this.
    connect(send, &QPushButton::clicked, this, [this] { this->send(); });
    m_sendButton = send;
    // Aligned to the bottom, the button stays beside the last line when the field grows taller.
    fieldRow->addWidget(send, 0, Qt::AlignBottom);
    composerColumn->addWidget(field);
    composerColumn->addWidget(wf_ui::label(u"Press Enter to send  \u00B7  Shift + Enter for new line"_s, 11, 400, kChatGrey));
    rightColumn->addWidget(composerBox);
    row->addWidget(right, 1);

    // Needs the composer and both host layouts from above: the empty conversation is handed the
    // composer, and the two stacks go into the hosts. The rebuilds below use what it makes, so it
    // has to run before them.
    makeStates();
    auto list = [this] { rebuildList(); };
    // A changed list can lose the open chat, by a search or a deletion, so this watch also checks
    // whether another chat has to be opened. The other watches only redraw.
    m_ctrl->filteredChats.watch(this, [this] {
        rebuildList();
        openFirstWhenNeeded();
    });
    m_ctrl->isLoading.watch(this, list);
    m_ctrl->chatListFailure.watch(this, list);
    // The list is rebuilt along with the conversation because the open chat's row carries the
    // mark.
    m_ctrl->chatDetail.watch(this, [this] {
        rebuildList();
        rebuildConversation();
    });
    m_ctrl->isDetailLoading.watch(this, [this] { rebuildConversation(); });
    // The end comes into view where a chat opens and after a send, never on another change.
    m_ctrl->scrollRequests.watch(this, [this] { chatScrollToEnd(m_conversationView->scroll()); });
    rebuildList();
    rebuildConversation();
    // Covers a list that was already loaded when the page was made, for which the watch above may
    // never fire. Queued, it runs from the event loop after the constructor has returned, and it
    // is dropped if the page is deleted first.
    QMetaObject::invokeMethod(this, [this] { openFirstWhenNeeded(); }, Qt::QueuedConnection);
}

// Keeps a chat open that the list shows. With A open and the list filtered to B and C, no id
// matches and B is opened; with A still among the listed chats nothing happens, so a reload does
// not open it again. An empty list leaves the open chat as it is.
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

// Does nothing while no chat is open, a case the Enter key can reach although the button is
// disabled then. Only the chat's id is passed on, not the text.
void ChatWorkflowScreenDesktop::send()
{
    // The task is kept in a variable only to show that its result is ignored. A QCoro task starts
    // at once and runs on after the variable is gone, so nothing is cancelled here.
    if (m_ctrl->chatDetail())
        [[maybe_unused]] auto sending = m_ctrl->sendMessage(m_ctrl->chatDetail()->id);
}

bool ChatWorkflowScreenDesktop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_composer && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter alone sends, the keypad's too (it carries the keypad flag);
        // with Shift, Control, Alt or Meta it stays a line break.
        const Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        // Keypad Enter arrives as Key_Enter with the keypad modifier, which is not in the held
        // set, so it sends. Shift with Return matches the set, falls through and reaches the
        // composer as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & held)) {
            send();
            // Consumes the key, or the composer would add a line break as well. This holds even
            // when send() found no open chat.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// One chat of the desktop list, marked while it is the open one.
struct ChatListEntry {
    WorkflowChatModel chat;
    // Takes part in the comparison: when the open chat changes from A to B, the entries of A and B
    // differ from before and the rest stay equal, though no id has changed.
    bool selected = false;
    bool operator==(const ChatListEntry &) const = default;
};

// Defined here rather than in the class because m_listRows owns rows of ChatListEntry, and
// deleting them needs that type to be complete, which it is only from this point on.
ChatWorkflowScreenDesktop::~ChatWorkflowScreenDesktop() = default;

// Makes one row of the list as a button with a layout inside, so the whole row can be clicked. The
// look is fixed for the given selected value; a row does not follow later changes by itself.
QWidget *ChatWorkflowScreenDesktop::makeListRow(const WorkflowChatModel &chat, bool selected)
{
    auto *rowButton = new QPushButton;
    rowButton->setObjectName(u"chatRow"_s);
    rowButton->setProperty("selected", selected);
    rowButton->setCursor(Qt::PointingHandCursor);
    // A button takes its size from its own text and icon, not from a layout placed in it. Without
    // a minimum height the two lines of text would be squeezed.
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
    // The last update is preferred and the creation date stands in when there is none. If the
    // resulting text is empty the line is left out, and the row shows its title alone.
    const QString date = chat.updatedAt ? chat.formattedUpdatedAt() : chat.formattedCreatedAt();
    if (!date.isEmpty())
        texts->addWidget(wf_ui::label(date, 11, 400, kChatGrey));
    rowLayout->addLayout(texts, 1);
    auto *remove = new QToolButton;
    remove->setObjectName(u"deleteChat"_s);
    app_icon::setIcon(remove, u"delete"_s, 16, QColor(0xFFDB0000));
    remove->setAutoRaise(true);
    remove->setStyleSheet(u"QToolButton { color: #DB0000; border: none; }"_s);
    // Hidden explicitly, so showing the row does not show the icon with it. A hidden widget takes
    // no space in the layout, which leaves the title the full width until the pointer arrives.
    remove->setVisible(false);
    rowLayout->addWidget(remove);
    rowButton->setAttribute(Qt::WA_Hover);
    // Copied because the handlers below run long after this call, when the chat passed by
    // reference may no longer exist.
    const QString id = chat.id;
    // A click on the chat that is already open is ignored, so it is not loaded a second time.
    connect(rowButton, &QPushButton::clicked, this, [this, id] {
        if (!m_ctrl->chatDetail() || m_ctrl->chatDetail()->id != id)
            [[maybe_unused]] auto opening = m_ctrl->getChatDetail(id);
    });
    // The coroutine holds the page and not the row, since the row may be replaced while the
    // question is on screen. If the page is gone by the time of the answer, nothing is deleted.
    QPointer<QWidget> context(this);
    connect(remove, &QToolButton::clicked, this, [this, id, context] {
        [](QPointer<QWidget> context, QPointer<ChatWorkflowController> ctrl, QString id) -> QCoro::Task<void> {
            // The call's temporaries end before the wait (GCC 12 frees those
            // of an awaited call twice).
            auto asking = dtConfirmDelete(context.data(), DtBulkDeleteTexts{u"Delete Chat"_s, kChatDeleteText},
                                          DtConfirmLook::TextButtons, u"chatDeleteConfirm"_s, u"Delete"_s,
                                          QColor(0xFFDB0000));
            const bool confirmed = co_await asking;
            if (confirmed && context && ctrl)
                [[maybe_unused]] auto deleting = ctrl->deleteChat(id);
        }(context, m_ctrl.pointer(), id);
    });
    // The delete icon shows while the pointer is over the row.
    struct Hover : QObject {
        // Not owned here. The icon is a child of the row button, which is also this filter's
        // parent.
        QWidget *icon;
        explicit Hover(QWidget *i, QObject *parent) : QObject(parent), icon(i) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Enter || e->type() == QEvent::HoverEnter)
                icon->show();
            else if (e->type() == QEvent::Leave || e->type() == QEvent::HoverLeave)
                icon->hide();
            // The event is only observed and goes on to the button, which needs it for its own
            // hover background.
            return false;
        }
    };
    rowButton->installEventFilter(new Hover(remove, rowButton));
    return rowButton;
}

// Makes both stacks and the widgets they switch between, and puts them into their hosts. The
// failed list panel is missing on purpose, as rebuildList() adds it when it is needed.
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
    // Takes up the height that a short list leaves free, so the rows do not spread over the pane.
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

// Brings the rows up to date and then picks one of four states: spinner, failure, empty text or
// list. The order of the tests matters, because a failed first load also leaves the list empty and
// would otherwise show the empty text.
void ChatWorkflowScreenDesktop::rebuildList()
{
    // Last time's panel goes first, so the stack never holds two. Taking a widget out of a stack
    // does not delete it, and deleteLater() lets a click still being handled inside the panel
    // finish.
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
    // The spinner is for the first load only. With three chats held, a reload leaves them on
    // screen, since chatList is not empty.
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

// Picks the spinner, the messages or the prompts. The same loading flag has two meanings: without
// a chat it brings up the spinner, and with a chat that has messages it becomes the typing bubble.
// A chat without messages shows the prompts, whether or not something is loading.
void ChatWorkflowScreenDesktop::rebuildConversation()
{
    m_sendButton->setEnabled(m_ctrl->chatDetail().has_value());
    const std::optional<WorkflowChatDetailModel> &chat = m_ctrl->chatDetail();
    if (m_ctrl->isDetailLoading() && !chat) {
        m_conversationStates->setCurrentWidget(m_detailLoading);
    } else if (chat && !chat->messages.isEmpty()) {
        // The view is filled before it is brought to the front, so the messages of the chat shown
        // before do not appear for a moment.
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
    // The bottom margin lets the last row scroll clear of the round button, whose top edge lies 72
    // px above the page's bottom: 80 leaves 8 px between them.
    column->setContentsMargins(16, 12, 16, 80);
    column->setSpacing(8);
    // The search callback reaches the controller through this guarded pointer, so a text that
    // arrives after the controller is gone is dropped.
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
        // As on the desktop page, the pointers are parameters so that they outlive the lambda.
        // Here the opening is started but not waited for, so the conversation page comes up at
        // once and shows its own spinner if nothing is held yet. The route carries no chat id: the
        // new page learns its chat from the controller, which is why the opening is started first.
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
    // Watched besides the filtered list because the search field's visibility depends on it. While
    // a search matches nothing, chatList can change and filteredChats stay empty.
    m_ctrl->chatList.watch(this, follow);
    rebuild();
}

ChatWorkflowScreen::~ChatWorkflowScreen() = default;

// The round button floats over the page outside the layout, so each change of size has to place it
// again.
void ChatWorkflowScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButton();
}

void ChatWorkflowScreen::placeButton()
{
    // 72 is the button's 56 plus a margin of 16. On a page 400 px wide it starts at 328 and ends
    // at 384.
    m_fab->move(width() - 72, height() - 72);
    // The button and the stack are siblings that overlap, so the button has to be on top to be
    // seen and clicked.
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
    // The last message comes first; if it is missing or empty, the time since the chat was created
    // takes its place. With neither, the row has no second line.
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
        // Started before the page is shown, as the route does not say which chat to open.
        [[maybe_unused]] auto opening = m_ctrl->getChatDetail(id);
        if (platform::Router *router = platform::Router::instance())
            router->toNamed(u"/workflow-chat-details"_s);
    });
    return card;
}

// Unlike the desktop list, this page shows the spinner on each load, even with chats held, and
// hides the new chat button meanwhile. The rows are updated first in all cases, so they are
// current when the list comes back.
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
    // Depends on all chats and not on the filtered ones. A search without a match would otherwise
    // hide the very field needed to change it.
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
    // The bar sets the title, the update line and the menu button, which rebuild() uses, so it has
    // to be made before the first rebuild.
    layout->addWidget(makeBar());
    m_states = new QStackedWidget;
    m_loading = wf_ui::spinnerBox();
    m_states->addWidget(m_loading);
    m_conversationView = new ChatConversationView(true);
    m_states->addWidget(m_conversationView);
    layout->addWidget(m_states, 1);
    auto *input = new ChatShadowedBar;
    input->setObjectName(u"chatInputRow"_s);
    auto *inputRow = new QHBoxLayout(input);
    const QMargins room = input->shadowRoom();
    // The shadow's strip is added to the top margin only: with a strip of 6 px the contents would
    // start 14 px down, 8 px below the card's edge.
    inputRow->setContentsMargins(12, 8 + room.top(), 12, 8);
    m_composer = chatComposer(*m_ctrl, u"Describe your workflow..."_s, this);
    // The field sits in a fully rounded light pill that grows with it.
    auto *pill = new QFrame;
    pill->setObjectName(u"composerPill"_s);
    pill->setStyleSheet(u"QFrame#composerPill { background: #F5F5F5; border-radius: 18px; }"_s);
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 2, 10, 2);
    m_composer->setStyleSheet(u"QPlainTextEdit { background: transparent; border: none; }"_s);
    pillRow->addWidget(m_composer);
    inputRow->addWidget(pill, 1);
    QPushButton *send = chatSendButton(true);
    connect(send, &QPushButton::clicked, this, [this] {
        if (m_ctrl->chatDetail())
            [[maybe_unused]] auto sending = m_ctrl->sendMessage(m_ctrl->chatDetail()->id);
    });
    inputRow->addWidget(send, 0, Qt::AlignBottom);
    layout->addWidget(input);
    // The empty conversation's prompts fill the composer, so it comes after it.
    m_emptyConversation = chatEmptyState(m_composer, false);
    // Added last, yet its place in the stack does not matter, because rebuild() selects states by
    // widget and not by index.
    m_states->addWidget(m_emptyConversation);
    auto follow = [this] { rebuild(); };
    m_ctrl->chatDetail.watch(this, follow);
    m_ctrl->isDetailLoading.watch(this, follow);
    // The end comes into view where a chat opens and after a send, never on another change.
    m_ctrl->scrollRequests.watch(this, [this] { chatScrollToEnd(m_conversationView->scroll()); });
    rebuild();
    // A scroll request made before this page existed reached none of its watches, so a chat that
    // was already loaded is brought to its end here.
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
    // Opens the menu on a plain click; the button has no action of its own.
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // The icon alone says there is a menu: no arrow beside it. The entry's
    // text is red like its icon.
    menuButton->setStyleSheet(u"QToolButton::menu-indicator{image:none;width:0;}"_s);
    // Setting a menu on a tool button does not hand over ownership, so the button is made its
    // parent and deletes it.
    auto *menu = new QMenu(menuButton);
    menu->setStyleSheet(u"QMenu::item { color: #DB0000; }"_s);
    QAction *remove = menu->addAction(u"Delete"_s);
    app_icon::setIcon(remove, u"delete"_s, 18, QColor(0xFFDB0000));
    remove->setObjectName(u"delete"_s);
    QPointer<ChatWorkflowDetailsScreen> self(this);
    connect(remove, &QAction::triggered, this, [self] {
        // The page is passed as a parameter, because the coroutine outlives the handler that
        // starts it. Without an open chat there is nothing to ask about and it ends at once.
        [](QPointer<ChatWorkflowDetailsScreen> self) -> QCoro::Task<void> {
            if (!self || !self->m_ctrl->chatDetail())
                co_return;
            // Copied before the wait, as the controller may hold another chat by the time the
            // answer comes. If the question was asked for A and B is open by then, A is still the
            // one deleted.
            const QString id = self->m_ctrl->chatDetail()->id;
            // Held apart from the page, so a confirmed deletion goes ahead even if the page has
            // closed in the meantime.
            QPointer<ChatWorkflowController> ctrl = self->m_ctrl.pointer();
            auto asking = dtConfirmDelete(self.data(), DtBulkDeleteTexts{u"Delete Chat"_s, kChatDeleteText},
                                          DtConfirmLook::TextButtons, u"chatDeleteConfirm"_s, u"Delete"_s,
                                          QColor(0xFFDB0000));
            const bool confirmed = co_await asking;
            if (!confirmed || !ctrl)
                co_return;
            // Not waited for: the page goes back while the deletion is still running.
            [[maybe_unused]] auto deleting = ctrl->deleteChat(id);
            // Back to the list only from this conversation: when the page has
            // already gone, going back would leave whatever page is shown now.
            if (!self)
                co_return;
            if (platform::Router *router = platform::Router::instance())
                router->back();
        }(self);
    });
    menuButton->setMenu(menu);
    m_menuButton = menuButton;
    row->addWidget(menuButton);
    return bar;
}

// Refreshes the bar and then picks the state by the same rules as the desktop conversation. Since
// the bar comes first, its title is right in each state, the spinner included.
void ChatWorkflowDetailsScreen::rebuild()
{
    const std::optional<WorkflowChatDetailModel> &chat = m_ctrl->chatDetail();
    m_title->setText(chat && !chat->title.isEmpty() ? chat->title : u"Workflow Chat"_s);
    // Without a chat, or without an update time, the line is emptied and hidden, so the title has
    // the bar's height to itself.
    const bool updated = chat && chat->updatedAt;
    m_updated->setText(updated ? u"Last updated "_s + ReadableDateExtension::toRelativeTime(chat->updatedAt->toString(Qt::ISODate))
                               : QString());
    m_updated->setVisible(updated);
    // Its only entry is Delete, which is therefore offered only for a chat that has messages.
    m_menuButton->setVisible(chat && !chat->messages.isEmpty());

    if (m_ctrl->isDetailLoading() && !chat) {
        m_states->setCurrentWidget(m_loading);
    } else if (!chat || chat->messages.isEmpty()) {
        m_states->setCurrentWidget(m_emptyConversation);
    } else {
        // A chat is held here, so loading means that a reply is awaited: with four messages and
        // loading on, the view shows the four bubbles and the typing bubble.
        m_conversationView->follow(chat->messages, m_ctrl->isDetailLoading());
        m_states->setCurrentWidget(m_conversationView);
    }
}
