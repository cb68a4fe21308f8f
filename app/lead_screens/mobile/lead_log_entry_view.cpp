/*
 * Turns one log record into a finished chat line. Small helpers settle whose entry it is, the
 * avatar's letter and colour, the day heading and the sentence, and the view's constructor
 * combines them into nested layouts: a row holds avatar and column, the column holds header and
 * bubble, and the bubble holds tag and sentence. The caller decides beforehand whether the entry
 * is the user's own, and that flag mirrors the row, changes the author text and picks the bubble's
 * fill. The text getters read back from the labels, so they return exactly what is displayed.
 */
#include "app/lead_screens/mobile/lead_log_entry_view.h"

#include "app/core/session_cache.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/ui_kit/activity_log.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/app_html_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace lead_mobile {

// A blank user name matches nobody. Without that test, an entry with no performer would count as
// the user's own whenever no name is stored. Otherwise " Ann Lee" and "ann lee " are the same
// person.
bool isOwnName(const QString &performer, const QString &userName)
{
    const QString me = userName.trimmed().toLower();
    return !me.isEmpty() && me == performer.trimmed().toLower();
}

bool isOwnEntry(const LeadLog &entry, const QString &userName)
{
    return isOwnName(entry.performedBy.name, userName);
}

// An empty name gives "U", so the circle always has something to show for it.
QString avatarLetter(const QString &name)
{
    return name.isEmpty() ? u"U"_s : name.left(1).toUpper();
}

// The colour depends on the first character alone, so one name keeps its colour across entries and
// runs. "Ann" starts with code 65, and 65 % 8 = 1 picks the second colour. The empty name is
// handled first because at(0) needs a character.
QColor paletteColor(const QString &name)
{
    static const std::array<QColor, 8> palette{QColor(0xF44336), QColor(0x2196F3), QColor(0x4CAF50),
                                               QColor(0xFF9800), QColor(0x9C27B0), QColor(0x009688),
                                               QColor(0xE91E63), QColor(0x3F51B5)};
    if (name.isEmpty())
        return palette[0];
    return palette[name.at(0).unicode() % palette.size()];
}

// Returns an empty string when the timestamp can't be parsed. With today at 10 May 2024, a
// timestamp on 9 May gives "YESTERDAY" and one on 1 May gives "MAY 01, 2024". Taking `today` as an
// argument lets a caller label a whole list against one date, even across midnight.
QString logDayLabel(const QString &timestamp, QDate today)
{
    const auto parsed = IsoDate::parse(timestamp);
    if (!parsed)
        return {};
    const QDate day = parsed->fieldsAsParsed().date();
    if (day == today)
        return u"TODAY"_s;
    if (day == today.addDays(-1))
        return u"YESTERDAY"_s;
    return IsoDate::format(day, QTime(0, 0), u"MMM dd, yyyy").toUpper();
}

platform::ViewText logDescription(const LeadLog &entry)
{
    return buildLogDescription(entry.action, entry.leadName, entry.extraInfo, entry.performedBy.name);
}

// If w(360) comes to 400 on the current screen, the limit is 300 pixels.
int defaultBubbleWidth()
{
    return qRound(ScreenScale::current().w(360) * 0.75);
}

namespace {

// The circle fills the fixed 40 by 40 square, and the letter is centred over it in white, so the
// fill colour has to be dark enough to read against.
class LetterAvatar : public QWidget
{
public:
    LetterAvatar(const QString &letter, const QColor &color, QWidget *parent)
        : QWidget(parent), m_letter(letter), m_color(color)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
        QFont font = painter.font();
        font.setPixelSize(16);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
    QColor m_color;
};

class Bubble : public QWidget
{
public:
    Bubble(const QColor &fill, QWidget *parent) : QWidget(parent), m_fill(fill) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(rect(), 12, 12);
    }

private:
    QColor m_fill;
};

// A label with a rounded fill behind its text. The Maximum width policy stops it from stretching
// across the bubble.
class TagLabel : public QLabel
{
public:
    TagLabel(const QString &text, const LogTagColors &colors, QWidget *parent) : QLabel(text, parent), m_bg(colors.bg)
    {
        AppTextStyle::text10StyleW600().withColor(colors.text).applyTo(this);
        setTextFormat(Qt::PlainText);
        setContentsMargins(8, 2, 8, 2);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_bg);
        painter.drawRoundedRect(rect(), 6, 6);
        // The base class opens its own painter on this widget, so this one must end first. The
        // order also puts the text on top of the fill.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_bg;
};

} // namespace

// Builds the whole line once. `own` chooses the side, and `look` chooses the time prefix and the
// avatar colour of other people's entries. The description is built in the initialiser list
// because the HTML view below needs it.
LeadLogEntryView::LeadLogEntryView(const LeadLog &entry, bool own, Look look, int maxBubbleWidth, QWidget *parent,
                                   TagPlace tagPlace)
    : QWidget(parent), m_own(own), m_description(logDescription(entry))
{
    const QString performer = entry.performedBy.name;
    // Own entries take the letter from the session's user name rather than the record, and they
    // are blue in both looks.
    if (own) {
        m_avatarLetter = avatarLetter(SessionCache::userName);
        m_avatarColor = kBlue;
    } else {
        m_avatarLetter = avatarLetter(performer);
        m_avatarColor = look == Look::Overview ? QColor(0xFF, 0x52, 0x52) : paletteColor(performer);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The stretch stands on the side opposite the avatar and takes all spare width. Own entries
    // get stretch, column, avatar; others get avatar, column, stretch. The matching half of this
    // choice is at the end of the constructor, and the two must stay in step.
    if (own)
        row->addStretch(1);
    else
        row->addWidget(new LetterAvatar(m_avatarLetter, m_avatarColor, this), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    const Qt::Alignment side = own ? Qt::AlignRight : Qt::AlignLeft;

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    m_author = textLabel(own ? u"You"_s : performer, AppTextStyle::text12StyleW700().withColor(kDark), this);
    m_author->setObjectName(u"author"_s);
    const QString time = formatDateTimeReadable(entry.timestamp);
    m_time = textLabel(look == Look::ActivityTab ? u"• "_s + time : time,
                       AppTextStyle::text10StyleW400().withColor(kGrey), this);
    m_time->setObjectName(u"time"_s);
    // The header mirrors the row in the same way, so author and time sit against the avatar's
    // side.
    if (own)
        header->addStretch(1);
    header->addWidget(m_author);
    header->addWidget(m_time);
    if (!own)
        header->addStretch(1);
    column->addLayout(header);

    auto *bubble = new Bubble(own ? QColor(0xE3, 0xF2, 0xFD) : QColor(0xF1, 0xF3, 0xF5), this);
    bubble->setObjectName(u"bubble"_s);
    bubble->setMaximumWidth(maxBubbleWidth);
    auto *inside = new QVBoxLayout(bubble);
    inside->setContentsMargins(12, 10, 12, 10);
    inside->setSpacing(6);
    m_tag = new TagLabel(getLogTitleByAction(entry.action), getLogTagColors(entry.action), bubble);
    m_tag->setObjectName(u"tag"_s);
    // The sentence (a stored note among them) is drawn by the kit's HTML
    // view, where nothing runs or loads.
    AppHtmlView::Options options;
    options.html = m_description;
    options.color = kDark;
    options.fontPx = 14;
    options.lineHeightPercent = 100;
    auto *sentence = new AppHtmlView(options, bubble);
    sentence->setObjectName(u"description"_s);
    // The sentence takes the width it needs on one line, up to the
    // bubble's widest, and wraps past it.
    const int oneLine = sentence->naturalWidth();
    const QMargins pad = inside->contentsMargins();
    // The minimum width makes the layout give the sentence its room, and the 2 extra pixels keep
    // rounding from forcing a wrap. With a limit of 270 and 12 pixels of padding on each side, the
    // cap is 246: a sentence 100 wide asks for 102, one 400 wide asks for 246 and wraps. The inner
    // max keeps the cap from going negative when the limit is smaller than the padding.
    sentence->setMinimumWidth(std::min(oneLine + 2, std::max(0, maxBubbleWidth - pad.left() - pad.right())));
    // The activity tab heads the bubble with its tag; the overview puts the
    // tag under the sentence.
    const bool tagUnder = tagPlace == TagPlace::ByLook ? look == Look::Overview : tagPlace == TagPlace::UnderSentence;
    if (tagUnder) {
        inside->addWidget(sentence);
        inside->addWidget(m_tag, 0, Qt::AlignLeft);
    } else {
        inside->addWidget(m_tag, 0, Qt::AlignLeft);
        inside->addWidget(sentence);
    }
    column->addWidget(bubble, 0, side);
    row->addLayout(column, 0);

    if (own)
        row->addWidget(new LetterAvatar(m_avatarLetter, m_avatarColor, this), 0, Qt::AlignTop);
    else
        row->addStretch(1);
}

QString LeadLogEntryView::authorText() const { return m_author->text(); }
QString LeadLogEntryView::timeText() const { return m_time->text(); }
QString LeadLogEntryView::tagText() const { return m_tag->text(); }

} // namespace lead_mobile
