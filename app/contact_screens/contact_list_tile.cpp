/*
 * Draws one contact as a card and turns presses on it into opening the profile or selecting the
 * contact. The tile keeps its own copy of the contact, while selection state comes from the
 * options or else from the home controller. When the selection changes, refreshSelection rebuilds
 * the avatar and asks for a repaint, and paintEvent picks the background from the same state. Call
 * status, call remark and free-text remark edits are sent through the home controller, which is
 * looked up at each use.
 */
#include "app/contact_screens/contact_list_tile.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/customization/customization_category.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/sheets/update_remark_bottom_sheet.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/priority_dropdown.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace widget_style;

namespace {

// A press held this long or longer is a long press; the choice is made on release.
constexpr qint64 kLongPressMs = 500;

// Null when no home controller is registered, so callers test the result before use.
HomeController *home()
{
    return platform::Locator::instance().tryFind<HomeController>();
}

// The id travels twice: in the shared detail controller, which is created if there is none, and as
// a route argument. It is set before the route opens, so the controller already names this contact
// by then.
void openProfile(const ContactData &contact, bool isFromMaster)
{
    auto &detail = platform::Locator::instance().findOrPut<ContactDetailController>(
        [] { return std::make_unique<ContactDetailController>(); });
    detail.selectedContactId.set(contact.id);
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/contact-profile"_s, {{u"id"_s, contact.id}, {u"isFromMaster"_s, isFromMaster}});
}

} // namespace

// The first filled field wins. Code "+1" with mobile "555" gives "+1555", while the same number as
// corporate phone gives "+1 555".
QString contactTileSubtitle(const ContactData &c)
{
    if (!c.mobilePhone.isEmpty())
        return (c.countryCode + c.mobilePhone).trimmed();
    if (!c.corporatePhone.isEmpty())
        return c.countryCode + u' ' + c.corporatePhone;
    if (!c.email.isEmpty())
        return c.email;
    if (!c.secondaryEmail.isEmpty())
        return c.secondaryEmail;
    return c.businessName.value_or(QString());
}

std::optional<QString> contactTileCallValue(const QString &value)
{
    // "NOT_STARTED" is treated like an empty value, so the picker is given no value at all rather
    // than that raw word.
    if (value.isEmpty() || value == u"NOT_STARTED")
        return std::nullopt;
    return value;
}

ContactListTile::ContactListTile(const ContactData &contact, Options options, QWidget *parent)
    : QWidget(parent), m_contact(contact), m_options(std::move(options))
{
    setObjectName(u"ContactListTile"_s);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    m_avatarSlot = new QWidget(this);
    m_avatarSlot->setFixedSize(36, 36);
    row->addWidget(m_avatarSlot, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    // The name and the line under it are the contact's own texts: drawn as typed.
    // Two lines for the name, one for the line under it, each cut with an
    // ellipsis where the tile is too narrow.
    auto *name = new ElidedLabel(nameText(), this);
    name->setMaxLines(2);
    m_name = name;
    m_name->setObjectName(u"name"_s);
    m_name->setFont(uiFont(15, 600));
    m_name->setStyleSheet(u"color:#1B1B1B;"_s);
    column->addWidget(m_name);
    m_subtitle = new ElidedLabel(subtitleText(), this);
    m_subtitle->setObjectName(u"subtitle"_s);
    m_subtitle->setFont(uiFont(13));
    m_subtitle->setStyleSheet(u"color:#677489;"_s);
    // A hidden widget takes no room in a Qt layout, so a contact without a subtitle leaves no
    // blank line under the name.
    m_subtitle->setVisible(!subtitleText().isEmpty());
    column->addWidget(m_subtitle);

    // A master tile ends at name and subtitle: the pickers and the remark box stay null and no
    // selection watch is set.
    if (!m_options.isFromMaster) {
        auto *pickers = new QHBoxLayout;
        pickers->setSpacing(8);
        const auto picker = [this](bool isStatus) {
            PriorityDropdown::Settings settings;
            settings.fallbackLabel = isStatus ? u"Call Status"_s : u"Call Remark"_s;
            settings.iconPath = isStatus ? u"assets/svg/call-status.svg"_s : u"assets/svg/call-remark-item.svg"_s;
            settings.category = u"contacts"_s;
            settings.subCategory = CustomizationSubCategoryExt::name(isStatus ? CustomizationSubCategory::callStatus
                                                                              : CustomizationSubCategory::callRemark);
            settings.addForEveryRole = true; // the tile's pickers offer Add to every role
            auto *dropdown = new PriorityDropdown(settings, this);
            dropdown->setObjectName(isStatus ? u"callStatus"_s : u"callRemark"_s);
            if (HomeController *controller = home())
                dropdown->bindOptions(isStatus ? controller->callStatusOptions : controller->callRemarkOptions);
            dropdown->setValue(contactTileCallValue(isStatus ? m_contact.callStatus : m_contact.callRemark));
            // The id is copied so that the change callback needs neither the tile nor its contact.
            const qint64 id = m_contact.id;
            dropdown->setOnChanged([id, isStatus](const QString &value) {
                if (HomeController *controller = home())
                    [[maybe_unused]] auto sending = controller->updateContactStatus(id, value, isStatus);
            });
            // After an option has been added, only the list this picker belongs to is fetched
            // again.
            dropdown->setAfterAdd([isStatus] {
                if (HomeController *controller = home())
                    [[maybe_unused]] auto loading =
                        isStatus ? controller->fetchCallStatusFromApi() : controller->fetchCallRemarkFromApi();
            });
            // The remark picker alone gets a way to free text, which opens the same sheet as the
            // remark box.
            if (!isStatus)
                dropdown->setExtraEntry(u"Custom Remark"_s, [this] { openRemarkSheet(); });
            return dropdown;
        };
        m_status = picker(true);
        auto *remark = picker(false);
        m_remark = remark;
        pickers->addWidget(m_status);
        pickers->addWidget(m_remark);
        pickers->addStretch(1); // the column takes the tile's width
        column->addLayout(pickers);
        if (!m_contact.remark.isEmpty()) {
            auto *remarkRow = new QHBoxLayout;
            remarkRow->addWidget(new QLabel(u"Remark:"_s, this));
            // The remark on one line, cut with an ellipsis, and the edit
            // icon at the box's right end.
            auto *box = new QPushButton(this);
            box->setObjectName(u"remark"_s);
            box->setStyleSheet(u"QPushButton{background:#F1F5F9;border:none;border-radius:6px;}"_s);
            auto *inside = new QHBoxLayout(box);
            inside->setContentsMargins(8, 4, 8, 4);
            inside->setSpacing(6);
            auto *remarkText = new ElidedLabel(m_contact.remark, box);
            remarkText->setObjectName(u"remarkText"_s);
            // Mouse events pass through the text, and through the icon below, so that a click on
            // either reaches the button. The button takes the press itself, so it does not count
            // as a tap on the tile.
            remarkText->setAttribute(Qt::WA_TransparentForMouseEvents);
            remarkText->setStyleSheet(u"color:#585858;background:transparent;"_s);
            inside->addWidget(remarkText, 1);
            QWidget *edit = dtGlyphView(DtGlyph::Edit, QColor(0x67, 0x74, 0x89), 14, box);
            edit->setAttribute(Qt::WA_TransparentForMouseEvents);
            inside->addWidget(edit);
            // A push button's size hint comes from its own text and icon, not from a layout inside
            // it. The height is therefore set by hand: the text's height plus the margins of 4
            // above and 4 below.
            box->setMinimumHeight(remarkText->sizeHint().height() + 8);
            connect(box, &QPushButton::clicked, this, [this] { openRemarkSheet(); });
            remarkRow->addWidget(box, 1);
            m_remarkBox = box;
            column->addLayout(remarkRow);
        }
        if (HomeController *controller = home()) {
            // Both values matter: the mode decides whether the avatar is selectable, the ids
            // whether this contact is marked.
            controller->isSelectionMode.watch(this, [this] { refreshSelection(); });
            controller->selectedContactIds.watch(this, [this] { refreshSelection(); });
        }
    }
    row->addLayout(column, 1);
    // This also runs for a master tile, because it creates the first avatar; the slot is empty
    // until now.
    refreshSelection();
}

void ContactListTile::openRemarkSheet()
{
    // The id and text are copied into the save callback, which therefore does not use the tile.
    const qint64 id = m_contact.id;
    const QString stored = m_contact.remark;
    UpdateRemarkBottomSheet::show(this, stored, [id, stored](const QString &text) {
        // A remark saved as it opened is not sent: the request would only
        // trim the stored text.
        if (text == stored)
            return;
        if (HomeController *controller = home())
            [[maybe_unused]] auto saving = controller->updateRemark(id, text);
    });
}

QString ContactListTile::nameText() const
{
    // Trimming the joined text covers a missing first name: "" and "Lee" give "Lee", without the
    // joining blank.
    return m_contact.lastName.isEmpty() ? m_contact.name.trimmed()
                                        : (m_contact.name + u' ' + m_contact.lastName).trimmed();
}

QString ContactListTile::subtitleText() const
{
    return contactTileSubtitle(m_contact);
}

// A master tile is never in selection mode, whatever the options say. Otherwise a value given in
// the options wins over the home controller, and without either the answer is false. isSelected
// follows the same order.
bool ContactListTile::inSelectionMode() const
{
    if (m_options.isFromMaster)
        return false;
    if (m_options.selectionMode)
        return *m_options.selectionMode;
    HomeController *controller = home();
    return controller && controller->isSelectionMode();
}

bool ContactListTile::isSelected() const
{
    if (m_options.isFromMaster)
        return false;
    if (m_options.selected)
        return *m_options.selected;
    HomeController *controller = home();
    return controller && controller->selectedContactIds.values().contains(m_contact.id);
}

void ContactListTile::refreshSelection()
{
    // The old avatar goes before the new one is made, so the slot holds one at a time. On the
    // first call the search finds nothing, and deleting null does nothing.
    delete m_avatarSlot->findChild<QWidget *>();
    auto *avatar = new CircularCommonWidget({.isSelectable = inSelectionMode(), .isSelected = isSelected(), .radius = 18,
                                             .name = m_contact.name, .imageUrl = m_contact.profilePicture},
                                            m_avatarSlot);
    // The avatar is 18 of the screen's scaled units round: the slot takes
    // its size so that no edge of the circle is cut.
    m_avatarSlot->setFixedSize(avatar->size());
    avatar->move(0, 0);
    // A child added to a parent that is already visible stays hidden until it is shown.
    avatar->show();
    // The card's background depends on the selection too, so the tile itself needs a repaint.
    update();
}

// An onTap handler replaces all other behaviour, on a master tile and in selection mode too.
// Without one, a tap opens the profile, or toggles the contact while selecting.
void ContactListTile::tap()
{
    if (m_options.onTap) {
        m_options.onTap();
        return;
    }
    if (m_options.isFromMaster) {
        openProfile(m_contact, true);
        return;
    }
    if (inSelectionMode()) {
        // A given onToggle takes the place of the home controller's toggle; the two are never both
        // called.
        if (m_options.onToggle)
            m_options.onToggle();
        else if (HomeController *controller = home())
            controller->toggleContactSelection(m_contact.id);
        return;
    }
    openProfile(m_contact, false);
}

void ContactListTile::longPress()
{
    // Unlike in tap, the master test comes first, so a master tile ignores a long press even when
    // a handler is given.
    if (m_options.isFromMaster)
        return;
    if (m_options.onLongPress) {
        m_options.onLongPress();
        return;
    }
    if (HomeController *controller = home()) {
        // The mode is switched on before the contact is toggled, so a refresh caused by the
        // changed ids already finds selection mode on.
        controller->isSelectionMode.set(true);
        controller->toggleContactSelection(m_contact.id);
    }
}

void ContactListTile::mousePressEvent(QMouseEvent *event)
{
    m_pressedAt = QDateTime::currentMSecsSinceEpoch();
    QWidget::mousePressEvent(event);
}

void ContactListTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the tile does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // Pressed at 1000 and released at 1499 ms is a tap; released at 1500 it is a long press.
        if (QDateTime::currentMSecsSinceEpoch() - m_pressedAt >= kLongPressMs)
            longPress();
        else
            tap();
    }
    QWidget::mouseReleaseEvent(event);
}

void ContactListTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    painter.setBrush(isSelected() ? QColor(0xEA, 0xF6, 0xFF) : QColor(Qt::white));
    // The half-pixel inset keeps the 1-pixel border inside the widget: at a width of 300 the line
    // is centred on 0.5 and 299.5 and covers 0 to 300.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

