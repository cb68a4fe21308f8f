#pragma once

// The read-only cards of a run's results: one person (LeadCard) and one
// company with the number of people found there (CompanyLeadCard). Their
// only actions open an e-mail, a LinkedIn profile or a website outside the
// application; only mailto and http(s) addresses are ever opened.

#include "app/lead_finder/find_leads_models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFrame>
#include <QUrl>

#include <functional>

#include <optional>

class QAbstractButton;
class QAbstractScrollArea;
class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

namespace lead_cards {
// City and country, the empty ones left out, joined by ", ".
QString location(const QString &city, const QString &country);
// "mailto:" with the address encoded; none for a blank address.
std::optional<QUrl> mailAddress(const QString &email);
// A web address: "https://" in front unless it begins with "http://" or
// "https://" in any case; none unless it is http(s) with a host.
std::optional<QUrl> webAddress(const QString &text);
// The host without its first "www."; empty for an empty website or one
// without a scheme; the text itself when it does not parse.
QString domain(const QString &website);
// "1 matching contact", "3 matching contacts".
QString matchingCount(int count);
// "Apollo" for the source "apollo", else "ScrapeGraph".
QString sourceLabel(const QString &source);
// A label of the given style on a transparent ground, without a border:
// one line cut with "…" where it gets less than its text's width, or, when
// `wrap` is set, wrapping its words over as many lines as it needs.
QLabel *plainLabel(const QString &text, const QString &style, bool wrap = false);
// The same wrapping over at most `maxLines` lines, the last cut with "…";
// `lineHeight` above 0 spaces the lines by that multiple of the font size.
QLabel *linesLabel(const QString &text, const QString &style, int maxLines, qreal lineHeight = 0);
// A frameless scroll area over a column of the given margins and spacing,
// which `column` receives; the caller fills it.
QScrollArea *scrollColumn(QVBoxLayout *&column, int margin, int spacing);
// A page with the loading spinner in its middle.
QWidget *spinnerPane();
// Takes `content` (if any) out of `body` and deletes it later.
void dropContent(QLayout *body, QWidget *content);
// The white top bar of a lead finder page, its back arrow going back a route.
QWidget *backBar(const QString &title);
// Runs `run` on the next event-loop turn, once however often it is asked
// for before then; `queued` is the owner's flag.
void queueOnce(QObject *owner, bool &queued, std::function<void()> run);
// A pill: the text in its colour on that colour at `alphaPercent` %, cut
// with "…" where its row gives it less than its text.
QLabel *badge(const QString &text, const QString &color, int alphaPercent = 12, int fontSize = 11, int fontWeight = 600);
// A schedule's or a run's badge: 10-pixel medium-weight text, the colour at 12 %.
QLabel *cardBadge(const QString &text, const QString &color);
// One of the application's pictures ("company.svg"), tinted, `size` high.
QLabel *icon(const QString &svgFile, const QColor &color, int size = 16);
// A card figure: a grey picture over the value over its label, centred.
QWidget *stat(const QString &svgFile, const QString &value, const QString &label);
// The thin upright line between two figures.
QWidget *verticalSeparator();
// A moment in local time, "05 Mar 2025, 02:30 PM".
QString localStamp(const QDateTime &moment);
// What a user reads inside `root`: the labels' texts as drawn (a rich
// label's markup read as a user sees it, any other as typed), then the
// buttons' texts, of those shown within `root`.
QStringList visibleTexts(const QWidget *root);
} // namespace lead_cards

class LeadCard : public QFrame
{
    Q_OBJECT
public:
    explicit LeadCard(const FindLeadsRunLeadModel &lead, QWidget *parent = nullptr);

    QAbstractButton *mailButton() const { return m_mail; }
    QAbstractButton *linkedinButton() const { return m_linkedin; }
    QStringList shownTexts() const;

private:
    FindLeadsRunLeadModel m_lead;
    QAbstractButton *m_mail = nullptr;
    QAbstractButton *m_linkedin = nullptr;
};

class CompanyLeadCard : public QFrame
{
    Q_OBJECT
public:
    CompanyLeadCard(const QString &name, const QString &industry, const QString &city, const QString &country,
                    const QString &website, int people, QWidget *parent = nullptr);
    explicit CompanyLeadCard(const LeadsCompanyGroup &group, QWidget *parent = nullptr);

    QAbstractButton *domainButton() const { return m_domain; }
    QStringList shownTexts() const;

private:
    QAbstractButton *m_domain = nullptr;
};
