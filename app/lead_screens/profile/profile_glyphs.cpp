/*
 * Turns a Glyph into the name of an icon and has app_icon paint it in a given colour. Painting
 * through paintGlyph and placing a GlyphView widget both take the name from iconName, so a glyph
 * gives the same picture either way. GlyphView fixes its glyph and size at construction and lets
 * only the colour change later.
 */
#include "app/lead_screens/profile/profile_glyphs.h"

#include "app/ui_kit/widgets/app_icon.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace lead_profile {

QString iconName(Glyph glyph)
{
    // The switch has no default, so a compiler that checks enum switches can point out a Glyph
    // value without a case here.
    switch (glyph) {
    case Glyph::Mail: return u"mail"_s;
    case Glyph::Phone: return u"call"_s;
    case Glyph::Chat: return u"chat"_s;
    case Glyph::Briefcase: return u"briefcase"_s;
    case Glyph::Person: return u"person"_s;
    case Glyph::PersonOff: return u"person_off"_s;
    case Glyph::Building: return u"building"_s;
    case Glyph::BuildingPlus: return u"building_plus"_s;
    case Glyph::Verified: return u"verified"_s;
    case Glyph::Flag: return u"flag"_s;
    case Glyph::Timeline: return u"timeline"_s;
    case Glyph::Voice: return u"voice"_s;
    case Glyph::Source: return u"source"_s;
    case Glyph::Dashboard: return u"dashboard"_s;
    case Glyph::BarChart: return u"bar_chart"_s;
    case Glyph::Groups: return u"groups"_s;
    case Glyph::History: return u"history"_s;
    case Glyph::Event: return u"event"_s;
    case Glyph::Fingerprint: return u"fingerprint"_s;
    case Glyph::Contacts: return u"contacts"_s;
    case Glyph::Badge: return u"badge"_s;
    case Glyph::Share: return u"share"_s;
    case Glyph::Chip: return u"chip"_s;
    case Glyph::Insights: return u"insights"_s;
    case Glyph::Bank: return u"bank"_s;
    case Glyph::Storefront: return u"storefront"_s;
    case Glyph::At: return u"at"_s;
    case Glyph::Medal: return u"medal"_s;
    case Glyph::Tree: return u"tree"_s;
    case Glyph::Globe: return u"globe"_s;
    case Glyph::Map: return u"map"_s;
    case Glyph::Pin: return u"location"_s;
    case Glyph::City: return u"city"_s;
    case Glyph::Factory: return u"factory"_s;
    case Glyph::Edit: return u"edit"_s;
    case Glyph::Link: return u"link"_s;
    case Glyph::List: return u"bullet_list"_s;
    case Glyph::Tag: return u"tag"_s;
    case Glyph::Money: return u"money"_s;
    case Glyph::Calendar: return u"calender"_s;
    case Glyph::Handshake: return u"handshake"_s;
    case Glyph::Clipboard: return u"clipboard"_s;
    }
    // Reached only by a value outside the cases above; the result is a null string.
    return {};
}

void paintGlyph(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &color)
{
    app_icon::paint(painter, box, iconName(glyph), color);
}

GlyphView::GlyphView(Glyph glyph, const QColor &color, int size, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Marking once is enough: the glyph has no setter, so the name cannot change later.
    app_icon::markIcon(this, iconName(glyph));
}

// update() schedules the repaint, so several colour changes before the event loop runs end in one
// paint with the last colour.
void GlyphView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void GlyphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGlyph(painter, rect(), m_glyph, m_color);
}

} // namespace lead_profile
