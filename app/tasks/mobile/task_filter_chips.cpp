/*
 * Shows the applied task filters as removable chips in a strip that can scroll sideways, with a
 * Clear All button beside it. The row holds no filter state: a click asks the controller to change
 * the filters, and the watcher on appliedFilters runs rebuild(), which matches the chips to the
 * new list. m_chips and m_chipKeys are parallel lists and must change together.
 */
#include "app/tasks/mobile/task_filter_chips.h"

#include "app/lists/filters/search_and_chips.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/app_text_style.h"

#include <QHash>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

TaskFilterChipsRow::TaskFilterChipsRow(TaskController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(&controller)
{
    setObjectName(u"taskFilterChips"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"taskFilterChipsStrip"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFixedHeight(30);
    m_scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    m_strip = new QWidget;
    m_strip->setObjectName(u"taskFilterChipsRow"_s);
    m_strip->setStyleSheet(u"#taskFilterChipsRow{background:transparent;}"_s);
    auto *stripRow = new QHBoxLayout(m_strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(8);
    // This stretch stays the last item, so the chips gather at the left.
    stripRow->addStretch(1);
    m_scroll->setWidget(m_strip);
    m_scroll->viewport()->setAutoFillBackground(false);
    row->addWidget(m_scroll, 1);

    m_clearAll = new QPushButton(u"Clear All"_s, this);
    m_clearAll->setObjectName(u"clearAll"_s);
    m_clearAll->setCursor(Qt::PointingHandCursor);
    m_clearAll->setFixedHeight(30);
    m_clearAll->setFont(AppTextStyle::text12StyleW500().font);
    m_clearAll->setStyleSheet(u"QPushButton{color:#1565C0;background:#EEF7FE;border:1px solid #B2DAFB;"
                              "border-radius:15px;padding:0 12px;}"_s);
    connect(m_clearAll, &QPushButton::clicked, this, [this] {
        if (!m_ctrl)
            return;
        m_ctrl->clearFilterForm();
        [[maybe_unused]] auto loading = m_ctrl->fetchTasks();
    });
    row->addWidget(m_clearAll);

    controller.appliedFilters.watch(this, [this] { rebuild(); });
    rebuild();
}

void TaskFilterChipsRow::rebuild()
{
    if (!m_ctrl)
        return;
    auto *stripRow = static_cast<QHBoxLayout *>(m_strip->layout());
    // Chips are kept by their filter: an applied filter that stays keeps its
    // chip, a new one gets one and a removed one's chip goes (later, as its
    // own close click may be what changed the list).
    QHash<QString, AppFilterChip *> before;
    for (int i = 0; i < m_chips.size(); ++i)
        before.insert(m_chipKeys.at(i), m_chips.at(i));
    QList<AppFilterChip *> chips;
    QStringList keys;
    for (const AppliedFilter &filter : m_ctrl->appliedFilters()) {
        // Key and label together identify a chip, so a filter whose label changes gets a new chip.
        // The same pair listed twice is shown once.
        const QString key = filter.key + u'\n' + filter.label;
        if (keys.contains(key))
            continue;
        AppFilterChip *chip = before.take(key);
        if (!chip) {
            // The close action holds a guarded controller pointer and the key, not this row, and
            // removal goes by the key alone whatever the label.
            chip = new AppFilterChip(filter.key + u" : "_s + filter.label,
                                     [ctrl = m_ctrl, key = filter.key] {
                                         if (ctrl)
                                             [[maybe_unused]] auto removing = ctrl->removeAppliedFilter(key);
                                     },
                                     m_strip);
            chip->setObjectName(u"taskFilterChip"_s);
        }
        // Inserting a chip that is already in the strip moves it. With A, B, C shown and A, C
        // applied, A goes to 0 and C to 1, giving A, C, B before the stretch; the loop below then
        // removes B.
        stripRow->insertWidget(int(chips.size()), chip);
        chips.append(chip);
        keys.append(key);
    }
    for (AppFilterChip *gone : std::as_const(before)) {
        stripRow->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    m_chips = chips;
    m_chipKeys = keys;
    // Hides Clear All too, as it is part of the row.
    setVisible(!m_chips.isEmpty());
}
