/*
 * Builds the page once in its constructor: a title row with a back link, then a card holding one
 * tile per campaign type. The tiles come from a small local table, and the type text in each row
 * ties a tile to its set-up page: it names the widgets and travels through the button's handler
 * into openSetup(), which pushes the set-up screen. Leaving goes through the helper in
 * campaign_page.
 */
#include "app/campaigns/desktop/add_campaign_screen_desktop.h"

#include "app/campaigns/desktop/campaign_page_parts.h"
#include "app/campaigns/desktop/campaign_setup_screen_desktop.h"
#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_loaded_list_page.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

// Wrapping is turned on for each label made here, so a long description breaks inside its tile
// instead of widening it.
QLabel *addCampaignLabel(const QString &text, int size, int weight, const QString &color, QWidget *parent)
{
    QLabel *shown = campaign_page::label(text, size, weight, color, parent);
    shown->setWordWrap(true);
    return shown;
}

} // namespace

AddCampaignScreenDesktop::AddCampaignScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AddCampaignScreenDesktop"_s);
    QVBoxLayout *column = dtPageColumn(this);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(addCampaignLabel(u"Campaign"_s, 22, 700, u"#0F172A"_s, this));
    titles->addWidget(addCampaignLabel(u"Create and manage your marketing campaigns"_s, 13, 400, u"#64748B"_s, this));
    header->addLayout(titles, 1);
    auto *backLink = new QPushButton(dtGlyphIcon(DtGlyph::ChevronLeft, dtColor(kAccent), 16), u"Back To Campaign"_s, this);
    backLink->setObjectName(u"backToCampaign"_s);
    backLink->setFlat(true);
    backLink->setCursor(Qt::PointingHandCursor);
    backLink->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-size:13px;font-weight:600;}"_s);
    connect(backLink, &QPushButton::clicked, this, [this] { back(); });
    header->addWidget(backLink, 0, Qt::AlignTop);
    column->addLayout(header);

    auto *card = new QWidget(this);
    card->setObjectName(u"addCampaignCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background on the card itself; a bare rule would also
    // reach the labels and tiles inside it.
    card->setStyleSheet(u"#addCampaignCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(32, 28, 32, 28);
    inner->setSpacing(10);
    inner->addWidget(campaign_page::badge(card), 0, Qt::AlignHCenter);
    inner->addWidget(addCampaignLabel(u"Campaign"_s, 20, 700, u"#0F172A"_s, card), 0, Qt::AlignHCenter);
    auto *line = addCampaignLabel(u"Manage campaigns that connect, convert, and grow."_s, 13, 400, u"#64748B"_s, card);
    line->setAlignment(Qt::AlignCenter);
    inner->addWidget(line);
    inner->addSpacing(8);

    struct Kind
    {
        // A view is enough, as it points at a string literal that lasts for the whole run.
        QStringView asset;
        QString title;
        QString description;
        QString type;
    };
    const Kind kinds[] = {
        {u"assets/svg/whatsapp_template.svg", u"Whatsapp Campaign"_s,
         u"Outreach and connect smarter with your audience through WhatsApp."_s, u"whatsapp"_s},
        {u"assets/svg/gmail.svg", u"Email Campaign"_s,
         u"Deliver tailored email campaigns that engage your audience and drive results."_s, u"email"_s},
    };
    auto *cards = new QHBoxLayout;
    cards->setSpacing(16);
    for (const Kind &kind : kinds) {
        auto *typeCard = new QWidget(card);
        typeCard->setObjectName(u"typeCard_"_s + kind.type);
        typeCard->setAttribute(Qt::WA_StyledBackground);
        // The selector is built from the object name, so the name has to be set first: for the
        // type email the sheet starts with #typeCard_email.
        typeCard->setStyleSheet(u"#%1{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s.arg(typeCard->objectName()));
        auto *typeColumn = new QVBoxLayout(typeCard);
        typeColumn->setContentsMargins(20, 20, 20, 20);
        typeColumn->setSpacing(8);
        typeColumn->addWidget(app_icon::view(app_icon::nameOf(kind.asset.toString()), 36, {}, typeCard), 0, Qt::AlignLeft);
        typeColumn->addWidget(addCampaignLabel(kind.title, 15, 700, u"#0F172A"_s, typeCard));
        // The stretch gives spare height to the description, which keeps both Setup buttons level
        // when one text wraps to more lines.
        typeColumn->addWidget(addCampaignLabel(kind.description, 13, 400, u"#64748B"_s, typeCard), 1);
        typeColumn->addSpacing(8);
        // A click comes after the constructor's table is gone, so the handler captures its own
        // copy of the type.
        const QString type = kind.type;
        auto *setup = new DtPrimaryButton(DtGlyph::Plus, u"Setup"_s, [this, type] { openSetup(type); });
        setup->setObjectName(u"setup_"_s + type);
        // The button spans the card.
        setup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        typeColumn->addWidget(setup);
        cards->addWidget(typeCard, 1);
    }
    inner->addLayout(cards);
    column->addWidget(card);
    column->addStretch(1);
}

void AddCampaignScreenDesktop::openSetup(const QString &campaignType)
{
    // The screen is created only once a navigator is found; without one the click does nothing and
    // no unowned widget is left behind.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(new CampaignSetupScreenDesktop(campaignType), u"Campaign Setup"_s);
}

void AddCampaignScreenDesktop::back()
{
    campaign_page::leave();
}
