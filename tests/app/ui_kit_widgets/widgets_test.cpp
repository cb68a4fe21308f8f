// The UI kit's buttons, fields and pickers, driven as a user drives them.
#include "app/ui_kit/widgets/active_hours_widget.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/chip_input_field.h"
#include "app/ui_kit/widgets/color_picker.h"
#include "app/ui_kit/widgets/common_slider_widget.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/date_range_picker.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/priority_dropdown.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/overlay/overlay_host.h"
#include "platform/rx/rx.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A window with the overlay layer, as the application has it.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(900, 700);
        window.show();
        platform::OverlayHost::install(&window);
    }

    // Polls for a child of the given type while events keep running, for at most 20 seconds. It
    // returns null when the time is up, so callers assert on it. The first match is returned, so
    // an earlier dialog of the same type must be gone before the next one is awaited.
    template <typename Dialog>
    Dialog *waitForDialog()
    {
        Dialog *dialog = nullptr;
        QTest::qWaitFor([&] { return (dialog = window.findChild<Dialog *>()) != nullptr; }, 20000);
        return dialog;
    }

    // A tap on the dimmed barrier around a dialog.
    void tapOutside(QWidget *dialog)
    {
        // The layer that takes the tap is two parents above the dialog, so this depends on how the
        // overlay nests its widgets. The point lies in the layer's corner, away from the dialog.
        QWidget *layer = dialog->parentWidget()->parentWidget();
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
    }

    // Meant to be polled with QTRY_VERIFY. findChild matches subclasses too, so this one look for
    // DialogContent covers the date, time and colour dialogs.
    bool dialogGone()
    {
        TestClock::flush();
        return !window.findChild<DialogContent *>();
    }

    QWidget window;
};

} // namespace

// --- Buttons -------------------------------------------------------------

TEST(PrimaryButtonTest, LookFollowsColourActionAndBusyState)
{
    // An unset colour means that the setter is not called, which is not the same as setting some
    // default. The flat colour is an invalid QColor in the rows where the gradient is expected.
    struct Case
    {
        const char *name;
        std::optional<QColor> color;
        std::optional<QColor> disabledColor;
        bool hasAction;
        bool loading;
        bool gradient;
        QColor flat;
        qreal opacity;
    };
    // Without an action the button is drawn at half opacity, unless a disabled colour is set: that
    // replaces both the gradient and the fading. A busy button keeps its full opacity. Setting
    // exactly the brand blue still gives the gradient, while the red gives a flat background.
    const Case cases[] = {
        {"disabled, no colour", {}, {}, false, false, true, {}, 0.5},
        {"busy", {}, {}, true, true, true, {}, 1.0},
        {"brand blue keeps gradient", QColor(0x21, 0x96, 0xF3), {}, true, false, true, {}, 1.0},
        {"red is flat", QColor(0xDB, 0x00, 0x00), {}, true, false, false, QColor(0xDB, 0x00, 0x00), 1.0},
        {"disabled colour", {}, QColor(0xE2, 0xE8, 0xF0), false, false, false, QColor(0xE2, 0xE8, 0xF0), 1.0},
    };
    for (const auto &c : cases) {
        // A new button for each row, so that no colour or action carries over from the row before.
        PrimaryButton button(QStringLiteral("Save"));
        if (c.color)
            button.setColor(*c.color);
        if (c.disabledColor)
            button.setDisabledColor(*c.disabledColor);
        if (c.hasAction)
            button.setAction([] {});
        button.setLoading(c.loading);
        EXPECT_EQ(button.showsGradient(), c.gradient) << c.name;
        EXPECT_EQ(button.flatBackground(), c.flat) << c.name;
        EXPECT_DOUBLE_EQ(button.drawnOpacity(), c.opacity) << c.name;
    }
}

TEST(PrimaryButtonTest, BusyButtonShowsSpinnerAndIgnoresPresses)
{
    QWidget host;
    platform::Rx<bool> busy{false};
    auto *button = new PrimaryButton(QStringLiteral("Sign in"), &host);
    int runs = 0;
    button->setAction([&] { ++runs; });
    // From here the button follows the value: the set() calls below change its look and behaviour
    // without another call on the button.
    button->bindLoading(busy);
    button->resize(200, 44);
    host.show();

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    busy.set(true);
    // The title is found by its object name. It is hidden while busy and must return afterwards,
    // so the widget itself stays in place.
    EXPECT_FALSE(button->findChild<QWidget *>(QStringLiteral("title"))->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // The space bar presses a focused button as a click does, so the busy state has to block both
    // ways.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(runs, 1);

    busy.set(false);
    EXPECT_TRUE(button->findChild<QWidget *>(QStringLiteral("title"))->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);

    // An empty action makes the button inert again, and the count stays at 2.
    button->setAction({});
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
}

// A button given the focus by a click or by its page looks as it does
// without it; reached with Tab it shows a solid ring, never a dotted frame.
TEST(PrimaryButtonTest, FocusShowsOnlyWhenReachedFromTheKeyboardAndAsASolidRing)
{
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *before = new QLineEdit(&host);
    auto *button = new PrimaryButton(QStringLiteral("Notify me"), &host);
    button->setAction([] {});
    button->setFixedSize(200, 48);
    column->addWidget(before);
    column->addWidget(button);
    host.show();
    host.activateWindow();
    // A widget has the focus only in an active window, so the hasFocus() checks and the Tab key
    // below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    before->setFocus();
    // Lets pending events run first, so the resting picture that the others are compared with
    // shows a settled button.
    QCoreApplication::processEvents();
    const QImage rest = button->grab().toImage();

    button->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(button->grab().toImage(), rest) << "focus given by the page";
    // The focus is moved away first. Otherwise the button would still hold it, and the click would
    // not be what gives it.
    before->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(button->grab().toImage(), rest) << "focus given by a click";

    before->setFocus();
    // The key goes to the line edit, and the focus moves on to the next widget in the tab chain.
    // That is the button, because it was created right after the line edit.
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    const QImage ring = button->grab().toImage();
    EXPECT_NE(ring, rest) << "focus reached with Tab shows";
    // Along the ring's top edge every pixel is lit alike: a solid line.
    const int y = 2 * ring.devicePixelRatio();
    // Samples one row, 2 logical pixels below the top, across the middle half of the width. At a
    // pixel ratio of 1 the 200-pixel button gives columns 50 to 149, well clear of the corners.
    QList<QRgb> along;
    for (int x = ring.width() / 4; x < ring.width() * 3 / 4; ++x)
        along.append(ring.pixel(x, y));
    EXPECT_EQ(along.count(along.first()), along.size()) << "a solid ring, not a dotted one";
}

// --- Text fields ---------------------------------------------------------

TEST(AppTextFieldTest, PasswordEyeTogglesUnlessTheFieldHasItsOwnSuffix)
{
    QWidget host;
    auto *field = new AppTextField(QStringLiteral("Password"), &host);
    field->setPassword(true);
    host.show();
    // editor() is not typed as a line edit, so the cast also checks that this field really uses
    // one.
    auto *line = qobject_cast<QLineEdit *>(field->editor());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    // The crossed-out eye while the text is hidden, the open eye while shown.
    EXPECT_EQ(app_icon::iconNameOf(field->eyeButton()), QStringLiteral("eye_off_line"));
    QTest::mouseClick(field->eyeButton(), Qt::LeftButton);
    EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(app_icon::iconNameOf(field->eyeButton()), QStringLiteral("eye_line"));
    QTest::mouseClick(field->eyeButton(), Qt::LeftButton);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);

    field->setSuffixWidget(new QToolButton);
    // The field's own suffix takes the place of the eye. The text must then stay hidden, as there
    // is no eye left to toggle it.
    EXPECT_FALSE(field->eyeButton()->isVisible());
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
}

TEST(AppTextFieldTest, MaxLengthStopsInputAndErrorsShowInTheirColour)
{
    QWidget host;
    auto *field = new AppTextField(&host);
    field->setMaxLength(40);
    host.show();
    // Types 45 characters. The five beyond the limit are dropped as they arrive, and no error is
    // needed for that.
    QTest::keyClicks(field->editor(), QString(45, u'x'));
    EXPECT_EQ(field->text().size(), 40);

    field->setErrorText(QStringLiteral("Required"));
    EXPECT_EQ(field->shownError(), QStringLiteral("Required"));
    EXPECT_EQ(field->decoration().errorColor, QColor(0xE6, 0x51, 0x00));
    // A new decoration brings its own error colour, so the same message changes from the orange
    // above to red.
    field->setDecoration(InputDecorations::textFieldDecoration(QStringLiteral("Name"), QStringLiteral("Required")));
    EXPECT_EQ(field->decoration().errorColor, QColor(0xDB, 0x00, 0x00));
    EXPECT_EQ(field->shownError(), QStringLiteral("Required"));
}

TEST(AppTextFieldTest, FormValidatesOnceTheUserHasBegunToEdit)
{
    QWidget host;
    auto *name = new AppTextField(&host);
    // The validator returns the message to show, or nullopt when the text is fine. Blanks alone
    // count as empty here because of the trim.
    name->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return QStringLiteral("Enter a name");
        return std::nullopt;
    });
    AppForm form(&host);
    form.addField(name);
    host.show();

    EXPECT_FALSE(name->hasError()); // untouched: no error yet
    QTest::keyClicks(name->editor(), QStringLiteral("A"));
    EXPECT_FALSE(name->hasError());
    // The field is as empty as it was at the start, but it has been edited by now, so the same
    // content shows its message.
    QTest::keyClick(name->editor(), Qt::Key_Backspace);
    EXPECT_EQ(name->shownError(), QStringLiteral("Enter a name"));
    QTest::keyClicks(name->editor(), QStringLiteral("Ana"));
    EXPECT_FALSE(name->hasError());
    EXPECT_TRUE(form.validate());
    // Emptied from code and not by the keyboard. validate() judges the content at the moment of
    // the call, whoever put it there.
    name->setText(QString());
    EXPECT_FALSE(form.validate());
}

// --- Dropdowns -----------------------------------------------------------

TEST(DropdownPlacementTest, OpensWhereThereIsRoom)
{
    struct Case
    {
        // The box's top edge, its height and the window's height. The room below is window - top -
        // height and the room above is top.
        int top, height, window;
        bool upwards;
        int maxHeight;
    };
    // The rows agree with one rule: open towards the larger room, take 16 off it and keep the
    // result between 140 and 320. So 240 below gives 224, 400 above gives 384 and is cut to 320,
    // and 150 below gives 134 and is raised to 140.
    const Case cases[] = {
        {600, 44, 800, true, 320},  // 156 below, 600 above
        {100, 44, 644, false, 320}, // 500 below
        {100, 44, 294, false, 140}, // 150 below, 100 above
        {400, 44, 644, true, 320},  // 200 below, 400 above: up, 384 clamped
        {200, 44, 484, false, 224}, // 240 below: down, 224
    };
    for (const auto &c : cases) {
        const auto placement = DropdownPlacement::forBox(c.top, c.height, c.window);
        EXPECT_EQ(placement.upwards, c.upwards) << c.top << " " << c.window;
        EXPECT_EQ(placement.maxHeight, c.maxHeight) << c.top << " " << c.window;
    }
}

TEST_F(WindowTest, SearchableDropdownFiltersAndPicks)
{
    auto *field = new SearchableDropdownField<QString>(&window);
    field->setHint(QStringLiteral("Choose a stage"));
    field->setGeometry(20, 20, 300, 44);
    field->show();
    QStringList picked;
    // Collects the reports. The single entry expected further down also shows that setItems,
    // setValue and opening the panel report nothing.
    field->setOnChanged([&](const QString &item) { picked << item; });

    // Without items the box shows the hint and stays closed.
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_FALSE(field->isOpen());
    EXPECT_EQ(field->shownText(), QStringLiteral("Choose a stage"));

    field->setItems({QStringLiteral("Qualified"), QStringLiteral("Abc Corp"), QStringLiteral("Proposal"),
                     QStringLiteral("Fabcd")});
    field->setValue(QStringLiteral("Proposal"));
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->isOpen());
    DropdownPanel *panel = field->panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownLabels().size(), 4);
    // Both grabs are made for their painting: the icon checks below come after panel and field
    // have been drawn.
    panel->grab();
    field->grab();
    EXPECT_TRUE(test_support::findIcon(panel->searchInput(), QStringLiteral("search")));
    EXPECT_TRUE(test_support::findIcon(panel, QStringLiteral("check_mark"))); // the current value's row
    EXPECT_TRUE(test_support::findIcon(field, QStringLiteral("arrow_down")));
    saveSettledShot(window, QStringLiteral("kit"), QStringLiteral("searchable_dropdown_open"));
    // The query is trimmed and its case ignored, and it may match anywhere in the label: "abc"
    // begins "Abc Corp" and sits inside "Fabcd". The matches keep the order of the items.
    QTest::keyClicks(panel->searchInput(), QStringLiteral("  ABC "));
    EXPECT_EQ(panel->shownLabels(), (QStringList{QStringLiteral("Abc Corp"), QStringLiteral("Fabcd")}));
    // Typing adds to what is there, so the old query is cleared before the next one.
    qobject_cast<QLineEdit *>(panel->searchInput())->clear();
    QTest::keyClicks(panel->searchInput(), QStringLiteral("zzz"));
    EXPECT_TRUE(panel->showsNoResults());

    // Clicking the current value's row reports it again, then closes.
    qobject_cast<QLineEdit *>(panel->searchInput())->setText(QStringLiteral("prop"));
    // The row counts among the filtered rows. With "prop" as the query row 0 is "Proposal",
    // although "Qualified" is the first item.
    panel->pickShownRow(0);
    EXPECT_EQ(picked, QStringList{QStringLiteral("Proposal")});
    QTRY_VERIFY(!field->isOpen());

    // A click outside the panel closes it without a pick.
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->isOpen());
    // The click goes to the popup layer, found by its object name. The field is 300 wide and
    // starts at (20, 20), so (800, 650) is far from the field and its panel.
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("anchoredPopup")), Qt::LeftButton, {},
                      QPoint(800, 650));
    QTRY_VERIFY(!field->isOpen());
    EXPECT_EQ(picked.size(), 1);
}

namespace dropdown_options {
// Option types as the pages define them: the text comes from a member, from a
// free function beside the type, or from a `label` field.
struct WithMember
{
    QString text;
    QString toString() const { return text; }
    friend bool operator==(const WithMember &, const WithMember &) = default;
};
struct WithFreeFunction
{
    QString shown;
    QString value;
    friend bool operator==(const WithFreeFunction &, const WithFreeFunction &) = default;
};
// Lives in the same namespace as the option type, so argument-dependent lookup finds it from
// template code that knows nothing of this namespace.
QString toString(const WithFreeFunction &option)
{
    return option.shown;
}
struct WithLabel
{
    QString label;
    int id = 0;
    friend bool operator==(const WithLabel &, const WithLabel &) = default;
};
} // namespace dropdown_options

// Every option type shows its text, in the closed box and in the panel.
TEST_F(WindowTest, SearchableDropdownShowsTheLabelOfEveryOptionType)
{
    using namespace dropdown_options;
    // The auto parameters let one lambda serve the different field types. Item 1 is made the
    // current value, so a field that always showed its first item would fail.
    const auto check = [this](auto *field, const auto &items, const QStringList &labels) {
        field->setGeometry(20, 20, 300, 44);
        field->show();
        field->setItems(items);
        field->setValue(items.at(1));
        EXPECT_EQ(field->shownText(), labels.at(1));
        QTest::mouseClick(field, Qt::LeftButton);
        // ASSERT returns from the lambda and not from the test, so after a failure the remaining
        // option types are still checked.
        ASSERT_TRUE(field->isOpen());
        EXPECT_EQ(field->panel()->shownLabels(), labels);
        field->close();
        QTRY_VERIFY(!field->isOpen());
        // The next field is placed at the same spot in the same window, so this one is removed
        // once its panel has closed.
        delete field;
    };
    const QStringList units{QStringLiteral("Seconds"), QStringLiteral("Minutes"), QStringLiteral("Hours")};
    check(new SearchableDropdownField<WithMember>(&window),
          QList<WithMember>{{units[0]}, {units[1]}, {units[2]}}, units);
    // The shown text and the value differ on purpose: "SECONDS" in the box would mean that the
    // wrong member was used.
    check(new SearchableDropdownField<WithFreeFunction>(&window),
          QList<WithFreeFunction>{{units[0], QStringLiteral("SECONDS")}, {units[1], QStringLiteral("MINUTES")},
                                  {units[2], QStringLiteral("HOURS")}},
          units);
    check(new SearchableDropdownField<WithLabel>(&window), QList<WithLabel>{{units[0], 1}, {units[1], 2}, {units[2], 3}},
          units);
    // Plain numbers need no helper of their own and are shown in decimal.
    check(new SearchableDropdownField<int>(&window), QList<int>{15, 30, 45},
          QStringList{QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45")});
}

TEST_F(WindowTest, PriorityDropdownMatchesOptionsAndRunsAfterAddWhenTheSheetCloses)
{
    const auto option = [](const QString &value, const QString &label, const QString &colour) {
        DropdownOptionModel model;
        model.value = value;
        model.label = label;
        model.colorHex = colour;
        return model;
    };
    platform::RxList<DropdownOptionModel> options(
        {option(QStringLiteral("high"), QStringLiteral("High"), QStringLiteral("#DB0000")),
         option(QStringLiteral("low"), QStringLiteral("Low"), QStringLiteral("#00AA00"))});
    PriorityDropdown::Settings settings;
    // The value "urgent" set below matches no option, so the chip falls back to this label. An
    // option carries the same label, and the chip takes its green from there.
    settings.fallbackLabel = QStringLiteral("Low");
    auto *chip = new PriorityDropdown(settings, &window);
    chip->bindOptions(options);
    chip->setValue(QStringLiteral("urgent"));
    EXPECT_EQ(chip->shownLabel(), QStringLiteral("Low"));
    EXPECT_EQ(chip->chipColor(), QColor(0x00, 0xAA, 0x00));

    PriorityDropdown::Settings unknown;
    // This fallback names no option, so there is no colour to borrow and the chip is grey.
    unknown.fallbackLabel = QStringLiteral("Select");
    auto *plain = new PriorityDropdown(unknown, &window);
    plain->bindOptions(options);
    EXPECT_EQ(plain->shownLabel(), QStringLiteral("Select"));
    EXPECT_EQ(plain->chipColor(), QColor(0x9E, 0x9E, 0x9E));
    // The chip ends in its icon asset, or in a small drop-down arrow without one.
    plain->grab();
    EXPECT_TRUE(test_support::findIcon(plain, QStringLiteral("drop_down")));
    PriorityDropdown::Settings withIcon = unknown;
    // The icon is looked up below as "call-status", the file's name without folder and extension.
    withIcon.iconPath = QStringLiteral("assets/svg/call-status.svg");
    auto *iconChip = new PriorityDropdown(withIcon, &window);
    iconChip->grab();
    EXPECT_TRUE(test_support::findIcon(iconChip, QStringLiteral("call-status")));

    // The add entry opens the add form; closing it, saved or not, runs after-add.
    int afterAdd = 0;
    bool formClosed = false;
    QString openedFor;
    chip->setAfterAdd([&] { ++afterAdd; });
    // Set on the class and so shared by the dropdowns. It refers to locals of this test, which is
    // why it is reset before they go out of scope.
    PriorityDropdown::setAddOptionOpener(
        [&](QWidget *, const QString &category, const QString &subCategory) -> QCoro::Task<> {
            openedFor = category + u'/' + subCategory;
            // Stands for a form that stays open for a while. The coroutine waits 20 ms before it
            // ends, so an after-add that did not wait for it would already show in the check right
            // after choose().
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(20);
            co_await timer;
            formClosed = true;
        });
    const auto entries = chip->menuEntries();
    // The two options plus the add entry, which comes last.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.last().value, PriorityDropdown::kAddValue);
    EXPECT_EQ(entries.last().label, QStringLiteral("Add"));
    chip->choose(PriorityDropdown::kAddValue);
    EXPECT_EQ(afterAdd, 0);
    QTRY_COMPARE(afterAdd, 1);
    EXPECT_TRUE(formClosed);
    // No category was given in the settings, so both parts are empty and the slash is what
    // remains.
    EXPECT_EQ(openedFor, QStringLiteral("/"));

    // A role that may not change option lists is not offered the entry.
    PriorityDropdown::setAddAllowed([] { return false; });
    // The permission is asked for again whenever the entries are built, so the same chip now lists
    // its two options and no add entry.
    EXPECT_EQ(chip->menuEntries().size(), 2);
    chip->choose(PriorityDropdown::kAddValue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return afterAdd == 1; }));
    // Both hooks outlive the chips of this test, so they are cleared here and later tests begin
    // without them.
    PriorityDropdown::setAddAllowed({});
    PriorityDropdown::setAddOptionOpener({});

    QStringList changed;
    chip->setOnChanged([&](const QString &value) { changed << value; });
    // An ordinary value goes to the change callback, once, and not to the add form.
    chip->choose(QStringLiteral("high"));
    EXPECT_EQ(changed, QStringList{QStringLiteral("high")});
}

// --- Chip input ----------------------------------------------------------

// A tap is a left release over the widget: another button, or a release
// dragged off the widget, runs nothing.
TEST(RunOnTapTest, OnlyALeftReleaseOverTheWidgetTaps)
{
    QWidget box;
    box.resize(40, 20);
    box.show();
    int taps = 0;
    runOnTap(&box, [&] { ++taps; });
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 1);
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(taps, 1);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(10, 10));
    // The box is 40 wide, so x = 60 lies outside it. The press was inside, which alone must not
    // count as a tap.
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(taps, 1);
}

TEST(ChipInputFieldTest, SubmitsTrimmedEntriesAndReportsRemovals)
{
    QWidget host;
    QStringList added, removed;
    auto *chips = new ChipInputField({QString(), QStringLiteral("Add URL"), QStringLiteral("e.g. site.com"), {}}, &host);
    chips->setOnAdd([&](const QString &text) { added << text; });
    chips->setOnRemove([&](const QString &text) { removed << text; });
    host.show();
    // The text is derived from the label of the add button: "Add URL" loses its "Add", is put in
    // lower case and gets an "s". No spelling rules apply, hence "citys" below.
    EXPECT_EQ(chips->shownEmptyText(), QStringLiteral("No urls yet"));
    EXPECT_EQ(ChipInputField::emptyText(QStringLiteral("Add education")), QStringLiteral("No educations yet"));
    EXPECT_EQ(ChipInputField::emptyText(QStringLiteral("Add city")), QStringLiteral("No citys yet"));

    QTest::keyClicks(chips->input()->editor(), QStringLiteral("  English  "));
    QTest::keyClick(chips->input()->editor(), Qt::Key_Return);
    EXPECT_EQ(added, QStringList{QStringLiteral("English")});
    // An accepted entry empties the input, ready for the next one.
    EXPECT_EQ(chips->input()->text(), QString());

    QTest::keyClicks(chips->input()->editor(), QStringLiteral("   "));
    QTest::mouseClick(chips->addButton(), Qt::LeftButton);
    EXPECT_EQ(added.size(), 1);
    // Blanks trim down to nothing, so no entry is reported, and what was typed stays in the input.
    EXPECT_EQ(chips->input()->text(), QStringLiteral("   "));

    chips->input()->setText(QStringLiteral("Paris, Lyon"));
    QTest::mouseClick(chips->addButton(), Qt::LeftButton);
    // A comma does not split the text: this is one entry, not two.
    EXPECT_EQ(added.last(), QStringLiteral("Paris, Lyon"));

    chips->setValues({QStringLiteral("a.com"), QStringLiteral("a.com")});
    // Equal values are not merged. Each gets its own chip.
    EXPECT_EQ(chips->chipCount(), 2);
    EXPECT_TRUE(chips->shownEmptyText().isEmpty());
    auto *close = chips->chipAt(1)->findChild<QToolButton *>(QStringLiteral("chipClose"));
    QTest::mouseClick(close, Qt::LeftButton);
    // The removal is reported by text and not by position, so for equal values the caller can't
    // tell which chip was closed.
    EXPECT_EQ(removed, QStringList{QStringLiteral("a.com")});
    EXPECT_EQ(chips->chipCount(), 2); // the list is the caller's to change
}

// --- Colour picker -------------------------------------------------------

TEST(ColorPickerTest, HexTextAndParsing)
{
    EXPECT_EQ(ColorPickerDialog::hexText(QColor(0x21, 0x96, 0xF3)), QStringLiteral("2196F3"));
    // The alpha of 0x10 is left out, and each component keeps its leading zero, so the text has
    // six digits.
    EXPECT_EQ(ColorPickerDialog::hexText(QColor(0x0A, 0x0B, 0x0C, 0x10)), QStringLiteral("0A0B0C"));
    EXPECT_EQ(ColorPickerDialog::parseHex(QStringLiteral("ff8000")), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(ColorPickerDialog::parseHex(QStringLiteral("0aF9c3")), QColor(0x0A, 0xF9, 0xC3));
    // "#2196F" has six characters, so its length alone would let it pass and the "#" itself has to
    // be refused. The digits of the other scripts are six characters long as well, so there too it
    // is the character check that decides.
    for (const QString &bad : {QStringLiteral("2196F"), QStringLiteral("2196FG"), QStringLiteral("#2196F"),
                               QStringLiteral("2196F30"), QString(),
                               // Digits of other scripts are digits, but not hex digits.
                               QStringLiteral("\u0662\u0661\u0669\u0666F\u0663"), // Arabic-Indic
                               QStringLiteral("\u0967\u0968\u0969\u096A\u096B\u096C"), // Devanagari
                               QStringLiteral("\uFF12\uFF11\uFF19\uFF16\uFF10\uFF13")}) // full-width
        EXPECT_FALSE(ColorPickerDialog::parseHex(bad)) << qPrintable(bad);
}

TEST_F(WindowTest, ColorPickerSavesTypedAndMovedColours)
{
    // Stays unset until the callback runs, which tells "not saved" apart from any colour.
    std::optional<QColor> saved;
    CustomColorPicker::show(&window, QColor(0x21, 0x96, 0xF3), [&](const QColor &c) { saved = c; });
    auto *dialog = waitForDialog<ColorPickerDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->hexInput()->text(), QStringLiteral("2196F3"));
    // The components are shown in decimal: 0x21 is 33, 0x96 is 150 and 0xF3 is 243.
    EXPECT_EQ(dialog->componentText(u'R'), QStringLiteral("33"));
    EXPECT_EQ(dialog->componentText(u'G'), QStringLiteral("150"));
    EXPECT_EQ(dialog->componentText(u'B'), QStringLiteral("243"));

    QLineEdit *hex = dialog->hexInput();
    hex->selectAll();
    // Five digits are no colour yet, so the selected one stays. The sixth, typed below, completes
    // FF8000, whose green 0x80 reads 128.
    QTest::keyClicks(hex, QStringLiteral("FF800"));
    EXPECT_EQ(dialog->selectedColor(), QColor(0x21, 0x96, 0xF3));
    QTest::keyClicks(hex, QStringLiteral("0"));
    EXPECT_EQ(dialog->selectedColor(), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(dialog->componentText(u'G'), QStringLiteral("128"));
    hex->selectAll();
    // Long enough, but "G" is no hex digit, so the last valid colour is kept.
    QTest::keyClicks(hex, QStringLiteral("GGGGGG"));
    EXPECT_EQ(dialog->selectedColor(), QColor(0xFF, 0x80, 0x00));
    hex->selectAll();
    // Typed as a keyboard of that script types them (QTest knows only ASCII keys).
    for (const QChar digit : QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666")) {
        // A hand-made key event whose text carries the digit. The input accepts it, as the check
        // on its text shows, so refusing it is left to the parsing.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(digit));
        QCoreApplication::sendEvent(hex, &press);
    }
    EXPECT_EQ(hex->text(), QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666"));
    EXPECT_EQ(dialog->selectedColor(), QColor(0xFF, 0x80, 0x00)); // not black

    // Moving the area rewrites the hex input, even mid-typing.
    hex->setFocus();
    QTest::mouseClick(dialog->plane(), Qt::LeftButton, {}, QPoint(1, 1)); // (0, 0) would mean the centre
    // The input follows the colour even though it has the focus, so it can't keep half-typed text
    // that no longer fits the selection.
    EXPECT_EQ(hex->text(), ColorPickerDialog::hexText(dialog->selectedColor()));
    EXPECT_TRUE(hex->text().startsWith(QStringLiteral("FE"))) << qPrintable(hex->text()); // near white
    // rgb() always reports full opacity. Comparing it later therefore covers just red, green and
    // blue, and the alpha gets a check of its own.
    const QRgb moved = dialog->selectedColor().rgb();
    // The opacity track's choice stays in the saved colour.
    QTest::mouseClick(dialog->opacityTrack(), Qt::LeftButton, {}, QPoint(9, 9));
    // The click lands at the left end of the track, which stands for fully transparent.
    EXPECT_EQ(dialog->selectedColor().alpha(), 0);
    QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_VERIFY(saved.has_value());
    EXPECT_EQ(saved->rgb(), moved);
    EXPECT_EQ(saved->alpha(), 0);
}

TEST_F(WindowTest, ColorPickerCancelAndTapOutsideCallNothing)
{
    int saves = 0;
    CustomColorPicker::show(&window, Qt::red, [&](const QColor &) { ++saves; });
    auto *dialog = waitForDialog<ColorPickerDialog>();
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    // The first dialog has to be gone before the second is shown, or waitForDialog could return
    // the one being closed.
    QTRY_VERIFY(dialogGone());

    CustomColorPicker::show(&window, Qt::red, [&](const QColor &) { ++saves; });
    dialog = waitForDialog<ColorPickerDialog>();
    ASSERT_TRUE(dialog);
    settleAnimations(); // let it fade in
    tapOutside(dialog);
    QTRY_VERIFY(dialogGone());
    // Gives work that is still pending a chance to run, so a late save would be counted before the
    // check.
    TestClock::flush();
    EXPECT_EQ(saves, 0);
}

// --- Date pickers --------------------------------------------------------

TEST(DatePickerWindowTest, ClampsTheStartIntoTheRange)
{
    // A fixed "now" is passed in, so the results do not depend on the day the test runs.
    const QDateTime now(QDate(2025, 6, 15), QTime(10, 30));
    AppDatePickerField::Settings settings;
    settings.lastDate = QDateTime(QDate(2030, 12, 31), QTime(0, 0));
    auto window = AppDatePickerField::pickerWindow(settings, now);
    EXPECT_EQ(window.first, QDateTime(QDate(1925, 1, 1), QTime(0, 0)));
    // Without an initial date the picker starts at the current moment, time included.
    EXPECT_EQ(window.initial, now);

    settings.initialDate = QDateTime(QDate(2031, 3, 1), QTime(9, 0));
    // March 2031 lies after the last date, so the start is moved back to that date. The case below
    // goes the other way: 2020 lies before the first date and is moved up to it.
    EXPECT_EQ(AppDatePickerField::pickerWindow(settings, now).initial, settings.lastDate);
    settings.firstDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    settings.initialDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    EXPECT_EQ(AppDatePickerField::pickerWindow(settings, now).initial, *settings.firstDate);

    const QDate first(2024, 1, 1), last(2024, 12, 31);
    // Text that is no date counts as today, here 15 June 2025. That is past the range, so the last
    // day comes out. With a today inside the range, as in the next check, today itself is used.
    EXPECT_EQ(CommonDatePickerField::initialDate(QStringLiteral("not a date"), first, last, QDate(2025, 6, 15)), last);
    EXPECT_EQ(CommonDatePickerField::initialDate(QString(), first, last, QDate(2024, 5, 5)), QDate(2024, 5, 5));
    EXPECT_EQ(CommonDatePickerField::initialDate(QStringLiteral("2024-03-09"), first, last, QDate(2024, 5, 5)),
              QDate(2024, 3, 9));
}

TEST_F(WindowTest, AppDatePickerWithTimeCombinesOrReportsNothing)
{
    AppDatePickerField::Settings settings;
    settings.hint = QStringLiteral("Due date");
    settings.initialDate = QDateTime(QDate(2024, 5, 10), QTime(14, 45));
    settings.firstDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    settings.lastDate = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    // Makes a pick two steps: the date dialog and then the time dialog. One value is reported
    // after both have been accepted.
    settings.withTime = true;
    auto *field = new AppDatePickerField(settings, &window);
    field->setGeometry(20, 20, 300, 60);
    field->show();
    QList<QDateTime> picked;
    field->setOnPicked([&](const QDateTime &value) { picked << value; });

    QTest::mouseClick(field->textField()->editor(), Qt::LeftButton);
    auto *dates = waitForDialog<DatePickerDialog>();
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->calendar()->minimumDate(), QDate(2024, 1, 1));
    EXPECT_EQ(dates->calendar()->maximumDate(), QDate(2024, 12, 31));
    EXPECT_EQ(dates->calendar()->selectedDate(), QDate(2024, 5, 10));
    // Another day than the initial one, so a date that survived the cancelled time step would be
    // seen in the second round.
    dates->calendar()->setSelectedDate(QDate(2024, 5, 20));
    QTest::mouseClick(dates->okButton(), Qt::LeftButton);
    auto *times = waitForDialog<TimePickerDialog>();
    ASSERT_TRUE(times);
    // The time dialog starts from the time of the initial date, not from the current time.
    EXPECT_EQ(times->timeEdit()->time(), QTime(14, 45));
    EXPECT_EQ(times->timeEdit()->displayFormat(), QStringLiteral("HH:mm"));
    // Cancelling the second step also throws away the date accepted in the first.
    QTest::mouseClick(times->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(dialogGone());
    TestClock::flush();
    EXPECT_TRUE(picked.isEmpty());

    field->pickDateTime();
    dates = waitForDialog<DatePickerDialog>();
    ASSERT_TRUE(dates);
    // Accepted without touching the calendar. The result below is 10 May, so the 20 May of the
    // cancelled round was not remembered.
    QTest::mouseClick(dates->okButton(), Qt::LeftButton);
    QTRY_VERIFY(window.findChild<TimePickerDialog *>() != nullptr);
    times = window.findChild<TimePickerDialog *>();
    times->timeEdit()->setTime(QTime(19, 5));
    QTest::mouseClick(times->okButton(), Qt::LeftButton);
    QTRY_COMPARE(picked.size(), 1);
    EXPECT_EQ(picked.first(), QDateTime(QDate(2024, 5, 10), QTime(19, 5)));
}

TEST_F(WindowTest, GuardThatSaysNoOpensNothingAndKeepsFocus)
{
    AppDatePickerField::Settings settings;
    settings.lastDate = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
    auto *other = new QLineEdit(&window);
    auto *field = new AppDatePickerField(settings, &window);
    // The guard is a coroutine that is asked before anything opens. Its "false" ends the pick.
    field->setGuard([]() -> QCoro::Task<bool> { co_return false; });
    other->show();
    field->show();
    other->setFocus();
    // The focus must really be there first. Without this wait the last check could not tell a kept
    // focus from one that never arrived.
    QTRY_VERIFY(other->hasFocus());
    field->pickDateTime();
    // The pick runs through a coroutine, so pending work is run before the test concludes that no
    // dialog came.
    TestClock::flush();
    EXPECT_EQ(window.findChild<DatePickerDialog *>(), nullptr);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(WindowTest, CommonDateFieldWritesIsoDateAndClears)
{
    auto *field = new CommonDatePickerField(QStringLiteral("After"), QDate(2000, 1, 1), QDate(2100, 1, 1), &window);
    field->setGeometry(20, 20, 300, 60);
    field->show();
    QList<QDate> picked;
    int cleared = 0;
    field->setOnPicked([&](const QDate &date) { picked << date; });
    field->setOnClear([&] { ++cleared; });
    // Not a date, so the calendar starts at today instead of refusing to open.
    field->setText(QStringLiteral("soon"));

    field->pick();
    auto *dates = waitForDialog<DatePickerDialog>();
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->calendar()->selectedDate(), QDate::currentDate());
    // A leap day, which must come through as a real date and be written as year, month and day.
    dates->calendar()->setSelectedDate(QDate(2024, 2, 29));
    QTest::mouseClick(dates->okButton(), Qt::LeftButton);
    QTRY_COMPARE(field->text(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(picked, QList<QDate>{QDate(2024, 2, 29)});
    EXPECT_TRUE(field->showsClearButton());
    EXPECT_TRUE(test_support::findIcon(field, QStringLiteral("close")));

    field->clear();
    EXPECT_EQ(field->text(), QString());
    // Clearing has its own callback. The list of picked dates does not grow, so clearing is not
    // reported as a pick.
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(picked.size(), 1);
    EXPECT_FALSE(field->showsClearButton());
    EXPECT_FALSE(test_support::findIcon(field, QStringLiteral("close")));
    // The close icon gives way to the calendar icon once the field is empty.
    EXPECT_TRUE(test_support::findIcon(field, QStringLiteral("calender")));
}

// --- Slider and active hours --------------------------------------------

TEST(CommonSliderTest, BadgeShowsTheValueAndMovesRoundToWholeNumbers)
{
    // Lies above the maximum of 25. The badge shows the value as it is, while the thumb stops at
    // the end of the track, and building the slider does not correct the value.
    platform::Rx<int> value{40};
    CommonSliderWidget slider(QStringLiteral("Leads per run"), QStringLiteral("How many"), value, 1, 25);
    slider.resize(320, 100);
    slider.show();
    EXPECT_EQ(slider.badgeText(), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(slider.slider()->position(), 25.0); // thumb at the right end

    // Clicks 30 pixels left of the thumb. The exact value depends on the width, so the checks ask
    // for the range and for a badge that follows the value.
    QTest::mouseClick(slider.slider(), Qt::LeftButton, {}, QPoint(int(slider.slider()->thumbX()) - 30, 16));
    EXPECT_GE(value.value(), 1);
    EXPECT_LE(value.value(), 25);
    EXPECT_EQ(slider.badgeText(), QString::number(value.value()));

    // Halves are rounded away from zero: 7.5 becomes 8 and -2.5 becomes -3, while 7.49 stays 7.
    EXPECT_EQ(CommonSliderWidget::valueFor(7.5), 8);
    EXPECT_EQ(CommonSliderWidget::valueFor(7.49), 7);
    EXPECT_EQ(CommonSliderWidget::valueFor(-2.5), -3);

    // A title longer than its room is cut with an ellipsis before the badge.
    CommonSliderWidget narrow(QStringLiteral("People to reach in every company the agent finds"), QString(), value, 1,
                              25);
    narrow.resize(220, 100);
    narrow.show();
    auto *title = narrow.findChild<ElidedLabel *>(QStringLiteral("sliderTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isCut());
    EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026))) << qPrintable(title->shownText());
    // The title must end before the badge begins. An ellipsis alone would not show that the two do
    // not overlap.
    EXPECT_LE(title->geometry().right(), narrow.findChild<QLabel *>(QStringLiteral("valueBadge"))->geometry().left());
}

TEST_F(WindowTest, ActiveHoursShowAndPickTimes)
{
    // The widget works on these two values directly: an accepted time is written back into them,
    // as the check on "end" shows.
    platform::Rx<QTime> start{QTime(9, 0)};
    platform::Rx<QTime> end{QTime(18, 30)};
    auto *hours = new ActiveHoursWidget(start, end, &window);
    hours->setGeometry(20, 20, 400, 120);
    hours->show();
    EXPECT_EQ(hours->startButton()->text(), QStringLiteral("09:00"));
    EXPECT_EQ(hours->endButton()->text(), QStringLiteral("18:30"));
    EXPECT_EQ(ActiveHoursWidget::timeText(QTime(21, 15)), QStringLiteral("21:15"));
    EXPECT_EQ(app_icon::iconNameOf(hours->startButton()), QStringLiteral("clock"));

    QTest::mouseClick(hours->endButton(), Qt::LeftButton);
    auto *picker = waitForDialog<TimePickerDialog>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->timeEdit()->time(), QTime(18, 30));
    picker->timeEdit()->setTime(QTime(19, 5));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    QTRY_COMPARE(hours->endButton()->text(), QStringLiteral("19:05"));
    EXPECT_EQ(end.value(), QTime(19, 5));

    // Both buttons open the same type of dialog, so the first has to be gone before the second is
    // awaited.
    QTRY_VERIFY(dialogGone());
    QTest::mouseClick(hours->startButton(), Qt::LeftButton);
    picker = waitForDialog<TimePickerDialog>();
    ASSERT_TRUE(picker);
    // A changed time followed by Cancel: the start must still be 9:00 afterwards.
    picker->timeEdit()->setTime(QTime(6, 0));
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(dialogGone());
    TestClock::flush();
    EXPECT_EQ(start.value(), QTime(9, 0));
}

TEST(SwitchBoxTest, TheKnobShowsWhichWayItIsSetAndAClickOnTheTextFlipsIt)
{
    SwitchBox box(QStringLiteral("Gradually ramp daily volume"));
    box.resize(box.sizeHint());
    const QColor on(0x21, 0x96, 0xF3);
    // The knob's centre sits 11 px in from either end of the 40 px track.
    const auto at = [&](int x) { return box.grab().toImage().pixelColor(x, box.height() / 2); };
    // Off means that the knob is on the left, at x = 11. The other end is 40 - 11 = 29, which must
    // not be white yet.
    EXPECT_EQ(at(11), QColor(Qt::white));
    EXPECT_NE(at(29), QColor(Qt::white));
    // Clicks 5 pixels from the right edge, which is on the text and not on the track, so the whole
    // box has to react.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 5, box.height() / 2));
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(at(29), QColor(Qt::white));
    // With the knob moved to the right, x = 5 shows the bare track, which has the "on" colour.
    EXPECT_EQ(at(5), on);
}

// "OK" of the range picker: both ends by default; a picker that takes a
// start alone gives the range of that one day.
TEST(DateRangePickerTest, OkTakesAStartAloneOnlyWhenAskedTo)
{
    using Rule = DateRangePickerDialog::OkRule;
    const QDate day(2025, 3, 5);
    // Both rules go through the same steps, so the results differ by the rule alone.
    for (const Rule rule : {Rule::BothEnds, Rule::StartAlone}) {
        SCOPED_TRACE(rule == Rule::StartAlone ? "start alone" : "both ends");
        DateRangePickerDialog picker(QDate(2020, 1, 1), QDate(2025, 3, 20), rule);
        QList<QVariant> results;
        QObject::connect(&picker, &DialogContent::finished, [&](const QVariant &result) { results.append(result); });
        EXPECT_FALSE(picker.okButton()->isEnabled()) << "nothing picked";
        picker.pickDay(day);
        EXPECT_EQ(picker.okButton()->isEnabled(), rule == Rule::StartAlone);
        // click() on a disabled button does nothing, so with both ends required no result may
        // arrive from this line.
        picker.okButton()->click();
        if (rule == Rule::StartAlone) {
            ASSERT_EQ(results.size(), 1);
            // A start alone still gives a list of two dates, with the day as both ends, so a
            // receiver reads it like any other range.
            EXPECT_EQ(results[0].value<QList<QDate>>(), (QList<QDate>{day, day}));
        } else {
            EXPECT_TRUE(results.isEmpty());
        }
        // 8 March completes the range that began on 5 March, so OK is enabled under either rule.
        picker.pickDay(day.addDays(3));
        EXPECT_TRUE(picker.okButton()->isEnabled());
    }
}

// The calendar's own current day is a faint cursor, never drawn like a
// picked end, also under the application's style sheet (which overrides a
// palette): an opened picker shows no range until the user picks one.
TEST(DateRangePickerTest, OpensWithNoDayDrawnAsPicked)
{
    QWidget host;
    host.setStyleSheet(QStringLiteral("QLabel { color: #1B1B1B; }"));
    host.resize(320, 300);
    auto *picker = new DateRangePickerDialog(QDate(2020, 1, 1), QDate(2025, 3, 20));
    // Makes the host the owner and puts the picker under its style sheet. It happens before
    // host.show(), which then shows the picker as well.
    picker->setParent(&host);
    picker->resize(300, 280);
    host.show();
    QApplication::processEvents();
    // QCalendarWidget draws its days in an inner table view, so the picture is taken of that
    // view's viewport, without the header and the navigation.
    auto *days = picker->calendar()->findChild<QTableView *>();
    ASSERT_NE(days, nullptr);
    const auto bluePixels = [days] {
        const QImage image = days->viewport()->grab().toImage();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Counts strong blue: blue above 150 with red below 120. White and the greys have
                // equal red and blue, so they can't meet both conditions, whereas a blue such as
                // 2196F3, with 243 blue and 33 red, does.
                blue += c.blue() > 150 && c.red() < 120 ? 1 : 0;
            }
        return blue;
    };
    EXPECT_EQ(bluePixels(), 0) << "today is not marked as a picked day";
    picker->pickDay(QDate(2025, 3, 5));
    picker->pickDay(QDate(2025, 3, 9));
    EXPECT_GT(bluePixels(), 200) << "the picked ends are";
}

// --- Pictures --------------------------------------------------------------

// The small settings pieces side by side, and the colour dialog, for a person
// to look at: chips that wrap and an empty box, the slider's badge, the
// active-hours buttons, both date fields and the button states.
TEST_F(WindowTest, KitPiecesPicture)
{
    auto *page = new QWidget(&window);
    // A plain child widget paints no background of its own. This fills the page, so the window
    // behind it does not show through.
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    auto *chips = new ChipInputField({QStringLiteral("Languages"), QStringLiteral("Add language"),
                                      QStringLiteral("e.g. English, Spanish..."), {}}, page);
    chips->setValues({QStringLiteral("English"), QStringLiteral("Spanish"), QStringLiteral("Portuguese (Brazil)"),
                      QStringLiteral("German"), QStringLiteral("French"), QStringLiteral("Italian"),
                      QStringLiteral("Dutch"), QStringLiteral("Hindi")});
    column->addWidget(chips);
    // Gets no values, so the picture also shows the text of an empty box.
    column->addWidget(new ChipInputField({QString(), QStringLiteral("Add city"), QStringLiteral("City"), {}}, page));
    platform::Rx<int> value{12};
    column->addWidget(new CommonSliderWidget(QStringLiteral("Leads per run"),
                                             QStringLiteral("How many leads one run looks for"), value, 1, 25,
                                             std::nullopt, page));
    platform::Rx<QTime> start{QTime(9, 5)};
    platform::Rx<QTime> end{QTime(21, 15)};
    column->addWidget(new ActiveHoursWidget(start, end, page));
    AppDatePickerField::Settings dateSettings;
    dateSettings.hint = QStringLiteral("Due date");
    dateSettings.lastDate = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
    column->addWidget(new AppDatePickerField(dateSettings, page));
    auto *before = new CommonDatePickerField(QStringLiteral("Before"), QDate(2000, 1, 1), QDate(2030, 1, 1), page);
    before->setText(QStringLiteral("2026-03-04"));
    column->addWidget(before);
    auto *buttons = new QHBoxLayout;
    auto *idle = new PrimaryButton(QStringLiteral("Save"), page);
    idle->setAction([] {});
    auto *busy = new PrimaryButton(QStringLiteral("Save"), page);
    busy->setAction([] {});
    // Busy although it has an action. The button added last has no action at all, which gives the
    // disabled look beside the other two.
    busy->setLoading(true);
    buttons->addWidget(idle);
    buttons->addWidget(busy);
    buttons->addWidget(new PrimaryButton(QStringLiteral("Disabled"), page));
    column->addLayout(buttons);
    column->addStretch();
    page->setGeometry(0, 0, 900, 700);
    page->show();
    saveShot(window, QStringLiteral("kit"), QStringLiteral("settings_pieces"));

    CustomColorPicker::show(&window, QColor(0x21, 0x96, 0xF3), [](const QColor &) {});
    // The second picture is of the dialog, so the test stops here if it did not open in time.
    ASSERT_TRUE(waitForDialog<ColorPickerDialog>());
    saveSettledShot(window, QStringLiteral("kit"), QStringLiteral("color_picker"));
}
