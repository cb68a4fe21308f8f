#pragma once

// What a label shows a person: its text as typed when it draws plain text,
// the text of its document when it draws markup. A page that shows a value
// from the server as typed shows kMarkupValue as it stands.

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace test_support {

// A value that reads differently when taken for markup: bold, an entity and
// an image from the disk.
inline const QString kMarkupValue = QStringLiteral("<b>Mk</b> & <img src=x>");

inline QString shownText(const QLabel *label)
{
    if (!label)
        return {};
    const_cast<QLabel *>(label)->ensurePolished();
    const Qt::TextFormat format = label->textFormat();
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The labels under `root` whose shown text holds `part`.
inline QList<QLabel *> labelsShowing(QWidget *root, const QString &part)
{
    QList<QLabel *> found;
    if (!root)
        return found;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (shownText(label).contains(part))
            found << label;
    }
    return found;
}

// What a button, tab or menu entry with `text` shows a person: Qt draws
// "&&" as "&" and takes a lone "&" for the mark of the shortcut letter after
// it, which it underlines and does not draw.
inline QString shownMnemonicText(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

namespace detail {

// A paint device that keeps the texts drawn on it, and nothing else.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine
    {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawEllipse(const QRect &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts.append(item.text()); }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
    };
    QSize m_size;
    mutable Engine m_engine;
};

} // namespace detail

// The texts `widget` paints itself (its own paint, not its children's), in
// the order it draws them: what a button that paints its label shows a
// person ("R&D" drawn as "R&D", a cut label with its "…").
inline QStringList paintedTexts(QWidget *widget)
{
    if (!widget)
        return {};
    widget->ensurePolished();
    if (widget->size().isEmpty())
        widget->resize(widget->sizeHint().expandedTo(QSize(1, 1)));
    detail::TextRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    return recorder.texts();
}

// What the tip of `widget` at `at` (in its coordinates) shows a person, as
// the pointer resting there asks for it; empty when no tip comes up.
inline QString shownToolTip(QWidget *widget, QPoint at = {})
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel"))
            top->hide(); // the last tip, which would linger while it fades
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    if (!QToolTip::isVisible())
        return {};
    const QString tip = QToolTip::text();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace test_support
