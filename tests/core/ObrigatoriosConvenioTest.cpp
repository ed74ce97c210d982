/*
 * Prints the list of a plan's required fields and reads it back from the preview.
 * ImprimeObrigatoriosConvenio gets its plan dataset, its report and the marks on the fields
 * through replaceable functions, which the fixture fills with small local objects. The print opens
 * a preview window, where the scripted modal copies the texts into previewed and closes it. A test
 * therefore calls the print with a plan number and then looks at previewed.
 */
#include "core/xObrigatoriosConvenio.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "platform/report/Memo.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "platform/util/IniFile.h"
#include "core/xPagina.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

// A stand-in for the plan summary print: its memo prints in the detail.
struct ListaConvenio3 {
    report::Report relatorio;
    // Points into relatorio, and both are handed over together so that the print can write its
    // lines here.
    report::Memo* qrmObrigatorio;
    // Set by the callback given to the print; 0 means that no plan has been passed yet.
    int convenio = 0;
    ListaConvenio3()
    {
        qrmObrigatorio = relatorio.addBand(report::BandType::Detail, 20)->add<report::Memo>(QRectF(0, 0, 180, 10));
    }
};

class ObrigatoriosConvenio : public support::DatabaseTest {
protected:
    void SetUp() override
    {
        support::DatabaseTest::SetUp();
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 7}, {"A_NOME", "Plano A"}, {"AMBULATORIO", "S"},
                                              {"EMERGENCIA", "S"}, {"LIBERADO", "S"}});
        // Plan 8 has N in two of the three fields, which shows that a mark alone does not put a
        // field on the list.
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 8}, {"A_NOME", "Plano B"}, {"AMBULATORIO", "N"},
                                              {"EMERGENCIA", "S"}, {"LIBERADO", "N"}});
        convenio = std::make_unique<db::DataSet>(&db());
        convenio->sql() = "SELECT CONVENIO, A_NOME, AMBULATORIO, EMERGENCIA, LIBERADO FROM CONVENIO ORDER BY CONVENIO";
        // The function hands out a plain pointer, and the fixture remains the owner of the
        // dataset.
        FornecedorConvenioDados() = [this] { return convenio.get(); };
        FornecedorImpressaoListaConvenio() = [this] {
            return ImpressaoListaConvenio{&lista.relatorio, lista.qrmObrigatorio, [this](int c) { lista.convenio = c; }};
        };
        ini = std::make_unique<util::IniFile>(dir.filePath("config.ini"));
        ini->writeString("relatorios", "pagina", "OFICIO");
        // The return type has to be written out: without it the lambda would return the IniFile by
        // value instead of a reference to the fixture's own.
        DefineConfigPaginas([this]() -> util::IniFile& { return *ini; });
        // Runs while the preview is open. The texts are read first, and the click then ends the
        // modal window so that the print can return.
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            previewed = w.document().texts();
            w.closeButton->click();
        });
    }
    // The functions are cleared first because they capture this fixture, then the dataset goes
    // while its database is still there. MarcaCampoConvenio is set by just one test but cleared
    // after each.
    void TearDown() override
    {
        FornecedorConvenioDados() = nullptr;
        FornecedorImpressaoListaConvenio() = nullptr;
        MarcaCampoConvenio() = nullptr;
        DefineConfigPaginas({});
        convenio.reset();
        support::DatabaseTest::TearDown();
    }

    std::unique_ptr<db::DataSet> convenio;
    ListaConvenio3 lista;
    QTemporaryDir dir;
    std::unique_ptr<util::IniFile> ini;
    ui::testing::ScriptedModal modal;
    QStringList previewed;
};

// MarcaCampoConvenio is empty here, and the print treats that as no field being marked.
TEST_F(ObrigatoriosConvenio, withoutMarkedFieldsBothLinesSayThereAreNone)
{
    ImprimeObrigatoriosConvenio(7);
    EXPECT_EQ(previewed, (QStringList{"CPS......: Sem campos obrigatórios personalizados",
                                      "Paciente.: Sem campos obrigatórios personalizados"}));
    EXPECT_EQ(lista.convenio, 7);
    // The print's paper comes from config.ini; the print keeps its empty title.
    EXPECT_EQ(lista.relatorio.page.paper(), report::Paper::Legal);
    EXPECT_TRUE(lista.relatorio.title.isEmpty());
}

TEST_F(ObrigatoriosConvenio, markedFieldsWithSAreListedEachFollowedByAComma)
{
    // The number picks the line: 1 puts the field under CPS, 2 under Paciente and 0 under neither.
    MarcaCampoConvenio() = [](const db::Field& f) {
        if (f.fieldName() == "AMBULATORIO" || f.fieldName() == "EMERGENCIA")
            return 1;
        return f.fieldName() == "LIBERADO" ? 2 : 0;
    };
    ImprimeObrigatoriosConvenio(7);
    EXPECT_EQ(previewed, (QStringList{"CPS......: AMBULATORIO, EMERGENCIA, ", "Paciente.: LIBERADO, "}));
    ImprimeObrigatoriosConvenio(8);
    // AMBULATORIO is marked but holds N, so it drops out of the first line. LIBERADO was the only
    // field for the second line and is also N, so that line falls back to the text for none.
    EXPECT_EQ(previewed, (QStringList{"CPS......: EMERGENCIA, ", "Paciente.: Sem campos obrigatórios personalizados"}));
}

TEST_F(ObrigatoriosConvenio, theSharedPlanDatasetIsPutBack)
{
    // The dataset is left on plan 8 while plan 7 is printed. The print has to read another row and
    // then return to this one, or the screens sharing the dataset would jump to another plan.
    convenio->open();
    convenio->last();
    ImprimeObrigatoriosConvenio(7);
    EXPECT_EQ(convenio->field("CONVENIO").asInteger(), 8);
}

}  // namespace
