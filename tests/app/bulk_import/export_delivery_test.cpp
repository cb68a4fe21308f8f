/*
 * Takes an exported file through its ways of being saved: confirmed into the Downloads folder,
 * sent to a save-as dialog when that folder is unknown or unwritable, or dropped on a cancel. The
 * fixture puts fakes in place of the platform's paths and file dialog and a lambda in place of the
 * confirmation, so a test picks the branch by setting paths->downloads, dialog->answer and
 * confirmAnswer before it calls deliver. Outcomes are read from a temporary directory, from the
 * toast cards in the window and from the recorded questions. The last test adds the business
 * export, which fetches its bytes from the backend first.
 */
#include "tests/support/fake_paths.h"
#include "tests/app/bulk_import/bulk_import_fixture.h"

#include "app/bulk_import/business_export_helper.h"
#include "app/bulk_import/export_delivery.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/clock/clock.h"
#include "platform/overlay/overlay_host.h"
#include "platform/plugins/file_selection_plugin.h"
#include "platform/plugins/paths_plugin.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Answers the save dialog with a preset path and records what it was asked; an empty answer stands
// for a cancelled dialog. The other pickers return nothing.
class FakeSaveDialog final : public platform::FileSelectionPlugin
{
public:
    std::optional<QString> answer;
    QList<platform::SaveLocationOptions> asked;
    QCoro::Task<std::optional<QString>> openFile(platform::OpenFileOptions) override { co_return std::nullopt; }
    QCoro::Task<QStringList> openFiles(platform::OpenFileOptions) override { co_return {}; }
    QCoro::Task<std::optional<QString>> saveLocation(platform::SaveLocationOptions options) override
    {
        // Recorded before the answer is given, so a cancelled dialog counts as asked too.
        asked.append(options);
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> directoryPath(QString, QString) override { co_return std::nullopt; }
};

QByteArray deliveryRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

class ExportDeliveryTest : public BulkImportTest
{
protected:
    void SetUp() override
    {
        BulkImportTest::SetUp();
        // The test keeps its own share of both fakes, so it can change their answers after they
        // are registered.
        registry.registerPlugin<platform::PathsPlugin>(paths);
        registry.registerPlugin<platform::FileSelectionPlugin>(dialog);
        window.resize(800, 600);
        platform::OverlayHost::install(&window);
        // Toasts go to this window, which is where toastTexts() looks for them.
        DesktopToasts::setMainWindow(&window);
        window.show();
        // Notes the target path, then answers with confirmAnswer: true saves, while false and an
        // empty value both write nothing.
        ExportDelivery::setConfirm([this](QWidget *, QString, QString, QString path) -> QCoro::Task<std::optional<bool>> {
            confirmedPaths.append(path);
            co_return confirmAnswer;
        });
    }
    void TearDown() override
    {
        // The installed lambda captures this fixture and the toasts point at its window; both are
        // static settings, so they are cleared before the fixture is destroyed.
        ExportDelivery::setConfirm({});
        DesktopToasts::setMainWindow(nullptr);
        BulkImportTest::TearDown();
    }

    ExportDeliveryTexts texts(const QString &name = QStringLiteral("report.xlsx"))
    {
        return {.fileName = name, .extension = "xlsx", .confirmTitle = "Download", .confirmQuestion = "Save?",
                .saveAsTitle = "Save report", .logLabel = "Report export"};
    }

    QStringList toastTexts() const
    {
        QStringList out;
        // The search covers the whole widget tree, so cards left from an earlier delivery in the
        // same test are listed as well.
        for (const ToastCard *card : window.findChildren<ToastCard *>())
            out.append(card->message());
        return out;
    }

    std::shared_ptr<FakeDownloadsPaths> paths = std::make_shared<FakeDownloadsPaths>();
    std::shared_ptr<FakeSaveDialog> dialog = std::make_shared<FakeSaveDialog>();
    QWidget window;
    QStringList confirmedPaths;
    std::optional<bool> confirmAnswer = true;
    QTemporaryDir dir;
};

TEST_F(ExportDeliveryTest, ConfirmedFileLandsInAMissingDownloadsFolder)
{
    // Neither "home" nor "Downloads" exists yet, so the delivery has to create both levels before
    // it can write.
    paths->downloads = dir.filePath("home/Downloads");
    runTask(ExportDelivery::deliver("bytes", &window, texts()));
    EXPECT_EQ(confirmedPaths, QStringList{QDir::toNativeSeparators(dir.filePath("home/Downloads/report.xlsx"))});
    EXPECT_EQ(deliveryRead(dir.filePath("home/Downloads/report.xlsx")), QByteArray("bytes"));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Saved to Downloads/report.xlsx")));
}

TEST_F(ExportDeliveryTest, CancelWritesNothingAndAReadOnlyFolderFallsBackToSaveAs)
{
    paths->downloads = dir.filePath("Downloads");
    // False is a pressed Cancel and the empty value a dismissed dialog; both must end the same
    // way.
    for (std::optional<bool> answer : {std::optional<bool>(false), std::optional<bool>()}) {
        confirmAnswer = answer;
        runTask(ExportDelivery::deliver("bytes", &window, texts()));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("Downloads/report.xlsx")));
    // A refused confirmation ends the delivery; only a failed write leads on to the save-as
    // dialog.
    EXPECT_TRUE(dialog->asked.isEmpty());
    EXPECT_TRUE(toastTexts().isEmpty());

    // A Downloads "folder" that cannot be written (here a plain file, so the
    // test holds when run as root too).
    confirmAnswer = true;
    QFile blocker(dir.filePath("Downloads"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialog->answer = dir.filePath("elsewhere.xlsx");
    runTask(ExportDelivery::deliver("bytes", &window, texts()));
    ASSERT_EQ(dialog->asked.size(), 1);
    EXPECT_EQ(dialog->asked.at(0).suggestedName, QStringLiteral("report.xlsx"));
    EXPECT_EQ(deliveryRead(dir.filePath("elsewhere.xlsx")), QByteArray("bytes"));
    // A file saved through the dialog is named without the "Downloads/" prefix, since it may lie
    // elsewhere.
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Saved elsewhere.xlsx")));
}

// The window's own confirmation: "Download" writes, "Cancel" and a tap
// outside the dialog write nothing and say nothing.
TEST_F(ExportDeliveryTest, TheConfirmationDialogWritesOnlyOnDownload)
{
    // Removes the fixture's lambda, so deliver shows its real dialog.
    ExportDelivery::setConfirm({});
    paths->downloads = dir.path();
    const struct {
        const char *answer;
        bool written;
    } cases[] = {{"outside", false}, {"Cancel", false}, {"Download", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        QFile::remove(dir.filePath("report.xlsx"));
        // The task is kept, not run to its end here: it stays suspended until the dialog is
        // answered, and runTask below finishes it.
        auto delivering = ExportDelivery::deliver("bytes", &window, texts());
        QWidget *shown = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (shown = window.findChild<QWidget *>(QStringLiteral("exportDeliveryDialog"))); }));
        EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("targetPath"))->text(),
                  QDir::toNativeSeparators(dir.filePath("report.xlsx")));
        if (QLatin1StringView(c.answer) == "outside") {
            // The click lands 3 pixels from the corner of the dialog's grandparent, outside the
            // dialog itself. It relies on that nesting, so an extra wrapper widget would change
            // what is clicked.
            QTest::mouseClick(shown->parentWidget()->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
        } else if (QLatin1StringView(c.answer) == "Cancel") {
            for (QPushButton *button : shown->findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("Cancel"))
                    button->click();
        } else {
            shown->findChild<QAbstractButton *>(QStringLiteral("confirmDownload"))->click();
        }
        runTask(std::move(delivering));
        EXPECT_EQ(QFile::exists(dir.filePath("report.xlsx")), c.written);
        // A toast from an earlier round could still be found here, so the case that writes stands
        // last.
        EXPECT_EQ(toastTexts().contains(QStringLiteral("Saved to Downloads/report.xlsx")), c.written);
        // The next round finds its dialog by the same object name, so the old one has to be gone
        // first.
        ASSERT_TRUE(waitUntil([&] { return !window.findChild<QWidget *>(QStringLiteral("exportDeliveryDialog")); }));
    }
}

TEST_F(ExportDeliveryTest, SaveAsWithoutDownloadsReplacesAConfirmedFileAndCancelDoesNothing)
{
    // With no Downloads folder known, the delivery goes straight to the save-as dialog, here
    // cancelled.
    paths->downloads.reset();
    dialog->answer.reset();
    runTask(ExportDelivery::deliver("new", &window, texts()));
    EXPECT_TRUE(toastTexts().isEmpty());

    QFile old(dir.filePath("old.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old contents are longer than the new ones, 17 bytes against 3. A write that did not
    // truncate would leave "newvious contents".
    old.write("previous contents");
    old.close();
    dialog->answer = old.fileName();
    runTask(ExportDelivery::deliver("new", &window, texts()));
    // On this branch the save dialog is the only question; the Downloads confirmation is not asked
    // on top of it.
    EXPECT_TRUE(confirmedPaths.isEmpty());
    EXPECT_EQ(deliveryRead(old.fileName()), QByteArray("new"));
}

TEST_F(ExportDeliveryTest, NamesCarryTheLocalTimeAndTheBusinessExportFetchesItsPage)
{
    // The clock is fixed at 31 January 2024, 17:45:01, which gives the stamp 20240131_174501 in
    // each file name until it is advanced.
    platform::ManualClock clock(QDateTime(QDate(2024, 1, 31), QTime(17, 45, 1)));
    EXPECT_EQ(ExportDelivery::filename("invitations", "xlsx"), QStringLiteral("invitations_20240131_174501.xlsx"));

    paths->downloads = dir.path();
    backend.answer("GET", QStringLiteral("/business/export/"), loopback::Answer::raw("PK-xlsx", "application/octet-stream"));
    // Page 3 with size 50 shows up twice: in the query and as p3_s50 in the file name.
    runTask(BusinessExportHelper::exportPage(&window, 3, 50));
    const auto request = backend.requestsTo("GET", QStringLiteral("/business/export/")).value(0);
    EXPECT_EQ(request.rawQuery, QStringLiteral("page=3&page_size=50"));
    EXPECT_EQ(deliveryRead(dir.filePath("business_p3_s50_20240131_174501.xlsx")), QByteArray("PK-xlsx"));

    backend.answer("GET", QStringLiteral("/business/export/"), loopback::Answer::json(QJsonObject(), 500));
    runTask(BusinessExportHelper::exportPage(&window, 1, 20));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Export failed (500).")));

    // Leaving the page while the request runs: nothing is written or shown.
    backend.answer("GET", QStringLiteral("/business/export/"), loopback::Answer::raw("late", "application/octet-stream"));
    window.hide();
    // Moves the stamp on to 174502. The path checked below has to follow it, or the check would
    // pass merely for looking under a wrong name.
    clock.advance(1000);
    runTask(BusinessExportHelper::exportPage(&window, 9, 20));
    EXPECT_FALSE(QFile::exists(dir.filePath("business_p9_s20_20240131_174502.xlsx")));
}

} // namespace
