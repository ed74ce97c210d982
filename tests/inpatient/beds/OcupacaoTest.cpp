// The occupancy rule the bed listings read, and the bed in effect at a moment.
#include <QDate>

#include "LeitosFixture.h"
#include "data/xLeitoNoMomento.h"
#include "inpatient/beds/xColocacaoLeito.h"

namespace leitostest {
namespace {

class Ocupacao : public Leitos {
protected:
    void SetUp() override
    {
        Leitos::SetUp();
        clinica = ala("CLINICA");
        uti = ala("UTI");
        l1 = leito(clinica, "CL-01");
        l2 = leito(uti, "UTI-01");
        livre = leito(clinica, "CL-02");
        ana = internacao(paciente("ANA LIMA"), l1, QDateTime(QDate::currentDate().addDays(-2), QTime(8, 0)));
        movimento(ana, l1, clinica, QDateTime(QDate::currentDate().addDays(-2), QTime(8, 0)));
    }

    QList<int> ocupados(const QString& procedimento, const QString& flag, int atendimento)
    {
        db::Statement q(db());
        q.setSql(QStringLiteral("SELECT CODLEITO FROM %1(:DIA, '%2') WHERE CODIGOCPS = :C ORDER BY CODLEITO")
                     .arg(procedimento, flag));
        q.param("DIA").setValue(QDate::currentDate());
        q.param("C").setValue(atendimento);
        q.execute();
        QList<int> leitos;
        while (q.next())
            leitos << q.value(0).toInt();
        return leitos;
    }

    int clinica = 0, uti = 0, l1 = 0, l2 = 0, livre = 0, ana = 0;
};

TEST_F(Ocupacao, aPlacementOfTodayMovesTheAdmissionInEveryListing)
{
    PedidoColocacao p;
    p.codigoint = ana;
    p.leito = l2;
    p.ala = uti;
    p.ultimoLeito = l1;
    p.data = QDate::currentDate();
    p.hora = QTime(0, 1);
    p.usuario = kUsuario;
    ASSERT_TRUE(GravaColocacao(db(), p).gravado);

    for (const char* proc : {"OCUPLEITO2020", "OCUPLEITO2021", "OCUPLEITO2018"}) {
        SCOPED_TRACE(proc);
        EXPECT_EQ(ocupados(QString::fromLatin1(proc), "S", ana), QList<int>{l2});
    }
    db::Statement q(db());
    q.setSql("SELECT CODLEITO FROM OCUPLEITO2025(:DIA, 'S', '23:59') WHERE CODIGOCPS = :C");
    q.param("DIA").setValue(QDate::currentDate());
    q.param("C").setValue(ana);
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), l2);
}

TEST_F(Ocupacao, flagNAlsoListsTheFreeActiveBeds)
{
    leito(clinica, "CL-INATIVO", {{"A_ATIVO", "N"}});
    db::Statement q(db());
    q.setSql("SELECT CODLEITO FROM OCUPLEITO2020(:DIA, 'N') WHERE CODIGOCPS IS NULL ORDER BY CODLEITO");
    q.param("DIA").setValue(QDate::currentDate());
    q.execute();
    QList<int> livres;
    while (q.next())
        livres << q.value(0).toInt();
    EXPECT_EQ(livres, (QList<int>{l2, livre}));
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM OCUPLEITO2020(CURRENT_DATE, 'S')").toInt(), 1);
}

TEST_F(Ocupacao, theColumnsOtherDesksReadComeFromTheAttendanceAndItsExtensions)
{
    db::exec(db(), "UPDATE CPS1 SET A_CID = 'J18', DIARIA = 3, PRORROGA = 9, MATRICULA = 'M1', TIPOATEND1 = '6', "
                   "DIASSOL = 4 WHERE CODIGOCPS = :C",
             {{"C", ana}});
    support::insertRow(db(), "PRORROGACAO", {{"CODIGOCPS", ana}, {"A_MEDICOS", Medico}, {"DATA", dia(QDate::currentDate())},
                                             {"TIPO", "1"}, {"DIARIAS", 2}});
    support::insertRow(db(), "PRORROGACAO", {{"CODIGOCPS", ana}, {"A_MEDICOS", Medico}, {"DATA", dia(QDate::currentDate())},
                                             {"TIPO", "1"}, {"DIARIAS", 5}});
    db::Statement q(db());
    q.setSql("SELECT A_CID, DIARIA, PRORROGA, MATRICULA, TIPOATEND1, DIASSOL, CODIGOPAC FROM OCUPLEITO2020(:DIA, 'S') "
             "WHERE CODIGOCPS = :C");
    q.param("DIA").setValue(QDate::currentDate());
    q.param("C").setValue(ana);
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("A_CID").toString(), "J18");
    EXPECT_EQ(q.value("DIARIA").toInt(), 3);
    EXPECT_EQ(q.value("PRORROGA").toInt(), 7);
    EXPECT_EQ(q.value("MATRICULA").toString(), "M1");
    EXPECT_EQ(q.value("TIPOATEND1").toString(), "6");
    EXPECT_EQ(q.value("DIASSOL").toInt(), 4);
}

TEST_F(Ocupacao, theBedInEffectAtAMoment)
{
    const QDate hoje = QDate::currentDate();
    const int outro = internacao(paciente("BRUNO"), l1, QDateTime(hoje.addDays(-3), QTime(9, 0)));
    movimento(outro, l1, clinica, QDateTime(hoje.addDays(-3), QTime(9, 0)));
    movimento(outro, l2, uti, QDateTime(hoje, QTime(10, 15, 30)));
    movimento(outro, 0, clinica, QDateTime(hoje, QTime(11, 0)));
    const int semMovimento = internacao(paciente("CARLA"), livre, QDateTime(hoje, QTime(8, 0)));

    struct Caso {
        const char* nome;
        int atendimento;
        QDateTime momento;
        bool encontrado;
        QString texto;
    };
    const Caso casos[] = {
        {"no move", semMovimento, QDateTime(hoje, QTime(12, 0)), false, "Leito de Observação"},
        {"an earlier day", outro, QDateTime(hoje.addDays(-1), QTime(23, 0)), true, "CLINICA CL-01"},
        {"same day, before the move", outro, QDateTime(hoje, QTime(10, 15)), true, "CLINICA CL-01"},
        {"same day, after the move", outro, QDateTime(hoje, QTime(10, 15, 59)), true, "UTI UTI-01"},
        {"a later move to bed 0 keeps the bed", outro, QDateTime(hoje, QTime(12, 0)), true, "UTI UTI-01"},
        {"before the first move", outro, QDateTime(hoje.addDays(-4), QTime(12, 0)), false, "Leito de Observação"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const LeitoMomento m = LeitoNoMomento(db(), nullptr, c.atendimento, c.momento);
        EXPECT_EQ(m.encontrado, c.encontrado);
        EXPECT_EQ(m.texto(), c.texto);
    }
    EXPECT_EQ(LeitoNoMomento(db(), nullptr, outro, QDateTime(hoje, QTime(12, 0))).texto("-"), "UTI UTI-01");
    EXPECT_EQ(LeitoNoMomento(db(), nullptr, semMovimento, QDateTime(hoje, QTime(12, 0))).texto("-"), "-");
}

}  // namespace
}  // namespace leitostest
