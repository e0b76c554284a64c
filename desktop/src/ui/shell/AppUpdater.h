#pragma once
// Asks the update service for the newest version and, on the user's
// consent, downloads the installer, checks its signature, starts it and
// quits. One updater per process: appUpdater().

#include <atomic>
#include <functional>
#include <memory>

#include <QFileInfo>
#include <QNetworkReply>
#include <QObject>

class QNetworkAccessManager;
class QTemporaryFile;

class AppUpdater : public QObject {
    Q_OBJECT
public:
    // The user's answers and the process start, replaceable in tests.
    struct Hooks {
        std::function<bool(const QString& question)> ask;
        std::function<void(const QString& message)> inform;
        std::function<bool(const QString& program)> launch;
        std::function<void()> quit;
    };

    explicit AppUpdater(QObject* parent = nullptr);
    ~AppUpdater() override;

    void checkForUpdate();
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    void setPublicKey(const QByteArray& key) { m_publicKey = key; }

signals:
    void started();
    void progress(int percent);
    void finished(QString message);

public slots:
    void cancel();

private slots:
    void onDownloadNewAppVersionFinished();
    void onVersionRequestFinished();
    void onDownloadProgress(qlonglong received, qlonglong total);
    void onDownloadError(QNetworkReply::NetworkError error);
    void onSignatureFinished();

private:
    void offerUpdate(QNetworkReply* versionReply, const QString& version);
    // Releases a reply of the download; true when the download was
    // cancelled, which ends it quietly.
    bool releaseDownloadReply(QNetworkReply* reply);
    void endDownload(const QString& message);
    QNetworkReply* get(const QUrl& url);

    QNetworkAccessManager* m_network;
    QFileInfo m_installerFileInfo;
    std::atomic<bool> m_canceled{false};

    QString m_address;        // copied from the options at the first check
    bool m_addressSet = false;
    bool m_firstReply = true; // the first reply of the run stays silent
    QByteArray m_publicKey;
    Hooks m_hooks;
    QUrl m_installerUrl;
    QNetworkReply* m_download = nullptr;
    std::unique_ptr<QTemporaryFile> m_installer;
};

// Made on first use as a child of the application object, so it goes
// before the application does.
AppUpdater& appUpdater();
