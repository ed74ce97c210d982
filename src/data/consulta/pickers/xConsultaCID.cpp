/*
 * Runs the dialog that picks a CID code from three tabs: the general table, the favourites of the
 * user and the protocols of a code. ShowCid10 fills the general list and runs the dialog; CID10
 * then returns the code of the row current on the visible tab. A change of tab opens the list it
 * shows, and the protocols take their code from the current row of CID. Favourites can be edited,
 * and CIDProfCID10Validate looks their code up in the table. One window is shared through the
 * global ConsultaCID.
 */
#include "data/consulta/pickers/xConsultaCID.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TConsultaCID* ConsultaCID = nullptr;

TConsultaCID* CriaConsultaCID(QWidget* parent)
{
    // An existing window is returned with the state of its last use, and `parent` is then ignored.
    if (!ConsultaCID)
        ConsultaCID = new TConsultaCID(parent);
    return ConsultaCID;
}

void DestroiConsultaCID()
{
    delete ConsultaCID;
}

namespace {

const QString selecaoCid = QStringLiteral("SELECT FIRST 200 CID10, DESCR, RESTRSEXO, TRATAMENTO FROM CID");
// Takes DESCRICAO, or DESCR where that is null or empty. The final '' keeps the expression from
// being null, as it would be for a favourite whose code has no row in CID; a null would fail the
// comparison with the search text and drop the row.
const QString descricaoPreferida = QStringLiteral("COALESCE(NULLIF(CID.DESCRICAO, ''), CID.DESCR, '')");

void pintaAlternado(ui::DBGrid& grade)
{
    grade.setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        // Rows 0, 2, 4 and so on are tinted, the first one included. Black text is set with the
        // tint, whatever the palette says.
        if ((linha + 1) % 2 == 1) {
            estilo.background = QColor::fromRgb(0xDF, 0xEF, 0xF7);   // 16248543 in the form's BGR notation
            estilo.foreground = Qt::black;
        }
    });
}

}  // namespace

TConsultaCID::TConsultaCID(QWidget* parent) : TConsultaEspecializada(parent, nullptr, 100)
{
    setObjectName(QStringLiteral("ConsultaCID"));
    setWindowTitle(QStringLiteral("Consulta por CID"));
    resize(820, 560);
    EscFecha = false;
    BitBtn1->setText(QStringLiteral("&Selecionar"));
    BitBtn2->setText(QStringLiteral("&Fechar sem Escolher"));
    BotaoFavorito = new QPushButton(this);
    BotaoFavorito->setObjectName(QStringLiteral("BotaoFavorito"));
    BotaoFavorito->setAutoDefault(false);
    rodape->insertWidget(1, BotaoFavorito);

    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    CID = new db::DataSet(banco, transacao, this);
    CID->setObjectName(QStringLiteral("CID"));
    CIDProf = new db::DataSet(banco, transacao, this);
    CIDProf->setObjectName(QStringLiteral("CIDProf"));
    ProtocolosCid = new db::DataSet(banco, transacao, this);
    ProtocolosCid->setObjectName(QStringLiteral("Protocolos"));
    DataSource->setDataSet(CID);
    DataSource2 = new db::DataSource(CIDProf, this);
    DataSource3 = new db::DataSource(ProtocolosCid, this);

    // The three lists, each on its tab.
    corpo->removeWidget(DBGrid1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 40px; }"));
    DBGrid1->setRowSelect(true);
    DBGrid2 = new ui::DBGrid(DataSource2, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->allowAppend = false;
    DBGrid3 = new ui::DBGrid(DataSource3, this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->allowAppend = false;
    DBGrid3->setGridReadOnly(true);
    DBGrid3->setEditingEnabled(false);
    // The tabs must be added in the order of Geral, Prediletos and Protocolos, since currentIndex
    // is compared with these values throughout.
    PageControl1->addTab(DBGrid1, QStringLiteral("CID Geral"));
    PageControl1->addTab(DBGrid2, QStringLiteral("Cid Prediletos"));
    PageControl1->addTab(DBGrid3, QStringLiteral("Protocolos do Cid"));
    corpo->addWidget(PageControl1, 1);
    for (ui::DBGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        pintaAlternado(*g);
    DBGrid2->onDblClick = [this](ui::DBGrid&) { BitBtn1Click(); };
    DBGrid3->onDblClick = [this](ui::DBGrid&) { BitBtn1Click(); };

    montaCid();
    montaFavoritos();
    montaProtocolos();

    TeclaInicial.clear();
    BotaoFavorito->setText(QStringLiteral("Adiciona o CID ao\nmeus Favoritos"));
    PageControl1->setCurrentIndex(Geral);
    if (Dados && Dados->Cid10 && !Dados->Cid10->active())
        Dados->Cid10->open();

    ui::connect(BotaoFavorito, &QPushButton::clicked, this, [this] { BotaoFavoritoClick(); });
    // Connected last, because adding the first tab already emits currentChanged, and
    // PageControl1Change would then run before the queries are set up.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

TConsultaCID::~TConsultaCID()
{
    if (ConsultaCID == this)
        ConsultaCID = nullptr;
}

// Anything but 1 and 3 counts as no restriction: 2, 5 or an empty text gives "Ambos".
QString TConsultaCID::SexoDe(const QString& restricao)
{
    if (restricao == QLatin1String("1"))
        return QStringLiteral("Masculino");
    if (restricao == QLatin1String("3"))
        return QStringLiteral("Feminino");
    return QStringLiteral("Ambos");
}

// Declares the fields only. The SQL comes later from ShowCid10 and Pesquisa, which both select
// through selecaoCid, so a column added here as a data field must be added there too.
void TConsultaCID::montaCid()
{
    using db::FieldType;
    CID->addField(QStringLiteral("CID10"), FieldType::String, 4).displayLabel = QStringLiteral("CID");
    CID->addField(QStringLiteral("DESCR"), FieldType::String, 150).displayLabel = QStringLiteral("Descrição CID-10");
    CID->addField(QStringLiteral("RESTRSEXO"), FieldType::String, 1);
    CID->addField(QStringLiteral("TRATAMENTO"), FieldType::String, 300).displayLabel = QStringLiteral("Observação");
    CID->addField(QStringLiteral("Sexo"), FieldType::String, 10, db::FieldKind::Calculated).displayLabel =
        QStringLiteral("Sexo");
    CID->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("Sexo")).setValue(SexoDe(ds.field(QStringLiteral("RESTRSEXO")).asString()));
    };
}

// Sets up the one list of this window that the user can edit. The query joins CID for the
// description, but the statements that save write to CIDPROF alone.
void TConsultaCID::montaFavoritos()
{
    using db::FieldType;
    // ORDER BY 4 means the fourth column selected, the description; a column put in before it
    // would change the order of the list.
    CIDProf->sql().setLines({QStringLiteral("SELECT CIDPROF.INDICE, CIDPROF.A_MEDICOS, CIDPROF.CID10, ") + descricaoPreferida +
                                 QStringLiteral(" AS DESCR FROM CIDPROF"),
                             QStringLiteral("LEFT JOIN CID ON (CID.CID10 = CIDPROF.CID10)"),
                             QStringLiteral("WHERE CIDPROF.A_MEDICOS = :USUARIO AND ") + descricaoPreferida +
                                 QStringLiteral(" >= CAST(:BUSCA AS VARCHAR(200))"),
                             QStringLiteral("ORDER BY 4")});
    // INDICE is left out of the insert and read back by RETURNING, as the update and the delete
    // find their row by it.
    CIDProf->insertSql().setLines({"INSERT INTO CIDPROF (A_MEDICOS, CID10)", "VALUES (:A_MEDICOS, :CID10)",
                                   "RETURNING INDICE"});
    CIDProf->modifySql().setLines({"UPDATE CIDPROF SET A_MEDICOS = :A_MEDICOS, CID10 = :CID10", "WHERE INDICE = :OLD_INDICE"});
    CIDProf->deleteSql().setLines({"DELETE FROM CIDPROF", "WHERE INDICE = :OLD_INDICE"});
    auto& indice = CIDProf->addField(QStringLiteral("INDICE"), FieldType::Integer);
    indice.visible = false;
    auto& dono = CIDProf->addField(QStringLiteral("A_MEDICOS"), FieldType::Integer);
    dono.required = true;
    dono.visible = false;
    auto& codigo = CIDProf->addField(QStringLiteral("CID10"), FieldType::String, 4);
    codigo.displayLabel = QStringLiteral("CID");
    codigo.required = true;
    // Takes a letter, turned to upper case, two digits and an optional third: j45 becomes J45, and
    // J450 fits as well. The 0 after the first semicolon concerns literals, of which this mask has
    // none.
    codigo.editMask = QStringLiteral(">L009;0;_");
    codigo.onValidate = [this](db::Field& f) { CIDProfCID10Validate(f); };
    CIDProf->addField(QStringLiteral("DESCR"), FieldType::String, 150).displayLabel = QStringLiteral("Descrição CID-10");
    // The owner's column is required but hidden, so the user could not fill it; each new row gets
    // it here.
    CIDProf->afterInsert = [this](db::DataSet& ds) { ds.field(QStringLiteral("A_MEDICOS")).setValue(usuario.toInt()); };
    if (Dados) {
        Dados->RegistraChave(*CIDProf, QStringLiteral("INDICE"));
        CIDProf->afterPost = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
        CIDProf->afterDelete = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    }
    DBGrid2->addColumn(QStringLiteral("CID10"), QStringLiteral("CID"), 60);
    // The description comes from the table: typing over it would be lost at the save.
    DBGrid2->addColumn(QStringLiteral("DESCR"), QStringLiteral("Descrição CID-10"), 520).readOnly = true;
}

// Lists the protocols tied to one code. CIDPROT2 gives no column: its inner join keeps only
// protocols that have rows there, and DISTINCT folds the copies it makes, so a protocol with three
// such rows is listed once and not three times.
void TConsultaCID::montaProtocolos()
{
    ProtocolosCid->sql().setLines({
        "SELECT DISTINCT CIDPROT1.TITULO, CIDPROTAMARRA.CID, CIDPROTAMARRA.PROTOCOLO FROM CIDPROTAMARRA",
        "INNER JOIN CIDPROT1 ON (CIDPROTAMARRA.PROTOCOLO = CIDPROT1.INDICE)",
        "INNER JOIN CIDPROT2 ON (CIDPROT2.CODCIDPROT1 = CIDPROT1.INDICE)",
        "WHERE CIDPROTAMARRA.CID = :CID",
        "ORDER BY CIDPROTAMARRA.CID, CIDPROT1.TITULO",
    });
    DBGrid3->addColumn(QStringLiteral("CID"), QStringLiteral("Cid"), 60);
    DBGrid3->addColumn(QStringLiteral("TITULO"), QStringLiteral("Protocolo"), 520);
}

// Shows the dialog and returns its modal result; the code itself is read afterwards through CID10.
int TConsultaCID::ShowCid10()
{
    CaixaAlta = true;
    // The window outlives a showing, so the old columns must go first; a second call would
    // otherwise show each of the four twice.
    DBGrid1->gridModel()->clearColumns();
    DBGrid1->addColumn(QStringLiteral("CID10"), QStringLiteral("CID"), 50);
    DBGrid1->addColumn(QStringLiteral("DESCR"), QStringLiteral("Descrição CID-10"), 430);
    DBGrid1->addColumn(QStringLiteral("Sexo"), QStringLiteral("Sexo"), 70);
    DBGrid1->addColumn(QStringLiteral("TRATAMENTO"), QStringLiteral("Observação"), 200);
    // A blank sorts before the letters, so this gives the first 200 descriptions in order.
    trocaLista(*CID, {selecaoCid, QStringLiteral("WHERE DESCR >= CAST(:BUSCA AS VARCHAR(200))"), QStringLiteral("ORDER BY DESCR ASC")},
               {{QStringLiteral("BUSCA"), QStringLiteral(" ")}});
    return ui::Modal::exec(*this);
}

void TConsultaCID::FormActivate()
{
    textoInicial(TeclaInicial);
}

void TConsultaCID::aoFechar()
{
    // Takes back what ShowCid10 set, as the same window may be used again.
    CaixaAlta = false;
}

// Answers for the tab that is visible, so it must be read before the tab changes; a closed or
// empty list gives an empty text. On the protocols tab it also stores the number of the protocol
// in `protocolo`, where a null number leaves the earlier value.
QString TConsultaCID::CID10()
{
    switch (PageControl1->currentIndex()) {
    case Prediletos:
        return CIDProf->active() && !CIDProf->isEmpty() ? CIDProf->field(QStringLiteral("CID10")).asString() : QString();
    case Protocolos: {
        if (!ProtocolosCid->active() || ProtocolosCid->isEmpty())
            return {};
        const db::Field& numero = ProtocolosCid->field(QStringLiteral("PROTOCOLO"));
        if (!numero.isNull())
            protocolo = numero.asInteger();
        return ProtocolosCid->field(QStringLiteral("CID")).asString();
    }
    default:
        return CID->active() && !CID->isEmpty() ? CID->field(QStringLiteral("CID10")).asString() : QString();
    }
}

// Moves the cursor to a code: in the general table on its own tab, in the favourites on the other
// two. A closed list is left alone, and a code that is not found is not reported.
void TConsultaCID::setCID10(const QString& codigo)
{
    db::DataSet& lista = PageControl1->currentIndex() == Geral ? *CID : *CIDProf;
    if (lista.active())
        lista.locate(QStringLiteral("CID10"), codigo);
}

void TConsultaCID::CIDProfCID10Validate(db::Field& campo)
{
    // Values that arrive outside an insert or edit are not checked, and a blank code is left to
    // the field's `required`.
    if (CIDProf->state() == db::State::Browse || campo.asString().trimmed().isEmpty())
        return;
    // A dataset of its own, so that the lookup does not move the current row of CID.
    db::DataSet busca(CIDProf->database(), CIDProf->transaction());
    busca.sql().setLines({"SELECT DESCR FROM CID", "WHERE CID10 = :CID10"});
    busca.param(QStringLiteral("CID10")).setValue(campo.asString().trimmed().toUpper());
    busca.open();
    if (busca.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Cid-10 não cadastrado."));
        // The user has already seen the message; the exception breaks off the assignment, and in
        // BotaoFavoritoClick it leads to the cancel.
        throw db::Abort();
    }
    // The description comes from the join only when the list is opened again, so the row being
    // entered gets it here.
    CIDProf->field(QStringLiteral("DESCR")).setValue(busca.field(QStringLiteral("DESCR")).asString());
}

void TConsultaCID::abreFavoritos()
{
    DBGrid2->setUpdatesEnabled(false);
    CIDProf->close();
    CIDProf->param(QStringLiteral("USUARIO")).setValue(usuario.toInt());
    // The search text is a starting point and not a filter on content: D keeps DIABETES and GRIPE
    // but leaves out ASMA.
    CIDProf->param(QStringLiteral("BUSCA")).setValue(SemBrancosFinais(w_Busca->text()));
    CIDProf->open();
    DBGrid2->setUpdatesEnabled(true);
}

// The code is taken from CID when the tab is opened; moving in the general table afterwards does
// not reload this list.
void TConsultaCID::abreProtocolos()
{
    ProtocolosCid->close();
    ProtocolosCid->param(QStringLiteral("CID")).setValue(
        CID->active() && !CID->isEmpty() ? CID->field(QStringLiteral("CID10")).asString() : QString());
    ProtocolosCid->open();
}

void TConsultaCID::Pesquisa()
{
    Busca.Reinicia();
    if (PageControl1->currentIndex() != Geral) {
        abreFavoritos();
        return;
    }
    const QString texto = SemBrancosFinais(w_Busca->text());
    // Finds an exact code or a description that contains the text: j45 becomes the code J45 and
    // the pattern %J45%. Leading blanks are cut for the code only, so " dor" looks for the code
    // DOR but for "% DOR%" in the descriptions, where the blank must match.
    trocaLista(*CID,
               {selecaoCid, QStringLiteral("WHERE CID10 = CAST(:CODIGO AS VARCHAR(200)) OR UPPER(DESCR) LIKE CAST(:BUSCA AS VARCHAR(200))"),
                QStringLiteral("ORDER BY DESCR ASC")},
               {{QStringLiteral("CODIGO"), texto.trimmed().toUpper()},
                {QStringLiteral("BUSCA"), QLatin1Char('%') + texto.toUpper() + QLatin1Char('%')}});
}

void TConsultaCID::PageControl1Change()
{
    switch (PageControl1->currentIndex()) {
    case Prediletos:
        abreFavoritos();
        BotaoFavorito->hide();
        break;
    case Protocolos:
        abreProtocolos();
        break;
    default:
        // Closed favourites are queried afresh when their tab or the button next needs them.
        CIDProf->close();
        BotaoFavorito->show();
    }
}

// Adds a favourite through the dataset and not by a statement of its own, so that afterInsert sets
// the owner and the validation checks the code.
void TConsultaCID::BotaoFavoritoClick()
{
    try {
        // On the general tab the favourites are usually closed, and append needs an open dataset.
        if (!CIDProf->active())
            abreFavoritos();
        CIDProf->append();
        if (PageControl1->currentIndex() == Geral && CID->active() && !CID->isEmpty())
            CIDProf->field(QStringLiteral("CID10")).setValue(CID->field(QStringLiteral("CID10")).asString());
        CIDProf->post();
    } catch (...) {
        // The row begun by append must not stay pending after a failure. The state is tested
        // because the failure may come before append, from opening the list, when there is nothing
        // to cancel.
        if (CIDProf->state() == db::State::Insert || CIDProf->state() == db::State::Edit)
            CIDProf->cancel();
    }
}

bool TConsultaCID::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    // Up and Down move the cursor of CID while the focus stays in the search field, which takes
    // over the description reached; a later Pesquisa would search for that text.
    if (CID->active() && !CID->isEmpty()) {
        event->key() == Qt::Key_Down ? CID->next() : CID->prior();
        escreveBusca(CID->field(QStringLiteral("DESCR")).asString());
    }
    return true;
}
