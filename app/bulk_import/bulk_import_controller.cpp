/*
 * Drives the shared state of a bulk import: a picked file becomes rows, each column is matched to
 * an attribute, and tags and assignees are chosen for the records. On start it fills the attribute
 * list and begins loading the users, the saved sheet imports and, where needed, the tags; on close
 * it clears the choices made. New rows discard the old column mapping, since its keys are column
 * positions in the previous table. Tags are looked up, searched and created through the deals
 * controller, which may be absent, so each use checks for it. Code that resumes after a wait first
 * checks that the controller still exists.
 */
#include "app/bulk_import/bulk_import_controller.h"

#include "app/auth/access/access_controller.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/deals/deals_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>

BulkImportController::BulkImportController() = default;
BulkImportController::~BulkImportController() = default;

// Each pair is the label shown to the user and the field name behind it. The order matters,
// because fetchMappingAttributes takes the position as both id and sort order. The wording of a
// label matters too: setColumnAttribute gives a country code to labels containing "phone", such as
// "Home Phone", and isNameMapped looks for "name" in the field names.
const QList<std::pair<QString, QString>> &BulkImportController::builtInAttributes()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("First Name"), QStringLiteral("name")},
        {QStringLiteral("Email"), QStringLiteral("email")},
        {QStringLiteral("Last Name"), QStringLiteral("last_name")},
        {QStringLiteral("Job Title"), QStringLiteral("title")},
        {QStringLiteral("Secondary Email"), QStringLiteral("secondary_email")},
        {QStringLiteral("Corporate Phone"), QStringLiteral("corporate_phone")},
        {QStringLiteral("Mobile Phone"), QStringLiteral("mobile_phone")},
        {QStringLiteral("LinkedIn URL"), QStringLiteral("person_linkedin_url")},
        {QStringLiteral("Facebook URL"), QStringLiteral("facebook_url")},
        {QStringLiteral("Twitter URL"), QStringLiteral("twitter_url")},
        {QStringLiteral("Website URL"), QStringLiteral("website_url")},
        {QStringLiteral("City"), QStringLiteral("city")},
        {QStringLiteral("State"), QStringLiteral("state")},
        {QStringLiteral("Country"), QStringLiteral("country")},
        {QStringLiteral("Seniority"), QStringLiteral("seniority")},
        {QStringLiteral("Department"), QStringLiteral("departments")},
        {QStringLiteral("Verified"), QStringLiteral("verified")},
        {QStringLiteral("Source"), QStringLiteral("source")},
        {QStringLiteral("Message"), QStringLiteral("message")},
        {QStringLiteral("Remarks"), QStringLiteral("remarks")},
        {QStringLiteral("Highest Qualification"), QStringLiteral("highest_qualification")},
        {QStringLiteral("Interested Career"), QStringLiteral("interested_career")},
        {QStringLiteral("Time To Start"), QStringLiteral("time_to_start")},
        {QStringLiteral("Age"), QStringLiteral("age")},
        {QStringLiteral("Lead Feedback"), QStringLiteral("lead_feedback")},
        {QStringLiteral("Tertiary Email"), QStringLiteral("tertiary_email")},
        {QStringLiteral("Email Status"), QStringLiteral("email_status")},
        {QStringLiteral("Email Confidence"), QStringLiteral("email_confidence")},
        {QStringLiteral("Work Direct Phone"), QStringLiteral("work_direct_phone")},
        {QStringLiteral("Home Phone"), QStringLiteral("home_phone")},
        {QStringLiteral("Other Phone"), QStringLiteral("other_phone")},
        {QStringLiteral("Stage"), QStringLiteral("stage")},
        {QStringLiteral("Last Contacted"), QStringLiteral("last_contacted")},
        {QStringLiteral("Technologies"), QStringLiteral("technologies")},
        {QStringLiteral("Do not import"), QStringLiteral("ignore")},
    };
    return list;
}

// Dropping the returned tasks does not cancel them: a QCoro task starts at once and runs on
// without its handle. The attributes are complete when their call returns, as that coroutine never
// waits; the other loads finish later.
void BulkImportController::onInit()
{
    [[maybe_unused]] auto attributes = fetchMappingAttributes();
    [[maybe_unused]] auto users = fetchAssignableUsers();
    // The first page loads as a refresh does, so the list reads as loading
    // (not empty) until it lands.
    [[maybe_unused]] auto configs = fetchGoogleSheetConfigs(true);
    // The tag catalogue belongs to the deals controller, so it is requested only when that
    // controller exists and holds no tags yet.
    if (auto *deals = dealCtrl(); deals && deals->allTags.isEmpty())
        [[maybe_unused]] auto tags = deals->fetchAllTags();
}

void BulkImportController::onClose() { resetImport(); }

DealsController *BulkImportController::dealCtrl() const
{
    // Looked up at each use instead of being stored, so there is no pointer to go stale; null when
    // no such controller is registered.
    return platform::Locator::instance().tryFind<DealsController>();
}

AccessController *BulkImportController::accessCtrl() const
{
    return platform::Locator::instance().tryFind<AccessController>();
}

// Returns the file, mapping, tag and assignee choices to their starting values. The loaded
// attributes, users and saved imports stay, so another import can start without fetching them
// again.
void BulkImportController::resetImport()
{
    selectedFileName.set(std::nullopt);
    parsedRows.set({});
    parseNotice.set(QString());
    m_rowsTab.clear();
    columnMapping.set({});
    selectedTags.clear();
    assigneeIds.clear();
    isAutoAssignEnabled.set(true);
    showMappingErrors.set(false);
    // The search text acts on the deals controller's own filtered list, so an empty search undoes
    // the filter this import left there.
    if (auto *deals = dealCtrl())
        deals->searchTags(QString());
}

QCoro::Task<void> BulkImportController::fetchMappingAttributes()
{
    QList<DropdownOptionModel> models;
    int position = 0;
    for (const auto &[label, value] : builtInAttributes()) {
        DropdownOptionModel model;
        // Position serves as id and order alike: "First Name" gets 0, "Email" 1, and the last
        // entry, "Do not import", 34.
        model.id = position;
        model.order = position;
        model.value = value;
        model.label = label;
        model.colorHex = QStringLiteral("#9E9E9E");
        models.append(model);
        ++position;
    }
    mappingAttributes.assignAll(models);
    co_return;
}

// Replaces the current table with a new one. An empty table is ignored and leaves the earlier
// file, rows and mapping as they were.
void BulkImportController::takeParsedFile(platform::PickedFile file, platform::csv::Table rows)
{
    if (rows.isEmpty())
        return;
    // The name is read before the file is moved from on the next step.
    selectedFileName.set(file.name);
    pickedFile = std::move(file);
    // Rows of a file belong to no sheet tab. The tab and the mapping are cleared before the rows
    // are set, so whatever reacts to the new rows does not meet column choices made for the old
    // ones.
    m_rowsTab.clear();
    columnMapping.set({});
    parsedRows.set(std::move(rows));
}

QCoro::Task<void> BulkImportController::pickAndParseFile()
{
    // One pick at a time: a second call while the first is still open returns without doing
    // anything.
    if (isParsingFile())
        co_return;
    isParsingFile.set(true);
    // The user may close the import while the picker is open, so members are touched after the
    // wait only if this guard is still set.
    QPointer<BulkImportController> alive(this);
    try {
        CsvFileMixin mixin;
        SpreadsheetPick pick = co_await mixin.pickAndParseRowsUpTo(platform::csv::kMaxFileBytes);
        if (alive) {
            // A parsed file can carry a notice and still be taken, which shows as a warning;
            // without a parsed file the failure text is shown as an error. An empty text clears
            // the previous notice and shows no message.
            const QString notice = pick.parsed ? pick.parsed->notice : pick.failure;
            if (pick.parsed)
                takeParsedFile(std::move(pick.parsed->file), std::move(pick.parsed->rows));
            parseNotice.set(notice);
            if (!notice.isEmpty())
                customSnackBar(notice, pick.parsed ? ToastType::warning : ToastType::failed);
        }
    } catch (const std::exception &e) {
        platform::log::warning(QStringLiteral("BulkImportController.pickAndParseFile error: "), QString::fromUtf8(e.what()));
    }
    // Placed after the catch so that a thrown error also releases the flag; otherwise no further
    // file could be picked.
    if (alive)
        isParsingFile.set(false);
}

QStringList BulkImportController::attributeOptions() const
{
    // The skip choice comes first, so an option's index is one more than its attribute's position.
    QStringList options{kSkipColumn};
    for (const DropdownOptionModel &attribute : mappingAttributes)
        options.append(attribute.label);
    return options;
}

// Maps a column and keeps an entry even for a skipped one, stored as "ignore";
// chooseColumnAttribute removes the entry instead.
void BulkImportController::setColumnAttribute(int column, const QString &attribute)
{
    const QString text = attribute == kSkipColumn ? kIgnore : attribute;
    QMap<int, ColumnMappingEntry> mapping = columnMapping();
    std::optional<QString> code;
    // A phone column always has a country code. Changing from "Mobile Phone" with code "44" to
    // "Home Phone" keeps "44", a column without a code gets "91", and changing to "City" drops the
    // code.
    if (text.contains(QStringLiteral("phone"), Qt::CaseInsensitive)) {
        const auto previous = mapping.value(column).countryCode;
        code = previous ? previous : QStringLiteral("91");
    }
    mapping.insert(column, ColumnMappingEntry{text, code});
    columnMapping.set(mapping);
}

void BulkImportController::setColumnCountryCode(int column, const QString &code)
{
    QMap<int, ColumnMappingEntry> mapping = columnMapping();
    // A column not mapped yet gets an "ignore" entry, so choosing a code first does not make the
    // column count as mapped.
    ColumnMappingEntry entry = mapping.value(column, ColumnMappingEntry{kIgnore, std::nullopt});
    entry.countryCode = code;
    mapping.insert(column, entry);
    columnMapping.set(mapping);
}

void BulkImportController::chooseColumnAttribute(int column, const QString &label)
{
    QMap<int, ColumnMappingEntry> mapping = columnMapping();
    if (label == kSkipColumn)
        mapping.remove(column);
    else
        mapping.insert(column, ColumnMappingEntry{label, std::nullopt});
    columnMapping.set(mapping);
}

// True once at least one column is mapped to a name attribute. "Last Name" is enough, since its
// field name "last_name" contains "name"; placeholders and skipped columns do not count.
bool BulkImportController::isNameMapped() const
{
    for (const ColumnMappingEntry &entry : columnMapping()) {
        const QString &a = entry.attribute;
        if (a.isEmpty() || a == QStringLiteral("Select attribute") || a == kSkipColumn || a == kIgnore)
            continue;
        for (const DropdownOptionModel &attribute : mappingAttributes) {
            if (attribute.label == a && attribute.value.toLower().contains(QStringLiteral("name")))
                return true;
        }
        // Covers labels that are not in the attribute list, judging them by their own text:
        // "Company-Name" becomes "company_name" and counts.
        QString normalised = a.toLower();
        normalised.replace(u'-', u'_').replace(u' ', u'_');
        if (normalised.contains(QStringLiteral("name")))
            return true;
    }
    return false;
}

// Turns the error display on whatever the result; it stays on until resetImport, so the marks can
// follow later mapping changes.
bool BulkImportController::triggerMappingValidation()
{
    showMappingErrors.set(true);
    return isNameMapped();
}

QStringList BulkImportController::uniqueHeaderNames(const QStringList &header)
{
    QStringList names;
    QHash<QString, int> seen;
    for (const QString &cell : header) {
        // Counts exact, case-sensitive repeats: "Phone", "Phone", "phone" gives "Phone", "Phone
        // (2)", "phone".
        const int count = ++seen[cell];
        names.append(count == 1 ? cell : cell + QStringLiteral(" (%1)").arg(count));
    }
    return names;
}

QStringList BulkImportController::headerNames() const
{
    return parsedRows().isEmpty() ? QStringList() : uniqueHeaderNames(parsedRows().at(0));
}

// ---- Tags and users -------------------------------------------------------------

void BulkImportController::searchTags(const QString &query)
{
    if (auto *deals = dealCtrl())
        deals->searchTags(query);
}

// Reads the deals controller's filtered list, so the result follows the last searchTags call.
QStringList BulkImportController::suggestedTags() const
{
    QStringList names;
    if (auto *deals = dealCtrl()) {
        for (const QJsonObject &tag : deals->filteredTags)
            names.append(tag.value(QStringLiteral("tag_name")).toString());
    }
    return names;
}

void BulkImportController::addTag(const QString &name)
{
    // Keeps the selected names distinct, which is why removeTag needs to take out only one match.
    if (!selectedTags.values().contains(name))
        selectedTags.add(name);
}

QCoro::Task<ActionResult> BulkImportController::createAndAddTag(QString name)
{
    const QString trimmed = name.trimmed();
    // A blank name counts as done and adds nothing.
    if (trimmed.isEmpty())
        co_return ActionResult::done();
    auto *deals = dealCtrl();
    if (!deals)
        co_return ActionResult::failed(QStringLiteral("Tags are not available."));
    // The deals side matches the catalogue (loading it again when its last
    // load failed) before creating, so an existing tag is never made twice.
    QPointer<BulkImportController> alive(this);
    auto finding = deals->findOrCreateTag(trimmed);
    const LoadResult<QJsonObject> found = co_await finding;
    // The controller is gone, so there is no one to tell: the failure carries no reason.
    if (!alive)
        co_return ActionResult::failed(QString());
    if (!found.ok())
        co_return ActionResult::failed(found.failure());
    addTag(trimmed);
    co_return ActionResult::done();
}

void BulkImportController::removeTag(const QString &name)
{
    QList<QString> tags = selectedTags.values();
    if (tags.removeOne(name))
        selectedTags.assignAll(tags);
}

QCoro::Task<void> BulkImportController::fetchAssignableUsers()
{
    // A loaded list is not fetched again. A failed load leaves the list empty, so calling this
    // again retries it.
    if (isLoadingUsers() || !assignableUsers.isEmpty())
        co_return;
    const NewestLoad::Ticket load = m_usersLoad.begin(isLoadingUsers);
    QPointer<BulkImportController> alive(this);
    QList<AssignableUser> users;
    bool complete = false;
    std::optional<QString> failure;
    // The catalogue's address already has a query: paging joins it with "&",
    // and every page is asked for while the answer names a next one.
    for (int page = 1; page <= 500; ++page) {
        const QString address =
            ApiPath::getAssigneeName() + QStringLiteral("&page=%1&page_size=%2")
                .arg(QString::number(page), QString::number(kUsersPageSize));
        const ApiResponse response = co_await ApiService().getRequest(address, true);
        // The guard is tested first because the load ticket is a member. A superseded load leaves
        // without touching the list or the loading flag, which then belong to the newer one.
        if (!alive || !m_usersLoad.isCurrent(load))
            co_return;
        if (response.statusCode != 200) {
            failure = responseFailureReason(response);
            break;
        }
        const QJsonDocument doc = QJsonDocument::fromJson(response.body);
        QJsonArray list;
        bool hasNext = false;
        // Two answer shapes are read: an object with "results", which may name a next page, and a
        // bare list, which is the whole answer. Anything else, including a body that is not JSON,
        // is a failure.
        if (doc.isObject() && !doc.object().value(QStringLiteral("results")).isNull() && !doc.object().value(QStringLiteral("results")).isUndefined()) {
            list = doc.object().value(QStringLiteral("results")).toArray();
            const QJsonValue next = doc.object().value(QStringLiteral("next"));
            hasNext = next.isString() && !next.toString().isEmpty();
        } else if (doc.isArray()) {
            list = doc.array();
        } else {
            failure = responseFailureReason(response, true);
            break;
        }
        for (const QJsonValue &value : list) {
            const QJsonObject element = value.toObject();
            AssignableUser user;
            // A record either wraps the person in "user" or holds the fields itself; in the second
            // form "business_name" stands in when "name" is missing or null.
            if (element.value(QStringLiteral("user")).isObject()) {
                const QJsonObject inner = element.value(QStringLiteral("user")).toObject();
                user.id = inner.value(QStringLiteral("id"));
                user.name = inner.value(QStringLiteral("name")).toVariant().toString().trimmed();
                user.email = inner.value(QStringLiteral("email")).toString();
            } else {
                user.id = element.value(QStringLiteral("id"));
                const QJsonValue name =
                    element.value(QStringLiteral("name")).isNull() || element.value(QStringLiteral("name")).isUndefined() ? element.value(QStringLiteral("business_name"))
                                                                                            : element.value(QStringLiteral("name"));
                user.name = name.toVariant().toString().trimmed();
                user.email = element.value(QStringLiteral("email")).toString();
            }
            users.append(user);
        }
        if (!hasNext) {
            complete = true;
            break;
        }
    }
    // Only the whole list is kept: a page that failed leaves none (the rows
    // read so far are not all the users), with its reason for the pickers.
    if (!complete && !failure)
        failure = QStringLiteral("The list of users is longer than could be read.");
    if (failure)
        platform::log::warning(QStringLiteral("BulkImportController.fetchAssignableUsers error: "), *failure);
    usersFailure.set(failure);
    if (failure)
        assignableUsers.clear();
    else
        assignableUsers.assignAll(users);
    m_usersLoad.finish(load, isLoadingUsers);
}

// Adds the user or, if already chosen, removes them. With 3 and 7 chosen, toggling 3 twice leaves
// 7, 3, as a user added again goes to the end.
void BulkImportController::toggleMember(qint64 userId)
{
    QList<qint64> ids = assigneeIds.values();
    if (!ids.removeOne(userId))
        ids.append(userId);
    assigneeIds.assignAll(ids);
}

// Hidden only for the partner role; without an access controller the role is unknown and the
// assignment is shown.
bool BulkImportController::showLeadAssignment() const
{
    auto *access = accessCtrl();
    return !access || access->role() != UserRole::partner;
}

void BulkImportController::onTapImport(ImportContactType type)
{
    // The kind travels as its integer value, so the receiving page must turn it back into the
    // enum. Without a router the tap does nothing.
    if (auto *router = platform::Router::instance())
        router->toNamed(QStringLiteral("/import-contact-from-source"), {{QStringLiteral("type"), int(type)}});
}
