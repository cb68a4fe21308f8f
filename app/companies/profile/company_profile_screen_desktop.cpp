/*
 * Builds the desktop page of one company: a cover card and facts on the left, tabs in the middle,
 * record details and contacts on the right. Nothing is fetched until the page is first shown;
 * start then opens the company in the shared controller and watches it, and evaluate turns the
 * controller's values into a loading, failed, not-found or columns view. showCompany feeds the
 * record to sections keyed by the JSON fields they draw, so a reload touches just the changed
 * ones. Edits run in drawers whose completion asks the controller to reload, and the new record
 * returns by the same path.
 */
#include "app/companies/profile/company_profile_screen_desktop.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"

#include "app/companies/companies_controller.h"
#include "app/companies/profile/company_edit_forms.h"
#include "app/companies/profile/company_profile_rules.h"
#include "app/companies/profile/company_profile_tabs.h"
#include "app/core/link_launcher.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/pill_strip.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_profile;

namespace company_profile {

// A round avatar that shows the picture once the cache has it and otherwise the initials on a
// colour taken from the name. An empty URL, as used for contacts, means initials for good and
// makes no connection to the cache.
CompanyAvatar::CompanyAvatar(const QString &name, const QString &imageUrl, int size, int border, QWidget *parent)
    : QWidget(parent), m_name(name.trimmed()), m_imageUrl(imageUrl), m_border(border)
{
    setObjectName(u"companyAvatar"_s);
    setFixedSize(size, size);
    if (!m_imageUrl.isEmpty()) {
        // The signal of the shared cache carries the URL of the image that arrived, so each avatar
        // repaints just for its own.
        connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this](const QString &url) {
            if (url == m_imageUrl)
                update();
        });
    }
}

QString CompanyAvatar::initialsText() const
{
    return initials(m_name);
}

bool CompanyAvatar::showsPicture() const
{
    return !m_imageUrl.isEmpty() && NetworkImageCache::instance().state(m_imageUrl) == NetworkImageCache::State::Ready;
}

// Paints in layers: the white ring first, then a clip to the inner circle, then either the picture
// or the coloured fill with initials. The ring must come before the clip, which would cut it away.
void CompanyAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the smoothed edge inside the widget. A size of 80 with a border
    // of 4 gives an outer circle 79 across and an inner one of 71.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_border > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(outer);
    }
    const QRectF inner = outer.adjusted(m_border, m_border, -m_border, -m_border);
    QPainterPath circle;
    circle.addEllipse(inner);
    painter.setClipPath(circle);
    const QPixmap picture = m_imageUrl.isEmpty() ? QPixmap() : NetworkImageCache::instance().pixmap(m_imageUrl);
    if (!picture.isNull()) {
        // Scaled to cover the circle, not to fit in it: a 200 by 100 picture for a circle of 71
        // becomes 142 by 71, is centred, and the clip cuts off the sides.
        const QPixmap scaled = picture.scaled(inner.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawPixmap(inner.center() - QPointF(scaled.width() / 2.0, scaled.height() / 2.0), scaled);
        return;
    }
    painter.fillRect(inner, avatarColor(m_name));
    QFont f = font();
    // An inner height of 71 gives int(25.56) = 25 pixels. An avatar of 28 without a border has 27
    // inside and gets int(9.72) = 9, which is also the floor for anything smaller.
    f.setPixelSize(std::max(9, int(inner.height() * 0.36)));
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(Qt::white);
    painter.drawText(inner, Qt::AlignCenter, initialsText());
}

// Returns a new widget without a parent, which the caller must place. The overview section and the
// contacts tab each call this for a table of their own, because a widget can stand in one place
// only.
QWidget *associatedContactsTable(const QList<AssociatedContact> &contacts)
{
    auto *box = new QWidget;
    box->setObjectName(u"associatedContactsTable"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Returns before the heading row is made, so an empty list shows the message without column
    // titles.
    if (contacts.isEmpty()) {
        auto *empty = new PlaceholderTab(Glyph::Contacts, u"No associated contacts"_s);
        empty->setMinimumHeight(120);
        column->addWidget(empty);
        return box;
    }
    const auto row = [](const QList<QWidget *> &cells, const QColor &fill) {
        auto *line = new QFrame;
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, fill);
        line->setPalette(pal);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(12, 8, 12, 8);
        // The weights share out the width as 3 : 5 : 3, and the heading and body rows use the same
        // ones, so the columns line up. There are three entries, so a row may have no more than
        // three cells.
        const int weights[] = {3, 5, 3};
        for (int i = 0; i < cells.size(); ++i)
            layout->addWidget(cells[i], weights[i]);
        return line;
    };
    const auto orDash = [](const std::optional<QString> &value) {
        const QString text = value.value_or(QString()).trimmed();
        return text.isEmpty() ? kNoValue : text;
    };
    column->addWidget(row({textLabel(u"Name"_s, 12, QFont::DemiBold, colors::kMuted),
                           textLabel(u"Headline"_s, 12, QFont::DemiBold, colors::kMuted),
                           textLabel(u"Location"_s, 12, QFont::DemiBold, colors::kMuted)},
                          QColor(0xF8, 0xFA, 0xFC)));
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        const AssociatedContact &contact = contacts[i];
        auto *nameCell = new QWidget;
        auto *nameRow = new QHBoxLayout(nameCell);
        nameRow->setContentsMargins(0, 0, 0, 0);
        nameRow->setSpacing(8);
        nameRow->addWidget(new CompanyAvatar(contact.name, QString(), 28, 0));
        QLabel *name = elidedLabel(contact.name.trimmed().isEmpty() ? kNoValue : contact.name.trimmed(), 13,
                                   QFont::DemiBold, colors::kBlue);
        name->setObjectName(u"contactName"_s);
        nameRow->addWidget(name, 1);
        column->addWidget(row({nameCell, elidedLabel(orDash(contact.title), 13, QFont::Normal, colors::kInk),
                               elidedLabel(orDash(contact.departments), 13, QFont::Normal, colors::kInk)},
                              i % 2 == 0 ? QColor(Qt::white) : QColor(0xF8, 0xFA, 0xFC)));
    }
    return box;
}

} // namespace company_profile

using namespace company_profile;

namespace {

struct CompanyProfileTab
{
    CompanyProfileScreenDesktop::Tab tab;
    QString label;
    QString icon;
};

// The position in this list serves as the tab's number: the strip reports an index that is cast to
// Tab, and int(tab) picks the page in m_tabBodies and in m_tabs. The list, the enum values and the
// order in which buildMiddle adds pages must therefore change together.
const QList<CompanyProfileTab> kCompanyProfileTabs{
    {CompanyProfileScreenDesktop::Tab::overview, u"Overview"_s, u"dashboard"_s},
    {CompanyProfileScreenDesktop::Tab::associatedContacts, u"Associated Contacts"_s, u"contacts"_s},
    {CompanyProfileScreenDesktop::Tab::notes, u"Notes"_s, u"note"_s},
    {CompanyProfileScreenDesktop::Tab::meeting, u"Meeting"_s, u"calender"_s},
};

// The tab pills: round ends, grey on white, the chosen one filled blue with
// white bold text; the change of look runs over 150 ms.
PillLook companyTabLook()
{
    PillLook look;
    look.height = 32;
    look.radius = 16;
    look.padding = 14;
    look.selectedWeight = QFont::Bold;
    look.selectedFill = QColor(0x0A, 0x66, 0xC2);
    look.text = QColor(0x64, 0x74, 0x8B);
    look.durationMs = 150;
    return look;
}

// Gives back two things: the new widget through the reference and its layout as the result. The
// widget has no parent yet, so it must be handed to a layout, card or scroll area that takes it.
QVBoxLayout *companyProfileBox(QWidget *&widget, int spacing = 6)
{
    widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The scroll area takes ownership of the content, so callers place and size the returned area. The
// content follows the width of the viewport, and the horizontal bar is off, so sections should fit
// a narrow column.
QScrollArea *companyProfileScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    return scroll;
}

// A website or LinkedIn address as a link that opens only over http(s);
// anything else shows as plain text.
QWidget *companyProfileLink(const QString &address, LinkType type)
{
    const QString target = webAddress(address);
    // Three cases: a web address gives a link, other text is shown as it stands, and a blank
    // address passes on to LinkText with an empty target.
    if (target.isEmpty() && !address.trimmed().isEmpty())
        return textLabel(address.trimmed(), 13, QFont::Normal, colors::kInk);
    auto *link = new LinkText(target, type);
    link->setObjectName(type == LinkType::linkedin ? u"linkedinLink"_s : u"websiteLink"_s);
    return link;
}

// The gradient cover with the avatar across its lower edge.
class CompanyCover : public QWidget
{
public:
    CompanyCover(const QString &name, const QString &favicon, QWidget *parent = nullptr) : QWidget(parent)
    {
        // The 120 pixels are the 80 of the gradient plus the lower half of the avatar, which is 80
        // high and starts at 40, so its centre lies on the lower edge of the gradient.
        setFixedHeight(80 + 40);
        auto *avatar = new CompanyAvatar(name, favicon, 80, 4, this);
        avatar->move(0, 40);
        m_avatar = avatar;
    }

protected:
    // The avatar is placed by hand, with no layout, so it is centred anew at each resize: a width
    // of 240 puts it at (240 - 80) / 2 = 80.
    void resizeEvent(QResizeEvent *) override { m_avatar->move((width() - m_avatar->width()) / 2, 40); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width(), 80);
        gradient.setColorAt(0, QColor(0x1A, 0x73, 0xE8));
        gradient.setColorAt(1, QColor(0x60, 0xA5, 0xFA));
        QPainterPath top;
        top.addRoundedRect(QRectF(0, 0, width(), 80), 10, 10);
        painter.fillPath(top, gradient);
    }

private:
    QWidget *m_avatar;
};

// A quick action, named after its label.
ActionTile *companyProfileTile(const QString &label, Glyph glyph, const QColor &color, bool available,
                               std::function<void()> action)
{
    auto *tile = new ActionTile(label, glyph, color, available, std::move(action));
    tile->setObjectName(u"actionTile_"_s + label);
    return tile;
}

QWidget *companyRecordRow(const QString &caption, const QString &value)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(10);
    auto *dot = new QLabel;
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(u"background:#0A66C2;border-radius:4px;"_s);
    layout->addWidget(dot, 0, Qt::AlignTop | Qt::AlignHCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(textLabel(caption, 12, QFont::Normal, colors::kMuted));
    // Trimmed first, so a value of blanks counts as missing and gets the faint "Not Available".
    const QString shown = value.trimmed();
    QLabel *text = textLabel(shown.isEmpty() ? u"Not Available"_s : shown, 13, QFont::Medium,
                             shown.isEmpty() ? colors::kFaint : colors::kInk);
    text->setObjectName(u"recordValue_"_s + caption);
    texts->addWidget(text);
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

// Makes just the loading and not-found pages. The loading page is added first, and a stacked
// layout shows its first widget by itself, so the spinner is up before start has run. The failure
// panel and the columns come later, when evaluate needs them.
CompanyProfileScreenDesktop::CompanyProfileScreenDesktop(qint64 id, bool isMaster, QWidget *parent)
    : QWidget(parent), m_id(id), m_isMaster(isMaster)
{
    setObjectName(u"companyProfileScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors::kPage);
    setPalette(pal);
    m_stack = new QStackedLayout(this);
    m_loading = new QWidget;
    auto *loading = new QVBoxLayout(m_loading);
    loading->addStretch(1);
    auto *spinner = new LoadingSpinner;
    spinner->setColor(colors::kBlue);
    spinner->setFixedSize(32, 32);
    loading->addWidget(spinner, 0, Qt::AlignHCenter);
    loading->addStretch(1);
    m_stack->addWidget(m_loading);
    m_notFound = new QWidget;
    auto *notFound = new QVBoxLayout(m_notFound);
    notFound->addStretch(1);
    notFound->addWidget(new GlyphView(Glyph::Building, colors::kFaint, 48), 0, Qt::AlignHCenter);
    auto *notFoundText = textLabel(u"Company not found"_s, 15, QFont::Medium, colors::kMuted);
    notFoundText->setObjectName(u"companyNotFound"_s);
    notFound->addWidget(notFoundText, 0, Qt::AlignHCenter);
    notFound->addStretch(1);
    m_stack->addWidget(m_notFound);
}

// The load hangs on the first show, so a page that is created but never displayed asks for
// nothing. Later shows, such as a return to the page, keep what is there.
void CompanyProfileScreenDesktop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started)
        start();
}

void CompanyProfileScreenDesktop::start()
{
    // Set before anything else, so that a show event arriving during the calls below cannot start
    // a second load or double the watches.
    m_started = true;
    m_ctrl = &CompaniesController::findOrPut();
    openCompany(*m_ctrl, m_id, m_isMaster);
    m_ctrl->companyDetails.watch(this, [this] { evaluate(); });
    m_ctrl->isLoadingDetails.watch(this, [this] { evaluate(); });
    m_ctrl->detailLoadFailure.watch(this, [this] { evaluate(); });
    evaluate();
}

void CompanyProfileScreenDesktop::evaluate()
{
    const std::optional<CompanyDetailsModel> &held = m_ctrl->companyDetails();
    // The controller is shared and can hold the company of another page, so its record is used
    // only after a check against both the id and the master flag.
    const bool ours = holdsCompany(*m_ctrl, m_id, m_isMaster);
    if (!ours) {
        // A load that failed while the company may exist says so, with
        // Retry; "Company not found" is for one the server does not have.
        const std::optional<QString> failure = m_ctrl->detailLoadFailure();
        // The order matters: loading hides a failure left from an earlier try, and not-found
        // remains when nothing is loading and no failure is reported.
        m_state = m_ctrl->isLoadingDetails() ? State::loading : failure ? State::failed : State::notFound;
        if (m_state == State::failed) {
            if (!m_failed) {
                // The panel is built at the first failure and reused. Its callback holds a
                // QPointer, as it may run after the page is gone, and drops the return value of
                // the fetch: the outcome comes back through the watches.
                const QPointer<CompanyProfileScreenDesktop> self(this);
                m_failed = pageFailureView(u"company"_s, QString(), [self] {
                    if (self && self->m_ctrl)
                        [[maybe_unused]] auto loading = self->m_ctrl->fetchCompanyById(self->m_id, true, self->m_isMaster);
                });
                m_stack->addWidget(m_failed);
            }
            m_failed->setReason(*failure);
        }
        m_stack->setCurrentWidget(m_state == State::loading ? m_loading
                                  : m_state == State::failed ? static_cast<QWidget *>(m_failed)
                                                             : m_notFound);
        return;
    }
    m_state = State::columns;
    // The columns must exist before showCompany runs, since it writes into the section holders
    // that buildColumns creates.
    if (!m_columns)
        buildColumns();
    showCompany(*held);
    m_stack->setCurrentWidget(m_columns);
}

// The three columns are made once; a reload (after a save, a refresh)
// remakes only the sections whose values changed, so the columns keep
// their scroll positions and the meeting tab keeps what is typed in it.
void CompanyProfileScreenDesktop::buildColumns()
{
    m_columns = new QWidget;
    m_columns->setObjectName(u"companyColumns"_s);
    auto *row = new QHBoxLayout(m_columns);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    // Takes the addresses of the member pointers and fills each with an empty KeptSection, so this
    // one lambda both creates the sections and lays them out in the given order. showCompany puts
    // the content in later.
    const auto sectionsColumn = [](std::initializer_list<KeptSection **> sections) {
        QWidget *content = nullptr;
        auto *column = companyProfileBox(content, 14);
        for (KeptSection **section : sections) {
            *section = new KeptSection;
            column->addWidget(*section);
        }
        column->addStretch(1);
        return content;
    };
    // Both side columns are fixed at 280 and the middle has the stretch: in a page 1200 wide it
    // gets 1200 - 32 of margins - 32 of spacing - 560 = 576.
    QWidget *left = companyProfileScroll(sectionsColumn({&m_profileCard, &m_snapshot, &m_about}));
    left->setObjectName(u"companyLeftColumn"_s);
    left->setFixedWidth(280);
    row->addWidget(left);
    row->addWidget(buildMiddle(sectionsColumn({&m_activity, &m_details, &m_overviewContacts, &m_financial, &m_social})), 1);
    QWidget *right = companyProfileScroll(sectionsColumn({&m_recordInfo, &m_contactsCard}));
    right->setObjectName(u"companyRightColumn"_s);
    right->setFixedWidth(280);
    row->addWidget(right);
    m_stack->addWidget(m_columns);
}

// Hands each section a key and a builder. A key must name each JSON field its builder draws from;
// a field left out could change in a reload and the old text would stay on screen. The builders
// capture company by reference, so they are valid only during this call.
void CompanyProfileScreenDesktop::showCompany(const CompanyDetailsModel &company)
{
    // Stored first, because the edit drawers and the meeting tab read m_shown, not the record a
    // section was built from.
    m_shown = company;
    const QJsonObject json = platform::OrderedJsonValue(company.toJson()).toJsonValue().toObject();
    m_profileCard->show(sectionKey(json, {u"company_name", u"website", u"industry", u"company_phone", u"corporate_phone",
                                          u"company_linkedin_url"}),
                        [&] { return buildProfileCard(company); });
    m_snapshot->show(sectionKey(json, {u"industry", u"source", u"employees"}), [&] { return buildSnapshot(company); });
    m_about->show(sectionKey(json, {u"website", u"emails", u"corporate_phone", u"company_phone", u"company_country",
                                    u"company_state", u"company_city", u"source"}),
                  [&] { return buildAbout(company); });
    m_activity->show(sectionKey(json, {u"created_by", u"created_on"}), [&] { return buildActivity(company); });
    m_details->show(sectionKey(json, {u"company_name", u"emails", u"corporate_phone", u"industry", u"employees",
                                      u"company_phone", u"company_country", u"company_state", u"company_city"}),
                    [&] { return buildDetails(company); });
    m_overviewContacts->show(sectionKey(json, {u"associated_contacts"}), [&] {
        return new OverviewSection(Glyph::Contacts, u"Associated Contacts"_s,
                                   associatedContactsTable(company.associatedContacts));
    });
    m_financial->show(sectionKey(json, {u"employees", u"annual_revenue", u"total_funding", u"latest_funding",
                                        u"latest_funding_amount", u"last_raised_at", u"number_of_retail_locations"}),
                      [&] { return buildFinancial(company); });
    m_social->show(sectionKey(json, {u"website", u"company_linkedin_url"}), [&] { return buildSocial(company); });
    // The same contacts appear in three sections, each with its own key and its own widgets; a
    // change to the list remakes all three.
    m_contactsTab->show(sectionKey(json, {u"associated_contacts"}),
                        [&] { return new Card(associatedContactsTable(company.associatedContacts), 0); });
    m_recordInfo->show(sectionKey(json, {u"created_on", u"created_by", u"updated_at", u"updated_by"}),
                       [&] { return buildRecordInfo(company); });
    // The id is in the key because the "Add" button keeps the id of the company it was built for.
    m_contactsCard->show(sectionKey(json, {u"id", u"associated_contacts"}), [&] { return buildContactsCard(company); });
}

QWidget *CompanyProfileScreenDesktop::buildProfileCard(const CompanyDetailsModel &company)
{
    const QString name = company.companyName.trimmed();
    const QString website = company.website.trimmed();

    QWidget *profile = nullptr;
    auto *profileLayout = companyProfileBox(profile, 8);
    profileLayout->addWidget(new CompanyCover(name, CompaniesController::getFaviconUrl(website)));
    auto *title = centredLines(name.isEmpty() ? kNoValue : name, 17, QFont::Bold, colors::kInk, 2);
    title->setObjectName(u"companyName"_s);
    profileLayout->addWidget(title);
    if (!website.isEmpty()) {
        auto *line = new QHBoxLayout;
        line->addStretch(1);
        line->addWidget(companyProfileLink(website, LinkType::website));
        auto *copy = new QToolButton;
        copy->setObjectName(u"copyWebsite"_s);
        app_icon::setIcon(copy, u"copy"_s, 16, colors::kMuted);
        copy->setToolTip(u"Copy"_s);
        copy->setAutoRaise(true);
        // The lambda holds its own copy of the text, since the click comes long after this call.
        // It copies the trimmed website as recorded, even where that text gives no link target.
        connect(copy, &QToolButton::clicked, copy, [website] { QApplication::clipboard()->setText(website); });
        line->addWidget(copy);
        line->addStretch(1);
        profileLayout->addLayout(line);
    }
    if (!company.industry.trimmed().isEmpty()) {
        auto *line = new QHBoxLayout;
        line->addStretch(1);
        line->addWidget(new GlyphView(Glyph::Factory, colors::kMuted, 14));
        line->addWidget(textLabel(company.industry.trimmed(), 13, QFont::Normal, colors::kMuted));
        line->addStretch(1);
        profileLayout->addLayout(line);
    }
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color:#E2E8F0;"_s);
    profileLayout->addWidget(divider);
    const QString phone = quickActionPhone(company);
    const QString linkedin = company.companyLinkedinUrl.value_or(QString()).trimmed();
    // The tiles use the result of webAddress, so a website that yields no address makes its tile
    // unavailable, though the same text still shows above as a plain label.
    const QString websiteTarget = webAddress(website);
    const QString linkedinTarget = webAddress(linkedin);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(4);
    // The callbacks hold the page as a guarded pointer, so a page destroyed in the meantime reads
    // as null and not as a dangling address.
    QPointer<QWidget> self(this);
    tiles->addWidget(companyProfileTile(u"Call"_s, Glyph::Phone, QColor(0x22C55E), !phone.isEmpty(),
                                    [self, phone] { LinkLauncher::phone(phone, self); }));
    tiles->addWidget(companyProfileTile(u"WhatsApp"_s, Glyph::Chat, QColor(0x25D366), !phone.isEmpty(),
                                    [self, phone] { LinkLauncher::whatsapp(phone, self); }));
    tiles->addWidget(companyProfileTile(u"Website"_s, Glyph::Globe, QColor(0x1A73E8), !websiteTarget.isEmpty(),
                                    [self, websiteTarget] { LinkLauncher::website(websiteTarget, self); }));
    tiles->addWidget(companyProfileTile(u"LinkedIn"_s, Glyph::Briefcase, QColor(0x0A66C2), !linkedinTarget.isEmpty(),
                                    [self, linkedinTarget] { LinkLauncher::linkedin(linkedinTarget, self); }));
    profileLayout->addLayout(tiles);
    if (m_isMaster)
        profileLayout->addWidget(pillLabel(u"Master company · read-only"_s, 11, colors::kAmber, QColor(0xFE, 0xF3, 0xC7)),
                                 0, Qt::AlignHCenter);
    return new Card(profile, 0);
}

QWidget *CompanyProfileScreenDesktop::buildSnapshot(const CompanyDetailsModel &company)
{
    QWidget *snapshot = nullptr;
    auto *snapshotLayout = companyProfileBox(snapshot, 10);
    snapshotLayout->addWidget(textLabel(u"Snapshot"_s, 15, QFont::Bold, colors::kInk));
    // The return type is spelled out because the two branches make different widget types, which a
    // lambda could not deduce as one. A blank value gets the plain kNoValue label in place of a
    // chip.
    const auto chip = [](const QString &value, const QColor &color, Glyph glyph) -> QWidget * {
        if (value.trimmed().isEmpty())
            return textLabel(kNoValue, 13, QFont::Normal, colors::kFaint);
        return new StatusChip(color, glyph, value.trimmed());
    };
    snapshotLayout->addWidget(new OverviewFieldRow(Glyph::Factory, u"Industry"_s, chip(company.industry, colors::kBlue, Glyph::Factory)));
    snapshotLayout->addWidget(new OverviewFieldRow(Glyph::Source, u"Source"_s, chip(company.source, colors::kAmber, Glyph::Source)));
    snapshotLayout->addWidget(new OverviewFieldRow(Glyph::Groups, u"Employees"_s, company.employees));
    return new Card(snapshot, 16);
}

QWidget *CompanyProfileScreenDesktop::buildAbout(const CompanyDetailsModel &company)
{
    const QString website = company.website.trimmed();
    QWidget *about = nullptr;
    auto *aboutLayout = companyProfileBox(about, 10);
    aboutLayout->addWidget(textLabel(u"About"_s, 15, QFont::Bold, colors::kInk));
    // A blank website still has its row here, with an empty link, whereas the profile card leaves
    // its website line out.
    aboutLayout->addWidget(new OverviewFieldRow(Glyph::Globe, u"Domain"_s, companyProfileLink(website, LinkType::website)));
    aboutLayout->addWidget(new OverviewFieldRow(Glyph::Mail, u"Email"_s, company.primaryEmail()));
    aboutLayout->addWidget(new OverviewFieldRow(Glyph::Phone, u"Phone"_s, new LinkText(company.companyPhone, LinkType::phone)));
    aboutLayout->addWidget(new OverviewFieldRow(Glyph::Flag, u"Country"_s, company.companyCountry));
    aboutLayout->addWidget(new OverviewFieldRow(Glyph::Map, u"State"_s, company.companyState.value_or(QString())));
    aboutLayout->addWidget(new OverviewFieldRow(Glyph::City, u"City"_s, company.companyCity.value_or(QString())));
    aboutLayout->addWidget(new OverviewFieldRow(Glyph::Source, u"Source"_s, company.source));
    return new Card(about, 16);
}

QWidget *CompanyProfileScreenDesktop::buildMiddle(QWidget *overview)
{
    QWidget *middle = nullptr;
    auto *column = companyProfileBox(middle, 10);
    QList<PillItem> pills;
    for (const auto &[tab, label, icon] : kCompanyProfileTabs)
        pills.append({label, std::nullopt, icon});
    // The row scrolls sideways when the column is narrower than its pills.
    m_strip = new PillStrip(pills, companyTabLook(), int(m_tab));
    m_strip->setObjectName(u"companyTabs"_s);
    m_strip->setSpacing(6);
    // A click goes from the strip to selectTab and on to showTab, which sets the strip again.
    // Should that report another change, selectTab ends the round trip by returning when the tab
    // is already on view.
    connect(m_strip, &PillStrip::currentChanged, this, [this](int index) { selectTab(Tab(index)); });
    column->addWidget(m_strip);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color:#E2E8F0;"_s);
    column->addWidget(divider);
    m_tabs = new QStackedWidget;
    m_tabBodies.clear();
    m_tabBodies.append(companyProfileScroll(overview));
    QWidget *contacts = nullptr;
    auto *contactsLayout = companyProfileBox(contacts, 0);
    m_contactsTab = new KeptSection;
    contactsLayout->addWidget(m_contactsTab);
    contactsLayout->addStretch(1);
    m_tabBodies.append(companyProfileScroll(contacts));
    auto *notes = new QWidget;
    auto *notesLayout = new QVBoxLayout(notes);
    auto *soon = new QWidget;
    soon->setObjectName(u"placeholderTab"_s);
    soon->setFixedHeight(240);
    auto *soonColumn = new QVBoxLayout(soon);
    soonColumn->addStretch(1);
    soonColumn->addWidget(app_icon::view(u"note"_s, 48, colors::kFaint), 0, Qt::AlignHCenter);
    QLabel *soonText = textLabel(u"Notes — coming soon"_s, 14, QFont::Medium, colors::kMuted);
    soonText->setAlignment(Qt::AlignCenter);
    soonColumn->addWidget(soonText, 0, Qt::AlignHCenter);
    soonColumn->addStretch(1);
    notesLayout->addWidget(soon);
    notesLayout->addStretch(1);
    m_tabBodies.append(notes);
    m_tabBodies.append(nullptr); // the meeting scheduler, made when first chosen
    // The null entry gets an empty widget in the stack, so the pages keep their numbers, while
    // m_tabBodies keeps the null as the sign that the meeting page is still to be made.
    for (QWidget *body : std::as_const(m_tabBodies))
        m_tabs->addWidget(body ? body : new QWidget);
    column->addWidget(m_tabs, 1);
    // A tab chosen before the columns existed was only remembered in m_tab; this brings the stack
    // and the strip to it.
    showTab();
    return middle;
}

// An "Edit" of an overview section: the drawer opens over the company as
// shown then, and its save reloads the company.
template <class Show>
std::function<void()> CompanyProfileScreenDesktop::sectionEditor(Show show)
{
    if (m_isMaster)
        return {}; // master companies are read-only
    // The returned function and the refresh inside it can run long after this call, so they hold a
    // guarded pointer and their own copy of the id. The id is still needed once the page is gone.
    QPointer<CompanyProfileScreenDesktop> self(this);
    const qint64 id = m_id;
    return [self, id, show] {
        // Reading m_shown at the click matters because sections are kept: if a reload changes just
        // the employees, the social section is not remade, and a record captured when it was built
        // would open the drawer with the old count.
        if (!self || !self->m_shown)
            return;
        // With the page alive the reload goes through _refreshCompany; without it the controller
        // is looked up and told directly. The flag is false there because a master company was
        // given no editor above.
        auto refresh = [self, id] {
            if (self)
                self->_refreshCompany(id);
            else if (auto *ctrl = platform::Locator::instance().tryFind<CompaniesController>())
                reloadCompany(*ctrl, id, false);
        };
        show(*self->m_shown, self.data(), std::move(refresh));
    };
}

QWidget *CompanyProfileScreenDesktop::buildActivity(const CompanyDetailsModel &company)
{
    // The creation of the company is the one recent activity shown here.
    auto *activity = new QWidget;
    auto *activityRow = new QHBoxLayout(activity);
    activityRow->setContentsMargins(0, 0, 0, 0);
    activityRow->setSpacing(10);
    // "System" stands in both when the record names no creator and when the name is blank.
    const QString creator = company.createdBy && !company.createdBy->name.trimmed().isEmpty()
                                ? company.createdBy->name.trimmed()
                                : u"System"_s;
    activityRow->addWidget(new InitialsCircle(creator, 34), 0, Qt::AlignTop);
    auto *activityTexts = new QVBoxLayout;
    activityTexts->setSpacing(4);
    auto *who = textLabel(creator, 13, QFont::Bold, colors::kInk);
    who->setObjectName(u"activityActor"_s);
    activityTexts->addWidget(who);
    activityTexts->addWidget(textLabel(formatDateTime(company.createdOn), 12, QFont::Normal, colors::kMuted));
    auto *tagLine = new QHBoxLayout;
    tagLine->addWidget(pillLabel(u"Created Company"_s, 11, QColor(0x15803D), QColor(0xDCFCE7)));
    tagLine->addStretch(1);
    activityTexts->addLayout(tagLine);
    activityRow->addLayout(activityTexts, 1);
    return new OverviewSection(Glyph::History, u"Recent Activities"_s, activity);
}

QWidget *CompanyProfileScreenDesktop::buildDetails(const CompanyDetailsModel &company)
{
    auto *details = new OverviewSection(
        Glyph::Building, u"Company Details"_s,
        new TwoColGrid({new OverviewFieldRow(Glyph::Building, u"Company Name"_s, company.companyName),
                        new OverviewFieldRow(Glyph::Mail, u"Email"_s, company.primaryEmail()),
                        new OverviewFieldRow(Glyph::Factory, u"Industry"_s, company.industry),
                        new OverviewFieldRow(Glyph::Groups, u"Employees"_s, company.employees),
                        new OverviewFieldRow(Glyph::Phone, u"Company Phone"_s, company.companyPhone),
                        new OverviewFieldRow(Glyph::Phone, u"Corporate Phone"_s, company.corporatePhoneNumber()),
                        new OverviewFieldRow(Glyph::Flag, u"Country"_s, company.companyCountry),
                        new OverviewFieldRow(Glyph::Map, u"State"_s, company.companyState.value_or(QString())),
                        new OverviewFieldRow(Glyph::City, u"City"_s, company.companyCity.value_or(QString()))}),
        sectionEditor([](const CompanyDetailsModel &c, QWidget *context, std::function<void()> done) {
            showCompanyDetailsEditDrawer(c, context, std::move(done));
        }));
    details->setObjectName(u"sectionCompanyDetails"_s);
    return details;
}

QWidget *CompanyProfileScreenDesktop::buildFinancial(const CompanyDetailsModel &company)
{
    // The employee count is drawn here, in the snapshot and in the company details, so "employees"
    // stands in the keys of all three sections.
    auto *financial = new OverviewSection(
        Glyph::Money, u"Financial Information"_s,
        new TwoColGrid({new OverviewFieldRow(Glyph::Groups, u"Employees"_s, company.employees),
                        new OverviewFieldRow(Glyph::Money, u"Annual Revenue"_s, company.annualRevenue),
                        new OverviewFieldRow(Glyph::Bank, u"Total Funding"_s, plainValue(company.totalFunding)),
                        new OverviewFieldRow(Glyph::Insights, u"Latest Funding"_s, plainValue(company.latestFunding)),
                        new OverviewFieldRow(Glyph::Money, u"Latest Funding Amount"_s, plainValue(company.latestFundingAmount)),
                        new OverviewFieldRow(Glyph::Calendar, u"Last Raised At"_s, plainValue(company.lastRaisedAt)),
                        new OverviewFieldRow(Glyph::Storefront, u"Retail Locations"_s, plainValue(company.numberOfRetailLocations))}),
        sectionEditor([](const CompanyDetailsModel &c, QWidget *context, std::function<void()> done) {
            showCompanyFinancialInfoEditDrawer(c, context, std::move(done));
        }));
    financial->setObjectName(u"sectionFinancial"_s);
    return financial;
}

QWidget *CompanyProfileScreenDesktop::buildSocial(const CompanyDetailsModel &company)
{
    // A missing LinkedIn address becomes an empty string, which companyProfileLink treats like a
    // blank one; text that is no web address appears as plain text in the same cell.
    auto *social = new OverviewSection(
        Glyph::Share, u"Social Media"_s,
        new TwoColGrid({new OverviewFieldRow(Glyph::Globe, u"Website"_s, companyProfileLink(company.website, LinkType::website)),
                        new OverviewFieldRow(Glyph::Link, u"LinkedIn URL"_s,
                                             companyProfileLink(company.companyLinkedinUrl.value_or(QString()), LinkType::linkedin))}),
        sectionEditor([](const CompanyDetailsModel &c, QWidget *context, std::function<void()> done) {
            showCompanySocialMediaEditDrawer(c, context, std::move(done));
        }));
    social->setObjectName(u"sectionSocial"_s);
    return social;
}

QWidget *CompanyProfileScreenDesktop::buildRecordInfo(const CompanyDetailsModel &company)
{
    QWidget *record = nullptr;
    auto *recordLayout = companyProfileBox(record, 8);
    recordLayout->addWidget(textLabel(u"Record Info"_s, 15, QFont::Bold, colors::kInk));
    recordLayout->addWidget(companyRecordRow(u"Created On"_s, formatDateTime(company.createdOn)));
    // A missing creator is passed as empty text and shows as "Not Available", while the activity
    // section shows "System" for the same record.
    recordLayout->addWidget(companyRecordRow(u"Created By"_s, company.createdBy ? company.createdBy->name : QString()));
    recordLayout->addWidget(companyRecordRow(u"Updated On"_s, formatDateTime(company.updatedAt)));
    recordLayout->addWidget(companyRecordRow(u"Updated By"_s, company.updatedBy ? company.updatedBy->name : QString()));
    return new Card(record, 16);
}

QWidget *CompanyProfileScreenDesktop::buildContactsCard(const CompanyDetailsModel &company)
{
    QWidget *contacts = nullptr;
    auto *contactsLayout = companyProfileBox(contacts, 10);
    auto *head = new QHBoxLayout;
    // The count is what the heading is for: a narrow column wraps the heading
    // onto a second line rather than cutting the count off.
    const QString heading = u"Associated Contacts ("_s + QString::number(company.associatedContacts.size()) + u")"_s;
    auto *count = new ElidedLabel(heading);
    count->setFont(widget_style::uiFont(14, QFont::Bold));
    count->setStyleSheet(u"color: %1; background: transparent;"_s.arg(colors::kInk.name()));
    count->setToolTip(heading);
    count->setMaxLines(2);
    count->setObjectName(u"associatedContactsCount"_s);
    head->addWidget(count, 1);
    if (!m_isMaster) {
        // "Add" links more contacts to the company through the contact picker.
        auto *add = new QPushButton(u"Add"_s);
        add->setObjectName(u"addContacts"_s);
        app_icon::setIcon(add, u"plus"_s, 14, colors::kBlue);
        add->setCursor(Qt::PointingHandCursor);
        add->setFlat(true);
        add->setStyleSheet(u"QPushButton { color: #0A66C2; font-weight: 600; border: none; background: transparent;"
                              " padding: 0px; }"_s);
        // Copied out because company is a reference that need not outlive this call, and the click
        // comes later.
        const qint64 id = company.id;
        connect(add, &QPushButton::clicked, this, [this, id] { pickAndAllocateContacts(this, id); });
        head->addWidget(add);
    }
    contactsLayout->addLayout(head);
    if (company.associatedContacts.isEmpty())
        contactsLayout->addWidget(textLabel(u"No contacts associated yet"_s, 13, QFont::Normal, colors::kMuted));
    for (qsizetype i = 0; i < company.associatedContacts.size() && i < 5; ++i) {
        const AssociatedContact &contact = company.associatedContacts[i];
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(new CompanyAvatar(contact.name, QString(), 30, 0), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *name = elidedLabel(contact.name.trimmed().isEmpty() ? kNoValue : contact.name.trimmed(), 13,
                                   QFont::DemiBold, colors::kBlue);
        name->setObjectName(u"cardContactName"_s);
        texts->addWidget(name);
        // A missing or blank title adds no label, so the name is not followed by an empty line.
        if (const QString title = contact.title.value_or(QString()).trimmed(); !title.isEmpty())
            texts->addWidget(centredLines(title, 12, QFont::Normal, colors::kMuted, 2));
        line->addLayout(texts, 1);
        contactsLayout->addLayout(line);
    }
    // Seven contacts list five and add this line, while the heading says (7); exactly five add
    // none.
    if (company.associatedContacts.size() > 5) {
        auto *moreLine = new QHBoxLayout;
        moreLine->setSpacing(2);
        auto *more = textLabel(u"Show more"_s, 13, QFont::DemiBold, colors::kBlue);
        more->setObjectName(u"showMore"_s);
        moreLine->addWidget(more);
        moreLine->addWidget(app_icon::view(u"arrow_right_small"_s, 14, colors::kBlue));
        moreLine->addStretch(1);
        contactsLayout->addLayout(moreLine);
    }
    return new Card(contacts, 16);
}

void CompanyProfileScreenDesktop::selectTab(Tab tab)
{
    // Matching m_tab alone is not enough to stop: the stack may not be built yet or may stand on
    // another page. In those cases showTab runs, and it returns at once while there is no stack.
    if (tab == m_tab && m_tabs && m_tabs->currentIndex() == int(tab))
        return;
    m_tab = tab;
    showTab();
}

// Null for the meeting tab until it is first opened, and for every tab until the columns are
// built, as value() returns null for an index outside the list.
QWidget *CompanyProfileScreenDesktop::tabBody(Tab tab) const
{
    return m_tabBodies.value(int(tab));
}

void CompanyProfileScreenDesktop::showTab()
{
    if (!m_tabs)
        return;
    const int index = int(m_tab);
    // The meeting page is made once, at its first showing, and needs m_shown for the id and email
    // it is given. It is then kept, so a later reload passes it no new values.
    if (m_tab == Tab::meeting && !m_tabBodies.value(index) && m_shown) {
        QWidget *scheduler = ShellPages::create(u"DesktopMeetingScheduler"_s, u"Meeting"_s,
                                                {{u"sourceType"_s, u"company"_s},
                                                 {u"sourceId"_s, QString::number(m_shown->id)},
                                                 {u"email"_s, meetingEmail(*m_shown)}});
        // The placeholder is fetched before the insert, which moves it one place on. Taking it out
        // brings the stack back to four pages, and since removeWidget does not delete a widget,
        // that is done separately.
        QWidget *placeholder = m_tabs->widget(index);
        m_tabs->insertWidget(index, scheduler);
        m_tabs->removeWidget(placeholder);
        placeholder->deleteLater();
        m_tabBodies[index] = scheduler;
    }
    m_tabs->setCurrentIndex(index);
    if (m_strip)
        m_strip->setCurrentIndex(index);
}

// Does nothing when the locator has no controller. The reloaded record is not handled here: it
// arrives through the watches set in start and reaches the sections by way of evaluate.
void CompanyProfileScreenDesktop::_refreshCompany(qint64 companyId)
{
    auto *ctrl = platform::Locator::instance().tryFind<CompaniesController>();
    if (!ctrl)
        return;
    reloadCompany(*ctrl, companyId, m_isMaster);
}
