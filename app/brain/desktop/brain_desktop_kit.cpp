/*
 * Builds the widgets the brain's desktop pages and dialogs are put together from: labels, cards,
 * fields, tag inputs, buttons, chips and a dialog frame. Looks come from style sheets set on each
 * widget, while taps and edits go out through callbacks, and an empty callback is skipped. Text
 * fields are tied both ways to an RxString, with a comparison that stops the echo. Several widgets
 * measure themselves: a field grows with its lines, a question tile follows its width, and the
 * dialog's scroll area reports its content's height so that the dialog grows up to its cap and
 * scrolls beyond it.
 */
#include "app/brain/desktop/brain_desktop_kit.h"

#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/clock/clock.h"
#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"
#include "app/ui_kit/widgets/eased_scroll.h"
#include "platform/clock/timer.h"
#include "platform/text/plain_tool_tip.h"
#include "app/ui_kit/widgets/elided_label.h"
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <QCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace brain_kit {

QColor roleColor(const QString &role)
{
    // Case does not matter, but the rest must match exactly; an unknown or empty role gets the
    // blue.
    const QString r = role.toLower();
    if (r == u"blocker")
        return QColor(0xEF, 0x44, 0x44);
    if (r == u"budget controller")
        return QColor(0xE6, 0x51, 0x00);
    if (r == u"champion")
        return QColor(0x00, 0x90, 0x56);
    if (r == u"influencer")
        return QColor(0xF5, 0x9E, 0x0B);
    return blue;
}

int gridColumns(qreal width)
{
    // Adding 16 counts a gap after the last column too, so n columns need 340n - 16 pixels: a
    // width of 1003 gives 2 columns and 1004 gives 3. The clamp keeps one column on a very narrow
    // page and at most five on a wide one.
    return std::clamp(int(std::floor((width + 16) / 340)), 1, 5);
}

qreal gridCardWidth(qreal width)
{
    const int n = gridColumns(width);
    // Shares out what the gaps leave: 1004 wide with 3 columns is (1004 - 32) / 3 = 324 each. Past
    // five columns the cards grow instead: 2000 wide gives (2000 - 64) / 5 = 387.2.
    return (width - 16 * (n - 1)) / n;
}

QLabel *text(const QString &value, int points, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setWordWrap(true);
    // Without this QLabel guesses the format, and a value containing tags would be drawn as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(u"color:%1;font-size:%2px;font-weight:%3;background:transparent;"_s
        .arg(color.name(), QString::number(points), QString::number(weight)));
    return label;
}

ElidedLabel *text(const QString &value, int points, int weight, const QColor &color, int lines, QWidget *parent)
{
    auto *label = new ElidedLabel(value, parent);
    label->setMaxLines(lines);
    label->setStyleSheet(u"color:%1;font-size:%2px;font-weight:%3;background:transparent;"_s
        .arg(color.name(), QString::number(points), QString::number(weight)));
    return label;
}

// The kit's own emptying: inner layouts of any kind (a grid of cards too)
// go with their widgets, deleted on a later turn of the event loop.
void clearLayout(QBoxLayout *layout)
{
    clearLayoutLater(layout);
}

void animateToEnd(QScrollArea *area, int ms)
{
    QPointer<QScrollArea> scroll(area);
    // Queued, so the scroll runs on a later turn of the event loop, when content added just before
    // the call has had a chance to be laid out and the end is the new end. If the area is deleted
    // first, the call is dropped.
    QMetaObject::invokeMethod(area, [scroll, ms] {
        if (scroll)
            eased_scroll::toEnd(scroll, ms);
    }, Qt::QueuedConnection);
}

namespace {
// Shows a widget's tool tip after a waiting time of its own. It watches the widget through an
// event filter and is its child, so it goes away together with it.
class RestingTip final : public QObject
{
public:
    RestingTip(QWidget *widget, int ms) : QObject(widget), m_widget(widget)
    {
        m_wait.setSingleShot(true);
        m_wait.setInterval(ms);
        // The tip text is read when the wait ends, so a text changed in the meantime is the one
        // shown. A widget hidden by then, or one without a tip, shows nothing.
        connect(&m_wait, &platform::Timer::timeout, this, [this] {
            if (m_widget && m_widget->isVisible() && !m_widget->toolTip().isEmpty())
                platform::showPlainToolTip(QCursor::pos(), m_widget->toolTip(), m_widget);
        });
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget) {
            switch (event->type()) {
            case QEvent::Enter:
                m_wait.start();
                break;
            case QEvent::Leave:
            case QEvent::Hide:
            case QEvent::MouseButtonPress:
                // Leaving, hiding and pressing each cancel a wait still running. Only leaving also
                // takes down a tip that is already on screen.
                m_wait.stop();
                if (event->type() == QEvent::Leave)
                    QToolTip::hideText();
                break;
            default:
                break;
            }
        }
        // The events are only observed and go on to the widget; swallowing them here would break
        // its hover and clicks.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_widget;
    platform::Timer m_wait;
};
} // namespace

void tipAfter(QWidget *widget, int ms)
{
    if (widget)
        new RestingTip(widget, ms);
}

} // namespace brain_kit

BrainCard::BrainCard(int inset, QWidget *parent) : QFrame(parent)
{
    setObjectName(u"brainCard"_s);
    // The selector names the class, so the border and background stay off the labels inside, which
    // are frames too.
    setStyleSheet(u"BrainCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(inset, inset, inset, inset);
    m_body->setSpacing(0);
}

BrainSectionHeader::BrainSectionHeader(const QString &glyph, const QColor &tile, const QString &title,
                                       const QString &description, QWidget *trailing, QWidget *parent,
                                       const QColor &glyphColor)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    QWidget *shownTile = app_icon::tile(glyph, 18, glyphColor, tile, 32, 8, this);
    shownTile->setObjectName(u"brainSectionTile"_s);
    row->addWidget(shownTile);
    row->addWidget(brain_kit::text(title, 17, 700, brain_kit::ink, this), 1);
    if (trailing)
        row->addWidget(trailing);
    column->addLayout(row);
    m_description = brain_kit::text(description, 13, 400, brain_kit::slate, this);
    column->addWidget(m_description);
}

QWidget *brainSectionDivider(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 22, 0, 22);
    auto *rule = new QFrame(box);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#E2E8F0;"_s);
    column->addWidget(rule);
    return box;
}

QLabel *brainFieldLabel(const QString &text, QWidget *parent)
{
    QLabel *label = brain_kit::text(text, 13, 600, brain_kit::ink, parent);
    label->setContentsMargins(0, 0, 0, 6);
    return label;
}

namespace {
const QString kBrainFieldStyle =
    u"background:white;border:1px solid #E2E8F0;border-radius:6px;padding:8px;color:#1B1B1B;font-size:13px;"_s;
const QString kBrainFieldFocus = u":focus{border:1.4px solid #2196F3;}"_s;
} // namespace

// A limit of exactly one line makes a QLineEdit, everything else a growing QPlainTextEdit, so just
// one of m_line and m_edit is in use. The edit handlers hold `text` by reference: the RxString
// must outlive the field.
BrainTextField::BrainTextField(platform::RxString &text, const QString &hint, int minLines,
                               std::optional<int> maxLines, QWidget *parent)
    : QWidget(parent), m_minLines(std::max(1, minLines)), m_maxLines(maxLines)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (maxLines && *maxLines == 1) {
        m_line = new QLineEdit(text(), this);
        m_line->setPlaceholderText(hint);
        m_line->setStyleSheet(u"QLineEdit{"_s + kBrainFieldStyle + u"}QLineEdit"_s + kBrainFieldFocus);
        column->addWidget(m_line);
        connect(m_line, &QLineEdit::textChanged, this, [&text](const QString &value) { text.set(value); });
        text.watch(this, [this](const QString &value) {
            // Typing sets the RxString, which calls back here. Without the comparison each key
            // would end in setText, which moves the cursor to the end, and editing in the middle
            // of a text would be impossible.
            if (m_line->text() != value)
                m_line->setText(value);
        });
        // Only the one-line field submits on Return; in the taller one Return starts a new line.
        connect(m_line, &QLineEdit::returnPressed, this, [this] {
            if (onSubmitted)
                onSubmitted(m_line->text());
        });
        return;
    }
    m_edit = new QPlainTextEdit(text(), this);
    m_edit->setPlaceholderText(hint);
    // Tab goes to the next field instead of typing a tab character.
    m_edit->setTabChangesFocus(true);
    // The text wraps and the field grows: a field laid out while its tab was
    // still narrow keeps no sideways scroll bar over its one line.
    m_edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setStyleSheet(u"QPlainTextEdit{"_s + kBrainFieldStyle + u"}QPlainTextEdit"_s + kBrainFieldFocus);
    column->addWidget(m_edit);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this, &text] {
        text.set(m_edit->toPlainText());
        fitHeight();
    });
    text.watch(this, [this](const QString &value) {
        // The same guard as for the one-line field: setPlainText would also reset the cursor and
        // the undo history at each key.
        if (m_edit->toPlainText() != value)
            m_edit->setPlainText(value);
    });
    fitHeight();
}

void BrainTextField::setRestingOutline(const QColor &color)
{
    // Starts from the shared style and not from the current sheet, so it can be called again with
    // another color. It finds the border by its literal color, which therefore has to stay the
    // same here and in kBrainFieldStyle. The focus outline is kept.
    const QString style = QString(kBrainFieldStyle).replace(u"#E2E8F0"_s, color.name(QColor::HexRgb).toUpper());
    if (m_line)
        m_line->setStyleSheet(u"QLineEdit{"_s + style + u"}QLineEdit"_s + kBrainFieldFocus);
    if (m_edit)
        m_edit->setStyleSheet(u"QPlainTextEdit{"_s + style + u"}QPlainTextEdit"_s + kBrainFieldFocus);
}

QString BrainTextField::currentText() const
{
    return m_line ? m_line->text() : m_edit->toPlainText();
}

void BrainTextField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a new width can change the wrapping. fitHeight itself changes the height, so answering
    // height changes as well would have it call itself again through the resize.
    if (m_edit && event->oldSize().width() != event->size().width())
        fitHeight();
}

void BrainTextField::fitHeight()
{
    const int lineHeight = m_edit->fontMetrics().lineSpacing();
    // The lines as drawn, wrapped ones included (the plain-text layout
    // measures its height in lines).
    const int drawn = std::max(int(m_edit->document()->blockCount()),
                               int(std::ceil(m_edit->document()->documentLayout()->documentSize().height())));
    // With at least 3 lines, at most 4 and a text drawn in 5, lines is first 5 and then cut to 4;
    // as 4 is less than 5 the scroll bar may appear. At a line height of 16 the field is then 4 *
    // 16 + 26 = 90 high.
    int lines = std::max(m_minLines, drawn);
    if (m_maxLines)
        lines = std::min(lines, *m_maxLines);
    // A scroll bar only once the text passes the most lines shown.
    m_edit->setVerticalScrollBarPolicy(lines < drawn ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_edit->setFixedHeight(lines * lineHeight + 26);
}

BrainTagChip::BrainTagChip(const QString &label, const QColor &background, const QColor &foreground,
                           std::function<void()> onRemove, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"brainTagChip"_s);
    setStyleSheet(u"BrainTagChip{background:%1;border-radius:12px;}"_s.arg(background.name()));
    setMaximumWidth(280);
    // Carries the full label for when the text in the pill is cut.
    setToolTip(label);
    brain_kit::tipAfter(this, 400);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 6, 5);
    row->setSpacing(4);
    auto *text = new ElidedLabel(label, this);
    text->setObjectName(u"brainTagChipText"_s);
    text->setTextFormat(Qt::PlainText);
    // The pill is as wide as its text asks (up to its 280); only then cut.
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    text->setStyleSheet(u"color:%1;font-size:12px;font-weight:600;background:transparent;"_s.arg(foreground.name()));
    row->addWidget(text, 1);
    auto *close = new QToolButton(this);
    app_icon::setIcon(close, u"close"_s, 13, foreground);
    close->setObjectName(u"brainTagChipRemove"_s);
    close->setStyleSheet(u"QToolButton{border:none;color:%1;font-size:11px;background:transparent;}"_s.arg(
        foreground.name()));
    connect(close, &QToolButton::clicked, this, [onRemove] {
        if (onRemove)
            onRemove();
    });
    row->addWidget(close);
}

// The list of tags belongs to the caller. Adding and removing only call out, and the chips change
// when the caller hands the new list to setValues.
BrainTagInput::BrainTagInput(QStringList values, std::function<void(const QString &)> onAdd,
                             std::function<void(const QString &)> onRemove, const QColor &chipColor,
                             const QColor &chipText, const QString &hint, QWidget *parent)
    : QFrame(parent), m_onAdd(std::move(onAdd)), m_onRemove(std::move(onRemove)), m_chipColor(chipColor),
      m_chipText(chipText), m_hint(hint)
{
    setObjectName(u"brainTagInput"_s);
    setStyleSheet(u"BrainTagInput{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
    setMinimumHeight(44);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    m_chips = new QWidget(this);
    new FlowLayout(m_chips, 8, 8);
    column->addWidget(m_chips);
    m_input = new QLineEdit(m_chips);
    m_input->setFixedWidth(150);
    m_input->setStyleSheet(u"QLineEdit{border:none;background:transparent;font-size:13px;}"_s);
    connect(m_input, &QLineEdit::returnPressed, this, &BrainTagInput::submit);
    setValues(values);
}

void BrainTagInput::setValues(const QStringList &values)
{
    // The input stays where it is (with its focus and text); the chips
    // before it are made again.
    QLayout *flow = m_chips->layout();
    // Taking an item out of a layout leaves its widget alive, so chips and items are disposed of
    // separately. The input loses only its layout item here and is added again after the new
    // chips.
    while (QLayoutItem *item = flow->takeAt(0)) {
        if (item->widget() && item->widget() != m_input) {
            // Hidden at once, because deleteLater acts on a later turn and the old chips would be
            // seen among the new ones until then. Deleting directly is not possible: this may run
            // from the click of the very chip being removed.
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    for (const QString &value : values)
        flow->addWidget(new BrainTagChip(value, m_chipColor, m_chipText, [this, value] {
            if (m_onRemove)
                m_onRemove(value);
        }, m_chips));
    flow->addWidget(m_input);
    // The full hint shows only while there are no tags; beside chips a short prompt is enough.
    m_input->setPlaceholderText(values.isEmpty() ? m_hint : u"Add…"_s);
}

void BrainTagInput::submit()
{
    // Blanks around the tag are cut, and a blank entry is ignored with its text left in place.
    // Duplicates are passed on: it is for the caller to refuse them.
    const QString value = m_input->text().trimmed();
    if (value.isEmpty())
        return;
    // Cleared before the callback, so the input is already empty if the caller rebuilds the chips
    // from there. The focus is set again afterwards, ready for the next tag.
    m_input->clear();
    if (m_onAdd)
        m_onAdd(value);
    m_input->setFocus();
}

QWidget *brainInfoBox(const QString &glyph, const QString &title, const QString &body, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(u"brainInfoBox"_s);
    // Selected by object name, since a bare QFrame rule would also color the labels inside.
    box->setStyleSheet(u"#brainInfoBox{background:#E9F5FC;border-radius:10px;}"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    row->addWidget(app_icon::tile(glyph, 18, brain_kit::blue, Qt::white, 34, 8, box), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(brain_kit::text(title, 15, 700, brain_kit::ink, box));
    column->addWidget(brain_kit::text(body, 13, 400, QColor(0x58, 0x58, 0x58), box));
    row->addLayout(column, 1);
    return box;
}

// A frame that acts as a button: taps arrive through mouseReleaseEvent and click(), and the busy
// and enabled states are kept in its own members rather than in QWidget's enabled flag.
BrainPrimaryButton::BrainPrimaryButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : QFrame(parent), m_onTap(std::move(onTap))
{
    setObjectName(u"brainPrimaryButton"_s);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 8, 18, 8);
    row->setSpacing(10);
    auto *spinner = new LoadingSpinner(this);
    spinner->setColor(Qt::white);
    spinner->setFixedSize(18, 18);
    spinner->hide();
    m_spinner = spinner;
    row->addWidget(spinner);
    m_label = brain_kit::text(label, 14, 600, Qt::white, this);
    // The kit's label wraps by default; a button's text stays on one line.
    m_label->setWordWrap(false);
    row->addWidget(m_label);
    // Comes last because it styles m_label, which has to exist by then.
    setEnabledLook(true);
}

QString BrainPrimaryButton::label() const
{
    return m_label->text();
}

void BrainPrimaryButton::setBusy(bool busy)
{
    m_busy = busy;
    // The spinner takes the icon's place while busy, and click() ignores taps during that time.
    m_spinner->setVisible(busy);
    if (m_icon)
        m_icon->setVisible(!busy);
}

void BrainPrimaryButton::setIcon(const QString &iconName, bool after, int size)
{
    // Deleting the old icon also takes it out of the row, so the index below is counted without
    // it. With the spinner at 0 and the label at 1, an icon after the label goes in at 2 and one
    // before it at 1, between spinner and label.
    delete m_icon;
    m_iconName = iconName;
    m_iconSize = size;
    m_icon = app_icon::view(iconName, size, m_enabled ? QColor(Qt::white) : brain_kit::slate, this);
    m_icon->setObjectName(u"brainPrimaryButtonIcon"_s);
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->insertWidget(after ? row->indexOf(m_label) + 1 : row->indexOf(m_label), m_icon);
    m_icon->setVisible(!m_busy);
}

void BrainPrimaryButton::setEnabledLook(bool enabled)
{
    // Remembered for click() and for an icon set later. The widget itself stays enabled in Qt's
    // sense.
    m_enabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setStyleSheet(enabled ? u"BrainPrimaryButton{border-radius:8px;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,"
                            u"stop:0 #2196F3,stop:1 #2563EB);}"_s
                          : u"BrainPrimaryButton{border-radius:8px;background:#E2E8F0;}"_s);
    const QColor ink = enabled ? QColor(Qt::white) : brain_kit::slate;
    m_label->setStyleSheet(u"color:%1;font-size:14px;font-weight:600;background:transparent;"_s.arg(ink.name()));
    // The color is part of the pixmap, so the icon has to be drawn again, not just restyled.
    if (m_icon)
        m_icon->setPixmap(app_icon::pixmap(m_iconName, m_iconSize, ink));
}

void BrainPrimaryButton::setLabel(const QString &label)
{
    m_label->setText(label);
}

void BrainPrimaryButton::click()
{
    if (!m_busy && m_enabled && m_onTap)
        m_onTap();
}

void BrainPrimaryButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the button cancels the tap, as with an ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

// ---- Choice chip, text button, dialog scroll ----

namespace {

QIcon brainKitDot(const QColor &color)
{
    // Twice the size it is shown at: the chip sets its icon size to 7.
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, 14, 14));
    return QIcon(pixmap);
}

} // namespace

// The button's text has its ampersands made harmless, since QPushButton would read one as a
// shortcut mark; m_label keeps the label as given. A click runs only the callback and does not
// select the chip: that takes a call to setSelected.
BrainChoiceChip::BrainChoiceChip(const QString &label, bool selected, std::function<void()> onTap,
                                 std::optional<QColor> dot, QWidget *parent)
    : QPushButton(platform::mnemonicSafe(label), parent), m_label(label)
{
    setObjectName(u"brainChoiceChip"_s);
    setCursor(Qt::PointingHandCursor);
    if (dot) {
        setIcon(brainKitDot(*dot));
        setIconSize(QSize(7, 7));
        setText(u' ' + text()); // room between the disc and the label
    }
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    setSelected(selected);
}

void BrainChoiceChip::setSelected(bool selected)
{
    m_selected = selected;
    // A complete look of its own: the app-wide button look is neutral.
    setStyleSheet(selected ? u"QPushButton{background:#ECF5FA;border:1px solid #2196F3;color:#2196F3;border-radius:8px;"
                             u"padding:8px 12px;font-size:13px;font-weight:600;}"_s
                           : u"QPushButton{background:#FFFFFF;border:1px solid #E2E8F0;color:#585858;border-radius:8px;"
                             u"padding:8px 12px;font-size:13px;font-weight:600;}"
                             u"QPushButton:hover{border-color:#B9E0F6;}"_s);
}

// A push button with a layout inside, so that a long question can wrap. QPushButton measures its
// own text, which is empty here, hence the size methods below that ask the layout instead.
BrainQuestionTile::BrainQuestionTile(const QString &question, QColor edge, QWidget *parent)
    : QPushButton(parent), m_question(question), m_edge(edge)
{
    setObjectName(u"chatQuestion"_s);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag in the policy, layouts would not ask heightForWidth, and a wrapped
    // question could be cut off.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    m_text = brain_kit::text(question, 13, 400, brain_kit::ink, this);
    m_text->setObjectName(u"chatQuestionText"_s);
    // The label and the mark let the mouse through, so the whole tile is one target.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_text, 1);
    m_mark = app_icon::view(u"forward_arrow"_s, 14, brain_kit::blue, this);
    m_mark->setObjectName(u"chatQuestionMark"_s);
    m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    m_picked = true; // so that the first call draws
    setPicked(false);
}

void BrainQuestionTile::setPicked(bool picked)
{
    // Repeated calls with the same state cost nothing; this is also why the constructor starts
    // from the opposite state.
    if (picked == m_picked)
        return;
    m_picked = picked;
    setProperty("picked", picked);
    const QColor ink = picked ? QColor(Qt::white) : brain_kit::ink;
    m_text->setStyleSheet(u"color:%1;font-size:13px;font-weight:400;background:transparent;"_s.arg(ink.name()));
    const QString icon = picked ? u"check_mark"_s : u"forward_arrow"_s;
    m_mark->setPixmap(app_icon::pixmap(icon, 14, picked ? QColor(Qt::white) : brain_kit::blue));
    app_icon::markIcon(m_mark, icon);
    setStyleSheet(picked ? u"QPushButton{background:#2196F3;border:none;border-radius:8px;}"_s
                         : u"QPushButton{background:#E9F5FC;border:1px solid %1;border-radius:8px;}"_s.arg(m_edge.name()));
}

int BrainQuestionTile::heightForWidth(int width) const
{
    // Includes the row's margins. A narrower tile wraps into more lines and so asks for more
    // height.
    return layout()->totalHeightForWidth(width);
}

QSize BrainQuestionTile::sizeHint() const
{
    return layout()->totalSizeHint();
}

QSize BrainQuestionTile::minimumSizeHint() const
{
    // Narrow as a word: the text wraps rather than widen the list.
    return layout()->totalMinimumSize();
}

QPushButton *brainTextButton(const QString &label, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(label), parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setStyleSheet(u"QPushButton{background:transparent;border:none;color:#677489;font-size:13px;font-weight:600;"
                          u"padding:0 12px;}QPushButton:hover{color:#1B1B1B;}"_s);
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return button;
}

// setWidget makes the scroll area the owner of the content. A content that already has an object
// name keeps it.
BrainDialogScroll::BrainDialogScroll(QWidget *content, int minimum, QWidget *parent)
    : QScrollArea(parent), m_minimum(minimum)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content->setObjectName(content->objectName().isEmpty() ? u"brainDialogBody"_s : content->objectName());
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QSize BrainDialogScroll::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    // Wrapped text has a height only for a given width, taken from the first of these that is
    // known: the viewport once shown, the width hint before that, and else the content's own wish.
    const int width = isVisible() && viewport()->width() > 0 ? viewport()->width()
                      : m_widthHint > 0                          ? m_widthHint
                                                                 : content->sizeHint().width();
    // A row of a grid is never lower than its tallest item's minimum, which
    // may be a pixel above the item's height for the width: the content's
    // minimum holds that, so the rows come whole without a scroll bar.
    const int needed = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    const int height = std::max(needed, content->minimumSizeHint().height());
    // With a minimum of 120, content needing 80 asks for 120 and content needing 400 asks for 400.
    // The cap is left to the dialog around it.
    return QSize(content->sizeHint().width(), std::max(height, m_minimum));
}

QSize BrainDialogScroll::minimumSizeHint() const
{
    return QSize(QScrollArea::minimumSizeHint().width(), m_minimum);
}

// Lays out a fixed head, a scrolling form and a row of buttons. Fields go into m_form, with
// formParent() as their parent, and the dialog's own action is added through addConfirm. The
// object name is used in the style selector, so it has to be a valid identifier.
BrainDialogShell::BrainDialogShell(const QString &objectName, const QString &title, const QString &subtitle,
                                   QSize maxSize, QWidget *parent)
    : QFrame(parent), m_maxSize(maxSize)
{
    setObjectName(objectName);
    setStyleSheet(u"#%1{background:white;border-radius:14px;}"_s.arg(objectName));
    setMaximumSize(maxSize);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->addWidget(brain_kit::text(title, 16, 600, brain_kit::ink, this), 1);
    auto *close = new QToolButton(this);
    close->setObjectName(u"brainDialogClose"_s);
    app_icon::setIcon(close, u"close"_s, 18, brain_kit::slate);
    close->setToolTip(u"Close"_s);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(u"QToolButton{border:none;background:transparent;color:#677489;font-size:18px;padding:0 2px;}"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeDialog(); });
    m_close = close;
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);
    if (!subtitle.isEmpty()) {
        column->addSpacing(4);
        column->addWidget(brain_kit::text(subtitle, 13, 400, brain_kit::slate, this));
    }
    column->addSpacing(18);
    // Has no parent yet: the scroll area below takes it over.
    auto *formBox = new QWidget;
    m_form = new QVBoxLayout(formBox);
    m_form->setContentsMargins(0, 0, 8, 0);
    m_form->setSpacing(0);
    m_scroll = new BrainDialogScroll(formBox, 120, this);
    // The 48 are the left and right margins of 24 each: a dialog 600 wide measures its form at
    // 552. Without the hint the form would be measured at its own preferred width before it is
    // shown.
    m_scroll->setWidthHint(maxSize.width() - 48);
    // Only the form stretches and scrolls, so the title and the buttons stay in view however long
    // it is.
    column->addWidget(m_scroll, 1);
    column->addSpacing(20);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(8);
    // Pushes the buttons to the right edge.
    m_buttons->addStretch(1);
    m_cancel = brainTextButton(u"Cancel"_s, [this] { closeDialog(); }, this);
    m_cancel->setObjectName(u"brainDialogCancel"_s);
    m_buttons->addWidget(m_cancel);
    column->addLayout(m_buttons);
}

QWidget *BrainDialogShell::formParent() const { return m_scroll->widget(); }

// Appended after Cancel, so the confirming button stands at its right.
void BrainDialogShell::addConfirm(QWidget *button) { m_buttons->addWidget(button); }

void BrainDialogShell::closeDialog()
{
    // The overlay host closes the layer that holds this dialog; outside a host the call does
    // nothing.
    if (auto *host = platform::OverlayHost::of(this))
        host->closeLayerOf(this);
}

QSize BrainDialogShell::sizeHint() const
{
    const QSize natural = QFrame::sizeHint();
    // The width asked for is the largest allowed, while the height follows the content up to its
    // cap. With a maximum of 600 by 700, a natural height of 420 gives 600 by 420, and one of 900
    // gives 600 by 700 with the form scrolling.
    return QSize(m_maxSize.width(), std::min(natural.height(), m_maxSize.height()));
}
