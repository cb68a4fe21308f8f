/*
 * Shows one invoice as a scrolling page and lets the user send, download, share or delete it. The
 * invoice arrives in the route arguments or directly, is kept as a member, and is laid out once by
 * build(); nothing here fetches it again. The action tiles start tasks on a shared actions object,
 * which reports back through a callback that switches the tile between icon and spinner. Deleting
 * runs from the question dialog to the service call, then refreshes the invoice list and closes
 * the page. The delete coroutines guard against the screen vanishing while they wait.
 */
#include "app/invoices/invoice_detail_screen.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/invoices/invoice_controller.h"
#include "app/invoices/invoice_service.h"
#include "app/invoices/invoice_widgets.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/log/logger.h"

#include "app/ui_kit/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QFrame *detailDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background:#EEF2F6;border:none;"_s);
    return line;
}

// The caller builds the value widget under any parent; adding it to this layout moves it into the
// row, which then owns it. The stretch pushes it to the right edge.
QWidget *detailRow(const QString &iconName, const QString &caption, QWidget *value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(10);
    layout->addWidget(app_icon::view(iconName, 16, QColor(0x94, 0xA3, 0xB8), row));
    layout->addWidget(invoice_ui::label(caption, u"color:#677489;font-size:14px;"_s, row));
    layout->addStretch();
    layout->addWidget(value, 0, Qt::AlignRight);
    return row;
}

// A missing date gives a grey dash and ignores `colour`, so callers need not test the date first.
QLabel *detailDateValue(const std::optional<QDate> &date, const QString &colour, QWidget *parent)
{
    if (!date)
        return invoice_ui::label(u"—"_s, u"color:#94A3B8;font-size:14px;"_s, parent);
    return invoice_ui::label(invoice_format::dayMonthYear(*date), u"color:%1;font-size:14px;font-weight:500;"_s.arg(colour), parent);
}

QWidget *detailHeading(const QString &text, const QString &right, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(invoice_ui::label(text, u"color:#677489;font-size:12px;font-weight:700;letter-spacing:1px;"_s, row));
    layout->addStretch();
    // An empty right-hand text adds no label; the actions heading and an empty item list rely on
    // this.
    if (!right.isEmpty())
        layout->addWidget(invoice_ui::label(right, u"color:#677489;font-size:12px;"_s, row));
    return row;
}

// The delete question.
class InvoiceDeleteDialog : public DialogContent
{
public:
    // Both buttons answer through finish(): false for Cancel, true for Delete. _confirmDelete()
    // waits for that value, and the dialog itself deletes nothing.
    explicit InvoiceDeleteDialog(QWidget *parent = nullptr) : DialogContent(parent)
    {
        setObjectName(u"InvoiceDeleteDialog"_s);
        setFixedWidth(340);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 18, 20, 14);
        column->setSpacing(10);
        column->addWidget(invoice_ui::label(u"Delete Invoice"_s, u"font-size:17px;font-weight:700;color:#1B1B1B;"_s, this));
        auto *text = invoice_ui::label(u"Are you sure you want to delete this invoice? This action cannot be undone."_s,
                                       u"font-size:14px;color:#475569;"_s, this);
        // The dialog has a fixed width of 340 px, so the question has to wrap to fit.
        text->setWordWrap(true);
        column->addWidget(text);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        auto *cancel = new QPushButton(u"Cancel"_s, this);
        cancel->setObjectName(u"cancel"_s);
        cancel->setFlat(true);
        cancel->setStyleSheet(u"color:#475569;font-weight:600;border:none;padding:6px 10px;"_s);
        connect(cancel, &QPushButton::clicked, this, [this] { finish(false); });
        auto *remove = new QPushButton(u"Delete"_s, this);
        remove->setObjectName(u"delete"_s);
        remove->setFlat(true);
        remove->setStyleSheet(u"color:#EF4444;font-weight:700;border:none;padding:6px 10px;"_s);
        connect(remove, &QPushButton::clicked, this, [this] { finish(true); });
        buttons->addWidget(cancel);
        buttons->addWidget(remove);
        column->addLayout(buttons);
    }
};

} // namespace

// The count runs from the due date to today. Due on 1 May and seen on 4 May, it is 3 and gives "3d
// overdue"; due on 6 May it is -2 and gives "Due in 2d". Zero is the due day itself.
QString invoice_detail::overdueText(const QDate &due, const QDate &today)
{
    const qint64 days = invoice_format::daysBetween(due, today);
    if (days > 0)
        return QString::number(days) + u"d overdue"_s;
    // The sign is turned so that the text shows a positive number of days.
    if (days < 0)
        return u"Due in "_s + QString::number(-days) + u'd';
    return u"Due today"_s;
}

// ---- action tile ------------------------------------------------------------------

InvoiceActionTile::InvoiceActionTile(const QString &iconName, const QString &caption, std::function<void()> action,
                                     QWidget *parent)
    : QWidget(parent), m_action(std::move(action))
{
    setObjectName(u"actionTile"_s);
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *square = new QFrame(this);
    square->setObjectName(u"tileSquare"_s);
    // The square keeps its size whether it holds the icon or the spinner, so the caption below
    // does not move when the tile turns busy.
    square->setFixedSize(48, 48);
    square->setStyleSheet(u"#tileSquare{background:#E3F2FD;border-radius:12px;}"_s);
    auto *inner = new QVBoxLayout(square);
    inner->setContentsMargins(0, 0, 0, 0);
    m_icon = app_icon::view(iconName, 22, QColor(0x1E, 0x9B, 0xE1), square);
    inner->addWidget(m_icon, 0, Qt::AlignCenter);
    auto *spinner = new LoadingSpinner(square);
    spinner->setDiameter(20);
    spinner->setColor(QColor(0x1E, 0x9B, 0xE1));
    // The spinner starts hidden and the icon visible, matching a tile that is not busy; setBusy()
    // then swaps the two.
    spinner->hide();
    inner->addWidget(spinner, 0, Qt::AlignCenter);
    m_spinner = spinner;
    column->addWidget(square, 0, Qt::AlignHCenter);
    auto *text = invoice_ui::label(caption, u"color:#475569;font-size:12px;"_s, this);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
}

// The flag does more than choose what is drawn: click() reads it and ignores clicks while it is
// set. Whoever sets it to true must set it back, or the tile stays dead.
void InvoiceActionTile::setBusy(bool busy)
{
    m_busy = busy;
    m_icon->setVisible(!busy);
    m_spinner->setVisible(busy);
}

// Runs the action unless one is already under way, so a double click does not start the same job
// twice. The second test matters because calling an empty std::function throws.
void InvoiceActionTile::click()
{
    if (!m_busy && m_action)
        m_action();
}

void InvoiceActionTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts on release, with the left button and still inside the tile, so a user can
    // press, drag away and let go without starting anything.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QWidget::mouseReleaseEvent(event);
}

// ---- screen -------------------------------------------------------------------------

InvoiceDetailScreen::InvoiceDetailScreen(const QVariantMap &arguments, QWidget *parent)
    : InvoiceDetailScreen(arguments.value(u"invoice"_s).value<InvoiceModel>(), parent)
{
}

// The constructor taking a map delegates here. QVariant::value() yields a default-built invoice
// when the "invoice" entry is absent or of another type, so build() has to cope with empty names,
// dates and item lists.
InvoiceDetailScreen::InvoiceDetailScreen(InvoiceModel invoice, QWidget *parent)
    : QWidget(parent), m_invoice(std::move(invoice))
{
    setObjectName(u"InvoiceDetailScreen"_s);
    invoice_ui::greyBackground(this);
    // The invoice must already be in its member here, since build() reads it from there.
    build();
}

// Meant to run once per screen: it installs the widget's layout, and Qt does not replace a layout
// that is already set. The labels are a snapshot, so a later change to the invoice would not show
// by itself.
void InvoiceDetailScreen::build()
{
    const InvoiceModel &inv = m_invoice;
    const QString symbol = inv.currency.symbol;
    // Read once, so that the due badge and the colour of the due date judge by the same day even
    // around midnight.
    const QDate today = invoice_format::today();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // "Edit" stands in the bar; editing an invoice does nothing yet.
    auto *edit = new QPushButton(u"Edit"_s);
    edit->setObjectName(u"invoiceEdit"_s);
    edit->setFlat(true);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;padding:0 12px;}"_s);
    column->addWidget(CustomAppBar::secondary(u"Invoice Details"_s, {.actions = {edit}, .showBackButton = true}, this));

    QScrollArea *scroll = plainScroll(nullptr, this);
    // With no sideways scrolling, content that is too wide could not be reached. Hence the badges
    // flow onto new lines, product names wrap and the customer name is elided.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(u"detailContent"_s);
    content->setStyleSheet(u"#detailContent{background:#F5F7FA;}"_s);
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(16, 16, 16, 24);
    body->setSpacing(14);
    // The content goes into the scroll area while the app bar stays in the outer column, so the
    // bar remains in place when the page scrolls.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    // Heading: number and amount.
    auto *heading = new QHBoxLayout;
    heading->addWidget(invoice_ui::label(inv.invoiceId, u"color:#1E9BE1;font-size:22px;font-weight:700;"_s, content));
    heading->addStretch();
    heading->addWidget(invoice_ui::label(invoice_format::money(symbol, inv.amount), u"color:#1B1B1B;font-size:20px;font-weight:700;"_s, content));
    body->addLayout(heading);

    // Badges: a row that wraps when the width runs out.
    auto *badgeRow = new QWidget(content);
    auto *badges = new FlowLayout(badgeRow, 8, 8);
    badges->setContentsMargins(0, 0, 0, 0);
    badges->addWidget(invoice_ui::badge(invoice_status::label(inv.status), invoice_status::badgeBackground(inv.status),
                                        invoice_status::textColor(inv.status), QString(), content));
    // A paid invoice gets no due badge, whatever its date, and neither does one without a due
    // date.
    if (inv.dueDate && inv.status != InvoiceStatus::paid)
        badges->addWidget(invoice_ui::badge(invoice_detail::overdueText(*inv.dueDate, today), QColor(0xFE, 0xF9, 0xC3),
                                            QColor(0xB4, 0x53, 0x09), QString(), content));
    badges->addWidget(invoice_ui::badge(u"Invoice"_s, QColor(0xF1, 0xF5, 0xF9), QColor(0x67, 0x74, 0x89), u"document"_s, content));
    body->addWidget(badgeRow);

    // Details.
    auto *details = invoice_ui::whiteCard(content);
    auto *detailColumn = new QVBoxLayout(details);
    detailColumn->setContentsMargins(16, 4, 16, 4);
    detailColumn->setSpacing(0);
    auto *customer = new QWidget(details);
    auto *customerRow = new QHBoxLayout(customer);
    customerRow->setContentsMargins(0, 0, 0, 0);
    customerRow->setSpacing(8);
    const QString name = inv.clientDetails.name;
    // The avatar letter is the first character in upper case, "anna" giving "A"; an empty name
    // shows "?" instead of a blank disc.
    auto *initial = invoice_ui::label(name.isEmpty() ? u"?"_s : name.left(1).toUpper(),
                                      u"background:#1E9BE1;color:white;border-radius:12px;font-size:12px;font-weight:700;"_s, customer);
    // A 24 px square with the 12 px radius set above makes a full circle.
    initial->setFixedSize(24, 24);
    initial->setAlignment(Qt::AlignCenter);
    customerRow->addWidget(initial);
    // One line in the room the row leaves it, cut with "…" and whole in its tooltip.
    auto *nameLabel = new ElidedLabel(name, customer);
    nameLabel->setObjectName(u"invoiceCustomerName"_s);
    nameLabel->setStyleSheet(u"color:#1B1B1B;font-size:14px;font-weight:600;"_s);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Its whole width while the row has room for it; it gives way first when not.
    nameLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    customerRow->addWidget(nameLabel);
    detailColumn->addWidget(detailRow(u"person"_s, u"Customer"_s, customer, details));
    detailColumn->addWidget(detailDivider(details));
    // Either the status or the date is enough to colour the date red. The comparison is strict, so
    // an invoice due today is not late by its date, in line with the "Due today" badge.
    const bool late = inv.status == InvoiceStatus::overdue || (inv.dueDate && *inv.dueDate < today);
    detailColumn->addWidget(detailRow(u"calender"_s, u"Due Date"_s, detailDateValue(inv.dueDate, late ? u"#EF4444"_s : u"#1B1B1B"_s, details), details));
    detailColumn->addWidget(detailDivider(details));
    detailColumn->addWidget(detailRow(u"calendar-2-line"_s, u"Issue Date"_s, detailDateValue(inv.createdOn, u"#1B1B1B"_s, details), details));
    detailColumn->addWidget(detailDivider(details));
    // The creator can be absent, so it is tested before its name is read.
    detailColumn->addWidget(detailRow(u"edit"_s, u"Created By"_s,
                                      invoice_ui::label(inv.createdBy ? inv.createdBy->name : u"—"_s,
                                                        u"color:#1B1B1B;font-size:14px;"_s, details), details));
    body->addWidget(details);

    // Items.
    auto *items = invoice_ui::whiteCard(content);
    auto *itemColumn = new QVBoxLayout(items);
    itemColumn->setContentsMargins(16, 14, 16, 14);
    itemColumn->setSpacing(8);
    const qsizetype count = inv.invoiceProducts.size();
    // One product gives "1 item", three give "3 items", and none gives an empty string, for which
    // detailHeading() adds no label.
    itemColumn->addWidget(detailHeading(u"ITEMS"_s, count ? u"%1 %2"_s.arg(QString::number(count),
                                                                           count == 1 ? u"item"_s : u"items"_s) : QString(), items));
    if (count == 0) {
        itemColumn->addWidget(invoice_ui::label(u"No items"_s, u"color:#94A3B8;font-size:14px;"_s, items));
    } else {
        for (const InvoiceProduct &line : inv.invoiceProducts) {
            // These layouts are created without a parent and become owned once added to the column
            // below. The labels are children of the card from the start.
            auto *row = new QHBoxLayout;
            auto *left = new QVBoxLayout;
            left->setSpacing(2);
            // A long product name wraps in its column, so the card keeps the page's width.
            QLabel *productName = invoice_ui::label(line.productName, u"color:#1B1B1B;font-size:14px;font-weight:600;"_s, items);
            productName->setObjectName(u"invoiceProductName"_s);
            productName->setWordWrap(true);
            left->addWidget(productName);
            const QString quantity = invoice_format::quantity(line.quantity);
            // A line of 3 at a unit price of 50 shows "3 ×" with the price on the left and the
            // money text for 150 on the right. With a price of zero or less it shows just "Qty:
            // 3", without a total.
            if (line.unitPrice > 0) {
                left->addWidget(invoice_ui::label(quantity + u" × "_s + invoice_format::money(symbol, line.unitPrice),
                                                  u"color:#677489;font-size:12px;"_s, items));
                // The stretch gives the text column all the spare width, so the line total sits at
                // the right edge and a long name wraps beside it.
                row->addLayout(left, 1);
                row->addWidget(invoice_ui::label(invoice_format::money(symbol, line.quantity * line.unitPrice),
                                                 u"color:#1B1B1B;font-size:14px;font-weight:600;"_s, items));
            } else {
                left->addWidget(invoice_ui::label(u"Qty: "_s + quantity, u"color:#677489;font-size:12px;"_s, items));
                row->addLayout(left, 1);
            }
            itemColumn->addLayout(row);
        }
        itemColumn->addWidget(detailDivider(items));
        auto *subtotal = new QHBoxLayout;
        subtotal->addWidget(invoice_ui::label(u"Subtotal"_s, u"color:#475569;font-size:14px;font-weight:600;"_s, items));
        subtotal->addStretch();
        // This is the invoice's own amount, the same figure as in the heading, and not a sum of
        // the lines above; lines without a price therefore do not affect it.
        subtotal->addWidget(invoice_ui::label(invoice_format::money(symbol, inv.amount), u"color:#1B1B1B;font-size:15px;font-weight:700;"_s, items));
        itemColumn->addLayout(subtotal);
    }
    body->addWidget(items);

    // Actions.
    auto *actions = invoice_ui::whiteCard(content);
    auto *actionColumn = new QVBoxLayout(actions);
    actionColumn->setContentsMargins(16, 14, 16, 14);
    actionColumn->addWidget(detailHeading(u"ACTIONS"_s, QString(), actions));
    auto *tiles = new QHBoxLayout;
    QPointer<InvoiceDetailScreen> self(this);
    // The busy callback reads the member when it is called, not when the lambda is made. It has
    // to, because the member receives its tile only after the constructor that takes this lambda
    // has returned. The other two tiles work the same way.
    m_email = new InvoiceActionTile(u"mail"_s, u"Send Email"_s, [this] {
        // The task handle may be dropped, as the coroutine has already started and goes on by
        // itself; its progress comes back through the busy callback.
        [[maybe_unused]] auto t = m_actions.handleEmailInvoice(m_invoice, [this](bool busy) { m_email->setBusy(busy); });
    }, actions);
    m_download = new InvoiceActionTile(u"download"_s, u"Download"_s, [this] {
        [[maybe_unused]] auto t = m_actions.handleDownloadInvoice(m_invoice, [this](bool busy) { m_download->setBusy(busy); });
    }, actions);
    m_share = new InvoiceActionTile(u"share"_s, u"Share"_s, [this] {
        [[maybe_unused]] auto t = m_actions.handleShareInvoice(m_invoice, [this](bool busy) { m_share->setBusy(busy); });
    }, actions);
    // Equal stretches before, between and after the tiles spread them evenly at any width.
    tiles->addStretch();
    tiles->addWidget(m_email);
    tiles->addStretch();
    tiles->addWidget(m_download);
    tiles->addStretch();
    tiles->addWidget(m_share);
    tiles->addStretch();
    actionColumn->addLayout(tiles);
    body->addWidget(actions);

    auto *remove = new QPushButton(u"Delete Invoice"_s, content);
    app_icon::setIcon(remove, u"delete"_s, 18, QColor(0xEF, 0x44, 0x44));
    remove->setObjectName(u"deleteInvoice"_s);
    remove->setMinimumHeight(46);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(u"#deleteInvoice{background:#FEE2E2;color:#EF4444;border:none;border-radius:10px;font-size:15px;font-weight:600;}"_s);
    // A click handler cannot wait, so it starts the coroutine and returns; the question and the
    // deletion follow from the event loop.
    connect(remove, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = _confirmDelete(); });
    m_delete = remove;
    body->addWidget(remove);

    // Without a creation date this footer is left out entirely, whereas the "Issue Date" row above
    // stays and shows a dash.
    if (inv.createdOn) {
        auto *created = invoice_ui::label(u"Created on "_s + invoice_format::dayMonthYear(*inv.createdOn), u"color:#94A3B8;font-size:12px;"_s, content);
        created->setAlignment(Qt::AlignCenter);
        body->addWidget(created);
    }
    // Takes up the spare height, so that a short invoice keeps its cards at the top instead of
    // spreading them down the page.
    body->addStretch();
}

// Gathers the texts of the labels below this screen, skipping hidden and empty ones. Push buttons
// are not labels, so "Delete Invoice" is not among them.
QStringList InvoiceDetailScreen::shownTexts() const
{
    QStringList texts;
    for (const QLabel *label : findChildren<QLabel *>()) {
        // isVisibleTo() asks whether a label would show if the screen did, so the result is the
        // same before the screen itself is on display; isVisible() would reject every label then.
        if (label->isVisibleTo(this) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

QCoro::Task<void> InvoiceDetailScreen::_confirmDelete()
{
    // Waiting for the answer gives control back to the event loop, where the screen can be
    // destroyed; the pointer turns null in that case.
    QPointer<InvoiceDetailScreen> self(this);
    const QVariant answer = co_await presentDialog(this, new InvoiceDeleteDialog);
    // Only a definite true goes on. An invalid QVariant converts to false, so an answer without a
    // value counts as a refusal.
    if (!self || answer.toBool() != true)
        co_return;
    co_await _deleteInvoice();
}

// Expects the question to have been answered already and asks nothing itself. A failure ends here
// with a log entry and a message, and does not travel to _confirmDelete().
QCoro::Task<void> InvoiceDetailScreen::_deleteInvoice()
{
    QPointer<InvoiceDetailScreen> self(this);
    try {
        co_await InvoiceService().deleteInvoice(m_invoice.invoiceId);
    } catch (const std::exception &error) {
        // Logged before the screen is tested, so the failure is recorded even if the user has
        // left; the message, by contrast, needs the screen to appear on.
        platform::log::warning(u"invoices"_s, u"delete failed: %1"_s.arg(QString::fromUtf8(error.what())));
        if (self)
            customSnackBar(self, u"Failed to delete invoice. Please try again."_s, ToastType::failed);
        // The page stays open after a failure, with its delete button there for another try.
        co_return;
    }
    if (!self)
        co_return;
    // Reached only after the service call has succeeded, so the reloaded list is asked for after
    // the deletion. The call does nothing when no list controller is registered, for instance if
    // this page was opened without the list.
    InvoiceController::reloadCurrentTabIfRegistered();
    // Closing comes last because it may end the life of this screen; nothing after it touches a
    // member.
    closeCurrentPage(self);
}
