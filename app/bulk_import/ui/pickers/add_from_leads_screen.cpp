/*
 * Joins the leads controller to a search field and a person list. Typing sets the controller's
 * query and the list's buttons call its actions; results come back only through watches on its
 * reactive fields, never as return values. A change to what is listed (loading, error, leads,
 * query) rebuilds the list, while a change to the selected, adding or added marks just refreshes
 * the cards in place.
 */
#include "app/bulk_import/ui/pickers/add_from_leads_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/bulk_import/ui/pickers/add_from_leads_controller.h"
#include "app/bulk_import/ui/pickers/person_list_view.h"
#include "app/bulk_import/ui/pickers/picker_parts.h"

#include "platform/locator/locator.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

PersonCardData addFromLeadsCard(const Lead &lead)
{
    // Filled by position, so the values must stay in the order PersonCardData takes them.
    return {lead.id, AddFromLeadsController::fullName(lead), lead.seniority, lead.company, lead.email};
}

} // namespace

AddFromLeadsScreen::AddFromLeadsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AddFromLeadsScreen"_s);
    // The route's binding registers the controller with the opener's callback.
    m_ctrl = &platform::Locator::instance().findOrPut<AddFromLeadsController>(
        [] { return std::make_unique<AddFromLeadsController>(); });
    QVBoxLayout *column = person_import::pageColumn(this, u"Add From Leads"_s);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(u"Search leads…"_s);
    m_search->setClearButtonEnabled(true);
    app_icon::setIcon(m_search->addAction(QIcon(), QLineEdit::LeadingPosition), u"search"_s, 18, QColor(0x94, 0xA3, 0xB8));
    m_search->setFixedHeight(44);
    m_search->setStyleSheet(u"QLineEdit{background:white;border:1px solid #E2E8F0;border-radius:8px;padding:0 8px;"
                            "font-size:14px;}QLineEdit:focus{border:1px solid #1E9BE1;}"_s);
    person_import::addSearchStrip(column, m_search);
    // The filter is local: every change applies at once.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) { m_ctrl->searchQuery.set(text); });

    AddFromLeadsController *ctrl = m_ctrl;
    PersonListView::Actions actions;
    actions.toggle = [ctrl](qint64 id) { ctrl->toggleSelect(id); };
    // The lead is looked up at the click, among all leads and not just the filtered ones; an id
    // that is no longer loaded does nothing. addLead takes its Lead by value, so a list replaced
    // while the import runs does not touch it.
    actions.add = [ctrl](qint64 id) {
        for (const Lead &lead : ctrl->leads())
            if (lead.id == id) {
                ctrl->addLead(lead);
                return;
            }
    };
    actions.addSelected = [ctrl] { ctrl->addSelected(); };
    actions.clearSelected = [ctrl] { ctrl->clearSelected(); };
    actions.retry = [ctrl] { ctrl->fetchLeads(); };
    m_list = new PersonListView(u"lead"_s, std::move(actions), this);
    m_list->setEmptyText(u"No leads found"_s);
    column->addWidget(m_list, 1);

    ctrl->isLoading.watch(this, [this] { rebuildList(); });
    ctrl->errorText.watch(this, [this] { rebuildList(); });
    ctrl->leads.watch(this, [this] { rebuildList(); });
    ctrl->searchQuery.watch(this, [this] { rebuildList(); });
    // Marks change no card's place, so these watches skip the rebuild.
    for (auto *ids : {&ctrl->selectedIds, &ctrl->addingIds, &ctrl->addedIds})
        ids->watch(this, [this] { refreshStates(); });
    ctrl->isAddingSelected.watch(this, [this] { refreshStates(); });
    // The first drawing, from whatever the controller already holds.
    rebuildList();
}

void AddFromLeadsScreen::rebuildList()
{
    // Loading goes first: a retry shows the spinner even if an earlier error or earlier leads are
    // still held.
    if (m_ctrl->isLoading()) {
        m_list->showSpinner();
    } else {
        QList<PersonCardData> people;
        for (const Lead &lead : m_ctrl->filtered())
            people.append(addFromLeadsCard(lead));
        m_list->showLoaded(m_ctrl->errorText(), people);
    }
    // Comes last, so that cards just built get the current marks and the selection bar follows.
    refreshStates();
}

void AddFromLeadsScreen::refreshStates()
{
    m_list->setStates(m_ctrl->selectedIds(), m_ctrl->addingIds(), m_ctrl->addedIds(), m_ctrl->isAddingSelected());
}
