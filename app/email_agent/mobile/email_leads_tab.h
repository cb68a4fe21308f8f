#pragma once

// The leads tab (contacts or companies under one search, status chips and
// date filter), its date filter sheet, the contact and company cards, and
// the AI templates tab.

#include "app/ui_kit/widgets/elided_label.h"
#include "app/email_agent/email_agent_models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFrame>
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QWidget>

#include <memory>

#include <optional>

class EmailMainController;
class FloatingHeader;
class InlineSearchBar;
class PageStates;
class QLabel;
class QPushButton;
class ShowingListCount;
namespace platform {
class Timer;
}
class QScrollArea;
class QVBoxLayout;

// The pieces every page of the agent builds from.
namespace email_agent_ui {
// A plain-text label (names and e-mails never render as markup).
QLabel *label(const QString &text, const QString &style, QWidget *parent = nullptr);
// The same on one line, cut with "…" to its width (the whole text in its
// tooltip): names, e-mails and the lines of a card.
ElidedLabel *elidedLabel(const QString &text, const QString &style, QWidget *parent = nullptr);
// A frameless vertical scroll area over a page of `background` named
// `name`; `column` receives its padded layout.
QScrollArea *scroll(QWidget *parent, const QString &name, const QString &background, QVBoxLayout **column);
// The flat white bar of the settings pages: back button, title at the left.
QWidget *settingsBar(const QString &title, QWidget *parent);
} // namespace email_agent_ui

struct EmailDateFilterResult {
    QString preset; // "all", "today", "yesterday", "7days", "30days", "custom"
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
};

class EmailLeadsDateFilterSheet : public QWidget
{
    Q_OBJECT
public:
    EmailLeadsDateFilterSheet(std::optional<QDateTime> from, QString preset, std::optional<QDateTime> to,
                              QWidget *parent = nullptr);
    // The applied filter; none when the sheet is closed without one.
    static QCoro::Task<std::optional<EmailDateFilterResult>> show(QWidget *context, std::optional<QDateTime> from,
                                                                  QString preset, std::optional<QDateTime> to);
    // What "Apply Filter" hands back for the current choice.
    EmailDateFilterResult result() const;
    void select(const QString &preset);
    void setCustomDates(std::optional<QDate> from, std::optional<QDate> to);
    void reset();

private:
    void rebuild();

    QString m_selected;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    QVBoxLayout *m_rows = nullptr;
};

// "Opened", "Sent" or "Pending" with its colour.
struct EmailStatusLook {
    QString label;
    QColor color;
};
EmailStatusLook emailContactStatus(const EmailContactModel &contact);

class EmailLeadCard : public QFrame
{
    Q_OBJECT
public:
    explicit EmailLeadCard(const EmailContactModel &contact, QWidget *parent = nullptr);
};

class EmailCompanyCard : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kTooltipMs = 3000;
    static const QString kSenderTooltip;

    explicit EmailCompanyCard(const EmailCompanyLeadModel &company, QWidget *parent = nullptr);
    // Shows the sender pool's note above the info mark; it hides itself 3 s
    // after the last tap.
    void showSenderTooltip();
    QLabel *senderTooltip() const { return m_tooltip; }
    // "", "Sent via Maya" or "Sent via Maya +2".
    static QString senderText(const QStringList &names);
    // "Fetched Mar 5, 2025 • Sent Mar 6, 2025", each part only when its date is there.
    static QString dateLine(const EmailCompanyLeadModel &company);

private:
    QLabel *m_tooltip = nullptr;
    QWidget *m_info = nullptr;
    platform::Timer *m_hide = nullptr;
};

class EmailLeadsTab : public QWidget
{
    Q_OBJECT
public:
    explicit EmailLeadsTab(QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    InlineSearchBar *searchBar() const { return m_search; }
    FloatingHeader *floatingHeader() const { return m_header; }
    PageStates *records() const { return m_records; }
    // The count line of the view shown.
    ShowingListCount *countLine() const;

private:
    enum class Shown { Nothing, Loading, Failed, Empty, List };

    // Brings what shows in line with the controller, touching only the
    // parts whose data changed: the chips, the count line and the records
    // (cards are added for a next page, the list is rebuilt only when it
    // changed otherwise).
    void follow();
    void followChips();
    void showRecords();
    QCoro::Task<void> openDateFilter();

    EmailMainController *m_ctrl = nullptr;
    QScrollArea *m_scroll = nullptr;
    InlineSearchBar *m_search = nullptr;
    FloatingHeader *m_header = nullptr;
    QList<QPair<QString, QPushButton *>> m_chips;
    ShowingListCount *m_leadsCount = nullptr;
    ShowingListCount *m_companiesCount = nullptr;
    PageStates *m_records = nullptr;
    // One card of the list: whose it is (the view and the record's id), what
    // it shows, and where its record stands in the controller's list.
    struct ShownCard {
        QString key;
        QString look;
        qsizetype index = 0;
        bool operator==(const ShownCard &other) const { return key == other.key && look == other.look; }
    };
    std::unique_ptr<KeyedRows<QString, ShownCard>> m_cards;
    bool m_pending = false;
    Shown m_shown = Shown::Nothing;
};

class EmailTemplatesTab : public QWidget
{
    Q_OBJECT
public:
    explicit EmailTemplatesTab(QWidget *parent = nullptr);

private:
    void rebuild();

    // What the tab shows: a load without templates, a failure, none, or
    // these cards. A change that leaves it the same redraws nothing.
    struct ShownKey
    {
        bool loading = false;
        QString error;
        QList<EmailAiTemplateModel> templates;
        friend bool operator==(const ShownKey &, const ShownKey &) = default;
    };

    // One template's card, its menu a child of its own button.
    QWidget *templateCard(const EmailAiTemplateModel &tpl);

    EmailMainController *m_ctrl = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_list = nullptr;
    QVBoxLayout *m_state = nullptr; // the spinner, the empty text or the failure
    std::unique_ptr<KeyedRows<qint64, EmailAiTemplateModel>> m_templateCards;
    ShownKey m_shown;
};
