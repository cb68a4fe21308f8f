/*
 * Edits the controller's filter values in place: the text boxes write while the user types, the
 * pickers when a choice is made, and watches on the same values carry changes back to the widgets.
 * The header buttons and the two picker boxes are redrawn from controller state by refresh().
 * Applying waits for the controller and then closes the sheet, while clearing leaves it open. The
 * coroutines hold QPointers, as the sheet or the controller may be gone when they resume.
 */
#include "app/teams/mobile/team_filter_sheet.h"

#include "app/lists/sheets/custom_picker_field.h"

#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/text/plain_labels.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString teamFilterHeaderStyle(bool enabled, bool filled)
{
    if (filled)
        return enabled ? u"QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;padding:6px 14px;"
                         "font-weight:600;}"_s
                       : u"QPushButton{background:#CBD5E1;color:white;border:none;border-radius:6px;padding:6px 14px;"
                         "font-weight:600;}"_s;
    return enabled ? u"QPushButton{background:transparent;color:#2196F3;border:none;font-weight:600;padding:6px 8px;}"_s
                   : u"QPushButton{background:transparent;color:#94A3B8;border:none;font-weight:600;padding:6px 8px;}"_s;
}

// A country is picked by its name; the picker keys its rows by a number.
int teamFilterCountryKey(const QString &name)
{
    // The mask drops the sign bit, so the key is never negative: a hash of 0x80000005 becomes 5. A
    // name gives the same key each time within a run, so the ids preselected in pickCountries
    // agree with those idOf gives the loaded rows.
    return int(qHash(name) & 0x7fffffff);
}

// Turns the stored text back into names, trimming them and skipping blank parts: "Spain, ,France "
// gives "Spain" and "France". Splitting an empty text yields one empty part, so no choice gives an
// empty list.
QStringList teamFilterCountryNames(const QString &joined)
{
    QStringList names;
    for (const QString &part : joined.split(u','))
        if (!part.trimmed().isEmpty())
            names.append(part.trimmed());
    return names;
}

QCoro::Task<LoadResult<QList<QString>>> teamFilterCountryPage(QPointer<TeamsController> ctrl, int page, QString search)
{
    // With the controller gone this reports a loaded page without rows, not a failed load.
    co_return LoadResult<QList<QString>>::loaded(ctrl ? QList<QString>(ctrl->fetchCountryOptions(page, search))
                                                      : QList<QString>());
}

QCoro::Task<void> teamFilterTakeCountries(QPointer<TeamsController> ctrl, QList<QString> names)
{
    // Stored with bare commas, the form teamFilterCountryNames splits again. An empty pick stores
    // an empty text, which refresh() shows as the hint.
    if (ctrl)
        ctrl->selectedCountries.set(names.join(u','));
    co_return;
}

// Filters the given names without going back to the controller. Case and outer spaces of the
// search don't count, so " an" finds "Bank"; a blank search matches every name. The parameters are
// values, so the coroutine owns what it reads.
QCoro::Task<QList<QString>> teamFilterBusinessSearch(QStringList names, QString search)
{
    QList<QString> found;
    for (const QString &name : names)
        if (name.contains(search.trimmed(), Qt::CaseInsensitive))
            found.append(name);
    co_return found;
}

} // namespace

TeamFilterSheet::TeamFilterSheet(QWidget *parent) : QWidget(parent), m_ctrl(TeamsController::findOrPut())
{
    setObjectName(u"TeamFilterSheet"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 12, 16, 12);
    auto *title = new QLabel(u"Filter Teams"_s);
    title->setStyleSheet(u"font-size:17px;font-weight:600;color:#1B1B1B;"_s);
    head->addWidget(title);
    head->addStretch();
    m_clear = new QPushButton(u"Clear All"_s);
    m_clear->setObjectName(u"teamFilterClear"_s);
    connect(m_clear, &QPushButton::clicked, this, [this] { clearAll(); });
    head->addWidget(m_clear);
    m_apply = new QPushButton(u"Apply"_s);
    m_apply->setObjectName(u"teamFilterApply"_s);
    // QCoro starts a task at the call and lets it run on after the Task object is gone, so the
    // handler can drop it when it returns.
    connect(m_apply, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto applying = apply(); });
    head->addWidget(m_apply);
    outer->addLayout(head);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E5E7EB;"_s);
    outer->addWidget(divider);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(6);
    const auto caption = [column](const QString &text) {
        auto *label = new QLabel(text);
        label->setStyleSheet(u"color:#374151;font-size:13px;font-weight:500;"_s);
        column->addWidget(label);
    };
    // Makes one captioned text box tied both ways to a controller value. `bound` refers to the
    // controller's own member, so the lambdas below may keep the reference after this helper
    // returns, for as long as the controller lives.
    const auto text = [&](const QString &label, const QString &hint, platform::RxString &bound, bool numeric) {
        caption(label);
        // The kit's one-line text field, as the picker fields under them.
        auto *edit = new AppTextField(hint);
        // Spaces are taken out for the object name only: "Status Count" becomes
        // "teamFilterFieldStatusCount", while m_fields keeps the label as written.
        edit->setObjectName(u"teamFilterField"_s + QString(label).remove(u' '));
        // Filled before the edit signal is connected, so seeding the box can't write back to the
        // controller.
        edit->setText(bound());
        if (numeric)
            edit->setKeyboardType(AppTextField::KeyboardType::Number);
        connect(edit, &AppTextField::textEdited, this, [&bound](const QString &value) { bound.set(value); });
        // A clear from the controller empties the box too.
        bound.watch(edit, [edit, &bound] {
            // Typing sets the value this watch follows. The comparison keeps the box from being
            // rewritten with the text it already holds, which would disturb the caret.
            if (edit->text() != bound())
                edit->setText(bound());
        });
        // The cast gives null if the editor isn't a QLineEdit, and field() then returns null for
        // that label.
        m_fields.append({label, qobject_cast<QLineEdit *>(edit->editor())});
        column->addWidget(edit);
        column->addSpacing(6);
    };
    text(u"Name"_s, u"Enter name"_s, m_ctrl.filterNameController, false);
    text(u"Business Name"_s, u"Enter Business"_s, m_ctrl.filterBusinessNameController, false);
    text(u"Email"_s, u"Enter email"_s, m_ctrl.filterEmailController, false);
    text(u"Status Count"_s, u"Enter status count"_s, m_ctrl.filterStatusCountController, true);
    // A box with a down arrow that opens its picker.
    const auto box = [&](const QString &label, const QString &name, const QString &hint, std::function<void()> onTap) {
        caption(label);
        auto *picker = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(onTap));
        picker->setObjectName(name);
        column->addWidget(picker);
        column->addSpacing(6);
        return picker;
    };
    m_country = box(u"Country"_s, u"teamFilterCountry"_s, u"Select Country"_s,
                    [this] { [[maybe_unused]] auto picking = pickCountries(); });
    m_business = box(u"Business"_s, u"teamFilterBusiness"_s, u"Select Business"_s,
                     [this] { [[maybe_unused]] auto picking = pickBusinesses(); });
    // Several chosen names can be longer than the box: they scroll sideways.
    m_business->setScrollsSideways(true);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // These come after the buttons and picker boxes have been made, since refresh() uses all four
    // without a null test. The closing call draws the state the controller already holds.
    m_ctrl.isFilterApplied.watch(this, [this] { refresh(); });
    m_ctrl.hasFilterChanges.watch(this, [this] { refresh(); });
    m_ctrl.isApplyingFilters.watch(this, [this] { refresh(); });
    m_ctrl.selectedCountries.watch(this, [this] { refresh(); });
    m_ctrl.selectedFilterBusinesses.watch(this, [this] { refresh(); });
    refresh();
}

// Only focus inside this sheet is cleared; a focused widget elsewhere keeps it. Presses that a
// child accepts don't come up to this handler.
void TeamFilterSheet::mousePressEvent(QMouseEvent *event)
{
    // A tap beside the fields takes the keyboard focus away.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// Looks a text box up by its caption, spaces included, so "Status Count" matches and "StatusCount"
// doesn't. Gives null for an unknown label, and for "Country" and "Business", which are picker
// boxes and aren't in m_fields.
QLineEdit *TeamFilterSheet::field(const QString &label) const
{
    for (const auto &[name, edit] : m_fields)
        if (name == label)
            return edit;
    return nullptr;
}

void TeamFilterSheet::refresh()
{
    // Either flag is enough: a filter already in force can be cleared without first being edited,
    // and fresh edits can be cleared before they are applied.
    const bool enabled = m_ctrl.isFilterApplied() || m_ctrl.hasFilterChanges();
    m_clear->setEnabled(enabled);
    m_clear->setStyleSheet(teamFilterHeaderStyle(enabled, false));
    setButtonBusy(m_apply, m_ctrl.isApplyingFilters(), u"Apply"_s);
    // Set after setButtonBusy, so this line decides whether the button can be pressed. During an
    // apply it is disabled, which stops a second run, but the style below follows `enabled` alone
    // and stays blue.
    m_apply->setEnabled(enabled && !m_ctrl.isApplyingFilters());
    m_apply->setStyleSheet(teamFilterHeaderStyle(enabled, true));
    // An empty choice shows the field's grey hint.
    const auto show = [](CustomPickerField *picker, const QString &value) {
        picker->setValue(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
    };
    show(m_country, m_ctrl.selectedCountries());
    show(m_business, m_ctrl.selectedFilterBusinesses.values().join(u", "_s));
}

// The sheet closes once the controller's task ends, with no look at the outcome. `self` is tested
// after the wait because the user may have dismissed the sheet meanwhile, and `this` would then
// dangle.
QCoro::Task<void> TeamFilterSheet::apply()
{
    const QPointer<TeamFilterSheet> self(this);
    co_await m_ctrl.applyTeamFilters();
    if (self)
        CustomBottomSheet::close(this);
}

void TeamFilterSheet::clearAll()
{
    m_ctrl.clearTeamFilter();
}

QCoro::Task<void> TeamFilterSheet::pickCountries()
{
    const QPointer<TeamsController> ctrl(&m_ctrl);
    const QStringList chosen = teamFilterCountryNames(m_ctrl.selectedCountries());
    std::function<QString(const QString &)> labelOf = [](const QString &name) { return name; };
    PageFetch<QString> loader = [ctrl](int page, QString search) {
        return teamFilterCountryPage(ctrl, page, std::move(search));
    };
    std::function<qint64(const QString &)> idOf = [](const QString &name) { return teamFilterCountryKey(name); };
    // Does nothing on purpose: the ids are hashes and can't be turned back into names. The choice
    // arrives as names through onConfirmItems below.
    std::function<QCoro::Task<void>(QList<qint64>)> onConfirm = [](QList<qint64>) -> QCoro::Task<void> { co_return; };
    UnifiedPickerBottomSheet::Options<QString> options;
    options.searchHint = u"Search Country..."_s;
    for (const QString &name : chosen)
        options.initialSelectedIds.append(teamFilterCountryKey(name));
    // The chosen names go in as items beside their ids, so they are known to the picker even when
    // they aren't on a page it has loaded.
    options.initialSelectedItems = chosen;
    options.onConfirmItems = [ctrl](QList<QString> names) { return teamFilterTakeCountries(ctrl, std::move(names)); };
    auto picking = UnifiedPickerBottomSheet::show<QString>(this, labelOf, loader, idOf, true, onConfirm,
                                                           u"Select Country"_s, options);
    co_await picking;
}

QCoro::Task<void> TeamFilterSheet::pickBusinesses()
{
    const QPointer<TeamFilterSheet> self(this);
    const QPointer<TeamsController> ctrl(&m_ctrl);
    // The names are fetched only while the controller has none. After the wait `self` and `ctrl`
    // are tested first, since m_ctrl is reached through this sheet; if the list is still empty, no
    // picker opens.
    if (m_ctrl.businessNames.isEmpty()) {
        co_await m_ctrl.fetchAllBusinessNames();
        if (!self || !ctrl || m_ctrl.businessNames.isEmpty())
            co_return;
    }
    const QStringList names = m_ctrl.businessNames.values();
    std::function<QString(const QString &)> labelOf = [](const QString &name) { return name; };
    CustomBottomSheet::MultiOptions<QString> options;
    options.heightFactor = 0.5;
    // The search works on a copy of the names taken at opening, so a later change in the
    // controller doesn't alter the open picker.
    options.onSearch = [names](QString search) { return teamFilterBusinessSearch(names, std::move(search)); };
    auto picking = CustomBottomSheet::showMulti<QString>(this, labelOf, names, m_ctrl.selectedFilterBusinesses.values(),
                                                         u"Select Business"_s, options);
    const auto picked = co_await picking;
    // No result leaves the earlier choice as it was, while a result holding an empty list replaces
    // it with none.
    if (self && ctrl && picked)
        m_ctrl.selectedFilterBusinesses.assignAll(*picked);
}
