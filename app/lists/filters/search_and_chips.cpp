/*
 * Binds a small-screen search field to a reactive text and shows a reactive list of applied
 * filters as removable chips, in a wrapping bar and in a sideways strip. Typed text goes out to
 * the bound text and then to the handler; a change made elsewhere comes back through a watch. Both
 * bars drop their chips and build new ones whenever the list changes. A click on a close mark only
 * calls the removal handler, so the chip stays until the list itself has changed. The wrapping bar
 * also works out its height from its width and animates towards it.
 */
#include "app/lists/filters/search_and_chips.h"

#include "platform/clock/clock.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/field_focus.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVariantAnimation>

using namespace dt_style;

namespace {

QToolButton *glyphButton(DtGlyph glyph, const QColor &color, int iconSize, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    setDtGlyphIcon(button, glyph, color, iconSize);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;padding:0;}"));
    return button;
}

constexpr int kAnimationMs = 200;

} // namespace

// --- InlineSearchBar -----------------------------------------------------------

InlineSearchBar::InlineSearchBar(platform::Rx<QString> &controller, std::function<void(const QString &)> onChanged,
                                 const QString &hintText, std::function<void()> onFilterTap, bool showFilter,
                                 const QString &filterIcon, qreal radius, QWidget *parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_radius(radius)
{
    setAutoFillBackground(false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(5);

    m_box = new QWidget(this);
    m_box->setFixedHeight(40);
    auto *boxRow = new QHBoxLayout(m_box);
    boxRow->setContentsMargins(12, 0, 8, 0);
    boxRow->setSpacing(8);
    auto *searchIcon = app_icon::view(QStringLiteral("search"), 18, QColor(0x66, 0x66, 0x66), m_box);
    boxRow->addWidget(searchIcon);

    m_edit = new QLineEdit(m_box);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(hintText);
    m_edit->setFont(AppTextStyle::text16StyleW400().font);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:#2A2A2A;}"));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0x66, 0x66, 0x66));
    m_edit->setPalette(palette);
    boxRow->addWidget(m_edit, 1);
    focusInputOnClick(m_box, m_edit);

    m_clear = glyphButton(DtGlyph::Close, dtColor(kMuted), 20, m_box);
    m_clear->setObjectName(QStringLiteral("clear"));
    // Hidden at first to agree with m_hasText being false: updateHasText acts only on a
    // difference, so the flag and the mark have to start out alike.
    m_clear->hide();
    boxRow->addWidget(m_clear);
    row->addWidget(m_box, 1);

    m_filter = new QToolButton(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_filter->setFixedSize(40, 40);
    // The caller's picture when it is one of the app's icons, else the filter sliders.
    const QString filterName = app_icon::nameOf(filterIcon);
    if (!filterName.isEmpty() && app_icon::exists(filterName))
        app_icon::setIcon(m_filter, filterName, 20, dtColor(kAccent));
    else
        setDtGlyphIcon(m_filter, DtGlyph::Tune, dtColor(kAccent), 20);
    m_filter->setCursor(Qt::PointingHandCursor);
    // The button takes the same corner radius as the box that paintEvent draws, so the two match
    // side by side.
    m_filter->setStyleSheet(QStringLiteral("QToolButton{background:white;border:1px solid #E2E8F0;border-radius:%1px;}")
                                .arg(radius));
    m_filter->setVisible(showFilter);
    row->addWidget(m_filter);
    // Whether the button shows and whether it has a handler are set separately, so a click with an
    // empty handler has to do nothing.
    connect(m_filter, &QToolButton::clicked, this, [onFilterTap] {
        if (onFilterTap)
            onFilterTap();
    });

    // textEdited comes from the user's own edits and not from setText, so a text that the watch
    // puts into the field is not reported back as typing. The bound text is set first, so the
    // handler already finds the new value there.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_controller)
            m_controller->set(text);
        if (m_onChanged)
            m_onChanged(text);
    });
    // textChanged also comes after setText and clear, so the clear mark follows changes from
    // either side.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) { updateHasText(text); });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // The handler hears the empty text first; the field empties after.
        if (m_onChanged)
            m_onChanged(QString());
        if (m_controller)
            m_controller->set(QString());
        // clear() raises textChanged but not textEdited, so the mark goes away without the handler
        // being called a second time.
        m_edit->clear();
    });
    bind(controller);
}

void InlineSearchBar::setController(platform::Rx<QString> &controller)
{
    // Binding the same text again would call setText for nothing and could lose the undo history.
    if (&controller == m_controller)
        return;
    // The old watch ends before the field takes the new text; otherwise a later change of the old
    // text could still overwrite what the field shows.
    m_subscription.cancel();
    bind(controller);
}

void InlineSearchBar::bind(platform::Rx<QString> &controller)
{
    // Only the address is kept, and typing writes through it. The text must therefore outlive this
    // bar, or be replaced through setController before it goes.
    m_controller = &controller;
    m_edit->setText(controller.value());
    updateHasText(controller.value());
    m_subscription = controller.watch(this, [this](const QString &text) {
        // A change that began with typing finds the field already holding the text. Calling
        // setText then would move the cursor to the end: with an x typed into "abc" to make
        // "axbc", the next letter would land after the c.
        if (m_edit->text() != text)
            m_edit->setText(text);
    });
}

void InlineSearchBar::updateHasText(const QString &text)
{
    const bool hasText = !text.isEmpty();
    if (hasText == m_hasText)
        return;
    m_hasText = hasText;
    m_clear->setVisible(hasText);
}

void InlineSearchBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dtColor(kLine), 1));
    p.setBrush(Qt::white);
    // The box widget paints no frame itself; the bar draws it around the box's geometry. A 1 px
    // line is centred on its path, so the half-pixel inset puts it on whole pixels: a box from y
    // 10 to 50 gets a path from 10.5 to 49.5, and the line fills 10 to 11 and 49 to 50.
    p.drawRoundedRect(QRectF(m_box->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

// --- chips -----------------------------------------------------------------------

FilterChipBase::FilterChipBase(const QString &label, std::function<void()> onRemove, int height, int glyph,
                               const QString &markSheet, QWidget *parent)
    : QWidget(parent), m_label(label), m_remove(new QToolButton(this))
{
    setFixedHeight(height);
    m_remove->setObjectName(QStringLiteral("remove"));
    // paintLabel and both sizeHint methods count on these 16 px; a change here has to be made
    // there too.
    m_remove->setFixedSize(16, 16);
    m_remove->setCursor(Qt::PointingHandCursor);
    setDtGlyphIcon(m_remove, DtGlyph::Close, dtColor(kAccent), glyph);
    m_remove->setStyleSheet(markSheet);
    connect(m_remove, &QToolButton::clicked, this, [onRemove = std::move(onRemove)] {
        if (onRemove)
            onRemove();
    });
}

void FilterChipBase::paintLabel(QPainter &painter, const QFont &font, int gap)
{
    // The mark is in no layout, so it is put in its place at each paint and so follows a change of
    // width. In a chip 120 wide and 30 high it goes to x 96, y 7.
    m_remove->move(width() - 8 - 16, (height() - 16) / 2);
    painter.setFont(font);
    painter.setPen(dtColor(kAccent));
    // What is left after the 12 px before the text, the gap, the mark and the 8 px after it. At
    // width 120 and gap 4 that is 80, so the text ends at 92 and the mark begins at 96.
    const int room = width() - 12 - gap - 16 - 8;
    painter.drawText(QRect(12, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(m_label, Qt::ElideRight, room));
}

// --- small-screen chips ---------------------------------------------------------

AppFilterChip::AppFilterChip(const QString &label, std::function<void()> onRemove, QWidget *parent)
    : FilterChipBase(label, std::move(onRemove), 30, 10,
                     QStringLiteral("QToolButton{border:none;border-radius:8px;background:rgba(33,150,243,38);}"),
                     parent)
{
    // Maximum lets a layout make the chip narrower than its hint but not wider. A label that no
    // longer fits is cut by paintLabel, and the tooltip still gives it whole.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setToolTip(label);
}

QSize AppFilterChip::sizeHint() const
{
    const QFontMetrics metrics(AppTextStyle::text12StyleW500().font);
    // The same parts that paintLabel subtracts, with its gap of 4, plus 2 px to spare so that a
    // label at its natural width is not cut. A label 58 wide gives 100, which leaves paintLabel 60
    // to draw in.
    return {12 + metrics.horizontalAdvance(m_label) + 2 + 4 + 16 + 8, 30};
}

void AppFilterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dtAlpha(kAccent, 0.35), 1));
    p.setBrush(dtAlpha(kAccent, 0.08));
    // Half the height of 30 as radius makes the ends full half circles.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
    paintLabel(p, AppTextStyle::text12StyleW500().font, 4);
}

namespace {

// The "Clear" pill of the small-screen bar: the chip look without a mark.
class ClearPill : public QPushButton
{
public:
    ClearPill(std::function<void()> onClear, QWidget *parent) : QPushButton(QStringLiteral("Clear"), parent)
    {
        setObjectName(QStringLiteral("clearAll"));
        // As high as a chip, so the pill lines up with the first row of the flow.
        setFixedHeight(30);
        setCursor(Qt::PointingHandCursor);
        setFont(AppTextStyle::text12StyleW500().font);
        // The chips' pale blue laid on the bar's white, with a darker blue of
        // the same hue for the word: #2196F3 on this ground would not stand
        // out enough to read.
        setStyleSheet(QStringLiteral("QPushButton{color:#1565C0;background:#EEF7FE;"
                                     "border:1px solid #B2DAFB;border-radius:15px;padding:0 12px;}"));
        connect(this, &QPushButton::clicked, this, [onClear] {
            if (onClear)
                onClear();
        });
    }
};

} // namespace

// The list is held by reference and has to outlive the bar. The handlers may be empty; both are
// checked before they are called.
AppliedFiltersList::AppliedFiltersList(platform::RxList<AppliedFilter> &filters, AppliedFilterRemove onRemove,
                                       std::function<void()> onClearAll, QWidget *parent)
    : QWidget(parent), m_filters(filters), m_onRemove(std::move(onRemove))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    m_flow = new QWidget(this);
    new FlowLayout(m_flow, 6, 6);
    row->addWidget(m_flow, 1, Qt::AlignTop);
    m_clear = new ClearPill(std::move(onClearAll), this);
    // Aligned to the top, the pill stays beside the first row when the chips wrap onto more.
    row->addWidget(m_clear, 0, Qt::AlignTop);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Each step sets a fixed height, so the surrounding layout gives or takes the room gradually.
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setFixedHeight(value.toInt()); });
    // The bar hides only once it has shrunk to nothing; hiding at the start would cut the movement
    // short. A run that ends at a greater height leaves it shown.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (m_target == 0)
            hide();
    });

    m_filters.watch(this, [this] { rebuild(); });
    rebuild();
    // rebuild() has just started an animation from the widget's default size. It is stopped and
    // the height set directly, so the bar appears finished instead of growing on opening. The
    // width is not the final one yet; resizeEvent corrects the height when it is.
    m_animation->stop();
    setFixedHeight(m_target);
    setVisible(m_target > 0);
}

void AppliedFiltersList::rebuild()
{
    // A chip's own close click may be what changed the list: chips go later.
    for (AppFilterChip *chip : std::as_const(m_chips)) {
        // Taken out of the layout at once, not when the chip is deleted, so that the height worked
        // out below counts the new chips alone.
        m_flow->layout()->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    for (const AppliedFilter &filter : m_filters) {
        auto *chip = new AppFilterChip(appliedFilterChipText(filter.key, filter.label),
                                       [this, key = filter.key, value = filter.value] {
                                           if (m_onRemove)
                                               m_onRemove(key, value);
                                       },
                                       m_flow);
        m_flow->layout()->addWidget(chip);
        // A child added to a widget that is already visible stays hidden until it is shown.
        chip->show();
        m_chips.append(chip);
    }
    // An empty flow would still come out at the 16 px of margins, so the empty bar is sent to 0
    // explicitly.
    if (m_filters.isEmpty()) {
        animateTo(0);
        return;
    }
    // Margins of 12 on both sides, the spacing of 8 and the pill come off the width: 400 with a
    // pill of 60 leaves 308. The floor of 100 keeps the result usable while the bar has no real
    // width. The 16 added below are the top and bottom margins, so a flow 30 high makes a bar of
    // 46.
    const int flowWidth = qMax(100, width() - 24 - 8 - m_clear->sizeHint().width());
    animateTo(m_flow->layout()->heightForWidth(flowWidth) + 16);
}

void AppliedFiltersList::animateTo(int height)
{
    // Nothing to do when the bar is on its way to this height or already has it. A bar that stands
    // still at another height goes on, as at construction, where the target is 0 but the widget
    // has its default size.
    if (height == m_target && (m_animation->state() != QAbstractAnimation::Stopped || this->height() == height))
        return;
    m_target = height;
    if (height > 0)
        show();
    m_animation->stop();
    // Starting from the present height avoids a jump when a run is interrupted: a bar caught at 50
    // on its way to 82 shrinks from 50.
    m_animation->setStartValue(this->height());
    m_animation->setEndValue(height);
    platform::Clock::startAnimation(m_animation);
}

void AppliedFiltersList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The animation's own steps arrive here as resizes too and must not start it again, so only a
    // bar at rest is measured. An empty one keeps its target of 0.
    if (!m_filters.isEmpty() && m_animation->state() == QAbstractAnimation::Stopped) {
        const int flowWidth = qMax(100, width() - 24 - 8 - m_clear->sizeHint().width());
        const int wanted = m_flow->layout()->heightForWidth(flowWidth) + 16;
        if (wanted != m_target)
            animateTo(wanted);
    }
}

void AppliedFiltersList::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

// --- desktop chips --------------------------------------------------------------

DtAppliedFilterChip::DtAppliedFilterChip(const QString &label, std::function<void()> onRemove, QWidget *parent)
    : FilterChipBase(label, std::move(onRemove), 28, 14, QStringLiteral("QToolButton{border:none;background:transparent;}"),
                     parent)
{
    // The width is fixed so that the strip scrolls when the chips don't fit, rather than squeezing
    // them.
    setFixedWidth(sizeHint().width());
}

QSize DtAppliedFilterChip::sizeHint() const
{
    // The label gets at most 320 px, which makes the widest chip 362. paintLabel then finds 320
    // again after its own deductions and cuts the rest.
    const int text = qMin(320, QFontMetrics(dtFontOn(this, 11, 600, 0.3)).horizontalAdvance(m_label) + 2);
    return {12 + text + 6 + 16 + 8, 28};
}

void DtAppliedFilterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(dtAlpha(kAccent, 0.10));
    // Without an outline no half-pixel inset is needed; 14 is half the height.
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    paintLabel(p, dtFont(11, 600, 0.3), 6);
}

DtAppliedFiltersBar::DtAppliedFiltersBar(platform::RxList<AppliedFilter> &filters, AppliedFilterRemove onRemove,
                                         std::function<void()> onClearAll, QMargins insets, QWidget *parent)
    : QWidget(parent), m_filters(filters), m_onRemove(std::move(onRemove))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(insets);
    row->setSpacing(8);
    m_scroll = new DtSidewaysScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip is stretched to the viewport when the chips need less room, and scrolls when they
    // need more.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFixedHeight(30);
    m_strip = new QWidget;
    auto *stripRow = new QHBoxLayout(m_strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(8);
    // The stretch stays the last item and takes the spare width, which keeps the chips packed to
    // the left.
    stripRow->addStretch(1);
    m_scroll->setWidget(m_strip);
    QPalette palette = m_scroll->viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_scroll->viewport()->setPalette(palette);
    m_strip->setPalette(palette);
    row->addWidget(m_scroll, 1);

    auto *clearAll = new QPushButton(QStringLiteral("Clear All"), this);
    clearAll->setObjectName(QStringLiteral("clearAll"));
    clearAll->setCursor(Qt::PointingHandCursor);
    clearAll->setFixedHeight(30);
    clearAll->setFont(dtFont(12, 600));
    clearAll->setStyleSheet(QStringLiteral("QPushButton{color:white;background:#2196F3;border:none;border-radius:4px;"
                                           "padding:0 14px;}"));
    connect(clearAll, &QPushButton::clicked, this, [onClearAll] {
        if (onClearAll)
            onClearAll();
    });
    m_clearAll = clearAll;
    row->addWidget(clearAll);

    m_filters.watch(this, [this] { rebuild(); });
    rebuild();
}

void DtAppliedFiltersBar::rebuild()
{
    auto *stripRow = static_cast<QHBoxLayout *>(m_strip->layout());
    // A chip's own close click may be what changed the list: chips go later.
    for (DtAppliedFilterChip *chip : std::as_const(m_chips)) {
        stripRow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    int position = 0;
    for (const AppliedFilter &filter : m_filters) {
        auto *chip = new DtAppliedFilterChip(dtAppliedFilterChipText(filter.key, filter.label),
                                             [this, key = filter.key, value = filter.value] {
                                                 if (m_onRemove)
                                                     m_onRemove(key, value);
                                             },
                                             m_strip);
        // Counting from 0 puts the chips before the stretch in list order: two chips take places 0
        // and 1 and the stretch moves to 2. This relies on the old chips having left the row
        // above.
        stripRow->insertWidget(position++, chip);
        m_chips.append(chip);
    }
    // This bar comes and goes at once, with no animated height.
    setVisible(!m_filters.isEmpty());
}

void DtAppliedFiltersBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
