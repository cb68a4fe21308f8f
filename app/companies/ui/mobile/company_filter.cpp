/*
 * Builds the filter form for the companies list: a header with Clear All and Apply above a
 * scrolling column of fields, sliders and pickers. The filter values live in the shared
 * CompaniesController, which edits write to directly and whose watched values call refreshButtons
 * to update the buttons and the bounds texts. The way back to the fields runs through m_shows,
 * closures gathered while the rows are built and run by showPicked after a pick or a reset.
 * Pickers that wait on a sheet are coroutines that look again, on waking, whether form and
 * controller still exist.
 */
#include "app/companies/ui/mobile/company_filter.h"

#include "app/companies/companies_controller.h"
#include "app/companies/ui/desktop/company_filter_drawers.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace widget_style;

// The scale texts are shown as given and not worked out from min and max, so a caller that changes
// the range has to change the labels with it.
CustomLabeledRangeSlider::CustomLabeledRangeSlider(FilterRange range, QStringList labels,
                                                   std::function<void(FilterRange)> onChanged, double min, double max,
                                                   int divisions, QColor active, QColor inactive, QWidget *parent)
    : QWidget(parent), m_slider(new RangeSlider(min, max, divisions, this))
{
    m_slider->setTrackLook(6, active, inactive);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_slider->setRange(range);
    column->addWidget(m_slider);
    auto *scale = new QHBoxLayout;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto *text = new QLabel(labels.at(i), this);
        text->setFont(uiFont(11, 500));
        text->setStyleSheet(u"color:#677489;"_s);
        scale->addWidget(text);
        // The stretch goes between neighbours but not after the last label: four labels get three
        // gaps, with the first label at the left edge and the last at the right.
        if (i + 1 < labels.size())
            scale->addStretch(1);
    }
    column->addLayout(scale);
    connect(m_slider, &RangeSlider::moved, this, [this, onChanged](const FilterRange &moved) {
        // The new range is put on the slider before the callback runs, so the thumbs already stand
        // at the value that is handed on. An empty callback is allowed.
        m_slider->setRange(moved);
        if (onChanged)
            onChanged(moved);
    });
}

void CustomLabeledRangeSlider::setRange(const FilterRange &range) { m_slider->setRange(range); }

namespace {

// A key that is missing, null or not a string reads as an empty string, so all of these fall
// through to "name". An object with just "name" set to "North" gives "North"; one with neither key
// gives an empty string.
QString companyFilterBusinessName(const QJsonObject &business)
{
    const QString name = business.value(u"business_name").toString();
    return name.isEmpty() ? business.value(u"name").toString() : name;
}

// Appends a captioned box to rows and returns the box's inner column, into which the caller puts
// the field. Boxes land at the end, so the order of calls is the order of the form.
QVBoxLayout *companyFilterSection(QVBoxLayout *rows, const QString &caption, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(label(caption, box));
    rows->addWidget(box);
    return column;
}

} // namespace

CompanyFilter::CompanyFilter(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CompanyFilter"_s);
    m_ctrl = &CompaniesController::findOrPut();
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    // Asked for as the form opens, so that the names have time to arrive before a tap on Country;
    // pickCountry itself starts no load.
    countries.ensureCountries();
    if (m_ctrl->industries.isEmpty())
        m_ctrl->getIndustries();

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 0);
    page->setSpacing(8);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(u"Filter"_s, this);
    title->setFont(uiFont(18, 700));
    header->addWidget(title);
    header->addStretch();
    m_clear = new QPushButton(u"Clear All"_s, this);
    m_clear->setObjectName(u"clearAll"_s);
    m_clear->setFlat(true);
    m_clear->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;}"
                           "QPushButton:disabled{color:#9CA3AF;}"_s);
    connect(m_clear, &QPushButton::clicked, this, [this] { clear(); });
    header->addWidget(m_clear);
    header->addSpacing(8);
    m_apply = new QPushButton(u"Apply"_s, this);
    m_apply->setObjectName(u"apply"_s);
    // The last rule is more specific than the plain :disabled one, so a button that is both
    // disabled and busy stays blue instead of turning grey.
    m_apply->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;"
                           "padding:6px 14px;font-weight:600;}QPushButton:disabled{background:#D1D5DB;}"
                           "QPushButton[busy=\"true\"]:disabled{background:#2196F3;}"_s);
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    header->addWidget(m_apply);
    page->addLayout(header);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(u"color:#E5E7EB;"_s);
    page->addWidget(rule);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget(scroll);
    m_rows = new QVBoxLayout(m_content);
    m_rows->setContentsMargins(0, 8, 0, 24);
    m_rows->setSpacing(16);
    scroll->setWidget(m_content);
    page->addWidget(scroll, 1);
    // The buttons, m_content and m_rows have to exist by now: buildRows fills the column and ends
    // in refreshButtons, which uses both buttons.
    buildRows();

    CompaniesController &c = *m_ctrl;
    // The filters are watched in groups by type, since a braced list in a range-for needs elements
    // of one type.
    for (auto *rx : {&c.searchQuery, &c.companyNameFilter, &c.websiteFilter, &c.createdFromText, &c.createdToText})
        rx->watch(this, [this] { refreshButtons(); });
    for (auto *rx : {&c.selectedIndustries, &c.selectedSources})
        rx->watch(this, [this] { refreshButtons(); });
    for (auto *rx : {&c.selectedCreatedBy, &c.selectedUpdatedBy, &c.selectedBusinesses})
        rx->watch(this, [this] { refreshButtons(); });
    c.selectedCountry.watch(this, [this] { refreshButtons(); });
    // The bounds are written after the ranges.
    c.maxEmployees.watch(this, [this] { refreshButtons(); });
    c.maxRevenue.watch(this, [this] { refreshButtons(); });
    c.isFiltering.watch(this, [this] { refreshButtons(); });
    refreshButtons();
}

// A lower bound of 50 and an upper one of 500 read "50 - 500".
QString CompanyFilter::employeeBoundsText() const
{
    return QString::number(m_ctrl->minEmployees()) + u" - "_s + QString::number(m_ctrl->maxEmployees());
}

QString CompanyFilter::revenueBoundsText() const
{
    return QString::number(m_ctrl->minRevenue()) + u" - "_s + QString::number(m_ctrl->maxRevenue());
}

void CompanyFilter::refreshButtons()
{
    const bool any = m_ctrl->hasAnyFilterSelected();
    const bool filtering = m_ctrl->isFiltering();
    // A running apply keeps the blue ground under its white spinner.
    if (m_apply->property("busy").toBool() != filtering) {
        // Qt does not match property selectors in a style sheet again when a dynamic property
        // changes; unpolish and polish force it. The test above limits this to real changes, and a
        // property not yet set reads as false.
        m_apply->setProperty("busy", filtering);
        m_apply->style()->unpolish(m_apply);
        m_apply->style()->polish(m_apply);
    }
    setButtonBusy(m_apply, filtering, u"Apply"_s);
    // While a load runs, the enabled state stays as setButtonBusy left it; setting it from the
    // filters here would override that.
    if (!filtering)
        m_apply->setEnabled(any);
    m_clear->setEnabled(any);
    if (m_employeeBounds)
        m_employeeBounds->setText(employeeBoundsText());
    if (m_revenueBounds)
        m_revenueBounds->setText(revenueBoundsText());
}

// Made once when the form opens; a pick and "Clear All" only update the
// fields from the filters (showPicked), so the form keeps its scroll and
// a typed text its focus and caret.
void CompanyFilter::buildRows()
{
    CompaniesController &c = *m_ctrl;
    // Sheets and loads finish later, perhaps after the form or the controller is gone. Guarded
    // pointers turn null when their object is destroyed, so the closures below can test for that.
    QPointer<CompaniesController> ctrl(m_ctrl);
    QPointer<CompanyFilter> self(this);
    const auto text = [&](const QString &caption, const QString &hint, platform::RxString &value) {
        auto *field = new AppTextField(hint);
        field->setObjectName(caption);
        field->setText(value());
        // value refers to the controller's own string and not to a copy, so an edit is in the
        // filter at once. The field is the context object, which ends the connection with it.
        connect(field, &AppTextField::textEdited, field, [&value](const QString &t) { value.set(t); });
        // Text is written back just when it differs. After typing "Acme" the filter already holds
        // "Acme" and the field is left alone; after a reset the filter is empty and the field is
        // blanked.
        m_shows.append([guard = QPointer<AppTextField>(field), &value] {
            if (guard && guard->text() != value())
                guard->setText(value());
        });
        companyFilterSection(m_rows, caption, m_content)->addWidget(field);
    };
    // Takes the member pointer by reference, so one call both fills the member and hands the label
    // to the layout. The label stays blank until refreshButtons, at the end of buildRows, gives it
    // a text.
    const auto bounds = [](QLabel *&label) {
        label = new QLabel;
        label->setFont(uiFont(12, 500));
        label->setStyleSheet(u"color:#4B5563;"_s);
        return label;
    };
    text(u"Company Name"_s, u"Enter company name"_s, c.companyNameFilter);
    text(u"Website"_s, u"Enter website"_s, c.websiteFilter);

    QVBoxLayout *employees = companyFilterSection(m_rows, u"Employees"_s, m_content);
    // The maximum is passed a second time as the number of divisions; over a range that starts at
    // 0 this makes one step one employee.
    auto *employeeSlider = new CustomLabeledRangeSlider(
        {c.employeeRange().first, c.employeeRange().second}, {u"0"_s, u"1k"_s, u"5k"_s, u"10k"_s},
        [ctrl](FilterRange r) { if (ctrl) ctrl->updateRange({r.start, r.end}); }, 0,
        CompaniesController::kMaxEmployees, CompaniesController::kMaxEmployees);
    m_shows.append([guard = QPointer<CustomLabeledRangeSlider>(employeeSlider), ctrl] {
        if (guard && ctrl)
            guard->setRange({ctrl->employeeRange().first, ctrl->employeeRange().second});
    });
    employees->addWidget(employeeSlider);
    employees->addWidget(bounds(m_employeeBounds));

    const auto picker = [&](const QString &caption, const QString &hint, std::function<QString()> shown,
                            std::function<void()> onTap) {
        auto *field = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(onTap));
        field->setObjectName(caption);
        const QPointer<CustomPickerField> guard(field);
        // shown reads the controller through a plain reference, so ctrl has to be found alive
        // before it runs. An empty text is passed on as no value at all rather than as a blank
        // one.
        const auto show = [guard, ctrl, shown] {
            if (!guard || !ctrl)
                return;
            const QString value = shown();
            guard->setValue(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
        };
        // Run once now, as the filters may be set from an earlier opening, and then kept for
        // showPicked.
        show();
        m_shows.append(show);
        companyFilterSection(m_rows, caption, m_content)->addWidget(field);
        return field;
    };
    // A coroutine without captures: what it needs is copied into its frame,
    // so it outlives the tap that started it.
    const auto multi = [](QPointer<CompanyFilter> self, QPointer<CompaniesController> ctrl, QString title,
                          QStringList options, platform::RxList<QString> *target) -> QCoro::Task<void> {
        // With nothing to choose from, no sheet opens; an industry load that succeeds with an
        // empty list ends here too.
        if (options.isEmpty())
            co_return;
        CustomBottomSheet::MultiOptions<QString> sheet;
        sheet.heightFactor = 0.5;
        sheet.onSearch = [options](QString search) -> QCoro::Task<QList<QString>> {
            co_return company_filters::staticOptions(options, 1, search);
        };
        const auto label = [](const QString &s) { return s; };
        const auto picked = co_await CustomBottomSheet::showMulti<QString>(
            self, label, options, target->values(), title, sheet);
        // target points into the controller, so the check of ctrl covers it as well. A sheet that
        // gives no result leaves the filter as it was, while an empty list counts as a result and
        // empties it.
        if (self && ctrl && picked) {
            target->assignAll(*picked);
            self->showPicked();
        }
    };
    // The options load again when a tap finds none; a load that failed says so.
    const auto industries = [](decltype(multi) pick, QPointer<CompanyFilter> self,
                               QPointer<CompaniesController> ctrl) -> QCoro::Task<void> {
        auto loading = ctrl->ensureIndustries();
        const LoadResult<QStringList> loaded = co_await loading;
        if (!self || !ctrl)
            co_return;
        if (!loaded.ok()) {
            PlainSnackBar::show(self, u"Failed to load industries: "_s + loaded.failure());
            co_return;
        }
        auto picking = pick(self, ctrl, u"Select Industry"_s, ctrl->industries.values(), &ctrl->selectedIndustries);
        co_await picking;
    };
    picker(u"Industry"_s, u"Select industry"_s, [&c] { return c.selectedIndustries.values().join(u", "_s); },
           [industries, multi, self, ctrl] {
               // Tested here because the coroutine uses ctrl before its first wait. The returned
               // task is dropped; a QCoro task starts at once and runs on without its handle.
               if (ctrl)
                   industries(multi, self, ctrl);
           });
    picker(u"Country"_s, u"Select Country"_s, [&c] { return c.selectedCountry().value_or(QString()); },
           [self] { if (self) self->pickCountry(); });

    QVBoxLayout *revenue = companyFilterSection(m_rows, u"Annual Revenue"_s, m_content);
    // The cast for the divisions needs kMaxRevenue to fit into an int, so a raised limit has to
    // stay within 2147483647.
    auto *revenueSlider = new CustomLabeledRangeSlider(
        {c.revenueRange().first, c.revenueRange().second}, {u"0"_s, u"1M"_s, u"10M"_s, u"50M"_s, u"100M+"_s},
        [ctrl](FilterRange r) { if (ctrl) ctrl->updateAnnualRange({r.start, r.end}); }, 0,
        double(CompaniesController::kMaxRevenue), int(CompaniesController::kMaxRevenue));
    m_shows.append([guard = QPointer<CustomLabeledRangeSlider>(revenueSlider), ctrl] {
        if (guard && ctrl)
            guard->setRange({ctrl->revenueRange().first, ctrl->revenueRange().second});
    });
    revenue->addWidget(revenueSlider);
    revenue->addWidget(bounds(m_revenueBounds));

    const auto users = [self, ctrl](const QString &title, platform::RxList<QJsonObject> *target) {
        // Returns the tap handler rather than opening the sheet, so one definition serves both
        // user fields. The title is copied, since the outer call is over by the time of a tap.
        return [self, ctrl, title, target] {
            if (!ctrl)
                return;
            UnifiedPickerBottomSheet::Options<QJsonObject> options;
            options.initialSelectedItems = target->values();
            options.onConfirmItems = [self, target](QList<QJsonObject> items) -> QCoro::Task<void> {
                target->assignAll(items);
                if (self)
                    self->showPicked();
                co_return;
            };
            [[maybe_unused]] auto sheet = UnifiedPickerBottomSheet::show<QJsonObject>(
                self, company_filters::partnerDisplay,
                [ctrl](int page, QString search) -> QCoro::Task<ObjectsPage> {
                    co_return ctrl ? co_await ctrl->fetchPartners(page, search) : ObjectsPage::loaded({});
                },
                pickerRecordId, false,
                [](QList<qint64>) -> QCoro::Task<void> { co_return; }, title, options);
        };
    };
    const auto firstLabel = [](const platform::RxList<QJsonObject> &list) {
        return list.isEmpty() ? QString() : company_filters::partnerDisplay(list.values().first());
    };
    picker(u"Created By"_s, u"Select Created By"_s, [&] { return firstLabel(c.selectedCreatedBy); },
           users(u"Select Created By"_s, &c.selectedCreatedBy));
    picker(u"Updated By"_s, u"Select Updated By"_s, [&] { return firstLabel(c.selectedUpdatedBy); },
           users(u"Select Updated By"_s, &c.selectedUpdatedBy));

    // The lower bound reads "After", the upper "Before": the created-on
    // range runs from the first date to the second.
    QVBoxLayout *dates = companyFilterSection(m_rows, u"Created On"_s, m_content);
    auto *pair = new QHBoxLayout;
    pair->setSpacing(12);
    const QDate today = platform::Clock::currentDateTime().date();
    const QDate earliest(2000, 1, 1);
    auto *after = new CommonDatePickerField(u"After"_s, earliest, today);
    after->setObjectName(u"createdAfter"_s);
    after->setText(c.createdFromText());
    after->setOnPicked([self, ctrl, after](const QDate &) {
        if (!ctrl)
            return;
        // The field's text is stored rather than the date passed in, so the filter holds the very
        // string that is shown and that is parsed back as yyyy-MM-dd below. showPicked then moves
        // the first day of "Before".
        ctrl->createdFromText.set(after->text());
        if (self)
            self->showPicked();
    });
    after->setOnClear([self, ctrl] {
        if (ctrl)
            ctrl->createdFromText.set(QString());
        if (self)
            self->showPicked();
    });
    // A text that does not parse, the empty one included, gives an invalid date, and the lower
    // limit falls back to the first day of 2000.
    const QDate from = QDate::fromString(c.createdFromText(), u"yyyy-MM-dd"_s);
    auto *before = new CommonDatePickerField(u"Before"_s, from.isValid() ? from : earliest, today);
    // "Before" starts at the day "After" names.
    m_shows.append([guard = QPointer<CommonDatePickerField>(before), afterGuard = QPointer<CommonDatePickerField>(after),
                    ctrl, earliest] {
        if (!guard || !afterGuard || !ctrl)
            return;
        if (afterGuard->text() != ctrl->createdFromText())
            afterGuard->setText(ctrl->createdFromText());
        if (guard->text() != ctrl->createdToText())
            guard->setText(ctrl->createdToText());
        const QDate start = QDate::fromString(ctrl->createdFromText(), u"yyyy-MM-dd"_s);
        guard->setFirstDate(start.isValid() ? start : earliest);
    });
    before->setObjectName(u"createdBefore"_s);
    before->setText(c.createdToText());
    // No other field depends on the upper date, so showPicked is not needed; the watch on
    // createdToText updates the buttons.
    before->setOnPicked([ctrl, before](const QDate &) { if (ctrl) ctrl->createdToText.set(before->text()); });
    before->setOnClear([ctrl] { if (ctrl) ctrl->createdToText.set(QString()); });
    pair->addWidget(after, 1);
    pair->addWidget(before, 1);
    dates->addLayout(pair);

    picker(u"Source"_s, u"Select source"_s, [&c] { return c.selectedSources.values().join(u", "_s); },
           [multi, self, ctrl] {
               if (ctrl)
                   multi(self, ctrl, u"Select Source"_s, company_filters::sourceNames(), &ctrl->selectedSources);
           });

    picker(u"Business"_s, u"Select Business"_s,
           [&c] {
               QStringList names;
               for (const QJsonObject &b : c.selectedBusinesses)
                   names.append(companyFilterBusinessName(b));
               return names.join(u", "_s);
           },
           [self, ctrl] {
               if (!ctrl)
                   return;
               UnifiedPickerBottomSheet::Options<QJsonObject> options;
               options.searchHint = u"Search Business..."_s;
               options.initialSelectedItems = ctrl->selectedBusinesses.values();
               options.onConfirmItems = [self, ctrl](QList<QJsonObject> items) -> QCoro::Task<void> {
                   if (ctrl)
                       ctrl->selectedBusinesses.assignAll(items);
                   if (self)
                       self->showPicked();
                   // There is no other coroutine keyword in this body, so this line is what makes
                   // the lambda a coroutine that can return a Task.
                   co_return;
               };
               [[maybe_unused]] auto sheet = UnifiedPickerBottomSheet::show<QJsonObject>(
                   self, companyFilterBusinessName,
                   [ctrl](int page, QString search) -> QCoro::Task<ObjectsPage> {
                       co_return ctrl ? co_await ctrl->fetchBusinessOptions(page, search) : ObjectsPage::loaded({});
                   },
                   pickerRecordId, true,
                   [](QList<qint64>) -> QCoro::Task<void> { co_return; }, u"Select Business"_s, options);
           });
    m_rows->addStretch(1);
    refreshButtons();
}

void CompanyFilter::pickCountry()
{
    auto *countries = platform::Locator::instance().tryFind<CountryController>();
    if (!countries)
        return;
    // Loading is tested before emptiness, since a list still on its way may be empty too and would
    // be reported as having no countries.
    if (countries->isLoading()) {
        PlainSnackBar::show(this, u"Loading countries..."_s);
        return;
    }
    const QList<QString> names = countries->countries();
    if (names.isEmpty()) {
        PlainSnackBar::show(this, u"No countries available"_s);
        return;
    }
    // The data comes in as arguments, which are copied into the coroutine frame. Captures would
    // live in the lambda object, and that is gone at the end of this statement while the sheet is
    // still open.
    [](QPointer<CompanyFilter> self, QPointer<CompaniesController> ctrl, QList<QString> names) -> QCoro::Task<void> {
        CustomBottomSheet::SingleOptions<QString> sheet;
        sheet.onSearch = [names](QString search) -> QCoro::Task<QList<QString>> {
            co_return company_filters::staticOptions(names, 1, search);
        };
        const auto label = [](const QString &s) { return s; };
        const auto picked = co_await CustomBottomSheet::showSingle<QString>(
            self, label, names, u"Country"_s, sheet);
        if (self && ctrl && picked) {
            ctrl->selectedCountry.set(*picked);
            self->showPicked();
        }
    }(this, m_ctrl, names);
}

QCoro::Task<void> CompanyFilter::apply()
{
    // The form can go away while the load runs, and its members must not be touched after that, so
    // the rest goes through self.
    QPointer<CompanyFilter> self(this);
    QPointer<CompaniesController> ctrl(m_ctrl);
    co_await ctrl->fetchFilteredCompanies();
    if (!self)
        co_return;
    if (auto *host = platform::OverlayHost::of(self))
        host->closeLayerOf(self);
}

void CompanyFilter::showPicked()
{
    // The closures check their own targets, so one whose field is gone does nothing. as_const
    // keeps the loop from detaching the list.
    for (const std::function<void()> &show : std::as_const(m_shows))
        show();
}

void CompanyFilter::clear()
{
    // The order matters: the filters are emptied first, so the reload comes after the reset and
    // showPicked copies the emptied state into the fields. The form stays open and does not wait
    // for the reload.
    m_ctrl->clearFilterForm();
    m_ctrl->fetchCompanies();
    showPicked();
    refreshButtons();
}

QCoro::Task<void> showCompanyFilterSheet(QWidget *context)
{
    auto *form = new CompanyFilter;
    platform::OverlayHost *host = context ? platform::OverlayHost::of(context) : nullptr;
    if (!host) {
        // The form has no parent yet, so it has to be deleted here when there is no host to take
        // it.
        delete form;
        co_return;
    }
    // Set once from the height at opening: a window 1000 high gives a form 800 high, and int drops
    // any fraction. The sheet's maxHeightFactor repeats the factor, so the two have to be changed
    // together.
    form->setFixedHeight(int(host->window()->height() * 0.8));
    platform::SheetOptions options;
    options.maxHeightFactor = 0.8;
    co_await host->showSheetForResult(form, options);
}
