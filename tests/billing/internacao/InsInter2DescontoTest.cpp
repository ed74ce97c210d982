// The discount of the "Descontos" page and the custody and protocol of a period.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "PeriodosFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace periodostest {
namespace {

// Drives the discount page and the custody and protocol buttons, then reads the outcome back from
// the tables. For a discount, the items are inserted first, abreInternacao opens the record, marca
// picks the kinds, and BotaoCalcular applies the percentage to the items that match. Boxes and
// inputs are queued before the click that raises them. ConfirmaUsuario and modal.answer stand in
// for the authentication and the user search.
const QString kSucesso = QStringLiteral("Calculo Efetuado com Sucesso");
const QString kMatMed = QStringLiteral("Deseja dá desconto em MatMed também");

class Desconto : public Periodos {
protected:
    // Ticks only the kinds whose letters are given.
    void marca(const QString& letras)
    {
        // Sets each row one way or the other, so earlier ticks do not survive. A row is matched by
        // the first character of its text, which therefore has to be the letter of the kind: "CZ"
        // ticks the rows starting with C or Z.
        for (int i = 0; i < form().ListaTipos->count(); ++i) {
            QListWidgetItem* item = form().ListaTipos->item(i);
            item->setCheckState(letras.contains(item->text().at(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }
    double valor(int inter3no)
    {
        // Reads the table and not the form's data set, so a value that was changed but not posted
        // would not pass.
        return db::scalar(db(), "SELECT VALOR FROM INTER3 WHERE INTER3NO = :N", {{"N", inter3no}}).toDouble();
    }
};

TEST_F(Desconto, tenPercentTurnsTwoHundredIntoOneHundredEightyAsStored)
{
    const int cps = internacao();
    // Ten percent of 200.00 is 20.00, which leaves 180.00 for the C item; the D item keeps its
    // 100.00.
    const int procedimento = itemDoTipo("30101010", "C", 200.00);
    const int diaria = itemDoTipo("60000001", "D", 100.00);
    abreInternacao(cps);
    marca("C");
    form().w_Percentual->setText("10");
    dialogs.expect(ui::Information, kSucesso);
    form().BotaoCalcular->click();

    EXPECT_DOUBLE_EQ(valor(procedimento), 180.00);
    EXPECT_DOUBLE_EQ(valor(diaria), 100.00);   // its kind was not ticked
}

TEST_F(Desconto, zeroPostsTheChosenItemsUnchangedAndReportsSuccess)
{
    const int cps = internacao();
    const int item = itemDoTipo("30101010", "C", 200.00);
    abreInternacao(cps);
    marca("CZ");
    // Zero counts as a valid percentage: the run goes through to the success box and 200.00 less
    // nothing is stored as 200.00.
    form().w_Percentual->setText("0");
    dialogs.expect(ui::Confirmation, kMatMed, ui::Button::No);
    dialogs.expect(ui::Information, kSucesso);
    form().BotaoCalcular->click();
    EXPECT_DOUBLE_EQ(valor(item), 200.00);
}

TEST_F(Desconto, noItemOfATickedKindWarns)
{
    const int cps = internacao();
    const int item = itemDoTipo("30101010", "C", 200.00);
    abreInternacao(cps);
    // The only item is of kind C, so ticking A and B selects nothing; the warning then comes in
    // place of the success box.
    marca("AB");
    form().w_Percentual->setText("10");
    dialogs.expect(ui::Warning, "Nenhum item encontrado para o filtro do desconto selecionado");
    form().BotaoCalcular->click();
    EXPECT_DOUBLE_EQ(valor(item), 200.00);
}

TEST_F(Desconto, aPercentageThatIsNoNumberChangesNothing)
{
    const int cps = internacao();
    const int item = itemDoTipo("30101010", "C", 200.00);
    abreInternacao(cps);
    form().w_Percentual->setText("dez");
    dialogs.expect(ui::Error, "'dez' não é um valor de ponto flutuante válido");
    // Called directly and not through the button, because an exception should not travel through a
    // Qt signal. The abort comes before a value is written.
    EXPECT_THROW(form().CalcularClick(), db::Abort);
    EXPECT_DOUBLE_EQ(valor(item), 200.00);
}

TEST_F(Periodos, custodyAppendsTheUserWhoAuthenticated)
{
    const int cps = internacao();
    const int chave = inter2().field(QStringLiteral("INTER2NO")).asInteger();
    // The hook is shared, so it is emptied again after the click. The number it returns is the
    // user that the custody row has to carry.
    ConfirmaUsuario() = [] { return 1; };
    form().PageControl1->setCurrentWidget(form().tsPosicao);
    dialogs.expect(ui::Information, "Documentos Assinados com Sucesso!");
    form().BotaoAssumir->click();
    ConfirmaUsuario() = {};

    EXPECT_EQ(support::countRows(db(), "POSSE", "INTER2NO = :N AND USUARIO = 1", {{"N", chave}}), 1);
    // The form's own list has to show the new row as well, so the table count alone is not enough.
    EXPECT_EQ(form().Posse->recordCount(), 1);
    EXPECT_EQ(form().Posse->field(QStringLiteral("USUARIO")).asInteger(), 1);
    EXPECT_FALSE(form().PanelBotoes->isVisibleTo(&form()));
    (void)cps;
}

TEST_F(Periodos, aFailedAuthenticationAppendsNoCustody)
{
    internacao();
    // Zero means nobody authenticated: no box is expected and POSSE stays empty.
    ConfirmaUsuario() = [] { return 0; };
    form().BotaoAssumir->click();
    ConfirmaUsuario() = {};
    EXPECT_EQ(support::countRows(db(), "POSSE"), 0);
}

TEST_F(Periodos, noToTheProtocolQuestionInsertsNothing)
{
    internacao();
    // With No the button stops at once; no description input is queued because none is asked for.
    dialogs.expect(ui::Confirmation, "Informar o responsável pelo tratamento da CPS?", ui::Button::No);
    form().BotaoIndicarResponsavel->click();
    EXPECT_EQ(support::countRows(db(), "CPS_ACOMP"), 0);
}

TEST_F(Periodos, confirmingTheProtocolStampsTheLoggedUser)
{
    const int cps = internacao();
    // The row starts without USUARIO2 and DATA, the two columns that the confirmation fills.
    support::insertRow(db(), "CPS_ACOMP", {{"CODIGOCPS", cps}, {"TRATAMENTO", 1}, {"DESCRICAO", "CONFERIR"},
                                           {"DATALANCAMENTO", dia(referencia())}}, "INDICE");
    // Loads the row into the form; it was inserted behind the form's back after the record was
    // created.
    form().MostraAcompanhamento();
    dialogs.expect(ui::Confirmation, "Deseja se tornar responsável pelo tratamento da CPS?", ui::Button::Yes);
    form().BotaoConfirmarProtocolo->click();
    EXPECT_EQ(db::scalar(db(), "SELECT USUARIO2 FROM CPS_ACOMP").toInt(), kUsuario);
    EXPECT_FALSE(db::scalar(db(), "SELECT DATA FROM CPS_ACOMP").isNull());
}

}  // namespace
}  // namespace periodostest

#include "data/consulta/xConsulta.h"

namespace periodostest {
namespace {

TEST_F(Periodos, theProtocolRegistersTheResponsibleUserAndTheDescription)
{
    const int cps = internacao();
    // Answers the user search: locate leaves the cursor on the wanted user, and returning 1
    // accepts it. The form then takes the responsible user from that row.
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_TRUE(c.Query1->locate(QStringLiteral("CODIGO"), kUsuario));
        return 1;
    });
    dialogs.expect(ui::Confirmation, "Informar o responsável pelo tratamento da CPS?", ui::Button::Yes);
    dialogs.expectInput(QStringLiteral("Informe a descrição"), QStringLiteral("Conferir diárias"));
    form().BotaoIndicarResponsavel->click();

    ASSERT_EQ(support::countRows(db(), "CPS_ACOMP", "CODIGOCPS = :C AND TRATAMENTO = 1", {{"C", cps}}), 1);
    // USUARIORESP is the user picked in the search and USUARIO the one logged in; here both are
    // kUsuario.
    EXPECT_EQ(db::scalar(db(), "SELECT USUARIORESP FROM CPS_ACOMP").toInt(), kUsuario);
    EXPECT_EQ(db::scalar(db(), "SELECT DESCRICAO FROM CPS_ACOMP").toString(), QString::fromUtf8("Conferir diárias"));
    EXPECT_EQ(db::scalar(db(), "SELECT USUARIO FROM CPS_ACOMP").toInt(), kUsuario);
    EXPECT_FALSE(db::scalar(db(), "SELECT USUARIORESPNOME FROM CPS_ACOMP").toString().isEmpty());
    EXPECT_EQ(form().Acompanhamento->recordCount(), 1);
}

}  // namespace
}  // namespace periodostest
