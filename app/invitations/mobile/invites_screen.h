#pragma once

// The small-screen invitations: "/invites" with three tabs of cards (all,
// pending, completed) on pull-to-refresh lists, search, selection with bulk
// delete, and the send-invite dialog behind the add button; the invitation
// card with its resend, copy and delete; and the send-invite dialog.

#include "app/lists/controls/card_press.h"
#include "app/invitations/invitation_model.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppSmartRefresh;
class AppTabBarCommonWidget;
class DtLoadErrorPanel;
class FloatingHeader;
class InlineSearchBar;
class SwipeTabView;
template <typename Key, typename Record> class KeyedRows;
class AppTextField;
class CountryCodePickerField;
class VerticalChannelButton;
class SmallSelectionBar;
class InvitesController;
class PrimaryButton;
class QLabel;
class QHBoxLayout;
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
    void placeBadge(bool selecting, bool selected);
    void followSelection();

    // The route's, which the card does not own: looked at after every await.
    QPointer<InvitesController> m_ctrl;
    InviteRow m_row;
    std::optional<qint64> m_id;
    QHBoxLayout *m_cardRow = nullptr;
    QWidget *m_badge = nullptr;
    bool m_badgeSelecting = false;
    bool m_badgeSelected = false;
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
    ~InviteTabContent() override;

    QList<InviteListItem *> cards() const;
    // "loading", "list", "error" or "empty".
    QString shownState() const { return m_state; }
    QString emptyTitle() const { return m_emptyTitle; }
    QPushButton *deleteButton() const;
    QLabel *selectedCount() const;
    bool showsSearch() const;
    FloatingHeader *searchHeader() const { return m_searchHeader; }
    InlineSearchBar *searchBar() const { return m_search; }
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
    InlineSearchBar *m_search = nullptr;
    FloatingHeader *m_searchHeader = nullptr;
    QLabel *m_count = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_placeholder = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_empty = nullptr;
    // The cards by invitation id: a card whose row did not change stays.
    std::unique_ptr<KeyedRows<QString, InviteRow>> m_cards;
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
    InviteTabContent *tabContent() const;
    SwipeTabView *tabViews() const { return m_views; }
    AppTabBarCommonWidget *tabStrip() const { return m_tabStrip; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *selectionButton() const { return m_selectAction; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void tabSettled(int index);
    void refreshChrome();

    InvitesController &m_ctrl;
    int m_tab = 0;
    platform::Rx<int> m_tabIndex{0};
    AppTabBarCommonWidget *m_tabStrip = nullptr;
    SwipeTabView *m_views = nullptr;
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
    QString dialCode() const;
    CountryCodePickerField *phoneInput() const { return m_phoneField; }
    VerticalChannelButton *emailModeButton() const { return m_emailMode; }
    VerticalChannelButton *whatsappModeButton() const { return m_whatsappMode; }
    PrimaryButton *inviteButton() const { return m_invite; }
    bool canSendInvite() const;
    void addEmail();
    QCoro::Task<void> invite();

private:
    void rebuild();
    void rebuildChips();

    InviteInputType m_mode = InviteInputType::email;
    QStringList m_chips;
    // The country the phone field shows and the dial code the body sends.
    platform::Rx<std::optional<QString>> m_dialCodeValue{QStringLiteral("91")};
    platform::Rx<std::optional<QString>> m_countryNameValue{QStringLiteral("India")};
    bool m_sending = false;
    QWidget *m_emailPart = nullptr;
    QWidget *m_phonePart = nullptr;
    AppTextField *m_emailInput = nullptr;
    QLineEdit *m_email = nullptr;
    CountryCodePickerField *m_phoneField = nullptr;
    QLineEdit *m_phone = nullptr;
    QWidget *m_chipBox = nullptr;
    QWidget *m_chipScroll = nullptr;
    FlowLayout *m_flow = nullptr;
    VerticalChannelButton *m_emailMode = nullptr;
    VerticalChannelButton *m_whatsappMode = nullptr;
    PrimaryButton *m_invite = nullptr;
};
