/*
 * Holds the building blocks of the mobile import steps: helpers that cut a parsed table into
 * columns, samples and shares, and the widgets that show them. In the tables given to the helpers
 * row 0 is the header, and columns travel as pairs of source index and title, so a subset still
 * finds its cells. User choices leave the widgets through callbacks or signals, and the owner
 * answers with new values, as ColumnMappingCard::follow() does for the mapping cards. Much of the
 * styling goes through text(), whose style string SharedPreviewTable::cellColor() later reads
 * back.
 */
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"

#include "app/core/env_settings.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "app/core/link_launcher.h"
#include "app/lists/sheets/custom_bottom_sheet.h"

#include "platform/clock/clock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QUrl>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace import_mobile {

// Pairs each header cell with its index: a header of Name, Phone gives (0, Name) and (1, Phone). A
// table without rows gives an empty list.
QList<std::pair<int, QString>> headerColumns(const platform::csv::Table &rows)
{
    QList<std::pair<int, QString>> columns;
    if (rows.isEmpty())
        return columns;
    for (int i = 0; i < rows.at(0).size(); ++i)
        columns.append({i, rows.at(0).at(i)});
    return columns;
}

// Keeps the columns that have a real attribute and titles them by it, not by the header text. With
// three columns and the attributes {0: "name", 1: "ignore"} the result is just (0, "name"), since
// column 2 has no entry and reads as empty.
QList<std::pair<int, QString>> mappedColumns(const platform::csv::Table &rows, const QMap<int, QString> &attributes)
{
    QList<std::pair<int, QString>> columns;
    if (rows.isEmpty())
        return columns;
    for (int i = 0; i < rows.at(0).size(); ++i) {
        const QString attribute = attributes.value(i);
        if (attribute.isEmpty() || attribute == QStringLiteral("ignore") || attribute == kSelectAttribute)
            continue;
        columns.append({i, attribute});
    }
    // When no column is mapped the preview falls back to all header columns, so it is not left
    // blank before the first choice.
    return columns.isEmpty() ? headerColumns(rows) : columns;
}

// Drops the header row. A table with a header only, or with nothing, gives an empty table.
platform::csv::Table dataRows(const platform::csv::Table &rows)
{
    return rows.size() < 2 ? platform::csv::Table() : rows.mid(1);
}

// Takes the column's cells from the first two data rows. A row too short to reach the column is
// skipped, so there may be fewer than two samples, while a cell that exists but is blank is kept
// as an empty string.
QStringList columnSamples(const platform::csv::Table &rows, int column)
{
    QStringList samples;
    for (int r = 1; r <= 2 && r < rows.size(); ++r) {
        if (rows.at(r).size() > column)
            samples.append(rows.at(r).at(column));
    }
    return samples;
}

// Splits total as evenly as it goes, with the remainder handed out one each from the front: 10
// rows over three names give 4, 3 and 3, and 2 rows give 1, 1 and 0. The shares always add up to
// total, and they match the row-by-row rotation used in SharedPreviewTable.
QList<std::pair<QString, int>> distribution(int total, const QStringList &names)
{
    QList<std::pair<QString, int>> shares;
    if (total <= 0 || names.isEmpty())
        return shares;
    const int n = int(names.size());
    for (int i = 0; i < n; ++i)
        shares.append({names.at(i), total / n + (i < total % n ? 1 : 0)});
    return shares;
}

// Both the stored form "ignore" and the displayed form "Skip this column" count as not mapped, as
// do a missing value, an empty one and the placeholder.
bool isMappedAttribute(const std::optional<QString> &attribute)
{
    return attribute && !attribute->isEmpty() && *attribute != kSelectAttribute
           && *attribute != QStringLiteral("Skip this column") && *attribute != QStringLiteral("ignore");
}

QFrame *nameRequiredBanner(const QString &message)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("nameRequired"));
    // The selector names the object so that the border stays off the message label, which is a
    // QFrame by inheritance.
    box->setStyleSheet(QStringLiteral("QFrame#nameRequired{background:#FEF2F2;border:1px solid #F87171;border-radius:8px;}"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(app_icon::view(QStringLiteral("alert_triangle"), 16, QColor(QStringLiteral("#DC2626"))), 0,
                   Qt::AlignTop);
    row->addWidget(text(message, 13, QStringLiteral("#DC2626")), 1);
    return box;
}

// The style must begin with "color:" followed by a #RRGGBB value, because
// SharedPreviewTable::cellColor() reads the colour back from that spot. Callers that add to the
// style append to it. Labels wrap by default, and one-line labels turn that off themselves.
QLabel *text(const QString &value, int px, const QString &color, int weight, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;font-weight:%3;background:transparent;")
                             .arg(color, QString::number(px), QString::number(weight)));
    return label;
}

bool openWebAddress(const QString &value, QWidget *context)
{
    const QUrl url(value.trimmed());
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty())
        return false;
    [[maybe_unused]] auto opening = LinkLauncher::open(url.toString(), context);
    return true;
}

// An unset value and a blank one both come back as an empty string, so a caller needs a single
// isEmpty() test.
QString sampleFileAddress()
{
    return EnvSettings::value(QStringLiteral("IMPORT_SAMPLE_FILE_URL")).value_or(QString()).trimmed();
}

// Lays out the step page as a fixed top strip with the indicator, a scroll area that takes the
// remaining height, and a fixed button bar. The frame returns the scroll area without content and
// the two buttons without actions; the caller supplies both.
StepPageFrame addStepPageFrame(QVBoxLayout *page, QWidget *indicator, const QString &barName, const QColor &backText)
{
    StepPageFrame frame;
    auto *top = new QWidget;
    top->setStyleSheet(QStringLiteral("background:white;"));
    auto *topRow = new QVBoxLayout(top);
    topRow->setContentsMargins(8, 8, 8, 4);
    topRow->addWidget(indicator);
    page->addWidget(top);
    frame.scroll = new QScrollArea;
    frame.scroll->setFrameShape(QFrame::NoFrame);
    frame.scroll->setWidgetResizable(true);
    // The content is resized to the width of the view and there is no sideways bar, so it has to
    // fit or wrap within the page.
    frame.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->addWidget(frame.scroll, 1);

    auto *bottom = new QWidget;
    bottom->setObjectName(barName);
    // barName is both the object name and the id in the selector, so it must be a plain identifier
    // without spaces.
    bottom->setStyleSheet(QStringLiteral("QWidget#%1{background:white;border-top:1px solid #E2E8F0;}").arg(barName));
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(16, 10, 16, 14);
    buttons->setSpacing(12);
    frame.back = new PrimaryButton(QStringLiteral("Back"));
    frame.back->setColor(Qt::white);
    frame.back->setBorderColor(QColor(0xCB, 0xD5, 0xE1));
    frame.back->setTextColor(backText);
    frame.back->setFixedButtonHeight(50);
    frame.next = new PrimaryButton(QStringLiteral("Next"));
    frame.next->setFixedButtonHeight(50);
    frame.next->setTextColor(Qt::white);
    buttons->addWidget(frame.back, 1);
    buttons->addWidget(frame.next, 1);
    page->addWidget(bottom);
    return frame;
}

} // namespace import_mobile

using namespace import_mobile;

namespace {

const QColor kStepGreen(0x00, 0x90, 0x56);
const QColor kStepBlue(0x1E, 0x9B, 0xE1);
const QColor kStepGrey(0xE2, 0xE8, 0xF0);
const QColor kStepText(0x94, 0xA3, 0xB8);
// The least width a step's label gets, also used for the size hint.
constexpr int kStepCell = 72;
// The gap above the largest marker. With its radius of 20 the centres sit at y 24.
constexpr int kMarkerTop = 4;

// The name goes into the selector as well as the object name, so it must be a valid style sheet
// id. Only this frame gets the border, not the labels inside it.
QFrame *importMobileBox(const QString &name, const QString &border = QStringLiteral("#E2E8F0"))
{
    auto *box = new QFrame;
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("QFrame#%1{background:white;border:1px solid %2;border-radius:10px;}")
                           .arg(name, border));
    return box;
}

} // namespace

// ---- Step indicator --------------------------------------------------------------

ImportStepIndicator::ImportStepIndicator(QStringList labels, bool tappable, QWidget *parent)
    : QWidget(parent), m_labels(std::move(labels)), m_tappable(tappable)
{
    setObjectName(QStringLiteral("importStepIndicator"));
    setMinimumHeight(78);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ImportStepIndicator::sizeHint() const { return {int(m_labels.size()) * kStepCell, 78}; }

// Moves to another step with a 250 ms transition. The old step is saved before it is overwritten,
// because markerRadius() and markerLook() blend between the two as m_progress runs from 0 to 1.
// Setting the same step again does nothing, so repeated updates from a page do not restart the
// animation. A step equal to the number of labels paints them all as done.
void ImportStepIndicator::setCurrent(int step)
{
    if (step == m_current)
        return;
    m_previous = m_current;
    m_current = step;
    m_progress = 0;
    auto *change = new QVariantAnimation(this);
    change->setDuration(250);
    change->setStartValue(0.0);
    change->setEndValue(1.0);
    connect(change, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
    // The animation deletes itself when it ends, so no pointer to it is kept.
    platform::Clock::startAnimation(change, QAbstractAnimation::DeleteWhenStopped);
    update();
}

qreal ImportStepIndicator::markerRadius(int step) const
{
    // The current marker is 40 across, the others 34; the change is gradual.
    const auto size = [this](int k, int current) { return k == current ? 20.0 : 17.0; };
    // On a move from step 0 to step 1 the radius of marker 0 goes from 20 to 17 and is 18.5
    // halfway. A marker that is current neither before nor after stays at 17 throughout.
    return size(step, m_previous) + (size(step, m_current) - size(step, m_previous)) * m_progress;
}

namespace {

// The fill and border of a marker in its state: done (pale green under a
// green border), current (white under a blue one), upcoming (none under
// grey).
ImportStepIndicator::MarkerLook importStepLook(int step, int current)
{
    if (step < current) {
        QColor fill = kStepGreen;
        fill.setAlphaF(0.1);
        return {fill, kStepGreen};
    }
    if (step == current)
        return {QColor(Qt::white), kStepBlue};
    // White with zero alpha is used, not Qt::transparent, which is transparent black. Blending
    // towards the white of the current marker then changes only the alpha and does not pass
    // through grey.
    return {QColor(255, 255, 255, 0), kStepGrey};
}

// Blends each channel, alpha included, in a straight line: progress 0 gives from, 1 gives to. With
// progress in that range the channels stay within what fromRgbF() accepts.
QColor importStepBlend(const QColor &from, const QColor &to, qreal progress)
{
    const auto mix = [progress](float a, float b) { return a + (b - a) * float(progress); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

} // namespace

ImportStepIndicator::MarkerLook ImportStepIndicator::markerLook(int step) const
{
    // Fill and border move from the previous state's to the new one's with
    // the size.
    const MarkerLook from = importStepLook(step, m_previous);
    const MarkerLook to = importStepLook(step, m_current);
    return {importStepBlend(from.fill, to.fill, m_progress), importStepBlend(from.border, to.border, m_progress)};
}

// Divides the width, less 12 at each side, into equal slots and returns the middle of one. At a
// width of 384 with four labels a slot is 90 wide and the centres are at x 57, 147, 237 and 327.
// The count is at least 1, so an indicator without labels does not divide by zero.
QPoint ImportStepIndicator::markerCentre(int step) const
{
    const int n = std::max<int>(1, int(m_labels.size()));
    const int slot = (width() - 24) / n;
    return {12 + slot * step + slot / 2, kMarkerTop + 20};
}

// Draws the connecting lines first, then each marker with its label. Size, fill and border follow
// the transition, while the lines, the check mark, the number and the label colour switch at once
// with m_current.
void ImportStepIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(m_labels.size());
    for (int k = 0; k + 1 < n; ++k) {
        const QPoint a = markerCentre(k);
        const QPoint b = markerCentre(k + 1);
        p.setPen(QPen(k < m_current ? kStepGreen : kStepGrey, 2));
        // The line stops 22 from each centre, just outside the largest marker: radius 20 plus half
        // of its 2-wide border.
        p.drawLine(a.x() + 22, a.y(), b.x() - 22, b.y());
    }
    QFont font = p.font();
    for (int k = 0; k < n; ++k) {
        const QPoint c = markerCentre(k);
        const bool done = k < m_current;
        const bool current = k == m_current;
        const qreal radius = markerRadius(k);
        const QRectF circle(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        QColor label = kStepText;
        const MarkerLook look = markerLook(k);
        p.setBrush(look.fill);
        p.setPen(QPen(look.border, 2));
        p.drawEllipse(circle);
        if (done) {
            app_icon::paint(p, QRectF(c.x() - 9, c.y() - 9, 18, 18), QStringLiteral("check"), kStepGreen);
            label = kStepGreen;
        } else if (current) {
            p.setBrush(kStepBlue);
            p.setPen(Qt::NoPen);
            // The blue disc is 32 across inside a marker that grows to 40, which leaves a white
            // ring between disc and border.
            p.drawEllipse(QRectF(c.x() - 16, c.y() - 16, 32, 32));
            p.setPen(Qt::white);
            font.setBold(true);
            p.setFont(font);
            p.drawText(circle, Qt::AlignCenter, QString::number(k + 1));
            label = kStepBlue;
        } else {
            p.setPen(kStepText);
            font.setBold(false);
            p.setFont(font);
            p.drawText(circle, Qt::AlignCenter, QString::number(k + 1));
        }
        // The same font object serves the whole loop, so boldness has to be set for each label or
        // the current step's would carry over to the next ones.
        font.setBold(current);
        font.setPixelSize(12);
        p.setFont(font);
        p.setPen(label);
        // A label gets its whole slot but never less than kStepCell. At a width of 264 with four
        // steps a slot is only 60, so the label box is 72 and reaches into its neighbours.
        const int room = std::max(kStepCell, (width() - 24) / std::max(1, n));
        p.drawText(QRect(c.x() - room / 2, c.y() + 24, room, 18), Qt::AlignCenter, m_labels.at(k));
    }
}

// Only steps before the current one can be tapped, so a user can go back but not skip ahead.
void ImportStepIndicator::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tappable)
        return;
    for (int k = 0; k < m_current; ++k) {
        const QPoint c = markerCentre(k);
        // The reach of 24 is wider than the marker's radius of 17, to make it easier to hit with a
        // finger.
        if (QLineF(c, event->position()).length() <= 24) {
            // The loop ends straight after the signal and reads no member again, so a slot may
            // change the current step.
            emit stepTapped(k);
            return;
        }
    }
}

// ---- Switch ---------------------------------------------------------------------------

ImportSwitch::ImportSwitch(QWidget *parent) : QCheckBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

// Paints the whole control without calling QCheckBox, so a text set on it would not appear. The
// checked state and its signals remain those of QCheckBox.
void ImportSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 2, -1, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? QColor(0x21, 0x96, 0xF3) : QColor(0xCB, 0xD5, 0xE1));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob is 4 smaller than the track and so has 2 free above and below. In a widget 26 high
    // the track is 22 and the knob 18.
    const qreal knob = track.height() - 4;
    // The same gap of 2 is kept at the end where the knob rests: right when checked, left when
    // not.
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

// ---- Upload area ------------------------------------------------------------------

ImportUploadArea::ImportUploadArea(const std::optional<QString> &fileName, const QString &prompt, const QString &hint,
                                   QWidget *extra, std::function<void()> onTap, QWidget *parent)
    : QFrame(parent), m_onTap(std::move(onTap))
{
    // Whether fileName is set decides the whole look: border, badge, title and the line below it.
    // The look is fixed at construction, so a newly chosen file needs a new area.
    setObjectName(QStringLiteral("importUploadArea"));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QFrame#importUploadArea{background:white;border:1.5px solid %1;border-radius:12px;}")
                      .arg(fileName ? QStringLiteral("#2196F3") : QStringLiteral("#E2E8F0")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 24, 16, 24);
    layout->setSpacing(8);
    QWidget *badge = app_icon::circle(fileName ? QStringLiteral("circle_check") : QStringLiteral("cloud_upload"), 28,
                                      QColor(fileName ? QStringLiteral("#009056") : QStringLiteral("#2196F3")),
                                      QColor(QStringLiteral("#ECF5FA")), 56);
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    const QString title = fileName ? *fileName : prompt;
    auto *first = text(title, 15, fileName ? QStringLiteral("#2196F3") : QStringLiteral("#0F172A"), 600);
    first->setObjectName(QStringLiteral("uploadTitle"));
    first->setAlignment(Qt::AlignCenter);
    layout->addWidget(first);
    auto *second = text(fileName ? QStringLiteral("Tap to change file") : hint, 12, QStringLiteral("#677489"));
    second->setObjectName(QStringLiteral("uploadHint"));
    second->setAlignment(Qt::AlignCenter);
    layout->addWidget(second);
    // The area takes ownership of extra in both cases. Once a file is chosen it is deleted on the
    // spot, so the caller must not use that pointer after the constructor returns.
    if (extra) {
        if (fileName)
            delete extra;
        else
            layout->addWidget(extra);
    }
}

// Collects the visible wording, including that of labels inside extra. Labels without text are
// left out.
QStringList ImportUploadArea::texts() const
{
    QStringList list;
    for (const QLabel *label : findChildren<QLabel *>())
        if (!label->text().isEmpty())
            list.append(label->text());
    return list;
}

void ImportUploadArea::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the area, so dragging off it before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---- Preview table --------------------------------------------------------------------

SharedPreviewTable::SharedPreviewTable(QList<std::pair<int, QString>> columns, platform::csv::Table rows,
                                       QStringList assigneeNames, bool isParsed, QWidget *parent)
    : QFrame(parent), m_columns(std::move(columns)), m_rows(std::move(rows)), m_names(std::move(assigneeNames))
{
    // Takes the data rows without a header; the titles come from columns. All labels are made here
    // and kept in m_cells, and a later resize only changes their size through layoutCells().
    setObjectName(QStringLiteral("sharedPreviewTable"));
    setStyleSheet(QStringLiteral("QFrame#sharedPreviewTable{background:white;border:1px solid #E2E8F0;border-radius:10px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *strip = new QWidget;
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(12, 10, 12, 10);
    auto *dot = new QLabel;
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("background:#22C55E;border-radius:4px;"));
    stripRow->addWidget(dot);
    m_status = text(isParsed ? QStringLiteral("Parsing complete") : QStringLiteral("Data Preview"), 12,
                    QStringLiteral("#677489"));
    m_status->setWordWrap(false);
    stripRow->addWidget(m_status);
    stripRow->addStretch();
    // Only the first kShownRows rows get labels, so a large file stays cheap to show, while the
    // count text still gives the full number.
    const qsizetype shown = std::min<qsizetype>(kShownRows, m_rows.size());
    m_count = text(QStringLiteral("Showing %1 of %2 rows").arg(QString::number(shown),
                                                               QString::number(m_rows.size())), 12, QStringLiteral("#677489"));
    m_count->setWordWrap(false);
    stripRow->addWidget(m_count);
    layout->addWidget(strip);

    // Header order: the first column, "Assigned To", then the others.
    QStringList header;
    // With the columns Name and Phone and at least one assignee the header reads NAME, ASSIGNED
    // TO, PHONE. The row cells below are built in the same order, and a change to one must be made
    // to the other.
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        header.append(m_columns.at(c).second.toUpper());
        if (c == 0 && !m_names.isEmpty())
            header.append(QStringLiteral("ASSIGNED TO"));
    }
    if (m_columns.isEmpty() && !m_names.isEmpty())
        header.append(QStringLiteral("ASSIGNED TO"));

    m_grid = new QWidget;
    auto *grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    QList<QLabel *> headerCells;
    for (int c = 0; c < header.size(); ++c) {
        auto *cell = text(header.at(c), 11, QStringLiteral("#677489"), 600);
        cell->setWordWrap(false);
        // The extra style is appended, not put in front, so that the text colour stays the first
        // "color:" in the string for cellColor().
        cell->setStyleSheet(cell->styleSheet()
                            + QStringLiteral("background:#EEF6FD;padding:10px 8px;border-right:1px solid #D6E9F8;"));
        grid->addWidget(cell, 0, c);
        headerCells.append(cell);
    }
    // The header is entry 0 of m_cells and data row r is entry r + 1. layoutCells(),
    // headerTexts(), cellTexts() and cellColor() rely on this.
    m_cells.append(headerCells);
    for (qsizetype r = 0; r < shown; ++r) {
        const QStringList &row = m_rows.at(r);
        QList<QLabel *> cells;
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            const int index = m_columns.at(c).first;
            // A row may be shorter than the header. A cell beyond its end is treated as empty and
            // shown as kEmptyCell.
            QString value = index < row.size() ? row.at(index) : QString();
            if (value.isEmpty())
                value = kEmptyCell;
            const bool first = c == 0;
            auto *cell = text(value, 12, first ? QStringLiteral("#2196F3") : QStringLiteral("#677489"), first ? 700 : 400);
            cells.append(cell);
            if (first && !m_names.isEmpty()) {
                // Rows rotate through the assignees: with two names, rows 0, 2 and 4 go to the
                // first and rows 1 and 3 to the second.
                const QString name = m_names.at(int(r % m_names.size()));
                cells.append(text(name.isEmpty() ? kEmptyCell : name, 12, QStringLiteral("#009056")));
            }
        }
        if (m_columns.isEmpty() && !m_names.isEmpty())
            cells.append(text(m_names.at(int(r % m_names.size())), 12, QStringLiteral("#009056")));
        for (int c = 0; c < cells.size(); ++c) {
            QLabel *cell = cells.at(c);
            cell->setMinimumHeight(50);
            cell->setStyleSheet(cell->styleSheet()
                                + QStringLiteral("background:white;padding:6px 8px;border-right:1px solid #E2E8F0;"
                                                 "border-top:1px solid #E2E8F0;"));
            grid->addWidget(cell, int(r) + 1, c);
        }
        m_cells.append(cells);
    }
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The grid keeps the size layoutCells() works out for it, and anything wider than the view
    // scrolls sideways. The vertical bar is off because the area's height is set to suit the rows.
    scroll->setWidgetResizable(false);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_grid);
    scroll->setStyleSheet(QStringLiteral("background:white;"));
    layout->addWidget(scroll);
    // Must come after setWidget(), since layoutCells() reaches the scroll area through the grid's
    // parents.
    layoutCells();
}

// Sizes the columns and then the scroll area. One or two columns share the available width; three
// or more get kColumnWidth each and scroll sideways. The column count is read from the header row
// and includes "Assigned To".
void SharedPreviewTable::layoutCells()
{
    const int count = m_cells.isEmpty() ? 0 : int(m_cells.first().size());
    m_width = kColumnWidth;
    if (count > 0 && count <= 2) {
        // What the sideways scroll really shows: inside the border and the
        // margins, so two shared columns fit without a scroll bar.
        const auto *scroll = qobject_cast<QScrollArea *>(m_grid->parentWidget() ? m_grid->parentWidget()->parentWidget() : nullptr);
        // A scroll area 340 wide gives two columns 170 each. If it has no width yet, the table's
        // own is used, less 2 for the one-pixel margin on each side.
        const int available = scroll && scroll->width() > 0 ? scroll->width() : (width() > 0 ? width() : 0) - 2;
        if (available > 0)
            m_width = available / count;
    }
    // Widths are fixed before the heights are read below, because the height hint of a wrapping
    // label depends on the width it may take.
    for (const QList<QLabel *> &row : m_cells)
        for (QLabel *cell : row)
            cell->setFixedWidth(m_width);
    m_grid->adjustSize();
    int height = 0;
    for (const QList<QLabel *> &row : m_cells) {
        int tallest = 0;
        for (QLabel *cell : row)
            tallest = std::max(tallest, cell->sizeHint().height());
        // A row is as high as its tallest cell, so one long wrapped value raises the whole row.
        height += tallest;
    }
    if (auto *scroll = qobject_cast<QScrollArea *>(m_grid->parentWidget() ? m_grid->parentWidget()->parentWidget() : nullptr))
        scroll->setFixedHeight(height + 14);
}

void SharedPreviewTable::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The shared width of one or two columns depends on the space available, so the cells are
    // measured again after each resize.
    layoutCells();
}

QString SharedPreviewTable::statusText() const { return m_status->text(); }
QString SharedPreviewTable::countText() const { return m_count->text(); }

QStringList SharedPreviewTable::headerTexts() const
{
    QStringList texts;
    for (const QLabel *cell : m_cells.value(0))
        texts.append(cell->text());
    return texts;
}

QList<QStringList> SharedPreviewTable::cellTexts() const
{
    QList<QStringList> rows;
    // Starts at 1 to leave the header out. Empty cells appear as kEmptyCell, the way they are
    // shown.
    for (qsizetype r = 1; r < m_cells.size(); ++r) {
        QStringList row;
        for (const QLabel *cell : m_cells.at(r))
            row.append(cell->text());
        rows.append(row);
    }
    return rows;
}

// Rows are counted without the header. A position outside the table gives an invalid QColor,
// because value() returns a null label there.
QColor SharedPreviewTable::cellColor(int row, int column) const
{
    const QLabel *cell = m_cells.value(row + 1).value(column);
    if (!cell)
        return {};
    const QString style = cell->styleSheet();
    // Finds the leading "color:" that text() writes; "background:" does not contain that word.
    // Skipping its 6 characters and taking 7 yields a value such as #2196F3, so cell colours must
    // be written in that form.
    const qsizetype at = style.indexOf(QStringLiteral("color:"));
    return QColor(style.mid(at + 6, 7));
}

// ---- Mapping cards -----------------------------------------------------------------------

MappingProgressCard::MappingProgressCard(int mapped, int total, QWidget *parent)
    : QFrame(parent), m_mapped(mapped), m_total(total)
{
    setObjectName(QStringLiteral("mappingProgressCard"));
    setStyleSheet(QStringLiteral("QFrame#mappingProgressCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    auto *row = new QHBoxLayout;
    row->addWidget(text(QStringLiteral("File Mapped"), 14, QStringLiteral("#0F172A"), 600));
    row->addStretch();
    m_count = text(QString(), 14, QStringLiteral("#2196F3"), 700);
    m_count->setWordWrap(false);
    row->addWidget(m_count);
    layout->addLayout(row);
    m_bar = new QProgressBar;
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar{background:#E2E8F0;border:none;border-radius:3px;}"
                                        "QProgressBar::chunk{background:#2196F3;border-radius:3px;}"));
    layout->addWidget(m_bar);
    // Comes last because setCounts() writes to the label and the bar made above.
    setCounts(mapped, total);
}

void MappingProgressCard::setCounts(int mapped, int total)
{
    m_mapped = mapped;
    m_total = total;
    m_count->setText(QStringLiteral("%1/%2").arg(QString::number(mapped), QString::number(total)));
    // The maximum is at least 1, because a QProgressBar with the range 0 to 0 turns into a busy
    // indicator. For 3 of 5 the label reads "3/5" and the bar is at 60 percent; for a total of 0
    // the bar stays empty.
    m_bar->setRange(0, std::max(1, total));
    m_bar->setValue(total > 0 ? mapped : 0);
}

QString MappingProgressCard::countText() const { return m_count->text(); }

AttributeDropdown::AttributeDropdown(const std::optional<QString> &value, QStringList options,
                                     std::function<void(const QString &)> onChoice, QWidget *parent)
    : QFrame(parent), m_options(std::move(options)), m_onChoice(std::move(onChoice))
{
    setObjectName(QStringLiteral("attributeDropdown"));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QFrame#attributeDropdown{background:white;border:1px solid #E2E8F0;border-radius:8px;}"));
    // A value is shown only if it is among the options. Anything else, such as an attribute the
    // options do not contain, shows the grey placeholder.
    const bool shown = value && !value->isEmpty() && *value != kSelectAttribute && m_options.contains(*value);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    m_text = text(shown ? *value : kSelectAttribute, 13, shown ? QStringLiteral("#0F172A") : QStringLiteral("#94A3B8"));
    row->addWidget(m_text, 1);
    row->addWidget(app_icon::view(QStringLiteral("arrow_down"), 16, QColor(QStringLiteral("#677489"))));
}

QString AttributeDropdown::shownText() const { return m_text->text(); }

// Shows the options in a bottom sheet and passes a pick to m_onChoice. The box does not change its
// own text: the owner stores the choice, and a card built from the new setup shows it. Options and
// title go in as parameters, so the coroutine holds its own copies while it waits.
void AttributeDropdown::open()
{
    QPointer<AttributeDropdown> self(this);
    [](QPointer<AttributeDropdown> box, QStringList options, QString title) -> QCoro::Task<void> {
        CustomBottomSheet::SingleOptions<QString> look;
        look.heightFactor = 0.6;
        const auto label = [](const QString &s) { return s; };
        const std::optional<QString> picked = co_await CustomBottomSheet::showSingle<QString>(
            box, label, options, title, look);
        // The box may be destroyed while the sheet is open, and the sheet may end without a pick.
        // In both cases no choice is reported.
        if (box && picked && box->m_onChoice) {
            const auto choice = box->m_onChoice; // the card may be rebuilt by the choice
            choice(*picked);
        }
    }(self, m_options, QStringLiteral("Select Attribute"));
}

void AttributeDropdown::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        open();
}

ColumnMappingCard::ColumnMappingCard(Setup setup, QWidget *parent) : QFrame(parent), m_setup(std::move(setup))
{
    // Builds the card from its setup once. A change to the name, samples, attribute or options is
    // shown by replacing the card in follow(), not by editing these labels.
    setObjectName(QStringLiteral("columnMappingCard"));
    setStyleSheet(QStringLiteral("QFrame#columnMappingCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    auto *title = new QHBoxLayout;
    title->addWidget(text(m_setup.columnName, 14, QStringLiteral("#0F172A"), 600), 1);
    const QColor badgeInk(m_setup.isMapped ? QStringLiteral("#009056") : QStringLiteral("#677489"));
    m_badge = text(m_setup.isMapped ? QStringLiteral("Mapped") : QStringLiteral("Not Mapped"), 11, badgeInk.name(), 600);
    m_badge->setWordWrap(false);
    QWidget *pill = m_badge;
    if (m_setup.isMapped) {
        pill = icon_text::row(QStringLiteral("check_mark"), 12, badgeInk, m_badge, 3);
        pill->setObjectName(QStringLiteral("mappingBadge"));
        pill->setContentsMargins(8, 3, 8, 3);
        pill->setStyleSheet(QStringLiteral("#mappingBadge{background:#DCFCE7;border-radius:10px;}"));
    } else {
        // Appended to keep the colour and font that text() has set.
        m_badge->setStyleSheet(m_badge->styleSheet() + QStringLiteral("background:#F1F5F9;border-radius:10px;padding:3px 8px;"));
    }
    m_pill = keepPillRound(pill, 10);
    title->addWidget(pill);
    layout->addLayout(title);
    // A column without samples, for example in a file that has only a header, gets no "Data"
    // heading either.
    if (!m_setup.samples.isEmpty()) {
        layout->addWidget(text(QStringLiteral("Data"), 11, QStringLiteral("#94A3B8"), 600));
        for (const QString &sample : m_setup.samples) {
            auto *line = text(sample.isEmpty() ? kEmptyCell : sample, 12, QStringLiteral("#475569"));
            m_samples.append(line);
            layout->addWidget(line);
        }
    }
    layout->addWidget(text(QStringLiteral("Attribute"), 11, QStringLiteral("#94A3B8"), 600));
    // The model's "ignore" is turned into the wording used in the option list, so that the
    // dropdown can find it there.
    const std::optional<QString> shown =
        m_setup.attribute == QStringLiteral("ignore") ? std::optional<QString>(QStringLiteral("Skip this column"))
                                                      : m_setup.attribute;
    m_dropdown = new AttributeDropdown(shown, m_setup.options, m_setup.onAttribute);
    layout->addWidget(m_dropdown);
    // Any attribute with "phone" in its name, in upper or lower case, gets the country code
    // picker. For the others m_country stays null, which follow() checks before it touches the
    // code.
    if (m_setup.attribute && m_setup.attribute->toLower().contains(QStringLiteral("phone"))) {
        layout->addWidget(text(QStringLiteral("Default Country Code"), 11, QStringLiteral("#94A3B8"), 600));
        // Set before the watch below is attached, so the stored code is not reported as a pick.
        if (m_setup.countryCode && !m_setup.countryCode->isEmpty())
            m_code.set(*m_setup.countryCode);
        m_country = new CountryCodePickerField2(m_code, m_countryName);
        m_country->setShowPhoneInput(false);
        layout->addWidget(m_country);
        // A pick of another code than the stored one is stored.
        m_code.watch(this, [this](const std::optional<QString> &code) {
            // Clearing the code is not reported, and neither is a value equal to the stored one.
            // That second test is what lets follow() set m_code without causing a callback.
            if (code && !code->isEmpty() && code != m_setup.countryCode && m_setup.onCountryCode)
                m_setup.onCountryCode(*code);
        });
    }
}

// The picker is built on m_code and m_countryName. Members are destroyed before QWidget deletes
// its children, so leaving the picker to the parent would let it outlive them.
ColumnMappingCard::~ColumnMappingCard() { delete m_country; }

// Brings the cards to the new setups by position, up to the shorter list, so both must describe
// the same columns in the same order. A card whose content is unchanged stays in place and the
// rest are replaced one by one. If only the attribute of the second column changes, only its card
// is rebuilt and the others are left alone.
void ColumnMappingCard::follow(QList<ColumnMappingCard *> &cards, const QList<Setup> &setups)
{
    for (qsizetype i = 0; i < cards.size() && i < setups.size(); ++i) {
        ColumnMappingCard *card = cards.at(i);
        const Setup &next = setups.at(i);
        Setup &now = card->m_setup;
        // The country code is left out of the comparison on purpose: it can be updated in place,
        // which keeps the picker alive while the user works with it.
        if (now.columnName == next.columnName && now.samples == next.samples && now.attribute == next.attribute
            && now.isMapped == next.isMapped && now.options == next.options) {
            // Taken first, so the picker's change is not told back as a pick.
            now.countryCode = next.countryCode;
            now.onAttribute = next.onAttribute;
            now.onCountryCode = next.onCountryCode;
            // An empty code and a missing one both clear the picker. Setting is skipped when the
            // picker already has the value, as it does after the user's own pick.
            if (card->m_country && next.countryCode != card->m_code())
                card->m_code.set(next.countryCode && !next.countryCode->isEmpty() ? next.countryCode : std::nullopt);
            continue;
        }
        auto *replacement = new ColumnMappingCard(next);
        // replaceWidget() hands the old layout item back to the caller, who must delete it;
        // deleting null is harmless. The recursive search also finds a card that sits in a nested
        // layout.
        if (QWidget *holder = card->parentWidget(); holder && holder->layout())
            delete holder->layout()->replaceWidget(card, replacement, Qt::FindChildrenRecursively);
        // The card may be replaced from inside its own dropdown's callback, so it cannot be
        // deleted directly. Hiding it keeps it from showing over the new card until the event loop
        // deletes it.
        card->hide();
        card->deleteLater();
        // The caller's list is updated at once, so it does not keep a pointer to the card that is
        // about to go.
        cards[i] = replacement;
    }
}

QString ColumnMappingCard::badgeText() const { return m_badge->text(); }

// Returns the samples as displayed, so a blank cell reads as kEmptyCell and not as an empty
// string.
QStringList ColumnMappingCard::sampleTexts() const
{
    QStringList texts;
    for (const QLabel *line : m_samples)
        texts.append(line->text());
    return texts;
}

QLabel *importPlaceholder(const QString &value, QWidget *parent)
{
    auto *label = text(value, 14, QStringLiteral("#94A3B8"), 400, parent);
    label->setAlignment(Qt::AlignCenter);
    // The minimum height gives the centred message some space around it where a table or list
    // would otherwise stand.
    label->setMinimumHeight(160);
    return label;
}

// Stands in for the preview table when there are no rows. The hint is the second line, chosen by
// the caller, and the returned box has no parent until it is put into a layout.
QWidget *importEmptyPreview(const QString &hint)
{
    auto *empty = importMobileBox(QStringLiteral("previewEmpty"));
    auto *box = new QVBoxLayout(empty);
    box->setContentsMargins(16, 24, 16, 24);
    box->addWidget(app_icon::view(QStringLiteral("table_chart"), 32, QColor(QStringLiteral("#CBD5E1"))), 0,
                   Qt::AlignHCenter);
    for (auto *line : {text(QStringLiteral("No data to preview"), 14, QStringLiteral("#475569"), 600),
                       text(hint, 12, QStringLiteral("#94A3B8"))}) {
        line->setAlignment(Qt::AlignCenter);
        box->addWidget(line);
    }
    return empty;
}

// Makes the card with its heading and row count. Through body the caller gets the card's layout
// and can add its own lines below the heading; passing null leaves the card with the heading
// alone.
QFrame *importSummaryCard(int total, QVBoxLayout **body)
{
    auto *summary = importMobileBox(QStringLiteral("importSummary"));
    auto *layout = new QVBoxLayout(summary);
    layout->setContentsMargins(14, 12, 14, 12);
    auto *head = new QHBoxLayout;
    head->addWidget(text(QStringLiteral("Import Summary"), 14, QStringLiteral("#0F172A"), 600));
    head->addStretch();
    auto *count = text(QStringLiteral("Total Rows: %1").arg(total), 13, QStringLiteral("#2196F3"), 600);
    // The object name lets the count be found from outside, since the function returns only the
    // card.
    count->setObjectName(QStringLiteral("totalRows"));
    count->setWordWrap(false);
    head->addWidget(count);
    layout->addLayout(head);
    if (body)
        *body = layout;
    return summary;
}
