#pragma once
#include "app/ui_kit/skeletons/skeleton_view.h"

// Small-screen placeholders of the company, partner and business lists and
// of the invoices screen. Sizes follow the screen-size scaling in force when
// they are built.

// `itemCount` tiles (10 at every use) in a scrolling list, with a divider
// between neighbouring tiles.
class ContactsCompaniesListShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit ContactsCompaniesListShimmer(int itemCount, QWidget *parent = nullptr);
};

// The invoice statistics placeholder: four cards in a 2 × 2 grid.
class InvoiceKpiShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit InvoiceKpiShimmer(QWidget *parent = nullptr);
};

// `itemCount` invoice cards (6 at every use) in a scrolling list.
class InvoiceListShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit InvoiceListShimmer(int itemCount, QWidget *parent = nullptr);
};

// One list tile of ContactsCompaniesListShimmer and FooterTwoLineShimmer, and
// the divider between tiles.
SkeletonNode listTileSkeleton();
SkeletonNode listTileDivider();
