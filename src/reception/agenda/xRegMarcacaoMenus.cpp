// The appointment book's menus (the grid's, the patient fields' and the state group's),
// its keyboard actions and the three rights that shape them.
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "core/xParametros.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// Adds the entry and stores it in the form's member through the reference, so the member is unset
// until this runs. Returning the action as well lets a caller adjust it in the same statement, as
// the "Exibir Prontuário" entry does.
QAction* entrada(QMenu* menu, QAction*& a, const char* nome, const char* texto)
{
    a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

// A named right of the book: a program row of its own, outside the menu positions.
bool direito(const char* nome)
{
    // The names contain accented letters, so they go through fromUtf8; read as Latin-1 they would
    // no longer match the stored right.
    return VerificaAcesso(QString::fromUtf8(nome), 0, 0, 0, QStringLiteral("P"));
}

}  // namespace

// Creates the menus, the keyboard actions and the call timer, and must run before montaMenusGrade
// and aplicaDireitos, which use these actions without testing them. The entries are mostly bare
// here: montaMenusGrade connects several of them and PopupMenu2Popup decides which are enabled.
void TRegMarcacao::montaMenus()
{
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    entrada(PopupMenu2, RegistraroAtendimento1, "RegistraroAtendimento1", "&Registrar o Atendimento");
    entrada(PopupMenu2, Registrarsomentenamarcao1, "Registrarsomentenamarcao1", "Registrar somente na &Marcação");
    entrada(PopupMenu2, NoCompareceu1, "NoCompareceu1", "&Não Compareceu");
    entrada(PopupMenu2, ProcurarprimeiroHorrioVago1, "ProcurarprimeiroHorrioVago1", "&Procurar primeiro Horário Vago");
    entrada(PopupMenu2, LimparDadosdaMarcao1, "LimparDadosdaMarcao1", "&Limpar Dados da Marcação");
    entrada(PopupMenu2, AlterarFichadoPaciente1, "AlterarFichadoPaciente1", "&Alterar Ficha do Paciente");
    // A starting value only: when the menu opens over the agenda tab, PopupMenu2Popup picks the
    // default again from the appointment's state.
    PopupMenu2->setDefaultAction(AlterarFichadoPaciente1);
    entrada(PopupMenu2, IncluirFichadePaciente1, "IncluirFichadePaciente1", "&Incluir Ficha de Paciente");
    PopupMenu2->addSeparator();
    // These three already exist and are only named and placed here. The numbers in the names match
    // OpcaoM1Click to OpcaoM3Click: whole day, up to 13:00, after 13:00.
    Todas->setObjectName(QStringLiteral("OpcaoM1"));
    Ate13->setObjectName(QStringLiteral("OpcaoM2"));
    Apos13->setObjectName(QStringLiteral("OpcaoM3"));
    PopupMenu2->addActions({Todas, Ate13, Apos13});
    PopupMenu2->addSeparator();
    entrada(PopupMenu2, MarcarEntradanaSala1, "MarcarEntradanaSala1", "Marcar Entrada na Sala");
    entrada(PopupMenu2, ImprimirEtiqueta1, "ImprimirEtiqueta1", "Imprimir &Etiqueta");
    entrada(PopupMenu2, ChamarPaciente1, "ChamarPaciente1", "Chamar Paciente Painel Eletrônico");
    entrada(PopupMenu2, EnviarSMSsomenteparaestepaciente1, "EnviarSMSsomenteparaestepaciente1",
            "Enviar SMS somente para este paciente");
    OutrasOpes1 = PopupMenu2->addMenu(QStringLiteral("Outras Opções"));
    OutrasOpes1->setObjectName(QStringLiteral("OutrasOpes1"));
    entrada(OutrasOpes1, mandaremail, "mandaremail", "Enviar Email para lista de Pacientes");
    OutrasOpes1->addActions({ExibirProcedimento1, ExibirSolicitaoAutorizao1, ExibirTelefone1});
    entrada(OutrasOpes1, InformaessoConvnio1, "InformaessoConvnio1", "Informações s/ o &Convênio");
    OutrasOpes1->addAction(ExibirMatrcula1);
    // Disabled until aplicaDireitos has asked for the right, so the entry can't be used in the
    // meantime.
    entrada(OutrasOpes1, ExibirPronturio1, "ExibirPronturio1", "Exibir Pr&ontuário")->setEnabled(false);
    entrada(OutrasOpes1, ConfirmadopeloPaciente1, "ConfirmadopeloPaciente1", "Confi&rmado pelo Paciente");
    entrada(OutrasOpes1, PacienteChegou1, "PacienteChegou1", "Paciente Chegou!");
    entrada(OutrasOpes1, Dilatando1, "Dilatando1", "Dilatando");
    entrada(OutrasOpes1, AutorizaodeProcedimento1, "AutorizaodeProcedimento1", "Autorização de Procedimento");
    entrada(OutrasOpes1, FichadeEGC1, "FichadeEGC1", "Ficha de EGC");
    entrada(PopupMenu2, BuscarMarcaoporCdigo1, "BuscarMarcaoporCdigo1", "Buscar Marcação por Código");
    entrada(PopupMenu2, Desbloquearunicohorrio1, "Desbloquearunicohorrio1", "Desbloquear unico horário");
    // A scroll area reports the menu position in the coordinates of its viewport, so it is the
    // viewport that maps it. Mapping from the grid itself would shift the menu by the size of the
    // headers.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connect(DBGrid1, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& onde) { PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(onde)); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    entrada(PopupMenu1, MudardePaciente1, "MudardePaciente1", "Mudar de Paciente");
    entrada(PopupMenu1, IrparaocadastrodoPaciente1, "IrparaocadastrodoPaciente1", "Ir para o cadastro do Paciente");
    entrada(PopupMenu1, IrparaaContadoPaciente1, "IrparaaContadoPaciente1", "Ir para a Conta do Paciente");
    // One menu serves both patient fields in place of their own context menu. The field is
    // captured by value, because the loop variable is gone by the time the menu is asked for.
    for (ui::DBEdit* e : {r_CodigoPac, r_Nome}) {
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        ui::connect(e, &QWidget::customContextMenuRequested, this,
                    [this, e](const QPoint& onde) { PopupMenu1->popup(e->mapToGlobal(onde)); });
    }

    // Each entry's data is the state it sets.
    PopupMenuStatus = new QMenu(this);
    PopupMenuStatus->setObjectName(QStringLiteral("PopupMenuStatus"));
    // Eleven entries, 0 to 10, captioned by TextoStatus. The number stored with the action is what
    // identifies the state, so captions can change without touching it.
    for (int status = 0; status <= 10; ++status)
        PopupMenuStatus->addAction(TextoStatus(status))->setData(status);
    // The right is tested in dbrgEstadoMenu at the moment of the click and not here, so it doesn't
    // matter that aplicaDireitos sets StatusComMenu separately.
    ui::connect(dbrgEstado, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& onde) { dbrgEstadoMenu(onde); });

    // The keys stay off until their commands are connected: an idle Esc would swallow the
    // grid editor's own cancel.
    auto acao = [this](QAction*& a, const char* nome, const char* texto, const QKeySequence& tecla) {
        a = new QAction(QString::fromUtf8(texto), this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        // The key works while the focus is in the book or in one of its child widgets, so the same
        // combination stays free for other windows. For that the action must also be added to the
        // form, which the addAction call below does.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setEnabled(false);
        addAction(a);
    };
    acao(ActIncluir, "ActIncluir", "Incluir", QKeySequence(Qt::CTRL | Qt::Key_N));
    acao(ActCancelar, "ActCancelar", "Cancelar", QKeySequence(Qt::Key_Escape));
    acao(ActEditar, "ActEditar", "Editar", QKeySequence(Qt::CTRL | Qt::Key_E));
    acao(ActGravar, "ActGravar", "Gravar", QKeySequence(Qt::CTRL | Qt::Key_G));
    acao(ActImprimir, "ActImprimir", "Imprimir", QKeySequence(Qt::CTRL | Qt::Key_I));

    TimerChamada = new QTimer(this);
    TimerChamada->setObjectName(QStringLiteral("TimerChamada"));
    // 45 seconds between ticks. The timer is only prepared here; it neither starts nor has a
    // handler yet.
    TimerChamada->setInterval(45000);
}

void TRegMarcacao::dbrgEstadoMenu(const QPoint& onde)
{
    if (StatusComMenu)
        PopupMenuStatus->popup(dbrgEstado->mapToGlobal(onde));
}

// The rights are program rows of their own, asked of the logged user; the master user
// passes every check, so "Não Desbloquear Agenda de Marcação" hides the deleted bookings
// from every other holder and the state menu is for the holders who are not the master.
void TRegMarcacao::aplicaDireitos()
{
    // User code 1 is the master. For that user the deleted bookings are shown without asking for
    // the right, and the state menu stays off whatever the rights say.
    const bool mestre = CodigoUsuarioLogado() == 1;
    // This right works in reverse: holding it takes something away. An ordinary user who holds it
    // loses the deleted bookings tab, and one without it sees the tab.
    MostraExcluidas = mestre || !direito("Não Desbloquear Agenda de Marcação");
    // The tab is hidden, not removed, so it keeps its place and the rights can be applied again
    // later. Its index is looked up because positions may differ.
    PageControl1->setTabVisible(PageControl1->indexOf(TabMarcExclido), MostraExcluidas);
    StatusComMenu = !mestre && direito("Modifica Estado Marcação");
    ExibeProntuario = direito("Exibir Prontuário do Paciente na Marcação");
    ExibirPronturio1->setEnabled(ExibeProntuario);
    // Both switches must be on, the global one and the user's; either one off removes the entry
    // from the patient menu.
    MudardePaciente1->setVisible(HabMudarPacGlobal && HabMudarPacUser);
}
