/*
 * Builds the parts that option list pages share and ties such a page to its SubCategoryController.
 * startSubCategoryPage connects the page to the controller and the user's role, draws it once and
 * starts the load; after that a change of a watched value runs the page's rebuild.
 * keepsRowsAcrossLoad and showOptionListFailure turn the controller's state into an answer on what
 * to draw. What has to last between two draws stays with the page, which passes it in by
 * reference.
 */
#include "app/lists/customization/ui/option_list_parts.h"

#include "app/auth/access/access_controller.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/customization/ui/reorderable_rows.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The whole label is compared, ignoring case: "Qualified" in the lead stage list gives "Final
// Stage", while "Qualified lead" there, or "Qualified" in another list, gives "Restricted".
QString restrictedBadgeText(CustomizationSubCategory sub, const DropdownOptionModel &entry)
{
    return sub == CustomizationSubCategory::leadStage && entry.label.toLower() == u"qualified"_s ? u"Final Stage"_s
                                                                                                   : u"Restricted"_s;
}

QColor entryLabelColor(const DropdownOptionModel &entry, const QColor &fallback)
{
    return entry.colorHex.isEmpty() ? fallback : entry.color();
}

OptionBadge::OptionBadge(const QString &text, const QColor &color, Look look, QWidget *parent)
    : QWidget(parent), m_text(text), m_color(color), m_look(look)
{
    // The font has to be set first, since sizeHint measures the text with it and the result is
    // then fixed. A text 50 wide in a font 14 high gives a badge of 66 by 20.
    setFont(widget_style::uiFont(11, 600));
    setFixedSize(sizeHint());
    setAccessibleName(text);
}

QSize OptionBadge::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text) + 16, fontMetrics().height() + 6);
}

void OptionBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the half-pixel inset keeps the 1 px outline inside the
    // widget instead of cutting it at the edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    if (m_look == Look::Tinted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(widget_style::withOpacity(m_color, 0.1));
    } else {
        painter.setPen(QPen(m_color, 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(m_color);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

// `owner` must not have a layout yet, as a widget takes only one. The returned body belongs to the
// scroll area, so the caller does not delete it.
QWidget *addScrollingBody(QWidget *owner)
{
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(owner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    return body;
}

// `mayChange` is kept by reference in the role watcher, so it has to live as long as `page`, as
// does whatever `rebuild` captures.
void startSubCategoryPage(QWidget *page, SubCategoryController *controller, ReorderableRows *rows, bool &mayChange,
                          bool (*mayChangeRule)(), const std::function<void()> &rebuild, bool followLoaded,
                          CustomizationSubCategory sub, CustomizationCategory category)
{
    QObject::connect(rows, &ReorderableRows::moved, page, [controller = QPointer<SubCategoryController>(controller)](int from, int to) {
        if (controller)
            controller->reorder(from, to);
    });
    AccessController &access = AccessController::ensureRegistered();
    mayChange = mayChangeRule();
    // The rule is asked again before the redraw, so that rebuild already sees the new role's
    // answer.
    access.role.watch(page, [&mayChange, mayChangeRule, rebuild] {
        mayChange = mayChangeRule();
        rebuild();
    });
    controller->visibleItems.watch(page, [rebuild] { rebuild(); });
    controller->isLoading.watch(page, [rebuild] { rebuild(); });
    controller->loadFailure.watch(page, [rebuild] { rebuild(); });
    if (followLoaded)
        controller->isLoaded.watch(page, [rebuild] { rebuild(); });
    // The load starts last, when the watchers are in place, so the changes it makes reach rebuild.
    rebuild();
    controller->loadData(sub, category);
}

DtLoadErrorPanel *optionListFailurePanel(SubCategoryController *controller, CustomizationSubCategory sub,
                                         CustomizationCategory category, QWidget *parent)
{
    // The panel may outlive the controller, in which case Retry does nothing.
    const QPointer<SubCategoryController> guard(controller);
    auto *panel = new DtLoadErrorPanel(CustomizationSubCategoryExt::title(sub).toLower(), [guard, sub, category] {
        if (guard)
            [[maybe_unused]] auto again = guard->loadData(sub, category);
    }, parent);
    panel->setObjectName(QStringLiteral("optionListFailure"));
    panel->hide();
    return panel;
}

// `held` changes only when no load is running: a reload after a good load leaves it true, and the
// end of that load sets it to whether the list is loaded.
bool keepsRowsAcrossLoad(bool &held, const SubCategoryController &controller, CustomizationSubCategory sub)
{
    // Another list asked for meanwhile holds other entries.
    if (controller.type() != sub)
        held = false;
    else if (!controller.isLoading())
        held = controller.isLoaded();
    return held;
}

bool showOptionListFailure(DtLoadErrorPanel *panel, const SubCategoryController &controller)
{
    // A running load counts as no failure, so the panel disappears as soon as a retry is loading.
    const std::optional<QString> failure = controller.isLoading() ? std::nullopt : controller.loadFailure();
    if (failure)
        panel->setReason(*failure);
    panel->setVisible(failure.has_value());
    return failure.has_value();
}
