/*
 * Builds the desktop record page and ties its fields to the controller's observables. The
 * constructor lays out header, card and scroll; a derived page then adds blocks and fills them
 * through the field makers, which enter the fields to be checked into one AppForm. Through
 * attachHooks a controller can validate that form and close the page after a save, until the
 * destructor empties the hooks. The observables are captured by reference, so they have to outlive
 * the fields bound to them.
 */
#include "app/ui_kit/forms/record_form_page.h"

#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/forms/record_form_hooks.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/overlay_look.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The result holds plain pointers and owns nothing: the chips belong to the box, and the box to
// `parent`.
RecordFormChipBox recordFormChipBox(QWidget *parent)
{
    RecordFormChipBox made;
    made.box = new QWidget(parent);
    made.column = new QVBoxLayout(made.box);
    made.column->setContentsMargins(0, 0, 0, 0);
    made.column->setSpacing(8);
    made.chips = new QWidget(made.box);
    made.flow = new FlowLayout(made.chips, 8, 8);
    made.flow->setContentsMargins(0, 0, 0, 0);
    made.column->addWidget(made.chips);
    return made;
}

// The widget has no parent until a layout takes it, as addBlock does. The grid is adopted by
// `column` in the last step.
RecordFormBlock::RecordFormBlock(const QString &title) : m_widget(new QWidget), m_grid(new QGridLayout)
{
    auto *column = new QVBoxLayout(m_widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *heading = new QLabel(title, m_widget);
    heading->setFont(widget_style::uiFont(16, 600));
    heading->setStyleSheet(u"color:#1B1B1B;"_s);
    column->addWidget(heading);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(16);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    column->addLayout(m_grid);
}

// Caption and input share one cell, so the grid moves them as one item. Column 0 with span 2 fills
// the whole row.
void RecordFormBlock::place(int row, int col, const QString &caption, bool required, QWidget *input, int span)
{
    auto *cell = new QWidget(m_widget);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new DrawerFieldLabel(caption, required, cell));
    column->addWidget(input);
    // Takes the spare height when the neighbour in the row is taller, so caption and input stay at
    // the top.
    column->addStretch();
    m_grid->addWidget(cell, row, col, 1, span);
}

// refillDropdown adds its field through slot->layout(), so the holder needs a layout from the
// start. It is not in the grid until it is passed to place().
QWidget *RecordFormBlock::addSlot()
{
    auto *slot = new QWidget(m_widget);
    slot->setLayout(new QVBoxLayout);
    slot->layout()->setContentsMargins(0, 0, 0, 0);
    return slot;
}

RecordFormPage::RecordFormPage(const QString &objectName, const QString &title, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
    paintPageGround(this);
    m_form = new AppForm(this, AutovalidateMode::Disabled);

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 16, 24, 16);
    auto *heading = new QLabel(title, header);
    heading->setFont(widget_style::uiFont(20, 700));
    heading->setStyleSheet(u"color:#1B1B1B;"_s);
    headerRow->addWidget(heading);
    headerRow->addStretch();
    auto *closeButton = new CustomTextButton(u"Close"_s, [this] { close(); }, header);
    closeButton->setObjectName(u"close"_s);
    headerRow->addWidget(closeButton);
    m_save = new DrawerActionButton(u"Save"_s, header);
    m_save->setObjectName(u"save"_s);
    // m_onSave is read at the click, so setOnSave may come after construction; while it is empty a
    // click does nothing.
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (m_onSave)
            m_onSave();
    });
    headerRow->addWidget(m_save);

    auto *card = new CardSurface;
    m_card = new QVBoxLayout(card);
    m_card->setContentsMargins(28, 24, 28, 28);
    m_card->setSpacing(24);
    m_card->addStretch();

    auto *scrollContent = new PageGround;
    auto *scrollColumn = new QVBoxLayout(scrollContent);
    scrollColumn->setContentsMargins(24, 0, 24, 24);
    scrollColumn->addWidget(card);
    QScrollArea *scroll = verticalScroll(scrollContent, this);
    scroll->setObjectName(u"formScroll"_s);
    useSlimScrollBar(scroll); // the kit's thin bar, without arrow buttons
    topOverBody(this, header, scroll);
}

RecordFormPage::~RecordFormPage()
{
    // m_hooks is a raw pointer, so the QPointer to the owner decides whether it may still be
    // touched. Emptied hooks make formPasses() false and send leaveAfterSave() to the router.
    if (m_hooks && m_hooksOwner) {
        m_hooks->closeAfterSave = {};
        m_hooks->formValidator = {};
    }
}

void RecordFormPage::addBlock(QWidget *block)
{
    // The constructor's stretch stays last: the first block goes to index 0 of one item, the
    // second to 1 of two, so blocks keep the order of the calls.
    m_card->insertWidget(m_card->count() - 1, block);
}

void RecordFormPage::setOnSave(std::function<void()> save)
{
    m_onSave = std::move(save);
}

void RecordFormPage::setBusy(bool busy)
{
    m_save->setBusy(busy);
    m_save->setEnabled(!busy);
}

void RecordFormPage::attachHooks(RecordFormHooks &hooks, QObject *owner)
{
    m_hooks = &hooks;
    m_hooksOwner = owner;
    // The hooks may run when the page is gone: a dead form then fails the check, and a dead page
    // makes the close do nothing.
    QPointer<AppForm> form(m_form);
    hooks.formValidator = [form] { return form && form->validate(); };
    QPointer<RecordFormPage> self(this);
    hooks.closeAfterSave = [self] {
        if (self)
            self->close();
    };
}

DrawerTextField *RecordFormPage::textField(const QString &name, const QString &hint, platform::RxString &value,
                                           Keyboard keyboard, FieldValidator validator)
{
    auto *field = new DrawerTextField(hint, keyboard, std::move(validator), 1);
    field->setObjectName(name);
    // Set before the signal is connected, so the first fill does not write back to `value`.
    field->setText(value());
    connect(field, &DrawerTextField::textChanged, field, [&value](const QString &text) { value.set(text); });
    value.watch(field, [field](const QString &text) {
        // A typed text comes back equal and is not written again; a text set elsewhere differs and
        // is shown.
        if (field->text() != text)
            field->setText(text);
    });
    m_form->addField(field);
    return field;
}

PhoneNumberField *RecordFormPage::phoneField(const QString &name, platform::RxString &number,
                                             platform::Rx<std::optional<QString>> &dialCode, FieldValidator validator)
{
    // Without a stored code the field shows "+91" and stores nothing: only a
    // pick (or a later detected country) sets the code.
    const auto shown = [](const std::optional<QString> &code) {
        // No code gives "+91", and " 44 " gives "+44".
        const QString digits = code.value_or(QString()).trimmed();
        return u"+"_s + (digits.isEmpty() ? u"91"_s : digits);
    };
    auto *field = new PhoneNumberField(shown(dialCode()), u"Phone Number"_s);
    field->setObjectName(name);
    field->setNumber(number());
    if (validator)
        field->setValidator(std::move(validator));
    // The observable holds the code without its plus: "+44" is stored as "44".
    field->setOnDialCodeChanged([&dialCode](const QString &code) { dialCode.set(QString(code).remove(u'+').trimmed()); });
    dialCode.watch(field, [field, shown](const std::optional<QString> &code) {
        // The shown forms are compared, so an unset code and "91" count as the same and leave the
        // field alone.
        if (field->dialCodeText() != shown(code))
            field->showCountry(PhoneNumberField::resolve(shown(code)));
    });
    connect(field, &PhoneNumberField::numberChanged, field, [&number](const QString &text) { number.set(text); });
    number.watch(field, [field](const QString &text) {
        if (field->number() != text)
            field->setNumber(text);
    });
    m_form->addField(field);
    return field;
}

void RecordFormPage::refillDropdown(SearchableDropdownFormField<QString> *&field, QWidget *slot, const QString &name,
                                    const QString &hint, const QList<QString> &options,
                                    const std::optional<QString> &picked, std::function<void(const QString &)> onPick,
                                    std::function<std::optional<QString>(const std::optional<QString> &)> check)
{
    // With options A and B, a pick of C shows as none; `picked` is not changed here, so C shows
    // again once a later call offers it.
    const std::optional<QString> shown = picked && options.contains(*picked) ? picked : std::nullopt;
    // The options arrive or change in the field on show: an open list or the
    // focus in it stays.
    if (field) {
        // A later call's `onPick` and `check` are dropped: the field keeps those it was made with.
        field->setItems(options, shown);
        return;
    }
    // Read before the move below, after which `check` no longer tells whether there was one.
    const bool checked = bool(check);
    field = new SearchableDropdownFormField<QString>(hint, {}, std::move(onPick), options, shown, std::move(check), slot);
    field->setObjectName(name);
    slot->layout()->addWidget(field);
    if (checked)
        m_form->addField(field);
}

// Hides QWidget::close(), which is not virtual, so a call through a plain QWidget pointer does not
// navigate. The desktop navigator goes first if it has a page to pop, then the router.
void RecordFormPage::close()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>(); nav && nav->canPop()) {
        nav->pop();
        return;
    }
    if (auto *router = platform::Router::instance())
        router->back();
}
