// The icon piece draws a named picture of assets/svg in its tint, names the
// widget it draws on, and reports a name it has no picture for while still
// drawing a visible placeholder.
#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/missing_icon.h"
#include "tests/support/shown_icons.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The most opaque pixel of `image`: the stroke of a line drawing.
QColor strongestPixel(const QImage &image)
{
    QColor best(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > best.alpha())
                best = c;
        }
    return best;
}

// Captures the missing-icon reports for the test's length, in place of the
// suite's handler (which fails the test).
class MissingIcons
{
public:
    MissingIcons()
    {
        m_previous = platform::setMissingIconHandler([this](const QString &name) { names << name; });
    }
    ~MissingIcons() { platform::setMissingIconHandler(m_previous); }
    QStringList names;

private:
    platform::MissingIconHandler m_previous;
};

// A widget that paints an icon itself, as a table's cells do.
class Canvas : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        app_icon::paint(p, QRectF(2, 2, 16, 16), u"edit"_s);
    }
};

} // namespace

TEST(AppIconTest, DrawsTheNamedPictureInItsTintAndNamesTheWidget)
{
    MissingIcons missing;
    const QImage red = app_icon::pixmap(u"close"_s, 24, QColor(0xE5, 0x39, 0x35)).toImage();
    ASSERT_FALSE(red.isNull());
    EXPECT_EQ(red.size(), QSize(48, 48)); // two device pixels a point by default
    const QColor stroke = strongestPixel(red);
    EXPECT_GT(stroke.alpha(), 200);
    EXPECT_NEAR(stroke.red(), 0xE5, 8);
    EXPECT_NEAR(stroke.green(), 0x39, 8);
    EXPECT_NEAR(stroke.blue(), 0x35, 8);
    // Untinted, the drawing keeps its own ink.
    const QColor ink = strongestPixel(app_icon::pixmap(u"close"_s, 24).toImage());
    EXPECT_LT(ink.red(), 0x40);

    QWidget root;
    QLabel *view = app_icon::view(u"close"_s, 16, {}, &root);
    auto *button = new QPushButton(u"Save"_s, &root);
    app_icon::setIcon(button, u"check_mark"_s, 14, Qt::white);
    EXPECT_EQ(test_support::findIcon(&root, u"close"_s), view);
    EXPECT_EQ(test_support::findIcon(&root, u"check_mark"_s), button);
    EXPECT_EQ(button->iconSize(), QSize(14, 14));
    EXPECT_EQ(button->text(), u"Save"_s);
    // A picture painted on a widget (a table cell) is found on that widget.
    auto *canvas = new Canvas(&root);
    canvas->resize(20, 20);
    canvas->grab();
    EXPECT_EQ(test_support::findIcon(&root, u"edit"_s), canvas);
    EXPECT_TRUE(missing.names.isEmpty());
}

TEST(AppIconTest, AnUnknownNameIsReportedAndDrawnAsAPlaceholder)
{
    MissingIcons missing;
    const QImage drawn = app_icon::pixmap(u"no_such_icon"_s, 20, Qt::red).toImage();
    EXPECT_EQ(missing.names, QStringList{u"no_such_icon"_s});
    ASSERT_EQ(drawn.size(), QSize(40, 40));
    // A faint outline, not the tint and not blank.
    const QColor outline = strongestPixel(drawn);
    EXPECT_GT(outline.alpha(), 0);
    EXPECT_NE(outline.rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(drawn.pixelColor(20, 20).alpha(), 0);

    QWidget root;
    app_icon::markIcon(&root, u"also_missing"_s);
    EXPECT_EQ(missing.names.last(), u"also_missing"_s);
}
