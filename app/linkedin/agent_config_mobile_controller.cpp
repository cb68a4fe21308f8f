/*
 * Fills the page's editable values from one loaded agent, records the key of each watched value
 * that changes afterwards, and builds a single update from the two. onInit does the filling first
 * and starts the watching second; body() later brings together the shown values, the recorded keys
 * and the agent as it was loaded. Without a loaded agent the values stay at their defaults,
 * agentId stays 0 and updateConfigureAgent returns without a request. The two coroutines hold a
 * QPointer to the controller, because it can be destroyed while they wait.
 */
#include "app/linkedin/agent_config_mobile_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/linkedin/agent_update_body.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

AgentConfigurationController::AgentConfigurationController(QVariantMap args, QObject *parent)
    : platform::Controller(parent), m_args(std::move(args))
{
}

// Built on the first call and kept until the program ends, so the reference may be held. The
// picker shows these strings and the chosen ones go out unchanged in allowed_languages, so
// renaming an entry also changes the value the server receives.
const QStringList &AgentConfigurationController::languages()
{
    static const QStringList list{u"English"_s,  u"Spanish"_s, u"French"_s, u"German"_s, u"Portuguese"_s, u"Chinese"_s,
                                  u"Japanese"_s, u"Korean"_s,  u"Italian"_s, u"Dutch"_s, u"Hindi"_s,      u"Arabic"_s};
    return list;
}

const QList<AgentConfigurationSection> &AgentConfigurationController::sections()
{
    static const QList<AgentConfigurationSection> list{
        {u"Limits"_s, u"Set maximum daily actions"_s},
        {u"Behavior"_s, u"Control automation actions"_s},
        {u"Targeting"_s, u"Define your ideal customer profile"_s},
        {u"Messaging"_s, u"Fine-tune how the agent communicates"_s},
        {u"Schedule"_s, u"Set active hours for automation"_s},
        {u"Languages"_s, u"Select languages your agent uses"_s},
    };
    return list;
}

// The metatype must match exactly. A map, a JSON object or the invalid QVariant that m_args gives
// for a missing key all end in a null agent, which onInit skips.
LinkedinAgent AgentConfigurationController::agentFromArgument(const QVariant &value)
{
    // Only the agent as it was loaded: its save goes over the record the
    // server sent, and an object handed over as a route argument is none.
    if (value.metaType() == QMetaType::fromType<LinkedinAgent>())
        return value.value<LinkedinAgent>();
    return {};
}

// The order matters: loading a stored limit of 25 into a field that starts at 1 is a change too,
// and would count as the user's edit if the watchers were already in place.
void AgentConfigurationController::onInit()
{
    if (const LinkedinAgent record = agentFromArgument(m_args.value(u"agent"_s)))
        populateFromModel(*record);
    // From here on every change of a value is the user's edit of its key.
    const auto markOn = [this](auto &field, const QString &key) {
        // The key is captured by value because the caller's string is a temporary that is gone
        // once markOn returns, while the watcher runs much later.
        field.watch(this, [this, key] { m_edited.mark(key); });
    };
    markOn(dailyInviteLimit, u"daily_invite_limit"_s);
    markOn(dailyCommentLimit, u"daily_comment_limit"_s);
    markOn(dailyMessageLimit, u"daily_message_limit"_s);
    markOn(dailyLeadCap, u"daily_lead_cap"_s);
    markOn(autoGenerateEnabled, u"auto_generate_enabled"_s);
    markOn(autoCommentEnabled, u"auto_comment_enabled"_s);
    markOn(autoInviteEnabled, u"auto_invite_enabled"_s);
    markOn(autoReplyEnabled, u"auto_reply_enabled"_s);
    markOn(sendInviteWithNote, u"send_invite_with_note"_s);
    markOn(likeBeforeInvite, u"like_before_invite"_s);
    markOn(handleNewInvitations, u"handle_new_invitations"_s);
    markOn(handleNonLeadMessages, u"handle_non_lead_messages"_s);
    markOn(autoCleanupStaleInvites, u"auto_cleanup_stale_invites"_s);
    markOn(jobTitles, u"icp_titles"_s);
    markOn(industries, u"icp_industries"_s);
    markOn(selectedLanguages, u"allowed_languages"_s);
    markOn(selectedTone, u"comment_tone"_s);
    markOn(customDirectionsController, u"custom_directions"_s);
    // The names cross over on purpose: activity starts when sleep ends, and ends when sleep
    // starts.
    markOn(activeStartTime, u"sleep_end_hour"_s);
    markOn(activeEndTime, u"sleep_start_hour"_s);
}

void AgentConfigurationController::populateFromModel(const LinkedinAccountModel &model)
{
    // A private constant copy, so that body() can still tell what was stored after the fields have
    // been changed.
    agent = std::make_shared<const LinkedinAccountModel>(model);
    agentId = model.id;
    // A stored limit of 0 or less is shown as 1, while 25 stays 25. The real number survives only
    // in the agent copy, so the fields alone are not enough to rebuild the record.
    const auto limit = [](qint64 stored) { return stored > 0 ? double(stored) : 1.0; };
    dailyInviteLimit.set(limit(model.dailyInviteLimit));
    dailyCommentLimit.set(limit(model.dailyCommentLimit));
    dailyMessageLimit.set(limit(model.dailyMessageLimit));
    dailyLeadCap.set(limit(model.dailyLeadCap));
    autoGenerateEnabled.set(model.autoGenerateEnabled);
    autoCommentEnabled.set(model.autoCommentEnabled);
    autoInviteEnabled.set(model.autoInviteEnabled);
    autoReplyEnabled.set(model.autoReplyEnabled);
    sendInviteWithNote.set(model.sendInviteWithNote);
    likeBeforeInvite.set(model.likeBeforeInvite);
    handleNewInvitations.set(model.handleNewInvitations);
    handleNonLeadMessages.set(model.handleNonLeadMessages);
    autoCleanupStaleInvites.set(model.autoCleanupStaleInvites);
    // An empty stored list or tone is not assigned, which leaves the field at its empty default.
    if (!model.icpTitles.isEmpty())
        jobTitles.assignAll(model.icpTitles);
    if (!model.icpIndustries.isEmpty())
        industries.assignAll(model.icpIndustries);
    if (!model.commentTone.isEmpty())
        selectedTone.set(model.commentTone);
    // The agent works from the hour it wakes to the hour it goes to sleep.
    const auto hour = [](qint64 stored) { return QTime(int(std::clamp<qint64>(stored, 0, 23)), 0); };
    // QTime accepts hours 0 to 23 only, and an invalid time reports hour() as -1, which shownBody
    // would then send. The clamp turns a stored 24 into 23 and a stored -1 into 0. An agent
    // sleeping from 22 to 7 is shown as active from 07:00 to 22:00.
    activeStartTime.set(hour(model.sleepEndHour));
    activeEndTime.set(hour(model.sleepStartHour));
    if (!model.allowedLanguages.isEmpty())
        selectedLanguages.assignAll(model.allowedLanguages);
    m_edited.clear();
}

// Moves the trimmed draft into the list and empties the input. A blank draft returns early and
// leaves the input as it is; a text already in the list is added again. Only the list is watched
// for edits, so typing a draft without adding it marks nothing.
void AgentConfigurationController::addTo(platform::RxList<QString> &list, platform::Rx<QString> &input)
{
    const QString text = input().trimmed();
    if (text.isEmpty())
        return;
    list.add(text);
    input.set(QString());
}

QCoro::Task<void> AgentConfigurationController::showLanguagePicker(QWidget *context)
{
    if (!context) {
        if (auto *router = platform::Router::instance())
            context = router->currentPage();
    }
    QPointer<AgentConfigurationController> self(this);
    CustomBottomSheet::MultiOptions<QString> options;
    options.heightFactor = 0.7;
    // The search ignores case and matches anywhere in the name: "an" finds Spanish, German and
    // Japanese. The text is taken by value so that it belongs to the coroutine itself.
    options.onSearch = [](QString text) -> QCoro::Task<QList<QString>> {
        const QString needle = text.toLower();
        QList<QString> matches;
        for (const QString &language : languages()) {
            if (language.toLower().contains(needle))
                matches.append(language);
        }
        co_return matches;
    };
    const auto label = [](const QString &language) { return language; };
    const std::optional<QList<QString>> picked = co_await CustomBottomSheet::showMulti<QString>(
        context, label, languages(), selectedLanguages(), u"Select Languages"_s, options);
    // No value means the sheet gave no choice, and the selection stays. An empty list is a choice
    // and clears it.
    if (self && picked)
        selectedLanguages.assignAll(*picked);
}

// Without a loaded agent a blank model with id 0 stands in for the stored record, so the call also
// works before one is there.
edit_body::EditBody AgentConfigurationController::body() const
{
    const LinkedinAccountModel stored = agent ? *agent : LinkedinAccountModel(0, QString());
    return agent_update::sendChangedAndStored(shownBody(), m_edited, stored);
}

// Reads the fields as they stand, without asking whether the user touched them; body() makes that
// distinction afterwards. The casts to qint64 drop the fraction, so a limit of 24.9 goes out as
// 24.
platform::OrderedJsonObject AgentConfigurationController::shownBody() const
{
    const LinkedinAccountModel stored = agent ? *agent : LinkedinAccountModel(0, QString());
    platform::OrderedJsonObject body{
        {u"daily_invite_limit", qint64(dailyInviteLimit())},
        {u"daily_comment_limit", qint64(dailyCommentLimit())},
        {u"daily_message_limit", qint64(dailyMessageLimit())},
        {u"daily_lead_cap", qint64(dailyLeadCap())},
        {u"auto_generate_enabled", autoGenerateEnabled()},
        {u"auto_comment_enabled", autoCommentEnabled()},
        {u"auto_invite_enabled", autoInviteEnabled()},
        {u"auto_reply_enabled", autoReplyEnabled()},
        {u"send_invite_with_note", sendInviteWithNote()},
        {u"like_before_invite", likeBeforeInvite()},
        {u"handle_new_invitations", handleNewInvitations()},
        {u"handle_non_lead_messages", handleNonLeadMessages()},
        {u"auto_cleanup_stale_invites", autoCleanupStaleInvites()},
    };
    // An empty tone, or directions made of blanks only, leave their key out of this body
    // altogether.
    if (!selectedTone().isEmpty())
        body.insert(u"comment_tone", selectedTone());
    const QString directions = customDirectionsController().trimmed();
    if (!directions.isEmpty())
        body.insert(u"custom_directions", directions);
    // The last argument tells putList whether the agent had entries stored, which the shown list
    // alone cannot say once it is empty.
    agent_update::putList(body, u"icp_titles", jobTitles(), !stored.icpTitles.isEmpty());
    agent_update::putList(body, u"icp_industries", industries(), !stored.icpIndustries.isEmpty());
    agent_update::putList(body, u"allowed_languages", selectedLanguages(), !stored.allowedLanguages.isEmpty());
    // Hour 0 is midnight, a real choice.
    body.insert(u"sleep_end_hour", activeStartTime().hour());
    // Only the hour is sent, so 09:30 goes out as 9.
    body.insert(u"sleep_start_hour", activeEndTime().hour());
    return body;
}

// Sends body() for the current agent, then either leaves the page or shows why the save failed. An
// agentId of 0 means that no agent was loaded, and nothing is sent.
QCoro::Task<void> AgentConfigurationController::updateConfigureAgent()
{
    if (agentId == 0)
        co_return;
    QPointer<AgentConfigurationController> self(this);
    isSaving.set(true);
    const ApiResponse response = co_await ApiService().patchRecord(body(), ApiPath::getLinkedinAgentDetail(agentId));
    // Members must not be touched after the wait until this check has passed, since the controller
    // may be gone. isSaving is reset right after it, ahead of the branches, so every later return
    // leaves the flag cleared.
    if (!self)
        co_return;
    isSaving.set(false);
    if (response.isSuccess()) {
        customSnackBar(u"Agent configuration saved successfully"_s, ToastType::success);
        leaveAfterSave();
        co_return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    // A failed answer is worth reading only if it arrived and holds a JSON object. A lost
    // connection, an empty body or an HTML error page gets the general message, and the cause goes
    // to the log.
    if (response.isTransportError() || error.error != QJsonParseError::NoError || !doc.isObject()) {
        platform::log::debug(u"updateConfigureAgent error: ",
                             response.isTransportError() ? response.transportError : u"unreadable answer"_s);
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
        co_return;
    }
    // A text in "detail" is shown to the user word for word. A missing or null one falls through
    // to the fixed text at the end, and any other type, such as a list, gets the general message.
    const QJsonValue detail = doc.object().value(u"detail");
    if (!detail.isUndefined() && !detail.isNull() && !detail.isString()) {
        platform::log::debug(u"updateConfigureAgent error: ", u"detail is not text"_s);
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
        co_return;
    }
    customSnackBar(detail.isString() ? detail.toString() : u"Failed to save configuration"_s, ToastType::failed);
}

// With accounts, detail and this page on top of each other, it goes back to the accounts page, so
// the detail page opened before the save is closed too. In any other case it goes back one page.
void AgentConfigurationController::leaveAfterSave()
{
    auto *router = platform::Router::instance();
    if (!router)
        return;
    const QStringList stack = router->stackNames();
    // The last name in the stack is the current page, so the one before it is the page that opened
    // this one. The size test keeps the index from going below 0.
    const bool fromDetail = stack.size() >= 2 && stack.at(stack.size() - 2) == u"/agent-detail"_s;
    if (fromDetail && stack.contains(u"/manage-linkedin-accounts"_s)) {
        // Back to the managed accounts, closing the detail page as well.
        while (router->currentRoute() != u"/manage-linkedin-accounts"_s && router->stackNames().size() > 1)
            router->back();
        return;
    }
    router->back();
}
