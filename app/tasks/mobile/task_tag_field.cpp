/*
 * Shows a tag picker bound to state that lives elsewhere: the search text and the chosen names
 * come in by reference, the suggestions and the open flag belong to the controller. User actions
 * change that state, and the watchers set up in the constructor redraw from it through
 * rebuildChips and rebuildPanel. Typing goes to the controller, whose filtered tags come back as
 * rows. A click on a row ends in pick, and the create row gets there by way of createAndPick.
 */
#include "app/tasks/mobile/task_tag_field.h"

#include "app/tasks/mobile/task_choice_field.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/removable_chip.h"
#include "app/tasks/mobile/task_filter_sheet.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include "platform/json/json_read.h"
#include "platform/text/plain_labels.h"

#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The pixmap is 48 device pixels at ratio 2, so everything is drawn in 24 by 24 units. The colour
// comes from the hash of the name, so a name keeps its colour across rebuilds.
QIcon tagFieldHashIcon(const QString &name)
{
    QPixmap pixmap(48, 48);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(task_filter::tagColor(int(qHash(name))));
    p.drawRoundedRect(QRectF(0, 0, 24, 24), 5, 5);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, u"#"_s);
    return QIcon(pixmap);
}

} // namespace

namespace task_pages {

void clearRows(QWidget *holder)
{
    QLayout *layout = holder->layout();
    // takeAt hands the item over and returns null once the layout is empty, which ends the loop.
    // Deleting an item leaves its widget alone, so the two are handled apart; a stretch has no
    // widget. The holder must already have a layout.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace task_pages

TaskTagField::TaskTagField(TaskController &ctrl, platform::RxString &search, platform::RxList<QString> &selected,
                           int panelHeight, std::function<void()> onChosen, QWidget *parent)
    : QWidget(parent), m_ctrl(ctrl), m_search(search), m_selected(selected), m_onChosen(std::move(onChosen))
{
    setObjectName(u"taskTagField"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_chips = new QWidget(this);
    new FlowLayout(m_chips, 6, 6);
    column->addWidget(m_chips);

    m_input = new QLineEdit(this);
    lookLikeTaskField(m_input);
    m_input->setObjectName(u"tagSearch"_s);
    m_input->setPlaceholderText(u"Search tags"_s);
    m_input->setText(m_search());
    column->addWidget(m_input);
    // The arrow that opens and closes the list sits inside the field, at its
    // end; the text stops short of it.
    auto *inputEnd = new QHBoxLayout(m_input);
    inputEnd->setContentsMargins(0, 0, 6, 0);
    inputEnd->addStretch();
    m_toggle = new QToolButton(m_input);
    m_toggle->setObjectName(u"tagSuggestionsToggle"_s);
    m_toggle->setAutoRaise(true);
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    inputEnd->addWidget(m_toggle);
    m_input->setTextMargins(0, 0, 28, 0);

    m_panel = new QScrollArea(this);
    m_panel->setObjectName(u"tagSuggestions"_s);
    m_panel->setWidgetResizable(true);
    m_panel->setMaximumHeight(panelHeight);
    m_panel->setStyleSheet(u"#tagSuggestions { background: white; border: 1px solid #D1D5DB; border-radius: 8px; }"_s);
    m_rows = new QWidget;
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(0);
    m_panel->setWidget(m_rows);
    column->addWidget(m_panel);

    // textEdited fires for the user's typing and not for setText, so the search watcher below can
    // write into the input without starting another search.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_search.set(text);
        m_ctrl.searchTaskTags(text);
        m_ctrl.showTagSuggestions.set(true);
    });
    connect(m_toggle, &QToolButton::clicked, this, [this] {
        m_ctrl.showTagSuggestions.set(!m_ctrl.showTagSuggestions());
        m_input->clearFocus();
    });
    m_search.watch(this, [this] {
        // setText moves the cursor to the end. Without the comparison, a key typed in the middle
        // of the text would send the cursor there, since typing changes m_search too.
        if (m_input->text() != m_search())
            m_input->setText(m_search());
    });
    m_selected.watch(this, [this] {
        rebuildChips();
        rebuildPanel();
    });
    m_ctrl.filteredTaskTags.watch(this, [this] { rebuildPanel(); });
    m_ctrl.newTagText.watch(this, [this] {
        if (m_createsTags)
            rebuildPanel();
    });
    m_ctrl.showTagSuggestions.watch(this, [this] { rebuildPanel(); });
    rebuildChips();
    rebuildPanel();
}

QList<QAbstractButton *> TaskTagField::suggestionRows() const
{
    // isVisible is false for a child of a hidden parent, so before the field is on screen the
    // panel's state tells nothing and the built rows are returned. On screen, a closed panel gives
    // an empty list, although m_rowButtons still holds the rows last built.
    return m_panel->isVisible() || !isVisible() ? m_rowButtons : QList<QAbstractButton *>{};
}

// The name may refer to the string captured by the clicked row's handler. Adding it can rebuild
// the panel, and the string stays valid because clearRows defers the deletion of that row.
void TaskTagField::pick(const QString &name)
{
    if (!m_selected().contains(name))
        m_selected.add(name);
    m_search.set(QString());
    m_ctrl.newTagText.set(QString());
    m_ctrl.showTagSuggestions.set(false);
    m_input->clearFocus();
    if (m_onChosen)
        m_onChosen();
}

void TaskTagField::setCreatesTags(bool creates)
{
    m_createsTags = creates;
    rebuildPanel();
}

// The name is taken by value because the coroutine outlives the click that started it. Field and
// controller are held by QPointer, as either may be destroyed during the wait.
QCoro::Task<void> TaskTagField::createAndPick(QString name)
{
    if (m_creating || name.trimmed().isEmpty())
        co_return;
    m_creating = true;
    const QPointer<TaskTagField> self(this);
    const QPointer<TaskController> ctrl(&m_ctrl);
    auto ensuring = ctrl->ensureTaskTag(name);
    const LoadResult<QString> ensured = co_await ensuring;
    if (!self || !ctrl)
        co_return;
    m_creating = false;
    if (!ensured.ok()) {
        customSnackBar(this, u"Could not create the tag: "_s + ensured.failure(), ToastType::failed);
        co_return;
    }
    // Picks the name from the result, not the typed one: ensureTaskTag may have found the tag in
    // another case, so typing vip can pick VIP.
    pick(ensured.value());
}

void TaskTagField::rebuildChips()
{
    task_pages::clearRows(m_chips);
    m_chipButtons.clear();
    const QList<QString> names = m_selected();
    for (const QString &name : names) {
        // The tag name and its close icon; only the icon removes the tag.
        auto *chip = new RemovableChip(name, {QColor(0xF1, 0xF5, 0xF9), QColor(0xE2, 0xE8, 0xF0), QColor(0x1B, 0x1B, 0x1B),
                                              12, 12, 500, QColor(0x67, 0x74, 0x89)},
                                       [this, name] {
            // The change can rebuild the chips and so retire this one. Its deletion is deferred,
            // so the captures are still there for the lines that follow.
            m_selected.removeOne(name);
            if (m_onChosen)
                m_onChosen();
        }, m_chips);
        chip->setObjectName(u"tagChip"_s);
        m_chips->layout()->addWidget(chip);
        m_chipButtons.append(chip->closeButton());
    }
    // A hidden widget takes no spacing in the column, so no gap is left above the input when
    // nothing is chosen.
    m_chips->setVisible(!names.isEmpty());
}

void TaskTagField::rebuildPanel()
{
    const bool open = m_ctrl.showTagSuggestions();
    app_icon::setIcon(m_toggle, open ? u"arrow_up"_s : u"arrow_down"_s, 16, QColor(0x67, 0x74, 0x89));
    m_panel->setVisible(open);
    // While closed, only the arrow is updated and the old rows stay; opening sets the flag, whose
    // watcher comes back here and builds them afresh.
    if (!open)
        return;
    task_pages::clearRows(m_rows);
    m_rowButtons.clear();
    m_createRow = nullptr;
    auto *rows = static_cast<QVBoxLayout *>(m_rows->layout());
    for (const QJsonObject &tag : m_ctrl.filteredTaskTags()) {
        const QString name = platform::json::string(tag, {u"tag_name"});
        if (name.isEmpty())
            continue;
        const bool chosen = m_selected().contains(name);
        auto *row = new QPushButton(tagFieldHashIcon(name), platform::mnemonicSafe(u"  "_s + name), m_rows);
        if (chosen) // the check mark at the row's right end
            app_icon::trailing(row, u"check_mark"_s, 16, QColor(0x21, 0x96, 0xF3), 8);
        row->setObjectName(u"tagSuggestion"_s);
        row->setFlat(true);
        row->setIconSize(QSize(24, 24));
        row->setStyleSheet(u"QPushButton { text-align: left; padding: 6px 8px; border: none; color: %1; }"_s.arg(
            chosen ? u"#2196F3"_s : u"#1B1B1B"_s));
        connect(row, &QPushButton::clicked, this, [this, name] { pick(name); });
        rows->addWidget(row);
        m_rowButtons.append(row);
    }
    if (m_createsTags && !m_ctrl.newTagText().isEmpty()) {
        // A plus icon and, in blue, Create "name".
        const QString name = m_ctrl.newTagText();
        auto *create = new QPushButton(platform::mnemonicSafe(u"  Create \""_s + name + u'"'), m_rows);
        create->setObjectName(u"tagCreate"_s);
        app_icon::setIcon(create, u"plus"_s, 16, QColor(0x21, 0x96, 0xF3));
        create->setFlat(true);
        create->setStyleSheet(u"QPushButton { text-align: left; padding: 6px 12px; border: none; color: #2196F3; }"_s);
        // The task object is dropped at once; a QCoro coroutine starts on the call and runs on
        // without it.
        connect(create, &QPushButton::clicked, this, [this, name] { [[maybe_unused]] auto creating = createAndPick(name); });
        rows->addWidget(create);
        m_createRow = create;
    }
    rows->addStretch(1);
}
