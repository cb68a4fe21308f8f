// The member half of TeamsController: the form and its body, the role list
// the form offers, one member's details and the leads assigned to that
// member.

#include "app/teams/teams_controller.h"

#include "app/core/api_path.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/ui_kit/phone_format.h"

#include "platform/json/json_key_order.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;
namespace json = platform::json;

// Fills `roles` for the form's role picker. A call made while a load runs returns at once and
// leaves that load to finish; the ticket then decides whether the answer still counts.
QCoro::Task<void> TeamsController::fetchRoles()
{
    if (isRolesLoading())
        co_return;
    const NewestLoad::Ticket load = m_rolesLoad.begin(isRolesLoading);
    const QString address = ApiPath::getRoles();
    // The controller can be destroyed while the request is out, so no member is touched after the
    // await until `self` has been checked. The same pattern guards the awaits of the other loads
    // and saves here.
    const QPointer<TeamsController> self(this);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!self || !m_rolesLoad.isCurrent(load))
        co_return;
    // A body that is not an object and a row that makes fromJson throw both end as "not parsed",
    // so a malformed answer is held as a failure in `rolesFailure` and no exception leaves the
    // coroutine.
    keepLoaded(LoadResult<QList<RoleModel>>::parsed(response, [](const ApiResponse &answer) -> std::optional<QList<RoleModel>> {
                   const auto body = json::parseObject(answer.body);
                   if (!body)
                       return std::nullopt;
                   try {
                       return RoleListModel::fromJson(*body).results;
                   } catch (const std::exception &) {
                       return std::nullopt;
                   }
               }),
               roles, rolesFailure);
    m_rolesLoad.finish(load, isRolesLoading);
}

// Collects the form's inputs trimmed, then drops the blank strings in one sweep at the end. With a
// city of "  " the body first gets "" and then loses the key, so no input needs its own emptiness
// check.
QJsonObject TeamsController::buildTeamBody(bool creating) const
{
    QJsonObject body;
    if (selectedBusiness()) {
        // The account's id goes out as the number it is.
        const QString id = selectedBusiness()->id;
        // An id of "42" goes out as the number 42; one that does not parse as an integer goes out
        // as the text it is.
        const auto number = json::parseInteger(id);
        body.insert(u"business_record_id"_s, number ? QJsonValue(*number) : QJsonValue(id));
    }
    else if (creating)
        body.insert(u"business_record_id"_s, QJsonValue());
    body.insert(u"contactPerson"_s, contactPersonController().trimmed());
    body.insert(u"email"_s, emailController().trimmed());
    // A password is the user's own text: blanks around it belong to it.
    if (creating && !passwordController().isEmpty())
        body.insert(u"password"_s, passwordController());
    const QString number = phoneController().trimmed();
    const QString dial = selectedDialCode().value_or(QString()).trimmed();
    // The "+" is added here, so the dial code has to be held without one: "44" and "7700" give
    // "+447700". With no dial code the number goes alone, and with no number the value is empty
    // and the sweep below removes it, so a bare dial code is not sent.
    body.insert(u"phone"_s, !dial.isEmpty() && !number.isEmpty() ? u"+"_s + dial + number : number);
    // A country picked from the list wins over the text in the country field, which counts only
    // when nothing is picked.
    body.insert(u"country"_s,
                (selectedCountry() ? *selectedCountry() : countryFieldController()).trimmed());
    body.insert(u"state"_s, stateController().trimmed());
    body.insert(u"city"_s, cityController().trimmed());
    if (creating) {
        body.insert(u"nda_signed"_s, true);
        body.insert(u"partnership_agreement"_s, true);
    }
    if (selectedRole()) {
        body.insert(u"group"_s, selectedRole()->name);
        body.insert(u"role"_s, selectedRole()->id);
    }
    // keys() returns a list of its own, so removing entries does not disturb the loop. Only
    // strings are dropped: the null business of a create, the agreement flags and numeric ids
    // stay.
    for (const QString &key : body.keys()) {
        const QJsonValue value = body.value(key);
        if (value.isString() && value.toString().trimmed().isEmpty())
            body.remove(key);
    }
    return body;
}

// Starts from the stored member and the marked keys, then offers each field's present value under
// its key. Unlike buildTeamBody there is no sweep of blanks, so a city the user emptied reaches
// put() as an empty string.
edit_body::EditBody TeamsController::buildTeamUpdateBody() const
{
    edit_body::EditBody body(m_formStored, m_formEdited);
    if (selectedBusiness()) {
        // The account's id goes out as the number it is.
        const QString id = selectedBusiness()->id;
        const auto number = json::parseInteger(id);
        // watchFormEdits marks no key for the business, so the pick itself is the sign of a change
        // and the value is set without asking changed().
        body.set(u"business_record_id"_s, number ? QJsonValue(*number) : QJsonValue(id));
    }
    const QString number = phoneController().trimmed();
    const QString dial = selectedDialCode().value_or(QString()).trimmed();
    // The body and the stored record name these fields differently: "contactPerson" is held at
    // user.name and "phone" at user.contact. The path passed to putFrom tells where the stored
    // value lies.
    body.putFrom(u"contactPerson"_s, {u"user"_s, u"name"_s}, contactPersonController().trimmed());
    body.putFrom(u"email"_s, {u"user"_s, u"email"_s}, emailController().trimmed());
    body.putFrom(u"phone"_s, {u"user"_s, u"contact"_s},
                 !dial.isEmpty() && !number.isEmpty() ? u"+"_s + dial + number : number);
    body.put(u"country"_s, (selectedCountry() ? *selectedCountry() : countryFieldController()).trimmed());
    body.put(u"state"_s, stateController().trimmed());
    body.put(u"city"_s, cityController().trimmed());
    // A role picked goes as its name and id; untouched, the role the member
    // holds (its "group") goes back as stored.
    if (body.changed(u"role"_s) && selectedRole()) {
        body.set(u"group"_s, selectedRole()->name);
        body.set(u"role"_s, selectedRole()->id);
    } else {
        body.keepFrom(u"role"_s, {u"group"_s});
    }
    return body;
}

// Attaches the edit marks once per controller, however often the form is filled; a second round
// would only double the watchers. The keys marked here must be those buildTeamUpdateBody uses, or
// a user's change goes unnoticed there.
void TeamsController::watchFormEdits()
{
    if (std::exchange(m_formWatched, true))
        return;
    const auto mark = [this](const QString &key) {
        return [this, key] {
            // The flag is read when a field changes, not when the watcher is attached, so one set
            // of watchers serves both filling the form and typing in it.
            if (!m_formQuiet)
                m_formEdited.mark(key);
        };
    };
    contactPersonController.watch(this, mark(u"contactPerson"_s));
    emailController.watch(this, mark(u"email"_s));
    phoneController.watch(this, mark(u"phone"_s));
    countryFieldController.watch(this, mark(u"country"_s));
    selectedCountry.watch(this, mark(u"country"_s));
    stateController.watch(this, mark(u"state"_s));
    cityController.watch(this, mark(u"city"_s));
    selectedRole.watch(this, mark(u"role"_s));
}

// The id alone chooses the path: with one the member is updated from the stored record and the
// edits, without one a full create body is sent.
QCoro::Task<bool> TeamsController::saveTeam(std::optional<qint64> editingId)
{
    if (editingId)
        co_return co_await updateTeam(*editingId, buildTeamUpdateBody());
    QJsonObject body = buildTeamBody(true);
    co_return co_await createTeam(std::move(body));
}

// Sends the create and brings the list up to date in one of two ways: a returned record goes in at
// the top, a save without one reloads the list. A refusal puts its text in `errorMessage`.
// `isCreating` stays up through the reload, so a second tap returns false without sending.
QCoro::Task<bool> TeamsController::createTeam(QJsonObject body)
{
    if (isCreating())
        co_return false;
    isCreating.set(true);
    platform::log::debug(u"teams", u"create member: %1 keys"_s.arg(body.size()));
    const QPointer<TeamsController> self(this);
    const ApiResponse response = co_await m_service.create(body);
    if (!self)
        co_return false;
    const MemberSaveAnswer answer = memberSaveAnswer(response, true);
    if (answer.record) {
        teams.insert(0, Team::fromJson(*answer.record));
    } else if (answer.saved) {
        co_await refreshTeams();
        // The save has already succeeded, so the result is true even though the controller went
        // away during the reload.
        if (!self)
            co_return true;
    } else {
        errorMessage.set(saveRefusalText(response));
    }
    isCreating.set(false);
    co_return answer.saved;
}

// Replaces one row with the member as the server now holds it. A superseded, failed or unreadable
// answer leaves the list as it was, without an error, because the save that led here has already
// worked.
QCoro::Task<void> TeamsController::reloadRow(qint64 id)
{
    const QPointer<TeamsController> self(this);
    const NewestLoad::Ticket ticket = m_rowLoads.begin();
    const ApiResponse response = co_await m_service.details(id);
    if (!self || !m_rowLoads.finish(ticket) || response.statusCode != 200)
        co_return;
    const auto body = json::parseObject(response.body);
    if (!body)
        co_return;
    const Team fresh = Team::fromJson(*body);
    QList<Team> rows = teams();
    for (Team &row : rows) {
        if (row.id == id)
            row = fresh;
    }
    teams.assignAll(rows);
}

// Sends the update, then refreshes the member's row from the answer, or through reloadRow when the
// answer carries no record. A second call while one is under way returns false and sends nothing.
QCoro::Task<bool> TeamsController::updateTeam(qint64 id, edit_body::EditBody body)
{
    if (isUpdating())
        co_return false;
    isUpdating.set(true);
    const QPointer<TeamsController> self(this);
    // Has to be read before `body` is moved into the request; the stored record is brought up to
    // date from these keys afterwards.
    const QJsonObject sent = body.sentKeys();
    const ApiResponse response = co_await m_service.update(id, std::move(body));
    if (!self)
        co_return false;
    const MemberSaveAnswer answer = memberSaveAnswer(response, false);
    // The form may stay open after a save, so its stored record takes over what was sent.
    // Otherwise the next update body would start from the values before this save.
    if (answer.saved)
        m_formStored = m_formStored.updatedBy(sent, response);
    if (answer.record) {
        const Team fresh = Team::fromJson(*answer.record);
        QList<Team> rows = teams();
        for (Team &row : rows) {
            if (row.id == id)
                row = fresh;
        }
        teams.assignAll(rows);
    } else if (answer.saved) {
        // No body (204): the row is asked for again.
        co_await reloadRow(id);
        if (!self)
            co_return true;
    } else {
        errorMessage.set(saveRefusalText(response));
    }
    isUpdating.set(false);
    co_return answer.saved;
}

// Fills the form from a member's details. A blank contact or country leaves those inputs
// untouched, so it is clearTeamForm that empties them between two members.
void TeamsController::prefillFromTeamDetail(const TeamDetails &details)
{
    watchFormEdits();
    // Must be raised before the first set(), or filling the fields would mark them as the user's
    // edits. The former value is put back at the end instead of false, so a caller's own quiet
    // stretch would not be cut short.
    const bool quiet = std::exchange(m_formQuiet, true);
    m_formStored = details.stored;
    m_formEdited.clear();
    const TeamUser &user = details.user;
    emailController.set(user.email.trimmed());
    QString person = user.name.trimmed();
    // With no full name the first and last names are joined; the trim removes the space left when
    // one is missing, so "Ana" and "" give "Ana".
    if (person.isEmpty())
        person = (user.firstName + u' ' + user.lastName).trimmed();
    contactPersonController.set(person);
    if (const QString contact = user.contact.trimmed(); !contact.isEmpty()) {
        if (const auto split = PhoneFormat::parsePhoneNumber(contact)) {
            selectedDialCode.set(split->countryCode);
            // The phone box shows the code that is sent.
            phoneCountry.set(phoneCountryForDialCode(phoneCountry(), split->countryCode, {details.country}));
            phoneController.set(split->number);
        } else {
            // A contact that cannot be split goes whole into the phone box, so the user still sees
            // what is stored.
            phoneController.set(contact);
        }
    }
    if (const QString country = details.country.trimmed(); !country.isEmpty()) {
        selectedCountry.set(country);
        countryFieldController.set(country);
        // The member's country is only a fallback here; one already set, such as that found from
        // the dial code, is kept.
        if (!phoneCountry())
            phoneCountry.set(country);
    }
    stateController.set(details.state.trimmed());
    cityController.set(details.city.trimmed());
    // The role can be matched only once the roles are loaded; with an empty list the selection is
    // left alone. With roles held but none of that id, the selection is cleared.
    if (details.group && !roles.isEmpty()) {
        std::optional<RoleModel> match;
        for (const RoleModel &role : roles()) {
            if (role.id == *details.group) {
                match = role;
                break;
            }
        }
        selectedRole.set(match);
    }
    m_formQuiet = quiet;
}

// Nothing of one member reaches the form of the next: the country and dial
// code go back to the guessed ones, which the phone box shows.
void TeamsController::clearTeamForm()
{
    const bool quiet = std::exchange(m_formQuiet, true);
    emailController.set(QString());
    passwordController.set(QString());
    contactPersonController.set(QString());
    phoneController.set(QString());
    countryFieldController.set(QString());
    stateController.set(QString());
    cityController.set(QString());
    resetToGuessedDialCode(this, selectedDialCode, phoneCountry, &selectedCountry);
    selectedRole.set(std::nullopt);
    selectedBusiness.set(std::nullopt);
    // Dropping the stored member and the marks together keeps a later update body from being built
    // on the previous member's record.
    m_formStored = StoredRecord();
    m_formEdited.clear();
    m_formQuiet = quiet;
}

void TeamsController::selectBusiness(std::optional<TeamBusinessPick> business)
{
    selectedBusiness.set(std::move(business));
}

// ---- One member -------------------------------------------------------------

void TeamsController::initTeamProfile(const QVariantMap &arguments)
{
    // Without an id the shown member is emptied and no request is made.
    const auto id = teamsArgumentId(arguments);
    if (!id) {
        teamDetails.set(std::nullopt);
        teamUser.set(std::nullopt);
        detailError.set(QString());
        return;
    }
    // The same member opened again is served from what is held. If the earlier load failed there
    // are no details, so the code goes on and asks again.
    if (selectedTeamId() == id && teamDetails() && teamDetails()->id == *id)
        return;
    // Another member's details and leads never show under this one.
    if (selectedTeamId() != id) {
        teamDetails.set(std::nullopt);
        teamUser.set(std::nullopt);
        assignedLeads.clear();
        assignedLeadsCount.set(0);
        assignedLeadsError.set(QString());
    }
    // Set before the load starts, because fetchTeamById compares the answer's member with it.
    selectedTeamId.set(*id);
    // The task runs on by itself after this returns; the variable only takes the result nobody
    // waits for.
    [[maybe_unused]] auto loading = fetchTeamById(*id);
}

QCoro::Task<void> TeamsController::fetchTeamById(qint64 id)
{
    // A load asked for while one runs (the reload after a save) supersedes it.
    const auto ticket = m_detailLoads.begin(isDetailLoading);
    detailError.set(QString());
    detailNotFound.set(false);
    const QPointer<TeamsController> self(this);
    const ApiResponse response = co_await m_service.details(id);
    if (!self)
        co_return;
    if (!m_detailLoads.isCurrent(ticket)) {
        m_detailLoads.finish(ticket, isDetailLoading);
        co_return;
    }
    // An answer for member 7 is dropped when member 9 has been selected meanwhile; with none
    // selected it is taken. A failed reload sets the error but leaves the details already held.
    const bool shown = !selectedTeamId() || *selectedTeamId() == id;
    if (shown) {
        if (response.statusCode == 200) {
            if (const auto body = json::parseObject(response.body)) {
                TeamDetails details = TeamDetails::fromJson(StoredRecord::fromAnswer(*body));
                // QJsonObject sorts its keys, so the order in which the server listed the status
                // counts is read from the raw text instead.
                details.statusOrder = readJsonKeyOrder(response.body)
                                          .value_or(JsonKeyOrder())
                                          .member(u"status_counts"_s)
                                          .keys;
                teamDetails.set(details);
                teamUser.set(details.user);
            } else {
                detailError.set(u"The answer is not a JSON object"_s);
            }
        } else {
            // A 404 fills `detailError` as well, so the text alone does not tell a missing member
            // from a failed load; the flag does.
            detailNotFound.set(response.statusCode == 404);
            detailError.set(teamsFailureText(response));
        }
    }
    m_detailLoads.finish(ticket, isDetailLoading);
}

// Loads the leads whose partner is this member, newest first. Tickets and the selected member are
// checked as in fetchTeamById, and a failure leaves the leads already held in place.
QCoro::Task<void> TeamsController::fetchAssignedLeads(qint64 memberId)
{
    const auto ticket = m_leadsLoads.begin(isAssignedLeadsLoading);
    assignedLeadsError.set(QString());
    const QString address = ApiPath::backend(u"/records/?ordering=-createdAt&all=false&partner_id__in="_s
                                             + QString::number(memberId));
    const QPointer<TeamsController> self(this);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!self)
        co_return;
    if (!m_leadsLoads.isCurrent(ticket)) {
        m_leadsLoads.finish(ticket, isAssignedLeadsLoading);
        co_return;
    }
    const bool shown = !selectedTeamId() || *selectedTeamId() == memberId;
    if (shown) {
        const auto body = json::parseObject(response.body);
        if (response.statusCode == 200 && body) {
            const QList<Lead> leads = json::list(*body, {u"results"}, [](const QJsonObject &row) { return Lead::fromJson(StoredRecord::fromAnswer(row)); });
            assignedLeads.assignAll(leads);
            // The server's count wins over the rows received: 20 rows with a count of 35 show 35,
            // and without a count they show 20.
            assignedLeadsCount.set(json::optInteger(*body, {u"count"}).value_or(int(leads.size())));
        } else {
            assignedLeadsError.set(response.statusCode == 200 ? u"The answer is not a JSON object"_s
                                                              : teamsFailureText(response));
        }
    }
    m_leadsLoads.finish(ticket, isAssignedLeadsLoading);
}

// Takes the lead off the member on the server first and drops its row only after a 200 or 204, so
// a refusal leaves the list unchanged and returns its text. If the controller has gone, the
// failure carries an empty text.
QCoro::Task<ActionResult> TeamsController::unassignLeadFromTeam(qint64 leadId, qint64 memberId)
{
    const QPointer<TeamsController> self(this);
    const ApiResponse response = co_await m_service.unassignLead(leadId, memberId);
    if (!self)
        co_return ActionResult::failed(QString());
    if (response.statusCode != 200 && response.statusCode != 204)
        co_return ActionResult::failed(teamsFailureText(response));
    assignedLeads.removeIf([leadId](const Lead &lead) { return lead.id == leadId; });
    assignedLeadsCount.set(int(assignedLeads.size()));
    co_return ActionResult::done();
}
