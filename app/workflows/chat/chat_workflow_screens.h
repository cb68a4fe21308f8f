#pragma once

// The workflow chat pages: the desktop two-pane page, and on small screens
// the chat list ("/workflow-chat") and one conversation
// ("/workflow-chat-details"), all over ChatWorkflowController.

#include "app/core/page_controller.h"

#include <QPointer>
#include <QWidget>

class ChatWorkflowController;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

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
    QPlainTextEdit *composer() const { return m_composer; }
    void send();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildList();
    void rebuildConversation();
    void openFirstWhenNeeded();

    RouteController<ChatWorkflowController> m_ctrl;
    QVBoxLayout *m_listHost;
    QVBoxLayout *m_conversationHost;
    QWidget *m_list = nullptr;
    QWidget *m_conversation = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPlainTextEdit *m_composer;
    QWidget *m_sendButton;
};

class ChatWorkflowScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ChatWorkflowScreen(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void placeButton();

    RouteController<ChatWorkflowController> m_ctrl;
    QVBoxLayout *m_host;
    QWidget *m_body = nullptr;
    QWidget *m_fab;
};

class ChatWorkflowDetailsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ChatWorkflowDetailsScreen(QWidget *parent = nullptr);
    QPlainTextEdit *composer() const { return m_composer; }

private:
    void rebuild();

    RouteController<ChatWorkflowController> m_ctrl;
    QVBoxLayout *m_barHost;
    QVBoxLayout *m_host;
    QWidget *m_bar = nullptr;
    QWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPlainTextEdit *m_composer;
};
