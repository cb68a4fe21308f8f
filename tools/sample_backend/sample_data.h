#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The sample's own settings, read from its INI file. The sample password
// lives here, never in the application.
struct SampleSettings
{
    QString userPassword;  // key user/password

    // DIR/sample_backend.ini when a data folder holds one, else the file next
    // to the program.
    static QString locate(const QString &dataDir, const QString &programDir);
    // Nothing (and a message in `error`) when the file is missing or names no password.
    static std::optional<SampleSettings> read(const QString &iniPath, QString *error);
};

struct SampleUser
{
    int id = 0;
    QString firstName;
    QString lastName;
    QString email;
    QString password;
    QString contact;
    QString businessName;
    int businessId = 0;
    QString groupName;
    QString inviteCode;

    QString fullName() const;
    // The record "/user/self_detail/" answers with.
    QJsonObject selfDetailJson() const;
};

// A list of JSON records with ids, for features whose sample data needs no
// type of its own.
struct SampleCollection
{
    QList<QJsonObject> records;
    int nextId = 1;

    // Gives the record an "id" (the next free one) unless it has one, appends it
    // and gives the stored record.
    QJsonObject insert(QJsonObject record);
    std::optional<QJsonObject> find(int id) const;
    bool replace(int id, const QJsonObject &record);
    bool remove(int id);
};

// Everything the sample backend serves. Each feature seeds its part when its
// routes are registered.
struct SampleData
{
    SampleSettings settings;
    QString dataDir;  // where features may keep files of this run
    QList<SampleUser> users;
    QHash<QString, SampleCollection> collections;  // keyed by resource name, e.g. "records"

    // E-mail addresses compare without regard to letter case.
    const SampleUser *userByEmail(const QString &email) const;
    const SampleUser *userById(int id) const;
};
