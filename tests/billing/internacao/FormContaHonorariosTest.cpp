// The fees of the account dialog: the individual-fee check of "Conta Padrão", the prompt
// of the individual fee guide and the export of the professional fees as payables.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "FormContaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace formcontatest {
namespace {

// The expected question must match to the letter, including the \r line breaks. Only the treatment
// and the procedure vary; the code appears twice, as in "H1 - PROCEDIMENTO H1", and the
// professional is always 20.
const QString pergunta(const QString& tratamento, const QString& codigo)
{
    return QStringLiteral("Favor emitir Guia de Honorário Individual para o Profissinal abaixo:\r") +
           QStringLiteral("Tratamento: ") + tratamento + QStringLiteral("\rProfissional: 20 - DR. PAULO\r") +
           QStringLiteral("Procedimento: ") + codigo + QStringLiteral(" - PROCEDIMENTO ") + codigo +
           QStringLiteral("\rDeseja trocar item da conta, para ser cobrando pelo Profissional?");
}

// Three fees of the same professional differ only in date and period, so that just one of them
// qualifies for the question about changing the charge.
class HonorarioIndividual : public FormConta {
protected:
    void SetUp() override
    {
        FormConta::SetUp();
        estadia();
        // The individual billing of this professional on this plan is valid for inpatients from
        // referencia() to six days later. The three items below are placed around that end date.
        support::insertRow(db(), "DEFPROF4", {{"A_MEDICOS", contatest::kMedico}, {"CONVENIO", contatest::kConvenio},
                                              {"INTER", "S"}, {"INICIO", dia(referencia())},
                                              {"FIM", dia(referencia().addDays(6))}});
        dentro = item(periodos[3], "H1", "H", referencia().addDays(6));       // open period, on FIM
        depois = item(periodos[3], "H2", "H", referencia().addDays(7));       // a day after FIM
        fechado = item(periodos[0], "H3", "H", referencia().addDays(1));      // closed period
        db().defaultTransaction().commitRetaining();
        abreInternacao(cps);
    }

    // Reads the flag from the table and not from a dataset, so the tests see what was really
    // written.
    QString cobrar(int inter3no) { return coluna("INTER3", "COBRAR", "INTER3NO", inter3no).toString(); }

    int dentro = 0, depois = 0, fechado = 0;
};

// One expected question for three items shows that the date after the end and the closed period
// are both filtered out before anyone is asked. Yes changes the flag from "S" to "H", and the
// standard account is still printed afterwards.
TEST_F(HonorarioIndividual, asksOnceForTheItemInsideTheValidityOfAnOpenPeriod)
{
    TFormConta& f = abre();
    dialogs.expect(ui::Warning, pergunta("UTI", "H1"), ui::Button::Yes,
                   ui::Buttons{ui::Button::Yes, ui::Button::No});
    // Taken before the print because the check compares a difference of 10.0, the default value
    // given by item(), and not a fixed total.
    const double antes = coluna("INTER2", "A_VALOR", "INTER2NO", periodos[3]).toDouble();
    f.w_PreviewClick();
    EXPECT_EQ(cobrar(dentro), "H");
    EXPECT_EQ(cobrar(depois), "S");
    EXPECT_EQ(cobrar(fechado), "S");
    // The fee leaves the period's charged total.
    EXPECT_DOUBLE_EQ(coluna("INTER2", "A_VALOR", "INTER2NO", periodos[3]).toDouble(), antes - 10.0);
    EXPECT_EQ(Dados->Inter2->field(QStringLiteral("INTER2NO")).asInteger(), periodos[0]);   // the shared period back
    EXPECT_EQ(impressoes.contaPadrao.size(), 1u);
}

// Refusing the change must not alter the fee: the flag stays "S".
TEST_F(HonorarioIndividual, answeringNoLeavesTheItem)
{
    TFormConta& f = abre();
    dialogs.expect(ui::Warning, pergunta("UTI", "H1"), ui::Button::No);
    f.w_PreviewClick();
    EXPECT_EQ(cobrar(dentro), "S");
}

// The preview must stop at the message before it either asks about the fee or marks the surgery
// booking as done. No question is expected here, although the item would qualify if its period
// were ticked.
TEST_F(HonorarioIndividual, withNothingTickedNoItemChanges)
{
    support::insertRow(db(), "MARCACIRURGIA", {{"NUMERO", 31}});
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET MARCACAO = 31 WHERE CODIGOCPS = :C"), {{"C", cps}});
    db().defaultTransaction().commitRetaining();
    // The booking number was written straight to the table, so the attendance is opened again for
    // the dialog to see it.
    abreInternacao(cps);
    TFormConta& f = abre();
    f.DesmarcarTodosClick();
    dialogs.expect(ui::Information, "Primeiro é necessário selecionar um tratamento");
    f.w_PreviewClick();
    EXPECT_EQ(cobrar(dentro), "S");
    EXPECT_TRUE(coluna("MARCACIRURGIA", "FEITO", "NUMERO", 31).isNull());
}

// Without the plan's setting, the guide asks for fees (Hon) even though the dialog's charge choice
// was not touched. The typed code 0 is accepted and passed on as it is.
TEST_F(HonorarioIndividual, theGuideTakesTheProfessionalTypedAndTheFeeFlag)
{
    TFormConta& f = abre();
    dialogs.expectInput("Código", QStringLiteral("0"));
    f.HonorarioIndividualClick();
    ASSERT_EQ(impressoes.honorario.size(), 1u);
    const PedidoHonorarioIndividual& p = impressoes.honorario[0];
    EXPECT_EQ(p.codigocps, cps);
    EXPECT_EQ(p.medico, 0);
    EXPECT_EQ(p.tratamentos, (QList<int>{1, 12, 15, 2}));
    EXPECT_EQ(p.cobrar, CobrancaConta::Hon);
    // Treatment 2 belongs to the last of the four periods, while the list of ticked treatments
    // carries all of them.
    EXPECT_EQ(p.tratamentoAtual, 2);
    EXPECT_EQ(p.convenioAtual, contatest::kConvenio);

    // The whole text has to be an integer. A leading 20 is not enough, and the refusal leaves the
    // count at the one guide already requested.
    dialogs.expectInput("Código", QStringLiteral("20; DELETE"));
    dialogs.expect(ui::Error, "'20; DELETE' não é um valor inteiro válido");
    f.HonorarioIndividualClick();
    EXPECT_EQ(impressoes.honorario.size(), 1u);
}

// With the setting on, "Não" reaches the guide as Nao, but "S/H" is narrowed to Hon, since this
// guide carries only fees.
TEST_F(HonorarioIndividual, thePlansSettingMakesTheGuideFollowTheChargeChoice)
{
    parametroSistema(QStringLiteral("CONVENIO%1").arg(contatest::kConvenio), QStringLiteral("HonorarioIndCampoCobrar"),
                     QStringLiteral("S"));
    TFormConta& f = abre();
    for (const char* escolha : {"Não", "S/H"}) {
        f.w_Cobranca->setCurrentText(QString::fromUtf8(escolha));
        dialogs.expectInput("Código", QStringLiteral("20"));
        f.HonorarioIndividualClick();
    }
    ASSERT_EQ(impressoes.honorario.size(), 2u);
    EXPECT_EQ(impressoes.honorario[0].cobrar, CobrancaConta::Nao);
    EXPECT_EQ(impressoes.honorario[0].medico, 20);
    EXPECT_EQ(impressoes.honorario[1].cobrar, CobrancaConta::Hon);
}

// The export on fixture financial and stock databases: attendance 8812, professionals 15
// and 1 with suppliers by their CPF.
class ExportaHonorarios : public FormConta {
protected:
    // Asks the base fixture for the financial database, which the other dialog tests do without.
    bool comFinanceiro() const override { return true; }

    void SetUp() override
    {
        FormConta::SetUp();
        // Plans 3 and 53 are chosen to go with professionals 15 and 1: 15, 3, 8812 and 1, 53, 8812
        // both write 1538812 when joined without separators.
        convenio({{"A_NOME", "PLANO TRES"}}, 3);
        convenio({{"A_NOME", "PLANO CINQUENTA E TRES"}}, 53);
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 15}, {"A_NOME", "DRA. ANA"}, {"ATIVO", "S"}, {"A_CPF", "11111111111"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "DR. BRUNO"}, {"ATIVO", "S"}, {"A_CPF", "22222222222"}});
        // This professional has no CPF, which is the only link to a supplier.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 9}, {"A_NOME", "DR. SEM CPF"}, {"ATIVO", "S"}});
        // Suppliers live in the stock database and carry the same CPF digits as the professionals,
        // which is how 15 leads to 501 and 1 to 502.
        support::insertRow(stockDb(), "CADASTRO", {{"FORNECEDOR", 501}, {"NOME", "ANA"}, {"CPF", "11111111111"}});
        support::insertRow(stockDb(), "CADASTRO", {{"FORNECEDOR", 502}, {"NOME", "BRUNO"}, {"CPF", "22222222222"}});
        stockDb().defaultTransaction().commitRetaining();
        // The attendance key is given explicitly because the expected document numbers contain it.
        insereAtendimento(contatest::kPaciente, contatest::kMedico, referencia(),
                          {{"CODIGOCPS", 8812}, {"CODIGOPLA", 3}, {"CONVENIO", 3}});
        cps = 8812;
        periodo(cps, 1, {{"CONVENIO", 3}});
        db().defaultTransaction().commitRetaining();
        abreInternacao(cps);
        parametro(QStringLiteral("InstExportaHonorario"), QStringLiteral("S"));
    }

    // Each professional gets a service code of his own, such as HON15, in the first period of the
    // attendance. The row is committed so that the export can read it.
    void honorario(int medico, double valor, const QString& cobrar = "S")
    {
        const int linha = item(db::scalar(db(), QStringLiteral("SELECT MIN(INTER2NO) FROM INTER2 WHERE CODIGOINT = 8812")).toInt(),
                               QStringLiteral("HON%1").arg(medico), "H", referencia(), cobrar,
                               {{"A_MEDICOS", medico}, {"VALOR", valor}});
        db().defaultTransaction().commitRetaining();
        (void)linha;
    }

    // Changes the plan on the attendance only and opens it again, so the next export runs with the
    // new plan.
    void planoDoAtendimento(int convenio)
    {
        db::exec(db(), QStringLiteral("UPDATE CPS1 SET CONVENIO = :V WHERE CODIGOCPS = 8812"), {{"V", convenio}});
        db().defaultTransaction().commitRetaining();
        abreInternacao(cps);
    }

    // The reference proposed and accepted, then the messages of the run and its end.
    void exporta(const std::vector<std::pair<ui::MessageKind, QString>>& mensagens = {})
    {
        dialogs.expectInput("Referência", QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
        // Messages are queued in the order the run should show them, between the reference prompt
        // and the closing one. The closing message is expected even after a run that stopped
        // early.
        for (const auto& [tipo, texto] : mensagens)
            dialogs.expect(tipo, texto);
        dialogs.expect(ui::Information, "Final do Processo");
        TFormConta& f = abre();
        f.ExportarHonorariosClick();
    }

    // Commits the financial transaction before counting, then counts the export records that meet
    // the condition, or all of them when none is given.
    int exportados(const QString& condicao = QStringLiteral("1 = 1"))
    {
        financeDb().defaultTransaction().commitRetaining();
        return support::countRows(financeDb(), "EXPHONORARIO", condicao);
    }

    // The document number ends with the day of the export in this form, so a fee exported on
    // another day writes another number.
    QString hoje() const { return QDate::currentDate().toString(QStringLiteral("ddMMyyyy")); }
};

// Two different fees share the document 1538812 plus the date, so a check by document alone would
// refuse the second. The export must tell them apart by professional, plan and attendance, and
// refuse only a true repetition.
TEST_F(ExportaHonorarios, professionalPlanAndAttendanceThatWriteAlikeAreExportedApart)
{
    honorario(15, 120.0);
    exporta();
    EXPECT_EQ(exportados(), 1);
    EXPECT_EQ(support::countRows(financeDb(), "CPR1", "TIPO = 'P' AND CLIFOR = 501 AND ORIGEM = 'HONORARIO'"), 1);
    EXPECT_EQ(support::countRows(financeDb(), "CPR2"), 1);
    EXPECT_EQ(db::scalar(financeDb(), "SELECT DOCUMENTO FROM EXPHONORARIO").toString(), "1538812" + hoje());
    EXPECT_DOUBLE_EQ(db::scalar(financeDb(), "SELECT VALOR FROM CPR1").toDouble(), 120.0);
    EXPECT_EQ(db::scalar(financeDb(), "SELECT DESCRICAO FROM CPR1").toString(), "Referente Pagamento Médico a 15 - DRA. ANA");
    // The fee summary is printed after the export, once for the attendance.
    EXPECT_EQ(impressoes.resumoHonorarios, (std::vector<int>{8812}));

    // Professional 1 on plan 53 writes the same key; he is another fee.
    db::exec(db(), QStringLiteral("UPDATE INTER3 SET COBRAR = 'H' WHERE A_MEDICOS = 15"));
    honorario(1, 80.0);
    planoDoAtendimento(53);
    exporta();
    EXPECT_EQ(exportados(), 2);
    EXPECT_EQ(exportados("A_MEDICOS = 1 AND CONVENIO = 53 AND CODIGOCPS = 8812"), 1);

    // Again on the same day: refused for that professional.
    exporta({{ui::Information, "Profissional:1-DR. BRUNO\rDocumento:1538812" + hoje() + "\r á Exportado (Erro 2)"}});
    EXPECT_EQ(exportados(), 2);
}

// Professional 9 comes before 15, and his failure ends the run: 15 has a CPF and a supplier, yet
// nothing is exported for him either.
TEST_F(ExportaHonorarios, aProfessionalWithoutCPFStopsTheExportThere)
{
    honorario(9, 10.0);    // lowest first
    honorario(15, 120.0);
    exporta({{ui::Information, "Profissional não possui CPF\r9 - DR. SEM CPF"}});
    EXPECT_EQ(exportados(), 0);
}

// A CPF with no supplier behind it is passed over without a message and the run goes on to
// professional 15. This differs from an absent CPF, which stops the run.
TEST_F(ExportaHonorarios, aProfessionalWhoIsNoSupplierIsSkipped)
{
    db::exec(stockDb(), QStringLiteral("DELETE FROM CADASTRO WHERE FORNECEDOR = 502"));
    stockDb().defaultTransaction().commitRetaining();
    honorario(1, 10.0);
    honorario(15, 120.0);
    exporta();
    EXPECT_EQ(exportados(), 1);
    EXPECT_EQ(exportados("A_MEDICOS = 15"), 1);
}

// Here the supplier is found but its code is 0. That counts as an error and not as an absent
// supplier, so the run stops before 15 and no payable is written.
TEST_F(ExportaHonorarios, aSupplierWithoutItsCodeStopsAfterTheMessage)
{
    db::exec(stockDb(), QStringLiteral("UPDATE CADASTRO SET FORNECEDOR = 0 WHERE FORNECEDOR = 502"));
    stockDb().defaultTransaction().commitRetaining();
    honorario(1, 10.0);
    honorario(15, 120.0);
    exporta({{ui::Error, "Por favor informe o Fornecedor.\rMédico: 1"}});
    EXPECT_EQ(exportados(), 0);
    EXPECT_EQ(support::countRows(financeDb(), "CPR1"), 0);
}

TEST_F(ExportaHonorarios, switchedOffNothingIsWritten)
{
    // SetUp already stored "S", so the parameter is replaced and not inserted.
    trocaParametro(QStringLiteral("InstExportaHonorario"), QStringLiteral("N"));
    honorario(15, 120.0);
    // With the export off there is no reference prompt, so exporta() cannot be used. The closing
    // message and the fee summary still come.
    dialogs.expect(ui::Information, "Final do Processo");
    TFormConta& f = abre();
    f.ExportarHonorariosClick();
    EXPECT_EQ(exportados(), 0);
    EXPECT_EQ(impressoes.resumoHonorarios.size(), 1u);
}

// Calls the stored procedure directly with NULL in the supplier's place. The database must refuse
// it by itself, whatever the dialog checks beforehand.
TEST_F(ExportaHonorarios, theProcedureRefusesAnEmptySupplier)
{
    db::Statement st(financeDb());
    st.setSql(QStringLiteral("EXECUTE PROCEDURE EXPORTAHONORARIO_2020(NULL, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                             "CURRENT_TIMESTAMP, 'X', '01/2025', 1, 'H', 7, 'HONORARIO', 0, 3, CURRENT_TIMESTAMP, 15)"));
    EXPECT_ANY_THROW(st.execute());
    EXPECT_EQ(exportados(), 0);
}

}  // namespace
}  // namespace formcontatest
