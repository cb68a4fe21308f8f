/*
 * Builds a sheet of three option buttons and a Close button, and ties it to the overlay host and
 * the router. The static show() puts a new sheet on the host found from the context widget. An
 * option's click passes its type string to choose(), which closes the sheet's layer and then
 * routes with that string as the "clientType" argument. Nothing is returned to the opener: the
 * route argument is what carries the answer on. Close takes the layer down and opens no route.
 */
#include "app/invoices/invoice_client_sheet.h"

#include "app/invoices/invoice_widgets.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A white panel with its two top corners rounded.
void paintSheetPanel(QPainter &p, QWidget &panel)
{
    // The rounded rectangle is made 20 px taller than the panel, so its lower curves fall below
    // the widget and are clipped. In a panel 300 px high the path ends at 320 and the lower curves
    // start at 300, which leaves square bottom corners.
    QPainterPath path;
    path.addRoundedRect(QRectF(panel.rect()).adjusted(0, 0, 0, 20), 20, 20);
    p.fillPath(path, Qt::white);
}

// The button carries no text of its own: a layout inside it holds the icon tile, two labels and an
// arrow. That is why the title is also set as the accessible name.
QPushButton *invoiceClientOption(const QString &iconName, const QString &title, const QString &subtitle, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(u"clientOption"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(title);
    // The id selector keeps the border and background on the button itself; a rule without it
    // would also apply to the child labels.
    button->setStyleSheet(u"#clientOption{background:white;border:1px solid #E2E8F0;border-radius:12px;text-align:left;}"
                          "#clientOption:hover{background:#F5FAFF;}"_s);
    button->setMinimumHeight(68);
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(app_icon::tile(iconName, 20, QColor(0x1E, 0x9B, 0xE1), QColor(0xE3, 0xF2, 0xFD), 40, 8, button));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(invoice_ui::label(title, u"font-size:15px;font-weight:600;color:#1B1B1B;"_s, button));
    texts->addWidget(invoice_ui::label(subtitle, u"font-size:12px;color:#677489;"_s, button));
    row->addLayout(texts, 1);
    row->addWidget(app_icon::view(u"right_arrow"_s, 18, QColor(0x94, 0xA3, 0xB8), button));
    // Clicks, hover and the cursor must belong to the button, not to the labels lying on it. This
    // runs after the children are built, because findChildren() sees only those that exist by
    // then.
    for (QWidget *child : button->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

} // namespace

InvoiceClientSelectionSheet::InvoiceClientSelectionSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"InvoiceClientSelectionSheet"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new PaintedWidget(paintSheetPanel, this);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 10, 20, 20);
    column->setSpacing(12);
    auto *handle = new QFrame(panel);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(u"background:#CBD5E1;border-radius:2px;"_s);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addWidget(invoice_ui::label(u"Client Selection"_s, u"font-size:18px;font-weight:700;color:#1B1B1B;"_s, panel));
    column->addWidget(invoice_ui::label(u"Choose the entity you are billing for this invoice."_s,
                                        u"font-size:13px;color:#677489;"_s, panel));
    // The first three fields are what the user sees; `type` is the value that goes into the route.
    struct Option {
        QString iconName, title, subtitle, type;
    };
    const QList<Option> options = {
        {u"person"_s, u"Contact"_s, u"Bill an existing contact from your CRM"_s, u"contact"_s},
        {u"trending_up"_s, u"Lead"_s, u"Bill a lead from your sales pipeline"_s, u"lead"_s},
        {u"handshake"_s, u"Deal"_s, u"Bill against a deal in your pipeline"_s, u"deal"_s},
    };
    for (const Option &option : options) {
        QPushButton *button = invoiceClientOption(option.iconName, option.title, option.subtitle, panel);
        // The type is copied into the lambda, as `option` refers to a list that ends with this
        // constructor, long before a click.
        connect(button, &QPushButton::clicked, this, [this, type = option.type] { choose(type); });
        column->addWidget(button);
        m_options.append(button);
    }
    auto *close = new QPushButton(u"Close"_s, panel);
    close->setObjectName(u"closeSheet"_s);
    close->setMinimumHeight(44);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(u"#closeSheet{background:white;color:#1B1B1B;border:1px solid #CBD5E1;border-radius:10px;font-size:14px;}"_s);
    // The host is looked up at click time; during construction show() has not yet handed the sheet
    // to an overlay.
    connect(close, &QPushButton::clicked, this, [this] {
        if (auto *overlay = platform::OverlayHost::of(this))
            overlay->closeLayerOf(this);
    });
    column->addWidget(close);
    column->addStretch();
    m_close = close;
}

// Closes first and routes second. Each step has its own check, so a sheet without an overlay host
// still opens the route.
void InvoiceClientSelectionSheet::choose(const QString &clientType)
{
    if (auto *overlay = platform::OverlayHost::of(this))
        overlay->closeLayerOf(this);
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/add-invoice"_s, {{u"clientType"_s, clientType}});
}

// The host is checked before the sheet is created, so a context without one leaves no ownerless
// widget behind.
void InvoiceClientSelectionSheet::show(QWidget *context)
{
    auto *overlay = platform::OverlayHost::of(context);
    if (!overlay)
        return;
    overlay->showSheet(new InvoiceClientSelectionSheet, platform::SheetOptions{});
}
