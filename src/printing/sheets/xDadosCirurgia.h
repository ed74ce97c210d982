// What the surgery reports read of a surgery note (NOTASALA1) and compute from it: the
// notes of a print (one, or every surgery of an attendance), the duration across
// midnight, the captions of the coded columns and the team's identification lines.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The note `numero`, or every note of the attendance `codigoint` (by number) when
// `numero` is 0; each with the treatment's NOME and A_CODAMB.
QList<QVariantMap> NotasCirurgia(int numero, int codigoint);

// End minus start as "hh:mm"; an end earlier in the day than the start crossed midnight.
QString DuracaoCirurgia(const QDateTime& inicio, const QDateTime& fim);

// The anaesthesia type in the surgeon's report's long form or the short one ("" when unknown).
QString TipoAnestesiaCirurgia(const QString& codigo, bool curto);
// "1" "Eletivo", "2" "Emergência"; the contamination class 0-3; the billing line.
QString TipoCirurgia(const QString& codigo);
QString PotencialCirurgico(const QVariant& estado);
QString CobrancaCirurgia(const QString& tipo);

// A team member: name, the council's name (`codigoConselho`: its code), ": ", number,
// "/", state; "CRM" where the professional has no council kind. Empty when the member
// is not set or not found.
QString MembroEquipeCirurgia(const QVariant& medico, bool codigoConselho = false);

// The attendance's surgical procedures (catalogue type "C") among its own items (not a
// team member's participation): GRUPOSUS A_CODAMB " - " name, and ", CID:" its CID.
QStringList ProcedimentosCirurgia(int codigoint);

// The materials and drugs of the surgery's treatment period, summed per product.
struct MaterialCirurgia {
    int codigomm = 0;
    QString nome;
    double quantidade = 0;
};
QList<MaterialCirurgia> MateriaisCirurgia(int codigoint, const QVariant& tratamento);
