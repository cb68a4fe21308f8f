#pragma once
#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class AppTextField;
class FlowLayout;
class QLabel;
class QPushButton;

// Edits a short list of free texts that belongs to the caller: the entries
// as removable chips in a box, and an input with an "Add" button under it.
// The field reports additions and removals; the caller decides what the
// list becomes and gives it back with setValues().
class ChipInputField : public QWidget
{
    Q_OBJECT
public:
    struct Settings
    {
        QString sectionLabel; // caption above the box; none when empty
        QString addLabel;     // "Add education": names the kind of entry
        QString inputHint;    // "e.g. English, Spanish..."
        std::optional<QColor> color; // #2196F3 when not given
    };

    explicit ChipInputField(const Settings &settings, QWidget *parent = nullptr);

    void setValues(const QStringList &values);
    const QStringList &values() const { return m_values; }
    void setOnAdd(std::function<void(const QString &)> callback) { m_onAdd = std::move(callback); }
    void setOnRemove(std::function<void(const QString &)> callback) { m_onRemove = std::move(callback); }

    // "No " + the add label without its first "Add ", lower case, + "s yet".
    static QString emptyText(const QString &addLabel);

    AppTextField *input() const { return m_input; }
    QPushButton *addButton() const { return m_add; }
    // The chips shown now, and the one at index (for closing it).
    int chipCount() const;
    QWidget *chipAt(int index) const;
    QString shownEmptyText() const;

    // Adds the typed entry: trimmed, ignored when blank.
    void submit();

private:
    void rebuildChips();

    Settings m_settings;
    QStringList m_values;
    std::function<void(const QString &)> m_onAdd;
    std::function<void(const QString &)> m_onRemove;
    QWidget *m_box = nullptr;
    FlowLayout *m_flow = nullptr;
    QLabel *m_empty = nullptr;
    AppTextField *m_input = nullptr;
    QPushButton *m_add = nullptr;
    QList<QWidget *> m_chips;
};
