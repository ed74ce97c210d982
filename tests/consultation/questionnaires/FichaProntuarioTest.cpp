// The questionnaire print, read back from its rendered pages.
#include "QuestionariosFixture.h"
#include "consultation/questionnaires/xFichaProntuario.h"
#include "consultation/questionnaires/xModeloQuestionario.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/EngineError.h"
#include "platform/report/Document.h"

namespace questionariostest {
namespace {

// The day is fixed, so the hours set against it in the tests (09:00, 10:30, 15:00) compare the
// same way whenever the tests run.
const int ModeloDor = 80;
const int AtendimentoDor = 400;
const QDate DiaDor(2026, 3, 10);

// The model has a section 81, which the tests leave without a usable answer, and a section 82 with
// one question of each of four types. A test writes one sheet row with folha, prints it by its
// number with imprime and compares the texts, so the path runs from the table's columns to the
// rendered lines.
class ImpressaoFicha : public Questionarios {
protected:
    void SetUp() override
    {
        Questionarios::SetUp();
        grupo(ModeloDor, "Avaliação Dor");
        // The table comes after its model group and before the questions, because coluna adjusts a
        // column of it for each question. The title "Avaliação Dor" gives the table
        // TAB_AvaliacaoDor that folha fills.
        CriaTabelaModelo(db(), transacao(), {}, "Avaliação Dor");
        grupo(81, "VAZIA", ModeloDor, 1);
        grupo(82, "DADOS", ModeloDor, 2);
        coluna(1, 81, "S", "NADA");
        coluna(2, 81, "C", "NAO MARCADA");
        coluna(3, 82, "C", "FUMANTE");
        coluna(4, 82, "R", "DOR");
        coluna(5, 82, "S", "QUEIXA");
        coluna(6, 82, "N", "PESO");
        // The order of insertion matters: the stored radio values are the odd numbers, 1 for
        // AUSENTE, 3 for LEVE and 5 for MODERADA.
        for (const char* o : {"AUSENTE", "LEVE", "MODERADA"})
            opcao(4, o);
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 500}, {"A_NOME", "ANA SOUZA"}, {"MAE", "MARIA"},
                                              {"NASC", QDateTime(QDate(1980, 5, 17), QTime())}},
                           {}, &transacao());
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", AtendimentoDor}, {"CODIGOPAC", 500},
                                          {"A_DATAFAT", QDateTime(DiaDor, QTime())}, {"A_HORA", QDateTime(DiaDor, QTime(10, 30))}},
                           {}, &transacao());
    }

    // Adds the question and then its column in the model's table, so that folha can fill it as
    // PERG_ plus the id. The id also serves as the question's order, which makes the lines print
    // by rising id.
    void coluna(int id, int secao, const QString& tipo, const QString& texto)
    {
        pergunta(id, secao, tipo, texto, id);
        AjustaColunaPergunta(db(), transacao(), id, tipo, {}, false, "Avaliação Dor");
    }

    // Returns the number of the new sheet by reading MAX(INDICE) back, not by trusting the INDICE
    // it passed. This holds as long as a later sheet gets a higher number than those before it.
    int folha(const QVariantMap& respostas)
    {
        QVariantMap c{{"INDICE", 999999999}, {"CODIGOCPS", AtendimentoDor}, {"USER1", 7},
                      {"DATAUSER1", QDateTime(DiaDor, QTime(11, 0))}, {"IP1", "10.0.0.15"}, {"VERSAO1", "1.0"}};
        // Inserting into the map replaces an existing key, so a test can override a default such
        // as USER1 as well as add answers.
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "TAB_AvaliacaoDor", c, {}, &transacao());
        return db::scalar(db(), "SELECT MAX(INDICE) FROM TAB_AvaliacaoDor", {}, &transacao()).toInt();
    }

    // The form is kept in the fixture because the returned document is read after this call. The
    // next call replaces the form, so texts needed later must be copied first.
    const report::Document& imprime(int indice)
    {
        ficha = std::make_unique<TFichaProntuario>();
        ficha->GrupoPai = ModeloDor;
        // The table name goes in without its TAB_ prefix.
        ficha->NomeTabela = "AvaliacaoDor";
        ficha->iindice = indice;
        // These texts repeat the DATAUSER1 that folha stores, 10 March 2026 at 11:00, in the form
        // the print shows.
        ficha->wData = "10/03/2026";
        ficha->wHora = "11:00";
        return ficha->render();
    }

    static QStringList textos(const report::Document& d)
    {
        QStringList t;
        for (const report::Page& p : d.pages)
            t << p.texts();
        return t;
    }

    // DATA receives the day alone and HORA the full moment, so moves made on one day are told
    // apart by HORA.
    void movimento(int leito, const QDateTime& inicio)
    {
        support::insertRow(db(), "INTER4", {{"CODIGOINT", AtendimentoDor}, {"LEITO", leito}, {"DATA", QDateTime(inicio.date(), QTime())},
                                            {"HORA", inicio}},
                           {}, &transacao());
    }

    std::unique_ptr<TFichaProntuario> ficha;
};

TEST_F(ImpressaoFicha, onlySectionsWithAnAnswerPrintAndEachTypeHasItsLine)
{
    // Question 1 is an empty text and question 2 an unchecked box, the two ways section 81 can
    // have a row but nothing to print. The other four questions all have an answer.
    const int indice = folha({{"PERG_1", ""}, {"PERG_2", "N"}, {"PERG_3", "S"}, {"PERG_4", 5}, {"PERG_5", "cefaleia"},
                              {"PERG_6", 72.5}});
    const QStringList t = textos(imprime(indice));
    EXPECT_FALSE(t.contains("VAZIA"));
    // filter() looks for a part of a text, so the sum is zero only if neither question appears
    // anywhere, even inside a longer line.
    EXPECT_FALSE(t.filter("NADA").size() + t.filter("NAO MARCADA").size());
    EXPECT_TRUE(t.contains("DADOS"));
    EXPECT_TRUE(t.contains("FUMANTE"));
    EXPECT_TRUE(t.contains("DOR: MODERADA"));
    EXPECT_TRUE(t.contains("QUEIXA: cefaleia"));
    EXPECT_TRUE(t.contains("PESO: 72,50"));
    EXPECT_TRUE(t.contains("Ficha nº " + QString::number(indice)));
    EXPECT_TRUE(t.contains("Nome: ANA SOUZA"));
    EXPECT_TRUE(t.contains("Profissional->"));
    EXPECT_TRUE(t.contains("Não Encontrado!"));

    // The four answered questions give four lines whose background alternates, starting with
    // white. The two skipped questions take no turn in the alternation, or the first colour would
    // not be sure to be white.
    QList<QColor> cores;
    for (const report::Page& p : ficha->document().pages)
        for (const report::ShapeItem* s : p.itemsOf<report::ShapeItem>())
            if (s->name == "SubDetalhe")
                cores << s->brush;
    EXPECT_EQ(cores, (QList<QColor>{Qt::white, QColor(0xE2, 0xE2, 0xE2), Qt::white, QColor(0xE2, 0xE2, 0xE2)}));
}

TEST_F(ImpressaoFicha, aRadioValueOutsideTheOddsOrAnUncheckedBoxPrintsNoLine)
{
    // The value 4 lies between LEVE (3) and MODERADA (5) and names no option. With the box
    // unchecked too, section 82 has nothing to print and its title goes as well.
    const int indice = folha({{"PERG_3", "N"}, {"PERG_4", 4}});
    const QStringList t = textos(imprime(indice));
    EXPECT_FALSE(t.contains("DADOS"));
    // The match is case-sensitive, so the model's title "Avaliação Dor" does not count as a line
    // of the question DOR.
    EXPECT_TRUE(t.filter("DOR").isEmpty());
}

TEST_F(ImpressaoFicha, theBedIsTheOneOfTheAttendancesMomentOrObservation)
{
    // The ward's number is read back from the insert, and the beds point to it through A_GRUPO.
    const int ala = support::insertRow(db(), "ALAS", {{"A_NOME", "ENFERMARIA"}, {"A_ALA", 1}}, "A_ALA", &transacao()).toInt();
    support::insertRow(db(), "LEITOS", {{"LEITO", 11}, {"A_NOME", "L11"}, {"A_GRUPO", ala}}, {}, &transacao());
    support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_NOME", "L12"}, {"A_GRUPO", ala}}, {}, &transacao());
    const int indice = folha({{"PERG_5", "x"}});
    // No bed move has been stored yet, so the print falls back to the observation text.
    EXPECT_TRUE(textos(imprime(indice)).contains("Ala/Leito: Leito de Observação"));

    // The attendance is at 10:30, so the 09:00 move to bed 11 is in force and the 15:00 move to
    // bed 12 is not.
    movimento(11, QDateTime(DiaDor, QTime(9, 0)));
    movimento(12, QDateTime(DiaDor, QTime(15, 0)));   // after the attendance's time
    EXPECT_TRUE(textos(imprime(indice)).contains("Ala/Leito: ENFERMARIA L11"));
    // Asked for exactly 15:00, the move made at 15:00 already counts: the limit is inclusive.
    EXPECT_EQ(LeitoNoMomento(db(), &transacao(), AtendimentoDor, QDateTime(DiaDor, QTime(15, 0))).texto(), "ENFERMARIA L12");
    movimento(0, QDateTime(DiaDor, QTime(16, 0)));   // no bed: not a move of bed
    EXPECT_EQ(LeitoNoMomento(db(), &transacao(), AtendimentoDor, QDateTime(DiaDor, QTime(17, 0))).texto(), "ENFERMARIA L12");
}

TEST_F(ImpressaoFicha, theAuthorAndTheLastChangePrintInTheFooter)
{
    // The council's name is reached in two steps: the professional's TIPOCONSELHO "06" leads to
    // this row, whose "CRM" is then joined to the registration as "CRM - 1234".
    support::insertRow(db(), "TISS12", {{"CODIGO", "06"}, {"DESCRICAO", "CRM"}}, {}, &transacao());
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "DRA ANA"}, {"A_CREMEB", "1234"},
                                         {"TIPOCONSELHO", "06"}}, {}, &transacao());
    // User 7 is the author folha stamps by default, so this link is what brings the professional
    // into the footer.
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = 40, FUNCAO = 'ENFERMEIRA' WHERE CODIGO = 7", {}, &transacao());
    // DATAUSER2 is what makes the lines of the last change print. The sheet's own date must stay
    // 10/03/2026 beside the change of 11/03/2026.
    const int indice = folha({{"PERG_5", "x"}, {"DATAUSER2", QDateTime(QDate(2026, 3, 11), QTime(8, 15))}});
    const QStringList t = textos(imprime(indice));
    EXPECT_TRUE(t.contains("CRM - 1234"));
    EXPECT_TRUE(t.contains("DRA ANA"));
    EXPECT_TRUE(t.contains("ENFERMEIRA"));
    EXPECT_TRUE(t.contains("Data Alteração: 11/03/2026"));
    EXPECT_TRUE(t.contains("Hora Alteração: 08:15"));
    EXPECT_TRUE(t.contains("Data: 10/03/2026"));
}

TEST_F(ImpressaoFicha, aTableNameTheRuleCannotGiveReachesNoStatement)
{
    // This name has 12 letters and passes, while the 13 letters of "ABCDEFGHIJKLM" below fail. The
    // other refused names are empty, start with a digit, or hold a space or punctuation.
    EXPECT_TRUE(TFichaProntuario::SufixoValido("AvaliacaoDor"));
    for (const char* s : {"", "X; DROP TABLE", "1ABC", "ABCDEFGHIJKLM", "A B"})
        EXPECT_FALSE(TFichaProntuario::SufixoValido(s)) << s;
    TFichaProntuario f;
    // The field can be set to any text without a check, so render itself has to refuse the name
    // before it becomes part of a statement.
    f.NomeTabela = "X WHERE 1=1";
    EXPECT_THROW(f.render(), db::DataError);
}

}  // namespace
}  // namespace questionariostest
