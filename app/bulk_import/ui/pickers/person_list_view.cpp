/*
 * Shows people as cards, or a spinner or a message in their place, as three pages of one stack.
 * Cards are built in batches: a check, run after scrolling or a change of range, builds the next
 * batch near the end and calls the nearEnd action once everyone has a card. The last selected,
 * adding and added ids are kept, so cards built later start with the right marks. The view changes
 * none of these marks itself; clicks go out through the actions and come back by setStates().
 */
#include "app/bulk_import/ui/pickers/person_list_view.h"

#include "app/ui_kit/widgets/loading_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PersonListView::PersonListView(QString unit, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);

    // Pages are chosen by index, so the order of adding matters: 0 is the spinner, 1 the message,
    // 2 the cards.
    m_stack->addWidget(person_import::centredSpinner(32, body));

    m_messageBox = new QWidget(body);
    auto *messageColumn = new QVBoxLayout(m_messageBox);
    messageColumn->addStretch(1);
    m_message = new QLabel(m_messageBox);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(u"color:#677489;font-size:14px;"_s);
    messageColumn->addWidget(m_message);
    messageColumn->addSpacing(12);
    m_retry = new QPushButton(u"Retry"_s, m_messageBox);
    m_retry->setFlat(true);
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setStyleSheet(u"QPushButton{color:#1E9BE1;border:none;font-size:14px;font-weight:600;padding:6px 12px;}"_s);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_actions.retry)
            m_actions.retry();
    });
    messageColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    messageColumn->addStretch(1);
    m_stack->addWidget(m_messageBox);

    m_scroll = new QScrollArea(body);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setObjectName(u"personListContent"_s);
    m_content->setStyleSheet(u"#personListContent{background:transparent;}"_s);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(16, 8, 16, 0);
    m_column->setSpacing(8);
    m_footer = person_import::centredSpinner(24, m_content);
    m_footer->hide();
    m_tail = new QWidget(m_content);
    m_tail->setFixedHeight(20);
    m_column->addWidget(m_footer);
    m_column->addWidget(m_tail);
    m_column->addStretch(1);
    m_scroll->setWidget(m_content);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Scrolling and a changed range both lead to the check; the second covers lists too short to
    // scroll.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkNearEnd(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { checkNearEnd(); });
    m_stack->addWidget(m_scroll);
    column->addWidget(body, 1);

    // The addSelected, clearSelected, toggle and add actions are called without a check, so the
    // opener must set them; retry and nearEnd may be left empty.
    m_bar = new PickerSelectionBar(
        std::move(unit), [this] { m_actions.addSelected(); }, [this] { m_actions.clearSelected(); }, this);
    m_bar->hide();
    column->addWidget(m_bar);
    showSpinner();
}

void PersonListView::showSpinner()
{
    m_stack->setCurrentIndex(0);
}

void PersonListView::showMessage(const QString &text, bool withRetry)
{
    m_message->setText(text);
    m_retry->setVisible(withRetry);
    m_stack->setCurrentIndex(1);
}

void PersonListView::showLoaded(const std::optional<QString> &failure, const QList<PersonCardData> &people)
{
    // A failure wins over people: if both are given, the message with Retry is shown.
    if (failure)
        showMessage(*failure, true);
    else if (people.isEmpty())
        showMessage(m_emptyText);
    else
        showPeople(people);
}

QString PersonListView::messageText() const
{
    return m_stack->currentIndex() == 1 ? m_message->text() : QString();
}

bool PersonListView::showsSpinner() const
{
    return m_stack->currentIndex() == 0;
}

void PersonListView::showPeople(const QList<PersonCardData> &people)
{
    // A next page keeps the cards built so far (and the scroll position).
    bool extends = m_stack->currentIndex() == 2 && !m_people.isEmpty() && people.size() >= m_people.size();
    // Counts as a next page only if the ids shown so far come first, in the same order: after 1,
    // 2, 3 the list 1, 2, 3, 4 extends, while 1, 3, 2 or 2, 3 starts over.
    for (qsizetype i = 0; extends && i < m_people.size(); ++i)
        extends = people.at(i).id == m_people.at(i).id;
    if (extends) {
        // Taken before m_people is replaced. If everyone known had a card, the next batch is built
        // now; otherwise scrolling gets there in time.
        const bool allBuilt = m_cards.size() == m_people.size();
        m_people = people;
        if (allBuilt)
            buildMore();
        checkNearEnd();
        return;
    }
    qDeleteAll(m_cards);
    m_cards.clear();
    // Holds the same pointers as m_cards, so both are emptied together.
    m_byId.clear();
    m_people = people;
    // Must come before checkNearEnd(), which does nothing on another page.
    m_stack->setCurrentIndex(2);
    buildMore();
    checkNearEnd();
}

void PersonListView::buildMore()
{
    // Card i belongs to person i, so building resumes at the number of cards; the last batch may
    // be shorter than kBatch.
    const qsizetype end = std::min<qsizetype>(m_people.size(), m_cards.size() + kBatch);
    for (qsizetype i = m_cards.size(); i < end; ++i) {
        const qint64 id = m_people.at(i).id;
        auto *card = new PersonCard(
            m_people.at(i), [this, id] { m_actions.toggle(id); }, [this, id] { m_actions.add(id); }, m_content);
        // Uses the marks from the latest setStates(), which may have come before this card
        // existed.
        card->setState(m_selected.contains(id), m_adding.contains(id), m_added.contains(id));
        m_column->insertWidget(m_column->indexOf(m_footer), card);
        m_cards.append(card);
        m_byId.insert(id, card);
    }
}

// Within 200 of the end, measured on the content's own height so that a
// list too short to scroll counts before its layout has run.
bool PersonListView::nearTheEnd() const
{
    // With content of 1000 and a viewport of 600, a scroll value of 150 leaves 250 and is not
    // near; 200 leaves 200 and is. Content of 300 gives a negative number, which counts as near.
    const int below = m_content->sizeHint().height() - m_scroll->viewport()->height()
        - m_scroll->verticalScrollBar()->value();
    return below <= 200;
}

void PersonListView::checkNearEnd()
{
    // However many signals arrive, a single check waits at a time.
    if (m_stack->currentIndex() != 2 || !nearTheEnd() || m_checkQueued)
        return;
    // Later in the event loop: building cards changes what is being measured.
    m_checkQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_checkQueued = false;
        // Tested again, as the page or the scroll position may have changed since the check was
        // queued.
        if (m_stack->currentIndex() != 2 || !nearTheEnd())
            return;
        // People already loaded get their cards first; more are asked for only when none is left
        // to build. New cards change the scroll range, which brings on the next check, so batches
        // follow until the view is filled.
        if (m_cards.size() < m_people.size())
            buildMore();
        else if (m_actions.nearEnd)
            m_actions.nearEnd();
    });
}

void PersonListView::setLoadingMore(bool loading)
{
    m_footer->setVisible(loading);
}

void PersonListView::setStates(const QList<qint64> &selected, const QList<qint64> &adding, const QList<qint64> &added,
                               bool addingSelected)
{
    // Kept for the cards buildMore() has yet to make.
    m_selected = selected;
    m_adding = adding;
    m_added = added;
    for (PersonCard *card : m_cards) {
        const qint64 id = card->personId();
        card->setState(selected.contains(id), adding.contains(id), added.contains(id));
    }
    m_bar->setVisible(!selected.isEmpty());
    m_bar->setState(selected.size(), addingSelected);
    // Room under the last card so the bar never covers it.
    m_tail->setFixedHeight(selected.isEmpty() ? 20 : 160);
}
