/*
 * Builds the desktop page that creates a deal and sends it through the shared DealsController. The
 * constructor clears that controller's form, builds inputs that write into it, and hooks up
 * watchers that refill the drop-downs, chips and error marks whenever the shared values or loaded
 * lists change. save() reads the form back, refuses while anything required is empty, builds the
 * request body and awaits createDeal. The page and the controller can each go away during that
 * wait, so both are held through QPointer and tested afterwards.
 */
#include "app/deals/page/add_deal_screen_desktop.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/core/desktop_nav_controller.h"
#include "app/deals/deal_form.h"
#include "app/deals/deals_controller.h"
#include "app/home/controller/company_picker_source.h"
#include "app/home/controller/home_controller.h"
#include "app/home/controller/industry_names.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/overlay_look.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/forms/record_form_page.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

QLabel *sectionTitle(const QString &text)
{
    auto *l = new QLabel(text);
    l->setFont(dtFont(14, 700));
    l->setStyleSheet(u"color:#1B1B1B;margin-top:8px;"_s);
    return l;
}

// Stacks a caption over its input. The box is returned without a parent; the grid it is added to
// hands it to the card, which then owns it together with the field.
QWidget *labelled(const QString &caption, bool required, QWidget *field)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new DrawerFieldLabel(caption, required));
    column->addWidget(field);
    return box;
}

// The header's Save: while a create or an update of a deal runs it is
// disabled, grey, and turns a 16-px spinner in place of its label.
class DealSaveButton : public DtPrimaryButton
{
public:
    // The spinner is a child widget that starts hidden, so it paints over whatever paintEvent
    // draws and needs no drawing code here. Its object name is what saveShowsSpinner() searches
    // for.
    explicit DealSaveButton(std::function<void()> onPressed)
        : DtPrimaryButton(DtGlyph::Check, u"Save"_s, std::move(onPressed))
    {
        m_spinner = new LoadingSpinner(this);
        m_spinner->setObjectName(u"saveSpinner"_s);
        m_spinner->setDiameter(16);
        m_spinner->setColor(QColor(0x47, 0x55, 0x69));
        m_spinner->hide();
    }

    // Disabling the button is what stops further clicks during a request. The spinner is placed
    // again here, and update() forces a repaint because paintEvent chooses its look from m_busy.
    void setBusy(bool busy)
    {
        m_busy = busy;
        setEnabled(!busy);
        m_spinner->setVisible(busy);
        placeSpinner();
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class draws the glyph and label, so while busy it is skipped entirely and only
        // the grey rounded ground is painted under the spinner.
        if (!m_busy) {
            DtPrimaryButton::paintEvent(event);
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE2, 0xE8, 0xF0));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        DtPrimaryButton::resizeEvent(event);
        placeSpinner();
    }

private:
    void placeSpinner()
    {
        // Centres the spinner by halving the space left over: in a 90 by 36 button a 16 by 16
        // spinner lands at x = (90 - 16) / 2 = 37 and y = (36 - 16) / 2 = 10.
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    }

    LoadingSpinner *m_spinner = nullptr;
    bool m_busy = false;
};


} // namespace

AddDealScreenDesktop::AddDealScreenDesktop(const QVariantMap &args, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AddDealScreenDesktop"_s);
    // The controller is looked up first and created only when none is registered, so this page
    // works on the same form values as other users of DealsController.
    m_ctrl = &platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
    if (args.contains(u"contact_id"_s)) {
        m_contactId = args.value(u"contact_id"_s).toLongLong();
        m_contactName = args.value(u"contact_name"_s).toString();
    }
    // A new deal starts from an empty shared form.
    m_ctrl->clearForm();
    // Must come after clearForm(), which starts the form over. The name goes into the shared list
    // and not only into the member, so it appears as a chip and can be removed like any other
    // contact.
    if (!m_contactName.isEmpty())
        m_ctrl->selectedContacts.assignAll({m_contactName});
    // Started without waiting: the page is built at once and the option watchers below fill the
    // drop-downs when answers arrive. The named variable only keeps the compiler quiet about the
    // unused task.
    [[maybe_unused]] auto tags = m_ctrl->fetchAllTags();
    m_ctrl->fetchDealOwners();

    paintPageGround(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);

    // Close is the plain text button of the desktop headers; it leaves at once.
    auto *closeButton = new CustomTextButton(u"Close"_s, [this] { close(); });
    closeButton->setObjectName(u"closeDealButton"_s);
    auto *saveButton = new DealSaveButton([this] { save(); });
    saveButton->setObjectName(u"saveDealButton"_s);
    m_save = saveButton;
    // Busy follows the controller and not this page's m_saving, so a create or update started
    // elsewhere on the shared controller also disables Save here.
    const auto followBusy = [this, saveButton] {
        saveButton->setBusy(m_ctrl && (m_ctrl->isCreating() || m_ctrl->isUpdating()));
    };
    m_ctrl->isCreating.watch(saveButton, followBusy);
    m_ctrl->isUpdating.watch(saveButton, followBusy);
    column->addWidget(new DtListHeader(u"Create New Deal"_s, QString(), {closeButton, saveButton}, this));
    // Sets the starting state by hand, in case a request is already running when the page opens.
    followBusy();

    auto *card = new QWidget;
    // The style sheet selects by this name, which keeps the border and rounded corners off the
    // widgets inside the card.
    card->setObjectName(u"addDealCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#addDealCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *form = new QGridLayout(card);
    form->setContentsMargins(24, 20, 24, 24);
    form->setHorizontalSpacing(24);
    form->setVerticalSpacing(14);
    DealsController *ctrl = m_ctrl;
    // A required choice: its drop-down follows its option list, which may
    // arrive after the page opens, and its value, which marks it after a
    // failed save while it is empty.
    const auto requiredChoice = [this, ctrl](const QString &caption, platform::Rx<std::optional<QString>> *value,
                                             std::function<QStringList()> items, const QString &hint) {
        // The options are read once now for lists that are already loaded; later arrivals come
        // through refill.
        auto *field = new DrawerPickerField<QString>(value->value(), hint, items(),
                                                     [value](const QString &chosen) { value->set(chosen); });
        // Every drop-down watches all the lists, so one helper serves each of them. A change in an
        // unrelated list merely makes the field read its own options again.
        const auto refill = [field, items] { field->setItems(items()); };
        for (auto *list : {&ctrl->dealStages, &ctrl->pipelines, &ctrl->priorities, &ctrl->dealTypes, &ctrl->referralSources})
            list->watch(field, refill);
        ctrl->dealOwnerOptions.watch(field, refill);
        value->watch(field, [this] { refreshMarks(); });
        // refreshMarks() and requiredChoices() work from this list, so its order is the order in
        // which the drop-downs are created below.
        m_required.append({field, value});
        return labelled(caption, true, field);
    };

    // The grid has two columns. A left-hand field uses row as it is and its right-hand neighbour
    // uses row++, so the pair shares a line; titles and full-width fields span both columns and
    // advance at once.
    int row = 0;
    form->addWidget(sectionTitle(u"Basic Information"_s), row++, 0, 1, 2);
    m_name = new DrawerTextField(u"eg: Lifetime opportunity deal"_s, DrawerTextField::KeyboardType::Text,
                                 [](const QString &text) -> std::optional<QString> {
                                     if (text.trimmed().isEmpty())
                                         return u"Deal name is required"_s;
                                     return std::nullopt;
                                 });
    // Each keystroke is copied into the controller because createBody() is given the controller
    // and not the input widgets.
    connect(m_name, &DrawerTextField::textChanged, this, [this](const QString &t) { m_ctrl->dealNameController.set(t); });
    form->addWidget(labelled(u"Deal Name"_s, true, m_name), row, 0);
    form->addWidget(requiredChoice(u"Select Pipeline"_s, &ctrl->selectedPipeline,
                                   [ctrl] { return ctrl->pipelineValueByLabel().keys(); }, u"Select Pipeline"_s),
                    row++, 1);

    form->addWidget(sectionTitle(u"Dependent Properties"_s), row++, 0, 1, 2);
    form->addWidget(requiredChoice(u"Deal Owner"_s, &ctrl->selectedDealOwner,
                                   [ctrl] { return QStringList(ctrl->dealOwnerOptions()); }, u"Search for partners"_s),
                    row, 0);
    form->addWidget(requiredChoice(u"Deal Type"_s, &ctrl->selectedDealType,
                                   [ctrl] { return ctrl->dealTypeValueByLabel().keys(); }, u"Select Deal Type"_s),
                    row++, 1);
    m_amount = new DrawerTextField(u"eg: 2000"_s, DrawerTextField::KeyboardType::Number,
                                   [](const QString &text) -> std::optional<QString> {
                                       if (!deal_form::parseAmount(text).ok)
                                           return deal_form::kAmountError;
                                       return std::nullopt;
                                   });
    connect(m_amount, &DrawerTextField::textChanged, this, [this](const QString &t) { m_ctrl->dealAmountController.set(t); });
    form->addWidget(labelled(u"Amount"_s, false, m_amount), row, 0);
    const QDate today = QDate::currentDate();
    // The pick callback has to update the very field that is still being constructed. The shared
    // holder is empty at first and is filled right after construction; being a QPointer, it turns
    // null if the field is destroyed.
    auto holder = std::make_shared<QPointer<DrawerDateField>>();
    // The range runs from 1 January five years back to 1 January five years ahead: opened during
    // 2030, it offers 1 January 2025 to 1 January 2035.
    m_date = new DrawerDateField(QString(), u"Select Closed Date"_s, today, QDate(today.year() - 5, 1, 1),
                                 QDate(today.year() + 5, 1, 1), [ctrl, holder](QDate picked) {
                                     // The date is kept as text, day first: 5 March 2030 is stored
                                     // as "05-03-2030", and the field then shows that same text.
                                     ctrl->closedDateController.set(picked.toString(u"dd-MM-yyyy"_s));
                                     if (*holder)
                                         (*holder)->setDisplayText(ctrl->closedDateController());
                                 });
    *holder = m_date;
    ctrl->closedDateController.watch(m_date, [this] { refreshMarks(); });
    form->addWidget(labelled(u"Closed Date"_s, true, m_date), row++, 1);
    form->addWidget(requiredChoice(u"Referral Source"_s, &ctrl->selectedReferralSource,
                                   [ctrl] { return ctrl->referralSourceValueByLabel().keys(); }, u"Select Referral Source"_s),
                    row, 0);
    form->addWidget(requiredChoice(u"Deal Stage"_s, &ctrl->selectedDealStage,
                                   [ctrl] { return ctrl->leadStageValueByLabel().keys(); }, u"Select Deal Stage"_s),
                    row++, 1);
    form->addWidget(requiredChoice(u"Priority"_s, &ctrl->selectedPriority, [ctrl] { return ctrl->priorityOptions(); },
                                   u"Select Priority"_s),
                    row++, 0, 1, 2);
    m_tags = new DrawerTextField(u"Select or type to create tags…"_s);
    form->addWidget(labelled(u"Product Tags"_s, false, m_tags), row++, 0, 1, 2);
    m_phone = new PhoneNumberField(u"+91"_s, u"Phone Number"_s);
    form->addWidget(labelled(u"Phone"_s, false, m_phone), row++, 0, 1, 2);

    form->addWidget(sectionTitle(u"Associate deal with"_s), row++, 0, 1, 2);
    // Starts with no options and no hint; refreshCompanies() supplies both at the end of the
    // constructor.
    m_company = new DrawerPickerField<QString>(std::nullopt, QString(), {},
                                              [ctrl](const QString &name) { ctrl->selectedCompany.set(name); });
    m_company->setObjectName(u"dealCompany"_s);
    form->addWidget(labelled(u"Company"_s, false, m_company), row++, 0, 1, 2);
    // The chosen contacts as chips over the search of the others.
    const RecordFormChipBox contactBox = recordFormChipBox(card);
    m_contactChips = contactBox.chips;
    m_contactChipFlow = contactBox.flow;
    // A pick adds to the list instead of replacing a value. The contains() test keeps a name from
    // being listed twice, and the watcher on selectedContacts then rebuilds the chips and the
    // remaining options.
    m_contact = new DrawerPickerField<QString>(std::nullopt, QString(), {}, [ctrl](const QString &name) {
        if (!ctrl->selectedContacts().contains(name))
            ctrl->selectedContacts.add(name);
    });
    m_contact->setObjectName(u"dealContacts"_s);
    contactBox.column->addWidget(m_contact);
    form->addWidget(labelled(u"Contact"_s, false, contactBox.box), row++, 0, 1, 2);
    // row now points past the last field, so this empty row takes the spare height and the fields
    // stay together at the top.
    form->setRowStretch(row, 1);

    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(card);
    useSlimScrollBar(area); // the kit's thin bar, as every desktop page has
    column->addWidget(area, 1);

    // Must be set before the first refreshContacts(), which reads m_home, the contact field and
    // the chip box without checking them. That is also why this block follows the form.
    m_home = &HomeController::ensureRegistered();
    m_home->ensureContactData();
    m_home->allContacts.watch(this, [this] { refreshContacts(); });
    m_home->isAllContactsLoading.watch(this, [this] { refreshContacts(); });
    m_ctrl->selectedContacts.watch(this, [this] { refreshContacts(); });
    refreshContacts();

    CompanyPickerSource &companies = CompanyPickerSource::current();
    if (companies.watch)
        companies.watch(m_company, [this] { refreshCompanies(); });
    refreshCompanies();
    // The lambda captures nothing on purpose. The closure is destroyed at the end of this
    // statement while the coroutine may still be suspended, so a captured value would dangle; a
    // parameter is copied into the coroutine's own frame. The QPointer then tells whether the page
    // still exists after the load.
    if (companies.available())
        [](QPointer<AddDealScreenDesktop> self) -> QCoro::Task<void> {
            co_await CompanyPickerSource::current().ensureLoaded();
            if (self)
                self->refreshCompanies();
        }(this);
}

bool AddDealScreenDesktop::saveShowsSpinner() const
{
    const auto *spinner = m_save->findChild<LoadingSpinner *>(u"saveSpinner"_s);
    // isVisibleTo() asks whether the spinner would show if the button did, so the answer is right
    // even while the page itself is not on screen.
    return spinner && spinner->isVisibleTo(m_save);
}

SearchableDropdownBox *AddDealScreenDesktop::companyField() const
{
    return m_company;
}

// The loaded company names; the chosen one shows only while it is among them.
void AddDealScreenDesktop::refreshCompanies()
{
    const CompanyPickerSource &source = CompanyPickerSource::current();
    // The source's state function may be unset; a default state then stands in for it.
    const CompanyPickerSource::State state = source.state ? source.state() : CompanyPickerSource::State{};
    m_company->setItems(state.names);
    const std::optional<QString> chosen = m_ctrl->selectedCompany();
    m_company->setValue(chosen && state.names.contains(*chosen) ? chosen : std::nullopt);
    m_company->setHint(state.loading && state.names.isEmpty() ? u"Loading companies…"_s
                                                              : u"Type to search for companies"_s);
    // With no names loaded there is nothing to pick, so the field stays off until a refresh brings
    // some.
    m_company->setInteractive(!state.names.isEmpty());
}

QList<DrawerPickerField<QString> *> AddDealScreenDesktop::requiredChoices() const
{
    QList<DrawerPickerField<QString> *> fields;
    for (const RequiredChoice &choice : m_required)
        fields.append(choice.field);
    return fields;
}

QList<AppFilterChip *> AddDealScreenDesktop::contactChips() const
{
    // Only direct children count: the chips are created with m_contactChips as their parent, and
    // this search is how refreshContacts() finds the old ones to delete.
    return m_contactChips->findChildren<AppFilterChip *>(QString(), Qt::FindDirectChildrenOnly);
}

// The loaded contacts' names not chosen yet; the drop-down never shows a
// value of its own, the chosen names stand above it as chips.
void AddDealScreenDesktop::refreshContacts()
{
    QStringList names;
    for (const ContactData &contact : m_home->allContacts())
        names.append(contact.name);
    names = IndustryModel::sortedNames(names);
    const QStringList chosen = m_ctrl->selectedContacts();
    QStringList offered = names;
    // Chosen names leave the options: with Ann, Bob and Cy loaded and Bob chosen, the drop-down
    // offers Ann and Cy. Removing Bob's chip brings him back through the same refresh.
    offered.removeIf([&chosen](const QString &name) { return chosen.contains(name); });
    m_contact->setItems(offered);
    m_contact->setValue(std::nullopt);
    // The test is on names, not on offered: when every loaded contact is already chosen, the list
    // is empty but nothing is being waited for.
    m_contact->setHint(m_home->isAllContactsLoading() && names.isEmpty() ? u"Loading contacts…"_s
                                                                          : u"Search and select contact"_s);
    m_contact->setInteractive(!offered.isEmpty());

    // The chips are deleted at once and built anew from the chosen names, so their order follows
    // selectedContacts.
    qDeleteAll(contactChips());
    for (const QString &name : chosen) {
        // The removal rebuilds the chips, so it waits until the chip's own
        // click has ended.
        auto *chip = new AppFilterChip(name, [this, name] {
            // The timer is tied to the page, so a removal still pending when the page is destroyed
            // is dropped.
            QTimer::singleShot(0, this, [this, name] { m_ctrl->selectedContacts.removeOne(name); });
        }, m_contactChips);
        chip->setObjectName(u"contactChip"_s);
        m_contactChipFlow->addWidget(chip);
    }
    m_contactChips->setVisible(!chosen.isEmpty());
}

void AddDealScreenDesktop::refreshMarks()
{
    // Runs on every change of a required value. Before the first save attempt m_submitted is false
    // and every mark is cleared; after it, a mark goes away as soon as its value is filled.
    for (const RequiredChoice &choice : std::as_const(m_required)) {
        const std::optional<QString> value = choice.value->value();
        choice.field->setError(m_submitted && (!value || value->isEmpty()));
    }
    // The drop-downs' watchers are registered before the date field is created, so it may not
    // exist yet.
    if (m_date)
        m_date->setError(m_submitted && m_ctrl->closedDateController().trimmed().isEmpty());
}

// Reads the controller without a null check, so callers must make sure it is still there, as
// save() does. The choices are listed by hand, apart from m_required: a new required drop-down
// needs a line here too, or it would be marked red without holding back the save.
QStringList AddDealScreenDesktop::missing() const
{
    QStringList out;
    const auto need = [&](const std::optional<QString> &value, const QString &caption) {
        if (!value || value->isEmpty())
            out.append(caption);
    };
    need(m_ctrl->selectedDealOwner(), u"Deal Owner"_s);
    need(m_ctrl->selectedDealStage(), u"Deal Stage"_s);
    need(m_ctrl->selectedPipeline(), u"Pipeline"_s);
    need(m_ctrl->selectedPriority(), u"Priority"_s);
    need(m_ctrl->selectedDealType(), u"Deal Type"_s);
    need(m_ctrl->selectedReferralSource(), u"Referral Source"_s);
    if (m_ctrl->closedDateController().trimmed().isEmpty())
        out.append(u"Closed Date"_s);
    return out;
}

QCoro::Task<void> AddDealScreenDesktop::save()
{
    // One create at a time: a second call while the first awaits its answer returns without doing
    // anything.
    if (m_saving)
        co_return;
    if (!m_ctrl) {
        customSnackBar(this, u"Operation failed"_s, ToastType::failed);
        co_return;
    }
    QPointer<AddDealScreenDesktop> self(this);
    // From the first attempt on, the empty required choices and the empty
    // date are outlined in red; nothing else is said about them.
    m_submitted = true;
    refreshMarks();
    // The single & is deliberate: both validators run, so a bad name and a bad amount are both
    // shown at once, where && would stop at the name.
    const bool valid = m_name->validate() & m_amount->validate();
    if (!valid || !missing().isEmpty())
        co_return;
    QStringList tags;
    // Tags are typed in one field, separated by commas, and blank pieces are dropped: "vip, , new"
    // gives "vip" and "new".
    for (const QString &piece : m_tags->text().split(u','))
        if (!piece.trimmed().isEmpty())
            tags.append(piece.trimmed());
    m_ctrl->selectedTagNames.assignAll(tags);
    deal_form::CreateExtras extras;
    // Dereferencing is allowed here because missing() came back empty, so an owner is set.
    extras.owner = *m_ctrl->selectedDealOwner();
    extras.contacts = m_ctrl->selectedContacts();
    // The contact the page was opened for, while it is still chosen.
    if (m_contactId && extras.contacts.contains(m_contactName))
        extras.contactId = m_contactId;
    // The dial code shown is the one sent.
    extras.phone = deal_form::phoneWithDialCode(m_phone->dialCodeText(), m_phone->number());
    // An exception from createBody() leaves this empty, and the check below then reports the
    // amount error and sends nothing.
    std::optional<platform::OrderedJsonObject> body;
    try {
        body = deal_form::createBody(*m_ctrl, extras);
    } catch (const std::exception &) {
    }
    if (!body) {
        customSnackBar(this, deal_form::kAmountError, ToastType::failed);
        co_return;
    }
    // Set only once every check has passed, so a refused attempt leaves Save usable. Nothing is
    // awaited between the test at the top and this line, so no second call can slip in between.
    m_saving = true;
    // A local guard, since the page and its m_ctrl member may be gone when the answer arrives.
    const QPointer<DealsController> ctrl(m_ctrl);
    auto creating = ctrl->createDeal(*body);
    const bool created = co_await creating;
    // With the page destroyed, no member may be touched, so the coroutine ends here without a
    // message.
    if (!self)
        co_return;
    // Save answers again whatever came back, also when the controller has
    // gone meanwhile.
    m_saving = false;
    if (created) {
        // Shown without the page as context, unlike the failure messages, because the page closes
        // on the next line.
        customSnackBar(u"Deal created successfully"_s, ToastType::success);
        close();
        co_return;
    }
    // The reason is read from the controller, so without it, or with an empty message, the general
    // text is used.
    const QString reason = ctrl ? ctrl->errorMessage() : QString();
    customSnackBar(this, reason.isEmpty() ? u"Operation failed"_s : reason, ToastType::failed);
}

void AddDealScreenDesktop::close()
{
    // Cancels nothing: a create already sent carries on, and save() checks for the page when it
    // resumes.
    closeCurrentPage(this);
}
