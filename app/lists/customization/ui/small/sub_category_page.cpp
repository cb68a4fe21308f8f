/*
 * Shows one option list as cards with search, reordering and per-entry buttons, and redraws itself
 * whole from the controller's state. The constructor makes the widgets and hands rebuild() to
 * startSubCategoryPage() as a callback. rebuild() decides which parts are visible, then has
 * buildRow() make a new card for each visible entry and trailingFor() the buttons at its end.
 * Button clicks go to the controller or open the add and edit sheet. Because cards do not outlive
 * a rebuild, what must carry over is kept by entry id in the page: the rows fading out and the
 * button widths shown last.
 */
#include "app/lists/customization/ui/small/sub_category_page.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/plain_labels.h"

#include "app/ui_kit/forms/page_frame.h"

#include "platform/clock/clock.h"
#include "platform/clock/delay.h"

#include "app/auth/access/access_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/customization/ui/option_list_parts.h"
#include "app/lists/customization/ui/reorderable_rows.h"
#include "app/lists/customization/ui/small/sub_category_item_add.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace CustomizationSubCategoryExt;

namespace {

const QColor kSubCategoryPageBlue{0x21, 0x96, 0xF3};
const QColor kSubCategoryPageGreen{0x00, 0x90, 0x56};
const QColor kRed{0xDB, 0x00, 0x00};
const QColor kFaint{0x9E, 0x9E, 0x9E};

// The card of one entry; raised more while its action row is open.
class EntryCard : public QWidget
{
public:
    // The raised state is fixed for the card's lifetime; opening or closing the actions shows only
    // through a new card.
    EntryCard(bool raised, QWidget *parent) : QWidget(parent), m_raised(raised) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the shadow, which is drawn first and moved down by 1 or 2 px.
        // In the 64 px row the white card is 56 px high, with 4 px free below it.
        const QRectF card = QRectF(rect()).adjusted(16, 4, -16, -4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, m_raised ? 28 : 14));
        painter.drawRoundedRect(card.translated(0, m_raised ? 2 : 1), 10, 10);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(card, 10, 10);
    }

private:
    bool m_raised;
};

// The buttons at the right end of a row, in a box whose width moves from
// what the row showed before (the "more" button, the action row, the eye)
// to what it shows now over kFadeMs, so the action row slides open and shut.
// The buttons keep their size and stand at the box's right edge; the part
// not yet open is clipped.
class SlidingBox : public QWidget
{
public:
    SlidingBox(QWidget *content, int fromWidth, QWidget *parent) : QWidget(parent), m_content(content)
    {
        content->setParent(this);
        const QSize full = content->sizeHint();
        content->resize(full);
        setFixedHeight(full.height());
        setObjectName(u"rowTrailing"_s);
        // A negative start width means that no earlier width is known, so the box stands open at
        // once. Zero is a real width, left by a row that had no buttons, and slides open from
        // nothing.
        if (fromWidth == full.width() || fromWidth < 0) {
            setFixedWidth(full.width());
            return;
        }
        setFixedWidth(fromWidth);
        auto *animation = new QVariantAnimation(this);
        animation->setStartValue(fromWidth);
        animation->setEndValue(full.width());
        animation->setDuration(SubCategoryPage::kFadeMs);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &width) { setFixedWidth(width.toInt()); });
        platform::Clock::startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    // Keeps the right edges together, so the x position is negative while the box is narrower than
    // its content. With four 34 px buttons (136 px) in a box still 34 px wide, x is -102 and just
    // the last button shows.
    void resizeEvent(QResizeEvent *) override { m_content->move(width() - m_content->width(), 0); }

private:
    QWidget *m_content;
};

// The name serves as tooltip and as accessible name, and rowButton() finds buttons by the latter,
// so rewording one changes what callers must ask for. The 17 px radius is half the 34 px side,
// which makes the hover ground round.
QToolButton *iconButton(const QString &icon, const QColor &tint, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    app_icon::setIcon(button, icon, 20, tint);
    button->setFixedSize(34, 34);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setStyleSheet(u"QToolButton { border: none; border-radius: 17px; }"
                          "QToolButton:hover { background: #F1F5F9; }"_s);
    return button;
}

// The round blue add button.
class RoundAddButton : public QAbstractButton
{
public:
    explicit RoundAddButton(QWidget *parent) : QAbstractButton(parent)
    {
        setFixedSize(56, 56);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(u"Add"_s);
        setToolTip(u"Add"_s);
        app_icon::markIcon(this, u"plus"_s);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 40));
        // The shadow is the same 52 px circle as the disc, 2 px lower: it spans 4 to 56 vertically
        // and the disc 2 to 54, so both fit the 56 px button.
        painter.drawEllipse(QRectF(rect()).adjusted(2, 4, -2, 0));
        painter.setBrush(kSubCategoryPageBlue);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        app_icon::paint(painter, QRectF(rect()).adjusted(17, 17, -17, -17), u"plus"_s, Qt::white);
    }
};

} // namespace

SubCategoryPage::SubCategoryPage(CustomizationSubCategory sub, CustomizationCategory category, QWidget *parent)
    : QWidget(parent), m_sub(sub), m_category(category), m_controller(&SubCategoryController::ensureRegistered())
{
    paintPageGround(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = title(sub);
    bar.showBackButton = true;
    m_appBar = new CustomAppBar(std::move(bar), this);
    column->addWidget(m_appBar);

    auto *heading = new QVBoxLayout;
    heading->setContentsMargins(16, 16, 16, 8);
    heading->setSpacing(4);
    auto *headingTitle = new QLabel(title(sub), this);
    headingTitle->setFont(widget_style::uiFont(22, 700));
    heading->addWidget(headingTitle);
    auto *description = new QLabel(CustomizationSubCategoryExt::description(sub), this);
    description->setFont(widget_style::uiFont(14));
    description->setStyleSheet(u"color: #677489;"_s);
    description->setWordWrap(true);
    heading->addWidget(description);
    column->addLayout(heading);

    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 8, 16, 4);
    // The page does not own the controller, so the callback checks the guarded pointer at each
    // change of the text.
    m_search = new InlineSearchBar(
        m_controller->searchController,
        [this](const QString &text) {
            if (m_controller)
                m_controller->onSearchChanged(text);
        },
        u"Search"_s, {}, false, u"assets/svg/filter.svg"_s, 8, this);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);

    m_headerRow = new QWidget(this);
    auto *headerRow = new QHBoxLayout(m_headerRow);
    headerRow->setContentsMargins(20, 8, 20, 4);
    auto *active = new QLabel(u"Active"_s, m_headerRow);
    auto *drag = new QLabel(u"Drag to reorder"_s, m_headerRow);
    for (QLabel *label : {active, drag}) {
        label->setFont(widget_style::uiFont(12, 500));
        label->setStyleSheet(u"color: #9E9E9E;"_s);
    }
    drag->setObjectName(u"dragHint"_s);
    headerRow->addWidget(active);
    headerRow->addStretch(1);
    headerRow->addWidget(drag);
    column->addWidget(m_headerRow);

    m_loading = new AppBarLoadingIndicator(this);
    column->addWidget(m_loading, 0, Qt::AlignHCenter);

    EmptyStateWidget::Options empty;
    empty.imagePath = SubCategoryController::imageSelector(sub);
    empty.iconColor = kFaint;
    m_empty = new EmptyStateWidget(u"No "_s + title(sub), empty, this);
    column->addWidget(m_empty, 1);
    m_failure = optionListFailurePanel(m_controller, sub, category, this);
    column->addWidget(m_failure, 1);

    // The list, the empty state and the failure panel have the same stretch in the column, so
    // whichever is shown takes the free height. rebuild() never shows the list and the empty state
    // together.
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *listBox = new QWidget;
    listBox->setAutoFillBackground(false);
    auto *listColumn = new QVBoxLayout(listBox);
    listColumn->setContentsMargins(0, 4, 0, 88); // room under the last entry for the add button
    m_rows = new ReorderableRows(listBox);
    listColumn->addWidget(m_rows);
    listColumn->addStretch(1);
    m_scroll->setWidget(listBox);
    column->addWidget(m_scroll, 1);

    // Left out of the column layout on purpose: the button floats over the list, so
    // placeAddButton() has to position it by hand.
    m_add = new RoundAddButton(this);
    connect(m_add, &QAbstractButton::clicked, this, [this] { SubCategoryItemAdd::show(this, m_sub); });

    // Has to stay last: rebuild(), passed here as the callback, uses the widgets made above
    // without checking them for null.
    startSubCategoryPage(this, m_controller, m_rows, m_mayChange, &SubCategoryPage::mayChangeHere, [this] { rebuild(); },
                         true, sub, category);
}

SubCategoryPage::~SubCategoryPage()
{
    // The controller can be gone before the page, hence the check. Without this step a change made
    // just before leaving would still be waiting when the page closes.
    if (m_controller && m_controller->hasPendingSync())
        m_controller->syncImmediate();
}

// Static because its address is passed to startSubCategoryPage() as a plain function.
bool SubCategoryPage::mayChangeHere()
{
    return !AccessController::ensureRegistered().isMasterAdmin();
}

// This and the next three read the widget's own hidden flag, which rebuild() sets, and not
// isVisible(), which would be false for everything while the page itself is not on screen.
bool SubCategoryPage::showsSearch() const
{
    return !m_search->isHidden();
}

bool SubCategoryPage::showsAddButton() const
{
    return !m_add->isHidden();
}

bool SubCategoryPage::showsEmptyState() const
{
    return !m_empty->isHidden();
}

bool SubCategoryPage::showsLoading() const
{
    return !m_loading->isHidden();
}

QStringList SubCategoryPage::rowLabels() const
{
    QStringList labels;
    if (!m_controller)
        return labels;
    // An entry being deleted stays in visibleItems until its fade has ended, so it is left out
    // here by its id.
    for (const DropdownOptionModel &entry : m_controller->visibleItems)
        if (!m_fading.contains(entry.id))
            labels.append(entry.label);
    return labels;
}

QAbstractButton *SubCategoryPage::rowButton(int id, const QString &name) const
{
    // The cards carry an entryId too, but the search is limited to tool buttons. Visibility is
    // tested relative to the rows, so a button is also found while the page is not shown. Null
    // when the entry has no such button now, such as "Edit" while its action row is shut.
    const auto buttons = m_rows->findChildren<QToolButton *>();
    for (QToolButton *button : buttons)
        if (button->property("entryId").toInt() == id && button->accessibleName() == name && button->isVisibleTo(m_rows))
            return button;
    return nullptr;
}

// Safe to call at any time after construction, and repeatedly: visibility is worked out afresh
// from the controller, and the rows are replaced instead of updated.
void SubCategoryPage::rebuild()
{
    if (!m_controller)
        return;
    const bool loading = m_controller->isLoading();
    // The list read again after a save keeps its search and rows, and the
    // reader's place in them, under the loading bar.
    const bool kept = keepsRowsAcrossLoad(m_held, *m_controller, m_sub);
    // Waiting is a load with no rows worth keeping: search, header, list and add button are then
    // all hidden. With kept rows the loading bar shows above them and they stay in use.
    const bool waiting = loading && !kept;
    // The empty state only after a load that worked.
    const bool failed = showOptionListFailure(m_failure, *m_controller);
    const bool hasEntries = !failed && !m_controller->visibleItems.isEmpty();
    m_loading->setVisible(loading);
    // A search that matches nothing keeps its field, so the user can change
    // the text back; only a list with no entries at all goes without it.
    const bool hasAny = !failed && !m_controller->allItems.isEmpty();
    m_search->setVisible(!waiting && hasAny);
    m_headerRow->setVisible(!waiting && hasEntries);
    m_empty->setVisible(!loading && !failed && !hasEntries);
    m_scroll->setVisible(!waiting && hasEntries);

    // An empty list that was read successfully takes its first entry here.
    const bool emptyList = m_controller->isLoaded() && m_controller->allItems.isEmpty();
    // Tells a truly empty list from a search without matches. With five entries and no match,
    // hasEntries and emptyList are both false and the button is hidden; with no entries after a
    // successful load, emptyList is true and it shows. Import mappings never offer it.
    m_add->setVisible(!waiting && m_mayChange && !isImportMapping(m_sub) && (hasEntries || emptyList));
    // The button overlaps the list's corner and must lie above it to be seen and clicked.
    m_add->raise();
    placeAddButton();

    // The two lists run in parallel: the handle at an index belongs to the row at that index, so a
    // row without a handle still adds a null.
    QList<QWidget *> rows;
    QList<QWidget *> handles;
    for (const DropdownOptionModel &entry : m_controller->visibleItems) {
        QWidget *handle = nullptr;
        rows.append(buildRow(entry, &handle));
        handles.append(handle);
    }
    m_rows->setDragEnabled(true); // every role reorders; the new order is saved like any change
    m_rows->setRows(rows, handles);
}

// Makes the card without a parent, to be passed on to the rows widget, and returns through
// `handle` the icon the row is dragged by, or null for a fading row. A fading row returns early
// and so leaves its recorded button width as it was.
QWidget *SubCategoryPage::buildRow(const DropdownOptionModel &entry, QWidget **handle)
{
    auto *card = new EntryCard(entry.showActions, nullptr);
    card->setProperty("entryId", entry.id);
    card->setFixedHeight(64);
    if (m_fading.contains(entry.id)) {
        // Fading out during a delete: drawn empty.
        card->setAttribute(Qt::WA_TranslucentBackground);
        card->setProperty("fading", true);
        *handle = nullptr;
        return card;
    }
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(28, 8, 24, 8);
    row->setSpacing(8);
    QWidget *drag = app_icon::view(u"drag"_s, 20, QColor(0x94, 0xA3, 0xB8), card);
    *handle = drag;
    row->addWidget(drag);

    // The label takes the room the row leaves it and is cut with an
    // ellipsis only where that room ends (the action row opens beside it).
    auto *label = new ElidedLabel(entry.label, card);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setObjectName(u"optionLabel"_s);
    label->setFont(widget_style::uiFont(15, 500));
    QColor color = entryLabelColor(entry, QColor(0x2A, 0x2A, 0x2A));
    // Hidden wins over the entry's own colour, so a hidden entry looks grey whatever colour was
    // picked for it.
    if (entry.isHidden)
        color = widget_style::withOpacity(QColor(0x9E, 0x9E, 0x9E), 0.5);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setToolTip(entry.label);
    row->addWidget(label);
    if (entry.isDefault)
        row->addWidget(new OptionBadge(u"Default"_s, kSubCategoryPageBlue, OptionBadge::Look::Tinted, card));
    if (entry.isRestricted)
        row->addWidget(new OptionBadge(restrictedBadgeText(m_sub, entry), kSubCategoryPageGreen, OptionBadge::Look::Tinted, card));
    row->addStretch(1);
    QWidget *trailing = trailingFor(entry, card);
    const int shownWidth = trailing ? trailing->sizeHint().width() : 0;
    // The old width has to be read before the new one is stored below. Opening the actions of an
    // ordinary entry gives 34 as the start and 136 as the end; stored first, both would be 136 and
    // nothing would slide.
    if (trailing)
        row->addWidget(new SlidingBox(trailing, m_trailingWidths.value(entry.id, -1), card));
    m_trailingWidths.insert(entry.id, shownWidth);
    return card;
}

// Picks one of three sets: the open action row, the eye of an import mapping, or the "more" button
// that opens the actions. Null means no buttons, which buildRow() records as width 0. The box
// returned is taken over by a SlidingBox.
QWidget *SubCategoryPage::trailingFor(const DropdownOptionModel &entry, QWidget *parent)
{
    // A restricted entry is never changed here; a Master Admin only shows or
    // hides the import mappings' entries.
    if (entry.isRestricted || (!m_mayChange && !isImportMapping(m_sub)))
        return nullptr;
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const int id = entry.id;
    // The handlers outlive this call, so they hold the id by value and not the entry, which is a
    // reference into the controller's list. With the page as context object, the connections end
    // with it.
    const auto add = [&](const QString &icon, const QColor &tint, const QString &name, std::function<void()> action) {
        QToolButton *button = iconButton(icon, tint, name, box);
        button->setProperty("entryId", id);
        connect(button, &QToolButton::clicked, this, std::move(action));
        row->addWidget(button);
    };
    if (entry.showActions && m_mayChange) {
        // The default entry has no star, so its action row has three buttons (102 px) and not four
        // (136 px).
        if (!entry.isDefault)
            add(u"star"_s, kSubCategoryPageBlue, u"Make default"_s, [this, id] {
                if (m_controller)
                    m_controller->setDefaultItem(id);
            });
        // The sheet gets the entry as it was when the row was built; a reference could dangle by
        // the time of the click.
        const DropdownOptionModel copy = entry;
        add(u"edit"_s, kSubCategoryPageBlue, u"Edit"_s, [this, copy] { SubCategoryItemAdd::show(this, m_sub, copy); });
        add(u"delete"_s, kRed, u"Delete"_s, [this, id] { deleteEntry(id); });
        add(u"close"_s, widget_style::kHintGrey, u"Close"_s, [this, id] {
            if (m_controller)
                m_controller->toggleActions(id);
        });
    } else if (isImportMapping(m_sub)) {
        const QColor eye = entry.isHidden ? widget_style::withOpacity(widget_style::kHintGrey, 0.5) : kSubCategoryPageBlue;
        add(entry.isHidden ? u"eye_off_line"_s : u"eye_line"_s, eye, entry.isHidden ? u"Show"_s : u"Hide"_s,
            [this, id] { toggleEntryHidden(id); });
    } else {
        add(u"more_vertical"_s, widget_style::kHintGrey, u"More"_s, [this, id] {
            if (m_controller)
                m_controller->toggleActions(id);
        });
    }
    return box;
}

// Runs on past the page's end, so after the wait it may touch members only when `self` is still
// set. A second call for an id that is already fading does nothing.
QCoro::Task<void> SubCategoryPage::deleteEntry(int id)
{
    // No question asked: the row fades out, then the entry goes, once, also
    // when the page is left during the fade.
    if (m_fading.contains(id) || !m_controller)
        co_return;
    const QPointer<SubCategoryPage> self(this);
    const QPointer<SubCategoryController> controller(m_controller);
    m_fading.insert(id);
    // The row is looked up by id, since its index depends on the search and the order. Finding no
    // card is no error: the deletion goes on without a visible fade.
    for (int i = 0; i < m_rows->count(); ++i) {
        QWidget *card = m_rows->row(i);
        if (card && card->property("entryId").toInt() == id) {
            auto *fade = new QGraphicsOpacityEffect(card);
            card->setGraphicsEffect(fade);
            // The animation belongs to the effect and the effect to the card, so a rebuild during
            // the fade removes all three together.
            auto *animation = new QPropertyAnimation(fade, "opacity", fade);
            animation->setDuration(kFadeMs);
            animation->setStartValue(1.0);
            animation->setEndValue(0.0);
            platform::Clock::startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
        }
    }
    // Waits for the time and not for the animation's end, because a rebuild can destroy the
    // animation early and the entry must still be deleted.
    co_await platform::delay(kFadeMs);
    if (!controller)
        co_return;
    // Left in the set, the id would make later calls for it return at once, and an entry still in
    // the list would keep being drawn as fading.
    if (self)
        m_fading.remove(id);
    controller->deleteItem(id);
    controller->tellAfterSave(u"Deleted Successfully"_s);
    // A page that has gone sent what was waiting when it closed: this
    // change goes out now.
    if (!self)
        [[maybe_unused]] auto saving = controller->syncImmediate();
}

// Serves both directions: trailingFor() names the eye "Show" for a hidden entry and "Hide" for a
// shown one, and either click lands here.
void SubCategoryPage::toggleEntryHidden(int id)
{
    if (!m_controller)
        return;
    m_controller->toggleHidden(id);
    m_controller->tellAfterSave(u"Options updated successfully"_s);
}

void SubCategoryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

// Keeps 16 px to the right and bottom edges: on a page of 360 by 640 the 56 px button goes to 288,
// 568. It takes up the lowest 72 px, less than the 88 px left free under the last entry. Called on
// resize and from rebuild().
void SubCategoryPage::placeAddButton()
{
    m_add->move(width() - m_add->width() - 16, height() - m_add->height() - 16);
}
