#pragma once

// How templates read on screen: labels, colours, sample values, the sort
// keys of the desktop table and the page maths of the desktop page. Pure
// functions, shared by the small-screen and desktop template views.

#include "app/templates/template.h"
#include "platform/text/view_text.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QRectF;

namespace template_display {

// The colour families of chips and badges.
enum class Tone { Green, Amber, Orange, Red, Slate, Neutral };
QColor toneColor(Tone tone);

// A stored part of a template of `type` with its kind: an e-mail template's
// body is HTML (its editor writes markup); a subject and every typed part of
// the other kinds (a WhatsApp header, footer and quick replies) are plain.
platform::ViewText storedPart(const QString &type, const QString &text);
// A template's stored body: an e-mail body is HTML; a WhatsApp body is plain
// text with its line breaks, or HTML in templates written before that, so it
// is read as what it holds ("Reply <YES> to stop" stays whole).
platform::ViewText storedBody(const QString &type, const QString &text);

// ---- small screens -----------------------------------------------------------

// Each blank-separated word with an upper-case first letter and the rest in
// lower case ("WHATSAPP" -> "Whatsapp"); a blank text stays blank.
QString capitaliseWords(const QString &text);
// "approved" green, "pending" orange, "rejected" red, else grey (any case).
Tone cardStatusTone(const QString &status);
// The sample values of the preview sheet, by placeholder name.
const QMap<QString, QString> &sheetSampleValues();
// Every {{word}} placeholder as an orange highlight holding its sample value
// (the placeholder itself for an unknown name); other braces stay.
QString injectSampleHighlights(const QString &text);
// "Email Body" for an e-mail template, else "Message Body".
QString bodyLabel(const QString &type);
// The button texts of a template's quick replies; an element without a text
// gives its own JSON text. Empty when template_buttons holds no list.
QStringList buttonTexts(const Template &t);

// ---- desktop -----------------------------------------------------------------

enum class TypeKind { WhatsApp, Email, Other };
TypeKind typeKind(const QString &type); // "whatsapp" before "email", in any case
// The table's type label: "—" for none, else the first letter upper-cased.
QString tableTypeLabel(const QString &type);
// The table's status chip: label ("pending_review" -> "Pending Review", "—"
// for none) and tone.
QString tableStatusLabel(const QString &status);
Tone tableStatusTone(const QString &status);
// The preview drawer's status badge: upper-case label ("—" for none) and a
// tone without the draft and disabled rules.
QString drawerStatusLabel(const QString &status);
Tone drawerStatusTone(const QString &status);
// Split at underscores and blanks, each piece capitalised, joined by blanks.
QString humanise(const QString &text);
// The subject when it is set and not empty (blanks count), else the body.
QString tableContent(const Template &t);
// What a row compares by under a column key; empty for keys that sort nothing.
QString sortText(const Template &t, const QString &key);
// The templates sorted by `key` (none: as they come), compared by character
// codes, descending when `ascending` is false.
QList<Template> sortedTemplates(const QList<Template> &rows, const QString &key, bool ascending);
// The same order as positions into `rows`, without copying a record: each
// row's key is computed once and the positions are sorted stably.
std::vector<qsizetype> sortedOrder(const QList<Template> &rows, const QString &key, bool ascending);
// The same for the rows at `positions` only.
std::vector<qsizetype> sortedOrder(const QList<Template> &rows, const QList<qsizetype> &positions,
                                   const QString &key, bool ascending);
// "dd/MM/yyyy" in local time; "—" for none; unreadable text as it is.
QString tableDate(const std::optional<QString> &text);
// "dd MMM yyyy, HH:mm" in local time; "—" for none; unreadable text as it is.
QString drawerDate(const std::optional<QString> &text);
// The drawer's placeholder names: {{word}} matches of subject, header, body
// and footer in that order, then the keys of template_variables; each once.
QStringList collectKeys(const Template &t);
// The sample values of the drawer's rendered preview.
const QMap<QString, QString> &drawerSampleValues();
// `text` with each {{word}} placeholder replaced by its sample value.
QString fillSamples(const QString &text, const QMap<QString, QString> &samples);
// True when the text is set and not blank.
bool hasText(const std::optional<QString> &text);

// The type icon's picture: a chat bubble, an envelope or a document.
QString typeIconName(TypeKind kind);
// Paints the type icon in `color` (named on the widget painted).
void paintTypeIcon(QPainter &painter, const QRectF &box, TypeKind kind, const QColor &color);
QColor typeIconColor(TypeKind kind, bool tableSlate);

} // namespace template_display
