#pragma once
// A window playing the standard card, with what the job tests watch: the
// progress dialog, the end of a job, and a gate that holds the worker thread
// from the moment a progress dialog appears until the test opens it, so a
// cancel lands before the job's first step.

#include <QObject>
#include <QSemaphore>

#include "OpeningFixture.h"

class ProgressDialog;

namespace jobs {

using opening::at;

class WorkerGate : public QObject {
public:
    explicit WorkerGate(QThread* worker);
    ~WorkerGate() override;
    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* m_onWorker;
    QSemaphore m_release;
    bool m_closed = false;
};

class JobsTest : public opening::WindowTest {
protected:
    // Shown, the standard card opened and its last trip paused at its start.
    void openCard();
    // Until the window is usable again with no progress dialog and, unless
    // a cancel is awaited, a message box was shown.
    bool waitJobEnd(bool withMessage = true);
    QStringList messages() const { return answers.informations + answers.warnings; }
    // Clicks the item of a playlist tab (its view's object name).
    void selectItem(const char* viewName, int itemNo);

    support::TempDir out;
};

} // namespace jobs
