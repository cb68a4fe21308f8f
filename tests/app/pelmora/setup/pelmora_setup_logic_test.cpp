// The rules under the setup screens: what a sender save sends, which
// recipients a warm-up goes to, the schedule's vocabularies and times, the
// targeting roles, placeholders and AI blocks, and the texts cards derive.

#include "app/pelmora/ui/setup/pelmora_setup_logic.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace pelmora_setup;

namespace {

// Comparing the serialised bytes pins the order of the keys and their types as well as their
// values.
QByteArray payloadOf(const SenderForm &form, bool editing, bool active = true)
{
    return senderPayload(form, editing, active).toJson();
}

} // namespace

// Walks one form per sender kind through adding and editing, checking which keys appear, which are
// left out and which defaults fill blank fields.
TEST(PelmoraSetupLogic, SenderPayloadsByKindAndMode)
{
    SenderForm resend;
    resend.resendEmail = u"  out@acme.example "_s;
    resend.resendApiKey = u"   "_s; // blanks count as no key
    // The kind was never set, so Resend is the form's default. The address is trimmed, the blank
    // key leaves out resend_api_key altogether, and 50, 5 to 25, 100 and 6 are the untouched
    // form's limits.
    EXPECT_EQ(payloadOf(resend, false),
              R"({"use_resend":true,"use_smtp":false,"use_gmail":false,"is_active":true,"daily_capacity":50,)"
              R"("is_warming":true,"warming_rule":{"1":5,"2":10,"3":15,"4":20,"5":25},"cool_down_limit":100,)"
              R"("cool_down_days":6,"email":"out@acme.example"})");
    // The API key is trimmed before it is sent, unlike the SMTP password further down.
    resend.resendApiKey = u" re_key "_s;
    EXPECT_TRUE(payloadOf(resend, true).endsWith(R"("email":"out@acme.example","resend_api_key":"re_key"})"));

    SenderForm smtp;
    smtp.kind = SenderKind::Smtp;
    smtp.encryption = Encryption::Ssl;
    smtp.smtpHost = u" smtp.acme.example "_s;
    smtp.smtpUser = u"me@acme.example"_s;
    smtp.smtpPort = QString(); // an emptied number field sends its default
    // The same form is invalid when adding and valid when editing, because an edit may rely on the
    // password already stored.
    EXPECT_FALSE(senderFormValid(smtp, false)) << "adding an SMTP sender needs its password";
    EXPECT_TRUE(senderFormValid(smtp, true));
    EXPECT_EQ(senderFormWarning(smtp), u"Please fill in all required fields"_s);
    // An edit without a new password leaves the stored one alone.
    const QByteArray edited = payloadOf(smtp, true, false);
    EXPECT_TRUE(edited.contains(R"("is_active":false)")) << "an edit keeps a paused sender paused";
    // The emptied port becomes 587 even with SSL chosen, so the fallback does not follow the
    // encryption. No smtp_password key is present, and the user name doubles as the email.
    EXPECT_TRUE(edited.endsWith(R"("email":"me@acme.example","smtp_host":"smtp.acme.example","smtp_port":587,"smtp_security":"ssl"})"));
    smtp.smtpPassword = u" p w "_s;
    EXPECT_TRUE(payloadOf(smtp, false).endsWith(R"("smtp_password":" p w "})")) << "the password goes as typed";

    SenderForm gmail;
    gmail.kind = SenderKind::Gmail;
    EXPECT_FALSE(senderFormValid(gmail, true));
    EXPECT_EQ(senderFormWarning(gmail), u"Please select a Gmail account"_s);
    // The pair holds the integration id and the address, which end up in gmail_integration_id and
    // email.
    gmail.gmailAccount = std::make_pair(qint64(4), u"g@acme.example"_s);
    // With warm-up off the rule is sent as an empty object, so the blank week caps bring back no
    // defaults. The cool-down values are still sent.
    gmail.warmup = false;
    gmail.weekCaps = {u""_s, u""_s, u""_s, u""_s, u""_s};
    // Text that is not a number falls back like an empty field, here to 50.
    gmail.dailyCap = u"x"_s;
    gmail.coolDownLimit = QString();
    gmail.coolDownDays = QString();
    EXPECT_EQ(payloadOf(gmail, false),
              R"({"use_resend":false,"use_smtp":false,"use_gmail":true,"is_active":true,"daily_capacity":50,)"
              R"("is_warming":false,"warming_rule":{},"cool_down_limit":100,"cool_down_days":6,)"
              R"("email":"g@acme.example","gmail_integration_id":4})");
}

TEST(PelmoraSetupLogic, EmptiedWeekCapsFallBackOneByOne)
{
    SenderForm form;
    form.resendEmail = u"a@b.co"_s;
    // The caps are matched to weeks by position. Weeks 2 and 4 keep 11 and 21, while blank weeks
    // 1, 3 and 5 take their own defaults of 5, 15 and 25.
    form.weekCaps = {u""_s, u"11"_s, u""_s, u"21"_s, u""_s};
    EXPECT_TRUE(payloadOf(form, false).contains(R"("warming_rule":{"1":5,"2":11,"3":15,"4":21,"5":25})"));
}

TEST(PelmoraSetupLogic, PlainPasswordNeedsConfirmation)
{
    // The question depends on two things together: a password is present and the connection has no
    // encryption. Switching to TLS with the same password ends the need for it.
    SenderForm form;
    form.kind = SenderKind::Smtp;
    form.encryption = Encryption::None;
    EXPECT_FALSE(needsPlainPasswordConfirmation(form)) << "no password, nothing to expose";
    form.smtpPassword = u"secret"_s;
    EXPECT_TRUE(needsPlainPasswordConfirmation(form));
    form.encryption = Encryption::Tls;
    EXPECT_FALSE(needsPlainPasswordConfirmation(form));
}

TEST(PelmoraSetupLogic, StoredKindsAndEncryptions)
{
    EXPECT_EQ(senderKindOf(u"SMTP"_s), SenderKind::Smtp);
    EXPECT_EQ(senderKindOf(u"Gmail"_s), SenderKind::Gmail);
    // An unknown type is handled as Resend, and below an unknown encryption is handled as TLS
    // rather than as none.
    EXPECT_EQ(senderKindOf(u"custom"_s), SenderKind::Resend);
    EXPECT_EQ(encryptionOf(u"SSL"_s), Encryption::Ssl);
    EXPECT_EQ(encryptionOf(u"None"_s), Encryption::None);
    EXPECT_EQ(encryptionOf(u"starttls"_s), Encryption::Tls);
}

TEST(PelmoraSetupLogic, ValidRecipients)
{
    // Commas and line breaks both separate addresses, and empty pieces are skipped. A domain
    // without a dot or an address with a space inside is dropped. Among repeats the first spelling
    // typed is the one kept.
    const struct {
        QString text;
        QStringList valid;
    } cases[] = {
        {u" a@b.co ,\n\nc@d.org,"_s, {u"a@b.co"_s, u"c@d.org"_s}},
        {u"no-dot@domain, has space@x.io, not-an-address"_s, {}},
        {u"first.last+tag-x@mail-host.co.uk"_s, {u"first.last+tag-x@mail-host.co.uk"_s}},
        // Each inbox gets one message, whatever the letter case it was typed in.
        {u"Ann@X.io\nann@x.io, bob@x.io, ANN@x.IO"_s, {u"Ann@X.io"_s, u"bob@x.io"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseValidRecipients(c.text), c.valid) << c.text.toStdString();
    // The repeats dropped are counted for the user.
    const Recipients repeated = parseRecipients(u"Ann@X.io\nann@x.io, bob@x.io, ANN@x.IO, nope"_s);
    // Ann appears three times, so two are repeats. The invalid "nope" counts neither as valid nor
    // as a repeat.
    EXPECT_EQ(repeated.repeats, 2);
    EXPECT_EQ(recipientsCountText(repeated), u"2 valid · 2 repeats dropped"_s);
    // One repeat takes the singular, and with none the second half of the text disappears.
    EXPECT_EQ(recipientsCountText(parseRecipients(u"a@b.co, a@b.co"_s)), u"1 valid · 1 repeat dropped"_s);
    EXPECT_EQ(recipientsCountText(parseRecipients(u"a@b.co"_s)), u"1 valid"_s);
}

TEST(PelmoraSetupLogic, SenderDisplay)
{
    EXPECT_EQ(senderDisplay(u"a@b.co"_s, u"SMTP"_s, true), u"a@b.co · SMTP"_s);
    EXPECT_EQ(senderDisplay(u"a@b.co"_s, u"resend"_s, false), u"a@b.co · Resend (paused)"_s);
    // An unknown type is shown as stored, although senderKindOf() treats it as Resend.
    EXPECT_EQ(senderDisplay(u"a@b.co"_s, u"custom"_s, true), u"a@b.co · custom"_s);
}

TEST(PelmoraSetupLogic, CapacityAndWarmupWeek)
{
    // A cap of 0 gives 0 instead of dividing by zero, and 60 of 50 stops at 100. For 1 of 8 the
    // percent rounds 12.5 up to 13, while the fraction stays exact at 0.125.
    const struct {
        int sent, cap, percent;
        double fraction;
    } capacity[] = {{3, 0, 0, 0.0}, {60, 50, 100, 1.0}, {1, 3, 33, 1.0 / 3}, {1, 8, 13, 0.125}};
    for (const auto &c : capacity) {
        EXPECT_EQ(capacityPercent(c.sent, c.cap), c.percent) << c.sent << "/" << c.cap;
        EXPECT_DOUBLE_EQ(capacityFraction(c.sent, c.cap), c.fraction);
    }
    const QDateTime now(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
    // The week is the number of full seven-day spans plus one. Exactly 7 days is week 2, 6 days
    // and 23 hours is still week 1, and 40 days is 5 spans, so week 6, past the five weeks that
    // have caps.
    EXPECT_EQ(warmingWeek(true, now.addDays(-7), now), 2);
    EXPECT_EQ(warmingWeek(true, now.addSecs(-(6 * 24 + 23) * 3600), now), 1);
    EXPECT_EQ(warmingWeek(true, now.addDays(-40), now), 6);
    // Without a start date, or with warm-up off, there is no week at all rather than week 0 or 1.
    EXPECT_EQ(warmingWeek(true, std::nullopt, now), std::nullopt);
    EXPECT_EQ(warmingWeek(false, now.addDays(-7), now), std::nullopt);
    EXPECT_EQ(lastSendText(QDateTime(QDate(2026, 3, 5), QTime(9, 7))), u"5 Mar, 09:07"_s);
}

TEST(PelmoraSetupLogic, RunDaysBothWays)
{
    // "daily" absorbs any single days stored beside it, so the round trip sends back just "daily".
    EXPECT_EQ(toUiRunDays({u"daily"_s, u"mon"_s}), QStringList{u"Every day"_s});
    EXPECT_EQ(runDaysToApi(toUiRunDays({u"daily"_s, u"mon"_s})), QStringList{u"daily"_s});
    // "MON" and "mon" are one day after conversion, and the first position is kept.
    QStringList days = toUiRunDays({u"MON"_s, u"Wed"_s, u"mon"_s});
    EXPECT_EQ(days, (QStringList{u"Mon"_s, u"Wed"_s}));
    days = toggleDay(days, u"Fri"_s);
    EXPECT_EQ(runDaysToApi(days), (QStringList{u"mon"_s, u"wed"_s, u"fri"_s}));
    days = toggleDay(days, u"Mon"_s);
    EXPECT_EQ(runDaysToApi(days), (QStringList{u"wed"_s, u"fri"_s}));
    // A day switched on goes to the end, so the list follows the order of picking, not of the
    // week: Monday returns after Friday.
    days = toggleDay(days, u"Mon"_s);
    EXPECT_EQ(runDaysToApi(days), (QStringList{u"wed"_s, u"fri"_s, u"mon"_s}));

    // A day name the chips do not know stays, lower-cased on the way back.
    days = toggleDay(toUiRunDays({u"Monday"_s}), u"Tue"_s);
    EXPECT_EQ(runDaysToApi(days), (QStringList{u"monday"_s, u"tue"_s}));
    // Picking "Every day" replaces the single days, and picking it again leaves nothing selected.
    days = toggleDay(days, u"Every day"_s);
    EXPECT_EQ(runDaysToApi(days), QStringList{u"daily"_s});
    EXPECT_TRUE(runDaysToApi(toggleDay(days, u"Every day"_s)).isEmpty());
}

TEST(PelmoraSetupLogic, ModesAndTimes)
{
    EXPECT_EQ(toDiscoveryLabel(u"MANUAL"_s), u"Manual"_s);
    // An empty stored mode falls back to the scheduler.
    EXPECT_EQ(toDiscoveryLabel(QString()), u"Scheduler"_s);
    EXPECT_EQ(toSendLabel(u"Hold"_s), u"Hold for me"_s);
    EXPECT_EQ(toSendLabel(u"auto"_s), u"Auto-send"_s);
    // Seconds are added only where they are missing, so converting twice changes nothing. An empty
    // time stays empty instead of turning into midnight.
    EXPECT_EQ(toApiTime(u"09:30"_s), u"09:30:00"_s);
    EXPECT_EQ(toApiTime(u"09:30:00"_s), u"09:30:00"_s);
    EXPECT_EQ(toApiTime(QString()), QString());
    EXPECT_EQ(timeFieldParts(u"09:30:00"_s), std::make_pair(9, 30));
    // The picker still needs numbers to open with, so here an empty time reads as 0 and 0.
    EXPECT_EQ(timeFieldParts(QString()), std::make_pair(0, 0));
    EXPECT_EQ(timeFieldText(7, 5), u"07:05"_s);
    // A limit of 0 is shown as a blank field.
    EXPECT_EQ(limitFieldText(0), QString());
    EXPECT_EQ(limitFieldText(25), u"25"_s);
}

TEST(PelmoraSetupLogic, AScheduleEditedWholeSendsTheTenKeysInOrder)
{
    // windowEnd is left unset on purpose to show that an edited but empty time is sent as an empty
    // string, while "06:00" gains its seconds.
    ScheduleForm form;
    form.timezone = u"Europe/Paris"_s;
    form.enrichTime = u"06:00"_s;
    form.windowStart = u"09:00:00"_s;
    form.maxCompanies = u"25"_s;
    form.maxEmails = u"120"_s;
    form.maxPeople = u"2"_s;
    form.discoveryLabel = u"Manual"_s;
    form.sendLabel = u"Hold for me"_s;
    // Wednesday comes first here and in the expected body, so the days are not sorted.
    form.runDayLabels = {u"Wed"_s, u"Mon"_s};
    const edit_body::EditedKeys all{u"timezone"_s,   u"enrich_time"_s,    u"window_start"_s,           u"window_end"_s,
                                    u"max_companies"_s, u"max_emails"_s, u"max_people_per_company"_s, u"discovery_mode"_s,
                                    u"send_mode"_s,  u"run_days"_s};
    EXPECT_EQ(scheduleBody(form, {}, all).body().toJson(),
              R"({"timezone":"Europe/Paris","enrich_time":"06:00:00","window_start":"09:00:00","window_end":"",)"
              R"("max_companies":25,"max_emails":120,"max_people_per_company":2,"discovery_mode":"manual",)"
              R"("send_mode":"hold","run_days":["wed","mon"]})");
    // An emptied limit goes cleared, not as 0.
    form.maxEmails = u"  "_s;
    // A field holding just spaces counts as emptied too.
    EXPECT_TRUE(scheduleBody(form, {}, all).body().toJson().contains(R"("max_emails":null)"));
}

TEST(PelmoraSetupLogic, Roles)
{
    EXPECT_EQ(parseRoles(u" CTO,, VP Sales ,"_s), (QStringList{u"CTO"_s, u"VP Sales"_s}));
    // Only commas split roles. Semicolons and line breaks stay inside one role, and trimming
    // touches its ends alone.
    EXPECT_EQ(parseRoles(u"  CTO; VP\nSales  "_s), QStringList{u"CTO; VP\nSales"_s});
    EXPECT_TRUE(parseRoles(QString()).isEmpty());
}

TEST(PelmoraSetupLogic, PlaceholdersAndStatusChips)
{
    // Each placeholder is returned once, braces included, in order of first appearance. Spaces
    // inside the braces or a hyphen in the name disqualify it.
    EXPECT_EQ(extractVariables(u"Hi {{first_name}} {{first_name}} at {{company_name}} {{ bad }} {{a-b}}"_s),
              (QStringList{u"{{first_name}}"_s, u"{{company_name}}"_s}));
    EXPECT_EQ(templateStatusLook(u"APPROVED"_s).label, u"Approved"_s);
    EXPECT_EQ(templateStatusLook(u"IN_REVIEW"_s).label, u"In Review"_s);
    // A status without a label of its own is shown exactly as stored.
    EXPECT_EQ(templateStatusLook(u"REJECTED"_s).label, u"REJECTED"_s);
    EXPECT_EQ(templateStatusLook(QString()).label, QString());
}

TEST(PelmoraSetupLogic, AiBlocksMapAndInsertion)
{
    // Names are trimmed and a blank name drops its block, while an empty text is kept. The second
    // "opener" overwrites the first one's text but leaves it in first place.
    const QList<AiBlockText> blocks{{u" opener "_s, u" first "_s}, {u"  "_s, u"dropped"_s}, {u"cta"_s, QString()},
                                    {u"opener"_s, u"last"_s}};
    EXPECT_EQ(aiBlocksMap(blocks).toJson(), R"({"opener":"last","cta":""})");
    EXPECT_EQ(aiBlocksMap({}).toJson(), "{}");

    // The second number is the cursor after the inserted text: 6 plus 5 characters is 11.
    EXPECT_EQ(insertAt(u"Hello world"_s, 6, 6, u"{{x}}"_s), std::make_pair(u"Hello {{x}}world"_s, 11));
    EXPECT_EQ(insertAt(u"Hello world"_s, 6, 11, u"{{x}}"_s), std::make_pair(u"Hello {{x}}"_s, 11));
    // A position of -1 means no cursor, so the text is appended and the cursor lands at 2 plus 5,
    // which is 7.
    EXPECT_EQ(insertAt(u"Hi"_s, -1, -1, u"{{x}}"_s), std::make_pair(u"Hi{{x}}"_s, 7));
}

TEST(PelmoraSetupLogic, GeneratePayloadCarriesAllNineKeys)
{
    GenerateForm form;
    form.company = u" Acme "_s;
    form.service = u"infra"_s;
    // Fields left blank are sent as empty strings rather than left out, and the company name is
    // trimmed.
    EXPECT_EQ(generatePayload(form).toJson(),
              R"({"your_company_name":"Acme","your_service":"infra","target_industry":"","target_persona":"",)"
              R"("pain_point":"","extra_instructions":"","your_name":"","your_phone":"","your_website":""})");
}

TEST(PelmoraSetupLogic, LeadTexts)
{
    const QDateTime at(QDate(2026, 3, 3), QTime(14, 7)); // local time
    EXPECT_EQ(leadTimeText(at), u"14:07"_s);
    // The day is padded to two digits here, unlike in lastSendText(), which writes "5 Mar".
    EXPECT_EQ(leadDateText(at), u"03 Mar"_s);
    EXPECT_EQ(statusPillText(u"scheduled"_s), u"Scheduled"_s);
    EXPECT_EQ(statusPillText(QString()), u"—"_s);
    EXPECT_EQ(leadStatusLook(u"Sent"_s).color, u"#677489"_s) << "the colours match the exact status only";
    EXPECT_EQ(leadStatusLook(u"sent"_s).color, u"#22C55E"_s);
    EXPECT_EQ(initialOf(QString()), u"?"_s);
    EXPECT_EQ(initialOf(u"ada"_s), u"A"_s);
    // The separator appears when both parts exist, so a missing role leaves no stray dot.
    EXPECT_EQ(roleLine(QString(), u"Acme"_s), u"Acme"_s);
    EXPECT_EQ(roleLine(u"CTO"_s, u"Acme"_s), u"CTO · Acme"_s);
}
