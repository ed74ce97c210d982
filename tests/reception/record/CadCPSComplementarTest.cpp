// The complementary attendance in another plan and the copy of the ANS data of the
// patient's earlier attendance.
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/consulta/xConsultaProc.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"

namespace cadcpscomplementartest {
namespace {

using registrocpstest::CadCPSRegistro;

// Sets up two plans with separate price tables, so that a complementary attendance can stay in the
// origin's plan or go to one where a procedure may not exist. The helpers read results back from
// the tables, not from the open datasets.
class CadCPSComplementar : public CadCPSRegistro {
protected:
    static constexpr int kOutro = 6;

    // The attendance header's own rules (defaults and stamps of a new attendance); the new
    // items take the header's professional as the account rules give it.
    void ligaRegras() override
    {
        LigaRegrasAtendimento(*Dados);
        // Reads MEDRESP from the header's current row, so CPS1 must already stand on the new
        // attendance when an item is appended.
        Dados->CPS2->afterInsert = [](db::DataSet& itens) {
            itens.field("A_MEDICOS").setValue(Dados->CPS1->field("MEDRESP").value());
            itens.field("A_CODMOE").setValue(1);
            itens.field("DATA").setValue(QDateTime::currentDateTime());
            itens.field("HORA").setValue(QDateTime::currentDateTime());
        };
        Dados->CPS3->afterInsert = [](db::DataSet& itens) {
            itens.field("DATA").setValue(QDateTime::currentDateTime());
            // HORA is looked up first because this dataset may be open without that field.
            if (itens.findField("HORA"))
                itens.field("HORA").setValue(QDateTime::currentDateTime());
            itens.field("UNITARIO").setValue(1.0);   // the price the account rules give
        };
    }

    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        convenio({{"TABHON", 20}, {"TABTAXA", 21}, {"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}});
        convenio({{"TABHON", 30}, {"TABTAXA", 31}, {"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}}, kOutro);
        // The tables decide each test's path. The other plan uses 30 and 31, the origin's 20 and
        // 21: 10101012 exists in 20 and 30 and so passes between them, 20202020 is in 20 alone and
        // has no match in the other plan, and 30303030 is in 31, where it can serve as a
        // substitute.
        servico(100, "10101012", 30);
        servico(101, "10101012", 20);
        servico(102, "20202020", 20);
        servico(103, "30303030", 31);
        support::insertRow(db(), "CID", {{"CID10", "J10"}, {"DESCR", "INFLUENZA"}, {"ATIVO", "S"}});
        db().defaultTransaction().commitRetaining();
    }
    void TearDown() override
    {
        // The procedure selector a test may have opened is let go before the base fixture is torn
        // down.
        DestroiConsultaProc();
        CadCPSRegistro::TearDown();
    }
    void servico(int codigo, const char* codamb, int tabela)
    {
        support::insertRow(db(), "SERVICOS",
                           {{"CODIGOSERV", codigo}, {"A_CODAMB", codamb}, {"TABELA", tabela}, {"A_NOME", "PROCEDIMENTO"}});
    }
    // An attendance with all the columns the copy is judged by filled in, so that a null in the
    // new one means "not copied". The caller's columns are merged over these, as when a test
    // replaces PRINCIPAL or sets CODIGOPLA.
    int origem(const QVariantMap& colunas = {})
    {
        const int pac = support::insertRow(db(), "PACIENTE",
                                           {{"A_NOME", "ANA"}, {"SEXO", "F"}, {"ENDERECO", "RUA A"}, {"IDENTIDADE", "123"}},
                                           "CODIGOPAC")
                            .toInt();
        return insereAtendimento(pac, kMedico, QDate(2026, 3, 2), junta({{"MATRICULA", "M-77"},
                                  {"A_CID", "J10"},
                                  {"PLANO", 3},
                                  {"A_ULTPAGTO", dia(QDate(2026, 2, 1))},
                                  {"SOLCREMEB", "9988"},
                                  {"UFCREMEBSOL", "BA"},
                                  {"ESPECIALIDADE", "12"},
                                  {"A_VALIDADE", dia(QDate(2026, 12, 31))},
                                  {"PRINCIPAL", "10101012"}},
                                 colunas));
    }
    // Returns the item's INDICE, the key that decides which item counts as the first.
    int item(int cps, const char* codamb, double valor)
    {
        const int i = support::insertRow(db(), "CPS2",
                                         {{"CODIGOCPS2", cps}, {"CODIGOAMB", codamb}, {"QUANTIDADE", 1}, {"VALOR", valor},
                                          {"A_MEDICOS", kMedico}, {"A_CODMOE", 1}},
                                         "INDICE")
                          .toInt();
        db().defaultTransaction().commitRetaining();
        return i;
    }
    void material(int cps, int produto, const char* cobrar)
    {
        support::insertRow(db(), "CPS3", {{"CODIGOCPS", cps}, {"CODIGOMM", produto}, {"QUANTIDADE", 2}, {"COBRAR", cobrar}});
        db().defaultTransaction().commitRetaining();
    }
    // The new attendance is the highest key above the origin's, so nothing else may be inserted
    // after the origin. With no such row MAX gives null, which toInt turns into 0: origin 10 and
    // new 11 give 11, origin 10 alone gives 0.
    int novo(int origem)
    {
        return db::scalar(db(), "SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOCPS > :O", {{"O", origem}}).toInt();
    }
    QVariant doCPS(int cps, const char* nome) { return coluna("CPS1", nome, "CODIGOCPS", cps); }
    // Ordered by INDICE so that the lists can be compared as they stand.
    QStringList codigos(int cps)
    {
        QStringList l;
        db::Statement st(db());
        st.setSql("SELECT CODIGOAMB FROM CPS2 WHERE CODIGOCPS2 = :C ORDER BY INDICE");
        st.param("C").setValue(cps);
        st.execute();
        while (st.next())
            l << st.value(0).toString();
        return l;
    }
    QList<int> produtos(int cps)
    {
        QList<int> l;
        db::Statement st(db());
        st.setSql("SELECT CODIGOMM FROM CPS3 WHERE CODIGOCPS = :C ORDER BY INDICE");
        st.param("C").setValue(cps);
        st.execute();
        while (st.next())
            l << st.value(0).toInt();
        return l;
    }
    // The plan answered to the input box, before the boxes that follow it.
    void pedePlano(int plano) { dialogs.expectInput(QStringLiteral("Convênio"), QString::number(plano)); }
};

TEST_F(CadCPSComplementar, oMesmoPlanoCopiaOsDadosDoConvenioOutroNao)
{
    const struct {
        int plano;
        bool copia;
    } casos[] = {{kConvenio, true}, {kOutro, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.plano);
        // Each case gets its own origin, since novo() counts whatever was created after it.
        const int o = origem();
        TCad_CPS& f = abreEm(o);
        pedePlano(c.plano);
        dialogs.expect(ui::Information, QStringLiteral("CPS complementar gerada com sucesso"));
        f.SpeedButton52Click();
        const int n = novo(o);
        ASSERT_GT(n, o);
        EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), n) << "the record shows the new attendance";
        auto valor = [&](const char* coluna) { return doCPS(n, coluna); };
        EXPECT_EQ(valor("CONVENIO").toInt(), c.plano);
        EXPECT_EQ(valor("CODIGOPAC"), doCPS(o, "CODIGOPAC"));
        EXPECT_EQ(valor("MEDRESP").toInt(), kMedico);
        EXPECT_EQ(valor("ESPECIALIDADE").toString(), "12");
        EXPECT_EQ(valor("A_VALIDADE").toDate(), QDate(2026, 12, 31));
        EXPECT_EQ(valor("CORONAVIRUS").toString(), "N");
        // 10101012 is in the tables of both plans, so the main procedure survives in either case.
        EXPECT_EQ(valor("PRINCIPAL").toString(), "10101012");
        // These six belong to the plan: they are filled when the plan is the same and null when it
        // changes. The columns checked above are carried over in both cases.
        for (const char* coluna : {"MATRICULA", "A_CID", "PLANO", "A_ULTPAGTO", "SOLCREMEB", "UFCREMEBSOL"})
            EXPECT_EQ(valor(coluna).isNull(), !c.copia) << coluna;
        EXPECT_EQ(valor("MATRICULA").toString(), c.copia ? "M-77" : "");
        // The note that opening the new attendance warns with.
        EXPECT_EQ(db::scalar(db(), "SELECT DETALHE || '|' || AVISO || '|' || STATUS FROM CPSCONTROLE WHERE CODIGOCPS = :C",
                             {{"C", n}})
                      .toString(),
                  QString::fromUtf8("CPS complementar da CPS: %1|S|Concluído").arg(o));
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSComplementar, principalAusenteNoNovoPlanoEhOPadrao)
{
    // 20202020 is in table 20, while the chosen plan uses 30 and 31, so the code is not found
    // there and the default 17120012 takes its place.
    const int o = origem({{"PRINCIPAL", "20202020"}});
    TCad_CPS& f = abreEm(o);
    pedePlano(kOutro);
    dialogs.expect(ui::Information, QStringLiteral("CPS complementar gerada com sucesso"));
    f.SpeedButton52Click();
    EXPECT_EQ(doCPS(novo(o), "PRINCIPAL").toString(), "17120012");
}

TEST_F(CadCPSComplementar, moveOPrimeiroItemEOsMateriaisMarcadosB)
{
    // Two items and three materials: the first item moves and the second stays, while the
    // materials are picked by their mark, so 11 and 13 go and 12 remains.
    const int o = origem();
    item(o, "10101012", 55.5);
    item(o, "30303030", 10);
    material(o, 11, "B");
    material(o, 12, "S");
    material(o, 13, "B");
    TCad_CPS& f = abreEm(o);
    pedePlano(kOutro);
    dialogs.expect(ui::Information, QStringLiteral("CPS complementar gerada com sucesso"));
    f.SpeedButton52Click();
    const int n = novo(o);
    EXPECT_EQ(codigos(n), QStringList{"10101012"});
    EXPECT_EQ(codigos(o), QStringList{"30303030"});
    // VALOR must be the origin's 55.5, not a price looked up again. item() does not name TECNICA,
    // COBRAR or VIA, so those values are not ones the test placed in the origin.
    const QVariantMap movido{{"VALOR", 55.5},   {"TECNICA", "C"},   {"COBRAR", "S"},
                             {"VIA", "0"},      {"A_MEDICOS", kMedico}};
    // Values are compared as text so that one loop serves both numbers and strings.
    for (auto it = movido.begin(); it != movido.end(); ++it)
        EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT %1 FROM CPS2 WHERE CODIGOCPS2 = :C").arg(it.key()), {{"C", n}})
                      .toString(),
                  it.value().toString())
            << it.key().toStdString();
    // The cast drops the time, as the moved item is stamped with the current moment and not with
    // the origin's date.
    EXPECT_EQ(db::scalar(db(), "SELECT CAST(DATA AS DATE) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", n}}).toDate(),
              QDate::currentDate());
    EXPECT_EQ(produtos(n), (QList<int>{11, 13}));
    EXPECT_EQ(produtos(o), QList<int>{12});
}

TEST_F(CadCPSComplementar, oPrimeiroItemEhODeMenorIndice)
{
    const int o = origem();
    // Posted first, then pushed 100 keys up: if it gets 7 it becomes 107, and the next item gets a
    // key below that. Order of insertion would pick 30303030, order of INDICE picks 10101012.
    const int segundo = item(o, "30303030", 10);
    // A lower key posted later: the database may return it in either order.
    db::exec(db(), "UPDATE CPS2 SET INDICE = :N WHERE INDICE = :I", {{"N", segundo + 100}, {"I", segundo}});
    db().defaultTransaction().commitRetaining();
    item(o, "10101012", 20);
    TCad_CPS& f = abreEm(o);
    pedePlano(kOutro);
    dialogs.expect(ui::Information, QStringLiteral("CPS complementar gerada com sucesso"));
    f.SpeedButton52Click();
    EXPECT_EQ(codigos(novo(o)), QStringList{"10101012"});
    EXPECT_EQ(codigos(o), QStringList{"30303030"});
}

TEST_F(CadCPSComplementar, seletorCanceladoDeixaOItemNaOrigem)
{
    const int o = origem();
    item(o, "20202020", 10);
    TCad_CPS& f = abreEm(o);
    pedePlano(kOutro);
    // The answer is queued before the click because the selector runs modally inside it.
    modal.answer<TConsultaProc>([](TConsultaProc&) { return int(QDialog::Rejected); });
    dialogs.expect(ui::Error, QStringLiteral("O código do procedimento: 20202020 não existe no novo convênio favor informar "
                                             "o código correspondente"));
    dialogs.expect(ui::Error, QStringLiteral("CPS complementar incompleta"));
    f.SpeedButton52Click();
    const int n = novo(o);
    ASSERT_GT(n, o) << "the new header stays";
    // Header and note are already stored when the selector is cancelled, so the refusal leaves a
    // new attendance without items and the origin's item where it was.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSCONTROLE WHERE CODIGOCPS = :C", {{"C", n}}).toInt(), 1);
    EXPECT_TRUE(codigos(n).isEmpty());
    EXPECT_EQ(codigos(o), QStringList{"20202020"});
}

TEST_F(CadCPSComplementar, substitutoEscolhidoEhGravadoAntesDeApagarAOrigem)
{
    const int o = origem();
    item(o, "20202020", 10);
    TCad_CPS& f = abreEm(o);
    pedePlano(kOutro);
    modal.answer<TConsultaProc>([](TConsultaProc& c) {
        // Service 103 is in table 31, the other plan's TABTAXA; finding it shows that the selector
        // offers that table's services too.
        EXPECT_TRUE(c.Query1->locate("CODIGOSERV", 103));
        c.BitBtn1Click();
    });
    dialogs.expect(ui::Error, QStringLiteral("O código do procedimento: 20202020 não existe no novo convênio favor informar "
                                             "o código correspondente"));
    dialogs.expect(ui::Information, QStringLiteral("CPS complementar gerada com sucesso"));
    f.SpeedButton52Click();
    const int n = novo(o);
    EXPECT_EQ(codigos(n), QStringList{"30303030"});
    // The stored service is the one picked in the selector, not one searched again by code.
    EXPECT_EQ(db::scalar(db(), "SELECT CODIGOSERV FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", n}}).toInt(), 103);
    EXPECT_TRUE(codigos(o).isEmpty());
    // Browse shows that the new item was posted and no edit was left pending on the items.
    EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);
}

TEST_F(CadCPSComplementar, falhaEntreGravarEApagarDeixaOsDoisAtendimentosComoEstavam)
{
    const int o = origem();
    item(o, "10101012", 20);
    db::exec(db(), "CREATE EXCEPTION E_TESTE_APAGA 'falha ao apagar'");
    // The exception is committed first because the trigger created next refers to it by name.
    db().defaultTransaction().commitRetaining();
    // Makes the deletion of the origin's item fail after the new item was written. Position 99
    // lets the table's own triggers with lower positions run before it.
    db::exec(db(), "CREATE TRIGGER CPS2_TESTE_BD FOR CPS2 ACTIVE BEFORE DELETE POSITION 99 AS BEGIN "
                   "EXCEPTION E_TESTE_APAGA; END");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(o);
    // Just the plan is queued: the error leaves the click before a closing message could appear.
    dialogs.expectInput(QStringLiteral("Convênio"), QString::number(kOutro));
    EXPECT_THROW(f.SpeedButton52Click(), db::EngineError);
    const int n = novo(o);
    ASSERT_GT(n, o);
    // Writing the new item and deleting the old one stand or fall together, so neither a duplicate
    // nor a loss remains. The new header was stored apart from them and stays, as the check on n
    // shows.
    EXPECT_TRUE(codigos(n).isEmpty()) << "the new item went with the failed delete";
    EXPECT_EQ(codigos(o), QStringList{"10101012"});
}

TEST_F(CadCPSComplementar, internamentosNuncaSaoDivididos)
{
    for (int tipo : {3, 9}) {
        SCOPED_TRACE(tipo);
        const int o = origem({{"CODIGOPLA", tipo}});
        item(o, "10101012", 20);
        TCad_CPS& f = abreEm(o);
        pedePlano(kOutro);
        // No message is queued after the plan: the plan is still asked for, then the click ends
        // quietly for these two types.
        f.SpeedButton52Click();
        // Zero is what novo() gives when no attendance follows the origin.
        EXPECT_EQ(novo(o), 0);
        EXPECT_EQ(codigos(o), QStringList{"10101012"});
        TCad_CPS::Destroi();
    }
}

class CadCPSDadosANS : public CadCPSRegistro {
protected:
    // For tests that need several attendances of one patient, where the earlier ones are the
    // source of the copy.
    int paciente()
    {
        return support::insertRow(db(), "PACIENTE", {{"A_NOME", "BIA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
    }
};

TEST_F(CadCPSDadosANS, semCIDRecusa)
{
    TCad_CPS& f = abreEm(atendimento());
    dialogs.expect(ui::Error, QStringLiteral("Atendimento atual está sem o CID.\rFavor informar o CID."));
    // The handler is called directly so that the Abort it throws reaches the test without passing
    // through Qt's signal delivery.
    EXPECT_THROW(f.sbCopiaDadosANSClick(), db::Abort);
}

TEST_F(CadCPSDadosANS, quatroCamposPreenchidosNadaFazem)
{
    // All four ANS columns are filled, so there is nothing to import. No question is queued, and
    // the header must not even enter edit.
    TCad_CPS& f = abreEm(atendimento({{"A_CID", "J10"}, {"TIPODOENCA", "C"}, {"INDICAACIDENTE", "2"},
                                      {"TEMPODOENCA", 3}, {"TEMPODOENCAUND", "M"}}));
    f.sbCopiaDadosANS()->click();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(Dados->CPS1->field("TIPODOENCA").asString(), "C");
}

TEST_F(CadCPSDadosANS, copiaSoOQueOAnteriorTem)
{
    const int pac = paciente();
    // The source is the latest earlier attendance with the same CID. 20 February is nearer but has
    // K35, and 5 January has J10 but is older, so 5 February supplies A, 5 and D.
    insereAtendimento(pac, kMedico, QDate(2026, 1, 5), {{"A_CID", "J10"}, {"TIPODOENCA", "X"}, {"TEMPODOENCA", 1}});
    insereAtendimento(pac, kMedico, QDate(2026, 2, 5),
                      {{"A_CID", "J10"}, {"TIPODOENCA", "A"}, {"TEMPODOENCA", 5}, {"TEMPODOENCAUND", "D"}});
    insereAtendimento(pac, kMedico, QDate(2026, 2, 20), {{"A_CID", "K35"}, {"TIPODOENCA", "C"}});
    const int atual =
        insereAtendimento(pac, kMedico, QDate(2026, 3, 2), {{"A_CID", "J10"}, {"INDICAACIDENTE", "1"}});
    TCad_CPS& f = abreEm(atual);
    dialogs.expect(ui::Warning, QStringLiteral("Deseja importar as informações da ANS do atendimento anterior"),
                   ui::Button::Yes);
    f.sbCopiaDadosANSClick();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(coluna("CPS1", "TIPODOENCA", "CODIGOCPS", atual).toString(), "A");
    EXPECT_EQ(coluna("CPS1", "TEMPODOENCA", "CODIGOCPS", atual).toInt(), 5);
    EXPECT_EQ(coluna("CPS1", "TEMPODOENCAUND", "CODIGOCPS", atual).toString(), "D");
    // The source has no INDICAACIDENTE, so the current value 1 must survive: a column is copied
    // when the source holds something for it.
    EXPECT_EQ(coluna("CPS1", "INDICAACIDENTE", "CODIGOCPS", atual).toString(), "1") << "never overwritten with empty";
}

TEST_F(CadCPSDadosANS, semAnteriorAvisa)
{
    TCad_CPS& f = abreEm(atendimento({{"A_CID", "J10"}}));
    // The question comes before the search, so it is asked even though this patient has no earlier
    // attendance.
    dialogs.expect(ui::Warning, QStringLiteral("Deseja importar as informações da ANS do atendimento anterior"),
                   ui::Button::Yes);
    dialogs.expect(ui::Warning, QStringLiteral("Antendimento anterior não encontrado"));
    f.sbCopiaDadosANSClick();
    // A search that finds nothing must not leave the header in edit.
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

}  // namespace
}  // namespace cadcpscomplementartest
