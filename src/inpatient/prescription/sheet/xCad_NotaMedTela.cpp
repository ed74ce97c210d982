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

// The new button is a child of `pai` and goes to the end of `onde`, so the order of the calls is
// the order on screen and the order in which Tab first visits the buttons. `nome` is read as
// Latin-1, so keep it plain ASCII; captions and hints come as QString and may carry accents.
QPushButton* botao(QWidget* pai, QLayout* onde, const QString& texto, const char* nome, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    // Inside a dialog Qt lets an auto-default button answer Enter. Turned off here, so Enter typed
    // in a field never presses one of these buttons by that route.
    b->setAutoDefault(false);
    // Tab reaches the button but a mouse click does not give it the focus. The field or grid being
    // worked on keeps the focus while a command is clicked, which matters to commands that act on
    // the control in use.
    b->setFocusPolicy(Qt::TabFocus);
    onde->addWidget(b);
    return b;
}

// Unlike botao(), this puts the label in no layout: the caller has to place it, or it stays at the
// parent's top left corner over the other controls.
QLabel* rotulo(QWidget* pai, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    return l;
}

// Appends a page and returns it without a layout. The title is read as UTF-8 because several
// titles have accents ("Medicações/Dieta"), while the object name is plain ASCII read as Latin-1.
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
    // The group box, not the grid, is what enters `onde`, yet the grid is what the caller gets
    // back. Hiding the returned grid would leave an empty titled box; the whole group is reached
    // through the grid's parentWidget(). The box goes in without a stretch factor, so a neighbour
    // that has one takes the spare room.
    auto* box = new QGroupBox(QString::fromUtf8(titulo), pai);
    auto* l = new QVBoxLayout(box);
    auto* g = new ui::DBGrid(fonte, box);
    g->setObjectName(QString::fromLatin1(nome));
    l->addWidget(g);
    onde->addWidget(box);
    return g;
}

// A page's groups one above the other in `onde`, and beside them the column where the
// quick buttons of the group with the focus show, at the middle of the groups' height.
// Showing them never makes the page taller, so nothing on it moves under the pointer when
// a group takes the focus; and buttons at the middle of a page taller than its room are in
// sight wherever the page is scrolled to, the room being at least half the page's height
// and half theirs (beside the lowest group they fell below the fold of a page scrolled to
// its top). Returns the layout of the groups; both are kept in `paginas` by page.
QVBoxLayout* gruposComOpcoes(QWidget* pagina, QBoxLayout* onde,
                             QHash<const QWidget*, TCad_NotaMed::Private::GruposComOpcoes>& paginas)
{
    auto* lado = new QHBoxLayout;
    auto* grupos = new QVBoxLayout;
    // Only the groups have a stretch factor, so they take the spare width and the button column is
    // as wide as its buttons ask.
    lado->addLayout(grupos, 1);
    auto* opcoes = new QVBoxLayout;
    // Two equal stretches, one above and one below, hold the middle. PoeNaColuna inserts each
    // panel at count() - 1: with just the stretches the count is 2 and the first panel goes to
    // index 1, between them; the next finds a count of 3 and goes to index 2, under the first.
    // Another item added after the second stretch would break that reckoning.
    opcoes->addStretch(1);
    opcoes->addStretch(1);
    lado->addLayout(opcoes);
    onde->addLayout(lado, 1);
    // The hash only points at the layouts; the page owns them through `onde`. PoeNaColuna looks
    // the page up by this same pointer and uses the column at once, so a page has to pass through
    // here before a panel is sent to it.
    paginas.insert(pagina, {grupos, opcoes});
    return grupos;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the window in an order the steps depend on: CriaCabecalho, CriaAbas and CriaRodape each
// create the panel that the next line here places, and CriaGrades comes last because it uses the
// tab pages as parents and puts layouts on them. Before CriaAbas has run those pointers are not
// set.
void TCad_NotaMed::CriaTela()
{
    setObjectName(QStringLiteral("Cad_NotaMed"));
    setWindowTitle(QString::fromUtf8(TituloNotaMed));
    auto* raiz = new QVBoxLayout(ui::scrollBody(this));
    raiz->setContentsMargins(2, 2, 2, 2);
    CriaCabecalho(this);
    // The panel was created as a child of the form; adding it to this layout moves it into the
    // scrolled body. The tab control takes the same path below, with a stretch of 1 so that it
    // gets the spare height.
    raiz->addWidget(d_->PanelCabecalho);
    CriaAbas(this);
    raiz->addWidget(d_->PageControl1, 1);
    // Each page as tall as it needs itself, not as the tallest: a short page, and the
    // control on it that takes the focus, is seen whole below the header.
    ui::sizeToCurrentPage(d_->PageControl1);
    // The commands stay in sight below the scrolled header and tabs.
    CriaRodape(this);
    ui::barBelowScrollBody(this, d_->PanelRodape);
    CriaGrades();
}

// Lays the header out as a grid of eight columns: row 0 the commands and notices, row 1 four pairs
// of caption and field, row 2 the flags and the validity dates, row 3 the treatment. The
// `ui::DB...` controls are tied to a field of DataSource by name; the plain Qt ones are not, and
// show only what code puts in them.
void TCad_NotaMed::CriaCabecalho(QWidget* pai)
{
    using namespace WS_UNIDADE;
    d_->PanelCabecalho = new QFrame(pai);
    d_->PanelCabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    // This local name hides the helper grade() for the rest of the method, so a grid with a titled
    // box can't be made here with it unless one of the two is renamed.
    auto* grade = new QGridLayout(d_->PanelCabecalho);
    grade->setContentsMargins(4, 2, 4, 2);

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(d_->PanelCabecalho, QStringLiteral("Número")));
    d_->DBEdit1 = new ui::DBEdit(DataSource, QStringLiteral("A_NOTAMED"), d_->PanelCabecalho);
    d_->DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    d_->DBEdit1->setReadOnly(true);
    d_->DBEdit1->setMaximumWidth(90);
    topo->addWidget(d_->DBEdit1);
    d_->BotaoCodigo = botao(d_->PanelCabecalho, topo, QStringLiteral("Busca pelo Codigo   F6"), "BotaoCodigo");
    d_->BotaoAuditoria = botao(d_->PanelCabecalho, topo, QStringLiteral("Auditória - F12"), "BotaoAuditoria");
    // The three buttons start without a caption, so the minimum width of 60 keeps them from
    // shrinking to slivers while they are blank.
    for (int i = 0; i < 3; ++i) {
        d_->BotoesNumero[i] = botao(d_->PanelCabecalho, topo, QString(), "BotaoNumero",
                                QStringLiteral("Guarda Número de Prescrição"));
        // Replaces the shared name botao() has just given, so each button can be told apart: index
        // 0 becomes "BotaoNumero1" and index 2 "BotaoNumero3". The array counts from 0, the names
        // from 1.
        d_->BotoesNumero[i]->setObjectName(QStringLiteral("BotaoNumero%1").arg(i + 1));
        d_->BotoesNumero[i]->setMinimumWidth(60);
    }
    d_->BotaoAjuda = botao(d_->PanelCabecalho, topo, QStringLiteral("?"), "BotaoAjuda", QStringLiteral("Ajuda"));
    d_->BotaoModelo = botao(d_->PanelCabecalho, topo, QStringLiteral("Gostou? Coloca c/ Modelo"), "BotaoModelo");
    d_->Image1 = new QLabel(QStringLiteral("Prescrição Travada"), d_->PanelCabecalho);
    d_->Image1->setObjectName(QStringLiteral("Image1"));
    d_->Image1->setStyleSheet(QStringLiteral("color: white; background-color: #B00000; font-weight: bold; padding: 2px 6px"));
    d_->Image1->setToolTip(QStringLiteral("Prescrição travada"));
    // Starts hidden, and a hidden widget takes no room in its layout, so the row closes up. It has
    // to be shown explicitly when the notice applies.
    d_->Image1->hide();
    topo->addWidget(d_->Image1);
    // The two pictures and the text share this frame so that one show() or hide() on it serves
    // them together; none of them is hidden by itself.
    d_->PanelCovid = new QFrame(d_->PanelCabecalho);
    d_->PanelCovid->setObjectName(QStringLiteral("PanelCovid"));
    auto* covid = new QHBoxLayout(d_->PanelCovid);
    covid->setContentsMargins(0, 0, 0, 0);
    d_->ImagemVirus = new QLabel(QStringLiteral("🦠"), d_->PanelCovid);
    d_->ImagemPulmao = new QLabel(QStringLiteral("🫁"), d_->PanelCovid);
    d_->LabelCovid = new QLabel(d_->PanelCovid);
    d_->LabelCovid->setObjectName(QStringLiteral("LabelCovid"));
    covid->addWidget(d_->ImagemVirus);
    covid->addWidget(d_->ImagemPulmao);
    covid->addWidget(d_->LabelCovid);
    d_->PanelCovid->hide();
    topo->addWidget(d_->PanelCovid);
    topo->addStretch(1);
    // Spans columns 0 to 7, the same eight that row 1 fills, so the long row of commands is not
    // squeezed into the first column. A ninth column in the rows below would need this span
    // widened too.
    grade->addLayout(topo, 0, 0, 1, 8);

    grade->addWidget(rotulo(d_->PanelCabecalho, QStringLiteral("Data")), 1, 0);
    d_->w_DataHora = new ui::DBEdit(DataSource, QStringLiteral("DATAHORA"), d_->PanelCabecalho);
    d_->w_DataHora->setObjectName(QStringLiteral("w_DataHora"));
    grade->addWidget(d_->w_DataHora, 1, 1);
    grade->addWidget(rotulo(d_->PanelCabecalho, QStringLiteral("Profissional")), 1, 2);
    auto* prof = new QHBoxLayout;
    d_->w_Medico = new ui::DBEdit(DataSource, QStringLiteral("A_MEDICOS"), d_->PanelCabecalho);
    d_->w_Medico->setObjectName(QStringLiteral("w_Medico"));
    // The code can't be typed over here, only seen; the "..." button beside it is the control
    // offered for picking another professional.
    d_->w_Medico->setReadOnly(true);
    d_->w_Medico->setMaximumWidth(60);
    prof->addWidget(d_->w_Medico);
    d_->BotaoBuscaMedico = botao(d_->PanelCabecalho, prof, QStringLiteral("..."), "BotaoBuscaMedico",
                             QStringLiteral("Busca Profissional"));
    d_->DBEditNomeMedico = new ui::DBEdit(DataSource, QStringLiteral("A_NOME"), d_->PanelCabecalho);
    d_->DBEditNomeMedico->setObjectName(QStringLiteral("DBEditNomeMedico"));
    d_->DBEditNomeMedico->setReadOnly(true);
    // The name is for display, so it takes the focus neither by Tab nor by click. The code field
    // beside it is read-only as well, but can still be entered.
    d_->DBEditNomeMedico->setFocusPolicy(Qt::NoFocus);
    prof->addWidget(d_->DBEditNomeMedico, 1);
    grade->addLayout(prof, 1, 3);
    d_->LabelInicioApraz = rotulo(d_->PanelCabecalho, QStringLiteral("Início Apraz."));
    grade->addWidget(d_->LabelInicioApraz, 1, 4);
    d_->DBEdit3 = new ui::DBEdit(DataSource, QStringLiteral("HORAINICIO"), d_->PanelCabecalho);
    d_->DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    d_->DBEdit3->setMaximumWidth(40);
    grade->addWidget(d_->DBEdit3, 1, 5);
    grade->addWidget(rotulo(d_->PanelCabecalho, QStringLiteral("CID")), 1, 6);
    auto* cid = new QHBoxLayout;
    // A plain line edit, not tied to DataSource: moving to another record does not refresh it, so
    // its text has to be set by code. Being disabled stops typing but not setText().
    d_->w_CID10 = new QLineEdit(d_->PanelCabecalho);
    d_->w_CID10->setObjectName(QStringLiteral("w_CID10"));
    d_->w_CID10->setMaximumWidth(60);
    d_->w_CID10->setEnabled(false);
    cid->addWidget(d_->w_CID10);
    d_->BotaoCID = botao(d_->PanelCabecalho, cid, QStringLiteral("CID-10"), "BotaoCID");
    grade->addLayout(cid, 1, 7);

    d_->CheckIntercorrencia = new ui::DBCheckBox(QStringLiteral("Intercorrência"), DataSource,
                                             QStringLiteral("INTERCORRENCIA"), d_->PanelCabecalho);
    d_->CheckIntercorrencia->setObjectName(QStringLiteral("CheckIntercorrencia"));
    grade->addWidget(d_->CheckIntercorrencia, 2, 0, 1, 2);
    // Both validity dates and their captions sit in one frame, so they can be shown or hidden
    // together and count as a single cell of the grid, over columns 2 and 3.
    d_->PanelValidade = new QFrame(d_->PanelCabecalho);
    d_->PanelValidade->setObjectName(QStringLiteral("PanelValidade"));
    auto* val = new QHBoxLayout(d_->PanelValidade);
    val->setContentsMargins(0, 0, 0, 0);
    d_->LabelInicio = rotulo(d_->PanelValidade, QStringLiteral("Inicio"));
    val->addWidget(d_->LabelInicio);
    d_->w_ValidadeIni = new ui::DBEdit(DataSource, QStringLiteral("DATAHORAVALIDADEINI"), d_->PanelValidade);
    d_->w_ValidadeIni->setObjectName(QStringLiteral("w_ValidadeIni"));
    // Reached with the mouse but skipped by Tab, so going through the header from the keyboard
    // does not stop on the validity dates. w_Validade below follows the same rule.
    d_->w_ValidadeIni->setFocusPolicy(Qt::ClickFocus);
    val->addWidget(d_->w_ValidadeIni);
    d_->LabelValidade = rotulo(d_->PanelValidade, QStringLiteral("Validade"));
    val->addWidget(d_->LabelValidade);
    d_->w_Validade = new ui::DBEdit(DataSource, QStringLiteral("DATAHORAVALIDADE"), d_->PanelValidade);
    d_->w_Validade->setObjectName(QStringLiteral("w_Validade"));
    d_->w_Validade->setFocusPolicy(Qt::ClickFocus);
    val->addWidget(d_->w_Validade);
    grade->addWidget(d_->PanelValidade, 2, 2, 1, 2);
    d_->CheckParaCasa = new ui::DBCheckBox(QStringLiteral("Para casa"), DataSource, QStringLiteral("PARACASA"),
                                       d_->PanelCabecalho);
    d_->CheckParaCasa->setObjectName(QStringLiteral("CheckParaCasa"));
    grade->addWidget(d_->CheckParaCasa, 2, 4);
    d_->w_Alta = new QLabel(d_->PanelCabecalho);
    d_->w_Alta->setObjectName(QStringLiteral("w_Alta"));
    grade->addWidget(d_->w_Alta, 2, 5, 1, 3);

    d_->LabelTratamento = rotulo(d_->PanelCabecalho, QStringLiteral("Tratamento"));
    grade->addWidget(d_->LabelTratamento, 3, 0);
    // The code box and the list beside it are both unbound, so neither follows the other or the
    // record by itself. Code that changes one has to bring the other into step, and the list
    // starts with no entries.
    d_->w_Tratamento = new QLineEdit(d_->PanelCabecalho);
    d_->w_Tratamento->setObjectName(QStringLiteral("w_Tratamento"));
    d_->w_Tratamento->setMaximumWidth(60);
    grade->addWidget(d_->w_Tratamento, 3, 1);
    d_->dbTratamento = new QComboBox(d_->PanelCabecalho);
    d_->dbTratamento->setObjectName(QStringLiteral("dbTratamento"));
    grade->addWidget(d_->dbTratamento, 3, 2, 1, 2);
}

void TCad_NotaMed::CriaRodape(QWidget* pai)
{
    using namespace WS_UNIDADE;
    d_->PanelRodape = new QFrame(pai);
    d_->PanelRodape->setObjectName(QStringLiteral("PanelRodape"));
    auto* linhas = new QVBoxLayout(d_->PanelRodape);
    linhas->setContentsMargins(2, 2, 2, 2);
    linhas->setSpacing(2);
    // Three rows, each narrower than the window gets at 1366x768 beside the main window's
    // side panel: the record commands and navigation; the prints, the copy and the lock;
    // the clinical side commands. Two rows widened the window past the desk area, and
    // their last commands were out of reach but by a sideways scroll. Fixed rows rather
    // than wrapping ones: a row that wraps makes the scrolled body as tall as its tabs
    // would like to be.
    const auto linha = [linhas] {
        // Each row is handed to `linhas` as soon as it is made, which gives it an owner and puts
        // it under the earlier rows. The order of the linha() calls is therefore the order of the
        // rows.
        auto* l = new QHBoxLayout;
        l->setSpacing(2);
        linhas->addLayout(l);
        return l;
    };
    QHBoxLayout* l = linha();
    d_->LabelEstado = new QLabel(QStringLiteral("Navegando..."), d_->PanelRodape);
    d_->LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
    // A caption that fits in 80 pixels leaves the label's width alone, so the buttons to its right
    // stay in place when the state text changes among short ones. A longer caption would push them
    // along.
    d_->LabelEstado->setMinimumWidth(80);
    l->addWidget(d_->LabelEstado);
    d_->Incluir = botao(d_->PanelRodape, l, QStringLiteral("Incluir"), "Incluir", QStringLiteral("Incluir uma nova prescrição"));
    d_->Confirmar = botao(d_->PanelRodape, l, QStringLiteral("Confirmar"), "Confirmar");
    d_->NaoConfirmar = botao(d_->PanelRodape, l, QStringLiteral("Cancelar"), "NaoConfirmar");
    d_->Alterar = botao(d_->PanelRodape, l, QStringLiteral("Alterar"), "Alterar", QStringLiteral("Alterar a prescrição atual"));
    d_->Excluir = botao(d_->PanelRodape, l, QStringLiteral("Excluir"), "Excluir", QStringLiteral("Excluir prescrição"));
    d_->Primeiro = botao(d_->PanelRodape, l, QStringLiteral("|<"), "Primeiro", QStringLiteral("Primeiro Registro"));
    d_->Anterior = botao(d_->PanelRodape, l, QStringLiteral("<"), "Anterior", QStringLiteral("Registro Anterior"));
    d_->Proximo = botao(d_->PanelRodape, l, QStringLiteral(">"), "Proximo", QStringLiteral("Proximo Registro"));
    d_->Ultimo = botao(d_->PanelRodape, l, QStringLiteral(">|"), "Ultimo", QStringLiteral("Ultimo Registro"));
    // The stretch at the end packs the row to the left and takes up the slack. New buttons of the
    // row belong before it; one added after it would stand apart at the right edge.
    l->addStretch(1);
    QHBoxLayout* l2 = linha();
    d_->BotaoImprimir = botao(d_->PanelRodape, l2, QStringLiteral("Prescrição"), "BotaoImprimir", QStringLiteral("Imprimir Prescrição"));
    // This check and the one after "Exames" have the same caption, so only their place right after
    // a print button tells the user which is which. Keep each one next to its button.
    d_->DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), d_->PanelRodape);
    l2->addWidget(d_->DiretoImpressora);
    d_->BotaoExames = botao(d_->PanelRodape, l2, QStringLiteral("Exames"), "BotaoExames", QStringLiteral("Imprimir Exames"));
    d_->DiretoImpressoraExames = new QCheckBox(QStringLiteral("Direto p/ Impressora"), d_->PanelRodape);
    l2->addWidget(d_->DiretoImpressoraExames);
    // It has no caption, so the tooltip is all that tells the user what it does. The same goes for
    // CheckTirarTopicos next to it.
    d_->CheckRetratoUTI = new QCheckBox(d_->PanelRodape);
    d_->CheckRetratoUTI->setObjectName(QStringLiteral("CheckRetratoUTI"));
    d_->CheckRetratoUTI->setToolTip(QStringLiteral("Prescrição Retrato - UTI"));
    l2->addWidget(d_->CheckRetratoUTI);
    d_->CheckTirarTopicos = new QCheckBox(d_->PanelRodape);
    d_->CheckTirarTopicos->setObjectName(QStringLiteral("CheckTirarTopicos"));
    d_->CheckTirarTopicos->setToolTip(QStringLiteral("Tirar Tópicos da impressão"));
    l2->addWidget(d_->CheckTirarTopicos);
    d_->BotaoCopiar = botao(d_->PanelRodape, l2, QStringLiteral("Copiar Prescrição"), "BotaoCopiar");
    d_->BotaoTravar = botao(d_->PanelRodape, l2, QStringLiteral("Travar"), "BotaoTravar");
    d_->BotaoParcial = botao(d_->PanelRodape, l2, QStringLiteral("Prescrição Parcial"), "BotaoParcial");
    d_->BotaoAssinar = botao(d_->PanelRodape, l2, QStringLiteral("Assinar"), "BotaoAssinar");
    l2->addStretch(1);
    QHBoxLayout* l3 = linha();
    d_->BotaoApache = botao(d_->PanelRodape, l3, QStringLiteral("Apache"), "BotaoApache");
    d_->BotaoFNP = botao(d_->PanelRodape, l3, QStringLiteral("FNP"), "BotaoFNP");
    d_->BotaoFichaCCIH = botao(d_->PanelRodape, l3, QStringLiteral("Ficha CCIH"), "BotaoFichaCCIH");
    d_->BotaoRelAntibiotico = botao(d_->PanelRodape, l3, QStringLiteral("Rel. Antibiotico"), "BotaoRelAntibiotico");
    d_->BotaoOPME = botao(d_->PanelRodape, l3, QStringLiteral("OPME"), "BotaoOPME");
    d_->BotaoSinaisVitais = botao(d_->PanelRodape, l3, QStringLiteral("Sinais Vitais"), "BotaoSinaisVitais",
                              QStringLiteral("Imprimir ficha de sinais vitais"));
    d_->BotaoCovid = botao(d_->PanelRodape, l3, QStringLiteral("Covid-19"), "BotaoCovid");
    d_->BotaoSuspeitoCovid = botao(d_->PanelRodape, l3, QStringLiteral("Suspeito Covid-19"), "BotaoSuspeitoCovid");
    d_->BotaoPacienteNormal = botao(d_->PanelRodape, l3, QStringLiteral("Paciente Normal"), "BotaoPacienteNormal");
    d_->BotaoFichaHemo = botao(d_->PanelRodape, l3, QStringLiteral("Ficha Hemo"), "BotaoFichaHemo",
                           QStringLiteral("Ficha de Hemodiálise"));
    l3->addStretch(1);
    // Created empty and owned by the form, not by the bar. A QMenu keeps its actions until they
    // are cleared, so filling it again without clear() would repeat the earlier entries.
    d_->PopupNovaPrescricao = new QMenu(this);
    d_->PopupNovaPrescricao->setObjectName(QStringLiteral("PopupNovaPrescricao"));
}

void TCad_NotaMed::CriaAbas(QWidget* pai)
{
    using namespace WS_UNIDADE;
    // The local variable keeps the derived type, which gives access to abas(); d_ holds the same
    // object as a plain QTabWidget, enough for adding pages and reading captions.
    auto* paginas = new TPaginasProntuario(pai);
    d_->PageControl1 = paginas;
    d_->PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tabs drawn by the form: the active one in the title colour, the one under the mouse
    // in the grid-title colour, the others grey; the caption white, centred.
    TAbasProntuario* abas = paginas->abas();
    // Caption and colours are read at each drawing, not copied, so a renamed tab or a changed
    // colour shows at the next repaint. The rectangle loses a pixel at the left, top and right: a
    // tab of 100 by 24 is painted 98 by 23, which leaves a gap of two pixels between neighbours
    // and none at the bottom. The lambda holds `this`, so it must not be called once the form is
    // gone.
    abas->desenhaAba = [this](QPainter& p, int i, const QRect& r, bool ativa) {
        DesenhaAbaColorida(p, r.adjusted(1, 1, -1, 0), d_->PageControl1->tabText(i), ativa, i == FHoverIndex,
                           dados_.CorTitulo, dados_.CorDBGridTit);
    };
    abas->mouseSobre = [this, abas](int i) {
        // Moves inside the same tab ask for no repaint. Going from tab 2 to tab 3 stores 3 first
        // and then calls update(), and the drawing that follows compares each index with the
        // stored value.
        if (i != FHoverIndex) {
            FHoverIndex = i;
            abas->update();
        }
    };
    abas->mouseSaiu = [this, abas] {
        // No tab has index -1, so after the mouse leaves none is drawn as being under it.
        FHoverIndex = -1;
        abas->update();
    };
    // Pages are appended, so the order of these calls sets the indexes, from 0 for "Atendimento"
    // to 13 for "Prescrições". A page inserted in the middle shifts those after it; comparing with
    // the page pointers kept in d_ does not depend on the order.
    d_->TabAtendimento = aba(d_->PageControl1, "Atendimento", "TabAtendimento");
    d_->TabRepouso = aba(d_->PageControl1, "Rep./Vent./Gas", "TabRepouso");
    d_->TabFisio = aba(d_->PageControl1, "Fisiot./Monit./Controles", "TabFisio");
    d_->TabMedicacao = aba(d_->PageControl1, "Medicações/Dieta", "TabMedicacao");
    d_->TabExames = aba(d_->PageControl1, "Proced./Exames", "TabExames");
    d_->TabIMG = aba(d_->PageControl1, "IMG", "TabIMG");
    d_->TabHistorico = aba(d_->PageControl1, "Histórico", "TabHistorico");
    d_->TabEvolucoes = aba(d_->PageControl1, "Evoluções", "TabEvolucoes");
    d_->TabResultados = aba(d_->PageControl1, "Resultado Exames", "TabResultados");
    d_->TabImpressos = aba(d_->PageControl1, "Impressos", "TabImpressos");
    d_->TabCCIH = aba(d_->PageControl1, "CCIH/Infecto", "TabCCIH");
    d_->TabSinaisVitais = aba(d_->PageControl1, "Sinais Vitais", "TabSinaisVitais");
    d_->TabGrafico = aba(d_->PageControl1, "Grafico SV", "TabGrafico");
    d_->TabPrescricoes = aba(d_->PageControl1, "Prescrições", "TabPrescricoes");
}

// Puts the contents on the attendance, respiratory, physiotherapy, medication, exam and
// prescription list pages; the other eight leave here without a layout. Qt accepts just one layout
// per widget, so code that later adds to a page filled here has to use the existing layout and not
// install a second one. The columns of a grid are named by field, and their order is that of the
// addColumn calls.
void TCad_NotaMed::CriaGrades()
{
    using namespace WS_UNIDADE;

    auto* atend = new QHBoxLayout(d_->TabAtendimento);
    d_->PanelObservacoes = new QGroupBox(QStringLiteral("Observações"), d_->TabAtendimento);
    d_->PanelObservacoes->setObjectName(QStringLiteral("PanelObservacoes"));
    auto* obs = new QVBoxLayout(d_->PanelObservacoes);
    d_->DBMemoEvolucao = new ui::DBMemo(DataSource, QStringLiteral("EVOLUCAO"), d_->PanelObservacoes);
    d_->DBMemoEvolucao->setObjectName(QStringLiteral("DBMemoEvolucao"));
    obs->addWidget(d_->DBMemoEvolucao);
    // The notes have the stretch of 1 and the allergies box has none, so the notes get the spare
    // width.
    atend->addWidget(d_->PanelObservacoes, 1);
    d_->DBGrid3 = grade(d_->TabAtendimento, atend, xAlergias, "Alergias", "DBGrid3");
    d_->DBGrid3->addColumn(QStringLiteral("PRINCIPIO"), QStringLiteral("Cod. Substância"), 80);
    d_->DBGrid3->addColumn(QStringLiteral("NOMEPRINCIPIO"), QStringLiteral("Descrição da Substância"), 200);
    d_->DBGrid3->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Observação"), 200);

    // What comes back is the inner layout of the groups, not the page's own. A group added to the
    // page's layout instead would fall below the whole block, outside the height on which the
    // quick buttons are centred.
    auto* rep = gruposComOpcoes(d_->TabRepouso, new QVBoxLayout(d_->TabRepouso), d_->PaginasComOpcoes);
    // Grid and dataset numbers do not match in general: DBGrid7 shows xNotaMed8, DBGrid8 xNotaMed9
    // and DBGrid1 xNotaMed4, while DBGrid2, DBGrid5 and DBGrid6 do share their number. Take the
    // pairing from these calls, never from the names.
    d_->DBGrid7 = grade(d_->TabRepouso, rep, xNotaMed8, " Ventilação ", "DBGrid7");
    d_->DBGrid7->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo de Ventilação"), 120);
    d_->DBGrid7->addColumn(QStringLiteral("ASSISTIDA"), QStringLiteral("Modos"), 80);
    d_->DBGrid7->addColumn(QStringLiteral("MARCA"), QStringLiteral("Modelo do Respirador"), 120);
    d_->DBGrid7->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    d_->DBGrid8 = grade(d_->TabRepouso, rep, xNotaMed9, " Oxigenoterapia ", "DBGrid8");
    d_->DBGrid8->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("L p/ Min."), 120);
    d_->DBGrid8->addColumn(QStringLiteral("TIPO"), QStringLiteral("Forma de Adm."), 150);
    d_->DBGrid8->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    d_->DBGrid9 = grade(d_->TabRepouso, rep, xNotaMed10, " Nebulização ", "DBGrid9");
    d_->DBGrid9->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 200);
    d_->DBGrid9->addColumn(QStringLiteral("GAS"), QStringLiteral("Gas Utilizado"), 100);
    d_->DBGrid9->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 100);
    d_->DBGrid9->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);

    auto* fisio = gruposComOpcoes(d_->TabFisio, new QVBoxLayout(d_->TabFisio), d_->PaginasComOpcoes);
    // Groups stack in the order of the calls, so the screen shows DBGrid6, DBGrid5 and DBGrid1
    // from top to bottom, the reverse of their numbers.
    d_->DBGrid6 = grade(d_->TabFisio, fisio, xNotaMed6, " Fisioterapia ", "DBGrid6");
    d_->DBGrid6->addColumn(QStringLiteral("FISIOTERAPIA"), QStringLiteral("Tipo de Fisioterapia"), 250);
    d_->DBGrid6->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 80);
    d_->DBGrid6->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    d_->DBGrid5 = grade(d_->TabFisio, fisio, xNotaMed5, " Monitorizações ", "DBGrid5");
    d_->DBGrid5->addColumn(QStringLiteral("MONITORIZACAO"), QStringLiteral("Tipo de Monitorização"), 200);
    d_->DBGrid5->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 80);
    d_->DBGrid5->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    d_->DBGrid1 = grade(d_->TabFisio, fisio, xNotaMed4, " Controles ", "DBGrid1");
    d_->DBGrid1->addColumn(QStringLiteral("CONTROLE"), QStringLiteral("Tipo de Controle"), 150);
    d_->DBGrid1->addColumn(QStringLiteral("INTERVALO"), QStringLiteral("Intervalo"), 80);
    d_->DBGrid1->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 250);
    d_->DBGrid1->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);

    // This page does not go through gruposComOpcoes, so it has no entry in PaginasComOpcoes and
    // PoeNaColuna can't be used for it.
    auto* med = new QVBoxLayout(d_->TabMedicacao);
    d_->DBGrid2 = grade(d_->TabMedicacao, med, xNotaMed2, "Medicações (F1 para busca de itens)", "DBGrid2");
    d_->DBGrid2->addColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 40);
    d_->DBGrid2->addColumn(QStringLiteral("A_KITS"), QStringLiteral("Itens"), 60);
    d_->DBGrid2->addColumn(QStringLiteral("MEDICAMENT"), QStringLiteral("Descrição"), 250);
    d_->DBGrid2->addColumn(QStringLiteral("DILUENTE"), QStringLiteral("Diluente"), 120);
    d_->DBGrid2->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 50);
    d_->DBGrid2->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Posologia"), 100);
    d_->DBGrid2->addColumn(QStringLiteral("SENECESSARIO"), QStringLiteral("Se Necessário"), 60);
    d_->DBGrid2->addColumn(QStringLiteral("VIA"), QStringLiteral("Via  de Adm."), 80);
    d_->DBGrid2->addColumn(QStringLiteral("OBS"), QStringLiteral("Observação"), 150);
    d_->DBGrid2->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    d_->DBGrid2->addColumn(QStringLiteral("PARCELA"), QStringLiteral("Parte"), 40);
    d_->DBGrid12 = grade(d_->TabMedicacao, med, xNotaMed13, "Outros itens", "DBGrid12");
    d_->DBGrid12->addColumn(QStringLiteral("DESCRICAO"),
                        QStringLiteral("Descrição (outros itens/Medicações não Padronizadas)"), 400);
    // Has no owner until med->addLayout(baixo) further down. That call comes after both groups are
    // in, which puts the row of solutions and diet below the two full-width grids.
    auto* baixo = new QHBoxLayout;
    // An extra frame round the solutions group gives the form a pointer to the whole group, title
    // included, since grade() returns only the grid inside. With zero margins its box lines up
    // with the diet box.
    d_->PanelSolucoes = new QFrame(d_->TabMedicacao);
    d_->PanelSolucoes->setObjectName(QStringLiteral("PanelSolucoes"));
    auto* sol = new QVBoxLayout(d_->PanelSolucoes);
    sol->setContentsMargins(0, 0, 0, 0);
    d_->DBGrid10 = grade(d_->PanelSolucoes, sol, xNotaMed12, "Soluções p/ Venoclise", "DBGrid10");
    d_->DBGrid10->addColumn(QStringLiteral("SOLUCAO"), QStringLiteral("Solução"), 150);
    d_->DBGrid10->addColumn(QStringLiteral("APRESENTACAO"), QStringLiteral("Volume"), 80);
    d_->DBGrid10->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 50);
    d_->DBGrid10->addColumn(QStringLiteral("EQUIPO"), QStringLiteral("Equipo"), 80);
    d_->DBGrid10->addColumn(QStringLiteral("LIVRO"), QStringLiteral("Intervalo"), 80);
    d_->DBGrid10->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    d_->DBGrid10->addColumn(QStringLiteral("OBS"), QStringLiteral("Observação"), 150);
    // The 2 is not a proportion against the diet: that box is added by grade() with no stretch, so
    // the solutions get the spare width and the diet keeps the width it asks for.
    baixo->addWidget(d_->PanelSolucoes, 2);
    d_->DBGrid4 = grade(d_->TabMedicacao, baixo, xNotaMedDieta, " Dieta ", "DBGrid4");
    d_->DBGrid4->addColumn(QStringLiteral("DIETA"), QStringLiteral("Dieta"), 250);
    d_->DBGrid4->addColumn(QStringLiteral("SUSPENSO"), QStringLiteral("Suspenso"), 50);
    med->addLayout(baixo);

    // The exam orders share their tab with the results of the patient's exams.
    auto* abaExames = new QVBoxLayout(d_->TabExames);
    d_->PageControlExames = new QTabWidget(d_->TabExames);
    d_->PageControlExames->setObjectName(QStringLiteral("PageControlExames"));
    abaExames->addWidget(d_->PageControlExames);
    // This inner page, not TabExames, is the key under which the groups and the button column are
    // registered below. Quick buttons for the exam orders must be sent to PaginaSolicitacao to be
    // found in PaginasComOpcoes.
    d_->PaginaSolicitacao = new QWidget(d_->PageControlExames);
    d_->PageControlExames->addTab(d_->PaginaSolicitacao, QStringLiteral("Solicitação"));
    auto* exames =
        gruposComOpcoes(d_->PaginaSolicitacao, new QVBoxLayout(d_->PaginaSolicitacao), d_->PaginasComOpcoes);
    d_->GridExames = grade(d_->PaginaSolicitacao, exames, xNotaMed3, "Exames/Proced. e Interconsultas", "GridExames");
    d_->GridExames->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Cod. AMB"), 80);
    d_->GridExames->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Posologia"), 100);
    d_->GridExames->addColumn(QStringLiteral("PROGRAMADO"), QStringLiteral("Programado p/"), 110);
    d_->GridExames->addColumn(QStringLiteral("URGENTE"), QStringLiteral("Urgente"), 50);

    auto* lista = new QVBoxLayout(d_->TabPrescricoes);
    d_->CheckTodasPrescricoes = new QCheckBox(
        QStringLiteral("Exibir todas prescrições do paciente, inclusive atendimentos anteriores"), d_->TabPrescricoes);
    d_->CheckTodasPrescricoes->setObjectName(QStringLiteral("CheckTodasPrescricoes"));
    lista->addWidget(d_->CheckTodasPrescricoes);
    // Made directly instead of by grade(), as it needs no titled box and takes a stretch of 1 when
    // added, so it fills the page under the check box.
    d_->GridListaPrescricao = new ui::DBGrid(xListaPrescricao, d_->TabPrescricoes);
    d_->GridListaPrescricao->setObjectName(QStringLiteral("GridListaPrescricao"));
    // Rows of this list are for looking up prescriptions; changes to one are made through the
    // form's own fields and item grids, not here.
    d_->GridListaPrescricao->setEditingEnabled(false);
    // Several field names repeat those of the header (A_NOTAMED, DATAHORA, A_NOME), but here they
    // are read through xListaPrescricao, not DataSource. A field renamed in one source has to be
    // checked in the other.
    d_->GridListaPrescricao->addColumn(QStringLiteral("A_NOTAMED"), QStringLiteral("nº Prescrição"), 80);
    d_->GridListaPrescricao->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data/Hora"), 110);
    d_->GridListaPrescricao->addColumn(QStringLiteral("IMPRESSO"), QStringLiteral("Imp"), 30);
    d_->GridListaPrescricao->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Profissional"), 200);
    d_->GridListaPrescricao->addColumn(QStringLiteral("DATAHORAVALIDADEINI"), QStringLiteral("Valido de"), 110);
    d_->GridListaPrescricao->addColumn(QStringLiteral("DATAHORAVALIDADE"), QStringLiteral("Valido até"), 110);
    d_->GridListaPrescricao->addColumn(QStringLiteral("INTERCORRENCIA"), QStringLiteral("Intercorrência"), 70);
    d_->GridListaPrescricao->addColumn(QStringLiteral("PARACASA"), QStringLiteral("p/ Casa"), 50);
    lista->addWidget(d_->GridListaPrescricao, 1);
}
