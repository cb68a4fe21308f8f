/*
 * Shows the notification drawer and keeps it in step with a NotificationController. Opening it
 * starts a reload and puts the drawer over the window; the drawer then watches the controller's
 * fields and redraws from them. Control runs in a circle: a click on a card or on the header
 * button calls the controller, and the change this makes in its lists comes back through the
 * watchers to rebuild(). The cards therefore never remove themselves. Pictures take a separate
 * path, through the image cache that the avatars share.
 */
#include "app/home/notifications_drawer/notifications_drawer.h"

#include "app/home/notifications_drawer/notification_controller.h"
#include "app/home/notifications_drawer/notification_time.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/home/shell/shell_style.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/overlay/overlay_look.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using widget_style::uiFont;

namespace {

const QColor kNotificationsDrawerAccent{0x21, 0x96, 0xF3};
const QColor kLinkedInBlue{0x0A, 0x66, 0xC2};
const QColor kLightBlue{0xE0, 0xF2, 0xFE};
const QColor kNewDot{0x22, 0xC5, 0x5E};
const QColor kBorder{0xE2, 0xE8, 0xF0};
const QColor kTitleInk{0x1E, 0x29, 0x3B};
const QColor kBodyInk{0x47, 0x55, 0x69};
const QColor kMutedInk{0x94, 0xA3, 0xB8};
// The reason a load failed is told in small type, on three lines at most.
constexpr int kReasonLines = 3;

void notificationsDrawerSetTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QLabel *textLabel(const QString &text, qreal size, int weight, const QColor &color, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps a label from reading markup out of backend text: "<b>Hi</b>" is shown with
    // its tags.
    label->setTextFormat(Qt::PlainText);
    label->setFont(uiFont(size, weight));
    notificationsDrawerSetTextColor(label, color);
    return label;
}

// A wrapping label showing at most `lines` lines.
QLabel *clampedLabel(const QString &text, qreal size, const QColor &color, int lines)
{
    QLabel *label = textLabel(text, size, 400, color);
    label->setWordWrap(true);
    // The limit is a pixel height taken from the label's font, so the font has to be set before: a
    // line spacing of 18 and two lines give 38 pixels. Aligning to the top makes surplus lines
    // fall off at the bottom.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The button is made without a parent and gets one from the layout it is added to. As it shows
// only an icon, the tooltip also serves as its name for screen readers.
QPushButton *iconAction(const QString &icon, const QString &tooltip, const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    app_icon::setIcon(button, icon, 18, QColor(0x64, 0x74, 0x8B));
    button->setFixedSize(28, 28);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(shell_style::iconButton(28));
    return button;
}

} // namespace

// The reload is started before the overlay host is looked up, so the lists are refreshed even when
// there is no host and the coroutine ends without showing anything.
QCoro::Task<void> showNotificationsDrawer(QWidget *context)
{
    NotificationController &controller = NotificationController::ensureRegistered();
    {
        // Not awaited: the drawer opens at once and fills in when the lists come.
        auto loading = controller.fetchAll();
    }
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    if (!overlay)
        co_return;
    platform::DrawerOptions options;
    options.width = NotificationsDrawer::kWidth;
    options.durationMs = 220;
    options.barrier = {QColor(0, 0, 0, 82), true, u"Notifications"_s};
    co_await overlay->showDrawerForResult(new NotificationsDrawer(controller), options);
}

// --- avatar -----------------------------------------------------------------

LinkedInAvatar::LinkedInAvatar(const QString &name, const QString &avatarUrl, QWidget *parent)
    : QWidget(parent)
    , m_initials(notification_json::initials(name))
    , m_url(avatarUrl.trimmed())
{
    setFixedSize(kSize, kSize);
    if (!m_url.isEmpty()) {
        auto &images = NetworkImageCache::instance();
        // The cache is shared and announces other addresses too, hence the comparison. Connecting
        // before pixmap() is called means that a signal sent during that call is not missed, and
        // `this` as context ends the connection with the avatar.
        connect(&images, &NetworkImageCache::imageReady, this, [this](const QString &url) {
            if (url == m_url)
                update();
        });
        images.pixmap(m_url); // starts the fetch
    }
}

// The cache is asked anew on each call instead of keeping a flag, so the repaint after imageReady
// switches from the fallback to the picture. An empty address never reaches the cache.
bool LinkedInAvatar::showsPicture() const
{
    return !m_url.isEmpty() && NetworkImageCache::instance().state(m_url) == NetworkImageCache::State::Ready;
}

void LinkedInAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, kSize, kSize);
    QPainterPath clip;
    clip.addEllipse(circle);
    if (showsPicture()) {
        const QPixmap picture = NetworkImageCache::instance().pixmap(m_url);
        // Cropped to fill the circle.
        const QSizeF scaled = QSizeF(picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        // The scaled picture is centred on the circle and may stick out of it: a 76 by 152 picture
        // becomes 38 by 76 and starts at y = 19 - 38 = -19, so the clip shows its middle.
        const QRectF target(circle.center().x() - scaled.width() / 2, circle.center().y() - scaled.height() / 2,
                            scaled.width(), scaled.height());
        p.setClipPath(clip);
        p.drawPixmap(target, picture, QRectF(picture.rect()));
        return;
    }
    p.fillPath(clip, kLightBlue);
    if (m_initials.isEmpty()) {
        // Ten pixels off each side of the 38-pixel circle leave an 18-pixel icon.
        app_icon::paint(p, circle.adjusted(10, 10, -10, -10), u"briefcase"_s, kLinkedInBlue);
        return;
    }
    p.setPen(kLinkedInBlue);
    p.setFont(uiFont(14, 600));
    p.drawText(circle, Qt::AlignCenter, m_initials);
}

// --- cards ------------------------------------------------------------------

NotificationCardFrame::NotificationCardFrame(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void NotificationCardFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the middle of the 1-pixel pen on pixel centres, so the border
    // fills whole pixels and stays inside the widget. On the bare rectangle its outer half would
    // be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    p.fillPath(shape, Qt::white);
    p.save();
    // The clip rounds the stripe's outer corners along with the card. It has to be lifted again
    // before the border is drawn, or it would cut away the outer half of the pen.
    p.setClipPath(shape);
    p.fillRect(QRectF(0, 0, 4, height()), kNotificationsDrawerAccent);
    p.restore();
    p.setPen(QPen(kBorder, 1));
    p.drawPath(shape);
}

// The age of the notification is worded once, from `now`, while the card is built; it does not
// move on while the same card stands.
NotificationCard::NotificationCard(const NotificationItem &item, const QDateTime &now, std::function<void()> onRead,
                                   QWidget *parent)
    : NotificationCardFrame(parent)
{
    auto *column = new QVBoxLayout(this);
    // The left margin includes the 4-pixel stripe that the base class paints, so 12 pixels remain
    // between stripe and text.
    column->setContentsMargins(16, 12, 10, 12);
    column->setSpacing(4);

    auto *top = new QHBoxLayout;
    top->setSpacing(2);
    m_title = new ElidedLabel(item.title.isEmpty() ? u"Notification"_s : item.title);
    m_title->setFont(uiFont(14, 700));
    notificationsDrawerSetTextColor(m_title, kTitleInk);
    top->addWidget(m_title, 1);
    m_markRead = iconAction(u"circle_check"_s, u"Mark as read"_s, u"markAsRead"_s);
    m_dismiss = iconAction(u"close"_s, u"Dismiss"_s, u"dismiss"_s);
    top->addWidget(m_markRead);
    top->addWidget(m_dismiss);
    column->addLayout(top);
    // Both mark the notification read: the backend has no other way to drop it.
    connect(m_markRead, &QPushButton::clicked, this, [onRead] { onRead(); });
    connect(m_dismiss, &QPushButton::clicked, this, [onRead] { onRead(); });

    // An empty message or date adds no row at all, so the card has no gap in its place. The
    // message wraps to its full length here, while a connection's message is cut at two lines.
    if (!item.message.isEmpty()) {
        QLabel *message = textLabel(item.message, 13, 400, kBodyInk);
        message->setWordWrap(true);
        column->addWidget(message);
    }
    if (!item.createdAt.isEmpty())
        column->addWidget(textLabel(notificationRelativeTime(item.createdAt, now), 12, 400, kMutedInk));
}

QString NotificationCard::titleText() const
{
    return m_title->text();
}

ConnectionCard::ConnectionCard(const ConnectionNotification &item, const QDateTime &now,
                               std::function<void()> onDismiss, QWidget *parent)
    : NotificationCardFrame(parent)
    , m_onDismiss(std::move(onDismiss))
{
    setCursor(Qt::PointingHandCursor);
    // A plain frame takes no keyboard focus. With this policy the card can be reached by Tab or a
    // click, which keyPressEvent depends on.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(u"Dismiss connection"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(12);
    m_avatar = new LinkedInAvatar(item.name, item.avatarUrl);
    row->addWidget(m_avatar, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    m_name = new ElidedLabel(item.name.isEmpty() ? u"New connection"_s : item.name);
    m_name->setFont(uiFont(14, 700));
    notificationsDrawerSetTextColor(m_name, kTitleInk);
    nameRow->addWidget(m_name, 1);
    auto *dot = new QWidget;
    dot->setObjectName(u"newDot"_s);
    // A radius of 4 on an 8-pixel square makes the dot round.
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(u"background: %1; border-radius: 4px;"_s.arg(kNewDot.name()));
    nameRow->addWidget(dot, 0, Qt::AlignVCenter);
    column->addLayout(nameRow);
    column->addWidget(clampedLabel(item.message, 13, kBodyInk, 2));
    if (!item.createdAt.isEmpty())
        column->addWidget(textLabel(notificationRelativeTime(item.createdAt, now), 12, 400, kMutedInk));
    row->addLayout(column, 1);
}

QString ConnectionCard::nameText() const
{
    return m_name->text();
}

void ConnectionCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The release goes to the pressed card even when the pointer has left it, so the test of the
    // position lets the user drag off the card to cancel. Other buttons, or a card without a
    // callback, go on to the base class.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onDismiss) {
        event->accept();
        // The card goes away with the list it is in: call from a copy.
        const auto dismiss = m_onDismiss;
        dismiss();
        return;
    }
    NotificationCardFrame::mouseReleaseEvent(event);
}

void ConnectionCard::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && m_onDismiss) {
        // Copied for the same reason as in mouseReleaseEvent: the call may end the card and
        // m_onDismiss with it, so no member is touched afterwards.
        const auto dismiss = m_onDismiss;
        dismiss();
        return;
    }
    NotificationCardFrame::keyPressEvent(event);
}

// --- drawer -----------------------------------------------------------------

NotificationsDrawer::NotificationsDrawer(NotificationController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"notificationsDrawer"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget;
    header->setFixedHeight(64);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 0, 16, 0);
    headerRow->addWidget(textLabel(u"Notifications"_s, 18, 600, kTitleInk));
    headerRow->addStretch(1);
    m_clearAll = new QPushButton(u"CLEAR ALL"_s);
    m_clearAll->setObjectName(u"clearAll"_s);
    app_icon::setIcon(m_clearAll, u"delete"_s, 16, kNotificationsDrawerAccent);
    m_clearAll->setFont(uiFont(12, 600));
    m_clearAll->setCursor(Qt::PointingHandCursor);
    m_clearAll->setFixedHeight(32);
    shell_style::ButtonLook outlined;
    outlined.background = u"white"_s;
    outlined.border = u"1px solid #2196F3"_s;
    outlined.hover = u"#EFF6FF"_s;
    outlined.pressed = u"#DBEAFE"_s;
    outlined.fontSize = 12;
    outlined.fontWeight = 600;
    m_clearAll->setStyleSheet(shell_style::button(outlined));
    headerRow->addWidget(m_clearAll);
    column->addWidget(header);
    auto *rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background: #E2E8F0;"_s);
    column->addWidget(rule);

    // The callbacks below hold this guarded pointer instead of a reference: it turns null when the
    // controller is destroyed, and a late click then does nothing.
    QPointer<NotificationController> guarded(&controller);
    // One reload serves both places that offer a retry: the failure that fills the drawer and the
    // one above the remaining cards.
    const auto reload = [guarded] {
        if (guarded)
            [[maybe_unused]] auto again = guarded->fetchAll();
    };
    PageStates::Looks looks;
    looks.spinner.color = kNotificationsDrawerAccent;
    looks.spinner.diameter = 32;
    looks.empty = {PagePicture{u"assets/svg/bell.svg"_s, std::nullopt, 44, kMutedInk}, u"You're all caught up."_s, 15, 500,
                   kBodyInk};
    looks.failedWhat = u"notifications"_s;
    looks.retry = reload;
    // `looks` is moved from here, so every setting has to be made before this line.
    m_states = new PageStates(std::move(looks));

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_scroll);
    // The order of the additions is the order on screen: failure, notifications, heading,
    // connections. Each kind of entry has a column of its own, so its KeyedRows can manage that
    // layout without meeting the other widgets.
    auto *listBody = new QWidget;
    auto *list = new QVBoxLayout(listBody);
    list->setContentsMargins(16, 16, 16, 16);
    list->setSpacing(10);
    // The newest load failed while entries of an earlier one still stand:
    // they stay, under the failure and its Retry.
    m_listFailure = new DtLoadErrorPanel(u"notifications"_s, reload);
    m_listFailure->setObjectName(u"notificationsListFailure"_s);
    m_listFailure->setTitle(u"Failed to load notifications"_s);
    m_listFailure->setIcon(u"bell"_s, kMutedInk);
    m_listFailure->setReasonMaxLines(kReasonLines);
    m_listFailure->hide();
    list->addWidget(m_listFailure);
    auto *notificationColumn = new QVBoxLayout;
    notificationColumn->setSpacing(10);
    list->addLayout(notificationColumn);
    m_connectionsHeading = textLabel(u"New Connections"_s, 14, 600, kTitleInk);
    m_connectionsHeading->hide();
    list->addWidget(m_connectionsHeading);
    auto *connectionColumn = new QVBoxLayout;
    connectionColumn->setSpacing(10);
    list->addLayout(connectionColumn);
    // The stretch takes the spare height, so a few cards stay at the top at their natural size
    // instead of being spread out.
    list->addStretch(1);
    m_scroll->setWidget(listBody);
    m_states->setContent(m_scroll);

    m_notificationCards = std::make_unique<KeyedRows<qint64, NotificationItem>>(
        notificationColumn, [](const NotificationItem &item) { return item.id; },
        [guarded](const NotificationItem &item) -> QWidget * {
            // The callback keeps a copy of the id, because `item` is only a reference and need not
            // exist any more when the button is clicked.
            const qint64 id = item.id;
            return new NotificationCard(item, NotificationClock::now(), [guarded, id] {
                if (guarded)
                    auto marking = guarded->markAsRead(id);
            });
        });
    // Built like the notification cards, but keyed separately: a notification and a connection
    // with the same id do not clash.
    m_connectionCards = std::make_unique<KeyedRows<qint64, ConnectionNotification>>(
        connectionColumn, [](const ConnectionNotification &item) { return item.id; },
        [guarded](const ConnectionNotification &item) -> QWidget * {
            const qint64 id = item.id;
            return new ConnectionCard(item, NotificationClock::now(), [guarded, id] {
                if (guarded)
                    guarded->dismissConnection(id);
            });
        });
    column->addWidget(m_states, 1);
    useWhiteSurface(this);

    connect(m_clearAll, &QPushButton::clicked, this, [guarded] {
        if (guarded)
            auto clearing = guarded->clearAll();
    });
    // A change of the lists, of the loading flag or of the error can alter which state is shown,
    // so each of them runs the full rebuild. Clearing affects only the header button.
    controller.notifications.watch(this, [this] { rebuild(); });
    controller.newConnections.watch(this, [this] { rebuild(); });
    controller.isLoading.watch(this, [this] { rebuild(); });
    controller.errorText.watch(this, [this] { rebuild(); });
    controller.isClearing.watch(this, [this] { updateClearAll(); });
    // Shows what the controller already holds without waiting for a change. It uses the widgets
    // and both KeyedRows made above, so it has to come after them.
    rebuild();
}

void NotificationsDrawer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

void NotificationsDrawer::updateClearAll()
{
    // Only system notifications count here: with three connections and no notification the button
    // stays disabled.
    m_clearAll->setEnabled(!m_controller.isClearing() && !m_controller.notifications.isEmpty());
}

// Brings the cards up to date first and then picks the state that covers or shows them. It works
// from the controller's current values alone, so it may run any number of times and in any order
// of field changes.
void NotificationsDrawer::rebuild()
{
    updateClearAll();
    const auto &notifications = m_controller.notifications;
    const auto &connections = m_controller.newConnections;
    m_notificationCards->update(notifications.values());
    m_connectionCards->update(connections.values());
    m_connectionsHeading->setVisible(!connections.isEmpty());
    // The extra 8 pixels set the heading off from the notification cards above; without such cards
    // it starts at the top of the list.
    m_connectionsHeading->setContentsMargins(2, notifications.isEmpty() ? 0 : 8, 0, 0);

    const bool anything = !notifications.isEmpty() || !connections.isEmpty();
    const QString error = m_controller.errorText();
    // Progress is shown only with nothing else to show: while a load runs, or before one has
    // finished or failed. A reload with two cards on screen leaves them standing.
    if (!anything && (m_controller.isLoading() || (!m_controller.hasLoaded() && error.isEmpty()))) {
        m_states->showLoading();
        return;
    }
    m_listFailure->setReason(error);
    // The panel above the cards needs entries to stand over and an error to tell, and it gives way
    // while a retry is running. With no entries the error goes to showOutcome below instead.
    m_listFailure->setVisible(anything && !error.isEmpty() && !m_controller.isLoading());
    // "All caught up" is a fact only a load that worked can state.
    m_states->showOutcome(error.isEmpty() ? std::nullopt : std::optional<QString>(error), !anything);
    // There may be no failure panel, so it is fetched and tested after each outcome. The settings
    // repeat those of m_listFailure, which makes both failures look the same.
    if (DtLoadErrorPanel *failed = m_states->failurePanel()) {
        failed->setTitle(u"Failed to load notifications"_s);
        failed->setIcon(u"bell"_s, kMutedInk);
        failed->setReasonMaxLines(kReasonLines);
    }
}

NotificationsDrawer::Shows NotificationsDrawer::shows() const
{
    // Content leaves the switch and becomes List below. Without a default branch, a compiler can
    // warn about a state that is not handled here.
    switch (m_states->state()) {
    case PageStates::State::Loading:
        return Shows::Progress;
    case PageStates::State::Failed:
        return Shows::Failed;
    case PageStates::State::Empty:
    case PageStates::State::NotFound:
        return Shows::Empty;
    case PageStates::State::Content:
        break;
    }
    return Shows::List;
}

QString NotificationsDrawer::emptyText() const
{
    // Narrower than shows(): NotFound counts as Shows::Empty there but gives no text here.
    return m_states->state() == PageStates::State::Empty ? m_states->shownText() : QString();
}

DtLoadErrorPanel *NotificationsDrawer::failurePanel() const
{
    return m_states->failurePanel();
}

DtLoadErrorPanel *NotificationsDrawer::listFailure() const
{
    // isHidden() tells whether the panel itself was hidden, so the answer also holds while the
    // drawer is not on screen, when isVisible() would be false.
    return m_listFailure->isHidden() ? nullptr : m_listFailure;
}

QString NotificationsDrawer::errorDetail() const
{
    // The state is tested first because failurePanel() can be null in the others.
    return shows() == Shows::Failed ? m_states->failurePanel()->reason() : QString();
}

namespace {

// Gives the cards in the order of the rows. qobject_cast leaves out a row widget of another class,
// so the result holds no null.
template <class Card, class Rows>
QList<Card *> cardsIn(const Rows &rows)
{
    QList<Card *> cards;
    for (QWidget *row : rows.rows()) {
        if (auto *card = qobject_cast<Card *>(row))
            cards.append(card);
    }
    return cards;
}

} // namespace

QList<NotificationCard *> NotificationsDrawer::notificationCards() const
{
    return cardsIn<NotificationCard>(*m_notificationCards);
}

QList<ConnectionCard *> NotificationsDrawer::connectionCards() const
{
    return cardsIn<ConnectionCard>(*m_connectionCards);
}

bool NotificationsDrawer::showsConnectionsHeading() const
{
    // The first test reads the heading's own flag, set in rebuild(); the second adds that the list
    // is the state being shown.
    return !m_connectionsHeading->isHidden() && shows() == Shows::List;
}
