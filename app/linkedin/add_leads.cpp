/*
 * Holds the form for finding leads and offers two ways out of it: a search, whose fields become
 * route arguments, and a file import, which is posted to a queue. Selecting an agent fills the
 * form through a watcher, and the search and the import both read that agent when they start. A
 * picked and a dropped file meet in importRows, which collects the addresses, asks the user and
 * hands over to importCSVLeads. Each coroutine checks after its await that the controller still
 * exists before it goes on using it.
 */
#include "app/linkedin/add_leads.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kAddLeadsLog = u"LinkedIn add leads => ";

void logAddLeads(const QString &line)
{
    platform::log::debug(kAddLeadsLog, line);
}

QString addLeadsPlural(qsizetype n)
{
    return n == 1 ? QString() : u"s"_s;
}

} // namespace

const QStringList &LinkedinAddLeadController::commentTones()
{
    static const QStringList tones{u"Professional"_s, u"Casual"_s,    u"Funny"_s,
                                   u"Cheering"_s,     u"Marketing"_s, u"Thoughtful"_s};
    return tones;
}

const QRegularExpression &LinkedinAddLeadController::linkedInRegex()
{
    // The domain is escaped so that its dot matches a dot and nothing else. The name ends at white
    // space or one of , ; < > ], so a cell with "/in/sample, editor" gives an address ending in
    // "/in/sample". A question mark is not excluded, so a query string stays part of the address.
    static const QRegularExpression pattern(u"https?://(?:www\\.)?"_s
                                            + QRegularExpression::escape(kLinkedinDomain)
                                            + u"/in/[^\\s,;<>\\]]+"_s);
    return pattern;
}

QStringList LinkedinAddLeadController::collectProfileUrls(const platform::csv::Table &rows)
{
    QStringList urls;
    const QRegularExpression &pattern = linkedInRegex();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows.width(r); ++c) {
            // A cell with two addresses yields the first one; a cell without a match is skipped,
            // which also takes care of header rows.
            const QRegularExpressionMatch match = pattern.match(rows.cell(r, c));
            if (match.hasMatch())
                urls.append(match.captured(0));
        }
    }
    return urls;
}

LinkedinAddLeadController::LinkedinAddLeadController(QObject *parent) : LinkedinMainController(parent) {}

LinkedinAddLeadController::~LinkedinAddLeadController() = default;

void LinkedinAddLeadController::onInit()
{
    // The worker comes first so the first agent the base start-up selects
    // prefills the form as well.
    selectedAgent.watch(this, [this](const LinkedinAgent &agent) {
        // The selection can be empty, and prefillFromAgent dereferences the agent without a check
        // of its own.
        if (agent)
            prefillFromAgent(agent);
    });
    LinkedinMainController::onInit();
}

void LinkedinAddLeadController::onAgentChanged(const LinkedinAgent &agent)
{
    selectedAgent.set(agent);
}

void LinkedinAddLeadController::setUrlText(const QString &text)
{
    urlController.set(text);
    hasUrlText.set(!text.isEmpty());
}

// Reduces a saved search address to its keywords. Text that is not a valid URL with a query comes
// back unchanged, so plain keywords such as "sales manager" pass straight through.
QString LinkedinAddLeadController::extractKeyword(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || !url.hasQuery())
        return text;
    // Query values decode '+' as a space and percent escapes; the saved
    // address carries its keywords encoded once more.
    const QString query = url.query(QUrl::FullyEncoded);
    // The query is split while still fully encoded, so an encoded ampersand inside a value does
    // not cut that value in two.
    for (const QString &pair : query.split(u'&')) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString name = QUrl::fromPercentEncoding(pair.left(eq < 0 ? pair.size() : eq).toUtf8());
        if (name != u"keywords")
            continue;
        QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        // Plus signs become spaces before the decoding; afterwards a real plus could not be told
        // from a space. For example, c%252B%252B turns into c%2B%2B and then into c++.
        value.replace(u'+', u' ');
        const QString once = QUrl::fromPercentEncoding(value.toUtf8());
        return QUrl::fromPercentEncoding(once.toUtf8());
    }
    // A query without a keywords pair, as in "who?what", leaves the text as it was.
    return text;
}

void LinkedinAddLeadController::prefillFromAgent(const LinkedinAgent &agent)
{
    const QString tone = agent->commentTone.trimmed();
    if (!tone.isEmpty()) {
        // The comparison ignores case but stores the spelling of the list, so a saved "funny"
        // becomes "Funny". An unknown tone leaves the current one.
        for (const QString &known : commentTones()) {
            if (known.compare(tone, Qt::CaseInsensitive) == 0) {
                commentTone.set(known);
                break;
            }
        }
    }
    // An agent without a saved search changes at most the tone; the other fields keep what they
    // hold.
    if (!agent->autopilotSearchConfig)
        return;
    const AutopilotSearchConfig &saved = *agent->autopilotSearchConfig;
    // These are the strings sourceType() produces, so the two places must be kept in step. An
    // unknown type leaves the mode and the search type alone.
    if (saved.sourceType == u"build_via_url") {
        modeIndex.set(1);
    } else if (saved.sourceType == u"build_via_post_search") {
        modeIndex.set(0);
        searchType.set(u"Post"_s);
    } else if (saved.sourceType == u"build_search") {
        modeIndex.set(0);
        searchType.set(u"People"_s);
    }
    keywordController.set(extractKeyword(saved.keywords));
    jobTitleController.set(saved.jobTitle);
    companyController.set(saved.company);
    locationController.set(saved.location);
    industryController.set(saved.industry);
    // Other values, an empty one included, keep the current degree, just as a saved maximum of 0
    // keeps the current maximum below.
    if (saved.networkDistance == u"1st" || saved.networkDistance == u"2nd" || saved.networkDistance == u"3rd")
        networkDegree.set(saved.networkDistance);
    if (saved.maxResults > 0)
        maxResults.set(saved.maxResults);
    autoPipeline.set(saved.autoPipeline);
    // buildSearchArgs takes auto_pipeline from afterSearch, so the saved flag has to be written
    // there as well.
    afterSearch.set(saved.autoPipeline ? u"Auto"_s : u"Review"_s);
    // One filled refine field is enough to open the section, so that prefilled values are not
    // hidden from the user.
    if (!saved.jobTitle.isEmpty() || !saved.company.isEmpty() || !saved.location.isEmpty()
        || !saved.industry.isEmpty())
        isRefineExpanded.set(true);
}

QString LinkedinAddLeadController::sourceType() const
{
    // The pasted address takes precedence: in mode 1 the search type has no influence.
    if (modeIndex() == 1)
        return u"build_via_url"_s;
    return searchType() == u"Post" ? u"build_via_post_search"_s : u"build_search"_s;
}

QVariantMap LinkedinAddLeadController::buildSearchArgs() const
{
    const bool byAddress = modeIndex() == 1;
    // Refine fields and network degree count for a people search alone. With "Post" chosen, a
    // company typed earlier stays in the form but is sent as an empty string.
    const bool refined = !byAddress && searchType() != u"Post";
    const LinkedinAgent agent = selectedAgent();
    const auto refine = [refined](const platform::Rx<QString> &field) {
        return refined ? field().trimmed() : QString();
    };
    // Every key is present in each mode, with an empty string for what does not apply. Without an
    // agent the id is 0 and the account id empty.
    return QVariantMap{
        {u"keyword"_s, byAddress ? QString() : keywordController().trimmed()},
        {u"url"_s, byAddress ? urlController().trimmed() : QString()},
        {u"agent"_s, agent ? agent->id : qint64(0)},
        {u"unipile_account_id"_s, agent ? agent->unipileAccountId : QString()},
        {u"auto_pipeline"_s, afterSearch().toLower() == u"auto"},
        {u"company"_s, refine(companyController)},
        {u"industry"_s, refine(industryController)},
        {u"job_title"_s, refine(jobTitleController)},
        {u"location"_s, refine(locationController)},
        {u"max_results"_s, maxResults()},
        {u"network_distance"_s, refined ? networkDegree() : QString()},
        {u"source_type"_s, sourceType()},
    };
}

void LinkedinAddLeadController::searchLeads()
{
    // Without a router instance the call does nothing.
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/linkedin-leads-result"_s, buildSearchArgs(), platform::Router::Duplicate::Allow);
}

void LinkedinAddLeadController::incrementMaxResults()
{
    maxResults.set(maxResults() + 1);
}

void LinkedinAddLeadController::decrementMaxResults()
{
    // The maximum never drops below 1 through this step: 2 becomes 1, and 1 stays 1.
    if (maxResults() > 1)
        maxResults.set(maxResults() - 1);
}

// What the user is asked before the addresses of a file are sent; empty
// (after telling the user) when the file holds none.
QString LinkedinAddLeadController::importQuestion(const QStringList &urls)
{
    // The empty result is the signal for importRows to stop. Otherwise the text counts the
    // addresses with repeats, as in "1 LinkedIn profile found." or "3 LinkedIn profiles found."
    if (urls.isEmpty()) {
        customSnackBar(u"No "_s + kLinkedinDomain + u"/in/ URLs found in this file."_s, ToastType::failed);
        return {};
    }
    return QString::number(urls.size()) + u" LinkedIn profile"_s + addLeadsPlural(urls.size())
           + u" found.\nSend to import queue?"_s;
}

QCoro::Task<void> LinkedinAddLeadController::pickAndParseLinkedInCSV()
{
    QPointer<LinkedinAddLeadController> alive(this);
    std::optional<ParsedSpreadsheet> picked;
    try {
        picked = co_await pickAndParseRows();
    } catch (const std::exception &error) {
        logAddLeads(u"the file could not be picked: "_s + QString::fromUtf8(error.what()));
    }
    // alive must be tested before isClosed(), which is a call on the controller itself. A failed
    // pick ends here as well, since the exception leaves picked empty.
    if (!alive || isClosed() || !picked)
        co_return;
    if (!picked->notice.isEmpty())
        customSnackBar(picked->notice, ToastType::warning);
    co_await importRows(picked->rows);
}

bool LinkedinAddLeadController::acceptsDroppedFile(const QString &path)
{
    // The part after the last dot decides, in either case: "list.old.CSV" is accepted.
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == u"csv" || extension == u"xlsx";
}

QCoro::Task<void> LinkedinAddLeadController::importDroppedFile(QString path)
{
    if (!acceptsDroppedFile(path))
        co_return;
    QPointer<LinkedinAddLeadController> alive(this);
    platform::csv::Table rows;
    try {
        platform::PickedFile file;
        file.name = QFileInfo(path).fileName();
        file.path = path;
        // The parser is given the name and the bytes, not the path, so the file has to be loaded
        // before it.
        file = loadPickedFile(file);
        rows = co_await parseSpreadsheetInBackground(file.name, file.bytes);
    } catch (const std::exception &error) {
        logAddLeads(u"the dropped file could not be read: "_s + QString::fromUtf8(error.what()));
    }
    // A read error leaves rows empty, so it ends here with no more than the log line, and so does
    // a file without rows.
    if (!alive || isClosed() || rows.isEmpty())
        co_return;
    co_await importRows(rows);
}

QCoro::Task<void> LinkedinAddLeadController::importRows(platform::csv::Table rows)
{
    QPointer<LinkedinAddLeadController> alive(this);
    const QStringList urls = collectProfileUrls(rows);
    const QString question = importQuestion(urls);
    if (question.isEmpty())
        co_return;
    const LinkedinConfirmRequest request{u"Import LinkedIn Leads"_s, question, u"Import"_s};
    const bool confirmed = co_await confirm(request);
    // The question can stay open for a long time, so the controller may be gone or closed when the
    // answer arrives.
    if (!alive || isClosed() || !confirmed)
        co_return;
    co_await importCSVLeads(urls);
}

// Builds the request body, or returns nothing when the import must not start. A running import is
// refused without a message; a missing agent is reported to the user.
std::optional<QJsonObject> LinkedinAddLeadController::importBody(const QStringList &urls) const
{
    if (isImporting())
        return std::nullopt;
    // The agent is read after the user has confirmed, so the import goes to the one selected at
    // that moment, even if another was selected when the file was picked.
    const LinkedinAgent agent = selectedAgent();
    if (!agent) {
        customSnackBar(u"Please select an account first"_s, ToastType::failed);
        return std::nullopt;
    }
    logAddLeads(u"[importCSVLeads] POST "_s + ApiPath::importLinkedinCSV() + u" urls="_s + QString::number(urls.size()));
    return QJsonObject{{u"agent_id"_s, agent->id},
                       {u"delay_seconds"_s, kImportDelaySeconds},
                       {u"unipile_account_id"_s, agent->unipileAccountId},
                       {u"urls"_s, QJsonArray::fromStringList(urls)}};
}

void LinkedinAddLeadController::reportImport(const ApiResponse &response, qsizetype sent)
{
    // Handled first, because the messages below report a status code, which needs an answer from
    // the server.
    if (response.isTransportError()) {
        logAddLeads(u"[importCSVLeads] error: "_s + response.transportError);
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
        return;
    }
    logAddLeads(u"[importCSVLeads] response "_s + QString::number(response.statusCode) + u": "_s
                + QString::number(response.body.size()) + u" bytes"_s);
    // The number shown is the count of addresses sent, not a figure taken from the response.
    if (response.isSuccess())
        customSnackBar(u"Queued "_s + QString::number(sent) + u" lead"_s + addLeadsPlural(sent) + u" successfully"_s,
                       ToastType::success);
    else
        customSnackBar(u"Import failed ("_s + QString::number(response.statusCode) + u")"_s, ToastType::failed);
}

QCoro::Task<void> LinkedinAddLeadController::importCSVLeads(QStringList urls)
{
    const std::optional<QJsonObject> body = importBody(urls);
    if (!body)
        co_return;
    QPointer<LinkedinAddLeadController> alive(this);
    // Set before the first await, so a second import started meanwhile is turned away by
    // importBody.
    isImporting.set(true);
    auto request = ApiService().postRequest(*body, ApiPath::importLinkedinCSV(), true);
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    // The flag is cleared on success and failure alike, and also when the controller has been
    // closed; in that last case the outcome is not shown.
    isImporting.set(false);
    if (!isClosed())
        reportImport(response, urls.size());
}
