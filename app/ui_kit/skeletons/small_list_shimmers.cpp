/*
 * Assembles small-screen loading placeholders as trees of skeleton nodes and passes each finished
 * tree to a view base class. The builders nest: boxes form tiles or cards, these fill a stack, and
 * one sweep wraps the whole stack rather than each item. The constructors pass a node, not a
 * width-based builder, so the sizes read from ScreenScale::current() stay as they were at
 * construction.
 */
#include "app/ui_kit/skeletons/small_list_shimmers.h"

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"

namespace {

// Three items give tile, divider, tile, divider, tile and the closing gap; a count of zero or less
// leaves only the gap.
SkeletonNode contactsCompaniesList(int itemCount)
{
    const ScreenScale &s = ScreenScale::current();
    std::vector<SkeletonNode> rows;
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0)
            rows.push_back(listTileDivider());
        rows.push_back(listTileSkeleton());
    }
    rows.push_back(gap(s.h(16)));
    return sweep(stack(std::move(rows)).alignCross(SkeletonAlign::Stretch), kSmallScreenShimmer);
}

SkeletonNode kpiSkeleton()
{
    const ScreenScale &s = ScreenScale::current();
    return card({whiteBox(12, s.w(80), 4), gap(s.h(8)), whiteBox(22, s.w(100), 4), gap(s.h(6)),
                 whiteBox(10, s.w(60), 4)},
                SkeletonDecoration::filled(Qt::white, s.r(12)), insets(s.r(14)))
        .named(QStringLiteral("kpiCard"));
}

SkeletonNode invoiceKpi()
{
    const ScreenScale &s = ScreenScale::current();
    const auto pair = [&] { return run({kpiSkeleton().flexible(), gap(s.w(24)), kpiSkeleton().flexible()}); };
    // The inset goes around the sweep here, which leaves the margin out of the swept node;
    // invoiceList insets its stack first and so has the margin inside the sweep.
    return stack({sweep(stack({pair(), gap(s.h(12)), pair()}).alignCross(SkeletonAlign::Stretch), kSmallScreenShimmer)})
        .alignCross(SkeletonAlign::Stretch)
        .inset(insets(s.w(16), s.h(16), s.w(16), s.h(4)));
}

// Each card brings its own spacing through below(), so invoiceList adds no gap nodes, and the last
// card carries the same spacing as the rest.
SkeletonNode invoiceCard()
{
    const ScreenScale &s = ScreenScale::current();
    return card({run({whiteBox(12, s.w(80), 6), spring(), whiteBox(16, s.w(70), 6)}), gap(s.h(10)),
                 whiteBox(16, s.w(160), 6), gap(s.h(10)),
                 run({whiteBox(22, s.w(100), 4), spring(), whiteBox(12, s.w(120), 6)})},
                SkeletonDecoration::filled(Qt::white, s.r(8)), insets(s.w(12), s.h(12)))
        .below(s.h(12))
        .named(QStringLiteral("invoiceCard"));
}

SkeletonNode invoiceList(int itemCount)
{
    const ScreenScale &s = ScreenScale::current();
    std::vector<SkeletonNode> cards;
    for (int i = 0; i < itemCount; ++i)
        cards.push_back(invoiceCard());
    return sweep(stack(std::move(cards))
                     .alignCross(SkeletonAlign::Stretch)
                     .inset(insets(s.w(16), s.h(16), s.w(16), 0)),
                 kSmallScreenShimmer);
}

} // namespace

// The text boxes sit in a flexible stack, while the trailing box keeps its unscaled size of 24 at
// any screen scale.
SkeletonNode listTileSkeleton()
{
    const ScreenScale &s = ScreenScale::current();
    return run({stack({whiteBox(18, s.w(220), 6), gap(s.h(16)), whiteBox(12, s.w(260), 6)}).flexible(), gap(s.w(12)),
                whiteBox(24, 24, 6)})
        .alignCross(SkeletonAlign::Start)
        .inset(insets(s.w(16), s.h(8)))
        .named(QStringLiteral("tile"));
}

SkeletonNode listTileDivider()
{
    const ScreenScale &s = ScreenScale::current();
    return lineAcross(QColor::fromRgba(0xFFD5D5D5)).margins(insets(s.w(16), 0)).named(QStringLiteral("divider"));
}

ContactsCompaniesListShimmer::ContactsCompaniesListShimmer(int itemCount, QWidget *parent)
    : SkeletonScrollView(contactsCompaniesList(itemCount), parent)
{
}

InvoiceKpiShimmer::InvoiceKpiShimmer(QWidget *parent)
    : SkeletonView(invoiceKpi(), parent)
{
}

InvoiceListShimmer::InvoiceListShimmer(int itemCount, QWidget *parent)
    : SkeletonScrollView(invoiceList(itemCount), parent)
{
}
