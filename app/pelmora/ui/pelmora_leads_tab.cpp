/*
 * Draws the loaded people or companies as tappable cards under a search bar, a contact/company
 * switch and a row of filter chips. The state sits in the controller: the controls change it, a
 * rebuild queue watches its values, and rebuild() redraws chips, count and list from them. A
 * person card opens the person's e-mail page; a company card opens a sheet of its people, where a
 * choice closes the sheet and opens that same page. The pipeline tab calls the two open functions
 * as well.
 */
#include "app/pelmora/ui/pelmora_leads_tab.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_filter_sheets.h"
#include "app/pelmora/ui/pelmora_setup_tabs.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *pelmoraLeadsAvatar(const QString &text, QWidget *parent)
{
    auto *avatar = pelmora_ui::label(text, u"background:#EAF2FF;color:#2196F3;font-weight:700;font-size:15px;border-radius:20px;"_s,
                                     parent);
    // Half of this 40 px side is the 20 px corner radius in the style, which makes the box a
    // circle; change them together.
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    return avatar;
}

// A company's tile: a building on a light blue rounded square.
QWidget *pelmoraLeadsCompanyTile(QWidget *parent)
{
    return app_icon::tile(u"company"_s, 20, QColor(0x21, 0x96, 0xF3), QColor(0xEA, 0xF2, 0xFF), 40, 10, parent);
}

QWidget *pelmoraLeadsLine(const QString &asset, const QString &text, QWidget *parent)
{
    return pelmora_ui::iconText(asset, text, u"color:#64748B;font-size:12px;"_s, parent);
}

// The tap handler copies the person, because the reference may not last until a tap, and does
// nothing once the parent widget is gone. The e-mail is looked up at the tap, so it is the one the
// controller holds by then.
QWidget *pelmoraLeadsPersonCard(PelmoraV2Controller *ctrl, const PelmoraV2People &person, QWidget *parent)
{
    const QPointer<QWidget> context(parent);
    auto *card = new PelmoraTapCard(u"pelmoraLeadCard"_s, [ctrl, context, person] {
        if (context)
            pelmoraOpenLeadEmail(ctrl, context, person, ctrl->emailForPerson(person));
    }, parent);
    // The match is case-sensitive: "sent" gives the green pill, while "Sent" or any unknown value
    // lands in the last branch and shows its raw text in grey.
    QLabel *status = person.status == u"sent"
                         ? pelmora_ui::pill(u"Sent"_s, QColor(u"#22C55E"_s), QColor(u"#E8F5E9"_s), card)
                     : person.status == u"scheduled"
                         ? pelmora_ui::pill(u"Scheduled"_s, QColor(u"#2196F3"_s), QColor(u"#EAF6FF"_s), card)
                         : pelmora_ui::pill(person.status, QColor(u"#677489"_s), QColor(u"#F5F5F5"_s), card);
    QVBoxLayout *texts = pelmora_ui::cardColumn(card, pelmoraLeadsAvatar(pelmora_ui::initialOf(person.name), card),
                                                person.name, status, u"pelmoraLeadName"_s);
    texts->addWidget(pelmoraLeadsLine(QString(), person.role, card));
    texts->addWidget(pelmoraLeadsLine(u"company"_s, person.companyName, card));
    auto *mail = new QHBoxLayout;
    mail->addWidget(pelmoraLeadsLine(u"mail-line"_s, person.email, card));
    // Without a status there is no pill. Case is ignored here, so "VERIFIED" counts as verified
    // too; other text is shown as it came, in red.
    if (person.emailStatus) {
        const bool verified = person.emailStatus->toLower() == u"verified";
        mail->addWidget(verified ? pelmora_ui::pill(u"Verified"_s, QColor(u"#009056"_s), QColor(u"#E8F5E9"_s), card)
                                 : pelmora_ui::pill(*person.emailStatus, QColor(u"#EF4444"_s), QColor(u"#FFEBEE"_s), card));
    }
    mail->addStretch(1);
    texts->addLayout(mail);
    return card;
}

QWidget *pelmoraLeadsCompanyCard(PelmoraV2Controller *ctrl, const PelmoraV2Company &company, QWidget *parent)
{
    const QPointer<QWidget> context(parent);
    auto *card = new PelmoraTapCard(u"pelmoraCompanyCard"_s, [ctrl, context, company] {
        if (context)
            pelmoraOpenCompanyContacts(ctrl, context, company);
    }, parent);
    const QString contacts = PelmoraV2CompanyContactsSheet::countText(company.contactCount);
    QVBoxLayout *texts = pelmora_ui::cardColumn(
        card, pelmoraLeadsCompanyTile(card), company.companyName,
        company.contactFound ? pelmora_ui::pill(contacts, QColor(u"#009056"_s), QColor(u"#E8F5E9"_s), card)
                             : pelmora_ui::pill(contacts, QColor(u"#677489"_s), QColor(u"#F5F5F5"_s), card));
    if (!company.website.isEmpty())
        texts->addWidget(pelmoraLeadsLine(u"link"_s, company.website, card));
    // Absent and empty parts are both skipped, so the comma stands only between two values: "Oslo"
    // and "Norway" give "Oslo, Norway", the city alone gives "Oslo".
    QStringList place;
    for (const auto &part : {company.city, company.country})
        if (part && !part->isEmpty())
            place.append(*part);
    if (!place.isEmpty())
        texts->addWidget(pelmoraLeadsLine(u"location"_s, place.join(u", "_s), card));
    return card;
}

} // namespace

// The controller is unnamed and unused, so null will do for it. A null email becomes an empty
// optional; otherwise the e-mail is copied, so the pointer need only be valid during the call.
void pelmoraOpenLeadEmail(PelmoraV2Controller *, QWidget *context, const PelmoraV2People &person,
                          const PelmoraV2Email *email)
{
    PelmoraLeadEmail::open(context, person, email ? std::optional<PelmoraV2Email>(*email) : std::nullopt);
}

// The people are fetched once, before the sheet is made, so an open sheet does not follow later
// reloads. The controller is used at once and must not be null; the QPointers cover the time until
// a choice is made, when it or the opener may be gone.
void pelmoraOpenCompanyContacts(PelmoraV2Controller *controller, QWidget *context, const PelmoraV2Company &company)
{
    const QPointer<QWidget> opener(context);
    const QPointer<PelmoraV2Controller> ctrl(controller);
    // The callback must close a sheet that does not exist yet when the callback is built. Both
    // sides share this holder, null at first and set after construction; as a QPointer it turns
    // null again when the sheet is destroyed.
    auto holder = std::make_shared<QPointer<QWidget>>();
    // Choosing closes the sheet first, then opens the person's page.
    auto *sheet = new PelmoraV2CompanyContactsSheet(
        company, controller->peopleForCompany(company), [holder, opener, ctrl](const PelmoraV2People &person) {
            if (*holder)
                pelmora_ui::closeSheet(*holder);
            if (opener && ctrl)
                pelmoraOpenLeadEmail(ctrl, opener, person, ctrl->emailForPerson(person));
        });
    *holder = sheet;
    [[maybe_unused]] auto shown = pelmora_ui::showSheet(sheet, context, 0.7);
}

// ---- Company contacts sheet ---------------------------------------------------------

QString PelmoraV2CompanyContactsSheet::countText(qsizetype n)
{
    return n == 1 ? u"1 contact"_s : u"%1 contacts"_s.arg(n);
}

// The count is taken from the list handed in, not from company.contactCount, so it agrees with the
// rows below. The parameter people is moved from before the body runs; use m_people here.
PelmoraV2CompanyContactsSheet::PelmoraV2CompanyContactsSheet(PelmoraV2Company company, QList<PelmoraV2People> people,
                                                             std::function<void(const PelmoraV2People &)> onChoose,
                                                             QWidget *parent)
    : QWidget(parent), m_people(std::move(people)), m_onChoose(std::move(onChoose))
{
    setObjectName(u"pelmoraCompanyContactsSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(6);
    column->addWidget(pelmora_ui::label(company.companyName, u"font-size:17px;font-weight:700;color:#1F2937;"_s, this));
    auto *count = pelmora_ui::label(countText(m_people.size()), u"color:#64748B;font-size:13px;"_s, this);
    count->setObjectName(u"pelmoraCompanyContactsCount"_s);
    column->addWidget(count);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color:#E5E7EB;"_s);
    column->addWidget(divider);
    // The constructor ends here for an empty list, without rows or a scroll area, so anything both
    // cases need belongs above this point.
    if (m_people.isEmpty()) {
        auto *none = pelmora_ui::label(u"No contacts found for this company"_s, u"color:#94A3B8;font-size:14px;"_s, this);
        none->setObjectName(u"pelmoraCompanyContactsEmpty"_s);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none, 1);
        return;
    }
    // As tall as its rows: the sheet then sizes to its content, scrolling
    // past its limit.
    auto *inner = new QWidget;
    auto *rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < m_people.size(); ++i) {
        const PelmoraV2People &person = m_people[i];
        // A row keeps its position and choose() looks up the person. That holds because m_people
        // does not change after construction: index 2 is still the third person when tapped.
        const int index = int(i);
        auto *row = new PelmoraTapCard(u"pelmoraCompanyContactRow"_s, [this, index] { choose(index); }, inner);
        row->setStyleSheet(u"QFrame#pelmoraCompanyContactRow{background:#FFFFFF;border:none;border-bottom:1px solid #EEF2F6;}"
                           "QFrame#pelmoraCompanyContactRow QLabel{border:none;}"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 10, 4, 10);
        line->addWidget(pelmoraLeadsAvatar(pelmora_ui::initialOf(person.name), row));
        auto *texts = new QVBoxLayout;
        texts->addWidget(pelmora_ui::label(person.name, u"font-weight:600;color:#1F2937;"_s, row));
        QStringList detail;
        // An empty role or e-mail is skipped so that no stray dot is left: role "CTO" alone gives
        // "CTO".
        for (const QString *part : {&person.role, &person.email})
            if (!part->isEmpty())
                detail.append(*part);
        texts->addWidget(pelmora_ui::label(detail.join(u" \u00B7 "_s), u"color:#64748B;font-size:12px;"_s, row));
        line->addLayout(texts, 1);
        line->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x94, 0xA3, 0xB8), row));
        rows->addWidget(row);
    }
    rows->addStretch(1);
    column->addWidget(pelmora_ui::fitScroll(inner, this), 1);
}

void PelmoraV2CompanyContactsSheet::choose(int row)
{
    // choose() is public, so a negative or too large row is turned away here, and so is a call
    // without a callback.
    if (row >= 0 && row < m_people.size() && m_onChoose)
        m_onChoose(m_people.at(row));
}

// ---- Leads tab ----------------------------------------------------------------------

QString PelmoraV2LeadsTab::countText(int n, bool companies)
{
    if (companies)
        return n == 1 ? u"1 company"_s : u"%1 companies"_s.arg(n);
    return n == 1 ? u"1 lead"_s : u"%1 leads"_s.arg(n);
}

PelmoraV2LeadsTab::PelmoraV2LeadsTab(PelmoraV2Controller *controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"pelmoraLeadsTab"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(10);
    const QPointer<PelmoraV2LeadsTab> self(this);
    m_search = new InlineSearchBar(
        m_ctrl->leadsSearchCtrl, [this](const QString &text) { m_ctrl->onLeadsSearchChanged(text); },
        u"Search by name, company, role\u2026"_s,
        [self] {
            if (self)
                [[maybe_unused]] auto sheet = PelmoraFilterSheet::show(self->m_ctrl, true, self);
        },
        true, u"assets/svg/filter.svg"_s, 8, this);
    column->addWidget(m_search);
    TabSwitcher::Params group;
    group.labels = {u"By contact"_s, u"By company"_s};
    group.label = &m_ctrl->leadsGroup;
    group.stretch = true;
    group.onChanged = [this](int, const QString &) { m_ctrl->onLeadsGroupChanged(); };
    column->addWidget(new TabSwitcher(group, this));
    m_chips = new QWidget(this);
    m_chips->setObjectName(u"pelmoraLeadsChips"_s);
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chips);
    m_count = pelmora_ui::label(QString(), u"color:#475569;font-size:13px;font-weight:600;"_s, this);
    m_count->setObjectName(u"pelmoraLeadsCount"_s);
    column->addWidget(m_count);

    m_list = new PelmoraListArea(u"pelmoraLeads"_s, m_ctrl, &PelmoraV2Controller::onLeadsRefresh,
                                 &PelmoraV2Controller::onLeadsLoadMore, false, this);
    column->addWidget(m_list, 1);

    auto *queue = new PelmoraRebuildQueue(this, m_ctrl, [this] { rebuild(); });
    // These are the values rebuild() draws from. If it starts to read another one, that belongs
    // here too, or the page stays stale until something else changes.
    queue->watch(m_ctrl->leadsStatus, m_ctrl->leadsGroup, m_ctrl->leadsSearch, m_ctrl->isLoading, m_ctrl->peoples,
                 m_ctrl->companies, m_ctrl->dateFilter, m_ctrl->customFrom, m_ctrl->customTo, m_ctrl->leadsPage, m_ctrl->loadError);
    rebuild();
}

void PelmoraV2LeadsTab::rebuild()
{
    QLayout *chipRow = m_chips->layout();
    clearLayoutLater(chipRow);
    const bool dated = pelmora_ui::addDateChip(m_ctrl, chipRow, m_chips);
    // The chip's callback sets the status back to "all"; leadsStatus is watched, so that leads to
    // another rebuild, which then makes no chip.
    const bool statused = m_ctrl->leadsStatus() != u"all";
    if (statused)
        chipRow->addWidget(new AppFilterChip(pelmoraLeadsStatusLabel(m_ctrl->leadsStatus()), [this] {
            m_ctrl->setLeadsStatus(u"all"_s);
        }, m_chips));
    static_cast<QHBoxLayout *>(chipRow)->addStretch(1);
    m_chips->setVisible(dated || statused);

    const bool companies = m_ctrl->isLeadsByCompany();
    const int total = companies ? m_ctrl->totalCompaniesCount() : m_ctrl->totalLeadsCount();
    m_count->setText(countText(total, companies));
    // Both KeyedRows are made together on the first run, so testing m_people covers m_companies.
    if (!m_people) {
        QVBoxLayout *rows = m_list->rows();
        QWidget *inner = m_list->rowsParent();
        const auto id = [](const auto &record) { return record.id; };
        m_people.emplace(rows, id, [this, inner](const PelmoraV2People &person) -> QWidget * {
            return pelmoraLeadsPersonCard(m_ctrl, person, inner);
        });
        m_companies.emplace(rows, id, [this, inner](const PelmoraV2Company &company) -> QWidget * {
            return pelmoraLeadsCompanyCard(m_ctrl, company, inner);
        });
    }
    // An error counts only when no load is running, so during a retry the spinner or the earlier
    // cards show instead of the last failure.
    if (!m_ctrl->isLoading() && !m_ctrl->loadError().isEmpty()) {
        m_count->clear(); // no count of rows the page does not show
        m_list->showError(pelmora_ui::kLoadErrorWhat, m_ctrl->loadError(), [this] { pelmora_ui::retryLoad(m_ctrl); });
        return;
    }
    // The spinner is for a load with nothing to show yet. With a total of 12, a reload passes this
    // block and the cards stay in view.
    if (total == 0) {
        if (m_ctrl->isLoading())
            m_list->showSpinner();
        else
            m_list->showEmpty(companies ? u"No companies found"_s : u"No leads found"_s);
        return;
    }
    // Only the shown view has cards, kept by id across reloads and pages.
    if (companies) {
        // Both views put their cards into the same layout, so the hidden one is emptied first;
        // otherwise people and companies would stand mixed in one list.
        m_people->update({});
        m_companies->update(m_ctrl->searchedCompanies());
    } else {
        m_companies->update({});
        m_people->update(m_ctrl->searchedPeoples());
    }
    m_list->showRows(companies ? m_ctrl->companiesHasMore() : m_ctrl->leadsHasMore());
}
