#include "platform/overlay/overlay_host.h"

#include "platform/clock/clock.h"
#include "platform/clock/timer.h"
#include "platform/router/pending_result.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {

constexpr int kToastMargin = 20;
constexpr int kToastSpacing = 10;
constexpr double kToastSlide = 0.15; // of the toast's width
constexpr int kShadowWidth = 12;

// Animates a progress value between 0 (hidden) and 1 (shown); whoever owns
// it maps progress to geometry and opacity.
class Progress
{
public:
    Q_DISABLE_COPY_MOVE(Progress)
    Progress(QObject *owner, int durationMs, QEasingCurve curve, std::function<void(qreal)> apply)
        : animation_(new QVariantAnimation(owner)), apply_(std::move(apply))
    {
        animation_->setDuration(std::max(0, durationMs));
        animation_->setEasingCurve(curve);
        animation_->setStartValue(0.0);
        animation_->setEndValue(1.0);
        QObject::connect(animation_, &QVariantAnimation::valueChanged, owner,
            [this](const QVariant &value) { apply_(value.toReal()); });
    }

    // Plays towards 1 (forward) or 0 (backward), then runs `done`.
    void play(QAbstractAnimation::Direction direction, std::function<void()> done = {})
    {
        QObject::disconnect(finished_);
        const qreal target = direction == QAbstractAnimation::Forward ? 1.0 : 0.0;
        if (animation_->duration() == 0) {
            animation_->stop();
            apply_(target);
            if (done)
                done();
            return;
        }
        if (done)
            finished_
                = QObject::connect(animation_, &QAbstractAnimation::finished, animation_, std::move(done));
        // Reversing mid-way continues from the current point (a manual clock
        // holds a playing animation paused).
        if (animation_->state() != QAbstractAnimation::Stopped) {
            animation_->setDirection(direction);
            return;
        }
        animation_->setDirection(direction);
        Clock::startAnimation(animation_);
        apply_(animation_->currentValue().toReal());
    }

private:
    QVariantAnimation *animation_;
    std::function<void(qreal)> apply_;
    QMetaObject::Connection finished_;
};

// One modal layer: the barrier over the whole window and the panel holding
// the content.
class ModalLayer : public QWidget
{
public:
    enum class Kind { Dialog, Drawer, Sheet };
    struct Spec
    {
        Kind kind;
        OverlayBarrier barrier;
        int durationMs;
        int width;
        double maxHeight;
        int margin;
        int marginY = -1; // -1: as `margin`
    };

    ModalLayer(QWidget *window, QWidget *content, const Spec &spec)
        : QWidget(window), spec_(spec), panel_(new QWidget(this)), content_(content),
          progress_(
              this, spec.durationMs, QEasingCurve(QEasingCurve::OutCubic), [this](qreal p) { apply(p); })
    {
        setAccessibleName(spec.barrier.label);
        auto *layout = new QVBoxLayout(panel_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(content); // reparents the content into the panel
        panel_->setFocusPolicy(Qt::StrongFocus);
        if (spec.kind == Kind::Dialog) {
            fade_ = new QGraphicsOpacityEffect(panel_);
            panel_->setGraphicsEffect(fade_);
        }
        setGeometry(window->rect());
        apply(0.0);
    }

    std::function<void()> onBarrierTap;

    QWidget *panel() const { return panel_; }

    void open()
    {
        show();
        raise();
        progress_.play(QAbstractAnimation::Forward, [this] {
            if (fade_ && !closing_) {
                // The effect paints the panel through a pixmap; drop it once shown.
                panel_->setGraphicsEffect(nullptr);
                fade_ = nullptr;
            }
        });
    }

    // Plays the layer out, then deletes it with its content.
    void closeAnimated()
    {
        if (closing_)
            return;
        closing_ = true;
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (spec_.kind == Kind::Dialog && !fade_) {
            fade_ = new QGraphicsOpacityEffect(panel_);
            panel_->setGraphicsEffect(fade_);
        }
        progress_.play(QAbstractAnimation::Backward, [this] {
            hide();
            deleteLater();
        });
    }

    void fitToWindow()
    {
        if (parentWidget())
            setGeometry(parentWidget()->rect());
    }

protected:
    void resizeEvent(QResizeEvent *) override { apply(progress_value_); }

    // Content that grows or shrinks while shown (a dialog switching to its
    // edit form, chips wrapping onto another line) is placed again.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest && !closing_)
            apply(progress_value_);
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor barrier = spec_.barrier.color;
        barrier.setAlphaF(barrier.alphaF() * progress_value_);
        painter.fillRect(rect(), barrier);

        // A soft edge shadow where the panel meets the barrier.
        const QRect panel = panel_->geometry();
        const QColor dark(0, 0, 0, static_cast<int>(31 * progress_value_));
        if (spec_.kind == Kind::Drawer) {
            QLinearGradient shade(panel.left(), 0, panel.left() - kShadowWidth, 0);
            shade.setColorAt(0, dark);
            shade.setColorAt(1, Qt::transparent);
            painter.fillRect(
                QRect(panel.left() - kShadowWidth, panel.top(), kShadowWidth, panel.height()), shade);
        } else if (spec_.kind == Kind::Sheet) {
            QLinearGradient shade(0, panel.top(), 0, panel.top() - kShadowWidth);
            shade.setColorAt(0, dark);
            shade.setColorAt(1, Qt::transparent);
            painter.fillRect(
                QRect(panel.left(), panel.top() - kShadowWidth, panel.width(), kShadowWidth), shade);
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        pressedOnBarrier_ = !panel_->geometry().contains(event->position().toPoint());
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        const bool tap = pressedOnBarrier_ && !panel_->geometry().contains(event->position().toPoint());
        pressedOnBarrier_ = false;
        if (tap && spec_.barrier.dismissible && !closing_ && onBarrierTap)
            onBarrierTap();
    }

private:
    void apply(qreal progress)
    {
        progress_value_ = progress;
        panel_->setGeometry(panelRect(progress));
        if (fade_)
            fade_->setOpacity(progress);
        update();
    }

    int contentHeight(int width) const
    {
        const int forWidth = content_ && content_->hasHeightForWidth() ? content_->heightForWidth(width) : -1;
        return forWidth >= 0 ? forWidth : panel_->sizeHint().height();
    }

    QRect panelRect(qreal progress) const
    {
        const int w = width();
        const int h = height();
        switch (spec_.kind) {
        case Kind::Drawer: {
            const int panelWidth = std::min(spec_.width, w);
            const int x = w - static_cast<int>(std::lround(panelWidth * progress));
            return QRect(x, 0, panelWidth, h);
        }
        case Kind::Sheet: {
            const int limit = static_cast<int>(h * std::clamp(spec_.maxHeight, 0.0, 1.0));
            const int panelHeight = std::min(contentHeight(w), limit);
            const int y = h - static_cast<int>(std::lround(panelHeight * progress));
            return QRect(0, y, w, panelHeight);
        }
        case Kind::Dialog: {
            const int marginY = spec_.marginY < 0 ? spec_.margin : spec_.marginY;
            const QSize room(std::max(0, w - 2 * spec_.margin), std::max(0, h - 2 * marginY));
            const QSize size = panel_->sizeHint().expandedTo(panel_->minimumSizeHint()).boundedTo(room);
            return QRect(QPoint((w - size.width()) / 2, (h - size.height()) / 2), size);
        }
        }
        return {};
    }

    Spec spec_;
    QWidget *panel_;
    QPointer<QWidget> content_;
    QGraphicsOpacityEffect *fade_ = nullptr;
    qreal progress_value_ = 0.0;
    Progress progress_;
    bool closing_ = false;
    bool pressedOnBarrier_ = false;
};

// Holds one toast; the toast slides inside it while the slot fades.
class ToastSlot : public QWidget
{
public:
    ToastSlot(QWidget *window, QWidget *toast, int transitionMs)
        : QWidget(window), toast_(toast), fade_(new QGraphicsOpacityEffect(this)),
          progress_(this, transitionMs, QEasingCurve(QEasingCurve::OutCubic), [this](qreal p) { apply(p); })
    {
        toast->setParent(this);
        toast->move(0, 0);
        toast->show();
        setGraphicsEffect(fade_);
        apply(0.0);
    }

    QSize fittedSize(int maxWidth) const
    {
        if (!toast_)
            return {};
        const QSize hint
            = toast_->sizeHint().expandedTo(toast_->minimumSize()).boundedTo(toast_->maximumSize());
        const int w = std::max(0, std::min(hint.width(), maxWidth));
        const int forWidth = toast_->hasHeightForWidth() ? toast_->heightForWidth(w) : -1;
        const int h = std::clamp(
            forWidth >= 0 ? forWidth : hint.height(), toast_->minimumHeight(), toast_->maximumHeight());
        return {w, h};
    }

    // Room the toast paints outside its card.
    QMargins room() const { return toast_ ? toast_->contentsMargins() : QMargins(); }

    void place(const QRect &geometry)
    {
        setGeometry(geometry);
        if (toast_)
            toast_->resize(geometry.size());
        apply(progress_value_);
    }

    void enter()
    {
        show();
        raise();
        progress_.play(QAbstractAnimation::Forward);
    }

    void leave(std::function<void()> done) { progress_.play(QAbstractAnimation::Backward, std::move(done)); }

private:
    void apply(qreal progress)
    {
        progress_value_ = progress;
        fade_->setOpacity(progress);
        if (toast_)
            toast_->move(static_cast<int>(std::lround((1.0 - progress) * kToastSlide * width())), 0);
    }

    QPointer<QWidget> toast_;
    QGraphicsOpacityEffect *fade_;
    qreal progress_value_ = 0.0;
    Progress progress_;
};

std::shared_ptr<PendingResult> resolvedResult()
{
    auto result = PendingResult::create();
    result->resolve({});
    return result;
}

} // namespace

// ---- OverlayHandle ---------------------------------------------------------

bool OverlayHandle::isOpen() const
{
    return result_ && !result_->isResolved();
}

void OverlayHandle::close(const QVariant &result) const
{
    if (host_)
        host_->close(*this, result);
}

QCoro::Task<QVariant> OverlayHandle::result() const
{
    return (result_ ? result_ : resolvedResult())->wait();
}

// ---- OverlayHost -----------------------------------------------------------

OverlayHost *OverlayHost::install(QWidget *window)
{
    if (!window)
        return nullptr;
    if (auto *existing = window->findChild<OverlayHost *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new OverlayHost(window);
}

OverlayHost *OverlayHost::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *host = w->findChild<OverlayHost *>(QString(), Qt::FindDirectChildrenOnly))
            return host;
    }
    return nullptr;
}

OverlayHost::OverlayHost(QWidget *window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

OverlayHost::~OverlayHost()
{
    for (Layer &layer : layers_) {
        layer.result->resolve({});
        delete layer.widget.data();
    }
    for (Toast &toast : toasts_) {
        toast.result->resolve({});
        delete toast.slot.data();
    }
}

OverlayHandle OverlayHost::handleFor(quint64 id, std::shared_ptr<PendingResult> result)
{
    OverlayHandle handle;
    handle.host_ = this;
    handle.id_ = id;
    handle.result_ = std::move(result);
    return handle;
}

OverlayHandle OverlayHost::showDialog(QWidget *content, const DialogOptions &options)
{
    if (!content || !window_)
        return {};
    return openLayer(new ModalLayer(window_, content,
        {ModalLayer::Kind::Dialog, options.barrier, options.durationMs, 0, 0.0, options.margin, options.marginY}));
}

OverlayHandle OverlayHost::showDrawer(QWidget *content, const DrawerOptions &options)
{
    if (!content || !window_)
        return {};
    return openLayer(new ModalLayer(window_, content,
        {ModalLayer::Kind::Drawer, options.barrier, options.durationMs, options.width, 0.0, 0}));
}

void OverlayHost::showFullPage(const QWidget *context, QWidget *page, SheetOptions options)
{
    OverlayHost *host = of(context);
    if (!host || !page) {
        delete page;
        return;
    }
    options.maxHeightFactor = 1.0;
    page->setAutoFillBackground(true);
    page->resize(host->window()->size());
    page->setMinimumHeight(host->window()->height());
    host->showSheet(page, options);
}

OverlayHandle OverlayHost::showSheet(QWidget *content, const SheetOptions &options)
{
    if (!content || !window_)
        return {};
    return openLayer(new ModalLayer(window_, content,
        {ModalLayer::Kind::Sheet, options.barrier, options.durationMs, 0, options.maxHeightFactor, 0}));
}

QCoro::Task<QVariant> OverlayHost::showDialogForResult(QWidget *content, DialogOptions options)
{
    const OverlayHandle handle = showDialog(content, options);
    co_return co_await handle.result();
}

QCoro::Task<QVariant> OverlayHost::showDrawerForResult(QWidget *content, DrawerOptions options)
{
    const OverlayHandle handle = showDrawer(content, options);
    co_return co_await handle.result();
}

QCoro::Task<QVariant> OverlayHost::showSheetForResult(QWidget *content, SheetOptions options)
{
    const OverlayHandle handle = showSheet(content, options);
    co_return co_await handle.result();
}

OverlayHandle OverlayHost::openLayer(QWidget *widget)
{
    auto *layer = static_cast<ModalLayer *>(widget);
    const quint64 id = ++nextId_;
    layer->onBarrierTap = [this, id] { closeLayer(id, {}); };

    Layer entry;
    entry.id = id;
    entry.widget = layer;
    entry.result = PendingResult::create();
    entry.previousFocus = window_->focusWidget();
    layers_.append(entry);

    layer->open();
    raiseToasts();
    if (QWidget *focus = window_->focusWidget(); !focus || !layer->isAncestorOf(focus))
        layer->panel()->setFocus(Qt::OtherFocusReason);
    return handleFor(id, entry.result);
}

bool OverlayHost::close(const OverlayHandle &handle, const QVariant &result)
{
    if (handle.host_ != this || !handle.isValid())
        return false;
    return closeLayer(handle.id_, result) || closeToast(handle.id_, result);
}

bool OverlayHost::closeLayer(quint64 id, const QVariant &result)
{
    const auto it = std::find_if(layers_.begin(), layers_.end(), [id](const Layer &l) { return l.id == id; });
    if (it == layers_.end())
        return false;
    const Layer layer = *it;
    layers_.erase(it);
    if (auto *widget = static_cast<ModalLayer *>(layer.widget.data()))
        widget->closeAnimated();
    if (layer.previousFocus)
        layer.previousFocus->setFocus(Qt::OtherFocusReason);
    layer.result->resolve(result);
    return true;
}

bool OverlayHost::closeLayerOf(const QWidget *widgetInside, const QVariant &result)
{
    for (qsizetype i = layers_.size() - 1; i >= 0; --i) {
        const QWidget *layer = layers_.at(i).widget.data();
        if (layer && widgetInside && (layer == widgetInside || layer->isAncestorOf(widgetInside)))
            return closeLayer(layers_.at(i).id, result);
    }
    return false;
}

bool OverlayHost::closeTopLayer(const QVariant &result)
{
    return !layers_.isEmpty() && closeLayer(layers_.last().id, result);
}

void OverlayHost::closeAllLayers()
{
    while (!layers_.isEmpty())
        closeLayer(layers_.last().id, {});
}

int OverlayHost::layerCount() const
{
    return static_cast<int>(layers_.size());
}

int OverlayHost::toastCount() const
{
    return static_cast<int>(
        std::count_if(toasts_.cbegin(), toasts_.cend(), [](const Toast &t) { return !t.closing; }));
}

OverlayHandle OverlayHost::showToast(QWidget *toast, int msecs, Qt::Corner corner)
{
    if (!toast || !window_)
        return {};
    auto *slot = new ToastSlot(window_, toast, toastTransitionMs_);
    const quint64 id = ++nextId_;
    Toast entry;
    entry.id = id;
    entry.slot = slot;
    entry.corner = corner;
    entry.result = PendingResult::create();
    toasts_.append(entry);
    layoutToasts();
    slot->enter();
    raiseToasts();
    if (msecs > 0)
        Timer::singleShot(msecs, slot, [this, id] { closeToast(id, {}); });
    return handleFor(id, entry.result);
}

bool OverlayHost::closeToast(quint64 id, const QVariant &result)
{
    const auto it = std::find_if(toasts_.begin(), toasts_.end(), [id](const Toast &t) { return t.id == id; });
    if (it == toasts_.end() || it->closing)
        return false;
    it->closing = true;
    it->result->resolve(result);
    if (auto *slot = static_cast<ToastSlot *>(it->slot.data()))
        slot->leave([this, id] { removeToast(id); });
    else
        removeToast(id);
    return true;
}

void OverlayHost::removeToast(quint64 id)
{
    const auto it = std::find_if(toasts_.begin(), toasts_.end(), [id](const Toast &t) { return t.id == id; });
    if (it == toasts_.end())
        return;
    if (QWidget *slot = it->slot.data()) {
        slot->hide();
        slot->deleteLater();
    }
    toasts_.erase(it);
    layoutToasts();
}

void OverlayHost::layoutToasts()
{
    if (!window_)
        return;
    const QRect area = window_->rect();
    const int maxWidth = std::max(0, area.width() - 2 * kToastMargin);
    for (const Qt::Corner corner :
        {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::BottomRightCorner}) {
        QList<ToastSlot *> column; // oldest first
        for (const Toast &toast : std::as_const(toasts_)) {
            if (toast.corner == corner && toast.slot)
                column.append(static_cast<ToastSlot *>(toast.slot.data()));
        }
        const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
        const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
        // `edge` is where the next card itself begins (or ends, from the
        // bottom); a toast's room reaches past it.
        auto placeAt = [&](ToastSlot *slot, int top) {
            const QSize size = slot->fittedSize(maxWidth);
            const QMargins room = slot->room();
            const int x = right ? area.width() - kToastMargin - size.width() + room.right() : kToastMargin - room.left();
            slot->place(QRect(QPoint(x, top), size));
            return size.height();
        };
        if (bottom) {
            int edge = area.height() - kToastMargin;
            for (auto it = column.crbegin(); it != column.crend(); ++it) {
                const QMargins room = (*it)->room();
                const int top = edge + room.bottom() - (*it)->fittedSize(maxWidth).height();
                placeAt(*it, top);
                edge = top + room.top() - kToastSpacing;
            }
        } else {
            int edge = kToastMargin;
            for (ToastSlot *slot : std::as_const(column)) {
                const QMargins room = slot->room();
                const int top = edge - room.top();
                edge = top + placeAt(slot, top) - room.bottom() + kToastSpacing;
            }
        }
    }
}

void OverlayHost::raiseToasts()
{
    for (const Toast &toast : std::as_const(toasts_)) {
        if (toast.slot)
            toast.slot->raise();
    }
}

bool OverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        // Closing layers too: they are still on screen while they play out.
        for (QObject *child : window_->children()) {
            if (auto *layer = dynamic_cast<ModalLayer *>(child))
                layer->fitToWindow();
        }
        layoutToasts();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
