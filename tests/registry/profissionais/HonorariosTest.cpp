// Tab "Honorário": the fee rules of a professional, their copies and their archives.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>

#include "ProfissionaisFixture.h"

namespace profissionaistest {
namespace {

class Honorarios : public ProfissionalTest {
protected:
    // Tests store their rules before calling this, since it opens the form and its datasets; rows
    // added later by SQL would not be in what the form has loaded. An ASSERT in here leaves only
    // this helper, not the test that called it.
    void abre()
    {
        linha("SERVICOS", {{"CODIGOSERV", 1}, {"A_NOME", "CONSULTA"}, {"A_CODAMB", "10101012"}});
        linha("SERVICOS", {{"CODIGOSERV", 2}, {"A_NOME", "ECG"}, {"A_CODAMB", "20101015"}});
        linha("SERVICOS", {{"CODIGOSERV", 3}, {"A_NOME", "CIRURGIA"}, {"A_CODAMB", "31005012"}});
        linha("MATMED", {{"CODIGOMM", 50}, {"A_NOME", "DIPIRONA"}});
        // Plans 2 and 3 exist but may not be used: LIBERADO is C for the cancelled one and B for
        // the suspended one. The field cases refer to them by these numbers.
        convenio({{"A_NOME", "CANCELADO"}, {"LIBERADO", "C"}}, 2);
        convenio({{"A_NOME", "SUSPENSO"}, {"LIBERADO", "B"}}, 3);
        medico(3, "ANA");
        medico(4, "BIA");
        // CAIO is inactive on purpose. He is the refused partner in the field cases, yet he still
        // receives rules when one is copied to everybody.
        medico(5, "CAIO", {{"ATIVO", "N"}});
        entraMestre();
        form().FormActivate();
        // The form opens on the last professional, which would be 5, so it is moved to ANA before
        // the fee tab is selected.
        form().PosicionaNoCodigo(3);
        form().PageControl1->setCurrentWidget(form().Tela2);
        ASSERT_TRUE(form().DefProf->active());
    }
    // The entries of mais are inserted last and replace defaults of the same name. With PERCENTUAL
    // 60, for example, the row gets 60 instead of 70 while PERCENTUAL1 stays at 80.
    void regra(int dono, const char* de, const char* ate, const QVariantMap& mais = {})
    {
        QVariantMap c{{"A_MEDICOS", dono}, {"A_CODAMB1", de}, {"A_CODAMB2", ate}, {"PERCENTUAL", 70}, {"PERCENTUAL1", 80},
                      {"CONVENIO", 0}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        linha("DEFPROF", c);
    }
    db::DataSet& r() { return *form().DefProf; }
    // This is the common beginning of the copy and restore questions. A test appends the source
    // and destination names, such as "ANA para BIA", to get the full text.
    const QString substitui = QStringLiteral(
        "Se o profissional de destino tiver alguma definição, esta será substituída.\rTem certeza que deseja copiar as "
        "definições de honorários\rde ");
};

// The kind of message counts only when there is a message; for an accepted value the test never
// reads it.
struct CasoCampo {
    const char* nome;
    const char* campo;
    int valor;
    ui::MessageKind tipo;
    const char* mensagem;   // null: accepted
};

class CamposRegra : public Honorarios, public ::testing::WithParamInterface<CasoCampo> {};

// A refusal has two parts: Abort is thrown from the assignment itself, and the field gets its
// earlier content back.
TEST_P(CamposRegra, aRuleFieldIsAcceptedOrRefused)
{
    const CasoCampo& c = GetParam();
    abre();
    r().append();
    // The earlier value is taken after append, so it includes whatever default the new row was
    // given.
    const QVariant antes = r().field(c.campo).value();
    if (!c.mensagem) {
        r().field(c.campo).setValue(c.valor);
        EXPECT_EQ(r().field(c.campo).asInteger(), c.valor);
        return;
    }
    dialogs.expect(c.tipo, QString::fromUtf8(c.mensagem));
    EXPECT_THROW(r().field(c.campo).setValue(c.valor), db::Abort);
    EXPECT_EQ(r().field(c.campo).value(), antes);
}

// The codes rest on the rows made in abre(): plans 2 and 3, active partner 4 and inactive partner
// 5. Codes 99 and 77 match nothing there. Zero is accepted in both fields although abre() creates
// no row with that number.
INSTANTIATE_TEST_SUITE_P(
    Regras, CamposRegra,
    ::testing::Values(
        CasoCampo{"planoZeroSemConferencia", "CONVENIO", 0, ui::Information, nullptr},
        CasoCampo{"planoExistente", "CONVENIO", 1, ui::Information, nullptr},
        CasoCampo{"planoInexistente", "CONVENIO", 99, ui::Error, "Convênio não cadastrado."},
        CasoCampo{"planoCancelado", "CONVENIO", 2, ui::Information,
                  "A Instituição não tem mais nenhum vinculo com o convênio selecionado"},
        CasoCampo{"planoSuspenso", "CONVENIO", 3, ui::Information,
                  "O atendimento pelo convênio selecionado está suspenso provisoriamente."},
        CasoCampo{"parceiroZero", "PARCEIRO", 0, ui::Information, nullptr},
        CasoCampo{"parceiroAtivo", "PARCEIRO", 4, ui::Information, nullptr},
        CasoCampo{"parceiroInexistente", "PARCEIRO", 77, ui::Error, "Profissional não Cadastrado"},
        CasoCampo{"parceiroInativo", "PARCEIRO", 5, ui::Error, "Profissional encontra-se Inativo, impossivel prosseguir"}),
    [](const auto& i) { return std::string(i.param.nome); });

// The fixed value of 150 excludes the percentages, so the 10 and the 5 entered before it become
// null, not zero.
TEST_F(Honorarios, aPartnerFixedValueClearsThePartnerPercentagesAndAnUnknownCodeOnlyWarns)
{
    abre();
    r().append();
    r().field("PARCEIROPERC").setValue(10);
    r().field("FILMEPARCEIRO").setValue(5);
    r().field("VALORPARCEIRO").setValue(QVariant::fromValue(util::Currency::fromDouble(150)));
    EXPECT_TRUE(r().field("PARCEIROPERC").isNull());
    EXPECT_TRUE(r().field("FILMEPARCEIRO").isNull());
    // The unknown procedure code is reported but kept: the assignment does not throw, and 99999999
    // remains in the field.
    dialogs.expect(ui::Warning, "Codigo não Cadastrado");
    r().field("A_CODAMB1").setValue("99999999");
    EXPECT_EQ(r().field("A_CODAMB1").asString(), "99999999");
    EXPECT_EQ(r().field("CO").asString(), "S");
    EXPECT_EQ(r().field("USER1").asInteger(), kMestre);
}

// The item must exist, so 51 is refused and 50 is taken, which also fills in its name. The final
// count shows that the row can still be posted after two refused assignments.
TEST_F(Honorarios, materialRulesCheckTheItemAndKeepEightCharactersOfAPickedCode)
{
    abre();
    db::DataSet& mm = *form().DefProfMM;
    ASSERT_TRUE(mm.active());
    mm.append();
    EXPECT_EQ(mm.field("PERCENTUAL").asFloat(), 0.0);
    dialogs.expect(ui::Error, "Item de Mat/Med. não Cadastrado!");
    EXPECT_THROW(mm.field("CODIGOMM").setValue(51), db::Abort);
    mm.field("CODIGOMM").setValue(50);
    EXPECT_EQ(mm.field("NOMEMM").asString(), "DIPIRONA");
    // The code goes in through setText, the way display text enters a field, with a description
    // after it. Only the first eight characters are kept, so "72140011 Medicamento" becomes
    // 72140011.
    mm.field("A_CODAMB1").setText("72140011 Medicamento");
    EXPECT_EQ(mm.field("A_CODAMB1").asString(), "72140011");
    // This warning does refuse the value, while the warning for an unknown procedure code does
    // not. The kind of message therefore says nothing about whether Abort follows.
    dialogs.expect(ui::Warning, "Unidade de Negocio não Cadastrada");
    EXPECT_THROW(mm.field("UNIDADENEGOCIO").setValue(9), db::Abort);
    mm.post();
    EXPECT_EQ(conta("DEFPROFMM", "A_MEDICOS = 3 AND CODIGOMM = 50 AND A_CODAMB1 = '72140011'"), 1);
}

// No rule exists and none is appended here, so the call itself has to start the insert. Of the
// catalogue codes 10101012, 20101015 and 31005012, the first and the last become the two ends of
// the range.
TEST_F(Honorarios, spaceInTheRangeOfAnEmptyRuleGivesTheCataloguesLowestAndHighestCode)
{
    abre();
    form().EspacoNoCodigo(true);
    form().EspacoNoCodigo(false);
    EXPECT_EQ(r().state(), db::State::Insert);
    EXPECT_EQ(r().field("A_CODAMB1").asString(), "10101012");
    EXPECT_EQ(r().field("A_CODAMB2").asString(), "31005012");
}

// ANA has two procedure rules and one material rule. BIA starts with one of each, marked 99999999
// and 99 percent, which must disappear, and with one row in three further tables, which must
// survive.
TEST_F(Honorarios, theCopyReplacesTheDestinationsProcedureAndMaterialRulesOnly)
{
    regra(3, "10101012", "10101012", {{"PERCENTUAL", 60}});
    regra(3, "20101015", "31005012");
    linha("DEFPROFMM", {{"A_MEDICOS", 3}, {"CODIGOMM", 50}, {"PERCENTUAL", 10}});
    regra(4, "99999999", "99999999");
    linha("DEFPROFMM", {{"A_MEDICOS", 4}, {"CODIGOMM", 50}, {"PERCENTUAL", 99}});
    linha("DEFPROFDESCONTO", {{"A_MEDICOS", 4}, {"DATA", QDateTime(QDate(2026, 1, 1), QTime())}, {"DESCRICAO", "ALUGUEL"}});
    linha("DEFPROFRATEIO", {{"A_MEDICOS", 4}, {"DATAINICIO", QDateTime(QDate(2026, 1, 1), QTime())},
                            {"DATAFINAL", QDateTime(QDate(2026, 12, 31), QTime())}});
    linha("DEFPROFSOL", {{"A_MEDICOS", 4}, {"INICIO", QDateTime(QDate(2026, 1, 1), QTime())},
                         {"FINAL", QDateTime(QDate(2026, 12, 31), QTime())}, {"PORCENTAGEM", 5},
                         {"CODIGOAMB1", "1"}, {"CODIGOAMB2", "2"}});
    abre();
    // Copying ANA to herself stops at a warning. Going on would be destructive, since the copy
    // first deletes the destination's rules, which here are also the source.
    dialogs.expect(ui::Warning, "Impossível copiar definição para o mesmo Profissional");
    form().ProcessaClick(3);
    dialogs.expect(ui::Warning, substitui + "ANA para BIA", ui::Button::Yes);
    dialogs.expect(ui::Information, "Cópia Realizada com Sucesso");
    form().ProcessaClick(4);
    // Exactly two rows means that the old rule was replaced and not added to; with it the count
    // would be three.
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 4"), 2);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 4 AND A_CODAMB1 = '10101012' AND PERCENTUAL = 60"), 1);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 4 AND A_CODAMB1 = '99999999'"), 0);
    EXPECT_EQ(conta("DEFPROFMM", "A_MEDICOS = 4 AND PERCENTUAL = 10"), 1);
    EXPECT_EQ(conta("DEFPROFMM", "A_MEDICOS = 4"), 1);
    EXPECT_EQ(conta("DEFPROFDESCONTO", "A_MEDICOS = 4"), 1);
    EXPECT_EQ(conta("DEFPROFRATEIO", "A_MEDICOS = 4"), 1);
    EXPECT_EQ(conta("DEFPROFSOL", "A_MEDICOS = 4"), 1);
    // The source keeps its two rules, so this is a copy and not a move.
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 3"), 2);
}

TEST_F(Honorarios, aCopyThatFailsAfterTheDeleteLeavesTheDestinationAsItWas)
{
    regra(3, "10101012", "10101012");
    regra(4, "99999999", "99999999");
    // A statement of the copy fails after the destination's rules were deleted.
    db::exec(db(), "CREATE EXCEPTION FALHA_TESTE 'falha de teste'");
    // The exception is committed before the trigger that names it is created.
    db().defaultTransaction().commitRetaining();
    db::exec(db(), "CREATE TRIGGER DEFPROFMM_FALHA FOR DEFPROFMM BEFORE DELETE AS BEGIN "
                   "IF (OLD.A_MEDICOS = 4) THEN EXCEPTION FALHA_TESTE; END");
    db().defaultTransaction().commitRetaining();
    // The trigger runs once for each deleted row, so professional 4 needs a material rule. Without
    // one the delete would touch nothing, the trigger would stay silent and the copy would
    // succeed.
    linha("DEFPROFMM", {{"A_MEDICOS", 4}, {"CODIGOMM", 50}, {"PERCENTUAL", 99}});
    abre();
    dialogs.expect(ui::Warning, substitui + "ANA para BIA", ui::Button::Yes);
    EXPECT_ANY_THROW(form().ProcessaClick(4));
    // Finding the old rule again shows that its delete was undone, and the count of one shows that
    // no copied rule was left beside it. The delete and the copy must therefore stay in one unit
    // of work.
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 4 AND A_CODAMB1 = '99999999'"), 1);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 4"), 1);
}

TEST_F(Honorarios, oneRuleCopiedToAllTwiceAndTheDuplicatesRemoved)
{
    regra(3, "10101012", "20101015", {{"PERCENTUAL", 60}});
    abre();
    // The copy takes the selected rule, and with a single row there is no doubt which one that is.
    ASSERT_EQ(r().recordCount(), 1);
    // The copy does not look for an equal rule at the destination, so two rounds leave two rows
    // each for 4 and 5. The source professional is skipped and keeps one.
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.expect(ui::Warning,
                       "Tem certeza que deseja copiar o item selecionado da def. honorário desse médico\rpara os "
                       "demais médicos?",
                       ui::Button::Yes);
        dialogs.expect(ui::Information, "Cópia realizada com sucesso");
        form().CopiaItemParaTodos();
    }
    for (int outro : {4, 5})
        EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = :M AND A_CODAMB1 = '10101012'", {{"M", outro}}), 2) << outro;
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 3"), 1);

    // The newer copy gets a different percentage to show that PERCENTUAL does not take part in the
    // comparison. The two rows still count as duplicates, and the one with the lower INDICE, at 60
    // percent, is the one kept.
    db::exec(db(), "UPDATE DEFPROF SET PERCENTUAL = 33 WHERE INDICE = (SELECT MAX(INDICE) FROM DEFPROF WHERE A_MEDICOS = 4)");
    db().defaultTransaction().commitRetaining();
    form().PosicionaNoCodigo(4);
    dialogs.expect(ui::Information, "Termino de Conferência");
    form().ExcluirDuplicados();
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 4"), 1);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 4 AND PERCENTUAL = 60"), 1);
    // The cleaning is limited to the professional the form stands on, so the pair belonging to 5
    // is untouched.
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 5"), 2);
}

TEST_F(Honorarios, anArchiveIsRestoredAsItWasAndNeverBecomesAProfessionalsRules)
{
    regra(3, "10101012", "10101012", {{"PERCENTUAL", 60}});
    regra(3, "20101015", "31005012", {{"PERCENTUAL", 40}});
    linha("DEFPROFMM", {{"A_MEDICOS", 3}, {"CODIGOMM", 50}, {"PERCENTUAL", 10}});
    abre();
    // The next archive's key equals professional 4's code.
    db::exec(db(), "ALTER SEQUENCE GEN_DEFPROFMED RESTART WITH 3");
    db().defaultTransaction().commitRetaining();
    dialogs.expectInput("Descrição", QStringLiteral("TABELA 2026"));
    form().ArquivarClick();
    const int arquivo = form().DefProfMed->field("INDICE").asInteger();
    // The sequence was restarted at 3 and the archive got 4, the code of BIA. The assertion makes
    // sure that the clash this test is about really occurs.
    ASSERT_EQ(arquivo, 4);
    // Archived rules live in the same tables as the live ones, so the archive's plain key must not
    // serve as their owner. Stored under 4 they would become BIA's rules; DonoDoArquivo gives the
    // owner number to use instead.
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 4"), 0);
    EXPECT_EQ(conta("DEFPROFMM", "A_MEDICOS = 4"), 0);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = :A", {{"A", TCad_Medicos::DonoDoArquivo(arquivo)}}), 2);

    // ANA's own rules are removed and a marker rule is put in their place. What she has after the
    // restore can then come only from the archive, and the marker must be gone.
    db::exec(db(), "DELETE FROM DEFPROF WHERE A_MEDICOS = 3");
    db::exec(db(), "DELETE FROM DEFPROFMM WHERE A_MEDICOS = 3");
    regra(3, "99999999", "99999999");
    dialogs.expect(ui::Warning, substitui + "TABELA 2026 para ANA", ui::Button::Yes);
    dialogs.expect(ui::Information, "Restauração Realizada com sucesso");
    form().RestaurarClick(arquivo);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 3"), 2);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 3 AND A_CODAMB1 = '10101012' AND PERCENTUAL = 60"), 1);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 3 AND A_CODAMB1 = '20101015' AND A_CODAMB2 = '31005012' AND PERCENTUAL = 40"), 1);
    EXPECT_EQ(conta("DEFPROFMM", "A_MEDICOS = 3 AND CODIGOMM = 50"), 1);
    // The form's dataset shows the two restored rules without being reopened by the test.
    EXPECT_EQ(r().recordCount(), 2);

    dialogs.expect(ui::Warning, "Deseja apagar o arquivo de definição médica", ui::Button::Yes);
    form().ApagaArquivoClick(arquivo);
    // Deleting an archive has to clear its heading and the rules stored under it. Archived rules
    // are looked for under negative owner numbers, so a remainder in either table would show up
    // here.
    EXPECT_EQ(conta("DEFPROFMED"), 0);
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS < 0"), 0);
    EXPECT_EQ(conta("DEFPROFMM", "A_MEDICOS < 0"), 0);
}

// The three rules end yesterday, end today and have no end date. Only the first is hidden, which
// makes the end date itself still valid and an empty one unlimited.
TEST_F(Honorarios, notExpiredHidesARuleThatEndedYesterdayAndKeepsItStored)
{
    regra(3, "10101012", "10101012", {{"VENCIMENTO", QDateTime(QDate::currentDate().addDays(-1), QTime())}});
    regra(3, "20101015", "20101015", {{"VENCIMENTO", QDateTime(QDate::currentDate(), QTime())}});
    regra(3, "31005012", "31005012");
    abre();
    EXPECT_EQ(r().recordCount(), 3);
    form().TodosNaoVencidos->setChecked(true);
    EXPECT_EQ(r().recordCount(), 2);
    EXPECT_FALSE(r().locate("A_CODAMB1", "10101012"));
    // The box only filters what the dataset shows: the table keeps three rows, and clearing the
    // box brings the hidden one back.
    EXPECT_EQ(conta("DEFPROF", "A_MEDICOS = 3"), 3);
    form().TodosNaoVencidos->setChecked(false);
    EXPECT_EQ(r().recordCount(), 3);
}

}  // namespace
}  // namespace profissionaistest
