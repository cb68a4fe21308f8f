/*
 * Shows a form in a side drawer and returns the drawer's result to the awaiting caller, and
 * supplies the header and save button for such forms. Code inside the form ends the drawer by
 * passing any widget in it, with a result, to the close function, which finds the overlay host
 * from that widget. The header holds the busy flag and the two callbacks, and derives the state of
 * both buttons from them in one place. The save button only draws its busy look; the header is
 * what disables it.
 */
#include "app/ui_kit/overlay/desktop_edit_drawer.h"

#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/overlay_look.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/overlay/overlay_host.h"
#include "platform/rx/rx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

using namespace widget_style;

namespace {
constexpr int kActionHeight = 35;
} // namespace

// Takes over the form in each case: it becomes a child of the panel, or is scheduled for deletion
// when there is no overlay host. A null form or a missing host completes with an invalid QVariant.
QCoro::Task<QVariant> showDesktopEditDrawer(QWidget *context, QWidget *form, int width)
{
    if (!form)
        co_return QVariant();
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host) {
        form->deleteLater();
        co_return QVariant();
    }
    platform::DrawerOptions options;
    options.width = width;
    options.durationMs = 220;
    // Black at 82 of 255, about 32 %.
    options.barrier = platform::OverlayBarrier{QColor(0, 0, 0, 82), true, QStringLiteral("Edit")};
    co_return co_await host->showDrawerForResult(new DesktopEditDrawerPanel(form), options);
}

// False when no host is found for the widget; otherwise the host's own answer.
bool closeDesktopEditDrawer(const QWidget *inside, const QVariant &result)
{
    platform::OverlayHost *host = platform::OverlayHost::of(inside);
    return host && host->closeLayerOf(inside, result);
}

// ---- DesktopEditDrawerPanel ------------------------------------------------

DesktopEditDrawerPanel::DesktopEditDrawerPanel(QWidget *form, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
{
    useWhiteSurface(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the form to the layout also makes it a child of the panel, so it is destroyed with
    // the panel.
    layout->addWidget(form);
}

void DesktopEditDrawerPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

// ---- DrawerActionButton ----------------------------------------------------

DrawerActionButton::DrawerActionButton(const QString &label, QWidget *parent)
    : PaintedTextButton(parent)
    , m_spinner(new LoadingSpinner(this))
{
    setLabel(label);
    setFont(uiFont(13, 700));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner->setDiameter(16);
    m_spinner->setStrokeWidth(2);
    m_spinner->setColor(Qt::white);
    m_spinner->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
}

// Changes only the look. Presses are still accepted unless the caller also disables the button, as
// EditDrawerHeader does.
void DrawerActionButton::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    update();
}

void DrawerActionButton::setBusyGround(std::optional<QColor> ground)
{
    m_busyGround = ground;
    update();
}

// The flat colour to paint, where none means the blue gradient. Busy is tested first, because a
// saving button is usually disabled too and must not take the disabled colour. Busy without a busy
// ground therefore keeps the gradient.
std::optional<QColor> DrawerActionButton::shownGround() const
{
    if (m_busy)
        return m_busyGround;
    return isEnabled() ? std::nullopt : m_disabledGround;
}

void DrawerActionButton::setDisabledGround(std::optional<QColor> ground)
{
    m_disabledGround = ground;
    update();
}

// Asks isHidden, not isVisible, so the answer is also right while the window itself is not on
// screen.
bool DrawerActionButton::showsSpinner() const
{
    return m_busy && !m_spinner->isHidden();
}

// Measures the label even while the spinner replaces it, so the button keeps its width during a
// save. A label of 50 gives 50 + 36 = 86; one of 30 gives 66 and is raised to 72.
QSize DrawerActionButton::sizeHint() const
{
    const int label = QFontMetrics(font()).horizontalAdvance(text());
    return {std::max(label + 2 * 18, 72), kActionHeight};
}

void DrawerActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Disabled by an absent action (not by saving) it fades.
    if (!isEnabled() && !m_busy && !m_disabledGround)
        p.setOpacity(0.5);
    p.setPen(Qt::NoPen);
    if (const std::optional<QColor> ground = shownGround()) {
        p.setBrush(*ground);
    } else {
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, kBrandBlue);
        fill.setColorAt(1, kBrandBlueDeep);
        p.setBrush(fill);
    }
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    // A dark veil over whichever ground was painted, drawn before the label so the text stays
    // white.
    if (isDown()) {
        p.setBrush(QColor(0, 0, 0, 24));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // While busy the label is left out, as the spinner child sits in the same centre.
    if (!m_busy) {
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
}

// ---- EditDrawerHeader ------------------------------------------------------

EditDrawerHeader::EditDrawerHeader(const QString &title, const QString &actionLabel, std::function<void()> onClose,
                                   std::function<void()> onSave, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title, this))
    , m_close(new CustomTextButton(QStringLiteral("Close"), {}, this))
    , m_action(new DrawerActionButton(actionLabel, this))
    , m_onClose(std::move(onClose))
    , m_onSave(std::move(onSave))
{
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(uiFont(17, 700));
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, kInk);
    m_title->setPalette(palette);
    // The title's own width is ignored, so a long title is cut off and does not widen the header
    // or push the buttons out.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The busy test repeats what the disabled button already ensures, so a click sent during a
    // save does not start a second one.
    connect(m_action, &QAbstractButton::clicked, this, [this] {
        if (m_onSave && !m_busy)
            m_onSave();
    });

    auto *row = new QHBoxLayout(this);
    // One pixel more below for the line.
    row->setContentsMargins(20, 14, 16, 15);
    row->setSpacing(0);
    row->addWidget(m_title, 1);
    row->addWidget(m_close);
    row->addSpacing(8);
    row->addWidget(m_action);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Needed at the end: the close button was created without an action and stays disabled until
    // this gives it one.
    updateButtons();
}

QString EditDrawerHeader::title() const
{
    return m_title->text();
}

void EditDrawerHeader::setBusy(bool busy)
{
    m_busy = busy;
    updateButtons();
}

// Applies the current value directly, so the header is right before the first change is reported.
// The observable is passed by reference and stays with the caller.
void EditDrawerHeader::bindBusy(platform::Rx<bool> &busy)
{
    setBusy(busy.value());
    busy.watch(this, [this](bool value) { setBusy(value); });
}

void EditDrawerHeader::setOnClose(std::function<void()> onClose)
{
    m_onClose = std::move(onClose);
    updateButtons();
}

void EditDrawerHeader::setOnSave(std::function<void()> onSave)
{
    m_onSave = std::move(onSave);
    updateButtons();
}

// Must run after each change of the busy flag or of a callback. An empty action disables the close
// button, so during a save neither button responds. A missing callback disables just its own
// button.
void EditDrawerHeader::updateButtons()
{
    if (m_busy || !m_onClose)
        m_close->setOnPressed({});
    else
        m_close->setOnPressed([this] {
            if (m_onClose)
                m_onClose();
        });
    // Both calls are needed: the busy state brings the spinner and keeps the button from fading,
    // and the disabling stops the presses.
    m_action->setBusy(m_busy);
    m_action->setEnabled(!m_busy && bool(m_onSave));
}

// Draws the line in the bottom pixel row, which the extra pixel of bottom margin keeps free. With
// 35 high buttons and a title no taller, the header is 14 + 35 + 15 = 64 high and the line is at y
// = 63.
void EditDrawerHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), kBorder);
}
