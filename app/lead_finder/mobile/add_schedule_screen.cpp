/*
 * Builds the schedule editor's form once and keeps it in step with AddScheduleController, which
 * holds the edited values. A tap or an edit writes to a controller field, the field's watcher
 * fires, and rebuild() repaints the tiles from the controller, so the tiles keep no value of their
 * own. The pickers, the save and the delete are coroutines that wait for a sheet, a dialog or the
 * controller. They hold the screen as a QPointer because it may be gone when they resume. A
 * successful save or delete ends in close().
 */
#include "app/lead_finder/mobile/add_schedule_screen.h"

#include "app/lead_finder/add_schedule_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/mobile/lead_finder_expandable.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/common_slider_widget.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *addScheduleCaption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(u"color: #1B1B1B; font-size: 14px; font-weight: 500; background: transparent; border: none;"_s);
    return label;
}

// Puts the caption above the field in a new holder. The layout reparents the field to the holder,
// so a field must not be used in two holders.
QWidget *addScheduleLabelled(const QString &caption, QWidget *field)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(addScheduleCaption(caption));
    column->addWidget(field);
    return holder;
}

QLabel *addScheduleChevron()
{
    QLabel *mark = app_icon::view(u"arrow_down"_s, 18, QColor(0x6B, 0x72, 0x80));
    mark->setStyleSheet(u"background: transparent; border: none;"_s);
    return mark;
}

// A tappable value field: the value (or the grey placeholder) on one line,
// a trailing mark at the right.

QPushButton *addScheduleTile(const QString &name, QWidget *trailing)
{
    auto *tile = new QPushButton;
    tile->setObjectName(u"scheduleTile"_s);
    // All value tiles share one object name for the style sheet, and this property tells them
    // apart. AddScheduleScreen::tile() looks a tile up by it.
    tile->setProperty("tile", name);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setMinimumHeight(44);
    tile->setStyleSheet(u"#scheduleTile { background: white; border: 1px solid #E2E8F0; border-radius: 10px; text-align: left; }"_s);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 0, 12, 0);
    // One line, cut with "…" to whatever width the tile gets.
    auto *value = new ElidedLabel;
    value->setObjectName(u"tileValue"_s);
    // The label and the trailing mark lie on top of the button and would take the press
    // themselves. Letting mouse events through makes the whole tile tappable.
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(value, 1);
    trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(trailing);
    return tile;
}

// Shows the value in dark text, or the placeholder in grey when there is no value. Only an empty
// optional counts as no value: an empty string that is present is shown as it is, without the
// placeholder.
void addScheduleSetTile(QPushButton *tile, const std::optional<QString> &value, const QString &placeholder)
{
    // Finds the label by the object name that addScheduleTile() gave it, so the two names must
    // stay equal. The result is used unchecked, which means only tiles made by that function may
    // be passed in.
    auto *label = tile->findChild<QLabel *>(u"tileValue"_s);
    const QString text = value.value_or(placeholder);
    label->setText(text);
    label->setStyleSheet(u"color: %1; font-size: 14px; background: transparent; border: none;"_s
                             .arg(value ? u"#111827"_s : u"#9CA3AF"_s));
}

// The destination tiles' grid: two columns whose tiles stand 3.2 times as
// wide as they are high, at whatever width the page gives the grid.
class AddScheduleTileGrid : public QWidget
{
public:
    static constexpr qreal kAspect = 3.2;

    // The widget takes over the layout, and the stored pointer stays valid as long as the widget
    // keeps that layout.
    explicit AddScheduleTileGrid(QGridLayout *grid) : m_grid(grid) { setLayout(grid); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The width left after the one gap is shared by two columns. A grid 330 wide with a gap of
        // 10 gives columns of 160 and tiles of 160 / 3.2 = 50. At 210 the columns are 100 wide and
        // the ratio would give 31, so the floor of 36 applies.
        const int columnWidth = (width() - m_grid->horizontalSpacing()) / 2;
        const int height = std::max(36, qRound(columnWidth / kAspect));
        for (int i = 0; i < m_grid->count(); ++i) {
            // A new tile height can change the grid's own height and bring on another resize
            // event. The height depends on the width alone, so the next pass finds it unchanged
            // and the comparison ends the cycle.
            if (QWidget *tile = m_grid->itemAt(i)->widget(); tile && tile->height() != height)
                tile->setFixedHeight(height);
        }
    }

private:
    QGridLayout *m_grid;
};

// Builds a card with a title, a wrapping subtitle and a switch tied both ways to the given value.
// The lambdas keep a reference to that value, so it must live as long as the connection and the
// watcher do.
QWidget *addScheduleSwitchRow(const QString &title, const QString &subtitle, platform::RxBool &value, QWidget *owner)
{
    auto *card = new QFrame;
    card->setObjectName(u"scheduleSwitchRow"_s);
    card->setStyleSheet(u"#scheduleSwitchRow { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 14, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *head = new QLabel(title);
    head->setStyleSheet(u"color: #111827; font-size: 14px; font-weight: 600; background: transparent; border: none;"_s);
    auto *sub = new QLabel(subtitle);
    sub->setWordWrap(true);
    sub->setStyleSheet(u"color: #6B7280; font-size: 12px; background: transparent; border: none;"_s);
    texts->addWidget(head);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    auto *toggle = new LeadFinderSwitch(value());
    QObject::connect(toggle, &QAbstractButton::toggled, owner, [&value](bool on) { value.set(on); });
    // Carries changes made elsewhere back to the switch. The comparison stops the echo: a tap sets
    // the value, the watcher fires, and the switch already agrees, so nothing more is toggled.
    value.watch(toggle, [toggle, &value] {
        if (toggle->isChecked() != value())
            toggle->setChecked(value());
    });
    row->addWidget(toggle);
    return card;
}

// Lets the user choose an ICP from a sheet and stores only its id. The QPointers are taken by
// value, so they live in the coroutine's own frame and turn null if the object is destroyed during
// the wait.
QCoro::Task<void> addSchedulePickIcp(QPointer<AddScheduleScreen> screen, QPointer<AddScheduleController> controller)
{
    // This runs before the first suspension, while the calling screen and its controller still
    // exist, so the controller needs no check here. With no choices the function ends without
    // opening a sheet.
    const QList<UserIcpModel> icps = controller->icpChoices();
    if (icps.isEmpty())
        co_return;
    CustomBottomSheet::SingleOptions<UserIcpModel> options;
    options.heightFactor = 0.5;
    auto picking = CustomBottomSheet::showSingle<UserIcpModel>(screen, &AddScheduleController::icpLabel, icps,
                                                               u"Select ICP"_s, options);
    const std::optional<UserIcpModel> picked = co_await std::move(picking);
    // An empty result means nothing was picked, and the earlier selection then stays. The two
    // pointers are tested again because time has passed since the call.
    if (screen && controller && picked)
        controller->icpId.set(picked->id);
}

// Works like the ICP picker, but hands the choice to chooseFrequency() where the other pickers set
// their field directly. Setting the frequency field here would bypass that method.
QCoro::Task<void> addSchedulePickFrequency(QPointer<AddScheduleScreen> screen, QPointer<AddScheduleController> controller)
{
    CustomBottomSheet::SingleOptions<QString> options;
    options.heightFactor = 0.35;
    auto picking = CustomBottomSheet::showSingle<QString>(
        screen, [](const QString &value) { return value; }, AddScheduleController::frequencyOptions(),
        u"Select Frequency"_s, options);
    const std::optional<QString> picked = co_await std::move(picking);
    if (screen && controller && picked)
        controller->chooseFrequency(*picked);
}

QCoro::Task<void> addSchedulePickDay(QPointer<AddScheduleScreen> screen, QPointer<AddScheduleController> controller)
{
    CustomBottomSheet::SingleOptions<ScheduleChoice> options;
    options.heightFactor = 0.4;
    // The options are read from the controller when the sheet opens, so they are the ones current
    // at that moment. The sheet shows each choice's label, while the controller's day field
    // receives its value.
    auto picking = CustomBottomSheet::showSingle<ScheduleChoice>(
        screen, [](const ScheduleChoice &choice) { return choice.label; }, controller->currentDayOptions(),
        u"Select Day"_s, options);
    const std::optional<ScheduleChoice> picked = co_await std::move(picking);
    if (screen && controller && picked)
        controller->day.set(picked->value);
}

QCoro::Task<void> addSchedulePickTime(QPointer<AddScheduleScreen> screen, QPointer<AddScheduleController> controller)
{
    // The picker is given the controller's present time, and the field is written only if a time
    // comes back.
    auto picking = PlatformPickers::pickTime(screen, controller->time());
    const std::optional<QTime> picked = co_await std::move(picking);
    if (screen && controller && picked)
        controller->time.set(*picked);
}

// Submits the schedule and closes the screen only when submit() reports success. A false result
// leaves the form open with its entries as they were. The controller isn't touched again after the
// wait.
QCoro::Task<void> addScheduleSave(QPointer<AddScheduleScreen> screen, QPointer<AddScheduleController> controller,
                                  std::function<void()> close)
{
    QCoro::Task<bool> saving = controller->submit();
    const bool saved = co_await std::move(saving);
    // The close callback captures the bare screen pointer, so the screen must be tested before the
    // callback runs.
    if (screen && saved)
        close();
}

// Waits twice: first for the user's answer, then for the controller to remove the schedule. The
// screen can disappear during either wait, so it is tested after both.
QCoro::Task<void> addScheduleDelete(QPointer<AddScheduleScreen> screen, QPointer<AddScheduleController> controller,
                                    std::function<void()> close)
{
    auto asking = dtConfirmDelete(screen,
                                  {u"Delete schedule"_s,
                                   u"Are you sure you want to delete this schedule? This action cannot be undone."_s},
                                  DtConfirmLook::TextButtons, u"deleteScheduleDialog"_s);
    const bool confirmed = co_await std::move(asking);
    // The controller is needed for remove(), so it is tested here along with the answer. Without a
    // confirmation nothing is deleted and the screen stays open.
    if (!confirmed || !screen || !controller)
        co_return;
    QCoro::Task<bool> deleting = controller->remove();
    const bool deleted = co_await std::move(deleting);
    if (screen && deleted)
        close();
}

} // namespace

// Creates all widgets first, then registers the watchers and finally calls rebuild() to fill the
// tiles. rebuild() and tile() search below m_form, so m_form has to be set before that call. The
// controller is kept by reference and must outlive the screen.
AddScheduleScreen::AddScheduleScreen(AddScheduleController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"AddScheduleScreen"_s);
    setAutoFillBackground(true);
    setStyleSheet(u"#AddScheduleScreen { background: #F9FAFB; }"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    SecondaryAppBarOptions bar;
    bar.showBackButton = true;
    bar.centerTitle = false;
    bar.onBackPressed = [this] { close(); };
    // The bin exists only for a stored schedule. For a new one m_delete stays null, and callers of
    // deleteButton() have to expect that.
    if (controller.isEditing()) {
        auto *bin = new QToolButton;
        bin->setObjectName(u"deleteSchedule"_s);
        app_icon::setIcon(bin, u"delete"_s, 20, QColor(0xDB, 0x00, 0x00));
        bin->setToolTip(u"Delete schedule"_s);
        bin->setCursor(Qt::PointingHandCursor);
        bin->setStyleSheet(u"QToolButton { color: #DB0000; background: transparent; border: none; font-size: 18px; padding: 6px; }"_s);
        connect(bin, &QToolButton::clicked, this, [this] { confirmDelete(); });
        m_delete = bin;
        bar.actions = {bin};
    }
    outer->addWidget(CustomAppBar::secondary(title(), bar));

    auto *form = new QWidget;
    form->setObjectName(u"scheduleForm"_s);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(16);

    m_name = new AppTextField(u"e.g. Weekly SaaS prospecting"_s);
    m_name->setText(controller.nameController());
    // The text is trimmed just for this test, so a name of three spaces is refused as empty, while
    // the controller receives the text exactly as typed.
    m_name->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return u"Required"_s;
        return std::nullopt;
    });
    // The name is stored on every edit, valid or not. The field is checked while typing only after
    // a first save attempt, so a fresh form doesn't start out showing errors.
    connect(m_name, &AppTextField::textEdited, this, [this](const QString &text) {
        m_controller.nameController.set(text);
        if (m_showErrors)
            m_name->validate();
    });
    column->addWidget(addScheduleLabelled(u"Schedule name"_s, m_name));

    QPushButton *icp = addScheduleTile(u"icp"_s, addScheduleChevron());
    connect(icp, &QPushButton::clicked, this, [this] { pickIcp(); });
    column->addWidget(addScheduleLabelled(u"Run against ICP"_s, icp));

    auto *halves = new QHBoxLayout;
    halves->setSpacing(12);
    QPushButton *frequency = addScheduleTile(u"frequency"_s, addScheduleChevron());
    connect(frequency, &QPushButton::clicked, this, [this] { pickFrequency(); });
    QPushButton *day = addScheduleTile(u"day"_s, addScheduleChevron());
    connect(day, &QPushButton::clicked, this, [this] { pickDay(); });
    halves->addWidget(addScheduleLabelled(u"Frequency"_s, frequency), 1);
    halves->addWidget(addScheduleLabelled(u"Day"_s, day), 1);
    column->addLayout(halves);

    QPushButton *time = addScheduleTile(u"time"_s, lead_cards::icon(u"clock"_s, QColor(0x6B, 0x72, 0x80), 16));
    connect(time, &QPushButton::clicked, this, [this] { pickTime(); });
    column->addWidget(addScheduleLabelled(u"Time"_s, time));

    // The slider gets the controller's cap field itself, not a copy of its value, so no handler is
    // connected here to carry the number across.
    column->addWidget(new CommonSliderWidget(u"Max new leads per run"_s,
                                             u"Maximum number of new leads to find per scheduled run."_s, controller.cap,
                                             10, 200));

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    // Person with a plus, coin, group of people, play triangle.
    const QStringList icons{u"user_plus"_s, u"coin"_s, u"people_group"_s, u"play"_s};
    const QList<ScheduleChoice> &destinations = AddScheduleController::destinationOptions();
    // Icons and destinations are matched by position, so a change in the order of
    // destinationOptions() needs the same change in the icon list. For an index past the end,
    // value() returns an empty name instead of failing.
    for (qsizetype i = 0; i < destinations.size(); ++i) {
        const ScheduleChoice &option = destinations.at(i);
        auto *tile = new QPushButton(platform::mnemonicSafe(option.label));
        // Not "icon": that is the button's own QIcon property.
        tile->setProperty("destinationIcon", icons.value(i));
        tile->setObjectName(u"destinationTile"_s);
        tile->setProperty("destination", option.value);
        tile->setCursor(Qt::PointingHandCursor);
        // A starting height only: AddScheduleTileGrid replaces it as soon as the grid gets its
        // size.
        tile->setFixedHeight(46);
        const QString value = option.value;
        // The click changes only the controller. The destination watcher then calls rebuild(),
        // which recolours the old and the new tile.
        connect(tile, &QPushButton::clicked, this, [this, value] { m_controller.destination.set(value); });
        // Fills the grid row by row. Index 2 lands in row 1, column 0, and index 3 in row 1,
        // column 1.
        grid->addWidget(tile, int(i / 2), int(i % 2));
    }
    grid->setContentsMargins(0, 0, 0, 0);
    auto *gridHolder = new AddScheduleTileGrid(grid);
    column->addWidget(addScheduleLabelled(u"When leads are found"_s, gridHolder));

    column->addWidget(addScheduleSwitchRow(u"Email me a summary"_s, u"\"X new leads found — outreach now?\""_s,
                                           controller.notify, this));
    column->addWidget(addScheduleSwitchRow(u"Schedule active"_s, u"Turn the recurring run on or off"_s, controller.active, this));
    column->addStretch();
    m_form = form;

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    outer->addWidget(scroll, 1);

    auto *bottom = new QFrame;
    bottom->setObjectName(u"scheduleBottomBar"_s);
    bottom->setStyleSheet(u"#scheduleBottomBar { background: white; border-top: 1px solid #E5E7EB; }"_s);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(16, 12, 16, 12);
    buttons->setSpacing(12);
    auto *cancel = new QPushButton(u"Cancel"_s);
    cancel->setObjectName(u"scheduleCancel"_s);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setMinimumHeight(46);
    cancel->setStyleSheet(u"#scheduleCancel { background: white; color: #111827; border: 1px solid #E2E8F0; border-radius: 10px; font-size: 14px; }"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    m_save = new PrimaryButton(controller.isEditing() ? u"Save changes"_s : u"Create schedule"_s);
    m_save->setTextColor(Qt::white);
    m_save->setAction([this] { save(); });
    m_save->bindLoading(controller.saving);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_save, 2);
    outer->addWidget(bottom);

    // Each of these fields affects what the tiles show, so a change to one refreshes them all. The
    // ICP id and the time are watched separately because the loop takes only string fields.
    for (platform::RxString *text : {&controller.frequency, &controller.day, &controller.destination})
        text->watch(this, [this] { rebuild(); });
    controller.icpId.watch(this, [this] { rebuild(); });
    controller.time.watch(this, [this] { rebuild(); });
    // Covers a name set from outside the field. While the user types, the controller already holds
    // the same text, and the comparison avoids a needless setText() that could move the cursor.
    controller.nameController.watch(this, [this] {
        if (m_name->text() != m_controller.nameController())
            m_name->setText(m_controller.nameController());
    });
    // The watchers are there for later changes, so the first fill is made by hand.
    rebuild();
}

QString AddScheduleScreen::title() const
{
    return m_controller.isEditing() ? u"Edit schedule"_s : u"New schedule"_s;
}

// Updates the existing tiles in place; no widget is created or removed. Everything shown is read
// afresh from the controller, so calling it more often than needed does no harm.
void AddScheduleScreen::rebuild()
{
    // A name without a tile is skipped. The name must match the one given to addScheduleTile() in
    // the constructor, or the tile keeps its old text.
    const auto set = [this](const QString &name, const std::optional<QString> &value, const QString &placeholder) {
        if (auto *button = qobject_cast<QPushButton *>(tile(name)))
            addScheduleSetTile(button, value, placeholder);
    };
    set(u"icp"_s, m_controller.selectedIcpName(), u"Select ICP"_s);
    set(u"frequency"_s, m_controller.frequency(), u"Select"_s);
    set(u"day"_s, m_controller.dayDisplayLabel(), u"Select"_s);
    set(u"time"_s, AddScheduleController::formatTime(m_controller.time()), QString());
    for (QPushButton *tile : m_form->findChildren<QPushButton *>(u"destinationTile"_s)) {
        // Compares the stored option value, not the visible label. If the controller's destination
        // matches none of the options, all tiles are drawn as not chosen.
        const bool chosen = tile->property("destination").toString() == m_controller.destination();
        app_icon::setIcon(tile, tile->property("destinationIcon").toString(), 16,
                          chosen ? QColor(0x21, 0x96, 0xF3) : QColor(0x58, 0x58, 0x58));
        tile->setStyleSheet(chosen ? u"#destinationTile { background: rgba(33, 150, 243, 0.12); color: #2196F3; border: 1px solid #2196F3; border-radius: 10px; font-size: 13px; }"_s
                                   : u"#destinationTile { background: white; color: #585858; border: 1px solid #E2E8F0; border-radius: 10px; font-size: 13px; }"_s);
    }
}

// Returns the value tile with the given name, or null when there is none. The search covers the
// form only, so the buttons in the bottom bar can't be found this way.
QAbstractButton *AddScheduleScreen::tile(const QString &name) const
{
    for (QPushButton *button : m_form->findChildren<QPushButton *>(u"scheduleTile"_s)) {
        if (button->property("tile").toString() == name)
            return button;
    }
    return nullptr;
}

// Returns an empty string for an unknown name, which can't be told apart from a tile whose text is
// empty.
QString AddScheduleScreen::tileText(const QString &name) const
{
    QAbstractButton *button = tile(name);
    return button ? button->findChild<QLabel *>(u"tileValue"_s)->text() : QString();
}

// Expects the option's value, the same string that is stored in the controller's destination, and
// returns null when no tile carries it.
QAbstractButton *AddScheduleScreen::destinationTile(const QString &value) const
{
    for (QPushButton *button : m_form->findChildren<QPushButton *>(u"destinationTile"_s)) {
        if (button->property("destination").toString() == value)
            return button;
    }
    return nullptr;
}

QStringList AddScheduleScreen::shownTexts() const
{
    return lead_cards::visibleTexts(this);
}

void AddScheduleScreen::pickIcp()
{
    // Dropping the returned task doesn't cancel it: a QCoro coroutine keeps running after its Task
    // is destroyed. The function therefore returns while the sheet is still open, and the same
    // holds for the other pickers, the save and the delete.
    [[maybe_unused]] auto picking = addSchedulePickIcp(this, &m_controller);
}

void AddScheduleScreen::pickFrequency()
{
    [[maybe_unused]] auto picking = addSchedulePickFrequency(this, &m_controller);
}

void AddScheduleScreen::pickDay()
{
    [[maybe_unused]] auto picking = addSchedulePickDay(this, &m_controller);
}

void AddScheduleScreen::pickTime()
{
    [[maybe_unused]] auto picking = addSchedulePickTime(this, &m_controller);
}

void AddScheduleScreen::save()
{
    // Set before the check, so that after a refused save the error is checked again with each edit
    // of the name.
    m_showErrors = true;
    if (!m_name->validate())
        return;
    // The callback holds a bare pointer to the screen, which is sound only because
    // addScheduleSave() tests its QPointer before calling it.
    [[maybe_unused]] auto saving = addScheduleSave(this, &m_controller, [this] { close(); });
}

void AddScheduleScreen::confirmDelete()
{
    [[maybe_unused]] auto deleting = addScheduleDelete(this, &m_controller, [this] { close(); });
}

// Shared by the back button, Cancel, a successful save and a successful delete. Unsaved entries
// are not asked about. The signal goes out before the router steps back, so directly connected
// slots run while this page is still the current one; without a router only the signal is sent.
void AddScheduleScreen::close()
{
    emit closed();
    if (platform::Router *router = platform::Router::instance())
        router->back();
}
