/*
 * Builds the two search modes on first need and from then on hides or shows them, driven by
 * watches on the controller's values. A change of searchMode runs rebuildMode, a change of
 * selectedIcp runs rebuildIcpPart, and the ICP list's error and loading flag run followIcpFailure.
 * An ICP first passes through readOnlyCards, which turns the model into plain section values, and
 * then through showReadOnly, which turns those into widgets. Taps and button presses go to the
 * controller, and the watches redraw the page from what it then holds. The tab keeps a reference
 * to the controller, so the controller has to outlive it.
 */
#include "app/lead_finder/mobile/search_tab.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/mobile/ai_search_tab.h"
#include "app/lead_finder/mobile/companies_tab_body.h"
#include "app/lead_finder/mobile/lead_finder_expandable.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kSearchBlue(0x21, 0x96, 0xF3);
const QColor kSearchRed(0xDB, 0x00, 0x00);
// These two texts are both the switcher's labels and the values searchMode is compared with, so a
// new wording here also changes what counts as the AI mode. In rebuildMode a value other than
// kAiMode means the ICP mode.
const QString kAiMode = u"AI Search"_s;
const QString kIcpMode = u"ICP Search"_s;

// Makes the content as wide as the viewport and hands its ownership to the scroll area. The area
// itself comes back without a parent, so the caller has to put it into a layout or another widget.
QScrollArea *searchTabScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// The style is tied to the object name because a bare rule would also reach the button inside and
// give it the bar's border.
QWidget *searchTabBar(QWidget *button)
{
    auto *bar = new QFrame;
    bar->setObjectName(u"searchTabBar"_s);
    bar->setStyleSheet(u"#searchTabBar { background: white; border-top: 1px solid #E5E7EB; }"_s);
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(button);
    return bar;
}

// Whether a part shows chips or text depends on the chip list alone: with one chip or more, the
// section's text is not shown.
QWidget *searchTabReadOnlyPart(const IcpReadOnlySection &section)
{
    auto *part = new QWidget;
    part->setStyleSheet(u"background: transparent;"_s);
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new SectionLabel(section.label));
    if (section.chips.isEmpty()) {
        auto *value = new QLabel(section.text);
        value->setStyleSheet(u"color: #6B7280; font-size: 13px; background: transparent; border: none;"_s);
        column->addWidget(value);
        return part;
    }
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 8, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &chip : section.chips)
        flow->addWidget(leadFinderChip(chip, section.color));
    column->addWidget(chips);
    return part;
}

// The filtering is done at once; it is wrapped in a task because the sheet's onSearch has to hand
// one back. The list and the text come by value, so the coroutine's frame owns them and nothing
// refers to the caller's variables.
QCoro::Task<QList<UserIcpModel>> searchTabIcpSearch(QList<UserIcpModel> icps, QString text)
{
    co_return SearchTab::filterIcps(icps, text);
}

// Runs on after openIcpPicker has returned, for as long as the sheet is open. The tab or the
// controller can be destroyed in that time, so both come as QPointers and are tested again after
// the wait.
QCoro::Task<void> searchTabPickIcp(QPointer<SearchTab> tab, QPointer<FindLeadsController> controller)
{
    // A copy taken when the sheet opens. The sheet's rows and its search both work on it, so a
    // list loaded meanwhile shows at the next opening.
    const QList<UserIcpModel> icps = controller->userIcps();
    if (icps.isEmpty())
        co_return;
    CustomBottomSheet::SingleOptions<UserIcpModel> options;
    options.heightFactor = 0.6;
    options.onSearch = [icps](QString text) { return searchTabIcpSearch(icps, std::move(text)); };
    auto picking = CustomBottomSheet::showSingle<UserIcpModel>(
        tab, [](const UserIcpModel &icp) { return icp.name; }, icps, u"Select ICP"_s, options);
    // With no pick the earlier choice stays. With one, selectIcp changes selectedIcp, and the
    // watch on that redraws the selector and the part below it.
    const std::optional<UserIcpModel> picked = co_await std::move(picking);
    if (tab && controller && picked)
        controller->selectIcp(*picked);
}

} // namespace

// For example "CEO, , Head of Sales," gives "CEO" and "Head of Sales". Order and repeated titles
// are kept, and a text of commas and spaces gives an empty list, for which readOnlyCards adds no
// section.
QStringList SearchTab::personaTitles(const QString &titles)
{
    QStringList out;
    for (const QString &piece : titles.split(u',')) {
        const QString title = piece.trimmed();
        if (!title.isEmpty())
            out.append(title);
    }
    return out;
}

// Both sides are lowercased before the search, so "ACME" finds "Acme Europe". An empty text needs
// no case of its own, since every string contains the empty one. The matches keep the order of the
// list.
QList<UserIcpModel> SearchTab::filterIcps(const QList<UserIcpModel> &icps, const QString &text)
{
    const QString needle = text.toLower();
    QList<UserIcpModel> out;
    for (const UserIcpModel &icp : icps) {
        if (icp.name.toLower().contains(needle))
            out.append(icp);
    }
    return out;
}

// Adds a section just for a filter that is set, because showReadOnly uses the number of sections
// as the card's count and an empty list brings up the card's empty text. The order, companies then
// people, matters too: showReadOnly picks the icons by position.
QList<IcpReadOnlyCard> SearchTab::readOnlyCards(const UserIcpModel &icp)
{
    const IcpFirmographic &f = icp.firmographic;
    IcpReadOnlyCard companies{u"Companies"_s, u"No company filters in this ICP"_s, {}};
    // Drops a filter without values, so a heading never stands over nothing.
    const auto chips = [](QList<IcpReadOnlySection> &into, const QString &label, const QStringList &values, const QColor &color) {
        if (!values.isEmpty())
            into.append({label, values, QString(), color});
    };
    chips(companies.sections, u"Industries"_s, f.industries, kSearchBlue);
    chips(companies.sections, u"HQ Countries"_s, f.hq, kSearchBlue);
    // A range shows when it is not marked unlimited and at least one bound is above zero; 0 to 0
    // counts as not set. Employees from 0 to 200 therefore read "0 – 200", while 0 and 0 leave the
    // section out.
    if (!f.revenueUnlimited && (f.revenueMin > 0 || f.revenueMax > 0)) {
        // A text section carries an invalid colour, since searchTabReadOnlyPart uses the colour
        // for chips alone.
        companies.sections.append({u"Annual Revenue"_s, {},
                                   u"$"_s + f.revenueMinText() + u" – $"_s + f.revenueMaxText(),
                                   QColor()});
    }
    if (!f.employeesUnlimited && (f.employeesMin > 0 || f.employeesMax > 0)) {
        companies.sections.append({u"Employee Count"_s, {},
                                   QString::number(f.employeesMin) + u" – "_s + QString::number(f.employeesMax), QColor()});
    }
    chips(companies.sections, u"Tech Stack"_s, icp.techStack, kSearchBlue);
    chips(companies.sections, u"Exclusions"_s, icp.exclusions, kSearchRed);

    IcpReadOnlyCard people{u"People"_s, u"No people filters in this ICP"_s, {}};
    // A persona becomes a section of its own with its titles as chips. One whose titles are blank
    // or just commas is left out by the helper, even if it has a name.
    for (const IcpPersona &persona : icp.personas)
        chips(people.sections, persona.name.isEmpty() ? u"Persona"_s : persona.name, personaTitles(persona.titles), kSearchBlue);
    chips(people.sections, u"Pain Points"_s, icp.painPoints, kSearchBlue);
    return {companies, people};
}

// Sets up the mode strip and two empty holders, one for the body and one for the submit bar, and
// leaves their filling to rebuildMode. That call comes last because it adds widgets to the
// holders.
SearchTab::SearchTab(FindLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"SearchTab"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *strip = new QFrame;
    strip->setObjectName(u"searchModeStrip"_s);
    strip->setStyleSheet(u"#searchModeStrip { background: white; }"_s);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(16, 10, 16, 10);
    CommonTabSwitcher::Params params;
    params.labels = {kAiMode, kIcpMode};
    params.label = &controller.searchMode;
    params.accent = true;
    m_switcher = new CommonTabSwitcher(params);
    stripLayout->addWidget(m_switcher);
    column->addWidget(strip);
    m_bodyHolder = new QVBoxLayout;
    m_bodyHolder->setContentsMargins(0, 0, 0, 0);
    // The body takes all spare height, so the bar keeps its natural height at the bottom edge.
    column->addLayout(m_bodyHolder, 1);
    m_barHolder = new QVBoxLayout;
    m_barHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_barHolder);
    controller.searchMode.watch(this, [this] { rebuildMode(); });
    // This watch and the two below can fire before the ICP mode has been opened. Their handlers
    // then find no selector and return, and buildIcpMode reads the current values when it runs.
    controller.selectedIcp.watch(this, [this] { rebuildIcpPart(); });
    // The failure line depends on the error and on the loading flag, so both are watched, and it
    // comes out right whichever of them changes first.
    controller.icpsError.watch(this, [this] { followIcpFailure(); });
    controller.isLoadingIcps.watch(this, [this] { followIcpFailure(); });
    rebuildMode();
}

// Works in two steps: it builds the mode's body and bar if they are missing, then sets the
// visibility of both modes' parts. A layout gives hidden widgets no room, so the two bodies can
// share one holder.
void SearchTab::rebuildMode()
{
    const bool ai = m_controller.searchMode() == kAiMode;
    const QString mode = ai ? kAiMode : kIcpMode;
    // Nothing is to be done when the mode shown is set again. The first call gets past this test
    // because m_shownMode is still empty.
    if (mode == m_shownMode)
        return;
    m_shownMode = mode;
    // The mode left is hidden, not destroyed: what the user typed, chose or
    // scrolled there is as they left it when they switch back.
    if (ai && !m_aiBody) {
        m_aiSearch = new AiSearchTab(m_controller);
        FindLeadsController *controller = &m_controller;
        QScrollArea *aiScroll = searchTabScroll(m_aiSearch);
        // Has to come after the tab was put into its scroll area, as it is that area the tab is
        // told to follow.
        m_aiSearch->followScroll(aiScroll);
        m_aiRefreshList = new AppSmartRefresh(
            aiScroll,
            {.guard = this, .refresh = [controller] { return controller->fetchAndPrefillDefaultIcp(); }});
        m_aiBody = m_aiRefreshList;
        m_findLeads = new PrimaryButton(u"Find Leads"_s);
        m_findLeads->setTextColor(Qt::white);
        // A flat blue fill, not the brand gradient of the other buttons.
        m_findLeads->setColor(kSearchBlue);
        m_findLeads->setFlatFill(true);
        m_findLeads->setRadius(10);
        m_findLeads->setFixedButtonHeight(48);
        // The task starts with the call and runs on after its handle is dropped at the end of the
        // press. The handle has a name just to keep the compiler quiet about an unused result.
        m_findLeads->setAction([this] { [[maybe_unused]] auto search = m_controller.submitAiSearch(); });
        // While a search is being sent, a small white spinner stands in the
        // AI mark's place beside the label, and the button takes no press.
        const auto followSubmitting = [this] {
            const bool busy = m_controller.isSubmitting();
            QWidget *mark = nullptr;
            if (busy) {
                auto *spinner = new LoadingSpinner;
                spinner->setObjectName(u"findLeadsSpinner"_s);
                spinner->setDiameter(18);
                spinner->setColor(Qt::white);
                mark = spinner;
            } else {
                QLabel *icon = app_icon::view(u"ai_icon"_s, 18, Qt::white);
                icon->setStyleSheet(u"background: transparent;"_s);
                mark = icon;
            }
            // The mark is made anew for each change of the flag, as a spinner and an icon are
            // different widgets.
            m_findLeads->setPrefix(mark);
            m_findLeads->setEnabled(!busy);
        };
        // Called once by hand because both modes share isSubmitting: this button may be built
        // while a search sent from the ICP mode is still running, and must then start out busy.
        followSubmitting();
        m_controller.isSubmitting.watch(m_findLeads, followSubmitting);
        m_aiBar = searchTabBar(m_findLeads);
        m_bodyHolder->addWidget(m_aiBody);
        m_barHolder->addWidget(m_aiBar);
    } else if (!ai && !m_icpBody) {
        m_icpBody = buildIcpMode();
        m_submit = new PrimaryButton(u"Submit"_s);
        m_submit->setTextColor(Qt::white);
        m_submit->setFixedButtonHeight(50);
        m_submit->setAction([this] { [[maybe_unused]] auto search = m_controller.submit(); });
        m_submit->bindLoading(m_controller.isSubmitting);
        m_icpBar = searchTabBar(m_submit);
        m_bodyHolder->addWidget(m_icpBody);
        m_barHolder->addWidget(m_icpBar);
    }
    // The parts of a mode not opened yet are null and are skipped here and in the loop below.
    for (QWidget *part : {m_aiBody, m_aiBar})
        if (part)
            part->setVisible(ai);
    for (QWidget *part : {m_icpBody, m_icpBar})
        if (part)
            part->setVisible(!ai);
}

// Lays out the selector and an empty holder, then lets rebuildIcpPart fill both from the
// controller.
QWidget *SearchTab::buildIcpMode()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(6);
    auto *head = new QVBoxLayout;
    head->setContentsMargins(16, 0, 16, 4);
    head->setSpacing(6);
    head->addWidget(new SectionLabel(u"ICP Profile"_s));

    auto *selector = new LeadFinderTapFrame([this] { openIcpPicker(); });
    selector->setObjectName(u"icpSelector"_s);
    selector->setStyleSheet(u"#icpSelector { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"_s);
    auto *row = new QHBoxLayout(selector);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto *mark = new QFrame;
    mark->setFixedSize(32, 32);
    mark->setStyleSheet(u"background: rgba(33, 150, 243, 0.12); border-radius: 8px; border: none;"_s);
    auto *markLayout = new QVBoxLayout(mark);
    markLayout->setContentsMargins(0, 0, 0, 0);
    markLayout->addWidget(lead_cards::icon(u"briefcase.svg"_s, QColor(0x21, 0x96, 0xF3), 16), 0, Qt::AlignCenter);
    row->addWidget(mark);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // A long profile name is cut with "…" rather than widening the row.
    auto *name = new ElidedLabel;
    // The labels get no member of their own: rebuildIcpPart, followIcpFailure and selectorText
    // find them by object name and use the result directly. A name changed here has to change
    // there as well.
    name->setObjectName(u"icpSelectorName"_s);
    name->setStyleSheet(u"color: #111827; font-size: 14px; font-weight: 600; background: transparent; border: none;"_s);
    auto *isDefault = new QLabel(u"Default Profile"_s);
    isDefault->setObjectName(u"icpSelectorDefault"_s);
    isDefault->setStyleSheet(u"color: #2196F3; font-size: 12px; background: transparent; border: none;"_s);
    // A failed ICP list says so under the placeholder; a tap reads it again.
    auto *failed = new QLabel(u"Could not load ICPs. Tap to retry."_s);
    failed->setObjectName(u"icpSelectorFailed"_s);
    failed->setStyleSheet(u"color: #DB0000; font-size: 12px; background: transparent; border: none;"_s);
    texts->addWidget(name);
    texts->addWidget(isDefault);
    texts->addWidget(failed);
    row->addLayout(texts, 1);
    QLabel *chevron = app_icon::view(u"arrow_down"_s, 18, QColor(0x6B, 0x72, 0x80));
    chevron->setStyleSheet(u"background: transparent; border: none;"_s);
    row->addWidget(chevron);
    m_selector = selector;
    head->addWidget(selector);
    column->addLayout(head);

    auto *holder = new QVBoxLayout;
    holder->setContentsMargins(0, 0, 0, 0);
    m_icpPartHolder = holder;
    column->addLayout(holder, 1);
    // Both m_selector and m_icpPartHolder must be set by now, or this call would return at once
    // and leave the page without texts and without a form.
    rebuildIcpPart();
    return page;
}

// Fills the selector's labels, then decides what stands below it: the form when no ICP is chosen,
// the read-only view otherwise. What is shown now is read from two members: m_icpPart null means
// nothing yet, m_companies set means the form, and m_icpPart without m_companies means the view.
void SearchTab::rebuildIcpPart()
{
    if (!m_icpPartHolder || !m_selector)
        return;
    const std::optional<UserIcpModel> &icp = m_controller.selectedIcp();
    m_selector->findChild<QLabel *>(u"icpSelectorName"_s)->setText(icp ? icp->name : u"Select ICP"_s);
    m_selector->findChild<QLabel *>(u"icpSelectorDefault"_s)->setVisible(icp && icp->isDefault);
    followIcpFailure();
    // A profile read again keeps the read-only view and its scroll area;
    // only the form and the view swap for one another.
    const bool readOnlyShown = m_icpPart && !m_companies;
    if (icp && readOnlyShown) {
        showReadOnly(*icp);
        return;
    }
    if (m_icpPart) {
        // Hidden at once because deleteLater waits for the event loop, and until then the old part
        // would share the space with the new one. The delayed delete also spares a widget whose
        // own handler may still be running.
        m_icpPart->hide();
        m_icpPart->deleteLater();
    }
    // These sections are children of the view being dropped, so the pointers would dangle. The
    // empty list also makes showReadOnly create new sections in a new view.
    m_readOnlyCards.clear();
    if (icp) {
        // Has to be null while the view shows, as readOnlyCardViews and the test above tell the
        // view from the form by it.
        m_companies = nullptr;
        m_icpPart = buildReadOnlyView();
        showReadOnly(*icp);
    } else {
        m_companies = new CompaniesTabBody(m_controller);
        m_icpPart = m_companies;
    }
    m_icpPartHolder->addWidget(m_icpPart);
}

QWidget *SearchTab::buildReadOnlyView()
{
    auto *content = new QWidget;
    content->setObjectName(u"icpReadOnlyView"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(10);
    // Keeps the cards at the top of a tall page. showReadOnly inserts its sections in front of
    // this stretch.
    column->addStretch();
    return searchTabScroll(content);
}

void SearchTab::showReadOnly(const UserIcpModel &icp)
{
    auto *scroll = qobject_cast<QScrollArea *>(m_icpPart);
    if (!scroll)
        return;
    // Relies on buildReadOnlyView giving its content a QVBoxLayout; another layout there would
    // make this cast invalid.
    auto *column = static_cast<QVBoxLayout *>(scroll->widget()->layout());
    const QStringList icons{u"company.svg"_s, u"teams_more.svg"_s};
    const QList<IcpReadOnlyCard> cards = readOnlyCards(icp);
    // Adds a section for each card that has none yet. The index in m_readOnlyCards is also the
    // position in the layout, so the first run inserts at 0 and 1, ahead of the stretch, and later
    // runs insert nothing.
    while (m_readOnlyCards.size() < cards.size()) {
        auto *section = new KeptSection;
        column->insertWidget(int(m_readOnlyCards.size()), section);
        m_readOnlyCards.append(section);
    }
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const IcpReadOnlyCard &card = cards.at(i);
        // The key is made of everything the card displays. A value added to the card but not to
        // this list would change without the card being remade.
        QStringList shown{card.title, card.emptyText};
        for (const IcpReadOnlySection &section : card.sections)
            shown << section.label << section.chips.join(u'\n') << section.text << section.color.name();
        // The builder refers to this loop's variables by reference, so it is valid during this
        // call and must not be kept for later.
        m_readOnlyCards.at(i)->show(valuesKey(shown), [&] {
            auto *view = new LeadFinderExpandable(card.title, icons.value(i), QString());
            view->setEmptyText(card.emptyText);
            for (const IcpReadOnlySection &section : card.sections)
                view->addPart(searchTabReadOnlyPart(section));
            // Counts sections, not chips: five industries and two countries make 2.
            view->setCount(int(card.sections.size()));
            return view;
        });
    }
}

// Returns what the selector reads, for example "Acme" and, on a second line, "Default Profile"; an
// empty string before the ICP mode was built.
QString SearchTab::selectorText() const
{
    if (!m_selector)
        return QString();
    QString text = m_selector->findChild<QLabel *>(u"icpSelectorName"_s)->text();
    // isHidden asks about the label itself. isVisible would also be false whenever a parent, such
    // as the whole tab, is not on screen.
    if (!m_selector->findChild<QLabel *>(u"icpSelectorDefault"_s)->isHidden())
        text += u"\nDefault Profile"_s;
    return text;
}

QList<LeadFinderExpandable *> SearchTab::readOnlyCardViews() const
{
    QList<LeadFinderExpandable *> out;
    if (m_icpPart && !m_companies) {
        for (LeadFinderExpandable *card : m_icpPart->findChildren<LeadFinderExpandable *>())
            out.append(card);
    }
    return out;
}

// Shows the line when no ICP is chosen, the list is empty, nothing is loading and there is an
// error. The loading test takes the line away while a retry runs, even if the old error is still
// set.
void SearchTab::followIcpFailure()
{
    if (!m_selector)
        return;
    const bool failed = !m_controller.selectedIcp() && m_controller.userIcps.isEmpty()
        && !m_controller.isLoadingIcps() && !m_controller.icpsError().isEmpty();
    m_selector->findChild<QLabel *>(u"icpSelectorFailed"_s)->setVisible(failed);
}

// With an empty list and an error the tap loads again, which is what the failure line promises;
// otherwise it goes on to the sheet. An empty list without an error ends in searchTabPickIcp,
// which opens nothing.
void SearchTab::openIcpPicker()
{
    if (m_controller.userIcps.isEmpty() && !m_controller.icpsError().isEmpty()) {
        [[maybe_unused]] auto loading = m_controller.fetchAndPrefillDefaultIcp();
        return;
    }
    [[maybe_unused]] auto picking = searchTabPickIcp(QPointer<SearchTab>(this), &m_controller);
}
