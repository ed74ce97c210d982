// The regulation request's defaults from the attendance's records, who may change a
// request, and its sheet read back as text.
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

#include "ImpressoGuardado.h"
#include "core/xMensagens.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xFicha_Regulacao.h"
#include "inpatient/admission/xRegrasRegulacao.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace regulacaotest {
namespace {

// Checks the rules behind a regulation request and its printed sheet. The fixture stores patient
// 41 with a bare attendance, 500, and a fuller one, 501, whose plan belongs to company 2, plus
// authors with and without a linked doctor. Helpers add vital signs, notes and requests, and the
// tests then call PadraoRegulacao, RecusaMudarRegulacao or TFicha_Regulacao on them. The sheet
// takes a request's ID and must be prepared before its captions or document are read.
class Regulacao : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        TraduzMensagens();
        entra();
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "HOSPITAL PARCEIRO"}, {"CNES", "7654321"}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 3}, {"A_NOME", "PLANO B"}, {"EMPRESA", 2}});
        support::insertRow(db(), "PACIENTE",
                           {{"CODIGOPAC", 41}, {"A_NOME", "ANA SOUZA"}, {"CIDADE", "São José de Mipibu"}, {"UF", "RN"},
                            {"MATRICULA", "MAT-778"}, {"COR", "3"}});
        support::insertRow(db(), "CADUF", {{"UFCOD", "24"}, {"UFSIGLA", "RN"}});
        // The municipality is kept in capitals without accents, while the patient's city has both
        // cases and accents, so the lookup has to bridge the two.
        support::insertRow(db(), "CADMUN", {{"MUNCOD", "2412203"}, {"MUNNOMEX", "SAO JOSE DE MIPIBU"}, {"UFCOD", "24"}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 500}, {"CODIGOPAC", 41}, {"CONVENIO", 1}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 501}, {"CODIGOPAC", 41}, {"CONVENIO", 3},
                                          {"ATENDIMENTO", "DISPNEIA SUBITA"}, {"PESO", 70.5}, {"A_CID", "J18"}});
        // User 8 leads to doctor 5 and his council number; user 9 has no doctor, for the sheet
        // that falls back to the user's name.
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "JOAO MEDICO"}, {"MEDICO", 5}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 9}, {"A_NOME", "PEDRO SEM CONSELHO"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR JOAO"}, {"A_CREMEB", "1234"},
                                             {"UFCREMEB", "RN"}});
        support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
    }
    // The pressures are QVariant so that a test can leave one null; temperature and saturation are
    // the same in each row.
    void sinais(const QDateTime& quando, const QVariant& pas, const QVariant& pad, int fc)
    {
        support::insertRow(db(), "EVOLUCAOENF",
                           {{"CODIGOCPS", 501}, {"TIPO", "7"}, {"CONTEUDO", "SINAIS VITAIS"}, {"DATAHORA", quando},
                            {"PAS", pas}, {"PAD", pad}, {"FC", fc}, {"TEMPERATURA", 37.5}, {"SO2", 95}});
    }
    void nota(const QDateTime& quando, const QVariant& tipomed, const char* texto)
    {
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", 501}, {"TIPO", "2"}, {"TIPOMED", tipomed},
                                                 {"CONTEUDO", texto}, {"DATAHORA", quando}});
    }
    // The map is taken by value because the date is added to it. It carries no ID, so the new one
    // is read back as the highest, which holds as long as IDs rise.
    int pedido(QVariantMap c)
    {
        c.insert("DATAPRIMEIRO_ATENDIMENTO", QDate(2026, 3, 1));
        support::insertRow(db(), "REGULACAO", c);
        return db::scalar(db(), "SELECT MAX(ID) FROM REGULACAO").toInt();
    }
};

TEST_F(Regulacao, padroesDoAtendimento)
{
    EXPECT_TRUE(PadraoRegulacao(db(), 500).isEmpty());   // an attendance without records

    const QDateTime ontem(QDate(2026, 3, 1), QTime(8, 0)), hoje(QDate(2026, 3, 2), QTime(8, 0));
    // The older row has both pressures and the newest only one. PA is then expected empty: it is
    // not completed with the 80 of the day before.
    sinais(ontem, 120, 80, 70);
    sinais(hoje, 130, QVariant(), 88);   // the latest: one pressure only
    nota(ontem, "0", "EVOLUCAO ANTIGA");
    nota(hoje, QVariant(), "EVOLUCAO DE HOJE");
    // The latest note of all, but with TIPOMED 1, so it is passed over. The one with a null
    // TIPOMED counts and wins over the older one with 0.
    nota(hoje.addSecs(3600), "1", "NOTA DE OUTRO TIPO");
    support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", 501}, {"CID", "J18"}, {"DATA", ontem},
                                                {"HISTORICO", "PRIMEIRA"}});
    support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", 501}, {"CID", "J18"}, {"DATA", hoje},
                                                {"HISTORICO", "TOSSE HA 3 DIAS"}});
    // The older score is the higher, 15 against 9, so the expected 9 shows that the choice goes by
    // date and not by value.
    for (const auto& [quando, resultado] : {std::pair{ontem, 15}, std::pair{hoje, 9}})
        support::insertRow(db(), "PROTOCOLOSMEDICOS", {{"TIPO", 3}, {"CODIGOPAC", 41}, {"CODIGOCPS", 501},
                                                       {"USER1", 7}, {"DATA", quando}, {"DATA1", quando},
                                                       {"RESULTADO", resultado}});
    const QVariantMap v = PadraoRegulacao(db(), 501);
    // Values are compared as text: 37.5 must come out with a decimal comma, and an empty PA
    // matches a null.
    const struct {
        const char* coluna;
        QVariant valor;
    } casos[] = {
        {"QUEIXAPACIENTE", "DISPNEIA SUBITA"},   {"CID", "J18"},
        {"FC", "88"},                           {"SAT", "95"},
        {"TEMP", "37,5"},                       {"PA", QVariant()},
        {"EVOLUCAOPACIENTE", "EVOLUCAO DE HOJE"}, {"ADMISSAO", "TOSSE HA 3 DIAS"},
        {"ESCALA_GLASGOW", "9"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(v.value(c.coluna).toString(), c.valor.toString()) << c.coluna;
    EXPECT_DOUBLE_EQ(v.value("PESO").toDouble(), 70.5);

    // A newer row with both pressures changes the default at once to 140x90, as the records are
    // read again on each call.
    sinais(hoje.addSecs(60), 140, 90, 77);
    EXPECT_EQ(PadraoRegulacao(db(), 501).value("PA").toString(), "140x90");
}

TEST_F(Regulacao, quemPodeMudar)
{
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 502}, {"CODIGOPAC", 41},
                                      {"DATASAIDA", QDateTime(QDate(2026, 3, 3), QTime(9, 0))}});
    // User 7 asks in each case. Another's request is refused with the author's name, but author 99
    // has no row in USUARIOS and the change is allowed. On 502 even the user's own request is
    // refused, since that attendance has a discharge date. An empty text means permission.
    const struct {
        int cps, autor;
        bool excluir;
        const char* msg;
    } casos[] = {
        {501, 8, false,
         "Atenção! Esse Registro não foi feito por você MARIA OPERADORA\rEsse Registro foi feito pelo usuário JOAO "
         "MEDICO\rImpossivel Alterar"},
        {501, 8, true,
         "Atenção! Esse Registro não foi feito por você MARIA OPERADORA\rEsse Registro foi feito pelo usuário JOAO "
         "MEDICO\rImpossivel Excluir"},
        {501, 99, false, ""},
        {501, 7, true, ""},
        {502, 7, false, "Paciente Encontra-se de Alta!. Proibida Alterar"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RecusaMudarRegulacao(db(), c.cps, c.autor, 7, "MARIA OPERADORA", c.excluir), QString::fromUtf8(c.msg))
            << c.cps << " " << c.autor;
    EXPECT_EQ(TextoAmbulancia("2"), QString::fromUtf8("2 - AVANÇADA"));
    // A code without a known ambulance gives an empty text, not the bare number.
    EXPECT_EQ(TextoAmbulancia("3"), "");
}

// Runs pdftotext, where "-" sends the text to standard output and -layout keeps the placing of the
// columns. If the program cannot start, the result is empty and the caller's text checks fail.
QString textoDoPdf(const QString& caminho)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Regulacao, fichaComIbgeCartaoEmpresaDoPlano)
{
    // Accents, case and the trailing space are all ignored in the match. Without a city or without
    // a state there is no code.
    EXPECT_EQ(CodigoIbgeMunicipio(QString::fromUtf8("São José de Mipibu "), "RN"), "2412203");
    EXPECT_EQ(CodigoIbgeMunicipio("", "RN"), "");
    EXPECT_EQ(CodigoIbgeMunicipio("NATAL", ""), "");

    TFicha_Regulacao f;
    // The CID is given in lower case on purpose; the description of J18 must still be found.
    f.ID = pedido({{"CODIGOCPS", 501}, {"USER1", 8}, {"CID", "j18"}, {"AMBULANCIA", "1"}, {"PESO", 70.5},
                   {"MOTIVOSOLICITACAO", "LEITO DE UTI"}});
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.Valores["IBGE"]->caption, "2412203");
    EXPECT_EQ(f.Valores["CNS"]->caption, "MAT-778");
    // The company comes from the plan of attendance 501: plan 3 points to company 2, whose CNES is
    // checked next.
    EXPECT_EQ(f.Valores["EMPRESA"]->caption, "HOSPITAL PARCEIRO");
    EXPECT_EQ(f.Valores["CNES"]->caption, "7654321");
    // Weights print with three decimals and a comma, so 70.5 becomes 70,500.
    EXPECT_EQ(f.Valores["PESO"]->caption, "70,500");
    EXPECT_EQ(f.Valores["CIDDESCRICAO"]->caption, "PNEUMONIA");
    EXPECT_EQ(f.Conselho->caption, "CRM: 1234 / RN");
    EXPECT_FALSE(f.Assinatura->enabled);   // no scanned signature

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("ficha.pdf");
    f.exportPdf(pdf);
    const QString texto = textoDoPdf(pdf);
    // Looks for texts from several sources in the finished PDF: ambulance code 1 with its name,
    // the doctor reached through user 8, and the patient's colour 3 as 3-PARDA.
    for (const char* t : {"FICHA DE REGULAÇÃO", "HOSPITAL PARCEIRO", "1 - BASICA", "LEITO DE UTI", "DR JOAO",
                          "Ficha_Regulacao", "3-PARDA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(Regulacao, fichaRenderizaComoGuardada)
{
    TFicha_Regulacao f;
    // The stored print holds this request's values and the fixture's, so changing a seeded value
    // that the sheet shows changes the comparison too.
    f.ID = pedido({{"CODIGOCPS", 501}, {"USER1", 8}, {"CID", "j18"}, {"AMBULANCIA", "1"}, {"PESO", 70.5},
                   {"MOTIVOSOLICITACAO", "LEITO DE UTI"}});
    ASSERT_TRUE(f.Prepara());
    admissaotest::ComparaComImpressoGuardado(f.document(), "ficha_regulacao.txt");
}

TEST_F(Regulacao, autorSemProfissionalImprimeONome)
{
    TFicha_Regulacao f;
    f.ID = pedido({{"CODIGOCPS", 500}, {"USER1", 9}});
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.Profissional->caption, "PEDRO SEM CONSELHO");
    EXPECT_EQ(f.Conselho->caption, "");
    EXPECT_EQ(f.Valores["RACA"]->caption, "3-PARDA");
    // The same sheet is asked for an ID that does not exist: Prepara reads ID at each call and
    // reports the missing request by returning false.
    f.ID = 9999;
    EXPECT_FALSE(f.Prepara());
}

}  // namespace
}  // namespace regulacaotest
