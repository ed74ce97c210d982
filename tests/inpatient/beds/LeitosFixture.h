// The data module on a fresh main database with wards, beds, patients and inpatient
// admissions written directly, for the bed rules and forms.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace leitostest {

class Leitos : public dadostest::ProgramaTest {
protected:
    // The same plan goes to the base fixture and into the patients and admissions written here.
    static constexpr int Plano = 1;
    static constexpr int Medico = 40;

    Leitos() : ProgramaTest(Plano) {}

    void preparaBanco() override
    {
        // Runs before the admissions are written, so MEDRESP in internacao() has a doctor to point
        // to.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", Medico}, {"A_NOME", "DRA ANA"}, {"ATIVO", "S"}});
    }

    int ala(const QString& nome)
    {
        return support::insertRow(db(), "ALAS", {{"A_NOME", nome}, {"ATIVO", "S"}}, "A_ALA").toInt();
    }

    // Starts the bed in state 1 with CODIGOINT 0, which the map shows as free. internacao() writes
    // only CPS1, so a test that needs the bed itself marked as occupied must set CODIGOINT on its
    // own.
    int leito(int ala, const QString& nome, const QVariantMap& extra = {})
    {
        return support::insertRow(db(), "LEITOS",
                                  junta({{"A_NOME", nome}, {"A_GRUPO", ala}, {"A_ATIVO", "S"}, {"ESTADO", "1"}, {"CODIGOINT", 0}},
                                        extra),
                                  "LEITO")
            .toInt();
    }

    int paciente(const QString& nome, const QVariantMap& extra = {})
    {
        return support::insertRow(db(), "PACIENTE",
                                  junta({{"A_NOME", nome}, {"NASC", dia(QDate(1980, 5, 17))}, {"SEXO", "F"}, {"CONVENIO", Plano}},
                                        extra),
                                  "CODIGOPAC")
            .toInt();
    }

    // An admission of type 3 since `entrada`, in `leitoCps` (CPS1.A_LEITO).
    int internacao(int codigopac, int leitoCps, const QDateTime& entrada, const QVariantMap& extra = {})
    {
        // A_DATAFAT takes only the day of the entry, while A_HORA takes the full date and time.
        return support::insertRow(db(), "CPS1",
                                  junta({{"CODIGOPAC", codigopac},
                                         {"CODIGOPLA", 3},
                                         {"CONVENIO", Plano},
                                         {"MEDRESP", Medico},
                                         {"A_LEITO", leitoCps},
                                         {"A_DATAFAT", dia(entrada.date())},
                                         {"A_HORA", entrada},
                                         {"CODIGO", kUsuario},
                                         {"A_CODIGO1", kUsuario},
                                         {"FATURA", 0}},
                                        extra),
                                  "CODIGOCPS")
            .toInt();
    }

    // A time alone is stored on 30 December 1899, day zero of Delphi's date type, so 08:00 becomes
    // 1899-12-30 08:00.
    static QDateTime hora(const QTime& t) { return QDateTime(QDate(1899, 12, 30), t); }

    // A move of an admission into a bed from a moment (open unless an end is given).
    qint64 movimento(int codigoint, int leito, int ala, const QDateTime& inicio, const QDateTime& fim = {},
                     int foipara = 0)
    {
        // The day and the time of the move go into separate columns, DATA and HORA, and the end is
        // split the same way.
        QVariantMap c{{"CODIGOINT", codigoint}, {"LEITO", leito},       {"A_ALA", ala},
                      {"DATA", dia(inicio.date())}, {"HORA", hora(inicio.time())}, {"CODIGO", kUsuario}};
        // Without a valid end the three closing columns are left out of the insert, and a foipara
        // passed by the caller is ignored.
        if (fim.isValid()) {
            c.insert("DATAFIM", dia(fim.date()));
            c.insert("HORAFIM", hora(fim.time()));
            c.insert("FOIPARA", foipara);
        }
        return support::insertRow(db(), "INTER4", c, "INTER4NO").toLongLong();
    }

    // Reads the bed's own CODIGOINT; internacao() and movimento() do not write that column
    // themselves.
    QVariant bedHolder(int leito) { return coluna("LEITOS", "CODIGOINT", "LEITO", leito); }

    ui::testing::ScriptedModal modal;
};

}  // namespace leitostest
