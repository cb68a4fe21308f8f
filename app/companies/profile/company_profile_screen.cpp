/*
 * Shows one company on a narrow page in one of five states: bad id, loading, no data, failed load
 * or the profile itself. The constructor reads the id, asks the shared CompaniesController for the
 * company if needed and then watches three of its values; a change to one of them runs
 * updateState, which picks the state and hands it to showState. Pages are built when first needed
 * and kept in one stack. The profile page joins a header to three scrolling tabs, and the header
 * follows the scroll position of the tab on view.
 */
#include "app/companies/profile/company_profile_screen.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/core/list_requests.h"
#include "app/companies/companies_controller.h"
#include "app/companies/profile/company_profile_rules.h"
#include "app/companies/profile/company_profile_tabs.h"
#include "app/contact_actions/contact_actions.h"
#include "app/lists/controls/back_bar_page.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/record_panels.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

CompaniesController *companyProfileController()
{
    return platform::Locator::instance().tryFind<CompaniesController>();
}

} // namespace

// The shorter the screen, the taller the header: 699 gives 380, 700 gives 360 and 820 gives 340.
int CompanyProfileScreen::expandedHeaderHeight(int screenHeight)
{
    if (screenHeight < 700)
        return 380;
    if (screenHeight < 820)
        return 360;
    return 340;
}

CompanyProfileScreen::CompanyProfileScreen(const QVariantMap &arguments, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CompanyProfileScreen"_s);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(this);
    column->addWidget(m_states);

    m_id = routeIntegerId(arguments);
    m_isMaster = arguments.value(u"isMaster"_s).toBool();
    CompaniesController *ctrl = companyProfileController();
    // Without an id or a controller the page stops here: nothing is watched, so it stays on the
    // invalid-id page for good.
    if (!m_id || !ctrl) {
        showState(State::invalidId);
        return;
    }
    // While another company loads nothing is asked; the page waits for it.
    if (!ctrl->isLoadingDetails() && !company_profile::holdsCompany(*ctrl, *m_id, m_isMaster))
        company_profile::openCompany(*ctrl, *m_id, m_isMaster);
    ctrl->companyDetails.watch(this, [this] { updateState(); });
    ctrl->isLoadingDetails.watch(this, [this] { updateState(); });
    ctrl->detailLoadFailure.watch(this, [this] { updateState(); });
    updateState();
}

// The pointer leads into the controller's own record, so use it before the controller takes
// another one; updateState keeps a copy in m_shown for later comparison. Null means no id, no
// controller, or a controller that does not hold this page's company.
const CompanyDetailsModel *CompanyProfileScreen::held() const
{
    CompaniesController *ctrl = companyProfileController();
    if (!ctrl || !m_id)
        return nullptr;
    if (!company_profile::holdsCompany(*ctrl, *m_id, m_isMaster))
        return nullptr;
    return &*ctrl->companyDetails();
}

void CompanyProfileScreen::updateState()
{
    CompaniesController *ctrl = companyProfileController();
    if (!ctrl)
        return;
    const CompanyDetailsModel *record = held();
    // Loading is tested before failure, so during a retry the page shows the placeholder even
    // while the old failure text is still set.
    if (!record) {
        // A load that failed is told with its reason and Retry, not as "no data".
        showState(ctrl->isLoadingDetails()     ? State::loading
                  : ctrl->detailLoadFailure() ? State::failed
                                              : State::noData);
        return;
    }
    // The first record builds the page. Later ones are compared with the last one shown by their
    // JSON, so a change of the loading flag alone does not touch the tabs. The activity tab is
    // handed no new record because it was built from the id and the master flag.
    if (!m_profilePage) {
        buildProfile(*record);
    } else if (!m_shown || m_shown->toJson().toJson() != record->toJson().toJson()) {
        // A reload replaced the record: the header and tabs show it in place.
        rebuildHeader(*record);
        m_overview->setCompany(*record);
        m_contacts->setCompany(*record);
    }
    // Copied after the comparison above, which would otherwise find the record equal to itself
    // each time.
    m_shown = *record;
    showState(State::profile);
}

QWidget *CompanyProfileScreen::plainPage(QWidget *body, const QString &objectName)
{
    return addBackBarPage(m_states, this, body, objectName);
}

void CompanyProfileScreen::showState(State state)
{
    m_state = state;
    const auto centred = [](const QString &text, const QString &name) {
        auto *label = new QLabel(text);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(u"font-size:16px;font-weight:500;color:#2A2A2A;"_s);
        return label;
    };
    // Stays null if the profile is asked for before it exists, and the stack then keeps its
    // current page; updateState avoids this by building first.
    QWidget *page = nullptr;
    switch (state) {
    case State::invalidId:
        if (!m_invalidPage)
            m_invalidPage = plainPage(centred(u"Invalid company id"_s, u"invalidCompanyId"_s), u"invalidPage"_s);
        page = m_invalidPage;
        break;
    case State::loading:
        if (!m_loadingPage)
            m_loadingPage = plainPage(new ContactDetailShimmer, u"companyLoading"_s);
        page = m_loadingPage;
        break;
    case State::noData:
        if (!m_noDataPage)
            m_noDataPage = plainPage(centred(u"No company data provided"_s, u"noCompanyData"_s), u"noDataPage"_s);
        page = m_noDataPage;
        break;
    case State::failed:
        if (!m_failedPage) {
            // The panel's callback holds a QPointer, so a Retry that runs after the screen is gone
            // does nothing.
            const QPointer<CompanyProfileScreen> self(this);
            m_failure = pageFailureView(u"company"_s, QString(), [self] {
                if (CompaniesController *ctrl = companyProfileController(); self && ctrl && self->m_id)
                    company_profile::openCompany(*ctrl, *self->m_id, self->m_isMaster);
            });
            m_failedPage = plainPage(m_failure, u"failedPage"_s);
        }
        // The panel is made once and reused, so its reason is written at each failure; a missing
        // reason becomes an empty string.
        if (CompaniesController *ctrl = companyProfileController())
            m_failure->setReason(ctrl->detailLoadFailure().value_or(QString()));
        page = m_failedPage;
        break;
    case State::profile:
        page = m_profilePage;
        break;
    }
    if (page)
        m_states->setCurrentWidget(page);
}

// The tabs are created before the header because rebuildHeader reads their scroll areas, and the
// header goes into the layout before the tab bar so that it stands on top.
void CompanyProfileScreen::buildProfile(const CompanyDetailsModel &company)
{
    m_profilePage = new QWidget(m_states);
    m_profilePage->setObjectName(u"companyProfile"_s);
    m_profileLayout = new QVBoxLayout(m_profilePage);
    m_profileLayout->setContentsMargins(0, 0, 0, 0);
    m_profileLayout->setSpacing(0);
    m_tabBar = new QTabBar(m_profilePage);
    m_tabBar->setObjectName(u"companyTabs"_s);
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    for (const QString &title : {u"Overview"_s, u"Associated Contacts"_s, u"Activity Logs"_s})
        m_tabBar->addTab(platform::mnemonicSafe(title));
    m_tabBar->setStyleSheet(u"QTabBar { background: white; }"
                            "QTabBar::tab { background: white; color: #677489; padding: 12px 8px; border: none;"
                            " border-bottom: 2px solid #E2E8F0; font-size: 14px; font-weight: 500; }"
                            "QTabBar::tab:selected { color: #2196F3; border-bottom: 2px solid #2196F3; }"_s);
    m_tabs = new QStackedWidget(m_profilePage);
    m_overview = new CompanyOverviewTab(company, company.id, m_isMaster, m_tabs);
    m_contacts = new CompanyAssociatedContactsTab(company, company.id, m_isMaster, m_tabs);
    m_logs = new CompanyActivityLogsTab(company.id, m_isMaster, m_tabs);
    m_tabs->addWidget(m_overview);
    m_tabs->addWidget(m_contacts);
    m_tabs->addWidget(m_logs);
    // Linked by position: the tab titles, the stacked pages and the indexes given to follow must
    // keep the same order 0, 1, 2.
    connect(m_tabBar, &QTabBar::currentChanged, m_tabs, &QStackedWidget::setCurrentIndex);
    rebuildHeader(company);
    m_profileLayout->addWidget(m_tabBar);
    m_profileLayout->addWidget(m_tabs, 1);
    m_states->addWidget(m_profilePage);
    // A hidden tab's scroll bar can change too, so only the current tab moves the header. m_header
    // is read when the signal arrives, so the connection still works after the header is replaced.
    const auto follow = [this](QScrollArea *area, int index) {
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, index](int value) {
            if (m_header && m_tabs->currentIndex() == index)
                m_header->setScrollOffset(value);
        });
    };
    follow(m_overview->scrollArea(), 0);
    follow(m_contacts->scrollArea(), 1);
    follow(m_logs->scrollArea(), 2);
}

// The header is remade only when what it shows changed, and opens then as
// far as the shown tab is scrolled.
void CompanyProfileScreen::rebuildHeader(const CompanyDetailsModel &company)
{
    const QString name = StringCasing(company.companyName.trimmed());
    const QString email = company.primaryEmail();
    // The separator keeps neighbouring fields apart: without it "ab" + "c" and "a" + "bc" would
    // make the same key and a change would be missed.
    const QString key = QStringList{name, email, company.website.trimmed()}.join(QChar(0x1F));
    if (m_header && key == m_headerKey)
        return;
    m_headerKey = key;
    auto *content = new QWidget;
    content->setObjectName(u"companyHeaderContent"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 40, 16, 12);
    column->setSpacing(12);
    column->addWidget(new details_widgets::ContactHeader(name, email, company.website.trimmed(), true,
                                                         CompaniesController::getFaviconUrl(company.website), content),
                      0, Qt::AlignHCenter);
    m_email = new EmailButton(email, name, content);
    m_email->setObjectName(u"companyEmailButton"_s);
    column->addWidget(m_email, 0, Qt::AlignHCenter);
    column->addStretch(1);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the height counts as 800, which gives a header of 360.
    const int expanded = expandedHeaderHeight(screen ? screen->size().height() : 800);
    auto *header = new CustomSliverAppBar(name, expanded, content, {}, [this] { closeCurrentPage(this); },
                                          m_profilePage);
    header->setObjectName(u"companyHeader"_s);
    for (QScrollArea *area : {m_overview->scrollArea(), m_contacts->scrollArea(), m_logs->scrollArea()})
        header->zoomOnOverscroll(area);
    swapInLayout(m_profileLayout, m_header, header);
    if (m_tabs && m_overview && m_contacts && m_logs) {
        const QList<QScrollArea *> areas{m_overview->scrollArea(), m_contacts->scrollArea(), m_logs->scrollArea()};
        // value() gives null for an index outside the list, such as the -1 of an empty stack, and
        // the new header then keeps its starting offset.
        if (QScrollArea *area = areas.value(m_tabs->currentIndex()))
            header->setScrollOffset(area->verticalScrollBar()->value());
    }
}
