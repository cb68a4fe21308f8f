#pragma once
// A text clamped to a few lines with a "Read more" link, and the dialog the
// link opens with the whole text.

#include "app/ui_kit/text_style.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QWidget>

#include <QCoroTask>

class QLabel;
class QPushButton;
class QTextBrowser;
class CustomTextButton;

class TextContentDialog : public DialogContent
{
    Q_OBJECT
public:
    TextContentDialog(const QString &title, const QString &text,
                      const QString &emptyText = QStringLiteral("No content to display"), QWidget *parent = nullptr);

    // Opens the dialog over the window of `context` (black barrier at 45 %);
    // completes when it closes (close icon, "Close", a tap outside, Escape).
    static QCoro::Task<void> show(QWidget *context, QString text, QString title);

    QString shownText() const;
    bool showsEmptyText() const { return m_empty; }
    QWidget *closeIcon() const { return m_closeIcon; }
    CustomTextButton *closeButton() const { return m_closeButton; }

    // 640 wide, and as high as the whole text needs at that width, up to 560;
    // the window's room narrows it further.
    QSize sizeHint() const override;

private:
    QTextBrowser *m_body = nullptr;
    QWidget *m_closeIcon = nullptr;
    CustomTextButton *m_closeButton = nullptr;
    bool m_empty = false;
};

class ClampedTextReadMore : public QWidget
{
    Q_OBJECT
public:
    ClampedTextReadMore(const QString &text, const QString &title, int maxLines, const TextStyle &style,
                        const QString &readMoreLabel = QStringLiteral("Read more"), QWidget *parent = nullptr);

    // Whether the text needs more than maxLines at the current width.
    bool isClamped() const { return m_clamped; }
    bool showsLink() const;
    QPushButton *link() const { return m_link; }
    // The text as drawn (the last line cut with an ellipsis when clamped).
    QString shownText() const { return m_shown; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Layout {
        QStringList lines;
        bool clamped = false;
    };
    Layout layoutFor(int width) const;
    void relayout();

    QString m_text;
    QString m_title;
    int m_maxLines;
    TextStyle m_style;
    QPushButton *m_link = nullptr;
    bool m_clamped = false;
    QString m_shown;
    QStringList m_lines;
};
