// The TISS guide number of an attendance: the plan-kind rules, the range warnings and
// stops, the numbers that stay, and the counter shared by two workstations.
#include <QSet>
#include <gtest/gtest.h>
#include <thread>

#include "billing/tiss_guides/xContadorGuia.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "GuiasFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using guiastest::kConvenio;
// The scripted box is matched against this text, so it has to follow the program's message.
const QString kZerada = QStringLiteral("Numeração Zerada Favor Solicitar junto ao convênio");

using NumeracaoGuia = guiastest::GuiasTest;

// One row of the numbering table: the plan's kind, counters and prefix parameters, the guide asked
// for, and the number that should end up on the attendance. An empty expectation means the guide
// stays without a number.
struct Caso {
    const char* nome;
    int tipoConvenio;
    QVariantMap contadores;
    QVariantMap parametros;
    int tipoGuia;
    int codigopla;
    QString esperado;   // "#" stands for the attendance key
};

// Runs each rule on a fresh attendance and checks the number both in the table and in the shared
// header, which the command must refresh.
TEST_F(NumeracaoGuia, numeroPelaRegraDoTipoDeConvenio)
{
    // The cases differ in where the number comes from and how it is padded. Kind 2 pads its
    // consultation counter to nine digits, 41 giving 000000042, and kind 6 pads to eight. Kind 33
    // with prefix 77 puts the prefix before eight digits, 77 and 00000010, while prefix 0 leaves a
    // plain 10. Kind 15 joins the plan's ABRAMGE 123, as 00123, to 0000042. Kinds 3 and 27 can
    // build the number from the attendance key instead of a counter.
    const QList<Caso> casos = {
        {"kind 2 consultation", 2, {{"CONSULTA", 41}}, {}, 1, 1, "000000042"},
        {"kind 18 SP/SADT", 18, {{"SADT", 7}}, {}, 2, 1, "000000008"},
        {"kind 6 consultation", 6, {{"CONSULTA", 5}}, {}, 1, 1, "00000006"},
        {"kind 9 plain", 9, {{"CONSULTA", 41}}, {}, 1, 1, "42"},
        {"kind 33 prefix 0", 33, {{"CONSULTA", 9}}, {{"NumeraGuiaASSEFAZ", "0"}}, 1, 1, "10"},
        {"kind 33 prefix 77", 33, {{"CONSULTA", 9}}, {{"NumeraGuiaASSEFAZ", "77"}}, 1, 1, "7700000010"},
        {"SP/SADT falls back on consultation", 2, {{"CONSULTA", 41}}, {}, 2, 1, "42"},
        {"kind 3 without counter", 3, {{"SADT", 5}}, {{"NumeraGuiaUnimed", "163"}}, 1, 1, "163#"},
        {"kind 3 prefix 0", 3, {{"SADT", 5}}, {{"NumeraGuiaUnimed", "0"}}, 1, 1, ""},
        {"kind 27 SP/SADT unimed", 27, {{"INTERNACAO", 5}}, {{"NumeraGuiaUnimed", "5"}}, 2, 1, "5#"},
        {"kind 3 inpatient prefix as stored", 3, {{"SADT", 5}}, {{"NumeraGuiaIntUnimed", "0"}}, 3, 1, "0#"},
        {"kind 27 outpatient inpatient guide", 27, {{"SADT", 5}}, {{"NumeraGuiaIntUnimed", "9"}}, 3, 1, ""},
        {"kind 2 inpatient guide to header", 2, {{"INTERNACAO", 70}}, {}, 3, 1, "71"},
        {"individual fee", 4, {{"HONO_INDIVIDUAL", 3}}, {}, 5, 1, "4"},
        {"admission request, all empty", 4, {{"SOLICITA_INTER", 1}}, {}, 4, 1, "#"},
        {"admission request, consultation", 4, {{"CONSULTA", 41}}, {}, 4, 1, "42"},
        {"admission request, SP/SADT filled", 4, {{"SADT", 1}, {"CONSULTA", 41}}, {}, 4, 1, ""},
        {"kind 15 SP/SADT", 15, {{"CONSULTA", 41}}, {}, 2, 1, "001230000042"},
        {"kind not numbered", 1, {{"CONSULTA", 41}}, {}, 1, 1, ""},
        {"no counters row", 9, {}, {}, 1, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Parameters outlive a pass of the loop, so the three prefixes go back to 0 before the
        // case sets its own.
        trocaParametro(QStringLiteral("NumeraGuiaUnimed"), QStringLiteral("0"));
        trocaParametro(QStringLiteral("NumeraGuiaIntUnimed"), QStringLiteral("0"));
        trocaParametro(QStringLiteral("NumeraGuiaASSEFAZ"), QStringLiteral("0"));
        for (auto it = c.parametros.begin(); it != c.parametros.end(); ++it)
            trocaParametro(it.key(), it.value().toString());
        plano(c.tipoConvenio, c.contadores, {{"ABRAMGE", "123"}});
        const int cps = atendimento({{"CODIGOPLA", c.codigopla}});
        NumeraGuiaTiss(*Dados, c.tipoGuia);
        QString esperado = c.esperado;
        // A lone "#" is the bare key, while one after a prefix is the key padded to seven digits.
        // For key 4567, "#" gives 4567 and "163#" gives 1630004567.
        esperado.replace(QStringLiteral("#"), c.esperado == QStringLiteral("#") ? QString::number(cps)
                                                                                 : QStringLiteral("%1").arg(cps, 7, 10, QLatin1Char('0')));
        EXPECT_EQ(guia(cps), esperado);
        EXPECT_EQ(Dados->CPS1->field(QStringLiteral("A_GUIA")).asString(), esperado) << "shared header read again";
    }
}

// A number made from the key does not depend on how often the guide is printed, and the plan's
// counter stays at 5.
TEST_F(NumeracaoGuia, numeroDaChaveFicaNaReimpressao)
{
    trocaParametro(QStringLiteral("NumeraGuiaUnimed"), QStringLiteral("163"));
    plano(3, {{"SADT", 5}});
    // The row is stored by hand to fix the key at 4567, which lets the test spell out the whole
    // number. The shared header then has to be positioned explicitly, since atendimento() is not
    // used.
    db::exec(db(), QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CONVENIO, CODIGOPLA, FATURA) VALUES (4567, 10, 1, 0)"));
    db().defaultTransaction().commitRetaining();
    Dados->PosicionaNaChave(*Dados->CPS1, 4567);
    NumeraGuiaTiss(*Dados, GuiaTissConsulta);
    NumeraGuiaTiss(*Dados, GuiaTissConsulta);
    EXPECT_EQ(guia(4567), QStringLiteral("1630004567"));
    EXPECT_EQ(contador(QStringLiteral("SADT")).toInt(), 5);
}

// An invoiced attendance and one that already has a number are both left alone, and neither uses
// up a number: the counter stays at 41.
TEST_F(NumeracaoGuia, faturadoOuNumeradoFicaComoEsta)
{
    struct Situacao {
        const char* nome;
        QVariantMap colunas;
        QString esperado;
    };
    const QList<Situacao> situacoes = {
        {"invoiced", {{"FATURA", 12}}, ""},
        {"numbered", {{"A_GUIA", "555"}}, "555"},
    };
    for (const Situacao& s : situacoes) {
        SCOPED_TRACE(s.nome);
        plano(2, {{"CONSULTA", 41}});
        const int cps = atendimento(s.colunas);
        NumeraGuiaTiss(*Dados, GuiaTissConsulta);
        EXPECT_EQ(guia(cps), s.esperado);
        EXPECT_EQ(contador(QStringLiteral("CONSULTA")).toInt(), 41);
    }
}

// For an inpatient attendance, CODIGOPLA 3 here, the number goes to the periods and not to the
// header. One number serves both periods, so the counter moves from 7 to 8 once.
TEST_F(NumeracaoGuia, internacaoNumeraOsPeriodos)
{
    struct Plano {
        int tipo;
        QVariantMap parametros;
        QString esperado;
    };
    // Kind 6 pads 8 to eight digits, kinds 4 and 7 leave it plain, and kind 33 puts its prefix 4
    // before the eight digits, giving 400000008.
    const QList<Plano> planos = {
        {6, {}, "00000008"},
        {4, {}, "8"},
        {7, {}, "8"},
        {33, {{"NumeraGuiaASSEFAZ", "4"}}, "400000008"},
    };
    for (const Plano& p : planos) {
        SCOPED_TRACE(p.tipo);
        trocaParametro(QStringLiteral("NumeraGuiaASSEFAZ"), p.parametros.value("NumeraGuiaASSEFAZ", "0").toString());
        plano(p.tipo, {{"INTERNACAO", 7}});
        // A header already holding 555 must not stop the periods from being numbered. Kind 33
        // starts with an empty header, to show that it stays empty.
        const int cps = atendimento({{"CODIGOPLA", 3}, {"A_GUIA", p.tipo == 33 ? QVariant() : QVariant("555")}});
        periodo(cps);
        periodo(cps);
        NumeraGuiaTiss(*Dados, GuiaTissInternacao);
        EXPECT_EQ(guiasPeriodos(cps), QStringList({p.esperado, p.esperado}));
        EXPECT_EQ(guia(cps), p.tipo == 33 ? QString() : QStringLiteral("555")) << "header unchanged";
        // A second guide finds the periods numbered.
        NumeraGuiaTiss(*Dados, GuiaTissInternacao);
        EXPECT_EQ(contador(QStringLiteral("INTERNACAO")).toInt(), 8);
    }
}

// The second print finds number 11 on the attendance and leaves the counter there. Kind 6 pads its
// consultations to eight digits, but the fee number stays plain.
TEST_F(NumeracaoGuia, guiaDeHonorarioAmbulatorialTomaUmNumero)
{
    plano(6, {{"HONO_INDIVIDUAL", 10}});
    const int cps = atendimento();
    NumeraGuiaTiss(*Dados, GuiaTissHonorarioIndividual);
    NumeraGuiaTiss(*Dados, GuiaTissHonorarioIndividual);
    EXPECT_EQ(guia(cps), QStringLiteral("11"));
    EXPECT_EQ(contador(QStringLiteral("HONO_INDIVIDUAL")).toInt(), 11);
}

TEST_F(NumeracaoGuia, avisoEParadaPeloRestanteDaFaixa)
{
    struct Faixa {
        int restam;
        bool aviso;
        bool para;
    };
    // What counts is the range end minus the counter before the number is taken. With 21 left
    // nothing is said, from 20 down to 1 a warning shows and the guide is still numbered, and at 0
    // or below the command stops.
    const QList<Faixa> faixas = {{21, false, false}, {20, true, false}, {1, true, false}, {0, false, true}, {-1, false, true}};
    trocaParametro(QStringLiteral("avisoguiatiss"), QStringLiteral("S"));
    for (const Faixa& f : faixas) {
        SCOPED_TRACE(f.restam);
        plano(9, {{"CONSULTA", 100}, {"FIM_CONSULTA", 100 + f.restam}});
        const int cps = atendimento();
        // The boxes are scripted before the call, because the command opens them while it runs.
        // The warning quotes what was left before this guide took its number.
        if (f.aviso)
            dialogs.expect(ui::Warning, QStringLiteral("Numeração de Guias chegando ao final \rRestam %1 guia(s). ").arg(f.restam));
        if (f.para) {
            dialogs.expect(ui::Error, kZerada);
            // A stop must leave no trace: the guide stays empty and the counter stays at 100.
            EXPECT_THROW(NumeraGuiaTiss(*Dados, GuiaTissConsulta), db::Abort);
            EXPECT_EQ(guia(cps), QString());
            EXPECT_EQ(contador(QStringLiteral("CONSULTA")).toInt(), 100);
        } else {
            NumeraGuiaTiss(*Dados, GuiaTissConsulta);
            EXPECT_EQ(guia(cps), QStringLiteral("101"));
        }
        dialogs.verify();
    }
}

// With the parameter at "N" neither the warning nor the stop applies, so a counter already at its
// end of 100 still gives 101.
TEST_F(NumeracaoGuia, semAvisoAFaixaPassaDoFim)
{
    trocaParametro(QStringLiteral("avisoguiatiss"), QStringLiteral("N"));
    plano(9, {{"CONSULTA", 100}, {"FIM_CONSULTA", 100}});
    const int cps = atendimento();
    NumeraGuiaTiss(*Dados, GuiaTissConsulta);
    EXPECT_EQ(guia(cps), QStringLiteral("101"));
}

TEST_F(NumeracaoGuia, paradaPeloContadorQueAvanca)
{
    // The SP/SADT guide of a plan without an SP/SADT counter takes the consultation's,
    // and its range decides.
    trocaParametro(QStringLiteral("avisoguiatiss"), QStringLiteral("S"));
    // The SP/SADT range reaches 900 and would leave plenty of room. The stop can therefore come
    // from nothing but the consultation range, which is used up at 50 of 50.
    plano(9, {{"CONSULTA", 50}, {"FIM_CONSULTA", 50}, {"FIM_SADT", 900}});
    const int cps = atendimento();
    dialogs.expect(ui::Error, kZerada);
    EXPECT_THROW(NumeraGuiaTiss(*Dados, GuiaTissSADT), db::Abort);
    EXPECT_EQ(guia(cps), QString());
}

// Kind 3 numbers from the prefix and the key, and a prefix with a letter cannot form a number. The
// command ends in a data error before anything is stored on the attendance.
TEST_F(NumeracaoGuia, prefixoQueNaoEhNumeroParaOComando)
{
    trocaParametro(QStringLiteral("NumeraGuiaUnimed"), QStringLiteral("16A"));
    plano(3, {{"SADT", 5}});
    const int cps = atendimento();
    EXPECT_THROW(NumeraGuiaTiss(*Dados, GuiaTissConsulta), db::DataError);
    EXPECT_EQ(guia(cps), QString());
}

// Two connections draw 50 numbers apiece from one counter that starts at 0. A set of 100 values
// shows that none was given twice, and finding 1 to 100 in it shows that none was skipped.
TEST_F(NumeracaoGuia, duasEstacoesTiramNumerosDistintosEConsecutivos)
{
    plano(9, {{"CONSULTA", 0}});
    std::unique_ptr<db::Database> outra = secondConnection();
    QList<qint64> daOutra;
    std::thread estacao([&] {
        for (int i = 0; i < 50; ++i)
            daOutra << *AvancaContadorGuia(*outra, kConvenio, ContadorGuia::Consulta, false);
    });
    QList<qint64> destas;
    for (int i = 0; i < 50; ++i)
        destas << *AvancaContadorGuia(db(), kConvenio, ContadorGuia::Consulta, false);
    // The other thread fills daOutra without a lock, so it may be read only after the join.
    estacao.join();
    QSet<qint64> todos(destas.begin(), destas.end());
    todos.unite(QSet<qint64>(daOutra.begin(), daOutra.end()));
    ASSERT_EQ(todos.size(), 100);
    for (qint64 n = 1; n <= 100; ++n)
        EXPECT_TRUE(todos.contains(n)) << n;
}

// Clerks numbering one plan's SP/SADT guides at once, each on a workstation of its own and
// without pause: every one gets a number, all distinct and one after the other, and none
// comes from the consultation series.
TEST_F(NumeracaoGuia, estacoesSimultaneasTiramNumerosDistintosEConsecutivosDaPropriaSerie)
{
    struct Carga {
        int estacoes;
        int guias;   // each
    };
    // The loads call for 100, 240 and 3000 numbers. The counters are stored anew for each load, so
    // every series starts at 1.
    const Carga cargas[] = {{2, 50}, {8, 30}, {30, 100}};
    for (const Carga& c : cargas) {
        SCOPED_TRACE(std::to_string(c.estacoes) + " x " + std::to_string(c.guias));
        plano(18, {{"SADT", 0}, {"CONSULTA", 500}});
        // The connections are opened here, before any thread starts, and each thread then uses its
        // own.
        std::vector<std::unique_ptr<db::Database>> conexoes;
        for (int e = 0; e < c.estacoes; ++e)
            conexoes.push_back(secondConnection());
        // Each thread writes to its own slot. The vectors get their full size beforehand and do
        // not grow while the threads run, so no lock is needed.
        std::vector<QList<qint64>> numeros(c.estacoes);
        std::vector<int> falhas(c.estacoes, 0);
        std::vector<std::thread> estacoes;
        for (int e = 0; e < c.estacoes; ++e)
            estacoes.emplace_back([&, e] {
                for (int i = 0; i < c.guias; ++i) {
                    try {
                        const std::optional<qint64> n =
                            AvancaContadorGuia(*conexoes[e], kConvenio, ContadorGuia::Sadt, false);
                        if (n)
                            numeros[e] << *n;
                        else
                            ++falhas[e];
                    } catch (const db::EngineError&) {
                        // An exception leaving a thread's function would end the whole test
                        // program, so an engine error is counted here and checked after the joins.
                        ++falhas[e];
                    }
                }
            });
        for (std::thread& t : estacoes)
            t.join();
        QSet<qint64> todos;
        int total = 0;
        for (int e = 0; e < c.estacoes; ++e) {
            EXPECT_EQ(falhas[e], 0) << "workstation " << e;
            total += numeros[e].size();
            todos.unite(QSet<qint64>(numeros[e].begin(), numeros[e].end()));
        }
        // The three checks complement one another: the total shows missing numbers, the size of
        // the set shows repeated ones, and the walk from 1 to the total shows gaps.
        const int esperado = c.estacoes * c.guias;
        EXPECT_EQ(total, esperado);
        ASSERT_EQ(todos.size(), esperado);
        for (qint64 n = 1; n <= esperado; ++n)
            EXPECT_TRUE(todos.contains(n)) << n;
        // The consultation counter was set to 500, far from this series' start, and has to be
        // there still.
        EXPECT_EQ(db::scalar(db(), "SELECT CONSULTA FROM NUMERAGUIA WHERE CONVENIO = :C", {{"C", kConvenio}}).toInt(), 500);
    }
}

// Another workstation printed the guide while this one still shows it without a number:
// the print here takes the stored number, and the counter gives none.
TEST_F(NumeracaoGuia, guiaImpressaPorOutraEstacaoNaoEhRenumerada)
{
    plano(2, {{"SADT", 42}});
    const int cps = atendimento();
    // Confirms the starting point: the shared header was read before the other workstation prints,
    // and shows no number.
    ASSERT_EQ(Dados->CPS1->field("A_GUIA").asString(), QString());
    std::unique_ptr<db::Database> outra = secondConnection();
    ASSERT_EQ(AvancaContadorGuia(*outra, kConvenio, ContadorGuia::Sadt, false), 43);
    {
        // The other workstation commits its number in a transaction of its own, which makes it
        // visible to this connection.
        db::Transaction tr(*outra);
        db::exec(*outra, "UPDATE CPS1 SET A_GUIA = '000000043' WHERE CODIGOCPS = :C", {{"C", cps}}, &tr);
        tr.commit();
    }
    // The command has to look at the stored row and not trust the header on screen. A counter at
    // 44 would mean a number was drawn for a guide that already had one.
    NumeraGuiaTiss(*Dados, GuiaTissSADT);
    EXPECT_EQ(guia(cps), QStringLiteral("000000043"));
    EXPECT_EQ(Dados->CPS1->field("A_GUIA").asString(), QStringLiteral("000000043"));
    EXPECT_EQ(db::scalar(db(), "SELECT SADT FROM NUMERAGUIA WHERE CONVENIO = :C", {{"C", kConvenio}}).toInt(), 43);
}

}  // namespace
