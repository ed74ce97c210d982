// The patient identification sheet: company captions only when filled, sex and marital
// status, the age by the installation's switch, phones hidden by another switch, the
// documents from the shared patient.
#include <gtest/gtest.h>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "reception/reports/xFichaATDBRUQ.h"

namespace fichaatdbruqtest {
namespace {

// Stored as the patient's NASC and used again to work out the expected age.
const QDate kNasc(1980, 3, 11);

class FichaATDBRUQ : public dadostest::ProgramaTest {
protected:
    FichaATDBRUQ() : ProgramaTest(1) {}
    // EMAIL is null on purpose, as the case of a company column that must print neither caption
    // nor value; TELEFONE and CNPJ are filled for contrast.
    QVariantMap colunasEmpresa() const override
    {
        return {{"RAZAOSOCIAL", "HOSPITAL SÃO JOÃO"}, {"TELEFONE", "7133334444"}, {"EMAIL", QVariant()},
                {"CNPJ", "12345678000199"}};
    }
    // The patient's phones differ from the company's, so a search for them in the printed text
    // cannot be met by the company heading.
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "JOSÉ DA SILVA"}, {"SEXO", "M"},
                                              {"CIVIL", "2"}, {"TELEFONE", "7130001111"}, {"CELULAR", "71988887777"},
                                              {"IDENTIDADE", "1234567"}, {"CARTAO", "700000000000001"},
                                              {"MAE", "MARIA DA SILVA"}, {"NASC", dia(kNasc)}});
    }
    // The patient's number has to be in the query's parameter before render() runs. The form stays
    // with the caller, so its labels can still be examined after the texts have been returned.
    QString imprime(TFichaATDBRUQ& f)
    {
        f.Pac->param(QStringLiteral("codigopac")).setValue(60);
        return f.render().texts().join(QLatin1Char('\n'));
    }
};

TEST_F(FichaATDBRUQ, imprimeOPacienteComDocumentosDoPacienteCompartilhado)
{
    TFichaATDBRUQ f;
    const QString texto = imprime(f);
    // The texts are decoded from UTF-8 because several carry accents; each failure names the text
    // that was not found.
    for (const char* t : {"FICHA DE IDENTIFICAÇÃO", "JOSÉ DA SILVA", "MARIA DA SILVA", "1234567", "700000000000001",
                          "7130001111", "71988887777", "Masculino - Casado(a)", "CNPJ:", "12345678000199", "Telefone:",
                          "Atendente:", "FichaATDBRUQ"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // Only f.Pac was given the number, so finding 60 here shows that printing also moved the
    // shared patient record.
    EXPECT_EQ(Dados->Paciente->field(QStringLiteral("CODIGOPAC")).asInteger(), 60);
    EXPECT_FALSE(f.Pac->active());   // closed after the print
}

// A missing column is hidden by bringing both its label and its caption to width 0. CNPJ, which is
// filled, must keep a width, or the check would also pass on a form that collapsed everything.
TEST_F(FichaATDBRUQ, empresaSemEmailNaoImprimeRotuloNemValor)
{
    TFichaATDBRUQ f;
    const QString texto = imprime(f);
    EXPECT_FALSE(texto.contains(QStringLiteral("E-mail..:")));
    EXPECT_EQ(f.Email->geometry.width(), 0);
    EXPECT_EQ(f.RotuloEmail->geometry.width(), 0);
    EXPECT_GT(f.CNPJ->geometry.width(), 0);
}

// The first form is printed with the switch unset and is gone before the switch is turned on. The
// second is built afterwards, so no caption can carry over from one to the other.
TEST_F(FichaATDBRUQ, idadeSoComIdadeCompleta)
{
    {
        TFichaATDBRUQ f;
        imprime(f);
        EXPECT_TRUE(f.w_Idade->caption.isEmpty());
    }
    parametro(QStringLiteral("idadecompleta"), QStringLiteral("S"));
    TFichaATDBRUQ f;
    imprime(f);
    // The age is counted up to today, so the expected text is worked out with the same function
    // instead of being written down.
    EXPECT_EQ(f.w_Idade->caption, IdadeExtenso(QDate::currentDate(), kNasc));
    EXPECT_FALSE(f.w_Idade->caption.isEmpty());
}

// Only the numbers disappear; the text "Telefone:" is still on the sheet.
TEST_F(FichaATDBRUQ, fatendEndTelEscondeOsTelefones)
{
    parametro(QStringLiteral("fatendEndTel"), QStringLiteral("S"));
    TFichaATDBRUQ f;
    const QString texto = imprime(f);
    EXPECT_FALSE(texto.contains(QStringLiteral("7130001111")));
    EXPECT_FALSE(texto.contains(QStringLiteral("71988887777")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Telefone:")));
}

// Needs no database or form, as the function depends only on its two arguments.
TEST(SexoEstadoCivil, textosPorSexoEEstadoCivil)
{
    // An unknown marital code such as "9" drops the dash along with the status. An empty or
    // unknown sex becomes "Sexo não informado", and a known status is still added after it.
    const struct {
        const char *sexo, *civil, *esperado;
    } casos[] = {{"F", "1", "Feminino - Solteiro(a)"},     {"M", "3", "Masculino - Viuvo(a)"},
                 {"M", "4", "Masculino - Separação Judicial"}, {"F", "5", "Feminino - Outros"},
                 {"M", "9", "Masculino"},                  {"", "2", "Sexo não informado - Casado(a)"},
                 {"X", "", "Sexo não informado"}};
    for (const auto& c : casos)
        EXPECT_EQ(SexoEstadoCivil(QString::fromUtf8(c.sexo), QString::fromUtf8(c.civil)), QString::fromUtf8(c.esperado))
            << c.sexo << c.civil;
}

}  // namespace
}  // namespace fichaatdbruqtest
