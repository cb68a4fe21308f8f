#include "app/partners/desktop/partner_profile_screen_desktop.h"

#include "app/teams/desktop/member_profile_states.h"

#include "app/business/business_phone_link.h"
#include "app/core/link_launcher.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/partners/desktop/partner_assigned_leads.h"
#include "app/partners/desktop/partner_personal_details_drawer.h"
#include "app/partners/partners_controller.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/clock/timer.h"
#include "platform/json/json_read.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace partner_profile {

QString sidebarName(const PartnerUser &user)
{
    if (const QString name = user.name.trimmed(); !name.isEmpty())
        return name;
    const QString joined = (user.firstName.trimmed() + u' ' + user.lastName.trimmed()).trimmed();
    return joined.isEmpty() ? u"—"_s : joined;
}

QString initials(const QString &name)
{
    const QStringList parts = name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return u"?"_s;
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, parts.size()); ++i)
        out += parts[i].left(1);
    return out.toUpper();
}

QColor avatarColor(const QString &name)
{
    static const QList<QColor> palette{QColor(0x4A90E2), QColor(0x9B59B6), QColor(0x27AE60),
                                       QColor(0xE67E22), QColor(0xE74C3C), QColor(0x1ABC9C)};
    return palette.at(int(qHash(name, 0) % 6));
}

QString statusWords(const QString &key)
{
    QStringList words;
    for (const QString &part : key.split(QRegularExpression(u"[_\\s]+"_s), Qt::SkipEmptyParts))
        words.append(part.left(1).toUpper() + part.mid(1).toLower());
    return words.join(u' ');
}

QString whatsappLink(const QString &contact)
{
    QString digits = contact;
    digits.removeIf([](QChar c) { return !c.isDigit(); });
    return u"https://wa.me/"_s + digits;
}

QString recordInfoDate(const QString &iso)
{
    if (iso.isEmpty())
        return u"Not Available"_s;
    const auto parsed = IsoDate::parse(iso);
    return parsed ? parsed->instant().toString(u"MMM dd, yyyy, HH:mm"_s) : iso;
}

} // namespace partner_profile

namespace {

QString partnerProfileValue(const QString &text)
{
    return text.trimmed().isEmpty() ? u"—"_s : text.trimmed();
}

QString partnerProfileDateTime(const QString &iso)
{
    if (iso.isEmpty())
        return QString();
    const auto parsed = IsoDate::parse(iso);
    return parsed ? parsed->instant().toLocalTime().toString(u"MMM d, yyyy, HH:mm"_s) : iso;
}

QWidget *partnerProfileCard(const QString &name)
{
    auto *card = new QWidget;
    card->setObjectName(name);
    card->setStyleSheet(u"#%1{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s.arg(name));
    return card;
}

QLabel *partnerProfileField(const QString &caption, const QString &value)
{
    auto *field = new QLabel(u"<span style='color:#6B7280;font-size:11px'>%1</span><br>%2"_s.arg(
        caption.toHtmlEscaped(), partnerProfileValue(value).toHtmlEscaped()));
    field->setTextFormat(Qt::RichText);
    field->setWordWrap(true);
    field->setObjectName(u"field_"_s + caption);
    return field;
}

// An e-mail address as a link that opens the mail app: blue, semi-bold and
// underlined like LinkText, but wrapped over more lines where the address
// is wider than its place, never cut. A line may break after the "@" (a
// zero-width space there), else where the text allows, else anywhere.
StyledText *partnerProfileMailLink(const QString &email, const QString &name, Qt::Alignment alignment = Qt::AlignLeft)
{
    TextStyle look = TextStyle::make(QFont::DemiBold, 13, QColor(0x2196F3));
    look.font.setUnderline(true);
    QString shown = email;
    shown.replace(u'@', u"@\u200B"_s);
    auto *link = new StyledText(shown, look);
    link->setObjectName(name);
    link->setAccessibleName(email);
    link->setAlignment(alignment | Qt::AlignTop);
    link->setCursor(Qt::PointingHandCursor);
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    runOnTap(link, [email] { [[maybe_unused]] auto opening = LinkLauncher::email(email); });
    return link;
}

// A caption over a link (the phone and e-mail rows); a blank address shows
// LinkText's "—".
QWidget *partnerProfileLinkField(const QString &caption, const QString &text, LinkType type)
{
    auto *box = new QWidget;
    box->setObjectName(u"field_"_s + caption);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *label = new QLabel(caption);
    label->setStyleSheet(u"color:#6B7280;font-size:11px;"_s);
    column->addWidget(label);
    const QString value = text.trimmed();
    if (type == LinkType::email && !value.isEmpty())
        column->addWidget(partnerProfileMailLink(value, u"emailLink"_s));
    else
        column->addWidget(new LinkText(value, type));
    return box;
}

// How a section lays out its fields: `columns` a row, except the fields
// named in `fullRow`, which take a row to themselves.
struct PartnerProfileSectionLook
{
    int columns = 2;
    QStringList fullRow;
};

// A titled card with its fields.
QWidget *partnerProfileSection(const QString &title, const QList<std::pair<QString, QString>> &fields,
                               const std::function<void()> &onEdit = {},
                               const QHash<QString, LinkType> &links = {},
                               const PartnerProfileSectionLook &look = {})
{
    auto *card = partnerProfileCard(u"section"_s);
    auto *grid = new QGridLayout(card);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    auto *header = new QHBoxLayout;
    auto *heading = new QLabel(title);
    heading->setStyleSheet(u"font-size:15px;font-weight:600;color:#111827;"_s);
    header->addWidget(heading);
    header->addStretch(1);
    if (onEdit) {
        auto *edit = new QPushButton(u"✎ Edit"_s);
        edit->setObjectName(u"editPersonalDetails"_s);
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setStyleSheet(u"color:#2196F3;border:none;"_s);
        QObject::connect(edit, &QPushButton::clicked, edit, onEdit);
        header->addWidget(edit);
    }
    const int columns = std::max(1, look.columns);
    grid->addLayout(header, 0, 0, 1, columns);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    int row = 1;
    int column = 0;
    for (const auto &[caption, value] : fields) {
        QWidget *field = links.contains(caption) ? partnerProfileLinkField(caption, value, links.value(caption))
                                                 : static_cast<QWidget *>(partnerProfileField(caption, value));
        if (look.fullRow.contains(caption)) {
            if (column > 0)
                ++row;
            grid->addWidget(field, row++, 0, 1, columns);
            column = 0;
            continue;
        }
        grid->addWidget(field, row, column);
        if (++column == columns) {
            ++row;
            column = 0;
        }
    }
    return card;
}

QToolButton *partnerProfileTile(const QString &caption, const QString &glyph, QColor color, bool enabled)
{
    auto *tile = new QToolButton;
    tile->setObjectName(u"tile_"_s + caption);
    tile->setText(glyph + u"\n"_s + caption);
    tile->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tile->setEnabled(enabled);
    tile->setToolTip(enabled ? caption : caption + u" unavailable"_s);
    tile->setMinimumSize(72, 56);
    tile->setStyleSheet(enabled ? u"QToolButton{color:%1;border:none;font-weight:600;}"_s.arg(color.name())
                                : u"QToolButton{color:#CBD5E1;border:none;}"_s);
    return tile;
}

} // namespace

PartnerProfileScreenDesktop::PartnerProfileScreenDesktop(qint64 partnerId, QWidget *parent)
    : QWidget(parent), m_ctrl(PartnersController::findOrPut()), m_partnerId(partnerId)
{
    setObjectName(kPageId);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    m_states = new MemberProfileStates(u"Partner not found"_s, true);
    outer->addWidget(m_states, 1);
    m_message = new QLabel;
    m_message->setObjectName(u"partnerProfileMessage"_s);
    m_message->setStyleSheet(u"background:#323232;color:white;padding:10px 16px;border-radius:4px;"_s);
    m_message->hide();
    outer->addWidget(m_message);
    m_messageTimer = new platform::Timer(this);
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &platform::Timer::timeout, this, [this] { m_message->hide(); });

    // Another partner's profile never shows here: the controller empties it
    // when a different partner opens, and reloads this one either way.
    const bool held = m_ctrl.currentPartnerId() == partnerId && m_ctrl.partnerDetail()
                      && m_ctrl.partnerDetail()->id == partnerId;
    m_ctrl.initPartnerProfile({{u"id"_s, partnerId}});
    if (held)
        [[maybe_unused]] auto reloading = m_ctrl.fetchPartnerById(partnerId);
    m_ctrl.partnerDetail.watch(this, [this] { rebuild(); });
    m_ctrl.isDetailLoading.watch(this, [this] { rebuild(); });
    rebuild();
}

QString PartnerProfileScreenDesktop::shownState() const
{
    return m_states->shownState();
}

QString PartnerProfileScreenDesktop::message() const
{
    return m_message->isVisible() || !m_message->isHidden() ? m_message->text() : QString();
}

void PartnerProfileScreenDesktop::showMessage(const QString &text, int milliseconds)
{
    m_message->setText(text);
    m_message->show();
    m_messageTimer->setInterval(milliseconds);
    m_messageTimer->start();
}

void PartnerProfileScreenDesktop::copyEmail()
{
    const auto &details = m_ctrl.partnerDetail();
    if (!details)
        return;
    auto *registry = platform::PluginRegistry::instance();
    auto *clipboard = registry ? registry->find<platform::ClipboardPlugin>() : nullptr;
    if (!clipboard)
        return;
    clipboard->setText(details->user.email.trimmed());
    showMessage(u"Copied"_s, 1000);
}

void PartnerProfileScreenDesktop::switchTab(int index)
{
    m_tab = std::clamp(index, 0, 1);
    if (m_tab == 1 && !m_leadsRequested) {
        m_leadsRequested = true;
        [[maybe_unused]] auto loading = m_ctrl.fetchAssignedLeads(m_partnerId);
    }
    rebuild();
}

void PartnerProfileScreenDesktop::rebuild()
{
    const auto &details = m_ctrl.partnerDetail();
    QVBoxLayout *column = m_states->beginProfile(details && details->id == m_partnerId, m_ctrl.isDetailLoading());
    if (!column)
        return;
    m_leads = nullptr;
    auto *columns = new QWidget;
    auto *line = new QHBoxLayout(columns);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    line->addWidget(leftColumn(*details));
    line->addWidget(middleColumn(*details), 1);
    line->addWidget(rightColumn(*details));
    column->addWidget(columns, 1);
    m_states->showProfile();
}

QWidget *PartnerProfileScreenDesktop::leftColumn(const PartnerDetails &details)
{
    const PartnerUser &user = details.user;
    const QString name = partner_profile::sidebarName(user);
    const QString email = user.email.trimmed();
    const QString contact = user.contact.trimmed();
    auto *holder = new QWidget;
    holder->setFixedWidth(280);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);

    auto *card = partnerProfileCard(u"partnerProfileCard"_s);
    auto *cardColumn = new QVBoxLayout(card);
    auto *avatar = new QLabel(partner_profile::initials(name));
    avatar->setObjectName(u"partnerAvatar"_s);
    avatar->setFixedSize(80, 80);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(u"background:%1;color:white;font-weight:bold;font-size:28px;border-radius:40px;"
                          "border:4px solid white;"_s.arg(partner_profile::avatarColor(name).name()));
    cardColumn->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *title = new QLabel(name);
    title->setObjectName(u"partnerName"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-size:16px;font-weight:bold;color:#111827;"_s);
    cardColumn->addWidget(title);
    if (!details.businessName.trimmed().isEmpty()) {
        auto *business = new QLabel(details.businessName.trimmed());
        business->setAlignment(Qt::AlignCenter);
        business->setStyleSheet(u"color:#4B5563;"_s);
        cardColumn->addWidget(business);
    }
    if (!email.isEmpty()) {
        auto *emailLine = new QWidget;
        auto *emailRow = new QHBoxLayout(emailLine);
        emailRow->setContentsMargins(0, 0, 0, 0);
        // The address takes what the card leaves beside the copy button.
        auto *copy = new QToolButton;
        copy->setObjectName(u"copyEmail"_s);
        copy->setText(u"Copy"_s);
        copy->setToolTip(u"Copy"_s);
        connect(copy, &QToolButton::clicked, this, [this] { copyEmail(); });
        emailRow->addWidget(partnerProfileMailLink(email, u"partnerEmailLink"_s, Qt::AlignHCenter), 1);
        emailRow->addWidget(copy, 0, Qt::AlignTop);
        cardColumn->addWidget(emailLine);
    }
    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 8, 0, 0);
    auto *mail = partnerProfileTile(u"Email"_s, u"✉"_s, QColor(0xEA4335), !email.isEmpty());
    // The address is encoded part by part, so no text of it adds a header.
    connect(mail, &QToolButton::clicked, this, [email] {
        if (const auto mailto = businessMailto(email))
            [[maybe_unused]] auto opening = LinkLauncher::open(*mailto);
    });
    auto *call = partnerProfileTile(u"Call"_s, u"☎"_s, QColor(0x22C55E), !contact.isEmpty());
    connect(call, &QToolButton::clicked, this,
            [contact] { [[maybe_unused]] auto opening = LinkLauncher::open(u"tel:"_s + contact); });
    auto *chat = partnerProfileTile(u"WhatsApp"_s, u"✆"_s, QColor(0x25D366), !contact.isEmpty());
    connect(chat, &QToolButton::clicked, this, [contact] {
        [[maybe_unused]] auto opening = LinkLauncher::open(partner_profile::whatsappLink(contact));
    });
    actionRow->addWidget(mail);
    actionRow->addWidget(call);
    actionRow->addWidget(chat);
    cardColumn->addWidget(actions);
    column->addWidget(card);

    column->addWidget(partnerProfileSection(u"ⓘ About"_s,
                                            {{u"Contact Person"_s, name},
                                             {u"Email"_s, email},
                                             {u"Contact"_s, contact},
                                             {u"Country"_s, details.country}},
                                            {}, {{u"Email"_s, LinkType::email}, {u"Contact"_s, LinkType::phone}},
                                            {.columns = 1}));
    column->addStretch(1);
    return holder;
}

QWidget *PartnerProfileScreenDesktop::middleColumn(const PartnerDetails &details)
{
    const PartnerUser &user = details.user;
    auto *card = partnerProfileCard(u"partnerMiddle"_s);
    auto *column = new QVBoxLayout(card);
    const qint64 leads = details.leadsCount.value_or(0);
    QList<DtTabItem> items{{u"Overview"_s, {}},
                           {u"Assigned Leads"_s, leads >= 1 ? std::optional<int>(int(leads)) : std::nullopt}};
    column->addWidget(new DtTabStrip(items, m_tab, [this](int index) {
        if (index == m_tab)
            return;
        QMetaObject::invokeMethod(this, [this, index] { switchTab(index); }, Qt::QueuedConnection);
    }));
    if (m_tab == 1) {
        m_leads = new PartnerAssignedLeadsBody(m_ctrl, m_partnerId);
        connect(m_leads, &PartnerAssignedLeadsBody::outcome, this,
                [this](const QString &text) { showMessage(text, 2000); });
        column->addWidget(m_leads, 1);
        return card;
    }
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    QString overviewName = user.name.trimmed();
    if (overviewName.isEmpty())
        overviewName = (user.firstName + u' ' + user.lastName).trimmed();
    bodyColumn->addWidget(partnerProfileSection(
        u"Data Highlights"_s, {{u"Created On"_s, partnerProfileDateTime(details.createdOn)},
                               {u"Updated At"_s, partnerProfileDateTime(details.updatedAt)},
                               {u"Last Login"_s, user.customLastLogin},
                               {u"Assigned Leads"_s, QString::number(leads)},
                               {u"User Type"_s, user.userType}}));
    const QPointer<PartnerProfileScreenDesktop> self(this);
    const PartnerDetails held = details;
    bodyColumn->addWidget(partnerProfileSection(
        u"Personal Details"_s,
        {{u"Name"_s, overviewName},
         {u"Email"_s, user.email},
         {u"Contact"_s, user.contact},
         {u"NDA Signed"_s, user.ndaSigned ? u"Yes"_s : u"No"_s},
         {u"Partnership Agreement"_s, user.partnershipAgreement ? u"Yes"_s : u"No"_s},
         {u"Country"_s, details.country}},
        [self, held] {
            if (!self)
                return;
            showPartnerPersonalDetailsEditDrawer(
                self, [self] {
                    if (self)
                        [[maybe_unused]] auto reloading = self->m_ctrl.fetchPartnerById(self->m_partnerId);
                },
                held);
        },
        {{u"Email"_s, LinkType::email}, {u"Contact"_s, LinkType::phone}},
        {.fullRow = {u"Name"_s, u"Email"_s}}));
    bodyColumn->addWidget(partnerProfileSection(
        u"Business Details"_s, {{u"Business Name"_s, details.businessName},
                                {u"Address"_s, details.address},
                                {u"City"_s, details.city},
                                {u"State"_s, details.state},
                                {u"Country"_s, details.country},
                                {u"Zip Code"_s, details.zipCode},
                                {u"NDA Confirmed"_s, details.ndaConfirmed ? u"Yes"_s : u"No"_s}}));
    bodyColumn->addStretch();
    column->addWidget(memberProfileScroll(body), 1);
    return card;
}

QWidget *PartnerProfileScreenDesktop::rightColumn(const PartnerDetails &details)
{
    auto *holder = new QWidget;
    holder->setFixedWidth(280);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(partnerProfileSection(
        u"Record Info"_s, {{u"Created On"_s, partner_profile::recordInfoDate(details.createdOn)},
                           {u"Updated At"_s, partner_profile::recordInfoDate(details.updatedAt)},
                           {u"Assigned Leads"_s, QString::number(details.leadsCount.value_or(0))},
                           {u"NDA Confirmed"_s, details.ndaConfirmed ? u"Yes"_s : u"No"_s}}));
    auto *breakdown = partnerProfileCard(u"statusBreakdown"_s);
    auto *rows = new QVBoxLayout(breakdown);
    auto *heading = new QLabel(u"Status Breakdown"_s);
    heading->setStyleSheet(u"font-size:15px;font-weight:600;color:#111827;"_s);
    rows->addWidget(heading);
    if (!details.statusCounts || details.statusCounts->isEmpty()) {
        auto *none = new QLabel(u"No breakdown available"_s);
        none->setStyleSheet(u"color:#6B7280;"_s);
        rows->addWidget(none);
    } else {
        for (auto it = details.statusCounts->constBegin(); it != details.statusCounts->constEnd(); ++it) {
            auto *row = new QWidget;
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto *key = new QLabel(partner_profile::statusWords(it.key()));
            key->setObjectName(u"statusKey"_s);
            line->addWidget(key, 1);
            auto *value = new QLabel(platform::json::toText(it.value()).value_or(QString()));
            value->setStyleSheet(u"background:#E3F2FD;color:#1565C0;border-radius:8px;padding:2px 8px;"_s);
            line->addWidget(value);
            rows->addWidget(row);
        }
    }
    column->addWidget(breakdown);
    column->addStretch(1);
    return holder;
}
