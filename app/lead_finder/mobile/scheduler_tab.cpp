/*
 * Lists the scheduled runs as cards, with spinner, failure and empty pages for when there are
 * none, and a round add button floating above. The controller holds the schedules; its list,
 * loading flag and error text are watched, and a change to one of them queues a rebuild() that
 * updates the cards and then picks the page. A card's switch goes to the controller, while a tap
 * on the rest of the card or on the add button emits editorRequested. Cards are keyed by schedule
 * id, and one whose switch alone changed is updated in place.
 */
#include "app/lead_finder/mobile/scheduler_tab.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/mobile/lead_finder_expandable.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QFrame *schedulerDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #E2E8F0; border: none;"_s);
    return line;
}

// A card that reacts to a tap anywhere but its switch.
class SchedulerCard : public QPushButton
{
public:
    // Builds a button that carries a whole layout instead of a text. The callback gets the
    // switch's new state, true for on, when the user flips it.
    SchedulerCard(const FindLeadsScheduleModel &schedule, std::function<void(bool)> onSwitch)
    {
        setObjectName(u"schedulerCard"_s);
        setProperty("scheduleId", schedule.id);
        setCursor(Qt::PointingHandCursor);
        // The card takes the list's width, whatever its texts ask for.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setStyleSheet(u"#schedulerCard { background: white; border: 1px solid #E2E8F0; border-radius: 12px; text-align: left; }"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(0);
        auto *header = new QHBoxLayout;
        header->setSpacing(6);
        QLabel *name = lead_cards::plainLabel(schedule.name.isEmpty() ? u"Unnamed Schedule"_s : schedule.name,
                                      u"color: #111827; font-weight: 600; font-size: 14px;"_s);
        // Where the row is short, the name and the profile's badge share it,
        // each cut with "…"; the frequency stays whole.
        name->setMinimumWidth(40);
        header->addWidget(name);
        QLabel *frequency = lead_cards::cardBadge(schedule.frequency, u"#2196F3"_s);
        frequency->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        header->addWidget(frequency, 0, Qt::AlignVCenter);
        QLabel *profile = lead_cards::cardBadge(schedule.userIcpName, u"#FF9500"_s);
        profile->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        header->addWidget(profile, 0, Qt::AlignVCenter);
        m_switch = new LeadFinderSwitch(schedule.active);
        m_switch->setObjectName(u"scheduleActive"_s);
        QObject::connect(m_switch, &QAbstractButton::toggled, this, [onSwitch](bool on) { onSwitch(on); });
        header->addWidget(m_switch);
        column->addLayout(header);
        column->addSpacing(10);
        column->addWidget(schedulerDivider());
        column->addSpacing(10);
        auto *stats = new QHBoxLayout;
        const QList<std::tuple<QString, QString, QString>> figures{
            {u"clock.svg"_s, SchedulerTab::formatRunTime(schedule.runTime), u"Run Time"_s},
            {u"person_add.svg"_s, QString::number(schedule.cap), u"Cap"_s},
            {u"circle_check.svg"_s, QString::number(schedule.lastFound), u"Last Found"_s},
            {schedule.notify ? u"bell_ringing.svg"_s : u"bell_off.svg"_s, schedule.notify ? u"On"_s : u"Off"_s, u"Notify"_s}};
        for (const auto &[icon, value, label] : figures) {
            // The separator goes before each figure but the first, so the four figures get three
            // separators.
            if (stats->count() > 0)
                stats->addWidget(lead_cards::verticalSeparator());
            stats->addWidget(lead_cards::stat(icon, value, label), 1);
        }
        column->addLayout(stats);
        column->addSpacing(10);
        column->addWidget(schedulerDivider());
        column->addSpacing(8);
        // A schedule that has not run yet has no time to format and reads "Last run: Never".
        const QString lastRun = schedule.lastRunAt ? lead_cards::localStamp(*schedule.lastRunAt) : u"Never"_s;
        column->addWidget(lead_cards::plainLabel(u"Last run: "_s + lastRun, u"color: #6B7280; font-size: 11px;"_s));
        // A label lying over the button could keep a click from counting as the card's own, so the
        // labels let the mouse through. The switch is no label and keeps its taps. This has to
        // stay last: findChildren() sees just the labels that are already in the card.
        for (QLabel *label : findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QAbstractButton *activeSwitch() const { return m_switch; }
    // Takes a change of the schedule in place when only its switch moved.
    bool follow(const FindLeadsScheduleModel &was, const FindLeadsScheduleModel &now)
    {
        // The new schedule is given the old switch state and compared with the old one, so any
        // other difference shows up. A change of active alone is taken here; a cap going from 10
        // to 20 returns false and leaves the card untouched.
        FindLeadsScheduleModel same = now;
        same.active = was.active;
        if (!(same == was))
            return false;
        // Without the blocker setChecked() would emit toggled, and a change that came from the
        // controller would be sent back to it as if the user had tapped.
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(now.active);
        m_switch->update();
        return true;
    }
    // A push button works out its size from its text and icon and takes no account of a layout.
    // The card has neither, so without these two overrides it would be far too small for its
    // contents.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

private:
    QAbstractButton *m_switch = nullptr;
};

} // namespace

// Turns "14:30" into "02:30 PM". Seconds are dropped, so "14:30:00" gives the same, and whatever
// is not a time, such as "25:10", "noon" or an empty text, comes back as it was given.
QString SchedulerTab::formatRunTime(const QString &runTime)
{
    const QStringList parts = runTime.split(u':');
    if (parts.size() < 2)
        return runTime;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.at(0).toInt(&hourOk);
    const int minute = parts.at(1).toInt(&minuteOk);
    const QTime time(hour, minute);
    // toInt() returns 0 on failure, so without the two flags "ab:30" would pass for half past
    // midnight.
    if (!hourOk || !minuteOk || !time.isValid())
        return runTime;
    // A fixed locale keeps the AM and PM marks the same on every device, whatever its language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, u"hh:mm AP"_s);
}

SchedulerTab::SchedulerTab(FindLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"SchedulerTab"_s);
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(this);
    body->addWidget(m_states);
    m_loading = lead_cards::spinnerPane();
    m_states->addWidget(m_loading);
    m_failed = new DtLoadErrorPanel(u"schedules"_s,
                                    [this] { [[maybe_unused]] auto loading = m_controller.fetchSchedules(true); });
    m_failed->setObjectName(u"schedulerLoadError"_s);
    m_states->addWidget(m_failed);
    EmptyStateWidget::Options options;
    options.description = u"Scheduled runs will appear here."_s;
    m_empty = new EmptyStateWidget(u"No schedules yet"_s, options);
    m_states->addWidget(m_empty);

    // The cards, each kept while its schedule is unchanged: a switch turned
    // on one card leaves the list where it was.
    auto *cards = new QWidget;
    cards->setObjectName(u"schedulerCards"_s);
    auto *column = new QVBoxLayout(cards);
    // The add button is 56 high and sits 16 above the bottom edge, so it covers up to 72. A margin
    // of 88 lets the last card scroll 16 clear of it.
    column->setContentsMargins(16, 12, 16, 88);
    column->setSpacing(10);
    column->addStretch();
    m_cards.emplace(
        column, [](const FindLeadsScheduleModel &schedule) { return schedule.id; },
        [this](const FindLeadsScheduleModel &schedule) { return makeCard(schedule); },
        // A card whose schedule changed only by its switch follows in place.
        [](QWidget *row, const FindLeadsScheduleModel &was, const FindLeadsScheduleModel &now) {
            // The cast holds because makeCard() makes every row. SchedulerCard has no Q_OBJECT, so
            // qobject_cast could not name it; a builder returning another type would break this
            // line.
            return static_cast<SchedulerCard *>(row)->follow(was, now);
        });
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"schedulerScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(cards);
    FindLeadsController *ctrl = &m_controller;
    m_refreshList = new AppSmartRefresh(
        scroll, {.guard = this,
                 .refresh = [ctrl] { return ctrl->fetchSchedules(true); },
                 .failed = [ctrl] { return !ctrl->schedulesError().isEmpty(); }});
    m_states->addWidget(m_refreshList);

    // A child of the tab but in no layout, so that it floats over the pages; placeAddButton() has
    // to position it.
    m_add = new QPushButton(this);
    m_add->setObjectName(u"addSchedule"_s);
    m_add->setToolTip(u"Add schedule"_s);
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(u"#addSchedule { background: #2196F3; border: none; border-radius: 28px; }"_s);
    app_icon::setIcon(m_add, u"plus"_s, 26, Qt::white);
    // No schedule is passed here, whereas a tap on a card passes the one it stands for.
    connect(m_add, &QPushButton::clicked, this, [this] { emit editorRequested(std::nullopt); });
    controller.schedules.watch(this, [this] { queueRebuild(); });
    controller.isLoadingSchedules.watch(this, [this] { queueRebuild(); });
    controller.schedulesError.watch(this, [this] { queueRebuild(); });
    // Schedules already held, or on their way, are used as they are, so making the tab again does
    // not load them twice.
    if (controller.schedules().isEmpty() && !controller.isLoadingSchedules()) {
        [[maybe_unused]] auto loading = controller.fetchSchedules();
    }
    // Called directly and not queued, so the tab has its right page from the start.
    rebuild();
}

QWidget *SchedulerTab::makeCard(const FindLeadsScheduleModel &schedule)
{
    // The handlers keep the id and not the schedule. A card can outlive the values it was made
    // from, so a tap looks up the current schedule and the editor gets, for example, the new
    // switch state. If the id is gone from the list, the tap does nothing.
    const qint64 id = schedule.id;
    auto *card = new SchedulerCard(schedule, [this, id](bool on) {
        [[maybe_unused]] auto toggling = m_controller.toggleScheduleActive(id, on);
    });
    connect(card, &QPushButton::clicked, this, [this, id] {
        for (const FindLeadsScheduleModel &shown : m_controller.schedules())
            if (shown.id == id)
                emit editorRequested(shown);
    });
    return card;
}

void SchedulerTab::queueRebuild()
{
    // A switch's own change reaches here while its card is handling the tap.
    lead_cards::queueOnce(this, m_rebuildQueued, [this] { rebuild(); });
}

// Loading and error count only while the list is empty. With five schedules on screen, a reload or
// a failed refresh leaves the cards where they are instead of replacing them with a spinner or an
// error.
void SchedulerTab::rebuild()
{
    const QList<FindLeadsScheduleModel> &list = m_controller.schedules();
    m_cards->update(list);
    if (list.isEmpty() && m_controller.isLoadingSchedules()) {
        m_state = State::Loading;
        m_states->setCurrentWidget(m_loading);
    } else if (list.isEmpty() && !m_controller.schedulesError().isEmpty()) {
        m_state = State::Failed;
        // The reason is set before the page is brought forward, and again on each rebuild, so a
        // second failure shows its own text.
        m_failed->setReason(m_controller.schedulesError());
        m_states->setCurrentWidget(m_failed);
    } else if (list.isEmpty()) {
        m_state = State::Empty;
        m_states->setCurrentWidget(m_empty);
    } else {
        m_state = State::List;
        m_states->setCurrentWidget(m_refreshList);
    }
    // Adding stays possible on the empty and failure pages; just the spinner page goes without the
    // button.
    m_add->setVisible(m_state != State::Loading);
    placeAddButton();
}

void SchedulerTab::resizeEvent(QResizeEvent *event)
{
    // No layout moves the add button, so each new size has to place it again.
    QWidget::resizeEvent(event);
    placeAddButton();
}

void SchedulerTab::placeAddButton()
{
    // Keeps the button 16 from the right and bottom edges: in a tab of 400 by 600 its corner goes
    // to 328, 528.
    m_add->move(width() - m_add->width() - 16, height() - m_add->height() - 16);
    // The page stack is a sibling that fills the tab, so the button must be above it to be seen
    // and tapped.
    m_add->raise();
}

QStringList SchedulerTab::shownTexts() const
{
    // Reads the page in front only, so texts of the other three pages do not appear.
    return lead_cards::visibleTexts(m_states->currentWidget());
}

QAbstractButton *SchedulerTab::card(qint64 scheduleId) const
{
    // The state kept by rebuild() is the gate: on the other pages no card is on show, so there is
    // none to return.
    if (m_state != State::List)
        return nullptr;
    return qobject_cast<QAbstractButton *>(m_cards->row(scheduleId));
}

QAbstractButton *SchedulerTab::activeSwitch(qint64 scheduleId) const
{
    QAbstractButton *found = card(scheduleId);
    // Found by the object name the card gives its switch. The result is null whenever card() finds
    // nothing.
    return found ? found->findChild<QAbstractButton *>(u"scheduleActive"_s) : nullptr;
}
