/*
 * Converts between one stored phone text and the dial code and number that a form edits. A text
 * made by joinPhoneNumber splits back into the same parts when the national number has ten digits
 * and the code one to three.
 */
#include "app/ui_kit/phone_format.h"

namespace PhoneFormat {
namespace {
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // QChar::isDigit would also accept the digits of other scripts; this range keeps ASCII
        // ones.
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}
} // namespace

std::optional<Split> parsePhoneNumber(const QString &phone)
{
    if (phone.isEmpty())
        return std::nullopt;
    QString cleaned;
    for (const QChar c : phone) {
        if (!c.isSpace() && c != u'-' && c != u'(' && c != u')')
            cleaned += c;
    }
    if (!cleaned.startsWith(QLatin1Char('+')))
        return std::nullopt;
    cleaned.remove(0, 1);
    qsizetype codeLength = 0;
    // "+91 1234567890" is cleaned to 12 characters, so the code is "91" and the number
    // "1234567890".
    if (cleaned.size() >= 13)
        codeLength = 3;
    else if (cleaned.size() == 12)
        codeLength = 2;
    else if (cleaned.size() == 11)
        codeLength = 1;
    else
        return std::nullopt;
    return Split{cleaned.left(codeLength), cleaned.mid(codeLength)};
}

QString joinPhoneNumber(const QString &dialCode, const QString &number)
{
    const QString national = digitsOf(number);
    if (national.isEmpty())
        return {};
    const QString code = digitsOf(dialCode);
    if (code.isEmpty())
        return national;
    return QLatin1Char('+') + code + national;
}

bool keepsStoredPhone(const QString &stored, const QString &startNumber, const QString &startDialCode,
                      const QString &number, const QString &dialCode)
{
    return !stored.trimmed().isEmpty() && number.trimmed() == startNumber.trimmed()
        && digitsOf(dialCode) == digitsOf(startDialCode);
}

std::optional<QString> validatePhone(const QString &phone)
{
    const qsizetype count = digitsOf(phone).size();
    // Dial-code digits count too: "+1" before ten digits makes 11 and fails.
    if (count == 0 || count == 10)
        return std::nullopt;
    return QStringLiteral("Enter a valid phone number");
}
} // namespace PhoneFormat
