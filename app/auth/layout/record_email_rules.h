#pragma once

// The e-mail rules of the record forms (members, partners, business and
// company accounts), which trim what was typed before they check it.

#include "app/auth/layout/auth_validators.h"

#include <QString>

#include <optional>

// Looser than isValidEmail: no white space, one "@", and a dot somewhere
// after it ("^[^@\s]+@[^@\s]+\.[^@\s]+$").
bool hasEmailShape(const QString &text);

// `blank` for an empty text, `invalid` when `isAddress` (isValidEmail unless
// given) rejects the trimmed text, nothing when it passes.
std::optional<QString> trimmedEmailRule(const QString &text, const QString &blank,
                                        const QString &invalid = QStringLiteral("Please enter a valid email"),
                                        bool (*isAddress)(const QString &) = isValidEmail);

// The rule of the record edit drawers: "Please enter email", then "Please
// enter a valid email".
std::optional<QString> recordEmailRule(const QString &text);
