// The procedures and the plans' prices of a hospital's set-up file (ws-implanta).
#include <gtest/gtest.h>

#include "CarregaImplantacao.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Loads procedures and plan prices through CarregaImplantacao and compares its result lines with
// the rows stored in SERVICOS, PRECOS and MATMEDCONV. SetUp leaves a plan 7 and a product 1001 for
// the price lines to refer to, while fee tables and procedures come from the loaded texts. One
// test loads a whole text twice, one goes through refused lines, and one puts many spellings of an
// amount into the same price line. Loads and counts share one database, so successive loads in a
// test build on each other.
class ImplantacaoPrecos : public support::DatabaseTest {
protected:
    QStringList carrega(const QString& texto) { return CarregaImplantacao(db(), nullptr, texto); }
    int conta(const char* tabela, const QString& onde = {}) { return support::countRows(db(), tabela, onde); }
    void SetUp() override
    {
        support::DatabaseTest::SetUp();
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 7}, {"A_NOME", "SAUDE"}});
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 1001}, {"A_NOME", "DIPIRONA"}, {"A_ATIVO", "S"}});
        // Once committed, the two rows are visible to transactions started later, not just to the
        // one that wrote them.
        db().defaultTransaction().commit();
    }
};

// The sections stand in order of dependency: tables, then the procedures that name them, then the
// prices. The first code has a mask and a small e, and the amounts use a decimal comma, no
// decimals and a decimal point, so the checks can tell that all of them are normalized.
const char* const kArquivo = "[tabelas]\n10 | CBHPM\n11 | TAXAS\n"
                             "[procedimentos]\n4.030.436-1 | 10 | HEMOGRAMA COMPLETO | e | 1\n"
                             "60001038 | 11 | DIARIA DE ENFERMARIA | D\n"
                             "[precos]\n7 | 40304361 | 12,50\n7 | 60001038 | 180\n"
                             "[precos matmed]\n7 | 1001 | 2.40\n";

TEST_F(ImplantacaoPrecos, theFeeTablesAndThePlansPricesLoadOnceAndAgainChangeNothing)
{
    const QStringList primeira = carrega(QString::fromUtf8(kArquivo));
    EXPECT_EQ(primeira, (QStringList{"incluído: tabela de honorários 10", "incluído: tabela de honorários 11",
                                     "incluído: procedimento 40304361 da tabela 10",
                                     "incluído: procedimento 60001038 da tabela 11",
                                     "incluído: preço do procedimento 40304361 do convênio 7",
                                     "incluído: preço do procedimento 60001038 do convênio 7",
                                     "incluído: preço do produto 1001 do convênio 7"}));
    // The code without its mask, the kind in capitals, no after-hours factor, active.
    EXPECT_EQ(conta("SERVICOS", "A_CODAMB = '40304361' AND TABELA = 10 AND A_NOME = 'HEMOGRAMA COMPLETO' AND A_TIPO = 'E' "
                                "AND CH = 1 AND DHE = 'N' AND ATIVO = 'S' AND CODIGOSERV > 0"),
              1);
    // This procedure's line ends at its kind; the CH it leaves out is stored as 0, not as NULL.
    EXPECT_EQ(conta("SERVICOS", "A_CODAMB = '60001038' AND TABELA = 11 AND A_TIPO = 'D' AND CH = 0"), 1);
    // Each kind prints together on the statement: the exam before the daily rate.
    EXPECT_LT(db::scalar(db(), "SELECT ORDEM FROM SERVICOS WHERE A_CODAMB = '40304361'").toInt(),
              db::scalar(db(), "SELECT ORDEM FROM SERVICOS WHERE A_CODAMB = '60001038'").toInt());
    EXPECT_EQ(conta("PRECOS", "CONVENIO = 7 AND A_CODIGOAMB = '40304361' AND A_QUANTIDA = 12.5"), 1);
    EXPECT_EQ(conta("PRECOS", "CONVENIO = 7 AND A_CODIGOAMB = '60001038' AND A_QUANTIDA = 180"), 1);
    // A product's price goes to MATMEDCONV under CODIGOMM, apart from the procedures' prices in
    // PRECOS.
    EXPECT_EQ(conta("MATMEDCONV", "CONVENIO = 7 AND CODIGOMM = 1001 AND VALOR = 2.4"), 1);

    const QStringList segunda = carrega(QString::fromUtf8(kArquivo));
    // The sizes must match before the texts are looked at, otherwise a line that gave no result
    // the second time would go unnoticed.
    ASSERT_EQ(segunda.size(), primeira.size());
    for (const QString& r : segunda)
        EXPECT_TRUE(r.startsWith(QStringLiteral("já cadastrado: "))) << r.toStdString();
    // The totals have no condition, so a repeated row would show here even if the results all said
    // it was already there.
    EXPECT_EQ(conta("SERVICOS"), 2);
    EXPECT_EQ(conta("PRECOS"), 2);
    EXPECT_EQ(conta("MATMEDCONV"), 1);
}

TEST_F(ImplantacaoPrecos, eachRefusalSaysWhyAndWritesNothing)
{
    // Every case brings its own section header because it is loaded alone. The form of the fields
    // is checked before the registers: the price "dez" is refused for its value although procedure
    // 40304361 is not registered either, and an empty name is reported before the absent table 10.
    const struct {
        QString linha;
        QString resultado;
    } casos[] = {
        {"[procedimentos]\n40304361 | 10 | HEMOGRAMA | E", "recusado: procedimento 40304361 da tabela 10: a tabela 10 não está cadastrada"},
        {"[procedimentos]\n40304361 | X | HEMOGRAMA | E", "recusado: procedimento 40304361: a tabela é um número de 1 a 32767: \"X\""},
        {"[procedimentos]\n403043610 | 10 | HEMOGRAMA | E", "recusado: procedimento 403043610: o código tem de 1 a 8 letras ou algarismos"},
        {"[procedimentos]\n40304361 | 10 |  | E", "recusado: procedimento 40304361: o nome tem de 1 a 200 caracteres"},
        {"[procedimentos]\n40304361 | 10 | HEMOGRAMA | EX", "recusado: procedimento 40304361: o tipo é uma letra (C consulta, E exame, D diária ...): \"EX\""},
        {"[procedimentos]\n40304361 | 10 | HEMOGRAMA | E | 1 | primeiro", "recusado: procedimento 40304361: a ordem de impressão é um número de 1 a 32767: \"primeiro\""},
        {"[procedimentos]\n40304361 | 10 | HEMOGRAMA | E | -1", "recusado: procedimento 40304361: o CH: \"-1\" é negativo: o valor vai de 0 em diante"},
        {"[precos]\n8 | 40304361 | 10", "recusado: preço do procedimento 40304361 do convênio 8: o convênio 8 não está cadastrado"},
        {"[precos]\n7 | 40304361 | 10", "recusado: preço do procedimento 40304361 do convênio 7: o procedimento 40304361 não está cadastrado"},
        {"[precos]\n7 | 40304361 | dez", "recusado: preço do procedimento 40304361 do convênio 7: o valor: \"dez\" não é um número como 1.250,00 ou 85,50"},
        {"[precos]\nSAUDE | 40304361 | 10", "recusado: preço do procedimento 40304361 do convênio SAUDE: o convênio é o seu código, um número"},
        {"[precos matmed]\n7 | 1002 | 1", "recusado: preço do produto 1002 do convênio 7: o produto 1002 não está cadastrado"},
        {"[precos matmed]\n7 | 1001 | 1 | 2", "recusado: preço do produto 1001 do convênio 7: campos demais (3: convênio | produto | valor)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(carrega(c.linha), QStringList{c.resultado}) << c.linha.toStdString();
    EXPECT_EQ(conta("SERVICOS"), 0);
    EXPECT_EQ(conta("PRECOS"), 0);
    EXPECT_EQ(conta("MATMEDCONV"), 0);
}

TEST_F(ImplantacaoPrecos, aPriceTakesTheBrazilianFormAndRefusesWhatIsNoAmount)
{
    // The price lines below need this procedure; without it they would be refused for the code and
    // the amount would never be the reason.
    carrega(QString::fromUtf8("[tabelas]\n10 | CBHPM\n[procedimentos]\n40304361 | 10 | HEMOGRAMA | E\n"));
    // What follows the separator decides the reading. 1250.75 has two digits after the point, so
    // they are decimals; 1.250 has three, which fits both 1250 and 1.25, so it is refused. In
    // 12,505 the comma can only start decimals, and three are too many.
    const struct {
        const char* valor;
        double guardado;  // < 0: refused
        const char* porque;
    } casos[] = {
        {"1.250,00", 1250, ""},
        {"1.250.000,5", 1250000.5, ""},
        {"1250,75", 1250.75, ""},
        {"1250.75", 1250.75, ""},
        {"999.999.999,99", 999999999.99, ""},
        {"1.250", -1, "\"1.250\" pode ser lido de dois modos: escreva 1.250,00 ou 1,250"},
        {"12,505", -1, "\"12,505\" tem mais de 2 casa(s) decimal(is)"},
        {"1.000.000.000,00", -1, "\"1.000.000.000,00\" passa de 999.999.999,99"},
        {"1234567890123456789012345678901234567890", -1, "\"1234567890123456789012345678901234567890\" passa de 999.999.999,99"},
        {"NaN", -1, "\"NaN\" não é um número como 1.250,00 ou 85,50"},
        {"Infinity", -1, "\"Infinity\" não é um número como 1.250,00 ou 85,50"},
        {"1e300", -1, "\"1e300\" não é um número como 1.250,00 ou 85,50"},
        {"1.25,00", -1, "\"1.25,00\" não é um número como 1.250,00 ou 85,50"},
    };
    for (const auto& c : casos) {
        // A stored price is kept on a new load, so without this the next accepted amount would
        // come back as already registered and its value would not be tested.
        db::exec(db(), QStringLiteral("DELETE FROM PRECOS"));
        db().defaultTransaction().commit();
        const QStringList r = carrega(QStringLiteral("[precos]\n7 | 40304361 | %1").arg(QString::fromUtf8(c.valor)));
        if (c.guardado >= 0) {
            EXPECT_EQ(r, QStringList{"incluído: preço do procedimento 40304361 do convênio 7"}) << c.valor;
            // Fixed notation with two decimals writes 1250000.5 as 1250000.50 in the SQL, where a
            // general format could round it or turn to an exponent.
            EXPECT_EQ(conta("PRECOS", QStringLiteral("A_QUANTIDA = %1").arg(c.guardado, 0, 'f', 2)), 1) << c.valor;
        } else {
            EXPECT_EQ(r, QStringList{QStringLiteral("recusado: preço do procedimento 40304361 do convênio 7: o valor: %1")
                                         .arg(QString::fromUtf8(c.porque))})
                << c.valor;
            EXPECT_EQ(conta("PRECOS"), 0) << c.valor;
        }
    }
}

}  // namespace
