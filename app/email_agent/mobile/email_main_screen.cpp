/*
 * Builds the outreach agent's mobile pages: a main screen with dashboard, leads and templates
 * tabs, the sheet for choosing how to add leads, and a settings page whose rows open other routes.
 * The screen and its dashboard share one controller obtained through findOrPut, and its observable
 * values drive both. A tap writes to the controller, and the watchers then bring the widgets in
 * line, so the tab bar, the pages and the floating button agree through selectedTab. On the
 * dashboard a range choice travels from openRangeSheet() through chooseRange() to the controller,
 * and the changed statistics come back through rebuild(). The sheets and pickers are coroutines
 * that can outlive the widget that opened them, so the dashboard checks guarded pointers after
 * waiting.
 */
#include "app/email_agent/mobile/email_main_screen.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/lists/panels/page_states.h"

#include "app/email_agent/email_main_controller.h"
#include "app/email_agent/mobile/email_leads_tab.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/hourly_open_bar_graph.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/date_range_picker.h"

#include "platform/clock/clock.h"
#include "platform/router/router.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One picker for the whole process, created empty on first use. While it is empty, chooseRange()
// falls back to the real dialog, so production code never has to set it.
EmailDashboardTab::RangePicker &emailDashboardPicker()
{
    static EmailDashboardTab::RangePicker picker;
    return picker;
}

// From, then to: the platform picks one date at a time.
QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> emailDashboardPickRange(QWidget *anchor)
{
    // One range picker from 1 January 2020 to today: the start's first
    // moment to the end's last.
    const QDate today = platform::Clock::currentDateTime().date();
    // The coroutine is suspended here while the dialog is open, and today is taken before that, so
    // the upper limit stays fixed even if midnight passes meanwhile.
    const auto range = co_await DateRangePickerDialog::pick(anchor, QDate(2020, 1, 1), today);
    if (!range)
        co_return std::nullopt;
    // Whole days become moments: 1 March to 3 March gives 1 March 00:00:00 to 3 March 23:59:59.
    // Picking the same day twice therefore still covers that day instead of an empty span.
    co_return std::make_pair(QDateTime(range->first, QTime(0, 0)), QDateTime(range->second, QTime(23, 59, 59)));
}

// False means there was no router yet or the router did not open the route. The taps that call
// this ignore the result, so such a tap simply does nothing.
bool emailMainOpen(const QString &route)
{
    auto *router = platform::Router::instance();
    return router && router->toNamed(route);
}

// A white row that runs `onTap` when clicked.
class EmailSettingItem : public QFrame
{
public:
    EmailSettingItem(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                     QWidget *parent = nullptr)
        : QFrame(parent), m_onTap(std::move(onTap))
    {
        setObjectName(u"emailSettingItem"_s);
        setCursor(Qt::PointingHandCursor);
        // The rule names this object because QLabel is itself a QFrame: a bare QFrame selector
        // would draw the border and rounded corners around the labels inside the row as well.
        setStyleSheet(u"QFrame#emailSettingItem{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;}"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        row->addWidget(app_icon::tile(icon, 18, QColor(0x33, 0x41, 0x55), QColor(0xF1, 0xF5, 0xF9), 36));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(email_agent_ui::label(title, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s));
        texts->addWidget(email_agent_ui::label(subtitle, u"font-size:12px;color:#6B7280;border:none;"_s));
        row->addLayout(texts, 1);
        row->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x9C, 0xA3, 0xAF)));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acting on release lets the user cancel by dragging off the row before letting go. The
        // row also accepts an empty callback, which would throw if it were called unchecked.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// ---- Add-lead sheet -------------------------------------------------------------

EmailAddLeadBottomSheet::EmailAddLeadBottomSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"emailAddLeadSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(10);
    column->addWidget(email_agent_ui::label(u"Choose how you want to add leads"_s, u"font-size:13px;color:#6B7280;"_s));
    auto *divider = new QFrame(this);
    divider->setObjectName(u"emailAddLeadDivider"_s);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    column->addWidget(divider);
    struct Entry {
        const char16_t *title;
        const char16_t *subtitle;
        const char16_t *icon;
        EmailAddLeadOption option;
    };
    // The order here is the order on the sheet. The strings are literals, so the static table can
    // keep bare pointers to them, and each row makes its own QString in the loop.
    static const Entry entries[] = {
        {u"Add via List", u"Select leads from an existing outreach list", u"menu_list", EmailAddLeadOption::viaList},
        {u"All Contacts", u"Browse and add contacts from your CRM", u"contact_tab", EmailAddLeadOption::allContacts},
        {u"Search", u"Search companies or contacts to add manually", u"search", EmailAddLeadOption::search},
        {u"Import CSV", u"Upload a CSV file to bulk import leads", u"file_upload_line", EmailAddLeadOption::importCsv},
    };
    const QColor blue(0x21, 0x96, 0xF3);
    for (const Entry &entry : entries) {
        // Copied out so that the row's callback holds the value itself, not a reference to the
        // loop variable.
        const EmailAddLeadOption option = entry.option;
        LinkedinCommonList::Options options;
        // The entry's icon in blue on a light blue square with a faint blue border.
        options.leading = app_icon::onGround(
            QString::fromUtf16(entry.icon), 20, blue,
            {app_icon::Ground::Shape::Tile, 40, 8, QColor(0xE3, 0xF2, 0xFD), QColor(0x21, 0x96, 0xF3, 0x40)});
        // The sheet's answer travels as a plain int inside a QVariant, and show() turns it back
        // into the enum. Both ends have to change together if another type is ever passed.
        auto *row = new LinkedinCommonList(
            QString::fromUtf16(entry.title), QString::fromUtf16(entry.subtitle),
            [this, option] { CustomBottomSheet::close(this, QVariant::fromValue(int(option))); }, options, this);
        row->setObjectName(u"emailAddLeadOption"_s);
        column->addWidget(row);
    }
    auto *close = new QPushButton(u"Close"_s, this);
    close->setObjectName(u"emailAddLeadClose"_s);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(u"QPushButton{background:#FFFFFF;border:1px solid #CBD5E1;border-radius:8px;padding:10px;color:#1F2937;}"_s);
    // Closes without handing over an option, unlike the rows above, so that show() has no choice
    // to report.
    connect(close, &QPushButton::clicked, this, [this] { CustomBottomSheet::close(this); });
    column->addWidget(close);
}

QCoro::Task<std::optional<EmailAddLeadOption>> EmailAddLeadBottomSheet::show(QWidget *context)
{
    auto *content = new EmailAddLeadBottomSheet;
    const QString title = u"Add Lead"_s;
    // As tall as its content, under a drag handle.
    const QVariant chosen = co_await CustomBottomSheet::showCustom(content, context, title, CustomBottomSheet::kFitContent,
                                                                   CustomSheetHeading{.dragHandle = true});
    // The validity test has to come before the conversion: an invalid QVariant converts to 0, so a
    // dismissed sheet would otherwise look like the option whose value is 0.
    if (!chosen.isValid())
        co_return std::nullopt;
    co_return EmailAddLeadOption(chosen.toInt());
}

// ---- Dashboard ------------------------------------------------------------------------

EmailDashboardTab::EmailDashboardTab(QWidget *parent) : QWidget(parent), m_ctrl(&EmailMainController::findOrPut())
{
    setObjectName(u"emailDashboardTab"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Two pages lie on top of each other, the spinner and the scrolled content. Both exist from
    // the start, so rebuild() only switches between them and the content survives a reload.
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);
    m_loading = pageLoadingView({.diameter = 32}, m_pages);
    m_loading->setObjectName(u"emailDashboardLoading"_s);
    m_pages->addWidget(m_loading);

    QVBoxLayout *column = nullptr;
    m_scroll = email_agent_ui::scroll(m_pages, u"emailDashboardInner"_s, u"#FFFFFF"_s, &column);
    QWidget *inner = m_scroll->widget();
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    m_pages->addWidget(m_scroll);

    auto *range = new QPushButton(inner);
    range->setObjectName(u"emailDateRange"_s);
    range->setFixedHeight(48);
    range->setCursor(Qt::PointingHandCursor);
    range->setStyleSheet(u"QPushButton#emailDateRange{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *rangeRow = new QHBoxLayout(range);
    rangeRow->setContentsMargins(14, 0, 14, 0);
    // On one line, cut with "…" when too long.
    m_rangeText = email_agent_ui::elidedLabel(m_ctrl->selectedDateRange(), u"font-size:14px;color:#1F2937;border:none;"_s, range);
    m_rangeText->setObjectName(u"emailDateRangeText"_s);
    // The label lies over the button and would otherwise receive the mouse itself. Letting events
    // pass through makes the whole width of the button clickable.
    m_rangeText->setAttribute(Qt::WA_TransparentForMouseEvents);
    rangeRow->addWidget(m_rangeText, 1);
    rangeRow->addWidget(app_icon::view(u"arrow_down"_s, 16, QColor(0x64, 0x74, 0x8B), range));
    // The task runs on its own after the click. Dropping the returned object does not cancel the
    // coroutine, which is why openRangeSheet() has to check that the tab still exists.
    connect(range, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto opening = openRangeSheet(); });
    column->addWidget(range);
    // The figures get a column of their own, so refilling it never touches the range button above
    // or the stretch below.
    m_figuresColumn = new QVBoxLayout;
    m_figuresColumn->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_figuresColumn);
    column->addStretch(1);

    // Several of these values can change during one load, and each change calls rebuild(). The key
    // comparison there keeps the repeated calls cheap. The range label is the exception: it
    // updates its text directly and leaves the figures alone.
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->isStatsLoading.watch(this, [this] { rebuild(); });
    m_ctrl->funnelStats.watch(this, [this] { rebuild(); });
    m_ctrl->statsError.watch(this, [this] { rebuild(); });
    m_ctrl->selectedDateRange.watch(this, [this](const QString &label) { m_rangeText->setText(label); });
    m_ctrl->leads.watch(this, [this] { rebuild(); });
    // The first drawing comes last because rebuild() uses the pages, the scroll area and the
    // figures column created above.
    rebuild();
}

void EmailDashboardTab::setRangePickerForTests(RangePicker picker)
{
    // Replaces the picker for every dashboard in the process until it is set again. Passing an
    // empty function brings the real dialog back.
    emailDashboardPicker() = std::move(picker);
}

// Gives a share with one decimal: 45 of 120 is "37.5%", and 0 of 120 is "0.0%". A total below 1
// gives "0%" and avoids the division by zero. The result is not capped, so a count above the total
// reads more than 100%.
QString EmailDashboardTab::rateOf(int count, int total)
{
    if (total < 1)
        return u"0%"_s;
    return QString::number(double(count) / total * 100.0, 'f', 1) + u'%';
}

// Chooses one of several states in a fixed order: page spinner, unchanged figures, statistics
// spinner, failure, nothing yet, full figures. Each state returns early, so the later parts can
// rely on the earlier ones being ruled out.
void EmailDashboardTab::rebuild()
{
    // Returns before the key is compared, so the old figures stay built behind the spinner and can
    // reappear untouched if the data comes back the same.
    if (m_ctrl->isLoading()) {
        m_pages->setCurrentWidget(m_loading);
        return;
    }
    m_pages->setCurrentWidget(m_scroll);
    QWidget *inner = m_scroll->widget();
    // What the figures show: the same answer draws nothing again, so the
    // column keeps its scroll position.
    const auto stats = m_ctrl->funnelStats();
    // The key has to contain every value drawn below. A figure added to the cards but not here
    // would keep its old number on screen whenever nothing else changed. The loading mark and the
    // error text come first and are present even when there are no statistics.
    QStringList key{m_ctrl->isStatsLoading() ? u"loading"_s : QString(), m_ctrl->statsError()};
    if (stats)
        key << QString::number(stats->emails) << QString::number(stats->emailsTotal) << QString::number(stats->emailsSent)
            << QString::number(stats->emailsOpened) << QString::number(stats->enrichedCompanies)
            << QString::number(stats->sentCompanies) << QString::number(stats->openedCompanies)
            << QString::number(stats->leadsCreated);
    // Each lead adds its opened flag followed by its sending time, the two facts the chart uses.
    // An unopened lead without a sending time adds just "0". Since the order counts too, a
    // reordered list also redraws.
    for (const EmailContactModel &contact : m_ctrl->leads())
        key << (contact.opened ? u"1"_s : u"0"_s) + contact.sentAt.value_or(QString());
    const QString joined = key.join(u'\n');
    // The pointer test makes the first call draw even though no earlier key exists.
    if (m_figures && joined == m_figuresKey)
        return;
    // Stored before drawing, so the spinner, the failure and the empty state also count as drawn
    // when they return early below.
    m_figuresKey = joined;
    // The figures go at once and the new ones take their place; while the
    // statistics load, the reader's place waits for them.
    const ColumnRefill refill(m_figuresColumn,
                              m_ctrl->isStatsLoading() ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    m_figures = new QWidget(inner);
    m_figures->setObjectName(u"emailDashboardFigures"_s);
    auto *column = new QVBoxLayout(m_figures);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_figuresColumn->addWidget(m_figures);

    // Checked before the error, so a retry shows the spinner even if the previous error text is
    // still set.
    if (m_ctrl->isStatsLoading()) {
        QWidget *busy = pageLoadingView({.diameter = 32}, m_figures);
        busy->setObjectName(u"emailStatsLoading"_s);
        busy->setFixedHeight(300);
        column->addWidget(busy);
        return;
    }
    // Checked before the statistics are used, because the controller may still hold older figures
    // next to the error.
    if (!m_ctrl->statsError().isEmpty()) {
        // The figures held are another range's (or none): say the load failed.
        const QPointer<EmailMainController> ctrl(m_ctrl);
        // The callback captures a guarded pointer instead of the tab, so a late tap on retry does
        // nothing once the controller is gone.
        auto *failed = new DtLoadErrorPanel(u"statistics"_s, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto retrying = ctrl->retryStats();
        }, m_figures);
        failed->setObjectName(u"emailStatsError"_s);
        failed->setReason(m_ctrl->statsError());
        column->addWidget(failed);
        return;
    }
    // Neither loading nor failed, but no answer either: the new container stays empty until
    // funnelStats changes.
    if (!stats)
        return;
    // Falls back to the other count when the total is missing: emailsTotal 0 with emails 40 gives
    // 40, while 120 with 40 gives 120. The result is both the headline number and the base of all
    // four percentages below.
    const int total = stats->emailsTotal >= 1 ? stats->emailsTotal : stats->emails;

    auto *summary = new QFrame(m_figures);
    summary->setObjectName(u"emailSummaryCard"_s);
    summary->setStyleSheet(u"QFrame#emailSummaryCard{border-radius:12px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #1E88E5,stop:1 #42A5F5);}"_s);
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(16, 14, 16, 14);
    auto *caption = email_agent_ui::label(u"TOTAL"_s, u"color:#FFFFFF;font-size:12px;font-weight:600;letter-spacing:1.2px;"_s);
    summaryColumn->addWidget(caption);
    auto *figures = new QHBoxLayout;
    figures->addWidget(new GrowthCard(QString::number(total), u"EMAILS"_s));
    figures->addWidget(new GrowthCard(QString::number(stats->sentCompanies), u"COMPANIES"_s));
    figures->addWidget(new GrowthCard(QString::number(stats->leadsCreated), u"LEADS"_s));
    summaryColumn->addLayout(figures);
    column->addWidget(summary);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(12);
    struct Rate {
        const char16_t *title;
        int count;
        QColor color;
    };
    const Rate rates[] = {
        {u"Emails Sent", stats->emailsSent, QColor(0x21, 0x96, 0xF3)},
        {u"Emails Opened", stats->emailsOpened, QColor(0x00, 0x90, 0x56)},
        {u"Enriched Companies", stats->enrichedCompanies, QColor(0xE6, 0x51, 0x00)},
        {u"Sync Companies", stats->openedCompanies, QColor(0x80, 0x00, 0x80)},
    };
    CommonStatCard::Options options;
    options.showProgress = true;
    options.showPercentage = true;
    options.elevation = 1;
    options.radius = 8;
    options.contentAlignment = CommonStatCard::Alignment::spaceBetween;
    // Fills the grid two to a row: entry 2 goes to row 1, column 0. The bound has to match the
    // length of the rates table. With a total of 120, a count of 30 shows "25.0%".
    for (int i = 0; i < 4; ++i) {
        auto *card = new CommonStatCard(QString::fromUtf16(rates[i].title), QString::number(rates[i].count),
                                        rateOf(rates[i].count, total), rates[i].color, options);
        card->setObjectName(u"emailRateCard"_s);
        card->setMinimumHeight(110);
        grid->addWidget(card, i / 2, i % 2);
    }
    column->addLayout(grid);

    // The chart is computed from the controller's leads, not from the statistics, which is why
    // leads is watched and is part of the key.
    QList<HourlyOpenRecord> records;
    for (const EmailContactModel &contact : m_ctrl->leads())
        records.append({contact.opened, contact.sentAt});
    const CommonHourlyOpenBarGraph::Series series = CommonHourlyOpenBarGraph::buildFromLeads(records);
    auto *chart = new CommonHourlyOpenBarGraph(series.sent, series.opens, u"Email Open Timing"_s,
                                               u"Shows which hours of the day get the most email opens"_s, m_figures);
    chart->setMinimumHeight(300);
    column->addWidget(chart);
    // A child added under a visible parent starts hidden, and its layout would show it only on a
    // later pass of the event loop. This makes the finished figures visible straight away.
    m_figures->show();
}

QCoro::Task<void> EmailDashboardTab::openRangeSheet()
{
    // The tab can be destroyed while the sheet is open. The guarded pointer turns null then, and
    // no member may be touched after the wait without checking it.
    const QPointer<EmailDashboardTab> self(this);
    const QList<QString> labels{u"All Time"_s,  u"Today"_s,      u"Yesterday"_s,
                                u"Last Week"_s, u"Last Month"_s, u"Custom Range"_s};
    CustomBottomSheet::SingleOptions<QString> options;
    options.heightFactor = 0.5;
    const std::function<QString(const QString &)> labelOf = [](const QString &label) { return label; };
    const QString title = u"Date Range"_s;
    const std::optional<QString> choice
        = co_await CustomBottomSheet::showSingle<QString>(this, labelOf, labels, title, options);
    // A sheet dismissed without a choice ends here and leaves the current range as it was.
    if (!self || !choice)
        co_return;
    co_await self->chooseRange(*choice);
}

// Takes the label by value, so the coroutine owns its copy across the waits. The named ranges go
// to the controller as a label alone; just the custom one brings its own dates.
QCoro::Task<void> EmailDashboardTab::chooseRange(QString label)
{
    const QPointer<EmailDashboardTab> self(this);
    const QPointer<EmailMainController> ctrl(m_ctrl);
    // This text has to match the last entry offered by openRangeSheet(). If only one of them were
    // renamed, the custom choice would reach the controller without any dates.
    if (label != u"Custom Range") {
        co_await m_ctrl->onDateRangeSelected(label);
        co_return;
    }
    // Works on a copy of the picker, so the function stays alive through the wait even if the
    // shared one is replaced meanwhile.
    const RangePicker picker = emailDashboardPicker() ? emailDashboardPicker() : RangePicker(&emailDashboardPickRange);
    const auto picked = co_await picker(this);
    // The tab and the controller are checked separately, since either can disappear while the
    // picker is open. A cancelled picker also stops here, before the controller hears of the
    // change.
    if (!self || !ctrl || !picked)
        co_return;
    co_await ctrl->onDateRangeSelected(label, picked->first, picked->second);
}

// ---- Main screen ------------------------------------------------------------------------

EmailMainScreen::EmailMainScreen(QWidget *parent) : QWidget(parent), m_ctrl(&EmailMainController::findOrPut())
{
    setObjectName(u"emailMainScreen"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *gear = new QToolButton;
    gear->setObjectName(u"emailSettingsButton"_s);
    app_icon::setIcon(gear, u"setting_icon"_s, 20, QColor(0x2A, 0x2A, 0x2A));
    gear->setToolTip(u"Automation Settings"_s);
    gear->setCursor(Qt::PointingHandCursor);
    gear->setFixedSize(36, 36);
    gear->setStyleSheet(u"QToolButton{background:transparent;border:none;font-size:18px;color:#2A2A2A;}"_s);
    connect(gear, &QToolButton::clicked, this, [] { emailMainOpen(u"/email-settings"_s); });
    CustomAppBar::SecondaryOptions bar;
    bar.actions = {gear};
    bar.showBackButton = true;
    column->addWidget(CustomAppBar::secondary(u"Email Outreach Agent"_s, bar, this));

    const QPointer<EmailMainController> ctrl(m_ctrl);
    auto *tabs = new AppTabBarCommonWidget({u"  Dashboard  "_s, u"  Leads  "_s, u"  Templates  "_s},
                                           [ctrl](int index) {
                                               // Only the shared value is written. The tab bar, the
                                               // pages and the add button each follow it, so
                                               // nothing has to be moved from here.
                                               if (ctrl)
                                                   ctrl->selectedTab.set(index);
                                           },
                                           &m_ctrl->selectedTab, this);
    tabs->setObjectName(u"emailTabBar"_s);
    column->addWidget(tabs);

    // The three pages follow the tab bar and a sideways swipe, each moving
    // the other.
    m_pages = new SwipeTabView(this);
    m_pages->setObjectName(u"emailPages"_s);
    // The order has to match the titles of the tab bar, because both sides use the same index: 0
    // dashboard, 1 leads, 2 templates. The add button also relies on leads being 1.
    m_pages->addView(new EmailDashboardTab);
    m_pages->addView(new EmailLeadsTab);
    m_pages->addView(new EmailTemplatesTab);
    // Keeps a stored index within the three pages: 5 becomes 2 and -1 becomes 0. It is applied
    // before the binding, so the view already stands on the right page when it starts to follow
    // the value.
    m_pages->setCurrentIndex(qBound(0, m_ctrl->selectedTab(), 2), false);
    m_pages->bindIndex(m_ctrl->selectedTab, this);
    column->addWidget(m_pages, 1);

    // A child of the screen but in no layout, so that it can float over the pages. Its position
    // and stacking are therefore handled by hand in placeAddButton().
    m_add = new QToolButton(this);
    m_add->setObjectName(u"emailAddLeadButton"_s);
    m_add->setToolTip(u"Add Lead"_s);
    app_icon::setIcon(m_add, u"plus"_s, 26, Qt::white);
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(u"QToolButton{background:#1E88E5;border:none;border-radius:28px;}"_s);
    connect(m_add, &QToolButton::clicked, this, [this] {
        // The chosen way starts nothing yet: the sheet only closes.
        [[maybe_unused]] auto choosing = EmailAddLeadBottomSheet::show(this);
    });
    // The button belongs to the leads tab alone. It is raised again on each change so that no page
    // ends up covering it.
    m_ctrl->selectedTab.watch(this, [this](int index) {
        m_add->setVisible(index == 1);
        m_add->raise();
    });
    // The controller may already hold another tab when the screen is created, so the visibility is
    // set once here without waiting for a change.
    m_add->setVisible(m_ctrl->selectedTab() == 1);
    placeAddButton();
}

void EmailMainScreen::showTab(int index)
{
    // Goes through the shared value instead of the page view, so the tab bar and the add button
    // move along with the page.
    m_ctrl->selectedTab.set(index);
}

void EmailMainScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the floating button, so without this call it would stay at its old spot when
    // the window changes size.
    placeAddButton();
}

void EmailMainScreen::placeAddButton()
{
    // Keeps a 20 pixel gap to the right and bottom edges. On a screen of 400 by 800 the 56 pixel
    // button lands at 324, 724.
    m_add->move(width() - m_add->width() - 20, height() - m_add->height() - 20);
    m_add->raise();
}

// ---- Settings screen --------------------------------------------------------------------

EmailSettingsScreen::EmailSettingsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"emailSettingsScreen"_s);
    setStyleSheet(u"QWidget#emailSettingsScreen{background:#F5F6F8;}"_s);
    // A plain QWidget subclass does not paint a style sheet background by itself; without this
    // attribute the grey ground would be missing.
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(email_agent_ui::settingsBar(u"Automation Settings"_s, this));
    auto *list = new QVBoxLayout;
    list->setContentsMargins(16, 16, 16, 16);
    list->setSpacing(8);
    struct Item {
        const char16_t *icon;
        const char16_t *title;
        const char16_t *subtitle;
        const char16_t *route;
    };
    static const Item items[] = {
        {u"send_icon", u"Outreach Schedule", u"Manage email timing and outreach flow", u"/email-outreach-schedule"},
        {u"search", u"Discovery Frequency", u"Control automated company discovery", u"/email-discovery-frequency"},
        {u"tune", u"Search Filters", u"Manage advanced company search filters", u"/email-search-filters"},
    };
    for (const Item &item : items) {
        // The callback captures this string by value, so the row keeps its own route after the
        // loop has ended.
        const QString route = QString::fromUtf16(item.route);
        list->addWidget(new EmailSettingItem(QString::fromUtf16(item.icon), QString::fromUtf16(item.title),
                                             QString::fromUtf16(item.subtitle), [route] { emailMainOpen(route); },
                                             this));
    }
    // Takes up the spare height, so the rows stay together at the top instead of spreading over
    // the page.
    list->addStretch(1);
    column->addLayout(list, 1);
}
