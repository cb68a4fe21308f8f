/*
 * Builds the page for sending invitations: a bar of four tabs, where each choice replaces the
 * content widget with a fresh one, so what was typed on the tab left is gone. The e-mail, WhatsApp
 * and saved-list tabs share one InvitesController; each turns its input into an ordered JSON body,
 * awaits sendInvitations and reports the outcome by toast. The link tab sends nothing and only
 * shows and copies an address. A tab signals whether it can act by giving its button an action or
 * an empty one. Code after a co_await has to check its QPointers before touching the tab, since
 * the tab may be deleted meanwhile.
 */
#include "app/invitations/desktop/send_invite_screen_desktop.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_chevron_combo_box.h"
#include "platform/text/plain_labels.h"

#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/core/api_path.h"
#include "app/core/desktop_nav_controller.h"
#include "app/invitations/invite_link.h"
#include "app/invitations/invites_controller.h"
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/removable_chip.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/url/query.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The send buttons' content: white on the blue gradient while the button
// can act, slate grey on its pale ground while it cannot.
class InviteButtonInk : public QObject
{
public:
    // The button is this object's parent, so the two go together and callers may drop the pointer.
    // The first follow() sets the ink for the state the button is in now; later ones come from the
    // event filter.
    explicit InviteButtonInk(PrimaryButton *button) : QObject(button), m_button(button)
    {
        button->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // EnabledChange arrives after the state has changed, so isEnabled() in follow() already
        // gives the new value. It also covers a button disabled through its parent.
        if (watched == m_button && event->type() == QEvent::EnabledChange)
            follow();
        // False lets the event go on to the button, which has its own reaction to being enabled or
        // disabled.
        return false;
    }

private:
    // QColor built from a bare 0xRRGGBB number ignores the alpha bits, so 0x94A3B8 is opaque
    // although its top byte is zero.
    void follow() { m_button->setTextColor(m_button->isEnabled() ? QColor(Qt::white) : QColor(0x94A3B8)); }

    PrimaryButton *m_button;
};

QLabel *sendInviteCaption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(u"color:#334155;font-size:13px;font-weight:600;"_s);
    return label;
}

QLineEdit *sendInviteField(const QString &hint)
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(hint);
    field->setMinimumHeight(40);
    field->setStyleSheet(u"QLineEdit{border:1px solid #E2E8F0;border-radius:8px;padding:0 10px;font-size:13px;}"_s);
    return field;
}

InvitesController &sendInviteController()
{
    return InvitesController::findOrPut();
}

// A toast for a send's outcome on `context`.
void tellSendOutcome(QWidget *context, bool sent, const QString &success, const QString &errorMessage,
                     const QString &fallback)
{
    // Success ignores both error texts; a refusal gives the controller's message, or the fallback
    // when that is empty, so a failed toast has words as long as the caller's fallback does.
    const QString message = sent ? success : errorMessage.isEmpty() ? fallback : errorMessage;
    const ToastType type = sent ? ToastType::success : ToastType::failed;
    // Without a tab to show it on (left while the send was out) a send that
    // went out needs no word; a refusal is told in the window, so that it
    // is not taken as sent.
    if (context)
        customSnackBar(context, message, type);
    else if (!sent)
        customSnackBar(message, type);
}

// The tab item of the bar: its icon and label, blue and underlined when
// selected.
class SendInviteTabItem : public QWidget
{
public:
    // The look is fixed here: `selected` is not kept, so a change of tab needs new items, which
    // rebuildTabBar() makes.
    SendInviteTabItem(const QString &icon, const QString &label, bool selected, std::function<void()> onTap)
    {
        runOnTap(this, std::move(onTap));
        setCursor(Qt::PointingHandCursor);
        // The name is what the style sheet selects on, which keeps the underline on the item
        // itself and off the icon and label inside it.
        setObjectName(selected ? u"selectedTab"_s : u"tab"_s);
        setAccessibleName(label);
        // A plain QWidget subclass does not paint a style sheet's background or border without
        // this attribute, and the underline would not show.
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(selected ? u"#selectedTab{border-bottom:2px solid #2196F3;}"_s : QString());
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 10);
        row->setSpacing(6);
        const QColor ink = selected ? QColor(0x21, 0x96, 0xF3) : QColor(0x64, 0x74, 0x8B);
        row->addWidget(app_icon::view(icon, 16, ink));
        auto *text = new QLabel(label);
        text->setStyleSheet(u"color:%1;font-size:13px;font-weight:600;"_s.arg(ink.name()));
        row->addWidget(text);
    }
};

} // namespace

QPushButton *makeAddEmailButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    // The circled plus, blue; faded while the typed text is not an address.
    app_icon::setIcon(button, u"add_circle"_s, 24, QColor(0x21, 0x96, 0xF3));
    button->setObjectName(u"addEmail"_s);
    button->setToolTip(u"Add email"_s);
    button->setAccessibleName(u"Add email"_s);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Removal is left to the callback: the chip knows nothing of the list its address came from, so
// `onRemove` has to change that list and have the chips made again.
QWidget *makeEmailChip(const QString &address, std::function<void()> onRemove)
{
    // Only the close mark after the address removes it: a click on the
    // address itself does nothing.
    RemovableChip::Look look;
    look.fill = QColor(0xE3F2FD);
    look.ink = QColor(0x1D4ED8);
    look.radius = 12;
    look.textPixels = 12;
    look.weight = 400;
    auto *chip = new RemovableChip(address, look, std::move(onRemove));
    // Twice the radius, here 24 pixels, is the least height at which the rounded ends are full
    // half circles.
    chip->setMinimumHeight(2 * look.radius);
    return chip;
}

// The button comes without an action; the tab sets one when its input can be sent. The returned
// button belongs to `parent`, or to the layout's widget once it is added to one.
PrimaryButton *makeInviteActionButton(const QString &label, InvitesController &controller, QWidget *parent)
{
    auto *button = new PrimaryButton(label, parent);
    button->setDisabledColor(QColor(0xE2E8F0));
    button->setFixedButtonHeight(44);
    button->setRadius(8);
    // The flag belongs to the controller and not to a tab, so a button made on another tab while a
    // send is out is bound to that same send.
    button->bindLoading(controller.isSending);
    new InviteButtonInk(button);
    return button;
}

// ---- E-mail ---------------------------------------------------------------------

EmailInviteTab::EmailInviteTab(InvitesController &controller, QWidget *parent) : QWidget(parent), m_ctrl(controller)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto *row = new QHBoxLayout;
    m_field = sendInviteField(u"name@company.com"_s);
    m_field->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto *add = makeAddEmailButton();
    m_add = add;
    // The add button sits at the field's right end, inside its border; the
    // text stops short of it.
    auto *inField = new QHBoxLayout(m_field);
    inField->setContentsMargins(0, 0, 2, 0);
    inField->addStretch(1);
    inField->addWidget(add, 0, Qt::AlignVCenter);
    // Reading the width here works because makeAddEmailButton() has already fixed it at 40; before
    // any layout has run, an unfixed button would give Qt's default size.
    m_field->setTextMargins(0, 0, add->width(), 0);
    add->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_field, 1);
    column->addLayout(row);
    m_chipBox = new QWidget;
    m_flow = new FlowLayout(m_chipBox, 8, 8);
    column->addWidget(m_chipBox);
    m_send = makeInviteActionButton(u"Invite"_s, m_ctrl, this);
    column->addWidget(m_send);
    column->addStretch(1);
    connect(add, &QPushButton::clicked, this, [this] { addCurrent(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { addCurrent(); });
    connect(m_field, &QLineEdit::textChanged, this, [this] { refresh(); });
    // Has to come last: it fills m_flow, shows or hides m_chipBox and, through refresh(), reads
    // m_field and sets m_add and m_send.
    rebuildChips();
}

// Checks the shape only, over the whole string, so callers trim first: a leading blank fails. The
// ending after the last dot needs two or more plain letters, so a one-letter or numeric ending
// fails too. The pattern is compiled once and kept for later calls.
bool EmailInviteTab::isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"_s);
    return pattern.match(text).hasMatch();
}

// One chip is enough, whatever stands in the field; without chips the typed text itself must be a
// valid address. This lets a single address be sent without pressing the plus first.
bool EmailInviteTab::canSend() const
{
    const QString typed = m_field->text().trimmed();
    return !m_chips.isEmpty() || (!typed.isEmpty() && isValidEmail(typed));
}

void EmailInviteTab::addCurrent()
{
    const QString typed = m_field->text().trimmed();
    // A rejected text stays in the field so that it can be corrected. The duplicate check is
    // exact, so two spellings that differ in case count as two addresses.
    if (typed.isEmpty() || !isValidEmail(typed) || m_chips.contains(typed))
        return;
    // Appended before the field is cleared: clear() fires textChanged and so refresh(), which then
    // already finds a chip and keeps the send button active.
    m_chips.append(typed);
    m_field->clear();
    rebuildChips();
}

void EmailInviteTab::removeChip(const QString &address)
{
    // The address leaves the list at once, so a send started before the queued rebuild no longer
    // includes it. The refresh() after it turns the button off if that was the last recipient.
    m_chips.removeAll(address);
    refresh();
    // Later: the chip pressed is among those made again.
    QMetaObject::invokeMethod(this, [this] { rebuildChips(); }, Qt::QueuedConnection);
}

// Brings both buttons in line with the field and the chips. It runs on each text change and after
// each rebuild, and it must not rebuild chips itself, since rebuildChips() calls it.
void EmailInviteTab::refresh()
{
    m_add->setEnabled(isValidEmail(m_field->text().trimmed()));
    if (canSend())
        m_send->setAction([this] { [[maybe_unused]] auto sending = send(); });
    else
        m_send->setAction({});
}

// The chips change only with an add or a removal: typing leaves them be.
void EmailInviteTab::rebuildChips()
{
    // takeAt() hands over the layout item but not the widget's deletion, so both are deleted here.
    // This is also why a chip may not call this method straight from its own click.
    while (QLayoutItem *item = m_flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &address : m_chips) {
        // The address is captured by value: the loop variable refers into m_chips, which changes
        // before the chip is pressed or while it is being removed.
        m_flow->addWidget(makeEmailChip(address, [this, address] { removeChip(address); }));
    }
    m_chipBox->setVisible(!m_chips.isEmpty());
    refresh();
}

QCoro::Task<void> EmailInviteTab::send()
{
    // Takes in a valid address still standing in the field. With one chip and a second address
    // typed, both go out and the toast says "2 invites sent"; an invalid text beside a chip is
    // left in the field and not sent.
    addCurrent();
    // Copied before the await, so the count in the toast is that of the addresses sent, even if
    // the chips change while the send is out.
    const QStringList recipients = m_chips.isEmpty() ? QStringList{m_field->text().trimmed()} : m_chips;
    platform::OrderedJsonArray emails;
    for (const QString &address : recipients)
        emails.append(address);
    // Neither the tab nor the controller is sure to last through the await, so both are watched.
    // The test afterwards asks for `self` first, because isVisible() may be called only on a tab
    // that still exists; a tab that exists but is hidden is treated as left.
    const QPointer<EmailInviteTab> self(this);
    const QPointer<InvitesController> ctrl(&m_ctrl);
    platform::OrderedJsonObject body;
    body.insert(u"emails", emails);
    const bool sent = co_await m_ctrl.sendInvitations(body);
    const qsizetype n = recipients.size();
    const QString success = u"%1 invite%2 sent"_s.arg(QString::number(n), n == 1 ? QString() : u"s"_s);
    // A tab left while the send was out still tells its outcome, in the window.
    if (!self || !ctrl || !isVisible()) {
        tellSendOutcome(nullptr, sent, success, ctrl ? ctrl->errorMessage() : QString(), u"Failed to send invites"_s);
        co_return;
    }
    tellSendOutcome(this, sent, success, m_ctrl.errorMessage(), u"Failed to send invites"_s);
    // After a refusal the chips stay, so that the same addresses can be sent again without typing
    // them anew.
    if (sent) {
        m_chips.clear();
        rebuildChips();
    }
}

// ---- WhatsApp ----------------------------------------------------------------------

WhatsAppInviteTab::WhatsAppInviteTab(InvitesController &controller, QWidget *parent) : QWidget(parent), m_ctrl(controller)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    column->addWidget(sendInviteCaption(u"Whatsapp Mobile No."_s));
    auto *row = new QHBoxLayout;
    auto *code = new QPushButton;
    code->setObjectName(u"dialCode"_s);
    code->setFixedHeight(40);
    code->setStyleSheet(u"QPushButton{border:1px solid #E2E8F0;border-radius:8px;padding:0 10px;font-size:13px;text-align:left;}"_s);
    m_code = new QLabel(code);
    auto *codeRow = new QHBoxLayout(code);
    codeRow->setContentsMargins(10, 0, 10, 0);
    codeRow->addWidget(m_code);
    codeRow->addWidget(app_icon::view(u"arrow_down"_s, 16, QColor(0x64748B)));
    code->setMinimumWidth(90);
    // The Task object goes at the end of the lambda, but the coroutine runs on without it; nothing
    // here waits for the drawer's answer.
    connect(code, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickCountry(); });
    m_field = sendInviteField(u"Enter your Phone"_s);
    m_field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Typed or pasted, only digits, blanks and hyphens stay: "+91 98765-43210"
    // keeps "91 98765-43210".
    m_field->setValidator(new DigitsOnlyValidator(true, m_field));
    row->addWidget(code);
    row->addWidget(m_field, 1);
    column->addLayout(row);
    m_send = makeInviteActionButton(u"Invite"_s, m_ctrl, this);
    column->addWidget(m_send);
    column->addStretch(1);
    connect(m_field, &QLineEdit::textChanged, this, [this] { refresh(); });
    // Writes the first dial code into m_code and sets the button's first state, so both must exist
    // by now.
    refresh();
}

// Takes the code without its plus: "91" is shown as "+91" by refresh() and sent as "+91" by
// send(). Passing "+91" would double the sign.
void WhatsAppInviteTab::setDialCode(const QString &digits)
{
    m_dialCode = digits;
    refresh();
}

bool WhatsAppInviteTab::canSend() const
{
    // Only the digits typed in the field count, not the dial code beside it. "98765-43210" has 10
    // and passes, "91 98765-43210" has 12 and passes; 9 or 15 digits do not.
    const qsizetype digits = QString(m_field->text()).remove(QRegularExpression(u"\\D"_s)).size();
    return digits >= 10 && digits <= 14;
}

void WhatsAppInviteTab::refresh()
{
    m_code->setText(u"+"_s + m_dialCode);
    if (canSend())
        m_send->setAction([this] { [[maybe_unused]] auto sending = send(); });
    else
        m_send->setAction({});
}

QCoro::Task<void> WhatsAppInviteTab::pickCountry()
{
    const QPointer<WhatsAppInviteTab> self(this);
    const std::optional<Country> country = co_await showCountryPickerDrawerAsync(this);
    // A drawer closed without a choice gives no country, and a country without a dial code is
    // ignored; in both cases the code shown before stays.
    if (self && country && !country->dialCode.isEmpty())
        setDialCode(country->dialCode);
}

QCoro::Task<void> WhatsAppInviteTab::send()
{
    // The blanks and hyphens the field allows are dropped, so "98765-43210" is sent as
    // "9876543210", with the dial code in a field of its own.
    const QString phone = QString(m_field->text()).remove(QRegularExpression(u"\\D"_s));
    // The same guards as in the e-mail send: `self` before any member, `ctrl` before its error
    // message, since m_ctrl is a plain reference and cannot tell that its object is gone.
    const QPointer<WhatsAppInviteTab> self(this);
    const QPointer<InvitesController> ctrl(&m_ctrl);
    platform::OrderedJsonObject body;
    body.insert(u"phone", phone);
    body.insert(u"country_code", u"+"_s + m_dialCode);
    const bool sent = co_await m_ctrl.sendInvitations(body);
    // A tab left while the send was out still tells its outcome, in the window.
    if (!self || !ctrl || !isVisible()) {
        tellSendOutcome(nullptr, sent, u"Invite sent"_s, ctrl ? ctrl->errorMessage() : QString(), u"Failed to send invite"_s);
        co_return;
    }
    tellSendOutcome(this, sent, u"Invite sent"_s, m_ctrl.errorMessage(), u"Failed to send invite"_s);
    if (sent)
        m_field->clear();
}

// ---- Link -----------------------------------------------------------------------------

InviteLinkTab::InviteLinkTab(QWidget *parent) : QWidget(parent), m_link(defaultInviteUrl())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    column->addWidget(sendInviteCaption(u"Invite URL"_s));
    auto *box = platform::plainLabel(m_link.isEmpty() ? u"The web application's address is not set"_s : m_link);
    box->setObjectName(u"link"_s);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setWordWrap(true);
    box->setStyleSheet(u"#link{border:1px solid #E2E8F0;border-radius:8px;padding:10px;color:#0F172A;font-size:13px;}"_s);
    column->addWidget(box);
    m_copy = new PrimaryButton(u"Copy URL"_s, this);
    m_copy->setObjectName(u"copyInviteUrl"_s);
    m_copy->setFixedButtonHeight(44);
    m_copy->setRadius(8);
    m_copy->setDisabledColor(QColor(0xE2E8F0));
    // The link icon before the label, in the label's ink.
    m_copy->setPrefix(app_icon::view(u"link"_s, 18, m_link.isEmpty() ? QColor(0x94A3B8) : QColor(Qt::white)));
    if (!m_link.isEmpty())
        m_copy->setAction([this] { copy(); });
    new InviteButtonInk(m_copy);
    column->addWidget(m_copy);
    column->addStretch(1);
}

void InviteLinkTab::copy()
{
    auto *registry = platform::PluginRegistry::instance();
    auto *clipboard = registry ? registry->find<platform::ClipboardPlugin>() : nullptr;
    // Without a clipboard plugin the click does nothing, and no toast claims a copy that was not
    // made.
    if (!clipboard || m_link.isEmpty())
        return;
    clipboard->setText(m_link);
    customSnackBar(this, u"Invite link copied to clipboard"_s, ToastType::success);
}

// ---- Saved list -----------------------------------------------------------------------

SavedInviteList SavedInviteList::fromJson(const QJsonObject &json)
{
    // Reads a whole number sent either as a number or as text: 12, 12.7 and " 12 " all give 12.
    // Null, a missing key, "abc" and the text "12.7" give 0, so a malformed entry still makes a
    // list instead of failing the load.
    const auto whole = [&json](const QString &key) -> qint64 {
        const QJsonValue value = json.value(key);
        if (value.isDouble())
            return qint64(value.toDouble());
        bool ok = false;
        const qint64 parsed = (value.isString() ? value.toString() : QString()).trimmed().toLongLong(&ok);
        return ok ? parsed : 0;
    };
    return {whole(u"id"_s), json.value(u"list_name"_s).toString(), whole(u"record_count"_s)};
}

// The position in this table is the combo box's index and the value of m_kind and m_shownKind, so
// the combo is filled from it in the same order. `sourceModel` goes into the query for lists,
// `listType` into the body of a send, and `one` and `other` into the count lines.
const QList<InviteFromListTab::Kind> &InviteFromListTab::kinds()
{
    static const QList<Kind> all{
        {u"Contact"_s, u"lead.Contact"_s, u"contact"_s, u"contact"_s, u"contacts"_s},
        {u"Lead"_s, u"lead.DynamicDataRecord"_s, u"lead"_s, u"lead"_s, u"leads"_s},
        {u"Deal"_s, u"lead.DealsAndOpportunity"_s, u"deal"_s, u"deal"_s, u"deals"_s},
        {u"Company"_s, u"lead.Company"_s, u"company"_s, u"company"_s, u"companies"_s},
        {u"Partners"_s, u"lead.Partners"_s, u"partner"_s, u"partner"_s, u"partners"_s},
        {u"Business"_s, u"lead.BusinessRecord"_s, u"business"_s, u"business"_s, u"businesses"_s},
    };
    return all;
}

InviteFromListTab::InviteFromListTab(InvitesController &controller, QWidget *parent) : QWidget(parent), m_ctrl(controller)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(sendInviteCaption(u"Type"_s));
    auto *type = new DtChevronComboBox;
    type->setObjectName(u"kind"_s);
    for (const Kind &kind : kinds())
        type->addItem(kind.label);
    type->setMinimumHeight(40);
    type->setStyleSheet(u"QComboBox{border:1px solid #E2E8F0;border-radius:8px;padding:0 10px;background:white;font-size:13px;}"_s
                        + DtChevronComboBox::arrowPlaceStyle());
    left->addWidget(type);
    auto *right = new QVBoxLayout;
    right->addWidget(sendInviteCaption(u"Search Lists"_s));
    auto *search = sendInviteField(u"Search by list name\u2026"_s);
    search->setObjectName(u"search"_s);
    app_icon::setIcon(search->addAction(QIcon(), QLineEdit::LeadingPosition), u"search"_s, 16, QColor(0x94, 0xA3, 0xB8));
    right->addWidget(search);
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    column->addLayout(row);
    auto *boxFrame = new QWidget;
    boxFrame->setObjectName(u"listBox"_s);
    boxFrame->setAttribute(Qt::WA_StyledBackground, true);
    boxFrame->setStyleSheet(u"#listBox{border:1px solid #E2E8F0;border-radius:8px;}"_s);
    boxFrame->setMinimumHeight(200);
    boxFrame->setMaximumHeight(360);
    auto *box = new QVBoxLayout(boxFrame);
    // Clear of the rounded corners: the rows scroll inside the border.
    box->setContentsMargins(1, 4, 1, 4);
    PageStates::Looks looks;
    looks.spinner = {.diameter = 28};
    looks.failedWhat = u"lists"_s;
    looks.retry = [this] { [[maybe_unused]] auto loading = fetch(); };
    m_states = new PageStates(std::move(looks), boxFrame);
    m_states->setEmptyText(u"No lists found"_s);
    QScrollArea *scroll = plainScroll();
    auto *rows = new QWidget;
    rows->setObjectName(u"listRows"_s);
    rows->setStyleSheet(u"#listRows{background:white;}"_s);
    auto *rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    rowColumn->addStretch(1);
    scroll->setWidget(rows);
    m_states->setContent(scroll);
    // Rows are keyed by the list's id, and the second function makes the widget for a list. The
    // makers capture `this`, so m_rows is to be used only while the tab exists.
    m_rows = std::make_unique<KeyedRows<qint64, SavedInviteList>>(
        rowColumn, [](const SavedInviteList &list) { return list.id; },
        [this](const SavedInviteList &list) { return listRow(list); });
    box->addWidget(m_states);
    column->addWidget(boxFrame);
    m_send = makeInviteActionButton(u"Send Invite"_s, m_ctrl, this);
    column->addWidget(m_send);
    column->addStretch(1);

    m_searchTimer = new platform::Timer(this);
    platform::makeDebounce(*m_searchTimer, 350, [this] { [[maybe_unused]] auto loading = fetch(); });
    // Connected after the items are in: the first addItem() moves the index from -1 to 0, which
    // would otherwise be taken for a choice by the user.
    connect(type, &QComboBox::currentIndexChanged, this, [this](int index) { chooseKind(index); });
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) { onSearchChanged(text); });
    // The coroutine starts at once and runs up to its first co_await inside this call, including a
    // rebuildBox(), so the states, rows and button have to be in place before it.
    [[maybe_unused]] auto loading = fetch();
}

InviteFromListTab::~InviteFromListTab()
{
    // The timer is a child widget's object and is deleted only after this class's members are
    // gone. Stopping it first keeps its callback from starting a fetch on them.
    m_searchTimer->stop();
}

void InviteFromListTab::chooseKind(int index)
{
    // Nothing is done for the kind already chosen, nor for the -1 a combo box gives when it has no
    // current item, which would be no valid index into kinds().
    if (index == m_kind || index < 0 || index >= kinds().size())
        return;
    // Set before fetch(), which reads it for the query. m_shownKind stays as it is until the new
    // lists have arrived.
    m_kind = index;
    m_selected.reset();
    // Lists of the kind left are not offered while the new kind loads.
    m_lists.clear();
    rebuildBox();
    [[maybe_unused]] auto loading = fetch();
}

void InviteFromListTab::onSearchChanged(const QString &text)
{
    m_search = text;
    m_searchTimer->start();
}

void InviteFromListTab::select(qint64 id)
{
    // A pick is queued, so the lists may have been replaced between the click and this call; an id
    // no longer among them is ignored and the earlier selection stays.
    if (std::none_of(m_lists.cbegin(), m_lists.cend(), [id](const SavedInviteList &l) { return l.id == id; }))
        return;
    m_selected = id;
    followSelection();
}

QString InviteFromListTab::boxText() const
{
    if (m_states->state() == PageStates::State::Failed)
        return m_states->failurePanel()->reason();
    return m_states->shownText();
}

// Loads the lists for the current kind and search text. Several loads may be out at once, from
// typing, a change of kind or a retry; the ticket lets only the newest one change what is shown,
// whatever order the answers come in.
QCoro::Task<void> InviteFromListTab::fetch()
{
    // Kept from before the await, so that m_shownKind names the kind this answer was asked for.
    const int kind = m_kind;
    const NewestLoad::Ticket load = m_loads.begin();
    m_loading = true;
    m_error.reset();
    // Called with m_loading set: an empty box turns to the spinner, while lists already shown stay
    // in view during a new search.
    rebuildBox();
    QString base = ApiPath::getContactLists();
    // Drops the path's own query so that only the one built below is sent. The path must contain a
    // question mark: without one indexOf() gives -1, and truncating at a negative position empties
    // the string.
    base.truncate(base.indexOf(u'?'));
    const QString address = base + u'?'
                            + platform::url::QueryBuilder(platform::url::Encoding::Form)
                                  .add(u"ordering", u"-createdAt")
                                  .add(u"all", u"false")
                                  .add(u"source_model", kinds().at(kind).sourceModel)
                                  .add(u"search", m_search.trimmed())
                                  .toString();
    const QPointer<InviteFromListTab> self(this);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    // `self` is tested first because m_loads is a member of the tab.
    if (!self || !m_loads.finish(load))
        co_return; // a newer load decides what is shown
    std::optional<QString> failure;
    QList<SavedInviteList> lists;
    // Only 200 counts as success. Without an answer from the server the transport's own text is
    // shown, otherwise the code, as in "Server error (503)".
    if (response.statusCode != 200) {
        failure = response.isTransportError() ? response.transportError
                                              : u"Server error (%1)"_s.arg(response.statusCode);
    } else {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
        QJsonArray entries;
        if (error.error != QJsonParseError::NoError) {
            failure = error.errorString();
        } else if (document.isArray()) {
            entries = document.array();
        } else {
            // Besides a bare array, an object with the array under "results" is accepted. A
            // missing or null "results" means no lists, while any other type, such as a string, is
            // a failure and not an empty result.
            const QJsonValue results = document.object().value(u"results"_s);
            if (!results.isUndefined() && !results.isNull() && !results.isArray())
                failure = u"The lists are not a list"_s;
            entries = results.toArray();
        }
        for (const QJsonValue &entry : entries) {
            // Entries that are not objects are skipped without failing the rest.
            if (entry.isObject())
                lists.append(SavedInviteList::fromJson(entry.toObject()));
        }
    }
    if (failure) {
        // m_lists, m_shownKind and the selection are left alone, so a failed search does not take
        // away lists that can still be picked.
        m_error = failure;
    } else {
        m_lists = lists;
        m_shownKind = kind;
        // A selection survives a new search only if its list is among the results; otherwise the
        // button would send to a list the user no longer sees.
        if (m_selected && std::none_of(m_lists.cbegin(), m_lists.cend(),
                                       [this](const SavedInviteList &l) { return l.id == *m_selected; }))
            m_selected.reset();
    }
    m_loading = false;
    rebuildBox();
}

namespace {

// One saved list in the box: its name over its count line, the radio at
// its right; a tap anywhere on the row picks it as the radio does.
class SavedInviteListRow : public QWidget
{
public:
    SavedInviteListRow(const SavedInviteList &list, const QString &noun, std::function<void()> onPick)
        : m_onPick(std::move(onPick))
    {
        setObjectName(u"list_%1"_s.arg(list.id));
        setCursor(Qt::PointingHandCursor);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        m_divider = new QWidget;
        m_divider->setObjectName(u"listDivider"_s);
        m_divider->setFixedHeight(1);
        m_divider->setAttribute(Qt::WA_StyledBackground, true);
        m_divider->setStyleSheet(u"background:#E2E8F0;"_s);
        outer->addWidget(m_divider);
        auto *line = new QHBoxLayout;
        line->setContentsMargins(12, 8, 12, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = platform::plainLabel(list.name.isEmpty() ? u"Untitled list"_s : list.name);
        name->setStyleSheet(u"color:#0F172A;font-size:13px;font-weight:600;"_s);
        auto *count = platform::plainLabel(u"%1 %2"_s.arg(QString::number(list.recordCount), noun));
        count->setStyleSheet(u"color:#64748B;font-size:12px;"_s);
        texts->addWidget(name);
        texts->addWidget(count);
        m_radio = new QRadioButton;
        // The tab keeps the choice, not Qt: followSelection() sets each radio from m_selected, and
        // can clear them all after a send. A click on a radio already checked unchecks it for a
        // moment, until the queued pick checks it again.
        m_radio->setAutoExclusive(false);
        connect(m_radio, &QRadioButton::clicked, this, [this] { pick(); });
        line->addLayout(texts, 1);
        line->addWidget(m_radio);
        outer->addLayout(line);
    }

    QRadioButton *radio() const { return m_radio; }
    void setDivided(bool divided) { m_divider->setVisible(divided); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press dragged off the row and released outside picks nothing. A click on the radio is
        // handled by the radio and does not come here, so it gives one pick and not two.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            pick();
    }

private:
    // Later: the pick redraws the radios, the one clicked among them.
    void pick()
    {
        // The call is bound to the row, so Qt drops it if the row is deleted before the event loop
        // gets to it.
        QMetaObject::invokeMethod(this, [this] { m_onPick(); }, Qt::QueuedConnection);
    }

    std::function<void()> m_onPick;
    QWidget *m_divider = nullptr;
    QRadioButton *m_radio = nullptr;
};

} // namespace

QWidget *InviteFromListTab::listRow(const SavedInviteList &list)
{
    // Uses the kind of the loaded lists, not the one chosen in the combo, so m_shownKind must be
    // set before the rows are made. A count of 1 takes the singular; 0 and 2 read "0 companies"
    // and "2 companies".
    const Kind &kind = kinds().at(m_shownKind);
    const qint64 id = list.id;
    return new SavedInviteListRow(list, list.recordCount == 1 ? kind.one : kind.other, [this, id] { select(id); });
}

// Redraws the dividers, radios and button from m_selected, so it follows each change of the
// selection or of the rows. The rows must stand in the order of m_lists, as they are matched by
// position.
void InviteFromListTab::followSelection()
{
    const QList<QWidget *> rows = m_rows->rows();
    for (int i = 0; i < rows.size(); ++i) {
        // The cast is unchecked and holds because listRow(), the only maker of these rows, returns
        // this type.
        auto *row = static_cast<SavedInviteListRow *>(rows.at(i));
        // The divider is drawn above a row, so the first has none. It is set anew on each pass
        // because a row's place may change with the results.
        row->setDivided(i > 0);
        row->radio()->setChecked(m_selected && i < m_lists.size() && m_lists.at(i).id == *m_selected);
    }
    refreshButton();
}

void InviteFromListTab::rebuildBox()
{
    // The spinner shows only when there is nothing to show instead. This early return leaves the
    // old rows in place behind it; they are replaced once the load ends.
    if (m_loading && m_lists.isEmpty()) {
        m_states->showLoading();
        m_state = u"spinner"_s;
        refreshButton();
        return;
    }
    // The count lines name the kind the rows were loaded for.
    if (m_rowsKind != m_shownKind) {
        // A row gets its noun when it is made, so rows of another kind are removed before update()
        // can match them by id and keep their old wording.
        m_rows->clear();
        m_rowsKind = m_shownKind;
    }
    m_rows->update(m_lists);
    followSelection();
    // A failed reload over lists already shown leaves them as they are.
    m_states->showOutcome(m_lists.isEmpty() ? m_error : std::nullopt, m_lists.isEmpty());
    // The state follows the same order as the box: any list gives "lists", even with an error
    // stored; without lists an error gives "error", otherwise "empty".
    m_state = m_lists.isEmpty() ? (m_error ? u"error"_s : u"empty"_s) : u"lists"_s;
}

void InviteFromListTab::refreshButton()
{
    if (m_selected)
        m_send->setAction([this] { [[maybe_unused]] auto sending = send(); });
    else
        m_send->setAction({});
}

QCoro::Task<void> InviteFromListTab::send()
{
    if (!m_selected)
        co_return;
    // Id and type are read before the await, so a change of selection or kind meanwhile does not
    // alter the request. The type comes from m_shownKind, the kind of the lists the selection was
    // made from.
    const qint64 id = *m_selected;
    const QString listType = kinds().at(m_shownKind).listType;
    const QPointer<InviteFromListTab> self(this);
    const QPointer<InvitesController> ctrl(&m_ctrl);
    platform::OrderedJsonObject body;
    body.insert(u"list_id", id);
    body.insert(u"list_type", listType);
    const bool sent = co_await m_ctrl.sendInvitations(body);
    // A tab left while the send was out still tells its outcome, in the window.
    if (!self || !ctrl || !isVisible()) {
        tellSendOutcome(nullptr, sent, u"Invite sent to selected list"_s, ctrl ? ctrl->errorMessage() : QString(),
                        u"Failed to send invite"_s);
        co_return;
    }
    tellSendOutcome(this, sent, u"Invite sent to selected list"_s, m_ctrl.errorMessage(), u"Failed to send invite"_s);
    // Clearing the selection also takes the button's action away, through followSelection(), so
    // sending to the same list again needs a new pick. After a refusal the selection stays.
    if (sent) {
        m_selected.reset();
        followSelection();
    }
}

// ---- The page ----------------------------------------------------------------------------

SendInviteScreenDesktop::SendInviteScreenDesktop(QWidget *parent) : QWidget(parent), m_ctrl(sendInviteController())
{
    setObjectName(kPageId);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScroll();
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 16);
    auto *title = new QLabel(u"Invites"_s);
    title->setStyleSheet(u"color:#0F172A;font-size:20px;font-weight:700;"_s);
    auto *subtitle = new QLabel(u"Send invites to users via mail"_s);
    subtitle->setStyleSheet(u"color:#64748B;font-size:13px;"_s);
    column->addWidget(title);
    column->addWidget(subtitle);
    auto *card = new QWidget;
    card->setObjectName(u"sendInviteCard"_s);
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(u"#sendInviteCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    auto *panelHeader = new QHBoxLayout;
    panelHeader->setContentsMargins(20, 16, 20, 12);
    auto *panelTexts = new QVBoxLayout;
    auto *panelTitle = new QLabel(u"Send Invites"_s);
    panelTitle->setStyleSheet(u"color:#0F172A;font-size:16px;font-weight:700;"_s);
    auto *panelSubtitle = new QLabel(u"Invite Users Via Email, WhatsApp, or Shareable Link"_s);
    panelSubtitle->setStyleSheet(u"color:#64748B;font-size:12px;"_s);
    panelTexts->addWidget(panelTitle);
    panelTexts->addWidget(panelSubtitle);
    auto *closeButton = new QPushButton(u"Close"_s);
    closeButton->setFlat(true);
    closeButton->setStyleSheet(u"QPushButton{color:#2196F3;font-size:13px;font-weight:600;border:none;}"_s);
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    panelHeader->addLayout(panelTexts, 1);
    panelHeader->addWidget(closeButton, 0, Qt::AlignTop);
    cardColumn->addLayout(panelHeader);
    const auto divider = [] {
        auto *line = new QFrame;
        line->setFixedHeight(1);
        line->setStyleSheet(u"background:#E5E7EB;"_s);
        return line;
    };
    cardColumn->addWidget(divider());
    auto *barHolder = new QWidget;
    m_tabBarRow = new QVBoxLayout(barHolder);
    m_tabBarRow->setContentsMargins(8, 0, 8, 0);
    cardColumn->addWidget(barHolder);
    cardColumn->addWidget(divider());
    auto *contentHolder = new QWidget;
    m_contentHolder = new QVBoxLayout(contentHolder);
    m_contentHolder->setContentsMargins(0, 0, 0, 0);
    cardColumn->addWidget(contentHolder);
    column->addWidget(card);
    column->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll);
    // Makes the first bar and content, so it has to come after m_tabBarRow and m_contentHolder are
    // set.
    selectTab(0);
}

void SendInviteScreenDesktop::rebuildTabBar()
{
    // Deleting the widget also takes it out of the layout, so the new bar does not end up beside
    // the old one.
    delete m_tabBar;
    m_tabBar = new QWidget;
    auto *row = new QHBoxLayout(m_tabBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QStringList labels{u"Email Invite"_s, u"Whatsapp Invite"_s, u"Invite Via Link"_s, u"Invite From List"_s};
    // Envelope, chat bubble, link and person, all outlined.
    const QStringList icons{u"mail"_s, u"chat"_s, u"link"_s, u"person"_s};
    for (int i = 0; i < labels.size(); ++i) {
        row->addWidget(new SendInviteTabItem(icons.at(i), labels.at(i), i == m_tab, [this, i] {
            // Queued because selectTab() deletes the whole bar, including the item whose tap is
            // still being handled. It is bound to the page, which outlives the items.
            QMetaObject::invokeMethod(this, [this, i] { selectTab(i); }, Qt::QueuedConnection);
        }));
    }
    row->addStretch(1);
    m_tabBarRow->addWidget(m_tabBar);
}

void SendInviteScreenDesktop::selectTab(int index)
{
    // Out-of-range values go to the nearest tab: -1 opens the first and 7 the last. m_tab must be
    // set before rebuildTabBar(), which reads it to mark the selected item.
    m_tab = std::clamp(index, 0, 3);
    rebuildTabBar();
    // Only the active tab exists: what the one left held is dropped.
    delete m_content;
    // There is no check for the tab already open, so choosing it again also starts it empty.
    switch (m_tab) {
    case 0: m_content = new EmailInviteTab(m_ctrl); break;
    case 1: m_content = new WhatsAppInviteTab(m_ctrl); break;
    case 2: m_content = new InviteLinkTab; break;
    default: m_content = new InviteFromListTab(m_ctrl); break;
    }
    m_contentHolder->addWidget(m_content);
}

// Hides QWidget::close(): it leaves the widget itself alone and takes the page off the navigation
// stack. Without a registered navigation controller it does nothing.
void SendInviteScreenDesktop::close()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->pop();
}
