// A placement is one transaction: the move, the end of the previous one and the beds
// change together, and two workstations cannot put two admissions into one bed.
#include <QDate>
#include <atomic>
#include <thread>

#include "LeitosFixture.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "inpatient/beds/xColocacaoLeito.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"

namespace leitostest {
namespace {

class Colocacao : public Leitos {
protected:
    void SetUp() override
    {
        Leitos::SetUp();
        clinica = ala("CLINICA");
        uti = ala("UTI");
        origem = leito(clinica, "CL-01", {{"CODIGOINT", 0}});
        destino = leito(uti, "UTI-01");
        const QDate ontem = QDate::currentDate().addDays(-1);
        ana = internacao(paciente("ANA LIMA"), origem, QDateTime(ontem, QTime(8, 0)));
        primeiro = movimento(ana, origem, clinica, QDateTime(ontem, QTime(8, 0)));
        db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = :L", {{"C", ana}, {"L", origem}});
        db().defaultTransaction().commitRetaining();
    }

    PedidoColocacao pedido(int atendimento, int leito, int ultimo = 0)
    {
        PedidoColocacao p;
        p.codigoint = atendimento;
        p.leito = leito;
        p.ala = uti;
        p.ultimoLeito = ultimo;
        p.data = QDate::currentDate();
        p.hora = QTime(7, 30);
        p.usuario = kUsuario;
        p.medico = Medico;
        return p;
    }

    int clinica = 0, uti = 0, origem = 0, destino = 0, ana = 0;
    qint64 primeiro = 0;
};

TEST_F(Colocacao, closesThePreviousMoveAndMovesTheAdmissionBetweenBeds)
{
    const ResultadoColocacao r = GravaColocacao(db(), pedido(ana, destino, origem));
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    EXPECT_GT(r.inter4no, primeiro);

    EXPECT_EQ(coluna("INTER4", "CAST(DATAFIM AS DATE)", "INTER4NO", primeiro).toDate(), QDate::currentDate());
    EXPECT_EQ(coluna("INTER4", "HORAFIM", "INTER4NO", primeiro).toDateTime(), hora(QTime(7, 30)));
    EXPECT_EQ(coluna("INTER4", "FOIPARA", "INTER4NO", primeiro).toInt(), destino);
    EXPECT_TRUE(coluna("INTER4", "DATAFIM", "INTER4NO", r.inter4no).isNull());
    EXPECT_EQ(coluna("INTER4", "JUSTIFICATIVA", "INTER4NO", r.inter4no).toString(), "NORMAL");
    EXPECT_EQ(coluna("INTER4", "A_MEDICOS", "INTER4NO", r.inter4no).toInt(), Medico);
    EXPECT_EQ(coluna("INTER4", "CODIGO", "INTER4NO", r.inter4no).toInt(), kUsuario);
    EXPECT_EQ(bedHolder(origem).toInt(), 0);
    EXPECT_EQ(bedHolder(destino).toInt(), ana);
}

TEST_F(Colocacao, bedStatesThatRefuseAPlacement)
{
    struct Caso {
        QVariantMap colunas;
        QString mensagem;
    };
    const Caso casos[] = {
        {{{"ESTADO", "2"}}, "Não pode Ocupar Leito. Encontra-se em Limpeza"},
        {{{"ESTADO", "3"}}, "Não pode Ocupar Leito. Encontra-se em Manutenção"},
        {{{"ESTADO", "4"}}, "Não pode Ocupar Leito. Encontra-se em Desativado Temporariamente"},
        {{{"ESTADO", "5"}}, "Não pode Ocupar Leito. Encontra-se Reservado"},
        {{{"A_ATIVO", "N"}}, "Leito desativado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const int l = leito(uti, "UTI-X", c.colunas);
        const ResultadoColocacao r = GravaColocacao(db(), pedido(ana, l, origem));
        EXPECT_FALSE(r.gravado);
        EXPECT_EQ(r.tipo, ui::Error);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", ana}}), 1);
        EXPECT_EQ(bedHolder(origem).toInt(), ana);
    }
    // An empty state, or any other, is a normal bed.
    const int semEstado = leito(uti, "UTI-Y", {{"ESTADO", QVariant()}});
    EXPECT_TRUE(GravaColocacao(db(), pedido(ana, semEstado, origem)).gravado);
}

TEST_F(Colocacao, aBedAnotherAdmissionHoldsIsRefusedAndNothingIsStored)
{
    const int bruno = internacao(paciente("BRUNO COSTA"), destino, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
    const ResultadoColocacao r = GravaColocacao(db(), pedido(ana, destino, origem));
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.tipo, ui::Information);
    EXPECT_EQ(r.mensagem, QString("Leito Ocupado c/ Paciente\rCodigo Internamento:%1\rNome Paciente:BRUNO COSTA").arg(bruno));
    EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", ana}}), 1);
    EXPECT_TRUE(coluna("INTER4", "DATAFIM", "INTER4NO", primeiro).isNull());
    EXPECT_EQ(bedHolder(origem).toInt(), ana);
}

TEST_F(Colocacao, twoWorkstationsPlacingIntoOneFreeBedAtOnce)
{
    const int bruno = internacao(paciente("BRUNO COSTA"), 0, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
    auto estacao1 = secondConnection();
    auto estacao2 = secondConnection();
    // A third session holds the bed's row, so that both saves start and wait together.
    auto trava = secondConnection();
    db::Transaction segura(*trava);
    db::scalar(*trava, "SELECT LEITO FROM LEITOS WHERE LEITO = :L WITH LOCK", {{"L", destino}}, &segura);

    ResultadoColocacao r1, r2;
    std::atomic<int> prontos{0};
    std::thread t1([&] {
        ++prontos;
        r1 = GravaColocacao(*estacao1, pedido(ana, destino, origem));
    });
    std::thread t2([&] {
        ++prontos;
        r2 = GravaColocacao(*estacao2, pedido(bruno, destino));
    });
    while (prontos < 2)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    segura.rollback();
    t1.join();
    t2.join();

    ASSERT_NE(r1.gravado, r2.gravado) << r1.mensagem.toStdString() << " / " << r2.mensagem.toStdString();
    const ResultadoColocacao& perdedor = r1.gravado ? r2 : r1;
    const int vencedor = r1.gravado ? ana : bruno;
    const QString nome = r1.gravado ? "ANA LIMA" : "BRUNO COSTA";
    EXPECT_EQ(perdedor.mensagem,
              QString("Leito Ocupado c/ Paciente\rCodigo Internamento:%1\rNome Paciente:%2").arg(vencedor).arg(nome));
    EXPECT_EQ(support::countRows(db(), "INTER4", "LEITO = :L", {{"L", destino}}), 1);
    EXPECT_EQ(bedHolder(destino).toInt(), vencedor);
    // The loser's own rows are as they were.
    if (vencedor == bruno) {
        EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", ana}}), 1);
        EXPECT_EQ(bedHolder(origem).toInt(), ana);
        EXPECT_TRUE(coluna("INTER4", "DATAFIM", "INTER4NO", primeiro).isNull());
    } else {
        EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", bruno}}), 0);
    }
}

// Whether another session comes to hold the bed's row within ten seconds: a lock taken
// without waiting meets it.
bool esperaLeitoTravado(db::Database& observador, int leito)
{
    db::Transaction::Params semEspera;
    semEspera.wait = false;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limite) {
        db::Transaction tenta(observador);
        tenta.setParams(semEspera);
        try {
            db::scalar(observador, "SELECT LEITO FROM LEITOS WHERE LEITO = :L WITH LOCK", {{"L", leito}}, &tenta);
        } catch (const db::EngineError&) {
            tenta.rollback();
            return true;
        }
        tenta.rollback();
        std::this_thread::yield();
    }
    return false;
}

QDateTime inicioDe(db::Database& d, const char* colunaData, const char* colunaHora, qint64 inter4no)
{
    return db::scalar(d,
                      QString("SELECT CAST(%1 AS DATE) + CAST(%2 AS TIME) FROM INTER4 WHERE INTER4NO = :N")
                          .arg(colunaData, colunaHora),
                      {{"N", inter4no}})
        .toDateTime();
}

// One admission leaves a bed while another is being placed into it: the second save
// waits for the first's lock, then reads the bed as the first left it. Asked to start when
// it holds the bed, it starts where the first one's stay there ended; stamped with the
// moment it was asked, before that end, it is refused with the bed's earlier occupant. In
// neither case does the bed's history hold two stays at once.
TEST_F(Colocacao, aBedLeftAndTakenAtOnceNeverHoldsTwoStays)
{
    for (const bool carimbadoAoPedir : {false, true}) {
        SCOPED_TRACE(carimbadoAoPedir ? "stamped when asked" : "stamped by the save");
        const int bruno = internacao(paciente("BRUNO COSTA"), 0, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
        const qint64 movimentoAna = db::scalar(db(), "SELECT MAX(INTER4NO) FROM INTER4 WHERE CODIGOINT = :C",
                                               {{"C", ana}}).toLongLong();
        const int saida = db::scalar(db(), "SELECT LEITO FROM INTER4 WHERE INTER4NO = :N", {{"N", movimentoAna}}).toInt();
        const int chegada = leito(uti, carimbadoAoPedir ? "UTI-B" : "UTI-A");
        auto estacao1 = secondConnection();
        auto estacao2 = secondConnection();
        auto observador = secondConnection();
        auto trava = secondConnection();
        db::Transaction segura(*trava);
        db::scalar(*trava, "SELECT INTER4NO FROM INTER4 WHERE INTER4NO = :N WITH LOCK", {{"N", movimentoAna}}, &segura);

        ResultadoColocacao r1, r2;
        std::atomic<int> terminados{0};
        // Ana's save holds both beds and waits for her move's row, which a third session holds.
        PedidoColocacao anaSai = pedido(ana, chegada, saida);
        anaSai.data = {};
        std::thread t1([&] {
            r1 = GravaColocacao(*estacao1, anaSai);
            ++terminados;
        });
        if (!esperaLeitoTravado(*observador, saida)) {
            ADD_FAILURE() << "the move does not hold the bed it leaves";
            segura.rollback();
            t1.join();
            return;
        }
        PedidoColocacao p = pedido(bruno, saida);
        p.data = {};
        if (carimbadoAoPedir) {
            const QDateTime pedidoEm = QDateTime::currentDateTime();
            p.data = pedidoEm.date();
            p.hora = pedidoEm.time();
        }
        // Bruno's save meets the bed Ana leaves while her save holds it: it cannot read the
        // bed before her commit, however soon it gets there; the pause lets it get there first.
        std::thread t2([&] {
            r2 = GravaColocacao(*estacao2, p);
            ++terminados;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(terminados, 0);
        segura.rollback();
        t1.join();
        t2.join();

        ASSERT_TRUE(r1.gravado) << r1.mensagem.toStdString();
        const QDateTime fimAna = inicioDe(db(), "DATAFIM", "HORAFIM", movimentoAna);
        EXPECT_EQ(fimAna, inicioDe(db(), "DATA", "HORA", r1.inter4no));
        if (carimbadoAoPedir) {
            EXPECT_FALSE(r2.gravado);
            EXPECT_EQ(r2.tipo, ui::Error);
            EXPECT_EQ(r2.mensagem, MensagemSaidaDepoisDaEntrada("UTI-A", ana, fimAna, QDateTime(p.data, p.hora)));
            EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", bruno}}), 0);
            EXPECT_EQ(bedHolder(saida).toInt(), 0);
        } else {
            ASSERT_TRUE(r2.gravado) << r2.mensagem.toStdString();
            EXPECT_GE(inicioDe(db(), "DATA", "HORA", r2.inter4no), fimAna);
            EXPECT_EQ(bedHolder(saida).toInt(), bruno);
        }
        EXPECT_EQ(bedHolder(chegada).toInt(), ana);
    }
}

// Two patients swapping beds at two workstations at once: each finds the other in the bed
// it asks for and is refused at once, neither waiting for the bed the other holds.
TEST_F(Colocacao, twoPatientsSwappingBedsAtOnceAreBothRefusedWithoutWaiting)
{
    const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(9, 0));
    const int bruno = internacao(paciente("BRUNO COSTA"), destino, ontem);
    movimento(bruno, destino, uti, ontem);
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = :L", {{"C", bruno}, {"L", destino}});
    db().defaultTransaction().commitRetaining();
    auto estacao1 = secondConnection();
    auto estacao2 = secondConnection();
    auto observador = secondConnection();
    // Both admissions' rows held by a third session: each save holds the bed it asks for
    // and waits there, so that both check the other's bed at the same moment.
    auto trava = secondConnection();
    db::Transaction segura(*trava);
    for (const int c : {ana, bruno})
        db::scalar(*trava, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", c}}, &segura);
    ResultadoColocacao r1, r2;
    std::thread t1([&] { r1 = GravaColocacao(*estacao1, pedido(ana, destino, origem)); });
    std::thread t2([&] { r2 = GravaColocacao(*estacao2, pedido(bruno, origem, destino)); });
    const bool ambos = esperaLeitoTravado(*observador, destino) && esperaLeitoTravado(*observador, origem);
    const auto solta = std::chrono::steady_clock::now();
    segura.rollback();
    t1.join();
    t2.join();
    ASSERT_TRUE(ambos);
    // A wait for each other would last until the server's lock wait (ten seconds) ran out.
    EXPECT_LT(std::chrono::steady_clock::now() - solta, std::chrono::seconds(5));
    EXPECT_FALSE(r1.gravado);
    EXPECT_FALSE(r2.gravado);
    EXPECT_EQ(r1.mensagem, QString("Leito Ocupado c/ Paciente\rCodigo Internamento:%1\rNome Paciente:BRUNO COSTA").arg(bruno));
    EXPECT_EQ(r2.mensagem, QString("Leito Ocupado c/ Paciente\rCodigo Internamento:%1\rNome Paciente:ANA LIMA").arg(ana));
    EXPECT_EQ(bedHolder(origem).toInt(), ana);
    EXPECT_EQ(bedHolder(destino).toInt(), bruno);
}

TEST_F(Colocacao, whatTheDatabaseHoldsOfTheAdmissionGuidesTheMove)
{
    // Discharged at another workstation after this one opened the dialog.
    db::exec(db(), "UPDATE CPS1 SET DATASAIDA = :D WHERE CODIGOCPS = :C",
             {{"D", QDateTime(QDate::currentDate(), QTime(0, 0))}, {"C", ana}});
    db().defaultTransaction().commitRetaining();
    ResultadoColocacao r = GravaColocacao(db(), pedido(ana, destino, origem));
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagem, "Paciente se encontra de Alta impossível Incluir");
    db::exec(db(), "UPDATE CPS1 SET DATASAIDA = NULL WHERE CODIGOCPS = :C", {{"C", ana}});
    db().defaultTransaction().commitRetaining();

    // The caller still shows the bed Bruno now holds as Ana's: the bed freed is the one
    // Ana's moves say she leaves.
    const int bruno = internacao(paciente("BRUNO COSTA"), destino, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C WHERE LEITO = :L", {{"C", bruno}, {"L", destino}});
    db().defaultTransaction().commitRetaining();
    const int outro = leito(clinica, "CL-02");
    PedidoColocacao p = pedido(ana, outro, destino);
    p.hora = QTime(9, 0);
    r = GravaColocacao(db(), p);
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    EXPECT_EQ(bedHolder(origem).toInt(), 0);
    EXPECT_EQ(bedHolder(outro).toInt(), ana);
    EXPECT_EQ(bedHolder(destino).toInt(), bruno);

    // Moved on at 09:00: a move typed for 07:30 would end that one before it began.
    const int terceiro = leito(clinica, "CL-03");
    r = GravaColocacao(db(), pedido(ana, terceiro, outro));
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagem, "Data de Saida menor que data de Entrada!\rData Entrada : "
                              + QDate::currentDate().toString("dd/MM/yyyy") + " 09:00\rData Saída : "
                              + QDate::currentDate().toString("dd/MM/yyyy") + " 07:30");
    EXPECT_EQ(bedHolder(outro).toInt(), ana);
    EXPECT_EQ(support::countRows(db(), "INTER4", "CODIGOINT = :C", {{"C", ana}}), 2);
}

// A stay that left the bed earlier in the day still held it at a moment typed before it left.
TEST_F(Colocacao, aTypedStartWhileAnotherStayWasInTheBedIsRefused)
{
    const int bruno = internacao(paciente("BRUNO COSTA"), 0, QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)));
    PedidoColocacao anaSai = pedido(ana, destino, origem);
    anaSai.hora = QTime(9, 0);
    ASSERT_TRUE(GravaColocacao(db(), anaSai).gravado);
    PedidoColocacao brunoEntra = pedido(bruno, origem);
    brunoEntra.hora = QTime(8, 0);
    const ResultadoColocacao r = GravaColocacao(db(), brunoEntra);
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagem, MensagemSaidaDepoisDaEntrada("CL-01", ana, QDateTime(QDate::currentDate(), QTime(9, 0)),
                                                       QDateTime(QDate::currentDate(), QTime(8, 0))));
    brunoEntra.hora = QTime(9, 0);
    EXPECT_TRUE(GravaColocacao(db(), brunoEntra).gravado);
}

}  // namespace
}  // namespace leitostest
