/*
 * Builds the company page's tab bodies: the overview, the associated contacts and the activity
 * log. Data reaches them two ways: the owner hands a company in through the constructor and
 * setCompany, while log entries, the loading state and the log error are read from the shared
 * CompaniesController, which the tabs watch. Sections, log rows and contact cards are kept under
 * keys built from their values, so a reload touches just what differs. Edits and allocations go
 * the other way: they act through the controller, ask it to reload the company, and the new values
 * return through setCompany.
 */
#include "app/companies/profile/company_profile_tabs.h"

#include "app/companies/companies_controller.h"
#include "app/companies/company_list_steps.h"
#include "app/companies/company_log_list_models.h"
#include "app/companies/profile/company_edit_forms.h"
#include "app/companies/profile/company_profile_rules.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/session_cache.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lead_screens/mobile/log_entry_rules.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/activity_log.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pinned_sections.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/clock/clock.h"
#include "platform/clock/timer.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>


using namespace Qt::StringLiterals;

namespace {

// Looked up afresh on each call and never stored here, so callers test for null, and code that
// resumes after a co_await asks again rather than reuse an old pointer.
CompaniesController *companyTabsController()
{
    return platform::Locator::instance().tryFind<CompaniesController>();
}

// Makes a parentless label; the layout it is added to gives it its parent. Colours may be passed
// as six hex digits, since QColor's QRgb constructor ignores the alpha byte and yields an opaque
// colour.
QLabel *companyTabLabel(const QString &text, int pixels, int weight, const QColor &color, bool wrap = false)
{
    auto *label = new QLabel(text);
    // QLabel guesses the format by default, so a name or title containing something like <b> would
    // be drawn as rich text; plain text shows it as typed.
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setWordWrap(wrap);
    return label;
}

QScrollArea *companyTabScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the content here. As the widget is resizable, it follows
    // the viewport's width, which is why the horizontal bar can stay off.
    scroll->setWidget(content);
    return scroll;
}

// A white card holding a column.
QVBoxLayout *companyTabCard(QVBoxLayout *into, QWidget *&card)
{
    // Hands the frame back through the reference while the return value is the column to fill. The
    // frame has no parent until addWidget below puts it under the widget that owns the outer
    // layout.
    card = new QFrame;
    card->setObjectName(u"companyTabCard"_s);
    // The selector names the object, so the border and background stay on the card itself; a bare
    // QFrame rule would also reach the labels inside, as QLabel is a QFrame.
    card->setStyleSheet(u"#companyTabCard { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    into->addWidget(card);
    return column;
}


// A card that opens the contact it shows.
class CompanyContactCard : public QFrame
{
public:
    // The id is all the card needs to open its contact, so it holds no copy of the record.
    explicit CompanyContactCard(qint64 id) : m_id(id)
    {
        setObjectName(u"companyContactCard"_s);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#companyContactCard { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"_s);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        // Qt sends the release to the widget that took the press, even when the pointer has since
        // moved off it. Testing the rectangle lets the user cancel by dragging away before letting
        // go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            if (auto *router = platform::Router::instance())
                router->toNamed(u"/contact-profile"_s, {{u"id"_s, m_id}});
        }
    }

private:
    qint64 m_id;
};

} // namespace

namespace company_profile {

// Copies a company entry into the lead log's shape so that the lead log views can draw it; the
// company's name goes into leadName. Both the overview's box and the activity tab's source convert
// through here, so a field added to one shows in the other.
LeadLog asChatLogEntry(const CompanyLog &log)
{
    LeadLog entry;
    entry.action = log.action;
    entry.timestamp = log.timestamp;
    // A custom message reads as typed: the log sentence escapes it.
    entry.extraInfo = log.extraInfo;
    entry.performedBy = log.performedBy;
    entry.leadName = log.companyName;
    return entry;
}

QString logDayLabel(const QString &timestamp, QDate today)
{
    return lead_mobile::logDayLabel(timestamp, today);
}

// Ownership is decided by the performer's name under the same rule as the lead logs, not by an id.
bool isOwnLog(const CompanyLog &log, const QString &userName)
{
    return lead_mobile::isOwnName(log.performedBy.name, userName);
}

// Builds the query for one page of the contact picker, newest first. Page 2 with the search "a&b"
// gives page=2&page_size=20&search=a%26b&ordering=-createdAt; without the encoding the ampersand
// would start a new parameter. An empty search leaves its parameter out.
QString contactPickerQuery(int page, const QString &search)
{
    // The page number is filled in before the search is appended, so a percent sign from the
    // encoded text is never taken for an arg() marker.
    QString query = u"page=%1&page_size=20"_s.arg(page);
    if (!search.isEmpty())
        query += u"&search="_s + QString::fromUtf8(QUrl::toPercentEncoding(search));
    return query + u"&ordering=-createdAt"_s;
}

} // namespace company_profile

using namespace company_profile;

// ---- Overview ---------------------------------------------------------------

CompanyOverviewTab::CompanyOverviewTab(const CompanyDetailsModel &company, qint64 id, bool readOnly, QWidget *parent)
    : QWidget(parent), m_company(company), m_id(id), m_readOnly(readOnly)
{
    setObjectName(u"companyOverviewTab"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each section's header stays pinned while its card scrolls under it.
    auto *sections = new PinnedSectionsView(this);
    sections->column()->setContentsMargins(0, 12, 0, 16);
    sections->widget()->setObjectName(u"companyOverviewContent"_s);
    m_scroll = sections;
    layout->addWidget(m_scroll);

    auto *recent = new QWidget;
    auto *recentColumn = new QVBoxLayout(recent);
    recentColumn->setContentsMargins(16, 0, 16, 12);
    recentColumn->setSpacing(12);
    recentColumn->addWidget(companyTabLabel(u"Recent Activities"_s, 16, QFont::DemiBold, QColor(0x2A2A2A)));
    // The spinner while the log loads, else the box; the box is kept while
    // the entries stay the same.
    m_activityStates = new QStackedWidget;
    auto *loading = new QWidget;
    auto *loadingRow = new QVBoxLayout(loading);
    loadingRow->setContentsMargins(0, 6, 0, 6);
    auto *spinner = new LoadingSpinner;
    spinner->setObjectName(u"activitiesSpinner"_s);
    spinner->setFixedSize(28, 28);
    loadingRow->addWidget(spinner, 0, Qt::AlignCenter);
    // The spinner must be the first page added: showActivities selects it as index 0, and the
    // other two pages by pointer.
    m_activityStates->addWidget(loading);
    m_activities = new KeptSection;
    m_activityStates->addWidget(m_activities);
    // Needs m_activityStates, to which it adds its page, and creates m_entryRows, which
    // showActivities updates even when there is no log.
    buildEntriesBox();
    recentColumn->addWidget(m_activityStates);
    sections->addWidget(recent);
    // Creates the slots that showCompany fills by position: 0 Data Highlights, 1 Company Details,
    // 2 Associated Contacts, 3 Financial Information, 4 Social Media. A new section needs this
    // count and those indexes changed together.
    for (int i = 0; i < 5; ++i) {
        Section section{new KeptSection, new KeptSection};
        auto *body = new QWidget;
        auto *bodyColumn = new QVBoxLayout(body);
        bodyColumn->setContentsMargins(16, 8, 16, 12);
        bodyColumn->addWidget(section.body);
        sections->addSection(section.header, body, 56);
        m_sections.append(section);
    }
    // Any of the three values can change on its own, so each one triggers the same refresh, which
    // rereads all of them. Without a controller nothing is watched and the box shows its empty
    // picture.
    if (CompaniesController *ctrl = companyTabsController()) {
        ctrl->companyLogs.watch(this, [this] { showActivities(); });
        ctrl->isLoadingLogs.watch(this, [this] { showActivities(); });
        ctrl->companyLogsError.watch(this, [this] { showActivities(); });
    }
    showCompany();
    showActivities();
}

CompanyOverviewTab::~CompanyOverviewTab() = default;

// The copy is replaced before the sections are refreshed, because showCompany and the edit
// buttons' callbacks both read m_company.
void CompanyOverviewTab::setCompany(const CompanyDetailsModel &company)
{
    m_company = company;
    showCompany();
}

QList<CompanyLogEntryView *> CompanyOverviewTab::entryViews() const
{
    QList<CompanyLogEntryView *> views;
    for (QWidget *row : m_entryRows->rows())
        if (auto *view = qobject_cast<CompanyLogEntryView *>(row))
            views.append(view);
    return views;
}

// Collects the buttons from the headers as they stand now, in section order. An editable tab gives
// an action to Company Details, Financial Information and Social Media; a read-only one gives
// none.
QList<QAbstractButton *> CompanyOverviewTab::editButtons() const
{
    QList<QAbstractButton *> edits;
    for (const Section &section : m_sections)
        if (auto *bar = qobject_cast<lead_mobile::SectionHeaderBar *>(section.header->content()); bar && bar->actionButton())
            edits.append(bar->actionButton());
    return edits;
}

// A reload remakes only the sections whose values changed: the scroll
// position, the pinned header and the recent activities stay.
void CompanyOverviewTab::showCompany()
{
    const CompanyDetailsModel &c = m_company;
    const qint64 id = m_id;
    // The edit callbacks live on in the header bars and forms, so they hold a guarded pointer that
    // turns null once the tab is destroyed.
    QPointer<CompanyOverviewTab> self(this);
    const auto value = [](const QString &text) { return getDisplayValue(text); };
    const auto date = [](const std::optional<QDateTime> &when) {
        return when ? formatDateDdMmmYyyy(when->toString(Qt::ISODate)) : u"N/A"_s;
    };
    using Sheet = QCoro::Task<void> (*)(const CompanyDetailsModel &, QWidget *, std::function<void()>);
    // After a save the page's company is reloaded; the page hands it back.
    const auto editWith = [self, id](Sheet sheet) -> std::function<void()> {
        // A header is not remade when only values change, so the callback from an earlier showing
        // stays in use. It therefore reads m_company when pressed, not when made, and the form
        // opens with the latest values. The save callback holds just the id, so it can still ask
        // for the reload after this tab is gone.
        return [self, id, sheet] {
            if (self)
                sheet(self->m_company, self, [id] {
                    if (CompaniesController *ctrl = companyTabsController())
                        ctrl->reloadShownCompany(id);
                });
        };
    };
    using Rows = QList<std::pair<QString, QString>>;
    // Refreshes one section's header and body under separate keys. An empty edit function, as Data
    // Highlights passes, gives a header without a button, and so does a read-only tab.
    const auto show = [this](int index, const QString &title, std::function<void()> edit, const Rows &rows) {
        const bool editable = edit && !m_readOnly;
        // Whether the section can be edited is part of the key, so a header with a button and one
        // without are never taken for each other.
        m_sections[index].header->show(valuesKey({title, editable ? u"Edit"_s : QString()}), [&] {
            std::optional<lead_mobile::SectionHeaderBar::Action> action;
            if (editable)
                action = lead_mobile::SectionHeaderBar::Action{u"Edit"_s, false, std::move(edit)};
            return new lead_mobile::SectionHeaderBar(title, action);
        });
        // The key is every caption and text the card shows. A new city changes only the key of
        // Company Details, while a new employee count changes that of Financial Information too,
        // as both list it. A row added to the list joins the key by itself.
        QStringList key;
        for (const auto &[caption, text] : rows)
            key << caption << text;
        m_sections[index].body->show(valuesKey(key), [&] {
            QWidget *card = nullptr;
            auto *holder = new QWidget;
            auto *column = new QVBoxLayout(holder);
            column->setContentsMargins(0, 0, 0, 0);
            QVBoxLayout *box = companyTabCard(column, card);
            for (const auto &[caption, text] : rows)
                box->addWidget(new LabeledValue(caption, text));
            return holder;
        });
    };

    show(0, u"Data Highlights"_s, {},
         {{u"Created On"_s, date(c.createdOn)},
          {u"Created By"_s, value(c.createdBy ? c.createdBy->name : QString())},
          {u"Updated At"_s, date(c.updatedAt)},
          {u"Updated By"_s, value(c.updatedBy ? c.updatedBy->name : QString())}});
    show(1, u"Company Details"_s, editWith(&CompanyDetailsBottomSheet::show),
         {{u"Company Name"_s, c.companyName},
          {u"Email"_s, value(c.primaryEmail())},
          {u"Industry"_s, value(c.industry)},
          {u"Employees"_s, value(c.employees)},
          {u"Company Phone"_s, value(c.companyPhone)},
          {u"Corporate Phone"_s, value(c.corporatePhoneNumber())},
          {u"Country"_s, value(c.companyCountry)},
          {u"State"_s, value(c.companyState.value_or(QString()))},
          {u"City"_s, value(c.companyCity.value_or(QString()))}});

    // The contacts' pairs are always shown, a missing value in light grey.
    m_sections[2].header->show(valuesKey({u"Associated Contacts"_s}),
                               [] { return new lead_mobile::SectionHeaderBar(u"Associated Contacts"_s, std::nullopt); });
    // Holds the values that can differ between contacts on this card: name and title. Seniority is
    // fixed text, so it is left out, and a change to a contact's phone does not remake the card.
    // Any further field shown below must be added here too, or its changes would not appear.
    QStringList contactsKey;
    for (const AssociatedContact &contact : c.associatedContacts)
        contactsKey << contact.name << value(contact.title.value_or(QString()));
    m_sections[2].body->show(valuesKey(contactsKey), [&] {
        QWidget *card = nullptr;
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout *box = companyTabCard(column, card);
        if (c.associatedContacts.isEmpty())
            box->addWidget(companyTabLabel(u"No associated contacts"_s, 14, QFont::Normal, QColor(0x677489)));
        for (const AssociatedContact &contact : c.associatedContacts) {
            for (const auto &[caption, text] : {std::pair{u"Name"_s, contact.name},
                                                std::pair{u"Title"_s, value(contact.title.value_or(QString()))},
                                                std::pair{u"Seniority"_s, u"Not Available"_s}}) {
                box->addWidget(companyTabLabel(caption, 12, QFont::Normal, QColor(0x677489)));
                // The check ignores case and outer spaces, so "Not Available" matches and is drawn
                // in light grey. The fixed Seniority text always does; a title does when its
                // display text reads the same.
                const bool missing = text.trimmed().toLower() == u"not available";
                box->addWidget(companyTabLabel(text, 14, QFont::Medium, missing ? QColor(0xB0B8C4) : QColor(0x2A2A2A)));
            }
        }
        return holder;
    });

    show(3, u"Financial Information"_s, editWith(&CompanyFinancialInfoBottomSheet::show),
         {{u"Employees"_s, value(c.employees)},
          {u"Annual Revenue"_s, value(c.annualRevenue)},
          {u"Total Funding"_s, value(plainValue(c.totalFunding))},
          {u"Latest Funding"_s, value(plainValue(c.latestFunding))},
          {u"Latest Funding Amount"_s, value(plainValue(c.latestFundingAmount))},
          {u"Last Raised At"_s, value(plainValue(c.lastRaisedAt))},
          {u"Retail Locations"_s, value(plainValue(c.numberOfRetailLocations))}});
    show(4, u"Social Media"_s, editWith(&CompanySocialMediaBottomSheet::show),
         {{u"Website"_s, value(c.website)}, {u"LinkedIn URL"_s, value(c.companyLinkedinUrl.value_or(QString()))}});
}

// The box of the log's entries, made once: a reload updates its rows by
// entry, so the list inside it keeps its scroll position.
void CompanyOverviewTab::buildEntriesBox()
{
    m_entriesBox = new QFrame;
    m_entriesBox->setObjectName(u"activitiesBox"_s);
    m_entriesBox->setStyleSheet(u"#activitiesBox { border: 1px solid #E2E8F0; border-radius: 10px; background: white; }"_s);
    // A fixed height applies at once, before any layout pass, so showActivities can read 300 from
    // height() even while this page is hidden.
    m_entriesBox->setFixedHeight(300);
    auto *boxLayout = new QVBoxLayout(m_entriesBox);
    // The list stands inside the box's border.
    boxLayout->setContentsMargins(1, 1, 1, 1);
    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setSpacing(16);
    listLayout->addStretch(1);
    m_entriesScroll = companyTabScroll(list);
    // White under the entries, as the box is.
    QPalette white = m_entriesScroll->palette();
    white.setColor(QPalette::Window, Qt::white);
    // The scroll area, its viewport and the list are separate widgets that may each paint a
    // background, so all three get the white palette.
    for (QWidget *part : {static_cast<QWidget *>(m_entriesScroll), m_entriesScroll->viewport(), list})
        part->setPalette(white);
    boxLayout->addWidget(m_entriesScroll);
    QPointer<QWidget> listRef(list);
    // An entry is recognised by its time, action, performer and company name together. The 0x1F
    // separator keeps the parts apart: "ab" with "c" and "a" with "bc" would otherwise join to the
    // same key.
    m_entryRows = std::make_unique<KeyedRows<QString, CompanyLog>>(
        listLayout,
        [](const CompanyLog &log) {
            return QStringList{log.timestamp, log.action, log.performedBy.name, log.companyName}.join(QChar(0x1F));
        },
        [listRef](const CompanyLog &log) -> QWidget * {
            // Whether the entry is the user's own is settled here, when its row is made, from the
            // user name held in the session at that moment.
            return new CompanyLogEntryView(asChatLogEntry(log), isOwnLog(log, SessionCache::userName),
                                           CompanyLogEntryView::Look::Overview, lead_mobile::defaultBubbleWidth(),
                                           listRef);
        });
    m_activityStates->addWidget(m_entriesBox);
}

// The box follows the log: a log load with nothing new leaves it alone, and
// one with new entries adds their rows to the ones shown.
void CompanyOverviewTab::showActivities()
{
    // Chooses one of three pages from the controller's current state alone, so it can be called
    // any number of times and in any order. Loading comes first, then entries, then the empty or
    // failed box.
    CompaniesController *ctrl = companyTabsController();
    if (ctrl && ctrl->isLoadingLogs()) {
        // A reload keeps the box's room, so the overview does not jump.
        const int room = m_activityStates->currentWidget() == m_entriesBox ? m_entriesBox->height()
                         : m_activities->content()                        ? m_activities->content()->height()
                                                                          : 40;
        // The room was measured above, before this switch, because it depends on which page was in
        // view: 300 for the entries box, 200 for a box held in m_activities, and 40 when neither
        // applies, as on the first load.
        m_activityStates->setCurrentIndex(0);
        m_activityStates->setFixedHeight(room);
        return;
    }
    const std::optional<CompanyLogsResponse> logs = ctrl ? ctrl->companyLogs() : std::nullopt;
    // Held entries take precedence over an error: if the controller has both, the entries are
    // shown and the failure text is not.
    if (logs && !logs->logs.isEmpty()) {
        m_entryRows->update(logs->logs);
        // Replaces the empty or failed box with nothing under a different key, so the next log
        // without entries builds its box anew.
        m_activities->show(QByteArray(), [] { return nullptr; });
        m_activityStates->setCurrentWidget(m_entriesBox);
        // A stacked widget sizes itself for its largest page, so without a fixed height the
        // spinner and the 200 high box would also take the 300 of this one. Each branch therefore
        // sets the height along with the page.
        m_activityStates->setFixedHeight(m_entriesBox->height());
        return;
    }
    // Clears the rows of an earlier log, so entryViews does not go on returning entries that are
    // no longer held.
    m_entryRows->update({});
    // A failed load with no entries held tells why, never the empty picture.
    const QString failure = ctrl ? ctrl->companyLogsError() : QString();
    // The failure text is part of the key: a new reason remakes the box, a repeated one keeps it,
    // and an empty one stands for a log that simply has no entries.
    m_activities->show(valuesKey({u"none"_s, failure}), [&]() -> QWidget * {
        auto *box = new QFrame;
        box->setObjectName(u"activitiesBox"_s);
        box->setStyleSheet(u"#activitiesBox { border: 1px solid #E2E8F0; border-radius: 10px; background: white; }"_s);
        auto *boxLayout = new QVBoxLayout(box);
        box->setFixedHeight(200);
        if (!failure.isEmpty()) {
            auto *why = new QLabel(failure);
            why->setObjectName(u"activitiesFailure"_s);
            why->setTextFormat(Qt::PlainText);
            why->setWordWrap(true);
            why->setAlignment(Qt::AlignCenter);
            why->setStyleSheet(u"color: #DB0000;"_s);
            boxLayout->addWidget(why, 0, Qt::AlignCenter);
            return box;
        }
        auto *empty = app_icon::view(u"activity"_s, 100, QColor(0x2196F3));
        empty->setObjectName(u"activitiesEmpty"_s);
        boxLayout->addWidget(empty, 0, Qt::AlignCenter);
        return box;
    });
    m_activityStates->setCurrentWidget(m_activities);
    // The holder takes the box's fixed height at once.
    m_activityStates->setFixedHeight(m_activities->content()->height());
}

// ---- Associated contacts ----------------------------------------------------

CompanyAssociatedContactsTab::CompanyAssociatedContactsTab(const CompanyDetailsModel &company, qint64 id,
                                                           bool readOnly, QWidget *parent)
    : QWidget(parent), m_company(company), m_id(id), m_readOnly(readOnly)
{
    setObjectName(u"companyAssociatedContactsTab"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A read-only tab gets no strip at all, so the list starts at the top and m_add is not
    // assigned.
    if (!m_readOnly) {
        auto *strip = new CompanyWhiteStrip(false, this);
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(16, 6, 16, 6);
        row->addStretch(1);
        auto *add = new QPushButton(strip);
        add->setObjectName(u"allocateContacts"_s);
        app_icon::setIcon(add, u"plus"_s, 24, QColor(0x2196F3));
        add->setToolTip(u"Allocate contacts"_s);
        add->setCursor(Qt::PointingHandCursor);
        add->setFixedSize(32, 32);
        add->setStyleSheet(u"QPushButton { border: none; background: transparent; }"_s);
        // The returned task is dropped on purpose: a QCoro task starts when called and runs on to
        // its end without anyone holding it.
        connect(add, &QPushButton::clicked, this, [this] { _allocateContacts(); });
        row->addWidget(add);
        m_add = add;
        layout->addWidget(strip);
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    // Made once and then only shown or hidden by showContacts. The stretches above and below its
    // label centre the text in whatever height the page has.
    m_empty = new QWidget(content);
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(companyTabLabel(u"No associated contacts"_s, 14, QFont::Normal, QColor(0x677489)), 0,
                           Qt::AlignCenter);
    emptyColumn->addStretch(1);
    column->addWidget(m_empty, 1);
    // Cards are matched by the contact's id, so two contacts with the same name keep separate
    // cards.
    m_cards = std::make_unique<KeyedRows<qint64, AssociatedContact>>(
        column, [](const AssociatedContact &contact) { return contact.id; },
        [](const AssociatedContact &contact) -> QWidget * {
            auto *card = new CompanyContactCard(contact.id);
            auto *cardColumn = new QVBoxLayout(card);
            cardColumn->setContentsMargins(14, 12, 14, 12);
            auto *name = companyTabLabel(contact.name, 17, QFont::Bold, QColor(0x2A2A2A));
            name->setObjectName(u"contactCardName"_s);
            cardColumn->addWidget(name);
            // A missing or blank title still gets its row, reading "N/A", while a missing email,
            // phone or department below gets no row.
            const QString title = contact.title.value_or(QString()).trimmed();
            cardColumn->addWidget(new LabeledValue(u"Title"_s, title.isEmpty() ? u"N/A"_s : title));
            cardColumn->addWidget(new LabeledValue(u"Seniority"_s, u"N/A"_s));
            for (const auto &[caption, text] : {std::pair{u"Email"_s, contact.email}, std::pair{u"Phone"_s, contact.phone},
                                                std::pair{u"Department"_s, contact.departments}}) {
                // Blank counts as missing: an email of spaces adds no row, and a phone of " 555 "
                // shows as "555". Passing this test also proves the optional holds a value, which
                // the dereference below relies on.
                if (!text.value_or(QString()).trimmed().isEmpty())
                    cardColumn->addWidget(new LabeledValue(caption, text->trimmed()));
            }
            return card;
        },
        KeyedRows<qint64, AssociatedContact>::Refresh{}, 1);
    // While the empty note is visible, its stretch of 1 takes the spare height. Once hidden it
    // leaves the layout's reckoning, and this spacer takes the height instead, so a few cards stay
    // at the top rather than spread out.
    column->addStretch(0);
    m_scroll->setWidget(content);
    showContacts();
}

CompanyAssociatedContactsTab::~CompanyAssociatedContactsTab() = default;

void CompanyAssociatedContactsTab::setCompany(const CompanyDetailsModel &company)
{
    m_company = company;
    showContacts();
}

QStringList CompanyAssociatedContactsTab::cardNames() const
{
    QStringList names;
    for (QWidget *card : m_cards->rows())
        if (auto *label = card ? card->findChild<QLabel *>(u"contactCardName"_s) : nullptr)
            names.append(label->text());
    return names;
}

// The cards are kept by contact: a reload that leaves a contact as it was
// keeps its card and the list its scroll position.
void CompanyAssociatedContactsTab::showContacts()
{
    // Both steps run each time: an empty list shows the note and clears the cards, and a filled
    // one does the reverse.
    const bool none = m_company.associatedContacts.isEmpty();
    m_empty->setVisible(none);
    m_cards->update(m_company.associatedContacts);
}

// Loads one page of contacts for the picker, 20 at a time. It uses nothing of the tab, so
// pickAndAllocateContacts can pass it as a plain function for whatever widget opened the picker.
QCoro::Task<ObjectsPage> CompanyAssociatedContactsTab::_fetchContactsForPicker(int page, QString search)
{
    const ApiResponse response = co_await ApiService().getRequest(
        ApiPath::getContactData() + contactPickerQuery(page, search), true);
    co_return resultObjectsPage(response);
}

// Takes ids that are already chosen and goes straight to the request, without opening the picker.
QCoro::Task<void> CompanyAssociatedContactsTab::allocate(QList<qint64> ids)
{
    co_await allocateContactIds(this, m_id, std::move(ids));
}

QCoro::Task<void> CompanyAssociatedContactsTab::_allocateContacts()
{
    // The button does not exist in a read-only tab; this guard covers a call that comes by another
    // way.
    if (m_readOnly)
        co_return;
    co_await pickAndAllocateContacts(this, m_id);
}

namespace company_profile {

// Sends the chosen contacts, reports the outcome in a toast and reloads the company on success,
// which is how the new contacts reach the tabs. With no ids or no controller it ends silently. The
// ids are taken by value, so the coroutine keeps its own list while it waits.
QCoro::Task<void> allocateContactIds(QWidget *anchor, qint64 companyId, QList<qint64> ids)
{
    CompaniesController *ctrl = companyTabsController();
    if (!ctrl || ids.isEmpty())
        co_return;
    lead_mobile::BlockingProgress progress(anchor);
    const bool ok = co_await ctrl->allocateContactsToCompany(companyId, ids);
    // Closed by hand before either toast; left to its destructor, the progress would stay up
    // through the reload further down as well.
    progress.close();
    if (!ok) {
        customSnackBar(u"Failed to allocate contacts"_s, ToastType::failed);
        co_return;
    }
    // Counts the ids that were sent, not a figure from the reply: three chosen contacts read "3
    // contact(s) allocated successfully".
    customSnackBar(QString::number(ids.size()) + u" contact(s) allocated successfully"_s, ToastType::success);
    // The request may have taken a while, so the controller is looked up again instead of trusting
    // the earlier pointer.
    if (CompaniesController *current = companyTabsController())
        co_await current->fetchCompanyById(companyId, true);
}

QCoro::Task<void> pickAndAllocateContacts(QWidget *context, qint64 companyId)
{
    // The widget that opened the picker can be destroyed while the picker is up. The guarded
    // pointer then reads null, and confirming does nothing.
    QPointer<QWidget> anchor(context);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.iconPath = u"assets/svg/contact_tab.svg"_s;
    options.searchHint = u"Search contacts..."_s;
    // Trimming removes the joining space when one part is missing: "Ann" without a last name gives
    // "Ann", and a record with neither gives an empty label.
    std::function<QString(const QJsonObject &)> labelOf = [](const QJsonObject &contact) {
        return (contact.value(u"name").toString() + u' ' + contact.value(u"last_name").toString()).trimmed();
    };
    PageFetch<QJsonObject> loader = &CompanyAssociatedContactsTab::_fetchContactsForPicker;
    std::function<qint64(const QJsonObject &)> idOf = pickerRecordId;
    std::function<QCoro::Task<void>(QList<qint64>)> onConfirm = [anchor, companyId](QList<qint64> ids) -> QCoro::Task<void> {
        if (!anchor)
            co_return;
        co_await allocateContactIds(anchor, companyId, ids);
    };
    auto picking = UnifiedPickerBottomSheet::show<QJsonObject>(context, labelOf, loader, idOf, true, onConfirm,
                                                               u"Select Contacts"_s, options);
    // Waiting here keeps this coroutine's locals, among them the loader and the confirm callback,
    // alive until the picker is done.
    co_await picking;
}

} // namespace company_profile

// ---- Activity logs ----------------------------------------------------------

namespace {

// Adapts the controller's company log to the general chat log tab as a set of callbacks. They look
// the controller up when called instead of capturing it; the company id is captured only for
// adding a message.
lead_mobile::ChatLogSource companyLogSource(qint64 id)
{
    lead_mobile::ChatLogSource source;
    source.isLoading = [] {
        const CompaniesController *ctrl = companyTabsController();
        return ctrl && ctrl->isLoadingLogs();
    };
    // A failed log load shows its reason in the log's place.
    source.loadError = [] {
        const CompaniesController *ctrl = companyTabsController();
        return ctrl ? ctrl->companyLogsError() : QString();
    };
    source.entries = [] {
        QList<LeadLog> entries;
        if (const CompaniesController *ctrl = companyTabsController(); ctrl && ctrl->companyLogs())
            for (const CompanyLog &log : ctrl->companyLogs()->logs)
                entries.append(asChatLogEntry(log));
        return entries;
    };
    // Registers one callback for the entries, the loading flag and the error, so a change in any
    // of them refreshes the view. It attaches to the controller present at the time of the call
    // and to none if there is none.
    source.watch = [](QObject *owner, std::function<void()> changed) {
        if (CompaniesController *ctrl = companyTabsController()) {
            ctrl->companyLogs.watch(owner, changed);
            ctrl->isLoadingLogs.watch(owner, changed);
            ctrl->companyLogsError.watch(owner, changed);
        }
    };
    // Without a controller the answer is false, the same as an entry that could not be added, so
    // the caller has one failure case to handle.
    source.addCustomLog = [id](QString message) -> QCoro::Task<bool> {
        CompaniesController *ctrl = companyTabsController();
        if (!ctrl)
            co_return false;
        co_return co_await ctrl->addCustomCompanyLog(id, message);
    };
    return source;
}

} // namespace

// The behaviour comes from ChatLogTab; this class supplies the source and the options. The source
// is built before the base class exists, so it may depend on the id but not on any member of the
// tab.
CompanyActivityLogsTab::CompanyActivityLogsTab(qint64 id, bool readOnly, QWidget *parent)
    : ChatLogTab(companyLogSource(id),
                 {.emptyText = u"No activity logs available"_s,
                  .emptyPicture = PagePicture{.svg = u"assets/svg/activity.svg"_s, .size = 120,
                                              .tint = QColor(0x21, 0x96, 0xF3)},
                  .composerWithEntriesOnly = true,
                  .readOnly = readOnly,
                  .entrySpacing = 16,
                  .tagUnderSentence = true},
                 parent)
{
    setObjectName(u"companyActivityLogsTab"_s);
}
