#include "app/lead_finder/mobile/find_results_screen.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lead_finder/mobile/lazy_card_list.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QWidget *findResultsPill(int value, const QString &label)
{
    auto *pill = new QFrame;
    pill->setObjectName(u"findResultsPill"_s);
    pill->setStyleSheet(u"#findResultsPill { background: #EFF6FF; border: 1px solid #BFDBFE; border-radius: 10px; }"_s);
    auto *column = new QVBoxLayout(pill);
    column->setContentsMargins(14, 8, 14, 8);
    column->setSpacing(2);
    QLabel *number = lead_cards::plainLabel(QString::number(value), u"color: #2196F3; font-weight: 600; font-size: 16px;"_s, true);
    number->setAlignment(Qt::AlignCenter);
    QLabel *name = lead_cards::plainLabel(label, u"color: #6B7280; font-size: 11px;"_s, true);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    column->addWidget(name);
    return pill;
}

// The blue dot of the step box, fading from 0.25 to full and back for as
// long as it is shown. Its animation is made when it first shows and goes
// with it (the loading view is replaced by the results, or the page closes).
class FindResultsPulsingDot : public QWidget
{
public:
    explicit FindResultsPulsingDot(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(u"findResultsDot"_s);
        setFixedSize(8, 8);
        setAttribute(Qt::WA_TranslucentBackground);
        setOpacity(kLow);
    }

protected:
    void showEvent(QShowEvent *) override
    {
        if (!m_pulse) {
            m_pulse = new QSequentialAnimationGroup(this);
            m_pulse->setObjectName(u"pulse"_s);
            m_pulse->addAnimation(fade(kLow, kHigh));
            m_pulse->addAnimation(fade(kHigh, kLow));
            m_pulse->setLoopCount(-1);
            m_pulse->start();
        } else if (m_pulse->state() == QAbstractAnimation::Paused) {
            m_pulse->resume();
        }
    }
    void hideEvent(QHideEvent *) override
    {
        if (m_pulse && m_pulse->state() == QAbstractAnimation::Running)
            m_pulse->pause();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(m_opacity);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x21, 0x96, 0xF3));
        p.drawEllipse(QRectF(rect()));
    }

private:
    static constexpr qreal kLow = 0.25;
    static constexpr qreal kHigh = 1.0;
    static constexpr int kHalfCycleMs = 800;

    QVariantAnimation *fade(qreal from, qreal to)
    {
        auto *half = new QVariantAnimation(this);
        half->setStartValue(from);
        half->setEndValue(to);
        half->setDuration(kHalfCycleMs);
        half->setEasingCurve(QEasingCurve::InOutSine);
        connect(half, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setOpacity(value.toReal()); });
        return half;
    }
    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        setProperty("dotOpacity", opacity);
        update();
    }

    QSequentialAnimationGroup *m_pulse = nullptr;
    qreal m_opacity = kLow;
};

} // namespace

FindResultsScreen::FindResultsScreen(FindLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"FindResultsScreen"_s);
    setAutoFillBackground(true);
    setStyleSheet(u"#FindResultsScreen { background: #F9FAFB; }"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QFrame;
    bar->setObjectName(u"findResultsBar"_s);
    bar->setStyleSheet(u"#findResultsBar { background: white; border-bottom: 1px solid #E5E7EB; }"_s);
    bar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 8, 0);
    auto *back = new QPushButton;
    back->setObjectName(u"back"_s);
    back->setFlat(true);
    back->setFixedWidth(40);
    back->setCursor(Qt::PointingHandCursor);
    back->setToolTip(u"Back"_s);
    back->setStyleSheet(u"QPushButton { border: none; }"_s);
    app_icon::setIcon(back, u"arrow_left"_s, 22, QColor(0x21, 0x96, 0xF3));
    connect(back, &QPushButton::clicked, this, &FindResultsScreen::leave);
    barRow->addWidget(back);
    m_title = lead_cards::plainLabel(QString(), u"color: #111827; font-size: 17px; font-weight: 500;"_s, true);
    m_title->setAlignment(Qt::AlignCenter);
    barRow->addWidget(m_title, 1);
    barRow->addSpacing(40);
    outer->addWidget(bar);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);

    // Several fields change together: one rebuild for the lot.
    const auto queue = [this] { lead_cards::queueOnce(this, m_rebuildQueued, [this] { rebuild(); }); };
    controller.isPolling.watch(this, queue);
    controller.runStatus.watch(this, queue);
    controller.runLeads.watch(this, queue);
    controller.runLeadsFailed.watch(this, queue);
    controller.isLoadingRunLeads.watch(this, queue);
    controller.isAddingContacts.watch(this, queue);
    controller.resultsTab.watch(this, queue);
    rebuild();
}

QString FindResultsScreen::title() const { return m_title->text(); }

void FindResultsScreen::leave()
{
    m_controller.stopPolling();
    emit left();
}

void FindResultsScreen::rebuild()
{
    lead_cards::dropContent(m_body, m_content);
    m_title->setText(m_controller.isPolling() ? u"Finding Leads..."_s
                                              : u"%1 Found"_s.arg(m_controller.runLeads().size()));
    m_content = m_controller.isPolling() ? buildLoading() : buildResults();
    m_body->addWidget(m_content);
}

QWidget *FindResultsScreen::buildLoading()
{
    const std::optional<FindRunStatusModel> &status = m_controller.runStatus();
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch();
    auto *spinner = new LoadingSpinner;
    spinner->setColor(QColor(u"#2196F3"_s));
    spinner->setFixedSize(56, 56);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    QLabel *heading = lead_cards::plainLabel(u"Finding Leads"_s, u"color: #111827; font-size: 20px; font-weight: 600;"_s, true);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto *box = new QFrame;
    box->setObjectName(u"findResultsStep"_s);
    box->setStyleSheet(u"#findResultsStep { background: #EFF6FF; border: 1px solid #BFDBFE; border-radius: 10px; }"_s);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(14, 10, 14, 10);
    boxRow->addWidget(new FindResultsPulsingDot, 0, Qt::AlignVCenter);
    QLabel *step = lead_cards::plainLabel(status ? status->currentStep : u"Queued"_s, u"color: #1F2937; font-size: 13px;"_s, true);
    step->setObjectName(u"stepText"_s);
    boxRow->addWidget(step, 1);
    column->addWidget(box);
    auto *pills = new QHBoxLayout;
    pills->addStretch();
    pills->addWidget(findResultsPill(status ? status->companiesFound : 0, u"Companies"_s));
    pills->addWidget(findResultsPill(status ? status->peopleFound : 0, u"People"_s));
    pills->addWidget(findResultsPill(status ? status->leadsCount : 0, u"Leads"_s));
    pills->addStretch();
    column->addLayout(pills);
    column->addStretch();
    return view;
}

QWidget *FindResultsScreen::buildResults()
{
    const std::optional<FindRunStatusModel> &status = m_controller.runStatus();
    if (status && status->status == u"failed"_s) {
        EmptyStateWidget::Options options;
        options.description = status->error.isEmpty() ? u"Something went wrong. Please try again."_s : status->error;
        options.buttonText = u"Go Back"_s;
        options.isPrimaryBtnShow = true;
        options.prefixIconShow = false;
        options.onButtonPressed = [this] { leave(); };
        return new EmptyStateWidget(u"Search failed"_s, options);
    }
    if (m_controller.runLeadsFailed()) {
        EmptyStateWidget::Options options;
        options.description = u"Could not fetch leads for this run."_s;
        options.buttonText = u"Retry"_s;
        options.isPrimaryBtnShow = true;
        options.prefixIconShow = false;
        options.onButtonPressed = [this] { [[maybe_unused]] auto loading = m_controller.fetchRunLeads(); };
        return new EmptyStateWidget(u"Failed to load results"_s, options);
    }
    const QList<FindLeadsRunLeadModel> &leads = m_controller.runLeads();
    if (leads.isEmpty() && m_controller.isLoadingRunLeads()) {
        auto *waiting = new QWidget;
        auto *column = new QVBoxLayout(waiting);
        auto *spinner = new LoadingSpinner(waiting);
        spinner->setObjectName(u"findResultsLeadsLoading"_s);
        spinner->setColor(QColor(0x21, 0x96, 0xF3));
        spinner->setFixedSize(32, 32);
        column->addStretch();
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        column->addStretch();
        return waiting;
    }
    if (leads.isEmpty()) {
        EmptyStateWidget::Options options;
        options.description = u"Try adjusting your search criteria."_s;
        return new EmptyStateWidget(u"No leads found"_s, options);
    }
    const QList<LeadsCompanyGroup> groups = m_controller.companiesGrouped();
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QFrame;
    header->setObjectName(u"findResultsHeader"_s);
    header->setStyleSheet(u"#findResultsHeader { background: white; }"_s);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 12, 16, 12);
    TabSwitcher::Params params;
    params.labels = QStringList{u"People (%1)"_s.arg(leads.size()), u"Companies (%1)"_s.arg(groups.size())};
    params.index = &m_controller.resultsTab;
    params.stretch = true;
    headerColumn->addWidget(new TabSwitcher(params));
    headerColumn->addWidget(lead_cards::plainLabel(u"%1 Found"_s.arg(leads.size()), u"color: #111827; font-weight: 600; font-size: 15px;"_s, true));
    column->addWidget(header);

    auto *lists = new QStackedWidget;
    // Cards are built as they scroll into reach: a large run shows at once.
    lists->addWidget(new LazyCardList(int(leads.size()), [leads](int index) { return new LeadCard(leads.at(index)); }));
    lists->addWidget(
        new LazyCardList(int(groups.size()), [groups](int index) { return new CompanyLeadCard(groups.at(index)); }));
    lists->setCurrentIndex(m_controller.resultsTab() == 1 ? 1 : 0);
    column->addWidget(lists, 1);

    auto *actions = new QFrame;
    actions->setObjectName(u"findResultsActions"_s);
    actions->setStyleSheet(u"#findResultsActions { background: white; border-top: 1px solid #E5E7EB; }"_s);
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    auto *add = new QPushButton;
    add->setObjectName(u"addToContacts"_s);
    add->setMinimumHeight(44);
    add->setStyleSheet(u"QPushButton { background: white; color: #2196F3; border: 1px solid #2196F3; border-radius: 10px; font-weight: 600; }"_s);
    setButtonBusy(add, m_controller.isAddingContacts(), u"Add to Contacts"_s, QColor(0x21, 0x96, 0xF3));
    connect(add, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto adding = m_controller.addToContactsFromRun(); });
    auto *outreach = new QPushButton(u"Outreach"_s);
    outreach->setObjectName(u"outreach"_s);
    outreach->setMinimumHeight(44);
    outreach->setStyleSheet(u"QPushButton { background: #2196F3; color: white; border: none; border-radius: 10px; font-weight: 600; }"_s);
    connect(outreach, &QPushButton::clicked, this, [this] { m_controller.showOutreachSheet(); });
    row->addWidget(add, 1);
    row->addWidget(outreach, 1);
    column->addWidget(actions);
    return view;
}

QStringList FindResultsScreen::shownTexts() const
{
    QStringList texts{m_title->text()};
    if (m_content)
        texts += lead_cards::visibleTexts(m_content);
    return texts;
}

QAbstractButton *FindResultsScreen::button(const QString &name) const
{
    return m_content ? m_content->findChild<QAbstractButton *>(name) : nullptr;
}
