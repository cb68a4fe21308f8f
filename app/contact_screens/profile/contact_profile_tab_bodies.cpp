/*
 * Makes the bodies of the allocation and notes tabs and turns a typed note into the HTML that is
 * stored. The allocation body hands an unassignment to the controller and then asks the page to
 * reload; the new record comes back through setContact(). The notes body watches the controller's
 * log values itself and fills its timeline again when one changes. Its composer only edits: the
 * text and the saving flag live in a NoteState that the page owns, and the page does the saving
 * and calls showSaving() once the flag has changed.
 */
#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contact_screens/profile/contact_profile_pieces.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/contact_screens/profile/contact_logs_failure.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/link_launcher.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/profile_values.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_selection.h"
#include "app/partners/partner_model.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/text_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_profile;

namespace contact_profile {

// The slot compares the id and the assignments alone, so a record that differs elsewhere, say in
// its title, leaves the cards as they are. A further value shown by assignments() must also join
// this comparison, or its changes would not appear.
AllocationTabBody::AllocationTabBody(const ContactDetails &first, const ColumnContext &context, QWidget *parent)
    : QScrollArea(parent), m_contactId(first.id), m_context(context)
{
    setObjectName(u"contactAllocationBody"_s);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 20);
    column->setContentsMargins(20, 20, 20, 20);
    cpcAddSlot(column, m_slots, [this](const ContactDetails &contact) { return assignments(contact); },
               sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.id, c.partnerAssignments); }), first);
    column->addStretch(1);
    cpcScrollInto(this, content);
}

// m_contactId is not changed here, so the records passed in must be of the contact the body was
// made for; unassign() sends that id.
void AllocationTabBody::setContact(const ContactDetails &contact)
{
    cpcShowInSlots(m_slots, contact);
}

// Builds the whole section anew from one record. The two summary fields come first, then either
// the hint or a card for each assignment, in the order of the record.
QWidget *AllocationTabBody::assignments(const ContactDetails &contact)
{
    const QList<QJsonObject> assignments = assignmentObjects(contact.partnerAssignments);
    QList<QWidget *> items{new TwoColGrid({new OverviewFieldRow(Glyph::Tag, u"Partners count"_s, QString::number(assignments.size())),
                                           new OverviewFieldRow(Glyph::Contacts, u"Contact ID"_s, QString::number(contact.id))})};
    if (assignments.isEmpty())
        items << cpcEmptyHint(Glyph::Person, u"No partners allocated to this contact yet."_s, true);
    for (const QJsonObject &a : assignments) {
        const PartnerView partner = PartnerView::from(a);
        auto [card, cl] = cpcPaleBox<QVBoxLayout>(u"allocationCard"_s, 10, 14, 8);
        cl->addWidget(cpcPartnerHead(partner, 40, kAllocationCardHead));
        cl->addSpacing(4);
        cl->addWidget(cpcLine());
        cl->addSpacing(4);
        // Makes one row of a card. A blank value keeps its row: the icon and the text turn pale
        // and kNoValue takes the value's place, so the cards keep the same order of rows.
        auto meta = [](Glyph glyph, const QColor &color, const QString &label, const QString &value) {
            const QString v = value.trimmed();
            const QColor ink = v.isEmpty() ? QColor(0xE2E8F0) : color;
            QLabel *valueLabel = elidedLabel(v.isEmpty() ? kNoValue : v, 13, QFont::DemiBold, v.isEmpty() ? QColor(0xE2E8F0) : colors::kInk);
            valueLabel->setObjectName(u"allocMetaValue"_s);
            auto *holder = new QWidget;
            auto *row = new QHBoxLayout(holder);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(10);
            row->addWidget(cpcTintedTile(glyph, ink, 26, 14));
            QLabel *caption = textLabel(label, 12, QFont::Normal, colors::kMuted);
            caption->setFixedWidth(100);
            row->addWidget(caption);
            row->addWidget(valueLabel, 1);
            holder->setProperty("label", label);
            return holder;
        };
        cl->addWidget(meta(Glyph::Mail, QColor(0xEA4335), u"Email"_s, partner.email));
        cl->addWidget(meta(Glyph::Phone, QColor(0x22C55E), u"Phone"_s, partner.phone));
        // The stored text is the fallback: one that logTime() cannot read is shown as it came, and
        // an empty one gets the blank look of meta(). A local time of 14:05 reads "02:05 PM", and
        // the English locale keeps the month names independent of the system's language.
        QString assigned = a.value(u"assigned_at").toString().trimmed();
        if (!assigned.isEmpty()) {
            if (const QDateTime dt = logTime(assigned); dt.isValid())
                assigned = QLocale(QLocale::English).toString(dt, u"dd MMM yyyy, hh:mm AP"_s);
        }
        cl->addWidget(meta(Glyph::Event, QColor(0x8B5CF6), u"Assigned at"_s, assigned));
        // Remarks get a row only when there are some, unlike the three rows above, which show
        // their gap.
        if (const QString remarks = presentText(a.value(u"remarks")); !remarks.isEmpty())
            cl->addWidget(meta(Glyph::List, colors::kAmber, u"Remarks"_s, remarks));
        // A row whose partner id is null names no partner: nothing to unassign.
        const qint64 partnerId = assignmentPartnerId(a);
        if (!m_context.readOnly) {
            auto *unassignButton = new QPushButton(u"Unassign"_s);
            unassignButton->setObjectName(u"unassignPartner"_s);
            app_icon::setIcon(unassignButton, u"person_remove"_s, 14, QColor(0xDC2626));
            unassignButton->setCursor(Qt::PointingHandCursor);
            unassignButton->setEnabled(partnerId != 0);
            unassignButton->setStyleSheet(u"QPushButton { color: #DC2626; background: white; border: 1px solid #FECACA; border-radius: 6px; padding: 6px 12px; font-weight: 700; }"
                                          " QPushButton:disabled { color: #FCA5A5; }"_s);
            // The id is captured by value, since the assignment is a variable of this loop and the
            // button outlives it.
            connect(unassignButton, &QPushButton::clicked, this, [this, partnerId] { unassign(partnerId); });
            auto *bottom = new QHBoxLayout;
            bottom->addStretch(1);
            bottom->addWidget(unassignButton);
            cl->addSpacing(6);
            cl->addLayout(bottom);
        }
        items << card;
    }
    return new OverviewSection(Glyph::Groups, u"Partner Assignments"_s, cpcStack(items, 14));
}

// What is needed later is copied before the first await, because a reload or a closed page can
// destroy this body while the dialog is open or the request runs; the members are not read after
// that. Declining ends here without a request.
QCoro::Task<void> AllocationTabBody::unassign(qint64 partnerId)
{
    QPointer<AllocationTabBody> self(this);
    const qint64 contactId = m_contactId;
    const ColumnContext context = m_context;
    const bool confirmed = co_await dtConfirmDelete(
        this, {u"Unassign partner?"_s, u"Are you sure you want to unassign this partner from the contact?"_s},
        DtConfirmLook::TextButtons, u"unassignPartnerDialog"_s, u"Unassign"_s);
    if (!confirmed || !context.controller)
        co_return;
    try {
        // Awaited before the refresh, or the reload could still bring the assignment that is being
        // removed.
        co_await context.controller->unassignPartnerFromContact(contactId, partnerId);
    } catch (...) {
        co_return; // told by the controller; no refresh
    }
    if (context.refresh)
        context.refresh();
}

// ---------------------------------------------------------------- notes

QString plainNoteHtml(const QString &text)
{
    // Each line is escaped before the break tags are put in between; the other way round the
    // breaks would be escaped too and show up as text. Blanks and empty lines at both ends go,
    // empty lines inside stay: "a", an empty line and "b" give one paragraph with two breaks. A
    // typed ampersand or angle bracket is stored escaped and so reads as it was typed.
    QStringList lines;
    for (const QString &line : text.trimmed().split(u'\n'))
        lines << line.toHtmlEscaped();
    return u"<p>"_s + lines.join(u"<br>"_s) + u"</p>"_s;
}

namespace {

// The composer's tool strip: bold, italic, underline | bulleted and
// numbered list | link, attach. The tools answer the pointer and do nothing.
QWidget *cpcNoteToolbar()
{
    auto *strip = new QFrame;
    strip->setObjectName(u"noteToolbar"_s);
    strip->setStyleSheet(u"QFrame#noteToolbar { background: #FAFBFC; border: none; border-bottom: 1px solid #E2E8F0;"
                         " border-top-left-radius: 8px; border-top-right-radius: 8px; }"_s);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(2);
    const auto divider = [row] {
        auto *line = new QFrame;
        line->setFixedSize(1, 16);
        line->setStyleSheet(u"background: #E2E8F0; border: none;"_s);
        row->addSpacing(4);
        row->addWidget(line);
        row->addSpacing(4);
    };
    // An empty pair stands for a divider; the loop tells it by its empty icon name.
    const QList<std::pair<QString, QString>> tools{{u"format_bold"_s, u"Bold"_s},     {u"format_italic"_s, u"Italic"_s},
                                                   {u"underline"_s, u"Underline"_s},  {},
                                                   {u"bullet_list"_s, u"Bulleted list"_s}, {u"list_numbers"_s, u"Numbered list"_s},
                                                   {},
                                                   {u"link"_s, u"Link"_s},            {u"attach_file"_s, u"Attach file"_s}};
    for (const auto &[icon, name] : tools) {
        if (icon.isEmpty()) {
            divider();
            continue;
        }
        auto *tool = new QToolButton;
        tool->setObjectName(u"noteTool"_s);
        // The tool shows an icon without text, so screen readers need this name.
        tool->setAccessibleName(name);
        tool->setAutoRaise(true);
        tool->setCursor(Qt::PointingHandCursor);
        tool->setFixedSize(28, 28);
        tool->setIconSize(QSize(16, 16));
        tool->setStyleSheet(u"QToolButton { border: none; border-radius: 6px; background: transparent; } QToolButton:hover { background: #EEF2F7; }"_s);
        app_icon::setIcon(tool, icon, 16, QColor(0x64748B));
        row->addWidget(tool);
    }
    row->addStretch(1);
    return strip;
}

} // namespace

// The note is kept as a reference and must outlive this body; a body made later starts from the
// text it holds. A read-only page gets the timeline without the composer, so there is no editor
// and no save button, and showSaving() returns at once.
NotesTabBody::NotesTabBody(qint64 contactId, const ColumnContext &context, NoteState &note, std::function<void()> onSave,
                           QWidget *parent)
    : QScrollArea(parent), m_contactId(contactId), m_context(context), m_note(note)
{
    setObjectName(u"contactNotesBody"_s);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 14);
    column->setContentsMargins(20, 20, 20, 20);
    QWidget *timeline = nullptr;
    m_timeline = cpcBox(timeline, 0);
    column->addWidget(new OverviewSection(Glyph::History, u"Activity Timeline"_s, timeline));
    if (!context.readOnly) {
        QWidget *composer = nullptr;
        auto *cl = cpcBox(composer, 12);
        auto *box = new QFrame;
        box->setObjectName(u"noteBox"_s);
        box->setStyleSheet(u"QFrame#noteBox { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
        auto *bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(0);
        bl->addWidget(cpcNoteToolbar());
        m_editor = new QPlainTextEdit;
        m_editor->setObjectName(u"noteEditor"_s);
        m_editor->setFrameShape(QFrame::NoFrame);
        m_editor->setPlaceholderText(u"Capture context, next steps, or anything worth remembering…"_s);
        m_editor->setPlainText(note.text);
        m_editor->setMinimumHeight(5 * 20);
        m_editor->setMaximumHeight(10 * 20);
        // Connected after setPlainText(), so restoring the text does not write it back. From here
        // on an edit goes straight into the page's note, and that is where saveNote() reads it:
        // the save callback carries no text.
        connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { m_note.text = m_editor->toPlainText(); });
        bl->addWidget(m_editor);
        cl->addWidget(box);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        buttons->addStretch(1);
        auto *clear = new QPushButton(u"Clear"_s);
        clear->setObjectName(u"clearNote"_s);
        clear->setStyleSheet(u"QPushButton { border: 1px solid #CBD5E1; border-radius: 6px; padding: 7px 14px; background: white; color: #475569; }"_s);
        // Clearing the editor sends textChanged, which empties the page's note as well.
        connect(clear, &QPushButton::clicked, this, [this] { m_editor->clear(); });
        buttons->addWidget(clear);
        m_save = new QPushButton;
        m_save->setObjectName(u"saveNote"_s);
        m_save->setCursor(Qt::PointingHandCursor);
        connect(m_save, &QPushButton::clicked, this, [onSave] { onSave(); });
        buttons->addWidget(m_save);
        cl->addLayout(buttons);
        column->addWidget(new OverviewSection(Glyph::Edit, u"Add Note"_s, composer));
        // A save may still be running when this body is made, so the button takes its look from
        // the flag at once.
        showSaving();
    }
    column->addStretch(1);
    cpcScrollInto(this, content);
    if (context.controller) {
        // The log, its error and the loading flag are separate values that can change one after
        // another, so a change of one fills the timeline again. The call at the end covers a log
        // that is already loaded.
        context.controller->contactLogs.watch(this, [this] { fillTimeline(); });
        context.controller->logsErrorMessage.watch(this, [this] { fillTimeline(); });
        context.controller->isLogsLoading.watch(this, [this] { fillTimeline(); });
    }
    fillTimeline();
}

// Draws the button from m_note.saving, which the page sets before it calls; the flag itself is not
// changed here. Repeated calls are fine, as the spinner is made once and then shown or hidden.
void NotesTabBody::showSaving()
{
    if (!m_save)
        return;
    m_save->setText(u"Save Note"_s);
    // The send icon, or while saving a small white spinner in its place.
    app_icon::setIcon(m_save, u"send_icon"_s, 14, Qt::white);
    if (m_note.saving) {
        // A transparent icon of the same size keeps the label in its place while the spinner lies
        // where the icon was.
        m_save->setIcon(app_icon::icon(u"send_icon"_s, 14, Qt::transparent));
        if (!m_saveSpinner) {
            auto *spinner = new LoadingSpinner(m_save);
            spinner->setObjectName(u"saveNoteSpinner"_s);
            spinner->setColor(Qt::white);
            spinner->setDiameter(14);
            // The spinner is a child widget on top of the button, so without this it would be the
            // one the pointer meets.
            spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_saveSpinner = spinner;
        }
        // Polishing applies the widget's style first, so the text is measured in the font that the
        // style gives.
        m_save->ensurePolished();
        const QSize text = QFontMetrics(m_save->font()).size(Qt::TextSingleLine, m_save->text());
        // Before the first layout the button's size may not be its final one, so the larger of
        // size and size hint counts. Icon, gap and text are centred as one group: with a width of
        // 130 and a text of 64, (130 - (14 + 4 + 64)) / 2 puts the spinner at 24.
        const int width = std::max(m_save->width(), m_save->sizeHint().width());
        m_saveSpinner->move((width - (14 + 4 + text.width())) / 2, (std::max(m_save->height(), m_save->sizeHint().height()) - 14) / 2);
        m_saveSpinner->show();
    } else if (m_saveSpinner) {
        m_saveSpinner->hide();
    }
    // Together with the test in saveNote() this keeps a second press from storing the note twice.
    m_save->setEnabled(!m_note.saving);
    m_save->setStyleSheet(m_note.saving
                              ? u"QPushButton { background: rgba(33,150,243,102); color: white; border: none; border-radius: 6px; padding: 7px 16px; font-weight: 700; }"_s
                              : u"QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2196F3, stop:1 #2563EB); color: white; border: none; border-radius: 6px; padding: 7px 16px; font-weight: 700; }"_s);
}

// One line of the notes tab's timeline: a day's pill, or an entry's card.
static QWidget *notesTimelineLine(const LogLine &line)
{
    // A line without an entry is a day's pill, one with an entry is a card. The gaps lie inside
    // the line, as the timeline's own layout was made with a spacing of 0; a line that follows no
    // entry gets no gap above.
    auto *holder = new QWidget;
    auto *place = new QVBoxLayout(holder);
    place->setContentsMargins(0, 0, 0, 0);
    place->setSpacing(0);
    if (!line.entry) {
        if (line.afterEntry)
            place->addSpacing(12);
        QLabel *pill = pillLabel(line.day.toUpper(), 10, colors::kMuted, QColor(0xF1F5F9), QColor(0xE2E8F0));
        pill->setObjectName(u"dayHeader"_s);
        place->addWidget(cpcDividedPill(pill, 0));
        place->addSpacing(8);
        return holder;
    }
    if (line.afterEntry)
        place->addSpacing(8);
    const ContactLog &log = *line.entry;
    const QDateTime when = logTime(log.timestamp);
    const ActionLook look = actionLook(log.action);
    auto [card, cl] = cpcPaleBox<QHBoxLayout>(u"activityLogCard"_s, 8, 10, 10);
    cl->setContentsMargins(10, 8, 10, 8);
    cl->addWidget(new InitialsCircle(log.performedBy.name, 34, kContactAvatarGradient), 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    // An entry without a performer's name is shown under "System".
    const QString who = log.performedBy.name.trimmed();
    top->addWidget(elidedLabel(who.isEmpty() ? u"System"_s : who, 13, QFont::Bold, colors::kInk), 1);
    // An unreadable timestamp leaves out the time, but the card is drawn all the same. The text is
    // lowered after formatting, so 14:05 reads "02:05 pm".
    if (when.isValid()) {
        QLabel *time = textLabel(QLocale(QLocale::English).toString(when, u"hh:mm AP"_s).toLower(), 11, QFont::Normal, colors::kMuted);
        time->setObjectName(u"logTime"_s);
        top->addWidget(time);
    }
    text->addLayout(top);
    // One colour serves for the text, for the fill at alpha 31 (about 12 %) and for the border at
    // 77 (about 30 %), so actionLook() needs to give just that one.
    QLabel *chip = cpcLeadIcon(pillLabel(look.label, 11, look.color, QColor(look.color.red(), look.color.green(), look.color.blue(), 31),
                                         QColor(look.color.red(), look.color.green(), look.color.blue(), 77)),
                               look.icon, look.color);
    chip->setObjectName(u"actionChip"_s);
    text->addWidget(cpcLeftAligned(chip));
    cl->addLayout(text, 1);
    place->addWidget(card);
    return holder;
}

// The timeline: each day's entries under a pill of the day, 12 apart from
// the day before, 8 under the pill and between entries.
void NotesTabBody::fillTimeline()
{
    // Made on the first fill and kept, so that later fills update the same lines object instead of
    // starting with a new one.
    if (!m_timelineLines) {
        m_timelineLines = std::make_unique<KeptLogLines>(
            m_timeline, KeptLogLines::Look{.line = &notesTimelineLine,
                                           .spinner = [] { return contactLogsSpinner(24); },
                                           .empty = [] { return cpcEmptyHint(Glyph::History, u"No activity recorded yet."_s, true); }});
    }
    // Read once for a fill and captured by value, so its entries are measured against the same day
    // even if midnight passes meanwhile.
    const QDate today = platform::Clock::currentDateTime().date();
    m_timelineLines->update(m_context.controller, m_contactId, [today](const QList<ContactLog> &entries) {
        return logLinesByDay(entries, [today](const ContactLog &log) -> std::optional<QString> {
            // The day is taken from local time: an entry made at 23:50 counts as "Yesterday"
            // twenty minutes later. One whose time cannot be read has no day, and gives nullopt
            // rather than an empty label.
            const QDateTime when = logTime(log.timestamp);
            const QString label = when.isValid() ? dayLabel(when.date(), today) : QString();
            return label.isEmpty() ? std::nullopt : std::optional(label);
        });
    });
}


} // namespace contact_profile
