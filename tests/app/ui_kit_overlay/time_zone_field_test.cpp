/*
 * Drives the time zone field and the sheet it opens inside the overlay fixture's window. The field
 * is bound to two observables, an id and a label: a pick in the sheet writes both, and the field
 * shows the label. The tests place a field, click it to open the sheet, search, pick or dismiss
 * there, then read the observables back. Events must settle after a click before the sheet or the
 * layer count is read.
 */
#include "app/ui_kit/overlay/time_zone_picker_field.h"
#include "tests/app/ui_kit_overlay/overlay_fixture.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

class TimeZoneFieldTest : public OverlayTest
{
protected:
    TimeZonePickerField *place()
    {
        auto *field = new TimeZonePickerField(QStringLiteral("Time Zone"), zoneId, zoneLabel, QColor(0xE2, 0xE8, 0xF0),
                                              8, QColor(Qt::white), window.get());
        field->setGeometry(40, 40, 420, 40);
        field->show();
        return field;
    }

    TimeZoneSheet *openSheet(TimeZonePickerField *field)
    {
        click(field);
        settle();
        // value(0) gives null when no sheet is visible, so callers assert on the result before
        // using it.
        return visibleInWindow<TimeZoneSheet>().value(0);
    }

    platform::RxString zoneId;
    platform::RxString zoneLabel;
};

TEST_F(TimeZoneFieldTest, ShowsTheLabelOrAGreyPromptAtTheWindowsScale)
{
    TimeZonePickerField *field = place();
    EXPECT_EQ(field->shownText(), QStringLiteral("Select Time Zone"));
    EXPECT_TRUE(field->showsPlaceholder());
    // 720 × 0.065 is 46.8, rounded to 47; it replaces the height of 40 given in place().
    EXPECT_EQ(field->height(), 47); // 6.5 % of 720

    zoneId.set(QStringLiteral("Asia/Kolkata"));
    zoneLabel.set(QStringLiteral("(GMT+05:30) Asia/Kolkata"));
    EXPECT_EQ(field->shownText(), QStringLiteral("(GMT+05:30) Asia/Kolkata"));
    EXPECT_FALSE(field->showsPlaceholder());

    window->resize(1280, 800);
    EXPECT_EQ(field->height(), 52);
}

TEST_F(TimeZoneFieldTest, TheSheetSearchesLabelsAndAPickFillsBothObservables)
{
    TimeZonePickerField *field = place();
    TimeZoneSheet *sheet = openSheet(field);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->shownLabels().size(), kTimeZones().size());

    // The search matches the label, where the zone's underscore is shown as a space, so the id's
    // spelling finds nothing.
    QTest::keyClicks(sheet->searchInput(), QStringLiteral("new_york"));
    EXPECT_TRUE(sheet->shownLabels().isEmpty());
    sheet->searchInput()->setText(QStringLiteral("NEW YORK"));
    const QStringList upper = sheet->shownLabels();
    sheet->searchInput()->setText(QStringLiteral("new york"));
    ASSERT_EQ(sheet->shownLabels(), upper);
    ASSERT_EQ(upper.size(), 1);
    EXPECT_TRUE(upper.first().endsWith(QStringLiteral(") America/New York")));
    screenshot(QStringLiteral("time_zone_sheet"));

    QListWidget *list = sheet->list();
    // visualItemRect() is in viewport coordinates, so the click has to go to the viewport, not to
    // the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    settle();
    EXPECT_EQ(zoneId.value(), QStringLiteral("America/New_York"));
    EXPECT_EQ(zoneLabel.value(), upper.first());
    EXPECT_EQ(field->shownText(), upper.first());
    EXPECT_EQ(host->layerCount(), 0);
}

TEST_F(TimeZoneFieldTest, DismissingTheSheetChangesNothing)
{
    zoneId.set(QStringLiteral("Etc/UTC"));
    zoneLabel.set(QStringLiteral("(GMT+00:00) Etc/UTC"));
    TimeZonePickerField *field = place();
    ASSERT_TRUE(openSheet(field));
    clickAt(QPoint(600, 20));
    settle();
    EXPECT_EQ(host->layerCount(), 0);
    EXPECT_EQ(zoneId.value(), QStringLiteral("Etc/UTC"));
    EXPECT_EQ(zoneLabel.value(), QStringLiteral("(GMT+00:00) Etc/UTC"));
}

} // namespace
