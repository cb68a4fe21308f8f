/*
 * Covers the selection side of a table: the bar that counts ticked rows, the confirmation before a
 * delete, the texts around it and the toast that ends it. The confirmations are coroutines:
 * dtConfirmBulkDelete builds its texts and hands over to dtConfirmDelete, which presents the
 * dialog and turns its result into a bool. dtDeleteRowKeepingTicks narrows a shared selection to
 * one row while the caller's own question and delete run, then puts the earlier ticks back. Its
 * owner may vanish during either wait, so it checks for that before touching the selection again.
 */
#include "app/lists/table/dt_selection.h"

#include "app/lists/table/dt_dialog.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dt_style;

namespace {

QPushButton *makeButton(const QString &label, DtGlyph glyph, bool danger, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(label), parent);
    button->setFixedHeight(32);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(dtFont(13, 600));
    setDtGlyphIcon(button, glyph, danger ? QColor(Qt::white) : dtColor(kMuted), 16);
    button->setStyleSheet(danger
        ? QStringLiteral("QPushButton{background:#EF4444;color:white;border:none;border-radius:6px;padding:0 14px;}"
                         "QPushButton:hover{background:#DC2626;}")
        : QStringLiteral("QPushButton{background:white;color:#677489;border:1px solid #CBD5E1;border-radius:6px;"
                         "padding:0 14px;}QPushButton:hover{background:#F8FAFC;}"));
    return button;
}

class ConfirmDeleteDialog : public DialogContent
{
public:
    ConfirmDeleteDialog(const DtBulkDeleteTexts &texts, DtConfirmLook look, const QString &name,
                        const QString &confirmLabel, const QColor &confirmColor = {}, QWidget *parent = nullptr)
        : DialogContent(parent)
    {
        setObjectName(name);
        // 420 wide where the window has room; narrower on a small window,
        // where the text wraps and the buttons stay in view.
        setMaximumWidth(kWidth);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 22, 24, 18);
        column->setSpacing(12);
        auto *title = new QLabel(texts.title, this);
        title->setObjectName(QStringLiteral("title"));
        title->setFont(dtFont(18, 700));
        title->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
        auto *text = new QLabel(texts.text, this);
        text->setObjectName(QStringLiteral("text"));
        // Record names stand in the text: never read as markup.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setFont(dtFont(14));
        text->setStyleSheet(QStringLiteral("color:#585858;"));
        column->addWidget(title);
        column->addWidget(text);
        column->addSpacing(6);
        auto *actions = new QHBoxLayout;
        actions->addStretch(1);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cancel"));
        cancel->setCursor(Qt::PointingHandCursor);
        cancel->setFont(dtFont(14, 600));
        cancel->setFixedHeight(36);
        cancel->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:#2196F3;border:none;"
                                             "padding:0 14px;}QPushButton:hover{background:#EFF6FF;border-radius:6px;}"));
        auto *confirm = new QPushButton(platform::mnemonicSafe(confirmLabel), this);
        confirm->setObjectName(QStringLiteral("delete"));
        confirm->setCursor(Qt::PointingHandCursor);
        confirm->setFont(dtFont(14, 600));
        confirm->setFixedHeight(36);
        // An invalid colour, which is what the default argument gives, selects the standard red; a
        // valid one is written into the style sheet as its #rrggbb name.
        const QString red = confirmColor.isValid() ? confirmColor.name() : QStringLiteral("#EF4444");
        if (look == DtConfirmLook::FilledButton) {
            confirm->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                                  "border-radius:6px;padding:0 18px;}"
                                                  "QPushButton:hover{background:#DC2626;}").arg(red));
        } else {
            // Replaces the blue style set on Cancel above, so in this look the grey Cancel stands
            // beside a confirming button marked by its text colour alone.
            cancel->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:#677489;border:none;"
                                                 "padding:0 14px;}QPushButton:hover{background:#F1F5F9;"
                                                 "border-radius:6px;}"));
            confirm->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:none;"
                                                  "padding:0 14px;}QPushButton:hover{background:#F1F5F9;"
                                                  "border-radius:6px;}").arg(red));
        }
        actions->addWidget(cancel);
        actions->addSpacing(8);
        actions->addWidget(confirm);
        column->addLayout(actions);
        // The bool given to finish is the answer that dtConfirmDelete reads once the dialog
        // closes.
        connect(cancel, &QPushButton::clicked, this, [this] { finish(false); });
        connect(confirm, &QPushButton::clicked, this, [this] { finish(true); });
    }

    // Fits the dialog to the window it stands in. With a margin of 24, a window 400 wide gives
    // 352, while one 600 wide gives 552, capped to 420; a window narrower than both margins gives
    // 0, not a negative width. Until the dialog sits inside another window, window() is the dialog
    // itself and the full width is used. The height is worked out for that same width, because the
    // wrapped text grows taller as the dialog narrows.
    QSize sizeHint() const override
    {
        int width = kWidth;
        if (const QWidget *shown = window(); shown && shown != this)
            width = std::clamp(shown->width() - 2 * DtDialogLook().margin, 0, kWidth);
        return {width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : QWidget::sizeHint().height()};
    }

private:
    static constexpr int kWidth = 420;
};

} // namespace

DtSelectionBar::DtSelectionBar(int count, std::function<void()> onDeselect, std::function<void()> onDelete,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dtSelectionBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(0);
    m_label = new QLabel(this);
    m_label->setFont(dtFont(13, 600));
    m_label->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    row->addWidget(m_label);
    row->addStretch(1);
    m_deselect = makeButton(QStringLiteral("Deselect"), DtGlyph::Close, false, this);
    m_delete = makeButton(QStringLiteral("Delete"), DtGlyph::Delete, true, this);
    row->addWidget(m_deselect);
    row->addSpacing(12);
    row->addWidget(m_delete);
    // The callbacks are captured by value, so they live as long as the connection, and an empty
    // one makes the button do nothing.
    connect(m_deselect, &QPushButton::clicked, this, [onDeselect] {
        if (onDeselect)
            onDeselect();
    });
    connect(m_delete, &QPushButton::clicked, this, [onDelete] {
        if (onDelete)
            onDelete();
    });
    setCount(count);
}

void DtSelectionBar::setCount(int count)
{
    m_label->setText(QString::number(count) + QStringLiteral(" selected"));
}

// `bar` is a reference to the caller's pointer and must start as null: the first call fills it in,
// later calls reuse it. The two callbacks are taken on that first call alone; different ones
// passed later have no effect. The bar is created even for a count of 0 and is then hidden.
void DtSelectionBar::showCount(QLayout *slot, DtSelectionBar *&bar, int count,
                               const std::function<void()> &onDeselect, const std::function<void()> &onDelete)
{
    if (!bar) {
        bar = new DtSelectionBar(count, onDeselect, onDelete);
        slot->addWidget(bar);
    }
    bar->setCount(count);
    bar->setVisible(count > 0);
}

QString DtSelectionBar::text() const
{
    return m_label->text();
}

void DtSelectionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(0xFFEFF6FF));
    painter.fillRect(QRect(0, 0, width(), 1), QColor::fromRgba(0xFFBFDBFE));
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(0xFFBFDBFE));
}

DtBulkDeleteTexts dtBulkDeleteTexts(int count, const QString &pluralNoun, const QString &singularNoun)
{
    // A count of 0 with "leads" and "lead" takes the plural: "Are you sure you want to delete 0
    // leads? This action cannot be undone."
    const QString noun = count == 1 ? singularNoun : pluralNoun;
    return {QStringLiteral("Delete ") + noun + QStringLiteral("?"),
            QStringLiteral("Are you sure you want to delete ") + QString::number(count) + QLatin1Char(' ') + noun
                + QStringLiteral("? This action cannot be undone.")};
}

DtDeleteTexts dtDeleteTexts(int count, const QString &pluralNoun, const QString &singularNoun)
{
    const QString noun = count == 1 ? singularNoun : pluralNoun;
    QString capital = noun;
    // An empty noun has no first character to write to, so it is left alone.
    if (!capital.isEmpty())
        capital[0] = capital[0].toUpper();
    return {capital + QStringLiteral(" deleted successfully"), QStringLiteral("Failed to delete ") + noun};
}

void dtTellDeleteOutcome(QWidget *context, const ActionResult &outcome, const DtDeleteTexts &texts)
{
    // The colon is added only when there is a reason to follow it, so a failure without one shows
    // the bare text.
    if (outcome.ok())
        customSnackBar(context, texts.deleted, ToastType::success);
    else
        customSnackBar(context,
                       outcome.failure().isEmpty() ? texts.failed : texts.failed + QStringLiteral(": ") + outcome.failure(),
                       ToastType::failed);
}

QCoro::Task<bool> dtConfirmBulkDelete(QWidget *context, int count, QString pluralNoun, QString singularNoun)
{
    auto confirming = dtConfirmDelete(context, dtBulkDeleteTexts(count, pluralNoun, singularNoun),
                                      DtConfirmLook::FilledButton, QStringLiteral("dtConfirmBulkDelete"));
    co_return co_await confirming;
}

// The texts, name and colour are taken by value because a coroutine keeps its parameters across a
// suspension, whereas references could dangle once the caller's temporaries are gone. `context` is
// still a plain pointer.
QCoro::Task<bool> dtConfirmDelete(QWidget *context, DtBulkDeleteTexts texts, DtConfirmLook look, QString objectName,
                                  QString confirmLabel, QColor confirmColor)
{
    auto *dialog = new ConfirmDeleteDialog(texts, look, objectName, confirmLabel, confirmColor);
    auto presenting = dtPresentDialog(context, dialog, false);
    const QVariant result = co_await presenting;
    // An invalid QVariant converts to false, so a dialog that ends without a result counts as not
    // confirmed.
    co_return result.toBool();
}

// `selected` is a reference held across both waits. With an owner, its destruction is noticed;
// with a null owner nothing is checked, and the caller must keep the list alive until the task
// completes. `ask` and `removeSelected` are taken by value, so the captures of a lambda coroutine
// passed in last as long as this coroutine does.
QCoro::Task<std::optional<ActionResult>> dtDeleteRowKeepingTicks(QObject *owner, platform::RxList<qint64> &selected,
                                                                 qint64 id, std::function<QCoro::Task<bool>()> ask,
                                                                 std::function<QCoro::Task<ActionResult>()> removeSelected)
{
    const QPointer<QObject> held(owner);
    // A QPointer is null both when no owner was given and when the owner has died; this flag tells
    // the two apart.
    const bool watched = owner != nullptr;
    // The earlier ticks must be copied before the next line overwrites them.
    const QList<qint64> earlier = selected.values();
    selected.assignAll({id});
    auto asking = ask();
    const bool confirmed = co_await asking;
    // Must come before any use of `selected`, which goes away with its owner.
    if (watched && !held)
        co_return std::nullopt;
    std::optional<ActionResult> outcome;
    if (confirmed) {
        auto removing = removeSelected();
        outcome = co_await removing;
        // The delete has already run here, so its outcome is still returned; only the restoring of
        // ticks is skipped.
        if (watched && !held)
            co_return outcome;
    }
    // Say 5 and 7 were ticked, 7 is deleted and 9 is ticked meanwhile. Success drops 7 and the
    // loop adds 9, leaving 5 and 9; a refused delete leaves 5, 7 and 9.
    QList<qint64> restored = earlier;
    if (outcome && outcome->ok())
        restored.removeAll(id);
    // `id` is skipped because this function ticked it itself: a row that was not ticked before
    // must not stay ticked after a Cancel. The contains check keeps a row from being listed twice.
    for (qint64 ticked : selected.values()) {
        if (ticked != id && !restored.contains(ticked))
            restored.append(ticked);
    }
    selected.assignAll(restored);
    co_return outcome;
}
