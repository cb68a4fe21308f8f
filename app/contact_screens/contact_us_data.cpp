/*
 * Turns a photographed business card, or typed text, into one lead-form submission. Each form
 * value sits in a reactive member bound to its input box, so fillForm() can write a scanned card
 * and save() can read the result without touching the widgets. On the first show, if the options
 * ask for it, scanCard() takes a camera picture, has it recognized and passes the card to
 * fillForm(), which leaves the text work to fillFromCard(). The page can be closed during a scan
 * or a submission, so both coroutines test a QPointer after every wait before using a member.
 */
#include "app/contact_screens/contact_us_data.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/env_settings.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/image_picking_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/share_plugin.h"
#include "platform/router/router.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Keyboard = AppTextField::KeyboardType;
using small_form::required;

namespace {

const QString kWebAppKey = u"WEB_APP_URL"_s;
const QString kFormCodeKey = u"FORM_CODE"_s;
const QString kRedirectKey = u"FORM_REDIRECT_URL"_s;
const QString kFailed = u"Something went wrong. Please try again later"_s;

QString digitsOf(const QString &text)
{
    // Works on a copy because remove() edits in place. For example "+91 98765-43210" becomes
    // "919876543210"; the plus sign is lost too, so callers that need it add it again.
    static const QRegularExpression nonDigit(u"[^\\d]"_s);
    return QString(text).remove(nonDigit);
}

} // namespace

contact_us::CardFill contact_us::fillFromCard(const CardData &card, const QString &currentDialCode)
{
    static const QRegularExpression domain(u"\\b(?!.*@)([a-z0-9\\-]+\\.(com|in|org|net|co|io|ai|biz|info|co\\.in))\\b"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(u"^(https?:\\/\\/)"_s);
    static const QRegularExpression notUrl(u"[^\\w\\.\\-]"_s);
    static const QRegularExpression email(u"[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    // Needs at least nine characters from first to last digit, with blanks and hyphens counted, so
    // a short run such as a house number or a six-digit postal code is not taken for a phone.
    static const QRegularExpression phoneLine(u"(\\+?\\d[\\d\\s\\-]{7,}\\d)"_s);
    static const QRegularExpression cardCode(u"\\+(\\d{1,4})"_s);

    const QStringList lines = card.fullData.value_or(QString()).split(u'\n');
    CardFill fill;
    fill.fullName = (card.firstName.value_or(QString()) + u' ' + card.lastName.value_or(QString())).trimmed();

    QString url = card.website.value_or(QString()).trimmed();
    for (const QString &line : lines)
        if (line.toLower().contains(u"www.")) {
            // The whole line is taken here, in its own letter case; the blanks and other signs in
            // it go in the clean-up below.
            url = line.trimmed();
            break;
        }
    if (url.isEmpty()) {
        for (const QString &line : lines) {
            if (line.contains(u'@'))
                continue;
            const QRegularExpressionMatch match = domain.match(line.toLower());
            if (match.hasMatch()) {
                url = match.captured(0);
                break;
            }
        }
    }
    fill.companyUrl = url.remove(scheme).remove(notUrl).trimmed();

    fill.email = card.email.value_or(QString()).trimmed();
    if (fill.email.isEmpty())
        for (const QString &line : lines)
            if (const QRegularExpressionMatch match = email.match(line); match.hasMatch()) {
                fill.email = match.captured(0);
                break;
            }

    QString digits = digitsOf(card.phone.value_or(QString()));
    // The text is searched only when the phone field holds no digit at all; the first line that
    // matches is used.
    if (digits.isEmpty())
        for (const QString &line : lines)
            if (const QRegularExpressionMatch match = phoneLine.match(line); match.hasMatch()) {
                digits = digitsOf(match.captured(0));
                break;
            }
    // With "+91", "919876543210" has twelve digits, ten remain after the code, and the result is
    // "9876543210". "9123456789" also begins with 91, but only eight would remain, so it is kept
    // whole. An international "00" is dropped before this test, so "00919876543210" ends the same
    // way as the first.
    const QString code = digitsOf(currentDialCode.isEmpty() ? u"+91"_s : currentDialCode);
    if (digits.startsWith(u"00"))
        digits = digits.mid(2);
    // A national number may begin with the code's digits: the code is cut
    // only when a ten-digit number remains.
    if (!code.isEmpty() && digits.startsWith(code) && digits.size() - code.size() == 10)
        digits = digits.mid(code.size());
    fill.phoneNumber = digits;
    // Read from the phone field alone, so a number found by the text search leaves dialCode unset
    // and the page keeps the code it has.
    if (const QRegularExpressionMatch match = cardCode.match(card.phone.value_or(QString())); match.hasMatch())
        fill.dialCode = u"+"_s + match.captured(1);
    fill.otherInformation = card.fullData.value_or(QString()).trimmed();
    return fill;
}

QString contact_us::fullPhone(const QString &number, const std::optional<QString> &dialCode)
{
    if (number.trimmed().isEmpty())
        return {};
    // A code may come with or without its plus sign: "44" and "+44" both give "+44" in front of
    // the digits. With no code, "98765 43210" becomes "+919876543210".
    QString code = dialCode.value_or(QString()).trimmed();
    if (code.isEmpty())
        code = u"+91"_s;
    if (!code.startsWith(u'+'))
        code.prepend(u'+');
    return code + digitsOf(number);
}

std::optional<QString> contact_us::validateEmail(const QString &text)
{
    static const QRegularExpression pattern(
        uR"(^(([^<>()[\]\\.,;:\s@\"]+(\.[^<>()[\]\\.,;:\s@\"]+)*)|(\".+\"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"_s);
    if (text.isEmpty())
        return u"Please enter email"_s;
    if (!pattern.match(text).hasMatch())
        return u"Please enter a valid email"_s;
    return std::nullopt;
}

std::optional<QString> contact_us::formLink()
{
    const QString host = EnvSettings::value(kWebAppKey).value_or(QString()).trimmed();
    const QString code = EnvSettings::value(kFormCodeKey).value_or(QString()).trimmed();
    // Both settings are needed; a missing one and one made of blanks count the same, since each is
    // trimmed and a missing value reads as empty.
    if (host.isEmpty() || code.isEmpty())
        return std::nullopt;
    // One closing slash is cut from the host, so a setting written with or without it gives the
    // same link.
    return (host.endsWith(u'/') ? host.chopped(1) : host) + u"/forms/"_s + code;
}

std::optional<QString> contact_us::redirectUrl()
{
    const QString url = EnvSettings::value(kRedirectKey).value_or(QString()).trimmed();
    if (url.isEmpty())
        return std::nullopt;
    return url;
}

bool contact_us::copyFormLink(QWidget *context)
{
    const std::optional<QString> link = formLink();
    auto *registry = platform::PluginRegistry::instance();
    auto *clipboard = registry ? registry->find<platform::ClipboardPlugin>() : nullptr;
    // Leaves before the toast, so "Copied to clipboard" is shown only after setText() has been
    // called.
    if (!link || !clipboard)
        return false;
    clipboard->setText(*link);
    customSnackBar(context, u"Copied to clipboard"_s, ToastType::success);
    return true;
}

namespace {

// Hands the form's link to the platform's share sheet; the link is the
// coroutine's own copy, not a capture of the button's slot.
QCoro::Task<void> shareFormLink(QString link)
{
    // Without a registry or a share plugin the coroutine simply ends, and the user is told
    // nothing.
    auto *registry = platform::PluginRegistry::instance();
    if (auto *sharing = registry ? registry->find<platform::SharePlugin>() : nullptr)
        co_await sharing->shareText(link, u"Forms"_s);
}

} // namespace

// The dial code and country are set before the inputs are built, as the phone box takes both. The
// save button, the form and the body stack are created here once and kept as members for the busy
// and scanning states.
ContactUsData::ContactUsData(Options options, QWidget *parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(u"ContactUsData"_s);
    dialCode.set(u"+91"_s);
    countryName.set(u"India"_s);
    m_form = new AppForm(this, AutovalidateMode::OnUserInteraction);

    m_save = new small_form::SaveAction([this] { save(); });
    CustomAppBar::Params bar;
    bar.title = m_options.pageTitle;
    bar.showBackButton = true;
    bar.actions = {m_save};
    auto *appBar = new CustomAppBar(bar, this);

    auto *content = new PageGround;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    using small_form::addLabelled;
    using small_form::boundText;
    addLabelled(column, u"Full Name"_s,
                boundText(u"fullName"_s, u"Enter your full name"_s, fullName, Keyboard::Name,
                          required(u"Please enter full name"_s), m_form, content),
                content);
    addLabelled(column, u"Company URL"_s,
                boundText(u"companyUrl"_s, u"www.example.com"_s, companyUrl, Keyboard::Url, {}, m_form, content),
                content);
    addLabelled(column, u"Email"_s,
                boundText(u"email"_s, u"Enter email"_s, email, Keyboard::Email, &contact_us::validateEmail, m_form,
                          content),
                content);
    auto *phone = new CountryCodePickerField(dialCode, countryName, content);
    phone->setObjectName(u"phone"_s);
    phone->setHint(u"Enter phone"_s);
    // The phone box is tied to phoneNumber by hand, in both directions: an edit sets the value,
    // and a new value, as from fillForm(), sets the text. The comparison stops a typed text from
    // being written back into the box it came from.
    phone->setText(phoneNumber());
    connect(phone->phoneInput(), &AppTextField::textEdited, this, [this](const QString &text) { phoneNumber.set(text); });
    phoneNumber.watch(phone, [phone](const QString &text) {
        if (phone->text() != text)
            phone->setText(text);
    });
    m_form->addField(phone);
    addLabelled(column, u"Phone"_s, phone, content);
    AppTextField *other = boundText(u"otherInformation"_s, u"Enter your other information"_s, otherInformation,
                                    Keyboard::Multiline, required(u"Please enter your other information"_s), m_form,
                                    content);
    other->setLines(1, 5);
    addLabelled(column, u"Other Information"_s, other, content);
    if (m_options.showShareLink) {
        // Read once for the field, the two buttons' enabled state and the share action; copying
        // reads the settings again at each click. With no link the section still appears, with an
        // empty field and disabled buttons.
        const QString link = contact_us::formLink().value_or(QString());
        // The link's section stands under a divider, apart from the form.
        CustomDivider *divider = CustomDivider::rule(17, content);
        divider->setObjectName(u"shareDivider"_s);
        column->addWidget(divider);
        auto *linkField = new AppTextField(link, content);
        linkField->setText(link);
        linkField->setReadOnly(true);
        column->addWidget(linkField);
        auto *copy = new QPushButton(u"Copy URL"_s, content);
        copy->setObjectName(u"copyUrl"_s);
        app_icon::setIcon(copy, u"link"_s, 16, QColor(0x2196F3));
        copy->setMinimumHeight(40);
        copy->setStyleSheet(u"QPushButton { color: #2196F3; background: white; border: 1px solid #2196F3; border-radius: 8px; font-weight: 600; }"
                            " QPushButton:disabled { color: #94A3B8; border-color: #CBD5E1; }"_s);
        copy->setEnabled(!link.isEmpty());
        connect(copy, &QPushButton::clicked, this, [this] { contact_us::copyFormLink(this); });
        auto *share = new QPushButton(u"Share"_s, content);
        share->setObjectName(u"share"_s);
        app_icon::setIcon(share, u"share"_s, 16, Qt::white);
        share->setMinimumHeight(40);
        share->setStyleSheet(u"QPushButton { color: white; background: #2196F3; border: none; border-radius: 8px; font-weight: 600; }"
                             " QPushButton:disabled { background: #90CAF9; }"_s);
        share->setEnabled(!link.isEmpty());
        // The task is dropped at once. A QCoro task starts running when called and goes on without
        // its handle, so the share outlives this slot.
        connect(share, &QPushButton::clicked, this, [link] { [[maybe_unused]] auto sharing = shareFormLink(link); });
        column->addWidget(copy);
        column->addWidget(share);
    }
    column->addStretch();

    QScrollArea *scroll = verticalScroll(content);
    // setScanning() selects by position: index 0 is the form and index 1 the placeholder, so the
    // order of these two calls matters.
    m_body = new QStackedWidget(this);
    m_body->addWidget(scroll);
    m_body->addWidget(new ContactFormShimmer);

    topOverBody(this, appBar, m_body);
}

void ContactUsData::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, for example after being hidden; the
    // flag keeps the camera from opening more than once by itself.
    if (m_options.scanOnOpen && !m_scanStarted) {
        m_scanStarted = true;
        // After the first frame.
        QTimer::singleShot(0, this, [this] { scanCard(); });
    }
}

void ContactUsData::setScanning(bool scanning)
{
    m_scanning = scanning;
    m_body->setCurrentIndex(scanning ? 1 : 0);
}

void ContactUsData::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setBusy(saving);
}

// A scan ends in one of three ways while the page lives: no picture leaves the form as it was, a
// recognized card fills it, and a standard exception shows its text. Each of them turns the
// placeholder off again.
QCoro::Task<void> ContactUsData::scanCard()
{
    QPointer<ContactUsData> self(this);
    setScanning(true);
    // Cleared first, so after a cancelled or failed scan lastCard() is empty and does not return
    // the previous card.
    m_card.reset();
    try {
        auto &picker = platform::PluginRegistry::current().get<platform::ImagePickingPlugin>();
        const std::optional<QString> picture = co_await picker.pickImage(platform::ImageSource::Camera);
        if (!self)
            co_return;
        if (!picture) {
            setScanning(false);
            co_return;
        }
        OcrService ocr;
        const CardData card = co_await ocr.recognizeContact(*picture);
        ocr.dispose();
        if (!self)
            co_return;
        m_card = card;
        setScanning(false);
        fillForm(card);
    } catch (const std::exception &error) {
        // The exception may arrive after a wait, when the page is already gone, so the check is
        // needed here as well.
        if (!self)
            co_return;
        setScanning(false);
        PlainSnackBar::show(this, u"Failed to capture image: "_s + QString::fromUtf8(error.what()));
    }
}

void ContactUsData::fillForm(const CardData &card)
{
    // The dial code is read before anything is set, because the number has to be cut with the code
    // the page had until now. Every text value is then replaced, so a card without an e-mail
    // empties that box.
    const contact_us::CardFill fill = contact_us::fillFromCard(card, dialCode().value_or(QString()));
    fullName.set(fill.fullName);
    companyUrl.set(fill.companyUrl);
    email.set(fill.email);
    phoneNumber.set(fill.phoneNumber);
    if (fill.dialCode) {
        dialCode.set(fill.dialCode);
        // The phone box shows the card's code.
        countryName.set(phoneCountryForDialCode(countryName(), QString(*fill.dialCode).remove(u'+')));
    }
    otherInformation.set(fill.otherInformation);
}

QCoro::Task<bool> ContactUsData::save()
{
    // The saving flag is tested first, so a second press during a request neither validates nor
    // sends again. False therefore means busy, invalid, refused or page closed alike.
    if (m_saving || !m_form->validate())
        co_return false;
    QPointer<ContactUsData> self(this);
    setSaving(true);
    // The session's form id is preferred; the stored preference is read only when that is empty.
    QString formId = SessionCache::formId;
    if (formId.isEmpty())
        formId = SharedPref::readString(PrefKeys::userFormIdKey);
    const platform::OrderedJsonObject body{
        {u"full_name", fullName().trimmed()},
        {u"email", email().trimmed()},
        {u"phone", contact_us::fullPhone(phoneNumber(), dialCode())},
        {u"company_url", companyUrl().trimmed()},
        {u"message", otherInformation().trimmed()},
        {u"form_id", formId},
    };
    const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::contactUs(), true);
    if (!self)
        co_return false;
    setSaving(false);
    bool accepted = false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // A body that is not JSON gives an empty document, whose "success" is undefined and counts
        // as a refusal. Only the boolean true is accepted, not the text "true" or the number 1.
        const QJsonDocument answer = QJsonDocument::fromJson(response.body);
        const QJsonValue success = answer.object().value(u"success");
        accepted = success.isBool() && success.toBool();
    }
    // A refusal, an answer that is not a success and a request without an
    // answer are all told; the values stay for another try.
    if (!accepted) {
        customSnackBar(this, kFailed, ToastType::failed);
        co_return false;
    }
    customSnackBar(this, u"Your information has been successfully submitted. Thank you!"_s, ToastType::success);
    // Reached only after an accepted submission; without a router the page just stays open.
    if (auto *router = platform::Router::instance())
        router->back(true);
    co_return true;
}
