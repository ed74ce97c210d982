// The AIH draft of one presentation competence, asked and printed as the record's
// "11 - Espelho AIH" does, read back from its pages.
#include <QDateTime>

#include "LaudoAIHFixture.h"
#include "billing/sus/xRascunho_AIH.h"
#include "platform/report/Label.h"

namespace laudotest {
namespace {

// Stores AIH rows and billed items straight in the database, runs the draft launcher against
// scripted dialogs, and compares what was printed. The tests insert rows with aih and itemConta,
// commit them with gravado, call previas and then print through imprime. textos and numeroDe read
// the last document captured, while valor reads the captions the print left in the form, so all
// three need an imprime before them. indice_ numbers the rows of both tables, and right after an
// insert it still holds that row's key.
class RascunhoAIH : public LaudoTest {
protected:
    // A billed account item stored directly (the item rules are not what is tested).
    void itemConta(int codigocps, const char* grupo, const QString& codigo, double valor, const char* apresentacao,
                   const QVariantMap& colunas = {})
    {
        // Resolved before the insert because it may have to create the service row that this item
        // points to.
        const int servico = servicoDe(grupo, codigo);
        // colunas goes in last so that a test can replace a default, as COBRAR = N does in the
        // totals test, or add columns such as ANVISA.
        support::insertRow(db(), "CPS2",
                           junta({{"INDICE", ++indice_}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", servico},
                                  {"GRUPOSUS", grupo}, {"CODIGOAMB", codigo}, {"QUANTIDADE", 1}, {"VALOR", valor},
                                  {"COBRAR", "S"}, {"APRESENTACAO", apresentacao}, {"A_MEDICOS", kMedico},
                                  {"A_CODMOE", kMoeda}, {"DATA", dia(referencia())}, {"HORA", hora(10)}},
                                 colunas));
    }
    // Reuses the service already registered under this group and code, and creates one only when
    // there is none. A created service is named after its code, so 07030038 prints as "SERVICO
    // 07030038" while 07030012 keeps its registered name, APENDICECTOMIA.
    int servicoDe(const char* grupo, const QString& codigo)
    {
        const QVariant s = banco("SELECT FIRST 1 CODIGOSERV FROM SERVICOS WHERE GRUPOSUS = :G AND A_CODAMB = :C",
                                 {{"G", grupo}, {"C", codigo}});
        if (!s.isNull())
            return s.toInt();
        return servico(codigo, {{"GRUPOSUS", grupo}, {"A_NOME", "SERVICO " + codigo}});
    }
    // apresentacao is stored as six digits without a slash, "032025", although the user types it
    // as "03/2025".
    void aih(int codigocps, const char* numero, const char* apresentacao, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "CPSSUSAIH",
                           junta({{"CODIGOCPS", codigocps}, {"AIH_NUM_AIH", numero}, {"AIH_APRES", apresentacao},
                                  {"INDICE", ++indice_}},
                                 colunas));
    }
    // Commits the inserted rows and reopens the account item dataset, which would otherwise keep
    // the rows it had read before the inserts.
    void gravado()
    {
        db().defaultTransaction().commitRetaining();
        cps2().close();
        cps2().open();
    }
    // Asks the competence with the answer typed and previews the draft.
    const report::Document& imprime(const QString& resposta, bool semAIH = false)
    {
        // The answers are queued before the launcher runs, because it asks for them while it is
        // running. With semAIH the warning box is expected as well, and a document must still come
        // out: exactly one more than before.
        dialogs.expectInput(QStringLiteral("nº"), resposta);
        if (semAIH)
            dialogs.expect(ui::Information,
                           "Digitação AIH não encontrado, verifique a apresentação ou o tratamento.");
        const std::size_t antes = documentos.size();
        RascunhoAIHDoAtendimento(QString(), QString(), false);
        EXPECT_EQ(documentos.size(), antes + 1);
        return documentos.back();
    }
    QStringList textos() const { return documentos.back().texts(); }
    // The item number printed on the line of a procedure name.
    QString numeroDe(const QString& nome) const
    {
        // The number is taken by position, two texts before the first occurrence of the name. A
        // name that was not printed gives index -1 and so an empty string, which fails a
        // comparison with any number.
        const QStringList t = textos();
        const qsizetype i = t.indexOf(nome);
        return i >= 2 ? t[i - 2] : QString();
    }
    QString valor(const char* nome) { return Rascunho_AIH().Valor(QString::fromLatin1(nome))->caption; }

    int indice_ = 1000;
};

TEST_F(RascunhoAIH, theCompetenceIsReadAsTypedWithItsSlash)
{
    const int c = internacao();
    aih(c, "2925100000011", "032025");
    itemConta(c, "04", "07030012", 100, "032025");
    gravado();
    previas();
    struct Caso {
        const char* resposta;
        bool acha;
    };
    // The same stored row is asked for twice. "032025" equals the stored text yet must find
    // nothing, and "03/2025" must find it, so the slash is part of the expected input.
    for (const Caso& k : {Caso{"032025", false}, Caso{"03/2025", true}}) {
        imprime(QString::fromLatin1(k.resposta), !k.acha);
        EXPECT_EQ(textos().contains("2925100000011"), k.acha) << k.resposta;
        EXPECT_EQ(textos().contains("APENDICECTOMIA"), k.acha) << k.resposta;
    }
}

TEST_F(RascunhoAIH, eachCompetenceShowsItsOwnAIHAndProcedures)
{
    const int c = internacao();
    // Both AIHs belong to one attendance, so only the competence typed can tell them apart. The
    // identification codes differ too, which shows that the text printed comes from the chosen
    // row.
    aih(c, "2925100000011", "032025", {{"AIH_IDENT", "01"}});
    aih(c, "2925100000022", "042025", {{"AIH_IDENT", "05"}});
    itemConta(c, "04", "07030012", 100, "032025");
    itemConta(c, "04", "07030020", 200, "042025");
    gravado();
    previas();
    imprime("03/2025");
    EXPECT_TRUE(textos().contains("2925100000011"));
    EXPECT_FALSE(textos().contains("2925100000022"));
    EXPECT_TRUE(textos().contains("APENDICECTOMIA"));
    EXPECT_FALSE(textos().contains("COLECISTECTOMIA"));
    EXPECT_TRUE(textos().contains("03/2025"));
    EXPECT_TRUE(textos().contains("01 - INICIAL"));
    imprime("04/2025");
    EXPECT_TRUE(textos().contains("2925100000022"));
    EXPECT_FALSE(textos().contains("2925100000011"));
    EXPECT_TRUE(textos().contains("COLECISTECTOMIA"));
    EXPECT_FALSE(textos().contains("APENDICECTOMIA"));
    EXPECT_TRUE(textos().contains("05 - CONTINUIDADE"));
}

TEST_F(RascunhoAIH, billedProceduresAndOPMItemsAreNumberedOnAndTotalledToTheCent)
{
    const int c = internacao();
    aih(c, "2925100000011", "032025");
    itemConta(c, "04", "07030012", 10, "032025");
    itemConta(c, "04", "07030020", 20.125, "032025");   // a half cent goes to the even cent
    itemConta(c, "04", "07030038", 30, "032025");
    // Not charged, so it must neither be printed nor take a number; its 999 would be plain to see
    // in the total.
    itemConta(c, "04", "07030046", 999, "032025", {{"COBRAR", "N"}});
    // This group 07 item carries competence 012025 and is still expected in the 03/2025 draft,
    // unlike the group 04 items, which are chosen by competence.
    itemConta(c, "07", "02010010", 5, "012025", {{"ANVISA", "80000000001"}, {"TERMINAL", "LT9"}});
    itemConta(c, "07", "02010028", 7.5, "032025");
    gravado();
    previas();
    imprime("03/2025");
    EXPECT_EQ(numeroDe("APENDICECTOMIA"), "1");
    EXPECT_EQ(numeroDe("COLECISTECTOMIA"), "2");
    EXPECT_EQ(numeroDe("SERVICO 07030038"), "3");
    // The second list goes on from the first: three group 04 items take 1 to 3, so the first group
    // 07 item is 4.
    EXPECT_EQ(numeroDe("SERVICO 02010010"), "4");
    EXPECT_EQ(numeroDe("SERVICO 02010028"), "5");
    EXPECT_FALSE(textos().contains("SERVICO 07030046"));
    EXPECT_EQ(textos().count("SERVICO 02010010"), 1);   // the OPM list only
    EXPECT_TRUE(textos().contains("80000000001"));
    EXPECT_TRUE(textos().contains("LT9"));
    // 10 + 20.125 + 30 + 5 + 7.5 makes 72.625, which becomes 72.62. Rounding the half cent up
    // would print 72,63.
    EXPECT_EQ(valor("TOTAL"), "72,62");
    EXPECT_EQ(Rascunho_AIH().Total().toPlainString(), "72.62");
}

TEST_F(RascunhoAIH, withoutDischargeTheDraftPrintsTodayAndTheDaysSinceTheAdmission)
{
    const int c = internacao();
    aih(c, "2925100000011", "032025");
    gravado();
    previas();
    imprime("03/2025");
    EXPECT_EQ(valor("DT_SAI"), QDate::currentDate().toString("dd/MM/yyyy"));
    const QDateTime entrada = cps1().field("A_DATAFAT").asDateTime();
    // Milliseconds over the 86400000 of a day give a stay with fractions. The tolerance of 0.01
    // day is about 14 minutes, enough for the time between the print and this check and for the
    // rounding of the caption.
    const double dias = double(entrada.msecsTo(QDateTime::currentDateTime())) / 86400000.0;
    EXPECT_NEAR(valor("PERMANENCIA").replace(',', '.').toDouble(), dias, 0.01);
    EXPECT_EQ(valor("DT_INT"), entrada.toString("dd/MM/yyyy"));
}

TEST_F(RascunhoAIH, codesPrintTheirTextsAndAnUnknownCodeNothing)
{
    const int c = internacao();
    aih(c, "2925100000011", "032025",
        {{"AIH_CLINICA", "01"}, {"AIH_CAR_INT", "02"}, {"AIH_MOT_COB", "31"}, {"AIH_PAC_TIPO_DOC", 5},
         {"AIH_DOC_MED_RESP", "DOC-RESP"}, {"AIH_DT_SAI", QDateTime(QDate(2025, 3, 15), QTime(0, 0))}});
    // Codes 77 and 99 have no text, and the document type is not filled in at all. The second
    // print must leave these captions empty and not keep those of the first.
    aih(c, "2925100000022", "042025", {{"AIH_CLINICA", "77"}, {"AIH_MOT_COB", "99"}});
    support::insertRow(db(), "CPS5", {{"SEQUENCIA", 1}, {"CODIGOCPS", c}, {"CID10", "K358"}, {"CLASSEDIAG", "1"}});
    support::insertRow(db(), "CPS5", {{"SEQUENCIA", 2}, {"CODIGOCPS", c}, {"CID10", "K359"}, {"CLASSEDIAG", "2"}});
    gravado();
    previas();
    imprime("03/2025");
    EXPECT_EQ(valor("ESPECIALIDADE"), "01 - CIRURGIA");
    EXPECT_EQ(valor("CARATER"), "02-URGENCIA");
    EXPECT_EQ(valor("MOT_SAIDA"), "31-TRANSFERENCIA  PARA OUTRO ESTABELECIMENTO");
    EXPECT_EQ(valor("TIPO_DOC"), "5 - Ignoradoe");
    EXPECT_EQ(valor("DOC_DIR_CLINICO"), "DOC-RESP");
    EXPECT_EQ(valor("DT_SAI"), "15/03/2025");
    EXPECT_EQ(valor("PERMANENCIA"), "3");
    const QStringList t = textos();
    // The class is the text printed just before the diagnosis: CLASSEDIAG 1 gives the first
    // wording and 2 the second.
    EXPECT_EQ(t.at(t.indexOf("APENDICITE K358") - 1), "PRE EXISTENTE");
    EXPECT_EQ(t.at(t.indexOf("APENDICITE K359") - 1), "ADIQUIRIDO");
    // The footer names the document by its title, never by its layout's internal tag.
    EXPECT_FALSE(t.contains("aGuAdYit"));
    EXPECT_TRUE(t.contains(QStringLiteral("Espelho de A.I.H.")));
    imprime("04/2025");
    EXPECT_EQ(valor("ESPECIALIDADE"), "");
    EXPECT_EQ(valor("MOT_SAIDA"), "");
    EXPECT_EQ(valor("TIPO_DOC"), "");
}

TEST_F(RascunhoAIH, theDraftPrintsOnThePlansCompanyAndPutsBackTheCompanyFound)
{
    const int c = internacao();
    aih(c, "2925100000011", "032025");
    gravado();
    previas();
    // Started from each company in turn, so that neither the plan's company on the page nor the
    // company restored afterwards can be right merely because it was already current.
    for (int empresa : {1, 2}) {
        Dados->MudaEmpresa(empresa);
        imprime("03/2025");
        EXPECT_TRUE(textos().contains("HOSPITAL DO PLANO"));
        EXPECT_EQ(empresaAtual(), empresa);
    }
}

TEST_F(RascunhoAIH, theLauncherFlagsThePrincipalItemAndClearsTheOthers)
{
    // The account names its principal procedure by code, and the launcher is expected to carry
    // that over to the items.
    const int c = internacao({{"GRUPOSUS", "04"}, {"PRINCIPAL", "07030012"}});
    aih(c, "2925100000011", "032025");
    itemConta(c, "04", "07030012", 100, "032025");
    // Kept now, because the next itemConta moves indice_ on.
    const int principal = indice_;
    // Starts with the flag on the wrong item, so the test also proves that an old flag is removed.
    itemConta(c, "04", "07030020", 200, "032025", {{"PRINCIPAL", "S"}});
    const int outro = indice_;
    gravado();
    previas();
    imprime("03/2025");
    db().defaultTransaction().commitRetaining();
    EXPECT_EQ(banco("SELECT PRINCIPAL FROM CPS2 WHERE INDICE = :I", {{"I", principal}}).toString(), "S");
    // The cleared flag is NULL, not another letter such as N.
    EXPECT_TRUE(banco("SELECT PRINCIPAL FROM CPS2 WHERE INDICE = :I", {{"I", outro}}).isNull());
}

}  // namespace
}  // namespace laudotest
