/*
 * Builds the header bar of an add form and returns its Save button with no click handler, so the
 * caller connects the saving itself. Close runs the given callback, and the `busy` flag drives the
 * Save button's look for as long as the watch lasts.
 */
#include "app/teams/desktop/desktop_form_bar.h"

#include "app/core/app_base_theme.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPushButton *desktopFormBar(QWidget *page, QVBoxLayout *column, const QString &barName, const QString &title,
                            const QString &saveName, int saveGap, platform::RxBool &busy, std::function<void()> onClose)
{
    auto *barBox = new QWidget(page);
    barBox->setObjectName(barName);
    barBox->setAttribute(Qt::WA_StyledBackground);
    // The "#name" selector keeps the white ground and the border on the bar itself, so the labels
    // and buttons inside do not inherit them.
    barBox->setStyleSheet(u"#%1{background:white;border-bottom:1px solid #E2E8F0;}"_s.arg(barName));
    auto *bar = new QHBoxLayout(barBox);
    bar->setContentsMargins(20, 12, 20, 12);
    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(u"font-size:18px;font-weight:700;color:#0F172A;"_s);
    bar->addWidget(heading);
    bar->addStretch();
    auto *closeButton = new QPushButton(u"Close"_s);
    closeButton->setFlat(true);
    closeButton->setStyleSheet(u"QPushButton{color:#2196F3;font-size:13px;font-weight:600;border:none;}"_s);
    // The page is the connection's context, so the callback cannot run once the page is destroyed.
    QObject::connect(closeButton, &QPushButton::clicked, page, std::move(onClose));
    bar->addWidget(closeButton);
    if (saveGap > 0)
        bar->addSpacing(saveGap);
    auto *save = new QPushButton(u"Save"_s);
    save->setObjectName(saveName);
    AppBaseTheme::markPrimary(save);
    bar->addWidget(save);
    column->addWidget(barBox);
    busy.watch(page, [save](bool running) { setButtonBusy(save, running, u"Save"_s); });
    return save;
}
