// The printed sheet: which option of each group carries the "X", read from the rendered
// document, and the country's name.
#include "CoronaVirusFixture.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "support/covid/xCoronaVirus.h"
#include "support/covid/xficha_covid.h"

namespace covidtest {
namespace {

// Prints through one sheet object and reads the outcome from the document's items by name, so the
// tests depend on neither positions nor fonts.
class FichaCovid : public CoronaVirusTest {
protected:
    // The sheet of notification `id` with the shared patient on `paciente` as stored now.
    const report::Document& imprime(int id, int paciente = kPaciente)
    {
        // The order matters: the shared patient and the ID are set before Prepara() builds the
        // document. The patient comes from the argument and not from the notification, so a
        // notification of the other patient needs kOutroPaciente passed. The sheet object is
        // reused, so one result is read before the next is prepared.
        Dados->PosicionaNaChave(*Dados->Paciente, paciente);
        ficha.ID = id;
        ficha.Prepara();
        return ficha.document();
    }
    void pacienteCom(const char* coluna, const QVariant& valor, int paciente = kPaciente)
    {
        // A column name cannot be a bound parameter, so it goes into the statement's text, while
        // the value and the key are bound.
        db::exec(db(), QStringLiteral("UPDATE PACIENTE SET %1 = :V WHERE CODIGOPAC = :C").arg(coluna),
                 {{"V", valor}, {"C", paciente}});
        db().defaultTransaction().commitRetaining();
    }
    // The options of `grupo` printed with an "X".
    static QStringList marcadas(const report::Document& doc, const QString& grupo)
    {
        // Option items are named as group, bar, option. For the group "Tem CPF?", an "X" in the
        // item "Tem CPF?|Sim" yields "Sim". Matching the bar as well keeps a group from catching
        // another whose name merely begins the same way.
        QStringList out;
        for (const report::Page& p : doc.pages)
            for (const report::TextItem* t : p.itemsOf<report::TextItem>())
                if (t->text == QLatin1String("X") && t->name.startsWith(grupo + QLatin1Char('|')))
                    out << t->name.mid(grupo.size() + 1);
        return out;
    }
    static QString textoDe(const report::Document& doc, const QString& nome)
    {
        // Returns the first item with that name. An absent item gives an empty text, the same as
        // an item printed blank.
        for (const report::Page& p : doc.pages)
            for (const report::TextItem* t : p.itemsOf<report::TextItem>())
                if (t->name == nome)
                    return t->text;
        return {};
    }
    // Being a member, it is constructed before SetUp() creates the data module and destroyed after
    // TearDown() has removed it.
    TFicha_Covid ficha;
};

TEST_F(FichaCovid, racaSegueOsCodigosDoFormularioEAsLetras)
{
    // One notification serves all the cases, since the colour is read from the patient. Digits and
    // letters lead to the same options, "4" and "P" both to "Parda", and the unlisted "X" falls to
    // "Ignorado".
    const int id = notificacao(codigocps);
    const struct {
        const char* cor;
        const char* opcao;
    } casos[] = {{"1", "Branca"},   {"2", "Preta"}, {"3", "Amarela"},  {"4", "Parda"},    {"5", "Indigina"},
                 {"9", "Ignorado"}, {"B", "Branca"}, {"N", "Preta"},   {"A", "Amarela"},  {"P", "Parda"},
                 {"I", "Indigina"}, {"X", "Ignorado"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cor);
        pacienteCom("COR", c.cor);
        EXPECT_EQ(marcadas(imprime(id), QString::fromUtf8("Raça/Cor:")), QStringList{QString::fromUtf8(c.opcao)});
    }
}

TEST_F(FichaCovid, gruposSemRespostaNaoMarcamNada)
{
    // Without answers, each of these groups must have no mark at all, not a default option.
    const int vazia = notificacao(codigocps);
    const report::Document& doc = imprime(vazia);
    for (const char* grupo :
         {"Estado do Teste", "Resultado do teste:", "Tipo de Teste", "Classificação final", "Evolução do caso"})
        EXPECT_TRUE(marcadas(doc, QString::fromUtf8(grupo)).isEmpty()) << grupo;

    // FEBRE is "S" and TOSSE is "N", so the symptoms must list only "Febre". Whole lists are
    // compared, so an extra mark in a group fails too.
    const int preenchida = notificacao(codigocps, {{"ESTADOTESTE", "2"}, {"RESULTADO", "P"}, {"TIPOTESTE", "1"},
                                                   {"CLASSIFICACAO", "3"}, {"EVOLUCAO", "7"}, {"FEBRE", "S"},
                                                   {"TOSSE", "N"}, {"CONDICAO9", "S"}});
    const report::Document& outro = imprime(preenchida);
    EXPECT_EQ(marcadas(outro, "Estado do Teste"), QStringList{"Coletado"});
    EXPECT_EQ(marcadas(outro, "Resultado do teste:"), QStringList{"Positivo"});
    EXPECT_EQ(marcadas(outro, "Tipo de Teste"), QStringList{"RT - PCR"});
    EXPECT_EQ(marcadas(outro, QString::fromUtf8("Classificação final")), QStringList{QString::fromUtf8("Confirmado laboratórial")});
    EXPECT_EQ(marcadas(outro, QString::fromUtf8("Evolução do caso")), QStringList{"Cura"});
    EXPECT_EQ(marcadas(outro, "Sintomas"), QStringList{"Febre"});
    EXPECT_EQ(marcadas(outro, QString::fromUtf8("Condições")), QStringList{"Obesidade"});
}

TEST_F(FichaCovid, semCpfMarcaNaoEComCpfMarcaSim)
{
    const int id = notificacao(codigocps);
    EXPECT_EQ(marcadas(imprime(id), "Tem CPF?"), QStringList{QString::fromUtf8("Não")});
    // The same notification is printed again after only the patient changed, so the mark must move
    // from one option to the other.
    pacienteCom("A_CPF", "12345678909");
    EXPECT_EQ(marcadas(imprime(id), "Tem CPF?"), QStringList{"Sim"});
}

TEST_F(FichaCovid, brasileiroNaoEEstrangeiroEImprimeONomeDoPais)
{
    const int id = notificacao(codigocps, {{"PROFSAUDE", "S"}});
    const report::Document& doc = imprime(id);
    EXPECT_EQ(marcadas(doc, "Estrangeiro"), QStringList{QString::fromUtf8("Não")});
    EXPECT_EQ(textoDe(doc, "PAIS"), "BRASIL");
    EXPECT_EQ(marcadas(doc, QString::fromUtf8("Profissional de saúde")), QStringList{"Sim"});
    EXPECT_EQ(textoDe(doc, "ID"), QString::number(id));
    EXPECT_EQ(doc.pageCount(), 1);

    // The second patient has the other nationality, which turns the mark to "Sim" and changes the
    // printed country.
    const int estrangeiro = notificacao(outroCodigocps);
    const report::Document& outro = imprime(estrangeiro, kOutroPaciente);
    EXPECT_EQ(marcadas(outro, "Estrangeiro"), QStringList{"Sim"});
    EXPECT_EQ(textoDe(outro, "PAIS"), "ARGENTINA");
}

TEST_F(FichaCovid, oFormularioImprimeALinhaComOPacienteDela)
{
    notificacao(codigocps);
    const int nova = notificacao(outroCodigocps, {{"OUTROSSINTOMAS", "MIALGIA"}, {"OBSERVACAO", "CONTATO DOMICILIAR"}});
    TCoronaVirus& f = abre();
    // The form opens on the newest row, the one holding the texts looked for below.
    ASSERT_EQ(f.covid->field("ID").asInteger(), nova);
    // Here the test does not position the patient: the form has to print its row with the patient
    // that goes with it.
    const report::Document& doc = f.PreparaImpressao().document();
    EXPECT_EQ(textoDe(doc, "A_NOME"), "ANA SOUZA");
    EXPECT_EQ(textoDe(doc, "OUTROSSINTOMAS"), "MIALGIA");
    // The note is searched for within all the printed texts, so it may share an item with other
    // words.
    EXPECT_TRUE(doc.texts().join('\n').contains("CONTATO DOMICILIAR"));
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outroCodigocps);
}

}  // namespace
}  // namespace covidtest
