/*
 * Builds the page where a user writes a note about one contact, ties it to records of five kinds
 * and saves it. AddNoteController holds the text, the saving flag and, per kind, the chosen ids,
 * their names and the loaded records; AddNotePage draws them and redraws when a watched value
 * changes. A choice runs from chooseKind() to pick(), whose picker loads through loadPage() and
 * ends in confirm(). confirm() and removeAt() keep ids and names parallel by index, which the
 * chips depend on. save() hands over to saveNote() and leaves the page only when the note was
 * stored.
 */
#include "app/contact_screens/profile/mobile/add_note_page.h"

#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/list_requests.h"
#include "app/core/user_messages.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/url/query.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace widget_style;
namespace json = platform::json;
using add_note::NoteKind;

namespace add_note {

namespace {

// The first of `keys` that is present and not null, as text.
std::optional<QString> addNoteFirstText(const QJsonObject &record, json::Keys keys)
{
    return json::toTextOrJson(json::find(record, keys));
}

// The rule of the kinds that name a record by its login user when it has
// one: the user's name, else its full name; otherwise the record's `keys`.
QString addNoteUserOr(const QJsonObject &record, json::Keys keys)
{
    const QJsonValue user = record.value(u"user");
    // A user object settles the name alone: when it has neither key the result is "Unknown", and
    // `keys` are not tried.
    if (user.isObject())
        return addNoteFirstText(user.toObject(), {u"name", u"full_name"}).value_or(u"Unknown"_s);
    return addNoteFirstText(record, keys).value_or(u"Unknown"_s);
}

} // namespace

const std::array<NoteKindLook, 5> &noteKinds()
{
    // The entries must stand in the order of the NoteKind enumerators, because lookOf() indexes
    // this table by the enumerator's value. Wording differs by use: for deals the button says
    // "Deal" while a chip says "Deals".
    static const std::array<NoteKindLook, 5> kinds{{
        {NoteKind::contacts, u"contacts"_s, u"Contacts"_s, u"Contact"_s, u"Contact"_s, u"Associate Contacts"_s,
         u"Search contacts..."_s, u"associated_contacts"_s},
        {NoteKind::leads, u"leads"_s, u"Leads"_s, u"Lead"_s, u"Leads"_s, u"Associate Leads"_s, u"Search leads..."_s,
         u"associated_leads"_s},
        {NoteKind::deals, u"deals"_s, u"Deals"_s, u"Deal"_s, u"Deals"_s, u"Associate Deals"_s, u"Search deals..."_s,
         u"associated_deals"_s},
        {NoteKind::teams, u"teams"_s, u"Teams"_s, u"Team"_s, u"Teams"_s, u"Associate Teams"_s, u"Search teams..."_s,
         u"associated_teams"_s},
        {NoteKind::partners, u"partners"_s, u"Partners"_s, u"Partner"_s, u"Partners"_s, u"Associate Partners"_s,
         u"Search partners..."_s, u"associated_partners"_s},
    }};
    return kinds;
}

// The kind is the index, with no range check, so a new enumerator needs its own entry in
// noteKinds() and larger arrays here and in the controller. The returned reference points into a
// static table and outlives any caller.
const NoteKindLook &lookOf(NoteKind kind)
{
    return noteKinds()[std::size_t(kind)];
}

QString pageAddress(NoteKind kind, int page, const QString &search)
{
    QString address;
    // The character that joins the path to the parameters is chosen per kind, so a change to how
    // one of these ApiPath strings ends has to be matched here.
    switch (kind) {
    case NoteKind::contacts: address = ApiPath::getContactData(); break;
    case NoteKind::leads: address = ApiPath::getRecords(); break;
    case NoteKind::deals: address = ApiPath::getDeals() + u'?'; break;
    case NoteKind::teams: address = ApiPath::getTeams() + u'&'; break;
    case NoteKind::partners: address = ApiPath::getPartners() + u'&'; break;
    }
    // arg() runs on this literal alone, before the search text is appended, so percent signs in
    // the encoded search cannot be taken for placeholders.
    address += u"page=%1&page_size=20"_s.arg(page);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    return address;
}

QString pickerLabel(NoteKind kind, const QJsonObject &record)
{
    // The first key that is present and not null wins, so the order of the keys is the order of
    // preference. Only teams look at the login user here.
    switch (kind) {
    case NoteKind::contacts: return addNoteFirstText(record, {u"name", u"email"}).value_or(u"Unknown"_s);
    case NoteKind::leads: return addNoteFirstText(record, {u"name", u"company_name", u"email"}).value_or(u"Unknown"_s);
    case NoteKind::deals: return addNoteFirstText(record, {u"name", u"deal_name", u"company_name"}).value_or(u"Unknown"_s);
    case NoteKind::teams: return addNoteUserOr(record, {u"name"});
    case NoteKind::partners: return addNoteFirstText(record, {u"name", u"business_name", u"email"}).value_or(u"Unknown"_s);
    }
    return u"Unknown"_s;
}

// Contacts and leads prefer the login user here but not in pickerLabel(), so a chip can read
// differently from its picker row: a contact named "Acme" whose user is "Ann" is listed as "Acme"
// and gets the chip "Ann".
QString chipName(NoteKind kind, const QJsonObject &record)
{
    switch (kind) {
    case NoteKind::contacts: return addNoteUserOr(record, {u"name", u"email"});
    case NoteKind::leads: return addNoteUserOr(record, {u"name", u"company_name", u"email"});
    default: return pickerLabel(kind, record);
    }
}

QString chipText(NoteKind kind, const QString &name)
{
    // A name of exactly 10 characters stays whole. "Jonathan Smith" has 14, so a contact chip
    // reads "Contact : Jonathan S...".
    const QString shown = name.size() > 10 ? name.left(10) + u"..."_s : name;
    return lookOf(kind).chipTitle + u" : "_s + shown;
}

} // namespace add_note

// ---------------------------------------------------------------- controller

int AddNoteController::associationCount() const
{
    int count = 0;
    for (const Associations &chosen : m_associations)
        count += int(chosen.ids.size());
    return count;
}

// Goes through the kinds in table order, not in the order of choosing: deals picked before
// contacts still give "Contact, Deal". Several records of one kind add its word once.
QString AddNoteController::associatedButtonLabel() const
{
    QStringList words;
    for (const add_note::NoteKindLook &look : add_note::noteKinds())
        if (!associations(look.kind).ids.isEmpty())
            words.append(look.buttonWord);
    return words.isEmpty() ? u"Associated with"_s : words.join(u", "_s);
}

// `search` is taken by value because it has to live in the coroutine's own frame rather than
// depend on the caller's string.
QCoro::Task<ObjectsPage> AddNoteController::loadPage(NoteKind kind, int page, QString search)
{
    QPointer<AddNoteController> self(this);
    const ApiResponse response = co_await ApiService().getRequest(add_note::pageAddress(kind, page, search), true);
    ObjectsPage loaded = resultObjectsPage(response); // a failure goes to the picker, which tells it
    // A failed page leaves the loaded records as they were. The controller may also have been
    // destroyed during the request, so no member is touched before this check.
    if (!loaded.ok() || !self)
        co_return loaded;
    const QList<QJsonObject> records = loaded.value();
    Associations &chosen = associations(kind);
    // Search results are added to the plain list instead of replacing it, so records seen earlier
    // can still name a choice. The same record may therefore appear twice; confirm() takes the
    // first match.
    if (page == 1 && search.isEmpty())
        chosen.loaded = records;
    else
        chosen.loaded.append(records);
    co_return loaded;
}

void AddNoteController::confirm(NoteKind kind, const QList<qint64> &ids)
{
    Associations &chosen = associations(kind);
    // Both old lists are copied before anything is assigned, since they supply the names of ids
    // that no loaded record covers. With old ids 5, 8 named "Ann", "Bo", confirming 8, 9 while
    // only 9 is loaded as "Cy" gives the names "Bo", "Cy".
    const QList<qint64> previousIds = chosen.ids.values();
    const QList<QString> previousNames = chosen.names.values();
    QList<qint64> confirmed;
    QList<QString> names;
    for (qint64 id : ids) {
        const auto record = std::find_if(chosen.loaded.cbegin(), chosen.loaded.cend(), [id](const QJsonObject &r) {
            return pickerRecordId(r) == id;
        });
        // A choice the loaded records no longer hold (made in a search, then
        // confirmed again after the first page reloaded) keeps its name, so
        // that every id has its chip.
        const qsizetype before = previousIds.indexOf(id);
        QString name = record != chosen.loaded.cend() ? add_note::chipName(kind, *record)
                       : before >= 0 && before < previousNames.size() ? previousNames.at(before)
                                                                       : u"Unknown"_s;
        confirmed.append(id);
        names.append(std::move(name));
    }
    // The new lists replace the old ones whole, so an id missing from `ids` loses its chip. Each
    // list has its own watchers, and between these two assignments the names are new while the ids
    // are still old.
    chosen.names.assignAll(std::move(names));
    chosen.ids.assignAll(std::move(confirmed));
}

void AddNoteController::removeAt(NoteKind kind, qsizetype index)
{
    Associations &chosen = associations(kind);
    // An index outside the list is ignored. Past this check the same position is removed from both
    // lists, which keeps the remaining names beside their ids.
    if (index < 0 || index >= chosen.ids.size())
        return;
    chosen.names.removeAt(index);
    chosen.ids.removeAt(index);
}

ContactService::CustomLogFields AddNoteController::associatedFields() const
{
    ContactService::CustomLogFields fields;
    // A kind without a choice still gets its entry, with an empty array.
    for (const add_note::NoteKindLook &look : add_note::noteKinds())
        fields.append({look.payloadKey, jsonIdArray(associations(look.kind).ids.values())});
    return fields;
}

QCoro::Task<bool> AddNoteController::saveNote(qint64 contactId)
{
    QPointer<AddNoteController> self(this);
    // No suspension lies between this check and setting the flag below, so a second call during a
    // running save returns false and does not store the note twice.
    if (isSaving() || !isTextNotEmpty())
        co_return false;
    // The note is stored in a contact's log: without one nothing is sent,
    // and the user is told why.
    if (contactId <= 0) {
        UserMessages::show(u"No contact to save this note to"_s, MessageKind::Failed);
        co_return false;
    }
    isSaving.set(true);
    // The text and the associated ids are both read before the coroutine suspends, so edits made
    // while the request runs do not reach this entry.
    const QString message = contact_profile::plainNoteHtml(noteText().trimmed());
    // The contact's own custom log path: its messages and the log's reload.
    const bool stored =
        co_await ContactDetailController::findOrPut().addCustomLog(contactId, message, associatedFields());
    // The flag is cleared after a failure as well as a success, so the user can try again. The
    // result is returned even if the controller is gone by now.
    if (self)
        isSaving.set(false);
    co_return stored;
}

void AddNoteBinding::dependencies()
{
    platform::Locator::instance().findOrPut<AddNoteController>([] { return std::make_unique<AddNoteController>(); });
}

// ---------------------------------------------------------------- page

namespace {

// The white card of the page's body.
QVBoxLayout *addNotePageCard(QVBoxLayout *column)
{
    auto *card = new CardSurface;
    auto *inner = new QVBoxLayout(card);
    const int side = qRound(scaledW(14));
    inner->setContentsMargins(side, qRound(scaledH(12)), side, qRound(scaledH(12)));
    inner->setSpacing(qRound(scaledH(8)));
    column->addWidget(card);
    return inner;
}

// The scroll of the chip groups: as high as its chips at its width, but at
// most 45 % of the window's height; the chips scroll beyond that.
class AddNoteChipScroll : public QScrollArea
{
public:
    AddNoteChipScroll()
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With a fixed vertical policy the layout takes the height from sizeHint() as it is,
        // neither stretching nor squeezing the area.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
    }
    QSize sizeHint() const override
    {
        const QWidget *content = widget();
        // The chips wrap, so their height depends on the viewport's width. heightForWidth() gives
        // a negative number when the content has no such dependency, and the plain size hint is
        // used then.
        int height = content ? content->heightForWidth(viewport()->width()) : 0;
        if (height < 0)
            height = content->sizeHint().height();
        const QWidget *top = window();
        // In a window 800 high the limit is 360: chips needing 120 get 120, and chips needing 500
        // get 360 and scroll.
        const int limit = qRound((top ? top->height() : 760) * 0.45);
        return {QScrollArea::sizeHint().width(), std::min(height, limit)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // A new width can wrap the chips differently, so the layout must ask for the size hint
        // again. Reacting to width alone keeps the height change that follows from triggering
        // another round.
        if (viewport()->width() != m_laidOutWidth) {
            m_laidOutWidth = viewport()->width();
            updateGeometry();
        }
    }

private:
    int m_laidOutWidth = -1;
};

} // namespace

// A missing or non-numeric "contactId" becomes 0, which saveNote() refuses with a message.
AddNotePage::AddNotePage(const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_contactId(arguments.value(u"contactId"_s).toLongLong())
{
    setObjectName(u"addNotePage"_s);
    // Has to come before the first controller() call, which only looks the controller up.
    AddNoteBinding::dependencies();
    AddNoteController &ctrl = controller();

    m_save = new small_form::SaveAction([this] { save(); });
    m_save->button()->setText(u"SAVE"_s);
    m_save->button()->setObjectName(u"saveAddNote"_s);
    CustomAppBar::Params bar;
    bar.title = u"Add Note"_s;
    bar.showBackButton = true;
    bar.actions = {m_save};
    auto *appBar = new CustomAppBar(bar, this);

    auto *content = new PageGround;
    QVBoxLayout *column = small_form::cardColumn(content);

    QVBoxLayout *noteCard = addNotePageCard(column);
    m_editor = new QPlainTextEdit;
    m_editor->setObjectName(u"addNoteField"_s);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setPlaceholderText(u"Start typing to leave a note..."_s);
    m_editor->setFixedHeight(qRound(scaledH(110)));
    m_editor->setFont(uiFont(scaledSp(14)));
    // The text is filled in before textChanged is connected, so showing what the controller
    // already holds does not write it back.
    m_editor->setPlainText(ctrl.noteText());
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { controller().noteText.set(m_editor->toPlainText()); });
    noteCard->addWidget(m_editor);

    QVBoxLayout *associationsCard = addNotePageCard(column);
    associationsCard->addWidget(label(u"Associated With"_s));
    auto *button = new QPushButton;
    button->setObjectName(u"associationButton"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(qRound(scaledH(44)));
    button->setStyleSheet(u"QPushButton#associationButton { background: white; border: 1px solid #DFDFDF; border-radius: 8px; }"_s);
    auto *buttonRow = new QHBoxLayout(button);
    buttonRow->setContentsMargins(12, 0, 10, 0);
    buttonRow->setSpacing(8);
    m_associationLabel = new ElidedLabel;
    m_associationLabel->setObjectName(u"associationLabel"_s);
    m_associationLabel->setFont(uiFont(scaledSp(14)));
    m_associationLabel->setStyleSheet(u"color: #1B1B1B;"_s);
    // The label and the badge lie on top of the button; letting the mouse through makes a click on
    // them count as a click on the button.
    m_associationLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    buttonRow->addWidget(m_associationLabel, 1);
    m_badge = new QLabel;
    m_badge->setObjectName(u"associationBadge"_s);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFont(uiFont(12, 600));
    m_badge->setFixedHeight(22);
    m_badge->setMinimumWidth(22);
    // The radius is half the fixed height of 22, which gives a round badge for one digit and a
    // pill for more.
    m_badge->setStyleSheet(u"QLabel { background: #2196F3; color: white; border-radius: 11px; padding: 0 6px; }"_s);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    buttonRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    buttonRow->addWidget(dtGlyphView(DtGlyph::ChevronDown, kBrandBlue, 20));
    connect(button, &QPushButton::clicked, this, [this] { chooseKind(); });
    m_association = button;
    associationsCard->addWidget(button);

    auto *groups = new QWidget;
    groups->setObjectName(u"associationChips"_s);
    m_chipGroups = new QVBoxLayout(groups);
    m_chipGroups->setContentsMargins(0, 0, 0, 0);
    m_chipGroups->setSpacing(qRound(scaledH(8)));
    m_chipScroll = new AddNoteChipScroll;
    m_chipScroll->setWidget(groups);
    // Must stay after setWidget(), because QScrollArea turns the widget's background filling on
    // there and it would cover the card.
    groups->setAutoFillBackground(false);
    associationsCard->addWidget(m_chipScroll);
    column->addStretch(1);

    topOverBody(this, appBar, verticalScroll(content));

    ctrl.noteText.watch(this, [this] { refresh(); });
    ctrl.isSaving.watch(this, [this] { refresh(); });
    // Both lists are watched because confirm() and removeAt() change them one after the other; by
    // the last notification they match again.
    for (const add_note::NoteKindLook &look : add_note::noteKinds()) {
        ctrl.associations(look.kind).ids.watch(this, [this] { rebuildChips(); });
        ctrl.associations(look.kind).names.watch(this, [this] { rebuildChips(); });
    }
    // The first fill shows whatever text and choices the controller already holds when the page
    // opens.
    rebuildChips();
    refresh();
}

AddNoteController &AddNotePage::controller() const
{
    return platform::Locator::instance().find<AddNoteController>();
}

QAbstractButton *AddNotePage::saveButton() const
{
    return m_save->button();
}

// Follows the text and the saving flag, so SAVE is disabled for a blank note and during a running
// save.
void AddNotePage::refresh()
{
    const AddNoteController &ctrl = controller();
    // Without a contact SAVE still answers: it says where the note cannot go.
    m_save->button()->setEnabled(ctrl.isTextNotEmpty() && !ctrl.isSaving());
    m_save->setBusy(ctrl.isSaving());
}

void AddNotePage::rebuildChips()
{
    AddNoteController &ctrl = controller();
    m_associationLabel->setText(ctrl.associatedButtonLabel());
    const int count = ctrl.associationCount();
    m_badge->setText(QString::number(count));
    m_badge->setVisible(count > 0);

    // Drops the pointers before their widgets go, so chips() never hands out chips that are
    // waiting for deletion.
    m_chipList.clear();
    // The groups go later (a chip of them may be running its close); the
    // page and the chips keep their place.
    const ColumnRefill refill(m_chipGroups);
    for (const add_note::NoteKindLook &look : add_note::noteKinds()) {
        const QList<QString> names = ctrl.associations(look.kind).names.values();
        if (names.isEmpty())
            continue;
        auto *group = new QWidget;
        group->setObjectName(u"chips_"_s + look.key);
        auto *flow = new FlowLayout(group, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QPointer<AddNotePage> self(this);
            const NoteKind kind = look.kind;
            // The chip remembers its index by value. That stays correct because a change to either
            // list rebuilds the chips with fresh indexes.
            auto *chip = new AppFilterChip(add_note::chipText(kind, names.at(i)), [self, kind, i] {
                if (self)
                    self->controller().removeAt(kind, i); // the chips are rebuilt, this one deleted later
            });
            chip->setProperty("kind", look.key);
            flow->addWidget(chip);
            m_chipList.append(chip);
        }
        m_chipGroups->addWidget(group);
    }
    // An empty area is hidden so that it takes no space in the card. The layout is then told to
    // ask for the height again, as the groups have changed.
    m_chipScroll->setVisible(count > 0);
    m_chipScroll->updateGeometry();
}

QCoro::Task<void> AddNotePage::save()
{
    QPointer<AddNotePage> self(this);
    auto saving = controller().saveNote(m_contactId);
    const bool stored = co_await saving;
    // The user may have left the page during the request; going back then would close some other
    // page. After a failure the page stays open with its text.
    if (stored && self) {
        if (auto *router = platform::Router::instance())
            router->back(true);
    }
}

QCoro::Task<void> AddNotePage::chooseKind()
{
    QPointer<AddNotePage> self(this);
    QList<NoteKind> kinds;
    for (const add_note::NoteKindLook &look : add_note::noteKinds())
        kinds.append(look.kind);
    auto choosing = CustomBottomSheet::showSingle<NoteKind>(
        this, [](const NoteKind &kind) { return add_note::lookOf(kind).chooserLabel; }, kinds, u"Associate With"_s);
    const std::optional<NoteKind> chosen = co_await choosing;
    // Closing the chooser without a choice gives no value, and nothing further opens.
    if (self && chosen)
        co_await self->pick(*chosen);
}

QCoro::Task<void> AddNotePage::pick(NoteKind kind)
{
    // The picker's callbacks hold a guarded pointer, since the controller can be destroyed while
    // the sheet is open.
    QPointer<AddNoteController> ctrl(&controller());
    const add_note::NoteKindLook &look = add_note::lookOf(kind);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.searchHint = look.searchHint;
    // The picker starts from the current choice because confirm() replaces the whole list: without
    // these ids, adding one record would drop the earlier ones.
    options.initialSelectedIds = ctrl->associations(kind).ids.values();
    PageFetch<QJsonObject> loader = [ctrl, kind](int page, QString search) -> QCoro::Task<ObjectsPage> {
        // With the controller gone the picker receives an empty page rather than an error.
        if (!ctrl)
            co_return ObjectsPage::loaded({});
        co_return co_await ctrl->loadPage(kind, page, std::move(search));
    };
    auto picking = UnifiedPickerBottomSheet::show<QJsonObject>(
        this, [kind](const QJsonObject &record) { return add_note::pickerLabel(kind, record); }, loader,
        pickerRecordId, true,
        [ctrl, kind](QList<qint64> ids) -> QCoro::Task<void> {
            if (ctrl)
                ctrl->confirm(kind, ids);
            co_return;
        },
        look.pickerTitle, options);
    co_await picking;
}
