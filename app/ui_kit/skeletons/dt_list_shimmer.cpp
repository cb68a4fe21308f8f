/*
 * Shows a loading table: a header band and m_rowCount rows under one sweep, in a scrolling list
 * inside a card frame. makeCard builds all of this from m_rowCount and m_embedded, so both must be
 * set before it runs. The constructor puts the first frame into the layout, and setRowCount swaps
 * in a newly built one.
 */
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/skeleton_rules.h"
#include "app/ui_kit/skeletons/skeleton_view.h"

#include <QVBoxLayout>

namespace {

constexpr int kSideMargin = 24;

SkeletonNode checkbox()
{
    return shimmerBox(18, 18, 2);
}

SkeletonNode headerStrip()
{
    // Filled and inside the sweep, the strip and its labels read as one band.
    return run({checkbox(), gap(12), dtHeaderLabels()})
        .fixedHeight(36)
        .inset(insets(16, 0))
        .decorated(SkeletonDecoration::filled(QColor::fromRgba(0xFFF8F9FA)))
        .named(QStringLiteral("headerStrip"));
}

} // namespace

SkeletonNode dtHeaderLabels()
{
    // A gap follows the last label too, and hugging() keeps the run as wide as its content.
    std::vector<SkeletonNode> labels;
    for (int i = 0; i < 6; ++i) {
        labels.push_back(shimmerBox(10, dtHeaderLabelWidth(i)).named(QStringLiteral("headerLabel")));
        labels.push_back(gap(20));
    }
    return run(std::move(labels)).hugging();
}

SkeletonNode dtRowStrip(const QString &name)
{
    // Only the bottom edge has a width, so stacked rows are parted by single lines.
    SkeletonDecoration bottomLine;
    bottomLine.border = QColor::fromRgba(0xFFF0F2F5);
    bottomLine.borderWidths = QMarginsF(0, 0, 0, 1);
    // The circle of 36 and the inset of 10 above and below make up the height of 56.
    return run({checkbox(), gap(12), shimmerCircle(36), gap(10),
                stack({shimmerBox(12, 130), gap(6), shimmerBox(10, 160)}).fixedWidth(180), gap(24),
                shimmerBox(14, 80), gap(30), shimmerBox(22, 90), gap(30), shimmerBox(14, 110), gap(30),
                shimmerBox(14, 120), gap(30), shimmerBox(22, 70)})
        .fixedHeight(56)
        .inset(insets(16, 10))
        .decorated(bottomLine)
        .named(name);
}

DtListShimmer::DtListShimmer(int rowCount, bool embedded, QWidget *parent)
    : QWidget(parent)
    , m_rowCount(std::max(rowCount, 0))
    , m_embedded(embedded)
{
    auto *layout = new QVBoxLayout(this);
    const int side = embedded ? 0 : kSideMargin;
    layout->setContentsMargins(side, 0, side, 0);
    m_frame = makeCard();
    layout->addWidget(m_frame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QWidget *DtListShimmer::makeCard()
{
    std::vector<SkeletonNode> strips;
    strips.push_back(headerStrip());
    for (int i = 0; i < m_rowCount; ++i)
        strips.push_back(dtRowStrip());
    // Points m_list at the new list on each call, along with the frame returned.
    m_list = new SkeletonScrollView(sweep(stack(std::move(strips)).alignCross(SkeletonAlign::Stretch), kDesktopShimmer));

    SkeletonDecoration style = SkeletonDecoration::filled(Qt::white);
    // An embedded list gets neither border nor rounded corners.
    if (!m_embedded)
        style = SkeletonDecoration::filled(Qt::white, 8).withBorder(QColor::fromRgba(0xFFE2E8F0));
    return new SkeletonCardFrame(style, m_list, this);
}

void DtListShimmer::setRowCount(int rowCount)
{
    rowCount = std::max(rowCount, 0);
    if (rowCount == m_rowCount)
        return;
    // Stored first because makeCard reads it.
    m_rowCount = rowCount;
    QWidget *was = m_frame;
    m_frame = makeCard();
    layout()->replaceWidget(was, m_frame);
    // Hidden at once, since deleteLater() removes the old frame only when the event loop runs
    // again.
    was->hide();
    was->deleteLater();
}
