#pragma once
// Boxes Qt draws with square corners although their style sheet rounds them.
// Qt drops a corner's radius when two neighbouring corners' radii together
// exceed the side between them (a 24-high pill with border-radius 14px comes
// out square). squarePills walks a widget and what is shown inside it,
// resolves the border-radius each one's style sheets give it (the
// application's, its ancestors' and its own, nearest winning, as Qt
// cascades them) and lists each box that paints a background or border
// whose corners Qt would square.
//
//   for (const SquarePill &pill : squarePills(*page))
//       ADD_FAILURE() << pill.describe().toStdString();
//
// With RIVEVAD_PILL_REPORT naming a file, saveShot appends each picture's
// finds to it (one line each: test source, widget, size, radius, picture).

#include <QList>
#include <QSize>
#include <QString>

class QWidget;

struct SquarePill
{
    QString className;
    QString objectName;
    QString namedAncestor; // the nearest ancestor with an objectName ("" when none)
    QSize size;
    int radius = 0; // the largest corner radius its style sheets give, in px

    QString describe() const;
};

QList<SquarePill> squarePills(const QWidget &root);

// Appends the finds in `root` to the file RIVEVAD_PILL_REPORT names, with
// the picture `shot` and the running test; does nothing when it is unset.
void reportSquarePills(const QWidget &root, const QString &shot);
