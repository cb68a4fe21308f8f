/*
 * Shared building blocks for the small-screen lead pages: text labels, chips and a wrapping row
 * for them, a switch, a section bar, and two kinds of overlay. The painted widgets draw their own
 * background and leave any text to labels, while the chip row computes its geometry itself instead
 * of using a layout. Both overlays start from an anchor widget: the progress one lasts as long as
 * its C++ object, and the confirmation one suspends the calling coroutine until it has an answer.
 */
#include "app/lead_screens/mobile/lead_mobile_parts.h"

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lead_mobile {

// Plain text is forced because QLabel otherwise guesses the format, and a name or note containing
// tags would be rendered as markup instead of shown as typed.
QLabel *textLabel(const QString &text, const TextStyle &style, QWidget *parent, bool wrap)
{
    auto *label = new QLabel(text, parent);
    style.applyTo(label);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

Badge::Badge(const QString &text, const QColor &color, QWidget *parent, bool outlined)
    : QLabel(text, parent), m_color(color), m_outlined(outlined)
{
    AppTextStyle::text12StyleW500().withColor(color).applyTo(this);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(8, 2, 8, 2);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// The height-for-width flag tells a parent layout that a narrower row needs more height, since
// chips then wrap onto further lines.
CentredWrap::CentredWrap(int gap, QWidget *parent) : QWidget(parent), m_gap(gap)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Reparents the chip, so this widget owns it from here on. updateGeometry makes the parent layout
// ask for the size again; chips get their positions in resizeEvent.
void CentredWrap::addWidget(QWidget *chip)
{
    chip->setParent(this);
    m_chips.append(chip);
    updateGeometry();
}

// The size with all chips on one line. The gap is added only once some width has been counted, so
// three chips of 50 with a gap of 8 give 166. With no chips it is 0 by 0.
QSize CentredWrap::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QWidget *chip : m_chips) {
        width += chip->sizeHint().width() + (width ? m_gap : 0);
        height = std::max(height, chip->sizeHint().height());
    }
    return {width, height};
}

// A minimum width of 0 lets the row shrink below its one-line hint, which is what makes wrapping
// possible.
QSize CentredWrap::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void CentredWrap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

// Works out the rows and returns their total height; chips are moved only when `apply` is true, so
// the same pass serves for measuring. For width 200, gap 8 and chips 80, 90 and 60 wide, all 20
// high, the first two take 178 and start at x = 11 and 99. The third would need 246, so it goes to
// a second row at y = 28, x = 70, and the result is 48. No chips give 0.
int CentredWrap::arrange(int width, bool apply) const
{
    int y = 0;
    int top = 0;
    qsizetype first = 0;
    while (first < m_chips.size()) {
        // Take as many chips as fit on this row (at least one), then centre them.
        int rowWidth = std::min(width, m_chips.at(first)->sizeHint().width());
        int rowHeight = m_chips.at(first)->sizeHint().height();
        qsizetype end = first + 1;
        while (end < m_chips.size() && rowWidth + m_gap + m_chips.at(end)->sizeHint().width() <= width) {
            rowWidth += m_gap + m_chips.at(end)->sizeHint().width();
            rowHeight = std::max(rowHeight, m_chips.at(end)->sizeHint().height());
            ++end;
        }
        if (apply) {
            int x = std::max(0, (width - rowWidth) / 2);
            for (qsizetype i = first; i < end; ++i) {
                const QSize hint = m_chips.at(i)->sizeHint();
                const int w = std::min(hint.width(), width);
                // Chips lower than their row are centred vertically in it.
                m_chips.at(i)->setGeometry(x, y + (rowHeight - hint.height()) / 2, w, hint.height());
                x += w + m_gap;
            }
        }
        // `top` is the bottom edge of the row just placed, without the gap that `y` adds, so the
        // returned height has no trailing gap.
        top = y + rowHeight;
        y = top + m_gap;
        first = end;
    }
    return top;
}

// Outlined badges get a fainter tint because the border already marks their edge.
void Badge::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = m_color;
    tint.setAlphaF(m_outlined ? 0.06 : 0.12);
    painter.setBrush(tint);
    painter.setPen(m_outlined ? QPen(m_color, 1) : Qt::NoPen);
    // The half-pixel inset centres the 1 pixel border on whole pixels and keeps it inside the
    // widget, so it isn't clipped or blurred.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, 6, 6);
    painter.end();
    QLabel::paintEvent(event);
}

ToggleSwitch::ToggleSwitch(bool on, QWidget *parent) : QAbstractButton(parent), m_on(on)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Sets the drawn state and emits nothing itself, so code that syncs the switch from data doesn't
// trigger a change from here.
void ToggleSwitch::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    update();
}

QSize ToggleSwitch::sizeHint() const { return {44, 24}; }

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(0, 2, 44, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_on ? kBlue : QColor(0xCB, 0xD5, 0xE1));
    painter.drawRoundedRect(track, 10, 10);
    painter.setBrush(Qt::white);
    // The 16 pixel knob keeps 2 pixels from the track's end: on, it spans x = 26 to 42 of 44; off,
    // 2 to 18. These numbers rely on the fixed size in sizeHint.
    const qreal x = m_on ? track.right() - 18 : track.left() + 2;
    painter.drawEllipse(QRectF(x, track.top() + 2, 16, 16));
}

SectionHeaderBar::SectionHeaderBar(const QString &title, std::optional<Action> action, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    const ScreenScale &s = ScreenScale::current();
    // Promises Qt that paintEvent covers every pixel, so the white fill there must stay or old
    // content would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(s.w(16)), 0, qRound(s.w(8)), 0);
    auto *caption = textLabel(title, AppTextStyle::text16StyleW600().withColor(kDark), this);
    caption->setObjectName(u"sectionTitle"_s);
    row->addWidget(caption, 1);
    if (action) {
        auto *button = new QToolButton(this);
        button->setObjectName(u"sectionAction"_s);
        button->setText(platform::mnemonicSafe(action->text));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        AppTextStyle::text14StyleW600().withColor(kBlue).applyTo(button);
        if (action->plusIcon) {
            setDtGlyphIcon(button, DtGlyph::Plus, kBlue, 16);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        } else {
            setDtGlyphIcon(button, DtGlyph::Edit, kBlue, 14);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        // The callback is copied into the lambda because `action` is a constructor parameter and
        // is gone by the time of a click. An empty callback makes the click do nothing.
        QObject::connect(button, &QToolButton::clicked, this, [onTap = action->onTap] {
            if (onTap)
                onTap();
        });
        row->addWidget(button);
        m_action = button;
    }
    setFixedHeight(qRound(s.h(48)));
}

void SectionHeaderBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), 1), kBorder);
}

// Shows the spinner at once. With no overlay host for the anchor nothing is created, and close()
// later finds no open dialog.
BlockingProgress::BlockingProgress(QWidget *anchor)
{
    platform::OverlayHost *host = platform::OverlayHost::of(anchor);
    if (!host)
        return;
    auto *content = new QWidget;
    content->setObjectName(u"blockingProgress"_s);
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    auto *spinner = new LoadingSpinner(content);
    spinner->setDiameter(36);
    spinner->setStrokeWidth(3);
    spinner->setColor(Qt::white);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    platform::DialogOptions options;
    // Tapping beside the spinner mustn't dismiss it; the owner ends it through close() or
    // destruction.
    options.barrier.dismissible = false;
    m_handle = host->showDialog(content, options);
}

// Leaving the owner's scope takes the spinner down, on early returns and exceptions too.
BlockingProgress::~BlockingProgress() { close(); }

// The isOpen test makes repeated calls harmless, such as an explicit close followed by the
// destructor.
void BlockingProgress::close()
{
    if (m_handle.isOpen())
        m_handle.close();
}

namespace {

// Each button finishes the dialog with its own bool: false for Cancel, true for the confirming one
// in red.
class ConfirmContent : public DialogContent
{
public:
    ConfirmContent(const QString &title, const QString &text, const QString &confirmLabel)
    {
        setObjectName(u"confirmDialog"_s);
        setMinimumWidth(300);
        setMaximumWidth(380);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 12);
        column->setSpacing(12);
        column->addWidget(textLabel(title, AppTextStyle::text18StyleW600().withColor(kDark), this));
        auto *body = textLabel(text, AppTextStyle::text14StyleW400().withColor(kDark), this, true);
        body->setObjectName(u"confirmText"_s);
        column->addWidget(body);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        const auto makeButton = [this](const QString &label, const QColor &color, bool result) {
            auto *button = new QPushButton(platform::mnemonicSafe(label), this);
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            AppTextStyle::text14StyleW600().withColor(color).applyTo(button);
            QObject::connect(button, &QPushButton::clicked, this, [this, result] { finish(result); });
            return button;
        };
        buttons->addWidget(makeButton(u"Cancel"_s, kDark, false));
        buttons->addWidget(makeButton(confirmLabel, kRed, true));
        column->addLayout(buttons);
    }
};

} // namespace

// Has three outcomes: true for confirmed, false for Cancel, and nullopt when the dialog ended
// without a valid answer. Callers should test for a held true, since an optional holding false
// still converts to true in a condition.
QCoro::Task<std::optional<bool>> confirmDialog(QWidget *anchor, QString title, QString text, QString confirmLabel)
{
    const QVariant answer = co_await presentDialog(anchor, new ConfirmContent(title, text, confirmLabel));
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}

} // namespace lead_mobile
