/*
 * Shows one meeting as a scrolled column of titled cards, taking its data from the controller's
 * selectedMeeting. The constructor puts the page's argument into that shared state, builds the
 * fixed frame and then calls rebuild(), which also runs on later changes of the selection.
 * rebuild() makes the cards through the two small helpers, which tag them with object names and
 * dynamic properties. shownRows() finds the cards by those same tags, so a renamed tag has to
 * change in both places.
 */
#include "app/meetings/mobile/meeting_detail_screen.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/record_panels.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/meeting_time.h"
#include "app/ui_kit/widgets/app_html_view.h"

#include "platform/router/router.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// With a local zone of UTC+2, "2024-03-05T14:30:00.000Z" becomes "2024-03-05 16:30:00". Text
// without an offset is read by Qt as system local time before it is converted.
QString meetingDetailDateTime(const QString &text)
{
    if (text.isEmpty())
        return u"-"_s;
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return text;
    return at.toTimeZone(MeetingTime::localZone()).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

namespace {

QString meetingDetailOrDash(const QString &text) { return text.isEmpty() ? u"-"_s : text; }

// Returns the card without a parent and takes the rows into its layout, so a row must not be
// placed anywhere else. The object name serves both as the style selector, which keeps the border
// off the child widgets, and as the key for shownRows().
QWidget *meetingDetailSection(const QString &title, const QList<QWidget *> &rows)
{
    auto *card = new QFrame;
    card->setObjectName(u"detailSection"_s);
    card->setProperty("sectionTitle", title);
    card->setStyleSheet(u"#detailSection{background:white;border:1px solid #E5E7EB;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    auto *heading = new QLabel(title);
    // The top corners repeat the card's 12px radius; square ones would paint over the card's
    // rounded corners.
    heading->setStyleSheet(u"font-size:16px;font-weight:600;background:#FAFAFA;padding:10px 14px;"
                           "border-bottom:1px solid #E5E7EB;border-top-left-radius:12px;border-top-right-radius:12px;"_s);
    column->addWidget(heading);
    for (QWidget *row : rows) {
        // The side insets sit on each row and not on the column, so that the heading strip can run
        // the full width of the card.
        row->setContentsMargins(14, 8, 14, 0);
        column->addWidget(row);
    }
    return card;
}

LabeledValue *meetingDetailRow(const QString &label, const QString &value)
{
    auto *row = new LabeledValue(label, value);
    row->setObjectName(u"detailRow"_s);
    row->setProperty("rowText", label + u": "_s + value);
    return row;
}

} // namespace

MeetingDetailScreen::MeetingDetailScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_ctrl(MeetingController::findOrPut())
{
    setObjectName(u"MeetingDetailScreen"_s);
    setAutoFillBackground(true);
    // This writes to the shared controller, so other views of it see the selection change too.
    // Without a usable "meeting" argument the page shows whatever was already selected.
    if (args.value(u"meeting"_s).canConvert<MeetingModel>())
        m_ctrl.selectedMeeting.set(args.value(u"meeting"_s).value<MeetingModel>());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_edit = new QPushButton(u"Edit"_s);
    m_edit->setObjectName(u"editMeeting"_s);
    m_edit->setFlat(true);
    m_edit->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;padding:6px 12px;}"_s);
    // The route gets no argument. Without a router the click does nothing.
    connect(m_edit, &QPushButton::clicked, this, [] {
        if (platform::Router *router = platform::Router::instance())
            router->offNamed(u"/edit-meeting"_s);
    });
    SecondaryAppBarOptions options;
    options.actions = {m_edit};
    options.showBackButton = true;
    outer->addWidget(CustomAppBar::secondary(u"Meeting Details"_s, options));
    QScrollArea *scroll = plainScroll();
    auto *body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(14);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    // Registered after the argument was stored, so the first drawing comes from the direct
    // rebuild() call below.
    m_ctrl.selectedMeeting.watch(this, [this] { rebuild(); });
    rebuild();
}

QStringList MeetingDetailScreen::shownRows() const
{
    QStringList rows;
    for (const QWidget *section : findChildren<QWidget *>(u"detailSection"_s)) {
        // isHidden() tells whether the section itself is hidden, and unlike isVisible() it does
        // not need the screen to be on display.
        if (section->isHidden())
            continue;
        rows.append(section->property("sectionTitle").toString());
        for (const LabeledValue *row : section->findChildren<LabeledValue *>(u"detailRow"_s))
            if (row->isShown())
                rows.append(row->property("rowText").toString());
    }
    return rows;
}

// Replaces all cards when the meeting's JSON differs from the last one drawn. A field that
// toJson() leaves out therefore cannot cause a redraw by itself.
void MeetingDetailScreen::rebuild()
{
    const MeetingModel m = m_ctrl.selectedMeeting();
    const QJsonObject now = m.toJson();
    // An empty m_shown means that nothing has been drawn yet, so the first call gets past this
    // check.
    if (!m_shown.isEmpty() && now == m_shown)
        return;
    m_shown = now;
    // A named object, so that it lives until the function ends and spans all the additions below;
    // a temporary would be gone after this line.
    const ColumnRefill refill(m_body);
    m_body->addWidget(meetingDetailSection(
        u"About"_s, {meetingDetailRow(u"Internal Name"_s, meetingDetailOrDash(m.internalName)),
                     meetingDetailRow(u"Event Title"_s, m.eventTitle),
                     meetingDetailRow(u"Organizer "_s, meetingDetailOrDash(m.organizerName))}));
    QList<QWidget *> schedule{
        meetingDetailRow(u"Date"_s, m.meetingDate.isEmpty() ? u"Not Available"_s : m.meetingDate),
        meetingDetailRow(u"Time Slot"_s, m.meetingSlot.isEmpty() ? u"Not Available"_s : m.meetingSlot)};
    // The row needs both parts, for example "Asia/Tokyo (GMT+9)"; with either one empty it is left
    // out altogether.
    if (!m.timeZone.isEmpty() && !m.timeZoneGmt.isEmpty())
        schedule.append(meetingDetailRow(u"Timezone"_s, m.timeZone + u" ("_s + m.timeZoneGmt + u')'));
    // Any spelling of "scheduled" is a meeting that is not to be moved.
    schedule.append(meetingDetailRow(u"Cancel/Reschedule"_s,
                                     m.status.compare(u"Scheduled"_s, Qt::CaseInsensitive) == 0 ? u"No "_s : u"Yes "_s));
    m_body->addWidget(meetingDetailSection(u"Schedule"_s, schedule));
    if (!m.description.isEmpty()) {
        AppHtmlView::Options html;
        html.html = platform::ViewText::stored(m.description);
        auto *view = new AppHtmlView(html);
        view->setObjectName(u"meetingDescription"_s);
        // The section helper sets its insets on the holder, whose layout then keeps the HTML view
        // inside them. The holder is not a LabeledValue, so shownRows() lists only the title
        // "Description" for this card.
        auto *holder = new QWidget;
        auto *holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        holderColumn->addWidget(view);
        m_body->addWidget(meetingDetailSection(u"Description"_s, {holder}));
    }
    m_body->addWidget(meetingDetailSection(u"Data Highlights"_s,
                                           {meetingDetailRow(u"Created On"_s, meetingDetailDateTime(m.createdOn))}));
    // Takes up the spare height, so that a short meeting's cards stay at the top and are not
    // spread out.
    m_body->addStretch(1);
}
