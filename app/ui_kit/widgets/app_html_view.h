#pragma once
#include "app/ui_kit/styled_text.h"
#include "platform/text/view_text.h"

#include <QColor>
#include <QMap>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// Read-only display of a text with its kind (platform::ViewText): stored
// HTML (activity-log sentences, e-mail bodies) as HTML, a plain text (task
// notes, meeting descriptions, WhatsApp template parts) as typed with its line
// breaks. Normal mode renders the markup with one style for every element;
// highlight mode shows the text as written with each "{{name}}"
// placeholder drawn as a chip. Nothing is scripted and nothing is fetched:
// images and other resources come only through the resource loader hook.
class AppHtmlView : public QWidget
{
    Q_OBJECT
public:
    using Overflow = TextOverflow;

    struct Options
    {
        platform::ViewText html;
        int maxLines = 0; // 0: as many as the text needs
        Overflow overflow = Overflow::Clip;
        std::optional<QColor> color;
        bool highlight = false;
        // Highlight mode: the chips' colour (a pale fill of it, the text in
        // it); none keeps the grey chip.
        std::optional<QColor> chipColor;
        std::optional<QMap<QString, QString>> sampleValues;
        // Plain mode: a text whose markup gives it its own colour keeps it;
        // the view's colour fills in the rest (off: one colour throughout).
        bool keepMarkupColours = false;
        // Plain mode: the text's pixel size, its line height (per cent of
        // the font's) and the gap after each paragraph.
        int fontPx = 14;
        qreal lineHeightPercent = 170;
        qreal paragraphGap = 0;
        // Plain mode: where each line stands across the view.
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    // Supplies a resource (an image of an <img> tag) for the document, or
    // an invalid QVariant to leave it out. Without a loader nothing loads.
    using ResourceLoader = std::function<QVariant(int type, const QUrl &url)>;
    static void setResourceLoader(ResourceLoader loader);

    explicit AppHtmlView(QWidget *parent = nullptr);
    explicit AppHtmlView(const Options &options, QWidget *parent = nullptr);
    ~AppHtmlView() override;

    void setOptions(const Options &options);
    void setHtml(const platform::ViewText &html);
    const Options &options() const { return m_options; }

    // The text as laid out for the current width (after any cut).
    QString shownText() const;
    // The width the text takes on one line, unwrapped (a bubble that wraps
    // only past its widest asks it).
    int naturalWidth() const;
    // The chip texts in highlight mode, in order.
    QStringList chipTexts() const;
    const QTextDocument *document() const { return m_document.get(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A click on a link with a safe address.
    void linkActivated(const QUrl &url);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild(qreal width) const;
    QColor textColor() const;

    Options m_options;
    mutable std::unique_ptr<QTextDocument> m_document;
    mutable qreal m_laidOutWidth = -1;
};
