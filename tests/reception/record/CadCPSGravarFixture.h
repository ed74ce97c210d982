// The attendance record saving a stored attendance in change, or a new one typed over a
// stored attendance of the same patient, with a stand-in for the account's item rules.
#pragma once

#include <QMdiArea>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "platform/ui/DBEdit.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

namespace cadcpsgravartest {

inline const QString kSemTratamento = "Cód. Principal sem vinculação com Tratamento.\rÉ necessário lançar o "
                                      "tratamento manualmente na Aba Conta de Internamento.";

class CadCPSGravar : public registrocpstest::CadCPSRegistro {
protected:
    // The record on a stored attendance of a new patient, the header in change.
    TCad_CPS& editaAtendimento(const QVariantMap& colunas, const QVariantMap& paciente = {})
    {
        QVariantMap p = junta({{"A_NOME", "ANA"}, {"SEXO", "F"}, {"ATIVO", "S"}, {"NASC", dia(QDate(1990, 1, 1))},
                                {"IDENTIDADE", "1234567"}},
                              paciente);
        codigoPac = support::insertRow(db(), "PACIENTE", p, "CODIGOPAC").toInt();
        codigo = insereAtendimento(codigoPac, kMedico, QDate(2026, 3, 2), junta({{"PRINCIPAL", "10101012"}}, colunas));
        TCad_CPS& f = abreEm(codigo);
        Dados->CPS1->edit();
        return f;
    }
    QString ativo() { return coluna("PACIENTE", "ATIVO", "CODIGOPAC", codigoPac).toString(); }

    // Another patient, who lies in a stay of her own.
    struct Internada {
        int paciente = 0;
        int estadia = 0;
    };
    Internada outraInternada()
    {
        Internada i;
        i.paciente = support::insertRow(db(), "PACIENTE",
                                        {{"A_NOME", "BIA"}, {"SEXO", "F"}, {"ATIVO", "S"}, {"NASC", dia(QDate(1980, 1, 1))}},
                                        "CODIGOPAC")
                         .toInt();
        i.estadia = insereAtendimento(i.paciente, kMedico, QDate(2026, 3, 1), {{"CODIGOPLA", 3}});
        return i;
    }
    // The user types a patient's code over the record's patient and leaves the field with
    // Tab. False when the platform gives the record no focus.
    bool digitaPaciente(TCad_CPS& f, int paciente)
    {
        area->show();
        ui::DBEdit* campo = f.w_Paciente();
        campo->setFocus();
        area->activateWindow();
        if (!QTest::qWaitForWindowActive(area) || f.focusWidget() != campo)
            return false;
        campo->selectAll();
        QTest::keyClicks(campo, QString::number(paciente));
        QTest::keyClick(campo, Qt::Key_Tab);
        return true;
    }

    int codigo = 0;
    int codigoPac = 0;
};

// A new attendance typed into the record over a stored one of the patient.
class CadCPSGravarNovo : public CadCPSGravar {
protected:
    TCad_CPS& novo(const QVariantMap& colunas, const QVariantMap& paciente = {})
    {
        entraMestre();
        TCad_CPS& f = editaAtendimento({}, paciente);
        Dados->CPS1->cancel();
        f.ActIncluir()->trigger();
        db::DataSet& cps = *Dados->CPS1;
        const QVariantMap c = junta({{"CODIGOPAC", codigoPac}, {"CONVENIO", kConvenio}, {"CODIGOPLA", 1},
                                     {"MEDRESP", kMedico}, {"PRINCIPAL", "10101012"},
                                     {"A_DATAFAT", dia(QDate(2026, 3, 4))}, {"NOMEREAL", "ANA"},
                                     {"CODIGO", kMestre}, {"A_CODIGO1", kMestre}},
                                    colunas);
        for (auto it = c.begin(); it != c.end(); ++it)
            cps.field(it.key()).setValue(it.value());
        // Stands in for the account's item rules, which fill a new item from the header.
        Dados->CPS2->afterInsert = [](db::DataSet& item) {
            db::DataSet& cabecalho = *Dados->CPS1;
            item.field("CODIGOCPS2").setValue(cabecalho.field("CODIGOCPS").value());
            item.field("CODIGOAMB").setValue(cabecalho.field("PRINCIPAL").value());
            item.field("A_MEDICOS").setValue(cabecalho.field("MEDRESP").value());
            item.field("QUANTIDADE").setAsInteger(1);
            item.field("A_CODMOE").setAsInteger(1);
            item.field("DATA").setValue(cabecalho.field("A_DATAFAT").value());
            item.field("HORA").setValue(dia(QDate(1899, 12, 30)));
        };
        return f;
    }
    int atendimentosDoPaciente()
    {
        return support::countRows(db(), "CPS1", "CODIGOPAC = :P", {{"P", codigoPac}});
    }
};

}  // namespace cadcpsgravartest
