// The desks, forms and steps the main window opens or runs, each a hook that the library
// of its owner assigns in its installer: the main window sits above the desks and calls
// them only through these, and an unassigned hook leaves its command disabled.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QMdiArea;
class QUrl;
class QWidget;

// The patient information dialog of scheduling, filled from the photo of the patient
// panel: the texts the main window sets (each only when its value is present).
struct TextosInformePaciente {
    QString w_CodigoPacVV, NomePaciente, Titular, Matricula, Nasc, wIdade, Sexo, Convenio, Endereco, w_Plano, w_p1,
        w_P2, CidadeUF;
};
// Forms and steps of other libraries, assigned in their installers; the main window
// calls each only when it is assigned.
std::function<void(QWidget* dono)>& MostraAtualizarDados();
std::function<void(QWidget* dono)>& MostraAvisoCCIH();
std::function<void(QWidget* dono)>& IniciaTarefaPerfil();
// The emergency list's reload (the main window's own unless a desk assigns another).
std::function<void(QWidget* dono)>& AtualizaEmergencia();
// The forced password change; true when the password was changed.
std::function<bool(QWidget* dono)>& MostraAlteraSenha();
std::function<void()>& FechaPainelChamada();
// Rules of open desks run before the inactivity shutdown cancels what is pending.
QList<std::function<void()>>& AntesDeEncerrarPorInatividade();

// Assigned by the scheduling library; unassigned, the photo click shows nothing.
std::function<void(QWidget* dono, const TextosInformePaciente& textos)>& MostraInformePaciente();
// Opens a web page (a report of the report server) in the system's browser; tests replace it.
std::function<void(const QUrl& endereco)>& AbreEnderecoWeb();

// ------------------------------------------------------------ desks opened by the main window
// Each desk's library assigns its hook in its Liga...() installer (the main window never
// includes a desk); an unassigned hook leaves its shortcut and menu item disabled.
struct MesaPrincipal {
    // Opens the desk on the attendance: on first use created and shown, afterwards
    // maximised and reloaded for it, as the desk's own reuse steps say. True when the
    // desk was created by this call.
    std::function<bool(QMdiArea& area, int codigocps)> Abre;
    // The menu's way, without an attendance: maximised when it exists, else created and shown.
    std::function<void(QMdiArea& area)> Mostra;
    // The desk exists and its dataset is being inserted or edited; Conclui posts (true)
    // or cancels (false) that edit.
    std::function<bool()> EmEdicao;
    std::function<void(bool gravar)> Conclui;
};
MesaPrincipal& MesaCPSMed();             // TCad_CPSMed, the consultation record
MesaPrincipal& MesaAdmissao();           // TCad_Admissao
MesaPrincipal& MesaNotaMed();            // TCad_NotaMed, the inpatient prescription
MesaPrincipal& MesaEnfermagem();         // TCad_Enfermagem, the multiprofessional chart
MesaPrincipal& MesaNotaExame();          // TCad_NotaExame, intercurrence exams
MesaPrincipal& MesaBoletimCirurgico();   // TBoletimCirurgico
MesaPrincipal& MesaAlta();               // TCad_Alta, the discharge report
MesaPrincipal& MesaAPAC();               // TCad_APAC
MesaPrincipal& MesaAihpROC();            // TAihpROC
MesaPrincipal& MesaHemocomponentes();    // TCad_Hemocomponentes
MesaPrincipal& MesaRegulacao();          // Tregulacao
MesaPrincipal& MesaProrrogacao();        // TCad_Prorrogacao
MesaPrincipal& MesaBoletim();            // TCad_Boletim, the daily bulletin
MesaPrincipal& MesaVisita();             // TCad_Visita
MesaPrincipal& MesaCoronaVirus();        // TCoronaVirus
// Modal forms of other subsystems, shown over `dono`.
std::function<void(QWidget* dono)>& MostraResultadoExames();      // Tresultadoexames
std::function<void(QWidget* dono)>& MostraConsultaPrecos();       // TConsultaPrecos
std::function<void(QWidget* dono)>& MostraClasseRisco();          // TClasseRisco, on CPS1 and CPSOBS
std::function<void(QWidget* dono)>& MostraMudarDados();           // TMudarDados
std::function<void(QWidget* dono)>& MostraMensagensRecebidas();   // TMostraMensagemCarta, freed when closed
std::function<void(QWidget* dono)>& MostraFiltroMarcacaoCir();    // TFiltroMarcacaoCir
std::function<void(QWidget* dono)>& MostraConsumoPaciente();      // TFiltroPacienteConsumo
std::function<void(QWidget* dono)>& MostraAviso();                // TAviso, the shared patient's alert
std::function<void(QWidget* dono)>& MostraInformeConsultorio();   // TInformeConsultorio
std::function<void(QWidget* dono)>& MostraFiltroExames();         // TFiltroExames
// The health-plan form print dialog TImpFormulario, made once and shown modally.
std::function<void(QWidget* dono)>& MostraImpFormulario();
// The infection-control windows of the menu, one instance each for the run.
std::function<void(QWidget* dono)>& MostraFiltroData();           // TFiltroData, the antimicrobial-use reports
std::function<void(QWidget* dono)>& MostraFiltroRotaSepse();
// The transfer history TSinteseTransf on the current attendance (empty when none), modal.
std::function<void(QWidget* dono)>& MostraSinteseTransf();      // TFiltroRotaSepse, modal
// The questionnaire editor TProntuarioPadrao: one maximised child window of the run,
// created on first use, afterwards only maximised.
std::function<void(QMdiArea& area)>& MostraProntuarioPadrao();
// The physiotherapy resources TCad_Aparelhos, the same way.
std::function<void(QMdiArea& area)>& MostraAparelhosFisio();
// The surgery schedule TMarcacCirurgica, the same way.
std::function<void(QMdiArea& area)>& MostraMarcacaoCirurgica();
// The attendance record TCad_CPS, the window of the run, the same way.
std::function<void(QMdiArea& area)>& MostraCadCPS();
// The appointment book TRegMarcacao, the same way.
std::function<void(QMdiArea& area)>& MostraRegMarcacao();
// The pre-anaesthetic evaluation TConsultaAnestesista ("Consulta Anestesista"), the same way;
// it needs no patient of the main window.
std::function<void(QMdiArea& area)>& MostraConsultaAnestesista();
// The registries of the clinical record, each one maximised child window of the run,
// created on first use, afterwards only maximised.
std::function<void(QMdiArea& area)>& MostraCadastroCid10();       // TCad_Cid10
std::function<void(QMdiArea& area)>& MostraPrescricaoPadrao();    // TCad_PrescricaoPadrao
std::function<void(QMdiArea& area)>& MostraHorariosPrescricao();  // THorariosPrescricao
std::function<void(QMdiArea& area)>& MostraDispositivos();        // TCad_Dispositivos
// The transfusion agency TCad_Sangue (menu "Outros"), the same way.
std::function<void(QMdiArea& area)>& MostraAgenciaTransfusional();
// The patient registry TCad_Pacientes on the shared patient, browsing, and the professional
// registry TCad_Medicos: one maximised child window each.
std::function<void(QMdiArea& area)>& MostraCadastroPacientes();
std::function<void(QMdiArea& area)>& MostraCadastroProfissionais();
// The procedure catalogue TCad_Servicos ("Cadastro de Serviços"): one maximised child window.
std::function<void(QMdiArea& area)>& MostraCadastroServicos();
// The health-plan registry TCad_Convenios ("Cadastro de Convênios"): one maximised child window.
std::function<void(QMdiArea& area)>& MostraCadastroConvenios();
// The drug price guide lookup TConsultaBrasIndice ("Consulta ao BrasIndice") and the debit
// notes TCad_NotaDebito ("Nota de Debito"): one maximised child window each.
std::function<void(QMdiArea& area)>& MostraConsultaBrasIndice();
std::function<void(QMdiArea& area)>& MostraNotaDebito();
// The wound records: the wound-dressing record TCurativos and the pressure-injury
// prevention record TPrevencaoLesaoPele, one maximised child window each for the run.
std::function<void(QMdiArea& area)>& MostraCurativos();
std::function<void(QMdiArea& area)>& MostraPrevencaoLesaoPele();
// The users' own SQL reports TFormSQL, one maximised child window for the run.
std::function<void(QMdiArea& area)>& MostraFormSQL();
// The duty occurrence reports TCad_Ocorrencia, one maximised child window for the run.
std::function<void(QMdiArea& area)>& MostraOcorrencias();
// The authorization control panel TControleAutoriza, one maximised child window for the run.
std::function<void(QMdiArea& area)>& MostraControleAutoriza();
// The ward's product request to the stock TCad_PV ("Pedido de Produtos"), one maximised
// child window for the run: the pharmacy builds there the requests of locked prescriptions.
std::function<void(QMdiArea& area)>& MostraPedidoProdutos();
// Whether the main window's menu entry "&Prontuário Médico" (Opcao10) is enabled: the right
// to book consultations from the desks below it.
std::function<bool()>& MenuOpcao10Liberado();
// The main window shows its window area under the catalogue entry's caption and returns
// that caption (without accelerator), for the forms that open the procedure catalogue.
std::function<QString()>& MostraAreaCadastroServicos();
