#include "reception/xLigaRecepcao.h"

#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "consultation/xGanchosCPSMed.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "data/agenda/xConsultorioAtendimento.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "platform/ui/Modal.h"
#include "printing/sheets/xEvolucoesPorProfissao.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/xClasseRisco.h"
#include "reception/xDocumentosProntuario.h"
#include "reception/xEncaminhamento.h"
#include "reception/xEscolhaPrioridade.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/xInformeConsultorio.h"
#include "reception/xLigaAgendaCirurgica.h"
#include "reception/xLigaRelMarcacao.h"
#include "reception/xPacDados.h"
#include "reception/xPacoteProntuarioNS.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/xRegistroAtendimentoCirurgia.h"
#include "reception/reports/xLigaListaConvenio.h"
#include "reception/reports/xLigaListasCirurgia.h"

void LigaRecepcao()
{
    PerguntaConsultorio() = [](QWidget* dono) -> std::optional<int> {
        TInformeConsultorio& janela = TInformeConsultorio::Instancia(dono);
        ui::Modal::exec(janela);
        if (janela.NumeroSala > 0)
            return janela.NumeroSala;
        return std::nullopt;
    };
    LigaAgendaCirurgica();
    LigaRelatoriosMarcacao();
    LigaListaConvenio();
    LigaListasCirurgia();
    // The surgery schedule's "Registrar o Atendimento".
    Ganchos_MarcacaoCirurgica().RegistraAtendimento = RegistraAtendimentoDaCirurgia;
    MostraClasseRisco() = [](QWidget* dono) { ui::Modal::exec(TClasseRisco::Instancia(dono)); };
    Ganchos_CPSMed().MostraClassificacaoRisco = [](TCad_CPSMed&) { ui::Modal::exec(TClasseRisco::Instancia()); };
    // Until the appointment book opens it, the main window's entry opens the record.
    MostraCadCPS() = [](QMdiArea& area) { RegistroAtendimento::Abre(area, RegistroAtendimento::Abridor::Cirurgia); };
    MostraRegMarcacao() = [](QMdiArea& area) { TRegMarcacao::Abre(area); };
    Ganchos_CadCPS().FichaPrescricao = [](RegistroAtendimento&, int notamed) { ImprimePrescricaoDoProntuario(notamed); };
    Ganchos_CadCPS().EvolucoesPorProfissao = [](RegistroAtendimento&, int codigocps) { ImprimeEvolucoesPorProfissao(codigocps); };
    Ganchos_CadCPS().RelUrgEmerg = [](RegistroAtendimento&, bool direto) { ImprimeRelUrgEmerg(direto); };
    // The nursing assessment of the record print run: the record's two-page composite.
    Ganchos_CadCPS().AvaliacaoEnfermagem = [](RegistroAtendimento& cadastro, int avaliacao) { cadastro.ImprimeAvaliacaoEnfermagem(avaliacao); };
    // The vital-signs sheet of the record print run; a stay not yet discharged runs to now.
    Ganchos_CadCPS().SinaisVitaisDoTipo = [](RegistroAtendimento&, const QString&, const QString& inicio, const QString& fim) {
        SinaisVitaisDoProntuario(inicio, fim)->preview();
    };
    // The health post's sheet of the record print run.
    Ganchos_CadCPS().FichaPostoSaude = [](RegistroAtendimento&) {
        ImprimeFichaPostoSaude(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    };
    // The documents of the record package for the custody service.
    Ganchos_CadCPS().RelatorioNSAddReports = AdicionaDocumentosProntuarioNS;
    // The classification sheet of the record print run, in the installation's layout.
    Ganchos_CadCPS().FichaClassifRisco = [](RegistroAtendimento&, int, int grupoPai, const QDateTime& data, const QString& enfermeiro) {
        if (!Ganchos_RiscoFrame().ImprimeFicha)
            return;
        PedidoFichaRiscoFrame pedido;
        pedido.Cps = Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
        pedido.GrupoPai = grupoPai;
        pedido.wData = data.toString(QStringLiteral("dd/MM/yyyy"));
        pedido.wHora = data.toString(QStringLiteral("hh:mm"));
        pedido.wEnfermeiro = enfermeiro;
        Ganchos_RiscoFrame().ImprimeFicha(pedido);
    };
    // The main window's patient photo: the basic data as the attendance record shows it,
    // without the way on to the registry.
    MostraInformePaciente() = [](QWidget* dono, const TextosInformePaciente& textos) {
        TPacDados& janela = TPacDados::Instancia(dono);
        janela.Preenche(textos);
        janela.w_VemdaOnde->setText(QStringLiteral("Cad_CPS"));
        janela.FichaPac->hide();
        ui::Modal::exec(janela);
    };
}

void DestroiRecepcao()
{
    DestroiRelatoriosMarcacao();
    DestroiListaConvenio();
    DestroiListasCirurgia();
    TEscolhaPrioridade::Destroi();
    TFormEncaminhamento::Destroi();
    TRegMarcacao::Destroi();
    TPacDados::Destroi();
    TClasseRisco::Destroi();
    RegistroAtendimento::Destroi();
}
