// Treatment periods of an inpatient account: the instalment number and defaults of a new
// period, the audit stamps, and the receivable of a closed private-pay period in the
// financial module.
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "billing/pricing/xRegrasInternacao.h"
#include "core/xParametros.h"
#include "data/cadastros/xChecaDocumentos.h"
#include "data/xDados.h"
#include "platform/db/LockWait.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

void TRegrasInternacao::Inter2AfterInsert(db::DataSet& ds)
{
    db::DataSet& cps1 = *d.CPS1;
    const QVariant atendimento = cps1.field(QStringLiteral("CODIGOCPS")).value();
    const QVariant maior =
        sql_.valor(QStringLiteral("SELECT MAX(PARCELA) FROM INTER2 WHERE CODIGOINT = :C"), {{"C", atendimento}});
    // No earlier period gives 1; otherwise the number follows the highest one, so periods 1, 2 and
    // 4 suggest 5 and the gap at 3 stays. The suggestion is kept in a member so that numeraPeriodo
    // can tell it from a number the user typed.
    parcelaSugerida_ = maior.isNull() ? 1 : maior.toInt() + 1;
    ds.field(QStringLiteral("PARCELA")).setAsInteger(parcelaSugerida_);

    const QDateTime agora = QDateTime::currentDateTime();
    ds.field(QStringLiteral("CODIGOINT")).setValue(atendimento);
    ds.field(QStringLiteral("TIPOGUIA")).setValue(cps1.field(QStringLiteral("A_TIPO")).value());
    // Date and hour are two fields. The date is stored at midnight and the hour on 30 December
    // 1899, the zero day of Delphi and OLE dates, so 14:35 on 7 March becomes 7 March 00:00 and
    // 1899-12-30 14:35. Both parts come from one reading of the clock, so they cannot fall on
    // either side of midnight.
    ds.field(QStringLiteral("A_DATA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
    ds.field(QStringLiteral("A_HORA")).setValue(QDateTime(QDate(1899, 12, 30), agora.time()));
    ds.field(QStringLiteral("CODIGO")).setAsInteger(d.UsuarioLogado());
    ds.field(QStringLiteral("CONVENIO")).setValue(cps1.field(QStringLiteral("CONVENIO")).value());
    ds.field(QStringLiteral("A_VALOR")).setAsFloat(0);
    // "0" prices items in full: the fee and tax calculations lower the percentage only for "1" and
    // "2".
    ds.field(QStringLiteral("A_VIA")).setAsString(QStringLiteral("0"));
    // With "1" the CCIRURG restriction of materials does not apply, as that column is read only
    // for "5".
    ds.field(QStringLiteral("FATURA")).setAsString(QStringLiteral("1"));
    ds.field(QStringLiteral("FATURANO")).setAsInteger(0);
    ds.field(QStringLiteral("A_VALOR1")).setAsFloat(0);
    d.CarimbaInclusao(ds, TDados::Geracao::Antiga);
}

void TRegrasInternacao::Inter2AfterEdit(db::DataSet& ds)
{
    // The stamp is written when editing starts, so cancelling the edit drops it along with the
    // other changes.
    ds.field(QStringLiteral("USER2")).setAsInteger(d.UsuarioLogado());
    ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
}

// The number shown when the period was added is taken again under the admission's lock,
// the one every path that opens a period takes: another workstation may have used it
// meanwhile. A number the user typed stays, and the unique key refuses a repeated one.
void TRegrasInternacao::numeraPeriodo(db::DataSet& ds)
{
    if (ds.state() != db::State::Insert)
        return;
    db::Field& parcela = ds.field(QStringLiteral("PARCELA"));
    // A typed number equal to the suggestion cannot be told apart from it and is renumbered like
    // one.
    if (!parcela.isNull() && parcela.asInteger() != parcelaSugerida_)
        return;
    db::Database& banco = *ds.database();
    const QVariant atendimento = ds.field(QStringLiteral("CODIGOINT")).value();
    // The lock comes before the MAX and uses the dataset's own transaction, so it holds until that
    // transaction ends. Reading the MAX first would let two workstations obtain the same number.
    db::lockRows(banco, ds.transaction(), QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK"),
                 {{QStringLiteral("C"), atendimento}});
    const int proxima = db::scalar(banco, QStringLiteral("SELECT COALESCE(MAX(PARCELA), 0) + 1 FROM INTER2 "
                                                         "WHERE CODIGOINT = :C"),
                                   {{QStringLiteral("C"), atendimento}}, ds.transaction())
                            .toInt();
    // The number moves only upwards. With 5 suggested, a next number of 7 replaces it, while a
    // next number of 4, after another period was deleted, leaves 5 in place. An empty number takes
    // the next one as it is.
    if (parcela.isNull() || proxima > parcela.asInteger())
        parcela.setAsInteger(proxima);
}

void TRegrasInternacao::Inter2BeforePost(db::DataSet& ds)
{
    numeraPeriodo(ds);
    ds.field(QStringLiteral("IP1")).setAsString(IPLocal);
    ds.field(QStringLiteral("VERSAO1")).setAsString(VersaoPrograma);
    // The plan must be placed before exportaParticular(), which reads PARTICULAR from it. The
    // export runs before the row is written, so a recusa() inside it keeps the period from being
    // posted.
    posicionaConvenioDoPeriodo();
    if (exportaParticular())
        exportaReceber(ds);
}

void TRegrasInternacao::Inter2AfterDelete(db::DataSet&)
{
    // The deletion is committed at once instead of waiting for a later posting on the same
    // transaction.
    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitWork();
}

// A closed private-pay period with a total goes to the financial module.
bool TRegrasInternacao::exportaParticular()
{
    db::DataSet& periodo = *d.Inter2;
    // All five conditions must hold. The two switches lean opposite ways: EXPCPSPARTICULAR has to
    // be exactly "S" to allow the export, while ExpFinDreno stops it only when it is exactly "N".
    // Without A_DATAFIM the period is still open, and the receivable would have no due date.
    return d.Empresas->field(QStringLiteral("EXPCPSPARTICULAR")).asString() == QLatin1String("S")
           && util::Currency::cents(periodo.field(QStringLiteral("TOTAL")).asFloat()) >= util::Currency::fromRaw(100)
           && DataPreenchida(periodo.field(QStringLiteral("A_DATAFIM")))
           && d.Convenio->field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S")
           && ValorParametro("ExpFinDreno") != QLatin1String("N");
}

// The receivable of the period. The financial procedure keeps one receivable per
// attendance and period: a later posting of the same period replaces the earlier one.
void TRegrasInternacao::exportaReceber(db::DataSet& periodo)
{
    // Two databases take part: Almoxa tells which client and cost centre stand for the plan, and
    // Financeiro receives the entry in its own transaction. A failure in either shows the error
    // and refuses the posting.
    const TDados::Conexoes& c = d.conexoes();
    const int plano = periodo.field(QStringLiteral("CONVENIO")).asInteger();
    QVariant fornecedor, custos;
    bool temCliente = false;
    try {
        db::Statement cliente(*c.Almoxa, c.TransAlmoxa);
        cliente.setSql(QStringLiteral("SELECT FIRST 1 FORNECEDOR, CUSTOS FROM CADASTRO WHERE CONVENIO = :C"));
        cliente.param(QStringLiteral("C")).setValue(plano);
        cliente.execute();
        if (cliente.next()) {
            temCliente = true;
            // The values are copied out because the statement ends with the try block and they are
            // needed in the second one.
            fornecedor = cliente.value(0);
            custos = cliente.value(1);
        }
    } catch (const std::exception&) {
        ui::Dialogs::error(QStringLiteral("Erro na exportação para o financeiro"));
        recusa();
    }
    // A plan without a client is not a failure: the user is warned, nothing is exported, and the
    // period is still posted.
    if (!temCliente) {
        ui::Dialogs::warning(QStringLiteral("Convênio não associado ao financeiro"));
        return;
    }

    db::DataSet& cps1 = *d.CPS1;
    const QString atendimento = cps1.field(QStringLiteral("CODIGOCPS")).asString();
    try {
        // Thrown inside the try so that a missing connection ends like a failed call, with the
        // same message and refusal.
        if (!c.Financeiro || !c.TransFinanceiro)
            throw db::DataError(QStringLiteral("Banco financeiro não configurado"));
        c.Financeiro->connect();
        c.TransFinanceiro->start();
        // The department is that of the user recorded on the attendance, while USUARIO below is
        // the user logged in now.
        const QVariant departamento = sql_.valor(
            QStringLiteral("SELECT DEPTO.DEPTOFIN FROM USUARIOS JOIN DEPTO ON (DEPTO.DEPTO = USUARIOS.DEPTO) "
                       "WHERE USUARIOS.CODIGO = :U"),
            {{"U", cps1.field(QStringLiteral("CODIGO")).value()}});
        db::Statement lanca(*c.Financeiro, c.TransFinanceiro);
        lanca.setSql(QStringLiteral(
            "EXECUTE PROCEDURE LANCACPRFIN(:CLIENTE, :DEPTO, :CUSTOS, :TIPO, :VENCIMENTO, :VALOR, "
            ":Z1, :Z2, :Z3, :Z4, :Z5, :Z6, :Z7, :DOCUMENTO, :DESCRICAO, :USUARIO)"));
        lanca.param(QStringLiteral("CLIENTE")).setValue(fornecedor);
        lanca.param(QStringLiteral("DEPTO")).setValue(departamento);
        lanca.param(QStringLiteral("CUSTOS")).setValue(custos);
        lanca.param(QStringLiteral("TIPO")).setValue(QStringLiteral("R"));
        lanca.param(QStringLiteral("VENCIMENTO")).setValue(periodo.field(QStringLiteral("A_DATAFIM")).value());
        lanca.param(QStringLiteral("VALOR")).setAsCurrency(util::Currency::cents(periodo.field(QStringLiteral("TOTAL")).asFloat()));
        for (int i = 1; i <= 7; ++i)
            lanca.param(QStringLiteral("Z%1").arg(i)).setValue(0);
        // The document number carries the attendance alone, and the treatment appears in the
        // description: attendance 1234, treatment 2 gives "CPS1234" and "Referente a CPS: 1234/2
        // do Paciente ...".
        lanca.param(QStringLiteral("DOCUMENTO")).setValue(QStringLiteral("CPS") + atendimento);
        lanca.param(QStringLiteral("DESCRICAO"))
            .setValue(QStringLiteral("Referente a CPS: ") + atendimento + QStringLiteral("/")
                      + periodo.field(QStringLiteral("TRATAMENTO")).asString() + QStringLiteral(" do Paciente ")
                      + cps1.field(QStringLiteral("A_NOME")).asString());
        lanca.param(QStringLiteral("USUARIO")).setValue(d.UsuarioLogado());
        lanca.execute();
        c.TransFinanceiro->commitWork();
    } catch (const std::exception&) {
        // The transaction may be null, when the throw above brought us here, or not yet started,
        // when connect() failed, so both are tested. The rollback precedes the dialog so that the
        // transaction does not stay open while the message waits for the user.
        if (c.TransFinanceiro && c.TransFinanceiro->active())
            c.TransFinanceiro->rollbackWork();
        ui::Dialogs::error(QStringLiteral("Erro na exportação para o financeiro"));
        recusa();
    }
}
