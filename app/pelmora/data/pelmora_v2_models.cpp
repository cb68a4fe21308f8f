/*
 * Maps the workspace's objects to records. Each read() takes a reader placed on one object, fills
 * the record by key and leaves any failure in that reader, so a returned record is usable only
 * once the reader is found ok. The fromJson() functions do that check themselves: they write the
 * object to text, read it by the same rules and throw on failure. The three records with key
 * tables bind them before their first read.
 */
#include "app/pelmora/data/pelmora_v2_models.h"

#include <cmath>

using Kind = PelmoraReader::Kind;

namespace {

// Throws std::invalid_argument with the first failure, so a caller gets a fully read record or an
// exception.
template <class T>
T pelmoraModelsFromJson(const QJsonObject &json)
{
    return pelmoraReadRecord(PelmoraJsonBody::of(json), [](PelmoraReader &r) { return T::read(r); });
}

// Tables live at namespace scope because the reader keeps a pointer to them. Keys are listed in
// the order read() asks for them, which lets the reader find each on its first guess; a new field
// belongs at the matching place. A key left out is still found, by a search. Keys inside
// extra_info are not listed, as a child reader looks them up.
constexpr QStringView kPelmoraModelsCompanyKeys[] = {u"id", u"company_name", u"website", u"status", u"contact_found",
                                                     u"contact_count", u"extra_info", u"created_on"};
constexpr QStringView kPelmoraModelsPeopleKeys[] = {u"id", u"name", u"role", u"email", u"status",
                                                    u"email_status", u"company_name", u"created_on", u"contact_linkedin"};
constexpr QStringView kPelmoraModelsEmailKeys[] = {
    u"id", u"subject", u"body", u"body_html", u"html_body", u"content", u"to_email", u"status", u"sender_email",
    u"person_name", u"company_name", u"scheduled_eta", u"send_date", u"opened", u"open_count", u"created_on",
    u"sender_type"};

} // namespace

PelmoraV2Company PelmoraV2Company::read(PelmoraReader &r)
{
    PelmoraV2Company c;
    r.bindFields(kPelmoraModelsCompanyKeys);
    // The id has no usable default: absent or null fails the record, while the texts below fall
    // back to empty.
    c.id = r.requiredInteger(u"id");
    c.companyName = r.text(u"company_name");
    c.website = r.text(u"website");
    c.status = r.text(u"status");
    c.contactFound = r.boolean(u"contact_found");
    c.contactCount = int(r.integer(u"contact_count"));
    // The child reader looks in extra_info only, and the lambda writes straight into the company.
    // It returns true merely because nested() needs a value to wrap; that value is ignored, since
    // a failure inside reaches r anyway. Without extra_info the lambda does not run and city and
    // country keep their initial values.
    r.nested(u"extra_info", [&c](PelmoraReader &extra) {
        c.city = extra.optText(u"city");
        c.country = extra.optText(u"country");
        extra.expect(u"source", Kind::Text);
        return true;
    });
    c.createdOn = r.requiredDateTime(u"created_on");
    return c;
}

PelmoraV2People PelmoraV2People::read(PelmoraReader &r)
{
    PelmoraV2People p;
    r.bindFields(kPelmoraModelsPeopleKeys);
    p.id = r.requiredInteger(u"id");
    p.name = r.text(u"name");
    p.role = r.text(u"role");
    p.email = r.text(u"email");
    p.status = r.text(u"status");
    p.emailStatus = r.optText(u"email_status");
    p.companyName = r.text(u"company_name");
    p.createdOn = r.requiredDateTime(u"created_on");
    // Not kept, but a value that is neither a text nor null still fails the record.
    r.expect(u"contact_linkedin", Kind::Text);
    return p;
}

PelmoraV2Email PelmoraV2Email::read(PelmoraReader &r)
{
    PelmoraV2Email e;
    r.bindFields(kPelmoraModelsEmailKeys);
    e.id = r.requiredInteger(u"id");
    e.subject = r.text(u"subject");
    // Listed by preference: body_html is used only when body is absent or null, and an empty body
    // still wins over it. When body is found, the next read, to_email, misses the reader's first
    // guess and is found by its scan of the bound names.
    e.body = r.firstText({u"body", u"body_html", u"html_body", u"content"});
    e.toEmail = r.text(u"to_email");
    e.status = r.text(u"status");
    e.senderEmail = r.text(u"sender_email");
    e.personName = r.text(u"person_name");
    e.companyName = r.text(u"company_name");
    // An unreadable date here becomes none and the email is kept, whereas an unreadable created_on
    // below fails it.
    e.scheduledEta = r.lenientDateTime(u"scheduled_eta");
    e.sendDate = r.lenientDateTime(u"send_date");
    e.opened = r.boolean(u"opened");
    e.openCount = int(r.integer(u"open_count"));
    e.createdOn = r.requiredDateTime(u"created_on");
    r.expect(u"sender_type", Kind::Text);
    return e;
}

PelmoraV2Config PelmoraV2Config::read(PelmoraReader &r)
{
    PelmoraV2Config c;
    // No names are bound for this record, so each key is searched for in the object.
    c.id = r.requiredInteger(u"id");
    c.prompt = r.text(u"prompt");
    c.roles = r.text(u"roles");
    c.timezone = r.text(u"timezone");
    c.enrichTime = r.text(u"enrich_time");
    c.windowStart = r.text(u"window_start");
    c.windowEnd = r.text(u"window_end");
    c.maxCompanies = int(r.integer(u"max_companies"));
    c.maxEmails = int(r.integer(u"max_emails"));
    c.maxPeoplePerCompany = int(r.integer(u"max_people_per_company"));
    c.discoveryMode = r.text(u"discovery_mode");
    c.sendMode = r.text(u"send_mode");
    const QJsonArray days = r.array(u"run_days");
    // The reader checks only that run_days is an array, so the elements are checked here. For
    // "mon", 3 the first is added, then the 3 fails the read and ends the loop; a null element
    // fails as well.
    for (const QJsonValue &day : days) {
        if (!day.isString()) {
            r.fail(QStringLiteral("run_days: expected texts"));
            break;
        }
        c.runDays.append(day.toString());
    }
    c.active = r.boolean(u"active");
    c.overrideEmail = r.text(u"override_email");
    return c;
}

PelmoraV2Sender PelmoraV2Sender::read(PelmoraReader &r)
{
    PelmoraV2Sender s;
    s.id = r.requiredInteger(u"id");
    s.senderType = r.text(u"sender_type");
    s.email = r.text(u"email");
    s.isActive = r.boolean(u"is_active");
    s.dailyCapacity = int(r.integer(u"daily_capacity"));
    s.sentToday = int(r.integer(u"sent_today"));
    s.lastSend = r.lenientDateTime(u"last_send");
    s.isWarming = r.boolean(u"is_warming");
    s.warmingStartedAt = r.lenientDateTime(u"warming_started_at");
    s.smtpHost = r.optText(u"smtp_host");
    // Assigned only when a port was sent, so an absent or null one leaves smtpPort as it was.
    if (const auto port = r.optInteger(u"smtp_port"))
        s.smtpPort = int(*port);
    s.smtpSecurity = r.optText(u"smtp_security");
    // Each week appears once, as countMap() keeps only the last of repeated keys. A cap of 20.5 is
    // stored as 20, and a cap that is not a number yields an empty list, so no partial rule is
    // stored.
    for (const auto &[week, cap] : r.countMap(u"warming_rule"))
        s.warmingRule.insert(week, int(cap));
    // The fallbacks 100 and 6 apply to an absent or null value; a 0 that was sent is kept as 0.
    s.coolDownLimit = int(r.integer(u"cool_down_limit", 100));
    s.coolDownDays = int(r.integer(u"cool_down_days", 6));
    s.gmailIntegrationId = r.optInteger(u"gmail_integration_id");
    // Only the types of these three are checked; their values do not reach the record.
    r.expect(u"resend_api_key_masked", Kind::Text);
    r.expect(u"smtp_password_set", Kind::Boolean);
    r.expect(u"resend_api_key_set", Kind::Boolean);
    return s;
}

PelmoraV2Template PelmoraV2Template::read(PelmoraReader &r)
{
    PelmoraV2Template t;
    t.id = r.requiredInteger(u"id");
    t.templateName = r.text(u"template_name");
    t.templateStatus = r.text(u"template_status");
    t.templateSubject = r.text(u"template_subject");
    t.templateBody = r.text(u"template_body");
    // The blocks keep the answer's key order. If template_variables is absent or null, aiBlocks is
    // left untouched.
    r.nested(u"template_variables", [&t](PelmoraReader &variables) {
        t.aiBlocks = variables.orderedObject(u"ai_blocks");
        return true;
    });
    t.isActive = r.boolean(u"is_active");
    t.isDefault = r.boolean(u"is_default");
    // Kept as plain text without date parsing, so a missing or odd value does not fail the
    // template, unlike created_on of a company or an email.
    t.createdOn = r.text(u"created_on");
    r.expect(u"template_type", Kind::Text);
    return t;
}

PelmoraV2GeneratedTemplate PelmoraV2GeneratedTemplate::read(PelmoraReader &r)
{
    PelmoraV2GeneratedTemplate t;
    t.id = r.requiredInteger(u"id");
    t.name = r.text(u"name");
    t.subject = r.text(u"subject");
    t.body = r.text(u"body");
    t.isDefault = r.boolean(u"is_default");
    r.expect(u"generation_batch", Kind::Text);
    r.expect(u"style", Kind::Text);
    // Must be written as an integer when present: 2 passes, 2.0 fails the record.
    r.expect(u"template_index", Kind::Integer);
    r.expect(u"is_global", Kind::Boolean);
    return t;
}

PelmoraV2GmailAccount PelmoraV2GmailAccount::read(PelmoraReader &r)
{
    PelmoraV2GmailAccount a;
    a.id = r.requiredInteger(u"id");
    a.email = r.text(u"email");
    r.expect(u"already_used", Kind::Boolean);
    return a;
}

// Each of these throws std::invalid_argument when the object does not fit its record.
PelmoraV2Company PelmoraV2Company::fromJson(const QJsonObject &json) { return pelmoraModelsFromJson<PelmoraV2Company>(json); }
PelmoraV2People PelmoraV2People::fromJson(const QJsonObject &json) { return pelmoraModelsFromJson<PelmoraV2People>(json); }
PelmoraV2Email PelmoraV2Email::fromJson(const QJsonObject &json) { return pelmoraModelsFromJson<PelmoraV2Email>(json); }
PelmoraV2Config PelmoraV2Config::fromJson(const QJsonObject &json) { return pelmoraModelsFromJson<PelmoraV2Config>(json); }
PelmoraV2Sender PelmoraV2Sender::fromJson(const QJsonObject &json) { return pelmoraModelsFromJson<PelmoraV2Sender>(json); }
PelmoraV2Template PelmoraV2Template::fromJson(const QJsonObject &json) { return pelmoraModelsFromJson<PelmoraV2Template>(json); }
PelmoraV2GeneratedTemplate PelmoraV2GeneratedTemplate::fromJson(const QJsonObject &json)
{
    return pelmoraModelsFromJson<PelmoraV2GeneratedTemplate>(json);
}
PelmoraV2GmailAccount PelmoraV2GmailAccount::fromJson(const QJsonObject &json)
{
    return pelmoraModelsFromJson<PelmoraV2GmailAccount>(json);
}
