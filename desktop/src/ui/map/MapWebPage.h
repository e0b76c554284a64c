#pragma once
// The web page the map view shows: it stays on the map page's own address,
// so nothing the page loads can take the view elsewhere.

#include <QUrl>
#include <QWebEnginePage>

class MapWebPage : public QWebEnginePage {
    Q_OBJECT

public:
    explicit MapWebPage(QObject* parent);

    void setPageUrl(const QUrl& url);
    const QUrl& pageUrl() const { return m_pageUrl; }
    // True for the scheme, host and port the map page is served from.
    bool isPageOrigin(const QUrl& origin) const;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_pageUrl;
};
