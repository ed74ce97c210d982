// The condition and row limit of the patient list's name search, case by case.
#include <gtest/gtest.h>

#include "platform/ui/testing/QtPrinters.h"
#include "registry/xCondicaoListaPac.h"

namespace {

// Checks the SQL condition, bound value and row limit that the patient list builds from the name
// box and its options, without opening a database. Each row of this struct is one state of the
// search and what CondicaoBuscaNome must return for it, and one loop runs them all. Two smaller
// tests pin the wildcard pattern of the partial search and the condition of the list before
// anything is typed.
struct CasoBuscaNome {
    const char* texto;
    bool parcial;
    bool fonetica;
    bool militar;
    const char* xMatricula;
    const char* coluna;   // the start of the condition
    const char* busca;    // the value bound to it
    // 0 means no row limit.
    int limite;
};

TEST(CondicaoListaPac, tabelaDasBuscasPorNome)
{
    // The order of precedence shows in the rows. Outside militar, a typed % wins over both options
    // and lifts the limit, while digits go to the CPF unless fonetica is set. With militar the
    // limit stays 100, digits are searched as a name, and fonetica counts only when the text has a
    // %.
    const CasoBuscaNome casos[] = {
        {"SIL", false, false, false, "", "P.A_NOME >=", "SIL", 100},
        {"sil  ", false, false, false, "", "P.A_NOME >=", "SIL", 100},
        {"joão d'ávila", false, false, false, "", "P.A_NOME >=", "JOAO D AVILA", 100},
        {"ANA DE SOUZA LIMA XAVIER", true, false, false, "", "P.A_NOME LIKE", "%ANA%%DE%%SOUZA%%LIMA XAVIER%", 200},
        {"12345678909", false, false, false, "", "P.A_CPF =", "12345678909", 100},
        {"12345678909", true, false, false, "", "P.A_CPF =", "12345678909", 200},
        {"12345678909", false, true, false, "", "P.NOMEFONETICO LIKE", "%12345678909%", 100},
        {"SOUZA", false, true, false, "", "P.NOMEFONETICO LIKE", "%sousa%", 100},
        {"SOUZA", true, true, false, "", "P.NOMEFONETICO LIKE", "%sousa%", 200},
        {"AB", false, true, false, "", "P.NOMEFONETICO LIKE", "%ab%", 100},
        {"%SOUZA%", false, false, false, "", "P.A_NOME LIKE", "%SOUZA%", 0},
        {"%souza", true, true, false, "", "P.A_NOME LIKE", "%SOUZA", 0},
        {"SIL", false, false, true, "", "P.A_NOME >=", "SIL", 100},
        {"SIL", true, false, true, "", "P.A_NOME LIKE", "%SIL%", 100},
        {"%SIL", false, false, true, "", "P.A_NOME LIKE", "%SIL", 100},
        {"%SOUZA", false, true, true, "", "P.NOMEFONETICO LIKE", "%sousa%", 100},
        {"SOUZA", false, true, true, "", "P.A_NOME >=", "SOUZA", 100},
        {"12345678909", false, false, true, "", "P.A_NOME >=", "12345678909", 100},
        {"SIL", false, false, true, "M200", "P.A_NOME >=", "SIL", 100},
    };
    for (const CasoBuscaNome& c : casos) {
        const QString rotulo = QStringLiteral("%1 parcial=%2 fonetica=%3 militar=%4")
                                   .arg(QString::fromUtf8(c.texto))
                                   .arg(c.parcial)
                                   .arg(c.fonetica)
                                   .arg(c.militar);
        const CondicaoListaPac r = CondicaoBuscaNome(
            {QString::fromUtf8(c.texto), c.parcial, c.fonetica, c.militar, QString::fromUtf8(c.xMatricula)});
        // Only the start is compared, since a bound on P.MATRICULA may also be in the condition.
        EXPECT_TRUE(r.condicao.startsWith(QLatin1String(c.coluna))) << rotulo.toStdString() << " " << r.condicao.toStdString();
        EXPECT_EQ(r.parametros.value("BUSCA").toString(), QString::fromUtf8(c.busca)) << rotulo.toStdString();
        EXPECT_EQ(r.limite, c.limite) << rotulo.toStdString();
        const bool limitada = *c.xMatricula != 0;
        // Checks both ways: an empty xMatricula must leave the bound out.
        EXPECT_EQ(r.condicao.contains("P.MATRICULA >="), limitada) << rotulo.toStdString();
        if (limitada) {
            EXPECT_EQ(r.parametros.value("MATRICULA").toString(), QString::fromUtf8(c.xMatricula));
        }
    }
}

TEST(CondicaoListaPac, soOsTresPrimeirosBrancosViramCuringas)
{
    // Each of the first three blanks becomes %%, which matches like a single %; the fourth stays,
    // so LIMA XAVIER must appear together.
    EXPECT_EQ(PadraoParcialNome("ANA DE SOUZA LIMA XAVIER"), "%ANA%%DE%%SOUZA%%LIMA XAVIER%");
    EXPECT_EQ(PadraoParcialNome("ANA"), "%ANA%");
    EXPECT_EQ(PadraoParcialNome("A B"), "%A%%B%");
}

TEST(CondicaoListaPac, listaInicialDeADiante)
{
    const CondicaoListaPac c = CondicaoInicialListaPac();
    // Names sorting before A, such as those starting with a digit, stay out of the opening list.
    EXPECT_TRUE(c.condicao.startsWith("P.A_NOME >="));
    EXPECT_EQ(c.parametros.value("BUSCA").toString(), "A");
    EXPECT_EQ(c.limite, 100);
}

}  // namespace
