// The checks a procedure code of an exam request passes before the item may be stored:
// the plan's fee tables, billing activation, justification, the patient's sex and age on
// the request's date, and the plan's rules for code ranges and attendance types.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

// What the checks read of the request's attendance: its plan, patient and type.
struct AtendimentoExame {
    int codigocps = 0;
    int codigopla = 0;         // 1 outpatient, 2 emergency, 3 inpatient
    int convenio = 0;
    QString nomeConvenio;
    int tabhon = 0;            // fee table of procedures
    int tabtaxa = 0;           // fee table of fees and taxes
    bool tabCbhpm = false;     // the plan bills in the CBHPM coding
    int fromConvenio = 0;      // plan type; 10 = SUS
    QString sexo;              // the patient's
    QDate nascimento;
    bool sus() const { return fromConvenio == 10; }
};

AtendimentoExame LeAtendimentoExame(int codigocps);

// The catalogue row an accepted code stands for; none for the codes that skip the
// catalogue.
struct CodigoExameAceito {
    int codigoServ = 0;
    QString nome;
    bool isento = false;
};

// Runs the checks in their order. A refusal shows its box and throws db::Abort; the
// authorization rule ("O") calls `cancelaItem` before it refuses, so the pending item
// goes away entirely.
CodigoExameAceito ValidaCodigoExame(const AtendimentoExame& a, const QString& codigo, const QDate& dataPedido,
                                    const std::function<void()>& cancelaItem);

// Every row of a select on the main data module's transaction, columns by name.
QList<QVariantMap> LinhasExame(const QString& sql, const QVariantMap& params);
