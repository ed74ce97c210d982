// The admission note's rules and its report, on a fresh main database.
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

#include "ImpressoGuardado.h"
#include "fixtures/ProvaA3.h"
#include "core/xMensagens.h"
#include "data/xAssinaturaEletronica.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xRegrasAdmissao.h"
#include "inpatient/admission/xRelAdmissaoMedica.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace admissaotest {
namespace {

// Checks the admission note's rules by calling them on a seeded database, then the report printed
// from a stored note. The rules return the text of the refusal or question, and an empty text
// means the action may go on. The fixture supplies one patient, attendance 900 without a
// discharge, a few CID codes and a doctor linked to user 8. atendimento() and nota() add the
// variations each test needs. Report tests store a note, prepare the report from its number and
// inspect the marks, the page or the finished PDF.
constexpr int kCps = 900;

class Admissao : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        TraduzMensagens();
        entra();
        // FROMCONVENIO is what tells the plans apart in the copy test: 10 is treated as SUS, while
        // plan 2 with 1 is not.
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "PARTICULAR"}, {"FROMCONVENIO", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 31}, {"A_NOME", "JOSE DA SILVA"}, {"CONVENIO", 1},
                                              {"SEXO", "M"}, {"NASC", QDateTime(QDate(1980, 5, 1), QTime(0, 0))}});
        atendimento(kCps, 1);
        // RESTRSEXO "1" limits a code to men and "3" to women, as the expected messages show. I10
        // has no restriction and no ATIVO value, and it is accepted as the default code for notes.
        support::insertRow(db(), "CID", {{"CID10", "N40"}, {"RESTRSEXO", "1"}});
        support::insertRow(db(), "CID", {{"CID10", "O80"}, {"RESTRSEXO", "3"}});
        support::insertRow(db(), "CID", {{"CID10", "A00"}, {"ATIVO", "N"}});
        support::insertRow(db(), "CID", {{"CID10", "I10"}});
        // The report reaches the doctor through the user: the note's USER1 of 8 leads to
        // professional 5 and his registration.
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "JOAO MEDICO"}, {"MEDICO", 5}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR JOAO"}, {"A_CREMEB", "1234"},
                                             {"UFCREMEB", "RN"}});
    }
    // Without a third argument DATASAIDA is stored as null, which means the patient has not been
    // discharged.
    void atendimento(int cps, int convenio, const QVariant& saida = {})
    {
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", cps}, {"CODIGOPAC", 31}, {"CONVENIO", convenio},
                                          {"DATASAIDA", saida}});
    }
    int nota(QVariantMap colunas)
    {
        // The map is taken by value so that defaults can be added to it. A CODIGOCPS or CID given
        // by the caller is kept, but DATA is always overwritten, because the question about an
        // existing note prints that day.
        colunas.insert("CODIGOCPS", colunas.value("CODIGOCPS", kCps));
        colunas.insert("DATA", QDateTime(QDate(2026, 3, 4), QTime(10, 30)));
        colunas.insert("CID", colunas.value("CID", "I10"));
        return support::insertRow(db(), "ADMISSAOMEDICA", colunas, "INDICE").toInt();
    }
};

TEST_F(Admissao, cidRecusadoPorSexoEAtivo)
{
    // Lower case is accepted: "o80" for a woman passes just as O80 would. A blank code passes too,
    // since there is nothing to look up, while Z99 is refused for not being registered.
    const struct {
        const char* cid;
        const char* sexo;
        const char* msg;
    } casos[] = {
        {"N40", "F", "C.I.D. Exclusivo para Paciente do Sexo Masculino"},
        {"N40", "M", ""},
        {"O80", "M", "C.I.D. Exclusivo para Paciente do Sexo Feminino"},
        {"o80", "F", ""},
        {"A00", "M", "Definido como ATIVO=N no cadatro de C.I.D."},
        {"Z99", "M", "Cid-10 não cadastrado."},
        {"  ", "M", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RecusaCidAdmissao(db(), c.cid, c.sexo), QString::fromUtf8(c.msg)) << c.cid << c.sexo;
}

TEST_F(Admissao, medicacoesAte300)
{
    // The limit is inclusive: 300 characters pass and 301 are refused.
    EXPECT_EQ(RecusaUsoMedicacao(QString(300, 'a')), "");
    EXPECT_EQ(RecusaUsoMedicacao(QString(301, 'a')),
              QString::fromUtf8("Tamanho do texto atual 301, máximo permitido 300 caracteresFavor diminuir o tamanho "
                                "do Texto"));
}

TEST_F(Admissao, perguntaQuandoJaExisteNota)
{
    // The pointer for the note's number is optional, and with no note stored the answer is empty.
    EXPECT_EQ(PerguntaAdmissaoExistente(db(), kCps), "");
    const int n = nota({});
    int indice = 0;
    EXPECT_EQ(PerguntaAdmissaoExistente(db(), kCps, &indice),
              QString::fromUtf8("Já existe uma Admissão do paciente!\rRelatório de admissão nº %1\rfeito em "
                                "04/03/2026\rDeseja mesmo assim fazer um novo relatório de admissão?")
                  .arg(n));
    // Besides the text, the caller receives the number of the note already there.
    EXPECT_EQ(indice, n);
}

TEST_F(Admissao, recusasDeAlteraEExclui)
{
    // Attendance 901 has a discharge date, which blocks including, changing and deleting.
    atendimento(901, 1, QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
    EXPECT_EQ(RecusaIncluirAdmissao(db(), 901), QString::fromUtf8("Paciente Encontra-se de Alta!. Proibida Inclusão"));
    EXPECT_EQ(RecusaIncluirAdmissao(db(), kCps), "");
    // The discharge refuses even the author, user 7, and so does a signature hash on an open
    // attendance. Otherwise only a different, registered author blocks the change. Creator 77 has
    // no user row, so that note may be changed. The last flag chooses between the wording for
    // changing and for deleting.
    const struct {
        int cps;
        int autor;
        const char* hash;
        bool excluir;
        const char* msg;
    } casos[] = {
        {901, 7, "", false, "Paciente Encontra-se de Alta!. Proibida Alterar"},
        {901, 7, "", true, "Paciente Encontra-se de Alta!. Proibida Exclusão"},
        {kCps, 7, "ABC", false, "Admissão médica já foi assinado digitalmente anteriormente"},
        {kCps, 8, "", false,
         "Atenção! Esse Registro não foi feito por você MARIA OPERADORA\rEsse Registro foi feito pelo usuário JOAO "
         "MEDICO\rImpossivel Alterar"},
        {kCps, 8, "", true,
         "Atenção! Esse Registro não foi feito por você MARIA OPERADORA\rEsse Registro foi feito pelo usuário JOAO "
         "MEDICO\rImpossivel Excluir"},
        {kCps, 77, "", false, ""},   // a creator no longer registered
        {kCps, 7, "", false, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RecusaMudarAdmissao(db(), {c.cps, c.autor, c.hash}, 7, "MARIA OPERADORA", c.excluir),
                  QString::fromUtf8(c.msg))
            << c.cps << " " << c.autor;
}

TEST_F(Admissao, copiaNoAtendimentoSusSemPrincipal)
{
    atendimento(902, 2);
    // Attendance 902 has no principal procedure either, so its plan alone explains the refusal.
    EXPECT_FALSE(CopiaAdmissaoNoAtendimento(db(), nullptr, 902, "I10", "0301060029"));   // private plan
    EXPECT_TRUE(CopiaAdmissaoNoAtendimento(db(), nullptr, kCps, "I10", "0301060029"));
    // The columns are joined in the query, so this checks the full procedure code followed by the
    // CID, not the point where the code is split.
    EXPECT_EQ(db::scalar(db(), "SELECT GRUPOSUS || PRINCIPAL || A_CID FROM CPS1 WHERE CODIGOCPS = 900").toString(),
              "0301060029I10");
    // A principal procedure already present stops the whole copy: the CID stays I10 and does not
    // become N40.
    EXPECT_FALSE(CopiaAdmissaoNoAtendimento(db(), nullptr, kCps, "N40", "0401010010"));   // already has one
    EXPECT_EQ(db::scalar(db(), "SELECT A_CID FROM CPS1 WHERE CODIGOCPS = 900").toString(), "I10");
}

TEST(AssinaturaA3, enderecoDeAutorizacao)
{
    // The challenge and the state differ between calls, so SemProvaA3 puts asterisks in their
    // place before comparing. The server's trailing slash must not be doubled, and the space in
    // the client name becomes %20.
    EXPECT_EQ(support::SemProvaA3(EnderecoAutorizacaoA3("https://assina.exemplo.com.br/", "cli 1")),
              "https://assina.exemplo.com.br/Service/Microservice/OAuth/api/v0/oauth/authorize?response_type=code&"
              "client_id=cli%201&code_challenge=*&code_challenge_method=S256&state=*");
    // Plain http, an address with no host, an empty client and an empty server each give an empty
    // result instead of a partial address.
    const struct {
        const char* servidor;
        const char* cliente;
    } recusados[] = {
        {"http://assina.exemplo.com.br", "c"}, {"https://", "c"}, {"https://assina.exemplo.com.br", ""}, {"", "c"},
    };
    for (const auto& r : recusados)
        EXPECT_TRUE(EnderecoAutorizacaoA3(r.servidor, r.cliente).isEmpty()) << r.servidor << r.cliente;
}

TEST_F(Admissao, relatorioMarcasEMedico)
{
    // The stored value chooses one of three marks: "2" enables only the second, and an empty value
    // enables none.
    const struct {
        const char* via;
        bool v1, v2, v3;
    } vias[] = {{"", false, false, false}, {"2", false, true, false}, {"3", false, false, true}};
    for (const auto& v : vias) {
        // Each turn adds another note to the same attendance, so the report has to be given the
        // number of the one it should print.
        const int n = nota({{"ORIGEM", "3"}, {"VIAAEREA", v.via}, {"ICTERICIA", "S"}, {"R_SINUSIAL", "N"},
                            {"USER1", 8}, {"HISTORICO", "DOR TORACICA HA 2 DIAS"}});
        TRelAdmissaoMedica r;
        r.indice = n;
        r.xCodigoPac = "31";
        // Prepara has to succeed before the marks and the page are read, since it fills them from
        // the note.
        ASSERT_TRUE(r.Prepara());
        EXPECT_EQ(r.Marcas["VIAAEREA1"]->enabled, v.v1) << v.via;
        EXPECT_EQ(r.Marcas["VIAAEREA2"]->enabled, v.v2) << v.via;
        EXPECT_EQ(r.Marcas["VIAAEREA3"]->enabled, v.v3) << v.via;
        EXPECT_TRUE(r.Marcas["ORIGEM3"]->enabled);
        EXPECT_TRUE(r.Marcas["ICTERICIA"]->enabled);
        // A stored "N" leaves its mark off, while ICTERICIA with "S" turns its mark on.
        EXPECT_FALSE(r.Marcas["R_SINUSIAL"]->enabled);
        const report::Page& p = r.document().pages.at(0);
        // This text is the printed form of ORIGEM "3".
        EXPECT_TRUE(p.contains("Transf. de Hosp."));
        EXPECT_TRUE(p.contains("DOR TORACICA HA 2 DIAS"));
        EXPECT_TRUE(p.contains("DR JOAO CRM: 1234 / RN"));
        EXPECT_TRUE(p.contains("SUS"));   // the plan registered on the patient
    }
}

TEST_F(Admissao, relatorioRenderizaComoGuardado)
{
    TRelAdmissaoMedica r;
    r.indice = nota({{"ORIGEM", "3"}, {"VIAAEREA", "2"}, {"ICTERICIA", "S"}, {"USER1", 8},
                     {"HISTORICO", "DOR TORACICA HA 2 DIAS"}, {"MOTIVO", "QUEDA DA PROPRIA ALTURA"}});
    r.xCodigoPac = "31";
    // The age follows today's date: the kept rendering prints none.
    db::exec(db(), "UPDATE PACIENTE SET NASC = NULL WHERE CODIGOPAC = 31");
    ASSERT_TRUE(r.Prepara());
    admissaotest::ComparaComImpressoGuardado(r.document(), "rel_admissao_medica.txt");
}

TEST_F(Admissao, relatorioSemProfissionalNemNota)
{
    // With no note the function returns a null pointer, not a blank report.
    EXPECT_EQ(RelAdmissaoDoAtendimento(kCps), nullptr);
    // User 7 has no professional linked here, so the name, the signature and the CRM text must all
    // be left out.
    nota({{"USER1", 7}});
    auto r = RelAdmissaoDoAtendimento(kCps);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Medico->caption, "");
    EXPECT_FALSE(r->Assinatura->enabled);
    EXPECT_FALSE(r->document().pages.at(0).contains("CRM:"));
}

TEST_F(Admissao, pdfNaPastaDoProntuario)
{
    nota({{"USER1", 8}, {"ORIGEM", "3"}, {"MOTIVO", "QUEDA DA PROPRIA ALTURA"}});
    QTemporaryDir pasta;
    // Only the base folder is passed. The function adds a subfolder named after the attendance,
    // prontuario_900 for number 900.
    ASSERT_TRUE(ImprimeAdmissaoDoAtendimento(kCps, pasta.path()));
    const QString arquivo = pasta.filePath(QString::fromUtf8("prontuario_900/admissão.pdf"));
    QProcess p;
    // The text is read back with the external pdftotext program, which must be installed. The
    // final dash sends its output to standard output, and the layout option keeps the words of a
    // printed line together.
    p.start("pdftotext", {"-layout", arquivo, "-"});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"Admissão Médica", "Transf. de Hosp.", "QUEDA DA PROPRIA ALTURA", "DR JOAO CRM: 1234 / RN",
                          "RelAdmissaoMedica", "JOSE DA SILVA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

}  // namespace
}  // namespace admissaotest
