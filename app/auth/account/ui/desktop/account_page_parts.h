#pragma once

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/widgets/small_views.h"

// Building blocks shared by the desktop account and change-password pages:
// the white panel card, its title row, the label-over-value cells, the two
// button looks and the small line pictures. Sizes are logical pixels.

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

class LoadingSpinner;
class QLabel;
class QPainter;
class QHBoxLayout;
class QVBoxLayout;

namespace account_ui {

inline const QColor kInk{0x1E, 0x29, 0x3B};      // titles and values
inline const QColor kMuted{0x64, 0x74, 0x8B};    // labels
inline const QColor kPale{0xCB, 0xD5, 0xE1};     // the "—" of an empty value
inline const QColor kBorder{0xE2, 0xE8, 0xF0};
inline const QColor kBlue{0x21, 0x96, 0xF3};
inline const QColor kBlueDeep{0x25, 0x63, 0xEB};
inline const QColor kPaleBlue{0xE8, 0xF1, 0xFD};
inline const QColor kGreen{0x16, 0xA3, 0x4A};
inline const QColor kRed{0xDC, 0x26, 0x26};
inline const QColor kDisabledGround{0xE5, 0xE7, 0xEB};
inline const QColor kDisabledText{0x9C, 0xA3, 0xAF};

// What an empty value shows.
inline const QString kEmptyValue = QStringLiteral("—");

enum class Glyph { Edit, Lock, Key, Info, Check, Cross, LightBulb };

// The app icon that draws `glyph` ("edit", "lock", ...).
QString glyphName(Glyph glyph);

void paintGlyph(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &color);
// Readies `painter` for a smooth pale blue shape without an outline.
void usePaleBlueFill(QPainter &painter);
QIcon glyphIcon(Glyph glyph, const QColor &color, int size);
// A square picture of `glyph`.
QLabel *glyphLabel(Glyph glyph, const QColor &color, int size, QWidget *parent = nullptr);

// A label in the pages' font.
QLabel *textLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, QWidget *parent = nullptr);

// The white card with rounded corners and a light border; its content goes
// into body().
class PanelCard : public CardSurface
{
    Q_OBJECT
public:
    explicit PanelCard(QWidget *parent = nullptr, int padding = 20);
    QVBoxLayout *body() const { return m_body; }

private:
    QVBoxLayout *m_body;
};

// A card's title with an optional "Edit" link (pencil and "Edit") at the right.
class PanelHeader : public QWidget
{
    Q_OBJECT
public:
    PanelHeader(const QString &title, std::function<void()> onEdit = {}, QWidget *parent = nullptr);
    QAbstractButton *editLink() const { return m_edit; }

private:
    QAbstractButton *m_edit = nullptr;
};

// One cell of a details grid: a small grey label over the value, "—" in a
// pale colour when the value is blank. An empty label makes an empty cell.
class FieldCell : public QWidget
{
    Q_OBJECT
public:
    explicit FieldCell(const QString &label, QWidget *parent = nullptr);
    void setValue(const QString &value);
    QString label() const { return m_labelText; }
    QString shownValue() const;

private:
    QString m_labelText;
    QLabel *m_value = nullptr;
};

// A row of equal-width cells.
QWidget *fieldGridRow(const QList<FieldCell *> &cells, QWidget *parent = nullptr);

// The pages' main button: white text on the blue gradient; pale grey with
// grey text while it has no action; a small white spinner in place of its
// content while busy (and then ignores presses).
class GradientButton : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit GradientButton(const QString &label, QWidget *parent = nullptr);

    void setAction(std::function<void()> action);
    bool hasAction() const { return bool(m_action); }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setGlyph(Glyph glyph) { m_glyph = glyph; m_hasGlyph = true; update(); }
    // Whether it is drawn on the gradient (enabled look).
    bool showsGradient() const { return isEnabled(); }
    bool showsSpinner() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateState();

    std::function<void()> m_action;
    LoadingSpinner *m_spinner;
    bool m_busy = false;
    bool m_hasGlyph = false;
    Glyph m_glyph = Glyph::Key;
};

// A white button with a light blue outline and blue text, an optional glyph
// before the label.
class OutlinedButton : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit OutlinedButton(const QString &label, QWidget *parent = nullptr);
    void setGlyph(Glyph glyph) { m_glyph = glyph; m_hasGlyph = true; update(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hasGlyph = false;
    Glyph m_glyph = Glyph::Edit;
};

// Centres `content` with at most `maxWidth` of width in a vertically
// scrolling area with `margin` around it.
QWidget *centredScrollArea(QWidget *content, int maxWidth, int margin, QWidget *parent = nullptr);

} // namespace account_ui
