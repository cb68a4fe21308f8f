#pragma once
// The line icons of the list kit, by what they show; each is a picture of
// the icon set (app_icon), drawn at any size in any colour.

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

class QAbstractButton;
class QPainter;
class QWidget;

enum class DtGlyph {
    ArrowUp,
    ArrowDown,
    Unfold,       // the neutral up-and-down sort mark
    ChevronLeft,
    ChevronRight,
    ChevronUp,
    ChevronDown,
    FirstPage,
    LastPage,
    Check,
    Close,
    Plus,
    Delete,       // a bin
    Refresh,
    Tune,         // filter sliders
    Search,
    Edit,         // a pencil
    View,         // an eye
    BulletList,
    Grid,
    Info,
    Person,
    Calendar,
    MoreVertical, // three dots
    Copy,
    Verified,     // a badge with a check mark
    DropDown,     // a small filled triangle
    Mail,         // an envelope
    Chat,         // a round speech bubble with a handset (a WhatsApp message)
    People,       // a group of people
    Folder,
    Upload,       // an arrow up out of a tray
    Download,     // an arrow down into a tray
    Inbox,
    Message,      // a speech bubble with lines
    Campaign,     // a megaphone
    Table,        // a sheet of rows and columns
    PersonSearch, // a person with a magnifier
    History,      // a clock with a turning arrow
    RemoveCircle, // a minus in a circle
    Building,
    Activity,     // a pulse line
    Checklist,    // ticked rows
    PersonAdd,    // a person with a plus
};

// The name of the icon set's picture drawn for `glyph`.
QString dtGlyphName(DtGlyph glyph);

// Draws `glyph` centred in `box`; its shorter side is the icon's size.
void paintDtGlyph(QPainter &painter, const QRectF &box, DtGlyph glyph, const QColor &color);

// The glyph as an icon of `size` logical pixels, drawn at twice the
// resolution.
QIcon dtGlyphIcon(DtGlyph glyph, const QColor &color, int size);
// Puts the glyph on `button` at `size` and names it (app_icon::setIcon).
void setDtGlyphIcon(QAbstractButton *button, DtGlyph glyph, const QColor &color, int size);

// A small view showing one glyph: a fixed square of `size` that lets
// clicks through.
QWidget *dtGlyphView(DtGlyph glyph, const QColor &color, int size, QWidget *parent = nullptr);
