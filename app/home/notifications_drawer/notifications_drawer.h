#pragma once

// The notification drawer of the desktop shell: a panel at the right edge of
// the window listing the unread system notifications and the new LinkedIn
// connections, with "CLEAR ALL" in its header.

#include "app/home/notifications_drawer/notification_models.h"

#include "app/ui_kit/widgets/keyed_rows.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QWidget>

#include <functional>
#include <memory>

class DtLoadErrorPanel;
class NotificationController;
class PageStates;
class QLabel;
class QPushButton;
class QScrollArea;

// Opens the drawer over the window that holds `context` and completes when it
// is closed. Finds NotificationController or registers one for the run, and
// starts reloading its lists without waiting: the drawer shows what they hold
// meanwhile.
QCoro::Task<void> showNotificationsDrawer(QWidget *context);

// The circle of a connection card: the picture at the address, or while it
// loads and when it fails, the initials of the name (or a work icon for no
// name) in LinkedIn blue on light blue.
class LinkedInAvatar : public QWidget
{
    Q_OBJECT
public:
    LinkedInAvatar(const QString &name, const QString &avatarUrl, QWidget *parent = nullptr);

    QString initials() const { return m_initials; }
    // Whether the picture is drawn (rather than the fallback).
    bool showsPicture() const;

    static constexpr int kSize = 38;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initials;
    QString m_url;
};

// A card with the 4-pixel blue stripe on its left edge.
class NotificationCardFrame : public QFrame
{
    Q_OBJECT
public:
    explicit NotificationCardFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class NotificationCard : public NotificationCardFrame
{
    Q_OBJECT
public:
    NotificationCard(const NotificationItem &item, const QDateTime &now, std::function<void()> onRead,
                     QWidget *parent = nullptr);

    QString titleText() const;
    QPushButton *markReadButton() const { return m_markRead; }
    QPushButton *dismissButton() const { return m_dismiss; }

private:
    QLabel *m_title = nullptr;
    QPushButton *m_markRead = nullptr;
    QPushButton *m_dismiss = nullptr;
};

// The whole card is one button: a click dismisses the connection.
class ConnectionCard : public NotificationCardFrame
{
    Q_OBJECT
public:
    ConnectionCard(const ConnectionNotification &item, const QDateTime &now, std::function<void()> onDismiss,
                   QWidget *parent = nullptr);

    QString nameText() const;
    LinkedInAvatar *avatar() const { return m_avatar; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_name = nullptr;
    LinkedInAvatar *m_avatar = nullptr;
    std::function<void()> m_onDismiss;
};

// The drawer's content, drawn from the controller's fields.
class NotificationsDrawer : public QWidget
{
    Q_OBJECT
public:
    explicit NotificationsDrawer(NotificationController &controller, QWidget *parent = nullptr);

    // Empty only after a load that worked; Failed (the kit's failure with
    // "Retry") in its place when the load failed with nothing to show.
    enum class Shows { Progress, List, Empty, Failed };
    Shows shows() const;

    QPushButton *clearAllButton() const { return m_clearAll; }
    // The main text of the empty state; the reason the failure shows.
    QString emptyText() const;
    QString errorDetail() const;
    DtLoadErrorPanel *failurePanel() const;
    // The failure shown above the entries of an earlier load when the newest
    // load failed; null otherwise.
    DtLoadErrorPanel *listFailure() const;
    QList<NotificationCard *> notificationCards() const;
    QList<ConnectionCard *> connectionCards() const;
    bool showsConnectionsHeading() const;

    static constexpr int kWidth = 460;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void updateClearAll();

    NotificationController &m_controller;
    QPushButton *m_clearAll = nullptr;
    PageStates *m_states = nullptr;
    QScrollArea *m_scroll = nullptr;
    DtLoadErrorPanel *m_listFailure = nullptr;
    QLabel *m_connectionsHeading = nullptr;
    // The cards follow the lists by id: an entry that stays keeps its card.
    std::unique_ptr<KeyedRows<qint64, NotificationItem>> m_notificationCards;
    std::unique_ptr<KeyedRows<qint64, ConnectionNotification>> m_connectionCards;
};
