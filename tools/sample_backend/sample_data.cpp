/*
 * Holds the sample backend's data in memory: settings from an INI file, users, and collections of
 * JSON records found by id. Settings are obtained in two steps, locate() choosing a path and
 * read() checking it. Collections search linearly and return copies, so a change goes back through
 * replace(). User lookups return pointers into the user list instead.
 */
#include "tools/sample_backend/sample_data.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSettings>

// The path in `programDir` is returned without checking that it exists; read() reports a missing
// file.
QString SampleSettings::locate(const QString &dataDir, const QString &programDir)
{
    const QString fileName = QStringLiteral("sample_backend.ini");
    if (!dataDir.isEmpty()) {
        const QString inDataDir = QDir(dataDir).filePath(fileName);
        if (QFileInfo::exists(inDataDir))
            return inDataDir;
    }
    return QDir(programDir).filePath(fileName);
}

// `error` must point to a string, since each failure writes to it; on success it is left
// untouched.
std::optional<SampleSettings> SampleSettings::read(const QString &iniPath, QString *error)
{
    // Checked first because QSettings treats a missing file as empty settings and not as an error.
    if (!QFileInfo(iniPath).isFile()) {
        *error = QStringLiteral("settings file not found: %1").arg(iniPath);
        return std::nullopt;
    }
    QSettings ini(iniPath, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        *error = QStringLiteral("settings file cannot be read: %1").arg(iniPath);
        return std::nullopt;
    }
    SampleSettings settings;
    settings.userPassword = ini.value(QStringLiteral("user/password")).toString();
    if (settings.userPassword.isEmpty()) {
        *error = QStringLiteral("no user/password in %1").arg(iniPath);
        return std::nullopt;
    }
    return settings;
}

// Trimming removes the space left over when one of the names is empty.
QString SampleUser::fullName() const
{
    return QStringLiteral("%1 %2").arg(firstName, lastName).trimmed();
}

// The e-mail doubles as the username, and the form id follows from the user id: user 7 gets
// "form-7". The password is not part of the record.
QJsonObject SampleUser::selfDetailJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("username"), email},
        {QStringLiteral("email"), email},
        {QStringLiteral("first_name"), firstName},
        {QStringLiteral("last_name"), lastName},
        {QStringLiteral("full_name"), fullName()},
        {QStringLiteral("name"), fullName()},
        {QStringLiteral("contact"), contact},
        {QStringLiteral("business"), businessId},
        {QStringLiteral("business_name"), businessName},
        {QStringLiteral("invite_code"), inviteCode},
        // The lead-capture form the user's submissions go to.
        {QStringLiteral("form_id"), QStringLiteral("form-%1").arg(id)},
        {QStringLiteral("groups"), QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                                          {QStringLiteral("name"), groupName}}}},
    };
}

QJsonObject SampleCollection::insert(QJsonObject record)
{
    // An id that is missing, not a number, zero or negative counts as none and is replaced.
    const int givenId = record.value(QStringLiteral("id")).toInt();
    if (givenId > 0) {
        // Keeps nextId above every id passed in: with nextId 26, a record with id 40 moves it to
        // 41. No check is made for an id already in use.
        nextId = std::max(nextId, givenId + 1);
    } else {
        record.insert(QStringLiteral("id"), nextId++);
    }
    records.append(record);
    return record;
}

// Returns a copy of the first match; editing it does not touch the collection.
std::optional<QJsonObject> SampleCollection::find(int id) const
{
    for (const QJsonObject &record : records) {
        if (record.value(QStringLiteral("id")).toInt() == id)
            return record;
    }
    return std::nullopt;
}

bool SampleCollection::replace(int id, const QJsonObject &record)
{
    for (QJsonObject &stored : records) {
        if (stored.value(QStringLiteral("id")).toInt() == id) {
            stored = record;
            // Writes the id back, so a record whose "id" is missing or different cannot move to
            // another id.
            stored.insert(QStringLiteral("id"), id);
            return true;
        }
    }
    return false;
}

// nextId is not lowered, so the id of a removed record is not handed out again by insert().
bool SampleCollection::remove(int id)
{
    return records.removeIf([id](const QJsonObject &record) {
        return record.value(QStringLiteral("id")).toInt() == id;
    }) > 0;
}

// The pointer refers to an element of `users` and may dangle once that list changes. No match
// gives nullptr, which callers must check.
const SampleUser *SampleData::userByEmail(const QString &email) const
{
    for (const SampleUser &user : users) {
        if (user.email.compare(email, Qt::CaseInsensitive) == 0)
            return &user;
    }
    return nullptr;
}

const SampleUser *SampleData::userById(int id) const
{
    for (const SampleUser &user : users) {
        if (user.id == id)
            return &user;
    }
    return nullptr;
}
