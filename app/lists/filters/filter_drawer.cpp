/*
 * Builds the frame of a filter panel and opens or closes it through the overlay host of a window.
 * showFilterDrawer wraps the body in a scaffold and stays suspended until the host's drawer
 * completes, while closeFilterDrawer looks up a host from a widget inside the panel.
 * layOutFilterBody fills a body with the header and a scroll area, and passes the two callbacks on
 * to the header, whose buttons run them. Neither button closes the panel by itself; a callback has
 * to do that.
 */
#include "app/lists/filters/filter_drawer.h"

#include "app/lists/table/dt_style.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace dt_style;

QCoro::Task<void> showFilterDrawer(QWidget *body, QWidget *context, int width)
{
    auto *host = platform::OverlayHost::of(context);
    if (!host) {
        qWarning("showFilterDrawer => no overlay layer in this window; the drawer is not shown");
        // The body is handed over by the call, so with no host to take it, it is deleted here. A
        // caller must not use it after that.
        delete body;
        co_return;
    }
    platform::DrawerOptions options;
    options.width = width;
    options.durationMs = 220;
    options.barrier.color = QColor(0, 0, 0, 82); // black at 32 %
    options.barrier.dismissible = true;
    options.barrier.label = QStringLiteral("Filter");
    co_await host->showDrawerForResult(new FilterDrawerScaffold(body, width), options);
}

bool closeFilterDrawer(const QWidget *inside)
{
    auto *host = platform::OverlayHost::of(inside);
    // Gives false both when there is no host and when the host closes nothing, so a caller needs
    // no check of its own first.
    return host && host->closeLayerOf(inside);
}

FilterDrawerScaffold::FilterDrawerScaffold(QWidget *body, int width, QWidget *parent)
    : QWidget(parent), m_body(body)
{
    setObjectName(QStringLiteral("filterDrawer"));
    setMinimumWidth(width);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Adding the body to this layout makes the scaffold its parent, so the body is destroyed
    // together with the scaffold.
    column->addWidget(body);
}

void FilterDrawerScaffold::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

QVBoxLayout *layOutFilterBody(QWidget *body, const QString &rowsName, std::function<void()> onClear,
                              std::function<void()> onApply)
{
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new FilterDrawerHeader(QStringLiteral("Filter"), std::move(onClear), std::move(onApply), body));
    auto *scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setObjectName(rowsName);
    // The id selector limits the white background to this one widget; a bare rule would be
    // inherited by the inputs and labels inside. `rowsName` must therefore be usable as a style
    // sheet id, so without spaces.
    content->setStyleSheet(QStringLiteral("#%1{background:white;}").arg(rowsName));
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(20, 12, 20, 20);
    scroll->setWidget(content);
    // The stretch gives the scroll area all height below the fixed header, so the header stays in
    // place while the rows scroll.
    column->addWidget(scroll, 1);
    return rows;
}

FilterDrawerHeader::FilterDrawerHeader(const QString &title, std::function<void()> onClear,
                                       std::function<void()> onApply, QWidget *parent)
    : QWidget(parent)
    , m_clear(new QPushButton(QStringLiteral("Clear All"), this))
    , m_apply(new QPushButton(QStringLiteral("Apply"), this))
{
    setFixedHeight(60);
    auto *row = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the buttons off the last pixel line, where paintEvent draws the
    // divider.
    row->setContentsMargins(20, 0, 14, 1);
    row->setSpacing(4);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFont(dtFont(18, 700));
    titleLabel->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    row->addWidget(titleLabel, 1);
    for (auto [button, color] : {std::pair{m_clear, QStringLiteral("#677489")}, std::pair{m_apply, QStringLiteral("#2196F3")}}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(dtFont(14, 600));
        button->setFixedHeight(34);
        button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;color:%1;padding:0 10px;}"
                                             "QPushButton:hover{background:#F1F5F9;border-radius:6px;}")
                                  .arg(color));
        row->addWidget(button);
    }
    m_clear->setObjectName(QStringLiteral("clearAll"));
    m_apply->setObjectName(QStringLiteral("apply"));
    // Calling an empty std::function throws, hence the test; with no callback given, the button
    // does nothing.
    connect(m_clear, &QPushButton::clicked, this, [onClear] {
        if (onClear)
            onClear();
    });
    connect(m_apply, &QPushButton::clicked, this, [onApply] {
        if (onApply)
            onApply();
    });
}

void FilterDrawerHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), dtColor(kMenuBorder));
}

QWidget *filterFieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("caption"));
    label->setFont(dtFont(12, 500));
    label->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    label->setContentsMargins(0, 4, 0, 6);
    return label;
}

QString filterInputDecoration(const QString &selector)
{
    // Both places take the same selector, giving `QLineEdit{...}` and `QLineEdit:focus{...}`. Pass
    // a single selector: with `A, B` the second rule would read `A, B:focus` and give A the focus
    // border at all times.
    return QStringLiteral("%1{background:white;border:1px solid #E2E8F0;border-radius:6px;padding:0 10px;"
                          "color:#1B1B1B;font-size:13px;min-height:38px;}"
                          "%1:focus{border:1.5px solid #2196F3;}")
        .arg(selector);
}
