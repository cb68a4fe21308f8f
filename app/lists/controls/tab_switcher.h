#pragma once
// The in-page tab choices of the small-screen pages: the segmented switchers
// bound to an observable position or label, and the row of pill-shaped tab
// buttons over a tab selection.

#include "app/ui_kit/widgets/painted_text_button.h"
#include "platform/rx/rx.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;
class QVariantAnimation;

// One segment of a switcher.
class TabSegment : public PaintedTextButton
{
    Q_OBJECT
public:
    TabSegment(const QString &label, qreal height, qreal fontSize, qreal radius, QWidget *parent = nullptr);
    void setSelectedLook(bool selected, bool accent);
    bool isSelectedLook() const { return m_selected; }
    QColor labelColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_height;
    qreal m_radius;
    bool m_selected = false;
    bool m_accent = false;
};

// A light grey track with one segment per label. A segment is selected when
// the observable position equals its index; without a position, when the
// observable label equals its label. A tap writes both that are given, then
// calls the change handler. Sizes are design units, scaled.
class TabSwitcher : public QWidget
{
    Q_OBJECT
public:
    struct Params {
        QStringList labels;
        platform::Rx<int> *index = nullptr;
        platform::Rx<QString> *label = nullptr;
        std::function<void(int index, const QString &label)> onChanged;
        qreal trackHeight = 48;
        qreal segmentHeight = 40;
        qreal fontSize = 14;
        bool stretch = false; // share the full width equally
        bool accent = false;  // the selected label in the accent blue
        qreal radius = 8;
    };

    explicit TabSwitcher(Params params, QWidget *parent = nullptr);

    int selectedIndex() const; // -1 when none
    TabSegment *segment(int index) const;
    int count() const { return int(m_segments.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void select(int index);
    void refresh();

    Params m_params;
    QList<TabSegment *> m_segments;
};

// The switcher of fixed segments (40 high, font 14) that always shares the
// full width; its corner radius rounds the track and the segments.
class CommonTabSwitcher : public TabSwitcher
{
    Q_OBJECT
public:
    struct Params {
        QStringList labels;
        platform::Rx<int> *index = nullptr;
        platform::Rx<QString> *label = nullptr;
        qreal trackHeight = 48;
        bool stretch = true;
        bool accent = false;
        qreal radius = 8;
    };

    explicit CommonTabSwitcher(Params params, QWidget *parent = nullptr);

private:
    static TabSwitcher::Params toSwitcher(const Params &params);
};

// One pill of the tab bar.
class TabPill : public PaintedTextButton
{
    Q_OBJECT
public:
    TabPill(const QString &label, QWidget *parent = nullptr);
    void setSelectedLook(bool selected, bool animate);
    bool isSelectedLook() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
    qreal m_fill = 0; // 0 plain … 1 selected
    QVariantAnimation *m_animation = nullptr;
};

// A full-width white strip with a sideways-scrolling row of pill-shaped tab
// buttons over a tab selection (the page's, or its own when none is given).
// A tap moves the selection, then calls the tap handler with the position;
// the selected pill is scrolled into view, however the selection moved.
class AppTabBarCommonWidget : public QWidget
{
    Q_OBJECT
public:
    AppTabBarCommonWidget(const QStringList &tabs, std::function<void(int)> onTap,
                          platform::Rx<int> *tabController = nullptr, QWidget *parent = nullptr);

    int currentIndex() const;
    // Moves the selection to `index` as a tap would, without calling the tap
    // handler: for a page that shows a tab itself.
    void select(int index);
    TabPill *pill(int index) const;
    int count() const { return int(m_pills.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh(bool animate);
    void keepCurrentInView();

    std::function<void(int)> m_onTap;
    platform::Rx<int> *m_external = nullptr;
    platform::Rx<int> m_own{0};
    QList<TabPill *> m_pills;
    QScrollArea *m_scroll = nullptr;
};
