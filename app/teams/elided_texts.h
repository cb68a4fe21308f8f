#pragma once

// A link-like text button of the profile pages that can be longer than its
// column: it cuts the text with "…" to the width it is given and shows it
// whole on hover. (One-line labels use the UI kit's ElidedLabel.)

#include <QPushButton>
#include <QString>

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
