#pragma once
// A plain-text field that grows with its text: one line high when empty, a
// line higher with every line the text wraps or breaks into, up to its most
// lines; past them it stays that high and scrolls.
//
//   auto *input = new GrowingTextField(5, bar);   // a composer of 1 … 5 lines
//   input->setPlaceholderText(u"Type a message"_s);
//   connect(input, &GrowingTextField::linesChanged, ...);

#include <QTextEdit>

class GrowingTextField : public QTextEdit
{
    Q_OBJECT
public:
    explicit GrowingTextField(int maxLines = 5, QWidget *parent = nullptr);

    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    void setMinLines(int lines);
    int minLines() const { return m_minLines; }

    // The lines the text takes now (wrapped lines count), and how many the
    // field shows (between its least and most).
    int textLines() const;
    int shownLines() const;
    // The height of a field showing `lines` lines.
    int heightForLines(int lines) const;

    QString text() const { return toPlainText(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void linesChanged(int shownLines);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();

    int m_minLines = 1;
    int m_maxLines = 5;
    int m_shown = 0;
};
