/*
 * Runs the page on which a LinkedIn agent is configured: its texts, knowledge, documents, web
 * links, stop keywords, conversation prompts and lead plans. Choosing an agent fills the fields
 * and restarts the list of leads; from then on edits are tracked by key, and saveConfiguration()
 * sends them along with the values the agent already stores. Requests are coroutines that, once
 * answered, check that the controller still exists and is open before they touch a member. Where
 * an answer belongs to one agent's view, it is also compared with the current selection.
 */
#include "app/brain/brain_controller.h"
#include "app/brain/brain_controller_detail.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/shared_pref.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/timer.h"
#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

using namespace Qt::StringLiterals;

// GCC 12 destroys some temporaries of a co_await expression twice, so every
// coroutine here is called in a statement of its own and awaited by name.

namespace brain_detail {

const QString kBrainLog = u"BrainController: "_s;
const QString kBrainSomethingWrong = u"Something went wrong. Please try again."_s;

// Reports a broken body through `ok`, which must not be null. The value returned with a failure is
// a JSON null, so callers have to look at `ok` before they trust the value.
QJsonValue brainDecode(const QByteArray &body, bool *ok)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    *ok = error.error == QJsonParseError::NoError;
    if (!*ok)
        return {};
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return QJsonValue(QJsonValue::Null);
}

BrainTextMap brainTextMap(const QJsonValue &entry)
{
    BrainTextMap out;
    // An entry that is not an object reads as an empty one and gives an empty map.
    const QJsonObject object = entry.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        out.insert(it.key(), icp_read::text(it.value()));
    return out;
}

// The way back from brainTextMap(): every value goes out as a JSON string, whatever type it had
// when it came in.
QJsonArray brainTextMapsJson(const QList<BrainTextMap> &maps)
{
    QJsonArray out;
    for (const BrainTextMap &map : maps) {
        QJsonObject object;
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), it.value());
        out.append(object);
    }
    return out;
}

void brainFailed(const QString &text)
{
    customSnackBar(text, ToastType::failed);
}

// The outcome toast of an upload or a crawl; true for 200 and 201.
bool brainFormAccepted(const ApiResponse &response, const QString &success, const QString &refused,
                       const QString &logPrefix)
{
    if (response.statusCode == 200 || response.statusCode == 201) {
        customSnackBar(success, ToastType::success);
        return true;
    }
    if (response.isTransportError()) {
        // The transport's own words go to the log only. The user sees the general text here, and
        // the caller's text when the server answered with a refusal.
        platform::log::debug(kBrainLog, logPrefix + response.transportError);
        brainFailed();
    } else {
        brainFailed(refused);
    }
    return false;
}

} // namespace brain_detail

using namespace brain_detail;

BrainController::BrainController(QObject *parent)
    : LinkedinMainController(parent),
      m_regenerationTimer(std::make_unique<platform::Timer>())
{
    // One start gives one timeout, which is passed on as regenerationWaitEnded. onClose() emits
    // the same signal, so a waiting coroutine has a single thing to wait for.
    m_regenerationTimer->setSingleShot(true);
    connect(m_regenerationTimer.get(), &platform::Timer::timeout, this, &BrainController::regenerationWaitEnded);
}

// Defined here, where platform::Timer is a complete type, as the unique_ptr needs that to delete
// it.
BrainController::~BrainController() = default;

void BrainController::onInit()
{
    LinkedinMainController::onInit();
    // Later changes of the selection run through these two watchers, also those made by a save:
    // the first refills the fields unless m_keepFields is up, the second empties the lead plans
    // and loads their first page.
    selectedAgent.watch(this, [this](const LinkedinAgent &agent) { prefillFields(agent); });
    selectedAgent.watch(this, [this] {
        leadPlanLeads.clear();
        leadPlansFailure.set(std::nullopt);
        // With no agent selected this returns at once and the list stays empty. The task is
        // dropped, as it runs on by itself.
        [[maybe_unused]] auto load = fetchLeadPlanLeads();
    });
    // The prompts come from a request of their own and may arrive after the agent, so their
    // arrival fills the conversation fields again.
    stagePrompts.watch(this, [this] { applyConversationPrompts(); });
    // Each key must be spelled as in the put() calls of saveConfiguration(), because the record of
    // edits and the request body meet by that name.
    markAgentEdits(companyNameController, u"company_name"_s);
    markAgentEdits(meetingLinkController, u"meeting_link"_s);
    markAgentEdits(productDescriptionController, u"product_description"_s);
    markAgentEdits(valuePropositionController, u"value_proposition"_s);
    markAgentEdits(stopKeywords, u"stop_after_keywords"_s);
    markAgentEdits(knowledgeBase, u"knowledge_base"_s);
    markAgentEdits(webLinks, u"web_links"_s);
    markAgentEdits(openingMode, u"opening_mode"_s);
    markAgentEdits(openingTemplateController, u"opening_template_text"_s);
    [[maybe_unused]] auto icps = fetchUserIcps();
}

void BrainController::onClose()
{
    // The flag goes up before the signal is emitted: the signal resumes a waiting regeneration,
    // which then asks closed() whether to go on.
    m_brainClosed = true;
    m_regenerationTimer->stop();
    // A stopped timer never times out, so without this a coroutine suspended in
    // waitForRegeneration() would stay suspended.
    Q_EMIT regenerationWaitEnded();
    LinkedinMainController::onClose();
}

qint64 BrainController::selectedAgentId() const
{
    // 0 stands for "no agent", and the fetches below take it as a reason to stop.
    return selectedAgent() ? selectedAgent()->id : 0;
}

void BrainController::prefillFields(const LinkedinAgent &agent)
{
    // Dropped even when the fields are kept: fetchStagePreview() skips a stage it already holds,
    // so a preview from before a save would otherwise stay on show.
    stagePreviews.set({});
    stagePreviewFailures.set({});
    if (m_keepFields)
        return;
    // Up while the code itself writes the fields, which tells these writes from the user's typing.
    // The rollback restores the previous value, so the nested use in applyConversationPrompts()
    // puts back true and not false.
    const QScopedValueRollback filling(m_filling, true);
    // The fields are about to show the stored values, so earlier edits no longer stand for
    // anything. A kept page returned above and still has its marks.
    m_agentEdits.clear();
    companyNameController.set(agent ? agent->companyName : QString());
    meetingLinkController.set(agent ? agent->meetingLink : QString());
    productDescriptionController.set(agent ? agent->productDescription : QString());
    valuePropositionController.set(agent ? agent->valueProposition : QString());
    stopKeywords.assignAll(agent ? agent->stopKeywords : QStringList());
    knowledgeBase.set(agent ? agent->knowledgeBase : QJsonObject());
    QList<BrainTextMap> links;
    if (agent) {
        for (const QJsonValue &entry : agent->webLinks)
            links.append(brainTextMap(entry));
    }
    webLinks.assignAll(links);
    applyConversationPrompts();
}

// Fills the conversation fields from two sources: mode and template text belong to the agent, the
// three prompts to stagePrompts. Either may be absent, and its fields are then empty with the mode
// at 0.
void BrainController::applyConversationPrompts()
{
    const LinkedinAgent &agent = selectedAgent();
    const QScopedValueRollback filling(m_filling, true);
    // 1 means "template"; any other stored text, and no agent, reads as 0, which
    // saveConfiguration() writes back as "ai".
    openingMode.set(agent && agent->openingMode == u"template" ? 1 : 0);
    const std::optional<StagePromptsModel> &prompts = stagePrompts();
    openingPromptController.set(prompts ? prompts->opening : QString());
    pitchPromptController.set(prompts ? prompts->pitch : QString());
    followUpPromptController.set(prompts ? prompts->followUp : QString());
    openingTemplateController.set(agent ? agent->openingTemplateText : QString());
}

void BrainController::onAgentChanged(LinkedinAgent agent)
{
    // An agent with id 0 counts as none, in line with selectedAgentId().
    if (agent && agent->id == 0)
        agent = nullptr;
    selectedAgent.set(agent);
    // Called directly as well as through the watcher, so choosing the agent that is already
    // selected also resets the fields and drops unsaved edits. A second fill gives the same
    // result.
    prefillFields(agent);
}

bool BrainController::takeOnboardingKnowledge(qint64 agentId, const QJsonObject &knowledge, const QJsonArray &icps)
{
    // False tells the caller that nothing was taken over, because the page is closed or shows
    // another agent.
    if (closed() || selectedAgentId() != agentId)
        return false;
    // Set by the user's own action: an edit, which the next save sends.
    knowledgeBase.set(knowledge);
    m_agentEdits.mark(u"knowledge_base"_s);
    // Without a selected agent, which gets this far only with agentId 0, there is no record to
    // copy, so only the knowledge field is set.
    const LinkedinAgent agent = selectedAgent();
    if (!agent)
        return true;
    LinkedinAccountModel::Changes changes;
    changes.knowledgeBase = knowledge;
    changes.icps = icps;
    // The selection is the same agent with new knowledge: the page's other
    // edits stay, as they would for a save's record.
    const QScopedValueRollback keep(m_keepFields, true);
    // Agents are shared as const objects, so a change means a new copy. Setting it runs the
    // watchers, and m_keepFields makes prefillFields() return before it clears the edit marks,
    // including the one just made.
    selectedAgent.set(std::make_shared<const LinkedinAccountModel>(agent->copyWith(changes)));
    // saveConfiguration() sends the profiles only when this mark is present, and reads them from
    // the agent set above.
    m_agentEdits.mark(u"icps"_s);
    return true;
}

// `saved` must not be null. `sent` holds the texts as the save read them; without it the record is
// replaced and the fields are left alone.
void BrainController::applySavedAgent(const LinkedinAgent &saved, const std::optional<SentFields> &sent)
{
    // The list holds what the server stored, so the agent reads as saved
    // when it is picked again.
    QList<LinkedinAgent> list = agents();
    // Matched by id, since the saved record is a different object from the one in the list. When
    // the list has been reloaded without this agent, nothing is added to it.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const LinkedinAgent &entry) { return entry && entry->id == saved->id; });
    if (at != list.end()) {
        *at = saved;
        agents.assignAll(list);
    }
    // The user went on to another agent while the save was out: the page
    // stays with it.
    if (selectedAgentId() != saved->id)
        return;
    // The flag covers just the set: the watcher's prefillFields() must not overwrite what the user
    // typed while the request was out.
    m_keepFields = true;
    selectedAgent.set(saved);
    m_keepFields = false;
    if (!sent)
        return;
    // A field still as the save read it shows what was stored (trimmed); one
    // edited meanwhile keeps the edit.
    const QScopedValueRollback filling(m_filling, true);
    // Example: the field held " Acme " when the save read it and "Acme" was stored. If it still
    // holds " Acme " it becomes "Acme"; if the user has typed "Acme Ltd" since, that stays.
    auto refill = [](platform::RxString &field, const QString &read, const QString &stored) {
        if (field() == read)
            field.set(stored);
    };
    refill(companyNameController, sent->companyName, saved->companyName);
    refill(meetingLinkController, sent->meetingLink, saved->meetingLink);
    refill(productDescriptionController, sent->productDescription, saved->productDescription);
    refill(valuePropositionController, sent->valueProposition, saved->valueProposition);
}

void BrainController::goToOnboardingTab()
{
    // The callback is optional; when none is set the call does nothing.
    if (onGoToOnboardingTab)
        onGoToOnboardingTab();
}

QCoro::Task<void> BrainController::saveConfiguration()
{
    // Holding the shared pointer keeps this record alive and unchanged across the await, even if
    // another agent is selected meanwhile.
    const LinkedinAgent agent = selectedAgent();
    if (!agent || isSaving() || closed())
        co_return;
    // Kept untrimmed, because applySavedAgent() compares these texts with what the fields contain
    // after the answer.
    const SentFields sent{companyNameController(), meetingLinkController(), productDescriptionController(),
                          valuePropositionController()};
    LinkedinAccountModel::Changes changes;
    changes.companyName = sent.companyName.trimmed();
    changes.meetingLink = sent.meetingLink.trimmed();
    changes.productDescription = sent.productDescription.trimmed();
    changes.valueProposition = sent.valueProposition.trimmed();
    changes.knowledgeBase = knowledgeBase();
    changes.webLinks = brainTextMapsJson(webLinks());
    changes.stopKeywords = QStringList(stopKeywords());
    changes.openingMode = openingMode() == 1 ? u"template"_s : u"ai"_s;
    changes.openingTemplateText = openingTemplateController();
    // The agent as it should look once saved. It is built before the request, so edits made during
    // the wait do not slip into the record that is shown as stored.
    const LinkedinAgent updated = std::make_shared<const LinkedinAccountModel>(agent->copyWith(changes));
    // What the user changed goes as the page shows it; every other key as the agent stores it.
    edit_body::EditBody body(agent->stored, m_agentEdits);
    body.put(u"company_name"_s, *changes.companyName)
        .put(u"meeting_link"_s, *changes.meetingLink)
        .put(u"product_description"_s, *changes.productDescription)
        .put(u"value_proposition"_s, *changes.valueProposition)
        .put(u"knowledge_base"_s, *changes.knowledgeBase)
        .put(u"web_links"_s, *changes.webLinks)
        .put(u"stop_after_keywords"_s, QJsonArray::fromStringList(*changes.stopKeywords))
        .put(u"opening_mode"_s, *changes.openingMode)
        .put(u"opening_template_text"_s, *changes.openingTemplateText);
    // The profiles go only when the onboarding chat made new ones: they are
    // otherwise written by the profile editors.
    if (body.changed(u"icps"_s))
        body.set(u"icps"_s, agent->icps);
    // The coroutine can outlive the controller. After the await the pointer has to be tested
    // before closed(), as closed() is itself a call on the controller.
    QPointer<BrainController> alive(this);
    const ApiResponse response = co_await sendAgent(agent->id, body);
    if (!alive || closed())
        co_return;
    if (response.statusCode == 200) {
        applySavedAgent(savedAgent(updated, body, response), sent);
        customSnackBar(u"Agent configuration updated successfully."_s, ToastType::success);
    } else if (response.isTransportError()) {
        platform::log::debug(kBrainLog, u"saveConfiguration error: "_s + response.transportError);
        brainFailed();
    } else {
        platform::log::debug(kBrainLog, u"saveConfiguration failed: "_s + QString::number(response.statusCode));
        platform::log::debugBody(kBrainLog, response.body);
        brainFailed(u"Failed to save. Please try again."_s);
    }
    // Runs after success and failure alike, so a refused save can be tried again.
    isSaving.set(false);
}

// ---- knowledge ----

void BrainController::updateKnowledgeSection(const QString &key, const QString &bodyMd, const QString &title)
{
    // JSON objects are values, so each level is copied, changed and put back into its parent.
    // Other sections, and other keys of this section, survive the update.
    QJsonObject base = knowledgeBase();
    QJsonObject sections = icp_read::map(base.value(u"sections"));
    QJsonObject section = icp_read::map(sections.value(key));
    section.insert(u"title"_s, title);
    section.insert(u"body_md"_s, bodyMd);
    sections.insert(key, section);
    base.insert(u"sections"_s, sections);
    knowledgeBase.set(base);
}

QStringList BrainController::orderedSectionKeys(const QJsonObject &knowledgeBase)
{
    const QJsonObject sections = icp_read::map(knowledgeBase.value(u"sections"));
    QStringList keys;
    const QJsonValue order = knowledgeBase.value(u"section_order");
    if (order.isArray() && !order.toArray().isEmpty()) {
        for (const QJsonValue &item : order.toArray()) {
            // Keys without a section and repeated keys are skipped, and sections the order does
            // not name are left out. With sections a, b and c, the order [b, a, b, x] gives [b,
            // a]. Only a missing or empty order falls through to all keys.
            const QString key = icp_read::text(item);
            if (sections.contains(key) && !keys.contains(key))
                keys.append(key);
        }
        return keys;
    }
    return sections.keys();
}

QCoro::Task<void> BrainController::pickDocument()
{
    auto *registry = platform::PluginRegistry::instance();
    auto *picker = registry ? registry->find<platform::FilePickingPlugin>() : nullptr;
    if (!picker)
        co_return;
    QPointer<BrainController> alive(this);
    platform::PickFilesOptions options;
    options.allowedExtensions = {u"pdf"_s, u"txt"_s};
    // addDocument() uploads the bytes from memory, so the picker has to deliver them and not just
    // a name.
    options.withData = true;
    QList<platform::PickedFile> picked;
    // The picker reports failure by throwing. Caught here, it ends in the log, and the document
    // picked before stays in place.
    try {
        auto picking = picker->pickFiles(options);
        picked = co_await picking;
    } catch (const std::exception &error) {
        platform::log::debug(kBrainLog, u"pickDocument error: "_s + QString::fromUtf8(error.what()));
        co_return;
    }
    // An empty list, as after a cancelled pick, also leaves the earlier choice untouched.
    if (!alive || closed() || picked.isEmpty())
        co_return;
    pickedDocument.set(picked.first());
}

QCoro::Task<void> BrainController::addDocument()
{
    // Copies taken before the await: the upload finishes with this file and this agent, whatever
    // is picked or selected while it runs.
    const std::optional<platform::PickedFile> file = pickedDocument();
    const LinkedinAgent agent = selectedAgent();
    if (!file || !agent || isUploadingDocument() || closed())
        co_return;
    // This also refuses a file that really is empty, since the two cases look the same here.
    if (file->bytes.isEmpty()) {
        brainFailed(u"File data unavailable. Please re-select the file."_s);
        co_return;
    }
    const QString typed = documentNameController().trimmed();
    const QString displayName = typed.isEmpty() ? file->name : typed;
    const QString token = SharedPref::readString(PrefKeys::userAccessTokenKey);
    // Decided by the name's ending in any case, so "Plan.PDF" is sent as a PDF. Everything else
    // goes as plain text, which fits the two extensions offered by pickDocument().
    const QString contentType =
        file->name.toLower().endsWith(u".pdf"_s) ? u"application/pdf"_s : u"text/plain"_s;

    QPointer<BrainController> alive(this);
    isUploadingDocument.set(true);
    FormFields fields{{u"token"_s, token},
                      {u"agent_id"_s, QString::number(agent->id)},
                      {u"display_name"_s, displayName}};
    QList<MultipartFile> parts{MultipartFile::fromBytes(u"file"_s, file->bytes, file->name, contentType)};
    auto request = ApiService().multipartRequest(fields, parts, ApiPath::getRagUpload());
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return;
    if (brainFormAccepted(response, u"File uploaded successfully."_s, u"Upload failed. Please try again."_s,
                          u"addDocument upload error: "_s)) {
        // The entry and the cleared inputs come only with an accepted upload; after a failure the
        // file and the typed name remain for another try.
        documents.add(BrainTextMap{{u"name"_s, displayName}, {u"fileName"_s, file->name}});
        pickedDocument.set(std::nullopt);
        documentNameController.set(QString());
    }
    isUploadingDocument.set(false);
}

void BrainController::removeDocument(int index)
{
    // An index outside the list is ignored, so a late click on a row that is already gone does no
    // harm.
    if (index >= 0 && index < documents.size())
        documents.removeAt(index);
}

QCoro::Task<void> BrainController::addWebLink()
{
    const QString url = webLinkUrlController().trimmed();
    const LinkedinAgent agent = selectedAgent();
    // isCrawling keeps a second tap from crawling the same address twice.
    if (url.isEmpty() || !agent || isCrawling() || closed())
        co_return;
    const QString label = webLinkLabelController().trimmed();
    const QString token = SharedPref::readString(PrefKeys::userAccessTokenKey);
    QPointer<BrainController> alive(this);
    isCrawling.set(true);
    // The request names an unlabelled link by its address, while the entry added to the list below
    // keeps the empty label.
    FormFields fields{{u"token"_s, token}, {u"url"_s, url}, {u"label"_s, label.isEmpty() ? url : label}};
    auto request = ApiService().multipartRequest(fields, {}, ApiPath::getRagCrawlUrl(agent->id));
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return;
    // The link joins the list of the agent it was crawled for, and only
    // while that agent is still the one shown.
    if (brainFormAccepted(response, u"URL crawled successfully."_s, u"Crawl failed. Please try again."_s,
                          u"addWebLink crawl error: "_s)
        && selectedAgentId() == agent->id) {
        // The inputs are cleared only together with the add, so a refused address stays there to
        // be corrected. After a change of agent they stay too, although the toast has been shown.
        webLinks.add(BrainTextMap{{u"url"_s, url}, {u"label"_s, label}});
        webLinkUrlController.set(QString());
        webLinkLabelController.set(QString());
    }
    isCrawling.set(false);
}

void BrainController::removeWebLink(int index)
{
    // Changes the list alone and sends nothing; the shorter list reaches the server with the next
    // save.
    if (index >= 0 && index < webLinks.size())
        webLinks.removeAt(index);
}

void BrainController::addStopKeyword(const QString &text)
{
    // Trimmed before the comparison, so " demo " counts as a duplicate of "demo". The comparison
    // minds case: "Demo" would be added beside it.
    const QString keyword = text.trimmed();
    if (keyword.isEmpty() || stopKeywords().contains(keyword))
        return;
    stopKeywords.add(keyword);
}

void BrainController::removeStopKeyword(const QString &keyword)
{
    // indexOf gives -1 for an unknown keyword, and nothing is removed then.
    const qsizetype at = stopKeywords().indexOf(keyword);
    if (at >= 0)
        stopKeywords.removeAt(at);
}

QString BrainController::stopKeywordsPrompt(const LinkedinAccountModel &agent)
{
    const QString company = agent.companyName.isEmpty() ? u"our company"_s : agent.companyName;
    const QString titles = agent.icpTitles.isEmpty() ? u"relevant decision makers"_s : agent.icpTitles.join(u", "_s);
    const QStringList lines{
        u"Suggest 12 LinkedIn DM stop-after keywords for a sales agent for "_s + company + u" targeting "_s + titles
            + u"."_s,
        u"These are words or phrases in a lead's reply that mean the conversation should be paused for a human to take over."_s,
        u"Include keywords for: buying intent, pricing questions, demo requests, competitor mentions, decision maker involvement, urgent pain."_s,
        QString(),
        u"Return ONLY a valid JSON array of strings. No explanation, no markdown, no extra text."_s,
        uR"(Example: ["pricing", "book a demo", "send more info", "our CEO wants to see this"])"_s,
    };
    return lines.join(u'\n');
}

QCoro::Task<void> BrainController::fetchAiStopKeywords()
{
    const LinkedinAgent agent = selectedAgent();
    if (!agent || isSuggestingStopKeywords() || closed())
        co_return;
    QPointer<BrainController> alive(this);
    // Raised before the request and checked at the top, so repeated taps lead to one request at a
    // time.
    isSuggestingStopKeywords.set(true);
    const QJsonObject body{{u"prompt"_s, stopKeywordsPrompt(*agent)},
                           {u"agent_id"_s, agent->id},
                           {u"token"_s, SharedPref::readString(PrefKeys::userAccessTokenKey)}};
    auto request = ApiService().postRequest(body, ApiPath::getSdrAgentsGenerateText(), true);
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return;
    // Suggestions for an agent no longer shown are dropped: they would join
    // the other agent's keywords.
    if (selectedAgentId() == agent->id) {
        bool ok = false;
        const QJsonValue decoded = brainDecode(response.body, &ok);
        // Decoding before the status check is harmless: a body that is no object reads as an empty
        // one, its "items" is not an array, and the failure branch below takes over.
        const QJsonValue items = decoded.toObject().value(u"items");
        if (response.statusCode == 200 && ok && items.isArray()) {
            const QStringList before = stopKeywords();
            for (const QJsonValue &item : items.toArray()) {
                const QString keyword = icp_read::text(item).trimmed();
                if (!keyword.isEmpty() && !before.contains(keyword))
                    stopKeywords.add(keyword);
            }
        } else {
            // A tap on "AI Suggest" that brings nothing says so.
            if (response.isTransportError())
                platform::log::debug(kBrainLog, u"fetchAiStopKeywords error: "_s + response.transportError);
            brainFailed();
        }
    }
    // Stands outside the agent check, so the flag also falls when the suggestions were dropped.
    isSuggestingStopKeywords.set(false);
}

// ---- conversation ----

QCoro::Task<void> BrainController::fetchStagePrompts()
{
    // The prompts are loaded once and then kept. A failed load leaves them unset, so the next call
    // asks again.
    if (stagePrompts() || isLoadingStagePrompts() || closed())
        co_return;
    QPointer<BrainController> alive(this);
    const NewestLoad::Ticket load = m_stagePromptsLoad.begin(isLoadingStagePrompts);
    auto request = ApiService().getRequest(ApiPath::getSdrStagePrompts(), true);
    const ApiResponse response = co_await request;
    if (!alive || closed() || !m_stagePromptsLoad.isCurrent(load))
        co_return;
    if (response.statusCode == 200) {
        bool ok = false;
        const QJsonValue decoded = brainDecode(response.body, &ok);
        // Setting the prompts runs the watcher from onInit(), which fills the conversation fields;
        // nothing else has to be done here.
        if (ok && decoded.isObject())
            stagePrompts.set(StagePromptsModel::fromJson(decoded.toObject()));
        else
            platform::log::debug(kBrainLog, u"fetchStagePrompts error: the body is not a map"_s);
    } else if (response.isTransportError()) {
        platform::log::debug(kBrainLog, u"fetchStagePrompts error: "_s + response.transportError);
    }
    m_stagePromptsLoad.finish(load, isLoadingStagePrompts);
}

// Keeps at most one request per stage in flight. The stage is taken by value because the coroutine
// uses it after the await, when a caller's string could be gone.
QCoro::Task<void> BrainController::fetchStagePreview(QString stage)
{
    const qint64 agentId = selectedAgentId();
    if (closed() || agentId == 0 || stagePreviews().contains(stage))
        co_return;
    if (stagePreviewLoading().value(stage)) {
        // A preview of another agent is on its way: ask again once it is in.
        if (m_previewAgent.value(stage) != agentId)
            m_previewWanted.insert(stage);
        co_return;
    }
    QPointer<BrainController> alive(this);
    // Remembers for whom the running request was made, so a call for another agent can tell that
    // the coming answer will not serve it.
    m_previewAgent.insert(stage, agentId);
    QMap<QString, bool> loading = stagePreviewLoading();
    loading.insert(stage, true);
    BrainTextMap failures = stagePreviewFailures();
    // The old failure goes before the new attempt, so the page does not show it while loading.
    if (failures.remove(stage))
        stagePreviewFailures.set(failures);
    stagePreviewLoading.set(loading);
    const QJsonObject body{{u"agent_id"_s, agentId}, {u"stage"_s, stage}, {u"stage_prompts"_s, QJsonObject()}};
    auto request = ApiService().postRequest(body, ApiPath::getSdrStagePromptsPreview(), true);
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return;
    // An answer for an agent no longer selected matches neither branch and is dropped, but the
    // bookkeeping at the end still runs.
    if (selectedAgentId() == agentId && response.statusCode == 200) {
        bool ok = false;
        const QJsonValue decoded = brainDecode(response.body, &ok);
        QString text;
        if (ok && decoded.isObject()) {
            const QJsonObject object = decoded.toObject();
            // The first of the three keys with a value wins, so {"preview": null, "message": "Hi"}
            // gives "Hi". With none of them the preview is stored as an empty text, which still
            // counts as held and is not requested again.
            for (const char16_t *key : {u"preview", u"message", u"result"}) {
                const QJsonValue value = object.value(QStringView(key));
                if (!value.isNull() && !value.isUndefined()) {
                    text = icp_read::text(value);
                    break;
                }
            }
        } else {
            // A body that is not a JSON object is shown as it came.
            text = QString::fromUtf8(response.body);
        }
        BrainTextMap previews = stagePreviews();
        previews.insert(stage, text);
        stagePreviews.set(previews);
    } else if (selectedAgentId() == agentId) {
        // Nothing is kept, so the next call asks again; the preview says why.
        const QString reason = responseFailureReason(response);
        platform::log::debug(kBrainLog, u"fetchStagePreview error: "_s + reason);
        BrainTextMap failures = stagePreviewFailures();
        failures.insert(stage, reason);
        stagePreviewFailures.set(failures);
    }
    m_previewAgent.remove(stage);
    // Read afresh, because other stages may have started or ended during the wait; writing back
    // the earlier copy would undo their flags.
    loading = stagePreviewLoading();
    loading.insert(stage, false);
    stagePreviewLoading.set(loading);
    // Has to come after the loading flag is lowered, or the new call would stop at its own check.
    // Example: agent 7's preview is out, the user selects 9 and asks; 7's answer is dropped and
    // this call asks for 9. If the user went back to 7 in time, its preview is held by now and the
    // call returns at once.
    if (m_previewWanted.remove(stage))
        [[maybe_unused]] auto again = fetchStagePreview(stage);
}

// ---- lead plans ----

QCoro::Task<void> BrainController::fetchLeadPlanLeads(bool loadMore)
{
    // Two lanes of the same loader, so a next page can be told from a first page while both are
    // tracked together.
    constexpr int kFirstPage = 0;
    constexpr int kNextPage = 1;
    const qint64 agentId = selectedAgentId();
    if (closed() || agentId == 0)
        co_return;
    // A first page supersedes whatever runs (another agent's list, an older
    // reload, a next page); a next page waits for nothing and is dropped
    // while any page is out, as the list it would extend is still coming.
    if (loadMore && (m_leadPlanLoads.isRunning(kFirstPage) || m_leadPlanLoads.isRunning(kNextPage)))
        co_return;
    QPointer<BrainController> alive(this);
    // What a failed first page leaves as it was.
    const int pageBefore = leadPlanPage();
    const bool moreBefore = leadPlanHasMore();
    NewestLoad::Ticket ticket;
    if (loadMore) {
        ticket = m_leadPlanLoads.begin(kNextPage);
        // Raised before the request, which reads it for the address. From page 2 this asks for
        // page 3, and a failure sets it back to 2.
        leadPlanPage.set(leadPlanPage() + 1);
    } else {
        ticket = m_leadPlanLoads.begin(isLoadingLeadPlans, kFirstPage);
        leadPlanPage.set(1);
        leadPlanHasMore.set(true);
    }
    const int page = leadPlanPage();
    auto request = ApiService().getRequest(ApiPath::getLeadPlanLeads(agentId, page), true);
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return;
    // Mirrors the two begin() calls: only a first page was begun with isLoadingLeadPlans, so only
    // a first page finishes with it.
    auto finish = [&] {
        if (loadMore)
            m_leadPlanLoads.finish(ticket);
        else
            m_leadPlanLoads.finish(ticket, isLoadingLeadPlans);
    };
    // Superseded, or answered for an agent no longer selected: void.
    if (!m_leadPlanLoads.isCurrent(ticket) || selectedAgentId() != agentId) {
        // The page number is not given back here: a newer first page has already set it for its
        // own list, and lowering it would disturb that one.
        finish();
        co_return;
    }
    struct PlanPage
    {
        QList<LinkedinLeadModel> leads;
        bool more = false;
    };
    // Reads a page completely or not at all: one lead that throws rejects the whole page, so no
    // partial list is shown. A missing "results" is no error and reads as an empty page.
    const auto readPage = [](const ApiResponse &answer) -> std::optional<PlanPage> {
        bool ok = false;
        const QJsonValue decoded = brainDecode(answer.body, &ok);
        if (!ok || !decoded.isObject())
            return std::nullopt;
        const QJsonObject object = decoded.toObject();
        PlanPage read;
        try {
            for (const QJsonValue &item : object.value(u"results").toArray())
                read.leads.append(LinkedinLeadModel::fromJson(item.toObject()));
        } catch (const std::exception &) {
            return std::nullopt;
        }
        const QJsonValue next = object.value(u"next");
        // A null or missing "next" marks the last page.
        read.more = !next.isNull() && !next.isUndefined();
        return read;
    };
    LoadResult<PlanPage> result = LoadResult<PlanPage>::parsed(response, readPage);
    leadPlansFailure.set(failureOf(result));
    if (result.ok()) {
        if (loadMore)
            leadPlanLeads.addAll(result.value().leads);
        else
            leadPlanLeads.assignAll(result.value().leads);
        leadPlanHasMore.set(result.value().more);
    } else {
        platform::log::debug(kBrainLog, u"fetchLeadPlanLeads error: "_s + result.failure());
        // A failed reload changes nothing: the rows of this agent stay (a
        // switch of agent has cleared another's), with their page and
        // whether more follow, and the pages tell the failure above them.
        // A load-more gives its page back, so the next pull asks for it again.
        if (loadMore) {
            // The floor of 1 keeps the number a valid page.
            leadPlanPage.set(std::max(1, leadPlanPage() - 1));
        } else {
            leadPlanPage.set(pageBefore);
            leadPlanHasMore.set(moreBefore);
        }
    }
    finish();
}

QCoro::Task<void> BrainController::onLeadPlanRefresh()
{
    co_await fetchLeadPlanLeads();
}

QCoro::Task<void> BrainController::onLeadPlanLoadMore()
{
    co_await fetchLeadPlanLeads(true);
}

bool BrainController::isWaitingForPlan() const
{
    // True only during the pause itself, not while the requests before and after it are running.
    return m_regenerationTimer->isActive();
}

QCoro::Task<bool> BrainController::waitForRegeneration()
{
    // Once closed there would be no later signal to end the wait, so it must not begin.
    if (closed())
        co_return false;
    QPointer<BrainController> alive(this);
    // Started before the await, which is fine because the timeout is delivered by the event loop
    // and cannot fire until this coroutine suspends.
    m_regenerationTimer->start(kRegenerationWaitMs);
    co_await qCoro(this, &BrainController::regenerationWaitEnded);
    // The signal does not say why it came, so the state is asked: false means the controller was
    // closed or destroyed during the wait.
    co_return alive && !closed();
}

// The accepted request does not bring the new plan, so the result is found by polling: wait,
// reload the first page and compare the lead's plan with the old one, at most twice.
QCoro::Task<void> BrainController::regenerateLeadPlan()
{
    const std::optional<LinkedinLeadModel> lead = selectedLeadPlanLead();
    const qint64 agentId = selectedAgentId();
    if (!lead || agentId == 0 || isRegeneratingPlan() || closed())
        co_return;
    QPointer<BrainController> alive(this);
    isRegeneratingPlan.set(true);
    const QJsonObject body{{u"force"_s, true}, {u"agent_id"_s, agentId}};
    auto request = ApiService().postRequest(body, ApiPath::regenerateLeadPlan(lead->id), true);
    const ApiResponse response = co_await request;
    if (!alive || closed())
        co_return;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // The plan before the request is the yardstick. The lead is a copy, so the reloads below
        // cannot change it.
        const QStringList before = lead->leadPlan;
        // Searches by id, as each reload replaces the models. The reload fetches the first page,
        // so a lead from a later page may not be found.
        auto findLead = [this, id = lead->id]() -> std::optional<LinkedinLeadModel> {
            for (const LinkedinLeadModel &candidate : leadPlanLeads())
                if (candidate.id == id)
                    return candidate;
            return std::nullopt;
        };
        std::optional<LinkedinLeadModel> found;
        for (int round = 0; round < 2; ++round) {
            auto wait = waitForRegeneration();
            const bool waited = co_await wait;
            if (!waited || !alive)
                co_return;
            auto reload = fetchLeadPlanLeads();
            co_await reload;
            if (!alive || closed())
                co_return;
            found = findLead();
            // Stops early when the plan has changed or the lead is no longer listed. An unchanged
            // plan in the first round leads to a second wait, and so does a failed reload, which
            // keeps the old rows.
            if (!found || found->leadPlan != before)
                break;
        }
        // After two rounds without a change this sets the lead with its old plan. A lead that was
        // not found leaves the selection as it is.
        if (found)
            selectedLeadPlanLead.set(found);
    } else if (response.isTransportError()) {
        platform::log::debug(kBrainLog, u"regenerateLeadPlan error: "_s + response.transportError);
        brainFailed(u"Something went wrong."_s);
    } else {
        brainFailed(u"Regeneration failed. Please try again."_s);
    }
    // Also reached after a refusal, so the button can be used again. The early returns above skip
    // it, as the controller is closed or gone by then.
    isRegeneratingPlan.set(false);
}
