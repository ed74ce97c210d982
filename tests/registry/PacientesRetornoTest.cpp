// The registry giving the screen back to the window that opened it, in the main
// window's multiple-document area, and what the appointment book receives.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "RegistroFixture.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "registry/PacientesRetorno.h"

namespace registrotest {
namespace {

// Checks how VoltaAoChamador leaves the registry window and returns to the window named by a
// label's caption. The fixture puts three subwindows in one QMdiArea, told apart by the object
// name of their inner widget, and fixes patient 5 as the current record. Tests about the
// appointment book first open an appointment through marcacao, then call volta and read the window
// states, the label or the MARCACAO row.
class PacientesRetornoTest : public RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        cadastro = janela("Cad_Pacientes");
        agenda = janela("RegMarcacao");
        outra = janela("Cad_CPS");
        area.show();
        paciente(5, "JOSE DA SILVA", {{"TELEFONE", "71987654321"}, {"CELULAR", "71912345678"}});
        Dados->FixaPaciente("5");
    }

    QMdiSubWindow* janela(const char* nome)
    {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(nome));
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->show();
        return sub;
    }
    // The appointment the appointment book stands on.
    db::DataSet& marcacao(int status, const QVariantMap& mais = {})
    {
        QVariantMap c{{"NUMERO", 900}, {"A_MEDICOS", 1}, {"STATUS", status}, {"CONVENIO", 1}, {"TELEFONE", "7133330000"},
                      {"CODIGO", 1}};
        // Inserting an existing key into a QVariantMap replaces its value, so an entry in mais
        // overrides the default above.
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        linha("MARCACAO", c);
        db::DataSet& m = *Dados->Marcacao;
        // The query is closed before its WHERE line is replaced, and the open then reads the row
        // just inserted.
        m.close();
        m.sql().setLine(4, QStringLiteral("WHERE MARCACAO.NUMERO = 900"));
        m.open();
        return m;
    }
    void volta(const QString& caption, bool editando)
    {
        voltar.setText(caption);
        VoltaAoChamador(*cadastro->widget(), voltar, editando, !editando, 5);
    }

    QMdiArea area;
    QMdiSubWindow* cadastro = nullptr;
    QMdiSubWindow* agenda = nullptr;
    QMdiSubWindow* outra = nullptr;
    QLabel voltar;
};

TEST_F(PacientesRetornoTest, regmarcacaoMaximizaAAgenda)
{
    marcacao(1);
    // The window is named RegMarcacao, so the caption has to match without regard to case.
    volta("regmarcacao", true);
    EXPECT_TRUE(cadastro->isMinimized());
    EXPECT_TRUE(agenda->isMaximized());
    EXPECT_FALSE(outra->isMaximized());
    EXPECT_TRUE(voltar.text().isEmpty());
}

TEST_F(PacientesRetornoTest, zeroNaoVoltaEVazioSoMinimiza)
{
    volta("0", true);
    // A caption of "0" changes nothing, while an empty one still minimizes the registry but
    // maximizes no other window.
    EXPECT_FALSE(cadastro->isMinimized());
    EXPECT_EQ(voltar.text(), "0");
    volta("", true);
    EXPECT_TRUE(cadastro->isMinimized());
    EXPECT_FALSE(agenda->isMaximized());
    EXPECT_FALSE(outra->isMaximized());
}

TEST_F(PacientesRetornoTest, telefonesDaMarcacaoSoNosEstadosZeroUmESete)
{
    for (int status : {0, 1, 7, 2, 4}) {
        // Appointment 900 is inserted anew on each pass, so the previous one is deleted and
        // committed first.
        db::exec(db(), QStringLiteral("DELETE FROM MARCACAO"));
        db().defaultTransaction().commitRetaining();
        marcacao(status);
        volta("RegMarcacao", true);
        const bool copia = status == 0 || status == 1 || status == 7;
        EXPECT_EQ(coluna("MARCACAO", "TELEFONE", "NUMERO", 900).toString(), copia ? "71987654321" : "7133330000")
            << status;
        EXPECT_EQ(coluna("MARCACAO", "TELEFONEAUX", "NUMERO", 900).toString(), copia ? "71912345678" : "") << status;
    }
}

TEST_F(PacientesRetornoTest, inclusaoDaAoAgendamentoONovoPaciente)
{
    db::DataSet& m = marcacao(1);
    volta("REGMARCACAO", false);
    // On insertion the patient's code stays in an unposted edit, which the test cancels.
    EXPECT_EQ(m.state(), db::State::Edit);
    EXPECT_EQ(m.field("CODIGOPAC").asInteger(), 5);
    m.cancel();
}

}  // namespace
}  // namespace registrotest
