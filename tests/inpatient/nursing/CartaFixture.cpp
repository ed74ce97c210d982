/*
 * Builds the common ground for the nursing chart tests: two users with their doctors and rights,
 * price tables, a patient, an admission, and the chart itself. Rows are inserted directly in the
 * database, and the shared datasets are then reopened or repositioned to see them. internacao()
 * must run before nota() and linhas(), which work on the codigocps it stores. Program-wide globals
 * set for a test are cleared again when it ends.
 */
#include "CartaFixture.h"

#include "billing/pricing/xRegrasItensConta.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "fixtures/Rows.h"
#include "platform/devices/Speech.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace cartatest {

void CartaTest::SetUp()
{
    ProgramaTest::SetUp();
    // The chart makes its speech engine when it opens; the real one would start a
    // speech-dispatcher client per chart, whose reply loop costs seconds of CPU.
    devices::speechFactory() = [] { return std::make_unique<devices::RecordingSpeech>(std::make_shared<QStringList>()); };
    support::insertRow(db(), "USUARIOS", {{"CODIGO", kColega}, {"A_NOME", "JOAO ENFERMEIRO"}, {"ATIVO", "S"},
                                          {"MEDICO", kOutroMedico}});
    // An update, unlike the insert for the colleague: this relies on the row of kUsuario being
    // there once the base SetUp has run.
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MEDICO = :M, A_NOME = 'MARIA ENFERMEIRA' WHERE CODIGO = :U"),
             {{"M", kMedico}, {"U", kUsuario}});
    // Both users may include, change and delete notes; a test takes a right away.
    for (const int u : {kUsuario, kColega})
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", u}, {"PROGRAMA", ProgramaEnfermagem()}, {"INCLUIR", "S"},
                                              {"ALTERAR", "S"}, {"EXCLUIR", "S"}});
    // Users and rights are committed before entraComo() reopens the user dataset and looks for the
    // row.
    db().defaultTransaction().commitRetaining();
    entraComo(kUsuario);
    IPMaquina = QStringLiteral("10.1.2.3");
    VersaoSistema = QStringLiteral("Redoda-7.1");
}

void CartaTest::TearDown()
{
    // The chart goes first, while the data module it was built on and the speech factory still
    // exist; the base is torn down last.
    carta.reset();
    devices::speechFactory() = nullptr;
    IPMaquina.clear();
    VersaoSistema.clear();
    ProgramaTest::TearDown();
}

// The keys match the rows of preparaBanco(): kTabelaHon is its price table, and 5 is its currency,
// worth 0.5 and valid from 2000 to 2100.
QVariantMap CartaTest::colunasConvenio() const
{
    return {{"FROMCONVENIO", 3}, {"TABHON", kTabelaHon}, {"TABTAXA", kTabelaHon}, {"TABCBHPM", 0},
            {"MOETABHON", 5},    {"MOETABTAXA", 5},      {"MOETABEXAME", 5},      {"MOETABRX", 5},
            {"MOEDATABTOM", 5},  {"FORMULA", 0}};
}

void CartaTest::preparaBanco()
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabelaHon}, {"DESCRICAO", "AMB 99"}, {"PADRAO", "4"}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE DA SILVA"}, {"SEXO", "M"},
                                          {"NASC", dia(QDate(1950, 5, 1))}});
    for (const auto& [codigo, nome] : {std::pair{kMedico, "DR CARLOS"}, std::pair{kOutroMedico, "DRA BEATRIZ"}})
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"},
                                             {"A_CPF", "12345678909"}});
    support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", 5}, {"A_NOME", "MOEDA"}, {"A_VALOR", 0.5},
                                           {"A_INICIO", dia(QDate(2000, 1, 1))}, {"A_FIM", dia(QDate(2100, 1, 1))}});
}

void CartaTest::ligaRegras()
{
    LigaRegrasItensConta(*Dados);
}

// Closing and reopening makes the dataset read the users again before the search. Any user other
// than kUsuario is given kOutroMedico as the current doctor.
void CartaTest::entraComo(int usuario)
{
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    EXPECT_TRUE(Dados->Vendedor->locate(QStringLiteral("CODIGO"), usuario));
    Dados->medicoatualsistema = QString::number(usuario == kUsuario ? kMedico : kOutroMedico);
}

// Names and values are two parallel lists matched by position, so both are reset together and keep
// the same length.
void CartaTest::limpaParametros()
{
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
}

// Stores the admission, remembers its key for the other helpers and positions CPS1 on it. A_HORA
// is a time of day carried on the date 1899-12-30, so only the 08:00 counts; the tests of the
// earliest allowed moment depend on it.
int CartaTest::internacao(const QVariantMap& colunas)
{
    codigocps = insereAtendimento(kPaciente, kMedico, admissao(),
                                  junta({{"CODIGOPLA", 3}, {"DIARIA", 30}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}},
                                        colunas));
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    return codigocps;
}

// Writes the note without passing through the chart's dataset, so none of its checks or stamps
// apply. Returns the generated EVOLUCAO key.
int CartaTest::nota(int usuario, const QDateTime& quando, const QString& tipo, const QVariantMap& mais)
{
    return support::insertRow(db(), "EVOLUCAOENF",
                              junta({{"CODIGOCPS", codigocps}, {"USER1", usuario}, {"DATAHORA", quando},
                                     {"TIPO", tipo}, {"CONTEUDO", "nota"}, {"IMPRESSO", "N"}},
                                    mais),
                              "EVOLUCAO")
        .toInt();
}

// GRUPOSUS is the first two characters of the code: "10101012" gives "10".
void CartaTest::servico(const QString& codigo)
{
    support::insertRow(db(), "SERVICOS", {{"A_CODAMB", codigo}, {"A_NOME", "PROCEDIMENTO " + codigo},
                                          {"TABELA", kTabelaHon}, {"ATIVO", "S"}, {"A_MINIMO", 0},
                                          {"A_MAXIMO", 150}, {"CH", 100.0}, {"CO", 0.0}, {"A_FILME", 0.0},
                                          {"A_TIPO", "C"}, {"GRUPOSUS", codigo.left(2)}},
                       "CODIGOSERV");
}

// With ativa false the chart is built but FormActivate is not run. The fixture owns the chart, so
// the returned reference is valid only until the next call or TearDown.
TCad_Enfermagem& CartaTest::criaCarta(bool ativa)
{
    carta = std::make_unique<TCad_Enfermagem>(*Dados);
    if (ativa)
        carta->FormActivate();
    return *carta;
}

// The statement must return a number in its first column and use :C for the admission. It is read
// as Latin-1, so accented text in it would be garbled.
int CartaTest::linhas(const char* sql)
{
    return db::scalar(db(), QString::fromLatin1(sql), {{"C", codigocps}}).toInt();
}

}  // namespace cartatest
