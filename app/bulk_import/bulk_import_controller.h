#pragma once

// The state of one bulk import of contacts, leads or companies, from a CSV or
// XLSX file or a Google Sheet tab, shared by every import screen: the target
// kind, the parsed rows (the first is the header row), each column's mapping,
// the product tags, the users who receive the records in rotation, and the
// saved Google Sheet imports. The upload itself is submitImport.

#include "app/bulk_import/bulk_import_types.h"
#include "app/bulk_import/csv_file_mixin.h"
#include "app/core/dropdown_option_model.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/core/section_load.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QMap>

#include <optional>

class DealsController;
class AccessController;

// The saved-configuration list's load state, for the list screens.
enum class ConfigsLoadState { idle, refreshCompleted, loadCompleted, noMoreData, refreshFailed, loadFailed };

class BulkImportController : public platform::Controller
{
    Q_OBJECT
public:
    BulkImportController();
    ~BulkImportController() override;

    static inline const QString kSkipColumn = QStringLiteral("Skip this column");
    static inline const QString kIgnore = QStringLiteral("ignore");
    static constexpr int kConfigsPageSize = 20;
    static constexpr int kUsersPageSize = 20;

    platform::Rx<BulkImportEntity> importEntity{BulkImportEntity::contact};
    platform::Rx<std::optional<QString>> selectedFileName;
    platform::csv::RxTable parsedRows;
    std::optional<platform::PickedFile> pickedFile;
    platform::Rx<bool> isParsingFile{false};
    // What the last picked file had to tell the user, also shown as a
    // message: a quote that is never closed (its line and the rows read), or
    // why the file could not be read; empty when nothing.
    platform::Rx<QString> parseNotice;

    platform::Rx<QString> sheetUrl;
    platform::Rx<QString> sheetId;
    platform::Rx<std::optional<QString>> sheetError;
    platform::RxList<QJsonObject> sheetTabs;
    platform::Rx<bool> isLoadingTabs{false};
    platform::Rx<bool> isLoadingSheetData{false};
    platform::Rx<std::optional<QJsonObject>> selectedTab;

    platform::Rx<QMap<int, ColumnMappingEntry>> columnMapping;
    platform::RxList<DropdownOptionModel> mappingAttributes;
    platform::Rx<bool> showMappingErrors{false};
    platform::RxList<QString> selectedTags;
    // Every assignable user, or none while the newest load failed.
    platform::RxList<AssignableUser> assignableUsers;
    platform::Rx<bool> isLoadingUsers{false};
    // Why the newest users load failed (a refused or unreadable page, first or
    // later); none once one read the whole list. The assignment pickers show it
    // with Retry instead of "No assignable users".
    LoadFailure usersFailure;
    platform::RxList<qint64> assigneeIds;
    platform::Rx<bool> isAutoAssignEnabled{true};

    platform::Rx<ConfigsLoadState> configsLoadState{ConfigsLoadState::idle};
    // Why the last first-page load of the saved imports failed; none once
    // one worked.
    platform::Rx<std::optional<QString>> configsFailure;
    int configsPage = 1; // the next page a further load asks for
    bool hasMoreConfigs = true;
    platform::RxList<GoogleSheetConfigModel> sheetConfigs;
    platform::Rx<bool> isLoadingConfigs{false};

    platform::Rx<bool> isUploading{false};
    platform::Rx<QString> uploadError;

    void resetImport();
    void setImportEntity(BulkImportEntity entity) { importEntity.set(entity); }

    // ---- Attributes, file, mapping ----------------------------------------
    // The 35 importable attributes: (label, value) in list order.
    static const QList<std::pair<QString, QString>> &builtInAttributes();
    QCoro::Task<void> fetchMappingAttributes();
    QCoro::Task<void> pickAndParseFile();
    // Rows parsed elsewhere (a picked file), as pickAndParseFile takes them.
    void takeParsedFile(platform::PickedFile file, platform::csv::Table rows);
    QStringList attributeOptions() const;
    void setColumnAttribute(int column, const QString &attribute);
    void setColumnCountryCode(int column, const QString &code);
    // The desktop mapping: "Skip this column" removes the entry, any other
    // label stores it alone.
    void chooseColumnAttribute(int column, const QString &label);
    bool isNameMapped() const;
    bool triggerMappingValidation();
    // The header row with repeated texts told apart: "Phone", "Phone (2)".
    QStringList headerNames() const;
    static QStringList uniqueHeaderNames(const QStringList &header);

    // ---- Tags and users ------------------------------------------------------
    void searchTags(const QString &query);
    void addTag(const QString &name);
    // Adds the catalogue's tag of `name`, creating it first when none has
    // it; or why it could not be had (nothing is added then).
    QCoro::Task<ActionResult> createAndAddTag(QString name);
    void removeTag(const QString &name);
    // Tag names the tag field suggests now.
    QStringList suggestedTags() const;
    QCoro::Task<void> fetchAssignableUsers();
    void toggleMember(qint64 userId);
    bool showLeadAssignment() const;

    // ---- Upload ----------------------------------------------------------------
    QCoro::Task<bool> submitImport(ImportContactType type);
    void onTapImport(ImportContactType type);

    // ---- Google Sheets ---------------------------------------------------------
    QCoro::Task<void> fetchGoogleSheetConfigs(bool isRefresh = false);
    QCoro::Task<void> refreshGoogleSheetConfigs() { return fetchGoogleSheetConfigs(true); }
    QCoro::Task<void> loadMoreGoogleSheetConfigs() { return fetchGoogleSheetConfigs(false); }
    // Done (the list then reloads from its first page), or why not.
    QCoro::Task<ActionResult> deleteGoogleSheetConfig(qint64 id);
    QCoro::Task<ActionResult> syncGoogleSheetConfig(qint64 id);
    void extractGSheetId(const QString &link);
    QCoro::Task<void> fetchGSheetTabs(QString id);
    QCoro::Task<void> fetchSheetData(QString id, QString tab);
    // The tab whose rows are in parsedRows ("" for rows of a file).
    QString rowsTabTitle() const { return m_rowsTab; }

    // The address an upload of this kind goes to.
    QString uploadAddress() const;
    // The file name an upload names its CSV part with.
    static QString uploadFileName(const QString &pickedName);

protected:
    void onInit() override;
    void onClose() override;

private:
    // The newest refresh or further page wins; a further page runs alone.
    NewestLoad m_configLoads;
    DealsController *dealCtrl() const;
    AccessController *accessCtrl() const;

    NewestLoad m_tabsLoads; // the newest tab and row loads win
    NewestLoad m_rowsLoads;
    QString m_rowsTab;
    NewestLoad m_usersLoad;
};
