/*
 * Shows one client account as three scrolling columns of cards, or a spinner, an error with
 * "Retry" or a "not found" message when there is no profile to show. Three watched controller
 * fields drive rebuild(), which picks the state; for a profile, showProfile() makes the columns if
 * needed and gives each one a key and a builder for its contents. The builders read the account
 * from the controller, so they may run only while one is loaded. Edits go through the drawers,
 * whose callback returns to reload(). The controller is shared, so the id is checked before a
 * record is shown.
 */
#include "app/business/desktop/business_profile_screen_desktop.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "platform/text/plain_labels.h"

#include "app/business/business_controller.h"
#include "app/business/business_phone_link.h"
#include "app/business/desktop/business_edit_drawers.h"
#include "app/core/link_launcher.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QGraphicsDropShadowEffect>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// One green and one red for the status chip and for the status texts in the middle and right
// columns, so the three agree.
const QColor kProfileGreen = QColor::fromRgba(0xFF15803D);
const QColor kProfileRed = QColor::fromRgba(0xFFEF4444);

// Blanks alone count as no text, and a real text comes back trimmed.
QString businessProfileOrDash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"—"_s : text.trimmed();
}

// The name is both the object name and the style selector: "#name" keeps the border and white
// ground on the card and off its children. It must therefore hold no spaces, which is why the
// sections strip them from their titles. Callers cast the card's layout to QVBoxLayout, so its
// type is part of the contract.
QWidget *businessProfileCard(QWidget *parent, const QString &name)
{
    auto *card = new QWidget(parent);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#%1{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s.arg(name));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    return card;
}

// A profile text's font and colour on a clear background.
QLabel *styleBusinessProfileText(QLabel *label, int px, int weight, const QString &color)
{
    // Starts from the label's own font, so only the size and weight change and the family stays.
    QFont font = label->font();
    font.setPixelSize(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(u"color:%1;background:transparent;border:none;"_s.arg(color));
    return label;
}

// One line, cut with "…" to the column's width and whole on hover.
QLabel *businessProfileText(const QString &text, int px, int weight, const QString &color, QWidget *parent)
{
    auto *label = new ElidedLabel(text, parent);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return styleBusinessProfileText(label, px, weight, color);
}

// A text that wraps onto as many lines as it needs.
QLabel *businessProfileWrapped(const QString &text, int px, int weight, const QString &color, QWidget *parent)
{
    auto *label = platform::plainLabel(text, parent);
    label->setWordWrap(true);
    return styleBusinessProfileText(label, px, weight, color);
}

// A caption over a value: the given view, or the trimmed text (a light "—"
// when blank).
// The small grey icon an overview row's caption leads with.
QString businessOverviewIcon(const QString &caption)
{
    // The lookup is by the exact caption, so a renamed caption needs its entry renamed too; one
    // that isn't listed gets the "info" icon.
    static const QHash<QString, QString> icons{
        {u"Status"_s, u"status"_s},          {u"Country"_s, u"globe"_s},         {u"Contact Person"_s, u"person"_s},
        {u"Name"_s, u"person"_s},            {u"Email"_s, u"mail"_s},            {u"Contact"_s, u"call"_s},
        {u"Created On"_s, u"calender"_s},    {u"Updated At"_s, u"calender"_s},   {u"Last Login"_s, u"clock"_s},
        {u"Business Name"_s, u"company"_s},  {u"Address"_s, u"location"_s},      {u"City"_s, u"location"_s},
        {u"State"_s, u"location"_s},         {u"Zip Code"_s, u"location"_s},     {u"Website"_s, u"globe"_s},
        {u"LinkedIn URL"_s, u"linkedin"_s},  {u"Facebook URL"_s, u"facebook"_s}, {u"X (Twitter) URL"_s, u"twitter"_s},
    };
    return icons.value(caption, u"info"_s);
}

// Stacks a caption over a value and adopts the value, which callers may create without a parent.
// The timeline rows of the right column turn the icon off, as they lead with a dot.
QWidget *businessOverviewRow(const QString &caption, QWidget *value, QWidget *parent, bool withIcon = true)
{
    auto *row = new QWidget(parent);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    QLabel *captionText = businessProfileText(caption, 12, 400, u"#677489"_s, nullptr);
    if (withIcon) {
        QWidget *captionRow = icon_text::row(businessOverviewIcon(caption), 14, QColor(0x94, 0xA3, 0xB8), captionText, 6, row);
        column->addWidget(captionRow, 0, Qt::AlignLeft);
    } else {
        captionText->setParent(row);
        column->addWidget(captionText);
    }
    // The value joins the row after the caption. rightColumn() depends on that order when it takes
    // the last label in the row as the value.
    value->setParent(row);
    column->addWidget(value);
    return row;
}

// A blank text becomes a pale dash in normal weight and ignores the given colour; a real one is
// trimmed, semi-bold and dark unless a valid colour is passed. The value label takes the caption
// as its object name.
QWidget *businessOverviewText(const QString &caption, const QString &text, QWidget *parent,
                              const QColor &color = QColor())
{
    const bool blank = text.trimmed().isEmpty();
    auto *value = businessProfileText(blank ? u"—"_s : text.trimmed(), 13, blank ? 400 : 600,
                                      blank ? u"#CBD5E1"_s : (color.isValid() ? color.name() : u"#0F172A"_s), nullptr);
    value->setObjectName(caption);
    return businessOverviewRow(caption, value, parent);
}

QWidget *businessStatusChip(bool active, QWidget *parent)
{
    // A check for "Active", a cancel cross for "Inactive", in the text's colour.
    const QColor ink = active ? kProfileGreen : kProfileRed;
    auto *holder = new QWidget(parent);
    auto *line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    // A pill on a pale ground of the text's colour.
    auto *chip = new QFrame(holder);
    chip->setObjectName(u"businessStatusChip"_s);
    // The ground is the ink at an alpha of 28 out of 255, about 11 percent; for the green ink that
    // gives rgba(21,128,61,28).
    chip->setStyleSheet(u"#businessStatusChip{background:rgba(%1,%2,%3,28);border-radius:10px;}"_s.arg(
        QString::number(ink.red()), QString::number(ink.green()), QString::number(ink.blue())));
    keepPillRound(chip, 10);
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 2, 10, 2);
    row->setSpacing(4);
    row->addWidget(app_icon::view(active ? u"check_mark"_s : u"close"_s, 14, ink, chip));
    row->addWidget(businessProfileText(active ? u"Active"_s : u"Inactive"_s, 12, 600, ink.name(), chip));
    line->addWidget(chip);
    // The stretch takes the spare width, so the pill stays as wide as its content and sits at the
    // left.
    line->addStretch(1);
    return holder;
}

// A missing address is passed on as an empty text. Callers take an empty result to mean that there
// is nothing to open.
QString businessProfileWebTarget(const std::optional<QString> &address)
{
    return ensureHttps(address.value_or(QString()));
}

// Fields laid out two a row.
QWidget *businessTwoColumns(const QList<QWidget *> &fields, QWidget *parent)
{
    // Field i goes to row i / 2 and column i % 2, so the fourth field (i = 3) lands in row 1,
    // column 1. An odd count leaves the last right cell free. Equal stretches keep the two columns
    // the same width whatever their texts, and adding a field to the grid also moves it under the
    // grid as its parent.
    auto *grid = new QWidget(parent);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(20);
    layout->setVerticalSpacing(14);
    for (int i = 0; i < fields.size(); ++i)
        layout->addWidget(fields[i], i / 2, i % 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return grid;
}

// A coloured disc with the name's initials. Both are worked out once in the constructor, so
// another name needs a new view; the columns get one whenever their contents are remade.
class BusinessAvatarView : public QWidget
{
public:
    BusinessAvatarView(const QString &name, int size, QWidget *parent)
        : QWidget(parent), m_initials(businessInitials(name)), m_color(businessAvatarColor(name))
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 80 px avatar gets a white ring 4 px wide, while the 36 px one gets width 0, which Qt
        // draws as a one-pixel line. The ellipse is inset by 2 so that the outer half of the 4 px
        // ring stays inside the widget.
        painter.setPen(QPen(Qt::white, width() > 40 ? 4 : 0));
        painter.setBrush(m_color);
        painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
        QFont font = painter.font();
        // A third of the width: 26 px letters on the 80 px avatar, 12 px on the 36 px one.
        font.setPixelSize(width() / 3);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
    QColor m_color;
};

// Holds the banner at its top and the avatar over the banner's lower edge.
class BusinessCover : public QWidget
{
public:
    // 80 for the banner and 40 for the lower half of the 80 px avatar that hangs below it. The
    // children are placed by hand, not by a layout, because they overlap.
    explicit BusinessCover(QWidget *parent) : QWidget(parent) { setFixedHeight(80 + 40); }
    void place(QWidget *banner, QWidget *avatar)
    {
        m_banner = banner;
        m_avatar = avatar;
        layOut();
    }

protected:
    void resizeEvent(QResizeEvent *) override { layOut(); }

private:
    // Runs from place() and again on each resize, and does nothing until both children are known.
    // With an 80 px avatar in a cover 240 wide, x is (240 - 80) / 2 = 80 and y is 80 - 40 = 40, so
    // the avatar ends at 120, the cover's lower edge. Raising it keeps the banner from covering
    // it.
    void layOut()
    {
        if (!m_banner || !m_avatar)
            return;
        m_banner->setGeometry(0, 0, width(), 80);
        m_avatar->move((width() - m_avatar->width()) / 2, 80 - m_avatar->height() / 2);
        m_avatar->raise();
    }

    QWidget *m_banner = nullptr;
    QWidget *m_avatar = nullptr;
};

} // namespace

// The first letters of at most two words, in capitals: "north pvt ltd" gives "NP" and "north"
// gives "N". Runs of blanks count as one gap, and a blank name gives "?" so the disc is never
// empty.
QString businessInitials(const QString &name)
{
    const QStringList words = name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return u"?"_s;
    QString initials;
    for (const QString &word : words.mid(0, 2))
        initials += word.at(0);
    return initials.toUpper();
}

QColor businessAvatarColor(const QString &name)
{
    static const QRgb palette[] = {0xFF4A90E2, 0xFF9B59B6, 0xFF27AE60, 0xFFE67E22, 0xFFE74C3C, 0xFF1ABC9C};
    // The seed is fixed at 0, so a name keeps its colour wherever it is shown. The divisor must
    // equal the number of palette entries, or the index would run past the end or leave colours
    // unused.
    return QColor::fromRgba(palette[qHash(name, 0) % 6]);
}

// Shortens an address for display only; the link itself opens the full target. The scheme goes
// first, because the pattern is anchored at the start of what is left. A LinkedIn address ending
// in "company/abc/about" comes out as "abc".
QString businessLinkLabel(const QString &address)
{
    QString text = address.trimmed();
    for (const QString &scheme : {u"https://"_s, u"http://"_s})
        if (text.startsWith(scheme))
            text = text.mid(scheme.size());
    static const QRegularExpression prefix(
        u"^(www\\.)?(linkedin\\.com/company/|linkedin\\.com/in/|facebook\\.com/|twitter\\.com/|x\\.com/)"_s);
    text.remove(prefix);
    return text.section(u'/', 0, 0);
}

// Tries a full timestamp, then a bare date taken as the start of that day, and returns the text as
// it came when neither fits, so an unknown format is still shown. Blank input gives an empty text,
// which callers turn into their own placeholder.
QString businessProfileDateTime(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid()) {
        const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (!date.isValid())
            return text;
        time = date.startOfDay();
    }
    // Shown in local time: 09:05 UTC reads 11:05 on a machine two hours ahead. The locale is
    // fixed, so month names don't follow the system language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time.toLocalTime(), u"MMM d, yyyy, HH:mm"_s);
}

// Text and target are needed together. If either is blank the label shows a pale dash, has no
// underline or hand cursor, and drops its target so that open() does nothing. A contact text from
// which no phone number can be taken therefore shows as a dash as well.
BusinessLinkLabel::BusinessLinkLabel(const QString &text, const QString &target, QWidget *parent)
    : ElidedLabel(QString(), parent), m_target(target.trimmed())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const bool blank = text.trimmed().isEmpty() || m_target.isEmpty();
    setText(blank ? u"—"_s : text.trimmed());
    QFont font = this->font();
    font.setPixelSize(13);
    font.setUnderline(!blank);
    setFont(font);
    setStyleSheet(blank ? u"color:#CBD5E1;"_s : u"color:#2196F3;"_s);
    if (blank)
        m_target.clear();
    else
        setCursor(Qt::PointingHandCursor);
}

// An empty target marks the dash state, where a click has no effect.
void BusinessLinkLabel::open()
{
    if (!m_target.isEmpty())
        LinkLauncher::open(m_target, this);
}

void BusinessLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        open();
    ElidedLabel::mouseReleaseEvent(event);
}

// The watches are set before the profile is requested, so no change made by that request is
// missed. The closing rebuild() draws the first state even if no watched field has changed by
// then.
BusinessProfileScreenDesktop::BusinessProfileScreenDesktop(qint64 businessId, QWidget *parent)
    : QWidget(parent), m_id(businessId), m_ctrl(&BusinessController::findOrPut())
{
    setObjectName(u"BusinessProfileScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(20, 16, 20, 16);
    m_ctrl->profileBusiness.watch(this, [this] { rebuild(); });
    m_ctrl->isProfileLoading.watch(this, [this] { rebuild(); });
    m_ctrl->profileError.watch(this, [this] { rebuild(); });
    m_ctrl->initBusinessProfile({{u"id"_s, businessId}});
    rebuild();
}

// Only starts the fetch; the result reaches the page through the watched fields and rebuild().
void BusinessProfileScreenDesktop::reload()
{
    m_ctrl->fetchBusinessById(m_id);
}

// Picks one state from the controller's fields and draws it. The order matters: loading counts
// only while this account isn't there yet, so a refresh after an edit keeps the columns on screen,
// while an error takes the place of a profile that was already showing.
void BusinessProfileScreenDesktop::rebuild()
{
    const auto &business = m_ctrl->profileBusiness();
    // The controller may still hold the account of another page; without the id test its data
    // would appear here until the right one arrives.
    const bool loaded = business && business->id == m_id;
    QString state;
    if (m_ctrl->isProfileLoading() && !loaded)
        state = u"loading"_s;
    else if (!m_ctrl->profileError().isEmpty())
        state = u"error"_s;
    else if (!loaded)
        state = u"empty"_s;
    else
        state = u"profile"_s;
    m_state = state;
    if (state == u"profile") {
        showProfile(*business);
        return;
    }
    // The columns are forgotten by hand because the old widgets are cleared later, not at once. If
    // the pointers stayed, showProfile() could find a column that is on its way out and skip
    // making new ones.
    m_columns = {};
    m_shown.reset();
    clearLayoutLater(m_root);
    if (state == u"loading") {
        m_root->addWidget(new LoadingSpinner(this), 0, Qt::AlignCenter);
        return;
    }
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->addWidget(app_icon::view(state == u"error" ? u"alert_circle"_s : u"company"_s, 48, QColor(0xCB, 0xD5, 0xE1), box),
                      0, Qt::AlignHCenter);
    // The controller's error text can be long, so this label wraps, unlike most texts of the page,
    // which are cut to one line.
    auto *text = businessProfileWrapped(state == u"error" ? m_ctrl->profileError() : u"Business not found"_s, 14,
                                        400, u"#677489"_s, box);
    text->setObjectName(u"businessProfileMessage"_s);
    column->addWidget(text, 0, Qt::AlignHCenter);
    if (state == u"error") {
        // A refused load asks again from here.
        auto *retry = new QPushButton(u"Retry"_s, box);
        retry->setObjectName(u"businessProfileRetry"_s);
        retry->setCursor(Qt::PointingHandCursor);
        retry->setStyleSheet(u"QPushButton{color:#2196F3;background:white;border:1px solid #2196F3;"
                             "border-radius:8px;padding:6px 18px;font-weight:600;}"_s);
        connect(retry, &QPushButton::clicked, this, [this] { reload(); });
        column->addSpacing(8);
        column->addWidget(retry, 0, Qt::AlignHCenter);
    }
    m_root->addWidget(box, 1, Qt::AlignCenter);
}

// Climbs from the kept section to its scroll area. QScrollArea places its widget inside a
// viewport, hence the two parent steps. An index out of range, or a column that isn't made at the
// moment, gives null.
QScrollArea *BusinessProfileScreenDesktop::column(int index) const
{
    const KeptSection *kept = index >= 0 && index < int(m_columns.size()) ? m_columns[index].data() : nullptr;
    return kept ? qobject_cast<QScrollArea *>(kept->parentWidget() ? kept->parentWidget()->parentWidget() : nullptr)
                : nullptr;
}

// The columns are made once a profile shows; a record brought again the same
// leaves them alone, a changed one remakes their contents in place.
void BusinessProfileScreenDesktop::showProfile(const Business &business)
{
    if (!m_columns[0])
        makeColumns();
    // m_shown is empty on first use and after makeColumns(), which compares as different, so new
    // columns always get a new version. When the controller brings an equal record the version
    // stays.
    if (m_shown != business) {
        m_shown = business;
        ++m_shownVersion;
    }
    // The same key goes to the three sections, so they change together: if the version goes from 4
    // to 5, each gets "5" and its builder. The builders run without arguments and take the record
    // from the controller.
    const QByteArray key = QByteArray::number(m_shownVersion);
    m_columns[0]->show(key, [this] { return leftColumn(); });
    m_columns[1]->show(key, [this] { return middleColumn(); });
    m_columns[2]->show(key, [this] { return rightColumn(); });
}

// Builds the identity card with its quick actions, then the status and about cards. The controller
// must hold a profile, since the optional is read without a test; rebuild() sees to that. The
// content is made without a parent and handed to the kept section.
QWidget *BusinessProfileScreenDesktop::leftColumn()
{
    const Business &b = *m_ctrl->profileBusiness();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    QWidget *profile = businessProfileCard(content, u"businessProfileCard"_s);
    auto *profileColumn = static_cast<QVBoxLayout *>(profile->layout());
    // The banner, 80 high, with the avatar centred on its lower edge.
    auto *cover = new BusinessCover(profile);
    auto *banner = new QWidget(cover);
    banner->setObjectName(u"businessBanner"_s);
    banner->setStyleSheet(u"#businessBanner{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #DBEAFE,stop:1 #EDE9FE);"
                          "border:none;border-radius:8px;}"_s);
    auto *avatar = new BusinessAvatarView(b.businessName, 80, cover);
    avatar->setObjectName(u"businessProfileAvatar"_s);
    auto *shadow = new QGraphicsDropShadowEffect(avatar);
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 45));
    avatar->setGraphicsEffect(shadow);
    // Comes after both children have their sizes, as the avatar's position is worked out from its
    // own width and height.
    cover->place(banner, avatar);
    profileColumn->addWidget(cover);
    // At most two lines, the second cut with "…" (the whole name on hover).
    auto *nameLabel = new ElidedLabel(businessProfileOrDash(b.businessName), profile);
    nameLabel->setMaxLines(2);
    QLabel *name = styleBusinessProfileText(nameLabel, 16, 700, u"#0F172A"_s);
    name->setObjectName(u"businessProfileName"_s);
    name->setAlignment(Qt::AlignCenter);
    profileColumn->addWidget(name);
    // Left out when blank, since a dash under the name would say nothing; the about card below
    // still shows the e-mail row with its dash.
    if (!b.user.email.trimmed().isEmpty())
        profileColumn->addWidget(new BusinessLinkLabel(b.user.email, businessMailto(b.user.email).value_or(QString()), profile),
                                 0, Qt::AlignHCenter);
    // A thin rule between the name and its quick actions.
    auto *divider = new QFrame(profile);
    divider->setObjectName(u"businessProfileDivider"_s);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E5E7EB;border:none;"_s);
    profileColumn->addWidget(divider);
    auto *tiles = new QHBoxLayout;
    tiles->setObjectName(u"businessQuickActions"_s);
    // A 40 px circle in the action's colour with a white icon, the caption under it.
    const auto tile = [profile, tiles](const QString &caption, const QString &iconName, QRgb color, const QString &target) {
        auto *cell = new QWidget(profile);
        auto *cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(4);
        auto *button = new QToolButton(cell);
        button->setObjectName(u"quickAction"_s + caption);
        button->setToolTip(caption);
        button->setAccessibleName(caption);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(40, 40);
        app_icon::setIcon(button, iconName, 18, Qt::white);
        // name() gives the colour as #rrggbb without its alpha, and the radius of 20 is half of
        // the 40 px side, which makes the square button a circle.
        button->setStyleSheet(u"QToolButton{background:%1;border:none;border-radius:20px;}"_s.arg(QColor::fromRgba(color).name()));
        // The target is captured by value because the click comes long after this builder has
        // returned. With the button as context, the connection ends with the button.
        QObject::connect(button, &QToolButton::clicked, button, [button, target] { LinkLauncher::open(target, button); });
        cellColumn->addWidget(button, 0, Qt::AlignHCenter);
        QLabel *captionText = businessProfileText(caption, 11, 500, u"#475569"_s, cell);
        captionText->setAlignment(Qt::AlignCenter);
        cellColumn->addWidget(captionText);
        tiles->addWidget(cell, 1);
    };
    // An action appears only when there is something to open, so an account without links or
    // contact data has an empty row. The order of these tests is the order of the buttons.
    if (const auto mailto = businessMailto(b.user.email))
        tile(u"Email"_s, u"mail"_s, 0xFFEA4335, *mailto);
    // The sanitized number is both the test and the target: a contact that leaves nothing after
    // sanitizing gets no call button.
    if (const QString phone = LinkLauncher::sanitizePhone(b.user.contact); !phone.isEmpty())
        tile(u"Call"_s, u"call"_s, 0xFF22C55E, u"tel:"_s + phone);
    if (const QString site = businessProfileWebTarget(b.websiteUrl); !site.isEmpty())
        tile(u"Website"_s, u"globe"_s, 0xFF2196F3, site);
    if (const QString linkedin = businessProfileWebTarget(b.linkedinUrl); !linkedin.isEmpty())
        tile(u"LinkedIn"_s, u"linkedin"_s, 0xFF0A66C2, linkedin);
    profileColumn->addLayout(tiles);
    column->addWidget(profile);

    QWidget *status = businessProfileCard(content, u"businessStatusCard"_s);
    status->layout()->addWidget(businessProfileText(u"Business Status"_s, 14, 700, u"#0F172A"_s, status));
    status->layout()->addWidget(businessOverviewRow(u"Status"_s, businessStatusChip(b.isActive, nullptr), status));
    status->layout()->addWidget(businessOverviewText(u"Country"_s, b.country, status));
    column->addWidget(status);

    QWidget *about = businessProfileCard(content, u"businessAboutCard"_s);
    about->layout()->addWidget(businessProfileText(u"About"_s, 14, 700, u"#0F172A"_s, about));
    about->layout()->addWidget(businessOverviewText(u"Contact Person"_s, b.user.name, about));
    // Email and contact are link labels, so a missing value turns into the label's own dash and
    // needs no test here.
    about->layout()->addWidget(businessOverviewRow(
        u"Email"_s, new BusinessLinkLabel(b.user.email, businessMailto(b.user.email).value_or(QString())), about));
    const QString phone = LinkLauncher::sanitizePhone(b.user.contact);
    about->layout()->addWidget(businessOverviewRow(
        u"Contact"_s, new BusinessLinkLabel(b.user.contact, phone.isEmpty() ? QString() : u"tel:"_s + phone), about));
    about->layout()->addWidget(businessOverviewText(u"Country"_s, b.country, about));
    column->addWidget(about);
    column->addStretch(1);
    return content;
}

// Builds the cards for the highlights and for the three parts that can be edited. Each edit button
// opens the drawer that matches its card.
QWidget *BusinessProfileScreenDesktop::middleColumn()
{
    const Business &b = *m_ctrl->profileBusiness();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    QPointer<BusinessProfileScreenDesktop> self(this);
    // Runs after a successful save, which may be long after the click. The guarded pointer makes
    // it do nothing if the page has been closed since.
    const auto reload = [self] {
        if (self)
            self->reload();
    };
    // Makes one card: icon, title, optional edit button, rule and a grid of fields. Card and
    // button are named after the title without its spaces, so "Business Details" gives
    // "sectionBusinessDetails" and "editBusinessDetails".
    const auto section = [content, column](const QString &title, const QString &iconName, std::function<void()> onEdit,
                                           const QList<QWidget *> &fields) {
        QWidget *card = businessProfileCard(content, u"section"_s + QString(title).remove(u' '));
        auto *header = new QHBoxLayout;
        header->setSpacing(8);
        header->addWidget(app_icon::tile(iconName, 14, QColor(0x21, 0x96, 0xF3), QColor(0xE3, 0xF2, 0xFD), 26, 6, card));
        header->addWidget(businessProfileText(title, 14, 700, u"#0F172A"_s, card));
        header->addStretch(1);
        // "Data Highlights" passes an empty function and so gets no button.
        if (onEdit) {
            auto *edit = new QPushButton(u"Edit"_s, card);
            app_icon::setIcon(edit, u"edit"_s, 14, QColor(0x21, 0x96, 0xF3));
            edit->setObjectName(u"edit"_s + QString(title).remove(u' '));
            edit->setFlat(true);
            edit->setStyleSheet(u"QPushButton{color:#2196F3;border:none;background:transparent;font-size:12px;}"_s);
            QObject::connect(edit, &QPushButton::clicked, card, std::move(onEdit));
            header->addWidget(edit);
        }
        static_cast<QVBoxLayout *>(card->layout())->addLayout(header);
        auto *rule = new QFrame(card);
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(u"color:#E2E8F0;"_s);
        card->layout()->addWidget(rule);
        card->layout()->addWidget(businessTwoColumns(fields, card));
        column->addWidget(card);
    };
    const QString statusText = b.isActive ? u"Active"_s : u"Inactive"_s;
    // The fields are created under `content` and move into the card's grid when the section lays
    // them out.
    section(u"Data Highlights"_s, u"bar-chart-2-line"_s, {},
            {businessOverviewText(u"Created On"_s, businessProfileDateTime(b.createdOn), content),
             businessOverviewText(u"Updated At"_s, businessProfileDateTime(b.updatedAt), content),
             businessOverviewText(u"Last Login"_s, b.user.customLastLogin, content),
             businessOverviewText(u"Status"_s, statusText, content, b.isActive ? kProfileGreen : kProfileRed)});
    // The account is captured as a copy, because the controller may replace its record while the
    // handler waits for a click. A save leads to a reload; if the record has changed, the column
    // is remade and its handlers hold the new copy.
    section(u"Business Details"_s, u"company"_s, [this, b, reload] { showBusinessDetailsEditDrawer(b, this, reload); },
            {businessOverviewText(u"Business Name"_s, b.businessName, content),
             businessOverviewText(u"Address"_s, b.address, content), businessOverviewText(u"City"_s, b.city, content),
             businessOverviewText(u"State"_s, b.state, content), businessOverviewText(u"Country"_s, b.country, content),
             businessOverviewText(u"Zip Code"_s, b.zipCode.value_or(QString()), content)});
    const QString phone = LinkLauncher::sanitizePhone(b.user.contact);
    section(u"Contact Person"_s, u"person"_s, [this, b, reload] { showBusinessContactPersonEditDrawer(b, this, reload); },
            {businessOverviewText(u"Name"_s, b.user.name, content),
             businessOverviewRow(u"Email"_s,
                                 new BusinessLinkLabel(b.user.email, businessMailto(b.user.email).value_or(QString())),
                                 content),
             businessOverviewRow(u"Contact"_s,
                                 new BusinessLinkLabel(b.user.contact, phone.isEmpty() ? QString() : u"tel:"_s + phone),
                                 content)});
    // Shows the short label but opens the full address. Either one being empty gives the dash, so
    // a missing link needs no case of its own.
    const auto link = [content](const QString &caption, const std::optional<QString> &address) {
        const QString target = businessProfileWebTarget(address);
        return businessOverviewRow(caption, new BusinessLinkLabel(businessLinkLabel(address.value_or(QString())), target),
                                   content);
    };
    section(u"Social Media"_s, u"share"_s, [this, b, reload] { showBusinessSocialMediaEditDrawer(b, this, reload); },
            {link(u"Website"_s, b.websiteUrl), link(u"LinkedIn URL"_s, b.linkedinUrl),
             link(u"Facebook URL"_s, b.facebookUrl), link(u"X (Twitter) URL"_s, b.xTwitterUrl)});
    column->addStretch(1);
    return content;
}

// Builds the record timeline and the contact summary. Missing values mostly read "Not Available"
// here, where the other two columns show a dash.
QWidget *BusinessProfileScreenDesktop::rightColumn()
{
    const Business &b = *m_ctrl->profileBusiness();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    const auto orNotAvailable = [](const QString &text) {
        return text.trimmed().isEmpty() ? u"Not Available"_s : text.trimmed();
    };
    const QString statusText = b.isActive ? u"Active"_s : u"Inactive"_s;

    QWidget *record = businessProfileCard(content, u"businessRecordInfo"_s);
    record->layout()->addWidget(businessProfileText(u"Record Info"_s, 14, 700, u"#0F172A"_s, record));
    // The values are finished texts by this point, placeholders included, so the loop doesn't have
    // to test for blanks.
    for (const auto &[caption, value] : {std::pair{u"Created On"_s, orNotAvailable(businessProfileDateTime(b.createdOn))},
                                         std::pair{u"Updated At"_s, orNotAvailable(businessProfileDateTime(b.updatedAt))},
                                         std::pair{u"Status"_s, statusText}}) {
        // A timeline row: a small blue dot beside the caption over the value.
        auto *line = new QWidget(record);
        auto *lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        lineRow->setSpacing(8);
        auto *dot = new QFrame(line);
        dot->setObjectName(u"recordDot"_s);
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(u"#recordDot{background:#2196F3;border-radius:4px;border:none;}"_s);
        lineRow->addWidget(dot, 0, Qt::AlignTop);
        auto *item = businessOverviewRow(caption, businessProfileText(value, 13, 600, u"#0F172A"_s, nullptr), line, false);
        // The caption is a label too, so the value is found as the last one in the row, as ordered
        // by businessOverviewRow(). "Created On" is then named "recordCreatedOn".
        item->findChildren<QLabel *>().last()->setObjectName(u"record"_s + QString(caption).remove(u' '));
        lineRow->addWidget(item, 1);
        record->layout()->addWidget(line);
    }
    column->addWidget(record);

    QWidget *person = businessProfileCard(content, u"businessContactSummary"_s);
    person->layout()->addWidget(businessProfileText(u"Contact Person"_s, 14, 700, u"#0F172A"_s, person));
    auto *who = new QHBoxLayout;
    who->addWidget(new BusinessAvatarView(b.user.name, 36, person));
    auto *names = new QVBoxLayout;
    names->addWidget(businessProfileText(businessProfileOrDash(b.user.name), 13, 600, u"#0F172A"_s, person));
    names->addWidget(businessProfileText(b.businessName, 12, 400, u"#677489"_s, person));
    who->addLayout(names, 1);
    static_cast<QVBoxLayout *>(person->layout())->addLayout(who);
    // Sets one caption, colon and value on a line and adopts the value. The fixed caption width of
    // 78 puts the colons of all lines under each other.
    const auto compact = [person](const QString &caption, QWidget *value) {
        auto *line = new QHBoxLayout;
        auto *label = businessProfileText(caption, 12, 400, u"#677489"_s, person);
        label->setFixedWidth(78);
        line->addWidget(label);
        line->addWidget(businessProfileText(u": "_s, 12, 400, u"#677489"_s, person));
        value->setParent(person);
        line->addWidget(value, 1);
        static_cast<QVBoxLayout *>(person->layout())->addLayout(line);
    };
    // A valid colour also makes the text bold, which sets the status apart from the plain lines; a
    // blank text turns to a grey "Not Available" whatever the colour.
    const auto compactText = [&](const QString &caption, const QString &text, const QColor &color = QColor()) {
        const bool blank = text.trimmed().isEmpty();
        compact(caption, businessProfileText(blank ? u"Not Available"_s : text.trimmed(), 12, color.isValid() ? 700 : 400,
                                             blank ? u"#94A3B8"_s : (color.isValid() ? color.name() : u"#0F172A"_s), nullptr));
    };
    // The link label would show a dash for a blank e-mail, so that case goes through compactText()
    // to match the lines below it.
    if (b.user.email.trimmed().isEmpty())
        compactText(u"Email"_s, {});
    else
        compact(u"Email"_s, new BusinessLinkLabel(b.user.email, businessMailto(b.user.email).value_or(QString())));
    compactText(u"Last Login"_s, b.user.customLastLogin);
    compactText(u"User Type"_s, b.user.userType);
    compactText(u"Status"_s, statusText, b.isActive ? kProfileGreen : kProfileRed);
    column->addWidget(person);
    column->addStretch(1);
    return content;
}

// The three columns' scroll areas, each holding a kept section.
void BusinessProfileScreenDesktop::makeColumns()
{
    // Takes away what stood there before, such as the spinner or an error. Resetting m_shown makes
    // the comparison in showProfile() fail, so the new, still empty sections are filled even if
    // the account is the same as last time.
    clearLayoutLater(m_root);
    m_shown.reset();
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    // A width of 0 stands for the flexible column. On a page 1200 wide the margins take 40, the
    // gaps 32 and the side columns 560, which leaves 568 for the middle.
    const std::array<int, 3> widths{280, 0, 280};
    for (int i = 0; i < 3; ++i) {
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(u"businessProfileColumn%1"_s.arg(i));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
        // The columns scroll up and down; their texts are cut to the width.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *kept = new KeptSection;
        kept->setAutoFillBackground(false);
        scroll->setWidget(kept);
        if (widths[i] > 0)
            scroll->setFixedWidth(widths[i]);
        // Only the middle column has a stretch, so it alone takes up a change in the page's width.
        row->addWidget(scroll, widths[i] > 0 ? 0 : 1);
        // Kept so that later profiles can be shown in the same columns, and so that column() can
        // find the scroll area again.
        m_columns[i] = kept;
    }
    m_root->addLayout(row, 1);
}
