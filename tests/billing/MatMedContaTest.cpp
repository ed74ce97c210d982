// Material and medicine items of an outpatient or emergency account: refusals before a
// price, the plan's restrictions by attendance type, the price, the repeated product,
// the private plan, the time check and the plan's generic chain.
#include "ItensContaFixture.h"
#include "billing/pricing/xRegrasMatMedConta.h"
#include "fixtures/Rows.h"

namespace contatest {
namespace {

constexpr int kGazeConta = 5001;

// Most tests store a product, create the attendance and then append an item. The rules run at
// three moments: on the append, when a field is set and on the post, so where a test expects its
// exception shows which step refuses.
class MatMedConta : public ItensContaTest {
protected:
    // Stores the product and its price for the plan together. Columns passed in replace the
    // defaults of the same name: colunas for the product, doPlano for the plan's row.
    void produto(int codigo, double valor, const QVariantMap& colunas = {}, const QVariantMap& doPlano = {})
    {
        support::insertRow(db(), "MATMED",
                           junta({{"CODIGOMM", codigo}, {"A_CODAMB", "72140046"}, {"A_NOME", "GAZE " + QString::number(codigo)},
                                  {"CODIGO", 1}, {"A_ATIVO", "S"}},
                                 colunas));
        support::insertRow(db(), "MATMEDCONV",
                           junta({{"CONVENIO", kConvenio}, {"CODIGOMM", codigo}, {"VALOR", valor}}, doPlano));
    }
    void restricao(const QVariantMap& colunas)
    {
        support::insertRow(db(), "MATMEDCONVREST",
                           junta({{"CODIGOMM", kGazeConta}, {"CONVENIO", kConvenio}, {"OBSERVACAO", "SO EM PACOTE"}}, colunas));
    }
    void abreItens()
    {
        if (!cps3().active())
            cps3().open();
    }
    // Setting CODIGOMM already runs the refusals, the restriction and the pricing, so any expected
    // dialog must be scripted before this call. On return the item is filled in but not yet
    // posted.
    void novoProduto(int codigo = kGazeConta)
    {
        abreItens();
        cps3().append();
        campo("CODIGOMM").setAsInteger(codigo);
    }
    int contaProdutos(int atendimento)
    {
        return support::countRows(db(), "CPS3", "CODIGOCPS = :C", {{"C", atendimento}});
    }
    db::DataSet& cps3() { return *Dados->CPS3; }
    db::Field& campo(const char* nome) { return Dados->CPS3->field(QString::fromLatin1(nome)); }
    // Builds the restriction warning: the product, the given middle line and the OBSERVACAO that
    // restricao stores. A change to that default text has to be made in both places.
    static QString texto(const char* meio, int codigo = kGazeConta)
    {
        return QStringLiteral("Produto:") + QString::number(codigo) + QStringLiteral("\r") + QString::fromUtf8(meio)
               + QStringLiteral("\rSO EM PACOTE");
    }
};

TEST_F(MatMedConta, newItemIsPricedForThePlanAndPosted)
{
    produto(kGazeConta, 12.5);
    const int conta = atendimento({{"A_HORA", hora(9, 30)}});
    novoProduto();
    // The append itself brings in the account, its date and its time; the name and the price come
    // with the product code.
    EXPECT_EQ(campo("CODIGOCPS").asInteger(), conta);
    EXPECT_EQ(campo("DATA").asDate(), referencia());
    EXPECT_EQ(campo("HORA").asDateTime().time(), QTime(9, 30));
    EXPECT_EQ(campo("COBRAR").asString(), "S");
    EXPECT_EQ(campo("A_NOME").asString(), "GAZE 5001");
    EXPECT_DOUBLE_EQ(campo("UNITARIO").asFloat(), 12.5);
    campo("QUANTIDADE").setAsInteger(3);
    cps3().post();
    EXPECT_EQ(contaProdutos(conta), 1);
    EXPECT_DOUBLE_EQ(coluna("CPS3", "UNITARIO", "CODIGOCPS", conta).toDouble(), 12.5);
    EXPECT_EQ(coluna("CPS3", "QUANTIDADE", "CODIGOCPS", conta).toInt(), 3);
}

TEST_F(MatMedConta, productsThatMayNeverBePostedAreRefusedBeforeAnyPrice)
{
    struct Caso {
        QVariantMap colunas;
        QString mensagem;
    };
    const Caso casos[] = {
        {{{"A_CODAMB", "99999999"}},
         QStringLiteral("Item de Mat/Med. não deve ser cobrado.\rO Cadastro de Mat/Med em configuração de "
                        "Faturamento\resta definido como \"Não Cobrar-Cod. 99999999\"\rGAZE 5001")},
        {{{"A_ATIVO", "N"}}, QStringLiteral("Item de Mat/Med. está desativado.")},
    };
    atendimento();
    int codigo = kGazeConta;
    for (const Caso& c : casos) {
        // Each case gets its own product, 5002 and then 5003, so no row of one case affects the
        // next.
        ++codigo;
        // Without a plan row, a product that reached the price would be refused for it.
        support::insertRow(db(), "MATMED",
                           junta({{"CODIGOMM", codigo}, {"A_CODAMB", "72140046"}, {"A_NOME", "GAZE 5001"}, {"CODIGO", 1},
                                  {"A_ATIVO", "S"}},
                                 c.colunas));
        SCOPED_TRACE(c.mensagem.toStdString());
        abreItens();
        cps3().append();
        dialogs.expect(ui::Warning, c.mensagem);
        EXPECT_THROW(campo("CODIGOMM").setAsInteger(codigo), db::Abort);
        // A refusal must also empty the code, otherwise the row would keep a product that was
        // never priced.
        EXPECT_TRUE(campo("CODIGOMM").isNull());
        EXPECT_TRUE(campo("UNITARIO").isNull());
        cps3().cancel();
        dialogs.verify();
    }
}

TEST_F(MatMedConta, restrictionOfThePlanByAttendanceType)
{
    struct Caso {
        int tipo;
        QVariantMap restricao;
        const char* mensagem;   // the middle line of the warning, none when silent
        bool recusa;
        const char* cobrar;
    };
    const char* const naoCobrar = "Item de Mat/Med. não deve ser cobrado para o Convênio!";
    const char* const restrito = "Item de Mat/Med. com restrição para o Convênio!";
    // Type 2 reads EMERG and type 1 reads AMBUL; type 7 reads neither. In the first case AMBUL "N"
    // would refuse the item, yet it is posted because only EMERG "X" counts there. Under AMBUL,
    // "S" warns and posts with COBRAR "B", "N" refuses, and "M" warns but keeps "S".
    const Caso casos[] = {
        {2, {{"EMERG", "X"}, {"AMBUL", "N"}}, naoCobrar, false, "N"},
        {1, {{"AMBUL", "S"}}, naoCobrar, false, "B"},
        {1, {{"AMBUL", "N"}}, naoCobrar, true, ""},
        {1, {{"AMBUL", "M"}}, restrito, false, "S"},
        {7, {{"AMBUL", "N"}, {"EMERG", "N"}}, nullptr, false, "S"},
    };
    int codigo = kGazeConta;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        produto(++codigo, 12.5);
        // The case's own CODIGOMM replaces the default of restricao, tying the restriction to the
        // product just stored.
        restricao(junta({{"CODIGOMM", codigo}}, c.restricao));
        const int conta = atendimento({{"CODIGOPLA", c.tipo}});
        abreItens();
        cps3().append();
        if (c.mensagem)
            dialogs.expect(ui::Warning, texto(c.mensagem, codigo));
        if (c.recusa) {
            EXPECT_THROW(campo("CODIGOMM").setAsInteger(codigo), db::Abort);
            cps3().cancel();
            EXPECT_EQ(contaProdutos(conta), 0);
        } else {
            campo("CODIGOMM").setAsInteger(codigo);
            cps3().post();
            EXPECT_EQ(coluna("CPS3", "COBRAR", "CODIGOCPS", conta).toString(), c.cobrar);
        }
        dialogs.verify();
    }
}

TEST_F(MatMedConta, restrictionWarningIsSilentDuringARecalculation)
{
    produto(kGazeConta, 12.5);
    restricao({{"AMBUL", "M"}});
    const int conta = atendimento();
    // With AMBUL "M" this item would normally warn. No dialog is scripted, and the item must still
    // be posted. The flag lives in the shared Dados, so it is cleared again after the post.
    Dados->Recalculo = true;
    novoProduto();
    cps3().post();
    Dados->Recalculo = false;
    EXPECT_EQ(contaProdutos(conta), 1);
}

TEST_F(MatMedConta, zeroPriceIsRefusedAndANegativeOnePosted)
{
    // A plan percentage below -100 % is how a price turns negative.
    convenio({{"FROMCONVENIO", 1}});
    produto(kGazeConta, 0);
    // 10 less 150 % is 10 - 15 = -5, the unit price checked at the end. Only a price of exactly
    // zero is refused.
    produto(kGazeConta + 1, 10, {}, {{"ACRESCDESCON", -150.0}});
    const int conta = atendimento();
    abreItens();
    cps3().append();
    dialogs.expect(ui::Warning, "Produto:5001\rItem de Mat/Med. sem Preço!\rGAZE 5001");
    EXPECT_THROW(campo("CODIGOMM").setAsInteger(kGazeConta), db::Abort);
    // Uses the row appended above: the refusal leaves it open for another code, so no second
    // append is needed.
    campo("CODIGOMM").setAsInteger(kGazeConta + 1);
    cps3().post();
    EXPECT_EQ(contaProdutos(conta), 1);
    EXPECT_DOUBLE_EQ(coluna("CPS3", "UNITARIO", "CODIGOCPS", conta).toDouble(), -5);
}

TEST_F(MatMedConta, repeatedProductIsAskedOnlyForANewItem)
{
    produto(kGazeConta, 12.5);
    const int conta = atendimento();
    novoProduto();
    cps3().post();
    const QString pergunta = QStringLiteral("Material/Medicamento GAZE 5001 já está na conta?(03)\rDeseja lançar novamente?");

    novoProduto();
    dialogs.expect(ui::Warning, pergunta, ui::Button::No);
    // Answering No aborts the post and also discards the new row. The dataset is back in Browse,
    // which lets the next append start cleanly.
    EXPECT_THROW(cps3().post(), db::Abort);
    EXPECT_EQ(cps3().state(), db::State::Browse);
    EXPECT_EQ(contaProdutos(conta), 1);

    novoProduto();
    dialogs.expect(ui::Warning, pergunta, ui::Button::Yes);
    cps3().post();
    EXPECT_EQ(contaProdutos(conta), 2);

    // Both stored rows hold the same product, so the edited one still has a twin in the account.
    // No question is scripted, because an edit must not ask.
    cps3().first();
    cps3().edit();
    campo("QUANTIDADE").setAsInteger(2);
    cps3().post();
    dialogs.verify();
}

TEST_F(MatMedConta, privatePlanOfAnUncheckedAccountIsFullyDisallowed)
{
    empresa({{"EXPCPSPARTICULAR", "S"}});
    convenio({{"PARTICULAR", "S"}});
    produto(kGazeConta, 2.375);
    const int conta = atendimento();
    novoProduto();
    campo("QUANTIDADE").setAsInteger(1);
    cps3().post();
    // The whole price is disallowed, rounded to the cent: 2.375 is halfway and goes to the even
    // cent, 2.38.
    EXPECT_DOUBLE_EQ(coluna("CPS3", "GLOSA", "CODIGOCPS", conta).toDouble(), 2.38);

    // A checked account keeps the disallowance at 0 under the same plan. The product is already in
    // the first account, but the repetition question looks only at the item's own account, so no
    // answer is needed.
    const int conferida = atendimento({{"CONFERIDO", "S"}});
    novoProduto();
    cps3().post();
    EXPECT_DOUBLE_EQ(coluna("CPS3", "GLOSA", "CODIGOCPS", conferida).toDouble(), 0);
}

TEST_F(MatMedConta, aKindThreePercentageKeepsTheUnitPriceAndTheTotalsTakeTheCent)
{
    // The plan's price 4.01 plus 10 % is 4.41; the kind-3 rule adds its 10 % again: 4.851 a
    // unit. The item's total and its full disallowance are 4.85, so nothing is left to charge.
    empresa({{"EXPCPSPARTICULAR", "S"}});
    convenio({{"FROMCONVENIO", 3}, {"PARTICULAR", "S"}});
    produto(kGazeConta, 4.01, {}, {{"ACRESCDESCON", 10.0}, {"GENERICO", "N"}});
    const int conta = atendimento();
    novoProduto();
    // Read before the post and again from the table after it: posting must not round the unit
    // price, only the amounts derived from it.
    EXPECT_DOUBLE_EQ(campo("UNITARIO").asFloat(), 4.851);
    campo("QUANTIDADE").setAsInteger(1);
    cps3().post();
    EXPECT_DOUBLE_EQ(coluna("CPS3", "UNITARIO", "CODIGOCPS", conta).toDouble(), 4.851);
    EXPECT_DOUBLE_EQ(coluna("CPS3", "TOTAL", "CODIGOCPS", conta).toDouble(), 4.85);
    EXPECT_DOUBLE_EQ(coluna("CPS3", "GLOSA", "CODIGOCPS", conta).toDouble(), 4.85);
    // Total and disallowance are rounded alike, so 4.85 - 4.85 gives exactly 0. Taking the
    // disallowance from the unrounded 4.851 would leave a tenth of a cent.
    EXPECT_DOUBLE_EQ(coluna("CPS3", "LIQUIDO", "CODIGOCPS", conta).toDouble(), 0);
}

TEST_F(MatMedConta, timeBeforeTheAttendanceIsRefusedOnlyOnItsDay)
{
    produto(kGazeConta, 12.5);
    atendimento();   // at 10:00
    novoProduto();
    dialogs.expect(ui::Error, "Horário < que a Horario do Atendimento!");
    EXPECT_THROW(campo("HORA").setAsDateTime(hora(9)), db::Abort);
    // The date has to move first. Once the item is on the following day, 09:00 is accepted
    // although the attendance began at 10:00.
    campo("DATA").setAsDateTime(dia(referencia().addDays(1)));
    campo("HORA").setAsDateTime(hora(9));
    EXPECT_EQ(campo("HORA").asDateTime().time(), QTime(9, 0));
    dialogs.expect(ui::Error, "Data < que a data do Atendimento!");
    EXPECT_THROW(campo("DATA").setAsDateTime(dia(referencia().addDays(-1))), db::Abort);
}

TEST_F(MatMedConta, disallowanceAndRepresentationStayWithinTheItem)
{
    produto(kGazeConta, 10.125);
    atendimento();
    novoProduto();   // 10.12 after rounding half to even
    dialogs.expect(ui::Error, "Glosa não pode ser maior\rque o valor do item");
    EXPECT_THROW(campo("GLOSA").setAsFloat(10.13), db::Abort);
    // The limit itself is allowed: 10.12 equals the item's value, while 10.13 was one cent above
    // it. This disallowance then becomes the ceiling for REPRESENTA, so 10.5 is refused.
    campo("GLOSA").setAsFloat(10.12);
    dialogs.expect(ui::Error, "Representação não pode ser maior\rque o valor glosado");
    EXPECT_THROW(campo("REPRESENTA").setAsFloat(10.5), db::Abort);
}

TEST_F(MatMedConta, genericChainThatLoopsBackEndsPricedAsTheFirstProduct)
{
    // The two products name each other as generic: 5001 leads to 5002, which leads back to 5001.
    // The chain has to stop there, with the first product's price of 7 and not the 9 met on the
    // way.
    produto(kGazeConta, 7, {}, {{"GENER_ETICO", kGazeConta + 1}, {"GENERICO", "N"}});
    produto(kGazeConta + 1, 9, {}, {{"GENER_ETICO", kGazeConta}, {"GENERICO", "N"}});
    const int conta = atendimento();
    novoProduto();
    EXPECT_EQ(campo("CODIGOMM").asInteger(), kGazeConta);
    EXPECT_DOUBLE_EQ(campo("UNITARIO").asFloat(), 7);
    cps3().post();
    EXPECT_EQ(contaProdutos(conta), 1);
}

TEST_F(MatMedConta, genericOfThePlanIsPostedInPlaceOfTheProduct)
{
    // The second product names no generic of its own, so the chain ends on it, and the item takes
    // both its code and its price.
    produto(kGazeConta, 7, {}, {{"GENER_ETICO", kGazeConta + 1}});
    produto(kGazeConta + 1, 9);
    atendimento();
    novoProduto();
    EXPECT_EQ(campo("CODIGOMM").asInteger(), kGazeConta + 1);
    EXPECT_DOUBLE_EQ(campo("UNITARIO").asFloat(), 9);
}

TEST_F(MatMedConta, lockDateOfThePlanNamesTheMatMedLock)
{
    produto(kGazeConta, 7);
    convenio({{"TRAVAEM", dia(referencia())}});
    atendimento();
    abreItens();
    dialogs.expect(ui::Error, QStringLiteral("Impossivel Modificar/Excluir em Data < que o limite\restabelecido p/ o "
                                             "Convêno ref. Atualização de Dados.\rConf. de Faturamento->Trava de "
                                             "Faturamento(13)"));
    // The append is refused before any product is chosen. The lock date equals the attendance's
    // date, so the limit day itself is locked, although the message speaks of earlier dates.
    EXPECT_THROW(cps3().append(), db::Abort);
}

}  // namespace
}  // namespace contatest
