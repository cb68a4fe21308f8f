/*
 * Builds the pages that lead up to an import: the choice between file and sheet, the file upload,
 * the list of saved sheets and the form for a new one. They share the controller returned by
 * bulkImportCtrl(), so rows loaded on one page are there when the mapping page opens. Pages watch
 * its fields and redraw from them, while clicks and edits write to it or start its tasks. Moves
 * between pages go through bulkImportNav(), which may be null and is tested before use. Work that
 * goes on after a wait holds its page by QPointer, since the user may have left.
 */
#include "app/bulk_import/ui/desktop/import_pages_desktop.h"
#include "app/bulk_import/ui/desktop/import_desktop_parts.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/bulk_import/bulk_import_controller.h"
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/link_launcher.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsDropShadowEffect>
#include <QVariantAnimation>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace import_desktop;

namespace {

// Sheet addresses open only as http(s) addresses.
void importOpenWebAddress(const QString &text, QWidget *context)
{
    // The check itself lies in openWebAddress(). Its false result is turned into a message, so a
    // link with unusable text does not simply seem dead.
    if (!import_mobile::openWebAddress(text, context))
        customSnackBar(context, QStringLiteral("This is not a web address"), ToastType::failed);
}

QString entityTitle(BulkImportEntity entity)
{
    switch (entity) {
    case BulkImportEntity::company: return QStringLiteral("Companies");
    case BulkImportEntity::lead: return QStringLiteral("Leads");
    // contact shares the last return, which also serves a value outside the enumerators. With no
    // default label the compiler can warn when an entity is added and not handled here.
    case BulkImportEntity::contact: break;
    }
    return QStringLiteral("Contacts");
}

// Keeps a table's columns at fixed widths or shares of the rest, as its
// width changes: a share column takes its share of what the fixed ones leave.
class ColumnShares : public QObject
{
public:
    // A positive value is a share, a negative one a fixed width.
    ColumnShares(QTableWidget *table, QList<int> columns) : QObject(table), m_table(table), m_columns(std::move(columns))
    {
        // Fixed mode stops the header from resizing sections itself or by the user's drag, so the
        // widths set in apply() hold. The table must already have at least as many columns as the
        // list has entries.
        for (int c = 0; c < m_columns.size(); ++c)
            m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        // The viewport is watched rather than the table, because its width is what remains for
        // columns once a vertical scroll bar has taken its part.
        table->viewport()->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event arrives when the viewport already has its new size, so apply() measures the
        // right width. It is then passed on, as the table needs it too.
        if (event->type() == QEvent::Resize)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    // For {-80, 4, 3, 3, 3, -100} and a viewport 960 wide, the fixed columns take 180 and leave
    // 780 for 13 shares: the column with 4 gets 240 and those with 3 get 180 each. Whole-number
    // division can leave a few pixels unused at the right.
    void apply()
    {
        int fixed = 0;
        int shares = 0;
        for (int value : m_columns)
            (value < 0 ? fixed : shares) += value < 0 ? -value : value;
        // In a viewport narrower than the fixed columns the rest would be negative; it is held at
        // 0 and the share columns close up.
        const int rest = std::max(0, m_table->viewport()->width() - fixed);
        for (int c = 0; c < m_columns.size(); ++c) {
            const int value = m_columns.at(c);
            // The test on shares matters for an entry of 0 in a list without shares, which would
            // otherwise divide by zero.
            m_table->setColumnWidth(c, value < 0 ? -value : (shares ? rest * value / shares : 0));
        }
    }

    // The table is also this object's parent and deletes it, so nobody has to keep or free the
    // object.
    QTableWidget *m_table;
    QList<int> m_columns;
};

} // namespace

BulkImportController &bulkImportCtrl()
{
    // The factory makes the controller at the first request, so the pages can be opened in any
    // order. They keep the returned reference as a member, and the controller must therefore
    // outlive them; it is registered as permanent.
    return platform::Locator::instance().findOrPut<BulkImportController>(
        [] { return std::make_unique<BulkImportController>(); }, platform::Lifetime::Permanent);
}

// Looks the navigator up without creating one, so the result is null when none is registered.
// Callers ask at the moment of the move and do not store it.
DesktopNavController *bulkImportNav() { return platform::Locator::instance().tryFind<DesktopNavController>(); }

// ---- Landing -----------------------------------------------------------------------

ImportCardDesktop::ImportCardDesktop(const QString &iconName, const QString &title, const QString &description,
                                     std::function<void()> onTap, QWidget *parent)
    : QFrame(parent), m_onTap(std::move(onTap))
{
    // restyle() addresses the card by this name, so its border does not fall on the labels inside.
    setObjectName(QStringLiteral("importChoice"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(150);
    // The vertical Maximum policy keeps the card from growing beyond its content's height in a
    // tall window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(10);
    layout->addWidget(app_icon::view(iconName, 30, QColor(kImportBlue)));
    layout->addWidget(importText(title, 16, kImportBlue, true));
    layout->addWidget(importText(description, 13, QStringLiteral("#677489")));
    layout->addStretch();
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(8);
    // Has to come before the first restyle(), which casts graphicsEffect() and uses it without a
    // null test. The card owns the effect from here on.
    setGraphicsEffect(shadow);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kHoverMs);
    // m_highlight runs from 0.0 at rest to 1.0 when hovered. Border and shadow are both worked out
    // from it, so one animation keeps them in step.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_highlight = value.toReal();
        restyle();
    });
    restyle();
}

QColor ImportCardDesktop::borderColor() const
{
    const QColor rest(QStringLiteral("#E2E8F0"));
    const QColor hover(kImportBlue);
    // Mixes one colour channel by the highlight. Red goes from 226 to 33, so half way it is 226 -
    // 193 * 0.5 = 129.5, rounded to 130.
    const auto blend = [this](int from, int to) { return qRound(from + (to - from) * m_highlight); };
    return QColor(blend(rest.red(), hover.red()), blend(rest.green(), hover.green()), blend(rest.blue(), hover.blue()));
}

QAbstractAnimation *ImportCardDesktop::highlightAnimation() const { return m_fade; }

void ImportCardDesktop::restyle()
{
    setStyleSheet(QStringLiteral("QFrame#importChoice{background:white;border:1px solid %1;border-radius:12px;}")
                      .arg(borderColor().name()));
    auto *shadow = static_cast<QGraphicsDropShadowEffect *>(graphicsEffect());
    shadow->setColor(QColor(0, 0, 0, qRound(10 * m_highlight))); // black at 4 % when hovered
    // At rest the effect is off, and the card is then painted directly instead of through an
    // offscreen image.
    shadow->setEnabled(m_highlight > 0.0);
}

void ImportCardDesktop::hoverTo(bool hovered)
{
    m_hovered = hovered;
    // From wherever the highlight stands, so a quick in and out does not jump.
    m_fade->stop();
    // Leaving while the highlight stands at 0.4 gives a fade from 0.4 to 0.0, which still takes
    // the full duration.
    m_fade->setStartValue(m_highlight);
    m_fade->setEndValue(hovered ? 1.0 : 0.0);
    m_fade->start();
}

void ImportCardDesktop::enterEvent(QEnterEvent *event)
{
    hoverTo(true);
    QFrame::enterEvent(event);
}

void ImportCardDesktop::leaveEvent(QEvent *event)
{
    hoverTo(false);
    QFrame::leaveEvent(event);
}

void ImportCardDesktop::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release and only with the pointer still over the card, so a press can be called off
    // by moving away. The base handler runs after m_onTap(), so the action must not delete the
    // card on the spot.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QFrame::mouseReleaseEvent(event);
}

ImportLandingDesktop::ImportLandingDesktop(BulkImportEntity entity, QWidget *parent) : QWidget(parent), m_entity(entity)
{
    auto &c = bulkImportCtrl();
    // contact is the resting value: a contact page leaves the controller as it is, and the
    // destructor puts contact back when a page for companies or leads closes.
    if (entity != BulkImportEntity::contact)
        c.setImportEntity(entity);
    const QString noun = entityTitle(entity);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(8);
    const QString heading = entity == BulkImportEntity::contact
                                ? QStringLiteral("Import your Data into Rivevad")
                                : QStringLiteral("Import your %1 into Rivevad").arg(noun);
    layout->addWidget(importText(heading, 22, QStringLiteral("#0F172A"), true));
    layout->addWidget(importText(QStringLiteral("Browse, search, and manage %1").arg(noun.toLower()), 14,
                                 QStringLiteral("#677489")));
    layout->addSpacing(16);
    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    m_fileCard = new ImportCardDesktop(
        QStringLiteral("file_plus"), QStringLiteral("Import from a file"),
        QStringLiteral("You can upload your data in CSV or XLS format. Choose the file and get started!"), [entity, noun] {
            auto &ctrl = bulkImportCtrl();
            // The reset goes first and the entity is set after it, so the entity holds whatever
            // the reset does. Both come before the new page is made, because its constructor reads
            // the controller.
            ctrl.resetImport();
            if (entity != BulkImportEntity::contact)
                ctrl.setImportEntity(entity);
            if (auto *nav = bulkImportNav())
                nav->push(new FileImportDesktop, QStringLiteral("Import %1 From A File").arg(noun));
        });
    // Nothing is reset here, as this card only opens the list of saved sheets. The New Import
    // button there resets before its form opens.
    m_sheetCard = new ImportCardDesktop(
        QStringLiteral("link"), QStringLiteral("Upload from sheet"),
        QStringLiteral("Copy the information directly from a spreadsheet or a comparable list."), [entity] {
            if (entity != BulkImportEntity::contact)
                bulkImportCtrl().setImportEntity(entity);
            if (auto *nav = bulkImportNav())
                nav->push(new UploadedSheetsListDesktop, QStringLiteral("Uploaded Sheets"));
        });
    row->addWidget(m_fileCard, 1);
    row->addWidget(m_sheetCard, 1);
    layout->addLayout(row);
    layout->addStretch();
    importScroll(content, this);
}

ImportLandingDesktop::~ImportLandingDesktop()
{
    if (m_entity == BulkImportEntity::contact)
        return;
    // tryFind() is used because bulkImportCtrl() would create a controller if none were left, just
    // to set a value on it while the page is being closed.
    if (auto *c = platform::Locator::instance().tryFind<BulkImportController>())
        c->setImportEntity(BulkImportEntity::contact);
}

// ---- File page ------------------------------------------------------------------------

namespace {

// A clickable area with a dashed border painted by hand. With no onTap set, a click does nothing.
class DottedZone : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(QStringLiteral("#FAFCFF")));
        p.setPen(QPen(QColor(QStringLiteral("#CBD5E1")), 1));
        // The last pixel inside the widget lies at width() - 1, so a line drawn at width() itself
        // would be cut off.
        const int w = width() - 1;
        const int h = height() - 1;
        // A dash starts every 9 pixels and runs 5 further, and qMin() cuts the last one at the
        // edge: with w = 100 it starts at 99 and ends at 100 instead of 104.
        for (int x = 0; x < w; x += 9) {
            p.drawLine(x, 0, qMin(x + 5, w), 0);
            p.drawLine(x, h, qMin(x + 5, w), h);
        }
        for (int y = 0; y < h; y += 9) {
            p.drawLine(0, y, 0, qMin(y + 5, h));
            p.drawLine(w, y, w, qMin(y + 5, h));
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onTap)
            onTap();
    }
};

// The number's circle, the gap and the spacing after it: what a step's own
// content is indented by to stand under its label.
constexpr int kStepCircle = 24;
constexpr int kStepGap = 6;
// 24 + 6 + 8 = 38. The 8 is the addSpacing(8) in importStepRow(), so the two have to change
// together.
constexpr int kStepIndent = kStepCircle + kStepGap + 8;

QLabel *importStepRow(QVBoxLayout *layout, int number, const QString &label, QWidget *trailing = nullptr)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(kStepGap);
    auto *circle = new QLabel(QString::number(number));
    circle->setFixedSize(kStepCircle, kStepCircle);
    circle->setAlignment(Qt::AlignCenter);
    circle->setObjectName(QStringLiteral("stepNumber"));
    auto *text = new QLabel(label);
    text->setObjectName(QStringLiteral("stepLabel"));
    row->addWidget(circle);
    row->addSpacing(8);
    // The label takes all spare width, which pushes a trailing widget to the right edge.
    row->addWidget(text, 1);
    if (trailing)
        row->addWidget(trailing);
    layout->addLayout(row);
    // The circle is attached to the label as a property, so the returned pointer is all
    // importStepActive() needs to restyle both.
    text->setProperty("circle", QVariant::fromValue<QObject *>(circle));
    return text;
}

void importStepActive(QLabel *label, bool active)
{
    // Expects a label made by importStepRow(). Any other has no such property, the cast gives null
    // and the next statement would use it.
    auto *circle = qobject_cast<QLabel *>(label->property("circle").value<QObject *>());
    const QString color = active ? kImportBlue : QStringLiteral("#94A3B8");
    circle->setStyleSheet(QStringLiteral("background:white;border:2px solid %1;border-radius:12px;color:%2;font-weight:600;")
                              .arg(active ? kImportBlue : QStringLiteral("#CBD5E1"), color));
    label->setStyleSheet(QStringLiteral("font-size:14px;font-weight:600;color:%1;")
                             .arg(active ? QStringLiteral("#0F172A") : QStringLiteral("#94A3B8")));
}

} // namespace

// Lays out four numbered steps in one card. Just the first is worked on here; the other three are
// headings for what follows on the mapping page and light up once there are rows.
FileImportDesktop::FileImportDesktop(QWidget *parent) : QWidget(parent), m_c(bulkImportCtrl())
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->addWidget(importText(QStringLiteral("Import Contacts From A File"), 20, QStringLiteral("#0F172A"), true));
    layout->addWidget(importText(QStringLiteral("You can upload a file with all your contacts and their details."), 13,
                                 QStringLiteral("#677489")));
    layout->addSpacing(12);
    auto *card = importCard();
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(24, 20, 24, 20);
    inner->setSpacing(12);
    // The example's address is a setting: without it there is no link.
    QPushButton *example = nullptr;
    if (!import_mobile::sampleFileAddress().isEmpty()) {
        example = new QPushButton(QStringLiteral("Download example file (.csv)"));
        example->setObjectName(QStringLiteral("downloadExample"));
        app_icon::setIcon(example, QStringLiteral("download"), 16, QColor(kImportBlue));
        example->setFlat(true);
        example->setCursor(Qt::PointingHandCursor);
        example->setStyleSheet(QStringLiteral("color:%1;border:none;font-weight:600;").arg(kImportBlue));
        connect(example, &QPushButton::clicked, this,
                [this] { importOpenWebAddress(import_mobile::sampleFileAddress(), this); });
    }
    // example may be null, and the row then ends with its label. This step is active from the
    // start because it waits for nothing.
    importStepActive(importStepRow(inner, 1, QStringLiteral("Upload your file"), example), true);
    // The first step's caption and zone stand under its label.
    auto *stepOne = new QVBoxLayout;
    stepOne->setContentsMargins(kStepIndent, 0, 0, 0);
    stepOne->setSpacing(inner->spacing());
    inner->addLayout(stepOne);
    stepOne->addWidget(importText(QStringLiteral("Choose a file that has your data for importing."), 13,
                                  QStringLiteral("#677489")));
    auto *zone = new DottedZone;
    zone->setObjectName(QStringLiteral("dropZone"));
    zone->setFixedHeight(220);
    zone->setCursor(Qt::PointingHandCursor);
    zone->onTap = [this] {
        // A click during parsing is ignored, so a second pick cannot overlap the parse under way.
        if (!m_c.isParsingFile())
            [[maybe_unused]] auto picking = m_c.pickAndParseFile();
    };
    // Centred up and down by stretches: the texts take the zone's width and
    // centre themselves, so they wrap only when the zone is narrow.
    auto *zoneLayout = new QVBoxLayout(zone);
    zoneLayout->addStretch(1);
    QWidget *icon = app_icon::circle(QStringLiteral("upload"), 26, QColor(kImportBlue), QColor(QStringLiteral("#E3F2FD")), 56);
    m_zoneTitle = importText(QString(), 14, QStringLiteral("#0F172A"), true);
    m_zoneTitle->setAlignment(Qt::AlignCenter);
    m_zoneHint = importText(QStringLiteral("Accepted formats: .csv / .xlsx"), 12, QStringLiteral("#677489"));
    m_zoneHint->setAlignment(Qt::AlignCenter);
    QLabel *limitText = importText(QStringLiteral("Maximum file upload size: 10 MB."), 12, QStringLiteral("#DB0000"));
    limitText->setWordWrap(false);
    QWidget *limit = icon_text::row(QStringLiteral("alert_circle"), 14, QColor(QStringLiteral("#DB0000")), limitText);
    auto *spinner = new LoadingSpinner;
    spinner->setColor(QColor(kImportBlue));
    spinner->setDiameter(24);
    // Kept for refresh(), which shows either the icon, the hint and the limit or the spinner in
    // the middle of the zone.
    m_zoneIcon = icon;
    m_zoneLimit = limit;
    m_zoneSpinner = spinner;
    zoneLayout->addWidget(icon, 0, Qt::AlignHCenter);
    zoneLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    zoneLayout->addWidget(m_zoneTitle);
    zoneLayout->addWidget(m_zoneHint);
    zoneLayout->addWidget(limit, 0, Qt::AlignHCenter);
    zoneLayout->addStretch(1);
    m_zone = zone;
    stepOne->addWidget(zone);
    const QStringList later{QStringLiteral("Mapping data"), QStringLiteral("Lead Assignment"), QStringLiteral("Data preview")};
    for (int i = 0; i < later.size(); ++i) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color:#E2E8F0;"));
        inner->addWidget(line);
        // The numbers go on from the first step: i = 0 is step 2 and i = 2 is step 4.
        m_laterSteps.append(importStepRow(inner, i + 2, later.at(i)));
    }
    m_continue = importButton(QStringLiteral("Continue"));
    m_continue->setFixedWidth(160);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_continue);
    inner->addLayout(buttons);
    layout->addWidget(card);
    layout->addStretch();
    importScroll(content, this);

    // The watches come after the widgets, since refresh() uses the widgets without null tests.
    m_c.selectedFileName.watch(this, [this] { refresh(); });
    m_c.isParsingFile.watch(this, [this] { refresh(); });
    m_c.parsedRows.watch(this, [this] { refresh(); });
    refresh();
}

void FileImportDesktop::refresh()
{
    const bool busy = m_c.isParsingFile();
    const bool hasRows = !m_c.parsedRows().isEmpty();
    // The parsing text wins over a file name that is already set. With neither, the invitation to
    // pick a file is shown.
    m_zoneTitle->setText(busy ? QStringLiteral("Parsing your file\u2026")
                              : m_c.selectedFileName().value_or(QStringLiteral("Select your file or drag and drop it here")));
    m_zoneHint->setVisible(!busy);
    m_zoneIcon->setVisible(!busy);
    m_zoneLimit->setVisible(!busy);
    m_zoneSpinner->setVisible(busy);
    for (QLabel *step : m_laterSteps)
        importStepActive(step, hasRows);
    // A parse that gave a single row, the header, counts as having rows too. Without rows the
    // action is taken away, so the mapping page is not reached from here with nothing to map.
    if (hasRows) {
        m_continue->setAction([] {
            if (auto *nav = bulkImportNav())
                nav->push(new MapAssignPreviewDesktop(ImportContactType::file), QStringLiteral("Map & Preview"));
        });
    } else {
        m_continue->setAction({});
    }
}

QAbstractButton *FileImportDesktop::continueButton() const { return m_continue; }
QString FileImportDesktop::dropZoneText() const { return m_zoneTitle->text(); }

// ---- Saved sheet imports -----------------------------------------------------------------

UploadedSheetsListDesktop::UploadedSheetsListDesktop(QWidget *parent) : QWidget(parent), m_c(bulkImportCtrl())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(12);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(importText(QStringLiteral("Uploaded Sheets"), 20, QStringLiteral("#0F172A"), true));
    titles->addWidget(importText(QStringLiteral("Manage your bulk imports"), 13, QStringLiteral("#677489")));
    header->addLayout(titles, 1);
    auto *newImport = new DtPrimaryButton(DtGlyph::Plus, QStringLiteral("New Import"), [] {
        // Reset before the form is made, because its constructor calls refresh() and would show
        // what an earlier import left behind.
        bulkImportCtrl().resetImport();
        if (auto *nav = bulkImportNav())
            nav->push(new SheetImportDesktop, QStringLiteral("New Import"));
    });
    newImport->setObjectName(QStringLiteral("newImport"));
    header->addWidget(newImport, 0, Qt::AlignTop);
    layout->addLayout(header);
    auto *searchBar = new DtSearchBar(m_searchText, [this](const QString &text) { setSearch(text); },
                                      QStringLiteral("Search by name, email, phone, designation"));
    m_searchEdit = searchBar->lineEdit();
    layout->addWidget(searchBar);
    auto *box = importCard();
    m_body = new QVBoxLayout(box);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    layout->addWidget(box, 1);
    // The table, the spinner while the list first loads, the empty line
    // from a load that worked, or why the load failed with Retry.
    PageStates::Looks looks;
    looks.spinner = {.diameter = 28};
    looks.failedWhat = QStringLiteral("saved imports");
    // The retry handler is moved into PageStates and called later, so it holds the controller
    // weakly instead of going through this page.
    const QPointer<BulkImportController> ctrl(&m_c);
    looks.retry = [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->refreshGoogleSheetConfigs();
    };
    m_states = new PageStates(std::move(looks), box);
    m_states->setEmptyText(QStringLiteral("No imports yet \u2014 tap \u201CNew Import\u201D to upload a sheet."));
    m_table = makeTable();
    m_states->setContent(m_table);
    m_body->addWidget(m_states, 1);

    m_c.sheetConfigs.watch(this, [this] { rebuild(); });
    m_c.isLoadingConfigs.watch(this, [this] { rebuild(); });
    m_c.configsFailure.watch(this, [this] { rebuild(); });
    // Draws what the controller already holds before the new list is asked for, so imports known
    // from an earlier visit are there at once.
    rebuild();
    [[maybe_unused]] auto loading = m_c.refreshGoogleSheetConfigs();
}

QString UploadedSheetsListDesktop::formatDate(const std::optional<QString> &text)
{
    // Missing and empty text both become a dash.
    if (!text || text->isEmpty())
        return QStringLiteral("\u2014");
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    // Text that does not parse as an ISO date is shown as it came, so the reader still sees what
    // was stored.
    if (!time.isValid())
        return *text;
    // A time given in UTC is turned into local time: 10:00:00Z reads 12:00:00 on a machine two
    // hours ahead. Text without a zone is already taken as local.
    return time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy, HH:mm:ss"));
}

QList<GoogleSheetConfigModel> UploadedSheetsListDesktop::filteredRows() const
{
    // The query is trimmed and compared in lower case with the address, file name and tab name; a
    // missing field counts as empty text. A blank query keeps all records in the controller's
    // order.
    const QString query = m_search.trimmed().toLower();
    QList<GoogleSheetConfigModel> rows;
    for (const GoogleSheetConfigModel &config : m_c.sheetConfigs) {
        if (query.isEmpty() || config.sheetUrl.value_or(QString()).toLower().contains(query)
            || config.fileName.value_or(QString()).toLower().contains(query)
            || config.sheetTabName.value_or(QString()).toLower().contains(query))
            rows.append(config);
    }
    return rows;
}

void UploadedSheetsListDesktop::setSearch(const QString &text)
{
    // Has to be set before rebuild(), which filters by it. m_searchText is the field the search
    // bar was given, so it follows when the search is set from code.
    m_search = text;
    m_searchText.set(text);
    rebuild();
}

QString UploadedSheetsListDesktop::emptyText() const { return m_states->shownText(); }
bool UploadedSheetsListDesktop::showsEmptyText() const { return m_states->state() == PageStates::State::Empty; }
bool UploadedSheetsListDesktop::showsFailure() const { return m_states->state() == PageStates::State::Failed; }

QTableWidget *UploadedSheetsListDesktop::makeTable()
{
    // The table starts without rows, and rebuild() sets their number. fillRow() addresses these
    // six columns by number, so their order must match there.
    auto *table = new QTableWidget(0, 6);
    table->setObjectName(QStringLiteral("sheetsTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Sheet URL"), QStringLiteral("Created On"),
                                      QStringLiteral("Updated On"), QStringLiteral("Last sync"), QStringLiteral("Action")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    // The vertical header is hidden but still decides the row height.
    table->verticalHeader()->setDefaultSectionSize(56);
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // ColumnShares fits the columns into the viewport, so there is nothing to scroll sideways
    // unless it is narrower than the 180 of the two fixed columns.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // ID and Action are fixed at 80 and 100; of the rest the address gets 4 parts in 13 and each
    // date 3. The table owns the helper, so the pointer is not kept.
    new ColumnShares(table, {-80, 4, 3, 3, 3, -100});
    table->setStyleSheet(QStringLiteral("QTableWidget{background:white;color:#334155;font-size:12px;}"
                                        "QTableWidget::item{border-bottom:1px solid #F1F5F9;}"
                                        "QHeaderView::section{background:#F8FAFC;color:#64748B;font-weight:600;"
                                        "border:none;border-bottom:1px solid #E2E8F0;height:42px;padding-left:4px;}"));
    return table;
}

// Writes one record into row r, which must already exist. The same row may be filled again with
// another record, so each cell has to replace what the earlier one left.
void UploadedSheetsListDesktop::fillRow(int r, const GoogleSheetConfigModel &config)
{
    QTableWidget *table = m_table;
    table->setItem(r, 0, new QTableWidgetItem(config.id ? QString::number(*config.id) : QStringLiteral("\u2014")));
    // A link left from an earlier record would otherwise cover the dash of one without an address.
    table->removeCellWidget(r, 1);
    if (config.sheetUrl && !config.sheetUrl->isEmpty()) {
        // The address on one line, cut with an ellipsis; the labels pass
        // their clicks to the button round them.
        auto *link = new QPushButton;
        link->setObjectName(QStringLiteral("sheetLinkCell"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        auto *line = new QHBoxLayout(link);
        line->setContentsMargins(4, 0, 4, 0);
        line->setSpacing(6);
        line->addWidget(app_icon::view(QStringLiteral("sheet"), 16, QColor(QStringLiteral("#0F9D58"))));
        auto *address = new ElidedLabel(*config.sheetUrl);
        address->setObjectName(QStringLiteral("sheetLink"));
        address->setStyleSheet(QStringLiteral("color:%1;text-decoration:underline;").arg(kImportBlue));
        line->addWidget(address, 1);
        // The handler needs its own copy, since config refers into a list that may be replaced
        // before the click.
        const QString url = *config.sheetUrl;
        connect(link, &QPushButton::clicked, this, [this, url] { importOpenWebAddress(url, this); });
        // Removes a dash left by an earlier record, which would show through the transparent link.
        table->setItem(r, 1, nullptr);
        table->setCellWidget(r, 1, link);
    } else {
        table->setItem(r, 1, new QTableWidgetItem(QStringLiteral("\u2014")));
    }
    table->setItem(r, 2, new QTableWidgetItem(formatDate(config.createdOn)));
    table->setItem(r, 3, new QTableWidgetItem(formatDate(config.updatedAt)));
    table->setItem(r, 4, new QTableWidgetItem(formatDate(config.lastSyncAt)));
    if (table->cellWidget(r, 5))
        return; // the actions read the row's id when pressed
    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(4, 0, 4, 0);
    auto *sync = new QToolButton;
    sync->setObjectName(QStringLiteral("syncButton"));
    app_icon::setIcon(sync, QStringLiteral("refresh"), 18, QColor(kImportBlue));
    sync->setToolTip(QStringLiteral("Sync now"));
    sync->setStyleSheet(QStringLiteral("border:none;"));
    auto *del = new QToolButton;
    del->setObjectName(QStringLiteral("deleteButton"));
    app_icon::setIcon(del, QStringLiteral("delete"), 18, QColor(QStringLiteral("#DB0000")));
    del->setToolTip(QStringLiteral("Delete"));
    del->setStyleSheet(QStringLiteral("border:none;"));
    // Finds the row that holds these buttons now and reads the id shown there. Rows take other
    // records while their buttons stay: if row 0 showed id 7 and after a search shows id 9, the
    // same button gives 9. A record without an id, or buttons no longer in the table, give nothing
    // and the press is ignored.
    const auto rowId = [this, actions]() -> std::optional<qint64> {
        for (int row = 0; row < m_table->rowCount(); ++row)
            if (m_table->cellWidget(row, 5) == actions)
                return m_shownRows.value(row).id;
        return std::nullopt;
    };
    connect(sync, &QToolButton::clicked, this, [this, rowId] {
        if (const std::optional<qint64> id = rowId())
            this->sync(*id);
    });
    connect(del, &QToolButton::clicked, this, [this, rowId] {
        if (const std::optional<qint64> id = rowId())
            this->remove(*id);
    });
    actionRow->addWidget(sync);
    actionRow->addWidget(del);
    table->setCellWidget(r, 5, actions);
}

// Runs on each search and on each change of the list, its loading flag or its failure. A search
// that matches nothing also counts as empty, even when there are saved imports.
void UploadedSheetsListDesktop::rebuild()
{
    // One table for the page: a change refills only the rows whose record
    // changed, so the reader's place in it holds.
    const QList<GoogleSheetConfigModel> rows = filteredRows();
    const bool loading = m_c.isLoadingConfigs() && m_c.sheetConfigs.isEmpty();
    if (loading) {
        m_states->showLoading();
        // Leaves the table and m_shownRows both untouched, so they still agree for the next
        // comparison.
        return;
    }
    // Saved imports already shown stay through a failed reload.
    m_states->showOutcome(m_c.sheetConfigs.isEmpty() ? m_c.configsFailure() : std::nullopt, rows.isEmpty());
    const int count = int(rows.size());
    const int before = m_table->rowCount();
    // Rows cut off here lose their items and cell widgets. Rows added are blank and have r >=
    // before, which is how the loop knows to fill them.
    m_table->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        // A row is skipped only if it stood before and its record is unchanged. Going from A, B, C
        // to A, C keeps row 0, fills row 1 again with C and drops the third.
        if (r < before && r < m_shownRows.size() && m_shownRows.at(r) == rows.at(r))
            continue;
        fillRow(r, rows.at(r));
    }
    // Stored after the loop, which compares with the old list. The row buttons look up their ids
    // in it when pressed.
    m_shownRows = rows;
}

void UploadedSheetsListDesktop::sync(qint64 id)
{
    QPointer<UploadedSheetsListDesktop> alive(this);
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine's frame while captures would be gone with the temporary lambda at
    // the first wait.
    [](QPointer<UploadedSheetsListDesktop> page, qint64 configId) -> QCoro::Task<void> {
        // Goes through bulkImportCtrl() and not the page's member, as the page may be closed while
        // the task runs.
        const bool ok = (co_await bulkImportCtrl().syncGoogleSheetConfig(configId)).ok();
        if (page)
            customSnackBar(page, ok ? QStringLiteral("Sync triggered") : QStringLiteral("Sync failed"),
                           ok ? ToastType::success : ToastType::failed);
    }(alive, id);
}

// Asks first, then deletes and reports how it went. The id is fixed at the press, so a list that
// changes while the question is open cannot turn the deletion to another record.
void UploadedSheetsListDesktop::remove(qint64 id)
{
    auto *dialog = new DialogContent;
    dialog->setObjectName(QStringLiteral("deleteImportDialog"));
    dialog->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addWidget(importText(QStringLiteral("Delete import?"), 16, QStringLiteral("#0F172A"), true));
    layout->addWidget(importText(QStringLiteral("This will remove the saved sheet configuration. Already-imported "
                                                "contacts will not be deleted."),
                                 13, QStringLiteral("#475569")));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFlat(true);
    auto *confirm = new QPushButton(QStringLiteral("Delete"));
    confirm->setObjectName(QStringLiteral("confirmDeleteImport"));
    confirm->setStyleSheet(QStringLiteral("background:#DB0000;color:white;border:none;border-radius:6px;padding:6px 14px;"));
    // The two buttons just close the question with a bool. The deletion is started by the
    // coroutine below once it has the answer.
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(false); });
    connect(confirm, &QPushButton::clicked, dialog, [dialog] { dialog->finish(true); });
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    // The question is asked in the window's own layer and awaited; nothing
    // runs a nested event loop under the page.
    [](QPointer<UploadedSheetsListDesktop> page, DialogContent *question, qint64 configId) -> QCoro::Task<void> {
        auto asking = presentDialog(page, question);
        const QVariant answer = co_await asking;
        // An answer without a value also converts to false, so only the Delete button leads on.
        // Nothing is deleted either if the page was closed in the meantime.
        if (!page || !answer.toBool())
            co_return;
        const bool ok = (co_await bulkImportCtrl().deleteGoogleSheetConfig(configId)).ok();
        // Tested again, because the page can also go away during this second wait.
        if (page)
            customSnackBar(page, ok ? QStringLiteral("Deleted") : QStringLiteral("Failed to delete"),
                           ok ? ToastType::success : ToastType::failed);
    }(this, dialog, id);
}

// ---- New sheet import ------------------------------------------------------------------------

SheetImportDesktop::SheetImportDesktop(QWidget *parent) : QWidget(parent), m_c(bulkImportCtrl())
{
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(32, 24, 32, 24);
    auto *card = importCard();
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(importText(QStringLiteral("Sheet link"), 13, QStringLiteral("#0F172A"), true));
    m_link = new QLineEdit;
    m_link->setObjectName(QStringLiteral("sheetLink"));
    m_link->setMinimumHeight(40);
    m_link->setPlaceholderText(QStringLiteral("https://docs.google.com/spreadsheets/d/1R1J3S3K/edit?gid=0#gid=0"));
    m_link->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #E2E8F0;border-radius:8px;padding:0 10px;}"));
    // Fires on each edit, whether typed, pasted or set from code. The handler only passes the text
    // to the controller; results come back through the watched fields and refresh().
    connect(m_link, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_c.sheetUrl.set(text);
        m_c.extractGSheetId(text);
    });
    layout->addWidget(m_link);
    m_error = importText(QString(), 12, QStringLiteral("#E65100"));
    layout->addWidget(m_error);
    QLabel *sharing = importText(
        QStringLiteral("Make sure your document is shared as \u201CAnyone with the link \u2192 Viewer\u201D."), 12,
        QStringLiteral("#DB0000"));
    sharing->setWordWrap(false); // one line: a wrapped notice was cut to the row's height
    layout->addWidget(icon_text::row(QStringLiteral("alert_circle"), 14, QColor(QStringLiteral("#DB0000")), sharing), 0,
                      Qt::AlignLeft);
    m_submit = importButton(QStringLiteral("SUBMIT"));
    m_submit->setObjectName(QStringLiteral("sheetSubmit"));
    layout->addWidget(m_submit);
    layout->addWidget(importText(QStringLiteral("Select tab"), 13, QStringLiteral("#0F172A"), true));
    // While the tabs load: a 44-high box with a small spinner.
    m_tabsLoading = new QFrame;
    m_tabsLoading->setObjectName(QStringLiteral("tabsLoading"));
    m_tabsLoading->setFixedHeight(44);
    m_tabsLoading->setStyleSheet(QStringLiteral("QFrame#tabsLoading{border:1px solid #E2E8F0;border-radius:8px;}"));
    auto *tabsSpinnerRow = new QHBoxLayout(m_tabsLoading);
    auto *tabsSpinner = new LoadingSpinner;
    tabsSpinner->setColor(QColor(kImportBlue));
    tabsSpinner->setDiameter(18);
    tabsSpinnerRow->addWidget(tabsSpinner, 0, Qt::AlignCenter);
    layout->addWidget(m_tabsLoading);
    m_tabs = importDropdown();
    m_tabs->setObjectName(QStringLiteral("tabSelector"));
    connect(m_tabs, &QComboBox::activated, this, [this](int index) {
        // The index is used on the controller's list and not on the box, so it is checked against
        // that list's present size.
        if (index < 0 || index >= m_c.sheetTabs.size())
            return;
        const QJsonObject tab = m_c.sheetTabs.at(index);
        // This change leads to refresh(), which empties and refills the very box that sent the
        // signal. index and tab are copies, so they stay good.
        m_c.selectedTab.set(tab);
        // Without a sheet id just the choice is kept and no rows are asked for.
        if (!m_c.sheetId().isEmpty())
            [[maybe_unused]] auto loading = m_c.fetchSheetData(m_c.sheetId(), tab.value(QStringLiteral("title")).toString());
    });
    layout->addWidget(m_tabs);
    auto *load = new QPushButton(QStringLiteral("LOAD DATA"));
    load->setObjectName(QStringLiteral("loadData"));
    load->setMinimumHeight(40);
    load->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #CBD5E1;border-radius:8px;color:#475569;background:white;"
                                       "font-weight:600;}QPushButton:disabled{color:#CBD5E1;}"));
    // Opens the mapping page on rows already loaded through the tab choice. refresh() keeps the
    // button disabled until there are some.
    connect(load, &QPushButton::clicked, this, [] {
        if (auto *nav = bulkImportNav())
            nav->push(new MapAssignPreviewDesktop(ImportContactType::sheet), QStringLiteral("Map & Preview"));
    });
    m_loadData = load;
    layout->addWidget(load);
    outer->addWidget(card);
    outer->addStretch();
    importScroll(content, this);

    m_submit->setAction([this] { [[maybe_unused]] auto submitting = submit(); });
    // One loop serves these fields because they share a type; the others differ and are watched
    // one by one.
    for (auto *field : {&m_c.isLoadingTabs, &m_c.isUploading, &m_c.isLoadingSheetData})
        field->watch(this, [this] { refresh(); });
    m_c.sheetError.watch(this, [this] { refresh(); });
    m_c.sheetTabs.watch(this, [this] { refresh(); });
    m_c.selectedTab.watch(this, [this] { refresh(); });
    m_c.parsedRows.watch(this, [this] { refresh(); });
    refresh();
}

void SheetImportDesktop::refresh()
{
    m_error->setText(m_c.sheetError().value_or(QString()));
    m_error->setVisible(m_c.sheetError().has_value());
    m_tabsLoading->setVisible(m_c.isLoadingTabs());
    m_tabs->setVisible(!m_c.isLoadingTabs());
    {
        // clear(), addItem() and setCurrentIndex() all change the current index. The block keeps
        // that from looking like a new choice and ends with these braces.
        const QSignalBlocker block(m_tabs);
        m_tabs->clear();
        int selected = -1;
        for (qsizetype i = 0; i < m_c.sheetTabs.size(); ++i) {
            const QJsonObject &tab = m_c.sheetTabs.at(i);
            m_tabs->addItem(tab.value(QStringLiteral("title")).toString());
            // Whole tab objects are compared, not titles, so a tab with the same title but other
            // content is not taken for the selected one.
            if (m_c.selectedTab() && *m_c.selectedTab() == tab)
                selected = int(i);
        }
        m_tabs->setEnabled(!m_c.sheetTabs.isEmpty());
        m_tabs->setPlaceholderText(m_c.sheetTabs.isEmpty() ? QStringLiteral("Paste a URL first") : QString());
        // Comes after the filling, because the first item added to an empty box can make itself
        // current. With no match, -1 leaves nothing selected and the placeholder shows.
        m_tabs->setCurrentIndex(selected);
    }
    // Loaded rows are not asked for here: submit() checks them and tells the user why nothing is
    // sent, which a button without an action could not.
    const bool canSubmit = !m_c.sheetTabs.isEmpty() && m_c.selectedTab().has_value() && !m_c.isUploading();
    m_submit->setLoading(m_c.isUploading());
    if (canSubmit)
        m_submit->setAction([this] { [[maybe_unused]] auto submitting = submit(); });
    else
        m_submit->setAction({});
    m_loadData->setEnabled(!m_c.parsedRows().isEmpty());
}

// Checks in turn that rows are loaded and that a name column is mapped, and uploads only then.
// Both checks run before the first wait, so the page is still there for their messages.
QCoro::Task<void> SheetImportDesktop::submit()
{
    // A tab still loading, or one whose load failed, has no rows to map or
    // send yet.
    if (m_c.parsedRows().isEmpty()) {
        customSnackBar(this, QStringLiteral("No rows are loaded from the sheet yet: load its data before submitting."),
                       ToastType::warning);
        co_return;
    }
    // Without a name column there is nothing the server can import: the
    // mapping page opens instead of an empty upload.
    if (!m_c.isNameMapped()) {
        // This page stays below the mapping page, where the user completes the mapping and submits
        // from there.
        if (auto *nav = bulkImportNav())
            nav->push(new MapAssignPreviewDesktop(ImportContactType::sheet), QStringLiteral("Map & Preview"));
        customSnackBar(this, QStringLiteral("Map at least the Name column before submitting."), ToastType::warning);
        co_return;
    }
    // Taken before the wait, since this and the controller reference can be used afterwards only
    // if both are still alive.
    QPointer<SheetImportDesktop> alive(this);
    const QPointer<BulkImportController> c(&m_c);
    const bool ok = co_await m_c.submitImport(ImportContactType::sheet);
    if (!alive || !c)
        co_return;
    if (ok) {
        customSnackBar(this, QStringLiteral("Sheet imported successfully"), ToastType::success);
        // A single pop is enough here, because the form submits without the mapping page on top
        // and goes back to the list that opened it.
        if (auto *nav = bulkImportNav(); nav && nav->canPop())
            nav->pop();
    } else {
        // The form stays open after a failure with its link and tab, so the upload can be tried
        // again.
        const QString error = m_c.uploadError();
        customSnackBar(this, error.isEmpty() ? QStringLiteral("Sheet import failed") : error, ToastType::failed);
    }
}

QAbstractButton *SheetImportDesktop::submitButton() const { return m_submit; }
// isVisible() is false for as long as the page itself is not on screen. isHidden() follows the
// label's own setVisible(), so the text can be read before the page is shown.
QString SheetImportDesktop::errorText() const { return m_error->isVisible() || !m_error->isHidden() ? m_error->text() : QString(); }
