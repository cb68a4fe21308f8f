#pragma once
// The state of the sign-up wizard and its three requests: the e-mail code,
// the code check and the account creation. One instance serves every step
// ("/registration" … "/create-company-info"), so each step sees what the
// earlier ones typed and chose. Nothing is stored on the device; the
// verification token lives in memory only.

#include "platform/locator/controller.h"
#include "platform/plugins/image_picking_plugin.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// The answer of the code request.
struct VerifyEmailResponse
{
    QString message;
    QString token;

    // Each text is empty when its key is missing, null or not a text.
    static VerifyEmailResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const VerifyEmailResponse &, const VerifyEmailResponse &) = default;
};

class RegistrationController : public platform::Controller
{
    Q_OBJECT

public:
    explicit RegistrationController(QObject *parent = nullptr);

    // Whether the company-domain input has focus (written by that input).
    platform::RxBool isWebsiteFocused{false};
    // The answer of the last code request that succeeded.
    std::optional<VerifyEmailResponse> verifyEmailResponse;

    // The wizard's inputs; the screens keep them in step with their fields.
    platform::RxString emailController;
    platform::RxString phoneController; // digits only
    platform::Rx<std::optional<QString>> selectedDialCode;    // digits without "+", e.g. "91"
    platform::Rx<std::optional<QString>> selectedCountryName;
    platform::RxString passwordController;
    platform::RxString confirmPasswordController;
    platform::RxBool isPasswordVisible{false};
    platform::RxBool isConfirmPasswordVisible{false};
    platform::RxString firstNameController;
    platform::RxString lastNameController;
    platform::RxString businessNameController;
    platform::RxString websiteController; // the domain, typed without a scheme
    platform::RxString roleSearchController;
    platform::RxList<QString> filteredRoles;
    platform::RxString selectedRole; // empty: none chosen
    platform::RxString industrySearchController;
    platform::RxList<QString> filteredIndustries;
    platform::RxString selectedIndustry; // empty: none chosen
    // A request or step change is running; the wizard's buttons are inert.
    platform::RxBool isLoading{false};
    // Set by a sign-up that came through Google; no screen of the wizard sets it.
    platform::RxBool isGoogleSignUp{false};
    platform::RxString logoPath; // empty: no logo

    // Asks the backend to e-mail a code (the first step's "Continue" and
    // the code step's "Resend email"); true when it was sent. Opens the code
    // step unless it is on top already.
    QCoro::Task<bool> registerEmail();
    // Checks a six-character code; on success the password step replaces
    // the code step.
    QCoro::Task<void> verifyRegistrationOtp(QString code);
    // Leaves the password step; the password travels with the sign-up.
    void updatePassword();
    // Creates the account; true when the backend did. Opens "/success" on
    // an empty stack. Sent without a bearer header and never refreshed: a
    // refusal of any status, 401 and 403 too, leaves the wizard as it was
    // with the server's words in a message.
    QCoro::Task<bool> signUpUser();

    // The strong-password rule, then the confirmation rule. None: valid.
    std::optional<QString> validatePassword(const QString &value) const;
    std::optional<QString> validateConfirmPassword(const QString &value) const;
    void togglePasswordVisibility();
    void toggleConfirmPasswordVisibility();

    // The static list entries containing `query` in any case, in list order;
    // the whole list for "".
    void filterIndustries(const QString &query);
    void filterRoles(const QString &query);

    // "Choose Image Source" over the main window; "Camera" and "Gallery"
    // close it and pick.
    void showImageSourceBottomSheet();
    // One picture of at most 800 by 800 pixels becomes the logo; a cancelled
    // pick changes nothing.
    QCoro::Task<void> pickImage(platform::ImageSource source);

    // What "/success" shows after the sign-up.
    QVariantMap successPayload() const;

protected:
    void onInit() override;

private:
    void initializeCountryCode();
};

// The form rule of the password step: at least 8 characters with an
// upper-case letter, a lower-case letter, a digit and one of "!@#$%^&*".
std::optional<QString> strongPasswordRule(const QString &value);
