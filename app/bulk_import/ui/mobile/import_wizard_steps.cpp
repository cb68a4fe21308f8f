/*
 * Bodies for the wizard's steps, each drawing itself from the shared bulk import controller and
 * writing the user's choices back to it. A step watches the values it shows; a change calls
 * scheduleRebuild(), which queues one flush(), and that runs the step's build(). Upload and Review
 * clear and redraw their changing part, Mapping updates its cards in place while the column count
 * holds, and Assignment makes its card once and refills it. The product tags card has no such
 * queue and rebuilds directly from its watches. Coroutines hold QPointers to the widgets they
 * return to and test them after waiting.
 */
#include "app/bulk_import/ui/mobile/import_wizard_steps.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "platform/text/plain_labels.h"

#include "app/bulk_import/bulk_import_controller.h"
#include "app/bulk_import/ui/desktop/import_pages_desktop.h"
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"
#include "app/deals/deals_controller.h"
#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"

#include <QCheckBox>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace import_mobile;

namespace {

// Reduces the controller's mapping to column index and attribute, the form mappedColumns() is
// given in the review step. Country codes are left out.
QMap<int, QString> wizardAttributes(const BulkImportController &c)
{
    QMap<int, QString> attributes;
    const QMap<int, ColumnMappingEntry> mapping = c.columnMapping();
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it)
        attributes.insert(it.key(), it->attribute);
    return attributes;
}

QWidget *wizardSpinner()
{
    auto *spinner = new LoadingSpinner;
    spinner->setDiameter(24);
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->addStretch();
    row->addWidget(spinner);
    row->addStretch();
    return box;
}

// Widgets are deleted at once rather than with deleteLater(), so a findChild() after a rebuild, as
// in previewTable(), can't return a table from the build before. The price is that it must not run
// inside a signal of a widget it deletes; the steps here reach it from their constructors or from
// the queued flush().
void wizardClear(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        else if (QLayout *inner = item->layout())
            delete inner;
        delete item;
    }
}

QWidget *wizardUploadPreview(QVBoxLayout *content, const platform::csv::Table &rows, const QString &what, QString &banner)
{
    // With no rows nothing is added and banner is left as it was, which is why the callers clear
    // their banner text first.
    if (rows.isEmpty())
        return nullptr;
    auto *table = new SharedPreviewTable(headerColumns(rows), dataRows(rows), {}, true);
    content->addWidget(table);
    // The count is the number of cells in the first row, so a header of 5 cells reads "5 columns"
    // even if later rows are longer or shorter. The text also goes back to the caller through
    // banner.
    banner = QStringLiteral("We've detected %1 columns in your %2. In the next step, you'll map them to your CRM field.")
                 .arg(QString::number(rows.at(0).size()), what);
    content->addWidget(new NotificationBanner(banner, ToastType::success, 13));
    return table;
}

const QStringList kWizardTagColours{QStringLiteral("#673AB7"), QStringLiteral("#4CAF50"), QStringLiteral("#2196F3"),
                                    QStringLiteral("#FF9800"), QStringLiteral("#009688")};
const QStringList kWizardShareColours{QStringLiteral("#2FA4D9"), QStringLiteral("#2EC880"), QStringLiteral("#F09D13"),
                                      QStringLiteral("#8F63F6"), QStringLiteral("#F25555"), QStringLiteral("#3B4859")};

} // namespace

// ---- Base -----------------------------------------------------------------------------

ImportStepBody::ImportStepBody(QWidget *parent) : QWidget(parent), m_c(bulkImportCtrl()), m_alive(&m_c)
{
    m_content = new QVBoxLayout(this);
    m_content->setContentsMargins(16, 16, 16, 16);
    m_content->setSpacing(12);
}

// Folds a burst of changes into one rebuild: the first call sets m_pending and queues a flush, and
// calls made before that flush runs return at once. When a file name and its rows change in the
// same turn of the event loop, the step is built once.
void ImportStepBody::scheduleRebuild()
{
    if (m_pending)
        return;
    m_pending = true;
    // Queued so that the build runs after the signal that caused the change has returned; build()
    // may delete the very widget that sent it. With this as the context object, the call is
    // dropped if the step is destroyed first.
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
}

void ImportStepBody::flush()
{
    // m_pending is already false when rebuildNow() has run since the call was queued, and then
    // there is nothing left to do. m_alive guards m_c, a reference that can't show by itself that
    // the controller has gone.
    if (m_pending && m_alive)
        rebuildNow();
}

void ImportStepBody::rebuildNow()
{
    // Cleared before build(), so a change reported while building queues another flush instead of
    // being swallowed. The derived constructors call this function, not the base one, because
    // build() would not yet reach the derived class from there; they do so only after making the
    // members that build() uses.
    m_pending = false;
    build(m_content);
}

// ---- Upload ------------------------------------------------------------------------------

ImportUpload::ImportUpload(ImportContactType type, QWidget *parent) : ImportStepBody(parent), m_type(type)
{
    setObjectName(QStringLiteral("ImportUpload"));
    // No watch is set and no build is run for this type, so the placeholder stays as it is.
    if (m_type == ImportContactType::google) {
        m_content->addWidget(importPlaceholder(QStringLiteral("Google Contacts upload UI coming soon.")));
        return;
    }
    // Here the whole content layout is redrawn on each build, so nothing may be added to it
    // outside buildFile(): it would vanish with the first rebuild.
    if (m_type == ImportContactType::file) {
        m_c.selectedFileName.watch(this, [this] { scheduleRebuild(); });
        m_c.parsedRows.watch(this, [this] { scheduleRebuild(); });
        rebuildNow();
        return;
    }
    // The link field stays while the rest follows the controller.
    m_content->addWidget(text(QStringLiteral("Sheet Link"), 13, QStringLiteral("#0F172A"), 600));
    m_link = new AppTextField(QStringLiteral("https://docs.google.com/spreadsheets/d/IR1J3S3K/edit?gid=0#gid=0"));
    m_link->setFillColor(Qt::white);
    m_link->setText(m_c.sheetUrl());
    // Each edit stores the link and has the sheet id read from it. sheetUrl is not among the
    // values watched below, so storing the text schedules no rebuild by itself; a change of
    // sheetId or sheetError does.
    connect(m_link, &AppTextField::textEdited, this, [this](const QString &link) {
        m_c.sheetUrl.set(link);
        m_c.extractGSheetId(link);
    });
    m_content->addWidget(m_link);
    m_content->addWidget(new NotificationBanner(
        QStringLiteral("Make sure your document is shared as \u201CAnyone with the link \u2192 Viewer\u201C."),
        ToastType::warning, 13));
    m_content->addWidget(text(QStringLiteral("Select Tab"), 13, QStringLiteral("#0F172A"), 600));
    // The part that buildSheet() clears and refills. It has to exist before rebuildNow() at the
    // end, since build() hands it over in place of the content layout.
    m_sheetBody = new QVBoxLayout;
    m_sheetBody->setSpacing(12);
    m_content->addLayout(m_sheetBody);
    m_content->addStretch();
    m_c.sheetError.watch(this, [this] { scheduleRebuild(); });
    m_c.sheetTabs.watch(this, [this] { scheduleRebuild(); });
    m_c.selectedTab.watch(this, [this] { scheduleRebuild(); });
    m_c.isLoadingTabs.watch(this, [this] { scheduleRebuild(); });
    m_c.isLoadingSheetData.watch(this, [this] { scheduleRebuild(); });
    m_c.parsedRows.watch(this, [this] { scheduleRebuild(); });
    m_c.sheetId.watch(this, [this] { scheduleRebuild(); });
    rebuildNow();
}

void ImportUpload::build(QVBoxLayout *content)
{
    if (m_type == ImportContactType::file)
        buildFile(content);
    else if (m_type == ImportContactType::sheet)
        buildSheet(m_sheetBody);
}

SharedPreviewTable *ImportUpload::previewTable() const { return findChild<SharedPreviewTable *>(); }

void ImportUpload::buildFile(QVBoxLayout *content)
{
    wizardClear(content);
    m_banner.clear();
    const bool none = m_c.parsedRows().isEmpty();
    // The heading, and the example button further down, are for a step that has no rows yet; once
    // a file is parsed, the preview takes their room. The button also needs a sample file address.
    if (none) {
        content->addWidget(text(QStringLiteral("Upload your file"), 18, QStringLiteral("#0F172A"), 700));
        content->addWidget(text(QStringLiteral("Choose a file that has your data for importing."), 13,
                                QStringLiteral("#677489")));
    }
    auto *limit = new NotificationBanner(QStringLiteral("Maximum file upload size: 10 MB."), ToastType::failed, 12);
    // The upload area's callback goes through a QPointer, because it runs on a later tap, when the
    // controller may be gone.
    QPointer<BulkImportController> c(&m_c);
    m_area = new ImportUploadArea(m_c.selectedFileName(), QStringLiteral("Select your file"),
                                  QStringLiteral("Accepted formats: .csv / .xlsx "), limit, [c] {
                                      if (c)
                                          [[maybe_unused]] auto picking = c->pickAndParseFile();
                                  });
    content->addWidget(m_area);
    if (none && !sampleFileAddress().isEmpty()) {
        auto *example = new QPushButton(QStringLiteral("Download Example File"));
        app_icon::setIcon(example, QStringLiteral("download"), 16, QColor(QStringLiteral("#2196F3")));
        example->setObjectName(QStringLiteral("downloadExample"));
        example->setFlat(true);
        example->setCursor(Qt::PointingHandCursor);
        example->setStyleSheet(QStringLiteral("color:#2196F3;border:none;font-weight:600;text-align:left;"));
        connect(example, &QPushButton::clicked, this, [this] {
            if (!openWebAddress(sampleFileAddress(), this))
                customSnackBar(this, QStringLiteral("Could not launch URL"), ToastType::failed);
        });
        content->addWidget(example, 0, Qt::AlignLeft);
    }
    wizardUploadPreview(content, m_c.parsedRows(), QStringLiteral("file"), m_banner);
    content->addStretch();
}

void ImportUpload::buildSheet(QVBoxLayout *body)
{
    wizardClear(body);
    m_banner.clear();
    // m_tabState follows what the tab area shows: "loading", the message about missing tabs, or
    // the picker's title. m_tabPicker is reset because wizardClear() has just deleted the old
    // picker, and two of the three branches below make no new one.
    m_tabState.clear();
    m_tabPicker = nullptr;
    m_link->setErrorText(m_c.sheetError());
    // The message about missing tabs needs a sheet id, an empty tab list and no error. The picker
    // is therefore also what stands here before a link is entered, or beside an error on the link
    // field; with no tabs loaded, pressing it does nothing.
    if (m_c.isLoadingTabs()) {
        body->addWidget(wizardSpinner());
        m_tabState = QStringLiteral("loading");
    } else if (m_c.sheetTabs.isEmpty() && !m_c.sheetId().isEmpty() && !m_c.sheetError()) {
        m_tabState = QStringLiteral("No tabs found or shared access missing");
        body->addWidget(text(m_tabState, 13, QStringLiteral("#94A3B8")));
    } else {
        const auto tab = m_c.selectedTab();
        const QString title = tab ? tab->value(QStringLiteral("title")).toString() : QStringLiteral("Select Tab");
        m_tabState = title;
        m_tabPicker = new CustomPickerField(title, QStringLiteral("Select Tab"), std::nullopt, [this] { openTabPicker(); });
        body->addWidget(m_tabPicker);
    }
    // Decided apart from the tabs: after a tab is picked, the picker stays in view with the
    // spinner for its rows below it.
    if (m_c.isLoadingSheetData())
        body->addWidget(wizardSpinner());
    else
        wizardUploadPreview(body, m_c.parsedRows(), QStringLiteral("sheet"), m_banner);
}

void ImportUpload::openTabPicker()
{
    if (m_c.sheetTabs.isEmpty())
        return;
    // The lambda captures nothing and gets everything as parameters. A coroutine copies its
    // parameters into its own frame, while captures stay in the lambda object, which is gone at
    // the end of this statement, long before the sheet is answered. The tab list is passed by
    // value too, so a reload can't change it under the open sheet.
    [](QPointer<ImportUpload> step, QPointer<BulkImportController> c, QList<QJsonObject> tabs, QString title,
       QString key) -> QCoro::Task<void> {
        const auto label = [key](const QJsonObject &tab) { return tab.value(key).toVariant().toString(); };
        const std::optional<QJsonObject> picked =
            co_await CustomBottomSheet::showSingle<QJsonObject>(step, label, tabs, title);
        // The route's controller may have gone with its route while the sheet was open.
        if (!step || !c || !picked)
            co_return;
        // Set before the rows are requested, so the picker can show the new title while they load.
        c->selectedTab.set(*picked);
        // The newest pick wins: an earlier tab's rows that arrive later are dropped.
        [[maybe_unused]] auto rows = c->fetchSheetData(c->sheetId(), picked->value(key).toString());
    }(this, QPointer<BulkImportController>(&m_c), m_c.sheetTabs.values(), QStringLiteral("Select Tab"),
      QStringLiteral("title"));
}

// ---- Product tags -------------------------------------------------------------------------

ImportProductTagsCard::ImportProductTagsCard(QWidget *parent) : QWidget(parent), m_c(bulkImportCtrl())
{
    setObjectName(QStringLiteral("productTagsCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(text(QStringLiteral("Product Tags"), 14, QStringLiteral("#0F172A"), 600));
    m_chips = new QWidget;
    new FlowLayout(m_chips, 6, 6);
    layout->addWidget(m_chips);
    auto *field = new QFrame;
    field->setObjectName(QStringLiteral("tagSearchBox"));
    field->setStyleSheet(QStringLiteral("QFrame#tagSearchBox{background:white;border:1px solid #E2E8F0;border-radius:8px;}"));
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(10, 2, 4, 2);
    m_search = new QLineEdit;
    m_search->setPlaceholderText(QStringLiteral("Search or create tags"));
    m_search->setFrame(false);
    m_search->setMinimumHeight(36);
    // A click on the field opens the list even when the field already has the focus; eventFilter()
    // does this.
    m_search->installEventFilter(this);
    row->addWidget(m_search, 1);
    auto *arrow = new QToolButton;
    arrow->setAutoRaise(true);
    app_icon::setIcon(arrow, QStringLiteral("arrow_down"), 18, QColor(QStringLiteral("#677489")));
    m_arrow = arrow;
    row->addWidget(arrow);
    layout->addWidget(field);
    m_list = new QFrame;
    m_list->setObjectName(QStringLiteral("tagList"));
    m_list->setStyleSheet(QStringLiteral("QFrame#tagList{background:white;border:1px solid #E2E8F0;border-radius:8px;}"));
    new QVBoxLayout(m_list);
    m_list->hide();
    layout->addWidget(m_list);

    // textEdited is sent for the user's typing but not for clear(), so closeAfterChoice() can
    // empty the field without opening the list again.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &query) {
        m_c.searchTags(query);
        setListOpen(true);
    });
    // setListOpen() has already flipped m_open when it is tested below, so the focus follows the
    // new state: opening gives it to the field, closing takes it away.
    connect(arrow, &QToolButton::clicked, this, [this] {
        setListOpen(!m_open);
        if (m_open)
            m_search->setFocus();
        else
            m_search->clearFocus();
    });
    // The list is rebuilt along with the chips because its rows carry check marks for the chosen
    // tags.
    m_c.selectedTags.watch(this, [this] {
        rebuildChips();
        rebuildList();
    });
    // The suggestions depend on the deals controller's filtered tags. It is looked up with
    // tryFind() because it may not be registered; the card then works without this watch. The tags
    // are fetched only when none are loaded.
    if (auto *deals = platform::Locator::instance().tryFind<DealsController>()) {
        deals->filteredTags.watch(this, [this] { rebuildList(); });
        if (deals->allTags.isEmpty())
            [[maybe_unused]] auto tags = deals->fetchAllTags();
    }
    rebuildChips();
}

ImportProductTagsCard::~ImportProductTagsCard()
{
    // No filter is left behind for other screens.
    if (auto *deals = platform::Locator::instance().tryFind<DealsController>())
        deals->searchTags(QString());
}

bool ImportProductTagsCard::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it goes on to the base class, so the field still handles the
    // click itself.
    if (watched == m_search && event->type() == QEvent::MouseButtonRelease)
        setListOpen(true);
    return QWidget::eventFilter(watched, event);
}

void ImportProductTagsCard::setListOpen(bool open)
{
    // Must be set before rebuildList(), which reads it to decide between filling the list and
    // hiding it.
    m_open = open;
    app_icon::setIcon(m_arrow, open ? QStringLiteral("arrow_up") : QStringLiteral("arrow_down"), 18,
                      QColor(QStringLiteral("#677489")));
    rebuildList();
}

QStringList ImportProductTagsCard::chipTexts() const
{
    QStringList texts;
    // Gives the tag names alone, as long as the name is the only QLabel in a chip; the remove
    // button is a QToolButton.
    for (const QLabel *label : m_chips->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

QList<QAbstractButton *> ImportProductTagsCard::listRows() const
{
    // Only direct children count, since the rows are parented to the list frame itself.
    // rebuildList() relies on this to find rows that have left the layout but still belong to the
    // frame.
    return m_list->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
}

void ImportProductTagsCard::rebuildChips()
{
    QLayout *flow = m_chips->layout();
    while (QLayoutItem *item = flow->takeAt(0)) {
        // Chips go at once, not through deleteLater(), so chipTexts() never sees old ones. That is
        // why the remove button below has to defer its work.
        delete item->widget();
        delete item;
    }
    for (const QString &tag : m_c.selectedTags) {
        auto *chip = new QFrame;
        chip->setObjectName(QStringLiteral("tagChip"));
        chip->setStyleSheet(QStringLiteral("QFrame#tagChip{background:#EEF6FD;border-radius:12px;}"));
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 2, 2, 2);
        row->addWidget(text(tag, 12, QStringLiteral("#1E6FB8"), 600));
        auto *close = new QToolButton;
        close->setAutoRaise(true);
        app_icon::setIcon(close, QStringLiteral("close"), 14, QColor(QStringLiteral("#1E6FB8")));
        close->setObjectName(QStringLiteral("removeTag"));
        connect(close, &QToolButton::clicked, this, [this, tag] {
            // Removing a tag changes selectedTags, whose watch runs rebuildChips() and deletes
            // this button. Queued, the removal happens after clicked has been delivered; called
            // directly, it could destroy the button in the middle of its own signal.
            QMetaObject::invokeMethod(this, [this, tag] { m_c.removeTag(tag); }, Qt::QueuedConnection);
        });
        row->addWidget(close);
        flow->addWidget(chip);
    }
    m_chips->setVisible(!m_c.selectedTags.isEmpty());
}

void ImportProductTagsCard::rebuildList()
{
    QLayout *rows = m_list->layout();
    while (QLayoutItem *item = rows->takeAt(0)) {
        // Deferred, unlike the chips: a row's click calls addTag(), and the selectedTags watch can
        // bring control back here while that row is still sending its signal.
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // Rows waiting for deletion are still children of the frame. Detaching them takes them out of
    // sight and out of listRows() immediately.
    for (QAbstractButton *left : listRows())
        left->setParent(nullptr), left->deleteLater();
    if (!m_open) {
        m_list->hide();
        return;
    }
    const QString query = m_search->text().trimmed();
    const QStringList suggestions = m_c.suggestedTags();
    // Creating is offered when the trimmed query is not empty and no suggestion equals it,
    // ignoring case. With "VIP" suggested, typing "vip" gives no create row, while "vi" gives both
    // the suggestion and Create "vi".
    bool exists = false;
    for (const QString &name : suggestions)
        exists = exists || name.compare(query, Qt::CaseInsensitive) == 0;
    const bool create = !query.isEmpty() && !exists;
    // Nothing to offer hides the frame but leaves m_open true, so the list comes back by itself
    // when tags arrive or the query changes.
    if (suggestions.isEmpty() && !create) {
        m_list->hide();
        return;
    }
    const QStringList chosen = m_c.selectedTags.values();
    for (int i = 0; i < suggestions.size(); ++i) {
        const QString name = suggestions.at(i);
        auto *row = new QPushButton(m_list);
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        // The button text is altered so that an ampersand in a tag is not taken for a shortcut
        // key. The plain name is therefore kept in the tagName property and in the click handler,
        // not read back from the button.
        row->setText(platform::mnemonicSafe(name));
        // A small square "#" badge in front of the name, its colour by position.
        auto *badgeRow = new QHBoxLayout(row);
        badgeRow->setContentsMargins(8, 0, 0, 0);
        auto *badge = new QLabel(QStringLiteral("#"), row);
        badge->setObjectName(QStringLiteral("tagBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(22, 22);
        // Colours repeat by position: with five of them, the sixth row has i = 5 and 5 % 5 = 0,
        // the first colour again.
        badge->setStyleSheet(QStringLiteral("QLabel{background:%1;color:white;border-radius:4px;font-weight:700;}")
                                 .arg(kWizardTagColours.at(i % kWizardTagColours.size())));
        badgeRow->addWidget(badge, 0, Qt::AlignVCenter);
        badgeRow->addStretch();
        if (chosen.contains(name))
            app_icon::trailing(row, QStringLiteral("check_mark"), 16, QColor(QStringLiteral("#2196F3")));
        // The left padding of 40 clears the badge: its margin of 8 and width of 22 end at 30,
        // leaving a gap of 10 before the name.
        row->setStyleSheet(QStringLiteral(
            "QPushButton{text-align:left;padding:8px 8px 8px 40px;border:none;color:#0F172A;}"));
        row->setProperty("tagName", name);
        connect(row, &QPushButton::clicked, this, [this, name] {
            m_c.addTag(name);
            closeAfterChoice();
        });
        rows->addWidget(row);
    }
    if (create) {
        auto *row = new QPushButton(platform::mnemonicSafe(QStringLiteral("Create \"%1\"").arg(query)), m_list);
        row->setFlat(true);
        app_icon::setIcon(row, QStringLiteral("plus"), 16, QColor(QStringLiteral("#2196F3")));
        row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:8px;border:none;color:#2196F3;}"));
        row->setProperty("create", true);
        connect(row, &QPushButton::clicked, this, [this, query] {
            // The card and the query are parameters for the same reason as in openTabPicker(). The
            // card may be destroyed while the tag is being created, so it is tested on both
            // outcomes. On failure closeAfterChoice() is not reached, and the query and the open
            // list stay for another try.
            [](QPointer<ImportProductTagsCard> card, QString text) -> QCoro::Task<void> {
                BulkImportController &c = bulkImportCtrl();
                auto creating = c.createAndAddTag(text);
                const ActionResult created = co_await creating;
                if (!created.ok()) {
                    // Told in the window when the card went meanwhile.
                    if (card)
                        customSnackBar(card, created.failure(), ToastType::failed);
                    else
                        customSnackBar(created.failure(), ToastType::failed);
                    co_return;
                }
                if (!card)
                    co_return;
                card->closeAfterChoice();
            }(this, query);
        });
        rows->addWidget(row);
    }
    m_list->show();
}

void ImportProductTagsCard::closeAfterChoice()
{
    m_search->clear();
    // Clearing the field by code sends no textEdited, so the tag filter has to be reset here, or
    // the next opening would still show the old matches.
    if (auto *deals = platform::Locator::instance().tryFind<DealsController>())
        deals->searchTags(QString());
    m_search->clearFocus();
    // Left to the event loop, so the list closes after the click that made the choice has been
    // dealt with.
    QMetaObject::invokeMethod(this, [this] { setListOpen(false); }, Qt::QueuedConnection);
}

// ---- Mapping -------------------------------------------------------------------------------

ImportColumnMapping::ImportColumnMapping(QWidget *parent) : ImportStepBody(parent)
{
    setObjectName(QStringLiteral("ImportColumnMapping"));
    // The two text lines added here are items 0 and 1 of the layout. build() keeps exactly those
    // two when it starts afresh, so another fixed line above the cards needs its count raised.
    m_content->addWidget(text(QStringLiteral("Map Your Data"), 18, QStringLiteral("#0F172A"), 700));
    m_content->addWidget(text(QStringLiteral("Match each file column to a contact attribute. Create new fields or "
                                             "skip if needed."),
                              13, QStringLiteral("#677489")));
    // Made once and placed by the first build(). It is reused in later ones, so its search text
    // and open list survive a change of columns.
    m_tags = new ImportProductTagsCard;
    m_c.parsedRows.watch(this, [this] { scheduleRebuild(); });
    m_c.columnMapping.watch(this, [this] { scheduleRebuild(); });
    m_c.showMappingErrors.watch(this, [this] { scheduleRebuild(); });
    m_c.mappingAttributes.watch(this, [this] { scheduleRebuild(); });
    rebuildNow();
}

void ImportColumnMapping::build(QVBoxLayout *content)
{
    const platform::csv::Table &rows = m_c.parsedRows();
    const QStringList header = rows.isEmpty() ? QStringList() : rows.first();
    const QMap<int, ColumnMappingEntry> mapping = m_c.columnMapping();
    const QStringList options = m_c.attributeOptions();
    QPointer<BulkImportController> c(&m_c);
    QList<ColumnMappingCard::Setup> setups;
    int mapped = 0;
    for (int i = 0; i < header.size(); ++i) {
        // A column without an entry in the mapping keeps the default attribute and country code of
        // a fresh Setup.
        const auto it = mapping.constFind(i);
        ColumnMappingCard::Setup setup;
        setup.columnName = header.at(i);
        setup.samples = columnSamples(rows, i);
        if (it != mapping.cend()) {
            setup.attribute = it->attribute;
            setup.countryCode = it->countryCode;
        }
        // Also counted for the progress card: five columns of which three are mapped give 3 and 5.
        setup.isMapped = isMappedAttribute(setup.attribute);
        mapped += setup.isMapped ? 1 : 0;
        setup.options = options;
        setup.onAttribute = [c, i](const QString &label) {
            if (c)
                c->setColumnAttribute(i, label);
        };
        setup.onCountryCode = [c, i](const QString &code) {
            if (c)
                c->setColumnCountryCode(i, code);
        };
        setups.append(setup);
    }
    // Both conditions are needed, so the banner goes as soon as a name column is chosen, even
    // while showMappingErrors is still on.
    const bool bannerShown = m_c.showMappingErrors() && !m_c.isNameMapped();

    // The same columns: the cards follow a choice where they stand, so the
    // reader's place on a long file holds.
    if (m_progress && m_cards.size() == setups.size()) {
        // The test above compares the number of cards only, so new rows with as many columns come
        // this way as well; follow() is handed the full new setups, names and samples included.
        m_progress->setCounts(mapped, int(header.size()));
        m_banner->setVisible(bannerShown);
        ColumnMappingCard::follow(m_cards, setups);
        return;
    }

    // Keep the title lines and the tags card; everything after goes.
    m_tags->setParent(nullptr);
    // The tags card was detached just before, so this loop can't delete it. Taking item 2 over and
    // over moves the rest up until the two title lines are left; on the first build there is
    // nothing to take. The stretch at the end has no widget, and deleting null does nothing.
    while (content->count() > 2) {
        QLayoutItem *item = content->takeAt(2);
        delete item->widget();
        delete item;
    }
    // The pointers refer to the cards just deleted. The list has to match the layout, because the
    // next build compares its size with the number of columns.
    m_cards.clear();
    m_progress = new MappingProgressCard(mapped, int(header.size()));
    content->addWidget(m_progress);
    content->addWidget(m_tags);
    m_banner = nameRequiredBanner(QStringLiteral("Action Required: Please map at least one column to a Name field."));
    m_banner->setVisible(bannerShown);
    content->addWidget(m_banner);
    for (const ColumnMappingCard::Setup &setup : setups) {
        auto *card = new ColumnMappingCard(setup);
        m_cards.append(card);
        content->addWidget(card);
    }
    content->addStretch();
}

// ---- Assignment ------------------------------------------------------------------------------

ImportLeadAssignment::ImportLeadAssignment(ImportContactType type, QWidget *parent)
    : ImportStepBody(parent), m_type(type)
{
    setObjectName(QStringLiteral("ImportLeadAssignment"));
    if (m_type == ImportContactType::google) {
        m_content->addWidget(importPlaceholder(QStringLiteral("Google Contacts lead assignment UI coming soon.")));
        return;
    }
    m_c.isAutoAssignEnabled.watch(this, [this] { scheduleRebuild(); });
    m_c.assignableUsers.watch(this, [this] { scheduleRebuild(); });
    m_c.isLoadingUsers.watch(this, [this] { scheduleRebuild(); });
    m_c.usersFailure.watch(this, [this] { scheduleRebuild(); });
    m_c.assigneeIds.watch(this, [this] { scheduleRebuild(); });
    rebuildNow();
}

void ImportLeadAssignment::build(QVBoxLayout *content)
{
    // m_section doubles as the mark that the card exists: it is null until buildCard() has run,
    // and the two calls below need the widgets made there.
    if (!m_section)
        buildCard(content);
    fillMembers();
    followFlag();
}

// The card is made once: the switch and the picker the user is working with
// stay the same widgets whatever changes.
void ImportLeadAssignment::buildCard(QVBoxLayout *content)
{
    content->addWidget(text(QStringLiteral("Lead Assignment"), 18, QStringLiteral("#0F172A"), 700));
    content->addWidget(text(QStringLiteral("Assign contacts to users or teams"), 13, QStringLiteral("#677489")));
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("assignmentCard"));
    card->setStyleSheet(QStringLiteral("QFrame#assignmentCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    auto *head = new QHBoxLayout;
    auto *headTexts = new QVBoxLayout;
    headTexts->addWidget(text(QStringLiteral("Auto Contact Assignment"), 14, QStringLiteral("#0F172A"), 600));
    headTexts->addWidget(text(QStringLiteral("Automatically distribute leads to your team"), 12, QStringLiteral("#677489")));
    head->addLayout(headTexts, 1);
    m_switch = new ImportSwitch;
    m_switch->setObjectName(QStringLiteral("autoAssignSwitch"));
    m_switch->setChecked(m_c.isAutoAssignEnabled());
    // The switch writes straight to the controller, and the change comes back through the watch to
    // followFlag(), which does the fading.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) { m_c.isAutoAssignEnabled.set(on); });
    head->addWidget(m_switch);
    layout->addLayout(head);

    // What the flag shows below a divider; it fades in and out.
    m_section = new QWidget;
    m_section->setObjectName(QStringLiteral("assignmentSection"));
    auto *section = new QVBoxLayout(m_section);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(8);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:#E2E8F0;"));
    section->addWidget(divider);
    section->addWidget(text(QStringLiteral("Select Team Members"), 13, QStringLiteral("#0F172A"), 600));
    m_chipBox = new QWidget;
    m_chipFlow = new FlowLayout(m_chipBox, 6, 6);
    section->addWidget(m_chipBox);
    m_failurePlace = new QVBoxLayout;
    m_failurePlace->setContentsMargins(0, 0, 0, 0);
    section->addLayout(m_failurePlace);
    auto *box = new QPushButton;
    box->setObjectName(QStringLiteral("memberBox"));
    box->setCursor(Qt::PointingHandCursor);
    box->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid #E2E8F0;border-radius:8px;"
                                      "text-align:left;padding:10px;color:#677489;}"));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(10, 6, 10, 6);
    m_memberSpinner = new LoadingSpinner;
    m_memberSpinner->setDiameter(16);
    boxRow->addWidget(m_memberSpinner);
    m_memberText = text(QStringLiteral("Add members"), 13, QStringLiteral("#677489"));
    boxRow->addWidget(m_memberText, 1);
    boxRow->addWidget(app_icon::view(QStringLiteral("arrow_down"), 16, QColor(QStringLiteral("#677489"))));
    connect(box, &QPushButton::clicked, this, [this] { openPicker(); });
    box->setMinimumHeight(42);
    m_memberBox = box;
    section->addWidget(box);
    section->addWidget(text(QStringLiteral("Distribution Method"), 13, QStringLiteral("#0F172A"), 600));
    // The method is a drop-down box of its own, its one choice kept on the step.
    auto *method = new DtChevronComboBox;
    method->setObjectName(QStringLiteral("methodBox"));
    method->setPlaceholderText(QStringLiteral("Select method"));
    method->addItem(QStringLiteral("Round Robin"));
    // Set before the connection is made, and textActivated reports only the user's own choice, so
    // m_method is written by the user's hand alone.
    method->setCurrentText(m_method);
    method->setMinimumHeight(42);
    method->setStyleSheet(QStringLiteral("QComboBox{background:white;border:1px solid #E2E8F0;border-radius:8px;"
                                         "padding:0 10px;color:#0F172A;font-size:13px;}")
                          + DtChevronComboBox::arrowPlaceStyle());
    connect(method, &QComboBox::textActivated, this, [this](const QString &chosen) { m_method = chosen; });
    m_methodBox = method;
    section->addWidget(method);
    section->addWidget(icon_text::row(QStringLiteral("help_circle"), 14, QColor(QStringLiteral("#677489")),
                                      text(QStringLiteral("Contacts will be equally distributed among selected members."),
                                           12, QStringLiteral("#677489"))));
    layout->addWidget(m_section);
    m_sectionOpacity = new QGraphicsOpacityEffect(m_section);
    m_sectionOpacity->setOpacity(1.0);
    m_section->setGraphicsEffect(m_sectionOpacity);
    m_sectionFade = new QPropertyAnimation(m_sectionOpacity, "opacity", this);
    m_sectionFade->setDuration(kSectionFadeMs);
    // Runs at the end of both fades. Only a fade-out ends at 0 and hides the section, so that it
    // takes no room; a fade-in ends at 1 and leaves it shown.
    connect(m_sectionFade, &QAbstractAnimation::finished, this, [this] {
        if (m_sectionOpacity->opacity() <= 0.0)
            m_section->hide();
    });
    // The first state is set without a fade. m_sectionShown has to agree with it, so that the
    // followFlag() call right after the card is made finds nothing to change.
    m_section->setVisible(m_c.isAutoAssignEnabled());
    m_sectionShown = m_c.isAutoAssignEnabled();
    content->addWidget(card);
    content->addStretch();
}

// The chosen members' chips, then the box that adds more (a spinner while
// the users load, the failure with Retry when they could not be read).
void ImportLeadAssignment::fillMembers()
{
    // The label and button lists point into the chips, so they are emptied together with the
    // layout.
    clearLayoutNow(m_chipFlow);
    clearLayoutNow(m_failurePlace);
    m_chips.clear();
    m_removers.clear();
    const QList<qint64> chosen = m_c.assigneeIds.values();
    // Walking the users rather than the ids gives the chips the order of the user list. An id
    // whose user is not loaded gets no chip.
    for (const AssignableUser &user : m_c.assignableUsers) {
        if (!chosen.contains(user.intId()))
            continue;
        auto *chip = new QFrame;
        chip->setObjectName(QStringLiteral("memberChip"));
        chip->setStyleSheet(QStringLiteral("QFrame#memberChip{background:#EEF6FD;border-radius:12px;}"));
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 2, 2, 2);
        auto *name = text(user.name, 12, QStringLiteral("#1E6FB8"), 600);
        m_chips.append(name);
        row->addWidget(name);
        auto *remove = new QToolButton;
        remove->setAutoRaise(true);
        app_icon::setIcon(remove, QStringLiteral("close"), 14, QColor(QStringLiteral("#1E6FB8")));
        const qint64 id = user.intId();
        // Called straight from the click, unlike the tags card's remove button: this step rebuilds
        // through the queued flush(), so the chip is deleted after its signal has ended.
        connect(remove, &QToolButton::clicked, this, [this, id] { m_c.toggleMember(id); });
        m_removers.append(remove);
        row->addWidget(remove);
        m_chipFlow->addWidget(chip);
    }
    m_chipBox->setVisible(!m_chips.isEmpty());
    // A failed read of the users stands where the members are picked:
    // no partial list is offered as the whole.
    const QPointer<BulkImportController> users(&m_c);
    // The order of the two tests matters: while users are loading, the second is not evaluated and
    // no failure is put in the place emptied above. When one is placed, the box for adding members
    // is hidden.
    const bool usersFailed = !m_c.isLoadingUsers()
        && dtPlaceSectionFailure(m_failurePlace, QStringLiteral("assignable users"), m_c.usersFailure(), [users] {
               if (users)
                   [[maybe_unused]] auto again = users->fetchAssignableUsers();
           });
    m_memberBox->setVisible(!usersFailed);
    const bool loading = m_c.isLoadingUsers();
    // The spinner and the text share the box and take turns. openPicker() refuses to open for as
    // long as the spinner shows.
    m_memberSpinner->setVisible(loading);
    m_memberText->setVisible(!loading);
    m_memberText->setText(m_chips.isEmpty() ? QStringLiteral("Add members") : QStringLiteral("Add more members"));
}

void ImportLeadAssignment::followFlag()
{
    const bool on = m_c.isAutoAssignEnabled();
    if (m_switch->isChecked() != on) {
        // The controller already holds this value, so the switch is set with its signals blocked;
        // otherwise toggled would write it back.
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(on);
    }
    // Other changes, such as a new assignee, also lead here. With the flag unchanged, a fade that
    // is under way is left to finish.
    if (on == m_sectionShown)
        return;
    m_sectionShown = on;
    m_sectionFade->stop();
    // Starting from the present opacity lets a change of mind turn the fade round without a jump:
    // switched on again at 0.4, it runs from 0.4 to 1.0.
    m_sectionFade->setStartValue(m_sectionOpacity->opacity());
    m_sectionFade->setEndValue(on ? 1.0 : 0.0);
    m_sectionFade->setEasingCurve(QEasingCurve::InOutQuad);
    // The section has to be visible before it can fade in. For fading out it stays visible until
    // the finished handler hides it.
    if (on)
        m_section->show();
    m_sectionFade->start();
}

QStringList ImportLeadAssignment::chipTexts() const
{
    QStringList texts;
    for (const QLabel *chip : m_chips)
        texts.append(chip->text());
    return texts;
}

QString ImportLeadAssignment::memberBoxText() const
{
    // Visibility is asked relative to the box, so the answer doesn't depend on the window or the
    // section being on screen. It is empty before the card exists and while the users load.
    return m_memberText && m_memberText->isVisibleTo(m_memberBox) ? m_memberText->text() : QString();
}

bool ImportLeadAssignment::showsMemberPicker() const
{
    // Goes by m_sectionShown and not by the widget's visibility, so a section that is still fading
    // out already counts as gone. A failed load of the users, which hides the box, also gives
    // false.
    return m_section && m_sectionShown && m_memberBox->isVisibleTo(m_section);
}

void ImportLeadAssignment::openPicker()
{
    if (m_c.isLoadingUsers())
        return;
    // Everything needed after the wait is a parameter or a local of the coroutine, as in
    // openTabPicker().
    [](QPointer<ImportLeadAssignment> step, QString title) -> QCoro::Task<void> {
        BulkImportController &c = bulkImportCtrl();
        QList<AssignableUser> chosen;
        // The members already assigned are collected as user objects, because the sheet takes its
        // initial selection in the same type as its options.
        for (const AssignableUser &user : c.assignableUsers)
            if (c.assigneeIds.values().contains(user.intId()))
                chosen.append(user);
        CustomBottomSheet::MultiOptions<AssignableUser> look;
        look.heightFactor = 0.65;
        const auto label = [](const AssignableUser &user) { return user.name; };
        const QPointer<BulkImportController> kept(&c);
        const auto picked =
            co_await CustomBottomSheet::showMulti<AssignableUser>(step, label, c.assignableUsers.values(), chosen, title, look);
        if (!step || !picked || !kept)
            co_return;
        // The picks replace the whole list of ids instead of adding to it. With no result the
        // function has already returned, and the earlier assignees stand.
        QList<qint64> ids;
        for (const AssignableUser &user : *picked)
            ids.append(user.intId());
        c.assigneeIds.assignAll(ids);
    }(this, QStringLiteral("Select Team Members"));
}

// ---- Review ----------------------------------------------------------------------------------

ImportDataPreview::ImportDataPreview(ImportContactType type, QWidget *parent) : ImportStepBody(parent), m_type(type)
{
    setObjectName(QStringLiteral("ImportDataPreview"));
    if (m_type == ImportContactType::google) {
        m_content->addWidget(importPlaceholder(QStringLiteral("Google Contacts data preview UI coming soon.")));
        return;
    }
    // The assignment values are watched as well, since the breakdown and the table use the
    // assignees' names: users that finish loading while this step is open still show up.
    m_c.parsedRows.watch(this, [this] { scheduleRebuild(); });
    m_c.columnMapping.watch(this, [this] { scheduleRebuild(); });
    m_c.isAutoAssignEnabled.watch(this, [this] { scheduleRebuild(); });
    m_c.assignableUsers.watch(this, [this] { scheduleRebuild(); });
    m_c.assigneeIds.watch(this, [this] { scheduleRebuild(); });
    rebuildNow();
}

QStringList ImportDataPreview::assigneeNames(const BulkImportController &c)
{
    QStringList names;
    // With automatic assignment off the list is empty even if members were picked earlier, so the
    // estimate and the table are given no names.
    if (!c.isAutoAssignEnabled())
        return names;
    for (const AssignableUser &user : c.assignableUsers)
        if (c.assigneeIds.values().contains(user.intId()))
            names.append(user.name);
    return names;
}

SharedPreviewTable *ImportDataPreview::previewTable() const { return findChild<SharedPreviewTable *>(); }

void ImportDataPreview::build(QVBoxLayout *content)
{
    wizardClear(content);
    m_legend.clear();
    const platform::csv::Table &rows = m_c.parsedRows();
    const platform::csv::Table data = dataRows(rows);
    // Column choice and data are worked out from the same rows on each build, so the table can't
    // mix an older mapping with newer data.
    const auto columns = mappedColumns(rows, wizardAttributes(m_c));
    const QStringList names = assigneeNames(m_c);
    content->addWidget(text(QStringLiteral("Review"), 18, QStringLiteral("#0F172A"), 700));
    content->addWidget(text(QStringLiteral("Review the contacts that will be imported"), 13, QStringLiteral("#677489")));

    m_total = QStringLiteral("Total Rows: %1").arg(data.size());
    // importSummaryCard() hands back the card's inner layout through this pointer, and the
    // breakdown is added inside the card that way.
    QVBoxLayout *layout = nullptr;
    QFrame *summary = importSummaryCard(int(data.size()), &layout);
    const auto shares = distribution(int(data.size()), names);
    if (!shares.isEmpty()) {
        layout->addWidget(text(QStringLiteral("Assignment Breakdown (Est.)"), 12, QStringLiteral("#677489"), 600));
        auto *bar = new QWidget;
        bar->setFixedHeight(8);
        auto *segments = new QHBoxLayout(bar);
        segments->setContentsMargins(0, 0, 0, 0);
        segments->setSpacing(1);
        auto *legend = new QWidget;
        auto *flow = new FlowLayout(legend, 12, 6);
        for (int p = 0; p < shares.size(); ++p) {
            // Six colours in rotation: the seventh member has p = 6 and 6 % 6 = 0, so takes the
            // first one again. Bar segment and legend dot share the colour.
            const QString colour = kWizardShareColours.at(p % kWizardShareColours.size());
            auto *segment = new QWidget;
            segment->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(colour));
            // The stretch is the share in thousandths: 33 of 100 rows give 33 * 1000 / 100 = 330.
            // One row of 5000 comes to 0 in whole numbers and is raised to 1, so that the segment
            // still has a stretch of its own. The division relies on shares being empty when there
            // are no rows.
            segments->addWidget(segment, std::clamp<int>(shares.at(p).second * 1000 / int(data.size()), 1, 1000));
            const QString item = QStringLiteral("%1 (%2)").arg(shares.at(p).first,
                                                               QString::number(shares.at(p).second));
            // The plain text is kept apart because the label's own text is markup.
            m_legend.append(item);
            // The name is escaped since the label is read as rich text; a "<" in a name would
            // otherwise be taken for a tag.
            QLabel *legendText = text(QStringLiteral("<span style='color:#677489'>%1 </span><b style='color:#0F172A'>(%2)</b>")
                                          .arg(shares.at(p).first.toHtmlEscaped(), QString::number(shares.at(p).second)),
                                      12, QStringLiteral("#677489"));
            legendText->setTextFormat(Qt::RichText);
            legendText->setWordWrap(false);
            flow->addWidget(icon_text::row(QStringLiteral("dot"), 12, QColor(colour), legendText, 3));
        }
        layout->addWidget(bar);
        layout->addWidget(legend);
    }
    content->addWidget(summary);
    // Either lack is enough: rows with no mapped column have nothing to show, and neither has a
    // header without data. The summary card above is shown in both cases.
    m_emptyState = columns.isEmpty() || data.isEmpty();
    if (!m_emptyState) {
        content->addWidget(new SharedPreviewTable(columns, data, names, false));
    } else {
        content->addWidget(importEmptyPreview(QStringLiteral("Upload a file and map your columns first.")));
    }
    content->addStretch();
}
