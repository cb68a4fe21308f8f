#pragma once

// One-line texts of the profile pages that can be longer than their column:
// they cut the text with "…" to the width they are given and show it whole
// on hover.

#include "app/ui_kit/widgets/elided_label.h"

#include <QPushButton>
#include <QString>

// A label; its tooltip is the whole text while the text is cut.
class ElidedTipLabel : public ElidedLabel
{
    Q_OBJECT
public:
    explicit ElidedTipLabel(const QString &text = {}, QWidget *parent = nullptr);
    bool isCut() const { return shownText() != text(); }

protected:
    bool event(QEvent *event) override;
};

// A link-like text button.
class ElidedLinkButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ElidedLinkButton(const QString &text, QWidget *parent = nullptr);

    QString fullText() const { return m_full; }
    // The text as it is drawn now.
    QString shownText() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_full;
};
