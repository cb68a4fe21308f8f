#pragma once
#include "app/ui_kit/skeletons/skeleton_view.h"

// Small-screen placeholders of record pages, forms and the chat while their
// data loads. None takes a parameter; sizes follow the screen-size scaling in
// force when they are built.

// The profile of a contact, lead or company.
class ContactDetailShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit ContactDetailShimmer(QWidget *parent = nullptr);
};

// The deal page.
class DealDetailShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit DealDetailShimmer(QWidget *parent = nullptr);
};

// The profile of a business, team or partner, in a centred column at most 402 wide.
class TeamDetailShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit TeamDetailShimmer(QWidget *parent = nullptr);
};

// The role detail page: its header and the permission table; the table's
// card and dividers stay still while each bar and ring shimmers.
class RoleDetailShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit RoleDetailShimmer(QWidget *parent = nullptr);
};

// A campaign's detail: cards of label and value rows, stat tiles and table rows.
class CampaignDetailShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit CampaignDetailShimmer(QWidget *parent = nullptr);
};

// One section of the campaign editor.
class CampaignSectionShimmer : public SkeletonView
{
    Q_OBJECT
public:
    explicit CampaignSectionShimmer(QWidget *parent = nullptr);
};

// A template preview: three sections with fields, chips and text lines.
class TemplatePreviewShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit TemplatePreviewShimmer(QWidget *parent = nullptr);
};

// The WhatsApp chat: seven bubbles laid out from the bottom up.
class WhatsAppChatShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit WhatsAppChatShimmer(QWidget *parent = nullptr);
};

// The lead-capture form: labelled fields and a large box.
class ContactFormShimmer : public SkeletonScrollView
{
    Q_OBJECT
public:
    explicit ContactFormShimmer(QWidget *parent = nullptr);
};
