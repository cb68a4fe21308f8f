#pragma once
// A file-selection plug-in whose save-as dialog answers `chosen` (none, as a
// cancel, by default) and keeps what it was asked; and a fixture `Base` (a
// DataLayerTest) with it registered and a backend that answers
// `downloadPath` with the bytes of `workbook`.
//
//   class ContactExportTest : public OnWorkbookDownload<ContactsTest>
//   { public: ContactExportTest() : OnWorkbookDownload(u"/contacts/download/"_s) {} };

#include "platform/plugins/file_selection_plugin.h"
#include "tests/support/loopback/loopback_server.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class FakeFileSelection final : public platform::FileSelectionPlugin
{
public:
    std::optional<QString> chosen;
    QList<platform::SaveLocationOptions> asked;

    QCoro::Task<std::optional<QString>> openFile(platform::OpenFileOptions) override { co_return std::nullopt; }
    QCoro::Task<QStringList> openFiles(platform::OpenFileOptions) override { co_return QStringList(); }
    QCoro::Task<std::optional<QString>> saveLocation(platform::SaveLocationOptions options) override
    {
        asked.append(options);
        const std::optional<QString> answer = chosen; // a copy: the member stays for the next export
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> directoryPath(QString, QString) override { co_return std::nullopt; }
};

template <class Base>
class OnWorkbookDownload : public Base
{
protected:
    explicit OnWorkbookDownload(QString downloadPath) : m_downloadPath(std::move(downloadPath)) {}

    void SetUp() override
    {
        Base::SetUp();
        this->registry.template registerPlugin<platform::FileSelectionPlugin>(files);
        this->backend.answer("GET", m_downloadPath, loopback::Answer::raw(workbook, "application/octet-stream"));
    }

    std::shared_ptr<FakeFileSelection> files = std::make_shared<FakeFileSelection>();
    QTemporaryDir dir;
    const QByteArray workbook = QByteArray("PK\x03\x04 workbook bytes");

private:
    QString m_downloadPath;
};
