/*
 * Turns a template's stored fields into what a view shows: labels, tones, dates, icons, sample
 * text and the row order of a table. One shared placeholder pattern serves both the replacing
 * functions and collectKeys, so a name that is listed is also a name that can be filled. Sorting
 * runs from sortedTemplates through the two sortedOrder overloads to sortText, which decides what
 * a column compares. Status and type texts are matched in lower case, and unknown ones fall to a
 * neutral result. The only lasting data are constants and function-local statics built on first
 * use, so no order of calls is needed.
 */
#include "app/templates/template_display.h"
#include "platform/text/case_fold.h"
#include "platform/text/literal_replace.h"

#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <functional>

using namespace Qt::StringLiterals;

namespace template_display {

namespace {

// Stands in for a missing value in the date, type and status labels.
const QString kTplDash = u"—"_s;

// Capture 0 is the placeholder with its braces, capture 1 the bare name. Blanks and hyphens are
// not word characters, so "{{name}}" matches while "{{ name }}" and "{{first-name}}" stay as
// ordinary text.
const QRegularExpression &wordPlaceholder()
{
    static const QRegularExpression re(u"\\{\\{(\\w+)\\}\\}"_s);
    return re;
}

// `text` with each {{word}} placeholder replaced by what `replace` makes of
// its name and the placeholder as written.
QString replaceWordPlaceholders(const QString &text,
                                const std::function<QString(const QString &name, const QString &whole)> &replace)
{
    return platform::replaceLiterally(text, wordPlaceholder(), [&replace](const QRegularExpressionMatch &match) {
        // Both forms are handed over so that a callback can return `whole` to leave a name it
        // doesn't know untouched.
        return replace(match.captured(1), match.captured(0));
    });
}

QString firstUpperRestLower(const QString &word)
{
    // Splitting on single blanks can yield empty pieces, which pass through unchanged.
    if (word.isEmpty())
        return word;
    return word.left(1).toUpper() + word.mid(1).toLower();
}

QString localDate(const std::optional<QString> &text, QStringView pattern)
{
    if (!text || text->isEmpty())
        return kTplDash;
    const auto parsed = IsoDate::parse(*text);
    // Text that doesn't parse is shown as stored, so the reader still sees something.
    if (!parsed)
        return *text;
    // The conversion to local time can move the day: 23:30 UTC on the 21st prints as the 22nd
    // where local time is two hours ahead.
    return IsoDate::format(parsed->local(), pattern);
}

} // namespace

QColor toneColor(Tone tone)
{
    switch (tone) {
    case Tone::Green:
        return QColor(0x16, 0xA3, 0x4A);
    case Tone::Amber:
        return QColor(0xD9, 0x77, 0x06);
    case Tone::Orange:
        return QColor(0xF5, 0x9E, 0x0B);
    case Tone::Red:
        return QColor(0xDC, 0x26, 0x26);
    case Tone::Slate:
        return QColor(0x47, 0x55, 0x69);
    // Neutral leaves the switch for the grey below, which also covers a value outside the
    // enumeration.
    case Tone::Neutral:
        break;
    }
    return QColor(0x6B, 0x72, 0x80);
}

QString capitaliseWords(const QString &text)
{
    if (text.trimmed().isEmpty())
        return text.trimmed();
    // Empty parts are kept so that runs of blanks survive the join: "NEW  OFFER" splits into
    // "NEW", "" and "OFFER" and comes back as "New  Offer".
    QStringList words = text.split(u' ');
    for (QString &word : words)
        word = firstUpperRestLower(word);
    return words.join(u' ');
}

// Compares the whole status, untrimmed, so "pending_review" is Neutral here although
// tableStatusTone makes it Amber.
Tone cardStatusTone(const QString &status)
{
    const QString s = status.toLower();
    if (s == u"approved")
        return Tone::Green;
    if (s == u"pending")
        return Tone::Orange;
    if (s == u"rejected")
        return Tone::Red;
    return Tone::Neutral;
}

const QMap<QString, QString> &sheetSampleValues()
{
    // Keys are bare names without braces, since they are looked up by capture 1. The map lives
    // until the program ends, so callers may keep the reference.
    static const QMap<QString, QString> values{
        {u"name"_s, u"Jordan Avery"_s},
        {u"senders_company"_s, u"Northwind Studio"_s},
        {u"receivers_company"_s, u"Bluefield Partners"_s},
        {u"date"_s, u"May 21, 2026"_s},
        {u"email"_s, u"jordan.avery@example.com"_s},
        {u"phone"_s, u"+1 555 0100"_s},
    };
    return values;
}

QString injectSampleHighlights(const QString &text)
{
    return replaceWordPlaceholders(text, [](const QString &name, const QString &whole) {
        // The placeholder itself is the fallback, so an unknown name is still highlighted and
        // stays visible as a gap.
        const QString value = sheetSampleValues().value(name, whole);
        // The result is HTML, so the inserted value is escaped; the text around the placeholders
        // is passed on as it came.
        return u"<span style=\"background-color:#FFB74D;padding:2px 6px;border-radius:6px;color:#ffffff;\">"_s
               + value.toHtmlEscaped() + u"</span>"_s;
    });
}

QString bodyLabel(const QString &type)
{
    // Needs the exact word in any case, whereas typeKind accepts a type that merely contains
    // "email".
    return type.toUpper() == u"EMAIL" ? u"Email Body"_s : u"Message Body"_s;
}

QStringList buttonTexts(const Template &t)
{
    QStringList out;
    if (!t.templateButtons || t.templateButtons->isEmpty())
        return out;
    // A missing key gives an undefined value, which the array test rejects along with null and
    // every other type.
    const QJsonValue list = t.templateButtons->value(u"buttons"_s);
    if (!list.isArray())
        return out;
    for (const QJsonValue &element : list.toArray()) {
        // Going through a variant keeps values that aren't strings: a "text" of 5 reads "5", where
        // QJsonValue::toString() would give an empty string.
        if (element.isObject() && element.toObject().contains(u"text"_s)) {
            out.append(element.toObject().value(u"text"_s).toVariant().toString());
        } else if (element.isObject()) {
            // Without a "text" the element shows as compact JSON, such as {"id":1}, so the list
            // keeps one entry per button.
            out.append(QString::fromUtf8(QJsonDocument(element.toObject()).toJson(QJsonDocument::Compact)));
        } else if (element.isArray()) {
            out.append(QString::fromUtf8(QJsonDocument(element.toArray()).toJson(QJsonDocument::Compact)));
        } else {
            out.append(element.toVariant().toString());
        }
    }
    return out;
}

platform::ViewText storedPart(const QString &type, const QString &text)
{
    return typeKind(type) == TypeKind::Email ? platform::ViewText::html(text) : platform::ViewText::plain(text);
}

platform::ViewText storedBody(const QString &type, const QString &text)
{
    return typeKind(type) == TypeKind::Email ? platform::ViewText::html(text) : platform::ViewText::stored(text);
}

TypeKind typeKind(const QString &type)
{
    // Substring tests let longer type names match, and their order decides a mixed one:
    // "whatsapp_email" is WhatsApp.
    const QString t = type.toLower();
    if (t.contains(u"whatsapp"))
        return TypeKind::WhatsApp;
    if (t.contains(u"email"))
        return TypeKind::Email;
    return TypeKind::Other;
}

QString tableTypeLabel(const QString &type)
{
    if (type.isEmpty())
        return kTplDash;
    // The rest keeps its case, unlike firstUpperRestLower: "whatsApp" becomes "WhatsApp", not
    // "Whatsapp".
    return type.left(1).toUpper() + type.mid(1);
}

QString tableStatusLabel(const QString &status)
{
    const QString trimmed = status.trimmed();
    if (trimmed.isEmpty())
        return kTplDash;
    QString spaced = trimmed;
    spaced.replace(u'_', u' ').replace(u'-', u' ');
    spaced = spaced.trimmed();
    // A status made only of separators, such as "__", has no words left, so it is shown as stored
    // instead of as an empty chip.
    if (spaced.isEmpty())
        return trimmed;
    // Runs of separators collapse here: "pending__review" becomes "pending  review" and then
    // "Pending Review".
    QStringList words = spaced.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    for (QString &word : words)
        word = firstUpperRestLower(word);
    return words.join(u' ');
}

Tone tableStatusTone(const QString &status)
{
    const QString s = status.trimmed().toLower();
    if (s.isEmpty())
        return Tone::Neutral;
    // The first match wins. "active" is compared whole because "inactive" contains it.
    // "pending_approval" doesn't contain "approve", so it goes on to Amber.
    if (s.contains(u"approve") || s == u"active" || s == u"success")
        return Tone::Green;
    if (s.contains(u"pending") || s.contains(u"review"))
        return Tone::Amber;
    if (s.contains(u"reject") || s.contains(u"fail") || s.contains(u"disable"))
        return Tone::Red;
    if (s.contains(u"draft"))
        return Tone::Slate;
    return Tone::Neutral;
}

QString drawerStatusLabel(const QString &status)
{
    return status.isEmpty() ? kTplDash : status.toUpper();
}

// An empty status needs no test of its own: it matches nothing and ends as Neutral.
Tone drawerStatusTone(const QString &status)
{
    const QString s = status.trimmed().toLower();
    if (s.contains(u"approve") || s == u"active" || s == u"success")
        return Tone::Green;
    if (s.contains(u"pending") || s.contains(u"review"))
        return Tone::Amber;
    if (s.contains(u"reject") || s.contains(u"fail"))
        return Tone::Red;
    return Tone::Neutral;
}

QString humanise(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Hyphens are not separators here, unlike in tableStatusLabel. "senders_company" becomes
    // "Senders Company", and a text of underscores alone becomes empty.
    QStringList pieces = text.split(QRegularExpression(u"[_\\s]+"_s), Qt::SkipEmptyParts);
    for (QString &piece : pieces)
        piece = firstUpperRestLower(piece);
    return pieces.join(u' ');
}

QString tableContent(const Template &t)
{
    if (t.templateSubject && !t.templateSubject->isEmpty())
        return *t.templateSubject;
    return t.templateBody.value_or(QString());
}

QString sortText(const Template &t, const QString &key)
{
    if (key == u"name")
        return platform::text::lowered(t.templateName);
    if (key == u"type")
        return t.templateType.toLower();
    if (key == u"status")
        return t.templateStatus.toLower();
    if (key == u"content")
        return tableContent(t).toLower();
    // "0" sorts before "1", so ascending order puts inactive templates first.
    if (key == u"active")
        return t.isActive ? u"1"_s : u"0"_s;
    // Compared as stored text, so the order is chronological only as far as the stored dates share
    // one layout with the year first.
    if (key == u"created")
        return t.createdOn.value_or(QString());
    // An unknown key makes all rows equal, which leaves them in position order.
    return {};
}

std::vector<qsizetype> sortedOrder(const QList<Template> &rows, const QList<qsizetype> &positions,
                                   const QString &key, bool ascending)
{
    // Each position must be a valid index into `rows`, because rows.at() requires one.
    std::vector<qsizetype> order(positions.cbegin(), positions.cend());
    if (key.isEmpty())
        return order;
    // Each key sits beside its position, so a comparison reads one place;
    // equal keys keep the order they came in (the position breaks the tie).
    struct Keyed {
        QString key;
        qsizetype position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(order.size());
    for (const qsizetype position : order)
        keyed.push_back({sortText(rows.at(position), key), position});
    std::sort(keyed.begin(), keyed.end(), [ascending](const Keyed &a, const Keyed &b) {
        // Compares UTF-16 code units without regard to locale, so "é" comes after "z".
        const int cmp = QtPrivate::compareStrings(a.key, b.key, Qt::CaseSensitive);
        if (cmp != 0)
            return ascending ? cmp < 0 : cmp > 0;
        // The direction doesn't apply to ties: rows 2 and 5 with equal keys come out as 2, 5 both
        // ascending and descending. std::sort isn't stable, so this line is what makes the result
        // repeatable.
        return a.position < b.position;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].position;
    return order;
}

std::vector<qsizetype> sortedOrder(const QList<Template> &rows, const QString &key, bool ascending)
{
    QList<qsizetype> all(rows.size());
    // Fills in 0, 1, 2 and so on, which turns the whole list into a selection for the other
    // overload.
    std::iota(all.begin(), all.end(), qsizetype(0));
    return sortedOrder(rows, all, key, ascending);
}

QList<Template> sortedTemplates(const QList<Template> &rows, const QString &key, bool ascending)
{
    if (key.isEmpty())
        return rows;
    QList<Template> out;
    out.reserve(rows.size());
    for (const qsizetype i : sortedOrder(rows, key, ascending))
        out.append(rows.at(i));
    return out;
}

QString tableDate(const std::optional<QString> &text)
{
    return localDate(text, u"dd/MM/yyyy");
}

QString drawerDate(const std::optional<QString> &text)
{
    return localDate(text, u"dd MMM yyyy, HH:mm");
}

QStringList collectKeys(const Template &t)
{
    QStringList names;
    // The set answers whether a name was met and the list keeps the order. A subject "Hi
    // {{name}}", a body "{{date}} {{name}}" and variables date and phone give name, date, phone.
    QSet<QString> seen;
    // Pointers avoid copying the four texts; their order here is the order of the names.
    for (const std::optional<QString> *text : {&t.templateSubject, &t.templateHeader, &t.templateBody, &t.templateFooter}) {
        if (!*text || (*text)->isEmpty())
            continue;
        auto it = wordPlaceholder().globalMatch(**text);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            if (!seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    if (t.templateVariables) {
        // The keys in the order the answer gave them.
        for (const QString &name : t.variablesList()) {
            if (!seen.contains(name)) {
                seen.insert(name);
                names.append(name);
            }
        }
    }
    return names;
}

// Apart from sheetSampleValues, this map also knows singular spellings such as "sender_company",
// so either form gets filled.
const QMap<QString, QString> &drawerSampleValues()
{
    static const QMap<QString, QString> values{
        {u"name"_s, u"Jordan Avery"_s},
        {u"senders_company"_s, u"Northwind Studio"_s},
        {u"sender_company"_s, u"Northwind Studio"_s},
        {u"sender_company_name"_s, u"Northwind Studio"_s},
        {u"receivers_company"_s, u"Bluefield Partners"_s},
        {u"receiver_company"_s, u"Bluefield Partners"_s},
        {u"date"_s, u"May 22, 2026"_s},
        {u"email"_s, u"jordan.avery@example.com"_s},
        {u"phone"_s, u"+1 555 0100"_s},
    };
    return values;
}

QString fillSamples(const QString &text, const QMap<QString, QString> &samples)
{
    return replaceWordPlaceholders(text, [&samples](const QString &name, const QString &whole) {
        const auto found = samples.constFind(name);
        // An unknown name keeps its placeholder. Found values are escaped for use in HTML, so the
        // ampersand in "A & B" becomes an entity.
        return found != samples.constEnd() ? found->toHtmlEscaped() : whole;
    });
}

bool hasText(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty();
}

QColor typeIconColor(TypeKind kind, bool tableSlate)
{
    switch (kind) {
    case TypeKind::WhatsApp:
        return QColor(0x25, 0xA2, 0x4B);
    case TypeKind::Email:
        return QColor(0xE5, 0x39, 0x35);
    case TypeKind::Other:
        break;
    }
    // `tableSlate` matters only for types that are neither WhatsApp nor e-mail.
    return tableSlate ? QColor(0x64, 0x74, 0x8B) : QColor(0x21, 0x96, 0xF3);
}

QString typeIconName(TypeKind kind)
{
    return kind == TypeKind::WhatsApp ? u"chat"_s : kind == TypeKind::Email ? u"mail"_s : u"document"_s;
}

void paintTypeIcon(QPainter &painter, const QRectF &box, TypeKind kind, const QColor &color)
{
    app_icon::paint(painter, box, typeIconName(kind), color);
}

} // namespace template_display
