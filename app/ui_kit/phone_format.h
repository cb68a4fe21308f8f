#pragma once
#include <QString>

#include <optional>

// The stored phone text: "+", the calling-code digits and the national
// digits with no separator, or the national number alone when no dial code is
// known. It is split back by length alone, assuming a ten-digit national
// number.
namespace PhoneFormat {

struct Split {
    QString countryCode; // calling-code digits, without "+"
    QString number;      // the rest
    friend bool operator==(const Split &, const Split &) = default;
};

// Blanks, "-", "(" and ")" are dropped; the text must start with "+". Of the
// characters after it, 13 or more give a 3-digit code, 12 a 2-digit code, 11
// a 1-digit code; fewer give none.
std::optional<Split> parsePhoneNumber(const QString &phone);

// "+" + code + number when both are known and the number is not empty; the
// number alone without a dial code; empty without a number. Only digits of
// either are kept (a "+" in the dial code is fine).
QString joinPhoneNumber(const QString &dialCode, const QString &number);

// Whether a form sends a stored phone back as it was: the field still holds
// the number it opened with (both trimmed) beside the dial code it opened
// with (their digits compared), and there is a stored text to send.
bool keepsStoredPhone(const QString &stored, const QString &startNumber, const QString &startDialCode,
                      const QString &number, const QString &dialCode);

// The standard phone check: no digits or exactly ten digits pass; otherwise
// "Enter a valid phone number".
std::optional<QString> validatePhone(const QString &phone);

} // namespace PhoneFormat
