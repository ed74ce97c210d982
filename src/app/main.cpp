// The workstation's entry: the process-wide objects in their start-up order, then the
// message loop; they are destroyed in reverse order when the loop ends.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/xConexoesPrograma.h"
#include "app/xEtapasPrograma.h"
#include "app/xLigaPrograma.h"
#include "core/xEncerramentoPorSinal.h"
#include "core/xInicio.h"
#include "core/xRecursoVersao.h"
#include "platform/ui/Application.h"
#include "platform/ui/TraducaoQt.h"
#include "workstation/xPrincipal.h"

namespace {

// The program's version data, which the About box, the audit stamps and the update check read.
void defineVersao()
{
    RecursoVersao::Define({
        {QStringLiteral("FileVersion"), QStringLiteral(WS_VERSION)},
        {QStringLiteral("ProductName"), QStringLiteral("KALDORIN - Sistema de Atendimento Médico")},
        {QStringLiteral("CompanyName"), QStringLiteral("KALDORIN Sistemas")},
        {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright © KALDORIN Sistemas")},
        {QStringLiteral("Comments"), QStringLiteral("Estação clínica do sistema hospitalar")},
    });
}

}  // namespace

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    ui::InstalaTraducaoQt(app);
    defineVersao();
    InstalaEncerramentoPorSinal();
    const QString pasta = QCoreApplication::applicationDirPath();
    // Before anything reads the clock: the engine's dates follow the same zone.
    AplicaFusoDaInstalacao(pasta);

    EtapasInicio etapas = EtapasDoPrograma(pasta);
    etapas.SGBD = [&] { return ConectaBancosDaInstalacao(pasta); };
    etapas.Executa = [] {
        // The whole working area of the screen, also where no window manager maximises.
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            Principal->setGeometry(tela->availableGeometry());
        Principal->showMaximized();
        return ui::Application::run();
    };

    const int codigo = IniciaPrograma(etapas);
    DestroiPrograma();
    return codigo;
}
