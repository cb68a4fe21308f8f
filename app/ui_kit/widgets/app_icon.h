#pragma once

// The one way the app draws an icon: an SVG of assets/svg chosen by name
// ("close" is assets/svg/close.svg), at the size and tint its page gives.
// Every button, chip, tab, menu row, list tile, table cell, empty state and
// app bar takes its icon from here, so no page draws a text character in an
// icon's place.
//
// Each widget or action given an icon carries the name in its "iconName"
// property, so a test finds the icon a page shows by name
// (test_support::findIcon). An unknown name is reported through
// platform::reportMissingIcon (the test programs fail the running test; the
// app logs it) and drawn as a faint outlined square rather than left blank.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QAction;
class QLabel;
class QObject;
class QPainter;
class QRectF;
class QWidget;

namespace app_icon {

// "assets/svg/<name>.svg", relative to the asset root.
QString assetPath(const QString &name);
// The name of the picture at an asset path ("assets/svg/close.svg" is
// "close"); a bare name stays as it is.
QString nameOf(const QString &assetPath);
// Whether the named picture exists among the assets.
bool exists(const QString &name);

// The picture at `size` logical pixels (square), tinted with `tint` when it
// is valid (the drawing's own colours otherwise), for `devicePixelRatio`.
QPixmap pixmap(const QString &name, int size, const QColor &tint = {}, qreal devicePixelRatio = 2.0);
// The same as an icon for a button, menu entry or tab (normal and disabled
// looks; the disabled one faded).
QIcon icon(const QString &name, int size, const QColor &tint = {});
// Draws the named picture into `target` (a table cell, a painted card). The
// widget painted on lists the names it has drawn in its "paintedIcons"
// property (test_support::findIcon reads it).
void paint(QPainter &painter, const QRectF &target, const QString &name, const QColor &tint = {});

// A view showing the icon alone, `size` square.
QLabel *view(const QString &name, int size, const QColor &tint = {}, QWidget *parent = nullptr);

// The icon on a ground: a rounded tile, a circle, or a small badge.
struct Ground
{
    enum class Shape { Tile, Circle };
    Shape shape = Shape::Tile;
    int side = 36;      // the ground's side, logical pixels
    int radius = 8;     // a tile's corner radius
    QColor fill;        // the ground's colour
    QColor border;      // a hairline around it when valid
};
QWidget *onGround(const QString &name, int iconSize, const QColor &tint, const Ground &ground, QWidget *parent = nullptr);
inline QWidget *tile(const QString &name, int iconSize, const QColor &tint, const QColor &fill, int side, int radius = 8,
                     QWidget *parent = nullptr)
{
    return onGround(name, iconSize, tint, Ground{Ground::Shape::Tile, side, radius, fill, {}}, parent);
}
inline QWidget *circle(const QString &name, int iconSize, const QColor &tint, const QColor &fill, int side,
                       QWidget *parent = nullptr)
{
    return onGround(name, iconSize, tint, Ground{Ground::Shape::Circle, side, 0, fill, {}}, parent);
}

// Puts the icon on a button (tool button, push button, check box) and
// names it; the button's text is left as it is.
void setIcon(QAbstractButton *button, const QString &name, int size, const QColor &tint = {});
// The same for an action (a menu entry, a tool bar action).
void setIcon(QAction *action, const QString &name, int size, const QColor &tint = {});
// Puts the icon at the right end of `host` (a picker box's down arrow, a
// row's check mark), over its own text and letting clicks through.
QLabel *trailing(QWidget *host, const QString &name, int size, const QColor &tint, int rightMargin = 10);
// Names a widget that draws the icon itself (through `paint`).
void markIcon(QWidget *widget, const QString &name);

// The name of the icon set on `object` ("" when none).
QString iconNameOf(const QObject *object);
// The name of an icon made by `icon` ("" for any other icon).
QString iconNameOf(const QIcon &icon);
// Names `shower` (a field's suffix button, a prefix label) after the icon
// it now shows, when `icon` made it; clears the name otherwise.
void nameShown(QObject *shower, const QIcon &icon);

} // namespace app_icon
