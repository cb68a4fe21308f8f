/*
 * Holds the import wizard's state and moves it from upload through mapping and preview to sending.
 * pickAndParseFile() fills the rows through takeFile(), setColumnAttribute() builds the mapping,
 * and next() checks each step before moving on. On the last step finish() either runs the
 * completion action or calls submitImport(), which joins rows and mapping in buildContacts() and
 * sends the result through importContacts(). The model can be destroyed during any co_await, so
 * the coroutines keep a QPointer to it or a local copy of what they still need.
 */
#include "app/bulk_import/outreach_csv_import_model.h"

#include "app/bulk_import/csv_file_mixin.h"
#include "app/contacts/add_contact_list_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/log/logger.h"

#include <QPointer>

// Without the argument the lookup gives an empty function, which is how hasCompletion(), canSend()
// and finish() recognise that no action was passed.
OutreachCsvImportModel::OutreachCsvImportModel(const QVariantMap &args)
    : m_completion(args.value(kCompletionArgument).value<CsvImportCompletion>())
{
}

OutreachCsvImportModel::~OutreachCsvImportModel() = default;

const QList<std::pair<QString, QString>> &OutreachCsvImportModel::fields()
{
    // The mapping stores the left-hand label and the contact carries the right-hand key.
    // isNameMapped() compares with the label "Name", so renaming it here alone would block the
    // mapping step.
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("Name"), QStringLiteral("name")},
        {QStringLiteral("Email"), QStringLiteral("email")},
        {QStringLiteral("Company"), QStringLiteral("company_name")},
        {QStringLiteral("Role / Title"), QStringLiteral("title")},
        {QStringLiteral("Website"), QStringLiteral("website")},
    };
    return list;
}

QStringList OutreachCsvImportModel::attributeOptions() const
{
    QStringList options{kSkipColumn};
    for (const auto &[label, key] : fields())
        options.append(label);
    return options;
}

bool OutreachCsvImportModel::canSend() const
{
    return m_completion || bool(OutreachImportHook::current().importContacts);
}

void OutreachCsvImportModel::onClose() { reset(); }

// isPicking and importing are left alone: they belong to a pick or import that may still be
// running, which clears them itself.
void OutreachCsvImportModel::reset()
{
    step.set(0);
    fileName.set(std::nullopt);
    rows.set({});
    mapping.set({});
    validationRequested.set(false);
    error.set(QString());
    notice.set(QString());
    openQuoteLine.set(0);
    importSwallowedRow.set(false);
}

void OutreachCsvImportModel::takeFile(const QString &name, platform::csv::Table parsed, qsizetype openQuote)
{
    // A table without rows leaves the earlier file and its mapping in place.
    if (parsed.isEmpty())
        return;
    fileName.set(name);
    // Mappings are kept by column number, so choices made for the previous file would fall on
    // unrelated columns of the new one. The rows are set last, when the values that go with them
    // already match.
    mapping.set({});
    importSwallowedRow.set(false);
    openQuoteLine.set(openQuote);
    rows.set(std::move(parsed));
}

QCoro::Task<void> OutreachCsvImportModel::pickAndParseFile(QWidget *context)
{
    if (isPicking())
        co_return;
    isPicking.set(true);
    QPointer<OutreachCsvImportModel> alive(this);
    QPointer<QWidget> screen(context);
    try {
        // The 10 MB the page states is a guide: a larger file is read as
        // any other, up to the reader's own limit.
        CsvFileMixin mixin;
        SpreadsheetPick pick = co_await mixin.pickAndParseRowsUpTo(platform::csv::kMaxFileBytes);
        if (!alive)
            co_return;
        // Copied before the rows are moved out below. A read file gives its notice and a refused
        // one its reason; after a cancelled pick the text is empty and no message appears.
        const QString told = pick.parsed ? pick.parsed->notice : pick.failure;
        if (pick.parsed)
            takeFile(pick.parsed->file.name, std::move(pick.parsed->rows), pick.parsed->openQuoteLine);
        notice.set(told);
        if (!told.isEmpty() && screen)
            customSnackBar(screen, told, pick.parsed ? ToastType::warning : ToastType::failed);
    } catch (const std::exception &e) {
        platform::log::warning(QStringLiteral("OutreachCsvImportModel.pickAndParseFile error: "), QString::fromUtf8(e.what()));
    }
    if (alive)
        isPicking.set(false);
}

void OutreachCsvImportModel::setColumnAttribute(int column, const QString &label)
{
    QMap<int, QString> next = mapping();
    // insert() replaces an earlier choice for the same column. The skip label is stored as
    // "ignore", which buildContacts() leaves out just like a column that was never mapped.
    next.insert(column, label == kSkipColumn ? kIgnore : label);
    mapping.set(next);
}

bool OutreachCsvImportModel::isNameMapped() const
{
    for (const QString &attribute : mapping())
        if (attribute == QStringLiteral("Name"))
            return true;
    return false;
}

void OutreachCsvImportModel::back()
{
    if (step() > 0)
        step.set(step() - 1);
}

QCoro::Task<void> OutreachCsvImportModel::next(QWidget *context)
{
    if (importing())
        co_return;
    if (step() == 0 && rows().isEmpty()) {
        titledSnackBar(context, QStringLiteral("Upload required"), QStringLiteral("Please upload a file first"), ToastType::warning);
        co_return;
    }
    if (step() == 1) {
        // Set before the check and left on when it fails, so the page can go on showing what is
        // missing.
        validationRequested.set(true);
        if (!isNameMapped()) {
            titledSnackBar(context, QStringLiteral("Mapping required"),
                           QStringLiteral("Please map at least the Name column to continue"), ToastType::warning);
            co_return;
        }
    }
    if (step() == 2) {
        co_await finish(context);
        co_return;
    }
    step.set(step() + 1);
}

QCoro::Task<void> OutreachCsvImportModel::finish(QWidget *context)
{
    QPointer<QWidget> screen(context);
    if (m_completion) {
        // Closing the page may destroy this model and m_completion with it, so the action runs
        // from a local copy and no member is touched afterwards.
        const CsvImportCompletion completion = m_completion;
        if (screen)
            closeCurrentPage(screen);
        co_await completion();
        co_return;
    }
    QPointer<OutreachCsvImportModel> alive(this);
    const bool ok = co_await submitImport();
    if (!alive)
        co_return;
    if (ok) {
        if (screen)
            titledSnackBar(screen, QStringLiteral("Success"), QStringLiteral("Contacts imported successfully!"),
                           ToastType::success);
        // The state is cleared before the page closes, while the model is known to exist; on
        // failure it is kept so that the user can try again.
        reset();
        if (screen)
            closeCurrentPage(screen);
        co_return;
    }
    if (screen)
        titledSnackBar(screen, QStringLiteral("Error"),
                       error().isEmpty() ? QStringLiteral("Failed to import contacts") : error(), ToastType::failed);
}

platform::csv::Table OutreachCsvImportModel::sentRows() const
{
    const platform::csv::Table &table = rows();
    // A header alone sends nothing. This also keeps the count below from going negative: one row
    // would give 1 - 2 = -1, the value that asks for all remaining rows.
    if (table.size() < 2)
        return {};
    // The last row holds the rest of the file after a quote that never
    // closes: it goes only when the user said so.
    const bool withLast = openQuoteLine() <= 0 || importSwallowedRow();
    // With 5 rows and an unclosed quote this is mid(1, 3), rows 1 to 3, which leaves out the
    // header and the swallowed row 4. With 2 rows the count is 0 and nothing is sent.
    return table.mid(1, withLast ? -1 : table.size() - 2);
}

QJsonArray OutreachCsvImportModel::buildContacts() const
{
    QJsonArray contacts;
    const platform::csv::Table &table = rows();
    if (table.isEmpty())
        return contacts;
    const platform::csv::Table sent = sentRows();
    const qsizetype headerWidth = table.width(0);
    const QMap<int, QString> chosen = mapping();
    // Resolved once from the header's width, so the row loop needs no label lookups. A mapping of
    // 0 to "Name", 1 to "ignore" and 2 to "Email" gives (0, "name") and (2, "email").
    QList<std::pair<int, QString>> keys; // column, key sent
    for (int i = 0; i < headerWidth; ++i) {
        const QString attribute = chosen.value(i);
        if (attribute.isEmpty() || attribute == kIgnore)
            continue;
        for (const auto &[label, key] : fields()) {
            if (label == attribute) {
                keys.append({i, key});
                break;
            }
        }
    }
    for (qsizetype r = 0; r < sent.size(); ++r) {
        QJsonObject contact;
        for (const auto &[column, key] : keys) {
            if (column < sent.width(r))
                contact.insert(key, sent.cellText(r, column)); // a later column of the same key wins
        }
        // Rows may be shorter than the header, and their missing cells are left out of the
        // contact. A row that reaches none of the mapped columns gives an empty object and is
        // dropped.
        if (!contact.isEmpty())
            contacts.append(contact);
    }
    return contacts;
}

QCoro::Task<LoadResult<QJsonObject>> OutreachCsvImportModel::importContacts(QJsonArray contacts)
{
    const auto &hook = OutreachImportHook::current();
    // canSend() is also true with only a completion action, so the hook has to be tested here
    // again before it is called.
    if (!hook.importContacts)
        co_return LoadResult<QJsonObject>::failed(QStringLiteral("Outreach is not available here"));
    std::optional<QJsonObject> answer = co_await hook.importContacts(std::move(contacts));
    if (!answer)
        co_return LoadResult<QJsonObject>::failed(QStringLiteral("Import failed"));
    co_return LoadResult<QJsonObject>::loaded(std::move(*answer));
}

QCoro::Task<bool> OutreachCsvImportModel::submitImport()
{
    if (importing())
        co_return false;
    importing.set(true);
    error.set(QString());
    QPointer<OutreachCsvImportModel> alive(this);
    bool ok = false;
    QString failure;
    if (rows().isEmpty()) {
        failure = QStringLiteral("No file selected");
    } else if (const QJsonArray contacts = buildContacts(); contacts.isEmpty()) {
        failure = QStringLiteral("No contacts to import");
    } else if (!canSend()) {
        failure = QStringLiteral("Outreach is not available here, so the contacts were not imported");
    } else {
        platform::log::info(QStringLiteral("OutreachCsvImportModel.submitImport contacts: "), QString::number(contacts.size()));
        try {
            const LoadResult<QJsonObject> answer = co_await importContacts(contacts);
            // The page says "Import failed" whatever the reason; the sender logged it.
            const QJsonValue errors = answer.ok() ? answer.value().value(QStringLiteral("errors")) : QJsonValue();
            // An accepted answer has no "errors" entry, a null one or an empty array. Any other
            // value, such as a text or a filled array, counts as a failed import even though an
            // answer arrived.
            ok = answer.ok() && (errors.isUndefined() || errors.isNull() || (errors.isArray() && errors.toArray().isEmpty()));
            if (!ok)
                failure = QStringLiteral("Import failed");
        } catch (const std::exception &e) {
            failure = QStringLiteral("Error: ") + QString::fromUtf8(e.what());
        }
    }
    // If the model went away during the send, its members must not be touched; the result is still
    // returned from a local.
    if (!alive)
        co_return ok;
    error.set(failure);
    importing.set(false);
    co_return ok;
}
