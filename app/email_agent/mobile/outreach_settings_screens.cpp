/*
 * Builds three touch pages for the outreach agent's settings: discovery frequency, outreach
 * schedule and company search filters. The pages keep no settings of their own: a control shows a
 * reactive field of the shared OutreachSettingsController, writes edits back to that field, and is
 * redrawn by a watcher on it. A page first makes its bottom bar, then calls outreachPage, which
 * places the bar and returns the column the page fills with cards. Pickers and option sheets run
 * as coroutines, so they hold guarded pointers to the controller and to the tapped widget and
 * check them again after the wait.
 */
#include "app/email_agent/mobile/outreach_settings_screens.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/email_agent/mobile/email_leads_tab.h"
#include "app/email_agent/outreach_settings_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/chip_input_field.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/clock/clock.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using email_agent_ui::label;

namespace {

// Holds the replacement for the real time picker in a function-local static and returns it by
// reference, so one accessor serves both reading and setting. The function is empty until
// setTimePickerForTests fills it, and outreachPickTime takes an empty one to mean the platform
// picker.
std::function<QCoro::Task<std::optional<QTime>>(QWidget *)> &outreachTimePicker()
{
    static std::function<QCoro::Task<std::optional<QTime>>(QWidget *)> picker;
    return picker;
}

// The date twin of outreachTimePicker: empty means that outreachPickDate goes to the platform
// picker.
std::function<QCoro::Task<std::optional<QDate>>(QWidget *)> &outreachDatePicker()
{
    static std::function<QCoro::Task<std::optional<QDate>>(QWidget *)> picker;
    return picker;
}

// The time picker opens at the time of day now, not at the shown time.
QCoro::Task<std::optional<QTime>> outreachPickTime(QWidget *anchor)
{
    // An empty std::function tests as false, and calling one would throw, so this check both
    // chooses the picker and guards the call.
    if (outreachTimePicker())
        co_return co_await outreachTimePicker()(anchor);
    const QTime now = platform::Clock::currentDateTime().time();
    co_return co_await PlatformPickers::pickTime(anchor, now);
}

// Yields the picked date, or nullopt when the picker gives none; callers leave their field as it
// was in that case. As with the time picker, the shown date is not passed on: the platform picker
// is handed today's date from platform::Clock, along with 1 January 2018 and 1 January 2030.
QCoro::Task<std::optional<QDate>> outreachPickDate(QWidget *anchor)
{
    if (outreachDatePicker())
        co_return co_await outreachDatePicker()(anchor);
    const QDate today = platform::Clock::currentDateTime().date();
    co_return co_await PlatformPickers::pickDate(anchor, QDate(2018, 1, 1), today, QDate(2030, 1, 1));
}

// The single way the pages and helpers here reach the controller. Helpers such as outreachPage and
// outreachBottomBar call it themselves instead of taking a parameter, so they rely on it giving
// the same object that the page binds its fields to.
OutreachSettingsController &outreachCtrl()
{
    return OutreachSettingsController::findOrPut();
}

// A text field of the controller: a page that sets one after a wait (a
// picker, a sheet) reaches it through the controller's guard.
using OutreachText = platform::RxString OutreachSettingsController::*;

// Sets `field` to `value` when the controller is still there.
void outreachSet(const QPointer<OutreachSettingsController> &ctrl, OutreachText field, const QString &value)
{
    // A QPointer turns null when its object is deleted, so a picker that closes after the
    // controller is gone ends here without effect.
    if (ctrl)
        ((*ctrl).*field).set(value);
}

// The page frame: the bar, a scrolling column and the bottom bar.
QVBoxLayout *outreachPage(QWidget *page, const QString &name, const QString &title, QWidget *bottom)
{
    page->setObjectName(name);
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // id selector in the sheet keeps the grey off the child widgets, and it matches only while the
    // object name stays `name`.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(u"QWidget#%1{background:#F5F6F8;}"_s.arg(name));
    auto *frame = new QVBoxLayout(page);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // The bar goes on the outer frame, not into the form below, so the title stays on screen while
    // a failed load takes the form's place.
    frame->addWidget(email_agent_ui::settingsBar(title, page));
    // The fields and their actions, or in their place the failed load of the
    // record they edit: no blank form to save over it.
    auto *form = new QWidget;
    auto *formColumn = new QVBoxLayout(form);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(0);
    QVBoxLayout *column = nullptr;
    // The scroll helper hands back its inner column through the last argument. `column` is null
    // before this call, so the margins and spacing can be set only after it.
    formColumn->addWidget(email_agent_ui::scroll(page, name + u"Inner"_s, u"#F5F6F8"_s, &column), 1);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // Added below the scroll area with no stretch: the buttons stay in view while the fields
    // scroll, and being part of the form they give way with it to a failed load.
    formColumn->addWidget(bottom);
    OutreachSettingsController &c = outreachCtrl();
    const QPointer<OutreachSettingsController> ctrl(&c);
    auto *loaded = new DtLoadedSection(u"the settings"_s, form, [ctrl] {
        // The retry starts a new load and drops the task handle. A QCoro task starts running when
        // it is called and goes on after its handle is gone, so nothing has to wait for it here.
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->loadAll();
    });
    loaded->setObjectName(u"outreachSettingsBody"_s);
    // Later failures, and their clearing, arrive through the watcher. The direct call after it
    // covers a failure that is already set when the page opens.
    c.settingsFailure.watch(loaded, [loaded](const std::optional<QString> &failure) { loaded->showFailure(failure); });
    loaded->showFailure(c.settingsFailure());
    frame->addWidget(loaded, 1);
    return column;
}

// Makes an empty white card; the caller adds the layout. The style is bound to the object name
// because QLabel is itself a QFrame: a bare QFrame selector would draw the border round every
// label in the card as well.
QFrame *outreachCard(QWidget *parent, const QString &name = u"outreachCard"_s)
{
    auto *card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(u"QFrame#%1{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:12px;}"_s.arg(name));
    return card;
}

// A switch that shows `flag` and sets it when flipped.
QCheckBox *outreachSwitch(platform::RxBool &flag, QWidget *parent, const QString &name)
{
    auto *box = new SwitchBox({}, parent);
    box->setObjectName(name);
    box->setOnColor(QColor(0x1E, 0x88, 0xE5));
    // The flag is the source and the box its view: a change made elsewhere, such as by a load,
    // comes in here, while a flip by the user goes out through the toggled handler below.
    flag.watch(box, [box](bool on) {
        // setChecked emits toggled when the state changes, and that handler would set the flag
        // again from inside its own notification. Blocking the signals for this call cuts the
        // loop.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    });
    // Sets the first state before toggled is connected, so building the switch does not write to
    // the flag.
    box->setChecked(flag());
    // The flag is captured by reference, so it must outlive the box; the callers here pass fields
    // of the controller.
    QObject::connect(box, &QCheckBox::toggled, box, [&flag](bool on) { flag.set(on); });
    return box;
}

// Title over subtitle with a switch at the right end.
QFrame *outreachToggleCard(const QString &title, const QString &subtitle, platform::RxBool &flag, QWidget *parent,
                           const QString &name, const QString &cardName = u"outreachCard"_s)
{
    // The card's white look is keyed to its name: it is named here, once.
    auto *card = outreachCard(parent, cardName);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    auto *texts = new QVBoxLayout;
    for (QLabel *line : {label(title, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s),
                         label(subtitle, u"font-size:12px;color:#6B7280;border:none;"_s)}) {
        line->setWordWrap(true);
        texts->addWidget(line);
    }
    // The labels were made without a parent. Adding their layout to the card's row gives them the
    // card as parent, which then owns them.
    row->addLayout(texts, 1);
    row->addWidget(outreachSwitch(flag, card, name));
    return card;
}

// A bordered field with a clock showing `member`; a tap picks a new time.
QPushButton *outreachTimeField(OutreachText member, QWidget *parent, const QString &name)
{
    // The click handler keeps this guarded pointer and the member pointer rather than a reference
    // to the field, because the picker may stay open longer than the controller lives. The
    // reference below serves only while the button is being built.
    const QPointer<OutreachSettingsController> ctrl(&outreachCtrl());
    platform::RxString &field = (*ctrl).*member;
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton{text-align:left;padding:10px 12px;border:1px solid #E2E8F0;border-radius:8px;background:#FFFFFF;color:#1F2937;font-size:14px;}"_s);
    app_icon::setIcon(button, u"clock"_s, 16, QColor(0x64, 0x74, 0x8B));
    app_icon::trailing(button, u"arrow_right_small"_s, 16, QColor(0x94, 0xA3, 0xB8), 12);
    // QPushButton reads an ampersand in its text as a shortcut marker, so the stored text goes
    // through mnemonicSafe here and in the first setText below.
    field.watch(button, [button](const QString &text) { button->setText(platform::mnemonicSafe(text)); });
    button->setText(platform::mnemonicSafe(field()));
    QObject::connect(button, &QPushButton::clicked, button, [button, ctrl, member] {
        // The button, guard and member are passed as arguments and not captured. A coroutine
        // copies its parameters into its frame, but captures live in the lambda object, which is
        // gone once this statement ends, while the coroutine may still be waiting for the picker.
        [](QPushButton *anchor, QPointer<OutreachSettingsController> owner, OutreachText target) -> QCoro::Task<void> {
            const QPointer<QPushButton> alive(anchor);
            const std::optional<QTime> picked = co_await outreachPickTime(anchor);
            // Nothing is written if the button was destroyed during the wait or no time was
            // chosen. Otherwise the field gets display text, for example "1:30 PM" for 13:30, and
            // its watcher rewrites the button.
            if (alive && picked)
                outreachSet(owner, target, outreach_pages::displayTime(*picked));
        }(button, ctrl, member);
    });
    return button;
}

// "Run Now" and the primary button twice as wide, over a white bar.
QWidget *outreachBottomBar(const QString &secondary, std::function<void()> onSecondary, const QString &primary,
                           std::function<void()> onPrimary, const QString &name)
{
    // Palette, not a style sheet: the buttons colour their labels by palette.
    auto *holder = new QWidget;
    auto *stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto *line = new QFrame(holder);
    line->setFixedHeight(1);
    // A palette's Window colour is painted only when the widget fills its own background; without
    // this the line would not show. The bar below needs it for the same reason.
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, QColor(0xE5, 0xE7, 0xEB));
    line->setPalette(linePalette);
    stack->addWidget(line);
    auto *bar = new QWidget(holder);
    bar->setObjectName(name);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(barPalette);
    stack->addWidget(bar);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 14);
    row->setSpacing(10);
    auto *left = new PrimaryButton(secondary, bar);
    left->setObjectName(name + u"Secondary"_s);
    left->setColor(Qt::white);
    left->setBorderColor(QColor(0xD1, 0xD5, 0xDB));
    left->setTextColor(QColor(0x1F, 0x29, 0x37));
    left->setAction(std::move(onSecondary));
    left->setMinimumHeight(44);
    auto *right = new PrimaryButton(primary, bar);
    right->setObjectName(name + u"Primary"_s);
    right->setTextColor(Qt::white);
    right->setAction(std::move(onPrimary));
    // Only the primary button follows isSaving; the secondary one has no loading state. The flag
    // belongs to the controller, so a save that is already running also shows on a page opened
    // meanwhile.
    right->bindLoading(outreachCtrl().isSaving);
    right->setMinimumHeight(44);
    row->addWidget(left, 1);
    // The stretches 1 and 2 share what is left after margins and spacing. In a bar 342 wide, 32
    // goes to the margins and 10 to the gap, so the buttons get 100 and 200.
    row->addWidget(right, 2);
    return holder;
}

// "Run Now" and "Save Changes" of the schedule and discovery pages.
QWidget *outreachRunAndSave(QCoro::Task<void> (OutreachSettingsController::*save)(), const QString &name)
{
    // Both actions capture this guard, not the controller reference, since the bar's buttons keep
    // their actions for as long as the page stands. The pages differ only in `save`, a pointer to
    // the controller method that their primary button starts.
    const QPointer<OutreachSettingsController> ctrl(&outreachCtrl());
    return outreachBottomBar(
        u"Run Now"_s,
        [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto running = ctrl->runNow();
        },
        u"Save Changes"_s,
        [ctrl, save] {
            // QPointer has no ->* operator, so the raw pointer is taken with data() after the null
            // check. As with Run Now, the task runs on after its handle is dropped.
            if (ctrl)
                [[maybe_unused]] auto saving = (ctrl.data()->*save)();
        },
        name);
}

QWidget *outreachSectionLabel(const QString &text, QWidget *parent)
{
    return label(text, u"font-size:12px;color:#6B7280;margin-left:4px;"_s, parent);
}

} // namespace

namespace outreach_pages {

// Formats a time the way the controller's time fields store it: 09:05 gives "9:05 AM" and 00:00
// gives "12:00 AM". The locale is fixed to US English so that the stored text does not change with
// the device language.
QString displayTime(const QTime &time)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, u"h:mm AP"_s);
}

// Day first with leading zeros: 7 March 2024 gives "07/03/2024". An invalid date gives an empty
// string, which a filter tile shows as its placeholder.
QString filterDate(const QDate &date)
{
    return date.toString(u"dd/MM/yyyy"_s);
}

// Replaces the time picker for the whole process, not for one page. The replacement stays until
// the next call, so a test must pass an empty function to bring the platform picker back.
void setTimePickerForTests(std::function<QCoro::Task<std::optional<QTime>>(QWidget *)> picker)
{
    outreachTimePicker() = std::move(picker);
}

// Works as setTimePickerForTests does, for the date tiles of the search filters.
void setDatePickerForTests(std::function<QCoro::Task<std::optional<QDate>>(QWidget *)> picker)
{
    outreachDatePicker() = std::move(picker);
}

} // namespace outreach_pages

// ---- Discovery frequency ---------------------------------------------------------------

DiscoveryFrequencyScreen::DiscoveryFrequencyScreen(QWidget *parent) : QWidget(parent)
{
    OutreachSettingsController &c = outreachCtrl();
    const QPointer<OutreachSettingsController> ctrl(&c);
    // The bar is made without a parent; outreachPage puts it into the form, which then owns it. It
    // must therefore exist before the page frame is built.
    QWidget *bottom = outreachRunAndSave(&OutreachSettingsController::saveDiscoveryFrequency, u"discoveryActions"_s);
    QVBoxLayout *column = outreachPage(this, u"discoveryFrequencyScreen"_s, u"Discovery Frequency"_s, bottom);

    auto *main = outreachCard(this, u"discoveryMainCard"_s);
    auto *inner = new QVBoxLayout(main);
    inner->setContentsMargins(16, 14, 16, 16);
    inner->setSpacing(12);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(label(u"Enable Daily Company Discovery"_s, u"font-size:15px;font-weight:600;color:#1F2937;border:none;"_s));
    titles->addWidget(label(u"Automatically discover new companies daily"_s, u"font-size:12px;color:#6B7280;border:none;"_s));
    header->addLayout(titles, 1);
    header->addWidget(outreachSwitch(c.discoveryEnabled, main, u"discoverySwitch"_s));
    inner->addLayout(header);

    auto *status = new QLabel(main);
    status->setObjectName(u"discoveryStatus"_s);
    // Set explicitly because the status text carries a bold tag. Whatever is inserted into that
    // text must then be escaped, as `follow` does with the time.
    status->setTextFormat(Qt::RichText);
    QWidget *statusRow = icon_text::row(u"dot"_s, 10, QColor(0x16, 0xA3, 0x4A), status, 6, main);
    inner->addWidget(statusRow);
    auto *divider = new QFrame(main);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#EEF2F6;border:none;"_s);
    inner->addWidget(divider);
    // The caption and the time field share one widget so that a single opacity effect can dim
    // both; a graphics effect covers a widget together with its children.
    auto *timeBlock = new QWidget(main);
    timeBlock->setObjectName(u"discoveryTimeBlock"_s);
    auto *timeColumn = new QVBoxLayout(timeBlock);
    timeColumn->setContentsMargins(0, 0, 0, 0);
    timeColumn->addWidget(label(u"Discovery Time"_s, u"font-size:13px;color:#334155;border:none;"_s));
    QPushButton *timeField = outreachTimeField(&OutreachSettingsController::discoveryTime, timeBlock, u"discoveryTimeField"_s);
    timeColumn->addWidget(timeField);
    inner->addWidget(timeBlock);
    // Takes the icon back out of the row so that it can be recoloured, which relies on the icon
    // being the row's first item. If that item were not a QLabel the cast would give null, and
    // `follow` would leave the icon alone.
    auto *dot = qobject_cast<QLabel *>(statusRow->layout()->itemAt(0)->widget());
    // While discovery is off the whole block (label and field) is drawn at
    // 40 % opacity and the field ignores taps.
    auto *dimmed = new QGraphicsOpacityEffect(timeBlock);
    // The block takes ownership of the effect, so `dimmed` stays valid as long as the block does.
    timeBlock->setGraphicsEffect(dimmed);
    // Redraws all that depends on the discovery switch: the dot's colour, the status line, and
    // whether the time can be changed. It reads both values from the controller itself, so one
    // function can serve the watchers of either field.
    const auto follow = [ctrl, status, timeField, dot, dimmed] {
        if (!ctrl)
            return;
        const bool on = ctrl->discoveryEnabled();
        // The dot is an image, not text, so a new colour means a new pixmap. It is drawn for the
        // label's own pixel ratio to stay sharp on dense screens.
        if (dot)
            dot->setPixmap(app_icon::pixmap(u"dot"_s, 10, on ? QColor(0x16, 0xA3, 0x4A) : QColor(0x9C, 0xA3, 0xAF),
                                            dot->devicePixelRatioF()));
        if (on)
            status->setText(u"Discovery is <b style='color:#1F2937'>active</b> — running daily at %1"_s.arg(
                ctrl->discoveryTime().toHtmlEscaped()));
        else
            status->setText(u"Daily discovery is turned off"_s);
        status->setStyleSheet(u"font-size:12px;color:#6B7280;border:none;"_s);
        // A disabled button emits no clicked signal, which is what keeps the picker shut while
        // discovery is off; the effect below changes only the look.
        timeField->setEnabled(on);
        dimmed->setOpacity(on ? 1.0 : 0.4);
        // With discovery on, the effect is switched off altogether instead of painting at opacity
        // 1.0, so the block is drawn directly and not through an offscreen image.
        dimmed->setEnabled(!on);
    };
    // The status line names both the state and the time, so a change of either must redraw it. The
    // plain call after the two watchers draws the first state.
    c.discoveryEnabled.watch(this, follow);
    c.discoveryTime.watch(this, follow);
    follow();
    column->addWidget(main);

    auto *info = new QFrame(this);
    info->setObjectName(u"discoveryInfoCard"_s);
    info->setStyleSheet(u"QFrame#discoveryInfoCard{background:#EFF6FF;border:1px solid #BFDBFE;border-radius:10px;}"_s);
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(12, 10, 12, 10);
    infoRow->addWidget(app_icon::view(u"info"_s, 18, QColor(0x1E, 0x88, 0xE5)), 0, Qt::AlignTop);
    auto *infoText = label(u"When enabled, the agent will automatically search for new companies matching your target criteria every day and add them to your outreach queue."_s,
                           u"color:#1E40AF;font-size:12px;border:none;"_s);
    infoText->setWordWrap(true);
    infoRow->addWidget(infoText, 1);
    column->addWidget(info);
    // The stretch takes up the spare height, so the cards stay at the top on a tall screen.
    column->addStretch(1);
}

// ---- Outreach schedule -------------------------------------------------------------------

OutreachScheduleScreen::OutreachScheduleScreen(QWidget *parent) : QWidget(parent)
{
    OutreachSettingsController &c = outreachCtrl();
    const QPointer<OutreachSettingsController> ctrl(&c);
    QWidget *bottom = outreachRunAndSave(&OutreachSettingsController::saveOutreachSchedule, u"scheduleActions"_s);
    QVBoxLayout *column = outreachPage(this, u"outreachScheduleScreen"_s, u"Outreach Schedule"_s, bottom);

    // The holder keeps the status card's place at the top of the column. Rebuilding empties and
    // refills only this widget, so the cards below keep their order.
    auto *statusHolder = new QWidget(this);
    auto *statusColumn = new QVBoxLayout(statusHolder);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    // Builds the status area anew on each change instead of updating it, because its three forms
    // (failed load, connected, not connected) are made of different widgets. The order is fixed:
    // clear the old content, try the failure, and only then read the connection.
    const auto statusCard = [ctrl, statusHolder, statusColumn] {
        if (!ctrl)
            return;
        // takeAt hands over the layout item, and deleting that item does not delete its widget, so
        // both are deleted. The loop ends when takeAt returns null on an empty layout.
        while (QLayoutItem *item = statusColumn->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // A true result means the failure has been placed with its retry, and the function stops
        // there. Going on would read linkedinConnected after a failed load and could tell the user
        // that LinkedIn is not connected when the state is simply unknown.
        if (dtPlaceSectionFailure(statusColumn, u"the LinkedIn status"_s, ctrl->linkedinStatusFailure(), [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto loading = ctrl->fetchIntegrationsStatus();
            }))
            return;
        const bool connected = ctrl->linkedinConnected();
        auto *card = new QFrame(statusHolder);
        card->setObjectName(u"linkedinStatusCard"_s);
        // Qt style sheets read this alpha on a scale of 0 to 255: 102 is 40 % and 128 about half.
        card->setStyleSheet(connected ? u"QFrame#linkedinStatusCard{background:#F0FDF4;border:1px solid rgba(22,163,74,102);border-radius:12px;}"_s
                                      : u"QFrame#linkedinStatusCard{background:#FFFBEB;border:1px solid rgba(245,158,11,128);border-radius:12px;}"_s);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        if (connected) {
            CircularCommonWidget::Params avatar;
            avatar.radius = 20;
            avatar.imageUrl = ctrl->linkedinAvatarUrl();
            // No background colour: the person fallback then sits on the kit's
            // pale blue circle at full strength (a given colour is only tinted).
            avatar.foregroundColor = QColor(0x1E, 0x88, 0xE5);
            row->addWidget(new CircularCommonWidget(avatar, card));
        } else {
            // The tile is 40 wide, the same as the avatar of radius 20 in the other branch, so the
            // texts start at the same place in both states.
            row->addWidget(app_icon::tile(u"link_off"_s, 20, QColor(0xB4, 0x53, 0x09), QColor(0xFE, 0xF3, 0xC7), 40, 8, card));
        }
        auto *texts = new QVBoxLayout;
        texts->addWidget(label(connected ? u"LinkedIn connected"_s : u"LinkedIn not connected"_s,
                               u"font-size:14px;font-weight:700;color:#1F2937;border:none;"_s, card));
        QLabel *line = label(connected ? u"LinkedIn outreach is active and available"_s
                                       : u"LinkedIn outreach will be skipped until connected"_s,
                             u"font-size:12px;color:#6B7280;border:none;"_s, card);
        line->setWordWrap(true);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        if (connected)
        {
            QWidget *badge = icon_text::row(u"dot"_s, 8, QColor(0x16, 0xA3, 0x4A),
                                            label(u"Active"_s, u"color:#16A34A;font-weight:700;font-size:11px;border:none;background:transparent;"_s),
                                            4, card);
            badge->setObjectName(u"outreachActiveBadge"_s);
            badge->setStyleSheet(u"#outreachActiveBadge{background:#F0FDF4;border:1px solid #16A34A;border-radius:10px;}"_s);
            badge->layout()->setContentsMargins(8, 2, 8, 2);
            keepPillRound(badge, 10);
            // As high as its text, in the middle of the card: a pill, not a block.
            badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            row->addWidget(badge, 0, Qt::AlignVCenter);
        }
        statusColumn->addWidget(card);
    };
    // Any of the three values can change what the card shows, so each one rebuilds it. A load that
    // changes several of them may rebuild more than once, which is harmless since each run starts
    // by clearing the holder.
    c.linkedinConnected.watch(this, statusCard);
    c.linkedinAvatarUrl.watch(this, statusCard);
    c.linkedinStatusFailure.watch(this, statusCard);
    statusCard();
    column->addWidget(statusHolder);

    column->addWidget(outreachSectionLabel(u"Outreach Preferences"_s, this));
    column->addWidget(outreachToggleCard(u"Enable daily email outreach"_s, u"Send automated emails to new leads daily"_s,
                                         c.outreachEnabled, this, u"outreachSwitch"_s));
    // Only while LinkedIn is connected: a thin divider indented on both
    // sides, then the LinkedIn switch (whose value is saved either way).
    auto *linkedinBlock = new QWidget(this);
    linkedinBlock->setObjectName(u"linkedinBlock"_s);
    auto *linkedinColumn = new QVBoxLayout(linkedinBlock);
    linkedinColumn->setContentsMargins(0, 0, 0, 0);
    linkedinColumn->setSpacing(12);
    auto *linkedinRule = new QFrame(linkedinBlock);
    linkedinRule->setObjectName(u"linkedinDivider"_s);
    linkedinRule->setFixedHeight(1);
    linkedinRule->setStyleSheet(u"background:#E5E7EB;border:none;"_s);
    auto *ruleRow = new QHBoxLayout;
    ruleRow->setContentsMargins(16, 0, 16, 0);
    ruleRow->addWidget(linkedinRule);
    linkedinColumn->addLayout(ruleRow);
    QFrame *linkedinToggle = outreachToggleCard(u"Add lead to LinkedIn"_s, u"Send connection request via LinkedIn"_s,
                                                c.sendLinkedin, linkedinBlock, u"linkedinSwitch"_s,
                                                u"linkedinToggleCard"_s);
    linkedinColumn->addWidget(linkedinToggle);
    column->addWidget(linkedinBlock);
    // The divider and the card are hidden together through their common parent. A box layout
    // leaves out a hidden widget along with its spacing, so no gap remains between the email card
    // and the limits label.
    c.linkedinConnected.watch(linkedinBlock, [linkedinBlock](bool on) { linkedinBlock->setVisible(on); });
    linkedinBlock->setVisible(c.linkedinConnected());

    column->addWidget(outreachSectionLabel(u"Outreach Limits"_s, this));
    auto *limits = outreachCard(this, u"outreachLimitsCard"_s);
    auto *limitsColumn = new QVBoxLayout(limits);
    limitsColumn->setContentsMargins(14, 12, 14, 12);
    limitsColumn->setSpacing(12);
    auto *maxRow = new QHBoxLayout;
    auto *maxTexts = new QVBoxLayout;
    for (QLabel *line : {label(u"Max companies to email"_s, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s),
                         label(u"Per-day outreach limits"_s, u"font-size:12px;color:#6B7280;border:none;"_s)}) {
        line->setWordWrap(true);
        maxTexts->addWidget(line);
    }
    maxRow->addLayout(maxTexts, 1);
    // Makes one of the two square buttons beside the count. The tap handlers only ask the
    // controller to step the number; the label between the buttons changes through its watcher on
    // maxEmailsPerDay, so it shows whatever the controller settled on.
    const auto counterButton = [limits](const QString &glyph, const QString &name, std::function<void()> onTap) {
        auto *button = new QPushButton(limits);
        app_icon::setIcon(button, glyph, 18, QColor(0x1F, 0x29, 0x37));
        button->setObjectName(name);
        button->setFixedSize(44, 44);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(u"QPushButton{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:6px;font-size:18px;color:#1F2937;}"_s);
        QObject::connect(button, &QPushButton::clicked, button, std::move(onTap));
        return button;
    };
    maxRow->addWidget(counterButton(u"minus"_s, u"outreachDecrement"_s, [ctrl] {
        if (ctrl)
            ctrl->decrement();
    }));
    auto *value = label(QString::number(c.maxEmailsPerDay()), u"font-size:16px;font-weight:700;color:#1F2937;border:none;border-top:1px solid #E2E8F0;border-bottom:1px solid #E2E8F0;"_s, limits);
    value->setObjectName(u"outreachMaxValue"_s);
    value->setAlignment(Qt::AlignCenter);
    // As high as the 44 px buttons on either side, with borders only above and below, so the
    // number reads as the middle of one control. The fixed width keeps the buttons from shifting
    // when the digits change.
    value->setFixedSize(56, 44);
    c.maxEmailsPerDay.watch(value, [value](int n) { value->setText(QString::number(n)); });
    maxRow->addWidget(value);
    maxRow->addWidget(counterButton(u"plus"_s, u"outreachIncrement"_s, [ctrl] {
        if (ctrl)
            ctrl->increment();
    }));
    limitsColumn->addLayout(maxRow);
    // Appends a divider and one time row to the limits card, so the order of the calls below is
    // the order on screen. `field` says which controller text the row edits, and `name` goes to
    // the button, with "Row" added for the row around it.
    const auto timeRow = [limits, limitsColumn](const QString &title, const QString &caption, OutreachText field,
                                                const QString &name) {
        auto *divider = new QFrame(limits);
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background:#EEF2F6;border:none;"_s);
        limitsColumn->addWidget(divider);
        // The whole row is the tap target: its title and caption open the
        // picker as the field does.
        auto *row = new QWidget(limits);
        row->setObjectName(name + u"Row"_s);
        row->setCursor(Qt::PointingHandCursor);
        auto *rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->addWidget(label(title, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s, row));
        rowColumn->addWidget(label(caption, u"font-size:12px;color:#6B7280;border:none;"_s, row));
        QPushButton *timeField = outreachTimeField(field, row, name);
        rowColumn->addWidget(timeField);
        // Tapping the row presses the button in code, so picking and storing stay in
        // outreachTimeField alone.
        runOnTap(row, [timeField] { timeField->click(); });
        limitsColumn->addWidget(row);
    };
    timeRow(u"Email window start"_s, u"Start sending from"_s, &OutreachSettingsController::emailWindowStart,
            u"windowStartField"_s);
    timeRow(u"Email window end"_s, u"Stop sending at"_s, &OutreachSettingsController::emailWindowEnd, u"windowEndField"_s);
    column->addWidget(limits);
    column->addStretch(1);
}

// ---- Search filters ---------------------------------------------------------------------

const QStringList SearchFiltersScreen::kEmployeeRanges{u"1-10"_s,     u"11-50"_s,     u"51-200"_s, u"201-500"_s,
                                                       u"501-1000"_s, u"1001-5000"_s, u"5000+"_s};
// These strings are both what the user sees and what is stored: the sheet writes the chosen text
// into the controller as it stands and marks the current row by comparing texts. If an entry is
// reworded, a value stored under the old wording still shows on its tile, but no row is marked for
// it.
const QStringList SearchFiltersScreen::kRevenues{u"$1M"_s,  u"$5M"_s,   u"$10M"_s,  u"$25M"_s,
                                                 u"$50M"_s, u"$100M"_s, u"$500M"_s, u"$1B+"_s};
const QStringList SearchFiltersScreen::kTechnologies{u"React"_s, u"Vue.js"_s,     u"Angular"_s, u"Node.js"_s,
                                                     u"Python"_s, u"Java"_s,     u"PHP"_s,     u"Salesforce"_s,
                                                     u"HubSpot"_s, u"iOS"_s,     u"Android"_s};
const QStringList SearchFiltersScreen::kFundings{u"$100K"_s, u"$500K"_s, u"$1M"_s,   u"$5M"_s,  u"$10M"_s,
                                                 u"$50M"_s,  u"$100M"_s, u"$500M"_s, u"$1B+"_s};
const QStringList SearchFiltersScreen::kJobCounts{u"1"_s,  u"5"_s,   u"10"_s,  u"25"_s,
                                                  u"50"_s, u"100"_s, u"200"_s, u"500"_s};

namespace {

// One choice from `options` into `field`; the current one is marked.
QCoro::Task<void> outreachOptionsSheet(QWidget *anchor, QStringList options, QPointer<OutreachSettingsController> ctrl,
                                       OutreachText field, QString title)
{
    // The coroutine outlives the tap that started it, so the options, guard and title are taken by
    // value and kept in its frame. The anchor is a raw pointer and needs this guard to be checked
    // after the wait.
    const QPointer<QWidget> alive(anchor);
    if (!ctrl)
        co_return;
    // Read once, before the sheet opens: the marked row is the value at that moment. An empty
    // field equals none of the offered options, so no row is marked then.
    const QString current = ((*ctrl).*field)();
    const std::function<QString(const QString &)> labelOf = [current](const QString &option) {
        return option;
    };
    CustomBottomSheet::SingleOptions<QString> look;
    look.heightFactor = CustomBottomSheet::kFitContent; // only as tall as its rows
    look.checked = [current](const QString &option) { return option == current; };
    const std::optional<QString> picked = co_await CustomBottomSheet::showSingle<QString>(anchor, labelOf, options, title, look);
    // Closing the sheet without a choice gives no value, and the field stays as it was. A choice
    // is written to the field, and the tile's own watcher shows it.
    if (alive && picked)
        outreachSet(ctrl, field, *picked);
}

// The common base of the option and date tiles: a button that shows a controller text, or a
// placeholder while that text is empty. What a tap does is left to `onTap`, which receives the
// tile so that it can anchor a sheet or picker to it.
QPushButton *outreachTile(OutreachText member, const QString &placeholder, const QString &name, QWidget *parent,
                          std::function<void(QPushButton *)> onTap, const QString &icon = u"arrow_down"_s)
{
    platform::RxString &field = outreachCtrl().*member;
    auto *tile = new QPushButton(parent);
    tile->setObjectName(name);
    tile->setCursor(Qt::PointingHandCursor);
    app_icon::trailing(tile, icon, 14, QColor(0x64, 0x74, 0x8B), 12);
    // Text and colour are set together because both depend on whether the field is empty. An empty
    // minimum shows "Min" in light grey, while "$5M" shows in dark text. The wider right padding
    // keeps a long value clear of the trailing icon.
    const auto show = [tile, placeholder](const QString &value) {
        tile->setText(platform::mnemonicSafe(value.isEmpty() ? placeholder : value));
        tile->setStyleSheet(u"QPushButton{text-align:left;padding:10px 32px 10px 12px;border:1px solid #E2E8F0;border-radius:8px;background:#FFFFFF;color:%1;font-size:13px;}"_s
                                .arg(value.isEmpty() ? u"#94A3B8"_s : u"#1F2937"_s));
    };
    field.watch(tile, show);
    show(field());
    QObject::connect(tile, &QPushButton::clicked, tile, [tile, onTap] { onTap(tile); });
    return tile;
}

// A tile whose tap opens the option sheet. The handler keeps its own copies of the options and
// title, so the lists passed in need not outlive the call.
QPushButton *outreachOptionTile(OutreachText field, const QString &placeholder, const QString &name, QWidget *parent,
                                const QStringList &options, const QString &title, const QString &icon = u"arrow_down"_s)
{
    const QPointer<OutreachSettingsController> ctrl(&outreachCtrl());
    return outreachTile(
        field, placeholder, name, parent,
        [options, ctrl, field, title](QPushButton *tile) {
            [[maybe_unused]] auto picking = outreachOptionsSheet(tile, options, ctrl, field, title);
        },
        icon);
}

// A tile whose tap opens the date picker. The choice is stored as text by filterDate, so the field
// holds "07/03/2024" and not a date value.
QPushButton *outreachDateTile(OutreachText field, const QString &placeholder, const QString &name, QWidget *parent)
{
    const QPointer<OutreachSettingsController> ctrl(&outreachCtrl());
    return outreachTile(
        field, placeholder, name, parent,
        [ctrl, field](QPushButton *tile) {
            // Arguments instead of captures, as in outreachTimeField: they are copied into the
            // coroutine's frame and survive the wait.
            [](QPushButton *anchor, QPointer<OutreachSettingsController> owner, OutreachText into) -> QCoro::Task<void> {
                const QPointer<QPushButton> alive(anchor);
                const std::optional<QDate> picked = co_await outreachPickDate(anchor);
                if (alive && picked)
                    outreachSet(owner, into, outreach_pages::filterDate(*picked));
            }(tile, ctrl, field);
        },
        u"calender_icon"_s);
}

// Two widgets of equal width in one row, used for the minimum and maximum or from and to tiles.
// The layout is returned without a parent; the caller's addLayout takes it over. In a width of 308
// the gap of 8 leaves 150 for each.
QHBoxLayout *outreachPair(QWidget *left, QWidget *right)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

// Ties a chip field to one of the controller's lists. `list` must be a member of `c`: the handlers
// keep a bare pointer to it and take the guard on `c` as proof that it still exists.
ChipInputField *outreachChips(OutreachSettingsController &c, platform::RxList<QString> &list, const QString &addLabel,
                              const QString &hint, const QString &name, QWidget *parent)
{
    ChipInputField::Settings settings;
    settings.addLabel = addLabel;
    settings.inputHint = hint;
    auto *chips = new ChipInputField(settings, parent);
    chips->setObjectName(name);
    // The list drives the chips. Both handlers below change only the list, and this watcher then
    // hands the new values to the field.
    list.watch(chips, [chips](const QList<QString> &values) { chips->setValues(values); });
    chips->setValues(list());
    const QPointer<OutreachSettingsController> ctrl(&c);
    platform::RxList<QString> *target = &list;
    chips->setOnAdd([ctrl, target](const QString &text) {
        // Adding goes through the controller, which decides how the text enters the list; removing
        // acts on the list directly.
        if (ctrl)
            ctrl->addToList(*target, text);
    });
    chips->setOnRemove([ctrl, target](const QString &text) {
        if (ctrl)
            target->removeOne(text);
    });
    return chips;
}

// A white card whose header flips `open` and reads its filter count;
// `recount` receives what rewrites the count line.
QFrame *outreachSection(const QString &icon, const QString &title, platform::RxBool &open, std::function<int()> count,
                        QWidget *content, const QString &name, QWidget *parent, std::function<void()> *recount)
{
    auto *card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(u"QFrame#%1{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;}"_s.arg(name));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *header = new QPushButton(card);
    header->setObjectName(name + u"Header"_s);
    header->setCursor(Qt::PointingHandCursor);
    header->setStyleSheet(u"QPushButton{border:none;background:transparent;text-align:left;}"_s);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(app_icon::tile(icon, 18, QColor(0x47, 0x55, 0x69), QColor(0xF1, 0xF5, 0xF9), 36, 8, header));
    auto *texts = new QVBoxLayout;
    texts->addWidget(label(title, u"font-size:14px;font-weight:700;color:#1F2937;border:none;"_s, header));
    // Left empty here, since `recount` writes both its text and its colour and is run once before
    // the card is returned.
    auto *countLine = label(QString(), QString(), header);
    countLine->setObjectName(name + u"Count"_s);
    texts->addWidget(countLine);
    headerRow->addLayout(texts, 1);
    // Both arrows are created once, and `follow` shows one of them at a time, so opening and
    // closing need no new icon.
    QLabel *arrowUp = app_icon::view(u"arrow_up"_s, 16, QColor(0x64, 0x74, 0x8B), header);
    QLabel *arrowDown = app_icon::view(u"arrow_down"_s, 16, QColor(0x64, 0x74, 0x8B), header);
    headerRow->addWidget(arrowUp);
    headerRow->addWidget(arrowDown);
    header->setMinimumHeight(44);
    column->addWidget(header);
    auto *divider = new QFrame(card);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#EEF2F6;border:none;"_s);
    column->addWidget(divider);
    // The content arrives without a parent and now belongs to the card. It must have one before
    // `follow` makes it visible, because showing a parentless widget would open it as a window of
    // its own.
    content->setParent(card);
    column->addWidget(content);
    // The handlers keep this pointer, so the flag must outlive the card. The open state lives in
    // the controller rather than in the card, so a page built anew for the same controller finds
    // its sections as they were left.
    platform::RxBool *flag = &open;
    // The click only flips the flag. The arrows, divider and content follow through the watcher,
    // so a change made elsewhere has the same effect as a tap.
    QObject::connect(header, &QPushButton::clicked, header, [flag] { flag->set(!(*flag)()); });
    const auto follow = [flag, arrowUp, arrowDown, divider, content] {
        arrowUp->setVisible((*flag)());
        arrowDown->setVisible(!(*flag)());
        divider->setVisible((*flag)());
        content->setVisible((*flag)());
    };
    open.watch(card, follow);
    follow();
    *recount = [countLine, count] {
        // The number comes from the `count` function given by the page, so this card knows nothing
        // of which fields belong to it. Zero gives the grey "No filters applied", and three gives
        // "3 filters applied" in blue. The closure holds the label by bare pointer and may be run
        // only while the card exists.
        const int n = count();
        countLine->setText(n < 1 ? u"No filters applied"_s : QString::number(n) + u" filters applied"_s);
        countLine->setStyleSheet(n < 1 ? u"font-size:12px;color:#94A3B8;border:none;"_s
                                       : u"font-size:12px;color:#1E88E5;border:none;"_s);
    };
    (*recount)();
    return card;
}

QLabel *outreachFieldLabel(const QString &text, QWidget *parent)
{
    return label(text, u"font-size:13px;font-weight:600;color:#1F2937;border:none;"_s, parent);
}

QLabel *outreachHint(const QString &text, QWidget *parent)
{
    return label(text, u"font-size:11px;color:#94A3B8;border:none;"_s, parent);
}

} // namespace

// Builds the contents of the three folding sections first, then wraps each in a card, and last
// connects the filter fields to the header counts. That order matters: a card needs its finished
// content, and the watchers need the recount functions that the cards supply.
SearchFiltersScreen::SearchFiltersScreen(QWidget *parent) : QWidget(parent)
{
    OutreachSettingsController &c = outreachCtrl();
    const QPointer<OutreachSettingsController> ctrl(&c);
    // Reset and Save Filters take the places that Run Now and Save Changes have on the other
    // pages. Reset only calls the controller; the tiles and chips bound to its fields redraw
    // through their watchers.
    QWidget *bottom = outreachBottomBar(
        u"Reset"_s,
        [ctrl] {
            if (ctrl)
                ctrl->resetFilters();
        },
        u"Save Filters"_s,
        [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto saving = ctrl->saveFilters();
        },
        u"filtersActions"_s);
    QVBoxLayout *column = outreachPage(this, u"searchFiltersScreen"_s, u"Search Filters"_s, bottom);

    // ---- Advanced company search
    auto *advanced = new QWidget;
    auto *a = new QVBoxLayout(advanced);
    a->setContentsMargins(0, 0, 0, 0);
    a->setSpacing(8);
    a->addWidget(outreachFieldLabel(u"Company Domains"_s, advanced));
    a->addWidget(outreachChips(c, c.companyDomains, u"Add domain"_s, u"e.g. acme.com"_s, u"companyDomainsChips"_s, advanced));
    a->addWidget(outreachHint(u"Domains only. No www or @. Max 1000 domains."_s, advanced));
    a->addWidget(outreachFieldLabel(u"Company Name"_s, advanced));
    // The kit's text field, as the chip fields' entry lines around it.
    auto *name = new AppTextField(u"e.g. Acme Corporation"_s, advanced);
    name->setObjectName(u"companyNameInput"_s);
    name->setText(c.companyNameController());
    c.companyNameController.watch(name, [name](const QString &text) {
        // While the user types, the edit handler below sets the controller and the same text comes
        // straight back here. Writing it into the field again could move the cursor, so only a
        // text that differs, such as one from a load, is put in.
        if (name->text() != text)
            name->setText(text);
    });
    connect(name, &AppTextField::textEdited, name, [ctrl](const QString &text) {
        if (ctrl)
            ctrl->companyNameController.set(text);
    });
    a->addWidget(name);
    a->addWidget(outreachHint(u"Partial matches are allowed"_s, advanced));
    a->addWidget(outreachFieldLabel(u"Keyword Tags"_s, advanced));
    a->addWidget(outreachChips(c, c.keywordTags, u"Add tag"_s, u"e.g. Mining"_s, u"keywordTagsChips"_s, advanced));
    a->addWidget(outreachFieldLabel(u"Employee Ranges"_s, advanced));
    // The sheet takes a single choice, so picking another range replaces the stored one. The
    // technologies tile works the same way.
    a->addWidget(outreachOptionTile(&OutreachSettingsController::employeeRange, u"Select ranges"_s, u"employeeRangeField"_s, advanced,
                                    kEmployeeRanges, u"Employee Ranges"_s, u"arrow_right_small"_s));
    a->addWidget(outreachFieldLabel(u"HQ Locations"_s, advanced));
    a->addWidget(outreachChips(c, c.hqLocations, u"Add location"_s, u"e.g. San Francisco"_s, u"hqLocationsChips"_s, advanced));
    a->addWidget(outreachHint(u"HQ-only matches"_s, advanced));
    a->addWidget(outreachFieldLabel(u"Exclude HQ Locations"_s, advanced));
    a->addWidget(outreachChips(c, c.excludeHqLocations, u"Add location"_s, u"e.g. New York"_s, u"excludeHqChips"_s, advanced));
    a->addWidget(outreachHint(u"Location Excluded from results"_s, advanced));
    a->addWidget(outreachFieldLabel(u"Revenue Range"_s, advanced));
    a->addLayout(outreachPair(outreachOptionTile(&OutreachSettingsController::revenueMin, u"Min"_s, u"revenueMinField"_s, advanced, kRevenues, u"Min Revenue"_s),
                              outreachOptionTile(&OutreachSettingsController::revenueMax, u"Max"_s, u"revenueMaxField"_s, advanced, kRevenues, u"Max Revenue"_s)));
    a->addWidget(outreachFieldLabel(u"Technologies"_s, advanced));
    a->addWidget(outreachOptionTile(&OutreachSettingsController::technologies, u"Select technologies"_s, u"technologiesField"_s, advanced,
                                    kTechnologies, u"Technologies"_s, u"arrow_right_small"_s));

    // ---- Funding signals
    auto *funding = new QWidget;
    auto *f = new QVBoxLayout(funding);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(8);
    f->addWidget(outreachFieldLabel(u"Latest Funding"_s, funding));
    f->addLayout(outreachPair(outreachOptionTile(&OutreachSettingsController::latestFundingMin, u"Min"_s, u"latestFundingMinField"_s, funding, kFundings, QString()),
                              outreachOptionTile(&OutreachSettingsController::latestFundingMax, u"Max"_s, u"latestFundingMaxField"_s, funding, kFundings, QString())));
    f->addWidget(outreachFieldLabel(u"Total Funding"_s, funding));
    f->addLayout(outreachPair(outreachOptionTile(&OutreachSettingsController::totalFundingMin, u"Min"_s, u"totalFundingMinField"_s, funding, kFundings, QString()),
                              outreachOptionTile(&OutreachSettingsController::totalFundingMax, u"Max"_s, u"totalFundingMaxField"_s, funding, kFundings, QString())));
    f->addWidget(outreachFieldLabel(u"Latest Funding Date Range"_s, funding));
    f->addLayout(outreachPair(outreachDateTile(&OutreachSettingsController::fundingDateFrom, u"From"_s, u"fundingDateFromField"_s, funding),
                              outreachDateTile(&OutreachSettingsController::fundingDateTo, u"To"_s, u"fundingDateToField"_s, funding)));

    // ---- Job signals
    auto *jobs = new QWidget;
    auto *j = new QVBoxLayout(jobs);
    j->setContentsMargins(0, 0, 0, 0);
    j->setSpacing(8);
    j->addWidget(outreachFieldLabel(u"Job Titles"_s, jobs));
    j->addWidget(outreachChips(c, c.jobTitles, u"Add job title"_s, u"e.g. Sales Manager"_s, u"jobTitlesChips"_s, jobs));
    j->addWidget(outreachFieldLabel(u"Job location"_s, jobs));
    j->addWidget(outreachChips(c, c.jobLocations, u"Add job location"_s, u"e.g. San Francisco"_s, u"jobLocationsChips"_s, jobs));
    j->addWidget(outreachFieldLabel(u"Job count range"_s, jobs));
    j->addLayout(outreachPair(outreachOptionTile(&OutreachSettingsController::jobCountMin, u"Min"_s, u"jobCountMinField"_s, jobs, kJobCounts, QString()),
                              outreachOptionTile(&OutreachSettingsController::jobCountMax, u"Max"_s, u"jobCountMaxField"_s, jobs, kJobCounts, QString())));
    j->addWidget(outreachFieldLabel(u"Job posted date range"_s, jobs));
    j->addLayout(outreachPair(outreachDateTile(&OutreachSettingsController::jobDateFrom, u"From"_s, u"jobDateFromField"_s, jobs),
                              outreachDateTile(&OutreachSettingsController::jobDateTo, u"To"_s, u"jobDateToField"_s, jobs)));

    // Three slots, one for each section header, filled by the outreachSection calls below. The
    // array is shared because the recount function is copied into 21 watchers that run long after
    // this constructor has returned; each copy keeps the same array alive.
    auto recounts = std::make_shared<std::array<std::function<void()>, 3>>();
    QFrame *sections[] = {
        // A business briefcase for the company criteria, the outlined work case for the jobs.
        outreachSection(u"briefcase_filled"_s, u"Advanced Company Search"_s, c.advancedExpanded, [ctrl] { return ctrl ? ctrl->advancedFilterCount() : 0; },
                        advanced, u"advancedSection"_s, this, &(*recounts)[0]),
        outreachSection(u"trending_up"_s, u"Funding Signals"_s, c.fundingExpanded, [ctrl] { return ctrl ? ctrl->fundingFilterCount() : 0; },
                        funding, u"fundingSection"_s, this, &(*recounts)[1]),
        outreachSection(u"briefcase"_s, u"Job Signals"_s, c.jobSignalsExpanded, [ctrl] { return ctrl ? ctrl->jobFilterCount() : 0; },
                        jobs, u"jobSection"_s, this, &(*recounts)[2]),
    };
    // The page shows the sections in the order of the array. Its entries are built in that same
    // order, so all three recount slots are filled before the watchers further down can call them.
    for (QFrame *section : sections)
        column->addWidget(section);
    column->addStretch(1);

    // Every filter change recounts the three headers.
    const auto recount = [recounts] {
        // Runs all three lines whichever field changed. That spares the watchers from knowing
        // which section a field belongs to, at the cost of two extra counts. No slot may be empty
        // here, since calling an empty std::function throws.
        for (const std::function<void()> &line : *recounts)
            line();
    };
    // Lists and texts are different reactive types, so they are gone through in two loops. A new
    // filter field has to be added to the matching loop, or its section's count would stay as it
    // was until another field changes.
    for (platform::RxList<QString> *list :
         {&c.companyDomains, &c.keywordTags, &c.hqLocations, &c.excludeHqLocations, &c.jobTitles, &c.jobLocations})
        list->watch(this, recount);
    for (platform::RxString *text :
         {&c.companyName, &c.employeeRange, &c.revenueMin, &c.revenueMax, &c.technologies, &c.latestFundingMin,
          &c.latestFundingMax, &c.totalFundingMin, &c.totalFundingMax, &c.fundingDateFrom, &c.fundingDateTo,
          &c.jobCountMin, &c.jobCountMax, &c.jobDateFrom, &c.jobDateTo})
        text->watch(this, recount);
}
