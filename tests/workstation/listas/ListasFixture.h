// The main window after a login on a fresh main database and a fresh images database,
// with small fixtures of wards, beds, inpatients and emergency attendances.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QBuffer>
#include <QImage>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "core/xSenhaHash.h"
#include "core/xRotinasDatas.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "fixtures/dados/DadosFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "startup/forms/xSenha.h"
#include "workstation/xPrincipal.h"

namespace listastest {

// Kept once so every test that expects this notice compares against the same spelling.
inline const QString SemPaciente = QStringLiteral("Favor Selecionar algum paciente primeiro");

// SetUp prepares the databases, the data module and the logged user's rows, but not the window: a
// test first inserts the rows it needs and then calls entraNoSistema, which creates Principal. The
// row helpers hand back generated keys that feed one another, as in ala to leito to internacao,
// with paciente supplying the other key.
class Listas : public dadostest::DadosTest {
protected:
    // Shared by the MEDICOS row, user 7 and the MEDRESP of the attendances, so by default they all
    // point to the same professional.
    static constexpr int Medico = 40;
    static constexpr int Plano = 1;

    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        const QString imagens = dir().filePath(QStringLiteral("imagens.fdb"));
        support::copyTemplate(support::schemaFolder(QStringLiteral("images")), imagens);
        // Written before the TSGBD below is built, since it names the two database files that
        // belong to this test.
        escreveIni("config.ini", "[sgbd]\nfatura=" + db().databaseName() + "\nimagens=" + imagens + "\n");
        TSGBD::Opcoes opcoes;
        opcoes.pastaPrograma = pasta.path();
        opcoes.instalaControleDeErro = false;
        SGBD = new TSGBD(opcoes);
        // The two lists go in pairs, name and value at the same index, so they are filled and
        // cleared together.
        VetorConfig = QStringList{"NUMEROTOTALVETOR"};
        VetorConfigVal = QStringList{"1"};
        NomeSistema = "Vorstal";
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", Medico}, {"A_NOME", "DRA ANA"}, {"TIPOCONSELHO", "CRM"}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", Plano}, {"A_NOME", "PARTICULAR"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "01"}, {"NOME", "CLINICA MEDICA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "07"}, {"NOME", "PEDIATRIA"}});
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "09"}, {"NOME", "ORTOPEDIA"}});
        // The doctor is linked to 01 and 07 only. Specialty 09 exists without a link, which gives
        // tests an attendance outside the doctor's own specialties.
        support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", Medico}, {"ESPECIALIDADE", "01"}});
        support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", Medico}, {"ESPECIALIDADE", "07"}});
        // The login needs a linked professional, and an expiry under 15 days ahead would raise a
        // notice. With MEDICO set and 60 days to go, neither gets in the way of the list tests.
        support::insertRow(db(), "USUARIOS",
                           {{"CODIGO", 7}, {"A_NOME", "USUARIO 7"}, {"ATIVO", "S"}, {"SENHA", senha::GeraHash("abc", 1000)},
                            {"MEDICO", Medico}, {"EXPIRA", QDateTime::currentDateTime().addDays(60)}});
    }

    void TearDown() override
    {
        // The window goes before the data module, the reverse of the order in which they were
        // made.
        delete Principal;
        delete SGBD;
        // The hook outlives the test, so it is emptied before a function set by one test can reach
        // the next.
        MostraInformePaciente() = nullptr;
        ui::Application::resetTerminated();
        VetorConfig.clear();
        VetorConfigVal.clear();
        dadostest::DadosTest::TearDown();
    }

    void parametro(const QString& nome, const QString& valor)
    {
        support::insertRow(db(), "EMPRESACONFIG", {{"PARAMETRO", nome}, {"VALOR", valor}, {"SISTEMA", "VORSTAL"}});
    }

    void tipo(int codigo)
    {
        support::insertRow(db(), "TIPO", {{"TIPO", codigo}, {"DESCRICAO", QString("TIPO %1").arg(codigo)}, {"ATIVO", "S"}});
    }

    // The window made and the user 7 logged in, as on the first paint.
    void entraNoSistema()
    {
        Principal = new TPrincipal;
        // The answer is registered before FormPaint, because the login dialog runs inside that
        // call and nothing could fill it in afterwards.
        modal.answer<TSenha>([](TSenha& s) {
            s.w_Codigo->setText("7");
            s.ChecaCodigo();
            s.Password->setText("abc");
            s.PanelLogarClick();
        });
        Principal->Login = true;
        Principal->FormPaint();
        // A failed ASSERT returns from this helper only; the calling test carries on unless it
        // checks for the failure itself.
        ASSERT_EQ(Principal->UsuarioEmUso, "7");
    }

    int paciente(const QString& nome, const QDate& nasc = QDate(1980, 5, 17), const QVariantMap& extra = {})
    {
        QVariantMap c{{"A_NOME", nome}, {"NASC", QDateTime(nasc, QTime(0, 0))}, {"SEXO", "F"}, {"MAE", "MAE DE " + nome},
                      {"CONVENIO", Plano}};
        // Inserting under an existing key replaces the value, so extra can override a default as
        // well as add a column: {"SEXO", "M"} takes the place of "F".
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "PACIENTE", c, "CODIGOPAC").toInt();
    }

    // Returns the generated A_ALA, the number leito expects as its ward.
    int ala(const QString& nome)
    {
        return support::insertRow(db(), "ALAS", {{"A_NOME", nome}, {"ATIVO", "S"}}, "A_ALA").toInt();
    }

    // The ward key is stored in A_GRUPO, and the returned LEITO is what internacao writes to
    // A_LEITO.
    int leito(int ala, const QString& nome, const QVariant& andar = {})
    {
        return support::insertRow(db(), "LEITOS", {{"A_NOME", nome}, {"A_GRUPO", ala}, {"A_ATIVO", "S"}, {"ANDAR", andar}},
                                  "LEITO")
            .toInt();
    }

    // An inpatient attendance in a bed since `dias` days ago.
    int internacao(int codigopac, int leito, int dias = 2, const QVariantMap& extra = {})
    {
        // Inpatients and emergencies share the table CPS1; here CODIGOPLA is 3 and a bed is given,
        // while emergencia writes 2 and no bed. With dias = 2 on the 10th, A_DATAFAT is the 8th at
        // midnight.
        QVariantMap c{{"CODIGOPAC", codigopac}, {"CODIGOPLA", 3},  {"CONVENIO", Plano},
                      {"MEDRESP", Medico},      {"A_LEITO", leito}, {"A_DATAFAT", QDateTime(QDate::currentDate().addDays(-dias), QTime(0, 0))}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "CPS1", c, "CODIGOCPS").toInt();
    }

    // An emergency attendance of today (or `dias` back) at a time of day.
    int emergencia(int codigopac, const QTime& hora, const QVariantMap& extra = {}, int dias = 0)
    {
        const QDate dia = QDate::currentDate().addDays(-dias);
        // The day goes to A_DATAFAT at midnight, and A_HORA repeats it with the time. For 14:30
        // and dias = 1 that means yesterday 00:00 and yesterday 14:30.
        QVariantMap c{{"CODIGOPAC", codigopac}, {"CODIGOPLA", 2},      {"CONVENIO", Plano},
                      {"MEDRESP", Medico},      {"ESPECIALIDADE", "01"}, {"A_DATAFAT", QDateTime(dia, QTime(0, 0))},
                      {"A_HORA", QDateTime(dia, hora)}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "CPS1", c, "CODIGOCPS").toInt();
    }

    void sinaisVitais(int codigocps, const QDateTime& quando, const QVariantMap& sinais)
    {
        QVariantMap c{{"CODIGOCPS", codigocps}, {"TIPO", "7"}, {"DATAHORA", quando}, {"CONTEUDO", "SINAIS VITAIS"}};
        // The keys of sinais are column names of EVOLUCAOENF, and one that repeats a column above
        // replaces its value.
        for (auto it = sinais.cbegin(); it != sinais.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "EVOLUCAOENF", c);
    }

    static QByteArray jpeg(const QColor& cor)
    {
        QImage imagem(8, 8, QImage::Format_RGB32);
        imagem.fill(cor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // JPEG is lossy even at quality 100, so a test should compare a decoded colour with some
        // tolerance.
        imagem.save(&buffer, "JPEG", 100);
        return bytes;
    }

    void foto(int codigopac, const QByteArray& imagem)
    {
        // Goes to the images database under its own transaction, not to db(). The patient is
        // identified by the text in TIPO, so code 12 becomes "paciente12".
        support::insertRow(*SGBD->Imagens, "IMAGENS",
                           {{"TIPO", "paciente" + QString::number(codigopac)}, {"NOME", "FOTO"}, {"IMAGEM", imagem},
                            {"DATA", QDateTime::currentDateTime()}, {"EXTENSAO", "JPG"}},
                           {}, SGBD->TransImagens);
    }

    // The names the inpatient list shows, in order.
    QStringList nomesInternados()
    {
        QStringList nomes;
        // This is the window's own dataset, not a copy. The walk leaves it past the last row, so a
        // test that depends on the current record must position it again.
        db::DataSet& d = *Principal->LeitoPac;
        for (d.first(); !d.eof(); d.next())
            nomes << d.field("NOMEPACIENTE").asString();
        return nomes;
    }

    // Gives CODIGOCPS in list order, directly comparable with the keys emergencia returned. It
    // moves the window's dataset to its end, as nomesInternados does.
    QList<int> atendimentosEmergencia()
    {
        QList<int> cps;
        db::DataSet& d = *Principal->PacientesEmergencia;
        for (d.first(); !d.eof(); d.next())
            cps << d.field("CODIGOCPS").asInteger();
        return cps;
    }

    // Ticks of the name-search timer, as the 75 ms timer would give them.
    void tiques(int n)
    {
        // The handler is called directly, so no real time passes: tiques(4) stands for 300 ms.
        for (int i = 0; i < n; ++i)
            Principal->Timer1Timer();
    }

    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
};

}  // namespace listastest
