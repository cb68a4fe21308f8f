#pragma once

// The scrolling list of person cards the pickers share, with the states
// that replace it (spinner, a message, a message with "Retry") and the
// selection bar under it. Cards are built in batches as the list nears its
// end, so a long list costs only what has been scrolled to.

#include "app/bulk_import/ui/pickers/picker_parts.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class LoadingSpinner;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

class PersonListView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBatch = 40;

    struct Actions {
        std::function<void(qint64 id)> toggle;
        std::function<void(qint64 id)> add;
        std::function<void()> addSelected;
        std::function<void()> clearSelected;
        std::function<void()> retry;
        // Asked when the list nears its end and every card is built.
        std::function<void()> nearEnd;
    };
    PersonListView(QString unit, Actions actions, QWidget *parent = nullptr);

    void showSpinner();
    void showMessage(const QString &text, bool withRetry = false);
    // The line a load that worked and found no one shows.
    void setEmptyText(const QString &text) { m_emptyText = text; }
    // What a load's outcome shows: its failure with Retry, the empty line
    // when it worked and found no one, else the cards of `people`.
    void showLoaded(const std::optional<QString> &failure, const QList<PersonCardData> &people);
    // The cards of `people` in order (the first batch built now).
    void showPeople(const QList<PersonCardData> &people);
    // The footer spinner of a next page.
    void setLoadingMore(bool loading);
    // Every built card and the bar take the states.
    void setStates(const QList<qint64> &selected, const QList<qint64> &adding, const QList<qint64> &added,
                   bool addingSelected);

    QList<PersonCard *> cards() const { return m_cards; }
    PersonCard *card(qint64 id) const { return m_byId.value(id); }
    PickerSelectionBar *selectionBar() const { return m_bar; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QString messageText() const;
    QPushButton *retryButton() const { return m_retry; }
    bool showsSpinner() const;

private:
    void buildMore();
    void checkNearEnd();
    bool nearTheEnd() const;

    Actions m_actions;
    QString m_emptyText;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_messageBox = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_retry = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_footer = nullptr;
    QWidget *m_tail = nullptr;
    PickerSelectionBar *m_bar = nullptr;
    QList<PersonCardData> m_people;
    QList<PersonCard *> m_cards;
    QHash<qint64, PersonCard *> m_byId;
    QList<qint64> m_selected, m_adding, m_added;
    bool m_checkQueued = false;
};
