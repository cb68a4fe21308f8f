/*
 * Fills a list of country names from a JSON asset and guesses the user's country from an IP
 * lookup. onInit() starts the read at once and puts the lookup off until the first frame.
 * getCountryFromIP() turns the failures it tests for into the default code, and detectCountry()
 * looks the code up in CountryCatalogue and publishes the result through the reactive fields.
 * Those fields may be written only while the controller exists and is not closed, so
 * detectCountry() checks both after its wait.
 */
#include "app/ui_kit/country_controller.h"

#include "app/core/env_settings.h"
#include "app/core/net_transport.h"
#include "app/core/first_frame_gate.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "platform/log/logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>

#include <memory>

namespace {
// Must be a code the catalogue knows: setDefaultCountry() changes nothing when it is not found.
const QString kDefaultCode = QStringLiteral("IN");

// A JSON value as text: texts as they are, numbers and flags written out.
QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // A missing key arrives as Undefined and becomes an empty text, unlike null, which is written
    // out as "null".
    case QJsonValue::Undefined: break;
    }
    return {};
}
} // namespace

CountryController::Options CountryController::Options::fromSettings()
{
    const UiKitSettings &settings = UiKitSettings::current();
    const QString lookup = EnvSettings::value(UiKitSettings::kIpGeolocationUrlKey).value_or(QString()).trimmed();
    // An empty setting becomes an empty QUrl, which getCountryFromIP() reads as "no lookup".
    // StrictMode leaves a malformed address invalid instead of repairing it, so that one ends in
    // the default country too.
    return {settings.assetPath(QStringLiteral("files/countries.json")),
            lookup.isEmpty() ? QUrl() : QUrl(lookup, QUrl::StrictMode), settings.ipGeolocationTimeout};
}

CountryController::CountryController(QObject *parent)
    : CountryController(Options::fromSettings(), parent)
{
}

CountryController::CountryController(Options options, QObject *parent)
    : platform::Controller(parent)
    , m_options(std::move(options))
{
}

void CountryController::onInit()
{
    // Both run side by side; the tasks finish on their own. The lookup goes
    // over the network and waits for the window's first frame.
    loadCountries();
    FirstFrameGate::afterFirstFrame(this, [this] { detectCountry(); });
}

void CountryController::onClose()
{
    // Back to the starting values, except for `countries`, which keeps its names. A lookup still
    // under way sees isClosed() and does not fill the fields again.
    selectedCountry.set(std::nullopt);
    dialCode.set(QString());
    countryName.set(QString());
    isoCode.set(QString());
    errorMessage.set(QString());
    isLoading.set(false);
}

void CountryController::ensureCountries()
{
    // After a failed read the list is still empty and the flag is down, so the next call tries
    // again. loadCountries() never waits, so the read is over when this call returns and the task
    // can be dropped.
    if (countries.isEmpty() && !isLoading())
        [[maybe_unused]] auto loading = loadCountries();
}

QCoro::Task<void> CountryController::loadCountries()
{
    // Each way out below has to lower the flag again; left up, it would keep ensureCountries()
    // from ever reading the asset.
    isLoading.set(true);
    QFile file(m_options.assetFile);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::log::warning(u"loadCountries: ", QStringLiteral("cannot read %1").arg(m_options.assetFile));
        isLoading.set(false);
        co_return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Covers broken JSON as well: fromJson() then returns a null document, which is not an array.
    if (!document.isArray()) {
        platform::log::warning(u"loadCountries: ", QStringLiteral("%1 is not a JSON array").arg(m_options.assetFile));
        isLoading.set(false);
        co_return;
    }
    QList<QString> names;
    const QJsonArray array = document.array();
    names.reserve(array.size());
    for (const QJsonValue &value : array)
        names.append(jsonText(value));
    // Replaced in one go and only after the whole array was read, so the failures above leave the
    // old names in place.
    countries.assignAll(std::move(names));
    isLoading.set(false);
}

QCoro::Task<QString> CountryController::getCountryFromIP()
{
    // Only locals after the wait: the controller may be gone by then.
    const auto timeout = m_options.lookupTimeout;
    if (m_options.lookupUrl.isEmpty()) {
        platform::log::debug(u"Country code from IP: ", u"no lookup service is set; the default country is used");
        co_return kDefaultCode;
    }
    const QUrl url = m_options.lookupUrl;
    // QUrl accepts other schemes and addresses without a host, so both are checked before anything
    // is sent.
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty()) {
        platform::log::warning(u"Error getting country from IP: ", u"the lookup service is not an http(s) address");
        co_return kDefaultCode;
    }
    QString failure;
    NetTransport *transport = NetTransports::current(&failure);
    if (!transport) {
        platform::log::warning(u"Error getting country from IP: ", failure);
        co_return kDefaultCode;
    }
    auto fetching = transport->fetch(url, timeout);
    const NetFetch answer = co_await fetching;
    // Tested before the status code, so that a timeout is logged with its limit.
    if (answer.timedOut) {
        platform::log::warning(u"Error getting country from IP: ",
                               QStringLiteral("no answer within %1 ms").arg(timeout.count()));
        co_return kDefaultCode;
    }
    // Status 0 is taken as no HTTP answer at all and logged with the transport's error; any other
    // status but 200 gives the default without a log line.
    if (answer.statusCode == 0) {
        platform::log::warning(u"Error getting country from IP: ", answer.error);
        co_return kDefaultCode;
    }
    if (answer.statusCode != 200)
        co_return kDefaultCode;

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(answer.body, &error);
    if (error.error != QJsonParseError::NoError) {
        platform::log::warning(u"Error getting country from IP: ", error.errorString());
        co_return kDefaultCode;
    }
    if (!document.isObject())
        co_return kDefaultCode;
    const QJsonObject body = document.object();
    // A service can report a failure in the body of a 200 answer. A missing "status" differs from
    // the text "success" and gives the default as well.
    if (body.value(QLatin1String("status")) != QJsonValue(QStringLiteral("success")))
        co_return kDefaultCode;
    const QJsonValue codeValue = body.value(QLatin1String("countryCode"));
    // Null is caught here because jsonText() would make it the text "null", which passes the blank
    // test below as if it were a code.
    const QString code = codeValue.isNull() ? QString() : jsonText(codeValue);
    if (code.trimmed().isEmpty())
        co_return kDefaultCode;
    platform::log::debug(u"Country code from IP: ", code);
    // Returned with any blanks around it; CountryCatalogue::byCode() trims for itself.
    co_return code;
}

QCoro::Task<void> CountryController::detectCountry()
{
    // `this` may be deleted during the wait. The pointer then turns null, and it is tested before
    // isClosed(), which needs a living object.
    const QPointer<CountryController> self(this);
    try {
        const QString code = co_await getCountryFromIP();
        // Disposed while the lookup ran: nothing left to fill in.
        if (!self || isClosed())
            co_return;
        platform::log::debug(u"Country code from IP: isoCode", code);
        if (code.isEmpty()) {
            setDefaultCountry();
            co_return;
        }
        // Set before setCountry(), which writes dialCode last. For a code outside the catalogue,
        // such as "ZZ", setDefaultCountry() then replaces it with "IN".
        isoCode.set(code);
        if (const Country *country = CountryCatalogue::byCode(code))
            setCountry(*country);
        else
            setDefaultCountry();
    } catch (const std::exception &e) {
        if (!self || isClosed())
            co_return;
        // Reached only by an exception; the failures getCountryFromIP() handles itself leave
        // errorMessage alone.
        errorMessage.set(QStringLiteral("Failed to detect country: ") + QString::fromUtf8(e.what()));
        setDefaultCountry();
    }
}

std::optional<QString> CountryController::getDialCodeByCountryName(const QString &name) const
{
    if (const Country *country = CountryCatalogue::byName(name))
        return country->dialCode;
    return std::nullopt;
}

void CountryController::setCountry(const Country &country)
{
    // Leaves isoCode to the caller, which sets it first.
    selectedCountry.set(country);
    countryName.set(country.name);
    dialCode.set(country.dialCode);
}

void CountryController::setDefaultCountry()
{
    const Country *india = CountryCatalogue::byCode(kDefaultCode);
    if (!india)
        return;
    selectedCountry.set(*india);
    countryName.set(india->name);
    isoCode.set(kDefaultCode);
    dialCode.set(india->dialCode);
}
