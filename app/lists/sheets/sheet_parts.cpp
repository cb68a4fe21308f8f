/*
 * Draws and builds the shared parts of the sheets: the white surface, the close buttons, the
 * title, the search field, rules, list rows and the failure panel. The free functions hand back a
 * configured widget owned by the given parent and keep no state. SheetRow paints itself completely
 * from its fields, so its setters store a value and ask for a repaint, and some of them must be
 * called in a certain order. PickerLoadFailure is an ordinary laid-out widget that hands a click
 * on its button to the callback it was built with.
 */
#include "app/lists/sheets/sheet_parts.h"

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/overlay/overlay_host.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The three measures are shared by textLeft(), setLeadingWidget() and paintEvent(), so the painted
// text and the leading element stay lined up when one of them changes.
constexpr int kRowPadding = 16;
constexpr int kLeadSize = 18;
constexpr int kLeadGap = 12;
} // namespace

// The outline runs up the left side, across the top and down the right side. Each top corner is a
// quadratic curve whose control point is the corner itself, while the bottom stays square to meet
// the window's edge. Must be called from the widget's own paintEvent, since a QPainter is opened
// on it.
void paintSheetSurface(QWidget *widget, int radius)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = widget->rect();
    QPainterPath path;
    path.moveTo(box.left(), box.bottom() + 1);
    path.lineTo(box.left(), box.top() + radius);
    path.quadTo(box.left(), box.top(), box.left() + radius, box.top());
    path.lineTo(box.right() + 1 - radius, box.top());
    path.quadTo(box.right() + 1, box.top(), box.right() + 1, box.top() + radius);
    path.lineTo(box.right() + 1, box.bottom() + 1);
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}

// False covers two cases: no overlay host is found for the widget, or the host reports that it
// closed no layer for it.
bool closeOwnLayer(QWidget *inside, const QVariant &result)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(inside);
    return overlay && overlay->closeLayerOf(inside, result);
}

// Starts from the current palette so that the other colour roles stay as they are. Child widgets
// inherit both roles unless they set their own.
void useSheetPalette(QWidget *sheet)
{
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    sheet->setPalette(palette);
}

QToolButton *sheetCloseButton(const QColor &color, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    setDtGlyphIcon(button, DtGlyph::Close, color, 20);
    // Half of 36 is the 18px radius in the style, which makes the hover ground a circle. Change
    // the two together.
    button->setFixedSize(36, 36);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(QStringLiteral("Close"));
    // The button has no text, so this name is what a screen reader can announce.
    button->setAccessibleName(QStringLiteral("Close"));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; }"
                                         "QToolButton:hover { background: #F1F5F9; }"));
    return button;
}

QToolButton *sheetRoundCloseButton(const QColor &color, QWidget *parent)
{
    QToolButton *button = sheetCloseButton(color, parent);
    button->setAutoRaise(false);
    // This replaces the whole style sheet set by sheetCloseButton(), so border and radius have to
    // be repeated here.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; background: #F1F5F9; }"
                                         "QToolButton:hover { background: #E2E8F0; }"));
    return button;
}

QLabel *sheetTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget_style::uiFont(16, 600));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, widget_style::kInk);
    label->setPalette(palette);
    return label;
}

QLineEdit *sheetSearchField(const QString &hint, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(hint);
    field->setClearButtonEnabled(false);
    field->addAction(dtGlyphIcon(DtGlyph::Search, sheet_style::kGrey, 18), QLineEdit::LeadingPosition);
    field->setFont(widget_style::uiFont(14));
    field->setMinimumHeight(40);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #E2E8F0; border-radius: 8px; padding: 0 8px;"
                                        " background: white; color: #2A2A2A; }"
                                        "QLineEdit:focus { border: 1.5px solid #2196F3; }"));
    return field;
}

QWidget *sheetRule(const QColor &color, QWidget *parent)
{
    auto *rule = new QWidget(parent);
    rule->setFixedHeight(1);
    // A plain QWidget does not fill itself with its palette's Window colour unless this is set;
    // without it the rule would be invisible.
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, color);
    rule->setPalette(palette);
    return rule;
}

SheetRow::SheetRow(const QString &title, QWidget *parent) : QAbstractButton(parent), m_title(title)
{
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the row when the pointer enters or leaves; paintEvent() reads underMouse()
    // for the hover ground.
    setAttribute(Qt::WA_Hover);
    setFont(widget_style::uiFont(14));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The title is painted by hand and not set as button text, so assistive tools learn it from
    // here.
    setAccessibleName(title);
}

// A subtitle changes sizeHint() from 48 to 60 high, hence the geometry update. Call this before
// setLeadingWidget(), which centres its widget by the size hint of that moment.
void SheetRow::setSubtitle(const QString &subtitle)
{
    m_subtitle = subtitle;
    updateGeometry();
    update();
}

void SheetRow::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

// Checkable follows the lead, and QAbstractButton ignores setChecked(true) while it is not
// checkable. Set the lead before the checked state.
void SheetRow::setLead(Lead lead)
{
    m_lead = lead;
    setCheckable(lead == Lead::CheckBox);
    update();
}

// The previous widget is deleted first, so pass a new one, or null to leave the row without.
void SheetRow::setLeadingWidget(QWidget *leading)
{
    delete m_leading;
    m_leading = leading;
    if (m_leading) {
        m_leading->setParent(this);
        // Lets clicks on the leading widget fall through to the row, which is the actual button.
        m_leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Keeps the size between 1 and 40 each way: a hint of 64x64 becomes 40x40, and the invalid
        // hint (-1, -1) of a bare widget becomes 1x1.
        const QSize size = m_leading->sizeHint().boundedTo(QSize(40, 40)).expandedTo(QSize(1, 1));
        m_leading->resize(size);
        m_leading->move(kRowPadding, (sizeHint().height() - size.height()) / 2);
        // A child given to a parent that is already visible stays hidden until it is shown.
        m_leading->show();
    }
    update();
}

void SheetRow::setTrailingCheck(bool shown)
{
    m_trailingCheck = shown;
    update();
}

void SheetRow::setRuleBelow(bool shown)
{
    m_rule = shown;
    update();
}

// Where the text starts: 16 + 18 + 12 = 46 with a check box, 16 + 40 + 12 = 68 beside a leading
// widget 40 wide, otherwise 16. The check box wins if both are set.
int SheetRow::textLeft() const
{
    if (m_lead == Lead::CheckBox)
        return kRowPadding + kLeadSize + kLeadGap;
    if (m_leading)
        return kRowPadding + m_leading->width() + kLeadGap;
    return kRowPadding;
}

QSize SheetRow::sizeHint() const
{
    return QSize(240, m_subtitle.isEmpty() ? 48 : 60);
}

// Layers are painted from back to front: hover ground, check box, text, trailing mark and finally
// the rule, which the hover ground would otherwise cover.
void SheetRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse())
        painter.fillRect(rect(), QColor(0xF8, 0xFA, 0xFC));

    if (m_lead == Lead::CheckBox) {
        const QRectF box(kRowPadding, (height() - kLeadSize) / 2.0, kLeadSize, kLeadSize);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(sheet_style::kAccent);
            painter.drawRoundedRect(box, 3, 3);
            paintDtGlyph(painter, box.adjusted(2, 2, -2, -2), DtGlyph::Check, Qt::white);
        } else {
            painter.setPen(QPen(sheet_style::kGrey, 1.5));
            painter.setBrush(Qt::NoBrush);
            // The inset is half the 1.5 pen, so the stroke stays inside the same 18-pixel square
            // that the checked box fills.
            painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
        }
    }

    // The 28 is the 20-pixel mark plus a gap of 8. In a row 240 wide the text ends at 196 and the
    // mark starts at 204.
    const int right = m_trailingCheck ? width() - kRowPadding - 28 : width() - kRowPadding;
    const QRect textBox(textLeft(), 0, right - textLeft(), height());
    painter.setPen(m_titleColor);
    painter.setFont(widget_style::uiFont(14, 500));
    const QFontMetrics titleMetrics(painter.font());
    if (m_subtitle.isEmpty()) {
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         titleMetrics.elidedText(m_title, Qt::ElideRight, textBox.width()));
    } else {
        // The two lines meet around the middle: in a row 60 high the title's box ends at 30 and
        // the subtitle starts at 32.
        const QRect top(textBox.left(), height() / 2 - titleMetrics.height(), textBox.width(), titleMetrics.height());
        painter.drawText(top, Qt::AlignBottom | Qt::AlignLeft,
                         titleMetrics.elidedText(m_title, Qt::ElideRight, textBox.width()));
        painter.setPen(sheet_style::kGrey);
        painter.setFont(widget_style::uiFont(12));
        const QFontMetrics subMetrics(painter.font());
        const QRect bottom(textBox.left(), height() / 2 + 2, textBox.width(), subMetrics.height());
        painter.drawText(bottom, Qt::AlignTop | Qt::AlignLeft,
                         subMetrics.elidedText(m_subtitle, Qt::ElideRight, textBox.width()));
    }
    if (m_trailingCheck)
        paintDtGlyph(painter, QRectF(width() - kRowPadding - 20, (height() - 20) / 2.0, 20, 20), DtGlyph::Check,
                     sheet_style::kAccent);
    if (m_rule)
        painter.fillRect(QRect(0, height() - 1, width(), 1), sheet_style::kDivider);
}

PickerLoadFailure::PickerLoadFailure(std::function<void()> retry, QWidget *parent, const QString &titleText)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pickerLoadFailure"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    auto *title = new QLabel(titleText, this);
    title->setObjectName(QStringLiteral("failureTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(widget_style::uiFont(14, 600));
    title->setStyleSheet(QStringLiteral("color: #2A2A2A;"));
    column->addWidget(title);
    m_reason = new QLabel(this);
    m_reason->setObjectName(QStringLiteral("failureReason"));
    m_reason->setAlignment(Qt::AlignCenter);
    m_reason->setWordWrap(true);
    m_reason->setFont(widget_style::uiFont(13));
    m_reason->setStyleSheet(QStringLiteral("color: #677489;"));
    column->addWidget(m_reason);
    auto *button = new QPushButton(QStringLiteral("Retry"), this);
    button->setObjectName(QStringLiteral("retry"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(widget_style::uiFont(13, 600));
    button->setMinimumHeight(34);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #2196F3; background: white; border: 1px solid #2196F3;"
                                         " border-radius: 8px; padding: 4px 20px; }"
                                         "QPushButton:hover { background: #F1F5F9; }"));
    connect(button, &QPushButton::clicked, this, [retry = std::move(retry)] {
        // Calling an empty std::function throws, so a panel built without a callback just ignores
        // the click.
        if (retry)
            retry();
    });
    m_retry = button;
    column->addWidget(button, 0, Qt::AlignHCenter);
}

void PickerLoadFailure::setReason(const QString &reason)
{
    m_reason->setText(reason);
    // A hidden label takes no room in the layout, so an empty reason leaves no gap between title
    // and button.
    m_reason->setVisible(!reason.isEmpty());
}

QString PickerLoadFailure::reason() const
{
    return m_reason->text();
}
