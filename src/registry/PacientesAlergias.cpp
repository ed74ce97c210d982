// The sub-pages "Alergias", "CCIH" and "Conta-Corrente" of the services page: the
// patient's allergies to substances of the stock database, the infection-control germs
// associated with him and his current account. Each grid writes a row when it leaves
// it, and every post or delete is committed at once.
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xPrograma.h"
#include "core/xFormasPagamento.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/ui/Background.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumn.h"
#include "registry/Pacientes.h"

namespace {
namespace WS_UNIDADE {

// Builds what the lists of this page share: a dataset on the billing connection whose key is
// INDICE, filled from the given generator and registered with Dados. The query lines must take
// :CODIGOPAC as the callers' do. It comes back closed, without field declarations or record
// handlers; criaAlergias adds those and the grid on top. The dataset belongs to dono, so it must
// not be deleted by hand.
db::DataSet* lista(QObject* dono, const char* nome, const QStringList& linhas, const char* tabela, const char* gerador)
{
    auto* ds = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->sql().setLines(linhas);
    // The table is named apart from the query because a query may join others: the germs list
    // reads LAUDOBACTERIA too, but only PACIENTEGERME is written.
    ds->setUpdateTable(QString::fromLatin1(tabela), QStringLiteral("INDICE"));
    ds->setGeneratorField(QStringLiteral("INDICE"), QString::fromLatin1(gerador));
    Dados->RegistraChave(*ds, QStringLiteral("INDICE"));
    ds->afterPost = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    ds->afterDelete = [](db::DataSet& d) { Dados->PacienteAfterPost(d); };
    return ds;
}

// Key of the patient now on screen, used to fill CODIGOPAC in a new row. It is a null variant when
// the patient dataset is closed or empty, so a row begun then has no owner in a field declared as
// mandatory.
QVariant codigoDoPaciente()
{
    db::DataSet& p = *Dados->Paciente;
    return p.active() && !p.isEmpty() ? p.field(QStringLiteral("CODIGOPAC")).value() : QVariant();
}

// The substance's description on the stock database; empty when it is gone.
QString substancia(const QVariant& codigo, bool& achou)
{
    // Cleared first so that the early return below also reports "not found". The flag is needed
    // beside the text because a substance may exist with a blank description.
    achou = false;
    // Without a stock connection nothing can be looked up: names show blank and the validation of
    // PRINCIPIO refuses the code, as achou stays false.
    if (codigo.isNull() || !Dados->conexoes().Almoxa)
        return {};
    // Substances live in another database than the allergies, hence the separate connection and
    // transaction. The dataset is local and goes away on return, after the text has been copied
    // out.
    db::DataSet busca(Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
    busca.sql().setLines({QStringLiteral("SELECT SUB_DESC FROM SUBSTANCIAS WHERE SUB_CODIX = :CODIGO")});
    busca.param(QStringLiteral("CODIGO")).setValue(codigo);
    busca.open();
    achou = !busca.isEmpty();
    return achou ? busca.field(QStringLiteral("SUB_DESC")).asString() : QString();
}

// Puts a coloured title and an editable grid at the end of a page and returns the grid without
// columns. The page must already have a QVBoxLayout, since the cast does not check it.
ui::DBGrid* grade(QWidget* pagina, const char* nome, const QString& titulo, db::DataSource* fonte)
{
    auto* l = static_cast<QVBoxLayout*>(pagina->layout());
    auto* cabecalho = new QLabel(titulo, pagina);
    ui::paintBackground(cabecalho, Dados->CorTitulo);
    l->addWidget(cabecalho);
    auto* g = new ui::DBGrid(fonte, pagina);
    g->setObjectName(QString::fromLatin1(nome));
    g->setEditingEnabled(true);
    // The stretch of 1 gives the grid the spare height; the title keeps its own.
    l->addWidget(g, 1);
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds each list in the same order: dataset, field declarations, handlers, data source, grid,
// columns. The fields must be declared before handlers are hung on them by name. The tab pages
// must exist with their layouts. No list is opened here; they are only entered in
// listasDaSubPagina_ at the end.
void TCad_Pacientes::criaAlergias()
{
    namespace d = WS_UNIDADE;
    // Allergies.
    Alergias = d::lista(this, "Alergias",
                        {"SELECT INDICE, CODIGOPAC, PRINCIPIO, DESCRICAO FROM PACIENTEALERGIA",
                         "WHERE CODIGOPAC = :CODIGOPAC"},
                        "PACIENTEALERGIA", "GEN_PACIENTEALERGIA");
    // NOMEPRINCIPIO is not in the query. It is calculated because its text comes from the stock
    // database, which the query on the billing connection does not reach.
    dados::declaraCampos(*Alergias, {{"INDICE", db::FieldType::Integer},
                                     {"CODIGOPAC", db::FieldType::Integer, 0, dados::Obrigatorio},
                                     {"PRINCIPIO", db::FieldType::Integer, 0, dados::Obrigatorio},
                                     {"DESCRICAO", db::FieldType::String, 180},
                                     {"NOMEPRINCIPIO", db::FieldType::String, 60, dados::Calculado}});
    Alergias->onNewRecord = [](db::DataSet& ds) { ds.field(QStringLiteral("CODIGOPAC")).setValue(d::codigoDoPaciente()); };
    // Each calculation runs a query on the stock database. The flag is ignored here, so a row
    // whose substance is gone still lists, with a blank name.
    Alergias->onCalcFields = [](db::DataSet& ds) {
        bool achou = false;
        ds.field(QStringLiteral("NOMEPRINCIPIO")).setValue(d::substancia(ds.field(QStringLiteral("PRINCIPIO")).value(), achou));
    };
    // A blank code passes, as the mandatory mark on the field deals with absence; this check only
    // concerns codes that were typed.
    Alergias->field(QStringLiteral("PRINCIPIO")).onValidate = [](db::Field& f) {
        if (f.isNull() || f.asString().trimmed().isEmpty())
            return;
        bool achou = false;
        // Only the flag matters here; the name reaches the grid through onCalcFields.
        d::substancia(f.value(), achou);
        if (!achou)
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Principio Ativo não Cadastrado"));
    };
    xAlergias = new db::DataSource(Alergias, this);
    GradeAlergias = d::grade(TabAlergias, "GradeAlergias", QStringLiteral("Alergias"), xAlergias);
    GradeAlergias->addColumn(QStringLiteral("PRINCIPIO"), QStringLiteral("Cod. Substância"));
    GradeAlergias->addColumn(QStringLiteral("NOMEPRINCIPIO"), QStringLiteral("Descrição da Substância")).readOnly = true;
    GradeAlergias->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Observação"));

    // Germs of infection control.
    Germes = d::lista(this, "Germes",
                      {"SELECT PACIENTEGERME.*, LAUDOBACTERIA.BACTERIA FROM PACIENTEGERME",
                       "LEFT JOIN LAUDOBACTERIA ON (LAUDOBACTERIA.INDICE = PACIENTEGERME.GERME)",
                       "WHERE PACIENTEGERME.CODIGOPAC = :CODIGOPAC", "ORDER BY PACIENTEGERME.DATA DESC"},
                      "PACIENTEGERME", "GEN_PACIENTEGERME");
    // BACTERIA comes from the left join, so a row whose germ is no longer registered still lists,
    // with no name.
    dados::declaraCampos(*Germes, {{"INDICE", db::FieldType::Integer},
                                   {"CODIGOPAC", db::FieldType::Integer, 0, dados::Obrigatorio},
                                   {"DATA", db::FieldType::DateTime, 0, dados::Obrigatorio},
                                   {"GERME", db::FieldType::Integer, 0, dados::Obrigatorio},
                                   {"BACTERIA", db::FieldType::String, 50, dados::Juntado}});
    Germes->onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOPAC")).setValue(d::codigoDoPaciente());
        // Midnight is set explicitly so that the field holds a plain day with no time of entry.
        ds.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    };
    Germes->field(QStringLiteral("GERME")).onValidate = [](db::Field& f) {
        if (f.isNull() || f.asString().trimmed().isEmpty())
            return;
        db::DataSet busca(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        busca.sql().setLines({QStringLiteral("SELECT BACTERIA FROM LAUDOBACTERIA WHERE INDICE = :INDICE")});
        busca.param(QStringLiteral("INDICE")).setValue(f.value());
        busca.open();
        if (busca.isEmpty())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Germe não Cadastrado"));
        // The join fills BACTERIA only when the query is read, so the name is copied here for the
        // grid to show it while the row is still being edited. A refusal above must leave the
        // handler, or an empty result would be read.
        f.dataSet().field(QStringLiteral("BACTERIA")).setValue(busca.field(QStringLiteral("BACTERIA")).value());
    };
    xGermes = new db::DataSource(Germes, this);
    GradeGermes = d::grade(TabCCIH, "GradeGermes", QStringLiteral("Controle da CCIH Germes associados ao paciente"),
                           xGermes);
    GradeGermes->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    GradeGermes->addColumn(QStringLiteral("GERME"), QStringLiteral("Cod. Germe"));
    GradeGermes->addColumn(QStringLiteral("BACTERIA"), QStringLiteral("Descrição do Germe")).readOnly = true;

    // Current account.
    ContaCorrente = d::lista(this, "ContaCorrente",
                             {"SELECT * FROM PACIENTE_CC", "WHERE CODIGOPAC = :CODIGOPAC", "ORDER BY DATA DESC, INDICE DESC"},
                             "PACIENTE_CC", "GEN_PACIENTE_CC");
    dados::declaraCampos(*ContaCorrente, {{"INDICE", db::FieldType::Integer},
                                          {"CODIGOPAC", db::FieldType::Integer, 0, dados::Obrigatorio},
                                          {"DATA", db::FieldType::DateTime, 0, dados::Obrigatorio},
                                          {"FORMAPAGTO", db::FieldType::String, 40},
                                          {"VALOR", db::FieldType::Bcd, 0, dados::Obrigatorio},
                                          {"USER1", db::FieldType::Integer, 0, dados::Obrigatorio},
                                          {"DATAUSER1", db::FieldType::DateTime, 0, dados::Obrigatorio},
                                          {"IP1", db::FieldType::String, 16, dados::Obrigatorio},
                                          {"VERSAO1", db::FieldType::String, 20, dados::Obrigatorio}});
    // Amounts show two decimals and at least one digit before them, so half a unit has a leading
    // zero.
    ContaCorrente->field(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
    // DATA is the day of the entry and can be changed in the grid. USER1, DATAUSER1, IP1 and
    // VERSAO1 record who made the row, when, on which machine and with which program version;
    // their columns are read-only, so this handler is what fills these mandatory fields.
    ContaCorrente->onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOPAC")).setValue(d::codigoDoPaciente());
        ds.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP1")).setValue(IPMaquina);
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma);
    };
    xContaCorrente = new db::DataSource(ContaCorrente, this);
    GradeContaCorrente = d::grade(TabContaCorrente, "GradeContaCorrente", QStringLiteral("Conta-Corrente do Paciente"),
                                  xContaCorrente);
    GradeContaCorrente->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice")).readOnly = true;
    GradeContaCorrente->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    GradeContaCorrente->addColumn(QStringLiteral("FORMAPAGTO"), QStringLiteral("Forma Pagamento")).pickList =
        pagamento::FormasPagamento();
    GradeContaCorrente->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    // Field names are plain ASCII, but the titles carry accents and must go through fromUtf8;
    // fromLatin1 would garble "Usuário".
    for (auto [campo, titulo] : {std::pair{"USER1", "Usuário"}, {"DATAUSER1", "Data Registro"}, {"IP1", "IP"},
                                 {"VERSAO1", "Versão"}})
        GradeContaCorrente->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo)).readOnly = true;
    auto* totais = new QLabel(QStringLiteral("Total     Utilizado     Dispnonível"), TabContaCorrente);
    TabContaCorrente->layout()->addWidget(totais);

    // The current account grid gets no filter: SeletorGradeServicos has a lookup for the other
    // grids but none for it.
    GradeAlergias->installEventFilter(this);
    GradeGermes->installEventFilter(this);
    // Ties each page to the datasets it shows; a new list on one of these pages has to be added to
    // its entry.
    listasDaSubPagina_.insert(TabAlergias, {Alergias});
    listasDaSubPagina_.insert(TabCCIH, {Germes});
    listasDaSubPagina_.insert(TabContaCorrente, {ContaCorrente});
}
