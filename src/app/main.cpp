// The workstation's entry: the process-wide objects in their start-up order, then the
// message loop; they are destroyed in reverse order when the loop ends.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "app/xEtapasPrograma.h"
#include "app/xLigaPrograma.h"
#include "core/xArquivosComSenha.h"
#include "core/xEncerramentoPorSinal.h"
#include "core/xFusoHorario.h"
#include "core/xInicio.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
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
    if (const QString fuso = FusoConfigurado(pasta); !AplicaFusoHorario(fuso))
        ui::Dialogs::warning(QStringLiteral("Fuso horário desconhecido em config.ini ([main] fuso=%1).\r"
                                            "As datas seguem o fuso desta máquina.")
                                 .arg(fuso));

    EtapasInicio etapas = EtapasDoPrograma(pasta);
    etapas.SGBD = [&] {
        // The embedded engine takes over SIGTERM and SIGINT when it loads, also on an attach
        // that fails (the missing-database message then waits with the engine's handlers on,
        // whose shutdown thread races the program's exit): ours go back on after every attempt.
        db::Database::setAfterAttachAttempt(InstalaEncerramentoPorSinal);
        AvisaArquivosComSenhaExpostos({QDir(pasta).filePath(QStringLiteral("config.ini")),
                                       SegredosInstalacao::arquivoPadrao()});
        SGBD = new TSGBD({.pastaPrograma = pasta, .segredos = SegredosInstalacao::carrega()});
        if (SGBD->FalhaBancoPrincipal())
            return false;
        if (const std::optional<QString> fora = RelogioDoServidorForaDoFuso(*SGBD->Fatura, FusoConfigurado(pasta))) {
            ui::Dialogs::error(*fora);
            return false;
        }
        return true;
    };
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
