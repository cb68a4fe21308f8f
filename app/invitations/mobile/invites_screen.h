#pragma once

// The small-screen invitations: "/invites" with three tabs of cards (all,
// pending, completed) on pull-to-refresh lists, search, selection with bulk
// delete, and the send-invite dialog behind the add button; the invitation
// card with its resend, copy and delete; and the send-invite dialog.

#include "app/lists/controls/card_press.h"
#include "app/invitations/invitation_model.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class AppSmartRefresh;
class SmallSelectionBar;
class InvitesController;
class PrimaryButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class FlowLayout;

// The delete confirmation: true for "Delete", false for "Cancel", none when
// dismissed.
QCoro::Task<std::optional<bool>> showInviteDeleteConfirmation(QWidget *context, InvitesController &controller,
                                                              bool isSingleItem);

class InviteListItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    explicit InviteListItem(const InviteRow &row, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString inviterLine() const { return m_inviter; }
    QString dateLine() const { return m_date; }
    QString statusText() const { return m_statusText; }
    QColor statusColor() const { return m_statusColor; }
    bool offersResend() const;
    QString iconPath() const { return m_icon; }

    void tap();
    void longPress();
    QCoro::Task<void> resend();
    void copyLink();
    QCoro::Task<void> deleteThis();
    QCoro::Task<void> showMoreOptions();

    static QColor statusColorOf(const QString &status);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The route's, which the card does not own: looked at after every await.
    QPointer<InvitesController> m_ctrl;
    InviteRow m_row;
    std::optional<qint64> m_id;
    QString m_status;
    QString m_title, m_inviter, m_date, m_statusText, m_icon;
    QColor m_statusColor;
    CardPress m_press;
};

class InviteTabContent : public QWidget
{
    Q_OBJECT
public:
    // 0 all, 1 pending, 2 completed.
    explicit InviteTabContent(int tab, QWidget *parent = nullptr);

    QList<InviteListItem *> cards() const;
    // "loading", "list" or "empty".
    QString shownState() const { return m_state; }
    QString emptyTitle() const { return m_emptyTitle; }
    QPushButton *deleteButton() const;
    QLabel *selectedCount() const;
    QCoro::Task<void> deleteSelected();
    static QList<InviteRow> rowsOf(InvitesController &controller, int tab);

private:
    void rebuild();

    // The route's, which the tab does not own: looked at after every await.
    QPointer<InvitesController> m_ctrl;
    int m_tab;
    QString m_state;
    QString m_emptyTitle;
    AppSmartRefresh *m_smart = nullptr;
    SmallSelectionBar *m_selectionBar = nullptr;
    QWidget *m_search = nullptr;
    QLabel *m_count = nullptr;
    QVBoxLayout *m_list = nullptr;
};

class InvitesScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvitesScreen(QWidget *parent = nullptr);

    // The web application's sign-up page with the signed-in user's code.
    static QString defaultInviteUrl();

    int currentTab() const { return m_tab; }
    void changeTab(int index);
    InviteTabContent *tabContent() const { return m_content; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *selectionButton() const { return m_selectAction; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshChrome();

    InvitesController &m_ctrl;
    int m_tab = 0;
    QVBoxLayout *m_body = nullptr;
    QPointer<InviteTabContent> m_content;
    QPushButton *m_add = nullptr;
    QPushButton *m_selectAction = nullptr;
};

class SendInviteDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit SendInviteDialog(QWidget *parent = nullptr);

    // The start of a valid address (anything may follow it).
    static bool followsAddressRule(const QString &text);
    void setMode(InviteInputType mode);
    InviteInputType mode() const { return m_mode; }
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *phoneField() const { return m_phone; }
    const QStringList &chips() const { return m_chips; }
    void setDialCode(const QString &digits);
    PrimaryButton *inviteButton() const { return m_invite; }
    bool canSendInvite() const;
    void addEmail();
    QCoro::Task<void> invite();

private:
    void rebuild();

    InviteInputType m_mode = InviteInputType::email;
    QStringList m_chips;
    QString m_dialCode = QStringLiteral("91");
    QString m_countryName = QStringLiteral("India");
    bool m_sending = false;
    QWidget *m_emailPart = nullptr;
    QWidget *m_phonePart = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_phone = nullptr;
    QPushButton *m_code = nullptr;
    QWidget *m_chipBox = nullptr;
    QWidget *m_chipScroll = nullptr;
    FlowLayout *m_flow = nullptr;
    QPushButton *m_emailMode = nullptr;
    QPushButton *m_whatsappMode = nullptr;
    PrimaryButton *m_invite = nullptr;
};
