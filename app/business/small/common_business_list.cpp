/*
 * Builds the card of one account: avatar or selection mark on the left, texts and status in the
 * middle, arrow and action buttons on the right. The constructor lays all of it out from the
 * Params it keeps, and the same Params later supply the callbacks and the selected tint for
 * painting. A left press stores the time and the release compares it, which tells a tap from a
 * long press. The call and mail buttons run their own callbacks through their clicked signals.
 */
#include "app/business/small/common_business_list.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "platform/text/plain_labels.h"

#include "app/lists/panels/circular_avatars.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "platform/clock/clock.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The shortest hold, in milliseconds, that counts as a long press: 500 is one, 499 is still a tap.
constexpr qint64 kBusinessRowLongPressMs = 500;

// A small round dot in `color` (the follow-up and status dots).
QFrame *businessRowDot(const QString &color, QWidget *parent)
{
    auto *dot = new QFrame(parent);
    dot->setObjectName(u"rowDot"_s);
    // The radius of 3 in the style below is half of this 6, which makes the square a circle;
    // change them together.
    dot->setFixedSize(6, 6);
    dot->setStyleSheet(u"#rowDot{background:%1;border-radius:3px;border:none;}"_s.arg(color));
    return dot;
}

} // namespace

// The argument is moved into m_params first, so the body has to read m_params and not params.
CommonBusinessList::CommonBusinessList(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    setObjectName(u"commonBusinessList"_s);
    setCursor(Qt::PointingHandCursor);
    const bool selected = m_params.selected;
    const QString titleColor = selected ? u"#2196F3"_s : u"#0F172A"_s;
    const QString subColor = selected ? u"rgba(33,150,243,0.7)"_s : u"#64748B"_s;

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    QWidget *avatar = nullptr;
    if (m_params.selectionMode) {
        const QColor blue(0x21, 0x96, 0xF3);
        // The disc's 36 is twice the avatar's radius of 18, so the texts do not shift when
        // selection mode swaps one for the other.
        QWidget *mark = app_icon::circle(u"check_mark"_s, 18, selected ? QColor(Qt::white) : blue,
                                         selected ? blue : QColor(0xE3, 0xF2, 0xFD), 36, this);
        mark->setObjectName(u"selectionMark"_s);
        avatar = mark;
    } else {
        // The picture, or the title's initial while it loads or when it
        // cannot be loaded.
        CircularCommonWidget::Params look;
        look.radius = 18;
        look.name = m_params.title;
        look.imageUrl = m_params.imageUrl;
        look.blankLetter = u"?"_s;
        avatar = new CircularCommonWidget(look, this);
        avatar->setObjectName(u"rowAvatar"_s);
    }
    row->addWidget(avatar, 0, Qt::AlignTop);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(3);
    // Long texts are cut with "…" and whole in the tooltip.
    auto *title = new ElidedLabel(m_params.title, this);
    title->setObjectName(u"rowTitle"_s);
    title->setStyleSheet(u"color:%1;font-size:15px;font-weight:600;"_s.arg(titleColor));
    middle->addWidget(title);
    auto *subtitle = new ElidedLabel(m_params.subtitle, this);
    subtitle->setObjectName(u"rowSubtitle"_s);
    subtitle->setStyleSheet(u"color:%1;font-size:13px;"_s.arg(subColor));
    middle->addWidget(subtitle);
    // The info, then a small dot and the follow-up status when there is
    // one, on a line that wraps onto the next where the card is narrow.
    auto *infoLine = new QWidget(this);
    infoLine->setObjectName(u"rowInfoLine"_s);
    auto *infoRow = new FlowLayout(infoLine, 6, 4);
    infoRow->setContentsMargins(0, 0, 0, 0);
    auto *info = platform::plainLabel(m_params.info, infoLine);
    info->setObjectName(u"rowInfo"_s);
    info->setStyleSheet(u"color:%1;font-size:12px;"_s.arg(subColor));
    infoRow->addWidget(info);
    // A status made of spaces counts as none, so no dot is left standing without a text.
    if (!m_params.followUpStatus.trimmed().isEmpty()) {
        // The dot stands in a line as high as the text, centred on it.
        auto *dotBox = new QWidget(infoLine);
        auto *dotColumn = new QVBoxLayout(dotBox);
        dotColumn->setContentsMargins(0, 0, 0, 0);
        dotColumn->addWidget(businessRowDot(u"#94A3B8"_s, dotBox), 0, Qt::AlignCenter);
        // The height is taken from the info label after its font size has been set; asked for
        // earlier, it would belong to another font.
        dotBox->setFixedHeight(info->sizeHint().height());
        infoRow->addWidget(dotBox);
        auto *followUp = platform::plainLabel(m_params.followUpStatus, infoLine);
        followUp->setObjectName(u"rowFollowUp"_s);
        followUp->setStyleSheet(u"color:%1;font-size:12px;"_s.arg(subColor));
        infoRow->addWidget(followUp);
    }
    middle->addWidget(infoLine);
    if (showsStatusChip()) {
        // The match is exact and minds the case: "active" gets the grey look, like any other
        // status.
        const bool active = m_params.status == u"Active";
        const QString ink = active ? u"#009056"_s : u"#64748B"_s;
        auto *chip = new QFrame(this);
        chip->setObjectName(u"statusChip"_s);
        // On a selected card the active chip keeps its green at half strength, so the card's blue
        // tint shows through. The grey chip is the same in both cases.
        const QString background = active ? (selected ? u"rgba(220,252,231,0.5)"_s : u"#DCFCE7"_s) : u"#F1F5F9"_s;
        chip->setStyleSheet(u"#statusChip{background:%1;border-radius:10px;}"_s.arg(background));
        // The 10 repeats the border radius in the style above, so the two go together.
        keepPillRound(chip, 10);
        auto *chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(8, 2, 8, 2);
        chipRow->setSpacing(4);
        if (showsStatusDot())
            chipRow->addWidget(businessRowDot(ink, chip), 0, Qt::AlignVCenter);
        auto *chipText = platform::plainLabel(m_params.status, chip);
        chipText->setObjectName(u"statusText"_s);
        chipText->setStyleSheet(u"color:%1;font-size:11px;background:transparent;"_s.arg(ink));
        chipRow->addWidget(chipText);
        middle->addWidget(chip, 0, Qt::AlignLeft);
    }
    // The stretch gives the texts the spare width and keeps the arrow and buttons at the right
    // edge.
    row->addLayout(middle, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(app_icon::view(u"arrow_right_small"_s, 16,
                                    selected ? QColor(0x21, 0x96, 0xF3) : QColor(0x94, 0xA3, 0xB8), this),
                     0, Qt::AlignRight);
    // Pushes the buttons down to the bottom of the card while the arrow stays at the top.
    right->addStretch(1);
    auto *icons = new QHBoxLayout;
    icons->setSpacing(6);
    // Makes one action button and adds it to the row. The tooltip follows from the object name,
    // and every name but "callButton" gets "Mail", so a third kind of button would need a case of
    // its own.
    const auto icon = [this, icons](const QString &name, const QString &path, std::function<void()> action) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        app_icon::setIcon(button, path, 16);
        button->setToolTip(name == u"callButton" ? u"Call"_s : u"Mail"_s);
        button->setFixedSize(28, 28);
        button->setStyleSheet(u"QToolButton{background:#F1F5F9;border:none;border-radius:6px;}"_s);
        connect(button, &QToolButton::clicked, this, [action] { action(); });
        icons->addWidget(button);
        return button;
    };
    // An unset callback means no button at all, not a disabled one; the card of an account without
    // a contact number shows only the mail button.
    if (m_params.onCall)
        m_call = icon(u"callButton"_s, u"business_call"_s, m_params.onCall);
    if (m_params.onMail)
        m_mail = icon(u"mailButton"_s, u"business_mail"_s, m_params.onMail);
    right->addLayout(icons);
    row->addLayout(right);
}


// Only the left button starts the timing, so a press of another button leaves m_pressedAt alone.
void CommonBusinessList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = platform::Clock::nowMs();
    QWidget::mousePressEvent(event);
}

// The choice falls on release, not while the button is still held. Pressed at 10000 and released
// at 10620, the hold is 620 ms and counts as a long press; released at 10200 it is a tap. A
// negative m_pressedAt means that no press is pending, and such a release goes to the base class.
void CommonBusinessList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressedAt < 0)
        return QWidget::mouseReleaseEvent(event);
    const qint64 held = platform::Clock::nowMs() - m_pressedAt;
    // Reset before the callback runs, so the press is used up whatever the callback goes on to do.
    m_pressedAt = -1;
    // A long hold without onLongPress does nothing; it does not fall back to onTap.
    if (held >= kBusinessRowLongPressMs) {
        if (m_params.onLongPress)
            m_params.onLongPress();
    } else if (m_params.onTap) {
        m_params.onTap();
    }
}

void CommonBusinessList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    // An alpha of 26 out of 255 is about a tenth, so a selected card is a light blue tint over
    // what lies behind it, while the others are solid white.
    painter.setBrush(m_params.selected ? QColor(33, 150, 243, 26) : QColor(Qt::white));
    // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the whole border
    // inside the widget: a card 300 wide is outlined from 0.5 to 299.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
