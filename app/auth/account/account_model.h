#pragma once

// The signed-in user's business account: the contact person, the address,
// the company name and domain. Read tolerantly from the several shapes in
// which the backend answers; every field may be absent.

#include "app/core/stored_record.h"
#include "platform/json/ordered_json.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

// A failed account operation: the server's text, a fixed text or what was
// wrong with the answer. The user is shown its description.
class AccountError : public std::runtime_error
{
public:
    explicit AccountError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }

    const QString &text() const { return m_text; }
    // "Exception: " followed by the text.
    QString description() const { return QStringLiteral("Exception: ") + m_text; }

private:
    QString m_text;
};

struct AccountModel
{
    std::optional<qint64> id; // the business record's id
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> contact; // the phone number as the backend stores it
    std::optional<QString> country;
    std::optional<QString> state;
    std::optional<QString> city;
    std::optional<QString> businessName;
    std::optional<QString> website;
    std::optional<QString> contactPerson; // never blank: absent instead
    // The record as the answer held it: an update starts from it.
    StoredRecord stored;

    // First and last name, trimmed and joined by a blank; the e-mail when
    // both are empty; "" when there is no e-mail either.
    QString fullName() const;

    // The account an answer holds (the record a reader took in with
    // StoredRecord::fromAnswer, kept as the model's stored record). Throws
    // AccountError when a value other than the id is neither a text nor null.
    static AccountModel fromJson(const StoredRecord &answer);
    // "id", "first_name", "last_name", "email", "phone", "country", "state",
    // "city", "businessName", "website", "contactPerson" in this order;
    // absent fields as null.
    platform::OrderedJsonObject toJson() const;

    friend bool operator==(const AccountModel &, const AccountModel &) = default;
};
