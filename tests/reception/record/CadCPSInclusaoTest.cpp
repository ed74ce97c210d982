// A new attendance from the record: where the focus starts, and the copy of the executing
// professional into the requester columns for each council and each source of the CPF or CNPJ.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpsinclusaotest {
namespace {

// Drives the attendance form through its actions, buttons and key presses, and judges the result
// by the shared CPS1 dataset, the focused widget and the AvisoRevisaoPendente flag. A test stores
// its rows and parameters first, positions CPS1 on an attendance made by atendimento, and only
// then opens the form with abre. The form, CPS1 and the parameters are shared state, so the tests
// that loop over a table cancel the pending edit and destroy the form at the end of each pass.
// What one pass leaves in the database is still there for the next, which makes the order of some
// table rows matter.
constexpr int kConvenio = 5;
// atendimento names this professional as the executing one, so a MEDICOS row stored under 41 is
// the one the copy to the requester reads.
constexpr int kMedico = 41;

class CadCPSInclusao : public dadostest::ProgramaTest {
protected:
    CadCPSInclusao() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        // The form was opened on area, so it goes before area is deleted. The hooks are then
        // emptied so that none set by a test outlives it, and the base class tears down last.
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    // Each call stores a new patient and returns the key of a new attendance dated 2 March 2026,
    // ready for PosicionaNaChave. Extra columns are handed on to the insert.
    int atendimento(const QVariantMap& colunas = {})
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "MARIA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        return insereAtendimento(pac, kMedico, QDate(2026, 3, 2), colunas);
    }
    TCad_CPS& abre() { return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia); }
    // Asks the top-level window for its focus widget, not the application, so the answer holds
    // even when the window is not active.
    QWidget* foco(TCad_CPS& f) { return f.window()->focusWidget(); }

    // Owned by the fixture and deleted by hand in TearDown, since it has no parent.
    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSInclusao, focoInicialPeloConvenioPadraoEPeloCodigoDoPaciente)
{
    // The null row must stay first: no pass removes conveniopadrao, so once "0" is stored the
    // missing parameter can no longer be tried. Both a missing plan and "0" leave CONVENIO empty,
    // and IniciaCodigoPac then chooses between the patient and the plan; with "9" the plan is
    // already filled and the focus moves on to the attendance type.
    const struct {
        const char* padrao;   // null: the parameter is missing
        const char* iniciaPac;
        const char* foco;
        int convenio;   // 0: left empty
    } casos[] = {
        {nullptr, "S", "w_Paciente", 0},
        {"0", "S", "w_Paciente", 0},
        {"0", "N", "w_Convenio", 0},
        {"9", "S", "w_TipoAtende", 9},
    };
    entraMestre();
    Dados->PosicionaNaChave(*Dados->CPS1, atendimento());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.foco);
        if (c.padrao)
            trocaParametro("conveniopadrao", QLatin1String(c.padrao));
        trocaParametro("IniciaCodigoPac", QLatin1String(c.iniciaPac));
        TCad_CPS& f = abre();
        // Leaves the first page on purpose, so that finding index 0 afterwards proves that the
        // inclusion went back to it.
        f.PageControl2->setCurrentIndex(1);
        AvisoRevisaoPendente = false;
        f.ActIncluir()->trigger();
        EXPECT_TRUE(AvisoRevisaoPendente);
        db::DataSet& cps = *Dados->CPS1;
        EXPECT_EQ(cps.state(), db::State::Insert);
        EXPECT_EQ(f.PageControl2->currentIndex(), 0);
        for (const char* campo : {"VALORTOTAL", "TOTALMATMED", "DESCONTO"})
            EXPECT_EQ(cps.field(QLatin1String(campo)).asFloat(), 0.0) << campo;
        ASSERT_TRUE(foco(f));
        EXPECT_EQ(foco(f)->objectName(), QLatin1String(c.foco));
        EXPECT_EQ(cps.field("CONVENIO").asInteger(), c.convenio);
        // Drops the inserted row before the form goes, so the next pass opens on a CPS1 with
        // nothing pending.
        cps.cancel();
        TCad_CPS::Destroi();
    }
}

// Tab walks the header of a new attendance in the order it is filled: the plan, the
// attendance type (the date sends the focus back to it while it is empty), the date, the
// time and the patient's code, then the member number.
TEST_F(CadCPSInclusao, tabPeloCabecalhoPassaPeloCodigoDoPaciente)
{
    entraMestre();
    for (const auto& [tipo, nome] : {std::pair{1, "AMBULATORIO"}, {2, "EMERGENCIA"}})
        support::insertRow(db(), "TIPO", {{"TIPO", tipo}, {"DESCRICAO", nome}, {"ATIVO", "S"}});
    db::exec(db(), "UPDATE CONVENIO SET AMBULATORIO = 'S', EMERGENCIA = 'S' WHERE CONVENIO = :C", {{"C", kConvenio}});
    db().defaultTransaction().commitRetaining();
    // Closed so that the next opening reads the two types just stored and not an earlier result.
    Dados->TipoAtend->close();
    Dados->PosicionaNaChave(*Dados->CPS1, atendimento());
    trocaParametro("IniciaCodigoPac", QStringLiteral("N"));
    TCad_CPS& f = abre();
    area->show();
    area->activateWindow();
    // Qt delivers focus changes only within an active window, so the walk cannot start before
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    f.ActIncluir()->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(foco(f));
    ASSERT_EQ(foco(f)->objectName(), QLatin1String("w_Convenio"));
    QTest::keyClicks(foco(f), QString::number(kConvenio));
    QStringList caminho;
    // Sixteen tabs are the limit, so a focus that circles without reaching w_Matricula ends in a
    // failed check and not in an endless loop.
    for (int i = 0; i < 16 && !caminho.contains(QLatin1String("w_Matricula")); ++i) {
        QTest::keyClick(foco(f), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(foco(f));
        const QString nome = foco(f)->objectName();
        caminho << nome;
        // The Down key picks a type while CODIGOPLA is still null; without it the date would keep
        // sending the focus back here.
        if (nome == QLatin1String("w_TipoAtende") && Dados->CPS1->field("CODIGOPLA").isNull())
            QTest::keyClick(foco(f), Qt::Key_Down);
    }
    const QString visto = caminho.join(QLatin1Char(' '));
    SCOPED_TRACE(visto.toStdString());
    // Gives the first visit, or -1 for a widget never visited. The presence check below is needed
    // because -1 would pass as "earlier": a missing w_TipoAtende would still compare as less than
    // w_Data.
    const auto posicao = [&](const char* nome) { return caminho.indexOf(QLatin1String(nome)); };
    for (const char* nome : {"w_TipoAtende", "w_Data", "w_Hora", "w_Paciente", "w_Matricula"})
        EXPECT_GE(posicao(nome), 0) << nome;
    EXPECT_LT(posicao("w_TipoAtende"), posicao("w_Data"));
    EXPECT_LT(posicao("w_Data"), posicao("w_Hora"));
    EXPECT_LT(posicao("w_Hora"), posicao("w_Paciente"));
    EXPECT_LT(posicao("w_Paciente"), posicao("w_Matricula"));
    Dados->CPS1->cancel();
}

TEST_F(CadCPSInclusao, semDireitoDeIncluirSoMarcaOAvisoDeRevisao)
{
    Dados->PosicionaNaChave(*Dados->CPS1, atendimento());
    TCad_CPS& f = abre();
    // The handler looks at the button's enabled state, so disabling Incluir stands for the missing
    // right. The flag must rise all the same, while CPS1 stays in Browse.
    f.Incluir()->setEnabled(false);
    AvisoRevisaoPendente = false;
    f.ActIncluirExecute();
    EXPECT_TRUE(AvisoRevisaoPendente);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

TEST_F(CadCPSInclusao, copiaDoExecutanteParaOSolicitante)
{
    const QVariant nulo;
    // Each row pairs the settings with the expected SOLTIPO and SOLCNPJ. With CodUNIMED "S" and
    // plan type 3 or 27 the order is requester's CPF, Unimed code, council number: type 27 with no
    // CPF and code "U" gives "U". Otherwise cpfsolicita "S" takes the requester's CPF, falling
    // back to the professional's, and "N" takes the CNPJ of the plan's company, or the hospital's
    // when the plan names none. A null council gives "01", as CRM does.
    struct Caso {
        const char* nome;
        QVariant conselho;
        const char* cpfsolicita;
        const char* codUnimed;
        int tipoPlano;
        QVariant cnpjEmpresaDoPlano;   // null: the plan names no company
        bool solicitante;              // an outside-requester row for the council number and state
        QVariant cpfSolicitante, unimedSolicitante;
        const char* tipo;
        const char* cnpj;
    } casos[] = {
        {"CRO, CPF do solicitante", "CRO", "S", "N", 1, nulo, true, "99988877766", nulo, "02", "99988877766"},
        {"CRN, sem solicitante: CPF do profissional", "CRN", "S", "N", 1, nulo, false, nulo, nulo, "36", "11122233344"},
        {"OUT, solicitante sem CPF", "OUT", "S", "N", 1, nulo, true, nulo, nulo, "99", "11122233344"},
        {"sem conselho", nulo, "S", "N", 1, nulo, false, nulo, nulo, "01", "11122233344"},
        {"CRP, CNPJ da empresa do plano", "CRP", "N", "N", 1, "22333444000155", false, nulo, nulo, "04", "22333444000155"},
        {"empresa do plano sem CNPJ mantém", "CRM", "N", "N", 1, "", false, nulo, nulo, "01", "ANTERIOR"},
        {"plano sem empresa: CNPJ do hospital", "CRM", "N", "N", 1, nulo, false, nulo, nulo, "01", "12345678000199"},
        {"Unimed: CPF do solicitante", "CRM", "S", "S", 3, nulo, true, "55566677788", "U", "01", "55566677788"},
        {"Unimed: código unimed", "CRM", "S", "S", 27, nulo, true, nulo, "U", "01", "U"},
        {"Unimed: número do conselho", "CRM", "N", "S", 3, nulo, true, nulo, nulo, "01", "4321"},
        {"Unimed desligado segue o CPF", "CRM", "S", "N", 3, nulo, true, "55566677788", "U", "01", "55566677788"},
    };
    empresa({{"CNPJ", "12345678000199"}});
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"CNPJ", nulo}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are rebuilt in each pass, so a requester or council from the row before
        // cannot answer for this one.
        db::exec(db(), "DELETE FROM MEDICOSOLICITANTE");
        db::exec(db(), "DELETE FROM MEDICOS WHERE A_MEDICOS = :M", {{"M", kMedico}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR PEDRO"}, {"ATIVO", "S"},
                                            {"A_CREMEB", "4321"}, {"UFCREMEB", "BA"}, {"A_CPF", "11122233344"},
                                            {"TIPOCONSELHO", c.conselho}});
        if (c.solicitante)
            support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", 4321}, {"UF", "BA"}, {"CPF", c.cpfSolicitante},
                                                          {"UNIMED", c.unimedSolicitante}});
        db::exec(db(), "UPDATE EMPRESAS SET CNPJ = :C WHERE CODIGO = 2", {{"C", c.cnpjEmpresaDoPlano}});
        // An empty string is not a null QVariant, so the row with "" still links company 2, whose
        // CNPJ is then blank, and "ANTERIOR" must survive. Only nulo leaves the plan without a
        // company.
        convenio({{"FROMCONVENIO", c.tipoPlano}, {"EMPRESA", c.cnpjEmpresaDoPlano.isNull() ? nulo : QVariant(2)}});
        trocaParametro("cpfsolicita", QLatin1String(c.cpfsolicita));
        trocaParametro("CodUNIMED", QLatin1String(c.codUnimed));

        // The leading space in " 07" shows that the specialty is trimmed on its way to SOLESP1,
        // and "ANTERIOR" shows whether SOLCNPJ was overwritten or kept.
        Dados->PosicionaNaChave(*Dados->CPS1, atendimento({{"ESPECIALIDADE", " 07"}, {"SOLCNPJ", "ANTERIOR"}}));
        TCad_CPS& f = abre();
        db::DataSet& cps = *Dados->CPS1;
        f.SpeedButton32Click();
        EXPECT_TRUE(cps.field("SOLTIPO").isNull()) << "browsing copies nothing";
        cps.edit();
        f.SpeedButton32()->click();
        EXPECT_EQ(cps.field("SOLTIPO").asString(), QLatin1String(c.tipo));
        EXPECT_EQ(cps.field("SOLCNPJ").asString(), QLatin1String(c.cnpj));
        // Number and state are expected in every row, also where no requester is registered,
        // because they come from the professional's own record.
        EXPECT_EQ(cps.field("SOLCREMEB").asString(), "4321");
        EXPECT_EQ(cps.field("UFCREMEBSOL").asString(), "BA");
        EXPECT_EQ(cps.field("SOLDATA").asDateTime().date(), QDate(2026, 3, 2));
        EXPECT_EQ(cps.field("SOLESP1").asString(), "07");
        cps.cancel();
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSInclusao, profissionalForaDaListaRecarregaOsAtivosEInativoNaoCopia)
{
    parametro("cpfsolicita", "S");
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR PEDRO"}, {"ATIVO", "S"},
                                        {"A_CREMEB", "4321"}, {"A_CPF", "11122233344"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico + 1}, {"A_NOME", "DR INATIVO"}, {"ATIVO", "N"}});
    Dados->PosicionaNaChave(*Dados->CPS1, atendimento());
    TCad_CPS& f = abre();
    db::DataSet& cps = *Dados->CPS1;
    // With the list closed the professional cannot be found in it, so the copy has to load the
    // active ones again before it reads the CPF.
    Dados->PesquisaMed->close();
    cps.edit();
    f.SpeedButton32Click();
    EXPECT_EQ(cps.field("SOLCNPJ").asString(), "11122233344");
    // Cleared so that a value left by the first copy cannot pass for one made by the second, which
    // must find no active professional under 42.
    cps.field("SOLCNPJ").clear();
    cps.field("MEDRESP").setValue(kMedico + 1);
    f.SpeedButton32Click();
    EXPECT_TRUE(cps.field("SOLCNPJ").isNull());
    cps.cancel();
}

}  // namespace
}  // namespace cadcpsinclusaotest
