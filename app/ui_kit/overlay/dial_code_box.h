#pragma once
#include "app/ui_kit/widgets/painted_text_button.h"
#include <QAbstractButton>
#include <QColor>
#include <QValidator>

#include <optional>

// The dial-code button in front of a phone input: an optional flag, "+" and
// the calling code, an optional small down arrow; white with an optional
// outline. A click opens the country drawer (the owner connects it).
class DialCodeBox : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit DialCodeBox(QWidget *parent = nullptr);

    // An empty flag shows none.
    void setFlag(const QString &flag, const QString &isoCode);
    void setCodeText(const QString &text, const QColor &color);
    void setShowArrow(bool show);
    void setBorderColor(const std::optional<QColor> &color); // none: no outline
    void setRadius(qreal radius);
    void setFontSize(qreal pixelSize);
    void setFlagSize(qreal pixelSize);
    void setBoxHeight(int height);
    void setMinimumBoxWidth(int width);

    QString flag() const { return m_flag; }
    QString codeText() const { return text(); }
    QColor codeColor() const { return m_codeColor; }
    std::optional<QColor> borderColor() const { return m_border; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_flag;
    QString m_iso;
    QColor m_codeColor{0x2A, 0x2A, 0x2A};
    std::optional<QColor> m_border;
    qreal m_radius = 4;
    qreal m_flagSize = 24;
    int m_minWidth = 0;
    bool m_arrow = false;
};

// Lets only the digits 0 to 9 through: typed letters do nothing and pasted
// text keeps its digits. With `blanksAndHyphens`, white space and "-" pass
// as well.
class DigitsOnlyValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    DigitsOnlyValidator(bool blanksAndHyphens, QObject *parent) : QValidator(parent), m_blanksAndHyphens(blanksAndHyphens) {}
    State validate(QString &input, int &pos) const override;

private:
    bool m_blanksAndHyphens = false;
};
