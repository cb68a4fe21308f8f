/*
 * Shows the mobile page that adds a deal, or edits one when the arguments carry an id. The values
 * live in the shared DealsController: fields and pickers write them there, and watches redraw the
 * page from them. openForm clears and fills those values before the sections are built; when the
 * deal to edit is not held already, loadForEdit reads it and saving stays off until it has. save
 * checks the form, builds a create or edit body and passes it to the controller. finish then
 * closes the page with the result, which openAddDeal hands to its caller.
 */
#include "app/deals/mobile/add_deal_screen.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/form_label.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/core/session_cache.h"
#include "app/deals/deal_form.h"
#include "app/deals/deals_controller.h"
#include "app/home/controller/company_picker_source.h"
#include "app/home/controller/home_controller.h"
#include "app/home/controller/industry_names.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/core/section_load.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;
using namespace widget_style;

// What addPicker needs to build one picker row. The value points at a field of the shared
// controller, which has to outlive the row's construction. Without an error text an empty picker
// is never marked. The task onTap returns is not awaited, so it must report its own failures.
struct AddDealScreen::Choice
{
    QString caption;
    bool required = true;
    platform::Rx<std::optional<QString>> *value = nullptr;
    QString hint;
    std::optional<QString> error;
    std::function<QCoro::Task<void>()> onTap;
};

namespace {

QLabel *addDealCaption(const QString &text, bool required, QWidget *parent)
{
    auto *label = requiredCaptionLabel(text, required, parent);
    label->setFont(uiFont(scaledSp(14), 500));
    label->setStyleSheet(u"color:#677489;"_s);
    return label;
}

QVBoxLayout *addDealSectionColumn(QWidget *section)
{
    auto *column = new QVBoxLayout(section);
    const int inset = qRound(scaledW(12));
    column->setContentsMargins(inset, 0, inset, inset);
    column->setSpacing(6);
    return column;
}

// A light blue chip with the text and a close mark that runs `onRemove`.
QWidget *addDealChip(const QString &text, std::function<void()> onRemove, QWidget *parent)
{
    auto *chip = new QWidget(parent);
    chip->setObjectName(u"chip"_s);
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(u"#chip{background:#E3F2FD;border-radius:14px;}"_s);
    keepPillRound(chip, 14);
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 4, 6, 4);
    row->setSpacing(4);
    auto *label = new QLabel(text, chip);
    label->setFont(uiFont(scaledSp(13), 500));
    label->setStyleSheet(u"color:#1E293B;"_s);
    row->addWidget(label);
    auto *close = new QToolButton(chip);
    close->setObjectName(u"removeChip"_s);
    app_icon::setIcon(close, u"close"_s, 12, QColor(0x67, 0x74, 0x89));
    close->setAutoRaise(true);
    close->setFixedSize(16, 16);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(u"QToolButton{border:none;color:#677489;font-size:11px;}"_s);
    // The callback is queued on the application object, not on the chip, so it still runs when the
    // chip has been deleted in between. It may also run after the page or controller has gone, so
    // it has to guard what it captures.
    QObject::connect(close, &QToolButton::clicked, chip, [onRemove] {
        // The chips are rebuilt by the change.
        QMetaObject::invokeMethod(QCoreApplication::instance(), onRemove, Qt::QueuedConnection);
    });
    row->addWidget(close);
    return chip;
}

// Empties a layout for rebuilding. takeAt hands over the item, and deleting the item does not
// delete its widget, so both need their own removal. The widget goes with deleteLater because the
// rebuild may have been set off by one of its own signals. Nested layouts are not walked; the rows
// built here are widgets.
void addDealClearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

// The page as a layer over the whole window.
class AddDealPageHolder : public QWidget
{
public:
    explicit AddDealPageHolder(AddDealScreen *page)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // Adding the page to the layout makes it a child of the holder, so the page is destroyed
        // with it.
        column->addWidget(page);
    }
    // Asks for the largest size Qt allows a widget, so the room offered decides the page's size
    // and not the form's own hint.
    QSize sizeHint() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
};

} // namespace

// The remainder of a negative number is negative in C++, so it is shifted back into 0 to 4: -7 % 5
// is -2, which becomes 3.
int AddDealScreen::tagColorIndex(int hash)
{
    int index = hash % 5;
    if (index < 0)
        index += 5;
    return index;
}

QColor AddDealScreen::tagColor(const QString &name)
{
    static const std::array<QColor, 5> palette{QColor(0x67, 0x3A, 0xB7), QColor(0x4C, 0xAF, 0x50),
                                               QColor(0x21, 0x96, 0xF3), QColor(0xFF, 0x98, 0x00),
                                               QColor(0x00, 0x96, 0x88)};
    // A hash of the text alone, the same in every run.
    int hash = 0;
    for (QChar c : name)
        hash = hash * 31 + c.unicode();
    // The index always lies within the palette's five entries. An empty name keeps the hash at 0
    // and takes the first colour.
    return palette[size_t(tagColorIndex(hash))];
}

AddDealScreen::AddDealScreen(const QVariantMap &args, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AddDealScreen"_s);
    paintPageGround(this);
    // The controller is shared with the other deal screens and is registered here only when none
    // is yet. The page does not own it, which is why the coroutines below watch it separately from
    // the page.
    m_ctrl = &platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
    m_form = new AppForm(this, AutovalidateMode::Disabled);

    // A missing or null id leaves m_dealId empty, and the page then adds a new deal.
    const QVariant id = args.value(u"id"_s);
    if (id.isValid() && !id.isNull() && id.canConvert<qint64>())
        m_dealId = id.toLongLong();

    m_saveAction = new small_form::SaveAction([this] { save(); }, nullptr, 500);
    m_save = m_saveAction->button();

    CustomAppBar::Params bar;
    bar.title = m_dealId ? u"Edit Deal"_s : u"Add New Deal"_s;
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = {m_saveAction};
    bar.onBackPressed = [this] { finish(QVariant()); };
    auto *appBar = new CustomAppBar(bar, this);

    // Must run before the sections are built, since the text fields and pickers take their first
    // values from the controller. It also decides whether the deal still has to be loaded.
    openForm(args);

    auto *content = new PageGround;
    // The form never shrinks below what it asks for; the page scrolls instead.
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *column = new QVBoxLayout(content);
    const int side = qRound(scaledW(16));
    column->setContentsMargins(side, qRound(scaledH(16)), side, qRound(scaledH(24)));
    column->setSpacing(qRound(scaledH(12)));
    column->addWidget(new SectionCard(u"Basic Information"_s, buildBasic()));
    column->addWidget(new SectionCard(u"Dependent Properties"_s, buildDependent()));
    column->addWidget(new SectionCard(u"Associate deal with"_s, buildAssociate()));
    column->addStretch();

    QScrollArea *scroll = verticalScroll(content);
    scroll->setObjectName(u"formScroll"_s);
    // Wraps the form so that loadForEdit can report a failed load in its place. The callback
    // repeats that load; it holds the page weakly and does nothing on a page that adds a deal.
    m_body = new DtLoadedSection(u"the deal"_s, scroll, [self = QPointer<AddDealScreen>(this)] {
        if (self && self->m_dealId)
            self->loadForEdit(*self->m_dealId);
    });

    topOverBody(this, appBar, m_body);

    // One handler serves all pickers, because refreshPickers redraws every value and error
    // together. Passing the page to watch ties the handler to it, as the controller can live
    // longer.
    for (auto *value : {&m_ctrl->selectedPipeline, &m_ctrl->selectedStatus, &m_ctrl->selectedDealOwner,
                        &m_ctrl->selectedDealType, &m_ctrl->selectedPriority, &m_ctrl->selectedReferralSource,
                        &m_ctrl->selectedDealStage, &m_ctrl->selectedCompany})
        value->watch(this, [this] { refreshPickers(); });
    m_ctrl->closedDateController.watch(this, [this] { refreshPickers(); });
    for (auto *flag : {&m_ctrl->isCreating, &m_ctrl->isUpdating})
        flag->watch(this, [this] { refreshBusy(); });
    m_ctrl->filteredTags.watch(this, [this] { refreshTags(); });
    m_ctrl->newTagText.watch(this, [this] { refreshTags(); });
    m_ctrl->showTagSuggestions.watch(this, [this] { refreshTags(); });
    m_ctrl->selectedTagNames.watch(this, [this] { refreshTags(); });
    m_ctrl->selectedContacts.watch(this, [this] { refreshContacts(); });
    // What the user changes from here on; a deal read later clears it.
    deal_form::markFormEdits(*m_ctrl, this, m_edited);
    // The values filled in by openForm were set before the watches existed, so the page is drawn
    // once by hand here.
    refreshPickers();
    refreshBusy();
    refreshTags();
    refreshContacts();
    // Comes last because loadForEdit uses the save button and the body built above. m_recordLoaded
    // is lowered only on the path where m_dealId is set, so reading the id here is sound.
    if (!m_recordLoaded)
        loadForEdit(*m_dealId);
}

void AddDealScreen::openForm(const QVariantMap &args)
{
    // Not awaited: the page opens at once, and the suggestions are redrawn through the
    // filteredTags watch when the catalogue arrives.
    [[maybe_unused]] auto tags = m_ctrl->fetchAllTags();
    // Every shared field starts over, then takes this page's deal or presets.
    m_ctrl->clearForm();
    // Looks for the deal where it is already held: first among the list rows, then in the open
    // detail, whose id is compared because it may be another deal's. Otherwise the constructor
    // starts a load. m_stored keeps the deal as it was read, for editBody to compare with the
    // form.
    if (m_dealId) {
        if (const auto deal = m_ctrl->getDealById(*m_dealId)) {
            m_ctrl->hydrateFormFromModel(*deal);
            m_stored = deal->stored;
        } else if (m_ctrl->dealDetail() && m_ctrl->dealDetail()->id == *m_dealId) {
            m_ctrl->hydrateFormFromDetail(*m_ctrl->dealDetail());
            m_stored = m_ctrl->dealDetail()->stored;
        } else {
            m_recordLoaded = false;
        }
        // An edit takes everything from its deal, so the contact and partner presets below apply
        // to new deals only.
        return;
    }
    m_fromContactProfile = args.value(u"from_contact_profile"_s).toBool();
    // Keeps "not given" apart from 0: a missing or null argument gives none, while a plain 0 is
    // passed on as an id.
    const auto integer = [&](const QString &key) -> std::optional<qint64> {
        const QVariant value = args.value(key);
        if (!value.isValid() || value.isNull() || !value.canConvert<qint64>())
            return std::nullopt;
        return value.toLongLong();
    };
    m_contactId = integer(u"contact_id"_s);
    m_partnerId = integer(u"partner_id"_s);
    const QVariant name = args.value(u"contact_name"_s);
    // Adds the contact the page was opened for as the first chosen one; clearForm emptied the list
    // above.
    if (name.isValid() && !name.isNull())
        m_ctrl->selectedContacts.add(name.toString());
}

// Reads the deal through a service of its own, not through fetchDealDetail, so the controller's
// open deal, its busy flag and errorMessage stay untouched. Until it succeeds m_recordLoaded is
// false, which keeps the save button off and makes save refuse.
QCoro::Task<void> AddDealScreen::loadForEdit(qint64 id)
{
    QPointer<AddDealScreen> alive(this);
    m_recordLoaded = false;
    refreshBusy();
    const QPointer<DealsController> ctrl(m_ctrl);
    // The temporary service lives until the whole expression has ended, the await included, so the
    // request does not outlast it.
    const ApiResponse response = co_await DealService().getDealById(id);
    if (!alive || !ctrl)
        co_return;
    // Turns an exception from an unreadable body into none, so that it counts as a failed load
    // instead of leaving this coroutine, which nobody awaits.
    const auto read = [](const ApiResponse &answer) -> std::optional<DealDetailModel> {
        try {
            return DealDetailModel::fromBody(answer.body);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    };
    const auto deal = LoadResult<DealDetailModel>::parsed(response, read);
    if (deal.ok()) {
        // The order matters: filling the fields sets off the edit marks, so they are cleared only
        // afterwards. Cleared first, every loaded value would count as changed by the user.
        m_ctrl->hydrateFormFromDetail(deal.value());
        m_stored = deal.value().stored;
        // Filling the form is not an edit.
        m_edited->clear();
        m_recordLoaded = true;
    }
    // Handed over on success too, so a failure shown by an earlier attempt does not stay once the
    // deal has been read.
    m_body->showFailure(failureOf(deal));
    refreshBusy();
}

QWidget *AddDealScreen::buildBasic()
{
    auto *section = new QWidget;
    QVBoxLayout *column = addDealSectionColumn(section);
    column->addWidget(addDealCaption(u"Deal Name"_s, true, section));
    m_name = new AppTextField(u"eg: Lifetime opportunity deal"_s, section);
    m_name->setObjectName(u"dealName"_s);
    m_name->setDecoration(InputDecorations::textFieldDecoration(u"eg: Lifetime opportunity deal"_s));
    m_name->setRadius(8);
    m_name->setText(m_ctrl->dealNameController());
    // A blank name would store a deal without one.
    m_name->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return u"please Enter deal name"_s;
        return std::nullopt;
    });
    connect(m_name, &AppTextField::textEdited, this, [this](const QString &text) { m_ctrl->dealNameController.set(text); });
    // The way back, for changes made elsewhere such as a deal loaded later. Comparing first keeps
    // the user's own typing, which has just gone into the controller, from being written into the
    // field again and moving the cursor.
    m_ctrl->dealNameController.watch(m_name, [this](const QString &text) {
        if (m_name->text() != text)
            m_name->setText(text);
    });
    m_form->addField(m_name);
    column->addWidget(m_name);
    column->addSpacing(qRound(scaledH(8)));

    DealsController *ctrl = m_ctrl;
    // Two of these texts are keys as well as labels: refreshPickers finds the row by its caption
    // "Pipeline", and pickFrom finds the field to write by the title "Select Pipeline". Changing
    // either here alone breaks the link, and the choice is no longer shown or stored. The same
    // holds for the other pickers.
    addPicker(column,
              {u"Pipeline"_s, true, &ctrl->selectedPipeline, u"Select Pipeline"_s, u"Please select pipeline"_s,
               [this] {
                   // The options are passed as a function, not as a list, so that pickOption can
                   // read them again after it has loaded them.
                   return pickOption(u"Select Pipeline"_s, [this] { return m_ctrl->pipelineValueByLabel().keys(); }, &DealsController::fetchPipelines);
               }},
              section);
    // The status is asked for and sent as "status"; an edit starts from the deal's own.
    addPicker(column,
              {u"Status"_s, true, &ctrl->selectedStatus, u"Select Status"_s, u"Please select status"_s,
               [this] { return pickFrom(u"Select Status"_s, {u"Active"_s, u"Inactive"_s, u"On Hold"_s}); }},
              section);
    return section;
}

QWidget *AddDealScreen::buildDependent()
{
    auto *section = new QWidget;
    QVBoxLayout *column = addDealSectionColumn(section);
    DealsController *ctrl = m_ctrl;
    // Owners have a path of their own, since they are plain names in the controller rather than
    // options with a label and a value.
    addPicker(column,
              {u"Deal Owner"_s, true, &ctrl->selectedDealOwner, u"Select Owner"_s, u"Please select deal owner"_s,
               [this] { return pickOwner(); }},
              section);
    addPicker(column,
              {u"Deal Type"_s, true, &ctrl->selectedDealType, u"Select Type"_s, u"Please select deal type"_s,
               [this] {
                   return pickOption(u"Select Type"_s, [this] { return m_ctrl->dealTypeValueByLabel().keys(); }, &DealsController::fetchDealTypes);
               }},
              section);
    addPicker(column,
              {u"Priority"_s, true, &ctrl->selectedPriority, u"Select Priority"_s, u"Please select priority"_s,
               [this] {
                   return pickOption(u"Select Priority"_s, [this] { return m_ctrl->priorityOptions(); }, &DealsController::fetchPriorities);
               }},
              section);
    addPicker(column,
              {u"Referral Source"_s, true, &ctrl->selectedReferralSource, u"Select Source"_s,
               u"Please select referral source"_s,
               [this] {
                   return pickOption(u"Select Source"_s, [this] { return m_ctrl->referralSourceValueByLabel().keys(); }, &DealsController::fetchReferralSources);
               }},
              section);
    addPicker(column,
              {u"Lead Stage"_s, true, &ctrl->selectedDealStage, u"Select Lead Stage"_s, u"Please select lead stage"_s,
               [this] {
                   return pickOption(u"Select Lead Stage"_s, [this] { return m_ctrl->leadStageValueByLabel().keys(); }, &DealsController::fetchDealStages);
               }},
              section);

    column->addWidget(addDealCaption(u"Amount/Value"_s, false, section));
    m_amount = new AppTextField(u"Enter Amount (optional)"_s, section);
    m_amount->setObjectName(u"dealAmount"_s);
    m_amount->setDecoration(InputDecorations::textFieldDecoration(u"Enter Amount (optional)"_s));
    m_amount->setRadius(8);
    m_amount->setKeyboardType(AppTextField::KeyboardType::Number);
    m_amount->setText(m_ctrl->dealAmountController());
    // Uses the same parser whose ok flag decides here, and the same message save shows when no
    // body could be built.
    m_amount->setValidator([](const QString &text) -> std::optional<QString> {
        if (!deal_form::parseAmount(text).ok)
            return deal_form::kAmountError;
        return std::nullopt;
    });
    connect(m_amount, &AppTextField::textEdited, this,
            [this](const QString &text) { m_ctrl->dealAmountController.set(text); });
    // As with the name, the comparison keeps the user's own typing from being written back into
    // the field.
    m_ctrl->dealAmountController.watch(m_amount, [this](const QString &text) {
        if (m_amount->text() != text)
            m_amount->setText(text);
    });
    m_form->addField(m_amount);
    column->addWidget(m_amount);
    column->addSpacing(qRound(scaledH(8)));

    column->addWidget(addDealCaption(u"Closed Date"_s, true, section));
    const QDate today = platform::Clock::currentDateTime().date();
    AppDatePickerField::Settings settings;
    settings.displayText = m_ctrl->closedDateController();
    settings.hint = u"Select Date"_s;
    // The calendar opens on today, but no date is chosen by that: the controller's field stays
    // empty until one is picked, and save then refuses.
    settings.initialDate = QDateTime(today, QTime(0, 0));
    // The range runs in whole years around today but ends on the first day of the last one: on any
    // day in 2025 it is 1 January 2020 to 1 January 2030.
    settings.firstDate = QDateTime(QDate(today.year() - 5, 1, 1), QTime(0, 0));
    settings.lastDate = QDateTime(QDate(today.year() + 5, 1, 1), QTime(0, 0));
    m_date = new AppDatePickerField(settings, section);
    m_date->setObjectName(u"closedDate"_s);
    m_date->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The date is kept as text with day and month padded, so 5 March 2025 becomes "05-03-2025".
    // Setting it redraws the field through the closedDateController watch.
    m_date->setOnPicked([this](const QDateTime &picked) {
        m_ctrl->closedDateController.set(picked.date().toString(u"dd-MM-yyyy"_s));
    });
    column->addWidget(m_date);
    column->addSpacing(qRound(scaledH(8)));

    column->addWidget(addDealCaption(u"Tags"_s, false, section));
    m_tagChips = new QWidget(section);
    m_tagChipFlow = new FlowLayout(m_tagChips, 6, 6);
    m_tagChipFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tagChips);
    m_tagInput = new AppTextField(u"Search tags"_s, section);
    m_tagInput->setObjectName(u"tagInput"_s);
    m_tagInput->setDecoration(InputDecorations::textFieldDecoration(u"Search tags"_s));
    m_tagInput->setRadius(8);
    auto *toggle = new QToolButton;
    toggle->setObjectName(u"tagToggle"_s);
    toggle->setAutoRaise(true);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setStyleSheet(u"QToolButton{border:none;color:#2196F3;font-size:14px;}"_s);
    // Only flips the shared flag; the watch on it rebuilds the suggestions and turns the arrow.
    // Moving the focus to the page takes it away from the tag input.
    connect(toggle, &QToolButton::clicked, this, [this] {
        m_ctrl->showTagSuggestions.set(!m_ctrl->showTagSuggestions());
        setFocus();
    });
    m_tagToggle = toggle;
    m_tagInput->setSuffixWidget(toggle);
    connect(m_tagInput, &AppTextField::textEdited, this, [this](const QString &text) { typeTag(text); });
    column->addWidget(m_tagInput);
    m_suggestions = new QWidget(section);
    m_suggestions->setObjectName(u"tagSuggestions"_s);
    m_suggestions->setAttribute(Qt::WA_StyledBackground);
    m_suggestions->setStyleSheet(u"#tagSuggestions{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
    // Stays empty here; refreshTags fills it anew each time the suggestions are open.
    m_suggestionRows = new QVBoxLayout(m_suggestions);
    m_suggestionRows->setContentsMargins(8, 6, 8, 6);
    m_suggestionRows->setSpacing(2);
    column->addWidget(m_suggestions);
    return section;
}

// Both fields here are optional and are not part of m_pickers, so save does not ask for them.
// refreshPickers updates the company by name, and refreshContacts updates the contacts.
QWidget *AddDealScreen::buildAssociate()
{
    auto *section = new QWidget;
    QVBoxLayout *column = addDealSectionColumn(section);
    column->addWidget(addDealCaption(u"Company"_s, false, section));
    m_company = new CustomPickerField(m_ctrl->selectedCompany(), u"Select Company"_s, std::nullopt,
                                      [this] { pickCompany(); }, section);
    m_company->setObjectName(u"company"_s);
    m_company->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_company);
    column->addSpacing(qRound(scaledH(8)));

    column->addWidget(addDealCaption(u"Associate Contacts"_s, false, section));
    m_contactChips = new QWidget(section);
    m_contactChipFlow = new FlowLayout(m_contactChips, 6, 6);
    m_contactChipFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_contactChips);
    // Starts without a value even when a contact was preset; the constructor's refreshContacts
    // call puts the names in.
    m_contacts = new CustomPickerField(std::nullopt, u"Select contacts to associate"_s, std::nullopt,
                                       [this] { pickContacts(); }, section);
    m_contacts->setObjectName(u"contacts"_s);
    m_contacts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_contacts);
    return section;
}

void AddDealScreen::addPicker(QVBoxLayout *column, const Choice &choice, QWidget *parent)
{
    column->addWidget(addDealCaption(choice.caption, choice.required, parent));
    // Copied because choice is a temporary of the caller and is gone by the time the field is
    // tapped.
    auto onTap = choice.onTap;
    auto *field = new CustomPickerField(choice.value->value(), choice.hint, std::nullopt, [this, onTap] {
        setFocus();
        onTap();
    }, parent);
    field->setObjectName(choice.caption);
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Parks the message on the widget, so refreshPickers can show it once a save was tried with
    // this field empty. An empty text stands for a field that is never marked.
    field->setProperty("errorWhenEmpty", choice.error ? *choice.error : QString());
    // The caption becomes the key that picker, errorOf and refreshPickers look the field up by, so
    // it has to be unique on the page.
    m_pickers.append({choice.caption, field});
    column->addWidget(field);
    column->addSpacing(qRound(scaledH(8)));
}

// Searches the rows made by addPicker; the company is held apart and answered last. An unknown
// caption gives null, so callers must check.
CustomPickerField *AddDealScreen::picker(const QString &caption) const
{
    for (const auto &[name, field] : m_pickers)
        if (name == caption)
            return field;
    return caption == u"Company" ? m_company : nullptr;
}

// Tells the error shown at this moment, so it is empty before the first try to save. The closed
// date is no picker row and is read from its own field; an unknown caption gives an empty text.
QString AddDealScreen::errorOf(const QString &caption) const
{
    if (caption == u"Closed Date")
        return m_date && m_date->textField() ? m_date->textField()->shownError() : QString();
    CustomPickerField *field = picker(caption);
    return field && field->field() ? field->field()->shownError() : QString();
}

// Redraws the pickers and the date from the controller, after any watched change and when save
// sets m_submitted. It only reads the controller, so it cannot set off itself.
void AddDealScreen::refreshPickers()
{
    const QList<std::pair<QString, platform::Rx<std::optional<QString>> *>> values{
        {u"Pipeline"_s, &m_ctrl->selectedPipeline},         {u"Status"_s, &m_ctrl->selectedStatus},
        {u"Deal Owner"_s, &m_ctrl->selectedDealOwner},      {u"Deal Type"_s, &m_ctrl->selectedDealType},
        {u"Priority"_s, &m_ctrl->selectedPriority},         {u"Referral Source"_s, &m_ctrl->selectedReferralSource},
        {u"Lead Stage"_s, &m_ctrl->selectedDealStage},
    };
    for (const auto &[caption, value] : values) {
        CustomPickerField *field = picker(caption);
        if (!field)
            continue;
        const std::optional<QString> chosen = value->value();
        field->setValue(chosen);
        const QString error = field->property("errorWhenEmpty").toString();
        const bool empty = !chosen || chosen->isEmpty();
        // An error needs a try to save, an empty value and a message. A fresh form therefore shows
        // none, and choosing a value removes the error at once, as the change runs this again.
        field->setErrorText(m_submitted && empty && !error.isEmpty() ? std::optional<QString>(error) : std::nullopt);
    }
    if (m_company)
        m_company->setValue(m_ctrl->selectedCompany());
    if (m_date) {
        m_date->setDisplayText(m_ctrl->closedDateController());
        m_date->setErrorText(m_submitted && m_ctrl->closedDateController().isEmpty()
                                 ? std::optional<QString>(u"Please select closed date"_s)
                                 : std::nullopt);
    }
}

// The flags belong to the shared controller, so a change saved from another deal screen also shows
// as busy here. Saving needs the deal to be read as well, since an edit of an unread one would
// start from an empty form.
void AddDealScreen::refreshBusy()
{
    const bool busy = m_ctrl->isCreating() || m_ctrl->isUpdating();
    m_save->setEnabled(!busy && m_recordLoaded);
    m_saveAction->setBusy(busy);
}

// Rebuilds the chips and suggestion rows from scratch on each watched change, so rows hold no
// state of their own and what they show always comes from the controller.
void AddDealScreen::refreshTags()
{
    addDealClearLayout(m_tagChipFlow);
    const QStringList chosen = m_ctrl->selectedTagNames();
    m_tagChips->setVisible(!chosen.isEmpty());
    for (const QString &name : chosen) {
        // The removal is queued and may run after the controller has gone, hence the weak pointer.
        // Taking the name out triggers the watch, which rebuilds the chips.
        m_tagChipFlow->addWidget(addDealChip(name, [ctrl = QPointer<DealsController>(m_ctrl), name] {
            if (ctrl)
                ctrl->selectedTagNames.removeOne(name);
        }, m_tagChips));
    }
    const bool open = m_ctrl->showTagSuggestions();
    app_icon::setIcon(m_tagToggle, open ? u"arrow_up"_s : u"arrow_down"_s, 18, QColor(0x21, 0x96, 0xF3));
    addDealClearLayout(m_suggestionRows);
    m_suggestions->setVisible(open);
    // The old rows are already removed at this point, so closed suggestions keep no widgets.
    if (!open)
        return;
    for (const QJsonObject &tag : m_ctrl->filteredTags()) {
        const QString name = tag.value(u"tag_name").toString();
        auto *row = new QPushButton(m_suggestions);
        row->setObjectName(u"tagRow"_s);
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(u"QPushButton{border:none;text-align:left;padding:4px;}"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(4, 2, 4, 2);
        auto *hash = new QLabel(u"#"_s, row);
        hash->setFixedSize(24, 24);
        hash->setAlignment(Qt::AlignCenter);
        hash->setStyleSheet(u"color:white;font-weight:700;border-radius:6px;background:%1;"_s.arg(tagColor(name).name()));
        line->addWidget(hash);
        auto *text = new QLabel(name, row);
        text->setStyleSheet(u"color:#1E293B;"_s);
        line->addWidget(text, 1);
        // Compares the exact spelling, so a chosen "vip" does not mark a catalogue tag "VIP".
        if (m_ctrl->selectedTagNames().contains(name)) {
            QLabel *check = app_icon::view(u"check"_s, 16, QColor(0x21, 0x96, 0xF3), row);
            check->setObjectName(u"chosenMark"_s);
            line->addWidget(check);
        }
        // A button's size hint comes from its own text and icon, not from a layout placed inside
        // it, so the height is set by hand: the mark takes 24 and the margins 2 + 2, which fits in
        // 34.
        row->setMinimumHeight(34);
        // Queued because chooseTag changes watched fields, and their refresh removes the very row
        // whose click is being handled. With the page as context the call is dropped when the page
        // goes first.
        connect(row, &QPushButton::clicked, this, [this, name] {
            QMetaObject::invokeMethod(this, [this, name] { chooseTag(name); }, Qt::QueuedConnection);
        });
        m_suggestionRows->addWidget(row);
    }
    if (!m_ctrl->newTagText().isEmpty()) {
        // A button reads "&" as the mark of a shortcut key, so without the escape a tag such as
        // "R&D" would lose its ampersand on screen.
        auto *create = new QPushButton(platform::mnemonicSafe(u"Create \"%1\""_s.arg(m_ctrl->newTagText())),
                                       m_suggestions);
        create->setObjectName(u"createTagRow"_s);
        app_icon::setIcon(create, u"plus"_s, 16, QColor(0x21, 0x96, 0xF3));
        create->setFlat(true);
        create->setCursor(Qt::PointingHandCursor);
        create->setStyleSheet(u"QPushButton{border:none;text-align:left;padding:6px;color:#2196F3;font-size:14px;}"_s);
        connect(create, &QPushButton::clicked, this,
                [this] { QMetaObject::invokeMethod(this, [this] { createTypedTag(); }, Qt::QueuedConnection); });
        m_suggestionRows->addWidget(create);
    }
}

// Shows the chosen contacts twice, as removable chips and as one joined text in the picker field,
// for example "A, B". With none chosen the field gets no value, not an empty text.
void AddDealScreen::refreshContacts()
{
    addDealClearLayout(m_contactChipFlow);
    const QStringList chosen = m_ctrl->selectedContacts();
    m_contactChips->setVisible(!chosen.isEmpty());
    for (const QString &name : chosen) {
        m_contactChipFlow->addWidget(addDealChip(name, [ctrl = QPointer<DealsController>(m_ctrl), name] {
            if (ctrl)
                ctrl->selectedContacts.removeOne(name);
        }, m_contactChips));
    }
    m_contacts->setValue(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen.join(u", "_s)));
}

void AddDealScreen::typeTag(const QString &text)
{
    // The input shows what is searched, also when the text comes from elsewhere.
    if (m_tagInput->text() != text)
        m_tagInput->setText(text);
    m_ctrl->tagInputController.set(text);
    m_ctrl->searchTags(text);
    // Typing opens the suggestions even after the user closed them with the arrow. It is set after
    // the search, so the list opens on the new matches.
    m_ctrl->showTagSuggestions.set(true);
}

void AddDealScreen::chooseTag(const QString &name)
{
    // Keeps each name once. The chips rely on that: removeOne takes out a single entry, so a name
    // held twice would stay chosen after its chip was closed.
    if (!m_ctrl->selectedTagNames().contains(name))
        m_ctrl->selectedTagNames.add(name);
    m_ctrl->tagInputController.set(QString());
    m_tagInput->setText(QString());
    // Emptied so that the "Create" row does not offer the same text again when the suggestions are
    // next opened.
    m_ctrl->newTagText.set(QString());
    m_ctrl->showTagSuggestions.set(false);
    setFocus();
}

// Sends no request: the typed name merely joins the chosen ones. The tag is made at saving, by
// save for an edit and by the controller's createDeal for a new deal, so leaving the page creates
// nothing.
void AddDealScreen::createTypedTag()
{
    // A copy is needed, since chooseTag empties newTagText while it works with the name.
    const QString name = m_ctrl->newTagText();
    if (name.isEmpty())
        return;
    chooseTag(name);
}

// Takes its arguments by value because the coroutine stays suspended while the sheet is open, long
// after the tap handler has returned.
QCoro::Task<void> AddDealScreen::pickFrom(QString caption, QStringList items)
{
    // The sheet's title names the field it writes.
    const QList<std::pair<QString, platform::Rx<std::optional<QString>> *>> targets{
        {u"Select Pipeline"_s, &m_ctrl->selectedPipeline},   {u"Select Status"_s, &m_ctrl->selectedStatus},
        {u"Select Owner"_s, &m_ctrl->selectedDealOwner},     {u"Select Type"_s, &m_ctrl->selectedDealType},
        {u"Select Priority"_s, &m_ctrl->selectedPriority},   {u"Select Source"_s, &m_ctrl->selectedReferralSource},
        {u"Select Lead Stage"_s, &m_ctrl->selectedDealStage}, {u"Select Company"_s, &m_ctrl->selectedCompany},
    };
    QPointer<AddDealScreen> alive(this);
    QPointer<DealsController> ctrl(m_ctrl);
    const auto label = [](const QString &text) { return text; };
    const std::optional<QString> picked = co_await CustomBottomSheet::showSingle<QString>(this, label, items, caption);
    // No answer means the sheet was closed without a choice, and the field then keeps its value.
    if (!alive || !ctrl || !picked)
        co_return;
    // A title that is not in the table writes nothing, so a new picker needs its row above.
    for (const auto &[title, value] : targets)
        if (title == caption)
            value->set(*picked);
}

// Opens the sheet at once when the list is already held, so options are requested here only while
// there are none.
QCoro::Task<void> AddDealScreen::pickOption(QString caption, std::function<QStringList()> items,
                                            QCoro::Task<ActionResult> (DealsController::*load)())
{
    // A list still empty is asked for first; a failed load is told instead
    // of an empty sheet.
    if (items().isEmpty()) {
        QPointer<AddDealScreen> alive(this);
        const QPointer<DealsController> ctrl(m_ctrl);
        auto loading = (m_ctrl->*load)();
        const ActionResult loaded = co_await loading;
        if (!alive || !ctrl)
            co_return;
        // Both conditions count: a load can be refused because another one is running, and that
        // one may have filled the list in the meantime. The sheet then opens as usual.
        if (!loaded.ok() && items().isEmpty()) {
            PlainSnackBar::show(this, u"Failed to load options: "_s + loaded.failure());
            co_return;
        }
    }
    co_await pickFrom(caption, items());
}

// Asks for the owners on each tap, unlike the option lists. When that fails but names from an
// earlier load are held, the sheet opens with those, and the failure is told only when there is
// nothing to show.
QCoro::Task<void> AddDealScreen::pickOwner()
{
    QPointer<AddDealScreen> alive(this);
    const QPointer<DealsController> ctrl(m_ctrl);
    auto loading = m_ctrl->fetchDealOwners();
    const ActionResult loaded = co_await loading;
    if (!alive || !ctrl)
        co_return;
    // "No data found" only after a load that worked.
    if (!loaded.ok() && m_ctrl->dealOwnerOptions.isEmpty()) {
        PlainSnackBar::show(this, u"Failed to load owners: "_s + loaded.failure());
        co_return;
    }
    if (m_ctrl->dealOwnerOptions.isEmpty()) {
        PlainSnackBar::show(this, u"No data found"_s);
        co_return;
    }
    co_await pickFrom(u"Select Owner"_s, m_ctrl->dealOwnerOptions());
}

QCoro::Task<void> AddDealScreen::pickCompany()
{
    const CompanyPickerSource &source = CompanyPickerSource::current();
    if (!source.available()) {
        PlainSnackBar::show(this, u"No companies found"_s);
        co_return;
    }
    QPointer<AddDealScreen> alive(this);
    co_await source.ensureLoaded();
    if (!alive)
        co_return;
    // Read after the wait, so it describes the finished attempt. It can still say loading, and
    // that is tested first, because an empty list means "none" only when no load runs and none has
    // failed.
    const CompanyPickerSource::State state = source.state();
    if (state.loading)
        PlainSnackBar::show(this, u"Loading companies..."_s);
    else if (!state.error.isEmpty())
        PlainSnackBar::show(this, u"Failed to load companies"_s);
    else if (state.names.isEmpty())
        PlainSnackBar::show(this, u"No companies found"_s);
    else
        co_await pickFrom(u"Select Company"_s, state.names);
}

QCoro::Task<void> AddDealScreen::pickContacts()
{
    QPointer<AddDealScreen> alive(this);
    const QPointer<DealsController> ctrl(m_ctrl);
    HomeController &home = HomeController::ensureRegistered();
    QPointer<HomeController> homeRef(&home);
    // Loads only when nothing is held and no load is running; during a running one the page goes
    // on with what is there now instead of waiting.
    if (home.allContacts.isEmpty() && !home.isLoading())
        co_await home.getContactData();
    // Home is a reference, so its controller is checked as well before the lines below read from
    // it.
    if (!alive || !homeRef || !ctrl)
        co_return;
    QStringList names;
    // The device's contact book is only a fallback for an empty contact list; names of the two are
    // never mixed.
    if (!home.allContacts.isEmpty()) {
        for (const ContactData &contact : home.allContacts())
            names.append(contact.name.trimmed());
    } else {
        for (const platform::DeviceContact &contact : home.contactBook())
            names.append(contact.displayName.trimmed());
    }
    names = IndustryModel::sortedNames(names);
    // A failed load of the contacts is told as such, never as none.
    if (names.isEmpty() && home.allContactsLoadError()) {
        const QString reason = *home.allContactsLoadError();
        PlainSnackBar::show(this, reason.isEmpty() ? u"Failed to load contacts"_s : u"Failed to load contacts: "_s + reason);
        co_return;
    }
    if (names.isEmpty()) {
        PlainSnackBar::show(this, u"No contacts available"_s);
        co_return;
    }
    const auto label = [](const QString &text) { return text; };
    // The current choice is passed in, so the sheet starts from it and returns the complete new
    // selection.
    const std::optional<QStringList> picked = co_await CustomBottomSheet::showMulti<QString>(
        this, label, names, m_ctrl->selectedContacts(), u"Select Contacts"_s);
    if (!alive || !ctrl || !picked)
        co_return;
    // Replaces the whole list, so names unticked in the sheet drop out; confirming with none
    // ticked clears it.
    m_ctrl->selectedContacts.assignAll(*picked);
}

// Returns true only when the deal was stored. Every refusal leaves the page open with the entered
// values, so the user can correct them and save again.
QCoro::Task<bool> AddDealScreen::save()
{
    if (m_ctrl->isCreating() || m_ctrl->isUpdating() || !m_recordLoaded)
        co_return false;
    QPointer<AddDealScreen> alive(this);
    QPointer<DealsController> ctrl(m_ctrl);
    // Set before the refresh, which shows missing choices only after a try to save. It stays set,
    // so the marks follow later changes.
    m_submitted = true;
    refreshPickers();
    // Runs before the picker check decides anything, so errors of text fields and of pickers
    // appear together at the first try.
    const bool valid = m_form->validate();
    const auto chosen = [](const std::optional<QString> &value) { return value && !value->isEmpty(); };
    // The owner may be missing when the page was opened from a contact's profile, because it is
    // then taken from the partner ids below.
    const bool complete = chosen(m_ctrl->selectedPipeline()) && chosen(m_ctrl->selectedStatus())
        && (m_fromContactProfile || chosen(m_ctrl->selectedDealOwner()))
        && chosen(m_ctrl->selectedDealType()) && chosen(m_ctrl->selectedPriority())
        && chosen(m_ctrl->selectedReferralSource()) && chosen(m_ctrl->selectedDealStage())
        && !m_ctrl->closedDateController().trimmed().isEmpty();
    if (!valid || !complete)
        co_return false;

    deal_form::CreateExtras extras;
    const qint64 sessionPartner = SessionCache::partnerId;
    if (m_fromContactProfile) {
        // The page's own partner comes first, then the session's, where 0 stands for none. With
        // partner_id 12 and session partner 5 the owner is 12 and partnerId is 5; with neither,
        // the owner is sent as an empty value and partnerId stays unset.
        const std::optional<qint64> owner = m_partnerId ? m_partnerId
                                                        : (sessionPartner != 0 ? std::optional<qint64>(sessionPartner)
                                                                               : std::nullopt);
        extras.owner = owner ? platform::OrderedJsonValue(*owner) : platform::OrderedJsonValue();
        if (sessionPartner != 0)
            extras.partnerId = sessionPartner;
    } else {
        // Reading the optional is sound here: on this branch the check above has required a chosen
        // owner.
        extras.owner = *m_ctrl->selectedDealOwner();
    }
    extras.contactId = m_contactId;
    extras.contacts = m_ctrl->selectedContacts();
    extras.status = m_ctrl->selectedStatus();
    // Only edits make their tags here. For a new deal the controller's createDeal does it and adds
    // the ids to the body itself.
    if (m_dealId) {
        // An edit sends tags only when some are chosen, the new ones created first.
        extras.withTagIds = !m_ctrl->selectedTagNames.isEmpty();
        if (extras.withTagIds) {
            auto creatingTags = m_ctrl->ensureTagsCreated();
            const ActionResult tagsMade = co_await creatingTags;
            // Either may have gone during the wait; the body below is built from the controller
            // and the message is shown on the page, so both are needed.
            if (!alive || !ctrl)
                co_return false;
            if (!tagsMade.ok()) {
                PlainSnackBar::show(this, tagsMade.failure().isEmpty() ? u"The new tags could not be created"_s
                                                                       : tagsMade.failure());
                co_return false;
            }
        }
    }
    // A new deal sends the whole form; an edit what the user changed over the stored deal.
    std::optional<platform::OrderedJsonObject> created;
    std::optional<edit_body::EditBody> edited;
    // Reading the form into a body can throw. That is told on the page and nothing is sent for the
    // deal, though new tags of an edit exist by then; a later try finds them in the catalogue.
    try {
        if (m_dealId)
            edited = deal_form::editBody(*m_ctrl, extras, m_stored, *m_edited);
        else
            created = deal_form::createBody(*m_ctrl, extras);
    } catch (const std::exception &) {
        PlainSnackBar::show(this, u"Operation failed"_s);
        co_return false;
    }
    // The builders return no body, without throwing, for an amount they cannot use; the user gets
    // the same message as under the field.
    if (!created && !edited) {
        PlainSnackBar::show(this, deal_form::kAmountError);
        co_return false;
    }
    bool saved = false;
    QString reason;
    // An update returns its reason with the result, while a create returns only true or false and
    // leaves the reason in errorMessage, which is read further down.
    if (edited) {
        auto updating = m_ctrl->updateDeal(*m_dealId, std::move(*edited));
        const ActionResult updated = co_await updating;
        saved = updated.ok();
        reason = updated.failure();
    } else {
        auto creating = m_ctrl->createDeal(*created);
        saved = co_await creating;
    }
    // The page was closed during the request. The outcome is still returned, but nothing can be
    // shown or closed any more.
    if (!alive)
        co_return saved;
    if (saved) {
        // Closing may destroy the page, so no member is used after this call.
        finish(true);
        co_return true;
    }
    if (reason.isEmpty() && ctrl)
        reason = ctrl->errorMessage();
    PlainSnackBar::show(this, reason.isEmpty() ? u"Operation failed"_s : reason);
    co_return false;
}

// Closes the page in whichever way it was opened. When it lies in an overlay layer, that layer
// closes and the result goes to the waiting openAddDeal; otherwise the router steps back with it.
// The back arrow passes an invalid value, which reads as not saved.
void AddDealScreen::finish(const QVariant &result)
{
    if (auto *host = platform::OverlayHost::of(this); host && host->closeLayerOf(this, result))
        return;
    if (platform::Router *router = platform::Router::instance())
        router->back(result);
}

namespace DealScreens {

QCoro::Task<bool> openAddDeal(QWidget *context, QVariantMap args)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    // Checked before the page is created, so without a host nothing is left behind. The caller
    // gets false, as for a page closed without saving.
    if (!host)
        co_return false;
    platform::DialogOptions options;
    options.margin = 0;
    // A tap beside the page must not close it, since the entered values would be lost.
    options.barrier.dismissible = false;
    options.durationMs = 0; // a page shows at once
    auto *holder = new AddDealPageHolder(new AddDealScreen(args));
    const QVariant result = co_await host->showDialogForResult(holder, options);
    // finish passes true only after a successful save; the invalid value from the back arrow
    // converts to false.
    co_return result.toBool();
}

} // namespace DealScreens
