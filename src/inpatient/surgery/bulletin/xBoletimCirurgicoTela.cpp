// Layout of the bulletin form and the controls that follow the bulletin's state: the
// header, the treatment bars, the team and summaries, the anaesthesia page and the bottom
// bar; the time, CID, treatment-description and font buttons.
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/FlowBar.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// The button belongs to `dono` through Qt's parent link and is deleted with it. Placing it in a
// layout and connecting its click are left to the caller.
QPushButton* Botao(const QString& texto, QWidget* dono, const QString& dica = {})
{
    auto* b = new QPushButton(texto, dono);
    b->setToolTip(dica);
    return b;
}

// Binds the combo to `campo` of the record first and then gives it its choices. `chave` is the
// column of `lista` matched with the field, and `mostra` may name several columns split by
// semicolons, as in "NOME;A_DATA". A null `lista` leaves the combo bound but without a list.
ui::DBLookupComboBox* Combo(db::DataSource* fonte, const QString& campo, db::DataSource* lista, const QString& chave,
                            const QString& mostra, QWidget* dono)
{
    auto* c = new ui::DBLookupComboBox(dono);
    c->bind(fonte, campo);
    if (lista)
        c->setList(lista, chave, mostra);
    return c;
}

// `linhas` and `valores` run in parallel: the caption at a position stands for the value at the
// same position, so both lists must keep the same length and order. With "Eletivo", "Emergência"
// over "1", "2", a record holding "2" means "Emergência".
ui::DBRadioGroup* Grupo(const QString& legenda, db::DataSource* fonte, const QString& campo, const QStringList& linhas,
                        const QStringList& valores, QWidget* dono)
{
    auto* g = new ui::DBRadioGroup(legenda, dono);
    g->setItems(linhas, valores);
    g->bind(fonte, campo);
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the form from top to bottom: header, the two tabbed pages, then the command bar outside
// the scrolled area. The builders fill the member pointers that the state, event and click
// handlers of this class use afterwards.
void TBoletimCirurgico::CriaTela()
{
    auto* layout = new QVBoxLayout(ui::scrollBody(this));
    layout->addWidget(CriaCabecalho());
    PageBoletim = new QTabWidget(this);
    PageBoletim->setObjectName(QStringLiteral("PageBoletim"));
    TabBoletim = CriaPaginaBoletim();
    TabAnestesista = CriaPaginaAnestesista();
    PageBoletim->addTab(TabBoletim, QStringLiteral("Boletim Cirurgico"));
    PageBoletim->addTab(TabAnestesista, QStringLiteral("Anestesista"));
    layout->addWidget(PageBoletim, 1);
    // The commands below the scrolled record, in sight wherever it is scrolled to.
    ui::barBelowScrollBody(this, CriaBarraBotoes());
    // Connected last because the handler touches buttons made by the header, the bulletin page and
    // the bottom bar. A state change arriving before all three were built would reach pointers not
    // yet set.
    connect(DataSource, &db::DataSource::stateChanged, this, [this] { DataSourceStateChange(); });
}

// Creates the bound fields and their buttons first, then places them from a single table, and
// finally adds the two treatment bars below. Each entry of the table takes a label cell and, right
// under it, the control's cell.
QWidget* TBoletimCirurgico::CriaCabecalho()
{
    namespace x = WS_UNIDADE;
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelPaciente"));
    auto* g = new QGridLayout(painel);
    EditNumero = new ui::DBEdit(DataSource, QStringLiteral("NUMERO"), painel);
    EditNumero->setDataReadOnly(true);
    EditData = new ui::DBEdit(DataSource, QStringLiteral("DATA"), painel);
    // This mask leaves four places for the year, while those of the surgery's start and end below
    // leave two.
    EditData->setEditMask(QStringLiteral("!99/99/9900 00:00;1;_"));
    ComboSala = x::Combo(DataSource, QStringLiteral("SALA"), xSala, QStringLiteral("SALA"), QStringLiteral("NOME"), painel);
    DBEdit9 = new ui::DBEdit(DataSource, QStringLiteral("INICIOCIR"), painel);
    DBEdit9->setEditMask(QStringLiteral("!99/99/00 00:00;1;_"));
    DBEdit11 = new ui::DBEdit(DataSource, QStringLiteral("FINALCIR"), painel);
    DBEdit11->setEditMask(QStringLiteral("!99/99/00 00:00;1;_"));
    // The "+" buttons run the same handlers as a double click on the time field beside them, so a
    // change to either handler changes both ways of filling the time.
    Bt1 = x::Botao(QStringLiteral("+"), painel, QStringLiteral("Preencher Inicio Cirurgia"));
    Bt2 = x::Botao(QStringLiteral("-"), painel, QStringLiteral("Limpar a Data Inicio Cirurgia"));
    Bt3 = x::Botao(QStringLiteral("+"), painel, QStringLiteral("Preencher Alta"));
    Bt4 = x::Botao(QStringLiteral("-"), painel, QStringLiteral("Limpar a Alta"));
    connect(Bt1, &QPushButton::clicked, this, [this] { DBEdit9DblClick(); });
    connect(Bt2, &QPushButton::clicked, this, [this] { Bt2Click(); });
    connect(Bt3, &QPushButton::clicked, this, [this] { DBEdit11DblClick(); });
    connect(Bt4, &QPushButton::clicked, this, [this] { Bt4Click(); });
    // Qt hands the double clicks on these two fields to this form's eventFilter, which fills in
    // the current time. Without the filters only the "+" buttons would do it.
    DBEdit9->installEventFilter(this);
    DBEdit11->installEventFilter(this);
    EditCid = new ui::DBEdit(DataSource, QStringLiteral("CID"), painel);
    SpeedButton55 = x::Botao(QStringLiteral("..."), painel, QStringLiteral("Busca CID"));
    connect(SpeedButton55, &QPushButton::clicked, this, [this] { SpeedButton55Click(); });
    SpeedButton56 = x::Botao(QStringLiteral("Pac"), painel, QStringLiteral("Busca CID do Paciente"));
    connect(SpeedButton56, &QPushButton::clicked, this, [this] { SpeedButton56Click(); });
    // The hook is looked at while the form is being built, so its owner has to assign it before
    // then for the button to come up enabled.
    SpeedButton56->setEnabled(bool(GanchosBoletim().EscolheCIDPaciente));
    w_NovoModelo = x::Botao(QStringLiteral("Colocar  Modelo"), painel, QStringLiteral("Gostou? coloque como modelo"));
    connect(w_NovoModelo, &QPushButton::clicked, this, [this] { w_NovoModeloClick(); });
    BotaoCodigo = x::Botao(QStringLiteral("F6"), painel, QStringLiteral("Busca pelo Codigo - F6"));
    BotaoAuditoria = x::Botao(QStringLiteral("F12"), painel, QStringLiteral("Auditoria - F12"));
    connect(BotaoCodigo, &QPushButton::clicked, this, [this] { BotaoCodigoClick(); });
    connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { BotaoAuditoriaClick(); });
    // The times on a row of their own under the note, the room and the CID: on one row the
    // header was wider than the desk area of a 1366-pixel screen.
    int c = 0, linha = 0, colunas = 0;
    // The entry with two null pointers is a row break, not a control. The nine controls before it
    // take columns 0 to 8 of grid rows 0 and 1; the break moves `linha` to 2 and the six time
    // controls take columns 0 to 5 of rows 2 and 3.
    for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Nota de Sala n°", EditNumero}, {"Data e Hora", EditData}, {"Sala Utilizada", ComboSala},
             {"CID associado a cirurgia", EditCid}, {"", SpeedButton55}, {"", SpeedButton56}, {"", w_NovoModelo}, {"", BotaoCodigo},
             {"", BotaoAuditoria}, {nullptr, nullptr},
             {"Inicio da Cirurgia", DBEdit9}, {"", Bt1}, {"", Bt2}, {"Final", DBEdit11}, {"", Bt3}, {"", Bt4}}) {
        if (!w) {
            // Two rows at a time, since a label row and a control row make up one visible line of
            // the header.
            linha += 2;
            c = 0;
            continue;
        }
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), painel), linha, c);
        g->addWidget(w, linha + 1, c++);
        // Keeps the widest line seen so far, because `c` starts again at zero after a break.
        colunas = qMax(colunas, c);
    }
    // The treatment bars span the widest line, 9 columns here, and not the 6 at which the counter
    // stopped on the line of the times.
    c = colunas;

    // Two alternative bars for the treatment: this one picks a row into TRATAMENTO, the next holds
    // free text in DESC_TRATAMENTO. Both are always built, and AplicaDescricaoTratamento decides
    // which of them are visible.
    Panel3 = new QWidget(painel);
    auto* h3 = new QHBoxLayout(Panel3);
    h3->addWidget(new QLabel(QStringLiteral("Tratamento"), Panel3));
    w_Tratamento = x::Combo(DataSource, QStringLiteral("TRATAMENTO"), xInter2, QStringLiteral("TRATAMENTO"),
                            QStringLiteral("NOME;A_DATA"), Panel3);
    h3->addWidget(w_Tratamento, 1);
    PanelTratamentoDescricao = new QWidget(painel);
    auto* hd = new QHBoxLayout(PanelTratamentoDescricao);
    hd->addWidget(new QLabel(QStringLiteral("Tratamento"), PanelTratamentoDescricao));
    DBEdit1 = new ui::DBEdit(DataSource, QStringLiteral("DESC_TRATAMENTO"), PanelTratamentoDescricao);
    DBEdit1->setToolTip(QStringLiteral("Parametro: BoletimCirurgiaNome (para editar)"));
    // Lets eventFilter catch F1 in this field and open the procedure lookup that fills it.
    DBEdit1->installEventFilter(this);
    hd->addWidget(DBEdit1, 1);
    hd->addWidget(new QLabel(QStringLiteral("Pressione F1 no campo do tratamento, p/ buscar o tratamento"),
                             PanelTratamentoDescricao));
    BotaoLimpaTratamento = x::Botao(QStringLiteral("X"), PanelTratamentoDescricao);
    connect(BotaoLimpaTratamento, &QPushButton::clicked, this, [this] { BotaoLimpaTratamentoClick(); });
    hd->addWidget(BotaoLimpaTratamento);
    // With `linha` at 2 the bars land on rows 4 and 5. Each has a row to itself, so both can be
    // shown together.
    g->addWidget(Panel3, linha + 2, 0, 1, c);
    g->addWidget(PanelTratamentoDescricao, linha + 3, 0, 1, c);
    return painel;
}

// Lays out the team, the diagnoses, the two rich-text summaries and the classification groups, all
// bound to the same DataSource, so they follow one bulletin record and its editing state.
QWidget* TBoletimCirurgico::CriaPaginaBoletim()
{
    namespace x = WS_UNIDADE;
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    auto* equipe = new QGroupBox(QStringLiteral("Equipe Profissional"), pagina);
    auto* ge = new QGridLayout(equipe);
    // The surgeon and the three assistants draw on one shared list, xPesquisaMedicos, whereas the
    // "Instrumentador" combo further down uses the list held by Dados. Filtering or reopening
    // either dataset affects every combo that hangs on it.
    ComboCirurgiao = x::Combo(DataSource, QStringLiteral("CIRURGIAO"), xPesquisaMedicos, QStringLiteral("A_MEDICOS"),
                              QStringLiteral("A_NOME;A_CREMEB"), equipe);
    ComboAux1 = x::Combo(DataSource, QStringLiteral("AUXILIAR1"), xPesquisaMedicos, QStringLiteral("A_MEDICOS"),
                         QStringLiteral("A_NOME;A_CREMEB"), equipe);
    ComboAux2 = x::Combo(DataSource, QStringLiteral("AUXILIAR2"), xPesquisaMedicos, QStringLiteral("A_MEDICOS"),
                         QStringLiteral("A_NOME;A_CREMEB"), equipe);
    ComboAux3 = x::Combo(DataSource, QStringLiteral("AUXILIAR3"), xPesquisaMedicos, QStringLiteral("A_MEDICOS"),
                         QStringLiteral("A_NOME;A_CREMEB"), equipe);
    ComboInstrumentador = x::Combo(DataSource, QStringLiteral("INSTRUMENTADOR"), Dados->xPesquisaMed,
                                   QStringLiteral("A_MEDICOS"), QStringLiteral("A_NOME;A_CREMEB"), equipe);
    int l = 0;
    for (auto [rotulo, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Cirurgião", ComboCirurgiao}, {"1° Auxiliar", ComboAux1}, {"2° Auxiliar", ComboAux2},
             {"3° Auxiliar", ComboAux3}, {"Instrumentador", ComboInstrumentador}}) {
        ge->addWidget(new QLabel(QString::fromUtf8(rotulo), equipe), l, 0);
        ge->addWidget(w, l++, 1);
    }
    v->addWidget(equipe);
    EditDiagPre = new ui::DBEdit(DataSource, QStringLiteral("DIAGNOSTICOPRE"), pagina);
    EditDiagPos = new ui::DBEdit(DataSource, QStringLiteral("DIAGNOSTICOPOS"), pagina);
    v->addWidget(new QLabel(QString::fromUtf8("Diagnostico pré-operatório"), pagina));
    v->addWidget(EditDiagPre);
    v->addWidget(new QLabel(QString::fromUtf8("Diagnostico pós-operatório"), pagina));
    v->addWidget(EditDiagPos);
    EditResumoMedico = new ui::DBRichEdit(DataSource, QStringLiteral("RESUMOMEDICO"), pagina);
    EditOPME = new ui::DBRichEdit(DataSource, QStringLiteral("OPME"), pagina);
    SpeedButton1 = x::Botao(QStringLiteral("A"), pagina, QStringLiteral("Mudar fonte"));
    SpeedButton3 = x::Botao(QStringLiteral("A"), pagina, QStringLiteral("Mudar fonte"));
    // Both font buttons share one handler and differ in the editor they pass. The lambda captures
    // the form, so the editor pointer is read when the click comes.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { FonteClick(*EditResumoMedico); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { FonteClick(*EditOPME); });
    v->addWidget(new QLabel(QString::fromUtf8("Resumo do Ato Cirúrgico (Ocorrências Principais)"), pagina));
    v->addWidget(SpeedButton1);
    v->addWidget(EditResumoMedico, 1);
    v->addWidget(new QLabel(QString::fromUtf8("Descrição dos materiais e OPME utilizados"), pagina));
    v->addWidget(SpeedButton3);
    v->addWidget(EditOPME, 1);
    auto* grupos = new QHBoxLayout;
    GrupoTipo = x::Grupo(QStringLiteral("Tipo"), DataSource, QStringLiteral("TIPO"),
                         {QStringLiteral("Eletivo"), QString::fromUtf8("Emergência")}, {QStringLiteral("1"), QStringLiteral("2")},
                         pagina);
    // The stored values of this group start at "0", unlike the other numbered groups. A stored "0"
    // is therefore an answer, "Limpa", and must not be taken for an unfilled field.
    GrupoEstado = x::Grupo(QString::fromUtf8("Contaminação da Cirurgia"), DataSource, QStringLiteral("ESTADOCIRURG"),
                           {QStringLiteral("Limpa"), QStringLiteral("Potencialmente Contaminada"),
                            QStringLiteral("Contaminada"), QStringLiteral("Infectada")},
                           {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, pagina);
    GrupoRisco = x::Grupo(QStringLiteral("Risco Cirurgico"), DataSource, QStringLiteral("RISCOCIRURG"),
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                          {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, pagina);
    GrupoCobranca = x::Grupo(QString::fromUtf8("Tipo de Cobrança"), DataSource, QStringLiteral("TIPOCOBRANCA"),
                             {QStringLiteral("Hospital"), QStringLiteral("Cooperativa")},
                             {QStringLiteral("H"), QStringLiteral("C")}, pagina);
    for (QWidget* w : {static_cast<QWidget*>(GrupoTipo), static_cast<QWidget*>(GrupoEstado),
                       static_cast<QWidget*>(GrupoRisco), static_cast<QWidget*>(GrupoCobranca)})
        grupos->addWidget(w);
    v->addLayout(grupos);
    return pagina;
}

// Nests a second tab control in the page. The bound fields all sit on TabRelatorio, while
// TabGrafico is added as an empty page.
QWidget* TBoletimCirurgico::CriaPaginaAnestesista()
{
    namespace x = WS_UNIDADE;
    auto* pagina = new QWidget(this);
    auto* v = new QVBoxLayout(pagina);
    PageControl1 = new QTabWidget(pagina);
    TabRelatorio = new QWidget(PageControl1);
    TabGrafico = new QWidget(PageControl1);   // the anaesthesia record has no grid here
    PageControl1->addTab(TabRelatorio, QString::fromUtf8("Relatório"));
    PageControl1->addTab(TabGrafico, QStringLiteral("Grafico"));
    auto* g = new QGridLayout(TabRelatorio);
    EditInicioAnest = new ui::DBEdit(DataSource, QStringLiteral("INICIOANEST"), TabRelatorio);
    // The anaesthesia times are masked as hours and minutes alone, without the date that the
    // surgery's start and end carry.
    EditInicioAnest->setEditMask(QStringLiteral("!90:00;1;_"));
    EditFinalAnest = new ui::DBEdit(DataSource, QStringLiteral("FINALANEST"), TabRelatorio);
    EditFinalAnest->setEditMask(QStringLiteral("!90:00;1;_"));
    ComboKit = x::Combo(DataSource, QStringLiteral("KIT"), Dados->xPacotes1, QStringLiteral("PACOTE"),
                        QStringLiteral("NOME"), TabRelatorio);
    ComboAnestesista = x::Combo(DataSource, QStringLiteral("ANESTESISTA"), Dados->xPesquisaMed,
                                QStringLiteral("A_MEDICOS"), QStringLiteral("A_NOME;A_CREMEB"), TabRelatorio);
    GrupoAnestesia = x::Grupo(QStringLiteral(" Tipo de Anestesia "), DataSource, QStringLiteral("TIPOANEST"),
                              {QStringLiteral("Geral"), QStringLiteral("Geral c/Bloqueio"),
                               QString::fromUtf8("Bloqueio c/Sedação"), QStringLiteral("Bloqueio"),
                               QStringLiteral("Local"), QStringLiteral("Outros")},
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("6")},
                              TabRelatorio);
    EditResumoAnest = new ui::DBRichEdit(DataSource, QStringLiteral("RESUMOANEST"), TabRelatorio);
    g->addWidget(new QLabel(QStringLiteral("Inicio"), TabRelatorio), 0, 0);
    g->addWidget(EditInicioAnest, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Final"), TabRelatorio), 0, 2);
    g->addWidget(EditFinalAnest, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Kit de Anestesia"), TabRelatorio), 1, 0);
    g->addWidget(ComboKit, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Anestesista"), TabRelatorio), 2, 0);
    g->addWidget(ComboAnestesista, 2, 1, 1, 3);
    g->addWidget(GrupoAnestesia, 3, 0, 1, 4);
    g->addWidget(new QLabel(QString::fromUtf8("Relatar as causas que justifiquem a longa duração da operação, da "
                                              "anestesia e um maior consumo de material e medicação"),
                            TabRelatorio),
                 4, 0, 1, 4);
    g->addWidget(EditResumoAnest, 5, 0, 1, 4);
    v->addWidget(PageControl1);
    return pagina;
}

// Builds the commands and numbers the first five in the order they are placed: Incluir 0, Alterar
// 1, Excluir 2, Confirmar 3, NaoConfirmar 4. IncluirClick receives that number to tell which
// command was pressed, so reordering the lists changes what the buttons do.
QWidget* TBoletimCirurgico::CriaBarraBotoes()
{
    namespace x = WS_UNIDADE;
    // The commands wrap onto a second row where the area is narrower than they are.
    auto* barra = new ui::FlowBar(this);
    barra->setObjectName(QStringLiteral("PanelBottom"));
    ui::FlowLayout* h = barra->flow();
    h->addWidget(new QLabel(QString::fromUtf8("Ação"), barra));
    Incluir = x::Botao(QStringLiteral("Incluir"), barra);
    Alterar = x::Botao(QStringLiteral("Alterar"), barra);
    Excluir = x::Botao(QStringLiteral("Excluir"), barra, QStringLiteral("Excluir"));
    Confirmar = x::Botao(QStringLiteral("Confirmar"), barra);
    NaoConfirmar = x::Botao(QStringLiteral("NaoConfirmar"), barra);
    int tag = 0;
    for (QPushButton* b : {Incluir, Alterar, Excluir}) {
        h->addWidget(b);
        // `t` copies the counter's value at connection time, so each button keeps its own number
        // although `tag` goes on increasing into the second loop.
        connect(b, &QPushButton::clicked, this, [this, t = tag++] { IncluirClick(t); });
    }
    h->addWidget(new QLabel(QString::fromUtf8("Confirmação"), barra));
    for (QPushButton* b : {Confirmar, NaoConfirmar}) {
        h->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, t = tag++] { IncluirClick(t); });
    }
    // The post happens on the press of "Confirmar"; the click that follows finds nothing to post.
    connect(Confirmar, &QPushButton::pressed, this, [this] { IncluirClick(3); });
    // The call's place matters for the look of the bar: it comes after the confirmation buttons
    // and before "Gerar" and "AIH" are added.
    CriaImpressos(barra);
    Button5 = x::Botao(QStringLiteral("Gerar"), barra);
    BotaoAIH = x::Botao(QStringLiteral("AIH"), barra);
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(BotaoAIH, &QPushButton::clicked, this, [this] { BotaoAIHClick(); });
    // Enabled only if the opener is already assigned when the bar is built; the state handler
    // below does not look at it again.
    BotaoAIH->setEnabled(bool(AbreAihProcBoletim()));
    h->addWidget(Button5);
    h->addWidget(BotaoAIH);
    return barra;
}

// Splits the buttons into two opposite sets. Commands that start an edit or search by code work
// while no edit is open; those that finish an edit or change its fields work while one is. The CID
// buttons are in neither set, because their handlers put the record into edit themselves.
void TBoletimCirurgico::DataSourceStateChange()
{
    const bool editando = EmEdicao();
    for (QPushButton* b : {Incluir, Alterar, Excluir, BotaoCodigo})
        b->setEnabled(!editando);
    for (QPushButton* b : {Confirmar, NaoConfirmar, SpeedButton1, SpeedButton3, Bt1, Bt2, Bt3, Bt4, BotaoLimpaTratamento})
        b->setEnabled(editando);
    // Applies again the flag last worked out in DBEdit1KeyDown, so the description keeps its
    // read-only rule across changes of state.
    DBEdit1->setDataReadOnly(descricaoSomenteLeitura_);
}

// Chooses the treatment bars by parameter: "S" shows the description alone, "A" shows both bars,
// and any other value shows the combo alone. The value is trimmed first, so "S " counts as "S".
void TBoletimCirurgico::AplicaDescricaoTratamento()
{
    QString valor;
    BuscaParametro(QStringLiteral("HabilitarDescTratBolCirur"), valor);
    valor = valor.trimmed();
    const bool descricao = valor == QLatin1String("S");
    PanelTratamentoDescricao->setVisible(descricao || valor == QLatin1String("A"));
    Panel3->setVisible(!descricao);
    // The requirement follows the combo's visibility. With "S" the combo is hidden, and a
    // TRATAMENTO still required could not be filled in from this form; with "A" it stays visible
    // and required.
    NotaSala1->field(QStringLiteral("TRATAMENTO")).required = !descricao;
}

// Receives the events of the watched widgets before they do. Returning true keeps an event from
// its widget; whatever is not settled here goes on to the base class. The grids are tested first,
// then the header fields, then the tab bar. PageBoletim is tested for null because the header's
// filters are installed before the tab control is created.
bool TBoletimCirurgico::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering any of the four item grids runs this first. The focus event is not consumed, so the
    // grid still gets its focus.
    if (evento->type() == QEvent::FocusIn
        && (objeto == GridProcedimento || objeto == GridMatMed || objeto == DBGridInter3 || objeto == DBGrid32))
        ContaNoProprioAtendimento();
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool solta = evento->type() == QEvent::KeyRelease;
        // These two grids are handled on the key press alone, and their releases fall through.
        // GridProcedimento and GridMatMed below get both, with `solta` telling them apart. The
        // handler's result decides whether the grid still sees the key, and the comparison of
        // pointers is what makes the cast to DBGrid valid.
        if (!solta && (objeto == DBGridInter3 || objeto == DBGrid32))
            return ConsumoTecla(*static_cast<ui::DBGrid*>(objeto), tecla);
        if (objeto == GridProcedimento || objeto == GridMatMed)
            return ConsumoSUSTecla(*static_cast<ui::DBGrid*>(objeto), tecla, solta);
    }
    // The double click is not consumed, so the field also handles it in its usual way after the
    // time is filled in.
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (objeto == DBEdit9)
            DBEdit9DblClick();
        else if (objeto == DBEdit11)
            DBEdit11DblClick();
    } else if (evento->type() == QEvent::KeyPress && objeto == DBEdit1 &&
               static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        // F1 ends here: returning true keeps the key from the edit and from anything above it that
        // answers to F1.
        DBEdit1KeyDown();
        return true;
    } else if (PageBoletim && objeto == PageBoletim->tabBar()) {
        if (evento->type() == QEvent::MouseMove)
            PageBoletimMouseMove(static_cast<QMouseEvent*>(evento)->position().toPoint());
        else if (evento->type() == QEvent::Leave)
            PageBoletimMouseLeave();
        else if (evento->type() == QEvent::Paint) {
            // Replaces the tab bar's own painting. Returning true suppresses the standard drawing,
            // so DesenhaAbas has to draw everything the bar shows. The mouse events above are only
            // observed and still reach the bar.
            DesenhaAbas();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- small buttons

void TBoletimCirurgico::DBEdit9DblClick()
{
    // The guard matters for the double click: the "+" button is disabled outside an edit, but the
    // field's event filter is active all the time.
    if (EmEdicao())
        NotaSala1->field(QStringLiteral("INICIOCIR")).setValue(Agora());
}

void TBoletimCirurgico::Bt2Click()
{
    if (EmEdicao())
        NotaSala1->field(QStringLiteral("INICIOCIR")).clear();
}

void TBoletimCirurgico::DBEdit11DblClick()
{
    if (EmEdicao())
        NotaSala1->field(QStringLiteral("FINALCIR")).setValue(Agora());
}

void TBoletimCirurgico::Bt4Click()
{
    if (EmEdicao())
        NotaSala1->field(QStringLiteral("FINALCIR")).clear();
}

void TBoletimCirurgico::BotaoLimpaTratamentoClick()
{
    if (EmEdicao())
        NotaSala1->field(QStringLiteral("DESC_TRATAMENTO")).clear();
}

// Runs the general CID lookup for the logged-in user. A result other than 1, or a blank code,
// leaves the CID field as it was; otherwise the first four characters are stored.
void TBoletimCirurgico::SpeedButton55Click()
{
    TConsultaCID consulta(this);
    if (!EmEdicao())
        NotaSala1->edit();
    consulta.usuario = QString::number(Dados->UsuarioLogado());
    if (consulta.ShowCid10() != 1)
        return;
    const QString cid = consulta.CID10().trimmed();
    if (!cid.isEmpty())
        NotaSala1->field(QStringLiteral("CID")).setValue(cid.left(4));
}

void TBoletimCirurgico::SpeedButton56Click()
{
    // Reading the patient's code needs an open dataset with a row in it, so both are checked along
    // with the hook before anything is opened.
    const auto& escolhe = GanchosBoletim().EscolheCIDPaciente;
    if (!escolhe || !Paciente->active() || Paciente->isEmpty())
        return;
    const std::optional<QString> cid = escolhe(this, Paciente->field(QStringLiteral("CODIGOPAC")).asInteger());
    // Stored as the column keeps a CID: without its dot.
    const QString codigo = cid ? cid->trimmed().toUpper().remove(QLatin1Char('.')) : QString();
    // A cancelled choice becomes an empty string above, so it ends here together with a blank one.
    // As this comes before edit(), the record's state is left untouched.
    if (codigo.isEmpty())
        return;
    if (!EmEdicao())
        NotaSala1->edit();
    // A choice of " k35.9" is trimmed, raised to capitals and stripped of its dot, and is stored
    // as "K359".
    NotaSala1->field(QStringLiteral("CID")).setValue(codigo.left(4));
}

// Looks up a procedure and adds it to the description text, so several picks build up a list.
// Nothing is changed when the lookup is cancelled or returns service code 0. The handler opens the
// edit itself, so F1 also works on a record that is only being viewed.
void TBoletimCirurgico::DBEdit1KeyDown()
{
    TConsultaProc consulta(this);
    if (consulta.ShowModalParts() != 1 || consulta.CodigoServ() == 0)
        return;
    // Both queries read the same SERVICOS row, so they share this key as well as the connection
    // and transaction.
    const QVariantMap chave{{QStringLiteral("S"), consulta.CodigoServ()}};
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* trans = Dados->conexoes().TransFatura;
    const QString grupo =
        db::scalar(banco, QStringLiteral("SELECT GRUPOSUS FROM SERVICOS WHERE CODIGOSERV = :S"), chave, trans).toString();
    const QString nome =
        db::scalar(banco, QStringLiteral("SELECT A_NOME FROM SERVICOS WHERE CODIGOSERV = :S"), chave, trans).toString();
    if (!EmEdicao())
        NotaSala1->edit();
    // Group and code are joined without a separator: group "04", code "123" and name "SUTURA" give
    // "04123 - SUTURA".
    const QString texto = grupo.trimmed() + consulta.CodigoAMB().trimmed() + QStringLiteral(" - ") + nome.trimmed();
    db::Field& f = NotaSala1->field(QStringLiteral("DESC_TRATAMENTO"));
    const QString atual = f.asString().trimmed();
    // The first pick becomes the whole text and later ones follow after a comma, as in "04123 -
    // SUTURA, 04200 - CURATIVO".
    f.setValue(atual.isEmpty() ? texto : atual + QStringLiteral(", ") + texto);
    // "N" is set beforehand, so the description becomes read-only if the parameter lookup leaves
    // the variable alone.
    QString parametro = QStringLiteral("N");
    BuscaParametro(QStringLiteral("BoletimCirurgiaNome"), parametro);
    // Kept in a member, not just applied to the field, because DataSourceStateChange sets the
    // field from it at every change of state.
    descricaoSomenteLeitura_ = parametro.trimmed() == QLatin1String("N");
    DBEdit1->setDataReadOnly(descricaoSomenteLeitura_);
}

// Opens the font dialog on the editor's current font and applies the choice. A cancelled dialog
// returns no font and leaves the text as it is.
void TBoletimCirurgico::FonteClick(ui::DBRichEdit& editor)
{
    if (!EmEdicao())
        return;
    if (const std::optional<QFont> fonte = ui::Dialogs::fontDialog(editor.currentFont()))
        editor.setCurrentFont(*fonte);
}
