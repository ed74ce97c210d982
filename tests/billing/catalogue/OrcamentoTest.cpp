// The budget frame: the header's dates, patient and number, the items' pricing by kind,
// and the print read back.
#include <QDate>

#include "ConsultaPrecosFixture.h"
#include "TextoImpresso.h"
#include "billing/catalogue/prices/xFicha_Orcamento2.h"
#include "billing/catalogue/prices/xOrcamento.h"
#include "core/xPrecoMatMed.h"
#include "data/xDados.h"
#include "data/xFontePrecoMatMedDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace catalogotest {
namespace {

// Tests the budget frame from header to print on top of the price-lookup fixture. SetUp creates
// the plan before the frame loads, orcamento() stores a header on that plan, and item() opens a
// line under it. Setting a line's code or quantity makes the frame price it according to its kind,
// so the tests write fields and read VALOR back. The print is prepared from the budget's number
// and checked as text.
class Orcamento : public ConsultaPrecosTest {
protected:
    void SetUp() override
    {
        ConsultaPrecosTest::SetUp();
        plano();
        frame = std::make_unique<TOrcamento>();
        frame->Load();
    }
    void TearDown() override
    {
        // The frame is released before the base class tears down. As a member it would otherwise
        // live until the fixture itself is destroyed.
        frame.reset();
        ConsultaPrecosTest::TearDown();
    }
    // A budget of the lookup's plan dated `data`, stored and current.
    void orcamento(const QDate& data = QDate::currentDate())
    {
        frame->IncluirClick();
        frame->Orcamento->field("CONVENIO").setValue(kPlanoLista);
        frame->Orcamento->field("PACIENTE").setValue("FULANO DE TAL");
        frame->Orcamento->field("DATA").setValue(dia(data));
        frame->ConfirmarClick();
    }
    // Returns the frame's own item dataset on a new, unposted row, so the caller must post or
    // cancel it. A later call returns the same object on another row. The kind is set here, before
    // any code, because it decides what the code refers to: a procedure, a kit or a material.
    db::DataSet& item(const char* tipo)
    {
        frame->EntraItens();
        db::DataSet& i = *frame->Orcamentoitem;
        i.append();
        i.field("TIPO").setValue(QString::fromLatin1(tipo));
        return i;
    }
    // Stores a patient and returns the generated key. The given columns are joined to the defaults
    // and override them, which is how a test passes ATIVO "N" for an inactive patient.
    int paciente(const QVariantMap& colunas)
    {
        return support::insertRow(db(), "PACIENTE", junta({{"A_NOME", "BELTRANO"}, {"ATIVO", "S"}, {"TELEFONE", "7133334444"}},
                                                          colunas),
                                  "CODIGOPAC")
            .toInt();
    }
    std::unique_ptr<TOrcamento> frame;
};

TEST_F(Orcamento, newBudgetIsValidForSevenDaysAndShowsTheNextNumber)
{
    frame->IncluirClick();
    EXPECT_EQ(frame->Orcamento->field("DATA").asDate(), QDate::currentDate());
    EXPECT_EQ(frame->Orcamento->field("DATAVALIDADE").asDate(), QDate::currentDate().addDays(7));
    // The number is shown before anything is posted. With no budget stored yet, the next one is 1.
    EXPECT_EQ(frame->w_Numero->text(), "1");
    frame->CancelarClick();
}

TEST_F(Orcamento, numberAfterThePostIsThisBudgetsWhileAnotherWorkstationInserts)
{
    frame->IncluirClick();
    frame->Orcamento->field("CONVENIO").setValue(kPlanoLista);
    frame->Orcamento->field("PACIENTE").setValue("ESTE");
    {
        // Another workstation stores a budget meanwhile, with a newer number.
        db::Database outra("Outra");
        // A second connection to the same database stands in for the other workstation. Its rows
        // have to be committed before the frame confirms, or they would count for nothing outside
        // that connection.
        outra.setDatabaseName(db().databaseName());
        for (int i = 0; i < 2; ++i)
            db::exec(outra, "insert into ORCAMENTO (CONVENIO, PACIENTE, DATA) values (1, 'OUTRO', current_timestamp)");
        outra.defaultTransaction().commit();
    }
    frame->ConfirmarClick();
    // First makes sure the frame still stands on its own budget and not on a newer one from the
    // other connection.
    EXPECT_EQ(frame->Orcamento->field("PACIENTE").asString(), "ESTE");
    // Compares the label with the stored row instead of a fixed number, because the number shown
    // at inclusion may have been taken by the other inserts.
    EXPECT_EQ(frame->w_Numero->text(), frame->Orcamento->field("ORCAMENTO").asString());
}

TEST_F(Orcamento, goToAnUnknownNumberWarnsAndStays)
{
    orcamento();
    const int atual = frame->Orcamento->field("ORCAMENTO").asInteger();
    // Just one budget exists, so 999 can't be found. The current record must be the same one after
    // the warning.
    dialogs.expectInput("Codigo...", QString("999"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    frame->IrParaClick();
    EXPECT_EQ(frame->Orcamento->field("ORCAMENTO").asInteger(), atual);
}

TEST_F(Orcamento, navigationFollowsTheNumbers)
{
    // The three budgets are numbered 1 to 3, and the walk below visits 1, 2, 3 and then 2 again.
    for (int i = 0; i < 3; ++i)
        orcamento();
    frame->PrimeiroClick();
    EXPECT_EQ(frame->Orcamento->field("ORCAMENTO").asInteger(), 1);
    frame->ProximoClick();
    EXPECT_EQ(frame->Orcamento->field("ORCAMENTO").asInteger(), 2);
    frame->UltimoClick();
    EXPECT_EQ(frame->Orcamento->field("ORCAMENTO").asInteger(), 3);
    frame->AnteriorClick();
    EXPECT_EQ(frame->Orcamento->field("ORCAMENTO").asInteger(), 2);
}

TEST_F(Orcamento, patientFillsOnlyAnEmptyPlan)
{
    struct Caso {
        QVariant planoDigitado;
        QVariant planoDoPaciente;
        QVariant esperado;
    };
    // An empty plan takes the patient's. A typed 10 stays, both when the patient has another plan
    // and when the patient has none.
    const Caso casos[] = {{QVariant(), kPlanoLista, kPlanoLista}, {10, kPlanoLista, 10}, {10, QVariant(), 10}};
    for (const Caso& c : casos) {
        const int codigo = paciente({{"CONVENIO", c.planoDoPaciente}});
        frame->IncluirClick();
        frame->Orcamento->field("CONVENIO").setValue(c.planoDigitado);
        // Setting the patient's code is what triggers the filling, so the plan must already be
        // typed by then. Name and telephone are copied in every case.
        frame->Orcamento->field("CODIGOPAC").setValue(codigo);
        EXPECT_EQ(frame->Orcamento->field("CONVENIO").value().toInt(), c.esperado.toInt());
        EXPECT_EQ(frame->Orcamento->field("PACIENTE").asString(), "BELTRANO");
        EXPECT_EQ(frame->Orcamento->field("TELEFONE").asString(), "7133334444");
        frame->CancelarClick();
    }
}

TEST_F(Orcamento, unknownOrInactivePatientIsRefused)
{
    const int inativo = paciente({{"ATIVO", "N"}});
    frame->IncluirClick();
    dialogs.expect(ui::Error, "Paciente se encontra desativado\rImpossivel Cadastrar");
    // The dialog comes with an exception out of setValue. The test accepts any type, since what
    // matters is that the assignment doesn't go through.
    EXPECT_ANY_THROW(frame->Orcamento->field("CODIGOPAC").setValue(inativo));
    dialogs.expect(ui::Warning, "Paciente não Cadastrado!");
    EXPECT_ANY_THROW(frame->Orcamento->field("CODIGOPAC").setValue(99999));
    // Neither refused patient may leave a name in the header.
    EXPECT_TRUE(frame->Orcamento->field("PACIENTE").isNull());
    frame->CancelarClick();
}

TEST_F(Orcamento, threeConsultationsCostThreeTimesTheValue)
{
    procedimento("10101012", "CONSULTA EM CONSULTORIO");
    orcamento();
    db::DataSet& i = item("P");
    i.field("CODIGOAMB").setValue("10101012");
    EXPECT_DOUBLE_EQ(i.field("VALOR").asFloat(), 80);
    EXPECT_EQ(i.field("DESCRICAO").asString(), "CONSULTA EM CONSULTORIO");
    // Changing the quantity reprices the line by itself: 3 × 80 gives 240, with the code not
    // entered again.
    i.field("QTDE").setValue(3);
    EXPECT_DOUBLE_EQ(i.field("VALOR").asFloat(), 240);
    i.post();
}

TEST_F(Orcamento, procedureIsPricedThroughTheStoredPrice)
{
    procedimento("20101010", "AVALIACAO", kHon, {{"CH", 10.0}, {"CO", 2.0}, {"A_FILME", 1.0}});
    // The currency's value must be stored before the code is set, because the price is worked out
    // during that assignment.
    support::insertRow(db(), "MOEDAS", {{"A_CODMOE", kMoeda}, {"A_VALOR", 0.5}});
    orcamento();
    db::DataSet& i = item("P");
    i.field("CODIGOAMB").setValue("20101010");
    EXPECT_DOUBLE_EQ(i.field("VALOR").asFloat(), 6 + 10);   // (10 + 2) × 0,50 and 1 m² of film at 10,00
}

TEST_F(Orcamento, kitWithoutPricedRowsCostsNothing)
{
    // The kit has a header row and no contents. Its price must come out as 0, and the line must
    // still post.
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 5}, {"NOME", "KIT VAZIO"}});
    orcamento();
    db::DataSet& i = item("K");
    // The eight-digit code is kit number 5 with zeros in front. CODIGOSERV carries the same number
    // unpadded.
    i.field("CODIGOAMB").setValue("00000005");
    i.field("CODIGOSERV").setValue(5);
    EXPECT_DOUBLE_EQ(i.field("VALOR").asFloat(), 0);
    i.post();
}

TEST_F(Orcamento, materialRepricedOnQuantityUsesTheBudgetsDate)
{
    // The budget is dated ten days ago. The price of 3.0 dates from twenty days before that and
    // 5.0 from today, so on the budget's date 3.0 is the latest one.
    const QDate data = QDate::currentDate().addDays(-10);
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 77}, {"A_NOME", "SORO"}, {"A_CODAMB", "72000000"}, {"A_ATIVO", "S"}});
    support::insertRow(db(), "MATMEDP", {{"CODIGOMM", 77}, {"DATA", dia(data.addDays(-20))}, {"PRECO", 3.0}});
    support::insertRow(db(), "MATMEDP", {{"CODIGOMM", 77}, {"DATA", dia(QDate::currentDate())}, {"PRECO", 5.0}});
    orcamento(data);
    db::DataSet& i = item("M");
    i.field("CODIGOAMB").setValue("77");
    EXPECT_EQ(i.field("DESCRICAO").asString(), "SORO");
    // The new quantity prices the material again, which is the moment when today's date could slip
    // in instead of the budget's.
    i.field("QTDE").setValue(2);
    TFontePrecoMatMedDados fonte(*Dados);
    const double naData = PrecoMatMedConvenio(fonte, 77, data).toDouble();
    const double hoje = PrecoMatMedConvenio(fonte, 77, QDate::currentDate()).toDouble();
    // If both dates gave the same price, the last check would pass whichever date the frame used.
    ASSERT_NE(naData, hoje);
    EXPECT_DOUBLE_EQ(i.field("VALOR").asFloat(), 2 * naData);
}

TEST_F(Orcamento, unknownMaterialIsRefused)
{
    orcamento();
    db::DataSet& i = item("M");
    dialogs.expect(ui::Error, "Atenção! . \rMaterial/Medicamento não Cadastrado");
    EXPECT_ANY_THROW(i.field("CODIGOAMB").setValue("12345"));
    // The line without a valid material is dropped, not posted.
    i.cancel();
}

TEST_F(Orcamento, printListsTheItemsAndTheTotal)
{
    procedimento("10101012", "CONSULTA EM CONSULTORIO");
    orcamento();
    // Quantities 1 and 2 at 80 each give 80 + 160, the 240,00 of the printed total. The same
    // procedure twice must stay two lines, hence the count of 2 below.
    for (int n : {1, 2}) {
        db::DataSet& i = item("P");
        i.field("CODIGOAMB").setValue("10101012");
        i.field("QTDE").setValue(n);
        i.post();
    }
    TFicha_Orcamento2 ficha;
    ficha.Prepara(frame->Orcamento->field("ORCAMENTO").asInteger());
    const QString texto = textoImpresso(ficha);
    EXPECT_TRUE(texto.contains("Orçamento " + frame->Orcamento->field("ORCAMENTO").asString())) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Nome:"));
    EXPECT_EQ(texto.count("CONSULTA EM CONSULTORIO"), 2);
    EXPECT_TRUE(texto.contains("Total R$ 240,00")) << texto.toStdString();
}

TEST_F(Orcamento, emptyBudgetStillPrintsItsHeader)
{
    // No item is added. The header must print all the same, and the total must read 0,00 instead
    // of being blank.
    orcamento();
    TFicha_Orcamento2 ficha;
    ficha.Prepara(frame->Orcamento->field("ORCAMENTO").asInteger());
    const QString texto = textoImpresso(ficha);
    EXPECT_TRUE(texto.contains("FULANO DE TAL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total R$ 0,00"));
}

}  // namespace
}  // namespace catalogotest
