/*
 * Takes the user through numbered steps, collects the input, finds the stored agent it belongs to
 * and saves the input over that agent's record. onContinue moves from step 1 to 3 and then starts
 * finishSetup, which shows step 4 only once saveToApi reports success. On the way out the fields
 * pass through buildModel and toJson into an edit body, where m_edited and m_stored decide between
 * the wizard's value and the stored one. resolveAgentId provides agentId and m_stored, and nothing
 * is sent until it has found both. isSaving is raised for the length of a save and keeps a second
 * one from starting.
 */
#include "app/linkedin/agent_setup_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/shared_pref.h"
#include "app/home/shell/shell_pages.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Blank input becomes "absent" instead of an empty text: "  Acme " gives "Acme", while "   " gives
// no value, and toJson then leaves the key out.
std::optional<QString> agentSetupText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The pieces of text between separators, trimmed, without the empty ones.
std::optional<QStringList> agentSetupPieces(const QString &text, QChar separator)
{
    // For example "SaaS, , Fintech " split at the comma gives "SaaS" and "Fintech", and " , "
    // gives no value at all.
    QStringList pieces;
    for (const QString &piece : text.split(separator)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces.isEmpty() ? std::nullopt : std::optional<QStringList>(pieces);
}

// An empty list counts as absent, in line with the two helpers above, so that toJson can treat
// lists and texts alike.
std::optional<QStringList> agentSetupList(const QStringList &list)
{
    return list.isEmpty() ? std::nullopt : std::optional<QStringList>(list);
}

} // namespace

// Both numbers go into one arg() call, which fills the two places in a single pass.
QString AccountAgeOption::limitsText() const
{
    return u"%1 Invites • %2 Messages/Day"_s.arg(QString::number(invitesPerDay), QString::number(messagesPerDay));
}

// The position in this list is what selectedAgeIndex holds, so reordering the entries changes what
// an index means, and the first entry is also the fallback in buildModel. The list is static
// because AgentController keeps a reference to it.
const QList<AccountAgeOption> &AccountAgeOption::all()
{
    static const QList<AccountAgeOption> options{
        {u"< 1 Month"_s, u"VERY HIGH RISK"_s, QColor(0xDB, 0x00, 0x00), 5, 10},
        {u"1 Month"_s, u"HIGH RISK"_s, QColor(0xE6, 0x51, 0x00), 10, 15},
        {u"2\u20136 Months"_s, u"MODERATE RISK"_s, QColor(0xFF, 0x95, 0x00), 15, 25},
        {u"6\u201312 Months"_s, u"LOW RISK"_s, QColor(0x38, 0x8E, 0x3C), 25, 40},
        {u"1+ Year"_s, u"MINIMAL RISK"_s, QColor(0x21, 0x96, 0xF3), 30, 60},
    };
    return options;
}

// Builds the keys and values of the update without knowing what is stored. A key that is missing
// here means the user left that field empty, and saveToApi relies on this to find emptied fields.
platform::OrderedJsonObject AgentSetupModel::toJson() const
{
    platform::OrderedJsonObject body;
    const auto text = [&body](const char16_t *key, const std::optional<QString> &value) {
        if (value)
            body.insert(key, *value);
    };
    const auto list = [&body](const char16_t *key, const std::optional<QStringList> &value) {
        if (value)
            body.insert(key, QJsonArray::fromStringList(*value));
    };
    text(u"agent_name", agentName);
    text(u"company_name", companyName);
    text(u"meeting_link", meetingLink);
    text(u"product_description", productDescription);
    text(u"value_proposition", valueProposition);
    text(u"comment_tone", commentTone);
    text(u"custom_directions", customDirections);
    list(u"allowed_languages", allowedLanguages);
    list(u"icp_titles", icpTitles);
    list(u"icp_industries", icpIndustries);
    list(u"monitored_pages", monitoredPages);
    text(u"persona_text", personaText);
    text(u"agent_purpose", agentPurpose);
    // Numbers and switches have no absent state, so they are inserted even at 0 or false.
    body.insert(u"daily_invite_limit", dailyInviteLimit);
    body.insert(u"daily_message_limit", dailyMessageLimit);
    body.insert(u"daily_lead_cap", dailyLeadCap);
    body.insert(u"daily_comment_limit", dailyCommentLimit);
    // The switch on the automation step is the user's choice like the
    // others, so it goes with them.
    body.insert(u"auto_generate_enabled", autoGenerateEnabled);
    body.insert(u"auto_comment_enabled", autoCommentEnabled);
    body.insert(u"auto_invite_enabled", autoInviteEnabled);
    body.insert(u"auto_reply_enabled", autoReplyEnabled);
    body.insert(u"send_invite_with_note", sendInviteWithNote);
    return body;
}

AgentController::AgentController(QObject *parent) : platform::Controller(parent) {}

// The watchers are set up before the lookup starts. The lookup is not awaited, so the wizard can
// be used while the agent list is still loading.
void AgentController::onInit()
{
    markEdits();
    [[maybe_unused]] auto resolving = resolveAgentId();
}

// Each field the user sets in the wizard marks the agent's key it fills.
void AgentController::markEdits()
{
    // One field may fill several keys. The names are copied into a QStringList that the watcher
    // owns, because the array behind an initializer_list lives only as long as the call.
    const auto marks = [this](auto &field, std::initializer_list<const char16_t *> keys) {
        QStringList names;
        for (const char16_t *key : keys)
            names.append(QString::fromUtf16(key));
        field.watch(this, [this, names] {
            for (const QString &name : names)
                m_edited.mark(name);
        });
    };
    marks(agentNameController, {u"agent_name"});
    marks(companyNameController, {u"company_name"});
    marks(meetingLinkController, {u"meeting_link"});
    marks(productDescriptionController, {u"product_description"});
    marks(valuePropositionController, {u"value_proposition"});
    marks(selectedTone, {u"comment_tone"});
    marks(customDirectionsController, {u"custom_directions"});
    marks(selectedLanguages, {u"allowed_languages"});
    marks(jobTitles, {u"icp_titles"});
    marks(industriesController, {u"icp_industries"});
    marks(monitoredPagesController, {u"monitored_pages"});
    marks(personaController, {u"persona_text"});
    marks(agentPurposeController, {u"agent_purpose"});
    // The account's age is the single source of both limits: choosing the third option sets 15
    // invites and 25 messages, so both keys count as edited.
    marks(selectedAgeIndex, {u"daily_invite_limit", u"daily_message_limit"});
    marks(leadsPerDay, {u"daily_lead_cap"});
    marks(commentsPerDay, {u"daily_comment_limit"});
    marks(autoGenerateLeads, {u"auto_generate_enabled"});
    marks(autoComment, {u"auto_comment_enabled"});
    marks(autoInvite, {u"auto_invite_enabled"});
    marks(autoReply, {u"auto_reply_enabled"});
    marks(personalizedInviteNote, {u"send_invite_with_note"});
}

// With the pointer cleared, a save that finishes later finds nothing to scroll in scrollToTop.
void AgentController::onClose()
{
    m_scroll = nullptr;
}

// Looks in the hub's list first and asks the server only if the agent is not there. A failed
// request ends like an empty result: the id and the stored record are both cleared, and saveToApi
// tries the lookup again.
QCoro::Task<void> AgentController::resolveAgentId()
{
    QPointer<AgentController> self(this);
    const QString accountId = SharedPref::readString(PrefKeys::linkedinAccountId);
    if (accountId.isEmpty()) {
        agentId.set(std::nullopt);
        co_return;
    }
    // The first agent with the same account id wins, and null entries are skipped. The reference
    // to accountId holds across the wait because both live in the coroutine's frame.
    const auto matching = [&accountId](const QList<LinkedinAgent> &agents) -> LinkedinAgent {
        for (const LinkedinAgent &agent : agents) {
            if (agent && agent->unipileAccountId == accountId)
                return agent;
        }
        return {};
    };
    // A copy: the hub may reload its list while this waits.
    QList<LinkedinAgent> agents;
    if (auto *hub = platform::Locator::instance().tryFind<LinkedinMainController>())
        agents = hub->agents.values();
    LinkedinAgent found = matching(agents);
    const NewestLoad::Ticket load = m_agentIdLoad.begin();
    if (!found) {
        const ApiResponse response = co_await ApiService().getRequest(ApiPath::getLinkedinAgents(), true);
        // A call from onInit and one from saveToApi can overlap. An answer whose ticket is no
        // longer current is dropped before it can overwrite the result of the later lookup.
        if (!self || !m_agentIdLoad.isCurrent(load))
            co_return;
        if (!response.isSuccess()) {
            platform::log::debug(u"AgentController: could not resolve agent id: ",
                                 response.isTransportError() ? response.transportError
                                                             : u"status %1"_s.arg(response.statusCode));
        } else {
            const QJsonDocument doc = QJsonDocument::fromJson(response.body);
            // The answer may be a bare array or an object with the array under "results". Anything
            // else, unreadable JSON included, gives an empty list and so no match.
            const QJsonArray list = doc.isArray() ? doc.array() : doc.object().value(u"results").toArray();
            QList<LinkedinAgent> loaded;
            for (const QJsonValue &element : list) {
                if (!element.isObject())
                    continue;
                // The try block sits inside the loop so that one record that cannot be read is
                // logged and skipped while the rest are still searched.
                try {
                    loaded.append(LinkedinAccountModel::shared(StoredRecord::fromAnswer(element.toObject())));
                } catch (const std::exception &error) {
                    platform::log::debug(u"AgentController: could not resolve agent id: ",
                                         QString::fromUtf8(error.what()));
                }
            }
            found = matching(loaded);
        }
    }
    m_agentIdLoad.finish(load);
    // The record is set before the id, so whoever reacts to the change of agentId already finds
    // the matching record in place.
    m_stored = found ? found->stored : StoredRecord();
    agentId.set(found ? std::optional<qint64>(found->id) : std::nullopt);
}

// An index outside the options is ignored and the earlier choice stays; with five options the
// valid range is 0 to 4.
void AgentController::onAgeSelected(int index)
{
    if (index >= 0 && index < ageOptions.size())
        selectedAgeIndex.set(index);
}

// A title that is blank or already listed is not added, but the input is cleared in every case.
// The comparison respects case, so "CEO" and "ceo" can both be listed.
void AgentController::addJobTitle()
{
    const QString title = jobTitleController().trimmed();
    if (!title.isEmpty() && !jobTitles().contains(title))
        jobTitles.add(title);
    jobTitleController.set(QString());
}

void AgentController::removeJobTitle(const QString &title)
{
    jobTitles.removeOne(title);
}

// removeOne reports whether the language was there, which saves a separate lookup. The last
// language can be removed as well, which leaves the list empty.
void AgentController::toggleLanguage(const QString &language)
{
    if (!selectedLanguages.removeOne(language))
        selectedLanguages.add(language);
}

// Only the first step has required fields, and the name is checked before the company, so one
// warning appears at a time. Step 4 falls into the default branch and does nothing.
void AgentController::onContinue()
{
    switch (currentStep()) {
    case 1:
        if (agentNameController().trimmed().isEmpty()) {
            customSnackBar(u"Please enter the agent name"_s, ToastType::warning);
            return;
        }
        if (companyNameController().trimmed().isEmpty()) {
            customSnackBar(u"Please enter the company name"_s, ToastType::warning);
            return;
        }
        currentStep.set(2);
        scrollToTop();
        break;
    case 2:
        currentStep.set(3);
        scrollToTop();
        break;
    // The step is not raised here: finishSetup does that after the save, so a failed save leaves
    // the user on step 3 with the input intact.
    case 3: {
        [[maybe_unused]] auto finishing = finishSetup();
        break;
    }
    default:
        break;
    }
}

// From step 1 it leaves the page; from a later step it goes back one step and keeps all values.
void AgentController::onBack()
{
    if (currentStep() < 2) {
        if (auto *router = platform::Router::instance())
            router->back();
        return;
    }
    currentStep.set(currentStep() - 1);
    scrollToTop();
}

QCoro::Task<void> AgentController::finishSetup()
{
    // One request at a time, whichever button started it.
    if (isSaving())
        co_return;
    QPointer<AgentController> self(this);
    // saveToApi raises isSaving before its first wait, so a second click that comes while this one
    // is waiting is stopped by the check above.
    const bool saved = co_await saveToApi();
    if (!self)
        co_return;
    if (saved) {
        currentStep.set(4);
        scrollToTop();
    } else {
        customSnackBar(u"Failed to save agent settings. Please try again."_s, ToastType::failed);
    }
}

// Returns true only when the server accepted the update. Each return on a living controller lowers
// isSaving first, otherwise finishSetup would refuse every later try.
QCoro::Task<bool> AgentController::saveToApi()
{
    QPointer<AgentController> self(this);
    isSaving.set(true);
    // The agent may have been registered after the wizard opened.
    if (!agentId()) {
        co_await resolveAgentId();
        if (!self)
            co_return false;
    }
    // Asked a second time because the lookup just above may also have ended without a match.
    if (!agentId()) {
        isSaving.set(false);
        co_return false;
    }
    // The id is copied, so a later change of agentId cannot redirect this request.
    const qint64 id = *agentId();
    if (m_stored.isEmpty()) {
        // No record of the agent to save over (it was found by id alone).
        isSaving.set(false);
        co_return false;
    }
    // Over the agent as stored. The limits and the four switches go as the
    // wizard shows them, chosen or not: the account's age picked (or "< 1
    // Month"), the sliders and the switches as they stand are the settings
    // the user saw and finished with. Of the other keys, what the user set
    // goes as chosen and a value the record does not hold yet as the wizard
    // shows it; a value the user left alone that the record holds stays as
    // stored.
    static const QStringList kShownAlways{u"daily_invite_limit"_s,   u"daily_message_limit"_s, u"daily_lead_cap"_s,
                                          u"daily_comment_limit"_s,  u"auto_comment_enabled"_s, u"auto_invite_enabled"_s,
                                          u"auto_reply_enabled"_s,   u"send_invite_with_note"_s};
    // Both forms are needed: the ordered one gives the order of the keys and tells which are
    // present, the plain one gives the value for a key.
    const platform::OrderedJsonObject chosen = buildModel().toJson();
    const QJsonObject values = chosen.toJsonObject();
    edit_body::EditBody body(m_stored, m_edited);
    // With a stored lead cap of 40 and an untouched slider at 10, 10 is sent, because the key is
    // in the list above. A stored auto_generate_enabled of false under an untouched switch showing
    // true is kept, because that key is not in the list and was not edited.
    for (const QString &key : chosen.keys()) {
        if (kShownAlways.contains(key) || body.changed(key) || !body.storedHas(key))
            body.set(key, values.value(key));
        else
            body.keep(key);
    }
    // A field the user emptied is sent emptied.
    static const QStringList kListKeys{u"allowed_languages"_s, u"icp_titles"_s, u"icp_industries"_s, u"monitored_pages"_s};
    // Emptied fields are missing from chosen, so the loop above never sees them. If the user
    // removes the last job title, icp_titles is marked as edited but absent, and goes out as an
    // empty array; a cleared meeting link goes out as an empty string. A field that is empty but
    // was never touched is not set here.
    for (const QString &key : {u"agent_name"_s, u"company_name"_s, u"meeting_link"_s, u"product_description"_s,
                               u"value_proposition"_s, u"comment_tone"_s, u"custom_directions"_s, u"allowed_languages"_s,
                               u"icp_titles"_s, u"icp_industries"_s, u"monitored_pages"_s, u"persona_text"_s,
                               u"agent_purpose"_s}) {
        if (body.changed(key) && !chosen.contains(key))
            body.set(key, kListKeys.contains(key) ? platform::OrderedJsonValue(QJsonArray()) : platform::OrderedJsonValue(QString()));
    }
    auto patching = ApiService().patchRecord(body, ApiPath::getLinkedinAgentDetail(id));
    const ApiResponse response = co_await patching;
    if (!self)
        co_return false;
    isSaving.set(false);
    if (response.isTransportError()) {
        platform::log::debug(u"Agent save error: ", response.transportError);
        co_return false;
    }
    co_return response.isSuccess();
}

// Turns the raw fields into the form the update needs and changes nothing in the controller, so it
// can be called at any time.
AgentSetupModel AgentController::buildModel() const
{
    AgentSetupModel model;
    model.agentName = agentSetupText(agentNameController());
    model.companyName = agentSetupText(companyNameController());
    model.meetingLink = agentSetupText(meetingLinkController());
    model.productDescription = agentSetupText(productDescriptionController());
    model.valueProposition = agentSetupText(valuePropositionController());
    if (!selectedTone().isEmpty())
        model.commentTone = selectedTone();
    model.customDirections = agentSetupText(customDirectionsController());
    model.allowedLanguages = agentSetupList(selectedLanguages());
    model.icpTitles = agentSetupList(jobTitles());
    // Industries are typed on one line with commas between them. Pages are split at line breaks,
    // so an entry there may itself contain a comma.
    model.icpIndustries = agentSetupPieces(industriesController(), u',');
    model.monitoredPages = agentSetupPieces(monitoredPagesController(), u'\n');
    model.personaText = agentSetupText(personaController());
    model.agentPurpose = agentSetupText(agentPurposeController());
    // An index outside the list falls back to the first option, which has the lowest limits, 5
    // invites and 10 messages.
    const AccountAgeOption &age = ageOptions.value(selectedAgeIndex(), ageOptions.first());
    model.dailyInviteLimit = age.invitesPerDay;
    model.dailyMessageLimit = age.messagesPerDay;
    // The sliders hold fractions and the update needs whole numbers; lround takes 10.4 to 10 and
    // 10.5 to 11, where a plain cast would cut both to 10.
    model.dailyLeadCap = int(std::lround(leadsPerDay()));
    model.dailyCommentLimit = int(std::lround(commentsPerDay()));
    model.autoGenerateEnabled = autoGenerateLeads();
    model.autoCommentEnabled = autoComment();
    model.autoInviteEnabled = autoInvite();
    model.autoReplyEnabled = autoReply();
    model.sendInviteWithNote = personalizedInviteNote();
    return model;
}

// A registered DesktopNavController decides the way out: with one, the page inside the shell is
// swapped, without one the router changes route.
void AgentController::goToDashboard()
{
    auto *router = platform::Router::instance();
    auto &locator = platform::Locator::instance();
    if (auto *nav = locator.tryFind<DesktopNavController>()) {
        // Above the desktop shell: close the wizard and show the shell's
        // LinkedIn page.
        if (router && router->currentRoute() == u"/agent-setup"_s)
            router->back();
        nav->replace(ShellPages::create(u"LinkedinStatScreenDesktop"_s, u"LinkedIn"_s), u"LinkedIn"_s);
        return;
    }
    if (router)
        router->offNamed(u"/linkedin-dashboard"_s);
}

// Does nothing when no scroll area is attached or it has been destroyed, which the QPointer turns
// into null, or when the view is already at the top.
void AgentController::scrollToTop()
{
    if (!m_scroll)
        return;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (bar->value() == 0)
        return;
    // The bar is the animation's parent, so the animation cannot outlive the object it moves. No
    // start value is set, so it begins at the bar's current position.
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(0);
    // The animation deletes itself when it ends, otherwise each change of step would leave one
    // more behind on the bar.
    platform::Clock::startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
}
