/*
 * Builds the cards that show a run's people and companies, together with the small labels, badges,
 * icons and page parts they are made of. Each card reads its data once, in its constructor, and
 * leaves out the rows whose fields are empty, so a changed lead or group needs a new card. The
 * helpers return widgets without a parent; adding them to a card's layout is what gives them an
 * owner. A click turns the stored text into an address through mailAddress or webAddress and
 * passes it to leadCardsLaunch, which does nothing when there is no address.
 */
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/lead_finder/lead_cards.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/plugins/plugin_registry.h"
#include "platform/router/router.h"
#include "platform/plugins/url_launching_plugin.h"
#include "platform/text/plain_labels.h"
#include "platform/text/view_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void leadCardsLaunch(const std::optional<QUrl> &url)
{
    if (!url)
        return;
    // Registry and launcher are looked up at each click, and either may be missing; the click then
    // has no effect.
    auto *registry = platform::PluginRegistry::instance();
    platform::UrlLaunchingPlugin *launcher = registry ? registry->find<platform::UrlLaunchingPlugin>() : nullptr;
    if (!launcher)
        return;
    // The launch is started and not waited for, so its outcome is not reported to the user. The
    // named variable only receives the returned value.
    [[maybe_unused]] auto launching = launcher->launch(*url, platform::LaunchMode::ExternalApplication);
}

QLabel *leadCardsLabel(const QString &text, const QString &style)
{
    return lead_cards::plainLabel(text, style);
}

QFrame *leadCardsDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: #E5E7EB;"_s);
    return line;
}

QLabel *leadCardsBadge(const QString &text, const QString &color, int alphaPercent)
{
    return lead_cards::badge(text, color, alphaPercent);
}

void leadCardsLook(QFrame *card)
{
    // The style is bound to this object name so that it reaches the card's frame alone. Without
    // the selector, the border and the white ground would also apply to the labels and buttons
    // inside. Renaming the object means changing the selector too.
    card->setObjectName(u"leadFinderCard"_s);
    card->setStyleSheet(u"#leadFinderCard { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"_s);
}

QPushButton *leadCardsLinkButton(const QString &text, const QString &name)
{
    // A button reads "&" in its text as a shortcut marker, so the text goes through mnemonicSafe
    // before it is set.
    auto *button = new QPushButton(platform::mnemonicSafe(text));
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(u"QPushButton { border: none; background: transparent; color: #2196F3; text-align: left; padding: 0; }"_s);
    return button;
}

// A card line led by its icon: the icon, then `content`.
QWidget *leadCardsIconLine(const QString &icon, const QColor &tint, QWidget *content)
{
    auto *line = new QWidget;
    line->setStyleSheet(u"background: transparent;"_s);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(app_icon::view(icon, 14, tint), 0, Qt::AlignVCenter);
    // The stretch gives the content all the width the icon leaves, which is also the width at
    // which a one-line label is cut.
    row->addWidget(content, 1);
    return line;
}

// An icon alone that opens an address (the lead's mail, its LinkedIn page).
QPushButton *leadCardsIconButton(const QString &icon, const QString &name, const QString &tip)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    // The button has no text of its own, so the tip is where the user can read the address. It
    // also means visibleTexts reports nothing for this button.
    button->setToolTip(tip);
    button->setFixedSize(24, 24);
    button->setStyleSheet(u"QPushButton { border: none; background: transparent; padding: 0; }"_s);
    app_icon::setIcon(button, icon, 18);
    return button;
}

// The same grey as the #6B7280 in the cards' text styles, so that icons and the words beside them
// match; change them together.
const QColor kLeadCardsGrey(0x6B, 0x72, 0x80);

} // namespace

// Joining only the parts that have text avoids a stray comma: "Berlin" with an empty country gives
// "Berlin", and two empty parts give an empty text, which the cards take as no location row.
QString lead_cards::location(const QString &city, const QString &country)
{
    QStringList parts;
    for (const QString &part : {city, country}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u", "_s);
}

std::optional<QUrl> lead_cards::mailAddress(const QString &email)
{
    const QString address = email.trimmed();
    if (address.isEmpty())
        return std::nullopt;
    QUrl url;
    url.setScheme(u"mailto"_s);
    // The whole address is the path: "?" or "#" in it cannot add headers.
    url.setPath(address, QUrl::DecodedMode);
    return url;
}

std::optional<QUrl> lead_cards::webAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const bool hasScheme = trimmed.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || trimmed.startsWith(u"https://"_s, Qt::CaseInsensitive);
    const QUrl url(hasScheme ? trimmed : u"https://"_s + trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString lead_cards::domain(const QString &website)
{
    if (website.isEmpty())
        return {};
    const QUrl url(website, QUrl::StrictMode);
    if (!url.isValid())
        return website;
    QString host = url.host();
    const qsizetype www = host.indexOf(u"www."_s);
    if (www >= 0)
        host.remove(www, 4);
    return host;
}

QString lead_cards::matchingCount(int count)
{
    return u"%1 matching %2"_s.arg(QString::number(count), count == 1 ? u"contact"_s : u"contacts"_s);
}

// Searches all levels below `root`, labels first and buttons after them, so the order is not the
// order on screen. Pictures without text are skipped.
QStringList lead_cards::visibleTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        // isVisibleTo asks whether the widget would show if `root` were shown, so the texts can be
        // read before `root` itself is on screen. A label hidden within `root` is still left out.
        if (!label->isVisibleTo(root) || label->text().isEmpty())
            continue;
        // Only a label explicitly set to rich text has its markup read; one left on automatic
        // detection gives its text as set.
        texts.append(label->textFormat() == Qt::RichText
                         ? platform::ViewText::html(label->text()).plainText()
                         : label->text());
    }
    for (const QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(root) && !button->text().isEmpty())
            texts.append(button->text());
    }
    return texts;
}

QLabel *lead_cards::plainLabel(const QString &text, const QString &style, bool wrap)
{
    QLabel *label = nullptr;
    if (wrap) {
        label = new QLabel(text);
        label->setWordWrap(true);
    } else {
        // One line: it asks for its whole text and, given less, cuts it with "…".
        label = new ElidedLabel(text);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    // The caller's style comes last, so it can override the ground and the border. It must be bare
    // declarations such as "color: #111827;", because a selector block cannot follow the two in
    // front.
    label->setStyleSheet(u"background: transparent; border: none; "_s + style);
    return label;
}

QLabel *lead_cards::linesLabel(const QString &text, const QString &style, int maxLines, qreal lineHeight)
{
    auto *label = new ElidedLabel(text);
    label->setMaxLines(maxLines);
    label->setLineHeight(lineHeight);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setStyleSheet(u"background: transparent; border: none; "_s + style);
    return label;
}

// removeWidget only ends the layout's hold on the widget; it stays a child of its parent until the
// deferred deletion. Deleting later lets a handler of `content` call this while it is still
// running. The caller should drop its own pointer afterwards.
void lead_cards::dropContent(QLayout *body, QWidget *content)
{
    if (!content)
        return;
    body->removeWidget(content);
    content->deleteLater();
}

QWidget *lead_cards::backBar(const QString &title)
{
    SecondaryAppBarOptions options;
    options.showBackButton = true;
    // The router is looked up when the arrow is pressed, not when the bar is built, so the bar can
    // be created before a router exists.
    options.onBackPressed = [] {
        if (platform::Router *router = platform::Router::instance())
            router->back();
    };
    return CustomAppBar::secondary(title, options);
}

QScrollArea *lead_cards::scrollColumn(QVBoxLayout *&column, int margin, int spacing)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    column = new QVBoxLayout(list);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    // The layout has to be on `list` before this call, or widgets added to it later would not
    // become visible. The scroll area takes ownership of `list`, and with it of `column`.
    scroll->setWidget(list);
    return scroll;
}

QWidget *lead_cards::spinnerPane()
{
    return pageLoadingView({.diameter = 24, .stroke = 2});
}

// Three calls in one event-loop turn lead to one run, the first caller's `run`; the functions
// given by the other two are dropped.
void lead_cards::queueOnce(QObject *owner, bool &queued, std::function<void()> run)
{
    if (queued)
        return;
    queued = true;
    // With `owner` as the timer's context, nothing runs once it is destroyed. The flag is captured
    // by reference, so it must live as long as `owner`, best as its member.
    QTimer::singleShot(0, owner, [&queued, run = std::move(run)] {
        // Cleared before `run`, so that work which asks for another round while running gets one
        // queued instead of being ignored.
        queued = false;
        run();
    });
}

QLabel *lead_cards::cardBadge(const QString &text, const QString &color)
{
    return badge(text, color, 12, 10, 500);
}

// `color` has to be a name QColor understands, since it is used twice: as written for the text,
// and split into its parts for the ground. "#FF9500" at 12 gives a ground of 255, 149, 0 with an
// alpha of about 0.12.
QLabel *lead_cards::badge(const QString &text, const QString &color, int alphaPercent, int fontSize, int fontWeight)
{
    QColor background(color);
    background.setAlphaF(alphaPercent / 100.0);
    // Asks for its whole text; given less, it is cut with "…" inside the pill.
    auto *label = new ElidedLabel(text);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setStyleSheet(u"background: rgba(%1, %2, %3, %4); color: %5; border: none; border-radius: 8px; padding: 2px 8px; font-size: %6px; font-weight: %7;"_s
                             .arg(QString::number(background.red()), QString::number(background.green()),
                                  QString::number(background.blue()), QString::number(background.alphaF()), color,
                                  QString::number(fontSize), QString::number(fontWeight)));
    // Repeats the 8-pixel border-radius of the style above; change the two together.
    keepPillRound(label, 8);
    return label;
}

QLabel *lead_cards::icon(const QString &svgFile, const QColor &color, int size)
{
    QString name = svgFile;
    // Callers may give the name with or without the suffix: "company.svg" and "company" both ask
    // for "company". The test is case-sensitive.
    if (name.endsWith(u".svg"_s))
        name.chop(4);
    QLabel *picture = app_icon::view(name, size, color);
    picture->setStyleSheet(u"background: transparent; border: none;"_s);
    return picture;
}

QWidget *lead_cards::stat(const QString &svgFile, const QString &value, const QString &label)
{
    auto *block = new QWidget;
    block->setStyleSheet(u"background: transparent;"_s);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(icon(svgFile, QColor(0x58, 0x58, 0x58)), 0, Qt::AlignHCenter);
    const QList<std::pair<QString, QString>> lines{{value, u"color: #111827; font-size: 12px; font-weight: 600;"_s},
                                                   {label, u"color: #6B7280; font-size: 10px;"_s}};
    for (const auto &[text, style] : lines) {
        QLabel *line = leadCardsLabel(text, style);
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    return block;
}

QWidget *lead_cards::verticalSeparator()
{
    auto *line = new QFrame;
    line->setFixedSize(1, 36);
    line->setStyleSheet(u"background: #E2E8F0; border: none;"_s);
    return line;
}

QString lead_cards::localStamp(const QDateTime &moment)
{
    // A fixed locale keeps the month names and AM/PM in English whatever the system language is.
    // The "AP" in the format makes "hh" count 12 hours, so 14:30 reads "02:30 PM".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(moment.toLocalTime(), u"dd MMM yyyy, hh:mm AP"_s);
}

QString lead_cards::sourceLabel(const QString &source)
{
    // The comparison is exact: a source in other capitals, or an empty one, falls to the second
    // label.
    return source == u"apollo"_s ? u"Apollo"_s : u"ScrapeGraph"_s;
}

// The card keeps its own copy of the lead because the click handlers read it long after the
// constructor's reference may have gone.
LeadCard::LeadCard(const FindLeadsRunLeadModel &lead, QWidget *parent)
    : QFrame(parent)
    , m_lead(lead)
{
    leadCardsLook(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    who->addWidget(leadCardsLabel(lead.name.isEmpty() ? u"—"_s : lead.name, u"color: #111827; font-weight: 700; font-size: 14px;"_s));
    if (!lead.jobTitle.isEmpty())
        who->addWidget(leadCardsLabel(lead.jobTitle, u"color: #6B7280; font-size: 12px;"_s));
    header->addLayout(who, 1);
    // The badge colour is chosen from the label and not from the raw source, so text and colour
    // cannot disagree.
    const bool apollo = lead_cards::sourceLabel(lead.source) == u"Apollo"_s;
    header->addWidget(leadCardsBadge(lead_cards::sourceLabel(lead.source), apollo ? u"#FF9500"_s : u"#2196F3"_s, 12), 0,
                      Qt::AlignTop);
    // Attaching the header to the card's layout is what makes the card the parent of the name, job
    // title and badge.
    column->addLayout(header);

    const QString place = lead_cards::location(lead.companyCity, lead.companyCountry);
    // A company name or a location opens this section; an industry alone does not. Name and
    // industry then share one line, such as "Acme · Software", without the dot when one is empty.
    if (!lead.companyName.isEmpty() || !place.isEmpty()) {
        column->addWidget(leadCardsDivider());
        QStringList company;
        for (const QString &part : {lead.companyName, lead.companyIndustry}) {
            if (!part.isEmpty())
                company.append(part);
        }
        auto *companyLine = leadCardsLabel(company.join(u" · "_s), u"color: #374151; font-size: 12px;"_s);
        column->addWidget(leadCardsIconLine(u"building"_s, kLeadCardsGrey, companyLine));
        if (!place.isEmpty())
            column->addWidget(leadCardsIconLine(u"location"_s, kLeadCardsGrey,
                                                leadCardsLabel(place, u"color: #6B7280; font-size: 12px;"_s)));
    }

    // Each button exists only when its field has text, so mailButton() and linkedinButton() return
    // null otherwise and their callers must check. The test does not trim: a blank e-mail still
    // gets a button, whose click finds no address and does nothing.
    if (!lead.email.isEmpty() || !lead.linkedinUrl.isEmpty()) {
        auto *contacts = new QHBoxLayout;
        contacts->setSpacing(8);
        if (!lead.email.isEmpty()) {
            QPushButton *mail = leadCardsIconButton(u"mail-line"_s, u"leadMail"_s, lead.email);
            connect(mail, &QPushButton::clicked, this, [this] { leadCardsLaunch(lead_cards::mailAddress(m_lead.email)); });
            m_mail = mail;
            contacts->addWidget(mail);
        }
        if (!lead.linkedinUrl.isEmpty()) {
            QPushButton *linkedin = leadCardsIconButton(u"linkedin"_s, u"leadLinkedin"_s, lead.linkedinUrl);
            connect(linkedin, &QPushButton::clicked, this,
                    [this] { leadCardsLaunch(lead_cards::webAddress(m_lead.linkedinUrl)); });
            m_linkedin = linkedin;
            contacts->addWidget(linkedin);
        }
        contacts->addStretch();
        column->addLayout(contacts);
    }
}

QStringList LeadCard::shownTexts() const { return lead_cards::visibleTexts(this); }

// Passes on only the group's size, so the card shows how many people there are and holds none of
// them.
CompanyLeadCard::CompanyLeadCard(const LeadsCompanyGroup &group, QWidget *parent)
    : CompanyLeadCard(group.name, group.industry, group.city, group.country, group.website, int(group.leads.size()), parent)
{
}

CompanyLeadCard::CompanyLeadCard(const QString &name, const QString &industry, const QString &city,
                                 const QString &country, const QString &website, int people, QWidget *parent)
    : QFrame(parent)
{
    leadCardsLook(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    auto *title = leadCardsLabel(name.isEmpty() ? u"—"_s : name, u"color: #111827; font-weight: 700; font-size: 14px;"_s);
    header->addWidget(title);
    if (!industry.isEmpty()) {
        // The industry pill takes the room the name leaves it and cuts its
        // text with "…" inside the pill when that is not enough; where both
        // are long, the two share the row.
        auto *badge = new QFrame;
        badge->setObjectName(u"industryBadge"_s);
        badge->setStyleSheet(u"#industryBadge { background: rgba(33, 150, 243, 0.08); border: none; border-radius: 8px; }"_s);
        auto *inside = new QHBoxLayout(badge);
        inside->setContentsMargins(8, 2, 8, 2);
        auto *text = new ElidedLabel(industry);
        text->setObjectName(u"industryText"_s);
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        text->setStyleSheet(u"background: transparent; border: none; color: #2196F3; font-size: 11px; font-weight: 600;"_s);
        inside->addWidget(text);
        // Maximum lets the pill shrink below its preferred width but not grow past it, so a short
        // industry does not stretch across the row. Fixed keeps its height to that of the text and
        // margins.
        badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        keepPillRound(badge, 8);
        header->addWidget(badge, 0, Qt::AlignVCenter);
    }
    column->addLayout(header);

    const QString place = lead_cards::location(city, country);
    const QString shownDomain = lead_cards::domain(website);
    // Without a location and a domain, the divider goes too, so that two dividers never stand
    // directly on each other.
    if (!place.isEmpty() || !shownDomain.isEmpty()) {
        column->addWidget(leadCardsDivider());
        if (!place.isEmpty())
            column->addWidget(leadCardsIconLine(u"location"_s, kLeadCardsGrey,
                                                leadCardsLabel(place, u"color: #6B7280; font-size: 12px;"_s)));
        if (!shownDomain.isEmpty()) {
            QPushButton *domainLink = leadCardsLinkButton(shownDomain, u"companyDomain"_s);
            connect(domainLink, &QPushButton::clicked, this,
                    [website] { leadCardsLaunch(lead_cards::webAddress(website)); });
            // Stays null when the row is left out, so users of domainButton() must check it.
            m_domain = domainLink;
            column->addWidget(leadCardsIconLine(u"globe"_s, QColor(0x21, 0x96, 0xF3), domainLink));
        }
    }
    column->addWidget(leadCardsDivider());
    column->addWidget(leadCardsIconLine(
        u"multi_person"_s, kLeadCardsGrey,
        leadCardsLabel(lead_cards::matchingCount(people), u"color: #6B7280; font-size: 12px;"_s)));
}

QStringList CompanyLeadCard::shownTexts() const { return lead_cards::visibleTexts(this); }
