/*
 * Builds the scrolling overview page of one lead: recent activity on top, then titled panels of
 * fields, switches and linked records. setLead() hands a changed record to rebuild(), where the
 * panel builders make fresh panels and report the rows they placed, and addSection() compares
 * those rows with the last build and keeps the old widgets when they match. The activity box is
 * refreshed apart from that, by rebuildActivity(), when the controller's log state changes.
 * updatePinned() follows scrolling and layout to hold the current section's title at the top. Taps
 * leave the shown values alone: they go to the controller, a picker or a form, and the page
 * changes once a new record reaches setLead().
 */
#include "app/lead_screens/mobile/lead_overview_tab.h"

#include "app/core/session_cache.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/mobile/lead_association_sources.h"
#include "app/lead_screens/mobile/lead_log_entry_view.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/leads/leads_controller.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_mobile;
namespace json = platform::json;

namespace {

// A plain QWidget paints no background of its own, so the palette colour shows only because
// autoFillBackground is on. With a null parent the caller owns the panel until addSection() adopts
// or deletes it.
QWidget *whitePanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

// Side margins scale with the screen while the vertical ones are fixed pixels. The layout is
// installed on the panel, which is what lets businessPanel() fetch it back with panel->layout()
// and add more rows.
QVBoxLayout *panelLayout(QWidget *panel)
{
    const ScreenScale &s = ScreenScale::current();
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(qRound(s.w(16)), 8, qRound(s.w(16)), 12);
    column->setSpacing(10);
    return column;
}

// A present value as text; none when the key is absent or null.
std::optional<QString> present(const QJsonObject &map, QStringView key)
{
    // QJsonObject::value() gives Undefined for an absent key and Null for an explicit null, and
    // both become none. An empty string still counts as present, so callers that want no blank
    // text test for it themselves.
    const QJsonValue value = map.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return json::toText(value);
}

// Rows of an info map: only keys present with a non-empty text.
QList<std::pair<QString, QString>> mapRows(const QJsonObject &map,
                                           const QList<std::pair<QString, QString>> &captionsAndKeys)
{
    // The order of captionsAndKeys is the order on screen. For example {"email": "", "phone":
    // "123"} asked for Email and Phone gives the single row Phone = 123.
    QList<std::pair<QString, QString>> rows;
    for (const auto &[caption, key] : captionsAndKeys) {
        if (const auto text = present(map, key); text && !text->isEmpty())
            rows.append({caption, *text});
    }
    return rows;
}

// The look of a panel with no linked record: a grey picture over a grey line.
void addNothingLinked(QVBoxLayout *column, QWidget *panel, DtGlyph glyph, const QString &text)
{
    column->addWidget(dtGlyphView(glyph, QColor(0xB0, 0xB8, 0xC4), 36, panel), 0, Qt::AlignHCenter);
    column->addWidget(textLabel(text, AppTextStyle::text14StyleW500().withColor(kGrey), panel), 0, Qt::AlignHCenter);
}

// A linked record: its bold heading over its caption-value rows.
void addLinkedRecord(QVBoxLayout *column, QWidget *panel, const QString &heading, const QString &headingName,
                     const QList<std::pair<QString, QString>> &rows, QList<std::pair<QString, QString>> &shown)
{
    auto *headingLabel = textLabel(heading, AppTextStyle::text16StyleW600().withColor(kDark), panel);
    headingLabel->setObjectName(headingName);
    column->addWidget(headingLabel);
    for (const auto &[caption, value] : rows) {
        column->addWidget(new LabeledValue(caption, value, std::nullopt, true, nullptr, panel));
        // What is placed is also reported, since `shown` becomes part of the section's key. A row
        // that was displayed but not reported could change without the panel being replaced.
        shown.append({caption, value});
    }
}

} // namespace

const QList<std::pair<QString, QString>> &LeadOverviewTab::businessSwitches()
{
    // Each key does three jobs: it is the object name of its ToggleSwitch, its key in m_switches
    // and the flag name passed to setBusinessFlag(). The list order is the display order.
    static const QList<std::pair<QString, QString>> switches{
        {u"Address Shared"_s, u"address_shared"_s},
        {u"Aadhar Shared"_s, u"aadhar_shared"_s},
        {u"Pan Shared"_s, u"pan_shared"_s},
        {u"OGT Completed"_s, u"ogt_completed"_s},
        {u"Documentation Completed"_s, u"documentation_completed"_s},
        {u"No Show"_s, u"no_show"_s},
    };
    return switches;
}

LeadOverviewTab::LeadOverviewTab(const LeadDetails &lead, qint64 leadId, QWidget *parent)
    : QWidget(parent), m_lead(lead), m_leadId(leadId)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"overviewList"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always scrollable, also when the content is shorter than the view.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(m_scroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePinned(); });

    // The controller is optional. Without one the page still shows the record, but the activity
    // box stays empty and the switches do nothing when tapped.
    if (LeadsController *leads = controller()) {
        leads->leadLogs.watch(this, [this] { rebuildActivity(); });
        leads->isLoadingLogs.watch(this, [this] { rebuildActivity(); });
        leads->logsError.watch(this, [this] { rebuildActivity(); });
    }
    // buildContent() has to come first: rebuild() works on m_layout and gives its widgets to
    // m_content and to the viewport of m_scroll.
    buildContent();
    rebuild();
}

LeadsController *LeadOverviewTab::controller() const
{
    return platform::Locator::instance().tryFind<LeadsController>();
}

void LeadOverviewTab::setLead(const LeadDetails &lead)
{
    // An equal record is dropped before any panel is made, so repeated deliveries of the same data
    // cost one comparison.
    if (lead == m_lead)
        return;
    m_lead = lead;
    rebuild();
}

// The page's frame, made once: the content, the recent-activity heading and
// its box, the sections' column.
void LeadOverviewTab::buildContent()
{
    const ScreenScale &s = ScreenScale::current();
    // Created without a parent; setWidget() at the end of this method hands it to the scroll area,
    // which owns it from then on.
    m_content = new QWidget;
    m_content->setObjectName(u"overviewContent"_s);
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, kPage);
    m_content->setPalette(palette);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 12, 0, 0);
    m_layout->setSpacing(0);

    auto *recent = textLabel(u"Recent Activities"_s, AppTextStyle::text16StyleW600().withColor(kDark), m_content);
    recent->setContentsMargins(qRound(s.w(16)), 0, qRound(s.w(16)), 8);
    // The heading and the activity box must stay the first two layout items. rebuild() empties the
    // layout from index 2 on, so another fixed item here needs that index raised with it.
    m_layout->addWidget(recent);
    m_activityBox = new QWidget(m_content);
    m_activityBox->setObjectName(u"activityBox"_s);
    auto *boxLayout = new QVBoxLayout(m_activityBox);
    boxLayout->setContentsMargins(qRound(s.w(16)), 0, qRound(s.w(16)), 16);
    m_layout->addWidget(m_activityBox);
    buildActivityBox();
    rebuildActivity();
    m_scroll->setWidget(m_content);
}

void LeadOverviewTab::rebuild()
{
    // The content, the activity box and every section whose values did not
    // change stay; the scroll position stays with them.
    m_reusable = std::move(m_sections);
    // A moved-from list has no promised content, so it is cleared explicitly before addSection()
    // appends to it. The switch map is emptied as well, because its toggles may belong to panels
    // that are about to go.
    m_sections.clear();
    m_switches.clear();
    const ScreenScale &s = ScreenScale::current();
    // Everything under the activity box leaves the layout (its widgets stay
    // alive) and goes back in order below.
    while (m_layout->count() > 2)
        delete m_layout->takeAt(2);

    const LeadDetails &l = m_lead;
    // A record without a deleted value counts as not deleted, which shows "No" and leaves out the
    // "Deleted On" row.
    const bool deleted = l.deleted.value_or(false);

    QList<std::pair<QString, QString>> shown;
    QList<std::pair<QString, QString>> highlights{
        {u"Created On"_s, formatDateTimeReadable(l.createdOn)},
        {u"Updated At"_s, formatDateTimeReadable(l.updatedAt)},
        {u"Deleted"_s, deleted ? u"Yes"_s : u"No"_s},
    };
    if (deleted)
        highlights.append({u"Deleted On"_s, formatDateTimeReadable(l.deletedOn)});
    QWidget *panel = fieldPanel(highlights, shown);
    addSection(u"Data Highlights"_s, {}, false, panel, shown);

    shown.clear();
    panel = businessPanel(shown);
    addSection(u"Business Information"_s, {}, false, panel, shown);

    shown.clear();
    const QString email = l.email;
    QWidget *badge = nullptr;
    // Reset first, so that a lead without an email address does not keep the badge text of the
    // record before it.
    m_emailBadge.clear();
    if (!email.isEmpty()) {
        // The comparison ignores case, so "VERIFIED" counts. A missing status and any other text
        // both give "Unverified".
        const bool verified = l.emailStatus && l.emailStatus->toLower() == u"verified";
        m_emailBadge = verified ? u"Verified"_s : u"Unverified"_s;
        // The badge has no parent yet. fieldPanel() takes it over and either places it in the
        // email row or deletes it.
        badge = new Badge(m_emailBadge, verified ? kGreen : kGrey, nullptr, true);
        badge->setObjectName(u"emailBadge"_s);
    }
    panel = fieldPanel({{u"First Name"_s, l.name},
                        {u"Last Name"_s, l.lastName.value_or(QString())},
                        {u"Email ID"_s, email},
                        {u"Secondary Email"_s, l.secondaryEmail},
                        {u"Tertiary Email"_s, l.tertiaryEmail},
                        {u"Seniority"_s, l.seniority},
                        {u"Department"_s, l.department},
                        {u"Title"_s, l.title},
                        {u"Mobile Phone"_s, l.mobilePhone},
                        {u"Country"_s, l.country},
                        {u"State"_s, l.state},
                        {u"City"_s, l.city}},
                       shown, badge);
    // The badge text goes into the key through the extra list because it is not among the reported
    // rows. Without it, a change from "Unverified" to "Verified" with the same address would match
    // the old key and leave the old badge on screen.
    addSection(u"Basic Information"_s, [this] { openSheet(int(LeadFieldGroup::BasicInfo)); }, false, panel, shown,
               {m_emailBadge});

    // Shared by the plain field groups: one call makes the panel, collects its rows and adds the
    // section. The edit action captures the group by value, since it runs long after this lambda
    // is gone.
    const auto group = [this](const QString &title, LeadFieldGroup fieldGroup,
                              const QList<std::pair<QString, QString>> &rows) {
        QList<std::pair<QString, QString>> groupShown;
        QWidget *groupPanel = fieldPanel(rows, groupShown);
        addSection(title, [this, fieldGroup] { openSheet(int(fieldGroup)); }, false, groupPanel, groupShown);
    };
    group(u"Professional Details"_s, LeadFieldGroup::ProfessionalDetails,
          {{u"Company Name"_s, l.company},
           {u"Industry"_s, l.industry},
           {u"Employees"_s, l.employees},
           {u"Company Phone"_s, l.companyPhone},
           {u"Company Country"_s, l.companyCountry},
           {u"Company State"_s, l.companyState},
           {u"Company City"_s, l.companyCity},
           {u"Company Address"_s, l.companyAddress}});
    group(u"Social Media Links"_s, LeadFieldGroup::SocialMedia,
          {{u"Personal LinkedIn"_s, l.personLinkedinUrl},
           {u"Company LinkedIn"_s, l.companyLinkedinUrl},
           {u"Facebook"_s, l.facebookUrl},
           {u"Twitter"_s, l.twitterUrl},
           {u"Website"_s, l.website}});
    group(u"Technologies"_s, LeadFieldGroup::Technologies, {{u"Technologies"_s, l.technologies}});
    group(u"Lead Engagement"_s, LeadFieldGroup::Engagement,
          {{u"Stage"_s, l.stage},
           {u"Lists"_s, l.lists},
           {u"Keywords"_s, l.keywords},
           {u"SEO Description"_s, l.seoDescription}});
    group(u"Financial Information"_s, LeadFieldGroup::FinancialInfo,
          {{u"Annual Revenue"_s, l.annualRevenue},
           {u"Total Funding"_s, l.totalFunding},
           {u"Latest Funding"_s, l.latestFunding},
           {u"Latest Funding Amount"_s, l.latestFundingAmount}});
    group(u"Retail Information"_s, LeadFieldGroup::RetailInfo, {{u"Retail Locations"_s, l.retailLocations}});

    shown.clear();
    panel = companyPanel(shown);
    // A linked record gives an "Edit" action that opens its form, an unlinked one gives "Add" with
    // a plus and opens the picker. companyPanel() must have run before addSection(), as it sets
    // the m_companyCard that is passed along to tell one heading from another.
    const bool hasCompany = l.associatedCompanyInfo.has_value();
    addSection(u"Associated Company"_s,
               hasCompany ? std::function<void()>([this] { editLinkedCompany(); })
                          : std::function<void()>([this] { associateCompany(); }),
               !hasCompany, panel, shown, {m_companyCard});
    shown.clear();
    panel = contactPanel(shown);
    const bool hasContact = l.associatedContactInfo.has_value();
    addSection(u"Associated Contacts"_s,
               hasContact ? std::function<void()>([this] { editLinkedContact(); })
                          : std::function<void()>([this] { associateContact(); }),
               !hasContact, panel, shown, {m_contactCard});

    // What is still in m_reusable matched nothing in this build. Its widgets are already out of
    // the layout but would stay visible at their old place until deleteLater() takes effect, so
    // they are hidden at once. The deferred deletion also allows for a rebuild that starts from a
    // signal of one of them.
    for (const Section &gone : std::as_const(m_reusable)) {
        for (QWidget *widget : {static_cast<QWidget *>(gone.bar), static_cast<QWidget *>(gone.pinned), gone.panel.data()}) {
            if (widget) {
                widget->hide();
                widget->deleteLater();
            }
        }
    }
    m_reusable.clear();
    // Room below the last section, followed by a stretch that takes the spare height when the
    // content is shorter than the view, so the sections keep their own height.
    m_layout->addSpacing(qRound(s.h(80)));
    m_layout->addStretch(1);
    // The bars have their new positions only after the layout has run, so pinning waits for the
    // event loop. With `this` as context the call is dropped if the tab is destroyed first.
    QTimer::singleShot(0, this, [this] { updatePinned(); });
}

// Takes ownership of `panel`: it is either adopted by m_content or deleted when a kept section
// serves instead. An empty editAction gives a title bar without an action.
void LeadOverviewTab::addSection(const QString &title, std::function<void()> editAction, bool addStyle,
                                 QWidget *panel, QList<std::pair<QString, QString>> rows, const QStringList &extra)
{
    // The key holds all that can differ in the look and in the kind of action. A lead without a
    // company gives {"Associated Company", "add", "No company associated"}; once one is linked,
    // "add" becomes "edit" and its name and rows follow, so the section is built anew. Anything
    // new that a panel displays has to reach the key through rows or extra.
    QStringList key{title, editAction ? (addStyle ? u"add"_s : u"edit"_s) : QString()};
    for (const auto &[caption, value] : rows)
        key << caption << value;
    key << extra;
    for (qsizetype i = 0; i < m_reusable.size(); ++i) {
        const Section &kept = m_reusable.at(i);
        // A section is also passed over when its bar or panel no longer exists. A kept one retains
        // its old tap handler, which stays correct because the handlers read m_lead when tapped,
        // not when built.
        if (kept.key != key || !kept.bar || !kept.panel)
            continue;
        delete panel; // the one made for this build, not needed
        m_layout->addWidget(kept.bar);
        m_layout->addWidget(kept.panel);
        m_layout->addSpacing(8);
        // businessPanel() has just registered the toggles of the panel deleted above. Inserting
        // the kept toggles under the same object names replaces those entries, which would
        // otherwise point at destroyed widgets.
        for (ToggleSwitch *toggle : kept.panel->findChildren<ToggleSwitch *>())
            m_switches.insert(toggle->objectName(), toggle);
        // `kept` refers to an element inside m_reusable, so it must not be used after takeAt()
        // removes that element. Taking it out also keeps it from the clean-up at the end of
        // rebuild().
        m_sections.append(m_reusable.takeAt(i));
        return;
    }
    std::optional<SectionHeaderBar::Action> action;
    if (editAction)
        action = SectionHeaderBar::Action{addStyle ? u"Add"_s : u"Edit"_s, addStyle, editAction};
    Section section;
    section.title = title;
    section.bar = new SectionHeaderBar(title, action, m_content);
    // The twin bar is a child of the viewport rather than of the content, so it does not move with
    // scrolling. Both carry the same title and action, and the twin stays hidden until
    // updatePinned() needs it.
    section.pinned = new SectionHeaderBar(title, action, m_scroll->viewport());
    section.pinned->setObjectName(u"pinnedHeader"_s);
    section.pinned->hide();
    section.panel = panel;
    section.rows = std::move(rows);
    section.key = std::move(key);
    m_layout->addWidget(section.bar);
    panel->setParent(m_content);
    m_layout->addWidget(panel);
    m_layout->addSpacing(8);
    m_sections.append(section);
}

// Makes one row for each field that has a value and reports it in `shown` with the text as
// displayed. emailTrailing belongs to this method from the call on, and may be null.
QWidget *LeadOverviewTab::fieldPanel(const QList<std::pair<QString, QString>> &rows,
                                     QList<std::pair<QString, QString>> &shown, QWidget *emailTrailing)
{
    QWidget *panel = whitePanel(nullptr);
    QVBoxLayout *column = panelLayout(panel);
    for (const auto &[caption, raw] : rows) {
        const QString value = getDisplayValue(raw);
        if (value == u"Not Available")
            continue; // an empty field takes no room at all
        QWidget *trailing = nullptr;
        // The swap gives the badge to the email row and leaves emailTrailing null, so the delete
        // after the loop does nothing. When the email row is skipped, that delete frees the badge.
        if (caption == u"Email ID")
            std::swap(trailing, emailTrailing);
        column->addWidget(new LabeledValue(caption, value, std::nullopt, true, trailing, panel));
        shown.append({caption, value});
    }
    delete emailTrailing; // not placed
    return panel;
}

QWidget *LeadOverviewTab::businessPanel(QList<std::pair<QString, QString>> &shown)
{
    const std::optional<BusinessInfo> &info = m_lead.businessInfo;
    // Without business info both texts are empty and their rows drop out, while the switches below
    // are still shown, all off.
    QWidget *panel = fieldPanel({{u"Assigned At"_s, info ? formatDateTimeReadable(info->assignedAt) : QString()},
                                 {u"Remarks"_s, info ? info->remarks.value_or(QString()) : QString()}},
                                shown);
    auto *column = static_cast<QVBoxLayout *>(panel->layout());
    // Keys not compared here end at noShow, so a further entry in businessSwitches() needs a
    // branch of its own.
    const auto flagOf = [&info](const QString &key) {
        if (!info)
            return false;
        if (key == u"address_shared")
            return info->addressShared;
        if (key == u"aadhar_shared")
            return info->aadharShared;
        if (key == u"pan_shared")
            return info->panShared;
        if (key == u"ogt_completed")
            return info->ogtCompleted;
        if (key == u"documentation_completed")
            return info->documentationCompleted;
        return info->noShow;
    };
    for (const auto &[label, key] : businessSwitches()) {
        auto *row = new QHBoxLayout;
        row->addWidget(textLabel(label, AppTextStyle::text14StyleW500().withColor(kDark), panel), 1);
        const bool on = flagOf(key);
        auto *toggle = new ToggleSwitch(on, panel);
        toggle->setObjectName(key);
        // `on` is the value at build time and a tap asks for its opposite. With pan_shared off, a
        // tap sends true and the switch stays off; when the record returns with it on, the
        // reported row changes from "off" to "on", the key no longer matches and a new toggle is
        // built that sends false.
        connect(toggle, &ToggleSwitch::clicked, this, [this, key, on] { setBusinessFlag(key, !on); });
        row->addWidget(toggle);
        column->addLayout(row);
        m_switches.insert(key, toggle);
        // The state is reported as a row so that it enters the section's key; this keeps the
        // captured `on` of a reused toggle equal to the record's value.
        shown.append({label, on ? u"on"_s : u"off"_s});
    }
    return panel;
}

QWidget *LeadOverviewTab::companyPanel(QList<std::pair<QString, QString>> &shown)
{
    QWidget *panel = whitePanel(nullptr);
    QVBoxLayout *column = panelLayout(panel);
    if (!m_lead.associatedCompanyInfo) {
        m_companyCard = u"No company associated"_s;
        addNothingLinked(column, panel, DtGlyph::Building, m_companyCard);
        return panel;
    }
    const QJsonObject &company = *m_lead.associatedCompanyInfo;
    // company_name is used only when name is absent or null, and "Not Available" only when both
    // are.
    m_companyCard = present(company, u"name")
                        .value_or(present(company, u"company_name").value_or(u"Not Available"_s));
    addLinkedRecord(column, panel, m_companyCard, u"companyHeading"_s,
                    mapRows(company, {{u"Website"_s, u"website"_s},
                                      {u"Contact Person"_s, u"contact_person"_s},
                                      {u"Email"_s, u"email"_s},
                                      {u"Phone"_s, u"phone"_s}}),
                    shown);
    return panel;
}

QWidget *LeadOverviewTab::contactPanel(QList<std::pair<QString, QString>> &shown)
{
    QWidget *panel = whitePanel(nullptr);
    QVBoxLayout *column = panelLayout(panel);
    if (!m_lead.associatedContactInfo) {
        m_contactCard = u"No contact associated"_s;
        addNothingLinked(column, panel, DtGlyph::Person, m_contactCard);
        return panel;
    }
    const QJsonObject &contact = *m_lead.associatedContactInfo;
    QString heading = present(contact, u"name").value_or(QString());
    // The last name is joined with a space only when it has text, so a contact with just a first
    // name gets no trailing blank. If nothing but blanks results, the heading reads "Not
    // Available".
    if (const auto last = present(contact, u"last_name"); last && !last->isEmpty())
        heading += u' ' + *last;
    m_contactCard = heading.trimmed().isEmpty() ? u"Not Available"_s : heading;
    QList<std::pair<QString, QString>> rows =
        mapRows(contact, {{u"Title"_s, u"title"_s}, {u"Company"_s, u"company"_s}, {u"Email"_s, u"email"_s}});
    // The mobile phone when the contact has that key at all, else the corporate one.
    const QString phoneKey = contact.contains(u"mobile_phone") ? u"mobile_phone"_s : u"corporate_phone"_s;
    // The key is chosen by presence, not by value: a contact whose mobile_phone is null or empty
    // gets no Phone row, even with a corporate phone set.
    rows.append(mapRows(contact, {{u"Phone"_s, phoneKey}}));
    addLinkedRecord(column, panel, m_contactCard, u"contactHeading"_s, rows, shown);
    return panel;
}

// The box of the log's entries, made once: a reload updates its rows by
// entry, so the list keeps its scroll position.
void LeadOverviewTab::buildActivityBox()
{
    auto *layout = static_cast<QVBoxLayout *>(m_activityBox->layout());
    m_activityStateView = new KeptSection(m_activityBox);
    layout->addWidget(m_activityStateView);
    m_entriesFrame = new QFrame(m_activityBox);
    m_entriesFrame->setObjectName(u"activityFrame"_s);
    m_entriesFrame->setStyleSheet(u"#activityFrame { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    // The frame keeps this height however many entries there are; longer logs scroll inside it,
    // apart from the page.
    m_entriesFrame->setFixedHeight(300);
    auto *frameLayout = new QVBoxLayout(m_entriesFrame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    m_entriesScroll = new QScrollArea(m_entriesFrame);
    m_entriesScroll->setObjectName(u"activityList"_s);
    m_entriesScroll->setWidgetResizable(true);
    m_entriesScroll->setFrameShape(QFrame::NoFrame);
    m_entriesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box's own white shows through the list.
    m_entriesScroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget, QScrollArea > QWidget > QWidget "
                                   "{ background: transparent; border: none; }"_s);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(12, 12, 12, 12);
    listLayout->setSpacing(16);
    // Takes up the spare height when there are few entries, so they are not stretched to fill the
    // frame.
    listLayout->addStretch(1);
    m_entriesScroll->setWidget(list);
    frameLayout->addWidget(m_entriesScroll);
    layout->addWidget(m_entriesFrame);
    m_entriesFrame->hide();
    // The row factory below is kept with m_entryRows and uses the list as parent for each row. A
    // guarded pointer turns null if the list is destroyed, where a raw one would dangle.
    QPointer<QWidget> listRef(list);
    m_entryRows = std::make_unique<KeyedRows<QString, LeadLog>>(
        listLayout,
        [](const LeadLog &entry) {
            // An entry is identified by its time, action and performer's name. The control
            // character between them keeps the parts apart: without it "ab" + "c" and "a" + "bc"
            // would give the same key.
            return entry.timestamp + u'\x1f' + entry.action + u'\x1f' + entry.performedBy.name;
        },
        [listRef](const LeadLog &entry) -> QWidget * {
            return new LeadLogEntryView(entry, isOwnEntry(entry, SessionCache::userName), LeadLogEntryView::Look::Overview,
                                        defaultBubbleWidth(), listRef);
        });
}

// Picks one of four states: entries, spinner, failed or empty. It runs for each change of the log,
// the loading flag and the error, so one load can call it several times; m_shownActivity remembers
// what is displayed and lets repeats return early.
void LeadOverviewTab::rebuildActivity()
{
    if (!m_activityBox)
        return;
    LeadsController *leads = controller();
    // This lead's own entries only, never another lead's log held before. A
    // reload keeps them on screen (with the list's scroll position) until
    // its answer, and an answer with the same builds nothing anew.
    const QList<LeadLog> entries = leads ? leads->logsOf(m_leadId) : QList<LeadLog>();
    // The spinner is for a first load only. With entries already held, loading does not count as
    // waiting.
    const bool waiting = leads && leads->isLoadingLogs() && entries.isEmpty();
    // A failed load of this lead's log tells why, never an empty box.
    const QString failure = leads && entries.isEmpty() ? leads->logsFailureOf(m_leadId).value_or(QString()) : QString();
    if (m_shownActivity && *m_shownActivity == std::tuple{waiting, failure, entries})
        return;
    // Reached with entries held and a load running. The check on m_shownActivity lets the very
    // first call through, so that entries held from before appear at once instead of leaving the
    // box blank. The change of the loading flag at the end of the load calls this method again.
    if (leads && leads->isLoadingLogs() && !waiting && m_shownActivity)
        return; // the held entries stay until the answer
    m_shownActivity = std::tuple{waiting, failure, entries};
    if (!entries.isEmpty()) {
        m_activityState = u"entries"_s;
        m_activityStateView->hide();
        m_entriesFrame->show();
        m_entryRows->update(entries);
        m_activityEntries = int(entries.size());
        return;
    }
    m_entriesFrame->hide();
    // The rows are dropped along with hiding the frame, so old entries cannot reappear when it is
    // next shown.
    m_entryRows->update({});
    m_activityEntries = 0;
    // The order decides: loading wins over a failure, and "empty" remains only when there is
    // neither.
    m_activityState = waiting ? u"spinner"_s : failure.isEmpty() ? u"empty"_s : u"failed"_s;
    // Undoes the hide() of the entries branch. The show() on the next line is another function,
    // which takes a key and a builder.
    m_activityStateView->setVisible(true);
    // The key joins the state with the failure text, so two failures with different reasons get
    // different keys. The builder captures local variables by reference and therefore must not be
    // kept or run after this method returns.
    m_activityStateView->show((m_activityState + u'\x1f' + failure).toUtf8(), [&]() -> QWidget * {
        if (waiting) {
            auto *holder = new QWidget;
            auto *column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            auto *spinner = new LoadingSpinner(holder);
            spinner->setDiameter(28);
            spinner->setColor(kBlue);
            column->addWidget(spinner, 0, Qt::AlignCenter);
            return holder;
        }
        auto *frame = new QFrame;
        frame->setObjectName(u"activityFrame"_s);
        frame->setStyleSheet(u"#activityFrame { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
        frame->setFixedHeight(200);
        auto *frameLayout = new QVBoxLayout(frame);
        if (!failure.isEmpty()) {
            auto *why = new QLabel(failure, frame);
            why->setObjectName(u"activityFailure"_s);
            // Plain text keeps markup characters in the message from being read as rich text,
            // which QLabel would otherwise detect by itself.
            why->setTextFormat(Qt::PlainText);
            why->setWordWrap(true);
            why->setAlignment(Qt::AlignCenter);
            why->setStyleSheet(u"color: #DB0000;"_s);
            frameLayout->addWidget(why, 0, Qt::AlignCenter);
        } else {
            frameLayout->addWidget(dtGlyphView(DtGlyph::Activity, QColor(0xB0, 0xB8, 0xC4), 40, frame), 0, Qt::AlignCenter);
        }
        return frame;
    });
}

// Shows at most one pinned bar, that of the last section whose own bar has reached or passed the
// top of the view. Bar positions are in content coordinates, the same scale as the scroll value.
// Above the first section `current` stays -1 and all the pinned bars are hidden.
void LeadOverviewTab::updatePinned()
{
    const int offset = m_scroll->verticalScrollBar()->value();
    qsizetype current = -1;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (m_sections.at(i).bar && m_sections.at(i).bar->y() <= offset)
            current = i;
    }
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        SectionHeaderBar *pinned = m_sections.at(i).pinned;
        if (!pinned)
            continue;
        if (i != current) {
            pinned->hide();
            continue;
        }
        const int height = m_sections.at(i).bar->height();
        int y = 0;
        // The next section's bar pushes the pinned one out. With bars 48 high and the next at 700,
        // scrolling to 600 gives min(0, 52) = 0, fully visible; 670 gives -18, so it slides up 18
        // pixels; at 700 the next section becomes current and is pinned at 0.
        if (i + 1 < m_sections.size() && m_sections.at(i + 1).bar)
            y = std::min(0, m_sections.at(i + 1).bar->y() - offset - height);
        pinned->setGeometry(0, y, m_scroll->viewport()->width(), height);
        pinned->show();
        // The bar and the scrolled content are siblings in the viewport, so it has to be raised to
        // be drawn above the content.
        pinned->raise();
    }
}

void LeadOverviewTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pinned bar spans the view; the layout settles first.
    QTimer::singleShot(0, this, [this] { updatePinned(); });
}

QStringList LeadOverviewTab::sectionTitles() const
{
    QStringList titles;
    for (const Section &section : m_sections)
        titles.append(section.title);
    return titles;
}

// Gives the captions as recorded when the section was built: fields left out for lack of a value
// do not appear, the business switches do. An unknown title gives an empty list.
QStringList LeadOverviewTab::rowCaptions(const QString &sectionTitle) const
{
    QStringList captions;
    for (const Section &section : m_sections) {
        if (section.title == sectionTitle) {
            for (const auto &row : section.rows)
                captions.append(row.first);
        }
    }
    return captions;
}

// A switch reads as "on" or "off". An empty result means that the section or the caption was not
// found, as fields without a value have no row.
QString LeadOverviewTab::rowValue(const QString &sectionTitle, const QString &caption) const
{
    for (const Section &section : m_sections) {
        if (section.title != sectionTitle)
            continue;
        for (const auto &row : section.rows) {
            if (row.first == caption)
                return row.second;
        }
    }
    return {};
}

// Returns the button of the bar that scrolls with the content, not that of its pinned twin. It may
// be null, which sectionActionText() turns into an empty text.
QAbstractButton *LeadOverviewTab::sectionAction(const QString &sectionTitle) const
{
    for (const Section &section : m_sections) {
        if (section.title == sectionTitle && section.bar)
            return section.bar->actionButton();
    }
    return nullptr;
}

QString LeadOverviewTab::sectionActionText(const QString &sectionTitle) const
{
    QAbstractButton *button = sectionAction(sectionTitle);
    return button ? button->text() : QString();
}

// An unknown key gives null.
ToggleSwitch *LeadOverviewTab::businessSwitch(const QString &key) const { return m_switches.value(key); }
QString LeadOverviewTab::emailBadgeText() const { return m_emailBadge; }
QString LeadOverviewTab::companyCardText() const { return m_companyCard; }
QString LeadOverviewTab::contactCardText() const { return m_contactCard; }
QString LeadOverviewTab::activityState() const { return m_activityState; }
int LeadOverviewTab::activityEntryCount() const { return m_activityEntries; }

// isVisible() also requires the parents to be visible, so the result is empty while the tab itself
// is not on screen, even if a bar is pinned.
QString LeadOverviewTab::pinnedSection() const
{
    for (const Section &section : m_sections) {
        if (section.pinned && section.pinned->isVisible())
            return section.title;
    }
    return {};
}

// `group` is a LeadFieldGroup passed as an int. The sheet is given m_lead as it is at the time of
// the tap, so a section kept from an earlier build still edits current values.
void LeadOverviewTab::openSheet(int group)
{
    QPointer<LeadOverviewTab> alive(this);
    const qint64 leadId = m_leadId;
    // The reload runs even when this tab is gone by the time the sheet saves,
    // but not over another lead opened meanwhile: that page keeps its record
    // and its log.
    LeadEditors::openSheet(LeadFieldGroup(group), this, m_lead, [leadId] {
        // Looked up at the time of saving and not captured, since the controller may be gone by
        // then; in that case nothing is reloaded.
        auto *leads = platform::Locator::instance().tryFind<LeadsController>();
        if (!leads || leads->selectedLeadId() != leadId)
            return;
        leads->fetchLeadById(leadId);
        leads->fetchLeadLogs(leadId);
    });
}

// The key is taken by value so that the coroutine owns it across the suspension. No member is
// touched after the await, so the tab may be destroyed while the request runs.
QCoro::Task<void> LeadOverviewTab::setBusinessFlag(QString key, bool value)
{
    LeadsController *leads = controller();
    if (!leads)
        co_return;
    // The switch keeps the record's value; the reload after a success shows the new one.
    auto updating = leads->setBusinessFlag(m_leadId, std::move(key), value);
    co_await updating;
}

void LeadOverviewTab::associateCompany()
{
    QPointer<LeadOverviewTab> alive(this);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.iconPath = u"assets/svg/company.svg"_s;
    options.searchHint = u"Search companies..."_s;
    // Not awaited: the picker runs on by itself and reports through the confirm step.
    UnifiedPickerBottomSheet::show<QJsonObject>(
        this, lead_sources::companyLabel, lead_sources::companiesPage, pickerRecordId, false,
        [alive](QList<qint64> ids) -> QCoro::Task<void> {
            if (alive)
                co_await alive->linkCompany(std::move(ids));
        },
        u"Associate Company"_s, options);
}

void LeadOverviewTab::associateContact()
{
    QPointer<LeadOverviewTab> alive(this);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.iconPath = u"assets/svg/avatar.svg"_s;
    options.searchHint = u"Search contacts..."_s;
    UnifiedPickerBottomSheet::show<QJsonObject>(
        this, lead_sources::contactLabel, lead_sources::contactsPage, pickerRecordId, false,
        [alive](QList<qint64> ids) -> QCoro::Task<void> {
            if (alive)
                co_await alive->linkContact(std::move(ids));
        },
        u"Associate Contact"_s, options);
}

QCoro::Task<void> LeadOverviewTab::linkCompany(QList<qint64> ids) { co_await link(true, std::move(ids)); }
QCoro::Task<void> LeadOverviewTab::linkContact(QList<qint64> ids) { co_await link(false, std::move(ids)); }

// Shared by both kinds of link; `company` selects the request and the wording. Only the first id
// is used, and an empty selection ends here before any progress dialog opens.
QCoro::Task<void> LeadOverviewTab::link(bool company, QList<qint64> ids)
{
    LeadsController *leads = controller();
    if (!leads || ids.isEmpty())
        co_return;
    // Both the tab and the controller can be destroyed while the request is awaited, so each is
    // guarded and checked before further use. The lead id is copied for the same reason.
    QPointer<LeadOverviewTab> alive(this);
    QPointer<LeadsController> source(leads);
    const qint64 leadId = m_leadId;
    const QString what = company ? u"company"_s : u"contact"_s;
    bool linked = false;
    {
        // The inner scope ends the progress dialog as soon as the answer is in, before the toast
        // is shown and also on the early return below.
        BlockingProgress progress(this);
        auto linking = company ? leads->assignCompanyToLead(ids.first(), leadId)
                               : leads->assignContactToLead(ids.first(), leadId);
        linked = (co_await linking).ok();
    }
    if (!alive || !source)
        co_return;
    if (!linked) {
        customSnackBar(this, u"Failed to assign "_s + what, ToastType::failed);
        co_return;
    }
    customSnackBar(this, company ? u"Company assigned successfully"_s : u"Contact assigned successfully"_s,
                   ToastType::success);
    // Needed because the link was made by the controller's request and m_lead still holds the old
    // record; the card changes from "Add" to "Edit" only when the new one arrives.
    source->reloadShownLead(leadId);
}

// The id is read from the current record at the time of the tap. If there is no company, or its id
// cannot be read as an integer, the tap does nothing.
QCoro::Task<void> LeadOverviewTab::editLinkedCompany()
{
    const auto id = m_lead.associatedCompanyInfo ? json::toLooseInteger(m_lead.associatedCompanyInfo->value(u"id"))
                                                 : std::nullopt;
    if (!id)
        co_return;
    // Copied before the await: the tab may be gone when the form closes, so from there on only
    // this local and a fresh controller lookup are used.
    const qint64 leadId = m_leadId;
    co_await lead_sources::openCompanyForm(this, *id);
    if (auto *leads = platform::Locator::instance().tryFind<LeadsController>())
        leads->reloadShownLead(leadId);
}

QCoro::Task<void> LeadOverviewTab::editLinkedContact()
{
    const auto id = m_lead.associatedContactInfo ? json::toLooseInteger(m_lead.associatedContactInfo->value(u"id"))
                                                 : std::nullopt;
    if (!id)
        co_return;
    const qint64 leadId = m_leadId;
    co_await lead_sources::openContactForm(this, *id);
    // The reload does not depend on how the form ended, as its result is not examined here.
    // Without a controller it is skipped.
    if (auto *leads = platform::Locator::instance().tryFind<LeadsController>())
        leads->reloadShownLead(leadId);
}
