/*
 * Builds the desktop account page and its two edit drawers over one AccountController. The page
 * lays out its cards once, then watches the controller's account, loading flag and version and the
 * access controller's role; a change re-reads the current values into the existing labels and
 * cells. The drawers write straight into the controller's inputs and submit through the
 * controller. No drawer calls the page: it learns of a change through its watches.
 */
#include "app/auth/account/ui/desktop/account_screen_desktop.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/account/account_controller.h"
#include "app/auth/account/ui/desktop/account_page_parts.h"
#include "app/auth/account/ui/desktop/edit_password_screen_desktop.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/session_cache.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace account_ui;

namespace account_ui {

// The round avatar with the display name's first letter.
class AvatarCircle : public QWidget
{
public:
    explicit AvatarCircle(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(88, 88);
    }
    void setLetter(const QString &letter)
    {
        m_letter = letter;
        update();
    }
    QString letter() const { return m_letter; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, kBlue);
        fill.setColorAt(1, kBlueDeep);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()));
        p.setPen(Qt::white);
        p.setFont(widget_style::uiFont(34, 600));
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

// The role in capitals on a pale blue pill.
class RoleBadge : public QLabel
{
public:
    explicit RoleBadge(QWidget *parent)
        : QLabel(parent)
    {
        setFont(widget_style::uiFont(11, 700));
    }
    QSize sizeHint() const override
    {
        // Leaves 10 on each side and 4 above and below the text, room for the pill that paintEvent
        // draws. The minimum size is the same, so a long name beside the badge is shortened before
        // the badge is squeezed.
        return QSize(fontMetrics().horizontalAdvance(text()) + 20, fontMetrics().height() + 8);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        usePaleBlueFill(p);
        const QRectF box = QRectF(rect());
        // A radius of half the height turns both ends into half circles.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setPen(kBlueDeep);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace account_ui

namespace {

// A fixed row of dots, unrelated to the real password, so it does not give away its length.
const QString kMask = QStringLiteral("• • • • • • • • •");

// The cells of the details grids, in their order on the page.
const QString kFirstName = QStringLiteral("First Name");
const QString kLastName = QStringLiteral("Last Name");
const QString kEmail = QStringLiteral("Email");
const QString kPhone = QStringLiteral("Phone");
const QString kCountry = QStringLiteral("Country");
const QString kState = QStringLiteral("State");
const QString kCity = QStringLiteral("City");
const QString kCompanyName = QStringLiteral("Company Name");
const QString kCompanyDomain = QStringLiteral("Company Domain");

// A one-line drawer input bound both ways to one of the controller's inputs
// (`owner` holds `input`; the binding ends with either side).
DrawerTextField *boundField(QObject *owner, platform::RxString &input, DrawerTextField::KeyboardType keyboard,
                            QWidget *parent)
{
    auto *field = new DrawerTextField(QString(), keyboard, {}, 1, parent);
    // Done before the connections below exist, so this first filling is not written back into the
    // input.
    field->setText(input());
    // The lambda holds `input` by reference. With `owner` as its context the connection ends when
    // the owner is destroyed, and the reference is not used after that.
    QObject::connect(field, &DrawerTextField::textChanged, owner, [&input](const QString &text) { input.set(text); });
    input.watch(field, [field](const QString &text) {
        // Stops the two directions from chasing each other: typing sets the input, the input
        // reports back, and the equal text ends the round here.
        if (field->text() != text)
            field->setText(text);
    });
    return field;
}

// A label over its field.
QWidget *accountScreenDesktopLabelled(const QString &label, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new DrawerFieldLabel(label, false, box));
    // The layout makes the box the field's parent, whatever parent the field was created with.
    column->addWidget(field);
    return box;
}

QWidget *sideBySide(QWidget *left, QWidget *right, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

// Runs the update of a drawer's form and closes that drawer when the server
// took it. The drawer may have been dismissed meanwhile; the update still
// ends and shows its toast.
QCoro::Task<void> submitDrawer(QPointer<QWidget> form, QPointer<AccountController> controller, bool isCompany)
{
    // The coroutine goes on after the click that started it has returned, so it takes guarded
    // pointers by value.
    if (!controller)
        co_return;
    const bool saved = co_await controller->updateAccount(isCompany);
    // The form is tested after the wait because it may have gone in the meantime. When the update
    // fails, a drawer that is still open stays open with what was typed.
    if (saved && form)
        closeDesktopEditDrawer(form, true);
}

// The drawer form: its title bar over the rows of fields.
QWidget *drawerForm(const QString &title, AccountController &controller, bool isCompany,
                    const std::function<void(QWidget *form, QVBoxLayout *rows)> &fill)
{
    // Created without a parent; the two drawer functions pass it on to showDesktopEditDrawer.
    auto *form = new QWidget;
    form->setObjectName(isCompany ? QStringLiteral("companyDetailsForm") : QStringLiteral("basicDetailsForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header's callbacks can run at a time when the form or the controller no longer exists.
    // These pointers turn null then, which a raw pointer would not.
    QPointer<QWidget> formRef(form);
    QPointer<AccountController> controllerRef(&controller);
    auto *header = new EditDrawerHeader(
        title, QStringLiteral("UPDATE"), [formRef] {
            if (formRef)
                closeDesktopEditDrawer(formRef);
        },
        [formRef, controllerRef, isCompany] { submitDrawer(formRef, controllerRef, isCompany); }, form);
    // While an update runs the button stands on a pale grey ground.
    header->actionButton()->setBusyGround(kDisabledGround);
    // The flag belongs to the controller and not to this form, so both drawers follow the same
    // one.
    header->bindBusy(controller.isSaving);
    column->addWidget(header);

    auto *body = new QWidget(form);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(20, 20, 20, 20);
    rows->setSpacing(16);
    // Runs at once, before this function returns. Its rows go in ahead of the stretch, which then
    // holds them at the top.
    fill(body, rows);
    rows->addStretch();
    // QWIDGETSIZE_MAX is Qt's upper limit for a widget's size, so the form is not narrowed and
    // takes the drawer's full width; what remains of the helper is the scrolling.
    auto *scroll = centredScrollArea(body, QWIDGETSIZE_MAX, 0, form);
    column->addWidget(scroll, 1);
    return form;
}

} // namespace

// ---- display texts ---------------------------------------------------------

QString accountDisplayName(const AccountController &c)
{
    // In order of precedence. fullName() falls back to the account's e-mail, so an account without
    // names shows that e-mail even when the name inputs are filled. The array is built in full
    // before the search, hence the test for an absent account inside it.
    const QString candidates[] = {
        SessionCache::userName.trimmed(),
        c.account() ? c.account()->fullName().trimmed() : QString(),
        (c.firstNameCtrl().trimmed() + u' ' + c.lastNameCtrl().trimmed()).trimmed(),
        SessionCache::userEmail.trimmed(),
    };
    for (const QString &candidate : candidates) {
        if (!candidate.isEmpty())
            return candidate;
    }
    // With this last resort the result is never empty, and the avatar has a letter to take from
    // it.
    return QStringLiteral("User");
}

// Unlike the display name, the loaded account comes before the session here. The result may be
// empty, and refreshHeader then hides the line.
QString accountDisplayEmail(const AccountController &c)
{
    const QString candidates[] = {
        c.account() ? c.account()->email.value_or(QString()).trimmed() : QString(),
        c.emailCtrl().trimmed(),
    };
    for (const QString &candidate : candidates) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return SessionCache::userEmail.trimmed();
}

// Empty without an access controller, which refreshHeader turns into a hidden badge.
QString accountRoleLabel(const AccessController *access)
{
    return access ? userRoleLabel(access->role()) : QString();
}

// Dial code "44" and number "7700" give "+44 7700". A number that starts with "+" counts as
// complete and stays as it is, and a dial code without a number gives "". The dial code is
// expected without its own "+", since one is put before it.
QString accountComposedPhone(const AccountController &c)
{
    const QString dialCode = c.selectedDialCode().value_or(QString()).trimmed();
    const QString number = c.phoneCtrl().trimmed();
    if (number.isEmpty())
        return QString();
    if (!dialCode.isEmpty() && !number.startsWith(u'+'))
        return u'+' + dialCode + u' ' + number;
    return number;
}

// ---- drawers ---------------------------------------------------------------

QCoro::Task<void> showEditBasicDetailsDrawer(QWidget *context, AccountController &controller)
{
    using Keyboard = DrawerTextField::KeyboardType;
    // The callback is run inside drawerForm, so its reference to the controller is used right
    // away. The bindings it leaves behind have the controller as their owner.
    QWidget *form = drawerForm(QStringLiteral("Edit Basic Details"), controller, false,
                               [&controller](QWidget *body, QVBoxLayout *rows) {
        rows->addWidget(sideBySide(
            accountScreenDesktopLabelled(kFirstName, boundField(&controller, controller.firstNameCtrl, Keyboard::Name, body), body),
            accountScreenDesktopLabelled(kLastName, boundField(&controller, controller.lastNameCtrl, Keyboard::Name, body), body), body));
        rows->addWidget(accountScreenDesktopLabelled(kEmail, boundField(&controller, controller.emailCtrl, Keyboard::Email, body), body));
        // Edits the number alone; the dial code has no field in this drawer and is joined to it
        // for display in accountComposedPhone.
        rows->addWidget(accountScreenDesktopLabelled(kPhone, boundField(&controller, controller.phoneCtrl, Keyboard::Phone, body), body));
        rows->addWidget(accountScreenDesktopLabelled(kCountry, boundField(&controller, controller.countryCtrl, Keyboard::Text, body), body));
        rows->addWidget(sideBySide(
            accountScreenDesktopLabelled(kState, boundField(&controller, controller.stateCtrl, Keyboard::Text, body), body),
            accountScreenDesktopLabelled(kCity, boundField(&controller, controller.cityCtrl, Keyboard::Text, body), body), body));
    });
    // Nothing follows the wait, so this coroutine itself touches neither `context` nor the
    // controller once the drawer is done.
    co_await showDesktopEditDrawer(context, form);
}

// Works like the basic drawer, but passes true for isCompany. That flag travels through drawerForm
// and submitDrawer to updateAccount and also picks the form's object name.
QCoro::Task<void> showEditCompanyDetailsDrawer(QWidget *context, AccountController &controller)
{
    using Keyboard = DrawerTextField::KeyboardType;
    QWidget *form = drawerForm(QStringLiteral("Edit Company Details"), controller, true,
                               [&controller](QWidget *body, QVBoxLayout *rows) {
        rows->addWidget(
            accountScreenDesktopLabelled(kCompanyName, boundField(&controller, controller.companyNameCtrl, Keyboard::Text, body), body));
        rows->addWidget(
            accountScreenDesktopLabelled(kCompanyDomain, boundField(&controller, controller.companyDomainCtrl, Keyboard::Url, body), body));
    });
    co_await showDesktopEditDrawer(context, form);
}

// ---- the page --------------------------------------------------------------

AccountScreenDesktop::AccountScreenDesktop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountScreenDesktop"));
    platform::Locator &locator = platform::Locator::instance();
    // Takes the registered controller or registers a new one, which the locator then owns, so a
    // page opened later finds the same account. The access controller is just looked up: without
    // one the page works, but has no role badge.
    m_ctrl = &locator.findOrPut<AccountController>([] { return std::make_unique<AccountController>(); });
    m_access = locator.tryFind<AccessController>();

    // A plain child widget does not paint its Window colour by itself, so the palette below would
    // have no effect without this.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);

    // The order of insertion matters: updateProgress picks the progress view as index 0 and the
    // content as index 1.
    m_stack = new QStackedLayout(this);

    auto *progress = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(progress);
    auto *spinner = new LoadingSpinner(progress);
    spinner->setColor(kBlue);
    spinner->setDiameter(36);
    spinner->setStrokeWidth(3);
    progressLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(progress);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    // The build methods create the labels and cells that the refresh methods write to, so they
    // must all have run before the first refresh at the end of the constructor.
    column->addWidget(buildHeaderCard());

    auto *columns = new QHBoxLayout;
    columns->setSpacing(20);
    auto *left = new QVBoxLayout;
    left->setSpacing(20);
    left->addWidget(buildBasicDetailsCard());
    left->addWidget(buildCompanyCard());
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->setSpacing(20);
    right->addWidget(buildSecurityCard());
    right->addWidget(buildVersionCard());
    right->addStretch();
    // The factors divide the width 6 to 4: of the full 1100, less the gap of 20, the left column
    // gets 648 and the right one 432, as far as minimum widths allow.
    columns->addLayout(left, 6);
    columns->addLayout(right, 4);
    column->addLayout(columns);
    column->addStretch();
    m_stack->addWidget(centredScrollArea(content, 1100, 24, this));

    AccountController &c = *m_ctrl;
    // The progress is checked here too, because the arrival of a first account ends the progress
    // view even while isLoading is still set.
    c.account.watch(this, [this] {
        refreshHeader();
        refreshDetails();
        updateProgress();
    });
    c.isLoading.watch(this, [this] { updateProgress(); });
    c.appVersion.watch(this, [this] { refreshVersion(); });
    if (m_access)
        m_access->role.watch(this, [this] { refreshHeader(); });

    // Fills the page from what the controller already holds, such as an account loaded before the
    // page was opened.
    refreshHeader();
    refreshDetails();
    refreshVersion();
    updateProgress();
}

QWidget *AccountScreenDesktop::buildHeaderCard()
{
    // Created without a parent; the layout to which the constructor adds the card gives it one.
    auto *card = new PanelCard(nullptr, 24);
    card->setObjectName(QStringLiteral("profileHeaderCard"));
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    m_avatar = new AvatarCircle(card);
    row->addWidget(m_avatar);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(12);
    // As wide as the name where there is room, cut with "…" where not.
    m_name = new ElidedLabel(QString(), card);
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_name->setObjectName(QStringLiteral("displayName"));
    m_name->setFont(widget_style::uiFont(24, 700));
    QPalette ink = m_name->palette();
    ink.setColor(QPalette::WindowText, kInk);
    m_name->setPalette(ink);
    nameRow->addWidget(m_name);
    m_badge = new RoleBadge(card);
    m_badge->setObjectName(QStringLiteral("roleBadge"));
    nameRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    nameRow->addStretch(1);
    texts->addStretch();
    texts->addLayout(nameRow);
    m_email = textLabel(QString(), 14, 400, kMuted, card);
    m_email->setObjectName(QStringLiteral("displayEmail"));
    texts->addWidget(m_email);
    texts->addStretch();
    row->addLayout(texts, 1);

    auto *edit = new OutlinedButton(QStringLiteral("Edit Profile"), card);
    edit->setObjectName(QStringLiteral("editProfileButton"));
    edit->setGlyph(Glyph::Edit);
    // The controller is tested at the press because the locator owns it, not this page. The
    // returned task is dropped, and the drawer runs on by itself.
    connect(edit, &QAbstractButton::clicked, this, [this] {
        if (m_ctrl)
            showEditBasicDetailsDrawer(this, *m_ctrl);
    });
    row->addWidget(edit, 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    return card;
}

QWidget *AccountScreenDesktop::buildBasicDetailsCard()
{
    auto *card = new PanelCard;
    card->setObjectName(QStringLiteral("basicDetailsCard"));
    auto *header = new PanelHeader(QStringLiteral("Basic Details"), [this] {
        if (m_ctrl)
            showEditBasicDetailsDrawer(this, *m_ctrl);
    }, card);
    // The link exists because a callback was passed to the header just above.
    header->editLink()->setObjectName(QStringLiteral("editBasicDetails"));
    card->body()->addWidget(header);
    // The unlabelled entries fill the last row up to three, so City is as wide as the cells above
    // it.
    const QList<QList<QString>> rows = {{kFirstName, kLastName, kEmail}, {kPhone, kCountry, kState},
                                        {kCity, QString(), QString()}};
    for (const QList<QString> &labels : rows) {
        QList<FieldCell *> cells;
        for (const QString &label : labels) {
            auto *cell = new FieldCell(label, card);
            cells.append(cell);
            // Unlabelled cells stay out of m_cells, so the search by label in refreshDetails and
            // shownValue does not meet them.
            if (!label.isEmpty())
                m_cells.append(cell);
        }
        card->body()->addWidget(fieldGridRow(cells, card));
    }
    return card;
}

QWidget *AccountScreenDesktop::buildCompanyCard()
{
    auto *card = new PanelCard;
    card->setObjectName(QStringLiteral("companyDetailsCard"));
    auto *header = new PanelHeader(QStringLiteral("Company Details"), [this] {
        if (m_ctrl)
            showEditCompanyDetailsDrawer(this, *m_ctrl);
    }, card);
    header->editLink()->setObjectName(QStringLiteral("editCompanyDetails"));
    card->body()->addWidget(header);
    auto *name = new FieldCell(kCompanyName, card);
    auto *domain = new FieldCell(kCompanyDomain, card);
    // These cells join the list of the basic details, so one loop in refreshDetails fills both
    // cards.
    m_cells << name << domain;
    card->body()->addWidget(fieldGridRow({name, domain, new FieldCell(QString(), card)}, card));
    return card;
}

QWidget *AccountScreenDesktop::buildSecurityCard()
{
    auto *card = new PanelCard;
    card->setObjectName(QStringLiteral("securityCard"));
    // An empty callback gives a header without an "Edit" link; the button below leads to the
    // password page instead.
    card->body()->addWidget(new PanelHeader(QStringLiteral("Password Detail"), {}, card));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(glyphLabel(Glyph::Lock, kMuted, 18, card));
    row->addWidget(textLabel(QStringLiteral("Password"), 14, 500, kInk, card));
    row->addStretch();
    row->addWidget(textLabel(kMask, 14, 600, kMuted, card));
    card->body()->addLayout(row);

    auto *change = new GradientButton(QStringLiteral("Change Password"), card);
    change->setObjectName(QStringLiteral("changePasswordButton"));
    change->setGlyph(Glyph::Key);
    change->setFixedHeight(42);
    // Until this call the button is disabled, since a GradientButton without an action takes no
    // press.
    change->setAction([this] { openChangePassword(); });
    card->body()->addWidget(change);
    return card;
}

QWidget *AccountScreenDesktop::buildVersionCard()
{
    auto *card = new PanelCard;
    card->setObjectName(QStringLiteral("appVersionCard"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(glyphLabel(Glyph::Info, kMuted, 18, card));
    row->addWidget(textLabel(QStringLiteral("App Version"), 14, 500, kInk, card));
    row->addStretch();
    // Stays empty until refreshVersion writes to it at the end of the constructor.
    m_version = textLabel(QString(), 14, 600, kInk, card);
    m_version->setObjectName(QStringLiteral("appVersion"));
    row->addWidget(m_version);
    card->body()->addLayout(row);
    return card;
}

void AccountScreenDesktop::refreshHeader()
{
    if (!m_ctrl)
        return;
    const QString name = accountDisplayName(*m_ctrl);
    // The letter follows the display name, whatever its source: "ann lee" gives "A", and an e-mail
    // gives its first character.
    m_avatar->setLetter(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
    m_name->setText(name);
    const QString role = accountRoleLabel(m_access);
    m_badge->setText(role.toUpper());
    // The role can change while the page is open, so the badge is shown or hidden anew at each
    // refresh.
    m_badge->setVisible(!role.isEmpty());
    // The badge works out its size from its text, so the layout has to ask for it again.
    m_badge->updateGeometry();
    const QString email = accountDisplayEmail(*m_ctrl);
    m_email->setText(email);
    m_email->setVisible(!email.isEmpty());
}

void AccountScreenDesktop::refreshDetails()
{
    if (!m_ctrl)
        return;
    AccountController &c = *m_ctrl;
    // Keyed by the constants that label the cells, so a label without an entry here would show the
    // dash. The values come from the controller's inputs, which the page does not watch: text
    // typed in a drawer reaches the grid at the next change of the account.
    const QHash<QString, QString> values = {
        {kFirstName, c.firstNameCtrl()},       {kLastName, c.lastNameCtrl()},
        {kEmail, c.emailCtrl()},               {kPhone, accountComposedPhone(c)},
        {kCountry, c.countryCtrl()},           {kState, c.stateCtrl()},
        {kCity, c.cityCtrl()},                 {kCompanyName, c.companyNameCtrl()},
        {kCompanyDomain, c.companyDomainCtrl()},
    };
    // as_const keeps the loop from detaching the shared list, which would copy it.
    for (FieldCell *cell : std::as_const(m_cells))
        cell->setValue(values.value(cell->label()));
}

void AccountScreenDesktop::refreshVersion()
{
    if (!m_ctrl)
        return;
    const QString version = m_ctrl->appVersion().trimmed();
    m_version->setText(version.isEmpty() ? kEmptyValue : version);
}

void AccountScreenDesktop::updateProgress()
{
    if (!m_ctrl)
        return;
    m_stack->setCurrentIndex(isShowingProgress() ? 0 : 1);
}

bool AccountScreenDesktop::isShowingProgress() const
{
    // The spinner is for a first load. With an account already present a reload keeps the content
    // in view.
    return m_ctrl && m_ctrl->isLoading() && !m_ctrl->account().has_value();
}

void AccountScreenDesktop::openChangePassword()
{
    // This replaces the page stack in which this page stands, so nothing here runs after the call.
    // Without a registered controller no page is built and the press has no effect.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->replace(new EditPasswordScreenDesktop, QStringLiteral("Change Password"));
}

QString AccountScreenDesktop::shownName() const
{
    return m_name->text();
}

QString AccountScreenDesktop::shownEmail() const
{
    // isHidden reflects what refreshHeader decided; isVisible would also be false while the page
    // itself is not on the screen.
    return m_email->isHidden() ? QString() : m_email->text();
}

QString AccountScreenDesktop::shownAvatarLetter() const
{
    return m_avatar->letter();
}

QString AccountScreenDesktop::shownRoleBadge() const
{
    // Gives the role in capitals, as the badge holds it, or "" when there is no role to show.
    return m_badge->isHidden() ? QString() : m_badge->text();
}

QString AccountScreenDesktop::shownValue(const QString &label) const
{
    // The version label is not one of m_cells, so it has to be matched by its title before the
    // search.
    if (label == QStringLiteral("App Version"))
        return m_version->text();
    for (const FieldCell *cell : m_cells) {
        if (cell->label() == label)
            return cell->shownValue();
    }
    // An unknown label gives "", whereas a known cell without a value gives the dash.
    return QString();
}
