#pragma once

// The lead-capture form page (route "/contact-us-data"): one person's
// details, usually read off a photographed business card, sent as one
// submission of the business's lead-capture form under the signed-in
// user's form id. The form link section is offered on request.

#include "app/contact_screens/ocr_service.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AppForm;
class QStackedWidget;

namespace small_form {
class SaveAction;
}

namespace contact_us {

// What a card puts into the form.
struct CardFill {
    QString fullName;
    QString companyUrl;
    QString email;
    QString phoneNumber;
    std::optional<QString> dialCode; // "+" and the card's own code, when it shows one
    QString otherInformation;
};
// The form's values from a card, the number cut with `currentDialCode`
// (the code the page had before the card's own code was read).
CardFill fillFromCard(const CardData &card, const QString &currentDialCode);
// The phone as sent: empty for no number, else "+", the dial code ("+91"
// when none) and the number's digits.
QString fullPhone(const QString &number, const std::optional<QString> &dialCode);
// The e-mail check of the form: empty, or not an address.
std::optional<QString> validateEmail(const QString &email);
// The public form link (the web application's address, "/forms/" and the
// form code), and the redirection address; none when not set up.
std::optional<QString> formLink();
std::optional<QString> redirectUrl();
// Copies the form link and tells "Copied to clipboard"; false when there
// is no link or no clipboard.
bool copyFormLink(QWidget *context);

} // namespace contact_us

class ContactUsData : public QWidget
{
    Q_OBJECT
public:
    struct Options {
        QString pageTitle = QStringLiteral("Submit Details");
        bool scanOnOpen = true;
        bool showShareLink = false;
    };
    explicit ContactUsData(Options options, QWidget *parent = nullptr);

    platform::Rx<QString> fullName;
    platform::Rx<QString> companyUrl;
    platform::Rx<QString> email;
    platform::Rx<QString> phoneNumber;
    platform::Rx<QString> otherInformation;
    platform::Rx<std::optional<QString>> dialCode;
    platform::Rx<std::optional<QString>> countryName;

    bool isScanning() const { return m_scanning; }
    bool isSaving() const { return m_saving; }
    const std::optional<CardData> &lastCard() const { return m_card; }

    QCoro::Task<void> scanCard();
    void fillForm(const CardData &card);
    // Checks the form and sends it; true when the backend took it.
    QCoro::Task<bool> save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setScanning(bool scanning);
    void setSaving(bool saving);

    Options m_options;
    bool m_scanning = false;
    bool m_saving = false;
    bool m_scanStarted = false;
    std::optional<CardData> m_card;
    AppForm *m_form = nullptr;
    QStackedWidget *m_body = nullptr;
    small_form::SaveAction *m_save = nullptr;
};
