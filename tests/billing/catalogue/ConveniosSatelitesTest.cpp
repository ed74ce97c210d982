// The lists of a plan in the registry: releasing every specialty, the order of the
// specialties, the stamps and checks of the form's own lists, the services copy and the
// guide-number row that follows the plan.
#include <QDateTime>
#include <QTabWidget>

#include "ConveniosFormFixture.h"
#include "billing/convenios/xDadosConvenios.h"
#include "fixtures/Rows.h"
#include "platform/ui/DBGrid.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace conveniosformtest {
namespace {

// Drives the lists of a plan's form against the test database and reads the stored rows back with
// SQL. A test inserts its rows first, opens the plan with abre, brings a page into view with
// mostra and then calls the form's handlers. The page has to be shown before a list is read,
// because the lists open and close with their pages. Expected dialogs are queued before the call
// that raises them, and a refusal also surfaces as db::Abort. ConveniosCopiaSemDireito stands
// apart because it needs a user with fewer rights than the one signed in here.
class ConveniosSatelites : public ConveniosFormTest {
protected:
    // The base set-up comes first. The tests of this class later expect kMestre in the user
    // stamps, which rests on the sign-in done here.
    void SetUp() override
    {
        ConveniosFormTest::SetUp();
        entraMestre();
        novosPlanosDepoisDoFixture();
    }
    // The codes and the names sort differently on purpose: by name the order is 0001, 0003, 0002.
    // The sorting test can therefore tell a descending name (0002 first) from a descending code
    // (0003 first).
    void preparaBanco() override
    {
        for (const auto& [codigo, nome] : {std::pair{"0001", "CARDIOLOGIA"}, std::pair{"0002", "PEDIATRIA"},
                                           std::pair{"0003", "ORTOPEDIA"}})
            support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", codigo}, {"NOME", nome}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 55}, {"A_NOME", "DRA. ANA"}});
    }
    // "N" is a situation that lets the lists be changed. Tests that need a refusal overwrite it
    // with convenio before opening the form.
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}}; }
    // The registry on the page `pagina` of "Atendimento" (or of another page control).
    void mostra(QWidget* pagina)
    {
        // QTabWidget keeps its pages inside an internal stack, so the tab control is the
        // grandparent of a page, not its parent. The walk goes on up to the window, so a page
        // nested in several tab controls has each enclosing page selected too. The indexOf check
        // skips widgets that sit at that depth without being pages.
        for (QWidget* w = pagina; w; w = w->parentWidget())
            if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (abas->indexOf(w) >= 0)
                    abas->setCurrentWidget(w);
    }
    // Counts the rows one plan owns in the given table. The plan is a bound parameter, while the
    // table name goes in as text.
    int linhas(const char* tabela, int convenio = kPlano)
    {
        return support::countRows(db(), QString::fromLatin1(tabela), "CONVENIO = :C", {{"C", convenio}});
    }
};

TEST_F(ConveniosSatelites, releasingEverySpecialtyTwiceAddsNothingTheSecondTime)
{
    // One of the three specialties is already linked, so the first release has to add just 0001
    // and 0003 and report 2.
    support::insertRow(db(), "ESPECCONVENIO", {{"CONVENIO", kPlano}, {"ESPECIALIDADE", "0002"}});
    abre(kPlano);
    mostra(form->TabEspecialidades);
    EXPECT_TRUE(DadosConvenios->EspecialidadeC->active());
    dialogs.expect(ui::Information, "Foram adicionada(s) 2 especialidade(s)");
    form->LiberarEspecialidadesClick();
    EXPECT_EQ(linhas("ESPECCONVENIO"), 3);
    // Nothing is missing by now, so the second release gives another message instead of a count of
    // 0, and the table stays at three rows.
    dialogs.expect(ui::Information, "Não foram adicionadas especialidades Novas");
    form->LiberarEspecialidadesClick();
    EXPECT_EQ(linhas("ESPECCONVENIO"), 3);
}

TEST_F(ConveniosSatelites, aBlockedPlanCannotReleaseSpecialties)
{
    // The situation is changed before abre, so that the form loads the plan as blocked.
    convenio({{"LIBERADO", "B"}});
    abre(kPlano);
    dialogs.expect(ui::Information, "Situação do Convênio não Permite modificações nas especialidades");
    EXPECT_THROW(form->LiberarEspecialidadesClick(), db::Abort);
    // The plan had no specialty, so zero rows shows the refusal came before anything was written.
    EXPECT_EQ(linhas("ESPECCONVENIO"), 0);
}

TEST_F(ConveniosSatelites, theSameSpecialtiesColumnSortsDescendingThenAscending)
{
    for (const char* e : {"0001", "0002", "0003"})
        support::insertRow(db(), "ESPECCONVENIO", {{"CONVENIO", kPlano}, {"ESPECIALIDADE", e}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    mostra(form->TabEspecialidades);
    db::DataSet& ds = *DadosConvenios->EspecialidadeC;
    // Goes back to the first record on each call, so the result reflects the order left by the
    // latest title click. The reference ds is taken once, which relies on the handler reordering
    // that same data set.
    const auto primeiro = [&ds] {
        ds.first();
        return ds.field(QStringLiteral("ESPECIALIDADE")).asString();
    };
    // ColunaOrdem and OrdemAscendente are static members, so they do not belong to one form
    // instance. The clicks below count from this starting column: a different one would shift each
    // expected direction.
    EXPECT_EQ(TCad_Convenios::ColunaOrdem, "E.NOME");   // the page starts on the name
    form->EspecialidadesTitleClick(1);                  // the name again: descending
    EXPECT_EQ(primeiro(), "0002");
    form->EspecialidadesTitleClick(1);
    EXPECT_EQ(primeiro(), "0001");
    form->EspecialidadesTitleClick(1);
    EXPECT_EQ(primeiro(), "0002");
    // 0001 rules out a descending order carried over from the last click: by code 0003 would lead,
    // and by name 0002.
    form->EspecialidadesTitleClick(0);                  // another column: ascending
    EXPECT_EQ(primeiro(), "0001");
    EXPECT_TRUE(TCad_Convenios::OrdemAscendente);
}

TEST_F(ConveniosSatelites, thePlansTitlesOrderAscendingEveryTime)
{
    // The two orders differ: by code A, B, C and by description B, C, A. A click that sorted by
    // the wrong column would show.
    const std::pair<const char*, const char*> planos[] = {{"B", "PLANO 1"}, {"C", "PLANO 2"}, {"A", "PLANO 3"}};
    for (const auto& [codplano, descricao] : planos)
        support::insertRow(db(), "CONVPLANO", {{"CONVENIO", kPlano}, {"CODPLANO", codplano}, {"DESCRICAO", descricao}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    mostra(form->TabPlanos);
    db::DataSet& ds = *DadosConvenios->ConvPlano;
    ASSERT_TRUE(ds.active());
    const auto ordem = [&ds] {
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.field(QStringLiteral("CODPLANO")).asString();
        return r;
    };
    // The handler takes a column index, so the columns are looked up by field name and the test
    // does not depend on how the grid is laid out. A column that is not found leaves -1, and the
    // assertions stop the test before that index reaches the handler.
    int plano = -1, descricao = -1;
    for (int i = 0; i < int(form->GridPlanos->columns().size()); ++i) {
        const QString campo = form->GridPlanos->columns()[size_t(i)]->fieldName;
        if (campo == QLatin1String("CODPLANO"))
            plano = i;
        if (campo == QLatin1String("DESCRICAO"))
            descricao = i;
    }
    ASSERT_GE(plano, 0);
    ASSERT_GE(descricao, 0);
    for (int vez = 0; vez < 2; ++vez) {   // a second click keeps the order ascending
        form->PlanosTitleClick(plano);
        EXPECT_EQ(ordem(), QStringList({"A", "B", "C"}));
    }
    // The code order left by the previous clicks must be replaced, not refined: B now leads
    // because its description is PLANO 1.
    form->PlanosTitleClick(descricao);
    EXPECT_EQ(ordem(), QStringList({"B", "C", "A"}));
}

TEST_F(ConveniosSatelites, listsOpenOnlyWhileTheirPageShows)
{
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    mostra(form->TabFisioterapia);
    EXPECT_TRUE(form->FisioterapiaConv->active());
    EXPECT_FALSE(form->MedicoResp->active());
    // Moving to a sibling page has to close the list of the page left behind as well as open the
    // new one.
    mostra(form->TabRestricao);
    EXPECT_FALSE(form->FisioterapiaConv->active());
    EXPECT_TRUE(form->MedicoResp->active());
    // TabRestricao is still the chosen page of its own tab control here. The list must close
    // because the outer page that holds it is hidden.
    form->PageControl1->setCurrentWidget(form->TabFaturamento);
    EXPECT_FALSE(form->MedicoResp->active());
}

TEST_F(ConveniosSatelites, physiotherapyStampsCarryTheDateOnlyAndSusBlocksStartWithNo)
{
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    mostra(form->TabFisioterapia);
    form->FisioterapiaConv->append();
    // Just the code is filled in. The plan, the user and the date checked below must come from the
    // form's own handling of the new row.
    form->FisioterapiaConv->field("CODIGOAMB").setValue(QStringLiteral("20103018"));
    form->FisioterapiaConv->post();
    const QDateTime carimbo = db::scalar(db(), QStringLiteral("SELECT DATAUSER1 FROM FISIOTERAPIACONV")).toDateTime();
    // The comparison is with midnight of today, so a stamp that kept the time of day would fail.
    EXPECT_EQ(carimbo, QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT CONVENIO FROM FISIOTERAPIACONV")).toInt(), kPlano);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT USER1 FROM FISIOTERAPIACONV")).toInt(), kMestre);

    // The plan is changed and then opened again, since the form already on screen loaded it
    // without FROMCONVENIO.
    convenio({{"FROMCONVENIO", 10}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    mostra(form->TabBloqueio);
    // A fatal assertion, because the appends and field reads below make no sense on a closed list.
    ASSERT_TRUE(form->ConvServSUS->active());
    form->ConvServSUS->append();
    // The three flags are read straight after append, before anything is typed, so the "N" is a
    // default of the new row and not something added on post.
    for (const char* c : {"BPA_I", "BPA_C", "AIH"})
        EXPECT_EQ(form->ConvServSUS->field(c).asString(), "N") << c;
    form->ConvServSUS->field("PROCEDIMENTO").setValue(QStringLiteral("0301010072"));
    // setText goes through the field's display text, as typing would: "Sim" is what the user sees
    // and "S" is what must reach the table.
    form->ConvServSUS->field("AIH").setText(QStringLiteral("Sim"));
    form->ConvServSUS->post();
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT AIH FROM CONVSERVSUS")).toString(), "S");
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT USERID FROM CONVSERVSUS")).toString(), "1");
}

TEST_F(ConveniosSatelites, anUnknownProfessionalIsRefusedInRestrictionsAndOnlyWarnedInPrices)
{
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    mostra(form->TabRestricao);
    form->MedicoResp->append();
    dialogs.expect(ui::Error, "Profissional não Cadastrado");
    // In the restrictions the check runs on assignment, so setValue itself throws and there is no
    // need to post. The insert stays open, and the next line assigns a registered professional to
    // the same row.
    EXPECT_THROW(form->MedicoResp->field("A_MEDICOS").setValue(99), db::Abort);
    form->MedicoResp->field("A_MEDICOS").setValue(55);
    EXPECT_EQ(form->MedicoResp->field("A_NOME").asString(), "DRA. ANA");
    // Drops the pending insert before the page changes, so the switch does not meet a half-filled
    // row.
    form->MedicoResp->cancel();

    mostra(form->TabPrecoProf);
    form->PrecoMed->append();
    dialogs.expect(ui::Warning, "Profissional não Cadastrado");
    // The price list accepts the same unknown code: the warning is shown, nothing is thrown and 99
    // stays in the field. It is replaced by 55 before the post below.
    form->PrecoMed->field("A_MEDICOS").setValue(99);
    EXPECT_EQ(form->PrecoMed->field("A_MEDICOS").asInteger(), 99);
    form->PrecoMed->field("A_MEDICOS").setValue(55);
    EXPECT_EQ(form->PrecoMed->field("A_NOME").asString(), "DRA. ANA");
    form->PrecoMed->post();
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT USER1 FROM PRECOMEDICOCONV")).toInt(), kMestre);
}

// One attempt at the copy. situacaoOrigem is written to plan 20 before the form opens, even when
// the code typed is another one, and linhasDepois counts the rules of the target plan, kPlano,
// after the attempt, refused or not.
struct CasoCopia {
    const char* descricao;
    const char* digitado;
    const char* situacaoOrigem;
    const char* recusa;   // empty: copied
    int linhasDepois;
};

TEST_F(ConveniosSatelites, theServicesCopyIsGuardedAndSkipsTheRulesThePlanHas)
{
    convenio({{"A_NOME", "ORIGEM"}}, 20);
    // Writes a rule whose range starts and ends on the same code, with a note that the last check
    // looks for in the copied row.
    const auto regra = [this](int convenio, const char* inicial, const char* nome) {
        support::insertRow(db(), "SERVCONVENIO", {{"CONVENIO", convenio}, {"CODIGOAMB1", inicial}, {"CODIGOAMB2", inicial},
                                                  {"SERVICO", nome}, {"AUTORIZA", "S"}, {"OBSERVACAO", "nota"}});
    };
    regra(20, "10101012", "CONSULTA");
    regra(20, "40301010", "EXAMES");
    // It has the same code as a rule of plan 20 but another name. The copy must still skip it, so
    // the target goes from 1 row to 2 and not to 3.
    regra(kPlano, "10101012", "CONSULTA JA TEM");
    // The order matters because the rows persist between cases: the refusals run while the target
    // has 1 rule, "copia" raises it to 2, and "de novo" must find nothing left to add.
    const CasoCopia casos[] = {
        {"mesmo plano", "10", "N", "Atenção! Não é possivel realizar copia para o mesmo Convênio", 1},
        {"plano inexistente", "77", "N", "Registro não Encontrado!", 1},
        {"texto", "abc", "N", "'abc' não é um valor inteiro válido", 1},
        {"origem bloqueada", "20", "B", "Situação do Convênio não Permite modificações", 1},
        {"copia", "20", "N", "", 2},
        {"de novo", "20", "N", "", 2},
    };
    for (const CasoCopia& c : casos) {
        // Rewritten on each round, so the block set by "origem bloqueada" is lifted again for the
        // copies that follow.
        convenio({{"LIBERADO", c.situacaoOrigem}}, 20);
        abre(kPlano);
        dialogs.expectInput("Cód. Convênio", QString::fromLatin1(c.digitado));
        if (*c.recusa) {
            // The kind of dialog follows from how the message begins. The prefixes stop before the
            // first accented letter, so the byte comparison involves plain ASCII only.
            dialogs.expect(QByteArray(c.recusa).startsWith("Situa") || QByteArray(c.recusa).startsWith("Voc")
                               ? ui::Error
                               : ui::Warning,
                           QString::fromUtf8(c.recusa));
            EXPECT_THROW(form->CopiarServicosClick(), db::Abort) << c.descricao;
        } else {
            form->CopiarServicosClick();
        }
        EXPECT_EQ(linhas("SERVCONVENIO"), c.linhasDepois) << c.descricao;
        // Destroys the form before the next round changes plan 20 and opens a new one.
        form.reset();
    }
    // 40301010 came from plan 20, so its note shows that the copy carries more than the codes and
    // the name.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT OBSERVACAO FROM SERVCONVENIO WHERE CONVENIO = 10 AND "
                                              "CODIGOAMB1 = '40301010'"))
                  .toString(),
              "nota");
}

// Derives straight from the base fixture so that the sign-in of ConveniosSatelites does not run,
// and the test sets the rights itself.
class ConveniosCopiaSemDireito : public ConveniosFormTest {
protected:
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}}; }
};

TEST_F(ConveniosCopiaSemDireito, aUserWithoutTheIncludeRightCopiesNothing)
{
    direitos("N", "S", "N");
    // The source plan exists, is not blocked and has a rule to copy. The missing right is then the
    // one reason left for an empty target.
    convenio({{"A_NOME", "ORIGEM"}, {"LIBERADO", "N"}}, 20);
    support::insertRow(db(), "SERVCONVENIO", {{"CONVENIO", 20}, {"CODIGOAMB1", "10101012"}, {"SERVICO", "CONSULTA"}});
    abre(kPlano);
    dialogs.expectInput("Cód. Convênio", QStringLiteral("20"));
    dialogs.expect(ui::Error, "Você não tem acesso para executar essa ação.");
    EXPECT_THROW(form->CopiarServicosClick(), db::Abort);
    EXPECT_EQ(support::countRows(db(), "SERVCONVENIO", "CONVENIO = 10"), 0);
}

TEST_F(ConveniosSatelites, aServicesNoteIsClearedOnlyWhileThePlanIsEdited)
{
    support::insertRow(db(), "SERVCONVENIO", {{"CONVENIO", kPlano}, {"CODIGOAMB1", "10101012"}, {"CODIGOAMB2", "10101012"},
                                              {"SERVICO", "CONSULTA"}, {"OBSERVACAO", "nota"}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    mostra(form->TabServicos);
    // Opening the plan just shows it; the button becomes available once ActAlterarExecute puts the
    // plan in edit.
    EXPECT_FALSE(form->LimparObservacao->isEnabled());
    form->ActAlterarExecute();
    EXPECT_TRUE(form->LimparObservacao->isEnabled());
    dialogs.expect(ui::Confirmation, "Deseja limpar a Observação do Serviço CONSULTA", ui::Button::Yes);
    form->LimparObservacaoClick();
    // The plan has not been saved at this point, yet the query already sees the change: the note
    // is cleared by the click itself. It becomes null, not an empty text.
    EXPECT_TRUE(db::scalar(db(), QStringLiteral("SELECT OBSERVACAO FROM SERVCONVENIO")).isNull());
}

TEST_F(ConveniosSatelites, theGuideNumbersAreStoredWithThePlanAndCancelledWithIt)
{
    abre();
    form->ActIncluirExecute();
    // Including a plan must open an insert on the guide numbers too, otherwise the two assignments
    // below would have no row to go to.
    ASSERT_EQ(form->NumeraGuia->state(), db::State::Insert);
    plano("A_NOME").setValue(QStringLiteral("COM GUIAS"));
    form->NumeraGuia->field("CONSULTA").setValue(1000);
    form->NumeraGuia->field("FIM_CONSULTA").setValue(1999);
    form->ActGravarExecute();
    // Read after the save, so that the guide row is looked up under the code the new plan ended up
    // with.
    const int codigo = form->CodigoAtual();
    EXPECT_EQ(support::countRows(db(), "NUMERAGUIA", "CONVENIO = :C AND CONSULTA = 1000 AND FIM_CONSULTA = 1999",
                                 {{"C", codigo}}),
              1);
    EXPECT_EQ(form->NumeraGuia->state(), db::State::Browse);

    form->ActAlterarExecute();
    ASSERT_EQ(form->NumeraGuia->state(), db::State::Edit);
    form->NumeraGuia->field("SADT").setValue(5);
    // Cancelling asks twice, with different kinds of dialog, and both need a Yes before the edit
    // is dropped.
    dialogs.expect(ui::Warning, "Tem certeza que deseja cancelar as mudanças no registro?", ui::Button::Yes);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    form->ActCancelarExecute();
    EXPECT_EQ(form->NumeraGuia->state(), db::State::Browse);
    // SADT was not filled in at the first save, so null means that the 5 typed before the cancel
    // did not reach the table.
    EXPECT_TRUE(db::scalar(db(), QStringLiteral("SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = :C"), {{"C", codigo}}).isNull());

    form->ActAlterarExecute();
    form->NumeraGuia->field("SADT").setValue(7);
    form->ActGravarExecute();
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = :C"), {{"C", codigo}}).toInt(), 7);
    // Two saves leave one row in the whole table: the second updated the plan's guide row instead
    // of adding another.
    EXPECT_EQ(support::countRows(db(), "NUMERAGUIA"), 1);
}

}  // namespace
}  // namespace conveniosformtest
