/*
 * Converts one option entry between its JSON record and a typed struct, makes edited copies of it
 * and turns its colour code into a QColor. Reading keeps the raw record beside the typed fields.
 * Both kinds of copy go through one helper that writes the new values and collects the JSON keys
 * they touched, so marks from earlier copies carry over and add up. The colour stays text in the
 * struct and is parsed on each request.
 */
#include "app/core/dropdown_option_model.h"

#include "platform/json/strict_reader.h"

#include <QJsonDocument>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Any JSON value as text: scalars in their text form, objects and arrays as
// compact JSON; none when absent or null.
std::optional<QString> anyText(const QJsonObject &json, QStringView key)
{
    return platform::json::toTextOrJson(json.value(key));
}

int hexNibble(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The code as 0xAARRGGBB, or none when it has no digits, more than eight, or a character that is
// not hexadecimal. "#9E9E9E" has seven characters, so the digits become "ff9E9E9E" and the result
// is 0xff9e9e9e.
std::optional<QRgb> parseHexColor(QStringView code)
{
    // Six or seven characters ("RRGGBB", "#RRGGBB") are opaque.
    QString digits = code.size() == 6 || code.size() == 7 ? u"ff"_s : QString();
    const qsizetype hash = code.indexOf(u'#');
    // Cuts out the first "#" wherever it stands; a second one stays in and fails as a digit below.
    digits += hash < 0 ? code.toString() : code.left(hash).toString() + code.mid(hash + 1).toString();
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    QRgb argb = 0;
    for (const QChar c : std::as_const(digits)) {
        const int nibble = hexNibble(c.unicode());
        if (nibble < 0)
            return std::nullopt;
        // Each digit moves the earlier ones up four bits: 0xff followed by "9" gives 0xff9. The
        // limit of eight digits above keeps this within 32 bits.
        argb = argb << 4 | QRgb(nibble);
    }
    return argb;
}

} // namespace

DropdownOptionModel DropdownOptionModel::read(AnswerReader &reader)
{
    DropdownOptionModel model;
    model.stored = reader.record();
    model.id = reader.integer({u"id"});
    model.value = reader.text({u"value"});
    model.label = reader.text({u"label"});
    model.colorHex = reader.text({u"color"}, kDefaultColorHex);
    model.order = reader.integer({u"order"});
    model.customField = reader.text({u"custom_field"});
    // Read from the source object and not through a typed getter, because this key may hold any
    // JSON type and must not fail the entry.
    model.business = anyText(reader.source(), u"business");
    model.isDefault = reader.boolean({u"is_default"});
    model.isHidden = reader.boolean({u"is_hidden"});
    model.isRestricted = reader.boolean({u"is_restricted"});
    return model;
}

DropdownOptionModel DropdownOptionModel::fromJson(const StoredRecord &answer)
{
    return readAnswer<DropdownOptionModel>(answer, &DropdownOptionModel::read);
}

// Writes the fields as they are now and consults neither `stored` nor `editedKeys`, so an order
// that was null in the record comes out as 0.
QJsonObject DropdownOptionModel::toJson() const
{
    return QJsonObject{
        {u"id"_s, id},
        {u"value"_s, value},
        {u"label"_s, label},
        {u"color"_s, colorHex},
        {u"order"_s, order},
        {u"custom_field"_s, customField},
        {u"business"_s, business ? QJsonValue(*business) : QJsonValue(QJsonValue::Null)},
        {u"is_default"_s, isDefault},
        {u"is_hidden"_s, isHidden},
        {u"is_restricted"_s, isRestricted},
    };
}

namespace {

// A copy with the given fields replaced; a field is marked as edited when it
// is given (`markGiven`) or, for a derived change, when its value moves.
DropdownOptionModel copiedWith(const DropdownOptionModel &from, const DropdownOptionModel::Changes &changes, bool markGiven)
{
    DropdownOptionModel copy = from;
    const auto change = [&copy, markGiven](auto &field, const auto &given, const QString &key) {
        // The comparison has to come before the assignment, while `field` still holds the old
        // value. With `markGiven` off, order 3 given as 3 adds no mark; given as 4 it does.
        if (given && (markGiven || *given != field)) {
            field = *given;
            copy.editedKeys.insert(key);
        }
    };
    change(copy.label, changes.label, u"label"_s);
    change(copy.colorHex, changes.colorHex, u"color"_s);
    change(copy.order, changes.order, u"order"_s);
    change(copy.isDefault, changes.isDefault, u"is_default"_s);
    change(copy.isHidden, changes.isHidden, u"is_hidden"_s);
    change(copy.isRestricted, changes.isRestricted, u"is_restricted"_s);
    // Set outside the helper because it has no JSON key to mark.
    copy.showActions = changes.showActions.value_or(from.showActions);
    return copy;
}

} // namespace

DropdownOptionModel DropdownOptionModel::copyWith(const Changes &changes) const
{
    return copiedWith(*this, changes, true);
}

DropdownOptionModel DropdownOptionModel::copyWithDerived(const Changes &changes) const
{
    return copiedWith(*this, changes, false);
}

QColor DropdownOptionModel::color() const
{
    const std::optional<QRgb> argb = parseHexColor(colorHex);
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore. The
    // inner value() cannot throw, since the default code parses.
    return QColor::fromRgba(argb.value_or(parseHexColor(kDefaultColorHex).value()));
}
