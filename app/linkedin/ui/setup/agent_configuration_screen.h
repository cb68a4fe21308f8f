#pragma once

// The small-screen page of "/linkedin-agent-configuration": six fold-out
// cards (limits, behaviour, targeting, messaging, schedule, languages) over
// AgentConfigurationController, and "Save Configuration" at the bottom.

#include "platform/rx/rx.h"

#include <QFrame>
#include <QWidget>

#include <functional>

class AgentConfigurationController;
class FlowLayout;
class PrimaryButton;
class QLineEdit;
class QPushButton;
class QToolButton;

// A titled list of chips with an inline add row. A tap on a chip removes
// it; "Add" opens the row (or, without an input, runs the add action at
// once); confirming runs the add action and closes the row.
class TargetingChipField : public QWidget
{
    Q_OBJECT
public:
    TargetingChipField(const QString &title, platform::RxList<QString> &items, platform::Rx<QString> *inputController,
                       std::function<void()> onAdd, std::function<void(const QString &)> onRemove,
                       QWidget *parent = nullptr);

    bool isAdding() const { return m_isAdding; }
    QPushButton *addButton() const { return m_addButton; }
    QLineEdit *input() const { return m_input; }
    QToolButton *confirmButton() const { return m_confirm; }
    QToolButton *cancelButton() const { return m_cancel; }
    QList<QPushButton *> chips() const { return m_chipButtons; }

private:
    void handleAddTap();
    void confirmAdd();
    void cancelAdd();
    void rebuild();

    platform::RxList<QString> &m_items;
    platform::Rx<QString> *m_inputController;
    std::function<void()> m_onAdd;
    std::function<void(const QString &)> m_onRemove;
    bool m_isAdding = false;
    QWidget *m_chipBox = nullptr;
    FlowLayout *m_flow = nullptr;
    QList<QPushButton *> m_chipButtons;
    QPushButton *m_addButton = nullptr;
    QWidget *m_addRow = nullptr;
    QLineEdit *m_input = nullptr;
    QToolButton *m_confirm = nullptr;
    QToolButton *m_cancel = nullptr;
};

class AgentConfigurationScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AgentConfigurationScreen(QWidget *parent = nullptr); // finds the controller
    explicit AgentConfigurationScreen(AgentConfigurationController &controller, QWidget *parent = nullptr);

    PrimaryButton *saveButton() const { return m_save; }
    // The card headers in order.
    QList<QWidget *> headers() const { return m_headers; }

private:
    QWidget *section(int index);
    QWidget *limitsContent();
    QWidget *behaviorContent();
    QWidget *targetingContent();
    QWidget *messagingContent();
    QWidget *scheduleContent();
    QWidget *languagesContent();

    AgentConfigurationController &m_controller;
    PrimaryButton *m_save = nullptr;
    QList<QWidget *> m_headers;
};
