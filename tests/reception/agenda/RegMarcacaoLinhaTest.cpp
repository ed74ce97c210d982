// The appointment book's panel and grid for the current row: the SUS-like plan's quota,
// the patient change lock, the plan's products, the address, the block buttons and the
// transport professional's grid.
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "RegMarcacaoDia.h"

namespace regmarcacaolinhatest {
namespace {

using regmarcacaotestes::AbreODia;

constexpr int kMedico = 12;
constexpr int kTransporte = 13;
// Today and not a fixed date, because the quota counts the current month.
const QDate kHoje = QDate::currentDate();

// The tests move Dados->Marcacao from row to row and read what the form shows. Moving the row is
// enough to refresh the panel; DataSourceDataChange is called by hand where a parameter or the
// plan changed and the row did not.
class RegMarcacaoLinha : public dadostest::ProgramaTest {
protected:
    RegMarcacaoLinha() : ProgramaTest(1) {}
    // Plan 1 is the one the form treats as SUS, with a quota of 5000. Plan 2 below has another
    // FROMCONVENIO and a quota of its own, 100, so its hidden panel comes from the kind of plan
    // and not from a missing quota.
    QVariantMap colunasConvenio() const override { return {{"FROMCONVENIO", 10}, {"REMESSA", 5000}}; }
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kTransporte}, {"A_NOME", "AMBULANCIA"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}, {"TRANSPORTE", "S"}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "PARTICULAR"}, {"FROMCONVENIO", 1},
                                              {"REMESSA", 100}});
        support::insertRow(db(), "CONVPLANO", {{"CODIGO", 3}, {"CONVENIO", 1}, {"DESCRICAO", "OURO"}});
        support::insertRow(db(), "CONVPLANO", {{"CODIGO", 12}, {"CONVENIO", 1}, {"DESCRICAO", "PRATA"}});
        // CH and CO add up to the price of one appointment: 1000 + 234.5 = 1234.5.
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 500}, {"A_NOME", "CONSULTA"}, {"CH", 1000}, {"CO", 234.5}});
        // The spaces around the street and the district are deliberate; the address line must come
        // out without them.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}, {"ENDERECO", "RUA A "},
                                              {"NUMERO", "10"}, {"BAIRRO", " CENTRO "}, {"CIDADE", "SALVADOR"},
                                              {"CEP", "40000000"}});
        marcacao(1, kMedico, kHoje, QTime(8, 0), {{"CODIGOPAC", 60}, {"PACIENTE", "ANA"}, {"CONVENIO", 1},
                                                  {"CODIGOPROC", 500}});
        marcacao(2, kMedico, kHoje, QTime(8, 30), {{"CONVENIO", 2}});
        // This and the next row carry the two marks of ESTADO that count as blocked.
        marcacao(3, kMedico, kHoje, QTime(9, 0), {{"ESTADO", QStringLiteral("\u00CF")}});
        marcacao(4, kMedico, kHoje, QTime(9, 30), {{"ESTADO", "B"}});
        // Last month's appointment of the plan does not count.
        marcacao(5, kMedico, kHoje.addMonths(-1), QTime(8, 0), {{"CONVENIO", 1}, {"CODIGOPROC", 500}});
        marcacao(6, kTransporte, kHoje, QTime(8, 0), {});
    }
    // The shared columns of an appointment, in state 1; mais adds the plan, patient, service or
    // block that makes the row a case of its own.
    void marcacao(int numero, int medico, const QDate& dia, const QTime& hora, const QVariantMap& mais)
    {
        support::insertRow(db(), "MARCACAO", junta({{"NUMERO", numero}, {"A_MEDICOS", medico}, {"DATA", dia},
                                                    {"HORA", hora}, {"STATUS", 1}, {"CODIGO", kUsuario}},
                                                   mais));
    }
    // The form must go before the base is taken down, which the member's own destructor would be
    // too late for.
    void TearDown() override
    {
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        ProgramaTest::TearDown();
    }
    // The reference is valid until form_ is reset or assigned again. A number missing from the day
    // is reported as a failure, but the form is still returned.
    TRegMarcacao& abreEm(int numero, int medico = kMedico)
    {
        form_ = AbreODia(medico, kHoje);
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return *form_;
    }
    std::unique_ptr<TRegMarcacao> form_;
};

TEST_F(RegMarcacaoLinha, theQuotaOfASusPlanAndNoneForAPrivateOne)
{
    TRegMarcacao& f = abreEm(1);
    // Used and remaining: one service of 1234.5 this month, and 5000 - 1234.5 = 3765.5. Had last
    // month's appointment counted too, it would read 2.469,00/2.531,00.
    EXPECT_EQ(f.w_Utilizado->text(), "1.234,50/3.765,50");
    // isHidden reads the widget's own flag, so the check holds even if the form is not on screen,
    // where isVisible would be false for all of them.
    EXPECT_FALSE(f.w_Utilizado->isHidden());
    EXPECT_FALSE(f.Label47->isHidden());
    EXPECT_FALSE(f.w_grupoSUS->isHidden());

    // Nothing is called on the form: the change of row alone must hide the three widgets.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    EXPECT_TRUE(f.w_Utilizado->isHidden());
    EXPECT_TRUE(f.Label47->isHidden());
    EXPECT_TRUE(f.w_grupoSUS->isHidden());

    // A SUS plan without a quota shows the group only.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    // A null quota differs from a quota used up: the amounts go, while the group stays because the
    // plan is still SUS.
    convenio({{"REMESSA", QVariant()}});
    f.DataSourceDataChange();
    EXPECT_TRUE(f.w_Utilizado->isHidden());
    EXPECT_FALSE(f.w_grupoSUS->isHidden());
}

TEST_F(RegMarcacaoLinha, theAddressOfThePatient)
{
    TRegMarcacao& f = abreEm(1);
    // Each part is trimmed before it is joined, so "RUA A " and " CENTRO " leave no stray spaces
    // in front of the commas.
    EXPECT_EQ(f.w_Endereco->text(), "Endereço: RUA A, 10, CENTRO, SALVADOR-CEP:40000000");
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    // Row 2 has no patient code, so only the caption may remain, not ANA's address from the row
    // before.
    EXPECT_EQ(f.w_Endereco->text(), "Endereço:");

    // A patient being typed in the registry stays where it is.
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 61}, {"A_NOME", "BIA"}});
    // The registry stands on patient 61 with an unsaved name. The panel must fetch ANA's address
    // some other way than by moving that dataset, or the typing would be lost or posted.
    Dados->FixaPaciente("61");
    Dados->Paciente->edit();
    Dados->Paciente->field("A_NOME").setValue(QStringLiteral("BIA SOUZA"));
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    EXPECT_EQ(f.w_Endereco->text(), "Endereço: RUA A, 10, CENTRO, SALVADOR-CEP:40000000");
    EXPECT_EQ(Dados->Paciente->state(), db::State::Edit);
    EXPECT_EQ(Dados->Paciente->field("A_NOME").asString(), "BIA SOUZA");
    Dados->Paciente->cancel();
}

TEST_F(RegMarcacaoLinha, aBlockedSlotEnablesOnlyTheUnblockButton)
{
    entraMestre();
    TRegMarcacao& f = abreEm(1);
    struct Caso {
        int numero;
        bool bloqueado;
    };
    // The order goes free, blocked, blocked, free, so the buttons are seen to switch both ways and
    // not only at the first change.
    for (const Caso c : {Caso{1, false}, Caso{3, true}, Caso{4, true}, Caso{2, false}}) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", c.numero));
        EXPECT_EQ(f.SpeedButton9->isEnabled(), !c.bloqueado);
        EXPECT_EQ(f.SpeedButton10->isEnabled(), c.bloqueado);
    }
}

// The user's own N decides the lock. The company's N does not lock by itself, but it frees the
// slots without a patient: row 2 is open with it and locked when the company's value is empty.
TEST_F(RegMarcacaoLinha, thePatientChangeLockByCompanyAndUser)
{
    struct Caso {
        const char* empresa;
        const char* usuario;
        int numero;
        bool habilitado;
    };
    const Caso casos[] = {
        {"N", "", 1, true}, {"N", "N", 1, false}, {"N", "N", 2, true}, {"", "N", 2, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.empresa, c.usuario).arg(c.numero).toStdString());
        trocaParametro("HabilitaMudarPaciente", c.empresa);
        // The user's value of the pass before must go, since a case with an empty usuario writes
        // none and would inherit it.
        db::exec(db(), "DELETE FROM USUARIOCONFIG");
        db().defaultTransaction().commitRetaining();
        if (*c.usuario)
            parametroUsuario("HabilitaMudarPaciente", c.usuario);
        TRegMarcacao& f = abreEm(c.numero);
        f.DataSourceDataChange();
        EXPECT_EQ(f.SpeedButton11->isEnabled(), c.habilitado);
        // Dropped before the next pass changes the parameters, so each form is opened under its
        // own case.
        form_.reset();
    }
}

TEST_F(RegMarcacaoLinha, thePlanProductsWhenTheColumnShows)
{
    parametro("marcacaosemplano", "N");
    TRegMarcacao& f = abreEm(2);
    // Opened on row 2 and then moved, so the list seen is one filled by the change of row.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(11));
    // The plan product's code is padded to four digits: 3 gives 0003 and 12 gives 0012, each
    // followed by its description.
    EXPECT_EQ(f.DBGrid1->columns().at(11)->pickList, QStringList({"0003-OURO", "0012-PRATA"}));
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    // Plan 2 has no products; the list must be emptied, or those of plan 1 would be offered for
    // it.
    EXPECT_TRUE(f.DBGrid1->columns().at(11)->pickList.isEmpty());
}

TEST_F(RegMarcacaoLinha, theTransportProfessionalsGrid)
{
    // The space after the first semicolon and the one at the end test the splitting: three names
    // must come out, trimmed, with no empty entry.
    parametro("HospitaisTransporte", "HGE; HUPES;HRS;");
    TRegMarcacao& f = abreEm(1);
    // Refers into the form's grid, so it must not be used after the reset below.
    const ui::GridColumn& obs = *f.DBGrid1->columns().at(12);
    EXPECT_EQ(obs.title, "Observação");
    // For an ordinary professional the column offers the twelve fixed notes, whatever the
    // hospitals' parameter holds.
    EXPECT_EQ(obs.pickList.size(), 12);
    EXPECT_EQ(obs.pickList.at(3), "Urgência");
    EXPECT_EQ(f.LabelObs->text(), "Obs.");
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(28));
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(7));
    form_.reset();

    // The same column 12 changes its role for this professional: title, list and the label beside
    // the edit box all turn to the hospital.
    TRegMarcacao& t = abreEm(6, kTransporte);
    const ui::GridColumn& hospital = *t.DBGrid1->columns().at(12);
    EXPECT_EQ(hospital.title, "Hospital");
    EXPECT_EQ(hospital.pickList, QStringList({"HGE", "HUPES", "HRS"}));
    EXPECT_EQ(t.LabelObs->text(), "Hospital");
    EXPECT_FALSE(t.DBGrid1->isColumnHidden(28));
    // Columns shown for the ordinary professional and not here; 28 goes the other way, hidden
    // there and shown here.
    for (int coluna : {7, 8, 11})
        EXPECT_TRUE(t.DBGrid1->isColumnHidden(coluna)) << coluna;
    // Without the installation's list the pick list is empty.
    trocaParametro("HospitaisTransporte", "");
    // The row has not moved, so the new parameter is seen only once the refresh is asked for.
    t.DataSourceDataChange();
    EXPECT_TRUE(t.DBGrid1->columns().at(12)->pickList.isEmpty());
}

}  // namespace
}  // namespace regmarcacaolinhatest
