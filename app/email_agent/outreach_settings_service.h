#pragma once

// The e-mail agent's settings record on "/hiring-outreach-settings/", the
// integrations status beside it and the request that queues a run at once,
// with the conversions between the backend's 24-hour "HH:MM" times and the
// "9:00 AM" times the screens show.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/core/load_result.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

// One settings record. A present key of the wrong JSON type makes the
// record unreadable (fromJson throws std::invalid_argument).
struct OutreachSettingsModel {
    qint64 id = 0;
    bool discoveryEnabled = false;
    QString discoveryTime;
    bool outreachEnabled = false;
    bool sendLinkedin = false;
    int maxEmailsPerDay = 0;
    QString emailSendWindowStart;
    QString emailSendWindowEnd;
    QJsonObject advancedSearchSettings;
    StoredRecord stored; // the record as the answer held it (set by the reader)

    static OutreachSettingsModel fromJson(const QJsonObject &json);
};

struct OutreachIntegrationsStatusModel {
    bool linkedinConnected = false;

    static OutreachIntegrationsStatusModel fromJson(const QJsonObject &json);
};

class OutreachSettingsService
{
public:
    // The first record of the list; none when there is none or it fails.
    // The first settings record, none when the backend holds none, or why
    // the load failed.
    QCoro::Task<LoadResult<std::optional<OutreachSettingsModel>>> fetchSettings() const;
    QCoro::Task<LoadResult<OutreachIntegrationsStatusModel>> fetchIntegrationsStatus() const;
    // PATCH of part of the record; on any 2xx answer the stored record after
    // it (see StoredRecord::updatedBy), else why it failed.
    QCoro::Task<LoadResult<StoredRecord>> patchSettings(qint64 id, edit_body::EditBody body) const;
    // The queued task's id, from a 200, 201 or 202 answer that carries one,
    // else why no run was queued.
    QCoro::Task<LoadResult<QString>> runNow(qint64 id) const;
    // The search filters (`settings`: the body of the stored filters with the
    // user's changes), sent as a PATCH of the one key
    // "advanced_search_settings" so the rest of the record stays as it is;
    // the stored record after it, as patchSettings gives it.
    QCoro::Task<LoadResult<StoredRecord>> putAdvancedSearchSettings(qint64 id, StoredRecord stored,
                                                                   platform::OrderedJsonObject settings) const;

    // "09:00:00" → "9:00 AM"; "" stays ""; a text without ":" is unchanged.
    static QString apiTimeToDisplay(const QString &text);
    // "1:05 PM" → "13:05", "18:45" → "18:45"; a text without ":" is unchanged.
    static QString displayTimeToApi(const QString &text);

private:
    ApiService m_api;
};
