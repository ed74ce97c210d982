// The appointment lists read back from their PDF: the exam list's running number and its
// booking user, the transport and attended lists' pages per professional.
#include <QTemporaryDir>

#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reception/xRelMarcacao2.h"
#include "reception/xRelMarcacaoInterno.h"
#include "reception/xRelMarcacaoLaudo.h"
#include "reception/xRelMarcacaoRetrato.h"
#include "reception/xRelMarcacaoRetrato2.h"

namespace listasmarcacaotest {
namespace {

// Checks the appointment lists by exporting them to PDF and looking up rows in the extracted text.
// Five appointments on kDia, three for the first professional and two for the second, feed the
// lists that imprime prepares, and linha finds a row by how it begins. What sets the lists apart
// is which rows they keep and when their running number moves, so most expectations start with
// that number. The bed and internal exam tests add their own stays, the latter dated from the
// current day.
const QDate kDia(2026, 3, 10);

class ListasMarcacao : public dadostest::ProgramaTest {
protected:
    ListasMarcacao() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "DR ONIBUS"}, {"ATIVO", "S"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 2}, {"A_NOME", "DR VAN"}, {"ATIVO", "S"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 20}, {"A_NOME", "RECEPCAO DOIS"}, {"ATIVO", "S"}});
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", 777}, {"NOME", "DRA LUCIA"}});
        // JOSE has a CPF but no identity number, while MARIA below has both. Together they cover
        // the two ways the transport list chooses a document.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "JOSE"}, {"A_CPF", "12345678901"},
                                              {"NASC", dia(QDate(1980, 1, 2))}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 61}, {"A_NOME", "MARIA"}, {"IDENTIDADE", "RG555"},
                                              {"A_CPF", "999"}});
        int numero = 0;
        // Inserting into the map replaces a key that exists, so a column in mais wins over the
        // default: JOSE's STATUS 4 takes the place of 1. The counter numbers the appointments 1 to
        // 5 in the order of the calls.
        const auto marca = [&](int medico, int hora, const QVariantMap& mais) {
            QVariantMap c{{"NUMERO", ++numero}, {"A_MEDICOS", medico}, {"DATA", dia(kDia)},
                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(hora, 0))}, {"STATUS", 1}};
            for (auto it = mais.begin(); it != mais.end(); ++it)
                c.insert(it.key(), it.value());
            support::insertRow(db(), "MARCACAO", c);
        };
        // The trailing blanks in the observation are there to see them trimmed, and 777 leads to
        // DRA LUCIA through the requesting doctor's CREMEB.
        const QVariantMap jose{{"CODIGOPAC", 60}, {"PACIENTE", "JOSE"}, {"CODIGO", 20}, {"STATUS", 4},
                               {"SOLCREMEB", "777"}, {"OBSERVACAO", "HOSPITAL GERAL   "}};
        const QVariantMap maria{{"CODIGOPAC", 61}, {"PACIENTE", "MARIA"}, {"CODIGO", 20}, {"STATUS", 2}};
        marca(1, 7, jose);
        // It has a booking user but no patient, which is what lets the exam list show that the
        // user is held back for such a slot.
        marca(1, 8, {{"CODIGO", 20}});   // free slot
        marca(1, 9, maria);
        marca(2, 7, maria);
        marca(2, 8, {{"CODIGOPAC", 60}, {"PACIENTE", "JOSE"}, {"STATUS", 1}});
    }
    // Takes the base type, so one condition on the day serves the different lists. The query must
    // be closed once the export is over. A second call in the same test would overwrite the PDF.
    QString imprime(TRelListaMarcacao& r)
    {
        r.Prepara(QStringLiteral("Marcacao.DATA = :DIA"), {{"DIA", dia(kDia)}}, kDia, kDia);
        const QString caminho = dir_.filePath("lista.pdf");
        r.exportPdf(caminho);
        EXPECT_FALSE(r.Query1->active());
        return support::pdfText(caminho);
    }
    // Returns the first line with that beginning, or an empty string if there is none. Runs of
    // blanks become one, so columns are compared without regard to their spacing: "1   07:00
    // JOSE" is found as "1 07:00 JOSE".
    static QString linha(const QString& texto, const QString& inicio)
    {
        for (const QString& l : texto.split('\n'))
            if (l.simplified().startsWith(inicio))
                return l.simplified();
        return {};
    }
    // Belongs to the fixture, so the exported files last until the test is over.
    QTemporaryDir dir_;
};

TEST_F(ListasMarcacao, ExamListNumbersOverTheReportAndShowsNoUserOnAFreeSlot)
{
    TRelMarcacaoLaudo r(*Dados);
    const QString t = imprime(r);
    EXPECT_TRUE(t.contains("Relatório de Marcação de Exames"));
    EXPECT_TRUE(t.contains("Profissional/Serviço:"));
    EXPECT_TRUE(linha(t, "1 07:00 JOSE DRA LUCIA HOSPITAL GERAL").contains("RECEPCAO DOIS")) << t.toStdString();
    // Compared in full, because any user name after the time would be the error this looks for.
    EXPECT_EQ(linha(t, "2 08:00"), "2 08:00");
    EXPECT_FALSE(linha(t, "3 09:00 MARIA").isEmpty());
    // The second professional goes on counting.
    EXPECT_FALSE(linha(t, "4 07:00 MARIA").isEmpty());
    EXPECT_FALSE(linha(t, "5 08:00 JOSE").isEmpty());
    EXPECT_TRUE(t.contains("RelMarcacaoLaudo"));
}

TEST_F(ListasMarcacao, TransportListStartsEachProfessionalOnANewPage)
{
    TRelMarcacaoRetrato r(*Dados);
    // The extracted text separates pages with form feeds, and empty parts are skipped so that a
    // closing one does not count as a page.
    const QStringList paginas = imprime(r).split('\f', Qt::SkipEmptyParts);
    // Stops the test here if there is one page, since the lines below index the second.
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("DR ONIBUS"));
    EXPECT_FALSE(paginas[0].contains("DR VAN"));
    EXPECT_TRUE(paginas[1].contains("DR VAN"));
    EXPECT_TRUE(paginas[0].contains("Relatório de Agendamentos"));
    // The seat, the document (identity, else CPF) and the trimmed observation.
    EXPECT_EQ(linha(paginas[0], "1 JOSE"), "1 JOSE 60 12345678901 02/01/1980 HOSPITAL GERAL");
    // The free slot at 08:00 uses up seat 2, so MARIA has seat 3. Her identity is printed instead
    // of CPF 999, and without a birth date or observation the row ends there.
    EXPECT_EQ(linha(paginas[0], "3 MARIA"), "3 MARIA 61 RG555");
}

TEST_F(ListasMarcacao, AttendedListLeavesOutBookedStatesAndStartsEachProfessionalOnANewPage)
{
    // Rows in state 1 are dropped before numbering: JOSE in state 4 is 1 and MARIA in state 2
    // becomes 2, not 3. The count carries on over the page break, so the second professional
    // begins at 3.
    TRelMarcacaoRetrato2 r(*Dados);
    const QStringList paginas = imprime(r).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("Lista de Atendidos"));
    EXPECT_FALSE(linha(paginas[0], "1 07:00 JOSE").isEmpty()) << paginas[0].toStdString();
    EXPECT_FALSE(linha(paginas[0], "2 09:00 MARIA").isEmpty());
    EXPECT_TRUE(paginas[1].contains("DR VAN"));
    EXPECT_FALSE(linha(paginas[1], "3 07:00 MARIA").isEmpty());
    EXPECT_FALSE(paginas[1].contains("JOSE"));   // state 1: booked only
}

TEST_F(ListasMarcacao, PlanListNumbersOnlyConfirmedRowsAndKeepsTheNumberOnTheOthers)
{
    // Confirms the first appointment of each professional. The number moves up on these two and is
    // repeated on the rest, giving 1, 1, 1, 2, 2 over the five rows.
    db::exec(db(), "UPDATE MARCACAO SET CONFIRMADO = 'S' WHERE NUMERO IN (1, 4)");
    TRelMarcacao2 r(*Dados);
    const QString t = imprime(r);
    EXPECT_TRUE(t.contains("convênio:"));
    EXPECT_FALSE(linha(t, "1 07:00 60 JOSE").isEmpty()) << t.toStdString();
    EXPECT_FALSE(linha(t, "1 08:00").isEmpty());
    EXPECT_FALSE(linha(t, "1 09:00 61 MARIA").isEmpty());
    EXPECT_FALSE(linha(t, "2 07:00 61 MARIA").isEmpty());
    EXPECT_FALSE(linha(t, "2 08:00 60 JOSE").isEmpty());
}

TEST_F(ListasMarcacao, BedOfTheOpenStayOfObservationOrNone)
{
    support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "ALA B"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_NOME", "LEITO 12"}, {"A_GRUPO", 3}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 62}, {"A_NOME", "ANA"}});
    // JOSE's open stay with a bed move is the one that must be found. The next one has the
    // observation code 7 but was discharged, so it must not turn his answer into the observation
    // bed.
    const int comLeito = insereAtendimento(60, 1, kDia.addDays(-2), {{"CODIGOPLA", 3}});
    insereAtendimento(60, 1, kDia.addDays(-9), {{"CODIGOPLA", 7}, {"DATASAIDA", dia(kDia.addDays(-5))}});
    support::insertRow(db(), "INTER4", {{"INTER4NO", 1}, {"CODIGOINT", comLeito}, {"DATA", dia(kDia.addDays(-2))},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}, {"LEITO", 12}});
    insereAtendimento(61, 1, kDia.addDays(-1), {{"CODIGOPLA", 7}});
    insereAtendimento(62, 1, kDia.addDays(-1), {{"CODIGOPLA", 1}});
    TRelMarcacao2 r(*Dados);
    // The list has to agree with the shared bed lookup for the present moment. The check on "LEITO
    // 12" below keeps two empty answers from passing as equal.
    EXPECT_EQ(r.Leito(60), LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, comLeito,
                                          QDateTime::currentDateTime())
                               .texto());
    EXPECT_TRUE(r.Leito(60).contains("LEITO 12"));
    EXPECT_EQ(r.Leito(61), "Leito de Observação");
    // ANA's stay is open, but it is not of the observation kind and has no bed move, so there is
    // nothing to show.
    EXPECT_EQ(r.Leito(62), "");
    // No appointment is confirmed in this test, so the running number is still 0.
    EXPECT_TRUE(linha(imprime(r), "0 07:00 61 MARIA").contains("Leito de Observação"));
}

TEST_F(ListasMarcacao, InternalExamListHasTodaysImagingRequestsWithAWorklistNumber)
{
    // PreparaHoje takes no date, so the stays are placed relative to the current day instead of
    // kDia.
    const int hoje = insereAtendimento(60, 1, QDate::currentDate());
    const int ontem = insereAtendimento(61, 1, QDate::currentDate().addDays(-1));
    // The worklist number is a QVariant so that a null can be stored. The code is repeated in the
    // procedure name, which makes a row easy to trace in the text.
    const auto pedido = [this](int seq, int cps, const char* tipo, const QVariant& dicom, const char* codigo) {
        support::insertRow(db(), "CPS6", {{"SEQUENCIA", seq}, {"CODIGOCPS6", cps}, {"TIPO", tipo}, {"DICOM", dicom},
                                          {"CODIGOAMB", codigo}, {"PROCEDIMENTO", QString("RX ") + codigo}});
    };
    // Inserted with the higher worklist number first, yet 9001 is expected on top: the printed
    // order does not follow SEQUENCIA.
    pedido(1, hoje, "I", 9002, "40802000");
    pedido(2, hoje, "I", 9001, "40801000");
    pedido(3, hoje, "I", QVariant(), "40803000");   // no worklist number
    pedido(4, hoje, "L", 9003, "40804000");         // not an imaging request
    // Matches the accepted requests except for its stay, which began yesterday, so it tests the
    // date alone.
    pedido(5, ontem, "I", 9004, "40805000");
    TRelMarcacaoInterno r(*Dados);
    r.PreparaHoje();
    const QString caminho = dir_.filePath("interno.pdf");
    r.exportPdf(caminho);
    const QString t = support::pdfText(caminho);
    EXPECT_EQ(linha(t, "1 60"), "1 60 JOSE DR ONIBUS RX 40801000 9001") << t.toStdString();
    EXPECT_EQ(linha(t, "2 60"), "2 60 JOSE DR ONIBUS RX 40802000 9002");
    for (const char* fora : {"40803000", "40804000", "40805000"})
        EXPECT_FALSE(t.contains(fora)) << fora;
    EXPECT_FALSE(t.contains("Usuário"));
}

}  // namespace
}  // namespace listasmarcacaotest
