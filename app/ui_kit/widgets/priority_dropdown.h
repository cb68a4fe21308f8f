#pragma once
#include "app/core/dropdown_option_model.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AnchoredPopup;
namespace platform {
template <typename T> class RxList;
}

// A coloured chip for one customisable option list (a task's priority or
// status, a contact's call status or remark). It shows the chosen option in
// the option's colour and opens a menu of the options, optionally ending
// with a clear entry and an "Add" entry for a new option.
class PriorityDropdown : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kAddValue = QStringLiteral("__add_new__");

    struct Settings
    {
        QString fallbackLabel;
        QString addLabel = QStringLiteral("Add");
        QString clearText;
        int menuHeight = 320;
        QString iconPath; // SVG at the right of the chip; none: a small arrow
        QString prefix;   // shown before the label, followed by " : "
        bool enabled = true;
        // The option list's category and sub-category, handed unchanged to
        // the add-option opener.
        QString category;
        QString subCategory;
        // The add entry is offered whatever the user's role (see
        // setAddAllowed); it still needs an installed opener.
        bool addForEveryRole = false;
    };

    // Opens the add-option form for a category and sub-category and
    // completes when it closes in any way. Installed once by the
    // customisation feature.
    using AddOptionOpener =
        std::function<QCoro::Task<>(QWidget *anchor, const QString &category, const QString &subCategory)>;
    static void setAddOptionOpener(AddOptionOpener opener);
    // Who may add entries to option lists; the add entry is offered only
    // when an opener is installed and this answers true.
    static void setAddAllowed(std::function<bool()> allowed);

    explicit PriorityDropdown(const Settings &settings, QWidget *parent = nullptr);

    // Follows an observable option list for as long as the chip lives.
    void bindOptions(platform::RxList<DropdownOptionModel> &options);
    void setOptions(const QList<DropdownOptionModel> &options);
    void setValue(const std::optional<QString> &value);
    void setOnChanged(std::function<void(const QString &)> callback) { m_onChanged = std::move(callback); }
    // With it the menu ends with the add entry; it runs after the add form closed.
    void setAfterAdd(std::function<void()> callback) { m_afterAdd = std::move(callback); }
    // With it the menu has a clear entry.
    void setOnClear(std::function<void()> callback) { m_onClear = std::move(callback); }
    // With it the menu has one more entry, `label`, after the options (before
    // the clear and add entries); choosing it runs `action` and picks no value.
    static inline const QString kExtraValue = QStringLiteral("__extra_entry__");
    void setExtraEntry(const QString &label, std::function<void()> action)
    {
        m_extraLabel = label;
        m_extraAction = std::move(action);
    }

    std::optional<DropdownOptionModel> matchingOption() const;
    QString shownLabel() const;
    QColor chipColor() const;

    struct MenuEntry
    {
        QString value;
        QString label;
        QColor dot; // invalid for the clear and add entries
    };
    // The entries the menu offers, in order.
    QList<MenuEntry> menuEntries() const;
    void openMenu();
    bool isMenuOpen() const { return !m_menu.isNull(); }
    // Acts as a click on the menu entry with `value`.
    QCoro::Task<> choose(QString value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Settings m_settings;
    QList<DropdownOptionModel> m_options;
    std::optional<QString> m_value;
    std::function<void(const QString &)> m_onChanged;
    std::function<void()> m_afterAdd;
    std::function<void()> m_onClear;
    QString m_extraLabel;
    std::function<void()> m_extraAction;
    QPointer<AnchoredPopup> m_menu;
};
