// The form's components: the header panel, the bottom bar and the tabs with their grids.
// Laid out with Qt layouts; the component names are those the rules refer to.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "printing/xAbasProntuario.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

QPushButton* botao(QWidget* pai, QLayout* onde, const QString& texto, const char* nome, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    onde->addWidget(b);
    return b;
}

QLabel* rotulo(QWidget* pai, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    return l;
}

QWidget* aba(QTabWidget* abas, const char* titulo, const char* nome)
{
    auto* w = new QWidget(abas);
    w->setObjectName(QString::fromLatin1(nome));
    abas->addTab(w, QString::fromUtf8(titulo));
    return w;
}

// A titled panel with a grid on the dataset; the columns come from the grid's own list.
ui::DBGrid* grade(QWidget* pai, QLayout* onde, db::DataSource* fonte, const char* titulo, const char* nome)
{
    auto* box = new QGroupBox(QString::fromUtf8(titulo), pai);
    auto* l = new QVBoxLayout(box);
    auto* g = new ui::DBGrid(fonte, box);
    g->setObjectName(QString::fromLatin1(nome));
    l->addWidget(g);
    onde->addWidget(box);
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_NotaMed::CriaTela()
{
    setObjectName(QStringLiteral("Cad_NotaMed"));
    setWindowTitle(QString::fromUtf8(TituloNotaMed));
    auto* raiz = new QVBoxLayout(ui::scrollBody(this));
    raiz->setContentsMargins(2, 2, 2, 2);
    CriaCabecalho(this);
    raiz->addWidget(PanelCabecalho);
    CriaAbas(this);
    raiz->addWidget(PageControl1, 1);
    CriaRodape(this);
    raiz->addWidget(PanelRodape);
    CriaGrades();
}

void TCad_NotaMed::CriaCabecalho(QWidget* pai)
{
    using namespace WS_UNIDADE;
    PanelCabecalho = new QFrame(pai);
    PanelCabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    auto* grade = new QGridLayout(PanelCabecalho);
    grade->setContentsMargins(4, 2, 4, 2);

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(PanelCabecalho, QStringLiteral("Número")));
    DBEdit1 = new ui::DBEdit(DataSource, QStringLiteral("A_NOTAMED"), PanelCabecalho);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setMaximumWidth(90);
    topo->addWidget(DBEdit1);
    BotaoCodigo = botao(PanelCabecalho, topo, QStringLiteral("Busca pelo Codigo   F6"), "BotaoCodigo");
    BotaoAuditoria = botao(PanelCabecalho, topo, QStringLiteral("Auditória - F12"), "BotaoAuditoria");
    for (int i = 0; i < 3; ++i) {
        BotoesNumero[i] = botao(PanelCabecalho, topo, QString(), "BotaoNumero",
                                QStringLiteral("Guarda Número de Prescrição"));
        BotoesNumero[i]->setObjectName(QStringLiteral("BotaoNumero%1").arg(i + 1));
        BotoesNumero[i]->setMinimumWidth(60);
    }
    BotaoAjuda = botao(PanelCabecalho, topo, QStringLiteral("?"), "BotaoAjuda", QStringLiteral("Ajuda"));
    BotaoModelo = botao(PanelCabecalho, topo, QStringLiteral("Gostou? Coloca c/ Modelo"), "BotaoModelo");
    Image1 = new QLabel(QStringLiteral("Prescrição Travada"), PanelCabecalho);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStyleSheet(QStringLiteral("color: white; background-color: #B00000; font-weight: bold; padding: 2px 6px"));
    Image1->setToolTip(QStringLiteral("Prescrição travada"));
    Image1->hide();
    topo->addWidget(Image1);
    PanelCovid = new QFrame(PanelCabecalho);
    PanelCovid->setObjectName(QStringLiteral("PanelCovid"));
    auto* covid = new QHBoxLayout(PanelCovid);
    covid->setContentsMargins(0, 0, 0, 0);
    ImagemVirus = new QLabel(QStringLiteral("🦠"), PanelCovid);
    ImagemPulmao = new QLabel(QStringLiteral("🫁"), PanelCovid);
    LabelCovid = new QLabel(PanelCovid);
    LabelCovid->setObjectName(QStringLiteral("LabelCovid"));
    covid->addWidget(ImagemVirus);
    covid->addWidget(ImagemPulmao);
    covid->addWidget(LabelCovid);
    PanelCovid->hide();
    topo->addWidget(PanelCovid);
    topo->addStretch(1);
    grade->addLayout(topo, 0, 0, 1, 8);

    grade->addWidget(rotulo(PanelCabecalho, QStringLiteral("Data")), 1, 0);
    w_DataHora = new ui::DBEdit(DataSource, QStringLiteral("DATAHORA"), PanelCabecalho);
    w_DataHora->setObjectName(QStringLiteral("w_DataHora"));
    grade->addWidget(w_DataHora, 1, 1);
    grade->addWidget(rotulo(PanelCabecalho, QStringLiteral("Profissional")), 1, 2);
    auto* prof = new QHBoxLayout;
    w_Medico = new ui::DBEdit(DataSource, QStringLiteral("A_MEDICOS"), PanelCabecalho);
    w_Medico->setObjectName(QStringLiteral("w_Medico"));
    w_Medico->setReadOnly(true);
    w_Medico->setMaximumWidth(60);
    prof->addWidget(w_Medico);
    BotaoBuscaMedico = botao(PanelCabecalho, prof, QStringLiteral("..."), "BotaoBuscaMedico",
                             QStringLiteral("Busca Profissional"));
    DBEditNomeMedico = new ui::DBEdit(DataSource, QStringLiteral("A_NOME"), PanelCabecalho);
    DBEditNomeMedico->setObjectName(QStringLiteral("DBEditNomeMedico"));
    DBEditNomeMedico->setReadOnly(true);
    DBEditNomeMedico->setFocusPolicy(Qt::NoFocus);
    prof->addWidget(DBEditNomeMedico, 1);
    grade->addLayout(prof, 1, 3);
    LabelInicioApraz = rotulo(PanelCabecalho, QStringLiteral("Início Apraz."));
    grade->addWidget(LabelInicioApraz, 1, 4);
    DBEdit3 = new ui::DBEdit(DataSource, QStringLiteral("HORAINICIO"), PanelCabecalho);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setMaximumWidth(40);
    grade->addWidget(DBEdit3, 1, 5);
    grade->addWidget(rotulo(PanelCabecalho, QStringLiteral("CID")), 1, 6);
    auto* cid = new QHBoxLayout;
    w_CID10 = new QLineEdit(PanelCabecalho);
    w_CID10->setObjectName(QStringLiteral("w_CID10"));
    w_CID10->setMaximumWidth(60);
    w_CID10->setEnabled(false);
    cid->addWidget(w_CID10);
    BotaoCID = botao(PanelCabecalho, cid, QStringLiteral("CID-10"), "BotaoCID");
    grade->addLayout(cid, 1, 7);

    CheckIntercorrencia = new ui::DBCheckBox(QStringLiteral("Intercorrência"), DataSource,
                                             QStringLiteral("INTERCORRENCIA"), PanelCabecalho);
    CheckIntercorrencia->setObjectName(QStringLiteral("CheckIntercorrencia"));
    grade->addWidget(CheckIntercorrencia, 2, 0, 1, 2);
    PanelValidade = new QFrame(PanelCabecalho);
    PanelValidade->setObjectName(QStringLiteral("PanelValidade"));
    auto* val = new QHBoxLayout(PanelValidade);
    val->setContentsMargins(0, 0, 0, 0);
    LabelInicio = rotulo(PanelValidade, QStringLiteral("Inicio"));
    val->addWidget(LabelInicio);
    w_ValidadeIni = new ui::DBEdit(DataSource, QStringLiteral("DATAHORAVALIDADEINI"), PanelValidade);
    w_ValidadeIni->setObjectName(QStringLiteral("w_ValidadeIni"));
    w_ValidadeIni->setFocusPolicy(Qt::ClickFocus);
    val->addWidget(w_ValidadeIni);
    LabelValidade = rotulo(PanelValidade, QStringLiteral("Validade"));
    val->addWidget(LabelValidade);
    w_Validade = new ui::DBEdit(DataSource, QStringLiteral("DATAHORAVALIDADE"), PanelValidade);
    w_Validade->setObjectName(QStringLiteral("w_Validade"));
    w_Validade->setFocusPolicy(Qt::ClickFocus);
    val->addWidget(w_Validade);
    grade->addWidget(PanelValidade, 2, 2, 1, 2);
    CheckParaCasa = new ui::DBCheckBox(QStringLiteral("Para casa"), DataSource, QStringLiteral("PARACASA"),
                                       PanelCabecalho);
    CheckParaCasa->setObjectName(QStringLiteral("CheckParaCasa"));
    grade->addWidget(CheckParaCasa, 2, 4);
    w_Alta = new QLabel(PanelCabecalho);
    w_Alta->setObjectName(QStringLiteral("w_Alta"));
    grade->addWidget(w_Alta, 2, 5, 1, 3);

    LabelTratamento = rotulo(PanelCabecalho, QStringLiteral("Tratamento"));
    grade->addWidget(LabelTratamento, 3, 0);
    w_Tratamento = new QLineEdit(PanelCabecalho);
    w_Tratamento->setObjectName(QStringLiteral("w_Tratamento"));
    w_Tratamento->setMaximumWidth(60);
    grade->addWidget(w_Tratamento, 3, 1);
    dbTratamento = new QComboBox(PanelCabecalho);
    dbTratamento->setObjectName(QStringLiteral("dbTratamento"));
    grade->addWidget(dbTratamento, 3, 2, 1, 2);
}

void TCad_NotaMed::CriaRodape(QWidget* pai)
{
    using namespace WS_UNIDADE;
    PanelRodape = new QFrame(pai);
    PanelRodape->setObjectName(QStringLiteral("PanelRodape"));
    auto* linhas = new QVBoxLayout(PanelRodape);
    linhas->setContentsMargins(2, 2, 2, 2);
    linhas->setSpacing(2);
    // Three rows, each narrower than the window gets at 1366x768 beside the main window's
    // side panel: the record commands and navigation; the prints, the copy and the lock;
    // the clinical side commands. Two rows widened the window past the desk area, and
    // their last commands were out of reach but by a sideways scroll. Fixed rows rather
    // than wrapping ones: a row that wraps makes the scrolled body as tall as its tabs
    // would like to be.
    const auto linha = [linhas] {
        auto* l = new QHBoxLayout;
        l->setSpacing(2);
        linhas->addLayout(l);
        return l;
    };
    QHBoxLayout* l = linha();
    LabelEstado = new QLabel(QStringLiteral("Navegando..."), PanelRodape);
    LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
    LabelEstado->setMinimumWidth(80);
    l->addWidget(LabelEstado);
    Incluir = botao(PanelRodape, l, QStringLiteral("Incluir"), "Incluir", QStringLiteral("Incluir uma nova prescrição"));
    Confirmar = botao(PanelRodape, l, QStringLiteral("Confirmar"), "Confirmar");
    NaoConfirmar = botao(PanelRodape, l, QStringLiteral("Cancelar"), "NaoConfirmar");
    Alterar = botao(PanelRodape, l, QStringLiteral("Alterar"), "Alterar", QStringLiteral("Alterar a prescrição atual"));
    Excluir = botao(PanelRodape, l, QStringLiteral("Excluir"), "Excluir", QStringLiteral("Excluir prescrição"));
    Primeiro = botao(PanelRodape, l, QStringLiteral("|<"), "Primeiro", QStringLiteral("Primeiro Registro"));
    Anterior = botao(PanelRodape, l, QStringLiteral("<"), "Anterior", QStringLiteral("Registro Anterior"));
    Proximo = botao(PanelRodape, l, QStringLiteral(">"), "Proximo", QStringLiteral("Proximo Registro"));
    Ultimo = botao(PanelRodape, l, QStringLiteral(">|"), "Ultimo", QStringLiteral("Ultimo Registro"));
    l->addStretch(1);
    QHBoxLayout* l2 = linha();
    BotaoImprimir = botao(PanelRodape, l2, QStringLiteral("Prescrição"), "BotaoImprimir", QStringLiteral("Imprimir Prescrição"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), PanelRodape);
    l2->addWidget(DiretoImpressora);
    BotaoExames = botao(PanelRodape, l2, QStringLiteral("Exames"), "BotaoExames", QStringLiteral("Imprimir Exames"));
    DiretoImpressoraExames = new QCheckBox(QStringLiteral("Direto p/ Impressora"), PanelRodape);
    l2->addWidget(DiretoImpressoraExames);
    CheckRetratoUTI = new QCheckBox(PanelRodape);
    CheckRetratoUTI->setObjectName(QStringLiteral("CheckRetratoUTI"));
    CheckRetratoUTI->setToolTip(QStringLiteral("Prescrição Retrato - UTI"));
    l2->addWidget(CheckRetratoUTI);
    CheckTirarTopicos = new QCheckBox(PanelRodape);
    CheckTirarTopicos->setObjectName(QStringLiteral("CheckTirarTopicos"));
    CheckTirarTopicos->setToolTip(QStringLiteral("Tirar Tópicos da impressão"));
    l2->addWidget(CheckTirarTopicos);
    BotaoCopiar = botao(PanelRodape, l2, QStringLiteral("Copiar Prescrição"), "BotaoCopiar");
    BotaoTravar = botao(PanelRodape, l2, QStringLiteral("Travar"), "BotaoTravar");
    BotaoParcial = botao(PanelRodape, l2, QStringLiteral("Prescrição Parcial"), "BotaoParcial");
    BotaoAssinar = botao(PanelRodape, l2, QStringLiteral("Assinar"), "BotaoAssinar");
    l2->addStretch(1);
    QHBoxLayout* l3 = linha();
    BotaoApache = botao(PanelRodape, l3, QStringLiteral("Apache"), "BotaoApache");
    BotaoFNP = botao(PanelRodape, l3, QStringLiteral("FNP"), "BotaoFNP");
    BotaoFichaCCIH = botao(PanelRodape, l3, QStringLiteral("Ficha CCIH"), "BotaoFichaCCIH");
    BotaoRelAntibiotico = botao(PanelRodape, l3, QStringLiteral("Rel. Antibiotico"), "BotaoRelAntibiotico");
    BotaoOPME = botao(PanelRodape, l3, QStringLiteral("OPME"), "BotaoOPME");
    BotaoSinaisVitais = botao(PanelRodape, l3, QStringLiteral("Sinais Vitais"), "BotaoSinaisVitais",
                              QStringLiteral("Imprimir ficha de sinais vitais"));
    BotaoCovid = botao(PanelRodape, l3, QStringLiteral("Covid-19"), "BotaoCovid");
    BotaoSuspeitoCovid = botao(PanelRodape, l3, QStringLiteral("Suspeito Covid-19"), "BotaoSuspeitoCovid");
    BotaoPacienteNormal = botao(PanelRodape, l3, QStringLiteral("Paciente Normal"), "BotaoPacienteNormal");
    BotaoFichaHemo = botao(PanelRodape, l3, QStringLiteral("Ficha Hemo"), "BotaoFichaHemo",
                           QStringLiteral("Ficha de Hemodiálise"));
    l3->addStretch(1);
    PopupNovaPrescricao = new QMenu(this);
    PopupNovaPrescricao->setObjectName(QStringLiteral("PopupNovaPrescricao"));
}

void TCad_NotaMed::CriaAbas(QWidget* pai)
{
    using namespace WS_UNIDADE;
    auto* paginas = new TPaginasProntuario(pai);
    PageControl1 = paginas;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tabs drawn by the form: the active one in the title colour, the one under the mouse
    // in the grid-title colour, the others grey; the caption white, centred.
    TAbasProntuario* abas = paginas->abas();
    abas->desenhaAba = [this](QPainter& p, int i, const QRect& r, bool ativa) {
        DesenhaAbaColorida(p, r.adjusted(1, 1, -1, 0), PageControl1->tabText(i), ativa, i == FHoverIndex,
                           dados_.CorTitulo, dados_.CorDBGridTit);
    };
    abas->mouseSobre = [this, abas](int i) {
        if (i != FHoverIndex) {
            FHoverIndex = i;
            abas->update();
        }
    };
    abas->mouseSaiu = [this, abas] {
        FHoverIndex = -1;
        abas->update();
    };
    TabAtendimento = aba(PageControl1, "Atendimento", "TabAtendimento");
    TabRepouso = aba(PageControl1, "Rep./Vent./Gas", "TabRepouso");
    TabFisio = aba(PageControl1, "Fisiot./Monit./Controles", "TabFisio");
    TabMedicacao = aba(PageControl1, "Medicações/Dieta", "TabMedicacao");
    TabExames = aba(PageControl1, "Proced./Exames", "TabExames");
    TabIMG = aba(PageControl1, "IMG", "TabIMG");
    TabHistorico = aba(PageControl1, "Histórico", "TabHistorico");
    TabEvolucoes = aba(PageControl1, "Evoluções", "TabEvolucoes");
    TabResultados = aba(PageControl1, "Resultado Exames", "TabResultados");
    TabImpressos = aba(PageControl1, "Impressos", "TabImpressos");
    TabCCIH = aba(PageControl1, "CCIH/Infecto", "TabCCIH");
    TabSinaisVitais = aba(PageControl1, "Sinais Vitais", "TabSinaisVitais");
    TabGrafico = aba(PageControl1, "Grafico SV", "TabGrafico");
    TabPrescricoes = aba(PageControl1, "Prescrições", "TabPrescricoes");
}

void TCad_NotaMed::CriaGrades()
{
    using namespace WS_UNIDADE;

    auto* atend = new QHBoxLayout(TabAtendimento);
    PanelObservacoes = new QGroupBox(QStringLiteral("Observações"), TabAtendimento);
    PanelObservacoes->setObjectName(QStringLiteral("PanelObservacoes"));
    auto* obs = new QVBoxLayout(PanelObservacoes);
    DBMemoEvolucao = new ui::DBMemo(DataSource, QStringLiteral("EVOLUCAO"), PanelObservacoes);
    DBMemoEvolucao->setObjectName(QStringLiteral("DBMemoEvolucao"));
    obs->addWidget(DBMemoEvolucao);
    atend->addWidget(PanelObservacoes, 1);
    DBGrid3 = grade(TabAtendimento, atend, xAlergias, "Alergias", "DBGrid3");
    DBGrid3->addColumn(QStringLiteral("PRINCIPIO"), QStringLiteral("Cod. Substância"), 80);
    DBGrid3->addColumn(QStringLiteral("NOMEPRINCIPIO"), QStringLiteral("Descrição da Substância"), 200);
    DBGrid3->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Observação"), 200);

    auto* rep = new QVBoxLayout(TabRepouso);
    DBGrid7 = grade(TabRepouso, rep, xNotaMed8, " Ventilação ", "DBGrid7");
    DBGrid7->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo de Ventilação"), 120);
    DBGrid7->addColumn(QStringLiteral("ASSISTIDA"), QStringLiteral("Modos"), 80);
    DBGrid7->addColumn(QStringLiteral("MARCA"), QStringLiteral("Modelo do Respirador"), 120);
    DBGrid7->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    DBGrid8 = grade(TabRepouso, rep, xNotaMed9, " Oxigenoterapia ", "DBGrid8");
    DBGrid8->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("L p/ Min."), 120);
    DBGrid8->addColumn(QStringLiteral("TIPO"), QStringLiteral("Forma de Adm."), 150);
    DBGrid8->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    DBGrid9 = grade(TabRepouso, rep, xNotaMed10, " Nebulização ", "DBGrid9");
    DBGrid9->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 200);
    DBGrid9->addColumn(QStringLiteral("GAS"), QStringLiteral("Gas Utilizado"), 100);
    DBGrid9->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 100);
    DBGrid9->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);

    auto* fisio = new QVBoxLayout(TabFisio);
    DBGrid6 = grade(TabFisio, fisio, xNotaMed6, " Fisioterapia ", "DBGrid6");
    DBGrid6->addColumn(QStringLiteral("FISIOTERAPIA"), QStringLiteral("Tipo de Fisioterapia"), 250);
    DBGrid6->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 80);
    DBGrid6->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    DBGrid5 = grade(TabFisio, fisio, xNotaMed5, " Monitorizações ", "DBGrid5");
    DBGrid5->addColumn(QStringLiteral("MONITORIZACAO"), QStringLiteral("Tipo de Monitorização"), 200);
    DBGrid5->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 80);
    DBGrid5->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    DBGrid1 = grade(TabFisio, fisio, xNotaMed4, " Controles ", "DBGrid1");
    DBGrid1->addColumn(QStringLiteral("CONTROLE"), QStringLiteral("Tipo de Controle"), 150);
    DBGrid1->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 80);
    DBGrid1->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 250);
    DBGrid1->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);

    auto* med = new QVBoxLayout(TabMedicacao);
    DBGrid2 = grade(TabMedicacao, med, xNotaMed2, "Medicações (F1 para busca de itens)", "DBGrid2");
    DBGrid2->addColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 40);
    DBGrid2->addColumn(QStringLiteral("A_KITS"), QStringLiteral("Itens"), 60);
    DBGrid2->addColumn(QStringLiteral("MEDICAMENT"), QStringLiteral("Descrição"), 250);
    DBGrid2->addColumn(QStringLiteral("DILUENTE"), QStringLiteral("Diluente"), 120);
    DBGrid2->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 50);
    DBGrid2->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Posologia"), 100);
    DBGrid2->addColumn(QStringLiteral("SENECESSARIO"), QStringLiteral("Se Necessário"), 60);
    DBGrid2->addColumn(QStringLiteral("VIA"), QStringLiteral("Via  de Adm."), 80);
    DBGrid2->addColumn(QStringLiteral("OBS"), QStringLiteral("Observação"), 150);
    DBGrid2->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    DBGrid2->addColumn(QStringLiteral("PARCELA"), QStringLiteral("Parte"), 40);
    DBGrid12 = grade(TabMedicacao, med, xNotaMed13, "Outros itens", "DBGrid12");
    DBGrid12->addColumn(QStringLiteral("DESCRICAO"),
                        QStringLiteral("Descrição (outros itens/Medicações não Padronizadas)"), 400);
    auto* baixo = new QHBoxLayout;
    PanelSolucoes = new QFrame(TabMedicacao);
    PanelSolucoes->setObjectName(QStringLiteral("PanelSolucoes"));
    auto* sol = new QVBoxLayout(PanelSolucoes);
    sol->setContentsMargins(0, 0, 0, 0);
    DBGrid10 = grade(PanelSolucoes, sol, xNotaMed12, "Soluções p/ Venoclise", "DBGrid10");
    DBGrid10->addColumn(QStringLiteral("SOLUCAO"), QStringLiteral("Solução"), 150);
    DBGrid10->addColumn(QStringLiteral("APRESENTACAO"), QStringLiteral("Volume"), 80);
    DBGrid10->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 50);
    DBGrid10->addColumn(QStringLiteral("EQUIPO"), QStringLiteral("Equipo"), 80);
    DBGrid10->addColumn(QStringLiteral("LIVRO"), QStringLiteral("Intervalo"), 80);
    DBGrid10->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    DBGrid10->addColumn(QStringLiteral("OBS"), QStringLiteral("Observação"), 150);
    baixo->addWidget(PanelSolucoes, 2);
    DBGrid4 = grade(TabMedicacao, baixo, xNotaMedDieta, " Dieta ", "DBGrid4");
    DBGrid4->addColumn(QStringLiteral("DIETA"), QStringLiteral("Dieta"), 250);
    DBGrid4->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    med->addLayout(baixo);

    // The exam orders share their tab with the results of the patient's exams.
    auto* abaExames = new QVBoxLayout(TabExames);
    PageControlExames = new QTabWidget(TabExames);
    PageControlExames->setObjectName(QStringLiteral("PageControlExames"));
    abaExames->addWidget(PageControlExames);
    PaginaSolicitacao = new QWidget(PageControlExames);
    PageControlExames->addTab(PaginaSolicitacao, QStringLiteral("Solicitação"));
    auto* exames = new QVBoxLayout(PaginaSolicitacao);
    GridExames = grade(PaginaSolicitacao, exames, xNotaMed3, "Exames/Proced. e Interconsultas", "GridExames");
    GridExames->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Cod. AMB"), 80);
    GridExames->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Posologia"), 100);
    GridExames->addColumn(QStringLiteral("PROGRAMADO"), QStringLiteral("Programado p/"), 110);
    GridExames->addColumn(QStringLiteral("URGENTE"), QStringLiteral("Urgente"), 50);

    auto* lista = new QVBoxLayout(TabPrescricoes);
    CheckTodasPrescricoes = new QCheckBox(
        QStringLiteral("Exibir todas prescrições do paciente, inclusive atendimentos anteriores"), TabPrescricoes);
    CheckTodasPrescricoes->setObjectName(QStringLiteral("CheckTodasPrescricoes"));
    lista->addWidget(CheckTodasPrescricoes);
    GridListaPrescricao = new ui::DBGrid(xListaPrescricao, TabPrescricoes);
    GridListaPrescricao->setObjectName(QStringLiteral("GridListaPrescricao"));
    GridListaPrescricao->setEditingEnabled(false);
    GridListaPrescricao->addColumn(QStringLiteral("A_NOTAMED"), QStringLiteral("nº Prescrição"), 80);
    GridListaPrescricao->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data/Hora"), 110);
    GridListaPrescricao->addColumn(QStringLiteral("IMPRESSO"), QStringLiteral("Imp"), 30);
    GridListaPrescricao->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Profissional"), 200);
    GridListaPrescricao->addColumn(QStringLiteral("DATAHORAVALIDADEINI"), QStringLiteral("Valido de"), 110);
    GridListaPrescricao->addColumn(QStringLiteral("DATAHORAVALIDADE"), QStringLiteral("Valido até"), 110);
    GridListaPrescricao->addColumn(QStringLiteral("INTERCORRENCIA"), QStringLiteral("Intercorrência"), 70);
    GridListaPrescricao->addColumn(QStringLiteral("PARACASA"), QStringLiteral("p/ Casa"), 50);
    lista->addWidget(GridListaPrescricao, 1);
}
