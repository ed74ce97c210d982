// The workstation's entry: the process-wide objects in their start-up order, then the
// message loop; they are destroyed in reverse order when the loop ends.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "billing/pricing/xRegrasInternacao.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "consultation/desk/xCad_CPSMed.h"
#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "billing/autorizacao/xSolicitacaoGuia.h"
#include "billing/catalogue/xLigaCatalogo.h"
#include "billing/conta/xLigaConta.h"
#include "billing/conta/xLigaEtiquetasConta.h"
#include "billing/conta/xLigaContaLaudos.h"
#include "billing/sus/xLigaSUS.h"
#include "billing/tiss/xLigaTISS.h"
#include "billing/internacao/xLigaInternacao.h"
#include "billing/recibos/ArquivosFinanceiro.h"
#include "billing/internacao/xLigaKitConta.h"
#include "billing/extratos/xLigaExtratos.h"
#include "billing/recibos/xLigaRecibos.h"
#include "billing/tiss_guides/xLigaGuiasTISS.h"
#include "consultation/cid/xLigaCid.h"
#include "consultation/documents/xLigaModelos.h"
#include "consultation/questionnaires/xLigaQuestionarios.h"
#include "consultation/desk/xLigaConsultorio.h"
#include "consultation/xLigaFichasAtendimento.h"
#include "consultation/xLigaDocumentosAtendimento.h"
#include "consultation/xLigaReceitas.h"
#include "data/ArquivosFiltro.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/consulta/xConsulta.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "inpatient/admission/xLigaAdmissao.h"
#include "reception/xLigaRecepcao.h"
#include "inpatient/prescription/xLigaPrescricao.h"
#include "inpatient/prescription/xLigaOPME.h"
#include "inpatient/beds/xLigaLeitos.h"
#include "inpatient/surgery/xLigaCirurgia.h"
#include "inpatient/nursing/xLigaEnfermagem.h"
#include "inpatient/surgery/bulletin/xLigaBoletimCirurgico.h"
#include "inpatient/scales/arquivosescalas.h"
#include "inpatient/scales/xLigaEscalas.h"
#include "inpatient/wounds/prevencao/xLigaPrevencaoLesaoPele.h"
#include "inpatient/wounds/xLigaCurativos.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TraducaoQt.h"
#include "registry/Pacientes.h"
#include "registry/profissionais/xCad_Medicos.h"
#include "registry/xServicosRegistro.h"
#include "data/xAcessos.h"
#include "startup/forms/xSenha.h"
#include "startup/forms/xSenhaPapel.h"
#include "support/images/xLigaBancoImagens.h"
#include "support/covid/xLigaCoronaVirus.h"
#include "support/blood/xLigaTransfusao.h"
#include "support/exams/xLigaExames.h"
#include "support/pharmacy/xLigaFarmacia.h"
#include "support/pharmacy/xTabFiltroAlmoxa.h"
#include "support/ccih/xLigaInfeccao.h"
#include "core/xArquivosComSenha.h"
#include "core/xEncerramentoPorSinal.h"
#include "core/xFusoHorario.h"
#include "core/xInicio.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "tools/xAjudaOnline.h"
#include "tools/xLigaServicosFerramentas.h"
#include "workstation/xLigaPrincipal.h"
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

void destroiTudo()
{
    DestroiCirurgia();
    DestroiLeitos();
    TCad_CPSMed::Destroi();
    DestroiRecepcao();
    DestroiEnfermagem();
    DestroiCad_Pacientes();
    DestroiDadosEscalas();
    DestroiConsulta();
    DestroiDadosFinanceiro();
    delete Principal;
    DestroiTabFiltroAlmoxa();
    DestroiTabFiltro();
    DestroiDadosCPSMED();
    DestroiDados();
    delete SGBD;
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
        LigaRegrasItensConta(*Dados);
        LigaRegrasInternacao(*Dados);
        DireitoContasFechadas() = [] { return Principal && Principal->SuperServer; };
        LigaSolicitacaoGuia();
        LigaSolicitaInter();
        LigaControleAutoriza();
        LigaCatalogo();
        LigaRegrasAtendimento(*Dados);
        LigaRegrasCadastros(*Dados);
        LigaRegrasAgenda(*Dados);
        LigaServicosRegistro();
        LigaPrincipal();
        AreaCadastroPaciente() = [] { return Principal ? Principal->AreaMDI : nullptr; };
        AreaAjudaOnline() = [] { return Principal ? Principal->AreaMDI : nullptr; };
        MostraCadastroPacientes() = [](QMdiArea&) { AbreCad_Pacientes({.soMostra = true}); };
        MostraCadastroProfissionais() = [](QMdiArea& area) { AbreCad_Medicos(area); };
        LigaServicosFerramentas();
        LigaBancoImagens();
        LigaExames();
        LigaCoronaVirus();
        LigaTransfusao();
        LigaRecepcao();
        LigaConta();
        LigaEtiquetasConta();
        LigaContaLaudos();
        LigaSUS();
        LigaInternacao();
        LigaKitConta();
        LigaExtratos();
        LigaRecibos();
        LigaGuiasTISS();
        LigaConsultorio();
        LigaFichasAtendimento();
        LigaDocumentosAtendimento();
        LigaReceitas();
        LigaEscalas();
        LigaPrevencaoLesaoPele();
        LigaCurativos();
        LigaPrescricao();
        LigaOPME();
        LigaQuestionarios();
        LigaModelosDocumentos();
        LigaCid();
        LigaLeitos();
        LigaCirurgia();
        LigaEnfermagem();
        LigaBoletimCirurgico();
        LigaInfeccao();
        LigaAdmissao();
        LigaFarmacia();
        LigaSenhaPapel();
        LigaSenha();
        LigaTISS();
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
    destroiTudo();
    return codigo;
}
