/*
 * Connects the edit forms to the phone, country and mail helpers. A stored phone is taken apart
 * into dial code and local number for editing and joined again for saving, with the splitting and
 * joining rules left to the shared helpers. The country controller obtained through the Locator
 * supplies both the picker's names and the fallback dial code.
 */
#include "app/business/business_phone_link.h"

#include "app/core/link_launcher.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/phone_format.h"

#include "platform/locator/locator.h"

using namespace Qt::StringLiterals;

CountryController &businessCountryController()
{
    return platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
}

void followCountryNames(DrawerPickerField<QString> *picker, CountryController &countries, const QString &idleHint)
{
    // idleHint is captured by value because the watchers go on using it after this function has
    // returned.
    const auto refill = [picker, &countries, idleHint] {
        picker->setItems(countries.countries.values());
        picker->setHint(countries.isLoading() ? QStringLiteral("Loading countries…") : idleHint);
    };
    countries.countries.watch(picker, refill);
    countries.isLoading.watch(picker, refill);
    // The watchers react to later changes; this call shows what is already loaded.
    refill();
}

QString businessLocalNumber(const QString &storedPhone)
{
    return localNumber(storedPhone);
}

std::optional<QString> resolveDialCode(const QString &storedPhone)
{
    // A split that yields no code counts as no split, so the detected country is tried next.
    if (const std::optional<PhoneFormat::Split> split = PhoneFormat::parsePhoneNumber(storedPhone);
        split && !split->countryCode.isEmpty())
        return split->countryCode;
    const QString detected = businessCountryController().dialCode().trimmed();
    if (detected.isEmpty())
        return std::nullopt;
    return detected;
}

QString joinBusinessPhone(const std::optional<QString> &dialCode, const QString &number, const QString &storedPhone,
                          const std::optional<QString> &startDialCode)
{
    return joinLeadPhone(dialCode, number, storedPhone, startDialCode);
}

std::optional<QString> businessMailto(const QString &email)
{
    QString address = LinkLauncher::mailtoAddress(email);
    if (address.isEmpty())
        return std::nullopt;
    return address;
}
