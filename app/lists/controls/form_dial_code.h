#pragma once

// The country a member form starts with: the dial code and country name the
// country controller guessed, copied at once when it holds them, else as
// soon as they arrive while the form still has no dial code.
//
// A phone form's dial-code box (CountryCodePickerField) names the form's
// phone country, the guessed one while that is none, and never reads the
// dial code the form sends. The helpers below keep the two together, so the
// box never shows a code the form does not hold.

#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/country_controller.h"

#include "platform/locator/locator.h"
#include "platform/rx/rx.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace form_dial_code {

// Copies the guess of `country` into the form now when it has one, else
// once it comes while the form still has no dial code. The copy is the
// form's own write, no edit of the user's: with `quiet` given it runs with
// the form's quiet flag up, so a guess that arrives while a record is open
// marks nothing and never reaches its save.
inline void followGuess(QObject *owner, CountryController *country, platform::Rx<std::optional<QString>> &dialCode,
                        platform::Rx<std::optional<QString>> &phoneCountry,
                        platform::Rx<std::optional<QString>> *selectedCountry, bool *quiet = nullptr)
{
    // `late`: the guess came after the form opened, and a country the user
    // picked meanwhile stays.
    const auto copy = [&dialCode, &phoneCountry, selectedCountry, country, quiet](bool late) {
        const bool was = quiet ? std::exchange(*quiet, true) : false;
        dialCode.set(country->dialCode());
        if (selectedCountry && !(late && (*selectedCountry)()))
            selectedCountry->set(country->countryName());
        phoneCountry.set(country->countryName());
        if (quiet)
            *quiet = was;
    };
    if (!country->dialCode().isEmpty()) {
        copy(false);
        return;
    }
    country->dialCode.watch(owner, [&dialCode, country, copy] {
        if (!country->dialCode().isEmpty() && !dialCode())
            copy(true);
    });
}

} // namespace form_dial_code

inline void copyGuessedDialCode(QObject *owner, platform::Rx<std::optional<QString>> &dialCode,
                                platform::Rx<std::optional<QString>> &selectedCountry,
                                platform::Rx<std::optional<QString>> &phoneCountry, bool &quiet)
{
    if (auto *country = platform::Locator::instance().tryFind<CountryController>())
        form_dial_code::followGuess(owner, country, dialCode, phoneCountry, &selectedCountry, &quiet);
}

// A cleared form back on the guessed country: the dial code, the phone
// country and (when given) the picked country become the guess, or none
// until it comes. The country controller is the one the phone box uses,
// registered as the box registers it when there is none.
inline void resetToGuessedDialCode(QObject *owner, platform::Rx<std::optional<QString>> &dialCode,
                                   platform::Rx<std::optional<QString>> &phoneCountry,
                                   platform::Rx<std::optional<QString>> *selectedCountry = nullptr)
{
    auto *country = &platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    if (country->dialCode().isEmpty()) {
        dialCode.set(std::nullopt);
        phoneCountry.set(std::nullopt);
        if (selectedCountry)
            selectedCountry->set(std::nullopt);
    }
    form_dial_code::followGuess(owner, country, dialCode, phoneCountry, selectedCountry);
}

// The phone country of a form that holds `dialCode` (a stored phone's
// code): kept when it has that code, else the first of `preferred` (the
// record's own country, the user's) that has it, else the country most
// numbers of a shared code belong to (+1, +7, +44), else the first country
// of the code. A code no country has leaves the phone country as it is.
inline std::optional<QString> phoneCountryForDialCode(const std::optional<QString> &phoneCountry,
                                                      const QString &dialCode,
                                                      const QStringList &preferred = QStringList())
{
    const auto withCode = [&dialCode](const QString &name) -> const Country * {
        const Country *country = name.trimmed().isEmpty() ? nullptr : CountryCatalogue::byCodeOrName(name.trimmed());
        return country && country->dialCode == dialCode ? country : nullptr;
    };
    if (dialCode.isEmpty() || withCode(phoneCountry.value_or(QString())))
        return phoneCountry;
    for (const QString &name : preferred) {
        if (const Country *country = withCode(name))
            return country->name;
    }
    static const QHash<QString, QString> kMainCountry{
        {QStringLiteral("1"), QStringLiteral("US")}, {QStringLiteral("7"), QStringLiteral("RU")},
        {QStringLiteral("44"), QStringLiteral("GB")}};
    const QString main = kMainCountry.value(dialCode);
    const Country *country = main.isEmpty() ? nullptr : CountryCatalogue::byCode(main);
    if (!country)
        country = CountryCatalogue::firstByDialCode(dialCode);
    return country ? std::optional<QString>(country->name) : phoneCountry;
}

// The code the dial-code box shows for `phoneCountry`: that country's, or
// the guessed one while it names no country; none while neither is known.
inline std::optional<QString> dialCodeShownFor(const std::optional<QString> &phoneCountry)
{
    const QString name = phoneCountry.value_or(QString()).trimmed();
    auto *guess = platform::Locator::instance().tryFind<CountryController>();
    const Country *country = CountryCatalogue::byCodeOrName(name.isEmpty() && guess ? guess->countryName() : name);
    const QString code = country ? country->dialCode : (guess ? guess->dialCode() : QString());
    return code.isEmpty() ? std::nullopt : std::optional<QString>(code);
}
