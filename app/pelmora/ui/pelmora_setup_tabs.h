#pragma once

// Registration points of the outreach workspace for the pages built on top
// of it: the four setup tabs (senders, templates, settings, spam protection)
// and the lead e-mail page that the leads and pipeline views open.

#include "app/pelmora/data/pelmora_v2_models.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

class PelmoraSetupTabs
{
public:
    PelmoraSetupTabs() = delete;

    // Keys: "senders", "templates", "settings", "spam". A later builder for
    // the same key replaces the earlier one.
    using Factory = std::function<QWidget *(QWidget *parent)>;
    static void registerTab(const QString &key, Factory factory);
    // The registered tab's page, or nullptr when none is registered.
    static QWidget *create(const QString &key, QWidget *parent);
    static bool has(const QString &key);
    // Forgets every builder (tests).
    static void clear();
};

class PelmoraLeadEmail
{
public:
    PelmoraLeadEmail() = delete;

    // Opens one person's outreach e-mail page over `context`; the e-mail is
    // none when no outreach e-mail was matched to the person.
    using Opener = std::function<void(QWidget *context, const PelmoraV2People &person,
                                      const std::optional<PelmoraV2Email> &email)>;
    static void setOpener(Opener opener);
    static bool open(QWidget *context, const PelmoraV2People &person, const std::optional<PelmoraV2Email> &email);
};

// Shows `page` as a full page over the window of `context`; it closes itself
// with closeCurrentPage.
void pelmoraPushFullPage(QWidget *context, QWidget *page);
