/*
 * Turns the text and choices of the setup forms into request bodies, and stored values into the
 * labels, counts and colours shown on screen. A form is first checked with senderFormValid, then
 * written either as a full body by senderPayload or as an edit by senderEditBody and scheduleBody,
 * which work against the stored record and the set of edited keys. Number fields pass through
 * wholeNumberOr on the way. The label functions and the body builders must agree on the same
 * strings, since the label itself is what is compared when saving. The functions keep no state
 * between calls beyond constant tables and compiled patterns.
 */
#include "app/pelmora/ui/setup/pelmora_setup_logic.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace pelmora_setup {

namespace {

// A fixed English locale, built on first use, so month names in the date texts stay English
// whatever language the system runs in.
const QLocale &setupLogicEnglish()
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

struct SetupLogicDay
{
    QString api;
    QString label;
};

const QList<SetupLogicDay> &setupLogicDays()
{
    static const QList<SetupLogicDay> days{{u"mon"_s, u"Mon"_s}, {u"tue"_s, u"Tue"_s}, {u"wed"_s, u"Wed"_s},
                                           {u"thu"_s, u"Thu"_s}, {u"fri"_s, u"Fri"_s}, {u"sat"_s, u"Sat"_s},
                                           {u"sun"_s, u"Sun"_s}};
    return days;
}

// Stands alone in a selection: toUiRunDays, runDaysToApi and toggleDay each treat it as replacing
// the single days, and find it by exact comparison.
const QString kEveryDay = u"Every day"_s;

// A number field the user changed: its whole number, null once emptied.
platform::OrderedJsonValue setupLogicEditedNumber(const QString &text)
{
    // Emptied and unreadable are kept apart: "" gives null, "40" gives 40, and "abc" gives 0.
    if (text.trimmed().isEmpty())
        return nullptr;
    return wholeNumberOr(text, 0);
}

} // namespace

// ---- Sender editor -----------------------------------------------------------------

SenderKind senderKindOf(const QString &senderType)
{
    // Case is ignored, and a type that is neither smtp nor gmail, the empty one included, counts
    // as Resend.
    const QString type = senderType.toLower();
    if (type == u"smtp")
        return SenderKind::Smtp;
    if (type == u"gmail")
        return SenderKind::Gmail;
    return SenderKind::Resend;
}

Encryption encryptionOf(const QString &security)
{
    // The reverse of encryptionApiValue. An unknown or empty value becomes Tls, so a form filled
    // from it would write "tls" if that key is sent.
    const QString value = security.toLower();
    if (value == u"ssl")
        return Encryption::Ssl;
    if (value == u"none")
        return Encryption::None;
    return Encryption::Tls;
}

QString encryptionApiValue(Encryption encryption)
{
    switch (encryption) {
    case Encryption::Ssl:
        return u"ssl"_s;
    case Encryption::None:
        return u"none"_s;
    case Encryption::Tls:
        // Leaves the switch for the shared return below, which also gives the function a result
        // for a value outside the enumerators.
        break;
    }
    return u"tls"_s;
}

int wholeNumberOr(const QString &text, int fallback)
{
    bool ok = false;
    // The whole trimmed text must be an integer that fits an int: " 25 " gives 25, while "", "2.5"
    // and "99999999999" give the fallback. There is no range check, so "-3" comes back as -3.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool senderFormValid(const SenderForm &form, bool editing)
{
    switch (form.kind) {
    case SenderKind::Resend:
        return !form.resendEmail.trimmed().isEmpty();
    case SenderKind::Smtp:
        // A password is required only for a new sender. While editing, an empty field passes
        // because both body builders then leave the password out. It is tested untrimmed, since
        // spaces may belong to it.
        return !form.smtpHost.trimmed().isEmpty() && !form.smtpUser.trimmed().isEmpty()
            && (editing || !form.smtpPassword.isEmpty());
    case SenderKind::Gmail:
        return form.gmailAccount.has_value();
    }
    return false;
}

QString senderFormWarning(const SenderForm &form)
{
    return form.kind == SenderKind::Gmail ? u"Please select a Gmail account"_s : u"Please fill in all required fields"_s;
}

bool needsPlainPasswordConfirmation(const SenderForm &form)
{
    // With an empty password field no password goes into an edit, so there is nothing to confirm.
    return form.kind == SenderKind::Smtp && form.encryption == Encryption::None && !form.smtpPassword.isEmpty();
}

// Builds the complete body: all three use_ flags are written with exactly one true, and empty or
// unreadable numbers are replaced by defaults, unlike senderEditBody, where an emptied number
// becomes null.
platform::OrderedJsonObject senderPayload(const SenderForm &form, bool editing, bool isActive)
{
    platform::OrderedJsonObject body;
    body.insert(u"use_resend", form.kind == SenderKind::Resend);
    body.insert(u"use_smtp", form.kind == SenderKind::Smtp);
    body.insert(u"use_gmail", form.kind == SenderKind::Gmail);
    body.insert(u"is_active", isActive);
    body.insert(u"daily_capacity", wholeNumberOr(form.dailyCap, 50));
    body.insert(u"is_warming", form.warmup);
    platform::OrderedJsonObject rule;
    // Weeks are keyed "1" to "5" while weekCaps counts from 0, so weekCaps[0] lands under "1".
    // With warm-up off the rule is still sent, as an empty object.
    if (form.warmup) {
        for (int week = 0; week < 5; ++week)
            rule.insert(QString::number(week + 1), wholeNumberOr(form.weekCaps[week], kWeekCapDefaults[week]));
    }
    body.insert(u"warming_rule", rule);
    body.insert(u"cool_down_limit", wholeNumberOr(form.coolDownLimit, 100));
    body.insert(u"cool_down_days", wholeNumberOr(form.coolDownDays, 6));
    switch (form.kind) {
    case SenderKind::Gmail:
        // senderFormValid refuses a Gmail form without an account. The check here keeps the
        // optional from being read while empty, and the body then has no e-mail.
        if (form.gmailAccount) {
            body.insert(u"email", form.gmailAccount->second);
            body.insert(u"gmail_integration_id", form.gmailAccount->first);
        }
        break;
    case SenderKind::Smtp:
        body.insert(u"email", form.smtpUser.trimmed());
        body.insert(u"smtp_host", form.smtpHost.trimmed());
        body.insert(u"smtp_port", wholeNumberOr(form.smtpPort, 587));
        body.insert(u"smtp_security", encryptionApiValue(form.encryption));
        // The password goes in exactly as typed. An empty field during an edit drops the key
        // instead of sending a blank password.
        if (!editing || !form.smtpPassword.isEmpty())
            body.insert(u"smtp_password", form.smtpPassword);
        break;
    case SenderKind::Resend: {
        body.insert(u"email", form.resendEmail.trimmed());
        const QString key = form.resendApiKey.trimmed();
        if (!key.isEmpty())
            body.insert(u"resend_api_key", key);
        break;
    }
    }
    return body;
}

edit_body::EditBody senderEditBody(const SenderForm &form, StoredRecord stored, edit_body::EditedKeys edited)
{
    edit_body::EditBody body(std::move(stored), std::move(edited));
    // Any one of the three flags being changed counts as a new kind. This decides below whether
    // the kind's own keys are all written or only treated as single edits.
    const bool kindPicked = body.changed(u"use_resend"_s) || body.changed(u"use_smtp"_s) || body.changed(u"use_gmail"_s);
    body.put(u"use_resend"_s, form.kind == SenderKind::Resend);
    body.put(u"use_smtp"_s, form.kind == SenderKind::Smtp);
    body.put(u"use_gmail"_s, form.kind == SenderKind::Gmail);
    body.keep(u"is_active"_s);
    // An emptied limit is passed on as null here, where senderPayload would write 50.
    body.putWith(u"daily_capacity"_s, [&] { return setupLogicEditedNumber(form.dailyCap); });
    body.put(u"is_warming"_s, form.warmup);
    body.putWith(u"warming_rule"_s, [&] {
        platform::OrderedJsonObject rule;
        if (form.warmup) {
            for (int week = 0; week < 5; ++week)
                rule.insert(QString::number(week + 1), wholeNumberOr(form.weekCaps[week], kWeekCapDefaults[week]));
        }
        return rule;
    });
    body.putWith(u"cool_down_limit"_s, [&] { return setupLogicEditedNumber(form.coolDownLimit); });
    body.putWith(u"cool_down_days"_s, [&] { return setupLogicEditedNumber(form.coolDownDays); });
    // The kind's own keys: all of them for a kind picked anew (as a new
    // sender of that kind sends them), else each as the user left it.
    const auto kindKey = [&](const QString &key, const auto &shown) {
        if (kindPicked)
            body.set(key, shown());
        else
            body.putWith(key, shown);
    };
    switch (form.kind) {
    case SenderKind::Gmail:
        if (form.gmailAccount) {
            kindKey(u"email"_s, [&] { return form.gmailAccount->second; });
            kindKey(u"gmail_integration_id"_s, [&] { return form.gmailAccount->first; });
        }
        break;
    case SenderKind::Smtp:
        kindKey(u"email"_s, [&] { return form.smtpUser.trimmed(); });
        kindKey(u"smtp_host"_s, [&] { return form.smtpHost.trimmed(); });
        // For a kind picked anew an empty port becomes 587, as for a new sender; otherwise an
        // emptied port becomes null. The explicit OrderedJsonValue gives both branches of the
        // conditional one type.
        kindKey(u"smtp_port"_s, [&] {
            return kindPicked ? platform::OrderedJsonValue(wholeNumberOr(form.smtpPort, 587))
                              : setupLogicEditedNumber(form.smtpPort);
        });
        kindKey(u"smtp_security"_s, [&] { return encryptionApiValue(form.encryption); });
        // Goes past kindKey on purpose of its own rule: a typed password is written whatever the
        // kind's history, and an empty one is left out even for a kind picked anew.
        if (!form.smtpPassword.isEmpty())
            body.set(u"smtp_password"_s, form.smtpPassword);
        break;
    case SenderKind::Resend:
        kindKey(u"email"_s, [&] { return form.resendEmail.trimmed(); });
        if (!form.resendApiKey.trimmed().isEmpty())
            body.set(u"resend_api_key"_s, form.resendApiKey.trimmed());
        break;
    }
    return body;
}

// ---- Senders tab -------------------------------------------------------------------

double capacityFraction(int sentToday, int dailyCapacity)
{
    // Avoids dividing by zero; a capacity of 0 or less shows as an empty bar.
    if (dailyCapacity < 1)
        return 0;
    // The casts keep the fraction: 25 of 50 gives 0.5, where integer division would give 0.
    // Sending past the cap, such as 60 of 50, stays at 1.
    return std::clamp(double(sentToday) / double(dailyCapacity), 0.0, 1.0);
}

int capacityPercent(int sentToday, int dailyCapacity)
{
    // Rounds to the nearest percent with halves going up: 1 of 8 is 12.5 and shows as 13.
    return int(std::round(capacityFraction(sentToday, dailyCapacity) * 100.0));
}

std::optional<int> warmingWeek(bool isWarming, const std::optional<QDateTime> &startedAt, const QDateTime &now)
{
    if (!isWarming || !startedAt || !startedAt->isValid())
        return std::nullopt;
    const qint64 days = startedAt->secsTo(now) / 86400; // whole days, the part of a day dropped
    // Weeks count from 1: days 0 to 6 are week 1 and day 7 starts week 2. The result has no upper
    // bound, so day 40 gives week 6 although the rule holds five weeks. Flooring puts a start
    // three days ahead in week 0.
    return int(std::floor(double(days) / 7.0)) + 1;
}

QString lastSendText(const QDateTime &lastSend)
{
    // Gives a text such as "5 Mar, 09:07" in the user's own time zone.
    return setupLogicEnglish().toString(lastSend.toLocalTime(), u"d MMM, HH:mm"_s);
}

// ---- Spam protection ---------------------------------------------------------------

QStringList parseValidRecipients(const QString &text)
{
    return parseRecipients(text).valid;
}

Recipients parseRecipients(const QString &text)
{
    static const QRegularExpression pattern(u"^[A-Za-z0-9_.+-]+@[A-Za-z0-9_-]+\\.[A-Za-z0-9_.-]+$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(u"[,\\n]"_s);
    Recipients out;
    QSet<QString> seen;
    // Only commas and line breaks separate entries. Two addresses joined by a semicolon or a space
    // stay one piece, which fails the pattern and is skipped.
    for (const QString &piece : text.split(separators)) {
        const QString entry = piece.trimmed();
        if (entry.isEmpty() || !pattern.match(entry).hasMatch())
            continue;
        const QString folded = entry.toLower();
        if (seen.contains(folded)) {
            ++out.repeats;
            continue;
        }
        seen.insert(folded);
        out.valid.append(entry);
    }
    return out;
}

QString recipientsCountText(const Recipients &recipients)
{
    // Reads "3 valid" without repeats and "3 valid · 1 repeat dropped" with one.
    QString text = QString::number(recipients.valid.size()) + u" valid"_s;
    if (recipients.repeats > 0)
        text += u" · %1 %2 dropped"_s.arg(QString::number(recipients.repeats),
                                          recipients.repeats == 1 ? u"repeat"_s : u"repeats"_s);
    return text;
}

QString senderDisplay(const QString &email, const QString &senderType, bool isActive)
{
    const QString type = senderType.toLower();
    // A type not known below is shown as it was received, with its own case.
    QString kind = senderType;
    if (type == u"smtp")
        kind = u"SMTP"_s;
    else if (type == u"gmail")
        kind = u"Gmail"_s;
    else if (type == u"resend")
        kind = u"Resend"_s;
    QString text = email + u" · "_s + kind;
    if (!isActive)
        text += u" (paused)"_s;
    return text;
}

// ---- Schedule ----------------------------------------------------------------------

QString toDiscoveryLabel(const QString &apiValue)
{
    // scheduleBody compares against this exact "Manual", so the two must be changed together.
    return apiValue.toLower() == u"manual" ? u"Manual"_s : u"Scheduler"_s;
}

QString toSendLabel(const QString &apiValue)
{
    // The same tie holds for "Hold for me": any other label is saved as "auto".
    return apiValue.toLower() == u"hold" ? u"Hold for me"_s : u"Auto-send"_s;
}

QStringList toUiRunDays(const QStringList &apiDays)
{
    // "daily" wins over any single days listed beside it.
    if (apiDays.contains(u"daily"_s))
        return {kEveryDay};
    QStringList labels;
    for (const QString &day : apiDays) {
        // An unknown day keeps its own text instead of being lost. Labels are added once, in the
        // order received: "mon", "MON", "x" gives "Mon", "x".
        QString label = day;
        for (const SetupLogicDay &known : setupLogicDays()) {
            if (known.api == day.toLower())
                label = known.label;
        }
        if (!labels.contains(label))
            labels.append(label);
    }
    return labels;
}

QStringList runDaysToApi(const QStringList &labels)
{
    if (labels.contains(kEveryDay))
        return {u"daily"_s};
    // Lowercasing is enough because each label in setupLogicDays is its api value with a capital
    // first letter. A label of another form would need a lookup here.
    QStringList days;
    for (const QString &label : labels)
        days.append(label.toLower());
    return days;
}

QStringList toggleDay(QStringList selected, const QString &label)
{
    if (label == kEveryDay) {
        if (selected.contains(kEveryDay))
            return {};
        return {kEveryDay};
    }
    // Picking a single day ends "Every day": from "Every day", a press on "Mon" leaves just "Mon".
    // Days stay in the order they were pressed, not in week order.
    selected.removeAll(kEveryDay);
    if (selected.contains(label))
        selected.removeAll(label);
    else
        selected.append(label);
    return selected;
}

QString toApiTime(const QString &text)
{
    // Adds seconds only to a text with exactly one colon: "09:30" becomes "09:30:00", while
    // "09:30:15" and an empty text pass unchanged. The digits themselves are not checked.
    if (!text.isEmpty() && text.split(u':').size() == 2)
        return text + u":00"_s;
    return text;
}

std::pair<int, int> timeFieldParts(const QString &text)
{
    // Missing or unreadable parts count as 0, so an empty text gives 0 and 0. Values are not
    // limited to clock ranges; the caller gets what was typed.
    const QStringList parts = text.split(u':');
    const int hour = parts.size() > 0 ? wholeNumberOr(parts[0], 0) : 0;
    const int minute = parts.size() > 1 ? wholeNumberOr(parts[1], 0) : 0;
    return {hour, minute};
}

QString timeFieldText(int hour, int minute)
{
    // Pads to two digits, so 9 and 5 give "09:05"; longer numbers are not cut.
    return u"%1:%2"_s.arg(QString::number(hour).rightJustified(2, QChar(u'0')),
                          QString::number(minute).rightJustified(2, QChar(u'0')));
}

QString limitFieldText(int value)
{
    // Zero and negative limits show as an empty field.
    return value >= 1 ? QString::number(value) : QString();
}

edit_body::EditBody scheduleBody(const ScheduleForm &form, StoredRecord stored, edit_body::EditedKeys edited)
{
    edit_body::EditBody body(std::move(stored), std::move(edited));
    body.put(u"timezone"_s, form.timezone);
    body.putWith(u"enrich_time"_s, [&] { return toApiTime(form.enrichTime); });
    body.putWith(u"window_start"_s, [&] { return toApiTime(form.windowStart); });
    body.putWith(u"window_end"_s, [&] { return toApiTime(form.windowEnd); });
    body.putWith(u"max_companies"_s, [&] { return setupLogicEditedNumber(form.maxCompanies); });
    body.putWith(u"max_emails"_s, [&] { return setupLogicEditedNumber(form.maxEmails); });
    body.putWith(u"max_people_per_company"_s, [&] { return setupLogicEditedNumber(form.maxPeople); });
    // The form carries the shown label, not the api value, so it is translated back here; a text
    // other than "Manual" is saved as "auto".
    body.put(u"discovery_mode"_s, form.discoveryLabel == u"Manual" ? u"manual"_s : u"auto"_s);
    body.put(u"send_mode"_s, form.sendLabel == u"Hold for me" ? u"hold"_s : u"auto"_s);
    body.putWith(u"run_days"_s, [&] {
        platform::OrderedJsonArray days;
        for (const QString &day : runDaysToApi(form.runDayLabels))
            days.append(day);
        return days;
    });
    return body;
}

// ---- Targeting ---------------------------------------------------------------------

QStringList parseRoles(const QString &text)
{
    QStringList roles;
    for (const QString &piece : text.split(u',')) {
        const QString role = piece.trimmed();
        if (!role.isEmpty())
            roles.append(role);
    }
    return roles;
}

// ---- Templates ---------------------------------------------------------------------

QStringList extractVariables(const QString &text)
{
    // No spaces are allowed inside the braces: "{{name}}" is found, "{{ name }}" is not. Each
    // variable is listed once, in order of first appearance.
    static const QRegularExpression placeholder(u"\\{\\{([A-Za-z0-9_]+)\\}\\}"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
        const QString variable = u"{{"_s + match.captured(1) + u"}}"_s;
        if (!found.contains(variable))
            found.append(variable);
    }
    return found;
}

StatusLook templateStatusLook(const QString &status)
{
    // Statuses are matched in exact upper case; another one is shown as received, in grey.
    if (status == u"APPROVED")
        return {u"Approved"_s, u"#16A34A"_s, u"#DCFCE7"_s};
    if (status == u"IN_REVIEW")
        return {u"In Review"_s, u"#B45309"_s, u"#FEF3C7"_s};
    return {status, u"#6B7280"_s, u"#F3F4F6"_s};
}

platform::OrderedJsonObject aiBlocksMap(const QList<AiBlockText> &blocks)
{
    platform::OrderedJsonObject map;
    for (const AiBlockText &block : blocks) {
        const QString key = block.key.trimmed();
        // A block whose key is blank is left out; one with a blank prompt is kept, with an empty
        // text.
        if (!key.isEmpty())
            map.insert(key, block.prompt.trimmed());
    }
    return map;
}

std::pair<QString, int> insertAt(const QString &text, int start, int end, const QString &insert)
{
    const int length = int(text.size());
    // A negative position means the end of the text, and one past the end is pulled back to it, so
    // text without a cursor gets the insert appended.
    int from = start < 0 ? length : std::min(start, length);
    int to = end < 0 ? length : std::min(end, length);
    // A selection made backwards arrives with its ends reversed; replace needs a length that is
    // not negative. Inserting "XY" into "Hello" with start 4 and end 1 gives "HXYo" and the cursor
    // position 3.
    if (from > to)
        std::swap(from, to);
    QString result = text;
    result.replace(from, to - from, insert);
    return {result, from + int(insert.size())};
}

// ---- AI generation -----------------------------------------------------------------

platform::OrderedJsonObject generatePayload(const GenerateForm &form)
{
    // Every key is sent, a blank field as an empty string.
    return platform::OrderedJsonObject{{u"your_company_name", form.company.trimmed()},
                                       {u"your_service", form.service.trimmed()},
                                       {u"target_industry", form.industry.trimmed()},
                                       {u"target_persona", form.persona.trimmed()},
                                       {u"pain_point", form.painPoint.trimmed()},
                                       {u"extra_instructions", form.instructions.trimmed()},
                                       {u"your_name", form.name.trimmed()},
                                       {u"your_phone", form.phone.trimmed()},
                                       {u"your_website", form.website.trimmed()}};
}

// ---- Lead e-mail -------------------------------------------------------------------

QString leadTimeText(const QDateTime &at)
{
    return at.toLocalTime().toString(u"HH:mm"_s);
}

QString leadDateText(const QDateTime &at)
{
    // The day has two digits here, "05 Mar", unlike in lastSendText.
    return setupLogicEnglish().toString(at.toLocalTime(), u"dd MMM"_s);
}

QString statusPillText(const QString &status)
{
    if (status.isEmpty())
        return u"—"_s;
    // Only the first letter changes: "sent" becomes "Sent" and the rest keeps its case.
    return status.left(1).toUpper() + status.mid(1);
}

StatusLook leadStatusLook(const QString &status)
{
    // Colours depend on the raw lower-case status, not on the pill's text. Other statuses get
    // grey, and an empty one shows the dash.
    if (status == u"sent")
        return {statusPillText(status), u"#22C55E"_s, u"#E8F5E9"_s};
    if (status == u"scheduled")
        return {statusPillText(status), u"#2196F3"_s, u"#EAF6FF"_s};
    if (status == u"failed")
        return {statusPillText(status), u"#EF4444"_s, u"#FFEBEE"_s};
    return {statusPillText(status), u"#677489"_s, u"#F5F5F5"_s};
}

QString initialOf(const QString &name)
{
    return name.isEmpty() ? u"?"_s : name.left(1).toUpper();
}

QString roleLine(const QString &role, const QString &company)
{
    // Joining a list puts the separator only between two present parts, so a missing role or
    // company leaves no stray dot.
    QStringList parts;
    if (!role.isEmpty())
        parts.append(role);
    if (!company.isEmpty())
        parts.append(company);
    return parts.join(u" · "_s);
}

} // namespace pelmora_setup
