/*
 * Builds the widgets of the deal page from plain values. A finished piece normally comes back
 * without a parent, and the caller takes it over by adding it to a layout. card() is the base that
 * sectionCard() and allocationCard() start from, and the functions that add to a box rely on the
 * vertical layout it installs. label() sets the font and colour that captions and short values go
 * through. The free functions ahead of them turn names, action codes, web addresses and log
 * entries into the short texts and keys used by these pieces and by the page.
 */
#include "app/deals/page/deal_profile_cards.h"

#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/activity_log.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "platform/text/plain_labels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

// The cover of the profile card: a green banner with two faint circles and
// the deal's initials on a green badge overlapping its lower edge.
class DealCover : public QWidget
{
public:
    explicit DealCover(const QString &initials, QWidget *parent = nullptr) : QWidget(parent), m_initials(initials)
    {
        setObjectName(u"dealCover"_s);
        // The height must hold everything paintEvent() draws: the badge ends at 40 + 80 = 120 and
        // its shadow, moved down by 2, at 122.
        setFixedHeight(124);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QString initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF banner(0, 0, width(), 80);
        QLinearGradient green(banner.topLeft(), banner.bottomRight());
        green.setColorAt(0, QColor(0x16, 0xA3, 0x4A));
        green.setColorAt(1, QColor(0x0F, 0x76, 0x6E));
        QPainterPath top;
        top.addRoundedRect(banner, 10, 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(green);
        painter.drawPath(top);
        painter.save();
        // Both circles reach past the banner (the second spans down to 76 + 30 = 106, the banner
        // ends at 80), so they are clipped to its rounded shape.
        painter.setClipPath(top);
        painter.setBrush(QColor(255, 255, 255, 28));
        painter.drawEllipse(QPointF(banner.right() - 30, 10), 46, 46);
        painter.drawEllipse(QPointF(30, banner.bottom() - 4), 30, 30);
        // The clip has to go before the badge is drawn, or its lower half, which lies below the
        // banner, would be cut off.
        painter.restore();

        // The badge's centre is at 40 + 40 = 80, right on the banner's lower edge. Dividing by 2.0
        // keeps it centred at odd widths: 281 gives a left edge of 100.5.
        const QRectF badge(width() / 2.0 - 40, 40, 80, 80);
        painter.setBrush(QColor(0, 0, 0, 26)); // the soft shadow
        painter.drawEllipse(badge.translated(0, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(badge);
        QLinearGradient inner(badge.topLeft(), badge.bottomRight());
        inner.setColorAt(0, QColor(0x16, 0xA3, 0x4A));
        inner.setColorAt(1, QColor(0x0F, 0x76, 0x6E));
        painter.setBrush(inner);
        // Taking 4 off each side leaves a green disc 72 across, so the white disc under it shows
        // as a ring.
        painter.drawEllipse(badge.adjusted(4, 4, -4, -4));
        QFont font = painter.font();
        // 80 * 0.36 is 28.8, which rounds to a 29 pixel letter height setting.
        font.setPixelSize(qRound(80 * 0.36));
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        // The pen has been off since the banner, and text is drawn with the pen, so without this
        // line no initials would appear.
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
};

} // namespace

// Takes the first character of the first two words in upper case: "north  harbour lease" gives
// "NH", and a single word gives one letter. A blank name gives "D", so callers that want another
// mark for a missing name must test for it first. Empty parts are skipped in the split, which is
// what makes at(0) valid for each word.
QString dealInitials(const QString &name)
{
    const QStringList words = name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return u"D"_s;
    QString initials;
    for (const QString &word : words.mid(0, 2))
        initials += word.at(0);
    return initials.toUpper();
}

QString dealActionText(const QString &code)
{
    // The replacement works in place, so it is done on a copy of the code. "NOTE__added" splits
    // into "NOTE" and "added", the empty part between the underscores being dropped, and comes out
    // as "Note Added".
    QStringList words = QString(code).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts);
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

QString dealLinkLabel(const QString &address)
{
    // The result is for display only; linkValue() opens the full text. An address on one of the
    // known profile sites is reduced to the profile's own name, so a path of /company/acme/about
    // shows "acme". An address on another site keeps its host, with any leading www, and loses its
    // path.
    QString text = address.trimmed();
    if (text.isEmpty())
        return u"—"_s;
    static const QRegularExpression scheme(u"^https?://"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression profileHost(
        u"^(www\\.)?(linkedin\\.com/(in|company)/|(facebook|twitter|x)\\.com/)"_s,
        QRegularExpression::CaseInsensitiveOption);
    // The scheme has to go first, because the host pattern is anchored at the start of the text
    // and would not match behind it.
    text.remove(scheme);
    text.remove(profileHost);
    const qsizetype slash = text.indexOf(u'/');
    return slash < 0 ? text : text.left(slash);
}

// The identity of a log entry by content: KeyedRows keeps rows by it, and the page's showLogs()
// puts it in the key of the recent activity. Whatever logRow() draws has to be part of it, or a
// changed entry would keep its old row. The 0x1F separator keeps neighbouring fields apart, so
// "ab" and "c" differ from "a" and "bc". Missing extra info and an empty map give the same key,
// just as they draw the same sentence.
QString dealLogKey(const DealLog &log)
{
    return QStringList{log.timestamp, log.action, QString::number(log.performedBy.id), log.performedBy.name,
                       QString::number(log.objectId), log.dealName,
                       QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(log.extraInfo.value_or(QVariantMap())))
                                             .toJson(QJsonDocument::Compact))}
        .join(QChar(0x1F));
}

namespace deal_profile_cards {

QLabel *label(const QString &text, int size, int weight, const QString &color, QWidget *parent)
{
    auto *l = platform::plainLabel(text, parent);
    l->setFont(dtFont(size, weight));
    l->setStyleSheet(u"color:%1;background:transparent;"_s.arg(color));
    // Badges, chips and other one-line texts switch wrapping off again on the label they get back.
    l->setWordWrap(true);
    return l;
}

// A sidebar card named `name` (its look is keyed on the name, so a card is
// named here, never renamed after); a titled one opens with its blue icon
// and the title.
QWidget *card(const QString &title, const QString &icon, const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the border and rounding to the box itself; a rule without a selector
    // would also reach the labels inside it.
    box->setStyleSheet(u"#%1{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s.arg(name));
    // Other functions here and in the page cast box->layout() to QVBoxLayout without a check, so a
    // card has to keep this kind of layout.
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    if (!title.isEmpty()) {
        auto *head = new QHBoxLayout;
        head->setSpacing(8);
        if (!icon.isEmpty())
            head->addWidget(app_icon::view(icon, 16, kBlueInk, box));
        head->addWidget(label(title, 13, 600, u"#1B1B1B"_s), 1);
        // The title label was made without a parent; joining the header to the box's column makes
        // it a child of the box.
        column->addLayout(head);
    }
    return box;
}

// An overview card: a small blue icon tile and the bold title; with an edit
// action the header ends in "Edit" (a pencil and the word, in blue).
QWidget *sectionCard(const QString &title, const QString &icon, QPushButton **edit)
{
    // The empty title makes card() leave out its own header, so that the one built here is the
    // first row.
    QWidget *box = card(QString());
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    QColor fill = kBlueInk;
    fill.setAlphaF(0.12f);
    head->addWidget(app_icon::tile(icon, 16, kBlueInk, fill, 28, 7, box));
    head->addWidget(label(title, 13, 700, u"#1B1B1B"_s), 1);
    // A caller that passes no pointer gets no button. One that does receives the button to name
    // and connect, while the card goes on owning it, so the pointer is good only as long as the
    // card.
    if (edit) {
        *edit = new QPushButton(u"Edit"_s);
        app_icon::setIcon(*edit, u"edit"_s, 14, kBlueInk);
        (*edit)->setFlat(true);
        (*edit)->setCursor(Qt::PointingHandCursor);
        (*edit)->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;}"_s);
        head->addWidget(*edit);
    }
    static_cast<QVBoxLayout *>(box->layout())->addLayout(head);
    return box;
}

// A line of a card: a small icon before its value.
QWidget *iconLine(const QString &icon, const QColor &tint, QWidget *value, int iconSize)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(app_icon::view(icon, iconSize, tint, line), 0, Qt::AlignVCenter);
    // The value takes all the width the icon leaves, which gives elided and wrapping values the
    // room to adapt.
    row->addWidget(value, 1);
    return line;
}

// An association: a small blue icon tile, the caption in grey and the value
// in bold ("—" when empty).
QWidget *assocLine(const QString &icon, const QString &caption, const QString &value)
{
    auto *line = new QWidget;
    line->setObjectName(u"assocLine"_s);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QColor fill = kBlueInk;
    fill.setAlphaF(0.12f);
    row->addWidget(app_icon::tile(icon, 16, kBlueInk, fill, 30, 8, line), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(caption, 11, 500, u"#677489"_s));
    // Blank is judged on the trimmed text, but a value that is drawn keeps its spaces as they
    // came.
    texts->addWidget(label(value.trimmed().isEmpty() ? kDash : value, 13, 600, u"#1B1B1B"_s));
    row->addLayout(texts, 1);
    return line;
}

// A record-info row: a small blue dot, the caption and the value under it.
void addTimelineRow(QWidget *box, const QString &caption, const QString &value)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *dot = new QWidget(line);
    dot->setFixedSize(8, 8);
    // A radius of 4 is half the 8 pixel side, which turns the square into a dot.
    dot->setStyleSheet(u"background:#2196F3;border-radius:4px;"_s);
    row->addWidget(dot, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(caption, 11, 500, u"#677489"_s));
    // There is no dash here for an empty value; the caller passes the wording it wants instead.
    texts->addWidget(label(value, 12, 600, u"#1B1B1B"_s));
    row->addLayout(texts, 1);
    static_cast<QVBoxLayout *>(box->layout())->addWidget(line);
}

// A quick action: a 40-across circle of its colour with a white icon and the
// label under it; unavailable, a white circle with a grey icon and label.
QWidget *actionTile(const QString &text, const QString &icon, const QColor &color, bool enabled,
                    std::function<void()> action)
{
    auto *tile = new QWidget;
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *button = new QPushButton;
    // The name is built from the label, as in "dealActionEmail", so changing a tile's text also
    // changes the name it is found by.
    button->setObjectName(u"dealAction"_s + text);
    button->setEnabled(enabled);
    button->setToolTip(enabled ? text : text + u" unavailable"_s);
    button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    button->setFixedSize(40, 40);
    app_icon::setIcon(button, icon, 18, enabled ? QColor(Qt::white) : QColor(0x94, 0xA3, 0xB8));
    // The radius of 20 is half the fixed size of 40, and the two have to change together for the
    // button to stay round. The tile's own colour is used only while it is enabled.
    button->setStyleSheet(enabled ? u"QPushButton{background:%1;border:none;border-radius:20px;}"_s.arg(color.name())
                                  : u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:20px;}"_s);
    // The button is the context as well as the sender, so the action lives no longer than the
    // button. A disabled button gives no clicks, so the action needs no test of its own for an
    // unavailable tile.
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    column->addWidget(button, 0, Qt::AlignHCenter);
    auto *caption = label(text, 10, 600, enabled ? u"#1B1B1B"_s : u"#94A3B8"_s);
    // label() wraps by default, which could break a short caption over two lines in a narrow tile.
    caption->setWordWrap(false);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption, 0, Qt::AlignHCenter);
    return tile;
}

// A captioned text that may run long: three lines, then "Read more" opens
// the whole text under the caption.
void addLongField(QWidget *box, const QString &caption, const QString &value)
{
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    column->addWidget(label(caption, 11, 500, u"#677489"_s));
    const QString text = value.trimmed();
    // The caption is already in place by now, so a blank field still shows its caption with a dash
    // below.
    if (text.isEmpty()) {
        column->addWidget(label(kDash, 13, 600, u"#94A3B8"_s));
        return;
    }
    auto *clamped = new ClampedTextReadMore(text, caption, 3, TextStyle::make(QFont::DemiBold, 12.5, QColor(0x1B, 0x1B, 0x1B)));
    clamped->setObjectName(u"readMore_"_s + caption);
    column->addWidget(clamped);
}

// Each call adds another grid below what the box already holds. buildSnapshot() uses that to stack
// several, each counting its fields from 0.
QGridLayout *grid(QWidget *box)
{
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(20);
    g->setVerticalSpacing(14);
    static_cast<QVBoxLayout *>(box->layout())->addLayout(g);
    return g;
}

// A captioned field in a two-column grid; `span` 2 gives it the whole row.
void addGridField(QGridLayout *g, int index, const QString &caption, QWidget *value, int span)
{
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(label(caption, 11, 500, u"#677489"_s));
    column->addWidget(value);
    // The index runs left to right and then down: 5 lands in row 2, column 1. A field with span 2
    // needs an even index, because from column 1 it would reach into a third column, and the field
    // after it has to skip an index.
    g->addWidget(cell, index / 2, index % 2, 1, span);
    // Equal stretch shares the width evenly between the columns, whatever their contents; setting
    // it again for each field changes nothing.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
}

// A field's text: "—" in faint grey when blank, else up to three lines,
// cut with "…" and a "Read more" that opens it whole under `caption`.
QWidget *textValue(const QString &text, const QString &caption, const QString &color)
{
    const QString shown = text.trimmed();
    // The caption serves only the opened text, so callers that just want the dash, such as
    // linkValue() and chip(), pass an empty one.
    if (shown.isEmpty())
        return label(kDash, 13, 600, u"#94A3B8"_s);
    auto *clamped = new ClampedTextReadMore(shown, caption, 3, TextStyle::make(QFont::DemiBold, 12.5, QColor(color)));
    clamped->setObjectName(u"fieldValue"_s);
    return clamped;
}

// A plain grey line of a card, cut with "…" (the whole text in its tip).
QWidget *elided(const QString &text)
{
    auto *line = new ElidedLabel(text);
    line->setFont(dtFont(12, 400));
    line->setStyleSheet(u"color:#677489;background:transparent;"_s);
    return line;
}

// A link that opens by its kind; server text never opens as anything else.
QWidget *linkValue(const std::optional<QString> &text, LinkType kind)
{
    const QString shown = text.value_or(QString()).trimmed();
    if (shown.isEmpty())
        return textValue(QString(), QString());
    // Button text treats a single "&" as a shortcut mark, hence the escaping. Only a website is
    // shortened; an e-mail or a phone number is shown whole.
    auto *button = new QPushButton(platform::mnemonicSafe(kind == LinkType::website ? dealLinkLabel(shown) : shown));
    button->setToolTip(shown);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton{color:#2196F3;text-decoration:underline;text-align:left;border:none;"
                          "padding:0;font-weight:600;}"_s);
    QObject::connect(button, &QPushButton::clicked, button, [shown, kind] {
        // The kind comes from the field being drawn, not from the text, so an e-mail field that
        // holds a web address is still handed to the e-mail launcher. The whole trimmed text is
        // passed on, not the shortened label.
        switch (kind) {
        case LinkType::email:
            LinkLauncher::email(shown);
            break;
        case LinkType::phone:
            LinkLauncher::phone(shown);
            break;
        default:
            LinkLauncher::website(shown);
        }
    });
    return button;
}

QWidget *chip(const QString &text, const QColor &color)
{
    if (text.trimmed().isEmpty())
        return textValue(QString(), QString());
    auto *l = label(text, 11, 700, color.name());
    l->setWordWrap(false);
    // This replaces the sheet label() has set, so the text colour has to be given again. The
    // ground and the border are the same colour at alpha 31 and 77 of 255: the log green #16A34A
    // becomes rgba(22,163,74,31) and rgba(22,163,74,77).
    l->setStyleSheet(u"color:%1;background:rgba(%2,%3,%4,31);border:1px solid rgba(%2,%3,%4,77);"
                     "border-radius:10px;padding:3px 10px;"_s.arg(color.name(), QString::number(color.red()),
                                                                  QString::number(color.green()),
                                                                  QString::number(color.blue())));
    // The maximum policy keeps the pill as narrow as its text instead of letting it stretch across
    // a grid cell.
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

// A tinted pill with a small icon before its bold label.
QWidget *iconChip(const QString &text, const QColor &color, const QString &icon)
{
    auto *pill = new QFrame;
    pill->setObjectName(u"iconChip"_s);
    pill->setAttribute(Qt::WA_StyledBackground);
    // The leading dot matches QFrame itself but not its subclasses. QLabel is one of them, so a
    // plain QFrame selector would draw a second border round the text inside the pill.
    pill->setStyleSheet(u".QFrame{background:rgba(%1,%2,%3,31);border:1px solid rgba(%1,%2,%3,77);border-radius:10px;}"_s
                            .arg(QString::number(color.red()), QString::number(color.green()), QString::number(color.blue())));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(app_icon::view(icon, 12, color, pill));
    auto *text_ = label(text, 11, 700, color.name());
    text_->setWordWrap(false);
    row->addWidget(text_);
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

// The space is added only with a last name that is not empty, and the trim covers a missing first
// name: "" with "Harbour" gives "Harbour", not " Harbour".
QString fullName(const QString &name, const std::optional<QString> &last)
{
    return (name + (last && !last->isEmpty() ? u" "_s + *last : QString())).trimmed();
}

QWidget *scrolling(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    area->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    // The transparent ground is appended to the sheet the content already has. Cards inside stay
    // white, because a widget's own sheet wins over one inherited from its ancestors.
    content->setStyleSheet(content->styleSheet() + u"background:transparent;"_s);
    return area;
}

// KeyedRows calls this as its row factory, so a row may depend on nothing but the entry. Anything
// new that is read here belongs in dealLogKey() too.
QWidget *logRow(const DealLog &log)
{
    auto *row = new QWidget;
    row->setObjectName(u"dealLogRow"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    const QString who = log.performedBy.name.trimmed();
    // The test comes first because dealInitials() would give "D" for a blank name, which would
    // look like a real initial.
    auto *badge = label(who.isEmpty() ? u"?"_s : dealInitials(who), 11, 700, u"white"_s);
    badge->setObjectName(u"logBadge"_s);
    badge->setWordWrap(false);
    badge->setFixedSize(30, 30);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(u"color:white;border-radius:15px;"
                         "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #22C55E,stop:1 #15803D);"_s);
    line->addWidget(badge, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *name = label(who.isEmpty() ? kDash : who, 12, 700, u"#1B1B1B"_s);
    name->setObjectName(u"logPerformer"_s);
    name->setWordWrap(false);
    head->addWidget(name);
    auto *time = label(formatDateTimeReadable(log.timestamp), 11, 400, u"#94A3B8"_s);
    time->setObjectName(u"logTime"_s);
    time->setWordWrap(false);
    head->addWidget(time);
    head->addStretch(1);
    text->addLayout(head);
    // A blank action makes chip() return the dash label instead of a pill; it gets the same object
    // name either way.
    QWidget *action = chip(dealActionText(log.action), QColor(0x16, 0xA3, 0x4A));
    action->setObjectName(u"logAction"_s);
    text->addWidget(action, 0, Qt::AlignLeft);
    // The shared log sentence, a stored note among them, is drawn by the
    // kit's HTML view, where nothing runs or loads.
    AppHtmlView::Options options;
    options.html = buildLogDescription(log.action, log.dealName,
                                       QJsonObject::fromVariantMap(log.extraInfo.value_or(QVariantMap())), who);
    options.color = QColor(0x47, 0x55, 0x69);
    options.fontPx = 12;
    options.lineHeightPercent = 100;
    auto *sentence = new AppHtmlView(options);
    sentence->setObjectName(u"logSentence"_s);
    text->addWidget(sentence);
    line->addLayout(text, 1);
    return row;
}

// The partner the deal is allocated to: a 34-across initials badge, the
// name, and the partner user and e-mail side by side.
QWidget *allocationCard(const DealDetailParts::PartnerData &partner)
{
    QWidget *box = card(QString(), QString(), u"allocationCard"_s);
    auto *boxColumn = static_cast<QVBoxLayout *>(box->layout());
    // The business name stands for the partner, with the user name in its place when it is empty.
    // buildAllocation() passes a partner that exists, but both names may still be empty, which
    // leads to the "?" badge and the dash below.
    const QString shown = partner.businessName.isEmpty() ? partner.userName : partner.businessName;
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    const QString trimmed = shown.trimmed();
    auto *badge = label(trimmed.isEmpty() ? u"?"_s : dealInitials(trimmed), 12, 700, u"white"_s);
    badge->setObjectName(u"allocationBadge"_s);
    badge->setWordWrap(false);
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(u"color:white;border-radius:17px;"
                         "background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 #22C55E,stop:1 #15803D);"_s);
    head->addWidget(badge);
    auto *name = label(shown.isEmpty() ? kDash : shown, 13, 700, u"#1B1B1B"_s);
    name->setObjectName(u"allocationName"_s);
    head->addWidget(name, 1);
    boxColumn->addLayout(head);
    QGridLayout *pair = grid(box);
    addGridField(pair, 0, u"Partner user"_s, textValue(partner.userName, u"Partner user"_s));
    addGridField(pair, 1, u"Email"_s, textValue(partner.email.value_or(QString()), u"Email"_s));
    return box;
}

// The class is local to this file, so callers get the cover as a plain QWidget.
QWidget *dealCover(const QString &initials)
{
    return new DealCover(initials);
}

} // namespace deal_profile_cards
