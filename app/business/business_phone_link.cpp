#include "app/business/business_phone_link.h"

#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/phone_format.h"

#include "platform/locator/locator.h"
#include "platform/url/query.h"

using namespace Qt::StringLiterals;

CountryController &businessCountryController()
{
    return platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
}

QString businessLocalNumber(const QString &storedPhone)
{
    return localNumber(storedPhone);
}

std::optional<QString> resolveDialCode(const QString &storedPhone)
{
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
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const qsizetype at = trimmed.lastIndexOf(u'@');
    if (at < 0)
        return u"mailto:"_s + platform::url::componentEncode(trimmed);
    return u"mailto:"_s + platform::url::componentEncode(trimmed.left(at)) + u'@'
        + platform::url::componentEncode(trimmed.mid(at + 1));
}
