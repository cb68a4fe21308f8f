/*
 * Asks the user whether to install a downloaded release and turns the choice into a coroutine
 * result. ask() creates the dialog, presents it over the anchor's window and waits for it to
 * close. The two buttons end it through finish() with false or true, and that value comes back as
 * a QVariant from which ask() makes the bool.
 */
#include "app/home/updater/update_offer_dialog.h"

#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

UpdateOfferDialog::UpdateOfferDialog(const QString &version, QWidget *parent)
    : DialogContent(parent)
{
    constexpr int kWidth = 400;
    constexpr int kMargin = 24;
    setFixedWidth(kWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, 20);
    layout->setSpacing(12);

    // The overlay sizes a dialog by its size hint: the texts get the height
    // their wrapped lines need at the dialog's width.
    const auto addText = [&](const QString &text, const TextStyle &style) {
        auto *label = new StyledText(text, style, this);
        // The text gets 400 - 2 * 24 = 352, the room between the side margins. The height has to
        // be asked for that same width, or it would not fit the wrapped lines.
        label->setFixedWidth(kWidth - 2 * kMargin);
        label->setFixedHeight(label->heightForWidth(kWidth - 2 * kMargin));
        layout->addWidget(label);
    };
    addText(u"Update available"_s, AppTextStyle::text18StyleW600().withColor(QColor(AppTextStyle::kTextColor)));
    addText(u"Rivevad %1 has been downloaded and verified. Install it now? The installer may ask you to close Rivevad."_s
                .arg(version),
            AppTextStyle::text14StyleW400().withColor(QColor(0x67, 0x74, 0x89)));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    m_later = new CustomTextButton(u"Later"_s, [this] { finish(false); }, this);
    m_install = new PrimaryButton(u"Install now"_s, this);
    m_install->setFixedButtonHeight(40);
    m_install->setTextColor(Qt::white);
    m_install->setPadding(QMargins(16, 8, 16, 8));
    m_install->setAction([this] { finish(true); });
    buttons->addWidget(m_later);
    buttons->addWidget(m_install);
    layout->addSpacing(4);
    layout->addLayout(buttons);
}

QCoro::Task<bool> UpdateOfferDialog::ask(QWidget *anchor, QString version)
{
    auto *dialog = new UpdateOfferDialog(version);
    auto presenting = presentDialog(anchor, dialog, DialogLook{20, false});
    const QVariant result = co_await presenting;
    // An empty QVariant converts to false, so a result without a value counts as "Later".
    co_return result.toBool();
}
