#pragma once

// The state and steps of importing outreach contacts from a CSV or XLSX file:
// upload (step 0), map the columns onto the five contact fields (step 1),
// preview (step 2), then send. ImportCsvScreen drives it.
//
// The outreach feature provides its controller under the binding's name,
// derived from this class, so the screen finds it by this type:
//
//   DependencyCatalog::provideAs<OutreachCsvImportModel>(u"PelmoraV2CsvImportController"_s,
//       [](const QVariantMap &args) { return std::make_unique<PelmoraV2CsvImportController>(args); });
//
// Until then this class serves on its own: it reads files and shows their
// rows, and sends through OutreachImportHook (the outreach workspace's
// import); with no workspace registered, an import fails and says so.

#include "app/core/load_result.h"
#include "platform/csv/csv_table.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

// The completion action the add-leads tab may hand the screen: with one, the
// last step closes the screen and runs it instead of sending.
using CsvImportCompletion = std::function<QCoro::Task<void>()>;
Q_DECLARE_METATYPE(CsvImportCompletion)

class OutreachCsvImportModel : public platform::Controller
{
    Q_OBJECT
public:
    // The route argument that carries the completion action.
    static inline const QString kCompletionArgument = QStringLiteral("onImportCsv");
    static inline const QString kSkipColumn = QStringLiteral("Skip this column");
    static inline const QString kIgnore = QStringLiteral("ignore");

    explicit OutreachCsvImportModel(const QVariantMap &args = {});
    ~OutreachCsvImportModel() override;

    platform::Rx<int> step{0};
    platform::Rx<std::optional<QString>> fileName;
    platform::csv::RxTable rows;              // row 0 is the header row
    platform::Rx<QMap<int, QString>> mapping;  // column -> field label or "ignore"
    platform::Rx<bool> validationRequested{false};
    platform::Rx<bool> importing{false};
    platform::Rx<bool> isPicking{false};
    platform::Rx<QString> error;
    // What the last picked file had to tell the user, also shown as a
    // message: a quote that is never closed (its line and the rows read), or
    // why the file could not be read; empty when nothing.
    platform::Rx<QString> notice;
    // The line (from 1) of the picked file's quote that never closes: its
    // row, the last one, took the rest of the file into one cell. 0 when
    // every quote closes. That row is sent only with the user's word,
    // `importSwallowedRow`, which a new file takes back.
    platform::Rx<qsizetype> openQuoteLine{0};
    platform::Rx<bool> importSwallowedRow{false};

    // The five fields: (label, key sent).
    static const QList<std::pair<QString, QString>> &fields();
    // "Skip this column", then the field labels.
    QStringList attributeOptions() const;

    // Whether imports can be sent from here: a completion action, or the
    // outreach workspace's import. The screen says so when neither is there.
    virtual bool canSend() const;
    bool hasCompletion() const { return bool(m_completion); }

    // Picks a file and reads it, whatever its size (the 10 MB the page names
    // is a guide). A cancelled, empty or unreadable pick changes nothing; an
    // unreadable one says why in `context`'s window. A call while one runs
    // is ignored.
    QCoro::Task<void> pickAndParseFile(QWidget *context = nullptr);
    // Rows read from a picked file, as pickAndParseFile takes them, with the
    // line of a quote that never closes (0 for none).
    void takeFile(const QString &name, platform::csv::Table parsed, qsizetype openQuote = 0);
    void setColumnAttribute(int column, const QString &label);
    bool isNameMapped() const;

    // The main button: checks the step, moves on, or finishes on the last
    // step. `context` is the screen (messages, closing).
    QCoro::Task<void> next(QWidget *context);
    void back();

    // The data rows an import sends (row 1 on): the row an open quote
    // swallowed only with `importSwallowedRow`.
    platform::csv::Table sentRows() const;
    // The contacts the sent rows give under the mapping (see submitImport).
    QJsonArray buildContacts() const;
    // Sends the rows as outreach contacts; true when the import was accepted.
    QCoro::Task<bool> submitImport();
    void reset();

protected:
    void onClose() override;
    // The outreach workspace's import: the answer object, or why it failed.
    // The outreach feature's controller may send its own way.
    virtual QCoro::Task<LoadResult<QJsonObject>> importContacts(QJsonArray contacts);

private:
    QCoro::Task<void> finish(QWidget *context);
    CsvImportCompletion m_completion;
};
