#include "app/ui_kit/skeletons/footer_two_line_shimmer.h"

#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"

FooterTwoLineShimmer::FooterTwoLineShimmer(QWidget *parent)
    : SkeletonView(sweep(stack({listTileSkeleton(), listTileDivider(), listTileSkeleton()})
                             .alignCross(SkeletonAlign::Stretch),
                         kSmallScreenShimmer),
                   parent)
{
}

// Compiled here rather than with the rest of the library's meta-objects, so
// the class is linked only where it is used.
#include "moc_footer_two_line_shimmer.cpp"
