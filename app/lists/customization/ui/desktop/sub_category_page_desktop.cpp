/*
 * Shows one option list on the desktop and lets permitted users change it. The constructor builds
 * the fixed parts once and passes rebuild() as a callback to startSubCategoryPage(). rebuild()
 * reads the shared controller's state, decides which parts are visible and makes new rows from
 * visibleItems. Row buttons send changes to that controller, either directly or through a dialog,
 * and the destructor sends a delayed save that is still waiting.
 */
#include "app/lists/customization/ui/desktop/sub_category_page_desktop.h"
#include "platform/text/plain_labels.h"

#include "app/ui_kit/widgets/small_views.h"

#include "app/auth/access/access_controller.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/customization/ui/desktop/sub_category_item_add_desktop.h"
#include "app/lists/customization/ui/option_list_parts.h"
#include "app/lists/customization/ui/reorderable_rows.h"
#include "app/lists/table/dt_dialog.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace CustomizationSubCategoryExt;

namespace {

const QColor kPage{0xF1, 0xF5, 0xF9};
const QColor kHover{0xF8, 0xFA, 0xFC};
const QColor kSubCategoryPageDesktopBlue{0x21, 0x96, 0xF3};
const QColor kSubCategoryPageDesktopGreen{0x16, 0xA3, 0x4A};
const QColor kSubCategoryPageDesktopRed{0xDB, 0x00, 0x00};
const QColor kSubCategoryPageDesktopInk{0x1B, 0x1B, 0x1B};

// One entry: white, light grey while hovered, a rule above all but the
// first; its actions show only while hovered.
class EntryRow : public QWidget
{
public:
    EntryRow(bool first, QWidget *parent) : QWidget(parent), m_first(first) { setAttribute(Qt::WA_Hover); }
    // The row does not take ownership here; buildRow() creates the actions as a child of the row,
    // which deletes them with it.
    void setActions(QWidget *actions)
    {
        m_actions = actions;
        // A new row is not hovered, so its actions are hidden explicitly. Without this they would
        // appear together with the row and stay until the pointer had entered and left it.
        if (m_actions)
            m_actions->setVisible(m_hovered);
    }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        setHovered(true);
        QWidget::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        setHovered(false);
        QWidget::leaveEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_hovered ? kHover : QColor(Qt::white));
        if (!m_first)
            painter.fillRect(QRect(0, 0, width(), 1), widget_style::kBorder);
    }

private:
    void setHovered(bool hovered)
    {
        m_hovered = hovered;
        if (m_actions)
            m_actions->setVisible(hovered);
        update();
    }

    bool m_first;
    bool m_hovered = false;
    QWidget *m_actions = nullptr;
};

// The tip serves three purposes: tooltip, accessible name, and the key by which rowAction() finds
// the button. Changing its text at a call breaks lookups that use the old one.
QToolButton *actionIcon(const QString &tip, const QString &icon, const QColor &tint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    app_icon::setIcon(button, icon, 18, tint);
    button->setFixedSize(32, 32);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setStyleSheet(u"QToolButton { border: none; border-radius: 6px; }"
                          "QToolButton:hover { background: #EEF2F7; }"_s);
    return button;
}

} // namespace

SubCategoryPageDesktop::SubCategoryPageDesktop(CustomizationSubCategory sub, CustomizationCategory category,
                                               QWidget *parent)
    : QWidget(parent), m_sub(sub), m_category(category), m_controller(&SubCategoryController::ensureRegistered())
{
    // A plain child widget does not paint its own background by default; this makes Qt fill it
    // with the palette's Window colour set below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPage);
    setPalette(palette);

    QWidget *page = addScrollingBody(this);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);

    // Breadcrumb: back arrow, "Customization", "/", the title.
    auto *crumb = new QHBoxLayout;
    crumb->setSpacing(6);
    auto *arrow = new QToolButton(page);
    app_icon::setIcon(arrow, u"back"_s, 18, widget_style::kSlate600);
    arrow->setAutoRaise(true);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->setAccessibleName(u"Back"_s);
    arrow->setStyleSheet(u"QToolButton { border: none; }"_s);
    connect(arrow, &QToolButton::clicked, this, [this] { back(); });
    m_back = arrow;
    auto *link = new QPushButton(u"Customization"_s, page);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(widget_style::uiFont(14, 500));
    link->setStyleSheet(u"QPushButton { color: #2196F3; border: none; padding: 0; }"
                        "QPushButton:hover { text-decoration: underline; }"_s);
    connect(link, &QPushButton::clicked, this, [this] { back(); });
    auto *slash = new QLabel(u"/"_s, page);
    slash->setStyleSheet(u"color: #94A3B8;"_s);
    auto *crumbTitle = new QLabel(title(sub), page);
    crumbTitle->setFont(widget_style::uiFont(14, 700));
    crumbTitle->setStyleSheet(u"color: #1B1B1B;"_s);
    crumb->addWidget(arrow);
    crumb->addWidget(link);
    crumb->addWidget(slash);
    crumb->addWidget(crumbTitle);
    crumb->addStretch(1);
    column->addLayout(crumb);

    // The skeleton or the panel, each only as tall as it needs.
    m_skeleton = new CustomizationSubCategoryDesktopSkeleton(8, page);
    column->addWidget(m_skeleton);

    m_panel = new CardSurface(page);
    auto *panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(24, 20, 24, 24);
    panel->setSpacing(16);
    auto *header = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *panelTitle = new QLabel(title(sub), m_panel);
    panelTitle->setFont(widget_style::uiFont(20, 700));
    panelTitle->setStyleSheet(u"color: #1B1B1B;"_s);
    // The qualified name is needed: inside its own initialiser, description already means the new
    // label pointer and hides the function of the same name.
    auto *description = new QLabel(CustomizationSubCategoryExt::description(sub), m_panel);
    description->setFont(widget_style::uiFont(13));
    description->setStyleSheet(u"color: #677489;"_s);
    texts->addWidget(panelTitle);
    texts->addWidget(description);
    header->addLayout(texts, 1);
    // The button sits in a wrapper so that rebuild() can hide the whole slot and addButton() can
    // tell from it whether adding is offered.
    m_addSlot = new QWidget(m_panel);
    auto *addRow = new QHBoxLayout(m_addSlot);
    addRow->setContentsMargins(0, 0, 0, 0);
    addRow->addWidget(new DtPrimaryButton(DtGlyph::Plus, u"Add New"_s, [this] { openAddDialog(); }, 40, m_addSlot));
    header->addWidget(m_addSlot, 0, Qt::AlignTop);
    panel->addLayout(header);

    // The bar works on the controller's own search text, which loading another list neither clears
    // nor applies.
    m_search = new DtSearchBar(
        m_controller->searchController,
        [this](const QString &text) {
            if (m_controller)
                m_controller->onSearchChanged(text);
        },
        u"Search…"_s, 40, std::nullopt, m_panel);
    panel->addWidget(m_search);

    auto *spinner = new LoadingSpinner(m_panel);
    spinner->setColor(kSubCategoryPageDesktopBlue);
    spinner->setDiameter(28);
    spinner->setFixedHeight(80);
    m_spinner = spinner;
    panel->addWidget(spinner, 0, Qt::AlignHCenter);

    m_listBlock = new QFrame(m_panel);
    // The object name ties the style rule to this frame alone. A rule without a selector would
    // also reach the child widgets and draw borders around labels and buttons in the rows.
    m_listBlock->setObjectName(u"listBlock"_s);
    m_listBlock->setStyleSheet(u"#listBlock { border: 1px solid #E2E8F0; border-radius: 8px; background: white; }"_s);
    auto *block = new QVBoxLayout(m_listBlock);
    // The 1 px margin keeps the rows, which fill their whole rectangle, from painting over the
    // frame's border.
    block->setContentsMargins(1, 1, 1, 1);
    m_rows = new ReorderableRows(m_listBlock);
    block->addWidget(m_rows);
    panel->addWidget(m_listBlock);

    // A list titled "Sources" would read "No sources yet."
    m_empty = new QLabel(u"No "_s + title(sub).toLower() + u" yet."_s, m_panel);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(widget_style::uiFont(14));
    m_empty->setStyleSheet(u"color: #677489; padding: 32px;"_s);
    panel->addWidget(m_empty);
    m_failure = optionListFailurePanel(m_controller, sub, category, m_panel);
    panel->addWidget(m_failure);
    column->addWidget(m_panel);
    column->addStretch(1);

    // This comes last because rebuild(), passed here, uses the widgets created above.
    startSubCategoryPage(this, m_controller, m_rows, m_mayChange, &SubCategoryController::mayChangeOptionLists,
                         [this] { rebuild(); }, false, sub, category);
}

SubCategoryPageDesktop::~SubCategoryPageDesktop()
{
    // A page without a waiting change sends nothing. The task is not awaited, since a destructor
    // cannot suspend; a QCoro coroutine runs on after its task object is dropped, and this one
    // belongs to the controller, not to the page.
    if (m_controller && m_controller->hasPendingSync())
        m_controller->syncImmediate();
}

void SubCategoryPageDesktop::back()
{
    // Without a registered navigation controller this does nothing.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->pop();
}

bool SubCategoryPageDesktop::showsSkeleton() const
{
    // isHidden() tells whether this widget itself was hidden. isVisible() would also be false
    // while the window around it is not shown, and so could not answer the question before then.
    return !m_skeleton->isHidden();
}

bool SubCategoryPageDesktop::showsSpinner() const
{
    // During a first load rebuild() marks the spinner visible although the panel around it is
    // hidden. The skeleton is therefore checked first, and the answer is false.
    return !showsSkeleton() && !m_spinner->isHidden();
}

bool SubCategoryPageDesktop::showsEmptyText() const
{
    return !showsSkeleton() && !m_empty->isHidden();
}

QString SubCategoryPageDesktop::emptyText() const
{
    return m_empty->text();
}

// Gives the full labels from the controller, not the shortened text drawn in the rows, and an
// empty list while the list block is hidden.
QStringList SubCategoryPageDesktop::rowLabels() const
{
    QStringList labels;
    if (m_controller && !m_listBlock->isHidden())
        for (const DropdownOptionModel &entry : m_controller->visibleItems)
            labels.append(entry.label);
    return labels;
}

QAbstractButton *SubCategoryPageDesktop::addButton() const
{
    // Null while adding is not offered.
    return m_addSlot->isHidden() ? nullptr : m_addSlot->findChild<DtPrimaryButton *>();
}

QWidget *SubCategoryPageDesktop::rowFor(int id) const
{
    for (int i = 0; i < m_rows->count(); ++i) {
        QWidget *row = m_rows->row(i);
        // Rows are found by the id that buildRow() stored on them, since a row's position changes
        // with reordering and searching.
        if (row && row->property("entryId").toInt() == id)
            return row;
    }
    return nullptr;
}

// Also finds buttons that are hidden because the row is not hovered. The result is null if the row
// has no such button: "Set as default" is missing on the default entry, and restricted entries
// have no actions.
QAbstractButton *SubCategoryPageDesktop::rowAction(int id, const QString &tip) const
{
    QWidget *row = rowFor(id);
    if (!row)
        return nullptr;
    for (QToolButton *button : row->findChildren<QToolButton *>())
        if (button->toolTip() == tip)
            return button;
    return nullptr;
}

QStringList SubCategoryPageDesktop::rowBadges(int id) const
{
    QStringList badges;
    if (QWidget *row = rowFor(id))
        for (const OptionBadge *badge : row->findChildren<OptionBadge *>())
            badges.append(badge->text());
    return badges;
}

// Works from the controller's current state alone, apart from what m_held keeps about the rows
// shown, so it can be run again after any change.
void SubCategoryPageDesktop::rebuild()
{
    if (!m_controller)
        return;
    const bool loading = m_controller->isLoading();
    // The skeleton only for a first load; entries of another list still held
    // give the panel with its spinner.
    const bool skeleton = loading && m_controller->allItems.isEmpty();
    m_skeleton->setVisible(skeleton);
    m_panel->setVisible(!skeleton);
    const bool hasEntries = !m_controller->visibleItems.isEmpty();
    // "No ... yet." only after a load that worked.
    const bool failed = showOptionListFailure(m_failure, *m_controller);
    // Adding needs the permission, a list that is not an import mapping, and no standing load
    // failure.
    m_addSlot->setVisible(m_mayChange && !isImportMapping(m_sub) && !failed);
    m_search->setVisible(!failed);
    m_spinner->setVisible(loading);
    // The list read again after a save keeps its rows, and the reader's
    // place in them, beside the spinner.
    const bool kept = keepsRowsAcrossLoad(m_held, *m_controller, m_sub);
    // Reloading the same list after a save gives loading = true and kept = true, so waiting is
    // false and the rows stay. With kept = false they are hidden until the load ends.
    const bool waiting = loading && !kept;
    m_listBlock->setVisible(!waiting && !failed && hasEntries);
    m_empty->setVisible(!loading && !failed && !hasEntries);

    // The two lists run in parallel: handles[i] is the grip that drags rows[i], so both must grow
    // in the same pass.
    QList<QWidget *> rows;
    QList<QWidget *> handles;
    int position = 0;
    for (const DropdownOptionModel &entry : m_controller->visibleItems) {
        QWidget *handle = nullptr;
        rows.append(buildRow(position++, entry, &handle));
        handles.append(handle);
    }
    // Dragging depends on the permission alone. A restricted entry has no action buttons, yet its
    // grip is passed on like the others.
    m_rows->setDragEnabled(m_mayChange);
    m_rows->setRows(rows, handles);
}

// Builds one row without a parent, to be placed by m_rows, and returns its grip through handle.
// The position serves only to leave out the rule above the first row.
QWidget *SubCategoryPageDesktop::buildRow(int position, const DropdownOptionModel &entry, QWidget **handle)
{
    auto *row = new EntryRow(position == 0, nullptr);
    row->setProperty("entryId", entry.id);
    row->setFixedHeight(52);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 0, 12, 0);
    line->setSpacing(10);

    QLabel *grip = app_icon::view(u"drag"_s, 20, widget_style::kSlate400, row);
    *handle = grip;
    line->addWidget(grip);

    auto *label = platform::plainLabel({}, row);
    label->setFont(widget_style::uiFont(14, 600));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, entryLabelColor(entry, kSubCategoryPageDesktopInk));
    label->setPalette(palette);
    // Shortens the label to 420 px. The font has to be set before this, because the label's own
    // metrics measure the text; the tooltip keeps the full label.
    label->setText(label->fontMetrics().elidedText(entry.label, Qt::ElideRight, 420));
    label->setToolTip(entry.label);
    line->addWidget(label);
    if (entry.isDefault)
        line->addWidget(new OptionBadge(u"Default"_s, kSubCategoryPageDesktopBlue, OptionBadge::Look::Outlined, row));
    if (entry.isRestricted)
        line->addWidget(new OptionBadge(restrictedBadgeText(m_sub, entry), kSubCategoryPageDesktopGreen, OptionBadge::Look::Outlined, row));
    line->addStretch(1);

    // Restricted entries get no buttons, whoever is signed in. The default entry keeps Edit and
    // Delete and loses only the star.
    if (m_mayChange && !entry.isRestricted) {
        auto *actions = new QWidget(row);
        auto *actionsRow = new QHBoxLayout(actions);
        actionsRow->setContentsMargins(0, 0, 0, 0);
        actionsRow->setSpacing(2);
        const int id = entry.id;
        if (!entry.isDefault) {
            QToolButton *star = actionIcon(u"Set as default"_s, u"star"_s, widget_style::kHintGrey, actions);
            // The id is captured by value, since entry refers to an element of visibleItems that
            // may have changed or gone by the time of the click. This click asks for no immediate
            // save, so the change goes out with the controller's delayed one.
            connect(star, &QToolButton::clicked, this, [this, id] {
                if (m_controller)
                    m_controller->setDefaultItem(id);
            });
            actionsRow->addWidget(star);
        }
        QToolButton *edit = actionIcon(u"Edit"_s, dtGlyphName(DtGlyph::Edit), kSubCategoryPageDesktopBlue, actions);
        // Capturing entry copies the whole model, so the dialog starts from the values this row
        // was built with.
        connect(edit, &QToolButton::clicked, this, [this, entry] { openAddDialog(entry); });
        actionsRow->addWidget(edit);
        QToolButton *remove = actionIcon(u"Delete"_s, dtGlyphName(DtGlyph::Delete), kSubCategoryPageDesktopRed, actions);
        connect(remove, &QToolButton::clicked, this, [this, entry] { confirmDelete(entry); });
        actionsRow->addWidget(remove);
        line->addWidget(actions);
        row->setActions(actions);
    }
    return row;
}

QCoro::Task<void> SubCategoryPageDesktop::openAddDialog(std::optional<DropdownOptionModel> item)
{
    // No item opens the dialog for adding, an item opens it for editing. Nothing follows the
    // await, so the page may be gone by then.
    co_await SubCategoryItemAddDesktop::open(this, std::move(item));
}

// The item is taken by value because the coroutine outlives the click: a rebuild while the
// question is open may delete the button along with the copy its handler holds.
QCoro::Task<void> SubCategoryPageDesktop::confirmDelete(DropdownOptionModel item)
{
    const QPointer<SubCategoryPageDesktop> self(this);
    auto asking = dtConfirmDelete(this, {u"Delete item"_s, u"Delete \"%1\"? This cannot be undone."_s.arg(item.label)},
                                  DtConfirmLook::FilledButton, u"deleteItemAlert"_s);
    const bool confirmed = co_await asking;
    // The page or the controller may have gone while the question was open, so both are checked
    // again before the entry is removed.
    if (!self || !confirmed || !m_controller)
        co_return;
    m_controller->deleteItem(item.id);
    // Saves at once without waiting for the delay. The result is ignored because the controller
    // itself tells whether the deletion was saved.
    co_await m_controller->syncImmediate();
}
