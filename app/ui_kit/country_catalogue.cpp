/*
 * Turns the static rows of kRows into one list of countries with two hash tables beside it, and
 * answers lookups from them. index() builds all three on its first call; the tables hold positions
 * in the list, and lookup() turns a position into a pointer to the list's entry. Nothing changes
 * the list after that, which keeps the pointers handed out valid.
 */
#include "app/ui_kit/country_catalogue.h"

#include <QHash>

namespace CountryCatalogue {
namespace {
struct Row {
    const char *code;
    const char *dialCode;
    const char *name;
    const char *otherNames;
};

constexpr Row kRows[] = {
#include "app/ui_kit/country_catalogue_data.inc"
};

struct Index {
    QList<Country> countries;
    QHash<QString, qsizetype> byCode;
    QHash<QString, qsizetype> byName; // case-folded names
};

const Index &index()
{
    static const Index built = [] {
        Index idx;
        idx.countries.reserve(std::size(kRows));
        for (const Row &row : kRows) {
            Country country;
            country.code = QString::fromLatin1(row.code);
            country.dialCode = QString::fromLatin1(row.dialCode);
            country.name = QString::fromUtf8(row.name);
            // SkipEmptyParts gives a row without other names an empty list, so no empty key gets
            // into byName.
            country.otherNames = QString::fromUtf8(row.otherNames).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            country.flag = flagEmoji(country.code);
            // The position is taken before the append, and the tables are filled before the move
            // empties `country`. When two rows share a name, the later one wins.
            const qsizetype at = idx.countries.size();
            idx.byCode.insert(country.code, at);
            idx.byName.insert(country.name.toCaseFolded(), at);
            for (const QString &other : std::as_const(country.otherNames))
                idx.byName.insert(other.toCaseFolded(), at);
            idx.countries.append(std::move(country));
        }
        return idx;
    }();
    return built;
}

const Country *lookup(const QHash<QString, qsizetype> &table, const QString &key)
{
    const auto it = table.constFind(key);
    return it == table.cend() ? nullptr : &index().countries[*it];
}
} // namespace

const QList<Country> &all()
{
    return index().countries;
}

const Country *byCode(QStringView code)
{
    return lookup(index().byCode, code.trimmed().toString().toUpper());
}

const Country *byName(QStringView name)
{
    return lookup(index().byName, name.trimmed().toString().toCaseFolded());
}

const Country *byCodeOrName(QStringView text)
{
    if (const Country *country = byCode(text))
        return country;
    return byName(text);
}

const Country *firstByDialCode(QStringView dialCode)
{
    for (const Country &country : all()) {
        // An exact text match: "91" finds a country, "+91" does not.
        if (country.dialCode == dialCode)
            return &country;
    }
    return nullptr;
}

QString flagEmoji(QStringView code)
{
    if (code.size() != 2)
        return {};
    QString flag;
    for (const QChar c : code) {
        const char16_t letter = c.toUpper().unicode();
        if (letter < u'A' || letter > u'Z')
            return {};
        const char32_t indicator = 0x1F1E6 + (letter - u'A');
        flag += QString::fromUcs4(&indicator, 1);
    }
    return flag;
}
} // namespace CountryCatalogue
