/*
 * Lists, edits, copies and prints the haemodialysis rows of one attendance through a single kept
 * window. Abre finds or builds that window, sets NumeroCPS and has Reabre query PRESCRICAOHEMOD
 * with it; the dataset Prescricao then feeds the grid, the bound controls and the print. The table
 * ColunasHemo drives the write SQL, the editor layout and the copy, while the grid keeps its own
 * list in criaLista. New rows also take their attendance from NumeroCPS, so it must be set before
 * a row is included.
 */
#include "inpatient/nursing/XxHemo_Prescc.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFicha_HEMO.h"
#include "inpatient/nursing/prints/xFicha_HEMO2.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The placeholder key of a new row; the table's insert trigger puts the generator's value.
const int ChaveProvisoria = 999999;

// The prescription's parameters, in the order the sheet and the copy take them, with the
// caption of the editor (empty: shown in the list only).
struct ColunaHemo {
    // Goes as it stands into the SQL, the bound controls and the keys of Campos, so it must match
    // the database column letter for letter, SODIO_INCIAL and UE_TOTAL included.
    const char* nome;
    const char* legenda;
};
const ColunaHemo ColunasHemo[] = {
    {"ACESSO_VASCULAR", "Acesso Vascular"},
    {"DIALISADOR", "Dialisador"},
    {"DURACAO_HD", "Duração da HD"},
    {"TEMPERATURA", "Temperatura"},
    {"SODIO_INCIAL", "Sódio Inicial"},
    {"BANHO", "Banho"},
    {"HEPARINA", "Heparina"},
    {"BOMBA_SANGUE", "Bomba de Sangue"},
    {"BOMBA_BANHO", "Bomba de Banho"},
    {"PRIME_DEVOLUCAO", "Prime e Devolução"},
    {"FLUSH", "Flush  SF 9% 100ml"},
    {"PERFIL_SODIO100ML", ""},
    {"PERFIL_SODIO", "Perfil de Sódio"},
    {"HEMO_TRANSFUSAO", "Hemotransfusão"},
    {"GLICEMIA_CAPILAR", "Glicemia Capilar"},
    {"OBSERVACAO", "Observação"},
    {"DESINFECCAO_MAQUINA", "Desinfecção das Maquinas"},
    {"CONDUTIVIDADE_OSMOSE", "Condutividade da Osmose"},
    {"PESO_PRE", ""},
    {"SINAIS_VITAIS", "Sinais vitais"},
    {"UE_TOTAL", "UF TOTAL"},
    {"UF_EFETIVA", "UF Efetiva"},
};

// The columns the editor writes: the key, the attendance, the moment, the parameters,
// the content and printed flag, and the stamps (the synchronisation moments are not its own).
QStringList colunasGravadas()
{
    // The INSERT and the UPDATE of criaDados are both built from this list, so a column left out
    // here is not saved by the editor even though SELECT * still reads it.
    QStringList c{QStringLiteral("INDICE"), QStringLiteral("CODIGOCPS"), QStringLiteral("DATA")};
    for (const ColunaHemo& col : ColunasHemo)
        c << QString::fromLatin1(col.nome);
    c << QStringLiteral("CONTEUDO") << QStringLiteral("IMPRESSO") << QStringLiteral("USER1")
      << QStringLiteral("DATAUSER1") << QStringLiteral("USER2") << QStringLiteral("DATAUSER2") << QStringLiteral("IP")
      << QStringLiteral("IP1") << QStringLiteral("VERSAO") << QStringLiteral("VERSAO1");
    return c;
}

// Keeps the order of the input, INDICE becoming :INDICE and so on, so that the VALUES list lines
// up with the column list of the INSERT.
QStringList comDoisPontos(const QStringList& colunas)
{
    QStringList p;
    for (const QString& c : colunas)
        p << QLatin1Char(':') + c;
    return p;
}

// The static QPointer turns null by itself when the window is destroyed, for instance together
// with its owner, so Abre builds a new one instead of using a dead pointer. It returns a reference
// because Abre stores the new window through it.
QPointer<TPRESCR_HEMOD>& instanciaHemo()
{
    static QPointer<TPRESCR_HEMOD> janela;
    return janela;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order of the steps matters: criaDados comes first because the controls of criaFicha bind to
// xPrescricao as they are created, and updateButtons comes last, once the buttons and the data
// source are in place. No query is opened here; that waits for Reabre.
TPRESCR_HEMOD::TPRESCR_HEMOD(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName(QStringLiteral("PRESCR_HEMOD"));
    setWindowTitle(QStringLiteral("Prescrição de Hemodialise"));
    setWindowFlag(Qt::Window);
    newestFirst = true;
    criaDados();

    Titulo = new QLabel(QStringLiteral("PRESCRIÇÃO DE HEMODIÁLISE"), this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->setAlignment(Qt::AlignCenter);
    // A plain label does not fill its background, so without this the Window colour set below
    // would not be seen.
    Titulo->setAutoFillBackground(true);
    if (Dados && Dados->CorTitulo.isValid()) {
        QPalette p = Titulo->palette();
        p.setColor(QPalette::Window, Dados->CorTitulo);
        Titulo->setPalette(p);
    }
    // The cast is unchecked and relies on the base form having a QVBoxLayout; index 0 puts the
    // title above what the base has already placed.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Titulo);

    criaFicha();
    criaLista();
    if (Dados && Dados->CorDBGridTit.isValid())
        Grid->setStyleSheet(QStringLiteral("QHeaderView::section { background: %1; }").arg(Dados->CorDBGridTit.name()));

    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    DiretoImpressora->setObjectName(QStringLiteral("DiretoImpressora"));
    Copiar = new QPushButton(QStringLiteral("COPIAR"), this);
    Copiar->setObjectName(QStringLiteral("Copiar"));
    buttonBar()->addWidget(Imprimir);
    buttonBar()->addWidget(DiretoImpressora);
    buttonBar()->addWidget(Copiar);
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    ui::connect(Copiar, &QPushButton::clicked, this, [this] { CopiarClick(); });
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (ExisteFigura(QStringLiteral("Print1.bmp")))
        Imprimir->setIcon(QIcon(QDir(PastaFiguras()).filePath(QStringLiteral("Print1.bmp"))));

    setDataSource(xPrescricao);
    setKeyFields(QStringLiteral("INDICE"));
    updateButtons();
}

TPRESCR_HEMOD::~TPRESCR_HEMOD()
{
    // The two sheets are created without a parent, so nothing else in Qt's ownership deletes them.
    // If nothing was printed both pointers are still null, and deleting null does nothing.
    delete FichaHemo;
    delete FichaHemo2;
}

void TPRESCR_HEMOD::criaDados()
{
    namespace d = WS_UNIDADE;
    Prescricao = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Prescricao->setObjectName(QStringLiteral("Prescricao"));
    Prescricao->sql().setLines(
        {"SELECT * FROM PRESCRICAOHEMOD", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE DESC"});
    const QStringList colunas = d::colunasGravadas();
    // The key sent is only the placeholder 999999, so RETURNING INDICE is what brings back the key
    // the row really got from the trigger.
    Prescricao->insertSql().setText(QStringLiteral("INSERT INTO PRESCRICAOHEMOD (") + colunas.join(QStringLiteral(", ")) +
                                    QStringLiteral(")\nVALUES (") + d::comDoisPontos(colunas).join(QStringLiteral(", ")) +
                                    QStringLiteral(")\nRETURNING INDICE"));
    // Each column becomes a pair such as BANHO = :BANHO. INDICE is among them, which is why the
    // WHERE clause needs the separate name :OLD_INDICE for the key to search by.
    QStringList pares;
    for (const QString& c : colunas)
        pares << c + QStringLiteral(" = :") + c;
    Prescricao->modifySql().setText(QStringLiteral("UPDATE PRESCRICAOHEMOD SET ") + pares.join(QStringLiteral(", ")) +
                                    QStringLiteral("\nWHERE INDICE = :OLD_INDICE"));
    Prescricao->deleteSql().setText(QStringLiteral("DELETE FROM PRESCRICAOHEMOD WHERE INDICE = :OLD_INDICE"));
    Prescricao->refreshSql().setText(QStringLiteral("SELECT * FROM PRESCRICAOHEMOD WHERE INDICE = :INDICE"));

    db::Field& data = Prescricao->addField(QStringLiteral("DATA"), db::FieldType::DateTime);
    data.displayLabel = QStringLiteral("Data");
    data.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // NumeroCPS is read when the row is inserted, not when this handler is set, because the same
    // window is aimed at other attendances later.
    Prescricao->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("INDICE")).setValue(WS_UNIDADE::ChaveProvisoria);
        ds.field(QStringLiteral("CODIGOCPS")).setValue(NumeroCPS.toInt());
        ds.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    };
    Prescricao->beforePost = [this](db::DataSet& ds) { antesDeGravar(ds); };
    xPrescricao = new db::DataSource(Prescricao, this);
    xPrescricao->autoEdit = false;
}

// Runs before each post of the dataset. An empty USER1 means the row was never stamped, so the
// user and moment go to the first pair; otherwise they go to the second pair, which keeps the
// author and holds only the latest change. A row made by CopiarClick already has USER1, so its
// first edit fills USER2.
void TPRESCR_HEMOD::antesDeGravar(db::DataSet& ds)
{
    const int usuario = Dados->UsuarioLogado();
    const QDateTime agora = QDateTime::currentDateTime();
    if (ds.field(QStringLiteral("USER1")).isNull()) {
        ds.field(QStringLiteral("USER1")).setValue(usuario);
        ds.field(QStringLiteral("DATAUSER1")).setValue(agora);
    } else {
        ds.field(QStringLiteral("USER2")).setValue(usuario);
        ds.field(QStringLiteral("DATAUSER2")).setValue(agora);
    }
}

void TPRESCR_HEMOD::criaFicha()
{
    namespace d = WS_UNIDADE;
    PageControl->setTabText(PageControl->indexOf(TabCadastro), QStringLiteral("Ficha"));
    // Moving a tab renumbers the others, so the page is looked up by its widget each time and not
    // by a remembered index.
    PageControl->tabBar()->moveTab(PageControl->indexOf(TabCadastro), 0);
    PageControl->setCurrentWidget(TabCadastro);
    auto* rolagem = new QScrollArea(TabCadastro);
    rolagem->setWidgetResizable(true);
    // Created without a parent; setWidget below hands it over to the scroll area, which then owns
    // it.
    auto* conteudo = new QWidget;
    auto* grade = new QGridLayout(conteudo);
    auto* coluna = new QVBoxLayout(TabCadastro);
    coluna->addWidget(rolagem);
    rolagem->setWidget(conteudo);

    int linha = 0;
    // Each pair takes two grid columns: with col 1 the label goes to grid column 2 and the control
    // to 3. The row is captured by reference, so a later ++linha moves the pairs that follow.
    auto rotulo = [&](const QString& texto, QWidget* controle, int col) {
        grade->addWidget(new QLabel(texto, conteudo), linha, col * 2);
        grade->addWidget(controle, linha, col * 2 + 1);
    };
    auto* indice = new ui::DBEdit(xPrescricao, QStringLiteral("INDICE"), conteudo);
    indice->setObjectName(QStringLiteral("w_INDICE"));
    indice->setDataReadOnly(true);
    Campos.insert(QStringLiteral("INDICE"), indice);
    rotulo(QStringLiteral("Indice"), indice, 0);
    auto* data = new ui::DBEdit(xPrescricao, QStringLiteral("DATA"), conteudo);
    data->setObjectName(QStringLiteral("w_DATA"));
    Campos.insert(QStringLiteral("DATA"), data);
    rotulo(QStringLiteral("Data"), data, 1);
    ++linha;
    int col = 0;
    for (const d::ColunaHemo& c : d::ColunasHemo) {
        // Captions carry accents and are read as UTF-8, while the column names are plain ASCII. An
        // empty caption skips the column without using up a place, so no gap is left in the grid.
        const QString legenda = QString::fromUtf8(c.legenda);
        if (legenda.isEmpty())
            continue;
        const QString nome = QString::fromLatin1(c.nome);
        QWidget* controle = nullptr;
        if (nome == QLatin1String("OBSERVACAO"))
            controle = new ui::DBMemo(xPrescricao, nome, conteudo);
        else
            controle = new ui::DBEdit(xPrescricao, nome, conteudo);
        controle->setObjectName(QStringLiteral("w_") + nome);
        Campos.insert(nome, controle);
        rotulo(legenda, controle, col);
        // Two pairs fill a row. Row 0 holds INDICE and DATA, so ACESSO_VASCULAR and DIALISADOR
        // share row 1 and DURACAO_HD starts row 2; the 20 captioned parameters end on row 10.
        if (++col == 2) {
            col = 0;
            ++linha;
        }
    }
}

// The grid's order differs from that of ColunasHemo and adds INDICE, DATA and IMPRESSO, hence the
// separate list. A parameter added to ColunasHemo must be added here as well to show in the list.
void TPRESCR_HEMOD::criaLista()
{
    namespace d = WS_UNIDADE;
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    const char* const lista[] = {"INDICE",          "DATA",          "SODIO_INCIAL",     "BANHO",
                                 "HEPARINA",        "BOMBA_SANGUE",  "BOMBA_BANHO",      "PRIME_DEVOLUCAO",
                                 "FLUSH",           "PERFIL_SODIO100ML", "PERFIL_SODIO", "HEMO_TRANSFUSAO",
                                 "GLICEMIA_CAPILAR", "OBSERVACAO",   "DESINFECCAO_MAQUINA", "CONDUTIVIDADE_OSMOSE",
                                 "PESO_PRE",        "ACESSO_VASCULAR", "DIALISADOR",     "TEMPERATURA",
                                 "IMPRESSO",        "DURACAO_HD",    "SINAIS_VITAIS",    "UE_TOTAL",
                                 "UF_EFETIVA"};
    for (const char* c : lista)
        Grid->addColumn(QString::fromLatin1(c), QString::fromLatin1(c));
    PintaLinhaGrid(*Grid);
}

void TPRESCR_HEMOD::updateButtons()
{
    ui::EntryForm::updateButtons();
    // Imprimir stays null until the constructor makes it, so a call that comes earlier ends after
    // the base part.
    if (!Imprimir)
        return;
    const bool navegando = Prescricao->state() == db::State::Browse;
    // Printing and copying both work from the saved current row, so they need a row and no insert
    // or edit under way. Both click handlers repeat this test.
    const bool comLinha = navegando && !Prescricao->isEmpty();
    Imprimir->setEnabled(comLinha);
    Copiar->setEnabled(comLinha);
}

// The base starts the new row first, then the focus goes to the first parameter; value() gives
// null if that control was not built.
void TPRESCR_HEMOD::include()
{
    ui::EntryForm::include();
    if (QWidget* w = Campos.value(QStringLiteral("ACESSO_VASCULAR")))
        w->setFocus();
}

void TPRESCR_HEMOD::LeDireitos()
{
    // The prescription program's own rights, read now: the shared rights row may stand
    // on whichever program was looked up last.
    const DireitosPrograma d = DireitosDoPrograma(QString::fromUtf8(TituloNotaMed));
    setRights(d.incluir, d.alterar, d.excluir);
}

void TPRESCR_HEMOD::Reabre()
{
    // The dataset is closed before the parameter changes, so that open runs the query again for
    // the new attendance.
    Prescricao->close();
    Prescricao->param(QStringLiteral("CODIGOCPS")).setValue(NumeroCPS.toInt());
    Prescricao->open();
    updateButtons();
}

// Gives null before the first Abre and after the window has been destroyed, so callers must test
// it.
TPRESCR_HEMOD* TPRESCR_HEMOD::Instancia()
{
    return WS_UNIDADE::instanciaHemo();
}

TPRESCR_HEMOD& TPRESCR_HEMOD::Abre(QWidget* dono, int codigocps)
{
    QPointer<TPRESCR_HEMOD>& janela = WS_UNIDADE::instanciaHemo();
    if (!janela)
        janela = new TPRESCR_HEMOD(dono);
    // A row still being inserted or edited belongs to the previous attendance, so it is dropped
    // before NumeroCPS changes and the list is reopened.
    if (janela->Prescricao->state() == db::State::Edit || janela->Prescricao->state() == db::State::Insert)
        janela->Prescricao->cancel();
    janela->NumeroCPS = QString::number(codigocps);
    janela->LeDireitos();
    janela->Reabre();
    janela->show();
    janela->raise();
    return *janela;
}

// The copy is made by the server with INSERT ... SELECT and does not pass through the dataset.
// afterInsert and beforePost therefore do not run, and the statement itself has to supply the
// placeholder key and the first stamp.
void TPRESCR_HEMOD::CopiarClick()
{
    namespace d = WS_UNIDADE;
    if (Prescricao->state() != db::State::Browse || Prescricao->isEmpty())
        return;
    // One list serves both the target and the source columns, so each value lands in the column it
    // came from. DATA is among them, so the copy keeps the moment of the prescription it was made
    // from.
    QStringList copiadas{QStringLiteral("DATA"), QStringLiteral("CODIGOCPS"), QStringLiteral("CONTEUDO"),
                         QStringLiteral("IMPRESSO")};
    for (const d::ColunaHemo& c : d::ColunasHemo)
        copiadas << QString::fromLatin1(c.nome);
    const QString lista = copiadas.join(QStringLiteral(", "));
    db::Statement q(*Prescricao->database(), Prescricao->transaction());
    // A parameter standing alone in a select list gives the server no column to take its type
    // from, so the casts state it.
    q.setSql(QStringLiteral("INSERT INTO PRESCRICAOHEMOD (INDICE, ") + lista + QStringLiteral(", USER1, DATAUSER1)\n") +
             QStringLiteral("SELECT ") + QString::number(d::ChaveProvisoria) + QStringLiteral(", ") + lista +
             QStringLiteral(", CAST(:USER1 AS INTEGER), CAST(:DATAUSER1 AS TIMESTAMP) FROM PRESCRICAOHEMOD WHERE INDICE = :INDICE"));
    q.param(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    // The copy is stamped with the day at midnight, unlike antesDeGravar, which stores the time as
    // well.
    q.param(QStringLiteral("DATAUSER1")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    q.param(QStringLiteral("INDICE")).setValue(Prescricao->field(QStringLiteral("INDICE")).value());
    q.execute();
    q.close();
    // The list is read in the same transaction as the insert, so the new row is visible to it
    // before the commit.
    Reabre();
    Prescricao->transaction()->commitWork();
    Prescricao->first();
}

void TPRESCR_HEMOD::criaImpressos()
{
    if (!FichaHemo)
        FichaHemo = new TFicha_Hemo;
    if (!FichaHemo2)
        FichaHemo2 = new TFicha_Hemo2;
}

void TPRESCR_HEMOD::ImprimirClick()
{
    if (Prescricao->state() != db::State::Browse || Prescricao->isEmpty())
        return;
    criaImpressos();
    const QString cps = Prescricao->field(QStringLiteral("CODIGOCPS")).asString();
    FichaHemo->varcps = cps;
    FichaHemo2->varcps = cps;
    // The sheets find their data differently: the first by the row's key, the second by the
    // attendance and the row's date and time.
    FichaHemo->indice = Prescricao->field(QStringLiteral("INDICE")).asInteger();
    FichaHemo2->momento = Prescricao->field(QStringLiteral("DATA")).asDateTime();
    if (DiretoImpressora->isChecked()) {
        FichaHemo->print();
        return;
    }
    report::CompositeReport& composto = FichaHemo->Composto;
    // The handler is set again on each preview and adds the pages in printing order. It captures
    // this and reads the sheets when called, so they must exist by then, which criaImpressos
    // ensures.
    composto.onAddReports = [this](report::CompositeReport& c) {
        c.add(*FichaHemo);
        c.add(*FichaHemo2);
    };
    composto.preview();
}
