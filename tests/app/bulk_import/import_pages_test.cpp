/*
 * Runs the import pages in a real window against the loopback backend and the real import
 * controller. A test pushes a page on the navigation controller's stack, showTop() puts the top
 * page into the shared window, and clicks, typed text or controller changes then drive it. Effects
 * are read from the widgets, the controller, the stack and the backend's request log. Answers for
 * the start-up loads have to be set before the first controller() call, because that call runs the
 * loads to their end. Several tests compare widget pointers, focus and scroll position across a
 * reload, to prove that a page is updated in place and not rebuilt.
 */
#include "tests/support/shown_icons.h"
#include "tests/app/bulk_import/bulk_import_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"
#include "tests/support/keeps_place.h"

#include <QTableWidget>

#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/bulk_import/bulk_import_feature.h"
#include "app/bulk_import/ui/desktop/import_pages_desktop.h"
#include "app/bulk_import/ui/mobile/import_wizard_steps.h"
#include "app/core/env_settings.h"
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/home/shell/shell_pages.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/overlay/overlay_host.h"

#include <QAbstractAnimation>
#include <QEnterEvent>
#include <QGraphicsEffect>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

class ImportPagesTest : public BulkImportTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        BulkImportTest::SetUp();
        openPageWindow(QSize(1200, 860));
        // The page registry is static, so it is emptied before the import pages are registered and
        // again in TearDown; entries would otherwise pass from test to test.
        ShellPages::clear();
        registerBulkImportFeature();
        platform::Locator::instance().put(std::make_unique<DesktopNavController>(), platform::Lifetime::Permanent);
    }

    void TearDown() override
    {
        // The stack and the window with its pages go before the base TearDown, which empties the
        // Locator: the pages read the import controller that lives there.
        platform::Locator::instance().remove<DesktopNavController>();
        window.reset();
        ShellPages::clear();
        DesktopToasts::setMainWindow(nullptr);
        BulkImportTest::TearDown();
    }

    DesktopNavController &nav() { return platform::Locator::instance().find<DesktopNavController>(); }

    // Shows the top page of the stack in the window.
    QWidget *showTop()
    {
        // Needs at least one entry on the stack, since last() on an empty list is invalid.
        QWidget *page = nav().entries.values().last().page;
        // takeAt hands over the layout item but leaves its widget alone. The item is deleted here,
        // while the page is only hidden, because the stack may still hold it.
        while (QLayoutItem *item = window->layout()->takeAt(0)) {
            if (item->widget())
                item->widget()->hide();
            delete item;
        }
        window->layout()->addWidget(page);
        page->show();
        window->show();
        // Clicks, focus and geometry depend on a window that is really on screen; the events
        // processed afterwards let the layout settle.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        return page;
    }

    void shoot(const QString &name)
    {
        // Pending layout and paint events are run first, so the picture shows the state the test
        // has just reached.
        QCoreApplication::processEvents();
        saveShot(*window, QStringLiteral("f22"), name);
    }


};

TEST_F(ImportPagesTest, LandingsSetTheKindAndTheFileCardStartsAFreshImport)
{
    // Built before the page, so its start-up loads are over when the landing sets the kind.
    auto &c = controller();
    nav().push(ShellPages::create(QStringLiteral("ImportLeadLandingDesktop"), QStringLiteral("Import Leads")),
               QStringLiteral("Import Leads"));
    auto *landing = qobject_cast<ImportLandingDesktop *>(showTop());
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(c.importEntity(), BulkImportEntity::lead);
    EXPECT_TRUE(test_support::findIcon(landing->fileCard(), QStringLiteral("file_plus"))) << "the file card's icon";
    shoot(QStringLiteral("landing_leads"));

    // The pointer over a card blends its blue border and shadow in over 120 ms, and out again.
    {
        ImportCardDesktop *card = landing->fileCard();
        EXPECT_EQ(card->borderColor(), QColor(QStringLiteral("#E2E8F0")));
        // Hover is sent as a made-up enter event, so the result does not depend on where the real
        // pointer is.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), card->mapToGlobal(QPointF(10, 10)));
        QCoreApplication::sendEvent(card, &enter);
        QAbstractAnimation *fade = card->highlightAnimation();
        ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
        EXPECT_EQ(fade->duration(), ImportCardDesktop::kHoverMs);
        // Paused and then set by hand, the animation does not depend on the machine's speed: 60 of
        // 120 ms must give a highlight of 0.5, so the blend is linear.
        fade->pause();
        fade->setCurrentTime(60);
        EXPECT_NEAR(card->highlight(), 0.5, 1e-6);
        fade->setCurrentTime(ImportCardDesktop::kHoverMs);
        EXPECT_EQ(card->borderColor(), QColor(QStringLiteral("#2196F3")));
        // The shadow effect is enabled only while the card is highlighted; it must be off again
        // once the fade out has ended.
        EXPECT_TRUE(card->graphicsEffect()->isEnabled());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(card, &leave);
        // The same animation object serves the way back, so it is paused again before it is put at
        // its end.
        fade->pause();
        fade->setCurrentTime(ImportCardDesktop::kHoverMs);
        EXPECT_EQ(card->borderColor(), QColor(QStringLiteral("#E2E8F0")));
        EXPECT_FALSE(card->graphicsEffect()->isEnabled());
    }

    // Leaves rows in the controller on purpose: the click on the file card has to clear them, and
    // with nothing there the check below would prove nothing.
    giveFile(c, {{"Name"}, {"Ada"}});
    QTest::mouseClick(landing->fileCard(), Qt::LeftButton);
    EXPECT_TRUE(c.parsedRows.isEmpty());
    ASSERT_EQ(nav().entries.size(), 2);
    EXPECT_EQ(nav().entries.values().last().title, QStringLiteral("Import Leads From A File"));
    auto *file = qobject_cast<FileImportDesktop *>(showTop());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->dropZoneText(), QStringLiteral("Select your file or drag and drop it here"));
    EXPECT_FALSE(file->continueButton()->isEnabled());
    EXPECT_TRUE(test_support::findIcon(file, QStringLiteral("upload"))) << "the drop zone's upload icon";
    shoot(QStringLiteral("file_import_empty"));
    // The first step's zone stands under its label, not under its number.
    for (auto *label : file->findChildren<QLabel *>(QStringLiteral("stepLabel"))) {
        if (label->text() == QStringLiteral("Upload your file"))
            EXPECT_EQ(file->dropZone()->mapTo(file, QPoint()).x(), label->mapTo(file, QPoint()).x());
    }
    // isVisibleTo asks whether the spinner would show if the page did, so the result rests on the
    // spinner's own state and not on the window's.
    EXPECT_FALSE(file->parsingSpinner()->isVisibleTo(file));

    // While a file is parsed: a spinner and "Parsing your file…" alone.
    c.isParsingFile.set(true);
    EXPECT_EQ(file->dropZoneText(), QStringLiteral("Parsing your file\u2026"));
    EXPECT_TRUE(file->parsingSpinner()->isVisibleTo(file));
    // The icon is still found while parsing; it is hidden, not removed, so its visible property is
    // what tells.
    EXPECT_FALSE(test_support::findIcon(file->dropZone(), QStringLiteral("upload"))->property("visible").toBool());
    c.isParsingFile.set(false);
    EXPECT_FALSE(file->parsingSpinner()->isVisibleTo(file));

    giveFile(c, {{"First Name", "Email"}, {"Ada", "ada@x"}}, QStringLiteral("leads.xlsx"));
    EXPECT_EQ(file->dropZoneText(), QStringLiteral("leads.xlsx"));
    EXPECT_TRUE(file->continueButton()->isEnabled());
    shoot(QStringLiteral("file_import_picked"));

    // Both pages leave the stack, the file page and then the landing. The kind falls back to
    // contact only once their deletion has really run.
    nav().pop();
    nav().pop();
    EXPECT_TRUE(waitUntil([&] {
        // Deferred deletions may be held back by event loops nested inside a test, so they are
        // delivered explicitly on each try.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return c.importEntity() == BulkImportEntity::contact;
    }));
}

// The example file's link stands only where its address is set: the
// desktop file import and the small upload step both leave it out without
// IMPORT_SAMPLE_FILE_URL, rather than offering a link that cannot open.
TEST_F(ImportPagesTest, TheExampleFileLinkNeedsItsSetting)
{
    const QString key = u"IMPORT_SAMPLE_FILE_URL"_s;
    bulkImportCtrl(); // the controller both pages read
    // A factory per page lets one loop build two unrelated page types afresh for each setting.
    struct Case {
        const char *name;
        std::function<QWidget *()> make;
    };
    const QList<Case> cases{{"desktop", [] { return new FileImportDesktop; }},
                            {"small", [] { return new ImportUpload(ImportContactType::file); }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Unset, blank and filled in: the two spaces trim to nothing and must count as unset, so
        // only the third address gives a link.
        for (const std::optional<QString> &address : {std::optional<QString>(), std::optional(u"  "_s),
                                                      std::optional(u"https://docs.example.invalid/x.csv"_s)}) {
            // Set before the page is built, because the link is looked for straight after
            // construction.
            EnvSettings::setValue(key, address);
            // The page has no parent, so the pointer owns it and each round starts with a new one.
            std::unique_ptr<QWidget> page(c.make());
            const bool set = address && !address->trimmed().isEmpty();
            EXPECT_EQ(page->findChild<QPushButton *>(u"downloadExample"_s) != nullptr, set)
                << address.value_or(u"(none)"_s).toStdString();
        }
    }
    // The setting is static and would outlive the test, so it is cleared again.
    EnvSettings::setValue(key, std::nullopt);
}

// A failed read of the users never reads "No assignable users": the Lead
// Assignment card shows the failure with Retry, which loads them again into
// that card alone: the column the user is on keeps the focus and the page
// its scroll.
TEST_F(ImportPagesTest, MappingPageShowsAFailedUsersLoadWithRetry)
{
    // Replaces the fixture's answer before the controller exists, so it is the start-up load
    // itself that fails with a 503.
    backend.answer("GET", QStringLiteral("/partners/get-all-partners/"), loopback::Answer::detail(503, QStringLiteral("users down")));
    auto &c = controller();
    ASSERT_TRUE(c.usersFailure());
    QList<QStringList> rows{{"First Name"}, {"Ada"}};
    // Adds columns 1 to 23 beside "First Name". The 24 mapping lines make the page taller than its
    // window, which gives it a scroll position to lose.
    for (int i = 1; i < 24; ++i) {
        rows[0].append(QStringLiteral("Column %1").arg(i));
        rows[1].append(QStringLiteral("v%1").arg(i));
    }
    giveFile(c, rows);
    nav().push(new MapAssignPreviewDesktop(ImportContactType::file), QStringLiteral("Map & Preview"));
    auto *page = qobject_cast<MapAssignPreviewDesktop *>(showTop());
    ASSERT_NE(page, nullptr);
    auto *failure = page->findChild<DtSectionFailure *>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), QStringLiteral("Could not load assignable users"));
    EXPECT_EQ(failure->reason(), QStringLiteral("users down"));
    for (const QLabel *label : page->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().startsWith(QStringLiteral("No assignable users")));
    shoot(QStringLiteral("map_assign_users_failure"));

    backend.answer("GET", QStringLiteral("/partners/get-all-partners/"),
                   loopback::Answer::json(QJsonArray{QJsonObject{{"id", 7}, {"name", "Riya Sales"}}}));
    // Qt reports a focus widget only for the active window, so the focus checks below need this
    // wait.
    window->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    // The QPointer turns null if the box is deleted, so a rebuilt mapping shows up as a failed
    // check and not as a read of freed memory.
    const QPointer<QComboBox> column(page->attributeBox(12));
    column->setFocus(Qt::TabFocusReason);
    QScrollBar *bar = page->findChild<QScrollArea *>()->verticalScrollBar();
    // Without a scroll range the position would be 0 before and after, and the comparison would
    // pass for nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    failure->retryButton()->click();
    // The new answer holds one user, so a single chip marks the end of the reload.
    ASSERT_TRUE(waitUntil([&] { return page->memberChips().size() == 1; }));
    // The failure card may only be scheduled for deletion. It has to be really gone, and the
    // layout settled, before the card is searched for and the scroll position compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->findChild<DtSectionFailure *>());
    ASSERT_TRUE(column) << "the users rebuilt the mapping lines";
    EXPECT_EQ(page->attributeBox(12), column.data());
    EXPECT_EQ(QApplication::focusWidget(), column.data());
    EXPECT_EQ(bar->value(), place);

    // The users read once more (after a list that came back empty) keep the
    // place of the mapping and preview, read at the foot of the page.
    c.assignableUsers.clear();
    QCoreApplication::processEvents();
    backend.answer("GET", QStringLiteral("/partners/get-all-partners/"),
                   loopback::Answer::json(QJsonArray{QJsonObject{{"id", 7}, {"name", "Riya Sales"}},
                                                     QJsonObject{{"id", 8}, {"name", "Omar Ops"}}}));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] { runTask(c.fetchAssignableUsers()); }, .at = 1}));
    EXPECT_EQ(page->memberChips().size(), 2);
}

TEST_F(ImportPagesTest, MappingPageRefusesWithoutANameAndReturnsToTheLandingAfterSuccess)
{
    // A 202 with an empty object is enough for the page to treat the upload as accepted.
    backend.answer("POST", QStringLiteral("/contacts/bulk_upload/"), loopback::Answer::json(QJsonObject(), 202));
    auto &c = controller();
    // The second user has no name, only an address, so its chip has to fall back to "ops@x".
    c.assignableUsers.assignAll({AssignableUser{7, QStringLiteral("Riya Sales"), {}}, AssignableUser{8, {}, QStringLiteral("ops@x")}});
    QList<QStringList> rows{{"First Name", "Email", "Mobile"}};
    for (int i = 0; i < 8; ++i)
        rows.append({QStringLiteral("Person %1").arg(i), QStringLiteral("p%1@x").arg(i)});
    giveFile(c, rows);
    // Two plain pages lie under the mapping page, so the stack is three deep. Success has to drop
    // the upper two and leave the landing alone, which is the size of 1 awaited at the end.
    nav().push(new QWidget, QStringLiteral("Landing"));
    nav().push(new QWidget, QStringLiteral("File"));
    nav().push(new MapAssignPreviewDesktop(ImportContactType::file), QStringLiteral("Map & Preview"));
    auto *page = qobject_cast<MapAssignPreviewDesktop *>(showTop());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->previewDescription(), QStringLiteral("First 5 of 8 rows from your file."));
    EXPECT_EQ(page->findChild<QTableWidget *>(QStringLiteral("previewTable"))->rowCount(), 5);
    ASSERT_EQ(page->memberChips().size(), 2);
    EXPECT_EQ(page->memberChips().at(1)->text(), QStringLiteral("ops@x"));
    for (const QAbstractButton *chip : page->memberChips())
        EXPECT_GE(chip->height(), 28) << "twice the chip's corner radius, or its ends come out square";

    // activated is the signal for a choice made by the user. Changing the index from code would
    // not emit it, so the test emits it with the index of the wanted entry.
    page->attributeBox(1)->activated(page->attributeBox(1)->findText(QStringLiteral("Email")));
    EXPECT_EQ(c.columnMapping().value(1).attribute, QStringLiteral("Email"));
    // Only the Email column is mapped at this point, so the submit has to be refused before a
    // request goes out.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(QStringLiteral("Map at least the Name column before submitting.")); }));
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/contacts/bulk_upload/")), 0);

    QComboBox *name = page->attributeBox(0);
    name->activated(name->findText(QStringLiteral("First Name")));
    EXPECT_EQ(name->currentText(), QStringLiteral("First Name"));
    page->memberChips().at(0)->click();
    // The chip's position is not what is stored: the first chip adds user id 7.
    EXPECT_EQ(c.assigneeIds.values(), (QList<qint64>{7}));
    EXPECT_TRUE(test_support::findIcon(page->memberChips().at(0), QStringLiteral("check_mark"))) << "a chosen chip's mark";
    EXPECT_FALSE(test_support::findIcon(page->memberChips().at(1), QStringLiteral("check_mark")));
    // Auto-assignment is a switch; the chips stay usable when it is off.
    auto *autoAssign = page->findChild<ImportSwitch *>(QStringLiteral("autoAssign"));
    ASSERT_TRUE(autoAssign);
    EXPECT_TRUE(autoAssign->isChecked());
    // Switched off and on again, because the submit below is meant to run with auto-assignment
    // enabled.
    autoAssign->click();
    EXPECT_FALSE(c.isAutoAssignEnabled());
    EXPECT_TRUE(page->memberChips().at(1)->isEnabled());
    autoAssign->click();
    EXPECT_TRUE(c.isAutoAssignEnabled());
    shoot(QStringLiteral("map_assign_preview"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return nav().entries.size() == 1; }));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Import submitted successfully")));
}

TEST_F(ImportPagesTest, SavedSheetsListSearchesDatesAndDeletes)
{
    // The second sheet carries only an id and a tab name, so the table has to cope with the absent
    // address, file name and dates. The null "next" leaves no further page to load.
    backend.answer("GET", QStringLiteral("/google-sheet-configs/"),
                   loopback::Answer::json(QJsonObject{
                       {"results", QJsonArray{QJsonObject{{"id", 4},
                                                          {"sheet_tab_name", "Webinar"},
                                                          {"file_name", "webinar.csv"},
                                                          {"sheet_url", "https://docs.example/spreadsheets/d/a1/edit"},
                                                          {"created_on", "2026-11-01T09:30:00Z"},
                                                          {"updated_at", "yesterday"}},
                                              QJsonObject{{"id", 5}, {"sheet_tab_name", "Trade show"}}}},
                       {"next", QJsonValue()}}));
    controller();
    nav().push(new UploadedSheetsListDesktop, QStringLiteral("Uploaded Sheets"));
    auto *list = qobject_cast<UploadedSheetsListDesktop *>(showTop());
    ASSERT_TRUE(waitUntil([&] { return list->filteredRows().size() == 2; }));
    EXPECT_TRUE(test_support::findIcon(list, QStringLiteral("refresh"))) << "a row's Sync now button";
    auto *table = list->findChild<QTableWidget *>(QStringLiteral("sheetsTable"));
    ASSERT_TRUE(table);
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers.append(table->horizontalHeaderItem(c)->text());
    EXPECT_EQ(headers, (QStringList{QStringLiteral("ID"), QStringLiteral("Sheet URL"), QStringLiteral("Created On"),
                                    QStringLiteral("Updated On"), QStringLiteral("Last sync"), QStringLiteral("Action")}));
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("4"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("\u2014")) << "no sheet address";
    // The ID and Action columns keep fixed widths of 80 and 100, and the stretching columns divide
    // the rest between them.
    EXPECT_EQ(table->columnWidth(0), 80);
    EXPECT_EQ(table->columnWidth(5), 100);
    EXPECT_GT(table->columnWidth(1), table->columnWidth(2)) << "the address takes four shares, a date three";
    shoot(QStringLiteral("uploaded_sheets"));
    auto *searchBar = list->findChild<DtSearchBar *>();
    ASSERT_TRUE(searchBar) << "the kit's search bar";
    // The four typed letters match "Webinar" without regard to case and leave only the first
    // sheet.
    QTest::keyClicks(searchBar->lineEdit(), QStringLiteral("webi"));
    EXPECT_EQ(list->filteredRows().size(), 1) << "typing filters at once";
    searchBar->lineEdit()->clear();
    // Search text is trimmed and compared without case for filtering, so this finds "Trade show",
    // while the field goes on showing the text exactly as it was set.
    list->setSearch(QStringLiteral("  TRADE "));
    EXPECT_EQ(list->filteredRows().size(), 1);
    EXPECT_EQ(searchBar->lineEdit()->text(), QStringLiteral("  TRADE "));
    list->setSearch(QStringLiteral("nothing"));
    // A search without matches shows the same line as a list that has no sheets at all.
    EXPECT_TRUE(list->showsEmptyText());
    EXPECT_EQ(list->emptyText(), QStringLiteral("No imports yet \u2014 tap \u201CNew Import\u201D to upload a sheet."));
    // A first page that cannot be read shows why, with Retry, not the empty line.
    list->setSearch(QString());
    // The rows are dropped first, so the failed read has nothing older to show and the failure
    // takes the place of the table.
    controller().sheetConfigs.clear();
    backend.answer("GET", QStringLiteral("/google-sheet-configs/"), loopback::Answer::detail(500, QStringLiteral("sheets down")));
    runTask(controller().refreshGoogleSheetConfigs());
    EXPECT_TRUE(list->showsFailure());
    EXPECT_FALSE(list->showsEmptyText());
    EXPECT_EQ(UploadedSheetsListDesktop::formatDate(std::nullopt), QStringLiteral("\u2014"));
    // Text that is not a date is passed through as it came, so odd values from the server stay
    // readable.
    EXPECT_EQ(UploadedSheetsListDesktop::formatDate(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
    // The expected text goes through toLocalTime too, so the test holds in each time zone: at UTC
    // it is "01/11/2026, 09:30:00", at UTC+5:30 the time reads 15:00:00.
    EXPECT_EQ(UploadedSheetsListDesktop::formatDate(QStringLiteral("2026-11-01T09:30:00Z")),
              QDateTime(QDate(2026, 11, 1), QTime(9, 30), Qt::UTC).toLocalTime().toString("dd/MM/yyyy, HH:mm:ss"));
}

// A refresh keeps the table and the reader's place in it: unchanged rows
// keep their cells, a changed record refills its own row; a long address is
// cut on its one line.
TEST_F(ImportPagesTest, SavedSheetsKeepTheirTableThroughARefresh)
{
    // Builds the same 20 records each time; only the last sync of id 3 follows the argument, so
    // two answers differ in exactly one row. The 120 trailing letters make each address too long
    // for its column.
    const auto page = [](const QString &lastSync) {
        QJsonArray results;
        for (int i = 1; i <= 20; ++i)
            results.append(QJsonObject{{"id", i},
                                       {"sheet_url", QStringLiteral("https://docs.example/spreadsheets/d/%1/%2").arg(i).arg(QString(120, u'x'))},
                                       {"last_sync_at", i == 3 ? lastSync : QStringLiteral("never")}});
        return loopback::Answer::json(QJsonObject{{"results", results}, {"next", QJsonValue()}});
    };
    // Set before controller() is called, so the start-up load brings the 20 rows.
    backend.answer("GET", QStringLiteral("/google-sheet-configs/"), page(QStringLiteral("never")));
    auto &c = controller();
    nav().push(new UploadedSheetsListDesktop, QStringLiteral("Uploaded Sheets"));
    auto *list = qobject_cast<UploadedSheetsListDesktop *>(showTop());
    ASSERT_TRUE(waitUntil([&] { return list->filteredRows().size() == 20; }));
    auto *table = list->findChild<QTableWidget *>(QStringLiteral("sheetsTable"));
    ASSERT_TRUE(table);
    QCoreApplication::processEvents();
    auto *address = table->cellWidget(0, 1)->findChild<ElidedLabel *>(QStringLiteral("sheetLink"));
    ASSERT_TRUE(address);
    EXPECT_TRUE(address->isCut());
    EXPECT_LE(table->cellWidget(0, 1)->width(), table->columnWidth(1));
    // Scrolled to the end, so a table that was rebuilt or refilled would show itself by jumping
    // back towards the top.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    const int place = table->verticalScrollBar()->value();
    ASSERT_GT(place, 0);
    // These cell widgets serve as identity marks: a row that was filled again would hold other
    // widgets at the same place.
    QWidget *firstActions = table->cellWidget(0, 5);
    QWidget *thirdLink = table->cellWidget(2, 1);

    // The backend still gives the same answer, so this refresh must change nothing.
    runTask(c.refreshGoogleSheetConfigs());
    EXPECT_EQ(list->findChild<QTableWidget *>(QStringLiteral("sheetsTable")), table);
    EXPECT_EQ(table->verticalScrollBar()->value(), place);
    EXPECT_EQ(table->cellWidget(2, 1), thirdLink) << "an unchanged row is left as it was";

    backend.answer("GET", QStringLiteral("/google-sheet-configs/"), page(QStringLiteral("yesterday")));
    runTask(c.refreshGoogleSheetConfigs());
    // Id 3 stands in row 2, counted from 0, and column 4 is "Last sync". The changed record
    // updates its own cell while row 0 keeps its widgets.
    EXPECT_EQ(table->item(2, 4)->text(), QStringLiteral("yesterday"));
    EXPECT_EQ(table->cellWidget(0, 5), firstActions);
    EXPECT_EQ(table->verticalScrollBar()->value(), place);

    // A search typed and a refresh under it: the search keeps its focus and
    // caret, the table its place.
    auto *search = list->findChild<DtSearchBar *>();
    ASSERT_TRUE(search);
    EXPECT_TRUE(keepsPlace({.field = search->lineEdit(),
                            .typed = QStringLiteral("docs"),
                            .reload = [&] {
                                // The answer changes once more, to "today", so the refresh under
                                // the typed search really has a row to update.
                                backend.answer("GET", QStringLiteral("/google-sheet-configs/"), page(QStringLiteral("today")));
                                runTask(c.refreshGoogleSheetConfigs());
                            }}));
    EXPECT_EQ(list->filteredRows().size(), 20);
}

// The file page keeps the reader's place when the picked file's parse
// ends; the sheet page keeps the link being typed while its tabs arrive.
TEST_F(ImportPagesTest, TheFileAndSheetPagesKeepTheirPlaceAsTheirSourceLoads)
{
    auto &c = controller();
    // At 300 pixels of height the file page no longer fits, so it has a scroll position to keep.
    window->resize(1200, 300);
    nav().push(new FileImportDesktop, QStringLiteral("Import From A File"));
    auto *file = qobject_cast<FileImportDesktop *>(showTop());
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(keepsPlace({.page = file, .reload = [&] {
                                // Goes through the steps of a real parse in order: the flag goes
                                // up, the rows arrive, the flag goes down. The page changes its
                                // drop zone at these steps, which is when the scroll position
                                // could be lost.
                                c.isParsingFile.set(true);
                                giveFile(c, {{"First Name", "Email"}, {"Ada", "ada@x"}}, QStringLiteral("leads.xlsx"));
                                c.isParsingFile.set(false);
                            }}));
    EXPECT_EQ(file->dropZoneText(), QStringLiteral("leads.xlsx"));

    // Back to the full height, where the sheet form fits without scrolling.
    window->resize(1200, 860);
    backend.answer("GET", QStringLiteral("/google/sheets/*"),
                   loopback::Answer::json(QJsonObject{{"sheets", QJsonArray{QJsonObject{{"title", "Contacts"}},
                                                                             QJsonObject{{"title", "Follow-ups"}}}}})
                       .withDelay(std::chrono::milliseconds(150)));
    backend.answer("GET", QStringLiteral("/google/sheet-data/*/*/"),
                   loopback::Answer::json(QJsonObject{{"values", QJsonArray{QJsonArray{"Name"}, QJsonArray{"Ada"}}}}));
    nav().push(new SheetImportDesktop, QStringLiteral("New Import"));
    auto *sheet = qobject_cast<SheetImportDesktop *>(showTop());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(keepsPlace({.page = sheet,
                            .field = sheet->linkField(),
                            .typed = QStringLiteral("https://docs.example/spreadsheets/d/abc/edit"),
                            .reload = [&] { waitUntil([&] { return sheet->tabSelector()->count() == 2 && !c.isLoadingTabs(); }); },
                            .scrolls = false, // the form fits its page
                            .landed = [&] { return sheet->tabSelector()->count() == 2; }}));
}

TEST_F(ImportPagesTest, NewSheetImportLoadsTabsAndOpensTheMappingWithoutAName)
{
    backend.answer("GET", QStringLiteral("/google/sheets/*"),
                   loopback::Answer::json(QJsonObject{{"sheets", QJsonArray{QJsonObject{{"title", "Contacts"}},
                                                                             QJsonObject{{"title", "Follow-ups"}}}}})
                       .withDelay(std::chrono::milliseconds(150)));
    backend.answer("GET", QStringLiteral("/google/sheet-data/*/*/"),
                   loopback::Answer::json(QJsonObject{{"values", QJsonArray{QJsonArray{"Name", "Email"},
                                                                             QJsonArray{"Ada", "ada@x"}}}}));
    auto &c = controller();
    nav().push(new SheetImportDesktop, QStringLiteral("New Import"));
    auto *page = qobject_cast<SheetImportDesktop *>(showTop());
    // Without a link there is nothing to load or submit, so the buttons and the tab list start
    // disabled and the placeholder says what to do first.
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_FALSE(page->loadDataButton()->isEnabled());
    EXPECT_FALSE(page->tabSelector()->isEnabled());
    EXPECT_EQ(page->tabSelector()->placeholderText(), QStringLiteral("Paste a URL first"));

    // This address has no "/d/" part, so no sheet id can be taken from it. The error stands as
    // soon as the text is set, without a request being waited for.
    page->linkField()->setText(QStringLiteral("https://docs.example/spreadsheets/nope"));
    EXPECT_EQ(page->errorText(), QStringLiteral("Invalid Google Sheet URL \u2013 look for /d/ part"));
    // Here "abc", between "/d/" and "/edit", is the id, so the tabs start to load at once.
    page->linkField()->setText(QStringLiteral("https://docs.example/spreadsheets/d/abc/edit"));
    auto *tabsLoading = page->findChild<QWidget *>(QStringLiteral("tabsLoading"));
    ASSERT_TRUE(tabsLoading);
    // Checked with no wait after the text is set, while the delayed answer is still out.
    EXPECT_TRUE(tabsLoading->isVisibleTo(page)) << "the tabs load behind a spinner";
    EXPECT_TRUE(tabsLoading->findChild<LoadingSpinner *>());
    ASSERT_TRUE(waitUntil([&] { return page->loadDataButton()->isEnabled(); }));
    EXPECT_FALSE(tabsLoading->isVisibleTo(page));
    // The first tab is chosen without a click, and that choice is what makes submitting possible.
    EXPECT_EQ(page->tabSelector()->currentText(), QStringLiteral("Contacts"));
    EXPECT_TRUE(page->submitButton()->isEnabled());
    EXPECT_TRUE(test_support::findIcon(page, QStringLiteral("alert_circle"))) << "the sharing notice's error icon";
    shoot(QStringLiteral("sheet_import"));

    // The Name column is not mapped yet. From this page that opens the mapping page, giving a
    // stack of two, and posts nothing.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return nav().entries.size() == 2; }));
    EXPECT_NE(qobject_cast<MapAssignPreviewDesktop *>(nav().entries.values().last().page.data()), nullptr);
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/contacts/bulk_upload/")), 0);
    EXPECT_EQ(c.sheetUrl(), QStringLiteral("https://docs.example/spreadsheets/d/abc/edit"));
}

// SUBMIT on a tab whose rows did not load says so, rather than asking for
// a Name column there is nothing to map to; nothing is sent or opened.
TEST_F(ImportPagesTest, SubmitWithoutLoadedRowsSaysNoRowsAreLoaded)
{
    backend.answer("GET", QStringLiteral("/google/sheets/*"),
                   loopback::Answer::json(QJsonObject{{"sheets", QJsonArray{QJsonObject{{"title", "Contacts"}}}}}));
    // The tabs load but the rows fail with a 500, which leaves a sheet and a tab chosen with no
    // data behind them.
    backend.answer("GET", QStringLiteral("/google/sheet-data/*/*/"), loopback::Answer::detail(500, QStringLiteral("down")));
    auto &c = controller();
    nav().push(new SheetImportDesktop, QStringLiteral("New Import"));
    auto *page = qobject_cast<SheetImportDesktop *>(showTop());
    page->linkField()->setText(QStringLiteral("https://docs.example/spreadsheets/d/abc/edit"));
    ASSERT_TRUE(waitUntil([&] {
        // Submit may be enabled while the rows are still being fetched. Comparing answers sent
        // with requests received makes sure the failed read has been answered too; otherwise the
        // rows could be empty merely because it was early.
        return page->submitButton()->isEnabled() && !c.isLoadingTabs()
            && backend.answersSent() == backend.requests().size();
    }));
    // An answer sent by the backend may not have reached the controller yet, so the event loop
    // gets a turn first.
    QCoreApplication::processEvents();
    ASSERT_TRUE(c.parsedRows().isEmpty());
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        return toastTexts().contains(QStringLiteral("No rows are loaded from the sheet yet: load its data before submitting."));
    }));
    // An empty sheet also lacks a mapped Name column, so both refusals could apply; only the one
    // about the rows may appear.
    EXPECT_FALSE(toastTexts().contains(QStringLiteral("Map at least the Name column before submitting.")));
    // The sheet page is still the only entry, so the mapping page was not opened with nothing to
    // map.
    EXPECT_EQ(nav().entries.size(), 1);
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/contacts/bulk_upload/")), 0);
}

} // namespace
