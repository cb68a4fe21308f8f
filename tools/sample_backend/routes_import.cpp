// Bulk import: the three upload endpoints, the Google Sheet tabs and rows,
// and the saved sheet imports with their delete and sync.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Answers uploads by checking their parts and counting their rows, and keeps a record only for
// those that name a sheet. These saved imports live in one collection of the shared SampleData,
// which is seeded at registration and then listed, deleted from and marked as synced by id. The
// sheet tabs and their rows are fixed samples built in code, independent of what was uploaded. The
// handlers refer to the data directly, so it must outlive their use.
const QString kImportConfigs = QStringLiteral("google_sheet_configs");

// UTC to the second with a trailing Z, the same form as the seeded times, such as
// "2026-11-01T09:30:00Z".
QString importNow() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

// Seeds only an empty collection, so a repeated call neither duplicates the samples nor touches
// saved imports.
void seedImportConfigs(SampleData &data)
{
    SampleCollection &configs = data.collections[kImportConfigs];
    if (!configs.records.isEmpty())
        return;
    const QList<std::pair<const char *, int>> seeds{{"Webinar sign-ups", 148}, {"Trade show leads", 62}, {"Partners Q3", 17}};
    int day = 1;
    for (const auto &[tab, total] : seeds) {
        // Pads the day to two digits, as ISO dates require: the days 1, 8 and 15 become "01", "08"
        // and "15". The same number, unpadded, also makes the sheet URLs differ.
        const QString when = QStringLiteral("2026-11-%1T09:30:00Z").arg(day, 2, 10, QLatin1Char('0'));
        configs.insert(QJsonObject{
            {QStringLiteral("user"), QStringLiteral("sample")},
            {QStringLiteral("deleted"), false},
            {QStringLiteral("created_on"), when},
            {QStringLiteral("updated_at"), when},
            {QStringLiteral("file_name"), QString::fromLatin1(tab) + QStringLiteral(".csv")},
            {QStringLiteral("sheet_url"), QStringLiteral("https://docs.google.com/spreadsheets/d/sample%1/edit").arg(day)},
            {QStringLiteral("sheet_tab_name"), QString::fromLatin1(tab)},
            {QStringLiteral("total_records"), total},
            {QStringLiteral("last_sync_at"), when},
            {QStringLiteral("product_tags"), QJsonArray{QStringLiteral("Enterprise")}},
            {QStringLiteral("mapping"), QJsonObject()},
            {QStringLiteral("assignment_config"), QJsonObject()},
        });
        // Steps a week per entry, so the seeds are stored oldest first, as the list route expects.
        // Five entries fit into the month; a sixth would get day 36.
        day += 7;
    }
}

// Returns the first part with that name, or nullptr if there is none. The pointer refers into the
// request and is valid only as long as the request's parts are.
const loopback::MultipartPart *importPart(const RecordedRequest &request, const QString &name)
{
    for (const auto &part : request.parts) {
        if (part.name == name)
            return &part;
    }
    return nullptr;
}

// An upload needs its parts and a mapping object; the records are counted,
// not kept.
Answer importUploadAnswer(SampleData &data, const RecordedRequest &request)
{
    // Stops at the first missing part and names it in the answer. The code below dereferences
    // these four parts without a check, so a name taken off this list needs a null check there.
    for (const char *name : {"assignment_config", "product_tags", "mapping", "file"}) {
        if (!importPart(request, QString::fromLatin1(name)))
            return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Missing part: %1").arg(name)}}, 400);
    }
    const QJsonDocument mapping = QJsonDocument::fromJson(importPart(request, QStringLiteral("mapping"))->data);
    // Malformed JSON parses to a null document and fails isObject(), so it gets the same answer as
    // an array or an empty object: an import must map something.
    if (!mapping.isObject() || mapping.object().isEmpty())
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Map at least one column.")}}, 400);
    const QByteArray file = importPart(request, QStringLiteral("file"))->data;
    // Counts CRLF line ends, not parsed records: "a\r\nb\r\n" gives 2, and a file with bare \n
    // line ends gives 0.
    const int rows = int(file.count("\r\n"));
    // The optional sheet_url part marks an upload that came from a sheet, and only that kind is
    // saved for later syncs. A plain file gets the same 202 answer but leaves nothing behind.
    if (const auto *url = importPart(request, QStringLiteral("sheet_url"))) {
        const auto *tab = importPart(request, QStringLiteral("sheet_tab_name"));
        // Uses the same fields as the seeded entries, so the list shows both kinds alike. A
        // missing tab name becomes "Sheet"; tags or an assignment that do not parse become an
        // empty array or object and do not fail the upload.
        data.collections[kImportConfigs].insert(QJsonObject{
            {QStringLiteral("user"), QStringLiteral("sample")},
            {QStringLiteral("deleted"), false},
            {QStringLiteral("created_on"), importNow()},
            {QStringLiteral("updated_at"), importNow()},
            {QStringLiteral("file_name"), importPart(request, QStringLiteral("file"))->filename},
            {QStringLiteral("sheet_url"), QString::fromUtf8(url->data)},
            {QStringLiteral("sheet_tab_name"), tab ? QString::fromUtf8(tab->data) : QStringLiteral("Sheet")},
            {QStringLiteral("total_records"), rows},
            {QStringLiteral("last_sync_at"), importNow()},
            {QStringLiteral("product_tags"), QJsonDocument::fromJson(importPart(request, QStringLiteral("product_tags"))->data).array()},
            {QStringLiteral("mapping"), mapping.object()},
            {QStringLiteral("assignment_config"),
             QJsonDocument::fromJson(importPart(request, QStringLiteral("assignment_config"))->data).object()},
        });
    }
    return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Import queued")},
                                    {QStringLiteral("records"), rows}},
                        202);
}

// The first row holds the column names and the rows below follow its order and width. The phone
// numbers are text like the other cells. Any tab but "Follow-ups" gets the contacts table, unknown
// names included.
QJsonArray importSheetValues(const QString &tab)
{
    if (tab == u"Follow-ups")
        return QJsonArray{QJsonArray{"First Name", "Email", "Remarks"},
                          QJsonArray{"Imani", "imani@example.org", "Call back Tuesday"},
                          QJsonArray{"Tomas", "tomas@example.org", "Sent brochure"}};
    return QJsonArray{QJsonArray{"First Name", "Last Name", "Email", "Mobile", "City"},
                      QJsonArray{"Ada", "Lovelace", "ada@example.org", "7700900123", "London"},
                      QJsonArray{"Grace", "Hopper", "grace@example.org", "2025550143", "Arlington"},
                      QJsonArray{"Alan", "Turing", "alan@example.org", "7700900456", "Wilmslow"}};
}

} // namespace

// The three upload paths share one handler that is not told which path was called, so contacts,
// records and companies are treated alike.
void registerImportRoutes(SampleServer &server, SampleData &data)
{
    seedImportConfigs(data);
    for (const char *path : {"/contacts/bulk_upload/", "/records/bulk_upload/", "/companies/bulk_upload/"}) {
        server.handleSignedIn("POST", QString::fromLatin1(path),
                              [&data](const RecordedRequest &request, int) { return importUploadAnswer(data, request); });
    }
    server.handleSignedIn("GET", QStringLiteral("/google/sheets/*"), [](const RecordedRequest &request, int) {
        // A sheet id that starts with "private" plays the sheet without access, which lets a
        // client exercise its 403 handling. Any other id gets the same two tabs.
        if (request.captures.value(0).startsWith(u"private"))
            return Answer::json(QJsonObject{{QStringLiteral("detail"), QStringLiteral("Not shared")}}, 403);
        // "Follow-ups" must match the name tested in importSheetValues; if only one of them were
        // renamed, that tab would show the contacts table.
        return Answer::json(QJsonObject{{QStringLiteral("sheets"), QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("Contacts")}},
                                                                              QJsonObject{{QStringLiteral("title"), QStringLiteral("Follow-ups")}}}}});
    });
    server.handleSignedIn("GET", QStringLiteral("/google/sheet-data/*/*/"), [](const RecordedRequest &request, int) {
        // Capture 1 is the second wildcard, the tab name. The sheet id in capture 0 is not used,
        // so equal tab names give equal rows for different sheets.
        return Answer::json(QJsonObject{{QStringLiteral("values"), importSheetValues(request.captures.value(1))}});
    });
    server.handleSignedIn("GET", QStringLiteral("/google-sheet-configs/"), [&data](const RecordedRequest &request, int) {
        // Works on a copy, so the reversal gives the newest import first without disturbing the
        // stored order.
        QList<QJsonObject> rows = data.collections[kImportConfigs].records;
        std::reverse(rows.begin(), rows.end());
        return pagedAnswer(request, rows);
    });
    server.handleSignedIn("DELETE", QStringLiteral("/google-sheet-configs/*/"), [&data](const RecordedRequest &request, int) {
        // Takes the record out entirely and does not set its "deleted" field. The result of
        // remove() picks the answer, so deleting the same import twice ends in not found the
        // second time.
        return data.collections[kImportConfigs].remove(request.captures.value(0).toInt()) ? Answer::noContent(204)
                                                                                          : Answer::notFound();
    });
    server.handleSignedIn("POST", QStringLiteral("/google-sheet-configs/*/sync/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &configs = data.collections[kImportConfigs];
        const int id = request.captures.value(0).toInt();
        // The lookup gives a copy, so the new time is lost without the replace() below.
        auto config = configs.find(id);
        if (!config)
            return Answer::notFound();
        // Only the sync time moves; no sheet is read, and total_records and updated_at stay as
        // they were.
        config->insert(QStringLiteral("last_sync_at"), importNow());
        configs.replace(id, *config);
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Sync started")}}, 200);
    });
}
