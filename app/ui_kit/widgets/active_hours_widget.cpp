/*
 * Shows the start and end of a daily window as two buttons and lets the user change either. Data
 * runs in a circle: a click starts pick, which writes the chosen time to the observable, and the
 * watchers on both observables call refresh, which rewrites the button texts. The widget holds
 * only references, so it keeps neither observable alive.
 */
#include "app/ui_kit/widgets/active_hours_widget.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/rx/rx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace widget_style;

namespace {

QPushButton *timeButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    app_icon::setIcon(button, QStringLiteral("clock"), 16, kInk);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(uiFont(14, 500));
    button->setStyleSheet(QStringLiteral("QPushButton { color: #1B1B1B; background: white; padding: 12px;"
                                         " border: 1px solid #E5E7EB; border-radius: 8px; }"
                                         "QPushButton:hover { background: #F8FAFC; }"));
    return button;
}

QLabel *greyText(const QString &text, qreal size, int weight, qreal opacity, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, withOpacity(kHintGrey, opacity));
    label->setPalette(palette);
    return label;
}

} // namespace

QString ActiveHoursWidget::timeText(const QTime &time)
{
    // An invalid QTime gives an empty text.
    return time.toString(QStringLiteral("HH:mm"));
}

ActiveHoursWidget::ActiveHoursWidget(platform::Rx<QTime> &start, platform::Rx<QTime> &end, QWidget *parent)
    : QWidget(parent)
    , m_start(start)
    , m_end(end)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(greyText(tr("Active Hours"), 14, 500, 1.0, this));

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_startButton = timeButton(this);
    m_startButton->setObjectName(QStringLiteral("startTime"));
    m_endButton = timeButton(this);
    m_endButton->setObjectName(QStringLiteral("endTime"));
    // Equal stretch factors share the spare width between the two buttons, while the word between
    // them gets none.
    row->addWidget(m_startButton, 1);
    row->addWidget(greyText(tr("to"), 14, 400, 1.0, this));
    row->addWidget(m_endButton, 1);
    column->addLayout(row);
    column->addWidget(greyText(tr("Agent will pause activity outside these hours"), 12, 400, 0.67, this));

    // Nothing awaits the returned task: a QCoro coroutine starts at once and runs on after its
    // Task object is gone.
    connect(m_startButton, &QPushButton::clicked, this, [this] { pick(m_start); });
    connect(m_endButton, &QPushButton::clicked, this, [this] { pick(m_end); });
    m_start.watch(this, [this] { refresh(); });
    m_end.watch(this, [this] { refresh(); });
    // Sets the first texts without relying on the watchers to report the current values.
    refresh();
}

void ActiveHoursWidget::refresh()
{
    m_startButton->setText(timeText(m_start.value()));
    m_endButton->setText(timeText(m_end.value()));
}

QCoro::Task<> ActiveHoursWidget::pick(platform::Rx<QTime> &time)
{
    // Both guards are taken before the wait, because the widget or the observable can be destroyed
    // while the picker is open; time may be touched afterwards only if they still hold.
    QPointer<ActiveHoursWidget> self(this);
    const platform::RxGuard kept = time.guard(); // the times are the agent controller's
    const auto chosen = co_await PlatformPickers::pickTime(this, time.value());
    // An empty result leaves the time as it was.
    if (self && kept && chosen)
        time.set(*chosen);
}
