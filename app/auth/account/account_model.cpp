/*
 * Turns a backend answer into an AccountModel and writes a model out as ordered JSON. Reading
 * tries several spellings of a key at the top level, then for names, e-mail and phone falls back
 * to the nested "user" object. Two later steps fill a blank first name from the user's full name
 * and a blank contact person from the resulting names, so their order matters. The answer itself
 * is kept beside the parsed fields.
 */
#include "app/auth/account/account_model.h"

#include "platform/json/json_read.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace {

// The first of `keys` in `object` whose value is not null, as a text; a
// value of another type fails the read.
std::optional<QString> readText(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    // The order of the keys is their precedence: a null "first_name" is passed over in favour of
    // "fname", but an empty text counts as a value and ends the search.
    for (QStringView key : keys) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isString())
            throw AccountError(QStringLiteral("Invalid account details: \"%1\" is not a text").arg(key));
        return value.toString();
    }
    return std::nullopt;
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

std::optional<qint64> readId(const QJsonValue &value)
{
    if (const std::optional<qint64> integer = platform::json::integerValue(value))
        return integer;
    // Anything else goes through its text form: digits give their number, a
    // fraction or a word gives none.
    const QString text = platform::json::toText(value).value_or(QString());
    bool ok = false;
    // A text such as "42" gives 42. An empty text or a number beyond 64 bits fails the conversion,
    // and the id is then absent instead of failing the whole read.
    const qint64 parsed = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

} // namespace

QString AccountModel::fullName() const
{
    // The outer trim removes the joining blank when one part is missing: no first name and "Lee"
    // give " Lee", then "Lee".
    const QString joined = (trimmedOrEmpty(firstName) + u' ' + trimmedOrEmpty(lastName)).trimmed();
    if (!joined.isEmpty())
        return joined;
    return email.value_or(QString());
}

AccountModel AccountModel::fromJson(const StoredRecord &record)
{
    const QJsonObject &answer = record.json();
    const QJsonValue userValue = answer.value(QStringLiteral("user"));
    // A "user" that is not an object is read as an empty one, so the lookups in it find nothing
    // instead of failing.
    const QJsonObject user = userValue.isObject() ? userValue.toObject() : QJsonObject();

    auto firstOf = [&](std::initializer_list<QStringView> keys, QStringView userKey) {
        std::optional<QString> text = readText(answer, keys);
        // An empty top-level text is still a value, so it keeps the user's one from being read.
        if (!text && !userKey.isEmpty())
            text = readText(user, {userKey});
        return text;
    };

    AccountModel model;
    model.stored = record;
    model.firstName = firstOf({u"first_name", u"firstName", u"fname"}, u"first_name");
    model.lastName = firstOf({u"last_name", u"lastName", u"lname"}, u"last_name");
    model.contactPerson = readText(answer, {u"contact_person", u"contactPerson"});
    model.id = readId(answer.value(QStringLiteral("id")));
    model.email = firstOf({u"email"}, u"email");
    model.contact = firstOf({u"contact", u"mobile", u"contact_number"}, u"contact");
    model.country = readText(answer, {u"country"});
    model.state = readText(answer, {u"state"});
    model.city = readText(answer, {u"city"});
    model.businessName = readText(answer, {u"businessName", u"business_name", u"company_name", u"name"});
    model.website = readText(answer, {u"website", u"website_url", u"domain", u"company_domain"});

    // Some answers carry only the user's full name.
    const QJsonValue userName = user.value(QStringLiteral("name"));
    // Takes both names from one source: "Ann Mary Lee" gives "Ann" and "Mary Lee", while a single
    // word clears even a last name read above.
    if (isBlank(model.firstName) && userName.isString()) {
        const QString name = userName.toString().trimmed();
        if (!name.isEmpty()) {
            const QStringList words = name.split(QRegularExpression(QStringLiteral("\\s+")));
            model.firstName = words.first();
            if (words.size() >= 2)
                model.lastName = words.mid(1).join(u' ');
            else
                model.lastName.reset();
        }
    }

    if (isBlank(model.contactPerson))
        model.contactPerson = (trimmedOrEmpty(model.firstName) + u' ' + trimmedOrEmpty(model.lastName)).trimmed();
    // The joined names may be blank too; this second check keeps the contact person absent in that
    // case.
    if (isBlank(model.contactPerson))
        model.contactPerson.reset();
    return model;
}

platform::OrderedJsonObject AccountModel::toJson() const
{
    auto text = [](const std::optional<QString> &value) {
        return value ? platform::OrderedJsonValue(*value) : platform::OrderedJsonValue();
    };
    platform::OrderedJsonObject object;
    object.insert(u"id", id ? platform::OrderedJsonValue(*id) : platform::OrderedJsonValue());
    object.insert(u"first_name", text(firstName));
    object.insert(u"last_name", text(lastName));
    object.insert(u"email", text(email));
    // The phone leaves under "phone", a key that fromJson does not read, so this output is no
    // substitute for the stored record.
    object.insert(u"phone", text(contact));
    object.insert(u"country", text(country));
    object.insert(u"state", text(state));
    object.insert(u"city", text(city));
    object.insert(u"businessName", text(businessName));
    object.insert(u"website", text(website));
    object.insert(u"contactPerson", text(contactPerson));
    return object;
}
