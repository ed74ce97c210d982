// Handlers of the header's fields: clearing the discharge (the installation's limit in days
// and the warning about whoever lies now in the stay's last bed), leaving the date, the
// principal procedure's keys, the tabs of the inpatient kind, the SUS group's own advance
// and the CID look-up.
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsultaProc.h"

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpscampostest {
namespace {

constexpr int kConvenio = 5;
constexpr int kMedico = 45;

// Calls the handlers of the header's fields one at a time and checks what they leave in CPS1, in
// the dialogs and in the tabs. Each test inserts its rows, opens the form on one attendance and
// usually puts the header in edit before acting, because several handlers write straight into the
// open record. The plan, the global switches and the visibility of some fields are inputs too, and
// tests change them while the form is open.
class CadCPSCampos : public dadostest::ProgramaTest {
protected:
    CadCPSCampos() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        TCad_CPS::Destroi();
        DestroiConsultaProc();
        DestroiConsultaCID();
        delete area;
        Ganchos_CadCPS() = {};
        // This global outlives the form, so it is put back for the next test.
        PodeLancarContaInternamento = false;
        ProgramaTest::TearDown();
    }
    // Each call creates a new patient, so two attendances never share one unless a test copies
    // CODIGOPAC.
    int atendimento(const char* nome, const QVariantMap& colunas)
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", nome}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        return insereAtendimento(pac, kMedico, QDate(2026, 3, 2), colunas);
    }
    // A null `fim` means the patient still lies in the bed; a date means the stay there is over.
    void leito(int codigocps, int leito, const QDate& dia, const QVariant& fim)
    {
        support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"LEITO", leito}, {"DATA", QDateTime(dia, QTime(0, 0))},
                                           {"HORA", QDateTime(dia, QTime(8, 0))}, {"DATAFIM", fim}});
    }
    TCad_CPS& abreEm(int codigocps)
    {
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // Counts back from today because the limit is measured against the current date, so a fixed
    // date would change the result as time passes.
    static QDateTime diasAtras(int dias) { return QDateTime(QDate::currentDate().addDays(-dias), QTime(10, 0)); }

    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSCampos, limiteDeDiasDaAlta)
{
    // The limit is tested on both sides: a discharge 61 days old is refused and leaves the record
    // in browse, while one of exactly 60 days can still be cleared.
    TCad_CPS& f = abreEm(atendimento("ANA", {{"CODIGOPLA", 1}, {"DATASAIDA", diasAtras(61)}, {"CONFIA", "S"}}));
    db::DataSet& cps = *Dados->CPS1;
    dialogs.expect(ui::Error, "Impossivel Retirar Alta!\nNão é possivel por alta já existia a + de 60 dias!");
    f.SpeedButton2Click();
    dialogs.verify();
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_FALSE(cps.field("DATASAIDA").isNull());
    // `f` must not be used after this, as its form is gone; `cps` stays valid because it belongs
    // to the data module.
    TCad_CPS::Destroi();

    TCad_CPS& g = abreEm(atendimento("BIA", {{"CODIGOPLA", 1}, {"DATASAIDA", diasAtras(60)}, {"HORASAIDA", diasAtras(60)},
                                             {"MOTIVO", "1"}, {"TIPOSAIDA", 2}, {"CONFIA", "E"}}));
    g.SpeedButton2Click();
    EXPECT_EQ(cps.state(), db::State::Edit);
    for (const char* campo : {"DATASAIDA", "HORASAIDA", "MOTIVO", "TIPOSAIDA"})
        EXPECT_TRUE(cps.field(campo).isNull()) << campo;
    // CONFIA stays E here, while the bed test below sees S turn into N when the discharge is
    // cleared.
    EXPECT_EQ(cps.field("CONFIA").asString(), "E");
    cps.cancel();
}

TEST_F(CadCPSCampos, leitoOcupadoPerguntaENaoMantemAAlta)
{
    const int internamento = atendimento("ANA", {{"CODIGOPLA", 3}, {"DATASAIDA", diasAtras(3)}, {"CONFIA", "S"}});
    // This closed stay is the patient's last bed. Bed 12 then gets an open stay of another
    // patient, and that is what raises the question.
    leito(internamento, 12, QDate::currentDate().addDays(-10), diasAtras(3));
    const int ocupante = atendimento("JOAO", {{"CODIGOPLA", 7}});
    leito(ocupante, 12, QDate::currentDate().addDays(-2), QVariant());
    const QVariant prontuario = coluna("CPS1", "CODIGOPAC", "CODIGOCPS", ocupante);
    TCad_CPS& f = abreEm(internamento);
    db::DataSet& cps = *Dados->CPS1;
    // The question names the occupant, not the patient being reopened: the occupant's attendance
    // key comes first and then the CODIGOPAC as record number.
    const QString pergunta = QStringLiteral(
                                 "Atenção se trata de um internamento!\nFavor depois de abrir efetuar uma mudanca de leito\n"
                                 "Pois o ultimo leito ocupado atualmente se encontra\nocupado por JOAO\n"
                                 "Codigo do Atendimento:%1 Prontuário:%2\n\nDeseja retirar a alta do paciente assim mesmo ?")
                                 .arg(ocupante)
                                 .arg(prontuario.toInt());
    // Answering No leaves the record untouched in browse; Yes clears the discharge even though the
    // bed is taken, and the user is told to change beds afterwards.
    dialogs.expect(ui::Warning, pergunta, ui::Button::No);
    f.SpeedButton2Click();
    dialogs.verify();
    EXPECT_EQ(cps.state(), db::State::Browse);

    dialogs.expect(ui::Warning, pergunta, ui::Button::Yes);
    f.SpeedButton2Click();
    dialogs.verify();
    EXPECT_TRUE(cps.field("DATASAIDA").isNull());
    EXPECT_EQ(cps.field("CONFIA").asString(), "N");
    cps.cancel();
}

TEST_F(CadCPSCampos, saidaDaDataPerguntaPeloMesmoDiaENaoCancelaAInclusao)
{
    convenio({{"FROMCONVENIO", 10}});
    const int anterior = atendimento("ANA", {{"CODIGOPLA", 1}});
    const QVariant pac = coluna("CPS1", "CODIGOPAC", "CODIGOCPS", anterior);
    TCad_CPS& f = abreEm(anterior);
    db::DataSet& cps = *Dados->CPS1;
    for (ui::Button resposta : {ui::Button::Yes, ui::Button::No}) {
        // Set again on each pass, so finding it still true afterwards shows that leaving the date
        // did not consume it.
        AvisoRevisaoPendente = true;
        cps.append();
        cps.field("CODIGOPAC").setValue(pac);
        cps.field("CODIGOPLA").setValue(1);
        cps.field("CONVENIO").setValue(kConvenio);
        cps.field("A_DATAFAT").setValue(QDateTime(QDate(2026, 3, 2), QTime(18, 0)));
        dialogs.expect(ui::Warning,
                       QStringLiteral("Paciente já está com um atendimento nesse dia. CPS: %1\n"
                                      "Deseja registrar outro atendimento?")
                           .arg(anterior),
                       resposta);
        f.w_DataExit();
        dialogs.verify();
        // Yes keeps the new attendance in insertion and No ends it.
        EXPECT_EQ(cps.state() == db::State::Insert, resposta == ui::Button::Yes);
        // A SUS plan offers no revisit period: the warning stays pending.
        EXPECT_TRUE(AvisoRevisaoPendente);
        if (cps.state() == db::State::Insert)
            cps.cancel();
    }
}

TEST_F(CadCPSCampos, espacoNoPrincipal)
{
    // The ten digits split in two: 0301010064 gives group 03 and principal 01010064. Specialty 11
    // has no code, so the default of the attendance type is used instead.
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "10"}, {"NOME", "CLINICA"}, {"CODIGOSUS", "0301010064"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "11"}, {"NOME", "SEM SUS"}});
    convenio({{"PADRAOCONSULTA", "10101012"}});
    const struct {
        const char* nome;
        bool sus;
        int tipo;
        const char* especialidade;
        const char* grupo;
        const char* principal;
    } casos[] = {
        {"emergência SUS sem código", true, 2, "11", "", "01060118"},
        {"ambulatório SUS sem código", true, 1, "11", "", "01010072"},
        {"código SUS da especialidade", true, 2, "10", "03", "01010064"},
        {"fora do SUS: consulta padrão do plano", false, 1, "10", "", "10101012"},
    };
    TCad_CPS& f = abreEm(atendimento("ANA", {{"CODIGOPLA", 1}}));
    db::DataSet& cps = *Dados->CPS1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        cps.edit();
        cps.field("CODIGOPLA").setValue(c.tipo);
        cps.field("ESPECIALIDADE").setValue(c.especialidade);
        // Both fields start empty, so whatever they hold afterwards came from the space key.
        cps.field("PRINCIPAL").clear();
        cps.field("GRUPOSUS").clear();
        // The plan is the same in all four cases, so the visibility of the group field is what
        // tells the handler whether to fill in a SUS code or the plan's standard consultation.
        f.w_grupoSUS()->setVisible(c.sus);   // as the plan's rules leave it
        QTest::keyClick(f.w_CodAtend, Qt::Key_Space);
        // A case that names no group expects 03 when it is a SUS one and nothing otherwise.
        EXPECT_EQ(cps.field("GRUPOSUS").asString(), QLatin1String(*c.grupo ? c.grupo : (c.sus ? "03" : "")));
        EXPECT_EQ(cps.field("PRINCIPAL").asString(), QLatin1String(c.principal));
        cps.cancel();
    }
}

TEST_F(CadCPSCampos, abasPeloTipoDeInternamento)
{
    // `tipo` goes to CODIGOPLA and `indice` to the list of the inpatient kind, where 0 means none.
    // Type 4 shows how the inputs combine: with kind 1 and no SUS all three tabs are hidden, and
    // with kind 0 under SUS only the AIH tab appears.
    const struct {
        const char* nome;
        int tipo;
        int indice;
        bool sus;
        bool internamento, conta, aih;
    } casos[] = {
        {"tipo 4 com internamento: nada", 4, 1, false, false, false, false},
        {"tipo 3 com internamento", 3, 1, false, true, true, true},
        {"tipo 9 SUS sem a instalação para AIH", 9, 1, true, true, true, false},
        {"ambulatório com internamento", 1, 1, false, true, false, false},
        {"tipo 4 SUS sem internamento: só a AIH", 4, 0, true, false, false, true},
        {"ambulatório sem internamento", 1, 0, false, false, false, false},
    };
    TCad_CPS& f = abreEm(atendimento("ANA", {{"CODIGOPLA", 1}}));
    db::DataSet& cps = *Dados->CPS1;
    // Kept on for every case, so the differences in the account tab come from the type and the
    // kind alone.
    PodeLancarContaInternamento = true;
    // Index 1 must exist to be chosen, so the list is filled here when it has fewer than two
    // entries.
    if (f.w_TipoAtend1()->count() < 2)
        f.w_TipoAtend1()->addItems({"0-Nenhum", "1-Clínico"});
    // A page's direct parent is the stacked widget inside the tab widget, so the tab widget is two
    // levels up.
    const auto aba = [](QWidget* pagina) {
        auto* abas = qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget());
        return abas->isTabVisible(abas->indexOf(pagina));
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The plan changes before the choice in the list, since it is the choice that works out
        // the tabs again.
        convenio({{"FROMCONVENIO", c.sus ? 10 : 0}});
        cps.edit();
        cps.field("CODIGOPLA").setValue(c.tipo);
        ui::testing::escolheNaLista(*f.w_TipoAtend1(), c.indice);
        EXPECT_EQ(aba(f.TelaInternamento), c.internamento);
        EXPECT_EQ(aba(f.Tela3), c.conta);
        EXPECT_EQ(aba(f.tsAIH), c.aih);
        cps.cancel();
    }
}

TEST_F(CadCPSCampos, grupoSUSAvancaSozinhoSoAoSerPreenchido)
{
    convenio({{"FROMCONVENIO", 10}});
    TCad_CPS& f = abreEm(atendimento("ANA", {{"CODIGOPLA", 1}}));
    db::DataSet& cps = *Dados->CPS1;
    cps.edit();
    cps.field("GRUPOSUS").clear();
    f.w_grupoSUS()->show();
    area->show();
    f.w_grupoSUS()->setFocus();
    area->activateWindow();
    // Focus moves only in an active window, so the test is skipped on a platform that does not
    // grant one.
    if (!QTest::qWaitForWindowActive(area) || f.focusWidget() != f.w_grupoSUS())
        GTEST_SKIP() << "the platform gives no focus";
    // The second character fills the field, and that is what moves the focus on.
    QTest::keyClicks(f.w_grupoSUS(), "03");
    EXPECT_EQ(cps.field("GRUPOSUS").asString(), "03");
    EXPECT_NE(f.focusWidget(), f.w_grupoSUS()) << "two characters move the focus on";

    f.w_grupoSUS()->setFocus();
    ASSERT_EQ(f.focusWidget(), f.w_grupoSUS());
    // End changes no text, so a field that was already full when entered must not advance.
    // Otherwise the user could never go back to correct it.
    QTest::keyClick(f.w_grupoSUS(), Qt::Key_End);
    EXPECT_EQ(f.focusWidget(), f.w_grupoSUS()) << "a field entered full stays until the user leaves it";
    cps.cancel();
}

TEST_F(CadCPSCampos, f1NoPrincipalTrazProcedimentoEGrupoSUS)
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 10}, {"DESCRICAO", "SIGTAP"}, {"TIPO", "H"}});
    // The plan's tables point to 10, the table of the service below, so that the picker can offer
    // it.
    convenio({{"FROMCONVENIO", 10}, {"TABHON", 10}, {"TABTAXA", 10}});
    const int servico = support::insertRow(db(), "SERVICOS", {{"A_NOME", "CONSULTA EM ATENCAO BASICA"}, {"GRUPOSUS", "04"},
                                                              {"A_CODAMB", "03010064"}, {"TABELA", 10}},
                                           "CODIGOSERV")
                            .toInt();
    TCad_CPS& f = abreEm(atendimento("ANA", {{"CODIGOPLA", 1}}));
    db::DataSet& cps = *Dados->CPS1;
    // No picker answer has been queued yet, so this key press must open nothing.
    QTest::keyClick(f.w_CodAtend, Qt::Key_F1);   // browsing: no look-up

    cps.edit();
    QString escolhido;
    modal.answer<TConsultaProc>([&](TConsultaProc& c) {
        EXPECT_TRUE(c.Query1->locate("CODIGOSERV", servico));
        // The code is read from the picker before it closes and compared with PRINCIPAL
        // afterwards, so the test does not assume how the picker writes it. The group 04 comes
        // from the service's own row.
        escolhido = c.CodigoAMB();
        c.BitBtn1Click();
    });
    QTest::keyClick(f.w_CodAtend, Qt::Key_F1);
    EXPECT_FALSE(escolhido.isEmpty());
    EXPECT_EQ(cps.field("PRINCIPAL").asString(), escolhido);
    EXPECT_EQ(cps.field("GRUPOSUS").asString(), "04");
    cps.cancel();
}

TEST_F(CadCPSCampos, buscaCIDPoeOCabecalhoEmEdicao)
{
    support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
    TCad_CPS& f = abreEm(atendimento("ANA", {{"CODIGOPLA", 1}}));
    db::DataSet& cps = *Dados->CPS1;
    modal.answer<TConsultaCID>([](TConsultaCID& c) {
        EXPECT_EQ(c.usuario, QString::number(ProgramaTest::kUsuario));
        c.PageControl1->setCurrentIndex(TConsultaCID::Geral);
        c.w_Busca->setText("J18");
        c.Pesquisa();
        c.BitBtn1->click();
    });
    // The header is in browse when the button is clicked, so the edit state seen afterwards comes
    // from the look-up, which needs it to write the chosen code into A_CID.
    f.BotaoCID10Click();
    EXPECT_EQ(cps.state(), db::State::Edit);
    EXPECT_EQ(cps.field("A_CID").asString(), "J18");
    cps.cancel();
}

}  // namespace
}  // namespace cadcpscampostest
