#pragma once

// The pieces of a member's desktop profile page that the team member and the
// partner pages share: the profile card with its cover, avatar, e-mail and
// quick actions, the titled section cards with their fields, the record
// info and status breakdown cards, and the transient message at the bottom
// of the page ("Copied", the unassign outcome).
//
// Every value from the server is drawn as typed.

#include "app/core/link_launcher.h"
#include "app/partners/member_fields.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QToolButton;
class StyledText;
namespace platform {
class Timer;
}

namespace member_profile {

// The profile card's name: `name` trimmed, else first and last name, each
// trimmed; "—" when both are empty.
QString displayName(const QString &name, const QString &firstName, const QString &lastName);
// The Overview's name: `name` trimmed, else first and last name as stored,
// trimmed at both ends (may be empty).
QString overviewName(const QString &name, const QString &firstName, const QString &lastName);
// Up to two initials, upper-cased; "?" for a blank name.
QString initials(const QString &name);
// The avatar colour of a name, from a palette of six.
QColor avatarColor(const QString &name);
// A status key in words: "in_progress" gives "In Progress".
QString statusWords(const QString &key);
// Local "MMM d, yyyy, HH:mm"; an empty text stays empty, a text that is no
// date is kept as it is.
QString localDateTime(const QString &iso);
// Puts `text` on the system clipboard; false when the platform has none.
bool copyToClipboard(const QString &text);

// A white card with a light border, named `name`.
QWidget *card(const QString &name);

// One field of a section: a grey caption over its value, trimmed, "—" when
// blank.
QWidget *field(const QString &caption, const QString &value);

// An e-mail address as a link that opens the mail app, wrapped over more
// lines where it is wider than its place, never cut.
StyledText *mailLink(const QString &email, const QString &name, Qt::Alignment alignment = Qt::AlignLeft);

// How a section lays out its fields: `columns` a row, except the fields
// named in `fullRow`, which take a row to themselves.
struct SectionLook
{
    int columns = 2;
    QStringList fullRow;
    QString icon; // an icon before the title; none when empty
    // The Overview's cards: the icon sits blue in a small tinted square and a
    // divider closes the header strip.
    bool headerStrip = false;
};

// A titled card with its fields; the captions in `links` show their value as
// a link of that type; `onEdit` adds an "Edit" link to the header.
QWidget *section(const QString &title, const QList<std::pair<QString, QString>> &fields,
                 const std::function<void()> &onEdit = {}, const QHash<QString, LinkType> &links = {},
                 const SectionLook &look = {});

// The "About" card of the left column.
QWidget *aboutSection(const QString &name, const QString &email, const QString &contact, const QString &country,
                      const QString &icon = QStringLiteral("person"));

// One tile of the quick actions row: a filled circle of `color` when
// enabled, grey with "<caption> unavailable" as tooltip when not.
struct QuickAction
{
    QString caption;
    QString icon; // the icon's name
    QColor color;
    bool enabled = false;
    std::function<void()> run;
};

struct ProfileCardData
{
    QString name;     // the display name
    QString business; // blank: no business line
    QString email;    // blank: no e-mail line and no copy button
    QList<QuickAction> actions;
    std::function<void()> onCopy;
};

// The profile card: cover band with the avatar and its ring, the name, the
// business, the e-mail with its copy button, a divider and the quick
// actions.
QWidget *profileCard(const ProfileCardData &data);

// "Email" (a mail to the address) and "Call" (the number as stored), each
// available when its value is not blank.
QList<QuickAction> contactActions(const QString &email, const QString &contact);

// The left column: the profile card over "About" (headed by `aboutIcon`).
// `more` follows the e-mail and call tiles.
QWidget *leftColumn(const MemberUserFields &user, const MemberPlaceFields &place, const QList<QuickAction> &more,
                    const std::function<void()> &onCopy, const QString &aboutIcon = QStringLiteral("person"));

// The middle column's tab strip: "Overview" and "Assigned Leads", with the
// count in a badge when it is 1 or more; `onSelect` is called, after the
// click, for a tab other than `current`.
QWidget *tabStrip(qint64 leadsCount, int current, const std::function<void(int)> &onSelect);

// What the Overview shows of a member.
struct OverviewData
{
    MemberUserFields user;
    MemberPlaceFields place;
    QString createdOn;
    QString updatedAt;
    qint64 leadsCount = 0;
    bool ndaConfirmed = false;
    // The "Edit" of "Personal Details".
    std::function<void()> onEdit;
    SectionLook personalLook;
};

// The Overview tab: "Data Highlights", "Personal Details" and "Business
// Details", scrolling.
QWidget *overviewBody(const OverviewData &data);

// The page's three columns side by side.
QWidget *threeColumns(QWidget *left, QWidget *middle, QWidget *right);
// The place of the middle column: a tab switch puts the new tab's column in
// it, and the side columns stay where they were scrolled.
QWidget *middleSlot(QWidget *middle);
void replaceMiddle(QWidget *slot, QWidget *middle);

// "Record Info": one timeline row per caption and value.
QWidget *recordInfoCard(const QList<std::pair<QString, QString>> &rows);

// How a status row shows its key and value.
enum class StatusLook {
    KeyChip,   // the key in a blue chip, the value in bold beside it
    ValuePill, // the key in words, the value in a light-blue pill
};

// "Status Breakdown" (a pie-chart icon for the key chips, a donut for the
// value pills): one row per entry, in `order` (the keys as the answer wrote
// them) and any others after; "No breakdown available" when there is none.
QWidget *statusBreakdownCard(const std::optional<QJsonObject> &counts, StatusLook look,
                             const QStringList &order = {});

// The left and right columns: 280 wide, scrolling on their own.
QWidget *sideColumn(const QList<QWidget *> &cards);

// A reload that brings a changed record updates the page in place. Each card
// keeps what it shows as one list of texts (`setShows`); a holder (the three
// columns, a column, a scroll area of cards) is marked with `holdParts`.
// `updateParts` walks a holder shown and one made the same way from the new
// record side by side: a card that shows the same stays as it is, a changed
// card (or one that keeps no data) takes the old one's place, and the
// holders stay, with their scroll positions and the focus in what stays.
// A part `fresh` lacks stays as it is; `fresh` is deleted.
void setShows(QWidget *card, const QStringList &data);
void holdParts(QWidget *holder);
void updateParts(QWidget *shown, QWidget *fresh);

} // namespace member_profile

// The page's transient message at the bottom: a dark bar that hides again
// after the time it was shown for.
class MemberProfileMessage : public QWidget
{
    Q_OBJECT
public:
    explicit MemberProfileMessage(QWidget *parent = nullptr);

    // The text shown now; empty while hidden.
    QString text() const;
    void showFor(const QString &text, int milliseconds);

private:
    QLabel *m_label;
    platform::Timer *m_timer;
};
