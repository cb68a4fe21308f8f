/*
 * Builds the fixed-width side column of a contact's profile as a stack of cards: record stamps,
 * engagement, partners, company and deals. The constructor sets up each card as a slot made of two
 * functions, one that builds the widget from a ContactDetails and one that tells whether two
 * contacts look the same to that card. A later contact goes through the same slots, so a card
 * whose values did not change is left standing. Buttons in the cards open drawers and hand them
 * the context's refresh callback. The helpers before the constructor make the small rows, badges
 * and buttons the builders use.
 */
#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contact_screens/profile/contact_profile_pieces.h"
#include "app/ui_kit/widgets/app_icon.h"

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

// A 24 pale blue square holding the blue icon `glyph` ("add", "edit").
QPushButton *cpcIconButton(const QString &objectName, const QString &glyph, std::function<void()> onTap)
{
    // The action is moved into the click handler, so the button owns it for as long as it lives.
    // The button is also the connection's context, which ends the connection with it. The action
    // is called without a check, so it must not be an empty function.
    auto *button = new QPushButton;
    app_icon::setIcon(button, glyph, 14, QColor(0x0A66C2));
    button->setObjectName(objectName);
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton { background: #EFF6FF; border: none; border-radius: 6px; padding: 0; }"_s);
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
    return button;
}

QLabel *cpcCountBadge(int count)
{
    // A 0 would be drawn like any other number; the callers add the badge only when there is
    // something to count.
    QLabel *badge = pillLabel(QString::number(count), 11, colors::kBlue, QColor(0xEFF6FF));
    badge->setObjectName(u"countBadge"_s);
    return badge;
}


QWidget *cpcMetaRow(Glyph glyph, const QColor &color, const QString &label, QWidget *value,
                    const QString &second = {})
{
    // Takes the value as a ready widget, so a row can hold the WhatsApp status dot as well as a
    // text label. The row's layouts adopt what is put in them, so `value` belongs to the row
    // afterwards. An empty `second` leaves two lines of text instead of three.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *tile = new QLabel;
    tile->setFixedSize(28, 28);
    // The alpha runs from 0 to 255: 31 / 255 is about 12 %, a pale wash of the glyph's own colour.
    // 0x22C55E gives rgba(34,197,94,31).
    tile->setStyleSheet(u"background: rgba(%1,%2,%3,31); border-radius: 7px;"_s
        .arg(QString::number(color.red()), QString::number(color.green()), QString::number(color.blue())));
    auto *tl = new QHBoxLayout(tile);
    // Insets of 7 on both sides of a 28 square leave 14, exactly the glyph's size; if one changes,
    // the others must follow.
    tl->setContentsMargins(7, 7, 7, 7);
    tl->addWidget(new GlyphView(glyph, color, 14));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(textLabel(label, 11, QFont::Normal, colors::kMuted));
    text->addWidget(value);
    if (!second.isEmpty())
        text->addWidget(elidedLabel(second, 11, QFont::Normal, colors::kMuted));
    row->addLayout(text, 1);
    // Kept as a dynamic property, so a row can be told from the others without reading its child
    // labels.
    holder->setProperty("label", label);
    return holder;
}

// One line, elided with "…" in the sidebar's width and whole in its tooltip.
QLabel *cpcValue(const QString &text)
{
    QLabel *label = elidedLabel(text, 13, QFont::DemiBold, colors::kInk);
    label->setObjectName(u"metaValue"_s);
    return label;
}

} // namespace

// `first` only fills the slots here; later contacts come through setContact. The builders hold a
// copy of `context`, so the readOnly flag a card sees is the one passed in now.
RightSidebar::RightSidebar(const ContactDetails &first, const ColumnContext &context, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"contactRightSidebar"_s);
    setFixedWidth(280);
    QWidget *content = nullptr;
    // cpcBox sets `content` through its reference parameter; it is null until then.
    auto *column = cpcBox(content, 14);
    const auto refresh = context.refresh;
    // Turns null when the sidebar is destroyed. The button handlers test it before they hand the
    // sidebar to a drawer.
    QPointer<QWidget> self(this);
    // Captures by reference because it is used only inside this constructor. The builders capture
    // by value, since the slots keep them and call them again after it has returned. Each call
    // also appends the new slot to m_slots, which setContact passes on.
    const auto add = [&](ContactSlot::Build build, ContactSlot::Same same) {
        cpcAddSlot(column, m_slots, std::move(build), std::move(same), first);
    };

    // Record
    add([=](const ContactDetails &contact) -> QWidget * {
        // A builder makes a new card each time and updates no widget in place. The sameBy key that
        // follows it must cover every field the builder reads: with one left out, a change of that
        // field alone would leave the old value on screen.
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 10);
        l->addWidget(cpcSectionHeader(Glyph::Fingerprint, u"Record"_s));
        // The pill can be null, and then the card goes straight on to the Created row.
        if (QWidget *pill = cpcSourcePill(contact.source))
            l->addWidget(cpcLeftAligned(pill));
        // A missing person and a blank name both end as an empty string, which drops the "by" line
        // under the date.
        const QString createdBy = contact.createdBy ? contact.createdBy->name.trimmed() : QString();
        const QString updatedBy = contact.updatedBy ? contact.updatedBy->name.trimmed() : QString();
        // This row and the Updated row are added even without a date; only their value text is
        // empty then.
        l->addWidget(cpcMetaRow(Glyph::Calendar, QColor(0x22C55E), u"Created"_s,
                                cpcValue(contact.createdOn.isEmpty() ? QString() : formatDateTimeReadable(contact.createdOn)),
                                createdBy.isEmpty() ? QString() : u"by "_s + createdBy));
        l->addWidget(cpcMetaRow(Glyph::History, colors::kBlue, u"Updated"_s,
                                cpcValue(contact.updatedAt.isEmpty() ? QString() : formatDateTimeReadable(contact.updatedAt)),
                                updatedBy.isEmpty() ? QString() : u"by "_s + updatedBy));
        return new Card(inner, 14);
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.source, c.createdOn, c.createdBy, c.updatedAt, c.updatedBy); }));
    // Engagement
    add([=](const ContactDetails &contact) -> QWidget * {
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 10);
        l->setObjectName(u"engagementRows"_s);
        l->addWidget(cpcSectionHeader(Glyph::Timeline, u"Engagement"_s));
        const bool started = cpcWhatsappStarted(contact);
        // The WhatsApp row is there for each contact; the three after it appear only when they
        // have something to show.
        l->addWidget(cpcMetaRow(Glyph::Chat, QColor(0x25D366), u"WhatsApp"_s, cpcStatusDot(started, started ? u"Started"_s : u"Not started"_s)));
        if (!contact.callStatus.trimmed().isEmpty())
            l->addWidget(cpcMetaRow(Glyph::Phone, QColor(0x22C55E), u"Call status"_s, cpcValue(humanize(contact.callStatus.trimmed()))));
        // Tests the code taken out of the remark, not the raw remark: a text for which
        // cpcRemarkCode returns nothing gets no row.
        if (const QString remark = cpcRemarkCode(contact.callRemark); !remark.isEmpty())
            l->addWidget(cpcMetaRow(Glyph::Flag, colors::kAmber, u"Call remark"_s, cpcValue(humanize(remark))));
        if (!contact.lastContacted.trimmed().isEmpty())
            l->addWidget(cpcMetaRow(Glyph::Event, QColor(0x8B5CF6), u"Last contacted"_s,
                                    cpcValue(formatDateDdMmmYyyy(contact.lastContacted.trimmed()))));
        auto *card = new Card(inner, 14);
        card->setObjectName(u"engagementCard"_s);
        return card;
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.isConversationStarted, c.callStatus, c.callRemark, c.lastContacted); }));
    // Allocated to
    add([=](const ContactDetails &contact) -> QWidget * {
        QWidget *inner = nullptr;
        // No layout spacing, because the gaps differ: 12 under the header, then 8, a line and 8
        // between two partners, added by hand.
        auto *l = cpcBox(inner, 0);
        // The badge and the loop use this one list, so the number always matches the entries
        // drawn.
        const QList<QJsonObject> assignments = assignmentObjects(contact.partnerAssignments);
        QList<QWidget *> trailing;
        if (!assignments.isEmpty())
            trailing << cpcCountBadge(int(assignments.size()));
        // The handler keeps its own copy of the id, as `contact` is only a reference and the click
        // comes after this call has ended. The id is in the sameBy key too, so another contact
        // with equal assignments still gets a button of its own.
        if (!context.readOnly)
            trailing << cpcIconButton(u"allocatePartners"_s, u"add"_s, [self, id = contact.id, refresh] {
                if (self)
                    showAllocateContactToPartnersDrawer(id, self, refresh);
            });
        l->addWidget(cpcSectionHeader(Glyph::Groups, u"Allocated to"_s, trailing));
        l->addSpacing(12);
        if (assignments.isEmpty())
            l->addWidget(cpcEmptyHint(Glyph::Person, u"No partners allocated yet."_s));
        for (int i = 0; i < assignments.size(); ++i) {
            const PartnerView partner = PartnerView::from(assignments[i]);
            // The line goes before each entry but the first, so three partners get two lines and
            // none hangs at the end.
            if (i > 0) {
                l->addSpacing(8);
                l->addWidget(cpcLine(u"#F1F5F9"_s));
                l->addSpacing(8);
            }
            auto *entry = new QWidget;
            entry->setObjectName(u"partnerEntry"_s);
            auto *el = new QVBoxLayout(entry);
            el->setContentsMargins(0, 0, 0, 0);
            el->setSpacing(4);
            el->addWidget(cpcPartnerHead(partner, 32));
            if (!partner.email.isEmpty()) {
                el->addSpacing(4);
                el->addWidget(cpcIconLine(Glyph::Mail, partner.email));
            }
            if (!partner.phone.isEmpty())
                el->addWidget(cpcIconLine(Glyph::Phone, partner.phone));
            // A missing or non-string assigned_at reads as an empty string; the line is added only
            // if formatting returns some text.
            if (const QString date = formatAssignedDate(assignments[i].value(u"assigned_at").toString()); !date.isEmpty())
                el->addWidget(cpcIconLine(Glyph::Calendar, u"Assigned "_s + date));
            l->addWidget(entry);
        }
        return new Card(inner, 14);
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.id, c.partnerAssignments); }));
    // Company
    add([=](const ContactDetails &contact) -> QWidget * {
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 12);
        QList<QWidget *> trailing;
        if (!context.readOnly) {
            // One button or the other: a linked company is edited, otherwise one is added. Editing
            // needs the company's values, adding only the contact's id.
            if (contact.associatedCompanyInfo) {
                // Copied out of the contact, because the handler outlives the reference.
                const AssociatedCompanyInfo company = *contact.associatedCompanyInfo;
                trailing << cpcIconButton(u"editCompany"_s, u"edit"_s, [self, company, refresh] {
                    if (self)
                        showAssociatedCompanyEditDrawer(company, self, refresh);
                });
            } else {
                trailing << cpcIconButton(u"addCompany"_s, u"add"_s, [self, id = contact.id, refresh] {
                    if (self)
                        showAssociatedCompanyAddDrawer(id, self, refresh);
                });
            }
        }
        l->addWidget(cpcSectionHeader(Glyph::Building, u"Company"_s, trailing));
        if (!contact.associatedCompanyInfo) {
            l->addWidget(cpcEmptyHint(Glyph::BuildingPlus, u"No company linked yet."_s));
        } else {
            // The layout already belongs to the frame, so only the frame is added to the card
            // below.
            auto [box, bl] = cpcPaleBox<QHBoxLayout>(u"companyBox"_s, 8, 10, 10);
            QWidget *tile = app_icon::tile(u"building"_s, 18, colors::kBlue, QColor(0xDBEAFE), 32);
            tile->setObjectName(u"companyTile"_s);
            bl->addWidget(tile, 0, Qt::AlignVCenter);
            // At most two lines, the rest cut with an ellipsis.
            QLabel *name = centredLines(contact.associatedCompanyInfo->companyName, 13, QFont::Bold, colors::kInk, 2);
            // Set after centredLines, so that the name starts at the left, beside the tile.
            name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            name->setObjectName(u"companyName"_s);
            bl->addWidget(name, 1);
            l->addWidget(box);
        }
        return new Card(inner, 14);
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.id, c.associatedCompanyInfo); }));
    // Deals
    add([=](const ContactDetails &contact) -> QWidget * {
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 12);
        QList<QWidget *> trailing;
        // Only the number of deals is shown, here and again in the blue square below; with none,
        // both give way to the hint.
        if (!contact.associatedDeals.isEmpty())
            trailing << cpcCountBadge(int(contact.associatedDeals.size()));
        if (!context.readOnly)
            trailing << cpcIconButton(u"associateDeal"_s, u"add"_s, [self, id = contact.id, refresh] {
                if (self)
                    showAssociateDealDrawer(id, self, refresh);
            });
        l->addWidget(cpcSectionHeader(Glyph::Handshake, u"Deals"_s, trailing));
        if (contact.associatedDeals.isEmpty()) {
            l->addWidget(cpcEmptyHint(Glyph::Handshake, u"No deals associated yet."_s));
        } else {
            auto *box = new QFrame;
            box->setObjectName(u"dealsBox"_s);
            // The selector ties the background to this one frame. A bare QFrame rule would also
            // reach the labels inside, since QLabel derives from QFrame.
            box->setStyleSheet(u"QFrame#dealsBox { background: #EFF6FF; border-radius: 8px; }"_s);
            auto *bl = new QHBoxLayout(box);
            bl->setContentsMargins(10, 10, 10, 10);
            QLabel *count = textLabel(QString::number(contact.associatedDeals.size()), 14, QFont::Bold, Qt::white);
            count->setAlignment(Qt::AlignCenter);
            count->setFixedSize(32, 32);
            count->setObjectName(u"dealsCount"_s);
            count->setStyleSheet(u"color: white; background: #0A66C2; border-radius: 8px;"_s);
            bl->addWidget(count);
            bl->addWidget(textLabel(u"Associated deal(s)"_s, 13, QFont::Medium, colors::kInk), 1);
            l->addWidget(box);
        }
        return new Card(inner, 14);
    }, sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.id, c.associatedDeals); }));
    // Takes up the spare height, so the cards stay together at the top when they do not fill the
    // column. It must come after the last slot.
    column->addStretch(1);
    cpcScrollInto(this, content);
}

// Each slot decides by its sameBy key: a new callStatus alone rebuilds the Engagement card and
// leaves the other four as they are.
void RightSidebar::setContact(const ContactDetails &contact)
{
    cpcShowInSlots(m_slots, contact);
}

} // namespace contact_profile
