// The workstation's entry: the process-wide objects in their start-up order, then the
// message loop; they are destroyed in reverse order when the loop ends.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "app/xLigaPrograma.h"
#include "billing/recibos/ArquivosFinanceiro.h"
#include "core/xArquivosComSenha.h"
#include "core/xEncerramentoPorSinal.h"
#include "core/xFusoHorario.h"
#include "core/xInicio.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "data/ArquivosFiltro.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "inpatient/scales/arquivosescalas.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TraducaoQt.h"
#include "support/pharmacy/xTabFiltroAlmoxa.h"
#include "workstation/xPrincipal.h"

namespace {

// The program's version data, in place of the version resource of a Windows program.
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

    EtapasInicio etapas;
    etapas.SGBD = [&] {
        // The embedded engine takes over SIGTERM and SIGINT when it loads, also on an attach
        // that fails (the missing-database message then waits with the engine's handlers on,
        // whose shutdown thread races the program's exit): ours go back on after every attempt.
        db::Database::setAfterAttachAttempt(InstalaEncerramentoPorSinal);
        AvisaArquivosComSenhaExpostos({QDir(pasta).filePath(QStringLiteral("config.ini")),
                                       SegredosInstalacao::arquivoPadrao()});
        SGBD = new TSGBD({.pastaPrograma = pasta, .segredos = SegredosInstalacao::carrega()});
        return !SGBD->FalhaBancoPrincipal();
    };
    etapas.Dados = [&] {
        TDados::Conexoes c;
        c.Fatura = SGBD->Fatura;
        c.TransFatura = SGBD->TransFatura;
        c.Almoxa = SGBD->Almoxa;
        c.TransAlmoxa = SGBD->TransAlmoxa;
        c.Patrim = SGBD->Patrim;
        c.TransPatrim = SGBD->TransPatrim;
        c.CEP = SGBD->CEP;
        c.TransCEP = SGBD->TransCEP;
        c.Financeiro = SGBD->Financeiro;
        c.TransFinanceiro = SGBD->TransFinanceiro;
        c.Contabil = SGBD->Contabil;
        c.TransContabil = SGBD->TransContabil;
        CriaDados(c, pasta);
        LigaPrograma();
    };
    etapas.DadosCPSMED = [] { CriaDadosCPSMED(*Dados); };
    etapas.DadosFinanceiro = [] { CriaDadosFinanceiro(); };
    etapas.Principal = [] { Principal = new TPrincipal; };
    etapas.TabFiltro = [] {
        CriaTabFiltro(*SGBD->Fatura, *SGBD->TransFatura);
        CriaTabFiltroAlmoxa(*SGBD->Almoxa, *SGBD->TransAlmoxa);
    };
    etapas.Consulta = [] {
        CriaConsulta();
        // The scales' classes come after every other data module.
        CriaDadosEscalas();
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
