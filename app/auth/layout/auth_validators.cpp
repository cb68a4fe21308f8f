/*
 * Checks one field value at a time and returns the message to show, or nullopt when it passes.
 * Each rule tests for an empty value first, so an untouched field asks to be filled in rather than
 * complaining about its format. There are two address tests, a strict and a loose one, and
 * trimmedEmailRule() takes its test as a function pointer; it also trims, which the auth rules do
 * not.
 */
#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &emailPattern()
{
    // Local part: runs of characters other than ()<>[]\.,;:@" and white
    // space joined by single dots, or a quoted run. Domain: [d.d.d.d] with
    // one to three digits each, or labels of ASCII letters, digits and
    // hyphens, each followed by a dot, then two or more ASCII letters.
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A(?:[^<>()\[\]\\.,;:\s@"]+(?:\.[^<>()\[\]\\.,;:\s@"]+)*|".+")@)"
                       R"((?:\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\]|(?:[a-zA-Z0-9-]+\.)+[a-zA-Z]{2,})\z)"));
    // Compiled on the first call and shared from then on, which matters for rules that run on each
    // edit.
    return pattern;
}

} // namespace

bool isValidEmail(const QString &text)
{
    return emailPattern().match(text).hasMatch();
}

bool hasEmailShape(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return pattern.match(text).hasMatch();
}

std::optional<QString> trimmedEmailRule(const QString &text, const QString &blank, const QString &invalid,
                                        bool (*isAddress)(const QString &))
{
    // Surrounding blanks do not fail the field, but the trimmed text is not handed back; the
    // caller gets only the message.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return blank;
    if (!isAddress(trimmed))
        return invalid;
    return std::nullopt;
}

std::optional<QString> recordEmailRule(const QString &text)
{
    // The message for an invalid address and the test itself are the defaults declared with
    // trimmedEmailRule().
    return trimmedEmailRule(text, QStringLiteral("Please enter email"));
}

std::optional<QString> authEmailRule(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("Please enter your email");
    if (!isValidEmail(value))
        return QStringLiteral("Please enter a valid email");
    return std::nullopt;
}

std::optional<QString> authPasswordRule(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("Please enter your password");
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    if (value.size() < 5)
        return QStringLiteral("Password must be at least 5 characters");
    return std::nullopt;
}

std::optional<QString> authPhoneRule(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("Please enter phone number");
    // Goes by length alone, with 10 and 14 both accepted.
    if (value.size() < 10 || value.size() > 14)
        return QStringLiteral("Please enter a valid phone number");
    return std::nullopt;
}

std::optional<QString> confirmPasswordRule(const QString &value, const QString &password)
{
    if (value.isEmpty())
        return QStringLiteral("Please Enter Confirm Password");
    if (value != password)
        return QStringLiteral("Passwords Do Not Match");
    return std::nullopt;
}
