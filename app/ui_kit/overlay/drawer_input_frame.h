#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

// The outline of the desktop drawers' inputs: a colour, a width (1 when not
// given) and corners of 6.
// The light grey of the drawers' outlines.
inline const QColor kDrawerOutlineGrey{0xDF, 0xDF, 0xDF};

struct DrawerBorder
{
    QColor color;
    qreal width = 1;
    static constexpr qreal kRadius = 6;
};
DrawerBorder drawerBorder(const QColor &color, std::optional<qreal> width = std::nullopt);

// A white box with the drawers' outline around one editor: light grey
// (#DFDFDF) normally and when disabled, blue (#2196F3) 1.4 wide while the
// editor has the focus, red (#EF4444) on error, 1.4 wide when also focused.
class DrawerInputFrame : public QWidget
{
    Q_OBJECT
public:
    // The frame takes `editor` over and lays it out with `padding` inside.
    DrawerInputFrame(QWidget *editor, const QMargins &padding, QWidget *parent = nullptr);

    void setError(bool error);
    bool hasError() const { return m_error; }
    // The outline drawn now.
    DrawerBorder border() const;
    QWidget *editor() const { return m_editor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_editor;
    bool m_error = false;
};

// The drawers' hint and text colours on an editor's palette, on white.
void applyDrawerEditorLook(QWidget *editor);
