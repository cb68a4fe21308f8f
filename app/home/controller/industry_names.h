#pragma once

#include <QByteArray>
#include <QStringList>

// The industry names of the user's records, as the industry endpoint
// ("/records/?…&distinct_field=industry") answers them.
namespace IndustryModel {

// From a JSON list, or an object's `results` list: each element's
// `industry` (an object's) or the element itself (a text), trimmed; empty
// names and repeats dropped, first occurrence first. Empty on any failure.
QStringList parseNames(const QByteArray &body);

// Trimmed, empty names dropped, repeats removed, sorted by the lower-case
// form.
QStringList sortedNames(const QStringList &names);

} // namespace IndustryModel
