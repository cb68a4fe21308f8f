// The ideal customer profiles of the brain: the list, the proposals the AI
// drafts, the questionnaire and the saves of the agent that carries them.
#include "app/brain/brain_controller.h"
#include "app/brain/brain_controller_detail.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/log/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace brain_detail;

// ---- ideal customer profiles ----

QList<UserIcpModel> BrainController::filteredIcps() const
{
    // As typed, blanks included: only lower-cased.
    const QString query = icpSearchQuery().toLower();
    // An empty query gives the whole list back. Otherwise a profile is kept when its name, its
    // description, one of its industries or one of its persona labels contains the query, in the
    // order of the list. A query of a single blank is not empty, so it keeps just the profiles
    // with a blank in one of those texts.
    if (query.isEmpty())
        return userIcps();
    QList<UserIcpModel> out;
    for (const UserIcpModel &icp : userIcps()) {
        bool match = icp.name.toLower().contains(query) || icp.description.toLower().contains(query);
        for (const QString &industry : icp.firmographic.industries)
            match = match || industry.toLower().contains(query);
        for (const IcpPersona &persona : icp.personas)
            match = match || persona.displayLabel().toLower().contains(query);
        if (match)
            out.append(icp);
    }
    return out;
}

// Overlapping loads are allowed here, with no busy check: each call draws a ticket, and an answer
// is kept only while its ticket is still the newest. The saves await this method to refresh the
// list after the server has taken a change.
QCoro::Task<void> BrainController::fetchUserIcps()
{
    if (closed())
        co_return;
    // The controller may be destroyed while the request is out. The guarded pointer then reads
    // null, and it has to be tested before closed(), which is a call on the controller itself.
    QPointer<BrainController> alive(this);
    const NewestLoad::Ticket ticket = m_icpLoads.begin(isLoadingIcps);
    auto request = ApiService().getRequest(ApiPath::userIcps(), true);
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return;
    // A newer load has begun since: this older answer must not overwrite its list. The ticket is
    // finished on this way out as well, just as at the end of the method.
    if (!m_icpLoads.isCurrent(ticket)) {
        m_icpLoads.finish(ticket, isLoadingIcps);
        co_return;
    }
    // Accepts a bare array or an object holding it under "results". An object without that key
    // reads as an empty list, which counts as a successful load; a body that is not JSON counts as
    // a failed one.
    const auto readIcps = [](const ApiResponse &answer) -> std::optional<QList<UserIcpModel>> {
        bool ok = false;
        const QJsonValue decoded = brainDecode(answer.body, &ok);
        if (!ok)
            return std::nullopt;
        const QJsonArray list = decoded.isArray() ? decoded.toArray() : decoded.toObject().value(u"results").toArray();
        QList<UserIcpModel> read;
        // Items that are not objects are passed over, but one profile that throws refuses the
        // whole answer, so a list cut short is never shown as complete.
        try {
            for (const QJsonValue &item : list)
                if (item.isObject())
                    read.append(UserIcpModel::fromJson(StoredRecord::fromAnswer(item.toObject())));
        } catch (const std::exception &) {
            return std::nullopt;
        }
        // Needs the raw bytes beside the parsed profiles: QJsonValue reports one number type,
        // Double, for 5 and 5.0 alike.
        keepIcpNumberKinds(read, answer.body);
        return read;
    };
    // The failure stays in icpsFailure for the pages to tell.
    keepLoaded(LoadResult<QList<UserIcpModel>>::parsed(response, readIcps), userIcps, icpsFailure);
    if (const std::optional<QString> failed = icpsFailure())
        platform::log::debug(kBrainLog, u"fetchUserIcps error: "_s + *failed);
    m_icpLoads.finish(ticket, isLoadingIcps);
}

// The result keeps two facts apart: `stored` tells that the server took the profile, `icp` holds
// it if the answer could be read. A 201 with an unreadable body gives stored true and no icp. A
// call made while another save runs returns the untouched result without a toast.
QCoro::Task<IcpCreateResult> BrainController::createUserIcp(QJsonObject body)
{
    IcpCreateResult result;
    if (isSaving() || closed())
        co_return result;
    QPointer<BrainController> alive(this);
    // One flag serves the creates, the patches and the agent saves, so only one of them runs at a
    // time. Here it stays on through the reload, and a second save is refused until the list has
    // been asked for again.
    isSaving.set(true);
    auto request = ApiService().postRequest(body, ApiPath::userIcps(), true);
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return result;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // Set before the body is read: a parsing failure below must not make a stored profile look
        // unsaved and invite a second create.
        result.stored = true;
        bool ok = false;
        const QJsonValue decoded = brainDecode(response.body, &ok);
        if (ok && decoded.isObject()) {
            try {
                // A list of one, because keepIcpNumberKinds works on a list.
                QList<UserIcpModel> created{UserIcpModel::fromJson(StoredRecord::fromAnswer(decoded.toObject()))};
                keepIcpNumberKinds(created, response.body);
                result.icp = created.first();
            } catch (const std::exception &error) {
                platform::log::debug(kBrainLog, u"createUserIcp error: "_s + QString::fromUtf8(error.what()));
            }
        }
        auto reload = fetchUserIcps();
        co_await reload;
        if (!alive || closed())
            co_return result;
        customSnackBar(u"ICP created successfully."_s, ToastType::success);
    } else {
        if (response.isTransportError())
            platform::log::debug(kBrainLog, u"createUserIcp error: "_s + response.transportError);
        brainFailed();
    }
    isSaving.set(false);
    co_return result;
}

QCoro::Task<bool> BrainController::updateUserIcp(qint64 id, edit_body::EditBody body)
{
    // The request is built only when patchUserIcp calls this, after its busy check, so a refused
    // save sends nothing. The id and body are captured by value and no longer depend on this
    // method's arguments.
    std::function<QCoro::Task<ApiResponse>()> send = [id, body] {
        return ApiService().patchRecord(body, ApiPath::userIcpById(id));
    };
    auto patching = patchUserIcp(std::move(send), u"ICP updated successfully."_s, u"updateUserIcp error: "_s);
    co_return co_await patching;
}

QCoro::Task<bool> BrainController::setDefaultUserIcp(qint64 id, bool isDefault)
{
    // The default flag turned on or off: an action.
    std::function<QCoro::Task<ApiResponse>()> send = [id, isDefault] {
        return ApiService().patchAction(platform::OrderedJsonObject{{u"is_default", isDefault}}, ApiPath::userIcpById(id));
    };
    // The empty success text makes patchUserIcp skip its toast: switching the default flag
    // succeeds quietly, while a failure is still told.
    auto patching = patchUserIcp(std::move(send), QString(), u"setDefaultUserIcp error: "_s);
    co_return co_await patching;
}

// The common course of the profile patches: check, send, reload, toast. It returns true only for
// status 200, and false without a toast when another save is running or the controller is closed.
QCoro::Task<bool> BrainController::patchUserIcp(std::function<QCoro::Task<ApiResponse>()> send, QString success,
                                                QString logPrefix)
{
    if (isSaving() || closed())
        co_return false;
    QPointer<BrainController> alive(this);
    isSaving.set(true);
    auto request = send();
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return false;
    bool done = false;
    if (response.statusCode == 200) {
        // The list is fetched again rather than edited in place. The outcome of this reload does
        // not change the result: the patch has been accepted either way.
        auto reload = fetchUserIcps();
        co_await reload;
        if (!alive || closed())
            co_return false;
        if (!success.isEmpty())
            customSnackBar(success, ToastType::success);
        done = true;
    } else {
        if (response.isTransportError())
            platform::log::debug(kBrainLog, logPrefix + response.transportError);
        brainFailed();
    }
    isSaving.set(false);
    co_return done;
}

// Unlike the other changes this neither checks nor sets isSaving, so a delete can run beside a
// save. It also takes the profile out of the list at hand instead of waiting for a reload.
QCoro::Task<bool> BrainController::deleteUserIcp(qint64 id)
{
    if (closed())
        co_return false;
    QPointer<BrainController> alive(this);
    auto request = ApiService().deleteRequest(ApiPath::userIcpById(id));
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 204) {
        QList<UserIcpModel> kept;
        for (const UserIcpModel &icp : userIcps())
            if (icp.id != id)
                kept.append(icp);
        userIcps.assignAll(kept);
        // A list asked for before the delete still holds the profile: it is
        // asked for again, and the older answer no longer counts.
        if (m_icpLoads.isRunning())
            [[maybe_unused]] auto reloading = fetchUserIcps();
        // The toast does not wait for the reload above: a QCoro task starts running when it is
        // called, and that one is left to finish by itself.
        customSnackBar(u"ICP deleted."_s, ToastType::success);
        co_return true;
    }
    if (response.isTransportError())
        platform::log::debug(kBrainLog, u"deleteUserIcp error: "_s + response.transportError);
    brainFailed();
    co_return false;
}

// Rebuilds the reply in the shape a draft is read from, with defaults for what was left out. A
// reply of {"name":"A"} becomes a record with an empty firmographic object, six empty lists, an
// empty requirements text and is_default false. What is not an object gives no proposal.
std::optional<UserIcpModel> BrainController::proposalFromReply(const QJsonValue &reply)
{
    if (!reply.isObject())
        return std::nullopt;
    const QJsonObject object = reply.toObject();
    // The profile may come wrapped under "icp" or as the reply itself.
    const QJsonObject icp = object.value(u"icp").isObject() ? object.value(u"icp").toObject() : object;
    // Only a missing or null value becomes an empty list. A value of another kind, such as a plain
    // text, goes through unchanged to the draft reader.
    auto orEmptyList = [&icp](const QString &key) {
        const QJsonValue value = icp.value(key);
        return value.isUndefined() || value.isNull() ? QJsonValue(QJsonArray()) : value;
    };
    QJsonObject data{
        {u"firmographic"_s, icp.value(u"firmographic").isObject() ? icp.value(u"firmographic") : QJsonObject()},
        {u"techStack"_s, orEmptyList(u"techStack"_s)},
        {u"fundingStage"_s, orEmptyList(u"fundingStage"_s)},
        {u"growthSignals"_s, orEmptyList(u"growthSignals"_s)},
        {u"painPoints"_s, orEmptyList(u"painPoints"_s)},
        {u"exclusions"_s, orEmptyList(u"exclusions"_s)},
        {u"personas"_s, orEmptyList(u"personas"_s)},
        {u"additional_requirements"_s, icp.value(u"additional_requirements").isString()
                                           ? icp.value(u"additional_requirements")
                                           : QJsonValue(QString())},
    };
    // A missing flag means false, while an explicit null is passed on. A missing name or
    // description adds no key at all, since QJsonObject does not store undefined values.
    const QJsonValue isDefault = icp.value(u"is_default");
    QJsonObject record{{u"name"_s, icp.value(u"name")},
                       {u"description"_s, icp.value(u"description")},
                       {u"is_default"_s, isDefault.isUndefined() ? QJsonValue(false) : isDefault},
                       {u"data"_s, data}};
    return UserIcpModel::draft(record);
}

// Serves both ways of drafting, by description and by questionnaire. It has a flag of its own, so
// drafting does not block the saves, and the proposal is only returned: the list is not touched.
QCoro::Task<std::optional<UserIcpModel>> BrainController::generateIcp(QString path, QJsonObject body)
{
    if (isGeneratingIcp() || closed())
        co_return std::nullopt;
    QPointer<BrainController> alive(this);
    isGeneratingIcp.set(true);
    auto request = ApiService().postRequest(body, path, true);
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return std::nullopt;
    std::optional<UserIcpModel> proposal;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // Reading the proposal may throw. Caught here, it ends as no proposal, and the flag is
        // still cleared below.
        try {
            bool ok = false;
            const QJsonValue decoded = brainDecode(response.body, &ok);
            if (ok)
                proposal = proposalFromReply(decoded);
        } catch (const std::exception &error) {
            platform::log::debug(kBrainLog, u"_generateIcp error: "_s + QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        platform::log::debug(kBrainLog, u"_generateIcp error: "_s + response.transportError);
    }
    // One toast for every way of ending without a proposal: a refused request, a transport error,
    // a body that is not JSON or a profile that cannot be read.
    if (!proposal)
        brainFailed();
    isGeneratingIcp.set(false);
    co_return proposal;
}

QCoro::Task<std::optional<UserIcpModel>> BrainController::generateIcpFromAi(QString description)
{
    auto task = generateIcp(ApiPath::userIcpsGenerate(), QJsonObject{{u"description"_s, description}});
    co_return co_await task;
}

QCoro::Task<std::optional<UserIcpModel>> BrainController::generateIcpFromQuestionnaire(QString industry,
                                                                                      QJsonArray answers)
{
    auto task = generateIcp(ApiPath::userIcpsQuestionnaireGenerate(),
                            QJsonObject{{u"industry"_s, industry}, {u"answers"_s, answers}});
    co_return co_await task;
}

// Sets no flag and shows no toast. A closed controller gives a failure with an empty reason.
QCoro::Task<LoadResult<QList<IcpQuestionnaireQuestion>>> BrainController::fetchIcpQuestionnaire(QString industry)
{
    using Questions = LoadResult<QList<IcpQuestionnaireQuestion>>;
    if (closed())
        co_return Questions::failed(QString());
    QPointer<BrainController> alive(this);
    auto request = ApiService().postRequest(QJsonObject{{u"industry"_s, industry}}, ApiPath::userIcpsQuestionnaire(), true);
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return Questions::failed(QString());
    const auto readQuestions = [](const ApiResponse &answer) -> std::optional<QList<IcpQuestionnaireQuestion>> {
        bool ok = false;
        const QJsonValue decoded = brainDecode(answer.body, &ok);
        if (!ok)
            return std::nullopt;
        const QJsonArray list = decoded.isArray() ? decoded.toArray() : decoded.toObject().value(u"questions").toArray();
        QList<IcpQuestionnaireQuestion> questions;
        // A single unreadable question fails the whole questionnaire, so the user is not asked an
        // incomplete set.
        try {
            for (const QJsonValue &item : list)
                if (item.isObject())
                    questions.append(IcpQuestionnaireQuestion::fromJson(item.toObject()));
        } catch (const std::exception &) {
            return std::nullopt;
        }
        return questions;
    };
    // A failure is handed on with its reason: the questionnaire says it.
    co_return Questions::parsed(response, readQuestions);
}

QJsonObject BrainController::questionnaireAnswer(const IcpQuestionnaireQuestion &question, const QString &text,
                                                 const QStringList &chosen)
{
    // A multiselect question sends the chosen list as it is, even empty, and ignores the text;
    // other types send the trimmed text and ignore the list. "  Berlin " goes out as "Berlin".
    return QJsonObject{{u"id"_s, question.id},
                       {u"question"_s, question.question},
                       {u"answer"_s, question.isMultiselect() ? QJsonValue(QJsonArray::fromStringList(chosen))
                                                               : QJsonValue(text.trimmed())}};
}

// Edits a profile carried by the selected agent, not one of userIcps: the entry is changed in a
// copy of the agent's list, and the whole list is then saved.
QCoro::Task<bool> BrainController::updateIcp(QString id, QJsonObject changes)
{
    const LinkedinAgent agent = selectedAgent();
    if (!agent || closed())
        co_return false;
    QJsonArray list = agent->icps;
    qsizetype match = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Ids are compared by value: 5 and "5" name the same entry.
        if (icp_read::text(list.at(i).toObject().value(u"id")) == id) {
            match = i;
            break;
        }
    }
    if (match < 0) {
        brainFailed();
        co_return false;
    }
    QJsonObject entry = list.at(match).toObject();
    // Given keys win and the others stay: {"name":"A","x":1} changed by {"name":"B"} becomes
    // {"name":"B","x":1}. The merge is one level deep, so a nested object is replaced whole.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        entry.insert(it.key(), it.value());
    list.replace(match, entry);
    auto persist = persistIcps(list);
    co_return co_await persist;
}

// Turns isSaving on but never off: the caller checks the flag before the call and clears it after
// the answer.
QCoro::Task<ApiResponse> BrainController::sendAgent(qint64 id, edit_body::EditBody body)
{
    // Nothing of the controller is touched once the request is out: the
    // caller checks that it still lives.
    isSaving.set(true);
    auto request = ApiService().patchRecord(body, ApiPath::getLinkedinAgentDetail(id));
    co_return co_await request;
}

LinkedinAgent BrainController::savedAgent(const LinkedinAgent &updated, const edit_body::EditBody &body,
                                          const ApiResponse &answer)
{
    // The agent is shared and const, so a copy is altered. Its stored record is brought up to date
    // from the keys that were sent and the server's answer.
    LinkedinAccountModel saved = *updated;
    saved.stored = updated->stored.updatedBy(body.sentKeys(), answer);
    return std::make_shared<const LinkedinAccountModel>(std::move(saved));
}

QCoro::Task<bool> BrainController::persistIcps(QJsonArray list)
{
    const LinkedinAgent agent = selectedAgent();
    if (!agent || isSaving() || closed())
        co_return false;
    LinkedinAccountModel::Changes changes;
    changes.icps = list;
    // Prepared before the request but applied only on a 200, so a failed save leaves the selected
    // agent as it was.
    const LinkedinAgent updated = std::make_shared<const LinkedinAccountModel>(agent->copyWith(changes));
    // The profiles the user changed are the one key sent.
    edit_body::EditBody body(agent->stored, {});
    body.set(u"icps"_s, list);
    QPointer<BrainController> alive(this);
    const ApiResponse response = co_await sendAgent(agent->id, body);
    if (!alive || closed())
        co_return false;
    bool done = false;
    if (response.statusCode == 200) {
        applySavedAgent(savedAgent(updated, body, response), std::nullopt);
        customSnackBar(u"ICP updated successfully."_s, ToastType::success);
        done = true;
    } else if (response.isTransportError()) {
        platform::log::debug(kBrainLog, u"_persistIcps error: "_s + response.transportError);
        brainFailed(u"Something went wrong."_s);
    } else {
        brainFailed(u"Failed to save. Please try again."_s);
    }
    isSaving.set(false);
    co_return done;
}
