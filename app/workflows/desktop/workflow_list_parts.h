#pragma once

// The pieces of the desktop workflow list: the leading icon chosen by
// keyword, the status badge and switch, the flow preview, the responsive
// grid and the age text.

#include <QAbstractButton>
#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// ---- Leading icon -------------------------------------------------------------

enum class WorkflowIconKind { email, task, deal, notification, chat, contact, campaign, bolt };

struct WorkflowIconSpec
{
    WorkflowIconKind kind;
    QColor background;
    QColor icon;
};

// The first keyword row whose keyword is contained in name + " " +
// description (lower-cased, plain substring) decides; the bolt otherwise.
WorkflowIconSpec workflowIconSpec(const QString &name, const QString &description);
QString workflowIconName(WorkflowIconKind kind);

class WorkflowLeadingIcon : public QWidget
{
    Q_OBJECT
public:
    WorkflowLeadingIcon(const QString &name, const QString &description, QWidget *parent = nullptr);
    WorkflowIconKind kind() const { return m_spec.kind; }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WorkflowIconSpec m_spec;
};

// ---- Status ---------------------------------------------------------------------

class WorkflowStatusBadge : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowStatusBadge(const QString &status, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    void setStatus(const QString &status);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QColor m_background;
    QColor m_text;
};

// The drawn switch: a rounded track, blue when on, with a white knob that
// slides over 160 ms.
class WorkflowMiniSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowMiniSwitch(bool on, QWidget *parent = nullptr);
    bool isOn() const { return m_on; }
    void setOn(bool on);
    // The track's colour while on (blue unless set).
    void setOnColor(const QColor &color);
    QColor onColor() const { return m_onColor; }
    // Where the knob stands: 0 at the left end (off), 1 at the right (on).
    qreal position() const { return m_position; }
    QSize sizeHint() const override { return {30, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on;
    qreal m_position;
    QColor m_onColor{0x21, 0x96, 0xF3};
    QVariantAnimation *m_slide = nullptr;
};

// "Running" (on), "Paused" (off) or the inert "Not deployed" of a draft,
// which lets its clicks through to the card or row below.
class WorkflowStatusToggle : public QAbstractButton
{
    Q_OBJECT
public:
    explicit WorkflowStatusToggle(const QString &status, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    bool isInert() const { return m_inert; }
    bool isOn() const;
    // A new status slides the switch over and changes the label.
    void setStatus(const QString &status);
    WorkflowMiniSwitch *miniSwitch() const { return m_switch; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WorkflowMiniSwitch *m_switch;
    QString m_label;
    QColor m_color;
    bool m_inert;
};

// ---- Flow preview ---------------------------------------------------------------

// Trigger, Condition, Action and End chips joined by dashed connectors.
class WorkflowFlowPreview : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowFlowPreview(QWidget *parent = nullptr);
};

// ---- Grid -----------------------------------------------------------------------

struct WorkflowGridMetrics
{
    int columns;
    qreal cellWidth;
};
// n = floor((W + 14) / (M + 14)) within 1..6, each cell (W − (n − 1)·14) / n.
WorkflowGridMetrics workflowGridMetrics(qreal width, qreal minCellWidth, qreal spacing = 14);

// Lays its children out left to right in rows of equal cells, 14 apart.
class WorkflowResponsiveGrid : public QWidget
{
    Q_OBJECT
public:
    explicit WorkflowResponsiveGrid(qreal minCellWidth, QWidget *parent = nullptr);
    void addCell(QWidget *cell);
    // The cells from now on, in this order: new ones come in, those kept
    // stay the widgets they were; the caller deletes the ones it leaves out.
    void setCells(const QList<QWidget *> &cells);
    QList<QWidget *> cells() const { return m_cells; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int place(int width, bool apply) const;

    qreal m_minCellWidth;
    QList<QWidget *> m_cells;
};

// ---- Texts ----------------------------------------------------------------------

// "—", "just now", "5m ago", "3h ago", "29d ago", or the local date
// "dd/MM/yyyy" from 30 days on; a future date is "just now".
QString workflowTimeAgo(const std::optional<QDateTime> &when, const QDateTime &now);
// The local date "dd/MM/yyyy", "—" when absent.
QString workflowDateText(const std::optional<QDateTime> &when);
