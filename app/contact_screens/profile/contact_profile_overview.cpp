/*
 * Lays out a contact's details as one scrolling column of titled sections. The constructor places
 * the recent-activity section itself and makes the rest from build functions held in slots, which
 * are filled at once from the first record. setContact later writes a new record into a shared
 * copy and hands it to the same slots. Actions made by the `editor` helper read that shared copy
 * when they are tapped. Activity lines take another path: the controller's log values are watched,
 * and a change runs fillRecent. Absent values travel as empty strings or null widgets, which the
 * row helpers accept.
 */
#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contact_screens/profile/contact_profile_pieces.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/contact_screens/profile/contact_logs_failure.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/link_launcher.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/profile_values.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/text_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_profile;

namespace contact_profile {

namespace {

// A tile of a contact channel or a social address: a tinted icon, the label
// over the value, and a tap that opens `link`. Blank values are pale and inert.
class ChannelTile : public QFrame
{
public:
    // `shown` decides whether the tile is live, not `link`. A social address that is just a scheme
    // shortens to nothing, so its tile turns pale and its link is dropped although it was not
    // empty.
    ChannelTile(Glyph glyph, const QColor &color, const QString &label, const QString &shown, const QString &link)
    {
        setObjectName(u"channelTile"_s);
        setProperty("label", label);
        // A blank tile carries kNoValue in this property, the same text its value label shows, and
        // not an empty string.
        setProperty("shown", shown.isEmpty() ? kNoValue : shown);
        const bool live = !shown.isEmpty();
        setStyleSheet(u"QFrame#channelTile { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(10);
        const QColor ink = live ? color : QColor(0xE2E8F0);
        row->addWidget(cpcTintedTile(glyph, ink, 32, 16));
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(textLabel(label, 11, QFont::Normal, colors::kMuted));
        QLabel *value = elidedLabel(live ? shown : kNoValue, 13, QFont::DemiBold, live ? colors::kInk : QColor(0xE2E8F0));
        value->setObjectName(u"channelValue"_s);
        text->addWidget(value);
        row->addLayout(text, 1);
        if (live) {
            row->addWidget(app_icon::view(u"open_in_new"_s, 13, colors::kFaint));
            setCursor(Qt::PointingHandCursor);
            // Stored in the live branch alone: an empty m_link is what isLive tests, and it makes
            // open do nothing on a blank tile.
            m_link = link;
        }
    }
    bool isLive() const { return !m_link.isEmpty(); }
    void open() const
    {
        if (isLive())
            LinkLauncher::open(m_link);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { open(); }

private:
    QString m_link;
};

QString cpcSocialShown(const QString &address)
{
    QString text = address.trimmed();
    text.remove(QRegularExpression(u"^https?://"_s, QRegularExpression::CaseInsensitiveOption));
    text.remove(QRegularExpression(u"^www\\."_s, QRegularExpression::CaseInsensitiveOption));
    return text;
}

// The record values of one section as "label → value" field rows.
struct CpcField {
    Glyph glyph;
    QString label;
    QString value;
};
// Serves the sections whose values are plain text. A section that needs a chip, a link or a dot in
// a row makes its OverviewFieldRow objects itself.
QWidget *cpcGrid(const QList<CpcField> &fields)
{
    QList<QWidget *> rows;
    for (const CpcField &f : fields)
        rows.append(new OverviewFieldRow(f.glyph, f.label, f.value));
    return new TwoColGrid(rows);
}

// An absent number becomes an empty string while a known zero becomes "0", so the two stay apart
// in the row.
QString cpcCount(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}


// The border is the text colour at alpha 77 of 255, about 30 %. cpcLeadIcon returns the pill it
// was given, so the object name set afterwards lands on the pill and not on its icon.
QWidget *cpcEnrichGroup(const QString &label, const QColor &color, const QColor &background)
{
    QLabel *pill = cpcLeadIcon(pillLabel(u"Enrich "_s + label, 11, color, background,
                                         QColor(color.red(), color.green(), color.blue(), 77)),
                               u"sparkle"_s, color);
    pill->setObjectName(u"enrichGroup"_s);
    return cpcDividedPill(pill, 4);
}

// Looks a code up in the option lists of HomeController; the flag picks the status list or the
// remark list. The match is exact, with no trimming or case folding, and the first hit wins. The
// result is empty when no controller is registered or no option matches, so callers need a
// fallback of their own.
QString cpcOptionLabel(bool callStatus, const QString &code)
{
    if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
        const auto &options = callStatus ? home->callStatusOptions : home->callRemarkOptions;
        for (const DropdownOptionModel &option : options.values())
            if (option.value == code)
                return option.label;
    }
    return {};
}

// Returns null for a blank label instead of an empty chip. The result is meant for cpcViewRow,
// which takes null.
QWidget *cpcChipOrDash(const QColor &color, Glyph glyph, const QString &label)
{
    if (label.trimmed().isEmpty())
        return nullptr;
    return cpcLeftAligned(new StatusChip(color, glyph, label));
}

// Chooses between two constructors of the row: one takes a widget, the other a text. A null view
// goes to the text one with an empty string, so the label keeps its row even when there is nothing
// to show beside it.
OverviewFieldRow *cpcViewRow(Glyph glyph, const QString &label, QWidget *view)
{
    return view ? new OverviewFieldRow(glyph, label, view) : new OverviewFieldRow(glyph, label, QString());
}

} // namespace

OverviewBody::OverviewBody(const ContactDetails &first, const ColumnContext &context, QWidget *parent)
    : QScrollArea(parent), m_contactId(first.id), m_controller(context.controller),
      m_record(std::make_shared<ContactDetails>(first))
{
    setObjectName(u"contactOverviewBody"_s);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 14);
    column->setContentsMargins(20, 20, 20, 20);
    // The edit actions hold this guarded pointer instead of `this`. QPointer turns null when the
    // widget is destroyed, and the actions test it before they open a drawer.
    QPointer<QWidget> self(this);
    // A copy, because the edit actions run long after the constructor has returned and `context`
    // is a reference to the caller's object. The build lambdas capture with [=], which copies what
    // such a reference refers to, so their later use of context.readOnly is sound as well.
    const auto refresh = context.refresh;
    // An edit opens on the record shown when it is tapped, whichever
    // sections were built again since.
    const auto editor = [self, record = m_record, refresh, readOnly = context.readOnly](auto open) -> std::function<void()> {
        // An empty std::function stands for "no edit" and is passed to the section in place of an
        // action.
        if (readOnly)
            return {};
        // The record is dereferenced inside this inner lambda, at the tap. Dereferencing it one
        // level further out would freeze the values of the moment the section was built.
        return [self, record, refresh, open] {
            if (self)
                open(*record, self.data(), refresh);
        };
    };
    // Sections appear in the order of these calls. The build must depend on its argument and not
    // on `first`, since it is run again for later records. The second callable names the values
    // that two records are compared on, so a field newly read by a build belongs in that list too.
    // Lists holding computed values use std::make_tuple, because std::tie can't bind to
    // temporaries.
    const auto add = [&](ContactSlot::Build build, ContactSlot::Same same) {
        cpcAddSlot(column, m_slots, std::move(build), std::move(same), first);
    };

    // 1. Recent Activity
    QWidget *recent = nullptr;
    // cpcBox makes the widget, points `recent` at it and returns its layout. fillRecent hands that
    // layout to the log lines, so it has to be set before the first fill. This section is not a
    // slot, and setContact leaves it alone.
    m_recent = cpcBox(recent, 10);
    column->addWidget(new OverviewSection(Glyph::Timeline, u"Recent Activity"_s, recent));

    // 2. Identity
    add([=](const ContactDetails &contact) -> QWidget * {
        QList<QWidget *> flags;
        // A flag the record doesn't carry counts as false here, so unknown and "no" look the same:
        // no chip.
        if (contact.verified.value_or(false))
            flags << new StatusChip(QColor(0x22C55E), Glyph::Verified, u"Verified"_s);
        if (contact.isPremium.value_or(false))
            flags << new StatusChip(QColor(0xB45309), Glyph::Medal, u"Premium"_s);
        if (contact.openToWork.value_or(false))
            flags << new StatusChip(QColor(0xC2410C), Glyph::Briefcase, u"Open to Work"_s);
        // Stays null when no flag is set, and cpcViewRow then makes a "Status flags" row without a
        // value instead of an empty chip strip.
        QWidget *flagRow = nullptr;
        if (!flags.isEmpty()) {
            // The chips wrap when the column is too narrow for one row.
            flagRow = new QWidget;
            flagRow->setObjectName(u"statusFlags"_s);
            auto *fl = new FlowLayout(flagRow, 6, 6);
            fl->setContentsMargins(0, 0, 0, 0);
            for (QWidget *f : flags)
                fl->addWidget(f);
        }
        auto *grid = new TwoColGrid({new OverviewFieldRow(Glyph::Person, u"Full name"_s, contactFullName(contact)),
                                     new OverviewFieldRow(Glyph::Briefcase, u"Job title"_s, cpcText(contact.title)),
                                     new OverviewFieldRow(Glyph::Badge, u"Seniority"_s, cpcText(contact.seniority)),
                                     cpcViewRow(Glyph::Source, u"Source"_s, cpcLeftAlignedOrNull(cpcSourcePill(contact.source)))});
        // The flags row sits under the two-column grid and not in it, which gives the chips the
        // full section width before they have to wrap.
        return new OverviewSection(Glyph::Badge, u"Identity"_s,
                                              cpcStack({grid, cpcViewRow(Glyph::Flag, u"Status flags"_s, flagRow)}, 14),
                                              editor(showContactBasicInfoEditDrawer));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::make_tuple(contactFullName(c), c.title, c.seniority, c.source, c.verified, c.isPremium, c.openToWork); }));

    // 3. Contact Channels
    add([=](const ContactDetails &contact) -> QWidget * {
        // The value is trimmed once, and both the shown text and the link are made from the
        // result. A blank value gets an empty link and not a bare "tel:" or "mailto:", which would
        // be an address with nothing behind the scheme.
        auto tile = [](Glyph glyph, const QColor &color, const QString &label, const QString &value, const QString &scheme) {
            const QString v = value.trimmed();
            return static_cast<QWidget *>(new ChannelTile(glyph, color, label, v, v.isEmpty() ? QString() : scheme + v));
        };
        const QColor red(0xEA4335), green(0x22C55E);
        // No edit action is passed for this section. The enrich pills are headings: the grid after
        // each one holds the channels of that group.
        return new OverviewSection(
            Glyph::Contacts, u"Contact Channels"_s,
            cpcStack({cpcEnrichGroup(u"Email"_s, QColor(0x2563EB), QColor(0xEFF6FF)),
                      new TwoColGrid({tile(Glyph::Mail, red, u"Primary email"_s, cpcText(contact.email), u"mailto:"_s),
                                      tile(Glyph::Mail, red, u"Secondary email"_s, contact.secondaryEmail, u"mailto:"_s)}),
                      cpcEnrichGroup(u"Phone"_s, QColor(0xB45309), QColor(0xFEF3C7)),
                      new TwoColGrid({tile(Glyph::Phone, green, u"Mobile phone"_s, cpcText(contact.mobilePhone), u"tel:"_s),
                                      tile(Glyph::Phone, green, u"Corporate phone"_s, cpcText(contact.corporatePhone), u"tel:"_s),
                                      tile(Glyph::Phone, green, u"Other phone"_s, contact.otherPhone, u"tel:"_s)})},
                     10));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.email, c.secondaryEmail, c.mobilePhone, c.corporatePhone, c.otherPhone); }));

    // 4. Location
    add([=](const ContactDetails &contact) -> QWidget * {
        // "Composed" is put together here from city, state and country, while "LinkedIn location"
        // is a separate field of the record, so the two rows can differ. The single parts follow
        // in rows of their own.
        return new OverviewSection(
            Glyph::Pin, u"Location"_s,
            cpcGrid({{Glyph::Map, u"Composed"_s, cpcJoinNonEmpty({contact.city, contact.state, cpcText(contact.country)})},
                     {Glyph::Link, u"LinkedIn location"_s, cpcText(contact.location)},
                     {Glyph::City, u"City"_s, contact.city},
                     {Glyph::Map, u"State"_s, contact.state},
                     {Glyph::Globe, u"Country"_s, cpcText(contact.country)}}));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.city, c.state, c.country, c.location); }));

    // 5. CRM Activity
    add([=](const ContactDetails &contact) -> QWidget * {
        // Status and remark are shown as the option's label when there is one and otherwise as the
        // humanized code, so a code that the option lists don't hold still gets a readable chip.
        const QString statusCode = contact.callStatus;
        QString statusLabel = cpcOptionLabel(true, statusCode);
        if (statusLabel.isEmpty())
            statusLabel = humanize(statusCode.trimmed());
        QString remarkLabel;
        // cpcRemarkCode runs before the lookup, so a remark of NOT_STARTED gives no chip even if
        // the option list has a label for it. The call status has no such exception: its code goes
        // straight to the lookup.
        if (const QString code = cpcRemarkCode(contact.callRemark); !code.isEmpty()) {
            remarkLabel = cpcOptionLabel(false, contact.callRemark);
            if (remarkLabel.isEmpty())
                remarkLabel = humanize(code);
        }
        // Drives both the dot and its wording, so the two can't disagree.
        const bool started = cpcWhatsappStarted(contact);
        QList<QWidget *> rows{
            cpcViewRow(Glyph::Phone, u"Call status"_s, cpcChipOrDash(QColor(0x22C55E), Glyph::Phone, statusLabel)),
            cpcViewRow(Glyph::Flag, u"Call remark"_s, cpcChipOrDash(colors::kAmber, Glyph::Flag, remarkLabel)),
            new OverviewFieldRow(Glyph::Chat, u"WhatsApp"_s, cpcStatusDot(started, started ? u"Conversation started"_s : u"Not started"_s)),
            new OverviewFieldRow(Glyph::Event, u"Last contacted"_s,
                                 contact.lastContacted.trimmed().isEmpty() ? QString() : formatDateDdMmmYyyy(contact.lastContacted.trimmed())),
            new OverviewFieldRow(Glyph::List, u"Remarks"_s, contact.remark),
            new OverviewFieldRow(Glyph::Briefcase, u"Interested career"_s, contact.interestedCareer),
            new OverviewFieldRow(Glyph::Calendar, u"Time to start"_s, contact.timeToStart),
            new OverviewFieldRow(Glyph::Person, u"Age"_s, contact.age),
            new OverviewFieldRow(Glyph::Medal, u"Qualification"_s, contact.highestQualification),
            new OverviewFieldRow(Glyph::Voice, u"Lead feedback"_s, contact.leadFeedback),
        };
        // The comparison for this section includes both option labels besides the raw codes. They
        // come from HomeController's lists and not from the record, so they can differ while the
        // codes stay the same.
        return new OverviewSection(Glyph::Clipboard, u"CRM Activity"_s, new TwoColGrid(rows),
                                              editor(showContactOtherInfoEditDrawer));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::make_tuple(cpcOptionLabel(true, c.callStatus), cpcOptionLabel(false, c.callRemark), c.callStatus, c.callRemark, c.isConversationStarted, c.lastContacted, c.remark, c.interestedCareer, c.timeToStart, c.age, c.highestQualification, c.leadFeedback); }));

    // 6. Business Context
    add([=](const ContactDetails &contact) -> QWidget * {
        // The ID goes through cpcCount: an absent ID leaves the row without a value, whereas an ID
        // of 0 would be printed.
        return new OverviewSection(
            Glyph::Briefcase, u"Business Context"_s,
            cpcGrid({{Glyph::Storefront, u"Business name"_s, contact.businessName},
                     {Glyph::Fingerprint, u"Business ID"_s, cpcCount(contact.businessId)},
                     {Glyph::Groups, u"Departments"_s, cpcText(contact.departments)},
                     {Glyph::Tag, u"Keywords"_s, contact.keywords}}));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.businessName, c.businessId, c.departments, c.keywords); }));

    // 7. LinkedIn Profile
    add([=](const ContactDetails &contact) -> QWidget * {
        // The two entry counts are list sizes, so an empty list prints 0. Followers, connections
        // and posts are optional numbers and stay blank when they are not known.
        auto *grid = new TwoColGrid({new OverviewFieldRow(Glyph::Badge, u"Headline"_s, cpcText(contact.headline)),
                                     new OverviewFieldRow(Glyph::Map, u"Location"_s, cpcText(contact.location)),
                                     new OverviewFieldRow(Glyph::Groups, u"Followers"_s, cpcCount(contact.followerCount)),
                                     new OverviewFieldRow(Glyph::Share, u"Connections"_s, cpcCount(contact.connectionsCount)),
                                     new OverviewFieldRow(Glyph::Edit, u"Recent posts"_s, cpcCount(contact.recentPostCount)),
                                     new OverviewFieldRow(Glyph::Briefcase, u"Experience entries"_s, QString::number(contact.experience.size())),
                                     new OverviewFieldRow(Glyph::Medal, u"Education entries"_s, QString::number(contact.education.size())),
                                     new OverviewFieldRow(Glyph::Link, u"Profile URL"_s, new LinkValue(contact.personLinkedinUrl))});
        // The summary is stacked below the grid, at full width, since it may run to far more text
        // than half a column holds.
        return new OverviewSection(
            Glyph::Insights, u"LinkedIn Profile"_s,
            cpcStack({grid, new OverviewFieldRow(Glyph::List, u"Summary"_s, cpcText(contact.summary))}, 14));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::make_tuple(c.headline, c.location, c.followerCount, c.connectionsCount, c.recentPostCount, c.experience.size(), c.education.size(), c.personLinkedinUrl, c.summary); }));

    // 8. Associated Company
    add([=](const ContactDetails &contact) -> QWidget * {
        // With no company on the record, a default-made one stands in. The section then keeps its
        // full set of rows, and the code below needs no null checks.
        const AssociatedCompanyInfo company = contact.associatedCompanyInfo.value_or(AssociatedCompanyInfo{});
        auto *grid = new TwoColGrid(
            {new OverviewFieldRow(Glyph::Building, u"Name"_s, company.companyName),
             new OverviewFieldRow(Glyph::Factory, u"Industry"_s, company.industry),
             new OverviewFieldRow(Glyph::Tag, u"Type"_s, cpcText(company.companyType)),
             new OverviewFieldRow(Glyph::Calendar, u"Founded"_s, cpcText(company.founded)),
             new OverviewFieldRow(Glyph::Groups, u"Employees"_s, company.employees),
             new OverviewFieldRow(Glyph::Money, u"Annual revenue"_s, company.annualRevenue),
             new OverviewFieldRow(Glyph::City, u"Headquarters"_s, cpcText(company.headquarters)),
             new OverviewFieldRow(Glyph::Map, u"Location"_s, cpcJoinNonEmpty({company.companyCity, company.companyState, company.companyCountry})),
             new OverviewFieldRow(Glyph::City, u"City"_s, company.companyCity),
             new OverviewFieldRow(Glyph::Map, u"State"_s, company.companyState),
             new OverviewFieldRow(Glyph::Globe, u"Country"_s, company.companyCountry),
             new OverviewFieldRow(Glyph::Person, u"Contact person"_s, cpcText(company.contactPerson)),
             new OverviewFieldRow(Glyph::Mail, u"Email"_s, company.companyEmail),
             new OverviewFieldRow(Glyph::Phone, u"Phone"_s, company.companyPhone),
             new OverviewFieldRow(Glyph::Globe, u"Website"_s, new LinkValue(company.website)),
             new OverviewFieldRow(Glyph::Link, u"LinkedIn"_s, new LinkValue(cpcText(company.linkedinUrl)))});
        // Left empty for a read-only view or a record without a company; the section then gets no
        // edit action.
        std::function<void()> edit;
        // This action doesn't go through `editor`, since its drawer takes the company and not the
        // whole contact. `company` is captured by copy because it is local to the build, which has
        // long returned when the action runs. The copy is renewed when the section is built again.
        if (contact.associatedCompanyInfo && !context.readOnly)
            edit = [self, company, refresh] {
                if (self)
                    showAssociatedCompanyEditDrawer(company, self, refresh);
            };
        auto *section = new OverviewSection(
            Glyph::Building, u"Associated Company"_s,
            cpcStack({grid, new OverviewFieldRow(Glyph::List, u"Description"_s, cpcText(company.description))}, 14), edit);
        section->setObjectName(u"associatedCompanySection"_s);
        return section;
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.associatedCompanyInfo); }));

    // 9. Partner Allocation
    add([=](const ContactDetails &contact) -> QWidget * {
        // The count and the list are separate values. If partnersCount is 5 and two assignments
        // are present, the row says 5 above two entries; if it is absent, the row says 2. The "No
        // partners allocated." hint goes by the list and not by the count.
        const QList<QJsonObject> assignments = assignmentObjects(contact.partnerAssignments);
        QList<QWidget *> items{new OverviewFieldRow(
            Glyph::Groups, u"Partners count"_s, QString::number(contact.partnersCount.value_or(assignments.size())))};
        if (assignments.isEmpty())
            items << cpcEmptyHint(Glyph::Person, u"No partners allocated."_s, true);
        for (const QJsonObject &a : assignments) {
            const PartnerView partner = PartnerView::from(a);
            // Returns the box together with its layout: the layout is filled here, and the box
            // goes into the section's list.
            auto [box, bl] = cpcPaleBox<QVBoxLayout>(u"partnerOverviewEntry"_s, 8, 12, 8);
            bl->addWidget(cpcPartnerHead(partner, 34));
            bl->addWidget(new TwoColGrid({new OverviewFieldRow(Glyph::Mail, u"Email"_s, partner.email),
                                          new OverviewFieldRow(Glyph::Phone, u"Phone"_s, partner.phone),
                                          new OverviewFieldRow(Glyph::Event, u"Assigned at"_s, formatAssignedDate(a.value(u"assigned_at").toString())),
                                          new OverviewFieldRow(Glyph::List, u"Remarks"_s, presentText(a.value(u"remarks")))}));
            items << box;
        }
        return new OverviewSection(Glyph::Groups, u"Partner Allocation"_s, cpcStack(items, 10));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.partnerAssignments, c.partnersCount); }));

    // 10. Social Profiles
    add([=](const ContactDetails &contact) -> QWidget * {
        // The tile shows the shortened address but opens the trimmed original, scheme included.
        // Unlike the channel tiles, nothing is put in front of it.
        auto social = [](const QString &label, const QString &address, const QColor &color) {
            const QString a = address.trimmed();
            return static_cast<QWidget *>(new ChannelTile(Glyph::Link, color, label, cpcSocialShown(a), a));
        };
        return new OverviewSection(
            Glyph::Share, u"Social Profiles"_s,
            new TwoColGrid({social(u"LinkedIn"_s, contact.personLinkedinUrl, QColor(0x0A66C2)),
                            social(u"Facebook"_s, contact.facebookUrl, QColor(0x1877F2)),
                            social(u"Twitter / X"_s, contact.twitterUrl, QColor(0x0F172A)),
                            social(u"Website"_s, cpcText(contact.websiteUrl), QColor(0x64748B))}),
            editor(showContactSocialMediaEditDrawer));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.personLinkedinUrl, c.facebookUrl, c.twitterUrl, c.websiteUrl); }));

    // 11. Associated Deals
    add([=](const ContactDetails &contact) -> QWidget * {
        // The count is taken from the list itself, so it matches the rows below; for an empty list
        // it reads 0 and a hint follows.
        QList<QWidget *> items{new OverviewFieldRow(Glyph::Handshake, u"Deals count"_s, QString::number(contact.associatedDeals.size()))};
        if (contact.associatedDeals.isEmpty())
            items << cpcEmptyHint(Glyph::Handshake, u"No deals associated with this contact."_s, true);
        for (const AssociatedDeal &deal : contact.associatedDeals) {
            auto [row, rl] = cpcPaleBox<QHBoxLayout>(u"dealRow"_s, 8, 10, 8);
            // Replaces the margins that cpcPaleBox set up, giving 10 at the sides and 8 above and
            // below.
            rl->setContentsMargins(10, 8, 10, 8);
            rl->addWidget(app_icon::tile(u"handshake"_s, 18, colors::kBlue, QColor(0xEFF6FF), 32));
            auto *names = new QVBoxLayout;
            names->addWidget(elidedLabel(deal.dealName, 13, QFont::Bold, colors::kInk));
            if (!deal.dealStage.isEmpty())
                names->addWidget(textLabel(deal.dealStage, 11, QFont::Normal, colors::kMuted));
            rl->addLayout(names, 1);
            // An absent amount gets no label at all, while a known amount of zero shows as "$0".
            if (deal.dealAmount) {
                // 'g' with 15 digits drops trailing zeros and keeps large sums out of exponent
                // form: 1250.50 gives "$1250.5" and 1234567 gives "$1234567". With the default
                // precision of 6, the second would turn into 1.23457e+06.
                QLabel *amount = textLabel(u"$"_s + QString::number(*deal.dealAmount, 'g', 15), 13, QFont::Bold, colors::kBlue);
                amount->setObjectName(u"dealAmount"_s);
                rl->addWidget(amount);
            }
            items << row;
        }
        return new OverviewSection(Glyph::Handshake, u"Associated Deals"_s, cpcStack(items, 8));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.associatedDeals); }));

    // 12. Record Info
    add([=](const ContactDetails &contact) -> QWidget * {
        // The creator and the updater may be absent, so they are tested before the name is read;
        // without one, the row gets an empty value.
        const QString createdBy = contact.createdBy ? contact.createdBy->name.trimmed() : QString();
        const QString updatedBy = contact.updatedBy ? contact.updatedBy->name.trimmed() : QString();
        // Both dates are tested for emptiness first, so the formatter isn't handed an empty
        // string. The source pill is made anew here and not shared with the Identity section,
        // because a widget can have just one parent.
        return new OverviewSection(
            Glyph::Fingerprint, u"Record Info"_s,
            new TwoColGrid({new OverviewFieldRow(Glyph::Fingerprint, u"Record ID"_s, QString::number(contact.id)),
                            cpcViewRow(Glyph::Source, u"Source"_s, cpcLeftAlignedOrNull(cpcSourcePill(contact.source))),
                            new OverviewFieldRow(Glyph::Calendar, u"Created on"_s,
                                                 contact.createdOn.isEmpty() ? QString() : formatDateTimeReadable(contact.createdOn)),
                            new OverviewFieldRow(Glyph::Person, u"Created by"_s, createdBy),
                            new OverviewFieldRow(Glyph::History, u"Updated on"_s,
                                                 contact.updatedAt.isEmpty() ? QString() : formatDateTimeReadable(contact.updatedAt)),
                            new OverviewFieldRow(Glyph::Person, u"Updated by"_s, updatedBy)}));
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.id, c.source, c.createdOn, c.createdBy, c.updatedAt, c.updatedBy); }));

    // Takes up the spare height at the bottom, so short content stays at the top instead of being
    // spread out. It must come after the last section: one added later would land below the gap.
    column->addStretch(1);
    cpcScrollInto(this, content);
    // The controller may be null. The sections still work from the record then, and the log lines
    // are filled once, below, with that null passed on.
    if (m_controller) {
        m_controller->contactLogs.watch(this, [this] { fillRecent(); });
        m_controller->logsErrorMessage.watch(this, [this] { fillRecent(); });
        m_controller->isLogsLoading.watch(this, [this] { fillRecent(); });
    }
    // The first fill is made here explicitly, so the section has its content without waiting for a
    // watched value to change. It also covers the case with no controller to watch.
    fillRecent();
}

// Writes into the shared record instead of pointing m_record at a new one: the edit actions hold
// copies of that pointer and would otherwise go on opening the old values. m_contactId keeps the
// first record's id, so this expects a newer state of the same contact; the activity lines go by
// that id.
void OverviewBody::setContact(const ContactDetails &contact)
{
    *m_record = contact;
    // Comes after the shared record is updated, so a section built during this call and an action
    // tapped after it work from the same values.
    cpcShowInSlots(m_slots, contact);
}

// Runs once at construction and again whenever the logs, their error message or their loading
// state change, so it has to cope with repeated calls.
void OverviewBody::fillRecent()
{
    // The helper is made on the first call and kept. Later calls go straight to the update, which
    // works on the same object and the same layout.
    if (!m_recentLines) {
        // A performer without a name leaves the name line empty.
        m_recentLines = std::make_unique<KeptLogLines>(
            m_recent, KeptLogLines::Look{.line = [](const LogLine &line) -> QWidget * {
                                             const ContactLog &log = *line.entry;
                                             return new ActivityRow(log.performedBy.name, log.action, log.timestamp,
                                                                    nullptr, QString(), kContactAvatarGradient);
                                         },
                                         .spinner = [] { return contactLogsSpinner(24); },
                                         .empty = [] { return cpcEmptyHint(Glyph::History, u"No activity recorded yet."_s, true); }});
    }
    // Limits the section to the first three entries in the order the list has them; nothing is
    // sorted here. mid() copes with shorter lists: two entries give two lines, and none gives an
    // empty list.
    m_recentLines->update(m_controller, m_contactId, [](const QList<ContactLog> &entries) { return logLines(entries.mid(0, 3)); });
}

} // namespace contact_profile
