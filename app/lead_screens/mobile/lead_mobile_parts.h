#pragma once

// Small pieces shared by the small-screen lead detail and its tabs: the
// colours, a tinted badge, an on/off switch that only reports taps, the
// title bar of an overview section, the blocking progress dialog and the
// yes/no confirmation.

#include "platform/overlay/overlay_host.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

struct TextStyle;

namespace lead_mobile {

inline const QColor kBlue{0x21, 0x96, 0xF3};
inline const QColor kGrey{0x67, 0x74, 0x89};
inline const QColor kDark{0x2A, 0x2A, 0x2A};
inline const QColor kBorder{0xE2, 0xE8, 0xF0};
inline const QColor kRed{0xDB, 0x00, 0x00};
inline const QColor kGreen{0x00, 0x90, 0x56};
inline const QColor kPage{0xF6, 0xF8, 0xFA};

// A label in `style`, word-wrapped when asked.
QLabel *textLabel(const QString &text, const TextStyle &style, QWidget *parent = nullptr, bool wrap = false);

// A small rounded box with the text in `color` on a light tint of it.
class Badge : public QLabel
{
    Q_OBJECT
public:
    Badge(const QString &text, const QColor &color, QWidget *parent = nullptr, bool outlined = false);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_outlined;
};

// Chips in rows that wrap, each row centred, `gap` apart both ways. A chip
// wider than the row is given the row's width.
class CentredWrap : public QWidget
{
public:
    explicit CentredWrap(int gap, QWidget *parent = nullptr);
    void addWidget(QWidget *chip);
    QList<QWidget *> chips() const { return m_chips; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(width, false); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int arrange(int width, bool apply) const;

    QList<QWidget *> m_chips;
    int m_gap;
};

// An on/off switch that shows the state it is given and does not flip by
// itself: a tap only emits clicked(), and the owner decides what it shows.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(bool on, QWidget *parent = nullptr);
    bool isOn() const { return m_on; }
    void setOn(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on;
};

// The white title bar of an overview section: the title on the left and,
// when given, a text action on the right ("Edit", or "Add" with a plus).
class SectionHeaderBar : public QWidget
{
    Q_OBJECT
public:
    struct Action {
        QString text;
        bool plusIcon = false;
        std::function<void()> onTap;
    };

    SectionHeaderBar(const QString &title, std::optional<Action> action, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QAbstractButton *actionButton() const { return m_action; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QAbstractButton *m_action = nullptr;
};

// A modal spinner over the window of `anchor` that a tap outside does not
// close; it closes with close() or when the guard goes away.
class BlockingProgress
{
public:
    explicit BlockingProgress(QWidget *anchor);
    ~BlockingProgress();
    BlockingProgress(const BlockingProgress &) = delete;
    BlockingProgress &operator=(const BlockingProgress &) = delete;

    void close();
    bool isOpen() const { return m_handle.isOpen(); }

private:
    platform::OverlayHandle m_handle;
};

// A dialog with a title, a text, "Cancel" and a red confirm button: true for
// the confirm button, false for "Cancel", none when dismissed otherwise.
QCoro::Task<std::optional<bool>> confirmDialog(QWidget *anchor, QString title, QString text, QString confirmLabel);

} // namespace lead_mobile
