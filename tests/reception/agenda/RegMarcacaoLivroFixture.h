// The appointment book on a small agenda with the shared appointment rules attached (all
// but the procedure check: the fixture keeps no catalogue): two professionals, three
// patients, and helpers that store slots, procedures and authorization items and read
// the stored rows back.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <memory>

#include "data/agenda/xRegrasAgenda.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "reception/agenda/xRegMarcacao.h"
#include "registry/xConsultaListaPac.h"

namespace regmarcacaolivro {

// A test stores rows with slot, booked, procedimento and itemDeGuia, opens the book with abre or
// em, calls the form's handlers directly, and then reads the tables with de and conta. Checks made
// that way see what was stored, not what the form happens to hold. The form is built on the first
// abre and reused until TearDown, so a panel armed on one day is still armed after moving to
// another.
class LivroTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kMedico = 12;
    static constexpr int kOutroMedico = 13;
    static constexpr qint64 kAna = 60, kBruno = 61, kCarla = 62;

    LivroTest() : ProgramaTest(1) {}

    // All three patients are on plan 1, which booked also writes by default; a test that needs a
    // mismatch has to store another plan itself.
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        for (const auto& [codigo, nome] : {std::pair{kMedico, "DR DOZE"}, std::pair{kOutroMedico, "DRA TREZE"}})
            support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"AMB", "S"},
                                                 {"A_GRUPOM", 1}});
        for (const auto& [codigo, nome] : {std::pair{kAna, "ANA"}, std::pair{kBruno, "BRUNO"}, std::pair{kCarla, "CARLA"}})
            support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", codigo}, {"A_NOME", nome}, {"CONVENIO", 1},
                                                  {"TELEFONE", "7133330000"}});
    }
    void ligaRegras() override
    {
        LigaRegrasAgenda(*Dados);
        TemAcessoAgenda() = nullptr;
        ConfirmaUsuarioAgenda() = nullptr;
        // Cleared after the rules are attached, so that codes such as 10101012 can be stored
        // without a catalogue row.
        Dados->Marcacao->field(QStringLiteral("CODIGOAMB")).onValidate = nullptr;
    }
    void TearDown() override
    {
        // A test may end with a record still being edited or inserted; it is cancelled while the
        // form and the datasets still exist. A closed dataset is not asked for its state.
        for (db::DataSet* d : {Dados->Marcacao, Dados->Limpos})
            if (d && d->active() && d->state() != db::State::Browse)
                d->cancel();
        // The form is destroyed before the base teardown runs, which therefore comes last.
        form_.reset();
        DestroiConsultaListaPac();
        TemAcessoAgenda() = nullptr;
        ConfirmaUsuarioAgenda() = nullptr;
        ProgramaTest::TearDown();
    }

    // The book on that professional's day.
    TRegMarcacao& abre(const QDate& dia, int medico = kMedico)
    {
        if (!form_) {
            form_ = std::make_unique<TRegMarcacao>();
            form_->FormCreate();
        }
        dia_(dia, medico);
        return *form_;
    }
    // The book (already open) shows another day, standing on the appointment when given.
    void dia_(const QDate& dia, int medico = kMedico)
    {
        Dados->PesquisaMed->close();
        Dados->PesquisaMed->open();
        Dados->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), medico);
        // Setting the text does not run the exit handler, so it is called by hand.
        form_->w_Codigo->setText(QString::number(medico));
        form_->w_CodigoExit();
        ui::testing::clicaNoDia(*form_->w_Data, dia);
        // A null date equals no real day, so the second click on the selected day is not taken for
        // the day already shown. Tests rely on this to reread a day after adding a slot to it.
        form_->AgendaData = QDate();
        ui::testing::clicaNoDia(*form_->w_Data, form_->w_Data->selectedDate());
    }
    // Takes day and professional from the stored row, so the caller needs only the number. It
    // checks with EXPECT because gtest's ASSERT macros need a function returning void.
    TRegMarcacao& em(int numero)
    {
        TRegMarcacao& f = abre(de(numero, "DATA").toDate(), de(numero, "A_MEDICOS").toInt());
        EXPECT_TRUE(Dados->Marcacao->locate(QStringLiteral("NUMERO"), numero));
        return f;
    }

    // A stored slot, free unless its columns say otherwise; returns its number.
    int slot(const QDate& dia, const QTime& hora, const QVariantMap& colunas = {}, int medico = kMedico)
    {
        ++numero_;
        // The caller's columns win over the defaults: {"STATUS", 2} replaces the 1 given here.
        // booked relies on the same order, one level up.
        support::insertRow(db(), "MARCACAO",
                           junta({{"NUMERO", numero_}, {"A_MEDICOS", medico}, {"DATA", dia}, {"HORA", hora}, {"STATUS", 1},
                                  {"CODIGO", kUsuario}},
                                 colunas));
        return numero_;
    }
    int booked(const QDate& dia, const QTime& hora, qint64 paciente, const char* nome, const QVariantMap& colunas = {})
    {
        // The observation carries two spaces at each end on purpose: a transfer keeps them and a
        // copy trims them. No professional is passed, so the slot belongs to kMedico.
        return slot(dia, hora,
                    junta({{"CODIGOPAC", paciente}, {"PACIENTE", QString::fromUtf8(nome)}, {"CONVENIO", 1},
                           {"TELEFONE", "7133330000"}, {"OBSERVACAO", "  primeira vez  "}, {"CODIGOAMB", "10101012"},
                           {"TIPO", "P"}},
                          colunas));
    }
    void procedimento(int numero, const char* codigo)
    {
        support::insertRow(db(), "MARCACAO_PROC", {{"ID_MARCACAO", numero}, {"ID_SERVICO", 1}, {"PROCEDIEMNTO", codigo}, {"QTDE", 1}});
    }
    // An authorization item of a request of that guide kind (and of that patient), booked on
    // the appointment.
    int itemDeGuia(int numero, int tipoGuia, const QDate& dia, qint64 paciente = 0)
    {
        // Without a patient the request's CODIGOPAC is left out and stays null, rather than being
        // stored as 0.
        QVariantMap guiaColunas{{"TIPOGUIA", tipoGuia}};
        if (paciente != 0)
            guiaColunas.insert("CODIGOPAC", paciente);
        const QVariant guia = support::insertRow(db(), "SOLICITAGUIA", guiaColunas, "NUMERO");
        return support::insertRow(db(), "SOLICITAGUIA2",
                                  {{"CODIGOCPS2", guia}, {"MARCACAO", numero}, {"STATUS", 1},
                                   {"DATAMARCACAO", QDateTime(dia, QTime(0, 0))}},
                                  "INDICE")
            .toInt();
    }
    QVariant de(int numero, const char* col) { return coluna("MARCACAO", QString::fromLatin1(col), "NUMERO", numero); }
    int conta(const char* tabela, const QString& condicao = QStringLiteral("1 = 1"))
    {
        return support::countRows(db(), tabela, condicao);
    }
    void muda(const QString& sql)
    {
        // The commit lets other transactions see the change, which triggers and rows set up in
        // mid-test need.
        db::exec(db(), sql);
        db().defaultTransaction().commitRetaining();
    }

    std::unique_ptr<TRegMarcacao> form_;
    int numero_ = 1000;   // clear of the keys the generator gives new rows
};

}  // namespace regmarcacaolivro
