// The record's label print forms through its entries: what each asks, the patient and
// company it prints, and the forms it previews.
#include <QAction>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Field.h"
#include "platform/report/PreviewWindow.h"
#include "printing/labels/xEtiquetaExameModelo2_5cm.h"
#include "printing/xFormasDoDono.h"
#include "printing/labels/xRelEtiqueS4M.h"

namespace cadcpsetiquetasformastest {
namespace {

using registrocpstest::CadCPSRegistro;

class CadCPSEtiquetasFormas : public CadCPSRegistro {
protected:
    TCad_CPS& abreComMae()
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}, {"MAE", "MARIA DAS DORES"}},
                                           "CODIGOPAC")
                            .toInt();
        codigocps = insereAtendimento(pac, kMedico, QDate(2026, 3, 2));
        db().defaultTransaction().commitRetaining();
        return abreEm(codigocps);
    }
    void outroPaciente()
    {
        const int outro = support::insertRow(db(), "PACIENTE", {{"A_NOME", "OUTRA PESSOA"}, {"MAE", "OUTRA MAE"}}, "CODIGOPAC")
                              .toInt();
        db().defaultTransaction().commitRetaining();
        Dados->FixaPaciente(QString::number(outro));
    }
    // Every preview kept as its texts, with the company current while it shows.
    void guardaPrevias()
    {
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            previas << w.document().texts().join('\n');
            empresaNaPrevia = Dados->Empresas->field("CODIGO").asInteger();
            w.close();
        });
    }
    int codigocps = 0;
    QStringList previas;
    int empresaNaPrevia = 0;
};

TEST_F(CadCPSEtiquetasFormas, EntriesAndButtonsOfTheForms)
{
    TCad_CPS& f = abreComMae();
    const std::vector<std::pair<QAction*, const char*>> entradas{
        {f.N14EtiquetaCodigoBarraInternamento1(), "&E - Etiqueta Codigo Barra Identif. Paciente"},
        {f.DImpressodeEtiquetasAMB1(), "&G - Impressão de Etiquetas AMB"},
        {f.IEtiquetaGrandeModeloIII1(), "&J - Etiqueta Grande Modelo III"},
        {f.NEtiquetaPulseiraGC420t1(), "N - Etiqueta GC420t (Pulseira)"},
        {f.ImpressodeEtiqueta1(), "&1 - Impressão de Etiqueta"},
        {f.ExamesparaTubodeColeta1(), "Exames para Tubo de Coleta"},
    };
    for (const auto& [acao, texto] : entradas) {
        ASSERT_NE(acao, nullptr) << texto;
        EXPECT_EQ(acao->text(), QString::fromUtf8(texto));
    }
    EXPECT_TRUE(f.PopExames()->actions().contains(f.ImpressodeEtiqueta1()));
    ASSERT_NE(f.SBEtiquetaExame(), nullptr);
    EXPECT_EQ(f.SBEtiquetaExame()->toolTip(), "Etiqueta de Identificação do Exame/Paciente");
    ASSERT_NE(f.bbEtiqueDietaEnteral(), nullptr);
    EXPECT_EQ(f.bbEtiqueDietaEnteral()->toolTip(), "Etiqueta Para Dieta Enteral");

    // Each entry previews its form over the attendance's own patient.
    guardaPrevias();
    outroPaciente();
    f.NEtiquetaPulseiraGC420t1()->trigger();
    f.DImpressodeEtiquetasAMB1()->trigger();
    f.IEtiquetaGrandeModeloIII1()->trigger();
    ASSERT_EQ(previas.size(), 3);
    EXPECT_TRUE(previas[0].contains("MAE: MARIA DAS DORES"));
    EXPECT_TRUE(previas[1].contains("ANA"));
    EXPECT_FALSE(previas.join('\n').contains("OUTRA"));
}

// The bar-code label prints this attendance's mother (another patient was shown) on the
// plan's company; the company found is current again after the print, also when it fails.
TEST_F(CadCPSEtiquetasFormas, BarcodeLabelPutsTheCompanyBack)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DO GRUPO"}});
    convenio({{"EMPRESA", 2}});
    TCad_CPS& f = abreComMae();
    outroPaciente();
    guardaPrevias();
    f.N14EtiquetaCodigoBarraInternamento1()->trigger();
    ASSERT_EQ(previas.size(), 1);
    EXPECT_TRUE(previas[0].contains("MARIA DAS DORES")) << previas[0].toStdString();
    EXPECT_FALSE(previas[0].contains("OUTRA MAE"));
    EXPECT_EQ(empresaNaPrevia, 2);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);

    modal.answer<report::PreviewWindow>([](report::PreviewWindow&) -> void { throw std::runtime_error("sem impressora"); });
    EXPECT_ANY_THROW(f.N14EtiquetaCodigoBarraInternamento1Click());
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

// The exam sheet: the position, the exam typed, the confirmation and the user's top
// correction; No previews nothing.
TEST_F(CadCPSEtiquetasFormas, ExamSheetAsksPositionExamAndConfirmation)
{
    TCad_CPS& f = abreComMae();
    guardaPrevias();
    dialogs.expectInput(QStringLiteral("Posição"), QStringLiteral("10"));
    dialogs.expectInput(QStringLiteral("Exame"), QStringLiteral("HEMOGRAMA"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Confirma a Impressão?"), ui::Button::No);
    f.ImpressodeEtiqueta1()->trigger();
    EXPECT_TRUE(previas.isEmpty());

    parametroUsuario(QStringLiteral("AumentodaMargemtop"), QStringLiteral("3"));
    dialogs.expectInput(QStringLiteral("Posição"), QStringLiteral("10"));
    dialogs.expectInput(QStringLiteral("Exame"), QStringLiteral("HEMOGRAMA"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Confirma a Impressão?"), ui::Button::Yes);
    f.ImpressodeEtiqueta1()->trigger();
    ASSERT_EQ(previas.size(), 1);
    EXPECT_TRUE(previas[0].contains("HEMOGRAMA"));
    const TEtiquetaExameModelo2_5cm& e = FormasDoDono::De(f).forma<TEtiquetaExameModelo2_5cm>(*Dados);
    EXPECT_DOUBLE_EQ(e.page.margins.left, 112);
    EXPECT_NEAR(e.page.margins.top, 114.62, 1e-9);

    dialogs.expectInput(QStringLiteral("Posição"), QStringLiteral("dez"));
    dialogs.expect(ui::Error, QStringLiteral("'dez' is not a valid integer value"));
    EXPECT_ANY_THROW(f.ImpressodeEtiqueta1Click());
    dialogs.verify();
}

// The identification label button: model "S" reaches the sheet of model 3 through the
// record's hook; "A" asks the date and previews the radiology label with it.
TEST_F(CadCPSEtiquetasFormas, IdentificationButtonByModel)
{
    TCad_CPS& f = abreComMae();
    int modelo3 = 0;
    Ganchos_CadCPS().Etiqueta3 = [&](RegistroAtendimento&) { ++modelo3; };
    parametro(QStringLiteral("etiquetamodelo5"), QStringLiteral("S"));
    f.SBEtiqueta()->click();
    EXPECT_EQ(modelo3, 1);
    guardaPrevias();
    trocaParametro(QStringLiteral("etiquetamodelo5"), QStringLiteral("A"));
    dialogs.expectInput(QStringLiteral("Data"), QStringLiteral("05/03/26"));
    f.SBEtiqueta()->click();
    ASSERT_EQ(previas.size(), 1);
    EXPECT_TRUE(previas[0].contains("05/03/26"));
    EXPECT_EQ(modelo3, 1);
}

// The simple label through the driver leaves the date out for the procedures that carry
// none; the inpatient label of the bar-code installation shows the ward of the newest bed.
TEST_F(CadCPSEtiquetasFormas, SimpleAndInpatientLabelForms)
{
    TCad_CPS& f = abreComMae();
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOAMB", "40808033"}, {"QUANTIDADE", 1}});
    db().defaultTransaction().commitRetaining();
    Dados->CPS2->close();
    Dados->CPS2->open();
    guardaPrevias();
    dialogs.expect(ui::Information, QStringLiteral("Deseja Imprimir etiqueta?"), ui::Button::Yes);
    f.N10Etiqueta2()->trigger();
    ASSERT_EQ(previas.size(), 1);
    EXPECT_TRUE(previas[0].contains("ANA"));
    EXPECT_FALSE(previas[0].contains("02/03/2026"));

    support::insertRow(db(), "ALAS", {{"A_ALA", 4}, {"A_NOME", "POSTO 4"}});
    support::insertRow(db(), "ALAS", {{"A_ALA", 5}, {"A_NOME", "UTI"}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"A_ALA", 4}, {"LEITO", 1},
                                        {"DATA", QDateTime(QDate(2026, 3, 2), QTime())}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"A_ALA", 5}, {"LEITO", 2},
                                        {"DATA", QDateTime(QDate(2026, 3, 3), QTime())}});
    db().defaultTransaction().commitRetaining();
    parametro(QStringLiteral("InstRelBarcodeInter2"), QStringLiteral("S"));
    f.CImpressodeEtiquetas1()->trigger();
    ASSERT_EQ(previas.size(), 2);
    EXPECT_TRUE(previas[1].contains("UTI")) << previas[1].toStdString();
}

// The diet label: the diet's description and complement, the newest bed, the printer chosen
// in the print dialog (cancelled here: nothing printed).
TEST_F(CadCPSEtiquetasFormas, DietLabelReadsTheDietAndTheBed)
{
    TCad_CPS& f = abreComMae();
    support::insertRow(db(), "DIETA", {{"CODIGO", 3}, {"DESCRICAO", "ENTERAL"}});
    support::insertRow(db(), "CPSNUT", {{"CODIGOCPS", codigocps}, {"DIETA", 3}, {"COMPLEMENTO", "1,5 kcal"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 7}, {"A_NOME", "L07"}, {"A_GRUPO", 1}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"LEITO", 7}, {"DATA", QDateTime(QDate(2026, 3, 2), QTime())}});
    db().defaultTransaction().commitRetaining();
    f.GaranteNutricao();
    modal.result<QPrintDialog>(QDialog::Rejected);
    f.bbEtiqueDietaEnteral()->click();
    EXPECT_EQ(modal.count<QPrintDialog>(), 1);
    const TRelEtiqueS4M& e = FormasDoDono::De(f).forma<TRelEtiqueS4M>();
    EXPECT_EQ(e.CPS, QString::number(codigocps));
    EXPECT_EQ(e.paciente, "ANA");
    EXPECT_EQ(e.leito, "L07");
    EXPECT_EQ(e.dieta, "ENTERAL - 1,5 kcal");
}

}  // namespace
}  // namespace cadcpsetiquetasformastest
