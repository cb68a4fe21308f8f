/*
 * Shows one search run from its first step to its list of leads. Watched controller values queue a
 * single call of follow(), which picks the state to show: loading, a message panel, a spinner
 * while leads are fetched, or the two lists with their action buttons. The states sit in one stack
 * and are kept between updates, so a switch does not rebuild them. Buttons call the controller or
 * leave(), and their effect comes back through the same watched values.
 */
#include "app/lead_finder/mobile/find_results_screen.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lead_finder/mobile/lazy_card_list.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"

#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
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

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The caller gets the number's label through numberOut, to update the count later without
// rebuilding the pill. The pointer is written without a check, so it must not be null.
QWidget *findResultsPill(int value, const QString &label, QLabel **numberOut)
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
    *numberOut = number;
    return pill;
}

} // namespace

// The step text of the loading view: a new text cross-fades in over the old
// one in 350 ms (the clock's animations, so tests can step them).
class FindResultsStepText : public QWidget
{
public:
    static constexpr int kFadeMs = 350;

    FindResultsStepText()
    {
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        // Both labels share cell 0,0 and so lie on top of each other. Each gets its own opacity
        // effect, which the label then owns.
        for (QLabel *&label : m_labels) {
            label = lead_cards::plainLabel(QString(), u"color: #1F2937; font-size: 13px;"_s, true);
            auto *effect = new QGraphicsOpacityEffect(label);
            effect->setOpacity(1.0);
            label->setGraphicsEffect(effect);
            grid->addWidget(label, 0, 0);
        }
        // The roles are fixed: label 0 holds the current text and label 1 the one fading out.
        // Texts move between the labels, so the name "stepText" keeps pointing at the current one.
        m_labels[0]->setObjectName(u"stepText"_s);
        m_labels[1]->setObjectName(u"stepTextFading"_s);
        m_labels[1]->hide();
        m_fade = new QVariantAnimation(this);
        m_fade->setObjectName(u"stepFade"_s);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        m_fade->setDuration(kFadeMs);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { show(value.toReal()); });
        // At the end of a fade the old text is fully transparent; hiding it takes it out of the
        // layout and out of searches for visible texts.
        connect(m_fade, &QVariantAnimation::finished, this, [this] { m_labels[1]->hide(); });
    }

    // Gives the new text from the moment it is set, even while it is still fading in.
    QString text() const { return m_labels[0]->text(); }

    // Makes the text current, with a cross-fade if asked. The first text appears at once in either
    // case, as there is nothing to fade from.
    void setText(const QString &text, bool fade)
    {
        // Updates that leave the step unchanged must not restart the fade. The m_shown test lets
        // the first call through even when its text is empty like the new label.
        if (text == m_labels[0]->text() && m_shown)
            return;
        // A fade still running would go on setting opacities for the previous pair of texts. The
        // text that was fading in then becomes the one fading out.
        m_fade->stop();
        m_labels[1]->setText(m_labels[0]->text());
        m_labels[0]->setText(text);
        if (!fade || !m_shown) {
            m_shown = true;
            m_labels[1]->hide();
            show(1.0);
            return;
        }
        m_labels[1]->show();
        // Sets the starting opacities before the animation's first tick, so the new text does not
        // flash at full strength.
        show(0.0);
        platform::Clock::startAnimation(m_fade);
    }

private:
    // Takes the fade's progress and has nothing to do with visibility, though it hides
    // QWidget::show() inside this class. The two opacities add up to 1: at 0.25 the new text has
    // 0.25 and the old one 0.75. The casts rely on the constructor having given both labels an
    // opacity effect.
    void show(qreal progress)
    {
        static_cast<QGraphicsOpacityEffect *>(m_labels[0]->graphicsEffect())->setOpacity(progress);
        static_cast<QGraphicsOpacityEffect *>(m_labels[1]->graphicsEffect())->setOpacity(1.0 - progress);
    }

    std::array<QLabel *, 2> m_labels{};
    QVariantAnimation *m_fade = nullptr;
    bool m_shown = false;
};

namespace {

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
    // The first show builds an endless loop of two 800 ms halves, so one pulse takes 1.6 seconds.
    // Later shows resume it where hideEvent() paused it.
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
        // Without the pause the endless animation would keep ticking and asking for repaints while
        // another state covers the dot.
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

    // Makes one half of the pulse. The dot is its parent only at first; adding it to the group
    // passes ownership to the group.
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
        // Besides driving the paint, the value is published as a dynamic property, so it can be
        // read from outside the class.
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
    // The kit's white bar: its back arrow leaves the results.
    SecondaryAppBarOptions barOptions;
    barOptions.showBackButton = true;
    barOptions.onBackPressed = [this] { leave(); };
    m_bar = CustomAppBar::secondary(QString(), barOptions);
    m_bar->setObjectName(u"findResultsBar"_s);
    if (QAbstractButton *back = m_bar->backButton())
        back->setObjectName(u"back"_s);
    QWidget *bar = m_bar;
    outer->addWidget(bar);
    // Each view and state is made once and shown in turn, so the lists keep
    // their places while the run's other values change.
    m_states = new QStackedWidget;
    outer->addWidget(m_states, 1);
    // Both states have to exist before the first follow(), which uses the labels, lists and
    // buttons they create without checking for them.
    m_states->addWidget(makeLoading());
    m_states->addWidget(makeLists());

    // Several fields change together: one update for the lot.
    const auto queue = [this] { lead_cards::queueOnce(this, m_rebuildQueued, [this] { follow(); }); };
    controller.isPolling.watch(this, queue);
    controller.runStatus.watch(this, queue);
    controller.runLeads.watch(this, queue);
    controller.runLeadsFailed.watch(this, queue);
    controller.isLoadingRunLeads.watch(this, queue);
    controller.isAddingContacts.watch(this, queue);
    controller.resultsTab.watch(this, queue);
    // Called directly, not queued, so the screen shows the controller's present state as soon as
    // it is made.
    follow();
}

QString FindResultsScreen::title() const { return m_bar->title(); }

// The way out for both the bar's back arrow and the "Go Back" button of a failed search. Polling
// stops first; the signal comes last because its receiver may dispose of this screen.
void FindResultsScreen::leave()
{
    m_controller.stopPolling();
    emit left();
}

// Chooses the state to show, and the order of the tests is the rule: polling comes before a failed
// run, then a failed fetch, a fetch still under way, an empty result and last the lists. An
// earlier case hides the later ones, so leads already present are not listed while polling goes
// on.
void FindResultsScreen::follow()
{
    // The title is set before any of the returns below, so it changes in every state. With 12
    // leads and polling over it reads "12 Found".
    m_bar->setTitle(m_controller.isPolling() ? u"Finding Leads..."_s
                                             : u"%1 Found"_s.arg(m_controller.runLeads().size()));
    if (m_controller.isPolling()) {
        // Runs before the page switch on purpose: followLoading() looks at the page still showing
        // to decide whether the step text may fade.
        followLoading();
        m_states->setCurrentWidget(m_loading);
        return;
    }
    const std::optional<FindRunStatusModel> &status = m_controller.runStatus();
    if (status && status->status == u"failed"_s) {
        showPanel(u"Search failed"_s,
                  status->error.isEmpty() ? u"Something went wrong. Please try again."_s : status->error,
                  u"Go Back"_s, [this] { leave(); });
        return;
    }
    if (m_controller.runLeadsFailed()) {
        showPanel(u"Failed to load results"_s, u"Could not fetch leads for this run."_s, u"Retry"_s,
                  [this] { [[maybe_unused]] auto loading = m_controller.fetchRunLeads(); });
        return;
    }
    const QList<FindLeadsRunLeadModel> &leads = m_controller.runLeads();
    // The spinner is only for a fetch with nothing to show yet. If leads are already there, the
    // lists stay up while loading runs.
    if (leads.isEmpty() && m_controller.isLoadingRunLeads()) {
        if (!m_leadsLoading) {
            m_leadsLoading = new QWidget;
            auto *column = new QVBoxLayout(m_leadsLoading);
            auto *spinner = new LoadingSpinner(m_leadsLoading);
            spinner->setObjectName(u"findResultsLeadsLoading"_s);
            spinner->setColor(QColor(0x21, 0x96, 0xF3));
            spinner->setFixedSize(32, 32);
            column->addStretch();
            column->addWidget(spinner, 0, Qt::AlignHCenter);
            column->addStretch();
            m_states->addWidget(m_leadsLoading);
        }
        m_states->setCurrentWidget(m_leadsLoading);
        return;
    }
    if (leads.isEmpty()) {
        // An empty button text gives a panel without a button, so the empty callback is not used.
        showPanel(u"No leads found"_s, u"Try adjusting your search criteria."_s, QString(), {});
        return;
    }
    followLists();
    m_states->setCurrentWidget(m_results);
}

// Shows a message panel in the stack, reusing the present one when title, description and button
// are all the same. A reused panel keeps the callback it was made with, so the same three texts
// must go with the same action.
void FindResultsScreen::showPanel(const QString &title, const QString &description, const QString &button,
                                  std::function<void()> onButton)
{
    // A panel stays while it says the same.
    const QString key = QStringList{title, description, button}.join(u'\n');
    if (!m_panel || m_panelKey != key) {
        if (m_panel) {
            m_states->removeWidget(m_panel);
            // The call may come from a click on this very panel's button, so the old one is taken
            // out of the stack now and deleted later.
            m_panel->deleteLater();
        }
        EmptyStateWidget::Options options;
        options.description = description;
        if (!button.isEmpty()) {
            options.buttonText = button;
            options.isPrimaryBtnShow = true;
            options.prefixIconShow = false;
            options.onButtonPressed = std::move(onButton);
        }
        m_panel = new EmptyStateWidget(title, options);
        m_panelKey = key;
        m_states->addWidget(m_panel);
    }
    m_states->setCurrentWidget(m_panel);
}

// Builds the waiting view once and keeps pointers to the step text and the three numbers, which
// followLoading() fills in. The zeros given to the pills stand until then.
QWidget *FindResultsScreen::makeLoading()
{
    m_loading = new QWidget;
    auto *column = new QVBoxLayout(m_loading);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch();
    auto *spinner = new LoadingSpinner;
    spinner->setColor(QColor(u"#2196F3"_s));
    spinner->setObjectName(u"findResultsSpinner"_s);
    spinner->setStrokeWidth(3);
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
    m_step = new FindResultsStepText;
    boxRow->addWidget(m_step, 1);
    column->addWidget(box);
    auto *pills = new QHBoxLayout;
    pills->addStretch();
    pills->addWidget(findResultsPill(0, u"Companies"_s, &m_companiesFound));
    pills->addWidget(findResultsPill(0, u"People"_s, &m_peopleFound));
    pills->addWidget(findResultsPill(0, u"Leads"_s, &m_leadsCount));
    pills->addStretch();
    column->addLayout(pills);
    column->addStretch();
    return m_loading;
}

void FindResultsScreen::followLoading()
{
    const std::optional<FindRunStatusModel> &status = m_controller.runStatus();
    // The text fades only if the loading view is already on screen; coming from another state it
    // is simply there. Before the first status arrives the step reads "Queued" and the counts
    // below are 0.
    m_step->setText(status ? status->currentStep : u"Queued"_s, m_states->currentWidget() == m_loading);
    m_companiesFound->setText(QString::number(status ? status->companiesFound : 0));
    m_peopleFound->setText(QString::number(status ? status->peopleFound : 0));
    m_leadsCount->setText(QString::number(status ? status->leadsCount : 0));
}

// Builds the frame of the results view: header, an empty stack for the lists, and the two buttons.
// The tabs, the lists, the heading's text and the label of m_add are left to followLists(), as
// they depend on the leads.
QWidget *FindResultsScreen::makeLists()
{
    m_results = new QWidget;
    auto *column = new QVBoxLayout(m_results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QFrame;
    header->setObjectName(u"findResultsHeader"_s);
    header->setStyleSheet(u"#findResultsHeader { background: white; }"_s);
    m_header = new QVBoxLayout(header);
    m_header->setContentsMargins(16, 12, 16, 12);
    m_heading = lead_cards::plainLabel(QString(), u"color: #111827; font-weight: 600; font-size: 15px;"_s, true);
    m_header->addWidget(m_heading);
    column->addWidget(header);

    m_lists = new QStackedWidget;
    column->addWidget(m_lists, 1);

    auto *actions = new QFrame;
    actions->setObjectName(u"findResultsActions"_s);
    actions->setStyleSheet(u"#findResultsActions { background: white; border-top: 1px solid #E5E7EB; }"_s);
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    m_add = new QPushButton;
    m_add->setObjectName(u"addToContacts"_s);
    m_add->setMinimumHeight(44);
    m_add->setStyleSheet(u"QPushButton { background: white; color: #2196F3; border: 1px solid #2196F3; border-radius: 10px; font-weight: 600; }"_s);
    // The returned task is let go and the coroutine runs on. Its progress shows through
    // isAddingContacts, which is watched and ends in setButtonBusy().
    connect(m_add, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto adding = m_controller.addToContactsFromRun(); });
    auto *outreach = new QPushButton(u"Outreach"_s);
    outreach->setObjectName(u"outreach"_s);
    outreach->setMinimumHeight(44);
    outreach->setStyleSheet(u"QPushButton { background: #2196F3; color: white; border: none; border-radius: 10px; font-weight: 600; }"_s);
    connect(outreach, &QPushButton::clicked, this, [this] { m_controller.showOutreachSheet(); });
    row->addWidget(m_add, 1);
    row->addWidget(outreach, 1);
    column->addWidget(actions);
    return m_results;
}

// Brings the results view up to date: lists, tabs and heading only for changed leads, the shown
// list and the state of the add button on each call.
void FindResultsScreen::followLists()
{
    const QList<FindLeadsRunLeadModel> &leads = m_controller.runLeads();
    // The lists are made again only for other leads: a tab switch or the end
    // of an add leaves both where the user scrolled them.
    if (!m_listsBuilt || leads != m_listedLeads) {
        m_listsBuilt = true;
        // Kept as the measure for the next call: the whole list is compared, so a changed lead
        // counts as well as an added one.
        m_listedLeads = leads;
        const QList<LeadsCompanyGroup> groups = m_controller.companiesGrouped();
        while (m_lists->count() > 0) {
            QWidget *old = m_lists->widget(0);
            // removeWidget() takes the page out of the stack without deleting it, so the old list
            // has to be released by hand.
            m_lists->removeWidget(old);
            old->deleteLater();
        }
        // Cards are built as they scroll into reach: a large run shows at once.
        m_lists->addWidget(new LazyCardList(int(leads.size()), [leads](int index) { return new LeadCard(leads.at(index)); }));
        // As with the people list, the callback holds its own copy, because cards are made long
        // after this method ends and the controller's list may have changed by then. QList shares
        // its data, so the copy is cheap. People must be page 0 and Companies page 1, as the tab
        // index selects the page.
        m_lists->addWidget(
            new LazyCardList(int(groups.size()), [groups](int index) { return new CompanyLeadCard(groups.at(index)); }));
        // The counts are part of the tab labels, so the switcher is replaced with the lists. 12
        // leads from 5 companies give "People (12)" and "Companies (5)". The chosen tab survives,
        // since it is kept in the controller.
        if (m_tabs) {
            m_header->removeWidget(m_tabs);
            m_tabs->deleteLater();
        }
        TabSwitcher::Params params;
        params.labels = QStringList{u"People (%1)"_s.arg(leads.size()), u"Companies (%1)"_s.arg(groups.size())};
        params.index = &m_controller.resultsTab;
        params.stretch = true;
        m_tabs = new TabSwitcher(params);
        // Position 0 puts the tabs above the heading, which was added to the header first.
        m_header->insertWidget(0, m_tabs);
        m_heading->setText(u"%1 Found"_s.arg(leads.size()));
    }
    // A tab value other than 1 falls back to the people list.
    m_lists->setCurrentIndex(m_controller.resultsTab() == 1 ? 1 : 0);
    // Outside the test above because an add starts and ends without the leads changing. It also
    // gives the button its text, which makeLists() left empty.
    setButtonBusy(m_add, m_controller.isAddingContacts(), u"Add to Contacts"_s, QColor(0x21, 0x96, 0xF3));
}

// The bar's title first, then the visible texts of the current state; the other states in the
// stack are left out.
QStringList FindResultsScreen::shownTexts() const
{
    QStringList texts{m_bar->title()};
    texts += lead_cards::visibleTexts(m_states->currentWidget());
    return texts;
}

// Looks only in the state being shown. A button of another state, or the bar's "back", gives null.
QAbstractButton *FindResultsScreen::button(const QString &name) const
{
    return m_states->currentWidget()->findChild<QAbstractButton *>(name);
}

// Tab 0 is people and 1 companies. Null comes back for another index, and also before the first
// leads have been listed, when the stack is still empty.
QScrollArea *FindResultsScreen::list(int tab) const
{
    return qobject_cast<QScrollArea *>(m_lists->widget(tab));
}
