/*
 * Builds a column of cards, each a title paired with an action, in the order the constructor adds
 * them to m_taps. The callbacks given at construction decide which cards exist and are copied into
 * the actions. A click on a card and a call from code both go through tapCard(), which finds the
 * action by title. Two of the pickers and the CSV import open by route with the callback in the
 * arguments, while the saved-list page opens as an overlay.
 */
#include "app/bulk_import/ui/pickers/add_leads_tab.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/bulk_import/outreach_csv_import_model.h"

#include "app/bulk_import/ui/pickers/add_via_list_screen.h"
#include "app/bulk_import/ui/pickers/picker_parts.h"

#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One card: an icon tile, the title and subtitle, a chevron; a click taps.
class AddLeadsNavCard : public QFrame
{
public:
    AddLeadsNavCard(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setObjectName(u"leadNavCard"_s);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#leadNavCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"
                      "#leadNavCard:hover{border:1px solid #1E9BE1;}"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 14, 14, 14);
        row->setSpacing(14);
        auto *tile = new QLabel(this);
        tile->setFixedSize(40, 40);
        tile->setAlignment(Qt::AlignCenter);
        tile->setStyleSheet(u"background:#E0F2FE;border-radius:8px;"_s);
        tile->setPixmap(app_icon::pixmap(app_icon::nameOf(icon), 20, QColor(0x1E, 0x9B, 0xE1)));
        app_icon::markIcon(tile, app_icon::nameOf(icon));
        row->addWidget(tile);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        auto *titleLabel = new QLabel(title, this);
        titleLabel->setStyleSheet(u"color:#1B1B1B;font-size:15px;font-weight:600;"_s);
        auto *subtitleLabel = new QLabel(subtitle, this);
        subtitleLabel->setWordWrap(true);
        subtitleLabel->setStyleSheet(u"color:#677489;font-size:12px;"_s);
        lines->addWidget(titleLabel);
        lines->addWidget(subtitleLabel);
        row->addLayout(lines, 1);
        row->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x94, 0xA3, 0xB8), this));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        // Counts as a tap only when the left button is let go inside the card, so pressing and
        // then dragging off cancels it. Both rect() and the event's position are in the card's own
        // coordinates.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

void addLeadsOpen(const QString &route, const QVariantMap &args)
{
    // Without a router the tap does nothing.
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(route, args);
}

} // namespace

AddLeadsTab::AddLeadsTab(Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(u"AddLeadsTab"_s);
    // Read from the member, because the parameter has been moved from by now.
    const Callbacks &c = m_callbacks;
    // The order of these appends is the order on screen. With onAddFromLeads set the cards are
    // "Add contacts", "Import CSV", "Add From Leads"; without it they are "Add contacts", "Add via
    // list", "Import CSV".
    m_taps.append({u"Add contacts"_s, [onImport = c.onAddContacts] {
                       addLeadsOpen(u"/add-contact-list"_s, person_import::arguments(onImport));
                   }});
    // Needs the tab itself, since the page opens over the window that holds it; the other actions
    // capture nothing but their callback.
    if (!c.onAddFromLeads)
        m_taps.append({u"Add via list"_s, [this, onImport = c.onAddViaList] { AddViaListScreen::open(this, onImport); }});
    m_taps.append({u"Import CSV"_s, [onImport = c.onImportCsv] {
                       QVariantMap args;
                       // The key is left out when there is no callback, so its presence alone
                       // tells the two cases apart. The value is stored as CsvImportCompletion,
                       // and a reader has to ask the variant for that same type.
                       if (onImport)
                           args.insert(OutreachCsvImportModel::kCompletionArgument,
                                       QVariant::fromValue(CsvImportCompletion(onImport)));
                       addLeadsOpen(u"/import-csv"_s, args);
                   }});
    if (c.onAddFromLeads)
        m_taps.append({u"Add From Leads"_s, [onImport = c.onAddFromLeads] {
                           addLeadsOpen(u"/add-from-leads"_s, person_import::arguments(onImport));
                       }});

    struct Look {
        QString title, icon, subtitle;
    };
    // Matched to m_taps by exact title: an action added above gets a card only if an entry here
    // carries the same text.
    const QList<Look> looks{
        {u"Add contacts"_s, u"assets/svg/user_plus.svg"_s, u"Manually add a single contact with their details"_s},
        {u"Add via list"_s, u"assets/svg/bullet_list.svg"_s, u"Import contacts from an existing contact list"_s},
        {u"Import CSV"_s, u"assets/svg/file_upload_line.svg"_s, u"Upload a CSV file to import multiple leads at once"_s},
        {u"Add From Leads"_s, u"assets/svg/group.svg"_s, u"Pick contacts from your existing leads"_s},
    };
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent; setWidget() below hands it to the scroll area.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // Each card keeps its title and not the action itself, so a click runs the same path as
    // tapCard() called from code.
    for (const auto &[title, tap] : m_taps) {
        for (const Look &look : looks)
            if (look.title == title)
                column->addWidget(new AddLeadsNavCard(look.icon, look.title, look.subtitle, [this, title] { tapCard(title); }));
    }
    // Takes the spare height, which keeps the cards at the top.
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

QStringList AddLeadsTab::cardTitles() const
{
    QStringList titles;
    for (const auto &[title, tap] : m_taps)
        titles.append(title);
    return titles;
}

bool AddLeadsTab::tapCard(const QString &title)
{
    // The match is exact and case-sensitive. True means the action ran, not that a page opened:
    // with no router it is still true.
    for (const auto &[shown, tap] : m_taps)
        if (shown == title) {
            tap();
            return true;
        }
    return false;
}
