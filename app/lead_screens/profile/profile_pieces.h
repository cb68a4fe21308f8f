#pragma once

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/styled_text.h"

// The small display pieces of the desktop lead profile, shared by its side
// columns and its tabs: field rows, chips, cards, activity rows and links.

#include "app/lead_screens/profile/profile_glyphs.h"

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace lead_profile {

// Colours the profile draws with.
namespace colors {
inline const QColor kPage{0xF1, 0xF5, 0xF9};  // the page ground
inline const QColor kInk{0x1E, 0x29, 0x3B};   // values and titles
inline const QColor kMuted{0x64, 0x74, 0x8B}; // labels
inline const QColor kFaint{0x94, 0xA3, 0xB8}; // "—" and disabled marks
inline const QColor kBorder{0xE2, 0xE8, 0xF0};
inline const QColor kBlue{0x0A, 0x66, 0xC2};
inline const QColor kAmber{0xF5, 0x9E, 0x0B};
inline const QColor kLink{0x21, 0x96, 0xF3};
} // namespace colors

// What an empty value shows.
inline const QString kNoValue = QStringLiteral("—");

// A plain-text label in the profile's font.
QLabel *textLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, QWidget *parent = nullptr);
// The same on one line, cut with an ellipsis to the width it gets; text()
// keeps the whole text.
QLabel *elidedLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, QWidget *parent = nullptr);
// A label drawn as a rounded pill: `ink` text on `fill`, with an optional
// border. The height is fixed so that the corners are always half round.
QLabel *pillLabel(const QString &text, qreal pixelSize, const QColor &ink, const QColor &fill,
                  const QColor &border = {}, QWidget *parent = nullptr);

// The small fixed tags at the top right of a profile card's cover (the
// contact's and the lead's): extra-bold capitals of size 8 with a letter
// spacing of 0.4, in `ink` on `fill` with a thin `border`, corners rounded
// by 3; no tap action.
struct CoverTagLook {
    QColor ink;
    QColor fill;
    QColor border;
};
// "PREMIUM": dark amber on pale amber with an amber border.
inline const CoverTagLook kPremiumTag{QColor(0xB4, 0x53, 0x09), QColor(0xFE, 0xF3, 0xC7), QColor(0xE5, 0xB9, 0x68)};
QLabel *coverTag(const QString &text, const CoverTagLook &look, const QString &tooltip = {}, QWidget *parent = nullptr);
// The cover's tags, 5 apart: "OPEN TO WORK" (in `openToWorkLook`) when
// `openToWork`, then "PREMIUM" (tooltip "LinkedIn Premium") when `premium`.
// Each tag is named "coverBadge".
QWidget *coverTagRow(bool openToWork, const CoverTagLook &openToWorkLook, bool premium, QWidget *parent = nullptr);

// Centred text wrapped at word boundaries to at most `maxLines` lines, the
// last cut with an ellipsis when more would follow; text() keeps it whole.
StyledText *centredLines(const QString &text, qreal pixelSize, int weight, const QColor &color, int maxLines,
                         QWidget *parent = nullptr);

// A white, bordered, rounded card around `content`.
class Card : public QFrame
{
    Q_OBJECT
public:
    explicit Card(QWidget *content = nullptr, int padding = 16, QWidget *parent = nullptr);
};

// A small icon and a grey one-line label above a value: a given view, or a
// text clamped to three lines with "Read more" ("—" when blank).
class OverviewFieldRow : public QWidget
{
    Q_OBJECT
public:
    OverviewFieldRow(Glyph glyph, const QString &label, const QString &value, QWidget *parent = nullptr);
    OverviewFieldRow(Glyph glyph, const QString &label, QWidget *value, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    // The value text as given (trimmed), or "—"; empty for a row holding a view.
    QString valueText() const { return m_valueText; }
    QWidget *valueView() const { return m_value; }

private:
    void build(Glyph glyph, QWidget *value);

    QString m_label;
    QString m_valueText;
    QWidget *m_value = nullptr;
};

// A rounded pill tinted with `color`: a small icon and a bold label.
class StatusChip : public QFrame
{
    Q_OBJECT
public:
    StatusChip(const QColor &color, Glyph glyph, const QString &label, QWidget *parent = nullptr);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Field rows two per line in list order; an odd last row leaves the right
// half empty.
class TwoColGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TwoColGrid(const QList<QWidget *> &rows, QWidget *parent = nullptr);
};

// A white card (border #E5E7EB, radius 10) whose pale header strip
// (#FAFBFC) holds an icon tile and a bold title, a one-pixel divider under
// it, then the content; with an edit action the header ends in an "Edit"
// link that runs it.
class OverviewSection : public Card
{
    Q_OBJECT
public:
    OverviewSection(Glyph glyph, const QString &title, QWidget *content, std::function<void()> onEdit = {},
                    QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QPushButton *editLink() const { return m_edit; } // null without an edit action

private:
    QString m_title;
    QPushButton *m_edit = nullptr;
};

// The two stops of a diagonal gradient, top left to bottom right.
struct GradientStops {
    QColor from;
    QColor to;
};
// The lead profile's dark blue (#1E3A8A to #2563EB) and the contact
// profile's blue (#0A66C2 to #1E3A8A).
inline const GradientStops kLeadAvatarGradient{QColor(0x1E, 0x3A, 0x8A), QColor(0x25, 0x63, 0xEB)};
inline const GradientStops kContactAvatarGradient{QColor(0x0A, 0x66, 0xC2), QColor(0x1E, 0x3A, 0x8A)};

// A circle with the initials of a name: white on `color`, or on a blue
// gradient (the lead profile's unless other stops are given).
class InitialsCircle : public QWidget
{
    Q_OBJECT
public:
    InitialsCircle(const QString &name, int diameter, const QColor &color = {}, QWidget *parent = nullptr);
    InitialsCircle(const QString &name, int diameter, const GradientStops &gradient, QWidget *parent = nullptr);
    QString initialsText() const { return m_initials; }
    const GradientStops &gradient() const { return m_gradient; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initials;
    QColor m_color;
    GradientStops m_gradient = kLeadAvatarGradient;
};

// One entry of an activity log: the actor's initials, name and time, and the
// action in words in a green pill.
class ActivityRow : public QWidget
{
    Q_OBJECT
public:
    // `noActor` stands in the name's place when the performer has none.
    ActivityRow(const QString &actor, const QString &action, const QString &timestamp, QWidget *parent = nullptr,
                const QString &noActor = kNoValue, const GradientStops &avatar = kLeadAvatarGradient);

    QString actionText() const { return m_action; }
    QString timeText() const { return m_time; }

private:
    QString m_action;
    QString m_time;
};

// A centred 48 px grey icon over a grey text.
class PlaceholderTab : public QWidget
{
    Q_OBJECT
public:
    PlaceholderTab(Glyph glyph, const QString &text, QWidget *parent = nullptr);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A web or social address as its short label (blue, underlined); a click
// opens the whole trimmed address. "—" when blank.
class LinkValue : public QWidget
{
    Q_OBJECT
public:
    explicit LinkValue(const QString &address, QWidget *parent = nullptr);

    QString address() const { return m_address; }
    QString labelText() const;
    QPushButton *button() const { return m_button; } // null when blank

private:
    QString m_address;
    QLabel *m_empty = nullptr;
    QPushButton *m_button = nullptr;
};

// A round quick action with its label under it. A disabled tile is drawn
// pale and says " unavailable" in its tooltip; clicks on it do nothing.
class ActionTile : public PaintedTextButton
{
    Q_OBJECT
public:
    ActionTile(const QString &label, Glyph glyph, const QColor &color, bool available, std::function<void()> action,
               QWidget *parent = nullptr);

    bool isAvailable() const { return m_available; }
    // A small dark-green dot with a white ring at the circle's top right
    // (a conversation already started on this channel); shown only while
    // the tile is available.
    void setMarked(bool marked);
    bool showsMark() const { return m_marked && m_available; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_glyph;
    QColor m_color;
    bool m_available;
    bool m_marked = false;
};

// The thin scroll bars of the profile pages' columns and tab strips, for a
// page's style sheet.
QString thinScrollBarStyle();

// A small centred spinner, for what loads inside a section or a tab.
QWidget *smallSpinner(QWidget *parent = nullptr);

} // namespace lead_profile
