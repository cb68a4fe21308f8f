/*
 * Builds a page from a person and an optional e-mail, both moved into members before the cards are
 * made from them. The constructor stacks three cards in a scrolling column: the contact, the facts
 * about the e-mail, and its subject with the body. Without an e-mail the status falls back to the
 * person's own, and the other values to placeholders such as a dash, zero opens or a short notice.
 * The time and date texts share one choice of timestamp, so they cannot disagree. The cards are
 * built once, so other data needs a new page.
 */
#include "app/pelmora/ui/setup/pelmora_lead_email_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/pelmora/ui/setup/pelmora_setup_logic.h"
#include "app/ui_kit/widgets/app_html_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A value label that shrinks its font to stay on one line.
class LeadEmailFitLabel : public QLabel
{
public:
    LeadEmailFitLabel(const QString &text, QWidget *parent) : QLabel(parent)
    {
        // Values are shown literally; left to itself, QLabel guesses the format and could render a
        // value as rich text.
        setTextFormat(Qt::PlainText);
        setText(text);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With the width ignored, the layout may make the label narrower than its text. Otherwise
        // the text's own width would be the minimum and fit() would have nothing to shrink for.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setStyleSheet(u"color:#1F2937;border:none;"_s);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    // Starts from 11 pt each time, so the text grows back when the row widens, and goes down by
    // 0.5 until it fits. If the width scales with the size, text of 130 px at 11 pt in a 117 px
    // label measures about 124 at 10.5, 118 at 10 and 112 at 9.5, where it stops.
    void fit()
    {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        qreal size = 11;
        f.setPointSizeF(size);
        // 6 pt is the floor: text that is still too wide there is cut off by the label. A width of
        // zero skips the loop, as there is nothing to fit to yet.
        while (size > 6 && width() > 0 && QFontMetricsF(f).horizontalAdvance(text()) > width()) {
            size -= 0.5;
            f.setPointSizeF(size);
        }
        setFont(f);
    }
};

} // namespace

PelmoraV2LeadEmailScreen::PelmoraV2LeadEmailScreen(PelmoraV2People person, std::optional<PelmoraV2Email> email,
                                                   QWidget *parent)
    : QWidget(parent), m_person(std::move(person)), m_email(std::move(email))
{
    QVBoxLayout *column = pelmora_setup::pageFrame(this, u"pelmoraLeadEmailScreen"_s, u"Lead Email"_s, true);
    column->addWidget(contactCard());
    column->addWidget(statsCard());
    column->addWidget(emailCard());
    column->addStretch(1);
}

// The e-mail's status wins whenever there is an e-mail, even if that status is empty.
QString PelmoraV2LeadEmailScreen::status() const
{
    return m_email ? m_email->status : m_person.status;
}

// The first date present wins. With a sendDate of 15:02 and a scheduledEta of 15:00 the result is
// 15:02; without the sendDate it is 15:00; with neither it is createdOn.
std::optional<QDateTime> PelmoraV2LeadEmailScreen::shownTime() const
{
    if (!m_email)
        return std::nullopt;
    if (m_email->sendDate)
        return *m_email->sendDate;
    if (m_email->scheduledEta)
        return *m_email->scheduledEta;
    return m_email->createdOn;
}

QString PelmoraV2LeadEmailScreen::timeText() const
{
    const std::optional<QDateTime> at = shownTime();
    return at ? pelmora_setup::leadTimeText(*at) : u"—"_s;
}

// Empty when there is no time, unlike timeText(), which gives a dash. statsCard() tests for this
// to leave out the separator.
QString PelmoraV2LeadEmailScreen::dateText() const
{
    const std::optional<QDateTime> at = shownTime();
    return at ? pelmora_setup::leadDateText(*at) : QString();
}

QWidget *PelmoraV2LeadEmailScreen::contactCard()
{
    QFrame *card = pelmora_setup::card(this, u"leadContactCard"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    // The 22 px radius in the style is half of the 44 px side set below, which makes the square a
    // circle; change them together.
    QLabel *avatar = pelmora_setup::label(pelmora_setup::initialOf(m_person.name),
                                          u"background:rgba(33,150,243,31);color:#2196F3;border-radius:22px;font-size:18px;font-weight:700;border:none;"_s,
                                          card);
    avatar->setObjectName(u"leadAvatar"_s);
    avatar->setFixedSize(44, 44);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *first = new QHBoxLayout;
    QLabel *name = pelmora_setup::label(m_person.name, u"font-size:15px;font-weight:700;color:#1F2937;border:none;"_s, card);
    name->setObjectName(u"leadName"_s);
    // Lets a long name give way, so that the status pill beside it keeps its width.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    first->addWidget(name, 1);
    const pelmora_setup::StatusLook look = pelmora_setup::leadStatusLook(status());
    QWidget *pill = pelmora_setup::iconPill(u"dot"_s, look.label, look.color, look.background, card, u"leadStatusPill"_s);
    // iconPill() puts the name it gets last on its text label, which is how the label is found
    // here, so the two strings must stay equal. The property just records the colour and paints
    // nothing.
    pill->findChild<QLabel *>(u"leadStatusPill"_s)->setProperty("statusColor", look.color);
    first->addWidget(pill);
    texts->addLayout(first);
    QLabel *roleLine = pelmora_setup::label(pelmora_setup::roleLine(m_person.role, m_person.companyName),
                                            u"font-size:12px;color:#6B7280;border:none;"_s, card);
    roleLine->setObjectName(u"leadRoleLine"_s);
    texts->addWidget(roleLine);
    QLabel *mail = pelmora_setup::label(m_person.email, u"font-size:12px;color:#2196F3;border:none;"_s, card);
    mail->setObjectName(u"leadEmailAddress"_s);
    texts->addWidget(mail);
    row->addLayout(texts, 1);
    return card;
}

QWidget *PelmoraV2LeadEmailScreen::statsCard()
{
    QFrame *card = pelmora_setup::card(this, u"leadStatsCard"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 8, 14, 8);
    // With a date the two are joined by a middle dot; without one the dash from timeText() stands
    // alone.
    const QString time = dateText().isEmpty() ? timeText() : timeText() + u" · "_s + dateText();
    const QString sender = m_email && !m_email->senderEmail.isEmpty() ? m_email->senderEmail : u"—"_s;
    struct Stat
    {
        QString icon;
        QColor color;
        QString label;
        QString value;
        QString name;
    };
    // The rows appear in this order, and the loop below counts to 3, so an added row needs that
    // bound raised too.
    const Stat stats[] = {
        {u"clock"_s, QColor(0x21, 0x96, 0xF3), u"Time"_s, time, u"leadStatTime"_s},
        {u"eye_line"_s, QColor(0x00, 0x90, 0x56), u"Opens"_s, QString::number(m_email ? m_email->openCount : 0), u"leadStatOpens"_s},
        {u"send_icon"_s, QColor(0xE6, 0x51, 0x00), u"Sender"_s, sender, u"leadStatSender"_s},
    };
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            column->addWidget(pelmora_setup::divider(card));
        }
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 6, 0, 6);
        QColor ground = stats[i].color;
        ground.setAlpha(31); // 12 %
        row->addWidget(app_icon::tile(stats[i].icon, 16, stats[i].color, ground, 28, 6, card));
        row->addWidget(pelmora_setup::label(stats[i].label, u"font-size:12px;color:#6B7280;border:none;"_s, card));
        auto *value = new LeadEmailFitLabel(stats[i].value, card);
        value->setObjectName(stats[i].name);
        // The stretch gives the value the width that the icon and caption leave over, and this is
        // the width LeadEmailFitLabel fits its font to.
        row->addWidget(value, 1);
        column->addLayout(row);
    }
    return card;
}

QWidget *PelmoraV2LeadEmailScreen::emailCard()
{
    QFrame *card = pelmora_setup::card(this, u"leadEmailCard"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(8);
    column->addWidget(pelmora_setup::label(u"SUBJECT"_s, u"font-size:11px;font-weight:600;color:#9CA3AF;border:none;"_s, card));
    const QString subject = m_email && !m_email->subject.isEmpty() ? m_email->subject : u"No subject"_s;
    QLabel *subjectLabel = pelmora_setup::label(subject, u"font-size:17px;font-weight:600;color:#1F2937;border:none;"_s, card);
    subjectLabel->setObjectName(u"leadSubject"_s);
    subjectLabel->setWordWrap(true);
    column->addWidget(subjectLabel);
    column->addWidget(pelmora_setup::divider(card));
    // An e-mail with an empty body is treated like no e-mail at all and gets the notice.
    if (m_email && !m_email->body.isEmpty()) {
        // The body is the server's HTML: shown without scripts and without
        // loading anything from elsewhere.
        AppHtmlView::Options options;
        options.html = platform::ViewText::html(m_email->body);
        options.color = QColor(0x1F, 0x29, 0x37);
        auto *body = new AppHtmlView(options, card);
        body->setObjectName(u"leadBody"_s);
        column->addWidget(body);
    } else {
        QLabel *none = pelmora_setup::label(u"No email content"_s, u"font-size:14px;color:#9CA3AF;border:none;"_s, card);
        none->setObjectName(u"leadNoBody"_s);
        column->addWidget(none);
    }
    return card;
}
