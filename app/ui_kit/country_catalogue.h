#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One country of the catalogue that turns ISO codes and names into calling
// codes and flags.
struct Country {
    QString code;       // ISO 3166-1 alpha-2, upper case
    QString dialCode;   // calling code digits without "+" ("1876" for Jamaica)
    QString name;       // English display name
    QStringList otherNames; // further English names (ISO short and official names)
    QString flag;       // regional-indicator pair of the code

    friend bool operator==(const Country &a, const Country &b) { return a.code == b.code; }
};

// The compiled-in catalogue of 246 countries, in English-name order. Built on
// first use; the references stay valid for the run.
namespace CountryCatalogue {

const QList<Country> &all();
// Case-insensitive; nullptr when there is no such code.
const Country *byCode(QStringView code);
// The display name or any other English name, case-insensitive.
const Country *byName(QStringView name);
// By ISO code first, then by name.
const Country *byCodeOrName(QStringView text);
// The first country, in catalogue order, with exactly this calling code.
const Country *firstByDialCode(QStringView dialCode);

// The flag emoji of an alpha-2 code: each letter as its regional indicator.
QString flagEmoji(QStringView code);

} // namespace CountryCatalogue
