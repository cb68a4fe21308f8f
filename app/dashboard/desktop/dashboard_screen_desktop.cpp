/*
 * Builds the desktop dashboard page: a greeting header with a date filter, a row of statistic
 * cards, and a grid with the pipeline, contact sources, quick actions, team and recent tasks. The
 * constructor lays out the cards once and keeps their column layouts; after that the rebuild
 * methods refill one part each from the observable values of DashboardController. The five data
 * sections watch their loading flag, data and failure, and from these draw a placeholder, a
 * failure with Retry, or content. User actions go the other way: the filter, Retry and task chips
 * call a controller, and the changed value returns through the watches. Popups, menus and requests
 * may outlast the page, so code that waits on them holds QPointers and tests them afterwards.
 */
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/account/account_controller.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/route_bindings.h"
#include "app/core/session_cache.h"
#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_date_filter_popup.h"
#include "app/home/shell/bottom_nav_controller.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/charts/chart_kit.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/skeletons/dashboard_shimmers.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/button_look.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include "platform/text/plain_labels.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace dashboard_looks {

// What joins the greeting to the name, which is drawn in bold.
const QString kGreetingNameOpen = QStringLiteral(", <b>");

// Expects an hour from 0 to 23 and tests the bounds in rising order, so each test only has to give
// its upper end: 0 to 11 is morning, 12 to 16 afternoon, 17 and later evening. An hour of 2 is
// therefore greeted as morning.
QString greeting(int hour)
{
    if (hour < 12)
        return u"\U0001F324\uFE0F Good Morning"_s;
    if (hour < 17)
        return u"\U0001F60A Good Afternoon"_s;
    return u"\U0001F319 Good Evening"_s;
}

// Picks the first name that is more than whitespace: the account's, then the stored one, then a
// fixed word. The result is plain text; rebuildHeader escapes it before it goes into the rich text
// greeting.
QString greetingName(const QString &accountName, const QString &storedName)
{
    if (!accountName.trimmed().isEmpty())
        return accountName.trimmed();
    if (!storedName.trimmed().isEmpty())
        return storedName;
    return u"Master"_s;
}

// Matching ignores case but not spaces or other spellings, so "New Deals" and "new deal" share the
// blue while a group outside this list falls through to the slate grey. The colour goes into a
// style sheet through name(), so it must stay valid and opaque.
QColor stageColor(const QString &stageGroup)
{
    const QString s = stageGroup.toLower();
    if (s == u"new deal" || s == u"new deals")
        return QColor(0x2196F3);
    if (s == u"qualified")
        return QColor(0x4A90E2);
    if (s == u"proposal")
        return QColor(0x7B68EE);
    if (s == u"negotiation")
        return QColor(0xF5A623);
    if (s == u"closed deals")
        return QColor(0x50E3C2);
    return QColor(0x677489);
}

// Gives a source's display name and colour together, so that a chart slice and its legend entry
// agree. "manually" and "manual" both show as "Manual" in the same amber, yet they are not merged:
// if the data holds both, each keeps its own slice and entry. An unlisted source keeps its own
// spelling and gets the slate grey.
std::pair<QString, QColor> sourceLook(const QString &source)
{
    static const QList<std::tuple<QString, QString, QRgb>> known{
        {u"bulk upload"_s, u"Bulk Upload"_s, 0x800080}, {u"manual"_s, u"Manual"_s, 0xF5A623},
        {u"manually"_s, u"Manual"_s, 0xF5A623},        {u"form"_s, u"Form"_s, 0x50E3C2},
        {u"mobile"_s, u"Mobile"_s, 0xB8E986},          {u"gmail"_s, u"Gmail"_s, 0xE74C3C},
        {u"others"_s, u"Others"_s, 0x1E9BE1}};
    const QString key = source.toLower();
    for (const auto &[k, name, colour] : known) {
        if (k == key)
            return {name, QColor(colour)};
    }
    return {source, QColor(0x677489)};
}

QColor avatarColor(qint64 id)
{
    // In C++ the remainder of a negative number is negative or zero, so 5 is added and the
    // remainder taken again to stay inside the list. An id of -7 gives -2, then 3, and so the
    // fourth colour. The 5 must match the length of the list, or at() would go out of range or
    // colours would never be used.
    static const QList<QRgb> colours{0x50E3C2, 0xF5A623, 0x4A90E2, 0x9B59B6, 0xE67E22};
    return QColor(colours.at(int(((id % 5) + 5) % 5)));
}

QColor winRateColor(double rate)
{
    if (rate >= 90)
        return QColor(0x27AE60);
    if (rate >= 70)
        return QColor(0x50E3C2);
    if (rate >= 50)
        return QColor(0xF5A623);
    return QColor(0xE74C3C);
}

// Turns a stored value into a label for when no dropdown option supplies one: "in_progress"
// becomes "In Progress". Only first letters are raised and the rest is left alone, so "HIGH" stays
// "HIGH". A value made up of separators only, such as "--", yields an empty string rather than
// "Unknown".
QString humaniseTask(const QString &value)
{
    if (value.isEmpty())
        return u"Unknown"_s;
    QStringList words;
    // Skipping empty parts is what makes word[0] valid below: a doubled separator would otherwise
    // yield an empty word and an index out of range.
    for (QString word : QString(value).replace(u'_', u' ').replace(u'-', u' ').split(u' ', Qt::SkipEmptyParts)) {
        word[0] = word[0].toUpper();
        words.append(word);
    }
    return words.join(u' ');
}

// Also the fallback for an option whose own colour text does not parse. It returns a valid colour
// for every input, with grey for an empty or unlisted priority, so callers need no further check.
QColor priorityColor(const QString &priority)
{
    const QString p = priority.toLower();
    if (p == u"high")
        return QColor(0xE74C3C);
    if (p == u"medium")
        return QColor(0xF5A623);
    if (p == u"low")
        return QColor(0x27AE60);
    return QColor(0x6C757D);
}

} // namespace dashboard_looks

using namespace dashboard_looks;

namespace {

const QColor kDashFilterBlue(0x2196F3);
const QColor kDashFilterGrey(0x475569);
const QColor kDashFilterGreyBorder(0xCBD5E1);
const QColor kDashResetRed(0xE74C3C);
constexpr int kDashArrowSize = 12;
// The free space on either side of the arrow. Together with the size it gives the button's right
// padding, 12 + 2 * 10 = 32, and paintEvent places the arrow from the same two constants, so the
// label and the arrow stay apart when either changes.
constexpr int kDashArrowInset = 10;

// Creates the controller if none is registered yet. The screen's constructor relies on this to
// bind its reference, whereas retryOf only looks the controller up and never creates one.
DashboardController &dashboardPageController()
{
    return DashboardController::findOrPut();
}

// What a section's Retry runs: its own fetch again.
std::function<void()> retryOf(QCoro::Task<void> (DashboardController::*fetch)())
{
    // The controller is looked up when Retry is clicked, not captured when the failure is drawn,
    // so a click after it has gone does nothing. The task is not awaited: a QCoro task starts
    // running at once and goes on after its handle is dropped, and the section redraws through its
    // watches.
    return [fetch] {
        if (auto *ctrl = platform::Locator::instance().tryFind<DashboardController>())
            [[maybe_unused]] auto loading = (ctrl->*fetch)();
    };
}

// Plain text is forced because QLabel otherwise guesses the format, and a name or title from the
// data that looks like markup would be rendered as such. The label has no parent yet; the layout
// it is added to gives it one.
QLabel *dashText(const QString &text, const QString &style)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(style);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A chip menu's row: the option's dot, its label and, on the value the task
// holds, a blue check mark. A click on the row triggers its action and closes
// the menu. The menu's arrow keys and Enter work on its active row, which is
// shown as the hovered one (a row drawn by its own widget gets no highlight
// from the menu).
class OptionRow : public QWidget
{
public:
    // The plain pointers hold for the row's whole life: the menu owns the action, and the action
    // takes ownership of the row in setDefaultWidget.
    OptionRow(QWidgetAction *action, QMenu *menu) : m_action(action), m_menu(menu)
    {
        setAttribute(Qt::WA_Hover);
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        setProperty("active", false);
        // The menu reports the active action to every row, so each one compares it with its own:
        // the new row lights up and the previous one goes dark from the same signal.
        QObject::connect(menu, &QMenu::hovered, this, [this](QAction *hovered) { showActive(hovered == m_action); });
        QObject::connect(menu, &QMenu::aboutToHide, this, [this] { showActive(false); });
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The action is triggered before the menu closes, so whoever listens has noted the choice
        // by the time exec() returns.
        m_action->trigger();
        m_menu->close();
    }

private:
    void showActive(bool active)
    {
        // Since every row hears every hover, this lets only the one or two rows whose state really
        // changes pay for the restyling below.
        if (property("active").toBool() == active)
            return;
        setProperty("active", active);
        // Qt does not evaluate a style sheet's property selectors again when a dynamic property
        // changes. Without this pair the [active="true"] rule would keep its old result and arrow
        // keys would move an invisible selection.
        style()->unpolish(this);
        style()->polish(this);
        update();
    }

    QWidgetAction *m_action;
    QMenu *m_menu;
};

// Builds a row and hands it over in a chain: the action is a child of the menu and takes the row
// as its default widget, so deleting the menu frees it all. The action is returned so that the
// caller can attach the option's value and listen for the trigger.
QAction *addOptionRow(QMenu *menu, const QString &label, const QColor &dot, const QColor &ink, bool current)
{
    auto *action = new QWidgetAction(menu);
    action->setText(label);
    auto *row = new OptionRow(action, menu);
    row->setObjectName(u"optionRow"_s);
    row->setStyleSheet(u"#optionRow:hover,#optionRow[active=\"true\"]{background:#F1F5F9;}"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(8);
    layout->addWidget(icon_text::row(u"dot"_s, 10, dot, dashText(label, u"color:%1;"_s.arg(ink.name())), 8));
    layout->addStretch(1);
    if (current)
        layout->addWidget(app_icon::view(u"check_mark"_s, 14, QColor(0x2196F3)));
    else
        layout->addSpacing(14);
    action->setDefaultWidget(row);
    menu->addAction(action);
    return action;
}

// One line cut with an ellipsis to the room it gets (measured in the font
// it draws with), the whole text in its tooltip.
ElidedLabel *dashElided(const QString &text, const QString &style)
{
    auto *label = new ElidedLabel(text);
    label->setStyleSheet(style);
    label->setToolTip(text);
    return label;
}

// The light shadow under every card of the page. Cards stand kGap apart:
// the layouts keep what the shadow's room does not already give.
const SoftShadow kDashShadow{QColor(0x0F, 0x17, 0x2A), 0x14, {0, 2}, 6};
constexpr int kDashGap = 14;

// The space to put between two neighbouring cards. Each card already brings its shadow's room
// along, so that is taken off: if the room were 5 on both sides, 14 - 5 - 5 = 4 would be left. It
// is held at zero because a layout reads a negative spacing as "use the style's default".
int dashGapAcross()
{
    const QMargins room = kDashShadow.room();
    return std::max(0, kDashGap - room.left() - room.right());
}

int dashGapDown()
{
    const QMargins room = kDashShadow.room();
    return std::max(0, kDashGap - room.top() - room.bottom());
}

// The 12 is the same number as the border-radius in the cards' style sheets, both in dashCard and
// in the statistic boxes. Change them together.
QWidget *dashShadowed(QWidget *card)
{
    return withSoftShadow(card, kDashShadow, 12);
}

// A white card with a title row; `body` receives the content.
QWidget *dashCard(const QString &objectName, QVBoxLayout *&body)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    // Makes the plain widget paint the border and rounded corners of its style sheet, not just a
    // background. The sheet is bound to the object name, so the border is not passed on to the
    // labels inside; two cards should therefore not share a name.
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(u"#%1{background:white;border:1px solid #E5E7EB;border-radius:12px;}"_s.arg(objectName));
    // The layout belongs to the card, and the caller's pointer stays good as long as the card
    // does. The screen keeps these pointers and refills the columns through them.
    body = new QVBoxLayout(card);
    body->setContentsMargins(16, 14, 16, 14);
    body->setSpacing(10);
    return card;
}

// Makes one of three rows: a title alone, a title with plain text at the right, or, when a
// callback is given too, a title with a button. An empty trailing text drops the right side even
// if there is a callback.
QWidget *dashTitleRow(const QString &title, const QString &trailing = {}, std::function<void()> onTrailing = {})
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(dashText(title, u"font-size:15px;font-weight:700;color:#0F172A;"_s), 1);
    if (!trailing.isEmpty()) {
        if (onTrailing) {
            auto *button = new QPushButton(platform::mnemonicSafe(trailing));
            button->setObjectName(u"viewAll"_s);
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            QObject::connect(button, &QPushButton::clicked, row, [onTrailing] { onTrailing(); });
            line->addWidget(button);
        } else {
            line->addWidget(dashText(trailing, u"font-size:13px;font-weight:600;color:#475569;"_s));
        }
    }
    return row;
}

// `colour` at 10 % over white.
QColor dashWash(const QColor &colour)
{
    // Blends each channel separately and rounds it. The amber 0xF5A623 (245, 166, 35) becomes
    // (254, 246, 233), and white stays white. The result is opaque, unlike the translucent tile in
    // dashIcon, because the chips measure their text colour against it as a real background.
    auto mix = [](int c) { return int(std::lround(255 * 0.9 + c * 0.1)); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

QLabel *dashEmpty(const QString &text)
{
    auto *label = dashText(text, u"color:#94A3B8;font-size:13px;"_s);
    label->setAlignment(Qt::AlignCenter);
    // Keeps a card with nothing to show from shrinking to a single line of text.
    label->setMinimumHeight(120);
    return label;
}

// The page is created only once a navigator has been found, so without one the call does nothing
// and no widget is left without an owner.
void dashPush(const QString &pageId, const QString &title)
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(ShellPages::create(pageId, title), title);
}

void dashSwitchTab(int index)
{
    if (auto *nav = platform::Locator::instance().tryFind<BottomNavController>())
        nav->changePage(index);
}

// A clickable row widget.
class DashClickable : public QWidget
{
public:
    // An empty callback is allowed; the row then only shows the hand cursor.
    explicit DashClickable(std::function<void()> onClick) : m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground, true);
    }

protected:
    // Clicks on the row's texts arrive here too, since a QLabel without text interaction ignores
    // mouse events and Qt passes ignored ones on to the parent. A child that accepts the mouse
    // would swallow the click unless it is made transparent for mouse events.
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

QWidget *dashIcon(const QString &name, const QColor &colour)
{
    QColor pale = colour;
    pale.setAlphaF(0.1f);
    return app_icon::tile(name, 20, colour, pale, 40, 8);
}

} // namespace

DashDateFilterButton::DashDateFilterButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(16, 16));
    setActiveLook(false);
}

// Sets the colour that the icon, label, border and arrow share. m_ink has to be assigned first,
// because the icon and the sheet are built from it here and paintEvent reads it later for the
// arrow.
void DashDateFilterButton::setActiveLook(bool active)
{
    m_active = active;
    m_ink = active ? kDashFilterBlue : kDashFilterGrey;
    setIcon(dtGlyphIcon(DtGlyph::Calendar, m_ink, 16));
    // The arrow is drawn in the room the right padding keeps free.
    setStyleSheet(buttonLookSheet({.ink = m_ink,
                                   .border = active ? kDashFilterBlue : kDashFilterGreyBorder,
                                   .padding = {12, 8, kDashArrowSize + 2 * kDashArrowInset, 8}}));
    update();
}

// Turns the arrow to point up when open and back down when closed. The turn starts from the
// current angle, so closing halfway through goes from 90 back to 0 instead of jumping to 180
// first.
void DashDateFilterButton::setOpen(bool open)
{
    // A running turn must end before the next starts, or both would write m_turn by turns and the
    // arrow would flicker between two angles. Stopping it also disposes of it, as it was started
    // with DeleteWhenStopped.
    if (m_spin)
        m_spin->stop();
    auto *spin = new QVariantAnimation(this);
    spin->setDuration(180);
    spin->setStartValue(m_turn);
    spin->setEndValue(open ? 180.0 : 0.0);
    connect(spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_turn = value.toReal();
        update();
    });
    m_spin = spin;
    platform::Clock::startAnimation(spin, QAbstractAnimation::DeleteWhenStopped);
}

void DashDateFilterButton::paintEvent(QPaintEvent *event)
{
    // The button paints itself first, so that its background does not cover the arrow.
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the arrow's centre, so that the rotation turns it on the spot. In a
    // button 140 wide the centre lies at 140 - 10 - 6 = 124, and the arrow fills 118 to 130, with
    // 10 free at the right edge.
    painter.translate(width() - kDashArrowInset - kDashArrowSize / 2.0, height() / 2.0);
    painter.rotate(m_turn);
    const qreal half = kDashArrowSize / 2.0;
    paintDtGlyph(painter, QRectF(-half, -half, kDashArrowSize, kDashArrowSize), DtGlyph::ChevronDown, m_ink);
}

DashboardScreenDesktop::DashboardScreenDesktop(QWidget *parent) : QWidget(parent), m_ctrl(dashboardPageController())
{
    setObjectName(kPageId);
    // Starts loading the assignable users without waiting for them. Without a registered
    // TaskController this is skipped and the page still opens.
    if (auto *tasks = platform::Locator::instance().tryFind<TaskController>())
        [[maybe_unused]] auto users = tasks->loadAssignableUsersOnce();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // The cards' shadows take their room out of the page's margins.
    const QMargins room = kDashShadow.room();
    // With the shadow's room subtracted, the visible card edges land exactly 20 from the sides and
    // bottom of the page.
    column->setContentsMargins(20 - room.left(), 16 - room.top(), 20 - room.right(), 20 - room.bottom());
    column->setSpacing(dashGapDown());

    // Header.
    auto *header = new QHBoxLayout;
    // The header has no shadow, so it adds the room back to line up with the visible edges of the
    // cards. The bottom margin makes up the rest of the gap: margin, column spacing and the upper
    // shadow room of the cards below add up to 14, even when dashGapDown() was held at zero.
    header->setContentsMargins(room.left(), room.top(), room.right(), kDashGap - dashGapDown() - room.top());
    header->setSpacing(kDashGap);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(kDashGap);
    m_greeting = new QLabel;
    m_greeting->setObjectName(u"greeting"_s);
    m_greeting->setTextFormat(Qt::RichText);
    m_greeting->setStyleSheet(u"font-size:20px;color:#0F172A;"_s);
    titles->addWidget(m_greeting);
    titles->addWidget(dashText(u"Your Sales Performance Overview"_s, u"color:#64748B;font-size:13px;"_s));
    header->addLayout(titles, 1);
    auto *analytics = new QPushButton(u"Daily Analytics"_s);
    analytics->setObjectName(u"dailyAnalytics"_s);
    analytics->setCursor(Qt::PointingHandCursor);
    analytics->setProperty("outlined", true);
    connect(analytics, &QPushButton::clicked, this,
            [] { dashPush(u"DashboardAnalyticsScreenDesktop"_s, u"Dashboard Analytics"_s); });
    header->addWidget(analytics);
    m_filterButton = new DashDateFilterButton;
    m_filterButton->setObjectName(u"dateFilter"_s);
    connect(m_filterButton, &QPushButton::clicked, this, [this] { openFilter(); });
    header->addWidget(m_filterButton);
    m_reset = new QPushButton(u"Reset"_s);
    m_reset->setObjectName(u"resetFilter"_s);
    m_reset->setToolTip(u"Reset filter"_s);
    m_reset->setCursor(Qt::PointingHandCursor);
    setDtGlyphIcon(m_reset, DtGlyph::Close, kDashResetRed, 14);
    m_reset->setStyleSheet(buttonLookSheet({.ink = kDashResetRed, .border = kDashResetRed, .padding = {12, 8, 12, 8}}));
    connect(m_reset, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto clearing = m_ctrl.clearDateFilter(); });
    header->addWidget(m_reset);
    column->addLayout(header);

    // Stats row.
    auto *statsHolder = new QWidget;
    // This column and the four card bodies below live as long as the page. The rebuild methods
    // change only their contents, so the order of the sections never shifts.
    m_stats = new QVBoxLayout(statsHolder);
    m_stats->setContentsMargins(0, 0, 0, 0);
    column->addWidget(statsHolder);

    // Pipeline, sources and quick actions over team performance and recent
    // tasks, on one grid of three equal columns: recent tasks is one column
    // wide, under the quick actions.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(dashGapAcross());
    grid->setVerticalSpacing(dashGapDown());
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // dashCard sets m_pipeline while the card is being made, as do the calls for the other cards
    // with their own pointer. All of them must have run before the first rebuild at the end of the
    // constructor.
    grid->addWidget(dashShadowed(dashCard(u"pipelineCard"_s, m_pipeline)), 0, 0);
    grid->addWidget(dashShadowed(dashCard(u"sourcesCard"_s, m_sources)), 0, 1);
    QVBoxLayout *actions = nullptr;
    grid->addWidget(dashShadowed(dashCard(u"quickActionsCard"_s, actions)), 0, 2);
    actions->addWidget(dashTitleRow(u"Quick Actions"_s));
    struct QuickAction {
        QString label;
        QString icon;
        QRgb colour;
        QString page, title;
    };
    static const QList<QuickAction> quick{
        {u"New Contact"_s, u"contact_tab"_s, 0x4A90E2, u"AddNewContactScreenDesktop"_s, u"Add New Contact"_s},
        {u"New Lead"_s, u"lead_tab"_s, 0x9B59B6, u"AddLeadScreenDesktop"_s, u"Create New Lead"_s},
        {u"New Deal"_s, u"deal_tab"_s, 0x27AE60, u"AddDealScreenDesktop"_s, u"Create New Deal"_s},
        {u"New Task"_s, u"task"_s, 0xE67E22, u"TaskEditScreenDesktop"_s, u"New Task"_s}};
    // The quick actions come from a fixed list and are built just once, so unlike the other cards
    // this one has no watch and no rebuild method.
    for (const QuickAction &action : quick) {
        auto *row = new DashClickable([page = action.page, title = action.title] { dashPush(page, title); });
        row->setObjectName(u"quick_"_s + action.label);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->addWidget(dashIcon(action.icon, QColor(action.colour)));
        line->addWidget(dashText(action.label, u"font-size:13px;color:#0F172A;font-weight:600;"_s), 1);
        QLabel *arrow = app_icon::view(u"forward_arrow"_s, 16, QColor(0x94, 0xA3, 0xB8));
        // The arrow is only decoration; letting the mouse through keeps the whole row clickable,
        // the arrow included.
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(arrow);
        actions->addWidget(row);
    }
    actions->addStretch(1);
    grid->addWidget(dashShadowed(dashCard(u"teamCard"_s, m_team)), 1, 0, 1, 2);
    grid->addWidget(dashShadowed(dashCard(u"tasksCard"_s, m_tasks)), 1, 2);
    column->addLayout(grid);
    column->addStretch(1);
    scroll->setWidget(page);
    // Pulling the page down reloads every section.
    const QPointer<DashboardController> ctrl(&m_ctrl);
    outer->addWidget(
        new AppSmartRefresh(scroll, {.guard = ctrl.data(), .refresh = [ctrl] { return ctrl->refreshDashboard(); }}));

    // Each watch redraws only the section its value belongs to. The loading flag, the data and the
    // failure are watched separately, so one fetch may redraw its section several times; the
    // rebuild methods therefore have to give the right picture for any mix of the three.
    m_ctrl.dateFilter.watch(this, [this] { rebuildHeader(); });
    if (auto *account = platform::Locator::instance().tryFind<AccountController>())
        account->account.watch(this, [this] { rebuildHeader(); });
    m_ctrl.isStatsLoading.watch(this, [this] { rebuildStats(); });
    m_ctrl.stats.watch(this, [this] { rebuildStats(); });
    m_ctrl.isPipelineLoading.watch(this, [this] { rebuildPipeline(); });
    m_ctrl.pipeline.watch(this, [this] { rebuildPipeline(); });
    m_ctrl.isSourcesLoading.watch(this, [this] { rebuildSources(); });
    m_ctrl.sources.watch(this, [this] { rebuildSources(); });
    m_ctrl.isTeamLoading.watch(this, [this] { rebuildTeam(); });
    m_ctrl.teamMembers.watch(this, [this] { rebuildTeam(); });
    m_ctrl.isTasksLoading.watch(this, [this] { rebuildTasks(); });
    m_ctrl.recentTasks.watch(this, [this] { rebuildTasks(); });
    m_ctrl.statsFailure.watch(this, [this] { rebuildStats(); });
    m_ctrl.pipelineFailure.watch(this, [this] { rebuildPipeline(); });
    m_ctrl.sourcesFailure.watch(this, [this] { rebuildSources(); });
    m_ctrl.teamFailure.watch(this, [this] { rebuildTeam(); });
    m_ctrl.tasksFailure.watch(this, [this] { rebuildTasks(); });
    // Draws the present state straight away, whether the controller is new and empty or still
    // holds data from an earlier visit. These calls come last because they use the labels, buttons
    // and columns created above.
    rebuildHeader();
    rebuildStats();
    rebuildPipeline();
    rebuildSources();
    rebuildTeam();
    rebuildTasks();
}

// Returns the label's markup, not what the user reads: the name is still escaped and stands
// between <b> tags.
QString DashboardScreenDesktop::greetingText() const
{
    return m_greeting->text();
}

// Refreshes the greeting and the filter controls together. The hour is read here, so the greeting
// moves from morning to afternoon only when the account or the filter changes or the page is built
// anew.
void DashboardScreenDesktop::rebuildHeader()
{
    QString accountName;
    if (auto *account = platform::Locator::instance().tryFind<AccountController>(); account && account->account())
        accountName = account->account()->fullName();
    // The account may not be registered, or not loaded yet, and accountName is then empty.
    // greetingName falls back to the stored name, and the account watch brings the full name in
    // later.
    const QString name = greetingName(accountName, SessionCache::userName);
    // The label shows rich text, so both parts are escaped: a name holding "<" or "&" would
    // otherwise be read as markup. The <b> closed here was opened by kGreetingNameOpen.
    m_greeting->setText(greeting(platform::Clock::currentDateTime().time().hour()).toHtmlEscaped() + kGreetingNameOpen
                        + name.toHtmlEscaped() + u"</b>"_s);
    const DashboardDateFilter &filter = m_ctrl.dateFilter();
    const bool active = filter.isActive();
    setPaintedText(m_filterButton, filter.label);
    m_filterButton->setActiveLook(active);
    m_reset->setVisible(active);
}

void DashboardScreenDesktop::openFilter()
{
    // The lambda captures nothing and takes the screen as a parameter, because parameters are
    // copied into the coroutine's frame. Captures would live in the lambda object, which is gone
    // once this statement ends, while the coroutine still waits for the popup.
    [](QPointer<DashboardScreenDesktop> self) -> QCoro::Task<void> {
        const DashboardDateFilter current = self->m_ctrl.dateFilter();
        const QPointer<DashboardController> ctrl(&self->m_ctrl);
        QPointer<DashDateFilterButton> anchor = self->m_filterButton;
        anchor->setOpen(true);
        const std::optional<DashboardDateFilter> chosen = co_await showDashboardDateFilter(anchor, current);
        // The page may have been closed while the popup was open, so the button, the screen and
        // the controller are each tested again. No value in chosen leaves the filter as it was;
        // the arrow turns back in either case.
        if (anchor)
            anchor->setOpen(false);
        if (self && ctrl && chosen) {
            // The header is not touched here. It follows through the dateFilter watch, in the same
            // way as for Reset.
            auto applying = ctrl->applyDateFilter(*chosen);
            co_await applying;
        }
    }(this);
}

void DashboardScreenDesktop::rebuildStats()
{
    // A section's loading placeholder holds the page's place until its cards are back.
    const ColumnRefill refill(m_stats, m_ctrl.isStatsLoading() ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    // The placeholder and a failure line up with the cards, not their shadows.
    m_stats->setContentsMargins(kDashShadow.room());
    // A failure is looked at only when no load is running, so that pressing Retry brings back the
    // placeholder instead of the old error. If neither figures nor a failure exist yet, the next
    // test shows the placeholder as well.
    if (!m_ctrl.isStatsLoading()
        && dtPlaceSectionFailure(m_stats, u"statistics"_s, m_ctrl.statsFailure(), retryOf(&DashboardController::fetchStats)))
        return;
    if (m_ctrl.isStatsLoading() || !m_ctrl.stats()) {
        m_stats->addWidget(new DtStatsRowShimmer);
        return;
    }
    const DashboardStatsData &s = *m_ctrl.stats();
    struct StatCard {
        QString title;
        QString icon;
        QRgb colour;
        QString subtitle, value, third;
        QRgb thirdColour;
        std::function<void()> onClick;
    };
    const auto week = [](qint64 n) { return u"+%1 this week"_s.arg(n); };
    // The tab numbers 1, 3 and 4 must agree with the tab order spelled out in rebuildTasks:
    // dashboard 0, contacts 1, tasks 2, leads 3, deals 4. Companies is pushed as a page of its own
    // instead.
    const QList<StatCard> cards{
        {u"Contacts"_s, u"contact_tab"_s, 0x4A90E2, u"Total"_s,
         DashboardController::formatNumber(s.contacts.total), week(s.contacts.newThisWeek), 0x2196F3, [] { dashSwitchTab(1); }},
        {u"Leads"_s, u"lead_tab"_s, 0x9B59B6, u"Active leads"_s,
         DashboardController::formatNumber(s.leads.active), u"Hot Leads : %1"_s.arg(s.leads.hot), 0xFF9800,
         [] { dashSwitchTab(3); }},
        {u"Deals"_s, u"deal_tab"_s, 0x27AE60, u"In Pipeline"_s,
         DashboardController::formatCurrency(s.deals.pipelineValue), week(s.deals.newThisWeek), 0x2196F3,
         [] { dashSwitchTab(4); }},
        {u"Companies"_s, u"company_border"_s, 0xE67E22, u"Total"_s,
         DashboardController::formatNumber(s.companies.total) + u'+', week(s.companies.newThisWeek), 0x2196F3, [] {
             // Registers the companies controller before the page is pushed, unless it is
             // registered already. If the catalog does not know the name, the page is pushed all
             // the same.
             if (const auto *companies = DependencyCatalog::find(u"CompaniesController"_s); companies && !companies->isRegistered())
                 companies->lazyPut({}, platform::Lifetime::RouteScoped);
             dashPush(u"CompanyScreenDesktop"_s, u"Companies"_s);
         }}};
    // From here on the cards bring their own shadow room, so the margins set above for the
    // placeholder and the failure are dropped; keeping both would indent the cards twice.
    m_stats->setContentsMargins(0, 0, 0, 0);
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(dashGapAcross());
    for (const StatCard &card : cards) {
        auto *box = new DashClickable(card.onClick);
        box->setObjectName(u"stat_"_s + card.title);
        // The title becomes part of a style sheet selector, so it has to remain a single word. A
        // title with a space would break the selector and the card would lose its background and
        // border.
        box->setStyleSheet(u"#stat_%1{background:white;border:1px solid #E5E7EB;border-radius:12px;}"_s.arg(card.title));
        auto *content = new QHBoxLayout(box);
        content->setContentsMargins(14, 14, 14, 14);
        content->addWidget(dashIcon(card.icon, QColor(card.colour)), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->addWidget(dashText(card.title, u"font-size:14px;font-weight:700;color:#0F172A;"_s));
        texts->addWidget(dashText(card.subtitle + u" : "_s + card.value, u"font-size:13px;color:#334155;"_s));
        texts->addWidget(dashText(card.third, u"font-size:11px;color:%1;"_s.arg(QColor(card.thirdColour).name())));
        content->addLayout(texts, 1);
        // Equal stretch gives the four cards the same share of the row, whatever their texts need.
        line->addWidget(dashShadowed(box), 1);
    }
    m_stats->addWidget(row);
}

// Redraws the funnel card. The placeholder shows only while there is nothing to display, so a
// reload leaves the present rows in place until the new ones arrive.
void DashboardScreenDesktop::rebuildPipeline()
{
    const auto &pipeline = m_ctrl.pipeline();
    const bool empty = !pipeline || pipeline->funnel.isEmpty();
    const ColumnRefill refill(m_pipeline, m_ctrl.isPipelineLoading() && empty ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    if (m_ctrl.isPipelineLoading() && empty) {
        m_pipeline->addWidget(new DtPipelineShimmer);
        return;
    }
    m_pipeline->addWidget(dashTitleRow(u"Deal Pipeline Funnel"_s));
    // Comes after the title, so the card keeps its heading, and before the empty test, so a failed
    // load is not reported as "No pipeline data". A failure placed here also takes the place of
    // rows that are still held.
    if (dtPlaceSectionFailure(m_pipeline, u"the deal pipeline"_s, m_ctrl.pipelineFailure(),
                              retryOf(&DashboardController::fetchPipeline)))
        return;
    if (empty) {
        m_pipeline->addWidget(dashEmpty(u"No pipeline data"_s));
        m_pipeline->addStretch(1);
        return;
    }
    for (const PipelineFunnel &stage : pipeline->funnel) {
        auto *entry = new QWidget;
        entry->setObjectName(u"funnelRow"_s);
        auto *column = new QVBoxLayout(entry);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto *top = new QHBoxLayout;
        auto *name = dashElided(stage.stageGroup, u"font-size:12px;color:#334155;"_s);
        name->setObjectName(u"funnelName"_s);
        top->addWidget(name, 1);
        top->addWidget(dashText(u"%1 Deals"_s.arg(stage.count), u"font-size:12px;color:#64748B;"_s));
        column->addLayout(top);
        auto *track = new QFrame;
        track->setFixedHeight(8);
        track->setStyleSheet(u"background:#EDF2F7;border-radius:4px;"_s);
        auto *fill = new QFrame(track);
        fill->setObjectName(u"funnelFill"_s);
        // Limits the share to the track's width: 130 percent gives 1.0 and a negative value 0.0.
        // It is stored on the bar itself, so the resize filter can work out the width again at any
        // time.
        fill->setProperty("fraction", std::clamp(stage.percentage / 100.0, 0.0, 1.0));
        // The track's sheet has no selector and would colour its children too, so the bar needs a
        // sheet of its own to stand out from it.
        fill->setStyleSheet(u"background:%1;border-radius:4px;"_s.arg(stageColor(stage.stageGroup).name()));
        column->addWidget(track);
        // The bar follows the track's width.
        struct Resizer : QObject {
            QFrame *fill;
            // The filter is a child of the bar, and the bar a child of the track, so all three are
            // freed together and the pointer cannot outlast the bar.
            explicit Resizer(QFrame *f) : QObject(f), fill(f) {}
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                // The bar is in no layout, so its size comes from here alone, starting with the
                // track's first resize. A share of 25 percent on a track 250 wide gives 62.5, cut
                // to 62. Returning false below lets the track handle the event as usual.
                if (event->type() == QEvent::Resize) {
                    auto *track = static_cast<QWidget *>(watched);
                    fill->setGeometry(0, 0, int(track->width() * fill->property("fraction").toDouble()), track->height());
                }
                return false;
            }
        };
        track->installEventFilter(new Resizer(fill));
        m_pipeline->addWidget(entry);
    }
    m_pipeline->addStretch(1);
}

// Redraws the sources card as a doughnut, with the total in its hole and a legend beside it. As in
// the pipeline card, present rows stay visible during a reload.
void DashboardScreenDesktop::rebuildSources()
{
    const auto &sources = m_ctrl.sources();
    const bool empty = !sources || sources->sources.isEmpty();
    const ColumnRefill refill(m_sources, m_ctrl.isSourcesLoading() && empty ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    if (m_ctrl.isSourcesLoading() && empty) {
        m_sources->addWidget(new DtSourcesShimmer);
        return;
    }
    // The total stands beside the title only once data exists; before that the empty text leaves
    // the right side out.
    m_sources->addWidget(dashTitleRow(u"Contacts Source"_s, sources ? QString::number(sources->totalContacts) : QString()));
    if (dtPlaceSectionFailure(m_sources, u"contact sources"_s, m_ctrl.sourcesFailure(),
                              retryOf(&DashboardController::fetchSources)))
        return;
    if (empty) {
        m_sources->addWidget(dashEmpty(u"No data available"_s));
        m_sources->addStretch(1);
        return;
    }
    auto *row = new QHBoxLayout;
    chart_kit::Chart chart;
    chart_kit::Series &series = chart.series.emplaceBack();
    series.holeSize = 0.6;
    series.pieSize = 0.8;
    // Slices and legend entries are made from the same list in the same order, and both take their
    // colour from sourceLook. The series must be complete before build() is given the chart.
    for (const ContactSource &source : sources->sources)
        series.slices.append({double(source.count), sourceLook(source.source).second});
    chart.animationMs = 1500;
    chart.objectName = u"sourcesChart"_s;
    chart.fixedSize = QSize(200, 200);
    chart.styleSheet = u"background:transparent;border:none;"_s;
    QWidget *view = chart_kit::build(chart);
    // The total is a separate widget lying over the chart, without a layout to tie the two. Its
    // geometry therefore has to be set by hand, here and in Fit below, to match the chart's size.
    // It lets the mouse through to the chart.
    auto *centre = new QWidget(view);
    centre->setObjectName(u"sourcesCentre"_s);
    auto *centreColumn = new QVBoxLayout(centre);
    centreColumn->addStretch(1);
    centreColumn->addWidget(dashText(u"Total"_s, u"color:#64748B;font-size:11px;"_s), 0, Qt::AlignCenter);
    centreColumn->addWidget(dashText(DashboardController::formatNumber(sources->totalContacts),
                                     u"color:#0F172A;font-size:18px;font-weight:700;"_s),
                            0, Qt::AlignCenter);
    centreColumn->addStretch(1);
    centre->setGeometry(0, 0, 200, 200);
    centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(view);
    auto *legend = new QVBoxLayout;
    for (const ContactSource &source : sources->sources) {
        const auto [name, colour] = sourceLook(source.source);
        auto *entry = new QHBoxLayout;
        entry->addWidget(app_icon::view(u"dot"_s, 12, colour));
        auto *label = dashElided(name, u"font-size:12px;color:#334155;"_s);
        label->setObjectName(u"sourceName"_s);
        entry->addWidget(label, 1);
        entry->addWidget(dashText(DashboardController::formatNumber(source.count), u"font-size:12px;color:#64748B;"_s));
        legend->addLayout(entry);
    }
    legend->addStretch(1);
    row->addLayout(legend, 1);
    // A narrow card keeps room for the legend's names: the doughnut gives up
    // width down to 140 before the names are cut.
    auto *rowBox = new QWidget;
    rowBox->setObjectName(u"sourcesRow"_s);
    // Hands the layout, with the chart and the labels already added to it, to rowBox, which
    // becomes their parent. The filter needs this widget because a bare layout has no resize
    // events of its own to watch.
    rowBox->setLayout(row);
    struct Fit : QObject {
        QWidget *chart, *centre;
        Fit(QWidget *box, QWidget *c, QWidget *hole) : QObject(box), chart(c), centre(hole) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Resize) {
                // Leaves 140 for the legend and gives the chart the rest, between 140 and 200. A
                // row 400 wide keeps the full 200, one of 300 gives 160, and one of 250 stops at
                // 140, so the legend shrinks from there on.
                const int side = std::clamp(static_cast<QWidget *>(watched)->width() - 140, 140, 200);
                // Setting a fixed size makes the layout run again, so it is done only when the
                // side really changes. The centre is moved along with it, or the total would drift
                // out of the hole.
                if (chart->width() != side) {
                    chart->setFixedSize(side, side);
                    centre->setGeometry(0, 0, side, side);
                }
            }
            return false;
        }
    };
    rowBox->installEventFilter(new Fit(rowBox, view, centre));
    m_sources->addWidget(rowBox);
}

// Redraws the team card from the first rows of the controller's member list. The column headings
// appear even when the list is empty, but not with the placeholder or a failure.
void DashboardScreenDesktop::rebuildTeam()
{
    const ColumnRefill refill(m_team, m_ctrl.isTeamLoading() && m_ctrl.teamMembers.isEmpty() ? ColumnRefill::Placeholder
                                                                                          : ColumnRefill::Rows);
    if (m_ctrl.isTeamLoading() && m_ctrl.teamMembers.isEmpty()) {
        m_team->addWidget(new DtTeamShimmer);
        return;
    }
    m_team->addWidget(dashTitleRow(u"Team Performance"_s, u"View All"_s,
                                   [] { dashPush(u"TeamPerformanceScreenDesktop"_s, u"Team Performance"_s); }));
    // A failed load-more elsewhere keeps the rows shown here.
    if (m_ctrl.teamMembers.isEmpty()
        && dtPlaceSectionFailure(m_team, u"team performance"_s, m_ctrl.teamFailure(), [ctrl = QPointer(&m_ctrl)] {
               if (ctrl)
                   [[maybe_unused]] auto loading = ctrl->fetchTeamPerformance();
           }))
        return;
    const auto headings = new QHBoxLayout;
    // The numbers are stretch factors. The rows below repeat 3, 2, 2, 2 by hand, because headings
    // and rows are separate layouts; a change in one place alone would shift the headings away
    // from their values.
    const QList<std::tuple<QString, int, Qt::Alignment>> columns{{u"Member"_s, 3, Qt::AlignLeft},
                                                                  {u"Leads"_s, 2, Qt::AlignHCenter},
                                                                  {u"Deals (Won/Total)"_s, 2, Qt::AlignHCenter},
                                                                  {u"Win Rate"_s, 2, Qt::AlignRight}};
    for (const auto &[text, stretch, align] : columns) {
        auto *label = dashText(text, u"font-size:11px;font-weight:600;color:#64748B;"_s);
        label->setAlignment(align | Qt::AlignVCenter);
        headings->addWidget(label, stretch);
    }
    m_team->addLayout(headings);
    if (m_ctrl.teamMembers.isEmpty()) {
        m_team->addWidget(dashEmpty(u"No team data"_s));
        return;
    }
    // Takes the first five members in the order the controller holds them, without sorting. mid()
    // simply returns fewer when the list is shorter.
    const QList<TeamMember> members = m_ctrl.teamMembers().mid(0, 5);
    for (const TeamMember &m : members) {
        auto *row = new QWidget;
        row->setObjectName(u"teamRow"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        auto *member = new QHBoxLayout;
        // Shows the first letter of the name, or "?" for an empty one. The radius of 16 is half of
        // the fixed size of 32, which is what makes the label a circle.
        auto *avatar = dashText(m.name.isEmpty() ? u"?"_s : m.name.left(1).toUpper(),
                                u"background:%1;color:white;border-radius:16px;font-weight:700;"_s.arg(avatarColor(m.id).name()));
        avatar->setObjectName(u"teamAvatar"_s);
        avatar->setFixedSize(32, 32);
        avatar->setAlignment(Qt::AlignCenter);
        member->addWidget(avatar);
        auto *name = dashElided(m.name, u"font-size:13px;color:#0F172A;"_s);
        name->setObjectName(u"teamName"_s);
        member->addWidget(name, 1);
        line->addLayout(member, 3);
        auto *leads = dashText(QString::number(m.leads), u"font-size:13px;color:#334155;"_s);
        leads->setAlignment(Qt::AlignCenter);
        line->addWidget(leads, 2);
        // Without any deals there is no rate to speak of, so both cells show a grey dash.
        // Otherwise such a member would read "0/0" with a red 0 %, as if every deal had been lost.
        const bool noDeals = m.dealsCreated == 0;
        auto *deals = dashText(noDeals ? u"-"_s : u"%1/%2"_s.arg(QString::number(m.dealsWon),
                                                                 QString::number(m.dealsCreated)),
                               noDeals ? u"font-size:13px;color:#94A3B8;"_s : u"font-size:13px;color:#334155;"_s);
        deals->setObjectName(u"teamDeals"_s);
        deals->setAlignment(Qt::AlignCenter);
        line->addWidget(deals, 2);
        // The text is rounded but the colour comes from the exact rate, so 69.6 reads "70%" and is
        // still amber, not teal.
        auto *rate = dashText(noDeals ? u"-"_s : QString::number(m.winRate, 'f', 0) + u'%',
                              noDeals ? u"font-size:13px;color:#94A3B8;"_s
                                      : u"font-size:13px;font-weight:600;color:%1;"_s.arg(winRateColor(m.winRate).name()));
        rate->setObjectName(u"teamRate"_s);
        rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(rate, 2);
        m_team->addWidget(row);
        auto *divider = new QFrame;
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background:#EEF0F3;"_s);
        m_team->addWidget(divider);
    }
    m_team->addStretch(1);
}

// Builds one task's entry with its title and two chips. A chip's menu leads to changeTask, which
// updates the list and so has the entry built afresh; the entry itself is never edited in place.
QWidget *DashboardScreenDesktop::taskItem(const Task &task)
{
    auto *item = new QWidget;
    item->setObjectName(u"taskItem"_s);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 4, 0, 4);
    // At most two lines, the second cut with "…".
    auto *title = new StyledText(task.title, TextStyle::make(QFont::DemiBold, 13, QColor(0x0F, 0x17, 0x2A)));
    title->setObjectName(u"taskTitle"_s);
    title->setMaxLines(2);
    title->setOverflow(TextOverflow::Ellipsis);
    column->addWidget(title);
    auto *chips = new QHBoxLayout;
    auto *tasks = platform::Locator::instance().tryFind<TaskController>();
    const auto optionFor = [](const QList<DropdownOptionModel> &options, const QString &value) -> std::optional<DropdownOptionModel> {
        for (const DropdownOptionModel &o : options)
            if (o.value == value)
                return o;
        return std::nullopt;
    };
    // Without a TaskController both lists stay empty. The chips then take their text from
    // humaniseTask and their colour from priorityColor, and still show the task's values.
    const QList<DropdownOptionModel> statuses = tasks ? tasks->taskStatusOptions() : QList<DropdownOptionModel>();
    const QList<DropdownOptionModel> priorities = tasks ? tasks->taskPriorityOptions() : QList<DropdownOptionModel>();
    // Captures by reference, which is fine because it is called only inside this method. The click
    // handler further down outlives the method, so it takes copies of everything it needs.
    const auto makeChip = [&](bool isStatus) {
        const QString value = isStatus ? task.status : task.priority;
        const auto option = optionFor(isStatus ? statuses : priorities, value);
        const QString text = option ? option->label : humaniseTask(value);
        QColor colour = isStatus ? QColor(0x0F172A)
                                 : (option ? QColor::fromString(option->colorHex) : priorityColor(value));
        // An option's colour arrives as text and may not parse. Without this fallback the wash,
        // the border and the ink would all be derived from an invalid colour.
        if (!colour.isValid())
            colour = priorityColor(value);
        auto *chip = new QPushButton(platform::mnemonicSafe(text));
        chip->setObjectName(isStatus ? u"statusChip"_s : u"priorityChip"_s);
        chip->setToolTip(isStatus ? u"Change status"_s : u"Change priority"_s);
        chip->setCursor(Qt::PointingHandCursor);
        // A priority chip stands on a pale wash of its colour; its text keeps
        // the hue, deepened where the colour itself is too light to read.
        const QColor ground = isStatus ? QColor(Qt::white) : dashWash(colour);
        // The ink is chosen for this ground, so both must come from the same colour. The arrow
        // below repeats the choice in order to match the text.
        chip->setStyleSheet(buttonLookSheet({.ink = isStatus ? colour : readableInkOn(colour, ground),
                                             .ground = ground,
                                             .border = isStatus ? QColor(0xCBD5E1) : colour,
                                             .radius = 10,
                                             .padding = {8, 2, 24, 2},
                                             .fontPx = 11}));
        app_icon::trailing(chip, u"arrow_down"_s, 12, isStatus ? colour : readableInkOn(colour, ground), 8);
        // The 10 is the same number as the radius in the sheet above; keep the two equal.
        keepPillRound(chip, 10);
        const qint64 id = task.id;
        const QList<DropdownOptionModel> options = isStatus ? statuses : priorities;
        QPointer<DashboardScreenDesktop> self(this);
        connect(chip, &QPushButton::clicked, chip, [self, chip, options, value, id, isStatus] {
            // The menu hangs on the window, not on the chip: the rows may be
            // drawn again (and the chip go) while it is open.
            QMenu menu(chip->window());
            QAction *chosen = nullptr;
            for (const DropdownOptionModel &o : options) {
                // Each option brings its own colour. If it does not parse, a status gets a neutral
                // slate dot and a priority its usual colour. Priority labels are written in the
                // dot's colour, status labels in dark ink.
                QColor dot = QColor::fromString(o.colorHex);
                if (!dot.isValid())
                    dot = isStatus ? QColor(0x64748B) : priorityColor(o.value);
                QAction *action = addOptionRow(&menu, o.label, dot, isStatus ? QColor(0x0F172A) : dot, o.value == value);
                action->setData(o.value);
                // Notes the choice made by a click on a row, which triggers the action directly.
                // The reference to the local variable is good because the menu, as the
                // connection's context, and the variable both live in this handler while exec()
                // runs.
                QObject::connect(action, &QAction::triggered, &menu, [&chosen, action] { chosen = action; });
            }
            // An action returned by exec() takes precedence over the noted one; if there is
            // neither, the menu was dismissed. The chip may be deleted while exec() runs, so it is
            // used for the position beforehand and must not be touched afterwards. Only the copies
            // and the tested self are used from here on.
            if (QAction *picked = menu.exec(chip->mapToGlobal(QPoint(0, chip->height()))))
                chosen = picked;
            if (!chosen || !self)
                return;
            const QString picked = chosen->data().toString();
            // Choosing the value that is already set sends no request.
            if (picked == value)
                return;
            // Exactly one of the two fields is passed, and the empty one means "leave as it is".
            // The task runs on by itself; changeTask reports a failure on its own.
            [[maybe_unused]] auto changing = isStatus ? self->changeTask(id, picked, std::nullopt)
                                                      : self->changeTask(id, std::nullopt, picked);
        });
        return chip;
    };
    chips->addWidget(makeChip(true));
    chips->addWidget(makeChip(false));
    chips->addStretch(1);
    column->addLayout(chips);
    column->addWidget(dashText(u"No description provided."_s, u"font-size:12px;color:#94A3B8;"_s));
    return item;
}

// Sends the change first and updates the screen only once it has succeeded, so there is nothing to
// roll back on failure. The arguments are taken by value, since the coroutine may still need them
// long after the caller has returned.
QCoro::Task<void> DashboardScreenDesktop::changeTask(qint64 id, std::optional<QString> status, std::optional<QString> priority)
{
    const QPointer<DashboardScreenDesktop> self(this);
    const QPointer<DashboardController> ctrl(&m_ctrl);
    auto *tasks = platform::Locator::instance().tryFind<TaskController>();
    if (!tasks)
        co_return;
    auto updating = tasks->quickUpdateTask(id, status, priority, true);
    const bool changed = co_await updating;
    // The page or its controller may have gone during the request. This has to be tested before
    // m_ctrl or any other member is used, as the coroutine does not keep the screen alive.
    if (!self || !ctrl) {
        // The dashboard was left meanwhile: a failure is told in the window.
        if (!changed)
            customSnackBar(u"Could not update the task"_s, ToastType::failed);
        co_return;
    }
    if (!changed) {
        // The chip keeps the value the server still holds.
        customSnackBar(this, u"Could not update the task"_s, ToastType::failed);
        co_return;
    }
    // The list is read after the wait, not before, so tasks reloaded in the meantime are not
    // overwritten by older ones. If the task is no longer in the list, nothing in it changes.
    QList<Task> recent = m_ctrl.recentTasks();
    for (Task &t : recent) {
        if (t.id != id)
            continue;
        if (status)
            t.status = *status;
        if (priority)
            t.priority = *priority;
    }
    // Putting the list back goes through the recentTasks watch, so rebuildTasks draws new chips
    // with the new value. The edits above were made to a copy and would not show without this.
    m_ctrl.recentTasks.assignAll(recent);
    // Looks the controller up again instead of reusing the pointer from before the wait, which may
    // no longer be valid. It gets the same change, so that its tasks agree with the ones shown
    // here.
    if (auto *board = platform::Locator::instance().tryFind<TaskController>())
        board->applyQuickFieldLocally(id, status, priority);
}

// Redraws the recent tasks card. It also runs after each successful chip change, possibly while
// the menu of another chip is open, which is why those handlers do not rely on their chip.
void DashboardScreenDesktop::rebuildTasks()
{
    const ColumnRefill refill(m_tasks, m_ctrl.isTasksLoading() && m_ctrl.recentTasks.isEmpty() ? ColumnRefill::Placeholder
                                                                                            : ColumnRefill::Rows);
    if (m_ctrl.isTasksLoading() && m_ctrl.recentTasks.isEmpty()) {
        m_tasks->addWidget(new DtTasksShimmer);
        return;
    }
    m_tasks->addWidget(dashTitleRow(u"Recent Tasks"_s, u"View All"_s, [] {
        // Works out the tab's position from the tabs this user has: with the dashboard first,
        // tasks is at 2, without it at 1. The order has to match that of the navigation bar.
        QStringList order;
        if (AccessController::ensureRegistered().canViewDashboard())
            order.append(u"dashboard"_s);
        order << u"contacts"_s << u"tasks"_s << u"leads"_s << u"deals"_s;
        dashSwitchTab(int(order.indexOf(u"tasks"_s)));
    }));
    // Tested whether or not tasks are held, so a failed reload replaces the rows with the failure.
    // The team card differs here and keeps its rows.
    if (dtPlaceSectionFailure(m_tasks, u"recent tasks"_s, m_ctrl.tasksFailure(),
                              retryOf(&DashboardController::fetchRecentTasks)))
        return;
    if (m_ctrl.recentTasks.isEmpty()) {
        m_tasks->addWidget(dashEmpty(u"No tasks found"_s));
        return;
    }
    // Shows at most three tasks, in the controller's order; the rest are reached through View All.
    for (const Task &task : m_ctrl.recentTasks().mid(0, 3)) {
        m_tasks->addWidget(taskItem(task));
        auto *divider = new QFrame;
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background:#EEF0F3;"_s);
        m_tasks->addWidget(divider);
    }
    m_tasks->addStretch(1);
}
