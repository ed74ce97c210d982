// The rules of the plan itself: defaults of a new plan, its stamps, the field checks, the
// steps before and after it is stored, the change log and the delete refusal.
#include "billing/convenios/xDadosConvenios.h"
#include "billing/convenios/xPoeCampo.h"

#include <QDateTime>

#include "core/xParametros.h"
#include "data/cadastros/xChecaDocumentos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "registry/xDadosCEP.h"

namespace {
namespace WS_UNIDADE {

// A time of day as a full timestamp on the fixed date 30 December 1899: horaDoDia(22, 0) gives
// 1899-12-30 22:00. Only the time part means anything.
QDateTime horaDoDia(int h, int m)
{
    return QDateTime(QDate(1899, 12, 30), QTime(h, m));
}

// On only for "S" after trimming and uppercasing, so "s " counts too. valor starts empty, so a
// parameter that leaves it untouched reads as off.
bool parametroLigado(const char* chave)
{
    QString valor;
    BuscaParametro(QString::fromLatin1(chave), valor);
    return valor.trimmed().toUpper() == QLatin1String("S");
}

// The address of a postal code into the plan's address columns (first or second address).
void preencheEndereco(db::DataSet& ds, const QString& cep, const char* uf, const char* cidade, const char* bairro,
                      const char* endereco)
{
    // A postal code that is not found changes no column, so whatever address was typed stays.
    const std::optional<EnderecoCEP> achado = CriaDadosCEP().BuscaEndereco(cep);
    if (!achado)
        return;
    // A new plan already carries the company's state from afterInsert, so testing for empty alone
    // would keep that state against the postal code. On insert the state and city are therefore
    // overwritten; on edit they are filled only when blank. District and street are filled only
    // when blank in both cases.
    const bool inserindo = ds.state() == db::State::Insert;
    const auto vazio = [&ds](const char* c) { return ds.field(QString::fromLatin1(c)).asString().trimmed().isEmpty(); };
    if (inserindo || vazio(uf))
        ds.field(QString::fromLatin1(uf)).setValue(achado->uf);
    // Cut to 20 characters before it is set: a city name of 25 letters loses its last 5. The
    // district has the same limit, the street 60.
    if (inserindo || vazio(cidade))
        ds.field(QString::fromLatin1(cidade)).setValue(achado->cidade.left(20));
    if (vazio(bairro))
        ds.field(QString::fromLatin1(bairro)).setValue(achado->bairro.left(20));
    if (vazio(endereco))
        ds.field(QString::fromLatin1(endereco)).setValue(achado->endereco.left(60));
}

}  // namespace WS_UNIDADE
}  // namespace

// Hangs the rules on the Convenio dataset as handlers that run long after this method has
// returned. They capture this object and the database itself, so both must outlive the handlers.
// beforePost and afterPost work as a pair through editandoConvenio_.
void TDadosConvenios::ligaRegrasConvenio()
{
    db::DataSet& c = *Convenio;
    db::Database& banco = *dados_.conexoes().Fatura;

    // GEN_ID with step 0 reads the generator without advancing it: with the generator at 41 the
    // new plan shows 42, and an abandoned insert uses up no number.
    c.afterInsert = [this, &banco](db::DataSet& ds) {
        // Only shown: the key stored is the one the generator gives at post.
        PoeCampo(ds, "CONVENIO", db::scalar(banco, QStringLiteral("SELECT GEN_ID(GEN_CONVENIO, 0) + 1 FROM RDB$DATABASE")));
        PoeCampo(ds, "FORMULA", 0);
        for (const char* c1 : {"H", "V", "R", "C", "S", "N", "HONORARIO", "ADCAMB", "ADCINT"})
            PoeCampo(ds, c1, QStringLiteral("S"));
        for (const char* c1 : {"PC_BAIRRO", "PC_CIDADE", "PC_SEXO", "PC_MAE", "PC_CEP", "PC_NASC", "MOSTRAULTPAGTO"})
            PoeCampo(ds, c1, QStringLiteral("1"));
        PoeCampo(ds, "EMPRESA", 1);
        for (const char* c1 : {"LIBERADO", "TRAVAESP", "TRAVAIMP", "PACOTE", "PARTICULAR", "CONSULTAUNICA"})
            PoeCampo(ds, c1, QStringLiteral("N"));
        PoeCampo(ds, "KCA_ULTPAGTO", QStringLiteral("0"));
        PoeCampo(ds, "CODEMERG", QString(8, u' '));
        // Without an open company dataset both addresses start with an empty state instead of
        // failing on the read.
        const QString uf = dados_.Empresas && dados_.Empresas->active() ? dados_.Empresas->field("UF").asString()
                                                                        : QString();
        PoeCampo(ds, "UF", uf);
        PoeCampo(ds, "UF1", uf);
        PoeCampo(ds, "REVISAO", 30);
        PoeCampo(ds, "FILME", 21.70);
        for (const char* c1 : {"AMBULATORIO", "EMERGENCIA", "INTERNAMENTO"})
            PoeCampo(ds, c1, QStringLiteral("X"));
        // All four times lie on the same date, so NORMAL2 (06:59) is earlier than NORMAL1 (22:00)
        // as a timestamp, and SABADO2 (00:00) earlier than SABADO1 (14:00). Code that reads them
        // as spans has to allow for passing midnight.
        PoeCampo(ds, "NORMAL1", WS_UNIDADE::horaDoDia(22, 0));
        PoeCampo(ds, "NORMAL2", WS_UNIDADE::horaDoDia(6, 59));
        PoeCampo(ds, "SABADO1", WS_UNIDADE::horaDoDia(14, 0));
        PoeCampo(ds, "SABADO2", WS_UNIDADE::horaDoDia(0, 0));
        // Both user columns start with the logged user. afterEdit writes only A_CODIGO1, so CODIGO
        // goes on naming who created the plan.
        PoeCampo(ds, "CODIGO", dados_.UsuarioLogado());
        PoeCampo(ds, "A_CODIGO1", dados_.UsuarioLogado());
        PoeCampo(ds, "DATA1", QDateTime::currentDateTime());
        PoeCampo(ds, "IP", IPLocal);
        PoeCampo(ds, "VERSAO", VersaoPrograma);
        // Currency 1 when the installation has it, whatever the currency lookups last read.
        const bool temMoeda1 = db::scalar(banco, QStringLiteral("SELECT COUNT(*) FROM MOEDASTAB WHERE MOEDAS = 1"), {},
                                          dados_.conexoes().TransFatura)
                                   .toInt() > 0;
        // Without currency 1 these eight columns are left alone, so a new plan does not point at a
        // currency the installation lacks.
        if (temMoeda1)
            for (const char* c1 : {"MOETABHON", "MOETABFISIO", "MOETABRX", "MOEDACORX", "MOETABTAXA", "MOETABEXAME",
                                   "MOEDATABTOM", "MOEDACOTO"})
                PoeCampo(ds, c1, 1);
    };

    // The stamps are taken when the edit begins, not when it is posted, so DATA2 holds the start
    // of the edit. The insert's DATA1, IP and VERSAO are not touched here.
    c.afterEdit = [this](db::DataSet& ds) {
        PoeCampo(ds, "A_CODIGO1", dados_.UsuarioLogado());
        PoeCampo(ds, "DATA2", QDateTime::currentDateTime());
        PoeCampo(ds, "IP1", IPLocal);
        PoeCampo(ds, "VERSAO1", VersaoPrograma);
    };

    // Clearing the postal code is no request to clear the address: an empty value skips the
    // lookup. CEP1 follows the same rule over the second set of columns.
    c.field("CEP").onValidate = [](db::Field& f) {
        if (!f.asString().trimmed().isEmpty())
            WS_UNIDADE::preencheEndereco(f.dataSet(), f.asString(), "UF", "CIDADE", "BAIRRO", "ENDERECO");
    };
    c.field("CEP1").onValidate = [](db::Field& f) {
        if (!f.asString().trimmed().isEmpty())
            WS_UNIDADE::preencheEndereco(f.dataSet(), f.asString(), "UF1", "CIDADE1", "BAIRRO1", "ENDERECO1");
    };

    c.field("CNPJ").onValidate = [](db::Field& f) { ChecaCNPJ(f); };

    // The flag and type 13 are tied in both directions: "S" here sets the type, and beforePost
    // sets the flag back to "S" for any plan of type 13. To end the tie the type itself has to
    // change, as another value here leaves FROMCONVENIO alone.
    c.field("PARTICULAR").onValidate = [](db::Field& f) {
        if (f.asString() == QLatin1String("S"))
            f.dataSet().field("FROMCONVENIO").setValue(13);
    };

    c.field("TABELAMISTA").onValidate = [this](db::Field& f) {
        if (f.asString() != QLatin1String("S"))
            return;
        const bool sus = f.dataSet().field("FROMCONVENIO").asInteger() == 10;
        const QString mascara = sus ? QStringLiteral("99.99.99.999-9;0;_") : QStringLiteral("99.99.999-9;0;_");
        Tabelas->field("CODIGOAMB1").editMask = mascara;
        Tabelas->field("CODIGOAMB2").editMask = mascara;
    };

    for (const char* curto : {"LIBERADO", "TRAVAIMP", "TRAVAESP", "PACOTE"})
        c.field(QString::fromLatin1(curto)).onSetText = [](db::Field& f, const QString& texto) {
            TDados::CortaTexto(f, texto, 1);
        };

    // The company's rule comes first and the type is read back from the field after it, so the
    // flags below follow the forced type. A plan entered as 13 in a company of type 3 becomes 10
    // and takes the branch of 10, not that of 13.
    c.beforePost = [this](db::DataSet& ds) {
        if (dados_.Empresas && dados_.Empresas->active() &&
            dados_.Empresas->field("TIPOEMPRESA").asString() == QLatin1String("3"))
            ds.field("FROMCONVENIO").setValue(10);
        const int tipo = ds.field("FROMCONVENIO").asInteger();
        // Types 8 and 13 fix three columns; type 10 fixes two and leaves MOSTRAULTPAGTO as
        // entered. Other types keep all three as entered.
        if (tipo == 8 || tipo == 13) {
            ds.field("MOSTRAVALIDADE").setValue(QStringLiteral("1"));
            ds.field("MOSTRAULTPAGTO").setValue(QStringLiteral("1"));
            ds.field("KCA_VALIDADE").setValue(QStringLiteral("0"));
        } else if (tipo == 10) {
            ds.field("MOSTRAVALIDADE").setValue(QStringLiteral("1"));
            ds.field("KCA_VALIDADE").setValue(QStringLiteral("0"));
        }
        if (tipo == 13)
            ds.field("PARTICULAR").setValue(QStringLiteral("S"));
        ds.field("A_NOME").setValue(ds.field("A_NOME").asString().trimmed());
        // The CNPJ is demanded only while the parameter is on, and one made of blanks counts as
        // missing.
        if (WS_UNIDADE::parametroLigado("ObrigCNPJCadConv") && ds.field("CNPJ").asString().trimmed().isEmpty())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Favor informar o CNPJ do convênio"));
        // Noted before the post because afterPost has to tell an edit from an insert, and only
        // edits are logged.
        editandoConvenio_ = ds.state() == db::State::Edit;
    };

    // The log is written before the commit, so that a failure while logging can still take the
    // plan's change back. The code is copied first because the plan is opened again by it on both
    // ways out.
    c.afterPost = [this](db::DataSet& ds) {
        db::Transaction& tr = *ds.transaction();
        const int codigo = ds.field("CONVENIO").asInteger();
        if (editandoConvenio_ && WS_UNIDADE::parametroLigado("GravarLog_Convenios")) {
            try {
                escreveLog(codigo);
            } catch (...) {
                // Neither the plan's change nor part of its log is kept.
                tr.rollbackWork();
                // The plan is opened again after the rollback and before the error goes on to the
                // caller.
                AbreConvenio(codigo);
                throw;
            }
        }
        tr.commitWork();
        AbreConvenio(codigo);
        // This is the shared plan dataset, not the one being edited here. It is refreshed after
        // the commit, and only if already open, so a save does not open it as a side effect.
        if (dados_.Convenio && dados_.Convenio->active())
            dados_.Convenio->refresh();
    };

    // Looks for one attendance, then one booking, that uses the plan. FIRST 1 stops at the first
    // row found, and a null result means there is none.
    c.beforeDelete = [&banco, this](db::DataSet& ds) {
        const QVariantMap p{{"CONVENIO", ds.field("CONVENIO").asInteger()}};
        db::Transaction* tr = dados_.conexoes().TransFatura;
        if (!db::scalar(banco, QStringLiteral("SELECT FIRST 1 1 FROM CPS1 WHERE CONVENIO = :CONVENIO"), p, tr).isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é possivel Apagar o Registro do Convênio\r"
                                                          "Existem Atendimentos registrados para este Convênio"));
        if (!db::scalar(banco, QStringLiteral("SELECT FIRST 1 1 FROM MARCACAO WHERE CONVENIO = :CONVENIO"), p, tr).isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é possivel Apagar o Registro do Convênio\r"
                                                          "Existem Marcações registrados para este Convênio"));
    };
    // The delete is committed before the dataset it went through is closed. The deleted plan's
    // code cannot be opened again, so a new plan follows instead.
    c.afterDelete = [this](db::DataSet& ds) {
        ds.transaction()->commitWork();
        Convenio->close();
        AbreConvenioNovo();
    };
}

// One log row per column whose value differs between the snapshot the update left in
// XL_CONVENIO and the plan as it is now stored, matched by the column's name.
void TDadosConvenios::escreveLog(int codigo)
{
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    XL_Convenio->close();
    XL_Convenio->param(QStringLiteral("codconvenio")).setValue(codigo);
    XL_Convenio->open();
    // No snapshot means nothing to compare with: the method returns without an error, and
    // afterPost goes on to commit the plan with no log rows.
    if (XL_Convenio->isEmpty()) {
        XL_Convenio->close();
        return;
    }
    // The plan is read back from its table with every column instead of from the edited dataset,
    // so columns that the dataset's select leaves out are compared too.
    db::Statement atual(banco, tr);
    atual.setSql(QStringLiteral("SELECT * FROM CONVENIO WHERE CONVENIO = :CONVENIO"));
    atual.param(QStringLiteral("CONVENIO")).setValue(codigo);
    atual.execute();
    if (!atual.next()) {
        XL_Convenio->close();
        return;
    }
    const QString usuario = dados_.Vendedor && dados_.Vendedor->active() ? dados_.Vendedor->field("A_NOME").asString()
                                                                         : QString();
    // Both sides are compared as this text. Null and empty text come out equal, so a change from
    // null to "" is not logged. Timestamps keep only whole seconds: 10:15:30.200 and 10:15:30.900
    // count as the same.
    const auto texto = [](const QVariant& v) {
        if (v.isNull() || !v.isValid())
            return QString();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    };
    struct Mudanca {
        QString campo, antes, depois;
    };
    // Differences are gathered first and written only after both readers are closed, so no insert
    // runs while the columns are still being walked.
    std::vector<Mudanca> mudancas;
    for (const auto& coluna : atual.columns()) {
        const QString nome = coluna.name;
        // The stamps of the change itself are no change of the plan; the provider's password
        // at the plan's web services is never written into a log.
        static const QStringList fora{QStringLiteral("XLCONVENIO"), QStringLiteral("CODCONVENIO"),
                                      QStringLiteral("A_CODIGO1"), QStringLiteral("DATA2"), QStringLiteral("IP1"),
                                      QStringLiteral("VERSAO1"), QStringLiteral("SENHAPRESTADOR")};
        // The match is exact, upper and lower case included, so names in the list must be spelled
        // as the database returns them.
        if (fora.contains(nome))
            continue;
        // A plan column that the snapshot does not have cannot be compared, so its changes do not
        // reach the log until the snapshot carries it under the same name.
        db::Field* antigo = XL_Convenio->findField(nome);
        if (!antigo)
            continue;
        const QString antes = texto(antigo->value());
        const QString depois = texto(atual.value(nome));
        if (antes != depois)
            mudancas.push_back({nome, antes, depois});
    }
    atual.close();
    XL_Convenio->close();
    // Each row reads the clock for itself, so rows of one save may differ slightly in DATASINC. An
    // error here leaves through afterPost, which rolls back.
    for (const Mudanca& m : mudancas)
        db::exec(banco,
                 QStringLiteral("INSERT INTO LOG_CONVENIOS (DATASINC, NOMEUSUARIO, CAMPO, VALOR_ANTIGO, ALTERACAO, "
                                "CODCONVENIO) VALUES (:DATASINC, :NOMEUSUARIO, :CAMPO, :VALOR_ANTIGO, :ALTERACAO, "
                                ":CODCONVENIO)"),
                 {{"DATASINC", QDateTime::currentDateTime()},
                  {"NOMEUSUARIO", usuario},
                  {"CAMPO", m.campo},
                  {"VALOR_ANTIGO", m.antes},
                  {"ALTERACAO", m.depois},
                  {"CODCONVENIO", codigo}},
                 tr);
}

// Stores the number for the plan on which the shared plan dataset stands, so that dataset must be
// open on the right row before the call.
void TDadosConvenios::GravaRemessa(int w_NumRemessa)
{
    db::DataSet& planos = *dados_.Convenio;
    const int codigo = planos.field("CONVENIO").asInteger();
    db::DataSet& remessa = *dados_.DiscoConvRemessa;
    remessa.close();
    remessa.param(QStringLiteral("CONVENIO")).setValue(codigo);
    remessa.open();
    remessa.edit();
    remessa.field("REMESSA").setValue(w_NumRemessa);
    remessa.post();
    remessa.close();
    // Reopened to read the rows again; this loses the position, so the code taken at the start
    // brings the dataset back to the same plan.
    planos.close();
    planos.open();
    planos.locate(QStringLiteral("CONVENIO"), codigo);
}
