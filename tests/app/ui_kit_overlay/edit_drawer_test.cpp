/*
 * Tests the edit drawer with a sample form that goes through a full save: validate, show the
 * spinner, wait for a timed request, close with the name. open() puts the form in the drawer and
 * keeps the returned task in result; closing the drawer completes that task, with a value after a
 * save and an invalid QVariant otherwise. The form dies with the drawer, so tests hold it through
 * a QPointer. Time moves through settle(), which makes the 300 ms request exact to the
 * millisecond.
 */
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/drawer_input_frame.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "tests/app/ui_kit_overlay/overlay_fixture.h"
#include "tests/support/shown_icons.h"
#include "platform/clock/timer.h"
#include "tests/support/task_runner.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A form as the features build them: the header over a column of parts;
// saving validates, shows the spinner while "the request" runs, then closes
// the drawer with the name.
class SampleForm : public QWidget
{
public:
    // requestMs is how long the pretend request takes. The widgets end up owned by this form
    // through their layouts and the scroll area, so the pointers below are not deleted by hand.
    explicit SampleForm(int requestMs)
    {
        header = new EditDrawerHeader(
            QStringLiteral("Edit Basic Info"), QStringLiteral("SAVE"), [this] { closeDesktopEditDrawer(this); },
            [this, requestMs] { save(requestMs); }, this);
        name = new DrawerTextField(QStringLiteral("Enter name"), DrawerTextField::KeyboardType::Name,
                                   [](const QString &text) -> std::optional<QString> {
                                       if (text.trimmed().isEmpty())
                                           return QStringLiteral("Name is required");
                                       return std::nullopt;
                                   });
        phone = new PhoneNumberField(QStringLiteral("+91"), QStringLiteral("eg: 9876543210"));
        notes = new DrawerTextField(QStringLiteral("Add notes"), DrawerTextField::KeyboardType::Multiline, {}, 3);
        stage = new DrawerPickerField<QString>(std::nullopt, QStringLiteral("Select stage"),
                                               {QStringLiteral("New"), QStringLiteral("Qualified")},
                                               [this](const QString &s) { pickedStage = s; });
        // Three spaces count as no date, so the placeholder shows. The callback reads the date
        // member when a day is picked, by which time it has been assigned, and sets the text in
        // the form's own format.
        date = new DrawerDateField(QStringLiteral("   "), QStringLiteral("Select closing date"), QDate(2024, 5, 10),
                                   QDate(2024, 1, 1), QDate(2024, 12, 31), [this](QDate d) {
                                       pickedDate = d;
                                       date->setDisplayText(d.toString(QStringLiteral("dd-MM-yyyy")));
                                   });
        // Only these three take part in validate(); the stage and date pickers are left out.
        form.addField(name);
        form.addField(phone);
        form.addField(notes);

        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(0);
        // The gap comes after the input, so the section title, added without this helper, has no
        // gap below it.
        auto field = [column](QWidget *label, QWidget *input) {
            column->addWidget(label);
            column->addWidget(input);
            column->addSpacing(16);
        };
        field(new DrawerFieldLabel(QStringLiteral("Name"), true), name);
        field(new DrawerFieldLabel(QStringLiteral("Contact")), phone);
        field(new DrawerFieldLabel(QStringLiteral("Stage")), stage);
        column->addWidget(new DrawerSectionTitle(QStringLiteral("Duration")));
        field(new DrawerFieldLabel(QStringLiteral("Closing date")), date);
        field(new DrawerFieldLabel(QStringLiteral("Notes")), notes);
        column->addStretch();
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // Makes the body follow the width of the scroll area; otherwise it would keep its own
        // size.
        scroll->setWidgetResizable(true);
        scroll->setWidget(body);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(header);
        // The stretch gives the scroll area the remaining height and keeps the header in place
        // while the body scrolls.
        layout->addWidget(scroll, 1);
    }

    // Called by the header's action button. A failed check counts as an attempt but returns before
    // the busy state, so the drawer stays open and can be saved again.
    void save(int requestMs)
    {
        ++saves;
        if (!form.validate())
            return;
        header->setBusy(true);
        platform::Timer::singleShot(requestMs, this, [this] { // the request
            header->setBusy(false);
            // The name travels as the drawer's result and comes out of the task held by the test.
            closeDesktopEditDrawer(this, name->text());
        });
    }

    EditDrawerHeader *header;
    DrawerTextField *name;
    PhoneNumberField *phone;
    DrawerTextField *notes;
    DrawerPickerField<QString> *stage;
    DrawerDateField *date;
    AppForm form{nullptr, AutovalidateMode::Disabled}; // drawer forms check only when saving
    int saves = 0;
    // Empty until the field's callback has run, which tells a cancelled pick from a made one.
    std::optional<QString> pickedStage;
    std::optional<QDate> pickedDate;
};

class EditDrawerTest : public OverlayTest
{
protected:
    QPointer<SampleForm> open(int requestMs = 300)
    {
        auto *form = new SampleForm(requestMs);
        // Kept in the fixture because it completes after open() has returned; a test moves it out
        // once at most.
        result.emplace(showDesktopEditDrawer(window.get(), form));
        settle(300);
        return form;
    }

    std::optional<QCoro::Task<QVariant>> result;
};

TEST_F(EditDrawerTest, SlidesInAtTheRightEdgeAndATapOutsideClosesItWithNone)
{
    QPointer<SampleForm> form = open();
    ASSERT_TRUE(form);
    const QRect panel = geometryInWindow(form);
    EXPECT_EQ(panel.width(), 460);
    EXPECT_EQ(panel.right() + 1, window->width());
    EXPECT_EQ(panel.height(), window->height());
    QWidget *barrier = window->childAt(QPoint(200, 300));
    ASSERT_TRUE(barrier);
    EXPECT_EQ(barrier->accessibleName(), QStringLiteral("Edit"));

    // The panel starts at x = 1280 - 460 = 820, so this point lies on the barrier.
    clickAt(QPoint(200, 300));
    EXPECT_FALSE(runTask(std::move(*result)).isValid());
    settle(300);
    // The form is destroyed once the closing slide has run.
    EXPECT_TRUE(form.isNull());
}

TEST_F(EditDrawerTest, SaveChecksTheFormShowsTheSpinnerAndClosesWithTheValue)
{
    QPointer<SampleForm> form = open();
    ASSERT_TRUE(form);
    click(form->header->actionButton());
    EXPECT_EQ(form->name->shownError(), QStringLiteral("Name is required"));
    EXPECT_EQ(form->name->frame()->border().color, QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(host->layerCount(), 1);
    screenshot(QStringLiteral("edit_drawer_error"));

    QTest::keyClicks(form->name->editor(), QStringLiteral("Asha Rao"));
    // Typing a name does not clear the error; the next save checks again.
    EXPECT_EQ(form->name->shownError(), QStringLiteral("Name is required"));
    click(form->header->actionButton());
    EXPECT_TRUE(form->name->shownError().isEmpty());
    EXPECT_TRUE(form->header->actionButton()->showsSpinner());
    EXPECT_FALSE(form->header->actionButton()->isEnabled());
    EXPECT_FALSE(form->header->closeButton()->isEnabled());
    screenshot(QStringLiteral("edit_drawer_saving"));
    // While saving neither button does anything.
    click(form->header->closeButton());
    click(form->header->actionButton());
    EXPECT_EQ(host->layerCount(), 1);
    // One failed attempt and one accepted; the click on the disabled button added none.
    EXPECT_EQ(form->saves, 2);

    // 299 + 1 ms make up the request's 300, so the drawer closes on time and not early.
    settle(299);
    EXPECT_TRUE(form->header->actionButton()->showsSpinner()) << "the request is still out";
    settle(1);
    EXPECT_EQ(runTask(std::move(*result)).toString(), QStringLiteral("Asha Rao"));
}

TEST_F(EditDrawerTest, CloseClosesWithoutAValue)
{
    QPointer<SampleForm> form = open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->header->title(), QStringLiteral("Edit Basic Info"));
    click(form->header->closeButton());
    EXPECT_FALSE(runTask(std::move(*result)).isValid());
    // The form may already be destroyed here; the QPointer is then null and counts as 0.
    EXPECT_EQ(form ? form->saves : 0, 0);
}

TEST_F(EditDrawerTest, DateFieldShowsThePlaceholderForBlankTextAndIgnoresACancel)
{
    QPointer<SampleForm> form = open();
    ASSERT_TRUE(form);
    DrawerDateField *date = form->date;
    EXPECT_TRUE(date->showsPlaceholder());
    EXPECT_EQ(date->shownText(), QStringLiteral("Select closing date"));
    // Paints the field, so that its icon has been drawn before it is looked for.
    date->grab();
    EXPECT_TRUE(test_support::findIcon(date, QStringLiteral("calender")));

    click(date);
    settle(250);
    DatePickerDialog *picker = visibleInWindow<DatePickerDialog>().value(0);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2024, 5, 10));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2024, 12, 31));
    click(picker->cancelButton());
    settle(250);
    EXPECT_FALSE(form->pickedDate.has_value());
    EXPECT_TRUE(date->showsPlaceholder());
    EXPECT_EQ(host->layerCount(), 1); // the drawer stays

    click(date);
    settle(250);
    // Fetched again, since the cancelled dialog is closed and its pointer is of no more use.
    picker = visibleInWindow<DatePickerDialog>().value(0);
    ASSERT_TRUE(picker);
    picker->calendar()->setSelectedDate(QDate(2024, 6, 3));
    click(picker->okButton());
    // The picked date may arrive after the click has returned, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->pickedDate.has_value(); }));
    EXPECT_EQ(*form->pickedDate, QDate(2024, 6, 3));
    EXPECT_EQ(date->shownText(), QStringLiteral("03-06-2024"));
    EXPECT_FALSE(date->showsPlaceholder());
}

TEST_F(EditDrawerTest, PartsShowWhatTheFormGaveThem)
{
    DrawerFieldLabel required(QStringLiteral("Name"), true);
    DrawerFieldLabel optional(QStringLiteral("Notes"));
    EXPECT_TRUE(required.text().contains(QStringLiteral("<span style=\"color:#ef4444\"> *</span>")));
    EXPECT_FALSE(optional.text().contains(QStringLiteral(" *")));
    // Captions are text, never markup.
    DrawerFieldLabel markup(QStringLiteral("<b>Bold</b>"));
    EXPECT_TRUE(markup.text().contains(QStringLiteral("&lt;b&gt;Bold&lt;/b&gt;")));

    QPointer<SampleForm> form = open();
    ASSERT_TRUE(form);
    EXPECT_GE(form->name->height(), 44);
    // Notes was built with three lines and name with one.
    EXPECT_GT(form->notes->frame()->height(), form->name->frame()->height());
    EXPECT_EQ(form->stage->shownText(), QStringLiteral("Select stage"));
    click(form->stage);
    ASSERT_TRUE(form->stage->panel());
    // Rows count from 0, so 1 is Qualified.
    form->stage->panel()->pickShownRow(1);
    EXPECT_EQ(form->pickedStage, std::optional<QString>(QStringLiteral("Qualified")));
    EXPECT_EQ(form->stage->shownText(), QStringLiteral("Qualified"));

    // Given a caption but no action, the button is disabled.
    CustomTextButton idle(QStringLiteral("Cancel"));
    EXPECT_FALSE(idle.isEnabled());
    EXPECT_EQ(idle.sizeHint().height(), 35);
    screenshot(QStringLiteral("edit_drawer"));
}

} // namespace
