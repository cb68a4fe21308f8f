#pragma once

// The selection bar of the small-screen lists: "n Selected" at the left, a
// red "Delete" that names the count while something is selected (enabled
// only then) and a grey "Cancel".

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class SmallSelectionBar : public QWidget
{
    Q_OBJECT
public:
    SmallSelectionBar(std::function<void()> onDelete, std::function<void()> onCancel, QWidget *parent = nullptr);

    // `deleteGlyph` goes before "Delete" (none when empty).
    void setCount(int count, const QString &deleteGlyph = {});
    QLabel *selectedCount() const { return m_count; }
    QPushButton *deleteButton() const { return m_delete; }

private:
    QLabel *m_count = nullptr;
    QPushButton *m_delete = nullptr;
};
