// Saving, deleting and cancelling a health plan in the registry: the TISS table check, the
// defaults by plan type, the key of a new plan and the refusal of a plan in use.
#include <QDateTime>
#include <QLineEdit>

#include "ConveniosFormFixture.h"
#include "billing/catalogue/plans/xConveniosPadroes.h"
#include "billing/catalogue/plans/xConveniosTiss.h"
#include "core/catalogo/xCatalogoParametros.h"
#include "fixtures/Rows.h"
#include "platform/ui/DBRadioGroup.h"
#include <QAbstractButton>
#include <QRadioButton>
#include <QUrl>
#include "platform/db/EngineError.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace conveniosformtest {
namespace {

// Saves run as the master user, and the key sequence is moved past the fixture's plan; otherwise
// an inserted plan could draw a key that is already stored.
class ConveniosGravar : public ConveniosFormTest {
protected:
    void SetUp() override
    {
        ConveniosFormTest::SetUp();
        entraMestre();
        novosPlanosDepoisDoFixture();
    }

    // A new plan typed into the form: its name, type and the test's columns; then saved.
    int novoPlano(const QString& nome, int tipo, const QVariantMap& colunas = {})
    {
        // Values go straight into the dataset's fields, not through a click on the type's radio
        // group as in ConveniosTipo, so what the tests see is the work of the save.
        form->ActIncluirExecute();
        plano("A_NOME").setValue(nome);
        plano("FROMCONVENIO").setValue(tipo);
        // Written after name and type, so a case can replace either of them.
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            form->Convenio->field(it.key()).setValue(it.value());
        form->ActGravarExecute();
        // Read after the save, so it is the stored plan's key; the caller checks that it is above
        // zero.
        return form->CodigoAtual();
    }
};

// A table code, a version and the refusal text. An empty text means that the pair is accepted.
struct CasoTiss {
    const char* tabela;
    const char* versao;
    const char* recusa;   // empty: accepted
};

// Calls the check alone, without form or database. A blank table passes for the versions tried.
// Otherwise the version's list decides: 22 is in the list of 3.02.00 and passes, but is missing
// from that of 2.02.03 and is refused with the list quoted. The refusals break their lines with a
// carriage return, which must match exactly.
TEST(ConveniosTiss, theStandardTableIsCheckedAgainstTheVersion)
{
    const CasoTiss casos[] = {
        {"", "3.02.00", ""},
        {"  ", "2.02.03", ""},
        {"22", "3.02.00", ""},
        {"0", "3.02.00", ""},
        {"21", "3.02.00",
         "O Campo \"Tab. Padão TISS\" escolhida é incompatível\rcom a Versão da TISS 3.02.00\r"
         "Codigos Validos -> 18,19,20,22,90,98,0"},
        {"05", "2.02.03", ""},
        {"22", "2.02.03",
         "O Campo \"Tab. Padão TISS\" escolhida é incompatível\rcom a Versão da TISS 2.02.03\r"
         "Codigos Validos -> 05,12,13,14,15,16,17,18,19,20,21,89\r,90,95,96,97,98,99,00"},
        {"94", "2.02.02",
         "O Campo \"Tab. Padão TISS\" escolhida é incompatível\rcom a Versão da TISS 2.02.02\r"
         "Codigos Validos -> 5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\r20,21,91,92,93,95,96,97,98,99"},
        {"93", "2.02.02", ""},
        {"21", "3.05.00", ""},   // a version without a list accepts every table
    };
    for (const CasoTiss& c : casos)
        EXPECT_EQ(RecusaTabelaTISS(QString::fromLatin1(c.tabela), QString::fromLatin1(c.versao)),
                  QString::fromUtf8(c.recusa))
            << c.tabela << " " << c.versao;
}

// A refused save leaves the dataset in edit with nothing stored, so the user can correct the field
// and save again without retyping the rest.
TEST_F(ConveniosGravar, anIncompatibleTissTableStopsTheSaveInEdit)
{
    abre(kPlano);
    form->ActAlterarExecute();
    plano("VERSAO_SCHEMA").setValue(QStringLiteral("3.02.00"));
    plano("TABPROCTISS").setValue(QStringLiteral("21"));
    dialogs.expect(ui::Warning, "O Campo \"Tab. Padão TISS\" escolhida é incompatível\rcom a Versão da TISS 3.02.00\r"
                                "Codigos Validos -> 18,19,20,22,90,98,0");
    form->ActGravarExecute();
    EXPECT_EQ(form->Convenio->state(), db::State::Edit);
    // Read from the database, not from the form, whose field still holds the refused 21.
    EXPECT_TRUE(gravado(kPlano, "TABPROCTISS").isNull());
    plano("TABPROCTISS").setValue(QStringLiteral("22"));
    form->ActGravarExecute();
    EXPECT_EQ(gravado(kPlano, "TABPROCTISS").toString(), "22");
}

// The defaults, read with a reader of the test (the installation's parameter rows).
struct CasoPadrao {
    const char* nome;
    int tipo;
    QVariantMap digitados;
    QVariantMap esperados;
};

// Saves one new plan per case through the same form. The parameters are stored before the form is
// created, because the defaults are built from them.
TEST_F(ConveniosGravar, defaultsByTypeFillOnlyEmptyFields)
{
    parametro("ConvPlanservSite", "https://planserv.example");
    parametro("ConvPlanservWebService", "https://ws.planserv.example/");
    parametro("ConvPlanservCidade", "SALVADOR");
    parametro("ConvSulBradescoWebService", "https://ws.bradesco.example");
    abre();
    // Most defaults fill empty fields, but some cases show other rules. The type 0 plan gets the
    // defaults by its name alone. Type 2 loses a typed HTML1. A new type 6 plan has its typed N in
    // ADCAMB and ADCINT turned into S. Service addresses join the configured base and a fixed path
    // with one slash, whether or not the base ends in one. Types 5 and 30 take the company's CNPJ
    // as CODCRED.
    const CasoPadrao casos[] = {
        {"PLANSERV", 1, {},
         {{"HTML", "https://planserv.example"},
          {"HTML1", "https://ws.planserv.example/3_03_02/tissVerificaElegibilidade?wsdl"},
          {"HTMLAUT", "https://ws.planserv.example/3_03_02/tissSolicitacaoProcedimento?wsdl"},
          {"HTMLSTATUSRECURSOGLOSA", "https://ws.planserv.example/3_03_02/tissSolicitacaoStatusProtocoloRecurso?wsdl"},
          {"RAZAOSOCIAL", "PLANSERV"}, {"CIDADE", "SALVADOR"}, {"CNPJ", "04786682000160"}, {"ANS", "323274"},
          {"TABMAT", "19"}, {"TABMED", "20"}, {"ADCAMB", "N"}, {"ADCINT", "S"}}},
        // The typed values stay; an empty configured value leaves its field empty.
        {"PLANSERV DIGITADO", 1, {{"HTML", "https://meu.site"}, {"ANS", "111111"}, {"HTML1", "https://outro/ws"}},
         {{"HTML", "https://meu.site"}, {"ANS", "111111"}, {"HTML1", "https://outro/ws"}, {"BAIRRO", QVariant()}}},
        {"PLANSERV SERVIDORES", 0, {}, {{"RAZAOSOCIAL", "PLANSERV"}, {"ANS", "323274"}}},
        {"BRADESCO", 2, {{"HTML1", "https://elegibilidade"}},
         {{"HTML1", QVariant()}, {"HTMLAUT", "https://ws.bradesco.example/tiss/v30303/tissSolicitacaoSenha"},
          {"RAZAOSOCIAL", "BRADESCO INDIVIDUAL"}, {"ANS", "005711"}, {"TABPROCTISS", "22"}}},
        {"BRADESCO EMPRESA", 18, {}, {{"RAZAOSOCIAL", "BRADESCO EMPRESARIAL"}}},
        {"SULAMERICA", 6, {{"ADCAMB", "N"}, {"ADCINT", "N"}},
         {{"ADCAMB", "S"}, {"ADCINT", "S"}, {"ANS", "000043"}, {"RAZAOSOCIAL", "SULAMERICA SAUDE"}}},
        {"GEAP", 4, {}, {{"ANS", "323080"}, {"CNPJ", "03658432000182"}}},
        {"CASSI", 5, {}, {{"CODCRED", kCNPJEmpresa}, {"ANS", "346659"}, {"CNPJ", "33719485000127"}}},
        {"PETROBRAS", 30, {}, {{"CODCRED", kCNPJEmpresa}, {"ANS", "366871"}, {"CNPJ", "33000167000101"}}},
        {"OUTRO PLANO", 7, {}, {{"ANS", QVariant()}, {"CNPJ", QVariant()}}},
    };
    for (const CasoPadrao& c : casos) {
        const int codigo = novoPlano(QString::fromLatin1(c.nome), c.tipo, c.digitados);
        // Stops the test when a save fails, since the checks below would then read a plan that
        // does not exist.
        ASSERT_GT(codigo, 0) << c.nome;
        for (auto it = c.esperados.begin(); it != c.esperados.end(); ++it) {
            const QVariant v = gravado(codigo, it.key().toLatin1().constData());
            // Null and blank text both count as empty, so the check does not depend on which of
            // the two the save stores.
            if (it.value().isNull())
                EXPECT_TRUE(v.isNull() || v.toString().trimmed().isEmpty()) << c.nome << " " << it.key().toStdString();
            else
                EXPECT_EQ(v.toString(), it.value().toString()) << c.nome << " " << it.key().toStdString();
        }
    }
}

// The type 6 surcharges are forced to S only on a new plan, so an edited one keeps its N. The
// empty ANS is still filled, and type 2 drops HTML1 on an edit just as it does on an insert.
TEST_F(ConveniosGravar, anEditedPlanKeepsItsSurchargesAndTypeTwoAlwaysLosesItsEligibilityAddress)
{
    convenio({{"FROMCONVENIO", 6}, {"ADCAMB", "N"}, {"ADCINT", "N"}});
    // A second plan of type 2, stored with an address that saving it unchanged must erase.
    convenio({{"A_NOME", "BRADESCO"}, {"FROMCONVENIO", 2}, {"HTML1", "https://x"}}, 20);
    abre(kPlano);
    form->ActAlterarExecute();
    form->ActGravarExecute();
    EXPECT_EQ(gravado(kPlano, "ADCAMB").toString(), "N");
    EXPECT_EQ(gravado(kPlano, "ADCINT").toString(), "N");
    EXPECT_EQ(gravado(kPlano, "ANS").toString(), "000043");   // empty fields are still filled
    ASSERT_TRUE(form->PosicionaNoCodigo(20));
    form->ActAlterarExecute();
    form->ActGravarExecute();
    EXPECT_TRUE(gravado(20, "HTML1").isNull());
}

// After saving, the form must find its plan by the key that plan received. Taking the newest row,
// or a key guessed when the insert began, could show the neighbour's plan instead.
TEST_F(ConveniosGravar, aNewPlanIsShownByItsOwnKeyWhenAnotherWorkstationInsertedMeanwhile)
{
    abre();
    form->ActIncluirExecute();
    plano("A_NOME").setValue(QStringLiteral("MEU PLANO"));
    // Another workstation stores a plan between the start of the insert and its save.
    db::exec(db(), QStringLiteral("INSERT INTO CONVENIO (A_NOME) VALUES ('DO VIZINHO')"));
    db().defaultTransaction().commitRetaining();
    form->ActGravarExecute();
    EXPECT_EQ(plano("A_NOME").asString(), "MEU PLANO");
    EXPECT_EQ(gravado(form->CodigoAtual(), "A_NOME").toString(), "MEU PLANO");
    const QVariant vizinho = db::scalar(db(), QStringLiteral("SELECT CONVENIO FROM CONVENIO WHERE A_NOME = 'DO VIZINHO'"));
    // Guards against both plans sharing a key, which the name checks above would not show by
    // themselves.
    EXPECT_NE(form->CodigoAtual(), vizinho.toInt());
    EXPECT_EQ(form->Estado->text(), "Navegando...");
}

// The table that holds the plan in use and the second line of the refusal, which differs by table;
// the first line is the same for both.
struct CasoExclusao {
    const char* tabela;
    const char* segundaLinha;
};

// The user confirms first, and only then does the check for use refuse with a message and an
// Abort. The plan must survive and stay on screen, with the dataset browsing.
TEST_F(ConveniosGravar, aPlanInUseIsNotDeleted)
{
    const CasoExclusao casos[] = {
        {"CPS1", "Existem Atendimentos registrados para este Convênio"},
        {"MARCACAO", "Existem Marcações registrados para este Convênio"},
    };
    // Each case gets a plan of its own, 30 and then 31, so the refusal for appointments cannot
    // come from the attendance stored for the case before.
    int outro = 30;
    for (const CasoExclusao& c : casos) {
        convenio({{"A_NOME", "EM USO"}}, outro);
        if (QByteArray(c.tabela) == "CPS1")
            insereAtendimento(1, 1, QDate::currentDate(), {{"CONVENIO", outro}});
        else
            support::insertRow(db(), "MARCACAO", {{"NUMERO", outro}, {"CONVENIO", outro}, {"DATA", QDate::currentDate()}});
        abre(outro);
        // The dialogs are queued in the order they must appear: the confirmation, answered Yes,
        // then the refusal.
        dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
        dialogs.expect(ui::Error, QStringLiteral("Não é possivel Apagar o Registro do Convênio\r") +
                                      QString::fromUtf8(c.segundaLinha));
        EXPECT_THROW(form->ExcluirClick(), db::Abort);
        EXPECT_EQ(support::countRows(db(), "CONVENIO", "CONVENIO = :C", {{"C", outro}}), 1) << c.tabela;
        EXPECT_EQ(form->CodigoAtual(), outro);
        EXPECT_EQ(form->Convenio->state(), db::State::Browse);
        ++outro;
    }
}

// Tries both answers on one plan: No must leave the row, Yes must remove it and move the form to
// another plan.
TEST_F(ConveniosGravar, aFreePlanIsDeletedAfterConfirmationOnly)
{
    convenio({{"A_NOME", "LIVRE"}}, 40);
    abre(40);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    form->ExcluirClick();
    EXPECT_EQ(support::countRows(db(), "CONVENIO", "CONVENIO = 40"), 1);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    form->ExcluirClick();
    EXPECT_EQ(support::countRows(db(), "CONVENIO", "CONVENIO = 40"), 0);
    EXPECT_EQ(form->CodigoAtual(), kPlano);   // the newest plan left
}

// The two questions come in this order and both are answered Yes. The row count of 1 shows that
// the abandoned insert left nothing behind besides the fixture's plan.
TEST_F(ConveniosGravar, cancellingAnInsertAsksTwiceAndGoesBackToAPlan)
{
    abre(kPlano);
    form->ActIncluirExecute();
    plano("A_NOME").setValue(QStringLiteral("DESISTO"));
    dialogs.expect(ui::Warning, "Tem certeza que deseja cancelar as mudanças no registro?", ui::Button::Yes);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    form->ActCancelarExecute();
    EXPECT_EQ(form->Convenio->state(), db::State::Browse);
    EXPECT_EQ(form->CodigoAtual(), kPlano);
    EXPECT_EQ(support::countRows(db(), "CONVENIO"), 1);
}

// The amount is stored as a date counted in days from 30 December 1899. For 123,45 the whole part,
// 123 days, leads to 2 May 1900, and the fraction, 0.45 of a day or 10.8 hours, gives 10:48. The
// field must still show the amount, not the date.
TEST_F(ConveniosGravar, theMaximumPerAttendanceIsTypedAsMoneyAndStoredAsDays)
{
    abre(kPlano);
    auto* limite = static_cast<QLineEdit*>(form->controle("LIMITE"));
    form->ActAlterarExecute();
    limite->setText(QStringLiteral("123,45"));
    // Setting the text from code does not emit editingFinished, so the test emits it to have the
    // value taken over.
    emit limite->editingFinished();
    form->ActGravarExecute();
    EXPECT_EQ(gravado(kPlano, "LIMITE").toDateTime(), QDateTime(QDate(1900, 5, 2), QTime(10, 48)));
    EXPECT_EQ(limite->text(), "123,45");
}

// Checks the echo mode and also the displayed text, which is what a person at the screen can read.
TEST_F(ConveniosGravar, theProviderPasswordIsMaskedOnScreen)
{
    convenio({{"SENHAPRESTADOR", "segredo"}});
    abre(kPlano);
    auto* senha = static_cast<QLineEdit*>(form->controle("SENHAPRESTADOR"));
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_NE(senha->displayText(), "segredo");
}

}  // namespace
}  // namespace conveniosformtest

namespace conveniosformtest {
namespace {

// Ties two lists together: each parameter name the defaults read must be declared in the
// catalogue, so a misspelt or removed name is caught here instead of giving an empty default.
TEST(ConveniosPadroes, everyOperatorValueTheDefaultsReadIsAParameterOfTheCatalogue)
{
    QStringList declarados;
    for (const DeclaracaoParametro& d : SecaoVorstal())
        declarados << QString::fromUtf8(d.parametro);
    const QStringList lidos = ParametrosDosPadroes();
    // The exact count makes a default added or dropped show up here; change the number together
    // with the list.
    EXPECT_EQ(lidos.size(), 35);
    for (const QString& p : lidos)
        EXPECT_TRUE(declarados.contains(p)) << p.toStdString();
    // The delivery sites the plan-type choice writes.
    for (const char* p : {"ConvCassiSite", "ConvSulamericaSite", "ConvBradescoSite"})
        EXPECT_TRUE(declarados.contains(QString::fromLatin1(p))) << p;
}

// Tests of what happens while the form is being filled in, before the save: the type's click, the
// exit from a field, the clear buttons and the address buttons.
class ConveniosTipo : public ConveniosMestreTest {
protected:
    void escolheTipo(int tipo)
    {
        // The group stores values, not positions, so the type is first turned into its index in
        // the list. The type must be one the group offers. A real click is used so that the
        // handlers of a user's choice run.
        auto* grupo = static_cast<ui::DBRadioGroup*>(form->controle("FROMCONVENIO"));
        grupo->button(grupo->values().indexOf(QString::number(tipo)))->click();
    }
};

// Unlike the defaults at save time, which mostly respect filled fields, choosing a type while
// editing replaces what is there: ANS goes from 999999 to 346659.
TEST_F(ConveniosTipo, choosingAnOperatorsTypeWhileEditingOverwritesItsRegistrations)
{
    parametro("ConvCassiSite", "https://cassi.example");
    convenio({{"ANS", "999999"}, {"CNPJ", "1"}, {"RAZAOSOCIAL", "X"}});
    abre(kPlano);
    escolheTipo(5);   // browsing: the click only starts the edit
    EXPECT_EQ(plano("ANS").asString(), "999999");
    // Drops the edit that the click began, so the second half starts from the stored values and
    // through the edit action.
    form->Convenio->cancel();
    form->ActAlterarExecute();
    escolheTipo(5);
    EXPECT_EQ(plano("ANS").asString(), "346659");
    EXPECT_EQ(plano("CNPJ").asString(), "33719485000127");
    EXPECT_EQ(plano("RAZAOSOCIAL").asString(), "A CAIXA DE ASSIS. DOS FUNC. DO BB");
    EXPECT_EQ(plano("FONTEREMUNERA").asString(), "1");
    EXPECT_EQ(plano("HTML2").asString(), "https://cassi.example");
    escolheTipo(19);
    EXPECT_EQ(plano("TAMANHOMAT").asInteger(), 17);
}

// The answer decides whether the length 12 is written, and No leaves the column null. The question
// depends on the present length as well as on the type, so it is not asked again once 12 is there.
TEST_F(ConveniosTipo, petrobrasAsksForItsRegistrationLength)
{
    abre(kPlano);
    form->ActAlterarExecute();
    dialogs.expect(ui::Confirmation,
                   "Atenção o tamanho da Matricula da Petrobras é de 12 digitos.\r"
                   "Deseja Adicionar essa informação ao Campo Tamanho da Matricula?",
                   ui::Button::No);
    escolheTipo(30);
    EXPECT_TRUE(plano("TAMANHOMAT").isNull());
    // Leaves type 30 so that choosing it again is a real change.
    escolheTipo(7);
    dialogs.expect(ui::Confirmation,
                   "Atenção o tamanho da Matricula da Petrobras é de 12 digitos.\r"
                   "Deseja Adicionar essa informação ao Campo Tamanho da Matricula?",
                   ui::Button::Yes);
    escolheTipo(30);
    EXPECT_EQ(plano("TAMANHOMAT").asInteger(), 12);
    escolheTipo(7);
    escolheTipo(30);   // already 12: no question
}

// Leaving the PARTICULAR field decides the path. With S the plan becomes type 13, gets its flags
// and has no contract date; with N, in the same insert, the contract date becomes today.
TEST_F(ConveniosTipo, aNewPrivatePayerGetsItsFlagsAndAPlanItsContractDate)
{
    abre(kPlano);
    form->ActIncluirExecute();
    plano("PARTICULAR").setValue(QStringLiteral("S"));
    // Called directly in place of moving the focus out of the field, after the value has been set.
    form->ParticularExit();
    EXPECT_EQ(plano("FROMCONVENIO").asInteger(), 13);
    EXPECT_EQ(plano("FONTEREMUNERA").asString(), "2");
    EXPECT_EQ(plano("MOSTRAPLANO").asString(), "1");
    EXPECT_EQ(plano("PC_A_CPF").asString(), "1");
    for (const char* c : {"KCA_VALIDADE", "MOSTRAPRODUTO", "MOSTRAVALIDADE", "MOSTRAGUIA", "MOSTRAULTPAGTO",
                          "KCSOLCREMEB", "KCESPECIALIDADE", "KCSOLDATA", "KCSOLCNPJ"})
        EXPECT_EQ(plano(c).asString(), "0") << c;
    EXPECT_TRUE(plano("DATACONTRATOINI").isNull());
    plano("PARTICULAR").setValue(QStringLiteral("N"));
    form->ParticularExit();
    EXPECT_EQ(plano("DATACONTRATOINI").asDateTime().date(), QDate::currentDate());
}

// Outside an edit each button warns and aborts. The logo button has its own wording, so its
// message is expected separately.
TEST_F(ConveniosTipo, theClearButtonsWorkOnlyWhileEditing)
{
    convenio({{"TABCBHPM", 4}});
    abre(kPlano);
    dialogs.expect(ui::Warning, "A tabela não está em modo de edição");
    EXPECT_THROW(form->LimparCBHPMClick(), db::Abort);
    dialogs.expect(ui::Warning, "A tabela não está em modo de edição");
    EXPECT_THROW(form->LimparHorarioClick(true), db::Abort);
    dialogs.expect(ui::Warning, "É necessário primeiro pressionar o botão de alterar.");
    EXPECT_THROW(form->LimparLogoClick(), db::Abort);
    form->ActAlterarExecute();
    form->LimparCBHPMClick();
    // With false it clears the pair NORMAL1 and NORMAL2.
    form->LimparHorarioClick(false);
    EXPECT_TRUE(plano("TABCBHPM").isNull());
    EXPECT_TRUE(plano("NORMAL1").isNull());
    EXPECT_TRUE(plano("NORMAL2").isNull());
}

// A column, whether it is a mail address, the stored value and the address that must reach the
// opener.
struct CasoEndereco {
    const char* coluna;
    bool email;
    const char* valor;
    const char* aberto;   // empty: nothing opened
};

TEST_F(ConveniosTipo, onlyWebPagesAndMailAreOpened)
{
    QStringList abertos;
    // Records the address instead of launching a browser. The lambda refers to a local list, so it
    // must not outlive the test; the fixture's tear-down clears the hook.
    TCad_Convenios::AbridorEnderecos() = [&abertos](const QUrl& u) { abertos << u.toString(); };
    const CasoEndereco casos[] = {
        {"HTML", false, "  www.plano.example  ", "http://www.plano.example"},
        {"HTML", false, "file:///etc/passwd", ""},
        {"HTML", false, "   ", ""},
        {"HTML2", false, "https://entrega.example/fatura", "https://entrega.example/fatura"},
        {"EMAIL", true, "faturamento@plano.example", "mailto:faturamento@plano.example"},
        {"EMAIL2", true, "", ""},
    };
    for (const CasoEndereco& c : casos) {
        convenio({{c.coluna, c.valor}});
        abre(kPlano);
        // Emptied for each case, so the comparison sees only what this case opened, and an empty
        // list means that nothing was.
        abertos.clear();
        form->AbreEndereco(QString::fromLatin1(c.coluna), c.email);
        EXPECT_EQ(abertos, *c.aberto ? QStringList{QString::fromLatin1(c.aberto)} : QStringList{}) << c.valor;
        form.reset();
    }
}

}  // namespace
}  // namespace conveniosformtest
