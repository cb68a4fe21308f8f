/*
 * Holds the outreach workspace's e-mails, people, companies, config, templates and senders as
 * observable state and derives the filtered, searched and paged views from it on demand. Loads go
 * through the service, and a NewestLoad ticket decides whether an answer may still be stored;
 * writes that change these records reload them once the server has accepted. onInit publishes the
 * contact-import hook and starts the loads, onClose withdraws the hook and outdates a running
 * fetchAll. Changes of the e-mail and people lists rebuild the indexes that join the two. Code
 * that touches members after an await first checks a QPointer.
 */
#include "app/pelmora/controllers/pelmora_v2_controller.h"

#include "app/contacts/add_contact_list_controller.h"

#include "platform/clock/clock.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"

#include <QPointer>
#include <QSet>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kPelmoraControllerLog = u"pelmora: ";
// A range's last instant of a day: its end bound is inclusive and has no fraction.
QDateTime pelmoraControllerLastSecond(QDate day) { return QDateTime(day, QTime(23, 59, 59)); }

// Awaits `task`; a failure is logged (its shape only) instead of passed on.
QCoro::Task<void> pelmoraControllerQuietly(QCoro::Task<void> task, const char *what)
{
    // The label is held as a bare pointer across the await, so callers must pass a string literal
    // or something that lives as long. An exception that does not derive from std::exception still
    // passes through.
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        platform::log::warning(kPelmoraControllerLog, QString::fromLatin1(what) + u" failed: "_s
                                                          + QString::fromUtf8(error.what()));
    }
}

// A write's outcome, its failure logged with the reason the server gave;
// the page that asked tells the user in its own words.
template <class Result>
Result pelmoraControllerLogged(Result result, const char *what)
{
    // The result is handed back unchanged, so a caller can wrap the awaited write in this call and
    // still branch on its outcome.
    if (!result.ok())
        platform::log::warning(kPelmoraControllerLog, QString::fromLatin1(what) + u" failed: "_s + result.failure());
    return result;
}

// The answer for a caller that only tells "failed" in its own words (the
// shared contact import); the reason was logged on the way.
std::optional<QJsonObject> pelmoraControllerAnswer(LoadResult<QJsonObject> answer)
{
    if (!answer.ok())
        return std::nullopt;
    return answer.take();
}

// What a failed read says, for the page that shows the failure.
QString pelmoraControllerReason(const std::exception_ptr &failure)
{
    // rethrow_exception needs a non-null pointer, so callers test for a failure first. Rethrowing
    // is how the exception's text is reached; one that is not a std::exception gets the fixed
    // sentence below.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return u"The answer could not be read."_s;
}

// One list's load under its own flag: the list is replaced only when the
// read succeeds; a failure is kept in `failure` (for the page to show in the
// list's place), clears the flag and is passed on. The newest load wins: an
// answer that a later load (a write's reload, a refresh) overtook changes
// nothing and leaves the flag to the newer one.
template <class T>
QCoro::Task<void> pelmoraControllerLoadList(QObject *owner, NewestLoad &loads, platform::RxList<T> &list,
                                            platform::RxBool &loading, platform::RxString &failureReason,
                                            QCoro::Task<QList<T>> read)
{
    // The reference parameters name members of the owner and die with it, so they are used only
    // before the await and after the check of this pointer.
    const QPointer<QObject> alive(owner);
    const NewestLoad::Ticket ticket = loads.begin(loading);
    std::exception_ptr failure;
    QList<T> loaded;
    try {
        loaded = co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // An overtaken load returns normally even when its read failed, so its caller sees neither the
    // old rows nor the old error.
    if (!loads.isCurrent(ticket)) {
        loads.finish(ticket, loading);
        co_return;
    }
    // A success clears the reason left by an earlier failure. After a failure the previous rows
    // stay in the list beside the new reason.
    failureReason.set(failure ? pelmoraControllerReason(failure) : QString());
    if (!failure)
        list.assignAll(std::move(loaded));
    loads.finish(ticket, loading);
    // Rethrown last, once the reason is stored and the ticket finished; throwing earlier would
    // leave the load open.
    if (failure)
        std::rethrow_exception(failure);
}

// The first `pages` pages of `list`.
template <class T>
QList<T> pelmoraControllerPages(const QList<T> &list, int pages)
{
    // The slice starts at row 0 and not at the last page, so raising the page lengthens the list.
    // If the page size were 20, 3 pages would give rows 0 to 59, or fewer when the list ends
    // sooner.
    return list.mid(0, qsizetype(pages) * PelmoraV2Controller::kPageSize);
}

// Notes the first index of each key.
void pelmoraControllerKeepFirst(QHash<QString, qsizetype> &index, const QString &key, qsizetype i)
{
    // QHash::insert would replace an existing value, hence the check: of several records with the
    // same key, the earliest in the list is the one found.
    if (!index.contains(key))
        index.insert(key, i);
}

// The query has to arrive trimmed, as the callers here do it; an empty one matches each record.
// The fields come as pointers, which avoids copying the strings, and are read only during the
// call.
bool pelmoraControllerHit(const QString &query, std::initializer_list<const QString *> fields)
{
    if (query.isEmpty())
        return true;
    for (const QString *field : fields)
        if (field->contains(query, Qt::CaseInsensitive))
            return true;
    return false;
}

// `record` after an edit the server accepted: read again from the saved
// record, which it keeps; as it was, with the saved record, when that does
// not read.
template <class T>
T pelmoraControllerSaved(const T &record, const StoredRecord &saved)
{
    // Works on a copy, so a fromJson that throws leaves the old fields whole. The stored record is
    // set last because a successful read replaces the entire object, that member included.
    T updated = record;
    try {
        updated = T::fromJson(saved.json());
    } catch (const std::exception &error) {
        platform::log::debug(kPelmoraControllerLog, u"the saved record does not read: "_s + QString::fromUtf8(error.what()));
    }
    updated.stored = saved;
    return updated;
}

} // namespace

QString pelmoraDateFilterLabel(PelmoraDateFilter filter)
{
    // Without a default branch the compiler can warn when an enumerator is added and gets no
    // label. The empty return covers a value outside the enumerators.
    switch (filter) {
    case PelmoraDateFilter::allTime:
        return u"All Time"_s;
    case PelmoraDateFilter::today:
        return u"Today"_s;
    case PelmoraDateFilter::yesterday:
        return u"Yesterday"_s;
    case PelmoraDateFilter::days7:
        return u"7 Days"_s;
    case PelmoraDateFilter::days30:
        return u"30 Days"_s;
    case PelmoraDateFilter::custom:
        return u"Custom"_s;
    }
    return {};
}

const QList<PelmoraDateFilter> &pelmoraDatePresets()
{
    // The custom range is left out because it needs two dates, which come in through applyCustom.
    // The list is built on first use and the returned reference stays valid afterwards.
    static const QList<PelmoraDateFilter> presets{PelmoraDateFilter::allTime, PelmoraDateFilter::today,
                                                  PelmoraDateFilter::yesterday, PelmoraDateFilter::days7,
                                                  PelmoraDateFilter::days30};
    return presets;
}

QString pelmoraMonthAbbreviation(int month)
{
    static const char *names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months count from 1 and the array from 0, so 3 reads names[2], "Mar". Anything outside 1 to
    // 12, such as the 0 that an invalid QDate reports, gives an empty text.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString pelmoraDayText(const std::optional<QDateTime> &date)
{
    if (!date)
        return u"Select date"_s;
    // The day is the user's local one: 23:30 UTC on 4 March 2024 reads "5 Mar 2024" in a zone one
    // hour ahead.
    const QDate day = date->toLocalTime().date();
    return u"%1 %2 %3"_s.arg(QString::number(day.day()), pelmoraMonthAbbreviation(day.month()),
                             QString::number(day.year()));
}

PelmoraV2Controller::PelmoraV2Controller()
{
    // The indexes store list positions, which are right only for the list they were built from, so
    // a change of either list rebuilds its indexes. The watches are set here so that they are in
    // place before onInit starts the first load.
    emails.watch(this, [this] { indexEmails(); });
    peoples.watch(this, [this] { indexPeople(); });
}

PelmoraV2Controller::~PelmoraV2Controller()
{
    // onClose resets the flag, so this acts only when the controller is destroyed without having
    // been closed. After a close it must not clear the hook, since another controller may have
    // installed its own by then.
    if (m_hookInstalled)
        OutreachImportHook::current().importContacts = {};
}

void PelmoraV2Controller::onInit()
{
    // The contacts picker, the add-via-list screen and the CSV import send
    // through this controller while it is registered.
    const QPointer<PelmoraV2Controller> self(this);
    // A call that comes after the controller is gone answers nullopt, just as a failed import
    // does. The captured pointer is read only before the await, so the coroutine does not need the
    // lambda any more if the hook is cleared while an import is running.
    OutreachImportHook::current().importContacts =
        [self](QJsonArray contacts) -> QCoro::Task<std::optional<QJsonObject>> {
        if (!self)
            co_return std::nullopt;
        co_return pelmoraControllerAnswer(co_await self->importContacts(std::move(contacts)));
    };
    m_hookInstalled = true;
    // Dropping the Task objects does not stop the loads: a QCoro coroutine runs on to its end. The
    // quiet wrapper is needed because nobody awaits these tasks and so nobody else would receive
    // their exceptions.
    [[maybe_unused]] auto all = pelmoraControllerQuietly(fetchAll(), "fetchAll");
    [[maybe_unused]] auto templatesLoad = pelmoraControllerQuietly(fetchTemplates(), "fetchTemplates");
    [[maybe_unused]] auto sendersLoad = pelmoraControllerQuietly(fetchSenders(), "fetchSenders");
}

void PelmoraV2Controller::onClose()
{
    // Answers still on their way land nowhere.
    const NewestLoad::Ticket closing = m_fetchLoads.begin();
    // Taking a ticket outdates the earlier ones, so a fetchAll still running fails its isCurrent
    // check and stores nothing. The ticket is finished at once because no load belongs to it.
    m_fetchLoads.finish(closing);
    if (m_hookInstalled) {
        OutreachImportHook::current().importContacts = {};
        m_hookInstalled = false;
    }
}

// ---- Loads --------------------------------------------------------------------

QCoro::Task<void> PelmoraV2Controller::fetchAll()
{
    const NewestLoad::Ticket ticket = m_fetchLoads.begin(isLoading);
    const QPointer<PelmoraV2Controller> self(this);
    // The four requests start here, together.
    auto emailsLoad = service.getEmails();
    auto peoplesLoad = service.getPeoples();
    auto companiesLoad = service.getCompanies();
    auto configLoad = service.getConfig();
    std::exception_ptr failure;
    // The server refused the e-mails: the other three still show.
    std::exception_ptr emailsRefused;
    QList<PelmoraV2Email> newEmails;
    QList<PelmoraV2People> newPeoples;
    QList<PelmoraV2Company> newCompanies;
    std::optional<PelmoraV2Config> newConfig;
    // Each task is awaited in its own try, so one failure does not skip the others, and the first
    // failure in this order is kept. A refused e-mail read is held apart because on its own it
    // does not make the whole load fail.
    try {
        newEmails = co_await std::move(emailsLoad);
    } catch (const PelmoraRefusedRead &) {
        emailsRefused = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        newPeoples = co_await std::move(peoplesLoad);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    try {
        newCompanies = co_await std::move(companiesLoad);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    try {
        newConfig = co_await std::move(configLoad);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // The answers so far are locals of the coroutine and outlive the controller; from here on
    // members are used.
    if (!self)
        co_return;
    if (!m_fetchLoads.isCurrent(ticket)) {
        // A newer load (or the close) took over.
        m_fetchLoads.finish(ticket, isLoading);
        co_return;
    }
    // With another read failed as well, the e-mails' refusal is the first failure.
    if (failure && emailsRefused)
        failure = emailsRefused;
    // At most one of the two texts is filled. E-mails refused and the rest read: loadError is
    // empty and emailsError has the reason. E-mails refused and the companies failed: loadError
    // carries the refusal and emailsError is empty.
    loadError.set(failure ? pelmoraControllerReason(failure) : QString());
    emailsError.set(!failure && emailsRefused ? pelmoraControllerReason(emailsRefused) : QString());
    // One failed read keeps all the data of the last good load, even where the other reads
    // succeeded. A refusal of the e-mails alone leaves the old e-mails in place while people,
    // companies and config are replaced.
    if (!failure) {
        if (!emailsRefused)
            emails.assignAll(std::move(newEmails));
        peoples.assignAll(std::move(newPeoples));
        companies.assignAll(std::move(newCompanies));
        config.set(std::move(newConfig));
        platform::log::debug(kPelmoraControllerLog, u"fetchAll: %1 emails, %2 people, %3 companies"_s
                                                        .arg(QString::number(emails.size()),
                                                             QString::number(peoples.size()),
                                                             QString::number(companies.size())));
    }
    m_fetchLoads.finish(ticket, isLoading);
    // Whoever calls this has to deal with the exception; the calls in this class go through
    // pelmoraControllerQuietly, directly or by reloadAfterWrite.
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> PelmoraV2Controller::fetchSenders()
{
    // The request starts while the arguments are evaluated, before the helper takes its ticket.
    // Senders have their own NewestLoad, so a template load or a fetchAll does not outdate them.
    co_await pelmoraControllerLoadList(this, m_senderLoads, senders, isSendersLoading, sendersError,
                                       service.getSenders());
}

QCoro::Task<void> PelmoraV2Controller::fetchTemplates()
{
    co_await pelmoraControllerLoadList(this, m_templateLoads, templates, isTemplatesLoading, templatesError,
                                       service.getTemplates());
}

// ---- Writes -------------------------------------------------------------------

QCoro::Task<void> PelmoraV2Controller::reloadAfterWrite(QCoro::Task<void> reload, const char *what)
{
    // The write has already succeeded at this point, so a failed reload is logged and cannot turn
    // the write's answer into a failure. Create the reload only after the write has answered: the
    // task runs from the moment it is created, and an earlier one could read the old rows.
    co_await pelmoraControllerQuietly(std::move(reload), what);
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2Controller::importContacts(QJsonArray contacts)
{
    const QPointer<PelmoraV2Controller> self(this);
    platform::log::info(kPelmoraControllerLog, u"importContacts: %1 contacts"_s.arg(contacts.size()));
    LoadResult<QJsonObject> answer =
        pelmoraControllerLogged(co_await service.importContacts(std::move(contacts)), "importContacts");
    // This reload is not awaited, unlike those after the edits below: the caller gets the import's
    // answer at once and the lists follow later.
    if (answer.ok() && self)
        [[maybe_unused]] auto reload = pelmoraControllerQuietly(fetchAll(), "fetchAll after import");
    co_return answer;
}

QCoro::Task<bool> PelmoraV2Controller::saveConfig(qint64 configId, edit_body::EditBody body)
{
    const QPointer<PelmoraV2Controller> self(this);
    const std::optional<StoredRecord> saved = co_await service.updateConfig(configId, std::move(body));
    // A save the server accepted still answers true when the controller is gone; only the local
    // update and the reload are skipped.
    if (!saved || !self)
        co_return saved.has_value();
    // The saved values show before the reload answers and remain if it fails. The id check
    // protects a different config that was loaded while the save was on its way.
    if (config() && config()->id == configId)
        config.set(pelmoraControllerSaved(*config(), *saved));
    co_await reloadAfterWrite(fetchAll(), "fetchAll after saveConfig");
    co_return true;
}

QCoro::Task<ActionResult> PelmoraV2Controller::setConfigActive(qint64 configId, bool active)
{
    const QPointer<PelmoraV2Controller> self(this);
    const ActionResult result = pelmoraControllerLogged(co_await service.setConfigActive(configId, active), "setConfigActive");
    // The reload is awaited, so the caller hears of the success only after the reload has ended,
    // whether or not that reload worked.
    if (result.ok() && self)
        co_await reloadAfterWrite(fetchAll(), "fetchAll after setConfigActive");
    co_return result;
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2Controller::sendWarmup(qint64 senderId, QStringList recipients,
                                                                     QString subject, QString body)
{
    // Recipients are compared in lower case but sent as typed, and the first spelling wins: "Ann",
    // "Bo", "ann" becomes "Ann", "Bo". The order is kept.
    QSet<QString> seen;
    platform::OrderedJsonArray unique;
    for (const QString &recipient : std::as_const(recipients)) {
        const QString key = recipient.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        unique.append(recipient);
    }
    // For the body, the escaping has to come before the line breaks are replaced; the other way
    // round the inserted tags would be escaped too and appear as text in the mail.
    platform::OrderedJsonObject request;
    request.insert(u"sender_id", senderId);
    request.insert(u"recipients", unique);
    request.insert(u"subject", subject);
    // The typed body is plain text: its characters are escaped, its line
    // breaks become "<br>".
    request.insert(u"body", body.toHtmlEscaped().replace(u'\n', u"<br>"_s));
    co_return pelmoraControllerLogged(co_await service.sendWarmup(request), "sendWarmup");
}

QCoro::Task<ActionResult> PelmoraV2Controller::createTemplate(QString body, QString name, QString subject,
                                                              platform::OrderedJsonObject aiBlocks, bool isDefault)
{
    const QPointer<PelmoraV2Controller> self(this);
    // The blocks go in the order the user made them: QJsonObject would sort them.
    platform::OrderedJsonObject variables;
    variables.insert(u"ai_blocks", aiBlocks);
    platform::OrderedJsonObject request;
    request.insert(u"template_name", name);
    request.insert(u"template_subject", subject);
    request.insert(u"template_body", body);
    request.insert(u"is_default", isDefault);
    request.insert(u"template_variables", variables);
    request.insert(u"template_type", u"OUTREACH");
    const ActionResult result = pelmoraControllerLogged(co_await service.createTemplate(request), "createTemplate");
    if (result.ok() && self)
        co_await reloadAfterWrite(fetchTemplates(), "fetchTemplates after createTemplate");
    co_return result;
}

QCoro::Task<ActionResult> PelmoraV2Controller::saveGeneratedTemplate(PelmoraV2GeneratedTemplate generated)
{
    // The empty braces stand for no blocks, so the request carries "ai_blocks" as an empty object.
    // Logging and the reload of the templates come with createTemplate.
    co_return co_await createTemplate(generated.body, generated.name, generated.subject, {}, generated.isDefault);
}

QCoro::Task<ActionResult> PelmoraV2Controller::addSender(JsonBody payload)
{
    const QPointer<PelmoraV2Controller> self(this);
    const ActionResult result = pelmoraControllerLogged(co_await service.createSender(std::move(payload)), "addSender");
    if (result.ok() && self)
        co_await reloadAfterWrite(fetchSenders(), "fetchSenders after addSender");
    co_return result;
}

QCoro::Task<bool> PelmoraV2Controller::editSender(qint64 senderId, edit_body::EditBody body)
{
    const QPointer<PelmoraV2Controller> self(this);
    const std::optional<StoredRecord> saved = co_await service.updateSender(senderId, std::move(body));
    if (!saved || !self)
        co_return saved.has_value();
    // The edit is made on a copy and assigned in one go, so watchers get one change. If a reload
    // has removed the sender meanwhile, no id matches and the list goes back as it was.
    QList<PelmoraV2Sender> list = senders();
    for (PelmoraV2Sender &sender : list) {
        if (sender.id == senderId)
            sender = pelmoraControllerSaved(sender, *saved);
    }
    senders.assignAll(list);
    co_await reloadAfterWrite(fetchSenders(), "fetchSenders after editSender");
    co_return true;
}

QCoro::Task<ActionResult> PelmoraV2Controller::deleteSender(qint64 senderId)
{
    const QPointer<PelmoraV2Controller> self(this);
    const ActionResult result = pelmoraControllerLogged(co_await service.deleteSender(senderId), "deleteSender");
    if (result.ok() && self)
        co_await reloadAfterWrite(fetchSenders(), "fetchSenders after deleteSender");
    co_return result;
}

QCoro::Task<ActionResult> PelmoraV2Controller::toggleSenderActive(qint64 senderId, bool active)
{
    const QPointer<PelmoraV2Controller> self(this);
    // The list is not switched ahead of the answer; the new state arrives with the reload, so
    // after a refusal there is nothing to roll back.
    const ActionResult result =
        pelmoraControllerLogged(co_await service.setSenderActive(senderId, active), "toggleSenderActive");
    if (result.ok() && self)
        co_await reloadAfterWrite(fetchSenders(), "fetchSenders after toggleSenderActive");
    co_return result;
}

QCoro::Task<LoadResult<QList<PelmoraV2GeneratedTemplate>>> PelmoraV2Controller::generateTemplates(JsonBody form)
{
    co_return pelmoraControllerLogged(co_await service.generateTemplates(std::move(form)), "generateTemplates");
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2Controller::aiPreviewTemplate(JsonBody request)
{
    co_return pelmoraControllerLogged(co_await service.aiPreview(std::move(request)), "aiPreview");
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2Controller::runDraft()
{
    // A second call during a running one is answered here without a request. No await lies between
    // this test and setting the flag, so two calls on the same thread cannot both get past it.
    if (isDrafting())
        co_return LoadResult<QJsonObject>::failed(u"A pipeline run is already being started."_s);
    const QPointer<PelmoraV2Controller> self(this);
    isDrafting.set(true);
    LoadResult<QJsonObject> answer = pelmoraControllerLogged(co_await service.runDraft(), "runDraft");
    // The flag is cleared after a failed answer as well, so the run can be tried again.
    if (self)
        isDrafting.set(false);
    co_return answer;
}

// ---- Date range ---------------------------------------------------------------

void PelmoraV2Controller::applyFilter(PelmoraDateFilter filter) { dateFilter.set(filter); }

void PelmoraV2Controller::applyCustom(QDateTime from, QDateTime to)
{
    // Both dates are stored before the filter turns to custom, so whoever reacts to dateFilter
    // finds the new range complete.
    customFrom.set(std::move(from));
    customTo.set(std::move(to));
    dateFilter.set(PelmoraDateFilter::custom);
    // A custom range set again with the same value still redraws.
    dateFilter.refresh();
}

std::optional<QDateTime> PelmoraV2Controller::filterStart() const
{
    // Whole local days back from today's midnight: on a day that DST makes
    // 23 or 25 hours long, "Yesterday" still starts at its own midnight.
    const QDate today = platform::Clock::currentDateTime().toLocalTime().date();
    // On 15 March, days7 starts with 8 March and so covers seven whole days plus today. startOfDay
    // gives the first valid instant of a day, which is later than 00:00 where DST skips midnight.
    // A custom start is used as it stands, time of day included.
    switch (dateFilter()) {
    case PelmoraDateFilter::allTime:
        return std::nullopt;
    case PelmoraDateFilter::today:
        return today.startOfDay();
    case PelmoraDateFilter::yesterday:
        return today.addDays(-1).startOfDay();
    case PelmoraDateFilter::days7:
        return today.addDays(-7).startOfDay();
    case PelmoraDateFilter::days30:
        return today.addDays(-30).startOfDay();
    case PelmoraDateFilter::custom:
        return customFrom();
    }
    return std::nullopt;
}

std::optional<QDateTime> PelmoraV2Controller::filterEnd() const
{
    const QDate today = platform::Clock::currentDateTime().toLocalTime().date();
    // allTime, days7 and days30 have no end, so a time later than now still passes them, while
    // today stops at 23:59:59.
    switch (dateFilter()) {
    case PelmoraDateFilter::today:
        return pelmoraControllerLastSecond(today);
    case PelmoraDateFilter::yesterday:
        return pelmoraControllerLastSecond(today.addDays(-1));
    case PelmoraDateFilter::custom:
        // The chosen end day counts in full: whatever time of day customTo carries, the bound is
        // 23:59:59 of its local day. Without an end date the range stays open.
        if (customTo())
            return pelmoraControllerLastSecond(customTo()->toLocalTime().date());
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool PelmoraV2Controller::inRange(const QDateTime &t) const
{
    // Both bounds belong to the range and a missing one does not limit it. For yesterday, seen on
    // 15 March, 14 March 00:00:00 and 23:59:59 pass and 15 March 00:00:00 does not. The bounds are
    // worked out on each call, so they move on after midnight without a reload.
    if (const auto start = filterStart(); start && t < *start)
        return false;
    if (const auto end = filterEnd(); end && t > *end)
        return false;
    return true;
}

QString PelmoraV2Controller::filterLabel() const
{
    // Both dates are needed for the written range, such as "3 Mar – 9 Mar", which leaves out the
    // year. With either one missing the label falls back to "Custom".
    if (dateFilter() == PelmoraDateFilter::custom && customFrom() && customTo()) {
        const QDate from = customFrom()->toLocalTime().date();
        const QDate to = customTo()->toLocalTime().date();
        return u"%1 %2 \u2013 %3 %4"_s.arg(QString::number(from.day()), pelmoraMonthAbbreviation(from.month()),
                                           QString::number(to.day()), pelmoraMonthAbbreviation(to.month()));
    }
    return pelmoraDateFilterLabel(dateFilter());
}

QList<PelmoraV2Email> PelmoraV2Controller::filteredEmails() const
{
    // allTime has no bounds, so returning the list directly gives the same result without testing
    // each record.
    if (dateFilter() == PelmoraDateFilter::allTime)
        return emails();
    QList<PelmoraV2Email> out;
    // E-mails are placed by activeTime() but people and companies by createdOn, so one range can
    // include an e-mail and leave out its recipient.
    for (const PelmoraV2Email &email : emails())
        if (inRange(email.activeTime()))
            out.append(email);
    return out;
}

QList<PelmoraV2People> PelmoraV2Controller::filteredPeoples() const
{
    if (dateFilter() == PelmoraDateFilter::allTime)
        return peoples();
    QList<PelmoraV2People> out;
    for (const PelmoraV2People &person : peoples())
        if (inRange(person.createdOn))
            out.append(person);
    return out;
}

QList<PelmoraV2Company> PelmoraV2Controller::filteredCompanies() const
{
    if (dateFilter() == PelmoraDateFilter::allTime)
        return companies();
    QList<PelmoraV2Company> out;
    for (const PelmoraV2Company &company : companies())
        if (inRange(company.createdOn))
            out.append(company);
    return out;
}

int PelmoraV2Controller::companiesDiscovered() const { return int(filteredCompanies().size()); }
int PelmoraV2Controller::contactsEnriched() const { return int(filteredPeoples().size()); }

// Each e-mail in the range counts as drafted whatever its status, which makes the scheduled and
// sent counts parts of this one.
int PelmoraV2Controller::funnelDrafted() const { return int(filteredEmails().size()); }

int PelmoraV2Controller::funnelScheduled() const
{
    // What counts is a scheduled time being set, not the "scheduled" status, so an e-mail with
    // another status is included as long as it has that time.
    int n = 0;
    for (const PelmoraV2Email &email : filteredEmails())
        n += email.scheduledEta ? 1 : 0;
    return n;
}

int PelmoraV2Controller::emailsSent() const
{
    int n = 0;
    for (const PelmoraV2Email &email : filteredEmails())
        n += email.status == u"sent" ? 1 : 0;
    return n;
}

int PelmoraV2Controller::emailsOpened() const
{
    int n = 0;
    for (const PelmoraV2Email &email : filteredEmails())
        n += email.opened ? 1 : 0;
    return n;
}

double PelmoraV2Controller::openRate() const
{
    const int sent = emailsSent();
    // With nothing sent the rate is 0.0, which avoids dividing by zero; 2 opened and 8 sent give
    // 0.25.
    return sent < 1 ? 0.0 : double(emailsOpened()) / double(sent);
}

QString PelmoraV2Controller::openRatePct() const
{
    if (emailsSent() < 1)
        return u"0%"_s;
    // Adding 0.5 before the floor rounds halves up: 1 opened of 8 sent is 12.5 and becomes "13%",
    // 1 of 3 is 33.3 and becomes "33%".
    return QString::number(qint64(std::floor(openRate() * 100.0 + 0.5))) + u'%';
}

QString PelmoraV2Controller::openRateDetail() const
{
    return u"%1 of %2 sent"_s.arg(QString::number(emailsOpened()), QString::number(emailsSent()));
}

// ---- Look-ups -----------------------------------------------------------------

void PelmoraV2Controller::indexEmails()
{
    // Old positions could lie past the end of the new list, so both indexes are emptied first.
    // Addresses are stored in lower case and look-ups must lower theirs too; names are matched
    // exactly.
    m_emailByAddress.clear();
    m_emailByName.clear();
    const QList<PelmoraV2Email> &list = emails();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list[i].toEmail.isEmpty())
            pelmoraControllerKeepFirst(m_emailByAddress, list[i].toEmail.toLower(), i);
        if (!list[i].personName.isEmpty())
            pelmoraControllerKeepFirst(m_emailByName, list[i].personName, i);
    }
}

void PelmoraV2Controller::indexPeople()
{
    m_personByAddress.clear();
    m_personByName.clear();
    const QList<PelmoraV2People> &list = peoples();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list[i].email.isEmpty())
            pelmoraControllerKeepFirst(m_personByAddress, list[i].email.toLower(), i);
        // An empty name gets an entry as well, but personForEmail returns before it would look one
        // up.
        pelmoraControllerKeepFirst(m_personByName, list[i].name, i);
    }
}

const PelmoraV2People *PelmoraV2Controller::personForEmail(const PelmoraV2Email &email) const
{
    // The address is tried first because different people can share a name; the name decides only
    // when the address is empty or unknown. The result points into the people list and is valid
    // only until that list changes, so it must not be kept across an await.
    if (!email.toEmail.isEmpty()) {
        if (const auto it = m_personByAddress.constFind(email.toEmail.toLower()); it != m_personByAddress.cend())
            return &peoples().at(*it);
    }
    if (email.personName.isEmpty())
        return nullptr;
    const auto it = m_personByName.constFind(email.personName);
    return it == m_personByName.cend() ? nullptr : &peoples().at(*it);
}

const PelmoraV2Email *PelmoraV2Controller::emailForPerson(const PelmoraV2People &person) const
{
    // Same order of matching as personForEmail, and the same limit on keeping the pointer. The two
    // are not exact inverses: two e-mails to one address both lead to the person, but the person
    // leads to the first of them.
    if (!person.email.isEmpty()) {
        if (const auto it = m_emailByAddress.constFind(person.email.toLower()); it != m_emailByAddress.cend())
            return &emails().at(*it);
    }
    if (person.name.isEmpty())
        return nullptr;
    const auto it = m_emailByName.constFind(person.name);
    return it == m_emailByName.cend() ? nullptr : &emails().at(*it);
}

QList<PelmoraV2People> PelmoraV2Controller::peopleForCompany(const PelmoraV2Company &company) const
{
    QList<PelmoraV2People> out;
    // An empty company name would otherwise match everyone who has no company. Names are compared
    // exactly, case included.
    if (company.companyName.isEmpty())
        return out;
    for (const PelmoraV2People &person : peoples())
        if (person.companyName == company.companyName)
            out.append(person);
    return out;
}

// ---- Leads view -----------------------------------------------------------------

QList<PelmoraV2People> PelmoraV2Controller::allSearchedPeoples() const
{
    const QString query = leadsSearch().trimmed().toLower();
    const QString status = leadsStatus();
    QList<PelmoraV2People> out;
    // Date range, status and search must all pass. The result is not cut into pages, so it holds
    // each hit; searchedPeoples takes the visible part from it.
    for (const PelmoraV2People &person : peoples()) {
        if (!inRange(person.createdOn))
            continue;
        if (status != u"all" && person.status != status)
            continue;
        if (pelmoraControllerHit(query, {&person.name, &person.companyName, &person.role, &person.email}))
            out.append(person);
    }
    return out;
}

QList<PelmoraV2Company> PelmoraV2Controller::allSearchedCompanies() const
{
    const QString query = leadsSearch().trimmed().toLower();
    const QString status = leadsStatus();
    QList<PelmoraV2Company> out;
    for (const PelmoraV2Company &company : companies()) {
        if (!inRange(company.createdOn))
            continue;
        if (status != u"all" && company.status != status)
            continue;
        if (pelmoraControllerHit(query, {&company.companyName, &company.website}))
            out.append(company);
    }
    return out;
}

QList<PelmoraV2People> PelmoraV2Controller::searchedPeoples() const
{
    return pelmoraControllerPages(allSearchedPeoples(), leadsPage());
}

QList<PelmoraV2Company> PelmoraV2Controller::searchedCompanies() const
{
    return pelmoraControllerPages(allSearchedCompanies(), leadsPage());
}

void PelmoraV2Controller::onLeadsSearchChanged(const QString &text)
{
    // Without going back to page 1, a list already extended to 4 pages would open the new search
    // with 4 pages of hits.
    leadsSearch.set(text);
    leadsPage.set(1);
}

void PelmoraV2Controller::onLeadsGroupChanged()
{
    leadsPage.set(1);
}

void PelmoraV2Controller::setLeadsStatus(const QString &status)
{
    leadsStatus.set(status);
    leadsPage.set(1);
}

QCoro::Task<void> PelmoraV2Controller::onLeadsRefresh()
{
    leadsPage.set(1);
    // A failed load still lets the refresh end normally; fetchAll stores the reason in loadError
    // before it throws.
    co_await pelmoraControllerQuietly(fetchAll(), "fetchAll on refresh");
}

void PelmoraV2Controller::onLeadsLoadMore()
{
    // Loading more only lengthens the slice of records already in memory and sends no request. The
    // grouping decides which list is asked for further rows, since people and companies share one
    // page number.
    if (isLeadsByCompany() ? companiesHasMore() : leadsHasMore())
        leadsPage.set(leadsPage() + 1);
}

// ---- Pipeline view ----------------------------------------------------------------

QString PelmoraV2Controller::contactBucket(const PelmoraV2People &person) const
{
    // The first test that fits decides. A missing address outranks the rest, even when an e-mail
    // would be found by name. With an address, no e-mail means "enriched", a "pending" e-mail
    // means "drafted", and a status not named here ends as "discovered".
    if (person.email.isEmpty())
        return u"email_not_found"_s;
    if (person.emailStatus && person.emailStatus->toLower() == u"not_found")
        return u"email_not_found"_s;
    const PelmoraV2Email *email = emailForPerson(person);
    if (!email)
        return u"enriched"_s;
    if (email->status == u"pending")
        return u"drafted"_s;
    if (email->status == u"failed")
        return u"failed"_s;
    if (email->status == u"sent")
        return u"sent"_s;
    if (email->status == u"scheduled")
        return u"scheduled"_s;
    return u"discovered"_s;
}

QString PelmoraV2Controller::companyBucket(const PelmoraV2Company &company) const
{
    // A company is sorted by its own status, trimmed and in lower case: " Failed " gives "failed"
    // and a blank one gives "discovered".
    const QString status = company.status.trimmed().toLower();
    return status.isEmpty() ? u"discovered"_s : status;
}

QDateTime PelmoraV2Controller::contactActiveDate(const PelmoraV2People &person) const
{
    // A contact moves with its e-mail: one created in January whose e-mail was active today is
    // found under today's range.
    const PelmoraV2Email *email = emailForPerson(person);
    return email ? email->activeTime() : person.createdOn;
}

QList<PelmoraV2Email> PelmoraV2Controller::allPipelineFiltered() const
{
    // Only the selected type's list is worked out; the functions for the other two types return
    // empty lists.
    if (!isPipelineEmail())
        return {};
    const QString query = pipelineSearch().trimmed().toLower();
    const QString status = pipelineStatus();
    QList<PelmoraV2Email> out;
    for (const PelmoraV2Email &email : emails()) {
        if (!inRange(email.activeTime()))
            continue;
        if (status != u"all" && email.status != status)
            continue;
        if (pelmoraControllerHit(query, {&email.subject, &email.personName, &email.companyName, &email.toEmail}))
            out.append(email);
    }
    return out;
}

QList<PelmoraV2People> PelmoraV2Controller::allPipelineContacts() const
{
    if (!isPipelineContact())
        return {};
    const QString query = pipelineSearch().trimmed().toLower();
    const QString status = pipelineStatus();
    const bool anyStatus = status == u"all";
    QList<PelmoraV2People> out;
    for (const PelmoraV2People &person : peoples()) {
        if (!inRange(contactActiveDate(person)))
            continue;
        // The filter is compared with the bucket and not with the person's own status, so
        // "drafted" finds contacts whose e-mail is "pending". With "all" the look-up behind the
        // bucket is skipped.
        if (!anyStatus && contactBucket(person) != status)
            continue;
        if (pelmoraControllerHit(query, {&person.name, &person.companyName, &person.email}))
            out.append(person);
    }
    return out;
}

QList<PelmoraV2Company> PelmoraV2Controller::allPipelineCompanies() const
{
    if (!isPipelineCompany())
        return {};
    const QString query = pipelineSearch().trimmed().toLower();
    const QString status = pipelineStatus();
    QList<PelmoraV2Company> out;
    for (const PelmoraV2Company &company : companies()) {
        if (!inRange(company.createdOn))
            continue;
        // Buckets are in lower case and the comparison is exact, so the status filter has to be in
        // lower case as well.
        if (status != u"all" && companyBucket(company) != status)
            continue;
        if (pelmoraControllerHit(query, {&company.companyName, &company.website}))
            out.append(company);
    }
    return out;
}

QList<PelmoraV2Email> PelmoraV2Controller::pipelineEmails() const
{
    return pelmoraControllerPages(allPipelineFiltered(), pipelinePage());
}

QList<PelmoraV2People> PelmoraV2Controller::pipelineContacts() const
{
    return pelmoraControllerPages(allPipelineContacts(), pipelinePage());
}

QList<PelmoraV2Company> PelmoraV2Controller::pipelineCompanies() const
{
    return pelmoraControllerPages(allPipelineCompanies(), pipelinePage());
}

int PelmoraV2Controller::totalPipelineCount() const
{
    // Counts all hits of the selected type, not just the pages shown so far.
    if (isPipelineContact())
        return int(allPipelineContacts().size());
    if (isPipelineCompany())
        return int(allPipelineCompanies().size());
    return int(allPipelineFiltered().size());
}

void PelmoraV2Controller::changePipelineType(const QString &type)
{
    // The status goes back to "all" because the types do not share their status names: "pending"
    // fits e-mails, but no contact bucket has that name. The search text is kept.
    pipelineType.set(type);
    pipelineStatus.set(u"all"_s);
    pipelinePage.set(1);
    // Tapping the selected type still resets and redraws.
    pipelineType.refresh();
}

void PelmoraV2Controller::onPipelineSearchChanged(const QString &text)
{
    pipelineSearch.set(text);
    pipelinePage.set(1);
}

void PelmoraV2Controller::setPipelineStatus(const QString &status)
{
    pipelineStatus.set(status);
}

QCoro::Task<void> PelmoraV2Controller::onPipelineRefresh()
{
    // The page is reset before the await, so the list is already back to its first page while the
    // load runs.
    pipelinePage.set(1);
    co_await pelmoraControllerQuietly(fetchAll(), "fetchAll on refresh");
}

void PelmoraV2Controller::onPipelineLoadMore()
{
    // Grows the visible slice by one page per call, from records already loaded, and does nothing
    // once all are shown.
    if (pipelineHasMore())
        pipelinePage.set(pipelinePage() + 1);
}
