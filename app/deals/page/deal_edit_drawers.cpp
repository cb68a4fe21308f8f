// The About and Business Record editors of a deal: drawers on the desktop
// page, sheets on the small-screen page. Both fill from the deal loaded by
// id and save through DealsController.updateDeal an edit body over the
// stored deal; the page reloads after a save. The drawers pick from
// searchable lists; the sheets pick from a choice sheet opened by a tap.

#include "app/deals/page/deal_profile_screen_desktop.h"

#include "app/auth/layout/auth_validators.h"
#include "app/deals/deal_form.h"
#include "app/deals/deals_controller.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

DealsController &deals()
{
    return platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
}

// An editor's frame: the header over a scrolling form. A drawer's header is
// the drawers' own (the title, "Close" and "SAVE"); a sheet's is a white
// strip with the title, "CLOSE" and a filled "SAVE". While a save runs both
// buttons are off and "SAVE" shows a spinner.
class DealEditorForm : public QWidget
{
public:
    DealEditorForm(const QString &title, bool sheet) : m_sheet(sheet)
    {
        setObjectName(title);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        QPointer<QWidget> self(this);
        if (sheet) {
            auto *strip = new QWidget(this);
            strip->setObjectName(u"dealSheetHeader"_s);
            strip->setAttribute(Qt::WA_StyledBackground);
            strip->setStyleSheet(u"#dealSheetHeader{background:white;border-bottom:1px solid #E2E8F0;}"_s);
            auto *row = new QHBoxLayout(strip);
            row->setContentsMargins(16, 12, 16, 12);
            auto *caption = new QLabel(title, strip);
            caption->setTextFormat(Qt::PlainText);
            caption->setStyleSheet(u"font-size:18px;font-weight:600;color:#1E293B;"_s);
            row->addWidget(caption, 1);
            m_close = new CustomTextButton(u"CLOSE"_s, [self] {
                if (self)
                    closeDesktopEditDrawer(self);
            }, strip);
            row->addWidget(m_close);
            m_save = new DrawerActionButton(u"SAVE"_s, strip);
            m_save->setObjectName(u"dealSheetSave"_s);
            QObject::connect(m_save, &QAbstractButton::clicked, this, [this] {
                if (m_onSave)
                    m_onSave();
            });
            row->addWidget(m_save);
            column->addWidget(strip);
        } else {
            m_header = new EditDrawerHeader(title, u"SAVE"_s, [self] {
                if (self)
                    closeDesktopEditDrawer(self);
            }, {}, this);
            column->addWidget(m_header);
        }
        auto *area = new QScrollArea(this);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto *inner = new QWidget;
        m_fields = new QVBoxLayout(inner);
        m_fields->setContentsMargins(sheet ? 16 : 20, 16, sheet ? 16 : 20, 20);
        m_fields->setSpacing(8);
        area->setWidget(inner);
        column->addWidget(area, 1);
    }

    bool isSheet() const { return m_sheet; }
    QVBoxLayout *fields() const { return m_fields; }

    void setOnSave(std::function<void()> onSave)
    {
        if (m_header)
            m_header->setOnSave(std::move(onSave));
        else
            m_onSave = std::move(onSave);
    }

    void setBusy(bool busy)
    {
        if (m_header) {
            m_header->setBusy(busy);
            return;
        }
        m_save->setBusy(busy);
        m_close->setEnabled(!busy);
    }

    // A caption over its field: the red " *" when it is required.
    void addCaption(const QString &caption, bool required)
    {
        m_fields->addWidget(new DrawerFieldLabel(caption, required));
    }

private:
    bool m_sheet;
    EditDrawerHeader *m_header = nullptr;
    CustomTextButton *m_close = nullptr;
    DrawerActionButton *m_save = nullptr;
    std::function<void()> m_onSave;
    QVBoxLayout *m_fields = nullptr;
};

// Saves `body` for the deal; on success closes the editor, runs onSaved and
// says so; on failure the editor stays with what was typed and says why.
QCoro::Task<void> save(QPointer<DealEditorForm> form, qint64 dealId, edit_body::EditBody body,
                       std::function<void()> onSaved, bool businessRecord = false)
{
    QPointer<DealsController> controller(&deals());
    const bool sheet = form && form->isSheet();
    if (form)
        form->setBusy(true);
    auto updating = controller->updateDeal(dealId, std::move(body));
    const ActionResult saved = co_await updating;
    if (saved.ok()) {
        if (form)
            closeDesktopEditDrawer(form);
        // The sheets reload the deal themselves, while a page shows it.
        if (sheet && controller)
            controller->reloadShownDeal(dealId);
        if (onSaved)
            onSaved();
        customSnackBar(businessRecord ? u"Business record updated"_s : u"Deal updated successfully"_s, ToastType::success);
        co_return;
    }
    const QString reason = businessRecord ? u"Failed to update business record"_s
        : saved.failure().isEmpty()       ? u"Operation failed"_s
                                          : saved.failure();
    // A drawer closed while the save was out still hears of its failure, in
    // the window, as a success is told either way.
    if (!form) {
        customSnackBar(reason, ToastType::failed);
        co_return;
    }
    customSnackBar(form, reason, ToastType::failed);
    form->setBusy(false);
}

// The open deal as stored when it is `dealId`; none otherwise: an editor
// over another deal, or over none, would send what it never loaded.
std::optional<StoredRecord> storedDeal(const DealsController &controller, qint64 dealId)
{
    if (controller.dealDetail() && controller.dealDetail()->id == dealId)
        return controller.dealDetail()->stored;
    return std::nullopt;
}

// Tells that the deal an editor was asked for is not the one loaded.
void tellDealNotLoaded(QWidget *context)
{
    customSnackBar(context, u"Failed to load deal"_s, ToastType::failed);
}

// A drawer at the right edge on the desktop, a sheet 85 % of the window
// high on a small screen.
QCoro::Task<void> presentDealEditor(QWidget *context, QWidget *form, bool sheet)
{
    if (!sheet) {
        co_await showDesktopEditDrawer(context, form);
        co_return;
    }
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host) {
        form->deleteLater();
        co_return;
    }
    form->setAutoFillBackground(true);
    QPalette white = form->palette();
    white.setColor(QPalette::Window, Qt::white);
    form->setPalette(white);
    if (QWidget *window = host->window())
        form->setFixedHeight(int(window->height() * 0.85));
    platform::SheetOptions options;
    options.maxHeightFactor = 0.85;
    co_await host->showSheetForResult(form, options);
}

// ---- the About editor's choices -------------------------------------------

// One choice of the About editor: its caption, where the chosen label is
// kept, its hint, the title of the sheet that offers it, its options, the
// load of the list they come from and how a failed load is told.
struct DealChoice
{
    QString caption;
    bool required = false;
    platform::Rx<std::optional<QString>> *value = nullptr;
    QString hint;
    QString sheetTitle;
    std::function<QStringList()> options;
    QCoro::Task<ActionResult> (DealsController::*load)() = nullptr;
    QString failedText = u"Failed to load options: "_s;
    // The owner, asked for under the sheet's field while none is chosen.
    bool owner = false;
    // The controller `value`, `options` and `load` belong to: the editor may
    // outlive it (a sign-out while it is open), and then picks nothing.
    QPointer<DealsController> source;
};

// The sheet's pick: the choice sheet over the options, then the label
// chosen. A list still empty is asked for first; a failed load is told
// instead of an empty sheet.
QCoro::Task<void> pickDealChoice(QPointer<QWidget> form, DealChoice choice)
{
    QPointer<DealsController> controller = choice.source;
    if (!controller)
        co_return;
    if (choice.options().isEmpty() && choice.load) {
        auto loading = (controller->*choice.load)();
        const ActionResult loaded = co_await loading;
        if (!form || !controller)
            co_return;
        if (!loaded.ok() && choice.options().isEmpty()) {
            customSnackBar(form, choice.failedText + loaded.failure(), ToastType::failed);
            co_return;
        }
    }
    const auto labelOf = [](const QString &text) { return text; };
    auto picking = CustomBottomSheet::showSingle<QString>(form, labelOf, choice.options(), choice.sheetTitle);
    const std::optional<QString> picked = co_await picking;
    if (!form || !controller || !picked)
        co_return;
    choice.value->set(*picked);
}

void addDealChoice(DealEditorForm *form, const DealChoice &choice)
{
    if (!choice.source)
        return;
    DealsController &controller = *choice.source;
    form->addCaption(choice.caption, choice.required);
    if (!form->isSheet()) {
        auto *field = new DrawerPickerField<QString>((*choice.value)(), choice.hint, choice.options(),
                                                     [value = choice.value, source = choice.source](const QString &chosen) {
                                                         if (source)
                                                             value->set(chosen);
                                                     });
        field->setObjectName(choice.caption.trimmed());
        form->fields()->addWidget(field);
        // The lists may still be loading: the choices follow them as they fill.
        const auto refill = [field, options = choice.options] { field->setItems(options()); };
        for (auto *list : {&controller.dealStages, &controller.pipelines, &controller.priorities, &controller.dealTypes,
                           &controller.referralSources})
            list->watch(field, refill);
        controller.dealOwnerOptions.watch(field, refill);
        return;
    }
    // "Please select owner" stands under the owner while none is chosen.
    const auto errorOf = [owner = choice.owner](const std::optional<QString> &value) -> std::optional<QString> {
        if (owner && (!value || value->isEmpty()))
            return u"Please select owner"_s;
        return std::nullopt;
    };
    QPointer<QWidget> self(form);
    auto *field = new CustomPickerField((*choice.value)(), choice.hint, errorOf((*choice.value)()), [self, choice] {
        [[maybe_unused]] auto picking = pickDealChoice(self, choice);
    });
    field->setObjectName(choice.caption.trimmed());
    choice.value->watch(field, [field, errorOf](const std::optional<QString> &value) {
        field->setValue(value);
        field->setErrorText(errorOf(value));
    });
    form->fields()->addWidget(field);
}

QCoro::Task<void> showDealAboutEditor(QWidget *context, qint64 dealId, std::function<void()> onSaved, bool sheet);
QCoro::Task<void> showDealBusinessRecordEditor(QWidget *context, qint64 dealId, std::function<void()> onSaved,
                                               bool sheet);

} // namespace

QCoro::Task<void> showDealAboutEditDrawer(QWidget *context, qint64 dealId, std::function<void()> onSaved)
{
    co_await showDealAboutEditor(context, dealId, std::move(onSaved), false);
}

QCoro::Task<void> showDealAboutSheet(QWidget *context, qint64 dealId, std::function<void()> onSaved)
{
    co_await showDealAboutEditor(context, dealId, std::move(onSaved), true);
}

QCoro::Task<void> showDealBusinessRecordEditDrawer(QWidget *context, qint64 dealId, std::function<void()> onSaved)
{
    co_await showDealBusinessRecordEditor(context, dealId, std::move(onSaved), false);
}

QCoro::Task<void> showDealBusinessRecordSheet(QWidget *context, qint64 dealId, std::function<void()> onSaved)
{
    co_await showDealBusinessRecordEditor(context, dealId, std::move(onSaved), true);
}

namespace {

QCoro::Task<void> showDealAboutEditor(QWidget *context, qint64 dealId, std::function<void()> onSaved, bool sheet)
{
    DealsController &controller = deals();
    // The shared form starts over from the deal loaded by id.
    controller.clearForm();
    if (controller.dealDetail() && controller.dealDetail()->id == dealId)
        controller.hydrateFormFromDetail(*controller.dealDetail());
    if (controller.dealOwnerOptions.isEmpty())
        [[maybe_unused]] auto owners = controller.fetchDealOwners();

    auto *form = new DealEditorForm(u"Edit About Deal"_s, sheet);
    QPointer<DealEditorForm> formRef(form);
    // The form's inputs and its save reach the controller through this guard:
    // the drawer may outlive it (a sign-out while it is open).
    const QPointer<DealsController> guard(&controller);
    // The drawer's two starred captions end in a space before the star.
    const QString tail = sheet ? QString() : u" "_s;
    auto *name = new DrawerTextField(u"eg: Lifetime opportunity deal"_s, DrawerTextField::KeyboardType::Text,
                                     [](const QString &text) -> std::optional<QString> {
                                         if (text.trimmed().isEmpty())
                                             return u"please Enter deal name"_s;
                                         return std::nullopt;
                                     });
    name->setObjectName(u"dealName"_s);
    name->setText(controller.dealNameController());
    QObject::connect(name, &DrawerTextField::textChanged, name,
                     [guard](const QString &text) {
                         if (guard)
                             guard->dealNameController.set(text);
                     });
    form->addCaption(u"Deal Name"_s + tail, true);
    form->fields()->addWidget(name);
    addDealChoice(form, {.caption = u"Deal Owner"_s + tail,
                         .required = true,
                         .value = &controller.selectedDealOwner,
                         .hint = u"Select Owner"_s,
                         .sheetTitle = u"Select Owner"_s,
                         .options = [guard] { return guard ? QStringList(guard->dealOwnerOptions()) : QStringList(); },
                         .load = &DealsController::fetchDealOwners,
                         .failedText = u"Failed to load owners: "_s,
                         .owner = true,
                         .source = guard});
    auto *amount = new DrawerTextField(u"Enter Amount (optional)"_s, DrawerTextField::KeyboardType::Number,
                                       [](const QString &text) -> std::optional<QString> {
                                           if (!deal_form::parseAmount(text).ok)
                                               return deal_form::kAmountError;
                                           return std::nullopt;
                                       });
    amount->setObjectName(u"dealAmount"_s);
    amount->setText(controller.dealAmountController());
    QObject::connect(amount, &DrawerTextField::textChanged, amount,
                     [guard](const QString &text) {
                         if (guard)
                             guard->dealAmountController.set(text);
                     });
    form->addCaption(u"Amount/Value"_s, false);
    form->fields()->addWidget(amount);
    using OptionsOf = std::function<QStringList(const DealsController &)>;
    const auto choice = [guard](QString caption, platform::Rx<std::optional<QString>> *value, QString hint,
                                OptionsOf options, QCoro::Task<ActionResult> (DealsController::*load)()) {
        return DealChoice{.caption = std::move(caption), .value = value, .hint = hint, .sheetTitle = hint,
                          .options = [guard, options = std::move(options)] {
                              return guard ? options(*guard) : QStringList();
                          },
                          .load = load, .source = guard};
    };
    const QList<DealChoice> choices{
        choice(u"Deal Type"_s, &controller.selectedDealType, u"Select Type"_s,
               [](const DealsController &c) { return c.dealTypeValueByLabel().keys(); }, &DealsController::fetchDealTypes),
        choice(u"Priority"_s, &controller.selectedPriority, u"Select Priority"_s,
               [](const DealsController &c) { return c.priorityOptions(); }, &DealsController::fetchPriorities),
        choice(u"Pipeline"_s, &controller.selectedPipeline, u"Select Pipeline"_s,
               [](const DealsController &c) { return c.pipelineValueByLabel().keys(); }, &DealsController::fetchPipelines),
        choice(u"Referral Source"_s, &controller.selectedReferralSource, u"Select Source"_s,
               [](const DealsController &c) { return c.referralSourceValueByLabel().keys(); },
               &DealsController::fetchReferralSources),
        choice(u"Lead Stage"_s, &controller.selectedDealStage, u"Select Lead Stage"_s,
               [](const DealsController &c) { return c.leadStageValueByLabel().keys(); },
               &DealsController::fetchDealStages),
    };
    for (const DealChoice &each : choices)
        addDealChoice(form, each);
    form->addCaption(u"Closed Date"_s, false);
    const QDate today = QDate::currentDate();
    const QDate initial = QDate::fromString(controller.closedDateController(), u"dd-MM-yyyy"_s);
    auto holder = std::make_shared<QPointer<DrawerDateField>>();
    auto *date = new DrawerDateField(controller.closedDateController(), u"Select Date"_s, initial.isValid() ? initial : today,
                                     QDate(today.year() - 5, 1, 1), QDate(today.year() + 5, 1, 1),
                                     [guard, holder](QDate picked) {
                                         if (!guard)
                                             return;
                                         guard->closedDateController.set(picked.toString(u"dd-MM-yyyy"_s));
                                         if (*holder)
                                             (*holder)->setDisplayText(guard->closedDateController());
                                     });
    date->setObjectName(u"closedDate"_s);
    *holder = date;
    form->fields()->addWidget(date);
    form->fields()->addStretch(1);

    const std::optional<StoredRecord> loaded = storedDeal(controller, dealId);
    if (!loaded) {
        delete form;
        tellDealNotLoaded(context);
        co_return;
    }
    const StoredRecord stored = *loaded;
    auto edited = std::make_shared<edit_body::EditedKeys>();
    deal_form::markFormEdits(controller, form, edited);
    QPointer<DrawerTextField> nameRef(name);
    QPointer<DrawerTextField> amountRef(amount);
    form->setOnSave([formRef, nameRef, amountRef, dealId, onSaved, guard, stored, edited] {
        if (!formRef || !nameRef || !amountRef)
            return;
        if (!guard) {
            customSnackBar(formRef, u"Operation failed"_s, ToastType::failed);
            return;
        }
        const DealsController &controller = *guard;
        const bool valid = nameRef->validate() & amountRef->validate();
        const auto chosen = [](const std::optional<QString> &value) { return value && !value->isEmpty(); };
        // Every choice and the date are asked for, in the drawer as in the
        // sheet: a deal saved without its owner would lose it.
        const bool complete = chosen(controller.selectedPipeline()) && chosen(controller.selectedDealOwner())
            && chosen(controller.selectedDealType()) && chosen(controller.selectedPriority())
            && chosen(controller.selectedReferralSource()) && chosen(controller.selectedDealStage())
            && !controller.closedDateController().trimmed().isEmpty();
        if (!valid || !complete) {
            customSnackBar(formRef, u"Please fill all required fields"_s, ToastType::failed);
            return;
        }
        auto body = deal_form::aboutBody(controller, stored, *edited);
        if (!body) {
            customSnackBar(formRef, deal_form::kAmountError, ToastType::failed);
            return;
        }
        save(formRef, dealId, std::move(*body), onSaved);
    });
    co_await presentDealEditor(context, form, sheet);
}

// ---- the Business Record editor -------------------------------------------

QCoro::Task<void> showDealBusinessRecordEditor(QWidget *context, qint64 dealId, std::function<void()> onSaved, bool sheet)
{
    DealsController &controller = deals();
    std::optional<DealDetailModel::BusinessRecordData> record;
    if (controller.dealDetail() && controller.dealDetail()->id == dealId)
        record = controller.dealDetail()->businessRecordData;
    const std::optional<StoredRecord> loaded = storedDeal(controller, dealId);
    if (!loaded) {
        tellDealNotLoaded(context);
        co_return;
    }
    const StoredRecord stored = *loaded;
    auto edited = std::make_shared<edit_body::EditedKeys>();
    auto *form = new DealEditorForm(u"Edit Business Record"_s, sheet);
    QPointer<DealEditorForm> formRef(form);

    const auto valueOf = [&record](auto member) -> QString {
        return record ? QString(std::optional<QString>((*record).*member).value_or(QString())) : QString();
    };
    // The record's fields in the form's order. The owner's name, e-mail and
    // number belong to the record's user, which a deal update does not
    // change: they are shown read-only, so nothing typed there is lost by a
    // save that says it is done, and a stored value is never checked.
    struct Field
    {
        const char16_t *key; // the body key; none for the owner's fields
        QString caption;
        QString hint;
        QString value;
        DrawerTextField::KeyboardType keyboard = DrawerTextField::KeyboardType::Text;
    };
    using Data = DealDetailModel::BusinessRecordData;
    const QList<Field> head{
        {u"business_name", u"Business Name"_s, u"e.g. Acme Corporation"_s, record ? record->businessName : QString()},
        {u"status", u"Status"_s, u"e.g. Active"_s, valueOf(&Data::status)},
        {nullptr, u"Owner Name"_s, u"e.g. John Smith"_s, valueOf(&Data::name)},
        {nullptr, u"Owner Email"_s, u"e.g. john@example.com"_s, valueOf(&Data::email), DrawerTextField::KeyboardType::Email},
    };
    const QList<Field> tail{
        {u"address", u"Address"_s, u"Street address"_s, valueOf(&Data::address)},
        {u"website_url", u"Website"_s, u"https://..."_s, valueOf(&Data::websiteUrl), DrawerTextField::KeyboardType::Url},
        {u"linkedin_url", u"LinkedIn"_s, u"LinkedIn URL"_s, valueOf(&Data::linkedinUrl), DrawerTextField::KeyboardType::Url},
        {u"facebook_url", u"Facebook"_s, u"Facebook URL"_s, valueOf(&Data::facebookUrl), DrawerTextField::KeyboardType::Url},
        {u"x_twitter_url", u"Twitter"_s, u"Twitter URL"_s, valueOf(&Data::xTwitterUrl), DrawerTextField::KeyboardType::Url},
        {u"city", u"City"_s, u"City"_s, valueOf(&Data::city)},
        {u"state", u"State"_s, u"State"_s, valueOf(&Data::state)},
        {u"country", u"Country"_s, u"Country"_s, valueOf(&Data::country)},
        {u"zip_code", u"ZIP"_s, u"ZIP Code"_s, valueOf(&Data::zipCode)},
    };
    // Sent keys and their inputs, and every input's check for the save.
    auto sent = std::make_shared<QList<std::pair<QString, QPointer<DrawerTextField>>>>();
    auto validators = std::make_shared<QList<std::function<bool()>>>();
    const auto addField = [&](const Field &field) {
        const bool isName = field.key && QStringView(field.key) == u"business_name";
        form->addCaption(field.caption, isName);
        auto *input = new DrawerTextField(field.hint, field.keyboard);
        input->setObjectName(field.caption);
        // A record without a name is refused: saving "" would wipe it.
        if (isName)
            input->setValidator([](const QString &text) -> std::optional<QString> {
                if (text.trimmed().isEmpty())
                    return u"Please enter business name"_s;
                return std::nullopt;
            });
        input->setText(field.value);
        if (!field.key)
            input->setEnabled(false);
        if (field.key) {
            edit_body::markTextEdits(input, *edited, QString::fromUtf16(field.key));
            sent->append({QString::fromUtf16(field.key), input});
        }
        form->fields()->addWidget(input);
        QPointer<DrawerTextField> guard(input);
        validators->append([guard] { return !guard || guard->validate(); });
    };
    for (const Field &field : head)
        addField(field);
    // The owner's number: with its dial code on the desktop, as typed on a
    // small screen.
    const QString contact = valueOf(&Data::contact);
    form->addCaption(u"Contact Number"_s, false);
    if (sheet) {
        auto *number = new DrawerTextField(u"+1234567890"_s, DrawerTextField::KeyboardType::Phone);
        number->setObjectName(u"Contact Number"_s);
        number->setText(contact);
        number->setEnabled(false);
        form->fields()->addWidget(number);
    } else {
        const auto split = CountryCodePickerField::parsePhoneNumber(contact);
        auto *number = new PhoneNumberField(split ? u"+"_s + split->countryCode : u"+91"_s, u"1234567890"_s);
        number->setObjectName(u"Contact Number"_s);
        number->setFieldHeight(44);
        number->setNumber(split ? split->number : contact);
        number->setEnabled(false);
        form->fields()->addWidget(number);
    }
    for (const Field &field : tail)
        addField(field);
    form->fields()->addStretch(1);

    form->setOnSave([formRef, sent, validators, dealId, onSaved, stored, edited] {
        if (!formRef)
            return;
        bool valid = true;
        for (const std::function<bool()> &check : *validators)
            valid = check() && valid;
        if (!valid) {
            customSnackBar(formRef, u"Please fill all required fields"_s, ToastType::failed);
            return;
        }
        // A field the user changed is sent trimmed (a cleared one as ""),
        // every other as the record stores it. The body names the record's
        // own fields only: the record's user and id are the server's, and
        // the server keeps what a body leaves out of the record.
        edit_body::EditBody body(stored, {});
        edit_body::EditBody recordBody = body.nested(u"business_record_data"_s, *edited);
        for (const auto &[key, input] : *sent)
            recordBody.put(key, input ? input->text().trimmed() : QString());
        body.set(u"business_record_data"_s, recordBody.body());
        save(formRef, dealId, std::move(body), onSaved, true);
    });
    co_await presentDealEditor(context, form, sheet);
}

} // namespace
