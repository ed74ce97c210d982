// Tab "Honorário": the professional's fee rules (procedures, materials and drugs,
// discounts and credits, splits, requester rules), their copies to other professionals
// and their archives. Each copy, archive and restore runs in one transaction of its
// own, so that a failing statement leaves the destination's rules as they were.
//
// An archive's rule rows are kept under the owner code -DEFPROFMED.INDICE: the account
// pricing reads the rules by owner, and no professional's code is negative.
#include "registry/profissionais/xCad_Medicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The columns a whole copy carries, the key and the owner aside.
const QString kColunasDefProf = QStringLiteral(
    "A_CODAMB1, A_CODAMB2, PERCENTUAL, PERCENTUAL1, CONVENIO, VALORFIXO, PARCEIRO, PARCEIROPERC, FILME, DATA2, CO, "
    "FILMEPARCEIRO, DATASINC, UNIDADENEGOCIO, VENCIMENTO, USER1, USER2, DATASINC1, DATASINC2, IP, VERSAO, IP1, VERSAO1, "
    "GRUPO, VALORPARCEIRO");
// What the copy to another professional carries of a procedure rule.
const QString kColunasCopiaDefProf = QStringLiteral(
    "A_CODAMB1, A_CODAMB2, PERCENTUAL, PERCENTUAL1, CONVENIO, VALORFIXO, PARCEIRO, PARCEIROPERC, FILME, DATA2, CO, "
    "FILMEPARCEIRO, DATASINC, UNIDADENEGOCIO, VENCIMENTO, VALORPARCEIRO");
// This list serves the copy to another professional, the archive and the restore alike. The key
// and the owner are left out because substituiRegras() supplies them itself. A rule column added
// to DEFPROFMM has to be added here too, or the rules it belongs to lose its value on their way
// through a copy or an archive.
const QString kColunasDefProfMM = QStringLiteral(
    "CODIGOMM, PERCENTUAL, DATA2, DATASINC, A_CODAMB1, A_CODAMB2, PERCENTUAL1, CONVENIO, VALORFIXO, PARCEIRO, "
    "PARCEIROPERC, UNIDADENEGOCIO, VENCIMENTO");

// Builds one of the tab's lists on the shared connection and transaction. The position of each
// entry in `linhas` matters: reabreRegras() later overwrites the entry at index 3 of the two rule
// lists, which is why those reserve an empty one there.
db::DataSet* cria(QObject* dono, const char* nome, const QStringList& linhas, const char* tabela, const char* gerador,
                  db::DataSource* mestre)
{
    const TDados::Conexoes& c = Dados->conexoes();
    auto* ds = new db::DataSet(c.Fatura, c.TransFatura, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->sql().setLines(linhas);
    // Rows are written back to this one table by INDICE, although some of the statements join a
    // second table just to show a name.
    ds->setUpdateTable(QString::fromLatin1(tabela), QStringLiteral("INDICE"));
    ds->setGeneratorField(QStringLiteral("INDICE"), QString::fromLatin1(gerador));
    // The statements built here filter on :A_MEDICOS, which follows the professional current in
    // the master source, so each list shows that professional's rows.
    ds->setMasterSource(mestre);
    return ds;
}

// The statements of one action, on a transaction of their own.
class Acao {
public:
    // The transaction is the object's own, separate from TransFatura on which the lists work.
    // Statements run through exec() and scalar() stay invisible to the rest of the program until
    // conclui().
    Acao() : banco_(*Dados->conexoes().Fatura), t_(banco_) {}
    ~Acao()
    {
        // An action that leaves its scope before conclui(), by an early return or by an exception
        // from a statement, is undone here. After a commit the transaction is no longer active and
        // nothing is left to roll back.
        if (t_.active())
            t_.rollback();
    }
    int exec(const QString& sql, const QVariantMap& valores) { return db::exec(banco_, sql, valores, &t_); }
    QVariant scalar(const QString& sql, const QVariantMap& valores) { return db::scalar(banco_, sql, valores, &t_); }
    db::Transaction& transacao() { return t_; }
    void conclui()
    {
        // The action's own work is committed first, then the shared transaction, or the
        // connection's default one when TransFatura is null. Edits already posted but uncommitted
        // on that shared transaction are therefore made permanent as well.
        t_.commit();
        db::Transaction* principal = Dados->conexoes().TransFatura;
        (principal ? *principal : banco_.defaultTransaction()).commitWork();
    }

private:
    // The reference must stay declared before t_: members are initialised in declaration order,
    // and t_ is constructed from it.
    db::Database& banco_;
    db::Transaction t_;
};

// Replaces the procedure and material rules of `destino` by those of `origem`.
void substituiRegras(Acao& acao, int origem, int destino, const QString& colunasDefProf)
{
    // Both inserts use this map. The deletes get one with the destination alone, since their
    // statements have no :ORIGEM.
    const QVariantMap v{{QStringLiteral("ORIGEM"), origem}, {QStringLiteral("DESTINO"), destino}};
    // The destination is emptied before the source is read, so `origem` and `destino` must differ:
    // with equal codes the insert would find no rows left and the rules would be gone.
    // ProcessaClick() turns that case away, and an archive's negative owner cannot equal a
    // professional's code.
    acao.exec(QStringLiteral("DELETE FROM DEFPROF WHERE A_MEDICOS = :DESTINO"), {{QStringLiteral("DESTINO"), destino}});
    // The one %1 list is put in both the column list and the SELECT, so the values stay aligned
    // with their columns. Reading in INDICE order lets the new keys follow the old sequence, which
    // matters because the rule list sorts by INDICE within a starting code. The CAST gives the
    // parameter a type, which Firebird cannot infer for a bare parameter in a select list.
    acao.exec(QStringLiteral("INSERT INTO DEFPROF (INDICE, A_MEDICOS, %1) SELECT NEXT VALUE FOR GEN_DEFPROF, "
                             "CAST(:DESTINO AS INTEGER), %1 FROM DEFPROF WHERE A_MEDICOS = :ORIGEM ORDER BY INDICE")
                  .arg(colunasDefProf),
              v);
    // Material rules are replaced in the same transaction as the procedure rules, so a failure
    // here also brings back the procedure rules deleted above. Discounts, splits and requester
    // rules are not touched.
    acao.exec(QStringLiteral("DELETE FROM DEFPROFMM WHERE A_MEDICOS = :DESTINO"), {{QStringLiteral("DESTINO"), destino}});
    acao.exec(QStringLiteral("INSERT INTO DEFPROFMM (INDICE, A_MEDICOS, %1) SELECT NEXT VALUE FOR GEN_DEFPROFMM, "
                             "CAST(:DESTINO AS INTEGER), %1 FROM DEFPROFMM WHERE A_MEDICOS = :ORIGEM ORDER BY INDICE")
                  .arg(kColunasDefProfMM),
              v);
}

QVariant primeiro(const QString& sql, const QVariantMap& valores)
{
    // Reads on the shared transaction, so it sees rows posted there but not the uncommitted work
    // of an Acao. The callers take a null result as "no such row".
    return db::scalar(*Dados->conexoes().Fatura, sql, valores, Dados->conexoes().TransFatura);
}

// An unknown code brings a warning but is not refused, so a range may begin or end on a code that
// SERVICOS does not have. The two other code fields that use picked lines, those of DefProfMM, do
// not go through this check.
void CodigoAMBValidate(db::Field& f)
{
    const QString codigo = f.asString().trimmed();
    if (codigo.isEmpty())
        return;
    if (primeiro(QStringLiteral("SELECT FIRST 1 1 FROM SERVICOS WHERE A_CODAMB = :A_CODAMB"),
                 {{QStringLiteral("A_CODAMB"), codigo}})
            .isNull())
        ui::Dialogs::warning(QStringLiteral("Codigo não Cadastrado"));
}

// Shared by the procedure and the material rules. Null and 0 both stand for a rule without a plan
// and pass unchecked, which a new procedure rule depends on, as its insert handler puts 0 here.
void ConvenioValidate(db::Field& f)
{
    if (f.isNull() || f.asInteger() == 0)
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, LIBERADO FROM CONVENIO WHERE CONVENIO = :CONVENIO"));
    q.param(QStringLiteral("CONVENIO")).setValue(f.value());
    q.execute();
    // The lines below read the fetched row, so they count on refuse() not returning when no plan
    // was found.
    if (!q.next())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Convênio não cadastrado."));
    const QString nome = q.value(0).toString();
    const QString liberado = q.value(1).toString();
    q.close();
    // Two states block a plan, C for an ended agreement and B for a suspended one; other values of
    // LIBERADO are let through.
    if (liberado == QLatin1String("C"))
        ui::Dialogs::refuse(ui::Information,
                            QStringLiteral("A Instituição não tem mais nenhum vinculo com o convênio selecionado"));
    if (liberado == QLatin1String("B"))
        ui::Dialogs::refuse(ui::Information,
                            QStringLiteral("O atendimento pelo convênio selecionado está suspenso provisoriamente."));
    // Shows the plan's name at once instead of after the next reopening. The name is cut to the
    // field's size, or to 40 characters when no size is set. The material list has no A_NOME
    // column, its joined name being NOMEMM, so there the lookup finds nothing and only the check
    // takes effect.
    if (db::Field* mostra = f.dataSet().findField(QStringLiteral("A_NOME")))
        mostra->setValue(nome.left(mostra->size > 0 ? mostra->size : 40));
}

// Null and 0 mean that the rule has no partner. Other codes must belong to a professional whose
// ATIVO is not N.
void ParceiroValidate(db::Field& f)
{
    if (f.isNull() || f.asInteger() == 0)
        return;
    // COALESCE keeps two cases apart: a null result can then only mean that the professional does
    // not exist, while one whose ATIVO was left null comes back as an empty string and is
    // accepted.
    const QVariant ativo = primeiro(QStringLiteral("SELECT COALESCE(ATIVO, '') FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                    {{QStringLiteral("A_MEDICOS"), f.value()}});
    if (ativo.isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não Cadastrado"));
    if (ativo.toString() == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional encontra-se Inativo, impossivel prosseguir"));
}

// Unlike the plan and partner checks, 0 is not an exemption here: any code that is filled in must
// exist in MATMED.
void MatMedValidate(db::Field& f)
{
    if (f.isNull())
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME FROM MATMED WHERE CODIGOMM = :CODIGOMM"));
    q.param(QStringLiteral("CODIGOMM")).setValue(f.value());
    q.execute();
    if (!q.next())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Item de Mat/Med. não Cadastrado!"));
    const QString nome = q.value(0).toString();
    q.close();
    // Fills the joined description beside the code just typed, cut to the field's size or to 50
    // characters, so the grid does not keep the previous item's name until the list is reopened.
    if (db::Field* mostra = f.dataSet().findField(QStringLiteral("NOMEMM")))
        mostra->setValue(nome.left(mostra->size > 0 ? mostra->size : 50));
}

// An empty unit is accepted; any other value, 0 included, must be found in UNIDADENEGOCIO.
void UnidadeValidate(db::Field& f)
{
    if (f.isNull())
        return;
    if (primeiro(QStringLiteral("SELECT 1 FROM UNIDADENEGOCIO WHERE CODIGO = :CODIGO"), {{QStringLiteral("CODIGO"), f.value()}})
            .isNull())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Unidade de Negocio não Cadastrada"));
}

}  // namespace WS_UNIDADE
}  // namespace

// Has to run before ligaRegrasHonorarios() and criaAbaHonorarios(): the first hangs handlers on
// these datasets and their fields, the second binds its grids to the sources created here.
void TCad_Medicos::criaDadosHonorarios()
{
    namespace d = WS_UNIDADE;
    using enum db::FieldType;
    using dados::Juntado;
    using dados::Obrigatorio;

    // Line 3 narrows the rules to those still valid when "Todos não vencidos" is ticked.
    DefProf = d::cria(this, "DefProf",
                      {QStringLiteral("SELECT DEFPROF.*, CONVENIO.A_NOME"),
                       QStringLiteral("FROM DEFPROF LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = DEFPROF.CONVENIO)"),
                       QStringLiteral("WHERE DEFPROF.A_MEDICOS = :A_MEDICOS"), QString(),
                       QStringLiteral("ORDER BY DEFPROF.A_CODAMB1, DEFPROF.INDICE")},
                      "DEFPROF", "GEN_DEFPROF", xMedicos);
    // The list names only part of the table's columns. Others that the handlers and the grid use,
    // such as CO, VALORFIXO or USER1, come through DEFPROF.* in the SELECT, so narrowing that
    // statement would break them.
    dados::declaraCampos(*DefProf, {{"INDICE", Integer, 0, Obrigatorio},
                                    {"A_MEDICOS", Integer, 0, Obrigatorio},
                                    {"A_CODAMB1", String, 0, Obrigatorio},
                                    {"A_CODAMB2", String, 0, Obrigatorio},
                                    {"PERCENTUAL", Float, 0, Obrigatorio},
                                    {"PERCENTUAL1", Float, 0, Obrigatorio},
                                    {"CONVENIO", Integer},
                                    {"PARCEIRO", Integer},
                                    {"PARCEIROPERC", Float},
                                    {"FILMEPARCEIRO", Float},
                                    {"VALORPARCEIRO", Bcd},
                                    {"VENCIMENTO", DateTime},
                                    {"A_NOME", String, 40, Juntado}});
    DefProf->field(QStringLiteral("A_CODAMB1")).displayLabel = QStringLiteral("Inicial");
    DefProf->field(QStringLiteral("A_CODAMB2")).displayLabel = QStringLiteral("Final");
    DefProf->field(QStringLiteral("PERCENTUAL")).displayLabel = QStringLiteral("% (Hon.)");
    DefProf->field(QStringLiteral("PERCENTUAL1")).displayLabel = QStringLiteral("% (Hon.)  Hor. Esp.");
    // The mask takes eight digits and shows 72140011 as 72.14.001-1. Its middle part, 0, keeps the
    // separators out of the stored value, so the field can be compared with A_CODAMB in SERVICOS.
    for (const char* c : {"A_CODAMB1", "A_CODAMB2"})
        DefProf->field(QString::fromLatin1(c)).editMask = QStringLiteral("99\\.99\\.999\\-9;0;_");
    DefProf->field(QStringLiteral("VENCIMENTO")).displayFormat = QStringLiteral("dd/mm/yyyy");
    xDefProf = new db::DataSource(DefProf, this);

    // The empty entry again sits at index 3, as in DefProf, because reabreRegras() writes the
    // expiry condition to the same position in both lists.
    DefProfMM = d::cria(this, "DefProfMM",
                        {QStringLiteral("SELECT DEFPROFMM.*, MATMED.A_NOME AS NOMEMM"),
                         QStringLiteral("FROM DEFPROFMM LEFT JOIN MATMED ON (MATMED.CODIGOMM = DEFPROFMM.CODIGOMM)"),
                         QStringLiteral("WHERE DEFPROFMM.A_MEDICOS = :A_MEDICOS"), QString(),
                         QStringLiteral("ORDER BY MATMED.A_NOME, DEFPROFMM.INDICE")},
                        "DEFPROFMM", "GEN_DEFPROFMM", xMedicos);
    dados::declaraCampos(*DefProfMM, {{"INDICE", Integer, 0, Obrigatorio},
                                      {"A_MEDICOS", Integer, 0, Obrigatorio},
                                      {"CODIGOMM", Integer},
                                      {"CONVENIO", Integer},
                                      {"PERCENTUAL", Float, 0, Obrigatorio},
                                      {"A_CODAMB1", String},
                                      {"A_CODAMB2", String},
                                      {"UNIDADENEGOCIO", Integer},
                                      {"NOMEMM", String, 50, Juntado}});
    xDefProfMM = new db::DataSource(DefProfMM, this);

    DefprofDesconto = d::cria(this, "DefprofDesconto",
                              {QStringLiteral("SELECT * FROM DEFPROFDESCONTO"), QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"),
                               QStringLiteral("ORDER BY DATA, INDICE")},
                              "DEFPROFDESCONTO", "gen_defprofDESCONTO", xMedicos);
    dados::declaraCampos(*DefprofDesconto, {{"INDICE", Integer, 0, Obrigatorio},
                                            {"A_MEDICOS", Integer, 0, Obrigatorio},
                                            {"DATA", DateTime, 0, Obrigatorio},
                                            {"PORCENTO", String},
                                            {"DESCRICAO", String, 0, Obrigatorio}});
    xDefprofDesconto = new db::DataSource(DefprofDesconto, this);

    // The generator's name does not follow the table's as it does for the other lists, so it
    // cannot be worked out from the table name.
    DefprofRateio = d::cria(this, "DefprofRateio",
                            {QStringLiteral("SELECT * FROM DEFPROFRATEIO"), QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"),
                             QStringLiteral("ORDER BY DATAINICIO, INDICE")},
                            "DEFPROFRATEIO", "GEN_MEDICOS_PERC_GRUPO", xMedicos);
    dados::declaraCampos(*DefprofRateio, {{"INDICE", Integer, 0, Obrigatorio},
                                          {"A_MEDICOS", Integer, 0, Obrigatorio},
                                          {"DATAINICIO", DateTime, 0, Obrigatorio},
                                          {"DATAFINAL", DateTime, 0, Obrigatorio}});
    xDefprofRateio = new db::DataSource(DefprofRateio, this);

    DefProfSol = d::cria(this, "DefProfSol",
                         {QStringLiteral("SELECT * FROM DEFPROFSOL"), QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"),
                          QStringLiteral("ORDER BY INICIO, INDICE")},
                         "DEFPROFSOL", "GEN_DEFPROFSOL", xMedicos);
    dados::declaraCampos(*DefProfSol, {{"INDICE", Integer, 0, Obrigatorio},
                                       {"A_MEDICOS", Integer, 0, Obrigatorio},
                                       {"INICIO", DateTime, 0, Obrigatorio},
                                       {"FINAL", DateTime, 0, Obrigatorio},
                                       {"PORCENTAGEM", Float, 0, Obrigatorio},
                                       {"CODIGOAMB1", String, 0, Obrigatorio},
                                       {"CODIGOAMB2", String, 0, Obrigatorio},
                                       {"DESCONTAMEDICO", String}});
    xDefProfSol = new db::DataSource(DefProfSol, this);

    // These rows are the headers of the archives. The rules themselves stay in DEFPROF and
    // DEFPROFMM, under the owner code derived from this INDICE.
    DefProfMed = d::cria(this, "DefProfMed",
                         {QStringLiteral("SELECT * FROM DEFPROFMED"), QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"),
                          QStringLiteral("ORDER BY DATA, INDICE")},
                         "DEFPROFMED", "GEN_DEFPROFMED", xMedicos);
    dados::declaraCampos(*DefProfMed, {{"INDICE", Integer, 0, Obrigatorio},
                                       {"DESCRICAO", String, 0, Obrigatorio},
                                       {"A_MEDICOS", Integer, 0, Obrigatorio},
                                       {"DATA", DateTime}});
    xDefProfMed = new db::DataSource(DefProfMed, this);
}

void TCad_Medicos::ligaRegrasHonorarios()
{
    namespace d = WS_UNIDADE;
    // Stamps the current professional on a new row. The insert handlers below copy this lambda,
    // which holds only the form's pointer, so it stays valid after this method returns.
    const auto dono = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("A_MEDICOS")).setValue(Medicos->field(QStringLiteral("A_MEDICOS")).value());
    };
    DefProf->afterInsert = [dono](db::DataSet& ds) {
        dono(ds);
        // The zeros spare the user from filling in fields that must not be empty, such as the two
        // percentages. For plan and partner 0 reads as "none", and their validators let it pass.
        for (const char* c : {"CONVENIO", "PERCENTUAL", "PERCENTUAL1", "PARCEIRO", "PARCEIROPERC", "VALORFIXO", "GRUPO"})
            ds.field(QString::fromLatin1(c)).setValue(0);
        ds.field(QStringLiteral("CO")).setValue(QStringLiteral("S"));
        // The first stamp records who created the rule, when, from which address and with which
        // program version. The afterEdit handler fills a second set of fields, so an edit leaves
        // the creation data intact. Address and version are cut to 20 characters.
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATASINC1")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP")).setValue(IPLocal.left(20));
        ds.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(20));
    };
    DefProf->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATASINC2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(20));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(20));
    };
    DefProf->field(QStringLiteral("A_CODAMB1")).onValidate = d::CodigoAMBValidate;
    DefProf->field(QStringLiteral("A_CODAMB2")).onValidate = d::CodigoAMBValidate;
    DefProf->field(QStringLiteral("CONVENIO")).onValidate = d::ConvenioValidate;
    DefProf->field(QStringLiteral("PARCEIRO")).onValidate = d::ParceiroValidate;
    // A fixed partner amount excludes the partner percentages, so entering one clears both of
    // them. Null and zero return early: emptying the amount leaves whatever percentages are there.
    DefProf->field(QStringLiteral("VALORPARCEIRO")).onChange = [](db::Field& f) {
        if (f.isNull() || f.asCurrency() == util::Currency())
            return;
        f.dataSet().field(QStringLiteral("PARCEIROPERC")).clear();
        f.dataSet().field(QStringLiteral("FILMEPARCEIRO")).clear();
    };

    DefProfMM->afterInsert = [dono](db::DataSet& ds) {
        dono(ds);
        ds.field(QStringLiteral("PERCENTUAL")).setValue(0);
    };
    DefProfMM->field(QStringLiteral("CODIGOMM")).onValidate = d::MatMedValidate;
    DefProfMM->field(QStringLiteral("UNIDADENEGOCIO")).onValidate = d::UnidadeValidate;
    DefProfMM->field(QStringLiteral("CONVENIO")).onValidate = d::ConvenioValidate;
    // A picked line ("72140011 Medicamento") keeps its code.
    for (const char* c : {"A_CODAMB1", "A_CODAMB2"})
        DefProfMM->field(QString::fromLatin1(c)).onSetText = [](db::Field& f, const QString& texto) {
            // Eight characters are exactly the code, so the line in the example is stored as
            // 72140011 and its description is dropped. A code typed without text passes unchanged.
            f.setValue(texto.left(8));
        };

    DefprofDesconto->afterInsert = [dono](db::DataSet& ds) {
        dono(ds);
        // Starts as a plain amount rather than a percentage; the grid offers S and N for this
        // field.
        ds.field(QStringLiteral("PORCENTO")).setValue(QStringLiteral("N"));
    };
    DefprofRateio->afterInsert = dono;
    DefProfSol->afterInsert = [dono](db::DataSet& ds) {
        dono(ds);
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    };
    // As with the procedure rules, edits go to a second pair of fields, USER2 and DATA2, and the
    // creator's USER1 and DATA1 are kept.
    DefProfSol->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    // The grid offers whole words while the field takes one letter: "Sim" becomes S, "Não" becomes
    // N, and a typed " s" also becomes S.
    DefProfSol->field(QStringLiteral("DESCONTAMEDICO")).onSetText = [](db::Field& f, const QString& texto) {
        f.setValue(texto.trimmed().left(1).toUpper());
    };
    DefProfMed->afterInsert = [dono](db::DataSet& ds) {
        dono(ds);
        ds.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    };
    // Posts and deletions in the five editable lists share one follow-up, keyed by INDICE.
    // DefProfMed is left out: its grid is read-only, and its rows are written and removed by the
    // archive actions, which commit by themselves.
    for (db::DataSet* ds : {DefProf, DefProfMM, DefprofDesconto, DefprofRateio, DefProfSol}) {
        ds->afterPost = [this](db::DataSet& l) { aposGravarLista(l, QStringLiteral("INDICE")); };
        ds->afterDelete = [this](db::DataSet& l) { aposGravarLista(l, QStringLiteral("INDICE")); };
    }
}

// Builds the widgets and connects them, but opens no data; the lists are opened by
// AbreHonorarios() and by changing tabs.
QWidget* TCad_Medicos::criaAbaHonorarios()
{
    auto* aba = new QWidget;
    auto* coluna = new QVBoxLayout(aba);
    auto* barra = new QHBoxLayout;
    CopiaItemTodos = new QPushButton(QStringLiteral("Copia item para todos os demais médicos"), aba);
    TodosNaoVencidos = new QCheckBox(QStringLiteral("Todos não vencidos   "), aba);
    AuditoriaHonorario = new QPushButton(QStringLiteral("Auditória - F12"), aba);
    barra->addWidget(CopiaItemTodos);
    barra->addWidget(AuditoriaHonorario);
    barra->addWidget(TodosNaoVencidos);
    // The handlers here run inside ui::guarded because Qt does not support exceptions leaving a
    // slot, and both the database calls and a refused value can raise one.
    connect(AuditoriaHonorario, &QPushButton::clicked, this, [this] { ui::guarded([this] { AuditoriaHonorarioClick(); }); });
    barra->addStretch(1);
    coluna->addLayout(barra);
    coluna->addWidget(new QLabel(QStringLiteral("Definições Especiais de Honorário Procedimentos e Serviços"), aba));
    GridProcedimento = new ui::DBGrid(xDefProf, aba);
    GridProcedimento->setObjectName(QStringLiteral("GridProcedimento"));
    const std::pair<const char*, const char*> colunas[] = {
        {"A_CODAMB1", "Inicial"},       {"A_CODAMB2", "Final"},        {"PERCENTUAL", "% (Hon.)"},
        {"PERCENTUAL1", "% (Hon.)  Hor. Esp."}, {"FILME", "% Filme"}, {"CO", "CO"},
        {"CONVENIO", "Conv."},          {"A_NOME", "Descrição"},       {"VALORFIXO", "Valor Fixo"},
        {"PARCEIRO", "Parceiro"},       {"PARCEIROPERC", "% Parceria"}, {"FILMEPARCEIRO", "% Flm Parc."},
        {"VALORPARCEIRO", "Fixo Parc."}, {"UNIDADENEGOCIO", "Unid. Negócio"}, {"VENCIMENTO", "Vencimento"}};
    // Field names are plain ASCII, but the titles hold accented letters, hence fromUtf8 for them.
    for (const auto& [campo, titulo] : colunas) {
        ui::GridColumn& c = GridProcedimento->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 80);
        // The plan's name belongs to CONVENIO, not to the rule. It changes by entering another
        // plan code, through ConvenioValidate().
        if (QLatin1String(campo) == QLatin1String("A_NOME"))
            c.readOnly = true;
        if (QLatin1String(campo) == QLatin1String("CO"))
            c.pickList = {QStringLiteral("S"), QStringLiteral("N")};
    }
    GridProcedimento->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* duplicados = new QAction(QStringLiteral("Excluir duplicados"), GridProcedimento);
    GridProcedimento->addAction(duplicados);
    connect(duplicados, &QAction::triggered, this, [this] { ui::guarded([this] { ExcluirDuplicados(); }); });
    GridProcedimento->installEventFilter(this);
    coluna->addWidget(GridProcedimento, 2);

    PageControlHonorario = new QTabWidget(aba);
    // The grids of the inner tabs are created without a parent; addTab() hands each to the tab
    // widget, which then owns it.
    GridMatMed = new ui::DBGrid(xDefProfMM);
    const std::pair<const char*, const char*> colunasMM[] = {
        {"CODIGOMM", "Codigo"},          {"NOMEMM", "Descrição do Material / Medicamento"}, {"PERCENTUAL", "Percentual"},
        {"A_CODAMB1", "Cod.AMB Inicio"}, {"A_CODAMB2", "Cod.AMB Final"}, {"CONVENIO", "Conv."},
        {"VALORFIXO", "Valor Fixo"},     {"PARCEIRO", "Parceiro"},      {"PARCEIROPERC", "% Parceria"},
        {"UNIDADENEGOCIO", "Unid. Negócio"}, {"VENCIMENTO", "Vencimento"}};
    // Each entry begins with its eight-digit code, because the field's onSetText handler keeps
    // just the first eight characters. A new entry must follow the same form.
    const QStringList codigosMM = {QStringLiteral("72140011 Medicamento"), QStringLiteral("72140046 Material"),
                                   QStringLiteral("72000000 Mat. Especial"), QStringLiteral("72000001 Contraste"),
                                   QStringLiteral("72000002 Med. Especial"), QStringLiteral("72000008 Ortese/Protese"),
                                   QStringLiteral("72000009 Sintese/Especial"), QStringLiteral("99999999 Não Cobrar")};
    for (const auto& [campo, titulo] : colunasMM) {
        ui::GridColumn& c = GridMatMed->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 80);
        if (QLatin1String(campo) == QLatin1String("NOMEMM"))
            c.readOnly = true;
        if (QLatin1String(campo).startsWith(QLatin1String("A_CODAMB")))
            c.pickList = codigosMM;
    }
    GridMatMed->installEventFilter(this);
    PageControlHonorario->addTab(GridMatMed, QStringLiteral("Mat/Med"));
    GridDesconto = new ui::DBGrid(xDefprofDesconto);
    GridDesconto->allowAppend = false;
    GridDesconto->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90);
    GridDesconto->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    GridDesconto->addColumn(QStringLiteral("PORCENTO"), QStringLiteral("%"), 40).pickList = {QStringLiteral("S"),
                                                                                             QStringLiteral("N")};
    GridDesconto->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260);
    PageControlHonorario->addTab(GridDesconto, QStringLiteral("Descontos/Créditos"));
    GridRateio = new ui::DBGrid(xDefprofRateio);
    GridRateio->addColumn(QStringLiteral("A_MEDICOS"), QStringLiteral("CodMédico"), 80).readOnly = true;
    GridRateio->addColumn(QStringLiteral("PARCEIRO"), QStringLiteral("Médico"), 80);
    GridRateio->addColumn(QStringLiteral("DATAINICIO"), QStringLiteral("Ínicio"), 90);
    GridRateio->addColumn(QStringLiteral("DATAFINAL"), QStringLiteral("Final"), 90);
    GridRateio->addColumn(QStringLiteral("PORCENTAGEM"), QStringLiteral("Porcentagem"), 90);
    PageControlHonorario->addTab(GridRateio, QStringLiteral("Rateios"));
    GridSolicitante = new ui::DBGrid(xDefProfSol);
    GridSolicitante->addColumn(QStringLiteral("INICIO"), QStringLiteral("Inicial"), 90);
    GridSolicitante->addColumn(QStringLiteral("FINAL"), QStringLiteral("Final"), 90);
    GridSolicitante->addColumn(QStringLiteral("PORCENTAGEM"), QStringLiteral("Percentual"), 90);
    GridSolicitante->addColumn(QStringLiteral("CODIGOAMB1"), QStringLiteral("Cod AMB. Inicial"), 100);
    GridSolicitante->addColumn(QStringLiteral("CODIGOAMB2"), QStringLiteral("Cod. AMB Final"), 100);
    GridSolicitante->addColumn(QStringLiteral("FILME"), QStringLiteral("% Filme"), 70);
    // The words offered here are reduced to S or N by the onSetText handler of the field, so both
    // choices must keep different first letters.
    GridSolicitante->addColumn(QStringLiteral("DESCONTAMEDICO"), QStringLiteral("Deconta Prof"), 80).pickList = {
        QStringLiteral("Sim"), QStringLiteral("Não")};
    PageControlHonorario->addTab(GridSolicitante, QStringLiteral("Solicitante"));
    coluna->addWidget(PageControlHonorario, 1);
    // Connected after the tabs are added, since adding the first one already emits currentChanged
    // and would open data while the form is being built. The requester rules are thus opened on
    // the first change of tab, as AbreHonorarios() does not open them.
    connect(PageControlHonorario, &QTabWidget::currentChanged, this, [this] {
        ui::guarded([this] {
            DefProfSol->setActive(true);
            QString varios;
            BuscaParametro(QStringLiteral("DefVariosGruposMed"), varios);
            // The splits are open only while the parameter reads S, ignoring case and surrounding
            // blanks. With another value, or none, the list is closed and its grid stays empty.
            DefprofRateio->setActive(varios.trimmed().toUpper() == QLatin1String("S"));
        });
    });

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Copiar p/"), aba));
    CopiarPara = new QComboBox(aba);
    rodape->addWidget(CopiarPara, 1);
    Processa = new QPushButton(QStringLiteral("Processa"), aba);
    rodape->addWidget(Processa);
    auto* arquivo = new QFormLayout;
    GridArquivo = new ui::DBGrid(xDefProfMed, aba);
    // Archives are made, restored and removed through the buttons, which keep header and rule rows
    // together. Editing a header in the grid would bypass that.
    GridArquivo->setGridReadOnly(true);
    GridArquivo->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
    GridArquivo->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90);
    GridArquivo->setMaximumHeight(110);
    arquivo->addRow(QStringLiteral(" Arquivo de Honorarios "), GridArquivo);
    Arquivar = new QPushButton(QStringLiteral("Arquivar Honorarios Medicos"), aba);
    Restaurar = new QPushButton(QStringLiteral("Restaurar Honorarios Medicos"), aba);
    ApagaArquivo = new QPushButton(QStringLiteral("Apaga Honorario Redoda Armazenado"), aba);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Arquivar);
    botoes->addWidget(Restaurar);
    botoes->addWidget(ApagaArquivo);
    arquivo->addRow(botoes);
    rodape->addLayout(arquivo, 2);
    rodape->addWidget(new QLabel(QStringLiteral(" Rateio Grupo Prof. Perc."), aba));
    rodape->addWidget(edita(QStringLiteral("GRUPOPERC"), aba));
    coluna->addLayout(rodape);

    // Gives the INDICE of the archive selected in the grid, or 0 when the list is closed or empty.
    // RestaurarClick() and ApagaArquivoClick() take 0 as "nothing chosen" and return.
    const auto arquivoEscolhido = [this] {
        return DefProfMed->active() && !DefProfMed->isEmpty() ? DefProfMed->field(QStringLiteral("INDICE")).asInteger() : 0;
    };
    connect(TodosNaoVencidos, &QCheckBox::toggled, this, [this] { ui::guarded([this] { TodosNaoVencidosClick(); }); });
    connect(CopiaItemTodos, &QPushButton::clicked, this, [this] { ui::guarded([this] { CopiaItemParaTodos(); }); });
    // With no destination selected currentData() is an invalid variant, which toInt() turns into
    // 0, the value ProcessaClick() ignores.
    connect(Processa, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { ProcessaClick(CopiarPara->currentData().toInt()); });
    });
    connect(Arquivar, &QPushButton::clicked, this, [this] { ui::guarded([this] { ArquivarClick(); }); });
    connect(Restaurar, &QPushButton::clicked, this,
            [this, arquivoEscolhido] { ui::guarded([this, arquivoEscolhido] { RestaurarClick(arquivoEscolhido()); }); });
    connect(ApagaArquivo, &QPushButton::clicked, this,
            [this, arquivoEscolhido] { ui::guarded([this, arquivoEscolhido] { ApagaArquivoClick(arquivoEscolhido()); }); });
    return aba;
}

// Opens the lists of the tab and refills the destination box. The requester rules are left for the
// first change of the inner tab.
void TCad_Medicos::AbreHonorarios()
{
    DefProf->setActive(true);
    DefProfMM->setActive(true);
    DefprofDesconto->setActive(true);
    DefProfMed->setActive(true);
    QString varios;
    BuscaParametro(QStringLiteral("DefVariosGruposMed"), varios);
    DefprofRateio->setActive(varios.trimmed().toUpper() == QLatin1String("S"));
    // The destinations of a copy: every professional, by name.
    const QVariant atual = CopiarPara->currentData();
    // The selected code is remembered before the box is emptied, so that reopening the tab does
    // not lose the user's choice.
    CopiarPara->clear();
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS ORDER BY A_NOME"));
    q.execute();
    while (q.next())
        CopiarPara->addItem(q.value(1).toString() + QStringLiteral(" - ") + q.value(0).toString(), q.value(0));
    q.close();
    // Qt selects the first item added to an empty box, which would leave the first professional in
    // the alphabet as an unasked-for destination. Without an earlier choice the selection is
    // therefore set to -1, and findData() also gives -1 when the remembered professional no longer
    // exists.
    CopiarPara->setCurrentIndex(atual.isValid() ? CopiarPara->findData(atual) : -1);
}

// Applies the state of the checkbox to both rule lists and reads them again. ExcluirDuplicados()
// and RestaurarClick() also use it to show what they changed directly in the tables.
void TCad_Medicos::reabreRegras()
{
    // A rule without an expiry date counts as valid, and so does one that expires today: a
    // VENCIMENTO of today at midnight equals CURRENT_DATE, while yesterday's falls out. Unticked,
    // the line is empty and expired rules show as well.
    const QString linha = TodosNaoVencidos->isChecked()
                              ? QStringLiteral("AND (%1.VENCIMENTO IS NULL OR %1.VENCIMENTO >= CURRENT_DATE)")
                              : QString();
    for (db::DataSet* ds : {DefProf, DefProfMM}) {
        const bool ativo = ds->active();
        // The list is closed before its statement changes. Its earlier state is noted first,
        // because after this line it can no longer be asked.
        ds->close();
        // A single arg() call replaces both %1 marks with the table's name, needed because the
        // joined statements must say which table VENCIMENTO comes from. The empty line skips
        // arg(), which would have no mark to fill.
        ds->sql().setLine(3, linha.isEmpty() ? linha : linha.arg(ds == DefProf ? QStringLiteral("DEFPROF")
                                                                               : QStringLiteral("DEFPROFMM")));
        // The procedure rules are opened even if they were closed; the material rules only return
        // to the state they had.
        if (ativo || ds == DefProf)
            ds->open();
    }
}

void TCad_Medicos::TodosNaoVencidosClick()
{
    reabreRegras();
}

// Fills one end of the range with the lowest or the highest code in SERVICOS, so that using it on
// both ends makes a rule cover the whole table. The row is left in edit and is not posted here.
void TCad_Medicos::EspacoNoCodigo(bool inicial)
{
    db::DataSet& r = *DefProf;
    if (!r.active())
        r.open();
    // A row already being inserted or edited is used as it is. From browse state the current rule
    // is edited, or a new one is appended when the list is empty.
    if (r.state() == db::State::Browse) {
        if (r.isEmpty())
            r.append();
        else
            r.edit();
    }
    const QVariant codigo = WS_UNIDADE::primeiro(
        inicial ? QStringLiteral("SELECT MIN(A_CODAMB) FROM SERVICOS") : QStringLiteral("SELECT MAX(A_CODAMB) FROM SERVICOS"),
        {});
    // MIN and MAX give null when SERVICOS has no rows; the field then keeps its value.
    if (!codigo.isNull())
        r.field(inicial ? QStringLiteral("A_CODAMB1") : QStringLiteral("A_CODAMB2")).setValue(codigo.toString());
}

void TCad_Medicos::ExcluirDuplicados()
{
    const QVariant medico = CodigoAtual();
    if (medico.isNull())
        return;
    // Settles a row still being edited before the table is read by SQL, which would not see values
    // held only in the grid.
    DefProf->checkBrowseMode();
    WS_UNIDADE::Acao acao;
    // The query runs on the action's transaction, so it sees the same state the deletes work on.
    // Declared after `acao`, it is also destroyed before the transaction it uses.
    db::Statement q(*Dados->conexoes().Fatura, &acao.transacao());
    // Reads the table and not the list on screen, so expired rules hidden by the checkbox are
    // compared too. Equal rules share A_CODAMB1, so INDICE decides which is met first, and the
    // oldest key survives.
    q.setSql(QStringLiteral("SELECT INDICE, A_CODAMB1, A_CODAMB2, CONVENIO FROM DEFPROF WHERE A_MEDICOS = :A_MEDICOS "
                            "ORDER BY A_CODAMB1, INDICE"));
    q.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    q.execute();
    // The rule met first keeps its range and plan; the later equal ones go.
    QSet<QString> vistos;
    // The keys are gathered first and deleted after the query is closed, so no row is removed from
    // under an open cursor.
    QVariantList excluir;
    while (q.next()) {
        // The key is the starting code, the final code and the plan; percentages and amounts do
        // not count. If INDICE 5 and 9 both run from 10101012 to 10101039 for plan 3, 9 is deleted
        // even when its percentage differs. The 0x1F separator stops neighbouring values from
        // running together, and "-" keeps a null plan distinct from plan 0.
        const QString chave = q.value(1).toString() + QChar(0x1F) + q.value(2).toString() + QChar(0x1F) +
                              (q.value(3).isNull() ? QStringLiteral("-") : q.value(3).toString());
        if (vistos.contains(chave))
            excluir << q.value(0);
        else
            vistos.insert(chave);
    }
    q.close();
    for (const QVariant& indice : excluir)
        acao.exec(QStringLiteral("DELETE FROM DEFPROF WHERE INDICE = :INDICE"), {{QStringLiteral("INDICE"), indice}});
    // Must come before reabreRegras(): until the commit the list's own transaction would still see
    // the deleted rules.
    acao.conclui();
    reabreRegras();
    ui::Dialogs::information(QStringLiteral("Termino de Conferência"));
}

void TCad_Medicos::CopiaItemParaTodos()
{
    const QVariant medico = CodigoAtual();
    if (medico.isNull() || !DefProf->active() || DefProf->isEmpty())
        return;
    // The copy reads the rule from the table by its INDICE, so a row still being edited has to be
    // settled first.
    DefProf->checkBrowseMode();
    if (ui::Dialogs::message(ui::Warning,
                             QStringLiteral("Tem certeza que deseja copiar o item selecionado da def. honorário desse "
                                            "médico\rpara os demais médicos?"),
                             {ui::Button::Yes, ui::Button::No}) != ui::Button::Yes)
        return;
    namespace d = WS_UNIDADE;
    d::Acao acao;
    // The cross join gives one new row per professional other than the current one: with 200
    // registered, 199 rows, each with its own key. Nothing is deleted, so the rule is added to
    // those already there, and a second run adds it again. In the SELECT list each column gets the
    // prefix D. so that it is taken from the rule and not from MEDICOS; this relies on the list
    // being separated by exactly a comma and one space.
    acao.exec(QStringLiteral("INSERT INTO DEFPROF (INDICE, A_MEDICOS, %1) SELECT NEXT VALUE FOR GEN_DEFPROF, M.A_MEDICOS, "
                             "%2 FROM DEFPROF D CROSS JOIN MEDICOS M WHERE D.INDICE = :INDICE AND M.A_MEDICOS <> :ATUAL")
                  .arg(d::kColunasDefProf,
                       QString(d::kColunasDefProf).replace(QStringLiteral(", "), QStringLiteral(", D.")).prepend(QStringLiteral("D."))),
              {{QStringLiteral("INDICE"), DefProf->field(QStringLiteral("INDICE")).value()}, {QStringLiteral("ATUAL"), medico}});
    acao.conclui();
    ui::Dialogs::information(QStringLiteral("Cópia realizada com sucesso"));
}

// Replaces the rules of `destino` by those of the current professional, after checks and a
// confirmation that come before any change.
void TCad_Medicos::ProcessaClick(int destino)
{
    const QVariant medico = CodigoAtual();
    if (medico.isNull())
        return;
    if (!DefProf->active())
        DefProf->open();
    // Also makes the emptiness test below meaningful, as a half-entered row is settled before the
    // list is asked.
    DefProf->checkBrowseMode();
    if (DefProf->isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Não existem nenhuma definição de profissional a ser copiada"));
        return;
    }
    if (destino == 0)
        return;
    // Besides being pointless, such a copy would wipe the rules, since substituiRegras() empties
    // the destination before it reads the source. This check must stay ahead of that call.
    if (destino == medico.toInt()) {
        ui::Dialogs::warning(QStringLiteral("Impossível copiar definição para o mesmo Profissional"));
        return;
    }
    // The name is read from the table for the question, because the text in the box also carries
    // the code.
    const QString nomeDestino = WS_UNIDADE::primeiro(
                                    QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                    {{QStringLiteral("A_MEDICOS"), destino}})
                                    .toString();
    if (ui::Dialogs::message(ui::Warning,
                             QStringLiteral("Se o profissional de destino tiver alguma definição, esta será substituída.\r"
                                            "Tem certeza que deseja copiar as definições de honorários\rde ") +
                                 Medicos->field(QStringLiteral("A_NOME")).asString() + QStringLiteral(" para ") + nomeDestino,
                             {ui::Button::Yes, ui::Button::No}) != ui::Button::Yes)
        return;
    namespace d = WS_UNIDADE;
    d::Acao acao;
    // Uses the shorter column list, so the creation and edit stamps and GRUPO are not carried to
    // the other professional. The source is the table, so rules hidden by the expiry filter are
    // copied as well.
    d::substituiRegras(acao, medico.toInt(), destino, d::kColunasCopiaDefProf);
    acao.conclui();
    ui::Dialogs::information(QStringLiteral("Cópia Realizada com Sucesso"));
}

// Stores the current rules as a named archive: a header row in DEFPROFMED and a copy of the rules
// under the archive's owner code.
void TCad_Medicos::ArquivarClick()
{
    const QVariant medico = CodigoAtual();
    if (medico.isNull())
        return;
    const std::optional<QString> descricao =
        ui::Dialogs::inputQuery(QStringLiteral("Arquivo de Honorários"), QStringLiteral("Descrição"));
    // Cancelling the dialog gives no value, and a description made of blanks counts as none; in
    // both cases nothing is written.
    if (!descricao || descricao->trimmed().isEmpty())
        return;
    // Both rule lists are settled first, so that the archive holds what the user sees in the grids
    // and not the values before the last edit.
    DefProf->checkBrowseMode();
    DefProfMM->checkBrowseMode();
    namespace d = WS_UNIDADE;
    d::Acao acao;
    // The number is needed before the insert, because the owner code of the rule rows is derived
    // from it: archive 37 keeps its rules under -37. Firebird generators stand outside
    // transactions, so an archive that fails leaves a gap in the numbers, which does no harm.
    const int arquivo = int(db::nextGeneratorValue(*Dados->conexoes().Fatura, QStringLiteral("GEN_DEFPROFMED"), 1,
                                                   &acao.transacao()));
    // Written by SQL within the action, not through DefProfMed, so that header and rules are
    // committed or undone together. The description is cut to 60 characters, and the date carries
    // no time of day.
    acao.exec(QStringLiteral("INSERT INTO DEFPROFMED (INDICE, DESCRICAO, A_MEDICOS, DATA) VALUES (:INDICE, :DESCRICAO, "
                             ":A_MEDICOS, :DATA)"),
              {{QStringLiteral("INDICE"), arquivo},
               {QStringLiteral("DESCRICAO"), descricao->trimmed().left(60)},
               {QStringLiteral("A_MEDICOS"), medico},
               {QStringLiteral("DATA"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // The full column list is used so that the stamps and GRUPO are kept and come back on a
    // restore. The key is new, so the delete inside normally finds nothing to remove.
    d::substituiRegras(acao, medico.toInt(), DonoDoArquivo(arquivo), d::kColunasDefProf);
    acao.conclui();
    // The list did not make the insert itself, so it is reopened to fetch the new header, which is
    // then selected.
    DefProfMed->close();
    DefProfMed->open();
    DefProfMed->locate(QStringLiteral("INDICE"), arquivo);
}

// Puts an archive's rules in place of the current professional's. The archive is only read and can
// be restored again.
void TCad_Medicos::RestaurarClick(int arquivo)
{
    const QVariant medico = CodigoAtual();
    if (medico.isNull() || arquivo == 0)
        return;
    // Serves as a check as well as for the question's text: a null result means the header is
    // gone, and nothing is replaced.
    const QVariant descricao = WS_UNIDADE::primeiro(
        QStringLiteral("SELECT DESCRICAO FROM DEFPROFMED WHERE INDICE = :INDICE"), {{QStringLiteral("INDICE"), arquivo}});
    if (descricao.isNull())
        return;
    if (ui::Dialogs::message(ui::Warning,
                             QStringLiteral("Se o profissional de destino tiver alguma definição, esta será substituída.\r"
                                            "Tem certeza que deseja copiar as definições de honorários\rde ") +
                                 descricao.toString() + QStringLiteral(" para ") +
                                 Medicos->field(QStringLiteral("A_NOME")).asString(),
                             {ui::Button::Yes, ui::Button::No}) != ui::Button::Yes)
        return;
    // Rows in edit are settled before the rules are replaced; otherwise the grid could later try
    // to post a row whose record has been deleted.
    DefProf->checkBrowseMode();
    DefProfMM->checkBrowseMode();
    namespace d = WS_UNIDADE;
    d::Acao acao;
    // The reverse of the archiving call, with the same full column list. The current rules are
    // deleted and the restored ones get new INDICE values, so keys noted before the restore no
    // longer match.
    d::substituiRegras(acao, DonoDoArquivo(arquivo), medico.toInt(), d::kColunasDefProf);
    acao.conclui();
    reabreRegras();
    if (DefProfMM->active()) {
        DefProfMM->close();
        DefProfMM->open();
    }
    ui::Dialogs::information(QStringLiteral("Restauração Realizada com sucesso"));
}

// The archive's rule rows go with it: left behind they would belong to nobody.
void TCad_Medicos::ApagaArquivoClick(int arquivo)
{
    if (arquivo == 0)
        return;
    // Only an explicit Yes deletes. Other answers skip the block and go on to the reopening of the
    // list.
    if (ui::Dialogs::message(ui::Warning, QStringLiteral("Deseja apagar o arquivo de definição médica"),
                             {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes) {
        WS_UNIDADE::Acao acao;
        // The rule rows are found by the archive's owner code, for example -37 for archive 37,
        // while the header is found by INDICE itself. Mixing the two up would aim the deletes at
        // the rules of professional 37.
        const QVariantMap dono{{QStringLiteral("DONO"), DonoDoArquivo(arquivo)}};
        acao.exec(QStringLiteral("DELETE FROM DEFPROF WHERE A_MEDICOS = :DONO"), dono);
        acao.exec(QStringLiteral("DELETE FROM DEFPROFMM WHERE A_MEDICOS = :DONO"), dono);
        acao.exec(QStringLiteral("DELETE FROM DEFPROFMED WHERE INDICE = :INDICE"), {{QStringLiteral("INDICE"), arquivo}});
        // The three deletes become permanent together, so a header cannot remain without its
        // rules, nor rules without their header.
        acao.conclui();
    }
    // Runs whatever the answer was, so the grid shows the archives as they now stand in the table.
    DefProfMed->close();
    DefProfMed->open();
}
