#pragma once

// The workspace's Senders tab: one card per sender mailbox with its kind,
// state, today's use of its cap, warm-up week and last send, a switch that
// pauses or resumes it, edit and delete buttons, and a button that adds one.

#include "app/pelmora/data/pelmora_v2_models.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QCheckBox>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppSmartRefresh;
class DtLoadErrorPanel;
class LoadingSpinner;
class PelmoraV2Controller;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class PelmoraV2SendersTab : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2SendersTab(PelmoraV2Controller &controller, QWidget *parent = nullptr);

    // Asks before it deletes the sender; only a yes sends the delete.
    QCoro::Task<void> confirmDelete(PelmoraV2Sender sender);
    void openEditor(std::optional<PelmoraV2Sender> sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *senderCard(const PelmoraV2Sender &sender, QWidget *parent);

    PelmoraV2Controller &m_ctrl;
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_cards = nullptr;
    std::unique_ptr<KeyedRows<qint64, PelmoraV2Sender>> m_rows;
    QToolButton *m_add = nullptr;
    DtLoadErrorPanel *m_failure = nullptr;
};

// The pause switch of a sender card: on while the sender is paused; a flip
// asks the controller and gives way to a spinner until the answer.
class PelmoraSenderPauseToggle : public QWidget
{
    Q_OBJECT
public:
    PelmoraSenderPauseToggle(qint64 senderId, bool isActive, QWidget *tab, QWidget *parent = nullptr);
    QCheckBox *box() const { return m_box; }
    bool isBusy() const { return m_busy; }

private:
    QCoro::Task<void> flip(bool paused);

    qint64 m_id;
    QPointer<QWidget> m_tab;
    QCheckBox *m_box = nullptr;
    LoadingSpinner *m_spinner = nullptr;
    bool m_busy = false;
};
