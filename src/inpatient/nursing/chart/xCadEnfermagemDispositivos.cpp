// "Ctrl de Dispositivos/Hemodiálise": the devices in use by the attendance with the moment
// each is due for change and when it was changed, the haemodialysis sheet, and the
// hospital's device catalogue with each device's change interval.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xRelControleDispositivo.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xColunasGrade.h"
#include "inpatient/nursing/xRegrasControleEnf.h"
#include "inpatient/nursing/xRegrasEvolucao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// F1 on the device columns opens the device lookup.
class VigiaDispositivo : public QObject {
public:
    // The grid is passed as parent and destroys this filter with itself. The chart is held by
    // reference and must therefore outlive the grid.
    VigiaDispositivo(TCad_Enfermagem& carta, QObject* pai) : QObject(pai), carta_(carta) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // Acts on the release of F1, not the press; other events go on to the grid untouched.
        if (e->type() != QEvent::KeyRelease || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1)
            return false;
        auto* grade = qobject_cast<ui::DBGrid*>(alvo);
        const QString campo = grade && grade->selectedColumn() ? grade->selectedColumn()->fieldName : QString();
        if (campo == QLatin1String("DISPOSITIVO") || campo == QLatin1String("DISPOSITIVO_DESCR")) {
            // The lookup can end in an exception, for instance when the author check refuses the
            // edit. It is caught here because Qt does not support exceptions leaving an event
            // handler.
            ui::guarded([&] { carta_.EscolheDispositivo(); });
            return true;
        }
        return false;
    }

private:
    TCad_Enfermagem& carta_;
};

// The edit "Data Troca Dispositivo" makes is the one any user may make.
bool registrandoTroca = false;

}  // namespace WS_UNIDADE
}  // namespace

// Lets the call return only when the logged-in user is the one in USER1; a row with no author
// recorded is refused as well. Otherwise it shows who is trying and who wrote the row, then
// throws. Used as the beforeEdit and beforeDelete handler, it has to throw: a plain return would
// let the operation go ahead.
void TCad_Enfermagem::RecusaSeNaoAutor(db::DataSet& ds)
{
    const QVariant autor = ds.field(QStringLiteral("USER1")).value();
    if (!autor.isNull() && autor.toInt() == dados_.UsuarioLogado())
        return;
    // The author's name is needed only for the message, so it is queried after the check has
    // failed, and stays empty for a row without an author.
    const QString nome = autor.isNull() ? QString()
                                        : db::scalar(*ds.database(),
                                                     QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                                     {{"CODIGO", autor}}, ds.transaction())
                                              .toString()
                                              .trimmed();
    // The user's name also falls back to empty when the Vendedor dataset is missing, closed or has
    // no row.
    const QString usuario = dados_.Vendedor && dados_.Vendedor->active() && !dados_.Vendedor->isEmpty()
                                ? dados_.Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed()
                                : QString();
    ui::Dialogs::information(AvisoAutorEvolucao(usuario, nome, OperacaoEvolucao::Editar));
    throw db::Abort();
}

namespace {

// The user who typed a row, and afterwards the one who changed it last.
void carimbaUsuarios(db::DataSet& ds, TDados& dados)
{
    // The test is on USER1 being null, not on the dataset's state. If user 7 stores a new control
    // row, USER1 becomes 7; a later post by user 9 leaves it at 7 and puts 9 in USER2.
    // RecusaSeNaoAutor relies on USER1 staying put, since it compares the user with that column.
    ds.beforePost = [&dados](db::DataSet& r) {
        if (r.field(QStringLiteral("USER1")).isNull())
            r.field(QStringLiteral("USER1")).setValue(dados.UsuarioLogado());
        else
            r.field(QStringLiteral("USER2")).setValue(dados.UsuarioLogado());
    };
}

// After a post or a delete the list is committed and read again, standing on the row it
// stood on, and then `depois` runs.
void releNaMesmaLinha(db::DataSet& ds, std::function<void()> depois)
{
    // The same steps serve both events. The follow-up is copied into the lambda, because the
    // handlers run long after this function has returned.
    auto passo = [depois](db::DataSet& r) {
        // A key handed back by the database for the row just written takes precedence over the one
        // in the current row. Both are read before the close, after which there is no row to ask;
        // an empty list gives null and the locate is skipped.
        const QVariant chave = r.returnedValues().value(
            QStringLiteral("INDICE"), r.isEmpty() ? QVariant() : r.field(QStringLiteral("INDICE")).value());
        // The commit comes before the reopening, so the list is read back after the write has been
        // made permanent.
        r.transaction()->commitWork();
        r.close();
        r.open();
        if (!chave.isNull())
            r.locate(QStringLiteral("INDICE"), chave);
        // Runs last, when the write is committed and the list is open on its row again; an empty
        // function means there is nothing further to refresh.
        if (depois)
            depois();
    };
    ds.afterPost = passo;
    ds.afterDelete = passo;
}

// A page of the devices tab, laid out top to bottom.
QWidget* paginaDispositivos(QTabWidget* abas, const char* objeto, const QString& legenda)
{
    auto* p = new QWidget(abas);
    p->setObjectName(QString::fromLatin1(objeto));
    // Constructed with the page as parent, the layout installs itself on it; gradeComObservacoes
    // later adds its widgets through p->layout() and would find null without this.
    new QVBoxLayout(p);
    abas->addTab(p, legenda);
    return p;
}

// A page's grid over its list, with the observations of the row below it.
ui::DBGrid* gradeComObservacoes(QWidget* p, const char* objeto, db::DataSource* fonte,
                                std::initializer_list<ColunaGradeEnf> colunas, const char* memo)
{
    auto* g = new ui::DBGrid(fonte, p);
    g->setObjectName(QString::fromLatin1(objeto));
    AdicionaColunasEnf(*g, colunas);
    p->layout()->addWidget(g);
    p->layout()->addWidget(new QLabel(QStringLiteral("Observações"), p));
    // Grid and memo share one data source, so the memo follows the row current in the grid and
    // edits that same row.
    auto* m = new ui::DBMemo(fonte, QString::fromLatin1(memo), p);
    m->setObjectName(QStringLiteral("Memo_") + QString::fromLatin1(objeto));
    m->setMaximumHeight(90);
    p->layout()->addWidget(m);
    return g;
}

}  // namespace

// The order matters: the three datasets and their data sources must exist before the pages, whose
// grids and memos take them in their constructors, and the control grid must exist before its
// columns, menu and lookup are wired.
void TCad_Enfermagem::CriaDispositivos()
{
    CriaControleDispositivos();
    CriaFolhaHemodialise();
    CriaCatalogoDispositivos();
    CriaAbaDispositivos();
    LigaGradeControleDispositivos();
    LigaComandosDispositivos();
}

// The devices in use by the attendance, each with the moment it is due for change.
void TCad_Enfermagem::CriaControleDispositivos()
{
    // The three device lists work on the connection and transaction of CPS1. A commit after
    // storing a row therefore commits everything pending in that shared transaction.
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    Ctrl_Dispositivo = new db::DataSet(banco, transacao, this);
    Ctrl_Dispositivo->setObjectName(QStringLiteral("Ctrl_Dispositivo"));
    // Both joins are inner: a control row whose nurse code or device code has no match in its
    // table is not listed. The user's name and the interval come from the joined tables, while
    // setUpdateTable below directs writes to CTRL_DISPOSITIVOS by INDICE.
    Ctrl_Dispositivo->sql().setLines(
        {"SELECT CTRL_DISPOSITIVOS.INDICE, CTRL_DISPOSITIVOS.DATA, CTRL_DISPOSITIVOS.COD_ENF, CTRL_DISPOSITIVOS.USER1, "
         "CTRL_DISPOSITIVOS.USER2, CTRL_DISPOSITIVOS.DATASINC1, CTRL_DISPOSITIVOS.DATASINC2, CTRL_DISPOSITIVOS.CRM, "
         "CTRL_DISPOSITIVOS.CODIGOCPS, CTRL_DISPOSITIVOS.OBSERVENF, CTRL_DISPOSITIVOS.DISPOSITIVO, "
         "CTRL_DISPOSITIVOS.TROCADO, CTRL_DISPOSITIVOS.COD_TROCOU, USUARIOS.A_NOME, USUARIOS.MATRICULA, "
         "DISPOSITIVOS.TROCA, DISPOSITIVOS.DISPOSITIVO AS DISPOSITIVO_DESCR",
         "FROM CTRL_DISPOSITIVOS INNER JOIN USUARIOS ON (CTRL_DISPOSITIVOS.COD_ENF = USUARIOS.CODIGO) "
         "INNER JOIN DISPOSITIVOS ON (CTRL_DISPOSITIVOS.DISPOSITIVO = DISPOSITIVOS.INDICE)",
         "WHERE CTRL_DISPOSITIVOS.CODIGOCPS = :CODIGOCPS", "ORDER BY CTRL_DISPOSITIVOS.INDICE"});
    Ctrl_Dispositivo->setUpdateTable(QStringLiteral("CTRL_DISPOSITIVOS"), QStringLiteral("INDICE"));
    Ctrl_Dispositivo->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CTRL_DISPOSITIVOS"));
    db::DataSet& cd = *Ctrl_Dispositivo;
    db::Field& data = cd.addField(QStringLiteral("DATA"), db::FieldType::DateTime);
    data.required = true;
    data.displayLabel = QStringLiteral("Data Início");
    data.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    db::Field& enfermeiro = cd.addField(QStringLiteral("COD_ENF"), db::FieldType::Integer);
    enfermeiro.displayLabel = QStringLiteral("Cod. Enf.");
    // Copies the nurse's name and registration into the row when the code changes. A code not
    // found is not refused here: it blanks both, so the previous nurse's data does not remain
    // beside the new code.
    enfermeiro.onValidate = [this](db::Field& f) {
        db::Statement q(*Ctrl_Dispositivo->database(), Ctrl_Dispositivo->transaction());
        q.setSql(QStringLiteral("SELECT A_NOME, MATRICULA FROM USUARIOS WHERE CODIGO = :CODIGO"));
        q.param("CODIGO").setValue(f.value());
        q.execute();
        const bool achou = q.next();
        Ctrl_Dispositivo->field(QStringLiteral("A_NOME")).setValue(achou ? q.value(0) : QVariant());
        Ctrl_Dispositivo->field(QStringLiteral("CRM")).setValue(achou ? q.value(1) : QVariant());
    };
    cd.addField(QStringLiteral("CRM"), db::FieldType::Integer).displayLabel = QStringLiteral("COREN");
    cd.addField(QStringLiteral("CODIGOCPS"), db::FieldType::Integer).required = true;
    // A row without its device would vanish from the list once stored.
    db::Field& dispositivo = cd.addField(QStringLiteral("DISPOSITIVO"), db::FieldType::Integer);
    dispositivo.displayLabel = QStringLiteral("Dispositivo");
    dispositivo.required = true;
    // Unlike the nurse code, an unknown device code is refused with a message. An empty code
    // passes this check and is left to the required flag, which concerns the row as a whole.
    dispositivo.onValidate = [this](db::Field& f) {
        if (f.isNull())
            return;
        db::Statement q(*Ctrl_Dispositivo->database(), Ctrl_Dispositivo->transaction());
        q.setSql(QStringLiteral("SELECT DISPOSITIVO, TROCA FROM DISPOSITIVOS WHERE INDICE = :INDICE"));
        q.param("INDICE").setValue(f.asInteger());
        q.execute();
        if (!q.next())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Dispositivo não encontrado"));
        // The query result fills the description and the interval in the row being typed, so both
        // show before the list is read again with its joins.
        Ctrl_Dispositivo->field(QStringLiteral("DISPOSITIVO_DESCR")).setValue(q.value(0));
        if (!q.value(1).toString().trimmed().isEmpty())
            Ctrl_Dispositivo->field(QStringLiteral("TROCA")).setValue(q.value(1));
    };
    cd.addField(QStringLiteral("TROCA"), db::FieldType::String, 150).displayLabel = QStringLiteral("Tempo Troca(hrs)");
    db::Field& trocado = cd.addField(QStringLiteral("TROCADO"), db::FieldType::DateTime);
    trocado.displayLabel = QStringLiteral("Troca em:");
    trocado.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    db::Field& devido = cd.addField(QStringLiteral("DEVETROCAR"), db::FieldType::DateTime, 0, db::FieldKind::Calculated);
    devido.displayLabel = QStringLiteral("Deve ser Trocado:");
    devido.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // The due moment is worked out from the start and the interval and is not stored, so it
    // follows a change of either. When TrocaDispositivo yields no moment the column is left null
    // and shows nothing.
    cd.onCalcFields = [](db::DataSet& r) {
        const std::optional<QDateTime> devida = TrocaDispositivo(r.field(QStringLiteral("DATA")).asDateTime(),
                                                                  r.field(QStringLiteral("TROCA")).asString());
        r.field(QStringLiteral("DEVETROCAR")).setValue(devida ? QVariant(*devida) : QVariant());
    };
    // Supplies the required attendance and start, and proposes the logged-in user as the nurse.
    // The start can still be corrected in the grid before storing.
    cd.afterInsert = [this](db::DataSet& r) {
        const QDateTime agora = QDateTime::currentDateTime();
        r.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        r.field(QStringLiteral("COD_ENF")).setValue(dados_.UsuarioLogado());
        r.field(QStringLiteral("DATA")).setValue(agora);
        r.field(QStringLiteral("DATASINC1")).setValue(agora);
    };
    // Changing a row is reserved to its author, except while DataTrocaDispositivoClick is opening
    // the edit. The delete handler below has no such exception.
    cd.beforeEdit = [this](db::DataSet& r) {
        if (!WS_UNIDADE::registrandoTroca)
            RecusaSeNaoAutor(r);
    };
    cd.beforeDelete = [this](db::DataSet& r) { RecusaSeNaoAutor(r); };
    carimbaUsuarios(cd, dados_);
    // No follow-up is given: storing a control row refreshes this list alone, whereas the
    // haemodialysis and catalogue lists also filter the evolution again.
    releNaMesmaLinha(cd, {});
    xCtrl_Dispositivo = new db::DataSource(Ctrl_Dispositivo, this);
}

// The haemodialysis sheet of the attendance, item by item.
void TCad_Enfermagem::CriaFolhaHemodialise()
{
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    // The lambda captures the chart and not the filter values, so it applies whatever filter is in
    // force when a row is stored, not the one set when the page was built.
    const auto refazEvolucao = [this] { FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_); };
    Ctrl_Hemodialise = new db::DataSet(banco, transacao, this);
    Ctrl_Hemodialise->setObjectName(QStringLiteral("Ctrl_Hemodialise"));
    Ctrl_Hemodialise->sql().setLines(
        {"SELECT CTRL_HEMODIALISE.*, USUARIOS.A_NOME, USUARIOS.MATRICULA",
         "FROM CTRL_HEMODIALISE INNER JOIN USUARIOS ON (CTRL_HEMODIALISE.COD_ENF = USUARIOS.CODIGO)",
         "WHERE CTRL_HEMODIALISE.CODIGOCPS = :CODIGOCPS", "ORDER BY CTRL_HEMODIALISE.DATA"});
    Ctrl_Hemodialise->setUpdateTable(QStringLiteral("CTRL_HEMODIALISE"), QStringLiteral("INDICE"));
    Ctrl_Hemodialise->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CTRL_HEMODIALISE"));
    db::DataSet& hd = *Ctrl_Hemodialise;
    hd.addField(QStringLiteral("DATA"), db::FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // Works like the nurse code of the control list, with one difference in the last step: name
    // and MATRICULA are overwritten even with null, while CONSELHO is replaced only by a
    // registration that is not blank.
    hd.addField(QStringLiteral("COD_ENF"), db::FieldType::Integer).onValidate = [this](db::Field& f) {
        db::Statement q(*Ctrl_Hemodialise->database(), Ctrl_Hemodialise->transaction());
        q.setSql(QStringLiteral("SELECT A_NOME, MATRICULA FROM USUARIOS WHERE CODIGO = :CODIGO"));
        q.param("CODIGO").setValue(f.value());
        q.execute();
        const bool achou = q.next();
        Ctrl_Hemodialise->field(QStringLiteral("A_NOME")).setValue(achou ? q.value(0) : QVariant());
        Ctrl_Hemodialise->field(QStringLiteral("MATRICULA")).setValue(achou ? q.value(1) : QVariant());
        if (achou && !q.value(1).toString().trimmed().isEmpty())
            Ctrl_Hemodialise->field(QStringLiteral("CONSELHO")).setValue(q.value(1));
    };
    // Sets the attendance the list is filtered by; a row stored without it would not come back
    // when the list is read again.
    hd.afterInsert = [this](db::DataSet& r) {
        const QDateTime agora = QDateTime::currentDateTime();
        r.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        r.field(QStringLiteral("COD_ENF")).setValue(dados_.UsuarioLogado());
        r.field(QStringLiteral("DATA")).setValue(agora);
        r.field(QStringLiteral("DATASINC1")).setValue(agora);
    };
    // The author check applies to both editing and deleting here, without the exception the
    // control list makes for the change of a device.
    hd.beforeEdit = [this](db::DataSet& r) { RecusaSeNaoAutor(r); };
    hd.beforeDelete = [this](db::DataSet& r) { RecusaSeNaoAutor(r); };
    carimbaUsuarios(hd, dados_);
    releNaMesmaLinha(hd, refazEvolucao);
    xCtrl_Hemodialise = new db::DataSource(Ctrl_Hemodialise, this);
}

// The hospital's device catalogue with each device's change interval.
void TCad_Enfermagem::CriaCatalogoDispositivos()
{
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    const auto refazEvolucao = [this] { FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_); };
    Dispositivos = new db::DataSet(banco, transacao, this);
    Dispositivos->setObjectName(QStringLiteral("Dispositivos"));
    // Rows numbered zero or below are kept out of this page. The device lookup made while typing a
    // control row has no such condition.
    Dispositivos->sql().setLines({"SELECT * FROM DISPOSITIVOS", "WHERE INDICE > 0", "ORDER BY INDICE"});
    Dispositivos->setUpdateTable(QStringLiteral("DISPOSITIVOS"), QStringLiteral("INDICE"));
    Dispositivos->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_DISPOSITIVOS"));
    db::DataSet& ct = *Dispositivos;
    // The key is shown as the code of the device; it is what the control list stores in its own
    // DISPOSITIVO column.
    ct.addField(QStringLiteral("INDICE"), db::FieldType::Integer).displayLabel = QStringLiteral("Cod.");
    db::Field& nome = ct.addField(QStringLiteral("DISPOSITIVO"), db::FieldType::String, 150);
    nome.required = true;
    nome.displayLabel = QStringLiteral("Dispositivo");
    ct.addField(QStringLiteral("TROCA"), db::FieldType::String, 150).displayLabel = QStringLiteral("Prazo de Troca");
    // The author is set as soon as the row is inserted, while in the other two lists beforePost
    // fills it. No author check is attached to the catalogue here.
    ct.afterInsert = [this](db::DataSet& r) {
        r.field(QStringLiteral("DATASINC1")).setValue(QDateTime::currentDateTime());
        r.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    };
    carimbaUsuarios(ct, dados_);
    // Storing or deleting a catalogue row commits, reads the list again and filters the evolution.
    // It does not reopen the control list, which shows new intervals the next time it is read.
    releNaMesmaLinha(ct, refazEvolucao);
    xDispositivos = new db::DataSource(Dispositivos, this);
}

// The tab's three pages, each a grid with the row's observations.
void TCad_Enfermagem::CriaAbaDispositivos()
{
    // The inner tabs go into the layout the devices tab already has; that layout must exist before
    // this runs.
    d_->PageControlDispositivos = new QTabWidget(d_->CtrlDispositivo);
    d_->PageControlDispositivos->setObjectName(QStringLiteral("PageControlDispositivos"));
    d_->CtrlDispositivo->layout()->addWidget(d_->PageControlDispositivos);
    d_->TabCtrlControle = paginaDispositivos(d_->PageControlDispositivos, "TabCtrlControle", QStringLiteral("Controle"));
    d_->TabFolhaHemodialise =
        paginaDispositivos(d_->PageControlDispositivos, "TabFolhaHemodialise", QStringLiteral("Folha de Hemodiálise"));
    d_->TabCatalogoDispositivos =
        paginaDispositivos(d_->PageControlDispositivos, "TabCatalogoDispositivos", QStringLiteral("Dispositivos"));
    // The last argument names the field of the memo below the grid, which differs by table:
    // OBSERVENF here, OBS for haemodialysis and RECOMENDACOES for the catalogue.
    d_->DBGridCtrlDispositivo =
        gradeComObservacoes(d_->TabCtrlControle, "DBGridCtrlDispositivo", xCtrl_Dispositivo,
              {{"DATA", "Data Início", 110}, {"DISPOSITIVO", "Cód.", 50}, {"DISPOSITIVO_DESCR", "Dispositivo", 220},
               {"TROCA", "Tempo Troca(hrs)", 90}, {"DEVETROCAR", "Deve ser Trocado:", 110}, {"TROCADO", "Troca em:", 110},
               {"COD_ENF", "Cod. Enf.", 60}, {"A_NOME", "Nome Enfermeiro(a)", 180}, {"CRM", "COREN", 70}},
              "OBSERVENF");
    d_->DBGridHemodialise = gradeComObservacoes(d_->TabFolhaHemodialise, "DBGridHemodialise", xCtrl_Hemodialise,
                              {{"DATA", "Data", 110}, {"ITEM", "Item", 220}, {"QTDE", "Qtde.", 70},
                               {"COD_ENF", "Cod. Enfª", 60}, {"A_NOME", "Nome Enfermeiro(a)", 180}, {"CONSELHO", "COREN", 70}},
                              "OBS");
    // Columns are addressed by position in the list just above: 1 is ITEM and, further down, 4 is
    // A_NOME. Inserting or moving a column there means changing these numbers too.
    d_->DBGridHemodialise->columns().at(1)->pickList = {
        QStringLiteral("KIT PARA HEMOFILTRAÇÃO"), QStringLiteral("SOLUÇÃO DE LACTASOL"), QStringLiteral("FLUXO DE DIALISADO"),
        QStringLiteral("FLUXO DE SANGUE"), QStringLiteral("HEPARINIZAÇÃO"), QStringLiteral("ULTRAFILTRAÇÃO"),
        QStringLiteral("FLASH"), QStringLiteral("SOLUÇÃO DE REPOSIÇÃO"), QStringLiteral("SORO FISIOLÓGICO 0,9 % 1000ML"),
        QStringLiteral("SORO FISIOLÓGICO 0,9 % 500ML"), QStringLiteral("SOLUÇÃO DE HEPARINA")};
    d_->DBGridHemodialise->columns().at(4)->readOnly = true;
    d_->DBGridDispositivos = gradeComObservacoes(d_->TabCatalogoDispositivos, "DBGridDispositivos", xDispositivos,
                               {{"INDICE", "Cod.", 50}, {"DISPOSITIVO", "Dispositivo", 260}, {"TROCA", "Prazo de Troca(Horas)", 120}},
                               "RECOMENDACOES");
    // Position 0 is INDICE, the key filled from the generator and therefore not typed.
    d_->DBGridDispositivos->columns().at(0)->readOnly = true;
}

// The control grid's computed columns read only, the device lookup on F1 and a double
// click, and its menu of the change's moment.
void TCad_Enfermagem::LigaGradeControleDispositivos()
{
    // Here the columns are matched by name, so their order is free. What remains open to typing is
    // the start, the device code and the nurse code; TROCADO is closed because the menu commands
    // write it together with COD_TROCOU.
    for (auto& c : d_->DBGridCtrlDispositivo->columns())
        if (QStringList{"DISPOSITIVO_DESCR", "TROCA", "DEVETROCAR", "TROCADO", "A_NOME", "CRM"}.contains(c->fieldName))
            c->readOnly = true;
    d_->DBGridCtrlDispositivo->installEventFilter(new WS_UNIDADE::VigiaDispositivo(*this, d_->DBGridCtrlDispositivo));
    // A double click elsewhere in the row does nothing, which leaves the other columns free for
    // ordinary editing.
    d_->DBGridCtrlDispositivo->onDblClick = [this](ui::DBGrid& g) {
        const QString campo = g.selectedColumn() ? g.selectedColumn()->fieldName : QString();
        if (campo == QLatin1String("DISPOSITIVO") || campo == QLatin1String("DISPOSITIVO_DESCR"))
            EscolheDispositivo();
    };
    d_->DataTrocaDispositivo = new QAction(QStringLiteral("Data Troca Dispositivo"), d_->DBGridCtrlDispositivo);
    d_->LimparDataHora = new QAction(QStringLiteral("Limpar Data e Hora"), d_->DBGridCtrlDispositivo);
    d_->PopupDispositivo = new QMenu(d_->DBGridCtrlDispositivo);
    d_->PopupDispositivo->addAction(d_->DataTrocaDispositivo);
    d_->PopupDispositivo->addAction(d_->LimparDataHora);
    d_->DBGridCtrlDispositivo->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the grid, the signal's position is relative to the viewport, so
    // the viewport does the conversion to screen coordinates; converting from the grid itself
    // would shift the menu by the headers.
    connect(d_->DBGridCtrlDispositivo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { d_->PopupDispositivo->popup(d_->DBGridCtrlDispositivo->viewport()->mapToGlobal(p)); });
    ui::connect(d_->DataTrocaDispositivo, &QAction::triggered, this, [this] { DataTrocaDispositivoClick(); });
    ui::connect(d_->LimparDataHora, &QAction::triggered, this, [this] { LimparDataHoraClick(); });
}

// The print of the devices and the bar's "Confirmar" and "Cancelar" on the control rows.
void TCad_Enfermagem::LigaComandosDispositivos()
{
    d_->BtnControleDispositivos->setEnabled(true);
    ui::connect(d_->BtnControleDispositivos, &QPushButton::clicked, this, [this] { BtnControleDispositivosClick(); });
    AcoesBarraEnfermagem acoes;
    // Both actions test for a pending insert or edit first, so pressing a button with nothing
    // being written has no effect.
    acoes.Confirmar = [this] {
        if (Ctrl_Dispositivo->state() == db::State::Insert || Ctrl_Dispositivo->state() == db::State::Edit)
            Ctrl_Dispositivo->post();
    };
    acoes.Cancelar = [this] {
        if (Ctrl_Dispositivo->state() == db::State::Insert || Ctrl_Dispositivo->state() == db::State::Edit)
            Ctrl_Dispositivo->cancel();
    };
    // The actions are registered for the devices tab as a whole, and they act on the control rows
    // whichever inner page is in front.
    DefineAcoesAba(d_->CtrlDispositivo, acoes);
}

// Reads the three lists again for the current attendance. The first two are closed before the
// parameter is set, so that open() runs with the new value; the catalogue is common to all
// attendances and takes no parameter.
void TCad_Enfermagem::AbreDispositivos()
{
    for (db::DataSet* ds : {Ctrl_Dispositivo, Ctrl_Hemodialise}) {
        ds->close();
        ds->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        ds->open();
    }
    Dispositivos->close();
    Dispositivos->open();
}

// Records the present moment and the logged-in user as the change of the current device, and
// stores the row at once. The post stamps USER2 when the row already has an author, then commits
// and returns to the same row.
void TCad_Enfermagem::DataTrocaDispositivoClick()
{
    db::DataSet& cd = *Ctrl_Dispositivo;
    if (!cd.active() || cd.isEmpty())
        return;
    // A row already being written needs no new edit; the values typed so far are stored together
    // with the change.
    if (cd.state() == db::State::Browse) {
        bool& troca = WS_UNIDADE::registrandoTroca;
        // The flag is up just for the call to edit(), because beforeEdit runs inside it and is the
        // one place that reads it.
        troca = true;
        try {
            cd.edit();
        } catch (...) {
            // Without this reset an edit that failed would leave the flag up, and from then on the
            // author check would be skipped for all edits of control rows.
            troca = false;
            throw;
        }
        troca = false;
    }
    cd.field(QStringLiteral("TROCADO")).setValue(QDateTime::currentDateTime());
    cd.field(QStringLiteral("COD_TROCOU")).setValue(dados_.UsuarioLogado());
    cd.post();
}

// Opens the edit without raising the flag, so from Browse only the row's author can clear the
// moment; for anyone else edit() throws and nothing below it runs.
void TCad_Enfermagem::LimparDataHoraClick()
{
    db::DataSet& cd = *Ctrl_Dispositivo;
    if (!cd.active() || cd.isEmpty())
        return;
    if (cd.state() == db::State::Browse)
        cd.edit();
    cd.field(QStringLiteral("TROCADO")).clear();
    // The code is not cleared along with the moment: it now names the user who cleared it.
    cd.field(QStringLiteral("COD_TROCOU")).setValue(dados_.UsuarioLogado());
    cd.post();
}

// Serves both F1 and the double click. Unlike the diagnosis lookup, it stores the row as soon as a
// device is chosen.
void TCad_Enfermagem::EscolheDispositivo()
{
    // The call's result is not used: the next line counts on CriaConsulta having set Consulta.
    if (!Consulta)
        CriaConsulta();
    // Any answer other than 1 leaves the row untouched and does not even put it in edit.
    if (Consulta->ShowDispositivo() != 1)
        return;
    db::DataSet& cd = *Ctrl_Dispositivo;
    // On an empty list a new row is started, with the defaults of afterInsert. On an existing row
    // edit() brings in the author check, so another user's row is refused after the device has
    // been picked.
    if (cd.state() == db::State::Browse) {
        if (cd.isEmpty())
            cd.append();
        else
            cd.edit();
    }
    // The code is set before the post because the column is required. Its validation brings in the
    // description and the interval.
    cd.field(QStringLiteral("DISPOSITIVO")).setValue(Consulta->Dispositivo());
    cd.post();
}

void TCad_Enfermagem::BtnControleDispositivosClick()
{
    // The report is created on first use and kept for later previews, so what varies has to be set
    // again before each one.
    if (!d_->RelControleDispositivo) {
        d_->RelControleDispositivo = new TRelControleDispositivo();
        // The report has no parent, so it is deleted when the chart goes. The pointer is captured
        // by value because destroyed is emitted from the QObject destructor, when the chart's own
        // members no longer exist.
        connect(this, &QObject::destroyed, [r = d_->RelControleDispositivo] { delete r; });
    }
    d_->RelControleDispositivo->CODIGOCPS = CodigoCPS();
    // Reset to a null moment at each preview, so a value left from an earlier one is not carried
    // over.
    d_->RelControleDispositivo->Agora = QDateTime();
    d_->RelControleDispositivo->preview();
}
