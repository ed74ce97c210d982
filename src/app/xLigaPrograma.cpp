// Every installer of the program, in the order the start-up calls them, and the
// process-wide objects destroyed in reverse of their creation: shared by the program's
// entry and by the tests that open its windows as the running program wires them.
#include "app/xLigaPrograma.h"

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "billing/autorizacao/xSolicitacaoGuia.h"
#include "billing/catalogue/xLigaCatalogo.h"
#include "billing/conta/xLigaConta.h"
#include "billing/conta/xLigaContaLaudos.h"
#include "billing/conta/xLigaEtiquetasConta.h"
#include "billing/extratos/xLigaExtratos.h"
#include "billing/internacao/xLigaInternacao.h"
#include "billing/internacao/xLigaKitConta.h"
#include "billing/pricing/xRegrasInternacao.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/recibos/ArquivosFinanceiro.h"
#include "billing/recibos/xLigaRecibos.h"
#include "billing/sus/xLigaSUS.h"
#include "billing/tiss/xLigaTISS.h"
#include "billing/tiss_guides/xLigaGuiasTISS.h"
#include "consultation/cid/xLigaCid.h"
#include "consultation/desk/xCad_CPSMed.h"
#include "consultation/desk/xLigaConsultorio.h"
#include "consultation/documents/xLigaModelos.h"
#include "consultation/questionnaires/xLigaQuestionarios.h"
#include "consultation/xLigaDocumentosAtendimento.h"
#include "consultation/xLigaFichasAtendimento.h"
#include "consultation/xLigaReceitas.h"
#include "core/xSGBD.h"
#include "data/ArquivosFiltro.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/consulta/xConsulta.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "data/xJanelaPrincipal.h"
#include "inpatient/admission/xLigaAdmissao.h"
#include "inpatient/beds/xLigaLeitos.h"
#include "inpatient/nursing/xLigaEnfermagem.h"
#include "inpatient/prescription/xLigaOPME.h"
#include "inpatient/prescription/xLigaPrescricao.h"
#include "inpatient/scales/arquivosescalas.h"
#include "inpatient/scales/xLigaEscalas.h"
#include "inpatient/beds/xOcupLeito.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "inpatient/surgery/bulletin/xLigaBoletimCirurgico.h"
#include "reception/xListaCIDPac.h"
#include "inpatient/surgery/xLigaCirurgia.h"
#include "inpatient/wounds/prevencao/xLigaPrevencaoLesaoPele.h"
#include "inpatient/wounds/xLigaCurativos.h"
#include "reception/xLigaRecepcao.h"
#include "registry/Pacientes.h"
#include "registry/profissionais/xCad_Medicos.h"
#include "registry/xServicosRegistro.h"
#include "startup/forms/xSenha.h"
#include "startup/forms/xSenhaPapel.h"
#include "support/blood/xLigaTransfusao.h"
#include "support/ccih/xLigaInfeccao.h"
#include "support/covid/xLigaCoronaVirus.h"
#include "support/exams/xLigaExames.h"
#include "support/images/xLigaBancoImagens.h"
#include "support/pharmacy/xLigaFarmacia.h"
#include "support/pharmacy/xTabFiltroAlmoxa.h"
#include "tools/xAjudaOnline.h"
#include "tools/xLigaServicosFerramentas.h"
#include "workstation/xLigaPrincipal.h"
#include "workstation/xPrincipal.h"

// Runs inside the data step, when Dados exists but the main window does not yet. Whatever needs
// the window is therefore stored as a function that looks at Principal when it is called, never as
// a pointer taken here.
void LigaPrograma()
{
    LigaRegrasItensConta(*Dados);
    LigaRegrasInternacao(*Dados);
    // Evaluated at each question, so the answer follows the current SuperServer; with no main
    // window the right is refused.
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
    // The area is looked up at each call. Before the window exists the caller receives nullptr and
    // has to cope with it.
    AreaCadastroPaciente() = [] { return Principal ? Principal->AreaMDI : nullptr; };
    AreaAjudaOnline() = [] { return Principal ? Principal->AreaMDI : nullptr; };
    // The patients' form takes no area, so the argument goes unused; soMostra is set for this way
    // in. The professionals' form below does open in the area it is given.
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
    // Between desks that neither sees the other: the bed board opens the prescription of
    // the row's attendance, the bulletin offers the patient's recorded CID codes.
    Ganchos_OcupLeito().AbrePrescricao = [](int codigocps, int prescricao) {
        // Without the main window there is neither a current patient to fix nor an area to open
        // in, and the lines below would dereference null, so the request is dropped.
        if (!Principal)
            return;
        // The attendance becomes the window's current patient before the prescription form opens
        // on that same attendance; keep the two in this order.
        JanelaPrincipal().FixaPacienteAtual(codigocps);
        TCad_NotaMed::Cria(*Principal->AreaMDI, *Dados).AbrePeloMapaLeitos(codigocps, prescricao);
    };
    // Only the patient's code matters to the list; the parent widget the bulletin passes is
    // ignored.
    GanchosBoletim().EscolheCIDPaciente = [](QWidget*, int codigopac) { return TListaCIDPac::Escolhe(codigopac); };
    LigaInfeccao();
    LigaAdmissao();
    LigaFarmacia();
    LigaSenhaPapel();
    LigaSenha();
    LigaTISS();
}

// Takes down the desks' objects first, then the modules, then what they stand on. Dados goes after
// DadosCPSMED, which was built on it, and SGBD goes last because its connections and transactions
// were handed to Dados and to both filter modules. A new process-wide object belongs before
// whatever it uses.
void DestroiPrograma()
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
    // Deleting a null pointer does nothing, so this line also holds when the window was never
    // created.
    delete Principal;
    DestroiTabFiltroAlmoxa();
    DestroiTabFiltro();
    DestroiDadosCPSMED();
    DestroiDados();
    // From here on no connection may be used; any module still holding a database or transaction
    // pointer has to be gone already.
    delete SGBD;
}
