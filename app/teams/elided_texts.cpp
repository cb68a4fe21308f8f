/*
 * Shows a link's text cut to the width the button has, while m_full keeps the whole of it. The
 * size hints measure m_full and not the drawn text, so a cut never lowers the width asked for, and
 * a wider column brings the text back.
 */
#include "app/teams/elided_texts.h"
#include "platform/text/plain_labels.h"

#include <QEvent>
#include <QFontMetrics>

using namespace Qt::StringLiterals;

ElidedLinkButton::ElidedLinkButton(const QString &text, QWidget *parent) : QPushButton(platform::mnemonicSafe(text), parent), m_full(text)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(text);
    // The whole look is given here, so the width the text gets is the button's.
    setStyleSheet(u"QPushButton{color:#2196F3;background:transparent;border:none;padding:0;margin:0;}"
                  "QPushButton:hover{text-decoration:underline;}"_s);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidedLinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_full) + 2, metrics.height() + 4};
}

QSize ElidedLinkButton::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for the ellipsis alone, so a layout may squeeze the button far below its text.
    return {metrics.horizontalAdvance(u"…"_s) + 2, metrics.height() + 4};
}

void ElidedLinkButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    elide();
}

void ElidedLinkButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidedLinkButton::elide()
{
    // The 2 pixels match those the size hints add. The cut works on the raw m_full, and
    // mnemonicSafe comes last so that its changes are not measured.
    const QString shown = platform::mnemonicSafe(QFontMetrics(font()).elidedText(m_full, Qt::ElideRight, width() - 2));
    if (shown != text())
        setText(shown);
}
