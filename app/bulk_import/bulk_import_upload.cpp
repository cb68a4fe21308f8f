// The upload of a prepared import and the Google Sheet steps of
// BulkImportController.

#include "app/bulk_import/bulk_import_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/shared_pref.h"

#include "platform/csv/csv_writer.h"
#include "platform/log/logger.h"

#include <QCoro/QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>

#include <memory>

namespace {

// QJsonDocument takes an array or an object at its top level. A value that is neither becomes an
// empty object, {}.
QByteArray uploadCompact(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// The name goes into the header unescaped, so it has to be a plain field name like the literals
// submitImport passes. Text from the user belongs in the body.
void uploadAddText(QHttpMultiPart *form, const QString &name, const QByteArray &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value);
    form->append(part);
}

// A file name as a quoted-string of a Content-Disposition header.
QString uploadQuotedName(QString name)
{
    name.remove(u'\r').remove(u'\n');
    name.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return name;
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new entity
// here. Contacts take the address after the switch.
QString BulkImportController::uploadAddress() const
{
    switch (importEntity()) {
    case BulkImportEntity::lead: return ApiPath::leadsBulkUpload();
    case BulkImportEntity::company: return ApiPath::companiesBulkUpload();
    case BulkImportEntity::contact: break;
    }
    return ApiPath::bulkUpload();
}

// submitImport sends CSV text whatever was picked, so a spreadsheet's ending is changed to match:
// "Leads.XLSX" and "Leads.xls" both become "Leads.csv". A name with another ending is kept.
QString BulkImportController::uploadFileName(const QString &pickedName)
{
    static const QRegularExpression spreadsheet(QStringLiteral("\\.xlsx?$"), QRegularExpression::CaseInsensitiveOption);
    QString name = pickedName;
    name.replace(spreadsheet, QStringLiteral(".csv"));
    return name;
}

// Checks that the parsed rows belong to the chosen source, reduces them to the mapped columns and
// posts them as a multipart form. The result is true for an accepted upload; otherwise uploadError
// holds the reason, except when an upload was already running or the controller went away during
// the wait.
QCoro::Task<bool> BulkImportController::submitImport(ImportContactType type)
{
    if (isUploading())
        co_return false;
    // Set before the first suspension, so a second call made while this one waits is turned away
    // above.
    isUploading.set(true);
    uploadError.set(QString());
    // The controller may be destroyed during the wait, and its members must not be touched after
    // that. The exits below go through finish, which tests this pointer before it clears
    // isUploading.
    QPointer<BulkImportController> alive(this);
    const auto finish = [&](bool ok, const QString &error = {}) {
        if (!alive)
            return ok;
        if (!ok && !error.isEmpty())
            uploadError.set(error);
        isUploading.set(false);
        return ok;
    };

    QString fileName;
    QString tabTitle;
    switch (type) {
    case ImportContactType::google:
        co_return finish(false, QStringLiteral("Google Contacts import coming soon"));
    case ImportContactType::file:
        // m_rowsTab names the sheet tab the rows came from and is empty for rows of a file. A name
        // in it means the rows on hand are a sheet's, even if a file was picked earlier.
        if (!pickedFile || parsedRows().isEmpty() || !m_rowsTab.isEmpty())
            co_return finish(false, QStringLiteral("No file selected or parsed."));
        fileName = uploadFileName(pickedFile->name);
        break;
    case ImportContactType::sheet:
        if (selectedTab())
            tabTitle = selectedTab()->value(QStringLiteral("title")).toString();
        // The rows must be the selected tab's own: rows of another tab (or of
        // a file) never go up under this tab's name.
        if (sheetUrl().isEmpty() || !selectedTab() || parsedRows().isEmpty() || m_rowsTab != tabTitle
            || isLoadingSheetData())
            co_return finish(false, QStringLiteral("No Google Sheet URL, tab selected, or rows parsed."));
        fileName = (tabTitle.isEmpty() ? QStringLiteral("google_sheet") : tabTitle) + QStringLiteral(".csv");
        break;
    }

    // Kept columns and the mapping, walking the header row.
    const QStringList names = headerNames();
    // The mapping is keyed by column position, not by name. Walking the header positions keeps the
    // JSON, its order and the kept columns in step: with Name, Notes and Email, where Notes is
    // ignored, kept becomes 0 and 2.
    const QMap<int, ColumnMappingEntry> mapping = columnMapping();
    QList<int> kept;
    QJsonObject mappingJson;
    QStringList mappingOrder;
    for (int i = 0; i < names.size(); ++i) {
        const auto it = mapping.constFind(i);
        if (it == mapping.cend() || it->attribute.isEmpty() || it->attribute == kIgnore)
            continue;
        QString value = it->attribute;
        // The mapping stores the label the user sees, while the server is sent the attribute's
        // value. The first attribute with that label wins, and a label not found in the list is
        // sent as it stands.
        for (const DropdownOptionModel &attribute : mappingAttributes) {
            if (attribute.label == it->attribute) {
                value = attribute.value;
                break;
            }
        }
        mappingJson.insert(names.at(i),
                           QJsonObject{{QStringLiteral("attribute"), value},
                                       {QStringLiteral("countryCode"),
                                        it->countryCode ? QJsonValue(*it->countryCode) : QJsonValue()}});
        mappingOrder.append(names.at(i));
        kept.append(i);
    }
    // Members in column order (a Qt object would sort them by name).
    QByteArray mappingText = "{";
    for (qsizetype m = 0; m < mappingOrder.size(); ++m) {
        if (m > 0)
            mappingText += ',';
        // Wrapping the name in an array lets Qt do the quoting and escaping: ["Full name"] loses
        // its first and last character and leaves "Full name" with its quotes, ready to be a
        // member key.
        mappingText += QJsonDocument(QJsonArray{mappingOrder.at(m)}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        mappingText += ':' + uploadCompact(mappingJson.value(mappingOrder.at(m)));
    }
    mappingText += '}';

    // The kept columns only, with the header row's unique names.
    const platform::csv::Table &rows = parsedRows();
    platform::csv::Table reduced;
    // Row 0 takes its cells from headerNames instead of the parsed header, so the CSV columns
    // carry exactly the names used as keys in the mapping. Later rows are copied by the same
    // positions.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (int i : kept)
            reduced.appendCell(r == 0 ? QStringView(names.value(i)) : rows.cell(r, i));
        reduced.endRow();
    }
    const QByteArray csv = platform::csv::writeCsv(reduced);

    QJsonArray assignees;
    for (qint64 id : assigneeIds)
        assignees.append(id);
    // The ids are sent even when automatic assignment is off; the enabled member tells the two
    // cases apart. With ids 3 and 7 and the switch on, the text is
    // {"enabled":true,"method":"ROUND_ROBIN","assignees":[3,7]}.
    const QByteArray assignment = "{\"enabled\":" + QByteArray(isAutoAssignEnabled() ? "true" : "false")
                                  + ",\"method\":\"ROUND_ROBIN\",\"assignees\":" + uploadCompact(assignees) + "}";
    const QByteArray tags = uploadCompact(QJsonArray::fromStringList(selectedTags.values()));

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // The sheet's link and tab go along only for a sheet import. A file import omits both parts
    // instead of sending them empty.
    if (type == ImportContactType::sheet) {
        uploadAddText(form, QStringLiteral("sheet_url"), sheetUrl().toUtf8());
        uploadAddText(form, QStringLiteral("sheet_tab_name"), tabTitle.toUtf8());
    }
    uploadAddText(form, QStringLiteral("assignment_config"), assignment);
    uploadAddText(form, QStringLiteral("product_tags"), tags);
    uploadAddText(form, QStringLiteral("mapping"), mappingText);
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(uploadQuotedName(fileName)));
    filePart.setBody(csv);
    form->append(filePart);

    // Its own client and bearer header: no refresh and no request log, so
    // the token never reaches a log line.
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(uploadAddress())};
    request.setRawHeader("Authorization", "Bearer " + SharedPref::readString(PrefKeys::userAccessTokenKey).toUtf8());
    // Declared after the network manager, so the reply is destroyed first on every exit, while its
    // manager still exists.
    std::unique_ptr<QNetworkReply> reply(network.post(request, form));
    // The form has to live until the request has been sent. With the reply as its parent it stays
    // alive during the wait and is deleted together with the reply.
    form->setParent(reply.get());
    co_await qCoro(reply.get()).waitForFinished();
    // There is no one left to report to, so even an upload the server accepted ends as false here.
    if (!alive)
        co_return false;
    // Without an HTTP answer the attribute is missing and converts to 0. That separates a
    // connection failure from a refusal by the server, which has a real status.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        platform::log::warning(QStringLiteral("BulkImportController.submitImport error: "), reply->errorString());
        co_return finish(false, QStringLiteral("An error occurred during upload: ") + reply->errorString());
    }
    // Every 2xx is an accepted upload: reading a 201 as a failure would invite
    // the user to import the same rows twice.
    if (status >= 200 && status < 300)
        co_return finish(true);
    // A refusal shows the server's own message if the body is an object with a non-empty text
    // under "message". Otherwise the status is shown, as in "Upload failed (500)".
    const QJsonDocument body = QJsonDocument::fromJson(reply->readAll());
    const QJsonValue message = body.isObject() ? body.object().value(QStringLiteral("message")) : QJsonValue();
    if (message.isString() && !message.toString().isEmpty())
        co_return finish(false, message.toString());
    co_return finish(false, QStringLiteral("Upload failed (%1)").arg(status));
}

// ---- Saved sheet imports --------------------------------------------------------

QCoro::Task<void> BulkImportController::fetchGoogleSheetConfigs(bool isRefresh)
{
    // A refresh starts the list over and voids every load still out; a
    // further page waits for nothing and runs one at a time, so no page is
    // asked twice or skipped and a stale page never lands on a fresh list.
    // The first page of a list not yet loaded is a start over too: it shows
    // the list's busy state.
    constexpr int kRefresh = 0;
    constexpr int kFurther = 1;
    // A further page is refused once the list has ended, or while a start over or another further
    // page is out. A refresh skips these tests.
    if (!isRefresh && (!hasMoreConfigs || isLoadingConfigs() || m_configLoads.isRunning(kFurther)))
        co_return;
    isRefresh = isRefresh || configsPage == 1;
    const int page = isRefresh ? 1 : configsPage;
    // Only a start over is tied to isLoadingConfigs. Loading page 2 or later leaves that flag
    // alone, so the list already on screen need not look busy.
    const NewestLoad::Ticket ticket =
        isRefresh ? m_configLoads.begin(isLoadingConfigs, kRefresh) : m_configLoads.begin(kFurther);
    QPointer<BulkImportController> alive(this);
    const QString address = ApiPath::googleSheetConfigs() + QStringLiteral("?page=%1&page_size=%2")
                                                              .arg(QString::number(page), QString::number(kConfigsPageSize));
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    if (!alive)
        co_return;
    // Captures by value and uses the bare this, so it may be called only after the alive check
    // above.
    const auto finish = [this, ticket, isRefresh] {
        if (isRefresh)
            m_configLoads.finish(ticket, isLoadingConfigs);
        else
            m_configLoads.finish(ticket);
    };
    // A newer start over has replaced this load. Its answer is dropped without touching the list,
    // the page counter or the load state, but the ticket is still handed back.
    if (!m_configLoads.isCurrent(ticket)) {
        finish();
        co_return;
    }
    const ConfigsLoadState failed = isRefresh ? ConfigsLoadState::refreshFailed : ConfigsLoadState::loadFailed;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    const QJsonValue results = doc.isObject() ? doc.object().value(QStringLiteral("results")) : QJsonValue();
    // A 200 whose body holds no results array counts as a failure too. Otherwise an unreadable
    // answer would look like an empty list.
    if (response.statusCode != 200 || !results.isArray()) {
        if (response.statusCode == 200)
            platform::log::warning(QStringLiteral("BulkImportController.fetchGoogleSheetConfigs error: "),
                                   QStringLiteral("the answer holds no results list"));
        // configsFailure is written only for a start over. A further page that fails reports
        // through configsLoadState and leaves the rows already loaded in place.
        if (isRefresh)
            configsFailure.set(response.statusCode == 200 ? QStringLiteral("The answer could not be read.")
                                                          : responseFailureReason(response));
        configsLoadState.set(failed);
        finish();
        co_return;
    }
    try {
        // The whole page is converted before sheetConfigs changes. If one record throws, the old
        // list and configsPage both stay as they were, so the next try asks for the same page
        // again.
        QList<GoogleSheetConfigModel> models;
        for (const QJsonValue &value : results.toArray())
            models.append(GoogleSheetConfigModel::fromJson(value.toObject()));
        if (isRefresh) {
            configsFailure.set(std::nullopt);
            sheetConfigs.assignAll(models);
        } else {
            sheetConfigs.addAll(models);
        }
        // Only the presence of "next" matters; its content is not followed, because the address is
        // built from configsPage. A first page whose "next" is null sets hasMoreConfigs to false
        // and the state to noMoreData, even on a refresh.
        const QJsonValue next = doc.object().value(QStringLiteral("next"));
        hasMoreConfigs = !next.isNull() && !next.isUndefined();
        configsPage = page + 1;
        configsLoadState.set(!hasMoreConfigs ? ConfigsLoadState::noMoreData
                             : isRefresh     ? ConfigsLoadState::refreshCompleted
                                             : ConfigsLoadState::loadCompleted);
    } catch (const std::exception &e) {
        platform::log::warning(QStringLiteral("BulkImportController.fetchGoogleSheetConfigs error: "), QString::fromUtf8(e.what()));
        if (isRefresh)
            configsFailure.set(QString::fromUtf8(e.what()));
        configsLoadState.set(failed);
    }
    finish();
}

// The result speaks for the deletion alone. The reload of the list is started but not awaited, so
// a failure there shows in the list's own state and not in this result.
QCoro::Task<ActionResult> BulkImportController::deleteGoogleSheetConfig(qint64 id)
{
    QPointer<BulkImportController> alive(this);
    const ApiResponse response = co_await ApiService().deleteRequest(ApiPath::deleteGoogleSheetConfig(id));
    if (response.statusCode == 200 || response.statusCode == 204) {
        if (alive)
            [[maybe_unused]] auto reload = fetchGoogleSheetConfigs(true);
        co_return ActionResult::done();
    }
    const QString why = responseFailureReason(response);
    platform::log::warning(QStringLiteral("Error deleting google sheet config: "), why);
    co_return ActionResult::failed(why);
}

// Posts an empty object, since the id in the address says which import to sync. The saved list is
// not reloaded here, so its records keep their earlier lastSyncAt until the next fetch.
QCoro::Task<ActionResult> BulkImportController::syncGoogleSheetConfig(qint64 id)
{
    const ApiResponse response =
        co_await ApiService().postRequest(QJsonObject(), ApiPath::syncGoogleSheetConfig(id), true);
    if (response.statusCode == 200 || response.statusCode == 201)
        co_return ActionResult::done();
    const QString why = responseFailureReason(response);
    platform::log::warning(QStringLiteral("Error syncing google sheet config: "), why);
    co_return ActionResult::failed(why);
}

// ---- Link, tabs and rows ----------------------------------------------------------

void BulkImportController::extractGSheetId(const QString &link)
{
    if (!link.isEmpty()) {
        // Takes the run of letters, digits, underscores and hyphens after the first matching
        // "/d/": "/d/abc-1/edit#gid=0" gives "abc-1".
        static const QRegularExpression idPattern(QStringLiteral("/d/([a-zA-Z0-9_-]+)"));
        const QRegularExpressionMatch match = idPattern.match(link);
        if (match.hasMatch()) {
            const QString id = match.captured(1);
            // An edit that leaves the id alone, such as a different ending of the link, keeps the
            // tabs, the selected tab and its rows.
            if (id == sheetId())
                return;
            sheetId.set(id);
            sheetError.set(std::nullopt);
            // The fetch clears the old tabs and rows itself before its first wait, so the clean-up
            // at the end is needed only for an empty or unusable link.
            [[maybe_unused]] auto tabs = fetchGSheetTabs(id);
            return;
        }
        sheetId.set(QString());
        sheetError.set(QStringLiteral("Invalid Google Sheet URL \u2013 look for /d/ part"));
    } else {
        sheetId.set(QString());
        sheetError.set(std::nullopt);
    }
    // Answers to the earlier link no longer count.
    m_tabsLoads.cancel(isLoadingTabs);
    m_rowsLoads.cancel(isLoadingSheetData);
    sheetTabs.clear();
    selectedTab.set(std::nullopt);
    m_rowsTab.clear();
    parsedRows.set({});
}

// The id is taken by value because the coroutine uses it again after the wait, when the caller's
// string may be gone.
QCoro::Task<void> BulkImportController::fetchGSheetTabs(QString id)
{
    const NewestLoad::Ticket load = m_tabsLoads.begin(isLoadingTabs);
    // The rows of the earlier link's tab no longer count, nor keep their busy flag.
    m_rowsLoads.cancel(isLoadingSheetData);
    sheetTabs.clear();
    selectedTab.set(std::nullopt);
    m_rowsTab.clear();
    parsedRows.set({});
    QPointer<BulkImportController> alive(this);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getSheetTabs(id), true);
    // A stale answer leaves at once, without finish, since the tabs and flags now belong to a
    // newer load or to the cancel in extractGSheetId.
    if (!alive || !m_tabsLoads.isCurrent(load)) // a newer link has been given meanwhile
        co_return;
    if (response.isTransportError()) {
        platform::log::warning(QStringLiteral("BulkImportController.fetchGSheetTabs error: "), response.transportError);
        sheetError.set(QStringLiteral("Error fetching sheet data"));
    } else if (response.statusCode == 200) {
        const QJsonDocument doc = QJsonDocument::fromJson(response.body);
        const QJsonValue sheets = doc.isObject() ? doc.object().value(QStringLiteral("sheets")) : QJsonValue();
        if (sheets.isArray()) {
            QList<QJsonObject> tabs;
            for (const QJsonValue &tab : sheets.toArray())
                tabs.append(tab.toObject());
            sheetTabs.assignAll(tabs);
            if (!tabs.isEmpty()) {
                selectedTab.set(tabs.first());
                // The first tab's rows are fetched without waiting. The call runs up to its own
                // request first, so the rows load has begun before the tabs load is finished
                // below. A tab without a title makes it return immediately.
                [[maybe_unused]] auto rows = fetchSheetData(id, tabs.first().value(QStringLiteral("title")).toString());
            }
        } else if (!doc.isObject() || !(sheets.isNull() || sheets.isUndefined())) {
            // An answer that cannot be read is a failed read, not a sheet without tabs.
            platform::log::warning(QStringLiteral("BulkImportController.fetchGSheetTabs error: "),
                                   QStringLiteral("the answer holds no list of tabs"));
            sheetError.set(QStringLiteral("Error fetching sheet data"));
        }
    } else {
        sheetError.set(QStringLiteral("Failed to fetch sheets. Please check if the document is shared as "
                                      "\"Anyone with link -> Viewer\""));
    }
    m_tabsLoads.finish(load, isLoadingTabs);
}

// Each call replaces the rows load before it, so when tabs are switched quickly the answer for the
// last one counts, whatever order the answers arrive in.
QCoro::Task<void> BulkImportController::fetchSheetData(QString id, QString tab)
{
    if (tab.isEmpty())
        co_return;
    const NewestLoad::Ticket load = m_rowsLoads.begin(isLoadingSheetData);
    // Rows and their tab name are emptied together before the request. Until the answer arrives,
    // submitImport finds no rows and refuses a sheet import.
    m_rowsTab.clear();
    parsedRows.set({});
    QPointer<BulkImportController> alive(this);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getSheetData(id, tab), true);
    if (!alive || !m_rowsLoads.isCurrent(load)) // another tab or link has been chosen meanwhile
        co_return;
    if (response.isTransportError()) {
        platform::log::warning(QStringLiteral("BulkImportController.fetchSheetData error: "), response.transportError);
        sheetError.set(QStringLiteral("Error fetching sheet content"));
    } else if (response.statusCode == 200) {
        const QJsonDocument doc = QJsonDocument::fromJson(response.body);
        const QJsonValue values = doc.isObject() ? doc.object().value(QStringLiteral("values")) : QJsonValue();
        if (values.isArray()) {
            platform::csv::Table rows;
            for (const QJsonValue &row : values.toArray()) {
                // Cells that are not text go through QVariant, so the number 12 becomes "12" and
                // true becomes "true". Rows may differ in length; each is closed with the cells it
                // has.
                for (const QJsonValue &cell : row.toArray())
                    rows.appendCell(cell.isString() ? cell.toString() : cell.toVariant().toString());
                rows.endRow();
            }
            // The old mapping goes first, because its column positions described other rows.
            // m_rowsTab is set before parsedRows, so code reacting to the new rows already finds
            // the tab they belong to.
            columnMapping.set({});
            m_rowsTab = tab;
            parsedRows.set(rows);
        }
    } else {
        sheetError.set(QStringLiteral("Failed to fetch sheet content"));
    }
    m_rowsLoads.finish(load, isLoadingSheetData);
}
