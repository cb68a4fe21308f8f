#pragma once

// The field rules of the sign-in, registration and password screens. Each
// gives the message to show under the field, or nothing when the value
// passes. Values are checked as typed: nothing is trimmed.

#include <QString>

#include <optional>

// The whole text is one address: a local part (dot-joined runs of ordinary
// characters, or one quoted run), "@", and a domain (a bracketed IPv4 address
// or dot-terminated labels followed by at least two ASCII letters).
bool isValidEmail(const QString &text);

// "Please enter your email", then "Please enter a valid email".
std::optional<QString> authEmailRule(const QString &value);
// "Please enter your password", then "Password must be at least 5 characters".
std::optional<QString> authPasswordRule(const QString &value);
// "Please enter phone number", then "Please enter a valid phone number" for
// fewer than 10 or more than 14 characters.
std::optional<QString> authPhoneRule(const QString &value);
// "Please Enter Confirm Password", then "Passwords Do Not Match" unless it is
// exactly `password`.
std::optional<QString> confirmPasswordRule(const QString &value, const QString &password);
