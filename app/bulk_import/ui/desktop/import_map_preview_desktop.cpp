/*
 * Builds the page where the columns of a file or sheet are paired with attributes, leads can be
 * shared among team members and the first rows are previewed before the import is sent. The
 * controller holds the choices: widget signals write to it, its watched fields call back, and
 * refreshChoices() copies the state into the widgets. rebuild() replaces the whole body, while
 * fillAssignees() replaces just the member chips. submit() checks the mapping, waits for the
 * upload and on success leaves two pages.
 */
#include "app/bulk_import/ui/desktop/import_pages_desktop.h"
#include "app/bulk_import/ui/desktop/import_desktop_parts.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/bulk_import/bulk_import_controller.h"
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/env_settings.h"
#include "app/core/link_launcher.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsDropShadowEffect>
#include <QVariantAnimation>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace import_desktop;

// ---- Map & Preview ---------------------------------------------------------------------------

MapAssignPreviewDesktop::MapAssignPreviewDesktop(ImportContactType source, QWidget *parent)
    : QWidget(parent), m_source(source), m_c(bulkImportCtrl())
{
    auto *content = new QWidget;
    // This layout lasts as long as the page; rebuild() swaps the one body widget inside it.
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(32, 24, 32, 24);
    importScroll(content, this);
    // New rows or attributes make new mapping lines; the users arriving (or
    // failing) refill only the assignment card's own place, so the user's
    // column choices, focus and scroll stay.
    m_c.parsedRows.watch(this, [this] { rebuild(); });
    m_c.mappingAttributes.watch(this, [this] { rebuild(); });
    m_c.assignableUsers.watch(this, [this] { fillAssignees(); });
    m_c.usersFailure.watch(this, [this] { fillAssignees(); });
    m_c.columnMapping.watch(this, [this] { refreshChoices(); });
    m_c.assigneeIds.watch(this, [this] { refreshChoices(); });
    m_c.isAutoAssignEnabled.watch(this, [this] { refreshChoices(); });
    m_c.isUploading.watch(this, [this] { refreshChoices(); });
    // The first body is made from whatever the controller already holds, such as rows parsed on
    // the page before.
    rebuild();
}

void MapAssignPreviewDesktop::rebuild()
{
    // deleteLater() keeps the old body alive until control is back in the event loop, so a rebuild
    // reached from one of its own signals does not destroy the sender in the middle of its work.
    if (m_body)
        m_body->deleteLater();
    m_boxes.clear();
    m_chips.clear();
    // These point into the old body, and the empty case below returns without setting them again.
    // Null is how fillAssignees(), refreshChoices() and previewDescription() know that the widget
    // is absent.
    m_assignees = nullptr;
    m_autoAssign = nullptr;
    m_submit = nullptr;
    m_previewDescription = nullptr;
    m_body = new QWidget;
    m_layout->addWidget(m_body);
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The return also guards the at(0) below, which needs at least one row.
    if (m_c.parsedRows().isEmpty()) {
        auto *none = importText(QStringLiteral("No data parsed. Go back and pick a file or sheet."), 14,
                                QStringLiteral("#677489"));
        none->setAlignment(Qt::AlignCenter);
        layout->addWidget(none);
        return;
    }
    const QStringList header = m_c.parsedRows().at(0);
    const QStringList names = m_c.headerNames();
    const QStringList options = m_c.attributeOptions();
    // Adds a titled card to the body and hands back its inner layout, for the caller to fill,
    // together with the description label.
    const auto section = [&](const QString &title, const QString &description) {
        auto *card = importCard();
        auto *inner = new QVBoxLayout(card);
        inner->setContentsMargins(20, 16, 20, 16);
        inner->setSpacing(8);
        inner->addWidget(importText(title, 15, QStringLiteral("#0F172A"), true));
        auto *text = importText(description, 12, QStringLiteral("#677489"));
        inner->addWidget(text);
        layout->addWidget(card);
        return std::pair{inner, text};
    };

    auto [mapping, mapText] = section(QStringLiteral("Map your columns"),
                                      QStringLiteral("Pick a CRM attribute for each column from the file. Columns marked "
                                                     "\u201CDo not import\u201D are skipped."));
    Q_UNUSED(mapText);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    // i is the column's place in the file and the key of its mapping entry. m_boxes is filled in
    // the same order, so box i stands for column i in refreshChoices() and attributeBox() too.
    for (int i = 0; i < names.size(); ++i) {
        auto *left = new QVBoxLayout;
        left->addWidget(importText(names.at(i), 13, QStringLiteral("#0F172A"), true));
        // The sample comes from row 1, the first after the header. With no data row, or one that
        // is too short, it is empty and the eg line is left out: for 4 names and a row of 2 cells,
        // columns 2 and 3 show none.
        const QString sample = m_c.parsedRows().size() > 1 && i < m_c.parsedRows().at(1).size() ? m_c.parsedRows().at(1).at(i)
                                                                                              : QString();
        if (!sample.isEmpty()) {
            // One line, cut with "…": a long sample never widens the grid.
            auto *eg = new ElidedLabel(QStringLiteral("eg: ") + sample);
            eg->setStyleSheet(QStringLiteral("color:#94A3B8;font-size:11px;background:transparent;"));
            eg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            left->addWidget(eg);
        }
        grid->addLayout(left, i, 0);
        QComboBox *box = importDropdown();
        box->setObjectName(QStringLiteral("attribute_%1").arg(i));
        box->addItems(options);
        // activated comes from a choice made by the user and not from setCurrentIndex(), so
        // filling the boxes writes no mapping. The text is passed on because refreshChoices()
        // finds the entry again by its attribute text, not by its place in the list.
        connect(box, &QComboBox::activated, this, [this, i, box](int index) {
            m_c.chooseColumnAttribute(i, box->itemText(index));
        });
        grid->addWidget(box, i, 1);
        m_boxes.append(box);
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 4);
    mapping->addLayout(grid);
    Q_UNUSED(header);

    auto [assign, assignText] = section(QStringLiteral("Lead Assignment"),
                                        QStringLiteral("Auto-assign newly imported leads in round-robin to the selected "
                                                       "team members."));
    Q_UNUSED(assignText);
    // A switch with its label beside it.
    auto *toggle = new ImportSwitch;
    toggle->setObjectName(QStringLiteral("autoAssign"));
    toggle->setAccessibleName(QStringLiteral("Auto-assign (Round-robin)"));
    // Unlike activated and clicked, toggled also fires when code calls setChecked(), so
    // refreshChoices() has to block the switch's signals while it sets it.
    connect(toggle, &QCheckBox::toggled, this, [this](bool on) { m_c.isAutoAssignEnabled.set(on); });
    m_autoAssign = toggle;
    auto *toggleRow = new QHBoxLayout;
    toggleRow->setSpacing(10);
    toggleRow->addWidget(toggle);
    QLabel *toggleText = importText(QStringLiteral("Auto-assign (Round-robin)"), 13, QStringLiteral("#0F172A"));
    toggleText->setWordWrap(false);
    toggleRow->addWidget(toggleText);
    toggleRow->addStretch();
    assign->addLayout(toggleRow);
    // Has to be in place before fillAssignees() is called, which does nothing while this is null.
    m_assignees = new QVBoxLayout;
    m_assignees->setContentsMargins(0, 0, 0, 0);
    assign->addLayout(m_assignees);
    fillAssignees();

    // The header row is not counted. 13 parsed rows are 12 data rows, so the text says "First 5 of
    // 12 rows" and 5 are shown; 4 parsed rows give "First 3 rows" and 3 are shown.
    const qsizetype dataRows = m_c.parsedRows().size() - 1;
    const QString count = dataRows <= 5 ? QString::number(dataRows) : QStringLiteral("5 of %1").arg(dataRows);
    auto [preview, previewText] = section(QStringLiteral("Data preview"),
                                          QStringLiteral("First ") + count + QStringLiteral(" rows from your file."));
    m_previewDescription = previewText;
    const int shown = int(qMin<qsizetype>(dataRows, 5));
    auto *table = new QTableWidget(shown, int(names.size()));
    table->setObjectName(QStringLiteral("previewTable"));
    table->setHorizontalHeaderLabels(names);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFixedHeight(240);
    table->setStyleSheet(QStringLiteral("QHeaderView::section{background:#F8FAFC;color:#64748B;font-weight:600;border:none;"
                                        "padding:6px;}QTableWidget{font-size:12px;color:#334155;border:none;}"));
    for (int r = 0; r < shown; ++r) {
        // r + 1 skips the header. The columns follow the names, so a short row is filled up with
        // empty cells and cells beyond the last name are left out.
        const QStringList &row = m_c.parsedRows().at(r + 1);
        for (int col = 0; col < names.size(); ++col)
            table->setItem(r, col, new QTableWidgetItem(col < row.size() ? row.at(col) : QString()));
    }
    preview->addWidget(table);

    m_submit = importButton(QStringLiteral("Submit import"));
    m_submit->setObjectName(QStringLiteral("submitImport"));
    m_submit->setFixedWidth(180);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_submit);
    layout->addLayout(buttons);
    layout->addStretch();
    // fillAssignees() has already run this once, but m_submit was still null then, so the button
    // gets its action here.
    refreshChoices();
}

// The assignment card's users: the failure with Retry, "No assignable users"
// once the whole list was read empty, else one chip per user.
void MapAssignPreviewDesktop::fillAssignees()
{
    // There is no place for users while the page shows its "No data parsed" line.
    if (!m_assignees)
        return;
    // Later: the Retry that started a new read may be what is being emptied.
    clearLayoutLater(m_assignees);
    // Dropped together with the layout's content, so refreshChoices() cannot reach chips that are
    // waiting to be deleted.
    m_chips.clear();
    // Retry can be pressed much later, so it holds a weak pointer and does nothing once the
    // controller is gone.
    const QPointer<BulkImportController> users(&m_c);
    if (dtPlaceSectionFailure(m_assignees, QStringLiteral("assignable users"), m_c.usersFailure(), [users] {
            if (users)
                [[maybe_unused]] auto again = users->fetchAssignableUsers();
        })) {
        // "No assignable users" only after the whole list was read.
    } else if (m_c.assignableUsers.isEmpty()) {
        m_assignees->addWidget(importText(QStringLiteral("No assignable users \u2014 auto-assignment is unavailable."),
                                          12, QStringLiteral("#677489")));
    } else {
        auto *chipBox = new QWidget;
        auto *chips = new FlowLayout(chipBox, 8, 8);
        chips->setContentsMargins(0, 0, 0, 0);
        for (const AssignableUser &user : m_c.assignableUsers) {
            // A user without a name is shown by email. Qt reads an ampersand in a button's text as
            // a shortcut mark, which is why the text goes through mnemonicSafe().
            auto *chip = new QPushButton(platform::mnemonicSafe(user.name.isEmpty() ? user.email : user.name));
            chip->setCheckable(true);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(QStringLiteral(
                "QPushButton{border:1px solid #CBD5E1;border-radius:14px;padding:5px 12px;color:#334155;background:white;}"
                "QPushButton:checked{border-color:#2196F3;color:#2196F3;background:#EFF6FF;}"));
            keepPillRound(chip, 14);
            // The handler keeps a copy of the id, because user refers into a list that a later
            // fetch may replace. clicked is not sent by setChecked(), so showing the chosen state
            // never toggles a member.
            const qint64 id = user.intId();
            connect(chip, &QPushButton::clicked, this, [this, id] { m_c.toggleMember(id); });
            chips->addWidget(chip);
            m_chips.append(chip);
        }
        m_assignees->addWidget(chipBox);
    }
    // New chips start unchecked; this marks the members already chosen.
    refreshChoices();
}

// Brings the widgets in line with the controller and creates none. It can run while the body is
// empty or half built, so each part copes with its widgets being absent.
void MapAssignPreviewDesktop::refreshChoices()
{
    const QMap<int, ColumnMappingEntry> mapping = m_c.columnMapping();
    for (int i = 0; i < m_boxes.size(); ++i) {
        QComboBox *box = m_boxes.at(i);
        const QSignalBlocker block(box);
        // A column without an entry and an attribute missing from the options both give -1, and
        // the box then falls back to its first option.
        const int index = mapping.contains(i) ? box->findText(mapping.value(i).attribute) : -1;
        box->setCurrentIndex(index < 0 ? 0 : index);
    }
    // Chip n stands for user n. The second bound keeps at(n) in range when a shorter user list has
    // arrived but the chips still come from the longer one.
    for (int n = 0; n < m_chips.size() && n < m_c.assignableUsers.size(); ++n) {
        const QSignalBlocker block(m_chips.at(n));
        const bool chosen = m_c.assigneeIds.values().contains(m_c.assignableUsers.at(n).intId());
        m_chips.at(n)->setChecked(chosen);
        // A chosen member's chip carries a check mark.
        if (chosen)
            app_icon::setIcon(m_chips.at(n), QStringLiteral("check_mark"), 14, QColor(kImportBlue));
        else
            m_chips.at(n)->setIcon(QIcon());
    }
    if (m_autoAssign) {
        const QSignalBlocker block(m_autoAssign);
        m_autoAssign->setChecked(m_c.isAutoAssignEnabled());
    }
    if (m_submit) {
        m_submit->setLoading(m_c.isUploading());
        // Taking the action away during the upload keeps a second press from starting a second
        // submit.
        if (m_c.isUploading())
            m_submit->setAction({});
        else
            m_submit->setAction([this] { [[maybe_unused]] auto submitting = submit(); });
    }
}

QCoro::Task<void> MapAssignPreviewDesktop::submit()
{
    if (!m_c.triggerMappingValidation()) {
        customSnackBar(this, QStringLiteral("Map at least the Name column before submitting."), ToastType::failed);
        co_return;
    }
    // The user can leave the page during the upload, so weak pointers are taken before the wait.
    // After it, no member may be touched until both are found alive.
    QPointer<MapAssignPreviewDesktop> alive(this);
    const QPointer<BulkImportController> c(&m_c);
    const bool ok = co_await m_c.submitImport(m_source);
    if (!alive || !c)
        co_return;
    if (ok) {
        customSnackBar(this, QStringLiteral("Import submitted successfully"), ToastType::success);
        if (auto *nav = bulkImportNav()) {
            // One pop leaves this page and the other the file or sheet page that opened it, so the
            // user is back where the import was started. They come last because the page may go
            // with them.
            nav->pop();
            nav->pop();
        }
    } else {
        // After a failure the page and its choices stay, so the user can submit again.
        const QString error = m_c.uploadError();
        customSnackBar(this, error.isEmpty() ? QStringLiteral("Import failed") : error, ToastType::failed);
    }
}

// value() returns null for a column outside the list, where at() would fail.
QComboBox *MapAssignPreviewDesktop::attributeBox(int column) const { return m_boxes.value(column); }
QAbstractButton *MapAssignPreviewDesktop::submitButton() const { return m_submit; }
QString MapAssignPreviewDesktop::previewDescription() const
{
    // Empty while the body has no preview card.
    return m_previewDescription ? m_previewDescription->text() : QString();
}
