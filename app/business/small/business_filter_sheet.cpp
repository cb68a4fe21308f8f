/*
 * Puts controls over the filter values that BusinessController owns and keeps the two in step.
 * Text fields write each edit straight into their filter, while pickers write once a choice is
 * made; either way the filter's watch leads to refresh(), which redraws the buttons and picker
 * texts. Buttons and pickers look the controller up when used, and the coroutines recheck whatever
 * they touch after a wait, as the sheet or controller may have gone meanwhile. Apply waits for the
 * controller before closing the sheet; Clear All does not.
 */
#include "app/business/small/business_filter_sheet.h"

#include "app/business/business_controller.h"
#include "app/business/small/small_page_parts.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/pick_multi.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The registered controller: the sheet holds none, it finds it on every use.
BusinessController *businessFilterController()
{
    // Null when none is registered, so every caller checks first.
    return platform::Locator::instance().tryFind<BusinessController>();
}

} // namespace

BusinessFilter::BusinessFilter(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"BusinessFilter"_s);
    // Without this a plain QWidget subclass doesn't paint the background its style sheet sets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(u"#BusinessFilter{background:white;border-top-left-radius:16px;border-top-right-radius:16px;}"_s);
    // The fields below bind to the controller's own values, so the constructor needs a real object
    // here and not a lookup that may give null.
    BusinessController &c = BusinessController::findOrPut();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto *header = new QHBoxLayout;
    QLabel *title = platform::plainLabel(u"Filter"_s);
    title->setStyleSheet(u"font-size:18px;font-weight:600;color:#0F172A;"_s);
    header->addWidget(title);
    header->addStretch(1);
    m_clear = new QPushButton(u"Clear All"_s);
    m_clear->setObjectName(u"businessFilterClear"_s);
    m_clear->setFlat(true);
    connect(m_clear, &QPushButton::clicked, this, [this] { clearAll(); });
    header->addWidget(m_clear);
    m_apply = new QPushButton(u"Apply"_s);
    m_apply->setObjectName(u"businessFilterApply"_s);
    // refresh() empties the caption while filtering; the minimum width keeps the button from
    // shrinking around its spinner.
    m_apply->setMinimumWidth(72);
    auto *applyRow = new QHBoxLayout(m_apply);
    applyRow->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new LoadingSpinner(m_apply);
    spinner->setObjectName(u"applySpinner"_s);
    spinner->setDiameter(16);
    spinner->setStrokeWidth(2);
    spinner->setColor(Qt::white);
    spinner->hide();
    applyRow->addWidget(spinner, 0, Qt::AlignCenter);
    // A QCoro task starts at once and runs on after its handle is dropped, so the result is held
    // only to quiet the unused-value warning.
    connect(m_apply, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto applying = apply(); });
    header->addWidget(m_apply);
    column->addLayout(header);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(u"businessFilterFields"_s);
    content->setStyleSheet(u"#businessFilterFields{background:white;}"_s);
    auto *fields = new QVBoxLayout(content);
    fields->setContentsMargins(0, 8, 0, 0);
    fields->setSpacing(6);
    const auto caption = [&](const QString &text) {
        QLabel *label = platform::plainLabel(text);
        label->setStyleSheet(u"color:#334155;font-size:13px;font-weight:600;margin-top:6px;"_s);
        fields->addWidget(label);
    };
    // Ties a text field to a filter in both directions. `bound` refers to the controller's own
    // value, so the controller has to outlive the field's connections.
    const auto text = [&](const QString &label, const QString &hint, platform::RxString &bound) {
        caption(label);
        // The kit's text field, as the picker fields under them.
        auto *field = new AppTextField(hint);
        auto *edit = qobject_cast<QLineEdit *>(field->editor());
        // field() finds the editor by this name: "Business Name" becomes "filterBusinessName".
        edit->setObjectName(u"filter"_s + QString(label).remove(u' '));
        field->setText(bound());
        connect(field, &AppTextField::textEdited, this, [&bound](const QString &value) { bound.set(value); });
        // Carries changes made elsewhere into the field. After the user's own typing the texts
        // already match, and the check avoids setting the text again under the cursor.
        bound.watch(field, [field, &bound] {
            if (field->text() != bound())
                field->setText(bound());
        });
        fields->addWidget(field);
        return field;
    };
    // A picker field: the choice or its grey hint and a down arrow; a tap opens the picker.
    const auto picker = [&](const QString &label, const QString &name, const QString &hint, std::function<void()> open) {
        caption(label);
        auto *field = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(open));
        field->setObjectName(name);
        fields->addWidget(field);
        return field;
    };
    text(u"Business Name"_s, u"Your Business Name"_s, c.businessNameFilter);
    text(u"Contact Person"_s, u"eg.abc"_s, c.contactPersonFilter);
    text(u"Email"_s, u"name@norvale.example"_s, c.emailFilter)->setKeyboardType(AppTextField::KeyboardType::Email);
    m_country = picker(u"Country"_s, u"businessFilterCountry"_s, u"Select Country"_s,
                       [this] { [[maybe_unused]] auto picking = pickCountries(); });
    // State and City hand their filter itself to pickMulti(), so there is no result to store here.
    m_state = picker(u"State"_s, u"businessFilterState"_s, u"Select State"_s, [this] {
        if (BusinessController *ctrl = businessFilterController())
            [[maybe_unused]] auto picking =
                pickMulti(this, u"State"_s, BusinessController::stateOptions(), ctrl->stateFilter);
    });
    m_city = picker(u"City"_s, u"businessFilterCity"_s, u"Select City"_s, [this] {
        if (BusinessController *ctrl = businessFilterController())
            [[maybe_unused]] auto picking = pickMulti(this, u"City"_s, BusinessController::cityOptions(), ctrl->cityFilter);
    });
    m_status = picker(u"Status"_s, u"businessFilterStatus"_s, u"Select your Status"_s,
                      [this] { [[maybe_unused]] auto picking = pickStatus(); });
    fields->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    for (platform::RxString *input : {&c.businessNameFilter, &c.contactPersonFilter, &c.emailFilter, &c.stateFilter,
                                      &c.cityFilter, &c.statusFilter})
        input->watch(this, [this] { refresh(); });
    c.countryFilter.watch(this, [this] { refresh(); });
    c.isFiltering.watch(this, [this] { refresh(); });
    // Filters may already be set when the sheet opens, so the present values are drawn once
    // without waiting for a change.
    refresh();
}

// Takes the caption as shown, spaces included. It gives null for a picker's caption: "Country"
// looks for "filterCountry", while that picker is named "businessFilterCountry".
QLineEdit *BusinessFilter::field(const QString &label) const
{
    return findChild<QLineEdit *>(u"filter"_s + QString(label).remove(u' '));
}

// Redraws everything that depends on the filters. With no controller both buttons go off and the
// pickers keep their last texts.
void BusinessFilter::refresh()
{
    BusinessController *c = businessFilterController();
    const bool any = c && c->hasAnyFilterSelected();
    const bool filtering = c && c->isFiltering();
    m_clear->setEnabled(any);
    m_apply->setEnabled(any);
    m_clear->setStyleSheet(any ? u"QPushButton{color:#2196F3;border:none;}"_s : u"QPushButton{color:#94A3B8;border:none;}"_s);
    m_apply->setStyleSheet(
        u"QPushButton{background:%1;color:white;border:none;border-radius:6px;padding:6px 14px;font-weight:600;}"_s.arg(
            any ? u"#2196F3"_s : u"#CBD5E1"_s));
    m_apply->setText(filtering ? QString() : u"Apply"_s);
    if (auto *spinner = m_apply->findChild<LoadingSpinner *>())
        spinner->setVisible(filtering);
    if (!c)
        return;
    // An empty filter becomes "no value", which lets the picker show its grey hint and not a
    // blank.
    const auto show = [](CustomPickerField *field, const QString &value) {
        field->setValue(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
    };
    // Countries are held as a list, unlike the other filters, and are joined for display: two of
    // them read "India, Nepal".
    show(m_country, c->countryFilter.values().join(u", "_s));
    show(m_state, c->stateFilter());
    show(m_city, c->cityFilter());
    show(m_status, c->statusFilter());
}

QCoro::Task<void> BusinessFilter::apply()
{
    // The sheet can be closed while the filter is being applied. This pointer then turns null and
    // the closing step is skipped.
    const QPointer<BusinessFilter> self(this);
    const QPointer<BusinessController> ctrl(businessFilterController());
    if (!ctrl)
        co_return;
    co_await ctrl->applyFilter();
    if (self)
        closeOwnLayer(self);
}

void BusinessFilter::clearAll()
{
    // The reload is the controller's own work and nothing here waits for it, so closing the sheet
    // straight after doesn't disturb it.
    if (BusinessController *ctrl = businessFilterController())
        [[maybe_unused]] auto clearing = ctrl->clearDealFilterAndReload();
    closeOwnLayer(this);
}

QCoro::Task<LoadResult<QStringList>> BusinessFilter::fetchCountryOptions(int page, QString search)
{
    HomeController *home = platform::Locator::instance().tryFind<HomeController>();
    // Thrown inside a coroutine, the error reaches the caller when it awaits the task, not at the
    // call itself.
    if (!home)
        throw std::runtime_error("HomeController not registered. Ensure HomeScreen is loaded first.");
    co_return co_await home->fetchCountryOptions(page, search);
}

QCoro::Task<void> BusinessFilter::pickCountries()
{
    const QPointer<BusinessController> ctrl(businessFilterController());
    if (!ctrl)
        co_return;
    UnifiedPickerBottomSheet::Options<QString> options;
    options.searchHint = u"Search Country..."_s;
    options.initialSelectedItems = ctrl->countryFilter.values();
    // The picker tells items apart by number but countries have only names, so a hash of the name
    // serves as the id. The id function passed to show() must use the same expression, or
    // countries already chosen would not be matched.
    for (const QString &name : std::as_const(options.initialSelectedItems))
        options.initialSelectedIds.append(int(qHash(name)));
    // The names are what gets stored, so the work is done here and the id callback given to show()
    // does nothing. The controller is held by a QPointer because confirming comes long after this
    // setup.
    options.onConfirmItems = [ctrl](QList<QString> names) -> QCoro::Task<void> {
        if (ctrl)
            ctrl->countryFilter.assignAll(names);
        co_return;
    };
    // In Qt 6 QStringList is QList<QString>, so the page of results passes through unconverted.
    const auto load = [](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
        co_return co_await fetchCountryOptions(page, search);
    };
    auto picking = UnifiedPickerBottomSheet::show<QString>(
        this, [](const QString &name) { return name; }, load, [](const QString &name) { return int(qHash(name)); }, true,
        [](QList<qint64>) -> QCoro::Task<void> { co_return; }, u"Select Country"_s, options);
    co_await picking;
}

QCoro::Task<void> BusinessFilter::pickStatus()
{
    const QPointer<BusinessFilter> self(this);
    QList<QString> statuses;
    for (const QString &status : BusinessController::statusOptions())
        statuses.append(status);
    // Capitals are for display only: a status "new" would be listed as "NEW" but come back, and be
    // stored, as "new".
    auto picking = CustomBottomSheet::showSingle<QString>(
        this, [](const QString &status) { return status.toUpper(); }, statuses, u"Select Status"_s);
    const std::optional<QString> chosen = co_await picking;
    // Looked up only after the wait, so no controller pointer is carried across it.
    BusinessController *ctrl = businessFilterController();
    // Closing the picker without a choice, or choosing the status already set, leaves the filter
    // untouched. The order matters, as the last test reads both `chosen` and `ctrl`.
    if (!self || !chosen || !ctrl || *chosen == ctrl->statusFilter())
        co_return;
    ctrl->statusFilter.set(*chosen);
}

// Does nothing for a null context or one without an overlay host. The sheet is created only after
// that check, since it has no parent and would otherwise be left without an owner.
void showBusinessFilterSheet(QWidget *context)
{
    if (context && platform::OverlayHost::of(context))
        smallPageShowSheet(context, new BusinessFilter, 0.8);
}
