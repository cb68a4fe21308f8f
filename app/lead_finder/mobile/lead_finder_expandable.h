#pragma once

// The folding cards of the lead finder's ICP mode: a white bordered card
// whose header (an optional icon, the title, a blue count line, a chevron)
// folds a divider and the card's parts in and out. Cards start open.

#include <QAbstractButton>
#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

// A frame that runs its action on a click anywhere on it; controls inside
// keep their own clicks.
class LeadFinderTapFrame : public QFrame
{
    Q_OBJECT
public:
    explicit LeadFinderTapFrame(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// An on/off switch: a checkable button drawn as a rounded track, blue when on.
class LeadFinderSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit LeadFinderSwitch(bool on = false, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {44, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

class LeadFinderExpandable : public QFrame
{
    Q_OBJECT
public:
    // "1 filter", "3 filters", then the suffix (" applied" or nothing).
    static QString filterCount(int count, const QString &suffix = QString());

    // `icon`: one of the application's pictures ("company.svg"), or none.
    LeadFinderExpandable(const QString &title, const QString &icon, QString countSuffix, QWidget *parent = nullptr);

    void addPart(QWidget *part);
    // Shown in small grey type, while open, when the card has no parts.
    void setEmptyText(const QString &text);
    // The count line, absent at 0.
    void setCount(int count);
    QString countText() const;
    QString title() const;

    bool isExpanded() const { return m_expanded; }
    void toggle();
    // The chevron's turn: 0 pointing down, 1 pointing up.
    qreal chevronTurn() const { return m_turn; }
    QWidget *header() const { return m_header; }

private:
    void refresh();

    QString m_suffix;
    bool m_expanded = true;
    qreal m_turn = 1;
    QWidget *m_header = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_chevron = nullptr;
    QWidget *m_divider = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_parts = nullptr;
    QLabel *m_empty = nullptr;
    int m_partCount = 0;
    QVariantAnimation *m_turning = nullptr;
};

// A chip of the lead finder's forms: the text in its colour on that colour
// at 10 % with a border at 40 %, fully rounded; with a close mark when it
// has a remove action.
QWidget *leadFinderChip(const QString &text, const QColor &color, std::function<void()> onRemove = {});
