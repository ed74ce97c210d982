/*
 * Turns a signal into an orderly end of the message loop through a pipe. The handler writes one
 * byte, the notifier wakes the main thread, and that side drains the pipe and asks the application
 * to terminate.
 */
#include "core/xEncerramentoPorSinal.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/ui/Application.h"

namespace {

// The signal handler may only write to a descriptor; the main thread reads the other end.
int tubo[2] = {-1, -1};
QSocketNotifier* aviso = nullptr;

extern "C" void aoReceberSinal(int)
{
    // The interrupted code may be about to read errno, which write can change.
    const int erroAnterior = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(tubo[1], &byte, 1);
    errno = erroAnterior;
}

void esvazia()
{
    char lixo[64];
    while (::read(tubo[0], lixo, sizeof lixo) > 0) {
    }
}

bool criaTubo()
{
    if (tubo[0] >= 0)
        return true;
    if (::pipe(tubo) != 0)
        return false;
    // Non-blocking at both ends: a full pipe cannot hold up the handler, and esvazia() stops when
    // nothing is left to read.
    for (int fd : tubo) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);   // programs started by us do not inherit it
    }
    return true;
}

void poeAcao(void (*tratador)(int))
{
    struct sigaction acao {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
}

}  // namespace

void InstalaEncerramentoPorSinal()
{
    if (!criaTubo())
        return;
    if (!aviso) {
        aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read);
        QObject::connect(aviso, &QSocketNotifier::activated, [] {
            esvazia();
            ui::Application::terminate();
        });
    }
    poeAcao(aoReceberSinal);
}

void RemoveEncerramentoPorSinal()
{
    // The default action comes back first, so that no handler writes to a closed descriptor.
    poeAcao(SIG_DFL);
    delete std::exchange(aviso, nullptr);
    if (tubo[0] >= 0) {
        esvazia();
        ::close(tubo[0]);
        ::close(tubo[1]);
        tubo[0] = tubo[1] = -1;
    }
}
