#pragma once

// The selection bar of the small-screen lists: "n Selected" at the left, a
// red "Delete" with a bin icon that names the count while something is
// selected (enabled only then) and a grey "Cancel" with a close icon.

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class SmallSelectionBar : public QWidget
{
    Q_OBJECT
public:
    SmallSelectionBar(std::function<void()> onDelete, std::function<void()> onCancel, QWidget *parent = nullptr);

    void setCount(int count);
    QLabel *selectedCount() const { return m_count; }
    QPushButton *deleteButton() const { return m_delete; }

private:
    QLabel *m_count = nullptr;
    QPushButton *m_delete = nullptr;
};
