#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "ListasFixture.h"

namespace listastest {
namespace {

class Interconsultas : public Listas {
protected:
    int pedido(int cps, const QDateTime& quando, const char* codigo = "10102019", const char* grupo = "")
    {
        const int cabecalho =
            support::insertRow(db(), "EXAMES1", {{"CODIGOCPS", cps}, {"A_MEDICOS", Medico}, {"DATAHORA", quando}}, "A_NOTAMED")
                .toInt();
        return support::insertRow(db(), "EXAMES2",
                                  {{"A_NOTAMED", cabecalho}, {"A_DATA1", quando}, {"CODIGOAMB", codigo}, {"GRUPOSUS", grupo},
                                   {"ESPECIALIDADE", "07"}},
                                  "SEQUENCIA")
            .toInt();
    }

    QList<int> lista()
    {
        Principal->Button2Click();
        QList<int> s;
        db::DataSet& d = *Principal->Interconsulta;
        for (d.first(); !d.eof(); d.next())
            s << d.field("SEQUENCIA").asInteger();
        return s;
    }

    void abre()
    {
        entraNoSistema();
        Principal->PageCtlPrincipal->setCurrentWidget(Principal->interconsultageral);
    }
};

TEST_F(Interconsultas, periodOptionsAndWardFilter)
{
    const int clinica = ala("CLINICA");
    const int leitoAna = leito(clinica, "C-01");
    const int cps = internacao(paciente("ANA"), leitoAna);
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", leitoAna}, {"A_ALA", clinica},
                                        {"DATA", QDateTime(QDate::currentDate().addDays(-2), QTime(0, 0))}});
    const QDate hoje = QDate::currentDate();
    const int tarde = pedido(cps, QDateTime(hoje, QTime(23, 59)));
    const int ontem = pedido(cps, QDateTime(hoje.addDays(-1), QTime(10, 0)));
    pedido(cps, QDateTime(hoje, QTime(9, 0)), "99999999");   // no interconsultation code
    const int sus = pedido(cps, QDateTime(hoje, QTime(8, 0)), "05010032", "02");
    abre();
    EXPECT_EQ(lista().size(), 2);
    EXPECT_TRUE(lista().contains(tarde));
    EXPECT_TRUE(lista().contains(sus));
    Principal->data1->setDate(hoje.addDays(-1));
    EXPECT_EQ(lista().size(), 3);
    EXPECT_TRUE(lista().contains(ontem));
    db::DataSet& d = *Principal->Interconsulta;
    ASSERT_TRUE(d.locate("SEQUENCIA", tarde));
    EXPECT_EQ(d.field("NOMEPACIENTE").asString(), "ANA");
    EXPECT_EQ(d.field("SETOR").asString(), "CLINICA-C-01");

    // Evaluated: no longer pending, now among the evaluated; always under "Todos".
    db::exec(db(), "UPDATE EXAMES2 SET USERCOLETA = 7, DATACOLETA = :D WHERE SEQUENCIA = :S",
             {{"D", QDateTime::currentDateTime()}, {"S", tarde}});
    EXPECT_FALSE(lista().contains(tarde));
    Principal->OpcaoAvaliados->setChecked(true);
    EXPECT_TRUE(Principal->w_IncluirAltas->isVisibleTo(Principal));
    EXPECT_EQ(lista(), QList<int>({tarde}));
    Principal->OpcaoTodasInterconsultas->setChecked(true);
    EXPECT_EQ(lista().size(), 3);

    // The ward filter: the open stay's ward; once the bed is left, only with "Incluir as Altas".
    Principal->CarregaListasInterconsulta();
    Principal->w_setor->setCurrentIndex(Principal->w_setor->findData(clinica));
    EXPECT_EQ(lista().size(), 3);
    db::exec(db(), "UPDATE INTER4 SET DATAFIM = :D WHERE CODIGOINT = :C", {{"D", QDateTime::currentDateTime()}, {"C", cps}});
    EXPECT_TRUE(lista().isEmpty());
    Principal->OpcaoAvaliados->setChecked(true);
    Principal->w_IncluirAltas->setChecked(true);
    EXPECT_EQ(lista(), QList<int>({tarde}));
    Principal->OpcaoPendentes->setChecked(true);
    EXPECT_FALSE(Principal->w_IncluirAltas->isChecked());
    EXPECT_FALSE(Principal->w_IncluirAltas->isVisibleTo(Principal));
}

TEST_F(Interconsultas, whatsappNeedsTheSpecialtysNumberAndTheTextNamesTheRequest)
{
    const int cps = internacao(paciente("ANA"), leito(ala("CLINICA"), "C-01"));
    pedido(cps, QDateTime(QDate::currentDate(), QTime(10, 0)));
    abre();
    Principal->Button2Click();
    ASSERT_FALSE(Principal->Interconsulta->isEmpty());
    dialogs.expect(ui::Information, "O sistema só pode enviar mensagens para Especialidades com Whatsapp preenchidos");
    Principal->Button3Click();
    dialogs.verify();

    const QString texto = Principal->TextoWhatsappInterconsulta();
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("\xF0\x9F\x98\x84")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("¿Olá!¿Estamos enviando mensagem para atendimento de interconsulta "
                                                 "na especialidade PEDIATRIA para o paciente ANA\r\nAtend.:") +
                               QString::number(cps)));
    EXPECT_TRUE(texto.contains("\r\nSolicitante: DRA ANA\r\nResponder somente para o numero "));
}

TEST_F(Interconsultas, editingTheEvaluationKeepsTheRow)
{
    const int cps = internacao(paciente("ANA"), leito(ala("CLINICA"), "C-01"));
    pedido(cps, QDateTime(QDate::currentDate(), QTime(10, 0)));
    const int segundo = pedido(cps, QDateTime(QDate::currentDate(), QTime(11, 0)));
    abre();
    Principal->OpcaoTodasInterconsultas->setChecked(true);
    Principal->Button2Click();
    db::DataSet& d = *Principal->Interconsulta;
    ASSERT_TRUE(d.locate("SEQUENCIA", segundo));
    d.edit();
    d.field("USERCOLETA").setValue(7);
    d.post();
    EXPECT_EQ(d.field("SEQUENCIA").asInteger(), segundo);
    EXPECT_EQ(d.field("NOMEUSERCOLETA").asString(), "USUARIO 7");
    EXPECT_EQ(db::scalar(db(), "SELECT USERCOLETA FROM EXAMES2 WHERE SEQUENCIA = :S", {{"S", segundo}}).toInt(), 7);
}

}  // namespace
}  // namespace listastest
