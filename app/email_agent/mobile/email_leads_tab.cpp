/*
 * Builds the leads and templates tabs of the email agent, the cards they list and the bottom sheet
 * that picks a date range. Both tabs draw what the shared EmailMainController holds: they watch
 * its fields, redraw when one changes, and send user actions back as calls on it. The leads tab
 * gathers changes into one pass that picks loading, failure, empty or list, while the templates
 * tab compares a key of what it shows and skips a pass that would look the same. Lists go through
 * KeyedRows, so cards are matched by record and kept across reloads. The date sheet hands its
 * choice back through a coroutine, which passes it to the controller only if tab and controller
 * still exist.
 */
#include "app/email_agent/mobile/email_leads_tab.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/email_agent/email_main_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/table/dt_watch.h"
#include "app/lists/table/showing_list_count.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_load_error.h"
#include "app/email_agent/mobile/email_template_screens.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include "platform/clock/clock.h"
#include "platform/clock/timer.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

QLabel *email_agent_ui::label(const QString &text, const QString &style, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    // Left to itself a QLabel guesses the format, so a name or subject that happens to contain
    // tags would be drawn as rich text. Plain text shows the characters as they came.
    shown->setTextFormat(Qt::PlainText);
    shown->setStyleSheet(style);
    return shown;
}

ElidedLabel *email_agent_ui::elidedLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *shown = new ElidedLabel(text, parent);
    shown->setStyleSheet(style);
    // As wide as its text where there is room, cut with "…" where not.
    shown->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return shown;
}

// Returns the area and hands the layout of its inner widget back through column, which must not be
// null. Callers fill that layout, and reach the inner widget through the area's widget().
QScrollArea *email_agent_ui::scroll(QWidget *parent, const QString &name, const QString &background,
                                    QVBoxLayout **column)
{
    auto *area = new QScrollArea(parent);
    // Lets the inner widget grow to the viewport. Without it the stretches in the column would
    // have no spare height to share out, and a loading or empty state could not fill the page.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(area);
    inner->setObjectName(name);
    // The selector names this one widget, so the background is not inherited by the cards and
    // fields placed inside it. The name therefore has to be set and be usable as a style sheet id.
    inner->setStyleSheet(u"QWidget#%1{background:%2;}"_s.arg(name, background));
    *column = new QVBoxLayout(inner);
    // The layout has to be on the inner widget before this call: Qt may leave contents unseen when
    // a layout is added to a scroll area's widget later. From here the area owns the inner widget.
    area->setWidget(inner);
    return area;
}

QWidget *email_agent_ui::settingsBar(const QString &title, QWidget *parent)
{
    CustomAppBar::SecondaryOptions bar;
    bar.showBackButton = true;
    bar.centerTitle = false;
    bar.elevation = 0;
    return CustomAppBar::secondary(title, bar, parent);
}

namespace {

// The status chips' rows: they wrap as a FlowLayout does, and tell their
// height for the width they have as their plain size (a floating header
// takes its height from its size hint, not from a height for its width).
class EmailChipFlow : public FlowLayout
{
public:
    using FlowLayout::FlowLayout;
    // Answers false although the height does depend on the width, so that the holders ask
    // sizeHint() rather than negotiate a height for a width.
    bool hasHeightForWidth() const override { return false; }
    // The height is worked out for the width last given by setGeometry(), so the hint changes
    // after a resize and a holder that cached it has to be told. setGeometry() does that telling.
    QSize sizeHint() const override
    {
        // Before it has a width, as if every chip stood on one line.
        return {FlowLayout::minimumSize().width(), heightForWidth(m_width > 0 ? m_width : QWIDGETSIZE_MAX)};
    }
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect &rect) override
    {
        // True for any change of width, narrower as well as wider. Only a changed width may post
        // the update below: the layout pass which that update causes comes back with the same
        // width, so it posts nothing more and the two do not chase each other without end.
        const bool wider = rect.width() != m_width;
        m_width = rect.width();
        FlowLayout::setGeometry(rect);
        // Another number of lines: ask the holders again once this pass is done.
        if (wider && heightForWidth(m_width) != rect.height())
            QTimer::singleShot(0, parentWidget(), [row = QPointer<QWidget>(parentWidget())] {
                // The timer fires after the current layout pass, when the chips' widget may
                // already be gone or have lost its layout. Invalidating drops the cached size, and
                // updateGeometry() makes the parent ask for the new one.
                if (row && row->layout()) {
                    row->layout()->invalidate();
                    row->updateGeometry();
                }
            });
    }

private:
    int m_width = 0;
};

using email_agent_ui::label;

// Makes a tinted pill: the text in the full colour on the same colour at alpha 26 of 255, about a
// tenth. For the blue 0x21, 0x96, 0xF3 the background is rgba(33,150,243,26) and the text #2196f3.
// The strings are filled in by a single arg() call, so none can be mistaken for a later
// placeholder.
QLabel *emailLeadsChip(const QString &text, const QColor &color)
{
    auto *chip = label(text, u"background:rgba(%1,%2,%3,26);color:%4;border-radius:10px;padding:0 8px;font-size:11px;font-weight:600;"_s
                                            .arg(QString::number(color.red()), QString::number(color.green()),
                                                 QString::number(color.blue()), color.name()));
    chip->setObjectName(u"emailStatusChip"_s);
    // A pill: its height twice the radius (a larger radius is not drawn).
    chip->setFixedHeight(20);
    chip->setAlignment(Qt::AlignCenter);
    return chip;
}

// The month name is English whatever the system's language, as in "5 Mar 2024". No day gives an
// empty string.
QString emailLeadsDayLabel(const std::optional<QDate> &day)
{
    return day ? QLocale(QLocale::English).toString(*day, u"d MMM yyyy"_s) : QString();
}

void emailLeadsCardFrame(QFrame *card)
{
    // The frame's style is tied to the object name, so a caller that wants its own name must set
    // it before calling this. Renaming the card afterwards would leave it without border and
    // background. Naming it in the selector also keeps the border off the labels inside, since
    // QLabel is a QFrame too.
    card->setObjectName(card->objectName().isEmpty() ? u"emailCard"_s : card->objectName());
    card->setStyleSheet(u"QFrame#%1{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;}"_s.arg(card->objectName()));
}

CircularCommonWidget *emailLeadsAvatar(const QString &website, const QString &name, QWidget *parent)
{
    CircularCommonWidget::Params params;
    params.radius = 22;
    params.name = name;
    params.imageUrl = WebsiteUtils::faviconUrl(website);
    return new CircularCommonWidget(params, parent);
}

} // namespace

// ---- Date filter sheet ---------------------------------------------------------------

EmailLeadsDateFilterSheet::EmailLeadsDateFilterSheet(std::optional<QDateTime> from, QString preset,
                                                     std::optional<QDateTime> to, QWidget *parent)
    : QWidget(parent), m_selected(std::move(preset))
{
    setObjectName(u"emailLeadsDateFilterSheet"_s);
    // Only the day is kept from the times passed in. The days are taken over whatever the preset
    // is, so a sheet opened on another preset and switched to the custom range starts from that
    // preset's dates, if it was given any.
    if (from)
        m_from = from->date();
    if (to)
        m_to = to->date();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    auto *buttons = new QHBoxLayout;
    auto *resetButton = new QPushButton(u"Reset"_s, this);
    resetButton->setObjectName(u"emailDateFilterReset"_s);
    resetButton->setStyleSheet(u"QPushButton{background:#FFFFFF;border:1px solid #CBD5E1;border-radius:8px;padding:10px;}"_s);
    connect(resetButton, &QPushButton::clicked, this, [this] { reset(); });
    auto *apply = new QPushButton(u"Apply Filter"_s, this);
    apply->setObjectName(u"emailDateFilterApply"_s);
    apply->setStyleSheet(u"QPushButton{background:#1E88E5;color:#FFFFFF;border:none;border-radius:8px;padding:10px;}"_s);
    // The choice travels through the sheet's close value as a map. An end without a date gets no
    // key at all, which is how show() tells "no limit" from a date. The keys here and in show()
    // have to match.
    connect(apply, &QPushButton::clicked, this, [this] {
        const EmailDateFilterResult chosen = result();
        QVariantMap value{{u"preset"_s, chosen.preset}};
        if (chosen.from)
            value.insert(u"from"_s, *chosen.from);
        if (chosen.to)
            value.insert(u"to"_s, *chosen.to);
        CustomBottomSheet::close(this, value);
    });
    buttons->addWidget(resetButton, 1);
    buttons->addWidget(apply, 2);
    column->addLayout(buttons);
    // Comes last because it fills m_rows and reads the preset and dates set above.
    rebuild();
}

// Opens the sheet and resumes once it is closed. The answer is empty when the user closed it
// without applying, and callers must leave the filter alone then; a reset that was applied is a
// real answer with the preset "all".
QCoro::Task<std::optional<EmailDateFilterResult>> EmailLeadsDateFilterSheet::show(QWidget *context,
                                                                                  std::optional<QDateTime> from,
                                                                                  QString preset,
                                                                                  std::optional<QDateTime> to)
{
    auto *sheet = new EmailLeadsDateFilterSheet(from, preset, to);
    const QString title = u"Select Time Range"_s;
    // As tall as its content, under a drag handle over the title, a close
    // icon at its right that closes without a result, and a divider.
    const QVariant closed = co_await CustomBottomSheet::showCustom(
        sheet, context, title, CustomBottomSheet::kFitContent,
        CustomSheetHeading{.close = CustomSheetHeading::Close::RightCircle, .dragHandle = true, .divider = true});
    // Apply closes with a map, so an invalid value means the sheet went away by some other route.
    if (!closed.isValid())
        co_return std::nullopt;
    const QVariantMap value = closed.toMap();
    EmailDateFilterResult result{value.value(u"preset"_s).toString(), std::nullopt, std::nullopt};
    if (value.contains(u"from"_s))
        result.from = value.value(u"from"_s).toDateTime();
    if (value.contains(u"to"_s))
        result.to = value.value(u"to"_s).toDateTime();
    co_return result;
}

// Turns the selection into a filter at the moment of Apply. For the custom range it passes on the
// picked days at 00:00, with an end that was not picked left unset. A preset is worked out from
// the clock now, not from when the sheet opened, so a sheet left open past midnight still gives
// the right "today".
EmailDateFilterResult EmailLeadsDateFilterSheet::result() const
{
    if (m_selected == u"custom") {
        EmailDateFilterResult custom{m_selected, std::nullopt, std::nullopt};
        if (m_from)
            custom.from = QDateTime(*m_from, QTime(0, 0));
        if (m_to)
            custom.to = QDateTime(*m_to, QTime(0, 0));
        return custom;
    }
    const email_dates::Range range = email_dates::datesFor(m_selected, platform::Clock::currentDateTime());
    return {m_selected, range.from, range.to};
}

void EmailLeadsDateFilterSheet::select(const QString &preset)
{
    // The picked dates stay in place, so going from the custom range to "Today" and back brings
    // them up again. Only reset() clears them.
    m_selected = preset;
    rebuild();
}

void EmailLeadsDateFilterSheet::setCustomDates(std::optional<QDate> from, std::optional<QDate> to)
{
    m_from = from;
    m_to = to;
    rebuild();
}

void EmailLeadsDateFilterSheet::reset()
{
    m_selected = u"all"_s;
    m_from.reset();
    m_to.reset();
    rebuild();
}

// Throws the option rows away and makes them again from m_selected, m_from and m_to. Anything that
// changes one of these has to call this afterwards, as the rows hold no state of their own.
void EmailLeadsDateFilterSheet::rebuild()
{
    // This often runs inside the click of one of these very rows, or the pick callback of a date
    // field. The widgets are therefore deleted later, once that signal has returned, while the
    // layout items can go at once.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    struct Option {
        const char16_t *label;
        const char16_t *value;
    };
    // The second text of each pair is the preset's key: it is kept in m_selected, compared with
    // "custom", handed to datesFor() and used in the row's object name. The first is only the
    // caption.
    static const Option options[] = {{u"All Time", u"all"},        {u"Today", u"today"},
                                     {u"Yesterday", u"yesterday"}, {u"Last 7 Days", u"7days"},
                                     {u"Last 30 Days", u"30days"}, {u"Custom Range", u"custom"}};
    for (const Option &option : options) {
        const QString value = QString::fromUtf16(option.value);
        const bool selected = value == m_selected;
        auto *row = new QPushButton(platform::mnemonicSafe(QString::fromUtf16(option.label)), this);
        if (selected)
            app_icon::trailing(row, u"check_mark"_s, 18, QColor(0x1E, 0x88, 0xE5), 12);
        else if (value == u"custom")
            app_icon::trailing(row, u"calender_icon"_s, 18, QColor(0x94, 0xA3, 0xB8), 12);
        row->setObjectName(u"emailDateOption_"_s + value);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(selected ? u"QPushButton{text-align:left;padding:12px;border:none;border-bottom:1px solid #EEF2F6;background:#EAF4FE;color:#1E88E5;}"_s
                                    : u"QPushButton{text-align:left;padding:12px;border:none;border-bottom:1px solid #EEF2F6;background:#FFFFFF;color:#1F2937;}"_s);
        connect(row, &QPushButton::clicked, this, [this, value] { select(value); });
        m_rows->addWidget(row);
        // The date fields exist only while the custom range is chosen, directly under its row,
        // which is the last one.
        if (value == u"custom" && selected) {
            auto *dates = new QWidget(this);
            auto *line = new QHBoxLayout(dates);
            line->setContentsMargins(0, 8, 0, 8);
            // Each field is capped by the other's date: the from date up to
            // the to date (today without one), the to date from the from date.
            const QDate today = platform::Clock::currentDateTime().date();
            for (const bool from : {true, false}) {
                AppDatePickerField::Settings settings;
                settings.displayText = emailLeadsDayLabel(from ? m_from : m_to);
                settings.hint = from ? u"From date"_s : u"To date"_s;
                if (const std::optional<QDate> chosen = from ? m_from : m_to)
                    settings.initialDate = QDateTime(*chosen, QTime(0, 0));
                // Example with today 20 June, from 5 June and to 10 June: the from field allows
                // days up to 10 June, and the to field 5 June through 20 June. So the range cannot
                // be picked back to front. With no from date the to field has no lower limit.
                if (!from && m_from)
                    settings.firstDate = QDateTime(*m_from, QTime(0, 0));
                settings.lastDate = QDateTime(from ? m_to.value_or(today) : today, QTime(0, 0));
                auto *field = new AppDatePickerField(settings, dates);
                field->setObjectName(from ? u"emailDateFrom"_s : u"emailDateTo"_s);
                // The pick changes the limits of the other field as well as this one's text, so
                // both are made again. The flag is captured by value because each field outlives
                // the loop turn that made it.
                field->setOnPicked([this, from](const QDateTime &picked) {
                    (from ? m_from : m_to) = picked.date();
                    rebuild();
                });
                line->addWidget(field, 1);
            }
            m_rows->addWidget(dates);
        }
    }
}

// ---- Cards --------------------------------------------------------------------------

EmailStatusLook emailContactStatus(const EmailContactModel &contact)
{
    // Order matters: an opened mail was usually marked as sent too, and the furthest stage has to
    // win. With both flags set the chip says "Opened"; with neither, "Pending".
    if (contact.opened)
        return {u"Opened"_s, QColor(0x00, 0x90, 0x56)};
    if (contact.emailSent)
        return {u"Sent"_s, QColor(0x21, 0x96, 0xF3)};
    return {u"Pending"_s, QColor(0xFF, 0x95, 0x00)};
}

EmailLeadCard::EmailLeadCard(const EmailContactModel &contact, QWidget *parent) : QFrame(parent)
{
    setObjectName(u"emailLeadCard"_s);
    emailLeadsCardFrame(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    // The avatar falls back from the contact's name to the company and then to "?", so it has
    // something to draw an initial from. The title line shows "—" for a missing name instead, even
    // when the avatar uses the company.
    const QString initialOf = !contact.name.isEmpty() ? contact.name
                              : !contact.companyName.isEmpty() ? contact.companyName
                                                               : u"?"_s;
    row->addWidget(emailLeadsAvatar(contact.website, initialOf, this), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);
    auto *title = new QHBoxLayout;
    // Every line on one line, cut with "…".
    using email_agent_ui::elidedLabel;
    auto *name = elidedLabel(contact.name.isEmpty() ? u"—"_s : contact.name,
                             u"font-size:14px;font-weight:700;color:#1F2937;"_s);
    name->setObjectName(u"emailLeadName"_s);
    title->addWidget(name, 1);
    const EmailStatusLook status = emailContactStatus(contact);
    title->addWidget(emailLeadsChip(status.label, status.color));
    lines->addLayout(title);
    if (!contact.email.isEmpty())
        lines->addWidget(elidedLabel(contact.email, u"font-size:12px;color:#475569;"_s));
    // Empty parts are dropped before joining so no stray separator appears: "Acme" and "Buyer"
    // give "Acme • Buyer", and a missing title gives just "Acme". With both missing the line is
    // left out.
    QStringList work;
    for (const QString &part : {contact.companyName, contact.title})
        if (!part.isEmpty())
            work.append(part);
    if (!work.isEmpty())
        lines->addWidget(elidedLabel(work.join(u" • "_s), u"font-size:12px;color:#475569;"_s));
    if (contact.sentAt && !contact.sentAt->isEmpty())
        lines->addWidget(elidedLabel(u"Sent "_s + ReadableDateExtension::toReadableDateLabel(*contact.sentAt),
                                     u"font-size:11px;color:#94A3B8;"_s));
    row->addLayout(lines, 1);
}

const QString EmailCompanyCard::kSenderTooltip
    = u"Gmail Account Used To Deliver The Message\n(Round-Robin Sender Pool — Not The Owner Of The Lead)."_s;

// Shows the sender note above the info icon for kTooltipMs. The label and its timer are made on
// the first click and reused. The label is a child of the card but in no layout, so it floats over
// the contents, and the card's edges limit where it can be seen.
void EmailCompanyCard::showSenderTooltip()
{
    // The icon exists only on cards that name a sender.
    if (!m_info)
        return;
    if (!m_tooltip) {
        m_tooltip = label(kSenderTooltip, u"background:#1F2937;color:#FFFFFF;border-radius:6px;padding:6px 8px;font-size:11px;"_s, this);
        m_tooltip->setObjectName(u"emailSenderTooltip"_s);
        m_tooltip->setAlignment(Qt::AlignCenter);
        m_hide = new platform::Timer(this);
        m_hide->setSingleShot(true);
        m_hide->setInterval(kTooltipMs);
        connect(m_hide, &platform::Timer::timeout, m_tooltip, &QWidget::hide);
    }
    // Stopping and starting again gives a repeated click the full time, rather than letting the
    // first click's countdown hide the note early.
    m_hide->stop();
    // The size is needed for the placing below, and a label outside any layout gets none by
    // itself.
    m_tooltip->adjustSize();
    // Centred over the icon, then pushed back inside the card. With a card 300 wide, a note 200
    // wide and the icon's middle at 280, the left edge would be 180 and is held at 100. The inner
    // qMax keeps the upper bound from going below 0 when the note is wider than the card.
    // Vertically it sits 4 pixels above the icon, or at the card's top when there is too little
    // room.
    const QPoint anchor = m_info->mapTo(this, QPoint(m_info->width() / 2, 0));
    m_tooltip->move(qBound(0, anchor.x() - m_tooltip->width() / 2, qMax(0, width() - m_tooltip->width())),
                    qMax(0, anchor.y() - m_tooltip->height() - 4));
    m_tooltip->show();
    m_tooltip->raise();
    m_hide->start();
}

// Names the first sender and counts the others: one name gives "Sent via Ann", three give "Sent
// via Ann +2". No names give an empty string, which the card takes as a sign to leave out both
// text and info icon.
QString EmailCompanyCard::senderText(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return u"Sent via "_s + names.first();
    return u"Sent via "_s + names.first() + u" +"_s + QString::number(names.size() - 1);
}

// Joins whichever of the two dates the company has. With neither the result is empty and the card
// draws no date row.
QString EmailCompanyCard::dateLine(const EmailCompanyLeadModel &company)
{
    QStringList parts;
    if (!company.runDate.isEmpty())
        parts.append(u"Fetched "_s + ReadableDateExtension::toMonthDayYear(company.runDate));
    if (company.sentAt && !company.sentAt->isEmpty())
        parts.append(u"Sent "_s + ReadableDateExtension::toMonthDayYear(*company.sentAt));
    return parts.join(u" • "_s);
}

EmailCompanyCard::EmailCompanyCard(const EmailCompanyLeadModel &company, QWidget *parent) : QFrame(parent)
{
    setObjectName(u"emailCompanyCard"_s);
    emailLeadsCardFrame(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    // Here the company name comes first and the record's own name is the fallback. If both are
    // empty the avatar gets "?" and the title "—".
    const QString display = company.companyName.isEmpty() ? company.name : company.companyName;
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(emailLeadsAvatar(company.website, display.isEmpty() ? u"?"_s : display, this));
    auto *titles = new QVBoxLayout;
    using email_agent_ui::elidedLabel;
    auto *name = elidedLabel(display.isEmpty() ? u"—"_s : display, u"font-size:14px;font-weight:700;color:#1F2937;"_s);
    name->setObjectName(u"emailCompanyName"_s);
    titles->addWidget(name);
    const QString domain = company.website.isEmpty() ? QString() : WebsiteUtils::domain(company.website);
    if (!domain.isEmpty())
        titles->addWidget(elidedLabel(domain, u"font-size:12px;color:#64748B;"_s));
    header->addLayout(titles, 1);
    column->addLayout(header);

    if (company.contactCount > 0) {
        auto *contacts = new QHBoxLayout;
        contacts->addWidget(label(u"%1 Contact%2 Reached"_s.arg(QString::number(company.contactCount),
                                                                company.contactCount == 1 ? QString() : u"s"_s),
                                            u"font-size:12px;color:#334155;"_s),
                            1);
        QStringList images;
        QStringList names;
        // Both lists get one entry per contact, five at the most, and must stay the same length.
        // The count can exceed the contacts that came with the record: with a count of 7 and 2
        // contacts found there are 5 entries, 2 with names and 3 blank.
        for (int i = 0; i < qMin(company.contactCount, 5); ++i) {
            images.append(QString());
            names.append(i < company.foundContacts.size() ? company.foundContacts.at(i).name : QString());
        }
        contacts->addWidget(new AvatarStack(images, names, 3, this));
        column->addLayout(contacts);
    }

    const QString sender = senderText(company.senderNames());
    const bool pending = company.statusLabel() == u"Pending";
    // The row is made when at least one of its parts has something to show, otherwise an empty row
    // would still take up the column's spacing.
    if (company.deliveredCount() > 0 || company.openCount > 0 || !sender.isEmpty() || pending) {
        auto *status = new QHBoxLayout;
        status->setSpacing(6);
        if (pending)
            status->addWidget(emailLeadsChip(u"Pending"_s, QColor(0xFF, 0x95, 0x00)));
        if (company.deliveredCount() > 0)
            status->addWidget(emailLeadsChip(u"Delivered • "_s + QString::number(company.deliveredCount()),
                                             QColor(0x21, 0x96, 0xF3)));
        if (company.openCount > 0)
            status->addWidget(emailLeadsChip(u"Opened • "_s + QString::number(company.openCount),
                                             QColor(0x00, 0x90, 0x56)));
        status->addStretch(1);
        if (!sender.isEmpty()) {
            // One line at the right, cut with "…" when the chips leave it too little room.
            auto *via = elidedLabel(sender, u"font-size:11px;color:#64748B;"_s);
            via->setObjectName(u"emailCompanySender"_s);
            via->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            status->addWidget(via);
            auto *info = new QToolButton(this);
            info->setObjectName(u"emailCompanySenderInfo"_s);
            app_icon::setIcon(info, u"info"_s, 14, QColor(0x64, 0x74, 0x8B));
            info->setCursor(Qt::PointingHandCursor);
            info->setStyleSheet(u"QToolButton{border:none;}"_s);
            connect(info, &QToolButton::clicked, this, [this] { showSenderTooltip(); });
            status->addWidget(info);
            // From here showSenderTooltip() has an anchor. On cards without a sender m_info stays
            // unset.
            m_info = info;
        }
        column->addLayout(status);
    }
    const QString dates = dateLine(company);
    if (!dates.isEmpty()) {
        auto *dateRow = new QHBoxLayout;
        dateRow->setSpacing(4);
        dateRow->addWidget(elidedLabel(dates, u"font-size:11px;color:#94A3B8;"_s));
        dateRow->addWidget(app_icon::view(u"arrow_right_small"_s, 12, QColor(0x94, 0xA3, 0xB8)), 0, Qt::AlignVCenter);
        dateRow->addStretch(1);
        column->addLayout(dateRow);
    }
}

// ---- Leads tab ------------------------------------------------------------------------

EmailLeadsTab::EmailLeadsTab(QWidget *parent) : QWidget(parent), m_ctrl(&EmailMainController::findOrPut())
{
    setObjectName(u"emailLeadsTab"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    QVBoxLayout *column = nullptr;
    m_scroll = email_agent_ui::scroll(nullptr, u"emailLeadsInner"_s, u"#F8FAFC"_s, &column);
    QWidget *inner = m_scroll->widget();
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);

    CommonTabSwitcher::Params switcher;
    // These captions are also the values of leadsView: the rest of this class tells the views
    // apart by comparing it with "By Company". Changing that caption means changing every such
    // comparison, or the company view is never recognised.
    switcher.labels = {u"By Contacts"_s, u"By Company"_s};
    switcher.label = &m_ctrl->leadsView;
    switcher.accent = true;
    column->addWidget(new CommonTabSwitcher(switcher, inner));

    // The search field, its date filter and the status chips float over
    // the list: they stay the same widgets whatever the list shows.
    auto *block = new QWidget;
    block->setObjectName(u"emailLeadsSearchBlock"_s);
    block->setAttribute(Qt::WA_StyledBackground);
    block->setStyleSheet(u"QWidget#emailLeadsSearchBlock{background:#F8FAFC;}"_s);
    auto *blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(0, 4, 0, 4);
    blockColumn->setSpacing(8);
    // Callbacks handed to widgets hold the controller through this pointer, which turns null if
    // the controller is destroyed first.
    const QPointer<EmailMainController> ctrl(m_ctrl);
    const auto onSearch = [ctrl](const QString &text) {
        if (ctrl)
            ctrl->onSearchChanged(text);
    };
    // The task is not awaited. openDateFilter() carries on after this callback has returned, for
    // as long as the sheet is open, and checks for itself what still exists by then.
    const auto onFilter = [this] { [[maybe_unused]] auto filtering = openDateFilter(); };
    m_search = new InlineSearchBar(m_ctrl->searchController, onSearch, u"Search leads"_s, onFilter, true,
                                   u"assets/svg/range_setting.svg"_s, 8, block);
    m_search->setObjectName(u"emailLeadsSearch"_s);
    blockColumn->addWidget(m_search);
    // The status chips wrap onto further lines when the width runs out.
    auto *chipsRow = new QWidget(block);
    chipsRow->setObjectName(u"emailStatusChips"_s);
    auto *chips = new EmailChipFlow(chipsRow, 8, 8);
    // The second text is the filter key sent to the controller, and followChips() compares it with
    // statusFilter() to find the selected chip.
    const std::pair<const char16_t *, const char16_t *> statuses[] = {
        {u"All", u"all"}, {u"Pending", u"pending"}, {u"Sent", u"sent"}, {u"Opened", u"opened"}};
    for (const auto &[caption, value] : statuses) {
        const QString key = QString::fromUtf16(value);
        auto *chip = new QPushButton(platform::mnemonicSafe(QString::fromUtf16(caption)), block);
        chip->setObjectName(u"emailStatusFilter_"_s + key);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(28); // twice the radius: the corners are drawn round
        // A click only tells the controller. The chip is restyled when statusFilter changes, so
        // the look follows the controller's value even when something else sets it.
        connect(chip, &QPushButton::clicked, this, [ctrl, key] {
            if (ctrl)
                ctrl->onStatusFilterChanged(key);
        });
        chips->addWidget(chip);
        m_chips.append({key, chip});
    }
    blockColumn->addWidget(chipsRow);
    m_header = new FloatingHeader(m_scroll, block);
    column->addWidget(m_header->slot());

    // One count line a view, each with its noun.
    const std::pair<bool, const char16_t *> nouns[] = {{false, u"Leads"}, {true, u"Companies"}};
    // Both count lines stay in the column for good and follow() shows at most one of them. Each
    // reads the total of its own view when asked, and 0 once the controller is gone.
    for (const auto &[companies, noun] : nouns) {
        auto *count = new ShowingListCount(
            [ctrl, companies] {
                if (!ctrl)
                    return 0;
                return companies ? ctrl->companiesTotal() : ctrl->leadsTotal();
            },
            QString::fromUtf16(noun), false, false, inner);
        count->setObjectName(companies ? u"emailCompaniesCount"_s : u"emailLeadsCount"_s);
        column->addWidget(count);
        (companies ? m_companiesCount : m_leadsCount) = count;
    }

    PageStates::Looks looks;
    // The view is looked up at the click, so the retry reloads the list that is on screen then.
    looks.retry = [ctrl] {
        if (!ctrl)
            return;
        if (ctrl->leadsView() == u"By Company")
            [[maybe_unused]] auto reloading = ctrl->fetchCompanyLeads(true);
        else
            [[maybe_unused]] auto reloading = ctrl->fetchLeads(true);
    };
    looks.empty.textColor = QColor(0x64, 0x74, 0x8B);
    looks.failedWhat = u"leads"_s;
    m_records = new PageStates(std::move(looks), inner);
    m_records->setObjectName(u"emailLeadsRecords"_s);
    auto *cards = new QWidget;
    auto *cardColumn = new QVBoxLayout(cards);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(8);
    // Takes up the height left under the cards, so a short list stays at the top instead of
    // spreading out.
    cardColumn->addStretch(1);
    // Cards by record: a reload remakes only the cards whose data changed.
    m_cards = std::make_unique<KeyedRows<QString, ShownCard>>(
        cardColumn, [](const ShownCard &card) { return card.key; }, [this](const ShownCard &card) -> QWidget * {
            // The first letter of the key tells the two kinds of record apart: "c" for a company,
            // anything else a contact. The index points into the controller's list as it was when
            // showRecords() built the entries, so the two must not drift apart before the card is
            // made.
            if (card.key.startsWith(u'c'))
                return new EmailCompanyCard(m_ctrl->companyLeads().at(card.index));
            return new EmailLeadCard(m_ctrl->leads().at(card.index));
        });
    m_records->setContent(cards);
    column->addWidget(m_records, 1);

    // One list under both views: the pulls and the footer follow the view shown.
    SmartRefreshLoads loads;
    loads.guard = ctrl;
    const auto companies = [ctrl] { return ctrl->leadsView() == u"By Company"; };
    loads.refresh = [ctrl, companies] { return companies() ? ctrl->onRefreshCompanies() : ctrl->onRefresh(); };
    loads.loadMore = [ctrl, companies] { return companies() ? ctrl->loadMoreCompanies() : ctrl->loadMore(); };
    loads.hasMore = [ctrl, companies] { return companies() ? ctrl->companiesHasMore() : ctrl->leadsHasMore(); };
    // leadsView is followed along with the two flags because it decides which of them counts:
    // switching views can change the answer while neither flag does.
    loads.follow = {dtWatch(m_ctrl->leadsView), dtWatch(m_ctrl->leadsHasMore), dtWatch(m_ctrl->companiesHasMore)};
    outer->addWidget(new AppSmartRefresh(m_scroll, std::move(loads)));

    // One pass per turn of the event loop however many fields change.
    const auto later = [this] {
        // The exchange returns the old value, so the first change posts a pass and later ones in
        // the same turn return here. A load that sets the list, the total and the loading flag one
        // after another ends in one follow(), which sees all three settled instead of a
        // half-updated mix.
        if (std::exchange(m_pending, true))
            return;
        QTimer::singleShot(0, this, [this] {
            // Cleared before follow() runs, so that a change made during the pass posts another
            // one instead of being lost.
            m_pending = false;
            follow();
        });
    };
    m_ctrl->leadsView.watch(this, later);
    m_ctrl->leads.watch(this, later);
    m_ctrl->companyLeads.watch(this, later);
    m_ctrl->isLeadsLoading.watch(this, later);
    m_ctrl->isCompaniesLoading.watch(this, later);
    // Needs no shared pass, since it only restyles a few buttons and touches neither the list nor
    // its state.
    m_ctrl->statusFilter.watch(this, [this] { followChips(); });
    m_ctrl->leadsTotal.watch(this, later);
    m_ctrl->companiesTotal.watch(this, later);
    m_ctrl->leadsError.watch(this, later);
    m_ctrl->companiesError.watch(this, later);
    // Draws the first look without waiting for a change. Both calls need the chips, count lines,
    // records area and card rows, so they stay at the end of the constructor.
    followChips();
    follow();
}

ShowingListCount *EmailLeadsTab::countLine() const
{
    return m_ctrl->leadsView() == u"By Company" ? m_companiesCount : m_leadsCount;
}

void EmailLeadsTab::followChips()
{
    for (const auto &[key, chip] : m_chips) {
        const bool selected = key == m_ctrl->statusFilter();
        chip->setStyleSheet(u"QPushButton{background:#FFFFFF;border:1px solid %1;color:%2;border-radius:14px;padding:0 14px;}"_s
                                .arg(selected ? u"#1E88E5"_s : u"#E2E8F0"_s, selected ? u"#1E88E5"_s : u"#1F2937"_s));
    }
}

// Chooses what the records area shows from the fields of the current view, in the order loading,
// failed, empty, list. Rows already there win over the first two: a refresh of 20 leads, or one
// that fails, keeps the cards on screen.
void EmailLeadsTab::follow()
{
    const bool companies = m_ctrl->leadsView() == u"By Company";
    const bool loading = companies ? m_ctrl->isCompaniesLoading() : m_ctrl->isLeadsLoading();
    const bool empty = companies ? m_ctrl->companyLeads().isEmpty() : m_ctrl->leads().isEmpty();
    const QString failure = companies ? m_ctrl->companiesError() : m_ctrl->leadsError();
    // During a retry the old error may still be set, and the loading test lets the loading state
    // show instead of the failure.
    const bool failed = empty && !failure.isEmpty() && !loading;
    // No count of rows the list does not show while it loads or failed.
    m_leadsCount->setVisible(!companies && !(loading && empty) && !failed);
    m_companiesCount->setVisible(companies && !(loading && empty) && !failed);
    // Goes to the count line of the current view even when it is hidden, so the flag is right once
    // the line appears.
    countLine()->setLoading(loading);

    if (loading && empty) {
        m_shown = Shown::Loading;
        m_records->showLoading();
        return;
    }
    if (failed) {
        m_shown = Shown::Failed;
        m_records->showFailed(failure);
        // One panel serves both views and the constructor gave it the word "leads", so the word is
        // set again with each failure.
        m_records->failurePanel()->setWhat(companies ? u"companies"_s : u"leads"_s);
        m_records->failurePanel()->setObjectName(u"emailLeadsError"_s);
        return;
    }
    if (empty) {
        m_shown = Shown::Empty;
        m_records->setEmptyText(companies ? u"No companies found"_s : u"No leads found"_s);
        m_records->showEmpty();
        return;
    }
    showRecords();
}

// Turns the current view's list into entries of key, drawn data and index, and lets KeyedRows work
// out which cards to make, keep or drop.
void EmailLeadsTab::showRecords()
{
    const bool companies = m_ctrl->leadsView() == u"By Company";
    // What a card shows, one key a card: a card whose data changed is made
    // again, a next page adds its cards under those shown, the rest stay.
    QList<ShownCard> cards;
    if (companies) {
        const QList<EmailCompanyLeadModel> &all = m_ctrl->companyLeads();
        for (qsizetype i = 0; i < all.size(); ++i) {
            const EmailCompanyLeadModel &company = all.at(i);
            // The letter before the id keeps company 7 and contact 7 apart, "c7" and "p7". Both
            // kinds share one set of rows, so bare ids would let one pass for the other when the
            // view changes.
            cards.append({u"c"_s + QString::number(company.id),
                          QStringList{company.companyName, company.status, QString::number(company.openCount),
                                      QString::number(company.deliveredCount()), company.sentAt.value_or(QString()),
                                      company.runDate}
                              .join(u'\n'),
                          i});
        }
    } else {
        const QList<EmailContactModel> &all = m_ctrl->leads();
        for (qsizetype i = 0; i < all.size(); ++i) {
            const EmailContactModel &contact = all.at(i);
            // The joined text covers what EmailLeadCard draws, so a field added to that card
            // belongs here too, or its changes would not show. The last part packs both flags into
            // one number: 0 for neither, 1 for sent, 2 for opened only, 3 for both. A missing sent
            // date reads as empty.
            cards.append({u"p"_s + QString::number(contact.id),
                          QStringList{contact.name, contact.email, contact.title, contact.companyName, contact.website,
                                      contact.sentAt.value_or(QString()),
                                      QString::number(int(contact.emailSent) + 2 * int(contact.opened))}
                              .join(u'\n'),
                          i});
        }
    }
    m_cards->update(cards);
    // Shown now rather than when Qt's queued show comes round: until then
    // the column would be laid out without the new cards and the scroll bar
    // would drop back.
    for (QWidget *card : m_cards->rows())
        card->show();
    // Set once the cards are in place, so the area is switched to content that is already filled.
    m_shown = Shown::List;
    m_records->showContent();
}

QCoro::Task<void> EmailLeadsTab::openDateFilter()
{
    // The tab or the controller can be destroyed while the sheet is open. The pointers are made
    // before the wait and checked after it, before any further use, because members must not be
    // touched once the tab is gone.
    const QPointer<EmailLeadsTab> self(this);
    const QPointer<EmailMainController> ctrl(m_ctrl);
    // The filter is read into locals before the wait, so the sheet opens with the values in force
    // at the click.
    const std::optional<QDateTime> from = m_ctrl->leadsDateFrom();
    const std::optional<QDateTime> to = m_ctrl->leadsDateTo();
    const QString preset = m_ctrl->leadsDatePreset();
    const std::optional<EmailDateFilterResult> result = co_await EmailLeadsDateFilterSheet::show(this, from, preset, to);
    if (!self || !ctrl || !result)
        co_return;
    ctrl->onDateFilterApplied(result->from, result->preset, result->to);
}

// ---- Templates tab ------------------------------------------------------------------

EmailTemplatesTab::EmailTemplatesTab(QWidget *parent) : QWidget(parent), m_ctrl(&EmailMainController::findOrPut())
{
    setObjectName(u"emailTemplatesTab"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // These call rebuild() straight away, once for each changed field. That stays cheap because
    // rebuild() returns early when the result would look the same.
    m_ctrl->aiTemplates.watch(this, [this] { rebuild(); });
    m_ctrl->isTemplatesLoading.watch(this, [this] { rebuild(); });
    m_ctrl->templatesError.watch(this, [this] { rebuild(); });
    rebuild();
}

void EmailTemplatesTab::rebuild()
{
    const QList<EmailAiTemplateModel> &templates = m_ctrl->aiTemplates();
    // Loading and error count only while there are no templates. With 12 templates shown, a reload
    // that turns the loading flag on and off and brings the same 12 back gives an equal key each
    // time, and nothing is redrawn.
    ShownKey key{m_ctrl->isTemplatesLoading() && templates.isEmpty(),
                 templates.isEmpty() ? m_ctrl->templatesError() : QString(), templates};
    // The check on m_body makes the first call build the page even if its key happens to equal the
    // initial m_shown.
    if (m_body && key == m_shown)
        return;
    m_shown = std::move(key);
    // The list keeps its scroll area and its cards by template: a reload
    // remakes only the cards whose template changed, so the place the user
    // scrolled to stays, and so does a card's open menu.
    if (!m_body) {
        QScrollArea *scroll = email_agent_ui::scroll(this, u"emailTemplatesInner"_s, u"#F8FAFC"_s, &m_list);
        m_list->setContentsMargins(16, 16, 16, 16);
        m_list->setSpacing(10);
        m_state = new QVBoxLayout;
        m_state->setContentsMargins(0, 0, 0, 0);
        // The state layout is slot 0 and the stretch added below stays the last slot, with the
        // cards between them. The stretch factors set further down rely on this order.
        m_list->addLayout(m_state);
        m_templateCards = std::make_unique<KeyedRows<qint64, EmailAiTemplateModel>>(
            m_list, [](const EmailAiTemplateModel &tpl) { return tpl.id; },
            [this](const EmailAiTemplateModel &tpl) { return templateCard(tpl); },
            KeyedRows<qint64, EmailAiTemplateModel>::Refresh{}, 1);
        m_list->addStretch(1);
        m_body = scroll;
        m_column->addWidget(scroll);
    }
    const ColumnRefill refillState(m_state);
    QVBoxLayout *column = m_state;
    // m_body is assigned in one place only, from the scroll area built above, so the cast holds.
    QWidget *inner = static_cast<QScrollArea *>(m_body)->widget();
    const bool listed = !m_ctrl->aiTemplates().isEmpty();
    // A state fills the page; the cards stand at its top.
    m_list->setStretch(0, listed ? 0 : 1);
    // The spare height goes to one end only: to the last slot when there are cards, which keeps
    // them at the top, and to the state layout when there are none, which lets the loading or
    // empty view fill the page.
    m_list->setStretch(m_list->count() - 1, listed ? 1 : 0);
    if (listed) {
        m_templateCards->update(m_ctrl->aiTemplates());
        return;
    }
    // Cards of templates that are gone must leave before a state is shown, or they would stand
    // under it.
    m_templateCards->clear();
    if (m_ctrl->isTemplatesLoading()) {
        column->addWidget(pageLoadingView({.diameter = 32}, inner), 1);
        return;
    }
    // "No templates found" only after a load that worked.
    const QPointer<EmailMainController> ctrl(m_ctrl);
    // An empty error becomes no value at all, which selects the empty look; any text selects the
    // failure look with its retry.
    const QString error = m_ctrl->templatesError();
    auto *states = PageStates::emptyOrFailed({.empty = {.text = u"No templates found"_s, .textColor = QColor(0x64, 0x74, 0x8B)},
                                              .failedWhat = u"templates"_s,
                                              .retry = [ctrl] {
                                                  if (ctrl)
                                                      [[maybe_unused]] auto reloading = ctrl->fetchTemplates();
                                              }},
                                             error.isEmpty() ? std::nullopt : std::optional<QString>(error), inner);
    // There is no failure panel when the empty look was chosen, so the name is set only if one
    // exists.
    if (DtLoadErrorPanel *failed = states->failurePanel())
        failed->setObjectName(u"emailTemplatesError"_s);
    column->addWidget(states, 1);
}

// Makes the card for one template. The callbacks hold a copy of the template, so a card opens the
// preview or editor with the data it was made from, and an edited template needs a new card, which
// its changed data brings about in KeyedRows.
QWidget *EmailTemplatesTab::templateCard(const EmailAiTemplateModel &tpl)
{
    auto *card = new QPushButton;
    card->setObjectName(u"emailTemplateCard"_s);
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(u"QPushButton#emailTemplateCard{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;text-align:left;}"_s);
    auto *lines = new QVBoxLayout(card);
    lines->setContentsMargins(14, 12, 14, 12);
    auto *top = new QHBoxLayout;
    top->addWidget(emailLeadsChip(u"Email"_s, QColor(0x21, 0x96, 0xF3)));
    top->addStretch(1);
    // The menu entries check that the tab still exists, as it is the widget the screens are opened
    // over.
    const QPointer<EmailTemplatesTab> tab(this);
    auto *menuButton = new MoreMenuButton(
        {{u"View"_s,
          [tab, tpl] {
              if (tab)
                  email_templates::openOver(tab, new EmailAiTemplatePreviewScreen(tpl));
          }},
         {u"Edit"_s,
          [tab, tpl] {
              if (tab)
                  email_templates::openOver(tab, new EmailAiTemplateEditScreen(tpl));
          }}},
        std::nullopt, card);
    menuButton->setObjectName(u"emailTemplateCardMenu"_s);
    top->addWidget(menuButton);
    lines->addLayout(top);
    ElidedLabel *name = email_agent_ui::elidedLabel(tpl.name, u"font-size:14px;font-weight:700;color:#1F2937;border:none;"_s, card);
    name->setObjectName(u"emailTemplateName"_s);
    lines->addWidget(name);
    if (!tpl.subject.isEmpty()) {
        AppHtmlView::Options subject;
        // The subject is what the template editor wrote: HTML.
        subject.html = platform::ViewText::html(tpl.subject);
        subject.maxLines = 1;
        subject.overflow = AppHtmlView::Overflow::Ellipsis;
        subject.color = QColor(0x64, 0x74, 0x8B);
        lines->addWidget(new AppHtmlView(subject, card));
    }
    auto *bottom = new QHBoxLayout;
    // Pills twice their radius high, so that the corners are drawn round.
    const auto pill = [card](const QString &text, const QString &look) {
        QLabel *chip = label(text, look + u"border-radius:10px;padding:0 8px;font-size:11px;"_s, card);
        chip->setFixedHeight(20);
        chip->setAlignment(Qt::AlignCenter);
        return chip;
    };
    if (tpl.isDefault)
        bottom->addWidget(pill(u"Default"_s, u"background:#1E88E5;color:#FFFFFF;"_s));
    bottom->addWidget(pill(tpl.isGlobal ? u"Global"_s : u"Private"_s, u"border:1px solid #CBD5E1;color:#334155;"_s));
    bottom->addStretch(1);
    if (!tpl.createdOn.isEmpty())
        bottom->addWidget(label(u"Created "_s + formatDate(tpl.createdOn), u"font-size:11px;color:#94A3B8;border:none;"_s, card));
    lines->addLayout(bottom);
    // QPushButton works out its size from its own text and icon and ignores a layout placed inside
    // it. Without this the card would shrink to the height of an empty button and cut its lines
    // off. It comes after the last row is added, since the hint covers only what the layout holds
    // by then.
    card->setMinimumHeight(lines->sizeHint().height());
    // A click on the card opens the same preview as the menu's "View". The tab is the connection's
    // context, so no tab pointer check is needed: the connection ends with the tab.
    connect(card, &QPushButton::clicked, this,
            [this, tpl] { email_templates::openOver(this, new EmailAiTemplatePreviewScreen(tpl)); });
    return card;
}
