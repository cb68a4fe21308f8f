/*
 * Maps each glyph to the name of a picture in the icon set and passes that name on to app_icon,
 * which does the drawing. The painter, icon, button and label functions all go through
 * dtGlyphName, so a glyph looks up the same picture wherever it is used.
 */
#include "app/lists/table/dt_icons.h"

#include "app/ui_kit/widgets/app_icon.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

using namespace Qt::StringLiterals;

QString dtGlyphName(DtGlyph glyph)
{
    // With no default label, a compiler that checks switches over enums can point out a new glyph
    // that has no case yet.
    switch (glyph) {
    case DtGlyph::ArrowUp: return u"arrow_upward"_s;
    case DtGlyph::ArrowDown: return u"arrow_downward"_s;
    case DtGlyph::Unfold: return u"sort_updown"_s;
    // The strings are lookup keys and have to match the icon set letter for letter, even where
    // they differ from the enumerator: the chevrons use the plain "arrow_" names, and the arrows
    // the "_upward" and "_downward" ones.
    case DtGlyph::ChevronLeft: return u"arrow_left"_s;
    case DtGlyph::ChevronRight: return u"arrow_right_small"_s;
    case DtGlyph::ChevronUp: return u"arrow_up"_s;
    case DtGlyph::ChevronDown: return u"arrow_down"_s;
    case DtGlyph::FirstPage: return u"first_page"_s;
    case DtGlyph::LastPage: return u"last_page"_s;
    case DtGlyph::Check: return u"check_mark"_s;
    case DtGlyph::Close: return u"close"_s;
    case DtGlyph::Plus: return u"plus"_s;
    case DtGlyph::Delete: return u"delete"_s;
    case DtGlyph::Refresh: return u"refresh"_s;
    case DtGlyph::Tune: return u"tune"_s;
    case DtGlyph::Search: return u"search"_s;
    case DtGlyph::Edit: return u"edit"_s;
    case DtGlyph::View: return u"eye_line"_s;
    case DtGlyph::BulletList: return u"bullet_list"_s;
    case DtGlyph::Grid: return u"grid_rounded"_s;
    case DtGlyph::Info: return u"info"_s;
    case DtGlyph::Person: return u"person"_s;
    case DtGlyph::Calendar: return u"calender_icon"_s;
    case DtGlyph::MoreVertical: return u"more_vertical"_s;
    case DtGlyph::Copy: return u"copy"_s;
    case DtGlyph::Verified: return u"verified"_s;
    case DtGlyph::DropDown: return u"drop_down"_s;
    case DtGlyph::Mail: return u"mail"_s;
    case DtGlyph::Chat: return u"whatsapp"_s;
    case DtGlyph::People: return u"groups"_s;
    case DtGlyph::Folder: return u"folder"_s;
    case DtGlyph::Upload: return u"upload"_s;
    case DtGlyph::Download: return u"download"_s;
    case DtGlyph::Inbox: return u"inbox"_s;
    case DtGlyph::Message: return u"message"_s;
    case DtGlyph::Campaign: return u"megaphone"_s;
    case DtGlyph::Table: return u"table"_s;
    case DtGlyph::PersonSearch: return u"user-search-line"_s;
    case DtGlyph::History: return u"history"_s;
    case DtGlyph::RemoveCircle: return u"remove_circle"_s;
    case DtGlyph::Building: return u"building"_s;
    case DtGlyph::Activity: return u"activity"_s;
    case DtGlyph::Checklist: return u"checklist"_s;
    case DtGlyph::PersonAdd: return u"person_add"_s;
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return u"circle"_s;
}

void paintDtGlyph(QPainter &painter, const QRectF &box, DtGlyph glyph, const QColor &color)
{
    // A box with no width or no height, say 18 by 0, draws nothing.
    if (qMin(box.width(), box.height()) <= 0)
        return;
    app_icon::paint(painter, box, dtGlyphName(glyph), color);
}

QIcon dtGlyphIcon(DtGlyph glyph, const QColor &color, int size)
{
    // app_icon takes the size before the colour, the reverse of the order used here.
    return app_icon::icon(dtGlyphName(glyph), size, color);
}

void setDtGlyphIcon(QAbstractButton *button, DtGlyph glyph, const QColor &color, int size)
{
    app_icon::setIcon(button, dtGlyphName(glyph), size, color);
}

QWidget *dtGlyphView(DtGlyph glyph, const QColor &color, int size, QWidget *parent)
{
    QLabel *view = app_icon::view(dtGlyphName(glyph), size, color, parent);
    // Clicks on the label go to the widget beneath it, so a glyph laid on a clickable row does not
    // block it.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}
