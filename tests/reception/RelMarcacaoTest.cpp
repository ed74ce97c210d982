// The appointment report read back from its PDF: the counts of the day, the professional
// and the report, the phones, the "Marcado em" column by IdadeNoRelMarcacao, the military
// company's captions, OPCAOTELMARC and CHECAPRONTUARIO's answer.
#include <QTemporaryDir>

#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reception/xRelConfigAGENDA.h"
#include "reception/xRelMarcacao.h"

namespace relmarcacaotest {
namespace {

// Prints two reports to PDF and checks the text read back from the file. The appointment report
// works on two days of one professional: preparaBanco lays out the slots, imprime builds a fresh
// TRelMarcacao for each call and linha picks out the line of one slot. Parameters, company and
// professional must therefore be changed before imprime is called. The second fixture, with its
// own professionals, does the same for the report of the configured weekly hours.
constexpr int kMedico = 12;
constexpr int kPaciente = 60;
constexpr int kNovo = 61;
const QDate kDia(2026, 3, 10);
const QDate kOutroDia(2026, 3, 11);

class RelMarcacao : public dadostest::ProgramaTest {
protected:
    RelMarcacao() : ProgramaTest(1) {}
    QVariantMap colunasEmpresa() const override { return {{"RAZAOSOCIAL", "HOSPITAL SÃO JOÃO"}}; }
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "01"}, {"NOME", "CARDIOLOGIA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR AGENDA"}, {"ATIVO", "S"},
                                             {"A_GRUPOM", 1}, {"ESPECIAL", "01"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 20}, {"A_NOME", "RECEPCAO DOIS"}, {"ATIVO", "S"}});
        support::insertRow(db(), "SITUACAO2", {{"CODIGO", "02"}, {"NOME", "RESERVA"}});
        // This patient has everything the variants of the report print: MATRICULA, birth date,
        // mobile and SITUACAO "02", which resolves to RESERVA. Patient 61 has only a name and
        // covers the empty cases.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE"}, {"MATRICULA", "700123"},
                                              {"NASC", dia(QDate(1980, 1, 2))}, {"SITUACAO", "02"},
                                              {"TELEFONE", "7133334444"}, {"CELULAR", "71999998888"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kNovo}, {"A_NOME", "MARIA"}});
        // An attendance before the appointments is what makes CHECAPRONTUARIO answer "S" for this
        // patient; patient 61 gets none and answers "N".
        insereAtendimento(kPaciente, kMedico, QDate(2026, 1, 5));
        // Ten slots on the day, six of them booked; two more on the next day, one booked.
        const int status[] = {0, 14, 13, 4, 1, 2};
        // Slots are 15 minutes (900 s) apart: i = 0 is 08:00, i = 5 is 09:15, i = 6 is 09:30 and i
        // = 9 is 10:15.
        for (int i = 0; i < 10; ++i) {
            QVariantMap c{{"NUMERO", i + 1}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0).addSecs(i * 900))}, {"STATUS", 1}};
            if (i < 6) {
                // Inserting a map replaces keys that already exist, so STATUS 1 gives way to
                // status[i]. The first five bookings are JOSE's and the sixth, at 09:15, is
                // MARIA's.
                c.insert({{"CODIGOPAC", i == 5 ? kNovo : kPaciente}, {"PACIENTE", i == 5 ? "MARIA" : "JOSE"},
                          {"STATUS", status[i]}, {"CODIGO", kUsuario}, {"CONVENIO", 1},
                          {"CADASTRADOEM", dia(QDate(2026, 3, 1))}});
            }
            // Only the 08:00 row has phones of its own and a second user, so it prints those,
            // while the other rows fall back to the patient's phone and the booking user.
            if (i == 0)
                c.insert({{"TELEFONE", "71988887777"}, {"TELEFONEAUX", "719888777"}, {"USER2", 20}});
            support::insertRow(db(), "MARCACAO", c);
        }
        // This row and the next share STATUS 1, yet only this one has a patient. The expected
        // count of one booked slot thus depends on the patient and not on the status.
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 11}, {"A_MEDICOS", kMedico}, {"DATA", dia(kOutroDia)},
                                              {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}, {"STATUS", 1},
                                              {"CODIGOPAC", kPaciente}, {"PACIENTE", "JOSE"}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 12}, {"A_MEDICOS", kMedico}, {"DATA", dia(kOutroDia)},
                                              {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 15))}, {"STATUS", 1}});
    }
    // The text of the report of the two days.
    QString imprime(bool telefone = true)
    {
        TRelMarcacao r(*Dados);
        // The upper limit is exclusive, so the day after kOutroDia is passed to include all of
        // kOutroDia.
        r.Prepara(QStringLiteral("Marcacao.A_MEDICOS = :MEDICO AND Marcacao.DATA >= :INICIO AND Marcacao.DATA < :FIM"),
                  {{"MEDICO", kMedico}, {"INICIO", dia(kDia)}, {"FIM", dia(kOutroDia.addDays(1))}}, kDia, kOutroDia);
        // Has to be set before the export, which is when the report is produced.
        r.xTelefone = telefone;
        const QString caminho = dir_.filePath("rel.pdf");
        r.exportPdf(caminho);
        // The export must leave the query closed again.
        EXPECT_FALSE(r.Query1->active());
        return support::pdfText(caminho);
    }
    // The printed line of the slot at `hora`.
    static QString linha(const QString& texto, const QString& hora)
    {
        // Returns the first match, with runs of spaces reduced to one. Times such as 08:00 occur
        // on both days, so the checks concern the first one printed; a time that is not found
        // gives an empty string.
        for (const QString& l : texto.split('\n'))
            if (l.trimmed().startsWith(hora))
                return l.simplified();
        return {};
    }
    QTemporaryDir dir_;
};

TEST_F(RelMarcacao, CountsTheDayTheProfessionalAndTheReport)
{
    // Joining the whole text into one line lets a phrase match even where the PDF layout inserts
    // breaks or extra spaces.
    const QString t = imprime().simplified();
    EXPECT_TRUE(t.contains("Relatório de Marcação de Consulta")) << t.toStdString();
    EXPECT_TRUE(t.contains("HOSPITAL SÃO JOÃO"));
    EXPECT_TRUE(t.contains("Profissional: DR AGENDA"));
    EXPECT_TRUE(t.contains("CARDIOLOGIA"));
    // The first day has ten slots with six booked, the second two slots with one booked.
    EXPECT_TRUE(t.contains("Quantidade da Data/Médico: 10"));
    EXPECT_TRUE(t.contains("Quantidade Marcada da Data/Médico: 6"));
    EXPECT_TRUE(t.contains("Quantidade da Data/Médico: 2"));
    EXPECT_TRUE(t.contains("Quantidade Marcada da Data/Médico: 1"));
    // The professional's footer and the summary: 12 offered, 7 booked, absences "0" and
    // "14", one cancellation, 7 - 2 - 1 attended.
    EXPECT_EQ(t.count("Horários Disponibilizados:12"), 2);
    // Each total appears twice because the professional's footer and the final summary cover the
    // same single professional.
    EXPECT_EQ(t.count("Total Marcada:7"), 2);
    EXPECT_EQ(t.count("absenteísmo:2"), 2);
    EXPECT_EQ(t.count("Cancelados:1"), 2);
    EXPECT_EQ(t.count("Atendimentos Realizados:4"), 2);
    EXPECT_TRUE(t.contains("RelMarcacao"));
}

TEST_F(RelMarcacao, PhonesUserAndFreeSlots)
{
    const QString t = imprime(true);
    // The row's own numbers (11 and 9 characters), the user who changed the row.
    const QString primeira = linha(t, "08:00");
    EXPECT_TRUE(primeira.contains("(71)98888-7777, (71)98887-77")) << primeira.toStdString();
    EXPECT_TRUE(primeira.contains("RECEPCAO DOIS"));
    // Without a phone of its own the row takes the patient's mobile; the booking user.
    EXPECT_TRUE(linha(t, "08:15").contains("(71)99999-8888 ( ) MARIA OPERADORA")) << linha(t, "08:15").toStdString();
    // A free slot: time, running number, tick box only.
    const QString livre = linha(t, "09:30");
    // 09:30 is the seventh slot of the day, hence the number 7. Comparing the whole line proves
    // that no name, phone or user is printed.
    EXPECT_EQ(livre, "09:30 ( ) 7") << livre.toStdString();
}

TEST_F(RelMarcacao, MarcadoEmFollowsIdadeNoRelMarcacao)
{
    // One parameter value, the column heading it selects and the text expected at 08:00.
    struct Caso {
        const char* valor;
        const char* titulo;
        const char* texto;
    };
    // All three texts belong to the same booking: the birth date, the 46 full years from
    // 02/01/1980 to the slot on 10/03/2026, and the CADASTRADOEM date.
    const Caso casos[] = {{"D", "Dt Nasc", "02/01/1980"}, {"S", "Idade", "46"}, {"", "Marcado em", "01/03/2026"}};
    for (const Caso& c : casos) {
        trocaParametro("IdadeNoRelMarcacao", c.valor);
        const QString t = imprime(false);
        EXPECT_TRUE(t.contains(c.titulo)) << c.valor;
        EXPECT_TRUE(linha(t, "08:00").contains(c.texto)) << c.valor << linha(t, "08:00").toStdString();
        // The patient without a birth date.
        if (QByteArray(c.valor) == "D") {
            // MARIA has the 09:15 slot. Phones are switched off and dates are printed with
            // slashes, so a slash here would mean that a birth date was made up.
            EXPECT_FALSE(linha(t, "09:15").contains("/")) << linha(t, "09:15").toStdString();
        }
    }
}

TEST_F(RelMarcacao, MilitaryCompanyPrintsNipCategoryAndCid)
{
    // Company type 4 swaps the captions, so Convênio must disappear. JOSE's row then shows his
    // MATRICULA and the name of his SITUACAO.
    empresa({{"TIPOEMPRESA", "4"}});
    const QString t = imprime(true);
    EXPECT_TRUE(t.contains("NIP"));
    EXPECT_TRUE(t.contains("Categoria"));
    EXPECT_TRUE(t.contains("CID"));
    EXPECT_FALSE(t.contains("Convênio"));
    EXPECT_TRUE(linha(t, "08:15").contains("RESERVA")) << linha(t, "08:15").toStdString();
    EXPECT_TRUE(linha(t, "08:15").contains("700123"));
}

TEST_F(RelMarcacao, ProfessionalWithoutPhonesHidesThem)
{
    // The report is still asked for phones, which shows that the professional's 'N' overrides
    // xTelefone.
    db::exec(db(), "UPDATE MEDICOS SET OPCAOTELMARC = 'N' WHERE A_MEDICOS = 12");
    const QString t = imprime(true);
    EXPECT_FALSE(t.contains("(71)"));
    EXPECT_FALSE(linha(t, "08:15").contains("700123"));
}

TEST_F(RelMarcacao, ChecaProntMarcacaoPrintsTheProceduresAnswer)
{
    trocaParametro("ChecaProntMarcacao", "S");
    const QString t = imprime(false);
    // The spaces around the letter make sure that it stands alone and is not part of a name. JOSE,
    // at 08:00, was attended in January; MARIA, at 09:15, never was.
    EXPECT_TRUE(linha(t, "08:00").contains(" S ")) << linha(t, "08:00").toStdString();
    EXPECT_TRUE(linha(t, "09:15").contains(" N ")) << linha(t, "09:15").toStdString();
    trocaParametro("ChecaProntMarcacao", "N");
    EXPECT_FALSE(linha(imprime(false), "08:00").contains(" S "));
}

TEST_F(RelMarcacao, PhoneTextCutsAtTheFixedPositions)
{
    // The text is cut after two and after seven characters, whatever its length: "719888777"
    // becomes 71, 98887 and 77. With "719" the last part is empty, but the hyphen stays.
    EXPECT_EQ(TRelMarcacao::FormataTelefone("71988887777"), "(71)98888-7777");
    EXPECT_EQ(TRelMarcacao::FormataTelefone("719888777"), "(71)98887-77");
    EXPECT_EQ(TRelMarcacao::FormataTelefone("719"), "(71)9-");
    // An empty or blank number is left out together with its separator, so a single number has no
    // leading comma.
    EXPECT_EQ(TRelMarcacao::Telefones("", "71988887777"), "(71)98888-7777");
    EXPECT_EQ(TRelMarcacao::Telefones("", " "), "");
}

TEST_F(RelMarcacao, CHECAPRONTUARIOAnswersByEarlierAttendance)
{
    // Created without an owner, so the test deletes it at the end.
    db::DataSet* q = DataSetFatura(*Dados, nullptr, "q", {"SELECT RESULTADO FROM CHECAPRONTUARIO(:P)"});
    // 999 is not a registered patient; the procedure still returns a row, with "N".
    for (auto [paciente, esperado] : {std::pair{kPaciente, "S"}, std::pair{kNovo, "N"}, std::pair{999, "N"}}) {
        // The query is closed before the parameter changes, so each open runs it again for the
        // next patient.
        q->close();
        q->param("P").setValue(paciente);
        q->open();
        EXPECT_EQ(q->field("RESULTADO").asString(), esperado) << paciente;
    }
    delete q;
}

}  // namespace
}  // namespace relmarcacaotest

namespace relconfigagendatest {
namespace {

class RelConfigAGENDA : public dadostest::ProgramaTest {
protected:
    RelConfigAGENDA() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "01"}, {"NOME", "CARDIOLOGIA"}});
        // The names sort in the opposite order to the codes. The report must list ANGIOLOGIA (02)
        // first, so ordering by code would fail the test.
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "02"}, {"NOME", "ANGIOLOGIA"}});
        const auto hora = [](int h, int m) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); };
        // The columns ending in HT hold the afternoon hours; those ending in H, used for the next
        // professional, hold the morning ones. Each professional has only one kind.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "DR TARDE"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"AGENDA", "S"}, {"ESPECIAL", "01"}, {"SEGUNDAHT", hora(14, 0)},
                                             {"SEXTAHT", hora(15, 30)}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 2}, {"A_NOME", "DR MANHA"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"AGENDA", "S"}, {"ESPECIAL", "02"}, {"SEGUNDAH", QTime(7, 45)},
                                             {"DOMINGOH", QTime(9, 0)}});
        // Differs from the other two by AGENDA "N", which must keep the name out of the report.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 3}, {"A_NOME", "DR SEM AGENDA"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"AGENDA", "N"}});
    }
};

TEST_F(RelConfigAGENDA, ListsTheMorningAndAfternoonHoursBySpecialty)
{
    TRelConfigAGENDA r(*Dados);
    QTemporaryDir dir;
    const QString caminho = dir.filePath("config.pdf");
    r.exportPdf(caminho);
    EXPECT_FALSE(r.Query1->active());
    const QString t = support::pdfText(caminho);
    EXPECT_TRUE(t.contains("Configuração da Agenda"));
    EXPECT_TRUE(t.contains("Manhã"));
    EXPECT_TRUE(t.contains("Tarde"));
    EXPECT_FALSE(t.contains("DR SEM AGENDA"));
    ASSERT_LT(t.indexOf("DR MANHA"), t.indexOf("DR TARDE"));   // ANGIOLOGIA first
    QString manha, tarde;
    // Each professional's line is compared as a whole, so a weekday without hours must print
    // nothing.
    for (const QString& l : t.split('\n')) {
        if (l.contains("DR MANHA"))
            manha = l.simplified();
        if (l.contains("DR TARDE"))
            tarde = l.simplified();
    }
    EXPECT_EQ(manha, "ANGIOLOGIA DR MANHA 07:45 09:00");
    EXPECT_EQ(tarde, "CARDIOLOGIA DR TARDE 14:00 15:30");
    EXPECT_TRUE(t.contains("RelConfigAGENDA"));
}

}  // namespace
}  // namespace relconfigagendatest
