// The account print menu's opening checks and entries, and the menus the opening builds
// from the text models.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "CadCPSRegistroFixture.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"

namespace cadcpsmenucontatest {
namespace {

using registrocpstest::CadCPSRegistro;

// Runs the account menu's popup handler against seeded attendances and checks both which entries
// it offers and what stops it from opening. PopConta2Popup goes through checks on finance,
// authorisation, business unit, required TISS fields, questionnaire and charges; a refusal is
// thrown as db::Abort, usually after a message. Guide entries also depend on the commands
// installed in Ganchos_CadCPS, which ligaGuias fills with empty ones. The last tests cover the
// term button, which either shows a menu built from MEMORANDO rows or prints through a hook.
class CadCPSMenuConta : public CadCPSRegistro {
protected:
    void TearDown() override
    {
        // This marker lives in the shared Dados, not in the form. If it stayed set, the next test
        // would look like one that had just included a record and could be asked a questionnaire.
        if (Dados)
            Dados->StatusCPS1Enquete.clear();
        CadCPSRegistro::TearDown();
    }
    // The guide commands reached, so that their entries follow the checks.
    void ligaGuias()
    {
        GanchosCadCPS& g = Ganchos_CadCPS();
        const auto nada = [](RegistroAtendimento&) {};
        g.GuiaConsulta1Click = nada;
        g.GuiaProcedimento1Click = nada;
        g.AbreSADTVerso = nada;
        g.GuiadeOutrasDespesas1Click = nada;
        g.N9GuiasTISSGeral1Click = nada;
    }
    // Adds one unit of service 3001 for kMedico to the attendance. The caller supplies what its
    // check looks at, such as CODIGOAMB and COBRAR.
    void item(int cps, const QVariantMap& colunas)
    {
        support::insertRow(db(), "CPS2",
                           junta({{"CODIGOCPS2", cps}, {"CODIGOSERV", 3001}, {"QUANTIDADE", 1}, {"A_MEDICOS", kMedico}}, colunas));
        // Commits but keeps the transaction going, so queries in other transactions can see the
        // row.
        db().defaultTransaction().commitRetaining();
    }
    // Reads the stored column and not the open dataset, so it proves the change was saved.
    // Trimming keeps padding out of the comparison.
    QString situacao(int cps) { return coluna("CPS1", "A_SITUACAO", "CODIGOCPS", cps).toString().trimmed(); }
};

TEST_F(CadCPSMenuConta, guiasPorTipoDeAtendimento)
{
    ligaGuias();
    const struct {
        int tipo;
        const char* habfichaconsulta;
        // The guides go with types 1 and 2. The consultation guide needs type 1, or type 2 with
        // habfichaconsulta at S; for types 3 and 9 the S changes nothing.
        bool guias, consulta;
    } casos[] = {{1, "N", true, true}, {2, "N", true, false}, {2, "S", true, true}, {3, "S", false, false}, {9, "S", false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        trocaParametro("habfichaconsulta", QString::fromLatin1(c.habfichaconsulta));
        // CONFERIDO is S here and in the other tests that open this menu for something else. The
        // two tests about A_SITUACAO leave it out, and there an attendance without hospital
        // charges gets a question or a new situation.
        TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", c.tipo}, {"CONFERIDO", "S"}}));
        f.PopConta2Popup();
        for (QAction* a : {f.GuiaProcedimento1(), f.N7GuiaProcedimentoSADTVersoTISS1(), f.GuiadeOutrasDespesas1()})
            EXPECT_EQ(a->isEnabled(), c.guias) << a->objectName().toStdString();
        EXPECT_EQ(f.GuiaConsulta1()->isEnabled(), c.consulta);
        // The own-charges account follows the guides; an entry whose command no installer
        // reached stays off.
        EXPECT_EQ(f.N7ContaSomenteCobranaPrpria1()->isEnabled(), c.guias);
        // ligaGuias does not install this command, so the entry stays disabled even for types 1
        // and 2.
        EXPECT_FALSE(f.GuiadeHonorrioIndividual1()->isEnabled());
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSMenuConta, entradasNaOrdemDoMenu)
{
    TCad_CPS& f = abreEm(atendimento());
    QStringList nomes;
    for (QAction* a : f.PopConta2->actions())
        nomes << a->objectName();
    const QStringList esperados{"N1ContaPadro1", "N6ContaGEAP1", "N7ContaSomenteCobranaPrpria1", "GuiaConsulta1",
                                "GuiaProcedimento1", "N7GuiaProcedimentoSADTVersoTISS1", "GuiadeOutrasDespesas1",
                                "GuiadeHonorrioIndividual1", "N9GuiasTISSGeral1", "N10ContaMedicaII1", "N11ContaOdonto1",
                                "N3", "N12RascunhoAIH1", "AGuiaProcedimentoSADTFrenteTISS1", "Pronturio1", "PronturioConfia1"};
    // Compares object names and not captions, and just the leading part of the menu: entries added
    // after the last expected name do not break the test, but one inserted or moved among them
    // does.
    EXPECT_EQ(nomes.mid(0, esperados.size()), esperados);
    // These two are in the menu at their place in the order but hidden, so position says nothing
    // about being offered.
    EXPECT_FALSE(f.PronturioConfia1()->isVisible());
    EXPECT_FALSE(f.N11ContaOdonto1()->isVisible());
}

TEST_F(CadCPSMenuConta, planoSUSMostraEspelhoEEscondeGuiasTISS)
{
    ligaGuias();
    // Type 10 shows the AIH draft and hides the seven guide entries; type 1 does the reverse.
    // Running both catches an entry that is hidden whatever the plan.
    for (int tipo : {10, 1}) {
        SCOPED_TRACE(tipo);
        convenio({{"FROMCONVENIO", tipo}});
        TCad_CPS& f = abreEm(atendimento({{"CONFERIDO", "S"}}));
        f.PopConta2Popup();
        EXPECT_EQ(f.N12RascunhoAIH1()->isVisible(), tipo == 10);
        for (QAction* a : {f.GuiaConsulta1(), f.GuiaProcedimento1(), f.AGuiaProcedimentoSADTFrenteTISS1,
                           f.N7GuiaProcedimentoSADTVersoTISS1(), f.GuiadeOutrasDespesas1(), f.GuiadeHonorrioIndividual1(),
                           f.N9GuiasTISSGeral1()})
            EXPECT_EQ(a->isVisible(), tipo != 10) << a->objectName().toStdString();
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSMenuConta, regraDeAutorizacaoObrigatoriaLevaAOutrasInformacoes)
{
    // The rule covers a range of codes: the item's 10101012 lies between 10000000 and 19999999, so
    // AUTORIZA "O" makes the authorisation number obligatory for it.
    support::insertRow(db(), "SERVCONVENIO",
                       {{"CONVENIO", kConvenio}, {"CODIGOAMB1", "10000000"}, {"CODIGOAMB2", "19999999"}, {"AUTORIZA", "O"}});
    const int cps = atendimento({{"CONFERIDO", "S"}});
    item(cps, {{"CODIGOAMB", "10101012"}, {"COBRAR", "S"}});
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Information,
                   QString::fromUtf8("É obrigatório o preenchimento do campo Autorização na aba \"Outras Informações\""));
    // The message alone does not stop the menu; the exception does. The form also has to switch to
    // the tab that holds the missing field.
    EXPECT_THROW(f.PopConta2Popup(), db::Abort);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela2());
    // With the number typed the menu opens.
    Dados->CPS1->edit();
    // The number belongs to the attendance, not to the item. Posting it is enough for the same
    // form to pass the check.
    Dados->CPS1->field("AUTORIZA").setAsString("123");
    Dados->CPS1->post();
    EXPECT_NO_THROW(f.PopConta2Popup());
}

TEST_F(CadCPSMenuConta, situacaoSegueAsCobrancasDoHospitalSemPergunta)
{
    // With this parameter at S the situation is changed without asking: 0 becomes 4 while there is
    // no hospital charge, and 4 goes back to 0 once an item with COBRAR S exists.
    parametro("AlteraTipoCPSAuto", "S");
    const int cps = atendimento({{"A_SITUACAO", "0"}});
    TCad_CPS& f = abreEm(cps);
    f.PopConta2Popup();
    EXPECT_EQ(situacao(cps), "4");
    // Inserted straight into the table while the form is open, so the second opening has to notice
    // a charge that was not there at the first.
    item(cps, {{"CODIGOAMB", "10101012"}, {"COBRAR", "S"}});
    f.PopConta2Popup();
    EXPECT_EQ(situacao(cps), "0");
}

TEST_F(CadCPSMenuConta, situacaoPerguntadaSemOParametro)
{
    const int cps = atendimento({{"A_SITUACAO", "0"}});
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("CPS contem somente cobranças do próprio profissional. Coloca como Cobrança do CREDENCIADO?"),
                   ui::Button::No);
    // Answering No leaves the situation at 0 and does not stop the menu, so the question comes
    // back at the next opening.
    f.PopConta2Popup();
    EXPECT_EQ(situacao(cps), "0");
    // An item the professional charges alone ("N") is no hospital charge.
    item(cps, {{"CODIGOAMB", "10101012"}, {"COBRAR", "N"}});
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("CPS contem somente cobranças do próprio profissional. Coloca como Cobrança do CREDENCIADO?"),
                   ui::Button::Yes);
    f.PopConta2Popup();
    EXPECT_EQ(situacao(cps), "4");
}

TEST_F(CadCPSMenuConta, camposTissObrigatoriosNaOrdem)
{
    // KCANS at 1 on the plan is what makes the TISS fields below obligatory.
    convenio({{"KCANS", "1"}});
    const QString fim = QString::fromUtf8(
        " para esse convênio.\rFoi definido no Cadastro de Convênio->Aba->Observação->Campo ANS como obrigatório.\rO "
        "Preenchimento desse campo é Obrigatório conf. definição de faturamento.");
    const struct {
        QVariantMap colunas;
        const char* campo;
    } casos[] = {{{}, "Tipo de Doença (Tiss)"},
                 {{{"TIPODOENCA", "A"}}, "Tempo da Doença (Tiss)"},
                 {{{"TIPODOENCA", "A"}, {"TEMPODOENCA", 2}}, "Unid. Tempo (Tiss)"},
                 {{{"TIPODOENCA", "A"}, {"TEMPODOENCA", 2}, {"TEMPODOENCAUND", "D"}}, "Tipo Atendimento Tiss"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        QVariantMap colunas = c.colunas;
        colunas.insert("CONFERIDO", "S");
        TCad_CPS& f = abreEm(atendimento(colunas));
        dialogs.expect(ui::Information, QString::fromUtf8("Você tem que preencher o campo ") + QString::fromUtf8(c.campo) + fim);
        // Opening stops at the first missing field, so one message is queued for each case.
        EXPECT_THROW(f.PopConta2Popup(), db::Abort);
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSMenuConta, questionarioSemFrequenciaPerguntadoUmaVez)
{
    // FREQUENCIA 0 means the poll is not repeated for someone who has answered it. VALIDADE lies
    // 30 days ahead, so the poll is still open.
    support::insertRow(db(), "ENQUETE",
                       {{"TITULO", "Como foi o atendimento?"}, {"NIVEL1", "Ruim"}, {"NIVEL2", "Bom"}, {"NIVEL3", "Ótimo"},
                        {"FREQUENCIA", 0}, {"PUBLICO", "Paciente"}, {"VALIDADE", QDateTime::currentDateTime().addDays(30)},
                        {"DATA", QDateTime(QDate(2026, 1, 1), QTime(0, 0))}});
    db().defaultTransaction().commitRetaining();
    QList<PedidoQuestionario> perguntas;
    Ganchos_CadCPS().Questionario = [&](RegistroAtendimento&, const PedidoQuestionario& p) {
        perguntas << p;
        // The hook has to store the answer itself, so that the second opening meets a poll this
        // user has already answered.
        support::insertRow(db(), "QUESTIONARIO",
                           {{"ENQUETE", p.enquete}, {"USUARIO", p.usuario}, {"DATA", QDateTime::currentDateTime()}});
        db().defaultTransaction().commitRetaining();
        return true;
    };
    TCad_CPS& f = abreEm(atendimento({{"CONFERIDO", "S"}}));
    // Marks the record as just included, which the questionnaire requires.
    Dados->StatusCPS1Enquete = QStringLiteral("dsInsert");
    f.PopConta2Popup();
    f.PopConta2Popup();
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas.first().titulo, "Como foi o atendimento?");
    // NIVEL1, NIVEL2 and NIVEL3 come through as buttons numbered 0, 1 and 3, each with an
    // ampersand for its shortcut key.
    EXPECT_EQ(perguntas.first().respostas, (QStringList{"&0 - Ruim", "&1 - Bom", QString::fromUtf8("&3 - Ótimo")}));
    // The poll's public is Paciente, so the user passed on is the patient's code and not the
    // operator's.
    EXPECT_EQ(perguntas.first().usuario, Dados->CPS1->field("CODIGOPAC").asInteger());
}

TEST_F(CadCPSMenuConta, questionarioFechadoSemConfirmarImpedeOMenu)
{
    support::insertRow(db(), "ENQUETE",
                       {{"TITULO", "Nota"}, {"NIVEL1", "1"}, {"FREQUENCIA", 30}, {"PUBLICO", "Paciente"},
                        {"VALIDADE", QDateTime::currentDateTime().addDays(1)}, {"DATA", QDateTime(QDate(2026, 1, 1), QTime(0, 0))}});
    db().defaultTransaction().commitRetaining();
    // False tells the menu that the questionnaire was closed without an answer, which leads to the
    // message and the abort.
    Ganchos_CadCPS().Questionario = [](RegistroAtendimento&, const PedidoQuestionario&) { return false; };
    TCad_CPS& f = abreEm(atendimento({{"CONFERIDO", "S"}}));
    Dados->StatusCPS1Enquete = QStringLiteral("dsInsert");
    dialogs.expect(ui::Information, QString::fromUtf8("É Obrigatório o Preenchimento do Questionário..."));
    EXPECT_THROW(f.PopConta2Popup(), db::Abort);
    // Not right after an include: no questionnaire.
    Dados->StatusCPS1Enquete.clear();
    // The hook still returns false, so opening without an exception proves it was not consulted.
    EXPECT_NO_THROW(f.PopConta2Popup());
}

TEST_F(CadCPSMenuConta, procedimentosSolicitadosHojeAvisados)
{
    const int cps = atendimento({{"CONFERIDO", "S"}, {"A_DATAFAT", QDateTime(QDate::currentDate(), QTime(9, 0))}});
    // The patient code is read back from the saved attendance, so the request below belongs to the
    // same patient.
    const int pac = Dados ? coluna("CPS1", "CODIGOPAC", "CODIGOCPS", cps).toInt() : 0;
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 9101}, {"A_NOME", "RAIO X"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 9102}, {"A_NOME", "ECG"}});
    const int sol = support::insertRow(db(), "SOLICITAGUIA", {{"CODIGOPAC", pac}, {"A_DATA", QDateTime::currentDateTime()}},
                                       "NUMERO")
                        .toInt();
    // Service 9101 is requested twice, yet the warning names RAIO X once. ECG comes first in the
    // text although its code is higher, so the list goes by name.
    for (int serv : {9101, 9102, 9101})
        support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", sol}, {"CODIGOSERV", serv}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Warning, QString::fromUtf8("Os seguintes procedimentos foram solicitados para o paciente:\r\rECG\rRAIO X"));
    // This is a warning and nothing more: the handler returns normally.
    f.PopConta2Popup();
}

TEST_F(CadCPSMenuConta, financeiroRecusadoImpedeOMenu)
{
    Ganchos_CadCPS().ValidaFinanceiroParticular = [](RegistroAtendimento&) { return false; };
    TCad_CPS& f = abreEm(atendimento({{"CONFERIDO", "S"}}));
    EXPECT_THROW(f.PopConta2Popup(), db::Abort);
    // The button handler lets no exception out where the popup handler throws, and the menu just
    // stays closed.
    f.BitBtn3Click();
    EXPECT_FALSE(f.PopConta2->isVisible());
}

// Keeps the business unit setting in a fixture of its own, because userIni is overridden for a
// whole class and the other tests must run without it.
class CadCPSMenuContaUnidade : public CadCPSMenuConta {
protected:
    QString userIni() const override { return QStringLiteral("[main]\nunidadenegocio=2\n"); }
};

TEST_F(CadCPSMenuContaUnidade, itemSemUnidadeDeNegocioImpedeOMenu)
{
    // The check needs this parameter as well as the unit in the ini text. The item below names no
    // unit, so opening is refused.
    parametro("unidadenegocioamb", "S");
    const int cps = atendimento({{"CONFERIDO", "S"}});
    item(cps, {{"CODIGOAMB", "10101012"}, {"COBRAR", "S"}});
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Information, QString::fromUtf8("Existem itens lançados na conta sem determinar a unidade de negócio. "
                                                      "Favor informar a unidade de negócio"));
    EXPECT_THROW(f.PopConta2Popup(), db::Abort);
}

TEST_F(CadCPSMenuConta, hospitalMilitarRenomeiaEEscondeEntradas)
{
    // Company type 4 changes the form label to NIP and hides the standard account and three guide
    // entries, while the general TISS guide entry stays.
    empresa({{"TIPOEMPRESA", "4"}});
    ligaGuias();
    TCad_CPS& f = abreEm(atendimento({{"CONFERIDO", "S"}}));
    EXPECT_EQ(f.Label6()->text(), "NIP");
    f.PopConta2Popup();
    for (QAction* a : {f.N1ContaPadro1(), f.GuiaConsulta1(), f.GuiaProcedimento1(), f.AGuiaProcedimentoSADTFrenteTISS1})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_TRUE(f.N9GuiasTISSGeral1()->isVisible());
}

TEST_F(CadCPSMenuConta, termosDoMemorandoNoBotaoTermo)
{
    // TIPO decides what reaches the term menu: "Termo Geral" is listed and "Formulário" is not,
    // hence the single action expected.
    support::insertRow(db(), "MEMORANDO", {{"DESCRICAO", "Termo de Alta"}, {"TIPO", "Termo Geral"}});
    support::insertRow(db(), "MEMORANDO", {{"DESCRICAO", "Ficha X"}, {"TIPO", "Formulário"}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(atendimento());
    ASSERT_EQ(f.PopTermo()->actions().size(), 1);
    EXPECT_EQ(f.PopTermo()->actions().first()->text(), "Termo de Alta");
    int termos = 0;
    Ganchos_CadCPS().TermoResponsabilidade = [&](RegistroAtendimento&, bool) { ++termos; };
    // With a term in the menu the button shows that menu and must not call the
    // TermoResponsabilidade hook.
    f.BitBtn5Click();
    EXPECT_EQ(termos, 0);
    EXPECT_TRUE(f.PopTermo()->isVisible());
    f.PopTermo()->hide();
}

TEST_F(CadCPSMenuConta, semTermosOBotaoImprimeOTermoDeResponsabilidade)
{
    TCad_CPS& f = abreEm(atendimento());
    QList<bool> termos, urgencias;
    Ganchos_CadCPS().TermoResponsabilidade = [&](RegistroAtendimento& c, bool direto) {
        // The button has to be off while the term is printing and on again once the click returns.
        EXPECT_FALSE(static_cast<TCad_CPS&>(c).BitBtn5()->isEnabled());
        termos << direto;
    };
    Ganchos_CadCPS().RelUrgEmerg = [&](RegistroAtendimento&, bool direto) { urgencias << direto; };
    f.CheckBox6->setChecked(true);
    f.BitBtn5Click();
    EXPECT_TRUE(f.BitBtn5()->isEnabled());
    // CheckBox2 sends the click to RelUrgEmerg instead of the term. Two clicks therefore leave one
    // entry in each list, and both hooks receive true with CheckBox6 checked.
    f.CheckBox2()->setChecked(true);
    f.BitBtn5Click();
    EXPECT_EQ(termos, QList<bool>{true});
    EXPECT_EQ(urgencias, QList<bool>{true});
    // A failing term gives the button back.
    f.CheckBox2()->setChecked(false);
    Ganchos_CadCPS().TermoResponsabilidade = [](RegistroAtendimento&, bool) { throw std::runtime_error("falhou"); };
    // The exception reaches the caller, so the button must be enabled again on the way out and not
    // only after a normal return.
    EXPECT_THROW(f.BitBtn5Click(), std::runtime_error);
    EXPECT_TRUE(f.BitBtn5()->isEnabled());
}

}  // namespace
}  // namespace cadcpsmenucontatest
