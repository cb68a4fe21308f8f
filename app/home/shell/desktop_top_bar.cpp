/*
 * Lays out and paints the strip along the top of the desktop shell, with the back arrow and title
 * on the left and the bell and user button on the right, and builds the card menu behind the user
 * button. The title is recomputed whenever the page stack, the tab index or the role changes. A
 * click on the user button starts a coroutine that shows the card inside a window-sized overlay
 * layer. The card only emits the chosen key; the layer closes with it as result, and the waiting
 * coroutine then runs the action. Names and emails come from the session cache first and the
 * account second.
 */
#include "app/home/shell/desktop_top_bar.h"

#include "platform/clock/clock.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/account/account_controller.h"
#include "app/auth/account/account_pages.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/session_cache.h"
#include "app/home/notifications_drawer/notifications_drawer.h"
#include "app/home/shell/bottom_nav_controller.h"
#include "app/home/shell/desktop_dialogs.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/home/shell/main_tabs.h"
#include "app/home/shell/shell_style.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using widget_style::uiFont;

namespace {

// The style sheets below repeat this blue as #2196F3, so changing it here alone leaves the role
// label and the menu buttons in the old colour.
const QColor kDesktopTopBarAccent{0x21, 0x96, 0xF3};
const QColor kInk{0x1E, 0x29, 0x3B};
const QColor kMuted{0x64, 0x74, 0x8B};

// Labels draw their text in the WindowText role. The palette is a copy, so it has to be set back
// on the widget to take effect.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// A filled circle with a white initial.
QPixmap initialAvatar(const QString &initial, int size, qreal ratio)
{
    // The pixmap is sized in physical pixels: size 40 at ratio 2 gives 80 by 80. Once the ratio is
    // set on it, the painter works in logical units, so all coordinates below still run from 0 to
    // 40.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels, and the corners outside the circle are never painted,
    // so they must be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kDesktopTopBarAccent);
    p.drawEllipse(QRectF(0, 0, size, size));
    p.setPen(Qt::white);
    // The letter scales with the circle: 40 asks for a font size of 16.8, 32 for 13.44.
    p.setFont(uiFont(size * 0.42, 600));
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, initial);
    return pixmap;
}

// The layer that carries the menu card: as large as the window, transparent,
// closing the menu on a click outside the card.
class UserMenuLayer : public QWidget
{
public:
    UserMenuLayer(QWidget *window, QWidget *anchor, UserMenuCard *card)
        : m_window(window)
        , m_anchor(anchor)
        , m_card(card)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // The card arrives without a parent. From here the layer owns it, so the plain m_card
        // pointer stays valid as long as the layer does.
        card->setParent(this);
        connect(card, &UserMenuCard::chosen, this, [this](const QString &choice) { close(choice); });
    }

    // Asks for the full window, so that a press anywhere beside the card lands on this layer and
    // can close the menu.
    QSize sizeHint() const override { return m_window ? m_window->size() : QSize(); }

protected:
    // Placed again on each resize, because the button moves with the window's right edge and the
    // card has to follow it.
    void resizeEvent(QResizeEvent *) override { place(); }
    void showEvent(QShowEvent *) override { place(); }

    void mousePressEvent(QMouseEvent *event) override
    {
        // A press on an empty spot of the card is passed up to this layer too, so the position has
        // to be tested. The card is a direct child, hence its geometry and the event share one
        // coordinate system.
        if (!m_card->geometry().contains(event->position().toPoint()))
            close({});
        // Accepted in both cases, so the press does not travel on to the layer's parent.
        event->accept();
    }

private:
    void place()
    {
        // Must come before the move, which subtracts the card's width.
        m_card->adjustSize();
        if (!m_anchor || !m_window)
            return;
        // Top 8 below the button, right edges aligned, in the layer's coordinates.
        const QPoint bottomRight = m_anchor->mapTo(m_window, QPoint(m_anchor->width(), m_anchor->height()));
        const QPoint inLayer = mapFrom(m_window, bottomRight);
        // With the button's right edge at x 1184, a card 260 wide starts at 924. In a narrow
        // window the result is held at 0, so the card's left edge stays inside the layer.
        m_card->move(std::max(0, inLayer.x() - m_card->width()), inLayer.y() + 8);
    }

    void close(const QString &choice)
    {
        // An empty choice becomes a null QVariant, which is how a click outside is told apart from
        // a picked entry. The result ends the wait in UserMenuButton::openMenu().
        if (auto *overlay = platform::OverlayHost::of(this))
            overlay->closeLayerOf(this, choice.isEmpty() ? QVariant() : QVariant(choice));
    }

    // The window and the button belong to others and may go first, so they are held weakly and
    // tested before use.
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_anchor;
    UserMenuCard *m_card;
};

} // namespace

// --- user_menu ------------------------------------------------------------------

namespace user_menu {

// Takes the first non-blank of the cached session name, the account's full name and "User".
// Trimming lets a name of spaces fall through, so the result is never empty.
QString displayName(const AccountController *account)
{
    const QString session = SessionCache::userName.trimmed();
    if (!session.isEmpty())
        return session;
    if (account && account->account().has_value()) {
        const QString full = account->account()->fullName().trimmed();
        if (!full.isEmpty())
            return full;
    }
    return u"User"_s;
}

QString initial(const QString &displayName)
{
    // Takes two UTF-16 units when the name starts with a high surrogate, since cutting such a pair
    // would leave half a character. "ada" gives "A"; an empty name gives an empty string.
    return displayName.left(displayName.isEmpty() || !displayName.at(0).isHighSurrogate() ? 1 : 2).toUpper();
}

// Same order as displayName(), but without a fallback text: an empty result makes the card hide
// its email line.
QString email(const AccountController *account)
{
    const QString session = SessionCache::userEmail.trimmed();
    if (!session.isEmpty())
        return session;
    if (account && account->account().has_value())
        return account->account()->email.value_or(QString()).trimmed();
    return {};
}

// There is no default case, so compilers that check enum switches can point out a role added
// later. A value outside the enum gives an empty label, which the card hides.
QString roleLabel(UserRole role)
{
    switch (role) {
    case UserRole::masterAdmin:
        return u"Master"_s;
    case UserRole::admin:
        return u"Admin"_s;
    case UserRole::subAdmin:
        return u"Sub-Admin"_s;
    case UserRole::partner:
        return u"Partner"_s;
    }
    return {};
}

} // namespace user_menu

// --- UserMenuCard ---------------------------------------------------------------

namespace {

// The clickable head of the card. It paints only its hover background; the avatar, texts and
// chevron are child widgets laid out on top.
class ProfileRow : public QAbstractButton
{
public:
    explicit ProfileRow(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(u"Account"_s);
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, QColor(0xF1, 0xF5, 0xF9));
    }
    // paintEvent() depends on underMouse(), so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

} // namespace

UserMenuCard::UserMenuCard(AccountController *account, AccessController *access, QWidget *parent)
    : QWidget(parent)
    , m_account(account)
    , m_access(access)
{
    setObjectName(u"userMenuCard"_s);
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 14);
    column->setSpacing(10);

    m_profile = new ProfileRow(this);
    auto *row = new QHBoxLayout(m_profile);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(10);
    m_avatar = new QLabel;
    m_avatar->setFixedSize(40, 40);
    row->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_name = new ElidedLabel;
    m_name->setFont(uiFont(14, 700));
    setTextColor(m_name, kInk);
    texts->addWidget(m_name);
    m_email = new ElidedLabel;
    m_email->setFont(uiFont(12));
    setTextColor(m_email, kMuted);
    texts->addWidget(m_email);
    m_role = new QLabel;
    m_role->setFont(uiFont(11, 600));
    m_role->setStyleSheet(u"color: #2196F3; background: #E3F2FD; border-radius: 4px; padding: 1px 6px;"_s);
    // Left alignment keeps the tinted background as narrow as the role text instead of stretching
    // it over the column.
    texts->addWidget(m_role, 0, Qt::AlignLeft);
    // Adding this layout makes m_profile the parent of the name, email and role labels, which have
    // none until now.
    row->addLayout(texts, 1);
    auto *chevron = app_icon::view(u"arrow_right_small"_s, 16, kMuted);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    column->addWidget(m_profile);

    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background: #E2E8F0;"_s);
    column->addWidget(divider);

    m_changePassword = new QPushButton(u"Change Password"_s);
    m_changePassword->setCursor(Qt::PointingHandCursor);
    m_changePassword->setFont(uiFont(14, 500));
    m_changePassword->setFixedHeight(40);
    shell_style::ButtonLook outlined;
    outlined.background = u"white"_s;
    outlined.border = u"1px solid #2196F3"_s;
    outlined.hover = u"#EFF6FF"_s;
    outlined.pressed = u"#DBEAFE"_s;
    m_changePassword->setStyleSheet(shell_style::button(outlined));
    column->addWidget(m_changePassword);
    m_logout = new QPushButton(u"Logout"_s);
    m_logout->setCursor(Qt::PointingHandCursor);
    m_logout->setFont(uiFont(14, 600));
    m_logout->setFixedHeight(40);
    shell_style::ButtonLook filled;
    filled.text = u"white"_s;
    filled.background = u"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2196F3, stop:1 #2563EB)"_s;
    filled.hover = u"#2563EB"_s;
    filled.pressed = u"#1D4ED8"_s;
    filled.fontWeight = 600;
    m_logout->setStyleSheet(shell_style::button(filled));
    column->addWidget(m_logout);

    // The three buttons only report a key. The card neither closes itself nor opens a page, which
    // keeps it independent of the overlay around it.
    connect(m_profile, &QAbstractButton::clicked, this, [this] { emit chosen(user_menu::kAccount); });
    connect(m_changePassword, &QPushButton::clicked, this, [this] { emit chosen(user_menu::kChangePassword); });
    connect(m_logout, &QPushButton::clicked, this, [this] { emit chosen(user_menu::kLogout); });
    if (m_account)
        m_account->account.watch(this, [this] { refresh(); });
    if (m_access) {
        m_access->role.watch(this, [this] { refresh(); });
        m_access->roleKnown.watch(this, [this] { refresh(); });
    }
    // Has to follow the layout code: refresh() calls setVisible(true), and on a label without a
    // parent that would open a separate window.
    refresh();
}

// Rewrites every value on the card from the current sources, so it can run at any time and in any
// order of changes. The avatar is drawn anew each time for the screen's current pixel ratio.
void UserMenuCard::refresh()
{
    const QString name = user_menu::displayName(m_account);
    m_avatar->setPixmap(initialAvatar(user_menu::initial(name), 40, devicePixelRatioF()));
    m_name->setText(name);
    const QString email = user_menu::email(m_account);
    m_email->setText(email);
    m_email->setVisible(!email.isEmpty());
    // Until the role is known the label stays empty and hidden, so the value role() holds
    // meanwhile is not shown.
    const QString role = m_access && m_access->roleKnown() ? user_menu::roleLabel(m_access->role()) : QString();
    m_role->setText(role);
    m_role->setVisible(!role.isEmpty());
}

QString UserMenuCard::nameText() const
{
    return m_name->text();
}

QString UserMenuCard::emailText() const
{
    // isVisibleTo() ignores whether the card itself is on screen, so this also answers correctly
    // before the menu is shown.
    return m_email->isVisibleTo(this) ? m_email->text() : QString();
}

QString UserMenuCard::roleText() const
{
    return m_role->isVisibleTo(this) ? m_role->text() : QString();
}

void UserMenuCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A soft shadow under the card.
    for (int i = 3; i >= 1; --i) {
        // Three faint layers add up to a soft edge. For i = 3 the box grows by 2 at the sides, 1
        // at the top and 3 at the bottom with radius 15; for i = 1 it is only shifted down by 1
        // with radius 13. The white card is filled afterwards and covers their middle.
        QPainterPath shadow;
        shadow.addRoundedRect(box.adjusted(-i + 1, -i + 2, i - 1, i), 12 + i, 12 + i);
        p.fillPath(shadow, QColor(15, 23, 42, 8));
    }
    QPainterPath card;
    card.addRoundedRect(box, 12, 12);
    p.fillPath(card, Qt::white);
    p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    p.drawPath(card);
}

// --- UserMenuButton --------------------------------------------------------------

UserMenuButton::UserMenuButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_turn(new QVariantAnimation(this))
{
    setObjectName(u"userMenuButton"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    auto &locator = platform::Locator::instance();
    m_account = locator.tryFind<AccountController>();
    m_access = locator.tryFind<AccessController>();
    m_turn->setDuration(200);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // Kept outside the animation because paintEvent() draws from it and setOpen() starts the
        // next turn from it.
        m_turns = value.toReal();
        update();
    });
    // The coroutine starts at once and keeps running after the local task object is gone, so
    // openMenu() itself has to cope with the button being destroyed.
    connect(this, &QAbstractButton::clicked, this, [this] { auto opening = openMenu(); });
    if (m_account)
        m_account->account.watch(this, [this] { refresh(); });
    refresh();
}

QString UserMenuButton::initial() const
{
    return user_menu::initial(m_name);
}

void UserMenuButton::refresh()
{
    const QString name = user_menu::displayName(m_account);
    // An unchanged name needs no new layout or repaint. A changed one needs both, since sizeHint()
    // depends on the text width.
    if (name == m_name)
        return;
    m_name = name;
    setAccessibleName(name);
    updateGeometry();
    update();
}

void UserMenuButton::showEvent(QShowEvent *event)
{
    // The session cache is read but not watched, so a name that changed there while the button was
    // hidden is picked up here.
    refresh();
    QAbstractButton::showEvent(event);
}

QSize UserMenuButton::sizeHint() const
{
    const QFontMetrics metrics(uiFont(14, 500));
    const int nameWidth = std::min(metrics.horizontalAdvance(m_name), 180);
    // A name 70 wide gives 148 in total; from 180 on the width stays at 258 and paintEvent() cuts
    // the text with an ellipsis. The fixed parts must stay in step with the offsets used there.
    return {6 + 32 + 10 + nameWidth + 8 + 14 + 8, 40};
}

void UserMenuButton::setOpen(bool open)
{
    m_open = open;
    m_turn->stop();
    // Starting from the current angle lets a menu closed in mid-turn reverse smoothly: at 0.3 the
    // arrow runs from 0.3 back to 0 instead of jumping to 0.5 first.
    m_turn->setStartValue(m_turns);
    m_turn->setEndValue(open ? 0.5 : 0.0);
    platform::Clock::startAnimation(m_turn);
}

void UserMenuButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || m_open) {
        QPainterPath hover;
        hover.addRoundedRect(QRectF(rect()), 20, 20);
        p.fillPath(hover, QColor(0xF1, 0xF5, 0xF9));
    }
    const QRectF avatar(4, (height() - 32) / 2.0, 32, 32);
    p.drawPixmap(avatar.toRect(), initialAvatar(initial(), 32, devicePixelRatioF()));
    p.setFont(uiFont(14, 500));
    p.setPen(kInk);
    // The avatar ends at 36, so the text starts at 46 and stops 30 before the right edge. At a
    // width of 148 that leaves 72 for a name of 70.
    const int textLeft = int(avatar.right()) + 10;
    const int textRight = width() - 30;
    const QRect textBox(textLeft, 0, std::max(0, textRight - textLeft), height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(m_name, Qt::ElideRight, textBox.width()));
    const QRectF arrow(width() - 24, (height() - 14) / 2.0, 14, 14);
    // Moving the origin to the arrow's centre and back makes it turn in place; 0.5 turns are 180
    // degrees. The painter stays rotated afterwards, so the arrow has to be drawn last.
    p.translate(arrow.center());
    p.rotate(360.0 * m_turns);
    p.translate(-arrow.center());
    app_icon::paint(p, arrow, u"arrow_down"_s, kMuted);
}

// Shows the menu, waits until it closes and then runs the choice. Without an overlay host, or
// while the button is hidden or has no width to anchor to, it returns before creating anything.
QCoro::Task<void> UserMenuButton::openMenu()
{
    QWidget *window = this->window();
    platform::OverlayHost *overlay = platform::OverlayHost::of(this);
    if (!overlay || !isVisible() || width() <= 0)
        co_return;
    refresh();
    auto *card = new UserMenuCard(m_account, m_access);
    m_card = card;
    auto *layer = new UserMenuLayer(window, this, card);
    platform::DialogOptions options;
    options.barrier = {Qt::transparent, true, u"Menu"_s};
    options.margin = 0;
    // The button can be destroyed while the menu is open. After the wait, no member may be touched
    // until this pointer has been tested.
    QPointer<UserMenuButton> self(this);
    setOpen(true);
    const QVariant choice = co_await overlay->showDialogForResult(layer, options);
    if (!self)
        co_return;
    // The arrow turns back before the action runs; otherwise it would stay open for as long as the
    // logout dialog is awaited.
    setOpen(false);

    const QString picked = choice.toString();
    if (picked == user_menu::kAccount)
        openAccountPage();
    else if (picked == user_menu::kChangePassword)
        openChangePasswordPage();
    else if (picked == user_menu::kLogout)
        co_await showDesktopLogoutDialog(this);
}

// --- DesktopTopBar -------------------------------------------------------------

DesktopTopBar::DesktopTopBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"desktopTopBar"_s);
    setFixedHeight(kHeight);
    auto &locator = platform::Locator::instance();
    m_nav = locator.tryFind<DesktopNavController>();
    m_bottomNav = locator.tryFind<BottomNavController>();
    m_access = locator.tryFind<AccessController>();

    auto *row = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the children off the separator line that paintEvent() draws
    // there.
    row->setContentsMargins(12, 0, 16, 1);
    row->setSpacing(6);
    m_back = new QPushButton;
    m_back->setObjectName(u"back"_s);
    m_back->setAccessibleName(u"Back"_s);
    m_back->setToolTip(u"Back"_s);
    app_icon::setIcon(m_back, u"back"_s, 20, kInk);
    m_back->setFixedSize(36, 36);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setStyleSheet(shell_style::iconButton(36));
    row->addWidget(m_back);
    m_title = new QLabel;
    m_title->setObjectName(u"pageTitle"_s);
    // Page titles are shown literally, even when they contain something that looks like markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(uiFont(18, 600));
    setTextColor(m_title, kInk);
    row->addSpacing(4);
    row->addWidget(m_title);
    row->addStretch(1);

    m_bell = new QPushButton;
    m_bell->setObjectName(u"notificationsBell"_s);
    m_bell->setAccessibleName(u"Notifications"_s);
    m_bell->setToolTip(u"Notifications"_s);
    app_icon::setIcon(m_bell, u"bell"_s, 20, QColor(0x47, 0x55, 0x69));
    m_bell->setFixedSize(38, 38);
    m_bell->setCursor(Qt::PointingHandCursor);
    m_bell->setStyleSheet(shell_style::iconButton(38, u"1px solid #E2E8F0"_s, u"white"_s));
    row->addWidget(m_bell);
    row->addSpacing(6);
    m_userMenu = new UserMenuButton;
    row->addWidget(m_userMenu);

    connect(m_back, &QPushButton::clicked, this, [this] {
        if (m_nav)
            m_nav->pop();
    });
    connect(m_bell, &QPushButton::clicked, this, [this] { auto drawer = showNotificationsDrawer(this); });
    // Each of these sources can change the title on its own. The role counts as well, because the
    // same tab index can stand for another tab in another role's list.
    if (m_nav)
        m_nav->entries.watch(this, [this] { refreshTitle(); });
    if (m_bottomNav)
        m_bottomNav->currentIndex.watch(this, [this] { refreshTitle(); });
    if (m_access) {
        m_access->role.watch(this, [this] { refreshTitle(); });
        m_access->roleKnown.watch(this, [this] { refreshTitle(); });
    }
    refreshTitle();
}

void DesktopTopBar::refreshTitle()
{
    // An open page takes precedence over the tab below it, and only a page can show the back
    // arrow, when the stack can be popped.
    if (m_nav && m_nav->hasActivePage()) {
        m_back->setVisible(m_nav->canPop());
        m_title->setText(m_nav->pageTitleValue());
        return;
    }
    m_back->setVisible(false);
    if (m_access && !m_access->roleKnown()) {
        m_title->clear(); // no tab is shown until the role is known
        return;
    }
    // Without an access controller the partner's tab list is used, and without a tab controller
    // index 0. The title is then looked up from index to key to text.
    const UserRole role = m_access ? m_access->role() : UserRole::partner;
    const int index = m_bottomNav ? m_bottomNav->currentIndex() : 0;
    m_title->setText(main_tabs::tabTitle(main_tabs::tabKeyAt(index, main_tabs::enabledTabs(role))));
}

QString DesktopTopBar::titleText() const
{
    return m_title->text();
}

bool DesktopTopBar::showsBackArrow() const
{
    // Asks for the arrow's own state relative to the bar, so the answer holds even while the bar
    // is not on screen.
    return m_back->isVisibleTo(this);
}

QAbstractButton *DesktopTopBar::backButton() const
{
    return m_back;
}

QAbstractButton *DesktopTopBar::bellButton() const
{
    return m_bell;
}

void DesktopTopBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The separator is the bottom pixel row, painted over the white background and therefore after
    // it.
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xE9, 0xEC, 0xEF));
}
