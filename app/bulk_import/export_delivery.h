#pragma once

// Handing an exported file to the user: the Downloads folder after a
// confirmation that shows the full path, or the save-as dialog when there is
// no Downloads folder or it cannot be written. Every desktop export uses it:
//
//   ExportDelivery::deliver(bytes, page, {.fileName = ExportDelivery::filename("business_p1_s20", "xlsx"), …});
//
// Files are written whole or not at all (a temporary file renamed into
// place). Messages are shown only while `context` is still on screen.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct ExportDeliveryTexts
{
    QString fileName;
    QString extension; // without the dot: "xlsx", "csv"
    QString confirmTitle;
    QString confirmQuestion;
    QString saveAsTitle;
    QString logLabel;
    QString downloadsSuccess; // "Saved to Downloads/" + the file name when empty
    QString saveAsSuccess;    // "Saved " + the saved file's name when empty
    QString failure;          // "Could not save the file." when empty
};

// The messages of an export whose file the server builds.
struct ServerExportTexts
{
    QString preparing;     // shown at once, "Preparing … export…"
    QString logLabel;      // "Business export": lines "<label> HTTP <status>", "<label> fetch error: …"
    QString fetchFailure;  // "Could not download the … export."
};

class ExportDelivery
{
public:
    ExportDelivery() = delete;

    // GETs `address` (bearer set, refresh and retry) and delivers the body:
    // a status other than 200 says "Export failed (<status>).", an empty body
    // "Server returned an empty file."; nothing is written or told once
    // `context` has left the screen.
    static QCoro::Task<void> fetchAndDeliver(QString address, QPointer<QWidget> context, ServerExportTexts fetchTexts,
                                             ExportDeliveryTexts texts);

    static QCoro::Task<void> deliver(QByteArray bytes, QPointer<QWidget> context, ExportDeliveryTexts texts);

    // prefix + "_" + the local time as "yyyyMMdd_HHmmss" + "." + extension.
    static QString filename(const QString &prefix, const QString &extension);
    // The user's Downloads folder from the paths plug-in; nothing without one.
    static std::optional<QString> downloadsDirectory();

    // The confirmation: true for "Download", false for "Cancel", nothing when
    // dismissed. Tests replace it.
    using Confirm = std::function<QCoro::Task<std::optional<bool>>(QWidget *context, QString title, QString question,
                                                                   QString path)>;
    static void setConfirm(Confirm confirm);

private:
    static QCoro::Task<void> saveAs(QByteArray bytes, QPointer<QWidget> context, ExportDeliveryTexts texts);
};
