// Kits posted into the attendance from the desk: the package dialog, the kit lookup's
// posting into the account and as requests, the selectable packages.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "MesaFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xIncluirPacote.h"
#include "core/xMostraAuditoria.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/AoMostrar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace {

using mesatest::MesaTest;

constexpr int kKit = 70;
constexpr int kTabela = 1;
constexpr int kMoeda = 5;

class MesaKits : public MesaTest {
protected:
    // The plan's fee and charge tables both point at kTabela, whose PADRAO decides which code set
    // a kit procedure is translated to. The currency columns all point at kMoeda, and
    // preparaBanco() inserts both rows.
    QVariantMap colunasConvenio() const override
    {
        return {{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}, {"FROMCONVENIO", 3}, {"TABHON", kTabela},
                {"TABTAXA", kTabela}, {"TABCBHPM", 0}, {"MOETABHON", kMoeda}, {"MOETABTAXA", kMoeda},
                {"MOETABEXAME", kMoeda}, {"MOETABRX", kMoeda}, {"MOEDATABTOM", kMoeda}, {"FORMULA", 0}};
    }
    QVariantMap colunasEmpresa() const override { return {{"CNPJ", "12.345.678/0001-90"}}; }
    void preparaBanco() override
    {
        // PADRAO 4 makes the dialog take the AMB99 code and the kit lookup the CBHPM03 one. A test
        // changes it to 7 to reach the SUS column.
        support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabela}, {"DESCRICAO", "AMB"}, {"PADRAO", "4"}});
        // The validity runs from 2000 to 2100 so that postings made with the current date find the
        // currency.
        support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", kMoeda}, {"A_NOME", "MOEDA"}, {"A_VALOR", 0.5},
                                               {"A_INICIO", dia(QDate(2000, 1, 1))}, {"A_FIM", dia(QDate(2100, 1, 1))}});
    }
    void ligaRegras() override
    {
        // The rules are attached first; the price handler assigned afterwards replaces whatever
        // handler CODIGOMM had by then.
        LigaRegrasAtendimento(*Dados);
        LigaRegrasItensConta(*Dados);
        // The materials' price list is not what these tests are about: every product costs 1.
        Dados->CPS3->field("CODIGOMM").onChange = [](db::Field& f) { f.dataSet().field("UNITARIO").setValue(1.0); };
    }
    void SetUp() override
    {
        MesaTest::SetUp();
        // The first four codes are the targets of the translation row below, one for each code
        // set. The last three are named directly by kit rows, so a result shows at once which way
        // an item came.
        for (const char* c : {"10101012", "20202020", "30303030", "40404040", "50505050", "60606060", "70707070"})
            servico(c);
        // One procedure of the CBHPM 4 kit code 99990000 in each code set.
        support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "99990000"}, {"AMB99", "10101012"},
                                               {"CBHPM03", "20202020"}, {"AMB90", "30303030"}, {"SUS", "40404040"}});
        support::insertRow(db(), "PACOTE1", {{"PACOTE", kKit}, {"NOME", "KIT SUTURA"}, {"ATIVO", "S"}});
        // Priced for the plan: the account's mat/med rules refuse a product without a price.
        for (int mm : {801, 802, 803}) {
            support::insertRow(db(), "MATMED", {{"CODIGOMM", mm}, {"A_NOME", QString("MATERIAL %1").arg(mm)}});
            support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", 1}, {"CODIGOMM", mm}, {"VALOR", 2.0}});
        }
        codigocps = atendimento({{"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
        posiciona(codigocps);
        // Stands in for the lookup window: it records the date the desk asks for and returns
        // escolha as it is at the moment of the call. Tests can therefore change the quantity
        // after the set-up.
        Ganchos_CPSMed().ConsultaKits = [this](TCad_CPSMed&, const QDate& lancamento, int) {
            lancamentoPedido = lancamento;
            return escolha;
        };
        escolha.pacote = kKit;
    }
    // Registers a procedure whose fee columns are zero, valid for ages 0 to 150. Its name is
    // "PROCEDIMENTO " plus the code, which is the text the duplicate question quotes.
    void servico(const char* codigo)
    {
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", codigo}, {"A_NOME", QString("PROCEDIMENTO ") + codigo},
                                              {"TABELA", kTabela}, {"ATIVO", "S"}, {"A_MINIMO", 0}, {"A_MAXIMO", 150},
                                              {"CH", 0.0}, {"CO", 0.0}, {"A_FILME", 0.0}, {"A_TIPO", "C"}});
    }
    // Adds a row to one of the kit's tables with PACOTE already filled in, so the caller names
    // just the columns that matter.
    void linha(const char* tabela, const QVariantMap& colunas)
    {
        support::insertRow(db(), tabela, junta({{"PACOTE", kKit}}, colunas));
    }
    // The posted items: code (or product) -> quantities, in posting order.
    QList<std::pair<QString, int>> itens(const char* sql)
    {
        // A list of pairs and not a map, because the same code may be posted several times and
        // each row has to show. The query must take :C and return code and quantity in that order;
        // codes are trimmed so that column padding does not spoil the comparison.
        QList<std::pair<QString, int>> l;
        db::Statement st(db());
        st.setSql(QString::fromLatin1(sql));
        st.param("C").setValue(codigocps);
        st.execute();
        while (st.next())
            l << std::pair{st.value(0).toString().trimmed(), st.value(1).toInt()};
        return l;
    }
    QList<std::pair<QString, int>> procedimentos()
    {
        // The account's procedures refer to the attendance by CODIGOCPS2, the materials below by
        // CODIGOCPS.
        return itens("SELECT CODIGOAMB, QUANTIDADE FROM CPS2 WHERE CODIGOCPS2 = :C ORDER BY INDICE");
    }
    QList<std::pair<QString, int>> materiais()
    {
        return itens("SELECT CODIGOMM, QUANTIDADE FROM CPS3 WHERE CODIGOCPS = :C ORDER BY INDICE");
    }
    std::unique_ptr<TIncluirPacote> dialogo(int quantidade = 1)
    {
        // Commits the kit rows inserted so far before the dialog is created, then fills the fields
        // as a user would. A posting empties w_Pacote, so a test that posts again with the same
        // dialog has to type the kit once more.
        db().defaultTransaction().commitRetaining();
        auto d = std::make_unique<TIncluirPacote>(*Dados);
        d->w_Pacote->setText(QString::number(kKit));
        d->w_Quantidade->setValue(quantidade);
        d->w_Medico->setText(QString::number(kMedico));
        d->w_Data->setDate(QDate::currentDate());
        return d;
    }
    using Itens = QList<std::pair<QString, int>>;
    int codigocps = 0;
    GanchosCPSMed::EscolhaKit escolha;
    QDate lancamentoPedido;
};

TEST_F(MesaKits, quantitiesByTheDialogAndByTheKitLookup)
{
    // The kit's code 99990000 is not posted itself; it is looked up in TABHONREL and becomes
    // 10101012 in the dialog and 20202020 in the lookup.
    linha("PACOTE5", {{"A_CODAMB", "99990000"}, {"QUANTIDADE", 2}});
    linha("PACOTE3", {{"CONVENIO", 1}, {"CODIGOAMB", "50505050"}, {"QUANTIDADE", 1}});
    linha("PACOTE3", {{"CONVENIO", 2}, {"CODIGOAMB", "70707070"}, {"QUANTIDADE", 1}});   // another plan's
    linha("PACOTE4", {{"CODIGOAMB", "60606060"}, {"QUANTIDADE", 4}});
    linha("PACOTE2", {{"CODIGO", 801}, {"QUANTIDADE", 5}});

    // The dialog multiplies each row by the 3 kits and posts one item for it: 2 x 3 = 6, 1 x 3 =
    // 3, 4 x 3 = 12, and 5 x 3 = 15 of the material.
    auto d = dialogo(3);
    d->BitBtn1Click();
    EXPECT_EQ(procedimentos(), (Itens{{"10101012", 6}, {"50505050", 3}, {"60606060", 12}}));   // AMB99 for PADRAO 4
    EXPECT_EQ(materiais(), (Itens{{"801", 15}}));
    EXPECT_TRUE(d->w_Pacote->text().isEmpty());

    // Empties the account so that the second route starts from nothing and its items can be
    // compared on their own.
    db::exec(db(), "DELETE FROM CPS2");
    db::exec(db(), "DELETE FROM CPS3");
    db().defaultTransaction().commitRetaining();
    escolha.quantidade = 3;
    TCad_CPSMed& m = criaMesa();
    // Reopened because the rows were deleted by plain SQL, which an open dataset does not notice.
    Dados->CPS2->close();
    Dados->CPS2->open();
    // The account's rules ask before the same product is posted again.
    const QString repetido =
        QStringLiteral("Material/Medicamento MATERIAL 801 já está na conta?(03)\rDeseja lançar novamente?");
    // Three postings of product 801 bring two questions: the first finds no such item in the
    // account, the second and third do.
    dialogs.expect(ui::Warning, repetido, ui::Button::Yes);
    dialogs.expect(ui::Warning, repetido, ui::Button::Yes);
    m.SpeedButton9()->click();
    EXPECT_EQ(lancamentoPedido, QDate::currentDate());
    // The lookup repeats the rows instead of multiplying them: three items of 50505050 with 1 and
    // three of 60606060 with 4. The translated code is the exception, posted once with the kit's
    // own quantity of 2.
    EXPECT_EQ(procedimentos(), (Itens{{"20202020", 2}, {"50505050", 1}, {"50505050", 1}, {"50505050", 1},
                                      {"60606060", 4}, {"60606060", 4}, {"60606060", 4}}));   // CBHPM03 for PADRAO 4
    EXPECT_EQ(materiais(), (Itens{{"801", 5}, {"801", 5}, {"801", 5}}));
}

TEST_F(MesaKits, aKitRowWithoutReferenceIsReportedAndTheRestPosted)
{
    // No TABHONREL row has 11110000, so this row cannot be translated. It is reported with the
    // kit's number, and the PACOTE4 row is still posted.
    linha("PACOTE5", {{"A_CODAMB", "11110000"}, {"QUANTIDADE", 1}});
    linha("PACOTE4", {{"CODIGOAMB", "60606060"}, {"QUANTIDADE", 1}});
    auto d = dialogo();
    dialogs.expect(ui::Warning, "Não existe Ref. com esse Codigo na Tabela Pacote5.\rFavor comunicar ao CPD. Pacote:70");
    d->BitBtn1Click();
    EXPECT_EQ(procedimentos(), (Itens{{"60606060", 1}}));

    db::exec(db(), "UPDATE TABELAHON SET PADRAO = '7'");
    db::exec(db(), "DELETE FROM PACOTE5");
    linha("PACOTE5", {{"A_CODAMB", "99990000"}, {"QUANTIDADE", 1}});
    // Removed because 60606060 is already in the account from the first posting, and posting it
    // again would bring the duplicate question into this step.
    db::exec(db(), "DELETE FROM PACOTE4");
    db().defaultTransaction().commitRetaining();
    d->w_Pacote->setText(QString::number(kKit));
    d->BitBtn1Click();   // SUS code set: the dialog's SUS column
    EXPECT_EQ(procedimentos(), (Itens{{"60606060", 1}, {"40404040", 1}}));
}

TEST_F(MesaKits, aRowRefusedAfterItsItemWasWrittenLeavesNothingOfItself)
{
    for (const char* codigo : {"50505050", "60606060", "70707070"})
        linha("PACOTE4", {{"CODIGOAMB", codigo}, {"QUANTIDADE", 1}});
    auto d = dialogo();
    // The second item is stored, then a rule after its save refuses it.
    int gravados = 0;
    // The handler runs after the post, when the item has already been written, so skipping the row
    // is not enough: what was stored has to be undone.
    TDados::Encadeia(Dados->CPS2->afterPost, [&](db::DataSet&) {
        // Equality and not "from the second on": the third post counts 3 and goes through, which
        // shows that the posting carries on after the refusal.
        if (++gravados == 2)
            throw db::Abort();
    });
    dialogs.expect(ui::Error, "Codigo 60606060 não incluido\rFavor Verificar");
    d->BitBtn1Click();
    dialogs.verify();
    // The middle item is gone although it had been written, while the one before it and the one
    // after it remain.
    EXPECT_EQ(procedimentos(), (Itens{{"50505050", 1}, {"70707070", 1}}));
}

TEST_F(MesaKits, aPostingThatStopsHalfwayLeavesNoItem)
{
    linha("PACOTE4", {{"CODIGOAMB", "50505050"}, {"QUANTIDADE", 1}});
    linha("PACOTE4", {{"CODIGOAMB", "60606060"}, {"QUANTIDADE", 1}});
    linha("PACOTE2", {{"CODIGO", 801}, {"QUANTIDADE", 1}});
    // The kit and the attendance are committed first, so undoing the posting can take back the
    // posting's own items and nothing of the preparation.
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    Dados->CPS2->close();
    Dados->CPS2->open();
    // Closed so that the posting has to open it, which is what sets off the failing handler below.
    Dados->CPS3->close();
    // The procedures are posted; reading the materials then fails.
    db::DataSet::Event antes =
        std::exchange(Dados->CPS3->beforeOpen, [](db::DataSet&) { throw std::runtime_error("conexão perdida"); });
    dialogs.expect(ui::Error, "conexão perdida");
    m.SpeedButton9()->click();
    dialogs.verify();
    Dados->CPS3->beforeOpen = std::move(antes);
    // Any item still pending in the desk's transaction becomes permanent here, so a posting that
    // was merely left uncommitted would show up in the counts below.
    db().defaultTransaction().commitRetaining();
    // Another connection sees committed rows alone, so the zeros speak for the database and not
    // for the desk's own view.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}}).toInt(), 0);
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM CPS3 WHERE CODIGOCPS = :C", {{"C", codigocps}}).toInt(), 0);
}

TEST_F(MesaKits, optionalRowsAreAskedAndOtherChargingLettersPassToTheItem)
{
    // Letter O makes the row optional: the user is asked, and No leaves it out. Letter N brings no
    // question and is copied to the item as it stands.
    linha("PACOTE4", {{"CODIGOAMB", "60606060"}, {"QUANTIDADE", 1}, {"COBRAR", "O"}});
    linha("PACOTE4", {{"CODIGOAMB", "50505050"}, {"QUANTIDADE", 1}, {"COBRAR", "N"}});
    auto d = dialogo();
    dialogs.expect(ui::Information, "Deseja Lançar o item de código 60606060 na conta", ui::Button::No);
    d->BitBtn1Click();
    EXPECT_EQ(procedimentos(), (Itens{{"50505050", 1}}));
    EXPECT_EQ(db::scalar(db(), "SELECT COBRAR FROM CPS2 WHERE CODIGOAMB = '50505050'").toString(), "N");

    // With the N row gone, the second run has just the optional row, and the first run's 50505050
    // is not posted again.
    db::exec(db(), "DELETE FROM PACOTE4 WHERE COBRAR = 'N'");
    db().defaultTransaction().commitRetaining();
    d->w_Pacote->setText(QString::number(kKit));
    dialogs.expect(ui::Information, "Deseja Lançar o item de código 60606060 na conta", ui::Button::Yes);
    d->BitBtn1Click();
    EXPECT_EQ(procedimentos(), (Itens{{"50505050", 1}, {"60606060", 1}}));
    // O belongs to the kit row and tells the dialog to ask; once accepted, the item must not carry
    // it as its charging letter.
    EXPECT_NE(db::scalar(db(), "SELECT COBRAR FROM CPS2 WHERE CODIGOAMB = '60606060'").toString(), "O");
}

TEST_F(MesaKits, thePlansExtrasChangeTheKitsMaterials)
{
    linha("PACOTE2", {{"CODIGO", 801}, {"QUANTIDADE", 2}});
    // The kit has 2 of product 801 and is posted 3 times, which gives 6. An extra on 801 changes
    // the quantity per kit: minus 1 gives (2 - 1) x 3 = 3, plus 1 gives (2 + 1) x 3 = 9, and minus
    // 2 leaves no item. An added product is not multiplied: 802 stays at 4. Taking away 803, which
    // the kit does not contain, changes nothing.
    const struct {
        QList<QVariantMap> extras;
        Itens esperado;
    } casos[] = {
        {{{{"CODIGOMM", 801}, {"QUANTIDADE", 1}, {"TIPO", "-"}}}, {{"801", 3}}},
        {{{{"CODIGOMM", 801}, {"QUANTIDADE", 1}, {"TIPO", "+"}}}, {{"801", 9}}},
        {{{{"CODIGOMM", 801}, {"QUANTIDADE", 2}, {"TIPO", "-"}}}, {}},
        {{{{"CODIGOMM", 802}, {"QUANTIDADE", 4}, {"TIPO", "+"}}}, {{"801", 6}, {"802", 4}}},
        {{{{"CODIGOMM", 803}, {"QUANTIDADE", 4}, {"TIPO", "-"}}}, {{"801", 6}}},
    };
    for (const auto& c : casos) {
        // Extras and posted materials are cleared for each case; leftover materials would bring up
        // the question about repeated products.
        db::exec(db(), "DELETE FROM PACOTEEXTRA");
        db::exec(db(), "DELETE FROM CPS3");
        for (const QVariantMap& e : c.extras)
            linha("PACOTEEXTRA", junta({{"CONVENIO", 1}}, e));
        auto d = dialogo(3);
        d->BitBtn1Click();
        EXPECT_EQ(materiais(), c.esperado) << c.extras.first().value("CODIGOMM").toInt();
        // Two materials are expected in just one case, the one that adds 802. That product has no
        // kit row to take a charging letter from, and it is posted with S.
        if (c.esperado.size() == 2) {
            EXPECT_EQ(db::scalar(db(), "SELECT COBRAR FROM CPS3 WHERE CODIGOMM = 802").toString(), "S");
        }
    }
}

TEST_F(MesaKits, theDuplicateQuestionMergesOrKeepsTheAccount)
{
    linha("PACOTE4", {{"CODIGOAMB", "60606060"}, {"QUANTIDADE", 1}});
    auto d = dialogo();
    d->BitBtn1Click();
    // The questions below make sense only if the first posting left the item in the account, so
    // the test stops here otherwise.
    ASSERT_EQ(procedimentos(), (Itens{{"60606060", 1}}));
    ASSERT_TRUE(d->consensapacote);

    d->w_Pacote->setText(QString::number(kKit));
    dialogs.expect(ui::Warning, "Procedimento PROCEDIMENTO 60606060 já está na conta?\rDeseja lançar novamente?",
                   ui::Button::No);
    d->BitBtn1Click();
    EXPECT_EQ(procedimentos(), (Itens{{"60606060", 1}}));

    d->w_Pacote->setText(QString::number(kKit));
    dialogs.expect(ui::Warning, "Procedimento PROCEDIMENTO 60606060 já está na conta?\rDeseja lançar novamente?",
                   ui::Button::Yes);
    d->BitBtn1Click();
    // Yes adds to the existing item, 1 + 1 = 2, instead of writing a second row. No, one step
    // earlier, left it at 1.
    EXPECT_EQ(procedimentos(), (Itens{{"60606060", 2}}));
}

TEST_F(MesaKits, theDialogsChecksOfKitProfessionalAndQuantity)
{
    // One obstacle for each refusal below: an inactive kit, an inactive professional, and a
    // restriction that bars kOutroMedico from plan 1.
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 71}, {"NOME", "KIT VELHO"}, {"ATIVO", "N"}});
    medico(30, "DR INATIVO", {{"ATIVO", "N"}});
    support::insertRow(db(), "MEDICOREST", {{"A_MEDICOS", kOutroMedico}, {"CONVENIO", 1}, {"TIPO", 1}});
    auto d = dialogo();
    d->w_Pacote->setText("71");
    dialogs.expect(ui::Warning, "Pacote Inativo!");
    // The exit check returns false on a refusal and leaves the name empty. On success it returns
    // true and fills in the name.
    EXPECT_FALSE(d->w_PacoteExit());
    EXPECT_TRUE(d->w_NomePacote->text().isEmpty());
    d->w_Pacote->setText("555");
    dialogs.expect(ui::Warning, "Pacote não Cadastrado");
    EXPECT_FALSE(d->w_PacoteExit());
    d->w_Pacote->setText(QString::number(kKit));
    EXPECT_TRUE(d->w_PacoteExit());
    EXPECT_EQ(d->w_NomePacote->text(), "KIT SUTURA");

    d->w_Medico->setText("30");
    dialogs.expect(ui::Warning, "Profissional encontra-se Inativo, \rnão posso utilizar para pacote");
    EXPECT_FALSE(d->w_MedicoExit());
    d->w_Medico->setText(QString::number(kOutroMedico));
    dialogs.expect(ui::Warning, "Profissional não pode realizar esse tipo de atendimento nesse Convênio");
    EXPECT_FALSE(d->w_MedicoExit());
    d->w_Medico->setText(QString::number(kMedico));
    EXPECT_TRUE(d->w_MedicoExit());
    EXPECT_EQ(d->w_NomeMedico->text(), "DR CARLOS");

    // Expected before the value is set because the warning comes up inside setValue itself, and
    // the field is then put back to 1.
    dialogs.expect(ui::Warning, "Não pode ser inferior a 1");
    d->w_Quantidade->setValue(0);
    EXPECT_EQ(d->w_Quantidade->value(), 1);

    // Shown first so that the check for a closed dialog means something; a dialog never shown
    // would be invisible anyway.
    d->show();
    // Kit 0 is the way out of the dialog: confirming it posts nothing and closes with Accepted.
    d->w_Pacote->setText("0");
    d->BitBtn1Click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(MesaKits, selectablePackagesBecomeRequests)
{
    // The first mark carries two more characters in front of the code, and the request holds just
    // 10101012; the second is already a bare code and is taken as it is.
    std::optional<QStringList> marcados = QStringList{"0510101012", "20202020"};
    Ganchos_CPSMed().SelecionaPacotes = [&](TCad_CPSMed&) { return marcados; };
    TCad_CPSMed& m = criaMesa();
    m.SpeedButton68Click();
    // The constant 1 fills the quantity column that itens() reads, since just the codes and their
    // order matter here.
    EXPECT_EQ(itens("SELECT CODIGOAMB, 1 FROM CPS6 WHERE CODIGOCPS6 = :C ORDER BY SEQUENCIA"),
              (Itens{{"10101012", 1}, {"20202020", 1}}));
    // An empty optional means the selection was given up, which differs from an empty list. The
    // hook holds a reference to marcados, so it returns the new value, and the two requests stay
    // as they were.
    marcados.reset();
    m.SpeedButton68Click();
    EXPECT_EQ(itens("SELECT CODIGOAMB, 1 FROM CPS6 WHERE CODIGOCPS6 = :C").size(), 2);
}

class MesaKitsSemMaterial : public MesaKits {
protected:
    // This setting allows procedures only. The kit's materials are then announced in a warning and
    // left out, without stopping the posting.
    QString configIni() const override { return QStringLiteral("[pacote]\nsomenteprocedimento=1\n"); }
};

TEST_F(MesaKitsSemMaterial, bothRoutesPostTheProceduresAndNoMaterial)
{
    linha("PACOTE4", {{"CODIGOAMB", "60606060"}, {"QUANTIDADE", 1}});
    linha("PACOTE2", {{"CODIGO", 801}, {"QUANTIDADE", 2}});
    const char* aviso = "O pacote tem Mat/Med porém não é permitido\ro lançamento pelo Sistema de Faturamento\r"
                        "Arquivo Config.ini, chave [pacote], parametro somenteprocedimento";
    auto d = dialogo();
    dialogs.expect(ui::Warning, aviso);
    d->BitBtn1Click();
    EXPECT_EQ(procedimentos(), (Itens{{"60606060", 1}}));
    EXPECT_TRUE(materiais().isEmpty());

    TCad_CPSMed& m = criaMesa();
    Dados->CPS2->close();
    Dados->CPS2->open();
    dialogs.expect(ui::Warning, aviso);
    m.SpeedButton9()->click();
    // The lookup writes a second row for 60606060, where the dialog would have asked and then
    // merged the quantities.
    EXPECT_EQ(procedimentos(), (Itens{{"60606060", 1}, {"60606060", 1}}));
    EXPECT_TRUE(materiais().isEmpty());
}

}  // namespace

namespace {

class MesaConsumo : public MesaKits {
protected:
    // The consumption question of the attendance's request 50505050, asked on the desk.
    TCad_CPSMed& mesaComPedido()
    {
        db::exec(db(), "UPDATE MEDICOS SET FATURISTA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 41}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                              {"STATUS", 3}});
        db::exec(db(), "UPDATE CPS1 SET MARCACAO = 41 WHERE CODIGOCPS = :C", {{"C", codigocps}});
        pedido = support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOAMB", "50505050"}, {"TIPO", "I"},
                                                   {"QTDE", 2}, {"PROCEDIMENTO", "EXAME 50505050"}},
                                    "SEQUENCIA")
                     .toLongLong();
        db().defaultTransaction().commitRetaining();
        Dados->PesquisaMed->close();
        // The set-up had already positioned on the attendance before its MARCACAO was written by
        // SQL, so it is done again to pick up the link to appointment 41.
        posiciona(codigocps);
        TCad_CPSMed& m = criaMesa();
        ui::testing::clicaNoDia(*m.w_Data(), m.w_Data()->selectedDate());
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", 41));
        return m;
    }
    // SEQUENCIA of the request inserted by mesaComPedido(), and 0 until that has run. Tests use it
    // to find the CPSIMPOR mark.
    qint64 pedido = 0;
};

using ui::testing::AoMostrar;

TEST_F(MesaConsumo, titleClicksOrderTheItemsAndAlternateTheDirection)
{
    TCad_CPSMed& m = criaMesa();
    db::DataSet& cps2 = *Dados->CPS2;
    cps2.close();
    cps2.open();
    // Neither rising nor falling, so both directions can be told from the order of entry.
    for (int q : {2, 5, 1}) {
        cps2.append();
        cps2.field("CODIGOAMB").setValue(QStringLiteral("60606060"));
        cps2.field("QUANTIDADE").setValue(q);
        cps2.post();
    }
    auto quantidades = [&] {
        QList<int> l;
        for (cps2.first(); !cps2.eof(); cps2.next())
            l << cps2.field("QUANTIDADE").asInteger();
        return l;
    };
    m.OrdenaPorTitulo(cps2, "QUANTIDADE");
    // The ORDER BY sits in the line before the last. It names the column without a direction,
    // although the rows come out falling on the first click and rising on the second.
    EXPECT_EQ(cps2.sql().line(cps2.sql().count() - 2), "ORDER BY CPS2.QUANTIDADE");
    EXPECT_EQ(quantidades(), (QList<int>{5, 2, 1}));
    m.OrdenaPorTitulo(cps2, "QUANTIDADE");
    EXPECT_EQ(quantidades(), (QList<int>{1, 2, 5}));
    // This field shows a name from the joined SERVICOS table, so the order has to use that table's
    // column and not one of CPS2.
    m.OrdenaPorTitulo(cps2, "NOMEPROCEDIMENTO");
    EXPECT_EQ(cps2.sql().line(cps2.sql().count() - 2), "ORDER BY SERVICOS.A_NOME");
    // A name that is no column of the table leaves the order as it was.
    m.OrdenaPorTitulo(cps2, "XPTO; DROP");
    EXPECT_EQ(cps2.sql().line(cps2.sql().count() - 2), "ORDER BY SERVICOS.A_NOME");
}

TEST_F(MesaConsumo, theMaterialTotalIsStoredInTheAttendance)
{
    TCad_CPSMed& m = criaMesa();
    // Takes off the handler that the fixture put on CODIGOMM to force every price to 1, since this
    // test works with prices of its own.
    Dados->CPS3->field("CODIGOMM").onChange = {};
    for (double unitario : {10.0, 2.5, 0.0})
        support::insertRow(db(), "CPS3", {{"CODIGOCPS", codigocps}, {"CODIGOMM", 801}, {"QUANTIDADE", 1},
                                          {"UNITARIO", unitario}, {"DATA", dia(QDate::currentDate())},
                                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    db().defaultTransaction().commitRetaining();
    m.DBEdit5DblClick();
    // The total is posted as part of the double click: CPS1 must not be left in edit state. The
    // sum is 10 + 2.5 + 0 = 12.5, with a quantity of 1 for each item.
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_DOUBLE_EQ(db::scalar(db(), "SELECT TOTALMATMED FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigocps}}).toDouble(),
                     12.5);
}

TEST_F(MesaConsumo, internalRequestsNotYetInTheAccountAreOfferedOnce)
{
    db::exec(db(), "UPDATE MEDICOS SET FATURISTA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 41}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                          {"STATUS", 3}});
    db::exec(db(), "UPDATE CPS1 SET MARCACAO = 41 WHERE CODIGOCPS = :C", {{"C", codigocps}});
    // Just the first of the three requests qualifies: 60606060 has type E, and 70707070, although
    // of type I, is already in the account through the CPS2 row inserted below.
    for (const auto& [codigo, tipo] : {std::pair{"50505050", "I"}, std::pair{"60606060", "E"}, std::pair{"70707070", "I"}})
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOAMB", codigo}, {"TIPO", tipo}, {"QTDE", 2},
                                          {"PROCEDIMENTO", QString("EXAME ") + codigo}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOAMB", "70707070"}, {"QUANTIDADE", 1},
                                      {"DATA", dia(QDate::currentDate())},
                                      {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    db().defaultTransaction().commitRetaining();
    Dados->PesquisaMed->close();
    posiciona(codigocps);
    TCad_CPSMed& m = criaMesa();
    ui::testing::clicaNoDia(*m.w_Data(), m.w_Data()->selectedDate());
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 41));
    dialogs.expect(ui::Warning, "Deseja Incluir o Exame Compl. EXAME 50505050\rno consumo do paciente?", ui::Button::Yes);
    m.TelaConsumoShow();
    // The accepted request enters with its own QTDE of 2, after the item that was there before.
    EXPECT_EQ(procedimentos(), (Itens{{"70707070", 1}, {"50505050", 2}}));
    m.TelaConsumoShow();   // now in the account: nothing more to offer
    EXPECT_EQ(procedimentos().size(), 2);
}

// A second workstation on its own connection answers the same question at the same time.
TEST_F(MesaConsumo, aRequestChargedByAnotherWorkstationWhileTheQuestionIsOpenIsNotChargedAgain)
{
    TCad_CPSMed& m = mesaComPedido();
    auto outra = secondConnection();
    // Runs while the question is on the screen, so the desk has already found the request
    // uncharged when the other workstation charges it.
    const AoMostrar aoPerguntar([&] {
        // The other one charges the request the way this desk does, and commits.
        db::Transaction tr(*outra);
        // WITH LOCK holds the request's row until this transaction ends, so two workstations
        // cannot both read it as uncharged and then both charge it.
        db::scalar(*outra, "SELECT CPSIMPOR FROM CPS6 WHERE SEQUENCIA = :K WITH LOCK", {{"K", pedido}}, &tr);
        const QVariant item = support::insertRow(*outra, "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOAMB", "50505050"},
                                                                  {"QUANTIDADE", 2}, {"DATA", dia(QDate::currentDate())},
                                                                  {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}},
                                                 "INDICE", &tr);
        db::exec(*outra, "UPDATE CPS6 SET CPSIMPOR = :I WHERE SEQUENCIA = :K", {{"I", item}, {"K", pedido}}, &tr);
        tr.commit();
    });
    dialogs.expect(ui::Warning, "Deseja Incluir o Exame Compl. EXAME 50505050\rno consumo do paciente?", ui::Button::Yes);
    m.TelaConsumoShow();
    dialogs.verify();
    // The desk answered Yes, yet there is a single row: the request has to be checked again after
    // the answer, not just before the question.
    EXPECT_EQ(procedimentos(), (Itens{{"50505050", 2}}));
}

TEST_F(MesaConsumo, theRequestTakenIntoTheConsumptionIsMarkedCharged)
{
    TCad_CPSMed& m = mesaComPedido();
    dialogs.expect(ui::Warning, "Deseja Incluir o Exame Compl. EXAME 50505050\rno consumo do paciente?", ui::Button::Yes);
    m.TelaConsumoShow();
    EXPECT_EQ(procedimentos(), (Itens{{"50505050", 2}}));
    // The mark is the INDICE of the item created from the request, which ties the two together.
    // The query on CPS2 works without a code because the attendance has just this one item.
    EXPECT_EQ(db::scalar(db(), "SELECT CPSIMPOR FROM CPS6 WHERE SEQUENCIA = :K", {{"K", pedido}}).toLongLong(),
              db::scalar(db(), "SELECT INDICE FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}}).toLongLong());
    EXPECT_EQ(db::scalar(db(), "SELECT A_MEDICOS FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}}).toInt(), kMedico);
}

TEST_F(MesaConsumo, deletingARequestOfAnEmptyListDoesNothing)
{
    TCad_CPSMed& m = criaMesa();
    Dados->CPS6->close();
    Dados->CPS6->open();
    // No dialog is expected for the empty request list; the other button, below, does answer with
    // a warning.
    m.ExcluirExame()->click();
    EXPECT_TRUE(Dados->CPS6->isEmpty());
    dialogs.expect(ui::Warning, "Não Existe Nenhuma informação para esse procedimento");
    m.SpeedButton23()->click();
}

}  // namespace

namespace {

TEST_F(MesaConsumo, theAuditOfTheCurrentItemAndTheGenerics)
{
    TCad_CPSMed& m = criaMesa();
    // Without a material in the account there is no product to look up generics for, so the button
    // starts out disabled.
    EXPECT_FALSE(m.SpeedButton24()->isEnabled());
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", codigocps}, {"CODIGOMM", 802}, {"QUANTIDADE", 1}, {"UNITARIO", 1.0},
                                      {"DATA", dia(QDate::currentDate())}, {"USER1", kUsuario}, {"IP", "10.0.0.9"},
                                      {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    db().defaultTransaction().commitRetaining();
    Dados->CPS3->close();
    Dados->CPS3->open();
    db::DataSet& i = *Dados->CPS3;
    // The expected text is built from the row as read back, because DATA1 is not among the columns
    // inserted above.
    dialogs.expect(ui::Information, TextoAuditoria(i.field("USER1").asString(), "", i.field("DATA1").asString(), "",
                                                   "10.0.0.9", "", "", ""));
    m.SpeedButton22()->click();
    // The first desk is destroyed before another is created, so the second one starts afresh with
    // the material already in the account.
    mesa.reset();

    int produto = 0;
    Ganchos_CPSMed().ListaGenericos = [&](TCad_CPSMed&, int codigomm) { produto = codigomm; };
    TCad_CPSMed& g = criaMesa();
    Dados->CPS3->close();
    Dados->CPS3->open();
    // Qt ignores click() on a disabled button, so receiving 802 also proves that the button was
    // enabled once a material was current.
    g.SpeedButton24()->click();
    EXPECT_EQ(produto, 802);
}

}  // namespace
