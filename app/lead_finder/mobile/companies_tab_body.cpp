/*
 * Builds the company filter form as a view over the controller's watchable lists and strings.
 * Edits in the fields, on the size chips or in the band sheet go to the controller, and watchers
 * on those same values then refresh the fields, the size chips and the counts on the four section
 * heads. A list field is tied to its list by its label text, and a section to its count by its
 * position, so labels, bindings and section order have to change together.
 */
#include "app/lead_finder/mobile/companies_tab_body.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/mobile/lead_finder_expandable.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/chip_input_field.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Also the colour of the company size chips, which have no exclude side.
const QColor kCompaniesInclude(0x21, 0x96, 0xF3);
const QColor kCompaniesExclude(0xDB, 0x00, 0x00);

// Both pointers are taken by value, so the coroutine frame holds its own copies while the sheet is
// open and can tell afterwards whether the form or the controller has been deleted.
QCoro::Task<void> companiesPickSizes(QPointer<CompaniesTabBody> body, QPointer<FindLeadsController> controller)
{
    const QList<QString> chosen = controller->companySizes();
    auto picking = CustomBottomSheet::showMulti<QString>(
        body, [](const QString &band) { return band; }, CompaniesTabBody::sizeBands(), chosen, u"Company Sizes"_s);
    const std::optional<QList<QString>> picked = co_await std::move(picking);
    // No value leaves the sizes as they are. An empty list is still a value and is applied, which
    // is how unticking each band gets through.
    if (body && controller && picked)
        controller->setCompanySizes(*picked);
}

} // namespace

const QStringList &CompaniesTabBody::sizeBands()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The sheet offers the bands in this order, smallest first.
    static const QStringList bands{u"1-10"_s,   u"11-50"_s,     u"51-200"_s,     u"201-500"_s,
                                   u"501-1000"_s, u"1001-5000"_s, u"5001-10000"_s, u"10001+"_s};
    return bands;
}

CompaniesTabBody::CompaniesTabBody(FindLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"CompaniesTabBody"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    content->setObjectName(u"companiesTabContent"_s);
    // The rule names the widget's object name, so the transparent background does not cascade into
    // the fields inside it.
    content->setStyleSheet(u"#companiesTabContent { background: transparent; }"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(10);

    auto *company = new LeadFinderExpandable(u"Company"_s, QString(), u" applied"_s);
    auto *location = new LeadFinderExpandable(u"Location"_s, QString(), u" applied"_s);
    auto *similar = new LeadFinderExpandable(u"Similar Companies"_s, QString(), u" applied"_s);
    auto *people = new LeadFinderExpandable(u"Languages & Education"_s, QString(), u" applied"_s);
    // refreshCounts() addresses the sections by position: 0 company, 1 location, 2 similar, 3
    // people. A section put in between needs the indexes there changed too.
    m_sections = {company, location, similar, people};

    // The label is more than a caption: addField() looks up the controller's list by it, and
    // field() finds the widget by it later. Changing the wording here alone would leave the field
    // without a list.
    addField(company, u"Industries to Include"_s, u"Add industry"_s, u"e.g. Technology, Finance..."_s, false);
    addField(company, u"Industries to Exclude"_s, u"Add industry"_s, u"e.g. Retail, Agriculture..."_s, true);

    // Company sizes: the chosen bands as chips, or a placeholder.
    auto *sizes = new QWidget;
    auto *sizesColumn = new QVBoxLayout(sizes);
    sizesColumn->setContentsMargins(0, 0, 0, 0);
    sizesColumn->setSpacing(6);
    sizesColumn->addWidget(new SectionLabel(u"Company Sizes"_s));
    // A click outside a chip's close mark opens the band sheet.
    m_sizeCard = new LeadFinderTapFrame([this] { pickCompanySizes(); });
    m_sizeCard->setObjectName(u"companySizeCard"_s);
    m_sizeCard->setStyleSheet(u"#companySizeCard { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"_s);
    auto *cardRow = new QHBoxLayout(m_sizeCard);
    cardRow->setContentsMargins(12, 10, 12, 10);
    // Only the content of this inner widget is replaced when the sizes change; the card around it,
    // with its tap handler, stays.
    m_sizeChips = new QWidget;
    m_sizeChips->setStyleSheet(u"background: transparent;"_s);
    auto *flow = new FlowLayout(m_sizeChips, 8, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    cardRow->addWidget(m_sizeChips, 1);
    sizesColumn->addWidget(m_sizeCard);
    company->addPart(sizes);

    // Revenue: two free text fields, not checked.
    auto *revenue = new QWidget;
    auto *revenueRow = new QHBoxLayout(revenue);
    revenueRow->setContentsMargins(0, 0, 0, 0);
    revenueRow->setSpacing(12);
    // Ties one text field to one controller string in both directions. The captured reference
    // names a member of the controller, not a local of this lambda, so it is still good after the
    // call as long as the controller outlives the field.
    const auto revenueField = [this, revenueRow](const QString &label, platform::RxString &value) {
        auto *holder = new QVBoxLayout;
        holder->setSpacing(6);
        holder->addWidget(new SectionLabel(label));
        auto *field = new AppTextField(u"$"_s);
        field->setKeyboardType(AppTextField::KeyboardType::Number);
        field->setText(value());
        connect(field, &AppTextField::textEdited, this, [&value](const QString &text) { value.set(text); });
        // Carries changes made elsewhere, such as a prefilled ICP, into the field. Text that
        // already matches is not set again, so typing does not write back into the field being
        // edited.
        value.watch(field, [field, &value] {
            if (field->text() != value())
                field->setText(value());
        });
        holder->addWidget(field);
        revenueRow->addLayout(holder, 1);
        return field;
    };
    m_revenueMin = revenueField(u"Revenue Min"_s, controller.revenueMinController);
    m_revenueMax = revenueField(u"Revenue Max"_s, controller.revenueMaxController);
    company->addPart(revenue);

    addField(company, u"Description Keywords (Include)"_s, u"Add keyword"_s, u"e.g. SaaS, AI, cloud..."_s, false);
    addField(company, u"Description Keywords (Exclude)"_s, u"Add keyword"_s, u"e.g. nonprofit, agency..."_s, true);

    addField(location, u"Countries (Include)"_s, u"Add country"_s, u"e.g. United States, India..."_s, false);
    addField(location, u"Countries (Exclude)"_s, u"Add country"_s, u"e.g. China, Russia..."_s, true);
    addField(location, u"Regions (Include)"_s, u"Add region"_s, u"e.g. North America, Europe..."_s, false);
    addField(location, u"Regions (Exclude)"_s, u"Add region"_s, u"e.g. Middle East, Africa..."_s, true);
    addField(location, u"Cities (Include)"_s, u"Add city"_s, u"e.g. New York, San Francisco..."_s, false);
    addField(location, u"Cities (Exclude)"_s, u"Add city"_s, u"e.g. Detroit, Newark..."_s, true);
    addField(location, u"States (Include)"_s, u"Add state"_s, u"e.g. California, Texas..."_s, false);
    addField(location, u"States (Exclude)"_s, u"Add state"_s, u"e.g. Wyoming, Alaska..."_s, true);

    addField(similar, u"Company URLs"_s, u"Add URL"_s, u"e.g. https://www.stripe.com"_s, false);

    addField(people, u"Languages"_s, u"Add language"_s, u"e.g. English, Spanish..."_s, false);
    addField(people, u"Education"_s, u"Add education"_s, u"e.g. Bachelor's, MBA, PhD..."_s, false);

    for (LeadFinderExpandable *section : std::as_const(m_sections))
        column->addWidget(section);
    // Takes up the spare height, so folded sections stay together at the top instead of spreading
    // over the page.
    column->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The callback captures the controller's address and not the form, and hands back what the
    // fetch returns.
    FindLeadsController *reloaded = &m_controller;
    m_refreshList = new AppSmartRefresh(
        scroll, {.guard = this, .refresh = [reloaded] { return reloaded->fetchAndPrefillDefaultIcp(); }});
    outer->addWidget(m_refreshList);

    // The sixteen lists that refreshCounts() adds up. A new list belongs in both places; missing
    // here, its section's number would stay old until another list changed. The two revenue
    // strings are not counted.
    const QList<platform::RxList<QString> *> counted{
        &controller.includeIndustries, &controller.excludeIndustries, &controller.companySizes,
        &controller.keywordsInclude,   &controller.keywordsExclude,   &controller.countriesInclude,
        &controller.countriesExclude,  &controller.regionsInclude,    &controller.regionsExclude,
        &controller.citiesInclude,     &controller.citiesExclude,     &controller.statesInclude,
        &controller.statesExclude,     &controller.companyUrls,       &controller.languages,
        &controller.education};
    for (platform::RxList<QString> *list : counted)
        list->watch(this, [this] { refreshCounts(); });
    // This list has a second watcher because its chips are drawn by the form itself and not by a
    // ChipInputField.
    controller.companySizes.watch(this, [this] { rebuildSizeChips(); });
    // Draws the chips and counts for the values the controller already holds when the form is
    // made.
    rebuildSizeChips();
    refreshCounts();
}

// Makes one chip field, binds it to the controller's list of that label, adds it to the section
// and records it for field(). The exclude flag only picks the colour; which list is used depends
// on the label alone.
ChipInputField *CompaniesTabBody::addField(LeadFinderExpandable *section, const QString &label, const QString &addLabel,
                                           const QString &hint, bool exclude)
{
    FindLeadsController &c = m_controller;
    const std::pair<const char *, platform::RxList<QString> *> bindings[] = {
        {"Industries to Include", &c.includeIndustries},
        {"Industries to Exclude", &c.excludeIndustries},
        {"Description Keywords (Include)", &c.keywordsInclude},
        {"Description Keywords (Exclude)", &c.keywordsExclude},
        {"Countries (Include)", &c.countriesInclude},
        {"Countries (Exclude)", &c.countriesExclude},
        {"Regions (Include)", &c.regionsInclude},
        {"Regions (Exclude)", &c.regionsExclude},
        {"Cities (Include)", &c.citiesInclude},
        {"Cities (Exclude)", &c.citiesExclude},
        {"States (Include)", &c.statesInclude},
        {"States (Exclude)", &c.statesExclude},
        {"Company URLs", &c.companyUrls},
        {"Languages", &c.languages},
        {"Education", &c.education},
    };
    platform::RxList<QString> *list = nullptr;
    for (const auto &[name, bound] : bindings) {
        if (label == QLatin1String(name))
            list = bound;
    }
    // Stops a debug build when a label has no row above, for example after a caption was reworded
    // in the constructor only. The lines below use the list without a further check.
    Q_ASSERT(list);
    ChipInputField::Settings settings;
    settings.sectionLabel = label;
    settings.addLabel = addLabel;
    settings.inputHint = hint;
    settings.color = exclude ? kCompaniesExclude : kCompaniesInclude;
    auto *field = new ChipInputField(settings);
    field->setValues(list->values());
    // The list itself, not a member-function pointer called through this
    // form: GCC's vptr checks read an unloaded `this` on such a call's
    // non-virtual path, so the sanitized build called it on the wrong object.
    field->setOnAdd([list](const QString &text) { FindLeadsController::addListText(*list, text); });
    // The chip's text is the key for removal; one matching entry is taken out of the list, and the
    // watcher below then refills the field.
    field->setOnRemove([list](const QString &text) { list->removeOne(text); });
    // The field is the owner of this watch, as it is the only object the callback touches besides
    // the list.
    list->watch(field, [field, list] { field->setValues(list->values()); });
    section->addPart(field);
    m_fields.append({label, field});
    return field;
}

// Compares the full label, case included, and gives null for one that addField() did not make.
// "Company Sizes" and the revenue labels are therefore not found here.
ChipInputField *CompaniesTabBody::field(const QString &label) const
{
    for (const auto &[name, field] : m_fields) {
        if (name == label)
            return field;
    }
    return nullptr;
}

void CompaniesTabBody::pickCompanySizes()
{
    // Dropping the task object does not cancel a QCoro coroutine: it runs on after this method
    // returns and applies the choice when the sheet closes.
    [[maybe_unused]] auto picking = companiesPickSizes(QPointer<CompaniesTabBody>(this), &m_controller);
}

// Empties the flow and fills it anew, with one chip per chosen band or with the placeholder when
// none is chosen.
void CompaniesTabBody::rebuildSizeChips()
{
    QLayout *flow = m_sizeChips->layout();
    while (QLayoutItem *item = flow->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // A chip's close mark can lead here through removeCompanySize() and the watcher, so
            // the old chip may still be handling its click. It is hidden at once and deleted later
            // by the event loop.
            old->hide();
            old->deleteLater();
        }
        // takeAt() hands over the layout item but not its widget, so the two are released
        // separately.
        delete item;
    }
    const QList<QString> chosen = m_controller.companySizes();
    if (chosen.isEmpty()) {
        auto *placeholder = new QWidget;
        auto *row = new QHBoxLayout(placeholder);
        row->setContentsMargins(0, 0, 0, 0);
        auto *text = new QLabel(u"Select company sizes..."_s);
        text->setObjectName(u"sizePlaceholder"_s);
        text->setStyleSheet(u"color: #9CA3AF; font-size: 13px; background: transparent; border: none;"_s);
        row->addWidget(text, 1);
        QLabel *chevron = app_icon::view(u"arrow_down"_s, 16, QColor(0x6B, 0x72, 0x80));
        chevron->setStyleSheet(u"background: transparent; border: none;"_s);
        row->addWidget(chevron);
        // Lets a click on the placeholder's text or arrow fall through to the card beneath, which
        // opens the band sheet.
        placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
        placeholder->setMinimumWidth(200);
        flow->addWidget(placeholder);
        return;
    }
    // Each chip keeps its own copy of the band for its close mark, since the loop variable is gone
    // by the time it is clicked.
    for (const QString &band : chosen)
        flow->addWidget(leadFinderChip(band, kCompaniesInclude, [this, band] { m_controller.removeCompanySize(band); }));
}

QStringList CompaniesTabBody::sizeChipTexts() const
{
    QStringList texts;
    for (QWidget *chip : m_sizeChips->findChildren<QWidget *>(u"leadFinderChip"_s, Qt::FindDirectChildrenOnly)) {
        // Chips replaced by rebuildSizeChips() remain children until the event loop deletes them;
        // being hidden tells them from the current ones.
        if (!chip->isHidden())
            texts.append(lead_cards::visibleTexts(chip).value(0));
    }
    return texts;
}

QString CompaniesTabBody::sizePlaceholder() const
{
    for (QLabel *label : m_sizeChips->findChildren<QLabel *>(u"sizePlaceholder"_s)) {
        // The rebuild hides the placeholder widget around the label, not the label itself, so the
        // parent has to be asked.
        if (!label->parentWidget()->isHidden())
            return label->text();
    }
    return QString();
}

void CompaniesTabBody::refreshCounts()
{
    const FindLeadsController &c = m_controller;
    // Include and exclude entries count alike: two included industries, one excluded keyword and
    // one size band give 4.
    m_sections.at(0)->setCount(int(c.includeIndustries.size() + c.excludeIndustries.size() + c.companySizes.size() +
                                   c.keywordsInclude.size() + c.keywordsExclude.size()));
    m_sections.at(1)->setCount(int(c.countriesInclude.size() + c.countriesExclude.size() + c.regionsInclude.size() +
                                   c.regionsExclude.size() + c.citiesInclude.size() + c.citiesExclude.size() +
                                   c.statesInclude.size() + c.statesExclude.size()));
    m_sections.at(2)->setCount(int(c.companyUrls.size()));
    m_sections.at(3)->setCount(int(c.languages.size() + c.education.size()));
}
