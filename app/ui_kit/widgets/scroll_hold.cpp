#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/ui_kit/widgets/layout_clear.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLayout>
#include <QMetaObject>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <algorithm>

namespace {

// The turns of the event loop a hold waits, at most, for the layout to
// settle; each turn whose layout passes moved the range, or that leaves the
// range short of the place, asks for another.
constexpr int kSettleTurns = 6;

// Puts one bar's value back while its column is laid out again. It lives on
// the bar and goes when the range has settled or something else moved the
// bar.
class ScrollHoldWatch : public QObject
{
public:
    ScrollHoldWatch(QScrollBar *bar, int value) : QObject(bar), m_bar(bar), m_value(value)
    {
        setObjectName(QStringLiteral("scrollHoldWatch"));
        connect(bar, &QAbstractSlider::rangeChanged, this, [this] {
            m_rangeMoved = true;
            apply();
        });
        connect(bar, &QAbstractSlider::valueChanged, this, [this](int value) {
            // A value clamped by a shorter range is the layout's; any other
            // is someone moving the bar, who then has it.
            if (!m_applying && value != m_value && m_bar->maximum() >= m_value)
                end();
        });
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { end(); });
        connect(bar, &QAbstractSlider::sliderPressed, this, [this] { end(); });
    }

    static ScrollHoldWatch *on(QScrollBar *bar)
    {
        return bar->findChild<ScrollHoldWatch *>(QStringLiteral("scrollHoldWatch"), Qt::FindDirectChildrenOnly);
    }

    int value() const { return m_value; }
    // Where the bar stands is still this watch's doing: its value, or the
    // end of a range too short for it. Otherwise someone moved the bar.
    bool holdsBar() const
    {
        return m_bar->value() == std::clamp(m_value, m_bar->minimum(), m_bar->maximum());
    }
    void setValue(int value) { m_value = value; }
    // Held across a load: the watch stays until a hold without it comes.
    void setAcrossLoad(bool acrossLoad)
    {
        if (m_acrossLoad && !acrossLoad)
            m_turns = 0;
        m_acrossLoad = acrossLoad;
    }

    // Puts the value back as far as the range allows.
    void apply()
    {
        if (m_ended)
            return;
        const int value = std::clamp(m_value, m_bar->minimum(), m_bar->maximum());
        if (m_bar->value() == value)
            return;
        m_applying = true;
        m_bar->setValue(value);
        m_applying = false;
    }

    // Looks again once the layout passes already asked for have run.
    void waitForLayout()
    {
        m_rangeMoved = false;
        if (m_waiting)
            return;
        m_waiting = true;
        // A whole turn of the event loop: the posted layouts, and what they
        // set off, run first.
        QTimer::singleShot(0, this, [this] { settled(); });
    }

private:
    void settled()
    {
        m_waiting = false;
        apply();
        if (m_acrossLoad)
            return;
        // Short of the place still, or laid out again this turn: one more.
        const bool shortOfPlace = m_bar->value() < m_value;
        if (!m_ended && (m_rangeMoved || shortOfPlace) && ++m_turns < kSettleTurns) {
            waitForLayout();
            return;
        }
        end();
    }

    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        setObjectName(QString());
        deleteLater();
    }

    QScrollBar *m_bar;
    int m_value;
    int m_turns = 0;
    bool m_rangeMoved = false;
    bool m_applying = false;
    bool m_waiting = false;
    bool m_ended = false;
    bool m_acrossLoad = false;
};

} // namespace

ScrollHold::ScrollHold(QWidget *inside, Span span) : m_span(span)
{
    for (QWidget *widget = inside; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
        if (!area || area->viewport() != widget)
            continue;
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            // A hold still waiting for its range keeps the place it was
            // given, not the value a layout clamped meanwhile (unless the
            // bar was moved since, even in the middle of telling so).
            const ScrollHoldWatch *watch = ScrollHoldWatch::on(bar);
            m_held.append({bar, watch && watch->holdsBar() ? watch->value() : bar->value()});
        }
    }
}

ScrollHold::~ScrollHold()
{
    for (const Held &held : std::as_const(m_held)) {
        if (!held.bar)
            continue;
        ScrollHoldWatch *watch = ScrollHoldWatch::on(held.bar);
        if (!watch)
            watch = new ScrollHoldWatch(held.bar, held.value);
        watch->setValue(held.value);
        watch->setAcrossLoad(m_span == AcrossLoad);
        watch->apply();
        watch->waitForLayout();
    }
}

void keepPlaceAcrossResets(QAbstractItemView *view, QAbstractItemModel *model)
{
    auto held = std::make_shared<std::unique_ptr<ScrollHold>>();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, view,
                     [view, held] { *held = std::make_unique<ScrollHold>(view->viewport()); });
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [model, held] {
        if (!*held)
            return;
        if (model->rowCount() == 0)
            (*held)->setSpan(ScrollHold::AcrossLoad);
        held->reset();
    });
}

void showAddedWidgets(QLayout *layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget()) {
            // As Qt's own queued show does: a widget hidden on purpose stays so.
            if (widget->isHidden() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
                widget->show();
        } else if (QLayout *nested = item->layout()) {
            showAddedWidgets(nested);
        }
    }
}

ColumnChange::ColumnChange(QLayout *column, Fill fill)
    : m_column(column)
    , m_hold(column ? column->parentWidget() : nullptr, fill == Placeholder ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut)
{
}

ColumnChange::~ColumnChange()
{
    showAddedWidgets(m_column);
}

ColumnRefill::ColumnRefill(QLayout *column, Fill fill) : ColumnChange(column, fill)
{
    if (m_column)
        clearLayoutLater(m_column);
}
