#pragma once

// The small pieces the desktop contact profile's columns and tab bodies are
// built from: boxes, section headers, empty hints, pills and partner lines.

#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contacts/contact_details.h"
#include "app/lead_screens/profile/profile_glyphs.h"
#include "app/lead_screens/profile/profile_values.h"
#include "app/lead_screens/profile/section_slot.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>
#include <tuple>

namespace contact_profile {

using lead_profile::Glyph;
using lead_profile::PartnerView;

QString cpcText(const std::optional<QString> &value);
QVBoxLayout *cpcBox(QWidget *&widget, int spacing);

// The pale bordered box the entries, cards and tiles of the profile sit in,
// with a layout of the given direction and inset.
template <class Layout>
std::pair<QFrame *, Layout *> cpcPaleBox(const QString &objectName, int radius, int inset, int spacing = 8,
                                         const QString &fill = QStringLiteral("#F8FAFC"),
                                         const QString &border = QStringLiteral("#E2E8F0"))
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
        .arg(objectName, fill, border, QString::number(radius)));
    auto *layout = new Layout(frame);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(spacing);
    return {frame, layout};
}

QFrame *cpcLine(const QString &color = QStringLiteral("#E2E8F0"));
// A pill between two divider lines (day headers, enrich groups).
QWidget *cpcDividedPill(QLabel *pill, int verticalMargin);
void cpcScrollInto(QScrollArea *scroll, QWidget *content);
// A blue section icon, the title and optional controls at the right end.
QWidget *cpcSectionHeader(Glyph glyph, const QString &title, const QList<QWidget *> &trailing = {});
QWidget *cpcEmptyHint(Glyph glyph, const QString &text, bool centred = false);
// Puts `icon` at the left inside a pill label, before its text.
QLabel *cpcLeadIcon(QLabel *pill, const QString &icon, const QColor &tint);
QWidget *cpcSourcePill(const QString &source);
QWidget *cpcLeftAligned(QWidget *widget);
QWidget *cpcLeftAlignedOrNull(QWidget *widget);
// The status dot and its label: on, a green dot with a soft glow and a dark
// green label; off, grey.
QWidget *cpcStatusDot(bool on, const QString &label);
class CpcStatusDot : public QWidget
{
public:
    explicit CpcStatusDot(bool on, QWidget *parent = nullptr);
    bool isOn() const { return m_on; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on;
};
bool cpcWhatsappStarted(const ContactDetails &contact);
QString cpcJoinNonEmpty(const QStringList &parts);
QString cpcRemarkCode(const QString &remark);
// The items one under the other, `spacing` apart.
QWidget *cpcStack(const QList<QWidget *> &items, int spacing);
// A rounded square `side` wide tinted with `ink` (at about 12 %), holding
// the glyph in `ink`.
QWidget *cpcTintedTile(Glyph glyph, const QColor &ink, int side, int iconSize);
// A text row of a partner entry (icon and text on one line).
QWidget *cpcIconLine(Glyph glyph, const QString &text);
// How a partner's first line is drawn where it differs: the Allocation
// tab's cards name the partner at 14 (the business at 11.5) and draw the
// status as a heavy pill, letter-spaced 0.4, with a border of its colour at
// 30 %; the side column and the overview at 13 with a plain tinted badge.
struct PartnerHeadLook {
    qreal nameSize = 13;
    qreal businessSize = 11;
    bool outlinedStatus = false;
};
inline constexpr PartnerHeadLook kAllocationCardHead{14, 11.5, true};
// The first line of a partner entry: avatar, name, business, status badge.
QWidget *cpcPartnerHead(const PartnerView &partner, int avatar, const PartnerHeadLook &look = {});

using lead_profile::sameBy;

// Adds a slot for one section to `column` and to `held`, showing `contact`.
ContactSlot *cpcAddSlot(QVBoxLayout *column, QList<ContactSlot *> &held, ContactSlot::Build build, ContactSlot::Same same,
                        const ContactDetails &contact);
// Shows `contact` in every slot; only the sections whose values changed are built again.
void cpcShowInSlots(const QList<ContactSlot *> &held, const ContactDetails &contact);

} // namespace contact_profile
