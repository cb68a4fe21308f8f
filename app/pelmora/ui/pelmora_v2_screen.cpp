/*
 * Builds the outreach workspace page and its dashboard. The screen finds or registers one
 * controller in the locator and hands it to the tabs that show its data, stacked in the order of
 * the tab titles. The dashboard watches the controller's fields, and each change runs one rebuild
 * that picks the loading, failed or loaded state. The loaded state is made once and then refreshed
 * in place, while the round drafting button floats over all three states and reports its outcome
 * as a toast.
 */
#include "app/pelmora/ui/pelmora_v2_screen.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/kpi_card.h"
#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_activity_tab.h"
#include "app/pelmora/ui/pelmora_leads_tab.h"
#include "app/pelmora/ui/pelmora_pipeline_tab.h"
#include "app/pelmora/ui/pelmora_setup_tabs.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"

#include <QGridLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A centred spinner filling the space it is given.
QWidget *pelmoraScreenSpinner(const QString &name, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    auto *layout = new QVBoxLayout(box);
    auto *spinner = new LoadingSpinner(box);
    spinner->setDiameter(28);
    layout->addStretch(1);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

// The builder is looked up once, while the screen is being constructed. A tab registered later
// shows up only in the next screen that is opened; until then this one keeps the placeholder.
QWidget *pelmoraScreenSetupTab(const QString &key, const QString &title, QWidget *parent)
{
    if (QWidget *page = PelmoraSetupTabs::create(key, parent))
        return page;
    auto *placeholder = pelmora_ui::label(title + u" is not available yet"_s, u"color:#64748B;font-size:14px;"_s, parent);
    placeholder->setObjectName(u"pelmoraSetupPlaceholder"_s);
    placeholder->setAlignment(Qt::AlignCenter);
    return placeholder;
}

} // namespace

PelmoraV2Controller &PelmoraV2Screen::findController()
{
    return platform::Locator::instance().findOrPut<PelmoraV2Controller>(
        [] { return std::make_unique<PelmoraV2Controller>(); });
}

PelmoraV2Screen::PelmoraV2Screen(QWidget *parent) : QWidget(parent), m_ctrl(&findController())
{
    setObjectName(u"PelmoraV2Screen"_s);
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(u"#F5F7FA"_s));
    setPalette(shade);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBar::SecondaryOptions bar;
    bar.showBackButton = true;
    column->addWidget(CustomAppBar::secondary(u"PelmoraV2"_s, bar, this));
    // The callback uses m_pages, which is still null here and is made just below, so it may run
    // only after the constructor has got that far. The bar is also given m_tab, the index that
    // selectTab() sets.
    m_tabBar = new AppTabBarCommonWidget(kTabs, [this](int index) { m_pages->setCurrentIndex(index); }, &m_tab, this);
    column->addWidget(m_tabBar);

    m_pages = new QStackedWidget(this);
    // The tab index is used directly as the stack index, so these pages must be added in the order
    // of kTabs. The setup tabs take their titles from entries 4 to 7 by number; inserting a tab
    // before them means renumbering.
    m_pages->addWidget(new PelmoraV2DashboardTab(m_ctrl, m_pages));
    m_pages->addWidget(new PelmoraV2PipelineTab(m_ctrl, m_pages));
    m_pages->addWidget(new PelmoraV2LeadsTab(m_ctrl, m_pages));
    m_pages->addWidget(new PelmoraV2AddLeadsTab(m_pages));
    m_pages->addWidget(pelmoraScreenSetupTab(u"senders"_s, kTabs[4], m_pages));
    m_pages->addWidget(pelmoraScreenSetupTab(u"templates"_s, kTabs[5], m_pages));
    m_pages->addWidget(pelmoraScreenSetupTab(u"settings"_s, kTabs[6], m_pages));
    m_pages->addWidget(pelmoraScreenSetupTab(u"spam"_s, kTabs[7], m_pages));
    m_pages->addWidget(new PelmoraV2ActivityTab(m_pages));
    column->addWidget(m_pages, 1);
}

void PelmoraV2Screen::selectTab(int index)
{
    // Sets both the index handed to the tab bar and the visible page, so a switch made from code
    // does not depend on the bar's tap callback.
    m_tab.set(index);
    m_pages->setCurrentIndex(index);
}

// ---- Dashboard --------------------------------------------------------------------------

PelmoraV2DashboardTab::PelmoraV2DashboardTab(PelmoraV2Controller *controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"pelmoraDashboardTab"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Every input of rebuild() is watched separately, so a load that sets several fields can
    // rebuild several times. That is why rebuild() reuses the scroll area and the funnel instead
    // of making them anew.
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->loadError.watch(this, [this] { rebuild(); });
    m_ctrl->emailsError.watch(this, [this] { rebuild(); });
    m_ctrl->emails.watch(this, [this] { rebuild(); });
    m_ctrl->peoples.watch(this, [this] { rebuild(); });
    m_ctrl->companies.watch(this, [this] { rebuild(); });
    m_ctrl->dateFilter.watch(this, [this] { rebuild(); });
    m_ctrl->customFrom.watch(this, [this] { rebuild(); });
    m_ctrl->customTo.watch(this, [this] { rebuild(); });

    m_draft = new QToolButton(this);
    m_draft->setObjectName(u"pelmoraDraftButton"_s);
    m_draft->setFixedSize(56, 56);
    m_draft->setCursor(Qt::PointingHandCursor);
    m_draft->setToolTip(u"Start a drafting run"_s);
    m_draft->setStyleSheet(u"QToolButton{background:#2196F3;color:#FFFFFF;border:none;border-radius:28px;font-size:20px;}"
                           "QToolButton:disabled{background:#90CAF9;}"_s);
    connect(m_draft, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto run = startDrafting(); });
    // A play icon, or a small white spinner while the run is being started.
    app_icon::setIcon(m_draft, u"play"_s, 24, Qt::white);
    auto *draftSpinner = new LoadingSpinner(m_draft);
    draftSpinner->setObjectName(u"pelmoraDraftSpinner"_s);
    draftSpinner->setColor(Qt::white);
    draftSpinner->setDiameter(22);
    // Centred by hand in the 56 px button: (56 - 22) / 2 = 17.
    draftSpinner->setGeometry(17, 17, 22, 22);
    // Disabling the button while a run is being started keeps a second click from starting
    // another. The icon is shrunk to nothing rather than removed, so it comes back by restoring
    // its size.
    const auto showDrafting = [this, draftSpinner](bool busy) {
        m_draft->setEnabled(!busy);
        m_draft->setIconSize(busy ? QSize(0, 0) : QSize(24, 24));
        draftSpinner->setVisible(busy);
    };
    m_ctrl->isDrafting.watch(this, showDrafting);
    // Applies the present state by hand, because a run may already be starting when the dashboard
    // is opened.
    showDrafting(m_ctrl->isDrafting());
    rebuild();
}

QCoro::Task<void> PelmoraV2DashboardTab::startDrafting()
{
    // The dashboard can be destroyed while the answer is awaited, so after the co_await only this
    // guarded pointer is used and no member is touched.
    const QPointer<PelmoraV2DashboardTab> self(this);
    const LoadResult<QJsonObject> answer = co_await m_ctrl->runDraft();
    // Told in the window when the dashboard is gone or hidden by then.
    QWidget *shown = self && self->isVisible() ? self.data() : nullptr;
    const auto tell = [shown](const QString &message, ToastType type) {
        if (shown)
            customSnackBar(shown, message, type);
        else
            customSnackBar(message, type);
    };
    if (!answer.ok()) {
        tell(u"Failed to start pipeline"_s, ToastType::failed);
        co_return;
    }
    const QJsonValue detail = answer.value().value(u"detail"_s);
    // A text under "detail" in the answer is shown as it is; a missing or non-text value falls
    // back to the fixed message.
    tell(detail.isString() ? detail.toString() : u"Pipeline started."_s, ToastType::success);
}

QCoro::Task<bool> PelmoraV2DashboardTab::refresh()
{
    // A failed read ends the pull as failed; the dashboard keeps what it showed.
    try {
        co_await m_ctrl->fetchAll();
    } catch (const std::exception &) {
        co_return false;
    }
    co_return true;
}

void PelmoraV2DashboardTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButton();
}

void PelmoraV2DashboardTab::placeButton()
{
    if (!m_draft)
        return;
    // The button is in no layout, so it is put 20 px from the right and bottom edges by hand: in a
    // 400 x 600 tab it lands at (324, 524). raise() is needed because the state stack is created
    // after the button and would otherwise cover it.
    m_draft->move(width() - m_draft->width() - 20, height() - m_draft->height() - 20);
    m_draft->raise();
}

void PelmoraV2DashboardTab::rebuild()
{
    // The stack and its spinner are made by the first call, from the constructor; later calls only
    // switch pages.
    if (!m_states) {
        m_states = new QStackedWidget(this);
        m_column->addWidget(m_states);
        m_loading = pelmoraScreenSpinner(u"pelmoraDashboardLoading"_s, m_states);
        m_states->addWidget(m_loading);
    }
    // The order of the checks decides what shows: loading wins over a failure, and a failure wins
    // over the figures. Both early returns leave the loaded content as it was.
    if (m_ctrl->isLoading()) {
        m_states->setCurrentWidget(m_loading);
        placeButton();
        return;
    }
    if (!m_ctrl->loadError().isEmpty()) {
        QWidget *panel = pelmora_ui::loadErrorPanel(m_ctrl, u"pelmoraDashboardError"_s, m_states);
        // Each failure gets a new panel, as a panel takes its reason when it is made.
        // removeWidget() does not delete the old one or take it from its parent, so it is hidden
        // until deleteLater() frees it, which also lets a handler of its own finish first.
        if (m_error) {
            m_states->removeWidget(m_error);
            m_error->hide();
            m_error->deleteLater();
        }
        m_error = panel;
        m_states->addWidget(m_error);
        m_states->setCurrentWidget(m_error);
        placeButton();
        return;
    }
    // The list is made once and its figures are refreshed in place, so a new
    // range or a reload keeps the place the user scrolled to.
    if (!m_content)
        buildContent();
    // The counter cards are the one part made anew each time; without clearing, new cards would
    // pile up in the same grid cells.
    clearLayoutNow(m_kpis);
    struct Kpi {
        QString title;
        QString value;
        QString subtitle;
        QColor accent;
        QString icon;
    };
    QList<Kpi> kpis{
        {u"Companies discovered"_s, QString::number(m_ctrl->companiesDiscovered()), u"across all targets"_s,
         QColor(u"#6366F1"_s), u"building"_s},
        {u"Contacts enriched"_s, QString::number(m_ctrl->contactsEnriched()), u"with an email found"_s,
         QColor(u"#0891B2"_s), u"contacts"_s},
    };
    // E-mails the server refused: their figures and the funnel give way to
    // the failure, with Retry; the companies and contacts still show.
    const bool emailsRefused = !m_ctrl->emailsError().isEmpty();
    if (!emailsRefused) {
        kpis.append({u"Emails sent"_s, QString::number(m_ctrl->emailsSent()), u"in selected range"_s, QColor(u"#22C55E"_s),
                     u"send_icon"_s});
        kpis.append({u"Open rate"_s, m_ctrl->openRatePct(), m_ctrl->openRateDetail(), QColor(u"#F59E0B"_s), u"mail_opened"_s});
    }
    m_emailsFailure->setReason(m_ctrl->emailsError());
    m_emailsFailure->setVisible(emailsRefused);
    m_funnel->setVisible(!emailsRefused);
    QWidget *inner = m_funnel->parentWidget();
    // Two cards to a row: index 3 goes to row 1, column 1. When the e-mails were refused only the
    // first two exist, and they fill row 0.
    for (qsizetype i = 0; i < kpis.size(); ++i) {
        auto *kpi = new CommonKpiCard(kpis[i].title, kpis[i].value, kpis[i].subtitle, kpis[i].accent,
                                      app_icon::icon(kpis[i].icon, 14, kpis[i].accent), inner);
        kpi->setObjectName(u"pelmoraKpi"_s);
        m_kpis->addWidget(kpi, int(i / 2), int(i % 2));
    }
    // The funnel is kept too, so its bars move to their new heights.
    m_funnel->setCounts(m_ctrl->contactsEnriched(), m_ctrl->contactsEnriched(), m_ctrl->funnelDrafted(),
                        m_ctrl->funnelScheduled(), m_ctrl->emailsSent(), m_ctrl->emailsOpened());
    // The content is made current before the error panel is taken out, so the stack does not jump
    // to some other page in between.
    m_states->setCurrentWidget(m_content);
    if (m_error) {
        m_states->removeWidget(m_error);
        m_error->hide();
        m_error->deleteLater();
        // Null means that no panel exists; the next failure would otherwise remove one that is
        // already deleted.
        m_error = nullptr;
    }
    placeButton();
}

// Runs once, from the first rebuild() that has something to show. It creates the date bar, the
// grid, the e-mail failure panel and the funnel, which rebuild() then uses without checking them
// for null.
void PelmoraV2DashboardTab::buildContent()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"pelmoraDashboardScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(scroll);
    inner->setObjectName(u"pelmoraDashboardInner"_s);
    inner->setStyleSheet(u"QWidget#pelmoraDashboardInner{background:#F5F7FA;}"_s);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(14);
    m_dateBar = new PelmoraV2DateFilterBar(m_ctrl, inner);
    column->addWidget(m_dateBar);
    m_kpis = new QGridLayout;
    m_kpis->setSpacing(12);
    column->addLayout(m_kpis);
    const QPointer<PelmoraV2Controller> ctrl(m_ctrl);
    m_emailsFailure = new DtLoadErrorPanel(pelmora_ui::kEmailsWhat, [ctrl] { pelmora_ui::retryLoad(ctrl); }, inner);
    m_emailsFailure->setObjectName(u"pelmoraDashboardEmailsError"_s);
    m_emailsFailure->hide();
    column->addWidget(m_emailsFailure);
    m_funnel = new PelmoraV2Funnel(m_ctrl->contactsEnriched(), m_ctrl->contactsEnriched(), m_ctrl->funnelDrafted(),
                                   m_ctrl->funnelScheduled(), m_ctrl->emailsSent(), m_ctrl->emailsOpened(), inner);
    column->addWidget(m_funnel);
    // Room to scroll the last card clear of the floating button, which takes 56 + 20 = 76 px from
    // the bottom.
    column->addSpacing(80);
    column->addStretch(1);
    scroll->setWidget(inner);
    const QPointer<PelmoraV2DashboardTab> self(this);
    // Pulling down reloads; the spinner takes the content's place meanwhile.
    m_content = new AppSmartRefresh(scroll, {.guard = self.data(), .refresh = [self] { return self->refresh(); }}, m_states);
    m_states->addWidget(m_content);
}
