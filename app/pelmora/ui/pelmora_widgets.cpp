/*
 * Supplies the shared building blocks of the workspace: labels that cut or show their text whole,
 * cards and pills, bottom sheets that can be dragged, chips that fade between two looks, the date
 * range controls, the list area with its four states and the animated funnel. The date controls
 * write their choice to the controller, whose watched fields then make the bar rebuild itself.
 * Rows of chips are replaced rather than edited, so a snapshot of the old looks is handed to the
 * new chips to keep the fades continuous. Callbacks that can outlive their target hold it through
 * QPointer.
 */
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/pill_strip.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "platform/text/plain_labels.h"

#include "app/ui_kit/widgets/app_icon.h"

#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include "platform/clock/clock.h"
#include "platform/overlay/overlay_host.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Holds the replacement date picker. While it is empty, pickDate() uses the platform's picker.
pelmora_ui::DatePicker &pelmoraWidgetsPicker()
{
    static pelmora_ui::DatePicker picker;
    return picker;
}

// Rounded to the nearest integer, halves away from zero.
qint64 pelmoraWidgetsRound(double value) { return qint64(std::llround(value)); }

} // namespace

// Works as a plain QLabel while drawsWhole() is true and as an ElidedLabel otherwise. The question
// is asked again on every call, so the mode can change during the label's life.
PelmoraLabel::PelmoraLabel(const QString &text, QWidget *parent) : ElidedLabel(text, parent)
{
    // As wide as its text where there is room, narrower (cut) where not.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The size and height-for-width answers below all switch on the same test. If one of them followed
// the other base class, a layout would get a height that does not belong to the width it was told.
QSize PelmoraLabel::sizeHint() const
{
    return drawsWhole() ? QLabel::sizeHint() : ElidedLabel::sizeHint();
}

QSize PelmoraLabel::minimumSizeHint() const
{
    return drawsWhole() ? QLabel::minimumSizeHint() : ElidedLabel::minimumSizeHint();
}

bool PelmoraLabel::hasHeightForWidth() const
{
    return drawsWhole() ? QLabel::hasHeightForWidth() : ElidedLabel::hasHeightForWidth();
}

int PelmoraLabel::heightForWidth(int width) const
{
    return drawsWhole() ? QLabel::heightForWidth(width) : ElidedLabel::heightForWidth(width);
}

// Runs an ElidedLabel handler and records whether it changed the tooltip, so that a tip put there
// for a cut text can be taken away once the text is shown whole.
template <typename Handle>
void PelmoraLabel::cutOrWhole(Handle &&handle)
{
    if (drawsWhole()) {
        // Only a tip that is still the recorded one is cleared; a tooltip set by other code in the
        // meantime is kept.
        if (!m_cutTip.isEmpty() && toolTip() == m_cutTip)
            setToolTip(QString());
        m_cutTip.clear();
        return;
    }
    // Comparing before and after attributes the change to the handler. If it changes nothing, the
    // earlier record stays valid.
    const QString before = toolTip();
    handle();
    if (toolTip() != before)
        m_cutTip = toolTip();
}

void PelmoraLabel::paintEvent(QPaintEvent *event)
{
    if (drawsWhole()) {
        // The empty handler is never run in this mode; the call is made just to drop a leftover
        // tip. QLabel's own handler is then called by name, bypassing ElidedLabel.
        cutOrWhole([] {});
        QLabel::paintEvent(event);
        return;
    }
    cutOrWhole([this, event] { ElidedLabel::paintEvent(event); });
}

void PelmoraLabel::resizeEvent(QResizeEvent *event)
{
    if (drawsWhole()) {
        cutOrWhole([] {});
        QLabel::resizeEvent(event);
        return;
    }
    cutOrWhole([this, event] { ElidedLabel::resizeEvent(event); });
}

void PelmoraLabel::changeEvent(QEvent *event)
{
    // The whole mode leaves the tooltip alone here; the next paint or resize drops a leftover one.
    if (drawsWhole()) {
        QLabel::changeEvent(event);
        return;
    }
    cutOrWhole([this, event] { ElidedLabel::changeEvent(event); });
}

QLabel *pelmora_ui::label(const QString &text, const QString &style, QWidget *parent)
{
    auto *shown = new PelmoraLabel(text, parent);
    shown->setStyleSheet(style);
    return shown;
}

QWidget *pelmora_ui::iconText(const QString &icon, const QString &text, const QString &style, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // With no icon name nothing is added, so the text starts at the left edge without a gap.
    if (!icon.isEmpty())
        row->addWidget(app_icon::view(icon, 14, QColor(0x64, 0x74, 0x8B), box));
    auto *shown = label(text, style, box);
    shown->setObjectName(u"pelmoraIconText"_s);
    row->addWidget(shown, 1);
    return box;
}

// Writes a colour for a style sheet with its alpha on the 0 to 255 scale: #2196F3 with alpha 40
// becomes rgba(33,150,243,40).
QString pelmora_ui::tint(const QColor &color, int alpha)
{
    return u"rgba(%1,%2,%3,%4)"_s.arg(QString::number(color.red()), QString::number(color.green()),
                                      QString::number(color.blue()), QString::number(alpha));
}

QLabel *pelmora_ui::pill(const QString &text, const QColor &color, const QColor &background, QWidget *parent)
{
    // The background goes through tint() because QColor::name() leaves the alpha out; the text
    // colour uses name() and is therefore drawn opaque.
    auto *shown = label(text,
                        u"background:%1;color:%2;border-radius:9px;padding:2px 8px;font-size:11px;font-weight:600;"_s
                            .arg(tint(background, background.alpha()), color.name()),
                        parent);
    shown->setObjectName(u"pelmoraPill"_s);
    shown->setAlignment(Qt::AlignCenter);
    // Maximum keeps the pill from growing beyond its text when the row has spare width. The 9
    // below is the same radius as in the style above; change the two together.
    shown->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    keepPillRound(shown, 9);
    return shown;
}

QFrame *pelmora_ui::card(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    // The name becomes a style selector, so it has to be a plain identifier without spaces.
    // Selecting by name keeps the white box and border off frames nested in the card.
    frame->setStyleSheet(u"QFrame#%1{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:12px;}"
                         "QFrame#%1 QLabel{border:none;}"_s.arg(name));
    return frame;
}


// Starts a load and returns at once. A null load means the full fetchAll(), and a failure is not
// thrown to the caller.
void pelmora_ui::retryLoad(PelmoraV2Controller *controller, QCoro::Task<void> (PelmoraV2Controller::*load)())
{
    // The controller and the method are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while captures live in the lambda object, which is gone when
    // retryLoad() returns and the load may still be running.
    auto reload = [](QPointer<PelmoraV2Controller> ctrl, QCoro::Task<void> (PelmoraV2Controller::*run)()) -> QCoro::Task<void> {
        try {
            if (ctrl)
                co_await (ctrl.data()->*run)();
        } catch (const std::exception &) {
            // The controller's error field now tells the pages why.
        }
    };
    // Dropping the task handle does not stop the load; a QCoro task starts at once and runs on by
    // itself.
    [[maybe_unused]] auto running = reload(controller, load ? load : &PelmoraV2Controller::fetchAll);
}

QWidget *pelmora_ui::loadErrorPanel(PelmoraV2Controller *controller, const QString &name, QWidget *parent)
{
    // Retry may be pressed after the controller is gone, so the button holds a guarded pointer,
    // which retryLoad() tests before calling. The controller must exist right now, though, as its
    // reason is read below.
    const QPointer<PelmoraV2Controller> ctrl(controller);
    auto *panel = new DtLoadErrorPanel(kLoadErrorWhat, [ctrl] { retryLoad(ctrl); }, parent);
    panel->setObjectName(name);
    panel->setReason(controller->loadError());
    return panel;
}

QString pelmora_ui::initialOf(const QString &name)
{
    return name.isEmpty() ? u"?"_s : name.left(1).toUpper();
}

// Takes the first letters of at most two words, so "north wind trading" gives "NW". Repeated
// spaces are skipped, and a name that is empty or all spaces gives "?".
QString pelmora_ui::initialsOf(const QString &name)
{
    QString out;
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        out += words[i].left(1).toUpper();
    return out.isEmpty() ? u"?"_s : out;
}

void pelmora_ui::setDatePickerForTests(DatePicker picker) { pelmoraWidgetsPicker() = std::move(picker); }

QCoro::Task<std::optional<QDate>> pelmora_ui::pickDate(QWidget *anchor, QDate first, QDate initial, QDate last)
{
    // A picker set through setDatePickerForTests() takes precedence. Either way the answer is
    // handed on unchanged, with an empty optional when there is no date.
    if (const DatePicker &picker = pelmoraWidgetsPicker())
        co_return co_await picker(anchor, first, initial, last);
    co_return co_await PlatformPickers::pickDate(anchor, first, initial, last);
}

namespace {

// The common path of both kinds of sheet. It takes over `content` in every case: the sheet adopts
// it, or it is deleted here.
QCoro::Task<QVariant> pelmoraShowSheet(QWidget *content, QWidget *context, qreal maxFactor,
                                       std::optional<pelmora_ui::SheetDrag> drag)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    // Without an overlay or its window there is nowhere to show the sheet. The caller then gets an
    // invalid QVariant, and the content is freed since nothing else would do it.
    if (!overlay || !overlay->window()) {
        delete content;
        co_return QVariant();
    }
    auto *sheet = new PelmoraSheet(content, drag, overlay->window()->height());
    platform::SheetOptions options;
    // A draggable sheet limits its own height by SheetDrag::most, so the overlay's cap is lifted
    // to the full window for it; a plain sheet relies on the cap.
    options.maxHeightFactor = drag ? 1.0 : maxFactor;
    co_return co_await overlay->showSheetForResult(sheet, options);
}

} // namespace

QCoro::Task<QVariant> pelmora_ui::showSheet(QWidget *content, QWidget *context, qreal maxFactor)
{
    return pelmoraShowSheet(content, context, maxFactor, std::nullopt);
}

QCoro::Task<QVariant> pelmora_ui::showDraggableSheet(QWidget *content, QWidget *context, SheetDrag drag)
{
    return pelmoraShowSheet(content, context, drag.most, drag);
}

namespace {

// A scroll area that asks for the full size of its content. QScrollArea limits its own hint, which
// would make a sheet scroll although the window has room for all of it.
class PelmoraFitScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        const QSize inner = widget() ? widget()->sizeHint() : QSize();
        return {inner.width() + frame, inner.height() + frame};
    }
    // A zero minimum lets the layout squeeze the area below its content's height, and then it
    // scrolls.
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace

QScrollArea *pelmora_ui::fitScroll(QWidget *inner, QWidget *parent)
{
    auto *scroll = new PelmoraFitScroll(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    return scroll;
}

// Puts a strip with a handle above the content. With a SheetDrag the strip also resizes the sheet;
// without one it is decoration and the height is left to the layout.
PelmoraSheet::PelmoraSheet(QWidget *content, std::optional<pelmora_ui::SheetDrag> drag, int windowHeight,
                           QWidget *parent)
    : QWidget(parent), m_content(content), m_drag(drag), m_windowHeight(windowHeight)
{
    setObjectName(u"pelmoraSheet"_s);
    useSheetPalette(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The handle sits in a strip of its own, which takes the drags.
    m_grip = new QWidget(this);
    m_grip->setObjectName(u"sheetGrip"_s);
    auto *gripRow = new QVBoxLayout(m_grip);
    gripRow->setContentsMargins(0, 8, 0, 8);
    m_handle = new QFrame(m_grip);
    m_handle->setObjectName(u"sheetDragHandle"_s);
    m_handle->setFixedSize(40, 4);
    m_handle->setStyleSheet(u"#sheetDragHandle{background:#CBD5E1;border-radius:2px;}"_s);
    gripRow->addWidget(m_handle, 0, Qt::AlignHCenter);
    column->addWidget(m_grip);
    // From here on the content belongs to the sheet and is destroyed with it.
    content->setParent(this);
    column->addWidget(content, 1);
    if (m_drag) {
        m_grip->setCursor(Qt::SizeVerCursor);
        m_grip->installEventFilter(this);
        // The fractions are of the window's height: in an 800 px window with initial 0.6, least
        // 0.4 and most 0.9 the sheet opens at 480 px and stays between 320 and 720. std::clamp
        // needs least to be no greater than most.
        setFixedHeight(std::clamp(int(std::lround(m_windowHeight * m_drag->initial)), leastHeight(), mostHeight()));
    }
}

int PelmoraSheet::leastHeight() const
{
    // Without a drag both limits are the present height, so they describe a sheet that cannot be
    // resized.
    return m_drag ? int(std::lround(m_windowHeight * m_drag->least)) : height();
}

int PelmoraSheet::mostHeight() const
{
    return m_drag ? int(std::lround(m_windowHeight * m_drag->most)) : height();
}

void PelmoraSheet::dragTo(int height)
{
    if (!m_drag)
        return;
    // A height out of range is held at the nearest limit, so dragging past an end just stops the
    // sheet there.
    const int held = std::clamp(height, leastHeight(), mostHeight());
    // The minimum is compared too, because a sheet can happen to have this height from its layout
    // without being fixed to it.
    if (held == this->height() && minimumHeight() == held)
        return;
    setFixedHeight(held);
    // The layer holding the sheet places it again from its new height.
    QWidget *layer = this;
    // Climbs to the ancestor that is a direct child of the window.
    while (layer->parentWidget() && layer->parentWidget() != window())
        layer = layer->parentWidget();
    if (layer != this) {
        // The layer's own size has not changed, so Qt would send it no resize event. This one
        // carries its present size as both old and new, purely to make it lay out again;
        // sendEvent() delivers it before returning, so a local event is enough.
        QResizeEvent again(layer->size(), layer->size());
        QCoreApplication::sendEvent(layer, &again);
    }
}

void PelmoraSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this);
}

bool PelmoraSheet::eventFilter(QObject *watched, QEvent *event)
{
    // Handles the mouse on the grip alone; everything else goes to the base class. m_pressY holds
    // a value exactly while a drag is under way.
    if (watched == m_grip && m_drag) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *press = static_cast<QMouseEvent *>(event);
            if (press->button() == Qt::LeftButton) {
                // Global coordinates are needed because the grip moves with the sheet during the
                // drag, which would shift positions measured inside it.
                m_pressY = int(press->globalPosition().y());
                m_pressHeight = height();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_pressY) {
                const int dy = int(static_cast<QMouseEvent *>(event)->globalPosition().y()) - *m_pressY;
                // Counted from the height at the press, not from the last move, so rounding and
                // clamping do not add up. Pressed at y 500 with a height of 480 and moved up to
                // 440, dy is -60 and the sheet becomes 540 px high.
                dragTo(m_pressHeight - dy);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_pressY) {
                m_pressY.reset();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void pelmora_ui::closeSheet(QWidget *inside, const QVariant &result) { CustomBottomSheet::close(inside, result); }

// Lays out a card as badge, title and pill and returns the column under the title, to which the
// caller adds further lines. The badge and the pill become children of the card when the layouts
// are joined.
QVBoxLayout *pelmora_ui::cardColumn(QWidget *card, QWidget *badge, const QString &title, QWidget *pill,
                                    const QString &titleName)
{
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(badge, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *first = new QHBoxLayout;
    auto *name = label(title, u"font-weight:700;font-size:14px;color:#1F2937;"_s, card);
    if (!titleName.isEmpty())
        name->setObjectName(titleName);
    // The stretch gives the title the free width, which pushes the pill to the right edge.
    first->addWidget(name, 1);
    first->addWidget(pill);
    texts->addLayout(first);
    row->addLayout(texts, 1);
    return texts;
}

// Makes a row of chips that scrolls sideways without a visible scroll bar. The caller fills `row`
// and puts `scroll` into its own layout; `inner` is the parent to use for the chips.
pelmora_ui::ChipStrip pelmora_ui::chipStrip(const QString &innerName, int height, int spacing, QWidget *parent)
{
    ChipStrip strip;
    // A wheel or a two-finger scroll over the row moves it sideways.
    strip.scroll = new SidewaysScrollArea(parent);
    strip.scroll->setFrameShape(QFrame::NoFrame);
    strip.scroll->setWidgetResizable(true);
    strip.scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip.scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    strip.scroll->viewport()->setAutoFillBackground(false);
    strip.scroll->setFixedHeight(height);
    strip.inner = new QWidget(strip.scroll);
    strip.inner->setObjectName(innerName);
    // Selecting by name keeps the transparent background from spreading to the chips inside.
    strip.inner->setStyleSheet(u"QWidget#%1{background:transparent;}"_s.arg(innerName));
    strip.row = new QHBoxLayout(strip.inner);
    // The margins come out of the fixed height: a strip of 44 px leaves 36 px for the chips.
    strip.row->setContentsMargins(0, 4, 0, 4);
    strip.row->setSpacing(spacing);
    strip.scroll->setWidget(strip.inner);
    return strip;
}

bool pelmora_ui::addDateChip(PelmoraV2Controller *controller, QLayout *row, QWidget *parent)
{
    // No chip is needed for the unrestricted range, and the result tells the caller whether one
    // was added. Tapping the chip sets the range back to all time.
    if (controller->dateFilter() == PelmoraDateFilter::allTime)
        return false;
    row->addWidget(new AppFilterChip(controller->filterLabel(), [controller] {
        controller->applyFilter(PelmoraDateFilter::allTime);
    }, parent));
    return true;
}

// ---- Chips ---------------------------------------------------------------------------

PelmoraChipLook::Style PelmoraChipLook::filterChip(int durationMs)
{
    // Each colour set is in the order background, border, text. The shape has to end with a
    // semicolon, because apply() appends the font weight right after it. 18 px of content and
    // twice 4 px of padding make 26, twice the radius of 13.
    return Style{{QColor(0xFF, 0xFF, 0xFF), QColor(0xE2, 0xE8, 0xF0), QColor(0x67, 0x74, 0x89)},
                 {QColor(0x21, 0x96, 0xF3), QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0xFF, 0xFF)},
                 u"border-radius:13px;padding:4px 14px;min-height:18px;"_s,
                 durationMs};
}

// Fades a button between a plain look (0) and a selected look (1). It may start part of the way,
// with the nearer end as its target: shown 0.4 aims at 0, shown 0.6 at 1. m_from and m_target are
// computed from m_shown, so m_shown has to be declared before them.
PelmoraChipLook::PelmoraChipLook(QPushButton *chip, Style style, qreal shown)
    : QObject(chip), m_chip(chip), m_style(std::move(style)), m_shown(std::clamp(shown, 0.0, 1.0)), m_from(m_shown)
    , m_target(m_shown >= 0.5 ? 1.0 : 0.0)
{
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(m_style.durationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    // The animation supplies progress from 0 to 1, not the look itself, so the same animation
    // serves both directions and any starting point.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = m_from + (m_target - m_from) * value.toReal();
        apply();
    });
    apply();
}

void PelmoraChipLook::setSelected(bool selected)
{
    const qreal target = selected ? 1.0 : 0.0;
    // Nothing to do when the look is at the target or already on its way there. A chip made at 0.6
    // and then selected has the right target but is standing still, so it must pass this test and
    // start.
    if (target == m_target && (m_shown == target || m_animation->state() != QAbstractAnimation::Stopped))
        return;
    // Stopped before the ends are changed, since each step of the animation reads m_from and
    // m_target.
    m_animation->stop();
    m_target = target;
    // Starting from what is on screen lets a reversal in mid-fade continue without a jump: from
    // 0.6 towards 1, half the progress shows 0.8.
    m_from = m_shown;
    if (m_from == m_target) {
        apply();
        return;
    }
    platform::Clock::startAnimation(m_animation);
}

void PelmoraChipLook::followChecked()
{
    // Follows later toggles only; the button's checked state at this moment is not read.
    connect(m_chip, &QAbstractButton::toggled, this, &PelmoraChipLook::setSelected);
}

PelmoraChipLook::Colors PelmoraChipLook::shownColors() const
{
    // Blends each channel in a straight line and rounds it. Red going from 255 to 33 is 144
    // halfway.
    const auto mix = [t = m_shown](const QColor &a, const QColor &b) {
        const auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
        return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                      channel(a.alpha(), b.alpha()));
    };
    const Colors &a = m_style.plain;
    const Colors &b = m_style.selected;
    return {mix(a.background, b.background), mix(a.border, b.border), mix(a.text, b.text)};
}

void PelmoraChipLook::apply()
{
    // Rewrites the whole style sheet at every step of the fade. The colours move gradually, but
    // the font weight cannot be blended and changes in one step.
    const Colors colors = shownColors();
    const auto css = [](const QColor &color) {
        return u"rgba(%1,%2,%3,%4)"_s.arg(QString::number(color.red()), QString::number(color.green()),
                                          QString::number(color.blue()), QString::number(color.alpha()));
    };
    m_chip->setStyleSheet(u"QPushButton{background:%1;color:%2;border:1px solid %3;%4font-weight:%5;}"_s
                              .arg(css(colors.background), css(colors.text), css(colors.border), m_style.shape,
                                   isSemiBold() ? u"600"_s : u"400"_s));
}

// Takes down how far each visible chip under `parent` is faded, by key. It has to be made before
// the row is cleared, or there is nothing left to read. With a null parent it stays empty; of two
// chips with the same key the later one counts.
PelmoraChipLooks::PelmoraChipLooks(const QWidget *parent, int durationMs) : m_durationMs(durationMs)
{
    if (!parent)
        return;
    // Chips already taken out (hidden, or in a row that is, waiting to be
    // deleted) are not what shows; chips may stand in wrapping rows.
    for (const PelmoraFilterChip *chip : parent->findChildren<PelmoraFilterChip *>())
        if (chip->isVisibleTo(parent))
            m_shown.insert(chip->key(), chip->look()->shown());
}

std::optional<qreal> PelmoraChipLooks::shown(const QString &key) const
{
    // An empty result means that no such chip was showing, and the new chip then appears in its
    // final look without a fade.
    const auto found = m_shown.constFind(key);
    if (found == m_shown.cend())
        return std::nullopt;
    return *found;
}

PelmoraFilterChip::PelmoraFilterChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent,
                                     const PelmoraChipLooks *before, const QString &key)
    : QPushButton(platform::mnemonicSafe(label), parent), m_key(key.isEmpty() ? label : key)
{
    setObjectName(u"pelmoraFilterChip"_s);
    setCursor(Qt::PointingHandCursor);
    // A chip replacing one with the same key starts with that chip's look and then fades to its
    // own state: one that was fully selected and no longer is starts at 1 and goes to 0. Without a
    // predecessor it starts at its goal, and setSelected() finds nothing to animate.
    const std::optional<qreal> was = before ? before->shown(m_key) : std::nullopt;
    m_look = new PelmoraChipLook(this, PelmoraChipLook::filterChip(before ? before->durationMs() : 160),
                                 was.value_or(selected ? 1.0 : 0.0));
    m_look->setSelected(selected);
    // The click goes through a check because a chip may be made with an empty callback.
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// ---- Tap card ------------------------------------------------------------------------

PelmoraTapCard::PelmoraTapCard(const QString &name, std::function<void()> onTap, QWidget *parent)
    : QFrame(parent), m_onTap(std::move(onTap))
{
    setObjectName(name);
    // As in card(), the name is used as a selector, which keeps this look off nested frames.
    setStyleSheet(u"QFrame#%1{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:12px;}"
                  "QFrame#%1 QLabel{border:none;}"_s.arg(name));
    // The hand cursor appears only on cards that have something to do.
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

void PelmoraTapCard::tap()
{
    if (m_onTap)
        m_onTap();
}

void PelmoraTapCard::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // The release has to be inside the card, so sliding off before letting go cancels the tap.
    // tap() comes last, so this handler uses nothing of the card after the callback has run.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

// ---- Date filter bar -------------------------------------------------------------------

PelmoraV2DateFilterBar::PelmoraV2DateFilterBar(PelmoraV2Controller *controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"pelmoraDateFilterBar"_s);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const pelmora_ui::ChipStrip strip = pelmora_ui::chipStrip(u"pelmoraDateFilterInner"_s, 44, 8, this);
    m_row = strip.row;
    outer->addWidget(strip.scroll);
    // A change of the custom dates alone must rebuild as well, because the last chip shows the
    // chosen range as its label.
    m_ctrl->dateFilter.watch(this, [this] { rebuild(); });
    m_ctrl->customFrom.watch(this, [this] { rebuild(); });
    m_ctrl->customTo.watch(this, [this] { rebuild(); });
    rebuild();
}

QList<PelmoraFilterChip *> PelmoraV2DateFilterBar::chips() const
{
    return findChildren<PelmoraFilterChip *>(QString(), Qt::FindChildrenRecursively);
}

void PelmoraV2DateFilterBar::rebuild()
{
    QWidget *inner = m_row->parentWidget();
    // The snapshot comes before the clearing, which takes the old chips out of view and with them
    // the looks to continue from.
    const PelmoraChipLooks before(inner, 180);
    // A tap on a chip leads here through applyFilter() and the watchers, while that chip's click
    // handler is still running. The old chips must therefore not be destroyed on the spot.
    clearLayoutLater(m_row);
    for (const PelmoraDateFilter preset : pelmoraDatePresets()) {
        m_row->addWidget(new PelmoraFilterChip(pelmoraDateFilterLabel(preset), m_ctrl->dateFilter() == preset,
                                               [this, preset] { m_ctrl->applyFilter(preset); }, inner, &before));
    }
    const bool custom = m_ctrl->dateFilter() == PelmoraDateFilter::custom;
    const QPointer<PelmoraV2DateFilterBar> self(this);
    // This chip's label changes between "Custom" and the range text, so it carries a fixed key;
    // keyed by its label it would not be recognised after a change and would not fade. The sheet
    // is opened only if the bar still exists.
    m_row->addWidget(new PelmoraFilterChip(custom ? m_ctrl->filterLabel() : u"Custom"_s, custom, [self] {
        if (self)
            [[maybe_unused]] auto sheet = PelmoraCustomDateSheet::show(self->m_ctrl, self);
    }, inner, &before, u"custom"_s));
    m_row->addStretch(1);
}

// ---- Date range sheets ---------------------------------------------------------------

PelmoraDateRangeSheet::PelmoraDateRangeSheet(PelmoraV2Controller *controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    // Starts with the controller's present range, turned into local calendar days, so reopening
    // the sheet shows what was chosen before.
    if (m_ctrl->customFrom())
        m_from = m_ctrl->customFrom()->toLocalTime().date();
    if (m_ctrl->customTo())
        m_to = m_ctrl->customTo()->toLocalTime().date();
}

void PelmoraDateRangeSheet::setFrom(QDate day)
{
    m_from = day;
    // A To day before the new From would make a backwards range, so it is emptied and has to be
    // picked again. With To on 3 May, setting From to 10 May clears it; the same day is kept.
    if (m_to && *m_to < day)
        m_to.reset();
    rebuild();
}

void PelmoraDateRangeSheet::setTo(QDate day)
{
    m_to = day;
    rebuild();
}

QCoro::Task<void> PelmoraDateRangeSheet::pick(bool from)
{
    // The sheet can be closed while the picker is open, so it is checked again before the answer
    // is stored.
    const QPointer<PelmoraDateRangeSheet> self(this);
    const QDate today = platform::Clock::currentDateTime().toLocalTime().date();
    const std::optional<QDate> current = from ? m_from : m_to;
    // Days from the start of 2020 up to today are offered, opening on the current choice or,
    // without one, on today. Today comes from the platform clock.
    const std::optional<QDate> picked =
        co_await pelmora_ui::pickDate(this, QDate(2020, 1, 1), current.value_or(today), today);
    // Leaving the picker without a date keeps the earlier choice.
    if (!self || !picked)
        co_return;
    if (from)
        setFrom(*picked);
    else
        setTo(*picked);
}

void PelmoraDateRangeSheet::addDateRows(QVBoxLayout *into, const QString &background)
{
    // Both rows come from the same code, From first. `from` is captured by value below, so each
    // row remembers which end it picks.
    for (const bool from : {true, false}) {
        const std::optional<QDate> day = from ? m_from : m_to;
        auto *row = new QPushButton(this);
        row->setObjectName(from ? u"pelmoraDateFrom"_s : u"pelmoraDateTo"_s);
        row->setCursor(Qt::PointingHandCursor);
        row->setFixedHeight(46);
        row->setStyleSheet(u"QPushButton{background:%1;border:1px solid #E2E8F0;border-radius:10px;}"_s.arg(background));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(14, 0, 14, 0);
        line->addWidget(pelmora_ui::label(from ? u"From"_s : u"To"_s, u"color:#475569;font-size:14px;border:none;"_s, row));
        line->addStretch(1);
        // The formatter takes a date and time, so the day is passed as its local midnight. A day
        // not yet chosen is passed as empty and drawn in a paler grey.
        auto *value = pelmora_ui::label(pelmoraDayText(day ? std::optional<QDateTime>(day->startOfDay()) : std::nullopt),
                                        day ? u"color:#1F2937;font-size:14px;border:none;"_s
                                            : u"color:#94A3B8;font-size:14px;border:none;"_s,
                                        row);
        value->setObjectName(u"pelmoraDateValue"_s);
        line->addWidget(value);
        line->addSpacing(8);
        line->addWidget(app_icon::view(u"calender_icon"_s, 16, QColor(0x94, 0xA3, 0xB8), row));
        connect(row, &QPushButton::clicked, this, [this, from] { [[maybe_unused]] auto picking = pick(from); });
        into->addWidget(row);
    }
}

PelmoraCustomDateSheet::PelmoraCustomDateSheet(PelmoraV2Controller *controller, QWidget *parent)
    : PelmoraDateRangeSheet(controller, parent)
{
    setObjectName(u"pelmoraCustomDateSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(12);
    column->addWidget(pelmora_ui::label(u"Custom date range"_s, u"font-size:16px;font-weight:700;color:#1F2937;"_s, this));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);
    column->addStretch(1);
    m_apply = new QPushButton(u"Apply"_s, this);
    m_apply->setObjectName(u"pelmoraCustomApply"_s);
    m_apply->setCursor(Qt::PointingHandCursor);
    m_apply->setStyleSheet(u"QPushButton{background:#2196F3;color:#FFFFFF;border:none;border-radius:10px;padding:12px;"
                           "font-weight:600;}QPushButton:disabled{background:#E5E7EB;color:#9CA3AF;}"_s);
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    column->addWidget(m_apply);
    // The first fill comes last, because rebuild() uses both m_rows and m_apply. The base
    // constructor does not make this call for the same reason.
    rebuild();
}

QCoro::Task<void> PelmoraCustomDateSheet::show(PelmoraV2Controller *controller, QWidget *context)
{
    // The task ends when the sheet is closed. The choice is not returned: apply() has handed it to
    // the controller by then. The sheet takes at most half of the window's height.
    co_await pelmora_ui::showSheet(new PelmoraCustomDateSheet(controller), context, 0.5);
}

void PelmoraCustomDateSheet::apply()
{
    // Both days are dereferenced below, so this check has to stay in front even though the button
    // is also disabled by it.
    if (!canApply())
        return;
    m_ctrl->applyCustom(m_from->startOfDay(), m_to->startOfDay());
    pelmora_ui::closeSheet(this);
}

void PelmoraCustomDateSheet::rebuild()
{
    // Runs after every change of a day: the rows are made anew with the new texts, and the button
    // is enabled or disabled to match.
    clearLayoutLater(m_rows);
    addDateRows(m_rows, u"#F8FAFC"_s);
    m_apply->setEnabled(canApply());
}

// ---- List area -----------------------------------------------------------------------

namespace {

// The next page of the tabs is a later slice of what the controller holds:
// taken at once.
QCoro::Task<bool> pelmoraListSliceTaken()
{
    co_return true;
}

// Adapts the controller's methods to what the pull-to-refresh widget expects. Member pointers let
// each list name its own reload and its own next page.
SmartRefreshLoads pelmoraListLoads(PelmoraV2Controller *controller, QCoro::Task<void> (PelmoraV2Controller::*reload)(),
                                   void (PelmoraV2Controller::*loadMore)())
{
    const QPointer<PelmoraV2Controller> ctrl(controller);
    SmartRefreshLoads loads;
    // The callbacks below dereference the controller directly; the guard tells the widget whose
    // lifetime they depend on.
    loads.guard = ctrl;
    loads.refresh = [ctrl, reload] { return (ctrl.data()->*reload)(); };
    loads.loadMore = [ctrl, loadMore] {
        (ctrl.data()->*loadMore)();
        // loadMore has already finished when it returns, so the widget gets a task that is
        // complete from the start.
        return pelmoraListSliceTaken();
    };
    loads.failed = [ctrl] { return !ctrl->loadError().isEmpty(); };
    return loads;
}

} // namespace

// Builds four pages in a fixed order: 0 spinner, 1 empty text, 2 rows, 3 error. showEmpty() and
// showRows() switch by these numbers, so a new page belongs at the end. The spinner shows first,
// as a stacked widget starts on the first page added.
PelmoraListArea::PelmoraListArea(const QString &name, SmartRefreshLoads loads, bool emptyHeader, QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(name);
    auto *spinnerBox = new QWidget(this);
    auto *spinnerLayout = new QVBoxLayout(spinnerBox);
    auto *spinner = new LoadingSpinner(spinnerBox);
    spinner->setDiameter(28);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    addWidget(spinnerBox);
    auto *emptyBox = new QWidget(this);
    auto *emptyLayout = new QVBoxLayout(emptyBox);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    // The count line over the empty text is optional; without it m_emptyHeader is not created here
    // and showEmpty() ignores its header.
    if (emptyHeader) {
        m_emptyHeader = pelmora_ui::label(QString(), u"color:#475569;font-size:13px;font-weight:600;"_s, emptyBox);
        m_emptyHeader->setObjectName(name + u"Count"_s);
        emptyLayout->addWidget(m_emptyHeader);
    }
    m_empty = pelmora_ui::label(QString(), u"color:#94A3B8;font-size:14px;"_s, emptyBox);
    m_empty->setObjectName(name + u"Empty"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(m_empty, 1);
    addWidget(emptyBox);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(scroll);
    inner->setObjectName(name + u"Rows"_s);
    inner->setStyleSheet(u"QWidget#%1Rows{background:transparent;}"_s.arg(name));
    m_rows = new QVBoxLayout(inner);
    m_rows->setContentsMargins(0, 0, 0, 12);
    m_rows->setSpacing(8);
    // The closing stretch takes the spare height, so cards placed before it stay together at the
    // top.
    m_rows->addStretch(1);
    scroll->setWidget(inner);
    // Replaces whatever hasMore was passed in, since the answer is kept in this widget and set by
    // showRows(). It has to be set before `loads` is moved away below.
    loads.hasMore = [this] { return m_canLoadMore; };
    m_refresh = new AppSmartRefresh(scroll, std::move(loads), this);
    addWidget(m_refresh);
    // Made without text or action; showError() fills in both each time.
    m_error = new DtLoadErrorPanel(QString(), {}, this);
    m_error->setObjectName(name + u"Error"_s);
    addWidget(m_error);
}

PelmoraListArea::PelmoraListArea(const QString &name, PelmoraV2Controller *controller,
                                 QCoro::Task<void> (PelmoraV2Controller::*reload)(),
                                 void (PelmoraV2Controller::*loadMore)(), bool emptyHeader, QWidget *parent)
    : PelmoraListArea(name, pelmoraListLoads(controller, reload, loadMore), emptyHeader, parent)
{
}

// The widget that has to be the parent of the cards, the one holding the rows' layout.
QWidget *PelmoraListArea::rowsParent() const { return m_rows->parentWidget(); }

void PelmoraListArea::showEmpty(const QString &text, const QString &header)
{
    m_empty->setText(text);
    if (m_emptyHeader)
        m_emptyHeader->setText(header);
    setCurrentIndex(1);
}

void PelmoraListArea::showRows(bool canLoadMore)
{
    // Set before followState(), because the refresh widget asks hasMore, which reads this value.
    m_canLoadMore = canLoadMore;
    m_refresh->followState();
    setCurrentIndex(2);
}

void PelmoraListArea::showError(const QString &what, const QString &reason, std::function<void()> onRetry)
{
    m_error->setWhat(what);
    m_error->setReason(reason);
    // The retry action is replaced with every failure, so the button repeats the load that failed
    // last.
    m_error->setOnRetry(std::move(onRetry));
    setCurrentWidget(m_error);
}

PelmoraRebuildQueue::PelmoraRebuildQueue(QObject *owner, QObject *source, std::function<void()> rebuild)
    : QObject(owner), m_source(source), m_rebuild(std::move(rebuild))
{
}

// Merges requests: when e-mails, people and companies change in the same turn of the event loop,
// three calls lead to one rebuild after control has returned to the loop.
void PelmoraRebuildQueue::operator()()
{
    if (m_queued)
        return;
    m_queued = true;
    // With `this` as the context the timer is dropped if the queue is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a change made during it queues another one instead of
        // being lost.
        m_queued = false;
        if (m_source)
            m_rebuild();
    });
}

// ---- Funnel --------------------------------------------------------------------------

QString PelmoraV2Funnel::pct(int a, int b)
{
    // A share of nothing is shown as a dash instead of dividing by zero.
    if (b == 0)
        return u"\u2014"_s;
    // One of eight is 12.5 and shows as 13%.
    return QString::number(pelmoraWidgetsRound(double(a) / double(b) * 100.0)) + u'%';
}

// The change from b to a in percent of b, with its sign: 30 after 40 gives -25%. With b at zero
// there is no text.
QString PelmoraV2Funnel::delta(int a, int b)
{
    if (b == 0)
        return QString();
    const qint64 d = pelmoraWidgetsRound(double(a - b) / double(b) * 100.0);
    // The sign is chosen after rounding, so a tiny fall such as 299 after 300 shows as +0%.
    // Negative numbers bring their own minus.
    return d >= 0 ? u"+%1%"_s.arg(d) : u"%1%"_s.arg(d);
}

QList<PelmoraV2Funnel::Step> PelmoraV2Funnel::stepsOf(int discovered, int enriched, int drafted, int scheduled,
                                                       int sent, int opened)
{
    // Percentages are shares of the discovered count, except Opened, which is a share of the sent
    // e-mails. The change always refers to the stage before. With 200 discovered, 50 sent and 20
    // opened, Sent shows 25% and Opened 40% with a change of -60%.
    return {
        {u"Discovered"_s, u"start"_s, discovered, QString(), QColor(u"#94A3B8"_s)},
        {u"Enriched"_s, pct(enriched, discovered), enriched, delta(enriched, discovered), QColor(u"#6366F1"_s)},
        {u"Drafted"_s, pct(drafted, discovered), drafted, delta(drafted, enriched), QColor(u"#F59E0B"_s)},
        {u"Scheduled"_s, pct(scheduled, discovered), scheduled, delta(scheduled, drafted), QColor(u"#3B82F6"_s)},
        {u"Sent"_s, pct(sent, discovered), sent, delta(sent, scheduled), QColor(u"#22C55E"_s)},
        {u"Opened"_s, pct(opened, sent), opened, delta(opened, sent), QColor(u"#0D9488"_s)},
    };
}

namespace {

// The six stage columns of a funnel, each kColumnWidth wide, the columns
// aligned at their bottoms: count, label, percentage, bar.
class PelmoraFunnelColumns : public QWidget
{
public:
    explicit PelmoraFunnelColumns(PelmoraV2Funnel *funnel) : QWidget(funnel), m_funnel(funnel)
    {
        setObjectName(u"pelmoraFunnelColumns"_s);
        // 120 px for the tallest bar and 64 for the gaps and texts. The 6 stands for the stages
        // listed in stepsOf() and has to change with them.
        setFixedSize(6 * PelmoraV2Funnel::kColumnWidth, 120 + 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QList<PelmoraV2Funnel::Step> &steps = m_funnel->steps();
        const QList<qreal> &heights = m_funnel->shownHeights();
        const qreal columnWidth = PelmoraV2Funnel::kColumnWidth;
        const qreal baseline = height() - 4;
        QFont countFont = font();
        countFont.setPixelSize(14);
        countFont.setBold(true);
        QFont small = font();
        small.setPixelSize(11);
        // Bounded by both lists, so painting stays within range whichever is shorter.
        for (qsizetype i = 0; i < steps.size() && i < heights.size(); ++i) {
            const PelmoraV2Funnel::Step &step = steps[i];
            const qreal left = columnWidth * qreal(i);
            // The bar is 14 px narrower than its column on each side and grows upwards from the
            // common baseline.
            const QRectF bar(left + 14, baseline - heights[i], columnWidth - 28, heights[i]);
            QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
            fill.setColorAt(0, step.gradient.lighter(115));
            fill.setColorAt(1, step.gradient);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(bar, 6, 6);
            // The texts are stacked upwards from the top of the bar. With a full bar of 120 the
            // baseline is 180 and the top 60, so the percentage ends at 54, the label at 38 and
            // the count at 22, starting at 4: everything just fits.
            qreal y = bar.top() - 6;
            if (!step.pct.isEmpty()) {
                p.setFont(small);
                p.setPen(PelmoraV2Funnel::isFalling(step) ? QColor(u"#EF4444"_s) : QColor(u"#94A3B8"_s));
                p.drawText(QRectF(left, y - 14, columnWidth, 14), Qt::AlignHCenter | Qt::AlignBottom, step.pct);
                y -= 16;
            }
            p.setFont(small);
            p.setPen(QColor(u"#475569"_s));
            p.drawText(QRectF(left, y - 14, columnWidth, 14), Qt::AlignHCenter | Qt::AlignBottom, step.label);
            y -= 16;
            p.setFont(countFont);
            p.setPen(QColor(u"#1F2937"_s));
            p.drawText(QRectF(left, y - 18, columnWidth, 18), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::number(step.count));
        }
    }

private:
    // Not owned: the columns are a descendant of the funnel and read its steps and current heights
    // whenever they paint.
    PelmoraV2Funnel *m_funnel;
};

} // namespace

PelmoraV2Funnel::PelmoraV2Funnel(int discovered, int enriched, int drafted, int scheduled, int sent, int opened,
                                 QWidget *parent)
    : QWidget(parent), m_steps(stepsOf(discovered, enriched, drafted, scheduled, sent, opened))
{
    setObjectName(u"pelmoraFunnel"_s);
    // Under the painted title, the row of columns scrolls sideways on a narrow card.
    auto *column = new QVBoxLayout(this);
    // The 40 px at the top are kept free for the heading that paintEvent() draws.
    column->setContentsMargins(16, 40, 16, 8);
    m_row = new QScrollArea(this);
    m_row->setObjectName(u"pelmoraFunnelRow"_s);
    m_row->setFrameShape(QFrame::NoFrame);
    m_row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_row->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_row->setStyleSheet(u"QScrollArea#pelmoraFunnelRow{background:transparent;}"_s);
    m_row->viewport()->setAutoFillBackground(false);
    m_columns = new PelmoraFunnelColumns(this);
    m_row->setWidget(m_columns);
    // setWidget fills the widget's background; the card's white shows through.
    m_columns->setAutoFillBackground(false);
    // 12 px more than the columns, so a horizontal scroll bar on a narrow card has a place of its
    // own.
    m_row->setFixedHeight(m_columns->height() + 12);
    column->addWidget(m_row);
    // The bars start at their final heights, so the first showing has no animation; only
    // setCounts() starts one.
    m_shown = barHeights();
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(600);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    // Moves every bar from where it stood to its new height. The lists always have one entry per
    // stage, so one index fits all three. m_from is filled by setCounts() before the animation is
    // started.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal t = value.toReal();
        const QList<qreal> target = barHeights();
        for (qsizetype i = 0; i < m_shown.size(); ++i)
            m_shown[i] = m_from[i] + (target[i] - m_from[i]) * t;
        m_columns->update();
    });
    setMinimumHeight(int(sizeHint().height()));
}

void PelmoraV2Funnel::setCounts(int discovered, int enriched, int drafted, int scheduled, int sent, int opened)
{
    // Starts from the heights on screen, so new counts arriving in mid-animation do not make the
    // bars jump.
    m_from = m_shown;
    m_steps = stepsOf(discovered, enriched, drafted, scheduled, sent, opened);
    // Equal heights do not mean equal counts: doubling every count can leave each bar as it was,
    // so the numbers are still repainted.
    if (m_from == barHeights()) {
        m_columns->update();
        return;
    }
    m_animation->stop();
    platform::Clock::startAnimation(m_animation);
}

QList<qreal> PelmoraV2Funnel::barHeights() const
{
    // Starting at 1 avoids a division by zero when all counts are zero.
    int most = 1;
    // Heights are relative to the largest stage and never below 20 px, so an empty stage keeps a
    // visible stub. With 200 as the largest, 200 gives 120 px, 50 gives 30, and 10 would give 6
    // but is raised to 20.
    for (const Step &step : m_steps)
        most = std::max(most, step.count);
    QList<qreal> heights;
    for (const Step &step : m_steps)
        heights.append(std::clamp(qreal(step.count) / qreal(most) * 120.0, 20.0, 120.0));
    return heights;
}

// The width adds the two side margins of 16. The height is 40 for the heading, 120 + 64 for the
// columns, and 20 for the scroll bar's 12 and the bottom margin of 8.
QSize PelmoraV2Funnel::sizeHint() const { return QSize(6 * kColumnWidth + 32, 40 + 120 + 64 + 20); }

void PelmoraV2Funnel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the one-pixel border falls on whole pixels and is not cut
    // at the edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QColor(u"#E5E7EB"_s));
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, 12, 12);

    QFont title = font();
    title.setPixelSize(15);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(u"#1F2937"_s));
    const QString heading = u"Pipeline funnel"_s;
    p.drawText(QPointF(16, 28), heading);
    // Measured with the bold heading font, so the lighter text begins 6 px after the heading on
    // the same baseline.
    const qreal headingWidth = QFontMetricsF(title).horizontalAdvance(heading);
    QFont sub = font();
    sub.setPixelSize(13);
    p.setFont(sub);
    p.setPen(QColor(u"#94A3B8"_s));
    p.drawText(QPointF(16 + headingWidth + 6, 28), u"\u00B7 per contact"_s);
}
