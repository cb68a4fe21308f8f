/*
 * Turns lead fields, linked contact records and partner assignment objects into the texts and
 * colours the profile pages show. The functions keep no state between calls and report no errors:
 * missing or unreadable input ends in an empty text or a fallback. JSON fields pass through
 * jsonText() first, so numbers and booleans arrive as text, and presentText() adds trimming and
 * the "null" rule for e-mail and phone.
 */
#include "app/lead_screens/profile/profile_rules.h"

#include "app/core/link_launcher.h"
#include "app/lists/table/dt_avatar.h"
#include "app/ui_kit/iso_date.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace lead_profile {

namespace {

QString joinName(const QString &first, const QString &last)
{
    // The final trim also covers an empty first name: "" and "Rao" join to " " + "Rao" and come
    // out as "Rao".
    QString name = first;
    if (!last.isEmpty())
        name += u' ' + last;
    return name.trimmed();
}

} // namespace

QString displayName(const LeadDetails &lead)
{
    return joinName(lead.name, lead.lastName.value_or(QString()));
}

QString contactDisplayName(const QJsonObject &contact)
{
    return joinName(jsonText(contact.value(u"name")), jsonText(contact.value(u"last_name")));
}

QString initials(const QString &name)
{
    return dtAvatarInitials(name);
}

QColor avatarColor(const QString &name)
{
    static const QColor palette[] = {QColor(0x4A90E2), QColor(0x9B59B6), QColor(0x27AE60),
                                     QColor(0xE67E22), QColor(0xE74C3C), QColor(0x1ABC9C)};
    // A plain polynomial hash: Qt's own string hash is seeded per process.
    quint32 hash = 0;
    // Unsigned arithmetic wraps at 32 bits, which is harmless here. "AB" gives 65 * 31 + 66 =
    // 2081, and 2081 % 6 = 5 picks the last colour. The modulo must match the palette's length,
    // and reordering the palette recolours existing names.
    for (const QChar c : name)
        hash = hash * 31u + c.unicode();
    return palette[hash % 6u];
}

QString humanize(const QString &action)
{
    // Empty parts are dropped, so doubled or trailing underscores leave no extra blanks:
    // "lead__NEW_" becomes "Lead New".
    QStringList words = QString(action).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

QString linkLabel(const QString &address)
{
    QString label = address.trimmed();
    static const QRegularExpression scheme(u"^https?://"_s, QRegularExpression::CaseInsensitiveOption);
    label.remove(scheme);
    const QString linkedin = QRegularExpression::escape(LinkLauncher::addresses().linkedinDomain);
    const QRegularExpression knownPrefix(u"^(www\\.)?(%1/in/|%1/company/|facebook\\.com/|twitter\\.com/|x\\.com/)"_s.arg(linkedin),
                                         QRegularExpression::CaseInsensitiveOption);
    label.remove(knownPrefix);
    label = label.section(u'/', 0, 0);
    // An address that is nothing but a prefix still needs something to click.
    return label.isEmpty() ? address.trimmed() : label;
}

QString formatAssignedDate(const QString &value)
{
    const auto parsed = IsoDate::parse(value.trimmed());
    if (!parsed)
        return {};
    return IsoDate::format(parsed->local(), u"d MMM yyyy");
}

QString quickActionPhone(const LeadDetails &lead)
{
    const QString mobile = lead.mobilePhone.trimmed();
    return mobile.isEmpty() ? lead.corporatePhone.trimmed() : mobile;
}

QString digitsOnly(const QString &text)
{
    QString digits;
    // Only ASCII digits count; a leading plus is dropped too, so "+91 98-76" gives "919876".
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return value.toVariant().toString();
    default:
        return {};
    }
}

QString presentText(const QJsonValue &value)
{
    const QString text = jsonText(value).trimmed();
    // The comparison is case-sensitive: "null" becomes empty, "NULL" stays.
    return text == u"null" ? QString() : text;
}

PartnerView PartnerView::from(const QJsonObject &assignment)
{
    PartnerView view;
    view.business = jsonText(assignment.value(u"business_name"));
    const QString partnerName = jsonText(assignment.value(u"partner_name"));
    // When the business name stands in for the partner's, both fields are equal and
    // showsBusiness() is false, so the name is not shown twice.
    view.name = !partnerName.isEmpty() ? partnerName : !view.business.isEmpty() ? view.business : u"—"_s;
    view.email = presentText(assignment.value(u"partner_email"));
    view.phone = presentText(assignment.value(u"partner_phone"));
    view.status = jsonText(assignment.value(u"status"));
    view.assignedAt = jsonText(assignment.value(u"assigned_at"));
    return view;
}

QList<QJsonObject> assignmentObjects(const QJsonArray &assignments)
{
    QList<QJsonObject> objects;
    for (const QJsonValue &entry : assignments)
        if (entry.isObject())
            objects.append(entry.toObject());
    return objects;
}

QColor partnerStatusColor(const QString &status)
{
    const QString code = status.toUpper();
    if (code == u"ACTIVE" || code == u"ACCEPTED")
        return QColor(0x22C55E);
    if (code == u"NEW")
        return QColor(0x0A66C2);
    if (code == u"PENDING")
        return QColor(0xF59E0B);
    if (code == u"INACTIVE" || code == u"REJECTED")
        return QColor(0xEF4444);
    return QColor(0x64748B);
}

QString associatedCompanyName(const LeadDetails &lead)
{
    if (!lead.associatedCompanyInfo)
        return {};
    const QJsonObject &company = *lead.associatedCompanyInfo;
    QString name = jsonText(company.value(u"name")).trimmed();
    // The trim comes before the test, so a `name` of blanks also falls through to `company_name`.
    if (name.isEmpty())
        name = jsonText(company.value(u"company_name")).trimmed();
    return name;
}

} // namespace lead_profile
