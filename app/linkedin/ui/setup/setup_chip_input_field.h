#pragma once

// The set-up wizard's list of short texts typed one at a time: the values
// as removable chips above a borderless typing line, in one bordered box.
// Enter runs the add action (which reads and clears the input itself); a
// chip's close icon runs the remove action. The field never changes the
// list or the input on its own.

#include "platform/rx/rx.h"

#include <QFrame>

#include <functional>

class FlowLayout;
class QLineEdit;
class QToolButton;

class SetupChipInputField : public QFrame
{
    Q_OBJECT
public:
    SetupChipInputField(platform::RxList<QString> &values, platform::Rx<QString> &input, const QString &hint,
                        std::function<void()> onAdd, std::function<void(const QString &)> onRemove,
                        QWidget *parent = nullptr);

    QLineEdit *line() const { return m_line; }
    QStringList chipTexts() const;
    // The close icon of the chip at index (nullptr when there is none).
    QToolButton *closeButton(int index) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuildChips();

    platform::RxList<QString> &m_values;
    platform::Rx<QString> &m_input;
    std::function<void()> m_onAdd;
    std::function<void(const QString &)> m_onRemove;
    QWidget *m_chipBox = nullptr;
    FlowLayout *m_chips = nullptr;
    QLineEdit *m_line = nullptr;
    QList<QWidget *> m_chipWidgets;
};
