// The export of a private attendance to the financial database when its receipts close.
#include <QLineEdit>

#include "RecibosFixture.h"
#include "billing/recibos/xExportaFinanceiro.h"
#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xIncFormaPagto.h"
#include "billing/recibos/xGanchosRecibos.h"
#include "billing/recibos/xLigaRecibos.h"
#include "fixtures/EsperaDeTrava.h"
#include "fixtures/Rows.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"

#include <QComboBox>
#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

using recibostest::RecibosTest;

constexpr int kCliente = 501;
constexpr int kDeptoFin = 77;
constexpr const char* kCnpj = "12.345.678/0001-90";

class ExportaFinanceiro : public RecibosTest {
protected:
    bool comFinanceiro() const override { return true; }

    void SetUp() override
    {
        RecibosTest::SetUp();
        support::insertRow(db(), "DEPTO", {{"DEPTO", 3}, {"NOME", "RECEPCAO"}, {"DEPTOFIN", kDeptoFin}});
        support::insertRow(db(), "DEPTO", {{"DEPTO", 1}, {"NOME", "GERAL"}, {"DEPTOFIN", 11}});
        db::exec(db(), QStringLiteral("UPDATE USUARIOS SET DEPTO = 3 WHERE CODIGO = 1"));
        db().defaultTransaction().commitRetaining();
        cliente(kCliente, {{"CONVENIO", contatest::kConvenio}, {"DEPTO", 8}, {"TAXAADM", 5}});
    }

    void cliente(int codigo, const QVariantMap& colunas)
    {
        support::insertRow(stockDb(), "CADASTRO",
                           junta({{"FORNECEDOR", codigo}, {"NOME", QStringLiteral("CLIENTE %1").arg(codigo)},
                                  {"CUSTOS", 40}},
                                 colunas));
        stockDb().defaultTransaction().commitRetaining();
    }

    // A private attendance of 100 billed on the reference day, opened by the master user.
    int particular(const QVariantMap& colunas = {})
    {
        return atendimentoParticular(100, junta({{"A_DATAFAT", dia(referencia())}, {"CODIGO", 1}}, colunas));
    }

    void exporta(const QString& forma = QStringLiteral("1 - Dinheiro"), bool porForma = false,
                 const QString& pagador = QStringLiteral("JOANA SILVA"))
    {
        ExportaParticular({cps, forma, referencia(), pagador}, porForma);
    }

    struct Parcela {
        double valor;
        int dias;
        QString forma;
        bool operator==(const Parcela&) const = default;
    };
    // The instalments of the attendance's receivables: amount, days after the reference day, form.
    QList<Parcela> parcelas()
    {
        db::Statement q(financeDb());
        q.setSql(QStringLiteral("SELECT P.PARCELA, P.VENCIMENTO, P.TIPODOC FROM CPR2 P JOIN CPR1 C ON C.NUMEROCPR = "
                                "P.NUMEROCPR WHERE C.DOCUMENTO = :D ORDER BY P.NUMERO"));
        q.param(QStringLiteral("D")).setValue(QString::number(cps));
        q.execute();
        QList<Parcela> r;
        while (q.next())
            r.append({q.value(0).toDouble(), int(referencia().daysTo(q.value(1).toDateTime().date())),
                      q.value(2).toString()});
        return r;
    }
    int custosForaDoVencimento()
    {
        return db::scalar(financeDb(), QStringLiteral("SELECT COUNT(*) FROM CPR3 C LEFT JOIN CPR2 P ON P.NUMERO = "
                                                      "C.INDICECPR2 WHERE P.NUMERO IS NULL OR C.VENCIMENTO <> "
                                                      "P.VENCIMENTO OR C.VALOR <> P.PARCELA"))
            .toInt();
    }
    // The receipts control of a private attendance of 100 with one receipt of 100 in cash,
    // the export on, ready to close.
    TControleRecibos& fechamentoDeCem()
    {
        LigaRecibos();
        empresa({{"EXPCPSPARTICULAR", "S"}});
        particular();
        reciboGravado(100, "1 - Dinheiro");
        TControleRecibos& f = controle();
        f.w_NomePaciente->setText(QStringLiteral("JOANA SILVA"));
        return f;
    }
    // The closing's refusal once another desk's item of 80 is in the account.
    void esperaContaDe180()
    {
        dialogs.expect(ui::Error, QStringLiteral("A conta do atendimento %1 soma R$ 180,00 (desconto de R$ 0,00) e os "
                                                 "recibos somam R$ 100,00.\rConfira os recibos antes de fechar: nada foi "
                                                 "exportado para o financeiro.")
                                      .arg(cps));
    }
    // Another desk's charged item of 80 in the attendance's account, in `desk` on `outra`.
    void itemDe80(db::Database& outra, db::Transaction& desk)
    {
        support::insertRow(outra, "CPS2",
                           {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101012"}, {"VALOR", 80}, {"QUANTIDADE", 1}, {"COBRAR", "S"}},
                           {}, &desk);
    }
    // Read from an attachment of its own: the receivable less its discount and its
    // instalments, each as the financial database holds it.
    void recebivelDe180()
    {
        db::Database leitor(QStringLiteral("LeitorFinanceiro"));
        leitor.setDatabaseName(financeDb().databaseName());
        const auto soma = [&](const char* sql) {
            return db::values::toCents(db::scalar(leitor, QString::fromLatin1(sql), {{"D", QString::number(cps)}}))
                .toPlainString();
        };
        EXPECT_EQ(soma("SELECT VALOR - COALESCE(DESCONTO, 0) FROM CPR1 WHERE DOCUMENTO = :D"), "180.00");
        EXPECT_EQ(soma("SELECT SUM(P.PARCELA) FROM CPR2 P JOIN CPR1 C ON C.NUMEROCPR = P.NUMEROCPR WHERE C.DOCUMENTO = :D"),
                  "180.00");
    }
    // Nothing exported, read from an attachment of its own.
    void nadaExportado()
    {
        db::Database leitor(QStringLiteral("LeitorFinanceiro"));
        leitor.setDatabaseName(financeDb().databaseName());
        EXPECT_EQ(support::countRows(leitor, "CPR1"), 0);
        EXPECT_EQ(support::countRows(leitor, "CPR2"), 0);
    }
    QVariant cpr1(const char* coluna, const QString& condicao = QStringLiteral("1 = 1"))
    {
        return db::scalar(financeDb(), QStringLiteral("SELECT FIRST 1 %1 FROM CPR1 WHERE %2 ORDER BY NUMEROCPR")
                                           .arg(QLatin1String(coluna), condicao));
    }
};

TEST_F(ExportaFinanceiro, cardReceiptsFallDueMonthByMonthOrTwoDaysOnTheCardSettlementInstallation)
{
    const struct {
        bool liquidacao;
        QList<int> dias;
    } casos[] = {{false, {0, 30, 60}}, {true, {0, 2, 2}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.liquidacao);
        empresa({{"CNPJ", kCnpj}});
        trocaParametro("InstCnpjLiquidacaoCartao", caso.liquidacao ? kCnpj : "N");
        particular();
        reciboGravado(30, "4 - Crédito Visa");
        reciboGravado(30, "5 - Crédito Master");
        reciboGravado(40, "1 - Dinheiro");
        exporta();
        const QList<Parcela> esperadas{{40, caso.dias[0], "1 - Dinheiro"},
                                       {30, caso.dias[1], "4 - Crédito Visa"},
                                       {30, caso.dias[2], "5 - Crédito Master"}};
        EXPECT_EQ(parcelas(), esperadas);
        EXPECT_EQ(support::countRows(financeDb(), "CPR3"), 3);
        EXPECT_EQ(custosForaDoVencimento(), 0);
        EXPECT_EQ(support::countRows(financeDb(), "CPR3", "DEPTO = 77 AND CUSTOS = 40"), 3);
        db::exec(financeDb(), "DELETE FROM CPR3");
        db::exec(financeDb(), "DELETE FROM CPR2");
        db::exec(financeDb(), "DELETE FROM CPR1");
        financeDb().defaultTransaction().commitRetaining();
    }
}

TEST_F(ExportaFinanceiro, cardInstalmentsHaveTheAmountsAndDueDatesOfTheirReceipts)
{
    // 250,00 in three credit instalments through the cashier's dialog, beside a cash cent.
    atendimentoParticular(250.01, {{"A_DATAFAT", dia(referencia())}, {"CODIGO", 1}});
    reciboGravado(0.01, "1 - Dinheiro");
    TControleRecibos& f = controle();
    modal.answer<TIncFormaPagto>([](TIncFormaPagto& d) {
        d.ComboBox1->setCurrentText("5 - Crédito Master");
        d.w_Numero->setText("3");
        d.ConfirmarClick();
        return d.result();
    });
    f.BitBtn1Click();
    exporta();
    using Linha = std::pair<QString, QDate>;
    const auto linhas = [](db::Database& banco, const QString& sql, const QVariant& documento) {
        db::Statement q(banco);
        q.setSql(sql);
        q.param(QStringLiteral("D")).setValue(documento);
        q.execute();
        QList<Linha> r;
        while (q.next())
            r.append({db::values::toCents(q.value(0)).toPlainString(), q.value(1).toDateTime().date()});
        std::sort(r.begin(), r.end());
        return r;
    };
    const QList<Linha> recibos = linhas(db(), "SELECT VALOR, VENCIMENTO FROM RECIBO WHERE CPS = :D AND FORMAP <> '1 - Dinheiro'", cps);
    const QList<Linha> receber = linhas(financeDb(), "SELECT PARCELA, VENCIMENTO FROM CPR2 WHERE TIPODOC <> '1 - Dinheiro' AND DOCUMENTO = :D",
                                        QString::number(cps));
    ASSERT_EQ(recibos.size(), 3);
    EXPECT_EQ(receber, recibos);
    const QDate hoje = QDate::currentDate();
    QList<Linha> divididas;
    for (const recibos::Parcela& p : recibos::ParcelasCartao("5 - Crédito Master", util::Currency::parse("250.00"), 3, hoje))
        divididas.append({p.valor.toPlainString(), p.vencimento});
    EXPECT_EQ(recibos, divididas);
    EXPECT_EQ(divididas.constFirst(), Linha(QStringLiteral("83.33"), hoje.addDays(31)));
    EXPECT_EQ(custosForaDoVencimento(), 0);
}

TEST_F(ExportaFinanceiro, oneReceiptKeepsTheLaunchedInstalmentAndTheHeaderCarriesTheAttendance)
{
    particular({{"DESCONTO", 10}});
    reciboGravado(90, "1 - Dinheiro");
    exporta();
    // The launch: the account total less the discount, due on the billing date.
    EXPECT_EQ(parcelas(), (QList<Parcela>{{90, 0, "1 - Dinheiro"}}));
    EXPECT_EQ(cpr1("CLIFOR").toInt(), kCliente);
    EXPECT_EQ(cpr1("DEPTO").toInt(), 8);   // the customer's department
    EXPECT_EQ(cpr1("CUSTOS").toInt(), 40);
    EXPECT_DOUBLE_EQ(cpr1("VALOR").toDouble(), 100);
    EXPECT_DOUBLE_EQ(cpr1("TAXAADM").toDouble(), 5);   // 100 x 5 %
    EXPECT_EQ(cpr1("DESCRICAO").toString(), QStringLiteral("Referente a CPS: %1 do Paciente JOANA SILVA").arg(cps));
    // Exporting again replaces the open receivable.
    exporta();
    EXPECT_EQ(support::countRows(financeDb(), "CPR1"), 1);
    EXPECT_EQ(support::countRows(financeDb(), "CPR2"), 1);
}

// Another workstation is exporting the same attendance (it holds the attendance row and
// has launched its receivable, not yet committed) for longer than this export waits: this
// export meets its lock and launches nothing, so the attendance ends with the one receivable.
TEST_F(ExportaFinanceiro, twoWorkstationsExportingOneAttendanceLaunchOneReceivable)
{
    particular();
    reciboGravado(100, "1 - Dinheiro");
    std::unique_ptr<db::Database> outra = secondConnection();
    db::Database outroFinanceiro(QStringLiteral("Financeiro2"));
    outroFinanceiro.setDatabaseName(financeDb().databaseName());
    db::Transaction trava(*outra);
    db::scalar(*outra, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", cps}}, &trava);
    db::Transaction lancamento(outroFinanceiro);
    db::exec(outroFinanceiro, "INSERT INTO CPR1 (CLIFOR, DOCUMENTO, VALOR, TIPO) VALUES (:F, :D, 100, 'R')",
             {{"F", kCliente}, {"D", QString::number(cps)}}, &lancamento);
    try {
        // The other export outlasts the wait for it.
        const support::EsperaDeTrava espera;
        exporta();
        ADD_FAILURE() << "the export went on under the other workstation's lock";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(db::isConcurrencyConflict(e)) << e.text().toStdString();
    }
    lancamento.commit();
    trava.commit();
    EXPECT_EQ(support::countRows(financeDb(), "CPR1", "DOCUMENTO = :D", {{"D", QString::number(cps)}}), 1);
    // Once the other export is committed, closing here again replaces its open receivable.
    exporta();
    EXPECT_EQ(support::countRows(financeDb(), "CPR1", "DOCUMENTO = :D", {{"D", QString::number(cps)}}), 1);
}

// An item another desk posts after the cashier took the receipts: the account total and the
// receipts no longer agree, so the closing says so and launches nothing; once a receipt
// covers the item, the receivable, its instalments and the receipts are one amount.
TEST_F(ExportaFinanceiro, aClosingWhoseReceiptsNoLongerCoverTheAccountLaunchesNothing)
{
    TControleRecibos& f = fechamentoDeCem();
    std::unique_ptr<db::Database> outra = secondConnection();
    {
        db::Transaction desk(*outra);
        support::insertRow(*outra, "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101012"}, {"VALOR", 80}, {"QUANTIDADE", 1}},
                           {}, &desk);
        db::exec(*outra, "UPDATE CPS1 SET VALORTOTAL = 180 WHERE CODIGOCPS = :C", {{"C", cps}}, &desk);
        desk.commit();
    }
    esperaContaDe180();
    EXPECT_FALSE(f.PodeFechar());
    EXPECT_EQ(support::countRows(financeDb(), "CPR1"), 0);
    EXPECT_EQ(support::countRows(financeDb(), "CPR2"), 0);

    reciboGravado(80, "4 - Crédito Visa");
    EXPECT_TRUE(f.PodeFechar());
    recebivelDe180();
    Ganchos_Recibos().ExportaParticular = nullptr;
}

// The item another desk is storing when the cashier closes the receipts holds the
// account's row: the closing waits for that desk's commit, reads the account with the item
// in it, and launches nothing, with the rule's message as its first answer.
TEST_F(ExportaFinanceiro, aClosingWaitsForTheItemBeingStoredAndReadsTheAccountWithIt)
{
    TControleRecibos& f = fechamentoDeCem();
    std::unique_ptr<db::Database> outra = secondConnection();
    std::promise<void> segura;
    std::future<void> pronta = segura.get_future();
    std::thread balcao([&] {
        db::Transaction desk(*outra);
        itemDe80(*outra, desk);
        db::exec(*outra, "UPDATE CPS1 SET VALORTOTAL = 180 WHERE CODIGOCPS = :C", {{"C", cps}}, &desk);
        segura.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        desk.commit();
    });
    pronta.wait();
    esperaContaDe180();
    EXPECT_FALSE(f.PodeFechar());
    balcao.join();
    dialogs.verify();
    nadaExportado();
    Ganchos_Recibos().ExportaParticular = nullptr;
}

// The closing computes what it will write before it locks the attendance: another desk's
// work on the account right after that computation (`naConta`, on a second attachment,
// which waits for no lock) is not kept waiting, and the closing, reading the account again
// under its lock, goes by what the account holds then.
class ExportaFinanceiroCalculada : public ExportaFinanceiro {
protected:
    void TearDown() override
    {
        db::Transaction::observer() = {};
        ExportaFinanceiro::TearDown();
    }

    // Runs `naConta` on `outra` when the closing's computation ends; true once it ran.
    void depoisDoCalculo(db::Database& outra, std::function<void(db::Transaction&)> naConta)
    {
        db::Transaction::observer().ended = [this, &outra, naConta](db::Transaction& t) {
            if (feito_ || dentro_ || !t.params().readOnly || &t.database() != &db())
                return;
            dentro_ = true;
            db::Transaction desk(outra);
            try {
                naConta(desk);
                desk.commit();
                feito_ = true;
            } catch (const db::EngineError& e) {
                falha_ = e.text();
                desk.rollback();
            }
            dentro_ = false;
        };
    }
    bool feito_ = false, dentro_ = false;
    QString falha_;
};

TEST_F(ExportaFinanceiroCalculada, anItemPostedWhileTheClosingComputesIsNotKeptWaitingAndTheClosingRefuses)
{
    TControleRecibos& f = fechamentoDeCem();
    std::unique_ptr<db::Database> outra = secondConnection();
    depoisDoCalculo(*outra, [&](db::Transaction& desk) {
        itemDe80(*outra, desk);
        db::exec(*outra, "UPDATE CPS1 SET VALORTOTAL = 180 WHERE CODIGOCPS = :C", {{"C", cps}}, &desk);
    });
    esperaContaDe180();
    EXPECT_FALSE(f.PodeFechar());
    EXPECT_TRUE(feito_) << "the desk's item did not go in while the closing computed " << falha_.toStdString();
    dialogs.verify();
    nadaExportado();
    Ganchos_Recibos().ExportaParticular = nullptr;
}

// An item and the receipt that pays it, stored by other desks while the closing computed:
// the account and the receipts still agree, and the receivable the closing writes is the
// account as it stands at the write, not as the computation read it.
TEST_F(ExportaFinanceiroCalculada, anAccountChangedWhileTheClosingComputesIsExportedAsItStandsAtTheWrite)
{
    TControleRecibos& f = fechamentoDeCem();
    std::unique_ptr<db::Database> outra = secondConnection();
    depoisDoCalculo(*outra, [&](db::Transaction& desk) {
        itemDe80(*outra, desk);
        support::insertRow(*outra, "RECIBO",
                           {{"CPS", cps}, {"CODIGOPAC", contatest::kPaciente}, {"VALOR", 80}, {"FORMAP", "4 - Crédito Visa"},
                            {"EXCLUIDO", ""}, {"A_NOME", "JOANA SILVA"}},
                           {}, &desk);
    });
    EXPECT_TRUE(f.PodeFechar());
    EXPECT_TRUE(feito_) << falha_.toStdString();
    recebivelDe180();
    EXPECT_EQ(support::countRows(financeDb(), "CPR2"), 2);
    Ganchos_Recibos().ExportaParticular = nullptr;
}

// The other workstation's export ends while this one waits for it: this export goes on
// with the receivable the other left, replacing it, and the attendance keeps one.
TEST_F(ExportaFinanceiro, aSecondExportWaitsForTheFirstAndReplacesItsReceivable)
{
    particular();
    reciboGravado(100, "1 - Dinheiro");
    std::unique_ptr<db::Database> outra = secondConnection();
    db::Database outroFinanceiro(QStringLiteral("Financeiro2"));
    outroFinanceiro.setDatabaseName(financeDb().databaseName());
    std::promise<void> segura;
    std::future<void> pronta = segura.get_future();
    std::thread primeira([&] {
        db::Transaction trava(*outra);
        db::scalar(*outra, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", cps}}, &trava);
        db::Transaction lancamento(outroFinanceiro);
        db::exec(outroFinanceiro, "INSERT INTO CPR1 (CLIFOR, DOCUMENTO, VALOR, TIPO) VALUES (:F, :D, 100, 'R')",
                 {{"F", kCliente}, {"D", QString::number(cps)}}, &lancamento);
        segura.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        lancamento.commit();
        trava.commit();
    });
    pronta.wait();
    exporta();
    primeira.join();
    db::Database leitor(QStringLiteral("LeitorFinanceiro"));
    leitor.setDatabaseName(financeDb().databaseName());
    EXPECT_EQ(support::countRows(leitor, "CPR1", "DOCUMENTO = :D", {{"D", QString::number(cps)}}), 1);
    EXPECT_EQ(support::countRows(leitor, "CPR2"), 1);
    EXPECT_DOUBLE_EQ(db::scalar(leitor, "SELECT TAXAADM FROM CPR1").toDouble(), 5) << "this export's launch";
}

TEST_F(ExportaFinanceiro, aSettledInstalmentIsNeverDeletedNorItsReceivableRebuilt)
{
    particular();
    reciboGravado(50, "1 - Dinheiro");
    reciboGravado(50, "4 - Crédito Visa");
    exporta();
    ASSERT_EQ(parcelas().size(), 2);
    db::exec(financeDb(), "UPDATE CPR2 SET DATABAIXA = CURRENT_TIMESTAMP WHERE TIPODOC = '1 - Dinheiro'");
    financeDb().defaultTransaction().commitRetaining();
    const QList<Parcela> antes = parcelas();
    reciboGravado(10, "5 - Crédito Master");
    exporta();
    EXPECT_EQ(support::countRows(financeDb(), "CPR1"), 1);
    EXPECT_EQ(parcelas(), antes);
    EXPECT_EQ(support::countRows(financeDb(), "CPR2", "DATABAIXA IS NOT NULL"), 1);
}

TEST_F(ExportaFinanceiro, perPaymentFormEachFormHasItsReceivableCustomerSumAndFee)
{
    particular();
    reciboGravado(60, "1 - Dinheiro");
    reciboGravado(25, "4 - Crédito Visa");
    reciboGravado(15, "4 - Crédito Visa");
    reciboGravado(99, "2 - Cheque", "S");   // deleted: not exported
    cliente(601, {{"TAXAADM", 0}});
    cliente(602, {{"TAXAADM", 3}});
    parametro("1 - Dinheiro", "601");
    parametro("4 - Crédito Visa", " 602 ");
    // A receivable of another customer with the same document stays.
    support::insertRow(financeDb(), "CPR1", {{"TIPO", "R"}, {"DOCUMENTO", QString::number(cps)}, {"CLIFOR", 999}});
    financeDb().defaultTransaction().commitRetaining();
    exporta("1 - Dinheiro", true);
    const QString doc = QStringLiteral("DOCUMENTO = '%1'").arg(cps);
    EXPECT_EQ(support::countRows(financeDb(), "CPR1", doc), 3);
    EXPECT_DOUBLE_EQ(cpr1("VALOR", "CLIFOR = 601").toDouble(), 60);
    EXPECT_DOUBLE_EQ(cpr1("VALOR", "CLIFOR = 602").toDouble(), 40);
    EXPECT_DOUBLE_EQ(cpr1("TAXAADM", "CLIFOR = 602").toDouble(), 1.2);
    EXPECT_EQ(cpr1("FORMAPAG", "CLIFOR = 602").toString(), "4 - Crédito Visa");
    EXPECT_EQ(cpr1("DEPTO", "CLIFOR = 601").toInt(), kDeptoFin);
    // The card receipts go to cash: the card's receivable goes, the cash one is replaced.
    db::exec(db(), QStringLiteral("UPDATE RECIBO SET FORMAP = '1 - Dinheiro' WHERE CPS = %1").arg(cps));
    db().defaultTransaction().commitRetaining();
    exporta("1 - Dinheiro", true);
    EXPECT_EQ(support::countRows(financeDb(), "CPR1", doc), 2);
    EXPECT_DOUBLE_EQ(cpr1("VALOR", "CLIFOR = 601").toDouble(), 100);
    EXPECT_EQ(support::countRows(financeDb(), "CPR1", "CLIFOR = 999"), 1);
}

TEST_F(ExportaFinanceiro, aRefusalLeavesTheFinancialDatabaseAsItWas)
{
    particular();
    reciboGravado(60, "1 - Dinheiro");
    reciboGravado(40, "2 - Cheque");
    cliente(601, {});
    parametro("1 - Dinheiro", "601");
    dialogs.expect(ui::Warning,
                   "Não foi identificado o código do cliente nos parâmetros da Empresa no Menu Dados da Empresa, favor "
                   "vincular para que seja possível gerar o contas a receber.\rParametro: 2 - Cheque");
    EXPECT_THROW(exporta("1 - Dinheiro", true), db::Abort);
    EXPECT_EQ(support::countRows(financeDb(), "CPR1"), 0);
    EXPECT_EQ(support::countRows(financeDb(), "CPR2"), 0);
    // Per attendance: a plan without its customer, a customer without its nature, a user
    // without a department.
    db::exec(stockDb(), "UPDATE CADASTRO SET CONVENIO = NULL WHERE FORNECEDOR = 501");
    stockDb().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Error,
                   "Não Existe vinculo entre o Cliente do CPR e Convênio Selecionado\rVá para o Sistema "
                   "Financeiro->Cadastro de Clientes e atualize c/\ro número do Convênio ref. ao Cliente. Se não possuir "
                   "acesso ao\rFinanceiro entre em contato com o Administrador do Sistema");
    EXPECT_THROW(exporta(), db::Abort);
    cliente(502, {{"CONVENIO", contatest::kConvenio}, {"CUSTOS", 0}});
    dialogs.expect(ui::Error,
                   "No Cadastro de Clientes não esta definido a Natureza de Operação\rVá para o Sistema "
                   "Financeiro->Cadastro de Clientes e atualize c/\ro número da Natureza Correspondente. Se não "
                   "possuir acesso ao\rFinanceiro entre em contato com o Administrador do Sistema");
    EXPECT_THROW(exporta(), db::Abort);
    db::exec(stockDb(), "UPDATE CADASTRO SET CUSTOS = 40 WHERE FORNECEDOR = 502");
    stockDb().defaultTransaction().commitRetaining();
    db::exec(db(), "UPDATE USUARIOS SET DEPTO = NULL WHERE CODIGO = 1");
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Error, "Necessário definir o departamento do usuario");
    EXPECT_THROW(exporta(), db::Abort);
    EXPECT_EQ(support::countRows(financeDb(), "CPR1"), 0);
}

// An instalment or cost row the financial database refuses while the receivable's
// instalments are rebuilt from the receipts: the box names its table with the database's
// words, and nothing of the closing is exported.
TEST_F(ExportaFinanceiro, aRebuiltInstalmentTheFinancialDatabaseRefusesIsToldByItsTable)
{
    db::exec(financeDb(), "ALTER TABLE CPR3 ADD CONSTRAINT CK_CPR3_RECUSADO CHECK (VALOR IS DISTINCT FROM 0.01)");
    db::exec(financeDb(), "ALTER TABLE CPR2 ADD CONSTRAINT CK_CPR2_RECUSADO CHECK (PARCELA IS DISTINCT FROM 0.02)");
    financeDb().defaultTransaction().commitRetaining();
    // What the database says of such a row, whoever writes it.
    const auto recusa = [this](const char* insercao) {
        db::Transaction tr(financeDb());
        try {
            db::exec(financeDb(), QString::fromLatin1(insercao), {}, &tr);
        } catch (const db::EngineError& e) {
            tr.rollback();
            return e.text();
        }
        ADD_FAILURE() << "the database took " << insercao;
        tr.rollback();
        return QString();
    };
    const struct {
        const char* tabela;
        double centavos;
        const char* insercao;
    } casos[] = {
        {"cpr3", 0.01, "INSERT INTO CPR3 (NUMEROCPR, VALOR) VALUES (1, 0.01)"},
        {"cpr2", 0.02, "INSERT INTO CPR2 (NUMEROCPR, PARCELA) VALUES (1, 0.02)"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        particular();
        reciboGravado(caso.centavos, "1 - Dinheiro");
        reciboGravado(100 - caso.centavos, "1 - Dinheiro");
        dialogs.expect(ui::Error, QStringLiteral("Erro na exportação para o financeiro (%1):\r").arg(QLatin1String(caso.tabela)) +
                                      recusa(caso.insercao));
        EXPECT_THROW(exporta(), db::Abort);
        EXPECT_EQ(support::countRows(financeDb(), "CPR1", "DOCUMENTO = :D", {{"D", QString::number(cps)}}), 0);
        EXPECT_EQ(support::countRows(financeDb(), "CPR2"), 0);
    }
}

TEST_F(ExportaFinanceiro, theVisaFeesAreRatesOnTheAmount)
{
    const struct {
        const char* forma;
        double taxa;
    } casos[] = {{"4 - Crédito Visa", 2.5}, {"7 - Débito Visa", 1.49}, {"5 - Crédito Master", 5}};
    parametro("TaxaCreditoVisa", "2,5");   // the debit rate without its row: 1.49
    particular();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        db::exec(db(), "DELETE FROM RECIBO");
        db().defaultTransaction().commitRetaining();
        reciboGravado(100, QString::fromUtf8(c.forma));
        exporta(QString::fromUtf8(c.forma));
        EXPECT_DOUBLE_EQ(cpr1("TAXAADM").toDouble(), c.taxa);
        EXPECT_EQ(cpr1("FORMAPAG").toString(), QString::fromUtf8(c.forma));
    }
}

// An account paid mostly by card is a card receivable, whichever receipt the control stood on.
TEST_F(ExportaFinanceiro, theReceivablesFormIsTheOneThatCarriesMostOfTheAccount)
{
    particular();
    reciboGravado(30, "1 - Dinheiro");
    reciboGravado(70, "4 - Crédito Visa");
    exporta(QStringLiteral("1 - Dinheiro"));
    EXPECT_EQ(cpr1("FORMAPAG").toString(), QStringLiteral("4 - Crédito Visa"));
}

// Each instalment is paid by the form of its receipt, kept whole however long its name;
// the receivable by the form that carries most of the account.
TEST_F(ExportaFinanceiro, theInstalmentsCarryTheirReceiptsWholeForms)
{
    particular();
    reciboGravado(30, "1 - Dinheiro");
    reciboGravado(70, "E - American Express Credito");
    exporta(QStringLiteral("1 - Dinheiro"));
    EXPECT_EQ(cpr1("FORMAPAG").toString(), QStringLiteral("E - American Express Credito"));
    db::Statement q(financeDb());
    q.setSql(QStringLiteral("SELECT FORMAPAG, PARCELA FROM CPR2 WHERE NUMEROCPR = :N ORDER BY PARCELA"));
    q.param(QStringLiteral("N")).setValue(cpr1("NUMEROCPR"));
    q.execute();
    QStringList formas;
    while (q.next())
        formas << q.value(0).toString() + QStringLiteral(" ") + QString::number(q.value(1).toDouble());
    EXPECT_EQ(formas, (QStringList{QStringLiteral("1 - Dinheiro 30"), QStringLiteral("E - American Express Credito 70")}));
}

TEST_F(ExportaFinanceiro, theHistoryFollowsItsParameterAndKeepsThePayersApostrophe)
{
    empresa({{"CNPJ", kCnpj}});
    db::exec(db(), QStringLiteral("UPDATE PACIENTE SET A_NOME = 'JOANA D''ARC' WHERE CODIGOPAC = %1").arg(contatest::kPaciente));
    db().defaultTransaction().commitRetaining();
    particular();
    reciboGravado(100, "1 - Dinheiro");
    const QString plano = db::scalar(db(), QStringLiteral("SELECT A_NOME FROM CONVENIO WHERE CONVENIO = %1")
                                               .arg(contatest::kConvenio))
                              .toString()
                              .toUpper();
    const struct {
        const char* valor;
        bool liquidacao;
        QString historico;
    } casos[] = {
        {"", false, QStringLiteral("Referente a CPS: %1 do Paciente JOANA DARC").arg(cps)},
        {"S", false, QStringLiteral("VR. REF. PROVISÃO ") + plano + QStringLiteral(", PACIENTE: JOANA DARC")},
        {"Consulta particular", true, QStringLiteral("Consulta particular Recebi de:PEDRO D'ÁVILA")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        trocaParametro("HistoricoCustomExpFin", QString::fromUtf8(c.valor));
        trocaParametro("InstCnpjLiquidacaoCartao", c.liquidacao ? kCnpj : "N");
        exporta(QStringLiteral("1 - Dinheiro"), false, QStringLiteral("PEDRO D'ÁVILA"));
        EXPECT_EQ(cpr1("DESCRICAO").toString(), c.historico);
    }
}

TEST_F(ExportaFinanceiro, theChargedAccountCountsItemsAndMaterialsNotExcluded)
{
    particular();
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101012"}, {"VALOR", 7}, {"COBRAR", "N"}});
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", cps}, {"QUANTIDADE", 2}, {"UNITARIO", 4.5}, {"COBRAR", "S"}});
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", cps}, {"QUANTIDADE", 1}, {"UNITARIO", 3}, {"COBRAR", "N"}});
    db().defaultTransaction().commitRetaining();
    EXPECT_EQ(TotalContaParticular(cps).toPlainString(), "109.00");
    EXPECT_EQ(PrazosParcelas({"2 - Cheque", "1 - Dinheiro", "4 - Crédito Visa"}, false), (QList<int>{30, 0, 60}));
}

TEST_F(ExportaFinanceiro, closingTheReceiptsExportsTheAttendance)
{
    LigaRecibos();
    empresa({{"EXPCPSPARTICULAR", "S"}});
    particular();
    TControleRecibos& f = controle();
    f.w_NomePaciente->setText(QStringLiteral("JOANA SILVA"));
    EXPECT_TRUE(f.PodeFechar());
    EXPECT_EQ(parcelas(), (QList<Parcela>{{100, 0, "1 - Dinheiro"}}));
    // A refusal keeps the form open and stores nothing.
    db::exec(financeDb(), "DELETE FROM CPR3");
    db::exec(financeDb(), "DELETE FROM CPR2");
    db::exec(financeDb(), "DELETE FROM CPR1");
    financeDb().defaultTransaction().commitRetaining();
    parametro("ContasReceberFormaPagamento", "S");
    dialogs.expect(ui::Warning,
                   "Não foi identificado o código do cliente nos parâmetros da Empresa no Menu Dados da Empresa, favor "
                   "vincular para que seja possível gerar o contas a receber.\rParametro: 1 - Dinheiro");
    EXPECT_FALSE(f.PodeFechar());
    EXPECT_EQ(support::countRows(financeDb(), "CPR1"), 0);
    Ganchos_Recibos().ExportaParticular = nullptr;
}

}  // namespace

#include "billing/recibos/ArquivosFinanceiro.h"
#include "core/xPrograma.h"

namespace {

TEST_F(ExportaFinanceiro, theFinancialModuleFillsItsEntriesAndFollowsTheExportParameter)
{
    parametro("ExportarFinanceiro", "S");
    CriaDadosFinanceiro();
    ASSERT_NE(DadosFinanceiro, nullptr);
    EXPECT_EQ(Dados->xExportarFinanceiro, "S");
    db::DataSet& lanca = *DadosFinanceiro->Lanca;
    lanca.param("NUMERO").setValue(0);
    lanca.open();
    lanca.append();
    EXPECT_EQ(lanca.field("CRUZADO").asString(), "N");
    EXPECT_EQ(lanca.field("PARCELA").asInteger(), 0);
    EXPECT_EQ(lanca.field("USER1").asInteger(), 1);
    EXPECT_EQ(lanca.field("DATA1").asDateTime().date(), QDate::currentDate());
    lanca.field("HISTORICO").setValue("ENTRADA");
    lanca.post();
    const int numero = lanca.field("NUMERO").asInteger();
    EXPECT_GT(numero, 0);
    db::DataSet& custo = *DadosFinanceiro->MovCusto;
    custo.open();
    custo.append();
    EXPECT_EQ(custo.field("NUMERO").asInteger(), numero);
    custo.field("VALOR").setValue(10);
    custo.post();
    EXPECT_EQ(support::countRows(financeDb(), "MOVCUSTOS", QStringLiteral("NUMERO = %1").arg(numero)), 1);
    DestroiDadosFinanceiro();
    EXPECT_EQ(DadosFinanceiro, nullptr);
}

}  // namespace
