// The portes panel of a plan: the standard portes of an edition copied as fee values and
// as SADT values, and the plan's portes deleted.
#include "ConveniosFormFixture.h"
#include "billing/convenios/xDadosConvenios.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace conveniosformtest {
namespace {

// The prompt of the edition box, line breaks included. The tests use it to recognise the question.
const QString kEdicoes = QStringLiteral("2008, 2009, 2010, \n2012, 2013, 2014, 2015, \n2016");

class ConveniosPortes : public ConveniosMestreTest {
protected:
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}, {"TABCBHPM", 1}}; }
    // Edition 2008 has the portes 1A and 2A, and 2009 has only 3A, so a copy that ignored the
    // edition would show up as a 3A value.
    void preparaBanco() override
    {
        for (const auto& [porte, valor, ano] : {std::tuple{"1A", 10.0, 2008}, std::tuple{"2A", 20.0, 2008},
                                                std::tuple{"3A", 30.0, 2009}})
            support::insertRow(db(), "PORTE", {{"PORTE", porte}, {"VALOR", valor}, {"ANO", ano}});
    }
    // Fills only the fee value. VALORSADT stays null until the SADT copy writes it.
    void doPlano(const char* porte, double valor)
    {
        support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kPlano}, {"PORTE", porte}, {"VALOR", valor}});
    }
    // Null means either that the plan lacks the porte or that the column is empty, so the tests
    // also check the number of rows.
    QVariant doPorte(const char* porte, const char* coluna)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM CONVPORTE WHERE CONVENIO = :C AND PORTE = :P")
                                    .arg(QString::fromLatin1(coluna)),
                          {{"C", kPlano}, {"P", porte}});
    }
    int portes() { return support::countRows(db(), "CONVPORTE", "CONVENIO = :C", {{"C", kPlano}}); }
};

TEST_F(ConveniosPortes, theHonoraryCopyAddsOnlyTheEditionsPortesThePlanLacks)
{
    doPlano("2A", 99.0);
    abre(kPlano);
    // The second pass finds both portes already there and must add nothing, which the count of two
    // confirms.
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.expectInput(kEdicoes, QStringLiteral("2008"));
        form->CopiarPortesHonorarioClick();
        dialogs.verify();
    }
    EXPECT_EQ(portes(), 2);
    EXPECT_DOUBLE_EQ(doPorte("1A", "VALOR").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(doPorte("2A", "VALOR").toDouble(), 99.0);   // the plan's own value stays
    EXPECT_TRUE(doPorte("3A", "VALOR").isNull());                  // another edition
    EXPECT_EQ(DadosConvenios->ConvPorte->recordCount(), 2);        // the list reopened
}

TEST_F(ConveniosPortes, theSADTCopyChangesOnlyThePortesThePlanHas)
{
    doPlano("2A", 99.0);
    doPlano("3A", 50.0);
    abre(kPlano);
    dialogs.expectInput(kEdicoes, QStringLiteral("2008"));
    // This copy updates and does not insert: 2A gets 20.0 in VALORSADT beside its own 99.0, while
    // 1A, which is in the edition but not in the plan, is not created.
    form->CopiarPortesSADTClick();
    dialogs.verify();
    EXPECT_EQ(portes(), 2);
    EXPECT_DOUBLE_EQ(doPorte("2A", "VALORSADT").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(doPorte("2A", "VALOR").toDouble(), 99.0);
    EXPECT_TRUE(doPorte("3A", "VALORSADT").isNull());   // not in that edition
    EXPECT_TRUE(doPorte("1A", "VALOR").isNull());       // the plan lacks it: skipped
}

TEST_F(ConveniosPortes, theCopyIsRefusedOnABlockedPlanAndAnEmptyEditionDoesNothing)
{
    // A null recusa marks the case that must end quietly. Its tipo is then not used.
    const struct {
        const char* descricao;
        const char* situacao;
        const char* digitado;
        ui::MessageKind tipo;
        const char* recusa;
    } casos[] = {
        {"bloqueado", "B", "2008", ui::Error, "Situação do Convênio não Permite modificações"},
        {"texto", "N", "dois mil", ui::Warning, "'dois mil' não é um valor inteiro válido"},
        {"vazio", "N", "", ui::Information, nullptr},
    };
    for (const auto& c : casos) {
        // The state is set before the form opens, so that the form reads it with the plan.
        convenio({{"LIBERADO", c.situacao}}, kPlano);
        abre(kPlano);
        // The edition is asked for before the plan's state is checked, so the blocked case needs
        // an answer too.
        dialogs.expectInput(kEdicoes, QString::fromUtf8(c.digitado));
        if (c.recusa) {
            dialogs.expect(c.tipo, QString::fromUtf8(c.recusa));
            EXPECT_THROW(form->CopiarPortesHonorarioClick(), db::Abort) << c.descricao;
        } else {
            form->CopiarPortesHonorarioClick();
        }
        dialogs.verify();
        EXPECT_EQ(portes(), 0) << c.descricao;
        // Closes the form so that the next case opens a new one on the changed plan.
        form.reset();
    }
}

// The fixture's operator, with every right of the registry but the include one.
class ConveniosPortesOperador : public ConveniosPortes {
protected:
    // Calls the base set-up by name, passing over whatever the classes in between would run. That
    // keeps the operator as the user instead of the master.
    void SetUp() override { ConveniosFormTest::SetUp(); }
};

TEST_F(ConveniosPortesOperador, theHonoraryCopyNeedsTheIncludeRight)
{
    direitos("N", "S", "S");
    abre(kPlano);
    // The right is checked after the question, so the prompt comes first and the refusal second.
    dialogs.expectInput(kEdicoes, QStringLiteral("2008"));
    dialogs.expect(ui::Error, "Você não tem acesso para executar essa ação.");
    EXPECT_THROW(form->CopiarPortesHonorarioClick(), db::Abort);
    dialogs.verify();
    EXPECT_EQ(portes(), 0);
}

TEST_F(ConveniosPortes, deletingAsksAndRemovesEveryPorteOfThePlan)
{
    doPlano("1A", 10.0);
    doPlano("2A", 20.0);
    // The same porte in another plan shows whether the deletion is limited to the plan on screen.
    support::insertRow(db(), "CONVPORTE", {{"CONVENIO", 99}, {"PORTE", "1A"}, {"VALOR", 1.0}});
    abre(kPlano);
    // Answering No must leave both portes. The same click with Yes then removes them.
    dialogs.expect(ui::Warning, "Tem apagar todos os portes?", ui::Button::No);
    form->ApagarPortesClick();
    EXPECT_EQ(portes(), 2);
    dialogs.expect(ui::Warning, "Tem apagar todos os portes?", ui::Button::Yes);
    form->ApagarPortesClick();
    dialogs.verify();
    EXPECT_EQ(portes(), 0);
    EXPECT_EQ(support::countRows(db(), "CONVPORTE", "CONVENIO = 99"), 1);
}

}  // namespace
}  // namespace conveniosformtest
