/*
 * Draws the chip from the option that matches the current value, builds a popup menu from the
 * option list, and turns a picked row into one callback. Label, colour and width all go through
 * matchingOption(), so they agree on which option is shown. menuEntries() decides the rows,
 * openMenu() builds them and choose() interprets the value of the clicked one. The add-form opener
 * and the permission check are process-wide and shared by the chips.
 */
#include "app/ui_kit/widgets/priority_dropdown.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/rx/rx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtMath>

using namespace widget_style;

namespace {

// Stands in when no option matches or an option's colour does not parse.
const QColor kNoOptionGrey{0x9E, 0x9E, 0x9E};

// A function-local static is built on first use, so the opener can be installed before any chip
// exists. It stays empty, and the add entry absent, until then.
PriorityDropdown::AddOptionOpener &addOptionOpener()
{
    static PriorityDropdown::AddOptionOpener opener;
    return opener;
}

std::function<bool()> &addAllowed()
{
    static std::function<bool()> allowed;
    return allowed;
}

// With no permission check installed everyone may add. With everyRole true the check is not even
// called, but an opener is still required.
bool offersAdd(bool everyRole)
{
    return addOptionOpener() && (everyRole || !addAllowed() || addAllowed()());
}

// One 48-high entry of the option menu.
class MenuRow : public QWidget
{
public:
    MenuRow(const PriorityDropdown::MenuEntry &entry, bool add, bool clear, std::function<void()> onClick,
            QWidget *parent)
        : QWidget(parent)
        , m_entry(entry)
        , m_add(add)
        , m_clear(clear)
        , m_onClick(std::move(onClick))
    {
        setFixedHeight(48);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves; the highlight in
        // paintEvent() depends on it.
        setAttribute(Qt::WA_Hover);
        setObjectName(QStringLiteral("menuEntry"));
        setProperty("entryValue", entry.value);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() && !m_add)
            p.fillRect(rect(), QColor(0xF8, 0xFA, 0xFC));
        if (m_add) {
            const QRectF box = QRectF(rect()).adjusted(8, 6, -8, -6);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xEF, 0xF6, 0xFF));
            p.drawRoundedRect(box, 8, 8);
            // In a 48-high row the box spans y 6 to 42, so the 20-wide badge sits at 14 to 34. The
            // text offset of 38 below is 10 before the badge, 20 for it and 8 after.
            const QRectF badge(box.left() + 10, box.center().y() - 10, 20, 20);
            p.setBrush(kBrandBlue);
            p.drawEllipse(badge);
            app_icon::paint(p, badge.adjusted(4, 4, -4, -4), QStringLiteral("plus"), Qt::white);
            p.setPen(kBrandBlue);
            p.setFont(uiFont(13, 600));
            p.drawText(box.adjusted(38, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_entry.label);
            return;
        }
        // Text starts at 16 without a dot and at 36 with one (16 + 12 + 8).
        int x = 16;
        if (m_entry.dot.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_entry.dot);
            p.drawEllipse(QRectF(x, height() / 2.0 - 6, 12, 12));
            x += 12 + 8;
        }
        p.setPen(kInk);
        p.setFont(uiFont(13, m_clear ? 700 : 400));
        const QRect text(x, 0, width() - x - 12, height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(p.font()).elidedText(m_entry.label, Qt::ElideRight, text.width()));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press dragged off the row and released elsewhere picks nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    PriorityDropdown::MenuEntry m_entry;
    bool m_add;
    bool m_clear;
    std::function<void()> m_onClick;
};

// The menu's white panel with its light border.
void paintMenuPanel(QPainter &p, QWidget &panel)
{
    p.setPen(QPen(QColor(0xE5, 0xE7, 0xEB), 1));
    p.setBrush(Qt::white);
    // The half-pixel inset centres the one-pixel pen on whole pixels, so the border is not cut at
    // the panel's edge.
    p.drawRoundedRect(QRectF(panel.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace

void PriorityDropdown::setAddOptionOpener(AddOptionOpener opener)
{
    addOptionOpener() = std::move(opener);
}

void PriorityDropdown::setAddAllowed(std::function<bool()> allowed)
{
    addAllowed() = std::move(allowed);
}

PriorityDropdown::PriorityDropdown(const Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    // Maximum makes the size hint the widest the chip gets; a tighter layout may shrink it, and
    // the label is then elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setCursor(settings.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PriorityDropdown::bindOptions(platform::RxList<DropdownOptionModel> &options)
{
    setOptions(options.values());
    options.watch(this, [this](const QList<DropdownOptionModel> &values) { setOptions(values); });
}

void PriorityDropdown::setOptions(const QList<DropdownOptionModel> &options)
{
    m_options = options;
    // The label may have changed length, so the layout has to ask for sizeHint() again; update()
    // alone would only repaint at the old width.
    updateGeometry();
    update();
}

void PriorityDropdown::setValue(const std::optional<QString> &value)
{
    m_value = value;
    updateGeometry();
    update();
}

// Looks for the value first, then for an option whose label or value equals the fallback label. A
// value missing from the list therefore shows the fallback option, as an unset one does. The first
// match wins.
std::optional<DropdownOptionModel> PriorityDropdown::matchingOption() const
{
    if (m_value) {
        for (const auto &option : m_options) {
            if (option.value == *m_value)
                return option;
        }
    }
    for (const auto &option : m_options) {
        if (option.label == m_settings.fallbackLabel || option.value == m_settings.fallbackLabel)
            return option;
    }
    return std::nullopt;
}

// Without a matching option the fallback label itself is shown. Prefix "Priority" and label "High"
// give "Priority : High".
QString PriorityDropdown::shownLabel() const
{
    const auto option = matchingOption();
    const QString label = option ? option->label : m_settings.fallbackLabel;
    return m_settings.prefix.isEmpty() ? label : m_settings.prefix + QStringLiteral(" : ") + label;
}

QColor PriorityDropdown::chipColor() const
{
    const auto option = matchingOption();
    if (!option)
        return kNoOptionGrey;
    const QColor colour = HexColorX::fromHEX(option->colorHex);
    return colour.isValid() ? colour : kNoOptionGrey;
}

QList<PriorityDropdown::MenuEntry> PriorityDropdown::menuEntries() const
{
    QList<MenuEntry> entries;
    for (const auto &option : m_options) {
        const QColor colour = HexColorX::fromHEX(option.colorHex);
        // An option gets a valid dot even when its colour does not parse; openMenu() relies on
        // this to tell options from the clear entry.
        entries.append({option.value, option.label, colour.isValid() ? colour : kNoOptionGrey});
    }
    if (m_extraAction)
        entries.append({kExtraValue, m_extraLabel, {}});
    // The clear entry has no reserved value: its text serves as its value, and choose() compares
    // against the same text.
    if (m_onClear)
        entries.append({m_settings.clearText, m_settings.clearText, {}});
    if (m_afterAdd && offersAdd(m_settings.addForEveryRole))
        entries.append({kAddValue, m_settings.addLabel, {}});
    return entries;
}

QSize PriorityDropdown::sizeHint() const
{
    const QFontMetrics metrics(uiFont(12, 500));
    // The label's exact width, rounded up: a rounded-down width has the
    // painter cut a label that fits.
    const int label = qCeil(QFontMetricsF(uiFont(12, 500)).horizontalAdvance(shownLabel()));
    // A 40-wide label gives 8 + 40 + 8 = 56, or 75 with the 5 gap and 14 icon of an enabled chip.
    // These numbers must match those in paintEvent(), or the label is elided although it fits.
    int width = 8 + label + 8;
    if (m_settings.enabled)
        width += 5 + 14;
    return {std::min(width, 320), metrics.height() + 8};
}

void PriorityDropdown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = chipColor();
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(colour, 0.12));
    p.drawRoundedRect(rect(), 4, 4);

    const int iconRoom = m_settings.enabled ? 5 + 14 : 0;
    const QRect text = rect().adjusted(8, 0, -8 - iconRoom, 0);
    p.setPen(colour);
    p.setFont(uiFont(12, 500));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(p.font()).elidedText(shownLabel(), Qt::ElideRight, text.width()));
    if (!m_settings.enabled)
        return;
    const QRectF icon(width() - 8 - 14, height() / 2.0 - 7, 14, 14);
    app_icon::paint(p, icon, m_settings.iconPath.isEmpty() ? QStringLiteral("drop_down") : app_icon::nameOf(m_settings.iconPath),
                    colour);
}

void PriorityDropdown::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_settings.enabled)
        openMenu();
}

// Builds the rows afresh on each opening, so options, callbacks and permission are those of this
// moment. Does nothing while a menu is already open.
void PriorityDropdown::openMenu()
{
    if (!m_settings.enabled || isMenuOpen())
        return;
    auto *panel = new PaintedWidget(paintMenuPanel);
    panel->setObjectName(QStringLiteral("optionMenu"));
    auto *scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    const auto entries = menuEntries();
    for (const auto &entry : entries) {
        const bool add = m_afterAdd && entry.value == kAddValue;
        // The clear entry is found by elimination: it has no dot and is neither the add nor the
        // extra entry.
        const bool clear = m_onClear && !add && !entry.dot.isValid() && entry.value != kExtraValue;
        if (add) {
            auto *divider = new QFrame(rows);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
            column->addWidget(divider);
        }
        // The click handler checks that the chip still exists before calling it.
        QPointer<PriorityDropdown> self(this);
        column->addWidget(new MenuRow(entry, add, clear, [self, value = entry.value] {
            if (self)
                self->choose(value);
        }, rows));
    }
    scroll->setWidget(rows);
    // Viewport and rows stay transparent so that the panel's white rounded ground shows through.
    scroll->viewport()->setAutoFillBackground(false);
    rows->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *frame = new QVBoxLayout(panel);
    frame->setContentsMargins(1, 1, 1, 1);
    frame->addWidget(scroll);
    // The 2 covers the frame's one-pixel margins. Three options need 3 * 48 + 8 + 2 = 154; eight
    // would need 394, so the default limit of 320 applies and the list scrolls.
    const int contentHeight = column->sizeHint().height() + 2;
    panel->setFixedSize(std::max(width(), 200), std::min(contentHeight, m_settings.menuHeight));

    QWidget *window = this->window();
    const auto placement =
        DropdownPlacement::forBox(mapTo(window, QPoint(0, 0)).y(), height(), window->height());
    m_menu = AnchoredPopup::open(this, panel,
                                 placement.upwards ? AnchoredPopup::Direction::Up : AnchoredPopup::Direction::Down, 4,
                                 false);
    // A chip near the window's right edge opens its menu leftwards, inside the window.
    if (mapTo(window, QPoint(0, 0)).x() + panel->width() > window->width())
        m_menu->setAlignRight(true);
}

// Tests the special entries before treating the value as an option. The value is taken by copy, so
// it lives in the coroutine and does not depend on the row that was clicked.
QCoro::Task<> PriorityDropdown::choose(QString value)
{
    if (m_menu)
        m_menu->dismiss();
    QPointer<PriorityDropdown> self(this);
    if (m_afterAdd && value == kAddValue) {
        // Asked again because the permission may have changed since the menu was built, and
        // choose() can also be called without a menu.
        if (!offersAdd(m_settings.addForEveryRole))
            co_return;
        // A local copy keeps the function alive while the form is open, even if another opener is
        // installed meanwhile.
        const AddOptionOpener opener = addOptionOpener();
        auto opening = opener(this, m_settings.category, m_settings.subCategory);
        co_await opening;
        // The chip may have been destroyed while the form was open, so members are touched only
        // after this check.
        if (self && m_afterAdd)
            m_afterAdd(); // the forms reload their option list here
        co_return;
    }
    if (m_extraAction && value == kExtraValue) {
        m_extraAction();
        co_return;
    }
    if (m_onClear && value == m_settings.clearText) {
        m_onClear();
        co_return;
    }
    // The chip does not store the pick itself: it keeps showing the old option until setValue() is
    // called.
    if (m_onChanged)
        m_onChanged(value);
}
