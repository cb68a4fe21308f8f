#pragma once

// The pictures of the desktop lead profile, each an icon of the app's set
// (app_icon) tinted with the colour of the place it sits in.

#include <QColor>
#include <QString>
#include <QWidget>

namespace lead_profile {

enum class Glyph {
    Mail,
    Phone,
    Chat,
    Briefcase,
    Person,
    PersonOff,
    Building,
    BuildingPlus,
    Verified,
    Flag,
    Timeline,
    Voice,
    Source,
    Dashboard,
    BarChart,
    Groups,
    History,
    Event,
    Fingerprint,
    Contacts,
    Badge,
    Share,
    Chip,
    Insights,
    Bank,
    Storefront,
    At,
    Medal,
    Tree,
    Globe,
    Map,
    Pin,
    City,
    Factory,
    Edit,
    Link,
    List,
    Tag,
    Money,
    Calendar,
    Handshake,
    Clipboard,
};

// The icon-set name of `glyph` ("mail", "building" ...).
QString iconName(Glyph glyph);

void paintGlyph(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &color);

// A fixed square showing one glyph; clicks pass through it.
class GlyphView : public QWidget
{
    Q_OBJECT
public:
    GlyphView(Glyph glyph, const QColor &color, int size, QWidget *parent = nullptr);

    Glyph glyph() const { return m_glyph; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph m_glyph;
    QColor m_color;
};

} // namespace lead_profile
