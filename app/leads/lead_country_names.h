#pragma once

// The country names of the lead filters: the packaged list
// "assets/files/countries.json" (a JSON list of names).

#include <QString>
#include <QStringList>

#include <optional>

// The names in file order; none (and the reason in `error`) when the file is
// missing or is not a JSON list.
std::optional<QStringList> readCountryNames(QString *error);
