/*
 * Declares the typing indicator and the three chat pages, with their bodies defined elsewhere.
 * Each page holds its own RouteController handle for ChatWorkflowController and keeps its loading,
 * empty and content widgets as members beside a QStackedWidget. The two list pages also hold their
 * rows in KeyedRows under a QString key, while the two conversation pages expose the composer and
 * the message scroll area to callers.
 */
#pragma once

// The workflow chat pages: the desktop two-pane page, and on small screens
// the chat list ("/workflow-chat") and one conversation
// ("/workflow-chat-details"), all over ChatWorkflowController.

#include "app/core/page_controller.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class ChatConversationView;
class ChatWorkflowController;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
struct ChatListEntry;
struct WorkflowChatModel;

// Three dots pulsing in turn, one cycle every 900 ms, while shown.
class WorkflowTypingDots : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowTypingDots(QWidget *parent = nullptr);
    // The opacity of dot `i` at animation value `v` (0..1).
    static double dotOpacity(int i, double v);
    QSize sizeHint() const override { return {39, 12}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value = 0;
};

class ChatWorkflowScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("ChatWorkflowScreenDesktop");
    explicit ChatWorkflowScreenDesktop(QWidget *parent = nullptr);
    // Declared out of line because destroying m_listRows needs KeyedRows over ChatListEntry, which
    // is only forward declared here. An implicit destructor could be generated where that type is
    // incomplete.
    ~ChatWorkflowScreenDesktop() override;
    QPlainTextEdit *composer() const { return m_composer; }
    // The open chat's scrolling message list.
    QScrollArea *conversationScroll() const;
    void send();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeStates();
    QWidget *makeListRow(const WorkflowChatModel &chat, bool selected);
    void rebuildList();
    void rebuildConversation();
    void openFirstWhenNeeded();

    // Declared before the other members, so it is built first and destroyed after them. The child
    // widgets go later still, in the QWidget base destructor, so they must not count on this
    // handle while being destroyed.
    RouteController<ChatWorkflowController> m_ctrl;
    // This pointer and the others below without "= nullptr" hold no defined value until the
    // constructor assigns them.
    QVBoxLayout *m_listHost;
    QVBoxLayout *m_conversationHost;
    QStackedWidget *m_listStates = nullptr;
    QWidget *m_listLoading = nullptr;
    QWidget *m_listEmpty = nullptr;
    QWidget *m_listScroll = nullptr;
    QWidget *m_listFailure = nullptr;
    std::unique_ptr<KeyedRows<QString, ChatListEntry>> m_listRows;
    QStackedWidget *m_conversationStates = nullptr;
    QWidget *m_detailLoading = nullptr;
    QWidget *m_emptyConversation = nullptr;
    ChatConversationView *m_conversationView = nullptr;
    QPlainTextEdit *m_composer;
    QWidget *m_sendButton;
};

class ChatWorkflowScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ChatWorkflowScreen(QWidget *parent = nullptr);
    ~ChatWorkflowScreen() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeRow(const WorkflowChatModel &chat);
    void rebuild();
    void placeButton();

    RouteController<ChatWorkflowController> m_ctrl;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_failure = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_search = nullptr;
    QWidget *m_empty = nullptr;
    // The row value is the chat alone, where the desktop list uses ChatListEntry; makeRow likewise
    // takes no selected flag.
    std::unique_ptr<KeyedRows<QString, WorkflowChatModel>> m_rows;
    QWidget *m_fab;
};

class ChatWorkflowDetailsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ChatWorkflowDetailsScreen(QWidget *parent = nullptr);
    QPlainTextEdit *composer() const { return m_composer; }

    // The open chat's scrolling message list.
    QScrollArea *conversationScroll() const;

private:
    QWidget *makeBar();
    void rebuild();

    RouteController<ChatWorkflowController> m_ctrl;
    QLabel *m_title = nullptr;
    QLabel *m_updated = nullptr;
    QWidget *m_menuButton = nullptr;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_emptyConversation = nullptr;
    ChatConversationView *m_conversationView = nullptr;
    QPlainTextEdit *m_composer;
};
