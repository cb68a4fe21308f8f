#pragma once
// The two selectable channel buttons "Email" and "WhatsApp" of the
// send-invite dialog: an icon over its label, outlined, blue while selected.
// They only call their handler.

#include "app/ui_kit/widgets/painted_text_button.h"
#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

enum class ChannelIcon { Email, WhatsApp };

// Draws the channel's picture in `box`: its asset in its own colours, or,
// when the asset is missing, a drawn mark (tinted with `tint` when given).
void paintChannelIcon(QPainter &painter, const QRect &box, ChannelIcon icon,
                      std::optional<QColor> tint = std::nullopt);

// The icon (16 by 16, in its own colours), 4 below it the label: small,
// centred, one line, cut with an ellipsis.
class VerticalIconText : public QWidget
{
    Q_OBJECT
public:
    VerticalIconText(ChannelIcon icon, const QString &label, const QColor &labelColor, int iconSize = 16,
                     QWidget *parent = nullptr);
    void setLabelColor(const QColor &color);
    QString label() const { return m_label; }
    QColor labelColor() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChannelIcon m_icon;
    QString m_label;
    QColor m_color;
    int m_iconSize;
};

class VerticalChannelButton : public PaintedTextButton
{
    Q_OBJECT
public:
    VerticalChannelButton(ChannelIcon icon, const QString &label, bool selected, std::function<void()> onPressed,
                          QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    VerticalIconText *content() const { return m_content; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_selected;
    VerticalIconText *m_content;
};

// "assets/svg/real_whatapp.svg" with "WhatsApp".
class VerticalWhatsAppButton : public VerticalChannelButton
{
    Q_OBJECT
public:
    VerticalWhatsAppButton(bool selected, std::function<void()> onPressed, QWidget *parent = nullptr);
};

// "assets/svg/real_email.svg" with "Email".
class VerticalEmailButton : public VerticalChannelButton
{
    Q_OBJECT
public:
    VerticalEmailButton(bool selected, std::function<void()> onPressed, QWidget *parent = nullptr);
};
