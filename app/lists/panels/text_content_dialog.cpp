/*
 * Shows a long text in two steps: a widget that paints its first few lines itself, and a dialog
 * with the whole text that the link below those lines opens. `layoutFor` is where the clamped
 * widget breaks its text into lines; `relayout` stores that result for painting and places the
 * link, and `heightForWidth` derives the height from the same result, so the room asked for
 * matches what is painted. A resize must go through `relayout`, because the stored lines fit one
 * width. The dialog puts the text in a read-only browser and works out its height by measuring a
 * copy of the document.
 */
#include "app/lists/panels/text_content_dialog.h"

#include "app/lists/table/dt_dialog.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "platform/text/plain_labels.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace dt_style;

namespace {

constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 560;
// Counted in `heightForWidth` and again in `relayout`, which places the link; the two must use the
// same gap or the link is cut off.
constexpr int kLinkGap = 6;

class Rule : public QWidget
{
public:
    explicit Rule(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), dtColor(kMenuBorder)); }
};

} // namespace

TextContentDialog::TextContentDialog(const QString &title, const QString &text, const QString &emptyText,
                                     QWidget *parent)
    : DialogContent(parent)
{
    setObjectName(QStringLiteral("textContentDialog"));
    setCornerRadius(12);
    setMaximumSize(kMaxWidth, kMaxHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setContentsMargins(20, 12, 10, 12);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFont(dtFont(16, 700));
    titleLabel->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    head->addWidget(titleLabel, 1);
    auto *closeIcon = new QToolButton(this);
    closeIcon->setObjectName(QStringLiteral("closeIcon"));
    closeIcon->setToolTip(QStringLiteral("Close"));
    setDtGlyphIcon(closeIcon, DtGlyph::Close, dtColor(kMuted), 20);
    closeIcon->setAutoRaise(true);
    closeIcon->setCursor(Qt::PointingHandCursor);
    m_closeIcon = closeIcon;
    head->addWidget(closeIcon);
    column->addLayout(head);
    column->addWidget(new Rule(this));

    m_body = new QTextBrowser(this);
    m_body->setObjectName(QStringLiteral("body"));
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setOpenLinks(false);
    m_body->setOpenExternalLinks(false);
    // Selection by mouse and keyboard is the whole interaction: the text can be copied but not
    // edited, and links cannot be activated.
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_body->document()->setDocumentMargin(20);
    m_body->setFont(dtFont(13));
    const QString trimmed = text.trimmed();
    // Text of blanks alone counts as empty: `emptyText` then takes its place in the muted colour,
    // and `showsEmptyText` reports it.
    m_empty = trimmed.isEmpty();
    // Plain text only: what a record holds is never read as markup.
    m_body->setPlainText(m_empty ? emptyText : trimmed);
    // The formats are merged after the text is set, since they apply to the blocks and characters
    // the document holds at that moment. Setting the text again later would need this step again.
    QTextCursor cursor(m_body->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(155, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(block);
    QTextCharFormat chars;
    chars.setForeground(m_empty ? dtColor(kMuted) : dtColor(kStrong));
    cursor.mergeCharFormat(chars);
    column->addWidget(m_body, 1);
    column->addWidget(new Rule(this));

    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(12, 6, 12, 8);
    foot->addStretch(1);
    m_closeButton = new CustomTextButton(QStringLiteral("Close"), [this] { finish({}); }, this);
    m_closeButton->setObjectName(QStringLiteral("close"));
    m_closeButton->setTextColor(dtColor(kAccent));
    m_closeButton->setFontSize(13);
    m_closeButton->setFontWeight(600);
    foot->addWidget(m_closeButton);
    column->addLayout(foot);
    connect(closeIcon, &QToolButton::clicked, this, [this] { finish({}); });
}

QSize TextContentDialog::sizeHint() const
{
    // The text laid out at the dialog's full width, on a copy so the shown
    // document keeps its own width.
    std::unique_ptr<QTextDocument> measured(m_body->document()->clone());
    // The scroll bar's width is taken off even when no bar will show. With a bar 16 wide the text
    // is measured at 624, so a text that does need the bar is not measured too short.
    measured->setTextWidth(kMaxWidth - m_body->verticalScrollBar()->sizeHint().width());
    const int body = int(std::ceil(measured->size().height())) + 2 * m_body->frameWidth();
    // What surrounds the body: the layout's height less the body's own hint, which is replaced by
    // the measured height. With 110 around it, a body of 200 gives 310, while one of 900 is held
    // to 560 and scrolls.
    const int chrome = layout()->sizeHint().height() - m_body->sizeHint().height();
    return {kMaxWidth, std::min(kMaxHeight, chrome + body)};
}

QString TextContentDialog::shownText() const
{
    return m_body->toPlainText();
}

QCoro::Task<void> TextContentDialog::show(QWidget *context, QString text, QString title)
{
    auto *dialog = new TextContentDialog(title, text);
    DtDialogLook look;
    look.barrier = QColor(0, 0, 0, 115); // black at 45 %
    look.margin = 48;  // from the window's sides
    look.marginY = 32; // from its top and bottom
    // Nothing in this method uses `context` after the wait, and the dialog's result is dropped:
    // callers learn just that it has closed.
    auto presenting = dtPresentDialog(context, dialog, QVariant(), look);
    co_await presenting;
}

// --- clamped text -----------------------------------------------------------------

ClampedTextReadMore::ClampedTextReadMore(const QString &text, const QString &title, int maxLines,
                                         const TextStyle &style, const QString &readMoreLabel, QWidget *parent)
    : QWidget(parent), m_text(text), m_title(title), m_maxLines(qMax(1, maxLines)), m_style(style),
      m_link(new QPushButton(platform::mnemonicSafe(readMoreLabel), this))
{
    QFont linkFont = style.font;
    linkFont.setWeight(QFont::DemiBold);
    m_link->setObjectName(QStringLiteral("readMore"));
    m_link->setFont(linkFont);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setFlat(true);
    m_link->setStyleSheet(QStringLiteral("QPushButton{color:#2196F3;border:none;background:transparent;padding:0;"
                                         "text-align:left;}"));
    // The link is in no layout, so it needs its size here; `relayout` later moves it but does not
    // resize it.
    m_link->adjustSize();
    m_link->hide();
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_link, &QPushButton::clicked, this, [this] { TextContentDialog::show(this, m_text, m_title); });
    if (m_text.trimmed().isEmpty())
        hide();
}

// Breaks the text into lines for `width` without changing the widget, so it can be asked about
// widths the widget does not have. With a limit of 3 and a text of 5 lines, the first two come
// back as broken and the third is cut with an ellipsis.
ClampedTextReadMore::Layout ClampedTextReadMore::layoutFor(int width) const
{
    Layout result;
    if (m_text.trimmed().isEmpty() || width <= 0)
        return result;
    QTextLayout layout(m_text, m_style.font);
    QTextOption option;
    // A word wider than the line is broken inside, so it does not run out of the widget.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<std::pair<int, int>> spans;
    // Lines are made past the limit too, as their number decides whether the text is clamped.
    // Exactly `m_maxLines` lines still count as fitting.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    result.clamped = spans.size() > m_maxLines;
    const int shown = int(qMin<qsizetype>(spans.size(), m_maxLines));
    const QFontMetrics metrics(m_style.font);
    for (int i = 0; i < shown; ++i) {
        QString line = m_text.mid(spans[i].first, spans[i].second);
        // The last line is cut from everything that is left, not from its own span: that span
        // already fits the width and would get no ellipsis. `simplified` turns line breaks in the
        // rest into spaces.
        if (result.clamped && i + 1 == shown)
            line = metrics.elidedText(m_text.mid(spans[i].first).simplified(), Qt::ElideRight, width);
        result.lines.append(line.trimmed().isEmpty() ? line : line.trimmed());
    }
    return result;
}

int ClampedTextReadMore::heightForWidth(int width) const
{
    if (m_text.trimmed().isEmpty())
        return 0;
    const Layout layout = layoutFor(width);
    // With a line spacing of 18 and a link 16 high, three lines take 54, or 54 + 6 + 16 = 76 when
    // clamped.
    int height = QFontMetrics(m_style.font).lineSpacing() * int(layout.lines.size());
    if (layout.clamped)
        height += kLinkGap + m_link->sizeHint().height();
    return height;
}

QSize ClampedTextReadMore::sizeHint() const
{
    // At least 200 wide, so a widget still narrow before its first layout does not ask for a tall,
    // thin column.
    const int width = qMax(200, this->width());
    return {width, heightForWidth(width)};
}

QSize ClampedTextReadMore::minimumSizeHint() const
{
    // The width may shrink to 40, but the height is the one needed at the present width, so lines
    // are not squeezed out.
    return {40, heightForWidth(qMax(40, width()))};
}

void ClampedTextReadMore::relayout()
{
    const Layout layout = layoutFor(width());
    m_lines = layout.lines;
    m_clamped = layout.clamped;
    m_shown = m_lines.join(QLatin1Char('\n'));
    const int textHeight = QFontMetrics(m_style.font).lineSpacing() * int(m_lines.size());
    m_link->move(0, textHeight + kLinkGap);
    m_link->setVisible(m_clamped);
    // The height depends on the width just laid out, so the parent layout has to ask for the hints
    // again.
    updateGeometry();
    update();
}

bool ClampedTextReadMore::showsLink() const
{
    // Asks for the link's own hidden flag, not `isVisible`, which would be false as long as the
    // window is not shown.
    return !m_link->isHidden();
}

void ClampedTextReadMore::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ClampedTextReadMore::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(m_style.font);
    p.setPen(m_style.color.isValid() ? m_style.color : QColor(0x2A, 0x2A, 0x2A));
    const QFontMetrics metrics(m_style.font);
    int y = 0;
    for (const QString &line : std::as_const(m_lines)) {
        // Rows advance by the same line spacing that `relayout` uses to place the link, which
        // keeps the link right below the last row.
        p.drawText(QRect(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}
