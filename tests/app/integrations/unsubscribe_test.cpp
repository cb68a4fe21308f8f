// The unsubscribe list: its strict records, the paging and the debounced
// search against the loopback backend, the local filters with their chips,
// and the page-wise CSV export.

#include "app/integrations/unsubscribe/unsubscribe_export_helper.h"
#include "tests/support/screen_shots.h"
#include "app/integrations/unsubscribe/unsubscribe_list_controller.h"
#include "app/integrations/unsubscribe/unsubscribe_list_page.h"
#include "app/integrations/unsubscribe/unsubscribe_list_screen_desktop.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/lists/table/dt_table_model.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QPushButton>
#include <QStackedWidget>

#include "app/bulk_import/export_delivery.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "tests/app/home/home_fixture.h"
#include "tests/support/fake_file_selection.h"
#include "tests/support/fake_paths.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"

#include "platform/overlay/overlay_host.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

QJsonObject unsubscribeRow(int id, const QString &reason = u"Other"_s, const QString &at = u"2026-12-10T10:00:00"_s)
{
    return QJsonObject{{u"id"_s, id},
                       {u"email"_s, u"p%1@example.com"_s.arg(id)},
                       {u"user_name"_s, u"Person %1"_s.arg(id)},
                       {u"country"_s, u"India"_s},
                       {u"reason"_s, reason},
                       {u"unsubscribed_at"_s, at}};
}

// Ids run from `from` to `from + n - 1`. `count` is the total the server claims and is independent
// of `n`; the default of 65 stands for three pages of 20 and one of 5.
QJsonObject unsubscribePage(int from, int n, int count = 65)
{
    QJsonArray rows;
    for (int i = 0; i < n; ++i)
        rows.append(unsubscribeRow(from + i));
    // `next` stays null even when more rows are to come, so the paging tests show that the
    // controller does not rely on it.
    return QJsonObject{{u"count"_s, count}, {u"next"_s, QJsonValue()}, {u"previous"_s, QJsonValue()}, {u"results"_s, rows}};
}

TEST(UnsubscribeDataTest, StrictKeysFailThePage)
{
    EXPECT_TRUE(UnsubscribeModel::fromJson(unsubscribePage(1, 2)));
    // Each of these four inputs has one value of the wrong type: a text id, a numeric address, a
    // text count and a result that is not an object. The parser must refuse them rather than fall
    // back to a default, because a default would hide a broken answer as an empty field or list.
    EXPECT_FALSE(UnsubscribeData::fromJson(QJsonObject{{u"id"_s, u"4"_s}}));
    EXPECT_FALSE(UnsubscribeData::fromJson(QJsonObject{{u"email"_s, 4}}));
    EXPECT_FALSE(UnsubscribeModel::fromJson(QJsonObject{{u"count"_s, u"3"_s}}));
    EXPECT_FALSE(UnsubscribeModel::fromJson(QJsonObject{{u"results"_s, QJsonArray{1}}}));
    // Not every key is strict. A numeric suggestion is turned into text, absent keys are accepted,
    // and the presence of `contact_id` is what changes the contact type from "User" to "Contact".
    const auto entry = UnsubscribeData::fromJson(QJsonObject{{u"suggestions"_s, 5}, {u"contact_id"_s, 9}});
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->suggestions, u"5"_s);
    EXPECT_EQ(entry->contactType(), u"Contact"_s);
}

TEST(UnsubscribeExportTest, CellsAreQuotedAndFormulasNeutralised)
{
    UnsubscribeData plain;
    // A default entry still yields "Manual" and "User", which the cases below use as a fixed
    // prefix. The exact comparison also pins that the header ends in \r\n and that no line end
    // follows the last row.
    EXPECT_EQ(UnsubscribeExportHelper::buildCsv({plain}),
              QByteArray("Name,Email,Unsubscribe Date,Reason,Country,Source,Contact Type,Suggestions\r\n,,,,,Manual,User,"));
    struct Case
    {
        const char *what;
        QString suggestion;
        QString cell;
    };
    // Two rules act in order: a risky first character gets an apostrophe, then the result is
    // quoted if it needs it. The formula shows both, since the apostrophe goes inside the quotes
    // and the inner quotes are doubled. A blank forces quotes at the start of the text but not
    // inside it, so "+1 555" gets the apostrophe alone, while the tab gets both.
    const QList<Case> cases{
        {"a comma", u"less, please"_s, u"\"less, please\""_s},
        {"a quote", u"say \"no\""_s, u"\"say \"\"no\"\"\""_s},
        {"a leading blank", u" x"_s, u"\" x\""_s},
        {"a formula", u"=HYPERLINK(\"http://x\")"_s, u"\"'=HYPERLINK(\"\"http://x\"\")\""_s},
        {"a plus", u"+1 555"_s, u"'+1 555"_s},
        {"a minus", u"-2"_s, u"'-2"_s},
        {"an at", u"@me"_s, u"'@me"_s},
        {"a tab", u"\tx"_s, u"\"'\tx\""_s},
    };
    for (const Case &c : cases) {
        UnsubscribeData entry;
        entry.suggestions = c.suggestion;
        const QString csv = QString::fromUtf8(UnsubscribeExportHelper::buildCsv({entry}));
        // Suggestions is the last column, so the end of the text is enough to check the cell
        // without parsing the CSV.
        EXPECT_TRUE(csv.endsWith(u",Manual,User,"_s + c.cell)) << c.what << ": " << csv.toStdString();
    }
    UnsubscribeData dated;
    // Column 2 is the unsubscribe date. Text that does not parse as a date is passed through
    // unchanged rather than blanked, so the export loses nothing.
    dated.unsubscribedAt = u"soon"_s;
    EXPECT_EQ(UnsubscribeExportHelper::row(dated).at(2), u"soon"_s);
    dated.unsubscribedAt = u"2026-12-10T10:00:00"_s;
    EXPECT_EQ(UnsubscribeExportHelper::row(dated).at(2), u"10/12/2026"_s);
    // The name carries a time stamp, so its shape is checked, eight digits and then six, and not
    // its value.
    EXPECT_TRUE(QRegularExpression(u"^unsubscribe_page_\\d{8}_\\d{6}\\.csv$"_s).match(UnsubscribeExportHelper::filename()).hasMatch());
    EXPECT_EQ(UnsubscribeExportHelper::entries(1), u"1 entry"_s);
    EXPECT_EQ(UnsubscribeExportHelper::entries(2), u"2 entries"_s);
}

// Fixture for the tests that need a controller. The controller lives in the process-wide Locator,
// where the screens find the same instance, so a test can change it directly and look at the
// result on a screen. A test that needs a different first answer must set it before `started()` or
// before it builds a screen.
class UnsubscribeListTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // This answer stands for later requests too, until a test replaces it. It has to be in
        // place before the controller exists, because creating the controller already starts the
        // first load.
        backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(1, 20)));
    }

    void TearDown() override
    {
        // The Locator outlives the test, so a controller left in it would be picked up by the next
        // test's `findOrPut` with old rows and filters. It is dropped while the backend of the
        // base class is still up.
        platform::Locator::instance().reset();
        TestClock::flush();
        HomeTest::TearDown();
    }

    // Creates the controller, or finds the one already there, and returns once its first load has
    // ended. A failed load counts as ended too, so callers that expect a failure can use it as
    // well. The check inside is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    UnsubscribeListController &started()
    {
        auto &list = platform::Locator::instance().findOrPut<UnsubscribeListController>(
            [] { return std::make_unique<UnsubscribeListController>(); });
        EXPECT_TRUE(waitUntil([&] { return !list.isLoading(); }));
        return list;
    }

    // The desktop page alone in `window`, shown.
    static UnsubscribeListScreenDesktop *showDesktop(QWidget &window, QSize size = {1280, 720})
    {
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        // The screen sees to its own controller: tests that skip `started()` can fetch it from the
        // Locator once this returns. Adding the page to the layout makes `window` its parent, so
        // the caller must not delete it.
        auto *page = new UnsubscribeListScreenDesktop;
        layout->addWidget(page);
        window.show();
        return page;
    }

    // The page numbers in the order they were requested, failed requests included, counted from
    // the start of the test or the last `clearRequests()`.
    QStringList pagesAsked() const
    {
        QStringList out;
        for (const auto &request : backend.requestsTo("GET", u"/unsubscribe-list/"_s))
            out.append(request.queryValue(u"page"_s));
        return out;
    }

    // The clock starts at a fixed time and the tests move it with `step()`, so the search delay
    // can be checked to the millisecond without real waiting. As a member it exists before
    // `SetUp()` runs, and so before the controller.
    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::UTC)};
};

TEST_F(UnsubscribeListTest, PagesOfTwentyAndARetriedFailedPage)
{
    auto &list = started();
    EXPECT_EQ(list.unsubscribes.size(), 20);
    EXPECT_EQ(list.totalCount(), 65);
    EXPECT_TRUE(list.hasMore());
    EXPECT_EQ(backend.lastRequest().queryValue(u"ordering"_s), u"-unsubscribed_at"_s);
    EXPECT_EQ(backend.lastRequest().queryValue(u"page_size"_s), u"20"_s);

    // The first fetch below takes the 500, the second the 19 rows.
    backend.answerSequence("GET", u"/unsubscribe-list/"_s,
                           {Answer::json(QJsonObject{}, 500), Answer::json(unsubscribePage(21, 19))});
    // `true` asks for the next page. A failure must leave the rows, the page number and
    // `hasMore()` as they were, otherwise the retry would skip page 2; the expected requests are
    // therefore 1, 2, 2.
    runTask(list.fetchUnsubscribeList(true));
    EXPECT_EQ(list.unsubscribes.size(), 20);
    EXPECT_TRUE(list.hasMore());
    runTask(list.fetchUnsubscribeList(true));
    EXPECT_EQ(pagesAsked(), (QStringList{u"1"_s, u"2"_s, u"2"_s}));
    EXPECT_EQ(list.unsubscribes.size(), 39);
    // A page shorter than 20 ends the list. Only 39 of the claimed 65 rows are loaded here, so it
    // is the 19-row page that decides, not the count.
    EXPECT_FALSE(list.hasMore());
    runTask(list.fetchUnsubscribeList(true));
    EXPECT_EQ(pagesAsked().size(), 3) << "no more pages";
}

TEST_F(UnsubscribeListTest, SearchIsSentWholeAfterTheLastKey)
{
    auto &list = started();
    // Drops the request of the first load, so that an empty record below means that no search was
    // sent.
    backend.clearRequests();
    list.onSearchChanged(u"a"_s);
    clock.step(300);
    // The second key restarts the 500 ms wait. At the 499 step, 799 ms have passed since the first
    // key and still nothing may be sent; one more millisecond sends a single request with the last
    // text. The & and # would cut the query short if they were not escaped.
    list.onSearchChanged(u"a&b #c"_s);
    clock.step(499);
    EXPECT_TRUE(backend.requests().isEmpty());
    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 1 && !list.isLoading(); }));
    EXPECT_EQ(backend.lastRequest().queryValue(u"search"_s), u"a&b #c"_s);

    // A search that comes due during a first-page load is sent at once and
    // its answer wins; the older, slower answer is void.
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(1, 3)).withDelay(std::chrono::seconds(2)));
    backend.clearRequests();
    auto load = list.refreshUnsubscribeList();
    // The older request must have reached the backend before the answer is replaced, or it would
    // get the new answer as well and the race would not take place.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 1; }));
    // Two rows and a total of 2, against three rows and a total of 65 in the slow answer, so the
    // checks at the end can tell which of them won.
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(100, 2, 2)));
    list.onSearchChanged(u"zed"_s);
    clock.step(500);
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 2 && !list.isLoading(); }));
    EXPECT_EQ(backend.lastRequest().queryValue(u"search"_s), u"zed"_s);
    // Covers the two-second delay of the older answer. Its task is then run to the end, so the
    // checks come after the late answer has had its chance to overwrite the rows.
    clock.step(2000);
    runTask(std::move(load));
    TestClock::flush();
    EXPECT_EQ(list.unsubscribes.size(), 2);
    EXPECT_EQ(list.totalCount(), 2);
    EXPECT_FALSE(list.isLoading());
}

// A page asked while another loads supersedes it: a next page of the old
// search never joins the new search's rows, and a refresh during a load is
// sent, not dropped.
TEST_F(UnsubscribeListTest, AFirstPageDuringALoadSupersedesIt)
{
    auto &list = started();
    struct Case {
        const char *what;
        bool overtakesANextPage;
    };
    // The flag picks which request is under way when the new search starts: page 2 of the old list
    // or another page 1.
    for (const Case &k : {Case{"a next page of the old search", true}, Case{"a first page", false}}) {
        // Puts the controller back to one page of 20, since the round before leaves four rows
        // behind.
        runTask(list.refreshUnsubscribeList());
        ASSERT_EQ(list.unsubscribes.size(), 20) << k.what;
        backend.clearRequests();
        backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(21, 20)).withDelay(std::chrono::seconds(1)));
        auto older = k.overtakesANextPage ? list.fetchUnsubscribeList(true) : list.refreshUnsubscribeList();
        ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 1; })) << k.what;
        backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(500, 4, 4)));
        // Set directly, not through `onSearchChanged()`, so no delayed search is started and the
        // refresh is the one new request.
        list.searchQuery.set(u"new"_s);
        runTask(list.refreshUnsubscribeList());
        EXPECT_EQ(backend.requests().size(), 2) << k.what << ": the refresh is sent";
        EXPECT_EQ(backend.lastRequest().queryValue(u"page"_s), u"1"_s) << k.what;
        clock.step(1000);
        runTask(std::move(older));
        TestClock::flush();
        // Had the older answer been taken, ids 21 to 40 would show up here, either appended after
        // the four rows or in their place, and `page` could stand at 2.
        ASSERT_EQ(list.unsubscribes.size(), 4) << k.what;
        EXPECT_EQ(list.unsubscribes[0].id, 500) << k.what;
        EXPECT_EQ(list.totalCount(), 4) << k.what;
        EXPECT_EQ(list.page, 1) << k.what;
        EXPECT_FALSE(list.isLoading() || list.isLoadingMore()) << k.what;
        // The next round starts with a refresh that expects 20 rows, so both the search and the
        // answer are put back.
        list.searchQuery.set(QString());
        backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(1, 20)));
    }
}

TEST_F(UnsubscribeListTest, FiltersAndChips)
{
    // Each row probes one edge: late on the last day of the range, midnight of the day after, a
    // date that cannot be read combined with a reason in lower case, and a plain earlier day. Row
    // 2's reason is a prefix of row 1's.
    backend.answer("GET", u"/unsubscribe-list/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 4},
                                            {u"results"_s, QJsonArray{unsubscribeRow(1, u"Too many emails"_s, u"2026-12-10T23:30:00"_s),
                                                                      unsubscribeRow(2, u"Too many"_s, u"2026-12-11T00:00:00"_s),
                                                                      unsubscribeRow(3, u"too many emails"_s, u"bad"_s),
                                                                      unsubscribeRow(4, u"Other"_s, u"2026-12-09T08:00:00"_s)}}}));
    auto &list = started();
    auto ids = [&] {
        QList<qint64> out;
        // The id is optional in the record; -1 would make a missing one stand out in the list.
        for (const UnsubscribeData &e : list.filteredUnsubscribes())
            out.append(e.id.value_or(-1));
        return out;
    };
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3, 4}));
    // Setting a field changes just the draft; `applyUnsubscribeFilter()` puts it into effect. The
    // comparison trims and ignores case but wants the whole text, so rows 1 and 3 match and "Too
    // many" does not.
    list.reasonFilter.set(u" TOO MANY EMAILS "_s);
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3, 4})) << "a field not yet applied hides nothing";
    list.applyUnsubscribeFilter();
    EXPECT_EQ(ids(), (QList<qint64>{1, 3})) << "equal reasons only";
    list.reasonFilter.set(QString());
    // The field holds midnight at the start of the 10th, yet the filter covers that whole day:
    // 23:30 on the 10th stays and 00:00 on the 11th goes. Comparing with the stored value directly
    // would lose row 1.
    list.unsubscribedTo.set(QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
    list.applyUnsubscribeFilter();
    EXPECT_EQ(ids(), (QList<qint64>{1, 4})) << "the whole 'to' day; an unreadable date is left out";
    list.emailFilter.set(u"  P1@ "_s);
    list.applyUnsubscribeFilter();
    QStringList chips;
    for (const AppliedFilter &chip : list.appliedFilters.values())
        chips.append(chip.key + u"="_s + chip.label);
    EXPECT_EQ(chips, (QStringList{u"email=P1@"_s, u"unsubscribed_on=— - 2026-12-10"_s}));
    EXPECT_EQ(ids(), (QList<qint64>{1}));
    // The drawer closed after typing without "Apply": the rows follow the chips.
    list.emailFilter.set(u"nobody"_s);
    EXPECT_EQ(ids(), (QList<qint64>{1}));
    // Removing a chip empties its field too, including the "nobody" that was typed but not
    // applied, and leaves the date filter working. Row 4 therefore comes back, while rows 2 and 3
    // stay hidden.
    list.removeAppliedFilter(u"email"_s);
    EXPECT_EQ(list.appliedFilters.size(), 1);
    EXPECT_TRUE(list.emailFilter().isEmpty());
    EXPECT_TRUE(list.unsubscribedTo());
    EXPECT_EQ(ids(), (QList<qint64>{1, 4}));
    list.clearUnsubscribeFilter();
    EXPECT_EQ(ids(), (QList<qint64>{1, 2, 3, 4}));
}

// The drawer's fields write into the controller's and show its changes:
// "Clear All" empties them in the open drawer. Its "Unsubscribed On" row
// shows the controller's days and writes a picked day as its local midnight.
TEST_F(UnsubscribeListTest, TheDrawerFieldsFollowTheControllerAndPickTheDays)
{
    auto &list = started();
    list.unsubscribedTo.set(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
    QWidget window;
    window.resize(1400, 900);
    auto *layout = new QVBoxLayout(&window);
    // This test opens a drawer and a date picker, so the window gets an overlay host, which
    // `showDesktop()` does not install. Their widgets are looked up under the window, not under
    // the page.
    platform::OverlayHost::install(&window);
    auto *page = new UnsubscribeListScreenDesktop;
    layout->addWidget(page);
    window.show();
    auto *toolbar = page->findChild<DtSearchToolbar *>();
    ASSERT_TRUE(toolbar);
    QTest::mouseClick(toolbar->filterButton(), Qt::LeftButton);
    // The drawer slides in; typing and clicking start once it has come to rest.
    settleAnimations();
    // Found in the order of the drawer: the first text row is the address, the second the country.
    const auto texts = window.findChildren<FilterTextRow *>();
    ASSERT_EQ(texts.size(), 2);
    auto *reason = window.findChild<FilterSingleSelectRow *>();
    ASSERT_TRUE(reason);
    QTest::keyClicks(texts.at(0)->lineEdit(), u"ann@"_s);
    QTest::keyClicks(texts.at(1)->lineEdit(), u"IN"_s);
    reason->comboBox()->setCurrentIndex(reason->comboBox()->findText(u"Other"_s));
    // The fields write through while typing, with no "Apply" pressed.
    EXPECT_EQ(list.emailFilter(), u"ann@"_s);
    EXPECT_EQ(list.countryFilter(), u"IN"_s);
    EXPECT_EQ(list.reasonFilter(), u"Other"_s);
    saveShot(window, u"f37"_s, u"unsubscribe_filter_drawer"_s);
    auto *header = window.findChild<FilterDrawerHeader *>();
    ASSERT_TRUE(header);
    QTest::mouseClick(header->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(texts.at(0)->lineEdit()->text().isEmpty());
    EXPECT_TRUE(texts.at(1)->lineEdit()->text().isEmpty());
    EXPECT_TRUE(reason->shownChoice().isEmpty());
    // "Clear All" has emptied the day set at the start. It is set again so that the last check can
    // show that picking a start day leaves the end day alone.
    list.unsubscribedTo.set(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));

    auto *row = window.findChild<FilterDateTimeRangeRow *>(u"unsubscribedOnRow"_s);
    ASSERT_TRUE(row);
    QTest::mouseClick(row->startBox(), Qt::LeftButton);
    // The dialog opens some time after the click, so it is waited for before it is looked up. The
    // same goes for the picked day, which reaches the controller after OK.
    ASSERT_TRUE(waitUntil([&] { return window.findChild<DatePickerDialog *>() != nullptr; }));
    auto *picker = window.findChild<DatePickerDialog *>();
    picker->calendar()->setSelectedDate(QDate(2026, 12, 2));
    QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return list.unsubscribedFrom().has_value(); }));
    EXPECT_EQ(*list.unsubscribedFrom(), QDateTime(QDate(2026, 12, 2), QTime(0, 0)));
    EXPECT_EQ(*list.unsubscribedTo(), QDateTime(QDate(2026, 12, 12), QTime(0, 0))) << "the other day is kept";
}

TEST_F(UnsubscribeListTest, ExportWritesThePageToDownloads)
{
    QTemporaryDir downloads;
    // The test keeps its own pointer to the registered fake, so that it can take the Downloads
    // folder away later on.
    auto paths = std::make_shared<FakeDownloadsPaths>();
    paths->downloads = downloads.path();
    registry.registerPlugin<platform::PathsPlugin>(paths);
    QWidget window;
    window.resize(600, 400);
    platform::OverlayHost::install(&window);
    DesktopToasts::setMainWindow(&window);
    window.show();
    std::optional<bool> answer = false;
    // The stub reads `answer` by reference at each call, so one stub serves both the cancelled and
    // the confirmed export. `ExportDelivery` keeps it beyond this call, which is why it is cleared
    // at the end, before the local it refers to is gone.
    ExportDelivery::setConfirm([&](QWidget *, QString, QString, QString) -> QCoro::Task<std::optional<bool>> { co_return answer; });
    UnsubscribeData entry = *UnsubscribeData::fromJson(unsubscribeRow(1));

    runTask(UnsubscribeExportHelper::exportPageWise(&window, {entry}));
    EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files).isEmpty()) << "cancel writes nothing";

    answer = true;
    runTask(UnsubscribeExportHelper::exportPageWise(&window, {entry}));
    const QStringList files = QDir(downloads.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(QDir(downloads.path()).filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The suggestions cell is empty, so the file ends in a comma.
    EXPECT_TRUE(file.readAll().endsWith("Person 1,p1@example.com,10/12/2026,Other,India,Manual,User,"));
    QStringList toasts;
    for (const ToastCard *card : window.findChildren<ToastCard *>())
        toasts.append(card->message());
    // The toast names the file and counts the entry when the export goes straight to Downloads;
    // the save-as route further down shows a different text without the name.
    EXPECT_TRUE(toasts.contains(u"Saved to Downloads/"_s + files[0] + u" (1 entry)"_s)) << toasts.join(u"|"_s).toStdString();

    // Without a Downloads folder the save-as dialog takes it, and its toast
    // counts the rows.
    paths->downloads.reset();
    auto dialog = std::make_shared<FakeFileSelection>();
    dialog->chosen = QDir(downloads.path()).filePath(u"picked.csv"_s);
    registry.registerPlugin<platform::FileSelectionPlugin>(dialog);
    UnsubscribeData second = *UnsubscribeData::fromJson(unsubscribeRow(2));
    runTask(UnsubscribeExportHelper::exportPageWise(&window, {entry, second}));
    ASSERT_EQ(dialog->asked.size(), 1);
    EXPECT_TRUE(QFile::exists(*dialog->chosen));
    // Cards from the earlier export may still be among the window's children, so the check looks
    // for the new message and not for an exact list.
    toasts.clear();
    for (const ToastCard *card : window.findChildren<ToastCard *>())
        toasts.append(card->message());
    EXPECT_TRUE(toasts.contains(u"Exported 2 entries."_s)) << toasts.join(u"|"_s).toStdString();

    ExportDelivery::setConfirm({});
    DesktopToasts::setMainWindow(nullptr);
}

TEST_F(UnsubscribeListTest, TheDesktopPagePagesOverTheLoadedEntries)
{
    // Three full pages, then five entries: 65 in all.
    backend.handle("GET", u"/unsubscribe-list/"_s, [](const loopback::RecordedRequest &request) {
        // Page 4 starts at (4 - 1) * 20 + 1 = 61 and holds rows 61 to 65. A page beyond it is a
        // valid answer with no rows.
        const int page = request.queryValue(u"page"_s).toInt();
        return Answer::json(unsubscribePage((page - 1) * 20 + 1, page <= 3 ? 20 : page == 4 ? 5 : 0));
    });
    QWidget window;
    auto *page = showDesktop(window, {1400, 900});
    auto &list = platform::Locator::instance().find<UnsubscribeListController>();
    ASSERT_TRUE(waitUntil([&] { return !list.isLoading() && list.unsubscribes.size() == 20; }));
    // Index 2 is the table on this screen.
    EXPECT_EQ(page->mainArea()->currentIndex(), 2);
    EXPECT_EQ(page->model()->viewRowCount(), 20);
    // "Notes" stands between "Reason" and "Country" with a pencil on every row.
    QStringList labels;
    for (int c = 0; c < page->model()->columns(); ++c)
        labels.append(page->model()->columnInfo(c).label);
    const qsizetype notes = labels.indexOf(u"Notes"_s);
    // Guards the lookups below: a missing column gives -1, and `at(-2)` would be out of range.
    ASSERT_GE(notes, 0);
    EXPECT_EQ(labels.at(notes - 1), u"Reason"_s);
    EXPECT_EQ(labels.at(notes + 1), u"Country"_s);
    EXPECT_EQ(page->model()->columnInfo(int(notes)).kind, DtCellKind::Actions);
    EXPECT_EQ(page->model()->cellContent(0, int(notes)).actions, QList<int>{0});
    EXPECT_TRUE(test_support::findIcon(page, u"download"_s)) << "the Export button's download icon";

    // The table pages over rows already loaded, so a jump to page 4 first has to fetch pages 2, 3
    // and 4. The expected requests show that they are asked for in order and once each.
    page->goToPage(4);
    ASSERT_TRUE(waitUntil([&] { return list.unsubscribes.size() == 65 && !list.isLoadingMore(); }));
    EXPECT_EQ(page->currentPageRows().size(), 5);
    EXPECT_EQ(pagesAsked(), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));

    // Page 4 of 20 holds row 61; with 50 a page that is page 2.
    page->changePageSize(50);
    EXPECT_EQ(page->currentPage(), 2);
    // Rows 51 to 65 are left for the second page of 50.
    EXPECT_EQ(page->currentPageRows().size(), 15);

    page->onSort(u"email"_s);
    // The first call sorts by address in ascending order; the second, on the same column, turns
    // the order round.
    page->onSort(u"email"_s);
    EXPECT_FALSE(page->ascending());
    page->goToPage(1);
    // Text is compared character by character, so p9 comes after p65 and leads when descending. A
    // numeric order would put p65 first.
    EXPECT_EQ(page->currentPageRows().first().email, u"p9@example.com"_s) << "descending by text";

    // A selection offers "Deselect" only: nothing is deleted from this list.
    list.toggleSelection(3);
    auto *bar = page->findChild<DtSelectionBar *>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->deleteButton()->isVisible());
    saveShot(window, u"f37"_s, u"unsubscribe_desktop"_s);
}

TEST_F(UnsubscribeListTest, AnEmptyListShowsItsPicture)
{
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(1, 0, 0)));
    QWidget window;
    auto *page = showDesktop(window);
    auto &list = platform::Locator::instance().find<UnsubscribeListController>();
    ASSERT_TRUE(waitUntil([&] { return !list.isLoading(); }));
    QWidget *shown = page->mainArea()->currentWidget();
    EXPECT_EQ(shown->objectName(), u"unsubscribeEmpty"_s);
    EXPECT_TRUE(test_support::findIcon(shown, u"unsubscribe"_s)) << "the empty list's picture";
    saveShot(window, u"f37"_s, u"unsubscribe_desktop_empty"_s);
}

TEST_F(UnsubscribeListTest, AFailedNextPageStopsTheFilling)
{
    auto &list = started();
    // The screen has no window here, so the `unique_ptr` below owns it. It shares the controller
    // that has already loaded page 1.
    auto *page = new UnsubscribeListScreenDesktop;
    std::unique_ptr<QWidget> owner(page);
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(QJsonObject{}, 500));
    // Page 3 needs pages 2 and 3. Page 2 fails, so page 3 must not be asked for, and the count of
    // requests stays at the first load plus one.
    page->goToPage(3);
    ASSERT_TRUE(waitUntil([&] { return pagesAsked().size() == 2 && !list.isLoadingMore(); }));
    // Gives a retry that might be queued the chance to run before the requests are counted again.
    TestClock::flush();
    EXPECT_EQ(pagesAsked().size(), 2) << "one failed request, no retry loop";
    EXPECT_EQ(list.page, 1);
}

// One garbled row (a text id) fails the whole page: both screens say so in
// the list's place, with the reason and Retry, and the footer claims no rows;
// Retry asks again and shows the new reason.
TEST_F(UnsubscribeListTest, AGarbledPageShowsItsFailureWithRetry)
{
    QJsonObject garbled = unsubscribeRow(7);
    garbled.insert(u"id"_s, u"seven"_s);
    // Three good rows and one bad one, with the same total of 47 as the good answer served first.
    QJsonObject page = unsubscribePage(1, 3, 47);
    QJsonArray rows = page.value(u"results"_s).toArray();
    rows.append(garbled);
    page.insert(u"results"_s, rows);
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(1, 3, 47)));
    auto &list = started();
    QWidget window;
    auto *desktop = showDesktop(window);
    EXPECT_EQ(desktop->footer()->totalText(), u"Total Results: 47"_s);

    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(page));
    runTask(list.refreshUnsubscribeList());
    ASSERT_TRUE(list.loadFailure().has_value());
    // A failed first page empties the list, unlike a failed next page, which keeps the rows
    // already loaded.
    EXPECT_TRUE(list.unsubscribes.isEmpty());
    EXPECT_EQ(list.totalCount(), 47) << "the controller keeps the last total";
    EXPECT_EQ(desktop->mainArea()->currentWidget(), desktop->loadErrorPanel());
    EXPECT_EQ(desktop->loadErrorPanel()->title(), u"Could not load unsubscribe entries"_s);
    EXPECT_FALSE(desktop->loadErrorPanel()->reason().isEmpty());
    EXPECT_EQ(desktop->footer()->totalText(), u"Total Results: 0"_s);
    // Built after the failure, so it has to take the state from the controller and not from a
    // change signal. Both screens share that controller: Retry on this one also changes the reason
    // on the desktop panel.
    UnsubscribeListPage small(list);
    small.resize(400, 700);
    small.show();
    EXPECT_EQ(small.body()->currentWidget(), small.loadErrorPanel());
    saveShot(window, u"boards"_s, u"unsubscribe_failed"_s);

    // A server refusal gives its detail as the reason.
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(QJsonObject{{u"detail"_s, u"Not allowed"_s}}, 403));
    small.loadErrorPanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !list.isLoading(); }));
    EXPECT_EQ(desktop->loadErrorPanel()->reason(), u"Not allowed"_s);

}

// The desktop Retry after a failed first load asks again, as a user drives
// it: the failed answer shows the panel, Retry sends one request, and the
// good answer's rows take the panel's place.
TEST_F(UnsubscribeListTest, TheDesktopRetryAfterAFailedLoadShowsTheRows)
{
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(QJsonObject{{u"detail"_s, u"Busy"_s}}, 503));
    auto &list = started();
    QWidget window;
    auto *desktop = showDesktop(window);
    ASSERT_EQ(desktop->mainArea()->currentWidget(), desktop->loadErrorPanel());
    EXPECT_EQ(desktop->loadErrorPanel()->reason(), u"Busy"_s);
    // Counted just before the click, so the check below shows that Retry sends one request and no
    // more.
    const qsizetype asked = pagesAsked().size();

    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(1, 3, 3)));
    QTest::mouseClick(desktop->loadErrorPanel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !list.isLoading() && list.unsubscribes.size() == 3; }));
    EXPECT_EQ(pagesAsked().size(), asked + 1);
    EXPECT_EQ(backend.lastRequest().queryValue(u"page"_s), u"1"_s);
    EXPECT_EQ(desktop->mainArea()->currentIndex(), 2);
    EXPECT_EQ(desktop->model()->viewRowCount(), 3);
    EXPECT_EQ(desktop->footer()->totalText(), u"Total Results: 3"_s);
}

// A refresh that brings one more entry keeps the reader's place, in the
// small list and in the desktop table.
TEST_F(UnsubscribeListTest, ARefreshKeepsTheReadersPlace)
{
    auto &list = started();
    const auto refresh = [&] {
        // Ids 0 to 19 replace 1 to 20: the new entry comes in at the top, the last one drops off
        // the page, and the rows in between move down by one. A screen that kept just its scroll
        // offset would then show the reader different entries.
        backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(0, 20, 66)));
        runTask(list.refreshUnsubscribeList());
    };
    {
        UnsubscribeListPage page(list);
        page.resize(400, 600);
        page.show();
        ASSERT_EQ(page.tiles().size(), 20);
        EXPECT_TRUE(keepsPlace({.page = &page, .reload = refresh}));
    }
    // Puts back ids 1 to 20. Without this the second reload would bring rows that are already
    // there, nothing would move, and the desktop check would prove nothing.
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(unsubscribePage(1, 20)));
    runTask(list.refreshUnsubscribeList());
    QWidget window;
    auto *desktop = showDesktop(window, {1280, 480});
    // The place is measured on real geometry, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(keepsPlace({.page = desktop, .reload = refresh}));
}

TEST_F(UnsubscribeListTest, TheSmallScreenListsCards)
{
    backend.answer("GET", u"/unsubscribe-list/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    auto &list = started();
    UnsubscribeListPage page(list);
    page.resize(400, 700);
    page.show();
    EXPECT_FALSE(page.searchBar()->isVisible());
    EXPECT_FALSE(page.countLine()->isVisible());
    // On this screen index 2 is the empty message, while on the desktop screen index 2 is the
    // table; the numbers do not carry over.
    EXPECT_EQ(page.body()->currentIndex(), 2) << "No contacts found";

    QJsonObject nameless = unsubscribeRow(2);
    // The key is removed, not blanked, so the "Unknown User" below comes from a missing name.
    nameless.remove(u"user_name"_s);
    nameless.insert(u"contact_id"_s, 40);
    backend.answer("GET", u"/unsubscribe-list/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{nameless}}}));
    runTask(list.refreshUnsubscribeList());
    EXPECT_EQ(page.countLine()->text(), u"Showing 1 Contact"_s);
    ASSERT_EQ(page.tiles().size(), 1);
    QStringList texts;
    for (const QLabel *label : page.tiles().first()->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Unknown User"_s));
    EXPECT_TRUE(texts.contains(u"Unsubscribed on 10 Dec 2026"_s));

    // A long name and address stay on one line each, cut to the card; the
    // same answer again keeps the card, and a second entry is added to it.
    QJsonObject longRow = unsubscribeRow(3);
    // The name comes to 71 characters and the address to 97, far more than a card 400 pixels wide
    // can show on one line.
    longRow.insert(u"user_name"_s, QString(u"Bartholomew "_s).repeated(6).trimmed());
    longRow.insert(u"email"_s, QString(u"very.long.address"_s).repeated(5) + u"@example.com"_s);
    backend.answer("GET", u"/unsubscribe-list/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 2}, {u"results"_s, QJsonArray{nameless, longRow}}}));
    // The pointer is taken before the refresh, so the later comparison shows that the same widget
    // is still in use and was not rebuilt with equal content.
    UnsubscribeListTile *first = page.tiles().first();
    runTask(list.refreshUnsubscribeList());
    ASSERT_EQ(page.tiles().size(), 2);
    EXPECT_EQ(page.tiles().first(), first) << "an unchanged entry keeps its card";
    // Lets the pending layout run; whether a label is cut depends on its final width.
    QCoreApplication::processEvents();
    const auto cut = page.tiles().at(1)->findChildren<ElidedLabel *>();
    ASSERT_EQ(cut.size(), 2);
    for (const ElidedLabel *label : cut)
        EXPECT_TRUE(label->isCut()) << label->text().toStdString();
    EXPECT_LE(page.tiles().at(1)->width(), page.width()) << "a long text does not widen the list";
    saveShot(page, u"f37"_s, u"unsubscribe_small"_s);
}

} // namespace
