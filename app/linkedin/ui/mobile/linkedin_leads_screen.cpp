/*
 * Builds the small-screen page of leads and the sheet that filters them. The page finds or
 * registers one controller in the locator and watches its reactive values: a tap, a search or an
 * applied filter changes the controller, and the watches then call rebuildHeader and
 * rebuildContent to bring the widgets into line. The sheet edits its own copy of the filters and
 * hands a result back through "Apply", which openFilters passes on to the controller. Sheets and
 * questions are coroutines that can outlast the page, so the code that resumes after them checks
 * guarded pointers before it touches the page or the controller.
 */
#include "app/linkedin/ui/mobile/linkedin_lead_screens.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/small_views.h"

#include "app/linkedin/linkedin_dialogs.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/table/showing_list_count.h"
#include "app/ui_kit/skeletons/list_placeholders.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "app/lists/panels/floating_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace linkedin_mobile;

namespace linkedin_lead_filters {

// The second string of a pair is what goes into the filters, and its spelling is not uniform: some
// values use an underscore, others a space, and the label "Messages" stores "messaged". A value
// therefore can't be derived from its label. The table is built on the first call and stays for
// the life of the program, so references and pointers to it remain valid.
const Options &sdrStatuses()
{
    static const Options options{{u"Captured"_s, u"captured"_s},
                                 {u"Enriched"_s, u"enriched"_s},
                                 {u"Warmed"_s, u"warmed"_s},
                                 {u"Invite Sent"_s, u"invite_sent"_s},
                                 {u"Connected"_s, u"connected"_s},
                                 {u"Chitchat Archived"_s, u"chitchat archived"_s},
                                 {u"Messages"_s, u"messaged"_s},
                                 {u"Replied"_s, u"replied"_s},
                                 {u"Nurturing"_s, u"nurturing"_s},
                                 {u"CTA Sent"_s, u"cta sent"_s},
                                 {u"Meeting Booked"_s, u"meeting booked"_s},
                                 {u"Dormant"_s, u"dormant"_s},
                                 {u"Disqualified"_s, u"disqualified"_s},
                                 {u"Deferred"_s, u"deferred"_s}};
    return options;
}

const Options &sources()
{
    static const Options options{{u"Build Search"_s, u"build_search"_s},     {u"Build Via URL"_s, u"build_via_url"_s},
                                 {u"Post Search"_s, u"post_search"_s},       {u"Invite Via URL"_s, u"invite_via_url"_s},
                                 {u"Grow Page"_s, u"grow_page"_s},           {u"Manual Inbound"_s, u"manual_inbound"_s}};
    return options;
}

const Options &hotScores()
{
    // The threshold is part of the label only; the filter carries just the word, so picking "Hot
    // (61+)" stores "hot".
    static const Options options{{u"Warm (31+)"_s, u"warm"_s}, {u"Hot (61+)"_s, u"hot"_s}, {u"Handoff (86+)"_s, u"handoff"_s}};
    return options;
}

const Options &commentStates()
{
    static const Options options{{u"Posted"_s, u"posted"_s}, {u"Pending"_s, u"pending"_s}, {u"No Comment"_s, u"no_comment"_s}};
    return options;
}

const Options &lastContacted()
{
    static const Options options{{u"Last 24 Hours"_s, u"24h"_s},
                                 {u"Last 7 Days"_s, u"7d"_s},
                                 {u"Last 30 Days"_s, u"30d"_s},
                                 {u"Never Contacted"_s, u"never"_s}};
    return options;
}

std::optional<QString> labelOf(const Options &options, const std::optional<QString> &value)
{
    // No value means nothing is chosen, which is different from a value that has no option; both
    // end without a label.
    if (!value)
        return std::nullopt;
    for (const auto &[label, stored] : options) {
        // The match is exact, including case: among the hot scores "warm" gives "Warm (31+)",
        // while "Warm" gives nothing.
        if (stored == *value)
            return label;
    }
    return std::nullopt;
}

} // namespace linkedin_lead_filters

namespace {

// Describes one picker of the sheet apart from the agent's, which is filled from the account's
// agents rather than from a fixed table.
struct LeadsScreenField
{
    // Ties the picker together: the same key indexes m_values and m_fields, names the field's
    // object and is spelled out again in the sheet's constructor and in chosen(). A key changed in
    // one place must be changed in all of them.
    QString key;
    QString label;
    QString hint;
    QString title;
    // A function rather than a list, so the option table is made when it is first asked for.
    const linkedin_lead_filters::Options &(*options)();
};

const QList<LeadsScreenField> &leadsScreenFields()
{
    using namespace linkedin_lead_filters;
    // The order here is the order of the pickers on the sheet, below the agent's when there is
    // one.
    static const QList<LeadsScreenField> fields{
        {u"sdrStatus"_s, u"SDR Status"_s, u"Select status"_s, u"Select SDR Status"_s, &sdrStatuses},
        {u"source"_s, u"Source"_s, u"Select source"_s, u"Select Source"_s, &sources},
        {u"hotScore"_s, u"Hot Score"_s, u"Select hot score"_s, u"Select Hot Score"_s, &hotScores},
        {u"commentStatus"_s, u"Comment Posted"_s, u"Select comment status"_s, u"Select Comment Status"_s, &commentStates},
        {u"lastContacted"_s, u"Last Contacted"_s, u"Select period"_s, u"Select Last Contacted"_s, &lastContacted},
    };
    return fields;
}

// Returns a pointer into the static list, so it may be held across a co_await. An unknown key
// gives null, and so does "agent", which has no entry there.
const LeadsScreenField *leadsScreenField(const QString &key)
{
    for (const LeadsScreenField &field : leadsScreenFields()) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

} // namespace

LinkedinLeadsFilterSheet::LinkedinLeadsFilterSheet(QList<LinkedinAgent> agents, const LeadsFilterOptions &current,
                                                   QWidget *parent)
    : QWidget(parent), m_agents(std::move(agents))
{
    setObjectName(u"linkedinLeadsFilterSheet"_s);
    if (current.agentId) {
        // Searches the member because the parameter has already been moved into it. An id that no
        // listed agent has leaves m_agent unset, and chosen() then returns no agent id.
        for (const LinkedinAgent &agent : m_agents) {
            if (agent->id == *current.agentId) {
                m_agent = agent;
                break;
            }
        }
    }
    // Every picker gets an entry, even one with no value, so clearAll() can reset them all by
    // walking the map.
    m_values = {{u"sdrStatus"_s, current.sdrStatus},
                {u"source"_s, current.source},
                {u"hotScore"_s, current.hotScore},
                {u"commentStatus"_s, current.commentStatus},
                {u"lastContacted"_s, current.lastContacted}};
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 16, 8);
    head->addWidget(text(u"Filter Leads"_s, u"font-size:16px;font-weight:600;color:#1B1B1B;"_s, this), 1);
    auto *clear = new QPushButton(u"Clear All"_s, this);
    clear->setObjectName(u"filterSheetClear"_s);
    clear->setStyleSheet(u"QPushButton{border:none;background:transparent;color:#677489;font-size:13px;padding:6px 10px;}"_s);
    connect(clear, &QPushButton::clicked, this, [this] { clearAll(); });
    head->addWidget(clear);
    auto *apply = new QPushButton(u"Apply"_s, this);
    apply->setObjectName(u"filterSheetApply"_s);
    apply->setStyleSheet(u"QPushButton{border:none;background:#2196F3;color:white;border-radius:8px;font-size:13px;font-weight:600;padding:6px 14px;}"_s);
    connect(apply, &QPushButton::clicked, this, [this] {
        // The choices are gathered before the sheet is closed and travel as a QVariant, which
        // show() unpacks on the other side.
        const LeadsFilterOptions options = chosen();
        CustomBottomSheet::close(this, QVariant::fromValue(options));
    });
    head->addWidget(apply);
    column->addLayout(head);
    column->addWidget(CustomDivider::line(QColor(0xEE, 0xEE, 0xEE), 1, this));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    auto *groups = new QVBoxLayout(inner);
    groups->setContentsMargins(16, 16, 16, 24);
    groups->setSpacing(8);
    // Adds a label and a picker to the column and records the picker in m_fields, where
    // refreshFields() finds it. The lambda captures the constructor's locals by reference, so it
    // can only be used in here; the tap callbacks handed to it hold `this` instead.
    const auto group = [&](const QString &key, const QString &label, const QString &hint, std::function<void()> onTap) {
        groups->addWidget(text(label, u"font-size:13px;font-weight:500;color:#2A2A2A;"_s, inner));
        auto *field = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(onTap), inner);
        field->setObjectName(u"filterField_"_s + key);
        groups->addWidget(field);
        groups->addSpacing(8);
        m_fields.insert(key, field);
    };
    // Without agents there is no agent picker, and lookups of "agent" in m_fields give null.
    // Dropping the returned QCoro task does not cancel it: the coroutine runs on by itself, which
    // is why pickAgent() guards against the sheet's end.
    if (!m_agents.isEmpty())
        group(u"agent"_s, u"Agent"_s, u"Select agent"_s, [this] { [[maybe_unused]] auto p = pickAgent(); });
    for (const LeadsScreenField &field : leadsScreenFields())
        group(field.key, field.label, field.hint, [this, key = field.key] { [[maybe_unused]] auto p = pick(key); });
    groups->addStretch();
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    // The pickers were made without a value, so this call puts the current filters on show.
    refreshFields();
}

// Copies the state in m_agent and m_values to the pickers, never the other way round. A stored
// value without an option shows no label but stays in m_values, and chosen() still returns it.
void LinkedinLeadsFilterSheet::refreshFields()
{
    if (CustomPickerField *agentField = m_fields.value(u"agent"_s))
        agentField->setValue(m_agent ? std::optional<QString>(m_agent->agentName) : std::nullopt);
    for (const LeadsScreenField &field : leadsScreenFields()) {
        if (CustomPickerField *picker = m_fields.value(field.key))
            picker->setValue(linkedin_lead_filters::labelOf(field.options(), m_values.value(field.key)));
    }
}

QString LinkedinLeadsFilterSheet::shownText(const QString &field) const
{
    CustomPickerField *picker = m_fields.value(field);
    if (!picker)
        return {};
    // The picker's own text is empty while nothing is chosen, and the hint stands in for it. A
    // field that isn't on the sheet gives an empty string above.
    return picker->shownText().isEmpty() ? picker->hint() : picker->shownText();
}

// Reads the sheet's state and not the pickers' text, so the result holds stored values such as
// "invite_sent" and not labels.
LeadsFilterOptions LinkedinLeadsFilterSheet::chosen() const
{
    LeadsFilterOptions options;
    if (m_agent)
        options.agentId = m_agent->id;
    options.sdrStatus = m_values.value(u"sdrStatus"_s);
    options.source = m_values.value(u"source"_s);
    options.hotScore = m_values.value(u"hotScore"_s);
    options.commentStatus = m_values.value(u"commentStatus"_s);
    options.lastContacted = m_values.value(u"lastContacted"_s);
    return options;
}

// Empties the choices but leaves the sheet open. The list keeps its filters until "Apply" returns
// the emptied options.
void LinkedinLeadsFilterSheet::clearAll()
{
    m_agent.reset();
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        it.value().reset();
    refreshFields();
}

void LinkedinLeadsFilterSheet::choose(const QString &key, const QString &label)
{
    const LeadsScreenField *field = leadsScreenField(key);
    if (!field)
        return;
    // Turns the label back into its stored value: key "lastContacted" with "Last 7 Days" stores
    // "7d". A label that is not in the table leaves the earlier choice as it was.
    for (const auto &[optionLabel, value] : field->options()) {
        if (optionLabel == label) {
            m_values[key] = value;
            break;
        }
    }
    refreshFields();
}

void LinkedinLeadsFilterSheet::chooseAgent(const LinkedinAgent &agent)
{
    m_agent = agent;
    refreshFields();
}

// The key is taken by value so that it lives in the coroutine's frame while the picker sheet is
// open; a reference could dangle by the time the answer comes.
QCoro::Task<void> LinkedinLeadsFilterSheet::pick(QString key)
{
    const LeadsScreenField *field = leadsScreenField(key);
    if (!field)
        co_return;
    QStringList labels;
    for (const auto &option : field->options())
        labels.append(option.first);
    // This sheet can be closed and destroyed while the picker is open, so the pointer is checked
    // before choose() touches any member. A picker left without a choice changes nothing.
    QPointer<LinkedinLeadsFilterSheet> alive(this);
    auto picking = CustomBottomSheet::showSingle<QString>(this, [](const QString &s) { return s; }, labels, field->title);
    const std::optional<QString> label = co_await picking;
    if (alive && label)
        choose(key, *label);
}

// Works like pick(), but the answer is the agent itself and not its label, so two agents with the
// same name stay distinct.
QCoro::Task<void> LinkedinLeadsFilterSheet::pickAgent()
{
    QPointer<LinkedinLeadsFilterSheet> alive(this);
    CustomBottomSheet::SingleOptions<LinkedinAgent> options;
    options.leadingBuilder = [](const LinkedinAgent &agent) -> QWidget * {
        CircularCommonWidget::Params params;
        params.radius = 14;
        params.name = agent->agentName;
        params.imageUrl = agent->agentAvatarUrl;
        params.backgroundColor = QColor(0xE9, 0xF5, 0xFC);
        params.foregroundColor = QColor(0x21, 0x96, 0xF3);
        params.blankLetter = u"?"_s; // an agent without a name
        return new CircularCommonWidget(params);
    };
    auto picking = CustomBottomSheet::showSingle<LinkedinAgent>(
        this, [](const LinkedinAgent &agent) { return agent->agentName; }, m_agents, u"Select Agent"_s, options);
    const std::optional<LinkedinAgent> agent = co_await picking;
    if (alive && agent)
        chooseAgent(*agent);
}

// Opens the sheet and waits for its end. "Apply" after "Clear All" returns options with nothing
// set, which is a real answer that removes the filters; no options at all means that the filters
// are to stay as they are.
QCoro::Task<std::optional<LeadsFilterOptions>> LinkedinLeadsFilterSheet::show(QWidget *context, QList<LinkedinAgent> agents,
                                                                               LeadsFilterOptions current)
{
    auto *sheet = new LinkedinLeadsFilterSheet(std::move(agents), current);
    auto showing = CustomBottomSheet::showCustom(sheet, context, QString(), 0.85);
    const QVariant result = co_await showing;
    // Closing the sheet by another way brings no LeadsFilterOptions in the result, and that is how
    // it is told from "Apply".
    if (!result.isValid() || !result.canConvert<LeadsFilterOptions>())
        co_return std::nullopt;
    co_return result.value<LeadsFilterOptions>();
}

// ---------------------------------------------------------------------------

namespace {

// One row of the list: a tap toggles the selection or opens the lead; a
// long press enters selection mode.
class LeadsScreenRow : public QWidget
{
public:
    // Takes the tile into its layout, which makes the row its parent. Both callbacks are called
    // without a check, so neither may be empty.
    LeadsScreenRow(QWidget *tile, std::function<void()> onTap, std::function<void()> onLongPress, QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap)), m_onLongPress(std::move(onLongPress))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tile);
        setCursor(Qt::PointingHandCursor);
    }
    // Runs the same callback as a short click, which lets tapRow() drive a row without mouse
    // events.
    void tap() { m_onTap(); }
    void longPress() { m_onLongPress(); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Only the time is noted here; whether this is a tap or a long press is decided on
        // release.
        m_pressedAt = platform::Clock::currentDateTime();
        QWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QWidget::mouseReleaseEvent(event);
        // A release outside the row cancels the press, as with an ordinary button, and buttons
        // other than the left one are ignored.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // Held for 499 ms it is a tap, for 500 ms a long press. No timer runs, so a long press
        // takes effect when the button is let go. With no recorded press the release counts as a
        // tap.
        if (m_pressedAt.isValid() && m_pressedAt.msecsTo(platform::Clock::currentDateTime()) >= 500)
            m_onLongPress();
        else
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    std::function<void()> m_onLongPress;
    QDateTime m_pressedAt;
};

// Shared by the delete of the selection and the delete from a lead's menu. All parameters are
// values because the coroutine keeps them until the answer, and the guarded context becomes a null
// window if the page has already gone.
QCoro::Task<bool> leadsScreenConfirm(QPointer<QWidget> context, QString title, QString textValue, QString confirmLabel)
{
    auto asking = linkedinConfirm(context ? context->window() : nullptr, LinkedinConfirmRequest{title, textValue, confirmLabel});
    co_return co_await asking;
}

} // namespace

LinkedinLeadsScreen::LinkedinLeadsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinLeadsScreen"_s);
    auto &locator = platform::Locator::instance();
    // The controller is shared through the locator: one that is already registered is used again
    // with its leads and filters, otherwise a new one is registered. The page keeps a plain
    // pointer and does not delete it.
    m_ctrl = &locator.findOrPut<LinkedinLeadsController>([] { return std::make_unique<LinkedinLeadsController>(); });
    // Has to exist before the chips bar below, which is built on a reference to it. The destructor
    // deletes it by hand.
    m_chips = new platform::RxList<AppliedFilter>;
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *checklist = new QToolButton;
    checklist->setObjectName(u"leadsChecklist"_s);
    checklist->setToolTip(u"Select"_s);
    app_icon::setIcon(checklist, u"checklist"_s, 22, QColor(0x2A, 0x2A, 0x2A));
    checklist->setStyleSheet(u"QToolButton{border:none;background:transparent;}"_s);
    connect(checklist, &QToolButton::clicked, this, [this] { m_ctrl->isSelectionMode.set(!m_ctrl->isSelectionMode()); });
    CustomAppBar::Params bar;
    bar.title = u"LinkedIn Leads"_s;
    bar.showBackButton = true;
    bar.actions = {checklist};
    m_column->addWidget(new CustomAppBar(bar, this));

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(scroll);
    inner->setObjectName(u"leadsInner"_s);
    inner->setStyleSheet(u"QWidget#leadsInner{background:#F8FAFC;}"_s);
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(16, 12, 16, 12);
    innerColumn->setSpacing(8);
    scroll->setWidget(inner);
    // The callbacks below hold this guarded pointer and not m_ctrl, so they do nothing once the
    // controller is destroyed.
    QPointer<LinkedinLeadsController> ctrl(m_ctrl);
    // The search and the filter chips: made once, floating over the list.
    auto *searchBlock = new QWidget;
    searchBlock->setObjectName(u"leadsSearchBlock"_s);
    searchBlock->setStyleSheet(u"QWidget#leadsSearchBlock{background:#F8FAFC;}"_s);
    auto *searchColumn = new QVBoxLayout(searchBlock);
    searchColumn->setContentsMargins(0, 0, 0, 4);
    searchColumn->setSpacing(8);
    searchColumn->addWidget(new InlineSearchBar(
        m_ctrl->searchQuery,
        [ctrl](const QString &value) {
            if (ctrl)
                ctrl->onSearchChanged(value);
        },
        u"Search leads..."_s, [this] { [[maybe_unused]] auto f = openFilters(); }, true, u"assets/svg/filter.svg"_s, 8,
        searchBlock));
    searchColumn->addWidget(new AppliedFiltersList(
        *m_chips,
        [ctrl](const QString &key, const QVariant &value) {
            if (ctrl)
                ctrl->removeFilter(key, value);
        },
        [ctrl] {
            if (ctrl)
                ctrl->clearFilters();
        },
        searchBlock));
    m_search = new FloatingHeader(scroll, searchBlock);
    // The column gets the header's slot rather than the search block, which floats over the scroll
    // area.
    innerColumn->addWidget(m_search->slot());
    m_header = buildSelectionBar(inner);
    innerColumn->addWidget(m_header);
    // The kit's count line of small lists, over the leads that pass the filters.
    m_count = new CommonListCountSortWidget(
        [ctrl] { return ctrl ? int(ctrl->filteredLeads.size()) : 0; }, u"LinkedIn Leads"_s, false, false, inner);
    m_count->setObjectName(u"leadsCount"_s);
    innerColumn->addWidget(m_count);
    m_content = new QWidget(inner);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(8);
    innerColumn->addWidget(m_content, 1);
    // The rows have a box of their own beside m_content, so hiding m_content in the "list" state
    // leaves them visible.
    auto *rowsBox = new QWidget(inner);
    auto *rowsColumn = new QVBoxLayout(rowsBox);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(8);
    innerColumn->addWidget(rowsBox);
    innerColumn->addStretch(1);
    m_rows = std::make_unique<LinkedinKeyedRows>(rowsColumn);
    // No pulling up while rows are being picked.
    SmartRefreshLoads loads = pagedRefreshLoads(*m_ctrl, &LinkedinLeadsController::onRefresh,
                                                &LinkedinLeadsController::fetchLeads);
    // Another page can be pulled up only while the controller has more to give and no selection is
    // under way. Since the answer depends on selection mode, that value is added to the ones the
    // loads follow just below.
    loads.canPullUp = [ctrl] { return ctrl && ctrl->hasMore() && !ctrl->isSelectionMode(); };
    loads.follow.append(dtWatch(m_ctrl->isSelectionMode));
    m_smart = new AppSmartRefresh(scroll, std::move(loads), this);
    m_column->addWidget(m_smart, 1);

    m_ctrl->isSelectionMode.watch(this, [this] {
        rebuildHeader();
        rebuildContent();
    });
    // The rows are rebuilt as well as the header, because being chosen is part of how a row looks.
    m_ctrl->selectedLeadIds.watch(this, [this] {
        rebuildHeader();
        rebuildContent();
    });
    // Translates the controller's chips into the chips bar's own type and replaces the whole list.
    // The content follows because the wording of the empty state depends on whether a filter is
    // applied.
    m_ctrl->appliedFilters.watch(this, [this] {
        QList<AppliedFilter> chips;
        for (const LinkedinFilterChip &chip : m_ctrl->appliedFilters)
            chips.append({chip.key, chip.label, chip.value});
        m_chips->assignAll(chips);
        rebuildContent();
    });
    m_ctrl->isLoading.watch(this, [this] { rebuildContent(); });
    m_ctrl->filteredLeads.watch(this, [this] { rebuildContent(); });
    m_ctrl->loadError.watch(this, [this] { rebuildContent(); });
    // The first drawing comes last: both methods use the header, the count line, the content box
    // and the rows made above.
    rebuildHeader();
    rebuildContent();
}

LinkedinLeadsScreen::~LinkedinLeadsScreen()
{
    // The chips bar goes with the page's widgets first.
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The chips bar refers to *m_chips, and QWidget would delete its children only after this body
    // has run. Deleting them here makes sure that the list outlives the bar.
    qDeleteAll(children);
    delete m_chips;
}

bool LinkedinLeadsScreen::showsSearch() const
{
    return m_search->isVisible();
}

// Makes the bar once and leaves the count label and the delete button without text;
// rebuildHeader() fills them, so this has to run before it.
QWidget *LinkedinLeadsScreen::buildSelectionBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(u"selectionBar"_s);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_selectionCount = text(QString(), u"font-size:14px;font-weight:600;color:#1B1B1B;"_s, bar);
    m_selectionCount->setObjectName(u"selectionCount"_s);
    row->addWidget(m_selectionCount);
    row->addStretch();
    m_selectionDelete = new QPushButton(bar);
    m_selectionDelete->setObjectName(u"selectionDelete"_s);
    m_selectionDelete->setStyleSheet(u"QPushButton{background:#DC2626;color:white;border:none;border-radius:8px;padding:6px 12px;font-weight:600;}"_s);
    connect(m_selectionDelete, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto d = confirmDeleteSelected(); });
    row->addWidget(m_selectionDelete);
    auto *cancel = new QPushButton(u"Cancel"_s, bar);
    cancel->setObjectName(u"selectionCancel"_s);
    cancel->setStyleSheet(u"QPushButton{background:transparent;color:#677489;border:none;padding:6px 10px;}"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { m_ctrl->clearSelection(); });
    row->addWidget(cancel);
    return bar;
}

void LinkedinLeadsScreen::rebuildHeader()
{
    // Selection mode swaps the search for the selection bar; both are made
    // once and only shown, hidden and counted here.
    const bool selecting = m_ctrl->isSelectionMode();
    m_search->setVisible(!selecting);
    m_header->setVisible(selecting);
    const qsizetype count = m_ctrl->selectedLeadIds.size();
    m_selectionCount->setText(QString::number(count) + u" selected"_s);
    m_selectionDelete->setText(u"Delete ("_s + QString::number(count) + u")"_s);
    // With nothing selected there is nothing to delete, so only the count and "Cancel" remain.
    // With two leads the bar reads "2 selected" and "Delete (2)".
    m_selectionDelete->setVisible(count > 0);
}

QList<QWidget *> LinkedinLeadsScreen::rows() const
{
    return m_rows->rows();
}

void LinkedinLeadsScreen::tapRow(int index)
{
    const QList<QWidget *> shown = rows();
    // An index outside the shown rows is ignored. The cast relies on rebuildContent() putting
    // nothing but LeadsScreenRow into m_rows.
    if (index >= 0 && index < shown.size())
        static_cast<LeadsScreenRow *>(shown.at(index))->tap();
}

void LinkedinLeadsScreen::longPressRow(int index)
{
    const QList<QWidget *> shown = rows();
    if (index >= 0 && index < shown.size())
        static_cast<LeadsScreenRow *>(shown.at(index))->longPress();
}

// Works out which of four states applies, remakes the state's view only if it differs from the one
// shown, and then either clears the rows or matches them to the filtered leads. It runs on every
// watched change, so a repeated call with the same data should leave the widgets alone.
void LinkedinLeadsScreen::rebuildContent()
{
    m_countText.clear();
    m_emptyTitle.clear();
    const bool selecting = m_ctrl->isSelectionMode();
    // The text stays empty during a load and in selection mode, which also hides the count line
    // below, even when rows are on show.
    if (!m_ctrl->isLoading() && !selecting && !m_ctrl->filteredLeads.isEmpty())
        m_countText = u"Showing "_s + QString::number(m_ctrl->filteredLeads.size()) + u" LinkedIn Leads"_s;
    m_count->count()->refresh();
    m_count->setVisible(!m_countText.isEmpty());
    // A reload over rows on show keeps them until its answer; the
    // placeholder stands only where there is nothing to show yet.
    QString state = u"list"_s;
    // The order of the checks matters: loading comes before a failure, and a failure before
    // "empty". All three need an empty list, so a reload that fails over 12 shown leads leaves
    // those 12 in place.
    if (m_ctrl->isLoading() && m_ctrl->filteredLeads.isEmpty())
        state = u"loading"_s;
    else if (m_ctrl->filteredLeads.isEmpty() && m_ctrl->loadError())
        state = u"failed"_s; // a list that could not be read is not a list with no leads
    else if (m_ctrl->filteredLeads.isEmpty())
        state = u"empty"_s;
    const bool filtered = !m_ctrl->searchQuery().isEmpty() || !m_ctrl->appliedFilters.isEmpty();
    // Identifies the exact view and not just the state. A second failure with another message gets
    // a new view, and "empty" becomes "emptyf" once a search or filter is active, because its
    // words differ. The error is read only in the "failed" state, which requires one to be set.
    const QString stateKey = state + (state == u"failed" ? *m_ctrl->loadError() : state == u"empty" && filtered ? u"f"_s : QString());
    if (stateKey != m_stateKey) {
        m_stateKey = stateKey;
        // Has to stay alive while the new view is added, so it is a local of this block. For
        // "list" nothing is added and the block ends with the refill alone.
        const ColumnRefill refill(m_contentLayout, state == u"loading" ? ColumnRefill::Placeholder : ColumnRefill::Rows);
        if (state == u"loading") {
            m_contentLayout->addWidget(new LinkedinLeadsShimmer(6, m_content));
        } else if (state == u"failed") {
            QPointer<LinkedinLeadsController> ctrl(m_ctrl);
            // The retry can be pressed long after this call, so it goes through the guarded
            // pointer.
            QWidget *failure = pageFailureView(u"LinkedIn leads"_s, *m_ctrl->loadError(), [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto again = ctrl->fetchLeads();
            }, m_content);
            failure->setObjectName(u"leadsLoadError"_s);
            m_contentLayout->addWidget(failure, 1);
        } else if (state == u"empty") {
            EmptyStateWidget::Options options;
            options.description = filtered ? u"No leads match the current filters."_s : u"Your LinkedIn leads will appear here."_s;
            m_contentLayout->addWidget(new EmptyStateWidget(filtered ? u"No Results Found"_s : u"No Leads Yet"_s, options, m_content));
        }
    }
    m_content->setVisible(state != u"list");
    // Kept without the suffix of the key, so state() answers "empty" with or without filters.
    m_state = state;
    if (state == u"empty")
        m_emptyTitle = filtered ? u"No Results Found"_s : u"No Leads Yet"_s;
    if (state != u"list") {
        // The rows go under a hold of the state's span: their going must
        // not end the wait of a load for its answer.
        const ScrollHold hold(m_content, state == u"loading" ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
        // Also makes a later return to "list" start from fresh rows. Returning here keeps the code
        // below from running without leads.
        m_rows->clear();
        return;
    }
    // The rows are kept by lead: a reload, a page more or a change of one
    // lead leaves the other rows and the reader's place as they were.
    QPointer<LinkedinLeadsController> ctrl(m_ctrl);
    QPointer<LinkedinLeadsScreen> self(this);
    const QList<qint64> selected = m_ctrl->selectedLeadIds.values();
    // A copy, so the positions in `keys` and in `leads` agree while show() asks for rows by index.
    const QList<LinkedinLeadModel> leads = m_ctrl->filteredLeads.values();
    QList<LinkedinKeyedRows::Key> keys;
    // The id says which row it is, the second part how it looks. Selection mode belongs to the
    // look because a tile is built without actions while selecting, so its row must be remade when
    // the mode changes. For a chosen lead 7 the id is "7" and the look ends in "selecting" and
    // "chosen", with a separator between the parts.
    for (const LinkedinLeadModel &lead : leads)
        keys.append({QString::number(lead.id), LinkedinLeadListTile::look(lead) + QChar(0x1f)
                                                   + (selecting ? u"selecting"_s : QString()) + QChar(0x1f)
                                                   + (selected.contains(lead.id) ? u"chosen"_s : QString())});
    // The row's callbacks read the lead as it is now, found by its id.
    const auto current = [ctrl](qint64 id) -> std::optional<LinkedinLeadModel> {
        if (ctrl)
            for (const LinkedinLeadModel &lead : ctrl->filteredLeads)
                if (lead.id == id)
                    return lead;
        // The lead may have been deleted or filtered out since the row was built; the callbacks
        // then do nothing.
        return std::nullopt;
    };
    QWidget *host = m_content->parentWidget();
    // Makes the row for position `i`. This function captures by reference and is valid only during
    // this call, whereas the callbacks it creates live as long as the row and therefore capture by
    // value.
    m_rows->show(keys, [&](qsizetype i) -> QWidget * {
        const qint64 id = leads.at(i).id;
        LinkedinLeadListTile::Actions actions;
        // While selecting, the tile gets no chat, pause or menu action, which leaves the tap to
        // the selection.
        if (!selecting) {
            actions.onChat = [current, id] {
                if (const auto lead = current(id))
                    if (auto *router = platform::Router::instance())
                        router->toNamed(u"/linkedin-lead-chat"_s, {{u"lead"_s, QVariant::fromValue(*lead)}});
            };
            // The new pause state is the opposite of what the lead holds at the moment of the tap,
            // not of what it held when the row was built.
            actions.onPauseToggle = [ctrl, current, id] {
                if (const auto lead = current(id); ctrl && lead)
                    [[maybe_unused]] auto p = ctrl->updateLeadPauseStatus(!lead->agentPaused, id);
            };
            actions.onMore = [self, current, id] {
                if (const auto lead = current(id); self && lead)
                    [[maybe_unused]] auto m = self->openMenu(*lead);
            };
        }
        auto *tile = new LinkedinLeadListTile(leads.at(i), actions, selecting, selected.contains(id));
        auto *row = new LeadsScreenRow(
            tile,
            [ctrl, current, id] {
                if (!ctrl)
                    return;
                // The mode is read at the tap. Outside selection mode the details page receives a
                // copy of the current lead in its arguments.
                if (ctrl->isSelectionMode())
                    ctrl->toggleLeadSelection(id);
                else if (const auto lead = current(id))
                    if (auto *router = platform::Router::instance())
                        router->toNamed(u"/linkedin-lead-detail"_s, {{u"lead"_s, QVariant::fromValue(*lead)}});
            },
            [ctrl, id] {
                if (!ctrl)
                    return;
                // The mode is switched on first, then the pressed lead's id goes to the selection,
                // so the mode starts from that lead.
                ctrl->isSelectionMode.set(true);
                ctrl->toggleLeadSelection(id);
            },
            host);
        row->setObjectName(u"leadsRow"_s);
        return row;
    });
}

QCoro::Task<void> LinkedinLeadsScreen::confirmDeleteSelected()
{
    QPointer<LinkedinLeadsScreen> alive(this);
    const QPointer<LinkedinLeadsController> ctrl(m_ctrl);
    // Used for the question alone: 1 gives "1 selected lead", 3 gives "3 selected leads". No ids
    // are passed on, so deleteSelectedLeads() works from the controller's own selection.
    const qsizetype count = m_ctrl->selectedLeadIds.size();
    const QString question = u"Delete "_s + QString::number(count) + u" selected lead"_s + (count == 1 ? u""_s : u"s"_s)
                             + u"? This cannot be undone."_s;
    auto asking = leadsScreenConfirm(this, u"Delete Leads"_s, question, u"Delete"_s);
    const bool yes = co_await asking;
    // Page and controller can each disappear while the question is open. Past this point only the
    // local `ctrl` is used, not a member of the page.
    if (!alive || !ctrl || !yes)
        co_return;
    auto deleting = ctrl->deleteSelectedLeads();
    co_await deleting;
}

QCoro::Task<void> LinkedinLeadsScreen::openFilters()
{
    QPointer<LinkedinLeadsScreen> alive(this);
    const QPointer<LinkedinLeadsController> ctrl(m_ctrl);
    QList<LinkedinAgent> agents;
    // Without a main controller the agents stay empty, and the sheet then opens without an agent
    // picker.
    if (LinkedinMainController *hub = m_ctrl->mainController())
        agents = hub->agents.values();
    auto showing = LinkedinLeadsFilterSheet::show(this, agents, m_ctrl->filters());
    const std::optional<LeadsFilterOptions> applied = co_await showing;
    // Closing the sheet without "Apply" gives no options and leaves the filters untouched, while
    // options with nothing set are applied and clear them.
    if (alive && ctrl && applied)
        ctrl->applyFilters(*applied);
}

// Takes the lead by value, so the menu keeps acting on the lead it was opened for even if the list
// is reloaded meanwhile.
QCoro::Task<void> LinkedinLeadsScreen::openMenu(LinkedinLeadModel lead)
{
    QPointer<LinkedinLeadsScreen> alive(this);
    auto showing = LinkedinLeadMenuBottomSheet::show(this);
    const std::optional<LinkedinLeadMenuAction> action = co_await showing;
    if (!alive || !action)
        co_return;
    if (*action == LinkedinLeadMenuAction::viewDetails) {
        if (auto *router = platform::Router::instance())
            router->toNamed(u"/linkedin-lead-detail"_s, {{u"lead"_s, QVariant::fromValue(lead)}});
        co_return;
    }
    QPointer<QWidget> context(this);
    // The callback holds a guarded pointer to the page, and leadsScreenConfirm() copies it into
    // its own frame, so the question depends neither on this lambda nor on the page staying alive.
    auto deleting = deleteLinkedinLeadConfirmed(lead, [context](QString title, QString textValue, QString confirmLabel) {
        return leadsScreenConfirm(context, title, textValue, confirmLabel);
    });
    // The yes/no result is not used: the page changes through its watches on the controller's
    // lists.
    co_await deleting;
}
