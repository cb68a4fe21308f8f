/*
 * Implements the shared widgets and helpers of the account pages. Glyphs go through one name table
 * to the app's icons, and the cards, headers and cells are layouts of labels with a common font
 * and palette setup. The two buttons paint themselves. The gradient one also keeps an action and a
 * busy flag, and both setters end in updateState, which derives the enabled state and the spinner
 * from them.
 */
#include "app/auth/account/ui/desktop/account_page_parts.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace account_ui {

QString glyphName(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Edit: return QStringLiteral("edit");
    case Glyph::Lock: return QStringLiteral("lock");
    case Glyph::Key: return QStringLiteral("key");
    case Glyph::Info: return QStringLiteral("info");
    case Glyph::Check: return QStringLiteral("check_mark");
    case Glyph::Cross: return QStringLiteral("close");
    case Glyph::LightBulb: return QStringLiteral("bulb");
    }
    // Reached only with a value outside the enum. Leaving out a default label lets the compiler
    // warn about a glyph added without a name.
    return {};
}

void paintGlyph(QPainter &p, const QRectF &box, Glyph glyph, const QColor &color)
{
    app_icon::paint(p, box, glyphName(glyph), color);
}

// Changes the painter without saving its state, so a caller that goes on drawing sets its own pen,
// as RoleBadge does for its text.
void usePaleBlueFill(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPaleBlue);
}

QIcon glyphIcon(Glyph glyph, const QColor &color, int size)
{
    return app_icon::icon(glyphName(glyph), size, color);
}

QLabel *glyphLabel(Glyph glyph, const QColor &color, int size, QWidget *parent)
{
    return app_icon::view(glyphName(glyph), size, color, parent);
}

QLabel *textLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps Qt from reading a value such as "<b>Ann</b>" as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(widget_style::uiFont(pixelSize, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// ---- PanelCard -------------------------------------------------------------

PanelCard::PanelCard(QWidget *parent, int padding)
    : CardSurface(parent)
    , m_body(new QVBoxLayout(this))
{
    m_body->setContentsMargins(padding, padding, padding, padding);
    m_body->setSpacing(16);
}

// ---- PanelHeader -----------------------------------------------------------

namespace {

// The blue "Edit" link of a card's title row.
class EditLink : public QAbstractButton
{
public:
    explicit EditLink(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("Edit"));
        setCursor(Qt::PointingHandCursor);
        setFont(widget_style::uiFont(13, 600));
    }
    QSize sizeHint() const override
    {
        // Picture, gap, text and 4 to spare. The 22 by which paintEvent shifts the text is the
        // same 16 + 6, so the two must change together.
        return QSize(16 + 6 + fontMetrics().horizontalAdvance(text()) + 4, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor color = isDown() ? kBlueDeep : kBlue;
        paintGlyph(p, QRectF(0, (height() - 16) / 2.0, 16, 16), Glyph::Edit, color);
        p.setPen(color);
        p.setFont(font());
        p.drawText(rect().adjusted(22, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

} // namespace

PanelHeader::PanelHeader(const QString &title, std::function<void()> onEdit, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(textLabel(title, 16, 600, kInk, this));
    row->addStretch();
    // Without a callback no link is made and editLink() stays null. The test has to come before
    // the move into the lambda, which empties the parameter.
    if (onEdit) {
        auto *link = new EditLink(this);
        connect(link, &QAbstractButton::clicked, this, [onEdit = std::move(onEdit)] { onEdit(); });
        row->addWidget(link);
        m_edit = link;
    }
}

// ---- FieldCell -------------------------------------------------------------

FieldCell::FieldCell(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_labelText(label)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The cells of a row share its width equally, whatever their values.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // An unlabelled cell holds just a stretch. It still takes its share of the row, so labelled
    // cells line up with those of full rows, and m_value stays null.
    if (label.isEmpty()) {
        column->addStretch();
        return;
    }
    column->addWidget(textLabel(label, 12, 400, kMuted, this));
    // A long value (an e-mail address has no blank to break at) wraps
    // anywhere over up to three lines and is cut there, whole in its tooltip.
    auto *value = new ElidedLabel(QString(), this);
    value->setMaxLines(3);
    value->setFont(widget_style::uiFont(14, 500));
    m_value = value;
    column->addWidget(m_value);
    column->addStretch();
    // Gives the cell its dash until a first value arrives.
    setValue(QString());
}

void FieldCell::setValue(const QString &value)
{
    if (!m_value)
        return;
    // Blankness is judged on the trimmed text, but a value is shown as it came. The colour is set
    // on each call because a cell can change between blank and filled.
    const bool blank = value.trimmed().isEmpty();
    m_value->setText(blank ? kEmptyValue : value);
    QPalette palette = m_value->palette();
    palette.setColor(QPalette::WindowText, blank ? kPale : kInk);
    m_value->setPalette(palette);
}

QString FieldCell::shownValue() const
{
    return m_value ? m_value->text() : QString();
}

QWidget *fieldGridRow(const QList<FieldCell *> &cells, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The equal factors work together with the cells' ignored width hint: three cells in 632
    // pixels, less two gaps of 16, get 200 each.
    for (FieldCell *cell : cells)
        layout->addWidget(cell, 1);
    return row;
}

// ---- GradientButton --------------------------------------------------------

GradientButton::GradientButton(const QString &label, QWidget *parent)
    : PaintedTextButton(parent)
    , m_spinner(new LoadingSpinner(this))
{
    setLabel(label);
    setFont(widget_style::uiFont(14, 600));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner->setColor(Qt::white);
    m_spinner->setStrokeWidth(2);
    m_spinner->setDiameter(18);
    m_spinner->hide();
    // The action is read at the press, so this one connection serves whatever setAction stored
    // last.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action && !m_busy)
            m_action();
    });
    updateState();
}

void GradientButton::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    updateState();
}

void GradientButton::setBusy(bool busy)
{
    m_busy = busy;
    updateState();
}

bool GradientButton::showsSpinner() const
{
    return m_busy;
}

void GradientButton::updateState()
{
    // Without an action the button is grey and has no spinner; while busy it is disabled and shows
    // one. An action set during the work takes effect once busy ends.
    setEnabled(m_action && !m_busy);
    m_spinner->setVisible(m_busy);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    update();
}

QSize GradientButton::sizeHint() const
{
    // Leaves 24 on each side of a bare label. A glyph takes its 26 out of that room, which leaves
    // 11 on each side.
    return QSize(fontMetrics().horizontalAdvance(text()) + 48, 46);
}

void GradientButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box = QRectF(rect());
    if (isEnabled()) {
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, kBlue);
        fill.setColorAt(1, kBlueDeep);
        p.setBrush(fill);
    } else {
        p.setBrush(kDisabledGround);
    }
    p.drawRoundedRect(box, 8, 8);
    if (isDown()) {
        p.setBrush(QColor(0, 0, 0, 24));
        p.drawRoundedRect(box, 8, 8);
    }
    // A resize does not pass through updateState, so the spinner is centred again for the size
    // being painted.
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    // The ground is drawn by now; glyph and label are left out because the spinner stands in their
    // place.
    if (m_busy)
        return;
    const QColor ink = isEnabled() ? QColor(Qt::white) : kDisabledText;
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // Glyph and label are centred as one group: at width 200 with a text of 100, the group starts
    // at 37 and the text at 63.
    const int glyphRoom = m_hasGlyph ? 18 + 8 : 0;
    const int left = (width() - textWidth - glyphRoom) / 2;
    if (m_hasGlyph)
        paintGlyph(p, QRectF(left, (height() - 18) / 2.0, 18, 18), m_glyph, ink);
    p.setPen(ink);
    p.setFont(font());
    p.drawText(QRect(left + glyphRoom, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- OutlinedButton --------------------------------------------------------

OutlinedButton::OutlinedButton(const QString &label, QWidget *parent)
    : PaintedTextButton(parent)
{
    setLabel(label);
    setFont(widget_style::uiFont(14, 600));
    setCursor(Qt::PointingHandCursor);
}

QSize OutlinedButton::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(text()) + (m_hasGlyph ? 26 : 0) + 36, 40);
}

void OutlinedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(isDown() ? kBlueDeep : kBlue, 1));
    p.setBrush(isDown() ? kPaleBlue : QColor(Qt::white));
    // Half a pixel inwards puts the 1-pixel pen fully inside the widget and on whole pixels, so
    // the outline is neither cut nor blurred.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int glyphRoom = m_hasGlyph ? 16 + 8 : 0;
    const int left = (width() - textWidth - glyphRoom) / 2;
    if (m_hasGlyph)
        paintGlyph(p, QRectF(left, (height() - 16) / 2.0, 16, 16), m_glyph, kBlue);
    p.setPen(kBlue);
    p.setFont(font());
    p.drawText(QRect(left + glyphRoom, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- centredScrollArea -----------------------------------------------------

QWidget *centredScrollArea(QWidget *content, int maxWidth, int margin, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has no parent at first: setWidget below hands it to the scroll area, and its layout takes
    // over `content`.
    auto *canvas = new QWidget;
    auto *row = new QHBoxLayout(canvas);
    row->setContentsMargins(margin, margin, margin, margin);
    // The content grows first, as it alone has a stretch factor; past its maximum the rest goes to
    // both sides. With maxWidth 1100 and margin 24, a viewport of 1400 leaves 126 on each side.
    row->addStretch(0);
    content->setMaximumWidth(maxWidth);
    row->addWidget(content, 1, Qt::AlignTop);
    row->addStretch(0);
    scroll->setWidget(canvas);
    return scroll;
}

} // namespace account_ui
