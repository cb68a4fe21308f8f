/*
 * Shows e-mails, contacts or companies as one paged list under a type switch, a strip of status
 * chips and a date chip. The controller holds the chosen type, status, search text and the
 * records; the controls change it, and the rebuild queue then runs rebuild(), which remakes the
 * header and shows an error, a spinner, an empty message or cards. Status lists, count texts and
 * pill looks are static functions, so the card builders use them without a tab. Taps go through
 * the open functions of the leads tab.
 */
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/pelmora/ui/pelmora_pipeline_tab.h"

#include "app/ui_kit/widgets/app_icon.h"

#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_filter_sheets.h"
#include "app/pelmora/ui/pelmora_leads_tab.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *pelmoraPipelineGrey(const QString &text, QWidget *parent)
{
    return pelmora_ui::label(text, u"color:#64748B;font-size:12px;"_s, parent);
}

QLabel *pelmoraPipelinePill(const PelmoraV2PipelineTab::PillLook &look, QWidget *parent)
{
    return pelmora_ui::pill(look.text, look.color, look.background, parent);
}

QLabel *pelmoraPipelineBadge(const QString &text, bool square, QWidget *parent)
{
    // The box is 40 px wide, so a radius of 20 makes a circle, used for people, and 10 a rounded
    // square, used for companies.
    auto *badge = pelmora_ui::label(
        text, u"background:#EAF2FF;color:#2196F3;font-weight:700;font-size:14px;border-radius:%1px;"_s.arg(square ? 10 : 20),
        parent);
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    return badge;
}

QWidget *pelmoraPipelineEmailCard(PelmoraV2Controller *ctrl, const PelmoraV2Email &email, QWidget *parent)
{
    // An e-mail without a matching person leaves the tap function empty, so the card is made
    // without an action.
    const PelmoraV2People *person = ctrl->personForEmail(email);
    std::function<void()> tap;
    if (person) {
        const QPointer<QWidget> context(parent);
        // Person and e-mail are copied into the handler, as the controller's records may change
        // before a tap. &email is therefore the address of the handler's own copy, and
        // pelmoraOpenLeadEmail() copies it again during the call. That function does not use its
        // controller argument, which is why null is enough.
        tap = [context, person = *person, email] {
            if (context)
                pelmoraOpenLeadEmail(nullptr, context, person, &email);
        };
    }
    auto *card = new PelmoraTapCard(u"pelmoraEmailCard"_s, std::move(tap), parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    auto *first = new QHBoxLayout;
    // At most two lines, cut with "…".
    auto *subject = new ElidedLabel(email.subject, card);
    subject->setObjectName(u"pelmoraEmailSubject"_s);
    subject->setStyleSheet(u"font-weight:700;font-size:14px;color:#1F2937;"_s);
    subject->setMaxLines(2);
    first->addWidget(subject, 1, Qt::AlignTop);
    first->addWidget(pelmoraPipelinePill(PelmoraV2PipelineTab::emailPill(email.status), card), 0, Qt::AlignTop);
    column->addLayout(first);
    column->addWidget(pelmoraPipelineGrey(email.personName + u" \u00B7 "_s + email.companyName, card));
    auto *third = new QHBoxLayout;
    third->setSpacing(4);
    third->addWidget(app_icon::view(u"clock"_s, 12, QColor(0x64, 0x74, 0x8B), card));
    auto *time = pelmoraPipelineGrey(PelmoraV2PipelineTab::emailTime(email), card);
    time->setObjectName(u"pelmoraEmailTime"_s);
    third->addWidget(time);
    third->addStretch(1);
    // An e-mail with no opens has no badge, rather than a zero.
    if (email.openCount > 0) {
        // The open badge: an eye and the number of opens, in teal.
        auto *opens = new QFrame(card);
        opens->setObjectName(u"pelmoraOpenBadge"_s);
        // The rule names this frame, because a bare QFrame rule would also reach the labels
        // inside: QLabel derives from QFrame.
        opens->setStyleSheet(u"QFrame#pelmoraOpenBadge{background:%1;border-radius:9px;}"_s.arg(
            pelmora_ui::tint(QColor(0x0D, 0x94, 0x88), 31)));
        auto *row = new QHBoxLayout(opens);
        keepPillRound(opens, 9);
        row->setContentsMargins(8, 2, 8, 2);
        row->setSpacing(4);
        row->addWidget(app_icon::view(u"eye_line"_s, 12, QColor(0x0D, 0x94, 0x88), opens));
        row->addWidget(pelmora_ui::label(QString::number(email.openCount),
                                         u"color:#0D9488;font-size:11px;font-weight:600;background:transparent;"_s, opens));
        third->addWidget(opens);
    }
    column->addLayout(third);
    return card;
}

// Unlike the leads card, which shows person.status, this one shows the column that contactBucket()
// gives, read when the card is built. The e-mail is looked up only at the tap, so it is current
// then.
QWidget *pelmoraPipelineContactCard(PelmoraV2Controller *ctrl, const PelmoraV2People &person, QWidget *parent)
{
    const QPointer<QWidget> context(parent);
    auto *card = new PelmoraTapCard(u"pelmoraContactCard"_s, [ctrl, context, person] {
        if (context)
            pelmoraOpenLeadEmail(ctrl, context, person, ctrl->emailForPerson(person));
    }, parent);
    QVBoxLayout *texts = pelmora_ui::cardColumn(
        card, pelmoraPipelineBadge(pelmora_ui::initialsOf(person.name), false, card), person.name,
        pelmoraPipelinePill(PelmoraV2PipelineTab::columnPill(ctrl->contactBucket(person), false), card));
    QStringList second;
    for (const QString *part : {&person.role, &person.companyName})
        if (!part->isEmpty())
            second.append(*part);
    texts->addWidget(pelmoraPipelineGrey(second.join(u" \u00B7 "_s), card));
    if (!person.email.isEmpty())
        texts->addWidget(pelmoraPipelineGrey(person.email, card));
    return card;
}

QWidget *pelmoraPipelineCompanyCard(PelmoraV2Controller *ctrl, const PelmoraV2Company &company, QWidget *parent)
{
    const QPointer<QWidget> context(parent);
    auto *card = new PelmoraTapCard(u"pelmoraPipelineCompanyCard"_s, [ctrl, context, company] {
        if (context)
            pelmoraOpenCompanyContacts(ctrl, context, company);
    }, parent);
    // The true given to columnPill() must go with a company: it decides how "no_contact" and
    // "email_not_found" are read.
    QVBoxLayout *texts = pelmora_ui::cardColumn(
        card, pelmoraPipelineBadge(pelmora_ui::initialOf(company.companyName), true, card), company.companyName,
        pelmoraPipelinePill(PelmoraV2PipelineTab::columnPill(ctrl->companyBucket(company), true), card));
    QStringList second;
    if (!company.website.isEmpty())
        second.append(company.website);
    if (company.contactCount > 0)
        second.append(PelmoraV2CompanyContactsSheet::countText(company.contactCount));
    if (!second.isEmpty())
        texts->addWidget(pelmoraPipelineGrey(second.join(u"  "_s), card));
    return card;
}

} // namespace

// A contact or company whose send failed has a column of its own (its row
// says "Failed"), so its chip stands with the others.
QStringList PelmoraV2PipelineTab::statusesFor(const QString &type)
{
    // Order matters: rebuildHeader() pairs each value with the label at the same index of
    // statusLabelsFor(). For "company", index 7 is "no_contact" here and "No contact" there. A
    // change to one list needs the same change in the other, and a shorter label list would be
    // read past its end. A type that is neither "contact" nor "company", an empty one included,
    // gets the e-mail statuses.
    if (type == u"contact")
        return {u"all"_s,  u"discovered"_s, u"enriched"_s,       u"drafted"_s, u"scheduled"_s,
                u"sent"_s, u"failed"_s,     u"email_not_found"_s};
    if (type == u"company")
        return {u"all"_s,  u"discovered"_s, u"enriched"_s,  u"drafted"_s, u"scheduled"_s,
                u"sent"_s, u"failed"_s,     u"no_contact"_s};
    return {u"all"_s, u"pending"_s, u"scheduled"_s, u"sent"_s, u"failed"_s};
}

QStringList PelmoraV2PipelineTab::statusLabelsFor(const QString &type)
{
    // These texts are for display only; a chip's click passes on the value from statusesFor(), so
    // a label can be reworded without touching the filter.
    if (type == u"contact")
        return {u"All"_s,  u"Discovered"_s, u"Enriched"_s,       u"Drafted"_s, u"Scheduled"_s,
                u"Sent"_s, u"Failed"_s,     u"Email not found"_s};
    if (type == u"company")
        return {u"All"_s,  u"Discovered"_s, u"Enriched"_s,  u"Drafted"_s, u"Scheduled"_s,
                u"Sent"_s, u"Failed"_s,     u"No contact"_s};
    return {u"All"_s, u"Pending"_s, u"Scheduled"_s, u"Sent"_s, u"Failed"_s};
}

QString PelmoraV2PipelineTab::countText(int n, const QString &type)
{
    if (type == u"contact")
        return n == 1 ? u"1 contact"_s : u"%1 contacts"_s.arg(n);
    if (type == u"company")
        return n == 1 ? u"1 company"_s : u"%1 companies"_s.arg(n);
    return n == 1 ? u"1 email"_s : u"%1 emails"_s.arg(n);
}

PelmoraV2PipelineTab::PillLook PelmoraV2PipelineTab::columnPill(const QString &column, bool company)
{
    const QColor grey(u"#677489"_s), greyBg(u"#F5F5F5"_s), red(u"#EF4444"_s), redBg(u"#FFEBEE"_s);
    if (column == u"sent")
        return {u"Sent"_s, QColor(u"#22C55E"_s), QColor(u"#E8F5E9"_s)};
    if (column == u"scheduled")
        return {u"Scheduled"_s, QColor(u"#2196F3"_s), QColor(u"#EAF6FF"_s)};
    if (column == u"drafted")
        return {u"Drafted"_s, QColor(u"#F59E0B"_s), QColor(u"#FEF3C7"_s)};
    if (column == u"enriched")
        return {u"Enriched"_s, QColor(u"#2196F3"_s), QColor(u"#EAF6FF"_s)};
    if (column == u"failed")
        return {u"Failed"_s, red, redBg};
    // Each of these two columns belongs to one kind of record. "no_contact" on a contact passes
    // both tests unmatched and ends as "Discovered" below.
    if (!company && column == u"email_not_found")
        return {u"Email not found"_s, red, redBg};
    if (company && column == u"no_contact")
        return {u"No contact"_s, red, redBg};
    // Unknown columns differ by kind: a contact reads "Discovered", while a company keeps the
    // column's own name with a capital first letter, so "archived" becomes "Archived" and
    // "on_hold" becomes "On_hold".
    if (column == u"discovered" || !company)
        return {u"Discovered"_s, grey, greyBg};
    return {column.left(1).toUpper() + column.mid(1), grey, greyBg};
}

PelmoraV2PipelineTab::PillLook PelmoraV2PipelineTab::emailPill(const QString &status)
{
    if (status == u"sent")
        return {u"Sent"_s, QColor(u"#22C55E"_s), QColor(u"#E8F5E9"_s)};
    if (status == u"scheduled")
        return {u"Scheduled"_s, QColor(u"#2196F3"_s), QColor(u"#EAF6FF"_s)};
    if (status == u"failed")
        return {u"Failed"_s, QColor(u"#EF4444"_s), QColor(u"#FFEBEE"_s)};
    if (status == u"pending")
        return {u"Pending"_s, QColor(u"#F59E0B"_s), QColor(u"#FEF3C7"_s)};
    // An unknown status keeps its raw text and takes the amber of "Pending".
    return {status, QColor(u"#F59E0B"_s), QColor(u"#FEF3C7"_s)};
}

QString PelmoraV2PipelineTab::emailTime(const PelmoraV2Email &email)
{
    // Hour and minute only, on a 24-hour clock in the device's time zone: 13:05 UTC reads "15:05"
    // where local time is two hours ahead. The date is not shown, and an invalid time gives an
    // empty text.
    return email.activeTime().toLocalTime().toString(u"HH:mm"_s);
}

PelmoraV2PipelineTab::PelmoraV2PipelineTab(PelmoraV2Controller *controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setObjectName(u"pelmoraPipelineTab"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(10);
    const QPointer<PelmoraV2PipelineTab> self(this);
    m_search = new InlineSearchBar(
        m_ctrl->pipelineSearchCtrl, [this](const QString &text) { m_ctrl->onPipelineSearchChanged(text); },
        u"Search by subject, name, company\u2026"_s,
        [self] {
            if (self)
                [[maybe_unused]] auto sheet = PelmoraFilterSheet::show(self->m_ctrl, false, self);
        },
        true, u"assets/svg/filter.svg"_s, 8, this);
    column->addWidget(m_search);

    auto *typeTrack = new QFrame(this);
    typeTrack->setObjectName(u"pelmoraPipelineTypes"_s);
    typeTrack->setStyleSheet(u"QFrame#pelmoraPipelineTypes{background:#EEF2F6;border-radius:10px;}"_s);
    m_types = new QHBoxLayout(typeTrack);
    // Each segment stands in its shadow's room (3 px at the sides, 2 above,
    // 4 below), which makes up the track's 4 px padding and gaps.
    m_types->setContentsMargins(1, 2, 1, 0);
    m_types->setSpacing(0);
    column->addWidget(typeTrack);

    const pelmora_ui::ChipStrip strip = pelmora_ui::chipStrip(u"pelmoraPipelineColumns"_s, 44, 8, this);
    m_columns = strip.row;
    column->addWidget(strip.scroll);

    m_dateChip = new QWidget(this);
    new QHBoxLayout(m_dateChip);
    m_dateChip->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_dateChip);

    m_list = new PelmoraListArea(u"pelmoraPipeline"_s, m_ctrl, &PelmoraV2Controller::onPipelineRefresh,
                                 &PelmoraV2Controller::onPipelineLoadMore, true, this);
    column->addWidget(m_list, 1);

    auto *queue = new PelmoraRebuildQueue(this, m_ctrl, [this] { rebuild(); });
    // The records of all three types and both error texts are watched whichever type is shown. An
    // e-mail card, for instance, also depends on the people, through personForEmail().
    queue->watch(m_ctrl->pipelineType, m_ctrl->pipelineStatus, m_ctrl->pipelineSearch, m_ctrl->isLoading, m_ctrl->emails,
                 m_ctrl->peoples, m_ctrl->companies, m_ctrl->dateFilter, m_ctrl->customFrom, m_ctrl->customTo,
                 m_ctrl->pipelinePage, m_ctrl->loadError, m_ctrl->emailsError);
    rebuild();
}

// Nothing here is updated in place: segments, status chips and date chip are remade on each
// rebuild, and the chosen look is fixed at creation from what the controller holds then. A click
// only tells the controller; the new look comes with the rebuild that follows.
void PelmoraV2PipelineTab::rebuildHeader()
{
    clearLayoutLater(m_types);
    const QWidget *track = m_types->parentWidget();
    const QList<std::pair<QString, QString>> types{{u"email"_s, u"Email"_s}, {u"contact"_s, u"Contact"_s},
                                                   {u"company"_s, u"Company"_s}};
    // An empty type counts as "email". rebuild() agrees, as it takes whatever is neither contact
    // nor company for e-mails.
    const QString current = m_ctrl->pipelineType().isEmpty() ? u"email"_s : m_ctrl->pipelineType();
    for (const auto &[type, label] : types) {
        auto *segment = new QPushButton(platform::mnemonicSafe(label), const_cast<QWidget *>(track));
        segment->setObjectName(u"pelmoraPipelineType"_s);
        segment->setCheckable(true);
        segment->setChecked(current == type);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setStyleSheet(current == type
                                   ? u"QPushButton{background:#FFFFFF;color:#1F2937;font-weight:700;border:none;"
                                     "border-radius:8px;padding:8px;}"_s
                                   : u"QPushButton{background:transparent;color:#64748B;border:none;padding:8px;}"_s);
        connect(segment, &QPushButton::clicked, this, [this, type] { m_ctrl->changePipelineType(type); });
        // The chosen segment is raised on a light shadow; the others keep
        // the same room, so the three stay equal.
        SoftShadow raised{QColor(0, 0, 0), current == type ? 0x24 : 0, {0, 1}, 3};
        m_types->addWidget(withSoftShadow(segment, raised, 8), 1);
    }
    QWidget *chipInner = m_columns->parentWidget();
    // The old chips' looks have to be read before the next line clears the row, because each new
    // chip is given them along with its value.
    const PelmoraChipLooks before(chipInner);
    clearLayoutLater(m_columns);
    const QStringList values = statusesFor(current);
    const QStringList labels = statusLabelsFor(current);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString value = values[i];
        m_columns->addWidget(new PelmoraFilterChip(labels[i], m_ctrl->pipelineStatus() == value,
                                                   [this, value] { m_ctrl->setPipelineStatus(value); }, chipInner,
                                                   &before, value));
    }
    m_columns->addStretch(1);

    QLayout *dateRow = m_dateChip->layout();
    clearLayoutLater(dateRow);
    const bool dated = pelmora_ui::addDateChip(m_ctrl, dateRow, m_dateChip);
    static_cast<QHBoxLayout *>(dateRow)->addStretch(1);
    // A hidden widget takes neither height nor spacing in the column, so without a date filter the
    // list moves up.
    m_dateChip->setVisible(dated);
}

void PelmoraV2PipelineTab::rebuild()
{
    // Done before the returns below, so the type, status and date controls are current even when
    // the list shows an error or nothing.
    rebuildHeader();
    const QString type = m_ctrl->isPipelineContact() ? u"contact"_s : m_ctrl->isPipelineCompany() ? u"company"_s : u"email"_s;
    const int total = m_ctrl->totalPipelineCount();
    if (!m_count) {
        // Made once: the count is the list's first row, so it scrolls with
        // the cards, and each type's cards are kept by id after it.
        QVBoxLayout *rows = m_list->rows();
        QWidget *inner = m_list->rowsParent();
        m_count = pelmora_ui::label(QString(), u"color:#475569;font-size:13px;font-weight:600;"_s, inner);
        m_count->setObjectName(u"pelmoraPipelineCount"_s);
        // The count takes index 0, and the 1 given to each KeyedRows below starts its cards under
        // it. Another fixed row on top would have to raise that number.
        rows->insertWidget(0, m_count);
        const auto id = [](const auto &record) { return record.id; };
        m_emails.emplace(rows, id, [this, inner](const PelmoraV2Email &email) -> QWidget * {
            return pelmoraPipelineEmailCard(m_ctrl, email, inner);
        }, KeyedRows<qint64, PelmoraV2Email>::Refresh(), 1);
        m_contacts.emplace(rows, id, [this, inner](const PelmoraV2People &person) -> QWidget * {
            return pelmoraPipelineContactCard(m_ctrl, person, inner);
        }, KeyedRows<qint64, PelmoraV2People>::Refresh(), 1);
        m_companies.emplace(rows, id, [this, inner](const PelmoraV2Company &company) -> QWidget * {
            return pelmoraPipelineCompanyCard(m_ctrl, company, inner);
        }, KeyedRows<qint64, PelmoraV2Company>::Refresh(), 1);
    }
    // An old error is passed over while a load runs, so a retry shows the spinner or the earlier
    // cards. This test comes first, so a general load error wins over one for the e-mails alone.
    if (!m_ctrl->isLoading() && !m_ctrl->loadError().isEmpty()) {
        m_list->showError(pelmora_ui::kLoadErrorWhat, m_ctrl->loadError(), [this] { pelmora_ui::retryLoad(m_ctrl); });
        return;
    }
    // Failed e-mails block only the e-mail type; contacts and companies are still drawn.
    if (!m_ctrl->isLoading() && type == u"email" && !m_ctrl->emailsError().isEmpty()) {
        m_list->showError(pelmora_ui::kEmailsWhat, m_ctrl->emailsError(), [this] { pelmora_ui::retryLoad(m_ctrl); });
        return;
    }
    // The spinner needs an empty list: with a total of 12, a reload goes on to the cards and
    // leaves them in view.
    if (total == 0) {
        if (m_ctrl->isLoading()) {
            m_list->showSpinner();
            return;
        }
        // m_count is not set on this path, so the zero goes along with the message, for example "0
        // companies".
        m_list->showEmpty(type == u"contact" ? u"No contacts found"_s
                                             : type == u"company" ? u"No companies found"_s : u"No emails found"_s,
                          countText(0, type));
        return;
    }
    m_count->setText(countText(total, type));
    // Only the shown type has cards; the others' go first.
    const bool contacts = type == u"contact";
    const bool companies = type == u"company";
    // The three KeyedRows fill one layout. After a switch from Email to Contact, e-mail cards that
    // were not emptied would stay among the contacts.
    if (!contacts)
        m_contacts->update({});
    if (!companies)
        m_companies->update({});
    if (contacts || companies)
        m_emails->update({});
    if (contacts)
        m_contacts->update(m_ctrl->pipelineContacts());
    else if (companies)
        m_companies->update(m_ctrl->pipelineCompanies());
    else
        m_emails->update(m_ctrl->pipelineEmails());
    m_list->showRows(m_ctrl->pipelineHasMore());
}
