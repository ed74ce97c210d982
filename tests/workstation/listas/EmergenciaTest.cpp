/*
 * Checks the emergency queue of the main window: its order, filters, calculated fields, periodic
 * refresh and search box. Attendances are inserted mostly through chega, abreFila opens the tab,
 * and atendimentosEmergencia reads the numbers in the order shown. The list, the refresh and the
 * search work on the same PacientesEmergencia data set and share its cursor. Rows inserted after
 * the tab is open appear once the list is loaded again.
 */
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "ListasFixture.h"
#include "data/xGradeLista.h"
#include "data/xPrincipalDesenho.h"

namespace listastest {
namespace {

class Emergencia : public Listas {
protected:
    // dias is how many days before today the patient arrived.
    int chega(const char* nome, const QTime& hora, const QVariantMap& extra = {}, int dias = 0)
    {
        return emergencia(paciente(QString::fromLatin1(nome)), hora, extra, dias);
    }

    void abreFila()
    {
        entraNoSistema();
        Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabEmergencia);
    }
};

TEST_F(Emergencia, orderByStateRiskClassPriorityAndArrival)
{
    const int amarelo = chega("AMARELO", QTime(9, 0), {{"GRAVIDADE", "A"}});
    const int vermelho = chega("VERMELHO", QTime(10, 0), {{"GRAVIDADE", "O"}});
    const int p10 = chega("PRIORIDADE 10", QTime(7, 0), {{"GRAVIDADE", "O"}, {"PRIORIDADE", "10"}});
    const int p2 = chega("PRIORIDADE 2", QTime(6, 0), {{"GRAVIDADE", "O"}, {"PRIORIDADE", "2"}});
    const int p1 = chega("PRIORIDADE 1", QTime(8, 0), {{"GRAVIDADE", "O"}, {"PRIORIDADE", "1"}});
    const int branco = chega("BRANCO SEM ESTADO", QTime(11, 0), {{"GRAVIDADE", "B"}});
    const int emAtendimento = chega("EM ATENDIMENTO", QTime(5, 0), {{"GRAVIDADE", "O"}, {"ESTADO", 3}});
    abreFila();
    // State decides first, so EM ATENDIMENTO is last in spite of the earliest arrival. Then come
    // risk class, here O, A and B, and priority. Priority is compared as text, which puts 10
    // between 1 and 2, and a row without one follows those that have it.
    EXPECT_EQ(atendimentosEmergencia(), QList<int>({p1, p10, p2, vermelho, amarelo, branco, emAtendimento}));
}

TEST_F(Emergencia, withoutPriorityTheEarlierArrivalComesFirst)
{
    parametro("SEMPRIORIDADEATEND", "S");
    const int p1 = chega("PRIORIDADE 1", QTime(8, 0), {{"GRAVIDADE", "O"}, {"PRIORIDADE", "1"}});
    const int cedo = chega("CEDO", QTime(6, 0), {{"GRAVIDADE", "O"}});
    const int ontem = chega("ONTEM", QTime(23, 0), {{"GRAVIDADE", "O"}, {"PRIORIDADE", "2"}}, 1);
    abreFila();
    // Day and hour count together: 23:00 of yesterday precedes 6:00 of today, and priority 1 no
    // longer lifts the 8:00 arrival.
    EXPECT_EQ(atendimentosEmergencia(), QList<int>({ontem, cedo, p1}));
}

TEST_F(Emergencia, filters)
{
    const int classificado = chega("CLASSIFICADO", QTime(8, 0), {{"GRAVIDADE", "B"}});
    const int semClasse = chega("SEM CLASSE", QTime(7, 0));
    const int pediatria = chega("PEDIATRIA", QTime(7, 30), {{"GRAVIDADE", "E"}, {"ESPECIALIDADE", "07"}});
    const int ortopedia = chega("ORTOPEDIA", QTime(7, 40), {{"GRAVIDADE", "E"}, {"ESPECIALIDADE", "09"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 41}, {"A_NOME", "DR BRUNO"}});
    const int outroMedico = chega("OUTRO MEDICO", QTime(7, 50), {{"GRAVIDADE", "E"}, {"MEDRESP", 41}});
    const int concluidoOntem = chega("CONCLUIDO", QTime(9, 0),
                                     {{"GRAVIDADE", "A"}, {"ESTADO", 4},
                                      {"DATASAIDA", QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0))}},
                                     1);
    chega("ANTEONTEM", QTime(9, 0), {{"GRAVIDADE", "A"}}, 2);
    abreFila();
    // The start of work: the user's professional, the user's specialties, classified only.
    EXPECT_TRUE(Principal->OpcaoTodosProfissional->isChecked());
    EXPECT_TRUE(Principal->cbClassificados->isChecked());
    // ortopedia falls out by specialty, outroMedico by professional, semClasse by its missing risk
    // class, and the arrival of two days ago by its date. E is listed before B, so pediatria
    // leads.
    EXPECT_EQ(atendimentosEmergencia(), QList<int>({pediatria, classificado}));

    Principal->cbClassificados->setChecked(false);
    // Without a risk class a row goes to the end, although semClasse arrived first.
    EXPECT_EQ(atendimentosEmergencia(), QList<int>({pediatria, classificado, semClasse}));

    Principal->OpcaoTodasEspecialidades->setChecked(true);
    // This choice also lifts the professional filter, so outroMedico appears together with
    // ortopedia.
    EXPECT_EQ(atendimentosEmergencia(), QList<int>({pediatria, ortopedia, outroMedico, classificado, semClasse}));

    Principal->OpcaoMinhaEspecialidade->setChecked(true);
    // Here the specialty filter is back but the professional is still free: ortopedia leaves and
    // outroMedico stays.
    EXPECT_EQ(atendimentosEmergencia(), QList<int>({pediatria, outroMedico, classificado, semClasse}));

    Principal->cbfinalizado->setChecked(true);
    // Concluded attendances replace the open ones; this one arrived and left yesterday.
    EXPECT_EQ(atendimentosEmergencia(), QList<int>({concluidoOntem}));
}

TEST_F(Emergencia, theRiskClassificationProfessionalsAttendancesAreTheUsersToo)
{
    parametro("MedicoClassificacaoRisco", "41");
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 41}, {"A_NOME", "CLASSIFICACAO"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 42}, {"A_NOME", "OUTRO"}});
    // The two rows share hour and risk class, so the listing of 41 alone comes from the parameter.
    const int triado = chega("TRIADO", QTime(8, 0), {{"GRAVIDADE", "A"}, {"MEDRESP", 41}});
    chega("DE OUTRO", QTime(8, 0), {{"GRAVIDADE", "A"}, {"MEDRESP", 42}});
    abreFila();
    EXPECT_EQ(atendimentosEmergencia(), QList<int>({triado}));
}

TEST_F(Emergencia, aProfessionalWithoutSpecialtiesSeesNoRow)
{
    // DEFPROF1 holds the user's specialties. With none left the default filter matches nothing,
    // while the choice of all specialties still lists the row.
    db::exec(db(), "DELETE FROM DEFPROF1");
    chega("QUALQUER", QTime(8, 0), {{"GRAVIDADE", "A"}});
    abreFila();
    EXPECT_TRUE(atendimentosEmergencia().isEmpty());
    Principal->OpcaoTodasEspecialidades->setChecked(true);
    EXPECT_EQ(atendimentosEmergencia().size(), 1);
}

TEST_F(Emergencia, calculatedFieldsAndPick)
{
    // Sixty letters against a limit of 40: the field keeps the 30 M and the first 10 N.
    const QString motivo = QString("M").repeated(30) + QString("N").repeated(30);
    const int pac = paciente("MARIA DA SILVA", QDate(1970, 3, 4), {{"APELIDO", "DONA MARIA"}});
    const int cps = emergencia(pac, QTime(8, 0), {{"GRAVIDADE", "A"}, {"PRIORIDADE", "16"}, {"MOTIVOENCAMINHAMENTO", motivo}});
    const int prescricao =
        support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"DATAHORA", QDateTime::currentDateTime()}}, "A_NOTAMED").toInt();
    abreFila();
    db::DataSet& d = *Principal->PacientesEmergencia;
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field("A_NOME").asString(), "DONA MARIA");
    EXPECT_EQ(d.field("Prioridade1").asString(), "16");
    EXPECT_EQ(d.field("NOMEMOTIVO").asString(), motivo.left(40));
    EXPECT_EQ(d.field("PRESCRICAO").asInteger(), prescricao);
    EXPECT_EQ(d.field("ORDEM").asInteger(), 3);

    Principal->DBGrid7DblClick();
    EXPECT_EQ(Principal->pacienteatual, cps);
    EXPECT_EQ(Principal->NomePaciente->text(), QString("DONA MARIA, Atendimento:%1").arg(cps));
    EXPECT_EQ(Principal->PanelPaciente->toolTip(), "Nasc:04/03/1970");
}

TEST_F(Emergencia, priorityNames)
{
    // Codes are matched as text, so 01 is not 1 and comes back unchanged, as 16 and the empty code
    // do.
    const struct {
        const char* codigo;
        const char* nome;
    } casos[] = {{"0", "Idoso>=80 anos"}, {"2", "Criança < 13 Anos"}, {"7", "Oconlogico"}, {"15", "TEA / Direto ao médico"},
                 {"16", "16"},           {"01", "01"},                {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TPrincipal::NomePrioridadeEmergencia(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.nome));
    EXPECT_EQ(desenholistas::CorGravidade("L"), QColor(0xFF, 0x80, 0x40));
    EXPECT_EQ(desenholistas::CorGravidade("X"), QColor(Qt::white));
    EXPECT_EQ(desenholistas::IconeEstado(QVariant()), 1);
    EXPECT_EQ(desenholistas::IconeEstado(6), 6);
}

TEST_F(Emergencia, refreshKeepsTheRowNumber)
{
    QList<int> fila;
    for (int i = 0; i < 4; ++i)
        fila << chega(QString("PACIENTE %1").arg(i).toLatin1().constData(), QTime(8, i), {{"GRAVIDADE", "A"}});
    abreFila();
    db::DataSet& d = *Principal->PacientesEmergencia;
    d.setRecNo(3);
    // A new arrival ahead of the cursor: the cursor keeps its row number.
    chega("NOVO VERMELHO", QTime(9, 0), {{"GRAVIDADE", "O"}});
    Principal->Timer2Timer();
    EXPECT_EQ(Principal->valorTimer, 1);
    EXPECT_EQ(d.recordCount(), 5);
    // The red arrival takes row 1 and pushes the others down, so row 3 now shows the second
    // patient instead of the third.
    EXPECT_EQ(d.recNo(), 3);
    EXPECT_TRUE(Principal->Timer2->isActive());

    // A list that got shorter than the row: its last row.
    d.setRecNo(5);
    db::exec(db(), "UPDATE CPS1 SET ESTADO = 4 WHERE CODIGOCPS IN (:A, :B)", {{"A", fila[0]}, {"B", fila[1]}});
    Principal->Timer2Timer();
    EXPECT_EQ(d.recordCount(), 3);
    // Five rows less the two concluded leave three, so the cursor is pulled back from row 5 to row
    // 3.
    EXPECT_EQ(d.recNo(), 3);
}

TEST_F(Emergencia, movingTheCursorRestartsTheCountAndOtherTabsChangeNothing)
{
    chega("UM", QTime(8, 0), {{"GRAVIDADE", "A"}});
    chega("DOIS", QTime(8, 5), {{"GRAVIDADE", "A"}});
    abreFila();
    EXPECT_TRUE(Principal->Timer2->isActive());
    // Stopped by hand, so that finding it active after next is due to the cursor's move.
    Principal->Timer2->stop();
    Principal->PacientesEmergencia->next();
    EXPECT_TRUE(Principal->Timer2->isActive());

    Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabListaInternados);
    EXPECT_FALSE(Principal->Timer2->isActive());
    const int antes = Principal->valorTimer;
    const int linha = Principal->PacientesEmergencia->recNo();
    chega("TRES", QTime(7, 0), {{"GRAVIDADE", "O"}});
    // Run by hand off the emergency tab, the handler neither counts nor reloads: the list keeps 2
    // rows although a third patient was inserted.
    Principal->Timer2Timer();
    EXPECT_EQ(Principal->valorTimer, antes);
    EXPECT_EQ(Principal->PacientesEmergencia->recordCount(), 2);
    EXPECT_EQ(Principal->PacientesEmergencia->recNo(), linha);
    Principal->PacientesEmergencia->first();
    EXPECT_FALSE(Principal->Timer2->isActive());
}

TEST_F(Emergencia, typingInTheBoxMovesTheCursor)
{
    chega("ANA", QTime(8, 0), {{"GRAVIDADE", "A"}});
    const int bia = chega("BIANCA", QTime(8, 5), {{"GRAVIDADE", "A"}});
    const int caio = chega("CAIO", QTime(8, 10), {{"GRAVIDADE", "A"}});
    abreFila();
    db::DataSet& d = *Principal->PacientesEmergencia;
    // Letters lead to a matching name, digits to an attendance number. Both take effect at
    // setText, with no timer tick in between.
    Principal->w_Busca->setText("BI");
    EXPECT_EQ(d.field("CODIGOCPS").asInteger(), bia);
    Principal->w_Busca->setText(QString::number(caio));
    EXPECT_EQ(d.field("CODIGOCPS").asInteger(), caio);
    Principal->w_Busca->setText("ZZZ");
    // A search without a match leaves the data set at its end and not on the previous find.
    EXPECT_TRUE(d.eof());
}

}  // namespace
}  // namespace listastest
