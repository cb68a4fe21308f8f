#pragma once

// The full-page form that adds a sender mailbox to the outreach pipeline or
// edits one: a Resend account, an SMTP mailbox or a linked Google account,
// with its daily cap, warm-up ramp and cool-down rule.

#include "app/pelmora/data/pelmora_v2_models.h"
#include "app/pelmora/ui/setup/pelmora_setup_logic.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <array>
#include <optional>

class AppTextField;
class PrimaryButton;
class QCheckBox;
class DtLoadErrorPanel;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

class PelmoraV2AddSenderScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2AddSenderScreen(std::optional<PelmoraV2Sender> sender = std::nullopt, QWidget *parent = nullptr);

    bool isEditing() const { return m_sender.has_value(); }
    // What the fields hold now.
    pelmora_setup::SenderForm form() const;
    void selectKind(pelmora_setup::SenderKind kind);
    bool accountsLoading() const { return m_accountsLoading; }
    QList<PelmoraV2GmailAccount> accounts() const { return m_accounts; }
    std::optional<PelmoraV2GmailAccount> selectedAccount() const { return m_selected; }
    // Why the linked accounts could not be loaded; empty after a load that worked.
    QString accountsFailure() const { return m_accountsFailure; }
    QCoro::Task<void> submit();

private:
    void prefill();
    // Marks the body keys of the fields the user changes from now on.
    void markEdits();
    QCoro::Task<void> loadGmailAccounts();
    void showAccounts();
    void refreshKind();
    void refreshWarmup();
    QWidget *typeSelector();
    QWidget *resendFields();
    QWidget *smtpFields();
    QWidget *gmailFields();
    QWidget *commonFields();
    QWidget *warmupGrid();
    QWidget *footer();
    QWidget *field(const QString &label, QWidget *control, const QString &note = {}, QLabel **noteOut = nullptr);
    AppTextField *digits(const QString &hint, const QString &name, const QString &text);

    std::optional<PelmoraV2Sender> m_sender;
    pelmora_setup::SenderKind m_kind = pelmora_setup::SenderKind::Resend;
    std::array<QPushButton *, 3> m_kindChips{};
    std::array<QWidget *, 3> m_kindFields{};
    AppTextField *m_resendEmail = nullptr;
    AppTextField *m_resendKey = nullptr;
    AppTextField *m_smtpHost = nullptr;
    AppTextField *m_smtpPort = nullptr;
    QComboBox *m_encryption = nullptr;
    AppTextField *m_smtpUser = nullptr;
    AppTextField *m_smtpPassword = nullptr;
    QStackedWidget *m_gmailControl = nullptr;
    QComboBox *m_gmailAccounts = nullptr;
    AppTextField *m_dailyCap = nullptr;
    QLabel *m_dailyCapNote = nullptr;
    QCheckBox *m_warmup = nullptr;
    QWidget *m_weekGrid = nullptr;
    std::array<AppTextField *, 5> m_weeks{};
    AppTextField *m_coolLimit = nullptr;
    AppTextField *m_coolDays = nullptr;
    PrimaryButton *m_primary = nullptr;
    QList<PelmoraV2GmailAccount> m_accounts;
    std::optional<PelmoraV2GmailAccount> m_selected;
    bool m_accountsLoading = false;
    bool m_accountsFailed = false;
    QString m_accountsFailure; // why the linked accounts could not be loaded
    DtLoadErrorPanel *m_accountsError = nullptr;
    bool m_submitting = false;
    edit_body::EditedKeys m_edited;
};
