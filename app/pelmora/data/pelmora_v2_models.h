#pragma once

// The outreach pipeline's records: discovered companies and people, outreach
// e-mails, the pipeline configuration, sender mailboxes, outreach templates,
// AI-generated templates and connectable Gmail accounts. Plain values read
// strictly (see pelmora_json.h). The configuration and a sender are edited:
// each keeps the answer's object it was read from (`stored`, filled by the
// service's list reader), which an edit's body starts from.
//
// Each fromJson throws std::invalid_argument when a key holds the wrong type
// or a required value is missing; one bad element spoils its whole list.

#include "app/core/stored_record.h"
#include "app/pelmora/data/pelmora_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

struct PelmoraV2Company {
    qint64 id = 0;
    QString companyName;
    QString website;
    QString status;
    bool contactFound = false;
    int contactCount = 0;
    std::optional<QString> city;    // from "extra_info"
    std::optional<QString> country; // from "extra_info"
    QDateTime createdOn;

    static PelmoraV2Company read(PelmoraReader &r);
    static PelmoraV2Company fromJson(const QJsonObject &json);
    bool operator==(const PelmoraV2Company &) const = default;
};

struct PelmoraV2People {
    qint64 id = 0;
    QString name;
    QString role;
    QString email;
    QString status;
    std::optional<QString> emailStatus;
    QString companyName;
    QDateTime createdOn;

    static PelmoraV2People read(PelmoraReader &r);
    static PelmoraV2People fromJson(const QJsonObject &json);
    bool operator==(const PelmoraV2People &) const = default;
};

struct PelmoraV2Email {
    qint64 id = 0;
    QString subject;
    QString body; // the first present of body, body_html, html_body, content
    QString toEmail;
    QString status;
    QString senderEmail;
    QString personName;
    QString companyName;
    std::optional<QDateTime> scheduledEta;
    std::optional<QDateTime> sendDate;
    bool opened = false;
    int openCount = 0;
    QDateTime createdOn;

    // The time that places the e-mail: scheduled, else sent, else created.
    QDateTime activeTime() const { return scheduledEta ? *scheduledEta : sendDate ? *sendDate : createdOn; }

    static PelmoraV2Email read(PelmoraReader &r);
    static PelmoraV2Email fromJson(const QJsonObject &json);
    bool operator==(const PelmoraV2Email &) const = default;
};

struct PelmoraV2Config {
    qint64 id = 0;
    QString prompt;
    QString roles;
    QString timezone;
    QString enrichTime;
    QString windowStart;
    QString windowEnd;
    int maxCompanies = 0;
    int maxEmails = 0;
    int maxPeoplePerCompany = 0;
    QString discoveryMode;
    QString sendMode;
    QStringList runDays;
    bool active = false;
    QString overrideEmail;
    StoredRecord stored; // the record as the answer held it

    static PelmoraV2Config read(PelmoraReader &r);
    static PelmoraV2Config fromJson(const QJsonObject &json);
    bool operator==(const PelmoraV2Config &) const = default;
};

struct PelmoraV2Sender {
    qint64 id = 0;
    QString senderType; // "resend", "smtp" or "gmail", in any case
    QString email;
    bool isActive = false;
    int dailyCapacity = 0;
    int sentToday = 0;
    std::optional<QDateTime> lastSend;
    bool isWarming = false;
    std::optional<QDateTime> warmingStartedAt;
    std::optional<QString> smtpHost;
    std::optional<int> smtpPort;
    std::optional<QString> smtpSecurity;
    QMap<QString, int> warmingRule; // week "1".."5" -> daily cap
    int coolDownLimit = 100;
    int coolDownDays = 6;
    std::optional<qint64> gmailIntegrationId;
    StoredRecord stored; // the record as the answer held it

    static PelmoraV2Sender read(PelmoraReader &r);
    static PelmoraV2Sender fromJson(const QJsonObject &json);
    bool operator==(const PelmoraV2Sender &) const = default;
};

struct PelmoraV2Template {
    qint64 id = 0;
    QString templateName;
    QString templateStatus;
    QString templateSubject;
    QString templateBody;
    // "template_variables"."ai_blocks": block key -> prompt, in the answer's order.
    QList<std::pair<QString, QJsonValue>> aiBlocks;
    bool isActive = false;
    bool isDefault = false;
    QString createdOn; // kept as written

    static PelmoraV2Template read(PelmoraReader &r);
    static PelmoraV2Template fromJson(const QJsonObject &json);
    bool operator==(const PelmoraV2Template &) const = default;
};

struct PelmoraV2GeneratedTemplate {
    qint64 id = 0;
    QString name;
    QString subject;
    QString body;
    bool isDefault = false;

    static PelmoraV2GeneratedTemplate read(PelmoraReader &r);
    static PelmoraV2GeneratedTemplate fromJson(const QJsonObject &json);
    bool operator==(const PelmoraV2GeneratedTemplate &) const = default;
};

struct PelmoraV2GmailAccount {
    qint64 id = 0;
    QString email;

    static PelmoraV2GmailAccount read(PelmoraReader &r);
    static PelmoraV2GmailAccount fromJson(const QJsonObject &json);
    bool operator==(const PelmoraV2GmailAccount &) const = default;
};
