#include "app/contact_screens/ocr_service.h"

#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/text_recognition_plugin.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

using Re = QRegularExpression;

std::optional<QString> firstMatch(const Re &pattern, const QString &text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(0);
}

QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

QJsonObject CardData::toJson() const
{
    return {{u"firstName"_s, orNull(firstName)}, {u"lastName"_s, orNull(lastName)}, {u"fullName"_s, orNull(fullName)},
            {u"title"_s, orNull(title)},         {u"company"_s, orNull(company)},   {u"phone"_s, orNull(phone)},
            {u"email"_s, orNull(email)},         {u"website"_s, orNull(website)},   {u"address"_s, orNull(address)},
            {u"linkedin"_s, orNull(linkedin)},   {u"fullData"_s, orNull(fullData)}};
}

QString CardData::toString() const
{
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}

CardData OcrService::parseCardText(const QString &text)
{
    static const Re email(u"[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}"_s, Re::CaseInsensitiveOption);
    static const Re phone(u"(\\+?\\d{1,4}[\\s-]?)?(\\(?\\d{1,4}\\)?[\\s-]?)?[\\d\\s-]{7,15}"_s);
    static const Re website(u"((?:https?:\\/\\/)?(?:www\\.)?[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}(?:\\/[^\\s]*)?)"_s,
                            Re::CaseInsensitiveOption);
    static const Re linkedin(u"linkedin\\.com\\/in\\/[\\w\\-]+|\\/in\\/[\\w\\-]+"_s, Re::CaseInsensitiveOption);
    static const Re nameLine(u"^[A-Z][a-zA-Z]+\\s+[A-Z][a-zA-Z-]+$"_s);
    static const Re titleWords(u"director|manager|engineer|designer|officer|cto|ceo|cfo|founder|lead"_s,
                               Re::CaseInsensitiveOption);
    static const Re digit(u"\\d"_s);
    static const Re notCompany(u"@|www|http|linkedin"_s, Re::CaseInsensitiveOption);
    static const QList<Re> addressPatterns{
        Re(u"\\d{1,5}\\s+[\\w\\s]+(?:Street|St|Avenue|Ave|Road|Rd|Boulevard|Blvd|Lane|Ln|Drive|Dr|Court|Ct)\\b"_s,
           Re::CaseInsensitiveOption),
        Re(u"\\b(?:Suite|Ste|Apt|Unit)\\s*\\d+"_s, Re::CaseInsensitiveOption),
        Re(u"\\b[A-Z][a-z]+,\\s*[A-Z]{2}\\s*\\d{5}"_s, Re::CaseInsensitiveOption),
        Re(u"\\d{5}(?:-\\d{4})?"_s),
    };
    static const Re lineBreak(u"\\r?\\n"_s);
    static const Re blanks(u"\\s+"_s);

    CardData card;
    card.fullData = text;
    card.email = firstMatch(email, text);
    card.phone = firstMatch(phone, text);
    card.website = firstMatch(website, text);
    card.linkedin = firstMatch(linkedin, text);

    QStringList lines;
    for (const QString &line : text.split(lineBreak)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    std::optional<QString> name;
    for (const QString &line : std::as_const(lines))
        if (nameLine.match(line).hasMatch()) {
            name = line;
            break;
        }
    for (const QString &line : std::as_const(lines))
        if (titleWords.match(line).hasMatch()) {
            card.title = line;
            break;
        }
    for (qsizetype i = 0; i < qMin<qsizetype>(6, lines.size()); ++i) {
        const QString &line = lines.at(i);
        if (digit.match(line).hasMatch() || notCompany.match(line).hasMatch())
            continue;
        if ((card.title && line == *card.title) || (name && line == *name))
            continue;
        card.company = line;
        break;
    }
    for (const QString &line : std::as_const(lines)) {
        const bool isAddress = std::any_of(addressPatterns.cbegin(), addressPatterns.cend(),
                                           [&](const Re &pattern) { return pattern.match(line).hasMatch(); });
        if (isAddress) {
            card.address = line;
            break;
        }
    }
    if (name) {
        const QStringList words = name->split(blanks, Qt::SkipEmptyParts);
        card.firstName = words.value(0);
        if (words.size() >= 2)
            card.lastName = words.mid(1).join(u' ');
        card.fullName = *name;
    }
    return card;
}

QCoro::Task<CardData> OcrService::recognizeContact(QString imagePath)
{
    if (m_disposed)
        throw std::logic_error("the text recognizer was closed");
    auto *registry = platform::PluginRegistry::instance();
    if (!registry)
        throw std::runtime_error("no text recognition on this platform");
    auto &recognizer = registry->get<platform::TextRecognitionPlugin>();
    const QString text = co_await recognizer.recognizeText(imagePath);
    co_return parseCardText(text);
}
