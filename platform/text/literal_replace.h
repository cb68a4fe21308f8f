#pragma once

// Filling a text's places from values that come from outside. A value goes
// in as written: QString::replace(QRegularExpression, value) would expand a
// "\1" in it, and places filled one after another would read a value put in
// by an earlier one ("{{email}}" in a name). Here each match of one pattern
// is filled once, in one pass, and nothing filled is read again.

#include <QRegularExpression>
#include <QString>

#include <functional>

namespace platform {

// `text` with each match of `pattern` replaced by what `value` makes of it.
QString replaceLiterally(const QString &text, const QRegularExpression &pattern,
                         const std::function<QString(const QRegularExpressionMatch &match)> &value);

} // namespace platform
