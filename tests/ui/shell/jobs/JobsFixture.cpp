#include "JobsFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QEvent>
#include <QMetaObject>

#include "ui/playlist/PlaylistView.h"
#include "ui/shell/ProgressDialog.h"

namespace jobs {

WorkerGate::WorkerGate(QThread* worker)
    : m_onWorker(new QObject)
{
    m_onWorker->moveToThread(worker);
    qApp->installEventFilter(this);
}

WorkerGate::~WorkerGate()
{
    qApp->removeEventFilter(this);
    open();
    m_onWorker->deleteLater();
}

void WorkerGate::open()
{
    if (std::exchange(m_closed, false))
        m_release.release();
}

bool WorkerGate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !m_closed && qobject_cast<ProgressDialog*>(watched)) {
        m_closed = true;
        // Queued ahead of whatever the window posts to the worker next.
        QMetaObject::invokeMethod(m_onWorker, [this] { m_release.acquire(); }, Qt::QueuedConnection);
    }
    return false;
}

void JobsTest::openCard()
{
    start();
    openFolder(card);
    ASSERT_NE(playback(), nullptr);
}

ProgressDialog* JobsTest::progressDialog() const
{
    for (ProgressDialog* dialog : window->findChildren<ProgressDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

bool JobsTest::waitJobEnd(bool withMessage)
{
    return opening::waitUntil([&] {
        return window->isEnabled() && !progressDialog() && (!withMessage || !messages().isEmpty());
    });
}

void JobsTest::selectItem(const char* viewName, int itemNo)
{
    PlaylistView* list = view(viewName);
    tabs().setCurrentWidget(list->parentWidget());
    click(list, itemRows(list).at(itemNo));
}

void JobsTest::save(const QString& entry)
{
    QList<QAction*> entries = button("saveButton")->menu()->actions();
    for (int i = 0; i < entries.size(); ++i) {
        if (QMenu* submenu = entries[i]->menu())
            entries += submenu->actions();
        if (entries[i]->text() == entry) {
            ASSERT_TRUE(entries[i]->isEnabled()) << entry.toStdString();
            entries[i]->trigger();
            return;
        }
    }
    FAIL() << "no save entry " << entry.toStdString();
}

} // namespace jobs
