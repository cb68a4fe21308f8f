#pragma once
// The top bars of the small-screen pages: the standard bar with its
// secondary and transparent forms, and the two collapsing headers of
// scrolling detail pages.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QAbstractScrollArea;
class QLabel;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;
class OverscrollStretch;

// Closes the page `from` stands in: its entry of the desktop page stack when
// it is the top one there, else the top route.
void closeCurrentPage(QWidget *from);

// The frame of a small-screen list page on light grey (#F7F7F7): the bar with
// `title` and a back arrow at the top of `outer`, and a scroll area whose
// content widget is named `contentName` and painted the same grey. The caller
// lays out `content`, gives it to `scroll` and places the scroll area.
struct GreyScrollPage {
    QVBoxLayout *outer = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *content = nullptr;
};
GreyScrollPage buildGreyScrollPage(QWidget *page, const QString &title, const QString &contentName);

// The named values of CustomAppBar::secondary and CustomAppBar::transparent.
struct SecondaryAppBarOptions {
    QList<QWidget *> actions;
    bool centerTitle = true;
    qreal elevation = 1.0;
    std::function<void()> onBackPressed;
    bool showBackButton = false;
};

struct TransparentAppBarOptions {
    QList<QWidget *> actions;
    bool centerTitle = true;
    QWidget *leading = nullptr;
    bool showBackButton = false;
    QColor textColor = Qt::white;
    QString title;
};

// A 56 high, full-width bar: a leading control (given, or a back arrow),
// the title in dark grey (18, medium) and the actions at the right.
class CustomAppBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    struct Params {
        QString title;
        bool showBackButton = false;
        QList<QWidget *> actions;               // the bar takes them over
        QWidget *leading = nullptr;             // replaces the back arrow
        std::function<void()> onBackPressed;    // none: closeCurrentPage
        QColor backgroundColor = Qt::white;
        std::optional<QColor> textColor;        // the icons' colour
        QColor backArrowColor{0x1E, 0x9B, 0xE1};
        std::optional<qreal> elevation;         // none: 0.5
        bool centerTitle = true;
        QWidget *bottom = nullptr;              // a strip under the bar
        bool shadow = true;                     // false: flat, whatever the elevation
    };

    explicit CustomAppBar(Params params, QWidget *parent = nullptr);

    using SecondaryOptions = SecondaryAppBarOptions;
    // A white bar with dark icons and its shadow.
    static CustomAppBar *secondary(const QString &title, SecondaryOptions options = {}, QWidget *parent = nullptr);

    using TransparentOptions = TransparentAppBarOptions;
    // A see-through bar without elevation.
    static CustomAppBar *transparent(TransparentOptions options = {}, QWidget *parent = nullptr);

    // The colour of the bar's icons: the text colour when given, else dark on
    // a light background (relative luminance above 0.5) and white on a dark
    // one; a transparent bar judges the page's background.
    QColor iconColor() const;
    qreal effectiveElevation() const;
    QString title() const { return m_params.title; }
    // For a page whose title follows its state (a count, a step).
    void setTitle(const QString &title);
    QLabel *titleLabel() const { return m_title; }
    // The title as drawn: cut with "…" when the bar leaves it too little
    // room (the whole title is then the label's tooltip).
    QString shownTitle() const;
    QWidget *leadingControl() const { return m_leading; }
    QAbstractButton *backButton() const { return m_back; }

    static qreal relativeLuminance(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Params m_params;
    QLabel *m_title = nullptr;
    QWidget *m_leading = nullptr;
    QAbstractButton *m_back = nullptr;
};

// How far a collapsing header is open: (height − 56) / (expanded − 56),
// kept in 0 … 1 (1 fully open).
qreal collapseRatio(qreal currentHeight, qreal expandedHeight);
// A title of more than 15 characters cut to its first 15 and "...".
QString collapsedTitle(const QString &title);

// The base of the two collapsing headers: as tall as the page's scroll
// position leaves it, between 56 and the expanded height, pinned on top.
class CollapsingHeader : public QWidget
{
    Q_OBJECT
public:
    CollapsingHeader(qreal expandedHeight, QWidget *content, std::function<void()> onBack,
                     const QList<QWidget *> &actions, QWidget *parent = nullptr);

    // Follows a scrolling page: the header shrinks as it scrolls down, on a
    // short page (of the areas given here or to zoomOnOverscroll) only as far
    // as the page's range can spare, so the end stays in reach and holds.
    void followScroll(QScrollBar *bar);
    void setScrollOffset(qreal offset);
    // Zooms the content while `area` is pulled down past its top: the open
    // header grows by the pull and its content scales with it, and both
    // spring back when the pull lets go. A page gives each of its scroll
    // areas (one per tab) once per header; a header built anew is given
    // them again, and the old one's following ends with it.
    void zoomOnOverscroll(QAbstractScrollArea *area);
    void setStretch(qreal stretch);
    qreal stretch() const { return m_stretch; }
    // The content's scale now: 1 at rest, more while over-scrolled.
    qreal contentZoom() const;

    qreal expandedHeight() const { return m_expanded; }
    qreal ratio() const { return collapseRatio(height(), m_expanded); }
    QWidget *content() const { return m_content; }
    QAbstractButton *backButton() const { return m_back; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    virtual void ratioChanged(qreal t) = 0;
    QWidget *toolbar() const { return m_toolbar; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A scroll area the header follows, with the header's height as it was
    // laid out when the area's view last changed height.
    struct Followed {
        QPointer<QAbstractScrollArea> area;
        int laidOutHeight = -1;
    };
    void follow(QAbstractScrollArea *area);
    qreal collapseAllowed() const;
    void updateHeight();

    qreal m_expanded;
    QWidget *m_content;
    QWidget *m_toolbar;
    QAbstractButton *m_back;
    qreal m_offset = 0;
    qreal m_stretch = 0;
    QList<QPointer<OverscrollStretch>> m_stretches;
    QList<Followed> m_followed;
};

// The header of the lead, deal and company detail pages: the content fills
// the open area; past half collapsed the short title shows, centred.
class CustomSliverAppBar : public CollapsingHeader
{
    Q_OBJECT
public:
    CustomSliverAppBar(const QString &title, qreal expandedHeight, QWidget *headerContent,
                       const QList<QWidget *> &actions, std::function<void()> onBack, QWidget *parent = nullptr);

    bool showsTitle() const;
    QString shownTitle() const;

protected:
    void ratioChanged(qreal t) override;

private:
    QLabel *m_title = nullptr;
};

// The header of the contact profile: past half collapsed a compact row with
// the avatar, the short name (and a verified mark) over the e-mail; the
// content fades with the collapse.
class ExpandedCustomAppBar : public CollapsingHeader
{
    Q_OBJECT
public:
    struct Person {
        QString name;
        QString imageUrl;
        QString email;
        bool verified = false;
    };

    ExpandedCustomAppBar(Person person, qreal expandedHeight, QWidget *headerContent,
                         const QList<QWidget *> &actions, std::function<void()> onBack, QWidget *parent = nullptr);

    bool showsTitle() const;
    QString shownName() const;
    qreal contentOpacity() const;

protected:
    void ratioChanged(qreal t) override;

private:
    Person m_person;
    QWidget *m_titleRow = nullptr;
    QLabel *m_name = nullptr;
    qreal m_opacity = 1.0;
};
