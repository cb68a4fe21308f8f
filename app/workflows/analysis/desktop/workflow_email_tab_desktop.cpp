// The body of the desktop analysis page's Email tab: the e-mail logs and
// the e-mail settings.

#include "app/workflows/analysis/desktop/workflow_analysis_tabs_parts.h"
#include "app/workflows/analysis/workflow_analysis_controller.h"

#include "app/ui_kit/widgets/scroll_hold.h"

using namespace Qt::StringLiterals;
using namespace workflow_texts;
using namespace workflow_tabs;

namespace {

// Keeps a heading row's end margin as wide as the space the rows' scroll bar
// takes beside the viewport it watches.
class WorkflowTabsHeadingsOverRows : public QObject
{
public:
    // Being the viewport's child, the filter lives no longer than the viewport, so a plain pointer
    // to that is enough. The headings are a separate widget that may go first, hence the QPointer.
    WorkflowTabsHeadingsOverRows(QWidget *headings, QWidget *viewport) : QObject(viewport), m_headings(headings), m_viewport(viewport) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Resize && m_headings) {
            const QMargins margins = m_headings->layout()->contentsMargins();
            // With headings 800 px wide and a viewport of 788, the bar takes 12 and the end margin
            // becomes 14 + 12 = 26; with no bar it is 14. The floor of 0 covers a moment when the
            // headings are still narrower than the viewport.
            const int barRoom = std::max(0, m_headings->width() - m_viewport->width());
            // Counted from kEnd and not from the present margin, or each resize would add the
            // bar's width again.
            m_headings->layout()->setContentsMargins(margins.left(), margins.top(), kEnd + barRoom, margins.bottom());
        }
        // The event is only observed: the base returns false, so the viewport still handles its
        // resize.
        return QObject::eventFilter(watched, event);
    }

    // Must equal the right margin that row() gives header and log rows alike, or the headings
    // shift against the columns.
    static constexpr int kEnd = 14;

private:
    QPointer<QWidget> m_headings;
    QWidget *m_viewport;
};

// ---- Email ----------------------------------------------------------------------

// The e-mail logs: the table over the footer. The table, its headings and
// its states are made once; a load, a page or a page size refills the rows
// only, so the table stays the one read, where it was read.
class WorkflowTabsEmailLogs : public QWidget
{
public:
    // Opens on page 1, matching m_page's start value. This first fetch does not set m_busy, so the
    // spinner depends on the controller's loading flag while there are no logs. With no current
    // workflow nothing is fetched, and follow() shows what the controller already holds.
    explicit WorkflowTabsEmailLogs(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowEmailLogs"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table(), 1);
        // The total is handed over as the controller's own member, but page size and page as plain
        // numbers, so goToPage() and onPageSize() have to push those to the footer themselves. A
        // QCoro task starts at once and runs on after the returned object is dropped.
        m_footer = new DtTableFooter(ctrl.emailLogsTotal, ctrl.emailLogsPageSize(), m_page,
                                     [this](int size) { [[maybe_unused]] auto t = onPageSize(size); },
                                     [this](int page) { [[maybe_unused]] auto t = goToPage(page); });
        m_footer->setObjectName(u"emailLogsFooter"_s);
        layout->addWidget(m_footer);
        auto follow = [this] { this->follow(); };
        // All three values feed the same follow(), so the order in which the controller changes
        // them does not matter: each change works out the state afresh.
        ctrl.emailLogs.watch(this, follow);
        ctrl.isEmailLogsLoading.watch(this, follow);
        ctrl.emailLogsFailure.watch(this, follow);
        follow();
        if (!ctrl.currentWorkflowId().isEmpty())
            [[maybe_unused]] auto loading = ctrl.fetchEmailLogs(ctrl.currentWorkflowId(), 1, ctrl.emailLogsPageSize());
    }

    int page() const { return m_page; }

    // Also serves Retry, which asks for the page already current, so an equal page number is not
    // turned away. A call made while another is under way is dropped, not queued.
    QCoro::Task<void> goToPage(int page)
    {
        if (m_busy)
            co_return;
        // While this is set, follow() keeps the spinner up, even if the watched values change
        // halfway through the fetch. It must be set before the follow() below, or the old page's
        // rows would stay in view.
        m_busy = true;
        m_page = page;
        m_footer->setCurrentPage(page);
        follow();
        // The tab can be closed during the fetch. The coroutine then still resumes, and touching a
        // member would reach into a deleted widget, so the guard is checked before anything else.
        const QPointer<QWidget> self(this);
        co_await m_ctrl.fetchEmailLogs(m_ctrl.currentWorkflowId(), page, m_ctrl.emailLogsPageSize());
        if (!self)
            co_return;
        m_busy = false;
        follow();
    }

    QCoro::Task<void> onPageSize(int size)
    {
        if (size == m_ctrl.emailLogsPageSize() || m_busy)
            co_return;
        // Worked out before the new size is stored, because it needs the old size, the new one and
        // the page they are to be translated between.
        const int page = emailPageAfterSizeChange(m_page, m_ctrl.emailLogsPageSize(), size, m_ctrl.emailLogsTotal());
        m_busy = true;
        m_page = page;
        // Stored before the fetch, so a later goToPage() asks with the same size as this load.
        m_ctrl.emailLogsPageSize.set(size);
        m_footer->setPageSize(size);
        m_footer->setCurrentPage(page);
        follow();
        const QPointer<QWidget> self(this);
        co_await m_ctrl.fetchEmailLogs(m_ctrl.currentWorkflowId(), page, size);
        if (!self)
            co_return;
        m_busy = false;
        follow();
    }

private:
    using Cells = QList<QWidget *>;

    // Lays out header and log rows alike, which is what keeps the columns in line. `cells` must
    // hold exactly seven widgets, in the order of the headings.
    static QWidget *row(const Cells &cells, bool header)
    {
        auto *row = new QWidget;
        row->setObjectName(header ? u"emailLogsHeader"_s : u"emailLogRow"_s);
        if (header)
            row->setStyleSheet(u"background: #F8F9FA;"_s);
        auto *layout = workflowTabsRow(10);
        layout->setContentsMargins(14, 10, 14, 10);
        row->setLayout(layout);
        // A column has either a stretch or a fixed width. In a row 1000 px wide, margins take 28,
        // gaps 60 and fixed columns 478; the remaining 434 are shared 2:2:3, giving 124, 124 and
        // 186, as long as the cells can shrink that far.
        static const int stretch[] = {2, 2, 3, 0, 0, 0, 0};
        static const int fixed[] = {0, 0, 0, 88, 140, 140, 110};
        for (int i = 0; i < 7; ++i) {
            if (fixed[i])
                cells[i]->setFixedWidth(fixed[i]);
            layout->addWidget(cells[i], stretch[i]);
        }
        return row;
    }

    // One log's row, with the line under it.
    static QWidget *logRow(const WorkflowEmailLogModel &log)
    {
        // Month names stay English whatever the system's language, while the hour is the user's
        // local one: 5 March, 09:07 reads "Mar 5, 09:07". The year is not shown, and a missing
        // time becomes the dash.
        auto fmt = [](const std::optional<QDateTime> &when) {
            return when ? QLocale(QLocale::English).toString(when->toLocalTime(), u"MMM d, HH:mm"_s) : kTabsDash;
        };
        auto orDash = [](const QString &text) { return text.isEmpty() ? kTabsDash : text; };
        // Chosen from the status as received, before an empty one is replaced by the dash for
        // display.
        const PillColors colors = emailStatusColors(log.status);
        auto *statusBox = new QWidget;
        auto *statusRow = workflowTabsRow();
        statusBox->setLayout(statusRow);
        // The status as received, on one line cut with an ellipsis.
        QLabel *status = wf_ui::elidedPill(orDash(log.status), colors.fill, colors.text, 4, 11);
        status->setObjectName(u"emailStatus"_s);
        statusRow->addWidget(status);
        // Takes up the rest of the fixed column, so the pill keeps its own width instead of being
        // stretched across the cell.
        statusRow->addStretch();
        QWidget *opened = log.isOpened ? wf_ui::iconText(u"mail_opened"_s, u"Opened"_s, 12, 600, QColor(0xFF22C55E), 14, 4)
                                       : wf_ui::pill(u"Not Opened"_s, QColor(0xFFF1F5F9), kTabsGrey, 4, 11);
        auto *openedBox = new QWidget;
        auto *openedRow = workflowTabsRow();
        openedBox->setLayout(openedRow);
        openedRow->addWidget(opened);
        openedRow->addStretch();
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(row({wf_ui::elided(orDash(log.nodeDescription), 13, 500, kTabsDark),
                               wf_ui::elided(orDash(log.toEmail), 13, 400, QColor(0xFF585858)),
                               wf_ui::elided(orDash(log.subject), 13, 400, QColor(0xFF585858)), statusBox,
                               wf_ui::label(fmt(log.scheduledAt), 12, 400, kTabsGrey),
                               wf_ui::label(fmt(log.sentAt), 12, 400, kTabsGrey), openedBox},
                              false));
        column->addWidget(wf_ui::hLine(QColor(u"#F0F2F5"_s)));
        return box;
    }

    // The table's place: the spinner, the failure with Retry, the empty
    // line and the table, which follow() shows by the load's state.
    QWidget *table()
    {
        // Built once by the constructor. The pages are told apart by their member pointers and not
        // by index, so their order in the stack carries no meaning.
        m_states = new QStackedWidget;
        m_loading = wf_ui::spinnerBox();
        m_states->addWidget(m_loading);
        // The failure shows only when m_busy is false, so a tap on Retry is not dropped by
        // goToPage(). m_page has already moved to the page that failed, so that one is asked for
        // again.
        m_failure = new DtSectionFailure(u"email logs"_s, [this] { [[maybe_unused]] auto again = goToPage(m_page); });
        m_failure->setObjectName(u"emailLogsFailure"_s);
        m_states->addWidget(m_failure);
        m_none = wf_ui::centredText(u"No email logs found."_s);
        m_states->addWidget(m_none);
        QFrame *card = wf_ui::card(QColor(0xFFE5E7EB), 8);
        card->setObjectName(u"emailLogsTable"_s);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        Cells header;
        for (const QString &title : {u"NODE"_s, u"TO EMAIL"_s, u"SUBJECT"_s, u"STATUS"_s, u"SCHEDULED AT"_s, u"SENT AT"_s, u"OPENED"_s})
            header.append(workflowTabsHeading(title, 600, 0.3, false));
        // Stands above the scroll area and not inside it, so the headings stay in place while the
        // rows move.
        QWidget *headerRow = row(header, true);
        column->addWidget(headerRow);
        auto *rows = new QWidget;
        m_rows = new QVBoxLayout(rows);
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setSpacing(0);
        QScrollArea *scroll = workflowTabsScroll(rows);
        scroll->setObjectName(u"emailLogsRows"_s);
        column->addWidget(scroll, 1);
        // While the rows' scroll bar shows, the headings leave its width free
        // at their end, so that each stays over its column.
        scroll->viewport()->installEventFilter(new WorkflowTabsHeadingsOverRows(headerRow, scroll->viewport()));
        m_table = card;
        m_states->addWidget(m_table);
        return m_states;
    }

    // Shows the state the load is in and refills the rows; the place waits
    // through the spinner for the rows of the answer.
    void follow()
    {
        // A reload with logs already present leaves them on view, since the loading flag counts
        // only while the list is empty. A change of page or size is different: the old page's logs
        // are still there, so m_busy forces the spinner.
        const bool waiting = (m_ctrl.isEmailLogsLoading() && m_ctrl.emailLogs.isEmpty()) || m_busy;
        // Held back while waiting, so a failure left from an earlier load does not show over the
        // one now running.
        const std::optional<QString> failure = waiting ? std::nullopt : m_ctrl.emailLogsFailure();
        // Stands before the first row is added and lives until follow() returns, so rows, stretch
        // and the change of page all fall within its scope. Nothing else in follow() takes the old
        // rows away.
        const ColumnRefill refill(m_rows, waiting ? ColumnRefill::Placeholder : ColumnRefill::Rows);
        if (!waiting && !failure)
            for (const WorkflowEmailLogModel &log : m_ctrl.emailLogs)
                m_rows->addWidget(logRow(log));
        // Holds a short list at the top; without it the rows would spread over the height of the
        // viewport.
        m_rows->addStretch();
        if (waiting) {
            m_states->setCurrentWidget(m_loading);
        } else if (failure) {
            m_failure->setReason(*failure);
            m_states->setCurrentWidget(m_failure);
        } else {
            // Reached only with no wait and no failure, so an empty list here means the load has
            // nothing to show, not that it is still to come.
            m_states->setCurrentWidget(m_ctrl.emailLogs.isEmpty() ? m_none : m_table);
        }
    }

    WorkflowAnalysisController &m_ctrl;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    DtSectionFailure *m_failure = nullptr;
    QWidget *m_none = nullptr;
    QWidget *m_table = nullptr;
    QVBoxLayout *m_rows = nullptr;
    DtTableFooter *m_footer = nullptr;
    // Pages count from 1. This is the page asked for, which during a load or after a failure is
    // not the page of the logs the controller holds.
    int m_page = 1;
    bool m_busy = false;
};

// The form for one workflow's send window and random delay. The line edits themselves hold the
// typed values, m_active mirrors the switch, and m_edited gathers the keys the user touched;
// saveNow() sends all three on, and refreshLook() redraws the preview from the first two.
class WorkflowTabsEmailSettings : public QWidget
{
public:
    explicit WorkflowTabsEmailSettings(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowEmailSettings"_s);
        auto field = [](const QString &hint) {
            auto *edit = new QLineEdit;
            edit->setPlaceholderText(hint);
            edit->setMinimumHeight(34);
            edit->setStyleSheet(u"QLineEdit { background: white; border: 1px solid #E5E7EB; border-radius: 6px; padding: 0 8px; }"
                                " QLineEdit:focus { border-color: #2196F3; }"_s);
            return edit;
        };
        m_start = field(u"e.g. 08:00"_s);
        m_end = field(u"e.g. 18:00"_s);
        m_zone = field(u"e.g. UTC"_s);
        m_min = field(u"e.g. 2"_s);
        m_max = field(u"e.g. 10"_s);
        // Only a hint for on-screen keyboards: letters can still be typed or pasted, which is why
        // saveNow() checks the number itself.
        m_min->setInputMethodHints(Qt::ImhDigitsOnly);
        m_max->setInputMethodHints(Qt::ImhDigitsOnly);
        m_start->setObjectName(u"startTime"_s);
        m_end->setObjectName(u"endTime"_s);
        m_zone->setObjectName(u"timezone"_s);
        m_min->setObjectName(u"delayMin"_s);
        m_max->setObjectName(u"delayMax"_s);
        // The form is filled once, from the detail loaded when it opens.
        if (const std::optional<WorkflowDetailModel> &detail = ctrl.workflowDetail()) {
            m_active = detail->sendWindowActive.value_or(false);
            m_start->setText(detail->sendWindowStart.value_or(QString()));
            m_end->setText(detail->sendWindowEnd.value_or(QString()));
            m_zone->setText(detail->sendWindowTimezone.value_or(QString()));
            // Tests whether a delay is present, not its value: a stored 0 fills in "0", and only a
            // missing delay leaves the field blank.
            m_min->setText(detail->randomDelayMin ? QString::number(*detail->randomDelayMin) : QString());
            m_max->setText(detail->randomDelayMax ? QString::number(*detail->randomDelayMax) : QString());
        }
        auto *content = new QWidget;
        content->setMaximumWidth(640);
        auto *column = new QVBoxLayout(content);
        column->setSpacing(14);
        column->addWidget(wf_ui::label(u"Global Email Settings"_s, 16, 700, kTabsDark));
        QLabel *intro = new QLabel(u"These settings apply to <b>all email nodes</b> in this workflow. Individual nodes can override them in their own config."_s);
        intro->setTextFormat(Qt::RichText);
        intro->setWordWrap(true);
        column->addWidget(intro);

        m_activeBox = new QFrame;
        m_activeBox->setObjectName(u"activeBox"_s);
        auto *activeRow = new QHBoxLayout(m_activeBox);
        auto *activeText = new QVBoxLayout;
        activeText->addWidget(wf_ui::label(u"Send Window Active"_s, 13, 600, kTabsDark));
        activeText->addWidget(wf_ui::label(u"Only send emails within the configured time window"_s, 11, 400, kTabsGrey));
        activeRow->addLayout(activeText, 1);
        // The drawn switch of the workflow list.
        m_switch = new QPushButton;
        m_switch->setObjectName(u"sendWindowSwitch"_s);
        m_switch->setCheckable(true);
        // Set before the toggled handler is connected: that handler runs refreshLook(), which
        // needs preview labels that are created further down.
        m_switch->setChecked(m_active);
        m_switch->setFlat(true);
        m_switch->setCursor(Qt::PointingHandCursor);
        m_switch->setFixedSize(40, 24);
        m_switch->setStyleSheet(u"QPushButton { border: none; background: transparent; }"_s);
        // Purely the drawing. The button beneath holds the checked state and takes clicks and
        // keys, and the toggled handler copies the state over to the knob.
        auto *knob = new WorkflowMiniSwitch(m_active, m_switch);
        knob->setObjectName(u"sendWindowKnob"_s);
        knob->setOnColor(QColor(0xFF22C55E));
        // Without this the knob, lying over most of the button, would take the clicks meant for
        // it.
        knob->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centred by hand, as no layout places it: 5 + 30 + 5 = 40 across and 4 + 16 + 4 = 24
        // down. A change of the button's size means changing these too.
        knob->setGeometry(5, 4, 30, 16);
        QObject::connect(m_switch, &QPushButton::toggled, this, [this, knob](bool on) {
            // Updated before refreshLook(), which picks the box's colours from m_active.
            m_active = on;
            knob->setOn(on);
            refreshLook();
        });
        activeRow->addWidget(m_switch);
        column->addWidget(m_activeBox);

        // Returns a bare layout; the label and field get their parent once it is added to a layout
        // that belongs to a card.
        auto labelled = [](const QString &text, QLineEdit *edit, const QColor &color) {
            auto *box = new QVBoxLayout;
            box->setSpacing(4);
            box->addWidget(wf_ui::label(text, 12, 600, color));
            box->addWidget(edit);
            return box;
        };
        QFrame *window = wf_ui::card(QColor(0xFFFDBA74), 8, QColor(0xFFFFEDD5));
        auto *windowLayout = new QVBoxLayout(window);
        windowLayout->addWidget(wf_ui::iconText(u"clock"_s, u"Send Window"_s, 13, 700, QColor(0xFFC2410C)));
        auto *times = workflowTabsRow(12);
        times->addLayout(labelled(u"Start Time"_s, m_start, QColor(0xFF585858)));
        times->addLayout(labelled(u"End Time"_s, m_end, QColor(0xFF585858)));
        windowLayout->addLayout(times);
        windowLayout->addLayout(labelled(u"Timezone"_s, m_zone, QColor(0xFF585858)));
        QLabel *windowNote = wf_ui::label(u"Emails triggered outside this window will be queued and sent when the next window opens."_s, 11, 400, QColor(0xFFC2410C));
        windowNote->setWordWrap(true);
        windowLayout->addWidget(windowNote);
        column->addWidget(window);

        QFrame *delay = wf_ui::card(QColor(0xFFBFDBFE), 8, QColor(0xFFEFF6FF));
        auto *delayLayout = new QVBoxLayout(delay);
        delayLayout->addWidget(wf_ui::iconText(u"timer"_s, u"Random Delay Between Emails"_s, 13, 700, QColor(0xFF2563EB)));
        auto *delays = workflowTabsRow(12);
        delays->addLayout(labelled(u"Min (minutes)"_s, m_min, QColor(0xFF2563EB)));
        delays->addLayout(labelled(u"Max (minutes)"_s, m_max, QColor(0xFF2563EB)));
        delayLayout->addLayout(delays);
        QLabel *delayNote = wf_ui::label(u"A random delay between min and max minutes is added before each email send to avoid spam detection."_s, 11, 400, QColor(0xFF2563EB));
        delayNote->setWordWrap(true);
        delayNote->setStyleSheet(u"QLabel { background: #EEF2FF; border-radius: 4px; padding: 6px; }"_s);
        delayLayout->addWidget(delayNote);
        column->addWidget(delay);

        // Given by components because the border is translucent: alpha 64 of 255 is about 0.25,
        // the same green that refreshLook() writes as rgba(21,128,61,0.25).
        QFrame *preview = wf_ui::card(QColor(0x15, 0x80, 0x3D, 64), 8, QColor(0xFFDCFCE7));
        auto *previewLayout = new QVBoxLayout(preview);
        previewLayout->addWidget(wf_ui::iconText(u"calender"_s, u"Schedule Preview"_s, 13, 700, QColor(0xFF15803D)));
        m_window = wf_ui::label(QString(), 12, 400, QColor(0xFF15803D));
        // Needed for the bold part of the window line, and the reason refreshLook() has to escape
        // what it puts there.
        m_window->setTextFormat(Qt::RichText);
        m_window->setObjectName(u"previewWindow"_s);
        previewLayout->addWidget(m_window);
        m_delay = wf_ui::label(QString(), 12, 400, QColor(0xFF15803D));
        m_delay->setObjectName(u"previewDelay"_s);
        previewLayout->addWidget(m_delay);
        column->addWidget(preview);

        auto *save = new PrimaryButton(u"Save Email Settings"_s);
        save->setObjectName(u"saveEmailSettings"_s);
        save->setColor(QColor(0xFF2196F3));
        save->setTextColor(Qt::white);
        save->setFixedButtonHeight(42);
        save->bindLoading(ctrl.isSavingEmailSettings);
        save->setAction([this] { [[maybe_unused]] auto saving = saveNow(); });
        column->addWidget(save);
        column->addStretch();
        // textChanged also fires for text set by code, which suits the preview: it has to match
        // the fields however they were changed.
        for (QLineEdit *edit : {m_start, m_end, m_zone, m_min, m_max})
            QObject::connect(edit, &QLineEdit::textChanged, this, [this] { refreshLook(); });
        // Filled from the loaded workflow above: from here a change is the user's.
        edit_body::markOnChange(m_switch, &QPushButton::clicked, m_edited, u"send_window_active"_s);
        // textEdited, unlike textChanged, stays silent for setText(), so only typing marks a key.
        // The switch uses clicked for the same reason, as toggled would also fire for
        // setChecked().
        edit_body::markOnChange(m_start, &QLineEdit::textEdited, m_edited, u"send_window_start"_s);
        edit_body::markOnChange(m_end, &QLineEdit::textEdited, m_edited, u"send_window_end"_s);
        edit_body::markOnChange(m_zone, &QLineEdit::textEdited, m_edited, u"send_window_timezone"_s);
        edit_body::markOnChange(m_min, &QLineEdit::textEdited, m_edited, u"random_delay_min"_s);
        edit_body::markOnChange(m_max, &QLineEdit::textEdited, m_edited, u"random_delay_max"_s);

        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *holder = new QWidget;
        auto *holderLayout = new QHBoxLayout(holder);
        // The form takes the width there is, up to 640.
        holderLayout->addWidget(content, 1);
        // Past 640 px the form stops growing and this spacer takes the rest, which keeps the form
        // at the left instead of centred.
        holderLayout->addStretch(0);
        outer->addWidget(workflowTabsScroll(holder));
        // The fields were filled before their signals were connected, so the box and preview have
        // no look until this first call, made once all their widgets exist.
        refreshLook();
    }

private:
    // Fields are read before the first suspension, so typing during the save does not alter what
    // was sent. No member is touched after the await, so unlike goToPage() this needs no guard
    // against the form being closed meanwhile.
    QCoro::Task<void> saveNow()
    {
        // " 7 " gives 7 and "0" gives 0, while an empty field, "abc" or "2.5" gives no value at
        // all, so blank and unreadable delays are passed on alike.
        auto whole = [](QLineEdit *edit) -> std::optional<int> {
            bool ok = false;
            const int value = edit->text().trimmed().toInt(&ok);
            return ok ? std::optional<int>(value) : std::nullopt;
        };
        co_await m_ctrl.saveEmailSettings(m_active, m_start->text().trimmed(), m_end->text().trimmed(),
                                          m_zone->text().trimmed(), whole(m_min), whole(m_max), m_edited);
    }

    // Runs on each change of a field or the switch, so the preview follows the fields as typed,
    // before anything is saved.
    void refreshLook()
    {
        m_activeBox->setStyleSheet(m_active ? u"QFrame#activeBox { background: #DCFCE7; border: 1px solid rgba(21,128,61,0.25); border-radius: 8px; }"_s
                                            : u"QFrame#activeBox { background: #F8FAFC; border: 1px solid #E5E7EB; border-radius: 8px; }"_s);
        const QString window = scheduleWindow(m_start->text(), m_end->text(), m_zone->text());
        // The window itself in bold, from escaped parts.
        m_window->setText(u"Window: <b>%1</b>"_s.arg((window.isEmpty() ? u"Not configured"_s : window).toHtmlEscaped()));
        m_delay->setText(delayPreview(m_min->text(), m_max->text()));
    }

    WorkflowAnalysisController &m_ctrl;
    bool m_active = false;
    // Left unset until the constructor creates them, so refreshLook() must not run before that.
    QLineEdit *m_start, *m_end, *m_zone, *m_min, *m_max;
    // The settings the user changed since the tab opened.
    edit_body::EditedKeys m_edited;
    QFrame *m_activeBox;
    QPushButton *m_switch;
    QLabel *m_window;
    QLabel *m_delay;
};

// The settings' place: the form once the workflow has loaded, its failure
// with Retry when it could not be read (no blank form speaking for a
// workflow it does not know), a spinner while it first loads.
class WorkflowTabsEmailSettingsPlace : public QStackedWidget
{
public:
    // follow() is called once by hand, so the right page shows even when the workflow was loaded
    // or had failed before this place was opened.
    explicit WorkflowTabsEmailSettingsPlace(WorkflowAnalysisController &ctrl) : m_ctrl(ctrl)
    {
        setObjectName(u"workflowEmailSettingsPlace"_s);
        ctrl.workflowDetail.watch(this, [this] { follow(); });
        ctrl.detailFailure.watch(this, [this] { follow(); });
        follow();
    }

private:
    void follow()
    {
        // Checked first, so a failed read again covers even a form already filled. The form is
        // only hidden, not deleted: once the failure clears, it returns with the user's entries.
        if (const std::optional<QString> failure = m_ctrl.detailFailure()) {
            if (!m_failure) {
                // The button's action holds a guarded pointer and does nothing once the controller
                // is gone; it asks for the workflow current at the tap, not the one current when
                // the button was made.
                const QPointer<WorkflowAnalysisController> ctrl(&m_ctrl);
                m_failure = new DtSectionFailure(u"workflow settings"_s, [ctrl] {
                    if (!ctrl)
                        return;
                    [[maybe_unused]] auto again = ctrl->refreshData(ctrl->currentWorkflowId());
                });
                m_failure->setObjectName(u"workflowSettingsFailure"_s);
                addWidget(m_failure);
            }
            m_failure->setReason(*failure);
            setCurrentWidget(m_failure);
        } else if (m_ctrl.workflowDetail() || m_form) {
            // Filled once, from the workflow as it loaded: a read again
            // leaves the form as the user has it, with no spinner over it.
            if (!m_form)
                addWidget(m_form = new WorkflowTabsEmailSettings(m_ctrl));
            // The form is built only when there is none yet, and this branch then implies a loaded
            // workflow, so its constructor finds the values to fill in.
            setCurrentWidget(m_form);
        } else {
            // Only the first load gets here: with neither failure, workflow nor form. Like the
            // other two pages, the spinner is made when first needed and then reused.
            if (!m_loading) {
                m_loading = new QWidget;
                auto *column = new QVBoxLayout(m_loading);
                auto *spinner = new LoadingSpinner;
                spinner->setDiameter(28);
                column->addWidget(spinner, 0, Qt::AlignCenter);
                addWidget(m_loading);
            }
            setCurrentWidget(m_loading);
        }
    }

    WorkflowAnalysisController &m_ctrl;
    DtSectionFailure *m_failure = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_loading = nullptr;
};

} // namespace

namespace workflow_desktop_tabs {

// Both references are kept past this call: `subTab` holds the choice and `ctrl` is used when a
// page is built at a later tap, so both must outlive the returned widget.
QWidget *email(WorkflowAnalysisController &ctrl, int &subTab)
{
    auto *body = new WorkflowTabsSwitch({u"Email Logs"_s, u"Email Settings"_s}, subTab, [&ctrl](int tab) -> QWidget * {
        // Building the logs page starts its fetch, so opening straight on the settings loads no
        // logs until their pill is tapped.
        if (tab == 0)
            return new WorkflowTabsEmailLogs(ctrl);
        return new WorkflowTabsEmailSettingsPlace(ctrl);
    }, 20);
    body->setObjectName(u"workflowEmailBody"_s);
    return body;
}

} // namespace workflow_desktop_tabs
