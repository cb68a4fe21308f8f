#pragma once

// A record's activity log as a conversation under day separators (oldest at
// the top, the signed-in user's own entries on the right), with a composer
// that adds a custom entry. The record's controller holds the log; a record
// kind hands the tab its entries, its loading flag and its post as a
// ChatLogSource, and how its tab differs as a ChatLogLook.

#include "app/leads/lead_details.h"
#include "app/lists/panels/page_states.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class PrimaryButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace lead_mobile {

class LeadLogEntryView;

// Where the tab reads the log and posts to it.
struct ChatLogSource
{
    // A load of the log runs.
    std::function<bool()> isLoading;
    // The entries held, newest first; empty while none are.
    std::function<QList<LeadLog>()> entries;
    // Calls `changed` on every change of the entries or the loading flag,
    // for as long as `owner` lives.
    std::function<void(QObject *owner, std::function<void()> changed)> watch;
    // Posts a custom entry; true when it was added (a refusal is told by
    // the controller).
    std::function<QCoro::Task<bool>(QString message)> addCustomLog;
    // Why the last load failed, empty when it did not; none: failures are
    // not told apart from an empty log.
    std::function<QString()> loadError;
};

// How a record kind's tab looks.
struct ChatLogLook
{
    QString emptyText;
    // The picture above the empty text, if any.
    std::optional<PagePicture> emptyPicture;
    // The composer shows only beside entries (else always).
    bool composerWithEntriesOnly = false;
    // No composer at all.
    bool readOnly = false;
    // The space between two entries.
    int entrySpacing = 12;
    // The widest a bubble grows; 0: three quarters of the small-screen width.
    int maxBubbleWidth = 0;
    // Each bubble's tag under its sentence (else above it).
    bool tagUnderSentence = false;
};

class ChatLogTab : public QWidget
{
    Q_OBJECT
public:
    ChatLogTab(ChatLogSource source, ChatLogLook look, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    QLineEdit *messageField() const { return m_field; }
    PrimaryButton *submitButton() const { return m_submit; }
    bool isSubmitting() const { return m_isSubmitting; }

    // What the upper part shows.
    bool showsSpinner() const;
    bool showsEmptyState() const;
    // The failed load's text while it shows, else empty.
    QString shownError() const;
    QStringList dayLabels() const;
    QList<LeadLogEntryView *> entryViews() const;

    // The composer's action.
    QCoro::Task<void> submitCustomLog();
    // The date the day separators count from (today unless a test fixes it).
    void setToday(QDate today);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void rebuildList();
    void scrollToEnd();

    ChatLogSource m_source;
    ChatLogLook m_look;
    bool m_isSubmitting = false;
    bool m_openedOnce = false;
    QDate m_today;
    // The entries and the day the list was last built for.
    std::optional<QList<LeadLog>> m_builtEntries;
    QDate m_builtToday;
    // The day separator above the newest row shown.
    std::optional<QString> m_lastDayLabel;
    QStackedWidget *m_states = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_listContent = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QLabel *m_error = nullptr;
    QWidget *m_composer = nullptr;
    QLineEdit *m_field = nullptr;
    PrimaryButton *m_submit = nullptr;
};

} // namespace lead_mobile
