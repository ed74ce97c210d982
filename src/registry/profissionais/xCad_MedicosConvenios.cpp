// Tab "Convênio": per health plan, what the professional may not attend (MEDICOREST),
// the plans he is accredited with and bills himself (DEFPROF4) and the identity his
// work for a plan is billed under (MEDICOCOBRANCA).
#include "registry/profissionais/xCad_Medicos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/cadastros/xChecaDocumentos.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Feeds and runs the health plan tab with four lists that follow the current professional.
// criaDadosConvenios builds the datasets and sources; ligaRegrasConvenios and criaAbaConvenios
// come after it, as they hook events into those fields and bind grids to those sources. MedicoResp
// and ConvLiberado are two views of the same restrictions, so a change in one leaves the other
// stale until it is reopened. Edits in the grids go through the datasets, while BloquearTodosClick
// writes by SQL in a transaction of its own and then has to refresh both views.
db::DataSet* cria(QObject* dono, const char* nome, const QStringList& linhas)
{
    const TDados::Conexoes& c = Dados->conexoes();
    auto* ds = new db::DataSet(c.Fatura, c.TransFatura, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->sql().setLines(linhas);
    return ds;
}

// The plan must exist; its name is shown beside the code.
void ConvenioValidate(db::Field& f, const char* campoNome)
{
    // A null plan passes, as there is nothing to look up; that the plan is required is declared
    // with the fields.
    if (f.isNull())
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME FROM CONVENIO WHERE CONVENIO = :CONVENIO"));
    q.param(QStringLiteral("CONVENIO")).setValue(f.value());
    q.execute();
    if (!q.next())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Convênio não Cadastrado"));
    const QString nome = q.value(0).toString();
    q.close();
    // The name is cut to the size of the field that shows it, or to 40 characters when that size
    // is 0. findField may give null, and then the name is not shown.
    if (db::Field* mostra = f.dataSet().findField(QString::fromLatin1(campoNome)))
        mostra->setValue(nome.left(mostra->size > 0 ? mostra->size : 40));
}


}  // namespace WS_UNIDADE
}  // namespace

// Needs xMedicos, which supplies :A_MEDICOS to the four queries, so criaDados calls this after
// creating it. Columns marked Juntado come from the joined tables and not from the table named in
// setUpdateTable.
void TCad_Medicos::criaDadosConvenios()
{
    namespace d = WS_UNIDADE;
    using enum db::FieldType;
    using dados::Juntado;
    using dados::Obrigatorio;

    // One row stands for one plan and one TIPO, so a plan blocked for three types shows three
    // times. The inner join hides a restriction whose plan no longer exists, while an unknown or
    // null TIPO still appears, without a description.
    MedicoResp = d::cria(this, "MedicoResp",
                         {QStringLiteral("SELECT MEDICOREST.*, CONVENIO.A_NOME, TIPO.DESCRICAO"),
                          QStringLiteral("FROM MEDICOREST JOIN CONVENIO ON (CONVENIO.CONVENIO = MEDICOREST.CONVENIO)"),
                          QStringLiteral("LEFT JOIN TIPO ON (TIPO.TIPO = MEDICOREST.TIPO)"),
                          QStringLiteral("WHERE MEDICOREST.A_MEDICOS = :A_MEDICOS"),
                          QStringLiteral("ORDER BY CONVENIO.A_NOME, MEDICOREST.TIPO")});
    MedicoResp->setUpdateTable(QStringLiteral("MEDICOREST"), QStringLiteral("INDICE"));
    // BloquearTodosClick draws its keys from this same generator, so rows entered in the grid and
    // rows inserted by SQL do not compete for an INDICE.
    MedicoResp->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_MEDICOREST"));
    MedicoResp->setMasterSource(xMedicos);
    dados::declaraCampos(*MedicoResp, {{"INDICE", Integer, 0, Obrigatorio},
                                       {"A_MEDICOS", Integer, 0, Obrigatorio},
                                       {"CONVENIO", Integer, 0, Obrigatorio},
                                       {"TIPO", Integer},
                                       {"A_NOME", String, 40, Juntado},
                                       {"DESCRICAO", String, 20, Juntado}});
    xMedicoResp = new db::DataSource(MedicoResp, this);

    // A single restriction is enough to take a plan off this list: one that is blocked for TIPO 2
    // alone no longer counts as free. The list is for reading, so it gets no update table and no
    // generator.
    ConvLiberado = d::cria(this, "ConvLiberado",
                           {QStringLiteral("SELECT CONVENIO.CONVENIO, CONVENIO.A_NOME FROM CONVENIO"),
                            QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM MEDICOREST R WHERE R.A_MEDICOS = :A_MEDICOS "
                                           "AND R.CONVENIO = CONVENIO.CONVENIO)"),
                            QStringLiteral("ORDER BY CONVENIO.A_NOME")});
    ConvLiberado->setMasterSource(xMedicos);
    xConvLiberado = new db::DataSource(ConvLiberado, this);

    // Both joins are LEFT, so an accreditation stays visible and can be corrected even when its
    // plan or its fee table is not found.
    DefProf4 = d::cria(this, "DefProf4",
                       {QStringLiteral("SELECT DEFPROF4.*, CONVENIO.A_NOME, TABELAHON.DESCRICAO"),
                        QStringLiteral("FROM DEFPROF4 LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = DEFPROF4.CONVENIO)"),
                        QStringLiteral("LEFT JOIN TABELAHON ON (TABELAHON.NUMERO = DEFPROF4.TABELA)"),
                        QStringLiteral("WHERE DEFPROF4.A_MEDICOS = :A_MEDICOS"),
                        QStringLiteral("ORDER BY CONVENIO.A_NOME, DEFPROF4.INDICE")});
    DefProf4->setUpdateTable(QStringLiteral("DEFPROF4"), QStringLiteral("INDICE"));
    DefProf4->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_DEFPROF4"));
    DefProf4->setMasterSource(xMedicos);
    // Not the whole table: the grid also shows EMPRESA and ENVIADOPARA, which arrive through
    // DEFPROF4.* without being declared here.
    dados::declaraCampos(*DefProf4, {{"INDICE", Integer, 0, Obrigatorio},
                                     {"A_MEDICOS", Integer, 0, Obrigatorio},
                                     {"CONVENIO", Integer, 0, Obrigatorio},
                                     {"AMB", String},
                                     {"EME", String},
                                     {"INTER", String},
                                     {"DESCONTO", String},
                                     {"MOEDA", Integer},
                                     {"TABELA", Integer},
                                     {"INICIO", DateTime, 0, Obrigatorio},
                                     {"FIM", DateTime, 0, Obrigatorio},
                                     {"A_NOME", String, 40, Juntado},
                                     {"DESCRICAO", String, 40, Juntado}});
    DefProf4->field(QStringLiteral("CONVENIO")).displayLabel = QStringLiteral("Convênio");
    DefProf4->field(QStringLiteral("INICIO")).displayLabel = QStringLiteral("Data Inicio");
    DefProf4->field(QStringLiteral("FIM")).displayLabel = QStringLiteral("Data Fim");
    for (const char* data : {"INICIO", "FIM"}) {
        DefProf4->field(QString::fromLatin1(data)).editMask = QStringLiteral("!99/99/9999;1;_");
        DefProf4->field(QString::fromLatin1(data)).displayFormat = QStringLiteral("dd/mm/yyyy");
    }
    xDefProf4 = new db::DataSource(DefProf4, this);

    MedicoCobranca = d::cria(this, "MedicoCobranca",
                             {QStringLiteral("SELECT MEDICOCOBRANCA.*, CONVENIO.A_NOME"),
                              QStringLiteral("FROM MEDICOCOBRANCA LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = "
                                             "MEDICOCOBRANCA.CONVENIO)"),
                              QStringLiteral("WHERE MEDICOCOBRANCA.A_MEDICOS = :A_MEDICOS"),
                              QStringLiteral("ORDER BY CONVENIO.A_NOME, MEDICOCOBRANCA.INDICE")});
    MedicoCobranca->setUpdateTable(QStringLiteral("MEDICOCOBRANCA"), QStringLiteral("INDICE"));
    MedicoCobranca->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_MEDICOCOBRANCA"));
    MedicoCobranca->setMasterSource(xMedicos);
    dados::declaraCampos(*MedicoCobranca, {{"INDICE", Integer, 0, Obrigatorio},
                                           {"A_MEDICOS", Integer, 0, Obrigatorio},
                                           {"CONVENIO", Integer, 0, Obrigatorio},
                                           {"CPF", String},
                                           {"CNPJ", String},
                                           {"A_NOME", String, 40, Juntado}});
    // The 0 in the middle part of the mask keeps the punctuation out of the value, so the CPF is
    // held as 11 digits and the CNPJ as 14.
    MedicoCobranca->field(QStringLiteral("CPF")).editMask = QStringLiteral("999\\.999\\.999\\-99;0;_");
    MedicoCobranca->field(QStringLiteral("CNPJ")).editMask = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
    xMedicoCobranca = new db::DataSource(MedicoCobranca, this);
}

// Expects the lists and their declared fields to exist, since it reaches into them by name.
// ConvLiberado gets no rules because no rows are entered there.
void TCad_Medicos::ligaRegrasConvenios()
{
    namespace d = WS_UNIDADE;
    // Gives a new row the key of the current professional. The field is required, and the list's
    // query filters by it, so a row without it would not belong to the list.
    const auto professional = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("A_MEDICOS")).setValue(Medicos->field(QStringLiteral("A_MEDICOS")).value());
    };
    MedicoResp->afterInsert = professional;
    MedicoCobranca->afterInsert = professional;
    // The helper is captured by copy because the local variable is gone by the time the event
    // fires.
    DefProf4->afterInsert = [professional](db::DataSet& ds) {
        professional(ds);
        ds.field(QStringLiteral("AMB")).setValue(QStringLiteral("S"));
        const QDate hoje = QDate::currentDate();
        // Midnight, because the fields are DateTime but are typed and shown as plain dates.
        ds.field(QStringLiteral("INICIO")).setValue(QDateTime(hoje, QTime(0, 0)));
        ds.field(QStringLiteral("FIM")).setValue(QDateTime(FimCredenciamento(hoje), QTime(0, 0)));
    };
    MedicoResp->field(QStringLiteral("CONVENIO")).onValidate = [](db::Field& f) { d::ConvenioValidate(f, "A_NOME"); };
    DefProf4->field(QStringLiteral("CONVENIO")).onValidate = [](db::Field& f) { d::ConvenioValidate(f, "A_NOME"); };
    MedicoCobranca->field(QStringLiteral("CPF")).onValidate = ChecaCPFComAviso;
    MedicoCobranca->field(QStringLiteral("CNPJ")).onValidate = ChecaCNPJComAviso;
    // The three lists share the key name INDICE, so the same handlers serve them. The dataset
    // arrives as the argument l; the loop variable is not captured.
    for (db::DataSet* ds : {MedicoResp, DefProf4, MedicoCobranca}) {
        ds->afterPost = [this](db::DataSet& l) { aposGravarLista(l, QStringLiteral("INDICE")); };
        ds->afterDelete = [this](db::DataSet& l) { aposGravarLista(l, QStringLiteral("INDICE")); };
    }
}

// Gives the default end of an accreditation, two years after its start. A start on 15 March ends
// on 15 March; one on 29 February ends on 28 February, as the year two years after a leap year is
// not one.
QDate TCad_Medicos::FimCredenciamento(const QDate& inicio)
{
    // addMonths keeps the day, or takes the month's last one.
    return inicio.addMonths(24);
}

// Returns a page without a parent, so whoever receives it has to place it in a widget that will
// own it. The data sources must already exist, as the grids take the pointers when they are built.
QWidget* TCad_Medicos::criaAbaConvenios()
{
    auto* aba = new QWidget;
    auto* coluna = new QVBoxLayout(aba);

    auto* restricoes = new QGroupBox(QStringLiteral("Convênios com Restrição de Atendimento (Não pode Atender)"), aba);
    auto* r = new QVBoxLayout(restricoes);
    BloquearTodos = new QPushButton(QStringLiteral("Bloquear todos os Convênio"), restricoes);
    r->addWidget(BloquearTodos);
    PageControlConvenio = new QTabWidget(restricoes);
    TabLiberados = new QWidget;
    auto* l = new QVBoxLayout(TabLiberados);
    DBGridLiberados = new ui::DBGrid(xConvLiberado, TabLiberados);
    DBGridLiberados->setGridReadOnly(true);
    DBGridLiberados->addColumn(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), 70);
    DBGridLiberados->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição do Convênio"), 260);
    l->addWidget(DBGridLiberados);
    TabRestritos = new QWidget;
    auto* rr = new QVBoxLayout(TabRestritos);
    DBGridRestritos = new ui::DBGrid(xMedicoResp, TabRestritos);
    DBGridRestritos->addColumn(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), 70);
    // The name belongs to CONVENIO and follows from the code, so it is not typed here.
    DBGridRestritos->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição do Convênio"), 260).readOnly = true;
    // The same three types that BloquearTodosClick inserts for a plan; a new type has to be added
    // in both places.
    DBGridRestritos->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50).pickList = {
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    DBGridRestritos->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 140).readOnly = true;
    // The form receives the events of this grid first, as it does for the other two editable
    // grids; the read-only one needs no filter.
    DBGridRestritos->installEventFilter(this);
    rr->addWidget(DBGridRestritos);
    // addTab makes the tab widget the owner of the pages, which is why they could be created
    // without a parent.
    PageControlConvenio->addTab(TabLiberados, QStringLiteral("Liberados"));
    PageControlConvenio->addTab(TabRestritos, QStringLiteral("Restritos"));
    r->addWidget(PageControlConvenio);
    coluna->addWidget(restricoes, 1);

    auto* credenciados = new QGroupBox(
        QStringLiteral("Convênios Credenciado do Profissional ( a Cobrança junto ao Conv. é Realizada pelo Próprio "
                       "Profissional)"),
        aba);
    auto* c = new QVBoxLayout(credenciados);
    LimpaMoeda = new QPushButton(QStringLiteral("Limpa Campo Moeda"), credenciados);
    c->addWidget(LimpaMoeda);
    DBGridDefProf4 = new ui::DBGrid(xDefProf4, credenciados);
    DBGridDefProf4->addColumn(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), 70);
    DBGridDefProf4->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 200).readOnly = true;
    DBGridDefProf4->addColumn(QStringLiteral("AMB"), QStringLiteral("Amb."), 40);
    DBGridDefProf4->addColumn(QStringLiteral("EME"), QStringLiteral("Eme."), 40);
    DBGridDefProf4->addColumn(QStringLiteral("INTER"), QStringLiteral("Inter."), 40);
    DBGridDefProf4->addColumn(QStringLiteral("EMPRESA"), QStringLiteral("Unidade"), 60);
    DBGridDefProf4->addColumn(QStringLiteral("ENVIADOPARA"), QStringLiteral("Enviar p/ Cobrança"), 160);
    DBGridDefProf4->addColumn(QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 60).pickList = {
        QStringLiteral("S"), QStringLiteral("N")};
    DBGridDefProf4->addColumn(QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 60);
    DBGridDefProf4->addColumn(QStringLiteral("TABELA"), QStringLiteral("Tabela"), 60);
    DBGridDefProf4->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 160).readOnly = true;
    DBGridDefProf4->addColumn(QStringLiteral("INICIO"), QStringLiteral("Data Inicio"), 90);
    DBGridDefProf4->addColumn(QStringLiteral("FIM"), QStringLiteral("Data Fim"), 90);
    DBGridDefProf4->installEventFilter(this);
    c->addWidget(DBGridDefProf4);
    coluna->addWidget(credenciados, 1);

    auto* cobranca = new QGroupBox(QStringLiteral("Especificações de Configuração por Convênio (CPS)"), aba);
    auto* b = new QVBoxLayout(cobranca);
    DBGridCobranca = new ui::DBGrid(xMedicoCobranca, cobranca);
    DBGridCobranca->addColumn(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), 70);
    DBGridCobranca->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 200).readOnly = true;
    DBGridCobranca->addColumn(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Razão Social"), 200);
    DBGridCobranca->addColumn(QStringLiteral("CPF"), QStringLiteral("C.P.F."), 110);
    DBGridCobranca->addColumn(QStringLiteral("CNPJ"), QStringLiteral("C.N.P.J."), 130);
    DBGridCobranca->addColumn(QStringLiteral("CREDENCIADO"), QStringLiteral("Credenciado"), 110);
    DBGridCobranca->installEventFilter(this);
    b->addWidget(DBGridCobranca);
    coluna->addWidget(cobranca, 1);

    // A handler may throw, as BloquearTodosClick does after a rollback, and an exception must not
    // travel through Qt's signal delivery; hence the guarded call.
    connect(BloquearTodos, &QPushButton::clicked, this, [this] { ui::guarded([this] { BloquearTodosClick(); }); });
    connect(LimpaMoeda, &QPushButton::clicked, this, [this] { ui::guarded([this] { LimpaMoedaClick(); }); });
    // Connected after the pages were added. The first addTab already changes the current page, and
    // the signal would reopen a list while the tab is still being built.
    connect(PageControlConvenio, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([this] { PageControlConvenioChange(); }); });
    return aba;
}

void TCad_Medicos::AbreConvenios()
{
    MedicoResp->setActive(true);
    // TabelaHon belongs to the shared Dados, so it may be missing or already open; an open one is
    // left as it stands.
    if (Dados->TabelaHon && !Dados->TabelaHon->active())
        Dados->TabelaHon->open();
    DefProf4->setActive(true);
    MedicoCobranca->setActive(true);
    ConvLiberado->setActive(true);
}

// Reads the list of the page being entered again, because edits made on the other page may have
// changed which plans are free and which are restricted.
void TCad_Medicos::PageControlConvenioChange()
{
    db::DataSet* lista = PageControlConvenio->currentWidget() == TabLiberados ? ConvLiberado : MedicoResp;
    lista->close();
    lista->open();
}

// Inserts types 1, 2 and 3 for the plans that have no restriction yet. A plan with even one
// restriction is passed over and keeps just what it has: with 40 plans of which 5 are restricted,
// 35 times 3 gives 105 new rows.
void TCad_Medicos::BloquearTodosClick()
{
    const QVariant medico = CodigoAtual();
    // A professional still being inserted is not stored yet, so the restrictions would point at a
    // record that does not exist.
    if (medico.isNull() || Medicos->state() == db::State::Insert)
        return;
    db::Database& banco = *Dados->conexoes().Fatura;
    // All plans or none: a failure leaves the restrictions as they were.
    db::Transaction t(banco);
    try {
        db::Statement livres(banco, &t);
        livres.setSql(QStringLiteral("SELECT CONVENIO FROM CONVENIO WHERE NOT EXISTS (SELECT 1 FROM MEDICOREST R "
                                     "WHERE R.A_MEDICOS = :A_MEDICOS AND R.CONVENIO = CONVENIO.CONVENIO) "
                                     "ORDER BY A_NOME"));
        livres.param(QStringLiteral("A_MEDICOS")).setValue(medico);
        livres.execute();
        QVariantList planos;
        // The plans are collected and the query closed before the first insert, because the query
        // tests MEDICOREST, the very table the inserts fill.
        while (livres.next())
            planos << livres.value(0);
        livres.close();
        db::Statement insere(banco, &t);
        insere.setSql(QStringLiteral("INSERT INTO MEDICOREST (INDICE, A_MEDICOS, CONVENIO, TIPO) "
                                     "VALUES (NEXT VALUE FOR GEN_MEDICOREST, :A_MEDICOS, :CONVENIO, :TIPO)"));
        for (const QVariant& plano : planos)
            for (int tipo = 1; tipo <= 3; ++tipo) {
                insere.param(QStringLiteral("A_MEDICOS")).setValue(medico);
                insere.param(QStringLiteral("CONVENIO")).setValue(plano);
                insere.param(QStringLiteral("TIPO")).setValue(tipo);
                insere.execute();
            }
        t.commit();
    } catch (...) {
        // A failure may come when the transaction has already ended, so it is rolled back only
        // while active. The error then goes on to the guarded call of the button.
        if (t.active())
            t.rollback();
        throw;
    }
    // The lists do not read through t but through TransFatura, or the default transaction when
    // that is null. Committing it lets the reopening below start from a fresh view that includes
    // the new rows. Other work pending in that transaction is committed along with it.
    Dados->conexoes().TransFatura ? Dados->conexoes().TransFatura->commitWork()
                                  : banco.defaultTransaction().commitWork();
    MedicoResp->close();
    MedicoResp->open();
    // ConvLiberado is refreshed only if it was in use; after a full block it comes back empty.
    if (ConvLiberado->active()) {
        ConvLiberado->close();
        ConvLiberado->open();
    }
}

void TCad_Medicos::LimpaMoedaClick()
{
    // Unlike the picker, this button does not start an edit by itself: the user must have the row
    // in edit or insertion, and otherwise gets an error.
    if (DefProf4->state() != db::State::Edit && DefProf4->state() != db::State::Insert)
        throw db::DataError(QStringLiteral("O conjunto de dados não está em edição ou inclusão (campo 'MOEDA')"));
    // Leaves the field null, which is not the same as currency 0, and leaves the posting to the
    // user.
    DefProf4->field(QStringLiteral("MOEDA")).clear();
}

// Lets the user choose a plan in the search dialog and puts it in the current row of the list
// passed in, or in a new row when the list is empty. It needs a stored professional, since the row
// will refer to one.
void TCad_Medicos::ConvenioPicker(db::DataSet& lista, const QString& tecla)
{
    if (!Medicos->active() || Medicos->isEmpty() || Medicos->state() == db::State::Insert)
        return;
    if (!lista.active())
        lista.open();
    TConsulta* consulta = CriaConsulta();
    // The dialog lists the kind its caption names; whatever the previous caller left there.
    consulta->Label3->setText(QStringLiteral("Convênio"));
    consulta->TeclaInicial = tecla;
    // A typed key takes precedence as the start of the search. Without one, the plan of the
    // current row is used: plan 12 starts the dialog with 12. An empty list or a plan of 0 leaves
    // the start blank.
    const int atual = lista.isEmpty() ? 0 : lista.field(QStringLiteral("CONVENIO")).asInteger();
    if (atual != 0 && tecla.isEmpty())
        consulta->TeclaInicial = QString::number(atual);
    if (consulta->ShowConvenio() != 1)
        return;
    const int plano = consulta->CodigoConv();
    if (plano == 0)
        return;
    // The row enters edit only now, after a plan was chosen, so leaving the dialog without a
    // choice changes nothing. A row already in Edit or Insert receives the plan as it is.
    if (lista.state() == db::State::Browse) {
        if (lista.isEmpty())
            lista.append();
        else
            lista.edit();
    }
    lista.field(QStringLiteral("CONVENIO")).setValue(plano);
}
