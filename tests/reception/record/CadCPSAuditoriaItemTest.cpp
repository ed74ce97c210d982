// The audit box of a material or drug item of the account: who posted and changed it,
// and the stock exit with the traceability of its entry.
#include "data/xAuditoriaItem.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace cadcpsauditoriaitemtest {
namespace {

// Builds audit items by hand, with the date and user fields as ready-made strings, and compares
// the whole text of the audit box with the expected one. Users are looked up in the main database
// and exits in the stock database, so a test needs both sets of rows before it asks for the text.
// Every comparison covers the exact labels, carriage returns and blank lines.
class AuditoriaItem_ : public dadostest::ProgramaTest {
protected:
    AuditoriaItem_() : ProgramaTest(5) {}
    void preparaBanco() override
    {
        db::exec(db(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'FATURAMENTO')");
        db::exec(db(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (4, 'ESTOQUE')");
        // The two users sit in different departments, so a text that mixed up the inclusion and
        // the alteration would differ in name and in department.
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 21}, {"A_NOME", "ANA INCLUI"}, {"DEPTO", 3}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 22}, {"A_NOME", "RUI ALTERA"}, {"DEPTO", 4}});
    }
    // An exit line of the stock, with the entry its bar code names when `entrada`.
    int saida(const QString& barra, bool entrada)
    {
        db::Database& estoque = stockDb();
        if (entrada) {
            support::insertRow(estoque, "CADASTRO", {{"FORNECEDOR", 40}, {"NOME", "FORNECEDOR SA"}, {"CGC", "12345678000199"}});
            support::insertRow(estoque, "ENTRA1", {{"NUMERO", 55}, {"DATAENTR", QDateTime(QDate(2026, 2, 1), QTime(10, 0))},
                                                   {"NUMERONF", "9876"}, {"CLIFOR", 40}});
            // SEQUENCIA is what ties the bar code to the entry: X0000001234Y carries 1234, zero
            // padded between its first and last characters. From here ENTRADA 55 leads to ENTRA1,
            // whose CLIFOR 40 leads to the supplier.
            support::insertRow(estoque, "ENTRA2", {{"INDICE", 1}, {"SEQUENCIA", 1234}, {"ENTRADA", 55}, {"NUMERO", 11},
                                                   {"LOTE", "L77"}, {"VALIDADE", QDate(2027, 12, 31)}});
        }
        // The value returned is the SEQUENCIA of the exit line, which the audit item keeps in
        // `saida`. The 900 printed in the box is CODSAIDA, another column.
        const int s = support::insertRow(estoque, "SAIDA2", {{"CODSAIDA", 900}, {"MOVSTOK", 2}, {"CODIGOBARRA", barra}},
                                         "SEQUENCIA")
                          .toInt();
        // Commits the rows but keeps the transaction usable, so code that reads through another
        // transaction can see them.
        estoque.defaultTransaction().commitRetaining();
        return s;
    }
    static AuditoriaItem incluido(const QString& usuario)
    {
        AuditoriaItem i;
        i.usuarioInclusao = usuario;
        i.dataInclusao = QStringLiteral("02/03/2026 10:00:00");
        i.ipInclusao = QStringLiteral("10.0.0.5");
        return i;
    }
    static AuditoriaItem alterado()
    {
        AuditoriaItem i = incluido(QStringLiteral("21"));
        i.versaoInclusao = QStringLiteral("1.0.4");
        i.usuarioAlteracao = QStringLiteral("22");
        i.dataAlteracao = QStringLiteral("03/03/2026 08:30:00");
        i.ipAlteracao = QStringLiteral("10.0.0.9");
        i.versaoAlteracao = QStringLiteral("1.0.5");
        return i;
    }
    // Stops before the IP line on purpose: that label reads "da inclusao" for an item never
    // changed and "de inclusao" for a changed one, so each test appends its own.
    const QString kInclusao = QString::fromUtf8("Responsável pela inclusão: 21 - ANA INCLUI\rDepartamento do Usuário: "
                                                "FATURAMENTO\rData da inclusão: 02/03/2026 10:00:00\r");
};

TEST_F(AuditoriaItem_, nuncaAlteradoSoAsLinhasDaInclusao)
{
    EXPECT_EQ(TextoAuditoriaItem(*Dados, incluido("21")), kInclusao + QString::fromUtf8("Ip da máquina da inclusao:10.0.0.5\r"));
    AuditoriaItem comVersao = incluido("21");
    comVersao.versaoInclusao = QStringLiteral("1.0.4");
    // The IP line ends in a carriage return and the version line, last in the text, does not.
    EXPECT_EQ(TextoAuditoriaItem(*Dados, comVersao),
              kInclusao + QString::fromUtf8("Ip da máquina da inclusao:10.0.0.5\rVersão na inclusao:1.0.4"));
}

TEST_F(AuditoriaItem_, usuarioZeroSemAlteracao)
{
    dialogs.expect(ui::Information, QString::fromUtf8("Nenhuma Informação Disponível sobre autoria da informação"));
    MostraAuditoriaItem(*Dados, incluido("0"));
}

TEST_F(AuditoriaItem_, alteradoComCodigoDeBarraERastreabilidade)
{
    AuditoriaItem i = alterado();
    i.saida = saida(QStringLiteral("X0000001234Y"), true);
    // The blocks come in a fixed order: inclusion, alteration, traceability, stock exit. Dates
    // read from the stock are printed day first, so QDate(2026, 2, 1) becomes 01/02/2026.
    EXPECT_EQ(TextoAuditoriaItem(*Dados, i),
              kInclusao + QString::fromUtf8("Ip da máquina de inclusao:10.0.0.5\rVersão na inclusao:1.0.4\r\r"
                                            "Responsável pela ultima alteração: 22 - RUI ALTERA\rDepartamento do Usuário: "
                                            "ESTOQUE\rData da alteração: 03/03/2026 08:30:00\rIp da máquina da alteração:"
                                            "10.0.0.9\rVersão na alteração:1.0.5\r\r * * *RASTREABILIDADE * * * \r"
                                            "Entrada:55, Data:01/02/2026, NF:9876\r12345678000199 - FORNECEDOR SA\r"
                                            "Lote:L77\rValidade:31/12/2027\rCodigo da Saida do Estoque:900\r"
                                            "Realizado pelo Estoque:2"));
}

TEST_F(AuditoriaItem_, saidaSemCodigoDeBarraOuEntradaApagada)
{
    // The leading carriage return follows the one that closes the IP line, which leaves a blank
    // line before the exit block.
    const QString saidaSo = QString::fromUtf8("\rCodigo da Saida do Estoque:900\rRealizado pelo Estoque:2");
    const QString inicio = kInclusao + QString::fromUtf8("Ip da máquina da inclusao:10.0.0.5\r");
    const struct {
        const char* barra;
        // Rows of the first pass stay in the database for the second, so entry 1234 still exists
        // then. The second bar code therefore names 4321, which no row has.
        bool entrada;
    } casos[] = {{"", true}, {"X0000004321Y", false}};   // the second names an entry line that is gone
    for (const auto& c : casos) {
        SCOPED_TRACE(c.barra);
        AuditoriaItem i = incluido("21");
        i.saida = saida(QString::fromLatin1(c.barra), c.entrada);
        EXPECT_EQ(TextoAuditoriaItem(*Dados, i), inicio + saidaSo);
    }
}

TEST_F(AuditoriaItem_, usuarioDesconhecidoMostraOCodigoSemNome)
{
    AuditoriaItem i = incluido("999");
    // An empty IP drops its whole line, whereas an unknown user keeps the name and department
    // labels with nothing after them.
    i.ipInclusao.clear();
    EXPECT_EQ(TextoAuditoriaItem(*Dados, i),
              QString::fromUtf8("Responsável pela inclusão: 999 - \rDepartamento do Usuário: \rData da inclusão: "
                                "02/03/2026 10:00:00\r"));
}

}  // namespace
}  // namespace cadcpsauditoriaitemtest
