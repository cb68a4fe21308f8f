/*
 * Builds the partner filter sheet on top of the filter values held by PartnersController, so the
 * sheet itself stores none of them. Text boxes write each edit straight into the controller and
 * follow it back, while countries are chosen in a picker and kept as one comma-joined text. The
 * buttons and the country field are redrawn from the controller's flags by one refresh, which runs
 * at the end of construction and on each watched change. Applying waits for the controller and
 * then closes the sheet if it still exists.
 */
#include "app/partners/small/partner_filter_sheet.h"

#include "app/business/small/small_page_parts.h"

#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/partners/partners_controller.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/overlay/overlay_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PartnerFilterSheet::PartnerFilterSheet(QWidget *parent) : QWidget(parent), m_ctrl(PartnersController::findOrPut())
{
    setObjectName(u"PartnerFilterSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#PartnerFilterSheet{background:white;border-top-left-radius:16px;border-top-right-radius:16px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(u"Filter Partners"_s);
    title->setStyleSheet(u"font-size:16px;font-weight:600;color:#0F172A;"_s);
    header->addWidget(title);
    header->addStretch(1);
    m_clear = new QPushButton(u"Clear All"_s);
    m_clear->setObjectName(u"partnerFilterClear"_s);
    m_clear->setFlat(true);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_ctrl.clearPartnerFilter(); });
    header->addWidget(m_clear);
    m_apply = new QPushButton(u"Apply"_s);
    m_apply->setObjectName(u"partnerFilterApply"_s);
    connect(m_apply, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto applying = apply(); });
    header->addWidget(m_apply);
    column->addLayout(header);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;border:none;"_s);
    column->addWidget(divider);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *fields = new QVBoxLayout(content);
    fields->setContentsMargins(0, 8, 0, 0);
    // Ties one box to one text of the controller in both directions. `bound` refers to the
    // controller's own member, so the lambdas that capture it by reference stay valid after this
    // helper has returned, for as long as the controller lives.
    const auto field = [&](const QString &caption, const QString &hint, platform::RxString &bound,
                           AppTextField::KeyboardType keyboard = AppTextField::KeyboardType::Text) {
        auto *label = new QLabel(caption);
        label->setStyleSheet(u"color:#334155;font-size:13px;font-weight:600;margin-top:6px;"_s);
        fields->addWidget(label);
        // The kit's text field, as the picker field under them.
        auto *field = new AppTextField(hint);
        // The names come from the caption without its spaces: "Business Name" gives
        // "filterFieldBusinessName" for the field and "filterBusinessName" for the editor inside
        // it. Changing a caption therefore changes both names.
        field->setObjectName(u"filterField"_s + QString(caption).remove(u' '));
        field->editor()->setObjectName(u"filter"_s + QString(caption).remove(u' '));
        field->setKeyboardType(keyboard);
        field->setText(bound());
        // Typing stores the text in the controller, which the watch below reports back. Its
        // comparison finds the same text and leaves the box alone, so an edit isn't written over
        // itself.
        connect(field, &AppTextField::textEdited, this, [&bound](const QString &text) { bound.set(text); });
        // A clear from the controller empties the box too.
        bound.watch(field, [field, &bound] {
            if (field->text() != bound())
                field->setText(bound());
        });
        fields->addWidget(field);
    };
    field(u"Name"_s, u"Enter name"_s, m_ctrl.filterNameController);
    field(u"Business Name"_s, u"Enter business name"_s, m_ctrl.filterBusinessNameController);
    field(u"Email"_s, u"Enter email"_s, m_ctrl.filterEmailController, AppTextField::KeyboardType::Email);
    field(u"Status Count"_s, u"Enter status count"_s, m_ctrl.filterStatusCountController,
          AppTextField::KeyboardType::Number);
    field(u"Type"_s, u"Enter type"_s, m_ctrl.filterTypeController);
    auto *countryLabel = new QLabel(u"Country"_s);
    countryLabel->setStyleSheet(u"color:#334155;font-size:13px;font-weight:600;margin-top:6px;"_s);
    fields->addWidget(countryLabel);
    // The picker field: the chosen names or the grey hint, a down arrow.
    m_country = new CustomPickerField(std::nullopt, u"Select Country"_s, std::nullopt,
                                      [this] { [[maybe_unused]] auto picking = pickCountries(); });
    m_country->setObjectName(u"filterCountry"_s);
    fields->addWidget(m_country);
    fields->addStretch(1);
    scroll->setWidget(content);
    // The sheet's white shows through the scrolled column.
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget switches the content's background fill on, so this has to come after
    // it.
    content->setAutoFillBackground(false);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    column->addWidget(scroll, 1);

    // The country text is watched here too, because the same refresh also fills the country field.
    m_ctrl.isFilterApplied.watch(this, [this] { refreshButtons(); });
    m_ctrl.hasPendingFilterChanges.watch(this, [this] { refreshButtons(); });
    m_ctrl.isApplyingFilters.watch(this, [this] { refreshButtons(); });
    m_ctrl.filterCountries.watch(this, [this] { refreshButtons(); });
    refreshButtons();
}

void PartnerFilterSheet::refreshButtons()
{
    // Both buttons are off only when no filter is applied and nothing is pending. An applied
    // filter alone keeps them on, so it can be cleared without editing a field first.
    const bool enabled = m_ctrl.isFilterApplied() || m_ctrl.hasPendingFilterChanges();
    m_clear->setEnabled(enabled);
    setButtonBusy(m_apply, m_ctrl.isApplyingFilters(), u"Apply"_s);
    // Set after the busy state, so this line decides last. While filters are being applied Apply
    // is off, but Clear All keeps following `enabled`.
    m_apply->setEnabled(enabled && !m_ctrl.isApplyingFilters());
    m_clear->setStyleSheet(enabled ? u"color:#2196F3;"_s : u"color:#94A3B8;"_s);
    m_apply->setStyleSheet(
        enabled ? u"QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;padding:6px 14px;}"_s
                : u"QPushButton{background:#CBD5E1;color:white;border:none;border-radius:6px;padding:6px 14px;}"_s);
    const QString countries = m_ctrl.filterCountries();
    // An empty text is passed as no value, which brings the hint back.
    m_country->setValue(countries.isEmpty() ? std::nullopt : std::optional<QString>(countries));
}

// Reached by presses that no child widget has accepted. Focus outside this sheet is left as it is.
void PartnerFilterSheet::mousePressEvent(QMouseEvent *event)
{
    // A tap beside the fields takes the keyboard focus away.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

QCoro::Task<void> PartnerFilterSheet::apply()
{
    // The sheet can be closed during the wait, so `this` must not be used afterwards without the
    // check.
    const QPointer<PartnerFilterSheet> self(this);
    // The sheet closes once the list has reloaded.
    co_await m_ctrl.applyPartnerFilters();
    if (self)
        closeOwnLayer(self);
}

QCoro::Task<void> PartnerFilterSheet::pickCountries()
{
    const QPointer<PartnersController> ctrl(&m_ctrl);
    UnifiedPickerBottomSheet::Options<QString> options;
    options.searchHint = u"Search Country..."_s;
    // The stored text is split back into names for the preselection: "India,Nepal" marks two rows,
    // and an empty text marks none.
    for (const QString &name : m_ctrl.filterCountries().split(u',', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            options.initialSelectedItems.append(name);
    }
    // These ids use the same hash as the row key handed to the picker below. If one of the two
    // changes, the other must follow, or the preselected ids no longer fit their rows.
    for (const QString &name : std::as_const(options.initialSelectedItems))
        options.initialSelectedIds.append(int(qHash(name)));
    options.onConfirmItems = [ctrl](QList<QString> names) -> QCoro::Task<void> {
        if (ctrl) {
            // Confirming stores the names and marks the filter as changed, which enables Apply;
            // the handler itself starts no reload.
            ctrl->filterCountries.set(names.join(u','));
            ctrl->hasPendingFilterChanges.set(true);
        }
        co_return;
    };
    // Named first: lambdas made inside a co_await would be destroyed twice.
    const auto loadPage = [ctrl](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
        // With the controller gone the page counts as loaded but empty, not as failed.
        co_return LoadResult<QList<QString>>::loaded(ctrl ? ctrl->fetchCountryOptions(page, search) : QList<QString>());
    };
    // The handler for ids does nothing because the names, handled by onConfirmItems above, are
    // what the filter stores.
    auto picking = UnifiedPickerBottomSheet::show<QString>(
        this, [](const QString &name) { return name; }, loadPage, [](const QString &name) { return int(qHash(name)); },
        true, [](QList<qint64>) -> QCoro::Task<void> { co_return; }, u"Select Country"_s, options);
    co_await picking;
}

void showPartnerFilterSheet(QWidget *context)
{
    // Without a window that has an overlay host, no sheet is created at all.
    if (context && platform::OverlayHost::of(context))
        smallPageShowSheet(context, new PartnerFilterSheet, 0.85);
}
