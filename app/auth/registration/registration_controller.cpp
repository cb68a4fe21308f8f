/*
 * Drives the sign-up wizard: the steps fill the controller's reactive fields, and the last step
 * gathers them into one multipart request. registerEmail must succeed first, because it keeps the
 * token that verifyRegistrationOtp sends back with the code; updatePassword then moves on to the
 * profile steps, and signUpUser submits everything. The requests are coroutines during which the
 * controller may be destroyed, so they check a QPointer to it before touching members again.
 * Outcomes reach the user as toasts and route changes, while isLoading marks a request in
 * progress.
 */
#include "app/auth/registration/registration_controller.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/registration/image_source_sheet.h"
#include "app/auth/registration/otp_check.h"
#include "app/auth/registration/registration_settings.h"
#include "app/auth/registration/server_reply.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/static_data.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/pick_multi.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/overlay/overlay_host.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/router/router.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QUuid>

#include <exception>

namespace {

constexpr int kLogoMaxSide = 800;
constexpr int kLogoQuality = 80;

// Runs the step at once, before returning, which is why callers may capture their locals by
// reference. Without a router the move is only logged, and the caller's own result stands:
// registerEmail still returns true.
void navigate(const std::function<void(platform::Router &)> &step)
{
    if (platform::Router *router = platform::Router::instance())
        step(*router);
    else
        platform::log::warning(u"Registration => ", u"no navigator to move on with");
}

// Logs a refused sign-up request: a 400 under `badRequestLabel`, any other
// answer with its status.
void logRefusal(const ServerReply &reply, const ApiResponse &response, QStringView badRequestLabel)
{
    if (reply.status() == 400) {
        platform::log::debugBody(badRequestLabel, response.body);
    } else {
        // The email and the code request share these labels; only the label of a 400 tells them
        // apart.
        platform::log::debug(u"Verify Customer StatusCode => ", QString::number(reply.status()));
        platform::log::debugBody(u"Verify Email Error  => ", response.body);
    }
}

// The picked picture as the logo to upload: the file itself when it fits in
// 800 by 800, else a copy scaled to fit and written at quality 80.
QString fittedLogo(const QString &path)
{
    // The size usually comes from the file's header, so a small picture is accepted without
    // decoding it. Both limits are equal, so a picture stored turned by 90 degrees passes or fails
    // just the same.
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && size.width() <= kLogoMaxSide && size.height() <= kLogoMaxSide)
        return path;
    // Must be set before read(): it applies the orientation stored in the file to the pixels, so
    // the scaled copy stands upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // The exception ends up in pickImage, which shows its text in a toast.
    if (image.isNull())
        throw std::runtime_error(reader.errorString().toStdString());
    // Reached when the header gave no valid size but the decoded picture turns out to fit.
    if (image.width() <= kLogoMaxSide && image.height() <= kLogoMaxSide)
        return path;
    // Keeps the proportions, so the longer side becomes 800: 1600 by 1200 gives 800 by 600, and
    // 4000 by 1000 gives 800 by 200.
    const QImage scaled = image.scaled(kLogoMaxSide, kLogoMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The suffix decides the format of the copy, since save() below is given none. A missing or
    // unknown suffix becomes png.
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty() || !QImageReader::supportedImageFormats().contains(suffix.toLatin1()))
        suffix = QStringLiteral("png");
    // The random eight hex digits keep copies of equally named pictures apart: "team.photo.JPG"
    // becomes "team.photo-", the digits and ".jpg". Passing all three texts to one arg() call
    // keeps a "%2" inside the file name from being taken as a placeholder.
    const QString target = QDir(QDir::tempPath())
                               .filePath(QStringLiteral("%1-%2.%3")
                                             .arg(QFileInfo(path).completeBaseName(),
                                                  QUuid::createUuid().toString(QUuid::Id128).left(8), suffix));
    if (!scaled.save(target, nullptr, kLogoQuality))
        throw std::runtime_error("the scaled picture could not be written");
    return target;
}

} // namespace

// A key that is missing or holds something other than a string yields an empty text, so a
// malformed answer never fails here.
VerifyEmailResponse VerifyEmailResponse::fromJson(const QJsonObject &json)
{
    const auto text = [&json](QStringView key) {
        const QJsonValue value = json.value(key);
        return value.isString() ? value.toString() : QString();
    };
    return VerifyEmailResponse{text(u"message"), text(u"token")};
}

QJsonObject VerifyEmailResponse::toJson() const
{
    return QJsonObject{{QStringLiteral("message"), message}, {QStringLiteral("token"), token}};
}

// Returns the message of the first check that fails, or nullopt when all pass. "abc" stops at the
// length, "abcdefgh" at the uppercase letter and "Abcdefg1" at the special character. Only ASCII
// letters and digits count, so an accented capital does not satisfy the uppercase check.
std::optional<QString> strongPasswordRule(const QString &value)
{
    const auto hasAny = [&value](auto predicate) { return std::any_of(value.begin(), value.end(), predicate); };
    if (value.isEmpty())
        return QStringLiteral("Please enter your password");
    if (value.size() < 8)
        return QStringLiteral("Password must be at least 8 characters long");
    if (!hasAny([](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return QStringLiteral("Must contain at least one uppercase letter (A-Z)");
    if (!hasAny([](QChar c) { return c >= u'a' && c <= u'z'; }))
        return QStringLiteral("Must contain at least one lowercase letter (a-z)");
    if (!hasAny([](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QStringLiteral("Must contain at least one number (0-9)");
    // Just these eight characters count; "Abcdefg1-" is refused because the hyphen is not among
    // them.
    if (!hasAny([](QChar c) { return QStringView(u"!@#$%^&*").contains(c); }))
        return QStringLiteral("Must contain at least one special character (!@#$%^&*)");
    return std::nullopt;
}

RegistrationController::RegistrationController(QObject *parent) : platform::Controller(parent)
{}

// Both choice lists start complete, so the industry and role steps have entries before anything is
// searched.
void RegistrationController::onInit()
{
    initializeCountryCode();
    filteredRoles.assignAll(StaticData::roles());
    filteredIndustries.assignAll(StaticData::industries());
}

void RegistrationController::initializeCountryCode()
{
    // The phone's default country comes from the country controller, which
    // may still be guessing it; take its answer when it arrives unless the
    // user has chosen a country by then.
    CountryController *countries = nullptr;
    // A failed lookup is only logged and leaves the pointer null; the wizard then starts without a
    // default country.
    try {
        countries = platform::Locator::instance().tryFind<CountryController>();
    } catch (const std::exception &error) {
        platform::log::debug(u"Registration country => ", QString::fromUtf8(error.what()));
    }
    if (!countries)
        return;
    // The answer is already known, so it is copied and no watch is needed. The name is set before
    // the dial code, so whoever reacts to the code finds the matching name.
    if (!countries->dialCode().isEmpty()) {
        selectedCountryName.set(countries->countryName());
        selectedDialCode.set(countries->dialCode());
        return;
    }
    countries->dialCode.watch(this, [this, countries](const QString &dialCode) {
        // Once a dial code is selected, by the user or by an earlier answer, later changes are
        // ignored. An empty code is no answer yet, and the watch goes on waiting.
        if (dialCode.isEmpty() || selectedDialCode().has_value())
            return;
        selectedCountryName.set(countries->countryName());
        selectedDialCode.set(dialCode);
    });
}

// Asks the server to send a code to the address and returns true only if it agreed. Each outcome
// after the request, unless the controller is gone, lowers isLoading and shows a toast.
QCoro::Task<bool> RegistrationController::registerEmail()
{
    const QPointer<RegistrationController> self(this);
    isLoading.set(true);

    platform::OrderedJsonObject body{{u"email", emailController()}};
    const QString phone = phoneController().trimmed();
    // The number goes out only together with a country code; without a selected country it is left
    // out. The plus is added here, so a dial code of 49 is sent as "+49".
    if (!phone.isEmpty() && selectedDialCode().has_value()) {
        body.insert(u"phone", phone);
        body.insert(u"code", QStringLiteral("+") + *selectedDialCode());
    }
    const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::verifyEmail());
    // Nothing of this object may be touched after the wait until this check has passed, not even
    // isLoading.
    if (!self)
        co_return false;
    isLoading.set(false);

    const ServerReply reply(response);
    platform::log::debug(u"Verify Email => ", QString::number(reply.status()));
    // Tested before the status codes, because a transport error has its own message to show.
    if (reply.isTransportError()) {
        customSnackBar(reply.transportMessage(), ToastType::failed);
        co_return false;
    }
    if (reply.isOkOrCreated()) {
        // A resend replaces the kept token.
        verifyEmailResponse = VerifyEmailResponse::fromJson(reply.object());
        customSnackBar(reply.text({u"message"}, QStringLiteral("A verification code has been sent to your email")),
                       ToastType::success);
        navigate([](platform::Router &router) { router.toNamed(QStringLiteral("/otp-registration")); });
        co_return true;
    }
    logRefusal(reply, response, u"Error Verify email => ");
    customSnackBar(reply.text({u"message", u"detail"},
                              QStringLiteral("Failed to send the verification code. Please try again.")),
                   ToastType::failed);
    co_return false;
}

// Takes the code by value, because the coroutine may outlive the caller's string. The request and
// its waiting are left to checkOtpCode; this method supplies the body, the reaction to success and
// the logging of refusals.
QCoro::Task<void> RegistrationController::verifyRegistrationOtp(QString code)
{
    // Without a kept answer from registerEmail the token is sent empty. The code is copied into
    // the success handler, which passes it on to the password step with the address.
    OtpCheck check{
        .missingCodeLook = ToastType::warning,
        .body = {{u"otp", code}, {u"token", verifyEmailResponse ? verifyEmailResponse->token : QString()}},
        .verified =
            [this, code](const ServerReply &reply) {
                customSnackBar(reply.text({u"message"}, QStringLiteral("OTP verified successfully")),
                               ToastType::success);
                const QVariantMap args{{QStringLiteral("email"), emailController()}, {QStringLiteral("otp"), code}};
                navigate([&args](platform::Router &router) { router.offNamed(QStringLiteral("/create-password"), args); });
            },
        .logRefusal = [](const ServerReply &reply,
                         const ApiResponse &response) { logRefusal(reply, response, u"Error Verify OTP => "); },
    };
    auto checking = checkOtpCode(this, isLoading, code, std::move(check));
    co_await checking;
}

// Sends nothing: the password stays in passwordController until signUpUser reads it, and this step
// only moves on.
void RegistrationController::updatePassword()
{
    isLoading.set(true);
    navigate([](platform::Router &router) { router.toNamed(QStringLiteral("/create-fl-name")); });
    isLoading.set(false);
}

// Submits all the collected fields and the optional logo, and returns true only when the account
// was created. On a refusal the fields are left as they are, so the user can correct them and
// submit again.
QCoro::Task<bool> RegistrationController::signUpUser()
{
    const QPointer<RegistrationController> self(this);
    isLoading.set(true);

    const QString businessName = businessNameController().isEmpty() ? QStringLiteral("sample")
                                                                    : businessNameController();
    // Blanks around the domain pass its rule but belong to no address.
    const QString domain = websiteController().trimmed();
    const QString website = domain.isEmpty() ? RegistrationSettings::current().placeholderWebsite
                                             : QStringLiteral("https://") + domain;
    const FormFields fields{
        {QStringLiteral("businessName"), businessName},
        {QStringLiteral("website"), website},
        {QStringLiteral("contactPerson"), firstNameController() + QLatin1Char(' ') + lastNameController()},
        {QStringLiteral("email"), emailController()},
        {QStringLiteral("password"), passwordController()},
        {QStringLiteral("industry"), selectedIndustry()},
        {QStringLiteral("role"), selectedRole()},
        {QStringLiteral("login_type"), isGoogleSignUp() ? QStringLiteral("google") : QString()},
    };
    QList<MultipartFile> files;
    // The logo is optional. Its file is checked again now because it may have vanished since it
    // was picked, for instance a scaled copy in the temporary directory. This early exit has to
    // lower isLoading itself.
    if (!logoPath().isEmpty()) {
        const QFileInfo logo(logoPath());
        if (!logo.isFile() || !logo.isReadable()) {
            isLoading.set(false);
            customSnackBar(QStringLiteral("The logo file %1 cannot be read").arg(logo.fileName()), ToastType::failed);
            co_return false;
        }
        files.append(MultipartFile::fromPath(QStringLiteral("picture"), logoPath(),
                                             QStringLiteral("application/octet-stream")));
    }
    platform::log::debug(u"Sending signup request with files: ", QString::number(files.size()));

    // No bearer set and no refresh: a 401 or 403 here is the server's
    // refusal of this form, which the company step shows.
    auto sending = ApiService().plainMultipartRequest(fields, files, ApiPath::signUp());
    const ApiResponse response = co_await sending;
    if (!self)
        co_return false;
    isLoading.set(false);

    const ServerReply reply(response);
    platform::log::debug(u"signUp => ", QString::number(reply.status()));
    platform::log::debugBody(u"Response body: ", response.body);
    if (reply.isTransportError()) {
        customSnackBar(reply.transportMessage(), ToastType::failed);
        co_return false;
    }
    if (reply.isOkOrCreated()) {
        // Cleared only on success, so a retry after a refusal still sends "google" as its login
        // type.
        isGoogleSignUp.set(false);
        // Built before the navigation, while the name fields it reads are certainly still there.
        const QVariantMap payload = successPayload();
        navigate([&payload](platform::Router &router) { router.offAllNamed(QStringLiteral("/success"), payload); });
        co_return true;
    }
    // A 400 shows the whole printed reply, with a general text if that is empty; other statuses
    // show a single message.
    if (reply.status() == 400) {
        platform::log::debugBody(u"Error signUp => ", response.body);
        // The server names each refused field; the user sees all of them.
        const QString printed = reply.printed();
        customSnackBar(printed.isEmpty() ? QStringLiteral("Failed to create the account. Please try again.") : printed,
                       ToastType::failed);
    } else {
        platform::log::debug(u"signUp StatusCode => ", QString::number(reply.status()));
        platform::log::debugBody(u"signUp Error  => ", response.body);
        customSnackBar(reply.text({u"detail", u"message"}, QStringLiteral("Failed to create the account. Please try again.")),
                       ToastType::failed);
    }
    co_return false;
}

// The arguments for the success page: its texts, and the label and target route of its button.
// Both names are filled in by one arg() call, so a "%2" typed as a first name stays as typed.
QVariantMap RegistrationController::successPayload() const
{
    return QVariantMap{
        {QStringLiteral("title"),
         QStringLiteral("You\u2019re all set, %1 %2").arg(firstNameController(), lastNameController())},
        {QStringLiteral("message"),
         QStringLiteral("Your Rivevad workspace is ready. Start capturing leads, managing deals, and growing smarter.")},
        {QStringLiteral("buttonText"), QStringLiteral("Go to Login")},
        {QStringLiteral("nextRoute"), QStringLiteral("/login")},
    };
}

std::optional<QString> RegistrationController::validatePassword(const QString &value) const
{
    return strongPasswordRule(value);
}

// Compares with the password as it is at the time of the call, so a result does not carry over to
// a password changed later.
std::optional<QString> RegistrationController::validateConfirmPassword(const QString &value) const
{
    return confirmPasswordRule(value, passwordController());
}

void RegistrationController::togglePasswordVisibility()
{
    isPasswordVisible.set(!isPasswordVisible());
}

void RegistrationController::toggleConfirmPasswordVisibility()
{
    isConfirmPasswordVisible.set(!isConfirmPasswordVisible());
}

// Searches the full list rather than the one now shown, so shortening the query brings back
// entries that a longer one had removed. filterRoles does the same.
void RegistrationController::filterIndustries(const QString &query)
{
    filteredIndustries.assignAll(pickMultiSearch(StaticData::industries(), query));
}

void RegistrationController::filterRoles(const QString &query)
{
    filteredRoles.assignAll(pickMultiSearch(StaticData::roles(), query));
}

// Shows a sheet that reports either a chosen source or a cancellation; both close its layer, and
// only a chosen source goes on to pickImage.
void RegistrationController::showImageSourceBottomSheet()
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(DesktopToasts::mainWindow());
    if (!overlay) {
        platform::log::warning(u"Registration => ", u"no window to show the image source sheet in");
        return;
    }
    auto *sheet = new ImageSourceSheet;
    const QPointer<RegistrationController> self(this);
    // The sheet is closed before the picking starts, and self is tested after closing in case the
    // controller has gone by then. The returned task is dropped on purpose of nothing else waiting
    // for it: a QCoro task starts at once and runs on without being awaited.
    connect(sheet, &ImageSourceSheet::sourceChosen, this, [self, overlay, sheet](platform::ImageSource source) {
        overlay->closeLayerOf(sheet);
        if (self)
            self->pickImage(source);
    });
    // The overlay is the context here, not the controller, so cancelling still closes the sheet
    // after the controller is gone.
    connect(sheet, &ImageSourceSheet::cancelled, overlay, [overlay, sheet] { overlay->closeLayerOf(sheet); });
    overlay->showSheet(sheet);
}

// Waits for the platform's picker and stores the fitted picture's path. It reports failures
// itself, as its caller does not wait for the result.
QCoro::Task<void> RegistrationController::pickImage(platform::ImageSource source)
{
    const QPointer<RegistrationController> self(this);
    try {
        platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
        if (!plugins)
            throw platform::MissingPluginError(platform::ImagePickingPlugin::kChannel);
        const std::optional<QString> picked = co_await plugins->get<platform::ImagePickingPlugin>().pickImage(source);
        // No picture or an empty path ends quietly and keeps the logo chosen before.
        if (!self || !picked || picked->isEmpty())
            co_return;
        // The path is set only once fittedLogo has returned, so a picture that cannot be read or
        // scaled leaves the former logo in place.
        logoPath.set(fittedLogo(*picked));
    } catch (const std::exception &error) {
        if (self)
            customSnackBar(QStringLiteral("Failed to pick image: ") + QString::fromUtf8(error.what()),
                           ToastType::failed);
    }
}
