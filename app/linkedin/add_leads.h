#pragma once

// The form with which a user finds new LinkedIn leads for one of their
// agents: a keyword search of people (with refine fields) or of posts, a
// pasted LinkedIn people-search address, or a CSV/XLSX file of profile
// addresses sent to the AI service's import queue.
//
// The controller runs no search itself: buildSearchArgs() turns the form
// into the argument map the search-job controller (linkedin_search.h)
// starts from. Each new selected agent refills the form from the agent's
// saved autopilot search.

#include "app/bulk_import/csv_file_mixin.h"
#include "app/linkedin/linkedin_main_controller.h"

struct ApiResponse;

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>

class LinkedinAddLeadController : public LinkedinMainController, public CsvFileMixin
{
    Q_OBJECT

public:
    // LinkedIn's public web domain and address.
    static inline const QString kLinkedinDomain = QStringLiteral("linkedin.com");
    static inline const QString kLinkedinWebAddress = QStringLiteral("https://www.linkedin.com");
    // The pause the import queue keeps between two people.
    static constexpr int kImportDelaySeconds = 90;

    static const QStringList &commentTones();
    // A profile address: http(s)://[www.]linkedin.com/in/<name>, case-sensitive.
    static const QRegularExpression &linkedInRegex();
    // The profile addresses of a file's rows: the first match of each cell,
    // row by row and cell by cell, repeats kept.
    static QStringList collectProfileUrls(const platform::csv::Table &rows);

    explicit LinkedinAddLeadController(QObject *parent = nullptr);
    ~LinkedinAddLeadController() override;

    platform::Rx<QString> keywordController;
    platform::Rx<QString> urlController;
    platform::Rx<bool> hasUrlText{false};
    platform::Rx<QString> jobTitleController;
    platform::Rx<QString> companyController;
    platform::Rx<QString> locationController;
    platform::Rx<QString> industryController;
    platform::Rx<QString> networkDegree{QStringLiteral("2nd")};
    platform::Rx<int> modeIndex{0}; // 0: keyword search, 1: pasted address
    platform::Rx<QString> searchType{QStringLiteral("People")};
    platform::Rx<int> maxResults{10};
    platform::Rx<bool> autoPipeline{true};
    platform::Rx<QString> afterSearch{QStringLiteral("Auto")};
    platform::Rx<QString> commentTone{QStringLiteral("Professional")};
    platform::Rx<bool> isRefineExpanded{false};
    platform::Rx<bool> isImporting{false};

    void onAgentChanged(const LinkedinAgent &agent);
    // Sets the pasted address and whether the field holds text.
    void setUrlText(const QString &text);

    // The twelve search keys: keyword, url, agent, unipile_account_id,
    // auto_pipeline, company, industry, job_title, location, max_results,
    // network_distance, source_type.
    QVariantMap buildSearchArgs() const;
    QString sourceType() const;
    // Opens the results route with the search arguments.
    void searchLeads();

    void incrementMaxResults();
    void decrementMaxResults();

    // Picks a file, collects its profile addresses, asks and imports them.
    QCoro::Task<void> pickAndParseLinkedInCSV();
    QCoro::Task<void> importCSVLeads(QStringList urls);
    // A CSV or XLSX file dropped on the import box goes the same way.
    static bool acceptsDroppedFile(const QString &path);
    QCoro::Task<void> importDroppedFile(QString path);

    // A saved search address shows as its plain keywords.
    static QString extractKeyword(const QString &text);

protected:
    void onInit() override;

private:
    void prefillFromAgent(const LinkedinAgent &agent);
    // The steps of the import around its awaits.
    static QString importQuestion(const QStringList &urls);
    QCoro::Task<void> importRows(platform::csv::Table rows);
    std::optional<QJsonObject> importBody(const QStringList &urls) const;
    static void reportImport(const ApiResponse &response, qsizetype sent);
};
