#pragma once

// The pieces the desktop deal page is drawn from: its cards and section
// cards, the captioned fields of their grids, chips, links, the profile
// card's cover and quick actions, a log entry's row and the allocation card.
// Every text is drawn as typed: names, e-mails, notes and log values come
// from the server.

#include "app/core/link_launcher.h"
#include "app/deals/deal_model.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace deal_profile_cards {

inline const QString kDash = QStringLiteral("—");
inline const QColor kBlueInk{0x21, 0x96, 0xF3};
inline const QColor kGreyInk{0x67, 0x74, 0x89};

// A plain text of the page, wrapping, in the table kit's font.
QLabel *label(const QString &text, int size, int weight, const QString &color, QWidget *parent = nullptr);
// A sidebar card named `name` (its look is keyed on the name, so a card is
// named here, never renamed after); a titled one opens with its blue icon
// and the title.
QWidget *card(const QString &title, const QString &icon = {}, const QString &name = QStringLiteral("dealCard"));
// An overview card: a small blue icon tile and the bold title; with an edit
// action the header ends in "Edit" (a pencil and the word, in blue).
QWidget *sectionCard(const QString &title, const QString &icon, QPushButton **edit = nullptr);
// A line of a card: a small icon before its value.
QWidget *iconLine(const QString &icon, const QColor &tint, QWidget *value, int iconSize = 14);
// An association: a small blue icon tile, the caption in grey and the value
// in bold ("—" when empty).
QWidget *assocLine(const QString &icon, const QString &caption, const QString &value);
// A record-info row: a small blue dot, the caption and the value under it.
void addTimelineRow(QWidget *box, const QString &caption, const QString &value);
// The cover of the profile card: a green banner with two faint circles and
// the deal's initials on a green badge overlapping its lower edge.
QWidget *dealCover(const QString &initials);
// A quick action: a 40-across circle of its colour with a white icon and the
// label under it; unavailable, a white circle with a grey icon and label.
QWidget *actionTile(const QString &text, const QString &icon, const QColor &color, bool enabled,
                    std::function<void()> action);
// A captioned text that may run long: three lines, then "Read more" opens
// the whole text under the caption.
void addLongField(QWidget *box, const QString &caption, const QString &value);
// A two-column grid at the foot of `box`.
QGridLayout *grid(QWidget *box);
// A captioned field in a two-column grid; `span` 2 gives it the whole row.
void addGridField(QGridLayout *g, int index, const QString &caption, QWidget *value, int span = 1);
// A field's text: "—" in faint grey when blank, else up to three lines,
// cut with "…" and a "Read more" that opens it whole under `caption`.
QWidget *textValue(const QString &text, const QString &caption, const QString &color = QStringLiteral("#1B1B1B"));
// A plain grey line of a card, cut with "…" (the whole text in its tip).
QWidget *elided(const QString &text);
// A link that opens by its kind; server text never opens as anything else.
QWidget *linkValue(const std::optional<QString> &text, LinkType kind);
// A tinted pill with its bold label; "—" for a blank text.
QWidget *chip(const QString &text, const QColor &color);
// A tinted pill with a small icon before its bold label.
QWidget *iconChip(const QString &text, const QColor &color, const QString &icon);
QString fullName(const QString &name, const std::optional<QString> &last);
// `content` in a frameless scroll area on a transparent ground.
QWidget *scrolling(QWidget *content);
// One log entry: the performer's initials, name and time, the action chip
// and the log's sentence.
QWidget *logRow(const DealLog &log);
// The partner the deal is allocated to: a 34-across initials badge, the
// name, and the partner user and e-mail side by side.
QWidget *allocationCard(const DealDetailParts::PartnerData &partner);

} // namespace deal_profile_cards
