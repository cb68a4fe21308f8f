#include "app/lead_screens/mobile/associated_card.h"

#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AssociationSection::AssociationSection(const QString &title, QWidget *child, QWidget *parent)
    : CardSurface(parent), m_title(title), m_child(child)
{
    setObjectName(u"associationSection"_s);
    const ScreenScale &s = ScreenScale::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(s.w(16)), 14, qRound(s.w(16)), 14);
    column->setSpacing(10);
    auto *caption = new QLabel(title, this);
    caption->setObjectName(u"sectionTitle"_s);
    caption->setTextFormat(Qt::PlainText);
    QColor ink(Qt::black);
    ink.setAlphaF(0.87f);
    AppTextStyle::text14StyleW600().withColor(ink).applyTo(caption);
    column->addWidget(caption, 0, Qt::AlignLeft);
    if (child) {
        column->setAlignment(Qt::AlignTop);
        child->setParent(this);
        // The content spans the card, so row chevrons reach its right edge and long
        // subtitles get the full width before they are cut.
        child->setSizePolicy(QSizePolicy::Expanding, child->sizePolicy().verticalPolicy());
        column->addWidget(child);
    }
}

AssociatedCardUI::AssociatedCardUI(const QList<AssociationSection *> &sections, QWidget *parent)
    : QWidget(parent), m_sections(sections)
{
    setObjectName(u"AssociatedCardUI"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (AssociationSection *section : m_sections) {
        section->setParent(this);
        column->addWidget(section);
    }
    // In a taller room the sections keep their own height, stacked at the top.
    column->addStretch(1);
}
