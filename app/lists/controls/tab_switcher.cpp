/*
 * Draws segmented switchers and a row of pills whose selection lives in observable values, with
 * the buttons holding just their look. A click writes the observable, and the watchers set up in
 * the constructors call refresh, which compares each button's position with the selection and
 * passes on the result. Segments change at once, while pills fade and the current one is scrolled
 * into view. Observables passed in are held as plain pointers and read again on each refresh, so
 * they must outlive the widget.
 */
#include "app/lists/controls/tab_switcher.h"

#include "platform/clock/clock.h"

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>

namespace {

const QColor kTrack{0xF5, 0xF5, 0xF5};
const QColor kTrackBorder{0xE2, 0xE8, 0xF0};
const QColor kTabSwitcherAccent{0x21, 0x96, 0xF3};
const QColor kInk{0x1B, 0x1B, 0x1B};
const QColor kIdle{0x58, 0x58, 0x58};
const QColor kPillBorder{0xDC, 0xDA, 0xD9};

const ScreenScale &scale()
{
    return ScreenScale::current();
}

} // namespace

TabSegment::TabSegment(const QString &label, qreal height, qreal fontSize, qreal radius, QWidget *parent)
    : PaintedTextButton(parent), m_height(height), m_radius(radius)
{
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setFont(widget_style::uiFont(fontSize, 500));
    setFixedHeight(qRound(height));
    setAccessibleName(label);
}

void TabSegment::setSelectedLook(bool selected, bool accent)
{
    m_selected = selected;
    m_accent = accent;
    update();
}

// The accent flag counts for a selected segment alone; an idle one is grey either way.
QColor TabSegment::labelColor() const
{
    if (!m_selected)
        return kIdle;
    return m_accent ? kTabSwitcherAccent : kInk;
}

QSize TabSegment::sizeHint() const
{
    // Leaves 32 px beside the text, more than the 8 px that paintEvent holds back when eliding, so
    // a label is cut only when the segment is narrower than this hint.
    return QSize(fontMetrics().horizontalAdvance(text()) + 32, qRound(m_height));
}

void TabSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        // Inset by 1 px at the top and sides and 2 px at the bottom, which leaves room for the
        // shadow that is shifted down.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
        // A small shadow: black at 12 %, 1 down, blurred over a few pixels.
        for (int i = 3; i >= 1; --i) {
            painter.setPen(Qt::NoPen);
            // Runs from the widest, faintest layer to the narrowest: alpha 10, 20, 30 at 1.5, 1
            // and 0.5 px of growth. The layers overlap, so the shadow is darkest next to the box.
            painter.setBrush(QColor(0, 0, 0, 10 * (4 - i)));
            painter.drawRoundedRect(box.translated(0, 1).adjusted(-i * 0.5, -i * 0.5, i * 0.5, i * 0.5), m_radius,
                                    m_radius);
        }
        // Painted after the shadow to cover its middle, so that just the rim stays visible.
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, m_radius, m_radius);
    }
    painter.setPen(labelColor());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width() - 8));
}

TabSwitcher::TabSwitcher(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    const qreal track = scale().h(m_params.trackHeight);
    const qreal segment = scale().h(m_params.segmentHeight);
    setFixedHeight(qRound(track));
    auto *row = new QHBoxLayout(this);
    // With a track of 48 and segments of 40 the inset is 4. The minimum of 2 keeps some track
    // visible, and the margins positive, when the segments are as high as the track or higher.
    const int inset = std::max(2, qRound((track - segment) / 2));
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(0);
    for (int i = 0; i < m_params.labels.size(); ++i) {
        auto *button = new TabSegment(m_params.labels.at(i), segment, scale().sp(m_params.fontSize),
                                      scale().r(m_params.radius), this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { select(i); });
        row->addWidget(button, m_params.stretch ? 1 : 0);
        m_segments.append(button);
    }
    if (!m_params.stretch) {
        row->addStretch(0);
        // Without stretching, the switcher takes at most the width its labels ask for instead of
        // filling the row.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    if (m_params.index)
        m_params.index->watch(this, [this] { refresh(); });
    if (m_params.label)
        m_params.label->watch(this, [this] { refresh(); });
    // Gives the segments their first look from what the observables already hold.
    refresh();
}

int TabSwitcher::selectedIndex() const
{
    // The position takes precedence over the label when both are given. With three segments, a
    // position of 3 or -1 gives -1, and no segment looks selected.
    if (m_params.index)
        return m_params.index->value() >= 0 && m_params.index->value() < m_segments.size() ? m_params.index->value() : -1;
    // An unknown label gives -1; of two equal labels the first one counts.
    if (m_params.label)
        return int(m_params.labels.indexOf(m_params.label->value()));
    return -1;
}

TabSegment *TabSwitcher::segment(int index) const
{
    return index >= 0 && index < m_segments.size() ? m_segments.at(index) : nullptr;
}

void TabSwitcher::select(int index)
{
    // The index comes from the segments' own click handlers, so it is within the list.
    const QString label = m_params.labels.at(index);
    if (m_params.index)
        m_params.index->set(index);
    if (m_params.label)
        m_params.label->set(label);
    // Called after the writes, so a handler that reads the observables finds the new choice. With
    // neither observable given the handler still runs, but no segment becomes selected, because
    // selectedIndex stays at -1.
    if (m_params.onChanged)
        m_params.onChanged(index, label);
    refresh();
}

void TabSwitcher::refresh()
{
    const int selected = selectedIndex();
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments.at(i)->setSelectedLook(i == selected, m_params.accent);
}

void TabSwitcher::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = scale().r(m_params.radius) + 2;
    painter.setPen(QPen(kTrackBorder, 1));
    painter.setBrush(kTrack);
    // The half-pixel inset keeps the whole 1 px border inside the widget and sharp on the straight
    // edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// Params has no change handler here, so onChanged stays empty and the owner learns of a tap
// through the observables.
TabSwitcher::Params CommonTabSwitcher::toSwitcher(const Params &params)
{
    TabSwitcher::Params out;
    out.labels = params.labels;
    out.index = params.index;
    out.label = params.label;
    out.trackHeight = params.trackHeight;
    out.segmentHeight = 40;
    out.fontSize = 14;
    out.stretch = true; // always the full width
    out.accent = params.accent;
    out.radius = params.radius;
    return out;
}

CommonTabSwitcher::CommonTabSwitcher(Params params, QWidget *parent) : TabSwitcher(toSwitcher(params), parent) {}

TabPill::TabPill(const QString &label, QWidget *parent) : PaintedTextButton(parent)
{
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(46);
    setAccessibleName(label);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(250);
    // The fade works through m_fill alone: each step stores the value and repaints.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_fill = value.toReal();
        update();
    });
}

void TabPill::setSelectedLook(bool selected, bool animate)
{
    // Returns early only when no fade is running. During a fade, a call for the same state goes
    // on, so one without animation can end the fade at once.
    if (selected == m_selected && m_animation->state() == QAbstractAnimation::Stopped)
        return;
    m_selected = selected;
    m_animation->stop();
    if (animate) {
        // Starts from the fill shown now: a pill deselected at 0.4 fades from 0.4 to 0 instead of
        // jumping to full blue first.
        m_animation->setStartValue(m_fill);
        m_animation->setEndValue(selected ? 1.0 : 0.0);
        platform::Clock::startAnimation(m_animation);
    } else {
        m_fill = selected ? 1.0 : 0.0;
        update();
    }
}

QSize TabPill::sizeHint() const
{
    // Measured in the selected weight even for an idle pill, so selecting one does not change its
    // width and shift its neighbours.
    const QFont bold = widget_style::uiFont(scale().sp(13), 600);
    return QSize(QFontMetrics(bold).horizontalAdvance(text()) + 36, 46);
}

void TabPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 4.5, -0.5, -4.5);
    // The box is 46 - 9 = 37 px high, so a larger scaled radius is capped at 18.5, which makes the
    // ends half circles.
    const qreal radius = std::min(scale().r(50), box.height() / 2);
    QColor fill = kTabSwitcherAccent;
    // At 0 the blue is fully transparent and what lies behind the pill shows; at 1 it is solid.
    fill.setAlphaF(float(m_fill));
    painter.setPen(QPen(kPillBorder, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    // The text colour switches once the fill passes one half, to stay readable against it, while
    // the font weight follows m_selected from the start of the fade.
    const QColor text = m_fill > 0.5 ? QColor(Qt::white) : widget_style::kDarkGrey;
    painter.setPen(text);
    painter.setFont(widget_style::uiFont(scale().sp(13), m_selected ? 600 : 400));
    painter.drawText(box, Qt::AlignCenter, this->text());
}

AppTabBarCommonWidget::AppTabBarCommonWidget(const QStringList &tabs, std::function<void(int)> onTap,
                                             platform::Rx<int> *tabController, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_external(tabController)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    m_scroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the strip grow to the width of the view when the pills are few; when they need more, it
    // keeps their width and scrolls.
    scroll->setWidgetResizable(true);
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    for (int i = 0; i < tabs.size(); ++i) {
        auto *pill = new TabPill(tabs.at(i), strip);
        // The selection is written before the handler is called, so a handler that reads
        // currentIndex gets the tapped position.
        connect(pill, &QAbstractButton::clicked, this, [this, i] {
            (m_external ? *m_external : m_own).set(i);
            if (m_onTap)
                m_onTap(i);
        });
        row->addWidget(pill);
        m_pills.append(pill);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    outer->addWidget(scroll);
    // The pill height of 46 plus the row's margins of 6 above and below.
    setFixedHeight(58);
    (m_external ? *m_external : m_own).watch(this, [this] { refresh(true); });
    // The first look is set without a fade.
    refresh(false);
}

int AppTabBarCommonWidget::currentIndex() const
{
    return (m_external ? *m_external : m_own).value();
}

void AppTabBarCommonWidget::select(int index)
{
    // A position outside the row is ignored, and the selection stays as it was.
    if (index >= 0 && index < m_pills.size())
        (m_external ? *m_external : m_own).set(index);
}

TabPill *AppTabBarCommonWidget::pill(int index) const
{
    return index >= 0 && index < m_pills.size() ? m_pills.at(index) : nullptr;
}

void AppTabBarCommonWidget::refresh(bool animate)
{
    const int current = currentIndex();
    for (int i = 0; i < m_pills.size(); ++i)
        m_pills.at(i)->setSelectedLook(i == current, animate);
    keepCurrentInView();
}

// The current pill stays in the row's view; when it is wider than the view its
// start shows. A scroll set while the row was narrower (before the window took
// its size) is undone here as well, so the first tab never opens cut.
void AppTabBarCommonWidget::keepCurrentInView()
{
    // A given observable may hold a position with no pill; nothing is scrolled then.
    TabPill *shown = pill(currentIndex());
    if (!shown || !m_scroll->widget())
        return;
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    const int view = m_scroll->viewport()->width();
    // The 12 px equal the row's side margin, so the first pill, at x = 12, scrolls fully back to
    // 0.
    const int left = std::max(0, shown->x() - 12);
    const int right = shown->x() + shown->width() + 12;
    int value = bar->value();
    // With a view of 300 at scroll 0, a pill at x = 280 and 80 wide ends at 372 with its margin,
    // so the scroll becomes 72.
    if (right > value + view)
        value = right - view;
    // Tested last so that the start wins: a pill at x = 100 and 400 wide in a view of 300 first
    // gives 212, then 88.
    if (left < value)
        value = left;
    // The scroll bar limits the value to its own range.
    bar->setValue(value);
}

void AppTabBarCommonWidget::resizeEvent(QResizeEvent *event)
{
    // The call queued below has this widget as its context, so it is dropped if the widget is
    // destroyed first.
    QWidget::resizeEvent(event);
    // The strip lays out on a later turn; place the view once it has.
    QMetaObject::invokeMethod(this, [this] { keepCurrentInView(); }, Qt::QueuedConnection);
}

void AppTabBarCommonWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
