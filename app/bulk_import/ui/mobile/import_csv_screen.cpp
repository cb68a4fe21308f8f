/*
 * Shows a three-step CSV import as one scrolling page whose content follows the state of a shared
 * OutreachCsvImportModel. The widgets write to the model through callbacks; the model's watched
 * values then schedule a rebuild, which reads everything back from the model. Rebuilds are queued
 * and merged, and each one normally throws the old page away and builds the one for the current
 * step. The mapping step is the exception: its cards are updated in place when they still fit the
 * file.
 */
#include "app/bulk_import/ui/mobile/import_csv_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/bulk_import/outreach_csv_import_model.h"
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace import_mobile;

// A model that is already registered is returned as it stands, and args is then ignored. Args
// counts only when the model is created here, and the factory lambda holds its own copy of it.
OutreachCsvImportModel &ImportCsvScreen::model(const QVariantMap &args)
{
    auto &locator = platform::Locator::instance();
    if (auto *registered = locator.tryFind<OutreachCsvImportModel>())
        return *registered;
    return locator.findOrPut<OutreachCsvImportModel>([args] { return std::make_unique<OutreachCsvImportModel>(args); });
}

ImportCsvScreen::ImportCsvScreen(const QVariantMap &args, QWidget *parent) : QWidget(parent), m_m(model(args)), m_alive(&m_m)
{
    setObjectName(QStringLiteral("ImportCsvScreen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    SecondaryAppBarOptions bar;
    bar.showBackButton = true;
    page->addWidget(CustomAppBar::secondary(QStringLiteral("Import CSV"), bar));
    m_indicator = new ImportStepIndicator(
        {QStringLiteral("Upload"), QStringLiteral("Map Columns"), QStringLiteral("Preview")}, false);
    const StepPageFrame frame = addStepPageFrame(page, m_indicator, QStringLiteral("csvButtons"), QColor(0x67, 0x74, 0x89));
    m_scroll = frame.scroll;
    m_back = frame.back;
    m_main = frame.next;
    m_back->setAction([this] { m_m.back(); });
    m_main->setAction([this] { [[maybe_unused]] auto going = m_m.next(this); });
    m_main->bindLoading(m_m.importing);

    // The watchers schedule instead of rebuilding at once, because a change may come from a widget
    // on the very page that a rebuild would replace.
    m_m.step.watch(this, [this] { scheduleRebuild(); });
    m_m.fileName.watch(this, [this] { scheduleRebuild(); });
    m_m.rows.watch(this, [this] { scheduleRebuild(); });
    m_m.mapping.watch(this, [this] { scheduleRebuild(); });
    m_m.validationRequested.watch(this, [this] { scheduleRebuild(); });
    // The preview counts and shows the swallowed row as its switch says.
    m_m.importSwallowedRow.watch(this, [this] {
        if (m_m.step() == 2)
            scheduleRebuild();
    });
    // The first build runs directly, so the page has its content before the constructor returns.
    rebuild();
}

// Searches the widget tree on each call, so it follows rebuilds without a stored pointer. The
// result is null while the current page has no table.
SharedPreviewTable *ImportCsvScreen::previewTable() const { return findChild<SharedPreviewTable *>(); }

// Merges changes: if fileName, rows and mapping all change before the event loop runs again, the
// first queues a flush and the other two return early, giving one rebuild.
void ImportCsvScreen::scheduleRebuild()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
}

void ImportCsvScreen::flush()
{
    // A direct rebuild in the meantime has cleared m_pending, and then there is nothing left to
    // do. m_alive is tested because rebuild reads through the reference m_m, which must not be
    // used once the model is gone.
    if (m_pending && m_alive)
        rebuild();
}

void ImportCsvScreen::rebuild()
{
    // Cleared before any work, so a change that arrives during the rebuild can queue another one.
    m_pending = false;
    const int step = m_m.step();
    // A choice on the mapping step updates the cards where they stand: the
    // reader's place on a long file holds.
    if (step == 1 && m_builtStep == 1 && followMapping())
        return;
    // Records which step's widgets are standing. The next call compares against it to decide
    // whether the mapping cards can be kept.
    m_builtStep = step;
    m_indicator->setCurrent(step);
    m_back->setVisible(step > 0);
    m_main->setTitle(step == 2 ? QStringLiteral("Import") : QStringLiteral("Next"));
    // These pointers and texts belong to the page about to be dropped. They are reset first
    // because a step sets only its own, and the rest would otherwise point at deleted widgets.
    m_area = nullptr;
    m_nameBox = nullptr;
    m_progress = nullptr;
    m_noEngine = nullptr;
    m_cards.clear();
    m_banner.clear();
    m_total.clear();
    m_openQuote.clear();
    m_keepSwallowed = nullptr;
    // takeWidget hands ownership back to the caller, so the old page has to be deleted here.
    // deleteLater leaves it alive until control returns to the event loop, so a handler of that
    // page still running can finish.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    auto *ground = new PageGround;
    auto *content = new QVBoxLayout(ground);
    content->setContentsMargins(16, 16, 16, 16);
    content->setSpacing(12);
    if (!m_m.canSend()) {
        auto *notice = new NotificationBanner(
            QStringLiteral("Outreach is not set up in this app yet: you can read a file and check its columns here, "
                           "but importing the contacts will fail until an outreach workspace is available."),
            ToastType::warning, 12);
        m_noEngine = notice;
        content->addWidget(notice);
    }
    if (step == 0)
        buildUpload(content);
    else if (step == 1)
        buildMapping(content);
    else
        buildPreview(content);
    content->addStretch();
    m_scroll->setWidget(ground);
}

void ImportCsvScreen::buildUpload(QVBoxLayout *content)
{
    const platform::csv::Table &rows = m_m.rows();
    if (rows.isEmpty()) {
        content->addWidget(text(QStringLiteral("Upload your file"), 18, QStringLiteral("#0F172A"), 700));
        content->addWidget(text(QStringLiteral("Supported formats: CSV, XLSX"), 13, QStringLiteral("#677489")));
    }
    // The callback holds a guarded pointer rather than m_m, so a click after the model has gone
    // does nothing.
    QPointer<OutreachCsvImportModel> m(&m_m);
    m_area = new ImportUploadArea(m_m.fileName(), QStringLiteral("Select file or drag & drop"),
                                  QStringLiteral("CSV or XLSX \u00B7 max 10 MB"), nullptr, [this, m] {
                                      if (m)
                                          [[maybe_unused]] auto picking = m->pickAndParseFile(this);
                                  });
    content->addWidget(m_area);
    if (rows.isEmpty())
        return;
    content->addWidget(new SharedPreviewTable(headerColumns(rows), dataRows(rows), {}, true));
    // The first row is the header, so its cell count is the number of columns: a header of name,
    // email, phone reports 3.
    m_banner = QStringLiteral("Detected %1 columns. Map them to contact fields in the next step.").arg(rows.at(0).size());
    content->addWidget(new NotificationBanner(m_banner, ToastType::success, 13));
    addSwallowedRowNotice(content);
}

// Used by both the upload and the preview step. It adds nothing unless the model reports a
// positive line for the open quote and there is at least one row below the header.
void ImportCsvScreen::addSwallowedRowNotice(QVBoxLayout *content)
{
    const qsizetype line = m_m.openQuoteLine();
    if (line <= 0 || m_m.rows().size() < 2)
        return;
    // The reader's own words, then what becomes of the row.
    m_openQuote = m_m.notice() + u' '
        + QStringLiteral("That row is left out of the import unless you import it as read.");
    content->addWidget(new NotificationBanner(m_openQuote, ToastType::warning, 13));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_keepSwallowed = new ImportSwitch;
    m_keepSwallowed->setObjectName(QStringLiteral("importSwallowedRow"));
    // Set before the signal is connected, so showing the stored choice does not write it back to
    // the model.
    m_keepSwallowed->setChecked(m_m.importSwallowedRow());
    QPointer<OutreachCsvImportModel> m(&m_m);
    connect(m_keepSwallowed, &QCheckBox::toggled, this, [m](bool on) {
        if (m)
            m->importSwallowedRow.set(on);
    });
    row->addWidget(m_keepSwallowed, 0, Qt::AlignVCenter);
    QLabel *caption = text(QStringLiteral("Import the row of line %1 as read").arg(line), 13, QStringLiteral("#334155"));
    caption->setWordWrap(true);
    row->addWidget(caption, 1);
    content->addLayout(row);
}

// Builds one setup per header column and counts the mapped entries into the out parameter, which
// is reset first. With four header columns and two mapped entries accepted by isMappedAttribute,
// it returns four setups and sets mapped to 2.
QList<ColumnMappingCard::Setup> ImportCsvScreen::mappingSetups(int &mapped) const
{
    const platform::csv::Table &rows = m_m.rows();
    const QStringList header = rows.isEmpty() ? QStringList() : rows.first();
    const QMap<int, QString> mapping = m_m.mapping();
    QPointer<OutreachCsvImportModel> m(&m_m);
    QList<ColumnMappingCard::Setup> setups;
    mapped = 0;
    for (const QString &attribute : mapping)
        mapped += isMappedAttribute(attribute) ? 1 : 0;
    for (int i = 0; i < header.size(); ++i) {
        ColumnMappingCard::Setup setup;
        setup.columnName = header.at(i);
        setup.samples = columnSamples(rows, i);
        // A column without an entry keeps the default attribute of Setup, and isMapped is then
        // worked out from that.
        if (mapping.contains(i))
            setup.attribute = mapping.value(i);
        setup.isMapped = isMappedAttribute(setup.attribute);
        setup.options = m_m.attributeOptions();
        setup.onAttribute = [m, i](const QString &label) {
            if (m)
                m->setColumnAttribute(i, label);
        };
        setups.append(setup);
    }
    return setups;
}

// Returns false, before touching any widget, when the standing page does not fit, such as five
// cards for a file that now has seven columns. The caller then does the full rebuild.
bool ImportCsvScreen::followMapping()
{
    int mapped = 0;
    const QList<ColumnMappingCard::Setup> setups = mappingSetups(mapped);
    if (!m_progress || !m_nameBox || m_cards.size() != setups.size())
        return false;
    m_progress->setCounts(mapped, int(setups.size()));
    m_nameBox->setVisible(m_m.validationRequested() && !m_m.isNameMapped());
    ColumnMappingCard::follow(m_cards, setups);
    return true;
}

void ImportCsvScreen::buildMapping(QVBoxLayout *content)
{
    int mapped = 0;
    const QList<ColumnMappingCard::Setup> setups = mappingSetups(mapped);
    content->addWidget(text(QStringLiteral("Map Your Data"), 18, QStringLiteral("#0F172A"), 700));
    content->addWidget(text(QStringLiteral("Match each column to one of the 5 contact fields."), 13, QStringLiteral("#677489")));
    m_progress = new MappingProgressCard(mapped, int(setups.size()));
    content->addWidget(m_progress);
    // Created even when it is not needed and merely hidden, so followMapping can show or hide it
    // without building the page again.
    m_nameBox = nameRequiredBanner(QStringLiteral("Please map at least one column to Name to continue."));
    m_nameBox->setVisible(m_m.validationRequested() && !m_m.isNameMapped());
    content->addWidget(m_nameBox);
    for (const ColumnMappingCard::Setup &setup : setups) {
        auto *card = new ColumnMappingCard(setup);
        // Cards are stored in column order, the same order as the setups that followMapping later
        // passes along with them.
        m_cards.append(card);
        content->addWidget(card);
    }
}

void ImportCsvScreen::buildPreview(QVBoxLayout *content)
{
    const platform::csv::Table &rows = m_m.rows();
    if (rows.isEmpty())
        return;
    // What "Import" sends: the row a quote left open swallowed only when
    // its switch lets it in.
    const platform::csv::Table data = m_m.sentRows();
    // The columns come from the full table, whose first row is the header, while the rows shown
    // and counted come from sentRows.
    const auto columns = mappedColumns(rows, m_m.mapping());
    content->addWidget(text(QStringLiteral("Data Preview"), 18, QStringLiteral("#0F172A"), 700));
    content->addWidget(text(QStringLiteral("Review contacts before importing."), 13, QStringLiteral("#677489")));
    m_total = QStringLiteral("Total Rows: %1").arg(data.size());
    content->addWidget(importSummaryCard(int(data.size())));
    addSwallowedRowNotice(content);
    if (!columns.isEmpty() && !data.isEmpty()) {
        content->addWidget(new SharedPreviewTable(columns, data, {}, false));
        return;
    }
    content->addWidget(importEmptyPreview(QStringLiteral("Map your columns first.")));
}
