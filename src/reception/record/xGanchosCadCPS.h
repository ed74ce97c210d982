// What the attendance record reaches of the forms above it (the account pages, the SUS
// billing, the pricing, the audit and the payment frames): one member per form or
// command, assigned by its owner's installer. An unassigned member leaves its page empty
// and disabled, or its command without effect.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QImage;
class RegistroAtendimento;
class CompostoCPS;
struct SaidaProntuario;
namespace report {
class CompositeReport;
class Report;
}

// What the guide command hands the TISS individual fee guide: the contracted party where
// the procedure was done (the company found before the plan's switch), the professional
// whose items print (null: the items charged "N"; else that professional's charged "H" or
// "N") and the output.
struct PedidoHonoIndividual {
    QString cnpj, cnes, razaoSocial;
    QVariant medico;
    bool direto = false;
};

// What the account menu sets for the attendance account statement: the CBHPM mode, the
// restriction to chosen professionals ("CPS de Procedimento"), whether the materials and
// medicines print, and the output (printer, else preview; a PDF file when `arquivo` is set).
struct PedidoContaCPS {
    bool cbhpm = false;
    QString tipoCPS;
    bool matMed = true;
    bool direto = false;
    QString arquivo;
};

// What the record hands the admission cover: the ward and bed as the record shows them, the
// principal procedure, the unregulated-plan caption, the day-hospital caption, whether the
// responsible professional's scanned signature prints, and the output.
struct PedidoCapaCPS {
    QString ala, leito, principal, planoNaoRegulamentado;
    bool dayHospital = false;
    bool assinatura = false;
    bool direto = false;
};

// The satisfaction questionnaire shown to a patient: its key, the patient, the question,
// the offered answers (captions with their accelerators) and the attendance date.
struct PedidoQuestionario {
    int enquete = 0;
    int usuario = 0;
    QString titulo;
    QStringList respostas;
    QDateTime dataOpi;
};

struct GanchosCadCPS {
    // The account pages: the form's "Conta-F7" and "Conta-F10" hosts receive what it builds
    // (the grids and menus the record steers are found in them by their names).
    std::function<void(RegistroAtendimento& cadastro, QWidget* tela1, QWidget* tela3)> CriaPaginasConta;
    // The SUS group columns of the procedure grid, set by the plan of the attendance.
    std::function<void(RegistroAtendimento& cadastro)> GrupoSUS1Click;
    // "Recalcular valores do CPS": the prices of the attendance's items, after confirmation.
    std::function<void(RegistroAtendimento& cadastro)> SpeedButton30Click;
    // The account audit frame of the internment page and its load for one attendance.
    std::function<QWidget*(QWidget* pai)> CriaQuadroAuditoria;
    std::function<void(QWidget* quadro, int codigocps)> CarregaAuditoria;
    // The payment frame of the "Financeiro" tab and its load for one receivable.
    std::function<QWidget*(QWidget* pai)> CriaQuadroCPR;
    std::function<void(QWidget* quadro, int numerocpr)> CarregaCPR;
    // The treatment-period dialog over Dados.Inter2 as it stands (appended or edited), shown
    // modally; its private-payment field only for a private plan.
    std::function<void(RegistroAtendimento& cadastro, bool particular)> MostraInsInter2;
    // The inpatient account of the shared attendance printed without its dialog: every
    // period ticked and the standard account sent to `arquivo` (a PDF file, "prepare" or
    // empty for the preview). After "prepare" it returns the prepared account, which the
    // caller then owns; otherwise null.
    std::function<std::unique_ptr<report::Report>(RegistroAtendimento& cadastro, const QString& arquivo)> ContaInternamentoSemDialogo;
    // The next TISS guide number of the current attendance for a guide kind (3 admission),
    // assigned by the TISS guide numbering; a stop it raises is a db::Abort.
    std::function<void(RegistroAtendimento& cadastro, int tipoGuia)> NumeraTiss;
    // "Motivo de Alta a Pedido": the reason of a discharge at the patient's request for the
    // shared attendance, recorded as its control note.
    std::function<void()> MostraAltaaPedido;
    // The inpatient prints of the attendance: the bed-head card, the label sheet of model 3
    // and the companion's attendance declaration, previewed.
    std::function<void(RegistroAtendimento& cadastro)> EtiquetaLeito;
    std::function<void(RegistroAtendimento& cadastro)> Etiqueta3;
    std::function<void(RegistroAtendimento& cadastro)> DeclaracaoComparecimento;
    // The plan-category code of the attendance (CPS1.MAQUINETA), called by the save.
    std::function<void(RegistroAtendimento& cadastro)> DefineCategoriaGuiaPlano;
    // The health department's receipt of the receipt menu's "Paciente" or "Acompanhante",
    // titled by the entry's caption, previewed.
    std::function<void(RegistroAtendimento& cadastro, const QString& legenda)> ReciboSecretariaSaude;
    // "Recibo/NF" and "&7 - Recibo": the receipt forms of the current attendance.
    std::function<void(RegistroAtendimento& cadastro)> AbreRecibos;
    // The financial instalments a private attendance must have before its prints; false
    // when the command stops (its message shown). Unassigned, every command goes on.
    std::function<bool(RegistroAtendimento& cadastro)> ValidaFinanceiroParticular;
    // "Filtrar Atendimento": the filter dialog over Dados.CPSPesquisa, made once and kept, its
    // plan field preset with `convenio` while empty, shown modally; true on OK, `listagem`
    // then the tick of "Exibir listagem CPS". A failure is thrown.
    std::function<bool(RegistroAtendimento& cadastro, const QVariant& convenio, bool& listagem)> FiltroCPS;
    // The information box of a catalogue service by its key (the account pricing's).
    std::function<void(RegistroAtendimento& cadastro, int codigoServ)> MostraInfoProcedimento;
    // "Transferência de Procedimento/Taxa entre Tratamentos" for the attendance, modally.
    std::function<void(RegistroAtendimento& cadastro, int codigocps)> TransfTratProc;
    // The TISS web-service operations of the attendance: the eligibility check (SB4), the
    // SP/SADT authorization request ("Guia de Autorização") and the guide cancellation
    // ("Cancela Guia").
    std::function<void(RegistroAtendimento& cadastro)> SB4Click;
    std::function<void(RegistroAtendimento& cadastro)> webServiceAutorizacaoClick;
    std::function<void(RegistroAtendimento& cadastro)> webserviceCancelaClick;
    // The tab "Sol. Autorização/Controle": its grids and transfer button built into the
    // page, its list opened when the tab shows and closed when it hides.
    std::function<void(RegistroAtendimento& cadastro, QWidget* pagina)> CriaPaginaAutSol;
    std::function<void(RegistroAtendimento& cadastro)> tsCPSAutSolShow;
    std::function<void(RegistroAtendimento& cadastro)> tsCPSAutSolHide;
    // The internment page's tabs by attendance type, when its page control is entered.
    std::function<void(RegistroAtendimento& cadastro)> PageControl5Enter;
    // "&3 - Guia Consulta (TISS)": the consultation guide of the attendance shown, checked,
    // numbered and previewed or printed (the TISS guides').
    std::function<void(RegistroAtendimento& cadastro)> GuiaConsulta1Click;
    // "&A - Solicitacao de Internaçao (TISS)": the attendance's admission request guide.
    std::function<void(RegistroAtendimento& cadastro)> BSolicitacaodeInternaaoTISS1Click;
    // "&4 - Guia Procedimento, SADT, Frente  (TISS)": the SP/SADT guide (the TISS guides').
    std::function<void(RegistroAtendimento& cadastro)> GuiaProcedimento1Click;
    // "&6 - Guia de Outras Despesas (TISS)": the other-expenses guide (the TISS guides').
    std::function<void(RegistroAtendimento& cadastro)> GuiadeOutrasDespesas1Click;
    // "&8- Guias TISS Geral": the guides the attendance needs (the TISS guides').
    std::function<void(RegistroAtendimento& cadastro)> N9GuiasTISSGeral1Click;
    // The account page's copy of the attendance's items into its requested procedures.
    std::function<void(RegistroAtendimento& cadastro)> sp_TransferProcedimentoClick;
    // The plan forms of the statements' library on the attendance shown: the TISS
    // individual fee guide (false when no item would print, and nothing is printed), the
    // blank back page of the SP/SADT guide, previewed, and the APAC request report
    // "Ficha da Apac SUS" on the plan's billing company.
    std::function<bool(RegistroAtendimento& cadastro, const PedidoHonoIndividual& pedido)> AbreHonoIndividual;
    std::function<void(RegistroAtendimento& cadastro)> AbreSADTVerso;
    std::function<void(RegistroAtendimento& cadastro, bool direto)> FichaApacSus;
    // "&4 - Controle de Terapia": the therapy session control sheet of the attendance shown,
    // `quantidade` blank sessions with the times typed (empty: a blank line), for the
    // professional `medico` with the scanned signature (null: none).
    std::function<void(RegistroAtendimento& cadastro, const QString& medico, int quantidade, const QString& entrada,
                       const QString& saida, const QImage& assinatura, bool direto)>
        FichaSessoes;
    // The account statements of the attendance shown, over Dados.CPS2 and Dados.CPS3 as the
    // caller filtered them: the statement (normal or CBHPM mode), the comparison layout of
    // the billed and CBHPM values (tag 2: CBHPM columns only; tag 3: both), the plain
    // account "&4 - Conta Médica RX" and "&9 - Laudo de Autor.  p/ Diagnose".
    std::function<void(RegistroAtendimento& cadastro, const PedidoContaCPS& pedido)> AbreContaCPS;
    // The outpatient statement of the attendance shown, prepared for the general record (its
    // normal mode, with the materials); the caller owns it.
    std::function<std::unique_ptr<report::Report>(RegistroAtendimento& cadastro)> ContaCPSProntuario;
    std::function<void(RegistroAtendimento& cadastro, int tag, bool direto)> AbreContaComparativa;
    std::function<void(RegistroAtendimento& cadastro, bool direto)> AbreContaRX;
    std::function<void(RegistroAtendimento& cadastro, bool direto)> AbreLaudoDiagnose;
    // "Capa de Internamento": the admission cover of the attendance shown.
    std::function<void(RegistroAtendimento& cadastro, const PedidoCapaCPS& pedido)> CapaInternamento;
    // "Termo": the responsibility term, and the two-page emergency sheet.
    std::function<void(RegistroAtendimento& cadastro, bool direto)> TermoResponsabilidade;
    std::function<void(RegistroAtendimento& cadastro, bool direto)> RelUrgEmerg;
    // The record print run's documents of the attendance shown, previewed: the health-post
    // sheet; the risk-classification sheet of the classification answered at `data` (its
    // question's group and that group's parent; `enfermeiro` the author and the user's
    // registration for the installations' layouts); one printed prescription with its
    // prescriber's signature; the evolutions, one report per profession (vital signs left
    // out); the vital-sign records of one kind between two moments; the nursing
    // assessment `avaliacao`.
    std::function<void(RegistroAtendimento& cadastro)> FichaPostoSaude;
    std::function<void(RegistroAtendimento& cadastro, int grupo, int grupoPai, const QDateTime& data, const QString& enfermeiro)>
        FichaClassifRisco;
    std::function<void(RegistroAtendimento& cadastro, int notamed)> FichaPrescricao;
    std::function<void(RegistroAtendimento& cadastro, int codigocps)> EvolucoesPorProfissao;
    std::function<void(RegistroAtendimento& cadastro, const QString& tipo, const QString& inicio, const QString& fim)>
        SinaisVitaisDoTipo;
    std::function<void(RegistroAtendimento& cadastro, int avaliacao)> AvaliacaoEnfermagem;
    // The documents of the record package for the custody service, added to `pacote` in
    // the package's order each time it prepares.
    std::function<void(RegistroAtendimento& cadastro, report::CompositeReport& pacote)> RelatorioNSAddReports;
    // The satisfaction questionnaire, modally; false when it was closed without confirming.
    std::function<bool(RegistroAtendimento& cadastro, const PedidoQuestionario& pedido)> Questionario;
    // The exam request in the installation's first layout (the inpatient account side's
    // form) of one attendance and type letter (empty: every type), with its page setting,
    // printed or previewed.
    std::function<void(RegistroAtendimento& cadastro, int codigocps, const QString& tipo, bool direto)> SolicitacaoExames1;
    // "Laudo" of the record tab: the exams of the attendance's first imaging report, one
    // output each (`porExame`: each exam's own text, those without one skipped) to `saida`
    // as "laudo n.pdf"; the report's professional signs.
    std::function<void(RegistroAtendimento& cadastro, int codigocps, const SaidaProntuario& saida, bool porExame)> LaudosDoAtendimento;
    // "&7 - Guia de Honorário Individual (TISS)" and "&5 - Guia Procedimento, SADT, Verso
    // (TISS)" of the account menu (the TISS guides').
    std::function<void(RegistroAtendimento& cadastro)> GuiadeHonorrioIndividual1Click;
    std::function<void(RegistroAtendimento& cadastro)> N7GuiaProcedimentoSADTVersoTISS1Click;
    // "C - Guia de Encaminhamento e Solicitação - Planserv": the state plan's referral guide
    // of the attendance shown, previewed (the TISS guides').
    std::function<void(RegistroAtendimento& cadastro)> JGuiadeEncaminhamentoPlanservClick;
    // "Guia de Tratamento Ambulatorial (GTA)": the outpatient treatment guide and its
    // special-procedures page of the attendance shown, made for and kept by the record's
    // duplex composite each time it prepares.
    std::function<void(RegistroAtendimento& cadastro, CompostoCPS& composto)> FichaGTACompAddReports;
    // The public-health daily-rate requests of the attendance (ICU, or the companion's),
    // previewed.
    std::function<void(RegistroAtendimento& cadastro, bool acompanhante)> SolicitacaoDiaria;
    // "E&xame Selecionado": the exam request of the one procedure item `indice` (CPS2.INDICE)
    // of the attendance, printed (`direto`) or previewed.
    std::function<void(RegistroAtendimento& cadastro, int codigocps, int indice, bool direto)> ExameSelecionado;
    // "Altera o Tipo de Fatura": the billing type of the treatment period `inter2no`, modally
    // (the dialog made once and kept).
    std::function<void(RegistroAtendimento& cadastro, int inter2no)> MudaTipodeConta;
    // "Lista de Exames Solicitados": the exams requested for the attendance, previewed.
    std::function<void(RegistroAtendimento& cadastro, int codigocps)> ListaExamesSolicitados;
    // "Autorização" of the record tab: the admission request guide of request `numero`, made
    // for the record's output, with the initials `assinatura` (null: none) (the TISS guides').
    std::function<std::unique_ptr<report::Report>(RegistroAtendimento& cadastro, int numero, const QImage& assinatura)>
        GuiaSolicitacaoInternacao;
};
GanchosCadCPS& Ganchos_CadCPS();
