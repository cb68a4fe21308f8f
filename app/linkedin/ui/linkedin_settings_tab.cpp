/*
 * Shows the LinkedIn agents as a filtered grid of cards and passes the user's actions on to the
 * LinkedinMainController. The controller holds the search text and the status filter, the tab
 * holds the account, stage and time filters, and visibleAgents combines the two through the free
 * functions at the top. A change in the controller or in a local filter ends in rebuildContent,
 * which picks a spinner, a failure view, an empty note or the grid. Cards are kept by agent id, so
 * an agent that still looks the same keeps its card and followAgent only swaps its record.
 * Callbacks that may outlive their widget or the controller hold QPointers and check them first.
 */
#include "app/linkedin/ui/linkedin_settings_tab.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/agent_configuration_dialog_desktop.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_row_menu.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"

#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QJsonDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace linkedin_settings {

// applyLocalFilters compares against these same constants; a value outside them filters nothing.
QStringList accountOptions()
{
    return {kAllAccounts, kConnectedOnly, kDisconnectedOnly};
}

// Apart from the first, each label in lower case must be a key of an agent's leadCounts, because
// applyLocalFilters looks it up that way: "Queued" reads "queued".
QStringList stageOptions()
{
    return {kAllStages, u"Enriched"_s, u"Queued"_s, u"Invited"_s, u"Connected"_s, u"Replied"_s, u"Disqualified"_s};
}

// applyLocalFilters matches these texts literally, so a changed wording must change there too; a
// text it does not know sets no time limit.
QStringList timeRangeOptions()
{
    return {kAllTime, u"Last 24 hours"_s, u"Last 7 days"_s, u"Last 30 days"_s};
}

// One column for each full 274 pixels, from 1 to 5: 821 gives 2, 822 gives 3, and a width below
// 274 or even negative still gives 1, so the grid code never divides by zero.
int gridColumns(int width)
{
    return std::clamp(width / 274, 1, 5);
}

// The stages with leads, as key and whole number, in the order the badges are shown.
QList<QPair<QString, qint64>> stageCounts(const QJsonObject &leadCounts, const QStringList &order)
{
    // Keys named in `order` come first, without repeats or keys that have no count; the rest
    // follow in the sorted order of QJsonObject::keys(). With order replied, queued and counts
    // enriched 5, invited 0, queued 3, replied 2.7, the result is replied 2, queued 3, enriched 5.
    QStringList keys;
    for (const QString &key : order)
        if (leadCounts.contains(key) && !keys.contains(key))
            keys.append(key);
    for (const QString &key : leadCounts.keys())
        if (!keys.contains(key))
            keys.append(key);
    QList<QPair<QString, qint64>> counts;
    for (const QString &key : std::as_const(keys)) {
        const QJsonValue value = leadCounts.value(key);
        // A value that is not a number, or is zero or less, gives no badge; a fraction loses its
        // decimals.
        if (value.isDouble() && value.toDouble() > 0)
            counts.append({key, qint64(std::trunc(value.toDouble()))});
    }
    return counts;
}

// The lead cap counts only from 1 up; otherwise the invite limit stands in. Cap 15 with limit 20
// gives 15, cap 0 with limit 20 gives 20.
qint64 dailyLeads(const LinkedinAccountModel &agent)
{
    return agent.dailyLeadCap >= 1 ? agent.dailyLeadCap : agent.dailyInviteLimit;
}

// An agent must pass all three filters to be kept, and the kept ones stay in their given order.
// The caller passes `now`, so the result depends on the arguments alone.
QList<LinkedinAgent> applyLocalFilters(const QList<LinkedinAgent> &agents, const QString &accounts,
                                       const QString &stage, const QString &timeRange, const QDateTime &now)
{
    // An empty key means that the stage filter is off.
    const QString stageKey = stage == kAllStages ? QString() : stage.toLower();
    // Zero means no time limit.
    qint64 rangeSecs = 0;
    if (timeRange == u"Last 24 hours"_s)
        rangeSecs = 24 * 3600;
    else if (timeRange == u"Last 7 days"_s)
        rangeSecs = 7 * 24 * 3600;
    else if (timeRange == u"Last 30 days"_s)
        rangeSecs = 30 * 24 * 3600;
    QList<LinkedinAgent> kept;
    for (const LinkedinAgent &agent : agents) {
        // An agent counts as connected when it has a Unipile account id, whatever its active flag
        // says.
        const bool connected = !agent->unipileAccountId.isEmpty();
        if ((accounts == kConnectedOnly && !connected) || (accounts == kDisconnectedOnly && connected))
            continue;
        if (!stageKey.isEmpty()) {
            // A stage missing from leadCounts yields an undefined value, which is not a number, so
            // the agent drops out just as with a count of 0.
            const QJsonValue count = agent->leadCounts.value(stageKey);
            if (!count.isDouble() || count.toDouble() <= 0)
                continue;
        }
        // With a range set, an agent without a creation date is dropped. The limit itself still
        // passes: for "Last 7 days" an age of 604800 seconds is kept and 604801 is not.
        if (rangeSecs > 0 && (!agent->createdAt || agent->createdAt->secsTo(now) > rangeSecs))
            continue;
        kept.append(agent);
    }
    return kept;
}

// The controller's "Total" is shown as "All"; other values serve as their own label. statusValue
// is the way back, and the two must stay each other's inverse or the box would show a choice that
// is not in its menu.
QString statusLabel(const QString &statusFilter)
{
    return statusFilter == u"Total"_s ? u"All"_s : statusFilter;
}

QString statusValue(const QString &label)
{
    return label == u"All"_s ? u"Total"_s : label;
}

// The partner wins over the business, and the company name is used only when the business name is
// blank. Names are trimmed first, so one of spaces alone counts as missing; with no name left
// there is no tag. The card picks the tag's colours by comparing the first part with "PARTNER".
std::optional<QPair<QString, QString>> ownerTag(const LinkedinAccountModel &agent)
{
    if (const QString partner = agent.partnerName.trimmed(); !partner.isEmpty())
        return QPair<QString, QString>{u"PARTNER"_s, partner};
    QString business = agent.businessName.trimmed();
    if (business.isEmpty())
        business = agent.companyName.trimmed();
    if (business.isEmpty())
        return std::nullopt;
    return QPair<QString, QString>{u"BUSINESS"_s, business};
}

} // namespace linkedin_settings

namespace {

// A one-line label in `style`, cut with "…" to the width it gets.
ElidedLabel *settingsElidedLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new ElidedLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

} // namespace

// ---- Dropdown ---------------------------------------------------------------

LinkedinDesktopDropdown::LinkedinDesktopDropdown(QList<LinkedinDropdownItem<QString>> items, QString current,
                                                 std::function<void(QString)> onChanged, int width, QWidget *parent)
    : QPushButton(parent), m_items(std::move(items)), m_current(std::move(current)), m_onChanged(std::move(onChanged))
{
    setObjectName(u"linkedinDropdown"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(width, 38);
    setStyleSheet(u"QPushButton#linkedinDropdown{background:white;border:1px solid #E2E8F0;border-radius:8px;}"
                  "QPushButton#linkedinDropdown:hover{border-color:#93C5FD;}"_s);
    // The button gets no text of its own: paintEvent draws the current label, so a new choice
    // needs only a repaint.
    connect(this, &QPushButton::clicked, this, &LinkedinDesktopDropdown::openMenu);
}

// The first item with the current value gives the label. A value that is not in the list shows the
// filter's own label if one is set, else the raw value itself.
QString LinkedinDesktopDropdown::currentLabel() const
{
    for (const auto &item : m_items) {
        if (item.value == m_current)
            return item.label;
    }
    return m_ownLabel.value_or(m_current);
}

// In filter style this tells whether something is set, and so whether paintEvent uses the accent
// colour.
bool LinkedinDesktopDropdown::isMatched() const
{
    return std::any_of(m_items.begin(), m_items.end(), [this](const auto &item) { return item.value == m_current; });
}

// Setting an own label turns on the filter behaviour: the label shows while no item matches, the
// menu starts with an "All" row and is at least 180 wide, and a matching choice is drawn in blue.
// The box also shrinks from 38 to 34 high.
void LinkedinDesktopDropdown::setFilterStyle(const QString &ownLabel)
{
    m_ownLabel = ownLabel;
    setFixedHeight(34);
    update();
}

// Changes what is shown without calling m_onChanged, so an owner can call it from its own change
// handler without starting a loop.
void LinkedinDesktopDropdown::setCurrent(const QString &value)
{
    m_current = value;
    update();
}

// Only reports the choice; m_current stays as it was until the owner answers with setCurrent. An
// owner that ignores the report leaves the box on its old label.
void LinkedinDesktopDropdown::choose(const QString &value)
{
    if (m_onChanged)
        m_onChanged(value);
}

void LinkedinDesktopDropdown::openMenu()
{
    // A click while the menu is still open does not open a second one.
    if (m_popup)
        return;
    // One 36-high row an option: its label cut with an ellipsis and, at the
    // right, a tick on the current one. A filter's first row is "All",
    // ticked only while nothing is set.
    QList<std::pair<QString, QString>> options;
    // The "All" row reports an empty value, which is how a filter is cleared.
    if (m_ownLabel)
        options.append({u"All"_s, QString()});
    for (const auto &item : m_items)
        options.append({item.label, item.value});
    // The rows are built in the order of `options`, because the menu reports only an index and the
    // callback looks the value up by it.
    QList<QAbstractButton *> rows;
    for (const auto &[label, value] : options) {
        auto *row = new DtMenuRow(36);
        row->setObjectName(u"dropdownMenuRow"_s);
        row->setLabel(label);
        auto *text = new ElidedLabel(label, row);
        text->setObjectName(u"label"_s);
        text->setStyleSheet(u"color:#1B1B1B;background:transparent;font-size:13px;"_s);
        row->content()->addWidget(text, 1);
        QWidget *check = dtGlyphView(DtGlyph::Check, QColor(0x21, 0x96, 0xF3), 16, row);
        check->setObjectName(u"check"_s);
        check->setVisible(m_ownLabel && value.isEmpty() ? m_current.isEmpty() : value == m_current);
        row->content()->addWidget(check);
        rows.append(row);
    }
    // The menu's callback runs after this method has returned, so it owns a copy of `options` and
    // checks that the dropdown still exists.
    QPointer<LinkedinDesktopDropdown> self(this);
    // The menu may grow from `least` to 360, or stays at `least` when that is larger: a plain box
    // of 120 gives 120 to 360, a filter of 120 gives 180 to 360, a box of 400 gives exactly 400.
    const int least = m_ownLabel ? std::max(180, width()) : width();
    m_popup = openDtRowMenu(this, rows, least, std::max(least, 360), [self, options](int index) {
        if (self && index >= 0 && index < options.size())
            self->choose(options.at(index).second);
    });
}

DtRowMenu *LinkedinDesktopDropdown::menu() const
{
    return m_popup ? qobject_cast<DtRowMenu *>(m_popup->panel()) : nullptr;
}

// The base class draws the box from the style sheet first; the label, the arrow and a filter's
// blue border go on top of it.
void LinkedinDesktopDropdown::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 30 pixels at the right are kept for the arrow, which is 16 wide and starts 24 from the
    // edge, so a long label ends 6 pixels before it.
    const QRect text = rect().adjusted(12, 0, -30, 0);
    const bool accent = m_ownLabel && isMatched();
    if (accent) {
        QColor border(0x21, 0x96, 0xF3);
        border.setAlphaF(0.6f);
        p.setPen(QPen(border, 1));
        // The half pixel inset centres the 1 pixel pen on the outermost pixels; on the bare
        // rectangle half of the line would fall outside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QFont f = font();
        f.setWeight(QFont::Medium);
        p.setFont(f);
    }
    p.setPen(accent ? QColor(0x21, 0x96, 0xF3) : QColor(0x33, 0x41, 0x55));
    // Measured with the font that draws it.
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(currentLabel(), Qt::ElideRight, text.width()));
    // The down arrow.
    app_icon::paint(p, QRectF(width() - 24, height() / 2.0 - 8, 16, 16), u"arrow_down"_s,
                    accent ? QColor(0x21, 0x96, 0xF3) : QColor(0x64, 0x74, 0x8B));
}

// ---- Card -------------------------------------------------------------------

// A card button: an icon (or a small spinner while busy) and a one-line label.
class LinkedinCardButton : public QPushButton
{
public:
    // The kind sets the colours: red for danger, blue for primary, slate for plain.
    enum Kind { plainKind, primaryKind, dangerKind };
    LinkedinCardButton(const QString &icon, const QString &text, Kind kind, QWidget *parent)
        : QPushButton(parent), m_kind(kind)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(34);
        // The width hint is ignored, so the three buttons of a card share its row equally by
        // stretch and a long label is cut instead of widening the card.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // One colour serves the label, the icon and the spinner, so the swap in setBusy does not
        // change the tone.
        const QString colour = kind == dangerKind ? u"#EF4444"_s : kind == primaryKind ? u"#2563EB"_s : u"#334155"_s;
        const QString border = kind == dangerKind ? u"#FCA5A5"_s : kind == primaryKind ? u"#93C5FD"_s : u"#CBD5E1"_s;
        setStyleSheet(u"QPushButton{background:white;border:1px solid %1;border-radius:6px;}"
                      "QPushButton:hover{background:#F8FAFC;}QLabel{color:%2;border:none;background:transparent;}"_s
                          .arg(border, colour));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(3, 0, 3, 0);
        row->setSpacing(3);
        // This stretch and the one at the end keep icon and label together in the middle.
        row->addStretch();
        if (!icon.isEmpty()) {
            m_icon = app_icon::view(icon, 14, QColor(colour), this);
            // The mouse passes through the icon, and through the label below, to the button under
            // it.
            m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(m_icon);
        }
        m_spinner = new LoadingSpinner(this);
        m_spinner->setDiameter(12);
        m_spinner->setColor(QColor(colour));
        m_spinner->hide();
        row->addWidget(m_spinner);
        auto *label = settingsElidedLabel(text, u"font-size:12px;font-weight:500;"_s, this);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAlignment(Qt::AlignCenter);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(label);
        row->addStretch();
    }

    // The spinner takes the icon's place and the button is disabled, so a second click cannot
    // start the work again. A button built with an empty icon name has no m_icon and just gains
    // the spinner.
    void setBusy(bool busy)
    {
        m_busy = busy;
        if (m_icon)
            m_icon->setVisible(!busy);
        m_spinner->setVisible(busy);
        setEnabled(!busy);
    }
    bool isBusy() const { return m_busy; }

private:
    Kind m_kind;
    QLabel *m_icon = nullptr;
    LoadingSpinner *m_spinner = nullptr;
    bool m_busy = false;
};

// Builds the whole card once from the agent it is given. Later only the active state is refreshed
// in place; for a change in other shown data the tab makes a new card.
LinkedinAgentSettingsCard::LinkedinAgentSettingsCard(LinkedinAgent agent, LinkedinMainController &ctrl,
                                                     QWidget *parent)
    : QFrame(parent), m_agent(std::move(agent)), m_ctrl(&ctrl)
{
    setObjectName(u"agentCard"_s);
    setAttribute(Qt::WA_Hover);
    // The grid's column decides the width, so a long name cannot push its column wider than the
    // others.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    restyle();
    const LinkedinAgent a = m_agent;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 12);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    auto *avatar = new LinkedinMiniAvatar(a->agentName, a->agentAvatarUrl, 40, false, this);
    avatar->setObjectName(u"cardAvatar"_s);
    avatar->setPaletteSize(6);
    top->addWidget(avatar, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    auto *title = settingsElidedLabel(a->agentName.isEmpty() ? u"Unnamed Agent"_s : a->agentName,
                                          u"font-weight:600;font-size:14px;color:#1B1B1B;border:none;"_s, this);
    title->setObjectName(u"agentName"_s);
    names->addWidget(title);
    if (!a->linkedinUsername.isEmpty()) {
        names->addWidget(settingsElidedLabel(u"@"_s + a->linkedinUsername,
                                                 u"color:#677489;font-size:12px;border:none;"_s, this));
    }
    names->addStretch();
    top->addLayout(names, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    const QColor dotColour = a->isActive ? QColor(0x16, 0xA3, 0x4A) : QColor(0x94, 0xA3, 0xB8);
    auto *dotRow = new QHBoxLayout;
    dotRow->setSpacing(3);
    dotRow->addStretch();
    m_dotIcon = app_icon::view(u"dot"_s, 8, dotColour, this);
    dotRow->addWidget(m_dotIcon);
    m_dot = linkedinPlainLabel(QString(), QString(), this);
    m_dot->setObjectName(u"activeDot"_s);
    dotRow->addWidget(m_dot);
    right->addLayout(dotRow);
    m_switch = new LinkedinSwitch(QColor(0x25, 0x63, 0xEB), this);
    m_switch->setObjectName(u"activeSwitch"_s);
    m_switch->setCursor(Qt::PointingHandCursor);
    // `clicked` comes from the user alone and not from setChecked, so showActive can move the
    // switch without sending a toggle to the controller.
    connect(m_switch, &QCheckBox::clicked, this, [this](bool on) {
        if (m_ctrl)
            [[maybe_unused]] auto toggling = m_ctrl->toggleAgentActive(m_agent, on);
    });
    right->addWidget(m_switch, 0, Qt::AlignRight);
    // Needs the dot icon, its label and the switch to exist, and fills in their first state.
    showActive();
    top->addLayout(right);
    column->addLayout(top);

    auto *pillRow = new QHBoxLayout;
    auto *pill = linkedinPlainLabel(u"Daily Leads: "_s + QString::number(linkedin_settings::dailyLeads(*a)),
                              u"background:#EFF6FF;color:#2563EB;border:none;border-radius:10px;padding:3px 10px;"
                              "font-size:12px;font-weight:600;"_s,
                              this);
    pill->setObjectName(u"dailyLeads"_s);
    pillRow->addWidget(pill);
    pillRow->addStretch();
    column->addLayout(pillRow);

    const auto counts = linkedin_settings::stageCounts(a->leadCounts, a->leadCountsOrder);
    // Without any stage above zero the caption is left out too, so no empty section shows.
    if (!counts.isEmpty()) {
        auto *caption = linkedinPlainLabel(u"LEAD PIPELINE"_s,
                                     u"color:#94A3B8;font-size:10px;font-weight:700;letter-spacing:1px;border:none;"_s,
                                     this);
        caption->setObjectName(u"pipelineCaption"_s);
        column->addWidget(caption);
        auto *badges = new QWidget(this);
        badges->setObjectName(u"pipelineBadges"_s);
        auto *flow = new FlowLayout(badges, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const auto &[key, count] : counts)
            flow->addWidget(new LinkedinStatusBadge(key, QString::number(count), badges));
        column->addWidget(badges);
    }
    // Takes up the spare height when a neighbour in the row is taller, so the buttons and the
    // footer sit at the bottom of each card.
    column->addStretch(1);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    auto *configure = new LinkedinCardButton(u"setting_icon"_s, u"Configure"_s, LinkedinCardButton::primaryKind, this);
    configure->setObjectName(u"configure"_s);
    // The buttons act on the agent as the list holds it now (the card
    // follows the list's record, see followAgent).
    connect(configure, &QPushButton::clicked, this, [this] {
        if (!m_ctrl)
            return;
        // The dialog's callback gets its own pointer to the controller and does not touch the
        // card, which may have been replaced by the time the user saves.
        QPointer<LinkedinMainController> ctrl = m_ctrl;
        // A save reloads the agents from the backend.
        [[maybe_unused]] auto showing = AgentConfigurationDialogDesktop::show(this, m_agent, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->fetchAgents();
        });
    });
    m_update = new LinkedinCardButton(u"refresh"_s, u"Update"_s, LinkedinCardButton::plainKind, this);
    m_update->setObjectName(u"update"_s);
    connect(m_update, &QPushButton::clicked, this, &LinkedinAgentSettingsCard::syncProfile);
    auto *remove = new LinkedinCardButton(QString(), u"Disconnect"_s, LinkedinCardButton::dangerKind, this);
    remove->setObjectName(u"disconnect"_s);
    // The card does not remove itself: it goes when the tab rebuilds from a list without this
    // agent.
    connect(remove, &QPushButton::clicked, this, [this] {
        if (m_ctrl)
            [[maybe_unused]] auto removing = m_ctrl->deleteAccount(m_agent);
    });
    actions->addWidget(configure, 1);
    actions->addWidget(m_update, 1);
    actions->addWidget(remove, 1);
    column->addLayout(actions);

    const auto owner = linkedin_settings::ownerTag(*a);
    // The footer with its divider appears only if it has at least one line to show.
    if (owner || a->createdAt) {
        auto *footer = new QWidget(this);
        footer->setObjectName(u"cardFooter"_s);
        auto *lines = new QVBoxLayout(footer);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(6);
        auto *divider = new QFrame(footer);
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background:#E2E8F0;border:none;"_s);
        lines->addWidget(divider);
        if (owner) {
            auto *row = new QHBoxLayout;
            row->setSpacing(6);
            const bool partner = owner->first == u"PARTNER"_s;
            auto *tag = linkedinPlainLabel(owner->first,
                                     partner ? u"background:#CCFBF1;color:#0F766E;border:none;border-radius:4px;"
                                               "padding:1px 6px;font-size:10px;font-weight:700;"_s
                                             : u"background:#EDE9FE;color:#7C3AED;border:none;border-radius:4px;"
                                               "padding:1px 6px;font-size:10px;font-weight:700;"_s,
                                     footer);
            tag->setObjectName(u"ownerTag"_s);
            row->addWidget(tag);
            row->addWidget(settingsElidedLabel(owner->second, u"color:#334155;font-size:12px;border:none;"_s,
                                                   footer),
                           1);
            lines->addLayout(row);
        }
        if (a->createdAt) {
            auto *dateRow = new QHBoxLayout;
            dateRow->setSpacing(6);
            dateRow->addWidget(app_icon::view(u"calender"_s, 14, QColor(0x67, 0x74, 0x89), footer));
            // The date is turned into the user's time zone before formatting, so near midnight the
            // day can differ from the stored one; it reads like "3 Feb 2025".
            auto *added = linkedinPlainLabel(u"Added "_s + a->createdAt->toLocalTime().toString(u"d MMM yyyy"_s),
                                       u"color:#677489;font-size:12px;border:none;"_s, footer);
            added->setObjectName(u"addedDate"_s);
            dateRow->addWidget(added, 1);
            lines->addLayout(dateRow);
        }
        column->addWidget(footer);
    }
}

// Takes a newer record of the same agent. The caller must have checked that the rest of the card
// would look the same, as only the active state is redrawn; the buttons read m_agent when clicked
// and so act on the new record.
void LinkedinAgentSettingsCard::followAgent(LinkedinAgent agent)
{
    m_agent = std::move(agent);
    showActive();
}

// The record decides what is shown, not the last click: a switch that differs from m_agent is set
// back to it.
void LinkedinAgentSettingsCard::showActive()
{
    const bool on = m_agent->isActive;
    const QColor colour = on ? QColor(0x16, 0xA3, 0x4A) : QColor(0x94, 0xA3, 0xB8);
    m_dotIcon->setPixmap(app_icon::pixmap(u"dot"_s, 8, colour));
    m_dot->setText(on ? u"Active"_s : u"Paused"_s);
    m_dot->setStyleSheet(u"color:%1;font-size:11px;font-weight:600;border:none;"_s.arg(colour.name()));
    if (m_switch->isChecked() != on)
        m_switch->setChecked(on);
}

// The selector names the card itself because a plain QFrame rule would also put the border on the
// labels inside, QLabel being a QFrame.
void LinkedinAgentSettingsCard::restyle()
{
    setStyleSheet(u"QFrame#agentCard{background:white;border:1px solid %1;border-radius:12px;}"_s.arg(
        m_hovered ? u"#3B82F6"_s : u"#E2E8F0"_s));
}

void LinkedinAgentSettingsCard::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    m_hovered = true;
    restyle();
}

void LinkedinAgentSettingsCard::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    m_hovered = false;
    restyle();
}

// Runs one profile sync at a time. m_syncing blocks a repeat call from elsewhere, while the busy
// button blocks the click.
void LinkedinAgentSettingsCard::syncProfile()
{
    if (m_syncing || !m_ctrl)
        return;
    m_syncing = true;
    m_update->setBusy(true);
    QPointer<LinkedinAgentSettingsCard> self(this);
    // The pointers and the id are passed as arguments, not captured: a coroutine keeps its
    // parameters across co_await, while the captures would die with this temporary lambda.
    [[maybe_unused]] auto syncing = [](QPointer<LinkedinAgentSettingsCard> card,
                                       QPointer<LinkedinMainController> ctrl, qint64 id) -> QCoro::Task<void> {
        if (ctrl)
            co_await ctrl->syncAgentProfile(id);
        // The card may have been retired and deleted during the wait, so it is checked again
        // before its state is reset. The reset also happens when the controller was already gone.
        if (card) {
            card->m_syncing = false;
            card->m_update->setBusy(false);
        }
    }(self, m_ctrl, m_agent->id);
}

// ---- Tab --------------------------------------------------------------------

namespace {

// Each option serves as both label and value, so the callbacks receive the text the user sees.
QList<LinkedinDropdownItem<QString>> settingsItems(const QStringList &options)
{
    QList<LinkedinDropdownItem<QString>> items;
    for (const QString &option : options)
        items.append({option, option});
    return items;
}

} // namespace

// Builds the bar and the scrolling body, then watches the controller, draws what it already holds
// and asks for the agents if there are none.
LinkedinSettingsTab::LinkedinSettingsTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinSettingsTab"_s);
    m_ctrl = &findOrRegisterLinkedinHub();
    QPointer<LinkedinMainController> ctrl(m_ctrl);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(20, 16, 20, 8);
    bar->setSpacing(10);
    auto *search = new QLineEdit(this);
    search->setObjectName(u"agentSearch"_s);
    search->setPlaceholderText(u"Search by name or username..."_s);
    // Set before textChanged is connected, so taking over the controller's search text does not
    // write it back.
    search->setText(m_ctrl->searchText());
    search->setFixedHeight(38);
    search->addAction(dtGlyphIcon(DtGlyph::Search, QColor(0x94, 0xA3, 0xB8), 16), QLineEdit::LeadingPosition);
    search->setStyleSheet(u"QLineEdit{border:1px solid #E2E8F0;border-radius:8px;padding:0 8px;background:white;}"_s);
    connect(search, &QLineEdit::textChanged, this, [ctrl](const QString &text) {
        if (ctrl)
            ctrl->searchText.set(text);
    });
    bar->addWidget(search, 1);
    // The choice goes to the controller only; the watch on statusFilter further down brings it
    // back and updates the box, so a change made elsewhere shows here as well.
    m_status = new LinkedinDesktopDropdown(settingsItems({u"All"_s, u"Active"_s, u"Paused"_s, u"Connected"_s}),
                                           linkedin_settings::statusLabel(m_ctrl->statusFilter()),
                                           [ctrl](const QString &label) {
                                               if (ctrl)
                                                   ctrl->statusFilter.set(linkedin_settings::statusValue(label));
                                           },
                                           120, this);
    m_status->setObjectName(u"statusFilter"_s);
    bar->addWidget(m_status);
    // The account, stage and time filters belong to the tab and start from its own members; a new
    // tab does not take over the choices of an earlier one.
    auto *accounts = new LinkedinDesktopDropdown(settingsItems(linkedin_settings::accountOptions()), m_accounts,
                                                 [this](const QString &v) { setAccountsFilter(v); }, 160, this);
    accounts->setObjectName(u"accountsFilter"_s);
    auto *stage = new LinkedinDesktopDropdown(settingsItems(linkedin_settings::stageOptions()), m_stage,
                                              [this](const QString &v) { setStageFilter(v); }, 180, this);
    stage->setObjectName(u"stageFilter"_s);
    auto *range = new LinkedinDesktopDropdown(settingsItems(linkedin_settings::timeRangeOptions()), m_timeRange,
                                              [this](const QString &v) { setTimeRange(v); }, 140, this);
    range->setObjectName(u"timeRangeFilter"_s);
    bar->addWidget(accounts);
    bar->addWidget(stage);
    bar->addWidget(range);
    bar->addWidget(new DtRefreshButton(
        [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->fetchAgents();
        },
        38, this));
    column->addLayout(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the width of the viewport and there is no sideways scrolling, so the number
    // of columns has to follow the tab's width.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *host = new QWidget(scroll);
    host->setObjectName(u"settingsBody"_s);
    m_body = new QVBoxLayout(host);
    m_body->setContentsMargins(20, 20, 20, 20);
    m_body->setSpacing(14);
    auto *header = new QHBoxLayout;
    header->addWidget(linkedinPlainLabel(u"LinkedIn Agents"_s, u"font-size:16px;font-weight:700;color:#1B1B1B;"_s, host));
    header->addStretch();
    m_counts = new QLabel(host);
    m_counts->setObjectName(u"agentCounts"_s);
    m_counts->setTextFormat(Qt::RichText); // numbers only
    header->addWidget(m_counts);
    m_body->addLayout(header);
    scroll->setWidget(host);
    column->addWidget(scroll, 1);

    // Only a change of the agents touches the header counts; the search, the filters and the
    // loading flag redraw just the content.
    m_ctrl->agents.watch(this, [this] {
        rebuildHeader();
        rebuildContent();
    });
    m_ctrl->isLoading.watch(this, [this] { rebuildContent(); });
    m_ctrl->searchText.watch(this, [this, search] {
        // While the user types, the text is already equal and the field is left alone; setting it
        // again would move the cursor to the end.
        if (search->text() != m_ctrl->searchText())
            search->setText(m_ctrl->searchText());
        rebuildContent();
    });
    m_ctrl->statusFilter.watch(this, [this] {
        m_status->setCurrent(linkedin_settings::statusLabel(m_ctrl->statusFilter()));
        rebuildContent();
    });
    rebuildHeader();
    rebuildContent();
    // The fetch waits until the event loop runs, after construction is complete, and is skipped
    // when agents are already loaded or the tab is gone by then.
    QTimer::singleShot(0, this, [ctrl] {
        if (ctrl && ctrl->agents.isEmpty())
            [[maybe_unused]] auto loading = ctrl->fetchAgents();
    });
}

// The dropdown reports a choice without showing it, so its label is set here; a call from code
// gets the same result as a click. The box is found by its object name, which must match the one
// given in the constructor.
void LinkedinSettingsTab::setAccountsFilter(const QString &value)
{
    m_accounts = value;
    if (auto *box = findChild<LinkedinDesktopDropdown *>(u"accountsFilter"_s))
        box->setCurrent(value);
    rebuildContent();
}

// Works as setAccountsFilter does, for the lead stage.
void LinkedinSettingsTab::setStageFilter(const QString &value)
{
    m_stage = value;
    if (auto *box = findChild<LinkedinDesktopDropdown *>(u"stageFilter"_s))
        box->setCurrent(value);
    rebuildContent();
}

// Works as setAccountsFilter does, for the age of the agent.
void LinkedinSettingsTab::setTimeRange(const QString &value)
{
    m_timeRange = value;
    if (auto *box = findChild<LinkedinDesktopDropdown *>(u"timeRangeFilter"_s))
        box->setCurrent(value);
    rebuildContent();
}

// The local filters narrow the list that the controller has already filtered. The time is read on
// each call, so an agent can leave a range between two rebuilds without any change to its data.
QList<LinkedinAgent> LinkedinSettingsTab::visibleAgents() const
{
    return linkedin_settings::applyLocalFilters(m_ctrl->filteredAgents(), m_accounts, m_stage, m_timeRange,
                                                platform::Clock::currentDateTime());
}

void LinkedinSettingsTab::rebuildHeader()
{
    m_counts->setText(u"<span style='color:#677489'>Total Agents: </span><b style='color:#2563EB'>%1</b>"
                      "<span style='color:#677489'> / </span><b style='color:#16A34A'>%2</b>"_s.arg(
                          QString::number(m_ctrl->totalAgents()), QString::number(m_ctrl->activeAgents())));
}

// Rebuilds only when the new width fits another number of columns; the 40 is the body's left and
// right margin of 20 each. Going from 861 to 862 wide moves from 2 to 3 columns, while 862 to 900
// changes nothing.
void LinkedinSettingsTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (linkedin_settings::gridColumns(width() - 40) != m_columns)
        rebuildContent();
}

namespace {

// What a settings card shows of its agent besides its active flag (which
// the card follows in place): the same look keeps the card.
QString settingsCardLook(const LinkedinAccountModel &a)
{
    // Data newly shown on the card has to be added here too, or a change in it would leave the old
    // card standing.
    const QStringList parts{a.agentName, a.linkedinUsername, a.agentAvatarUrl, QString::number(a.dailyLeadCap), QString::number(a.dailyInviteLimit),
                            QString::fromUtf8(QJsonDocument(a.leadCounts).toJson(QJsonDocument::Compact)),
                            a.leadCountsOrder.join(u','),
                            a.partnerName, a.businessName, a.companyName,
                            a.createdAt ? a.createdAt->toString(Qt::ISODateWithMs) : QString(), a.unipileAccountId};
    // The separator keeps neighbouring fields apart; without it "ab" and "c" would join to the
    // same text as "a" and "bc".
    return parts.join(QChar(0x1f));
}

// Hides the widget at once but deletes it later, because a rebuild can start from a signal of the
// very widget being removed, such as the switch on a card. Null is ignored.
void settingsRetire(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

} // namespace

// Brings the body in line with the controller and the filters. The loading, failed and none states
// get a fresh content widget on each call, while the grid is updated in place.
void LinkedinSettingsTab::rebuildContent()
{
    const QList<LinkedinAgent> agents = visibleAgents();
    const int columns = linkedin_settings::gridColumns(width() - 40);
    QString state = u"grid"_s;
    // The order matters: the spinner and the failure show only while no agents are held, so a
    // reload, or one that fails, keeps the present cards on screen. An empty list after those
    // checks means none loaded or none matching.
    if (m_ctrl->isLoading() && m_ctrl->agents.isEmpty())
        state = u"loading"_s;
    else if (m_ctrl->agents.isEmpty() && !m_ctrl->agentsFailure().isEmpty())
        state = u"failed"_s;
    else if (agents.isEmpty())
        state = u"none"_s;
    // The grid keeps its cards by agent: a reload, a switch or a filter
    // moves the cards it keeps, and a card whose agent shows as it did is
    // not made again (its hover, its busy Update stay).
    if (state != u"grid" || !m_grid) {
        if (m_content) {
            m_body->removeWidget(m_content);
            settingsRetire(m_content);
        }
        // The grid layout and the cards belong to the old content and go with it, so the pointers
        // to them are cleared together.
        m_content = nullptr;
        m_grid = nullptr;
        m_cards.clear();
        auto *content = new QWidget(m_body->parentWidget());
        m_content = content;
        m_body->addWidget(content, 1);
    }
    QWidget *content = m_content;
    // Stored in every state, so resizeEvent compares with the latest width even while no grid is
    // shown.
    m_columns = columns;
    if (state == u"loading") {
        auto *center = new QVBoxLayout(content);
        auto *spinner = new LoadingSpinner(content);
        spinner->setObjectName(u"agentsLoading"_s);
        spinner->setDiameter(32);
        center->addStretch();
        center->addWidget(spinner, 0, Qt::AlignCenter);
        center->addStretch();
        return;
    }
    if (state == u"failed") {
        // A list that could not be read is not a list with no agents.
        auto *center = new QVBoxLayout(content);
        QPointer<LinkedinMainController> ctrl(m_ctrl);
        QWidget *failure = pageFailureView(u"LinkedIn agents"_s, m_ctrl->agentsFailure(), [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto again = ctrl->fetchAgents();
        }, content);
        failure->setObjectName(u"agentsFailure"_s);
        center->addWidget(failure);
        return;
    }
    if (state == u"none") {
        auto *center = new QVBoxLayout(content);
        center->addStretch();
        center->addWidget(app_icon::view(u"people_group"_s, 36, QColor(0x94, 0xA3, 0xB8), content), 0, Qt::AlignCenter);
        auto *none = linkedinPlainLabel(u"No agents match your filters"_s, u"color:#94A3B8;font-size:14px;"_s, content);
        none->setObjectName(u"noAgents"_s);
        center->addWidget(none, 0, Qt::AlignCenter);
        center->addStretch();
        return;
    }
    // No grid means that the content was just made; otherwise the existing one is filled again.
    if (!m_grid) {
        auto *outer = new QVBoxLayout(content);
        outer->setContentsMargins(0, 0, 0, 0);
        m_grid = new QGridLayout;
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setHorizontalSpacing(14);
        m_grid->setVerticalSpacing(14);
        outer->addLayout(m_grid);
        outer->addStretch(1);
    }
    QHash<qint64, QPointer<LinkedinAgentSettingsCard>> kept;
    QList<LinkedinAgentSettingsCard *> cards;
    for (const LinkedinAgent &agent : agents) {
        // Gives null for an agent without a card, and also for one whose card has been deleted
        // since.
        LinkedinAgentSettingsCard *card = m_cards.value(agent->id);
        // Records are compared first, and the texts are built only when they differ. If just the
        // active flag changed, the looks are equal and followAgent updates the card; a lead cap
        // going from 20 to 30 makes a new card.
        if (card && card->agent() != agent && settingsCardLook(*card->agent()) != settingsCardLook(*agent)) {
            settingsRetire(card);
            card = nullptr;
        }
        if (!card)
            card = new LinkedinAgentSettingsCard(agent, *m_ctrl, content);
        else if (card->agent() != agent)
            card->followAgent(agent);
        kept.insert(agent->id, card);
        cards.append(card);
    }
    // Retires the cards of agents that are no longer visible. A card replaced above comes by again
    // here, where a second hide and deleteLater have no further effect.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
        if (it.value() && kept.value(it.key()) != it.value())
            settingsRetire(it.value());
    m_cards = kept;
    while (QLayoutItem *item = m_grid->takeAt(0))
        delete item; // the cards stay; they are placed again below
    // A grid layout does not give up columns it once had: going from 4 to 3, the empty fourth
    // would keep its stretch and take a quarter of the width.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    // Fills row by row: with 3 columns the fifth card, index 4, lands in row 1, column 1.
    for (qsizetype i = 0; i < cards.size(); ++i)
        m_grid->addWidget(cards.at(i), int(i / columns), int(i % columns));
    // Equal stretch keeps the cells of a short last row as wide as the rest.
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, 1);
}
