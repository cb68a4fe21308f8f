/*
 * Builds the body of each tab of the lead profile, with createTabBody choosing the one to make.
 * The overview and allocation bodies draw the lead through slots, so a setLead with a fresh record
 * goes to the same slots and only differing parts are rebuilt. The activity log takes another
 * path: LeadLogFeed turns the controller's loading state and log into a single changed signal, and
 * LogFeedView answers it by choosing between spinner, failure, empty view and entries. The recent
 * activity list and the log tab are both such views on the feed passed to them. Edit links open on
 * the lead last handed to the overview.
 */
#include "app/lead_screens/profile/lead_profile_tabs.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include "app/core/link_launcher.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/profile_rules.h"
#include "app/leads/leads_controller.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lead_profile {

namespace {

// The overview shows the first three entries as they stand in the log, without sorting them, so
// the order of the log decides which ones appear.
constexpr int kRecentEntries = 3;

QScrollArea *prepareScroll(QScrollArea *area)
{
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    return area;
}

// Returns the holder and hands its new layout back through `column`, overwriting whatever the
// pointer held. The holder has no parent yet, so the caller must place it. The style is bound to
// the object name and so does not spread to the cards inside.
QWidget *transparentColumn(QVBoxLayout *&column, int margin, int spacing)
{
    auto *holder = new QWidget;
    holder->setObjectName(u"tabColumn"_s);
    holder->setStyleSheet(u"QWidget#tabColumn { background: transparent; }"_s);
    column = new QVBoxLayout(holder);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    return holder;
}

OverviewFieldRow *row(Glyph glyph, const QString &label, const QString &value)
{
    return new OverviewFieldRow(glyph, label, value);
}

OverviewFieldRow *emailRow(Glyph glyph, const QString &label, const QString &address)
{
    // The address goes on as it is, without a test for an empty one, so LinkText has to cope with
    // that.
    return new OverviewFieldRow(glyph, label, new LinkText(address, LinkType::email));
}

OverviewFieldRow *phoneRow(Glyph glyph, const QString &label, const QString &phone)
{
    return new OverviewFieldRow(glyph, label, new LinkText(phone, LinkType::phone));
}

OverviewFieldRow *linkRow(const QString &label, const QString &address)
{
    return new OverviewFieldRow(Glyph::Link, label, new LinkValue(address));
}

QWidget *stageValue(const LeadsController &controller, const QString &stage)
{
    // A stage of blanks counts as none and gets the faint placeholder instead of an empty chip.
    if (stage.trimmed().isEmpty())
        return textLabel(kNoValue, 13, 500, colors::kFaint);
    auto *holder = new QWidget;
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new StatusChip(colors::kBlue, Glyph::Timeline, controller.getStageLabel(stage)));
    line->addStretch(1);
    return holder;
}

struct SectionInfo {
    LeadFieldGroup group;
    Glyph glyph;
    QString title;
};

const SectionInfo &sectionInfo(LeadFieldGroup group)
{
    // The table is indexed by the enum's value, so the rows must stay in the order of
    // LeadFieldGroup. The group in each row documents that order but is not checked. Being static,
    // the table is built on the first call, and the returned reference stays valid.
    static const SectionInfo sections[kLeadFieldGroupCount] = {
        {LeadFieldGroup::BasicInfo, Glyph::Badge, u"Personal Information"_s},
        {LeadFieldGroup::ProfessionalDetails, Glyph::Briefcase, u"Professional Details"_s},
        {LeadFieldGroup::SocialMedia, Glyph::Share, u"Social Media Links"_s},
        {LeadFieldGroup::Technologies, Glyph::Chip, u"Technologies"_s},
        {LeadFieldGroup::Engagement, Glyph::Insights, u"Lead Engagement"_s},
        {LeadFieldGroup::FinancialInfo, Glyph::Bank, u"Financial Information"_s},
        {LeadFieldGroup::RetailInfo, Glyph::Storefront, u"Retail Information"_s},
    };
    return sections[static_cast<int>(group)];
}

// The activity log tab's rows by entry, held by the tab's scroll area.
class LogRowsKeeper : public QObject
{
public:
    // The owner is the parent, so the keeper is deleted with the scroll area it serves.
    // LogsTabBody later finds it again among that area's children.
    LogRowsKeeper(QVBoxLayout *column, QObject *owner)
        : QObject(owner)
        , rows(
              column,
              [](const LeadLog &entry) {
                  // The key joins the three fields that the row shows. The control character
                  // between them keeps different entries apart: without it, "ab" with "c" and "a"
                  // with "bc" would give the same key.
                  return QStringList{entry.timestamp, entry.action, entry.performedBy.name}.join(QChar(0x1F));
              },
              [](const LeadLog &entry) -> QWidget * {
                  return new ActivityRow(entry.performedBy.name, entry.action, entry.timestamp);
              })
    {
    }
    KeyedRows<QString, LeadLog> rows;
};

// Swaps the single content widget of `owner`, whose layout must be a QVBoxLayout, and updates the
// caller's pointer. `content` may be null the first time.
void replaceContent(QWidget *owner, QWidget *&content, QWidget *next)
{
    auto *column = static_cast<QVBoxLayout *>(owner->layout());
    if (content) {
        column->removeWidget(content);
        // The old content may be the very view whose retry button is being handled, so it is
        // deleted only once control is back in the event loop. Hiding it keeps it from showing
        // beside the new content until then.
        content->deleteLater();
        content->hide();
    }
    content = next;
    column->addWidget(content);
}

} // namespace

// ---- LeadLogFeed -----------------------------------------------------------

LeadLogFeed::LeadLogFeed(LeadsController &controller, qint64 leadId, QObject *parent)
    : QObject(parent), m_controller(&controller), m_leadId(leadId)
{
    controller.isLoadingLogs.watch(this, [this](bool loading) {
        // Only the newest log request clears the flag, so an end without an
        // error text is the log that was asked for last.
        if (!loading && m_controller && m_controller->logsError().isEmpty())
            m_loaded = true;
        // Sent at the start and at the end of a load, and after m_loaded is set, so that a
        // listener asking for the entries right away already gets them.
        Q_EMIT changed();
    });
    // The log has a watch of its own, so one load can send several signals. Listeners must put up
    // with repeated ones.
    controller.leadLogs.watch(this, [this] { Q_EMIT changed(); });
}

bool LeadLogFeed::isLoading() const
{
    return m_controller && m_controller->isLoadingLogs();
}

QList<LeadLog> LeadLogFeed::entries() const
{
    // Nothing is handed out until a load has ended without an error, so a log already held by the
    // controller does not pass for this lead's. An empty list can thus mean "not loaded" as well
    // as "no entries".
    if (!m_controller || !m_loaded || !m_controller->leadLogs())
        return {};
    return m_controller->leadLogs()->logs;
}

std::optional<QString> LeadLogFeed::failure() const
{
    // An error text is not reported while a request is running, so a retry does not count as
    // failed before its answer is in.
    if (!m_controller || m_controller->isLoadingLogs() || m_controller->logsError().isEmpty())
        return std::nullopt;
    return m_controller->logsError();
}

void LeadLogFeed::retry()
{
    // The id is the one given at construction, which ties a feed to one lead.
    if (m_controller)
        m_controller->fetchLeadLogs(m_leadId);
}

// ---- Overview --------------------------------------------------------------

QWidget *emailWithStatus(const LeadDetails &lead)
{
    const QString email = lead.email.trimmed();
    if (email.isEmpty())
        return textLabel(kNoValue, 13, 500, colors::kFaint);
    auto *holder = new QWidget;
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    QLabel *address = elidedLabel(email, 13, 700, colors::kInk);
    address->setObjectName(u"emailAddress"_s);
    // The small minimum lets a long address shrink to an ellipsis in a narrow column and leaves
    // room for the badge.
    address->setMinimumWidth(40);
    line->addWidget(address, 1);
    // The case does not matter, so "Verified" and "VERIFIED" both count. A missing status or any
    // other word gives the "Unverified" badge.
    const bool verified = lead.emailStatus && lead.emailStatus->toLower() == u"verified";
    QLabel *badge = verified ? pillLabel(u"Verified"_s, 11, QColor(0x16A34A), Qt::transparent, QColor(0x16A34A))
                             : pillLabel(u"Unverified"_s, 11, colors::kMuted, Qt::transparent, colors::kFaint);
    badge->setObjectName(u"emailStatusBadge"_s);
    line->addWidget(badge, 0, Qt::AlignVCenter);
    return holder;
}

OverviewBody::OverviewBody(const LeadsController &controller, const LeadDetails &lead, LeadLogFeed &logs,
                           std::function<void()> onSaved, QWidget *parent)
    : QScrollArea(parent), m_lead(lead), m_onSaved(std::move(onSaved))
{
    setObjectName(u"overviewBody"_s);
    prepareScroll(this);
    QVBoxLayout *column = nullptr;
    QWidget *holder = transparentColumn(column, 16, 14);

    // This section is not a slot because it follows the log feed and not the lead's fields;
    // setLead leaves it alone.
    column->addWidget(new OverviewSection(Glyph::Timeline, u"Recent Activity"_s, new RecentActivitiesSection(logs)));

    // Each field group is a slot of its own: a reload builds again only the
    // groups whose values changed.
    const auto add = [&](LeadSlot::Build build, LeadSlot::Same same) {
        auto *slot = new LeadSlot(std::move(build), std::move(same));
        column->addWidget(slot);
        slot->showRecord(lead);
        m_slots.append(slot);
    };
    using L = LeadDetails;
    // The function is kept by the slot and calls section, so it captures `this`. The slots live
    // inside this widget's content and go with it.
    add([this](const L &lead) {
            return section(LeadFieldGroup::BasicInfo, new TwoColGrid({
                row(Glyph::Person, u"First name"_s, lead.name),
                row(Glyph::Person, u"Last name"_s, lead.lastName.value_or(QString())),
                new OverviewFieldRow(Glyph::Mail, u"Email ID"_s, emailWithStatus(lead)),
                emailRow(Glyph::At, u"Secondary email"_s, lead.secondaryEmail),
                emailRow(Glyph::At, u"Tertiary email"_s, lead.tertiaryEmail),
                row(Glyph::Medal, u"Seniority"_s, lead.seniority),
                row(Glyph::Tree, u"Department"_s, lead.department),
                row(Glyph::Briefcase, u"Title"_s, lead.title),
                phoneRow(Glyph::Phone, u"Mobile phone"_s, lead.mobilePhone),
                row(Glyph::Globe, u"Country"_s, lead.country),
                row(Glyph::Map, u"State"_s, lead.state),
                row(Glyph::City, u"City"_s, lead.city),
            }));
        },
        sameBy<L>([](const L &l) {
            // emailStatus is compared although it has no row of its own: it decides the badge
            // beside the email address.
            return std::tie(l.name, l.lastName, l.email, l.emailStatus, l.secondaryEmail, l.tertiaryEmail, l.seniority,
                            l.department, l.title, l.mobilePhone, l.country, l.state, l.city);
        }));
    add([this](const L &lead) {
            return section(LeadFieldGroup::ProfessionalDetails, new TwoColGrid({
                row(Glyph::Building, u"Company name"_s, lead.company),
                row(Glyph::Factory, u"Industry"_s, lead.industry),
                row(Glyph::Groups, u"Employees"_s, lead.employees),
                phoneRow(Glyph::Phone, u"Corporate phone"_s, lead.companyPhone),
                row(Glyph::Globe, u"Company country"_s, lead.companyCountry),
                row(Glyph::Map, u"Company state"_s, lead.companyState),
                row(Glyph::City, u"Company city"_s, lead.companyCity),
                row(Glyph::Building, u"Company address"_s, lead.companyAddress),
            }));
        },
        sameBy<L>([](const L &l) {
            // These are the eight fields read above. A new companyCity alone is thus a change for
            // this card and for none of the other groups, while a new job title leaves this card
            // as it is.
            return std::tie(l.company, l.industry, l.employees, l.companyPhone, l.companyCountry, l.companyState,
                            l.companyCity, l.companyAddress);
        }));
    add([this](const L &lead) {
            return section(LeadFieldGroup::SocialMedia, new TwoColGrid({
                linkRow(u"Personal LinkedIn"_s, lead.personLinkedinUrl),
                linkRow(u"Company LinkedIn"_s, lead.companyLinkedinUrl),
                linkRow(u"Facebook"_s, lead.facebookUrl),
                linkRow(u"Twitter / X"_s, lead.twitterUrl),
                linkRow(u"Website"_s, lead.website),
            }));
        },
        sameBy<L>([](const L &l) {
            return std::tie(l.personLinkedinUrl, l.companyLinkedinUrl, l.facebookUrl, l.twitterUrl, l.website);
        }));
    add([this](const L &lead) {
            return section(LeadFieldGroup::Technologies, row(Glyph::Chip, u"Technologies"_s, lead.technologies));
        },
        sameBy<L>([](const L &l) { return std::tie(l.technologies); }));
    // A pointer is captured because both functions below run again on later leads, long after the
    // constructor. The controller must outlive this widget.
    const LeadsController *stages = &controller;
    add([this, stages](const L &lead) {
            auto *engagement = new QWidget;
            auto *engagementColumn = new QVBoxLayout(engagement);
            engagementColumn->setContentsMargins(0, 0, 0, 0);
            engagementColumn->setSpacing(14);
            engagementColumn->addWidget(new TwoColGrid({
                new OverviewFieldRow(Glyph::Timeline, u"Stage"_s, stageValue(*stages, lead.stage)),
                row(Glyph::List, u"Lists"_s, lead.lists),
                row(Glyph::Tag, u"Keywords"_s, lead.keywords),
            }));
            // The description stands outside the grid, so it gets the full width of the card
            // instead of one of two columns.
            engagementColumn->addWidget(row(Glyph::Globe, u"SEO description"_s, lead.seoDescription));
            return section(LeadFieldGroup::Engagement, engagement);
        },
        sameBy<L>([stages](const L &l) {
            // The label is part of the comparison because the chip shows it: when the controller
            // gives another label for an unchanged stage, the card has to be built again. The
            // values are stored, not referenced, since the label is computed here.
            return std::make_tuple(l.stage, stages->getStageLabel(l.stage.trimmed()), l.lists, l.keywords, l.seoDescription);
        }));
    add([this](const L &lead) {
            return section(LeadFieldGroup::FinancialInfo, new TwoColGrid({
                row(Glyph::Money, u"Annual revenue"_s, lead.annualRevenue),
                row(Glyph::Money, u"Total funding"_s, lead.totalFunding),
                row(Glyph::Bank, u"Latest funding"_s, lead.latestFunding),
                row(Glyph::Money, u"Latest funding amount"_s, lead.latestFundingAmount),
            }));
        },
        sameBy<L>([](const L &l) { return std::tie(l.annualRevenue, l.totalFunding, l.latestFunding, l.latestFundingAmount); }));
    add([this](const L &lead) {
            return section(LeadFieldGroup::RetailInfo, row(Glyph::Storefront, u"Retail Locations"_s, lead.retailLocations));
        },
        sameBy<L>([](const L &l) { return std::tie(l.retailLocations); }));
    column->addStretch(1);
    // Set last, when the column already has its layout and its cards. The scroll area takes
    // ownership of the holder.
    setWidget(holder);
}

void OverviewBody::setLead(const LeadDetails &lead)
{
    // The Edit links open on the lead shown now.
    m_lead = lead;
    // m_lead is replaced even when no slot has anything to rebuild. The links read it at the
    // click, so a card left as it was still opens on the new record.
    for (LeadSlot *slot : std::as_const(m_slots))
        slot->showRecord(lead);
}

// Puts the content into a card with the group's glyph and title and an edit link. The handler
// captures the group but not the lead, which would otherwise stay the one the card was built with.
QWidget *OverviewBody::section(LeadFieldGroup group, QWidget *content)
{
    const SectionInfo &info = sectionInfo(group);
    auto *card = new OverviewSection(info.glyph, info.title, content, [this, group] {
        // Without an installed drawer for the group the link does nothing.
        LeadEditors::openDrawer(group, this, m_lead, m_onSaved);
    });
    // The group's number is stored on the link itself, so the links of different cards can be told
    // apart.
    card->editLink()->setProperty("fieldGroup", static_cast<int>(group));
    return card;
}

LogFeedView::LogFeedView(LeadLogFeed &logs, Looks looks, Build build, QWidget *parent, Update update)
    : QWidget(parent), m_logs(logs), m_looks(std::move(looks)), m_build(std::move(build)), m_update(std::move(update))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    connect(&m_logs, &LeadLogFeed::changed, this, &LogFeedView::rebuild);
    // The feed may have loaded, or be loading, before this view exists, and no signal would come
    // for that. The first content is therefore built directly.
    rebuild();
}

// m_built records what is on screen: unset means that no log has been shown, an empty list means
// that the empty view stands there. For example, a first answer with two entries is built in full,
// a reload returning the same two changes nothing, and one returning three is offered to m_update
// before a full build.
void LogFeedView::rebuild()
{
    // The spinner stands in only until a log was first shown; a reload keeps
    // the entries on screen (and the tab's scroll position) and builds them
    // again only when the answer brings other entries.
    if (m_logs.isLoading()) {
        if (!m_built)
            replaceContent(this, m_content, smallSpinner());
        return;
    }
    // A failed reload keeps the entries already shown; with none shown the
    // failure takes the place, never the empty fact.
    const std::optional<QString> failure = m_logs.failure();
    if (failure && (!m_built || m_built->isEmpty())) {
        if (m_shownFailure == failure)
            return;
        // Forgetting the empty list matters when a log without entries was shown before the
        // failure. The next answer, if empty again, would otherwise equal m_built and the failure
        // view would stay on screen.
        m_built.reset();
        m_shownFailure = failure;
        // The button's handler is kept by the failure view, so it holds a guarded pointer: once
        // the feed is gone, a click does nothing.
        const QPointer<LeadLogFeed> logs(&m_logs);
        replaceContent(this, m_content, pageFailureView(u"activity logs"_s, *failure, [logs] {
            if (logs)
                logs->retry();
        }));
        return;
    }
    m_shownFailure.reset();
    const QList<LeadLog> entries = m_logs.entries();
    // This also absorbs the repeated signals of one load: the second call finds the same entries
    // and leaves the widgets alone.
    if (m_built && *m_built == entries)
        return;
    // Updating in place is tried only from entries to entries, because the empty view is another
    // kind of widget without rows to update. The conditions come first so that m_update, which
    // changes the screen, runs only when they all hold.
    const bool updated = m_update && m_content && m_built && !m_built->isEmpty() && !entries.isEmpty()
                         && m_update(m_content, entries);
    // Must come after the test above, which still needs the previous entries. It is set in both
    // cases, so the next comparison is made with what is now shown.
    m_built = entries;
    if (updated)
        return;
    replaceContent(this, m_content, entries.isEmpty() ? m_looks.empty(m_looks.emptyText) : m_build(entries));
}

// Passes no update function, so a change in the log builds the short list anew, even when the
// changed entry lies beyond the three shown. The base constructor draws the first content before
// this object is complete, so the functions given to it must not rely on `this`; they capture
// nothing.
RecentActivitiesSection::RecentActivitiesSection(LeadLogFeed &logs, QWidget *parent)
    : LogFeedView(logs,
                  {.emptyText = u"No activity recorded yet."_s,
                   .empty = [](const QString &text) -> QWidget * {
                       auto *hint = new QFrame;
                       hint->setObjectName(u"emptyHint"_s);
                       // The object name in the selector is needed because QLabel is itself a
                       // QFrame: a rule for every QFrame would put the dashed border around the
                       // text as well.
                       hint->setStyleSheet(
                           u"QFrame#emptyHint { background: #F8FAFC; border: 1px dashed #CBD5E1; border-radius: 10px; }"_s);
                       auto *line = new QHBoxLayout(hint);
                       line->setContentsMargins(14, 12, 14, 12);
                       line->addWidget(new GlyphView(Glyph::History, colors::kFaint, 18));
                       line->addWidget(textLabel(text, 13, 400, colors::kMuted), 1);
                       return hint;
                   }},
                  [](const QList<LeadLog> &entries) -> QWidget * {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        // Stops at whichever comes first: five entries give three rows, two entries give two.
        for (qsizetype i = 0; i < entries.size() && i < kRecentEntries; ++i)
            column->addWidget(new ActivityRow(entries.at(i).performedBy.name, entries.at(i).action, entries.at(i).timestamp));
        return list;
    }, parent)
{
    setObjectName(u"recentActivities"_s);
}

// ---- Allocation ------------------------------------------------------------

namespace {

// Builds the card for one partner. The business line and the status pill appear only when there is
// something to show, while the email, phone and date rows are always there.
QWidget *partnerEntry(const PartnerView &partner)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new InitialsCircle(partner.name, 34, colors::kLink));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel *name = elidedLabel(partner.name, 14, 700, colors::kInk);
    name->setObjectName(u"partnerName"_s);
    names->addWidget(name);
    if (partner.showsBusiness()) {
        QLabel *business = elidedLabel(partner.business, 12, 400, colors::kMuted);
        business->setObjectName(u"partnerBusiness"_s);
        names->addWidget(business);
    }
    header->addLayout(names, 1);
    if (!partner.status.isEmpty()) {
        const QColor color = partnerStatusColor(partner.status);
        // The pill's background is the status colour at 12 percent opacity, so text and background
        // match whichever colour was chosen. The colour is looked up by the status as it came;
        // only the shown text is in capitals.
        QColor tint = color;
        tint.setAlphaF(0.12f);
        QLabel *status = pillLabel(partner.status.toUpper(), 11, color, tint);
        status->setObjectName(u"partnerStatus"_s);
        header->addWidget(status, 0, Qt::AlignTop);
    }
    column->addLayout(header);
    column->addWidget(new TwoColGrid({
        emailRow(Glyph::Mail, u"Email"_s, partner.email),
        phoneRow(Glyph::Phone, u"Phone"_s, partner.phone),
        row(Glyph::Calendar, u"Assigned at"_s, formatAssignedDate(partner.assignedAt)),
    }));
    auto *card = new QFrame;
    card->setObjectName(u"partnerEntry"_s);
    // Bound to the object name because the labels inside are QFrames too and would each get a
    // border of their own.
    card->setStyleSheet(u"QFrame#partnerEntry { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    auto *padding = new QVBoxLayout(card);
    padding->setContentsMargins(14, 14, 14, 14);
    padding->addWidget(content);
    return card;
}

} // namespace

AllocationTabBody::AllocationTabBody(const LeadDetails &lead, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(u"allocationBody"_s);
    prepareScroll(this);
    // One slot holds the whole tab, so the change between the placeholder and the list of
    // partners, in either direction, is just another build.
    m_slot = new LeadSlot(
        [](const LeadDetails &shown) -> QWidget * {
            const QList<QJsonObject> assignments = assignmentObjects(shown.partnerAssignments);
            if (assignments.isEmpty())
                return new PlaceholderTab(Glyph::Groups, u"No allocations yet"_s);
            QVBoxLayout *column = nullptr;
            QWidget *holder = transparentColumn(column, 16, 12);
            for (const QJsonObject &assignment : assignments)
                column->addWidget(partnerEntry(PartnerView::from(assignment)));
            // Takes up the spare height, so a few cards stay at the top instead of being spread
            // over the tab.
            column->addStretch(1);
            return holder;
        },
        sameBy<LeadDetails>([](const LeadDetails &l) { return std::tie(l.partnerAssignments); }));
    m_slot->showRecord(lead);
    // setWidget switches on the background filling of the widget it receives, so switching it off
    // has to come after this call.
    setWidget(m_slot);
    // The scroll area fills the widget it is given with the window's grey;
    // the cards stand on the middle column's white like the other tabs.
    m_slot->setAutoFillBackground(false);
}

void AllocationTabBody::setLead(const LeadDetails &lead)
{
    m_slot->showRecord(lead);
}

// ---- Activity log ----------------------------------------------------------

LogsTabBody::LogsTabBody(LeadLogFeed &logs, QWidget *parent)
    : LogFeedView(logs,
                  {.emptyText = u"No activity logs yet"_s,
                   .empty = [](const QString &text) -> QWidget * { return new PlaceholderTab(Glyph::History, text); }},
                  [](const QList<LeadLog> &entries) -> QWidget * {
        // The build returns a scroll area of its own, and the update function below is later given
        // this same widget. Keeping it is what preserves the scroll position.
        auto *area = prepareScroll(new QScrollArea);
        QVBoxLayout *column = nullptr;
        QWidget *holder = transparentColumn(column, 16, 4);
        column->addStretch(1);
        area->setWidget(holder);
        // The rows are kept by entry, so a reload that brings a new entry
        // leaves the others (and where the tab is scrolled to) alone.
        (new LogRowsKeeper(column, area))->rows.update(entries);
        return area;
    }, parent,
    [](QWidget *content, const QList<LeadLog> &entries) {
        // Looks for the keeper among the direct children, where the build function put it by
        // naming the area as its owner. The class has no Q_OBJECT macro, so dynamic_cast is used
        // in place of qobject_cast.
        for (QObject *child : content->children()) {
            if (auto *keeper = dynamic_cast<LogRowsKeeper *>(child)) {
                keeper->rows.update(entries);
                return true;
            }
        }
        // Without a keeper nothing has been updated, and false makes LogFeedView build the content
        // anew.
        return false;
    })
{
    setObjectName(u"logsBody"_s);
}

// ---- Tabs ------------------------------------------------------------------

QWidget *createTabBody(LeadTab tab, const LeadsController &controller, const LeadDetails &lead, LeadLogFeed &logs,
                       std::function<void()> onSaved)
{
    // Each case returns a new widget without a parent, which the caller has to place. `logs` must
    // outlive the overview and the log tab, because both keep a reference to it.
    switch (tab) {
    case LeadTab::overview:
        return new OverviewBody(controller, lead, logs, std::move(onSaved));
    case LeadTab::engagement:
        // This page is fixed: it uses neither the lead nor the feed.
        return new PlaceholderTab(Glyph::BarChart, u"No engagement audit yet"_s);
    case LeadTab::allocation:
        return new AllocationTabBody(lead);
    case LeadTab::logs:
        return new LogsTabBody(logs);
    // The page receives the lead's id, as text, and the email as they are at this moment. They are
    // passed by value, so a later change of the lead does not reach it through these arguments.
    case LeadTab::meeting:
        // The meetings feature's scheduler panel; until it registers one the
        // shell's "not available yet" page stands in.
        return ShellPages::create(kMeetingSchedulerPageId, u"Meeting"_s,
                                  {{kMeetingSourceTypeArg, u"lead"_s},
                                   {kMeetingSourceIdArg, QString::number(lead.id)},
                                   {kMeetingEmailArg, lead.email}});
    }
    // Reached only with a value that no case names; the caller then gets a null pointer.
    return nullptr;
}

} // namespace lead_profile
