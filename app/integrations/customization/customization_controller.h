#pragma once

// The index of the option lists an administrator can customise: fourteen
// lists in four modules, with a search over module and list names. Choosing
// a list opens the option-list editor of the lists feature.

#include "app/lists/customization/customization_category.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QList>
#include <QString>

struct CustomizationItem
{
    QString title;
    CustomizationSubCategory subCategory;
    CustomizationCategory category;
    QString icon;
    friend bool operator==(const CustomizationItem &, const CustomizationItem &) = default;
};

struct CustomizationSectionData
{
    QString title;
    QString icon;
    QList<CustomizationItem> items;
    friend bool operator==(const CustomizationSectionData &, const CustomizationSectionData &) = default;
};

class CustomizationController : public platform::Controller
{
    Q_OBJECT

public:
    using Controller::Controller;

    platform::RxList<QString> expandedSections;
    platform::RxString searchController;
    platform::RxList<CustomizationSectionData> filteredSections;

    static const QList<CustomizationSectionData> &allSections();
    // The registered controller; one is registered, to be created now, when
    // none is.
    static CustomizationController &findOrRegister();

    void onSearchChanged(const QString &query);
    void toggleSection(const QString &title);

    // The grid of a module: how many cards a row holds at `width`, and
    // their width.
    static int gridColumns(int width);
    static qreal cardWidth(int width);

protected:
    void onInit() override;
};
