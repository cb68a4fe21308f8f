#pragma once

#include <functional>

// The desktop send-invite page: four tabs (e-mail addresses as chips, one
// WhatsApp number, the shareable sign-up link, every record of a saved
// list), each handing its body to InvitesController::sendInvitations. Only
// the active tab exists: leaving a tab drops what was typed in it.

#include "app/core/api_service.h"
#include "app/core/paged_loads.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class InvitesController;
class PageStates;
template <typename Key, typename Record> class KeyedRows;
class FlowLayout;
class PrimaryButton;
class QLabel;
class QLineEdit;
class QComboBox;
class QRadioButton;
class QVBoxLayout;
namespace platform {
class Timer;
}

// The shared send button: the blue gradient while it can be pressed, flat
// grey while not, a spinner while the controller sends.
PrimaryButton *makeInviteActionButton(const QString &label, InvitesController &controller, QWidget *parent);
// The button beside an e-mail field that adds the typed address: a drawn
// circled plus, blue while it can be pressed and grey while not.
QPushButton *makeAddEmailButton(QWidget *parent = nullptr);
// One collected address: a blue pill with the address and a close mark after
// it, kept high enough for its round ends; only the mark removes it.
QWidget *makeEmailChip(const QString &address, std::function<void()> onRemove);

class EmailInviteTab : public QWidget
{
    Q_OBJECT
public:
    explicit EmailInviteTab(InvitesController &controller, QWidget *parent = nullptr);

    static bool isValidEmail(const QString &text);
    QLineEdit *field() const { return m_field; }
    const QStringList &chips() const { return m_chips; }
    PrimaryButton *sendButton() const { return m_send; }
    bool canSend() const;
    void addCurrent();
    void removeChip(const QString &address);
    QCoro::Task<void> send();

private:
    void refresh();
    void rebuildChips();

    InvitesController &m_ctrl;
    QStringList m_chips;
    QLineEdit *m_field = nullptr;
    QWidget *m_add = nullptr;
    QWidget *m_chipBox = nullptr;
    FlowLayout *m_flow = nullptr;
    PrimaryButton *m_send = nullptr;
};

class WhatsAppInviteTab : public QWidget
{
    Q_OBJECT
public:
    explicit WhatsAppInviteTab(InvitesController &controller, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QString dialCode() const { return m_dialCode; }
    void setDialCode(const QString &digits);
    PrimaryButton *sendButton() const { return m_send; }
    bool canSend() const;
    QCoro::Task<void> pickCountry();
    QCoro::Task<void> send();

private:
    void refresh();

    InvitesController &m_ctrl;
    QString m_dialCode = QStringLiteral("91");
    QLineEdit *m_field = nullptr;
    QLabel *m_code = nullptr;
    PrimaryButton *m_send = nullptr;
};

class InviteLinkTab : public QWidget
{
    Q_OBJECT
public:
    explicit InviteLinkTab(QWidget *parent = nullptr);
    QString link() const { return m_link; }
    PrimaryButton *copyButton() const { return m_copy; }
    void copy();

private:
    QString m_link;
    PrimaryButton *m_copy = nullptr;
};

struct SavedInviteList {
    qint64 id = 0;
    QString name;
    qint64 recordCount = 0;
    static SavedInviteList fromJson(const QJsonObject &json);
    bool operator==(const SavedInviteList &) const = default;
};

class InviteFromListTab : public QWidget
{
    Q_OBJECT
public:
    struct Kind {
        QString label;
        QString sourceModel;
        QString listType;
        QString one, other;
    };
    static const QList<Kind> &kinds();

    explicit InviteFromListTab(InvitesController &controller, QWidget *parent = nullptr);
    ~InviteFromListTab() override;

    void chooseKind(int index);
    void onSearchChanged(const QString &text);
    void select(qint64 id);
    std::optional<qint64> selectedId() const { return m_selected; }
    const QList<SavedInviteList> &lists() const { return m_lists; }
    // "spinner", "error", "empty" or "lists"; the box's message text.
    QString shownState() const { return m_state; }
    QString boxText() const;
    PrimaryButton *sendButton() const { return m_send; }
    QCoro::Task<void> fetch();
    QCoro::Task<void> send();

private:
    void rebuildBox();
    void followSelection();
    QWidget *listRow(const SavedInviteList &list);
    void refreshButton();

    InvitesController &m_ctrl;
    ApiService m_api;
    int m_kind = 0;
    // The kind the shown lists were loaded for: a send pairs a list with it.
    int m_shownKind = 0;
    QString m_search;
    platform::Timer *m_searchTimer = nullptr;
    QList<SavedInviteList> m_lists;
    bool m_loading = false;
    NewestLoad m_loads;
    std::optional<QString> m_error;
    std::optional<qint64> m_selected;
    QString m_state;
    PageStates *m_states = nullptr;
    // The rows by list id; the kind they were drawn for.
    std::unique_ptr<KeyedRows<qint64, SavedInviteList>> m_rows;
    int m_rowsKind = -1;
    PrimaryButton *m_send = nullptr;
};

class SendInviteScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("SendInviteScreenDesktop");

    explicit SendInviteScreenDesktop(QWidget *parent = nullptr);

    int activeTab() const { return m_tab; }
    QWidget *content() const { return m_content; }
    void selectTab(int index);
    void close();

private:
    void rebuildTabBar();

    InvitesController &m_ctrl;
    int m_tab = 0;
    QWidget *m_tabBar = nullptr;
    QVBoxLayout *m_tabBarRow = nullptr;
    QVBoxLayout *m_contentHolder = nullptr;
    QPointer<QWidget> m_content;
};
