/*
 * Paints an HTML text, or a text whose placeholders appear as chips, in a widget whose height
 * follows its width. The work is done in rebuild, which makes a QTextDocument from the options for
 * one width, cuts it to the line limit and keeps it for further calls with that width. Painting,
 * mouse handling and the text queries call rebuild with the present width first, since a size
 * query may have left a document laid out for another. Resources come only from one loader shared
 * by all views.
 */
#include "app/ui_kit/widgets/app_html_view.h"

#include "app/ui_kit/widgets/template_html.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextObjectInterface>

using namespace widget_style;

namespace {

AppHtmlView::ResourceLoader &resourceLoader()
{
    // Created on first use. Replacing the loader does not reload documents that are already built.
    static AppHtmlView::ResourceLoader loader;
    return loader;
}

constexpr int kChipObject = QTextFormat::UserObject + 1;
enum ChipProperty { ChipText = QTextFormat::UserProperty + 1, ChipTinted, ChipInk, ChipFill };

constexpr qreal kChipPadX = 6, kChipPadY = 2, kChipMargin = 4;

// A document that loads nothing by itself.
class SandboxedDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // The base implementation, which can read local files, is not called: without a loader nothing
    // is fetched, and a resource other than an image simply stays invalid.
    QVariant loadResource(int type, const QUrl &name) override
    {
        QVariant resource;
        if (const auto &loader = resourceLoader())
            resource = loader(type, name);
        // An image that is not supplied (a remote picture, a tracking pixel)
        // takes its place in the layout and shows nothing: no broken-image
        // mark in the reader's text.
        if (!resource.isValid() && type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return resource;
    }
};

// Draws a placeholder as a rounded chip inside the line.
class PlaceholderChip : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        const QFontMetricsF metrics(htmlFont(13));
        const QString text = format.property(ChipText).toString();
        // A text 50 wide and 16 high takes 50 + 2 * (6 + 4) = 70 by 16 + 2 * (2 + 4) = 28;
        // drawObject takes the margin off again and paints a chip of 62 by 20. Both must use the
        // same font, or the text would not fit.
        return {metrics.horizontalAdvance(text) + 2 * (kChipPadX + kChipMargin),
                metrics.height() + 2 * (kChipPadY + kChipMargin)};
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                    const QTextFormat &format) override
    {
        const QRectF chip = rect.adjusted(kChipMargin, kChipMargin, -kChipMargin, -kChipMargin);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // A colour stored in ChipFill wins over both the tint and the grey.
        QColor fill = format.property(ChipTinted).toBool() ? QColor(0x21, 0x96, 0xF3, 0x19) : kLightGrey;
        if (format.hasProperty(ChipFill))
            fill = format.property(ChipFill).value<QColor>();
        painter->setBrush(fill);
        painter->drawRoundedRect(chip, 4, 4);
        painter->setPen(format.property(ChipInk).value<QColor>());
        painter->setFont(htmlFont(13));
        painter->drawText(chip, Qt::AlignCenter, format.property(ChipText).toString());
        painter->restore();
    }
};

int countLines(const QTextDocument &document)
{
    document.documentLayout()->documentSize(); // lays the whole text out
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

// Position just after the last character of line number `line` (0-based).
int endOfLine(const QTextDocument &document, int line)
{
    document.documentLayout()->documentSize();
    int seen = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto *layout = block.layout();
        const int count = layout ? layout->lineCount() : 0;
        if (line < seen + count) {
            const QTextLine textLine = layout->lineAt(line - seen);
            return block.position() + textLine.textStart() + textLine.textLength();
        }
        seen += count;
    }
    return document.characterCount() - 1;
}

void setLineHeight(QTextDocument &document, qreal percent, qreal paragraphGap = 0,
                   Qt::Alignment alignment = {})
{
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    // Only the properties set here are merged: margins from the markup are overwritten, while its
    // alignment stays unless a horizontal one is passed.
    QTextBlockFormat block;
    block.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    block.setTopMargin(0);
    block.setBottomMargin(paragraphGap);
    if (alignment & Qt::AlignHorizontal_Mask)
        block.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    cursor.mergeBlockFormat(block);
}

} // namespace

void AppHtmlView::setResourceLoader(ResourceLoader loader)
{
    resourceLoader() = std::move(loader);
}

AppHtmlView::AppHtmlView(QWidget *parent)
    : AppHtmlView(Options{}, parent)
{
}

AppHtmlView::AppHtmlView(const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
{
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not appear over a link.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Layouts ask for heightForWidth only when the policy carries this flag; Maximum keeps the
    // view from growing past the height of its text.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

AppHtmlView::~AppHtmlView() = default;

void AppHtmlView::setOptions(const Options &options)
{
    m_options = options;
    m_laidOutWidth = -1;
    updateGeometry();
    update();
}

void AppHtmlView::setHtml(const platform::ViewText &html)
{
    m_options.html = html;
    setOptions(m_options);
}

QColor AppHtmlView::textColor() const
{
    return m_options.color.value_or(kDarkGrey);
}

void AppHtmlView::rebuild(qreal width) const
{
    if (m_document && qFuzzyCompare(m_laidOutWidth, width))
        return;
    m_laidOutWidth = width;
    // Built anew from the options, since the cut at the end removes text that a wider layout may
    // need again.
    m_document = std::make_unique<SandboxedDocument>();
    QTextDocument &document = *m_document;
    document.setDocumentMargin(0);
    document.setDefaultFont(htmlFont(14));
    document.setUndoRedoEnabled(false);

    if (!m_options.highlight) {
        document.setHtml(m_options.html.markup());
        QTextCursor all(&document);
        all.select(QTextCursor::Document);
        // Merging replaces family and pixel size throughout and keeps what is not set here, such
        // as bold, italics and link targets.
        QTextCharFormat look;
        look.setFontFamilies({htmlFont(m_options.fontPx).family()});
        look.setProperty(QTextFormat::FontPixelSize, m_options.fontPx);
        if (!m_options.keepMarkupColours) {
            look.setForeground(textColor());
            all.mergeCharFormat(look);
        } else {
            all.mergeCharFormat(look);
            // Only the fragments the markup left uncoloured take the view's
            // colour (found first: colouring splits the fragments).
            QList<std::pair<int, int>> uncoloured;
            // In "Hi you all" with a red "you" this collects (0, 3) and (6, 4); colouring moves no
            // characters, so the pairs stay valid in the loop below.
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    if (fragment.isValid() && !fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush))
                        uncoloured.append({fragment.position(), fragment.length()});
                }
            }
            QTextCharFormat ink;
            ink.setForeground(textColor());
            for (const auto &[from, length] : uncoloured) {
                QTextCursor part(&document);
                part.setPosition(from);
                part.setPosition(from + length, QTextCursor::KeepAnchor);
                part.mergeCharFormat(ink);
            }
        }
        // AlignLeft goes in as no alignment, so a paragraph the markup centres stays centred.
        setLineHeight(document, m_options.lineHeightPercent, m_options.paragraphGap,
                      m_options.alignment == Qt::AlignLeft ? Qt::Alignment() : m_options.alignment);
    } else {
        // The document owns the handler, so both are destroyed together. registerHandler accepts
        // it only if qobject_cast finds QTextObjectInterface, which is why the class needs
        // Q_INTERFACES.
        auto *chips = new PlaceholderChip(&document);
        document.documentLayout()->registerHandler(kChipObject, chips);
        QString text = m_options.html.text();
        if (m_options.html.isHtml())
            text.replace(QStringLiteral("<br>"), QStringLiteral("\n")).replace(QStringLiteral("<br/>"), QStringLiteral("\n"));

        QTextCharFormat plain;
        plain.setFont(htmlFont(14));
        plain.setForeground(textColor());
        QTextCursor cursor(&document);
        static const QRegularExpression placeholder(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
        // "Hi {{name}}!" gives the text "Hi ", one chip with from moved to 11, and the rest "!"
        // after the loop. A name with a blank in it does not match and stays plain text.
        qsizetype from = 0;
        auto matches = placeholder.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            cursor.insertText(text.mid(from, match.capturedStart() - from), plain);
            QTextCharFormat chip;
            chip.setObjectType(kChipObject);
            chip.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            const QString name = match.captured(1);
            const bool sampled = m_options.sampleValues.has_value();
            // With sample values a known name shows its value and an unknown one keeps its braces;
            // an empty map still counts as sampled and tints the chips.
            const QString shown = sampled && m_options.sampleValues->contains(name)
                                      ? m_options.sampleValues->value(name)
                                      : match.captured(0);
            chip.setProperty(ChipText, shown);
            chip.setProperty(ChipTinted, sampled);
            chip.setProperty(ChipInk, m_options.color.value_or(QColor(0x33, 0x33, 0x33)));
            if (m_options.chipColor) {
                QColor pale = *m_options.chipColor;
                pale.setAlphaF(0.12f);
                chip.setProperty(ChipFill, pale);
                chip.setProperty(ChipInk, *m_options.chipColor);
            }
            // The layout calls the handler for this character, so a chip is one character long to
            // a cursor and is deleted whole.
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), chip);
            from = match.capturedEnd();
        }
        cursor.insertText(text.mid(from), plain);
        setLineHeight(document, 125);
    }

    // Wrapping decides the number of lines, so the width must be set before they are counted; -1
    // means no wrapping at a width.
    document.setTextWidth(width > 0 ? width : -1);
    if (m_options.maxLines <= 0 || countLines(document) <= m_options.maxLines)
        return;

    QTextCursor cut(&document);
    cut.setPosition(endOfLine(document, m_options.maxLines - 1));
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    if (m_options.overflow != Overflow::Ellipsis)
        return;
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(QString(QChar(0x2026)));
    // The ellipsis itself may wrap onto one line too many. Characters before it go one at a time
    // until the text fits, and the loop stops at position 1, where only the ellipsis is left.
    while (countLines(document) > m_options.maxLines && end.position() > 1) {
        end.movePosition(QTextCursor::Left); // before the ellipsis
        end.deletePreviousChar();
        end.movePosition(QTextCursor::End);
    }
}

QString AppHtmlView::shownText() const
{
    rebuild(width());
    // A chip appears here as one object replacement character; chipTexts gives its words.
    return m_document->toPlainText();
}

int AppHtmlView::naturalWidth() const
{
    rebuild(-1);
    return int(std::ceil(m_document->idealWidth()));
}

QStringList AppHtmlView::chipTexts() const
{
    rebuild(width());
    QStringList texts;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.objectType() == kChipObject) {
                // Neighbouring chips with equal formats share one fragment, so {{a}}{{a}} is a
                // fragment of length 2 and its text is added twice.
                for (int i = 0; i < it.fragment().length(); ++i)
                    texts << format.property(ChipText).toString();
            }
        }
    }
    return texts;
}

int AppHtmlView::heightForWidth(int width) const
{
    rebuild(width);
    return int(std::ceil(m_document->size().height()));
}

QSize AppHtmlView::sizeHint() const
{
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

QSize AppHtmlView::minimumSizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : 320)};
}

void AppHtmlView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both size hints depend on the width, so the layout has to ask for them again.
    updateGeometry();
}

void AppHtmlView::paintEvent(QPaintEvent *)
{
    rebuild(width());
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, textColor());
    context.clip = QRectF(rect());
    m_document->documentLayout()->draw(&painter, context);
}

void AppHtmlView::mouseMoveEvent(QMouseEvent *event)
{
    rebuild(width());
    // The document has no margin and is painted at the widget's origin, so a mouse position serves
    // as a document position unchanged.
    const QString anchor = m_document->documentLayout()->anchorAt(event->position());
    setCursor(anchor.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void AppHtmlView::mouseReleaseEvent(QMouseEvent *event)
{
    rebuild(width());
    const QString anchor = m_document->documentLayout()->anchorAt(event->position());
    // The view opens nothing itself: it emits the link for its owner to handle, and one that
    // isSafeLink refuses gives no signal.
    if (event->button() == Qt::LeftButton && !anchor.isEmpty() && TemplateHtml::isSafeLink(anchor))
        emit linkActivated(QUrl(anchor));
    QWidget::mouseReleaseEvent(event);
}

#include "app_html_view.moc"
