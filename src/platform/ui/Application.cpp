#include "platform/ui/Application.h"

#include <QThread>
#include <QtGlobal>

#include "platform/db/EngineError.h"
#include "platform/ui/ControlBehaviour.h"
#include "platform/ui/CoveredWindowAccessibility.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/LostConnectionSave.h"

namespace ui {

namespace {

bool terminateRequested = false;
Application::ExceptionHandler exceptionHandler;
int handling = 0;   // depth of handlers running, to stop a handler that fails in a loop

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    installControlBehaviour(*this);
    installCoveredWindowAccessibility();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool result = false;
    guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

int Application::run()
{
    if (terminateRequested)
        return 0;
    return exec();
}

void Application::terminate()
{
    terminateRequested = true;
    // Outside a loop the flag alone is enough: run() returns at once. Asking Qt to exit
    // there would make every later modal loop return immediately.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool Application::terminated()
{
    return terminateRequested;
}

void Application::resetTerminated()
{
    terminateRequested = false;
}

Application::ExceptionHandler Application::setExceptionHandler(ExceptionHandler handler)
{
    return std::exchange(exceptionHandler, std::move(handler));
}

void Application::showException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::EngineError& e) {
        Dialogs::error(e.text());
    } catch (const std::exception& e) {
        Dialogs::error(QString::fromStdString(e.what()));
    } catch (...) {
        Dialogs::error(QStringLiteral("Erro inesperado"));
    }
}

void Application::handleException(std::exception_ptr error) noexcept
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const db::Abort&) {
        return;
    } catch (...) {
    }
    if (handling > 3) {   // the handler itself keeps failing: say so once, do not recurse
        qWarning("ui: exception while handling an exception");
        return;
    }
    ++handling;
    try {
        if (exceptionHandler)
            exceptionHandler(error);
        else
            showException(error);
    } catch (const db::Abort&) {
    } catch (...) {
        qWarning("ui: the exception handler failed");
    }
    --handling;
    // A post in doubt is looked up once the outermost handling (the reattach) is done.
    if (handling == 0) {
        try {
            std::rethrow_exception(error);
        } catch (const db::EngineError& e) {
            settleSaveInDoubt(e);
        } catch (...) {
        }
    }
}

bool guarded(const std::function<void()>& f) noexcept
{
    try {
        f();
        return true;
    } catch (...) {
        Application::handleException(std::current_exception());
        return false;
    }
}

void handleException(std::exception_ptr error) noexcept
{
    Application::handleException(std::move(error));
}

}  // namespace ui
