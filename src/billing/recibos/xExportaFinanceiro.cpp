// The export of a private attendance to the financial database (see the header).
#include "billing/recibos/xExportaFinanceiro.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>
#include <utility>

#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xParametrosFinanceiro.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/LockWait.h"
#include "platform/db/PreparedStatements.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/Values.h"
#include "platform/util/Exact.h"

namespace {
namespace WS_UNIDADE {

const QString kAtivo = QStringLiteral("(EXCLUIDO <> 'S' OR EXCLUIDO IS NULL)");

// A refusal: its message, then the export stops (the caller rolls back).
[[noreturn]] void recusa(const QString& texto, bool aviso = false)
{
    if (aviso)
        ui::Dialogs::warning(texto);
    else
        ui::Dialogs::error(texto);
    throw db::Abort();
}

QDateTime meiaNoite(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

struct Atendimento {
    int codigo = 0;
    int tipo = 0;           // CODIGOPLA
    int convenio = 0;       // the plan, that of the current treatment period for inpatients
    QDate faturamento;      // A_DATAFAT
    util::Currency desconto;
    int usuario = 0;        // CODIGO, the user who opened it
    QString paciente;       // the patient's name without apostrophes
    bool operator==(const Atendimento&) const = default;
};

struct Cliente {
    int fornecedor = 0;
    QString nome;
    int custos = 0;
    int depto = 0;
    util::Exact taxaadm;    // percent of the amount
};

db::Database& principal()
{
    return *Dados->conexoes().Fatura;
}

db::Transaction* transPrincipal()
{
    return Dados->conexoes().TransFatura;
}

db::Database& financeiro()
{
    db::Database* f = Dados->conexoes().Financeiro;
    if (!f)
        throw db::EngineError(0, 0, QStringLiteral("Banco financeiro não configurado"));
    return *f;
}

db::Transaction* transFinanceiro()
{
    return Dados->conexoes().TransFinanceiro;
}

// A statement of the closing with `params` bound. On the session's own transactions, where
// the closing writes under the attendance's lock, it is prepared once and kept: every round
// trip to the server there holds the account and the server's oldest snapshot. In the
// closing's reading transaction, one of its own.
class Consulta {
public:
    Consulta(db::Database& banco, db::Transaction* tr, const QString& sql, const QVariantMap& params = {})
    {
        if (tr && (tr == transPrincipal() || tr == transFinanceiro())) {
            q_ = &db::preparedStatement(banco, tr, sql);
        } else {
            propria_.emplace(banco, tr);
            propria_->setSql(sql);
            q_ = &*propria_;
        }
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q_->param(it.key()).setValue(it.value());
    }
    ~Consulta() { q_->close(); }
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    db::Statement& operator*() { return *q_; }
    db::Statement* operator->() { return q_; }

private:
    std::optional<db::Statement> propria_;
    db::Statement* q_ = nullptr;
};

QVariant valor(db::Database& banco, db::Transaction* tr, const QString& sql, const QVariantMap& params)
{
    Consulta q(banco, tr, sql, params);
    return q->scalar();
}

void executa(db::Database& banco, db::Transaction* tr, const QString& sql, const QVariantMap& params)
{
    Consulta q(banco, tr, sql, params);
    q->execute();
}

Atendimento leAtendimento(int codigocps, db::Transaction* tr)
{
    Atendimento a;
    a.codigo = codigocps;
    {
        Consulta q(principal(), tr,
                   QStringLiteral("SELECT C.CODIGOPLA, C.CONVENIO, C.A_DATAFAT, C.DESCONTO, C.CODIGO, P.A_NOME FROM CPS1 C "
                                  "LEFT JOIN PACIENTE P ON P.CODIGOPAC = C.CODIGOPAC WHERE C.CODIGOCPS = :C"),
                   {{QStringLiteral("C"), codigocps}});
        q->execute();
        if (q->next()) {
            a.tipo = q->value(0).toInt();
            a.convenio = q->value(1).toInt();
            a.faturamento = q->value(2).toDateTime().date();
            a.desconto = db::values::toCents(q->value(3));
            a.usuario = q->value(4).toInt();
            a.paciente = q->value(5).toString().remove(QLatin1Char('\''));
        }
    }
    if (a.tipo > 2) {
        // The plan of the current treatment period, as the shared periods stand on it.
        db::DataSet* periodos = Dados->Inter2;
        if (periodos && periodos->active() && !periodos->isEmpty()
            && periodos->field(QStringLiteral("CODIGOINT")).asInteger() == codigocps)
            a.convenio = periodos->field(QStringLiteral("CONVENIO")).asInteger();
    }
    return a;
}

std::optional<Cliente> leCliente(const QString& condicao, const QVariant& valor)
{
    db::Statement q(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
    q.setSql(QStringLiteral("SELECT FIRST 1 FORNECEDOR, NOME, CUSTOS, DEPTO, TAXAADM FROM CADASTRO WHERE ") + condicao +
             QStringLiteral(" = :V ORDER BY FORNECEDOR"));
    q.param(QStringLiteral("V")).setValue(valor);
    q.execute();
    std::optional<Cliente> c;
    if (q.next())
        c = Cliente{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                    db::values::toExact(q.value(4))};
    q.close();
    return c;
}

// The financial department of the attendance's user; `semDepto` for a user without one
// (nullopt: refused).
int departamentoFinanceiro(int usuario, std::optional<int> semDepto, db::Transaction* tr)
{
    const QVariant depto = db::scalar(principal(), QStringLiteral("SELECT DEPTO FROM USUARIOS WHERE CODIGO = :U"),
                                      {{QStringLiteral("U"), usuario}}, tr);
    int codigo = depto.isNull() ? 0 : depto.toInt();
    if (codigo == 0) {
        if (!semDepto)
            recusa(QStringLiteral("Necessário definir o departamento do usuario"));
        codigo = *semDepto;
    }
    return db::scalar(principal(), QStringLiteral("SELECT DEPTOFIN FROM DEPTO WHERE DEPTO = :D"),
                      {{QStringLiteral("D"), codigo}}, tr)
        .toInt();
}

bool cnpjLiquidacaoCartao()
{
    return EmpresaConfiguradaPara(QStringLiteral("InstCnpjLiquidacaoCartao"));
}

QString historico(const Atendimento& a, const QString& pagador, db::Transaction* tr)
{
    QString custom;
    BuscaParametro(QStringLiteral("HistoricoCustomExpFin"), custom);
    QString h;
    if (custom == QLatin1String("S")) {
        const QString plano = db::scalar(principal(), QStringLiteral("SELECT A_NOME FROM CONVENIO WHERE CONVENIO = :C"),
                                         {{QStringLiteral("C"), a.convenio}}, tr)
                                  .toString();
        h = QStringLiteral("VR. REF. PROVISÃO ") + plano.toUpper() + QStringLiteral(", PACIENTE: ") + a.paciente.toUpper();
    } else if (!custom.isEmpty()) {
        h = custom;
    } else {
        h = HistoricoExportacaoPadrao(a.codigo, a.paciente);
    }
    if (cnpjLiquidacaoCartao())
        h += QStringLiteral(" Recebi de:") + pagador;
    return h;
}

// The payment form that carries the largest part of the attendance's active receipts (the
// account paid mostly by card is a card receivable); `padrao` when it has none.
QString formaPredominante(int codigocps, const QString& padrao, db::Transaction* tr)
{
    const QVariant forma = db::scalar(
        principal(),
        QStringLiteral("SELECT FIRST 1 FORMAP FROM RECIBO WHERE CPS = :C AND FORMAP IS NOT NULL AND ") + kAtivo +
            QStringLiteral(" GROUP BY FORMAP ORDER BY SUM(VALOR) DESC, FORMAP"),
        {{QStringLiteral("C"), codigocps}}, tr);
    return forma.isNull() ? padrao : forma.toString();
}

// The account total: CPS2.VALOR and CPS3.TOTAL of the items charged.
util::Currency totalConta(int codigocps, db::Transaction* tr)
{
    return db::values::toCents(valor(principal(), tr,
                      QStringLiteral("SELECT (SELECT COALESCE(SUM(VALOR), 0) FROM CPS2 WHERE CODIGOCPS2 = :C "
                                     "AND (COBRAR = 'S' OR COBRAR IS NULL OR COBRAR = '')) + "
                                     "(SELECT COALESCE(SUM(TOTAL), 0) FROM CPS3 WHERE CODIGOCPS = :C "
                                     "AND (COBRAR = 'S' OR COBRAR IS NULL OR COBRAR = '')) FROM RDB$DATABASE"),
                      {{QStringLiteral("C"), codigocps}}));
}


struct ReciboAtivo {
    int cps = 0;
    util::Currency valor;
    QString forma;
    QDate vencimento;   // the due date the receipt was given (none on older receipts)
    bool operator==(const ReciboAtivo&) const = default;
};

QList<ReciboAtivo> recibosAtivos(int codigocps, db::Transaction* tr)
{
    // The order of the receipts control's list.
    Consulta q(principal(), tr,
               QStringLiteral("SELECT CPS, VALOR, FORMAP, VENCIMENTO FROM RECIBO WHERE CPS = :C AND ") + kAtivo +
                   QStringLiteral(" ORDER BY FORMAP, INDICE DESC"),
               {{QStringLiteral("C"), codigocps}});
    q->execute();
    QList<ReciboAtivo> r;
    while (q->next())
        r.append({q->value(0).toInt(), db::values::toCents(q->value(1)), q->value(2).toString(),
                  q->value(3).toDateTime().date()});
    return r;
}

// The receipts at their cents, summed: what the cashier's list adds up to.
util::Currency soma(const QList<ReciboAtivo>& recibos)
{
    util::Currency s;
    for (const ReciboAtivo& r : recibos)
        s += r.valor;
    return s;
}

// What of the attendance the export's amounts come from: its row, its account total and
// its active receipts. Equal at the closing's write to what its computation read, the
// receivable computed is still the one to write.
struct Conta {
    Atendimento atendimento;
    util::Currency total;
    QList<ReciboAtivo> recibos;
    bool operator==(const Conta&) const = default;
};

Conta leConta(int codigocps, db::Transaction* tr)
{
    return {leAtendimento(codigocps, tr), totalConta(codigocps, tr), recibosAtivos(codigocps, tr)};
}

// The receivable carries the account total less the discount, and its instalments are the
// receipts: an item posted or a receipt changed since the cashier's last look would leave
// the three apart. Read under the attendance's lock, they either agree or nothing is
// launched and the cashier is told what differs.
void confereComRecibos(const Conta& conta)
{
    const Atendimento& a = conta.atendimento;
    const util::Currency devido = conta.total - a.desconto;
    const util::Currency recebido = soma(conta.recibos);
    if (devido == recebido)
        return;
    recusa(QStringLiteral("A conta do atendimento %1 soma R$ %2 (desconto de R$ %3) e os recibos somam R$ %4.\r"
                          "Confira os recibos antes de fechar: nada foi exportado para o financeiro.")
               .arg(a.codigo)
               .arg(conta.total.toBrazilian(), a.desconto.toBrazilian(), recebido.toBrazilian()));
}

// The fee on an amount at a rate in percent.
util::Currency taxaSobre(util::Currency valor, const util::Exact& percentual)
{
    return util::Currency::cents(util::Exact(valor) * percentual / 100);
}

// The 21 arguments of LANCACPRFIN_2020, in order.
struct Lancamento {
    int cliente = 0, depto = 0, custos = 0;
    QDate vencimento;
    util::Currency valor, desconto;
    int documento = 0;
    QString historico;
    int usuario = 0;
    QString forma;
    int referencia = 0;
    QDate emissao;
    util::Currency taxa;
};

void lanca(const Lancamento& l)
{
    Consulta q(financeiro(), transFinanceiro(),
               QStringLiteral("EXECUTE PROCEDURE LANCACPRFIN_2020(:CLIFOR, :DEPTO, :CUSTOS, 'R', :VENCIMENTO, :VALOR, 0, "
                              "0, 0, 0, 0, :DESCONTO, 0, :DOCUMENTO, :DESCRICAO, :USUARIO, :FORMAPAG, :REFERENCIA, "
                              ":EMISSAO, :TAXAADM, NULL)"));
    q->param(QStringLiteral("CLIFOR")).setValue(l.cliente);
    q->param(QStringLiteral("DEPTO")).setValue(l.depto);
    q->param(QStringLiteral("CUSTOS")).setValue(l.custos);
    q->param(QStringLiteral("VENCIMENTO")).setValue(meiaNoite(l.vencimento));
    q->param(QStringLiteral("VALOR")).setAsCurrency(l.valor);
    q->param(QStringLiteral("DESCONTO")).setAsCurrency(l.desconto);
    q->param(QStringLiteral("DOCUMENTO")).setValue(QString::number(l.documento));
    q->param(QStringLiteral("DESCRICAO")).setValue(l.historico);
    q->param(QStringLiteral("USUARIO")).setValue(l.usuario);
    q->param(QStringLiteral("FORMAPAG")).setValue(l.forma);
    q->param(QStringLiteral("REFERENCIA")).setValue(l.referencia);
    q->param(QStringLiteral("EMISSAO")).setValue(meiaNoite(l.emissao));
    q->param(QStringLiteral("TAXAADM")).setAsCurrency(l.taxa);
    q->execute();
}

// Whether receivable `numero` has an instalment settled: the subselect its queries carry.
QString baixada(const char* numero)
{
    return QStringLiteral("(SELECT FIRST 1 1 FROM CPR2 B WHERE B.NUMEROCPR = %1 AND B.DATABAIXA IS NOT NULL)")
        .arg(QLatin1String(numero));
}

struct Recebivel {
    int numero = 0;
    bool baixado = false;   // an instalment settled
};

// The receivables of the attendance and the customer (of one payment form when given).
QList<Recebivel> recebiveis(int codigocps, int cliente, const QString& forma = {})
{
    QVariantMap params{{QStringLiteral("D"), QString::number(codigocps)}, {QStringLiteral("C"), cliente}};
    if (!forma.isNull())
        params.insert(QStringLiteral("F"), forma);
    Consulta q(financeiro(), transFinanceiro(),
               QStringLiteral("SELECT R.NUMEROCPR, ") + baixada("R.NUMEROCPR") +
                   QStringLiteral(" FROM CPR1 R WHERE R.DOCUMENTO = :D AND R.CLIFOR = :C AND R.TIPO = 'R'") +
                   (forma.isNull() ? QString() : QStringLiteral(" AND R.FORMAPAG = :F")),
               params);
    q->execute();
    QList<Recebivel> r;
    while (q->next())
        r.append({q->value(0).toInt(), !q->value(1).isNull()});
    return r;
}

// A receivable with its instalments and cost rows, in one statement.
void apaga(int numerocpr)
{
    executa(financeiro(), transFinanceiro(),
            QStringLiteral("EXECUTE BLOCK (N TYPE OF COLUMN CPR1.NUMEROCPR = :N) AS BEGIN "
                           "DELETE FROM CPR3 WHERE NUMEROCPR = :N; DELETE FROM CPR2 WHERE NUMEROCPR = :N; "
                           "DELETE FROM CPR1 WHERE NUMEROCPR = :N; END"),
            {{QStringLiteral("N"), numerocpr}});
}

// An instalment of the rebuilt receivable, with its cost row.
struct ParcelaNova {
    QString documento;      // the receipt's attendance
    QDateTime vencimento;
    util::Currency valor;
    QString forma;
};

struct RefazParcelas {
    int cpr = 0;
    int usuario = 0;
    int deptoFin = 0;
    int custos = 0;
    QList<ParcelaNova> parcelas;
};

// The instalments and cost rows of receivable `cpr` replaced in one statement: under the
// attendance's lock, one round trip instead of two and two per instalment. Parameters N, U,
// DP, CU, and per instalment i Di, Vi, Pi (CPR2.PARCELA) and Qi (CPR3.VALOR), Ti.
QString blocoParcelas(qsizetype n)
{
    QStringList cabeca{QStringLiteral("N TYPE OF COLUMN CPR2.NUMEROCPR = :N"), QStringLiteral("U TYPE OF COLUMN CPR2.USER1 = :U"),
                       QStringLiteral("DP TYPE OF COLUMN CPR3.DEPTO = :DP"), QStringLiteral("CU TYPE OF COLUMN CPR3.CUSTOS = :CU")};
    QStringList corpo{QStringLiteral("DELETE FROM CPR3 WHERE NUMEROCPR = :N;"), QStringLiteral("DELETE FROM CPR2 WHERE NUMEROCPR = :N;")};
    for (qsizetype i = 0; i < n; ++i) {
        cabeca << QStringLiteral("D%1 TYPE OF COLUMN CPR2.DOCUMENTO = :D%1").arg(i)
               << QStringLiteral("V%1 TYPE OF COLUMN CPR2.VENCIMENTO = :V%1").arg(i)
               << QStringLiteral("P%1 TYPE OF COLUMN CPR2.PARCELA = :P%1").arg(i)
               << QStringLiteral("Q%1 TYPE OF COLUMN CPR3.VALOR = :Q%1").arg(i)
               << QStringLiteral("T%1 TYPE OF COLUMN CPR2.TIPODOC = :T%1").arg(i);
        corpo << QStringLiteral("INSERT INTO CPR2 (NUMEROCPR, DOCUMENTO, VENCIMENTO, PREVISAO, USER1, DATAUSER1, PARCELA, "
                                "TIPODOC, NUMERODOC, FORMAPAG) VALUES (:N, :D%1, :V%1, :V%1, :U, CURRENT_TIMESTAMP, :P%1, "
                                ":T%1, :D%1, :T%1) RETURNING NUMERO INTO :I;")
                     .arg(i)
              << QStringLiteral("INSERT INTO CPR3 (NUMEROCPR, DEPTO, CUSTOS, VENCIMENTO, VALOR, USER1, DATAUSER1, INDICECPR2) "
                                "VALUES (:N, :DP, :CU, :V%1, :Q%1, :U, CURRENT_TIMESTAMP, :I);")
                     .arg(i);
    }
    return QStringLiteral("EXECUTE BLOCK (") + cabeca.join(QStringLiteral(", ")) +
           QStringLiteral(") AS DECLARE VARIABLE I TYPE OF COLUMN CPR2.NUMERO; BEGIN ") + corpo.join(QLatin1Char(' ')) +
           QStringLiteral(" END");
}

void refazEmUmBloco(const RefazParcelas& r)
{
    Consulta q(financeiro(), transFinanceiro(), blocoParcelas(r.parcelas.size()),
               {{QStringLiteral("N"), r.cpr}, {QStringLiteral("U"), r.usuario}, {QStringLiteral("DP"), r.deptoFin},
                {QStringLiteral("CU"), r.custos}});
    for (qsizetype i = 0; i < r.parcelas.size(); ++i) {
        const ParcelaNova& p = r.parcelas[i];
        q->param(QStringLiteral("D%1").arg(i)).setValue(p.documento);
        q->param(QStringLiteral("V%1").arg(i)).setValue(p.vencimento);
        q->param(QStringLiteral("P%1").arg(i)).setAsCurrency(p.valor);
        q->param(QStringLiteral("Q%1").arg(i)).setValue(QVariant::fromValue(p.valor));
        q->param(QStringLiteral("T%1").arg(i)).setValue(p.forma);
    }
    q->execute();
}

// The same, a statement at a time: the row the database refuses is told apart.
void refazUmAUm(const RefazParcelas& r)
{
    db::Database& fin = financeiro();
    db::Transaction* tr = transFinanceiro();
    executa(fin, tr, QStringLiteral("DELETE FROM CPR3 WHERE NUMEROCPR = :N"), {{QStringLiteral("N"), r.cpr}});
    executa(fin, tr, QStringLiteral("DELETE FROM CPR2 WHERE NUMEROCPR = :N"), {{QStringLiteral("N"), r.cpr}});
    for (const ParcelaNova& p : r.parcelas) {
        QVariant parcela;
        try {
            Consulta ins(fin, tr,
                         QStringLiteral("INSERT INTO CPR2 (NUMEROCPR, DOCUMENTO, VENCIMENTO, PREVISAO, USER1, DATAUSER1, "
                                        "PARCELA, TIPODOC, NUMERODOC, FORMAPAG) VALUES (:N, :D, :V, :V, :U, "
                                        "CURRENT_TIMESTAMP, :P, :T, :D, :T) RETURNING NUMERO"),
                         {{QStringLiteral("N"), r.cpr}, {QStringLiteral("D"), p.documento},
                          {QStringLiteral("V"), p.vencimento}, {QStringLiteral("U"), r.usuario},
                          {QStringLiteral("T"), p.forma}});
            ins->param(QStringLiteral("P")).setAsCurrency(p.valor);
            parcela = ins->scalar();
        } catch (const db::EngineError& e) {
            recusa(QStringLiteral("Erro na exportação para o financeiro (cpr2):\r") + e.text());
        }
        try {
            executa(fin, tr,
                    QStringLiteral("INSERT INTO CPR3 (NUMEROCPR, DEPTO, CUSTOS, VENCIMENTO, VALOR, USER1, DATAUSER1, "
                                   "INDICECPR2) VALUES (:N, :DP, :CU, :V, :P, :U, CURRENT_TIMESTAMP, :I)"),
                    {{QStringLiteral("N"), r.cpr}, {QStringLiteral("DP"), r.deptoFin}, {QStringLiteral("CU"), r.custos},
                     {QStringLiteral("V"), p.vencimento}, {QStringLiteral("P"), QVariant::fromValue(p.valor)},
                     {QStringLiteral("U"), r.usuario}, {QStringLiteral("I"), parcela}});
        } catch (const db::EngineError& e) {
            recusa(QStringLiteral("Erro na exportação para o financeiro (cpr3):\r") + e.text());
        }
    }
}

// Step 7 of the per-attendance export: one instalment and one cost row per active receipt
// when the receivable holds another number of instalments (and none was settled). Each
// instalment is its receipt: the amount and the due date the card split gave it, so that
// the receivable and the cashier's list agree; the card-settlement installation has every
// instalment settled by the card company on its own terms, and a receipt without a due date
// falls due by its place in the list. The cost row falls due with its instalment.
void refazParcelas(const Conta& conta, const Cliente& c, int deptoFin, int usuario)
{
    const Atendimento& a = conta.atendimento;
    // The latest receivable, whether one of its instalments is settled, and how many it has.
    RefazParcelas r{.usuario = usuario, .deptoFin = deptoFin, .custos = c.custos};
    int parcelas = 0;
    {
        Consulta q(financeiro(), transFinanceiro(),
                   QStringLiteral("SELECT FIRST 1 R.NUMEROCPR, ") + baixada("R.NUMEROCPR") +
                       QStringLiteral(", (SELECT COUNT(*) FROM CPR2 P WHERE P.NUMEROCPR = R.NUMEROCPR) FROM CPR1 R "
                                      "WHERE R.DOCUMENTO = :D AND R.CLIFOR = :C ORDER BY R.NUMEROCPR DESC"),
                   {{QStringLiteral("D"), QString::number(a.codigo)}, {QStringLiteral("C"), c.fornecedor}});
        q->execute();
        if (!q->next() || q->value(0).isNull() || !q->value(1).isNull())
            return;
        r.cpr = q->value(0).toInt();
        parcelas = q->value(2).toInt();
    }
    const QList<ReciboAtivo>& recibos = conta.recibos;
    if (parcelas == recibos.size())
        return;
    QStringList formas;
    for (const ReciboAtivo& recibo : recibos)
        formas << recibo.forma;
    const QList<int> prazos = PrazosParcelas(formas, cnpjLiquidacaoCartao());
    for (int i = 0; i < recibos.size(); ++i) {
        const ReciboAtivo& recibo = recibos[i];
        const bool doRecibo = !cnpjLiquidacaoCartao() && recibo.vencimento.isValid();
        r.parcelas.append({QString::number(recibo.cps),
                           meiaNoite(doRecibo ? recibo.vencimento : a.faturamento.addDays(prazos[i])), recibo.valor,
                           recibo.forma});
    }
    try {
        refazEmUmBloco(r);
        return;
    } catch (const db::EngineError&) {
        // The engine undid the whole statement: a statement at a time, the refused row
        // gives its own message (or the connection's loss its own error).
    }
    refazUmAUm(r);
}

// The business unit's financial cost centre of the attendance's current item; 0 when none.
int centroCustoUnidade(int codigocps, db::Transaction* tr)
{
    QVariant unidade;
    db::DataSet* itens = Dados->CPS2;
    if (itens && itens->active() && !itens->isEmpty()
        && itens->field(QStringLiteral("CODIGOCPS2")).asInteger() == codigocps)
        unidade = itens->field(QStringLiteral("UNIDADENEGOCIO")).value();
    else
        unidade = db::scalar(principal(),
                             QStringLiteral("SELECT FIRST 1 UNIDADENEGOCIO FROM CPS2 WHERE CODIGOCPS2 = :C ORDER BY INDICE"),
                             {{QStringLiteral("C"), codigocps}}, tr);
    if (unidade.isNull())
        return 0;
    return db::scalar(principal(), QStringLiteral("SELECT CCUSTOFIN FROM UNIDADENEGOCIO WHERE CODIGO = :U"),
                      {{QStringLiteral("U"), unidade}}, tr)
        .toInt();
}

// What a closing writes, computed from the account as `conta` read it: per attendance, one
// launch for the plan's customer (its instalments then rebuilt from the receipts); per
// payment form, one launch per form for that form's customer.
struct Exportacao {
    Conta conta;
    bool porFormaPagamento = false;
    // Per attendance.
    Cliente cliente;
    int deptoFin = 0;
    bool internado = false;
    // Per payment form: the forms the receipts have (their customers' receivables of the
    // other forms go).
    QStringList presentes;
    QList<Lancamento> lancamentos;   // one per attendance, or one per form
};

Exportacao porAtendimento(const ExportacaoParticular& e, db::Transaction* tr)
{
    Exportacao x;
    x.conta = leConta(e.codigocps, tr);
    const Atendimento& a = x.conta.atendimento;
    const std::optional<Cliente> c = leCliente(QStringLiteral("CONVENIO"), a.convenio);
    if (!c)
        recusa(QStringLiteral(
            "Não Existe vinculo entre o Cliente do CPR e Convênio Selecionado\rVá para o Sistema Financeiro->Cadastro "
            "de Clientes e atualize c/\ro número do Convênio ref. ao Cliente. Se não possuir acesso ao\rFinanceiro "
            "entre em contato com o Administrador do Sistema"));
    if (c->custos == 0)
        recusa(QStringLiteral(
            "No Cadastro de Clientes não esta definido a Natureza de Operação\rVá para o Sistema "
            "Financeiro->Cadastro de Clientes e atualize c/\ro número da Natureza Correspondente. Se não possuir "
            "acesso ao\rFinanceiro entre em contato com o Administrador do Sistema"));
    x.cliente = *c;
    x.deptoFin = departamentoFinanceiro(a.usuario, std::nullopt, tr);
    QString unidade;
    BuscaParametro(QStringLiteral("ParticularUnidade"), unidade);
    const bool porUnidade = unidade == QLatin1String("S");
    x.internado = !porUnidade && a.tipo > 2;

    Lancamento l;
    l.cliente = c->fornecedor;
    l.custos = c->custos;
    l.vencimento = a.faturamento;
    l.emissao = a.faturamento;
    l.desconto = a.desconto;
    l.documento = a.codigo;
    l.usuario = Dados->UsuarioLogado();
    l.forma = formaPredominante(a.codigo, e.formaAtual, tr);
    if (x.internado) {
        l.valor = soma(x.conta.recibos);
        if (l.valor <= util::Currency())
            recusa(QStringLiteral("Não pode exportar com valores do recibo zerado"));
        l.depto = x.deptoFin;
        l.historico = historico(a, e.pagador, tr);
        l.taxa = taxaSobre(l.valor, c->taxaadm);
    } else {
        l.valor = x.conta.total;
        l.depto = porUnidade ? centroCustoUnidade(a.codigo, tr) : c->depto;
        l.historico = porUnidade ? HistoricoExportacaoPadrao(a.codigo, a.paciente) : historico(a, e.pagador, tr);
        l.referencia = a.codigo;
        const std::optional<double> taxaVisa = TaxaVisa(e.formaAtual);
        l.taxa = taxaSobre(l.valor, taxaVisa ? util::Exact(*taxaVisa) : c->taxaadm);
    }
    x.lancamentos = {l};
    return x;
}

void gravaPorAtendimento(const Exportacao& x)
{
    const Atendimento& a = x.conta.atendimento;
    // One receivable per attendance and customer: a settled one stays as it is, without
    // a new launch; open ones (of any payment form) give way to the launch.
    const QList<Recebivel> anteriores = recebiveis(a.codigo, x.cliente.fornecedor);
    for (const Recebivel& r : anteriores)
        if (r.baixado)
            return;
    if (!x.internado)
        confereComRecibos(x.conta);
    for (const Recebivel& r : anteriores)
        apaga(r.numero);
    lanca(x.lancamentos.constFirst());
    refazParcelas(x.conta, x.cliente, x.deptoFin, x.lancamentos.constFirst().usuario);
}

// Removes this attendance's open receivables of payment forms it no longer has: the forms'
// customers are those the company parameters name.
void retiraFormasAusentes(int codigocps, const QStringList& presentes)
{
    for (const QString& forma : recibos::FormasPagamento()) {
        if (presentes.contains(forma))
            continue;
        const int cliente = ClienteDaFormaPagamento(forma);
        if (cliente == 0)
            continue;
        for (const Recebivel& r : recebiveis(codigocps, cliente, forma))
            if (!r.baixado)
                apaga(r.numero);
    }
}

Exportacao porFormaPagamento(const ExportacaoParticular& e, db::Transaction* tr)
{
    Exportacao x;
    x.porFormaPagamento = true;
    x.conta = leConta(e.codigocps, tr);
    const Atendimento& a = x.conta.atendimento;
    // The receipts' sums by form, in the forms' order.
    db::Statement q(principal(), tr);
    q.setSql(QStringLiteral("SELECT COALESCE(FORMAP, '0'), SUM(VALOR) FROM RECIBO WHERE CPS = :C AND ") + kAtivo +
             QStringLiteral(" GROUP BY 1 ORDER BY 1"));
    q.param(QStringLiteral("C")).setValue(a.codigo);
    q.execute();
    QList<std::pair<QString, util::Currency>> grupos;
    while (q.next())
        grupos.append({q.value(0).toString(), db::values::toCents(q.value(1))});
    q.close();
    for (const auto& g : grupos)
        x.presentes << g.first;
    const QString hist = historico(a, e.pagador, tr);
    const int deptoFin = departamentoFinanceiro(a.usuario, 1, tr);
    for (const auto& [forma, somaForma] : grupos) {
        const int codigo = ClienteDaFormaPagamento(forma);
        if (codigo == 0)
            recusa(QStringLiteral("Não foi identificado o código do cliente nos parâmetros da Empresa no Menu Dados da "
                                  "Empresa, favor vincular para que seja possível gerar o contas a receber.\rParametro: ") +
                       forma,
                   true);
        const std::optional<Cliente> c = leCliente(QStringLiteral("FORNECEDOR"), codigo);
        if (!c)
            recusa(QStringLiteral("O Cliente não foi localizado, por favor rever o cadastro de cliente/fornecedor no "
                                  "financeiro e alimentar os parâmetros com valores corretos."));
        if (c->custos == 0)
            recusa(QStringLiteral("Natureza de operação não definida no cliente ") + c->nome +
                   QStringLiteral(", favor preencher corretamente."));
        Lancamento l;
        l.cliente = c->fornecedor;
        l.depto = deptoFin;
        l.custos = c->custos;
        l.vencimento = e.dataAtual;
        l.emissao = e.dataAtual;
        l.valor = somaForma;
        l.documento = a.codigo;
        l.historico = hist;
        l.usuario = Dados->UsuarioLogado();
        l.forma = forma;
        l.referencia = 1;
        l.taxa = taxaSobre(somaForma, c->taxaadm);
        x.lancamentos.append(l);
    }
    return x;
}

void gravaPorFormaPagamento(const Exportacao& x)
{
    retiraFormasAusentes(x.conta.atendimento.codigo, x.presentes);
    for (const Lancamento& l : x.lancamentos) {
        try {
            lanca(l);
        } catch (const db::EngineError&) {
            recusa(QStringLiteral("Erro na exportação para o Financeiro"));
        }
    }
}

Exportacao calcula(const ExportacaoParticular& e, bool porForma, db::Transaction* tr)
{
    return porForma ? porFormaPagamento(e, tr) : porAtendimento(e, tr);
}

void grava(const Exportacao& x)
{
    if (x.porFormaPagamento)
        gravaPorFormaPagamento(x);
    else
        gravaPorAtendimento(x);
}

}  // namespace WS_UNIDADE
}  // namespace

QString HistoricoExportacaoPadrao(int codigocps, const QString& paciente)
{
    return QStringLiteral("Referente a CPS: ") + QString::number(codigocps) + QStringLiteral(" do Paciente ") +
           QString(paciente).remove(QLatin1Char('\''));
}

util::Currency TotalContaParticular(int codigocps)
{
    return WS_UNIDADE::totalConta(codigocps, Dados->conexoes().TransFatura);
}

QList<int> PrazosParcelas(const QStringList& formas, bool liquidacaoCartao)
{
    QList<int> prazos;
    int n = 0;
    for (const QString& forma : formas) {
        if (forma == recibos::kDinheiro) {
            prazos << 0;
            continue;
        }
        ++n;
        prazos << (liquidacaoCartao ? 2 : 30 * n);
    }
    return prazos;
}

void ExportaParticular(const ExportacaoParticular& exportacao, bool porFormaPagamento)
{
    db::Transaction* tr = WS_UNIDADE::transFinanceiro();
    WS_UNIDADE::financeiro();
    // What the closing will write is computed first, in a read-only transaction of its own
    // that holds nothing back, while the other desks go on posting into the account.
    WS_UNIDADE::Exportacao calculada;
    {
        db::Transaction leitura(WS_UNIDADE::principal());
        leitura.setParams({.readOnly = true});
        calculada = WS_UNIDADE::calcula(exportacao, porFormaPagamento, &leitura);
        leitura.commit();
    }
    // Then the attendance's row is locked and held only for the write, until the
    // receivables are committed: a second workstation closing the same receipts waits for
    // the first one's write instead of reading receivables that are about to change, and
    // the account is read again under the lock. When it is no longer what was computed
    // (an item posted, a receipt changed meanwhile), the export is computed again under
    // the lock, where the agreement of the account and the receipts decides.
    db::Transaction* principal = WS_UNIDADE::transPrincipal();
    db::lockRows(WS_UNIDADE::principal(), principal, QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK"),
                 {{QStringLiteral("C"), exportacao.codigocps}});
    try {
        if (WS_UNIDADE::leConta(exportacao.codigocps, principal) != calculada.conta)
            calculada = WS_UNIDADE::calcula(exportacao, porFormaPagamento, principal);
        WS_UNIDADE::grava(calculada);
        if (tr && tr->active())
            tr->commitWork();
    } catch (...) {
        // Nothing of a stopped export stays in the financial database.
        if (tr && tr->active())
            tr->rollbackWork();
        if (principal && principal->active())
            principal->commitWork();
        throw;
    }
    if (principal && principal->active())
        principal->commitWork();
}
