// The small-screen campaign filter sheet: the close-date rules, the picker
// boxes and what its two buttons do to the list behind it.

#include "tests/app/campaigns/campaigns_fixture.h"

#include "app/campaigns/mobile/campaign_screens.h"
#include "app/campaigns/mobile/campaigns_filter_sheet.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"

#include <QPushButton>
#include <QLineEdit>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

class CampaignsFilterSheetTest : public CampaignsTest
{
};

TEST(CampaignsFilterWindows, StartAndEndDays)
{
    const QDate today(2026, 12, 15);
    const auto start = CampaignsFilter::startWindow(std::nullopt, today);
    EXPECT_EQ(start.first, QDate(2000, 1, 1));
    EXPECT_EQ(start.initial, today);
    EXPECT_EQ(start.last, today.addDays(365));
    EXPECT_EQ(CampaignsFilter::startWindow(QDate(2026, 3, 1), today).initial, QDate(2026, 3, 1));
    EXPECT_FALSE(CampaignsFilter::endWindow(std::nullopt, std::nullopt)) << "no end before a start";
    const auto end = CampaignsFilter::endWindow(QDate(2026, 3, 1), std::nullopt);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->first, QDate(2026, 3, 1));
    EXPECT_EQ(end->initial, QDate(2026, 3, 1));
    EXPECT_EQ(end->last, QDate(2027, 3, 1));
    EXPECT_EQ(CampaignsFilter::endWindow(QDate(2026, 3, 1), QDate(2026, 4, 2))->initial, QDate(2026, 4, 2));
    EXPECT_EQ(CampaignsFilter::pickerText({u"BULK_EMAIL"_s, u"BULK_WHATSAPP"_s}, u"Select Type"_s),
              u"BULK_EMAIL, BULK_WHATSAPP"_s);
    EXPECT_EQ(CampaignsFilter::pickerText({}, u"Select Type"_s), u"Select Type"_s);
}

TEST_F(CampaignsFilterSheetTest, DatesPickersAndButtons)
{
    backend.answer("GET", u"/campaigns/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 3},
                                            {u"results"_s, QJsonArray{campaignRow(1), campaignRow(2, u"BULK_WHATSAPP"_s),
                                                                      campaignRow(3)}}}));
    CampaignController &ctrl = started();
    window->resize(420, 860);
    auto *list = new CampaignScreen;
    window->layout()->addWidget(list);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // The filter button opens the sheet over the list.
    list->findChild<QPushButton *>(u"campaignsFilter"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<CampaignsFilter *>() != nullptr; }));
    auto *sheet = window->findChild<CampaignsFilter *>();
    EXPECT_EQ(sheet->height(), int(window->height() * 0.8));
    EXPECT_TRUE(test_support::findIcon(sheet->typeBox(), u"arrow_down"_s));

    // Business and Partner write through as typed.
    for (const auto &[name, field] : {std::pair{u"campaignsFilterBusiness"_s, &ctrl.filterBusiness},
                                      std::pair{u"campaignsFilterPartner"_s, &ctrl.filterPartner}}) {
        auto *edit = sheet->findChild<AppTextField *>(name);
        ASSERT_TRUE(edit) << name.toStdString();
        QTest::keyClicks(edit->editor(), u"Acme"_s);
        EXPECT_EQ((*field)(), u"Acme"_s) << name.toStdString();
        field->set(QString());
    }

    runTask(sheet->openEnd());
    EXPECT_TRUE(toastTexts().contains(u"Please select start date first"_s));

    sheet->pickStart(QDate(2026, 3, 5));
    sheet->pickEnd(QDate(2026, 3, 9));
    sheet->pickStart(QDate(2026, 3, 9));
    EXPECT_EQ(ctrl.filterClosedTo(), QDate(2026, 3, 9)) << "the same day keeps the end";
    EXPECT_EQ(sheet->findChild<QPushButton *>(u"campaignsFilterStart"_s)->text(), u"09 Mar 2026"_s);
    sheet->pickStart(QDate(2026, 3, 10));
    EXPECT_FALSE(ctrl.filterClosedTo()) << "a later start clears the end";
    EXPECT_EQ(sheet->findChild<QPushButton *>(u"campaignsFilterEnd"_s)->text(), u"End date"_s);
    ctrl.filterClosedFrom.set(std::nullopt);

    ctrl.filterTypes.assignAll({u"BULK_WHATSAPP"_s});
    EXPECT_EQ(sheet->typeBox()->shownText(), u"BULK_WHATSAPP"_s);
    EXPECT_TRUE(sheet->statusBox()->shownText().isEmpty()) << "no status chosen: the grey hint shows";
    EXPECT_EQ(sheet->statusBox()->hint(), u"Select Deal Stage"_s);
    shot(u"small_filter_sheet"_s);

    // A long choice keeps the box's width and scrolls sideways in it (the
    // sheet has finished sliding in).
    settleAnimations();
    const int boxWidth = sheet->typeBox()->width();
    ctrl.filterTypes.assignAll({u"BULK_WHATSAPP"_s, u"BULK_EMAIL"_s, u"BULK_WHATSAPP_FOLLOW_UP"_s, u"BULK_EMAIL_DIGEST"_s});
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet->typeBox()->width(), boxWidth);
    // It shows from its start, and a sideways wheel moves it towards its end.
    auto *line = qobject_cast<QLineEdit *>(sheet->typeBox()->field()->editor());
    ASSERT_NE(line, nullptr);
    const QRect textBox = line->contentsRect().marginsRemoved(line->textMargins());
    const auto firstShown = [&] { return line->cursorPositionAt(QPoint(textBox.left() + 2, textBox.center().y())); };
    EXPECT_EQ(firstShown(), 0);
    const QPointF centre = QRectF(sheet->typeBox()->rect()).center();
    QWheelEvent wheel(centre, sheet->typeBox()->mapToGlobal(centre), QPoint(-80, 0), QPoint(-240, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sheet->typeBox(), &wheel);
    EXPECT_GT(firstShown(), 0);
    shot(u"small_filter_sheet_long_type"_s);
    // A tap on the box opens the type sheet.
    QTest::mouseClick(sheet->typeBox(), Qt::LeftButton, {}, QPoint(20, sheet->typeBox()->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
    CustomBottomSheet::close(window->findChild<PickListSheet *>());
    settleAnimations();
    ctrl.filterTypes.assignAll({u"BULK_WHATSAPP"_s});

    // "Apply" shows the list narrowed; "Clear All" shows every loaded card.
    EXPECT_EQ(list->countText(), u"Showing 3 Campaigns"_s);
    sheet->findChild<QPushButton *>(u"campaignsFilterApply"_s)->click();
    EXPECT_EQ(list->cardTitles(), QStringList{u"Campaign 2"_s});
    EXPECT_EQ(list->countText(), u"Showing 1 Campaigns"_s) << "the count claims no card the filter hides";
    settleAnimations();
    EXPECT_FALSE(window->findChild<CampaignsFilter *>());
    list->findChild<QPushButton *>(u"campaignsFilter"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<CampaignsFilter *>() != nullptr; }));
    window->findChild<CampaignsFilter *>()->findChild<QPushButton *>(u"campaignsFilterClear"_s)->click();
    EXPECT_TRUE(ctrl.filterTypes.isEmpty());
    EXPECT_EQ(list->cardTitles().size(), 3);
    EXPECT_EQ(list->countText(), u"Showing 3 Campaigns"_s);
    EXPECT_EQ(backend.requestsTo("GET", u"/campaigns/"_s).size(), 1) << "the sheet sends nothing";
}

// The list's route (and its controller) may go while a date picker of the
// sheet is open: the picked date then writes into no controller.
TEST_F(CampaignsFilterSheetTest, APickAfterTheControllerWentWritesNothing)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    started();
    window->resize(420, 860);
    auto *sheet = new CampaignsFilter;
    window->layout()->addWidget(sheet);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    sheet->findChild<QPushButton *>(u"campaignsFilterStart"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<DatePickerDialog *>() != nullptr; }));
    platform::Locator::instance().remove<CampaignController>();
    // The next list's controller (often in the same memory as the one gone)
    // takes nothing of the old sheet's pick.
    CampaignController &next = started();
    window->findChild<DatePickerDialog *>()->okButton()->click();
    settleAnimations();
    QCoreApplication::processEvents();
    EXPECT_FALSE(next.filterClosedFrom().has_value());
}

// A name being typed keeps its caret, and the sheet where it is read at its
// foot, as the chosen types, statuses and start day come back from their
// pickers and show in their boxes.
TEST_F(CampaignsFilterSheetTest, TheSheetKeepsThePlaceAsItsPicksShow)
{
    backend.answer("GET", u"/campaigns/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    CampaignController &ctrl = started();
    window->resize(420, 420);
    auto *sheet = new CampaignsFilter;
    window->layout()->addWidget(sheet);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const std::pair<const char *, std::function<void()>> picks[] = {
        {"types", [&] { ctrl.filterTypes.assignAll({u"Email"_s}); }},
        {"statuses", [&] { ctrl.filterStatuses.assignAll({u"Active"_s, u"Paused"_s}); }},
        {"a start day", [&] { ctrl.filterClosedFrom.set(QDate(2025, 3, 5)); }},
    };
    for (const auto &[what, pick] : picks) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(keepsPlace({.page = sheet, .field = sheet->findChild<AppTextField *>(u"campaignsFilterName"_s),
                                .typed = u"Spr"_s, .reload = pick, .at = 1}));
    }
}

} // namespace
