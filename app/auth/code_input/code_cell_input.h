#pragma once
// A row of single-digit cells for a one-time code.
//
//   auto *code = new CodeCellInput;              // six cells
//   connect(code, &CodeCellInput::textChanged, …); // every change
//   connect(code, &CodeCellInput::completed, …);   // the last cell was filled
//
// Only digits get in: anything else typed or pasted is dropped as it comes,
// and what does not fit into the cells is cut off. The widget keeps the code
// itself; callers copy it out on textChanged.

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

class QVariantAnimation;

class CodeCellInput : public QWidget
{
    Q_OBJECT

public:
    // How a freshly entered digit appears.
    enum class EntryEffect { Scale, Fade };

    struct Style
    {
        QSize cellSize{44, 56};
        qreal radius = 0;
        int minimumGap = 8;
        QColor idleBorder{0xD9, 0xE0, 0xEA};
        QColor activeBorder{0x21, 0x96, 0xF3};
        QColor filledBorder{0x21, 0x96, 0xF3};
        QColor textColor{0x1B, 0x1B, 0x1B};
        QColor fill = Qt::white;
        int fontPixelSize = 20;
        EntryEffect effect = EntryEffect::Scale;
    };

    // The cells of the small screens: 44 by 56 with square corners.
    static Style smallScreenStyle();
    // The desktop cells: 52 by 52 with a corner radius of 6.
    static Style desktopStyle();

    explicit CodeCellInput(int length = 6, QWidget *parent = nullptr);

    int length() const { return m_length; }
    QString text() const { return m_text; }
    // Keeps the digits of `text`, at most length() of them. Emits textChanged
    // when that changed the code, and completed when every cell is now filled.
    void setText(const QString &text);
    void clear() { setText(QString()); }
    bool isComplete() const { return m_text.size() == m_length; }

    void setStyle(const Style &style);
    const Style &cellStyle() const { return m_style; }

    // The cell the next digit goes into (length() - 1 once all are filled).
    int activeCell() const;
    // Where cell `index` is drawn.
    QRect cellRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textChanged(const QString &text);
    void completed(const QString &code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Appends the digits of `typed` that fit.
    void insert(const QString &typed);
    void replaceText(const QString &digits);
    int gap() const;

    int m_length;
    QString m_text;
    Style m_style;
    QVariantAnimation *m_entry = nullptr; // 0 → 1 for the digit entered last
};
