#pragma once
#include "app/ui_kit/skeletons/skeleton_node.h"

#include <QWidget>

class SkeletonScrollView;

// The desktop table skeleton: a header strip and `rowCount` row strips (the
// table's page size) in a list that scrolls inside a white card. `embedded`
// is true when it sits inside the showing page's table frame: it then fills
// its slot without margin, border or rounded corners; otherwise it stands 24
// in from the sides in a bordered card with corners 8.
class DtListShimmer : public QWidget
{
    Q_OBJECT
public:
    explicit DtListShimmer(int rowCount, bool embedded = true, QWidget *parent = nullptr);

    int rowCount() const { return m_rowCount; }
    // A new page size: as many row strips as the page will show.
    void setRowCount(int rowCount);
    bool isEmbedded() const { return m_embedded; }
    SkeletonScrollView *list() const { return m_list; }

private:
    QWidget *makeCard();

    int m_rowCount;
    bool m_embedded;
    SkeletonScrollView *m_list = nullptr;
    QWidget *m_frame = nullptr;
};

// The strips the LinkedIn leads table skeleton shares with DtListShimmer.
SkeletonNode dtHeaderLabels();           // the six labels, each followed by 20
SkeletonNode dtRowStrip(const QString &name = QStringLiteral("rowStrip"));
