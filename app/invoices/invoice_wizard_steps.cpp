/*
 * Builds the three pages of the invoice wizard (client and dates, products, review) on one shared
 * AddInvoiceController. Fields and pickers write into that controller, and the pages watch its
 * values and redraw from them, so what is entered on one page shows on another without the pages
 * knowing each other. Pickers are coroutines started by clicks; they hold the controller through a
 * QPointer and write the choice once the user has confirmed. The products page keeps its cards and
 * refreshes just the figures on typing, while the review page is made anew when a watched value
 * changes.
 */
#include "app/invoices/invoice_wizard_steps.h"
#include "app/ui_kit/widgets/form_label.h"

#include "app/contacts/contact_data.h"
#include "app/deals/deal_model.h"
#include "app/invoices/invoice_widgets.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/growing_text_field.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/leads/lead.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The controller is made on the first call and found again by later ones, which is how the steps
// come to share one invoice. They keep a plain reference, so the controller must live as long as a
// step does.
AddInvoiceController &addInvoiceController()
{
    return platform::Locator::instance().findOrPut<AddInvoiceController>([] { return std::make_unique<AddInvoiceController>(); });
}

// ---- texts ---------------------------------------------------------------------------

QString invoice_wizard::initials(const QString &name)
{
    // Takes the first letter of the first word and of the last one: "north sea trading" gives "NT"
    // and "north" gives "N". A name of blanks gives an empty text.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QStringList parts = trimmed.split(u' ', Qt::SkipEmptyParts);
    QString out = parts.first().left(1);
    if (parts.size() > 1)
        out += parts.last().left(1);
    return out.toUpper();
}

QString invoice_wizard::boxDate(const QDate &date)
{
    return IsoDate::format(date, QTime(), u"MM/dd/yyyy");
}

QString invoice_wizard::reviewDate(const QDate &date)
{
    // The day is written without a leading zero, so the ninth shows as "9", unlike the box format
    // above, which pads day and month to two digits.
    return u"%1 %2 %3"_s.arg(QString::number(date.day()), IsoDate::monthAbbreviation(date.month()),
                             QString::number(date.year()));
}

QString invoice_wizard::money(const AddInvoiceController &controller, double amount)
{
    // Until a currency is chosen the amount carries "$".
    const auto &currency = controller.selectedCurrency.value();
    return invoice_format::money(currency ? currency->symbol : u"$"_s, amount);
}

QString invoice_wizard::decimalPrefix(const QString &text)
{
    // Every part of the pattern is optional, so it matches any text, if need be with nothing:
    // "abc" gives an empty text. "12.5kg" gives "12.5", and "1.2.3" gives "1.2" because one point
    // at most is taken.
    static const QRegularExpression pattern(u"^\\d*\\.?\\d*"_s);
    return pattern.match(text).captured(0);
}

namespace {

// The rules name widget classes, so this one text styles the line edits, the plain-text notes and
// the growing description field alike.
const QString kFieldStyle = u"QLineEdit,QPlainTextEdit,QTextEdit{background:white;border:1px solid #E2E8F0;border-radius:8px;"
                            "padding:8px 10px;font-size:14px;color:#1B1B1B;}"_s;

QLabel *wizardCaption(const QString &text, bool required, QWidget *parent)
{
    auto *label = requiredCaptionLabel(text, required, parent);
    label->setStyleSheet(u"font-size:13px;font-weight:600;color:#334155;"_s);
    return label;
}

// A box that opens something when clicked: a text and a trailing glyph.
class WizardSelectorBox : public QFrame
{
public:
    WizardSelectorBox(std::function<void()> onClick, QWidget *parent) : QFrame(parent), m_onClick(std::move(onClick))
    {
        // The style rule below is tied to this name. A caller that gives the box another name, as
        // the Bill To box does, has to set the rule again.
        setObjectName(u"selectorBox"_s);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#selectorBox{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
        setMinimumHeight(42);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The click counts when the left button is let go inside the box; dragging off it first
        // cancels. A box without a callback ignores clicks.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The card's layout comes back through body, which must not be null, so that callers can add their
// rows to it. An empty title leaves out the heading, and the rows then start at the top of the
// card.
QFrame *wizardCard(const QString &title, QWidget *parent, QVBoxLayout **body)
{
    auto *card = invoice_ui::whiteCard(parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(8);
    if (!title.isEmpty())
        column->addWidget(invoice_ui::label(title, u"font-size:16px;font-weight:700;color:#1B1B1B;"_s, card));
    *body = column;
    return card;
}

QLineEdit *wizardField(const QString &objectName, const QString &hint, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(hint);
    edit->setStyleSheet(kFieldStyle);
    edit->setMinimumHeight(42);
    return edit;
}

// The text of a selector box and its glyph.
QHBoxLayout *selectorRow(WizardSelectorBox *box)
{
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 10, 0);
    row->setSpacing(6);
    return row;
}

// The avatar is made without a parent, so the receiver has to place it in a widget of its own.
QWidget *wizardAvatar(const QString &name, const QString &imageUrl)
{
    CircularCommonWidget::Params params;
    params.radius = 18;
    params.name = name;
    params.imageUrl = imageUrl;
    return new CircularCommonWidget(params);
}

} // namespace

// ---- details step ------------------------------------------------------------------

InvoiceDetailsStep::InvoiceDetailsStep(QWidget *parent) : QWidget(parent), m_ctrl(addInvoiceController())
{
    setObjectName(u"InvoiceDetailsStep"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    // Bill To.
    QVBoxLayout *billBody = nullptr;
    auto *billCard = wizardCard(QString(), this, &billBody);
    billBody->addWidget(wizardCaption(u"Bill To"_s, true, billCard));
    // A click handler cannot wait for the sheet, so the picker's task is started and its handle
    // dropped; QCoro lets the coroutine run on to its end.
    auto *billBox = new WizardSelectorBox([this] { [[maybe_unused]] auto t = openClientPicker(); }, billCard);
    billBox->setObjectName(u"billToBox"_s);
    billBox->setStyleSheet(u"#billToBox{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
    auto *billRow = selectorRow(billBox);
    // One line in the box, cut with "…" and whole in its tooltip.
    m_billTo = new ElidedLabel(QString(), billBox);
    m_billTo->setObjectName(u"billToName"_s);
    billRow->addWidget(m_billTo, 1);
    auto *clear = new QToolButton(billBox);
    clear->setObjectName(u"clearClient"_s);
    app_icon::setIcon(clear, u"close"_s, 14, QColor(0x67, 0x74, 0x89));
    clear->setAutoRaise(true);
    clear->setStyleSheet(u"color:#677489;font-size:12px;border:none;"_s);
    // The button changes the controller alone; the box follows through the watch on the client's
    // name further down.
    connect(clear, &QToolButton::clicked, this, [this] { m_ctrl.clearEntity(); });
    m_clearClient = clear;
    billRow->addWidget(clear);
    m_billArrow = app_icon::view(u"arrow_down"_s, 16, QColor(0x67, 0x74, 0x89), billBox);
    billRow->addWidget(m_billArrow);
    billBody->addWidget(billBox);
    column->addWidget(billCard);

    // Invoice details.
    QVBoxLayout *details = nullptr;
    auto *detailsCard = wizardCard(u"Invoice Details"_s, this, &details);
    auto *firstRow = new QHBoxLayout;
    firstRow->setSpacing(12);
    auto *numberColumn = new QVBoxLayout;
    numberColumn->addWidget(wizardCaption(u"Invoice Number"_s, true, detailsCard));
    m_number = wizardField(u"invoiceNumber"_s, u"Loading..."_s, detailsCard);
    // From here on the field and the controller's number hold the same text, whether the number is
    // typed or proposed.
    invoice_ui::bindLineEdit(m_number, m_ctrl.invoiceNumberController);
    // A failed read of the proposed number stands where the number does,
    // with Retry, until a number is proposed or the field holds one.
    // (Not a stacked section: the field keeps its own height.)
    const QPointer<AddInvoiceController> numbers(&m_ctrl);
    m_numberFailure = new DtSectionFailure(u"invoice number"_s, [numbers] {
        if (numbers)
            [[maybe_unused]] auto again = numbers->loadInvoiceNumber();
    }, detailsCard);
    m_numberFailure->setObjectName(u"invoiceNumberFailure"_s);
    numberColumn->addWidget(m_number);
    numberColumn->addWidget(m_numberFailure);
    const auto showNumberFailure = [this] {
        // A failure counts only while the number is empty. Once there is a number the failure is
        // passed over and the field shows, so exactly one of the two widgets is visible after each
        // call.
        const std::optional<QString> failure =
            m_ctrl.invoiceNumberController.value().isEmpty() ? m_ctrl.invoiceNumberFailure() : std::nullopt;
        if (failure)
            m_numberFailure->setReason(*failure);
        m_numberFailure->setVisible(failure.has_value());
        m_number->setVisible(!failure);
    };
    // The watch reports later changes, so the function is also called once by hand, for a failure
    // that happened before this page was built.
    m_ctrl.invoiceNumberFailure.watch(this, showNumberFailure);
    showNumberFailure();
    firstRow->addLayout(numberColumn, 1);
    auto *currencyColumn = new QVBoxLayout;
    currencyColumn->addWidget(wizardCaption(u"Currency"_s, true, detailsCard));
    auto *currencyBox = new WizardSelectorBox([this] { [[maybe_unused]] auto t = openCurrencyPicker(); }, detailsCard);
    auto *currencyRow = selectorRow(currencyBox);
    m_currency = new ElidedLabel(QString(), currencyBox);
    currencyRow->addWidget(m_currency, 1);
    currencyRow->addWidget(app_icon::view(u"arrow_down"_s, 16, QColor(0x67, 0x74, 0x89), currencyBox));
    currencyColumn->addWidget(currencyBox);
    currencyColumn->addStretch(1); // as tall as its box beside a taller number column
    firstRow->addLayout(currencyColumn, 1);
    details->addLayout(firstRow);

    auto *dateRow = new QHBoxLayout;
    dateRow->setSpacing(12);
    // Writes the label it makes through shown, which is how m_invoiceDate and m_dueDate are set.
    // This must happen before the watches below run, as they write into these labels.
    const auto dateBox = [this, detailsCard](const QString &caption, QLabel **shown, std::function<void()> onClick) {
        auto *box = new QVBoxLayout;
        box->addWidget(wizardCaption(caption, true, detailsCard));
        auto *selector = new WizardSelectorBox(std::move(onClick), detailsCard);
        auto *row = selectorRow(selector);
        *shown = invoice_ui::label(QString(), u"font-size:14px;color:#1B1B1B;"_s, selector);
        row->addWidget(*shown, 1);
        row->addWidget(app_icon::view(u"calender"_s, 16, QColor(0x67, 0x74, 0x89), selector));
        box->addWidget(selector);
        return box;
    };
    dateRow->addLayout(dateBox(u"Invoice Date"_s, &m_invoiceDate, [this] { [[maybe_unused]] auto t = pickInvoiceDate(); }), 1);
    dateRow->addLayout(dateBox(u"Due Date"_s, &m_dueDate, [this] { [[maybe_unused]] auto t = pickDueDate(); }), 1);
    details->addLayout(dateRow);

    details->addWidget(wizardCaption(u"Internal Notes"_s, false, detailsCard));
    auto *notes = new QPlainTextEdit(detailsCard);
    notes->setObjectName(u"notes"_s);
    notes->setPlaceholderText(u"Add any internal notes..."_s);
    notes->setStyleSheet(kFieldStyle);
    // Room for four lines of text and 24 pixels more: a line spacing of 17 gives 17 * 4 + 24 = 92.
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 4 + 24);
    // The text is put in before the signal is connected, so filling the field does not write back
    // to the controller. After that the notes flow one way, from the field to the controller.
    notes->setPlainText(m_ctrl.notesController.value());
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] { m_ctrl.notesController.set(notes->toPlainText()); });
    details->addWidget(notes);
    column->addWidget(detailsCard);
    column->addStretch();

    m_ctrl.selectedClientName.watch(this, [this] { refreshClient(); });
    m_ctrl.selectedCurrency.watch(this, [this](const std::optional<CurrencyModel> &currency) {
        m_currency->setText(currency ? currency->displayLabel() : u"Select currency"_s);
        m_currency->setStyleSheet(currency ? u"font-size:14px;color:#1B1B1B;"_s : u"font-size:14px;color:#94A3B8;"_s);
    });
    m_ctrl.invoiceDate.watch(this, [this](const QDate &date) { m_invoiceDate->setText(invoice_wizard::boxDate(date)); });
    m_ctrl.dueDate.watch(this, [this](const QDate &date) { m_dueDate->setText(invoice_wizard::boxDate(date)); });
    // The labels were made empty. Refreshing runs the watches now, so the page starts with the
    // values the controller already holds, for instance when the user comes back to it.
    m_ctrl.selectedCurrency.refresh();
    m_ctrl.invoiceDate.refresh();
    m_ctrl.dueDate.refresh();
    refreshClient();
}

// The name decides the whole look of the box. With one, it shows the name and the clear button;
// with none, a grey prompt ending in the controller's field label, and the arrow. Button and arrow
// take turns at the right edge, so one of them is shown at a time.
void InvoiceDetailsStep::refreshClient()
{
    const auto &name = m_ctrl.selectedClientName.value();
    m_billTo->setText(name ? *name : u"Select "_s + m_ctrl.fieldLabel());
    m_billTo->setStyleSheet(name ? u"font-size:14px;color:#1B1B1B;"_s : u"font-size:14px;color:#94A3B8;"_s);
    m_clearClient->setVisible(name.has_value());
    m_billArrow->setVisible(!name.has_value());
}

QString InvoiceDetailsStep::billToText() const
{
    return m_billTo->text();
}

QString InvoiceDetailsStep::currencyText() const
{
    return m_currency->text();
}

QString InvoiceDetailsStep::invoiceDateText() const
{
    return m_invoiceDate->text();
}

QString InvoiceDetailsStep::dueDateText() const
{
    return m_dueDate->text();
}

QCoro::Task<void> InvoiceDetailsStep::openClientPicker()
{
    // The sheet stays open as long as the user likes, so the callbacks hold the controller weakly
    // and check it before they store the choice.
    QPointer<AddInvoiceController> ctrl(&m_ctrl);
    // The kind is read once, before the sheet opens, and picks the item type of the whole picker.
    // A kind other than "lead" and "deal" ends in the last branch and lists contacts.
    const QString kind = m_ctrl.clientKind();
    const QString title = m_ctrl.sheetTitle();
    // The picker also takes a callback for the picked ids. It does nothing here, because
    // onConfirmItems receives the items themselves.
    const auto noIds = [](QList<qint64>) -> QCoro::Task<void> { co_return; };
    if (kind == u"lead") {
        UnifiedPickerBottomSheet::Options<Lead> options;
        options.searchHint = u"Search leads..."_s;
        options.confirmButtonText = u"Select"_s;
        options.displaySubtitle = [](const Lead &lead) { return lead.email; };
        options.avatarBuilder = [](const Lead &lead) { return wizardAvatar((lead.name + u' ' + lead.lastName).trimmed(), QString()); };
        options.onConfirmItems = [ctrl](QList<Lead> picked) -> QCoro::Task<void> {
            // An invoice has one client, so the first item is used. Confirming with nothing picked
            // leaves the present client in place.
            if (ctrl && !picked.isEmpty())
                ctrl->selectLead(picked.first());
            co_return;
        };
        // Trimming the joined name drops the blank that is left over when the first or the last
        // name is empty.
        auto picking = UnifiedPickerBottomSheet::show<Lead>(
            this, [](const Lead &lead) { return (lead.name + u' ' + lead.lastName).trimmed(); },
            [ctrl](int page, QString search) { return ctrl->fetchLeads(page, search); },
            [](const Lead &lead) { return int(lead.id); }, false, noIds, title, options);
        co_await picking;
    } else if (kind == u"deal") {
        UnifiedPickerBottomSheet::Options<DealModel> options;
        options.searchHint = u"Search deals..."_s;
        options.confirmButtonText = u"Select"_s;
        // A deal can come without contact data; its second line is then empty.
        options.displaySubtitle = [](const DealModel &deal) { return deal.contactData ? deal.contactData->name : QString(); };
        options.avatarBuilder = [](const DealModel &deal) { return wizardAvatar(deal.dealName, QString()); };
        options.onConfirmItems = [ctrl](QList<DealModel> picked) -> QCoro::Task<void> {
            if (ctrl && !picked.isEmpty())
                ctrl->selectDeal(picked.first());
            co_return;
        };
        auto picking = UnifiedPickerBottomSheet::show<DealModel>(
            this, [](const DealModel &deal) { return deal.dealName; },
            [ctrl](int page, QString search) { return ctrl->fetchDeals(page, search); },
            [](const DealModel &deal) { return int(deal.id); }, false, noIds, title, options);
        co_await picking;
    } else {
        UnifiedPickerBottomSheet::Options<ContactData> options;
        options.searchHint = u"Search contacts..."_s;
        options.confirmButtonText = u"Select"_s;
        options.displaySubtitle = [](const ContactData &contact) { return contact.email; };
        // Contacts pass their picture's address on, while the lead and deal avatars above are
        // given the name alone.
        options.avatarBuilder = [](const ContactData &contact) {
            return wizardAvatar((contact.name + u' ' + contact.lastName).trimmed(), contact.profilePicture);
        };
        options.onConfirmItems = [ctrl](QList<ContactData> picked) -> QCoro::Task<void> {
            if (ctrl && !picked.isEmpty())
                ctrl->selectContact(picked.first());
            co_return;
        };
        auto picking = UnifiedPickerBottomSheet::show<ContactData>(
            this, [](const ContactData &contact) { return (contact.name + u' ' + contact.lastName).trimmed(); },
            [ctrl](int page, QString search) { return ctrl->fetchContacts(page, search); },
            [](const ContactData &contact) { return int(contact.id); }, false, noIds, title, options);
        co_await picking;
    }
}

QCoro::Task<void> InvoiceDetailsStep::openCurrencyPicker()
{
    QPointer<AddInvoiceController> ctrl(&m_ctrl);
    UnifiedPickerBottomSheet::Options<CurrencyModel> options;
    options.searchHint = u"Search currency..."_s;
    options.confirmButtonText = u"Select"_s;
    options.onConfirmItems = [ctrl](QList<CurrencyModel> picked) -> QCoro::Task<void> {
        if (ctrl && !picked.isEmpty())
            ctrl->selectCurrency(picked.first());
        co_return;
    };
    auto picking = UnifiedPickerBottomSheet::show<CurrencyModel>(
        this, [](const CurrencyModel &c) { return c.displayLabel(); },
        [ctrl](int page, QString search) -> QCoro::Task<LoadResult<QList<CurrencyModel>>> {
            // The sheet may ask for a page after the controller is gone. It then gets a failed
            // result with an empty reason, so that the null pointer is not followed.
            if (!ctrl)
                co_return LoadResult<QList<CurrencyModel>>::failed(QString());
            // The controller is used before the wait and not after it. The loading task is a local
            // of this coroutine, so it lives on in the coroutine's frame while the page is
            // fetched.
            auto loading = ctrl->currencyPage(page, std::move(search));
            co_return co_await loading;
        },
        [](const CurrencyModel &c) { return c.id; }, false, [](QList<qint64>) -> QCoro::Task<void> { co_return; },
        u"Select Currency"_s, options);
    co_await picking;
}

QCoro::Task<void> InvoiceDetailsStep::pickInvoiceDate()
{
    QPointer<AddInvoiceController> ctrl(&m_ctrl);
    // The days offered run from the start of 2020 to the start of 2100, opening at the present
    // invoice date. A result without a value leaves the date alone.
    const auto picked = co_await PlatformPickers::pickDate(this, QDate(2020, 1, 1), m_ctrl.invoiceDate.value(), QDate(2100, 1, 1));
    if (picked && ctrl)
        ctrl->setInvoiceDate(*picked);
}

QCoro::Task<void> InvoiceDetailsStep::pickDueDate()
{
    QPointer<AddInvoiceController> ctrl(&m_ctrl);
    // The earliest day passed is the invoice date, not the fixed 2020 limit of the other picker,
    // which keeps a picked due date from lying before the invoice itself.
    const auto picked = co_await PlatformPickers::pickDate(this, m_ctrl.invoiceDate.value(), m_ctrl.dueDate.value(), QDate(2100, 1, 1));
    if (picked && ctrl)
        ctrl->dueDate.set(*picked);
}

// ---- product card --------------------------------------------------------------------

AddedProductCard::AddedProductCard(InvoiceLine line, AddInvoiceController &controller, QWidget *parent)
    : QWidget(parent), m_line(std::move(line)), m_ctrl(controller)
{
    setObjectName(u"AddedProductCard"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = invoice_ui::whiteCard(this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(6);

    auto *top = new QHBoxLayout;
    auto *nameColumn = new QVBoxLayout;
    nameColumn->addWidget(wizardCaption(u"Product Name"_s, false, card));
    // The product's name on one line, cut with "…" when the card is narrower.
    auto *name = new ElidedLabel(m_line->product.name, card);
    name->setObjectName(u"productName"_s);
    name->setMinimumHeight(42);
    // The width hint is ignored, so a long name is cut to the width the card has instead of making
    // the card wider.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    name->setStyleSheet(u"#productName{background:#F8FAFC;border:1px solid #E2E8F0;border-radius:8px;"
                        "padding:0 10px;font-size:14px;color:#1B1B1B;}"_s);
    nameColumn->addWidget(name);
    top->addLayout(nameColumn, 1);
    auto *remove = new QPushButton(card);
    app_icon::setIcon(remove, u"delete"_s, 18, QColor(0xEF, 0x44, 0x44));
    remove->setObjectName(u"removeLine"_s);
    remove->setFixedSize(40, 40);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(u"#removeLine{background:#FEE2E2;color:#EF4444;border:none;border-radius:8px;font-size:16px;}"_s);
    connect(remove, &QPushButton::clicked, this, [this] {
        // Removing the line makes the list's watchers run, and the products step then drops this
        // card and its m_line. The local copy keeps the line alive until the call has returned.
        const InvoiceLine keep = m_line;
        m_ctrl.removeLineItem(keep);
    });
    m_delete = remove;
    top->addWidget(remove, 0, Qt::AlignBottom);
    column->addLayout(top);

    column->addWidget(wizardCaption(u"Description"_s, false, card));
    // Up to two lines: the field grows with its text, then scrolls.
    auto *description = new GrowingTextField(2, card);
    description->setObjectName(u"description"_s);
    description->setPlaceholderText(u"Optional"_s);
    // Pasted text loses its formatting, which fits the plain text that is stored.
    description->setAcceptRichText(false);
    description->setStyleSheet(kFieldStyle);
    description->setPlainText(m_line->descriptionController());
    platform::RxString &typed = m_line->descriptionController;
    // A text edit has no signal for typing alone: textChanged also fires for setPlainText(). The
    // comparison in the watch below ends that circle, and it leaves the caret alone while the user
    // types. The captured reference points into the line itself, not at a local variable, and the
    // card's m_line holds that line.
    connect(description, &QTextEdit::textChanged, description, [description, &typed] {
        typed.set(description->toPlainText());
    });
    typed.watch(description, [description](const QString &value) {
        if (description->toPlainText() != value)
            description->setPlainText(value);
    });
    column->addWidget(description);

    // Lays two captioned fields side by side at equal width. The captions carry no required mark,
    // since wizardCaption() is told false for both.
    const auto pair = [card, column](const QString &leftCaption, QLineEdit *left, const QString &rightCaption, QLineEdit *right) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *a = new QVBoxLayout;
        a->addWidget(wizardCaption(leftCaption, false, card));
        a->addWidget(left);
        auto *b = new QVBoxLayout;
        b->addWidget(wizardCaption(rightCaption, false, card));
        b->addWidget(right);
        row->addLayout(a, 1);
        row->addLayout(b, 1);
        column->addLayout(row);
    };
    // The validator has to let half-typed numbers through: the empty text, "12." and ".5" pass,
    // while "1.2.3" and a minus sign cannot be typed. Code that reads these texts must therefore
    // expect one that is no number, such as a lone ".".
    auto *decimal = new QRegularExpressionValidator(QRegularExpression(u"\\d*\\.?\\d*"_s), this);
    auto *digits = new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), this);
    auto *quantity = wizardField(u"quantity"_s, u"1"_s, card);
    // A quantity takes digits alone, so "15" can be typed and "1.5" cannot.
    quantity->setValidator(digits);
    invoice_ui::bindLineEdit(quantity, m_line->quantityController);
    auto *price = wizardField(u"unitPrice"_s, u"0.00"_s, card);
    price->setValidator(decimal);
    invoice_ui::bindLineEdit(price, m_line->unitPriceController);
    const auto &currency = m_ctrl.selectedCurrency.value();
    pair(u"QTY"_s, quantity, u"Unit Price ("_s + (currency ? currency->symbol : u"$"_s) + u')', price);
    auto *discount = wizardField(u"discount"_s, u"0"_s, card);
    discount->setValidator(decimal);
    invoice_ui::bindLineEdit(discount, m_line->discountController);
    auto *tax = wizardField(u"tax"_s, u"0"_s, card);
    tax->setValidator(decimal);
    invoice_ui::bindLineEdit(tax, m_line->taxController);
    pair(u"Discount %"_s, discount, u"Tax %"_s, tax);

    auto *rule = new QFrame(card);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#EEF2F6;"_s);
    column->addWidget(rule);
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(invoice_ui::label(u"Line Total"_s, u"font-size:14px;color:#475569;font-weight:600;"_s, card));
    totalRow->addStretch();
    m_total = invoice_ui::label(QString(), u"font-size:18px;color:#1E9BE1;font-weight:700;"_s, card);
    totalRow->addWidget(m_total);
    column->addLayout(totalRow);
    // The total hangs on the watch of the whole list, because typing in a field refreshes that
    // list. A change in one line thus recomputes the totals of the other cards as well, which
    // gives them the same text again.
    const auto refresh = [this] { m_total->setText(invoice_wizard::money(m_ctrl, AddInvoiceController::getLineTotal(*m_line))); };
    m_ctrl.lineItems.watch(this, refresh);
    refresh();
}

QString AddedProductCard::lineTotalText() const
{
    return m_total->text();
}

QLineEdit *AddedProductCard::field(const QString &name) const
{
    // The name is the object name given in the constructor: "quantity", "unitPrice", "discount" or
    // "tax". Another name gives null, and so does "description", since that field is not a
    // QLineEdit.
    return findChild<QLineEdit *>(name);
}

// ---- line items step -----------------------------------------------------------------

LineItemsStep::LineItemsStep(QWidget *parent) : QWidget(parent), m_ctrl(addInvoiceController())
{
    setObjectName(u"LineItemsStep"_s);
    // The layout has to exist before the first rebuild(), which puts the frame into it.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_ctrl.lineItems.watch(this, [this] { rebuild(); });
    rebuild();
}

// m_cards is held by a unique_ptr, and deleting through it needs the complete KeyedRows type,
// which is known in this file.
LineItemsStep::~LineItemsStep() = default;

void LineItemsStep::rebuild()
{
    const QList<InvoiceLine> lines = m_ctrl.lineItems.values();
    // A keystroke refreshes the list too: then only the figures change.
    if (m_content && m_shownLines == lines) {
        refreshFigures();
        return;
    }
    // The frame is made again only between no products and some; the cards
    // are kept by their line, so a product added or taken away leaves the
    // others (and what is typed in them) as they are.
    const bool frameShown = m_content && m_shownLines.isEmpty() == lines.isEmpty();
    m_shownLines = lines;
    // buildFrame() reads m_shownLines to choose between the two frames, so the new list has to be
    // stored by now.
    if (!frameShown)
        buildFrame();
    // The frame without products has no cards, heading or figures, so there is nothing to fill in.
    if (m_cards) {
        m_heading->setText(u"Added Products (%1)"_s.arg(m_shownLines.size()));
        m_cards->update(m_shownLines);
        refreshFigures();
    }
    // The height this step needs may have changed; this makes the layout around it ask
    // minimumSizeHint() again.
    updateGeometry();
}

void LineItemsStep::buildFrame()
{
    // The rows go first, because their cards and their layout live inside the content widget that
    // is deleted next.
    m_cards.reset();
    delete m_content;
    // These labels were children of the deleted content. Null stands for "no figures shown", which
    // refreshFigures() and the text getters test before they use a label.
    m_heading = nullptr;
    m_totalItems = nullptr;
    m_subtotal = nullptr;
    m_content = new QWidget(this);
    m_column->addWidget(m_content);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_shownLines.isEmpty()) {
        QVBoxLayout *body = nullptr;
        auto *card = wizardCard(QString(), m_content, &body);
        // The new name takes the card out of the shared card rule, so its background and border
        // are set again under this name.
        card->setObjectName(u"noProducts"_s);
        card->setStyleSheet(u"#noProducts{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        body->setAlignment(Qt::AlignHCenter);
        body->setContentsMargins(20, 28, 20, 24);
        body->addWidget(app_icon::view(u"shopping_bag"_s, 40, QColor(0x94, 0xA3, 0xB8), card), 0, Qt::AlignHCenter);
        auto *title = invoice_ui::label(u"No Products Added"_s, u"font-size:16px;font-weight:700;color:#1B1B1B;"_s, card);
        title->setAlignment(Qt::AlignCenter);
        body->addWidget(title);
        auto *text = invoice_ui::label(u"Select products from the catalog to add to this invoice."_s, u"font-size:13px;color:#677489;"_s, card);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        body->addWidget(text);
        auto *add = new PrimaryButton(u"Add Products"_s, card);
        add->setObjectName(u"addProducts"_s);
        add->setRadius(10);
        add->setAction([this] { [[maybe_unused]] auto t = openProductPicker(); });
        body->addWidget(add);
        column->addWidget(card);
        column->addStretch();
        // The empty frame ends here, with m_cards and the figure labels still null.
        return;
    }
    auto *header = new QHBoxLayout;
    m_heading = invoice_ui::label(QString(), u"font-size:15px;font-weight:700;color:#1B1B1B;"_s, m_content);
    header->addWidget(m_heading);
    header->addStretch();
    auto *more = new QPushButton(u"Add More"_s, m_content);
    more->setObjectName(u"addMore"_s);
    app_icon::setIcon(more, u"plus"_s, 16, QColor(0x1E9BE1));
    more->setFlat(true);
    more->setCursor(Qt::PointingHandCursor);
    more->setStyleSheet(u"color:#1E9BE1;font-weight:600;border:none;"_s);
    connect(more, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = openProductPicker(); });
    header->addWidget(more);
    column->addLayout(header);
    auto *cards = new QVBoxLayout;
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    column->addLayout(cards);
    // Cards are keyed by the address of their line and not by the product, so two lines with the
    // same product would still have a card each. The last function makes the card for a line, as a
    // child of the content, so it goes when the frame does.
    m_cards = std::make_unique<KeyedRows<const InvoiceLineItemInput *, InvoiceLine>>(
        cards, [](const InvoiceLine &line) { return line.get(); },
        [this](const InvoiceLine &line) -> QWidget * { return new AddedProductCard(line, m_ctrl, m_content); });

    QVBoxLayout *body = nullptr;
    auto *summary = wizardCard(u"Invoice Summary"_s, m_content, &body);
    // Adds one row to the summary and hands its value label back through the pointer. The label
    // starts empty; refreshFigures() fills it once rebuild() has updated the cards.
    const auto figure = [summary, body](const QString &caption, QLabel **value) {
        auto *row = new QHBoxLayout;
        row->addWidget(invoice_ui::label(caption, u"font-size:14px;color:#475569;"_s, summary));
        row->addStretch();
        *value = invoice_ui::label(QString(), u"font-size:14px;font-weight:700;color:#1B1B1B;"_s, summary);
        row->addWidget(*value);
        body->addLayout(row);
    };
    figure(u"Total Items"_s, &m_totalItems);
    figure(u"Subtotal"_s, &m_subtotal);
    column->addWidget(summary);
    column->addStretch();
}

void LineItemsStep::refreshFigures()
{
    if (!m_totalItems)
        return;
    // Counts units and not lines: two lines with the quantities 2 and 3 show 5 here, while the
    // heading says 2.
    int items = 0;
    for (const InvoiceLine &line : m_ctrl.lineItems)
        items += line->quantity();
    m_totalItems->setText(QString::number(items));
    m_subtotal->setText(invoice_wizard::money(m_ctrl, m_ctrl.calculateTotalAmount()));
}

// The scroll area gives a step no less height than its cards ask for.
QSize LineItemsStep::minimumSizeHint() const
{
    return invoice_ui::fullHeight(this);
}

QSize InvoiceDetailsStep::minimumSizeHint() const
{
    return invoice_ui::fullHeight(this);
}

QSize ReviewStep::minimumSizeHint() const
{
    return invoice_ui::fullHeight(this);
}

bool LineItemsStep::showsEmptyCard() const
{
    // Answers from the list that was drawn last, not from the controller's, so it agrees with the
    // frame on screen.
    return m_shownLines.isEmpty();
}

QList<AddedProductCard *> LineItemsStep::cards() const
{
    // Searches the widget tree instead of keeping a list, so the answer is empty while no products
    // are shown and needs no upkeep when cards come and go.
    return findChildren<AddedProductCard *>();
}

QString LineItemsStep::totalItemsText() const
{
    // Without products there is no figure, and the answer is an empty text instead of "0". The
    // subtotal below behaves the same way.
    return m_totalItems ? m_totalItems->text() : QString();
}

QString LineItemsStep::subtotalText() const
{
    return m_subtotal ? m_subtotal->text() : QString();
}

QCoro::Task<void> LineItemsStep::openProductPicker()
{
    QPointer<AddInvoiceController> ctrl(&m_ctrl);
    UnifiedPickerBottomSheet::Options<ProductCatalogModel> options;
    options.searchHint = u"Search products..."_s;
    options.confirmButtonText = u"Add Selected"_s;
    options.displaySubtitle = [](const ProductCatalogModel &p) { return invoice_format::money(p.currency.symbol, p.price); };
    // The products already on the invoice start out selected. Id and item are appended together,
    // so the two lists match position by position.
    for (const InvoiceLine &line : m_ctrl.lineItems) {
        options.initialSelectedIds.append(line->product.id);
        options.initialSelectedItems.append(line->product);
    }
    options.onConfirmItems = [ctrl](QList<ProductCatalogModel> picked) -> QCoro::Task<void> {
        // As the present products start out selected, the confirmed list can hold them beside new
        // ones; it goes to the controller whole, in one call. An empty list changes nothing here.
        if (ctrl && !picked.isEmpty())
            ctrl->updateSelectedProducts(picked);
        co_return;
    };
    auto picking = UnifiedPickerBottomSheet::show<ProductCatalogModel>(
        this, [](const ProductCatalogModel &p) { return p.name; },
        [ctrl](int page, QString search) -> QCoro::Task<LoadResult<QList<ProductCatalogModel>>> {
            if (!ctrl)
                co_return LoadResult<QList<ProductCatalogModel>>::failed(QString());
            auto loading = ctrl->productPage(page, std::move(search));
            co_return co_await loading;
        },
        [](const ProductCatalogModel &p) { return p.id; }, true, [](QList<qint64>) -> QCoro::Task<void> { co_return; },
        u"Select Products"_s, options);
    co_await picking;
}

// ---- review step -----------------------------------------------------------------------

ReviewStep::ReviewStep(std::function<void(int)> onEditStep, QWidget *parent)
    : QWidget(parent), m_ctrl(addInvoiceController()), m_onEditStep(std::move(onEditStep))
{
    setObjectName(u"ReviewStep"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    // The stretch keeps the review card at the top of the page; rebuild() inserts the card above
    // it.
    column->addStretch();
    // Typing a quantity or a price refreshes this list too, so the review follows edits within a
    // line as well as lines added or taken away.
    m_ctrl.lineItems.watch(this, [this] { rebuild(); });
    // A client is its id, name and e-mail: another client of the same name
    // still changes what the review shows.
    m_ctrl.selectedClientId.watch(this, [this] { rebuild(); });
    m_ctrl.selectedClientName.watch(this, [this] { rebuild(); });
    m_ctrl.selectedClientEmail.watch(this, [this] { rebuild(); });
    m_ctrl.selectedCurrency.watch(this, [this] { rebuild(); });
    m_ctrl.invoiceDate.watch(this, [this] { rebuild(); });
    m_ctrl.dueDate.watch(this, [this] { rebuild(); });
    m_ctrl.invoiceNumberController.watch(this, [this] { rebuild(); });
    // The first drawing shows what was entered before the watches were set. It needs the layout
    // made above, which rebuild() fetches through layout().
    rebuild();
}

void ReviewStep::rebuild()
{
    // Deleting the old card takes its labels and buttons along, so the list of Edit buttons is
    // emptied with it and keeps no pointers to deleted ones.
    delete m_content;
    m_edits.clear();
    m_content = invoice_ui::whiteCard(this);
    // Index 0 lies above the stretch. The cast holds because the constructor gives this page a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_content);
    updateGeometry();
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    // Makes a section title with its Edit button. The number is the step that the button asks for:
    // 0 for the client and invoice data, 1 for the products. The lambda puts its widgets into
    // m_content, which must be the new card by then.
    const auto header = [this, column](const QString &title, int step) {
        auto *row = new QHBoxLayout;
        row->addWidget(invoice_ui::label(title, u"font-size:12px;font-weight:700;color:#677489;letter-spacing:1px;"_s, m_content));
        row->addStretch();
        auto *edit = new QPushButton(u"Edit"_s, m_content);
        // Two sections lead back to step 0, so the name "editStep0" occurs twice on the page.
        // m_edits tells them apart, as it holds the three buttons from top to bottom.
        edit->setObjectName(u"editStep%1"_s.arg(step));
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setStyleSheet(u"color:#1E9BE1;font-weight:600;border:none;"_s);
        // The step is captured by value, because a click comes long after this lambda's arguments
        // are gone.
        connect(edit, &QPushButton::clicked, this, [this, step] {
            if (m_onEditStep)
                m_onEditStep(step);
        });
        m_edits.append(edit);
        row->addWidget(edit);
        column->addLayout(row);
    };
    const auto rule = [this, column] {
        auto *line = new QFrame(m_content);
        line->setFixedHeight(1);
        line->setStyleSheet(u"background:#EEF2F6;"_s);
        column->addWidget(line);
    };

    header(u"BILLED TO"_s, 0);
    // Without a client the name is empty, and the circle below then shows no initials.
    const QString name = m_ctrl.selectedClientName.value().value_or(QString());
    auto *billed = new QHBoxLayout;
    auto *avatar = invoice_ui::label(invoice_wizard::initials(name),
                                     u"background:#009056;color:white;border-radius:20px;font-size:14px;font-weight:700;"_s, m_content);
    avatar->setObjectName(u"billedInitials"_s);
    // A square of 40 with the radius of 20 from the style above makes a circle; the two numbers
    // have to change together.
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    billed->addWidget(avatar);
    auto *who = new QVBoxLayout;
    who->addWidget(invoice_ui::label(name, u"font-size:15px;font-weight:600;color:#1B1B1B;"_s, m_content));
    const auto &email = m_ctrl.selectedClientEmail.value();
    // The fallback text stands for an absent address. One that is present but empty shows as an
    // empty line.
    who->addWidget(invoice_ui::label(email ? *email : u"No email provided"_s, u"font-size:13px;color:#677489;"_s, m_content));
    billed->addLayout(who, 1);
    column->addLayout(billed);
    rule();

    header(u"INVOICE INFO"_s, 0);
    const auto pairRow = [this, column](const QString &a, const QString &av, const QString &b, const QString &bv) {
        auto *row = new QHBoxLayout;
        // Both cells get the same stretch, so the values line up in two columns from one row to
        // the next.
        for (const auto &[caption, value] : {std::pair{a, av}, std::pair{b, bv}}) {
            auto *cell = new QVBoxLayout;
            cell->addWidget(invoice_ui::label(caption, u"font-size:12px;color:#677489;"_s, m_content));
            cell->addWidget(invoice_ui::label(value, u"font-size:14px;font-weight:600;color:#1B1B1B;"_s, m_content));
            row->addLayout(cell, 1);
        }
        column->addLayout(row);
    };
    const auto &currency = m_ctrl.selectedCurrency.value();
    // With no currency chosen, its cell stays blank under the caption.
    pairRow(u"Invoice Number"_s, m_ctrl.invoiceNumberController.value(), u"Currency"_s, currency ? currency->code : QString());
    pairRow(u"Issue Date"_s, invoice_wizard::reviewDate(m_ctrl.invoiceDate.value()), u"Due Date"_s,
            invoice_wizard::reviewDate(m_ctrl.dueDate.value()));
    rule();

    header(u"ITEMS (%1)"_s.arg(m_ctrl.lineItems.size()), 1);
    bool first = true;
    for (const InvoiceLine &line : m_ctrl.lineItems) {
        // Rules go between the items: three lines get two of them, and a single line gets none.
        if (!first)
            rule();
        first = false;
        auto *row = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->addWidget(invoice_ui::label(line->product.name, u"font-size:14px;font-weight:600;color:#1B1B1B;"_s, m_content));
        // The price is kept as the text of its field and may be empty or a lone "."; the
        // conversion then fails and the row shows a price of 0.
        bool ok = false;
        double price = line->unitPriceController.value().toDouble(&ok);
        if (!ok)
            price = 0;
        texts->addWidget(invoice_ui::label(u"Qty "_s + QString::number(line->quantity()) + u" × "_s + invoice_wizard::money(m_ctrl, price),
                                           u"font-size:12px;color:#677489;"_s, m_content));
        row->addLayout(texts, 1);
        // The amount comes from the same function as the total on the product card, so both pages
        // show one figure for a line.
        row->addWidget(invoice_ui::label(invoice_wizard::money(m_ctrl, AddInvoiceController::getLineTotal(*line)),
                                         u"font-size:14px;font-weight:700;color:#1B1B1B;"_s, m_content));
        column->addLayout(row);
    }
}

QStringList ReviewStep::shownTexts() const
{
    QStringList texts;
    if (!m_content)
        return texts;
    // Gathers the labels within the card, so the Edit buttons and the rules add nothing. A label
    // without text, such as the initials when there is no client, still adds an empty entry.
    for (const QLabel *label : m_content->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}
