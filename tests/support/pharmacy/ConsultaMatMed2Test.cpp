/*
 * Checks how the price of a material is worked out for a health plan, and the lookup dialog that
 * shows it. The price tests call CalculaPrecoMatMed directly on seeded agreed and dated prices,
 * while the dialog tests look at the filters, the hidden price column and the code that is
 * returned. The dialog prices for the current row of Dados->Convenio, which therefore has to be
 * positioned first. The last test goes through the bulletin's hook instead, which needs
 * LigaFarmacia to have installed it.
 */
#include <QCheckBox>
#include <QPushButton>

#include "FarmaciaFixture.h"
#include "data/xDados.h"
#include "platform/ui/DBGrid.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "support/pharmacy/xConsultamatMed2.h"
#include "support/pharmacy/xLigaFarmacia.h"
#include "support/pharmacy/xPrecoMatMed.h"

namespace farmaciatest {
namespace {

class PrecoMatMedTest : public FarmaciaTest {
protected:
    void material(int codigo, const QString& nome, const QString& classe = "00000000", const QVariantMap& mais = {})
    {
        principal("MATMED", junta({{"CODIGOMM", codigo}, {"A_NOME", nome}, {"A_CODAMB", classe}}, mais));
    }
    // Adds a dated price. The counter keeps INDICE unique within a test and starts again with each
    // one, as every test gets a fixture object of its own.
    void datado(int codigo, double preco, const QDate& data)
    {
        principal("MATMEDP", {{"INDICE", ++indice_}, {"CODIGOMM", codigo}, {"PRECO", preco}, {"DATA", dia(data)}});
    }
    // Prices for the fixed plan as of 10 March 2026 unless told otherwise; the dated prices in the
    // tests are placed around that day.
    util::Currency preco(int codigo, const QDate& data = QDate(2026, 3, 10))
    {
        return CalculaPrecoMatMed(db(), nullptr, codigo, kPlano, data);
    }
    int indice_ = 0;
};

TEST_F(PrecoMatMedTest, acordadoDatadoZeroNenhumESimproSoParaAClasse)
{
    convenio({{"SIMPROX", "S"}, {"SIMPRO", 10.0}});
    material(1, "ACORDADO");
    // Both kinds of price exist for material 1; the agreed 10.125 wins over the dated 50.00 and
    // comes out as 10.12.
    principal("MATMEDCONV", {{"INDICE", 1}, {"CODIGOMM", 1}, {"CONVENIO", kPlano}, {"VALOR", 10.125}});
    datado(1, 50.0, QDate(2026, 1, 1));
    material(2, "BLOQUEADO");
    datado(2, 0.0, QDate(2026, 1, 1));
    material(3, "SEM PRECO");
    material(4, "SIMPRO", kClasseSimpro);
    datado(4, 10.0, QDate(2026, 1, 1));
    material(5, "OUTRA CLASSE");
    datado(5, 10.0, QDate(2026, 1, 1));
    material(6, "DOIS PRECOS");
    datado(6, 5.0, QDate(2026, 1, 1));
    // Dated one day after the default date, so the first round still gives 5.00; asking for 11
    // March itself gives 7.00.
    datado(6, 7.0, QDate(2026, 3, 11));

    const struct {
        int codigo;
        const char* esperado;
    } casos[] = {
        {1, "10,12"},        // the agreed price, its half cent to the even one
        {2, "99999999,00"},  // a dated price of 0
        {3, "0,00"},         // no price at all
        {4, "11,00"},        // SIMPRO's 10 % on its class
        {5, "10,00"},        // not on another class
        {6, "5,00"},         // the latest price on or before the date
    };
    for (const auto& c : casos)
        EXPECT_TRUE(preco(c.codigo) == util::Currency::parse(c.esperado)) << c.codigo << " " << preco(c.codigo).raw();
    EXPECT_TRUE(preco(6, QDate(2026, 3, 11)) == util::Currency::parse("7,00"));
}

TEST_F(PrecoMatMedTest, listaSemInativosNemClasse99999999EValoresSoComACaixa)
{
    material(1, "AGULHA 25X7", "00000000", {{"A_ATIVO", "S"}, {"GENERICO", "N"}});
    material(2, "AGULHA INATIVA", "00000000", {{"A_ATIVO", "N"}});
    material(3, "AGULHA TAXA", "99999999", {{"A_ATIVO", "S"}});
    material(4, "AMOXICILINA", "00000000", {{"A_ATIVO", "S"}, {"GENERICO", "S"}});
    datado(1, 1234.5, QDate(2026, 1, 1));
    if (!Dados->Convenio->active())
        Dados->Convenio->open();
    // The dialog takes the plan from this shared dataset, so it has to stand on the right row
    // before the dialog is created.
    ASSERT_TRUE(Dados->Convenio->locate("CONVENIO", kPlano));
    CriaConsultaMatMed2();
    modal.answer<TConsultaMatMed2>([](TConsultaMatMed2& f) {
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME"), (QStringList{"AGULHA 25X7", "AMOXICILINA"}));
        EXPECT_TRUE(f.DBGrid1->isColumnHidden(4));
        // Column 4 holds the prices and stays hidden until the box is ticked.
        f.CheckBox1->click();
        EXPECT_FALSE(f.DBGrid1->isColumnHidden(4));
        EXPECT_EQ(f.Query1->field("PRECO").displayText(), QStringLiteral("1.234,50"));
        f.cbGenerico->setChecked(true);
        // The leading % finds the text inside the name. Together with the box for generics this
        // leaves material 4, whose code OK returns.
        digita(f, "%XIC");
        EXPECT_EQ(dadostest::coluna(*f.Query1, "A_NOME"), QStringList{"AMOXICILINA"});
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaMatMed2->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaMatMed2->CodigoMM(), 4);
    // This fixture has no TearDown of its own, so the test removes the dialog once the code has
    // been read.
    delete ConsultaMatMed2;
}

// The bulletin's material column opens the lookup on the item's material; without one, or
// with a typed letter, at the start of the list.
TEST_F(PrecoMatMedTest, aConsultaDoBoletimAbreNoMaterialDoItem)
{
    material(1, "AGULHA 25X7", "00000000", {{"A_ATIVO", "S"}});
    material(2, "SORO FISIOLOGICO", "00000000", {{"A_ATIVO", "S"}});
    LigaFarmacia();
    const struct {
        int atual;
        const char* tecla;
        int esperado;
    } casos[] = {{2, "", 2}, {0, "", 1}, {2, "A", 1}};
    // The dialog is accepted untouched, so the returned code shows the row it opened on: material
    // 2 when that is passed alone, the first name when 0 or a letter is.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.atual);
        modal.answer<TConsultaMatMed2>([](TConsultaMatMed2& f) { f.BitBtn1->click(); });
        EXPECT_EQ(GanchosBoletim().EscolheMatMed(nullptr, c.atual, QString::fromLatin1(c.tecla)), c.esperado);
    }
    delete ConsultaMatMed2;
}

}  // namespace
}  // namespace farmaciatest
