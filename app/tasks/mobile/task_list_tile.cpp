/*
 * Builds one card of the mobile task list: type disc, title, due text or completed check,
 * assignee, and chips for status and priority. The texts are set once in the constructor;
 * afterwards setSelection() switches the look between normal, picking and picked. The card changes
 * no task itself: a tap, a long press or a choice on a chip leaves it as a signal. drawsSame()
 * compares two tasks by what a card shows of them.
 */
#include "app/tasks/mobile/task_list_tile.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/core/svg_gen_image.h"
#include "app/tasks/mobile/task_screen.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/priority_dropdown.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/clock/clock.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDisc = 40;
const QColor kCompletedGreen = QColor::fromRgba(0xFF009056);

// A white check drawn into `box`.
void paintCheck(QPainter &p, const QRectF &box, const QColor &colour)
{
    // The points are fractions of the box, so one shape serves both sizes. In the 40 pixel disc
    // the tick runs from (11.2, 20.8) through (17.6, 27.2) to (29.6, 14.4) with a pen 3.6 wide; in
    // the 20 pixel check all of that is halved.
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.28, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.44, box.top() + box.height() * 0.68);
    tick.lineTo(box.left() + box.width() * 0.74, box.top() + box.height() * 0.36);
    p.setPen(QPen(colour, box.width() * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// The type icon in its colour on a disc of that colour at alpha 25; while
// picking, a check on blue (picked) or on light blue (not picked). `state`
// answers whether the list is picking and whether this card is picked.
QWidget *typeDisc(const Task &task, std::function<std::pair<bool, bool>()> state)
{
    const QColor colour = TaskController::taskTypeColor(task.taskType);
    const QString icon = TaskController::taskTypeIcon(task.taskType);
    // The colour and icon path are captured as copies because painting happens long after the
    // `task` reference was passed in. The selection is asked for on each paint instead, so a
    // change needs only an update() of the disc.
    auto *disc = new PaintedWidget([colour, icon, state](QPainter &p, QWidget &self) {
        const auto [selecting, selected] = state();
        const QRectF box(0, 0, kDisc, kDisc);
        p.setPen(Qt::NoPen);
        if (selecting) {
            p.setBrush(QColor::fromRgba(selected ? 0xFF2196F3 : 0x332196F3));
            p.drawEllipse(box);
            paintCheck(p, box, selected ? Qt::white : QColor::fromRgba(0xFF2196F3));
            return;
        }
        QColor ground = colour;
        ground.setAlpha(25);
        p.setBrush(ground);
        p.drawEllipse(box);
        // The image is made for the screen's pixel ratio to stay sharp on dense displays. It is
        // centred, since (40 - 20) / 2 is 10; when no image comes back, the plain disc remains.
        const QImage image = SvgGenImage(icon).image({colour, 20, 20}, self.devicePixelRatioF());
        if (!image.isNull())
            p.drawImage(QRectF(10, 10, 20, 20), image);
    });
    disc->setObjectName(u"taskTypeDisc"_s);
    disc->setProperty("iconPath", icon);
    disc->setFixedSize(kDisc, kDisc);
    return disc;
}

// The green disc with a white check of a completed task.
QWidget *completedCheck()
{
    auto *check = new PaintedWidget([](QPainter &p, QWidget &self) {
        const QRectF box(self.rect());
        p.setPen(Qt::NoPen);
        p.setBrush(kCompletedGreen);
        p.drawEllipse(box);
        paintCheck(p, box, Qt::white);
    });
    check->setObjectName(u"completedCheck"_s);
    check->setFixedSize(20, 20);
    return check;
}

// Sets the starting value before the constructor attaches its callback, so that value cannot be
// emitted as a choice of the user. The chip has no parent yet; the layout it is added to hands it
// to the card.
PriorityDropdown *optionChip(platform::RxList<DropdownOptionModel> &options, const QString &prefix,
                             const QString &fallback, const QString &value)
{
    PriorityDropdown::Settings settings;
    settings.prefix = prefix;
    settings.fallbackLabel = fallback;
    settings.menuHeight = TaskListTile::kChipMenuHeight;
    auto *chip = new PriorityDropdown(settings);
    chip->bindOptions(options);
    chip->setValue(value);
    return chip;
}

} // namespace

TaskListTile::TaskListTile(TaskController &controller, const Task &task, QWidget *parent)
    : QWidget(parent), m_task(task)
{
    setObjectName(u"taskListTile"_s);
    // A QWidget subclass does not paint a style sheet background or border without this attribute,
    // so the card's frame would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 10);
    row->setSpacing(12);
    // Reads the members at paint time, so the disc follows setSelection() without holding a
    // selection state of its own.
    m_disc = typeDisc(task, [this] { return std::pair{m_selecting, m_selected}; });
    row->addWidget(m_disc, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    m_title = new ElidedLabel(task.title.isEmpty() ? u"Untitled Task"_s : task.title);
    m_title->setObjectName(u"taskTileTitle"_s);
    m_title->setStyleSheet(u"font-size:16px;font-weight:600;color:#111827;"_s);
    top->addWidget(m_title, 1);
    // Case does not matter here: "Completed" and "completed" both show the check. A completed task
    // shows no due text, even if it has a date.
    m_completed = task.status.compare(u"completed"_s, Qt::CaseInsensitive) == 0;
    if (m_completed) {
        top->addWidget(completedCheck());
    } else if (task.dueDate && !task.dueDate->isEmpty()) {
        const QDateTime due = QDateTime::fromString(*task.dueDate, Qt::ISODate);
        // A date that can't be parsed adds no label. The text is relative to the moment the card
        // is built and does not move on by itself.
        if (due.isValid()) {
            m_due = platform::plainLabel(relativeDueText(due, platform::Clock::currentDateTime()));
            m_due->setObjectName(u"taskTileDue"_s);
            m_due->setStyleSheet(u"font-size:12px;color:#6B7280;"_s);
            top->addWidget(m_due);
        }
    }
    top->addWidget(app_icon::view(u"arrow_right_small"_s, 16, QColor(0x9CA3AF)));
    column->addLayout(top);

    if (task.assignedToDetail) {
        auto *who = new QHBoxLayout;
        who->setSpacing(0);
        QLabel *caption = platform::plainLabel(u"Assigned: "_s);
        caption->setStyleSheet(u"font-size:13px;color:#6B7280;"_s);
        who->addWidget(caption);
        m_assignee = new ElidedLabel(task.assignedToDetail->name);
        m_assignee->setObjectName(u"taskTileAssignee"_s);
        m_assignee->setStyleSheet(u"font-size:13px;font-weight:600;color:#1F2937;"_s);
        who->addWidget(m_assignee, 1);
        column->addLayout(who);
    }

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_status = optionChip(controller.taskStatusOptions, u"Status"_s, u"To Do"_s, task.status);
    m_status->setObjectName(u"taskStatusChip"_s);
    m_status->setOnChanged([this](const QString &value) { emit statusChosen(value); });
    chips->addWidget(m_status);
    m_priority = optionChip(controller.taskPriorityOptions, u"Priority"_s, u"Low"_s, task.priority);
    m_priority->setObjectName(u"taskPriorityChip"_s);
    m_priority->setOnChanged([this](const QString &value) { emit priorityChosen(value); });
    chips->addWidget(m_priority);
    chips->addStretch(1);
    column->addLayout(chips);
    row->addLayout(column, 1);
    // Has to come last: it uses the disc and both chips, and its first call gives the card its
    // style sheet.
    setSelection(controller.isSelectionMode(), controller.selectedTaskIds().contains(task.id));
}

// Repeated calls with the same state return early, which saves parsing the style sheet again.
// m_styled lets the first call through even when it asks for the state the members already hold.
void TaskListTile::setSelection(bool selecting, bool selected)
{
    if (m_styled && selecting == m_selecting && selected == m_selected)
        return;
    m_styled = true;
    m_selecting = selecting;
    m_selected = selected;
    // Uses the same two blues as the painter of the disc, so the colours must be changed in both
    // places. Outside picking it is the full type colour, without the low alpha that is painted.
    m_discColor = selecting ? QColor::fromRgba(selected ? 0xFF2196F3 : 0x332196F3)
                            : TaskController::taskTypeColor(m_task.taskType);
    setStyleSheet(selected ? u"#taskListTile{background:rgba(33,150,243,0.08);border:1px solid rgba(33,150,243,0.3);"
                             "border-radius:12px;}"_s
                           : u"#taskListTile{background:white;border:1px solid #E5E7EB;border-radius:12px;}"_s);
    // While picking cards a tap on a chip picks the card instead.
    for (QWidget *chip : {static_cast<QWidget *>(m_status), static_cast<QWidget *>(m_priority)})
        chip->setAttribute(Qt::WA_TransparentForMouseEvents, selecting);
    m_disc->update();
}

// Covers what the constructor puts on the card, plus the id. Anything new shown there must be
// compared here too, or a change to it will go unnoticed. A missing assignee differs from one with
// an empty name, because only the latter gets a row.
bool TaskListTile::drawsSame(const Task &a, const Task &b)
{
    const auto assignee = [](const Task &task) {
        return task.assignedToDetail ? std::optional<QString>(task.assignedToDetail->name) : std::nullopt;
    };
    return a.id == b.id && a.title == b.title && a.status == b.status && a.priority == b.priority
        && a.taskType == b.taskType && a.dueDate == b.dueDate && assignee(a) == assignee(b);
}

QString TaskListTile::titleText() const { return m_title->text(); }
QString TaskListTile::dueText() const { return m_due ? m_due->text() : QString(); }
QString TaskListTile::assigneeText() const { return m_assignee ? m_assignee->text() : QString(); }

void TaskListTile::mousePressEvent(QMouseEvent *event) { m_press.press(event); }

// The press is judged on release: no signal goes out while the finger is still down, however long
// it is held. A hold of exactly kLongPressMs already counts as long, and a release for which the
// tracker gives no time is ignored.
void TaskListTile::mouseReleaseEvent(QMouseEvent *event)
{
    const std::optional<qint64> held = m_press.release(event, rect());
    if (!held)
        return;
    if (*held >= kLongPressMs)
        emit longPressed();
    else
        emit tapped();
}
