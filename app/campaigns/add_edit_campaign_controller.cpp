/*
 * Holds the state of a campaign setup form, loads what its steps choose from, and sends the
 * finished campaign as a create or an update. The four steps (basic details, recipients, template,
 * frequency) each store their values and set a done flag, and saving needs all four flags. For an
 * edit, the stored campaign is read first and fills the same fields. The record as read and the
 * set of keys the user changed then decide together what the update carries. Loads are coroutines
 * that hold a ticket and a guarded pointer, so an answer that comes after a newer load or after
 * the controller has gone is dropped.
 */
#include "app/campaigns/add_edit_campaign_controller.h"

#include "app/campaigns/campaign_controller.h"
#include "app/core/api_path.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/clock.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonDocument>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Hands `done` back unchanged so that the step checks can be chained with &&; the warning appears
// only when it is false.
bool setupWarn(bool done, const QString &message)
{
    if (!done)
        customSnackBar(message, ToastType::warning);
    return done;
}

} // namespace

AddEditCampaignController::AddEditCampaignController(QObject *parent)
    : Controller(parent)
{
}

AddEditCampaignController::~AddEditCampaignController() = default;

AddEditCampaignController &AddEditCampaignController::replaceRegistered()
{
    // The old instance has to be removed first: findOrPut would otherwise find it and return it,
    // with the steps and edits of the form opened before.
    auto &locator = platform::Locator::instance();
    locator.remove<AddEditCampaignController>();
    return locator.findOrPut<AddEditCampaignController>([] { return std::make_unique<AddEditCampaignController>(); });
}

void AddEditCampaignController::onInit()
{
    if (auto *router = platform::Router::instance()) {
        const QVariantMap arguments = router->arguments();
        if (!arguments.isEmpty()) {
            // The id decides the mode for the controller's whole life: with one, saving updates
            // that campaign; without one, it creates a new campaign.
            editingCampaignId = campaigns::idArgument(arguments.value(u"id"_s));
            campaignType.set(arguments.value(u"type"_s).toString());
            if (editingCampaignId)
                _loadCampaignForEdit();
        }
    }
    // A new campaign starts in the local zone. For an edit, the stored zone is applied when the
    // campaign's answer has been read, provided it names a valid zone.
    _loadTimeZone();
}

void AddEditCampaignController::onClose()
{
    pickedTimeZoneId.set(QString());
    timeZoneLabel.set(QString());
    timeZoneValue.set(QString());
}

// ---- time zone ---------------------------------------------------------------

void AddEditCampaignController::_loadTimeZone()
{
    applyZone(CampaignTime::localZone());
}

void AddEditCampaignController::pickTimeZone(const QByteArray &ianaId)
{
    // An unknown id leaves the zone, the picked id and the edit marks as they were.
    const QTimeZone zone(ianaId);
    if (!zone.isValid())
        return;
    pickedTimeZoneId.set(QString::fromUtf8(ianaId));
    applyZone(zone);
    // The dates are written in the campaign's zone.
    for (const QString &key : {u"time_zone"_s, u"start_datetime"_s, u"end_datetime"_s, u"start_datetime_gmt"_s,
                               u"end_datetime_gmt"_s})
        edited.mark(key);
}

void AddEditCampaignController::applyZone(const QTimeZone &zone)
{
    // A zone's offset and abbreviation can change over the year, so they are taken for the clock's
    // current time. Nothing is marked as edited here: loading a campaign also comes through this
    // method, and only pickTimeZone() counts as a change by the user.
    const CampaignTime::ZoneInfo info = CampaignTime::describe(zone, platform::Clock::currentDateTimeUtc());
    timeZoneValue.set(info.value);
    timeZoneLabel.set(info.label);
    timeZoneOffset.set(info.offset);
    timeZoneAbbrev.set(info.abbrev);
    timeZoneAltName.set(info.altName);
}

QTimeZone AddEditCampaignController::campaignZone() const
{
    // `timeZoneValue` is read back as an IANA id, so it must stay in that form for the dates to be
    // written in the chosen zone. A value Qt does not know falls back to the local zone.
    const QTimeZone zone(timeZoneValue().toUtf8());
    return zone.isValid() ? zone : CampaignTime::localZone();
}

QString AddEditCampaignController::_toTzIso(const QDateTime &at) const
{
    return CampaignTime::toZoneIso(at, campaignZone());
}

// ---- loading -----------------------------------------------------------------

QCoro::Task<void> AddEditCampaignController::fetchLists()
{
    // Each call takes a new ticket, so when two loads overlap only the answer to the later one is
    // kept.
    const NewestLoad::Ticket load = m_listsLoad.begin(isListsLoading);
    const QPointer<AddEditCampaignController> alive(this);
    const QString url = ApiPath::getContactLists() + u"ordering=-createdAt&all=true"_s;
    const ApiResponse response = co_await m_apiService.getRequest(url, true);
    // `alive` has to be tested first, since `m_listsLoad` is a member and is gone with the
    // controller. A superseded load also leaves here without finishing, so it does not touch the
    // loading flag that the newer load relies on.
    if (!alive || !m_listsLoad.isCurrent(load))
        co_return;
    if (response.isTransportError())
        customSnackBar(u"Failed to load lists: "_s + response.transportError, ToastType::failed);
    // A refused or unreadable answer is the lists' failure, never no lists.
    QString unreadable;
    // Parse errors are caught inside the reader, so none escapes the coroutine. The reason is kept
    // in `unreadable` for the toast below, and the empty optional tells `parsed` that the body
    // could not be used.
    auto lists = LoadResult<QList<ContactList>>::parsed(response, [&unreadable](const ApiResponse &answer) -> std::optional<QList<ContactList>> {
        try {
            const auto body = platform::json::parseObject(answer.body);
            if (!body)
                throw std::invalid_argument("The lists answer is not a JSON object");
            return ContactListResponse::fromJson(*body).results;
        } catch (const std::exception &e) {
            unreadable = QString::fromUtf8(e.what());
            return std::nullopt;
        }
    });
    if (!unreadable.isEmpty())
        customSnackBar(u"Failed to load lists: "_s + unreadable, ToastType::failed);
    keepLoaded(std::move(lists), contactLists, listsFailure);
    m_listsLoad.finish(load, isListsLoading);
}

QCoro::Task<void> AddEditCampaignController::fetchTemplates()
{
    // The request asks for templates of one type, so without a campaign type there is nothing to
    // ask for.
    if (campaignType().isEmpty())
        co_return;
    const NewestLoad::Ticket load = m_templatesLoad.begin(isTemplatesLoading);
    const QPointer<AddEditCampaignController> alive(this);
    // Any type other than "whatsapp" asks for email templates, the same split saveBody() makes for
    // the campaign type.
    const QString type = campaignType() == u"whatsapp" ? u"WHATSAPP"_s : u"EMAIL"_s;
    const TemplateService::Query query{{u"ordering"_s, u"-created_on"_s}, {u"template_type"_s, type}};
    const ApiResponse response = co_await m_templateService.list(query);
    // A type changed meanwhile asked for its own templates.
    if (!alive || !m_templatesLoad.isCurrent(load))
        co_return;
    if (response.isTransportError())
        customSnackBar(u"Failed to load templates: "_s + response.transportError, ToastType::failed);
    // A refused or unreadable answer is the templates' failure, never none.
    QString unreadable;
    auto loaded = LoadResult<QList<Template>>::parsed(response, [&unreadable](const ApiResponse &answer) -> std::optional<QList<Template>> {
        try {
            return TemplatesModel::fromBody(answer.body).results;
        } catch (const std::exception &e) {
            unreadable = QString::fromUtf8(e.what());
            return std::nullopt;
        }
    });
    if (!unreadable.isEmpty())
        customSnackBar(u"Failed to load templates: "_s + unreadable, ToastType::failed);
    keepLoaded(std::move(loaded), templates, templatesFailure);
    m_templatesLoad.finish(load, isTemplatesLoading);
}

QCoro::Task<void> AddEditCampaignController::_loadCampaignForEdit()
{
    if (!editingCampaignId)
        co_return;
    const NewestLoad::Ticket load = m_campaignLoad.begin(isLoadingCampaign);
    const QPointer<AddEditCampaignController> alive(this);
    // The id is copied before the first wait, so the request does not depend on the member
    // afterwards.
    const qint64 id = *editingCampaignId;
    const ApiResponse response = co_await m_campaignService.details(id);
    if (!alive || !m_campaignLoad.isCurrent(load))
        co_return;
    if (response.isTransportError())
        customSnackBar(u"Failed to load campaign: "_s + response.transportError, ToastType::failed);
    QString unreadable;
    // Turns a body that is not an object, or a record that cannot be read, into an empty optional
    // and keeps the reason, as the list and template readers do.
    const auto read = [&unreadable](const ApiResponse &answer) -> std::optional<Campaign> {
        try {
            const auto body = platform::json::parseObject(answer.body);
            if (!body)
                throw std::invalid_argument("The campaign answer is not a JSON object");
            return Campaign::fromJson(StoredRecord::fromAnswer(*body));
        } catch (const std::exception &e) {
            unreadable = QString::fromUtf8(e.what());
            return std::nullopt;
        }
    };
    // Only a 200 carries the campaign.
    const LoadResult<Campaign> loaded = response.statusCode == 200 || response.isTransportError()
        ? LoadResult<Campaign>::parsed(response, read)
        : LoadResult<Campaign>::failedRequest(response);
    if (!unreadable.isEmpty())
        customSnackBar(u"Failed to load campaign: "_s + unreadable, ToastType::failed);
    // saveCampaign() refuses an edit while a failure is held here, so a form that was never filled
    // from the record cannot overwrite it.
    campaignLoadFailure.set(failureOf(loaded));
    if (!loaded.ok()) {
        m_campaignLoad.finish(load, isLoadingCampaign);
        co_return;
    }
    // This refers into `loaded`, a local of the coroutine, so it stays valid across the waits
    // below.
    const Campaign &campaign = loaded.value();
    // The record as read becomes the base that editBody() works from. The edit marks are cleared
    // with it, because they describe changes against the previous base.
    m_stored = campaign.stored;
    edited.clear();
    // A picked start or end is written in the campaign's own zone.
    const QTimeZone storedZone(platform::json::string(campaign.stored.value(u"time_zone"_s).toObject(), {u"value"}).toUtf8());
    if (storedZone.isValid())
        applyZone(storedZone);

    campaignName.set(campaign.campaignName);
    // "BULK_WHATSAPP" becomes "whatsapp"; "BULK_EMAIL", like anything else without "WHATSAPP",
    // becomes "email". This has to be set before fetchTemplates() below, which picks the template
    // type from it.
    campaignType.set(campaign.campaignType.contains(u"WHATSAPP"_s) ? u"whatsapp"_s : u"email"_s);
    if (campaign.description)
        campaignDescription.set(*campaign.description);
    // The record carries no end of its own: its last run stands for it.
    startDateTime.set(CampaignTime::parse(campaign.startDatetime));
    endDateTime.set(CampaignTime::parse(campaign.lastExecutedAt));
    // A record without a time span gets SECONDS from 1 to 2. These defaults are not marked as
    // edited.
    timeSpanType.set(campaign.timeSpanType.value_or(u"SECONDS"_s));
    timeSpanStartRange.set(int(campaign.timeSpanStartRange.value_or(1)));
    timeSpanEndRange.set(int(campaign.timeSpanEndRange.value_or(2)));
    // Basic details and frequency count as done as soon as the record is read. Recipients and
    // template are marked only once there is something selected for them.
    isBasicDetailsDone.set(true);
    isFrequencyDone.set(true);
    if (const auto &info = campaign.messageTemplateInfo) {
        // The summary inside the campaign is enough to show a selected template at once. The full
        // template replaces it further down when it can be found.
        Template t;
        t.id = info->id;
        t.templateName = info->templateName;
        t.templateStatus = info->templateStatus;
        t.templateType = info->templateType;
        t.templateBody = info->templateBody;
        t.templateSubject = info->templateSubject;
        t.createdOn = info->createdOn;
        t.isActive = true;
        selectedTemplate.set(t);
        isTemplateDone.set(true);
    }

    // Both tasks are created before either is awaited. QCoro tasks start running when called, so
    // the two requests overlap instead of following one another.
    QCoro::Task<void> lists = fetchLists();
    QCoro::Task<void> options = fetchTemplates();
    co_await lists;
    co_await options;
    // The waits above may have outlived the controller or this load, so both are checked again
    // before the selections are touched.
    if (!alive || !m_campaignLoad.isCurrent(load))
        co_return;

    // The campaign's list: by the id the record holds; a record read without
    // one names its list, which is taken only when exactly one list has that
    // name (as written, else in any case), so two lists of one name never
    // move the campaign to the wrong one: the user then picks.
    {
        // A missing, null or text id counts as no id and leads to the search by name. A numeric id
        // that matches none of the loaded lists does not: the name is not tried then.
        const QJsonValue storedId = m_stored.value(u"list_id"_s);
        const std::optional<qint64> listId = storedId.isDouble() ? std::optional<qint64>(storedId.toInteger())
                                                                 : std::nullopt;
        std::optional<ContactList> found;
        if (listId) {
            for (const ContactList &list : contactLists()) {
                if (list.id == *listId) {
                    found = list;
                    break;
                }
            }
        } else if (campaign.listName && !campaign.listName->isEmpty()) {
            const auto matching = [&](Qt::CaseSensitivity sensitivity) {
                QList<ContactList> named;
                for (const ContactList &list : contactLists()) {
                    if (list.listName.compare(*campaign.listName, sensitivity) == 0)
                        named.append(list);
                }
                return named;
            };
            // For the name "Leads", the lists "Leads" and "leads" give one exact match, which is
            // taken. The lists "LEADS" and "leads" give no exact match and two in any case, so
            // none is taken.
            QList<ContactList> named = matching(Qt::CaseSensitive);
            if (named.isEmpty())
                named = matching(Qt::CaseInsensitive);
            if (named.size() == 1)
                found = named.first();
        }
        // When the campaign names a list that was not settled on, the selection is set to empty
        // and the step is not marked done, which leaves the choice to the user.
        if (found || (campaign.listName && !campaign.listName->isEmpty())) {
            selectedList.set(found);
            if (found)
                isRecipientsDone.set(true);
        }
    }
    if (const auto &info = campaign.messageTemplateInfo) {
        std::optional<Template> loaded;
        // A template already among the loaded options is used as it is and spares a request. One
        // that is not there, for instance because the options failed to load, is asked for by its
        // id.
        for (const Template &t : templates()) {
            if (t.id == info->id) {
                loaded = t;
                break;
            }
        }
        if (!loaded) {
            const qint64 templateId = info->id;
            const ApiResponse answer = co_await m_templateService.details(templateId);
            if (!alive)
                co_return;
            if (answer.statusCode == 200) {
                if (const auto body = platform::json::parseObject(answer.body)) {
                    try {
                        loaded = Template::fromJson(StoredRecord::fromAnswer(*body));
                        const qint64 loadedId = loaded->id;
                        const QList<Template> &options = templates();
                        // The fetched template joins the options so that the picker can offer it,
                        // but only when its id is not there yet, which avoids a double entry.
                        if (std::none_of(options.cbegin(), options.cend(),
                                         [loadedId](const Template &t) { return t.id == loadedId; }))
                            templates.add(*loaded);
                    } catch (const std::exception &e) {
                        // A failure here is only logged: the summary set earlier stays selected,
                        // so the step is still done.
                        platform::log::debug(u"Failed to fetch template details: "_s, QString::fromUtf8(e.what()));
                    }
                }
            } else {
                platform::log::debug(u"Failed to fetch template details: "_s,
                                     answer.isTransportError() ? answer.transportError : QString::number(answer.statusCode));
            }
        }
        if (loaded)
            selectedTemplate.set(loaded);
        isTemplateDone.set(selectedTemplate().has_value());
    }
    // The loading flag is held until the list and template are settled, which keeps saveCampaign()
    // from sending a half-filled edit.
    m_campaignLoad.finish(load, isLoadingCampaign);
}

// ---- steps -------------------------------------------------------------------

void AddEditCampaignController::markStep(const std::optional<edit_body::EditedKeys> &marks,
                                         std::initializer_list<QString> keys)
{
    // Without `marks` every key of the step counts as changed. With them only the keys found in
    // both do: marks holding just "description" leave the campaign's name and dates unmarked.
    for (const QString &key : keys) {
        if (!marks || marks->has(key))
            edited.mark(key);
    }
    // A date goes as its zone text and its UTC text.
    if (edited.has(u"start_datetime"_s))
        edited.mark(u"start_datetime_gmt"_s);
    if (edited.has(u"end_datetime"_s))
        edited.mark(u"end_datetime_gmt"_s);
}

void AddEditCampaignController::saveBasicDetails(const QString &name, const QString &description,
                                                 const QDateTime &start, const QDateTime &end,
                                                 std::optional<edit_body::EditedKeys> marks)
{
    markStep(marks, {u"campaign_name"_s, u"description"_s, u"start_datetime"_s, u"end_datetime"_s});
    campaignName.set(name);
    campaignDescription.set(description);
    startDateTime.set(start);
    endDateTime.set(end);
    isBasicDetailsDone.set(true);
    // Fetches the lists ahead of the recipients step without waiting for them. An earlier load
    // that left no lists is tried again here.
    if (contactLists.isEmpty())
        fetchLists();
}

void AddEditCampaignController::saveRecipients(const ContactList &list)
{
    // Marked even when the same list is picked again, since the mark is what makes editBody() send
    // the picked id instead of the stored one.
    edited.mark(u"list_id"_s);
    selectedList.set(list);
    isRecipientsDone.set(true);
    if (templates.isEmpty())
        fetchTemplates();
}

void AddEditCampaignController::saveTemplate(const Template &template_)
{
    // No key is marked, because editBody() sets the selected template's id without looking at the
    // marks.
    selectedTemplate.set(template_);
    isTemplateDone.set(true);
}

void AddEditCampaignController::saveFrequency(const QString &unit, int startRange, int endRange,
                                              std::optional<edit_body::EditedKeys> marks)
{
    markStep(marks, {u"time_span_type"_s, u"time_span_start_range"_s, u"time_span_end_range"_s});
    timeSpanType.set(unit);
    timeSpanStartRange.set(startRange);
    timeSpanEndRange.set(endRange);
    isFrequencyDone.set(true);
}

bool AddEditCampaignController::canProceedToRecipients() const
{
    return setupWarn(isBasicDetailsDone(), u"Please complete Basic Details first"_s);
}

bool AddEditCampaignController::canProceedToTemplate() const
{
    // The && stops at the first step that is not done, so one call shows at most one warning. With
    // basic details and recipients both open, only the one about basic details appears.
    return canProceedToRecipients() && setupWarn(isRecipientsDone(), u"Please select Recipients first"_s);
}

bool AddEditCampaignController::canProceedToFrequency() const
{
    return canProceedToTemplate() && setupWarn(isTemplateDone(), u"Please select Template first"_s);
}

// ---- saving ------------------------------------------------------------------

platform::OrderedJsonObject AddEditCampaignController::zoneBody() const
{
    platform::OrderedJsonObject zone;
    zone.insert(u"value", timeZoneValue());
    zone.insert(u"label", timeZoneLabel());
    zone.insert(u"offset", timeZoneOffset());
    zone.insert(u"abbrev", timeZoneAbbrev());
    zone.insert(u"altName", timeZoneAltName());
    return zone;
}

platform::OrderedJsonObject AddEditCampaignController::saveBody() const
{
    // These checks run for creates and edits alike, and saveCampaign() shows the message of the
    // one that throws. They also guard editBody(), which reads both dates without testing them, so
    // they must come before it.
    if (!selectedTemplate())
        throw std::invalid_argument("No template selected");
    if (!selectedList())
        throw std::invalid_argument("No list selected");
    if (!startDateTime() || !startDateTime()->isValid())
        throw std::invalid_argument("No start date");
    if (!endDateTime() || !endDateTime()->isValid())
        throw std::invalid_argument("No end date");
    const bool creating = !editingCampaignId;
    if (!creating)
        return editBody().body();
    const platform::OrderedJsonObject zone = zoneBody();

    platform::OrderedJsonObject body;
    body.insert(u"campaign_name", campaignName());
    // The reverse of the mapping made on loading: "whatsapp" goes out as BULK_WHATSAPP and
    // anything else as BULK_EMAIL.
    body.insert(u"campaign_type", campaignType() == u"whatsapp" ? u"BULK_WHATSAPP"_s : u"BULK_EMAIL"_s);
    body.insert(u"source_model_name", u"Contact"_s);
    body.insert(u"message_template", selectedTemplate()->id);
    body.insert(u"list_id", selectedList()->id);
    body.insert(u"description", campaignDescription());
    // Each date is sent twice from the same value: as text in the campaign's zone and as text in
    // UTC. A change to how one is chosen has to reach the other.
    body.insert(u"start_datetime", _toTzIso(*startDateTime()));
    body.insert(u"end_datetime", _toTzIso(*endDateTime()));
    body.insert(u"start_datetime_gmt", CampaignTime::toUtcIso(*startDateTime()));
    body.insert(u"end_datetime_gmt", CampaignTime::toUtcIso(*endDateTime()));
    body.insert(u"time_zone", zone);
    body.insert(u"time_span_type", timeSpanType());
    body.insert(u"time_span_start_range", timeSpanStartRange());
    body.insert(u"time_span_end_range", timeSpanEndRange());
    return body;
}

edit_body::EditBody AddEditCampaignController::editBody() const
{
    // Built from the stored record and the edit marks together, so a new field of the form also
    // needs its key marked by the step that changes it.
    edit_body::EditBody body(m_stored, edited);
    body.put(u"campaign_name"_s, campaignName());
    // The type is kept from the record because the form holds only "whatsapp" or "email", from
    // which the exact stored text could not be rebuilt.
    body.keep(u"campaign_type"_s);
    body.keep(u"source_model_name"_s);
    // The template and list picked (found again by the loaded campaign's).
    // A list the user did not pick again goes back as stored; only a record
    // read without a list id sends the one its list name found.
    if (selectedTemplate())
        body.set(u"message_template"_s, selectedTemplate()->id);
    if (edited.has(u"list_id"_s) || !m_stored.contains(u"list_id"_s)) {
        if (selectedList())
            body.set(u"list_id"_s, selectedList()->id);
    } else {
        body.keep(u"list_id"_s);
    }
    // A description the campaign was read without stays out until one is typed.
    body.put(u"description"_s, campaignDescription());
    body.putWith(u"start_datetime"_s, [this] { return _toTzIso(*startDateTime()); });
    body.putWith(u"end_datetime"_s, [this] { return _toTzIso(*endDateTime()); });
    body.putWith(u"start_datetime_gmt"_s, [this] { return CampaignTime::toUtcIso(*startDateTime()); });
    body.putWith(u"end_datetime_gmt"_s, [this] { return CampaignTime::toUtcIso(*endDateTime()); });
    body.putWith(u"time_zone"_s, [this] { return zoneBody(); });
    body.put(u"time_span_type"_s, timeSpanType());
    body.put(u"time_span_start_range"_s, timeSpanStartRange());
    body.put(u"time_span_end_range"_s, timeSpanEndRange());
    body.keepRest();
    return body;
}

QCoro::Task<bool> AddEditCampaignController::saveCampaign()
{
    // An edit saves only over the campaign it read.
    if (editingCampaignId && (isLoadingCampaign() || campaignLoadFailure()))
        co_return false;
    // Checked before `isSaving` is set, so leaving here needs no reset of the flag.
    if (!isBasicDetailsDone() || !isRecipientsDone() || !isTemplateDone() || !isFrequencyDone()) {
        customSnackBar(u"Please complete all steps before saving"_s, ToastType::warning);
        co_return false;
    }
    // A second call while a save is on its way ends quietly, so a double press does not create two
    // campaigns.
    if (isSaving())
        co_return false;
    isSaving.set(true);
    platform::OrderedJsonObject body;
    std::optional<edit_body::EditBody> edit;
    try {
        // For an edit this call matters for its checks; what is sent is `edit`, which also
        // remembers the keys it carried. Any exception has to be caught here, before the request,
        // so that the saving flag is released.
        body = saveBody();
        if (editingCampaignId)
            edit = editBody();
    } catch (const std::exception &e) {
        customSnackBar(u"Error: "_s + QString::fromUtf8(e.what()), ToastType::failed);
        isSaving.set(false);
        co_return false;
    }
    const bool creating = !editingCampaignId;
    const qint64 id = editingCampaignId.value_or(0);
    const QPointer<AddEditCampaignController> alive(this);
    ApiResponse response;
    if (creating)
        response = co_await m_campaignService.create(body);
    else
        response = co_await m_campaignService.update(id, *edit);
    // The flag is a member too, so it may be reset only once the controller is known to be there.
    if (!alive)
        co_return false;
    isSaving.set(false);
    if (response.isTransportError()) {
        customSnackBar(u"Error: "_s + response.transportError, ToastType::failed);
        co_return false;
    }
    if (response.statusCode != 200 && response.statusCode != 201) {
        const auto answer = platform::json::parseObject(response.body);
        // The server's own "message" is shown when the body is an object that has one; an
        // unreadable body or an empty message falls back to the general text.
        const QString message = answer ? platform::json::string(*answer, {u"message"}) : QString();
        customSnackBar(message.isEmpty() ? u"Failed to save campaign"_s : message, ToastType::failed);
        co_return false;
    }
    // After an update the stored record takes in what was sent and answered, and the marks start
    // afresh. A further save from the same form then works from the new record, not the one first
    // read.
    if (edit) {
        m_stored = m_stored.updatedBy(edit->sentKeys(), response);
        edited.clear();
    }
    customSnackBar(creating ? u"Campaign created successfully"_s : u"Campaign updated successfully"_s, ToastType::success);
    // The campaign list is refreshed only when its controller is registered; the form can also be
    // used without it.
    if (auto *list = platform::Locator::instance().tryFind<CampaignController>())
        list->refreshCampaigns();
    emit saved(creating);
    if (closeRouteOnSave) {
        // Going back needs a page underneath, so a form that is the only page stays open. `true`
        // is handed to the router as the result of the closed page.
        if (auto *router = platform::Router::instance(); router && router->stackNames().size() > 1)
            router->back(true);
    }
    co_return true;
}
