/*
 * Builds the loading placeholders of record pages as trees of SkeletonNode and hands each tree to
 * a skeleton widget. The functions in the unnamed namespace work from the inside out: shapes go
 * into runs and stacks, these into cards, and sweep wraps the part that shimmers as one. Most
 * pages have a single sweep around the whole tree; the role and campaign trees sweep small parts
 * instead, so that their frames stay still. Builders that scale read ScreenScale::current() while
 * the widget's constructor is being called, so the scale has to be set before the widget is
 * created.
 */
#include "app/ui_kit/skeletons/detail_placeholders.h"

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"

namespace {

constexpr QRgb kRecordLine = 0xFFE2E8F0;
constexpr QRgb kTabLine = 0xFF2196F3;
constexpr QRgb kThemeDivider = 0xFFE2E8F0; // the divider colour of the application theme

// Factors for the sizes of a part that some skeletons scale and others do not.
struct Factors {
    // Factors of 1 leave a size as written; dealDetail passes such a default to the shared parts.
    qreal w = 1;
    qreal h = 1;
    qreal r = 1;

    // The braces fill w, h and r by position, so a change in the order of the fields must be made
    // here too.
    static Factors of(const ScreenScale &s) { return {s.width, s.height, s.radius}; }
};

// One message-like row of the activity box; an outgoing row mirrors an
// incoming one to the right.
SkeletonNode activityRow(bool outgoing, const Factors &f)
{
    // One value places the bubble, the lines of the body and the row as a whole, so the three
    // cannot disagree.
    const SkeletonAlign side = outgoing ? SkeletonAlign::End : SkeletonAlign::Start;
    const auto avatar = [&] {
        SkeletonDecoration round = SkeletonDecoration::filled(Qt::white);
        round.circle = true;
        // Height comes before width here and in whiteBox, so the h factor belongs to the first
        // number.
        return shape(36 * f.h, 36 * f.w, round);
    };
    SkeletonNode chip = card({whiteBox(12 * f.h, 70 * f.w, 6 * f.r)}, SkeletonDecoration::filled(Qt::white, 6 * f.r),
                             insets(10 * f.w, 6 * f.h));
    // The bar needs 12 + 160 + 12 = 184 of width before scaling, below the limit of 250. Both
    // follow f.w, so the limit matters only if the content gets wider.
    SkeletonNode bubble = card({whiteBox(14 * f.h, 160 * f.w, 6 * f.r).below(6 * f.h), std::move(chip)},
                               SkeletonDecoration::filled(Qt::white, 10 * f.r), insets(12 * f.w, 10 * f.h))
                              .alignCross(side)
                              .atMost(250 * f.w);
    // The body is loosely flexible: it may stay narrower than the room it is offered, which leaves
    // alignMain(side) space to push the row to its side.
    SkeletonNode body = stack({run({whiteBox(12 * f.h, 80 * f.w, 6 * f.r), gap(6 * f.w),
                                    whiteBox(10 * f.h, 100 * f.w, 6 * f.r)})
                                   .hugging(),
                               gap(6 * f.h), std::move(bubble)})
                            .alignCross(side)
                            .looseFlexible();
    std::vector<SkeletonNode> cells;
    // The body is added once, between the two checks. An incoming row becomes avatar, gap, body
    // and an outgoing one body, gap, avatar.
    if (!outgoing) {
        cells.push_back(avatar());
        cells.push_back(gap(8 * f.w));
    }
    cells.push_back(std::move(body));
    if (outgoing) {
        cells.push_back(gap(8 * f.w));
        cells.push_back(avatar());
    }
    return run(std::move(cells))
        .alignCross(SkeletonAlign::Start)
        .alignMain(side)
        .below(12 * f.h)
        .named(outgoing ? QStringLiteral("outgoingRow") : QStringLiteral("incomingRow"));
}

// The activity box: 300 high whatever its rows need, without scrolling.
SkeletonNode activityBox(const Factors &f, qreal padding, qreal radius)
{
    // The frame is a border without a fill. Callers pass padding and radius already scaled, while
    // the height below is multiplied here.
    SkeletonDecoration frame;
    frame.border = QColor::fromRgba(kRecordLine);
    frame.borderWidths = insets(1);
    frame.corners = SkeletonCorners::all(radius);
    // Before scaling, a row takes 12 + 6 + 64 for heading, gap and bubble and 12 below, which is
    // 94, so the three need 282. Taller content would be cut off by clipped().
    return stack({activityRow(false, f), activityRow(true, f), activityRow(false, f)})
        .alignCross(SkeletonAlign::Stretch)
        .fixedHeight(300 * f.h)
        .inset(insets(padding))
        .decorated(frame)
        .clipped()
        .named(QStringLiteral("activityBox"));
}

// The three tabs, the first underlined in blue; the strip is 48 high.
SkeletonNode tabStrip(const Factors &f, qreal cornerRadius)
{
    // The width and height are multiplied here, but cornerRadius is used as given, so the caller
    // scales it if it should scale.
    const auto bar = [&](qreal width) { return whiteBox(14 * f.h, width * f.w, cornerRadius); };
    // Being equally flexible, the three tabs share the strip's width evenly, whatever the length
    // of their bars.
    const auto centred = [](std::vector<SkeletonNode> children) {
        return stack(std::move(children)).alignCross(SkeletonAlign::Center).flexible();
    };
    // The line sits inside the first tab's stack and so spans that tab only. The 48 stays fixed at
    // every scale; the bars, the gap and the line follow f.
    return run({centred({bar(70), gap(8 * f.h), lineAcross(QColor::fromRgba(kTabLine), 2 * f.h)}), centred({bar(75)}),
                centred({bar(90)})})
        .fixedHeight(48)
        .named(QStringLiteral("tabStrip"));
}

// Contact.

SkeletonNode contactDetail()
{
    const ScreenScale &s = ScreenScale::current();
    // The same scale in both forms: s for the sizes written here, f for the shared tab strip and
    // activity box.
    const Factors f = Factors::of(s);
    // Shapes of this skeleton have corners 6·r and 12·h below unless stated.
    const auto bar = [&](qreal h, std::optional<qreal> w) { return whiteBox(h, w, s.r(6)).below(s.h(12)); };
    // Without the margin of bar, for cells within a run and for places that set their own distance
    // below.
    const auto plain = [&](qreal h, std::optional<qreal> w) { return whiteBox(h, w, s.r(6)); };

    // In units of s.h the three bars beside the circle take 20 + 12 + 14 + 12 + 24 + 12 = 94,
    // which fits the fixed height of 100.
    std::vector<SkeletonNode> column{
        run({whiteCircle(s.r(80)), gap(s.w(12)),
             stack({bar(s.h(20), s.w(180)), bar(s.h(14), s.w(160)).alignSelf(SkeletonAlign::Center),
                    whiteBox(s.h(24), s.w(80), s.r(20)).below(s.h(12))})})
            .fixedHeight(s.h(100)),
        gap(s.h(16)),
        run({whiteBox(s.h(60), s.w(60), s.r(50)), gap(s.w(8)), whiteBox(s.h(60), s.w(60), s.r(50)), gap(s.w(8)),
             whiteBox(s.h(60), s.w(60), s.r(50)), gap(s.w(8)), whiteBox(s.h(60), s.w(60), s.r(50))})
            .alignMain(SkeletonAlign::Center),
        gap(s.h(24)),
        tabStrip(f, s.r(6)),
        gap(s.h(16)),
        plain(s.h(18), std::nullopt).below(s.h(16)).named(QStringLiteral("sectionTitle")),
        activityBox(f, s.r(12), s.r(8)),
        gap(s.h(16)),
        gap(s.h(24)),
        bar(18, std::nullopt).named(QStringLiteral("sectionTitle")),
        gap(s.h(12)),
    };
    for (int i = 0; i < 4; ++i) {
        // The label has a fixed width and the flexible value bar takes the rest of the row.
        column.push_back(run({plain(s.h(14), s.w(100)), gap(s.w(16)), plain(s.h(14), std::nullopt).flexible()})
                             .alignCross(SkeletonAlign::Start)
                             .below(s.h(12)));
    }
    return sweep(stack(std::move(column)).alignCross(SkeletonAlign::Stretch).inset(insets(s.w(16), s.h(16))),
                 kSmallScreenShimmer);
}

// Deal.

SkeletonNode dealDetail()
{
    const ScreenScale &s = ScreenScale::current();
    // The shared parts keep their written sizes on this page; only the outer insets and one gap go
    // through s.
    const Factors unscaled;
    const auto bar = [](qreal h, std::optional<qreal> w) { return whiteBox(h, w, 10); };
    const auto line = [] { return lineAcross(QColor::fromRgba(kRecordLine)); };

    SkeletonDecoration framed = SkeletonDecoration::filled(Qt::white, 4).withBorder(QColor::fromRgba(kRecordLine));
    SkeletonNode header = stack({bar(22, 160).below(8),
                                 wrap({bar(14, 100), bar(14, 110), bar(14, 105)}, 12, 6).alignMain(SkeletonAlign::Center),
                                 gap(12), shape(40, 112, framed)})
                              .alignCross(SkeletonAlign::Center)
                              .inset(insets(s.w(16), s.h(16)));

    // The distances around a line come from below(): the line itself has none, so two lines with
    // nothing between them would touch.
    std::vector<SkeletonNode> body{bar(18, 140).below(16), activityBox(unscaled, 12, 8), gap(s.h(16)), line().below(16),
                                   bar(18, 130).below(12), line(), line().below(16)};
    std::vector<SkeletonNode> pairs;
    // The first element names the pair type, and the plain braces after it are converted to that
    // type. The spring pushes the two bars to opposite ends of the row.
    for (auto [left, right] : {std::pair{90, 140}, {85, 135}, {95, 130}, {100, 110}}) {
        pairs.push_back(run({bar(14, left), spring(), bar(14, right)}).alignCross(SkeletonAlign::Start).below(16));
    }
    // This inset adds to that of the body, so at scale 1 the pairs start 16 + 16 = 32 from the
    // page's edge.
    body.push_back(stack(std::move(pairs)).alignCross(SkeletonAlign::Stretch).inset(insets(16)));

    // The header, tab strip and first line stay outside the body's inset, so the strip and the
    // line reach both page edges.
    return sweep(stack({std::move(header), tabStrip(unscaled, 10), line().below(16),
                        stack(std::move(body)).inset(insets(s.w(16)))})
                     .alignCross(SkeletonAlign::Stretch),
                 kSmallScreenShimmer);
}

// Business, team or partner.

SkeletonNode teamDetail()
{
    const ScreenScale &s = ScreenScale::current();
    // Centres one child at a time, so that the wide box and the item list in the same column are
    // not centred with the rest.
    const auto centred = [](SkeletonNode node) { return std::move(node).alignSelf(SkeletonAlign::Center); };
    std::vector<SkeletonNode> column{
        centred(whiteCircle(72)),
        gap(s.h(12)),
        centred(whiteBox(18, 180, 8).below(12)),
        centred(whiteBox(14, 140, 8).below(12)),
        gap(s.h(24)),
        centred(whiteBox(50, 100, 4).below(12)),
        gap(s.h(12)),
        whiteBox(60, std::nullopt, 12).below(12),
    };
    std::vector<SkeletonNode> items;
    for (int i = 0; i < 6; ++i) {
        const auto leftRounded = [](qreal width) {
            SkeletonDecoration look = SkeletonDecoration::filled(Qt::white);
            look.corners = SkeletonCorners::left(12);
            return shape(24, width, look).below(12);
        };
        // One item takes 24 + 12 twice plus gaps of 12 and 4, which is 88 at scale 1; the six
        // items take 528.
        items.push_back(stack({gap(s.h(12)), leftRounded(250), gap(s.h(4)), leftRounded(180)}).named(QStringLiteral("item")));
    }
    column.push_back(stack(std::move(items)).alignCross(SkeletonAlign::Stretch));
    return sweep(centredColumn(stack(std::move(column)), insets(0, 8, 0, 0), insets(s.w(8), s.h(8))), kGreyShimmer);
}

// Role.

SkeletonNode own(SkeletonNode node)
{
    // Gives a single shape its own sweep. Wrapping the whole role tree instead would make the card
    // border and the dividers shimmer as well.
    return sweep(std::move(node), kGreyShimmer);
}

// An outline without a fill. With 12 on each side a ring takes 22 + 24 = 46 of width, so the four
// of a row take 184.
SkeletonNode checkboxRing()
{
    SkeletonDecoration ring;
    ring.border = QColor::fromRgba(0xFFBDBDBD);
    ring.borderWidths = insets(2);
    ring.circle = true;
    return own(shape(22, 22, ring)).margins(insets(12, 0));
}

// The bar gets what the rings and the insets leave: in a row 300 wide, 300 - 32 - 184 = 84. The
// ring is taller than either bar and sets the height, so the header run is 14 + 22 + 14 = 50 high
// and the others 58.
SkeletonNode permissionRun(qreal vertical, qreal barHeight, const QString &name)
{
    return run({own(whiteBox(barHeight, std::nullopt, 4)).flexible(), checkboxRing(), checkboxRing(), checkboxRing(),
                checkboxRing()})
        .inset(insets(16, vertical))
        .named(name);
}

SkeletonNode roleDetail()
{
    const auto divider = [] { return lineAcross(QColor::fromRgba(kThemeDivider)).named(QStringLiteral("divider")); };
    std::vector<SkeletonNode> table{permissionRun(14, 14, QStringLiteral("headerRun")), divider()};
    for (int i = 0; i < 10; ++i) {
        // The header run already brought its divider, so the first row must not add another. With
        // the one before the final run, that makes eleven dividers between twelve runs.
        if (i > 0)
            table.push_back(divider());
        table.push_back(permissionRun(18, 15, QStringLiteral("permissionRun")));
    }
    table.push_back(divider());
    table.push_back(permissionRun(18, 15, QStringLiteral("finalRun")));

    SkeletonNode header = own(whiteBox(14, 100, 4));
    SkeletonDecoration roundOne = SkeletonDecoration::filled(Qt::white);
    roundOne.circle = true;
    // The zero inset lets the dividers reach the card's edges, and clipped() keeps the runs within
    // its rounded corners. The sizes on this page are not scaled.
    return stack({std::move(header), gap(8), own(whiteBox(18, 180, 4)), gap(24), own(whiteBox(14, 120, 4)), gap(10),
                  own(shape(18, 18, roundOne)), gap(20),
                  card(std::move(table), SkeletonDecoration::filled(Qt::white, 12).withBorder(QColor::fromRgba(0xFFE0E0E0)),
                       insets(0))
                      .alignCross(SkeletonAlign::Stretch)
                      .clipped()
                      .named(QStringLiteral("permissionTable"))})
        .inset(insets(16));
}

// Campaign.

SkeletonShadow softShadow()
{
    // An alpha of 13 out of 255 is about 5 percent.
    return {QColor(0, 0, 0, 13), QPointF(0, 2), 4};
}

// A line: a box with a soft shadow under a sweep of its own.
SkeletonNode campaignLine(qreal height, std::optional<qreal> width)
{
    // The height is used as given and the width too, so callers scale the width themselves, as in
    // s.w(120).
    SkeletonDecoration look = SkeletonDecoration::filled(Qt::white, 6);
    look.shadow = softShadow();
    return sweep(shape(height, width, look), kSmallScreenShimmer);
}

// At scale 1 a row is 4 + 14 + 4 = 22 high.
SkeletonNode kvRow()
{
    const ScreenScale &s = ScreenScale::current();
    return run({campaignLine(14, s.w(120)), gap(s.w(16)), campaignLine(14, std::nullopt).flexible()})
        .inset(insets(0, s.h(4)))
        .named(QStringLiteral("kvRow"));
}

// flexible() is set on the outer, swept node, because that is the one the surrounding run lays
// out. The tile has no width of its own and needs such a run.
SkeletonNode statTile()
{
    const ScreenScale &s = ScreenScale::current();
    SkeletonDecoration look = SkeletonDecoration::filled(Qt::white, s.r(8));
    look.shadow = softShadow();
    return sweep(shape(s.h(70), std::nullopt, look), kSmallScreenShimmer).flexible().named(QStringLiteral("statTile"));
}

// The cells share the width 3 : 2 : 2 after the gaps. At scale 1, a row 366 wide leaves 350, split
// into 150, 100 and 100.
SkeletonNode tableRow()
{
    const ScreenScale &s = ScreenScale::current();
    return run({campaignLine(14, std::nullopt).flexible(3), gap(s.w(8)), campaignLine(14, std::nullopt).flexible(2),
                gap(s.w(8)), campaignLine(14, std::nullopt).flexible(2)})
        .inset(insets(0, s.h(8)))
        .named(QStringLiteral("tableRow"));
}

// Expects titleWidth unscaled and scales it here. The margin below the title and the gap add up,
// so the first row starts 24 below it at scale 1.
SkeletonNode campaignCard(qreal titleWidth, std::vector<SkeletonNode> rows)
{
    const ScreenScale &s = ScreenScale::current();
    std::vector<SkeletonNode> children{campaignLine(18, s.w(titleWidth)).below(s.h(12)), gap(s.h(12))};
    for (SkeletonNode &row : rows)
        children.push_back(std::move(row));
    // The colour of kRecordLine at an alpha of 0.4 * 255 = 102.
    SkeletonDecoration look =
        SkeletonDecoration::filled(Qt::white, s.r(8)).withBorder(QColor(0xE2, 0xE8, 0xF0, qRound(0.4 * 255)));
    return card(std::move(children), look, insets(s.w(12)))
        .alignCross(SkeletonAlign::Stretch)
        .below(s.h(12))
        .named(QStringLiteral("card"));
}

// Each row is built afresh because callers move the nodes out of the result. A count of zero gives
// an empty list.
std::vector<SkeletonNode> kvRows(int count)
{
    std::vector<SkeletonNode> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(kvRow());
    return rows;
}

SkeletonNode campaignDetail()
{
    const ScreenScale &s = ScreenScale::current();
    // The tiles split what three gaps leave: at scale 1, a width of 344 gives (344 - 24) / 4 = 80
    // each.
    std::vector<SkeletonNode> stats{run({statTile(), gap(s.w(8)), statTile(), gap(s.w(8)), statTile(), gap(s.w(8)),
                                         statTile()}),
                                    gap(s.h(12))};
    // The loop keeps the returned vector alive until it ends, so moving out of its rows is valid.
    for (SkeletonNode &row : kvRows(3))
        stats.push_back(std::move(row));
    // No sweep goes around this stack, since each line and tile already has one.
    return stack({campaignLine(24, s.w(200)).below(s.h(12)), gap(s.h(12)), campaignCard(120, kvRows(6)),
                  campaignCard(100, kvRows(3)), campaignCard(90, std::move(stats)),
                  campaignCard(100, {tableRow(), tableRow(), tableRow()})})
        .alignCross(SkeletonAlign::Stretch)
        .inset(insets(s.w(16), s.h(12)));
}

SkeletonNode campaignSection()
{
    const ScreenScale &s = ScreenScale::current();
    // Unlike campaignLine this has no shadow, and its height is not scaled.
    const auto line = [](qreal h, qreal w) { return sweep(whiteBox(h, w, 6), kSmallScreenShimmer); };
    SkeletonDecoration round = SkeletonDecoration::filled(Qt::white);
    round.circle = true;
    // The circle and the two lines have separate sweeps, which leaves the card and its border
    // still.
    return card({run({sweep(shape(48, 48, round), kSmallScreenShimmer), gap(s.w(12)),
                      stack({line(18, s.w(140)), gap(s.h(8)), line(12, s.w(200))}).flexible()})
                     .alignCross(SkeletonAlign::Start)},
                SkeletonDecoration::filled(Qt::white, s.r(12)).withBorder(QColor::fromRgba(kRecordLine)),
                insets(s.w(16)))
        .alignCross(SkeletonAlign::Stretch);
}

// Template preview.

SkeletonNode previewSection(std::vector<SkeletonNode> content)
{
    // Takes the content by value and moves its nodes behind a line and a gap. The title run and
    // the body have separate insets, the body's being horizontal only.
    const ScreenScale &s = ScreenScale::current();
    std::vector<SkeletonNode> body{lineAcross(Qt::white), gap(s.h(16))};
    for (SkeletonNode &node : content)
        body.push_back(std::move(node));
    return stack({run({whiteBox(18, 160, 6), spring(), whiteBox(18, 18, 6)}).inset(insets(s.w(16), s.h(14))),
                  stack(std::move(body)).inset(insets(s.w(16), 0))})
        .alignCross(SkeletonAlign::Stretch)
        .named(QStringLiteral("section"));
}

SkeletonNode templatePreview()
{
    const ScreenScale &s = ScreenScale::current();
    // Shapes have corners 6 and 12·h below unless stated.
    const auto bar = [&](qreal h, std::optional<qreal> w) { return whiteBox(h, w, 6).below(s.h(12)); };

    std::vector<SkeletonNode> fields;
    for (auto [label, value] : {std::pair{110, 220}, {70, 100}, {70, 120}, {100, 160}, {90, 130}}) {
        // Puts the gap between fields, not before the first. At scale 1 a field takes 14 + 12 + 18
        // + 12 = 56, so labels are 66 apart.
        if (!fields.empty())
            fields.push_back(gap(s.h(10)));
        fields.push_back(bar(14, label));
        fields.push_back(bar(18, value));
    }

    std::vector<SkeletonNode> chips;
    for (qreal width : {70, 80, 72, 88, 110, 64, 96}) {
        chips.push_back(shape(28, width, SkeletonDecoration::filled(Qt::white, 16).withBorder(Qt::white, 0.5))
                            .named(QStringLiteral("chip")));
    }
    // The chips break into lines by the width available. At scale 1 and 340 wide, the first four
    // take 310 + 24 = 334, and the other three go to a second line.
    std::vector<SkeletonNode> tags{gap(s.h(4)), wrap(std::move(chips), s.w(8), s.h(8)), gap(s.h(8))};

    // Has no margin below, unlike bar, so the gap alone separates the two check rows.
    const auto checkRow = [&](qreal width) {
        return run({whiteBox(12, 12, 6), gap(s.w(8)), whiteBox(14, width, 6)});
    };
    // The bars of height 1 are dividers. The margin of a bar and the gap after it leave 24 above
    // and below each one at scale 1.
    std::vector<SkeletonNode> message{bar(14, 60), gap(s.h(8)), bar(16, 260), bar(14, 200), gap(s.h(12)),
                                      bar(1, std::nullopt), gap(s.h(12)), bar(14, 40), gap(s.h(8)), bar(14, 280),
                                      bar(14, 280), bar(14, 240), bar(14, 200), gap(s.h(12)), bar(1, std::nullopt),
                                      gap(s.h(12)), bar(14, 60), gap(s.h(8)), checkRow(120), gap(s.h(8)), checkRow(160)};

    SkeletonNode sections = stack({previewSection(std::move(fields)), gap(s.h(8)), previewSection(std::move(tags)),
                                   gap(s.h(8)), previewSection(std::move(message)), gap(s.h(24))});
    return sweep(centredColumn(std::move(sections), insets(s.w(8), 0), insets(0, s.h(12))), kSmallScreenShimmer);
}

// WhatsApp chat.

SkeletonNode whatsAppChat()
{
    const ScreenScale &s = ScreenScale::current();
    struct Bubble {
        bool outgoing;
        qreal height;
        qreal width;
    };
    // From the bottom of the list up.
    static constexpr Bubble kBubbles[] = {{true, 56, 220},  {false, 64, 260}, {true, 48, 180}, {false, 56, 220},
                                          {false, 48, 180}, {true, 64, 260},  {true, 56, 220}};
    std::vector<SkeletonNode> bubbles;
    // Walks the table backwards because the stack is filled from the top: the last entry becomes
    // the top bubble and the first one the bottom bubble.
    for (auto it = std::rbegin(kBubbles); it != std::rend(kBubbles); ++it) {
        bubbles.push_back(whiteBox(s.h(it->height), s.w(it->width), 12)
                              .margins(insets(s.w(12), s.h(8)))
                              .alignSelf(it->outgoing ? SkeletonAlign::End : SkeletonAlign::Start)
                              .named(it->outgoing ? QStringLiteral("outgoing") : QStringLiteral("incoming")));
    }
    // Filling the height and aligning to the end keeps the bubbles at the bottom of a tall view.
    // At scale 1 they take 392 plus 7 * 16 for margins and 32 for the inset, 536 in all; any
    // height beyond that stays empty at the top.
    return sweep(stack(std::move(bubbles))
                     .fullWidth()
                     .alignMain(SkeletonAlign::End)
                     .inset(insets(0, s.h(16)))
                     .fillingHeight(),
                 kGreyShimmer);
}

// Lead-capture form.

SkeletonNode contactForm()
{
    const ScreenScale &s = ScreenScale::current();
    // The 8 below each box is fixed, while the gap between fields is scaled.
    const auto box = [](qreal h, std::optional<qreal> w) { return whiteBox(h, w, 8).below(8); };
    std::vector<SkeletonNode> fields;
    for (int i = 0; i < 4; ++i) {
        fields.push_back(box(24, 100));
        fields.push_back(box(56, std::nullopt).named(QStringLiteral("field")));
        fields.push_back(gap(s.h(16)));
    }
    // The last label and box stay out of the loop, as the box is larger and no gap follows it.
    fields.push_back(box(24, 100));
    fields.push_back(box(200, std::nullopt));
    return sweep(stack(std::move(fields)).inset(insets(s.w(16), s.h(16))), kGreyShimmer);
}

} // namespace

// The base receives a finished tree, not the function that builds it, so its sizes are those of
// the scale at this moment.
ContactDetailShimmer::ContactDetailShimmer(QWidget *parent)
    : SkeletonScrollView(contactDetail(), parent)
{
}

DealDetailShimmer::DealDetailShimmer(QWidget *parent)
    : SkeletonScrollView(dealDetail(), parent)
{
}

TeamDetailShimmer::TeamDetailShimmer(QWidget *parent)
    : SkeletonScrollView(teamDetail(), parent)
{
}

RoleDetailShimmer::RoleDetailShimmer(QWidget *parent)
    : SkeletonScrollView(roleDetail(), parent)
{
}

CampaignDetailShimmer::CampaignDetailShimmer(QWidget *parent)
    : SkeletonScrollView(campaignDetail(), parent)
{
}

// The one placeholder here on SkeletonView, which does not scroll by itself; the others use
// SkeletonScrollView.
CampaignSectionShimmer::CampaignSectionShimmer(QWidget *parent)
    : SkeletonView(campaignSection(), parent)
{
}

TemplatePreviewShimmer::TemplatePreviewShimmer(QWidget *parent)
    : SkeletonScrollView(templatePreview(), parent)
{
}

WhatsAppChatShimmer::WhatsAppChatShimmer(QWidget *parent)
    : SkeletonScrollView(whatsAppChat(), parent)
{
}

ContactFormShimmer::ContactFormShimmer(QWidget *parent)
    : SkeletonScrollView(contactForm(), parent)
{
}
