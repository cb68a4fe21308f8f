/*
 * Builds the Meta Ads page: an app bar, a tab bar and three swipeable tabs that all read one
 * shared controller. Each tab makes its widgets once in its constructor and then calls rebuild(),
 * which runs again when the loading flag, the record, the failure or the currency symbol changes.
 * rebuild() chooses between loading, failure, empty and content, and for content hands the record
 * to the tab's own showRecord(). Cards and table rows are matched by key and updated in place,
 * while charts are redrawn only when a key made from their data differs. That keeps focus and
 * scroll position steady across a reload.
 */
#include "app/integrations/meta_ads/meta_ads_main_screen.h"

#include "app/integrations/integration_controller.h"
#include "app/integrations/meta_ads/meta_ads_charts.h"
#include "app/integrations/meta_ads/meta_ads_controller.h"
#include "app/integrations/meta_ads/meta_ads_format.h"
#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/kpi_card.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <concepts>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;
namespace fmt = meta_ads_format;

namespace {

const QColor kMetaAdsBlue{0x21, 0x96, 0xF3};
const QColor kMetaAdsGreen{0x00, 0x90, 0x56};
const QColor kMetaAdsGrey{0x67, 0x74, 0x89};
const QColor kMetaAdsInk{0x1B, 0x1B, 0x1B};

// All tabs come through here and so share one controller, one load and one record. Whichever call
// is first creates it if the route has not; RouteScoped ties its life to the route, as the tabs
// hold it by reference.
MetaAdsController &metaAdsController()
{
    return platform::Locator::instance().findOrPut<MetaAdsController>(
        [] { return std::make_unique<MetaAdsController>(); }, platform::Lifetime::RouteScoped);
}

// The ad account's currency, as the integration status has it.
QString metaAdsSymbol()
{
    // Only looks the integration controller up and never creates it. The account's currency is
    // preferred, then the status's, and without either the empty code yields "$".
    auto *integration = platform::Locator::instance().tryFind<IntegrationController>();
    if (!integration)
        return fmt::currencySymbol({});
    if (const auto &account = integration->metaAdsAccount(); account && account->currency)
        return fmt::currencySymbol(*account->currency);
    if (const auto &status = integration->metaAdsStatus(); status && status->currency)
        return fmt::currencySymbol(*status->currency);
    return fmt::currencySymbol({});
}

// Sets a style sheet only when it differs: each one set polishes the widget
// and lays its row out again.
void metaAdsRestyle(QWidget *widget, const QString &style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

QLabel *metaAdsText(const QString &text, const QString &style, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    // Much of this text comes from outside, such as platform names. Plain text shows any markup in
    // it literally instead of rendering it.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// One line of outside text, cut with "…" where it does not fit (whole in
// its tooltip); text() keeps the whole of it.
ElidedLabel *metaAdsElidedLabel(const QString &text, const QString &style,
                                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new ElidedLabel(text);
    label->setStyleSheet(style);
    label->setAlignment(align);
    return label;
}

QWidget *metaAdsCentred(QWidget *inner, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    // Equal stretches above and below keep the inner widget in the vertical middle at its own
    // size.
    layout->addStretch(1);
    layout->addWidget(inner, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

QWidget *metaAdsLoading(QWidget *parent)
{
    auto *ring = new LoadingSpinner;
    ring->setDiameter(32);
    ring->setColor(kMetaAdsBlue);
    QWidget *box = metaAdsCentred(ring, parent);
    box->setObjectName(u"metaAdsLoading"_s);
    return box;
}

QWidget *metaAdsEmpty(const QString &text, QWidget *parent)
{
    QWidget *box = metaAdsCentred(metaAdsText(text, u"color:#677489;font-size:14px;"_s), parent);
    box->setObjectName(u"metaAdsEmpty"_s);
    return box;
}

QScrollArea *metaAdsScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    // The content follows the viewport's width, which is why the horizontal scroll bar can be
    // switched off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area becomes the content's parent and deletes it with itself; pointers to the
    // content kept elsewhere do not own it.
    scroll->setWidget(content);
    scroll->setStyleSheet(u"QScrollArea{background:#F5F7FA;}"_s);
    content->setObjectName(u"metaAdsScrollContent"_s);
    // The selector by object name limits the background to this widget, so it does not spread to
    // the cards inside as a bare rule would.
    content->setStyleSheet(u"#metaAdsScrollContent{background:#F5F7FA;}"_s);
    return scroll;
}

QFrame *metaAdsDivider()
{
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    return divider;
}

// The key of a chart: what it draws, so that it is drawn again only when
// that changed.
QByteArray metaAdsChartKey(const QStringList &labels, const QList<meta_ads_charts::Series> &series,
                           const QString &valuePrefix = {})
{
    // Whatever changes the drawing has to go into this list: labels, value prefix, and each
    // series' name, colour and numbers. Something left out could change without the chart being
    // drawn again.
    QStringList values = labels;
    values << valuePrefix;
    for (const meta_ads_charts::Series &one : series) {
        values << one.name << one.color.name();
        // Seventeen significant digits are enough to tell any two doubles apart, so even the
        // smallest change of a figure gives another key.
        for (const double value : one.values)
            values << QString::number(value, 'g', 17);
    }
    return valuesKey(values);
}

} // namespace

// --- cards, bars and tags ---------------------------------------------------------------------

namespace {

// The frame of a dashboard card: a bold title, an optional grey subtitle and
// right-hand control, then the content.
class MetaAdsChartCard : public QFrame
{
public:
    // The head row is laid out first and subclasses add below it through content(). The title is
    // also set as a property, so a card can be recognised without searching its labels.
    MetaAdsChartCard(const QString &title, const QString &subtitle, QWidget *control = nullptr)
    {
        setObjectName(u"metaAdsCard"_s);
        setProperty("cardTitle", title);
        // Bound to the object name so that the labels and charts inside do not take on the white
        // background and the rounding.
        setStyleSheet(u"#metaAdsCard{background:white;border-radius:12px;}"_s);
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 2);
        shadow->setColor(QColor(0, 0, 0, 20));
        setGraphicsEffect(shadow);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(16, 14, 16, 14);
        m_column->setSpacing(8);
        auto *head = new QHBoxLayout;
        auto *titles = new QVBoxLayout;
        titles->setSpacing(2);
        titles->addWidget(metaAdsText(title, u"font-size:15px;font-weight:700;color:#1B1B1B;"_s));
        // The subtitle label exists only if the text given here is not empty. A card whose
        // subtitle is filled in later therefore needs some starting text.
        if (!subtitle.isEmpty()) {
            m_subtitle = metaAdsText(subtitle, u"font-size:12px;color:#677489;"_s);
            titles->addWidget(m_subtitle);
        }
        head->addLayout(titles, 1);
        if (control)
            head->addWidget(control, 0, Qt::AlignTop);
        m_column->addLayout(head);
    }
    QVBoxLayout *content() const { return m_column; }

    void setSubtitle(const QString &subtitle)
    {
        // Does nothing on a card made without a subtitle.
        if (m_subtitle)
            m_subtitle->setText(subtitle);
    }

    // The card's place for a chart, drawn again only when what it draws
    // changed; made under the title on first use.
    KeptSection *chart()
    {
        // Made on the first call and appended to the column at that moment, so it lands below
        // whatever the card already holds. Later calls return the same section, which is how it
        // can remember the key of its last drawing.
        if (!m_chart) {
            m_chart = new KeptSection(this);
            m_column->addWidget(m_chart);
        }
        return m_chart;
    }

private:
    QVBoxLayout *m_column;
    QLabel *m_subtitle = nullptr;
    KeptSection *m_chart = nullptr;
};

// A bar filled to `fill` (0 … 1) in `color` on light grey.
class MetaAdsBar : public QWidget
{
public:
    // The colour is set before setFill() runs, and the fixed height also decides how round the
    // ends are. The width is left to the layout, with 40 pixels as the least.
    MetaAdsBar(double fill, QColor color, int height) : m_color(color)
    {
        setObjectName(u"metaAdsBar"_s);
        setFixedHeight(height);
        setMinimumWidth(40);
        setFill(fill);
    }

    void setFill(double fill)
    {
        // The property is written before the early return, so it always tells the last value asked
        // for.
        setProperty("fill", fill);
        if (fill == m_fill)
            return;
        m_fill = fill;
        update();
    }
    void setColor(QColor color)
    {
        if (color == m_color)
            return;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Half the height as radius makes both ends semicircles, for the track as well as the
        // filled part.
        const qreal radius = height() / 2.0;
        painter.setBrush(QColor(0xEE, 0xF0, 0xF3));
        painter.drawRoundedRect(rect(), radius, radius);
        // At 0 nothing is drawn over the track. Otherwise the filled part is a share of the
        // current width: 0.25 of a bar 200 pixels wide is 50 pixels, worked out again at each
        // paint and so right after a resize.
        if (m_fill > 0) {
            painter.setBrush(m_color);
            painter.drawRoundedRect(QRectF(0, 0, width() * m_fill, height()), radius, radius);
        }
    }

private:
    // Starts outside the range 0 … 1 so that the first setFill() counts as a change, even with 0.
    double m_fill = -1;
    QColor m_color;
};

// A small rounded tag in `color` on its 10 % tint (and a 30 % border when
// `bordered`): made once, then shown again with another text or colour.
void metaAdsRetag(QLabel *tag, const QString &text, QColor color, bool bordered)
{
    tag->setText(text);
    // The tints are written as #AARRGGBB because the plain colour name would drop their opacity.
    // An unbordered tag puts an empty text in the third place. Going through metaAdsRestyle()
    // means a tag that keeps its colour is not polished again.
    metaAdsRestyle(tag, u"background:%1;color:%2;border-radius:9px;padding:2px 8px;font-size:11px;"
                        "font-weight:600;%3"_s
                            .arg(widget_style::withOpacity(color, 0.1).name(QColor::HexArgb), color.name(),
                                 bordered ? u"border:1px solid %1;"_s.arg(
                                                widget_style::withOpacity(color, 0.3).name(QColor::HexArgb))
                                          : QString()));
}

QLabel *metaAdsTag(const QString &text, QColor color, bool bordered)
{
    auto *tag = new QLabel;
    tag->setTextFormat(Qt::PlainText);
    tag->setObjectName(u"metaAdsTag"_s);
    metaAdsRetag(tag, text, color, bordered);
    // The 9 repeats the border radius written in metaAdsRetag(); the two belong together.
    keepPillRound(tag, 9);
    return tag;
}

// A small grey label over its value in bold; the value label is named after
// the label ("metric:Spend").
QWidget *metaAdsMetric(const QString &label, const QString &value)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(metaAdsText(label, u"font-size:11px;color:#677489;"_s));
    auto *shown = metaAdsText(value, u"font-size:14px;font-weight:700;color:#1B1B1B;"_s);
    // addMetrics() finds the value label by this name, so both must build it in the same way.
    shown->setObjectName(u"metric:"_s + label);
    column->addWidget(shown);
    return box;
}

// A white rounded card with a faint border, with rows of small figures.
class MetaAdsListCard : public QFrame
{
public:
    // Subclasses build their head row in column() first and then call addMetrics() for each line
    // of figures; the order of those calls is the order on the card.
    MetaAdsListCard()
    {
        setObjectName(u"metaAdsListCard"_s);
        setStyleSheet(u"#metaAdsListCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(14, 12, 14, 12);
        m_column->setSpacing(10);
    }

protected:
    QVBoxLayout *column() const { return m_column; }
    // A row of figures side by side, each one share of the width.
    void addMetrics(const QStringList &labels)
    {
        // Each call adds one row and remembers its value labels by caption. The rows of a card
        // share one hash, so a caption may appear only once per card.
        auto *row = new QHBoxLayout;
        for (const QString &label : labels) {
            QWidget *metric = metaAdsMetric(label, {});
            m_values.insert(label, metric->findChild<QLabel *>(u"metric:"_s + label));
            row->addWidget(metric, 1);
        }
        m_column->addLayout(row);
    }
    // The caption must be one given to addMetrics() before: the lookup of an unknown one returns a
    // null pointer, which is used here directly.
    void setMetric(const QString &label, const QString &value) { m_values.value(label)->setText(value); }

private:
    QVBoxLayout *m_column;
    QHash<QString, QLabel *> m_values;
};

// A campaign as a row shows it: its figures and the symbol of its amounts.
struct MetaAdsCampaignRow
{
    MetaAdsCampaignModel campaign;
    // Part of the row, and so of the comparison below, so that a change of currency alone
    // refreshes the amounts although no figure moved.
    QString symbol;
    friend bool operator==(const MetaAdsCampaignRow &, const MetaAdsCampaignRow &) = default;
};

// A campaign's rows are kept by its id, or by its name when it has none.
QString metaAdsCampaignKey(const MetaAdsCampaignRow &row)
{
    // The control character in front keeps names apart from ids: a campaign without an id that is
    // named "42" does not share a key with the campaign whose id is "42".
    return row.campaign.id.isEmpty() ? QChar(0x1F) + row.campaign.name : row.campaign.id;
}

QList<MetaAdsCampaignRow> metaAdsCampaignRows(const QList<MetaAdsCampaignModel> &campaigns, const QString &symbol)
{
    // Keeps the backend's order and gives each row its own copy of campaign and symbol, so rows
    // can be compared later with those of the next record.
    QList<MetaAdsCampaignRow> rows;
    for (const MetaAdsCampaignModel &campaign : campaigns)
        rows.append({campaign, symbol});
    return rows;
}

// One campaign: its name and status badge, then two lines of figures.
class MetaAdsCampaignCard : public MetaAdsListCard
{
public:
    // Lays out empty widgets and leaves the texts to showRow(), so a new card and a refreshed one
    // are filled by the same code. showRow() must come last because it writes to the name, the
    // badge and all six metrics.
    explicit MetaAdsCampaignCard(const MetaAdsCampaignRow &row)
    {
        auto *head = new QHBoxLayout;
        m_name = metaAdsElidedLabel({}, u"font-size:14px;font-weight:700;color:#1B1B1B;"_s);
        head->addWidget(m_name, 1);
        m_badge = metaAdsTag({}, kMetaAdsGrey, true);
        m_badge->setObjectName(u"statusBadge"_s);
        head->addWidget(m_badge);
        column()->addLayout(head);
        addMetrics({u"Spend"_s, u"Impressions"_s, u"Clicks"_s});
        addMetrics({u"CTR"_s, u"Leads"_s, u"CPL"_s});
        showRow(row);
    }

    void showRow(const MetaAdsCampaignRow &row)
    {
        const MetaAdsCampaignModel &campaign = row.campaign;
        setProperty("campaignName", campaign.name);
        m_name->setText(campaign.name);
        // Text and colour are decided separately: an empty status reads "Inactive", while the
        // colour follows isActive().
        metaAdsRetag(m_badge, campaign.status.isEmpty() ? u"Inactive"_s : campaign.status,
                     campaign.isActive() ? kMetaAdsGreen : kMetaAdsGrey, true);
        setMetric(u"Spend"_s, fmt::money(campaign.spend, 2, row.symbol));
        setMetric(u"Impressions"_s, fmt::cardCount(campaign.impressions));
        setMetric(u"Clicks"_s, fmt::cardCount(campaign.clicks));
        setMetric(u"CTR"_s, QString::number(campaign.ctr, 'f', 2) + u'%');
        setMetric(u"Leads"_s, QString::number(campaign.leads));
        // A campaign without a cost per lead shows a dash, which sets it apart from a cost of 0.
        setMetric(u"CPL"_s, campaign.cpl ? fmt::money(*campaign.cpl, 2, row.symbol) : u"—"_s);
    }

private:
    ElidedLabel *m_name;
    QLabel *m_badge;
};

// A platform as its card shows it: its figures, its share of the total
// spend and the symbol of its amounts.
struct MetaAdsPlatformRow
{
    MetaAdsPlatformModel platform;
    // Depends on the other platforms too. When another platform's spend changes the total, this
    // share moves and the row compares as changed, so its bar is updated although its own figures
    // are the same.
    double share = 0;
    QString symbol;
    friend bool operator==(const MetaAdsPlatformRow &, const MetaAdsPlatformRow &) = default;
};

// One platform: a dot in its colour, its name and spend, a bar of its share
// of the spend, then its figures.
class MetaAdsPlatformCard : public MetaAdsListCard
{
public:
    // Dot, amount and bar start without the platform's colour, which is known only from the row;
    // the closing showRow() supplies it.
    explicit MetaAdsPlatformCard(const MetaAdsPlatformRow &row)
    {
        auto *head = new QHBoxLayout;
        m_dot = new QLabel;
        m_dot->setFixedSize(10, 10);
        head->addWidget(m_dot);
        m_name = metaAdsText({}, u"font-size:14px;font-weight:700;color:#1B1B1B;"_s);
        head->addWidget(m_name, 1);
        m_spend = metaAdsText({}, {});
        m_spend->setObjectName(u"platformSpend"_s);
        head->addWidget(m_spend);
        column()->addLayout(head);
        m_bar = new MetaAdsBar(0, kMetaAdsGrey, 6);
        column()->addWidget(m_bar);
        addMetrics({u"Impressions"_s, u"Clicks"_s, u"Leads"_s});
        showRow(row);
    }

    void showRow(const MetaAdsPlatformRow &row)
    {
        const MetaAdsPlatformModel &platform = row.platform;
        // Worked out once and used for the dot, the amount and the bar, so the three cannot
        // differ. Keys without a colour of their own get grey.
        const QColor colour = fmt::platformCardColor(platform.platform);
        setProperty("platformName", platform.displayName());
        setProperty("platformColor", colour);
        metaAdsRestyle(m_dot, u"background:%1;border-radius:5px;"_s.arg(colour.name()));
        m_name->setText(platform.displayName());
        m_spend->setText(fmt::money(platform.spend, 2, row.symbol));
        // The colour is part of the style sheet here, so the whole sheet is composed again and
        // applied only if it differs.
        metaAdsRestyle(m_spend, u"font-size:14px;font-weight:700;color:%1;"_s.arg(colour.name()));
        // The share arrives ready in the range 0 … 1 from fmt::spendShare(), which is what the bar
        // expects.
        m_bar->setFill(row.share);
        m_bar->setColor(colour);
        setMetric(u"Impressions"_s, fmt::cardCount(platform.impressions));
        setMetric(u"Clicks"_s, fmt::cardCount(platform.clicks));
        setMetric(u"Leads"_s, QString::number(platform.leads));
    }

private:
    QLabel *m_dot;
    QLabel *m_name;
    QLabel *m_spend;
    MetaAdsBar *m_bar;
};

// The rows of a table laid out in one grid, so that its columns line up,
// kept by key as KeyedRows keeps a column's: a row whose record did not
// change keeps its cells, a changed one has them brought up to date in place
// (or made again when the table says no way), a new record gets its cells,
// and the cells of records gone are removed.
template <typename Record>
class MetaAdsGridRows
{
    static_assert(std::equality_comparable<Record>, "the rows compare records to keep their cells");

public:
    using KeyOf = std::function<QString(const Record &)>;
    // The cells of one row, one a column.
    using Make = std::function<QList<QWidget *>(const Record &)>;
    using Refresh = std::function<void(const QList<QWidget *> &cells, const Record &now)>;

    // `firstRow` leaves the grid rows above it to the caller, for instance 2 below a header and a
    // divider. `alignments` goes by column. Without `refresh`, a row whose record changed gets new
    // cells.
    MetaAdsGridRows(QGridLayout *grid, int firstRow, QList<Qt::Alignment> alignments, KeyOf keyOf, Make make,
                    Refresh refresh = {})
        : m_grid(grid), m_firstRow(firstRow), m_alignments(std::move(alignments)), m_keyOf(std::move(keyOf))
        , m_make(std::move(make)), m_refresh(std::move(refresh))
    {
    }

    void update(const QList<Record> &records)
    {
        // What is added shows at once, and the scroll around holds.
        const ColumnChange change(m_grid);
        // The old rows are set aside and the list is built anew. What a record claims moves over
        // with its cells; what is left in `old` at the end belongs to records that are gone.
        QList<Entry> old = std::move(m_entries);
        m_entries.clear();
        // Holds a list of positions per key because keys can repeat. Equal keys are paired in
        // order: the first new record takes the first old row, the second takes the second, and a
        // third beyond those gets new cells.
        QHash<QString, QList<qsizetype>> oldAt;
        for (qsizetype i = 0; i < old.size(); ++i)
            oldAt[old[i].key].append(i);
        for (const Record &record : records) {
            const QString key = m_keyOf(record);
            QList<QWidget *> cells;
            // The lookup adds an empty list for a key not seen before, which the test then treats
            // as no candidate.
            if (QList<qsizetype> &candidates = oldAt[key]; !candidates.isEmpty()) {
                Entry &was = old[candidates.takeFirst()];
                // An unchanged record keeps its cells in any case, a changed one only if there is
                // a way to refresh them. Otherwise the cells stay with the old entry and are
                // removed at the end.
                if (was.record == record || m_refresh) {
                    // Emptying the old entry's list is what saves these cells from the removal
                    // loop below.
                    cells = std::exchange(was.cells, {});
                    if (!(was.record == record))
                        m_refresh(cells, record);
                }
            }
            // Reached for a new key, and for a changed record that could not be refreshed.
            if (cells.isEmpty())
                cells = m_make(record);
            // The entries placed so far give the row: with `firstRow` 2, the third record goes to
            // grid row 4. Must run before the append below, which raises that number.
            place(cells, m_firstRow + int(m_entries.size()));
            m_entries.append(Entry{key, record, cells});
        }
        for (const Entry &gone : old)
            for (QWidget *cell : gone.cells) {
                m_grid->removeWidget(cell);
                // deleteLater() takes effect only once control is back in the event loop. Hiding
                // the cell now keeps it from being painted over the rows until then.
                cell->hide();
                cell->deleteLater();
            }
    }

    // The cells of the row at `index`.
    QList<QWidget *> cells(qsizetype index) const { return m_entries.value(index).cells; }
    qsizetype size() const { return m_entries.size(); }

private:
    // What the last update showed in one row. The record is a copy, kept for comparison with the
    // next one; the cell pointers do not own the widgets.
    struct Entry
    {
        QString key;
        Record record;
        QList<QWidget *> cells;
    };

    void place(const QList<QWidget *> &cells, int row)
    {
        for (int column = 0; column < cells.size(); ++column) {
            QWidget *cell = cells[column];
            // -1 means the cell is not in the grid yet, so it goes straight to being added.
            const int at = m_grid->indexOf(cell);
            if (at >= 0) {
                int shownRow = 0, shownColumn = 0, rowSpan = 0, columnSpan = 0;
                m_grid->getItemPosition(at, &shownRow, &shownColumn, &rowSpan, &columnSpan);
                // Comparing the row is enough, since a cell keeps its place in the list and with
                // it its column. Leaving such cells alone spares them a new layout.
                if (shownRow == row)
                    continue;
                m_grid->removeWidget(cell);
            }
            // A column beyond the list, or an empty list, gives the default alignment, with which
            // a cell fills its place.
            m_grid->addWidget(cell, row, column, m_alignments.value(column));
        }
    }

    QGridLayout *m_grid;
    int m_firstRow;
    QList<Qt::Alignment> m_alignments;
    KeyOf m_keyOf;
    Make m_make;
    Refresh m_refresh;
    QList<Entry> m_entries;
};

QString metaAdsLeadField(const QJsonValue &entry, const QString &key)
{
    // An entry that is not an object converts to an empty one, so its fields come out as missing
    // and show the dash.
    const QJsonValue value = entry.toObject().value(key);
    if (value.isUndefined() || value.isNull())
        return u"—"_s;
    if (value.isString())
        return value.toString();
    // Fifteen digits keep long whole numbers readable: 1234567890 is shown in full, where the
    // default of six digits would switch to an exponent.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    // Left for arrays and objects, which have no one-line form here.
    return u"—"_s;
}

} // namespace

// --- dashboard --------------------------------------------------------------------------------

namespace {

// The ten KPI cards, two to a row; a new record writes their values.
class MetaAdsKpiGrid : public QWidget
{
public:
    MetaAdsKpiGrid()
    {
        setObjectName(u"metaAdsKpiGrid"_s);
        auto *layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        // The order is shared with the values in showRecord(), which are matched by position
        // alone. A card added or moved here has to be added or moved there as well.
        const QList<std::pair<QString, std::optional<QString>>> cards{
            {u"Total Spend"_s, {}},        {u"Total Leads"_s, {}}, {u"Cost per Lead"_s, {}},
            {u"Active Campaigns"_s, u""_s}, {u"Frequency"_s, u"per person"_s}, {u"Impressions"_s, {}},
            {u"Reach"_s, {}},              {u"Link Clicks"_s, {}}, {u"CTR (Link)"_s, {}},
            {u"Lead CVR"_s, u"impressions → lead"_s},
        };
        for (qsizetype i = 0; i < cards.size(); ++i) {
            auto *card = new CommonKpiCard(cards[i].first, {}, cards[i].second, kMetaAdsBlue);
            card->setObjectName(u"kpi:"_s + cards[i].first);
            // Two columns, filled row by row: card 5 goes to row 2, column 1.
            layout->addWidget(card, int(i / 2), int(i % 2));
            m_cards.append(card);
        }
    }

    void showRecord(const MetaAdsAnalyticsModel &record, const QString &symbol)
    {
        const MetaAdsKpiModel &k = record.kpis;
        // One text per card in the order of the constructor's list. Amounts are rounded to whole
        // units here, while the campaign cards show two decimals.
        const QStringList values{
            fmt::money(k.spend, 0, symbol),
            QString::number(k.leads),
            fmt::money(k.cpl, 0, symbol),
            QString::number(record.activeCampaigns),
            QString::number(k.frequency, 'f', 2),
            fmt::count(k.impressions),
            fmt::count(k.reach),
            fmt::count(k.clicks),
            fmt::percent(k.ctr),
            fmt::leadConversionRate(k),
        };
        for (qsizetype i = 0; i < m_cards.size(); ++i) {
            m_cards[i]->setProperty("kpiValue", values[i]);
            m_cards[i]->findChild<QLabel *>(u"value"_s)->setText(values[i]);
        }
        // Index 3 is "Active Campaigns". Its subtitle starts as an empty text in the constructor's
        // list and gets the total number of campaigns here.
        m_cards[3]->findChild<QLabel *>(u"subtitle"_s)->setText(u"of "_s + QString::number(record.totalCampaigns)
                                                                 + u" total"_s);
    }

private:
    QList<CommonKpiCard *> m_cards;
};

QWidget *metaAdsDoughnut(const QList<MetaAdsPlatformModel> &platforms)
{
    QList<LinkedinCircularGraphCommonWidget::Entry> items;
    qint64 total = 0;
    // One pass gathers the segments and sums the leads; the sum becomes the text in the doughnut's
    // centre.
    for (const MetaAdsPlatformModel &platform : platforms) {
        items.append({platform.platform, platform.leads});
        total += platform.leads;
    }
    // The segments are keyed by the platform text as it arrives, and these looks by lower-case
    // names.
    QMap<QString, LinkedinCircularGraphCommonWidget::Config> looks;
    for (const auto &[key, look] : fmt::doughnutLooks())
        looks.insert(key, {look.color, look.label});
    auto *card = new LinkedinCircularGraphCommonWidget(u"Leads By Platform"_s, items, fmt::count(total),
                                                       [](qint64 value) { return fmt::count(value); }, looks);
    card->setObjectName(u"leadsByPlatformCard"_s);
    // The shared doughnut names a score in its centre; here it holds leads.
    for (QLabel *caption : card->findChildren<QLabel *>()) {
        if (caption->text() == u"Average Score")
            caption->setText(u"Leads"_s);
    }
    return card;
}

QByteArray metaAdsDoughnutKey(const QList<MetaAdsPlatformModel> &platforms)
{
    // Holds just the platform and its leads, since the doughnut draws nothing else of a platform.
    // A change in spend alone leaves it as it is.
    QStringList values;
    for (const MetaAdsPlatformModel &platform : platforms)
        values << platform.platform << QString::number(platform.leads);
    return valuesKey(values);
}

// "Conversion Funnel": four stages, each a bar and its value, and the step
// rate between two stages; a new record fills the bars and writes the values.
class MetaAdsFunnel : public MetaAdsChartCard
{
public:
    MetaAdsFunnel() : MetaAdsChartCard(u"Conversion Funnel"_s, u"Impressions → Leads"_s)
    {
        // An empty set of KPIs is enough here, as only labels, colours and a starting fill are
        // taken from it. The real values follow in showKpis().
        const QList<fmt::FunnelStage> stages = fmt::funnelStages({});
        for (qsizetype i = 0; i < stages.size(); ++i) {
            const fmt::FunnelStage &stage = stages[i];
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            auto *label = metaAdsText(stage.label, u"font-size:13px;color:#1B1B1B;"_s);
            label->setFixedWidth(84);
            row->addWidget(label);
            auto *bar = new MetaAdsBar(stage.fill, stage.color, 14);
            row->addWidget(bar, 1);
            m_bars.append(bar);
            auto *value = metaAdsText({}, u"font-size:13px;font-weight:700;color:#1B1B1B;"_s);
            value->setObjectName(u"funnel:"_s + stage.label);
            value->setMinimumWidth(56);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(value);
            m_values.append(value);
            content()->addLayout(row);
            // No step after the last stage, so four stages have three steps and m_steps[i] stands
            // between stages i and i + 1.
            if (i + 1 < stages.size()) {
                auto *step = metaAdsText({}, u"font-size:11px;color:#677489;"_s);
                step->setObjectName(u"funnelStep"_s);
                QWidget *stepRow = icon_text::row(u"arrow_narrow_down"_s, 12, kMetaAdsGrey, step, 3);
                stepRow->setContentsMargins(24, 0, 0, 0);
                content()->addWidget(stepRow, 0, Qt::AlignLeft);
                m_steps.append(step);
            }
        }
    }

    void showKpis(const MetaAdsKpiModel &kpis)
    {
        // Matched to the widgets by position, which holds because the constructor took its stages
        // from the same function. With 10000 impressions and a reach of 6000, the first step reads
        // "60.0% conversion".
        const QList<fmt::FunnelStage> stages = fmt::funnelStages(kpis);
        for (qsizetype i = 0; i < stages.size(); ++i) {
            m_bars[i]->setFill(stages[i].fill);
            m_values[i]->setText(fmt::funnel(stages[i].value));
            if (i + 1 < stages.size())
                m_steps[i]->setText(fmt::stepRate(stages[i].value, stages[i + 1].value) + u" conversion"_s);
        }
    }

private:
    QList<MetaAdsBar *> m_bars;
    QList<QLabel *> m_values;
    QList<QLabel *> m_steps;
};

const QString kMetaAdsHead = u"font-size:12px;font-weight:600;color:#677489;"_s;
const QString kMetaAdsCell = u"font-size:13px;color:#1B1B1B;"_s;

QString metaAdsTopNameStyle(const MetaAdsCampaignModel &campaign)
{
    // Blue marks campaigns with at least one lead. The colour depends on the record, so it is
    // applied with each refresh and not when the cell is made.
    return u"font-size:13px;font-weight:600;color:%1;"_s.arg(campaign.leads >= 1 ? kMetaAdsBlue.name()
                                                                                  : kMetaAdsInk.name());
}

// The cells of one "Top Campaigns" row: name, leads, CPL, CTR, spend and
// status.
QList<QWidget *> metaAdsTopCells()
{
    auto *name = metaAdsElidedLabel({}, {});
    name->setObjectName(u"topCampaignName"_s);
    // The order is that of the table's heads and of the column numbers in metaAdsShowTopCells();
    // the three change together.
    return {name, metaAdsText({}, kMetaAdsCell), metaAdsText({}, kMetaAdsCell),
            metaAdsText({}, u"font-size:13px;color:#2196F3;"_s), metaAdsText({}, kMetaAdsCell),
            metaAdsTag({}, kMetaAdsGrey, false)};
}

void metaAdsShowTopCells(const QList<QWidget *> &cells, const MetaAdsCampaignRow &row)
{
    // Used for new rows and as the refresh of changed ones, so it has to write every cell. A cell
    // skipped here would keep the previous campaign's value.
    const MetaAdsCampaignModel &campaign = row.campaign;
    auto text = [&cells](int column) { return static_cast<QLabel *>(cells[column]); };
    text(0)->setText(campaign.name);
    metaAdsRestyle(text(0), metaAdsTopNameStyle(campaign));
    text(1)->setText(QString::number(campaign.leads));
    text(2)->setText(campaign.cpl ? fmt::money(*campaign.cpl, 0, row.symbol) : u"—"_s);
    text(3)->setText(fmt::percent(campaign.ctr));
    text(4)->setText(fmt::money(campaign.spend, 0, row.symbol));
    // An empty status is a dash here, where the campaign card says "Inactive".
    metaAdsRetag(text(5), campaign.status.isEmpty() ? u"—"_s : campaign.status,
                 campaign.isActive() ? kMetaAdsGreen : kMetaAdsGrey, false);
}

// "Top Campaigns": a header, a divider and one row a campaign, in one grid.
class MetaAdsTopCampaigns : public MetaAdsChartCard
{
public:
    MetaAdsTopCampaigns() : MetaAdsChartCard(u"Top Campaigns"_s, {})
    {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(8);
        const QStringList heads{u"Campaign"_s, u"Leads"_s, u"CPL"_s, u"CTR"_s, u"Spend"_s, u"Status"_s};
        QList<Qt::Alignment> alignments;
        for (int c = 0; c < heads.size(); ++c) {
            // The name column takes three of the eight shares of spare width, the other five
            // columns one each.
            grid->setColumnStretch(c, c == 0 ? 3 : 1);
            // The name cell gets no alignment so that it fills its column, which gives the
            // shortened text the full width to work with. The other cells are centred under their
            // heads.
            alignments.append(c == 0 ? Qt::Alignment() : Qt::AlignCenter);
            grid->addWidget(metaAdsText(heads[c], kMetaAdsHead), 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignCenter);
        }
        // Takes all of grid row 1, below the heads in row 0, which is why the campaign rows start
        // at 2.
        grid->addWidget(metaAdsDivider(), 1, 0, 1, int(heads.size()));
        content()->addLayout(grid);
        m_rows = std::make_unique<MetaAdsGridRows<MetaAdsCampaignRow>>(
            grid, 2, alignments, metaAdsCampaignKey,
            [](const MetaAdsCampaignRow &row) {
                // Makes bare cells and fills them with the function that also serves as the
                // refresh, so there is one place that says what a row shows.
                const QList<QWidget *> cells = metaAdsTopCells();
                metaAdsShowTopCells(cells, row);
                return cells;
            },
            metaAdsShowTopCells);
    }

    void showRows(const QList<MetaAdsCampaignRow> &rows) { m_rows->update(rows); }

private:
    std::unique_ptr<MetaAdsGridRows<MetaAdsCampaignRow>> m_rows;
};

// A lead's row is kept by what it holds.
QString metaAdsLeadKey(const QJsonValue &lead)
{
    // Wrapped in an array because a JSON document takes only an array or an object at its top,
    // while a lead arrives as a bare value. Two identical leads share a key and are paired in
    // order.
    return QString::fromUtf8(QJsonDocument(QJsonArray{lead}).toJson(QJsonDocument::Compact));
}

// "Recent Leads": "No recent leads", or a header, a divider and one row a
// lead, in one grid.
class MetaAdsRecentLeads : public MetaAdsChartCard
{
public:
    MetaAdsRecentLeads() : MetaAdsChartCard(u"Recent Leads"_s, {})
    {
        m_none = metaAdsText(u"No recent leads"_s, u"font-size:13px;color:#677489;"_s);
        m_none->setAlignment(Qt::AlignCenter);
        // The notice and the table both stay in the column; showLeads() makes exactly one of them
        // visible.
        content()->addWidget(m_none);
        m_table = new QWidget;
        auto *grid = new QGridLayout(m_table);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(8);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 3);
        grid->setColumnStretch(2, 2);
        grid->addWidget(metaAdsText(u"Name"_s, kMetaAdsHead), 0, 0);
        grid->addWidget(metaAdsText(u"Form"_s, kMetaAdsHead), 0, 1);
        grid->addWidget(metaAdsText(u"Time"_s, kMetaAdsHead), 0, 2, Qt::AlignRight);
        grid->addWidget(metaAdsDivider(), 1, 0, 1, 3);
        content()->addWidget(m_table);
        // No refresh is given because none could be used: the key is the lead's whole content, so
        // a changed lead has another key and gets new cells. With no alignments either, the cells
        // fill their columns, and the time is right-aligned by its own label.
        m_rows = std::make_unique<MetaAdsGridRows<QJsonValue>>(
            grid, 2, QList<Qt::Alignment>(), metaAdsLeadKey, [](const QJsonValue &lead) -> QList<QWidget *> {
                auto *name = metaAdsElidedLabel(metaAdsLeadField(lead, u"name"_s), kMetaAdsCell);
                name->setObjectName(u"recentLeadName"_s);
                return {name, metaAdsElidedLabel(metaAdsLeadField(lead, u"form_name"_s), kMetaAdsCell),
                        metaAdsElidedLabel(metaAdsLeadField(lead, u"created_time"_s), kMetaAdsCell,
                                           Qt::AlignRight | Qt::AlignVCenter)};
            });
    }

    void showLeads(const QJsonArray &leads)
    {
        m_none->setVisible(leads.isEmpty());
        m_table->setVisible(!leads.isEmpty());
        // Runs for an empty list too, so that the rows of an earlier record are removed and not
        // merely hidden.
        m_rows->update(QList<QJsonValue>(leads.begin(), leads.end()));
    }

private:
    QLabel *m_none;
    QWidget *m_table;
    std::unique_ptr<MetaAdsGridRows<QJsonValue>> m_rows;
};

// "CPL Trend" and "Daily Spend": hidden without days; otherwise one point a
// day, labelled "MM-dd", the chart drawn again only when its points changed.
using MetaAdsTrendChart = QWidget *(*)(const QStringList &, const meta_ads_charts::Series &, const QString &,
                                       QWidget *);
void metaAdsShowDayTrend(MetaAdsChartCard *card, const QList<MetaAdsDayModel> &days,
                         meta_ads_charts::Series series, const std::function<double(const MetaAdsDayModel &)> &value,
                         MetaAdsTrendChart draw, const QString &symbol)
{
    // On an empty list the card is hidden and keeps its last chart. When days return, the key
    // decides whether that chart still fits.
    card->setVisible(!days.isEmpty());
    if (days.isEmpty())
        return;
    QStringList labels;
    for (const MetaAdsDayModel &day : days) {
        // Label and value are added together, so both lists have one entry per day and stay the
        // same length.
        labels << fmt::dayLabel(day.date);
        series.values << value(day);
    }
    // The symbol is part of the key because the chart is drawn with it. The drawing function
    // refers to local variables, so it is valid only while this call runs.
    card->chart()->show(metaAdsChartKey(labels, {series}, symbol),
                        [&] { return draw(labels, series, symbol, nullptr); });
}

QString metaAdsChipStyle(bool selected)
{
    return selected ? u"QPushButton{background:#2196F3;color:white;border:none;border-radius:12px;"
                      "padding:4px 12px;font-size:12px;}"_s
                    : u"QPushButton{background:#EEF0F3;color:#1B1B1B;border:none;border-radius:12px;"
                      "padding:4px 12px;font-size:12px;}"_s;
}

} // namespace

// Pointers to the dashboard's cards, for later updates. The widgets belong to the tab's widget
// tree and are deleted with it, not through this struct.
struct MetaAdsAnalyticsTab::Parts
{
    MetaAdsKpiGrid *kpis = nullptr;
    MetaAdsChartCard *leads = nullptr;
    // The flag says which view a chip stands for: true for monthly, false for daily.
    QList<std::pair<bool, QPushButton *>> chips;
    KeptSection *doughnut = nullptr;
    MetaAdsChartCard *spendVsLeads = nullptr;
    MetaAdsFunnel *funnel = nullptr;
    MetaAdsChartCard *cpl = nullptr;
    MetaAdsChartCard *dailySpend = nullptr;
    MetaAdsTopCampaigns *top = nullptr;
    MetaAdsRecentLeads *recent = nullptr;
};

MetaAdsAnalyticsTab::MetaAdsAnalyticsTab(QWidget *parent)
    : MetaAdsTabView(u"MetaAdsAnalyticsTab"_s, parent), m_parts(std::make_unique<Parts>())
{
    QVBoxLayout *column = contentColumn();
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(14);
    // The base class has already made the scroll area and contentColumn(). This constructor makes
    // all of the cards before any data is shown, which is why showRecord() can use the pointers
    // without testing them.
    Parts &p = *m_parts;
    p.kpis = new MetaAdsKpiGrid;
    column->addWidget(p.kpis);

    auto *toggle = new QWidget;
    auto *chips = new QHBoxLayout(toggle);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (const bool monthly : {false, true}) {
        auto *chip = new QPushButton(monthly ? u"Monthly"_s : u"Daily"_s);
        chip->setObjectName(monthly ? u"monthlyChip"_s : u"dailyChip"_s);
        chip->setCursor(Qt::PointingHandCursor);
        // The chip that matches m_monthly starts as the selected one; after that
        // showLeadsOverTime() keeps the styles in step.
        chip->setStyleSheet(metaAdsChipStyle(monthly == m_monthly));
        keepPillRound(chip, 12);
        connect(chip, &QPushButton::clicked, this, [this, monthly] {
            // A click on the chip already selected changes nothing. Otherwise only this card is
            // worked out again from the loaded record, without a new request.
            if (m_monthly == monthly)
                return;
            m_monthly = monthly;
            showLeadsOverTime();
        });
        chips->addWidget(chip);
        p.chips.append({monthly, chip});
    }
    p.leads = new MetaAdsChartCard(u"Leads Over Time"_s, {}, toggle);
    p.doughnut = new KeptSection;
    // The subtitle here is a placeholder that makes the card create its label; showRecord() puts
    // the account's currency in.
    p.spendVsLeads = new MetaAdsChartCard(u"Spend vs Leads by Campaign"_s, u"Spend in $K / lead count"_s);
    p.funnel = new MetaAdsFunnel;
    p.cpl = new MetaAdsChartCard(u"CPL Trend"_s, u"All Time average cost per lead"_s);
    p.dailySpend = new MetaAdsChartCard(u"Daily Spend"_s, u"All Time"_s);
    p.top = new MetaAdsTopCampaigns;
    p.recent = new MetaAdsRecentLeads;
    // The order of this list is the order of the cards from top to bottom, below the KPI grid.
    for (QWidget *part : std::initializer_list<QWidget *>{p.leads, p.doughnut, p.spendVsLeads, p.funnel, p.cpl,
                                                          p.dailySpend, p.top, p.recent})
        column->addWidget(part);
    column->addStretch(1);
    // Called here and not in the base constructor: there the virtual showRecord() and emptyText()
    // would not yet reach this class, and m_parts would not exist.
    rebuild();
}

// Defined here because the unique_ptr needs the complete Parts to delete it, and Parts is complete
// only in this source file.
MetaAdsAnalyticsTab::~MetaAdsAnalyticsTab() = default;

QString MetaAdsAnalyticsTab::emptyText() const
{
    return u"No data available"_s;
}

// Passes one record to all the cards. The result is always true, as each card handles its own lack
// of data, so the dashboard shows its empty text only when there is no record at all.
bool MetaAdsAnalyticsTab::showRecord(const MetaAdsAnalyticsModel &record, const QString &symbol)
{
    Parts &p = *m_parts;
    p.kpis->showRecord(record, symbol);
    showLeadsOverTime();
    p.doughnut->show(metaAdsDoughnutKey(record.platformBreakdown),
                     [&record] { return metaAdsDoughnut(record.platformBreakdown); });

    // "Spend vs Leads by Campaign", hidden without campaigns.
    p.spendVsLeads->setVisible(!record.campaigns.isEmpty());
    if (!record.campaigns.isEmpty()) {
        // Symbols such as "AED " end in a space meant for amounts; in a unit it would leave a gap.
        const QString unit = symbol.trimmed();
        p.spendVsLeads->setSubtitle(u"Spend in %1K / lead count"_s.arg(unit));
        QStringList labels;
        meta_ads_charts::Series spend{u"Spend (%1K)"_s.arg(unit), kMetaAdsBlue, {}};
        meta_ads_charts::Series leads{u"Leads"_s, kMetaAdsGreen, {}};
        for (const MetaAdsCampaignModel &campaign : record.campaigns) {
            labels << fmt::campaignLabel(campaign.name);
            // In thousands, so that spend and lead counts can share a chart: 2500 is drawn as 2.5
            // next to, say, 4 leads.
            spend.values << campaign.spend / 1000.0;
            leads.values << double(campaign.leads);
        }
        p.spendVsLeads->setProperty("categoryLabels", labels);
        // The symbol needs no place of its own in this key, because it is in the spend series'
        // name.
        p.spendVsLeads->chart()->show(metaAdsChartKey(labels, {spend, leads}), [&] {
            return meta_ads_charts::groupedColumns(labels, {spend, leads});
        });
    }

    p.funnel->showKpis(record.kpis);

    // cplDays() passes on only days that have a cost per lead above 0. The value function relies
    // on that when it reads `cpl` without a test.
    metaAdsShowDayTrend(p.cpl, fmt::cplDays(record.dailySeries),
                        {u"CPL (%1)"_s.arg(symbol.trimmed()), QColor(0xE6, 0x51, 0x00), {}},
                        [](const MetaAdsDayModel &day) { return *day.cpl; }, meta_ads_charts::scatterTrend, symbol);
    metaAdsShowDayTrend(p.dailySpend, fmt::sortedDays(record.dailySeries),
                        {u"Daily Spend (%1)"_s.arg(symbol.trimmed()), QColor(0x4A, 0x90, 0xD9), {}},
                        [](const MetaAdsDayModel &day) { return day.spend; }, meta_ads_charts::areaTrend, symbol);

    // "Top Campaigns", hidden without campaigns.
    p.top->setVisible(!record.campaigns.isEmpty());
    // Updated even while the card is hidden, so that the rows of campaigns no longer there are
    // dropped.
    p.top->showRows(metaAdsCampaignRows(record.campaigns, symbol));
    p.recent->showLeads(record.recentLeads);
    return true;
}

// Reached from showRecord() and from the chips. It reads the controller's record itself, so a chip
// needs no data passed along.
void MetaAdsAnalyticsTab::showLeadsOverTime()
{
    Parts &p = *m_parts;
    for (const auto &[monthly, chip] : p.chips)
        metaAdsRestyle(chip, metaAdsChipStyle(monthly == m_monthly));
    // The chips are styled before this test, so the selection is right even when there is nothing
    // to draw yet.
    if (!m_ctrl.analytics())
        return;
    // Daily and monthly points come in the same form, so the rest does not depend on the choice
    // except for the labels.
    const QList<fmt::SeriesPoint> points = fmt::leadsOverTime(m_ctrl.analytics()->dailySeries, m_monthly);
    QStringList labels;
    meta_ads_charts::Series leads{u"Leads"_s, QColor(0x4A, 0x90, 0xD9), {}};
    meta_ads_charts::Series clicks{u"Clicks"_s, QColor(0x9B, 0x59, 0xB6), {}};
    for (const fmt::SeriesPoint &point : points) {
        labels << fmt::dayLabel(point.date, m_monthly);
        leads.values << double(point.leads);
        clicks.values << double(point.clicks);
    }
    p.leads->setProperty("pointLabels", labels);
    // Changing between daily and monthly changes the labels and so the key, which makes the
    // section draw again. Going through rebuild() with the same points leaves the chart standing.
    p.leads->chart()->show(metaAdsChartKey(labels, {leads, clicks}),
                       [&] { return meta_ads_charts::lineChart(labels, {leads, clicks}); });
}

// --- campaigns and platforms ------------------------------------------------------------------

namespace {

// A tab's list of cards, a small gap between them, kept by key: a card whose
// figures changed shows them in place.
template <class Card, class Row>
std::unique_ptr<KeyedRows<QString, Row>> metaAdsCardRows(QVBoxLayout *column,
                                                         typename KeyedRows<QString, Row>::KeyOf keyOf)
{
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    // Takes up the spare height, so that a few cards stay at their natural size instead of being
    // spread over the tab.
    column->addStretch(1);
    return std::make_unique<KeyedRows<QString, Row>>(
        column, std::move(keyOf), [](const Row &row) { return new Card(row); },
        [](QWidget *card, const Row &, const Row &now) {
            // The cast holds because the factory given just above makes nothing but this Card
            // type.
            static_cast<Card *>(card)->showRow(now);
            return true;
        });
}

} // namespace

struct MetaAdsCampaignsTab::Parts
{
    std::unique_ptr<KeyedRows<QString, MetaAdsCampaignRow>> cards;
};

MetaAdsCampaignsTab::MetaAdsCampaignsTab(QWidget *parent)
    : MetaAdsTabView(u"MetaAdsCampaignsTab"_s, parent), m_parts(std::make_unique<Parts>())
{
    // Has to exist before rebuild() runs, since showRecord() uses it without a test.
    m_parts->cards = metaAdsCardRows<MetaAdsCampaignCard, MetaAdsCampaignRow>(contentColumn(), metaAdsCampaignKey);
    rebuild();
}

MetaAdsCampaignsTab::~MetaAdsCampaignsTab() = default;

QString MetaAdsCampaignsTab::emptyText() const
{
    return u"No campaigns found"_s;
}

bool MetaAdsCampaignsTab::showRecord(const MetaAdsAnalyticsModel &record, const QString &symbol)
{
    // Updated before the result is given, so an empty list also clears the cards of the previous
    // record.
    m_parts->cards->update(metaAdsCampaignRows(record.campaigns, symbol));
    // False makes rebuild() show emptyText() in place of the list.
    return !record.campaigns.isEmpty();
}

struct MetaAdsPlatformsTab::Parts
{
    std::unique_ptr<KeyedRows<QString, MetaAdsPlatformRow>> cards;
};

MetaAdsPlatformsTab::MetaAdsPlatformsTab(QWidget *parent)
    : MetaAdsTabView(u"MetaAdsPlatformsTab"_s, parent), m_parts(std::make_unique<Parts>())
{
    // Cards are kept by the platform's key as the backend sends it, not by its display name.
    m_parts->cards = metaAdsCardRows<MetaAdsPlatformCard, MetaAdsPlatformRow>(
        contentColumn(), [](const MetaAdsPlatformRow &row) { return row.platform.platform; });
    rebuild();
}

MetaAdsPlatformsTab::~MetaAdsPlatformsTab() = default;

QString MetaAdsPlatformsTab::emptyText() const
{
    return u"No platform data"_s;
}

bool MetaAdsPlatformsTab::showRecord(const MetaAdsAnalyticsModel &record, const QString &symbol)
{
    // Every card's share is of the spend of all the platforms.
    double total = 0;
    // A pass of its own, because no share can be worked out before the total is known. Spends of
    // 30 and 90 give 120, and so shares of 0.25 and 0.75.
    for (const MetaAdsPlatformModel &platform : record.platformBreakdown)
        total += platform.spend;
    QList<MetaAdsPlatformRow> rows;
    for (const MetaAdsPlatformModel &platform : record.platformBreakdown)
        rows.append({platform, fmt::spendShare(platform.spend, total), symbol});
    m_parts->cards->update(rows);
    // Without platforms the total is 0 and there are no rows, so the tab shows its empty text.
    return !rows.isEmpty();
}

// --- the tabs' states -------------------------------------------------------------------------

MetaAdsTabView::MetaAdsTabView(const QString &name, QWidget *parent) : QWidget(parent), m_ctrl(metaAdsController())
{
    setObjectName(name);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget;
    m_contentColumn = new QVBoxLayout(m_content);
    m_scroll = metaAdsScroll(m_content, this);
    // Hidden until showState() is given State::Content, so the unfilled cards are not seen before
    // the first record.
    m_scroll->hide();
    m_column->addWidget(m_scroll);
    // The three watches lead to the same method because the state depends on all three values
    // together. A change of record or failure that arrives while the loading flag is still set
    // stops at the ring. The first rebuild() is left to the derived constructors.
    m_ctrl.isLoading.watch(this, [this] { rebuild(); });
    m_ctrl.analytics.watch(this, [this] { rebuild(); });
    m_ctrl.analyticsFailure.watch(this, [this] { rebuild(); });
    // Creates the integration controller if there is none yet, unlike metaAdsSymbol(), because the
    // watches below need an object to attach to.
    IntegrationController &integration = IntegrationController::findOrPut();
    const auto followSymbol = [this] {
        // Account and status hold more than the currency. Comparing the symbol avoids a rebuild
        // when something else in them changed.
        if (metaAdsSymbol() != m_symbol)
            rebuild();
    };
    integration.metaAdsAccount.watch(this, followSymbol);
    integration.metaAdsStatus.watch(this, followSymbol);
}

MetaAdsTabView::~MetaAdsTabView() = default;

void MetaAdsTabView::rebuild()
{
    // Stored before any early return, so that followSymbol compares with the latest symbol even
    // when it changed during a load or after a failure.
    m_symbol = metaAdsSymbol();
    // Comes before the failure and the record, so a reload shows the ring whatever the last load
    // left behind.
    if (m_ctrl.isLoading()) {
        // The ring alone while the answer comes; the tab's widgets wait
        // under it, and the reader's place with them.
        const ScrollHold hold(m_content, ScrollHold::AcrossLoad);
        QWidget *focused = QApplication::focusWidget();
        // Must be found out before showState() hides the content, because Qt moves the focus away
        // from a widget that is hidden.
        const bool focusInside = focused && m_content->isAncestorOf(focused);
        showState(State::Loading);
        if (focusInside) {
            // Set only if the focus was inside the content. Another rebuild during the same load
            // finds it elsewhere and leaves the remembered control alone.
            m_focused = focused;
            m_focusWentTo = QApplication::focusWidget();
        }
        return;
    }
    // Tested before the record, since a failed load leaves none and would otherwise pass for an
    // empty account.
    if (m_ctrl.analyticsFailure()) {
        // Every tab tells the failed load in its own place, not as no data.
        showState(State::Failed);
        return;
    }
    const ScrollHold hold(m_content);
    const std::optional<MetaAdsAnalyticsModel> &record = m_ctrl.analytics();
    // showRecord() runs first and fills the widgets, then the state makes them visible. Without a
    // record it is not called and the tab is empty; with one, its result decides between content
    // and empty.
    showState(record && showRecord(*record, m_symbol) ? State::Content : State::Empty);
    // The control that had the focus when the ring came has it back, unless
    // the user put it elsewhere meanwhile.
    const QPointer<QWidget> focused = std::exchange(m_focused, nullptr);
    // Both are cleared as they are read, so the focus is given back at most once per load. They
    // are guarded pointers because the update just above may have removed the control.
    const QPointer<QWidget> wentTo = std::exchange(m_focusWentTo, nullptr);
    // The focus returns only if it is still where it went when the ring appeared. A different
    // place means the user has moved it, and taking it back would interrupt them.
    if (m_state == State::Content && focused && focused->isVisible() && QApplication::focusWidget() == wentTo)
        focused->setFocus(Qt::OtherFocusReason);
}

void MetaAdsTabView::showState(State state)
{
    // Repeated calls with the same state stop here. A record that replaces another while content
    // is shown therefore leaves the scroll area untouched.
    if (state == m_state)
        return;
    m_state = state;
    if (m_stateView) {
        // It may be the failure whose Retry is being told: it goes later.
        m_stateView->hide();
        m_stateView->setParent(nullptr);
        m_stateView->deleteLater();
    }
    m_scroll->setVisible(state == State::Content);
    switch (state) {
    case State::Loading:
        m_stateView = metaAdsLoading(this);
        break;
    case State::Empty:
        m_stateView = metaAdsEmpty(emptyText(), this);
        break;
    case State::Failed: {
        // The Retry function holds a guarded pointer, so a press after the controller is gone does
        // nothing. Retry goes to the shared controller, so one press reloads the data of all three
        // tabs.
        const QPointer<MetaAdsController> ctrl(&m_ctrl);
        auto *failure = new DtSectionFailure(u"Meta Ads analytics"_s, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->fetchAnalytics();
        }, this);
        // Read once, when the view is made. A failed retry passes through Loading first, so the
        // next failure gets a new view with its own reason.
        failure->setReason(m_ctrl.analyticsFailure().value_or(QString()));
        m_stateView = failure;
        break;
    }
    case State::None:
    case State::Content:
        break;
    }
    if (m_stateView) {
        m_column->addWidget(m_stateView);
        m_stateView->show();
    }
}

// --- page -------------------------------------------------------------------------------------

MetaAdsMainScreen::MetaAdsMainScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"MetaAdsMainScreen"_s);
    // Needed for the palette colour below to be painted, as a plain child widget does not fill its
    // background by itself.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
    setPalette(background);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBar({.title = u"Meta Ads"_s, .showBackButton = true, .centerTitle = true}, this));
    // The callback is empty because the tab bar works on m_tab directly and the views follow that
    // value.
    column->addWidget(new AppTabBarCommonWidget({u"  Dashboard  "_s, u"  Campaigns  "_s, u"  Platforms  "_s},
                                                [](int) {}, &m_tab, this));
    // The views follow a sideways drag or swipe as well as the tab bar.
    m_views = new SwipeTabView(this);
    m_views->setObjectName(u"metaAdsTabViews"_s);
    // The order must match the titles of the tab bar, since the two are linked only by index: 0
    // dashboard, 1 campaigns, 2 platforms.
    m_views->addView(new MetaAdsAnalyticsTab(m_views));
    m_views->addView(new MetaAdsCampaignsTab(m_views));
    m_views->addView(new MetaAdsPlatformsTab(m_views));
    // Ties the views to the same m_tab the tab bar was given, so a swipe and a tap on a tab both
    // end in one index. Done once all the views are added, so each index already has its view.
    m_views->bindIndex(m_tab, this);
    column->addWidget(m_views, 1);
}
