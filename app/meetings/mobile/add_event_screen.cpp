/*
 * Shows the event-type form and saves it through the shared MeetingController. Edits in the fields
 * go straight into the controller's working copy, and save() hands over no field values: it asks
 * the controller to create or update, with m_type deciding which. Duration, colour and the busy
 * flags flow back from the controller through watches that redraw the form. The form does not take
 * itself down; it emits closed() and leaves that to the page that opened it.
 */
#include "app/meetings/mobile/add_event_screen.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/meetings/meeting_controller.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/form_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Blank, non-numeric or out-of-range text counts as 0: " 14 " gives 14, "2 weeks" gives 0.
int addEventNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

AddEventScreen::AddEventScreen(std::optional<MeetingTypeModel> meetingTypeModel, QWidget *parent)
    : QWidget(parent), m_ctrl(MeetingController::findOrPut()), m_type(std::move(meetingTypeModel))
{
    setObjectName(u"AddEventScreen"_s);
    setAutoFillBackground(true);
    setStyleSheet(u"QLineEdit,QPlainTextEdit{border:1px solid #D1D5DB;border-radius:8px;padding:10px;background:white;}"_s);
    // A new event type starts from a cleared working copy (the duration
    // stays the last one chosen); an edit copies the type once, here.
    if (m_type) {
        m_ctrl.eventDuration.set(m_type->duration);
        m_ctrl.eventColor.set(m_type->color);
    } else {
        m_ctrl.clearEvent();
    }
    // Read once the branch above has settled the working copy. They serve as placeholders, so they
    // do not follow later changes and are not counted as input.
    const int maxDaysHint = m_ctrl.eventMaxDays();
    const int minNoticeHint = m_ctrl.eventMinNotice();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_saveAction = new small_form::SaveAction({}, this);
    m_save = qobject_cast<QPushButton *>(m_saveAction->button());
    m_save->setObjectName(u"saveEvent"_s);
    SecondaryAppBarOptions options;
    options.actions = {m_saveAction};
    options.showBackButton = true;
    options.onBackPressed = [this] { emit closed(); };
    auto *bar = CustomAppBar::secondary(m_type ? u"Edit Event Types"_s : u"Create Event Type"_s, options);
    m_title = bar->titleLabel();
    column->addWidget(bar);

    QScrollArea *scroll = plainScroll();
    auto *form = new QWidget;
    auto *rows = new QVBoxLayout(form);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(8);
    rows->addWidget(label(u"Event Name *"_s));
    m_inputs.name = new QLineEdit(m_type ? m_type->name : QString());
    m_inputs.name->setObjectName(u"eventName"_s);
    m_inputs.name->setPlaceholderText(u"Enter event name"_s);
    rows->addWidget(m_inputs.name);
    m_inputs.nameError = new QLabel(u"Please enter event name"_s);
    m_inputs.nameError->setStyleSheet(u"color:#FF3D00;font-size:12px;"_s);
    m_inputs.nameError->hide();
    rows->addWidget(m_inputs.nameError);
    // Spaces alone go into the working copy but do not clear the message, since the test is on the
    // trimmed text.
    connect(m_inputs.name, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_ctrl.eventName.set(text);
        if (!text.trimmed().isEmpty())
            m_inputs.nameError->hide();
    });

    rows->addWidget(label(u"Event Duration"_s));
    m_duration = new QPushButton;
    m_duration->setObjectName(u"eventDuration"_s);
    m_duration->setStyleSheet(u"QPushButton{text-align:left;border:1px solid #D1D5DB;border-radius:8px;padding:10px;"
                              "background:white;}"_s);
    m_ctrl.eventDuration.watch(this, [this](int minutes) { m_duration->setText(QString::number(minutes) + u" min"_s); });
    m_duration->setText(QString::number(m_ctrl.eventDuration()) + u" min"_s);
    app_icon::trailing(m_duration, u"arrow_down"_s, 18, QColor(0x6B7280));
    connect(m_duration, &QPushButton::clicked, this, [this] {
        // The coroutine gets its pointers as parameters, which are copied into its frame. As
        // captures they would belong to the temporary lambda, which is gone after this statement
        // while the sheet is still open.
        [](QPointer<AddEventScreen> self, QPointer<MeetingController> ctrl) -> QCoro::Task<void> {
            auto picking = CustomBottomSheet::showSingle<int>(
                self, [](const int &minutes) { return QString::number(minutes) + u" min"_s; },
                MeetingController::durationOptions(), u"Select Duration"_s);
            // No value means nothing was picked, and the duration stays as it was.
            const auto minutes = co_await picking;
            // The route's controller may be gone once the sheet closes.
            if (self && ctrl && minutes)
                ctrl->eventDuration.set(*minutes);
        }(this, &m_ctrl);
    });
    rows->addWidget(m_duration);

    rows->addWidget(label(u"Event Max Days in Future"_s));
    m_inputs.maxDays = new QLineEdit(m_type ? QString::number(m_type->maxDaysInFuture) : QString());
    m_inputs.maxDays->setObjectName(u"maxDays"_s);
    m_inputs.maxDays->setPlaceholderText(QString::number(maxDaysHint));
    rows->addWidget(m_inputs.maxDays);
    connect(m_inputs.maxDays, &QLineEdit::textChanged, this, [this](const QString &text) { m_ctrl.eventMaxDays.set(addEventNumber(text)); });
    rows->addWidget(label(u"Event Min Notice Hours"_s));
    m_inputs.minNotice = new QLineEdit(m_type ? QString::number(m_type->minNoticeHours) : QString());
    m_inputs.minNotice->setObjectName(u"minNotice"_s);
    m_inputs.minNotice->setPlaceholderText(QString::number(minNoticeHint));
    rows->addWidget(m_inputs.minNotice);
    connect(m_inputs.minNotice, &QLineEdit::textChanged, this, [this](const QString &text) { m_ctrl.eventMinNotice.set(addEventNumber(text)); });
    rows->addWidget(label(u"Event Description"_s));
    m_inputs.description = new QPlainTextEdit(m_type ? m_type->description : QString());
    m_inputs.description->setObjectName(u"eventDescription"_s);
    m_inputs.description->setPlaceholderText(u"Enter event description"_s);
    m_inputs.description->setFixedHeight(100);
    connect(m_inputs.description, &QPlainTextEdit::textChanged, this,
            [this] { m_ctrl.eventDescription.set(m_inputs.description->toPlainText()); });
    rows->addWidget(m_inputs.description);

    rows->addWidget(label(u"Select Event Color"_s));
    auto *colors = new QWidget;
    auto *flow = new FlowLayout(colors, 10, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &color : MeetingController::eventColors()) {
        auto *square = new QPushButton;
        square->setObjectName(u"colorSquare"_s);
        // The colour is kept on the button so that refreshColors and outlinedColor can tell the
        // squares apart without a second list.
        square->setProperty("color", color);
        square->setFixedSize(50, 50);
        connect(square, &QPushButton::clicked, this, [this, color] { m_ctrl.eventColor.set(color); });
        flow->addWidget(square);
        m_inputs.colors.append(square);
    }
    rows->addWidget(colors);
    rows->addStretch(1);
    // Comes after the layout is in place, which QScrollArea expects of a widget it is given.
    scroll->setWidget(form);
    column->addWidget(scroll, 1);
    m_ctrl.eventColor.watch(this, [this] { refreshColors(); });
    refreshColors();

    // Both flags are read whichever one changed, so one going off does not end the busy state
    // while the other is on.
    auto busy = [this] {
        m_saveAction->setBusy(m_ctrl.isEventSaving() || m_ctrl.isUpdating());
    };
    m_ctrl.isEventSaving.watch(this, busy);
    m_ctrl.isUpdating.watch(this, busy);
    busy();
    // The click does not wait for the save: dropping a QCoro task leaves its coroutine running.
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
}

void AddEventScreen::mousePressEvent(QMouseEvent *event)
{
    // Touches the focus only if it lies inside this form, so a field elsewhere in the window keeps
    // its cursor.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

QString AddEventScreen::title() const { return m_title ? m_title->text() : QString(); }

// Relies on the marks refreshColors leaves on the buttons, so the answer is empty when the working
// colour is not among the offered ones.
QString AddEventScreen::outlinedColor() const
{
    for (QPushButton *square : m_inputs.colors)
        if (square->property("outlined").toBool())
            return square->property("color").toString();
    return QString();
}

void AddEventScreen::refreshColors()
{
    for (QPushButton *square : m_inputs.colors) {
        const QString color = square->property("color").toString();
        // An exact text comparison: the same colour written in other letter case gets no outline.
        const bool outlined = color == m_ctrl.eventColor();
        square->setProperty("outlined", outlined);
        square->setStyleSheet(u"QPushButton{background:%1;border-radius:4px;border:%2;}"_s.arg(
            MeetingController::swatchColor(color).name(), outlined ? u"2px solid black"_s : u"none"_s));
    }
}

// Gives false without a request when the name check fails, else the controller's result. The id is
// read before the wait, and the result is returned even if the form has gone by then.
QCoro::Task<bool> AddEventScreen::save()
{
    if (!m_inputs.checkName())
        co_return false;
    const QPointer<AddEventScreen> self(this);
    const QPointer<MeetingController> controller(&m_ctrl);
    const bool saved = m_type ? co_await controller->updateEvent(m_type->id) : co_await controller->saveEvent();
    // Either object may have been destroyed during the wait, so no member is touched before this
    // test.
    if (!self || !controller)
        co_return saved;
    if (saved) {
        // Started before closed(), whose receiver may schedule this form for deletion; the reload
        // runs on the controller and does not need the form.
        [[maybe_unused]] auto reload = controller->getEventType();
        emit closed();
    } else {
        PlainSnackBar::show(this, controller->eventErrorMessage().isEmpty() ? u"Operation failed"_s
                                                                           : controller->eventErrorMessage());
    }
    co_return saved;
}
