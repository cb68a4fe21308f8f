/*
 * Builds the three tab pages of the small-screen contact profile (activity log, overview and
 * allocation) and the rows, cards and sections they are made of. The pages take log, record and
 * deal stage data from shared controllers: each registers watches in its constructor, and a watch
 * redraws only the part of the page that depends on it. Log rows go through a KeptLogLines made on
 * the first redraw, while record cards compare the values they show before they are drawn again.
 * Taps open sheets, pickers or routes as coroutines that can outlast the page, so those that touch
 * the page after a wait hold it by QPointer and test it first. After a successful change the
 * controller is asked to reload the contact, and the answer comes back through the same watches.
 */
#include "app/contact_screens/profile/mobile/contact_profile_tabs.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/companies/companies_controller.h"
#include "app/contact_actions/contact_actions.h"
#include "app/contact_screens/profile/contact_logs_failure.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contact_screens/profile/mobile/contact_mobile_rules.h"
#include "app/contact_screens/profile/mobile/contact_profile_mobile.h"
#include "app/contact_screens/profile/mobile/contact_profile_sheets.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/app_pages.h"
#include "app/core/link_launcher.h"
#include "app/core/session_cache.h"
#include "app/deals/deals_controller.h"
#include "app/deals/mobile/add_deal_screen.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/mobile/associated_card.h"
#include "app/lead_screens/mobile/lead_association_sources.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/partners/partner_model.h"
#include "app/ui_kit/activity_log.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using lead_profile::textLabel;
namespace colors = lead_profile::colors;

namespace {

// Wraps `inner` in a frameless scroll area that owns it from then on. The area is resizable, so
// `inner` follows the viewport's width, and with the horizontal bar off a row that is too wide
// gets cut rather than scrolled.
QScrollArea *contactTabsScroll(QWidget *inner, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    return scroll;
}

// A white card with a title and, when given, a blue "Edit".
QFrame *contactTabsCard(const QString &title, std::function<void()> onEdit, QVBoxLayout **body)
{
    // The card has no parent yet, so the caller must place it in a layout. `body` is written
    // without a test and must not be null; the caller adds its rows to the column it receives,
    // which already holds the title line.
    auto *card = new QFrame;
    card->setObjectName(u"card_"_s + title);
    // The name loses its spaces because a space in a style selector means "descendant of": "Basic
    // Information" becomes card_BasicInformation. Selecting by name also matters because QLabel is
    // a QFrame too, so a plain QFrame rule would draw the border around the labels inside the card
    // as well.
    card->setStyleSheet(u"QFrame#card_%1 { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s.arg(
        QString(title).remove(u' ')));
    card->setObjectName(u"card_"_s + QString(title).remove(u' '));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->addWidget(textLabel(title, 16, QFont::DemiBold, colors::kInk), 1);
    if (onEdit) {
        auto *edit = new QPushButton(u"Edit"_s);
        edit->setObjectName(u"edit"_s);
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setStyleSheet(u"QPushButton { color: #2196F3; font-weight: 600; border: none; }"_s);
        QObject::connect(edit, &QPushButton::clicked, card, [onEdit] { onEdit(); });
        head->addWidget(edit);
    }
    column->addLayout(head);
    *body = column;
    return card;
}

// Makes a new widget at each call, because the log views use it as a factory for their empty
// state. The caller owns the result; the overview also gives it a fixed height, while the log tab
// lets it stretch.
QWidget *contactTabsEmptyActivity()
{
    EmptyStateWidget::Options options;
    options.imagePath = u"assets/svg/sort_last_contacted.svg"_s;
    options.description = u"Updates and actions will appear here"_s;
    options.size = 80;
    options.titleFontSize = 16;
    options.descFontSize = 12;
    auto *empty = new EmptyStateWidget(u"No activity yet"_s, options);
    empty->setObjectName(u"noActivity"_s);
    return empty;
}

// Falls back to a grey when no option was found, which is the case for a stored value that is not
// in the option list or when no list is available.
QColor contactTabsOptionColor(const std::optional<DropdownOptionModel> &option)
{
    return option ? option->color() : QColor(0x67, 0x74, 0x89);
}

} // namespace

// ---------------------------------------------------------------- log row

QString ContactLogItem::actorOf(const ContactLog &log)
{
    // Both names are compared trimmed and in lower case, so "Ann Lee " in the session matches "ann
    // lee" in the log. An empty session name is ruled out first; otherwise an entry without a
    // performer would count as the user's own. Without a match the name is returned as stored.
    const QString me = SessionCache::userName.trimmed().toLower();
    if (!me.isEmpty() && me == log.performedBy.name.trimmed().toLower())
        return u"You"_s;
    return log.performedBy.name;
}

// Builds the row once from `log`; nothing in it is updated later, so a changed entry needs a new
// row. The log tab asks for a border and 15 of padding, while the overview asks for neither
// because its card already supplies both.
ContactLogItem::ContactLogItem(const ContactLog &log, bool bordered, int padding, QWidget *parent)
    : QWidget(parent), m_actor(actorOf(log))
{
    setObjectName(u"contactLogItem"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new QFrame(this);
    box->setObjectName(u"logBox"_s);
    box->setStyleSheet(bordered ? u"QFrame#logBox { background: white; border: 1px solid #E2E8F0; border-radius: 4px; }"_s
                                : u"QFrame#logBox { background: white; border: none; }"_s);
    outer->addWidget(box);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(10);
    // The avatar is made from a person's name, so "You" is turned back into the session's user
    // name here; otherwise the user's own entries would carry the avatar of somebody called "You".
    const QString avatarName = m_actor == u"You"_s ? SessionCache::userName : log.performedBy.name;
    // The lists' pale letter avatar, 18 in radius.
    CircularCommonWidget::Params avatar;
    avatar.radius = 18;
    avatar.name = avatarName.trimmed();
    auto *avatarView = new CircularCommonWidget(avatar);
    avatarView->setObjectName(u"logAvatar"_s);
    row->addWidget(avatarView, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *top = new QHBoxLayout;
    // The actor takes the stretch and is elided, so a long name gives way and the time beside it
    // keeps its full width.
    auto *actor = lead_profile::elidedLabel(m_actor, 14, QFont::DemiBold, colors::kInk);
    actor->setObjectName(u"logActor"_s);
    top->addWidget(actor, 1);
    auto *time = textLabel(formatDateTimeReadable(log.timestamp), 12, QFont::Normal, colors::kMuted);
    time->setObjectName(u"logTime"_s);
    top->addWidget(time);
    column->addLayout(top);
    // The sentence escapes the names it quotes; a stored note is shown by the
    // kit's view, where nothing runs or loads.
    m_sentence = buildLogDescription(log.action, log.contactName, log.extraInfo, log.performedBy.name);
    AppHtmlView::Options options;
    options.html = m_sentence;
    auto *view = new AppHtmlView(options);
    view->setObjectName(u"logSentence"_s);
    connect(view, &AppHtmlView::linkActivated, view, [view](const QUrl &url) { LinkLauncher::open(url.toString(), view); });
    column->addWidget(view);
    column->addSpacing(6);
    // The pill's colours and its text are both looked up by the raw action, so a new action has to
    // be known to both lookups to get a fitting tag.
    const LogTagColors tag = getLogTagColors(log.action);
    auto *pill = lead_profile::pillLabel(getLogTitleByAction(log.action), 12, tag.text, tag.bg);
    pill->setObjectName(u"logTag"_s);
    column->addWidget(pill, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
}

// ---------------------------------------------------------------- activity log tab

ActivityLogsTab::ActivityLogsTab(qint64 contactId, QWidget *parent) : QWidget(parent), m_contactId(contactId)
{
    setObjectName(u"activityLogsTab"_s);
    // The composer and the log share one scrolled widget, so the note card scrolls away with the
    // entries. Only the contents of m_logs are managed by rebuild(); the composer is made once, so
    // a log reload does not disturb a note being typed.
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(12);
    auto *composer = new QFrame;
    composer->setObjectName(u"composerBox"_s);
    composer->setStyleSheet(u"QFrame#composerBox { background: white; }"_s);
    auto *composerLayout = new QVBoxLayout(composer);
    composerLayout->setContentsMargins(16, 16, 16, 16);
    composerLayout->addWidget(new AddNoteCard(contactId));
    column->addWidget(composer);
    auto *heading = textLabel(u"Recent Activity"_s, 16, QFont::DemiBold, colors::kInk);
    heading->setContentsMargins(16, 0, 16, 0);
    column->addWidget(heading);
    m_logs = new QWidget;
    m_logsLayout = new QVBoxLayout(m_logs);
    m_logsLayout->setContentsMargins(16, 0, 16, 16);
    m_logsLayout->setSpacing(0);
    // The stretch hands the leftover height of the tab to the log area. The empty state relies on
    // it: the stretch factor set in rebuild() can only share out height that m_logs has been
    // given.
    column->addWidget(m_logs, 1);
    m_scroll = contactTabsScroll(inner, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    auto &controller = ContactDetailController::findOrPut();
    // Entries, loading flag and error are watched separately and all lead to rebuild(), so one
    // reload can run it several times. That is why rebuild() must be repeatable and creates
    // m_lines only once. The direct call at the end draws the state the controller is in when the
    // tab opens.
    controller.contactLogs.watch(this, [this] { rebuild(); });
    controller.isLogsLoading.watch(this, [this] { rebuild(); });
    controller.logsErrorMessage.watch(this, [this] { rebuild(); });
    rebuild();
}

// A line of the log tab: a day's separator (16 above and below, 16 more
// after an entry), or an entry (16 under the entry before).
static QWidget *activityLogsTabLine(const contact_profile::LogLine &line)
{
    // A line without an entry is a day separator. Its text is also stored as the "label" property,
    // which dayLabels() reads back, and the object name is what that search goes by.
    if (!line.entry) {
        auto *separator = new QWidget;
        separator->setObjectName(u"daySeparator"_s);
        separator->setProperty("label", line.day);
        auto *row = new QHBoxLayout(separator);
        // The top margin is the plain 16 plus 16 more after an entry, hence 32; a separator at the
        // top of the list gets just 16.
        row->setContentsMargins(0, line.afterEntry ? 32 : 16, 0, 16);
        row->setSpacing(16);
        row->addWidget(sheetRule(sheet_style::kBorder), 1);
        row->addWidget(textLabel(line.day, 12, QFont::DemiBold, colors::kMuted));
        row->addWidget(sheetRule(sheet_style::kBorder), 1);
        return separator;
    }
    auto *holder = new QWidget;
    auto *place = new QVBoxLayout(holder);
    place->setContentsMargins(0, line.afterEntry ? 16 : 0, 0, 0);
    place->addWidget(new ContactLogItem(*line.entry, true, 15));
    return holder;
}

void ActivityLogsTab::rebuild()
{
    auto &controller = ContactDetailController::findOrPut();
    // A reload keeps the entries (and the scroll position) until its answer,
    // and an answer brings only its new entries; until this contact's log
    // has loaded, a spinner stands in their place, never the empty state.
    if (!m_lines) {
        // The line keeper is created on the first rebuild and lives as long as the tab, since it
        // is what remembers the rows between updates. The closing stretch belongs in the same
        // branch: added at every rebuild, the spacers would pile up under the rows.
        m_lines = std::make_unique<contact_profile::KeptLogLines>(
            m_logsLayout, contact_profile::KeptLogLines::Look{.line = &activityLogsTabLine,
                                                              .spinner = [] { return contact_profile::contactLogsSpinner(28); },
                                                              .empty = [] { return contactTabsEmptyActivity(); }});
        m_logsLayout->addStretch(1);
    }
    // The date is taken once per rebuild, so all labels of one pass are measured against the same
    // day, even if midnight falls in between. When update() returns false the function stops
    // there, and the stretch and scroll bar settings below stay as they were.
    const QDate today = platform::Clock::currentDateTime().date();
    if (!m_lines->update(&controller, m_contactId, [today](const QList<ContactLog> &entries) {
            return contact_profile::logLinesByDay(
                entries, [today](const ContactLog &log) {
                    return std::optional<QString>(contact_mobile::logDayLabel(log.timestamp, today));
                });
        }))
        return;
    // An empty log fills the tab with its picture, with nothing to scroll.
    const bool empty = !m_lines->showsEntries() && !controller.logsFailureOf(m_contactId)
        && controller.logsHeldFor(m_contactId);
    // The log counts as empty only if no entries are shown, no failure is recorded for this
    // contact and its log is actually held. While loading or after an error the slot therefore
    // keeps stretch 0. Both settings are written in both directions, so the first entry to arrive
    // brings the scroll bar back.
    m_logsLayout->setStretchFactor(m_lines->stateSlot(), empty ? 1 : 0);
    m_scroll->setVerticalScrollBarPolicy(empty ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void ActivityLogsTab::mousePressEvent(QMouseEvent *event)
{
    // A tap that no control takes ends the typing.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

QStringList ActivityLogsTab::dayLabels() const
{
    // Visibility is tested relative to m_logs, not to the screen, so the labels can be read while
    // the tab itself is not showing. Separators that are hidden within the log area are left out.
    QStringList labels;
    for (QWidget *separator : m_logs->findChildren<QWidget *>(u"daySeparator"_s)) {
        if (separator->isVisibleTo(m_logs))
            labels.append(separator->property("label").toString());
    }
    return labels;
}

// ---------------------------------------------------------------- additional information

ContactAdditionalInfoSection::ContactAdditionalInfoSection(const ContactDetails &contact, std::function<void()> onUpdate,
                                                           QWidget *parent)
    : QWidget(parent), m_contact(contact), m_onUpdate(std::move(onUpdate))
{
    setObjectName(u"additionalInfo"_s);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // HomeController is optional here: without one nothing is watched and the raw call values are
    // shown. With one, options that arrive after the section was drawn trigger a redraw, which
    // replaces raw values by their labels and colours.
    if (HomeController *home = platform::Locator::instance().tryFind<HomeController>()) {
        home->callStatusOptions.watch(this, [this] { rebuild(); });
        home->callRemarkOptions.watch(this, [this] { rebuild(); });
    }
    rebuild();
}

void ContactAdditionalInfoSection::setContact(const ContactDetails &contact)
{
    // An equal record leaves the widgets alone. A different one redraws the section but does not
    // touch m_expanded, so a section the reader opened stays open after a reload.
    if (contact == m_contact)
        return;
    m_contact = contact;
    rebuild();
}

void ContactAdditionalInfoSection::setExpanded(bool expanded)
{
    // The header's own click leads here, so the rebuild replaces the card holding the button whose
    // signal is still being delivered. The old card must therefore outlive this call.
    m_expanded = expanded;
    rebuild();
}

QStringList ContactAdditionalInfoSection::groupTitles() const
{
    // A collapsed section reports no titles even if the contact has groups, since none of them is
    // drawn then.
    return m_expanded ? contact_mobile::additionalInfoGroups(m_contact) : QStringList{};
}

QAbstractButton *ContactAdditionalInfoSection::editButton(const QString &group) const
{
    // A button of an earlier drawing can still be found among the children, so the first one
    // visible within the section is taken. The result is null when the section is collapsed, when
    // the contact lacks the group, or when editing is off.
    for (QAbstractButton *button : findChildren<QAbstractButton *>(u"edit_"_s + group)) {
        if (button->isVisibleTo(this))
            return button;
    }
    return nullptr;
}

void ContactAdditionalInfoSection::rebuild()
{
    // A named local, so that it lives until the function ends, including the two early returns. It
    // has to come before the first widget is added to the column.
    const ColumnRefill refill(m_layout);
    const QStringList groups = contact_mobile::additionalInfoGroups(m_contact);
    // A contact without any group hides the whole section instead of leaving an empty card. The
    // visibility is set on every rebuild, so the section returns as soon as a record brings a
    // group.
    setVisible(!groups.isEmpty());
    if (groups.isEmpty())
        return;
    auto *card = new QFrame;
    card->setObjectName(u"additionalCard"_s);
    card->setStyleSheet(u"QFrame#additionalCard { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    auto *header = new QPushButton(card);
    header->setObjectName(u"additionalHeader"_s);
    header->setFlat(true);
    header->setCursor(Qt::PointingHandCursor);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(textLabel(u"Additional Information"_s, 16, QFont::DemiBold, colors::kInk), 1);
    headerRow->addWidget(app_icon::view(m_expanded ? u"arrow_up"_s : u"arrow_down"_s, 18, colors::kMuted));
    // A push button takes its size from its own text and icon, both missing here, and does not
    // count the layout placed inside it. Without the minimum height the title and arrow could be
    // squeezed.
    header->setMinimumHeight(28);
    connect(header, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });
    column->addWidget(header);
    m_layout->addWidget(card);
    if (!m_expanded)
        return;
    HomeController *home = platform::Locator::instance().tryFind<HomeController>();
    // Looks up the stored value in the status or remark options and shows the option's label in
    // the option's colour. If nothing matches, or there is no HomeController, the stored value
    // itself appears in grey, so an unknown value stays readable.
    const auto coloured = [&](const QString &caption, const QString &value, bool isStatus) -> QWidget * {
        const auto option = contact_mobile::optionFor(home ? (isStatus ? home->callStatusOptions() : home->callRemarkOptions())
                                                           : QList<DropdownOptionModel>{},
                                                      value);
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(8);
        line->addWidget(textLabel(caption, 14, QFont::Normal, colors::kMuted));
        auto *text = textLabel(option ? option->label : value, 14, QFont::DemiBold, contactTabsOptionColor(option));
        text->setObjectName(isStatus ? u"callStatusValue"_s : u"callRemarkValue"_s);
        line->addWidget(text, 1);
        return row;
    };
    const ContactDetails &c = m_contact;
    // Group names steer two separate chains below, the one that picks the sheet for "Edit" and the
    // one that adds the rows. Both treat anything other than "Call Activity" and "Lead Insights"
    // as the personal details, so a new group needs a branch in each.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &group = groups[i];
        if (i > 0)
            column->addWidget(sheetRule(sheet_style::kBorder));
        column->addSpacing(15);
        auto *head = new QHBoxLayout;
        head->addWidget(textLabel(group, 15, QFont::DemiBold, colors::kInk), 1);
        column->addLayout(head);
        // An empty callback means the profile may not be edited, so the button is left out
        // altogether rather than disabled.
        if (m_onUpdate) {
            auto *edit = new QPushButton(u"Edit"_s);
            edit->setObjectName(u"edit_"_s + group);
            edit->setFlat(true);
            edit->setStyleSheet(u"QPushButton { color: #2196F3; font-weight: 600; font-size: 14px; border: none; }"_s);
            // `group` is captured by value because the list it refers to is local to rebuild().
            // The record, by contrast, is read at the click, so the sheet starts from what
            // setContact() last stored.
            connect(edit, &QPushButton::clicked, this, [this, group] {
                const ContactDetails details = m_contact;
                if (group == u"Call Activity"_s)
                    [[maybe_unused]] auto opening = CallActivityEditSheet::show(details, window(), m_onUpdate);
                else if (group == u"Lead Insights"_s)
                    [[maybe_unused]] auto opening = LeadInsightsEditSheet::show(details, window(), m_onUpdate);
                else
                    [[maybe_unused]] auto opening = PersonalInfoEditSheet::show(details, window(), m_onUpdate);
            });
            head->addWidget(edit);
        }
        // Status, remark and the note are skipped when blank, but "Last Contacted" has a row in
        // any case. A call group with only a status thus shows two rows: the status and the date.
        if (group == u"Call Activity"_s) {
            if (!c.callStatus.trimmed().isEmpty())
                column->addWidget(coloured(u"Call Status"_s, c.callStatus, true));
            if (!c.callRemark.trimmed().isEmpty())
                column->addWidget(coloured(u"Call Remark"_s, c.callRemark, false));
            // A blank date is replaced by an empty string before formatting, so the date formatter
            // is not given text without a date in it.
            column->addWidget(new LabeledValue(u"Last Contacted"_s, getDisplayValue(c.lastContacted.trimmed().isEmpty()
                                                                                        ? QString()
                                                                                        : formatDateDdMmmYyyy(c.lastContacted))));
            if (!c.remark.trimmed().isEmpty())
                column->addWidget(new LabeledValue(u"Remark"_s, getDisplayValue(c.remark)));
        } else if (group == u"Lead Insights"_s) {
            // These rows are added even when their value is empty, unlike the call rows above;
            // getDisplayValue decides what an empty value looks like.
            column->addWidget(new LabeledValue(u"Lead Feedback"_s, getDisplayValue(c.leadFeedback)));
            column->addWidget(new LabeledValue(u"Interested Career"_s, getDisplayValue(c.interestedCareer)));
            column->addWidget(new LabeledValue(u"Time to Start"_s, getDisplayValue(c.timeToStart)));
        } else {
            column->addWidget(new LabeledValue(u"Age"_s, getDisplayValue(c.age)));
            column->addWidget(new LabeledValue(u"Highest Qualification"_s, getDisplayValue(c.highestQualification)));
        }
    }
}

// ---------------------------------------------------------------- overview tab

ContactOverviewTab::ContactOverviewTab(qint64 contactId, const ContactDetails &contact, ContactDetailController &controller,
                                       std::function<void()> onViewAll, bool readOnly, QWidget *parent)
    : QWidget(parent), m_contactId(contactId), m_contact(contact), m_controller(&controller),
      m_onViewAll(std::move(onViewAll)), m_readOnly(readOnly)
{
    setObjectName(u"contactOverviewTab"_s);
    auto *inner = new QWidget;
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(12, 12, 12, 16);
    m_column->setSpacing(12);
    m_scroll = contactTabsScroll(inner, this);
    // Replaces the as-needed default. With the bar's room reserved, the cards keep their width
    // when expanding a section makes the page taller than the view.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // The watches are set before the cards exist. A call that came that early would be harmless,
    // because rebuildActivities() returns while m_activities is null; buildSections() then draws
    // the activities itself.
    controller.isLogsLoading.watch(this, [this] { rebuildActivities(); });
    controller.contactLogs.watch(this, [this] { rebuildActivities(); });
    controller.logsErrorMessage.watch(this, [this] { rebuildActivities(); });
    buildSections();
}

void ContactOverviewTab::setContact(const ContactDetails &contact)
{
    if (contact == m_contact)
        return;
    m_contact = contact;
    // Each slot receives the whole record along with its own test for "shows the same". A new job
    // title, for example, concerns only the basic information card; a new city concerns that one
    // and the business card. The activities are absent here because they follow the log watches,
    // not the record.
    for (Slot *slot : std::as_const(m_slots))
        slot->showRecord(contact);
    if (m_additional)
        m_additional->setContact(contact);
}

void ContactOverviewTab::refreshAfterEdit()
{
    // Not over another contact's page in front: that page keeps its record
    // and its log.
    ContactDetailController::findOrPut().reloadShownWithLog(m_contactId);
    // The contact list kept by the home controller is asked to refresh as well, since an edit made
    // here can change what it shows. Without such a controller this step is skipped.
    if (HomeController *home = platform::Locator::instance().tryFind<HomeController>())
        home->refreshContacts();
}

// A recent activity of the overview: a rule above each but the first.
static QWidget *overviewActivityLine(const contact_profile::LogLine &line)
{
    // Takes entry lines only: `line.entry` is dereferenced without a test, so the lines must come
    // from logLines(), not from logLinesByDay(), which also yields separators.
    auto *holder = new QWidget;
    auto *place = new QVBoxLayout(holder);
    place->setContentsMargins(0, 0, 0, 0);
    if (line.afterEntry)
        place->addWidget(sheetRule(sheet_style::kBorder));
    place->addWidget(new ContactLogItem(*line.entry, false, 0));
    return holder;
}

void ContactOverviewTab::rebuildActivities()
{
    if (!m_activities || !m_controller)
        return;
    // This contact's own entries only, the newest three. A reload keeps the
    // entries on screen until its answer, and an answer brings only its new
    // entries; the spinner stands in only while nothing of this contact's
    // log is held.
    auto *layout = static_cast<QVBoxLayout *>(m_activities->layout());
    // Runs on the first call only. The heading has to be added before the line keeper is set up in
    // the same layout, so that it stands above the rows; later calls reuse both and just update
    // the rows.
    if (!m_lines) {
        auto *head = new QHBoxLayout;
        head->addWidget(textLabel(u"Recent Activities"_s, 16, QFont::DemiBold, colors::kInk), 1);
        m_viewAll = new QPushButton(u"View All"_s);
        m_viewAll->setObjectName(u"viewAll"_s);
        m_viewAll->setFlat(true);
        m_viewAll->setStyleSheet(u"QPushButton { color: #2196F3; font-weight: 600; border: none; }"_s);
        connect(m_viewAll, &QPushButton::clicked, this, [this] {
            if (m_onViewAll)
                m_onViewAll();
        });
        head->addWidget(m_viewAll);
        layout->addLayout(head);
        m_lines = std::make_unique<contact_profile::KeptLogLines>(
            layout, contact_profile::KeptLogLines::Look{.line = &overviewActivityLine,
                                                        .spinner = [] { return contact_profile::contactLogsSpinner(24); },
                                                        .empty = [] {
                                                            // The card has no spare height to share out as the
                                                            // log tab has, so the picture gets a fixed 200 here.
                                                            QWidget *empty = contactTabsEmptyActivity();
                                                            empty->setFixedHeight(200);
                                                            return empty;
                                                        }});
    }
    // mid() copes with short lists: two entries give both, ten give the first three, and an empty
    // list gives none. Since only those three are turned into lines, older entries arriving in the
    // log do not alter the card.
    m_lines->update(m_controller, m_contactId,
                    [](const QList<ContactLog> &entries) { return contact_profile::logLines(entries.mid(0, 3)); });
    // "View All" is offered only beside real entries, not beside the spinner or the empty picture.
    m_viewAll->setVisible(m_lines->showsEntries());
}

void ContactOverviewTab::buildSections()
{
    const auto v = [](const std::optional<QString> &text) { return text.value_or(QString()); };
    // The refresh callback is handed to sheets that may finish saving after this tab has gone, so
    // it reaches the tab through a QPointer and does nothing once the tab is deleted.
    QPointer<ContactOverviewTab> self(this);
    std::function<void()> refresh;
    // For a read-only profile `refresh` stays empty, and that emptiness is the signal further
    // down: `editor` then returns an empty function, contactTabsCard leaves out "Edit", and the
    // additional section draws no edit buttons.
    if (!m_readOnly) {
        refresh = [self] {
            if (self)
                self->refreshAfterEdit();
        };
    }
    // The sheets open on the record shown when they are asked for.
    const auto editor = [this, refresh](auto open) -> std::function<void()> {
        if (!refresh)
            return {};
        // m_contact is read when the button is pressed, not when the card is drawn, so a slot that
        // was not redrawn still opens its sheet on the latest record. The returned task is dropped
        // on purpose: a QCoro task starts at once and carries on without its Task object.
        return [this, refresh, open] { [[maybe_unused]] auto opening = open(m_contact, window(), refresh); };
    };
    // Cards appear in the order of the calls to `add`. `build` draws the card from a record, and
    // `same` tells whether two records would look alike in it. The two must agree: a field that
    // `build` shows but `same` omits would leave an outdated card on screen when only that field
    // changes.
    const auto add = [this](Slot::Build build, Slot::Same same) {
        auto *slot = new Slot(std::move(build), std::move(same));
        m_column->addWidget(slot);
        slot->showRecord(m_contact);
        m_slots.append(slot);
    };
    using C = ContactDetails;

    m_activities = new QFrame;
    m_activities->setObjectName(u"recentActivities"_s);
    m_activities->setStyleSheet(u"QFrame#recentActivities { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
    // rebuildActivities() fetches this layout back with a static_cast to QVBoxLayout, so its type
    // must not change without changing that cast.
    auto *activities = new QVBoxLayout(m_activities);
    activities->setContentsMargins(14, 12, 14, 12);
    m_column->addWidget(m_activities);
    rebuildActivities();

    // Made once outside the builder and copied into it, so each redraw of the card connects its
    // new "Edit" button to the same function.
    const std::function<void()> basicEdit = editor(&ContactBasicInfoBottomSheet::show);
    add([v, basicEdit](const C &c) -> QWidget * {
            QVBoxLayout *body = nullptr;
            QWidget *card = contactTabsCard(u"Basic Information"_s, basicEdit, &body);
            const std::pair<QString, QString> basic[] = {
                {u"Name"_s, contact_profile::contactFullName(c)}, {u"Job Title"_s, v(c.title)},
                {u"Seniority"_s, v(c.seniority)},                 {u"Email"_s, v(c.email)},
                {u"Mobile Phone"_s, v(c.mobilePhone)},            {u"Other Phone"_s, c.otherPhone},
                {u"Country"_s, v(c.country)},                     {u"State"_s, c.state},
                {u"City"_s, c.city},                              {u"Source"_s, c.source}};
            for (const auto &[caption, value] : basic)
                body->addWidget(new LabeledValue(caption, getDisplayValue(value)));
            return card;
        },
        lead_profile::sameBy<C>([](const C &c) {
            // Lists the same ten values as the rows above, with the name in its composed form,
            // because that is what the card shows.
            return std::make_tuple(contact_profile::contactFullName(c), c.title, c.seniority, c.email, c.mobilePhone,
                                   c.otherPhone, c.country, c.state, c.city, c.source);
        }));

    const std::function<void()> socialEdit = editor(&ContactSocialMediaBottomSheet::show);
    add([this, socialEdit](const C &c) -> QWidget * {
            QVBoxLayout *body = nullptr;
            QWidget *card = contactTabsCard(u"Social Media"_s, socialEdit, &body);
            const struct {
                QString link, icon, label;
            } socials[] = {{c.personLinkedinUrl, u"assets/svg/linkedin.svg"_s, u"LinkedIn"_s},
                           {c.facebookUrl, u"assets/svg/facebook.svg"_s, u"Facebook"_s},
                           {c.twitterUrl, u"assets/svg/twitter.svg"_s, u"Twitter"_s}};
            auto *buttons = new QHBoxLayout;
            buttons->setSpacing(16);
            int shownLinks = 0;
            for (const auto &social : socials) {
                // Only a truly empty link drops its button. A link of blanks, such as "  ", passes
                // this test and keeps the button; the click handler trims it, finds nothing and
                // answers with a message instead of opening anything.
                if (social.link.isEmpty())
                    continue;
                ContactActionButton::Look look;
                look.variant = ContactActionButtonVariant::secondary;
                look.iconSize = 28;
                look.showLabel = false;
                look.borderRadius = 24;
                look.iconColor = QColor(0x21, 0x96, 0xF3);
                // Link and label are copied for the click handler, since the `socials` array is
                // gone once the card has been built.
                const QString link = social.link;
                const QString label = social.label;
                auto *button = new ContactActionButton(label, social.icon, look);
                button->setObjectName(u"social_"_s + label);
                // At 48 by 48 the corner radius of 24 is exactly half the side, which makes the
                // button a circle.
                button->setFixedSize(48, 48);
                connect(button, &QAbstractButton::clicked, this, [this, link, label] {
                    if (link.trimmed().isEmpty()) {
                        customSnackBar(this, u"No "_s + label + u" URL found"_s, ToastType::failed);
                        return;
                    }
                    LinkLauncher::open(contact_mobile::linkToOpen(link), this);
                });
                buttons->addWidget(button);
                ++shownLinks;
            }
            buttons->addStretch(1);
            if (shownLinks > 0)
                body->addLayout(buttons);
            else
                body->addWidget(textLabel(u"No social media data available"_s, 13, QFont::Normal, colors::kMuted));
            return card;
        },
        lead_profile::sameBy<C>([](const C &c) { return std::tie(c.personLinkedinUrl, c.facebookUrl, c.twitterUrl); }));

    // Not one of the slots, because the section keeps its own expanded state and compares records
    // itself in setContact(). Its place between the social and business cards comes from being
    // added at this point.
    m_additional = new ContactAdditionalInfoSection(m_contact, refresh);
    m_column->addWidget(m_additional);

    add([v](const C &c) -> QWidget * {
            QVBoxLayout *body = nullptr;
            QWidget *card = contactTabsCard(u"Business Details"_s, {}, &body);
            const std::pair<QString, QString> business[] = {{u"Business Name"_s, c.businessName}, {u"Departments"_s, v(c.departments)},
                                                            {u"Keywords"_s, c.keywords},          {u"City"_s, c.city},
                                                            {u"State"_s, c.state},                {u"Country"_s, v(c.country)}};
            for (const auto &[caption, value] : business)
                body->addWidget(new LabeledValue(caption, getDisplayValue(value)));
            return card;
        },
        lead_profile::sameBy<C>([](const C &c) {
            return std::make_tuple(c.businessName, c.departments, c.keywords, c.city, c.state, c.country);
        }));
    m_column->addSpacing(16);
    m_column->addStretch(1);
}

// ---------------------------------------------------------------- allocation tab

namespace {

void contactTabsOpenRoute(const QString &route, qint64 id)
{
    // Without a router the tap does nothing. The target page gets the record as the argument "id".
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(route, {{u"id"_s, id}});
}

QWidget *contactTabsRow(const QString &title, const QString &subtitle, std::function<void()> onTap)
{
    // `onTap` must hold a function, because the click calls it without a test and an empty
    // std::function would throw. Title and subtitle are also stored as properties, which is how
    // AllocationTab::rows() reads a row back without searching its labels.
    auto *row = new QPushButton;
    row->setObjectName(u"allocationRow"_s);
    row->setProperty("title", title);
    row->setProperty("subtitle", subtitle);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(u"QPushButton { text-align: left; border: none; border-bottom: 1px solid #EEEEEE; background: white; }"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(textLabel(title, 14, QFont::Bold, colors::kInk));
    if (!subtitle.isEmpty())
        texts->addWidget(textLabel(subtitle, 12, QFont::Normal, colors::kMuted));
    line->addLayout(texts, 1);
    line->addWidget(app_icon::view(u"arrow_right_small"_s, 18, colors::kMuted));
    // The button does not count its inner layout when sizing itself, so the height is set by hand:
    // 40 for a title alone, 54 when a subtitle stands under it.
    row->setMinimumHeight(subtitle.isEmpty() ? 40 : 54);
    QObject::connect(row, &QPushButton::clicked, row, [onTap] { onTap(); });
    return row;
}

QWidget *contactTabsAddAction(const QString &label, std::function<void()> onTap)
{
    auto *add = new QPushButton(platform::mnemonicSafe(label));
    // QColor ignores the alpha bits when built from a plain RGB number, so the six-digit value
    // gives an opaque colour.
    app_icon::setIcon(add, u"plus"_s, 16, QColor(0x2196F3));
    add->setObjectName(u"add_"_s + QString(label).remove(u' '));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(u"QPushButton { color: #2196F3; font-weight: 600; border: none; text-align: left; padding: 8px 0; }"_s);
    QObject::connect(add, &QPushButton::clicked, add, [onTap] { onTap(); });
    return add;
}

} // namespace

AllocationTab::AllocationTab(const ContactDetails &contact, qint64 contactId, QWidget *parent)
    : QWidget(parent), m_contact(contact), m_contactId(contactId)
{
    setObjectName(u"allocationTab"_s);
    auto *inner = new QWidget;
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(12, 12, 12, 16);
    m_scroll = contactTabsScroll(inner, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // The record watch brings in what other parts of the profile reload, and the stage watch
    // redraws the deals when their stage names arrive. The deals controller is created if nobody
    // has done so yet, so there is something to watch either way.
    ContactDetailController::findOrPut().contactDetails.watch(this, [this] { rebuild(); });
    auto &deals = platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
    deals.dealStages.watch(this, [this] { rebuild(); });
    rebuild();
}

ContactDetails AllocationTab::shown() const
{
    // The shared controller may hold another contact whose page is in front. With this tab on
    // contact 7 and the controller on 9, the ids differ and the record given at construction is
    // used, so the tab does not show another contact's companies or deals.
    const auto &held = ContactDetailController::findOrPut().contactDetails();
    return held && held->id == m_contactId ? *held : m_contact;
}

QList<std::pair<QString, QString>> AllocationTab::rows(const QString &section) const
{
    // Reads the card as drawn, in pairs of title and subtitle. The section is matched by its
    // caption, so an unknown caption gives an empty list, as does a section holding only its
    // "none" text.
    QList<std::pair<QString, QString>> out;
    QWidget *inner = m_scroll->widget();
    for (AssociationSection *box : inner->findChildren<AssociationSection *>()) {
        // A card drawn before is hidden until it goes.
        if (box->title() != section || !box->isVisibleTo(inner))
            continue;
        for (QWidget *row : box->findChildren<QWidget *>(u"allocationRow"_s))
            out.append({row->property("title").toString(), row->property("subtitle").toString()});
    }
    return out;
}

void AllocationTab::rebuild()
{
    const ContactDetails c = shown();
    // Made again only when what the card shows changed: another save of the
    // record, or the same stages again, leaves its rows alone.
    QStringList stageKey;
    // Value and label are joined by a line break so that different pairs cannot run together: "ab"
    // with "c" and "a" with "bc" would otherwise both read "abc". Comparing this list shows
    // whether the stages changed without keeping the options themselves.
    for (const DropdownOptionModel &stage :
         platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); }).dealStages())
        stageKey << stage.value + u'\n' + stage.label;
    // The name is not drawn on the card but is compared all the same, because it travels in the
    // arguments of "Add Deals"; a renamed contact has to refresh them. std::tie holds references
    // only, which is enough since both records outlive the comparison.
    const auto shows = [](const ContactDetails &r) {
        return std::tie(r.name, r.associatedCompanyInfo, r.associatedDeals, r.partnerAssignments);
    };
    if (m_built && shows(*m_built) == shows(c) && m_builtStages == stageKey)
        return;
    m_built = c;
    m_builtStages = stageKey;
    const qint64 id = m_contactId;
    QPointer<AllocationTab> self(this);
    // The card is drawn again in the same column: the reader keeps the place.
    const ColumnRefill refill(m_column);

    // Company.
    auto *company = new QWidget;
    auto *companyRows = new QVBoxLayout(company);
    companyRows->setContentsMargins(0, 0, 0, 0);
    if (const auto &info = c.associatedCompanyInfo) {
        // Copied out because `info` refers into the local record, which is gone by the time the
        // row is tapped.
        const qint64 companyId = info->id;
        companyRows->addWidget(contactTabsRow(info->companyName, info->companyEmail,
                                              [companyId] { contactTabsOpenRoute(u"/company-profile"_s, companyId); }));
    }
    companyRows->addWidget(contactTabsAddAction(u"Associate Company"_s, [self] {
        if (!self)
            return;
        // The loader looks up the controller for each page it fetches instead of holding a
        // reference, as the picker can remain open for a long time.
        PageFetch<QJsonObject> loader = [](int page, QString search) {
            return CompaniesController::findOrPut().fetchCompaniesForPicker(page, std::move(search));
        };
        UnifiedPickerBottomSheet::Options<QJsonObject> options;
        options.iconPath = u"assets/svg/company.svg"_s;
        auto picking = UnifiedPickerBottomSheet::show<QJsonObject>(
            self, [](const QJsonObject &o) { return o.value(u"company_name").toString(); }, loader,
            pickerRecordId, false,
            [self](QList<qint64> ids) -> QCoro::Task<void> {
                if (self)
                    co_await self->associateCompany(ids);
            },
            u"Associate Company"_s, options);
        [[maybe_unused]] auto running = std::move(picking);
    }));

    // Deals.
    auto *deals = new QWidget;
    auto *dealRows = new QVBoxLayout(deals);
    dealRows->setContentsMargins(0, 0, 0, 0);
    const QList<DropdownOptionModel> stages =
        platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); }).dealStages();
    if (c.associatedDeals.isEmpty())
        dealRows->addWidget(textLabel(u"No associated deals"_s, 13, QFont::Normal, colors::kMuted));
    for (const AssociatedDeal &deal : c.associatedDeals) {
        const qint64 dealId = deal.id;
        dealRows->addWidget(contactTabsRow(deal.dealName, contact_mobile::dealSubtitle(deal, stages),
                                           [dealId] { contactTabsOpenRoute(u"/deal-detail"_s, dealId); }));
    }
    // The first assignment's partner; none when it names none.
    QVariant partnerId;
    // The partner stays an invalid QVariant when there are no assignments, when the first is not
    // an object, or when its id is 0. Later assignments are not tried: with a first one naming no
    // partner and a second naming 12, no partner is passed on.
    if (!c.partnerAssignments.isEmpty() && c.partnerAssignments.first().isObject())
        if (const qint64 first = assignmentPartnerId(c.partnerAssignments.first().toObject()); first != 0)
            partnerId = first;
    // These arguments are fixed when the card is drawn, not when "Add Deals" is tapped. They
    // remain current because a change of name or assignments passes the comparison above and draws
    // the card anew.
    const QVariantMap dealArgs{{u"contact_id"_s, id},
                               {u"contact_name"_s, c.name},
                               {u"partner_id"_s, partnerId},
                               {u"from_contact_profile"_s, true}};
    dealRows->addWidget(contactTabsAddAction(u"Add Deals"_s, [self, dealArgs, id]() {
        if (!self)
            return;
        // Tab, arguments and id are passed as parameters, not captured. A coroutine copies its
        // parameters into its own frame, whereas captures live in the lambda object, which is
        // destroyed at the end of this statement while the coroutine is still waiting.
        [[maybe_unused]] auto adding = [](QPointer<AllocationTab> tab, QVariantMap args, qint64 contactId) -> QCoro::Task<void> {
            const bool saved = co_await DealScreens::openAddDeal(tab, args);
            if (saved && tab)
                co_await ContactDetailController::findOrPut().reloadShown(contactId);
        }(self, dealArgs, id);
    }));

    // Partners.
    auto *partners = new QWidget;
    auto *partnerRows = new QVBoxLayout(partners);
    partnerRows->setContentsMargins(0, 0, 0, 0);
    if (c.partnerAssignments.isEmpty())
        partnerRows->addWidget(textLabel(u"No assigned partners"_s, 13, QFont::Normal, colors::kMuted));
    for (const QJsonValue &value : c.partnerAssignments) {
        // A value that is not an object becomes an empty one here, so it still gets a row. The
        // title is the business name, then the plain name, then "N/A": an assignment with only a
        // name shows that name.
        const QJsonObject assignment = value.toObject();
        QString title = assignment.value(u"business_name").toString();
        if (title.isEmpty())
            title = assignment.value(u"name").toString();
        if (title.isEmpty())
            title = u"N/A"_s;
        const qint64 assignedPartner = assignmentPartnerId(assignment);
        partnerRows->addWidget(contactTabsRow(title, QString(), [self, assignedPartner] {
            if (!self)
                return;
            auto *menu = new QWidget;
            auto *menuLayout = new QVBoxLayout(menu);
            auto *remove = new QPushButton(u"Remove association"_s, menu);
            app_icon::setIcon(remove, u"delete"_s, 18, QColor(0xDB0000));
            remove->setObjectName(u"removeAssociation"_s);
            remove->setEnabled(assignedPartner != 0); // a row naming no partner has none to remove
            remove->setFlat(true);
            remove->setStyleSheet(u"QPushButton { color: #DB0000; font-weight: 600; border: none; text-align: left; padding: 12px; }"_s);
            menuLayout->addWidget(remove);
            // The id was taken when the row was drawn, so the handler does not depend on the
            // record still being the same. The menu is closed before the request starts, and the
            // removal runs on the tab, which is tested again since it may have gone while the menu
            // was open.
            QObject::connect(remove, &QPushButton::clicked, menu, [self, menu, assignedPartner] {
                closeOwnLayer(menu);
                if (self)
                    [[maybe_unused]] auto removing = self->removePartner(assignedPartner);
            });
            // Without an overlay host nothing would ever show or take over the menu, so it is
            // deleted on the spot.
            if (auto *host = platform::OverlayHost::of(self))
                host->showSheet(menu, {});
            else
                delete menu;
        }));
    }
    partnerRows->addWidget(contactTabsAddAction(u"Add Partners"_s, [self, id] {
        if (!self)
            return;
        PageFetch<QJsonObject> loader = [](int page, QString search) {
            return ContactDetailController::findOrPut().fetchPartners(page, std::move(search));
        };
        UnifiedPickerBottomSheet::Options<QJsonObject> options;
        options.iconPath = u"assets/svg/partners_more.svg"_s;
        auto picking = UnifiedPickerBottomSheet::show<QJsonObject>(
            self,
            lead_sources::partnerLabel, loader, lead_sources::partnerId, true,
            [self](QList<qint64> ids) -> QCoro::Task<void> {
                if (self)
                    co_await self->assignPartners(ids);
            },
            u"Allocate Contact To Partners"_s, options);
        [[maybe_unused]] auto running = std::move(picking);
    }));

    // The captions double as the keys of rows(), so renaming a section here also changes what its
    // callers have to ask for.
    auto *card = new AssociatedCardUI({new AssociationSection(u"Company"_s, company),
                                       new AssociationSection(u"Deals"_s, deals),
                                       new AssociationSection(u"Partners"_s, partners)});
    m_column->addWidget(card);
    m_column->addStretch(1);
}

QCoro::Task<void> AllocationTab::associateCompany(QList<qint64> ids)
{
    // A picker closed with nothing chosen ends here; the call to first() below needs at least one
    // id. Any further ids are ignored, as a contact has one associated company.
    if (ids.isEmpty())
        co_return;
    // From the first co_await on, the tab may have been deleted, so the code below works with this
    // pointer and with locals and no longer reads members. The contact's id is copied for the same
    // reason.
    QPointer<AllocationTab> self(this);
    auto &controller = ContactDetailController::findOrPut();
    const qint64 id = m_contactId;
    const bool linked = co_await controller.assignCompanyToContact(ids.first(), id);
    // A refused link is told before the reload below clears its reason.
    if (!linked && self) {
        // Shows the controller's own reason when there is one and a general sentence when it is
        // empty. The reload that follows runs after a refusal as well as after a success.
        const QString error = ContactDetailController::findOrPut().errorMessage();
        customSnackBar(self, error.isEmpty() ? u"Failed to assign company"_s : error, ToastType::failed);
    }
    // The reload is for the profile that still shows this contact.
    if (self)
        co_await ContactDetailController::findOrPut().reloadShown(id);
}

QCoro::Task<void> AllocationTab::assignPartners(QList<qint64> ids)
{
    // Taken before the wait, like the id, because the tab can close while the request runs. In
    // that case the assignment itself still goes through, but neither the message nor the reload
    // follows.
    QPointer<AllocationTab> self(this);
    const qint64 id = m_contactId;
    const bool assigned = co_await ContactDetailController::findOrPut().assignPartnersToContact(id, ids);
    if (self) {
        // The number in the message is the count of ids sent: three chosen partners give "3
        // partner(s) assigned successfully". Whatever the outcome, the contact is reloaded
        // afterwards, so the card shows the assignments as they then stand.
        if (assigned)
            customSnackBar(self, QString::number(ids.size()) + u" partner(s) assigned successfully"_s, ToastType::success);
        else
            customSnackBar(self, u"Failed to assign partners"_s, ToastType::failed);
        co_await ContactDetailController::findOrPut().reloadShown(id);
    }
}

QCoro::Task<void> AllocationTab::removePartner(qint64 partnerId)
{
    QPointer<AllocationTab> self(this);
    const qint64 id = m_contactId;
    // Unlike the two assignments above, this request reports failure by throwing instead of
    // returning false. Catching it here ends the coroutine quietly; the reload stands after the
    // try block so that it runs on success only.
    try {
        co_await ContactDetailController::findOrPut().unassignPartnerFromContact(id, partnerId);
    } catch (const std::exception &) {
        co_return; // told by the controller; nothing to reload
    }
    if (self)
        co_await ContactDetailController::findOrPut().reloadShown(id);
}
