/*
 * Supplies shared parts for the brain's small-screen pages: functions that open and close overlay
 * layers, small frames and painted widgets, and the guard that ties an edit to one agent. Pages
 * and sheets both go through the overlay host found from a context widget, and the opening
 * functions dispose of the widget they are given when there is no host. The tappable frames act on
 * a left release inside their own bounds and hand over to a stored callback. The preview button
 * links the two halves: its tap can start a load on the brain controller and open a preview sheet.
 */
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/mobile/brain_preview_sheets.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"
#include "platform/clock/timer.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace brain_mobile {

// QLabel guesses the format by default, so text that looks like HTML would be rendered as rich
// text; the explicit plain format shows it literally.
QLabel *plain(const QString &value, int points, int weight, const QColor &color, QWidget *parent)
{
    QLabel *label = brain_kit::text(value, points, weight, color, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Takes over `page` in both outcomes: without a host it is deleted at once, so a caller must not
// touch the pointer afterwards unless it knows that `context` has a host.
void pushPage(QWidget *context, QWidget *page)
{
    platform::OverlayHost *host = context ? platform::OverlayHost::of(context) : nullptr;
    if (!host) {
        delete page;
        return;
    }
    page->setProperty("brainPage", true);
    page->setFixedHeight(host->window()->height());
    platform::SheetOptions options;
    // Unlike the sheets below, a page covers the full window height, so a tap on the barrier is
    // not a way out and it appears with a zero duration; closePage is the counterpart that removes
    // it.
    options.barrier.dismissible = false;
    options.durationMs = 0;
    host->showSheet(page, options);
}

// Does nothing when `inside` is null or has no overlay host. A widget within the page is enough,
// since the host looks up the layer from it.
void closePage(QWidget *inside)
{
    if (auto *host = inside ? platform::OverlayHost::of(inside) : nullptr)
        host->closeLayerOf(inside);
}

QWidget *sheetHandle(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 10, 0, 6);
    auto *bar = new QFrame(box);
    bar->setObjectName(u"brainSheetHandle"_s);
    bar->setFixedSize(40, 4);
    bar->setStyleSheet(u"#brainSheetHandle{background:#D1D5DB;border-radius:2px;}"_s);
    row->addWidget(bar, 0, Qt::AlignHCenter);
    return box;
}

// Has the same ownership rule as pushPage: `sheet` is deleted when no host is found. The height is
// capped at 0.9 by factor, and the barrier is black at alpha 82 of 255, about 32 percent.
void showSheet(QWidget *context, QWidget *sheet)
{
    platform::OverlayHost *host = context ? platform::OverlayHost::of(context) : nullptr;
    if (!host) {
        delete sheet;
        return;
    }
    platform::SheetOptions options;
    options.maxHeightFactor = 0.9;
    options.barrier.color = QColor(0, 0, 0, 82);
    host->showSheet(sheet, options);
}

QString webImage(const QString &url)
{
    // The lowercase copy serves only the scheme test, so a scheme in capitals passes too. The
    // returned text is trimmed but keeps its case, because paths can be case-sensitive:
    // "/Photo.PNG" must not become "/photo.png".
    const QString lower = url.trimmed().toLower();
    return lower.startsWith(u"https://"_s) || lower.startsWith(u"http://"_s) ? url.trimmed() : QString();
}

QWidget *spinner(int diameter, QWidget *parent)
{
    auto *ring = new LoadingSpinner(parent);
    ring->setObjectName(u"brainSpinner"_s);
    ring->setColor(brain_kit::blue);
    ring->setFixedSize(diameter, diameter);
    return ring;
}

} // namespace brain_mobile

// Maps an empty selection to 0, so "no agent" can be compared like an id by the methods below.
qint64 KnowledgeSectionEdit::selectedAgent() const
{
    const LinkedinAgent &agent = m_brain.selectedAgent();
    return agent ? agent->id : 0;
}

void KnowledgeSectionEdit::start(const QString &key)
{
    m_key = key;
    // The agent is recorded together with the key; key() and the watcher both compare against it
    // later.
    m_agent = selectedAgent();
}

// Compares on each read, so a stale key is hidden even if the watcher has not run or was never
// installed. An edit started on agent 7 reads as empty while agent 9 is selected.
QString KnowledgeSectionEdit::key() const
{
    return m_agent == selectedAgent() ? m_key : QString();
}

// The callback holds a plain `this`, so this object must outlive the watch registered for `owner`.
void KnowledgeSectionEdit::endOnAgentChange(QObject *owner, std::function<void()> ended)
{
    m_brain.selectedAgent.watch(owner, [this, ended = std::move(ended)] {
        // A notification that leaves the id unchanged, such as refreshed data for the same agent,
        // does not interrupt the edit.
        if (m_key.isEmpty() || m_agent == selectedAgent())
            return;
        // Cleared before `ended` runs, so the callback already sees no edit, and selecting the
        // first agent again cannot bring the old one back.
        m_key.clear();
        ended();
    });
}

BrainMobileBox::BrainMobileBox(int radius, QWidget *parent) : QFrame(parent)
{
    setObjectName(u"brainMobileBox"_s);
    // A class selector: callers give the box a name of their own.
    setStyleSheet(u"BrainMobileBox{background:white;border:1px solid #E2E8F0;border-radius:%1px;}"_s.arg(radius));
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(0);
}

BrainMobileSectionHeader::BrainMobileSectionHeader(const QString &glyph, const QColor &glyphColor, const QColor &tile,
                                                   const QString &title, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(app_icon::tile(glyph, 18, glyphColor, tile, 32, 6, this));
    // The title takes the stretch, which pushes the count to the far right edge.
    row->addWidget(brain_kit::text(title, 16, 600, brain_kit::ink, this), 1);
    m_count = brain_kit::text(u"0"_s, 14, 600, brain_kit::blue, this);
    m_count->setObjectName(u"brainSectionCount"_s);
    row->addWidget(m_count);
}

void BrainMobileSectionHeader::setCount(qsizetype count)
{
    m_count->setText(QString::number(count));
}

QString BrainMobileSectionHeader::countText() const
{
    return m_count->text();
}

BrainActionButton::BrainActionButton(const QString &glyph, const QString &label, std::function<void()> onTap,
                                     QWidget *parent)
    : QFrame(parent), m_onTap(std::move(onTap))
{
    setObjectName(u"brainActionButton"_s);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"BrainActionButton{background:#F5F5F5;border:1px solid #E2E8F0;border-radius:6px;}"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(6);
    row->addWidget(app_icon::view(glyph, 16, brain_kit::slate, this));
    row->addWidget(brain_kit::text(label, 12, 500, brain_kit::slate, this));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BrainActionButton::click()
{
    if (m_onTap)
        m_onTap();
}

// Acting on release lets the user cancel by dragging off the button before letting go.
void BrainActionButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

BrainDashedBox::BrainDashedBox(QWidget *parent) : QFrame(parent), m_outline(brain_kit::line)
{
    setObjectName(u"brainDashedBox"_s);
    setCursor(Qt::PointingHandCursor);
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(12, 20, 12, 20);
    m_body->setSpacing(8);
}

void BrainDashedBox::setOutline(const QColor &color)
{
    if (color == m_outline)
        return;
    m_outline = color;
    update();
}

void BrainDashedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset is half the 1.5 pen width, because a stroke is centred on its path. In a 200-wide
    // box the path runs from 0.75 to 199.25 and the stroke fills 0 to 200 without being clipped.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    painter.fillPath(path, QColor(0xF7, 0xF7, 0xF7));
    QPen pen(m_outline, 1.5);
    // Dash lengths are in stroke widths: 6 on, 4 off.
    pen.setDashPattern({6 / 1.5, 4 / 1.5});
    // QPen's default square cap would lengthen each dash by 0.75 at both ends, turning 6 on, 4 off
    // into 7.5 on, 2.5 off.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawPath(path);
}

void BrainDashedBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
        onTap();
}

BrainPersonaAvatar::BrainPersonaAvatar(int size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size, size);
}

void BrainPersonaAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brain_mobile::navy);
    painter.drawEllipse(rect());
    // The mark is 55 percent of the circle, rounded down: at size 32 it is 17 wide, with a margin
    // of 7.5 on each side.
    const int mark = int(width() * 0.55);
    app_icon::paint(painter, QRectF((width() - mark) / 2.0, (height() - mark) / 2.0, mark, mark), brain_mobile::chatSmileIcon,
                    Qt::white);
}

BrainTypingIndicator::BrainTypingIndicator(QWidget *parent) : QWidget(parent), m_tick(new platform::Timer(this))
{
    setObjectName(u"brainTypingIndicator"_s);
    setFixedHeight(40);
    setMinimumWidth(110);
    // The timer only asks for repaints; the animation position comes from the clock in paintEvent.
    // At 50 ms a 900 ms cycle gets about 18 frames, and a late tick skips ahead instead of slowing
    // the pulse.
    m_tick->setInterval(50);
    connect(m_tick, &platform::Timer::timeout, this, qOverload<>(&QWidget::update));
}

BrainTypingIndicator::~BrainTypingIndicator() = default;

// A triangle wave from 0.3 up to 1 and back, with each dot a third of a cycle apart. At t = 0, dot
// 0 has phase 0 and opacity 0.3, while dots 1 and 2 sit at phases 1/3 and 2/3, both about 0.77; at
// t = 0.5 dot 0 peaks at 1.
qreal BrainTypingIndicator::dotOpacity(qreal t, int index)
{
    const qreal phase = std::fmod(t + index / 3.0, 1.0);
    const qreal intensity = std::clamp(1 - 2 * std::abs(phase - 0.5), 0.0, 1.0);
    return 0.3 + 0.7 * intensity;
}

// Together with hideEvent this keeps the timer running only while the widget is shown, so a hidden
// indicator causes no repaints.
void BrainTypingIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_tick->start();
}

void BrainTypingIndicator::hideEvent(QHideEvent *event)
{
    m_tick->stop();
    QWidget::hideEvent(event);
}

void BrainTypingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brain_mobile::navy);
    painter.drawEllipse(QRectF(0, 4, 32, 32));
    painter.setBrush(QColor(0xE2, 0xE8, 0xF0, 102));
    painter.drawRoundedRect(QRectF(40, 2, 64, 36), 12, 12);
    // The remainder is divided as a double to give a position from 0 up to, but not including, 1:
    // 1350 ms leaves 450, so t is 0.5. Indicators on screen together pulse in step, since they
    // share the clock.
    const qreal t = double(platform::Clock::nowMs() % kCycleMs) / kCycleMs;
    for (int k = 0; k < 3; ++k) {
        QColor dot(0x99, 0x99, 0x99);
        dot.setAlphaF(float(dotOpacity(t, k)));
        painter.setBrush(dot);
        // Centres at x 58, 72 and 86 place the middle dot at the centre of the bubble, which spans
        // 40 to 104.
        painter.drawEllipse(QPointF(58 + k * 14, 20), 3.5, 3.5);
    }
    app_icon::paint(painter, QRectF(7, 11, 18, 18), brain_mobile::chatSmileIcon, Qt::white);
}

BrainPreviewButton::BrainPreviewButton(BrainController &brain, Options options, QWidget *parent)
    : QFrame(parent), m_brain(brain), m_options(std::move(options))
{
    setObjectName(u"brainPreviewButton"_s);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"BrainPreviewButton{background:white;border:1px solid #2196F3;border-radius:6px;}"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(4);
    row->addWidget(app_icon::view(u"ai_icon"_s, 12, brain_kit::blue, this));
    // Reads the label from `m_options`, as the `options` parameter has already been moved from.
    row->addWidget(brain_kit::text(m_options.label, 12, 600, brain_kit::blue, this));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The first match wins: a custom action, then the template text, then the stage preview.
void BrainPreviewButton::click()
{
    if (m_options.onTap) {
        m_options.onTap();
        return;
    }
    if (m_options.templateText) {
        // The text is read at the tap, so the preview shows the current value and not the one from
        // construction. `templateText` is a plain pointer and must stay valid as long as the
        // button can be tapped.
        showBrainTemplatePreview(this, (*m_options.templateText)());
        return;
    }
    // The load is started first and not awaited here, so the sheet opens right away, without
    // waiting for the result.
    [[maybe_unused]] auto load = m_brain.fetchStagePreview(m_options.stage);
    showBrainStagePreview(this, m_brain, m_options.stage);
}

void BrainPreviewButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

// The strip owns the label handed back through `text`, so that pointer is valid only as long as
// the strip. The label starts empty for the caller to fill, and the close mark merely runs
// `onClear`: hiding the strip is left to the caller.
QFrame *brain_mobile::pickedQuestionStrip(ElidedLabel *&text, std::function<void()> onClear, QWidget *parent)
{
    auto *strip = new QFrame(parent);
    strip->setObjectName(u"chatPickedStrip"_s);
    strip->setStyleSheet(u"#chatPickedStrip{background:#E9F5FC;border-left:3px solid #2196F3;border-top:1px solid #B9E0F6;}"_s);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 8, 8, 8);
    text = brain_kit::text(QString(), 12, 400, brain_kit::slate, 2, strip);
    text->setObjectName(u"chatPickedText"_s);
    text->setStyleSheet(u"font-size:12px;font-weight:500;color:#2196F3;"_s);
    row->addWidget(text, 1);
    auto *unpick = new QToolButton(strip);
    unpick->setObjectName(u"chatUnpick"_s);
    app_icon::setIcon(unpick, u"close"_s, 16, brain_kit::blue);
    unpick->setToolTip(u"Close"_s);
    unpick->setAutoRaise(true);
    unpick->setCursor(Qt::PointingHandCursor);
    unpick->setStyleSheet(u"QToolButton{border:none;background:transparent;color:#2196F3;font-size:12px;}"_s);
    // With `strip` as the context object, the connection ends when the strip is destroyed; the
    // lambda keeps its own copy of `onClear`, which may be empty.
    QObject::connect(unpick, &QToolButton::clicked, strip, [onClear] {
        if (onClear)
            onClear();
    });
    row->addWidget(unpick, 0, Qt::AlignTop);
    return strip;
}
