// What the record reads and prepares once, when the run creates it, and at each activation.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xCores.h"
#include "core/xPrograma.h"
#include "core/xRotinasNavegacao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "registry/xConsultaListaPac.h"

namespace {

using agenda::Parametro;

// The text is the key for the rights lookup, so it must match the registered program name letter
// for letter. DataSourceStateChange spells the same text out again, and the two have to change
// together.
const QString kProgramaAtendimentos = QStringLiteral("Atendimentos Convênios");

// Sends the same fixed arguments to VerificaAcesso with each operation name, so the callers differ
// only in the right they ask about.
bool direito(const QString& operacao)
{
    return VerificaAcesso(operacao, 2, 0, 0, QStringLiteral("F"));
}

// User number 1 gets through FormCreate and FormActivate without the individual rights being
// asked. DataSourceStateChange makes the same test on its own.
bool usuarioMestre()
{
    return Dados->UsuarioLogado() == 1;
}

}  // namespace

// Runs in a fixed order: parameters first, then the datasets, then the rights, then the page rules
// and list fills that depend on all three. A step moved upwards may read a flag that still lacks
// its value or a dataset that is still closed.
void TCad_CPS::FormCreate()
{
    TDados& d = *Dados;
    prontuariototal = false;
    if (Parametro(QStringLiteral("InstOcultaTermoInternacao")) == QLatin1String("S"))
        priv->BotaoInterna->hide();
    // The answer is dropped here. The rights that count are read by DireitosDoPrograma on the next
    // line and copied into the data module. FormActivate repeats the same pair of calls for users
    // other than number 1.
    direito(kProgramaAtendimentos);
    const DireitosPrograma dir = DireitosDoPrograma(kProgramaAtendimentos);
    d.PodeIncluirCPS2 = dir.incluir;
    d.PodeAlterarCPS2 = dir.alterar;
    d.PodeExcluirCPS2 = dir.excluir;
    if (Parametro(QStringLiteral("InstFichaProntoAtendimento")) == QLatin1String("S")) {
        priv->FichadeProntoAtendimentoParte11->setVisible(true);
        priv->FichaPerscrio1->setVisible(true);
    }
    priv->w_pediatriaparaneonatal = Parametro(QStringLiteral("pediatriaparaneonatal")) == QLatin1String("S");
    const bool monitor = Parametro(QStringLiteral("ExibirAPMonitor")) == QLatin1String("S");
    priv->LabelEquipamento->setVisible(monitor);
    priv->w_EquipMonitor->setVisible(monitor);
    colunatipoatend = Parametro(QStringLiteral("colunatipoatend"));
    priv->xFichaPostoSaude = Parametro(QStringLiteral("FichaPostoSaude"));
    priv->SelecionaPrioridade = Parametro(QStringLiteral("SelecionaPrioridade")) == QLatin1String("S");
    // The group is locked only when the installation parameter is N and the user's own parameter
    // is not S. With N for the installation and S for the user it stays enabled; with any other
    // installation value the user's parameter is not even read.
    const QString risco = Parametro(QStringLiteral("EditarClassificacaoRisco"));
    priv->GrupoGravidade->setEnabled(risco != QLatin1String("N") ||
                               BuscaParametroUsuario(QStringLiteral("EditarClassificacaoRisco"), QStringLiteral("N")) ==
                                   QLatin1String("S"));
    // The value is trimmed first, so a parameter holding only blanks counts as no worklist. The
    // button and the WorkList flag share this one answer.
    const bool worklist = !Parametro(QStringLiteral("WorklistIP")).trimmed().isEmpty();
    Button5->setVisible(worklist);
    priv->WorkList = worklist;
    d.CalcAutDiariaConvSUS = Parametro(QStringLiteral("CalcAutDiariaConvSUS"));
    priv->xLeitoEmergencia = Parametro(QStringLiteral("leitoemergencia"));
    priv->xValidarAutorizacao = Parametro(QStringLiteral("ValidarAutorizacao"));
    xmostrarpartes = Parametro(QStringLiteral("mostrarpartes"));
    priv->xMudarCorCPSCancelado = Parametro(QStringLiteral("MudarCorCPSCancelado"));
    priv->xunidadenegocioamb = Parametro(QStringLiteral("unidadenegocioamb"));
    priv->xunidadenegocioeme = Parametro(QStringLiteral("unidadenegocioeme"));
    priv->xunidadenegocioint = Parametro(QStringLiteral("unidadenegocioint"));
    priv->xOrigemPAI = Parametro(QStringLiteral("OrigemPAI"));
    priv->xReCalcContaInt = BuscaParametroUsuario(QStringLiteral("ReCalcContaInt"), QStringLiteral("main"));
    priv->xOrigemGinec = Parametro(QStringLiteral("OrigemGinec/Obstetricia"));
    priv->xenfermariaparahospitaldia = Parametro(QStringLiteral("enfermariaparahospitaldia"));
    priv->NaoTAB = false;
    // Disabled only when the user's parameter is N and the user is not number 1. User 1 therefore
    // keeps the menu entry with either value.
    priv->N3PronturioMdico1->setEnabled(!(BuscaParametroUsuario(QStringLiteral("ImprimirFichaProntuario"), QStringLiteral("N")) ==
                                        QLatin1String("N") &&
                                    !usuarioMestre()));
    // The pointer is tested because the dataset is optional here. Going to the last row and back
    // leaves the cursor on the first one.
    if (d.Maquineta && !d.Maquineta->active()) {
        d.Maquineta->open();
        d.Maquineta->last();
        d.Maquineta->first();
    }
    // The order of the tests matters: the column is read only once the dataset is known to be open
    // and to have INTEGRALAUDO. An installation without that column simply gets no button.
    priv->SpeedButton62->setVisible(d.Empresas->active() && d.Empresas->findField(QStringLiteral("INTEGRALAUDO")) &&
                              d.Empresas->field(QStringLiteral("INTEGRALAUDO")).asString() == QLatin1String("S"));
    SpeedButton60->setVisible(!Parametro(QStringLiteral("FichaGastoEMG")).isEmpty());
    priv->sbAtalhoObservacao->setVisible(Parametro(QStringLiteral("AtalhoparaObsCPS")) == QLatin1String("S"));
    CaminhoPDF.clear();
    pnListaCPS->setFixedWidth(269);
    // FormActivate reads this flag to tell the first activation from later ones, and clears it.
    PrimeiraAtivacao = true;
    priv->xPrimeiraVez = true;
    priv->lbFiltro->clear();
    // Colour numbers as the installation stores them: red in the low byte.
    priv->xColor = CorBGR(12968674);
    priv->w_Colorido = CorBGR(15130847);
    // The type list of w_TipoAtende (bound to CODIGOPLA) is the module's list of types.
    if (d.TipoAtend && !d.TipoAtend->active())
        d.TipoAtend->open();
    PageControl2->setCurrentWidget(TabSheet1);
    db::DataSet& cps = *d.CPS1;
    // CPS1 is positioned here only if it stands on no usable attendance: closed, at its end,
    // empty, or with a code of 0 or less. A dataset in Insert is left alone, because closing it
    // would lose the row being typed. The tests short-circuit, so the code is not read from a
    // closed dataset.
    if (cps.state() != db::State::Insert &&
        (!cps.active() || cps.eof() || cps.isEmpty() || cps.field(QStringLiteral("CODIGOCPS")).asInteger() <= 0)) {
        AplicaFiltro(cps, 4, FiltroUltimoExistente(QStringLiteral("CODIGOCPS"), QStringLiteral("CPS1"),
                                                   QStringLiteral("GEN_CPS1"), d.conexoes().Fatura));
        cps.close();
        cps.open();
    }
    // Datasets that are already open are skipped, which keeps the row other forms left them on.
    // CPS2 and the plan lists have to be open before the page rules and the plan lookup further
    // down.
    for (db::DataSet* ds : {d.CPS2, d.CPS5, d.CPSControle, d.Feriados, d.Convenio, d.ConvPlano})
        if (ds && !ds->active())
            ds->open();
    reabreMedicosPesquisa();
    posicionaPacienteNovo();
    PodeGuiaPendenteNormal = direito(QStringLiteral("Colocar Guia de Pendente para Normal"));
    priv->Ctrl_PodeDeletar = direito(QStringLiteral("Deletar Controle de Pendências do Atendimento"));
    // The rights are asked one by one for ordinary users; the other branch gives user 1 the same
    // abilities without asking.
    if (!usuarioMestre()) {
        direito(QStringLiteral("Não mostrar Coluna Valor no Amb/Emerg."));
        PodeLancarContaInternamento = direito(QStringLiteral("Lançamento de Conta de Internamento"));
        PodeModificarContasFechadas = direito(QStringLiteral("Modificar Contas Fechadas"));
        priv->GBAuditoria->setVisible(direito(QStringLiteral("Auditoria da Conta")));
        // This right works in reverse: holding it takes something away. A user who has it loses
        // both medication pages, hence the negation in the two calls below.
        const bool ocultaMedicacao = direito(QStringLiteral("Ocultar ABA de Medicação"));
        mostraPagina(TabSheet2, !ocultaMedicacao);
        mostraPagina(TabSheet5, !ocultaMedicacao);
        // Without the right the situation box is locked and the blocking flag is set, so the two
        // are opposites of one answer.
        const bool classifica = direito(QStringLiteral("Classificação de Faturas"));
        w_Situacao->setEnabled(classifica);
        BloqueiaClassificacaoFatura = !classifica;
    } else {
        PodeLancarContaInternamento = true;
        BloqueiaClassificacaoFatura = false;
        priv->GBAuditoria->setVisible(true);
    }
    // Must follow the rights above, since it reads PodeLancarContaInternamento, and also the
    // opening of CPS1 and Convenio, from which it takes the attendance's kind and plan.
    regraPaginasCriacao();
    // A failure to open the specialties is reported and the creation goes on, so the rest of the
    // record is still prepared.
    try {
        priv->EspMed->close();
        priv->EspMed->open();
    } catch (const std::exception&) {
        ui::Dialogs::information(QStringLiteral("Erro ao abrir Tabela de especialidades"));
    }
    // Cleared first so that the states are not listed twice. A row with SP and São Paulo becomes
    // the entry "SP - São Paulo". The inner block ends the statement's life as soon as the list is
    // filled.
    priv->w_UF->clear();
    {
        db::Statement uf(*d.conexoes().Fatura, d.conexoes().TransFatura);
        uf.setSql(QStringLiteral("SELECT UFSIGLA, UFNOME FROM CADUF ORDER BY UFSIGLA"));
        uf.execute();
        while (uf.next())
            priv->w_UF->addItem(uf.value(0).toString() + QStringLiteral(" - ") + uf.value(1).toString());
    }
    priv->PageControl3->setCurrentIndex(0);
    if (d.OrigemPac) {
        d.OrigemPac->close();
        d.OrigemPac->open();
    }
    // Company type 3 hides this group. rotulosDaGuia tests the same value to hide the guide
    // buttons.
    const bool publico = d.Empresas->active() && d.Empresas->findField(QStringLiteral("TIPOEMPRESA")) &&
                         d.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("3");
    priv->GrupoOutros->setVisible(!publico);
    // Opening the plans does not put them on the attendance's plan, so the cursor is moved there
    // by code.
    if (cps.active() && !cps.isEmpty())
        d.Convenio->locate(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value());
    priv->MotivoAltaTiss->close();
    priv->MotivoAltaTiss->open();
    TipoAtendimentoTISS->close();
    TipoAtendimentoTISS->open();
    MudaCorObrigatorio();
    // Shown only when the configuration file holds 1 for this key. A missing key falls back to 0,
    // and a missing configuration object also hides the button.
    priv->w_TermoBirvo->setVisible(IniConfig && IniConfig->readString(QStringLiteral("impressos"), QStringLiteral("termodiferenciada"),
                                                              QStringLiteral("0")) == QLatin1String("1"));
    // The three fills read flags taken from the parameters near the top of this method, so they
    // have to stay below those lines.
    preencheAcomodacoes();
    preencheTipoInternamento();
    preencheOrigens();
    // The menus of the text models, last.
    MenusDaAbertura();
    ColunasDaCriacao();
    // The attendance shown when the record is made was shown before its items and plan
    // were open: its emergency fee is looked at now, as every later showing does.
    if (cps.active() && !cps.isEmpty() && cps.state() == db::State::Browse)
        LancaTaxaEmergencia(QDateTime::currentDateTime());
}

// Puts the shared patient dataset on its latest patient in two attempts. The first filter goes by
// the generator; if that finds no row, the second looks for the last patient that exists in the
// table. A database error in either attempt becomes a message, and the creation continues.
void TCad_CPS::posicionaPacienteNovo()
{
    db::DataSet& paciente = *Dados->Paciente;
    try {
        // Each attempt closes the dataset before changing its filter, and the new filter takes
        // effect with the open that follows.
        paciente.close();
        AplicaFiltro(paciente, 1, FiltroUltimo(QStringLiteral("CODIGOPAC"), QStringLiteral("GEN_CODIGOPAC"),
                                               *Dados->conexoes().Fatura));
        paciente.open();
        if (paciente.isEmpty()) {
            paciente.close();
            AplicaFiltro(paciente, 1, FiltroUltimoExistente(QStringLiteral("CODIGOPAC"), QStringLiteral("PACIENTE"),
                                                            QStringLiteral("GEN_CODIGOPAC"), Dados->conexoes().Fatura));
            paciente.open();
        }
    } catch (const std::exception&) {
        ui::Dialogs::information(QStringLiteral("Erro ao abrir Tabela de Pacientes"));
    }
}

// The digit in front of each entry is the stored code and does not match the entry's position.
// 6-Clinico stands at position 1, or at 2 when the neonatal entry is present, so the selection has
// to go by code, as mostraCodigoLista does.
void TCad_CPS::preencheTipoInternamento()
{
    QStringList itens{QStringLiteral("0-Nenhum")};
    if (priv->w_pediatriaparaneonatal)
        itens << QStringLiteral("5-NeoNatal");
    itens << QStringLiteral("6-Clinico") << QStringLiteral("7-Cirurgico") << QStringLiteral("8-Obstetrico")
          << QStringLiteral("9-Pediátrico");
    priv->w_TipoAtend1->clear();
    priv->w_TipoAtend1->addItems(itens);
    // Adding entries to an empty combo box selects the first one, so the selection is taken away
    // again. Otherwise the box would show a code the attendance does not have. The two fills below
    // do the same.
    priv->w_TipoAtend1->setCurrentIndex(-1);
}

// Parameters change the wording of an entry but keep its number: position 2 reads 3-PAI instead of
// the work entry, and position 0 becomes 1-Ginec/Obstetricia. Stored codes therefore keep finding
// their entry.
void TCad_CPS::preencheOrigens()
{
    QStringList itens{"1-Residência", "2-Emergência/Urgência", "3-Trabalho/Acid. Trabalho", "4-Eletivo Int",
                      "5-Eletivo Ext", "6-Outros", "7-Rede Publica", "8-Rede Privada"};
    if (priv->xOrigemPAI == QLatin1String("S"))
        itens[2] = QStringLiteral("3-PAI");
    if (priv->xOrigemGinec == QLatin1String("S"))
        itens[0] = QStringLiteral("1-Ginec/Obstetricia");
    priv->w_Origem->clear();
    priv->w_Origem->addItems(itens);
    priv->w_Origem->setCurrentIndex(-1);
}

// The order of these entries is fixed: mostraListasDoAtendimento selects them by position, 0 for
// code 1, 1 for code 2 and 2 for code 3. A new entry may only go at the end, or that mapping must
// change too.
void TCad_CPS::preencheAcomodacoes()
{
    QStringList itens{"1-Enfermaria", "2-Apto", "3-UTI"};
    if (priv->xenfermariaparahospitaldia == QLatin1String("S"))
        itens[0] = QStringLiteral("1-Hospital Dia");
    priv->w_TipodeGuia->clear();
    priv->w_TipodeGuia->addItems(itens);
    priv->w_TipodeGuia->setCurrentIndex(-1);
}

void TCad_CPS::reabreMedicosPesquisa()
{
    db::DataSet& m = *Dados->PesquisaMed;
    m.close();
    // The module's own columns stay (other forms read its declared fields); the record
    // narrows the list to the outpatient and emergency professionals by name.
    m.sql().setLine(2, QStringLiteral("WHERE MEDICOS.ATIVO='S' AND ( MEDICOS.AMB='S' OR MEDICOS.EME='S' )"));
    m.sql().setLine(3, QStringLiteral("ORDER BY MEDICOS.A_NOME"));
    m.sql().setLine(4, QStringLiteral("ASC"));
    m.open();
    m.last();
    m.first();
}

// Decides the starting pages from the internment kind and the attendance type.
// DataSourceDataChange applies its own rules again as the attendance changes.
void TCad_CPS::regraPaginasCriacao()
{
    const QString t = tipoInternamento();
    const int c = tipoAtendimento();
    // The comparison is by text: an empty value and "0" both sort before "1" and mean no
    // internment, while "5" to "9" sort after it.
    if (t < QLatin1String("1")) {
        mostraPagina(Tela3, false);
        mostraPagina(TelaInternamento, priv->xLeitoEmergencia == QLatin1String("S"));
        mostraPagina(tsAIH, condicaoAIH());
        PageControl1->setCurrentWidget(priv->Tela1);
    } else if (c != 4) {
        mostraPagina(TelaInternamento, true);
        // The account page needs both the right and an attendance of type 3 or 9. With type 7, for
        // instance, the ward page shows but this one stays hidden.
        mostraPagina(Tela3, PodeLancarContaInternamento && (c == 3 || c == 9));
        mostraPagina(tsAIH, condicaoAIH());
    } else {
        mostraPagina(TelaInternamento, false);
        mostraPagina(Tela3, false);
        mostraPagina(tsAIH, false);
    }
}

// Repeats at each activation what may have changed while another window was in front: rights,
// lookup tables and the patient just registered.
void TCad_CPS::FormActivate()
{
    TDados& d = *Dados;
    // The parameter does not show or hide the page itself; it chooses which of two rights decides
    // that. Any value other than N asks for the first one.
    if (Parametro(QStringLiteral("ExibirProntMedico")) != QLatin1String("N"))
        mostraPagina(priv->TabProntuario, direito(QStringLiteral("Atendimento Redoda")));
    else
        mostraPagina(priv->TabProntuario, direito(QStringLiteral("Mostrar Prontuário na CPS")));
    if (d.Maquineta && !d.Maquineta->active())
        d.Maquineta->open();
    // Enabled only when the desk has registered its opening function; without it the button would
    // have nothing to call.
    priv->SpeedButton18->setEnabled(bool(MesaCPSMed().Abre));
    d.habilitaColunaAutoriz = Parametro(QStringLiteral("habilitaColunaAutoriz"));
    // 4. and 5. with the other column steps at the end.
    // 6. Our main menu has no third menu: there is no program to read.
    priv->BitBtn4->setVisible(Parametro(QStringLiteral("ocultavisitantes")) != QLatin1String("S"));
    // isVisibleTo answers for the button within this form, even while the form itself is not on
    // screen. isVisible would say false at that moment and hide the box wrongly.
    priv->CheckBox7->setVisible(priv->BitBtn4->isVisibleTo(this));
    if (usuarioMestre()) {
        // For user 1 the buttons are enabled once and then left to DataSourceStateChange. For
        // other users the rights are read again at each activation.
        if (PrimeiraAtivacao) {
            for (QPushButton* b : {Alterar, priv->Excluir, priv->webserviceCancela, priv->Incluir})
                b->setEnabled(true);
            PrimeiraAtivacao = false;
        }
    } else {
        direito(kProgramaAtendimentos);
        const DireitosPrograma dir = DireitosDoPrograma(kProgramaAtendimentos);
        priv->Incluir->setEnabled(dir.incluir);
        Alterar->setEnabled(dir.alterar);
        priv->Excluir->setEnabled(dir.excluir);
        priv->webserviceCancela->setEnabled(dir.excluir);
        PrimeiraAtivacao = false;
    }
    priv->EspMed->close();
    priv->EspMed->open();
    db::DataSet& cps = *d.CPS1;
    // Reopening loses the row the plans stood on, so the attendance's plan is located again right
    // after.
    d.Convenio->close();
    d.Convenio->open();
    if (cps.active() && !cps.isEmpty())
        d.Convenio->locate(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value());
    d.ConvPlano->close();
    d.ConvPlano->open();
    voltaDoCadastroPaciente();
    if (priv->janela_)
        priv->janela_->showMaximized();
    const int c = tipoAtendimento();
    const bool tipo9 = Parametro(QStringLiteral("InstAIHTipo9")) == QLatin1String("S");
    // Narrower than condicaoAIH: a SUS plan is required for each type, and type 9 also needs the
    // parameter InstAIHTipo9 set to S.
    mostraPagina(tsAIH, planoSUS() && (c == 3 || c == 7 || (c == 9 && tipo9)));
    priv->Medicos->close();
    priv->Medicos->open();
    if (planoSUS())
        priv->Label8->setText(QStringLiteral("Data GTA"));
    priv->OrigemPac->close();
    priv->OrigemPac->open();
    // 4., 5., 8., 11. and 14.: the account grids' columns and entries.
    ColunasDaAtivacao();
    // Back on the record, the main window names its attendance again.
    MostraAtendimentoNaJanela();
}

// Carries a newly registered patient into the attendance. All four conditions must hold: the
// attendance is being edited or inserted, it has no patient yet, the focus is in the patient box,
// and the registry reports a saved record. An attendance that already has a patient is thus not
// overwritten.
void TCad_CPS::voltaDoCadastroPaciente()
{
    db::DataSet& cps = *Dados->CPS1;
    const bool editando = cps.state() == db::State::Edit || cps.state() == db::State::Insert;
    if (!editando || !cps.field(QStringLiteral("CODIGOPAC")).isNull() || focusWidget() != priv->w_Paciente ||
        StatusInclusao() != QLatin1String("Gravou Registro"))
        return;
    // The patient the registry has just saved is the row its post left in the shared
    // patient dataset; the generator's current value may already be another
    // workstation's patient.
    db::DataSet& paciente = *Dados->Paciente;
    if (paciente.active() && !paciente.isEmpty())
        cps.field(QStringLiteral("CODIGOPAC")).setValue(paciente.field(QStringLiteral("CODIGOPAC")).value());
}
