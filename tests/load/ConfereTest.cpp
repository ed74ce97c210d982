// The load run's checker on a small database and journals written as the workstations
// write them: a clean run passes, and each kind of fault planted in it is reported by
// its own invariant and by no other.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "Confere.h"
#include "Diario.h"
#include "EstacaoCarga.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Plants one fault at a time in a small database and its journal, runs the checker over both, and
// expects violations from the invariant named beside the fault and zero from the others. The
// fixture first builds a consistent day, in which journaled operations match stored rows. A table
// entry then disturbs it through helpers that can write the row, the journal entry or both, with
// different values where the fault needs them. The checker's results are looked up by the texts
// below, so these must equal its invariant names letter for letter. A separate test runs the check
// made during the load, with a cut-off moment.
const QString perdidas = "operações feitas ausentes ou com outros valores (perdidas)";
const QString dobradas = "linhas dobradas ou sem operação no diário";
const QString agenda = "dois agendamentos do profissional no mesmo minuto";
const QString leitos = "dois ocupantes no mesmo leito ao mesmo tempo";
const QString chaves = "chaves repetidas ou detalhes sem mestre";
const QString precos = "itens de conta com preço dobrado ou gravados pela metade";
const QString excecoes = "exceções inesperadas ou operações sem desfecho";
const QString enviadas = "itens de conta enviada gravados depois do envio";
const QString guias = "guias renumeradas depois de impressas, repetidas ou de outra série";
const QString centavos = "valores gravados com mais de duas casas decimais";
const QString parcelas = "períodos de tratamento com número repetido";
const QString totais = "contas cujo total não é a soma dos itens arredondados";
const QString porRecalculo = "recusados porque um recálculo segurava a conta";
const QString recebiveis = "atendimentos exportados sem um só contas a receber, ou cujo valor e parcelas não são os recibos";

const QDate dia(2026, 3, 10);

// A time of day alone, carried on 30 December 1899, the day zero of OLE and Delphi dates; the day
// itself is stored in a column of its own.
QDateTime hora(int h, int m = 0)
{
    return QDateTime(QDate(1899, 12, 30), QTime(h, m));
}

// Declared ahead because the two types need each other: a fault takes the fixture by reference,
// and the fixture is parameterised by the fault.
class Mundo;

// `nome` becomes part of the GoogleTest test name, so it must be unique in the table and hold only
// ASCII letters, digits or underscores. `planta` runs after SetUp, on a world that is still
// consistent.
struct Falta {
    const char* nome;
    QString invariante;   // the one that must report it; empty: none
    std::function<void(Mundo&)> planta;
};

// The database after a short run of one workstation, and its journal.
class Mundo : public support::DatabaseTest, public ::testing::WithParamInterface<Falta> {
protected:
    // Builds the state that must give no violation. The rows written with `linha` have no journal
    // entry and stand for what was there before the run; the later helpers write row and entry
    // together. The journal is created before them because `feito` writes to it.
    void SetUp() override
    {
        support::DatabaseTest::SetUp();
        diario = std::make_unique<TDiarioCarga>(QDir(pasta.path()).filePath("diario-1.1.jsonl"), "1.1");
        diario->evento("entrada", "1001");

        linha("PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "PACIENTE BASE"}});
        linha("MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "DRA BASE"}});
        linha("LEITOS", {{"LEITO", 1}, {"A_NOME", "L1"}, {"A_ATIVO", "S"}});
        linha("LEITOS", {{"LEITO", 2}, {"A_NOME", "L2"}, {"A_ATIVO", "S"}});
        // Account 7 is the one the item, kit, guide, total and receipt helpers write to. It has no
        // bed, so it plays no part in the occupancy cases.
        linha("CPS1", {{"CODIGOCPS", 7}, {"CODIGOPAC", 1}, {"CODIGOPLA", 1}, {"A_DATAFAT", QDateTime(dia, {})}});

        pacienteNovo(301, "PACIENTE CARGA 1.1 1");
        internacao(61, 1, hora(8));
        // Admission 61 therefore holds bed 1 from 8:00 to 12:00, and the bed cases below choose
        // their hours around that interval.
        alta(61, hora(12));
        marcacao(1, 1, hora(8));
        item(1, 7, cargabase::precoDe(codigo()));

        // The receivables live in a second database with its own schema, so a row put there needs
        // its own connection and its own commit.
        const QString arquivo = dir().filePath("financeiro.fdb");
        support::copyTemplate(support::schemaFolder("finance"), arquivo);
        financeiro = std::make_unique<db::Database>("Financeiro");
        financeiro->setDatabaseName(arquivo);
    }
    // The finance file lies in the folder given by `dir()`, so its connection is dropped before
    // the base class tears down.
    void TearDown() override
    {
        diario.reset();
        financeiro.reset();
        support::DatabaseTest::TearDown();
    }

public:
    // Gives the planting lambdas, which are not members, a way to the database for statements the
    // helpers don't cover.
    db::Database& banco() { return db(); }
    static QString codigo() { return cargabase::codigosProcedimento().first(); }

    // Writes a row and no journal entry. For a table row that the run should have produced, this
    // alone is the "row without its operation" fault.
    void linha(const QString& tabela, const QVariantMap& colunas) { support::insertRow(db(), tabela, colunas); }

    // Journals a finished operation and touches no table: the caller has stored the row, or has
    // left it out on purpose. `seq` is raised once, in the start entry, and reused in the end
    // entry, which is what pairs the two.
    void feito(const QString& op, const QVariantMap& intencao, const QVariantMap& chave, const QVariantMap& valores)
    {
        diario->inicio(++seq, op, intencao);
        diario->fim(seq, op, QStringLiteral("feito"), 5, chave, valores, {});
    }
    // With `grava` false the journal claims a patient that was never stored, which is a lost save.
    // The journaled values are the ones written to the row, so the normal call compares equal.
    void pacienteNovo(int codigopac, const QString& nome, bool grava = true)
    {
        if (grava)
            linha("PACIENTE", {{"CODIGOPAC", codigopac}, {"A_NOME", nome}, {"NOMEFONETICO", nome}});
        feito("paciente_novo", {{"A_NOME", nome}}, {{"CODIGOPAC", codigopac}}, {{"A_NOME", nome}, {"NOMEFONETICO", nome}});
    }
    // A patient lies in one open stay: each stay is of a patient of its own, one of the
    // seeded ones (numbered as the stay).
    void internacao(int codigocps, int leito, const QDateTime& entrada)
    {
        const int paciente = codigocps;
        // The patient gets no journal entry, and the clean run must still pass with it. Since its
        // key is the stay's number, a stay number must not repeat or equal a patient key already
        // used, such as 1 or 301.
        linha("PACIENTE", {{"CODIGOPAC", paciente}, {"A_NOME", QString("PACIENTE BASE %1").arg(paciente)}});
        linha("CPS1", {{"CODIGOCPS", codigocps}, {"CODIGOPAC", paciente}, {"CODIGOPLA", 3}, {"A_LEITO", leito},
                       {"A_DATAFAT", QDateTime(dia, {})}, {"A_HORA", entrada}});
        feito("internacao", {{"CODIGOPAC", paciente}, {"A_LEITO", leito}}, {{"CODIGOCPS", codigocps}},
              {{"CODIGOPAC", paciente}, {"A_LEITO", leito}});
    }
    // The discharge hour goes only into the row; the journal carries the date. A case that depends
    // on the hour thus rests on the stored HORASAIDA.
    void alta(int codigocps, const QDateTime& saida)
    {
        db::exec(db(), "UPDATE CPS1 SET DATASAIDA = :D, HORASAIDA = :H WHERE CODIGOCPS = :C",
                 {{"D", QDateTime(dia, {})}, {"H", saida}, {"C", codigocps}});
        db().defaultTransaction().commitRetaining();
        feito("alta", {{"CODIGOCPS", codigocps}}, {{"CODIGOCPS", codigocps}}, {{"DATASAIDA", dia}});
    }
    // The bed board's move of an admission into a bed.
    void colocacao(int inter4no, int codigoint, int leito, const QDateTime& inicio)
    {
        // CPS1 keeps the bed of admission; the move is only this INTER4 row. Where the patient lay
        // at a given hour follows from both tables together.
        linha("INTER4", {{"INTER4NO", inter4no}, {"CODIGOINT", codigoint}, {"LEITO", leito}, {"A_ALA", 1},
                         {"DATA", QDateTime(dia, {})}, {"HORA", inicio}, {"CODIGO", 1001}});
        feito("colocacao", {{"CODIGOINT", codigoint}, {"LEITO", leito}}, {{"INTER4NO", inter4no}},
              {{"CODIGOINT", codigoint}, {"LEITO", leito}});
    }
    // Booked for the day after the run. The hour is stored as a date-time but journaled as "HH:mm"
    // text, so a comparison has to bring both to the minute.
    void marcacao(int numero, int medico, const QDateTime& horario)
    {
        const QDate data = dia.addDays(1);
        linha("MARCACAO", {{"NUMERO", numero}, {"A_MEDICOS", medico}, {"DATA", QDateTime(data, {})}, {"HORA", horario},
                           {"CODIGOPAC", 1}});
        feito("marcacao", {{"A_MEDICOS", medico}}, {{"NUMERO", numero}},
              {{"A_MEDICOS", medico}, {"DATA", data}, {"HORA", horario.time().toString("HH:mm")}, {"CODIGOPAC", 1}});
    }
    void item(int indice, int codigocps, const QVariant& valor)
    {
        linha("CPS2", {{"INDICE", indice}, {"CODIGOCPS2", codigocps}, {"CODIGOAMB", codigo()}, {"CODIGOSERV", 1},
                       {"QUANTIDADE", 1}, {"VALOR", valor}});
        // A null price is journaled as 0.0 while the row keeps the null. The half-written item
        // must then be reported by the price invariant alone, not also as a save stored with other
        // values.
        feito("item_conta", {{"CODIGOCPS2", codigocps}, {"CODIGOAMB", codigo()}}, {{"INDICE", indice}},
              {{"CODIGOCPS2", codigocps}, {"CODIGOAMB", codigo()}, {"VALOR", valor.isNull() ? 0.0 : valor.toDouble()}});
    }
    // The billing office sends account 7; what is journaled after it comes later.
    void enviaConta()
    {
        db::exec(db(), "UPDATE CPS1 SET FATURA = 701 WHERE CODIGOCPS = 7");
        db().defaultTransaction().commitRetaining();
        feito("envia_conta", {{"CODIGOCPS", 7}, {"FATURA", 701}}, {{"CODIGOCPS", 7}}, {{"FATURA", 701}});
        // Lets the clock move on, so that an item journaled next has a later time than the sending
        // and not the same millisecond.
        QThread::msleep(5);
    }
    // Account 7's SP/SADT guide printed as `impressa` and stored as `gravada`.
    void guia(const QString& impressa, const QString& gravada)
    {
        // The stored number and the journaled one come from separate arguments: equal they are a
        // guide left alone, different they are a guide renumbered after printing.
        db::exec(db(), "UPDATE CPS1 SET A_GUIA = :G, CONVENIO = :P WHERE CODIGOCPS = 7",
                 {{"G", gravada}, {"P", cargabase::kConvenio}});
        db().defaultTransaction().commitRetaining();
        feito("guia_sadt", {{"CODIGOCPS", 7}}, {{"CODIGOCPS", 7}}, {{"A_GUIA", impressa}});
    }
    // A period of admission 61 opened with number `parcela`, stored with `gravada` (none: not stored).
    void periodo(int parcela, std::optional<int> gravada)
    {
        // Without `gravada` only the journal entry is made, so the period is missing; with another
        // number than `parcela` the row exists but disagrees with its entry.
        if (gravada)
            linha("INTER2", {{"INTER2NO", 9}, {"CODIGOINT", 61}, {"TRATAMENTO", 6476}, {"PARCELA", *gravada},
                             {"CONVENIO", 1}, {"A_DATA", QDateTime(dia, {})}, {"A_HORA", hora(8)}, {"CODIGO", 1}});
        feito("abre_periodo", {{"CODIGOINT", 61}, {"TRATAMENTO", 6476}}, {{"INTER2NO", 9}},
              {{"CODIGOINT", 61}, {"PARCELA", parcela}});
    }
    // A kit posted into account 7 that reported the keys `indices`, of which `gravados` are stored.
    void kit(const QList<int>& indices, int gravados)
    {
        QVariantList chaves;
        // Keys start past the product of the two constants, plus ten: indices 1, 2, 3 become
        // product + 11, + 12 and + 13, clear of the product + 1 used by the unjournaled item
        // below.
        const int base = cargabase::kContasGrandes * cargabase::kItensContaGrande + 10;
        // All the keys are reported, but only the first `gravados` rows are written. With {1, 2,
        // 3} and 2, the third key is in the journal and not in CPS2. Each row takes the code at
        // its own position with that code's price, so the price invariant stays quiet; there must
        // be at least as many codes as indices.
        for (int k = 0; k < indices.size(); ++k) {
            if (k < gravados)
                linha("CPS2", {{"INDICE", base + indices[k]}, {"CODIGOCPS2", 7},
                               {"CODIGOAMB", cargabase::codigosProcedimento().at(k)}, {"CODIGOSERV", 1}, {"QUANTIDADE", 1},
                               {"VALOR", cargabase::precoDe(cargabase::codigosProcedimento().at(k))}});
            chaves << base + indices[k];
        }
        feito("kit_conta", {{"CODIGOCPS2", 7}, {"PACOTE", cargabase::kKit}}, {{"INDICES", chaves}}, {{"CODIGOCPS2", 7}});
    }
    // Account 7's total computed as `calculado` and stored as `gravado`, its items charged.
    void total(double calculado, double gravado)
    {
        // Marks the items present now as charged, so that they count towards the total; an item
        // added later is not touched by this update.
        db::exec(db(), "UPDATE CPS2 SET COBRAR = 'S' WHERE CODIGOCPS2 = 7");
        db::exec(db(), "UPDATE CPS1 SET VALORTOTAL = :V WHERE CODIGOCPS = 7", {{"V", gravado}});
        db().defaultTransaction().commitRetaining();
        // The pauses before and after the entry keep the total's time apart from the items on
        // either side, so it is clear which items it could have included.
        QThread::msleep(2);
        feito("total_conta", {{"CODIGOCPS", 7}}, {{"CODIGOCPS", 7}}, {{"VALORTOTAL", calculado}});
        QThread::msleep(2);
    }
    // A receipt of account 7 of `valor` falling due `dias` after the run's day.
    void recibo(int indice, double valor, int dias, const QString& forma = "4 - Crédito Visa")
    {
        linha("RECIBO", {{"INDICE", indice}, {"CPS", 7}, {"CODIGOPAC", 1}, {"VALOR", valor}, {"FORMAP", forma},
                         {"VENCIMENTO", QDateTime(dia.addDays(dias), {})}});
    }
    // A receivable of account 7 with its instalments (amount, days after the run's day).
    // A receivable of the attendance; its amount is what its instalments add up to unless
    // `valorDoCabecalho` says otherwise.
    void recebivel(int numerocpr, const QList<QPair<double, int>>& parcelas, std::optional<double> valorDoCabecalho = {})
    {
        // The header defaults to the sum of its instalments, so a case that alters an instalment
        // doesn't also produce a header that contradicts its own details.
        double soma = 0;
        for (const auto& p : parcelas)
            soma += p.first;
        support::insertRow(*financeiro, "CPR1", {{"NUMEROCPR", numerocpr}, {"TIPO", "R"}, {"CLIFOR", 501}, {"DOCUMENTO", "7"},
                                                 {"VALOR", valorDoCabecalho.value_or(soma)}, {"DESCONTO", 0}});
        for (const auto& [valor, dias] : parcelas)
            support::insertRow(*financeiro, "CPR2", {{"NUMEROCPR", numerocpr}, {"DOCUMENTO", "7"}, {"PARCELA", valor},
                                                     {"VENCIMENTO", QDateTime(dia.addDays(dias), {})}});
        // Committed on the finance connection; the commits made on the main database don't cover
        // these rows.
        financeiro->defaultTransaction().commitRetaining();
    }
    // The cashier's receipts of 250,00 (100,00 cash, the rest in three card instalments),
    // the control closed as `fase` says, its closing exporting when `exportou`.
    void exportacao(const QString& fase = "feito", bool exportou = true)
    {
        // The receipts add up to 100 + 3 × 50 = 250, due 0, 30, 60 and 90 days after the run's
        // day. No receivable is written here: each case adds the right one, a wrong one, two or
        // none.
        recibo(1, 100, 0, "1 - Dinheiro");
        recibo(2, 50, 30);
        recibo(3, 50, 60);
        recibo(4, 50, 90);
        diario->inicio(++seq, "exporta_financeiro", {{"CODIGOCPS", 7}});
        diario->fim(seq, "exporta_financeiro", fase, 5, {{"CODIGOCPS", 7}}, {{"EXPORTADO", exportou}}, {});
    }
    void desfecho(const QString& fase, const QString& msg = {})
    {
        diario->inicio(++seq, "paciente_altera", {{"CODIGOPAC", 1}, {"APELIDO", "X"}});
        // An empty phase leaves the start entry without an end, which is how an operation with no
        // outcome looks in the journal.
        if (!fase.isEmpty())
            diario->fim(seq, "paciente_altera", fase, 5, {}, {}, msg);
    }

    // Adds the workstation's exit entry before reading, so the journal is that of a workstation
    // that ended normally. The file is still open in `diario` while the checker reads it, so the
    // entries must already be on disk. Results are keyed by name; two invariants with one name
    // would collapse into one.
    QMap<QString, int> confere()
    {
        diario->evento("saida", {});
        TConfereCarga c;
        c.leDiarios(pasta.path(), QDir(pasta.path()).filePath("faltas"));
        c.confere(db(), financeiro.get());
        QMap<QString, int> r;
        for (const Invariante& i : c.invariantes())
            r.insert(i.nome, i.violacoes);
        return r;
    }

    // These members are public because the table's lambdas use `diario` and `seq` directly. The
    // folder is declared before the journal so that it is destroyed after it.
    QTemporaryDir pasta;
    std::unique_ptr<TDiarioCarga> diario;
    std::unique_ptr<db::Database> financeiro;
    int seq = 0;
};

// GoogleTest builds a new fixture for each entry, so keys such as 62 or item 5 can be reused
// between entries. A new fault must disturb one invariant only: any side effect on another fails
// the test too.
const Falta faltas[] = {
    {"cleanRun", {}, [](Mundo&) {}},
    {"aDoneSaveMissing", perdidas, [](Mundo& m) { m.pacienteNovo(302, "PACIENTE CARGA 1.1 2", false); }},
    {"aStoredValueThatDiffers", perdidas,
     [](Mundo& m) {
         // The row is still there, but its bed no longer equals the 1 that the admission's entry
         // recorded.
         db::exec(m.banco(), "UPDATE CPS1 SET A_LEITO = NULL WHERE CODIGOCPS = 61");
         m.banco().defaultTransaction().commitRetaining();
     }},
    {"aRowWithoutItsOperation", dobradas,
     [](Mundo& m) { m.linha("PACIENTE", {{"CODIGOPAC", 303}, {"A_NOME", "PACIENTE CARGA 9.9 9"}}); }},
    {"aKeyGivenToTwoOperations", dobradas,
     [](Mundo& m) {
         // Patient 301 is stored once and its values match both entries, so nothing is lost; what
         // is wrong is two operations claiming one key.
         m.feito("paciente_novo", {{"A_NOME", "PACIENTE CARGA 1.1 1"}}, {{"CODIGOPAC", 301}},
                 {{"A_NOME", "PACIENTE CARGA 1.1 1"}, {"NOMEFONETICO", "PACIENTE CARGA 1.1 1"}});
     }},
    {"twoBookingsInOneMinute", agenda, [](Mundo& m) { m.marcacao(2, 1, hora(8)); }},
    // Came and went within the stay of another in the same bed, on one day: by days
    // neither held the bed at all.
    {"twoOccupantsOfABedWithinOneDay", leitos,
     [](Mundo& m) {
         // 62 lies in bed 1 from 10:00 to 11:00, inside the 8:00 to 12:00 of 61, though both stays
         // begin and end on the same date.
         m.internacao(62, 1, hora(10));
         m.alta(62, hora(11));
     }},
    {"aMoveIntoATakenBed", leitos,
     [](Mundo& m) {
         // 62 is admitted to the free bed 2, so the clash comes only from the move at 10:00 into
         // bed 1, which 61 keeps until 12:00.
         m.internacao(62, 2, hora(9));
         m.colocacao(1, 62, 1, hora(10));
     }},
    {"aMoveIntoABedLeftBefore", {},
     [](Mundo& m) {
         m.internacao(62, 2, hora(9));
         // 61 left bed 1 at 12:00, so a move there at 13:00 finds it empty.
         m.colocacao(1, 62, 1, hora(13));
         m.internacao(63, 2, hora(14));   // and the bed it left is free again
     }},
    {"aMoveWithoutItsOperation", dobradas,
     [](Mundo& m) {
         // The move puts 61 in the bed it already occupies, from the hour it came in, so no
         // occupancy conflict arises and only the missing operation is left to report.
         m.linha("INTER4", {{"INTER4NO", 5}, {"CODIGOINT", 61}, {"LEITO", 1}, {"DATA", QDateTime(dia, {})},
                            {"HORA", hora(8)}});
     }},
    {"anItemWithoutItsAttendance", chaves, [](Mundo& m) { m.item(2, 999, cargabase::precoDe(Mundo::codigo())); }},
    {"anItemWithoutItsOperation", dobradas,
     [](Mundo& m) {
         // Account, code and price are all valid, which leaves the absent journal entry as the
         // only fault.
         m.linha("CPS2", {{"INDICE", cargabase::kContasGrandes * cargabase::kItensContaGrande + 1}, {"CODIGOCPS2", 7},
                          {"CODIGOAMB", Mundo::codigo()}, {"CODIGOSERV", 1}, {"QUANTIDADE", 1},
                          {"VALOR", cargabase::precoDe(Mundo::codigo())}});
     }},
    {"aPeriodStoredAsOpened", {}, [](Mundo& m) { m.periodo(1, 1); }},
    {"aPeriodMissing", perdidas, [](Mundo& m) { m.periodo(1, std::nullopt); }},
    {"aPeriodStoredWithAnotherNumber", perdidas, [](Mundo& m) { m.periodo(1, 2); }},
    {"aKitWithEveryRowStored", {}, [](Mundo& m) { m.kit({1, 2, 3}, 3); }},
    {"aKitWithARowMissing", perdidas, [](Mundo& m) { m.kit({1, 2, 3}, 2); }},
    {"anItemPricedTwice", precos, [](Mundo& m) { m.item(3, 7, 2 * cargabase::precoDe(Mundo::codigo())); }},
    {"anItemHalfWritten", precos, [](Mundo& m) { m.item(4, 7, QVariant()); }},
    {"anItemStoredAfterItsAccountWasSent", enviadas,
     [](Mundo& m) {
         m.enviaConta();
         m.item(5, 7, cargabase::precoDe(Mundo::codigo()));
     }},
    {"anItemStoredBeforeItsAccountWasSent", {},
     [](Mundo& m) {
         m.item(5, 7, cargabase::precoDe(Mundo::codigo()));
         // Separates the item's time from the sending's. `enviaConta` pauses only after its own
         // entry, so here the pause has to come before it.
         QThread::msleep(5);
         m.enviaConta();
     }},
    {"aGuidePrintedAsItIsStored", {}, [](Mundo& m) { m.guia("500001", "500001"); }},
    {"aPrintedGuideRenumbered", guias, [](Mundo& m) { m.guia("500001", "500002"); }},
    {"aGuideFromTheConsultationSeries", guias, [](Mundo& m) { m.guia("42", "42"); }},
    {"anAmountBelowTheCent", centavos,
     [](Mundo& m) { m.linha("RECIBO", {{"INDICE", 1}, {"CPS", 7}, {"CODIGOPAC", 1}, {"VALOR", 10.005}}); }},
    // Only a database without the key could hold it: the checker still looks.
    {"aPeriodNumberRepeated", parcelas,
     [](Mundo& m) {
         db::exec(m.banco(), "DROP INDEX INTER2_CODIGOINT");
         // The dropped index takes effect with the commit, which must come before the second row
         // with parcel 1 for admission 61; otherwise that row would be refused.
         m.banco().defaultTransaction().commit();
         for (int tratamento : {1, 2})
             m.linha("INTER2", {{"CODIGOINT", 61}, {"TRATAMENTO", tratamento}, {"PARCELA", 1}, {"CONVENIO", 1},
                                {"A_DATA", QDateTime(dia, {})}, {"A_HORA", hora(8)}, {"CODIGO", 1}});
     }},
    {"anAccountTotalThatIsItsItems", {}, [](Mundo& m) { m.total(cargabase::precoDe(Mundo::codigo()), cargabase::precoDe(Mundo::codigo())); }},
    {"anAccountTotalStoredOtherThanComputed", totais,
     [](Mundo& m) { m.total(cargabase::precoDe(Mundo::codigo()), cargabase::precoDe(Mundo::codigo()) + 0.01); }},
    {"anAccountTotalThatIsNotItsItems", totais,
     [](Mundo& m) { m.total(cargabase::precoDe(Mundo::codigo()) + 0.01, cargabase::precoDe(Mundo::codigo()) + 0.01); }},
    {"anItemPostedAfterTheTotal", {},
     [](Mundo& m) {
         m.total(cargabase::precoDe(Mundo::codigo()), cargabase::precoDe(Mundo::codigo()));
         m.item(5, 7, cargabase::precoDe(Mundo::codigo()));
     }},
    {"aReceivableThatIsItsReceipts", {},
     [](Mundo& m) {
         m.exportacao();
         // Same amounts and due days as the receipts but in another order, which must not count as
         // a difference.
         m.recebivel(1, {{50, 60}, {100, 0}, {50, 30}, {50, 90}});
     }},
    {"twoReceivablesForOneAttendance", recebiveis,
     [](Mundo& m) {
         m.exportacao();
         m.recebivel(1, {{100, 0}, {50, 30}, {50, 60}, {50, 90}});
         m.recebivel(2, {{100, 0}, {50, 30}, {50, 60}, {50, 90}});
     }},
    {"noReceivableForADoneExport", recebiveis, [](Mundo& m) { m.exportacao(); }},
    {"noReceivableForARefusedExport", {}, [](Mundo& m) { m.exportacao("recusa"); }},
    {"noReceivableWhereTheClosingExportedNothing", {}, [](Mundo& m) { m.exportacao("feito", false); }},

    {"anInstalmentOfAnotherAmount", recebiveis,
     [](Mundo& m) {
         m.exportacao();
         // 50.01 + 49.99 is still 100, so the receivable is worth 250 as before. Comparing totals
         // would miss this; it takes a comparison instalment by instalment.
         m.recebivel(1, {{100, 0}, {50.01, 30}, {49.99, 60}, {50, 90}});
     }},
    {"anInstalmentDueOnAnotherDay", recebiveis,
     [](Mundo& m) {
         m.exportacao();
         m.recebivel(1, {{100, 0}, {50, 30}, {50, 59}, {50, 90}});
     }},
    {"aReceivableWorthMoreThanItsInstalments", recebiveis,
     [](Mundo& m) {
         m.exportacao();
         // The instalments match the receipts and add up to 250; only the header says 330.
         m.recebivel(1, {{100, 0}, {50, 30}, {50, 60}, {50, 90}}, 330);
     }},
    {"anInstalmentMissing", recebiveis,
     [](Mundo& m) {
         m.exportacao();
         m.recebivel(1, {{100, 0}, {50, 30}, {50, 60}});
     }},
    {"anItemRefusedBecauseARepricingHeldTheAccount", porRecalculo,
     [](Mundo& m) {
         m.diario->evento("transacao_recalculo", "500");
         m.diario->evento("fim_transacao_recalculo", "500 10400.0");
         m.diario->inicio(++m.seq, "item_conta", {{"CODIGOCPS2", 7}, {"CODIGOAMB", m.codigo()}});
         // The refusal names transaction 500 as the holder, the number the repricing events gave.
         // In the next case the holder is 501, so the same refusal must count against no
         // invariant.
         m.diario->fim(m.seq, "item_conta", "recusa", 10400, {}, {}, "travado por outro usuário", "trava", 335544345,
                       {{"dono", 500}});
     }},
    {"anItemRefusedByAHeldRowThatNoRepricingHeldIsNoViolation", {},
     [](Mundo& m) {
         m.diario->evento("transacao_recalculo", "500");
         m.diario->inicio(++m.seq, "item_conta", {{"CODIGOCPS2", 7}, {"CODIGOAMB", m.codigo()}});
         m.diario->fim(m.seq, "item_conta", "recusa", 10400, {}, {}, "travado por outro usuário", "trava", 335544345,
                       {{"dono", 501}});
     }},
    {"anUnexpectedError", excecoes, [](Mundo& m) { m.desfecho("erro", "Erro não controlado!"); }},
    {"anUncertainOutcomeOnAWorkstationThatWentOn", excecoes, [](Mundo& m) { m.desfecho("incerto"); }},
    {"noOutcomeOnAWorkstationNotKilled", excecoes, [](Mundo& m) { m.desfecho({}); }},
};

// Plants the fault, runs the check and looks at every invariant returned, so a fault that is
// missed and one reported twice under different names both fail.
TEST_P(Mundo, eachFaultIsReportedByItsOwnInvariant)
{
    const Falta& f = GetParam();
    f.planta(*this);
    const QMap<QString, int> v = confere();
    // The loop below sees only the names that came back, so an invariant that vanished would go
    // unnoticed without this count. Change it together with the texts at the top.
    ASSERT_EQ(v.size(), 14);
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        // For a case that expects no report the name is empty and equals no key, so every count
        // must then be zero.
        if (it.key() == f.invariante)
            EXPECT_GT(it.value(), 0) << it.key().toStdString();
        else
            EXPECT_EQ(it.value(), 0) << it.key().toStdString();
    }
}

// The check after a fault, on the database as it stood at one moment: what was refused
// by then and is stored is reported; what ended after it may not be stored yet.
using ConferenciaDurante = Mundo;

// Runs under an alias of the fixture to get a suite name of its own; it has no parameter, so
// GetParam must not be called here. Patient 304 was refused before the moment yet is stored, which
// is the one violation. Patient 302 is journaled as done but absent, and passes because it ended
// after the moment.
TEST_F(ConferenciaDurante, whatEndedAfterTheMomentIsUndecidedAndWhatWasRefusedBeforeItMustNotBeStored)
{
    linha("PACIENTE", {{"CODIGOPAC", 304}, {"A_NOME", "PACIENTE CARGA 1.1 4"}, {"NOMEFONETICO", "PACIENTE CARGA 1.1 4"}});
    diario->inicio(++seq, "paciente_novo", {{"A_NOME", "PACIENTE CARGA 1.1 4"}});
    diario->fim(seq, "paciente_novo", "recusa", 5, {}, {}, "Não foi possível gravar no disco do servidor");
    // Pauses on both sides of `momento` keep the refusal strictly before it and the next operation
    // strictly after it, even with millisecond times.
    QThread::msleep(5);
    const qint64 momento = QDateTime::currentMSecsSinceEpoch();
    QThread::msleep(5);
    pacienteNovo(302, "PACIENTE CARGA 1.1 2", false);   // done, committed after the moment
    // Only a start entry, and no exit event follows as in `confere`: the workstation is still at
    // work when the check is made.
    diario->inicio(++seq, "alta", {{"CODIGOCPS", 61}});  // still running

    TConfereCarga c;
    c.leDiarios(pasta.path(), QDir(pasta.path()).filePath("faltas"));
    // The cut-off is set once the journals are read and before the check. Without it patient 302
    // would be a lost save, as in the case aDoneSaveMissing.
    c.cortaEm(momento);
    c.confereDuranteACarga(db(), financeiro.get(), {.rotulo = "morto_1.1", .snapshot = 90, .proxima = 100});
    QMap<QString, int> v;
    for (const Invariante& i : c.invariantes())
        v.insert(i.nome, i.violacoes);
    EXPECT_EQ(v.value(perdidas), 0);
    EXPECT_EQ(v.value(dobradas), 1);
    EXPECT_EQ(c.imprimeDuranteACarga("morto_1.1"), 1);
}

// Uses each entry's `nome` as the test's suffix, so a failure shows the planted fault by name
// instead of by its index.
INSTANTIATE_TEST_SUITE_P(Faltas, Mundo, ::testing::ValuesIn(faltas),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
