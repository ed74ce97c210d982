// The desk adapts itself to the installation, the logged user and the professional who
// works at it: once at creation and once more at its first activation, in this order.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "consultation/xCPSOftalmo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGradeAgenda.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/Statement.h"
#include "platform/net/NetError.h"
#include "platform/net/TcpClient.h"
#include "platform/ui/Background.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// True on an exact match with upper-case "S". A blank value, "s" or "Sim" gives false, so options
// tested with this function stay off until the installation turns them on.
bool sim(const char* nome)
{
    return ValorParametro(nome) == QLatin1String("S");
}

// Not the opposite of sim: a blank parameter makes both false. Tests written with nao therefore
// keep a page or button until somebody stores an explicit "N".
bool nao(const char* nome)
{
    return ValorParametro(nome) == QLatin1String("N");
}

// A null file gives the default back, so callers can pass IniUser, IniMed or IniConfig without
// testing them first.
QString ini(util::IniFile* f, const char* secao, const char* chave, const QString& padrao = {})
{
    return f ? f->readString(QString::fromLatin1(secao), QString::fromLatin1(chave), padrao) : padrao;
}

void pintaFundo(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    // Without the automatic fill Qt does not paint the Window colour of an ordinary child widget,
    // and the palette change above would not show.
    w->setAutoFillBackground(true);
}

}  // namespace WS_UNIDADE
}  // namespace

// Has to run before the other creation steps: aplicaParametrosPaginas, montaAtendAnterior and
// aplicaListas decide by these flags. Each flag is on for an exact "S" and off for anything else.
void TCad_CPSMed::leiaPerfis()
{
    using WS_UNIDADE::sim;
    d_->perfil.FichaA4 = sim("PerfilFichaA4");
    d_->perfil.SemFichaUPA = sim("PerfilSemFichaUPA");
    d_->perfil.HistoricoPaciente = sim("PerfilHistoricoPaciente");
    d_->perfil.TituloObservacao = sim("PerfilTituloObservacao");
    d_->perfil.SemClassificacaoRisco = sim("PerfilSemClassificacaoRisco");
    d_->perfil.MarcadosPrimeiro = sim("PerfilMarcadosPrimeiro");
    d_->perfil.ListaSomenteLeitura = sim("PerfilListaSomenteLeitura");
    d_->perfil.ExamesSUS = sim("PerfilExamesSUS");
    d_->perfil.PainelObstetricia = sim("PerfilPainelObstetricia");
    d_->perfil.SemFiltroEletivo = sim("PerfilSemFiltroEletivo");
}

// Takes the member pointer by reference so that the member itself becomes null, which makes a
// second call for the same page harmless. TabProntuario and the other pages deleted here do not
// come back by changing a parameter later; the desk has to be created again.
void TCad_CPSMed::removePagina(QWidget*& pagina)
{
    if (!pagina)
        return;
    QWidget* p = pagina;
    // Cleared before the delete, so that code running while the page is destroyed, such as a
    // tab-change handler, finds null instead of a half-destroyed widget.
    pagina = nullptr;
    delete p;   // the page control drops its tab with it
}

// Hides the tab but keeps the page and its contents, unlike removePagina. Passing false for
// esconde shows it again. A page that no longer exists is skipped, so callers need not know what
// was removed earlier.
void TCad_CPSMed::escondePagina(QWidget* pagina, bool esconde)
{
    if (ExistePagina(pagina))
        d_->PageControl1->setTabVisible(d_->PageControl1->indexOf(pagina), !esconde);
}

void TCad_CPSMed::escondeSubPagina(QTabWidget* controle, QWidget* pagina, bool esconde)
{
    // A null page, or one that does not belong to this control, gives -1 and nothing is hidden.
    const int i = pagina ? controle->indexOf(pagina) : -1;
    if (i >= 0)
        controle->setTabVisible(i, !esconde);
}

// Only sets the SQL text; the query is not opened here, and CODIGOPAC needs a value before it is.
// The joins are inner ones, so an attendance whose MEDRESP or CODIGOPLA has no matching row in
// MEDICOS or TIPO does not appear. Type 3 is left out, and the newest come first.
void TCad_CPSMed::montaAtendAnterior()
{
    QStringList linhas = {
        "SELECT CPS1.DIAGNOSTICO, CPS1.OBSERVACAO, CPS1.EXAME, CPS1.CODIGOCPS, CPS1.ATENDIMENTO,CPS1.TRATAMENTO, "
        "CPS1.ANTECEDENTE, CPS1.RESULTADO, CPS1.CODIGOPAC, CPS1.CODIGOCPS, CPS1.A_DATAFAT, CPS1.A_CID, "
        "MEDICOS.A_NOME MEDICO, CPS1.MARCACAO, CPS1.MEDRESP, CPS1.CODIGOPLA, T.DESCRICAO",
        "FROM CPS1 CPS1",
        "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
        "INNER JOIN TIPO T ON (T.TIPO=CPS1.CODIGOPLA)",
        "WHERE CPS1.CODIGOPAC = :CODIGOPAC AND CPS1.CODIGOPLA <> 3",
        "ORDER BY CPS1.A_DATAFAT DESC, CPS1.A_HORA DESC",
    };
    // The three adjacent SELECT literals form a single list element, so index 2 is the MEDICOS
    // join: 0 is SELECT, 1 is FROM. Inserting an element before it would attach the PACIENTE join
    // to the wrong line. Being an inner join, it also drops attendances without a patient row.
    if (d_->perfil.HistoricoPaciente)
        linhas[2] += QStringLiteral(" INNER JOIN PACIENTE P ON (P.CODIGOPAC=CPS1.CODIGOPAC)");
    d_->AtendAnterior->sql().setLines(linhas);
}

// Rebuilds both menus from MEMORANDO. The type is compared by its beginning and without regard to
// case, so "TERMO DE ALTA" goes to the popup, while a type with none of the three prefixes appears
// in neither menu.
void TCad_CPSMed::montaMenusModelos()
{
    // Templates of the attendance-sheet and form types go to "Personalizado"; those whose
    // type starts with "Termo" to the popup of "Termo".
    d_->Personalizado1->clear();
    // Emptied before filling, so that running the method again does not duplicate the entries.
    d_->PopTermo->clear();
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT INDICE, DESCRICAO, TIPO FROM MEMORANDO ORDER BY DESCRICAO"));
    st.execute();
    while (st.next()) {
        const int indice = st.value(0).toInt();
        const QString descricao = st.value(1).toString();
        const QString tipoModelo = st.value(2).toString().trimmed();
        if (tipoModelo.startsWith(QLatin1String("Termo"), Qt::CaseInsensitive)) {
            QAction* a = d_->PopTermo->addAction(descricao);
            // The action carries INDICE, because descriptions may repeat and the text alone would
            // not identify the template.
            a->setData(indice);
            // The action is also the sender of the connection, so the captured pointer does not
            // outlive it: when the menu is cleared, action and connection go together.
            connect(a, &QAction::triggered, this, [this, a] { ImprimeTermo(a->text(), a->data().toInt()); });
        } else if (tipoModelo.startsWith(QLatin1String("Ficha"), Qt::CaseInsensitive) ||
                   tipoModelo.startsWith(QLatin1String("Formul"), Qt::CaseInsensitive)) {
            d_->Personalizado1->addAction(descricao)->setData(indice);
        }
    }
    // An empty popup is detached, so the button does not open a blank menu.
    d_->btTermo->setMenu(d_->PopTermo->isEmpty() ? nullptr : d_->PopTermo);
    d_->UnirRelatorio = false;
    d_->Assinatura2 = false;
}

// Applies the saved widths and visibility to the agenda grid. It must follow montaColunasAgenda,
// since it works on the columns by number.
void TCad_CPSMed::aplicaMedIni()
{
    using WS_UNIDADE::ini;
    for (int coluna = 5; coluna <= 10; ++coluna) {
        // A missing entry or text that is not a number becomes 0, and 0 means that the column
        // keeps its present width. With "7=120" under "colunas", column 7 gets 120 and the others
        // are left as they were.
        const int largura = ini(IniMed, "colunas", QByteArray::number(coluna).constData(), QStringLiteral("0")).toInt();
        if (largura != 0 && coluna < d_->DBGrid1->horizontalHeader()->count())
            d_->DBGrid1->setColumnWidth(coluna, largura);
    }
    // Each entry ties an ini key to its column number and to the menu action that shows its state.
    // The numbers are positions in the agenda grid and must change together with the column order.
    const std::pair<const char*, std::pair<int, QAction*>> visiveis[] = {
        {"idade", {6, d_->Idade1}}, {"cidade", {8, d_->Cidade1}}, {"profissao", {9, d_->Profissao1}}, {"observacao", {10, d_->Observacao1}}};
    for (const auto& [chave, par] : visiveis) {
        const bool mostra = ini(IniMed, "visivel", chave, QStringLiteral("S")) == QLatin1String("S");
        mostraColunaAgenda(par.first, mostra);
        // Keeps the menu's check mark in step with the column just shown or hidden.
        par.second->setChecked(mostra);
    }
}

// Leaves at most one triage page: none when the parameter is "N", ToLife when either external
// system is on, and tsTriagemCPS otherwise. It reads xToLife and xSalus, so aplicaListas has to
// fill them before calling it.
void TCad_CPSMed::aplicaTriagem()
{
    using WS_UNIDADE::nao;
    const bool externo = d_->xToLife == QLatin1String("S") || d_->xSalus == QLatin1String("S");
    if (nao("ExibeTabAtendTriagem")) {
        removePagina(d_->tsTriagemCPS);
        removePagina(d_->ToLife);
    } else if (externo) {
        removePagina(d_->tsTriagemCPS);
    } else {
        removePagina(d_->ToLife);
    }
}

// Keeps the panel's address only after a trial connection succeeds. An empty EnderecoPainel with
// port 0 therefore means that the user has no panel or that the test failed.
void TCad_CPSMed::configuraPainelChamada()
{
    using WS_UNIDADE::ini;
    // Reset first, so that neither the early return nor a failure leaves an older address behind.
    d_->EnderecoPainel.clear();
    d_->PortaPainel = 0;
    if (BuscaParametroUsuario(QStringLiteral("paineldechamada")) != QLatin1String("S"))
        return;
    const QString endereco = ini(IniUser, "main", "painelchamada");
    const int porta = ini(IniUser, "main", "painelchamadaporta", QStringLiteral("2411")).toInt();
    try {
        // Checked before the conversion to quint16, which would wrap: 70000 would turn into port
        // 4464. Port text that is not a number converts to 0 and is refused here as well.
        if (endereco.trimmed().isEmpty() || porta <= 0 || porta > 65535)
            throw net::NetError(net::NetErrorKind::InvalidRequest, QStringLiteral("painel de chamada não configurado"));
        net::TcpClient cliente;
        // The trial runs while the desk is being created, so this limit bounds how long an
        // unreachable panel can hold up the opening.
        cliente.setConnectTimeout(3000);
        cliente.connectTo(endereco.trimmed(), quint16(porta));
        // The connection serves only as a test and is closed at once; address and port are stored
        // after it.
        cliente.disconnect();
        d_->EnderecoPainel = endereco.trimmed();
        d_->PortaPainel = quint16(porta);
    } catch (const net::NetError&) {
        ui::Dialogs::message(ui::Information,
                             QStringLiteral("No arquivo user.ini as configurações do painel de chamada, estão erradas\r"
                                            "no cadastro de usuário parametro \"painelchamada\""));
    }
}

// Reads the record on which the shared dados_.PesquisaMed stands, so the answer follows that
// cursor; aplicaFlagsProfissional must have positioned it. With no record the result is empty,
// which fails tests for "S" but also tests for "N", so permissions that are denied by "N" stay
// granted.
QString TCad_CPSMed::flagProfissional(const char* nome) const
{
    db::DataSet& m = *dados_.PesquisaMed;
    return m.active() && !m.isEmpty() ? m.field(QString::fromLatin1(nome)).asString() : QString();
}

// Sets up what depends on the installation and its ini files, before any professional is known.
// Several values read here, among them xtelaemergencia, xMostrarAlta and Mostrasinaisvitais, are
// used by later steps and by FormActivate, so they keep their creation value until the desk is
// created again.
void TCad_CPSMed::aplicaParametrosPaginas()
{
    using namespace WS_UNIDADE;
    // 1. Colours.
    pintaFundo(d_->PanelTopo, dados_.CorTitulo);
    // The history's caption and filter in the colour that reads on the title colour.
    ui::paintBackground(d_->PanelHistorico, dados_.CorTitulo);
    for (QWidget* w : {static_cast<QWidget*>(d_->PanelCPS1), static_cast<QWidget*>(d_->Panel13),
                       static_cast<QWidget*>(d_->w_CID10), static_cast<QWidget*>(d_->w_Codigo)})
        pintaFundo(w, dados_.CorDBGrid);
    d_->w_Colorido = QColor(0xDF, 0xE0, 0xE6);   // $E6E0DF as the class library writes colours
    d_->CorLinhaDestaque = QColor(0xEE, 0xF4, 0xFD);
    d_->BtClassificacaoRisco->setText(QStringLiteral("Ficha de \nClassificação de Risco"));
    // Marks the first activation as still pending; FormActivate sets it to true once its one-time
    // part has run.
    d_->vemimpressao = false;

    // 2. Attendance-sheet profiles.
    if (d_->perfil.FichaA4) {
        d_->FichaAtendimentoA5->setText(QStringLiteral("&5 - Ficha do Atendimento (A4)"));
        d_->BotaoFichaUPA->setVisible(false);
    }
    if (d_->perfil.SemFichaUPA)
        d_->BotaoFichaUPA->setVisible(false);

    // 3. Earlier attendances.
    montaAtendAnterior();

    if (d_->perfil.TituloObservacao)
        d_->LabelTratamento->setText(QStringLiteral("Observação"));
    if (d_->perfil.SemClassificacaoRisco)
        d_->BtClassificacaoRisco->setVisible(false);

    d_->Mostrasinaisvitais = ValorParametro("Mostrasinaisvitais");
    d_->ImprimeFichacomClasseR = ValorParametro("ImprimeFichacomClasseR");
    d_->SoExibirAtendimentosClassif = ValorParametro("SoExibirAtendimentosClassif");
    d_->NaoExibirAtendimentosDesistiu = ValorParametro("NaoExibirAtendimentosDesistiu");
    d_->PanelEsquerdo->setVisible(sim("PainelEsquerdoCPSMED"));
    d_->xMostrarAlta = ValorParametro("MostrarAlta");
    d_->PainelAltaMedica->setVisible(d_->xMostrarAlta == QLatin1String("S"));
    // Cut to one upper-case letter, so "nao", "N" and "n" all become "N", the value the later
    // tests look for.
    d_->xtelaemergencia = ini(IniUser, "atendmedico", "telaemergencia", QStringLiteral("S")).left(1).toUpper();

    montaMenusModelos();

    d_->xClassificacaoRisco = ValorParametro("ListaClassificacaoRisco");
    const QString medicoRisco = ValorParametro("MedicoClassificacaoRisco");
    // A blank parameter leaves MedicoCRisco untouched instead of setting it to 0.
    if (!medicoRisco.trimmed().isEmpty())
        d_->MedicoCRisco = medicoRisco.trimmed().toInt();
    if (dados_.SomenteEletivo) {
        d_->BotaoAssinaturaAvancada->setVisible(false);
        for (QAction* a : {d_->FichaEncaminhamento1, d_->FichaInternacao1, d_->LaudoAIH1, d_->LaudoAIHPreenchido1})
            a->setVisible(false);
        for (QPushButton* b : {d_->BotaoAIH, d_->BtClassificacaoRisco, d_->BotaoCapaInternacao, d_->BotaoHemoba})
            b->setVisible(false);
    }
    if (!nao("ExibeTabAtendSV"))
        removePagina(d_->TabSinaisVitais);

    // 8. Pages.
    auto escondeTopo = [this](QWidget* pagina, const char* parametro) {
        if (nao(parametro))
            d_->PageControl5->setTabVisible(d_->PageControl5->indexOf(pagina), false);
    };
    escondeTopo(d_->TabSheetImag, "ExibeTabTabelaImagens");
    escondeTopo(d_->TabMarcaCirurgia, "ExibeTabMarcaCirurgia");
    escondeTopo(d_->TabProntDigitalizado, "ExibeTabProntDigitalizado");
    if (nao("ExibeTabPacientesMarcados")) {
        // With this tab gone the list page needs no header, so its title is blanked and the bar
        // squeezed to one pixel. The same is done below for AbasAtendimento.
        d_->PageControl11->setTabVisible(d_->PageControl11->indexOf(d_->TabPacientesMarcados), false);
        d_->PageControl11->setTabText(d_->PageControl11->indexOf(d_->pagListapaciente), QString());
        d_->PageControl11->tabBar()->setFixedHeight(1);
    }
    if (nao("ExibeTabProntuario"))
        escondePagina(d_->TabProntuario);
    if (nao("ExibeTabOutrasAbasAtend")) {
        for (QWidget* w : {d_->TabQueixa, d_->TabSheet27, d_->TabSheet28, d_->TabSheet29, d_->TabSheet30, d_->TabSheet31})
            escondeSubPagina(d_->AbasAtendimento, w);
        d_->AbasAtendimento->setTabText(d_->AbasAtendimento->indexOf(d_->TabAtendimentoCPS), QString());
        d_->AbasAtendimento->tabBar()->setFixedHeight(1);
    }
    if (nao("ExibeGrupoANS"))
        d_->GrupoAns->setVisible(false);
    d_->ImprimeExameInterno = ValorParametro("ImprimeExameInterno");
    d_->RespostaClassificacao = ValorParametro("CodigoPerguntaDefineClassificacao").trimmed();
    // Later code can rely on a non-empty question code, since a blank parameter falls back to this
    // one.
    if (d_->RespostaClassificacao.isEmpty())
        d_->RespostaClassificacao = QStringLiteral("15");
    // The questionnaire frame of the risk-classification lists replaces the nursing triage
    // frame; both belong to other subsystems and come through the page hook.

    d_->TipoPapel = ValorParametro("TipoPapel");
    d_->Modelo_A4->setVisible(d_->TipoPapel == QLatin1String("S"));
    d_->FichadeConsumo1->setEnabled(!sim("OcultaFichaConsumo"));
    d_->xansobrigatorio = ValorParametro("ansobrigatorio");
    d_->xExibirIdadeCompletaMarc = ValorParametro("ExibirIdadeCompAMed");
    // The columns are built first and the user's widths and visibility go on top; in the reverse
    // order the saved layout could be overwritten.
    montaColunasAgenda();
    aplicaMedIni();

    // 10. Pictures.
    FiguraDoBotao(d_->Confirmar, QStringLiteral("gravar.bmp"));
    FiguraDoBotao(d_->NaoConfirmar, QStringLiteral("cancelar.bmp"));
    FiguraDoBotao(d_->Incluir, QStringLiteral("incluir.bmp"));
    FiguraDoBotao(d_->Alterar, QStringLiteral("alterar.bmp"));
    FiguraDoBotao(d_->ExcluirEvolucao, QStringLiteral("excluir.bmp"));
    FiguraDoBotao(d_->BitBtnGravar, QStringLiteral("gravar.bmp"));
    FiguraDoBotao(d_->BitBtnCancelar, QStringLiteral("cancelar.bmp"));
    FiguraDoBotao(d_->BotaoImprimir, QStringLiteral("print1.bmp"));
    FiguraDoBotao(d_->BitBtn2, QStringLiteral("fichaatendimento.bmp"));
    if (sim("GuiaExternaPulvera"))
        d_->BitBtn17->setText(QStringLiteral("Encaminhamento\nExterno-DS"));

    if (ValorParametro("HistoricoCor").toUpper() == QLatin1String("BRANCO"))
        pintaFundo(d_->w_ObsTotal, Qt::white);
    // Column 0 and columns 1 to 5 are alternative layouts of the same grid. Both branches set all
    // six, so the result does not depend on the previous state.
    if (sim("RM_2LINAS_MED")) {
        for (int c = 1; c <= 5; ++c)
            d_->DbGrid100->setColumnHidden(c, false);
        d_->DbGrid100->setColumnHidden(0, true);
    } else {
        for (int c = 1; c <= 5; ++c)
            d_->DbGrid100->setColumnHidden(c, true);
        d_->DbGrid100->setColumnHidden(0, false);
    }
    d_->cbSoEspecialidade->setChecked(ini(IniConfig, "main", "soespecialidade", QStringLiteral("0")) == QLatin1String("1"));
    // Ticked unless the file says "0", whereas cbSoEspecialidade above is unticked unless it says
    // "1".
    d_->CheckBox10->setChecked(ini(IniConfig, "impressos", "receituario", QStringLiteral("1")) != QLatin1String("0"));
    // Comes after the ini value on purpose: the installation's parameter wins over the
    // workstation's setting.
    if (sim("SemImprimirRetornoConsulta"))
        d_->CheckBox10->setChecked(false);
}

// Opens the tables the desk needs and settles which professional it works for. The cursor it
// leaves on dados_.PesquisaMed is what flagProfissional reads afterwards, so the page order,
// layout and specialty steps must come later.
void TCad_CPSMed::aplicaFlagsProfissional()
{
    using namespace WS_UNIDADE;
    // 12. Dates.
    d_->w_Data->setSelectedDate(QDate::currentDate());
    if (!dados_.PesquisaMed->active())
        dados_.PesquisaMed->open();
    d_->PesquisaMed->open();
    d_->w_Medicos->clear();
    // The code goes in as item data and the name as text, so the selection below can be made by
    // code even if two professionals share a name. The loop leaves the cursor at the end, and the
    // locate further down moves it again.
    for (d_->PesquisaMed->first(); !d_->PesquisaMed->eof(); d_->PesquisaMed->next())
        d_->w_Medicos->addItem(d_->PesquisaMed->field(QStringLiteral("A_NOME")).asString(),
                           d_->PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger());

    // 13. The current attendance, else the latest of the logged professional.
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active())
        cps1.open();
    // Both "0" and an empty text mean that the logged user is not a professional, and then no
    // attendance is searched for.
    if (cps1.isEmpty() && dados_.medicoatualsistema != QLatin1String("0") && !dados_.medicoatualsistema.isEmpty()) {
        const QVariant ultimo = db::scalar(*dados_.conexoes().Fatura,
                                           QStringLiteral("SELECT MAX(CODIGOCPS) FROM CPS1 WHERE MEDRESP = :MEDRESP"),
                                           {{QStringLiteral("MEDRESP"), dados_.medicoatualsistema.toInt()}},
                                           dados_.conexoes().TransFatura);
        // MAX gives null when the professional has no attendance yet; the dataset then stays
        // empty.
        if (!ultimo.isNull())
            dados_.PosicionaNaChave(cps1, ultimo);
    }

    // 14. The desk's professional.
    d_->medicomarcacao = ini(IniUser, "main", "medicomarcacao").trimmed();
    QVariant profissional;
    // The workstation's ini entry has priority over the logged user: with medicomarcacao 12 and a
    // logged professional 7, the desk opens for 12.
    if (!d_->medicomarcacao.isEmpty())
        profissional = d_->medicomarcacao.toInt();
    else if (!dados_.medicoatualsistema.isEmpty() && dados_.medicoatualsistema != QLatin1String("0"))
        profissional = dados_.medicoatualsistema.toInt();
    if (profissional.isValid()) {
        // Two datasets list the professionals: the shared one feeds the flags and the desk's own
        // fills the combo. Both are moved so that they agree.
        dados_.PesquisaMed->locate(QStringLiteral("A_MEDICOS"), profissional);
        d_->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), profissional);
    }
    d_->medicoplantonista = ini(IniUser, "main", "estacaoplantonista", QStringLiteral("0"));
    const bool temProfissional = dados_.PesquisaMed->active() && !dados_.PesquisaMed->isEmpty();
    // The code is read back from the shared dataset's record, so field, combo and MedicoDaMesa
    // describe the same professional whose flags are applied. Without a record it is 0.
    const int codigoProf = temProfissional ? dados_.PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger() : 0;
    d_->w_Codigo->setText(temProfissional ? QString::number(codigoProf) : QString());
    // findData gives -1 for a code that is not in the list, which leaves the combo without a
    // selection.
    d_->w_Medicos->setCurrentIndex(d_->w_Medicos->findData(codigoProf));
    MedicoDaMesa = codigoProf;

    // 15. Flags.
    d_->SomenteEletivo->setChecked(flagProfissional("AMB") == QLatin1String("S"));
    if (flagProfissional("EME") != QLatin1String("S")) {
        d_->SoEspecialidade->setChecked(false);
        d_->VerTudo->setVisible(false);
    }
    // Only an explicit "N" ties the user to the one agenda: code and combo are locked and also
    // taken out of the focus order.
    if (flagProfissional("PODEVERAGENDAS") == QLatin1String("N")) {
        d_->w_Codigo->setReadOnly(true);
        d_->w_Codigo->setFocusPolicy(Qt::NoFocus);
        d_->w_Medicos->setEnabled(false);
        d_->w_Medicos->setFocusPolicy(Qt::NoFocus);
        d_->NomeProfissionalAtual->setText(dados_.Vendedor->active() ? dados_.Vendedor->field(QStringLiteral("A_NOME")).asString()
                                                                 : QString());
    }

    if (cps1.active() && !cps1.isEmpty())
        dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    if (!dados_.TipoAtend->active())
        dados_.TipoAtend->open();
    if (!dados_.EspMed->active())
        dados_.EspMed->open();
    // A provisional choice: ordenaPaginasFaturista moves this control to TabSheet13 afterwards.
    d_->PageControl5->setCurrentWidget(d_->TabSheet12);
    if (flagProfissional("TOTAL") != QLatin1String("S")) {
        // The hidden column is the last one, whatever the count, so a column appended to this grid
        // would be hidden in its place.
        d_->GridProcedimento->setColumnHidden(d_->GridProcedimento->gridModel()->columnCount() - 1, true);
        d_->PanelTotais->setVisible(false);
    }
    d_->PageControl2->setTabVisible(d_->PageControl2->indexOf(d_->tsAIH), false);
}

// Orders and titles the main pages. The lambdas skip pages that do not exist. Since each move puts
// a tab at position 0, the last page moved ends up first.
void TCad_CPSMed::ordenaPaginasFaturista(const QString& oftalmoUsuario)
{
    using namespace WS_UNIDADE;
    // 17. Page order and titles by the billing flag.
    auto titulo = [this](QWidget* pagina, const char* texto) {
        if (ExistePagina(pagina))
            d_->PageControl1->setTabText(d_->PageControl1->indexOf(pagina), QString::fromUtf8(texto));
    };
    auto primeiro = [this](QWidget* pagina) {
        if (ExistePagina(pagina))
            d_->PageControl1->tabBar()->moveTab(d_->PageControl1->indexOf(pagina), 0);
    };
    const QString oftalmo = flagProfissional("OFTALMO");
    if (flagProfissional("FATURISTA") != QLatin1String("S")) {
        // The professional's own flag decides, and the user's parameter counts only when that flag
        // is empty: "N" with a user value of "S" does not enter here. aplicaLayoutProfissional
        // uses a wider test, in which either "S" is enough.
        if ((oftalmo == QLatin1String("S")) || (oftalmo.isEmpty() && oftalmoUsuario == QLatin1String("S"))) {
            primeiro(d_->telaultimosatend);
            d_->PageControl1->setCurrentWidget(d_->telaultimosatend);
            titulo(d_->Tela3, "Atendimento-F8");
            d_->Panel73b->setVisible(false);
            d_->PanelExameFisico->setVisible(false);
        }
        escondePagina(d_->Tela3, d_->xtelaemergencia == QLatin1String("N"));
        titulo(d_->Tela3, "Atendimento-F8");
        if (oftalmo != QLatin1String("S"))
            MostraPaginaRegistro(d_->Tela3);
    } else {
        primeiro(d_->telaultimosatend);
        titulo(d_->Tela3, "Atendimento-F8");
        titulo(d_->AbaExames, "Exames-F9");
        titulo(d_->AbaImpressos, "Impressos-F10");
        titulo(d_->TelaConsumo, "Consumo-F11");
        d_->LabelHistorico->setText(QStringLiteral("Descrição dos Atendimentos Realizados"));
        if (oftalmo == QLatin1String("S"))
            d_->PageControl1->setCurrentWidget(d_->telaultimosatend);
    }
    escondePagina(d_->tsNutricao);
    if (BuscaParametroUsuario(QStringLiteral("oncologiaUsuario"), QStringLiteral("S")) == QLatin1String("S"))
        primeiro(d_->telaultimosatend);
    d_->PageControl5->setCurrentWidget(d_->TabSheet13);

    // The settings below apply only if the user's ini file really exists on disk, not merely when
    // the object does.
    if (IniUser && QFile::exists(IniUser->path())) {
        if (flagProfissional("FATURISTA") != QLatin1String("S")) {
            escondePagina(d_->Tela3, d_->xtelaemergencia == QLatin1String("N"));
            if (d_->xtelaemergencia == QLatin1String("N"))
                titulo(d_->AbaImpressos, "Impressos-F10");
            // Compared in upper case but without an accent: "nao" matches, "não" does not.
            if (ini(IniUser, "atendmedico", "mostrartelaemergencia").toUpper() == QLatin1String("NAO"))
                escondePagina(d_->Tela3);
        }
        if (ini(IniUser, "atendmedico", "mostrartelaprontuario").toUpper() == QLatin1String("NAO"))
            escondePagina(d_->TabProntuario);
    }
}

void TCad_CPSMed::aplicaLayoutProfissional(const QString& oftalmoUsuario)
{
    using namespace WS_UNIDADE;
    const QString oftalmo = flagProfissional("OFTALMO");
    // 19. Icons of the desk's lists: the pictures 0 to 8 of "figuras" replace the built-in
    // ones when 0 to 7 all exist (the lists that draw them read IconesLista).
    d_->IconesLista = IconesCondicaoPadrao();
    // The user's pictures are taken as a set. If 3.bmp is missing, the built-in icons all stay, so
    // the two styles are not mixed.
    bool todas = true;
    for (int i = 0; i <= 7; ++i)
        todas = todas && ExisteFigura(QStringLiteral("%1.bmp").arg(i));
    if (todas) {
        d_->IconesLista.clear();
        // Picture 8 is optional. As 0 to 7 are known to exist, each icon's position in the list
        // equals its file number, with or without the ninth.
        for (int i = 0; i <= 8; ++i)
            if (ExisteFigura(QStringLiteral("%1.bmp").arg(i)))
                d_->IconesLista.append(QIcon(QDir(PastaFiguras()).filePath(QStringLiteral("%1.bmp").arg(i))));
    }

    // 20. Physiotherapy and the ophthalmology layout.
    QString fisio;
    // Asked of the logged professional, not of the desk's: with medicomarcacao set they can
    // differ. If nobody is logged as a professional the answer stays empty and the physiotherapy
    // page is removed.
    if (!dados_.medicoatualsistema.isEmpty() && dados_.medicoatualsistema != QLatin1String("0"))
        fisio = db::scalar(*dados_.conexoes().Fatura,
                           QStringLiteral("SELECT FISIOTERAPIA FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                           {{QStringLiteral("A_MEDICOS"), dados_.medicoatualsistema.toInt()}},
                           dados_.conexoes().TransFatura)
                    .toString();
    if (fisio != QLatin1String("S"))
        removePagina(d_->tsFisio);
    const bool layoutOftalmo = oftalmoUsuario == QLatin1String("S") || oftalmo == QLatin1String("S");
    d_->PanelOftalmologia->setVisible(layoutOftalmo);
    if (!layoutOftalmo) {
        d_->PanelResumo->setVisible(true);
        d_->DBCheckNutri->setVisible(sim("RM_EXIBIR_NUT") && flagProfissional("NUTRICAO") == QLatin1String("S"));
        if (d_->xMostrarAlta == QLatin1String("S"))
            d_->Panel73b->setFixedWidth(817);
    }

    // 21. Call panel.
    configuraPainelChamada();

    // 22. The simple sheet.
    if (sim("FichaAtendimentoSimples")) {
        d_->LabelQueixa->setText(QStringLiteral("Anamnese"));
        d_->LabelOftalmologia->setVisible(false);
        if (oftalmo != QLatin1String("S"))
            d_->PanelOftalmologia->setVisible(false);
        // The list type is spelled out because the widgets have different classes, from which a
        // braced list cannot deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{d_->Panel64, d_->Panel70b, d_->Panel6b, d_->PanelCabecalhoConcDiag,
                                                           d_->PanelExameFisico, static_cast<QWidget*>(d_->DBRichEdit9b),
                                                           d_->PanelDireito, static_cast<QWidget*>(d_->DBRichEdit5b)})
            w->setVisible(false);
    }
}

// Prepares the patient lists. Later lines override earlier ones, for instance in the choice of the
// current page, so their order matters.
void TCad_CPSMed::aplicaListas()
{
    using namespace WS_UNIDADE;
    d_->xMostraTodasEvolucoes = flagProfissional("TODASEVOLUCOES");
    if (BuscaParametroUsuario(QStringLiteral("NMostrarConsultaPreco")) == QLatin1String("S"))
        JanelaPrincipal().DesabilitaConsultaPrecos();
    d_->xExibirIdadeCompletaMarc = ValorParametro("ExibirIdadeCompAMed");
    // Appended, not replaced: a second run would add the condition again, so this belongs to
    // creation only.
    if (sim("MudaOpcao12Marc_Audiometria"))
        d_->CondicoesAgenda.append({QStringLiteral("Realizando Audio"), QStringLiteral("11")});
    for (QPushButton* b : d_->BotoesExameComum)
        b->setVisible(false);
    LancamentoPacotePadrao();
    // The number of agenda columns can vary, so the position is checked before the column is
    // touched.
    if (13 < d_->DBGrid1->horizontalHeader()->count())
        d_->DBGrid1->setColumnHidden(13, BuscaParametroUsuario(QStringLiteral("ExibirSolicitanteAgenda")) != QLatin1String("S"));
    d_->PageControl11->setCurrentWidget(sim("ModoAtendimentoNovo") ? d_->pagListapaciente : d_->TabPacientesMarcados);
    d_->CodigoProtocoloClassifRisco = ValorParametro("CodigoProtocoloClassifRisco").trimmed();
    if (d_->CodigoProtocoloClassifRisco.isEmpty())
        d_->CodigoProtocoloClassifRisco = QStringLiteral("2");
    d_->xToLife = ValorParametro("ToLife");
    d_->xSalus = ValorParametro("SALUS");
    // Must follow the two assignments above; with xToLife and xSalus still empty it would choose
    // the internal triage page.
    aplicaTriagem();
    criaQuadroRisco();

    // With MarcadosPrimeiro the list is not loaded here, and the marked patients become the
    // current page even when ModoAtendimentoNovo had chosen the other one.
    if (!d_->perfil.MarcadosPrimeiro) {
        // The list is closed while CarregaListaPacientes prepares it and opened again afterwards.
        d_->ListaPaciente->close();
        CarregaListaPacientes();
        d_->ListaPaciente->open();
    } else {
        d_->PageControl11->setCurrentWidget(d_->TabPacientesMarcados);
    }
    d_->DBGrid1->setGridReadOnly(d_->perfil.ListaSomenteLeitura);
    d_->BotaoSUS->setVisible(d_->perfil.ExamesSUS);
    d_->panelObstetricia->setVisible(d_->perfil.PainelObstetricia);
    if (nao("ExibeBotaoSomenteEle"))
        d_->SomenteEletivo->setVisible(false);
    if (d_->perfil.SemFiltroEletivo) {
        d_->Emergencia->setVisible(false);
        d_->SomenteEletivo->setVisible(false);
    }
}

// Deletes the pages of specialties the professional does not have. A flag must be "S" to keep its
// page, so an empty flag removes it; the two pages governed by installation parameters go only on
// an explicit "N". Code running later has to test for these pages, as FormActivate does for
// TelaConsumo.
void TCad_CPSMed::removePaginasEspecialidade()
{
    using namespace WS_UNIDADE;
    // 25. Specialty pages.
    if (flagProfissional("OBSTETRA") != QLatin1String("S"))
        removePagina(d_->tsObstetra);
    if (nao("ExibeTabAtendProntuario"))
        removePagina(d_->TabProntuario);
    if (nao("ExibeTabAtendConsumo"))
        removePagina(d_->TelaConsumo);
    if (flagProfissional("GINECOLOGIA") != QLatin1String("S"))
        removePagina(d_->tsGinecologista);
    if (flagProfissional("ONCOLOGIA") != QLatin1String("S")) {
        removePagina(d_->TabOnco);
        d_->BotaoPrescricaoQuimio->setVisible(false);
    }
    if (flagProfissional("ODONTOLOGIA") != QLatin1String("S"))
        removePagina(d_->TabOdonto);
    if (flagProfissional("NUTRICAO") != QLatin1String("S"))
        removePagina(d_->tsNutricao);
    if (flagProfissional("ENDOCRINO") != QLatin1String("S"))
        removePagina(d_->tsEndocrinologia);
}

// The order is a chain of dependencies: the profiles come first, then the parameters, then the
// record of the professional whose flags the remaining steps read. Page order and titles are
// settled before the specialty pages are deleted.
void TCad_CPSMed::FormCreate()
{
    d_->criando_ = true;
    leiaPerfis();
    aplicaParametrosPaginas();
    aplicaFlagsProfissional();
    const QString oftalmoUsuario = BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S"));
    ordenaPaginasFaturista(oftalmoUsuario);
    aplicaLayoutProfissional(oftalmoUsuario);
    aplicaListas();
    removePaginasEspecialidade();

    MostraPaginaRegistro(d_->Tela3);
    // Lowered before the two handlers are called by hand, so that they run as in normal use and
    // bring the desk into line with the current attendance.
    d_->criando_ = false;
    xCPS1DataChange(nullptr);
    xCPS1StateChange();
}

// The large block runs once, at the first activation; vemimpressao is the latch. The lines after
// it run each time the desk becomes active.
void TCad_CPSMed::FormActivate()
{
    using namespace WS_UNIDADE;
    if (!d_->vemimpressao) {
        if (!dados_.CPS1->active())
            dados_.CPS1->open();
        dados_.CPS1->enableControls();
        d_->wMostraTodasEvolucoes = true;

        // Loads the day again only when the selected date differs from the one last loaded, which
        // spares a second query.
        if (d_->w_Data->selectedDate() != d_->UltimaDataCarregada)
            w_DataClick();

        // The null test comes first: without it an absent page 5 would equal a null current
        // widget.
        if (PaginaVisivel(5) && d_->PageControl1->currentWidget() == PaginaVisivel(5) && dados_.CPS1->active() &&
            !dados_.CPS1->isEmpty())
            dados_.FixaPaciente(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asString());

        if (sim("ocultarmanipulados"))
            escondeSubPagina(d_->PageControl6, d_->tsManipulado);
        if (sim("ocultarReceitas"))
            escondeSubPagina(d_->PageControl6, d_->TabSheetReceitaV2);
        d_->Label46->setVisible(ValorParametro("mostrabotaoconv").toUpper() != QLatin1String("S"));
        if (11 < d_->DBGrid1->horizontalHeader()->count())
            d_->DBGrid1->setColumnHidden(11, !sim("leitoemergencia"));
        d_->AtualizaTimer = ValorParametro("AtualizaTimer");
        // A blank parameter leaves the timer as it is. Text that is zero or not a number still
        // starts it, but with the interval it already had.
        if (!d_->AtualizaTimer.trimmed().isEmpty()) {
            const int intervalo = d_->AtualizaTimer.trimmed().toInt();
            if (intervalo > 0)
                d_->AtualizaTempo->setInterval(intervalo);
            d_->AtualizaTempo->start();
        }
        d_->PainelAltaMedica->setVisible(d_->xMostrarAlta == QLatin1String("S"));
        if (BuscaParametroUsuario(QStringLiteral("NaoMostraConvenio"), QStringLiteral("N")) == QLatin1String("S")) {
            if (7 < d_->DBGrid1->horizontalHeader()->count())
                d_->DBGrid1->setColumnHidden(7, true);
            d_->w_Convenio->setVisible(false);
        }
        d_->MostraAvisoMarcacao = ValorParametro("MostraAvisoMarcacao");
        if (d_->MostraAvisoMarcacao == QLatin1String("S")) {
            d_->DBMemo9->setVisible(true);
            d_->DBMemo9->setEnabled(true);
        }
        if (BuscaParametroUsuario(QStringLiteral("OcultarCadastroImpresso"), QStringLiteral("N")) == QLatin1String("S"))
            escondeSubPagina(d_->PageControl6, d_->tsCadReceita);

        const bool temProfissional = dados_.PesquisaMed->active() && !dados_.PesquisaMed->isEmpty();
        auto flag = [&](const char* nome) {
            return temProfissional ? dados_.PesquisaMed->field(QString::fromLatin1(nome)).asString() : QString();
        };
        // Applied again here because creation ends by showing Tela3 as the registration page.
        if (flag("OFTALMO") != QLatin1String("S") && d_->xtelaemergencia == QLatin1String("N"))
            escondePagina(d_->Tela3);
        // Anyone without the billing flag sees the consumption page but cannot change it: the
        // grids become read-only and the buttons are disabled. The page may have been deleted at
        // creation, hence the test.
        if (flag("FATURISTA") != QLatin1String("S") && ExistePagina(d_->TelaConsumo)) {
            d_->GridProcedimento->setGridReadOnly(true);
            d_->GridMatMed->setGridReadOnly(true);
            d_->SpeedButton11->setEnabled(false);
            d_->SpeedButton21->setEnabled(false);
            d_->BotaoIncluirItem->setEnabled(false);
        }
        if (flag("BRANCO") == QLatin1String("S")) {
            for (QWidget* w : std::initializer_list<QWidget*>{d_->LabelOftalmologia, d_->PanelOftalmologia,
                                                               d_->PanelCabecalhoConcDiag,
                                                               static_cast<QWidget*>(d_->CampoConclusaoDiagnostico),
                                                               d_->Panel73b, d_->PanelExameFisico})
                w->setVisible(false);
            // Replaces the caption "Anamnese" that the simple sheet may have set at creation.
            d_->LabelQueixa->setText(QStringLiteral("Atendimento Profissional"));
            MostraPaginaRegistro(d_->Tela3);
        }
        // An empty flag keeps the page; it takes an explicit "N" to hide it, and the same holds
        // for the exams below.
        if (flag("EXIBERECEITA") == QLatin1String("N"))
            escondePagina(d_->AbaImpressos);
        if (flag("EXIBEEXAME") == QLatin1String("N"))
            escondePagina(d_->AbaExames);
        // Set at the end of the block, so from here on a new activation goes straight to the lines
        // below.
        d_->vemimpressao = true;
    }
    // Every activation.
    const QString cnpj = dados_.Empresas->active() ? dados_.Empresas->field(QStringLiteral("CNPJ")).asString() : QString();
    // The field is looked up first because the list's query may not contain it.
    if (cnpj.trimmed().isEmpty() && d_->ListaPaciente->findField(QStringLiteral("DATAHORAMED1")))
        d_->ListaPaciente->field(QStringLiteral("DATAHORAMED1")).displayFormat = QStringLiteral("**:**");
    // Checked at each activation because the current attendance may have changed: the group shows
    // only for type "2". The active test stands before the field access, so a closed dataset
    // simply hides the group.
    d_->GroupBoxSV->setVisible(d_->Mostrasinaisvitais == QLatin1String("S") && dados_.CPS1->active() &&
                           dados_.CPS1->field(QStringLiteral("CODIGOPLA")).asString() == QLatin1String("2"));
}
