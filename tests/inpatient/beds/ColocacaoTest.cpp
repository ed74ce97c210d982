// A placement is one transaction: the move, the end of the previous one and the beds
// change together, and two workstations cannot put two admissions into one bed.
#include <QDate>
#include <atomic>
#include <thread>

#include "LeitosFixture.h"
#include "inpatient/beds/xColocacaoLeito.h"
#include "platform/db/Database.h"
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
    db::exec(*trava, "SELECT LEITO FROM LEITOS WHERE LEITO = :L WITH LOCK", {{"L", destino}}, &segura);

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

}  // namespace
}  // namespace leitostest
