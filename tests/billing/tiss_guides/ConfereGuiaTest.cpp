// What the guide commands share before they print: the checks in their order and
// messages, the company that heads the guide (put back on every path), the printed flag
// and the layout by the plan's TISS version.
#include <gtest/gtest.h>
#include <stdexcept>

#include "GuiasFixture.h"
#include "billing/tiss_guides/xConfereGuia.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// The record as the commands see it: what they asked of it is counted.
class ProntuarioDublê : public ProntuarioGuias {
public:
    bool enviaImpressora() const override { return imprime; }
    bool prontuarioTotal() const override { return total; }
    void mostraSegundaPagina() override { ++segundaPagina; }
    void focaDataSaida() override {}
    void focaGuia() override {}
    void habilitaContaMedica() override {}
    void perguntaDarAlta() override {}
    bool imprime = false;
    bool total = false;
    // Counts how often the command sent the user to the record's second page, which the tests
    // expect just for a missing card machine number.
    int segundaPagina = 0;
};

class ConfereGuia : public guiastest::GuiasTest {
protected:
    // Patient 100 has an identity document, so the identity check passes by default. Companies 2
    // and 3 give the company tests two distinct places to go.
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"IDENTIDADE", "123"}});
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}});
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 3}, {"RAZAOSOCIAL", "CLINICA TRES"}});
    }
    // An attendance ready to print: principal code, one matching item, specialty and card.
    int pronto(const QVariantMap& colunas = {}, const QString& item = QStringLiteral("10101012"))
    {
        // The case's columns are laid over values that pass the checks, so a case states just the
        // field it spoils.
        const int cps = atendimento(junta({{"PRINCIPAL", "10101012"}, {"ESPECIALIDADE", "1"}, {"MATRICULA", "99"}}, colunas));
        // The single item carries the principal code unless the caller gives another; a different
        // one, such as 10101020, is what trips the principal code check.
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", item}, {"VALOR", 10}, {"QUANTIDADE", 1}});
        db().defaultTransaction().commitRetaining();
        // Reopened so that the item set, open since before the insert, sees the new row.
        Dados->CPS2->close();
        Dados->CPS2->open();
        return cps;
    }
    // Reads the row the company set stands on, which is what heads a guide at that moment.
    int empresaAtual() { return Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(); }
    ProntuarioDublê prontuario;
};

// One row of the table of checks: the command, what the case changes in attendance, plan and
// parameters, the item's code and the dialog expected. Columns left empty keep the defaults set in
// the loop.
struct Checagem {
    const char* nome;
    ComandoGuia comando;
    QVariantMap atendimento;
    QVariantMap plano;
    QVariantMap parametros;
    QString item;
    // Compared only when a message is expected; in the rows that pass, the value has no effect.
    ui::MessageKind tipo;
    QString mensagem;   // empty: every check passes
};

// Runs the shared checks over a table of cases. For each it sets parameters, plan and attendance,
// then demands the exact dialog, the matching return value, the second page request and an
// unchanged attendance.
TEST_F(ConfereGuia, checagensNaOrdemComSuasMensagens)
{
    const QString principal = QStringLiteral("Impossivel Impressão de CPS\rCodigo Principal diferente de unico codigo cobrado");
    const QString maquineta = QStringLiteral("Não é possivél Imprimir Sem Numero da Maquineta!");
    // Some rows pin the order or the scope of a check. "principal before CID" breaks both rules
    // and expects the principal code's message, so that check runs first. The admission request
    // row has a differing item and no card number and still passes, so neither check applies to
    // it. A missing card machine number is an error for the consultation but just information for
    // SP/SADT.
    const QList<Checagem> casos = {
        {"ready", ComandoGuia::Consulta, {}, {}, {}, "10101012", ui::Error, ""},
        {"principal differs", ComandoGuia::Consulta, {}, {}, {}, "10101020", ui::Error, principal},
        {"principal skipped for SP/SADT", ComandoGuia::SADT, {}, {}, {{"LancaAux&PortAMBEMG", "S"}}, "10101020", ui::Error, ""},
        {"principal before CID", ComandoGuia::Consulta, {}, {{"KCA_CID", "1"}}, {}, "10101020", ui::Error, principal},
        {"CID required", ComandoGuia::Consulta, {}, {{"KCA_CID", "1"}}, {}, "10101012", ui::Error,
         "Você tem que preencheer o CID-10 para esse convênio\rPreenchimento Obrigatório"},
        {"card machine, consultation", ComandoGuia::Consulta, {}, {{"FROMCONVENIO", 2}}, {{"BradescoImpMaq", "S"}}, "10101012",
         ui::Error, maquineta},
        {"card machine, SP/SADT", ComandoGuia::SADT, {}, {{"FROMCONVENIO", 18}}, {{"BradescoImpMaq", "S"}}, "10101012",
         ui::Information, maquineta},
        {"card machine not asked of other expenses", ComandoGuia::OutrasDespesas, {}, {{"FROMCONVENIO", 2}},
         {{"BradescoImpMaq", "S"}}, "10101012", ui::Error, ""},
        {"card machine filled", ComandoGuia::Consulta, {{"MAQUINETA", "77"}}, {{"FROMCONVENIO", 2}}, {{"BradescoImpMaq", "S"}},
         "10101012", ui::Error, ""},
        {"identity required", ComandoGuia::Consulta, {{"CODIGOPAC", 101}}, {{"PC_IDENTIDADE", "1"}}, {}, "10101012", ui::Error,
         "Você tem que preencheer o documento de identidade do paciente\rpara esse convênio Preenchimento Obrigatório"},
        {"specialty", ComandoGuia::HonorarioIndividual, {{"ESPECIALIDADE", ""}}, {}, {}, "10101012", ui::Error,
         "Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"},
        {"card number", ComandoGuia::Consulta, {{"MATRICULA", ""}}, {}, {}, "10101012", ui::Error,
         "Não é possivel a Impressão sem a Matricula\rFavor Preencher o Campo Matricula"},
        {"admission request skips card number", ComandoGuia::SolicitaInternacao, {{"MATRICULA", ""}}, {}, {}, "10101020",
         ui::Error, ""},
    };
    // A patient without an identity document, for the case that requires one; patient 100 would
    // pass it.
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "SEM DOCUMENTO"}});
    for (const Checagem& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cases share one database, so both parameters go back to "N" first; otherwise an "S" set
        // by one case would decide the next ones.
        trocaParametro(QStringLiteral("LancaAux&PortAMBEMG"), QStringLiteral("N"));
        trocaParametro(QStringLiteral("BradescoImpMaq"), QStringLiteral("N"));
        for (auto it = c.parametros.begin(); it != c.parametros.end(); ++it)
            trocaParametro(it.key(), it.value().toString());
        // The plan is rewritten in each pass, with the CID and identity requirements off unless
        // the case turns them on.
        convenio(junta({{"FROMCONVENIO", 9}, {"KCA_CID", "0"}, {"PC_IDENTIDADE", "0"}}, c.plano));
        const int cps = pronto(c.atendimento, c.item);
        // Snapshot of printed flag and guide number, compared after the check to show that
        // checking writes nothing. COALESCE is needed because in SQL a NULL in either column would
        // make the whole concatenation NULL and hide the other.
        const QString antes = db::scalar(db(), QStringLiteral("SELECT COALESCE(IMPRESSO, '') || COALESCE(A_GUIA, '') FROM CPS1 "
                                                               "WHERE CODIGOCPS = :C"), {{"C", cps}}).toString();
        prontuario.segundaPagina = 0;
        if (!c.mensagem.isEmpty())
            dialogs.expect(c.tipo, c.mensagem);
        // The check returns true exactly in the cases that expect no message.
        EXPECT_EQ(ConfereAtendimentoGuia(*Dados, prontuario, c.comando), c.mensagem.isEmpty());
        dialogs.verify();
        EXPECT_EQ(prontuario.segundaPagina, c.mensagem == maquineta ? 1 : 0);
        EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COALESCE(IMPRESSO, '') || COALESCE(A_GUIA, '') FROM CPS1 "
                                                   "WHERE CODIGOCPS = :C"), {{"C", cps}}).toString(), antes);
    }
}

// Another workstation typed the member number into the attendance this one has open:
// the guide reads the attendance as stored and prints it.
TEST_F(ConfereGuia, matriculaGravadaPorOutraEstacaoVale)
{
    convenio({{"FROMCONVENIO", 9}, {"KCA_CID", "0"}, {"PC_IDENTIDADE", "0"}});
    const int cps = pronto({{"MATRICULA", ""}});
    // Makes sure of the starting point: the open set stands on this attendance and still holds the
    // blank card number. Without that, the test could pass with no re-reading at all.
    ASSERT_EQ(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), cps);
    ASSERT_TRUE(Dados->CPS1->field(QStringLiteral("MATRICULA")).asString().isEmpty());
    {
        // The change is made on a separate connection and committed there, since uncommitted work
        // would not be visible to this one. The local set is not told about it, so the check
        // itself has to read the row again.
        auto outra = secondConnection();
        db::exec(*outra, "UPDATE CPS1 SET MATRICULA = '0099887766' WHERE CODIGOCPS = :C", {{"C", cps}});
        outra->defaultTransaction().commit();
    }
    EXPECT_TRUE(ConfereAtendimentoGuia(*Dados, prontuario, ComandoGuia::SADT));
    EXPECT_EQ(Dados->CPS1->field(QStringLiteral("MATRICULA")).asString(), QStringLiteral("0099887766"));
}

// Which company heads the guide, starting from company 2 each time. A company set in the plan wins
// over the code range: 2 stays, although 10101012 falls in the range of company 3. With 0 in the
// plan the range decides, giving 3; code 40301010 is outside it, so 2 remains. A NULL company
// changes nothing, even for a code inside the range.
TEST_F(ConfereGuia, empresaDoConvenioVoltaAEncontrada)
{
    support::insertRow(db(), "SERVCONVENIO", {{"CONVENIO", guiastest::kConvenio}, {"CODIGOAMB1", "10000000"},
                                              {"CODIGOAMB2", "10999999"}, {"EMPRESA", 3}});
    db().defaultTransaction().commitRetaining();
    struct Caso {
        const char* nome;
        QVariant empresa;
        QString principal;
        int durante;
    };
    const QList<Caso> casos = {
        {"plan's company", 2, "10101012", 2},
        {"range rule", 0, "10101012", 3},
        {"no rule covers the code", 0, "40301010", 2},
        {"empty", QVariant(), "10101012", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        convenio({{"EMPRESA", c.empresa}});
        // The lookup reads the plan the set stands on, so it is placed on the test's plan before
        // the switch.
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), guiastest::kConvenio);
        Dados->MudaEmpresa(2);
        {
            // The object remembers the company it found and puts it back in its destructor. The
            // inner braces set that moment: inside them the case's company holds, after them it is
            // 2 again.
            EmpresaDeVolta empresa(*Dados);
            empresa.trocaPeloConvenio(c.principal);
            EXPECT_EQ(empresaAtual(), c.durante);
        }
        EXPECT_EQ(empresaAtual(), 2);
    }
}

// Leaves the scope by an exception after switching to company 3. Unwinding the stack runs the
// destructor, so company 2 is back by the time the handler is done; a restore written as an
// ordinary last statement would have been skipped.
TEST_F(ConfereGuia, paradaDeixaAEmpresaEncontrada)
{
    convenio({{"EMPRESA", 3}});
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), guiastest::kConvenio);
    Dados->MudaEmpresa(2);
    try {
        EmpresaDeVolta empresa(*Dados);
        empresa.trocaPeloConvenio(QStringLiteral("10101012"));
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(empresaAtual(), 2);
}

// NULL, "N" and an empty text all count as not yet printed, so the first mark writes the user's
// number. The second mark comes from another user and must leave that number alone.
TEST_F(ConfereGuia, reimpressaoGuardaOPrimeiroQueImprimiu)
{
    const QList<QVariant> iniciais = {QVariant(), QStringLiteral("N"), QString()};
    QList<int> atendimentos;
    for (const QVariant& inicial : iniciais) {
        atendimentos << pronto({{"IMPRESSO", inicial}});
        MarcaGuiaImpressa(*Dados, atendimentos.last());
    }
    // Taken before entraMestre changes the logged user; read afterwards, it would name the one who
    // reprinted.
    const QString primeiro = QString::number(Dados->UsuarioLogado());
    entraMestre();
    for (int cps : atendimentos) {
        MarcaGuiaImpressa(*Dados, cps);
        EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT IMPRESSO FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", cps}}).toString(),
                  primeiro);
    }
}

TEST(LayoutGuia, versaoEscolheOLayout)
{
    struct Caso {
        GuiaLayout guia;
        const char* versao;
        bool novo;
    };
    const QList<Caso> casos = {
        {GuiaLayout::Consulta, "3.00.01", true}, {GuiaLayout::Consulta, "3.05.00", true},
        {GuiaLayout::Consulta, "3.02.01", false}, {GuiaLayout::Consulta, "4.00.00", false},
        {GuiaLayout::Consulta, "2.02.03", false}, {GuiaLayout::Consulta, "", false},
        {GuiaLayout::Consulta, "3.04.01", false}, {GuiaLayout::SADT, "3.04.01", true},
        {GuiaLayout::OutrasDespesas, "3.04.01", false}, {GuiaLayout::OutrasDespesas, "3.03.02", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LayoutTiss030001(c.guia, QString::fromLatin1(c.versao)), c.novo) << c.versao << int(c.guia);
}

}  // namespace
