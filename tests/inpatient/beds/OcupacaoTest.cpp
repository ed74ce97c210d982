// The occupancy rule the bed listings read, and the bed in effect at a moment.
#include <QDate>
#include <QMap>
#include <QSet>

#include "LeitosFixture.h"
#include "data/xLeitoNoMomento.h"
#include "inpatient/beds/xColocacaoLeito.h"

namespace leitostest {
namespace {

// Builds wards, beds and admissions in a test database, then checks which bed the occupancy
// procedures and LeitoNoMomento report for them. SetUp leaves one admission, ana, two days into a
// stay in l1, with l2 and livre empty, and each test adds its own rows to that state. Most checks
// select bed codes for a date bound as a parameter and compare them with the ids the helpers
// returned when the rows were created. The last test works on a fixed calendar date instead of
// today.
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
        // The admission and its first move carry the same bed and the same moment, so the
        // attendance and its move history agree before a test changes either.
        ana = internacao(paciente("ANA LIMA"), l1, QDateTime(QDate::currentDate().addDays(-2), QTime(8, 0)));
        movimento(ana, l1, clinica, QDateTime(QDate::currentDate().addDays(-2), QTime(8, 0)));
    }

    // The procedure name and the flag go into the SQL text, since a procedure name cannot be a
    // bound parameter; the date and the admission are bound. The ordering by bed code lets callers
    // compare the result with an exact list.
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
    // One minute past midnight today is later than the move of two days ago, so this placement is
    // the newest one.
    p.hora = QTime(0, 1);
    p.usuario = kUsuario;
    ASSERT_TRUE(GravaColocacao(db(), p).gravado);

    // These three take a day and a flag, so one helper serves them. OCUPLEITO2025 also takes a
    // time and is queried separately below.
    for (const char* proc : {"OCUPLEITO2020", "OCUPLEITO2021", "OCUPLEITO2018"}) {
        SCOPED_TRACE(proc);
        // The comparison is with the whole list: the admission must appear in l2 and no longer in
        // l1.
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
    // An inactive bed with nobody in it must stay out of the free list.
    leito(clinica, "CL-INATIVO", {{"A_ATIVO", "N"}});
    db::Statement q(db());
    q.setSql("SELECT CODLEITO FROM OCUPLEITO2020(:DIA, 'N') WHERE CODIGOCPS IS NULL ORDER BY CODLEITO");
    q.param("DIA").setValue(QDate::currentDate());
    q.execute();
    QList<int> livres;
    while (q.next())
        livres << q.value(0).toInt();
    // l1 is missing because ana is in it. The expected order is that of creation, so it relies on
    // bed codes that grow.
    EXPECT_EQ(livres, (QList<int>{l2, livre}));
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM OCUPLEITO2020(CURRENT_DATE, 'S')").toInt(), 1);
}

TEST_F(Ocupacao, theColumnsOtherDesksReadComeFromTheAttendanceAndItsExtensions)
{
    // PRORROGA gets 9 here as a decoy: the listing must take that column from the extension rows
    // instead.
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
    // The two extension rows add up, 2 + 5 = 7; the 9 stored in the attendance is not used.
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
    // Bed 0 means a move without a bed. The lookup must pass over it and still answer with the ICU
    // bed taken at 10:15:30.
    movimento(outro, 0, clinica, QDateTime(hoje, QTime(11, 0)));
    // This attendance names a bed but has no move written, and the lookup is expected to find
    // nothing for it.
    const int semMovimento = internacao(paciente("CARLA"), livre, QDateTime(hoje, QTime(8, 0)));

    struct Caso {
        const char* nome;
        int atendimento;
        QDateTime momento;
        bool encontrado;
        QString texto;
    };
    // Seconds count on the day of a move: it happened at 10:15:30, so 10:15:00 still gives CL-01
    // and 10:15:59 gives UTI-01.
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
    // The argument of texto replaces the default wording only when no bed was found; a bed that
    // was found is shown either way.
    EXPECT_EQ(LeitoNoMomento(db(), nullptr, outro, QDateTime(hoje, QTime(12, 0))).texto("-"), "UTI UTI-01");
    EXPECT_EQ(LeitoNoMomento(db(), nullptr, semMovimento, QDateTime(hoje, QTime(12, 0))).texto("-"), "-");
}

// Who is in a bed on a day, at the day's bounds: admitted before the day ended, not gone
// before it ended (a discharge on the day frees the bed that day), not cancelled, of the
// kinds asked for; the free beds are the others.
TEST_F(Ocupacao, theDaysBoundsDecideWhoIsIn)
{
    const QDate d(2026, 3, 10);
    const QTime fimDoDia(23, 59, 59);
    const QDateTime antes(d.addDays(-3), QTime(9, 0));
    struct Caso {
        const char* nome;
        QDateTime entrada;
        QDateTime saida;   // none: still in
        int tipo;
        const char* situacao;
        bool internos;      // listed for the inpatient kinds (3 and above)
        bool ambulatorio;   // listed for kinds 1 and 2
    };
    const Caso casos[] = {
        {"admitted at the day's last second", QDateTime(d, fimDoDia), {}, 3, "", true, false},
        {"admitted the next day", QDateTime(d.addDays(1), QTime(0, 0)), {}, 3, "", false, false},
        {"still in", antes, {}, 3, "", true, false},
        {"discharged in the morning", antes, QDateTime(d, QTime(10, 0)), 3, "", false, false},
        {"discharged at the day's last second", antes, QDateTime(d, fimDoDia), 3, "", false, false},
        {"discharged the next day", antes, QDateTime(d.addDays(1), QTime(0, 0)), 3, "", true, false},
        {"discharged the day before", antes, QDateTime(d.addDays(-1), QTime(18, 0)), 3, "", false, false},
        {"cancelled", antes, {}, 3, "7", false, false},
        {"kind 9", antes, {}, 9, "", true, false},
        {"outpatient in a bed", QDateTime(d, QTime(7, 0)), {}, 1, "", false, true},
    };
    // The map points into casos, which lives until the end of the test, so each bed leads back to
    // its expectations.
    QMap<int, const Caso*> porLeito;
    for (const Caso& c : casos) {
        const int l = leito(clinica, QString::fromUtf8(c.nome).left(20));
        QVariantMap extra{{"A_DATAFAT", c.entrada}, {"CODIGOPLA", c.tipo}};
        // A case written with {} has an invalid date, and DATASAIDA is then left out of the row.
        if (c.saida.isValid())
            extra.insert("DATASAIDA", c.saida);
        if (*c.situacao)
            extra.insert("A_SITUACAO", QString::fromLatin1(c.situacao));
        internacao(paciente(QString::fromUtf8(c.nome).toUpper()), l, c.entrada, extra);
        porLeito.insert(l, &c);
    }
    // The range de to ate limits the kinds of attendance that count as occupying a bed, and livres
    // chooses between rows without an admission and rows with one.
    const auto listados = [&](int de, int ate, const char* flag, bool livres) {
        db::Statement q(db());
        q.setSql("SELECT CODLEITO FROM OCUPACAOLEITOS(:M, :D, :DE, :ATE, :FLAG) WHERE CODIGOCPS IS " +
                 QString(livres ? "NULL" : "NOT NULL") + " ORDER BY CODLEITO");
        // The moment is the last millisecond of the day, so an admission at 23:59:59 is still
        // inside it and one at 00:00 the next day is not.
        q.param("M").setValue(QDateTime(d, QTime(23, 59, 59, 999)));
        q.param("D").setValue(d);
        q.param("DE").setValue(de);
        q.param("ATE").setValue(ate);
        q.param("FLAG").setValue(QString::fromLatin1(flag));
        q.execute();
        QSet<int> leitos;
        while (q.next())
            leitos << q.value(0).toInt();
        return leitos;
    };
    const QSet<int> internos = listados(3, 32767, "S", false);
    const QSet<int> ambulatorio = listados(1, 2, "S", false);
    const QSet<int> livres = listados(3, 32767, "N", true);
    // The beds from SetUp can be listed too, so each case is checked by membership instead of
    // comparing whole sets.
    for (auto it = porLeito.cbegin(); it != porLeito.cend(); ++it) {
        SCOPED_TRACE(it.value()->nome);
        EXPECT_EQ(internos.contains(it.key()), it.value()->internos);
        EXPECT_EQ(ambulatorio.contains(it.key()), it.value()->ambulatorio);
        // Free is judged against the kinds asked for: the outpatient's bed counts as free here,
        // because kind 1 is outside the range from 3 up.
        EXPECT_EQ(livres.contains(it.key()), !it.value()->internos);
    }
}

}  // namespace
}  // namespace leitostest
