// The electroencephalogram sheet from the book: the patient, the booked professional, the
// age at the appointment's date and the attendant in the footer.
#include <QMenu>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/xFicha_ECG.h"
#include "reception/agenda/xRegMarcacao.h"
#include "agenda/RegMarcacaoDia.h"

namespace fichaecgtest {
namespace {

constexpr int kMedico = 12;
// The patient turns 46 on the following day, which makes this date tell an age at the appointment
// from one counted a day later.
const QDate kDia(2026, 3, 10);

// Prints the sheet in two ways: through the menu action of the book, and as a form built directly
// on the shared records.
class FichaECG : public dadostest::ProgramaTest {
protected:
    FichaECG() : ProgramaTest(1) {}
    // The city is padded with blanks so that the expected "SALVADOR/BA" also proves the trimming.
    QVariantMap colunasEmpresa() const override
    {
        return {{"RAZAOSOCIAL", "HOSPITAL SÃO JOÃO"}, {"CIDADE", " SALVADOR "}, {"UF", "BA"}};
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR AGENDA"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"A_GRUPOM", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "JOSÉ"}, {"SEXO", "M"},
                                              {"NASC", QDateTime(QDate(1980, 3, 11), QTime(0, 0))}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                                              {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}, {"STATUS", 1},
                                              {"CODIGO", kUsuario}, {"CODIGOPAC", 60}, {"PACIENTE", "JOSÉ"},
                                              {"CONVENIO", 1}});
    }
    // The pending appointment is cancelled while the book form still exists, and the form goes
    // before the base fixture. The footer hook is global, so it is cleared for the next test.
    void TearDown() override
    {
        TextoRodapeFichasMarcacao() = nullptr;
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        ProgramaTest::TearDown();
    }
    // Leaves the shared appointment record on number 1, from which the sheet takes its data.
    // Fixing the patient is left to the test that prints without the book.
    TRegMarcacao& cria()
    {
        form_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
        return *form_;
    }
    // Changes the logged user's nickname straight in the table. The dataset was already open, so
    // it is closed and reopened to read the new value, then placed on the user again because
    // reopening loses the position.
    void atendente(const QVariant& apelido)
    {
        db::exec(db(), QStringLiteral("UPDATE USUARIOS SET APELIDO = :A, A_NOME = 'MARIA DA RECEPCAO' WHERE CODIGO = :C"),
                 {{"A", apelido}, {"C", kUsuario}});
        db().defaultTransaction().commitRetaining();
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_TRUE(Dados->Vendedor->locate("CODIGO", kUsuario));
    }
    std::unique_ptr<TRegMarcacao> form_;
};

TEST_F(FichaECG, oLivroMostraAFichaDoPacienteComOProfissionalEAIdadeNaData)
{
    atendente("MARIA");
    TextoRodapeFichasMarcacao() = [] { return RodapeFichasMarcacao{"HOSPITAL", "www.hospital.br"}; };
    TRegMarcacao& f = cria();
    ui::testing::ScriptedModal modal;
    // Kept as a list because contains() on a list needs a whole text to match: "JOSÉ" must stand
    // alone as a label. The joined version below is for searching fragments.
    QStringList textos;
    // The sheet is rendered while the preview is still open, and Rejected then closes it so that
    // trigger() can return.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        textos = f.Ficha_ECG->render().texts();
        return int(QDialog::Rejected);
    });
    f.FichadeEGC1->trigger();
    ASSERT_TRUE(f.Ficha_ECG);
    const QString texto = textos.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("FICHA DE ELETROENCEFALOGRAMA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("JOSÉ")));
    EXPECT_EQ(f.Ficha_ECG->w_Medico1->caption, "DR AGENDA");
    EXPECT_EQ(f.Ficha_ECG->w_Convenio->caption, "PLANO SAUDE");
    EXPECT_EQ(f.Ficha_ECG->w_Idade->caption, "45");   // 46 only the day after the appointment
    EXPECT_EQ(f.Ficha_ECG->w_Cidade->caption, "SALVADOR/BA");
    EXPECT_EQ(f.Ficha_ECG->w_Rodape1->caption, "HOSPITAL - www.hospital.br");
    // The nickname takes precedence over the full name, which atendente() sets to something
    // different.
    EXPECT_EQ(f.Ficha_ECG->w_Rodape6->caption, "MARIA");
    for (const char* secao : {"ENTREGA TERÇA", "NORMAL C/ RITMO RÁPIDO", "10-12-14-16", "SONO ESPONTÂNEO", "CONCLUSÃO:",
                              "Atendente:", "Ficha_ECG"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(secao))) << secao;
}

// Covers both gaps at once: no professional on the appointment leaves the label empty but keeps
// its caption, and a null nickname makes the footer use A_NOME.
TEST_F(FichaECG, semProfissionalEAtendenteSemApelido)
{
    atendente(QVariant());
    cria();
    // The sheet is built here without the book's menu action, so the test itself has to load the
    // patient.
    Dados->FixaPaciente(QStringLiteral("60"));
    // The professional is cleared only in the edit buffer. The sheet reads that buffer, and
    // cancel() after the render drops the change without ever writing it.
    Dados->Marcacao->edit();
    Dados->Marcacao->field("A_MEDICOS").clear();
    TFicha_ECG ficha;
    const QString texto = ficha.render().texts().join(QLatin1Char('\n'));
    Dados->Marcacao->cancel();
    EXPECT_TRUE(ficha.w_Medico1->caption.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Profissional:")));
    EXPECT_EQ(ficha.w_Rodape6->caption, "MARIA DA RECEPCAO");
}

}  // namespace
}  // namespace fichaecgtest
