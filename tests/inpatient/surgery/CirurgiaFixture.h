// The data module on a fresh main database with two surgeons, a room, patients and
// bookings written directly, and the surgery schedule opened on a day.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace cirurgiatest {

class Cirurgia : public dadostest::ProgramaTest {
protected:
    static constexpr int Plano = 1;
    static constexpr int Medico = 40;
    static constexpr int OutroMedico = 41;
    static constexpr int Sala = 1;
    // A Thursday; 7 December is a Monday, 2 December a Wednesday.
    static inline const QDate Dia{2026, 12, 10};

    Cirurgia() : ProgramaTest(Plano) {}

    QVariantMap colunasConvenio() const override { return {{"TABHON", 10}, {"TABTAXA", 20}}; }

    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS",
                           {{"A_MEDICOS", Medico}, {"A_NOME", "DR CIRO"}, {"ATIVO", "S"}, {"INTER", "S"},
                            {"SEGUNDA5", QTime(7, 0)}, {"QUARTA5T", QTime(14, 0)}});
        support::insertRow(db(), "MEDICOS",
                           {{"A_MEDICOS", OutroMedico}, {"A_NOME", "DRA BEATRIZ"}, {"ATIVO", "S"}, {"INTER", "S"}});
        support::insertRow(db(), "SALA", {{"SALA", Sala}, {"NOME", "SALA AZUL"}, {"TIPO", "S"}, {"ESTADO", "1"}, {"ANDAR", "2"}});
    }

    // The plan's fee-table kind is read through the account's pricing rules.
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }

    void TearDown() override
    {
        TMarcacCirurgica::Destroi();
        ProgramaTest::TearDown();
    }

    static QDateTime hora(const QTime& t) { return QDateTime(QDate(1899, 12, 30), t); }

    int paciente(const QString& nome, const QVariantMap& extra = {})
    {
        return support::insertRow(db(), "PACIENTE",
                                  junta({{"A_NOME", nome}, {"NASC", dia(QDate(1980, 5, 17))}, {"SEXO", "F"}, {"CONVENIO", Plano}},
                                        extra),
                                  "CODIGOPAC")
            .toInt();
    }

    qint64 marcacao(const QDate& d, const QTime& h, const QVariantMap& extra = {})
    {
        return support::insertRow(db(), "MARCACIRURGIA",
                                  junta({{"A_MEDICOS", Medico}, {"DATA", dia(d)}, {"HORA", hora(h)}, {"FEITO", "0"},
                                         {"PACIENTE", "PACIENTE MARCADO"}},
                                        extra),
                                  "NUMERO")
            .toLongLong();
    }

    // The schedule as the menu opens it, on `d` for `medico`.
    TMarcacCirurgica& abre(const QDate& d, int medico = Medico)
    {
        TMarcacCirurgica& f = TMarcacCirurgica::Cria();
        f.somentePreparar = true;
        f.FormActivate();
        f.edMedico->setText(QString::number(medico));
        f.edMedicoExit();
        ui::testing::clicaNoDia(*f.Calendario, d);
        return f;
    }

    // The rights row of the logged user for this program.
    void direitos(const QString& excluir)
    {
        support::insertRow(db(), "ACESSOSM",
                           {{"OPERADOR", kUsuario}, {"PROGRAMA", "Marcação de Cirúrgias"}, {"INCLUIR", "S"}, {"EXCLUIR", excluir}});
        db::DataSet& a = *Dados->Acesso;
        a.close();
        a.sql().setLine(1, QStringLiteral("WHERE OPERADOR = :OPERADOR AND PROGRAMA = :PROGRAMA"));
        a.param(QStringLiteral("OPERADOR")).setValue(kUsuario);
        a.param(QStringLiteral("PROGRAMA")).setValue(QStringLiteral("Marcação de Cirúrgias"));
        a.open();
    }

    // Runs a handler the way the event guard does: a refusal already shown stops it quietly.
    template <class F>
    static void clica(F&& f)
    {
        try {
            f();
        } catch (const db::Abort&) {
        }
    }

    QVariant col(qint64 numero, const char* nome)
    {
        return coluna("MARCACIRURGIA", QString::fromLatin1(nome), "NUMERO", numero);
    }
};

}  // namespace cirurgiatest
