// The About and Business Record drawers of the desktop deal page. Both fill
// from the deal loaded by id and save through DealsController.updateDeal an
// edit body over the stored deal; the page reloads after a save.

#include "app/deals/page/deal_profile_screen_desktop.h"

#include "app/deals/deal_form.h"
#include "app/deals/deals_controller.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

DealsController &deals()
{
    return platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
}

QWidget *drawerShell(const QString &title, std::function<void()> onSave, QVBoxLayout *&fields, EditDrawerHeader *&header)
{
    auto *form = new QWidget;
    form->setObjectName(title);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header = new EditDrawerHeader(title, u"SAVE"_s, [form] { closeDesktopEditDrawer(form); }, std::move(onSave), form);
    column->addWidget(header);
    auto *area = new QScrollArea(form);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    fields = new QVBoxLayout(inner);
    fields->setContentsMargins(20, 16, 20, 20);
    fields->setSpacing(8);
    area->setWidget(inner);
    column->addWidget(area, 1);
    return form;
}

// Saves `body` for the deal; on success closes the drawer, runs onSaved and
// says so; on failure shows the controller's reason.
QCoro::Task<void> save(QPointer<QWidget> form, EditDrawerHeader *header, qint64 dealId,
                       edit_body::EditBody body, std::function<void()> onSaved, bool sheet = false, bool businessRecord = false)
{
    QPointer<DealsController> controller(&deals());
    header->setBusy(true);
    auto updating = controller->updateDeal(dealId, std::move(body));
    const bool ok = co_await updating;
    if (ok) {
        if (form)
            closeDesktopEditDrawer(form);
        if (sheet && controller) {
            // The sheets reload the deal themselves.
            controller->fetchDealDetail(dealId);
            controller->fetchDealLogs(dealId);
        }
        if (onSaved)
            onSaved();
        customSnackBar(businessRecord ? u"Business record updated"_s : u"Deal updated successfully"_s, ToastType::success);
        co_return;
    }
    const QString reason = businessRecord ? u"Failed to update business record"_s
        : !controller || controller->errorMessage().isEmpty() ? u"Operation failed"_s
                                                              : controller->errorMessage();
    if (!form)
        co_return;
    customSnackBar(form, reason, ToastType::failed);
    header->setBusy(false);
}

DrawerPickerField<QString> *picker(QVBoxLayout *fields, const QString &caption, bool required,
                                   platform::Rx<std::optional<QString>> &value, const QStringList &options,
                                   const QString &hint)
{
    fields->addWidget(new DrawerFieldLabel(caption, required));
    auto *field = new DrawerPickerField<QString>(value(), hint, options,
                                                 [&value](const QString &chosen) { value.set(chosen); });
    fields->addWidget(field);
    return field;
}

// The open deal as stored when it is `dealId`; an empty record otherwise.
StoredRecord storedDeal(const DealsController &controller, qint64 dealId)
{
    if (controller.dealDetail() && controller.dealDetail()->id == dealId)
        return controller.dealDetail()->stored;
    return {};
}

// A drawer at the right edge on the desktop, a sheet 85 % of the window
// high on a small screen; the form is the same.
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
        controller.fetchDealOwners();

    QVBoxLayout *fields = nullptr;
    EditDrawerHeader *header = nullptr;
    QWidget *form = nullptr;
    DrawerTextField *name = nullptr;
    DrawerTextField *amount = nullptr;
    form = drawerShell(u"Edit About Deal"_s, {}, fields, header);
    QPointer<QWidget> formRef(form);
    name = new DrawerTextField(u"eg: Lifetime opportunity deal"_s, DrawerTextField::KeyboardType::Text,
                               [](const QString &text) -> std::optional<QString> {
                                   if (text.trimmed().isEmpty())
                                       return u"please Enter deal name"_s;
                                   return std::nullopt;
                               });
    name->setText(controller.dealNameController());
    QObject::connect(name, &DrawerTextField::textChanged, name,
                     [&controller](const QString &text) { controller.dealNameController.set(text); });
    fields->addWidget(new DrawerFieldLabel(u"Deal Name "_s, true));
    fields->addWidget(name);
    picker(fields, u"Deal Owner "_s, true, controller.selectedDealOwner, controller.dealOwnerOptions(), u"Select Owner"_s);
    amount = new DrawerTextField(u"Enter Amount (optional)"_s, DrawerTextField::KeyboardType::Number,
                                 [](const QString &text) -> std::optional<QString> {
                                     if (!deal_form::parseAmount(text).ok)
                                         return deal_form::kAmountError;
                                     return std::nullopt;
                                 });
    amount->setText(controller.dealAmountController());
    QObject::connect(amount, &DrawerTextField::textChanged, amount,
                     [&controller](const QString &text) { controller.dealAmountController.set(text); });
    fields->addWidget(new DrawerFieldLabel(u"Amount/Value"_s));
    fields->addWidget(amount);
    picker(fields, u"Deal Type"_s, false, controller.selectedDealType, controller.dealTypeValueByLabel().keys(), u"Select Type"_s);
    picker(fields, u"Priority"_s, false, controller.selectedPriority, controller.priorityOptions(), u"Select Priority"_s);
    picker(fields, u"Pipeline"_s, false, controller.selectedPipeline, controller.pipelineValueByLabel().keys(), u"Select Pipeline"_s);
    picker(fields, u"Referral Source"_s, false, controller.selectedReferralSource,
           controller.referralSourceValueByLabel().keys(), u"Select Source"_s);
    picker(fields, u"Lead Stage"_s, false, controller.selectedDealStage, controller.leadStageValueByLabel().keys(),
           u"Select Lead Stage"_s);
    fields->addWidget(new DrawerFieldLabel(u"Closed Date"_s));
    const QDate today = QDate::currentDate();
    const QDate initial = QDate::fromString(controller.closedDateController(), u"dd-MM-yyyy"_s);
    auto holder = std::make_shared<QPointer<DrawerDateField>>();
    auto *date = new DrawerDateField(controller.closedDateController(), u"Select Date"_s, initial.isValid() ? initial : today,
                                     QDate(today.year() - 5, 1, 1), QDate(today.year() + 5, 1, 1),
                                     [&controller, holder](QDate picked) {
                                         controller.closedDateController.set(picked.toString(u"dd-MM-yyyy"_s));
                                         if (*holder)
                                             (*holder)->setDisplayText(controller.closedDateController());
                                     });
    *holder = date;
    fields->addWidget(date);
    fields->addStretch(1);

    const StoredRecord stored = storedDeal(controller, dealId);
    auto edited = std::make_shared<edit_body::EditedKeys>();
    deal_form::markFormEdits(controller, form, edited);
    QPointer<DrawerTextField> nameRef(name);
    QPointer<DrawerTextField> amountRef(amount);
    header->setOnSave([formRef, header, nameRef, amountRef, dealId, onSaved, &controller, sheet, stored, edited] {
        if (!formRef || !nameRef || !amountRef)
            return;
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
        save(formRef, header, dealId, std::move(*body), onSaved, sheet);
    });
    co_await presentDealEditor(context, form, sheet);
}

QCoro::Task<void> showDealBusinessRecordEditor(QWidget *context, qint64 dealId, std::function<void()> onSaved, bool sheet)
{
    DealsController &controller = deals();
    std::optional<DealDetailModel::BusinessRecordData> record;
    if (controller.dealDetail() && controller.dealDetail()->id == dealId)
        record = controller.dealDetail()->businessRecordData;
    const StoredRecord stored = storedDeal(controller, dealId);
    auto edited = std::make_shared<edit_body::EditedKeys>();
    QVBoxLayout *fields = nullptr;
    EditDrawerHeader *header = nullptr;
    QWidget *form = drawerShell(u"Edit Business Record"_s, {}, fields, header);
    QPointer<QWidget> formRef(form);

    // Owner name, e-mail and number are shown but not sent: nothing here changes them.
    for (const auto &[caption, value] : std::initializer_list<std::pair<QString, std::optional<QString>>>{
             {u"Owner Name"_s, record ? record->name : std::nullopt},
             {u"Owner Email"_s, record ? record->email : std::nullopt},
             {u"Owner Number"_s, record ? record->contact : std::nullopt}}) {
        fields->addWidget(new DrawerFieldLabel(caption));
        auto *shown = new DrawerTextField(QString());
        shown->setText(value.value_or(QString()));
        shown->setEnabled(false);
        fields->addWidget(shown);
    }
    struct Key
    {
        const char16_t *key;
        QString caption;
        std::optional<QString> value;
    };
    const QList<Key> keys{
        {u"business_name", u"Business Name"_s, record ? std::optional<QString>(record->businessName) : std::nullopt},
        {u"status", u"Status"_s, record ? record->status : std::nullopt},
        {u"address", u"Address"_s, record ? record->address : std::nullopt},
        {u"city", u"City"_s, record ? record->city : std::nullopt},
        {u"state", u"State"_s, record ? record->state : std::nullopt},
        {u"country", u"Country"_s, record ? record->country : std::nullopt},
        {u"zip_code", u"ZIP Code"_s, record ? record->zipCode : std::nullopt},
        {u"website_url", u"Website"_s, record ? record->websiteUrl : std::nullopt},
        {u"linkedin_url", u"LinkedIn"_s, record ? record->linkedinUrl : std::nullopt},
        {u"facebook_url", u"Facebook"_s, record ? record->facebookUrl : std::nullopt},
        {u"x_twitter_url", u"Twitter / X"_s, record ? record->xTwitterUrl : std::nullopt},
    };
    auto inputs = std::make_shared<QList<QPointer<DrawerTextField>>>();
    for (const Key &key : keys) {
        // A record without a name is refused: saving "" would wipe it.
        const bool isName = QStringView(key.key) == u"business_name";
        fields->addWidget(new DrawerFieldLabel(key.caption, isName));
        auto *input = new DrawerTextField(u"Enter "_s + key.caption);
        if (isName)
            input->setValidator([](const QString &text) -> std::optional<QString> {
                if (text.trimmed().isEmpty())
                    return u"Please enter business name"_s;
                return std::nullopt;
            });
        input->setText(key.value.value_or(QString()));
        edit_body::markTextEdits(input, *edited, QString::fromUtf16(key.key));
        fields->addWidget(input);
        inputs->append(input);
    }
    fields->addStretch(1);
    QList<QString> keyNames;
    for (const Key &key : keys)
        keyNames.append(QString::fromUtf16(key.key));
    header->setOnSave([formRef, header, inputs, keyNames, dealId, onSaved, sheet, stored, edited] {
        if (!formRef)
            return;
        bool valid = true;
        for (const QPointer<DrawerTextField> &input : *inputs)
            if (input)
                valid = input->validate() && valid;
        if (!valid) {
            customSnackBar(formRef, u"Please fill all required fields"_s, ToastType::failed);
            return;
        }
        // A field the user changed is sent trimmed (a cleared one as ""),
        // every other as the record stores it.
        edit_body::EditBody body(stored, {});
        edit_body::EditBody record = body.nested(u"business_record_data"_s, *edited);
        for (qsizetype i = 0; i < keyNames.size(); ++i)
            record.put(keyNames.at(i), inputs->at(i) ? inputs->at(i)->text().trimmed() : QString());
        body.set(u"business_record_data"_s, record.body());
        save(formRef, header, dealId, std::move(body), onSaved, sheet, true);
    });
    co_await presentDealEditor(context, form, sheet);
}

} // namespace
