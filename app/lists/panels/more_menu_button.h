#pragma once

// The "more" menu of the small-screen record pages (the contact profile and
// the lead and deal detail pages): a vertical-dots button opening a popup of
// entries, a destructive one in red.

#include <QColor>
#include <QList>
#include <QString>
#include <QToolButton>

#include <functional>
#include <optional>

class QAbstractButton;

struct MoreMenuItem {
    QString label;
    std::function<void()> action;
    bool destructive = false;
};

// A vertical "more" icon (blue #2196F3 unless another colour is given)
// opening a menu of the items; choosing one closes the menu and runs it.
class MoreMenuButton : public QToolButton
{
    Q_OBJECT
public:
    explicit MoreMenuButton(QList<MoreMenuItem> items, std::optional<QColor> color = std::nullopt,
                            QWidget *parent = nullptr);
    const QList<MoreMenuItem> &items() const { return m_items; }
    // Opens the menu below the button; returns its entry buttons in order.
    QList<QAbstractButton *> openMenu();

private:
    QList<MoreMenuItem> m_items;
};
