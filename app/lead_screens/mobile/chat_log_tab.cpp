/*
 * Shows a log as a conversation: a stack of four pages (spinner, list, empty text, error) above a
 * composer that posts a custom entry. The constructor, the source's watch and a new day all end in
 * refresh(), which picks the page from what the source answers and has rebuildList() bring the
 * rows up to date. rebuildList() compares the source's entries with the copy it last built from,
 * then either appends the newer rows or starts over. submitCustomLog() awaits the source and adds
 * no row itself; a new one shows when the watch runs refresh() again.
 */
#include "app/lead_screens/mobile/chat_log_tab.h"

#include "platform/clock/clock.h"
#include "platform/clock/timer.h"

#include "app/core/session_cache.h"
#include "app/lead_screens/mobile/lead_log_entry_view.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/eased_scroll.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lead_mobile {

namespace {

// The values are the pages' indexes in m_states, so the constructor has to add the pages in this
// order: spinner, list, empty text, error.
enum ChatLogPage { ChatLogLoading = 0, ChatLogList = 1, ChatLogEmpty = 2, ChatLogFailed = 3 };

class ChatLogDaySeparator : public QWidget
{
public:
    ChatLogDaySeparator(const QString &label, QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"daySeparator"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(8);
        const auto line = [this] { return CustomDivider::rule(1, this); };
        row->addWidget(line(), 1);
        m_label = textLabel(label, AppTextStyle::text10StyleW700().withColor(kGrey), this);
        row->addWidget(m_label);
        row->addWidget(line(), 1);
    }
    QString label() const { return m_label->text(); }

private:
    QLabel *m_label;
};

// The composer's white strip with its thin top border and a soft shadow
// cast upward over the list; the shadow is drawn in a band the strip keeps
// free above its border.
class ChatLogComposer : public QWidget
{
public:
    using QWidget::QWidget;

    static const SoftShadow &shadow()
    {
        static const SoftShadow upward{QColor(0x0F, 0x17, 0x2A), 0x16, {0, -2}, 8};
        return upward;
    }
    // The height of the band above the border.
    static int shadowRoom() { return shadow().room().top(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int top = shadowRoom();
        // The strip reaches past both sides, so only its upper blur shows.
        const int side = shadow().room().left() + 1;
        // With a side of 11, say, a strip 360 wide is cast as a rectangle from -11 to 371 that
        // ends 11 below the widget, so the blur of those three edges is clipped away.
        shadow().paint(painter, QRectF(-side, top, width() + 2 * side, height() - top + side), 0);
        painter.fillRect(QRect(0, top, width(), height() - top), Qt::white);
        painter.fillRect(QRect(0, top, width(), 1), kBorder);
    }
};

} // namespace

// Builds the pages and the composer first and calls refresh() last, because refresh() writes to
// m_error, m_states and m_composer.
ChatLogTab::ChatLogTab(ChatLogSource source, ChatLogLook look, QWidget *parent)
    : QWidget(parent), m_source(std::move(source)), m_look(std::move(look)),
      m_today(platform::Clock::currentDateTime().date())
{
    const ScreenScale &s = ScreenScale::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_states = new QStackedWidget(this);
    QWidget *loading = pageLoadingView({.diameter = 32, .color = kBlue}, m_states);
    loading->findChild<QWidget *>(u"pageSpinner"_s)->setObjectName(u"logsSpinner"_s);
    m_states->addWidget(loading);

    m_scroll = new QScrollArea(m_states);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listContent = new QWidget;
    m_listContent->setObjectName(u"logsList"_s);
    m_listLayout = new QVBoxLayout(m_listContent);
    m_listLayout->setContentsMargins(qRound(s.w(16)), 12, qRound(s.w(16)), 12);
    m_listLayout->setSpacing(0);
    m_scroll->setWidget(m_listContent);
    m_states->addWidget(m_scroll);

    QWidget *empty = pageMessageView({.picture = m_look.emptyPicture,
                                      .text = m_look.emptyText,
                                      .style = AppTextStyle::text14StyleW500().withColor(kGrey)},
                                     m_states);
    empty->setObjectName(u"logsEmpty"_s);
    m_states->addWidget(empty);

    auto *failed = new QWidget(m_states);
    failed->setObjectName(u"logsFailed"_s);
    auto *failedLayout = new QVBoxLayout(failed);
    failedLayout->setContentsMargins(qRound(s.w(24)), 0, qRound(s.w(24)), 0);
    m_error = textLabel(QString(), AppTextStyle::text14StyleW500().withColor(QColor(0xDB, 0x00, 0x00)), failed, true);
    m_error->setObjectName(u"logsError"_s);
    m_error->setAlignment(Qt::AlignCenter);
    failedLayout->addStretch(1);
    failedLayout->addWidget(m_error); // the whole width: the text wraps only when it must
    failedLayout->addStretch(1);
    m_states->addWidget(failed);
    column->addWidget(m_states, 1);

    m_composer = new ChatLogComposer(this);
    m_composer->setObjectName(u"logComposer"_s);
    auto *composerLayout = new QVBoxLayout(m_composer);
    composerLayout->setContentsMargins(qRound(s.w(16)), 12 + ChatLogComposer::shadowRoom(), qRound(s.w(16)), 12);
    composerLayout->setSpacing(8);
    composerLayout->addWidget(
        textLabel(u"Add Custom Log"_s, AppTextStyle::text14StyleW600().withColor(kDark), m_composer));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_field = new QLineEdit(m_composer);
    m_field->setObjectName(u"customLogField"_s);
    m_field->setPlaceholderText(u"You can write a custom log here..."_s);
    m_field->setMinimumHeight(44);
    m_field->setStyleSheet(u"QLineEdit { border: 1px solid #E2E8F0; border-radius: 8px; padding: 0 10px; "
                           "background: white; color: #2A2A2A; }"_s);
    row->addWidget(m_field, 1);
    m_submit = new PrimaryButton(u"SUBMIT"_s, m_composer);
    m_submit->setObjectName(u"customLogSubmit"_s);
    m_submit->setFixedButtonHeight(44);
    m_submit->setFixedButtonWidth(100);
    m_submit->setFontWeight(QFont::DemiBold);
    m_submit->setTextColor(Qt::white);
    m_submit->setDisabledColor(QColor(0xB0, 0xB8, 0xC4));
    m_submit->setAction([this] { submitCustomLog(); });
    row->addWidget(m_submit);
    composerLayout->addLayout(row);
    column->addWidget(m_composer);

    // Without a watch the tab keeps showing what it read at construction until setToday() is
    // called.
    if (m_source.watch)
        m_source.watch(this, [this] { refresh(); });
    refresh();
}

void ChatLogTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_openedOnce)
        return;
    m_openedOnce = true;
    // Once, after the tab's first frame: open at the newest entry. A list
    // that is built only later opens at its top.
    QTimer::singleShot(0, this, [this] {
        // The maximum is read here and not in showEvent() itself, because the scroll bar has its
        // range only after the list is laid out.
        if (m_states->currentIndex() == ChatLogList)
            m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
    });
}

void ChatLogTab::setToday(QDate today)
{
    // A day other than m_builtToday makes rebuildList() draw the whole list again, since the
    // labels of old entries count from the day too.
    m_today = today;
    refresh();
}

bool ChatLogTab::showsSpinner() const { return m_states->currentIndex() == ChatLogLoading; }
bool ChatLogTab::showsEmptyState() const { return m_states->currentIndex() == ChatLogEmpty; }

QString ChatLogTab::shownError() const
{
    return m_states->currentIndex() == ChatLogFailed ? m_error->text() : QString();
}

QStringList ChatLogTab::dayLabels() const
{
    QStringList labels;
    // Children come in the order they were made, which is from top to bottom. The separator class
    // has no Q_OBJECT, so a dynamic_cast has to tell it from the other children.
    for (QObject *child : m_listContent->children()) {
        if (auto *separator = dynamic_cast<ChatLogDaySeparator *>(child))
            labels.append(separator->label());
    }
    return labels;
}

QList<LeadLogEntryView *> ChatLogTab::entryViews() const
{
    return m_listContent->findChildren<LeadLogEntryView *>(Qt::FindDirectChildrenOnly);
}

void ChatLogTab::refresh()
{
    // Stays the answer when nothing loads, no failure is told and there are no entries; a source
    // without callbacks ends here too.
    int page = ChatLogEmpty;
    const QString failure = m_source.loadError ? m_source.loadError() : QString();
    // A reload keeps the entries shown (and where the list is scrolled to)
    // until its answer; the spinner stands in only before a first list.
    const bool reloading = m_states->currentIndex() == ChatLogList && m_builtEntries;
    // The order of the cases decides: a running load beats an old failure, and a failure beats
    // entries still held, so a failed reload replaces the list with its text.
    if (m_source.isLoading && m_source.isLoading() && !reloading)
        page = ChatLogLoading;
    else if (m_source.isLoading && m_source.isLoading())
        page = ChatLogList;
    else if (!failure.isEmpty())
        page = ChatLogFailed;
    else if (m_source.entries && !m_source.entries().isEmpty())
        page = ChatLogList;
    // The rows are brought up to date before the page is switched, so old ones are not seen first.
    // rebuildList() calls the entries callback without a test: this page is chosen only when
    // entries were just read or a list was built from them before.
    if (page == ChatLogList)
        rebuildList();
    m_error->setText(failure);
    m_states->setCurrentIndex(page);
    m_composer->setVisible(!m_look.readOnly && (page == ChatLogList || !m_look.composerWithEntriesOnly));
}

// Entries come newest first and show oldest at the top. A reload that only
// brings newer entries adds their rows under the ones shown, so the rows,
// where the reader left the list and the composer stay as they were; any
// other change of the log (or of the day) draws the list again.
void ChatLogTab::rebuildList()
{
    // An answer with the same entries (and the same day) builds nothing anew.
    const QList<LeadLog> entries = m_source.entries();
    if (m_builtEntries && *m_builtEntries == entries && m_builtToday == m_today)
        return;
    // Three entries shown and five held now give added = 2. If the five without their first two
    // equal the three shown, only newer ones came: the loop below runs from index 1 to 0 and
    // appends them, older one first. If added is zero or less, or an older entry was edited, the
    // list is drawn again in full.
    const qsizetype added = m_builtEntries ? entries.size() - m_builtEntries->size() : -1;
    const bool onlyNewer = m_builtEntries && !m_builtEntries->isEmpty() && added > 0 && m_builtToday == m_today
        && entries.mid(added) == *m_builtEntries;
    qsizetype from = entries.size() - 1;
    if (onlyNewer) {
        // Drop the closing stretch; the new rows go where it was.
        delete m_listLayout->takeAt(m_listLayout->count() - 1);
        from = added - 1;
    } else {
        // A layout item does not own its widget, so both are deleted. Deleting the widget at once
        // also keeps entryViews() and dayLabels() from finding old rows.
        while (QLayoutItem *item = m_listLayout->takeAt(0)) {
            if (QWidget *widget = item->widget())
                delete widget;
            delete item;
        }
        m_lastDayLabel.reset();
    }
    m_builtEntries = entries;
    m_builtToday = m_today;
    const int bubbleWidth =
        m_look.maxBubbleWidth > 0 ? m_look.maxBubbleWidth : defaultBubbleWidth();
    // Children added to a parent already on screen start hidden, and the layout would show them
    // only from the event loop; the loop below shows them itself, so the list has its new height
    // sooner.
    const bool shown = m_listContent->isVisible();
    for (qsizetype i = from; i >= 0; --i) {
        const LeadLog &entry = entries.at(i);
        // The row that was newest has no gap below it, as the loop leaves the gap out at index 0;
        // it is made up for here.
        if (onlyNewer && i == from)
            m_listLayout->addSpacing(m_look.entrySpacing);
        const QString label = logDayLabel(entry.timestamp, m_today);
        // m_lastDayLabel outlives the call, so entries appended on the same day go under the
        // separator already there.
        if (!m_lastDayLabel || *m_lastDayLabel != label) {
            auto *separator = new ChatLogDaySeparator(label, m_listContent);
            m_listLayout->addWidget(separator);
            if (shown)
                separator->show();
            m_lastDayLabel = label;
        }
        auto *view = new LeadLogEntryView(entry, isOwnEntry(entry, SessionCache::userName),
                                          LeadLogEntryView::Look::ActivityTab, bubbleWidth, m_listContent,
                                          m_look.tagUnderSentence ? LeadLogEntryView::TagPlace::UnderSentence
                                                                  : LeadLogEntryView::TagPlace::AboveSentence);
        m_listLayout->addWidget(view);
        if (shown)
            view->show();
        if (i > 0)
            m_listLayout->addSpacing(m_look.entrySpacing);
    }
    // Keeps a short list at the top. It has to stay the last item, because the next append removes
    // whatever stands last.
    m_listLayout->addStretch(1);
}

void ChatLogTab::scrollToEnd()
{
    if (m_states->currentIndex() != ChatLogList || !m_scroll->isVisible())
        return;
    eased_scroll::toEnd(m_scroll, 300);
}

QCoro::Task<void> ChatLogTab::submitCustomLog()
{
    const QString message = m_field->text().trimmed();
    if (message.isEmpty()) {
        customSnackBar(this, u"Please enter a message"_s, ToastType::failed);
        co_return;
    }
    if (!m_source.addCustomLog || m_isSubmitting || m_look.readOnly)
        co_return;
    // The tab can be closed while the post runs, so no member may be touched after the await until
    // this pointer is checked.
    QPointer<ChatLogTab> alive(this);
    m_isSubmitting = true;
    m_submit->setLoading(true);
    auto adding = m_source.addCustomLog(message);
    const bool added = co_await adding;
    if (!alive)
        co_return;
    // Reset for both outcomes before the result is looked at, or a refused entry would leave the
    // button loading and block another try.
    m_isSubmitting = false;
    m_submit->setLoading(false);
    if (!added)
        co_return; // the controller has told the user; the text stays for another try
    m_field->clear();
    customSnackBar(this, u"Custom log added successfully"_s, ToastType::success);
    m_field->clearFocus();
    // Leaves time for the new row to arrive through the watch; scrollToEnd() looks at the page
    // again when its turn comes.
    platform::Timer::singleShot(100, this, [this] { scrollToEnd(); });
}

} // namespace lead_mobile
