#pragma once

// The state behind the desktop account and change-password pages, and the
// one place that changes the signed-in user's business account and password
// or deletes the account. It also loads what the desktop shell shows: the
// application's version and the workflows pinned to the sidebar.
//
// Registered for the whole run by the initial binding; the pages find it, or
// create and register it when it is missing. Sign-out empties it.
//
// The form inputs are observable texts: the pages bind their line edits to
// them both ways, and whatever a user typed stays here until the next account
// load fills them again.

#include "app/auth/account/account_model.h"
#include "app/auth/account/account_service.h"
#include "app/auth/account/workflow_sidebar_preference.h"
#include "app/core/edit_body.h"
#include "app/core/paged_loads.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class AccountController : public platform::Controller
{
    Q_OBJECT

public:
    explicit AccountController(QObject *parent = nullptr);
    ~AccountController() override;

    AccountService service;

    platform::Rx<std::optional<AccountModel>> account;
    platform::RxBool isLoading{false};
    platform::RxBool isSaving{false};
    platform::RxList<ActiveWorkflow> activeWorkflows;
    platform::RxBool isChangingPassword{false};
    platform::RxBool isDeleting{false};
    platform::RxString errorText;  // description of the last failed account load
    platform::RxString appVersion; // "V " and the application's version
    platform::RxBool hideOldPassword{true};
    platform::RxBool hideNewPassword{true};
    platform::RxBool hideConfirmPassword{true};

    // The account form.
    platform::RxString firstNameCtrl;
    platform::RxString lastNameCtrl;
    platform::RxString emailCtrl;
    platform::RxString phoneCtrl;
    platform::RxString countryCtrl;
    platform::RxString stateCtrl;
    platform::RxString cityCtrl;
    platform::RxString contactPersonCtrl; // not shown; kept for the update body
    platform::RxString companyNameCtrl;
    platform::RxString companyDomainCtrl;

    // The country name that goes into the update body, and the dial code
    // (digits, no "+") put before a phone number without one, when the user
    // changed the country or the phone.
    platform::Rx<std::optional<QString>> selectedCountryName;
    platform::Rx<std::optional<QString>> selectedDialCode;

    platform::RxString oldPasswordCtrl;
    platform::RxString newPasswordCtrl;
    platform::RxString confirmPasswordCtrl;

    // The form inputs by their keys ("firstName", "lastName", "email",
    // "phone", "country", "state", "city", "contactPerson", "businessName",
    // "website"), in that order.
    QList<std::pair<QString, platform::RxString *>> formFields();

    // Takes the detected country, starts the version load, then on the next
    // event-loop turn fetches the account (by the stored business id when
    // there is one) and, after it, the workflow sidebar. Completes when the
    // account fetch has ended.
    QCoro::Task<void> loadData();
    QCoro::Task<void> loadAppVersion();
    // Loads `activeWorkflows`; failures are logged and leave it as it was.
    QCoro::Task<void> getWorkflowSidebar();
    // Loads the account and fills the form; a failure goes to `errorText`
    // only. Every load, whatever its outcome, empties the password inputs.
    // The newest load wins: an answer to a load started before another
    // (start-up's, after a save's reload) changes nothing, so it never puts
    // older values back in the form.
    QCoro::Task<void> fetchAccountDetails(std::optional<qint64> id = std::nullopt);
    void applyAccount(const AccountModel &model);

    // Saves the company drawer (`isCompany`) or the basic-details drawer;
    // true when the server took it (the drawer then closes). A second call
    // while one runs does nothing and gives false. The body has the eight
    // keys of the update, each as the loaded record stores it unless the
    // user changed its input since the load (a key the record lacks is left
    // out): what the form fills in itself (the session's names for blank
    // ones, a detected country and dial code, trimming) is shown only.
    QCoro::Task<bool> updateAccount(bool isCompany);
    // True when the server changed the password.
    QCoro::Task<bool> changePassword();
    // Deletes the account on the server and then signs out.
    QCoro::Task<void> deleteAccount();

    // Empties the controller (sign-out).
    void clearState();
    void clearPasswordFields();

    static inline const QString kNoBusinessAccount =
        QStringLiteral("Unable to update: no business account was found for this user");
    static inline const QString kPasswordEdgeBlank =
        QStringLiteral("Password cannot begin or end with a space");

protected:
    void onInit() override;

private:
    void initializeCountryCode();
    edit_body::EditBody buildAccountBody(bool isCompany) const;
    // Marks the update key of a changed input; the loads and the detected
    // country fill the form quietly.
    void watchFormEdits();
    void markEdit(const QString &key);
    template <class F>
    void quietly(F &&write)
    {
        edit_body::unmarked(m_markEdits, std::forward<F>(write));
    }
    // The business record to update: the loaded record's id, else the
    // business id of the session; none when neither is known.
    std::optional<qint64> businessIdForUpdate() const;

    platform::Subscription m_countryWatch;
    NewestLoad m_accountLoad;
    // The record the form was filled from, as the answer held it, and the
    // update keys the user changed since.
    StoredRecord m_stored;
    edit_body::EditedKeys m_edited;
    bool m_markEdits = false;
    // The sidebar's workflow read: the newest answer lands.
    NewestLoad m_workflowSidebarLoad;
    // The Country input was edited after the country name was last chosen:
    // what it holds is the country to send.
    bool m_countryTyped = false;
};
