// The registries of prescription models, default prescription hours and devices: rights,
// the delete question, the stamps, the hour columns, the commit of every post.
#include <QMdiArea>

#include "ModelosFixture.h"
#include "consultation/documents/xCad_Dispositivos.h"
#include "consultation/documents/xCad_PrescricaoPadrao.h"
#include "consultation/documents/xHorariosPrescricao.h"
#include "consultation/documents/xLigaModelos.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "data/xGanchosPrincipal.h"

namespace registrosprescricaotest {
namespace {

// The forms are single instances reached through Instancia(), so they would outlive a test.
// TearDown deletes them before the base tears down the data they use, and before the area that
// hosts them is destroyed with the fixture. Deleting a null pointer does nothing, which covers
// forms a test never opened.
class RegistrosPrescricao : public modelostest::ModelosTest {
protected:
    void TearDown() override
    {
        delete TCad_PrescricaoPadrao::Instancia();
        delete THorariosPrescricao::Instancia();
        delete TCad_Dispositivos::Instancia();
        modelostest::ModelosTest::TearDown();
    }
    QMdiArea area;
};

TEST_F(RegistrosPrescricao, modeloSoComDireitoDeIncluirSalvoOMestre)
{
    // User 7 follows the INCLUIR column, while user 1, the master, may include even with "N" in
    // the row.
    const struct {
        int usuario;
        const char* incluir;
        bool inclui;
    } casos[] = {{7, "N", false}, {7, "S", true}, {1, "N", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // User 7 appears in two cases, so the earlier rights row has to go or both would match the
        // login's filter.
        db::exec(db(), "DELETE FROM ACESSOSM");
        direitos(c.usuario, c.incluir, "S", "S");
        entraCom(c.usuario);
        TCad_PrescricaoPadrao::Mostra(area);
        TCad_PrescricaoPadrao& f = *TCad_PrescricaoPadrao::Instancia();
        EXPECT_EQ(f.Incluir->isEnabled(), c.inclui);
        // Calling include() directly goes past the disabled button: without the right, the dataset
        // must still not enter Insert.
        f.include();
        EXPECT_EQ(f.PrescricaoModelo->state() == db::State::Insert, c.inclui);
        f.cancel();
        // The form is deleted so that the next case builds a new one under its own user's rights.
        delete &f;
    }
}

TEST_F(RegistrosPrescricao, modeloGravadoCarimbadoEExcluidoAposPergunta)
{
    entraCom(1);
    // This call fills the hooks, and the form is then opened through its hook, not through its
    // class, so the wiring is tested too.
    LigaModelosDocumentos();
    ASSERT_TRUE(MostraPrescricaoPadrao());
    MostraPrescricaoPadrao()(area);
    TCad_PrescricaoPadrao& f = *TCad_PrescricaoPadrao::Instancia();
    f.Incluir->click();
    db::DataSet& m = *f.PrescricaoModelo;
    m.field("PRESCRICAO").setValue(55);
    m.field("A_MEDICOS").setValue(0);
    m.field("TITULO").setValue("PNEUMONIA");
    m.field("INTER").setValue("S");
    f.Confirmar->click();
    ASSERT_EQ(support::countRows(db(), "PRESCRICAOMODELO"), 1);
    // The test sets neither USER1 nor DATA1; the save must stamp them, with 1 being the user
    // logged in above.
    EXPECT_EQ(coluna("PRESCRICAOMODELO", "USER1", "TITULO", "PNEUMONIA").toInt(), 1);
    EXPECT_FALSE(coluna("PRESCRICAOMODELO", "DATA1", "TITULO", "PNEUMONIA").isNull());

    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    f.Excluir->click();
    EXPECT_EQ(support::countRows(db(), "PRESCRICAOMODELO"), 1);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    f.Excluir->click();
    EXPECT_EQ(support::countRows(db(), "PRESCRICAOMODELO"), 0);
    // The hooks outlive the test, so they are emptied to keep later tests from starting with these
    // forms wired in.
    MostraPrescricaoPadrao() = nullptr;
    MostraHorariosPrescricao() = nullptr;
    MostraDispositivos() = nullptr;
    MesaBoletim().Abre = nullptr;
    MesaVisita().Abre = nullptr;
}

TEST_F(RegistrosPrescricao, modeloSemTituloFicaEmEdicao)
{
    entraCom(1);
    TCad_PrescricaoPadrao::Mostra(area);
    TCad_PrescricaoPadrao& f = *TCad_PrescricaoPadrao::Instancia();
    f.include();
    f.PrescricaoModelo->field("PRESCRICAO").setValue(55);
    f.PrescricaoModelo->field("A_MEDICOS").setValue(0);
    // TITULO was left unset, so the save throws. The row must stay in Insert so that it can still
    // be completed.
    EXPECT_ANY_THROW(f.confirm());
    EXPECT_EQ(f.PrescricaoModelo->state(), db::State::Insert);
}

TEST_F(RegistrosPrescricao, horariosDasColunas08E20)
{
    THorariosPrescricao::Mostra(area);
    THorariosPrescricao& f = *THorariosPrescricao::Instancia();
    db::DataSet& h = *Dados->HorariosPresc;
    // Finds the field behind a column by its title, so the test writes where a user would type. An
    // unknown title gives an empty name.
    const auto colunaDoTitulo = [&f](const QString& titulo) {
        for (const auto& c : f.DBGrid1->columns())
            if (c->title == titulo)
                return c->fieldName;
        return QString();
    };
    h.append();
    h.field("TIPO").setValue("MEDICACAO");
    h.field("POSOLOGIA").setValue("12/12 h");
    h.field(colunaDoTitulo("08")).setValue("X");
    h.field(colunaDoTitulo("20")).setValue("X");
    h.post();
    // Titles show even hours and the field number is half the hour: "08" is HORA04, "20" is
    // HORA10, "02" is HORA01 and "24" is HORA12. HORA05, the 10 o'clock column, was not marked and
    // stays null.
    EXPECT_EQ(coluna("HORARIOSPRESC", "HORA04", "POSOLOGIA", "12/12 h").toString(), "X");
    EXPECT_EQ(coluna("HORARIOSPRESC", "HORA10", "POSOLOGIA", "12/12 h").toString(), "X");
    EXPECT_TRUE(coluna("HORARIOSPRESC", "HORA05", "POSOLOGIA", "12/12 h").isNull());
    EXPECT_EQ(colunaDoTitulo("24"), "HORA12");
    EXPECT_EQ(colunaDoTitulo("02"), "HORA01");
}

TEST_F(RegistrosPrescricao, dispositivoGravadoComTrocaERecomendacoes)
{
    TCad_Dispositivos::Mostra(area);
    TCad_Dispositivos& f = *TCad_Dispositivos::Instancia();
    db::DataSet& d = *f.Dispositivos;
    // A name of 150 characters shows that the column keeps a long text whole.
    const QString nome = QString(150, QLatin1Char('C'));
    d.append();
    d.field("INDICE").setValue(12);
    d.field("DISPOSITIVO").setValue(nome);
    d.field("TROCA").setValue("A cada 72 horas");
    d.field("RECOMENDACOES").setValue("Curativo transparente");
    d.post();
    EXPECT_EQ(coluna("DISPOSITIVOS", "DISPOSITIVO", "INDICE", 12).toString(), nome);
    EXPECT_EQ(coluna("DISPOSITIVOS", "TROCA", "INDICE", 12).toString(), "A cada 72 horas");
    // After the post the dataset must still stand on the row just written.
    EXPECT_EQ(d.field("INDICE").asInteger(), 12);
    // Committed at once: another connection sees it.
    auto outra = secondConnection();
    EXPECT_EQ(support::countRows(*outra, "DISPOSITIVOS"), 1);
}

}  // namespace
}  // namespace registrosprescricaotest
