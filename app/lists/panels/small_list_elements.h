#pragma once
// The three-dot action menu and the inline message band.

#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class AnchoredPopup;
class QAbstractButton;
class QLabel;

struct CommonPopMenuItem {
    QString label;
    QIcon icon;
    std::optional<QColor> color; // icon and label; #2A2A2A when none
    std::function<void()> onTap;
    bool dividerBefore = false;
};

// A vertical three-dot icon; a click opens the menu 120 to the left of the
// icon and 4 below it. Choosing an entry closes the menu and runs it.
class CommonPopMenu : public QWidget
{
    Q_OBJECT
public:
    explicit CommonPopMenu(QList<CommonPopMenuItem> items, QWidget *parent = nullptr);

    AnchoredPopup *openMenu();
    // The open menu's entries and dividers, top to bottom.
    QList<QAbstractButton *> entries() const;
    int dividerCount() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<CommonPopMenuItem> m_items;
    QPointer<AnchoredPopup> m_popup;
};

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

// A band with an info icon and a wrapping message in the colour of its kind
// (success blue, failed red, warning orange) on that colour at 10 %.
class NotificationBanner : public QWidget
{
    Q_OBJECT
public:
    NotificationBanner(const QString &message, ToastType type, qreal fontSize,
                       std::optional<QMargins> insets = std::nullopt, QWidget *parent = nullptr);
    static QColor colorFor(ToastType type);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
