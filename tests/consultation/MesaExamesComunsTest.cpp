// The request side of the exam tab: the common exams by the attendance's plan, the
// packages behind the configurable buttons, a new DICOM study and the SUS print's filter.
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

#include "MesaFixture.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Presses the exam buttons of the desk and compares the CPS6 rows they leave, read back with plain
// SQL, with the codes expected. Test data goes in first: services, package tables and plan
// columns. Then mesaNosExames commits it, builds the desk and opens the exam page. Dialog answers
// are queued before the click that raises them, because the dialog opens inside that click. The
// requests hang on one attendance, codigocps, which SetUp creates and makes current.
constexpr int kTabela = 1;
constexpr int kPacote = 300;

class MesaExamesComuns : public MesaTest {
protected:
    // Both table columns name kTabela, the table SetUp inserts and servico() files its services
    // under. If they differed, the plan would point at a fee table without these services.
    QVariantMap colunasConvenio() const override
    {
        return {{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}, {"A_NOME", "UNIMED"}, {"FROMCONVENIO", 3},
                {"TABHON", kTabela}, {"TABTAXA", kTabela}};
    }
    void ligaRegras() override
    {
        LigaRegrasAtendimento(*Dados);
        LigaRegrasAgenda(*Dados);
    }
    void SetUp() override
    {
        MesaTest::SetUp();
        // PADRAO is the edition that decides which TABHONREL column supplies a package item's
        // code. Two package tests overwrite it, with '1' and with '7'.
        support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabela}, {"DESCRICAO", "TABELA"}, {"PADRAO", "6"}});
        codigocps = atendimento();
        posiciona(codigocps);
    }
    // Registers an active service under kTabela and returns its generated CODIGOSERV. A fixed
    // button can post a code only when it is registered like this; the refusal test leaves the
    // services out on purpose.
    int servico(const QString& codigo)
    {
        return support::insertRow(db(), "SERVICOS", {{"A_CODAMB", codigo}, {"A_NOME", QStringLiteral("PROC ") + codigo},
                                                     {"TABELA", kTabela}, {"ATIVO", "S"}, {"A_TIPO", "E"}},
                                  "CODIGOSERV")
            .toInt();
    }
    // Rewrites plan 1 in place instead of adding a plan, so the attendance made in SetUp follows
    // the change.
    void plano(const QVariantMap& colunas)
    {
        const QString cbhpm = colunas.value("TABCBHPM").toString();
        // TABCBHPM goes to NULL first and is written again only for a non-empty text. That keeps
        // "" (NULL) and "0" (a stored zero) apart as two different cases.
        db::exec(db(), "UPDATE CONVENIO SET A_NOME = :N, FROMCONVENIO = :F, TABCBHPM = NULL WHERE CONVENIO = 1",
                 {{"N", colunas.value("A_NOME")}, {"F", colunas.value("FROMCONVENIO")}});
        if (!cbhpm.isEmpty())
            db::exec(db(), "UPDATE CONVENIO SET TABCBHPM = :T WHERE CONVENIO = 1", {{"T", cbhpm.toInt()}});
        // The UPDATE went round the dataset, so Convenio has to be reopened before the desk can
        // see the new columns.
        Dados->Convenio->close();
        Dados->Convenio->open();
    }
    // Returns the codes in SEQUENCIA order, which is the order of posting, so comparing lists
    // checks order and repeats as well as content. Trimming keeps column padding out of the
    // comparison.
    QStringList pedidos()
    {
        QStringList l;
        db::Statement st(db());
        st.setSql("SELECT CODIGOAMB FROM CPS6 WHERE CODIGOCPS6 = :C ORDER BY SEQUENCIA");
        st.param("C").setValue(codigocps);
        st.execute();
        while (st.next())
            l << st.value(0).toString().trimmed();
        return l;
    }
    TCad_CPSMed& mesaNosExames()
    {
        // Commits the rows inserted so far while keeping the transaction open, so the desk starts
        // from stored data and the test can go on writing.
        db().defaultTransaction().commitRetaining();
        TCad_CPSMed& m = criaMesa();
        m.MostraPaginaRegistro(m.AbaExames());
        return m;
    }
    void linha(const char* tabela, const QVariantMap& colunas)
    {
        support::insertRow(db(), tabela, junta({{"PACOTE", kPacote}}, colunas));
    }
    int codigocps = 0;
};

TEST_F(MesaExamesComuns, theFixedButtonsPostTheCodeOfThePlan)
{
    // PLANSERV keeps its own chest code 32050178 even with TABCBHPM 5. For UNIMED the column
    // decides: 5 gives 40805018 and 40101010, while NULL and 0 both fall back to 32050038 and
    // 20010010.
    const struct {
        const char *nome, *tabcbhpm;
        int from;
        const char *torax, *ecg;
    } casos[] = {
        {"PLANSERV SAUDE", "5", 3, "32050178", "20010010"},
        {"SUS MUNICIPAL", "5", 10, "04030170", "11020036"},
        {"UNIMED", "5", 3, "40805018", "40101010"},
        {"UNIMED", "", 3, "32050038", "20010010"},
        {"UNIMED", "0", 3, "32050038", "20010010"},
    };
    // All seven codes are registered at once, so a wrong choice shows up as a different code in
    // the list and not as a refusal.
    for (const char* c : {"32050178", "20010010", "04030170", "11020036", "40805018", "40101010", "32050038"})
        servico(QString::fromLatin1(c));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one attendance. Without this, the 20010010 left by the first case would
        // make the fourth one ask about a repeated exam.
        db::exec(db(), "DELETE FROM CPS6");
        plano({{"A_NOME", c.nome}, {"FROMCONVENIO", c.from}, {"TABCBHPM", QString::fromLatin1(c.tabcbhpm)}});
        TCad_CPSMed& m = mesaNosExames();
        m.SpeedButtonTorax()->click();
        m.SpeedButtonECG()->click();
        EXPECT_EQ(pedidos(), (QStringList{QString::fromLatin1(c.torax), QString::fromLatin1(c.ecg)}));
        mesa.reset();
    }
}

// A second press of a fixed exam asks before the attendance requests it twice.
TEST_F(MesaExamesComuns, aSecondPressAsksBeforeRequestingTheExamAgain)
{
    servico(QStringLiteral("40101010"));
    plano({{"A_NOME", "UNIMED"}, {"FROMCONVENIO", 3}, {"TABCBHPM", "5"}});
    TCad_CPSMed& m = mesaNosExames();
    m.SpeedButtonECG()->click();
    EXPECT_EQ(pedidos(), QStringList{"40101010"});
    const QString pergunta = QStringLiteral("Este exame já foi solicitado neste atendimento.\rDeseja solicitar novamente?");
    // No must leave the single row alone. The Yes queued further down adds a second row with the
    // same code, so the list grows from one entry to two.
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::No);
    m.SpeedButtonECG()->click();
    EXPECT_EQ(pedidos(), QStringList{"40101010"});
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    m.SpeedButtonECG()->click();
    EXPECT_EQ(pedidos(), (QStringList{"40101010", "40101010"}));
}

TEST_F(MesaExamesComuns, aRefusedCommonExamIsCancelledWithItsMessage)
{
    const struct {
        const char* nome;
        int from;
        const char *torax, *ecg;
    } casos[] = {
        {"SUS MUNICIPAL", 10, "Codigo 02.04.03.017-0 (Torax P.A) não incluido\rFavor Verificar",
         "Codigo 02.11.02.003-6 (ECG) não incluido\rFavor Verificar"},
        {"UNIMED", 3, "Codigo 32050038 não incluido\rFavor Verificar", "Codigo 20010010 não incluido\rFavor Verificar"},
        {"PLANSERV", 3, "Codigo 32050178 não incluido\rFavor Verificar", "Codigo 20010010 não incluido\rFavor Verificar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        plano({{"A_NOME", c.nome}, {"FROMCONVENIO", c.from}, {"TABCBHPM", ""}});
        TCad_CPSMed& m = mesaNosExames();
        // One press raises two messages in this order: the general notice that the procedure is
        // not registered, then the error naming the code.
        dialogs.expect(ui::Information, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
        dialogs.expect(ui::Error, QString::fromUtf8(c.torax));
        m.SpeedButtonTorax()->click();
        dialogs.expect(ui::Information, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
        dialogs.expect(ui::Error, QString::fromUtf8(c.ecg));
        m.SpeedButtonECG()->click();
        // Browse proves that the row begun by the press was cancelled. An insert left open would
        // not show in pedidos(), which reads only the table.
        EXPECT_EQ(Dados->CPS6->state(), db::State::Browse);
        EXPECT_TRUE(pedidos().isEmpty());
        mesa.reset();
    }
}

TEST_F(MesaExamesComuns, threeButtonRowsShowThreeButtonsInCaptionOrder)
{
    // The rows go in by code, and their names are not in alphabetical order, so only a sort by
    // caption gives the expected list.
    for (const auto& [codigo, nome] : {std::pair{"301", "RAIO X"}, {"302", "HEMOGRAMA"}, {"303", "LIPIDOGRAMA"}})
        support::insertRow(db(), "BOTAOEXAME", {{"CODIGO", codigo}, {"NOME", nome}});
    TCad_CPSMed& m = mesaNosExames();
    QStringList legendas;
    int escondidos = 0;
    for (QPushButton* b : m.BotoesExameComum()) {
        // isHidden() is true only for a widget hidden itself, whereas isVisible() would also be
        // false when a parent window is not shown.
        if (b->isHidden())
            ++escondidos;
        else
            legendas << b->text();
    }
    EXPECT_EQ(legendas, (QStringList{"HEMOGRAMA", "LIPIDOGRAMA", "RAIO X"}));
    // The desk has ten of these buttons: three take a row and seven stay hidden.
    EXPECT_EQ(escondidos, 7);
    // The tag carries the row's CODIGO, so the first button, HEMOGRAMA, holds 302 although 301 was
    // inserted before it.
    EXPECT_EQ(m.BotoesExameComum()[0]->property("tag").toInt(), 302);
}

TEST_F(MesaExamesComuns, aPackageSkipsWhatIsRequestedAndPostsItsKitItemsPerKit)
{
    for (const char* c : {"40301010", "40302020", "40303030", "40304040"})
        servico(QString::fromLatin1(c));
    linha("PACOTE1", {{"NOME", "CHECK-UP"}, {"ATIVO", "S"}});
    linha("PACOTE5", {{"A_CODAMB", "99000001"}});
    // The package item 99000001 is looked up in CBHPM04, and the edition then picks the code to
    // post from that same row, here 40303030.
    support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "99000001"}, {"AMB90", "40303030"}});
    linha("PACOTE3", {{"CONVENIO", 1}, {"CODIGOAMB", "40302020"}});
    // This item belongs to plan 2 while the attendance is on plan 1, so 40304040 must not appear
    // in the result.
    linha("PACOTE3", {{"CONVENIO", 2}, {"CODIGOAMB", "40304040"}});
    linha("PACOTE4", {{"CODIGOAMB", "40303030"}});
    // Edition "1": the item's AMB 90 code, which the attendance already requests.
    db::exec(db(), "UPDATE TABELAHON SET PADRAO = '1'");
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOAMB", "40303030"}, {"TIPO", "E"}}, "SEQUENCIA");
    TCad_CPSMed& m = mesaNosExames();
    if (!Consulta)
        CriaConsulta(&m);
    Consulta->edKit->setValue(2);
    m.PacoteExameComumClick(kPacote);
    // The first 40303030 was there before. The PACOTE5 item resolves to that same code and is
    // skipped. With two kits, the PACOTE3 item 40302020 is posted twice, and so is the PACOTE4
    // item 40303030, which is not held back by the earlier request.
    EXPECT_EQ(pedidos(), (QStringList{"40303030", "40302020", "40302020", "40303030", "40303030"}));
    // Consulta is reached through a global pointer and reused when it exists, so the kit count
    // goes back to 1 for whatever uses it next.
    Consulta->edKit->setValue(1);
}

TEST_F(MesaExamesComuns, anEditionWithoutColumnPostsNoPackageItemAndSaysNothing)
{
    servico(QStringLiteral("40301010"));
    linha("PACOTE1", {{"NOME", "CHECK-UP"}, {"ATIVO", "S"}});
    linha("PACOTE5", {{"A_CODAMB", "99000001"}});
    // Both code columns hold a registered service, so an item taken from either of them would show
    // up in pedidos(). No dialog is queued, because the click is expected to pass in silence.
    support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "99000001"}, {"AMB90", "40301010"}, {"SUS", "40301010"}});
    db::exec(db(), "UPDATE TABELAHON SET PADRAO = '7'");
    TCad_CPSMed& m = mesaNosExames();
    m.PacoteExameComumClick(kPacote);
    EXPECT_TRUE(pedidos().isEmpty());
}

TEST_F(MesaExamesComuns, aMissingPackageReferenceOrFeeTableSaysSo)
{
    // One desk serves all three steps. Each step supplies what the previous click lacked, so the
    // next check in the chain is the one that stops the package.
    TCad_CPSMed& m = mesaNosExames();
    dialogs.expect(ui::Error, QStringLiteral("Pacote não Encontrado!"));
    m.PacoteExameComumClick(kPacote);

    linha("PACOTE1", {{"NOME", "CHECK-UP"}, {"ATIVO", "S"}});
    linha("PACOTE5", {{"A_CODAMB", "99000001"}});
    // PACOTE5 now has its item, but no TABHONREL row matches 99000001 yet.
    dialogs.expect(ui::Warning, QStringLiteral("Não existe Ref. com esse Codigo na Tabela Pacote5.\rFavor comunicar ao CPD. Pacote:300"));
    m.PacoteExameComumClick(kPacote);

    support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "99000001"}, {"AMB90", "40301010"}});
    // With the reference in place, the fee table is the only thing left to miss. The message
    // quotes the plan's name and its table number, 1.
    db::exec(db(), "DELETE FROM TABELAHON");
    dialogs.expect(ui::Warning, QStringLiteral("Não encontrei tabela de Honorários para o convênio\rUNIMED\r"
                                               "Favor comunicar ao Faturamento. Tabela:1"));
    m.PacoteExameComumClick(kPacote);
    EXPECT_TRUE(pedidos().isEmpty());
}

TEST_F(MesaExamesComuns, aNewStudyGoesToTheCurrentRequestAndTheHighestToTheOthers)
{
    IniConfig->writeString("main", "dicom", "S");
    for (int i = 0; i < 3; ++i)
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOAMB", QString("4030436%1").arg(i)}, {"TIPO", "I"}},
                           "SEQUENCIA");
    // Moves the generator on by 40, so the number drawn by the menu entry is above 40 and cannot
    // be confused with a row position or a default zero.
    db::scalar(db(), "SELECT GEN_ID(GEN_DICOM, 40) FROM RDB$DATABASE");
    TCad_CPSMed& m = mesaNosExames();
    Dados->CPS6->close();
    Dados->CPS6->open();
    // The middle row is made current, so it is neither the first nor the last one that a loop over
    // the requests would end on.
    Dados->CPS6->setRecNo(2);
    m.AssociarNovoDICOM1()->trigger();
    QList<int> numeros;
    db::Statement st(db());
    st.setSql("SELECT DICOM FROM CPS6 WHERE CODIGOCPS6 = :C ORDER BY SEQUENCIA");
    st.param("C").setValue(codigocps);
    st.execute();
    while (st.next())
        numeros << st.value(0).toInt();
    ASSERT_EQ(numeros.size(), 3);
    EXPECT_GT(numeros[1], 40);
    // The current request takes the new number, which is then the highest of the attendance, and
    // the other two receive that highest number. All three therefore end up equal.
    EXPECT_EQ(numeros, (QList<int>{numeros[1], numeros[1], numeros[1]}));
    // Filling the other rows moves through the list, so the cursor has to be put back on the row
    // the user had chosen.
    EXPECT_EQ(Dados->CPS6->recNo(), 2);
    // The setting lives in the shared configuration and would otherwise stay on for later tests.
    IniConfig->writeString("main", "dicom", "");
}

TEST_F(MesaExamesComuns, theSusPrintSeesTheRequestsOfTheChosenKindThenTheListIsWhole)
{
    // The ECG is chosen by its code, whatever its kind.
    const int ecg = servico(QStringLiteral("11020036"));
    const int outro = servico(QStringLiteral("40301010"));
    db::exec(db(), "UPDATE SERVICOS SET A_TIPO = 'C' WHERE CODIGOSERV = :S", {{"S", ecg}});
    db::exec(db(), "UPDATE SERVICOS SET A_TIPO = 'E' WHERE CODIGOSERV = :S", {{"S", outro}});
    // Both requests carry TIPO E, so the print can tell them apart only by the service: its code
    // for the ECG and its A_TIPO for the other.
    for (const auto& [c, s] : {std::pair{"11020036", ecg}, std::pair{"40301010", outro}})
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOAMB", c}, {"CODIGOSERV", s}, {"TIPO", "E"}},
                           "SEQUENCIA");
    QStringList vistos;
    QString escolha = QStringLiteral("Z");
    // The hook reads escolha by reference at each click, which lets one desk print first with Z
    // and then with E.
    Ganchos_CPSMed().EscolheTipoExame = [&](TCad_CPSMed&) { return escolha; };
    Ganchos_CPSMed().ImprimeRelSUS = [&](TCad_CPSMed&, db::DataSet& pedidos) {
        QStringList l;
        for (pedidos.first(); !pedidos.eof(); pedidos.next())
            l << pedidos.field("CODIGOAMB").asString().trimmed();
        vistos << l.join(',');
    };
    TCad_CPSMed& m = mesaNosExames();
    ASSERT_TRUE(m.BotaoSUS()->isEnabled());
    m.BotaoSUSClick();
    escolha = QStringLiteral("E");
    m.BotaoSUSClick();
    // Each print sees one row: Z gives the ECG 11020036 although its service is of type C, and E
    // gives 40301010.
    EXPECT_EQ(vistos, (QStringList{"11020036", "40301010"}));
    EXPECT_EQ(Dados->CPS6->recordCount(), 2);
}

}  // namespace WS_UNIDADE
}  // namespace
